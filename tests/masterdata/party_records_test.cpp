// Customers, suppliers and salesmen as their lists and entry screens keep
// them: the saves refuse before they write, the correction leaves the fields
// kept by other screens alone, deletion, the inactive lists, the searches,
// the duplicate-code walk and the export read back from the workbook.
#include "masterdata/party_records.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/setup_steps.h"
#include "core/user_checks.h"
#include "ledger/linking.h"
#include "masterdata/salesmen.h"
#include "masterdata_fixture.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "support/xlsx_readback.h"

#include <QMap>
#include <QRegularExpression>

using namespace bx;
using namespace bx::test;

namespace {

// Start of the completeness refusal. The cases append a newline, then the names of the empty boxes
// joined by ", ", then " belum diisi.".
const QString kComplete = QStringLiteral("Data harus dilengkapi ! ");
// Refusal for a missing salesman code or name. The cases show it only once every other box is
// filled.
const QString kNoSalesman = QStringLiteral("Data Salesman harus diisi / di pilih ! ");
// Duplicate-code refusal shared by the party and salesman saves, compared exactly with its CR LF
// and blanks.
const QString kDuplicate = QStringLiteral("Kode tersebut sudah dipakai,\r\n     Cari kode yang lain! ");

// A customer entry as a bookkeeper fills it: every box, the account and the
// salesman picked.
PartyEntry filledEntry(const QString& kode) {
    // Every box gets a value so that a case can clear one field and expect a message naming only
    // that field. The account 1-1300 and salesman S01, with that salesman's name, match rows
    // inserted in SetUp, so the account and salesman checks pass.
    PartyEntry e;
    PartyRecord& r = e.record;
    r.kode = kode;
    r.nama = QStringLiteral("Toko Sinar");
    r.tgl_registrasi = QDate(2026, 3, 14);
    r.perkiraan = QStringLiteral("1-1300");
    r.deskripsi = QStringLiteral("Piutang Dagang");
    // Each remaining text box holds "-", which the saves accept as filled.
    for (QString* s : {&r.alamat, &r.kota, &r.propinsi, &r.kodepos, &r.kontak, &r.telepon, &r.fax, &r.email,
                       &r.keterangan, &r.barcode, &r.npwp})
        *s = QStringLiteral("-");
    r.kode_sales = QStringLiteral("S01");
    r.nama_sales = QStringLiteral("Budi");
    // The credit limit is passed as the text typed into its box, not as a number. The saves parse
    // it, as the two-readings and too-large tests show.
    e.batasKreditText = QStringLiteral("0.00");
    return e;
}

// Runs an action and returns the text of any AppError it throws, or an empty string when it
// finishes. Any other exception escapes and fails the test, so an empty result means the call went
// through.
QString refusal(const std::function<void()>& action) {
    try {
        action();
    } catch (const AppError& e) {
        return e.text();
    }
    return {};
}

// Finds the highest row number among the cell references read back from a sheet. The capital
// letters are stripped from a key such as "O3" and the rest is read as a number. An empty map
// gives 0.
int lastRow(const QMap<QString, ReadCell>& cells) {
    int last = 0;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        QString digits = it.key();
        digits.remove(QRegularExpression(QStringLiteral("[A-Z]")));
        last = std::max(last, digits.toInt());
    }
    return last;
}

}  // namespace

// A supplier entry: the same boxes, the payable account, no salesman.
PartyEntry supplierEntry(const QString& kode) {
    // Starts from the customer entry and swaps in the payable detail account 2-1100 from SetUp.
    // The salesman is cleared because a supplier save asks for none.
    PartyEntry e = filledEntry(kode);
    e.record.perkiraan = QStringLiteral("2-1100");
    e.record.deskripsi = QStringLiteral("Hutang Dagang");
    e.record.kode_sales.clear();
    e.record.nama_sales.clear();
    return e;
}

class PartyRecords : public DbTest {
protected:
    // Each test starts with a chart holding the heading 1-1000 (tingkat "SG") and four detail
    // accounts (tingkat "D"), one per group the checks compare. Every account has deskripsi
    // 'Akun'. The tests that build their own TestDb insert their own chart rows instead.
    void SetUp() override {
        // The customers' account with a heading above it, the suppliers'
        // account, and a revenue and an expense account.
        for (const auto& [perkiraan, grup, tingkat] :
             {std::tuple{"1-1000", "AKTIVA", "SG"}, std::tuple{"1-1300", "AKTIVA", "D"},
              std::tuple{"2-1100", "HUTANG", "D"}, std::tuple{"4-1000", "PENDAPATAN", "D"},
              std::tuple{"6-1000", "BIAYA", "D"}})
            db().exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES (?, 'Akun', ?, ?)"),
                      {QLatin1String(perkiraan), QLatin1String(grup), QLatin1String(tingkat)});
        // The entries' salesman, and another one.
        db().exec(QStringLiteral("INSERT INTO salesman (kodes, namas) VALUES ('S01', 'Budi'), ('S02', 'Citra')"));
    }
};

// The eight refusals run against one database, and none may leave a row or a setup mark behind.
TEST_F(PartyRecords, CustomerSaveRefusesInTheOrderOfItsMessagesAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(PartyEntry&)> change;
        QString message;
    };
    // The cases show the order of the checks. Empty boxes are named in a fixed order, Kode before
    // Fax whichever was cleared first. The salesman refusal comes only when no box is empty, since
    // a missing e-mail hides it.
    const std::vector<Case> cases{
        // The message names the boxes left empty.
        {"no account", [](PartyEntry& e) { e.record.perkiraan.clear(); },
         kComplete + QStringLiteral("\nNo. Perk. belum diisi.")},
        {"blank code", [](PartyEntry& e) { e.record.kode = QStringLiteral("   "); },
         kComplete + QStringLiteral("\nKode belum diisi.")},
        {"no fax", [](PartyEntry& e) { e.record.fax.clear(); }, kComplete + QStringLiteral("\nFax belum diisi.")},
        {"empty credit limit", [](PartyEntry& e) { e.batasKreditText.clear(); },
         kComplete + QStringLiteral("\nBatas Kredit belum diisi.")},
        {"no fax and no code",
         [](PartyEntry& e) {
             e.record.fax.clear();
             e.record.kode.clear();
         },
         kComplete + QStringLiteral("\nKode, Fax belum diisi.")},
        {"no salesman", [](PartyEntry& e) { e.record.kode_sales.clear(); }, kNoSalesman},
        {"no salesman name", [](PartyEntry& e) { e.record.nama_sales.clear(); }, kNoSalesman},
        {"no salesman and no e-mail",
         [](PartyEntry& e) {
             e.record.kode_sales.clear();
             e.record.email.clear();
         },
         kComplete + QStringLiteral("\nEmail belum diisi.")},
    };
    // A fresh entry per case keeps each change alone.
    for (const Case& c : cases) {
        PartyEntry e = filledEntry(QStringLiteral("C001"));
        c.change(e);
        EXPECT_EQ(refusal([&] { saveNewParty(db(), PartyKind::Customer, e); }), c.message) << c.what;
    }
    // After all the refusals, no customer row exists and the customers' setup step is still
    // unmarked.
    EXPECT_EQ(rowCount(db(), QStringLiteral("pelanggan")), 0);
    EXPECT_FALSE(setupStepDone(db(), QStringLiteral("pelanggan")));
}

