/*
 * Builds the re-stock search screen. The place and field options decide how `search` looks up
 * items; it fills the grid and keeps the found rows in `m_rows`. One line edit floats over the
 * "Jml di Rak" cell of the current row `m_row` (1-based) and takes the shelf count. Enter or
 * leaving that box writes the count, and its difference from the computer count, into the row. "Re
 * Stock" opens the account chooser for the side given by the difference's sign and hides this
 * screen; the chooser's pick opens the posting screen, and leaving that screen calls `comeBack`.
 * `m_placing` keeps the scroll handlers from moving the box while `moveTo` or `placeBox` is
 * already moving it.
 */
#include "inventory/ui/penyesuaian2.h"

#include "inventory/ui/penyesuaianb.h"
#include "inventory/ui/ppenyesuaian.h"
#include "masterdata/items.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// Grid columns by index: 0 hidden, 1 Kode, 2 Nama, 3 Unit, 4 Jml Komputer, 5 Jml di Rak, 6
// Selisih, 7 Jumlah Semua (hidden).
constexpr int kRestockColumns = 8;
constexpr int kRestockCount = 5;  // "Jml di Rak"
constexpr int kRestockDiff = 6;   // "Selisih"
constexpr int kRestockAll = 7;    // "Jumlah Semua", hidden
// Widths in twips, as the grid was laid out; 0 hides a column.
constexpr int kRestockWidths[kRestockColumns] = {0, 1200, 2700, 1100, 1100, 1100, 1100, 0};

}  // namespace

Penyesuaian2::Penyesuaian2(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Penyesuaian2"));
    setWindowTitle(QStringLiteral("Penyesuaian"));
    auto* page = new QVBoxLayout(this);
    auto* heading = label(this, "Label1", QStringLiteral("Re Stock Barang"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    page->addWidget(heading);
    page->addWidget(label(this, "Label2",
                          QStringLiteral("Setelah Anda menuliskan jumlah yang ada di gudang, pilih tombol Re Stock")));
    auto* note =
        label(this, "Label3",
              QStringLiteral("Cari barang dengan kode atau namanya, tuliskan jumlah yang ada di rak pada kolom "
                             "Jml di Rak lalu tekan Enter. Selisihnya dibukukan ke perkiraan keuntungan atau "
                             "kerugian yang Anda pilih."));
    note->setWordWrap(true);
    page->addWidget(note);

    auto* top = new QHBoxLayout;
    auto* placeFrame = group(this, "Frame1", QStringLiteral("Lokasi Rak:"));
    auto* pf = new QHBoxLayout(placeFrame);
    m_gudang = option(placeFrame, "Option3", QStringLiteral("Gudang"));
    m_etalase = option(placeFrame, "Option4", QStringLiteral("Etalase"));
    pf->addWidget(m_gudang);
    pf->addWidget(m_etalase);
    m_gudang->setChecked(true);
    top->addWidget(placeFrame);

    auto* fieldFrame = group(this, "Frame2", QString());
    auto* ff = new QHBoxLayout(fieldFrame);
    m_byCode = option(fieldFrame, "Option1", QStringLiteral("Kode Barang"));
    m_byName = option(fieldFrame, "Option2", QStringLiteral("Nama Barang"));
    m_text = box(fieldFrame, "Text2");
    notTypedData(m_text);  // it only searches the items listed
    m_search = button(fieldFrame, "Command4", QStringLiteral("&Mulai cari"));
    auto* clearButton = button(fieldFrame, "Command3", QStringLiteral("C&lear"));
    ff->addWidget(m_byCode);
    ff->addWidget(m_byName);
    ff->addWidget(m_text, 1);
    ff->addWidget(m_search);
    ff->addWidget(clearButton);
    m_byCode->setChecked(true);
    // Enabled only while the search text is non-empty.
    m_search->setEnabled(false);
    top->addWidget(fieldFrame, 1);
    page->addLayout(top);

    // One row from the start gives the count box a row to sit on before any search; `clear`
    // empties cells but keeps the row count.
    m_grid = new QTableWidget(1, kRestockColumns, this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    // Cells are never edited in place: only `m_box` writes the count column.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setMinimumSize(720, 260);
    page->addWidget(m_grid, 1);
    // As a child of the viewport, the box is placed in viewport coordinates, the same ones
    // `rowViewportPosition` and `columnViewportPosition` return in `placeBox`.
    m_box = new QLineEdit(m_grid->viewport());
    m_box->setObjectName(QStringLiteral("Text1"));
    m_box->setStyleSheet(QStringLiteral("background-color: #ffc0c0;"));
    // The filter turns Enter in the box into `takeCount()` with the focus moving on.
    m_box->installEventFilter(this);
    // A shelf count is one number read one way, never below zero.
    makeNumberBox(m_box, NumberKind::Count);
    setNumberBoxCaption(m_box, QStringLiteral("Jml di Rak"));
    // A count left by Tab or a click is taken as on Enter.
    whenApplied(m_box, [this] { takeCount(false); });

    auto* bottom = new QHBoxLayout;
    m_clock = clockLabel(this, "Label4");
    m_reStock = button(this, "Command1", QStringLiteral("&Re Stock"));
    auto* keluar = button(this, "Command2", QStringLiteral("&Keluar"));
    bottom->addWidget(m_clock);
    bottom->addStretch(1);
    bottom->addWidget(m_reStock);
    bottom->addWidget(keluar);
    page->addLayout(bottom);

    // A change of place empties the grid, because the rows shown were looked up at the other
    // place.
    for (QRadioButton* place : {m_gudang, m_etalase})
        connect(place, &QRadioButton::clicked, this, &Penyesuaian2::clear);
    // Space on a field option selects it and jumps to the search text (see `eventFilter`).
    for (QRadioButton* field : {m_byCode, m_byName}) field->installEventFilter(this);
    m_text->installEventFilter(this);
    connect(m_text, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_search->setEnabled(!text.isEmpty()); });
    // Another list, or none, drops the count typed and not re-stocked yet:
    // asked first.
    replacesTyped(m_search, this, [this] { search(); });
    replacesTyped(clearButton, this, [this] { clear(); });
    connect(m_reStock, &QPushButton::clicked, this, &Penyesuaian2::reStock);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    // Each keystroke is copied into the count cell, so `placeBox` reads back what was typed. The
    // difference is only recomputed by `takeCount`.
    connect(m_box, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_row <= m_grid->rowCount()) m_grid->setItem(m_row - 1, kRestockCount, new QTableWidgetItem(text));
    });
    // Qt's row is 0-based; `moveTo` takes the screen's 1-based row.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { moveTo(row + 1); });
    // The count box stays on its row while the grid scrolls.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_placing) placeBox();
    });
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_placing) placeBox();
    });

    // The threshold is read once here and passed to every search.
    guarded([&] { m_threshold = barcodeThresholdSetting(m_db); });
    tampil();
    clear();
}

