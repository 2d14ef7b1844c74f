#include "receivables/ui/settlement_screen.h"

#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/ui/screen_fit.h"
#include "core/ui/screen_registry.h"
#include "masterdata/ui/open_items_pick.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/column_fit.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/typed_code.h"
#include "platform/ui/widgets.h"
#include "platform/values.h"
#include "receivables/payment.h"
#include "receivables/receipt.h"
#include "receivables/receipt_print.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace bx {

namespace {

// Columns of the allocation grid.
enum SettlementColumn {
    SettlementColTanggal = 0,
    SettlementColRef,
    SettlementColKet,
    SettlementColRest,
    SettlementColBayar,
    SettlementColSisa,
    SettlementColNomor,
    SettlementColumns
};

constexpr int kSettlementEmptyRows = 200;  // the grid's rows while nothing is loaded

const QString kPickCustomerFirst = QStringLiteral("Pilih dulu kode pelanggan !");

// Rows are counted from 1, as the cursor counts them; the headings are the
// grid's header.
QString settlementCell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row - 1, column);
    return item ? item->text() : QString();
}

void setSettlementCell(QTableWidget* grid, int row, int column, const QString& text) {
    if (QTableWidgetItem* item = grid->item(row - 1, column)) {
        item->setText(text);
        return;
    }
    auto* item = new QTableWidgetItem(text);
    if (column >= SettlementColRest && column <= SettlementColSisa)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row - 1, column, item);
}

}  // namespace

