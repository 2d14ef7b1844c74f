/*
 * Tests the bank list's calls against the CashBankTest fixture, which the counts below show starts
 * with two banks, BCA and MDR. Each test calls addBank, updateBank, deleteBank, findBank,
 * listBanks or searchBanks directly on db() and reads the result back through findBank or
 * rowCount. A refused save is therefore proven by the row count staying at its starting value.
 * NewShopBanks builds a fresh company with makeShop and offers every account named by the linking
 * tables as a bank's account, checking which are taken and the exact refusal text for the rest.
 */
#include "cashbank/banks.h"
#include "cashbank_fixture.h"
#include "opening/opening_shop.h"
#include "platform/errors.h"
#include "support/refusals.h"

using namespace bx;
using namespace bx::test;

namespace {

class Banks : public CashBankTest {
protected:
    // A valid bank on kMandiri with an empty deskripsi; the save fills deskripsi from the account,
    // so the next test reads back "Bank Mandiri".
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
    // Looking up " bni " finds the bank stored as "BNI", so findBank trims the code and ignores
    // case.
    const std::optional<BankRecord> b = findBank(db(), QStringLiteral(" bni "));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->kode, QStringLiteral("BNI"));
    EXPECT_EQ(b->perkiraan, kMandiri);
    EXPECT_EQ(b->deskripsi, QStringLiteral("Bank Mandiri"));
    EXPECT_EQ(b->alamat, QStringLiteral("Jl. Pemuda 1"));
    const std::vector<BankRecord> all = listBanks(db());
    // Two fixture banks plus BNI; listBanks returns them in the order entered, so BNI comes last.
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
    // Each case breaks one field of an otherwise valid bank; addBank must throw ValidationError
    // with exactly that text, and the count staying at 2 shows nothing was written. The "bca" case
    // shows codes clash regardless of case.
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

// Update refreshes deskripsi from the new account but keeps the stored account when the new one is
// refused; a bank that was never stored raises RuleError, not ValidationError.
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
    // One voucher naming BCA and one BG naming MDR make both banks referenced; deleting "mdr" in
    // lower case is refused too.
    db().exec(QStringLiteral("INSERT INTO hbank (nomor, kode_bank, nama_bank) VALUES ('BM0324A10001', 'BCA', 'x')"));
    db().exec(QStringLiteral("INSERT INTO bg (nomor, bank, Status) VALUES ('GK0324A10001', 'MDR', 'kb')"));
    for (const char* code : {"BCA", "mdr"}) {
        SCOPED_TRACE(code);
        EXPECT_THROW(deleteBank(db(), QString::fromLatin1(code)), RuleError);
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("bank")), 2);
    // A bank nothing refers to deletes normally, bringing the count back to 2.
    addBank(db(), bni());
    deleteBank(db(), QStringLiteral("BNI"));
    EXPECT_FALSE(findBank(db(), QStringLiteral("BNI")));
    EXPECT_EQ(rowCount(db(), QStringLiteral("bank")), 2);
}

// "%" finding only B%1 and "_" finding nothing show search treats these as literal characters, not
// SQL wildcards; "O'Hara" shows a quote in the text does no harm.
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

