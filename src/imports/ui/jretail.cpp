/*
 * Drives the import of one day of sales from the cashier program into the accounting data.
 * loadDays lists the days waiting and picks the first. Choosing a day fills the sales grid through
 * showCashierDay, and picking a sale shows its lines. The card update must end complete before
 * importDay will run: the Update button's enabled state is that flag, set again whenever days are
 * loaded or a day is chosen and cleared only by a complete updateCard. A successful import reloads
 * the days, and tampil re-applies headings and column fitting after each refill of a grid.
 */
#include "imports/ui/jretail.h"

#include "core/settings.h"
#include "core/ui/backup_screens.h"
#include "core/ui/screen_registry.h"
#include "imports/cashier_day.h"
#include "imports/cashier_import.h"
#include "inventory/cashier_card.h"
#include "inventory/stocktake.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/column_fit.h"
#include "platform/ui/date_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// Column counts of the sales and line grids; the headings in tampil and the width tables below
// follow them.
constexpr int kSaleColumns = 11;
constexpr int kLineColumns = 8;
// Widths in twips; -1 leaves the grid's default, 0 hides the column.
constexpr int kSaleWidths[kSaleColumns] = {0, 1500, 1200, 0, 2250, 1400, 1000, -1, -1, -1, -1};
// The line grid hides its id and sale-code columns.
constexpr int kLineWidths[kLineColumns] = {0, 0, 1000, 2300, 700, 800, 1100, 1400};
// Light red of an unbalanced sale: RGB(255, 192, 192).
const QColor kUnbalancedShade(255, 192, 192);

// Twips at 15 to the pixel: 1500 twips gives 100 pixels.
int jretailPixels(int twips) { return twips / 15; }

// Cells are read-only; a number cell is right-aligned.
QTableWidgetItem* jretailCell(const QString& text, bool number = false) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

