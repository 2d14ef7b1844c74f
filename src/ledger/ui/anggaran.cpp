/*
 * Lets the user type one account's monthly budget for one year. The account box fills the account
 * number and name and sends the keys on to the year; taking an account, or reading a year, calls
 * loadBudget. loadBudget fills the twelve amount cells from the database, makes the editor
 * read-only when no account is chosen and records the cells through noteStored. All typing happens
 * in one line editor laid over the current month's amount cell. applyEditor copies its formatted
 * value into that cell and sums the total, and m_loading stops that copy while the editor itself
 * is being filled. save writes the twelve cell values and then clears the screen for the next
 * account.
 */
#include "ledger/ui/anggaran.h"

#include "ledger/account_entry.h"
#include "ledger/ui/account_box.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// The grid's first column in row order: resetGrid writes these names into rows 0 to 11. m_row
// counts months from 1, so every cell access uses m_row - 1.
const char* const kMonths[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                               "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};

}  // namespace

Anggaran::Anggaran(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Anggaran"));
    setWindowTitle(QStringLiteral("Isi Anggaran"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    m_kode = new QLineEdit(this);
    m_kode->setObjectName(QStringLiteral("txtkode"));
    m_nama = new QLineEdit(this);
    m_nama->setObjectName(QStringLiteral("txtnama"));
    m_nama->setReadOnly(true);
    m_nama->setFocusPolicy(Qt::ClickFocus);
    m_pick = new QPushButton(QStringLiteral("..."), this);
    m_pick->setObjectName(QStringLiteral("Command3"));
    m_pick->setToolTip(QStringLiteral("Pilih perkiraan"));
    m_year = new QLineEdit(this);
    m_year->setObjectName(QStringLiteral("Text5"));
    m_year->setMaxLength(4);
    m_year->setProperty("bxOwnEnter", true);
    head->addWidget(new QLabel(QStringLiteral("Perkiraan"), this), 0, 0);
    head->addWidget(m_kode, 0, 1);
    head->addWidget(m_pick, 0, 2);
    head->addWidget(m_nama, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("Tahun"), this), 1, 0);
    head->addWidget(m_year, 1, 1);
    layout->addLayout(head);

    layout->addWidget(new QLabel(QStringLiteral("                      Daftar Anggaran"), this));
    m_grid = new QTableWidget(12, 2, this);
    m_grid->setObjectName(QStringLiteral("FlexGrid"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Bulan"), QStringLiteral("                                          Jumlah ")});
    m_grid->verticalHeader()->setVisible(false);
    // Cells are never edited in place. Every amount passes through m_editor, so parsing and
    // formatting happen in one spot.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setColumnWidth(0, 1500 / 15);
    m_grid->setColumnWidth(1, 2500 / 15);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setFocusPolicy(Qt::NoFocus);
    // Tab in the amount editor leaves for "Simpan" instead of moving the grid's cell.
    m_grid->setTabKeyNavigation(false);
    const int rowHeight = m_grid->verticalHeader()->defaultSectionSize();
    // Tall enough for all twelve rows plus the header, so no month has to be scrolled to. The
    // Enter handling in eventFilter reads the visible rows for the case where this does not hold.
    m_grid->setMinimumHeight(rowHeight * 12 + m_grid->horizontalHeader()->sizeHint().height() + 4);
    layout->addWidget(m_grid, 1);
    // A child of the viewport, because visualItemRect gives the cell's rect in viewport
    // coordinates and placeEditor uses it unchanged.
    m_editor = new QLineEdit(m_grid->viewport());
    m_editor->setObjectName(QStringLiteral("Text1"));
    m_editor->setAlignment(Qt::AlignRight);
    m_editor->setProperty("bxOwnEnter", true);
    m_editor->installEventFilter(this);
    // A month's amount is an amount box; what it holds goes into the month's
    // cell (and the total) when it is left by Tab, a click or a shortcut, or
    // by Enter, so that the grid shows what "Simpan" stores.
    makeNumberBox(m_editor);
    whenApplied(m_editor, [this] { applyEditor(); });
    // Nothing to type into before an account is chosen (a key says so).
    m_editor->setReadOnly(true);
    // The editor stays over the month's amount whenever the columns are laid
    // out again (the first showing of the window included).
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeEditor(); });
    connect(m_grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { placeEditor(); });

    auto* totals = new QHBoxLayout;
    m_total = new QLineEdit(this);
    m_total->setObjectName(QStringLiteral("Text4"));
    m_total->setReadOnly(true);
    m_total->setAlignment(Qt::AlignRight);
    m_total->setFocusPolicy(Qt::ClickFocus);
    totals->addStretch(1);
    totals->addWidget(new QLabel(QStringLiteral("Total"), this));
    totals->addWidget(m_total);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Simpan"), this);
    save->setObjectName(QStringLiteral("Command1"));
    auto* quit = new QPushButton(QStringLiteral("Keluar"), this);
    quit->setObjectName(QStringLiteral("Command2"));
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(quit);
    layout->addLayout(buttons);

    setTabOrder(m_kode, m_pick);
    setTabOrder(m_pick, m_year);
    setTabOrder(m_year, m_editor);
    setTabOrder(m_editor, save);
    setTabOrder(save, quit);

    // The account typed or picked, as every account box takes it; its
    // budget follows.
    makeAccountBox(m_db, {m_kode, m_nama, m_pick, AccountFilter::AllButProfit, QStringLiteral("Command18"), m_year},
                   [this](const PickAccount& account) { takePick(account); });
    // Enter in the year reads the budget and sends the keys to January. Leaving the year any other
    // way reads it without moving the keys (whenApplied below).
    connect(m_year, &QLineEdit::returnPressed, this, [this] { loadBudget(); });
    // The grid's rows count from 0 and the editor's from 1, so a click on row 3 (April) moves the
    // editor to month 4. While the editor holds text the number box refuses, the click is ignored
    // and the editor stays on its month.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) {
        // The grid takes no focus: the month left is applied here.
        if (!numberBoxAccepts(m_editor)) return;
        applyEditor();
        moveEditorTo(row + 1);
        m_editor->setFocus();
        m_editor->selectAll();
    });
    connect(save, &QPushButton::clicked, this, &Anggaran::save);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);

    // A fresh screen shows twelve zeros with the editor on January. Recording them as stored at
    // once means an untouched screen counts as unchanged.
    resetGrid();
    noteStored();
    // The year defaults to the current one. It is read only when an account is taken or the year
    // box is applied.
    m_year->setText(QString::number(clock::today().year()));
    installEnterAsTab(this);
    makeNumberBox(m_year, NumberKind::Whole);
    // A year typed is read however the box is left (Tab, a click, an access
    // key), as Enter reads it; the keys then go where they were going.
    whenApplied(m_year, [this] { loadBudget(false); });
    // The year only chooses the budget shown: changed, it loses nothing.
    notTypedData(m_year);
    notTypedData(m_kode);
    resize(460, 520);
    m_kode->setFocus();
}

