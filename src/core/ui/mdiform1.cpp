#include "core/ui/mdiform1.h"

#include "core/database.h"
#include "core/settings.h"
#include "platform/ui/message_box.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

namespace bx {

MDIForm1::MDIForm1(Database& db, const QString& userName, bool onSample, QWidget* parent)
    : QMainWindow(parent), m_db(db) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Brantolex Accounting"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdi);
    auto* bar = addToolBar(QStringLiteral("ikon"));
    bar->setObjectName(QStringLiteral("Picture1"));
    bar->setMovable(false);
    bar->addWidget(new QLabel(QStringLiteral("User : "), bar));
    m_user = new QLabel(userName, bar);
    m_user->setObjectName(QStringLiteral("Text2"));
    bar->addWidget(m_user);
    // Working on the sample database is always visible, not only in the start-up message.
    if (onSample) statusBar()->showMessage(QStringLiteral("Anda memakai data contoh: ") + db.location());
    refreshCaption();
    resize(1100, 720);
}

QString MDIForm1::userName() const { return m_user->text(); }

void MDIForm1::refreshCaption() {
    guarded([&] {
        QString name = companyName(m_db);
        setWindowTitle(name.isEmpty() ? QStringLiteral("Brantolex Accounting") : name);
    });
}

}  // namespace bx
