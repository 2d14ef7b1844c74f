/*
 * Shows one item's stock card: the item's last closing and current quantity, a summary of
 * movements over the chosen period, and a nine-column grid of those movements. The item list calls
 * loadItem, which reads the item's head, sets both dates to today and calls showByDate. showByDate
 * and showByEntry each fetch a CardDisplay and pass it to showCard, which keeps it in m_card and
 * fills the grid and the summary boxes. Hidden widgets carry state between the views: showByDate
 * stores the first and last entry ids for showByEntry, and the two hidden radio buttons record
 * which order is in force, which print reads. updateCashierCard reports progress through the bar
 * and reloads the card by date unless the run reports nothing pending.
 */
#include "inventory/ui/kartubarang.h"

#include "core/login_state.h"
#include "inventory/cashier_card.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace bx {
namespace {

// Both kCardWidths and the heading list in tampil must have exactly this many entries.
constexpr int kCardColumns = 9;
constexpr int kCardShadeLimit = 500;  // rows shaded at most
// The grid's widths in twips (0: the hidden entry number).
constexpr int kCardWidths[kCardColumns] = {0, 1000, 1300, 700, 700, 1100, 2000, 800, 1000};

// Integer division at 15 twips per pixel: 1300 twips gives 86 pixels, and a width of 0 stays 0.
int cardPixels(int twips) { return twips / 15; }

// Number cells are right aligned. The grid takes ownership of the item once setItem receives it.
QTableWidgetItem* cardCell(const QString& text, bool number = false) {
    auto* item = new QTableWidgetItem(text);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

// Builds the whole form in one pass. Widgets kept in members are the ones later methods read or
// fill; the rest belong to their parents and layouts.
Kartubarang::Kartubarang(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Kartubarang"));
    setWindowTitle(QStringLiteral("Kartu Barang"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* heading = label(this, "Label1", QStringLiteral("Kartu Barang"));
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);
    layout->addWidget(label(this, "Label2", QStringLiteral("Informasi Keluar Masuk Barang")));

    auto* top = new QHBoxLayout;
    auto* itemBox = new QGridLayout;
    itemBox->addWidget(label(this, nullptr, QStringLiteral("Kode ")), 0, 0);
    m_kode = box(this, "Text2", true);
    itemBox->addWidget(m_kode, 0, 1, 1, 3);
    itemBox->addWidget(label(this, nullptr, QStringLiteral("Nama ")), 1, 0);
    m_nama = box(this, "Text4", true);
    m_nama->setMinimumWidth(260);
    itemBox->addWidget(m_nama, 1, 1, 1, 3);
    itemBox->addWidget(label(this, nullptr, QStringLiteral("Mulai     :")), 2, 0);
    m_from = datePicker(this, "DTPicker1");
    // Each date picker is paired with a text box that shows its date through showDate;
    // datesChanged keeps the pair in step afterwards.
    m_fromText = box(this, "Txttgl1", true);
    itemBox->addWidget(m_from, 2, 1);
    itemBox->addWidget(m_fromText, 2, 2);
    itemBox->addWidget(label(this, nullptr, QStringLiteral("Sampai  :")), 3, 0);
    m_to = datePicker(this, "DTPicker2");
    m_toText = box(this, "Txttgl2", true);
    itemBox->addWidget(m_to, 3, 1);
    itemBox->addWidget(m_toText, 3, 2);
    followDateUnseen(m_from, m_fromText);
    followDateUnseen(m_to, m_toText);
    top->addLayout(itemBox, 2);

    auto* closing = group(this, "Frame1", QStringLiteral("Stock Opname Terakhir"));
    auto* closingGrid = new QGridLayout(closing);
    m_closedOn = box(closing, "Text6", true);
    m_closedQty = box(closing, "Text7", true);
    m_closedQty->setAlignment(Qt::AlignRight);
    m_closedUnit = label(closing, "Label14", QString());
    closingGrid->addWidget(label(closing, nullptr, QStringLiteral("Tanggal")), 0, 0);
    closingGrid->addWidget(m_closedOn, 0, 1, 1, 2);
    closingGrid->addWidget(label(closing, nullptr, QStringLiteral("Jumlah")), 1, 0);
    closingGrid->addWidget(m_closedQty, 1, 1);
    closingGrid->addWidget(m_closedUnit, 1, 2);
    top->addWidget(closing, 1);

    auto* mutation = group(this, "Frame2", QStringLiteral("Informasi Mutasi"));
    auto* mutationGrid = new QGridLayout(mutation);
    m_mutasiHeading = label(mutation, "Label7", QStringLiteral("Mutasi"));
    // The filter lets a double-click on this heading reveal the cashier button (see eventFilter),
    // even outside cashier mode.
    m_mutasiHeading->installEventFilter(this);
    mutationGrid->addWidget(m_mutasiHeading, 0, 0, 1, 2);
    m_before = box(mutation, "Text12", true);
    m_masuk = box(mutation, "txtmasuk", true);
    m_keluar = box(mutation, "txtkeluar", true);
    m_mutasi = box(mutation, "Txtmutasi", true);
    m_after = box(mutation, "Text13", true);
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Jml awal", m_before}, {"Masuk", m_masuk}, {"Keluar", m_keluar}, {"Mutasi", m_mutasi}, {"Jml akhir", m_after}};
    // Grid row 0 holds the heading, so the five caption and box pairs fill rows 1 to 5 in the
    // order listed.
    int r = 1;
    for (const auto& [caption, shown] : rows) {
        shown->setAlignment(Qt::AlignRight);
        mutationGrid->addWidget(label(mutation, nullptr, QString::fromLatin1(caption)), r, 0);
        mutationGrid->addWidget(shown, r++, 1);
    }
    top->addWidget(mutation, 1);
    layout->addLayout(top);

    auto* nowRow = new QHBoxLayout;
    nowRow->addWidget(label(this, nullptr, QStringLiteral("Jumlah saat ini")));
    m_now = box(this, "Text8", true);
    m_now->setAlignment(Qt::AlignRight);
    m_nowUnit = label(this, "Label15", QString());
    nowRow->addWidget(m_now);
    nowRow->addWidget(m_nowUnit);
    nowRow->addSpacing(20);
    nowRow->addWidget(label(this, nullptr, QStringLiteral("Transaksi")));
    m_count = label(this, "Label22", QString());
    nowRow->addWidget(m_count);
    nowRow->addStretch(1);
    layout->addLayout(nowRow);

    m_grid = new QTableWidget(0, kCardColumns, this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the grid for the buttons; the arrows move in it.
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    // Rows are six pixels taller than the font's line height.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    layout->addWidget(m_grid, 1);

    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(label(this, nullptr, QStringLiteral("Total :")));
    m_keluar1 = box(this, "txtkeluar1", true);
    m_masuk1 = box(this, "txtmasuk1", true);
    for (QLineEdit* shown : {m_keluar1, m_masuk1}) {
        shown->setAlignment(Qt::AlignRight);
        totals->addWidget(shown);
    }
    // These hidden boxes hold the entry-id range of the last date view, which showByEntry and
    // print read back as numbers.
    m_firstId = box(this, "Text14", true);
    m_lastId = box(this, "Text15", true);
    m_byDate = option(this, "Option1", QStringLiteral("Tanggal"));
    m_byEntry = option(this, "Option2", QStringLiteral("Masuk"));
    for (QWidget* kept : std::initializer_list<QWidget*>{m_firstId, m_lastId, m_byDate, m_byEntry}) kept->hide();
    // The date order is in force until showByEntry checks m_byEntry.
    m_byDate->setChecked(true);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    auto* show = button(this, "Command1", QStringLiteral("&Tampilkan"));
    m_smartQuery = button(this, "Command6", QStringLiteral("&Smart Query "));
    auto* cetak = button(this, "Command2", QStringLiteral("&Cetak"));
    m_cashier = button(this, "Command3", QStringLiteral("&Update Kartu Penjualan Cashier"));
    auto* keluar = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("P1"));
    m_progress->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{show, m_smartQuery, cetak, m_cashier, m_progress})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(keluar);
    layout->addLayout(buttons);
    // Smart Query appears only after showByDate finds rows; a change of either date hides it
    // again.
    m_smartQuery->hide();
    m_cashier->setVisible(loginState().cashierMode);

    // The texts are set directly here because the dateChanged connections are made only on the
    // next lines.
    m_fromText->setText(showDate(m_from->date()));
    m_toText->setText(showDate(m_to->date()));
    connect(m_from, &QDateEdit::dateChanged, this, [this] { datesChanged(); });
    connect(m_to, &QDateEdit::dateChanged, this, [this] { datesChanged(); });
    connect(show, &QPushButton::clicked, this, &Kartubarang::showByDate);
    connect(m_smartQuery, &QPushButton::clicked, this, &Kartubarang::showByEntry);
    connect(cetak, &QPushButton::clicked, this, &Kartubarang::print);
    connect(m_cashier, &QPushButton::clicked, this, &Kartubarang::updateCashierCard);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);

    installEnterAsTab(this);
    // Headings and widths are ready on the empty grid before any item is loaded.
    tampil();
    m_from->setFocus();
}

// Reapplies the headings, the hidden flag and the base widths on every call. showCard calls it
// after resizing, so each display starts from the kCardWidths widths before any column is widened.
void Kartubarang::tampil() {
    m_grid->setColumnCount(kCardColumns);
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Tanggal"), QStringLiteral("No. Ref"),
                                       QStringLiteral("Keluar"), QStringLiteral("Masuk"), QStringLiteral("Harga"),
                                       QStringLiteral("Keterangan"), QStringLiteral("Sisa"), QStringLiteral("Waktu")});
    for (int c = 0; c < kCardColumns; ++c) {
        // Only column 0, the entry number, has width 0, so it is the only hidden column.
        m_grid->setColumnHidden(c, kCardWidths[c] == 0);
        m_grid->setColumnWidth(c, cardPixels(kCardWidths[c]));
    }
}

