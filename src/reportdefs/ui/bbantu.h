#pragma once
// The account card "Buku Bantu" ("Buku Bantu Perkiraan"): one detail
// account's lines in a date range with the balance before the range, the
// totals, the movement and the closing balance; a clicked line shows its
// whole journal. "Cetak" previews `rdbbantu` (with or without the balance
// after each line, computed in memory), "Export Ke Excel" writes the sheet
// "BUKU BANTU PERKIRAAN". Nothing on this screen writes to the ledger.
#include "reportdefs/account_card.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace bx {

class Database;

class Bbantu : public QWidget {
    Q_OBJECT
public:
    explicit Bbantu(Database& db, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // The account handed over (balance list, picker): shown and refreshed.
    Q_INVOKABLE void setAccount(const QString& perkiraan, const QString& deskripsi);
    void setRange(const QDate& from, const QDate& to);
    // Refreshes the card ("Tampilkan").
    void isi_data();
    void journalClicked();
    void print();
    void exportCard();

    const AccountCard& card() const { return m_card; }

private:
    void tampil();

    Database& m_db;
    AccountCard m_card;
    QLineEdit* m_kode;      // txtkode
    QLineEdit* m_nama;      // txtnama
    QLineEdit* m_fromText;  // Text6
    QLineEdit* m_toText;    // Text7
    QDateEdit* m_from;      // DTPicker2
    QDateEdit* m_to;        // DTPicker1
    QLineEdit* m_opening;   // txtSalAwal
    QTreeWidget* m_list;    // ListView1
    QLineEdit* m_debit;     // txtdebet
    QLineEdit* m_credit;    // txtkredit
    QLineEdit* m_movement;  // txtsaldo
    QLineEdit* m_closing;   // TxtSalAkhir
    QTableWidget* m_grid;   // flexgrid
    QLineEdit* m_debit2;    // txtdebet2
    QLineEdit* m_credit2;   // txtkredit2
    QPushButton* m_print;   // CmdCetak
    QPushButton* m_export;  // Command9
};

}  // namespace bx