JRetail::JRetail(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("JRetail"));
    setWindowTitle(QStringLiteral("Transaksi Brantolex Cashier"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* heading = label(this, "Label1", QStringLiteral("Import Jurnal dari Brantolex Cashier"));
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* dates = new QGridLayout;
    dates->addWidget(label(this, "Label2", QStringLiteral("Tanggal hari ini :")), 0, 0);
    m_today = box(this, "Text3", true);
    m_todayPicker = datePicker(this, "DTPicker2");
    dates->addWidget(m_today, 0, 1);
    dates->addWidget(m_todayPicker, 0, 2);
    dates->addWidget(label(this, "Label9", QStringLiteral("Import terakhir tanggal :")), 1, 0);
    m_lastImport = label(this, "Label10", QString());
    dates->addWidget(m_lastImport, 1, 1, 1, 2);
    left->addLayout(dates);

    auto* makes = group(this, "Frame1", QStringLiteral("Proses ini menghasilkan :"));
    auto* makesLayout = new QVBoxLayout(makes);
    makesLayout->addWidget(label(makes, "Label3", QStringLiteral("> Membuat Kartu Barang")));
    auto* journal = label(makes, "Label4",
                          QStringLiteral("> Sebuah jurnal dari seluruh transaksi penjualan yang terjadi di dalam "
                                         "brantolex cashier selama sehari"));
    journal->setWordWrap(true);
    makesLayout->addWidget(journal);
    auto* move = label(makes, "Label5",
                       QStringLiteral("> Memindah laporan penjualan yang terdapat di dalam brantolex cashier di "
                                      "masukkan ke    dalam laporan penjualan brantolex accounting"));
    move->setWordWrap(true);
    makesLayout->addWidget(move);
    left->addWidget(makes);

    auto* choose = group(this, "Frame3", QStringLiteral("Pilih Tanggal Transaksi"));
    auto* chooseLayout = new QVBoxLayout(choose);
    chooseLayout->addWidget(label(choose, "Label6", QStringLiteral("Pilih Tanggal Transaksi dan keterangan nya")));
    m_days = new QComboBox(choose);
    m_days->setObjectName(QStringLiteral("Combo1"));
    chooseLayout->addWidget(m_days);
    // Kept hidden, but loadDays and showCashierDay keep the shown day's date in it.
    m_dayText = box(choose, "Text1", true);
    m_dayText->hide();
    left->addWidget(choose);
    top->addLayout(left, 3);

    auto* steps = group(this, "Frame2", QString());
    auto* stepsLayout = new QVBoxLayout(steps);
    const char* stepCaptions[10] = {"Update Kartu",
                                    "Cek Penghubung",
                                    "Import  Header Penjualan",
                                    "Import Detail Penjualan",
                                    "Header Jurnal",
                                    "Detail Jurnal Pembayaran",
                                    "Detail Jurnal Pendapatan",
                                    "Detail Jurnal HPP",
                                    "Detail Jurnal Persediaan",
                                    "Pindah ke Histori"};
    // Ten steps, ticked only by the code: the first by the card update, the other nine by the
    // import.
    for (int i = 0; i < 10; ++i) {
        m_steps[i] = new QCheckBox(QString::fromUtf8(stepCaptions[i]), steps);
        m_steps[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        stepsLayout->addWidget(m_steps[i]);
    }
    steps->setEnabled(false);  // ticked by the work, never by the user
    top->addWidget(steps, 2);
    layout->addLayout(top);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("P1"));
    m_progress->hide();
    layout->addWidget(m_progress);
    auto* running = new QHBoxLayout;
    m_stepCaption = label(this, "Label8", QString());
    m_saleCode = label(this, "Label11", QString());
    m_stepCaption->hide();
    m_saleCode->hide();
    running->addWidget(m_stepCaption);
    running->addWidget(m_saleCode);
    running->addStretch();
    layout->addLayout(running);

    auto* remark = new QHBoxLayout;
    remark->addWidget(label(this, "Label7", QStringLiteral("Header Jurnal :")));
    m_remark = box(this, "txtket", QStringLiteral("Penjualan "));
    remark->addWidget(m_remark, 1);
    layout->addLayout(remark);

    auto* grids = new QHBoxLayout;
    auto* salesSide = new QVBoxLayout;
    salesSide->addWidget(label(this, "Label12", QStringLiteral("Daftar Transaksi ")));
    m_sales = new QTableWidget(this);
    m_sales->setObjectName(QStringLiteral("flexgrid"));
    m_sales->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sales->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sales->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sales->verticalHeader()->hide();
    salesSide->addWidget(m_sales, 1);
    auto* salesFoot = new QHBoxLayout;
    m_withoutLines = label(this, "Label14", QString());
    m_withoutLinesSum = label(this, "Label15", QString());
    m_withoutLines->hide();
    m_withoutLinesSum->hide();
    salesFoot->addWidget(m_withoutLines);
    salesFoot->addWidget(m_withoutLinesSum);
    salesFoot->addStretch();
    salesFoot->addWidget(label(this, "Label13", QStringLiteral("Total :")));
    m_salesTotal = shownAmountBox(this, "Text2");
    salesFoot->addWidget(m_salesTotal);
    salesSide->addLayout(salesFoot);
    grids->addLayout(salesSide, 3);

    auto* linesSide = new QVBoxLayout;
    m_lines = new QTableWidget(this);
    m_lines->setObjectName(QStringLiteral("FlexGrid1"));
    m_lines->verticalHeader()->hide();
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    linesSide->addWidget(m_lines, 1);
    auto* linesFoot = new QHBoxLayout;
    linesFoot->addStretch();
    linesFoot->addWidget(label(this, "Label16", QStringLiteral("Total :")));
    m_linesTotal = shownAmountBox(this, "Text4");
    linesFoot->addWidget(m_linesTotal);
    linesSide->addLayout(linesFoot);
    grids->addLayout(linesSide, 3);
    layout->addLayout(grids, 1);

    auto* buttons = new QHBoxLayout;
    m_backup = button(this, "Command2", QStringLiteral("&Backup"));
    m_update = button(this, "Command3", QStringLiteral("&Update Kartu"));
    m_import = button(this, "cmdsimpan", QStringLiteral("&Import Jurnal"));
    auto* keluar = button(this, "Command1", QStringLiteral("&Keluar"));
    for (QPushButton* b : {m_backup, m_update, m_import, keluar}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_import->setEnabled(false);  // until a day with sales is shown

    followDateUnseen(m_todayPicker, m_today);
    // activated fires only on a user's choice, not on setCurrentIndex, so loadDays calls chooseDay
    // itself.
    connect(m_days, &QComboBox::activated, this, &JRetail::chooseDay);
    // A new current row loads its lines; the row already shown is not loaded again.
    connect(m_sales, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row >= 0 && row != previous && row != m_shownRow) showSaleLines(row);
    });
    // Clicking the row that is already current raises no currentCellChanged, so a click loads it
    // when it is not the one shown.
    connect(m_sales, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row != m_shownRow) showSaleLines(row);
    });
    connect(m_backup, &QPushButton::clicked, this, &JRetail::backup);
    connect(m_update, &QPushButton::clicked, this, &JRetail::updateCard);
    connect(m_import, &QPushButton::clicked, this, &JRetail::importDay);
    // Enter in the remark imports, as the button does, while it is enabled.
    connect(m_remark, &QLineEdit::returnPressed, this, [this] {
        if (m_import->isEnabled()) importDay();
    });
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);

    loadDays();
}

