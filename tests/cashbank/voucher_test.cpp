/*
 * Checks saveVoucher and its parts, checkVoucher and writeVoucher, against the tables they fill. A
 * saved cash voucher writes a header to hkasbank or hbank and lines to dkasbank. It also writes a
 * journal to hjurnal and djurnal, raises the number counters and moves the running totals in coa.
 * A payment charged to a job also writes jobcosting and the job's cost. Every refusal and every
 * failure, whether from a held save lock or a storage error after the journal, must leave the
 * database, the counters and the lock as they were. expectNothingWritten checks all of these
 * together.
 */
#include "cashbank/voucher.h"
#include "cashbank_fixture.h"
#include "core/save_lock.h"
#include "core/unit_of_work.h"
#include "platform/errors.h"

#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

class Vouchers : public CashBankTest {
protected:
    // Every table a voucher can touch must be empty, and no chart account may carry a moved total.
    // All four counters must still be zero, job J01 must have no real cost, and the save lock must
    // be free.
    void expectNothingWritten() {
        for (const char* table : {"hkasbank", "hbank", "dkasbank", "hjurnal", "djurnal", "jobcosting"})
            EXPECT_EQ(rowCount(db(), QString::fromLatin1(table)), 0) << table;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM coa WHERE debet1 <> 0 OR kredit1 <> 0 OR "
                                             "saldo1 <> 0"))
                      .toInt(),
                  0);
        for (Counter c : {Counter::KM, Counter::BM, Counter::GL, Counter::JC}) EXPECT_EQ(counter(c), 0);
        EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT realbiaya FROM job WHERE kode = 'J01'")).toDouble(), 0);
        EXPECT_TRUE(saveLockFree(db()));
    }
};