SettlementScreen::SettlementScreen(Database& db, SettlementScreenWording wording, QWidget* parent)
    : QWidget(parent), m_db(db), m_w(std::move(wording)) {
    setObjectName(m_w.objectName);
    setWindowTitle(m_w.title);
    auto* layout = new QVBoxLayout(this);

    // The common part: the kind of transaction, the means, the bank.
    auto* top = new QHBoxLayout;
    QLabel* kindCaption = label(this, "Label1", QStringLiteral("&Jenis Transaksi"));
    top->addWidget(kindCaption);
    m_combo1 = new QComboBox(this);
    kindCaption->setBuddy(m_combo1);  // Alt+J
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->addItems(m_w.modes);
    m_combo1->setCurrentIndex(1);
    notTypedData(m_combo1);  // it shows the other kind of document; the frames' boxes hold the data
    top->addWidget(m_combo1);
    top->addWidget(label(this, "Label2", QStringLiteral("Cara Bayar")));
    m_combo2 = new QComboBox(this);
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_combo2->addItems({QStringLiteral("Kas"), QStringLiteral("Bank"), QStringLiteral("BG")});
    top->addWidget(m_combo2);
    m_frame12 = group(this, "Frame12", QStringLiteral("Nama Bank"));
    auto* bankRow = new QHBoxLayout(m_frame12);
    m_bankName = box(m_frame12, "Text6", true);
    QPushButton* bankPick = button(m_frame12, "Command1", QStringLiteral("q"));
    bankPick->setMaximumWidth(28);
    bankRow->addWidget(m_bankName);
    bankRow->addWidget(bankPick);
    m_frame12->setVisible(false);
    top->addWidget(m_frame12);
    top->addStretch(1);
    layout->addLayout(top);

    // The settlement frame.
    QGroupBox* frame1 = group(this, "Frame1", m_w.frameTitle);
    m_frame1 = frame1;
    auto* body = new QVBoxLayout(frame1);
    HeadRowNames names{"txtnomor", "DTPicker1", "Text5", "txtkode", "Command2", "txtnama", "txtket", m_w.partyCaption};
    names.pickCaption = QStringLiteral("q");
    names.pickWidth = 28;
    names.nomorReadOnly = true;
    names.kodeWidth = 90;
    const HeadRows head = addHeadRows(frame1, names);
    m_nomor = head.nomor;
    m_date = head.date;
    m_dateText = head.dateText;
    m_kode = head.kode;
    m_pick = head.pick;
    m_nama = head.nama;
    m_ket = head.ket;
    selectOnFocus(m_ket);
    body->addLayout(head.grid);

    m_grid = new QTableWidget(kSettlementEmptyRows, SettlementColumns, frame1);
    m_grid->setObjectName(m_w.gridName);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < SettlementColumns && c < int(m_w.widths.size()); ++c) m_grid->setColumnWidth(c, m_w.widths[c]);
    m_grid->setColumnHidden(SettlementColNomor, true);
    // Enter on the grid's current row opens it as a click does.
    openRowsByKeys(m_grid, [this](int row) { onGridClick(row + 1); });
    body->addWidget(m_grid, 1);
    m_bayar = box(m_grid->viewport(), "bayar");
    m_bayar->setAlignment(Qt::AlignRight);
    selectOnFocus(m_bayar);
    m_bayar->setVisible(false);

    auto* lower = new QHBoxLayout;
    const PaymentOptions means =
        paymentOptions(frame1, {"Frame2", QStringLiteral("Metode Bayar"), "optkas", "optbank", "optbg"});
    m_optkas = means.kas;
    m_optbank = means.bank;
    m_optbg = means.bg;
    lower->addWidget(means.group);
    QPushButton* cari = nullptr;
    if (m_w.receiptExtras) {
        QGroupBox* frame5 = group(frame1, "Frame5", QStringLiteral("Mencari data"));
        auto* searchLayout = new QVBoxLayout(frame5);
        searchLayout->addWidget(label(frame5, "Label9", QStringLiteral("Tulis keterangan yang ingin dicari")));
        m_sKet = box(frame5, "sKet");
        notTypedData(m_sKet);  // it only searches the items shown
        searchLayout->addWidget(m_sKet);
        cari = button(frame5, "Command7", QStringLiteral("&Mulai cari"));
        searchLayout->addWidget(cari);
        lower->addWidget(frame5);
    }
    const QByteArray owedName = m_w.owedName.toLatin1(), restName = m_w.restName.toLatin1();
    const TotalsBlock totals = totalsGroup(frame1, "Frame3", QString(),
                                           {{{m_w.owedCaption, owedName.constData(), &m_towed},
                                             {QStringLiteral("Jumlah Bayar"), "tbayar", &m_tbayar},
                                             {m_w.restCaption, restName.constData(), &m_srest}}});
    lower->addWidget(totals.group);
    body->addLayout(lower);

    auto* buttons = new QHBoxLayout;
    QPushButton* refreshButton = m_w.receiptExtras ? button(frame1, "Command8", QStringLiteral("Re&fresh")) : nullptr;
    m_simpan = button(frame1, "cmdsimpan", QStringLiteral("&Simpan"));
    m_cetak = button(frame1, "Command6", QStringLiteral("&Cetak"));
    QPushButton* baru = button(frame1, "Command5", QStringLiteral("&Transaksi Baru"));
    m_bukuBantu = button(frame1, m_w.bukuBantuName.toLatin1().constData(), QStringLiteral("&Buku Bantu"));
    m_histori = button(frame1, "Command10", QStringLiteral("&Histori Bayar"));
    m_reminder = button(frame1, "Command13", QStringLiteral("&Reminder"));
    QPushButton* keluar = button(frame1, "cmdkeluar", QStringLiteral("&Keluar"));
    for (QPushButton* b : {refreshButton, m_simpan, m_cetak, baru, m_bukuBantu, m_histori, m_reminder, keluar})
        if (b) buttons->addWidget(b);
    body->addLayout(buttons);

    QPushButton* batal = nullptr;
    if (m_w.receiptExtras) {
        m_frame6 = group(frame1, "Frame6", QStringLiteral("Filter data Buku Bantu Piutang"));
        auto* filter = new QHBoxLayout(m_frame6);
        m_option1 = option(m_frame6, "Option1", QStringLiteral("Yang belum lunas saja"));
        m_option2 = option(m_frame6, "Option2", QStringLiteral("Semua piutang"));
        m_option1->setChecked(true);
        m_tampilkan = button(m_frame6, "Command12", QStringLiteral("Tam&pilkan"));
        batal = button(m_frame6, "Command11", QStringLiteral("B&atal"));
        for (QWidget* w : std::initializer_list<QWidget*>{m_option1, m_option2, m_tampilkan, batal})
            filter->addWidget(w);
        m_frame6->setVisible(false);
        body->addWidget(m_frame6);
        m_option2->setEnabled(screenRegistered(m_w.allItemsOpener));
    }
    layout->addWidget(frame1, 1);

    // The manual item shares the means list and the bank box.
    m_manual = new ManualFrame(m_db, m_w.manual,
                               {.meansShown = [this](int index) { m_combo2->setCurrentIndex(index); },
                                .bankShown =
                                    [this](const QString& name) {
                                        m_bankName->setText(name);
                                        m_frame12->setVisible(!name.isEmpty());
                                        refit();
                                    },
                                .keluar = [this] { close(); }},
                               this);
    m_manual->setVisible(false);
    layout->addWidget(m_manual, 1);

    // Right 34 "Melihat Buku Bantu" decides the sub-ledger; the openers of
    // other screens are used only once they are registered.
    m_bukuBantu->setEnabled(loginState().allowed(QStringLiteral("CBbantu")));
    m_histori->setEnabled(screenRegistered(m_w.historyOpener));
    m_reminder->setEnabled(screenRegistered(m_w.reminderScreen));

    // The other mode (or the one shown again, which starts afresh) while the
    // one shown holds something typed asks first; "Ya" drops it.
    connect(m_combo1, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const bool manual = m_manual->isVisibleTo(this);
        if (!mayStartAfresh(manual ? static_cast<QWidget*>(m_manual) : m_frame1)) {
            m_combo1->setCurrentIndex(manual ? 0 : 1);
            return;
        }
        chooseMode(i);
        markTypedClean(this);
    });
    activatesOnEnter(m_combo2);
    connect(m_combo2, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (m_manual->isVisible())
            m_manual->chooseMeans(i);
        else
            chooseMeans(i);
    });
    connect(m_optkas, &QRadioButton::clicked, this, [this] { onKas(); });
    connect(m_optbank, &QRadioButton::clicked, this, [this] { onBank(); });
    connect(m_optbg, &QRadioButton::clicked, this, [this] { onBg(); });
    showChosenKind(m_combo2, {m_optkas, m_optbank, m_optbg});
    showChosenKind(m_combo2, m_manual->meansOptions());
    connect(bankPick, &QPushButton::clicked, this, [this] {
        if (m_manual->isVisible())
            m_manual->pickBank();
        else
            pickBank();
    });
    // Another party's open items replace the payments typed against the one
    // shown: asked first.
    replacesTyped(
        m_pick, this, [this] { pickParty(); }, partyBoxes());
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { onGridClick(row + 1); });
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_bayar->setVisible(false); });
    if (m_w.receiptExtras) {
        // Listed afresh, the items drop the payments typed against them.
        replacesTyped(
            refreshButton, this, [this] { refresh(); }, partyBoxes());
        replacesTyped(
            cari, this, [this] { search(); }, partyBoxes());
        connect(batal, &QPushButton::clicked, this, [this] { m_frame6->setVisible(false); });
        connect(m_tampilkan, &QPushButton::clicked, this, [this] { onTampilkan(); });
        m_sKet->installEventFilter(this);
    }
    connect(m_simpan, &QPushButton::clicked, this, [this] { onSimpan(); });
    connect(m_cetak, &QPushButton::clicked, this, [this] { onCetak(); });
    connect(baru, &QPushButton::clicked, this, [this] {
        if (mayStartAfresh(this)) readyNew();
    });
    connect(m_bukuBantu, &QPushButton::clicked, this, [this] {
        // The receipt first asks which items; the payment prints the open ones.
        if (m_frame6)
            m_frame6->setVisible(true);
        else
            printLedger();
    });
    connect(m_histori, &QPushButton::clicked, this, [this] { onHistori(); });
    connect(m_reminder, &QPushButton::clicked, this, [this] { openScreen(m_w.reminderScreen); });
    connect(keluar, &QPushButton::clicked, this, [this] { close(); });
    m_kode->installEventFilter(this);
    // A code typed and left by Tab, a click or an access key is looked up as
    // Enter does, without the picker.
    fillsWhenFinished(m_kode, m_w.partyCaption, [this](const QString&) { return enterCode(false); });
    m_bayar->installEventFilter(this);
    // The amount paid on a line is one amount read one way. Left by Tab, a
    // click or a shortcut, what was typed on the row is taken as Enter takes
    // it (the row's rest and the totals follow; a payment above a payable's
    // rest is refused); a row only passed over stays as it was.
    makeNumberBox(m_bayar);
    whenApplied(m_bayar, [this] {
        if (applyTypedRow()) return;
        QTimer::singleShot(0, m_bayar, [this] {
            m_bayar->setFocus();
            m_bayar->selectAll();
        });
    });

    readyLayout();
    readyNew();
    resize(900, 640);
    // Payments typed on the lines are asked about before the screen closes.
    guardTypedData(this, [this] { return !m_saved && !moneyIsZero(parseTypedOr(m_tbayar->text(), 0)); });
}

