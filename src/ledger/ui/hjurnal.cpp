/*
 * Shows the journals of a month in eight tabbed lists, one for each kTabs kind, with the first
 * list showing all journals and a status column. Under the lists is a grid with the lines of the
 * picked journal. fill reads journalsOfMonth for a tab's code. Picking a row calls showJournal,
 * which fills the grid and totals, stores the journal number in m_shown and enables Edit and
 * Delete through journalPermission. clearDetail empties the grid and m_shown whenever the list
 * under them is replaced. Edit and Delete pass the journal to the Isijurnal screen, and a
 * journalSaved notification refills the lists and reads the shown journal again. Pressing Space in
 * the debit total reveals the delete-all button when the right and screen exist.
 */
#include "ledger/ui/hjurnal.h"

#include "core/action_rights.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "ledger/journal.h"
#include "ledger/journal_correction.h"
#include "ledger/journal_list.h"
#include "ledger/ui/isijurnal.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/message_box.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// A list row that sorts its date column by the date, not by its text.
class ListItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Uses the column the list is sorted by (0 without a list). When both rows carry UserRole
    // data, that text is compared; otherwise the shown text, ignoring case.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(column, Qt::UserRole), theirs = other.data(column, Qt::UserRole);
        // The date column carries ISO dates, which sort by date as text: "2024-01-31" comes before
        // "2024-02-01".
        if (mine.isValid() && theirs.isValid()) return mine.toString() < theirs.toString();
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

// Fills `list` with `rows` (sorting left off); `withStatus` adds the status
// column, and a hand-made journal (status "e") shows in red.
void listRows(QTreeWidget* list, const std::vector<JournalListRow>& rows, bool withStatus) {
    // Sorting is off while rows go in, so they are not reordered one insert at a time; callers
    // turn it back on.
    list->setSortingEnabled(false);
    list->clear();
    for (const JournalListRow& r : rows) {
        auto* item = new ListItem(list);
        item->setText(0, r.nomor);
        item->setText(1, showDate(r.tanggal));
        // The shown date is the display form; the ISO form beside it is what ListItem sorts by.
        item->setData(1, Qt::UserRole, isoDate(r.tanggal));
        item->setText(2, r.noRef);
        item->setText(3, r.keterangan);
        if (!withStatus) continue;
        item->setText(4, r.status);
        // Status "e" in either case colours all five columns red.
        if (r.status.compare(QLatin1String("e"), Qt::CaseInsensitive) == 0)
            for (int c = 0; c < 5; ++c) item->setForeground(c, Qt::red);
    }
}

struct Tab {
    const char* caption;
    const char* kode;
};
// Each tab's caption and the code passed to journalsOfMonth; the array index is the tab index and
// the index into m_lists.
const Tab kTabs[8] = {{"Semua", ""},    {"Kas", "kas"},    {"Pembelian", "pb"}, {"Penjualan", "pj"},
                      {"Hutang", "ht"}, {"Piutang", "pt"}, {"HPP", "hpp"},      {"Umum", "um"}};

}  // namespace

