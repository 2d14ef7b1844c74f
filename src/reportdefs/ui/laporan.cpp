#include "reportdefs/ui/laporan.h"

#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "core/ui/screen_rights.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reports/report_catalogue.h"
#include "reports/report_registry.h"
#include "reports/ui/report_actions.h"
#include "reports/ui/report_params.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace bx {
namespace {

// The right boxes of the report groups a report screen prints for: the
// group of every catalogue code it serves, of the button other screens press
// on it, or of the one report it shows.
QStringList reportScreenGroupBoxes(const QString& screen) {
    QStringList boxes;
    auto addGroup = [&boxes](const QString& codeOrLetter) {
        if (const reports::ReportGroup* g = reports::groupOfCode(codeOrLetter))
            if (!boxes.contains(g->rightBox)) boxes << g->rightBox;
    };
    for (const reports::CatalogueEntry& e : reports::catalogueEntries())
        if (e.screen == screen) addGroup(e.code);
    for (const reports::ReportOpener& o : reports::reportOpeners())
        if (o.name == screen) addGroup(o.group);
    const QString prefix = reports::paramScreenName(QString());
    if (screen.startsWith(prefix)) {
        if (const reports::ReportDefinition* def = reports::reportRegistry().find(screen.mid(prefix.size()))) {
            if (!def->right.isEmpty()) return {def->right};
            for (const reports::ReportGroup& g : reports::reportGroups())
                if (g.caption == def->menu && !boxes.contains(g.rightBox)) boxes << g.rightBox;
        }
    }
    return boxes;
}

bool groupAllowed(const reports::ReportGroup& group) {
    if (loginState().allowed(group.rightBox)) return true;
    showMessage(QStringLiteral("Anda tidak boleh meng-akses kelompok laporan ini !"), QStringLiteral("Peringatan"),
                MessageIcon::Critical);
    return false;
}

// The lists a choice fills on Flaporan2.
void fillListsOf(Flaporan2* form, unsigned settings) {
    if (settings & reports::SalesmanFrame) form->fillList(reports::ChoiceList::Salesmen);
    if (settings & reports::UserFrame) form->fillList(reports::ChoiceList::Users);
    if (settings & reports::BankFrame) form->fillList(reports::ChoiceList::Banks);
    if (settings & reports::AssemblingGroup) form->fillList(reports::ChoiceList::AssemblingGroups);
}

void fillLists(ReportScreen* screen, unsigned settings) {
    auto* form = qobject_cast<Flaporan2*>(screen);
    if (!form) return;
    guarded([&] { fillListsOf(form, settings); });
}

}  // namespace

ReportScreen* dispatchReport(Database& db, const QString& code) {
    Q_UNUSED(db);
    const reports::CatalogueEntry* entry = reports::catalogueEntry(code);
    if (!entry) return nullptr;
    const reports::ReportGroup* group = reports::groupOfCode(code);
    if (group && !groupAllowed(*group)) return nullptr;
    const reports::ReportAction* action = reports::reportAction(code);
    if (!action) return nullptr;  // not built yet: nothing happens
    if (entry->screen.isEmpty()) {
        guarded([&] { (*action)(nullptr); });
        return nullptr;
    }
    auto* screen = qobject_cast<ReportScreen*>(openScreen(entry->screen, [entry](QWidget* w) {
        if (auto* s = qobject_cast<ReportScreen*>(w)) {
            s->resetToDesign();
            s->showReportButton(entry->button);
            s->applySettings(*entry);
        }
    }));
    if (screen) fillLists(screen, entry->settings);
    return screen;
}

