#pragma once
// The voucher card "KartuVoucher" (`KartuV`): one customer's voucher
// movements between two days (both included) with the opening balance, the
// sum of the movements and the closing balance, and their print
// `kartuvoucher`. The customer list fills the code, the name and both dates.
#include <QWidget>

class QDateEdit;
class QLineEdit;
class QTableWidget;

namespace bx {

class Database;

class KartuV : public QWidget {
public:
    explicit KartuV(Database& db, QWidget* parent = nullptr);

private:
    void showCard();
    void printCard();
    void showCardHeadings();

    Database& m_db;
    QLineEdit* m_kode;
    QLineEdit* m_nama;
    QDateEdit* m_dari;
    QDateEdit* m_sampai;
    QTableWidget* m_grid;
    QLineEdit* m_awal;
    QLineEdit* m_mutasi;
    QLineEdit* m_akhir;
};

}  // namespace bx
