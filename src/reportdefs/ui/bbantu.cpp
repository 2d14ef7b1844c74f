/*
 * Shows one account's card for a date range: the journal headers that touch the account, with its
 * opening balance, debit and credit totals, movement and closing balance, and, for the header made
 * current, every line of that journal in a lower grid. The account box's pick, the Tampilkan
 * button and setAccount all end in isi_data, which reads the card into m_card. Printing reads the
 * card again first. Export and the chart use whatever m_card last held. tampil must give the lower
 * grid its columns and rows before journalClicked writes into it, so the constructor calls it
 * before the first read.
 */
#include "reportdefs/ui/bbantu.h"

#include "ledger/ui/account_box.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/xlsx_export.h"
#include "reports/ui/report_params.h"
#include "reports/ui/show_report.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// Builds a display box that the code fills and the user cannot edit, named so it can be found by
// name. Amount boxes (the default) are right-aligned and at least 140 wide; text boxes, with
// amount false, keep the default alignment and width.
QLineEdit* readOnlyBox(QWidget* parent, const char* name, bool amount = true) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    // Shown, not typed into: Tab goes from the picker button to the dates and on.
    box->setFocusPolicy(Qt::ClickFocus);
    if (amount) {
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(140);
    }
    return box;
}

}  // namespace

