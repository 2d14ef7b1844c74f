/*
 * Gathers the opening balance on one screen: stock lines by item and place, open customer and
 * supplier invoices, and other accounts' debit or credit balances, each in its own LineGrid tab,
 * with running totals and the capital shown as the rest. The constructor builds the widgets and
 * wires each grid's Enter, commit and pick handlers, then calls load, which shows any stored
 * opening and locks the screen through setReadOnly when the books already hold other documents.
 * Each grid hands its changes to recompute. save turns the grids into an OpeningBalance through
 * readOpening and stores it; load and fillFromFile both put an opening into the grids through
 * showOpening.
 */
#include "opening/ui/saldo_awal.h"

#include "opening/opening_file.h"
#include "opening/opening_print.h"

#include "core/database.h"
#include "ledger/account_list.h"
#include "ledger/linking.h"
#include "ledger/ui/account_box.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "masterdata/items.h"
#include "masterdata/parties.h"
#include "masterdata/posting_items.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/sheet_rows.h"
#include "platform/shop_dates.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/reading_progress.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace bx {

namespace {

using Col = LineGrid::Column;

// These texts are both the choices in the place box and the text kept in each stock line's Tempat
// cell. readOpening turns the cell back into a place: only the exact shop-window text becomes
// OpeningPlace::ShopWindow, and any other text becomes the warehouse.
const QString kPlaceWarehouse = QStringLiteral("Gudang");
const QString kPlaceShopWindow = QStringLiteral("Etalase");

// A date typed in a grid cell as the date boxes show one (dd/MM/yyyy, the
// day and month in one or two digits); an invalid date when it is no date.
QDate typedDate(const QString& text) {
    // The pattern is anchored at both ends after trimming, so any extra text fails. A slash, dot
    // or dash may separate the parts, and the two separators need not match; the year must have
    // exactly four digits.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch()) return {};
    // The captures come in the order day, month, year, while QDate takes year, month, day. QDate
    // gives an invalid date when the day or month is out of range, such as day 31 of month 2, and
    // callers test for that with isValid.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

// Names a part by its tab index, in the order the tabs are added, for readOpening's messages. An
// index outside 0 to 3 gives an empty string through QStringList::value.
QString partName(int tab) {
    static const QStringList names = {QStringLiteral("Persediaan"), QStringLiteral("Piutang"), QStringLiteral("Hutang"),
                                      QStringLiteral("Kas, Bank dan lainnya")};
    return names.value(tab);
}

}  // namespace

// The constructor builds the header, the four part tabs, the totals and the buttons, and wires the
// grids' handlers. Only after that does it read the item kinds, the default capital account and
// the stored opening, so load finds every widget and handler already in place.
SaldoAwal::SaldoAwal(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("SaldoAwal"));
    setWindowTitle(QStringLiteral("Saldo Awal"));
    auto* layout = new QVBoxLayout(this);