ReportScreen* openReportFor(Database& db, const QString& opener) {
    Q_UNUSED(db);
    for (const reports::ReportOpener& o : reports::reportOpeners()) {
        if (o.name != opener) continue;
        const reports::ReportGroup* group = reports::groupOfCode(o.group);
        if (group && !groupAllowed(*group)) return nullptr;
        QWidget* open = openInstance(QStringLiteral("Flaporan2"));
        auto* screen = qobject_cast<ReportScreen*>(open ? open : openScreen(QStringLiteral("Flaporan2")));
        if (!screen) return nullptr;
        screen->resetToDesign();
        screen->showReportButton(o.button);
        return screen;
    }
    return nullptr;
}

Laporan::Laporan(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Laporan"));
    setWindowTitle(QStringLiteral("Daftar Laporan"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(this, "Label8", QStringLiteral("Daftar Laporan")));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    for (const reports::ReportGroup& g : reports::reportGroups()) {
        auto* page = new QWidget(m_tabs);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(new QLabel(QString(29, QLatin1Char(' ')) + QStringLiteral("Daftar Laporan"), page));
        auto* grid = new QTableWidget(0, 2, page);
        grid->setObjectName(g.grid);
        grid->setHorizontalHeaderLabels({QString(), QString(37, QLatin1Char(' ')) + QStringLiteral("JENIS LAPORAN")});
        grid->setColumnHidden(0, true);
        grid->setColumnWidth(1, 5000 / 15);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
        grid->verticalHeader()->hide();
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setTabKeyNavigation(false);  // Tab goes on to "Tampilkan"
        if (!loginState().allowed(g.rightBox)) {
            grid->setEnabled(false);  // rows stay visible, greyed
            QPalette p = grid->palette();
            p.setColor(QPalette::Text, palette().color(QPalette::Disabled, QPalette::Text));
            grid->setPalette(p);
        }
        connect(grid, &QTableWidget::cellClicked, this, [this](int row) { clickRow(row); });
        // The arrows choose a row as a click does.
        connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) { clickRow(row); });
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row) { doubleClickRow(row); });
        grid->installEventFilter(this);  // Enter on a row runs it, as a double click does
        pageLayout->addWidget(grid);
        m_grids << grid;
        m_tabs->addTab(page, g.caption);
    }
    // Every group's tab is seen at once: the window is as wide as the tab
    // bar, never a tab behind its arrows.
    m_tabs->tabBar()->setUsesScrollButtons(false);
    // The grid takes the keys, Left / Right walk the tabs: neither the tab
    // widget nor its bar takes the focus when the window opens.
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_tabs, 1);
    // What the chosen report shows, where titles alone do not tell reports apart.
    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("lblKeterangan"));
    m_description->setFrameShape(QFrame::StyledPanel);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setMinimumHeight(m_description->fontMetrics().lineSpacing() * 2 + 8);
    layout->addWidget(m_description);
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("P1"));
    bar->setTextVisible(false);
    layout->addWidget(bar);
    auto* buttons = new QHBoxLayout;
    QPushButton* show = button(this, "Command1", QStringLiteral("&Tampilkan"));
    QPushButton* quit = button(this, "Command2", QStringLiteral("&Keluar"));
    buttons->addStretch(1);
    buttons->addWidget(show);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    connect(show, &QPushButton::clicked, this, [this] { tampilkan(); });
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    fillGrid(0);
    setCode(reports::reportGroups().front().firstCode);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) { openTab(tab); });
    setMinimumSize(std::max(540, m_tabs->tabBar()->sizeHint().width() + 40), 460);
    // The keys go to the shown tab's grid from the start: the first Down
    // chooses its first report, Enter runs the chosen one.
    setFocusProxy(m_grids.at(0));
}

void Laporan::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window's focus is the shown grid's before the main window hands
    // the focus to the window it opened.
    if (QTableWidget* grid = m_grids.value(m_tabs->currentIndex())) grid->setFocus(Qt::OtherFocusReason);
}

void Laporan::focusGrid(int tab) {
    QTableWidget* grid = m_grids.value(tab);
    if (!grid) return;
    setFocusProxy(grid);
    if (isVisible()) grid->setFocus(Qt::OtherFocusReason);
}

