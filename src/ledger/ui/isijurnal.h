#pragma once
// The journal entry screen "Transaksi Jurnal" in its new-journal mode: a
// header (number, date, reference, remark) and up to 199 debit or credit
// lines entered in the grid `flexgrid` through floating editors that stand
// over the current row (`tkode` account, `debet`, `kredit`, `tombol` "X").
// "Simpan" posts the journal (kind "um", status "e") once the difference is
// 0; "Cetak" prints the saved journal on the slip `isijurnalr`.
//
// The grid cursor (current row, count of filled lines) belongs to this
// screen; two open entry screens never write into each other's grid, and a
// picker opened for a row writes into that row.
#include <QHash>
#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bx {

class Database;

class Isijurnal : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLines = 199;  // line rows of the grid

    explicit Isijurnal(Database& db, QWidget* parent = nullptr);

    // The grid cursor: the line (from 1) the editors stand on, and the number
    // of filled lines (rows 1..gridRowCount()).
    int gridRow() const { return m_row; }
    int gridRowCount() const { return m_count; }
    // Text of grid cell (line from 1, column 0..4).
    QString cell(int line, int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum Column { ColNo = 0, ColAccount = 1, ColName = 2, ColDebit = 3, ColCredit = 4 };

    void loadAccounts();
    void setHeadings();
    void formNumber();
    void setCell(int line, int column, const QString& text);

    void onAccountEnter();
    void onDebitEnter();
    void onCreditEnter();
    void commitLine(double debit, double credit);
    void onGridClicked(int tableRow);
    void removeLine();
    void newJournal();
    void save();
    void print();

    void loadEditors();
    void placeEditors();
    void showEditors(bool visible);
    void recomputeTotals();
    void pickAccountFor(int line);

    Database& m_db;
    QHash<QString, std::pair<QString, QString>> m_accounts;  // upper-case number -> number, name
    int m_row = 1;
    int m_count = 0;
    bool m_loadingEditors = false;

    QLineEdit* m_nomor;      // txtnomor
    QDateEdit* m_date;       // DTPicker1
    QLineEdit* m_dateText;   // Text2
    QLineEdit* m_ref;        // txtref
    QLineEdit* m_ket;        // txtket
    QTableWidget* m_grid;    // flexgrid
    QLineEdit* m_account;    // tkode
    QLineEdit* m_debit;      // debet
    QLineEdit* m_credit;     // kredit
    QPushButton* m_remove;   // tombol
    QLineEdit* m_totalDebit;   // tdebet
    QLineEdit* m_totalCredit;  // tkredit
    QLineEdit* m_difference;   // selisih
    QPushButton* m_save;     // cmdsimpan
};

}  // namespace bx
