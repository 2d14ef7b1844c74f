#pragma once
// Items for the purchase entry: a soap sold by the piece and the dozen
// (1,500.00 a piece, 12 a dozen, barcodes in both units), a taxable oil, an
// inactive item, and an item whose code is thirteen characters long. The
// logged-in user is "A1" on 15 March 2024.
#include "core/settings.h"
#include "ledger/ledger_fixture.h"

namespace bx::test {

inline void addPurchaseItems(Database& db) {
    const QString sql = QStringLiteral(
        "INSERT INTO barang (kode, nama, BARCODE, Status, nunit, bunit, konversi, harga_beli, ppn) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    db.exec(sql, {QStringLiteral("SBN01"), QStringLiteral("Sabun Mandi"), QStringLiteral("8991234500017"),
                  QStringLiteral("Aktif"), QStringLiteral("PCS"), QStringLiteral("LUSIN"), 12.0, 1500.0,
                  QStringLiteral("n")});
    db.exec(sql, {QStringLiteral("MNY01"), QStringLiteral("Minyak Goreng 1L"), QStringLiteral("8991234500024"),
                  QStringLiteral("Aktif"), QStringLiteral("BTL"), QStringLiteral("DUS"), 12.0, 55000.0,
                  QStringLiteral("y")});
    db.exec(sql, {QStringLiteral("LAMA01"), QStringLiteral("Barang Lama"), QStringLiteral("8991234500031"),
                  QStringLiteral("Tidak Aktif"), QStringLiteral("PCS"), QStringLiteral("PCS"), 1.0, 100.0,
                  QStringLiteral("n")});
    db.exec(sql,
            {QStringLiteral("PANJANG123456"), QStringLiteral("Kode Panjang"), QStringLiteral("X1"),
             QStringLiteral("Aktif"), QStringLiteral("PCS"), QStringLiteral("PCS"), 1.0, 700.0, QStringLiteral("n")});
}

class PurchaseTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        addPurchaseItems(db());
        writeSetting(db(), QStringLiteral("barcode"), QStringLiteral("13"));
        writeSetting(db(), QStringLiteral("includeppnbeli"), QStringLiteral("n"));
        writeSetting(db(), QStringLiteral("ppnbeli"), QStringLiteral("10"));
        writeSetting(db(), QStringLiteral("p2"), QStringLiteral("0"));
        writeSetting(db(), QStringLiteral("p6"), QStringLiteral("10"));
    }
};

}  // namespace bx::test
