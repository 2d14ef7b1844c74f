/*
 * Shows the register of BG cheques as five lists (received not yet cleared, received cleared,
 * issued not yet cleared, issued cleared, issued from received BGs), each with its own total, and
 * clears BGs from it. `BG` fills each list through `bgList` or `searchBgList` and `showRows`. Each
 * row keeps its register number in a hidden first column, and the clearing and bank-setting calls
 * use that number. A received BG is cleared in a separate `Bgcair` window, which holds a guarded
 * pointer back to the list and refreshes the received lists after it succeeds. An issued BG is
 * cleared in place after a confirmation.
 */
#include "cashbank/ui/bg_list.h"

#include "cashbank/bg_clearing.h"
#include "cashbank/ui/dbank.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// One visible column of a list: its heading and its designed width in twips. A width of 0 hides
// the column instead of sizing it.
struct Column {
    const char* heading;
    int twips;
};

// Headings and widths of the five lists, after the hidden register number.
const std::vector<Column>& columnsOf(BgList list) {
    static const std::vector<Column> mb{{"No. BG", 1200},     {"Nama Bank", 1350}, {"Pelanggan", 2100}, {"Kode ", 1200},
                                        {"Tgl.Terima", 1000}, {"Tgl.Cair", 1000},  {"Jumlah", 1600}};
    static const std::vector<Column> ms{{"No. BG", 1200},   {"Nama Bank", 1200}, {"Pelanggan", 2300}, {"Kode", 1200},
                                        {"Tgl Cair", 1000}, {"Dicairkan", 1000}, {"Jumlah", 1550}};
    // The last two columns of the uncleared issued list have width 0, so they stay hidden while
    // still carrying the account and description of each row.
    static const std::vector<Column> kb{{"No. BG", 1000}, {"Kode Bank", 1000}, {"Nama Bank", 1300}, {"Pemasok", 2000},
                                        {"Kode", 950},    {"Tgl Keluar", 900}, {"Tgl Cair", 900},   {"Jumlah", 1400},
                                        {"perkiraan", 0}, {"deskripsi", 0}};
    static const std::vector<Column> ks{{"No. BG", 1200}, {"Kode Bank", 1000}, {"Nama Bank", 1300}, {"Pemasok", 1800},
                                        {"Kode", 1000},   {"Tgl Cair", 900},   {"Dicairkan", 900},  {"Jumlah", 1300}};
    static const std::vector<Column> mp{{"No. BG", 1200},         {"Nama Bank", 1500}, {"Pelanggan", 2400},
                                        {"Kode Pelanggan", 1300}, {"Tgl Cair", 1200},  {"Jumlah", 1800}};
    switch (list) {
        case BgList::MasukBelumCair: return mb;
        case BgList::MasukSudahCair: return ms;
        case BgList::KeluarBelumCair: return kb;
        case BgList::KeluarSudahCair: return ks;
        case BgList::DariBgMasuk: return mp;
    }
    // Reached only for a value outside the five cases; it falls back to the first list's layout.
    return mb;
}

// Builds one row's cells in the order of `columnsOf`, with the register number placed first. For
// example, an uncleared issued BG gives 11 cells: the number, then 10 columns, with the amount at
// index 8 and the two hidden columns after it. In every other list the amount is the last cell.
QStringList cellsOf(BgList list, const BgListRow& r) {
    const QString amount = formatStandard(r.jumlah);
    switch (list) {
        case BgList::MasukBelumCair:
            return {r.nomor, r.noBg, r.bank, r.party, r.partyKode, showDate(r.tglTerima), showDate(r.tglCair), amount};
        case BgList::MasukSudahCair:
            return {r.nomor, r.noBg, r.bank, r.party, r.partyKode, showDate(r.tglCair), showDate(r.tglDicairkan),
                    amount};
        case BgList::KeluarBelumCair:
            return {r.nomor,
                    r.noBg,
                    r.bank,
                    r.namaBank,
                    r.party,
                    r.partyKode,
                    showDate(r.tglTerima),
                    showDate(r.tglCair),
                    amount,
                    r.perkiraan,
                    r.deskripsi};
        case BgList::KeluarSudahCair:
            return {r.nomor,
                    r.noBg,
                    r.bank,
                    r.namaBank,
                    r.party,
                    r.partyKode,
                    showDate(r.tglCair),
                    showDate(r.tglDicairkan),
                    amount};
        case BgList::DariBgMasuk: return {r.nomor, r.noBg, r.bank, r.party, r.partyKode, showDate(r.tglCair), amount};
    }
    return {};
}

