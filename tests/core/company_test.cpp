/*
 * Tests how the company record is saved and loaded. loadCompany gives nothing before the first
 * save. saveCompany writes the first stored row of perusahaan and moves the "perusahaan" step in
 * ceksetup from "b" to "s". Later saves keep that row's code. A refused save throws
 * ValidationError titled "Pesan" and writes nothing. The CompanyUpgrade tests fill an older
 * database, run migrate, and check that its rows and the new tax fields are kept.
 */
#include "core/company.h"
#include "core/migrations.h"
#include "core/settings.h"
#include "core/setup_steps.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "support/test_db.h"

using namespace bx;

namespace {

class Company : public test::DbTest {
protected:
    // Reads a step's Status in ceksetup by name. The tests expect "b" before the company is saved
    // and "s" after.
    QString setupStep(const QString& step) {
        return db().scalar(QStringLiteral("SELECT Status FROM ceksetup WHERE nama = ?"), {step}).toString();
    }
    // Every field is filled, in the order kode, nama, alamat, telepon, fax, so it passes the
    // completeness checks.
    const CompanyRecord full{QStringLiteral("SMS"), QStringLiteral("PT Sinar Maju Sentosa"),
                             QStringLiteral("Jl. Raya Darmo No. 118, Surabaya"), QStringLiteral("(031) 5678 123"),
                             QStringLiteral("(031) 5678 124")};
};

}  // namespace

TEST_F(Company, FirstSaveAddsTheRowAndMarksTheSetupStep) {
    EXPECT_FALSE(loadCompany(db()));
    EXPECT_EQ(setupStep(QStringLiteral("perusahaan")), QStringLiteral("b"));
    saveCompany(db(), full);
    auto stored = loadCompany(db());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->nama, full.nama);
    EXPECT_EQ(stored->fax, full.fax);
    EXPECT_EQ(setupStep(QStringLiteral("perusahaan")), QStringLiteral("s"));
    // Only the company's step changes; the next step, "barang", stays "b".
    EXPECT_EQ(setupStep(QStringLiteral("barang")), QStringLiteral("b"));
}

TEST_F(Company, LaterSavesChangeTheFirstRowButNeverItsCode) {
    saveCompany(db(), full);
    // This row goes in directly, not through saveCompany, so the next save must change only the
    // first row and leave this one alone.
    db().exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('ZZZ', 'Cabang')"));
    CompanyRecord changed = full;
    changed.kode = QStringLiteral("LAIN");
    changed.nama = QStringLiteral("PT Sinar Maju Sentosa Abadi");
    // The returned record carries the stored code "SMS", not the typed "LAIN".
    const CompanyRecord saved = saveCompany(db(), changed);
    EXPECT_EQ(saved.kode, QStringLiteral("SMS"));
    EXPECT_EQ(loadCompany(db())->nama, QStringLiteral("PT Sinar Maju Sentosa Abadi"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT nama FROM perusahaan WHERE kode = 'ZZZ'")).toString(),
              QStringLiteral("Cabang"));
    // Still two rows: the later save updated a row and added none.
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("perusahaan")), 2);
}

TEST_F(Company, TheFirstRowStoredIsTheCompanyWhateverCodeALaterRowCarries) {
    // "AAA" sorts before "SMS", so a load ordered by code would return the branch; the company
    // must be the row stored first.
    saveCompany(db(), full);
    // A second row whose code sorts before the first one's.
    db().exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('AAA', 'Cabang Gresik')"));
    EXPECT_EQ(loadCompany(db())->nama, full.nama);
    EXPECT_EQ(companyName(db()), full.nama);

    CompanyRecord changed = full;
    changed.nama = QStringLiteral("PT Sinar Maju Sentosa Abadi");
    saveCompany(db(), changed);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT nama FROM perusahaan WHERE kode = 'SMS'")).toString(),
              QStringLiteral("PT Sinar Maju Sentosa Abadi"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT nama FROM perusahaan WHERE kode = 'AAA'")).toString(),
              QStringLiteral("Cabang Gresik"));
    EXPECT_EQ(companyName(db()), QStringLiteral("PT Sinar Maju Sentosa Abadi"));
}

// The code "  SMS " is trimmed to "SMS", while the spaces in the name, address and phone are kept
// as typed. The fax "-" counts as filled, unlike the blank fax below.
TEST_F(Company, ValuesAreStoredAsTypedOnlyTheCodeIsTrimmed) {
    const CompanyRecord typed{QStringLiteral("  SMS "), QStringLiteral("  PT Sinar  Maju "),
                              QStringLiteral("Jl. Raya Darmo 118 "), QStringLiteral(" (031) 5678 123"),
                              QStringLiteral("-")};
    const CompanyRecord saved = saveCompany(db(), typed);
    EXPECT_EQ(saved.kode, QStringLiteral("SMS"));
    const auto stored = loadCompany(db());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->kode, QStringLiteral("SMS"));
    EXPECT_EQ(stored->nama, typed.nama);
    EXPECT_EQ(stored->alamat, typed.alamat);
    EXPECT_EQ(stored->telepon, typed.telepon);
    EXPECT_EQ(stored->fax, typed.fax);
}

