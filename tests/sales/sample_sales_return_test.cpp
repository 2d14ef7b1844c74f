// The sample company's sale and return: the books of the sample agree after
// its scripts, and the return save takes the sample sale up where it stands.
#include "core/login_state.h"
#include "core/save_lock.h"
#include "ledger/accounts.h"
#include "ledger/ledger_fixture.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "sales/sales_list.h"
#include "sales/sales_return.h"

#include <map>

using namespace bx;
using namespace bx::test;

namespace {

const QString kScript = QStringLiteral("08_salesreturn.sql");

// The sample scripts before this one (`before`), or this one alone.
void runSamples(Database& db, bool before) {
    if (before)
        runSampleScriptsBefore(db, kScript);
    else
        runSampleScript(db, kScript);
}

struct Totals3 {
    double debet1 = 0, kredit1 = 0, saldo1 = 0;
};
std::map<QString, Totals3> coaTotals(Database& db) {
    std::map<QString, Totals3> out;
    db.eachRow(QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1 FROM coa"), {}, [&out](const QSqlQuery& q) {
        out[q.value(0).toString()] = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
    });
    return out;
}

// The running totals moved by exactly the lines of the journals added since
// `before`, each by its account's group; this year's profit by the result
// lines.
void expectTotalsMovedByNewLines(Database& db, const std::map<QString, Totals3>& before, const QString& newJournals) {
    std::map<QString, std::pair<double, double>> lines;
    db.eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor LIKE ?"), {newJournals},
               [&lines](const QSqlQuery& q) {
                   lines[q.value(0).toString()].first += q.value(1).toDouble();
                   lines[q.value(0).toString()].second += q.value(2).toDouble();
               });
    double result = 0;
    const std::map<QString, Totals3> after = coaTotals(db);
    db.eachRow(QStringLiteral("SELECT perkiraan, grup FROM coa WHERE tingkat = 'D'"), {}, [&](const QSqlQuery& q) {
        const QString perkiraan = q.value(0).toString();
        if (perkiraan == QLatin1String("03.1202")) return;
        const AccountGroup* group = findAccountGroup(q.value(1).toString());
        const auto [debet, kredit] = lines[perkiraan];
        const Totals3 was = before.at(perkiraan), now = after.at(perkiraan);
        EXPECT_NEAR(now.debet1 - was.debet1, debet, 1e-4) << perkiraan.toStdString();
        EXPECT_NEAR(now.kredit1 - was.kredit1, kredit, 1e-4) << perkiraan.toStdString();
        const double moved = group && group->side == NormalSide::Credit ? kredit - debet : debet - kredit;
        EXPECT_NEAR(now.saldo1 - was.saldo1, group ? moved : 0.0, 1e-4) << perkiraan.toStdString();
        if (group && group->result) result += kredit - debet;
    });
    EXPECT_NEAR(after.at(QStringLiteral("03.1202")).saldo1 - before.at(QStringLiteral("03.1202")).saldo1, result, 1e-4);
    EXPECT_NEAR(after.at(QStringLiteral("03.1202")).kredit1, after.at(QStringLiteral("03.1202")).saldo1, 1e-4);
}

class SampleSalesReturn : public ::testing::Test {
protected:
    void SetUp() override {
        resetLoginState();
        loginState().userId = QStringLiteral("DW");
        loginState().userName = QStringLiteral("Dewi");
        runSamples(m_db.db(), true);
        m_before = coaTotals(m_db.db());
        m_riceBefore = value(QStringLiteral("SELECT jumlah_akhir FROM barang WHERE kode = 'BRS-002'"));
        m_openBefore = value(QStringLiteral("SELECT sisa FROM piutang WHERE nomor = 'RN0126AD0003'"));
        runSamples(m_db.db(), false);
    }
    void TearDown() override { resetLoginState(); }
    Database& db() { return m_db.db(); }
    double value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toDouble(); }

    TestDb m_db;
    MessageRecorder messages;
    std::map<QString, Totals3> m_before;
    double m_riceBefore = 0;  // scripts sorted before this one may move them too
    double m_openBefore = 0;
    clock::FixedClock m_day{QDateTime(QDate(2026, 12, 16), QTime(11, 0, 0))};
};

