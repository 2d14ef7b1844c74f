/*
 * Builds and runs the main window. The constructor makes the MDI area, the menu from
 * mainMenuItems() and the seven-icon bar. It also registers hostChild as the window host, so
 * screens opened anywhere become child windows here, and it puts the dashboard behind them. Menu
 * actions go through runMenuItem and icons through openIcon; both end in openScreen or in starting
 * an outside program. Rights and cashier mode only hide or grey what was built, and
 * refreshAvailability enables items and icons by whether their screens are registered. The event
 * filter draws each icon's four-line frame as the pointer enters, presses and releases.
 */
#include "core/ui/mdiform1.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/orders.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/dashboard.h"
#include "core/ui/main_menu.h"
#include "core/ui/pictograms.h"
#include "core/ui/screen_fit.h"
#include "core/ui/screen_registry.h"
#include "core/user_checks.h"
#include "platform/clock.h"
#include "platform/launch.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_host.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace bx {
namespace {

// Holds this run's window. Being a QPointer, it reads null once that window is destroyed, and
// current() passes that on.
QPointer<MDIForm1> g_current;

// The support page that "Remote Online" opens.
const char* const kSupportPage = "https://support.brantolex.co.id/remote";

// Indexed by icon number minus one, like kIconTips, m_icons, m_frames and m_iconAllowed: icon 3
// takes entry 2 of each.
const Pictogram kIconPictures[7] = {Pictogram::Journal, Pictogram::Sales,   Pictogram::Purchase,  Pictogram::CashBank,
                                    Pictogram::Items,   Pictogram::Payable, Pictogram::Receivable};
const char* const kIconTips[7] = {"Daftar Jurnal",      "Transaksi Penjualan", "Transaksi Pembelian",
                                  "Transaksi Kas-Bank", "Persediaan Barang",   "Transaksi Hutang",
                                  "Transaksi Piutang"};

// Submenus whose opening hides the icon frames.
const char* const kFrameHidingMenus[] = {"mjurnal", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "mpass"};

// Side of the square box around each icon; the button sits 4 px inside it, and the four 2 px frame
// lines lie on its edges.
constexpr int kIconBox = 50;

// Tries each command in order, the first string being the program and the rest its arguments, and
// stops at the first that starts. Returns false when none does or the list is empty.
bool startFirst(const QList<QStringList>& commands) {
    for (const QStringList& command : commands)
        if (QProcess::startDetached(command.first(), command.mid(1))) return true;
    return false;
}

}  // namespace

MDIForm1* MDIForm1::current() { return g_current.data(); }

