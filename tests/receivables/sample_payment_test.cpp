// The sample company's supplier payment and return credit: the sample's books
// agree with them, and the payment save sets the credit off against the
// supplier's open payable where the sample left them.
#include "core/login_state.h"
#include "core/save_lock.h"
#include "ledger/books_check.h"
#include "platform/clock.h"
#include "receivables/payment.h"
#include "receivables/receipt_print.h"
#include "support/test_db.h"

using namespace bx;
using namespace bx::test;

namespace {

class SamplePayment : public ::testing::Test {
protected:
    void SetUp() override {
        resetLoginState();
        loginState().userId = QStringLiteral("SR");
        loginState().userName = QStringLiteral("Sari");
        runEverySampleScript(db());
    }
    void TearDown() override { resetLoginState(); }
    Database& db() { return m_db.db(); }
    double value(const QString& sql) { return db().scalar(sql).toDouble(); }

    TestDb m_db;
    MessageRecorder messages;
    clock::FixedClock m_day{QDateTime(QDate(2026, 12, 16), QTime(11, 0, 0))};
};

TEST_F(SamplePayment, TheSamplePaymentAgreesAndTheCreditIsSetOff) {
    // 7,500,000.00 - 2,500,000.00 paid by the sample's payment.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT sisa FROM hutang WHERE nomor = 'PN0125AD0004'")), 5000000);
    const report::DocumentPrint slip = paymentSlip(db(), QStringLiteral("PY1226SR0002"));
    EXPECT_EQ(slip.rows.size(), 1);
    EXPECT_EQ(slip.layout.item(QStringLiteral("Label17")).caption, QStringLiteral("2,500,000.00"));
    const QString rests = QStringLiteral("SELECT sum(sisa) FROM hutang WHERE Status = 'b'");
    const QString saldo = QStringLiteral("SELECT saldo1 FROM coa WHERE perkiraan = '02.1101'");
    const double restsBefore = value(rests), saldoBefore = value(saldo);

    // The credit of -219,780.00 against the oil's payable of 898,900.00:
    // 898,900.00 - 219,780.00 = 679,120.00 paid by bank, both settled.
    PaymentDocument d;
    d.tanggal = QDate(2026, 12, 16);
    d.kode = QStringLiteral("S001");
    d.nama = QStringLiteral("PT Indo Sukses Makmur");
    d.keterangan = QStringLiteral("Bayar ke PT Indo Sukses Makmur");
    d.means = SettlementMeans::Cash;
    d.lines = {{QStringLiteral("PR1226SR0002"), QStringLiteral("Pengembalian barang bocor"), -219780, -219780,
                QStringLiteral("PN1226SR0003")},
               {QStringLiteral("PT1226SR0002"), QStringLiteral("Minyak goreng"), 898900, 898900,
                QStringLiteral("PN1226SR0002")}};
    const SavedPayment saved = savePayment(db(), d);
    EXPECT_EQ(saved.nomor, QStringLiteral("PY1226SR0003"));
    EXPECT_EQ(saved.voucher, QStringLiteral("KK1226SR0003"));
    EXPECT_DOUBLE_EQ(saved.total, 679120);
    for (const char* nomor : {"PN1226SR0003", "PN1226SR0002"})
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT Status FROM hutang WHERE nomor = ?"), {QLatin1String(nomor)}).toString(),
            QStringLiteral("l"))
            << nomor;
    // The payable account and the open rests both fell by the payment.
    EXPECT_NEAR(restsBefore - value(rests), 679120, 0.005);
    EXPECT_NEAR(saldoBefore - value(saldo), 679120, 0.005);
    EXPECT_TRUE(saveLockFree(db()));
    expectDocumentNumbersSound(db());
    expectBooksAreTheirLines(db());
}

}  // namespace