// About fifteen reports in view at 1366x768.
QSize Laporan::sizeHint() const { return {minimumWidth() + 60, 620}; }

QTableWidget* Laporan::grid(int tab) const { return m_grids.value(tab); }

QString Laporan::descriptionText() const { return m_description->text(); }

void Laporan::fillGrid(int tab) {
    QTableWidget* grid = m_grids.at(tab);
    std::vector<reports::CatalogueRow> rows;
    if (!guarded([&] { rows = reports::catalogueRows(m_db, reports::reportGroups().at(static_cast<size_t>(tab))); }))
        return;                        // said why; the grid keeps what it showed
    const QSignalBlocker quiet(grid);  // filling chooses no row
    grid->setCurrentCell(-1, -1);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < grid->rowCount(); ++r) {
        const reports::CatalogueRow& row = rows[static_cast<size_t>(r)];
        auto* code = new QTableWidgetItem(row.kode);
        auto* title = new QTableWidgetItem(row.laporan);
        // A report not built yet (or a code nothing knows) is listed in grey.
        const bool known = reports::catalogueEntry(row.kode) && reports::reportRegistered(row.kode);
        if (!known) title->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        grid->setItem(r, 0, code);
        grid->setItem(r, 1, title);
    }
}

void Laporan::openTab(int tab) {
    if (tab < 0 || tab >= m_grids.size()) return;
    if (m_tabs->currentIndex() != tab) {
        m_tabs->setCurrentIndex(tab);  // comes back here through currentChanged
        return;
    }
    fillGrid(tab);
    setCode(reports::reportGroups().at(static_cast<size_t>(tab)).firstCode);
    focusGrid(tab);
}

void Laporan::clickRow(int row) {
    QTableWidget* grid = m_grids.at(m_tabs->currentIndex());
    if (!grid->isEnabled() || row < 0 || row >= grid->rowCount()) return;
    setCode(grid->item(row, 0)->text());
}

void Laporan::setCode(const QString& code) {
    m_code = code;
    const reports::CatalogueEntry* entry = reports::catalogueEntry(code);
    m_description->setText(entry ? entry->description : QString());
}

void Laporan::doubleClickRow(int row) {
    clickRow(row);
    tampilkan();
}

void Laporan::tampilkan() { dispatchReport(m_db, m_code); }

bool Laporan::eventFilter(QObject* watched, QEvent* event) {
    auto* grid = qobject_cast<QTableWidget*>(watched);
    if (grid && m_grids.contains(grid) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            // Without a chosen row Enter runs nothing (not the tab's first code).
            if (!key->isAutoRepeat() && grid->currentRow() >= 0) doubleClickRow(grid->currentRow());
            return true;
        }
        // The grid shows one column: Left and Right walk the tabs instead.
        if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && key->modifiers() == Qt::NoModifier) {
            const int step = key->key() == Qt::Key_Left ? -1 : 1;
            openTab((m_tabs->currentIndex() + step + m_tabs->count()) % m_tabs->count());
            return true;
        }
        // Before a row is chosen Down and Up choose the first and the last
        // report: the row chosen is the one the key shows.
        if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && key->modifiers() == Qt::NoModifier &&
            grid->currentRow() < 0 && grid->rowCount() > 0) {
            const int row = key->key() == Qt::Key_Down ? 0 : grid->rowCount() - 1;
            grid->setCurrentCell(row, 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void registerCatalogueScreens(Database& db) {
    setReportGroupBoxes(reportScreenGroupBoxes);
    registerScreen(QStringLiteral("Laporan"), [&db] { return new Laporan(db); });
    registerReportParamScreens(db);
    for (const reports::ReportOpener& o : reports::reportOpeners()) {
        const QString name = o.name;
        registerOpener(name, [&db, name]() -> QWidget* { return openReportFor(db, name); });
    }
}

}  // namespace bx