TEST_F(PartyRecords, ACreditLimitAboveTheLargestAmountIsRefusedByTheSaveAndTheUpdate) {
    // Expected for any limit above 999,999,999,999.99, on a new record and on a correction alike.
    const QString tooLarge = QStringLiteral("Batas Kredit terlalu besar, paling banyak 999,999,999,999.99 !");
    // The largest amount is kept to the sen.
    PartyEntry e = filledEntry(QStringLiteral("C001"));
    e.batasKreditText = QStringLiteral("999,999,999,999.99");
    // 999,999,999,999.99 is the boundary itself and is accepted.
    EXPECT_EQ(refusal([&] { saveNewParty(db(), PartyKind::Customer, e); }), QString());
    // Compared with EXPECT_EQ, not a tolerance, so the stored double must read back as the very
    // value written.
    EXPECT_EQ(loadParty(db(), PartyKind::Customer, QStringLiteral("C001"))->batas_kredit, 999999999999.99);

    // 1234567890123.50 typed into a box that takes digits only: 123,456,789,012,350.
    PartyEntry big = filledEntry(QStringLiteral("C002"));
    big.batasKreditText = QStringLiteral("123456789012350");
    // 123,456,789,012,350 is far above the largest amount. The save refuses, and the count stays
    // at the one C001 written above.
    EXPECT_EQ(refusal([&] { saveNewParty(db(), PartyKind::Customer, big); }), tooLarge);
    EXPECT_EQ(rowCount(db(), QStringLiteral("pelanggan")), 1);

    e.batasKreditText = QStringLiteral("1,000,000,000,000.00");
    // 1,000,000,000,000.00 is one sen over the largest amount. The correction gets the same
    // refusal, and C001 keeps its stored limit.
    EXPECT_EQ(refusal([&] { updateParty(db(), PartyKind::Customer, e); }), tooLarge);
    EXPECT_EQ(loadParty(db(), PartyKind::Customer, QStringLiteral("C001"))->batas_kredit, 999999999999.99);
}

// A credit limit typed so that it reads two ways is refused with both
// readings, new or changed, and nothing is written.
TEST_F(PartyRecords, ACreditLimitThatReadsTwoWaysIsRefused) {
    PartyEntry e = filledEntry(QStringLiteral("C001"));
    e.batasKreditText = QStringLiteral("2,500,000.00");
    ASSERT_EQ(refusal([&] { saveNewParty(db(), PartyKind::Customer, e); }), QString());
    // For each typed text, the new record C002 is refused and not written. The correction of C001
    // then gets the same message and keeps 2,500,000. The expected message is built by
    // twoReadingsRefusal from the typed text.
    for (const char* typed : {"1.500", "0,500", "00,750"}) {
        SCOPED_TRACE(typed);
        PartyEntry fresh = filledEntry(QStringLiteral("C002"));
        fresh.batasKreditText = QString::fromLatin1(typed);
        const QString why = refusal([&] { saveNewParty(db(), PartyKind::Customer, fresh); });
        EXPECT_EQ(why, twoReadingsRefusal(QString::fromLatin1(typed)));
        EXPECT_EQ(rowCount(db(), QStringLiteral("pelanggan")), 1);
        e.batasKreditText = QString::fromLatin1(typed);
        // The save's message is reused as the expected one, so the save and the update must word
        // this refusal alike.
        EXPECT_EQ(refusal([&] { updateParty(db(), PartyKind::Customer, e); }), why);
        EXPECT_EQ(loadParty(db(), PartyKind::Customer, QStringLiteral("C001"))->batas_kredit, 2500000);
    }
}

TEST_F(PartyRecords, TakenCodeIsRefusedInsideTheSave) {
    addCustomer(db(), QStringLiteral("C001"), QStringLiteral("Aktif"));
    // T9 is inactive yet still holds its code against a new record.
    addCustomer(db(), QStringLiteral("T9"), QStringLiteral("Tidak aktif"), {}, 0, QStringLiteral("ta"));
    // Lower case and surrounding blanks still collide with C001 and T9. So the check trims the
    // code, ignores case and counts inactive records too.
    for (const char* typed : {"c001", "  C001 ", "t9"}) {
        EXPECT_EQ(refusal([&] { saveNewParty(db(), PartyKind::Customer, filledEntry(QString::fromLatin1(typed))); }),
                  kDuplicate)
            << typed;
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("pelanggan")), 2);
    // Setting "pl" keeps "-", its value before any customer is saved here. A successful save
    // writes the new code there, as the next test shows.
    EXPECT_EQ(settingValue(db(), QStringLiteral("pl")), QStringLiteral("-"));
    EXPECT_FALSE(setupStepDone(db(), QStringLiteral("pelanggan")));
}

TEST_F(PartyRecords, SavedCustomerIsStoredAsANewUnusedActiveRecord) {
    // The code is typed with blanks and is returned and stored trimmed as C007.
    PartyEntry e = filledEntry(QStringLiteral("  C007 "));
    e.record.barcode.clear();
    e.batasKreditText = QStringLiteral("1,500,000.00");
    EXPECT_EQ(saveNewParty(db(), PartyKind::Customer, e), QStringLiteral("C007"));

    // The row is read straight from the table, so the check covers the stored columns rather than
    // what loadParty maps.
    const QVariantList row = db().firstRow(QStringLiteral(
        "SELECT kode, Status, status2, voucher, batas_kredit, BARCODE, tgl_registrasi, kode_sales, nama_sales "
        "FROM pelanggan"));
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row[0].toString(), QStringLiteral("C007"));
    // A new record starts with Status "b", status2 "a" and voucher 0, and the cleared barcode is
    // stored as an empty string.
    EXPECT_EQ(row[1].toString(), QStringLiteral("b"));
    EXPECT_EQ(row[2].toString(), QStringLiteral("a"));
    EXPECT_EQ(row[3].toDouble(), 0.0);
    EXPECT_EQ(row[4].toDouble(), 1500000.0);
    EXPECT_EQ(row[5].toString(), QString());
    // The registration date is stored as ISO text.
    EXPECT_EQ(row[6].toString(), QStringLiteral("2026-03-14"));
    EXPECT_EQ(row[7].toString(), QStringLiteral("S01"));
    EXPECT_EQ(row[8].toString(), QStringLiteral("Budi"));
    // The number is a number: arithmetic on it works in the database.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT batas_kredit + 1 FROM pelanggan")).toDouble(), 1500001.0);
    // The saved code goes to setting "pl". Only the customers' setup step is marked; the
    // suppliers' is not.
    EXPECT_EQ(settingValue(db(), QStringLiteral("pl")), QStringLiteral("C007"));
    EXPECT_TRUE(setupStepDone(db(), QStringLiteral("pelanggan")));
    EXPECT_FALSE(setupStepDone(db(), QStringLiteral("pemasok")));
}