    auto* head = new QGridLayout;
    // The default opening date is yesterday, which fits the label beside it asking for the day
    // before the first day of transactions.
    m_date = new DateBox(clock::today().addDays(-1), this);
    m_date->setObjectName(QStringLiteral("DTPicker1"));
    head->addWidget(new QLabel(QStringLiteral("Tanggal Saldo Awal"), this), 0, 0);
    head->addWidget(m_date, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("(sehari sebelum hari pertama transaksi)"), this), 0, 2, 1, 2);
    m_modal = box(this, "txtmodal");
    m_modalName = box(this, "txtnamamodal", true);
    m_modalButton = button(this, "cmdmodal", QStringLiteral("..."), QStringLiteral("Pilih perkiraan modal"));
    head->addWidget(new QLabel(QStringLiteral("Perkiraan Modal"), this), 1, 0);
    head->addWidget(m_modal, 1, 1);
    head->addWidget(m_modalName, 1, 2);
    head->addWidget(m_modalButton, 1, 3);
    head->setColumnStretch(2, 1);
    layout->addLayout(head);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));

    // Persediaan: the kind and place of the items to list, and the lines.
    auto* stockPage = new QWidget(m_tabs);
    auto* stockLayout = new QVBoxLayout(stockPage);
    auto* choose = new QHBoxLayout;
    m_kind = new QComboBox(stockPage);
    m_kind->setObjectName(QStringLiteral("cbojenis"));
    m_place = new QComboBox(stockPage);
    m_place->setObjectName(QStringLiteral("cbotempat"));
    m_place->addItems({kPlaceWarehouse, kPlaceShopWindow});
    m_show = button(stockPage, "cmdtampil", QStringLiteral("&Tampilkan Barang"),
                    QStringLiteral("Menampilkan semua barang dari jenis dan tempat yang dipilih"));
    auto* kindLabel = new QLabel(QStringLiteral("&Jenis"), stockPage);
    kindLabel->setBuddy(m_kind);
    auto* placeLabel = new QLabel(QStringLiteral("T&empat"), stockPage);
    placeLabel->setBuddy(m_place);
    choose->addWidget(kindLabel);
    choose->addWidget(m_kind, 2);
    choose->addWidget(placeLabel);
    choose->addWidget(m_place, 1);
    choose->addWidget(m_show);
    stockLayout->addLayout(choose);
    m_stock = new LineGrid(QStringLiteral("gridbarang"),
                           {Col::shown(QStringLiteral("No."), 33),
                            Col::picker(QStringLiteral("Kode"), QStringLiteral("tkode"), 90,
                                        QStringLiteral("Kode barang; Enter pada kotak kosong membuka daftar barang")),
                            Col::shown(QStringLiteral("Nama Barang"), 200, 2), Col::shown(QStringLiteral("Tempat"), 60),
                            Col::amount(QStringLiteral("Jumlah"), QStringLiteral("tjumlah"), 90, 0,
                                        QStringLiteral("Jumlah dalam satuan kecil")),
                            Col::amount(QStringLiteral("Harga Pokok"), QStringLiteral("tharga"), 110, 1,
                                        QStringLiteral("Harga pokok satu satuan kecil")),
                            Col::shownAmount(QStringLiteral("Nilai"), 110, 1)},
                           stockPage);
    m_stock->addRemoveButton(QStringLiteral("tombol1"), QStringLiteral("X"), SNo);
    // Enter on the code goes on to the quantity, because lookUpItem fills the name and place and
    // they are not typed.
    m_stock->setEnterStep(SKode, SJumlah);
    stockLayout->addWidget(m_stock, 1);
    m_tabs->addTab(stockPage, QStringLiteral("&Persediaan"));

    // Receivables and payables are built by the same invoiceGrid. Its last argument chooses
    // customers or suppliers for the captions, editor names, lookups and picker.
    m_receivables =
        invoiceGrid(QStringLiteral("gridpiutang"), QStringLiteral("tpelanggan"), QStringLiteral("cmdpilih"), true);
    m_tabs->addTab(m_receivables, QStringLiteral("P&iutang"));
    m_payables =
        invoiceGrid(QStringLiteral("gridhutang"), QStringLiteral("tpemasok"), QStringLiteral("cmdpilih"), false);
    m_tabs->addTab(m_payables, QStringLiteral("&Hutang"));

    // Each line holds either a debit or a credit balance, and accountEnter fills the unused side
    // with 0.
    m_accounts =
        new LineGrid(QStringLiteral("gridlain"),
                     {Col::shown(QStringLiteral("No."), 33),
                      Col::picker(QStringLiteral("No. Perkiraan"), QStringLiteral("tperkiraan"), 90,
                                  QStringLiteral("Nomor perkiraan; Enter pada kotak kosong membuka daftar perkiraan"),
                                  QStringLiteral("01.00000000")),
                      Col::shown(QStringLiteral("Nama Perkiraan"), 220, 2),
                      Col::amount(QStringLiteral("Debet"), QStringLiteral("tdebet"), 110, 1),
                      Col::amount(QStringLiteral("Kredit"), QStringLiteral("tkredit"), 110, 1)},
                     m_tabs);
    m_accounts->addRemoveButton(QStringLiteral("tombol4"), QStringLiteral("X"), ANo);
    m_tabs->addTab(m_accounts, QStringLiteral("Kas, &Bank dan lainnya"));
    layout->addWidget(m_tabs, 1);

    // What the parts come to, and the capital as the rest.
    auto* totals = new QGridLayout;
    // Each total box is display-only and takes focus by click but not by Tab, so keyboard movement
    // through the screen passes over it. It reads 0 until recompute first runs.
    const auto total = [&](const char* name, const QString& caption, int row, int column) {
        QLineEdit* t = shownAmountBox(this, name);
        t->setFocusPolicy(Qt::ClickFocus);
        t->setText(QStringLiteral("0"));
        totals->addWidget(new QLabel(caption, this), row, column);
        totals->addWidget(t, row, column + 1);
        return t;
    };
    m_totalStock = total("ttotalbarang", QStringLiteral("Persediaan"), 0, 0);
    m_totalReceivables = total("ttotalpiutang", QStringLiteral("Piutang"), 0, 2);
    m_totalDebit = total("ttotaldebet", QStringLiteral("Debet lainnya"), 0, 4);
    m_totalPayables = total("ttotalhutang", QStringLiteral("Hutang"), 1, 0);
    m_totalCredit = total("ttotalkredit", QStringLiteral("Kredit lainnya"), 1, 2);
    // The capital is never typed; recompute writes it from OpeningTotals::capital of the sums it
    // gathers.
    m_capital = total("tmodal", QStringLiteral("Modal (sisanya)"), 1, 4);
    layout->addLayout(totals);

    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("lblstatus"));
    m_state->setWordWrap(true);
    m_state->setStyleSheet(QStringLiteral("color: #7a4b00;"));
    layout->addWidget(m_state);

    auto* buttons = new QHBoxLayout;
    m_save = button(this, "cmdsimpan", QStringLiteral("&Simpan"), QStringLiteral("Menyimpan saldo awal"));
    auto* quit = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    m_template = button(this, "cmdtemplate", QStringLiteral("B&uat Template"),
                        QStringLiteral("Membuat file excel untuk diisi: satu sheet untuk setiap bagian"));
    m_fromFile = button(this, "cmdfile", QStringLiteral("Isi dari &File"),
                        QStringLiteral("Mengisi keempat bagian dari file excel yang sudah diisi"));
    m_print = button(this, "cmdcetak", QStringLiteral("&Cetak"),
                     QStringLiteral("Mencetak saldo awal yang tersimpan untuk ditandatangani pemilik"));
    // Print reads the opening as stored, so the button stays disabled until load finds a stored
    // opening or save stores one.
    m_print->setEnabled(false);
    buttons->addWidget(m_template);
    buttons->addWidget(m_fromFile);
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_save);
    buttons->addWidget(quit);
    layout->addLayout(buttons);

    // The keyboard's way: the date, the capital, the parts, the buttons.
    setTabOrder(m_date, m_modal);
    setTabOrder(m_modal, m_modalButton);
    setTabOrder(m_modalButton, m_tabs);
    setTabOrder(m_tabs, m_kind);
    setTabOrder(m_kind, m_place);
    setTabOrder(m_place, m_show);
    // Each grid's editors are chained between the widget before it and the one after it. Tab
    // therefore runs from the show button through stock, receivables, payables and accounts to the
    // template button.
    m_stock->chainTabOrder(m_show, m_receivables);
    m_receivables->chainTabOrder(m_stock, m_payables);
    m_payables->chainTabOrder(m_receivables, m_accounts);
    m_accounts->chainTabOrder(m_payables, m_template);
    setTabOrder(m_template, m_fromFile);
    setTabOrder(m_fromFile, m_print);
    setTabOrder(m_print, m_save);
    setTabOrder(m_save, quit);

    makeAccountBox(db,
                   {m_modal, m_modalName, m_modalButton, AccountFilter::Modal, QStringLiteral("Command12"), m_kind});

    // Enter and commit on stock cells go through stockEnter and lookUpItem. A code commit returns
    // whether the item was found; quantity and cost commits refresh the line's value and are
    // always accepted.
    m_stock->setEnterHandler([this](int column) { return stockEnter(column); });
    m_stock->setCellCommit([this](int line, int column) {
        if (column == SKode) return lookUpItem(line);
        if (column == SJumlah || column == SHarga) stockValue(line);
        return true;
    });
    // The picker may answer after the screen is gone or the lines have moved, so the handler keeps
    // a QPointer and the line's key rather than its number. lineOf gives 0 for a removed line. The
    // code is written only while that line is still the edited row, because the editors belong to
    // the current row.
    m_stock->setPickHandler([this](int line) {
        QPointer<SaldoAwal> self(this);
        const quint64 key = m_stock->lineKey(line);
        showItemPicker(m_db, QStringLiteral("tbeli"), [self, key](const PickedItem& item) {
            if (!self) return Pick::Done;
            const int at = self->m_stock->lineOf(key);
            if (at == 0) return Pick::Done;
            if (at == self->m_stock->row()) {
                self->m_stock->editor(SKode)->setText(item.kode);
                self->lookUpItem(at);
                self->m_stock->focusEditor(SJumlah);
            }
            return Pick::Done;
        });
    });
    // Only the account number is checked on commit; debit and credit are accepted as typed and are
    // read as numbers later by readOpening.
    m_accounts->setEnterHandler([this](int column) { return accountEnter(column); });
    m_accounts->setCellCommit(
        [this](int line, int column) { return column == APerkiraan ? lookUpAccount(line) : true; });
    // The list offers accounts from the OtherBalances filter, while a typed number is checked by
    // lookUpAccount against AllButProfit. A picked account's number and name are written without
    // that second check.
    m_accounts->setPickHandler([this](int line) {
        QPointer<SaldoAwal> self(this);
        const quint64 key = m_accounts->lineKey(line);
        showAccountPicker(m_db, AccountFilter::OtherBalances, QStringLiteral("Command12"),
                          [self, key](const PickAccount& account) {
                              if (!self) return;
                              const int at = self->m_accounts->lineOf(key);
                              if (at == 0 || at != self->m_accounts->row()) return;
                              self->m_accounts->editor(APerkiraan)->setText(account.perkiraan);
                              self->m_accounts->setCell(at, ANama, account.deskripsi);
                              self->m_accounts->focusEditor(ADebet);
                          });
    });
    // All four grids report their changes to the same recompute, which sums every grid again.
    for (LineGrid* g : {m_stock, m_receivables, m_payables, m_accounts}) g->setTotalsFollow([this] { recompute(); });

    // A part chosen by its tab (its access key, or the arrows on the tabs):
    // the keys go where it is typed, the kind of the items or the grid.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // While the screen is read-only, switching tabs moves no focus. On an invoice or account
        // tab the row goes to count()+1, the empty line after the last one, so the first key typed
        // starts a new line.
        if (m_readOnly) return;
        if (tab == 0) {
            m_kind->setFocus(Qt::TabFocusReason);
            return;
        }
        LineGrid* grid = tab == 1 ? m_receivables : tab == 2 ? m_payables : m_accounts;
        grid->setRow(grid->count() + 1);
        grid->focusFirstEditor();
    });
    connect(m_show, &QPushButton::clicked, this, &SaldoAwal::showItems);
    connect(m_save, &QPushButton::clicked, this, &SaldoAwal::save);
    connect(m_template, &QPushButton::clicked, this, &SaldoAwal::writeTemplate);
    // An empty path means the file dialog was cancelled, and nothing is read.
    connect(m_fromFile, &QPushButton::clicked, this, [this] {
        const QString path = chooseExistingFile(this, QStringLiteral("Isi Saldo Awal dari File"), QString(),
                                                QStringLiteral("File Excel (*.xlsx)"));
        if (!path.isEmpty()) fillFromFile(path);
    });
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_print, &QPushButton::clicked, this, &SaldoAwal::print);
    // Closing asks about unsaved lines only while the screen can be edited; a locked screen closes
    // without asking.
    guardUnsavedLines(this, [this] {
        return !m_readOnly && (m_stock->hasUnsavedLines() || m_receivables->hasUnsavedLines() ||
                               m_payables->hasUnsavedLines() || m_accounts->hasUnsavedLines());
    });

    // The item kinds for the kind box, and the default capital account with its name, are read
    // once here. A stored opening's capital account, shown next by load, replaces this default.
    guarded([this] {
        QSqlQuery q = m_db.exec(QStringLiteral(
            "SELECT DISTINCT deskripsi_barang FROM barang WHERE deskripsi_barang IS NOT NULL ORDER BY 1"));
        while (q.next()) m_kind->addItem(q.value(0).toString());
        m_modal->setText(defaultCapitalAccount(m_db));
        if (const std::optional<PickAccount> a = accountOfFilter(m_db, AccountFilter::Modal, m_modal->text()))
            m_modalName->setText(a->deskripsi);
    });
    installEnterAsTab(this);
    // load runs after the defaults are set, so a stored opening's date, capital account and lines
    // replace them.
    load();
    resize(sizeHint().expandedTo(QSize(900, 600)));
    m_date->setFocus();
}