bool Kartubarang::loadItem(const QString& kode) {
    // The head starts default-constructed, so it still has an empty code when guarded catches a
    // failure or the lookup finds nothing.
    const CardItemHead head = [&] {
        CardItemHead found;
        guarded([&] { found = cardItemHead(m_db, kode); });
        return found;
    }();
    // With an empty code, every box keeps what it showed before and the caller gets false.
    if (head.kode.isEmpty()) return false;
    m_item = head;
    m_closedOn->setText(head.closedOn);
    m_closedQty->setText(formatStandard(head.jumlahAwal));
    m_closedUnit->setText(head.nunit);
    m_nowUnit->setText(head.nunit);
    m_now->setText(formatStandard(head.stockNow));
    m_kode->setText(head.kode);
    m_nama->setText(head.nama);
    // A changed date fires datesChanged. showByDate then shows today's rows and decides whether
    // Smart Query shows.
    m_from->setDate(clock::today());
    m_to->setDate(clock::today());
    // Hides a cashier button that an earlier double-click revealed, unless cashier mode is on.
    m_cashier->setVisible(loginState().cashierMode);
    showByDate();
    return true;
}

// The stored entry ids belong to the old period, so Smart Query stays hidden until the next
// showByDate.
void Kartubarang::datesChanged() {
    m_fromText->setText(showDate(m_from->date()));
    m_toText->setText(showDate(m_to->date()));
    m_smartQuery->hide();
}