Hjurnal::Hjurnal(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Hjurnal"));
    setWindowTitle(QStringLiteral("Jurnal"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Daftar Jurnal"), this);
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);

    auto* period = new QHBoxLayout;
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("Combo2"));
    m_year = new QComboBox(this);
    m_year->setObjectName(QStringLiteral("Combo3"));
    const QDate today = clock::today();
    for (int m = 1; m <= 12; ++m) m_month->addItem(QString::number(m));
    // Six years, from five years back to the current one: in 2024, 2019 to 2024, with the last one
    // selected.
    for (int y = today.year() - 5; y <= today.year(); ++y) m_year->addItem(QString::number(y));
    m_month->setCurrentIndex(today.month() - 1);
    m_year->setCurrentIndex(m_year->count() - 1);
    period->addWidget(new QLabel(QStringLiteral("Bulan"), this));
    period->addWidget(m_month);
    period->addWidget(new QLabel(QStringLiteral("Tahun"), this));
    period->addWidget(m_year);
    period->addSpacing(20);
    period->addWidget(new QLabel(QStringLiteral("Pencarian Jurnal :"), this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Text1"));
    period->addWidget(m_search, 1);
    layout->addLayout(period);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // Only list 0 gets the Status heading, matching the withStatus flag that fill passes for tab
    // 0.
    for (int i = 0; i < 8; ++i) {
        auto* list = new QTreeWidget(m_tabs);
        list->setObjectName(QStringLiteral("ListView%1").arg(i + 1));
        list->setRootIsDecorated(false);
        QStringList headings{QStringLiteral("Nomor Jurnal"), QStringLiteral("Tanggal"), QStringLiteral("Referensi"),
                             QStringLiteral("Keterangan")};
        if (i == 0) headings << QStringLiteral("Status");
        list->setHeaderLabels(headings);
        list->setSortingEnabled(true);
        list->sortByColumn(0, Qt::AscendingOrder);
        list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
        list->setColumnWidth(3, 320);
        // A click and a change of the current row both show the journal, so the keyboard arrows
        // work too; the null item given when a list is cleared is skipped.
        connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { picked(item); });
        connect(list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            if (item) picked(item);
        });
        m_tabs->addTab(list, QString::fromLatin1(kTabs[i].caption));
        m_lists[static_cast<size_t>(i)] = list;
    }
    layout->addWidget(m_tabs, 3);

    layout->addWidget(new QLabel(QStringLiteral("Detail Jurnal"), this));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setColumnCount(7);
    m_grid->setHorizontalHeaderLabels({QString(), QString(), QString(), QStringLiteral("No.Perkiraan"),
                                       QStringLiteral("Nama Perkiraan"), QStringLiteral("Debet"),
                                       QStringLiteral("Kredit")});
    // Columns 0 to 2 stay hidden; the grid shows account number, name, debit and credit.
    for (int c = 0; c < 3; ++c) m_grid->setColumnHidden(c, true);
    m_grid->setColumnWidth(3, 100);
    m_grid->setColumnWidth(4, 300);
    m_grid->setColumnWidth(5, 125);
    m_grid->setColumnWidth(6, 125);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 2);

    auto* totals = new QHBoxLayout;
    // Red and hidden until journalPermission reports a difference between debit and credit.
    m_difference = new QLabel(QStringLiteral("0.00"), this);
    m_difference->setObjectName(QStringLiteral("Label3"));
    m_difference->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_difference->hide();
    totals->addWidget(m_difference);
    totals->addStretch(1);
    totals->addWidget(new QLabel(QStringLiteral("Total "), this));
    m_debit = new QLineEdit(this);
    m_debit->setObjectName(QStringLiteral("txtdebet"));
    m_credit = new QLineEdit(this);
    m_credit->setObjectName(QStringLiteral("txtkredit"));
    for (QLineEdit* box : {m_debit, m_credit}) {
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(150);
        totals->addWidget(box);
    }
    // The filter watches only m_debit for Space; see eventFilter.
    m_debit->installEventFilter(this);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    auto* entry = new QPushButton(QStringLiteral("Isi Jurnal"), this);
    entry->setObjectName(QStringLiteral("Command1"));
    m_edit = new QPushButton(QStringLiteral("Edit Jurnal"), this);
    m_edit->setObjectName(QStringLiteral("cmdedit"));
    m_delete = new QPushButton(QStringLiteral("Hapus Jurnal"), this);
    m_delete->setObjectName(QStringLiteral("Command2"));
    m_deleteAll = new QPushButton(QStringLiteral("Hapus Semua Jurnal"), this);
    m_deleteAll->setObjectName(QStringLiteral("Command3"));
    m_import = new QPushButton(QStringLiteral("Import MVT"), this);
    m_import->setObjectName(QStringLiteral("Command4"));
    auto* quit = new QPushButton(QStringLiteral("Keluar"), this);
    quit->setObjectName(QStringLiteral("cmdkeluar"));
    escapeClicks(this, quit);
    for (QPushButton* b : {entry, m_edit, m_delete, m_deleteAll, m_import}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    // Off until a journal is shown; showJournal sets them from journalPermission.
    m_edit->setEnabled(false);
    m_delete->setEnabled(false);
    // Shown only by revealDeleteAll.
    m_deleteAll->hide();
    // Visible only when the "mvt" setting is on.
    m_import->setVisible(settingOn(m_db, QStringLiteral("mvt")));

    // A new month or year refills all eight lists.
    connect(m_month, &QComboBox::activated, this, [this] { fillAll(); });
    connect(m_year, &QComboBox::activated, this, [this] { fillAll(); });
    // Every change of tab fills its list, by mouse or by keyboard (Ctrl+Tab,
    // the arrows on the tab bar); a click on the tab in front fills it again.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab >= 0) tabChosen(tab);
    });
    connect(m_tabs, &QTabWidget::tabBarClicked, this, [this](int tab) {
        // tabBarClicked arrives before the tab changes, so a click on another tab is left to
        // currentChanged, and only a click on the tab already in front fills again.
        if (tab >= 0 && tab == m_tabs->currentIndex()) tabChosen(tab);
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(entry, &QPushButton::clicked, this, [] { openScreen(QStringLiteral("Isijurnal")); });
    connect(m_import, &QPushButton::clicked, this, [] { openScreen(QStringLiteral("SimpleClientMain")); });
    // This window closes only when the delete-all screen has opened.
    connect(m_deleteAll, &QPushButton::clicked, this, [this] {
        if (openScreen(QStringLiteral("HapusJurnal"))) close();
    });
    connect(m_edit, &QPushButton::clicked, this, [this] {
        if (m_shown.isEmpty()) return;
        editShown();
        emit editRequested(m_shown);
    });
    // deleteRequested goes out only when deleteShown has opened the re-entry.
    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (m_shown.isEmpty()) return;
        if (deleteShown()) emit deleteRequested(m_shown);
    });
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    // A journal saved by the entry (from here or from the menu) shows at
    // once, and the lines shown are read again: the list kept the journals
    // and the amounts from before the save.
    connect(&journalEntryNotifier(), &JournalEntryNotifier::journalSaved, this, [this] {
        // The number is copied before the refill so the same journal can be read again afterwards.
        const QString shown = m_shown;
        fillAll();
        bool again = false;
        if (!shown.isEmpty()) guarded([&] { again = showJournal(shown); });
        // If the journal is no longer found, or none was shown, the detail is cleared and the grid
        // is sized from the current tab's list.
        if (!again) clearDetail(m_lists[static_cast<size_t>(m_tabs->currentIndex())]->topLevelItemCount());
    });

    // Only tab 0 is filled at start; the other tabs fill when they are chosen.
    guarded([this] { fill(0); });
    readyGrid(m_lists[0]->topLevelItemCount());
}