QSize JRetail::sizeHint() const { return QSize(1100, 680); }

// Resets the screen to today, reads the last import date from the im setting, warns once per day
// not closed, fills the day list and chooses the first day.
void JRetail::loadDays() {
    const QDate today = clock::today();
    m_todayPicker->setDate(today);
    m_today->setText(showDate(today));
    m_dayText->setText(showDate(today));
    m_remark->setText(QStringLiteral("Penjualan "));
    guarded([&] {
        // A missing setting reads as empty text; a text that parses to no date leaves the label
        // blank.
        const std::optional<QDate> last = parseClosingDate(settingText(m_db, QStringLiteral("im")).value_or(QString()));
        m_lastImport->setText(last ? showDate(*last) : QString());
    });
    m_update->setEnabled(true);
    CashierDays days;
    guarded([&] { days = cashierDays(m_db); });
    for (const CashierNotClosed& n : days.notClosed) showMessage(showDate(n.tanggal), n.title(), MessageIcon::Warning);
    m_days->clear();
    // Each item carries its day as data, which chooseDay reads.
    for (const QDate& day : days.days) m_days->addItem(showDate(day), day);
    // Headings and columns are set even when there is no day to show.
    tampil();
    if (m_days->count() > 0) {
        m_days->setCurrentIndex(0);
        chooseDay(0);
    } else {
        // With no day the total reads 0.00.
        m_salesTotal->setText(QStringLiteral("0.00"));
    }
}

void JRetail::chooseDay(int index) {
    // An empty list reports index -1.
    if (index < 0) return;
    m_day = m_days->itemData(index).toDate();
    // A newly chosen day needs the card update again before it can be imported.
    m_update->setEnabled(true);
    showCashierDay();
}