// Gudang unless Etalase is checked; Gudang starts checked.
CountPlace Penyesuaian2::place() const { return m_etalase->isChecked() ? CountPlace::Etalase : CountPlace::Gudang; }

// Takes a 1-based row. A row out of range or a cell with no item gives an empty string (e.g.
// `cell(0, 1)` is ""), so callers test for empty or unparsable text instead of ranges.
QString Penyesuaian2::cell(int row, int column) const {
    const QTableWidgetItem* item = row >= 1 && row <= m_grid->rowCount() ? m_grid->item(row - 1, column) : nullptr;
    return item ? item->text() : QString();
}

void Penyesuaian2::tampil() {
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Kode"), QStringLiteral("Nama "),
                                       QStringLiteral("Unit"), QStringLiteral("Jml Komputer"),
                                       QStringLiteral("Jml di Rak"), QStringLiteral("Selisih"),
                                       QStringLiteral("Jumlah Semua")});
    for (int c = 0; c < kRestockColumns; ++c) {
        m_grid->setColumnHidden(c, kRestockWidths[c] == 0);
        // Twips become pixels by dividing by 15, e.g. 1200 twips give 80 pixels and 2700 give 180.
        if (kRestockWidths[c] > 0) m_grid->setColumnWidth(c, kRestockWidths[c] / 15);
    }
    // Resets the box to row 1 without moving the grid's current cell.
    m_row = 1;
    placeBox();
}

void Penyesuaian2::clear() {
    m_row = 1;
    // With `m_rows` emptied, a later `reStock` builds its row from the grid cells alone.
    m_rows.clear();
    m_grid->clearContents();
    m_box->clear();
    tampil();
}