MDIForm1::MDIForm1(Database& db, const QString& userName, bool onSample, QWidget* parent)
    : QMainWindow(parent), m_db(db) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Brantolex Accounting"));
    // Recorded first; the destructor clears the window host only while this is still the current
    // window.
    g_current = this;
    m_mdi = new QMdiArea(this);
    // When a window closes (a picker), the one used before it takes the keys
    // again, not the next in creation order.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(QColor(200, 212, 228));
    m_mdi->viewport()->setMouseTracking(true);
    // Through eventFilter, the viewport's mouse moves hide the icon frames and its resizes keep
    // the dashboard covering it. The filter is installed before the dashboard exists, hence its
    // null check there.
    m_mdi->viewport()->installEventFilter(this);
    setCentralWidget(m_mdi);
    // Ctrl+F4 closes the active child window, also one without a "Keluar" of
    // its own (the reminder) or with every button greyed (the reset screen).
    auto* closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    connect(closeChild, &QShortcut::activated, m_mdi, &QMdiArea::closeActiveSubWindow);

    // Order matters: buildIconBar creates m_user, which the next line fills, and
    // refreshAvailability further down needs m_items, m_icons and the dashboard all made.
    buildMenu();
    buildIconBar();
    m_user->setText(userName);
    // From here on, every window opened through the window host becomes a sub-window of this MDI
    // area, via hostChild.
    setWindowHost([this](QWidget* w) { hostChild(w); });
    // Working on the sample database is always visible, not only in the start-up
    // message: a permanent part of the status bar, which menu hints never cover.
    m_sampleNotice = new QLabel(this);
    m_sampleNotice->setObjectName(QStringLiteral("sampleNotice"));
    m_sampleNotice->setStyleSheet(QStringLiteral("font-weight: bold; color: #9c2a00; padding: 0 6px;"));
    statusBar()->addPermanentWidget(m_sampleNotice);
    m_sampleNotice->setVisible(onSample);
    if (onSample) m_sampleNotice->setText(QStringLiteral("Anda memakai data contoh: ") + shownLocation(db.location()));

    // Load: icon frames hidden, the dashboard shown (its own load runs now),
    // the company name as caption, the expired orders marked.
    Sembunyi();
    // A child of the viewport, not a sub-window: lower() keeps it beneath every child window, and
    // the viewport's resize events keep it the viewport's size.
    m_dashboard = new Dashboard(db, m_mdi->viewport());
    m_dashboard->setGeometry(m_mdi->viewport()->rect());
    m_dashboard->lower();
    m_dashboard->show();
    // The dashboard reports the pointer leaving its picture, which hides the icon frames just as a
    // mouse move over the bars does.
    connect(m_dashboard, &Dashboard::pointerOutsidePicture, this, &MDIForm1::Sembunyi);
    m_dashboard->setHeading(windowTitle());
    // Changing the title triggers changeEvent, which copies it to the dashboard heading set just
    // above.
    refreshCaption();
    // Runs only when mayDo allows Action::MarkExpiredOrders for this user; the marking uses
    // today's date from the clock.
    if (mayDo(m_db, Action::MarkExpiredOrders)) guarded([&] { markExpiredOrders(m_db, clock::today()); });
    refreshAvailability();
    // The document screens (sales, purchases) are wide: the main window takes
    // the whole screen, as the program's users expect of it.
    const QScreen* shown = screen();
    // Falls back to 1100 by 720 when the window has no screen.
    resize(shown ? shown->availableSize() : QSize(1100, 720));
}

MDIForm1::~MDIForm1() {
    // Clears the host only if this is still the current window, so a host set by another main
    // window is left in place.
    if (g_current == this) setWindowHost({});
}

QString MDIForm1::userName() const { return m_user->text(); }

// Unlike the constructor, this clears the notice's text when onSample is false.
void MDIForm1::showCompany(bool onSample) {
    m_sampleNotice->setVisible(onSample);
    m_sampleNotice->setText(onSample ? QStringLiteral("Anda memakai data contoh: ") + shownLocation(m_db.location())
                                     : QString());
    refreshCaption();
    m_dashboard->refreshReminders();
    guarded([&] { markExpiredOrders(m_db, clock::today()); });
}

void MDIForm1::refreshCaption() {
    guarded([&] {
        QString name = companyName(m_db);
        // An empty company name falls back to the fixed default caption; the new title reaches the
        // dashboard through changeEvent.
        setWindowTitle(name.isEmpty() ? QStringLiteral("Brantolex Accounting") : name);
    });
}

void MDIForm1::buildMenu() {
    QMenu* top = menuBar()->addMenu(QStringLiteral("&Menu"));
    top->setObjectName(QString::fromLatin1(kTopMenu));
    top->menuAction()->setObjectName(QString::fromLatin1(kTopMenu));
    // Maps submenu names to built menus, seeded with the top one. Each item's parent is looked up
    // here, so mainMenuItems() must list every submenu before the items it holds.
    QHash<QString, QMenu*> menus{{QString::fromLatin1(kTopMenu), top}};
    for (const MenuItemDef& item : mainMenuItems()) {
        QMenu* parentMenu = menus.value(QString::fromLatin1(item.parent));
        const QString name = QString::fromLatin1(item.name);
        QAction* action = nullptr;
        if (item.submenu) {
            QMenu* sub = parentMenu->addMenu(QString::fromUtf8(item.caption));
            sub->setObjectName(name);
            menus.insert(name, sub);
            action = sub->menuAction();
        } else {
            action = parentMenu->addAction(QString::fromUtf8(item.caption));
            // A plain item runs through runMenuItem with its definition; a submenu gets no handler
            // of its own.
            connect(action, &QAction::triggered, this, [this, &item] { runMenuItem(item); });
        }
        // A submenu's own action takes the item's name too, so m_items holds submenus and plain
        // items alike.
        action->setObjectName(name);
        m_items.insert(name, action);
        // The separator goes into the parent menu after this item, whether the item is a submenu
        // or an action.
        if (item.separatorAfter) parentMenu->addSeparator();
    }
    // Names that were not built are skipped by the lookup. Each submenu found hides the icon
    // frames as it is about to open.
    for (const char* name : kFrameHidingMenus)
        if (QMenu* m = menus.value(QString::fromLatin1(name)))
            connect(m, &QMenu::aboutToShow, this, &MDIForm1::Sembunyi);
}