// Called after each refill. Headings are set again and columns fitted to their contents, while the
// fixed widths and hidden columns are applied only once.
void JRetail::tampil() {
    m_sales->setColumnCount(kSaleColumns);
    m_sales->setHorizontalHeaderLabels({QString(), QStringLiteral("Kode Transaksi"), QStringLiteral("Tanggal"),
                                        QStringLiteral("kdPelanggan"), QStringLiteral("Pelanggan"),
                                        QStringLiteral("Total"), QStringLiteral("Cara Bayar"), QString(), QString(),
                                        QString(), QString()});
    m_lines->setColumnCount(kLineColumns);
    m_lines->setHorizontalHeaderLabels({QStringLiteral("id."), QStringLiteral("Kode trans"), QStringLiteral("Kode"),
                                        QStringLiteral("Nama Barang"), QStringLiteral("Jumlah"),
                                        QStringLiteral("Satuan"), QStringLiteral("Harga"), QStringLiteral("Total")});
    // The widths the first time only; a hidden column stays hidden.
    if (!m_widthsSet) {
        for (int c = 0; c < kSaleColumns; ++c) {
            m_sales->setColumnHidden(c, kSaleWidths[c] == 0);
            if (kSaleWidths[c] > 0) m_sales->setColumnWidth(c, jretailPixels(kSaleWidths[c]));
        }
        m_widthsSet = true;
    }
    if (!m_lineWidthsSet) {
        for (int c = 0; c < kLineColumns; ++c) {
            m_lines->setColumnHidden(c, kLineWidths[c] == 0);
            if (kLineWidths[c] > 0) m_lines->setColumnWidth(c, jretailPixels(kLineWidths[c]));
        }
        m_lineWidthsSet = true;
    }
    // Codes, dates, quantities, amounts and headings show whole.
    fitColumns(m_sales, {{1, columns::documentNumber()},
                         {2, columns::date()},
                         {5, columns::amount()},
                         {9, columns::amount()},
                         {10, columns::amount()}});
    fitHeadings(m_sales);
    fitColumns(m_lines, {{4, columns::quantity()}, {6, columns::amount()}, {7, columns::amount()}});
    fitHeadings(m_lines);
}

void JRetail::showCashierDay() {
    if (!m_day.isValid()) return;
    m_dayText->setText(showDate(m_day));
    // The remark is reset to the day's default, replacing any typed text.
    m_remark->setText(QStringLiteral("Penjualan ") + showDate(m_day));
    std::vector<CashierSale> sales;
    guarded([&] { sales = cashierDaySales(m_db, m_day); });
    // Signals are blocked while the grid is refilled, so clearing and filling it loads no sale's
    // lines.
    const QSignalBlocker blockSales(m_sales);
    m_sales->setRowCount(0);
    m_sales->setRowCount(static_cast<int>(sales.size()));
    // At least 1, since a maximum of 0 would turn the bar into a busy indicator; a day without
    // sales gives 0 of 1.
    m_progress->setMaximum(std::max<int>(1, static_cast<int>(sales.size())));
    m_progress->setValue(0);
    if (!sales.empty()) m_progress->show();
    double total = 0;
    for (int r = 0; r < static_cast<int>(sales.size()); ++r) {
        const CashierSale& s = sales[static_cast<size_t>(r)];
        const QStringList cells = {s.counter,
                                   s.kode,
                                   showDate(s.tanggal),
                                   s.kdPelanggan,
                                   s.pelanggan,
                                   formatStandard(s.total),
                                   s.caraBayar,
                                   s.status,
                                   s.status2,
                                   formatStandard(s.kembalidisc),
                                   formatStandard(s.voucher)};
        for (int c = 0; c < kSaleColumns; ++c) {
            // The total and columns 9 and 10 are right-aligned amounts.
            QTableWidgetItem* item = jretailCell(cells[c], c == 5 || c >= 9);
            // A sale with status2 t is shaded on every column but the hidden first one.
            if (c >= 1 && s.status2 == QLatin1String("t")) item->setBackground(kUnbalancedShade);
            m_sales->setItem(r, c, item);
        }
        total += s.total;
        m_progress->setValue(r + 1);
    }
    m_progress->hide();
    m_salesTotal->setText(formatStandard(total));
    // Enabled only for a day with sales; importDay still refuses while the update is pending.
    m_import->setEnabled(!sales.empty());
    // With no current row and no shown row, picking any row afterwards, row 0 included, loads its
    // lines.
    m_sales->setCurrentCell(-1, -1);
    m_shownRow = -1;
    m_lines->setRowCount(0);
    m_linesTotal->clear();
    tampil();
}

