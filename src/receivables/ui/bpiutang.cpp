#include "receivables/ui/bpiutang.h"

#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "masterdata/ui/open_items_pick.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "receivables/receipt.h"
#include "receivables/receipt_print.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx {

namespace {

// Columns of the allocation grid.
enum ReceiptColumn {
    ReceiptColTanggal = 0,
    ReceiptColRef,
    ReceiptColKet,
    ReceiptColPiutang,
    ReceiptColBayar,
    ReceiptColSisa,
    ReceiptColNomor,
    ReceiptColumns
};

constexpr int kReceiptEmptyRows = 200;  // the grid's rows while nothing is loaded

const QString kReceiptNoCustomer = QStringLiteral(" Nama Pelanggan Belum dipilih...");
const QString kPickCustomerFirst = QStringLiteral("Pilih dulu kode pelanggan !");

// Rows are counted from 1, as the cursor counts them; the headings are the
// grid's header.
QString receiptCell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row - 1, column);
    return item ? item->text() : QString();
}

void setReceiptCell(QTableWidget* grid, int row, int column, const QString& text) {
    if (QTableWidgetItem* item = grid->item(row - 1, column)) {
        item->setText(text);
        return;
    }
    auto* item = new QTableWidgetItem(text);
    if (column >= ReceiptColPiutang && column <= ReceiptColSisa)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row - 1, column, item);
}

}  // namespace

