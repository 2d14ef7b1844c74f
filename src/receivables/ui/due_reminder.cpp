/*
 * Lists the receivables or payables falling due on a chosen day and lets the user reschedule one
 * item's due date or print the list. DueReminder takes all its captions and widget names from the
 * wording of its OpenItemSide. On Tampilkan it refills the grid from dueItemsOn. Reschedule opens
 * a DueDateEditor on the current row. After rescheduleItem succeeds, the editor calls back into
 * the list to refill it. The editor holds the list only through a QPointer, so a list closed
 * meanwhile is never touched.
 */
#include "receivables/ui/due_reminder.h"

#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/list_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"
#include "receivables/open_item_lists.h"
#include "receivables/reminder_print.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace bx {

namespace {

// The stored date as the program shows dates; a text that is no date as stored.
QString reminderDate(const QString& stored) {
    // Only the first ten characters are parsed as an ISO date, so anything stored after the date
    // part is ignored. A text that does not parse is shown unchanged rather than blanked.
    const QDate d = fromIsoDate(stored.left(10));
    return d.isValid() ? showDate(d) : stored;
}

}  // namespace

// The two wordings are function-local statics, built once on first use and returned by reference.
// Any side other than Receivable gets the payable wording.
const DueReminderWording& dueReminderWording(OpenItemSide side) {
    static const DueReminderWording receivable{
        "Bpiutang2",
        "REMINDER PIUTANG",
        "Piutang yang harus ditagih tanggal",
        "Jika piutang belum bisa di lunasi pada tanggal ini, dan pelanggan Anda ingin me Reschedule jadwal "
        "pembayaran nya, maka Anda dapat memilih salah satu transaksi dan  merubah tanggal jatuh temponya",
        "Pelanggan",
        "Jumlah Piutang",
        "Sisa Piutang",
        "tpiutang",
        "Reschdle",
        "CPiutang"};
    static const DueReminderWording payable{
        "Bhutang2",
        "REMINDER HUTANG",
        "Hutang yang harus dibayar tanggal",
        "Jika Hutang belum bisa di lunasi pada tanggal ini, dan Anda ingin me Reschedule jadwal pembayaran, maka "
        "Anda dapat memilih salah satu transaksi dan  merubah tanggal jatuh temponya",
        "Pemasok",
        "Jumlah Hutang",
        "Sisa Hutang",
        "thutang",
        "ReSchdle",
        "CHutang"};
    return side == OpenItemSide::Receivable ? receivable : payable;
}

// ---- BhutangJT ---------------------------------------------------------------

DueDateEditor::DueDateEditor(Database& db, OpenItemSide side, const QString& nomor, const QString& oldDue,
                             std::function<void()> refill, QWidget* parent)
    : QWidget(parent), m_db(db), m_side(side), m_refill(std::move(refill)) {
    // Both sides use the same object name for the editor; only the visible Update button differs.
    setObjectName(QStringLiteral("BhutangJT"));
    setWindowTitle(QStringLiteral("Edit Jatuh Tempo"));
    // Closing the editor deletes it. The list therefore opens a fresh editor for each reschedule.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    QGroupBox* frame = group(this, "Frame1", QStringLiteral("Pilih Tanggal"));
    auto* grid = new QGridLayout(frame);
    m_nomor = box(frame, "txtnomor", nomor);
    m_nomor->setReadOnly(true);
    QLineEdit* old = box(frame, "Text2", oldDue);
    old->setReadOnly(true);
    m_new = datePicker(frame, "DTPicker1");
    // The new due date starts at today. The old due date is shown read-only as the list displayed
    // it.
    m_new->setDate(clock::today());
    QLineEdit* newText = box(frame, "Text1", showDate(m_new->date()));
    newText->setVisible(false);
    // The hidden text box mirrors the picker's date.
    followDateUnseen(m_new, newText);
    grid->addWidget(label(frame, "Label1", QStringLiteral("No. Transaksi")), 0, 0);
    grid->addWidget(m_nomor, 0, 1);
    grid->addWidget(label(frame, "Label2", QStringLiteral("Jatuh Tempo Lama")), 1, 0);
    grid->addWidget(old, 1, 1);
    grid->addWidget(label(frame, "Label3", QStringLiteral("Jatuh Tempo Baru")), 2, 0);
    grid->addWidget(m_new, 2, 1);
    layout->addWidget(frame);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // Both "Update" buttons exist; only the caller's side is shown.
    QPushButton* shown = nullptr;
    // Each button takes its object name from its side's wording. Only the caller's side becomes
    // visible and takes the tab stop after the date picker.
    for (OpenItemSide s : {OpenItemSide::Payable, OpenItemSide::Receivable}) {
        QPushButton* b = button(this, dueReminderWording(s).updateButton, QStringLiteral("&Update"));
        b->setVisible(s == side);
        if (s == side) shown = b;
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this] { update(); });
    }
    layout->addLayout(row);
    setTabOrder(m_new, shown);
    installEnterAsTab(this);
    m_new->setFocus();
}

