/*
 * Lists customers with their voucher balances, either all or one salesman's, beside what a
 * per-customer nominal would add, and posts that nominal to the ticked customers. The intended
 * order is fill, then recap, then post. `fill` loads `m_rows` and `showRows` mirrors them into the
 * table. Each row's tick cell keeps its index into `m_rows`, so totals, recap, reset and export
 * still find the right row after the table is sorted. A successful recap snapshots the ticked rows
 * into `m_recapped` and locks the list, filter, tick-all, reset and nominal, so `post` books
 * exactly what the printed recap showed.
 */
#include "receivables/ui/postingvoucher.h"

#include "core/doc_number.h"
#include "core/login_state.h"
#include "masterdata/ui/master_events.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "platform/xlsx_export.h"
#include "receivables/ui/tambahvoucher.h"
#include "receivables/voucher_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx {

namespace {

// An amount cell: right-aligned "standard", sorted by its text as the list
// sorts every column.
QTableWidgetItem* voucherAmountItem(double value) {
    auto* item = new QTableWidgetItem(formatStandard(value));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

Postingvoucher::Postingvoucher(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("postingvoucher"));
    setWindowTitle(QStringLiteral("Posting Voucher"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(voucherHeading(this, QStringLiteral("Posting Pemberian Voucher")));
    layout->addWidget(label(this, "Label2",
                            QStringLiteral("Untuk penambahan voucher secara perorangan, silahkan masuk ke form EDIT "
                                           "Pelanggan")));

    auto* top = new QGridLayout;
    m_filter = group(this, "Frame2", QString());
    auto* filter = new QGridLayout(m_filter);
    m_all = option(m_filter, "Option1", QStringLiteral("Semua "));
    m_salesman = option(m_filter, "Option3", QStringLiteral("Salesman"));
    m_salesmen = new QComboBox(m_filter);
    m_salesmen->setObjectName(QStringLiteral("Combo2"));
    m_showAll = button(m_filter, "Command6", QStringLiteral("&Tampilkan"));
    m_showSalesman = button(m_filter, "Command5", QStringLiteral("T&ampilkan"));
    m_filterText = box(m_filter, "Text2", true);
    // `fill` writes the chosen filter ("Semua" or the salesman's name) here; the box is never
    // shown.
    m_filterText->hide();
    filter->addWidget(m_all, 0, 0);
    filter->addWidget(m_showAll, 0, 2);
    filter->addWidget(m_salesman, 1, 0);
    filter->addWidget(m_salesmen, 1, 1);
    filter->addWidget(m_showSalesman, 1, 2);
    top->addWidget(m_filter, 0, 0, 4, 1);

    m_nominal = box(this, "Text7", QStringLiteral("0.00"));
    m_nominal->setAlignment(Qt::AlignRight);
    top->addWidget(label(this, "Label3", QStringLiteral("Nominal Voucher / Pelanggan Rp.")), 0, 1);
    top->addWidget(m_nominal, 0, 2);
    // The linked accounts under keys "bvc" and "vch" fill the four read-only boxes below. They are
    // reached by object name because no member keeps them.
    const LinkedAccount bvc = voucherLink(m_db, QStringLiteral("bvc"));
    const LinkedAccount vch = voucherLink(m_db, QStringLiteral("vch"));
    top->addWidget(label(this, "Label4", QStringLiteral("Perkiraan Biaya Pengeluaran Voucher")), 1, 1);
    top->addWidget(box(this, "Text5", true), 1, 2);
    top->addWidget(box(this, "Text6", true), 1, 3);
    top->addWidget(label(this, "Label5", QStringLiteral("Perkiraan Penampung Simpanan Voucher")), 2, 1);
    top->addWidget(box(this, "txtkode", true), 2, 2);
    top->addWidget(box(this, "txtnama", true), 2, 3);
    findChild<QLineEdit*>(QStringLiteral("Text5"))->setText(bvc.perkiraan);
    findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(bvc.deskripsi);
    findChild<QLineEdit*>(QStringLiteral("txtkode"))->setText(vch.perkiraan);
    findChild<QLineEdit*>(QStringLiteral("txtnama"))->setText(vch.deskripsi);
    m_nomor = box(this, "txtnomor", true);
    // English month names give the same abbreviated month whatever the system locale is.
    m_today = label(this, "Label8", QLocale(QLocale::English).toString(clock::today(), QStringLiteral("dd-MMM-yyyy")));
    top->addWidget(label(this, "Label6", QStringLiteral("Nomor:")), 3, 1);
    top->addWidget(m_nomor, 3, 2);
    top->addWidget(label(this, "Label7", QStringLiteral("Tanggal Hari Ini")), 4, 1);
    top->addWidget(m_today, 4, 2);
    layout->addLayout(top);

    // Column 0 holds the customer id and the tick box; columns 4 to 6 are the amount columns.
    m_list = new QTableWidget(0, 7, this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setHorizontalHeaderLabels({QString(), QStringLiteral("Kode"), QStringLiteral("Nama"),
                                       QStringLiteral("Sales"), QStringLiteral("Saldo Voucher"),
                                       QStringLiteral("Tambah"), QStringLiteral("Saldo Setelah Posting")});
    m_list->setColumnWidth(0, 60);
    m_list->setColumnWidth(2, 220);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setSortIndicatorShown(false);
    layout->addWidget(m_list, 1);

    auto* sums = new QHBoxLayout;
    m_tickAll = new QCheckBox(QStringLiteral("Pilih Semua"), this);
    m_tickAll->setObjectName(QStringLiteral("Check1"));
    // Starts ticked, matching `showRows`, which ticks every row it adds.
    m_tickAll->setChecked(true);
    sums->addWidget(m_tickAll);
    m_count = shownAmountBox(this, "Text3");
    m_sumSaldo = shownAmountBox(this, "Text9");
    m_sumTambah = shownAmountBox(this, "Text8");
    m_sumAkhir = shownAmountBox(this, "Text1");
    for (QLineEdit* e : {m_count, m_sumSaldo, m_sumTambah, m_sumAkhir}) sums->addWidget(e);
    layout->addLayout(sums);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("P1"));
    // A 0..0 range makes the bar an indeterminate busy indicator rather than a percentage.
    m_progress->setRange(0, 0);
    m_progress->hide();
    layout->addWidget(m_progress);

    auto* buttons = new QHBoxLayout;
    m_recap = button(this, "Command2", QStringLiteral("&Cetak Rekap"));
    m_post = button(this, "Command3", QStringLiteral("&Posting"));
    m_reset = button(this, "Command4", QStringLiteral(" &Reset Saldo"));
    auto* excel = button(this, "Command9", QStringLiteral("&Export Ke Excel"));
    auto* quit = button(this, "Command1", QStringLiteral("&Keluar"));
    for (QPushButton* b : {m_recap, m_post, m_reset, excel, quit}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // Starting on "Semua" keeps the salesman combo and its button disabled. Posting stays disabled
    // until a recap succeeds.
    m_salesmen->addItems(voucherSalesmen(m_db));
    m_all->setChecked(true);
    m_salesmen->setEnabled(false);
    m_showSalesman->setEnabled(false);
    m_post->setEnabled(false);
    showNextNumber();
    makeVoucherAmountBox(m_nominal);

    connect(m_all, &QRadioButton::clicked, this, [this] {
        m_salesmen->setEnabled(false);
        m_showAll->setEnabled(true);
        m_showSalesman->setEnabled(false);
    });
    connect(m_salesman, &QRadioButton::clicked, this, [this] {
        m_salesmen->setEnabled(true);
        m_showSalesman->setEnabled(true);
        m_showAll->setEnabled(false);
    });
    connect(m_showAll, &QPushButton::clicked, this, &Postingvoucher::fill);
    connect(m_showSalesman, &QPushButton::clicked, this, &Postingvoucher::fill);
    // Enter moves focus to whichever Tampilkan button belongs to the chosen option.
    connect(m_nominal, &QLineEdit::returnPressed, this,
            [this] { (m_showAll->isEnabled() ? m_showAll : m_showSalesman)->setFocus(); });
    // Only a tick change in column 0 alters the totals. `showRows` blocks signals while filling,
    // so this does not fire once per new cell.
    connect(m_list, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 0) recomputeTotals();
    });
    connect(m_tickAll, &QCheckBox::clicked, this, [this](bool on) {
        // Blocking signals stops each row's tick from recomputing the totals, leaving one
        // recompute at the end. `clicked` fires only on user clicks, so the `setChecked` in
        // `showRows` does not reach here.
        const QSignalBlocker quiet(m_list);
        for (int r = 0; r < m_list->rowCount(); ++r)
            m_list->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        recomputeTotals();
    });
    // A click on a heading sorts by that column's text; a second click on
    // the same column reverses the order.
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // For example, after `showRows` sets the column to -1, a click on column 2 sorts
        // ascending. A second click on column 2 sorts descending, and a click on column 4 goes
        // back to ascending.
        m_sortDescending = column == m_sortColumn && !m_sortDescending;
        m_sortColumn = column;
        const Qt::SortOrder order = m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_list->horizontalHeader()->setSortIndicatorShown(true);
        m_list->horizontalHeader()->setSortIndicator(column, order);
        m_list->sortItems(column, order);
    });
    connect(m_recap, &QPushButton::clicked, this, &Postingvoucher::recap);
    connect(m_post, &QPushButton::clicked, this, &Postingvoucher::post);
    connect(m_reset, &QPushButton::clicked, this, &Postingvoucher::reset);
    connect(excel, &QPushButton::clicked, this, &Postingvoucher::exportRows);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
}