TEST_F(SampleSalesReturn, TheBooksOfTheSampleAgreeAndTheSaleCanBeReturnedFurther) {
    // Every journal balances; the running totals moved by this script's lines.
    expectTotalsMovedByNewLines(db(), m_before, QStringLiteral("GL____DW%"));
    db().eachRow(QStringLiteral("SELECT nomor, sum(debet), sum(kredit) FROM djurnal GROUP BY nomor"), {},
                 [](const QSqlQuery& q) {
                     EXPECT_NEAR(q.value(1).toDouble(), q.value(2).toDouble(), 0.005)
                         << q.value(0).toString().toStdString();
                 });
    // The rice: 75 KG sold, 25 back; its card shows it.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT jumlah_akhir FROM barang WHERE kode = 'BRS-002'")),
                     m_riceBefore - 50);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT sisa FROM keluar_masuk2 WHERE inv_code = 'BRS-002' "
                                          "ORDER BY id DESC LIMIT 1")),
                     m_riceBefore - 50);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT sisa FROM piutang WHERE nomor = 'RN0126AD0003'")),
                     m_openBefore - 300000);

    // What is left of the sale: 2 sacks.
    const std::optional<SaleReturnPick> pick = saleReturnPick(db(), QStringLiteral("ST1226DW0001"));
    ASSERT_TRUE(pick);
    ASSERT_EQ(pick->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(pick->lines[0].jumlah, 2);
    EXPECT_DOUBLE_EQ(pick->totals, 759600);

    // A second return of one more sack, refunded in cash, takes the next numbers.
    SalesReturnDocument d;
    d.tanggal = QDate(2026, 12, 16);
    d.kodePelanggan = pick->kodePelanggan;
    d.namaPelanggan = pick->pelanggan;
    d.keterangan = QStringLiteral("Pengembalian barang");
    d.namedSale = true;
    d.noTrans = pick->nomor;
    SalesReturnLine l;
    l.kode = pick->lines[0].kode;
    l.nama = pick->lines[0].nama;
    l.jumlah = 1;
    l.satuan = pick->lines[0].satuan;
    l.harga = pick->lines[0].harga;
    l.total = l.harga;
    l.saleLineId = pick->lines[0].saleLineId;
    d.lines = {l};
    d.tjumlah = l.total;
    const SavedSalesReturn saved = saveSalesReturn(db(), d);
    EXPECT_EQ(saved.nomor, QStringLiteral("SR1226DW0002"));
    EXPECT_EQ(saved.journalNomor, QStringLiteral("GL1226DW0005"));
    EXPECT_EQ(saved.voucherNomor, QStringLiteral("KK1226DW0002"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT sisa FROM dpenjualan WHERE nomor = 'ST1226DW0001'")), 1);
    expectTotalsMovedByNewLines(db(), m_before, QStringLiteral("GL____DW%"));
    EXPECT_TRUE(saveLockFree(db()));
}

// Goods come back from the customer they were sold to: the sample sale is
// P002's, and a return of it under P001 is refused with nothing written.
TEST_F(SampleSalesReturn, AReturnOfTheSaleUnderAnotherCustomerIsRefusedWithNothingWritten) {
    const std::optional<SaleReturnPick> pick = saleReturnPick(db(), QStringLiteral("ST1226DW0001"));
    ASSERT_TRUE(pick);
    ASSERT_EQ(pick->kodePelanggan, QStringLiteral("P002"));
    SalesReturnDocument d;
    d.tanggal = QDate(2026, 12, 16);
    d.kodePelanggan = QStringLiteral("P001");
    d.namaPelanggan = db().scalar(QStringLiteral("SELECT nama FROM pelanggan WHERE kode = 'P001'")).toString();
    d.keterangan = QStringLiteral("Pengembalian barang");
    d.namedSale = true;
    d.noTrans = pick->nomor;
    SalesReturnLine l;
    l.kode = pick->lines[0].kode;
    l.nama = pick->lines[0].nama;
    l.jumlah = 1;
    l.satuan = pick->lines[0].satuan;
    l.harga = pick->lines[0].harga;
    l.total = l.harga;
    l.saleLineId = pick->lines[0].saleLineId;
    d.lines = {l};
    d.tjumlah = l.total;
    const std::vector<QString> before = databaseContents(db());
    try {
        saveSalesReturn(db(), d);
        ADD_FAILURE() << "returned under another customer";
    } catch (const AppError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Transaksi penjualan ST1226DW0001 adalah penjualan pelanggan P002, bukan "
                                           "pelanggan P001 !"));
    }
    EXPECT_EQ(databaseContents(db()), before);
    EXPECT_TRUE(saveLockFree(db()));
    // Under its own customer the same return goes through.
    d.kodePelanggan = pick->kodePelanggan;
    d.namaPelanggan = pick->pelanggan;
    EXPECT_EQ(saveSalesReturn(db(), d).nomor, QStringLiteral("SR1226DW0002"));
}

}  // namespace
