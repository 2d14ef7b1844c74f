#pragma once
// "Jurnal Tidak Balance": the journals of a date range whose lines do not
// add up, kept by this screen and printed as `CetakJsalah`. A double click on
// the heading shows the hidden check for journal lines without a header.
#include "ledger/ledger_checks.h"

#include <QWidget>
#include <vector>

class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace bx {

class Database;

class JurnalSalah : public QWidget {
    Q_OBJECT
public:
    explicit JurnalSalah(Database& db, QWidget* parent = nullptr);

    // "Tampilkan", "Cetak" and "Djurnal tanpa Hjurnal".
    void search();
    void print();
    void findLonelyLines();
    const std::vector<UnbalancedJournal>& found() const { return m_found; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Database& m_db;
    QDateEdit* m_from;         // DTPicker1
    QDateEdit* m_to;           // DTPicker2
    QLineEdit* m_fromText;     // Txttgl1
    QLineEdit* m_toText;       // Txttgl2
    QLabel* m_heading;         // Label3
    QTableWidget* m_grid;      // flexgrid
    QPushButton* m_print;      // Command3
    QPushButton* m_lonely;     // Command2
    QProgressBar* m_progress;  // P1
    std::vector<UnbalancedJournal> m_found;
};

}  // namespace bx