// Builds a receivable or payable grid with these columns: code, shown name, invoice number,
// invoice date, due date and amount. customers chooses the captions, editor names, remove-button
// name, party kind for lookups, and which picker opens; pick names the picker's command.
LineGrid* SaldoAwal::invoiceGrid(const QString& name, const QString& partyEditor, const QString& pick, bool customers) {
    auto* grid = new LineGrid(
        name,
        {Col::shown(QStringLiteral("No."), 33),
         Col::picker(customers ? QStringLiteral("Pelanggan") : QStringLiteral("Pemasok"), partyEditor, 80,
                     QStringLiteral("Kode; Enter pada kotak kosong membuka daftar")),
         Col::shown(QStringLiteral("Nama"), 170, 2),
         Col::text(QStringLiteral("No. Faktur"), customers ? QStringLiteral("tfakturp") : QStringLiteral("tfakturh"),
                   100, 1),
         Col::text(QStringLiteral("Tanggal"), customers ? QStringLiteral("ttglp") : QStringLiteral("ttglh"), 85, 0,
                   QStringLiteral("Tanggal faktur: dd/mm/yyyy")),
         Col::text(QStringLiteral("Jatuh Tempo"), customers ? QStringLiteral("tjtp") : QStringLiteral("tjth"), 85, 0,
                   QStringLiteral("Tanggal jatuh tempo: dd/mm/yyyy")),
         Col::amount(QStringLiteral("Jumlah"), customers ? QStringLiteral("tjumlahp") : QStringLiteral("tjumlahh"), 110,
                     1)},
        m_tabs);
    grid->addRemoveButton(customers ? QStringLiteral("tombol2") : QStringLiteral("tombol3"), QStringLiteral("X"), INo);
    // Enter on the code goes on to the invoice number, past the shown name.
    grid->setEnterStep(IKode, IFaktur);
    grid->setEnterHandler([this, grid, customers](int column) { return invoiceEnter(grid, customers, column); });
    grid->setCellCommit([this, grid, customers](int line, int column) {
        return column == IKode ? lookUpParty(grid, customers, line) : true;
    });
    // This uses the same guard as the stock picker. The line is found again by its key, and
    // nothing is written once the screen is gone, the line is removed, or another line is being
    // edited.
    grid->setPickHandler([this, grid, pick, customers](int line) {
        QPointer<SaldoAwal> self(this);
        const quint64 key = grid->lineKey(line);
        auto handBack = [self, grid, key](const PickedParty& party) {
            if (!self) return Pick::Done;
            const int at = grid->lineOf(key);
            if (at == 0 || at != grid->row()) return Pick::Done;
            grid->editor(IKode)->setText(party.kode);
            grid->setCell(at, INama, party.nama);
            grid->focusEditor(IFaktur);
            return Pick::Done;
        };
        if (customers)
            showCustomerPicker(m_db, pick, handBack);
        else
            showSupplierPicker(m_db, pick, handBack);
    });
    return grid;
}

