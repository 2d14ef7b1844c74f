// The sample company's receipt: the sample's books agree with it, and the
// receipt save takes the part-paid receivable up where the sample left it.
#include "core/login_state.h"
#include "core/save_lock.h"
#include "ledger/books_check.h"
#include "platform/clock.h"
#include "receivables/receipt.h"
#include "receivables/receipt_print.h"
#include "support/test_db.h"

using namespace bx;
using namespace bx::test;

namespace {

class SampleReceipt : public ::testing::Test {
protected:
    void SetUp() override {
        resetLoginState();
        loginState().userId = QStringLiteral("DW");
        loginState().userName = QStringLiteral("Dewi");
        runEverySampleScript(db());
    }
    void TearDown() override { resetLoginState(); }
    Database& db() { return m_db.db(); }
    double value(const QString& sql) { return db().scalar(sql).toDouble(); }

    TestDb m_db;
    MessageRecorder messages;
    clock::FixedClock m_day{QDateTime(QDate(2026, 12, 16), QTime(11, 0, 0))};
};

TEST_F(SampleReceipt, TheSamplePartPaymentAgreesAndTheRestCanBePaid) {
    // 750,000.00 - 250,000.00 paid by the sample's receipt.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT sisa FROM piutang WHERE nomor = 'RN0126AD0002'")), 500000);
    const report::DocumentPrint slip = receiptSlip(db(), QStringLiteral("RY1226DW0002"));
    EXPECT_EQ(slip.rows.size(), 1);
    EXPECT_EQ(slip.layout.item(QStringLiteral("Label17")).caption, QStringLiteral("250,000.00"));

    // The rest, paid in cash, takes Dewi's next numbers (her journals 5 and 6 are
    // the sample costings, 7 the sample receipt) and settles the item.
    ReceiptDocument d;
    d.tanggal = QDate(2026, 12, 16);
    d.kodePelanggan = QStringLiteral("P001");
    d.namaPelanggan = QStringLiteral("Toko Sumber Rejeki");
    d.keterangan = QStringLiteral("Terima dari Toko Sumber Rejeki");
    d.means = ReceiptMeans::Cash;
    d.lines = {{QStringLiteral("OK-0126-01"), QStringLiteral("Ongkos kirim Januari 2026"), 500000, 500000,
                QStringLiteral("RN0126AD0002")}};
    const SavedReceipt saved = saveReceipt(db(), d);
    EXPECT_EQ(saved.nomor, QStringLiteral("RY1226DW0003"));
    EXPECT_EQ(saved.journal, QStringLiteral("GL1226DW0008"));
    EXPECT_EQ(saved.voucher, QStringLiteral("KM1226DW0003"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM piutang WHERE nomor = 'RN0126AD0002'")).toString(),
              QStringLiteral("l"));
    EXPECT_TRUE(saveLockFree(db()));
    expectDocumentNumbersSound(db());
    expectBooksAreTheirLines(db());
}

}  // namespace
