#include "core/ui/start_screens.h"

#include "core/lokasi.h"
#include "core/ui/frmsplash.h"
#include "core/ui/frmuser.h"
#include "core/ui/new_database_screens.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/window_host.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace bx {

namespace {

// Posts its work on the window's first paint, or as the window goes.
class FirstPaintWork : public QObject {
public:
    FirstPaintWork(QWidget* window, std::function<void()> work) : QObject(window), m_work(std::move(work)) {
        window->installEventFilter(this);
    }
    ~FirstPaintWork() override { post(); }
    FirstPaintWork(const FirstPaintWork&) = delete;
    FirstPaintWork& operator=(const FirstPaintWork&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == parent()) {
            post();
            deleteLater();
        }
        return false;
    }

private:
    void post() {
        if (!m_work) return;
        QTimer::singleShot(0, qApp, std::move(m_work));
        m_work = nullptr;
    }
    std::function<void()> m_work;
};

FrmUser* showLogin(Database& db, bool onSample, const QString& userName) {
    auto* login = new FrmUser(db, onSample);
    login->setAttribute(Qt::WA_DeleteOnClose);
    if (!userName.isEmpty()) login->setUserName(userName);
    dressWindow(login);
    login->show();
    login->activateWindow();
    // The splash comes over the login once the login is on the screen; the
    // login keeps the keys.
    afterFirstPaint(login, [login = QPointer<FrmUser>(login)] {
        if (!login || !login->isVisible()) return;
        auto* splash = new FrmSplash(false);
        splash->show();
        login->activateWindow();
    });
    return login;
}

}  // namespace

void afterFirstPaint(QWidget* window, std::function<void()> work) { new FirstPaintWork(window, std::move(work)); }

QWidget* showStartScreens(Database& db, const ResolvedDatabase& resolved) {
    if (!resolved.noCompanyYet) return showLogin(db, resolved.isSample, {});
    // Closed with a first user typed, it asks as every entry screen does.
    auto* screen = typedDataGuarded(
        new DatabaseBaru(db, CompanyHere{[&db](const QString& userName) { showLogin(db, false, userName); },
                                         [] { QApplication::exit(0); }}));
    showOwnWindow(screen);
    return screen;
}

}  // namespace bx
