#pragma once
// `Konsolidasi`: sends one month's account movements of the database in use
// to another company database as one journal there, in five steps: the
// journal's date and remark, the target database, the month, the link check
// and the send.
#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace bx {

class Database;

class Konsolidasi : public QWidget {
    Q_OBJECT
public:
    explicit Konsolidasi(Database& db, QWidget* parent = nullptr);

private:
    void chooseTarget();
    void prepare();
    void checkLinks();
    void send();
    bool prepared() const;

    Database& m_db;
    QDateEdit* m_date;         // DTPicker1
    QLineEdit* m_dateText;     // Text1
    QLineEdit* m_remark;       // txtket
    QLineEdit* m_target;       // Text3
    QGroupBox* m_periodFrame;  // Frame3
    QComboBox* m_month;        // Combo1
    QComboBox* m_year;         // Combo2
    QProgressBar* m_bar;       // P1
    QLabel* m_readyMonth;      // the month of the last preparation
    QLabel* m_readyYear;
    QWidget* m_readyLabels;
    QPushButton* m_check;  // Command2
    QPushButton* m_send;  // Command1
    int m_preparedMonth = 0;
    int m_preparedYear = 0;
};

}  // namespace bx
