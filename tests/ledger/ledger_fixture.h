#pragma once
// A small chart of accounts: one detail account per group, headings above the
// cash account, an account without a group, and the current-year profit
// account linked as "rl". The logged-in user is "A1" on 15 March 2024.
#include "core/login_state.h"
#include "platform/clock.h"
#include "support/test_db.h"

namespace bx::test {

inline const QString kKas = QStringLiteral("01.1101");
inline const QString kHutang = QStringLiteral("02.1101");
inline const QString kModal = QStringLiteral("03.1101");
inline const QString kLaba = QStringLiteral("03.3101");
inline const QString kPenjualan = QStringLiteral("04.1101");
inline const QString kHpp = QStringLiteral("05.1101");
inline const QString kListrik = QStringLiteral("06.1101");
inline const QString kTanpaGrup = QStringLiteral("09.0001");
inline const QString kHeading = QStringLiteral("01.1000");

inline void addAccount(Database& db, const QString& perkiraan, const QString& deskripsi, const QString& grup,
                       const QString& tingkat, const QString& grup2 = {}, const QString& grup3 = {},
                       const QString& kode2 = QStringLiteral("1")) {
    db.exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat, grup2, grup3, kode2) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {perkiraan, deskripsi, grup, tingkat, grup2, grup3, kode2});
}

inline void addSmallChart(Database& db) {
    addAccount(db, QStringLiteral("01.0000"), QStringLiteral("AKTIVA"), QStringLiteral("AKTIVA"), QStringLiteral("G"));
    addAccount(db, kHeading, QStringLiteral("AKTIVA LANCAR"), QStringLiteral("AKTIVA"), QStringLiteral("SG"),
               QStringLiteral("AKTIVA"));
    addAccount(db, kKas, QStringLiteral("Kas"), QStringLiteral("AKTIVA"), QStringLiteral("D"), QStringLiteral("AKTIVA"),
               QStringLiteral("AKTIVA LANCAR"));
    addAccount(db, kHutang, QStringLiteral("Hutang Dagang"), QStringLiteral("HUTANG"), QStringLiteral("D"));
    addAccount(db, kModal, QStringLiteral("Modal Disetor"), QStringLiteral("MODAL"), QStringLiteral("D"));
    addAccount(db, kLaba, QStringLiteral("Laba Tahun Berjalan"), QStringLiteral("MODAL"), QStringLiteral("D"), {}, {},
               QStringLiteral("d"));
    addAccount(db, kPenjualan, QStringLiteral("Penjualan"), QStringLiteral("PENDAPATAN"), QStringLiteral("D"));
    addAccount(db, kHpp, QStringLiteral("Harga Pokok Penjualan"), QStringLiteral("HPP"), QStringLiteral("D"));
    addAccount(db, kListrik, QStringLiteral("Biaya Listrik"), QStringLiteral("BIAYA"), QStringLiteral("D"));
    addAccount(db, kTanpaGrup, QStringLiteral("Tanpa Grup"), QString(), QStringLiteral("D"));
    db.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('rl', ?, 'Laba Tahun Berjalan')"),
            {kLaba});
}

struct Totals {
    double debet1 = 0;
    double kredit1 = 0;
    double saldo1 = 0;
};

inline Totals totalsOf(Database& db, const QString& perkiraan) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT debet1, kredit1, saldo1 FROM coa WHERE perkiraan = ?"), {perkiraan});
    if (!q.next()) return {};
    return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
}

class LedgerTest : public DbTest {
protected:
    void SetUp() override {
        m_db.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("x"));
        resetLoginState();
        loginState().userId = QStringLiteral("A1");
        addSmallChart(db());
    }
    void TearDown() override { resetLoginState(); }
    clock::FixedClock m_day{QDate(2024, 3, 15)};
};

}  // namespace bx::test