// Builds the read-only total box of a page. It is named "Text1" to "Text5" from the page index
// plus one and cannot take focus.
QLineEdit* totalBox(QWidget* parent, int index) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("Text%1").arg(index));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

// `m_listDate` is fixed when the screen opens, and it is the date later given to
// `clearOutgoingBg`.
BG::BG(Database& db, QWidget* parent) : QWidget(parent), m_db(db), m_listDate(clock::today()) {
    setObjectName(QStringLiteral("BG"));
    setWindowTitle(QStringLiteral("Daftar BG"));
    auto* layout = new QVBoxLayout(this);
    auto* outer = new QTabWidget(this);
    outer->setObjectName(QStringLiteral("SSTab3"));
    auto* masuk = new QTabWidget(outer);
    masuk->setObjectName(QStringLiteral("SSTab1"));
    auto* keluar = new QTabWidget(outer);
    keluar->setObjectName(QStringLiteral("SSTab2"));
    outer->addTab(masuk, QStringLiteral("BG Masuk"));
    outer->addTab(keluar, QStringLiteral("BG Keluar"));
    layout->addWidget(outer);

    // The indexes 0 to 4 are used both as page slots and as `BgList` values, so `m_grids[2]` is
    // the uncleared issued list throughout this class.
    const char* gridNames[5] = {"flexgrid", "flexgrid2", "flexgrid3", "flexgrid4", "flexgrid5"};
    QWidget* pages[5];
    for (int i = 0; i < 5; ++i) {
        pages[i] = new QWidget(this);
        auto* pageLayout = new QVBoxLayout(pages[i]);
        auto* grid = new QTreeWidget(pages[i]);
        grid->setObjectName(QLatin1String(gridNames[i]));
        grid->setRootIsDecorated(false);
        grid->setAlternatingRowColors(true);  // the shaded even rows
        grid->setUniformRowHeights(true);
        const auto& columns = columnsOf(BgList(i));
        QStringList headings{QStringLiteral("nomor")};
        for (const Column& c : columns) headings << QString::fromLatin1(c.heading);
        grid->setHeaderLabels(headings);
        grid->setColumnHidden(0, true);
        // The column index is offset by one because column 0 is the hidden register number. The
        // twips are divided by 15 to give pixels, so 1200 twips becomes 80 pixels.
        for (size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].twips == 0)
                grid->setColumnHidden(int(c) + 1, true);
            else
                grid->setColumnWidth(int(c) + 1, columns[c].twips / 15);
        }
        // The amount column is right-aligned. In the uncleared issued list it sits at index 8,
        // ahead of two hidden columns. In the other lists it is the last one, at index
        // `columns.size()`; for example, the first list has 7 columns, so its amount is at index
        // 7.
        const int amountColumn = BgList(i) == BgList::KeluarBelumCair ? 8 : int(columns.size());
        grid->headerItem()->setTextAlignment(amountColumn, Qt::AlignRight);
        m_grids[i] = grid;
        m_totals[i] = totalBox(pages[i], i + 1);
        pageLayout->addWidget(grid, 1);
        auto* totalRow = new QHBoxLayout;
        totalRow->addStretch(1);
        totalRow->addWidget(new QLabel(QStringLiteral("Total"), pages[i]));
        totalRow->addWidget(m_totals[i]);
        pageLayout->addLayout(totalRow);
    }
    // Only the two uncleared lists get a clearing and search row. `addClearingRow` puts a heading
    // at index 0 and adds the row after the total.
    addClearingRow(pages[0], true);
    addClearingRow(pages[2], false);
    // The hint of the issued BGs, between the total and the search row.
    static_cast<QVBoxLayout*>(pages[2]->layout())
        ->insertWidget(3, new QLabel(QStringLiteral("Klik 2 X di data BG untuk merubah nama Bank nya"), pages[2]));
    // A double-click hands the row's index to `setBank`, which asks for confirmation before
    // picking a bank.
    connect(m_grids[2], &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { setBank(m_grids[2]->indexOfTopLevelItem(item)); });
    // A BG entered by hand gets its bank here only, so the keyboard must reach it too.
    m_grids[2]->installEventFilter(this);
    m_grids[0]->installEventFilter(this);
    masuk->addTab(pages[0], QStringLiteral("BG Masuk - Belum Cair"));
    masuk->addTab(pages[1], QStringLiteral("BG Masuk - Sudah Cair"));
    keluar->addTab(pages[2], QStringLiteral("BG Keluar - Belum Cair"));
    keluar->addTab(pages[3], QStringLiteral("BG Keluar - Sudah Cair"));
    keluar->addTab(pages[4], QStringLiteral("BG Keluar - Dari BG Masuk"));
    // Switching the outer tab always brings the inner tabs of that side back to their first page.
    connect(outer, &QTabWidget::currentChanged, this,
            [masuk, keluar](int index) { (index == 0 ? masuk : keluar)->setCurrentIndex(0); });

    // Each list is filled in its own guarded call, so a failure reported for one list does not
    // keep the remaining lists from being filled.
    for (int i = 0; i < 5; ++i) guarded([&] { fill(BgList(i)); });
    m_grids[0]->setFocus();  // the keys start in the list of uncleared received BGs
}