// Any place other than the shop window is shown as the warehouse, the same default that
// readOpening uses on the way back.
QString SaldoAwal::placeText(OpeningPlace place) const {
    return place == OpeningPlace::ShopWindow ? kPlaceShopWindow : kPlaceWarehouse;
}

// Looks the typed code up among active items. If no item is found, or the guarded read does not
// finish, item stays empty, false is returned and no cell changes. On success the code is
// rewritten as the books hold it and the name is set.
bool SaldoAwal::lookUpItem(int line) {
    const QString typed = m_stock->editor(SKode)->text().trimmed();
    std::optional<PickedItem> item;
    guarded([&] { item = readActiveItem(m_db, typed); });
    if (!item) return false;
    m_stock->editor(SKode)->setText(item->kode);
    m_stock->setCell(line, SNama, item->nama);
    // The place is filled only when the cell is empty, so a line listed by showItems keeps its
    // listed place even if the place box has changed since.
    if (m_stock->cell(line, STempat).isEmpty()) m_stock->setCell(line, STempat, m_place->currentText());
    // The cost the item carries, unless one was typed on the line already.
    if (m_stock->editor(SHarga)->text().trimmed().isEmpty())
        m_stock->editor(SHarga)->setText(formatStandard(item->harga_beli));
    return true;
}

// Works out the current line's value from the open editors, not from the cells; an empty or
// unreadable quantity or cost counts as 0. For example, a quantity of 12 at a cost of 1500 shows
// 18000 in Nilai.
void SaldoAwal::stockValue(int line) {
    const double q = parseTypedOr(m_stock->editor(SJumlah)->text(), 0);
    const double h = parseTypedOr(m_stock->editor(SHarga)->text(), 0);
    m_stock->setCell(line, SNilai, formatStandard(roundMoney(q * h)));
}