TEST_F(PartyRecords, SupplierSaveNeedsNoSalesmanAndRefusesAnEmptyTelephone) {
    PartyEntry e = supplierEntry(QStringLiteral("P01"));
    // An empty telephone is refused for a supplier, and the message names only Telepon.
    e.record.telepon.clear();
    EXPECT_EQ(refusal([&] { saveNewParty(db(), PartyKind::Supplier, e); }),
              kComplete + QStringLiteral("\nTelepon belum diisi."));
    e.record.telepon = QStringLiteral("0311234567");
    // The supplier entry has no salesman, and the save goes through once the telephone is filled.
    EXPECT_EQ(saveNewParty(db(), PartyKind::Supplier, e), QStringLiteral("P01"));
    // A supplier save writes setting "pm" and leaves the customers' "pl" at "-".
    EXPECT_EQ(settingValue(db(), QStringLiteral("pm")), QStringLiteral("P01"));
    EXPECT_EQ(settingValue(db(), QStringLiteral("pl")), QStringLiteral("-"));
    EXPECT_TRUE(setupStepDone(db(), QStringLiteral("pemasok")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT status2 FROM pemasok WHERE kode = 'P01'")).toString(),
              QStringLiteral("a"));
}

TEST_F(PartyRecords, InactivationIsRefusedWhileAnItemIsOpen) {
    struct Case {
        PartyKind kind;
        const char* openStatus;  // "b" open, "l" settled
        bool refused;
    };
    // There are four cases, each side with its last item open ("b") or settled ("l"). Only an open
    // item is expected to block the inactivation.
    for (const Case c : {Case{PartyKind::Customer, "b", true}, Case{PartyKind::Customer, "l", false},
                         Case{PartyKind::Supplier, "b", true}, Case{PartyKind::Supplier, "l", false}}) {
        // A fresh database per case keeps one case's party and items from reaching the next. It
        // has no SetUp rows, so the chart rows are inserted here.
        TestDb fresh;
        Database& d = fresh.db();
        // The party's account, as the chart holds it.
        d.exec(
            QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES ('1-1300', 'Piutang', "
                           "'AKTIVA', 'D'), ('2-1100', 'Hutang', 'HUTANG', 'D')"));
        const QString status = QString::fromLatin1(c.openStatus);
        if (c.kind == PartyKind::Customer) {
            addCustomer(d, QStringLiteral("C1"), QStringLiteral("Satu"));
            // Status, voucher and pass are set directly. The update must leave them alone, and the
            // checks at the end compare against these values.
            d.exec(QStringLiteral(
                "UPDATE pelanggan SET voucher = 75000, pass = 'rahasia', Status = 'p', perkiraan = '1-1300'"));
            // PI1 is settled in every case, so only PI2's status decides the outcome.
            addReceivable(d, QStringLiteral("PI1"), QStringLiteral("C1"), QStringLiteral("2026-01-05"), 0,
                          QStringLiteral("2026-02-05"), QStringLiteral("l"));
            addReceivable(d, QStringLiteral("PI2"), QStringLiteral("C1"), QStringLiteral("2026-01-06"), 1000,
                          QStringLiteral("2026-02-06"), status);
        } else {
            addSupplier(d, QStringLiteral("C1"), QStringLiteral("Satu"));
            d.exec(QStringLiteral("UPDATE pemasok SET Status = 'p', perkiraan = '2-1100'"));
            addPayable(d, QStringLiteral("HU1"), QStringLiteral("C1"), QStringLiteral("2026-01-05"), 1000, status);
        }
        PartyEntry e;
        // The correction starts from the stored record, so only the code padding, name, active
        // flag and limit differ.
        e.record = *loadParty(d, c.kind, QStringLiteral("C1"));
        // The code carries trailing blanks, and the update must still find C1.
        e.record.kode = QStringLiteral("C1  ");  // found with blanks after it
        e.record.nama = QStringLiteral("Satu Baru");
        e.record.active = false;
        e.batasKreditText = QStringLiteral("2,500,000.00");
        const QString msg = refusal([&] { updateParty(d, c.kind, e); });
        const auto stored = loadParty(d, c.kind, QStringLiteral("C1"));
        ASSERT_TRUE(stored);
        // A refusal leaves the whole record unchanged, the new name included, not just the active
        // flag.
        if (c.refused) {
            EXPECT_TRUE(msg.contains(QStringLiteral("Tidak bisa di Non Aktifkan"))) << msg.toStdString();
            EXPECT_TRUE(stored->active);
            EXPECT_EQ(stored->nama, QStringLiteral("Satu"));
        } else {
            EXPECT_EQ(msg, QString());
            EXPECT_FALSE(stored->active);
            EXPECT_EQ(stored->nama, QStringLiteral("Satu Baru"));
            EXPECT_EQ(stored->batas_kredit, 2500000.0);
            // Once inactive, C1 leaves the active list and appears in the inactive one.
            EXPECT_TRUE(activeParties(d, c.kind).empty());
            EXPECT_EQ(inactiveParties(d, c.kind).size(), 1u);
        }
        // Kept by other screens, never by the correction.
        EXPECT_EQ(stored->status, QStringLiteral("p"));
        // Voucher and pass are checked only for customers, where they were set above.
        if (c.kind == PartyKind::Customer) {
            EXPECT_EQ(stored->voucher, 75000.0);
            EXPECT_EQ(stored->pass, QStringLiteral("rahasia"));
        }
    }
}

TEST_F(PartyRecords, UpdateOfAMissingRecordSaysItFailed) {
    // NOPE was never stored, so the update has no row to change. It reports that as a refusal
    // rather than returning quietly.
    PartyEntry e = filledEntry(QStringLiteral("NOPE"));
    EXPECT_EQ(refusal([&] { updateParty(db(), PartyKind::Customer, e); }),
              QStringLiteral("Proses update data tidak berhasil!"));
}

TEST_F(PartyRecords, DeleteRefusesAUsedRecordAndTheListShowsActiveRecordsOnly) {
    addCustomer(db(), QStringLiteral("A"), QStringLiteral("Ani"));
    addCustomer(db(), QStringLiteral("B"), QStringLiteral("Budi"));
    addCustomer(db(), QStringLiteral("C"), QStringLiteral("Citra"), {}, 0, QStringLiteral("ta"));
    // Status 'p' on A is what makes its delete refuse below.
    db().exec(QStringLiteral("UPDATE pelanggan SET Status = 'p' WHERE kode = 'A'"));

    // The refusal text begins with a blank and is compared exactly. The row count shows nothing
    // was deleted.
    EXPECT_EQ(refusal([&] { deleteParty(db(), PartyKind::Customer, QStringLiteral("A")); }),
              QStringLiteral(" Tidak boleh dihapus"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("pelanggan")), 3);

    // B goes and the call returns true. The list then shows only A, since C is inactive.
    EXPECT_TRUE(deleteParty(db(), PartyKind::Customer, QStringLiteral("B")));
    const auto listed = activeParties(db(), PartyKind::Customer);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].kode, QStringLiteral("A"));

    addSupplier(db(), QStringLiteral("S"), QStringLiteral("Satu"));
    // Here the only supplier is deleted and the call returns false, unlike B above, where other
    // customers remained.
    EXPECT_FALSE(deleteParty(db(), PartyKind::Supplier, QStringLiteral("S")));  // the last one gone
}