void Penyesuaian2::placeBox() {
    m_placing = true;
    const bool any = m_grid->rowCount() > 0;
    // 1-based `m_row` clamped into the grid, then made 0-based: row 7 of 5 rows gives index 4.
    // With no rows the index is 0, and the box is hidden below.
    const int row = std::clamp(m_row, 1, std::max(1, m_grid->rowCount())) - 1;
    const int y = any ? m_grid->rowViewportPosition(row) : 0;
    const int h = m_grid->verticalHeader()->defaultSectionSize();
    m_box->setGeometry(m_grid->columnViewportPosition(kRestockCount), y, m_grid->columnWidth(kRestockCount), h);
    // Out of sight when its row is scrolled away.
    m_box->setVisible(any && y + h > 0 && y < m_grid->viewport()->height());
    // The box is reloaded from the cell with its signals blocked, so handlers watching its text
    // don't take the reload as typing.
    const QSignalBlocker quiet(m_box);
    m_box->setText(cell(m_row, kRestockCount));
    m_box->selectAll();
    m_placing = false;
}

void Penyesuaian2::moveTo(int row) {
    // On an empty grid the current row stays as it was.
    if (m_grid->rowCount() == 0) return;
    m_row = std::clamp(row, 1, m_grid->rowCount());
    // Scrolling to the row fires the scroll-bar signals; `m_placing` makes them skip, and
    // `placeBox` runs once after the scroll.
    m_placing = true;
    // Column 1 because column 0 is hidden.
    m_grid->setCurrentCell(m_row - 1, 1);
    m_grid->scrollToItem(m_grid->item(m_row - 1, 1));
    m_placing = false;
    placeBox();
    m_box->setFocus();
}