// Writes month names and a formatted zero into every row, replacing any items already there, and
// parks the editor on January.
void Anggaran::resetGrid() {
    for (int r = 0; r < 12; ++r) {
        m_grid->setItem(r, 0, new QTableWidgetItem(QLatin1String(kMonths[r])));
        auto* amount = new QTableWidgetItem(formatStandard(0));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(r, 1, amount);
    }
    m_grid->scrollToTop();
    moveEditorTo(1);
}

void Anggaran::noteStored() {
    for (int r = 0; r < 12; ++r) m_stored[static_cast<size_t>(r)] = m_grid->item(r, 1)->text();
    markTypedClean(this);
}

// Compares the formatted texts, and applyEditor always reformats, so an amount retyped to the same
// value does not count as a change.
bool Anggaran::amountsChanged() const {
    for (int r = 0; r < 12; ++r)
        if (m_grid->item(r, 1)->text() != m_stored[static_cast<size_t>(r)]) return true;
    return false;
}

// The row is clamped to 1..12. m_loading is raised while the editor takes the cell's text, so
// applyEditor returns instead of writing that same text back.
void Anggaran::moveEditorTo(int row) {
    m_row = std::clamp(row, 1, 12);
    m_grid->setCurrentCell(m_row - 1, 1);
    m_grid->scrollToItem(m_grid->item(m_row - 1, 1));
    placeEditor();
    m_editor->show();
    m_loading = true;
    m_editor->setText(m_grid->item(m_row - 1, 1)->text());
    m_loading = false;
}

void Anggaran::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeEditor();
}