// Reads the boxes as numbers and lists that tab's journals; turning sorting back on sorts by the
// list's current sort column.
void Hjurnal::fill(int tab) {
    const int month = m_month->currentText().trimmed().toInt();
    const int year = m_year->currentText().trimmed().toInt();
    QTreeWidget* list = m_lists[static_cast<size_t>(tab)];
    const std::vector<JournalListRow> rows = journalsOfMonth(m_db, month, year, QString::fromLatin1(kTabs[tab].kode));
    listRows(list, rows, tab == 0);
    list->setSortingEnabled(true);
}

void Hjurnal::fillAll() {
    guarded([this] {
        for (int tab = 0; tab < 8; ++tab) fill(tab);
    });
}

// The detail is cleared after the refill, because the journal shown may not be in this tab's list.
void Hjurnal::tabChosen(int tab) {
    guarded([this, tab] { fill(tab); });
    clearDetail(m_lists[static_cast<size_t>(tab)]->topLevelItemCount());
}

void Hjurnal::clearDetail(int listed) {
    readyGrid(listed);
    m_debit->clear();
    m_credit->clear();
    // The lines are gone from the screen: the commands have no journal to act on.
    m_shown.clear();
    m_edit->setEnabled(false);
    m_delete->setEnabled(false);
    m_difference->hide();
}

// Results always go into list 0, the one with the status column, whatever tab is in front.
void Hjurnal::search() {
    std::optional<int> found;
    guarded([this, &found] {
        const std::vector<JournalListRow> rows = searchJournals(m_db, m_search->text());
        QTreeWidget* list = m_lists[0];
        listRows(list, rows, true);
        // The search keeps its own order (oldest first) until a heading is clicked.
        list->header()->setSortIndicator(-1, Qt::AscendingOrder);
        list->setSortingEnabled(true);
        // found stays empty when the guarded call does not finish, and the detail is then left as
        // it was.
        found = static_cast<int>(rows.size());
    });
    m_search->clear();
    if (!found) return;
    // The list is new: no journal of it is chosen yet, so the lines of the
    // one shown before leave the screen.
    clearDetail(*found);
    // A search with no rows still clears the detail and then says nothing was found.
    if (*found == 0) showMessage(QStringLiteral("Data tidak ditemukan"), QStringLiteral("Pesan"));
}

// Zero rows gives 200 blank rows; otherwise 11 spare rows are added, so 5 gives 16.
void Hjurnal::readyGrid(int rows) {
    m_grid->clearContents();
    m_grid->setRowCount(rows == 0 ? 200 : rows + 11);
}

void Hjurnal::picked(QTreeWidgetItem* item) {
    if (!item) return;
    guarded([this, item] { showJournal(item->text(0)); });
}