// On the code column, Enter either finds the item or stays put with a message. On the quantity and
// cost columns it refreshes the value; the quantity moves on to the cost, and the cost ends the
// line.
LineGrid::Next SaldoAwal::stockEnter(int column) {
    const int line = m_stock->row();
    if (column == SKode) {
        if (!lookUpItem(line)) {
            showMessage(QStringLiteral("Barang %1 tidak ditemukan atau tidak aktif !")
                            .arg(m_stock->editor(SKode)->text().trimmed()),
                        pesan());
            m_stock->focusEditor(SKode);
            return LineGrid::Next::Stay;
        }
        return LineGrid::Next::NextEditor;
    }
    stockValue(line);
    return column == SHarga ? LineGrid::Next::NextLine : LineGrid::Next::NextEditor;
}

// Reads an active customer or supplier by the typed code. If none is found, the row is left
// untouched and false is returned; if one is found, the code is rewritten as stored and the name
// is set.
bool SaldoAwal::lookUpParty(LineGrid* grid, bool customers, int line) {
    std::optional<PickedParty> party;
    guarded([&] {
        party =
            readActiveParty(m_db, customers ? PartyKind::Customer : PartyKind::Supplier, grid->editor(IKode)->text());
    });
    if (!party) return false;
    grid->editor(IKode)->setText(party->kode);
    grid->setCell(line, INama, party->nama);
    return true;
}

// Checks one date editor. An empty text and a text that is no date get different messages, and a
// real date that isShopDate refuses gets shopDateRefusal's message; every refusal puts focus back
// on the editor. An accepted date is rewritten through showDate.
bool SaldoAwal::dateCell(LineGrid* grid, int column, const QString& caption) {
    const QString text = grid->editor(column)->text().trimmed();
    const QDate day = typedDate(text);
    if (!day.isValid()) {
        showMessage(text.isEmpty() ? QStringLiteral("%1 harus diisi (dd/mm/yyyy) !").arg(caption)
                                   : QStringLiteral("Tanggal %1 tidak ada !").arg(text),
                    pesan());
        grid->focusEditor(column);
        return false;
    }
    if (!isShopDate(day)) {
        showMessage(shopDateRefusal(caption, day), pesan());
        grid->focusEditor(column);
        return false;
    }
    grid->editor(column)->setText(showDate(day));
    return true;
}

// Moves Enter along an invoice line. The party must be found, the invoice number must be typed,
// the invoice date must be valid, and a due date, if typed, must be valid. Enter on the amount,
// the last column, ends the line.
LineGrid::Next SaldoAwal::invoiceEnter(LineGrid* grid, bool customers, int column) {
    const int line = grid->row();
    switch (column) {
        case IKode:
            if (!lookUpParty(grid, customers, line)) {
                showMessage(QStringLiteral("%1 %2 tidak ditemukan atau tidak aktif !")
                                .arg(customers ? QStringLiteral("Pelanggan") : QStringLiteral("Pemasok"),
                                     grid->editor(IKode)->text().trimmed()),
                            pesan());
                grid->focusEditor(IKode);
                return LineGrid::Next::Stay;
            }
            return LineGrid::Next::NextEditor;
        case IFaktur:
            // An empty invoice number keeps Enter on that editor after the message.
            if (grid->editor(IFaktur)->text().trimmed().isEmpty()) {
                showMessage(QStringLiteral("No. Faktur harus diisi !"), pesan());
                return LineGrid::Next::Stay;
            }
            // The invoice's date starts at the opening's date until one is typed.
            if (grid->editor(ITanggal)->text().trimmed().isEmpty())
                grid->editor(ITanggal)->setText(showDate(m_date->date()));
            return LineGrid::Next::NextEditor;
        case ITanggal:
            return dateCell(grid, ITanggal, QStringLiteral("Tanggal")) ? LineGrid::Next::NextEditor
                                                                       : LineGrid::Next::Stay;
        case IJatuh:
            // Left empty, the invoice falls due by its party's credit terms.
            if (grid->editor(IJatuh)->text().trimmed().isEmpty()) return LineGrid::Next::NextEditor;
            return dateCell(grid, IJatuh, QStringLiteral("Jatuh Tempo")) ? LineGrid::Next::NextEditor
                                                                         : LineGrid::Next::Stay;
        default: return LineGrid::Next::NextLine;
    }
}

// Typed account numbers are accepted from the AllButProfit filter. When one is found, the number
// is rewritten as stored and the name is set.
bool SaldoAwal::lookUpAccount(int line) {
    std::optional<PickAccount> account;
    guarded([&] {
        account = accountOfFilter(m_db, AccountFilter::AllButProfit, m_accounts->editor(APerkiraan)->text().trimmed());
    });
    if (!account) return false;
    m_accounts->editor(APerkiraan)->setText(account->perkiraan);
    m_accounts->setCell(line, ANama, account->deskripsi);
    return true;
}

