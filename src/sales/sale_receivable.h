#pragma once
// The receivable a sale leaves (`simpanpiutang`): one open `piutang` row
// numbered "RN..." from the user's counter, and its first line in
// `dtrpiutang`. Runs inside the calling save's transaction. The online
// ledger import writes its receivables with it too.
#include <QDate>
#include <QString>

namespace bx {

class Database;

struct SaleReceivable {
    QString kodePelanggan;
    QString namaPelanggan;
    QString noRefSale;  // `piutang.no_ref`: the sale's number
    QString noRefLine;  // `dtrpiutang.no_ref`: the order, the typed reference or the adjusted sale
    QString sales;      // salesman
    QDate tanggal;      // the sale's date
    QDate jatuhTempo;   // due date
    QString keterangan;
    double amount = 0;  // the rest owed, above 0
    QString userId;     // empty: the logged-in user
    // `dtrpiutang.keterangan`; empty: the sale's number (`noRefSale`).
    QString lineKeterangan;
    QDate tglTagih;  // `dtrpiutang.tgl_tagih`; a sale leaves it empty
};

// Returns the receivable's number. Throws on a storage failure (the caller's
// unit of work then rolls back, the counter included).
QString simpanpiutang(Database& db, const SaleReceivable& receivable);

}  // namespace bx