// Lays the screen out from top to bottom, wires the boxes and buttons, and then reads a first
// card. It uses the number box as it stands and today's date as both ends of the range.
Bbantu::Bbantu(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Bbantu"));
    setWindowTitle(QStringLiteral("Buku Bantu"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Buku Bantu Perkiraan"), this);
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Pilih Perkiraan"), this), 0, 0);
    m_kode = new QLineEdit(this);
    m_kode->setObjectName(QStringLiteral("txtkode"));
    auto* pick = new QPushButton(QString(QChar(0x25BC)), this);
    pick->setObjectName(QStringLiteral("Command1"));
    pick->setFixedWidth(32);
    m_nama = readOnlyBox(this, "txtnama", false);
    top->addWidget(m_kode, 0, 1);
    top->addWidget(pick, 0, 2);
    top->addWidget(m_nama, 0, 3, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Pilih Kisaran Tanggal:  Dari"), this), 1, 0);
    m_fromText = readOnlyBox(this, "Text6", false);
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("DTPicker2"));
    m_toText = readOnlyBox(this, "Text7", false);
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("DTPicker1"));
    // Both pickers start on today, so the first card covers a single day. Dates show as
    // day/month/year.
    for (QDateEdit* picker : {m_from, m_to}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        picker->setDate(clock::today());
    }
    // The read-only texts beside the pickers take the pickers' first dates here; followDateUnseen
    // below ties them to the pickers afterwards.
    m_fromText->setText(showDate(m_from->date()));
    m_toText->setText(showDate(m_to->date()));
    top->addWidget(m_fromText, 1, 1);
    top->addWidget(m_from, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Sampai"), this), 1, 3);
    top->addWidget(m_toText, 1, 4);
    top->addWidget(m_to, 1, 5);
    top->addWidget(new QLabel(QStringLiteral("Saldo Awal :"), this), 2, 0);
    m_opening = readOnlyBox(this, "txtSalAwal");
    m_opening->setText(QStringLiteral("0.00"));
    top->addWidget(m_opening, 2, 1);
    layout->addLayout(top);

    layout->addWidget(new QLabel(QStringLiteral("Header Jurnal"), this));
    // One row per card line. Column 0 holds the journal number that journalClicked passes to
    // journalLines, so its order in the header labels matters.
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Nomor"), QStringLiteral("Tanggal"), QStringLiteral("Referensi"),
                             QStringLiteral("Keterangan"), QStringLiteral("Debet"), QStringLiteral("Kredit")});
    m_list->setColumnWidth(0, 110);
    m_list->setColumnWidth(1, 85);
    m_list->setColumnWidth(2, 110);
    m_list->setColumnWidth(3, 240);
    m_list->setColumnWidth(4, 120);
    m_list->setMinimumHeight(80);
    // The stretch factors 3 here and 2 for the lower grid split any spare height three to two in
    // the list's favour.
    layout->addWidget(m_list, 3);
    layout->addWidget(new QLabel(QStringLiteral("Klik salah satu Header diatas untuk melihat detail jurnalnya"), this));

    auto* totals = new QGridLayout;
    m_debit = readOnlyBox(this, "txtdebet");
    m_credit = readOnlyBox(this, "txtkredit");
    // The movement and closing boxes show the card's own figures, not sums worked out on this
    // screen.
    m_movement = readOnlyBox(this, "txtsaldo");
    m_closing = readOnlyBox(this, "TxtSalAkhir");
    m_closing->setText(QStringLiteral("0.00"));
    totals->setColumnStretch(0, 1);
    totals->addWidget(new QLabel(QStringLiteral("Total"), this), 0, 1);
    totals->addWidget(m_debit, 0, 2);
    totals->addWidget(m_credit, 0, 3);
    totals->addWidget(new QLabel(QStringLiteral("Mutasi"), this), 1, 1);
    totals->addWidget(m_movement, 1, 2);
    totals->addWidget(new QLabel(QStringLiteral("Saldo Akhir :"), this), 1, 3);
    totals->addWidget(m_closing, 1, 4);
    layout->addLayout(totals);

    layout->addWidget(new QLabel(QStringLiteral("Detail Jurnal"), this));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    // The lower grid only shows a journal's lines. It cannot be edited or focused, so Enter-as-Tab
    // passes over it.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setMinimumHeight(70);
    layout->addWidget(m_grid, 2);
    auto* totals2 = new QHBoxLayout;
    totals2->addStretch(1);
    totals2->addWidget(new QLabel(QStringLiteral("Total"), this));
    m_debit2 = readOnlyBox(this, "txtdebet2");
    m_credit2 = readOnlyBox(this, "txtkredit2");
    totals2->addWidget(m_debit2);
    totals2->addWidget(m_credit2);
    layout->addLayout(totals2);

    auto* buttons = new QHBoxLayout;
    auto* refresh = new QPushButton(QStringLiteral("Tampilkan"), this);
    refresh->setObjectName(QStringLiteral("Command3"));
    m_print = new QPushButton(QStringLiteral("Cetak"), this);
    m_print->setObjectName(QStringLiteral("CmdCetak"));
    m_export = new QPushButton(QStringLiteral("Export Ke Excel"), this);
    m_export->setObjectName(QStringLiteral("Command9"));
    auto* chart = new QPushButton(QStringLiteral("Grafik"), this);
    chart->setObjectName(QStringLiteral("cmdGrafik"));
    auto* quit = new QPushButton(QStringLiteral("Keluar"), this);
    quit->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* b : {refresh, m_print, m_export, chart}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(quit);
    layout->addLayout(buttons);

    // The account typed or picked, as every account box takes it; its card follows.
    makeAccountBox(m_db, {m_kode, m_nama, pick, AccountFilter::AllButProfit, QStringLiteral("Command16"), m_from},
                   [this](const PickAccount& a) {
                       // On a pick, the lower grid and its totals still hold a journal from the
                       // previous account. They are reset to bare headers and emptied before
                       // setAccount writes the new number and name and reads the new card.
                       m_grid->clearContents();
                       tampil();
                       m_debit2->clear();
                       m_credit2->clear();
                       setAccount(a.perkiraan, a.deskripsi);
                   });
    followDateUnseen(m_from, m_fromText);
    followDateUnseen(m_to, m_toText);
    connect(refresh, &QPushButton::clicked, this, [this] { isi_data(); });
    // A click or an arrow key makes a row current: its journal is read once.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { journalClicked(); });
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_export, &QPushButton::clicked, this, [this] { exportCard(); });
    // The balance after each line, drawn by date.
    connect(chart, &QPushButton::clicked, this, [this] { reports::showReportChart(m_card.run); });
    connect(quit, &QPushButton::clicked, this, &QWidget::close);

    // Enter walks from the account through the dates to the buttons; the keys
    // start in the account's number.
    installEnterAsTab(this);
    m_kode->setFocus();
    // tampil runs before the first read so the lower grid already has its columns and 200 empty
    // rows.
    tampil();
    isi_data();
}

// Sets the lower grid back to four headed columns and a fixed 200 rows, reapplying the widths each
// time. journalClicked calls it before every fill and writes its lines into these rows, starting
// at row 0.
void Bbantu::tampil() {
    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("No. Perkiraan"), QStringLiteral("Nama Perkiraan"),
                                       QStringLiteral("Debet"), QStringLiteral("Kredit")});
    m_grid->setColumnWidth(0, 100);
    m_grid->setColumnWidth(1, 310);
    m_grid->setColumnWidth(2, 125);
    m_grid->setColumnWidth(3, 125);
    m_grid->setRowCount(200);
    m_grid->horizontalHeader()->setStretchLastSection(true);
}

