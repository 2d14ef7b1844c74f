// A bank voucher stores the bank's name as its record holds it, read by the
// writer itself: an entry carrying another name beside the code (a caller's
// stale one) stores the record's, and a code that names no bank is refused
// with a message naming it, writing nothing.
#include "cashbank/voucher.h"
#include "cashbank_fixture.h"
#include "platform/errors.h"

#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

struct BankNameCase {
    const char* name;
    VoucherKind kind;
    const char* kodeBank;
    const char* namaBank;  // as the record holds it
};

class VoucherBankNames : public CashBankTest, public ::testing::WithParamInterface<BankNameCase> {
protected:
    Voucher sent() const {
        Voucher v = bankOut();
        v.kind = GetParam().kind;
        v.nomor.clear();
        v.kodeBank = QString::fromLatin1(GetParam().kodeBank);
        return v;
    }
    void expectRefused(const std::function<void()>& save, const std::string& text) {
        const std::vector<QString> before = databaseContents(db());
        try {
            save();
            ADD_FAILURE() << "saved";
        } catch (const AppError& e) {
            EXPECT_EQ(e.text().toStdString(), text);
        }
        EXPECT_EQ(databaseContents(db()), before);
    }
};

TEST_P(VoucherBankNames, AWrongNameStoresTheRecordsOwn) {
    VoucherEntry entry = checkVoucher(db(), sent());
    entry.namaBank = QStringLiteral("Nama Lain");
    const SavedVoucher s = writeVoucher(db(), entry);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT nama_bank FROM hbank WHERE nomor = ?"), {s.nomor}).toString(),
              QString::fromLatin1(GetParam().namaBank));
}

TEST_P(VoucherBankNames, AnUnknownBankIsRefusedAndNothingIsWritten) {
    Voucher v = sent();
    v.kodeBank = QStringLiteral("X99");
    // The voucher save's refusals follow its failure text.
    expectRefused([&] { saveVoucher(db(), v); }, voucherFailureText().toStdString() + "\nBank X99 tidak ditemukan !");
    // A caller's entry naming a bank gone since it was checked.
    VoucherEntry entry = checkVoucher(db(), sent());
    entry.kodeBank = QStringLiteral("X99");
    entry.namaBank = QStringLiteral("Nama Lain");
    expectRefused([&] { writeVoucher(db(), entry); }, "Bank X99 tidak ditemukan !");
}

INSTANTIATE_TEST_SUITE_P(Kinds, VoucherBankNames,
                         ::testing::Values(BankNameCase{"bank_in", VoucherKind::BankIn, "MDR", "Bank Mandiri"},
                                           BankNameCase{"bank_out", VoucherKind::BankOut, "BCA", "Bank Central Asia"}),
                         [](const ::testing::TestParamInfo<BankNameCase>& info) { return info.param.name; });

}  // namespace
