/*
 * Tests BG clearing: clearIncomingBg turns a received BG into cash or a bank deposit, and
 * clearOutgoingBg pays an issued BG from its bank. SetUp adds three BGs to the BgTest fixture: an
 * incoming one of 1,000,000 with status "mb", an outgoing one of 250,000.5 on BCA with status
 * "kb", and an outgoing one of 75,000 with no bank. Each test calls the clearing directly and then
 * checks the djurnal lines, the voucher in hkasbank or hbank, the BG's new status and cleared
 * date, the account totals and that the save lock is free. Refusals are checked to leave nothing
 * posted.
 */
#include "cashbank/bg_clearing.h"
#include "bg_fixture.h"
#include "core/save_lock.h"
#include "platform/errors.h"

using namespace bx;
using namespace bx::test;

namespace {

// One djurnal line as read back, compared field by field in expectLines.
struct Line {
    QString perkiraan;
    double debet;
    double kredit;
};

class BgClearing : public BgTest {
protected:
    void SetUp() override {
        BgTest::SetUp();
        // GK0324A10002 has no bank, account or description, so it is the outgoing BG refused for
        // lacking a giro account.
        db().exec(QStringLiteral(
            "INSERT INTO bg (nomor, no_bg, jumlah, tgl_terima, tgl_cair, kode_pelanggan, pelanggan, tipe, Status, "
            "bank, nama_bank, perkiraan, deskripsi) VALUES "
            "('GM0324A10001', 'BG-001', 1000000, '2024-03-01', '2024-03-15', 'C01', 'Toko Maju', 'i', 'mb', "
            "NULL, NULL, NULL, NULL), "
            "('GK0324A10001', 'CK-009', 250000.5, '2024-03-02', '2024-03-15', NULL, NULL, 'o', 'kb', "
            "'BCA', 'Bank Central Asia', '01.1104', 'Bank BCA'), "
            "('GK0324A10002', 'CK-010', 75000, '2024-03-02', '2024-03-20', NULL, NULL, 'o', 'kb', "
            "NULL, NULL, NULL, NULL)"));
    }

    // Clearing of the incoming BG on 15 March 2024 with toBank left as constructed, which the cash
    // tests show clears into cash; bank tests set toBank, kodeBank and namaBank themselves.
    static IncomingBgClearing toCash(const QString& biaya) {
        IncomingBgClearing c;
        c.nomor = QStringLiteral("GM0324A10001");
        c.tanggal = QDate(2024, 3, 15);
        c.biaya = biaya;
        return c;
    }

    std::vector<Line> journalLines() {
        std::vector<Line> lines;
        // Ordered by id, so lines are compared in the order the clearing wrote them.
        QSqlQuery q = db().exec(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal ORDER BY id"));
        while (q.next()) lines.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
        return lines;
    }
    void expectLines(const std::vector<Line>& want) {
        const std::vector<Line> got = journalLines();
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].perkiraan, want[i].perkiraan) << i;
            EXPECT_DOUBLE_EQ(got[i].debet, want[i].debet) << i;
            EXPECT_DOUBLE_EQ(got[i].kredit, want[i].kredit) << i;
        }
    }
    // A refused or empty clearing must leave all five posting tables empty, the KM, BM and GL
    // counters at 0 and the save lock released.
    void expectNothingPosted() {
        for (const char* table : {"hkasbank", "hbank", "dkasbank", "hjurnal", "djurnal"})
            EXPECT_EQ(rowCount(db(), QString::fromLatin1(table)), 0) << table;
        for (Counter c : {Counter::KM, Counter::BM, Counter::GL}) EXPECT_EQ(counter(c), 0);
        EXPECT_TRUE(saveLockFree(db()));
    }
};

struct ChargeCase {
    const char* biaya;
    double amount;
    double charge;
};

// Runs the incoming-cash test once per charge text in Charges.
class BgCharge : public BgClearing, public ::testing::WithParamInterface<ChargeCase> {};

// A BG of 1,000,000.00 cleared into cash: the amount to clear is the BG amount
// less the charge, whether or not the charge was confirmed with Enter (the
// box then holds the bare typed text); "bg" is always credited with the BG
// amount and the cash voucher carries the amount to clear only.
INSTANTIATE_TEST_SUITE_P(Charges, BgCharge,
                         ::testing::Values(ChargeCase{"5,000.00", 995000, 5000}, ChargeCase{"5000", 995000, 5000},
                                           ChargeCase{"0", 1000000, 0}, ChargeCase{"", 1000000, 0},
                                           ChargeCase{" 5000 ", 995000, 5000}));