SettlementScreen::~SettlementScreen() {
    if (m_bgDialog) m_bgDialog->close();
}

// --- Readying ----------------------------------------------------------------------

void SettlementScreen::chooseMode(int index) {
    m_combo1->setCurrentIndex(index);
    m_frame12->setVisible(false);
    if (index == 0) {
        m_frame1->setVisible(false);
        m_manual->setVisible(true);
        m_manual->enter();
    } else {
        m_manual->setVisible(false);
        m_frame1->setVisible(true);
        readyNew();
    }
    refit();
}

void SettlementScreen::refit() {
    // The window was sized for what it showed when it opened: it grows for
    // the other frame or the bank box as far as the main window lets it,
    // scrolling beyond that.
    if (auto* host = qobject_cast<QMdiSubWindow*>(parentWidget()); host && host->mdiArea()) {
        layout()->activate();
        fitChildWindow(host, this, host->mdiArea()->viewport()->size());
    }
}

void SettlementScreen::fitGrid() {
    // Dates, numbers and amounts show whole, and so does every heading; the
    // window is never narrower than the grid.
    fitColumns(m_grid, {{SettlementColTanggal, columns::date()},
                        {SettlementColRef, columns::documentNumber()},
                        {SettlementColRest, columns::amount()},
                        {SettlementColBayar, columns::amount()},
                        {SettlementColSisa, columns::amount()}});
    fitHeadings(m_grid);
    m_grid->setMinimumWidth(columnsWidth(m_grid));
}