TEST_F(PartyRecords, SearchesMatchTheTypedTextLiterallyAmongActiveRecords) {
    addCustomer(db(), QStringLiteral("K_1"), QStringLiteral("Toko 100% Jaya"));
    addCustomer(db(), QStringLiteral("KX1"), QStringLiteral("O'Neil"));
    // K_2 is inactive and must not turn up in the active searches.
    addCustomer(db(), QStringLiteral("K_2"), QStringLiteral("Toko Lama"), {}, 0, QStringLiteral("ta"));
    struct Case {
        PartyQuery::By by;
        const char* text;
        QStringList codes;
    };
    // " k_ " is trimmed and its "_" taken literally, so KX1 is not matched. "%" matches only the
    // name that contains a percent sign. The quote in "o'n" neither breaks the query nor is
    // dropped.
    const std::vector<Case> cases{
        {PartyQuery::By::Code, " k_ ", {QStringLiteral("K_1")}},
        {PartyQuery::By::Name, "100%", {QStringLiteral("K_1")}},
        {PartyQuery::By::Name, "o'n", {QStringLiteral("KX1")}},
        {PartyQuery::By::Name, "%", {QStringLiteral("K_1")}},
        {PartyQuery::By::Code, "zz", {}},
    };
    for (const Case& c : cases) {
        QStringList codes;
        for (const PartyRow& r : activeParties(db(), PartyKind::Customer, {c.by, QString::fromUtf8(c.text)}))
            codes << r.kode;
        EXPECT_EQ(codes, c.codes) << c.text;
    }
    // The inactive list takes the same kind of query and finds K_2 by a lower-case part of its
    // name.
    const auto inactive = inactiveParties(db(), PartyKind::Customer, {PartyQuery::By::Name, QStringLiteral("lama")});
    ASSERT_EQ(inactive.size(), 1u);
    EXPECT_EQ(inactive[0].kode, QStringLiteral("K_2"));
}

TEST_F(PartyRecords, ReactivationListsTheRecordAgain) {
    addSupplier(db(), QStringLiteral("P1"), QStringLiteral("Satu"), 0, QStringLiteral("ta"));
    // P1 is given the detail account 2-1100 first, since reactivation checks the account.
    db().exec(QStringLiteral("UPDATE pemasok SET perkiraan = '2-1100' WHERE kode = 'P1'"));
    reactivateParty(db(), PartyKind::Supplier, QStringLiteral("P1"));
    EXPECT_EQ(activeParties(db(), PartyKind::Supplier).size(), 1u);
    EXPECT_TRUE(inactiveParties(db(), PartyKind::Supplier).empty());
    // P1 is active now, so a second reactivation finds no inactive record and gets "Tidak ada data
    // !". An empty code gets the same message.
    EXPECT_EQ(refusal([&] { reactivateParty(db(), PartyKind::Supplier, QStringLiteral("P1")); }),
              QStringLiteral("Tidak ada data !"));
    EXPECT_EQ(refusal([&] { reactivateParty(db(), PartyKind::Supplier, QString()); }),
              QStringLiteral("Tidak ada data !"));
}

