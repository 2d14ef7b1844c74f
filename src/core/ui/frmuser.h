#pragma once
// The login screen, the program's start screen.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace bx {

class Database;
class MDIForm1;

class FrmUser : public QDialog {
    Q_OBJECT
public:
    FrmUser(Database& db, bool onSample, QWidget* parent = nullptr);
    // The main window the successful login opened (nullptr before).
    MDIForm1* mainWindow() const { return m_main; }
    // Starts with this user name filled in and the keys in the password box.
    void setUserName(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onOk();
    Database& m_db;
    bool m_onSample;
    QLineEdit* m_user;      // txtuser
    QLineEdit* m_password;  // txtPassword
    QPushButton* m_ok;      // Command1
    QPushButton* m_cancel;  // Command2
    MDIForm1* m_main = nullptr;
};

}  // namespace bx
