/*
 * Login dialog. Enter moves between fields, but the password box is filtered so that Enter there
 * runs onOk. onOk checks the typed name and password with checkLogin, and on failure reports the
 * reason and moves focus to the box at fault. On success it starts the session, opens MDIForm1
 * maximised, possibly opens SETUP, applies the login state, and accepts the dialog.
 */
#include "core/ui/frmuser.h"

#include "core/login.h"
#include "core/login_state.h"
#include "core/ui/mdiform1.h"
#include "core/ui/screen_registry.h"
#include "core/ui/screen_rights.h"
#include "platform/messages.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace bx {

FrmUser::FrmUser(Database& db, bool onSample, QWidget* parent)
    : QDialog(parent), m_db(db), m_onSample(onSample) {
    setObjectName(QStringLiteral("frmuser"));
    setWindowTitle(QStringLiteral("Login"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("User Name"), this), 0, 0);
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("txtuser"));
    // Caps the typed length at the stored limits.
    m_user->setMaxLength(kUserNameMax);
    grid->addWidget(m_user, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setMaxLength(kPasswordMax);
    m_password->setEchoMode(QLineEdit::Password);
    // Enter in this box is handled by eventFilter, which runs onOk.
    m_password->setProperty("bxOwnEnter", true);
    grid->addWidget(m_password, 1, 1);
    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_cancel = new QPushButton(QStringLiteral("Batal"), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    // With autoDefault off, Enter does not press OK or Batal as the dialog's default button.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    installEnterAsTab(this);
    m_user->installEventFilter(this);
    m_password->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &FrmUser::onOk);
    // "Batal" ends the program.
    connect(m_cancel, &QPushButton::clicked, this, [] { QApplication::exit(0); });
    setTabOrder(m_user, m_password);
    setTabOrder(m_password, m_ok);
    m_user->setFocus();
}

void FrmUser::setUserName(const QString& name) {
    m_user->setText(name);
    m_password->setFocus();
}

bool FrmUser::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::FocusIn) {
        // Entering either box selects its whole text (after Qt's own focus handling).
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    } else if (edit == m_password && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return and Enter in the password box submit the login, and the key goes no further.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            onOk();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmUser::onOk() {
    // guarded wraps the whole check so that a failure in the login steps goes through it.
    guarded([&] {
        const QString typedUser = m_user->text();
        LoginAttempt attempt = checkLogin(m_db, typedUser, m_password->text());
        switch (attempt.outcome) {
        case LoginOutcome::MissingInput:
            QApplication::beep();
            showMessage(loginMessage(attempt.outcome), QStringLiteral("Pesan"), MessageIcon::Information);
            // The keys go to the box left empty.
            (m_user->text().isEmpty() ? m_user : m_password)->setFocus();
            return;
        case LoginOutcome::UnknownUser:
            showMessage(loginMessage(attempt.outcome), QStringLiteral("Pesan"), MessageIcon::Information);
            m_user->setFocus();
            m_user->selectAll();
            return;
        case LoginOutcome::WrongPassword:
            showMessage(loginMessage(attempt.outcome), QStringLiteral("Pesan"), MessageIcon::Information);
            m_password->setFocus();
            m_password->selectAll();
            return;
        case LoginOutcome::Ok: break;
        }
        // The session starts before the main window is built.
        startSession(m_db, attempt, typedUser);
        m_main = new MDIForm1(m_db, typedUser, m_onSample);
        m_main->setAttribute(Qt::WA_DeleteOnClose);
        m_main->showMaximized();
        // A new database: the first-run wizard opens on top of the main window,
        // before the user's rights are applied.
        if (loginState().setupWizard && screenAllowed(QStringLiteral("SETUP"), loginState().flag))
            openScreen(QStringLiteral("SETUP"));
        // The login state is applied after the wizard, whether or not it opened.
        m_main->applyLogin(loginState());
        accept();
    });
}

}  // namespace bx