// Example "5,000.00": 1,000,000 less 5,000 gives 995,000 debited to kKas, 5,000 debited to kAdmin
// and the whole 1,000,000 credited to kBg. With an empty or zero charge, the kAdmin line is left
// out.
TEST_P(BgCharge, IncomingIntoCashDebitsTheAmountLessTheChargeAndCreditsTheWholeBg) {
    const ChargeCase c = GetParam();
    {
        const ClearedBg cleared = clearIncomingBg(db(), toCash(QString::fromLatin1(c.biaya)));
        EXPECT_DOUBLE_EQ(cleared.amount, c.amount);
        if (c.charge != 0)
            expectLines({{kKas, c.amount, 0}, {kAdmin, c.charge, 0}, {kBg, 0, 1000000}});
        else
            expectLines({{kKas, c.amount, 0}, {kBg, 0, 1000000}});

        // The journal header carries the amount cleared, not the BG amount, and the BG's own
        // number as no_ref.
        QSqlQuery h = db().exec(QStringLiteral("SELECT nomor, tanggal, no_ref, keterangan, jumlah FROM hjurnal"));
        ASSERT_TRUE(h.next());
        EXPECT_EQ(h.value(0).toString(), cleared.journal);
        EXPECT_EQ(h.value(1).toString(), QStringLiteral("2024-03-15"));
        EXPECT_EQ(h.value(2).toString(), QStringLiteral("GM0324A10001"));
        EXPECT_EQ(h.value(3).toString(), QStringLiteral("Pencairan BG : BG-001"));
        EXPECT_DOUBLE_EQ(h.value(4).toDouble(), c.amount);

        QSqlQuery v = db().exec(QStringLiteral("SELECT nomor, no_ref, keterangan, debet, tipe FROM hkasbank"));
        ASSERT_TRUE(v.next());
        EXPECT_TRUE(v.value(0).toString().startsWith(QStringLiteral("KM")));
        EXPECT_EQ(v.value(1).toString(), QStringLiteral("GM0324A10001"));
        EXPECT_EQ(v.value(2).toString(), QStringLiteral("Pencairan BG : BG-001"));
        EXPECT_DOUBLE_EQ(v.value(3).toDouble(), c.amount);
        EXPECT_EQ(v.value(4).toString(), QStringLiteral("i"));
        EXPECT_FALSE(v.next());
        // The cash voucher's single detail line credits kBg with the amount cleared, while the
        // journal credits kBg with the whole BG.
        QSqlQuery d = db().exec(QStringLiteral("SELECT perkiraan, debet, kredit FROM dkasbank"));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.value(0).toString(), kBg);
        EXPECT_DOUBLE_EQ(d.value(2).toDouble(), c.amount);
        EXPECT_FALSE(d.next());
        EXPECT_EQ(rowCount(db(), QStringLiteral("hbank")), 0);

        // The incoming BG moves from "mb" to "ms" and is stamped with the clearing date.
        EXPECT_EQ(status(QStringLiteral("GM0324A10001")), QStringLiteral("ms"));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT tgl_dicairkan FROM bg WHERE nomor = 'GM0324A10001'")).toString(),
                  QStringLiteral("2024-03-15"));
        // Cash up by the amount cleared, "bg" down by the whole BG, the charge
        // an expense that lowers the year's result.
        EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, c.amount);
        EXPECT_DOUBLE_EQ(totalsOf(db(), kBg).saldo1, -1000000);
        // The charge is booked as an expense, so the year's result falls by exactly the charge.
        EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).saldo1, -c.charge);
        EXPECT_TRUE(saveLockFree(db()));
        expectRunningTotalsMatchLines(db(), kLaba);
    }
}

// Into a bank, the voucher is a BM in hbank whose keterangan drops the cheque number ("Pencairan
// BG", not "Pencairan BG : BG-001"), and no cash voucher is written.
TEST_F(BgClearing, IncomingIntoBankWritesABankVoucherWithoutTheChequeNumber) {
    IncomingBgClearing c = toCash(QStringLiteral("5,000.00"));
    c.toBank = true;
    c.kodeBank = QStringLiteral("MDR");
    c.namaBank = QStringLiteral("Bank Mandiri");
    const ClearedBg cleared = clearIncomingBg(db(), c);
    EXPECT_TRUE(cleared.voucher.startsWith(QStringLiteral("BM")));
    expectLines({{kMandiri, 995000, 0}, {kAdmin, 5000, 0}, {kBg, 0, 1000000}});
    QSqlQuery v =
        db().exec(QStringLiteral("SELECT keterangan, perkiraan, kode_bank, nama_bank, debet, tipe FROM hbank"));
    ASSERT_TRUE(v.next());
    EXPECT_EQ(v.value(0).toString(), QStringLiteral("Pencairan BG"));
    EXPECT_EQ(v.value(1).toString(), kMandiri);
    EXPECT_EQ(v.value(2).toString(), QStringLiteral("MDR"));
    EXPECT_EQ(v.value(3).toString(), QStringLiteral("Bank Mandiri"));
    EXPECT_DOUBLE_EQ(v.value(4).toDouble(), 995000);
    EXPECT_EQ(v.value(5).toString(), QStringLiteral("i"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 0);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kMandiri).saldo1, 995000);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// Each refusal carries its own text and title: a bank clearing without a bank, an outgoing BG