// Adds a heading, a "Cairkan" button and a search group ("No. BG" or "Nama", text, "Cari",
// "Refresh") to one uncleared page. The widgets it needs later are stored in the incoming or
// outgoing members. The two sides differ only in control names and in the clearing slot they
// connect to.
void BG::addClearingRow(QWidget* page, bool incoming) {
    // The controls' names of the incoming and the outgoing uncleared list.
    struct Names {
        const char *heading, *cair, *byNo, *byName, *text, *cari, *refresh;
    };
    static const Names kIncoming{
        "Belum Cair (Aktiva)", "Command1", "Option1", "Option2", "Text7", "Command3", "Command6"};
    static const Names kOutgoing{
        "Belum Cair (Hutang)", "Command2", "Option4", "Option3", "Text8", "Command4", "Command5"};
    const Names& n = incoming ? kIncoming : kOutgoing;
    const BgList list = incoming ? BgList::MasukBelumCair : BgList::KeluarBelumCair;
    auto* pageLayout = static_cast<QVBoxLayout*>(page->layout());
    pageLayout->insertWidget(0, new QLabel(QString::fromLatin1(n.heading), page));
    auto* row = new QHBoxLayout;
    QPushButton* cair = button(page, n.cair, QStringLiteral("Cairkan"));
    row->addWidget(cair);
    auto* frame = new QGroupBox(QStringLiteral("Pencarian"), page);
    auto* f = new QHBoxLayout(frame);
    auto* byNo = new QRadioButton(QStringLiteral("No. BG"), frame);
    byNo->setObjectName(QLatin1String(n.byNo));
    byNo->setChecked(true);
    auto* byName = new QRadioButton(QStringLiteral("Nama"), frame);
    byName->setObjectName(QLatin1String(n.byName));
    // The search text starts as "-" rather than empty.
    auto* text = new QLineEdit(QStringLiteral("-"), frame);
    text->setObjectName(QLatin1String(n.text));
    auto* cari = button(frame, n.cari, QStringLiteral("Cari"));
    auto* refresh = button(frame, n.refresh, QStringLiteral("Refresh"));
    for (QWidget* w : std::initializer_list<QWidget*>{byNo, byName, text, cari, refresh}) f->addWidget(w);
    row->addWidget(frame, 1);
    pageLayout->addLayout(row);
    if (incoming) {
        m_cairMasuk = cair;
        m_masukByNo = byNo;
        m_cariMasuk = text;
        connect(cair, &QPushButton::clicked, this, &BG::openClearing);
    } else {
        m_cairKeluar = cair;
        m_keluarByNo = byNo;
        m_cariKeluar = text;
        connect(cair, &QPushButton::clicked, this, &BG::cairkanKeluar);
    }
    connect(cari, &QPushButton::clicked, this, [this, incoming] { search(incoming); });
    connect(text, &QLineEdit::returnPressed, this, [this, incoming] { search(incoming); });
    // "Refresh" refills only this page's list, which drops any search filter and sets the
    // "Cairkan" state again.
    connect(refresh, &QPushButton::clicked, this, [this, list] { fill(list); });
    // Choosing a search field puts the cursor in the text and selects it, so typing replaces the
    // previous search.
    for (QRadioButton* o : {byNo, byName})
        connect(o, &QRadioButton::clicked, text, [text] {
            text->setFocus();
            text->selectAll();
        });
}