TEST_F(Vouchers, CashInOfRevenueAndPayableWritesBothBooksAndMovesTheBalances) {
    // The first voucher of the period takes the proposed number, ending in 0001. That needs no
    // renumbering and raises the KM and GL counters once each.
    const SavedVoucher saved = saveVoucher(db(), cashIn());
    EXPECT_EQ(saved.nomor, QStringLiteral("KM0324A10001"));
    EXPECT_FALSE(saved.renumbered);
    EXPECT_EQ(counter(Counter::KM), 1);
    EXPECT_EQ(counter(Counter::GL), 1);
    EXPECT_TRUE(saveLockFree(db()));

    QSqlQuery h = db().exec(QStringLiteral(
        "SELECT nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi FROM hkasbank"));
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), saved.nomor);
    EXPECT_EQ(h.value(1).toString(), QStringLiteral("2024-03-14"));
    EXPECT_EQ(h.value(2).toString(), QStringLiteral("-"));
    EXPECT_EQ(h.value(3).toString(), QStringLiteral("Penjualan tunai dan titipan"));
    // A cash receipt debits the header with the sum of its lines (300 + 200 = 500), with type "i"
    // and the cash account kKas.
    EXPECT_DOUBLE_EQ(h.value(4).toDouble(), 500);
    EXPECT_DOUBLE_EQ(h.value(5).toDouble(), 0);
    EXPECT_EQ(h.value(6).toString(), QStringLiteral("i"));
    EXPECT_EQ(h.value(7).toString(), kKas);
    EXPECT_EQ(h.value(8).toString(), QStringLiteral("Kas"));
    EXPECT_FALSE(h.next());
    EXPECT_EQ(rowCount(db(), QStringLiteral("hbank")), 0);

    // Lines come back in insertion order by id, each credited with its own amount and dated like
    // the header.
    QSqlQuery d = db().exec(
        QStringLiteral("SELECT nomor, tanggal, perkiraan, deskripsi, debet, kredit FROM dkasbank ORDER BY id"));
    const struct {
        QString perkiraan;
        QString deskripsi;
        double kredit;
    } lines[] = {{kPenjualan, QStringLiteral("Penjualan"), 300}, {kHutang, QStringLiteral("Hutang Dagang"), 200}};
    for (const auto& want : lines) {
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.value(0).toString(), saved.nomor);
        EXPECT_EQ(d.value(1).toString(), QStringLiteral("2024-03-14"));
        EXPECT_EQ(d.value(2).toString(), want.perkiraan);
        EXPECT_EQ(d.value(3).toString(), want.deskripsi);
        EXPECT_DOUBLE_EQ(d.value(4).toDouble(), 0);
        EXPECT_DOUBLE_EQ(d.value(5).toDouble(), want.kredit);
    }
    EXPECT_FALSE(d.next());

    QSqlQuery j = db().exec(QStringLiteral("SELECT nomor, tanggal, no_ref, keterangan, jumlah, kode FROM hjurnal"));
    ASSERT_TRUE(j.next());
    EXPECT_EQ(j.value(0).toString(), saved.journal);
    EXPECT_EQ(j.value(0).toString(), QStringLiteral("GL0324A10001"));
    EXPECT_EQ(j.value(1).toString(), QStringLiteral("2024-03-14"));
    // The journal header keeps the typed reference ("-") and the link code "kas", and its total
    // equals the voucher's 500.
    EXPECT_EQ(j.value(2).toString(), QStringLiteral("-"));  // the typed reference, not the voucher number
    EXPECT_EQ(j.value(3).toString(), QStringLiteral("Penjualan tunai dan titipan"));
    EXPECT_DOUBLE_EQ(j.value(4).toDouble(), 500);
    EXPECT_EQ(j.value(5).toString(), QStringLiteral("kas"));

    QSqlQuery l = db().exec(QStringLiteral("SELECT perkiraan, debet, kredit, nomor FROM djurnal ORDER BY id"));
    const struct {
        QString perkiraan;
        double debet, kredit;
    } journal[] = {{kKas, 500, 0}, {kPenjualan, 0, 300}, {kHutang, 0, 200}};
    for (const auto& want : journal) {
        ASSERT_TRUE(l.next());
        EXPECT_EQ(l.value(0).toString(), want.perkiraan);
        EXPECT_DOUBLE_EQ(l.value(1).toDouble(), want.debet);
        EXPECT_DOUBLE_EQ(l.value(2).toDouble(), want.kredit);
        EXPECT_EQ(l.value(3).toString(), saved.journal);
    }
    EXPECT_FALSE(l.next());

    const struct {
        QString perkiraan;
        Totals totals;
    } balances[] = {
        {kKas, {500, 0, 500}}, {kPenjualan, {0, 300, 300}}, {kHutang, {0, 200, 200}}, {kLaba, {0, 300, 300}}};
    for (const auto& want : balances) {
        const Totals t = totalsOf(db(), want.perkiraan);
        EXPECT_DOUBLE_EQ(t.debet1, want.totals.debet1) << want.perkiraan.toStdString();
        EXPECT_DOUBLE_EQ(t.kredit1, want.totals.kredit1) << want.perkiraan.toStdString();
        EXPECT_DOUBLE_EQ(t.saldo1, want.totals.saldo1) << want.perkiraan.toStdString();
    }
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(Vouchers, CashOutOnAnExpenseLowersCashAndTheProfit) {
    Voucher v = cashIn();
    v.kind = VoucherKind::CashOut;
    // A cash payment has type "o". It credits the header and debits the line, so cash and profit
    // each fall by 150.
    v.nomor = QStringLiteral("KK0324A10001");
    // The line's name is left empty, so the stored description is taken from the account's chart
    // entry.
    v.lines = {{kListrik, {}, QStringLiteral("150.00")}};
    const SavedVoucher saved = saveVoucher(db(), v);
    EXPECT_EQ(saved.nomor, QStringLiteral("KK0324A10001"));
    // No separate counter is checked for KK numbers: saving the payment raises KM to 1.
    EXPECT_EQ(counter(Counter::KM), 1);  // cash out shares the cash-in counter

    const QVariantList h = rowOf(db(), QStringLiteral("SELECT debet, kredit, tipe FROM hkasbank"));
    EXPECT_DOUBLE_EQ(h[0].toDouble(), 0);
    EXPECT_DOUBLE_EQ(h[1].toDouble(), 150);
    EXPECT_EQ(h[2].toString(), QStringLiteral("o"));
    const QVariantList d = rowOf(db(), QStringLiteral("SELECT debet, kredit, deskripsi FROM dkasbank"));
    EXPECT_DOUBLE_EQ(d[0].toDouble(), 150);
    EXPECT_DOUBLE_EQ(d[1].toDouble(), 0);
    EXPECT_EQ(d[2].toString(), QStringLiteral("Biaya Listrik"));  // no name shown: the account's own

    const Totals biaya = totalsOf(db(), kListrik);
    EXPECT_DOUBLE_EQ(biaya.debet1, 150);
    EXPECT_DOUBLE_EQ(biaya.saldo1, 150);
    const Totals kas = totalsOf(db(), kKas);
    EXPECT_DOUBLE_EQ(kas.kredit1, 150);
    EXPECT_DOUBLE_EQ(kas.saldo1, -150);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).saldo1, -150);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(Vouchers, BankPaymentChargedToAJobWritesTheBankBookAndTheJobCost) {
    Voucher v = bankOut();
    v.chargeJob = true;
    // The job code is given in lower case and is stored upper-cased as J02 in jobcosting.
    v.kodeJob = QStringLiteral("j02");
    v.jobCostNomor = QStringLiteral("JC0324A10001");
    const SavedVoucher saved = saveVoucher(db(), v);
    EXPECT_EQ(saved.nomor, QStringLiteral("BK0324A10001"));
    EXPECT_EQ(saved.jobCostNomor, QStringLiteral("JC0324A10001"));
    // A bank payment raises the BM counter, and the job-cost entry raises JC, keeping the number
    // given in jobCostNomor.
    EXPECT_EQ(counter(Counter::BM), 1);
    EXPECT_EQ(counter(Counter::JC), 1);

    const QVariantList h = db().firstRow(QStringLiteral(
        "SELECT nomor, debet, kredit, tipe, perkiraan, deskripsi, kode_bank, nama_bank, no_ref FROM hbank"));
    ASSERT_FALSE(h.isEmpty());
    EXPECT_DOUBLE_EQ(h[1].toDouble(), 0);
    EXPECT_DOUBLE_EQ(h[2].toDouble(), 1250);
    EXPECT_EQ(h[3].toString(), QStringLiteral("o"));
    EXPECT_EQ(h[4].toString(), kBca);
    EXPECT_EQ(h[5].toString(), QStringLiteral("Bank BCA"));
    EXPECT_EQ(h[6].toString(), QStringLiteral("BCA"));
    // The bank name stored in the header comes from the bank row for the code.
    EXPECT_EQ(h[7].toString(), QStringLiteral("Bank Central Asia"));  // the bank row's name
    EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 0);

    const QVariantList jc = db().firstRow(
        QStringLiteral("SELECT tanggal, nomor, jenis, kode, grup, noreff, keterangan, total FROM jobcosting"));
    ASSERT_FALSE(jc.isEmpty());
    EXPECT_EQ(jc[0].toString(), QStringLiteral("2024-03-14"));
    EXPECT_EQ(jc[1].toString(), QStringLiteral("JC0324A10001"));
    EXPECT_EQ(jc[2].toString(), QStringLiteral("BL"));
    EXPECT_EQ(jc[3].toString(), QStringLiteral("J02"));
    EXPECT_EQ(jc[4].toString(), QStringLiteral("PROMOSI"));
    // The job-cost entry refers back to the voucher by its saved number in noreff, and its total
    // is the voucher's 1250.
    EXPECT_EQ(jc[5].toString(), saved.nomor);
    EXPECT_EQ(jc[6].toString(), QStringLiteral("Bayar listrik proyek"));
    EXPECT_DOUBLE_EQ(jc[7].toDouble(), 1250);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT realbiaya FROM job WHERE kode = 'J02'")).toDouble(), 1300);

    const Totals bank = totalsOf(db(), kBca);
    EXPECT_DOUBLE_EQ(bank.kredit1, 1250);
    EXPECT_DOUBLE_EQ(bank.saldo1, -1250);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_ref FROM hjurnal")).toString(), QStringLiteral("INV-77"));
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(Vouchers, AJobIsChargedOnlyByAPayment) {
    Voucher v = cashIn();
    v.chargeJob = true;  // ticked, then the kind switched to money in
    v.kodeJob = QStringLiteral("J01");
    // chargeJob and a job code are set on a cash receipt, yet no job-cost row is written and JC
    // stays at 0.
    saveVoucher(db(), v);
    EXPECT_EQ(rowCount(db(), QStringLiteral("jobcosting")), 0);
    EXPECT_EQ(counter(Counter::JC), 0);
}