void JRetail::showSaleLines(int row) {
    // Column 1 holds the sale's code; a row without it is ignored.
    const QTableWidgetItem* code = m_sales->item(row, 1);
    if (!code) return;
    // Recorded before loading, so the selection signals do not load this row again.
    m_shownRow = row;
    std::vector<CashierSaleLine> lines;
    if (!guarded([&] { lines = cashierSaleLines(m_db, code->text()); })) return;
    m_lines->setRowCount(0);
    m_linesTotal->clear();
    // A sale without lines leaves the grid and total empty and says so.
    if (lines.empty()) {
        showMessage(QStringLiteral(" Tidak ada detail penjualan ... "));
        return;
    }
    // Every line is shown, however many the sale has.
    m_lines->setRowCount(static_cast<int>(lines.size()));
    double total = 0;
    for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
        const CashierSaleLine& l = lines[static_cast<size_t>(r)];
        m_lines->setItem(r, 0, jretailCell(QString::number(l.id)));
        m_lines->setItem(r, 1, jretailCell(code->text()));
        m_lines->setItem(r, 2, jretailCell(l.kode));
        m_lines->setItem(r, 3, jretailCell(l.nama));
        m_lines->setItem(r, 4, jretailCell(formatQuantity(l.jumlah), true));
        m_lines->setItem(r, 5, jretailCell(l.satuan));
        m_lines->setItem(r, 6, jretailCell(formatStandard(l.harga), true));
        m_lines->setItem(r, 7, jretailCell(formatStandard(l.value()), true));
        total += l.value();
    }
    m_linesTotal->setText(formatStandard(total));
    tampil();
}

// Runs the card update with a progress bar that appears on the first report and takes its maximum
// from it. On failure the step stays unticked and Update stays enabled.
void JRetail::updateCard() {
    CashierCardRun run;
    m_progress->setValue(0);
    const bool ran = guarded([&] {
        run = cardCashierLines(m_db, [this](const QString& nota, int done, int total) {
            // Hidden means this is the first report.
            if (m_progress->isHidden()) {
                m_progress->setMaximum(total);
                m_progress->show();
                m_stepCaption->setText(QStringLiteral("Update Kartu"));
                m_stepCaption->show();
                m_saleCode->show();
            }
            m_saleCode->setText(nota);
            m_progress->setValue(done);
        });
    });
    m_progress->hide();
    m_stepCaption->hide();
    m_saleCode->hide();
    if (!ran) return;
    // One message per item the run deleted.
    for (const QString& gone : run.deletedItems) showMessage(gone, pesan());
    // Ticked whether or not the run was complete.
    m_steps[0]->setChecked(true);
    // The balance check follows every update that ran and refills the sales grid through
    // showCashierDay.
    runBalanceCheck();
    const QString end = cashierCardEndText(run);
    if (run.complete())
        showMessage(end);
    else
        showMessage(end, pesan(), MessageIcon::Warning);
    // Lines left waiting need another run once mended.
    m_update->setEnabled(!run.complete());
    // Focus goes to Import after a complete run and to Update otherwise, or to the sales grid when
    // that button is disabled.
    if (QWidget* next = run.complete() ? static_cast<QWidget*>(m_import) : m_update; next->isEnabled())
        next->setFocus();
    else
        m_sales->setFocus();
}

