#include "core/ui/screen_registry.h"

#include "core/login_state.h"
#include "core/ui/screen_rights.h"
#include "core/user_checks.h"
#include "platform/messages.h"
#include "platform/ui/window_host.h"

#include <QAbstractItemView>
#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace bx {
namespace {

struct Entry {
    ScreenFactory factory;
    ScreenKind kind = ScreenKind::Child;
    QPointer<QWidget> open;
    bool opener = false;  // the factory runs on every opening
};

QHash<QString, Entry>& registry() {
    static QHash<QString, Entry> entries;
    return entries;
}

// A closed screen is hidden while it waits for its deletion. A minimised child
// window hides its screen too, but that screen is still open.
bool stillOpen(QWidget* screen) {
    if (!screen) return false;
    if (!screen->isHidden()) return true;
    auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    return frame && !frame->isHidden() && frame->isMinimized();
}

}  // namespace

void registerScreen(const QString& name, ScreenFactory factory, ScreenKind kind) {
    Entry& e = registry()[name];
    e.factory = std::move(factory);
    e.kind = kind;
}

void registerOpener(const QString& name, ScreenFactory factory) {
    registerScreen(name, std::move(factory));
    registry()[name].opener = true;
}

void unregisterScreen(const QString& name) { registry().remove(name); }

bool screenRegistered(const QString& name) { return registry().contains(name); }

QStringList registeredScreens() {
    QStringList names = registry().keys();
    names.sort();
    return names;
}

ScreenKind screenKind(const QString& name) { return registry().value(name).kind; }

QWidget* openInstance(const QString& name) {
    auto it = registry().find(name);
    if (it == registry().end() || !stillOpen(it->open)) return nullptr;
    return it->open.data();
}

bool mayOpenScreen(const QString& name) {
    if (screenAllowed(name, loginState().flag)) return true;
    showMessage(missingRightText());
    return false;
}

namespace {

// A grid that is only read is one Tab stop: the arrows move in it, Tab goes
// on to the next control instead of from cell to cell.
void leaveReadOnlyGridsByTab(QWidget* screen) {
    for (QAbstractItemView* view : screen->findChildren<QAbstractItemView*>())
        if (view->editTriggers() == QAbstractItemView::NoEditTriggers) view->setTabKeyNavigation(false);
}

}  // namespace

QWidget* openScreen(const QString& name, const std::function<void(QWidget*)>& prepare) {
    auto it = registry().find(name);
    if (it == registry().end()) return nullptr;
    // The menu hides what a user may not open; a list's or a picker's button
    // leading to the same screen is held to the same rights here.
    if (!mayOpenScreen(name)) return nullptr;
    // A screen that was closed is waiting for its deletion: build a new one.
    QWidget* screen = !it->opener && stillOpen(it->open) ? it->open.data() : nullptr;
    if (!screen) {
        screen = it->factory();
        if (!screen) return nullptr;
        if (screen->objectName().isEmpty()) screen->setObjectName(name);
        leaveReadOnlyGridsByTab(screen);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        it = registry().find(name);  // the factory may have registered screens meanwhile
        it->open = screen;
    }
    if (prepare) prepare(screen);
    if (it->kind == ScreenKind::Child) {
        showChildWindow(screen);
    } else {
        showOwnWindow(screen);
    }
    return screen;
}

}  // namespace bx
