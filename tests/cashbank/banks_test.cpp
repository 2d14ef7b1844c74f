#include "cashbank/banks.h"
#include "cashbank_fixture.h"
#include "platform/errors.h"

using namespace bx;
using namespace bx::test;

namespace {

class Banks : public CashBankTest {
protected:
    static BankRecord bni() {
        return {QStringLiteral("BNI"),
                QStringLiteral("Bank Negara Indonesia"),
                kMandiri,
                {},
                QStringLiteral("Toko Maju"),
                QStringLiteral("555"),
                QStringLiteral("Jl. Pemuda 1"),
                QStringLiteral("024-1"),
                QStringLiteral("024-2")};
    }
};

TEST_F(Banks, ANewBankIsStoredWithItsAccountsName) {
    addBank(db(), bni());
    const std::optional<BankRecord> b = findBank(db(), QStringLiteral(" bni "));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->kode, QStringLiteral("BNI"));
    EXPECT_EQ(b->perkiraan, kMandiri);
    EXPECT_EQ(b->deskripsi, QStringLiteral("Bank Mandiri"));
    EXPECT_EQ(b->alamat, QStringLiteral("Jl. Pemuda 1"));
    const std::vector<BankRecord> all = listBanks(db());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].kode, QStringLiteral("BNI"));  // in the order entered
}

TEST_F(Banks, TheSaveRefusesWhatABankCannotPostWith) {
    const struct {
        const char* name;
        void (*change)(BankRecord&);
        const char* text;
    } cases[] = {
        {"empty code", [](BankRecord& b) { b.kode = QStringLiteral("  "); }, "Kode Bank harus diisi !"},
        {"empty name", [](BankRecord& b) { b.nama.clear(); }, "Nama Bank harus diisi !"},
        {"empty account", [](BankRecord& b) { b.perkiraan.clear(); }, "Nomor Perkiraan bank harus diisi !"},
        {"unknown account", [](BankRecord& b) { b.perkiraan = QStringLiteral("01.9999"); },
         "Nomor Perkiraan 01.9999 tidak ditemukan !"},
        {"heading account", [](BankRecord& b) { b.perkiraan = kHeading; },
         "Perkiraan 01.1000 bukan perkiraan detail !"},
        {"code taken (any case)", [](BankRecord& b) { b.kode = QStringLiteral("bca"); },
         "Kode tersebut sudah dipakai,\n     Cari kode yang lain! "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BankRecord b = bni();
        c.change(b);
        try {
            addBank(db(), b);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text().toStdString(), c.text);
        }
        EXPECT_EQ(rowCount(db(), QStringLiteral("bank")), 2);
    }
}

TEST_F(Banks, UpdateKeepsTheCodeAndChecksTheAccount) {
    BankRecord b = *findBank(db(), QStringLiteral("BCA"));
    b.nama = QStringLiteral("BCA Pemuda");
    b.perkiraan = kMandiri;
    updateBank(db(), b);
    EXPECT_EQ(findBank(db(), QStringLiteral("BCA"))->nama, QStringLiteral("BCA Pemuda"));
    EXPECT_EQ(findBank(db(), QStringLiteral("BCA"))->deskripsi, QStringLiteral("Bank Mandiri"));
    b.perkiraan.clear();
    EXPECT_THROW(updateBank(db(), b), ValidationError);
    EXPECT_EQ(findBank(db(), QStringLiteral("BCA"))->perkiraan, kMandiri);
    b = bni();  // not stored
    EXPECT_THROW(updateBank(db(), b), RuleError);
}

TEST_F(Banks, ABankThatVouchersOrBGsNameIsNotDeleted) {
    db().exec(QStringLiteral("INSERT INTO hbank (nomor, kode_bank, nama_bank) VALUES ('BM0324A10001', 'BCA', 'x')"));
    db().exec(QStringLiteral("INSERT INTO bg (nomor, bank, Status) VALUES ('GK0324A10001', 'MDR', 'kb')"));
    for (const char* code : {"BCA", "mdr"}) {
        SCOPED_TRACE(code);
        EXPECT_THROW(deleteBank(db(), QString::fromLatin1(code)), RuleError);
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("bank")), 2);
    addBank(db(), bni());
    deleteBank(db(), QStringLiteral("BNI"));
    EXPECT_FALSE(findBank(db(), QStringLiteral("BNI")));
    EXPECT_EQ(rowCount(db(), QStringLiteral("bank")), 2);
}

TEST_F(Banks, SearchTakesTheTextAsTyped) {
    BankRecord odd = bni();
    odd.kode = QStringLiteral("B%1");
    odd.nama = QStringLiteral("Bank O'Hara 50%");
    addBank(db(), odd);
    const struct {
        const char* text;
        std::vector<const char*> codes;
    } cases[] = {
        {"mandiri", {"MDR"}}, {"b", {"BCA", "MDR", "B%1"}}, {"%", {"B%1"}}, {"O'Hara", {"B%1"}}, {"_", {}}, {"zzz", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> got;
        for (const BankRecord& b : searchBanks(db(), QString::fromUtf8(c.text))) got.push_back(b.kode.toStdString());
        std::vector<std::string> want(c.codes.begin(), c.codes.end());
        EXPECT_EQ(got, want);
    }
}

}  // namespace