TEST_F(Vouchers, RefusalsWriteNothingAndRaiseNoCounter) {
    const struct {
        const char* name;
        std::function<Voucher()> voucher;
        const char* cause;
    } cases[] = {
        {"no line",
         [] {
             Voucher v = cashIn();
             v.lines.clear();
             return v;
         },
         "Masih ada data yang belum diisi: Detail Transaksi Kas !"},
        {"heading account in line 2",
         [] {
             Voucher v = cashIn();
             v.lines[1].perkiraan = kHeading;
             return v;
         },
         "bukan perkiraan detail"},
        {"unknown account",
         [] {
             Voucher v = cashIn();
             v.lines[0].perkiraan = QStringLiteral("04.9999");
             return v;
         },
         "tidak ditemukan"},
        {"amount not a number",
         [] {
             Voucher v = cashIn();
             // The amount has letters O in place of zeros, so it is no number.
             v.lines[1].jumlah = QStringLiteral("2OO");
             return v;
         },
         "bukan angka"},
        // One and a half, or fifteen hundred? Never guessed.
        {"amount that reads two ways",
         [] {
             Voucher v = cashIn();
             // With a point for thousands it reads as 1,500; as a decimal point it reads 1.5. The
             // save refuses rather than choosing.
             v.lines[1].jumlah = QStringLiteral("1.500");
             return v;
         },
         "bisa dibaca dua cara: 1,500 atau 1.5"},
        {"zero amount",
         [] {
             Voucher v = cashIn();
             v.lines[0].jumlah = QStringLiteral("0.00");
             return v;
         },
         "tidak boleh 0"},
        {"unknown bank",
         [] {
             Voucher v = bankOut();
             v.kodeBank = QStringLiteral("XYZ");
             return v;
         },
         "Bank XYZ tidak ditemukan"},
        {"no bank chosen",
         [] {
             Voucher v = bankOut();
             v.kodeBank.clear();
             return v;
         },
         "Bank belum dipilih"},
        {"unknown job",
         [] {
             Voucher v = bankOut();
             v.chargeJob = true;
             v.kodeJob = QStringLiteral("J99");
             return v;
         },
         "Job J99 tidak ditemukan"},
    };
    // Each case must throw ValidationError and write nothing. A case that produces an object but
    // no throw is reported as "saved".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            saveVoucher(db(), c.voucher());
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            // A box left empty is named alone, the keys put in it.
            const QString cause = QString::fromUtf8(c.cause);
            // An empty detail grid is reported by its exact message, and e.box() names the box.
            // Every other refusal starts with the shared failure text and contains its cause.
            if (cause.startsWith(QLatin1String("Masih ada data yang belum diisi: "))) {
                EXPECT_EQ(e.text(), cause);
                EXPECT_EQ(e.box(), QStringLiteral("Detail Transaksi Kas"));
            } else {
                EXPECT_TRUE(e.text().startsWith(voucherFailureText())) << e.text().toStdString();
                EXPECT_TRUE(e.text().contains(cause)) << e.text().toStdString();
            }
        }
        expectNothingWritten();
    }
}