namespace {

// "Daftar Bank" lists money only (ledger/linking.h, bankAccountRefusal). On a
// new shop (DAGANG-UMUM, as bx-makedb makes it) every account a linking role
// names, read from the book itself (`penghubung`, and the till's
// `penghubung1`), is refused as a bank's account naming what it is, the
// keys meant for "Nomor Perkiraan" and nothing written; except the three
// that are money: the cash (role "kas"), the till's cash ("kas") and its card
// bank ("dbt"; no other role of the template names these three). Hutang Gaji
// (a HUTANG account) is refused, Kas Kecil (money of the chart) taken.
class NewShopBanks : public DbTest {
protected:
    NewShopBanks() : DbTest(TestDb::ForNewCompany{}) {}
    void SetUp() override { makeShop(db(), QDate(2026, 3, 1)); }
    QString nameOf(const QString& account) {
        return db().scalar(QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = ?"), {account}).toString();
    }
    // Sets only kode, nama and perkiraan, so a refusal can come only from the account.
    BankRecord bankOn(const QString& kode, const QString& account) {
        BankRecord b;
        b.kode = kode;
        b.nama = QStringLiteral("Bank ") + kode;
        b.perkiraan = account;
        return b;
    }
};

TEST_F(NewShopBanks, DaftarBankTakesMoneyOnly) {
    struct Linked {
        QString role, account;
    };
    std::vector<Linked> linked;
    // The role is tagged with its table, so "kas" in penghubung and in penghubung1 count as two
    // separate roles.
    db().eachRow(QStringLiteral("SELECT kode, perkiraan FROM penghubung ORDER BY kode"), {}, [&](const QSqlQuery& q) {
        linked.push_back({QStringLiteral("penghubung ") + q.value(0).toString(), q.value(1).toString()});
    });
    db().eachRow(QStringLiteral("SELECT kode, nomor FROM penghubung1 ORDER BY kode"), {}, [&](const QSqlQuery& q) {
        linked.push_back({QStringLiteral("penghubung1 ") + q.value(0).toString(), q.value(1).toString()});
    });
    ASSERT_EQ(linked.size(), 19u);  // the template's 11 linking roles and the till's 8
    const QStringList money{QStringLiteral("penghubung kas"), QStringLiteral("penghubung1 kas"),
                            QStringLiteral("penghubung1 dbt")};
    int n = 0, banks = 0;
    QString kept;  // a bank taken
    for (const Linked& l : linked) {
        SCOPED_TRACE((l.role + QLatin1Char(' ') + l.account).toStdString());
        // A fresh code B1, B2, ... for each attempt keeps an earlier taken bank from refusing the
        // next one by a code clash.
        const QString kode = QStringLiteral("B%1").arg(++n);
        try {
            addBank(db(), bankOn(kode, l.account));
            EXPECT_TRUE(money.contains(l.role)) << "taken as a bank";
            ++banks;
            kept = kode;
        } catch (const ValidationError& e) {
            EXPECT_FALSE(money.contains(l.role)) << e.text().toStdString();
            EXPECT_TRUE(e.text().startsWith(
                QStringLiteral("Perkiraan %1 %2 bukan perkiraan kas atau bank: ").arg(l.account, nameOf(l.account))))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().endsWith(QStringLiteral(" !")));
            EXPECT_EQ(e.box(), QStringLiteral("Nomor Perkiraan"));
        }
        // The row count equals the banks taken so far, so each refused attempt wrote nothing.
        EXPECT_EQ(rowCount(db(), QStringLiteral("bank")), banks);
    }
    EXPECT_EQ(banks, 3);

    // The two of the report, word for word; and the same on "Update".
    const std::pair<const char*, const char*> refused[] = {
        {"01.1401",
         "Perkiraan 01.1401 Uang Muka Pembelian bukan perkiraan kas atau bank: perkiraan penghubung Piutang Uang "
         "Muka (umb), dibukukan oleh dokumen program !"},
        {"02.1301",
         "Perkiraan 02.1301 Hutang Gaji bukan perkiraan kas atau bank: perkiraan kelompok HUTANG, bukan "
         "kelompok AKTIVA !"},
    };
    // Each account is refused with the same text on adding "X" and on updating kept, one of the
    // three banks taken.
    for (const auto& [number, text] : refused) {
        SCOPED_TRACE(number);
        const QString account = QString::fromLatin1(number);
        EXPECT_EQ(refusalOf([&] { addBank(db(), bankOn(QStringLiteral("X"), account)); }), QString::fromUtf8(text));
        EXPECT_EQ(refusalOf([&] { updateBank(db(), bankOn(kept, account)); }), QString::fromUtf8(text));
    }
    // Still three rows: the refused adds and updates changed nothing.
    EXPECT_EQ(rowCount(db(), QStringLiteral("bank")), 3);
    // 01.1102 is named by no linking role yet is taken, its deskripsi read from the chart.
    addBank(db(), bankOn(QStringLiteral("KK"), QStringLiteral("01.1102")));
    EXPECT_EQ(findBank(db(), QStringLiteral("KK"))->deskripsi, QStringLiteral("Kas Kecil"));
}

}  // namespace