void MDIForm1::buildIconBar() {
    auto* bar = addToolBar(QStringLiteral("ikon"));
    bar->setObjectName(QStringLiteral("Picture1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setMouseTracking(true);
    bar->installEventFilter(this);
    // Builds icons 1 to 7, each a fixed box holding a tool button and four frame lines; the lists
    // appended below all stay in icon order.
    for (int n = 1; n <= 7; ++n) {
        auto* box = new QWidget(bar);
        box->setFixedSize(kIconBox, kIconBox);
        auto* button = new QToolButton(box);
        button->setObjectName(QStringLiteral("ikon%1").arg(n));
        // 42 px square at offset 4, clear of the 2 px lines on the box's edges.
        button->setGeometry(4, 4, kIconBox - 8, kIconBox - 8);
        button->setAutoRaise(true);
        button->setIconSize(QSize(36, 36));
        // The pictogram is drawn at 72 and shown at the 36 px icon size.
        button->setIcon(QIcon(pictogram(kIconPictures[n - 1], 72)));
        button->setToolTip(QString::fromUtf8(kIconTips[n - 1]));
        // The button's Enter, mouse press and mouse release events drive its frame in eventFilter.
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, n] { openIcon(n); });
        QList<QFrame*> lines;
        // Left, top, bottom, right: the order m_frames keeps, and 'a' to 'd' in the names below.
        const QRect edges[4] = {QRect(0, 0, 2, kIconBox), QRect(0, 0, kIconBox, 2), QRect(0, kIconBox - 2, kIconBox, 2),
                                QRect(kIconBox - 2, 0, 2, kIconBox)};
        for (int e = 0; e < 4; ++e) {
            auto* line = new QFrame(box);
            // Names run grs<icon><edge>: icon 3's bottom line (e=2) is grs3c.
            line->setObjectName(QStringLiteral("grs%1%2").arg(QString::number(n), QChar(u'a' + e)));
            line->setGeometry(edges[e]);
            line->setAutoFillBackground(true);
            lines.append(line);
        }
        bar->addWidget(box);
        m_icons.append(button);
        m_frames.append(lines);
        // Every icon starts allowed; only applyRights clears this, and nothing in this file sets
        // it back.
        m_iconAllowed.append(true);
        // Colours the frame raised; the constructor's Sembunyi then hides the lines until the
        // pointer enters.
        paintFrame(n, false);
    }
    bar->addSeparator();
    auto* userCaption = new QLabel(QStringLiteral("User : "), bar);
    userCaption->setStyleSheet(QStringLiteral("font-weight: bold; margin-left: 12px;"));
    bar->addWidget(userCaption);
    m_user = new QLabel(bar);
    m_user->setObjectName(QStringLiteral("Text2"));
    m_user->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f4e79;"));
    bar->addWidget(m_user);

    // The break puts Picture2 on its own row below: a 6 px strip whose mouse moves, through
    // eventFilter, hide the icon frames.
    addToolBarBreak();
    auto* second = addToolBar(QStringLiteral("Picture2"));
    second->setObjectName(QStringLiteral("Picture2"));
    second->setMovable(false);
    second->setFixedHeight(6);
    second->setMouseTracking(true);
    second->installEventFilter(this);
}