void SettlementScreen::readyLayout() {
    m_row = 1;
    m_count = 0;
    m_grid->scrollToTop();
    m_date->setDate(clock::today());
    m_dateText->setText(showDate(m_date->date()));
    guarded([&] { m_nomor->setText(docNumber(m_db, prefix())); });
    m_cetak->setEnabled(false);
}

void SettlementScreen::readyNew(bool fresh) {
    m_grid->clearContents();
    m_grid->setRowCount(kSettlementEmptyRows);
    m_row = 1;
    m_count = 0;
    m_combo2->setCurrentIndex(0);
    m_optkas->setChecked(true);
    m_frame12->setVisible(false);
    m_bank = {};
    m_bg = {};
    guarded([&] { m_nomor->setText(docNumber(m_db, prefix())); });
    QStringList headings = allocationGrid(m_w.party, {}).headings;
    headings[SettlementColRef] = QStringLiteral("No. Transaksi");
    m_grid->setHorizontalHeaderLabels(headings);
    fitGrid();
    m_bayar->clear();
    m_bayar->setVisible(false);
    m_kode->clear();
    m_loadedKode.clear();
    m_nama->clear();
    m_ket->clear();
    for (QLineEdit* total : {m_towed, m_tbayar, m_srest}) total->setText(QStringLiteral("0"));
    m_simpan->setEnabled(true);
    m_cetak->setEnabled(false);
    m_saved = false;
    m_kode->setFocus();
    if (fresh) markTypedClean(this);  // a new settlement: only what is typed from here on asks
}