TEST_F(Vouchers, ACashVoucherWithoutTheCashLinkIsRefused) {
    // Deleting the "kas" row from penghubung removes the link a cash voucher needs, so the save
    // throws ValidationError.
    db().exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'kas'"));
    EXPECT_THROW(saveVoucher(db(), cashIn()), ValidationError);
    expectNothingWritten();
}

TEST_F(Vouchers, ALockHeldByAnotherWorkstationRefusesTheSave) {
    // A second connection takes the lock, so this connection's save meets a lock held elsewhere.
    std::unique_ptr<Database> other = m_db.openSecond();
    {
        SaveLock held(*other);
        try {
            saveVoucher(db(), cashIn());
            ADD_FAILURE() << "saved";
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text(), saveLockBusyText());
        }
        // These checks run while the other connection still holds the lock. After the scope ends
        // and it is released, expectNothingWritten also finds the lock free.
        for (const char* table : {"hkasbank", "dkasbank", "hjurnal", "djurnal"})
            EXPECT_EQ(rowCount(db(), QString::fromLatin1(table)), 0) << table;
        EXPECT_EQ(counter(Counter::KM), 0);
    }
    expectNothingWritten();
}

TEST_F(Vouchers, AFailureAfterTheJournalLeavesTheDatabaseAndTheLockAsBefore) {
    // The job-cost entry is written after the journal; without its table the
    // save fails there.
    db().exec(QStringLiteral("DROP TABLE jobcosting"));
    Voucher v = bankOut();
    v.chargeJob = true;
    v.kodeJob = QStringLiteral("J01");
    try {
        saveVoucher(db(), v);
        ADD_FAILURE() << "saved";
    } catch (const StorageError& e) {
        EXPECT_TRUE(e.text().startsWith(voucherFailureText())) << e.text().toStdString();
    }
    for (const char* table : {"hbank", "dkasbank", "hjurnal", "djurnal"})
        EXPECT_EQ(rowCount(db(), QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM coa WHERE debet1 <> 0 OR kredit1 <> 0")).toInt(), 0);
    for (Counter c : {Counter::BM, Counter::GL, Counter::JC}) EXPECT_EQ(counter(c), 0);
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(Vouchers, LargeAndFractionalAmountsAreStoredAndPostedExactly) {
    Voucher v = cashIn();
    // EXPECT_EQ rather than EXPECT_NEAR: the amounts must arrive exactly, with no rounding.
    // 16,777,217.00 + 123,456,789.25 = 140,234,006.25.
    v.lines = {{kPenjualan, {}, QStringLiteral("16,777,217.00")}, {kHutang, {}, QStringLiteral("123,456,789.25")}};
    const SavedVoucher saved = saveVoucher(db(), v);
    const double total = 140234006.25;  // 16,777,217.00 + 123,456,789.25
    EXPECT_EQ(saved.total, total);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT debet FROM hkasbank")).toDouble(), total);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM hjurnal")).toDouble(), total);
    QSqlQuery d = db().exec(QStringLiteral("SELECT kredit FROM dkasbank ORDER BY id"));
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(0).toDouble(), 16777217.0);
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(0).toDouble(), 123456789.25);
    QSqlQuery j = db().exec(QStringLiteral("SELECT debet, kredit FROM djurnal ORDER BY id"));
    // The journal debits the bank's side with the exact total and credits each line with its exact
    // amount.
    const double want[][2] = {{total, 0}, {0, 16777217.0}, {0, 123456789.25}};
    for (const auto& w : want) {
        ASSERT_TRUE(j.next());
        EXPECT_EQ(j.value(0).toDouble(), w[0]);
        EXPECT_EQ(j.value(1).toDouble(), w[1]);
    }
    EXPECT_EQ(totalsOf(db(), kKas).saldo1, total);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(Vouchers, TheHeaderIsAlwaysTheSumOfTheLines) {
    // The voucher carries no total of its own: a line edited after the last
    // total was shown still makes the header and the journal agree with it.
    Voucher v = bankOut();
    v.kind = VoucherKind::BankIn;
    v.lines = {{kPenjualan, {}, QStringLiteral("1,000.00")},
               {kHutang, {}, QStringLiteral("2,345.67")},
               {kPenjualan, {}, QStringLiteral("-45.67")}};
    saveVoucher(db(), v);
    const double header = db().scalar(QStringLiteral("SELECT debet FROM hbank")).toDouble();
    const double lines = db().scalar(QStringLiteral("SELECT sum(kredit) FROM dkasbank")).toDouble();
    EXPECT_NEAR(header, 3300.00, 1e-9);
    EXPECT_NEAR(lines, header, 1e-9);
    // Two lines on one account stay two journal lines.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE perkiraan = ?"), {kPenjualan}).toInt(), 2);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(Vouchers, TwoWorkstationsShowingTheSameNumberStoreTwoNumbers) {
    std::unique_ptr<Database> other = m_db.openSecond();
    const QString shown = docNumber(db(), QStringLiteral("KM"));
    // Both connections propose the same next number before either saves.
    EXPECT_EQ(docNumber(*other, QStringLiteral("KM")), shown);
    Voucher first = cashIn();
    first.nomor = shown;
    Voucher second = cashIn();
    second.nomor = shown;
    const SavedVoucher a = saveVoucher(db(), first);
    // The second save finds that number taken, so it stores the next one, 0002, sets renumbered,
    // and gets its own journal number.
    const SavedVoucher b = saveVoucher(*other, second);
    EXPECT_EQ(a.nomor, shown);
    EXPECT_FALSE(a.renumbered);
    EXPECT_NE(b.nomor, a.nomor);
    EXPECT_TRUE(b.renumbered);
    EXPECT_EQ(b.nomor, QStringLiteral("KM0324A10002"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 2);
    EXPECT_NE(a.journal, b.journal);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(Vouchers, TheWriterJoinsTheCallersUnitOfWork) {
    // A caller (the BG clearing, a return's refund) that fails after writing
    // its voucher takes the voucher back with everything else.
    {
        // UnitOfWork scope ends without a commit. The voucher row is visible inside it, and once
        // the scope ends nothing the writer did remains.
        UnitOfWork outer(db());
        writeVoucher(db(), checkVoucher(db(), cashIn()));
        EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 1);
    }
    expectNothingWritten();
}

}  // namespace

// The name beside each account is the chart's own, whatever the screen
// showed beside the number (a name left from the account typed over).
TEST_F(Vouchers, EachLineStoresItsAccountsOwnName) {
    Voucher v = cashIn();
    // The names given beside the accounts are wrong on purpose. The stored description must be
    // each account's chart name.
    v.lines = {{kPenjualan, QStringLiteral("Biaya Listrik"), QStringLiteral("300.00")},
               {kHutang, QStringLiteral("Hutang Lain"), QStringLiteral("200.00")}};
    const SavedVoucher saved = saveVoucher(db(), v);
    std::vector<QString> stored;
    // Ordered by account number, so kHutang's row comes before kPenjualan's in the compared list.
    db().eachRow(QStringLiteral("SELECT perkiraan, deskripsi FROM dkasbank WHERE nomor = ? ORDER BY perkiraan"),
                 {saved.nomor}, [&](const QSqlQuery& q) {
                     stored.push_back(q.value(0).toString() + QLatin1Char('|') + q.value(1).toString());
                 });
    EXPECT_EQ(stored, (std::vector<QString>{kHutang + QStringLiteral("|Hutang Dagang"),
                                            kPenjualan + QStringLiteral("|Penjualan")}));
}