// Writes the account's number and name straight into the boxes and reads the card again for the
// range the pickers show now. The pick callback uses it, and so can any caller that opens the
// screen on a given account.
void Bbantu::setAccount(const QString& perkiraan, const QString& deskripsi) {
    m_kode->setText(perkiraan);
    m_nama->setText(deskripsi);
    isi_data();
}

// Only moves the pickers; the card is not read again here. The new range shows after setAccount or
// Tampilkan.
void Bbantu::setRange(const QDate& from, const QDate& to) {
    m_from->setDate(from);
    m_to->setDate(to);
}

// Reads the card for the number box's text and both pickers' dates into m_card, rebuilds the
// header list from its lines and writes its five figures into the boxes. Print, export and the
// chart all go on from m_card.
void Bbantu::isi_data() {
    guarded([this] {
        m_card = accountCard(m_db, m_kode->text(), m_from->date(), m_to->date());
        m_list->clear();
        for (const CardLine& line : m_card.lines) {
            auto* item = new QTreeWidgetItem(m_list);
            item->setText(0, line.nomor);
            item->setText(1, showDate(line.tanggal));
            item->setText(2, line.noRef);
            item->setText(3, line.keterangan);
            item->setText(4, formatStandard(line.debet));
            item->setText(5, formatStandard(line.kredit));
            item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        }
        m_opening->setText(formatStandard(m_card.opening));
        m_debit->setText(formatStandard(m_card.debit));
        m_credit->setText(formatStandard(m_card.credit));
        m_movement->setText(formatStandard(m_card.movement));
        m_closing->setText(formatStandard(m_card.closing));
    });
}

// With no current row, for instance after the list has been cleared, there is no journal to read.
void Bbantu::journalClicked() {
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item) return;
    guarded([this, item] {
        // Column 0 of the header row is the journal number; the view carries that journal's lines
        // and its debit and credit totals.
        const JournalLinesView view = journalLines(m_db, item->text(0));
        // tampil restores the headers and row count, then clearContents drops the previous
        // journal's cells, so a shorter journal leaves no old lines below its own.
        tampil();
        m_grid->clearContents();
        for (size_t i = 0; i < view.lines.size(); ++i) {
            const int r = static_cast<int>(i);
            const auto& line = view.lines[i];
            m_grid->setItem(r, 0, new QTableWidgetItem(line.perkiraan));
            m_grid->setItem(r, 1, new QTableWidgetItem(line.deskripsi));
            // Both amount columns are formatted the same way; column 2 takes the debit and column
            // 3 the credit.
            for (int c : {2, 3}) {
                auto* cell = new QTableWidgetItem(formatStandard(c == 2 ? line.debet : line.kredit));
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_grid->setItem(r, c, cell);
            }
        }
        m_debit2->setText(formatStandard(view.debit));
        m_credit2->setText(formatStandard(view.credit));
    });
}

// The question about a balance on each line comes first. Only then does a blank number box (after
// trimming) stop the print with a message.
void Bbantu::print() {
    const bool withBalances = ask(QStringLiteral("Pilih Yes (Y) untuk menampilkan saldo perbaris juga\n"
                                                 "Pilih No  (No) tanpa menampilkan saldo per baris"),
                                  QStringLiteral("Konfirmasi")) == Answer::Yes;
    if (m_kode->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Pilih perkiraan dulu !"), QStringLiteral("Pesan"));
        return;
    }
    guarded([this, withBalances] {
        // The card as it stands in the database now, balances in memory.
        m_card = accountCard(m_db, m_kode->text(), m_from->date(), m_to->date());
        // The row-balance choice goes into the run's args, where the layout chosen by
        // reportLayoutFor can see it. accountCardRows is given the same flag, so the layout and
        // the rows agree.
        reports::ReportRun run = m_card.run.copy();
        run.args[QStringLiteral("saldo_per_baris")] = withBalances;
        reports::showReport(reports::reportLayoutFor(m_db, run), accountCardRows(m_card, withBalances));
    });
}

// Exports the card last read, without reading it again; the line count goes to the export
// question. It stops if there is no answer or if the card's run has no definition, which supplies
// the sheet's file name.
void Bbantu::exportCard() {
    const std::optional<bool> autoFormat = askSpreadsheetExport(static_cast<int>(m_card.lines.size()));
    if (!autoFormat || !m_card.run.definition) return;
    guarded([this, &autoFormat] {
        exportToSpreadsheet(reports::reportSheet(m_card.run, *autoFormat), m_card.run.definition->sheetFile);
    });
}

// The screen's default size, wide enough for the six-column header list.
QSize Bbantu::sizeHint() const { return QSize(900, 580); }

}  // namespace bx