void SettlementScreen::showItems(const std::vector<OpenItem>& items, bool byNumber) {
    std::vector<OpenItem> shown = items;
    // After "Refresh" or the search the items are known by their numbers.
    if (byNumber)
        for (OpenItem& item : shown) item.no_ref = item.nomor;
    const AllocationGrid loaded = allocationGrid(m_w.party, shown);
    fillAllocationGrid(m_grid, loaded);
    if (byNumber)
        m_grid->setHorizontalHeaderItem(SettlementColRef, new QTableWidgetItem(QStringLiteral("No. Transaksi")));
    fitGrid();
    m_towed->setText(formatStandard(loaded.total));
    m_srest->setText(formatStandard(loaded.total));
    m_tbayar->setText(QStringLiteral("0"));
    m_count = int(items.size());
    m_row = 1;
    if (m_count > 0) {
        placeEditor(1);
    } else {
        m_bayar->setVisible(false);
    }
}

// --- Party and loading -------------------------------------------------------------

bool SettlementScreen::loadParty(const PickedParty& p) {
    std::optional<OpenItemsLoad> load;
    if (!guarded([&] { load = loadOpenItems(m_db, m_w.party, p); }) || !load) return false;
    m_kode->setText(load->party.kode);
    m_loadedKode = load->party.kode;
    m_nama->setText(load->party.nama);
    m_ket->setText(load->remark);
    showItems(load->items, false);
    m_simpan->setEnabled(!load->items.empty());
    m_saved = false;
    return true;
}

bool SettlementScreen::enterCode(bool viaEnter) {
    const QString typed = m_kode->text().trimmed();
    if (typed == m_loadedKode && !typed.isEmpty()) return true;
    std::optional<PickedParty> party;
    if (!typed.isEmpty() && !guarded([&] { party = readOpenParty(m_db, m_w.party, typed); })) return false;
    // Another party (found, or chosen in the picker) replaces the payments
    // typed against the one shown: asked first, "Tidak" keeps them.
    if ((party || viaEnter) && !mayReplaceTyped(this, partyBoxes())) {
        m_kode->setText(m_loadedKode);
        return false;
    }
    if (party) {
        readyNew(false);  // the code typed is the user's: closing asks for it
        if (loadParty(*party)) return true;
        m_kode->setText(typed);
        return false;
    }
    // No such code (or none typed): Enter chooses from the picker; leaving
    // an empty box puts back the code whose items are shown, and a code that
    // names nobody is refused where it was typed (fillsWhenFinished).
    if (viaEnter) {
        pickParty();
    } else if (typed.isEmpty()) {
        m_kode->setText(m_loadedKode);
        return true;
    }
    return false;
}

QList<QWidget*> SettlementScreen::partyBoxes() const { return {m_kode, m_nama, m_ket, m_date}; }

void SettlementScreen::pickParty() {
    readyNew();
    QPointer<SettlementScreen> self(this);
    const PartyPicker::HandBack handBack = [self](const PickedParty& p) {
        if (!self) return Pick::Done;
        return self->loadParty(p) ? Pick::Done : Pick::KeepOpen;
    };
    if (m_w.party == PartyKind::Customer)
        showCustomerPicker(m_db, QStringLiteral("cmdpilih2"), handBack);
    else
        showSupplierPicker(m_db, QStringLiteral("cmdpilih2"), handBack);
}

void SettlementScreen::refresh() {
    const QString kode = m_kode->text().trimmed();
    if (kode.isEmpty()) {
        showMessage(kPickCustomerFirst);
        m_pick->setFocus();
        return;
    }
    std::vector<OpenItem> items;
    if (!guarded([&] { items = openItems(m_db, PartyKind::Customer, kode); })) return;
    if (items.empty()) {
        showMessage(QStringLiteral("Data tidak ada !"), QStringLiteral("PESAN"));
        return;
    }
    readyLayout();
    showItems(items, true);
}

void SettlementScreen::search() {
    const QString kode = m_kode->text().trimmed();
    if (kode.isEmpty()) {
        showMessage(kPickCustomerFirst);
        m_pick->setFocus();
        return;
    }
    if (m_sKet->text().isEmpty()) {
        showMessage(QStringLiteral("Kriteria pencarian data harus diisi !"));
        m_sKet->setFocus();
        return;
    }
    std::vector<OpenItem> items;
    if (!guarded([&] { items = receivablesMatching(m_db, kode, m_sKet->text()); })) return;
    if (items.empty()) {
        showMessage(QStringLiteral("Data tidak ada !"), QStringLiteral("PESAN"));
        return;
    }
    readyLayout();
    showItems(items, true);
}