TEST(CompanyUpgrade, AnOlderDatabaseKeepsItsRowsInTheOrderTheyWereStored) {
    // The rows are inserted before migrate runs, so the upgrade itself must keep the first row,
    // SMS, as the company.
    test::TestDb older(4);
    older.db().exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('SMS', 'PT Sinar Maju Sentosa')"));
    older.db().exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('AAA', 'Cabang Gresik')"));
    migrate(older.db());
    EXPECT_EQ(loadCompany(older.db())->kode, QStringLiteral("SMS"));
    EXPECT_EQ(test::rowCount(older.db(), QStringLiteral("perusahaan")), 2);
    // The code stays a key.
    EXPECT_THROW(older.db().exec(QStringLiteral("INSERT INTO perusahaan (kode) VALUES ('sms')")), StorageError);
}

TEST_F(Company, IncompleteOrTooLongInputIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* what;
        CompanyRecord record;
        const char* message;
    };
    CompanyRecord noFax = full;
    noFax.fax = QStringLiteral("  ");
    CompanyRecord noCode = full;
    noCode.kode.clear();
    CompanyRecord longName = full;
    // One character over the limit is enough to be refused.
    longName.nama = QString(kCompanyNameMax + 1, QLatin1Char('A'));
    CompanyRecord longCode = full;
    longCode.kode = QString(kCompanyCodeMax + 1, QLatin1Char('K'));
    // A missing field gets the general line plus a line naming that field. An over-long value gets
    // one message whichever field it is in.
    const Case cases[] = {{"no fax", noFax, "Data harus dilengkapi !\nFax. belum diisi."},
                          {"no code", noCode, "Data harus dilengkapi !\nKode belum diisi."},
                          {"long name", longName, "isian terlalu panjang!"},
                          {"long code", longCode, "isian terlalu panjang!"}};
    for (const Case& c : cases) {
        try {
            saveCompany(db(), c.record);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QString::fromLatin1(c.message)) << c.what;
            EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
        }
        // Checked after each case: a refused save leaves no row and the step still "b".
        EXPECT_EQ(test::rowCount(db(), QStringLiteral("perusahaan")), 0) << c.what;
        EXPECT_EQ(setupStep(QStringLiteral("perusahaan")), QStringLiteral("b")) << c.what;
    }
}

TEST_F(Company, ClosingAStepScreenDuringTheWizardEndsIt) {
    finishSetupWizard(db());
    // Every step still at "b" is closed, and "setup" itself becomes "s".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ceksetup WHERE Status = 'b'")).toInt(), 0);
    EXPECT_EQ(setupStep(QStringLiteral("setup")), QStringLiteral("s"));
}

// A database from before the final income tax keeps its company, which has no
// kind of taxpayer and no first year until they are typed; the save takes a
// kind of the list and a first year from 2018 to next year, with a kind.
TEST(CompanyUpgrade, ADatabaseFromBeforeTheFinalIncomeTaxTakesTheKindAndFirstYear) {
    test::TestDb older(49);
    older.db().exec(
        QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) "
                       "VALUES ('SMS', 'PT Sinar Maju Sentosa', 'Surabaya', '031', '-')"));
    migrate(older.db());
    CompanyRecord stored = *loadCompany(older.db());
    EXPECT_EQ(stored.nama, QStringLiteral("PT Sinar Maju Sentosa"));
    // After the upgrade the kind is empty and the first year is 0, and no pph_final_bayar rows
    // exist.
    EXPECT_EQ(stored.jenisWp, QString());
    EXPECT_EQ(stored.tahunPphFinal, 0);
    EXPECT_EQ(test::rowCount(older.db(), QStringLiteral("pph_final_bayar")), 0);

    // The clock is fixed in 2026, so "next year" is 2027. The allowed range is 2018 to 2027, and
    // 2017 and 2028 sit just outside it.
    clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    struct Case {
        const char* kind;
        int year;
        const char* refusal;  // nullptr: stored
    };
    // An empty kind with year 0 is stored, but an empty kind with a year is refused. "pt
    // perorangan" is not one of the known kinds.
    const Case cases[] = {
        {"pt", 2024, nullptr},
        {"op", 2027, nullptr},
        {"", 0, nullptr},
        {"pt perorangan", 2024, "Jenis Wajib Pajak tidak dikenal !"},
        {"cv", 2017, "Tahun Awal PPh Final harus antara 2018 dan 2027 !"},
        {"cv", 2028, "Tahun Awal PPh Final harus antara 2018 dan 2027 !"},
        {"", 2024, "Pilih Jenis Wajib Pajak dulu !"},
    };
    for (const Case& c : cases) {
        CompanyRecord typed = stored;
        typed.jenisWp = QString::fromLatin1(c.kind);
        typed.tahunPphFinal = c.year;
        // Reloaded for each case, so a refusal is compared with what the last accepted case left.
        const CompanyRecord before = *loadCompany(older.db());
        try {
            saveCompany(older.db(), typed);
            EXPECT_EQ(c.refusal, nullptr) << c.kind << " " << c.year << " was stored";
            EXPECT_EQ(loadCompany(older.db())->jenisWp, typed.jenisWp);
            EXPECT_EQ(loadCompany(older.db())->tahunPphFinal, c.year);
        } catch (const ValidationError& e) {
            // Stops the test on an unexpected refusal and prints its text.
            ASSERT_NE(c.refusal, nullptr) << c.kind << " " << c.year << ": " << e.text().toStdString();
            EXPECT_EQ(e.text(), QString::fromUtf8(c.refusal));
            EXPECT_EQ(loadCompany(older.db())->jenisWp, before.jenisWp);
            EXPECT_EQ(loadCompany(older.db())->tahunPphFinal, before.tahunPphFinal);
        }
    }
    // Unfixes the clock so later tests read the real date.
    clock::clearFixed();
}