// When the journal is not found, false is returned and the grid, totals and m_shown are left
// untouched.
bool Hjurnal::showJournal(const QString& nomor) {
    const std::optional<JournalShown> shown = bx::showJournal(m_db, nomor);
    if (!shown) return false;
    // m_shown holds the journal number; edit, delete and the refresh after a save act on it.
    m_shown = shown->header.nomor;
    const int n = static_cast<int>(shown->lines.size());
    readyGrid(n);
    for (int i = 0; i < n; ++i) {
        const JournalShown::Line& line = shown->lines[static_cast<size_t>(i)];
        m_grid->setItem(i, 3, new QTableWidgetItem(line.perkiraan));
        m_grid->setItem(i, 4, new QTableWidgetItem(line.deskripsi));
        for (int c : {5, 6}) {
            // Column 5 takes the debit and column 6 the credit.
            auto* cell = new QTableWidgetItem(formatStandard(c == 5 ? line.debet : line.kredit));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(i, c, cell);
        }
    }
    m_debit->setText(formatStandard(shown->debit));
    m_credit->setText(formatStandard(shown->credit));

    // Editing, deleting and the difference shown all depend on the totals and the status.
    const JournalPermission permission = journalPermission(shown->debit, shown->credit, shown->header.status);
    m_edit->setEnabled(permission.canEdit);
    m_delete->setEnabled(permission.canDelete);
    if (permission.difference) {
        m_difference->setText(formatStandard(*permission.difference));
        m_difference->show();
    } else {
        m_difference->hide();
    }
    return true;
}

void Hjurnal::revealDeleteAll() {
    // Deleting every journal needs its right and the screen that does it.
    if (!actionAllowed(Action::DeleteAllJournals, loginState().flag)) return;
    if (!screenRegistered(QStringLiteral("HapusJurnal"))) return;
    m_deleteAll->show();
}

// Space in the debit box reveals delete-all; the event is still passed on to the base filter.
bool Hjurnal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_debit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
        revealDeleteAll();
    return QWidget::eventFilter(watched, event);
}

// At least 880 by 600, larger if the layout asks for more.
QSize Hjurnal::sizeHint() const { return QWidget::sizeHint().expandedTo(QSize(880, 600)); }

void Hjurnal::editShown() {
    // Nothing is written here: the correction save reads the stored lines
    // again by their ids.
    std::optional<JournalToCorrect> journal;
    // Nothing opens when the read fails or finds no journal.
    if (!guarded([&] { journal = journalToCorrect(m_db, m_shown); }) || !journal) return;
    // The entry screen can outlive this window; the QPointer becomes null when this window is
    // deleted.
    QPointer<Hjurnal> self(this);
    // Copied so that the later refresh compares against the journal that was sent for correction.
    const QString nomor = m_shown;
    openScreen(QStringLiteral("Isijurnal"), [&journal, self, nomor](QWidget* screen) {
        auto* entry = qobject_cast<Isijurnal*>(screen);
        // The refresh is connected only when the entry screen accepted the correction.
        if (!entry || !entry->startCorrection(*journal)) return;
        // The entry screen closes after "Update": the lines shown here are
        // read again, so the list never shows the amounts before the correction.
        QObject::connect(entry, &QObject::destroyed, [self, nomor] {
            // The journal is read again only if this window still exists and still shows the same
            // journal.
            if (self && self->m_shown == nomor) guarded([&] { self->showJournal(nomor); });
        });
    });
}

bool Hjurnal::deleteShown() {
    // The entry screen must be allowed to open, or nothing is asked.
    if (!mayOpenScreen(QStringLiteral("Isijurnal"))) return false;
    if (!askDestructive(QStringLiteral(" Setelah jurnal dihapus, Anda dianjurkan untuk mengisi kembali\r\n"
                                       " dengan jurnal yang Anda anggap benar. Apakah ingin dilanjutkan ? "),
                        QStringLiteral("PESAN"))) {
        // After a refusal, Delete stays off until showJournal sets it again.
        m_delete->setEnabled(false);
        return false;
    }
    // With the lock busy its warning and nothing else. The lines themselves
    // are replaced only when the re-entry is saved, in one save.
    if (!guarded([this] { SaveLock probe(m_db); })) return false;
    std::optional<JournalToCorrect> journal;
    if (!guarded([&] { journal = journalToCorrect(m_db, m_shown); }) || !journal) return false;
    openScreen(QStringLiteral("Isijurnal"), [&journal](QWidget* screen) {
        if (auto* entry = qobject_cast<Isijurnal*>(screen)) entry->startReentry(*journal);
    });
    // True makes the Delete button's handler emit deleteRequested.
    return true;
}

}  // namespace bx