// Needs a chosen day. Shows how many of its sales have no lines and their total, then redraws the
// day.
void JRetail::runBalanceCheck() {
    if (!m_day.isValid()) return;
    m_withoutLines->show();
    m_withoutLinesSum->show();
    CashierBalanceRun check;
    m_progress->setValue(0);
    m_progress->show();
    guarded([&] {
        // The maximum is set from each report.
        check = checkCashierBalance(m_db, m_day, [this](int done, int total) {
            m_progress->setMaximum(total);
            m_progress->setValue(done);
        });
    });
    m_progress->hide();
    m_withoutLines->setText(cashierCountText(check.withoutLines));
    m_withoutLinesSum->setText(formatStandard(check.withoutLinesTotal));
    showCashierDay();
}

void JRetail::importDay() {
    // An enabled Update button means the card update has not ended complete for the day shown, so
    // the import is refused.
    if (m_update->isEnabled()) {
        showMessage(QStringLiteral("Pastikan Anda sudah melakukan update kartu terlebih dahulu!"), pesan());
        return;
    }
    if (m_remark->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Keterangan harus diisi!"), pesan());
        m_remark->setFocus();
        return;
    }
    // balancedOnly starts false and is changed only by the question below.
    CashierImportRequest request{m_day, m_todayPicker->date(), m_remark->text(), false, QString()};
    bool unbalanced = false;
    if (!guarded([&] { unbalanced = cashierDayHasUnbalanced(m_db, m_day); })) return;
    // Asked only when the day has unbalanced sales or sales without lines; Yes sets balancedOnly.
    if (unbalanced)
        request.balancedOnly =
            ask(QStringLiteral(" Ditemukan data tanpa detail atau data tidak balance... , Apakah Anda ingin "
                               "mengimport data yang BENAR saja ?  "),
                QStringLiteral("PESAN")) == Answer::Yes;
    // The screen takes no input while the day is imported.
    for (int i = 1; i < 10; ++i) m_steps[i]->setChecked(false);
    m_stepCaption->setText(QStringLiteral("Cari data yang siap di Import ..."));
    m_stepCaption->show();
    // A range of 0 to 0 shows a busy bar, as the import reports no progress; it is set back to 0
    // to 1 afterwards.
    m_progress->setRange(0, 0);
    m_progress->show();
    // Disabling the screen hands the focus to the main window: it comes back
    // to where it was.
    QWidget* focused = focusWidget();
    setEnabled(false);
    CashierImport done;
    // The import runs to its end before the screen is enabled again; guarded gives false when it
    // failed.
    const bool imported = guarded([&] { done = importCashierDay(m_db, request); });
    setEnabled(true);
    m_progress->hide();
    m_progress->setRange(0, 1);
    if (!imported) {
        m_stepCaption->hide();
        // A refusal may be lines the card has not taken yet: the update can run again.
        m_update->setEnabled(true);
        (focused && focused->isEnabled() ? focused : m_update)->setFocus();
        return;
    }
    // The nine import steps stay ticked while the messages are shown and are cleared after them.
    for (int i = 1; i < 10; ++i) m_steps[i]->setChecked(true);
    m_stepCaption->setText(QStringLiteral(" Import Sukses ... "));
    markTypedClean(this);  // what was typed is imported
    showMessage(QStringLiteral("Proses import selesai !"), pesan());
    // A second message follows only when the run gives a no-cost text.
    if (const QString noCost = cashierNoCostText(done); !noCost.isEmpty()) showMessage(noCost, pesan());
    for (int i = 1; i < 10; ++i) m_steps[i]->setChecked(false);
    m_stepCaption->hide();
    // The grids and remark are cleared and Import is disabled before the days are reloaded.
    m_sales->setRowCount(0);
    m_lines->setRowCount(0);
    m_remark->clear();
    m_import->setEnabled(false);
    loadDays();
    m_sales->setFocus();
}

// Opens the Optimasi2 screen and, when the opened screen is one, tells it that it was called for a
// backup.
void JRetail::backup() {
    openScreen(QStringLiteral("Optimasi2"), [](QWidget* screen) {
        if (auto* copy = qobject_cast<Optimasi2*>(screen)) copy->setCaller(Optimasi2::Caller::Backup);
    });
}

}  // namespace bx