void Penyesuaian2::search() {
    const QString text = m_text->text();
    // Text of only spaces enables the button but searches nothing.
    if (text.trimmed().isEmpty()) return;
    std::vector<RestockRow> rows;
    // A failed lookup leaves the grid and `m_rows` as they were.
    if (!guarded([&] {
            rows = searchRestockItems(m_db, m_byName->isChecked() ? RestockField::Name : RestockField::Code, text,
                                      place(), m_threshold);
        }))
        return;
    // No hits: the previous rows stay in the grid and in `m_rows`.
    if (rows.empty()) {
        showMessage(QStringLiteral("Data Tidak Ditemukan!"), QString());
        m_text->setFocus();
        m_text->selectAll();
        return;
    }
    m_grid->clearContents();
    m_grid->setRowCount(int(rows.size()));
    // Kept in grid order so `reStock` can take the full row by `m_row`.
    m_rows = rows;
    for (int r = 0; r < int(rows.size()); ++r) {
        const RestockRow& row = rows[size_t(r)];
        const QStringList cells{QString(),
                                row.kode,
                                row.nama,
                                row.nunit,
                                formatQuantity(row.komputer),
                                formatQuantity(row.manual),
                                formatQuantity(row.selisih),
                                formatQuantity(row.jumlah)};
        // Each cell gets a new item, which the grid owns.
        for (int c = 0; c < kRestockColumns; ++c) m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // `tampil` sets `m_row` to 1; `moveTo(1)` then selects the row, scrolls to it and focuses the
    // box.
    tampil();
    moveTo(1);
}

void Penyesuaian2::takeCount(bool moveOn) {
    const std::optional<double> count = parseTyped(m_box->text());
    // Column 4 is "Jml Komputer". For a typed count of 12 against a stored 15, "Selisih" becomes
    // -3, which `reStock` books as a loss.
    const std::optional<double> stored = parseTyped(cell(m_row, 4));
    // A row with no code, such as an emptied row after `clear`, is refused as well.
    if (!count || !stored || cell(m_row, 1).isEmpty()) {
        // No number to take a difference of: nothing changes.
        showMessage(QStringLiteral("Harus angka!"), QStringLiteral("pesan"));
        return;
    }
    // The count is stored as typed, not reformatted.
    m_grid->setItem(m_row - 1, kRestockCount, new QTableWidgetItem(m_box->text()));
    m_grid->setItem(m_row - 1, kRestockDiff, new QTableWidgetItem(formatQuantity(*count - *stored)));
    if (moveOn) m_reStock->setFocus();
}

void Penyesuaian2::hideScreen() {
    // The registry counts a screen hidden by itself as closed: hide its frame.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->hide();
    else
        hide();
}

void Penyesuaian2::comeBack() {
    // Back from the posting (done or left) the count starts afresh: nothing
    // typed is left to ask about.
    clear();
    // Marked clean after clearing, so closing later asks about nothing.
    markTypedClean(this);
    showChildWindow(this);
    // `hideScreen` may have hidden the frame or this widget itself; this brings this widget back
    // if it is still hidden.
    if (isHidden()) show();
}

void Penyesuaian2::reStock() {
    // Code, difference and total are read from the grid cells, not from `m_rows`.
    const QString kode = cell(m_row, 1);
    const std::optional<double> d = parseTyped(cell(m_row, kRestockDiff));
    const std::optional<double> semua = parseTyped(cell(m_row, kRestockAll));
    // An empty row, or a difference or total that doesn't parse, stops here.
    if (kode.isEmpty() || !d || !semua) {
        showMessage(QStringLiteral("Proses tidak berhasil"), QString());
        return;
    }
    // A difference of zero has nothing to post.
    if (*d == 0.0) {
        showMessage(QStringLiteral("Hasil penghitungan komputer sudah sama dengan\n"
                                   "         hasil penghitungan manual!!"),
                    QString());
        return;
    }
    // The row as found, with the count and difference as they stand now.
    RestockRow counted;
    // Outside `m_rows` (e.g. after `clear`), `counted` starts default-constructed, and only the
    // fields set below come from the grid.
    if (m_row >= 1 && m_row <= int(m_rows.size())) counted = m_rows[size_t(m_row - 1)];
    counted.kode = kode;
    // If the count cell doesn't parse, the count found by the search is kept.
    counted.manual = parseStandard(cell(m_row, kRestockCount)).value_or(counted.manual);
    counted.selisih = *d;
    counted.jumlah = *semua;
    const double selisih = *d;
    const double all = *semua;
    const CountPlace at = place();
    // The hand-back runs later. The guard makes it do nothing if this screen has been deleted by
    // then.
    const QPointer<Penyesuaian2> screen(this);
    Ppenyesuaian* chooser =
        showAdjustmentChooser(m_db, selisih < 0 ? AdjustmentSide::Loss : AdjustmentSide::Gain,
                              QStringLiteral("cmdpilih"), [screen, counted, at](const PickAccount& account) {
                                  if (screen) screen->openPosting(account, counted, at);
                              });
    // The chooser shows what it hands on: the item's total stock and the place.
    if (auto* total = chooser->findChild<QLineEdit*>(QStringLiteral("Text3"))) {
        total->setText(formatQuantity(all));
        total->show();
    }
    if (auto* gudang = chooser->findChild<QCheckBox*>(QStringLiteral("Check1"))) {
        gudang->setChecked(at == CountPlace::Gudang);
        // Locked: the place is this screen's, not the chooser's to change.
        gudang->setEnabled(false);
        gudang->show();
    }
    // Hidden only after the chooser is shown.
    hideScreen();
}

void Penyesuaian2::openPosting(const PickAccount& account, const RestockRow& counted, CountPlace at) {
    RestockDocument doc;
    // If the document can't be built, the search screen returns empty and no posting opens.
    if (!guarded([&] { doc = restockDocument(m_db, counted, account, at); })) {
        comeBack();
        return;
    }
    // The posting screen deletes itself on close, which nulls `m_posting`. The next pick then
    // makes a new one, with its own `onLeave`.
    if (!m_posting) {
        m_posting = new PenyesuaianB(m_db);
        m_posting->onLeave([screen = QPointer<Penyesuaian2>(this)] {
            if (screen) screen->comeBack();
        });
    }
    showChildWindow(m_posting);
    // Filled after it is shown; `fill` also puts the focus on "Proses".
    m_posting->fill(doc);
}

bool Penyesuaian2::eventFilter(QObject* watched, QEvent* event) {
    // Non-key events go to the base class.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == m_byCode || watched == m_byName) {
        // Space selects the option and moves to the search text; other keys keep their normal
        // handling.
        if (key->key() == Qt::Key_Space) {
            static_cast<QRadioButton*>(watched)->setChecked(true);
            m_text->setFocus();
            return true;
        }
        return false;
    }
    if (watched == m_text) {
        // Enter searches only when the button is enabled, i.e. there is text.
        if (enter && m_search->isEnabled()) {
            m_search->click();
            return true;
        }
        return false;
    }
    // Keys for any other watched object are left alone.
    if (watched != m_box) return false;
    if (enter) {
        // Enter takes the count and moves the focus to "Re Stock".
        takeCount();
        return true;
    }
    return false;  // the keys of a count are the number box's
}

}  // namespace bx