void Kartubarang::showByDate() {
    CardDisplay card;
    // On failure the grid, the ids and the order flag all stay as they were.
    if (!guarded([&] { card = cardByDate(m_db, m_kode->text(), m_from->date(), m_to->date()); })) return;
    m_byDate->setChecked(true);
    // An empty period keeps the previous ids, but Smart Query is hidden then, so they cannot be
    // used from the button.
    if (!card.rows.empty()) {
        m_firstId->setText(QString::number(card.firstId));
        m_lastId->setText(QString::number(card.lastId));
    }
    showCard(card);
    m_smartQuery->setVisible(!card.rows.empty());
}

// Reads the entries between the stored first and last ids in entry order, after a yes from the
// user.
void Kartubarang::showByEntry() {
    if (!askYesNo(QStringLiteral("Data kartu Anda terdapat transaksi yang tidak urut masuknya.\n"
                                 "Apakah Anda ingin mengurutkan berdasakan masuknya transaksi (bukan tanggal)?"),
                  QStringLiteral("Konfirmasi")))
        return;
    CardDisplay card;
    if (!guarded([&] {
            // An empty or non-numeric id text converts to 0.
            card = cardByEntry(m_db, m_kode->text(), m_firstId->text().toLongLong(), m_lastId->text().toLongLong());
        }))
        return;
    m_byEntry->setChecked(true);
    showCard(card);
    // Rows dated outside the period stand out in red.
    const QDate from = m_from->date(), to = m_to->date();
    // Row r of the grid is card.rows[r], because showCard fills the rows in order. For a period of
    // 1 to 5 March, a row dated 28 February turns red in columns 1 to 8; the hidden column 0 is
    // skipped.
    for (int r = 0; r < static_cast<int>(card.rows.size()); ++r) {
        const QDate date = card.rows[static_cast<size_t>(r)].tanggal;
        if (date >= from && date <= to) continue;
        for (int c = 1; c < kCardColumns; ++c)
            if (QTableWidgetItem* item = m_grid->item(r, c)) item->setForeground(QColor(Qt::red));
    }
}