// --- Means of payment ---------------------------------------------------------------

void SettlementScreen::chooseMeans(int index) {
    switch (index) {
        case 1:
            m_optbank->setChecked(true);
            onBank();
            break;
        case 2:
            m_optbg->setChecked(true);
            onBg();
            break;
        default:
            m_optkas->setChecked(true);
            onKas();
            break;
    }
}

void SettlementScreen::onKas() {
    m_frame12->setVisible(false);
    m_combo2->setCurrentIndex(0);
}

void SettlementScreen::onBank() {
    m_combo2->setCurrentIndex(1);
    pickBank();
}

void SettlementScreen::pickBank() {
    QPointer<SettlementScreen> self(this);
    showBankPicker(
        m_db, QStringLiteral("Command2"),
        [self](const BankRecord& bank) {
            if (!self) return;
            self->m_bank = chosenBankOf(bank);
            self->m_bankName->setText(bank.nama);
            self->m_frame12->setVisible(true);
        },
        this);
}

void SettlementScreen::onBg() {
    if (!recompute()) return;
    const double total = parseTypedOr(m_tbayar->text(), 0);
    if (moneyIsZero(total)) {
        showMessage(settlement_message::ZeroForBg, pesan());
        m_optkas->setChecked(true);
        onKas();
        return;
    }
    m_combo2->setCurrentIndex(2);
    m_frame12->setVisible(false);
    m_bg = {};
    if (m_bgDialog) m_bgDialog->close();
    QPointer<SettlementScreen> self(this);
    BgDialogHooks hooks;
    hooks.confirmed = [self](const BgDraft& draft) {
        if (!self) return;
        self->m_bg = draft;
        self->m_simpan->setFocus();
    };
    // A receipt takes a BG in; a payment issues one or passes a received one on.
    m_bgDialog = m_w.kind == SettlementKind::Receipt
                     ? showBgReceiveDialog(m_db, this, total, std::move(hooks))
                     : showBgChooser(m_db, this, BgPayer::SupplierPayment, total, std::move(hooks));
}

// --- Allocation ---------------------------------------------------------------------

QString SettlementScreen::prefix() const {
    return m_w.kind == SettlementKind::Receipt ? QStringLiteral("RY") : QStringLiteral("PY");
}

QString SettlementScreen::itemWord() const {
    return m_w.party == PartyKind::Customer ? QStringLiteral("piutang") : QStringLiteral("hutang");
}

double SettlementScreen::amountAt(int row, int column) const {
    return parseTypedOr(settlementCell(m_grid, row, column), 0);
}

void SettlementScreen::placeEditor(int row) {
    m_row = row;
    m_grid->setCurrentCell(row - 1, SettlementColBayar);
    const QModelIndex at = m_grid->model()->index(row - 1, SettlementColBayar);
    m_grid->scrollTo(at);
    const QRect cell = m_grid->visualRect(at);
    m_bayar->setGeometry(cell);
    m_bayar->setText(settlementCell(m_grid, row, SettlementColBayar));
    m_bayar->setVisible(true);
    m_bayar->setFocus();
    m_bayar->selectAll();
}

void SettlementScreen::onGridClick(int row) {
    if (m_count == 0 || row < 1) return;
    placeEditor(std::min(row, m_count + 1));
}

