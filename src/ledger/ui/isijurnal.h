#pragma once
// The journal entry screen "Transaksi Jurnal" in its new-journal mode: a
// header (number, date, reference, remark) and any number of debit or credit
// lines entered in the line grid `flexgrid` through floating editors that
// stand over the current line (`tkode` account, `debet`, `kredit`, `tombol` "X").
// "Simpan" posts the journal (kind "um", status "e") once the difference is
// 0; "Cetak" prints the saved journal on the slip `isijurnalr`.
//
// The grid cursor (current line, count of filled lines) belongs to this
// screen's grid; two open entry screens never write into each other's grid,
// and a picker opened for a line writes into that line, wherever it is now.
#include "platform/ui/line_grid.h"

#include <QHash>
#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace bx {

class Database;
struct PickAccount;

class Isijurnal : public QWidget {
    Q_OBJECT
public:
    explicit Isijurnal(Database& db, QWidget* parent = nullptr);

    // The grid cursor: the line (from 1) the editors stand on, and the number
    // of filled lines (rows 1..gridRowCount()).
    int gridRow() const;
    int gridRowCount() const;
    // Text of grid cell (line from 1, column 0..4).
    QString cell(int line, int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Column { ColNo = 0, ColAccount = 1, ColName = 2, ColDebit = 3, ColCredit = 4 };

    void loadAccounts();
    void formNumber();

    LineGrid::Next onEnter(int column);
    LineGrid::Next onAccountEnter();
    LineGrid::Next onDebitEnter();
    LineGrid::Next onCreditEnter();
    void newJournal();
    void save();
    void print();

    void recomputeTotals();
    void pickAccountFor(int line);
    void takePick(quint64 lineKey, const PickAccount& account);

    Database& m_db;
    QHash<QString, std::pair<QString, QString>> m_accounts;  // upper-case number -> number, name

    QLineEdit* m_nomor;      // txtnomor
    QDateEdit* m_date;       // DTPicker1
    QLineEdit* m_dateText;   // Text2
    QLineEdit* m_ref;        // txtref
    QLineEdit* m_ket;        // txtket
    LineGrid* m_grid;        // flexgrid
    QLineEdit* m_account;    // tkode
    QLineEdit* m_debit;      // debet
    QLineEdit* m_credit;     // kredit
    QPushButton* m_remove;   // tombol
    QLineEdit* m_totalDebit;   // tdebet
    QLineEdit* m_totalCredit;  // tkredit
    QLineEdit* m_difference;   // selisih
    QPushButton* m_save;     // cmdsimpan
    QPushButton* m_new;      // Command2
};

}  // namespace bx