LineGrid::Next SaldoAwal::accountEnter(int column) {
    if (column == APerkiraan) {
        if (!lookUpAccount(m_accounts->row())) {
            showMessage(
                QStringLiteral("Perkiraan %1 tidak ditemukan !").arg(m_accounts->editor(APerkiraan)->text().trimmed()),
                pesan());
            m_accounts->focusEditor(APerkiraan);
            return LineGrid::Next::Stay;
        }
        return LineGrid::Next::NextEditor;
    }
    if (column == ADebet) {
        // A debit balance ends the line; an empty or zero debit goes on to the credit.
        const double debit = parseTypedOr(m_accounts->editor(ADebet)->text(), 0);
        if (moneyIsZero(debit)) return LineGrid::Next::NextEditor;
        // A nonzero debit forces the credit to 0, so a line never keeps both sides. For example, a
        // debit of 250000 leaves the credit at 0 and starts the next line.
        m_accounts->editor(AKredit)->setText(QStringLiteral("0"));
        return LineGrid::Next::NextLine;
    }
    // When Enter reaches the credit column, an empty debit is written as 0 so both sides hold a
    // figure.
    if (m_accounts->editor(ADebet)->text().trimmed().isEmpty())
        m_accounts->editor(ADebet)->setText(QStringLiteral("0"));
    return LineGrid::Next::NextLine;
}

// Appends every active item of the chosen kind at the chosen place, with its stored cost, and
// skips items already listed there.
void SaldoAwal::showItems() {
    const QString kind = m_kind->currentText();
    const QString place = m_place->currentText();
    guarded([&] {
        // Lines are keyed by lowercased code, a newline and the place. An item already listed at
        // this place is skipped, while the same item at the other place is added as a new line.
        QSet<QString> listed;
        for (int line = 1; line <= m_stock->count(); ++line)
            listed.insert(m_stock->cell(line, SKode).toLower() + QLatin1Char('\n') + m_stock->cell(line, STempat));
        QSqlQuery q = m_db.exec(QStringLiteral("SELECT kode, nama, harga_beli FROM barang WHERE deskripsi_barang = ? "
                                               "AND (Status IS NULL OR Status <> 'Tidak Aktif') ORDER BY kode"),
                                {kind});
        {
            // The Fill lives only for the appends, so the grid's totals settle when this block
            // ends, before the row and focus are set.
            LineGrid::Fill fill(*m_stock);
            while (q.next()) {
                const QString kode = q.value(0).toString();
                if (listed.contains(kode.toLower() + QLatin1Char('\n') + place)) continue;
                m_stock->appendLine({{SKode, kode},
                                     {SNama, q.value(1).toString()},
                                     {STempat, place},
                                     {SHarga, formatStandard(q.value(2).toDouble())}});
            }
        }
        m_stock->setRow(m_stock->count() > 0 ? 1 : 1);
        m_stock->focusEditor(SJumlah);
    });
    // recompute runs after the guarded block whatever its outcome, so the totals match whatever
    // lines were appended.
    recompute();
}

// Sums every grid from its cells, with empty or unreadable cells counting as 0. Stock adds each
// line's quantity times cost, rounded line by line with roundMoney as stockValue rounds the shown
// value, rather than rounding the whole sum once.
void SaldoAwal::recompute() {
    OpeningTotals t;
    for (int line = 1; line <= m_stock->count(); ++line)
        t.stock +=
            roundMoney(parseTypedOr(m_stock->cell(line, SJumlah), 0) * parseTypedOr(m_stock->cell(line, SHarga), 0));
    for (int line = 1; line <= m_receivables->count(); ++line)
        t.receivables += parseTypedOr(m_receivables->cell(line, IJumlah), 0);
    for (int line = 1; line <= m_payables->count(); ++line)
        t.payables += parseTypedOr(m_payables->cell(line, IJumlah), 0);
    for (int line = 1; line <= m_accounts->count(); ++line) {
        t.debit += parseTypedOr(m_accounts->cell(line, ADebet), 0);
        t.credit += parseTypedOr(m_accounts->cell(line, AKredit), 0);
    }
    m_totalStock->setText(formatStandard(t.stock));
    m_totalReceivables->setText(formatStandard(t.receivables));
    m_totalPayables->setText(formatStandard(t.payables));
    m_totalDebit->setText(formatStandard(t.debit));
    m_totalCredit->setText(formatStandard(t.credit));
    m_capital->setText(formatStandard(t.capital()));
}