std::optional<double> SettlementScreen::typedAmount() {
    QString typed = m_bayar->text().trimmed();
    // A negative rest (a return) with nothing paid on it is set off in full
    // when the row is left as it was shown; a "0" typed leaves it open.
    const double rest = m_row <= m_count ? amountAt(m_row, SettlementColRest) : 0;
    if (!m_bayar->isModified() && rest < 0 && !moneyIsZero(rest) && moneyIsZero(parseStandardOr(typed, 0))) return rest;
    if (typed.isEmpty()) typed = QStringLiteral("0");
    const std::optional<double> amount = parseAmount(typed);
    if (!amount) {
        showMessage(QStringLiteral("Jumlah bayar pada baris %1 bukan angka yang benar !").arg(m_row), pesan());
        m_bayar->selectAll();
        return std::nullopt;
    }
    if (m_row > m_count && !moneyIsZero(*amount)) {
        showMessage(QStringLiteral("Tidak ada %1 pada baris %2, jumlah bayar tidak bisa diisi !")
                        .arg(itemWord(), QString::number(m_row)),
                    pesan());
        m_bayar->selectAll();
        return std::nullopt;
    }
    // A payment pays no more than a payable's rest (nothing paid always
    // passes, a return's rest too); the editor stays.
    if (m_w.kind == SettlementKind::Payment && m_row <= m_count && !moneyIsZero(*amount) &&
        *amount > amountAt(m_row, SettlementColRest) && !moneyEquals(*amount, amountAt(m_row, SettlementColRest))) {
        showMessage(payment_message::OverRest, QString());
        m_bayar->setFocus();
        m_bayar->selectAll();
        return std::nullopt;
    }
    return amount;
}

void SettlementScreen::applyAmount(double amount) {
    setSettlementCell(m_grid, m_row, SettlementColBayar, formatStandard(amount));
    setSettlementCell(m_grid, m_row, SettlementColSisa, formatStandard(amountAt(m_row, SettlementColRest) - amount));
    recompute();
}

bool SettlementScreen::applyTypedRow() {
    if (m_row < 1 || m_row > m_count || !m_bayar->isModified()) return true;
    const std::optional<double> amount = typedAmount();
    if (!amount) return false;
    applyAmount(*amount);
    return true;
}

void SettlementScreen::enterAmount() {
    const std::optional<double> amount = typedAmount();
    if (!amount) return;
    if (m_row > m_count) {
        m_bayar->setVisible(false);
        m_simpan->setFocus();
        return;
    }
    applyAmount(*amount);
    const int next = m_row + 1;
    if (next <= m_count) {
        placeEditor(next);
    } else {
        m_row = next;
        m_bayar->setVisible(false);
        m_simpan->setFocus();
    }
}

void SettlementScreen::stepAmount(int delta) {
    const int target = m_row + delta;
    if (target < 1 || target > m_count) return;
    // What was typed on the row left counts as Enter would take it; a row
    // only passed over stays as it was (a return is not set off by passing).
    if (m_row <= m_count && m_bayar->isModified()) {
        const std::optional<double> amount = typedAmount();
        if (!amount) return;
        applyAmount(*amount);
    }
    placeEditor(target);
}

bool SettlementScreen::recompute() {
    double owed = 0, paid = 0;
    for (int row = 1; row <= m_count; ++row) {
        const QString typed = settlementCell(m_grid, row, SettlementColBayar).trimmed();
        const std::optional<double> amount = typed.isEmpty() ? std::optional<double>(0.0) : parseAmount(typed);
        if (!amount) {
            showMessage(QStringLiteral("Jumlah bayar pada baris %1 bukan angka yang benar !").arg(row), pesan());
            placeEditor(row);
            return false;
        }
        const double rest = amountAt(row, SettlementColRest);
        setSettlementCell(m_grid, row, SettlementColSisa, formatStandard(rest - *amount));
        owed += rest;
        paid += *amount;
    }
    m_towed->setText(formatStandard(owed));
    m_tbayar->setText(formatStandard(paid));
    m_srest->setText(formatStandard(owed - paid));
    return true;
}

// --- Save and prints ----------------------------------------------------------------