void MDIForm1::hostChild(QWidget* window) {
    // A window already hosted has a sub-window frame as its parent; then it is only brought
    // forward, not added again.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        // Open already, perhaps behind another: in front again, and the keys
        // back where they were in it (or on it), never left in the other.
        sub->showNormal();
        sub->raise();
        m_mdi->setActiveSubWindow(sub);
        QWidget* keys = QApplication::focusWidget();
        // Only while the main window is active and the keys sit outside this frame. The widget
        // that last had focus in the window takes them back, or the window itself when that widget
        // is disabled or not visible.
        if (isActiveWindow() && !sub->isAncestorOf(keys)) {
            QWidget* last = window->focusWidget();
            (last && last->isEnabled() && last->isVisible() ? last : window)->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // A child window lives until it is closed; a screen closing itself (after
    // "Simpan", say) takes its frame with it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_mdi->addSubWindow(window);
    // The frame menu's own Ctrl+F4 would make the main window's one ambiguous
    // (and then neither closes): within the frame menu only.
    if (QMenu* frameMenu = sub->systemMenu())
        for (QAction* action : frameMenu->actions())
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4))
                action->setShortcutContext(Qt::WidgetShortcut);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Deleting the screen closes its frame, which then deletes itself via WA_DeleteOnClose. The
    // connection is queued, so the close runs after the destruction has finished, not inside it.
    connect(window, &QObject::destroyed, sub, &QMdiSubWindow::close, Qt::QueuedConnection);
    sub->setWindowTitle(window->windowTitle());
    window->show();
    // Sizes the frame to the screen's size hint before showing it.
    sub->adjustSize();
    sub->show();
    // At 1366x768 the document screens are taller than the room: every child
    // window fits, scrolling where its screen cannot shrink.
    if (m_mdi->isVisible()) fitChildWindow(sub, window, m_mdi->viewport()->size());
    m_mdi->setActiveSubWindow(sub);
    // The keys are in the window opened, on the window itself where nothing
    // of it takes them yet (every button disabled): Escape there closes it.
    QWidget* keys = QApplication::focusWidget();
    // Same test as for a reopened window, but here the window itself always takes the keys.
    if (isActiveWindow() && !sub->isAncestorOf(keys)) window->setFocus(Qt::OtherFocusReason);
}

void MDIForm1::refreshAvailability() {
    // Only items that open a screen are touched, each enabled exactly when its screen name is
    // registered; submenus and commands keep their state.
    for (const MenuItemDef& item : mainMenuItems())
        if (item.screen)
            m_items.value(QString::fromLatin1(item.name))
                ->setEnabled(screenRegistered(QString::fromLatin1(item.screen)));
    for (int n = 1; n <= 7; ++n)
        m_icons[n - 1]->setEnabled(m_iconAllowed[n - 1] && screenRegistered(QString::fromLatin1(iconScreen(n))));
    m_dashboard->refreshAvailability();
}

void MDIForm1::setItemDenied(QAction* item) {
    // The bxDenied mark lets applyCashierMode tell an item hidden by rights from one hidden only
    // by cashier mode.
    item->setProperty("bxDenied", true);
    item->setVisible(false);
}

void MDIForm1::applyRights(const QString& flag) {
    for (const RightPosition& r : accountingRights()) {
        // rightDenied decides per position from the flag; allowed positions change nothing, so
        // earlier denials stay.
        if (!rightDenied(flag, r.pos)) continue;
        for (const QString& caption : r.menus)
            for (QAction* item : std::as_const(m_items))
                if (item->text() == caption) setItemDenied(item);
        // A position's icon is numbered 1 to 7; 0 or less means it withdraws no icon.
        if (r.icon > 0) {
            m_iconAllowed[r.icon - 1] = false;
            m_icons[r.icon - 1]->setEnabled(false);
        }
    }
    m_dashboard->applyRights(flag);
}

void MDIForm1::applyCashierMode(bool on) {
    // Turning the mode on shows these two only if rights have not denied them; turning it off
    // hides them either way.
    for (const char* name : {"m75", "mpr"}) {
        QAction* item = m_items.value(QString::fromLatin1(name));
        item->setVisible(on && !item->property("bxDenied").toBool());
    }
    // Only an already open purchase list is updated here; when none is open, this does nothing.
    if (QWidget* list = openInstance(QStringLiteral("Htpembelian")))
        if (auto* button = list->findChild<QWidget*>(QStringLiteral("cmdEtalase")))
            button->setVisible(on && loginState().allowed(QStringLiteral("CEtalase")));
}