// Keeps the card in m_card, which order() reports. It rebuilds every cell, so no colour from an
// earlier showByEntry survives.
void Kartubarang::showCard(const CardDisplay& card) {
    m_card = card;
    // clearContents deletes the items but keeps the headings; the row count then matches the card
    // exactly.
    m_grid->clearContents();
    m_grid->setRowCount(static_cast<int>(card.rows.size()));
    tampil();
    int r = 0;
    for (const StockCardRow& row : card.rows) {
        m_grid->setItem(r, 0, cardCell(QString::number(row.id)));
        m_grid->setItem(r, 1, cardCell(showDate(row.tanggal)));
        m_grid->setItem(r, 2, cardCell(row.no_ref));
        m_grid->setItem(r, 3, cardCell(formatStandard(row.keluar), true));
        m_grid->setItem(r, 4, cardCell(formatStandard(row.masuk), true));
        m_grid->setItem(r, 5, cardCell(formatStandard(row.harga), true));
        m_grid->setItem(r, 6, cardCell(row.namaP));
        m_grid->setItem(r, 7, cardCell(formatStandard(row.sisa), true));
        m_grid->setItem(r, 8, cardCell(row.waktu));
        ++r;
    }
    // At least the usual widths, wider where a date or a number needs it.
    for (int c = 1; c < kCardColumns; ++c) {
        m_grid->resizeColumnToContents(c);
        m_grid->setColumnWidth(c, std::max(m_grid->columnWidth(c), cardPixels(kCardWidths[c])));
    }
    const QColor shade = QToolTip::palette().color(QPalette::ToolTipBase);
    const int last = std::min(r, kCardShadeLimit);
    for (int line = 2; line < last; line += 2)
        for (int c = 1; c < kCardColumns; ++c)
            if (QTableWidgetItem* item = m_grid->item(line - 1, c)) item->setBackground(shade);

    m_before->setText(cardQuantityText(card.before));
    m_after->setText(cardQuantityText(card.after()));
    // An empty card leaves Masuk, Keluar and Mutasi blank, while the opening and closing
    // quantities still show through cardQuantityText and the count shows 0.
    const bool any = !card.rows.empty();
    m_masuk->setText(any ? formatStandard(card.masuk) : QString());
    m_keluar->setText(any ? formatStandard(card.keluar) : QString());
    // The totals under the grid repeat the summary boxes.
    m_masuk1->setText(m_masuk->text());
    m_keluar1->setText(m_keluar->text());
    m_mutasi->setText(any ? formatStandard(card.mutasi()) : QString());
    m_count->setText(QString::number(card.rows.size()));
}

void Kartubarang::print() {
    // A card needs an item code before it can be printed.
    if (m_kode->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Pilih nama barang dulu !"), pesan());
        return;
    }
    report::DocumentPrint doc;
    // The card is read again in the order the hidden radio records, rather than taken from m_card,
    // so the print holds the rows as stored now.
    const bool read = guarded([&] {
        // The order in force, read afresh.
        const CardDisplay card =
            m_byEntry->isChecked()
                ? cardByEntry(m_db, m_kode->text(), m_firstId->text().toLongLong(), m_lastId->text().toLongLong())
                : cardByDate(m_db, m_kode->text(), m_from->date(), m_to->date());
        // The heading comes from m_item, which loadItem set; the rows come from the code in
        // m_kode.
        doc = stockCardPrint(m_db, {m_item.kode, m_item.nama, m_item.nunit, m_from->date(), m_to->date()}, card);
    });
    if (!read) return;
    // The preview has its own guard, so a failure there is reported apart from the reading.
    guarded([&] { report::ReportPreview::present(report::paginate(doc.layout, std::move(doc.rows)), doc.caption); });
}

void Kartubarang::updateCashierCard() {
    CashierCardRun run;
    // The callback shows the bar on its first report and sets its maximum to the total each time;
    // a run that never reports leaves it hidden.
    m_progress->setValue(0);
    const bool ran = guarded([&] {
        run = cardCashierLines(m_db, [this](int done, int total) {
            if (m_progress->isHidden()) m_progress->show();
            m_progress->setMaximum(total);
            m_progress->setValue(done);
        });
    });
    // The bar is hidden whether or not the run succeeded.
    m_progress->hide();
    if (!ran) return;
    // Each deleted item gets its own message, before the final summary.
    for (const QString& gone : run.deletedItems) showMessage(gone, pesan());
    const QString end = cashierCardEndText(run);
    if (run.complete())
        showMessage(end);
    else
        showMessage(end, pesan(), MessageIcon::Warning);
    // Reloading by date also returns the view to date order and refreshes the stored ids.
    if (!run.nothingPending()) showByDate();
}

bool Kartubarang::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed: it still goes on to the base handler.
    if (watched == m_mutasiHeading && event->type() == QEvent::MouseButtonDblClick) m_cashier->show();
    return QWidget::eventFilter(watched, event);
}

QSize Kartubarang::sizeHint() const { return QSize(900, 600); }

}  // namespace bx
