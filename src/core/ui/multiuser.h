#pragma once
// The reset screen of the save lock ("Reset"): frees the lock a dead or failed
// save left taken, and records who did it and why in `reset_log`.
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace bx {

class Database;

class Multiuser : public QWidget {
    Q_OBJECT
public:
    explicit Multiuser(Database& db, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onReset();
    void fitWindow();

    Database& m_db;
    QPushButton* m_reset;    // Command1
    QPushButton* m_note;     // Command3 "Catatan Reset"
    QGroupBox* m_noteFrame;  // Frame2 "Catatan Kesalahan"
    QLineEdit* m_reason;     // Text1
};

}  // namespace bx