void Postingvoucher::showNextNumber() {
    // Refreshed after each successful post and reset so the box shows the current next GL number.
    guarded([this] { m_nomor->setText(docNumber(m_db, QStringLiteral("GL"))); });
}

void Postingvoucher::setBusy(bool busy) {
    m_progress->setVisible(busy);
    // Processing events lets the bar paint before the blocking database work that follows on this
    // thread.
    if (busy) QCoreApplication::processEvents();
}

// Text that does not parse counts as 0, which `post` then refuses with its zero-nominal message.
double Postingvoucher::nominal() const { return parseTypedOr(m_nominal->text().trimmed(), 0); }

void Postingvoucher::fill() {
    const bool bySalesman = m_salesman->isChecked();
    // An empty salesman name asks `fillVoucherList` for every salesman's customers.
    const QString salesman = bySalesman ? m_salesmen->currentText() : QString();
    m_filterText->setText(bySalesman ? salesman : QStringLiteral("Semua"));
    setBusy(true);
    std::vector<VoucherListRow> rows;
    // A failing fill is said and leaves the list empty, never half filled.
    const bool ok = guarded([&] { rows = fillVoucherList(m_db, loginState().userId, salesman, nominal()); });
    setBusy(false);
    m_rows = ok ? std::move(rows) : std::vector<VoucherListRow>{};
    showRows();
}