// Replaces a list's rows and recomputes its total. The raw amount is kept in column 0's user data,
// so `openClearing` never has to parse the formatted text back. The total sums the raw amounts;
// for example, rows of 1,500,000 and 250,000 show 1,750,000 in the standard format.
void BG::showRows(BgList list, const std::vector<BgListRow>& rows) {
    QTreeWidget* grid = m_grids[int(list)];
    grid->clear();
    double total = 0;
    const int amountColumn = list == BgList::KeluarBelumCair ? 8 : int(columnsOf(list).size());
    QList<QTreeWidgetItem*> items;
    for (const BgListRow& r : rows) {
        auto* item = new QTreeWidgetItem(cellsOf(list, r));
        item->setTextAlignment(amountColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, Qt::UserRole, r.jumlah);
        items << item;
        total += r.jumlah;
    }
    grid->addTopLevelItems(items);
    // A column narrower than its longest cheque number, name or date widens to
    // show it whole.
    for (int c = 1; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        const int designed = grid->columnWidth(c);
        grid->resizeColumnToContents(c);
        if (grid->columnWidth(c) < designed) grid->setColumnWidth(c, designed);
    }
    // The cursor sits on the first shown column: on the hidden register
    // number the arrow keys would move it without moving the highlight.
    if (!items.isEmpty()) grid->setCurrentItem(items.first(), 1);
    m_totals[int(list)]->setText(formatStandard(total));
}

// Reloads a list from the database. The "Cairkan" button of an uncleared list is enabled only
// while that list has rows, and the other three lists have no button.
void BG::fill(BgList list) {
    const std::vector<BgListRow> rows = bgList(m_db, list);
    showRows(list, rows);
    if (list == BgList::MasukBelumCair) m_cairMasuk->setEnabled(!rows.empty());
    if (list == BgList::KeluarBelumCair) m_cairKeluar->setEnabled(!rows.empty());
}

void BG::refreshIncoming() {
    guarded([&] {
        fill(BgList::MasukBelumCair);
        fill(BgList::MasukSudahCair);
    });
}

void BG::refreshOutgoing() {
    guarded([&] {
        fill(BgList::KeluarBelumCair);
        fill(BgList::KeluarSudahCair);
    });
}

// Searches by name when "No. BG" is not checked, otherwise by BG number. An empty result disables
// "Cairkan". A non-empty result leaves the button as it was, and `fill` re-enables it when rows
// exist.
void BG::search(bool incoming) {
    const BgList list = incoming ? BgList::MasukBelumCair : BgList::KeluarBelumCair;
    const bool byName = incoming ? !m_masukByNo->isChecked() : !m_keluarByNo->isChecked();
    const QString text = (incoming ? m_cariMasuk : m_cariKeluar)->text();
    guarded([&] {
        const std::vector<BgListRow> rows = searchBgList(m_db, list, byName, text);
        showRows(list, rows);
        if (rows.empty()) (incoming ? m_cairMasuk : m_cairKeluar)->setEnabled(false);
    });
}

// Returns the register number of the current row, or an empty string when the list has no current
// item.
QString BG::selectedNomor(BgList list) const {
    QTreeWidgetItem* item = m_grids[int(list)]->currentItem();
    return item ? item->text(0) : QString();
}

// Starts clearing from a partial row built from the current item: the hidden register number, the
// BG number and the raw amount. The guarded pointer lets `Bgcair` skip its refresh if this list
// has been closed in the meantime.
void BG::openClearing() {
    QTreeWidgetItem* item = m_grids[0]->currentItem();
    if (!item) return;  // no BG selected: nothing happens
    BgListRow row;
    row.nomor = item->text(0);
    row.noBg = item->text(1);
    row.jumlah = item->data(0, Qt::UserRole).toDouble();
    auto* dialog = new Bgcair(m_db, QPointer<BG>(this), row);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    showChildWindow(dialog);  // beside the list in the main window, as every other screen
}

// Clears the selected issued BG dated `m_listDate`. Column 1 is the BG number and column 8 is the
// formatted amount shown in the question. Both issued lists are then refreshed, and the message
// appears only after the clearing call has succeeded.
void BG::cairkanKeluar() {
    QTreeWidgetItem* item = m_grids[2]->currentItem();
    if (!item) return;  // no BG selected: nothing happens
    if (!askDestructive(QStringLiteral("BG No : %1 senilai : %2 dicairkan?").arg(item->text(1), item->text(8)),
                        QStringLiteral("KONFIRMASI")))
        return;
    const QString nomor = item->text(0);
    if (!guarded([&] { clearOutgoingBg(m_db, nomor, m_listDate); })) return;
    refreshOutgoing();
    showMessage(QStringLiteral(" Bg Sudah dicairkan."));
}