Bpiutang::Bpiutang(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("bpiutang"));
    setWindowTitle(QStringLiteral("Penerimaan Piutang"));
    auto* layout = new QVBoxLayout(this);

    // The common part: the kind of transaction, the means, the bank.
    auto* top = new QHBoxLayout;
    top->addWidget(label(this, "Label1", QStringLiteral("Jenis Transaksi")));
    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->addItems({QStringLiteral("Transaksi Piutang"), QStringLiteral("Pembayaran Piutang")});
    // The manual receivable is another screen's work, still to come.
    if (auto* model = qobject_cast<QStandardItemModel*>(m_combo1->model())) model->item(0)->setEnabled(false);
    m_combo1->setCurrentIndex(1);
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

    // The receipt frame.
    QGroupBox* frame1 = group(this, "Frame1", QStringLiteral("Isi Penerimaan Piutang"));
    auto* body = new QVBoxLayout(frame1);
    HeadRowNames names{"txtnomor", "DTPicker1", "Text5",  "txtkode",
                       "Command2", "txtnama",   "txtket", QStringLiteral("Pelanggan")};
    names.pickCaption = QStringLiteral("q");
    names.pickWidth = 28;
    names.nomorReadOnly = true;
    names.kodeReadOnly = true;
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

    m_grid = new QTableWidget(kReceiptEmptyRows, ReceiptColumns, frame1);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The old widths (1000, 1300, 4000, 1500, 1500, 1500 twips) in pixels.
    const int widths[] = {67, 87, 267, 100, 100, 100, 0};
    for (int c = 0; c < ReceiptColumns; ++c) m_grid->setColumnWidth(c, widths[c]);
    m_grid->setColumnHidden(ReceiptColNomor, true);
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
    QGroupBox* frame5 = group(frame1, "Frame5", QStringLiteral("Mencari data"));
    auto* searchLayout = new QVBoxLayout(frame5);
    searchLayout->addWidget(label(frame5, "Label9", QStringLiteral("Tulis keterangan yang ingin dicari")));
    m_sKet = box(frame5, "sKet");
    searchLayout->addWidget(m_sKet);
    QPushButton* cari = button(frame5, "Command7", QStringLiteral("Mulai cari"));
    searchLayout->addWidget(cari);
    lower->addWidget(frame5);
    const TotalsBlock totals = totalsGroup(frame1, "Frame3", QString(),
                                           {{{QStringLiteral("Total Piutang "), "tpiutang", &m_tpiutang},
                                             {QStringLiteral("Jumlah Bayar"), "tbayar", &m_tbayar},
                                             {QStringLiteral("Sisa Piutang"), "spiutang", &m_spiutang}}});
    lower->addWidget(totals.group);
    body->addLayout(lower);

    auto* buttons = new QHBoxLayout;
    QPushButton* refreshButton = button(frame1, "Command8", QStringLiteral("Refresh"));
    m_simpan = button(frame1, "cmdsimpan", QStringLiteral("&Simpan"));
    m_cetak = button(frame1, "Command6", QStringLiteral("&Cetak"));
    QPushButton* baru = button(frame1, "Command5", QStringLiteral("&Transaksi Baru"));
    m_bukuBantu = button(frame1, "Command9", QStringLiteral("&Buku Bantu"));
    m_histori = button(frame1, "Command10", QStringLiteral("&Histori Bayar"));
    m_reminder = button(frame1, "Command13", QStringLiteral("&Reminder"));
    QPushButton* keluar = button(frame1, "cmdkeluar", QStringLiteral("&Keluar"));
    for (QPushButton* b : {refreshButton, m_simpan, m_cetak, baru, m_bukuBantu, m_histori, m_reminder, keluar})
        buttons->addWidget(b);
    body->addLayout(buttons);

    m_frame6 = group(frame1, "Frame6", QStringLiteral("Filter data Buku Bantu Piutang"));
    auto* filter = new QHBoxLayout(m_frame6);
    m_option1 = option(m_frame6, "Option1", QStringLiteral("Yang belum lunas saja"));
    m_option2 = option(m_frame6, "Option2", QStringLiteral("Semua piutang"));
    m_option1->setChecked(true);
    m_tampilkan = button(m_frame6, "Command12", QStringLiteral("Tampilkan"));
    QPushButton* batal = button(m_frame6, "Command11", QStringLiteral("Batal"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_option1, m_option2, m_tampilkan, batal}) filter->addWidget(w);
    m_frame6->setVisible(false);
    body->addWidget(m_frame6);
    layout->addWidget(frame1, 1);

    // Right 34 "Melihat Buku Bantu" decides the sub-ledger; the openers of
    // other screens are used only once they are registered.
    m_bukuBantu->setEnabled(loginState().allowed(QStringLiteral("CBbantu")));
    m_histori->setEnabled(screenRegistered(QStringLiteral("byrpiutang1")));
    m_option2->setEnabled(screenRegistered(QStringLiteral("BantuPiutang")));
    m_reminder->setEnabled(screenRegistered(QStringLiteral("Bpiutang2")));

    connect(m_combo2, qOverload<int>(&QComboBox::activated), this, [this](int i) { chooseMeans(i); });
    connect(m_optkas, &QRadioButton::clicked, this, [this] { onKas(); });
    connect(m_optbank, &QRadioButton::clicked, this, [this] { onBank(); });
    connect(m_optbg, &QRadioButton::clicked, this, [this] { onBg(); });
    connect(bankPick, &QPushButton::clicked, this, [this] { pickBank(); });
    connect(m_pick, &QPushButton::clicked, this, [this] { pickCustomer(); });
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate& d) { m_dateText->setText(showDate(d)); });
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { onGridClick(row + 1); });
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_bayar->setVisible(false); });
    connect(m_bayar, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_row >= 1 && m_row <= m_grid->rowCount()) setReceiptCell(m_grid, m_row, ReceiptColBayar, text);
    });
    connect(refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    connect(cari, &QPushButton::clicked, this, [this] { search(); });
    connect(m_simpan, &QPushButton::clicked, this, [this] { onSimpan(); });
    connect(m_cetak, &QPushButton::clicked, this, [this] { onCetak(); });
    connect(baru, &QPushButton::clicked, this, [this] { readyNew(); });
    connect(m_bukuBantu, &QPushButton::clicked, this, [this] { m_frame6->setVisible(true); });
    connect(batal, &QPushButton::clicked, this, [this] { m_frame6->setVisible(false); });
    connect(m_tampilkan, &QPushButton::clicked, this, [this] { onTampilkan(); });
    connect(m_histori, &QPushButton::clicked, this, [this] { onHistori(); });
    connect(m_reminder, &QPushButton::clicked, this, [] { openScreen(QStringLiteral("Bpiutang2")); });
    connect(keluar, &QPushButton::clicked, this, [this] { close(); });
    m_kode->installEventFilter(this);
    m_bayar->installEventFilter(this);
    m_sKet->installEventFilter(this);

    readyLayout();
    readyNew();
    resize(900, 640);
}