void Postingvoucher::showRows() {
    const QSignalBlocker quiet(m_list);
    // Clearing to zero rows deletes the previous items before the new rows are sized.
    m_list->setRowCount(0);
    // Forgetting the sort column makes the next heading click sort ascending; rows first appear in
    // `m_rows` order.
    m_sortColumn = -1;
    m_list->horizontalHeader()->setSortIndicatorShown(false);
    m_list->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const VoucherListRow& row = m_rows[size_t(r)];
        auto* id = new QTableWidgetItem(QString::number(row.id));
        id->setFlags(id->flags() | Qt::ItemIsUserCheckable);
        id->setCheckState(Qt::Checked);
        // The index into `m_rows` travels with the item when `sortItems` reorders rows, so it
        // stays valid after any sort.
        id->setData(Qt::UserRole, r);
        m_list->setItem(r, 0, id);
        m_list->setItem(r, 1, new QTableWidgetItem(row.kode));
        m_list->setItem(r, 2, new QTableWidgetItem(row.nama));
        m_list->setItem(r, 3, new QTableWidgetItem(row.sales));
        m_list->setItem(r, 4, voucherAmountItem(row.saldo));
        m_list->setItem(r, 5, voucherAmountItem(row.tambah));
        m_list->setItem(r, 6, voucherAmountItem(row.akhir));
    }
    m_tickAll->setChecked(true);
    recomputeTotals();
}

// Returns the ticked rows in their current on-screen order, looked up through each tick cell's
// stored index.
std::vector<VoucherListRow> Postingvoucher::tickedRows() const {
    std::vector<VoucherListRow> ticked;
    for (int r = 0; r < m_list->rowCount(); ++r) {
        const QTableWidgetItem* id = m_list->item(r, 0);
        if (id && id->checkState() == Qt::Checked) ticked.push_back(m_rows[size_t(id->data(Qt::UserRole).toInt())]);
    }
    return ticked;
}

void Postingvoucher::recomputeTotals() {
    double saldo = 0, tambah = 0, akhir = 0;
    const std::vector<VoucherListRow> ticked = tickedRows();
    for (const VoucherListRow& r : ticked) {
        saldo += r.saldo;
        tambah += r.tambah;
        akhir += r.akhir;
    }
    m_sumSaldo->setText(formatStandard(saldo));
    m_sumTambah->setText(formatStandard(tambah));
    m_sumAkhir->setText(formatStandard(akhir));
    // The count goes through the amount formatter, so 3 ticked rows show as the standard form of
    // 3.
    m_count->setText(formatStandard(double(ticked.size())));
}