// Turns the grids into an OpeningBalance. First every grid commits its open editor, and any
// refusal stops the read with false before anything is gathered.
bool SaldoAwal::readOpening(OpeningBalance& o) {
    for (LineGrid* g : {m_stock, m_receivables, m_payables, m_accounts})
        if (!g->commitPending()) return false;
    o.tanggal = m_date->date();
    o.perkiraanModal = m_modal->text().trimmed();
    o.loadedId = m_loadedId;
    // Reads one cell as a number, with an empty cell counting as 0. If parseTyped cannot read the
    // text, the lambda brings that part's tab to the front, names the column, part and line in a
    // message, and makes readOpening return false.
    const auto number = [this](LineGrid* grid, int tab, int line, int column, const QString& box, double& out) -> bool {
        const QString text = grid->cell(line, column).trimmed();
        const std::optional<double> value = text.isEmpty() ? std::optional<double>(0) : parseTyped(text);
        if (value) {
            out = *value;
            return true;
        }
        m_tabs->setCurrentIndex(tab);
        showMessage(QStringLiteral("%1 pada %2 baris %3 harus berupa angka !").arg(box, partName(tab)).arg(line),
                    pesan());
        return false;
    };
    for (int line = 1; line <= m_stock->count(); ++line) {
        // A listed item left without a quantity is not part of the opening.
        if (m_stock->cell(line, SJumlah).trimmed().isEmpty()) continue;
        OpeningStockLine s;
        s.kode = m_stock->cell(line, SKode);
        s.place = m_stock->cell(line, STempat) == kPlaceShopWindow ? OpeningPlace::ShopWindow : OpeningPlace::Warehouse;
        if (!number(m_stock, 0, line, SJumlah, QStringLiteral("Jumlah"), s.jumlah) ||
            !number(m_stock, 0, line, SHarga, QStringLiteral("Harga Pokok"), s.harga))
            return false;
        // A quantity that parses to 0 is dropped too, but only after its cost has been checked as
        // a number.
        if (s.jumlah == 0) continue;
        o.stock.push_back(s);
    }
    // tab counts 1 for receivables and 2 for payables, matching their tab indices, so number's
    // message and tab switch point at the right part.
    int tab = 1;
    for (LineGrid* grid : {m_receivables, m_payables}) {
        for (int line = 1; line <= grid->count(); ++line) {
            OpeningInvoice inv;
            inv.kode = grid->cell(line, IKode);
            inv.noFaktur = grid->cell(line, IFaktur);
            // Dates come through typedDate, so an empty or unreadable cell is passed on as an
            // invalid QDate. Every invoice line is kept, whatever its amount.
            inv.tanggal = typedDate(grid->cell(line, ITanggal));
            inv.jatuhTempo = typedDate(grid->cell(line, IJatuh));
            if (!number(grid, tab, line, IJumlah, QStringLiteral("Jumlah"), inv.jumlah)) return false;
            (grid == m_receivables ? o.receivables : o.payables).push_back(inv);
        }
        ++tab;
    }
    // All account lines are kept, including those whose debit and credit are both 0.
    for (int line = 1; line <= m_accounts->count(); ++line) {
        OpeningAccountLine a;
        a.perkiraan = m_accounts->cell(line, APerkiraan);
        if (!number(m_accounts, 3, line, ADebet, QStringLiteral("Debet"), a.debet) ||
            !number(m_accounts, 3, line, AKredit, QStringLiteral("Kredit"), a.kredit))
            return false;
        o.accounts.push_back(a);
    }
    return true;
}

// Does nothing on a locked screen or when readOpening refuses. A failed guarded save returns
// before anything is marked saved.
void SaldoAwal::save() {
    if (m_readOnly) return;
    OpeningBalance o;
    if (!readOpening(o)) return;
    SavedOpening saved;
    if (!guarded([&] { saved = saveOpeningBalance(m_db, o); })) return;
    m_loadedId = saved.id;  // saved again from here, it replaces this one
    // Only after a successful save are the grids and typed boxes marked clean, print enabled and
    // the stored capital reported.
    for (LineGrid* g : {m_stock, m_receivables, m_payables, m_accounts}) g->markSaved();
    markTypedClean(this);
    m_print->setEnabled(true);
    showMessage(opening_message::Saved + QStringLiteral("\nModal: %1").arg(formatStandard(saved.capital)), pesan());
}

// Prints from the database through openingPrint, not from the grids, so unsaved edits do not
// appear. openingPrint's throw when no opening is stored happens inside guarded.
void SaldoAwal::print() {
    guarded([&] {
        report::DocumentPrint p = openingPrint(m_db);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    });
}

void SaldoAwal::writeTemplate() {
    // A cancelled dialog gives an empty path and nothing is written; the success message appears
    // only when the guarded write finishes.
    const QString path = askSaveFile(QStringLiteral("Buat Template Saldo Awal"), QStringLiteral("saldo-awal.xlsx"),
                                     QStringLiteral("File Excel (*.xlsx)"));
    if (path.isEmpty()) return;
    if (guarded([&] { writeOpeningTemplate(m_db, path); }))
        showMessage(QStringLiteral("Template sudah dibuat : %1").arg(path), pesan());
}

// Reads a filled template into the grids without saving anything, and returns whether the grids
// were replaced.
bool SaldoAwal::fillFromFile(const QString& path) {
    if (m_readOnly) return false;
    OpeningFromFile read;
    {
        // The progress display lives only for the read, so it is gone before any message appears.
        ReadingProgress progress(this);
        if (!guarded([&] { read = readOpeningFile(m_db, path, progress.steps()); })) return false;
    }
    // Any fault found in the sheets stops the fill; all faults are shown in one message and the
    // grids are left unchanged.
    if (!read.faults.isEmpty()) {
        showMessage(sheetFaultsMessage(read.faults), pesan());
        return false;
    }
    const OpeningBalance& o = read.opening;
    if (o.stock.empty() && o.receivables.empty() && o.payables.empty() && o.accounts.empty()) {
        showMessage(QStringLiteral("File tidak berisi saldo awal: tidak ada baris yang diisi."), pesan());
        return false;
    }
    // What the grids hold, typed or shown from the books, goes for what the
    // file holds: asked first.
    const bool holding = m_stock->lastLine() > 0 || m_receivables->lastLine() > 0 || m_payables->lastLine() > 0 ||
                         m_accounts->lastLine() > 0;
    if (!mayDropLines(holding)) return false;
    // The opening's date and capital account stay as the screen shows them, whatever the file
    // held.
    read.opening.tanggal = m_date->date();
    read.opening.perkiraanModal = m_modal->text();
    showOpening(read.opening);
    // Each grid's row moves to the empty line after its last line. Unlike load, the lines are not
    // marked unchanged here.
    for (LineGrid* g : {m_stock, m_receivables, m_payables, m_accounts}) g->setRow(g->count() + 1);
    showMessage(QStringLiteral("Saldo awal diambil dari file; periksa lalu Simpan."), pesan());
    return true;
}