// without an account, and a charge equal to the whole BG.
TEST_F(BgClearing, RefusalsCarryTheirOwnTexts) {
    IncomingBgClearing noBank = toCash(QStringLiteral("0"));
    noBank.toBank = true;
    try {
        clearIncomingBg(db(), noBank);
        FAIL() << "a clearing into a bank without a bank was accepted";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Data harus dilengkapi !\nBank belum diisi."));
        EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
    }
    try {
        clearOutgoingBg(db(), QStringLiteral("GK0324A10002"), QDate(2024, 3, 15));
        FAIL() << "an issued BG without an account was cleared";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral(" Isi (pilih) dulu nama Bank rekening giro nya "));
        EXPECT_TRUE(e.title().isEmpty());
    }
    EXPECT_THROW(clearIncomingBg(db(), toCash(QStringLiteral("1,000,000.00"))), ValidationError);
    expectNothingPosted();
}

// A charge that does not read as an amount is refused whole: read as a prefix
// or as 0 it would clear the BG without its charge line.
TEST_F(BgClearing, AChargeThatIsNoAmountIsRefusedAndNothingIsWritten) {
    // Every charge text that does not read as an amount gets this message, except "12.345", which
    // gets the two-readings text.
    const QString noAmount = QStringLiteral("Biaya Administrasi harus diisi dengan angka !");
    // "12.345": twelve thousand, or twelve rupiah and a fraction? Both readings shown.
    const QString twoWays = QStringLiteral(
        "Angka \"12.345\" bisa dibaca dua cara: 12,345 atau 12.345 ?\r\nTulis 12,345 bila maksudnya ribuan (koma "
        "pemisah ribuan), atau 12.345 bila maksudnya desimal.");
    for (const char* biaya : {"5 000", "5000x", "1.234,50", "5,00", "12.345", ".", "-", "Rp 5000"}) {
        SCOPED_TRACE(biaya);
        try {
            clearIncomingBg(db(), toCash(QString::fromLatin1(biaya)));
            ADD_FAILURE() << "cleared with the charge " << biaya;
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QLatin1String(biaya) == QLatin1String("12.345") ? twoWays : noAmount);
        }
        expectNothingPosted();
        // The refused BG stays uncleared.
        EXPECT_EQ(status(QStringLiteral("GM0324A10001")), QStringLiteral("mb"));
    }
}

// A charge below 0 would book more cash than the bank paid (5,000 more for
// "-5000"): refused, into cash or a bank, and the database is as before.
TEST_F(BgClearing, ANegativeChargeIsRefusedAndNothingIsWritten) {
    // Both routes, each with three ways of writing a negative charge.
    for (const bool toBank : {false, true}) {
        for (const char* biaya : {"-5000", "-5,000.00", "-0.01"}) {
            SCOPED_TRACE(std::string(biaya) + (toBank ? " bank" : " cash"));
            IncomingBgClearing clearing = toCash(QString::fromLatin1(biaya));
            if (toBank) {
                clearing.toBank = true;
                clearing.kodeBank = QStringLiteral("MDR");
                clearing.namaBank = QStringLiteral("Bank Mandiri");
            }
            // The whole database is snapshotted so that any stray write, not only to the posting
            // tables, fails the test.
            const std::vector<QString> before = databaseContents(db());
            try {
                clearIncomingBg(db(), clearing);
                ADD_FAILURE() << "cleared with the charge " << biaya;
            } catch (const ValidationError& e) {
                EXPECT_EQ(e.text(), QStringLiteral("Biaya Administrasi tidak boleh negatif !"));
            }
            EXPECT_EQ(databaseContents(db()), before);
            EXPECT_EQ(status(QStringLiteral("GM0324A10001")), QStringLiteral("mb"));
        }
    }
}

