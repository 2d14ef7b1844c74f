#pragma once
// The return fixture with what the return saves' tests read back: the first
// stock-card row of a document's item, a stored return's header, and a
// receivable of C001 opened by a sale on credit.
#include "sales_return_fixture.h"

namespace bx::test {

class SalesReturnSave : public SalesReturnTest {
protected:
    QVariantList card(const QString& noRef, const QString& kode) {
        return rowOf(db(),
                     QStringLiteral("SELECT masuk, keluar, harga, sisa FROM keluar_masuk2 WHERE no_ref = ? "
                                    "AND inv_code = ? ORDER BY id"),
                     {noRef, kode});
    }
    QVariantList returnHeader(const QString& nomor) {
        return rowOf(db(),
                     QStringLiteral("SELECT no_trans, cara_bayar, total, biaya_kirim, ppn, totals, "
                                    "kode_pelanggan, keterangan FROM hrjual WHERE nomor = ?"),
                     {nomor});
    }
    // Opens a receivable of C001 for `amount` by a sale on credit, and returns
    // its number.
    QString openReceivable(double amount) {
        SaleDocument s = sale({line(QStringLiteral("B02"), 1, QStringLiteral("BKS"), amount)});
        s.noRef = QStringLiteral("PO-77");
        return saveSale(db(), s).piutangNomor;
    }
};

}  // namespace bx::test