Bpiutang::~Bpiutang() {
    if (m_bgDialog) m_bgDialog->close();
}

// --- Readying ----------------------------------------------------------------------

void Bpiutang::readyLayout() {
    m_row = 1;
    m_count = 0;
    m_grid->scrollToTop();
    m_date->setDate(clock::today());
    m_dateText->setText(showDate(m_date->date()));
    guarded([&] { m_nomor->setText(docNumber(m_db, QStringLiteral("RY"))); });
    m_cetak->setEnabled(false);
}

void Bpiutang::readyNew() {
    m_grid->clearContents();
    m_grid->setRowCount(kReceiptEmptyRows);
    m_row = 1;
    m_count = 0;
    m_combo2->setCurrentIndex(0);
    m_optkas->setChecked(true);
    m_frame12->setVisible(false);
    m_bank = {};
    m_bg = {};
    guarded([&] { m_nomor->setText(docNumber(m_db, QStringLiteral("RY"))); });
    QStringList headings = allocationGrid(PartyKind::Customer, {}).headings;
    headings[ReceiptColRef] = QStringLiteral("No. Transaksi");
    m_grid->setHorizontalHeaderLabels(headings);
    m_bayar->clear();
    m_bayar->setVisible(false);
    m_kode->clear();
    m_nama->clear();
    m_ket->clear();
    for (QLineEdit* total : {m_tpiutang, m_tbayar, m_spiutang}) total->setText(QStringLiteral("0"));
    m_simpan->setEnabled(true);
    m_cetak->setEnabled(false);
    m_kode->setFocus();
}

void Bpiutang::showItems(const std::vector<OpenItem>& items, bool byNumber) {
    std::vector<OpenItem> shown = items;
    // After "Refresh" or the search the items are known by their numbers.
    if (byNumber)
        for (OpenItem& item : shown) item.no_ref = item.nomor;
    const AllocationGrid loaded = allocationGrid(PartyKind::Customer, shown);
    fillAllocationGrid(m_grid, loaded);
    if (byNumber) m_grid->setHorizontalHeaderItem(ReceiptColRef, new QTableWidgetItem(QStringLiteral("No. Transaksi")));
    m_tpiutang->setText(formatStandard(loaded.total));
    m_spiutang->setText(formatStandard(loaded.total));
    m_tbayar->setText(QStringLiteral("0"));
    m_count = int(items.size());
    m_row = 1;
    if (m_count > 0) {
        placeEditor(1);
    } else {
        m_bayar->setVisible(false);
    }
}

// --- Customer and loading ----------------------------------------------------------

void Bpiutang::pickCustomer() {
    readyNew();
    QPointer<Bpiutang> self(this);
    showCustomerPicker(m_db, QStringLiteral("cmdpilih2"), [self](const PickedParty& p) {
        if (!self) return Pick::Done;
        std::optional<OpenItemsLoad> load;
        if (!guarded([&] { load = loadOpenItems(self->m_db, PartyKind::Customer, p); }) || !load) return Pick::KeepOpen;
        self->m_kode->setText(load->party.kode);
        self->m_nama->setText(load->party.nama);
        self->m_ket->setText(load->remark);
        self->showItems(load->items, false);
        self->m_simpan->setEnabled(!load->items.empty());
        return Pick::Done;
    });
}

