// A supplier payment stores the supplier's and the bank's names as their
// records hold them, read by the save itself: a payment sent with another
// name beside the code stores the record's on the payment and its voucher,
// and a code that names no supplier is refused with a message naming it,
// writing nothing.
#include "payment_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

struct PaymentNameCase {
    const char* name;
    bool bank;
};

class PaymentNames : public PaymentTest, public ::testing::WithParamInterface<PaymentNameCase> {
protected:
    // 40,000.00 of a payable of 100,000.00, by cash or into BCA named otherwise.
    PaymentDocument sent(const QString& kode) {
        PaymentDocument d = payment({lineFor(owe(100000), 40000)});
        d.kode = kode;
        d.nama = QStringLiteral("Nama Lain");
        if (GetParam().bank) {
            payByBank(d);
            d.bank.nama = QStringLiteral("Bank Lain");
        }
        return d;
    }
};

TEST_P(PaymentNames, AWrongNameStoresTheRecordsOwn) {
    const SavedPayment s = savePayment(db(), sent(QStringLiteral("S01")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT pemasok FROM bhutang WHERE nomor = ?"), {s.nomor}).toString(),
              QStringLiteral("PT Sumber Makmur"));
    if (GetParam().bank)
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT nama_bank FROM hbank WHERE nomor = ?"), {s.voucher}).toString(),
                  QStringLiteral("Bank Central Asia"));
}

TEST_P(PaymentNames, AnUnknownSupplierIsRefusedAndNothingIsWritten) {
    const PaymentDocument d = sent(QStringLiteral("X99"));
    const std::vector<QString> before = databaseContents(db());
    try {
        savePayment(db(), d);
        ADD_FAILURE() << "saved";
    } catch (const AppError& e) {
        EXPECT_EQ(e.text().toStdString(), "Pemasok X99 tidak ditemukan !");
    }
    EXPECT_EQ(databaseContents(db()), before);
}

INSTANTIATE_TEST_SUITE_P(Means, PaymentNames,
                         ::testing::Values(PaymentNameCase{"cash", false}, PaymentNameCase{"bank", true}),
                         [](const ::testing::TestParamInfo<PaymentNameCase>& info) { return info.param.name; });

}  // namespace