// An empty BG number returns an empty result without throwing, while a bank code with no bank name
// is refused; all of these leave both BGs at their old status.
TEST_F(BgClearing, NothingSelectedOrRefusedBeforeAnythingIsWritten) {
    IncomingBgClearing none = toCash(QStringLiteral("0"));
    none.nomor.clear();
    EXPECT_TRUE(clearIncomingBg(db(), none).journal.isEmpty());
    EXPECT_TRUE(clearOutgoingBg(db(), QString(), QDate(2024, 3, 15)).journal.isEmpty());
    IncomingBgClearing noBank = toCash(QStringLiteral("0"));
    noBank.toBank = true;
    noBank.kodeBank = QStringLiteral("MDR");  // the name box left empty
    EXPECT_THROW(clearIncomingBg(db(), noBank), ValidationError);
    EXPECT_THROW(clearOutgoingBg(db(), QStringLiteral("GK0324A10002"), QDate(2024, 3, 15)), ValidationError);
    expectNothingPosted();
    EXPECT_EQ(status(QStringLiteral("GM0324A10001")), QStringLiteral("mb"));
    EXPECT_EQ(status(QStringLiteral("GK0324A10002")), QStringLiteral("kb"));
}

// Two workstations clear the same BG from lists filled before either
// cleared it: the second is refused under the lock and posts nothing.
TEST_F(BgClearing, ABgIsClearedOnceFromTwoWorkstations) {
    // A second connection stands for the other workstation; it clears first, so the same calls on
    // db() must raise RuleError.
    std::unique_ptr<Database> other = m_db.openSecond();
    clearIncomingBg(*other, toCash(QStringLiteral("5,000.00")));
    EXPECT_THROW(clearIncomingBg(db(), toCash(QStringLiteral("0"))), RuleError);
    clearOutgoingBg(*other, QStringLiteral("GK0324A10001"), QDate(2024, 3, 15));
    EXPECT_THROW(clearOutgoingBg(db(), QStringLiteral("GK0324A10001"), QDate(2024, 3, 15)), RuleError);

    // One journal per BG: the incoming cash clearing and the outgoing bank payment, giving one
    // hkasbank, one hbank and a GL counter of 2.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 2);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hbank")), 1);
    EXPECT_EQ(counter(Counter::GL), 2);
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kBg).saldo1, -1000000);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(BgClearing, OutgoingPaysTheIssuedBgFromItsBankOnTheListsDate) {
    // The journal and bg row take the date passed in, 14 March, not the BG's due date of 15 March.
    const ClearedBg cleared = clearOutgoingBg(db(), QStringLiteral("GK0324A10001"), QDate(2024, 3, 14));
    EXPECT_DOUBLE_EQ(cleared.amount, 250000.5);
    // The outgoing BG debits kHg and credits its bank kBca with 250,000.5.
    expectLines({{kHg, 250000.5, 0}, {kBca, 0, 250000.5}});
    QSqlQuery h = db().exec(QStringLiteral("SELECT tanggal, no_ref, keterangan, jumlah FROM hjurnal"));
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("2024-03-14"));
    EXPECT_EQ(h.value(1).toString(), QStringLiteral("GK0324A10001"));
    EXPECT_EQ(h.value(2).toString(), QStringLiteral("Pencairan BG Keluar: CK-009"));
    EXPECT_DOUBLE_EQ(h.value(3).toDouble(), 250000.5);
    QSqlQuery v =
        db().exec(QStringLiteral("SELECT nomor, keterangan, perkiraan, kode_bank, nama_bank, kredit, tipe FROM hbank"));
    ASSERT_TRUE(v.next());
    // Paid from a bank, the voucher is a BK in hbank with tipe "o" and the BG's bank fields.
    EXPECT_TRUE(v.value(0).toString().startsWith(QStringLiteral("BK")));
    EXPECT_EQ(v.value(1).toString(), QStringLiteral("Pencairan BG"));
    EXPECT_EQ(v.value(2).toString(), kBca);
    EXPECT_EQ(v.value(3).toString(), QStringLiteral("BCA"));
    EXPECT_EQ(v.value(4).toString(), QStringLiteral("Bank Central Asia"));
    EXPECT_DOUBLE_EQ(v.value(5).toDouble(), 250000.5);
    EXPECT_EQ(v.value(6).toString(), QStringLiteral("o"));
    QSqlQuery d = db().exec(QStringLiteral("SELECT perkiraan, debet FROM dkasbank"));
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(0).toString(), kHg);
    EXPECT_DOUBLE_EQ(d.value(1).toDouble(), 250000.5);
    // The issued BG moves from "kb" to "ks".
    EXPECT_EQ(status(QStringLiteral("GK0324A10001")), QStringLiteral("ks"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tgl_dicairkan FROM bg WHERE nomor = 'GK0324A10001'")).toString(),
              QStringLiteral("2024-03-14"));
    // By each account's group: the liability "hg" falls, so does the bank.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kHg).saldo1, -250000.5);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kBca).saldo1, -250000.5);
    EXPECT_TRUE(saveLockFree(db()));
    expectRunningTotalsMatchLines(db(), kLaba);
}

}  // namespace