void SettlementScreen::onSimpan() {
    if (!guarded([&] {
            if (m_kode->text().trimmed().isEmpty()) refuseEmptyBox(m_w.partyCaption, pesan());
            if (m_ket->text().trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Keterangan"), pesan());
        }))
        return;
    // An amount typed without Enter counts as the row shows it: the rests
    // and totals follow it before anything is saved (a save reached without
    // leaving the editor takes it as leaving would).
    if (m_bayar->isVisible() && (!numberBoxAccepts(m_bayar) || !applyTypedRow())) return;
    if (!recompute()) return;
    SettlementDocument d;
    d.nomor = m_nomor->text().trimmed();
    d.tanggal = m_date->date();
    d.kode = m_kode->text().trimmed();
    d.nama = m_nama->text();
    d.keterangan = m_ket->text();
    d.means = m_optbank->isChecked()  ? SettlementMeans::Bank
              : m_optbg->isChecked()  ? SettlementMeans::Bg
              : m_optkas->isChecked() ? SettlementMeans::Cash
                                      : SettlementMeans::None;
    d.bank = m_bank;
    d.bg = m_bg;
    for (int row = 1; row <= m_count; ++row)
        d.lines.push_back({settlementCell(m_grid, row, SettlementColRef), settlementCell(m_grid, row, SettlementColKet),
                           amountAt(row, SettlementColRest), amountAt(row, SettlementColBayar),
                           settlementCell(m_grid, row, SettlementColNomor)});
    // More than is open is asked about once, naming the excess; "Tidak" stores nothing.
    if (const double excess = settlementExcess(d); excess > 0) {
        if (!askDestructive(overPaymentQuestion(m_w.kind, excess), QStringLiteral("Konfirmasi"))) return;
        d.excessAccepted = excess;
    }
    SavedSettlement saved;
    if (!guarded([&] { saved = saveSettlement(m_db, m_w.kind, d); })) return;
    m_nomor->setText(saved.nomor);
    m_bayar->setVisible(false);
    m_saved = true;
    markTypedClean(this);  // stored: closing drops nothing
    showMessage(settlement_message::Saved, pesan());
    m_simpan->setEnabled(false);
    m_cetak->setEnabled(true);
    m_cetak->setFocus();
}

void SettlementScreen::onCetak() {
    const QString nomor = m_nomor->text().trimmed();
    guarded([&] {
        report::DocumentPrint p =
            m_w.kind == SettlementKind::Receipt ? receiptSlip(m_db, nomor) : paymentSlip(m_db, nomor);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    });
}

// The party's open items grouped by party; a failure is shown.
void SettlementScreen::printLedger() {
    const QString kode = m_kode->text().trimmed();
    if (kode.isEmpty()) {
        showMessage(m_w.noParty);
        return;
    }
    guarded([&] {
        report::DocumentPrint p =
            m_w.kind == SettlementKind::Receipt ? openReceivablesLedger(m_db, kode) : openPayablesLedger(m_db, kode);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    });
}

void SettlementScreen::onTampilkan() {
    if (m_kode->text().trimmed().isEmpty()) {
        showMessage(m_w.noParty);
        return;
    }
    if (m_option1->isChecked())
        printLedger();
    else
        openReportOpener(m_w.allItemsOpener);
    m_frame6->setVisible(false);
}

void SettlementScreen::onHistori() {
    if (m_kode->text().trimmed().isEmpty()) {
        showMessage(m_w.noParty);
        return;
    }
    openReportOpener(m_w.historyOpener);
}

void SettlementScreen::openReportOpener(const QString& opener) {
    if (!screenRegistered(opener)) return;
    const QString kode = m_kode->text().trimmed();
    const QString nama = m_nama->text();
    openScreen(opener, [kode, nama](QWidget* w) {
        if (auto* code = w->findChild<QLineEdit*>(QStringLiteral("txtkode"))) code->setText(kode);
        if (auto* name = w->findChild<QLineEdit*>(QStringLiteral("txtnama"))) name->setText(nama);
    });
}

// --- Keys ---------------------------------------------------------------------------

bool SettlementScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = isEnterKey(key);
    // The party's code: a code typed is looked up, Enter on an empty or
    // unknown one opens the picker.
    if (watched == m_kode && enter) {
        m_kode->setModified(false);
        if (enterCode(true) && m_count > 0) placeEditor(1);
        return true;
    }
    if (watched == m_bayar) {
        if (enter) {
            enterAmount();
            return true;
        }
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !(key->modifiers() & ~Qt::KeypadModifier)) {
            stepAmount(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        return false;
    }
    if (m_sKet && watched == m_sKet && enter) {
        if (mayReplaceTyped(this, partyBoxes())) search();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace bx
