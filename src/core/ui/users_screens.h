#pragma once
// The user screens: new users of either group (`frmtambah`, `frmtambah2`), the
// password change (`ganti`), the rights editors (`Userlist`, `UserList2`), the
// customer's cashier password (`PasKasir`) and the due-date reminder
// (`Reminder`).
#include "core/users.h"

#include <QVector>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QLabel;

namespace bx {

class Database;

class NewUserScreen : public QWidget {
    Q_OBJECT
public:
    NewUserScreen(Database& db, UserGroup group, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSave();
    void toggleAll();

    Database& m_db;
    UserGroup m_group;
    QLineEdit* m_name;
    QLineEdit* m_id;
    QLineEdit* m_pass;
    QLineEdit* m_repeat;
    QVector<QCheckBox*> m_boxes;
    QPushButton* m_all;        // Command2
    QPushButton* m_noneExtra;  // Command4 (accounting only)
};

class PasswordScreen : public QWidget {
    Q_OBJECT
public:
    explicit PasswordScreen(Database& db, QWidget* parent = nullptr);

private:
    void onSave();
    Database& m_db;
    QLineEdit* m_name;
    QLineEdit* m_old;
    QLineEdit* m_new;
    QLineEdit* m_repeat;
};

class RightsEditor : public QWidget {
    Q_OBJECT
public:
    RightsEditor(Database& db, UserGroup group, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void choose(int row);
    void onSave();

    Database& m_db;
    UserGroup m_group;
    QVector<UserRights> m_users;
    QTableWidget* m_grid;
    QLineEdit* m_name;
    QLineEdit* m_pass;  // stays empty: passwords are never read here
    QVector<QCheckBox*> m_boxes;
};

class CashierPasswordScreen : public QWidget {
    Q_OBJECT
public:
    explicit CashierPasswordScreen(Database& db, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyLayout();
    void confirmOld();
    void onSave();

    Database& m_db;
    QLineEdit* m_code;     // Text3
    QLineEdit* m_nameBox;  // Text4
    QLineEdit* m_old;      // Text1
    QLineEdit* m_new;      // Text2
    QLabel* m_oldLabel;
    QPushButton* m_save;
};

class ReminderScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReminderScreen(Database& db, QWidget* parent = nullptr);

private:
    void openDue(bool receivables);
    Database& m_db;
};

void registerUserScreens(Database& db);

}  // namespace bx