void Bpiutang::refresh() {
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

void Bpiutang::search() {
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

void Bpiutang::chooseMeans(int index) {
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

void Bpiutang::onKas() {
    m_frame12->setVisible(false);
    m_combo2->setCurrentIndex(0);
}

void Bpiutang::onBank() {
    m_combo2->setCurrentIndex(1);
    pickBank();
}

void Bpiutang::pickBank() {
    QPointer<Bpiutang> self(this);
    showBankPicker(m_db, QStringLiteral("Command2"), [self](const BankRecord& bank) {
        if (!self) return;
        self->m_bank = chosenBankOf(bank);
        self->m_bankName->setText(bank.nama);
        self->m_frame12->setVisible(true);
    });
}

void Bpiutang::onBg() {
    if (!recompute()) return;
    const double total = parseStandardOr(m_tbayar->text(), 0);
    if (moneyIsZero(total)) {
        showMessage(QStringLiteral("Jumlah pembayaran tidak boleh nol !"), pesan());
        m_optkas->setChecked(true);
        onKas();
        return;
    }
    m_combo2->setCurrentIndex(2);
    m_frame12->setVisible(false);
    m_bg = {};
    if (m_bgDialog) m_bgDialog->close();
    QPointer<Bpiutang> self(this);
    BgDialogHooks hooks;
    hooks.confirmed = [self](const BgDraft& draft) {
        if (!self) return;
        self->m_bg = draft;
        self->m_simpan->setFocus();
    };
    m_bgDialog = showBgReceiveDialog(m_db, this, total, std::move(hooks));
}

// --- Allocation ---------------------------------------------------------------------

double Bpiutang::amountAt(int row, int column) const { return parseStandardOr(receiptCell(m_grid, row, column), 0); }

void Bpiutang::placeEditor(int row) {
    m_row = row;
    const QModelIndex at = m_grid->model()->index(row - 1, ReceiptColBayar);
    m_grid->scrollTo(at);
    const QRect cell = m_grid->visualRect(at);
    m_bayar->setGeometry(cell);
    m_bayar->setText(receiptCell(m_grid, row, ReceiptColBayar));
    m_bayar->setVisible(true);
    m_bayar->setFocus();
    m_bayar->selectAll();
}

void Bpiutang::onGridClick(int row) {
    if (m_count == 0 || row < 1) return;
    placeEditor(std::min(row, m_count + 1));
}

void Bpiutang::enterAmount() {
    QString typed = m_bayar->text().trimmed();
    if (typed.isEmpty()) typed = QStringLiteral("0");
    const std::optional<double> amount = parseAmount(typed);
    if (!amount) {
        showMessage(QStringLiteral("Jumlah bayar pada baris %1 bukan angka yang benar !").arg(m_row), pesan());
        m_bayar->selectAll();
        return;
    }
    if (m_row > m_count && !moneyIsZero(*amount)) {
        showMessage(QStringLiteral("Tidak ada piutang pada baris %1, jumlah bayar tidak bisa diisi !").arg(m_row),
                    pesan());
        m_bayar->selectAll();
        return;
    }
    if (m_row > m_count) {
        m_bayar->setVisible(false);
        m_simpan->setFocus();
        return;
    }
    setReceiptCell(m_grid, m_row, ReceiptColBayar, formatStandard(*amount));
    setReceiptCell(m_grid, m_row, ReceiptColSisa, formatStandard(amountAt(m_row, ReceiptColPiutang) - *amount));
    recompute();
    const int next = m_row + 1;
    if (next <= m_count) {
        placeEditor(next);
    } else {
        m_row = next;
        m_bayar->setVisible(false);
        m_simpan->setFocus();
    }
}

bool Bpiutang::recompute() {
    double owed = 0, paid = 0;
    for (int row = 1; row <= m_count; ++row) {
        const QString typed = receiptCell(m_grid, row, ReceiptColBayar).trimmed();
        const std::optional<double> amount = typed.isEmpty() ? std::optional<double>(0.0) : parseAmount(typed);
        if (!amount) {
            showMessage(QStringLiteral("Jumlah bayar pada baris %1 bukan angka yang benar !").arg(row), pesan());
            placeEditor(row);
            return false;
        }
        const double rest = amountAt(row, ReceiptColPiutang);
        setReceiptCell(m_grid, row, ReceiptColSisa, formatStandard(rest - *amount));
        owed += rest;
        paid += *amount;
    }
    m_tpiutang->setText(formatStandard(owed));
    m_tbayar->setText(formatStandard(paid));
    m_spiutang->setText(formatStandard(owed - paid));
    return true;
}

// --- Save and prints ----------------------------------------------------------------

void Bpiutang::onSimpan() {
    if (m_kode->text().trimmed().isEmpty() || m_ket->text().trimmed().isEmpty()) {
        showMessage(receipt_message::Incomplete, pesan());
        return;
    }
    // An amount typed without Enter counts as the row shows it: the rests
    // and totals follow it before anything is saved.
    if (!recompute()) return;
    ReceiptDocument d;
    d.nomor = m_nomor->text().trimmed();
    d.tanggal = m_date->date();
    d.kodePelanggan = m_kode->text().trimmed();
    d.namaPelanggan = m_nama->text();
    d.keterangan = m_ket->text();
    d.means = m_optbank->isChecked()  ? ReceiptMeans::Bank
              : m_optbg->isChecked()  ? ReceiptMeans::Bg
              : m_optkas->isChecked() ? ReceiptMeans::Cash
                                      : ReceiptMeans::None;
    d.bank = m_bank;
    d.bg = m_bg;
    for (int row = 1; row <= m_count; ++row)
        d.lines.push_back({receiptCell(m_grid, row, ReceiptColRef), receiptCell(m_grid, row, ReceiptColKet),
                           amountAt(row, ReceiptColPiutang), amountAt(row, ReceiptColBayar),
                           receiptCell(m_grid, row, ReceiptColNomor)});
    SavedReceipt saved;
    if (!guarded([&] { saved = saveReceipt(m_db, d); })) return;
    m_nomor->setText(saved.nomor);
    m_bayar->setVisible(false);
    showMessage(receipt_message::Saved, pesan());
    m_simpan->setEnabled(false);
    m_cetak->setEnabled(true);
    m_cetak->setFocus();
}

void Bpiutang::onCetak() {
    const QString nomor = m_nomor->text().trimmed();
    guarded([&] {
        report::DocumentPrint p = receiptSlip(m_db, nomor);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    });
}

void Bpiutang::onTampilkan() {
    const QString kode = m_kode->text().trimmed();
    if (kode.isEmpty()) {
        showMessage(kReceiptNoCustomer);
        return;
    }
    if (m_option1->isChecked()) {
        guarded([&] {
            report::DocumentPrint p = openReceivablesLedger(m_db, kode);
            report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
        });
    } else {
        openReportOpener(QStringLiteral("BantuPiutang"));
    }
    m_frame6->setVisible(false);
}

void Bpiutang::onHistori() {
    if (m_kode->text().trimmed().isEmpty()) {
        showMessage(kReceiptNoCustomer);
        return;
    }
    openReportOpener(QStringLiteral("byrpiutang1"));
}

void Bpiutang::openReportOpener(const QString& opener) {
    if (!screenRegistered(opener)) return;
    const QString kode = m_kode->text().trimmed();
    const QString nama = m_nama->text();
    openScreen(opener, [kode, nama](QWidget* w) {
        if (auto* code = w->findChild<QLineEdit*>(QStringLiteral("txtkode"))) code->setText(kode);
        if (auto* name = w->findChild<QLineEdit*>(QStringLiteral("txtnama"))) name->setText(nama);
    });
}

// --- Keys ---------------------------------------------------------------------------

bool Bpiutang::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = isEnterKey(key);
    if (watched == m_kode) {
        // The code is filled by the pick only: Enter opens the picker.
        if (enter) pickCustomer();
        return !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) && key->key() != Qt::Key_Tab &&
               key->key() != Qt::Key_Backtab;
    }
    if (watched == m_bayar) {
        if (enter) {
            enterAmount();
            return true;
        }
        return refusedKey(key, QStringLiteral(".-"));
    }
    if (watched == m_sKet && enter) {
        search();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace bx