void MDIForm1::applyLogin(const LoginState& state) {
    // Cashier mode first, then rights, so any item that rights deny ends hidden whatever cashier
    // mode set.
    applyCashierMode(state.cashierMode);
    applyRights(state.flag);
}

void MDIForm1::openIcon(int n) {
    // Denied icons are greyed too, but a click that arrives anyway opens nothing.
    if (!m_iconAllowed[n - 1]) return;
    openScreen(QString::fromLatin1(iconScreen(n)));
    // The icon frames are hidden again once the screen is opened.
    Sembunyi();
}

void MDIForm1::runMenuItem(const MenuItemDef& item) {
    const QString name = QString::fromLatin1(item.name);
    const QString screen = item.screen ? QString::fromLatin1(item.screen) : QString();
    // Builds a callback for openScreen that shows the named button on the opened screen when it
    // has one; a missing button is ignored.
    auto showButton = [](const char* button) {
        return [button](QWidget* w) {
            if (auto* b = w->findChild<QWidget*>(QString::fromLatin1(button))) b->setVisible(true);
        };
    };
    // Items are chosen by objectName. Those not named below open their screen when they have one,
    // and the rest do nothing.
    if (name == QLatin1String("mkel")) {
        close();
    } else if (name == QLatin1String("mcal")) {
        // Tries the calculator programs in this order and shows a message only when none of them
        // starts.
        if (!startFirst({{QStringLiteral("calc")},
                         {QStringLiteral("gnome-calculator")},
                         {QStringLiteral("kcalc")},
                         {QStringLiteral("galculator")},
                         {QStringLiteral("xcalc")}}))
            showMessage(QStringLiteral("Program Calculator tidak ada"), QStringLiteral("Pesan"));
    } else if (name == QLatin1String("mnRs")) {
        // Regional settings: the first of these three programs that starts wins.
        if (!startFirst({{QStringLiteral("rundll32.exe"), QStringLiteral("shell32.dll,Control_RunDLL intl.cpl,,4")},
                         {QStringLiteral("gnome-control-center"), QStringLiteral("region")},
                         {QStringLiteral("systemsettings"), QStringLiteral("kcm_regionandlang")}}))
            showMessage(QStringLiteral("Pengaturan regional tidak dapat dibuka"), QStringLiteral("Pesan"));
    } else if (name == QLatin1String("rol")) {
        // If openWebPage fails, only a message is shown; nothing else changes.
        if (!openWebPage(QString::fromLatin1(kSupportPage)))
            showMessage(QStringLiteral("Program Browser tidak ada"), QStringLiteral("Pesan"));
    } else if (name == QLatin1String("m25")) {
        // These three open their screen with one otherwise hidden button made visible.
        openScreen(screen, showButton("Command4"));
    } else if (name == QLatin1String("m24")) {
        openScreen(screen, showButton("Command3"));
    } else if (name == QLatin1String("MnBD")) {
        openScreen(screen, showButton("CmdSimpan3"));
    } else if (name == QLatin1String("m44")) {
        openScreen(screen, [](QWidget* w) {
            // A list kept loaded after a pick drops its pick button.
            QMetaObject::invokeMethod(w, "openAsBrowser");
            const LoginState& s = loginState();
            // cmd_cek follows the CEditHpp right; cmdEtalase is offered only in cashier mode with
            // the CEtalase right.
            if (auto* b = w->findChild<QWidget*>(QStringLiteral("cmd_cek")))
                b->setEnabled(s.allowed(QStringLiteral("CEditHpp")));
            if (auto* b = w->findChild<QWidget*>(QStringLiteral("cmdEtalase"))) {
                const bool offered = s.cashierMode && s.allowed(QStringLiteral("CEtalase"));
                b->setVisible(offered);
                b->setEnabled(false);  // the list enables it when a purchase is chosen
            }
        });
    } else if (name == QLatin1String("m72")) {
        guarded([&] {
            // An empty barang table stops here with a message; the screen opens only when there is
            // at least one row.
            if (m_db.scalar(QStringLiteral("SELECT count(*) FROM barang")).toInt() == 0) {
                showMessage(QStringLiteral("Data Barang Belum Ada !"), QStringLiteral("Pesan"));
                return;
            }
            openScreen(screen);
        });
    } else if (name == QLatin1String("m86")) {
        guarded([&] {
            // Opens only when some cekhpp row has status 'k'; otherwise it shows a message and
            // does nothing else.
            if (m_db.scalar(QStringLiteral("SELECT count(*) FROM cekhpp WHERE status = 'k'")).toInt() == 0) {
                showMessage(QStringLiteral("Belum ada konfirmasi harga !"), QStringLiteral("Pesan"));
                return;
            }
            openScreen(screen);
        });
    } else if (!screen.isEmpty()) {
        openScreen(screen);
    }
}