// A row index of -1, or any other index without an item, does nothing. The picker's callback
// checks the guarded pointer because the list may be closed before a bank is chosen. The update
// and the refill are guarded separately, so the list is refilled even when the update fails.
void BG::setBank(int row) {
    QTreeWidgetItem* item = m_grids[2]->topLevelItem(row);
    if (!item) return;
    if (!askYesNo(QStringLiteral("BG No : %1 Isi / Edit Nama Bank nya?").arg(item->text(1)),
                  QStringLiteral("KONFIRMASI")))
        return;
    const QString nomor = item->text(0);
    QPointer<BG> self(this);
    showBankPicker(m_db, QStringLiteral("Command7"), [self, nomor](const BankRecord& bank) {
        if (!self) return;
        guarded([&] { setIssuedBgBank(self->m_db, nomor, bank.kode); });
        guarded([&] { self->fill(BgList::KeluarBelumCair); });
    });
}

// Enter on a list with a current item is consumed, so the grid never handles that key itself. On
// the issued list it asks for the bank, and without a current item the key passes through
// unchanged.
bool BG::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grids[2] && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grids[2]->currentItem()) {
            setBank(m_grids[2]->indexOfTopLevelItem(m_grids[2]->currentItem()));
            return true;
        }
    }
    // Enter on a received BG not yet cleared chooses it for clearing, as "Cairkan" does.
    if (watched == m_grids[0] && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grids[0]->currentItem()) {
            openClearing();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// `m_date` is today when the window opens, and `cairkan` uses it as the clearing date. `m_amount`
// stays the full BG value, while the amount box shows that value minus the charge.
Bgcair::Bgcair(Database& db, QPointer<BG> list, const BgListRow& bg, QWidget* parent)
    : QWidget(parent),
      m_db(db),
      m_list(std::move(list)),
      m_nomor(bg.nomor),
      m_amount(bg.jumlah),
      m_date(clock::today()) {
    setObjectName(QStringLiteral("bgcair"));
    setWindowTitle(QStringLiteral("Pencairan BG"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* text1 = new QLineEdit(bg.noBg, this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setReadOnly(true);
    text1->setFocusPolicy(Qt::NoFocus);
    m_text2 = new QLineEdit(formatStandard(bg.jumlah), this);
    m_text2->setObjectName(QStringLiteral("text2"));
    m_text2->setReadOnly(true);
    m_text2->setFocusPolicy(Qt::NoFocus);
    m_text2->setAlignment(Qt::AlignRight);
    m_charge = new QLineEdit(QStringLiteral("0"), this);
    m_charge->setObjectName(QStringLiteral("Text5"));
    m_charge->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Nomor BG"), text1);
    form->addRow(QStringLiteral("Jumlah Yang Dicairkan"), m_text2);
    form->addRow(QStringLiteral("Biaya Administrasi"), m_charge);
    layout->addLayout(form);
    auto* where = new QGroupBox(QStringLiteral("Jenis Perkiraan Untuk Menyimpan Dana Pencairan"), this);
    auto* whereRow = new QHBoxLayout(where);
    auto* kas = new QRadioButton(QStringLiteral("Kas"), where);
    kas->setObjectName(QStringLiteral("optkas"));
    m_bank = new QRadioButton(QStringLiteral("Bank"), where);
    m_bank->setObjectName(QStringLiteral("optbank"));
    whereRow->addWidget(kas);
    whereRow->addWidget(m_bank);
    layout->addWidget(where);
    m_frame3 = new QGroupBox(this);
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    auto* bankForm = new QGridLayout(m_frame3);
    m_kode = new QLineEdit(m_frame3);
    m_kode->setObjectName(QStringLiteral("txtkode"));
    m_nama = new QLineEdit(m_frame3);
    m_nama->setObjectName(QStringLiteral("txtnama"));
    m_perkiraan = new QLineEdit(m_frame3);
    m_perkiraan->setObjectName(QStringLiteral("tperkiraan"));
    m_deskripsi = new QLineEdit(m_frame3);
    m_deskripsi->setObjectName(QStringLiteral("tdeskripsi"));
    for (QLineEdit* e : {m_kode, m_nama, m_perkiraan, m_deskripsi}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    auto* pick = button(m_frame3, "Command1", QStringLiteral("q"));
    m_pickBank = pick;
    pick->setMaximumWidth(28);
    bankForm->addWidget(m_kode, 0, 0);
    bankForm->addWidget(pick, 0, 1);
    bankForm->addWidget(m_nama, 0, 2);
    bankForm->addWidget(m_perkiraan, 1, 0);
    bankForm->addWidget(m_deskripsi, 1, 2);
    layout->addWidget(m_frame3);
    auto* buttons = new QHBoxLayout;
    auto* cair = button(this, "Command2", QStringLiteral("Cairkan"));
    auto* batal = button(this, "Command3", QStringLiteral("Batal"));
    buttons->addWidget(cair);
    buttons->addWidget(batal);
    layout->addLayout(buttons);

    const auto pickBank = [this] {
        QPointer<Bgcair> self(this);
        showBankPicker(
            m_db, QStringLiteral("Command5"),
            [self](const BankRecord& b) {
                if (!self) return;
                self->m_kode->setText(b.kode);
                self->m_nama->setText(b.nama);
                self->m_perkiraan->setText(b.perkiraan);
                self->m_deskripsi->setText(b.deskripsi);
            },
            this);
    };
    // "Kas" being checked hides the bank boxes, and unchecking it shows them again.
    connect(kas, &QRadioButton::toggled, this, [this](bool on) { m_frame3->setVisible(!on); });
    // The arrows choose the place without opening the picker; Enter, Space or
    // a click on "Bank" opens it.
    opensByKey({kas, m_bank}, {m_bank});
    connect(m_bank, &QRadioButton::clicked, this, pickBank);
    connect(pick, &QPushButton::clicked, this, pickBank);
    connect(m_charge, &QLineEdit::returnPressed, this, &Bgcair::chargeEntered);
    connect(cair, &QPushButton::clicked, this, &Bgcair::cairkan);
    connect(batal, &QPushButton::clicked, this, &QWidget::close);
    // This is checked after the toggled connection, so the starting state already goes through the
    // same handler.
    kas->setChecked(true);
    // The bank's boxes keep their room while hidden, so choosing "Bank" shows
    // them whole without the window having to grow.
    QSizePolicy keepRoom = m_frame3->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_frame3->setSizePolicy(keepRoom);
    m_frame3->setVisible(false);
    // The filter selects the charge on focus-in, so a new figure replaces the old one.
    m_charge->installEventFilter(this);
    makeNumberBox(m_charge);
    // The charge is taken however the box is left (Tab, a click, "Cairkan"
    // by its key): the amount cleared follows at once.
    whenApplied(m_charge, [this] { chargeEntered(); });
    m_charge->setFocus();
}

bool Bgcair::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_charge) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_charge, [charge = QPointer<QLineEdit>(m_charge)] {
                if (charge) charge->selectAll();
            });
    }
    return QWidget::eventFilter(watched, event);
}

// An empty charge counts as 0. Text that does not parse shows a message, selects the text and
// leaves both boxes unchanged. Otherwise the charge is reformatted and the amount cleared becomes
// the BG value minus the charge; for example, 1,000,000 with a charge of 2,500 shows 997,500.
void Bgcair::chargeEntered() {
    const QString text = m_charge->text().trimmed();
    const std::optional<double> charge = text.isEmpty() ? std::optional(0.0) : parseAmount(text);
    if (!charge) {
        showMessage(QStringLiteral("Biaya Administrasi harus diisi dengan angka !"), QStringLiteral("Pesan"),
                    MessageIcon::Information);
        m_charge->selectAll();
        return;
    }
    m_charge->setText(formatStandard(*charge));
    m_text2->setText(formatStandard(m_amount - *charge));
}

// Hands the charge text as it stands in the box, the cash-or-bank choice and the picked bank's
// code and name to `clearIncomingBg`. A refusal keyed "Bank" is pointed at the bank picker button.
// On failure the window stays open. On success the received lists are refreshed, if the list
// window still exists, and the window closes.
void Bgcair::cairkan() {
    IncomingBgClearing c;
    c.nomor = m_nomor;
    c.tanggal = m_date;
    c.biaya = m_charge->text();
    c.toBank = m_bank->isChecked();
    c.kodeBank = m_kode->text();
    c.namaBank = m_nama->text();
    if (!guarded([&] { clearIncomingBg(m_db, c); }, keysToRefusedBox({{QStringLiteral("Bank"), m_pickBank}}))) return;
    if (m_list) m_list->refreshIncoming();
    close();
}

}  // namespace bx