void Anggaran::placeEditor() {
    // Until resetGrid has created the items, the lookup is null (setColumnWidth already fires the
    // header signals), and the editor is left where it is.
    if (QTableWidgetItem* amount = m_grid->item(m_row - 1, 1)) m_editor->setGeometry(m_grid->visualItemRect(amount));
}

void Anggaran::applyEditor() {
    // With no account nothing is written and the cells keep their loaded values. Text that cannot
    // be parsed becomes 0, the fallback passed to parseTypedOr.
    if (m_loading || m_kode->text().isEmpty()) return;
    m_grid->item(m_row - 1, 1)->setText(formatStandard(parseTypedOr(m_editor->text(), 0)));
    recomputeTotal();
}

void Anggaran::recomputeTotal() {
    double total = 0;
    // Sums the cells' texts rather than a running figure, so the total matches what the grid shows
    // at the time it runs.
    for (int r = 0; r < 12; ++r) total += parseTypedOr(m_grid->item(r, 1)->text(), 0);
    m_total->setText(formatStandard(total));
}

void Anggaran::takePick(const PickAccount& account) {
    // Both boxes are written from the picked account. Then its budget for the year in m_year is
    // read, and the keys go to January.
    m_nama->setText(account.deskripsi);
    m_kode->setText(account.perkiraan);
    loadBudget();
}

void Anggaran::loadBudget(bool keysToMonths) {
    // Starts at twelve zeros, so with no account the grid shows zeros and nothing is read. If the
    // read fails (guarded returns false), the grid, total and stored snapshot stay as they were.
    std::array<double, 12> months{};
    if (!m_kode->text().isEmpty() && !guarded([&] { months = readBudget(m_db, m_kode->text(), m_year->text()); }))
        return;
    for (int r = 0; r < 12; ++r) m_grid->item(r, 1)->setText(formatStandard(months[static_cast<size_t>(r)]));
    // Typing is allowed only while an account is chosen; until then eventFilter also answers each
    // key with a message.
    m_editor->setReadOnly(m_kode->text().isEmpty());
    moveEditorTo(1);
    recomputeTotal();
    noteStored();
    // Called with false when the year box is left by Tab or a click, so the keys are not pulled
    // back into the grid.
    if (!keysToMonths) return;
    m_editor->setFocus();
    m_editor->selectAll();
}

bool Anggaran::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && event->type() == QEvent::FocusIn) {
        // Queued, so the selection is made only after the focus event, including the line edit's
        // own handling of it, has finished.
        QMetaObject::invokeMethod(m_editor, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    if (watched != m_editor || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Moving the focus on stays possible.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    // Until an account is chosen, every key other than Tab and Backtab (Enter included) is
    // swallowed and a message is shown.
    if (m_kode->text().isEmpty()) {
        showMessage(QStringLiteral("Pilih perkiraan yang akan diisi !!"), QStringLiteral("Pesan"));
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        applyEditor();
        // Down to the next month while the month is within the visible twelve.
        const int top = m_grid->rowAt(0) + 1;
        if (m_row < top + 11 && m_row < 12) {
            moveEditorTo(m_row + 1);
        } else {
            m_loading = true;
            m_editor->setText(formatStandard(parseTypedOr(m_editor->text(), 0)));
            m_loading = false;
        }
        recomputeTotal();
        m_editor->setFocus();
        m_editor->selectAll();
        return true;
    }
    return false;  // the keys of an amount are the number box's
}

// Reads the amounts from the cells, not the editor, so typed text counts only once applied. A
// failed write leaves the screen as it is for another try. A successful one clears the account,
// grid and total and returns the keys to the account number.
void Anggaran::save() {
    std::array<double, 12> months{};
    for (int r = 0; r < 12; ++r) months[static_cast<size_t>(r)] = parseTypedOr(m_grid->item(r, 1)->text(), 0);
    if (!guarded([&] { saveBudget(m_db, m_kode->text(), m_year->text(), months); })) return;
    m_kode->clear();
    m_nama->clear();
    m_editor->setReadOnly(true);
    resetGrid();
    // m_loading, together with the now empty account, keeps the cleared editor text from reaching
    // January's cell.
    m_loading = true;
    m_editor->clear();
    m_loading = false;
    m_total->clear();
    noteStored();
    m_kode->setFocus();
}

}  // namespace bx
