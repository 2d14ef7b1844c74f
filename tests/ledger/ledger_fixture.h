#pragma once
// A small chart of accounts: one detail account per group, headings above the
// cash account, an account without a group, and the current-year profit
// account linked as "rl". The logged-in user is "A1" on 15 March 2024.
#include "core/login_state.h"
#include "ledger/accounts.h"
#include "platform/clock.h"
#include "support/test_db.h"

#include <map>
#include <utility>
#include <vector>

namespace bx::test {

inline const QString kKas = QStringLiteral("01.1101");
inline const QString kHutang = QStringLiteral("02.1101");
inline const QString kModal = QStringLiteral("03.1101");
inline const QString kLaba = QStringLiteral("03.3101");
inline const QString kPenjualan = QStringLiteral("04.1101");
inline const QString kHpp = QStringLiteral("05.1101");
inline const QString kPersediaan = QStringLiteral("01.1401");  // the sales and purchase fixtures add it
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

// The debit and credit of each line of journal `nomor`, in line order.
inline std::vector<std::pair<double, double>> amountsOf(Database& db, const QString& nomor) {
    std::vector<std::pair<double, double>> out;
    db.eachRow(QStringLiteral("SELECT debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
               [&](const QSqlQuery& q) { out.emplace_back(q.value(0).toDouble(), q.value(1).toDouble()); });
    return out;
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

namespace bx::test {

// The accounting invariants over the whole ledger: every journal balances;
// every detail account's debet1/kredit1/saldo1 equal what its lines imply by
// its group; the profit account (when no line posts to it directly) carries
// the result of all PENDAPATAN, HPP and BIAYA lines, with kredit1 = saldo1;
// and with it the balance sheet balances.
inline void expectRunningTotalsMatchLines(Database& db, const QString& profitAccount) {
    QSqlQuery journals = db.exec(QStringLiteral("SELECT nomor, sum(debet), sum(kredit) FROM djurnal GROUP BY nomor"));
    while (journals.next())
        EXPECT_NEAR(journals.value(1).toDouble(), journals.value(2).toDouble(), 1e-4)
            << "journal " << journals.value(0).toString().toStdString();

    struct Sums {
        double debet = 0;
        double kredit = 0;
    };
    std::map<QString, Sums> lines;
    QSqlQuery q = db.exec(QStringLiteral("SELECT perkiraan, sum(debet), sum(kredit) FROM djurnal GROUP BY perkiraan"));
    while (q.next()) lines[q.value(0).toString().toUpper()] = {q.value(1).toDouble(), q.value(2).toDouble()};
    ASSERT_EQ(lines.count(profitAccount.toUpper()), 0u) << "lines straight onto the profit account";

    double result = 0;
    double assetsLessClaims = 0;
    double ungrouped = 0;
    QSqlQuery coa = db.exec(QStringLiteral("SELECT perkiraan, grup, debet1, kredit1, saldo1 FROM coa WHERE tingkat = 'D'"));
    while (coa.next()) {
        const QString perkiraan = coa.value(0).toString();
        const std::string label = perkiraan.toStdString();
        const AccountGroup* group = findAccountGroup(coa.value(1).toString());
        const Totals t{coa.value(2).toDouble(), coa.value(3).toDouble(), coa.value(4).toDouble()};
        if (perkiraan.compare(profitAccount, Qt::CaseInsensitive) == 0) continue;
        const Sums s = lines[perkiraan.toUpper()];
        EXPECT_NEAR(t.debet1, s.debet, 1e-4) << label;
        EXPECT_NEAR(t.kredit1, s.kredit, 1e-4) << label;
        double expected = 0;
        if (group && group->side == NormalSide::Debit) expected = s.debet - s.kredit;
        if (group && group->side == NormalSide::Credit) expected = s.kredit - s.debet;
        EXPECT_NEAR(t.saldo1, expected, 1e-4) << label;
        if (!group) ungrouped += s.debet - s.kredit;
        else if (group->result) result += s.kredit - s.debet;
        else assetsLessClaims += group->side == NormalSide::Debit ? t.saldo1 : -t.saldo1;
    }
    const Totals rl = totalsOf(db, profitAccount);
    EXPECT_NEAR(rl.saldo1, result, 1e-4);
    EXPECT_NEAR(rl.kredit1, result, 1e-4);
    EXPECT_DOUBLE_EQ(rl.debet1, 0);
    // Lines on an account without a group move no balance, so they stand
    // outside the balance-sheet equation.
    EXPECT_NEAR(assetsLessClaims - rl.saldo1 + ungrouped, 0, 1e-3);
}

}  // namespace bx::test