// A party's account, credit limit and active state are what its side's
// transactions take: a clerk without that side's right for new transactions
// changes none of them (nor adds, deletes or reactivates a party), and
// nothing is written; the rest of the record is his to correct. With the
// right the same change is stored.
TEST_F(PartyRecords, AccountLimitAndActiveStateChangeOnlyWithTheSidesRight) {
    struct Side {
        PartyKind kind;
        int right;
        const char* table;
    };
    // There is one pass per side, each with its own fresh database and the right for that side's
    // new transactions.
    for (const Side side : {Side{PartyKind::Customer, RightReceivableEntry, "pelanggan"},
                            Side{PartyKind::Supplier, RightPayableEntry, "pemasok"}}) {
        SCOPED_TRACE(side.table);
        TestDb fresh;
        Database& d = fresh.db();
        const QString table = QString::fromLatin1(side.table);
        if (side.kind == PartyKind::Customer) {
            // P001 is active with limit 1,000,000, and P002 is inactive; P002 is the record the
            // reactivation is tried on.
            addCustomer(d, QStringLiteral("P001"), QStringLiteral("Satu"), {}, 1000000);
            addCustomer(d, QStringLiteral("P002"), QStringLiteral("Dua"), {}, 0, QStringLiteral("ta"));
        } else {
            addSupplier(d, QStringLiteral("P001"), QStringLiteral("Satu"), 1000000);
            addSupplier(d, QStringLiteral("P002"), QStringLiteral("Dua"), 0, QStringLiteral("ta"));
        }
        // The side's account and another one the side may take.
        const bool customerSide = side.kind == PartyKind::Customer;
        const char* const own = customerSide ? "1-1300" : "2-1100";
        const char* const other = customerSide ? "1-1400" : "2-1200";
        // Every row is given the side's own account. That account and another of the same group go
        // into the chart as detail accounts. So the refusals below can only come from the missing
        // right, not from the account checks.
        d.exec(QStringLiteral("UPDATE %1 SET perkiraan = ?").arg(table), {QLatin1String(own)});
        for (const char* perkiraan : {own, other})
            d.exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES (?, 'Akun', ?, 'D')"),
                   {QLatin1String(perkiraan), customerSide ? QStringLiteral("AKTIVA") : QStringLiteral("HUTANG")});
        // Snapshot of the table as text lines ordered by code, compared before and after each
        // refused call.
        auto rows = [&] {
            return queryLines(d, QStringLiteral("SELECT kode, nama, perkiraan, batas_kredit, status2 FROM %1 "
                                                "ORDER BY kode")
                                     .arg(table));
        };
        // Builds a correction of P001 from its stored record, with the given account, limit text,
        // active flag and name.
        auto entry = [&](const char* perkiraan, const char* limit, bool active, const char* nama = "Satu") {
            PartyEntry e;
            e.record = *loadParty(d, side.kind, QStringLiteral("P001"));
            e.record.nama = QString::fromLatin1(nama);
            e.record.perkiraan = QString::fromLatin1(perkiraan);
            e.record.active = active;
            e.batasKreditText = QString::fromLatin1(limit);
            return e;
        };

        // The rights string holds one '1' per right and is kAccountingRights long. The side's
        // right, counted from 1, is set to '0', and every other right stays granted.
        QString clerk(kAccountingRights, QLatin1Char('1'));
        clerk[side.right - 1] = QLatin1Char('0');
        // The destructor resets the login state when the pass ends, also when an ASSERT returns
        // early, so the clerk's rights do not leak into later tests.
        struct LogOut {
            ~LogOut() { resetLoginState(); }
        } loggedOut;
        loginState().flag = clerk;
        const std::vector<QString> before = rows();
        // Each call touches one guarded thing: the account, the limit, the active flag, a delete,
        // a reactivation or a new record. Each must give the missing-right text and leave the
        // table as it was. The new record uses the customer entry on both sides.
        const std::function<void()> refused[] = {
            [&] { updateParty(d, side.kind, entry(other, "1,000,000.00", true)); },  // another account
            [&] { updateParty(d, side.kind, entry(own, "999,999,999.00", true)); },
            [&] { updateParty(d, side.kind, entry(own, "1,000,000.00", false)); },
            [&] { deleteParty(d, side.kind, QStringLiteral("P001")); },
            [&] { reactivateParty(d, side.kind, QStringLiteral("P002")); },
            [&] { saveNewParty(d, side.kind, filledEntry(QStringLiteral("P003"))); },
        };
        for (const auto& call : refused) {
            EXPECT_EQ(refusal(call), missingRightText());
            EXPECT_EQ(rows(), before);
        }
        // The name is his to correct.
        updateParty(d, side.kind, entry(own, "1,000,000.00", true, "Satu Jaya"));
        EXPECT_EQ(loadParty(d, side.kind, QStringLiteral("P001"))->nama, QStringLiteral("Satu Jaya"));

        // With every right granted, account, limit and active flag all change in one correction.
        loginState().flag = QString(kAccountingRights, QLatin1Char('1'));
        updateParty(d, side.kind, entry(other, "2,500,000.00", false, "Satu Jaya"));
        // The stored limit reads back as 2500000.000000 and the cleared active flag as "ta", as
        // queryLines renders the columns joined by "|".
        EXPECT_EQ(rows().front(), QStringLiteral("P001|Satu Jaya|%1|2500000.000000|ta").arg(QLatin1String(other)));
    }
}

TEST(RepeatedCodes, EachRepeatedRowIsReportedOnce) {
    const QStringList abbbc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("B"),
                            QStringLiteral("C")};
    // In A B B B C, each row equal to the one just before it is reported, so the three B rows give
    // two entries.
    EXPECT_EQ(repeatedCodes(abbbc), (QStringList{QStringLiteral("B"), QStringLiteral("B")}));
    // The comparison ignores case, and the entry reported is the later row as it was written,
    // "X1".
    EXPECT_EQ(repeatedCodes(QStringList{QStringLiteral("x1"), QStringLiteral("X1")}),
              QStringList{QStringLiteral("X1")});
    // A, C, A gives nothing: only a row matching the one directly before it counts. So the walk
    // expects the codes already in order.
    EXPECT_TRUE(repeatedCodes(QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("A")}).isEmpty());
}

TEST_F(PartyRecords, CustomerExportReadsBackWithOpenReceivablesAndCodesAsText) {
    // Codes with leading zeros test that the export writes codes as text.
    addCustomer(db(), QStringLiteral("00123"), QStringLiteral("Toko Nol"));
    addCustomer(db(), QStringLiteral("00124"), QStringLiteral("Toko Satu"));
    addCustomer(db(), QStringLiteral("00125"), QStringLiteral("Toko Dua"));
    addCustomer(db(), QStringLiteral("B900"), QStringLiteral("Lain"));
    db().exec(
        QStringLiteral("UPDATE pelanggan SET fax = '0317654321', voucher = 5000, npwp = '01.234', "
                       "deskripsi = 'Piutang Dagang', tgl_registrasi = '2026-03-14' WHERE kode = '00123'"));
    addReceivable(db(), QStringLiteral("PI1"), QStringLiteral("00123"), QStringLiteral("2026-01-05"), 1000000.00,
                  QStringLiteral("2026-02-05"));
    addReceivable(db(), QStringLiteral("PI2"), QStringLiteral("00123"), QStringLiteral("2026-01-06"), 250000.50,
                  QStringLiteral("2026-02-06"));
    addReceivable(db(), QStringLiteral("PI3"), QStringLiteral("00123"), QStringLiteral("2026-01-07"), 0,
                  QStringLiteral("2026-02-07"), QStringLiteral("l"));

    // Searching codes for "001" matches the three 001xx codes and leaves out B900.
    const auto rows = activeParties(db(), PartyKind::Customer, {PartyQuery::By::Code, QStringLiteral("001")});
    ASSERT_EQ(rows.size(), 3u);
    // The workbook is written into the test database's folder.
    const QString path = m_db.folder() + QStringLiteral("/pelanggan.xlsx");
    writeXlsx(path, partySheet(db(), PartyKind::Customer, rows, false));
    const auto cells = readSheet(path);

    // Five rows: the title in row 1, the headings in row 2 and the three customers in rows 3 to 5.
    EXPECT_EQ(lastRow(cells), 5);
    EXPECT_EQ(cells.value(QStringLiteral("A1")).value, QStringLiteral("DAFTAR PELANGGAN"));
    const QStringList headings{"KODE",       "NAMA",    "TGL REG", "BATAS KREDIT", "KODE SALES",
                               "NAMA SALES", "ALAMAT",  "KOTA",    "FAX",          "EMAIL",
                               "KODE POS",   "PIUTANG", "VOUCHER", "PENGHUBUNG",   "NPWP"};
    for (int i = 0; i < headings.size(); ++i)
        EXPECT_EQ(cells.value(QString(QChar(u'A' + i)) + QStringLiteral("2")).value, headings[i]) << i;
    // P2 is empty, so the customer sheet has exactly the fifteen columns.
    EXPECT_FALSE(cells.contains(QStringLiteral("P2")));
    // Type "s" marks a string cell, so 00123 and the fax number keep their leading zero instead of
    // being read as numbers.
    EXPECT_EQ(cells.value(QStringLiteral("A3")).type, QStringLiteral("s"));
    EXPECT_EQ(cells.value(QStringLiteral("A3")).value, QStringLiteral("00123"));
    EXPECT_EQ(cells.value(QStringLiteral("I3")).type, QStringLiteral("s"));
    EXPECT_EQ(cells.value(QStringLiteral("I3")).value, QStringLiteral("0317654321"));
    EXPECT_EQ(cells.value(QStringLiteral("L3")).type, QStringLiteral("n"));
    // L3 holds the open receivables of 00123: 1,000,000.00 + 250,000.50 = 1,250,000.50, with PI3
    // ("l") left out. 00124 has none and gets 0.
    EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("L3")).value.toDouble(), 1250000.50);
    EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("L4")).value.toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("M3")).value.toDouble(), 5000.0);
    EXPECT_EQ(cells.value(QStringLiteral("N3")).value, QStringLiteral("Piutang Dagang"));
    EXPECT_EQ(cells.value(QStringLiteral("O3")).value, QStringLiteral("01.234"));
}

