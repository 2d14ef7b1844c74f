#pragma once
// The main window: every other screen opens inside it as a child window.
#include <QMainWindow>

class QMdiArea;
class QLabel;

namespace bx {

class Database;

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    MDIForm1(Database& db, const QString& userName, bool onSample, QWidget* parent = nullptr);
    QMdiArea* mdiArea() const { return m_mdi; }
    // Text2: the user name as typed at login.
    QString userName() const;
    // Caption: the company name, "Brantolex Accounting" when there is none.
    void refreshCaption();

private:
    Database& m_db;
    QMdiArea* m_mdi;
    QLabel* m_user;
};

}  // namespace bx
