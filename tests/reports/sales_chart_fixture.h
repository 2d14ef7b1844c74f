#pragma once
// Sales for the sales chart: Ani (user id "A"), Bowo ("BW"), a cashier sale
// (its ten-character code carries no user), a sale of total 0, and a leap
// February.
//
//   ST0325A0001   2025-03-05  P1   1,500,000.00
//   ST0325BW0001  2025-03-05  P2   2,500,000.00
//   TR25030501    2025-03-05  P1     300,000.00  (cashier)
//   ST0325A0002   2025-03-20  P2  16,777,217.00
//   ST0325A0003   2025-03-21  P1           0.00
//   ST0225BW0001  2025-02-28  P1     700,000.00
//   ST0224A0001   2024-02-29  P2     900,000.00
#include "core/login_state.h"
#include "platform/clock.h"
#include "support/test_db.h"

namespace bx::test {

inline void addChartSales(Database& db) {
    db.exec(QStringLiteral("INSERT INTO pelanggan (kode, nama) VALUES ('P1', 'Toko Satu'), ('P2', 'Toko Dua')"));
    struct Sale {
        const char* nomor;
        const char* tanggal;
        const char* kode;
        double total;
    };
    const Sale sales[] = {
        {"ST0325A0001", "2025-03-05", "P1", 1500000.00}, {"ST0325BW0001", "2025-03-05", "P2", 2500000.00},
        {"TR25030501", "2025-03-05", "P1", 300000.00},   {"ST0325A0002", "2025-03-20", "P2", 16777217.00},
        {"ST0325A0003", "2025-03-21", "P1", 0.00},       {"ST0225BW0001", "2025-02-28", "P1", 700000.00},
        {"ST0224A0001", "2024-02-29", "P2", 900000.00},
    };
    for (const Sale& s : sales)
        db.exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, kode_pelanggan, total, totals, tipe) "
                               "VALUES (?, ?, ?, ?, ?, 'jl')"),
                {QString::fromLatin1(s.nomor), QString::fromLatin1(s.tanggal), QString::fromLatin1(s.kode), s.total,
                 s.total});
}

class SalesChartTest : public DbTest {
protected:
    void SetUp() override {
        m_db.addUser(QStringLiteral("A"), QStringLiteral("Ani"), QStringLiteral("x"));
        m_db.addUser(QStringLiteral("BW"), QStringLiteral("Bowo"), QStringLiteral("x"));
        resetLoginState();
        loginState().userId = QStringLiteral("A");
        addChartSales(db());
    }
    void TearDown() override { resetLoginState(); }
    clock::FixedClock m_today{QDate(2025, 3, 25)};
};

}  // namespace bx::test