TEST_F(PartyRecords, SupplierExportKeepsTheTelephoneAsTextAndSumsOpenPayables) {
    addSupplier(db(), QStringLiteral("P1"), QStringLiteral("Satu"));
    db().exec(QStringLiteral("UPDATE pemasok SET telepon = '0311234567', deskripsi = 'Hutang Dagang'"));
    addPayable(db(), QStringLiteral("HU1"), QStringLiteral("P1"), QStringLiteral("2026-01-05"), 2000000.00);
    addPayable(db(), QStringLiteral("HU2"), QStringLiteral("P1"), QStringLiteral("2026-01-06"), 500000.00);
    addPayable(db(), QStringLiteral("HU3"), QStringLiteral("P1"), QStringLiteral("2026-01-07"), 99.0,
               QStringLiteral("l"));
    const QString path = m_db.folder() + QStringLiteral("/pemasok.xlsx");
    writeXlsx(path, partySheet(db(), PartyKind::Supplier, activeParties(db(), PartyKind::Supplier), false));
    const auto cells = readSheet(path);
    // The supplier sheet ends with HUTANG in K and PENGHUBUNG in L and has nothing in M, so it has
    // twelve columns.
    EXPECT_EQ(cells.value(QStringLiteral("A1")).value, QStringLiteral("DAFTAR PEMASOK"));
    EXPECT_EQ(cells.value(QStringLiteral("K2")).value, QStringLiteral("HUTANG"));
    EXPECT_EQ(cells.value(QStringLiteral("L2")).value, QStringLiteral("PENGHUBUNG"));
    EXPECT_FALSE(cells.contains(QStringLiteral("M2")));
    // The telephone sits in column G as a string cell, so its leading zero stays.
    EXPECT_EQ(cells.value(QStringLiteral("G3")).type, QStringLiteral("s"));
    EXPECT_EQ(cells.value(QStringLiteral("G3")).value, QStringLiteral("0311234567"));
    // 2,000,000 + 500,000 = 2,500,000 in open payables, with HU3 ("l") left out.
    EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("K3")).value.toDouble(), 2500000.00);
    EXPECT_EQ(cells.value(QStringLiteral("L3")).value, QStringLiteral("Hutang Dagang"));
}

TEST_F(PartyRecords, SalesmanSaveRefusesEmptyCodeOrNameAndTakenCodes) {
    // SetUp inserted two salesmen. The list is emptied so this first save is the one that marks
    // the setup step.
    db().exec(QStringLiteral("DELETE FROM salesman"));  // the list starts empty here
    struct Case {
        const char* kode;
        const char* nama;
        QString message;
    };
    // The code is saved with blanks around it, and the list reads it back trimmed as S01.
    saveSalesman(db(), {QStringLiteral(" S01 "), QStringLiteral("Budi"), {}, {}, {}});
    EXPECT_TRUE(setupStepDone(db(), QStringLiteral("salesman")));
    // A code of blanks counts as empty, an empty name is named separately, and "s01" collides with
    // S01 ignoring case.
    const std::vector<Case> cases{
        {"", "Ani", QStringLiteral("Masih ada data yang belum diisi: Kode !")},
        {"  ", "Ani", QStringLiteral("Masih ada data yang belum diisi: Kode !")},
        {"S02", "", QStringLiteral("Masih ada data yang belum diisi: Nama !")},
        {"s01", "Ani", kDuplicate},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal([&] {
                      saveSalesman(db(), {QString::fromLatin1(c.kode), QString::fromLatin1(c.nama), {}, {}, {}});
                  }),
                  c.message)
            << c.kode << "/" << c.nama;
    // Only the first salesman was written.
    const auto all = listSalesmen(db());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].kodes, QStringLiteral("S01"));
}

TEST_F(PartyRecords, DeletingASalesmanLeavesCustomersTheirCopies) {
    db().exec(QStringLiteral("DELETE FROM salesman"));  // the list starts empty here
    saveSalesman(db(), {QStringLiteral("S01"), QStringLiteral("Budi"), {}, {}, {}});
    addCustomer(db(), QStringLiteral("C1"), QStringLiteral("Satu"), QStringLiteral("Budi"));
    // The customer's salesman code is set directly to S01.
    db().exec(QStringLiteral("UPDATE pelanggan SET kode_sales = 'S01'"));
    // The salesman is deleted while a customer refers to it. The customer's stored code and name
    // stay as they were.
    deleteSalesman(db(), QStringLiteral("S01"));
    EXPECT_TRUE(listSalesmen(db()).empty());
    const auto c = loadParty(db(), PartyKind::Customer, QStringLiteral("C1"));
    EXPECT_EQ(c->kode_sales, QStringLiteral("S01"));
    EXPECT_EQ(c->nama_sales, QStringLiteral("Budi"));
}

TEST_F(PartyRecords, SupplierStepDecidesTheClosingPage) {
    // The fixture's database has no supplier step done. The call returns false and leaves ceksetup
    // with no row of Status 'b'.
    EXPECT_FALSE(finishSetupWizardFromSuppliers(db()));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ceksetup WHERE Status = 'b'")).toInt(), 0);

    TestDb fresh;
    // In a fresh database with the supplier step marked, the call returns true, marks "setup" and
    // leaves "barang" unmarked.
    markSetupStep(fresh.db(), QStringLiteral("pemasok"));
    EXPECT_TRUE(finishSetupWizardFromSuppliers(fresh.db()));
    EXPECT_TRUE(setupStepDone(fresh.db(), QStringLiteral("setup")));
    EXPECT_FALSE(setupStepDone(fresh.db(), QStringLiteral("barang")));
}