void Postingvoucher::recap() {
    // The check is on rows, not ticks, so a recap can still run with nothing ticked.
    if (m_list->rowCount() == 0) {
        showMessage(QStringLiteral(" Tidak ada data...."));
        return;
    }
    // "Tambah" and "Saldo Setelah Posting" follow the nominal as it stands.
    m_recapped = tickedRows();
    const double value = nominal();
    setBusy(true);
    report::DocumentPrint print;
    const bool ok = guarded(
        [&] { print = voucherRecap(m_db, loginState().userId, m_recapped, value, m_nominal->text(), clock::today()); });
    setBusy(false);
    // On failure the screen stays unlocked and Posting keeps its previous state.
    if (!ok) return;
    report::ReportPreview::show(report::paginate(print.layout, std::move(print.rows)), print.caption);
    // Locking the list, filter, tick-all and nominal keeps `m_recapped` and the nominal as printed
    // until posting.
    m_post->setEnabled(true);
    m_list->setEnabled(false);
    m_filter->setEnabled(false);
    m_tickAll->setEnabled(false);
    m_reset->setEnabled(false);
    m_nominal->setReadOnly(true);
}

void Postingvoucher::post() {
    const double value = nominal();
    // The zero check uses the nominal now in the box, which the recap made read-only.
    if (moneyIsZero(value)) {
        showMessage(QStringLiteral("Nominal Penambahan Voucher tidak boleh Rp 0,- ! , ulangi proses dari awal "),
                    QStringLiteral("Pesan"));
        return;
    }
    if (!askDestructive(QStringLiteral(" Apakah yakin ingin melakukan posting penambahan voucher ? "),
                        QStringLiteral("PESAN")))
        return;
    std::vector<VoucherCustomer> customers;
    // Posts to the customers snapshotted at recap time, not to whatever is ticked now.
    for (const VoucherListRow& r : m_recapped) customers.push_back({r.kode, r.nama});
    setBusy(true);
    const bool ok = guarded([&] { postVouchers(m_db, customers, value, clock::today(), loginState().userId); });
    setBusy(false);
    if (!ok) return;
    markTypedClean(this);  // what was typed is posted
    // Announces that customer data changed after the balances were updated.
    emit MasterEvents::instance().partiesChanged(PartyKind::Customer, false);
    showNextNumber();
    // The list, filter and nominal stay locked from the recap, so after posting only export and
    // Keluar remain usable.
    m_post->setEnabled(false);
    m_recap->setEnabled(false);
    m_reset->setEnabled(false);
    showMessage(QStringLiteral(" Posting Voucher Selesai..."));
}

void Postingvoucher::reset() {
    // Reset is disabled once a recap succeeds, so it runs only on the unlocked list.
    if (m_list->rowCount() == 0) {
        showMessage(QStringLiteral(" Tidak ada data...."));
        return;
    }
    // Reset acts on the rows ticked now; their count is shown in the confirmation.
    const std::vector<VoucherListRow> ticked = tickedRows();
    if (!askDestructive(QStringLiteral("Apakah Anda yakin akan me reset saldo voucher : ") +
                            QString::number(ticked.size()) + QStringLiteral(" data ?"),
                        QStringLiteral("Konfirmasi")))
        return;
    std::vector<VoucherCustomer> customers;
    for (const VoucherListRow& r : ticked) customers.push_back({r.kode, r.nama});
    setBusy(true);
    const bool ok = guarded([&] { resetVouchers(m_db, customers, clock::today(), loginState().userId); });
    setBusy(false);
    if (!ok) return;
    markTypedClean(this);  // what was typed is posted
    emit MasterEvents::instance().partiesChanged(PartyKind::Customer, false);
    showNextNumber();
    // Refilling reloads balances for the current filter and nominal and ticks every row again.
    fill();
    showMessage(QStringLiteral(" Reset Saldo Selesai.... "));
}

void Postingvoucher::exportRows() {
    // Only ticked rows are exported, in their on-screen order; `askSpreadsheetExport` gets their
    // count and returns false to cancel.
    const std::vector<VoucherListRow> ticked = tickedRows();
    if (!askSpreadsheetExport(int(ticked.size()))) return;
    setBusy(true);
    guarded([&] { exportToSpreadsheet(voucherExportSheet(ticked), QStringLiteral("PostingVoucher")); });
    setBusy(false);
}

}  // namespace bx