// Replaces the lines of all four grids with the opening's lines, then fills in the names from the
// books. The four Fill objects live until the end of the method, so the names are also set while
// the fills are still open.
void SaldoAwal::showOpening(const OpeningBalance& o) {
    for (LineGrid* g : {m_stock, m_receivables, m_payables, m_accounts}) g->clearLines();
    // Each grid filled in one go: its totals recomputed once, at the end.
    LineGrid::Fill stockFill(*m_stock), receivableFill(*m_receivables), payableFill(*m_payables),
        accountFill(*m_accounts);
    // The names are left out here and set in the guarded block below. The value uses the stored
    // figures with the same rounding as stockValue.
    for (const OpeningStockLine& s : o.stock)
        m_stock->appendLine({{SKode, s.kode},
                             {STempat, placeText(s.place)},
                             {SJumlah, formatStandard(s.jumlah)},
                             {SHarga, formatStandard(s.harga)},
                             {SNilai, formatStandard(roundMoney(s.jumlah * s.harga))}});
    for (LineGrid* grid : {m_receivables, m_payables})
        for (const OpeningInvoice& inv : grid == m_receivables ? o.receivables : o.payables)
            grid->appendLine({{IKode, inv.kode},
                              {IFaktur, inv.noFaktur},
                              {ITanggal, showDate(inv.tanggal)},
                              {IJatuh, showDate(inv.jatuhTempo)},
                              {IJumlah, formatStandard(inv.jumlah)}});
    for (const OpeningAccountLine& a : o.accounts)
        m_accounts->appendLine(
            {{APerkiraan, a.perkiraan}, {ADebet, formatStandard(a.debet)}, {AKredit, formatStandard(a.kredit)}});
    // The names beside the codes, as the codes are on file now: the items
    // read together, each party and account once.
    guarded([&] {
        QStringList codes;
        for (int at = 1; at <= m_stock->count(); ++at) codes << m_stock->cell(at, SKode).trimmed();
        // All item codes go to a single PostingItems read; a code that is not found or not active
        // keeps an empty name.
        const PostingItems items(m_db, codes, false);
        for (int at = 1; at <= m_stock->count(); ++at)
            if (const PostingItem* item = items.find(m_stock->cell(at, SKode)); item && isActiveItem(*item))
                m_stock->setCell(at, SNama, item->nama);
        for (LineGrid* grid : {m_receivables, m_payables}) {
            const PartyKind kind = grid == m_receivables ? PartyKind::Customer : PartyKind::Supplier;
            // names caches each party by its trimmed, lowercased code for this grid. An unknown or
            // inactive party caches an empty name, so it is not read again.
            QHash<QString, QString> names;
            for (int at = 1; at <= grid->count(); ++at) {
                const QString kode = grid->cell(at, IKode);
                const QString key = kode.trimmed().toLower();
                if (!names.contains(key)) {
                    const std::optional<PickedParty> party = readActiveParty(m_db, kind, kode);
                    names.insert(key, party ? party->nama : QString());
                }
                grid->setCell(at, INama, names.value(key));
            }
        }
        // Account names come through detailAccountOf; a number it does not find keeps an empty
        // name.
        for (int at = 1; at <= m_accounts->count(); ++at)
            if (const std::optional<LinkedAccount> account = detailAccountOf(m_db, m_accounts->cell(at, APerkiraan)))
                m_accounts->setCell(at, ANama, account->deskripsi);
    });
}

// Shows the stored opening, if there is one, and locks the screen when the books hold other
// documents. Both facts are read in one guarded call, so if that call stops early, closed stays
// false and the screen stays editable.
void SaldoAwal::load() {
    std::optional<OpeningBalance> stored;
    bool closed = false;
    guarded([&] {
        stored = storedOpening(m_db);
        closed = booksHoldOtherDocuments(m_db);
    });
    if (stored) {
        // m_loadedId is copied into every OpeningBalance that readOpening builds afterwards.
        m_loadedId = stored->loadedId;
        m_date->setDate(stored->tanggal);
        m_modal->setText(stored->perkiraanModal);
        guarded([&] {
            if (const std::optional<PickAccount> a = accountOfFilter(m_db, AccountFilter::Modal, m_modal->text()))
                m_modalName->setText(a->deskripsi);
        });
        showOpening(*stored);
        // Rows go to the first line, and the lines are marked unchanged, so closing without edits
        // does not ask about them.
        for (LineGrid* g : {m_stock, m_receivables, m_payables, m_accounts}) {
            g->setRow(1);
            g->markUnchanged();
        }
        recompute();
        m_print->setEnabled(true);
        m_state->setText(
            QStringLiteral("Saldo awal yang tersimpan ditampilkan; selama buku belum berisi transaksi "
                           "lain, saldo awal dapat diubah dan disimpan lagi."));
    }
    // setReadOnly is called whether or not an opening was stored; with false it only records the
    // flag.
    setReadOnly(closed);
}

// Only ever locks: false records the flag and returns without enabling anything, so a lock stays
// once it is set. The template, print and quit buttons stay usable. The date, capital, stock
// choices, file fill and save are disabled, and each grid gets fixed lines, no edit triggers and
// read-only editors.
void SaldoAwal::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    if (!readOnly) return;
    m_state->setText(opening_message::Closed);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_date, m_modal, m_modalButton, m_kind, m_place, m_show, m_fromFile, m_save})
        w->setEnabled(false);
    for (LineGrid* g : {m_stock, m_receivables, m_payables, m_accounts}) {
        g->setFixedLines(true);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int c = 0; c < g->columnCount(); ++c)
            if (QLineEdit* e = g->editor(c)) e->setReadOnly(true);
    }
}

}  // namespace bx