void DueDateEditor::update() {
    // If rescheduling fails, the editor stays open so another date can be tried. On success it
    // closes first, then refills the list. The deletion that close triggers is deferred, so
    // running the member callback afterwards is still valid.
    if (!guarded([&] { rescheduleItem(m_db, m_side, m_nomor->text(), m_new->date()); })) return;
    close();
    if (m_refill) m_refill();
}

// ---- Bpiutang2 / Bhutang2 ----------------------------------------------------

DueReminder::DueReminder(Database& db, OpenItemSide side, QWidget* parent)
    : QWidget(parent), m_db(db), m_side(side), m_w(dueReminderWording(side)) {
    // The object name and every caption come from the side's wording, so one class serves both
    // reminders.
    setObjectName(QString::fromLatin1(m_w.objectName));
    setWindowTitle(QStringLiteral("Reminder"));
    auto* layout = new QVBoxLayout(this);
    QLabel* title = label(this, "Label3", QString::fromLatin1(m_w.title));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    layout->addWidget(title);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(label(this, "Label1", QString::fromLatin1(m_w.dateLabel)));
    // This label shows today in month/day/year order, not through showDate like the other dates.
    QLabel* today = label(this, "Label2", clock::today().toString(QStringLiteral("MM/dd/yyyy")));
    today->setFont(f);
    dateRow->addWidget(today);
    dateRow->addStretch(1);
    layout->addLayout(dateRow);
    QLabel* instruction = label(this, "Label4", QString::fromLatin1(m_w.instruction));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);

    auto* pick = new QHBoxLayout;
    m_day = datePicker(this, "DTPicker1");
    m_day->setDate(clock::today());
    m_text1 = box(this, "Text1", showDate(m_day->date()));
    m_text1->setReadOnly(true);
    m_text1->setFocusPolicy(Qt::NoFocus);
    followDateUnseen(m_day, m_text1);
    QPushButton* tampilkan = button(this, "Command2", QStringLiteral("&Tampilkan"));
    pick->addWidget(m_day);
    pick->addWidget(m_text1);
    pick->addWidget(tampilkan);
    pick->addStretch(1);
    layout->addLayout(pick);

    m_grid = new QTableWidget(0, 8, this);
    m_grid->setObjectName(QStringLiteral("FlexGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setTabKeyNavigation(false);  // Tab goes on to the buttons
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // Column widths come from the font's width for sample texts plus 16 pixels of padding. They
    // are multiplied by 15 into the twip-style units ListColumn takes, never going below the old
    // width. For example, an amount text 110 px wide gives 126 × 15 = 1890, which beats the
    // minimum of 1200.
    const int amount = QFontMetrics(font()).horizontalAdvance(QStringLiteral("-999,999,999,999.99")) + 16;
    const int date = QFontMetrics(font()).horizontalAdvance(QStringLiteral("30/12/2099")) + 16;
    const int number = QFontMetrics(font()).horizontalAdvance(QStringLiteral("RN1226AD0000")) + 16;
    const std::vector<ListColumn> columns{{"Tanggal", std::max(800, date * 15)},
                                          {"No. Transaksi", std::max(1400, number * 15)},
                                          {m_w.partyHeading, 1500},
                                          {"Keterangan", 2300},
                                          {m_w.owedHeading, std::max(1200, amount * 15)},
                                          {"Jumlah Bayar", std::max(1200, amount * 15)},
                                          {m_w.restHeading, std::max(1200, amount * 15)},
                                          {"Jth Tempo", std::max(1000, date * 15)}};
    // The columns are kept so isi_data can refit them after each fill.
    setGridColumns(m_grid, m_columns = columns);
    layout->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    m_reschedule = button(this, "Command1", QString::fromLatin1(m_w.reschedule));
    m_cetak = button(this, "Command3", QStringLiteral("&Cetak"));
    QPushButton* keluar = button(this, "Command4", QStringLiteral("&Keluar"));
    bottom->addWidget(m_reschedule);
    bottom->addWidget(m_cetak);
    bottom->addWidget(keluar);
    bottom->addStretch(1);
    bottom->addWidget(label(this, "Label5", QStringLiteral("Total")));
    m_total = shownAmountBox(this, m_w.totalBox);
    m_total->setMinimumWidth(amount);
    bottom->addWidget(m_total);
    layout->addLayout(bottom);

    connect(tampilkan, &QPushButton::clicked, this, [this] { isi_data(); });
    connect(m_reschedule, &QPushButton::clicked, this, [this] { reschedule(); });
    connect(m_cetak, &QPushButton::clicked, this, [this] { print(); });
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(m_day, tampilkan);
    setTabOrder(tampilkan, m_grid);
    setTabOrder(m_grid, m_reschedule);
    setTabOrder(m_reschedule, m_cetak);
    setTabOrder(m_cetak, keluar);
    escapeClicks(this, keluar);
    installEnterAsTab(this);
    // The list is filled for today when the window opens.
    isi_data();
    setFocusProxy(m_day);
}

QSize DueReminder::sizeHint() const { return {1120, 520}; }

void DueReminder::isi_data() {
    std::vector<DueItem> items;
    // If the query fails, the grid, the total and the buttons keep their previous contents.
    if (!guarded([&] { items = dueItemsOn(m_db, m_side, m_day->date()); })) return;
    const bool any = !items.empty();
    // With no items due, Reschedule and Cetak are disabled, so neither acts on an empty grid.
    m_reschedule->setEnabled(any);
    m_cetak->setEnabled(any);
    m_grid->clearContents();
    m_grid->setRowCount(0);
    const QColor shade = palette().color(QPalette::Button);
    int row = 0;
    for (const DueItem& d : items) {
        // Nothing is paid yet, so the paid column shows "0" and the owed and rest columns both
        // show the item's current rest.
        setGridRow(m_grid, row,
                   {reminderDate(d.tanggal), d.nomor, d.nama, d.keterangan, formatStandard(d.sisa), QStringLiteral("0"),
                    formatStandard(d.sisa), reminderDate(d.jatuhTempo)},
                   {4, 5, 6});
        // Rows 2, 4, ... as the user counts them.
        if (row % 2 == 1)
            for (int c = 0; c < m_grid->columnCount(); ++c) m_grid->item(row, c)->setBackground(shade);
        ++row;
    }
    fitGridColumns(m_grid, m_columns);  // names and remarks show whole
    // The total is the literal "0" for an empty list, not a formatted amount.
    m_total->setText(any ? formatStandard(dueTotal(items)) : QStringLiteral("0"));
    if (any) {
        // Selecting the first row gives Reschedule a current row straight away.
        m_grid->setCurrentCell(0, 0);
        m_grid->scrollToTop();
    }
}

void DueReminder::reschedule() {
    const int row = m_grid->currentRow();
    // A row must be current and hold a transaction number in column 1 before an editor is opened.
    if (row < 0 || row >= m_grid->rowCount() || !m_grid->item(row, 1)) {
        showMessage(QStringLiteral("Pilih dulu transaksi yang akan di-edit !"), QString());
        return;
    }
    if (m_editor) m_editor->close();  // loaded anew each time
    QPointer<DueReminder> list(this);
    // The editor receives the number from column 1 and the due date from column 7, as displayed
    // text. The refill goes through a QPointer, so if this list has been closed it does nothing.
    m_editor = new DueDateEditor(m_db, m_side, m_grid->item(row, 1)->text(), m_grid->item(row, 7)->text(), [list] {
        if (list) list->isi_data();
    });
    showChildWindow(m_editor);
}

void DueReminder::print() {
    report::DocumentPrint p;
    // The printout is rebuilt for the picked day, not taken from the grid. On failure no preview
    // opens.
    if (!guarded([&] { p = reminderPrint(m_db, m_side, m_day->date()); })) return;
    report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
}

}  // namespace bx