void MDIForm1::Sembunyi() {
    // Loops up to m_frames.size(), which is 7 once the icon bar is built; before that it does
    // nothing.
    for (int n = 1; n <= m_frames.size(); ++n) showFrame(n, false);
}

void MDIForm1::showFrame(int icon, bool show) {
    // icon is 1-based, from 1 to 7.
    for (QFrame* line : m_frames[icon - 1]) line->setVisible(show);
}

void MDIForm1::paintFrame(int icon, bool pressed) {
    // Raised: light left and top, dark bottom and right; pressed the other way round.
    const QColor dark = palette().color(QPalette::WindowText);
    const QColor light = palette().color(QPalette::Light);
    const QList<QFrame*>& lines = m_frames[icon - 1];
    for (int e = 0; e < 4; ++e) {
        const bool leftOrTop = e < 2;
        QPalette p = lines[e]->palette();
        // leftOrTop == pressed chooses dark. Raised, the top line (e=1) gets light and the bottom
        // (e=2) dark; pressed, the top is dark and the bottom light.
        p.setColor(QPalette::Window, leftOrTop == pressed ? dark : light);
        lines[e]->setPalette(p);
    }
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event) {
    if (auto* button = qobject_cast<QToolButton*>(watched)) {
        // indexOf gives -1 for a button not among the icons, so n is 0 and the event is ignored.
        const int n = int(m_icons.indexOf(button)) + 1;
        if (n > 0) {
            if (event->type() == QEvent::Enter) {
                // Entering an icon hides every other frame first, so only one frame shows at a
                // time.
                Sembunyi();
                paintFrame(n, false);
                showFrame(n, true);
            } else if (event->type() == QEvent::MouseButtonPress) {
                paintFrame(n, true);
            } else if (event->type() == QEvent::MouseButtonRelease) {
                paintFrame(n, false);
            }
        }
    } else if (event->type() == QEvent::MouseMove) {
        // A mouse move over any other watched object (the two bars or the MDI viewport) hides all
        // frames.
        Sembunyi();
    } else if (m_dashboard && watched == m_mdi->viewport() && event->type() == QEvent::Resize) {
        // Keeps the dashboard exactly covering the viewport; m_dashboard is null until the
        // constructor has made it.
        m_dashboard->setGeometry(m_mdi->viewport()->rect());
    }
    // Never consumes an event: the frames change as a side effect and the event goes on.
    return QMainWindow::eventFilter(watched, event);
}

void MDIForm1::changeEvent(QEvent* event) {
    // The dashboard repeats the caption (the company name) as its heading.
    if (event->type() == QEvent::WindowTitleChange && m_dashboard) m_dashboard->setHeading(windowTitle());
    QMainWindow::changeEvent(event);
}

void MDIForm1::closeEvent(QCloseEvent* event) {
    // A document screen holding unsaved lines asks first; "Tidak" on any of
    // them keeps the program open with every screen as it was.
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (!mayDropUnsaved(sub->widget())) {
            m_mdi->setActiveSubWindow(sub);
            event->ignore();
            return;
        }
    // Closing the main window closes the dashboard, which ends the program.
    QMainWindow::closeEvent(event);
    // The dashboard is closed only when the close went through; an ignored event leaves it open.
    if (event->isAccepted()) m_dashboard->close();
}

}  // namespace bx