// A party's account is one the documents post to: an account that does not
// exist or a heading is refused when the party is added, corrected or made
// active again, and every table stays as it was.
TEST_F(PartyRecords, APartysAccountMustBeADetailAccountOfTheChart) {
    PartyEntry supplier = supplierEntry(QStringLiteral("P01"));
    ASSERT_EQ(saveNewParty(db(), PartyKind::Supplier, supplier), QStringLiteral("P01"));
    ASSERT_EQ(saveNewParty(db(), PartyKind::Customer, filledEntry(QStringLiteral("C01"))), QStringLiteral("C01"));
    // C02 is saved active and then corrected to inactive, so it is ready for the reactivation
    // case.
    PartyEntry inactive = filledEntry(QStringLiteral("C02"));
    saveNewParty(db(), PartyKind::Customer, inactive);
    inactive.record.active = false;
    updateParty(db(), PartyKind::Customer, inactive);
    // Its account became a heading since (or was deleted from the chart).
    db().exec(QStringLiteral("UPDATE pelanggan SET perkiraan = '1-1000' WHERE kode = 'C02'"));

    // Two kinds of bad account are tried: a number absent from the chart, and the heading 1-1000
    // from SetUp.
    const QString missing = QStringLiteral("NO-SUCH-ACCOUNT");
    const QString heading = QStringLiteral("1-1000");
    struct Case {
        const char* name;
        std::function<void()> store;
        QString message;
    };
    // Copies an entry with another code and account and marks it active, so no update case is also
    // an inactivation.
    const auto entryWith = [](PartyEntry e, const QString& perkiraan, const QString& kode) {
        e.record.kode = kode;
        e.record.perkiraan = perkiraan;
        e.record.active = true;
        return e;
    };
    const std::vector<Case> cases = {
        {"new customer, no such account",
         [&] { saveNewParty(db(), PartyKind::Customer, entryWith(filledEntry({}), missing, QStringLiteral("C09"))); },
         QStringLiteral("Perkiraan Pelanggan (NO-SUCH-ACCOUNT) tidak ditemukan !")},
        {"new supplier, a heading",
         [&] { saveNewParty(db(), PartyKind::Supplier, entryWith(supplier, heading, QStringLiteral("P09"))); },
         QStringLiteral("Perkiraan Pemasok (1-1000) bukan perkiraan detail !")},
        {"supplier corrected to no such account",
         [&] { updateParty(db(), PartyKind::Supplier, entryWith(supplier, missing, QStringLiteral("P01"))); },
         QStringLiteral("Perkiraan Pemasok (NO-SUCH-ACCOUNT) tidak ditemukan !")},
        {"customer corrected to a heading",
         [&] { updateParty(db(), PartyKind::Customer, entryWith(filledEntry({}), heading, QStringLiteral("C01"))); },
         QStringLiteral("Perkiraan Pelanggan (1-1000) bukan perkiraan detail !")},
        {"customer active again on a heading",
         [&] { reactivateParty(db(), PartyKind::Customer, QStringLiteral("C02")); },
         QStringLiteral("Perkiraan Pelanggan (1-1000) bukan perkiraan detail !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // databaseContents snapshots every table, so each refusal must leave all of them
        // unchanged, not only the party's table.
        const std::vector<QString> before = databaseContents(db());
        EXPECT_EQ(refusal(c.store), c.message);
        EXPECT_EQ(databaseContents(db()), before);
    }
}

// A customer's account holds its receivables, a supplier's its payables: a
// detail account of another group (an expense, a revenue, the other side's)
// is refused on add, correction and reactivation alike, naming the account,
// and nothing is written.
TEST_F(PartyRecords, APartysAccountIsOfItsSidesGroup) {
    ASSERT_EQ(saveNewParty(db(), PartyKind::Customer, filledEntry(QStringLiteral("C01"))), QStringLiteral("C01"));
    ASSERT_EQ(saveNewParty(db(), PartyKind::Supplier, supplierEntry(QStringLiteral("P01"))), QStringLiteral("P01"));
    // Inactive records whose account was stored before the check.
    addCustomer(db(), QStringLiteral("C02"), QStringLiteral("Lama"), {}, 0, QStringLiteral("ta"));
    addSupplier(db(), QStringLiteral("P02"), QStringLiteral("Lama"), 0, QStringLiteral("ta"));
    db().exec(QStringLiteral("UPDATE pelanggan SET perkiraan = '6-1000' WHERE kode = 'C02'"));
    db().exec(QStringLiteral("UPDATE pemasok SET perkiraan = '1-1300' WHERE kode = 'P02'"));

    const auto with = [](PartyEntry e, const char* perkiraan, const char* kode) {
        e.record.perkiraan = QLatin1String(perkiraan);
        e.record.kode = QLatin1String(kode);
        return e;
    };
    // Every chart row in SetUp has deskripsi 'Akun', so a message is expected to show the number
    // followed by that description, as in "6-1000 Akun".
    const QString customerRefused = QStringLiteral("Perkiraan Pelanggan (%1 Akun) bukan perkiraan AKTIVA !");
    const QString supplierRefused = QStringLiteral("Perkiraan Pemasok (%1 Akun) bukan perkiraan HUTANG !");
    struct Case {
        std::string name;
        std::function<void()> store;
        QString message;
    };
    std::vector<Case> cases;
    // The expense, revenue and payable accounts are each tried on a new customer and on a
    // correction of C01.
    for (const char* account : {"6-1000", "4-1000", "2-1100"}) {
        const std::string a = account;
        cases.push_back(
            {"new customer on " + a,
             [&, account] { saveNewParty(db(), PartyKind::Customer, with(filledEntry({}), account, "C09")); },
             customerRefused.arg(QLatin1String(account))});
        cases.push_back(
            {"customer corrected to " + a,
             [&, account] { updateParty(db(), PartyKind::Customer, with(filledEntry({}), account, "C01")); },
             customerRefused.arg(QLatin1String(account))});
    }
    // The supplier side is tried with the expense, revenue and receivable accounts.
    for (const char* account : {"6-1000", "4-1000", "1-1300"}) {
        const std::string a = account;
        cases.push_back(
            {"new supplier on " + a,
             [&, account] { saveNewParty(db(), PartyKind::Supplier, with(supplierEntry({}), account, "P09")); },
             supplierRefused.arg(QLatin1String(account))});
        cases.push_back(
            {"supplier corrected to " + a,
             [&, account] { updateParty(db(), PartyKind::Supplier, with(supplierEntry({}), account, "P01")); },
             supplierRefused.arg(QLatin1String(account))});
    }
    cases.push_back({"customer active again on an expense account",
                     [&] { reactivateParty(db(), PartyKind::Customer, QStringLiteral("C02")); },
                     customerRefused.arg(QStringLiteral("6-1000"))});
    cases.push_back({"supplier active again on a receivable account",
                     [&] { reactivateParty(db(), PartyKind::Supplier, QStringLiteral("P02")); },
                     supplierRefused.arg(QStringLiteral("1-1300"))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QString> before = databaseContents(db());
        EXPECT_EQ(refusal(c.store), c.message);
        EXPECT_EQ(databaseContents(db()), before);
    }
}

// A customer's salesman is one of the list, with that salesman's own name: a
// code the list does not have, or another salesman's name beside a code, is
// refused on add and correction and nothing is written. A copy stored
// earlier stands when the correction leaves it as it is, though the list
// changed since.
TEST_F(PartyRecords, ACustomersSalesmanIsAListedCodeWithItsOwnName) {
    ASSERT_EQ(saveNewParty(db(), PartyKind::Customer, filledEntry(QStringLiteral("C01"))), QStringLiteral("C01"));
    // Copies an entry with the given salesman code and name.
    const auto salesman = [](PartyEntry e, const char* kode, const char* nama) {
        e.record.kode_sales = QLatin1String(kode);
        e.record.nama_sales = QLatin1String(nama);
        return e;
    };
    struct Case {
        const char* name;
        std::function<void()> store;
        QString message;
    };
    // Each case has its own message. An unknown code is named. A listed code with another
    // salesman's name names the listed name. A listed code with an empty name names the salesman
    // to fill in.
    const std::vector<Case> cases = {
        {"new customer, no such salesman",
         [&] { saveNewParty(db(), PartyKind::Customer, salesman(filledEntry(QStringLiteral("C02")), "S09", "Budi")); },
         QStringLiteral("Salesman S09 tidak ada dalam daftar salesman !")},
        {"new customer, another salesman's name",
         [&] { saveNewParty(db(), PartyKind::Customer, salesman(filledEntry(QStringLiteral("C02")), "S02", "Budi")); },
         QStringLiteral("Nama salesman S02 adalah Citra, bukan Budi !")},
        {"corrected to no such salesman",
         [&] { updateParty(db(), PartyKind::Customer, salesman(filledEntry(QStringLiteral("C01")), "S09", "Budi")); },
         QStringLiteral("Salesman S09 tidak ada dalam daftar salesman !")},
        {"corrected to another salesman's name",
         [&] { updateParty(db(), PartyKind::Customer, salesman(filledEntry(QStringLiteral("C01")), "S02", "Budi")); },
         QStringLiteral("Nama salesman S02 adalah Citra, bukan Budi !")},
        {"corrected to another salesman, his name left empty",
         [&] { updateParty(db(), PartyKind::Customer, salesman(filledEntry(QStringLiteral("C01")), "S02", "")); },
         QStringLiteral("Nama salesman S02 (Citra) belum diisi !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QString> before = databaseContents(db());
        EXPECT_EQ(refusal(c.store), c.message);
        EXPECT_EQ(databaseContents(db()), before);
    }
    // Another salesman of the list is taken as the list holds him.
    updateParty(db(), PartyKind::Customer, salesman(filledEntry(QStringLiteral("C01")), "S02", "Citra"));
    EXPECT_EQ(loadParty(db(), PartyKind::Customer, QStringLiteral("C01"))->nama_sales, QStringLiteral("Citra"));
    // The salesman leaves the list: the customer's copy stands for a correction of its name.
    deleteSalesman(db(), QStringLiteral("S02"));
    PartyEntry renamed = salesman(filledEntry(QStringLiteral("C01")), "S02", "Citra");
    renamed.record.nama = QStringLiteral("Toko Sinar Baru");
    updateParty(db(), PartyKind::Customer, renamed);
    EXPECT_EQ(loadParty(db(), PartyKind::Customer, QStringLiteral("C01"))->nama, QStringLiteral("Toko Sinar Baru"));
}

// The name stored beside a party's account is the chart's, whatever name
// came with the number (none, or the one shown before it was typed over).
TEST_F(PartyRecords, APartysAccountIsStoredWithItsNameFromTheChart) {
    // The chart descriptions are set so the stored name can be told apart from the 'Akun' of
    // SetUp.
    db().exec(QStringLiteral("UPDATE coa SET deskripsi = 'Piutang Dagang' WHERE perkiraan = '1-1300'"));
    db().exec(QStringLiteral("UPDATE coa SET deskripsi = 'Hutang Dagang' WHERE perkiraan = '2-1100'"));
    for (const PartyKind kind : {PartyKind::Customer, PartyKind::Supplier}) {
        const bool customer = kind == PartyKind::Customer;
        SCOPED_TRACE(customer ? "customer" : "supplier");
        const QString table = customer ? QStringLiteral("pelanggan") : QStringLiteral("pemasok");
        const QString name = customer ? QStringLiteral("Piutang Dagang") : QStringLiteral("Hutang Dagang");
        PartyEntry e = customer ? filledEntry(QStringLiteral("C01")) : supplierEntry(QStringLiteral("C01"));
        // The entry comes with no description, and the saved row is expected to carry the chart's
        // name.
        e.record.deskripsi.clear();
        saveNewParty(db(), kind, e);
        EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT deskripsi FROM %1").arg(table)), std::vector<QString>{name});
        // The correction sends another name, and the stored one must still come from the chart.
        e.record.deskripsi = QStringLiteral("Kas");
        updateParty(db(), kind, e);
        EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT deskripsi FROM %1").arg(table)), std::vector<QString>{name});
    }
}

// Every customer and supplier of the sample company names a detail account
// of its side's group, and every customer a salesman of the list with his
// name, so each stays valid under the checks.
TEST(SampleParties, KeepAccountsTheChartHolds) {
    TestDb t;
    // Loads the sample company with every sample script into a fresh database.
    runEverySampleScript(t.db());
    int parties = 0;
    for (const PartyKind kind : {PartyKind::Customer, PartyKind::Supplier}) {
        QStringList codes;
        // The codes are collected first, then each record is loaded and checked on its own.
        t.db().eachRow(kind == PartyKind::Customer ? QStringLiteral("SELECT kode FROM pelanggan")
                                                   : QStringLiteral("SELECT kode FROM pemasok"),
                       {}, [&](const QSqlQuery& q) { codes << q.value(0).toString(); });
        for (const QString& code : codes) {
            SCOPED_TRACE(code.toStdString());
            const std::optional<PartyRecord> r = loadParty(t.db(), kind, code);
            ASSERT_TRUE(r.has_value());
            // The account must be a detail account of the chart and belong to the side's group.
            EXPECT_TRUE(detailAccountOf(t.db(), r->perkiraan).has_value()) << r->perkiraan.toStdString();
            EXPECT_EQ(
                t.db().scalar(QStringLiteral("SELECT grup FROM coa WHERE perkiraan = ?"), {r->perkiraan}).toString(),
                kind == PartyKind::Customer ? QStringLiteral("AKTIVA") : QStringLiteral("HUTANG"));
            // Called with each customer's stored salesman code and name. An exception escaping it
            // fails the test.
            if (kind == PartyKind::Customer) requireSalesman(t.db(), r->kode_sales, r->nama_sales);
            ++parties;
        }
    }
    // Guards against both loops passing on a sample that holds no parties.
    EXPECT_GT(parties, 0);
}
