// The linking accounts: saving a tab, the profit-account mark, the
// completeness check and the repair of journal lines without a date.
#include "ledger/linking.h"
#include "core/settings.h"
#include "ledger/posting.h"
#include "ledger_fixture.h"
#include "platform/errors.h"
#include "support/agreements.h"

using namespace bx;
using namespace bx::test;

namespace {

// Fixture that links each role code of the tabs under test to a chart account, so the completeness
// check starts with every role valid; the "rl" role is not inserted here, yet the tests read it as
// kLaba, as LedgerTest::SetUp leaves it.
class Linking : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // Pairs each role code with the account it links to; "kas", "umb" and "bg" all name kKas,
        // so one account may serve several roles.
        const std::pair<const char*, QString> roles[] = {
            {"bkb", kListrik}, {"bkj", kPenjualan}, {"kas", kKas}, {"umb", kKas},    {"umj", kHutang},
            {"pb", kListrik},  {"pj", kHutang},     {"bg", kKas},  {"ag", kListrik}, {"hg", kHutang}};
        // Writes one penghubung row per role, each with the placeholder description 'x'.
        for (const auto& [kode, account] : roles)
            db().exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES (?, ?, 'x')"),
                      {QString::fromLatin1(kode), account});
    }
    // Reads, as text, the account that a role code currently points to.
    QString linked(const char* kode) {
        return db()
            .scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = ?"), {QString::fromLatin1(kode)})
            .toString();
    }
    // Reads an account's kode2 mark from the chart; in these tests 'd' marks the profit account
    // and '1' a plain account.
    QString kode2(const QString& account) {
        return db().scalar(QStringLiteral("SELECT kode2 FROM coa WHERE perkiraan = ?"), {account}).toString();
    }
    // Saves the RugiLaba tab with the single role "rl", description "Laba" and no settings, so
    // only the profit account is in play.
    void saveProfit(const QString& account) {
        saveLinkTab(db(), LinkTab::RugiLaba, {{{QStringLiteral("rl"), account, QStringLiteral("Laba")}}, {}});
    }
};

}  // namespace

TEST_F(Linking, ChoosingAnotherProfitAccountMovesTheMarkAndNoBalance) {
    // A second detail MODAL account that is not chosen, so the test can show that the mark lands
    // on the chosen account alone.
    addAccount(db(), QStringLiteral("03.1102"), QStringLiteral("Prive"), QStringLiteral("MODAL"), QStringLiteral("D"),
               {}, {}, QStringLiteral("x"));
    saveProfit(kModal);
    EXPECT_EQ(linked("rl"), kModal);
    // The chosen account takes the 'd' mark, and kLaba, the old profit account, falls back to '1'
    // on the next line.
    EXPECT_EQ(kode2(kModal), QStringLiteral("d"));
    EXPECT_EQ(kode2(kLaba), QStringLiteral("1"));
    EXPECT_EQ(kode2(QStringLiteral("03.1102")), QStringLiteral("1"));
    EXPECT_EQ(kode2(kKas), QStringLiteral("1"));  // other groups keep their own mark
    // Moving the mark posts nothing, so no account's saldo1 leaves zero.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM coa WHERE saldo1 <> 0")).toInt(), 0);
}

TEST_F(Linking, AProfitAccountThatIsNotADetailModalAccountIsRefusedAndNothingChanges) {
    // The candidates are a HUTANG account, a MODAL group heading, a number absent from the chart
    // and a blank, each refused for its own reason.
    for (const QString& account : {kHutang, QStringLiteral("03.0000"), QStringLiteral("03.9999"), QString(" ")}) {
        SCOPED_TRACE(account.toStdString());
        // The heading is added only when its own case comes up, so it is refused as a heading
        // rather than as a missing number.
        if (account == QLatin1String("03.0000"))
            addAccount(db(), account, QStringLiteral("MODAL"), QStringLiteral("MODAL"), QStringLiteral("G"));
        EXPECT_THROW(saveProfit(account), ValidationError);
        EXPECT_EQ(linked("rl"), kLaba);
        EXPECT_EQ(kode2(kLaba), QStringLiteral("d"));
        // Exactly one 'd' row remains after each refusal, so a refused save never leaves the chart
        // with two profit accounts or none.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM coa WHERE kode2 = 'd'")).toInt(), 1);
    }
}

TEST_F(Linking, SavingATabWritesItsRolesAndValidatedRates) {
    // p5 and p7 act as captions and p6 and p8 as rates: an empty rate is stored as "0", while an
    // empty caption stays empty.
    saveLinkTab(
        db(), LinkTab::Pajak,
        {{{QStringLiteral("pb"), kHpp, QStringLiteral("HPP")}, {QStringLiteral("pj"), kHutang, QStringLiteral("PPN")}},
         {{QStringLiteral("p5"), QStringLiteral("PPN Masukan")},
          {QStringLiteral("p6"), QString()},
          {QStringLiteral("p7"), QString()},
          {QStringLiteral("p8"), QStringLiteral(" 12.5 ")}}});
    EXPECT_EQ(linked("pb"), kHpp);
    EXPECT_EQ(settingValue(db(), QStringLiteral("p5")), QStringLiteral("PPN Masukan"));
    EXPECT_EQ(settingValue(db(), QStringLiteral("p6")), QStringLiteral("0"));
    EXPECT_EQ(settingValue(db(), QStringLiteral("p7")), QString());  // a caption may be empty
    // The rate " 12.5 " is trimmed before it is checked as a number and stored.
    EXPECT_EQ(settingValue(db(), QStringLiteral("p8")), QStringLiteral("12.5"));
    const LinkTabValues shown = readLinkTab(db(), LinkTab::Pajak);
    // Guards the index on the next lines, so a short read ends the test instead of reading past
    // the list.
    ASSERT_GE(shown.links.size(), 2u);
    EXPECT_EQ(shown.links[1].deskripsi, QStringLiteral("PPN"));
    // Settings are read back in the order they were saved, so index 3 is p8.
    EXPECT_EQ(shown.settings[3].second, QStringLiteral("12.5"));
}

TEST_F(Linking, RefusedSavesWriteNothing) {
    struct Case {
        const char* why;
        LinkTab tab;
        LinkTabValues values;
        QString message;
    };
    // Every case names kModal in at least one row, so any kModal left in penghubung afterwards
    // would mean a partial write; the last case fails on "umx", a role with no row, and gets the
    // generic save failure.
    const Case cases[] = {
        {"empty name",
         LinkTab::Kas,
         {{{QStringLiteral("kas"), kModal, QString()}}, {}},
         QStringLiteral("Masih ada data yang belum diisi: Kas !")},
        {"empty number",
         LinkTab::UangMuka,
         {{{QStringLiteral("umb"), kModal, QStringLiteral("M")}, {QStringLiteral("umj"), QString(), QString()}}, {}},
         QStringLiteral("Masih ada data yang belum diisi: Hutang Uang Muka !")},
        {"rate not a number",
         LinkTab::BiayaKirim,
         {{{QStringLiteral("bkb"), kModal, QStringLiteral("M")}, {QStringLiteral("bkj"), kModal, QStringLiteral("M")}},
          {{QStringLiteral("p1"), QStringLiteral("Ongkir")}, {QStringLiteral("p2"), QStringLiteral("1-2")}}},
         QStringLiteral("Nilai persen harus berupa angka !")},
        {"role row missing",
         LinkTab::UangMuka,
         {{{QStringLiteral("umb"), kModal, QStringLiteral("M")}, {QStringLiteral("umx"), kModal, QStringLiteral("M")}},
          {}},
         QStringLiteral("Proses penyimpanan gagal!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            saveLinkTab(db(), c.tab, c.values);
            // Reached only when the save does not throw.
            ADD_FAILURE() << "saved";
        } catch (const AppError& e) {
            EXPECT_EQ(e.text(), c.message);
        }
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM penghubung WHERE perkiraan = ?"), {kModal}).toInt(),
                  0);
        // The tab's "p1" caption keeps the value it had before the save, so refused rate settings
        // are not written either.
        EXPECT_EQ(settingValue(db(), QStringLiteral("p1")), QStringLiteral("Biaya Kirim"));
    }
}

TEST_F(Linking, CompletenessCheckNamesTheFirstBrokenRoleInCheckOrder) {
    // With every role valid, the check reports no problem and sets ok.
    EXPECT_EQ(checkLinks(db()).text, QStringLiteral("Tidak ada masalah pada setup perkiraan penghubung !"));
    EXPECT_TRUE(checkLinks(db()).ok);

    struct Case {
        const char* broken;
        QString message;
    };
    // The cases are listed in the order the check meets them.
    const Case cases[] = {
        {"kas", QStringLiteral("Ada masalah pada setup KAS !")},
        {"hg", QStringLiteral("Ada masalah pada setup HUTANG BG !")},
        {"ag", QStringLiteral("Ada masalah pada setup BIAYA ADMINISTRASI BG!")},
        {"rl", QStringLiteral("Ada masalah pada setup RUGI LABA !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broken);
        // Kept so the role can be restored after its case and every later case sees only its own
        // role broken.
        const QString kept = linked(c.broken);
        // '09.9999' is absent from the chart, which breaks the role without emptying it.
        db().exec(QStringLiteral("UPDATE penghubung SET perkiraan = '09.9999' WHERE kode = ?"),
                  {QString::fromLatin1(c.broken)});
        const LinkCheck check = checkLinks(db());
        EXPECT_FALSE(check.ok);
        EXPECT_EQ(check.text, c.message);
        // Restores the role before the next case.
        db().exec(QStringLiteral("UPDATE penghubung SET perkiraan = ? WHERE kode = ?"),
                  {kept, QString::fromLatin1(c.broken)});
    }

    // Two problems: the one met first is told.
    db().exec(QStringLiteral("UPDATE penghubung SET perkiraan = '' WHERE kode IN ('kas', 'bkb')"));
    // With both "kas" and "bkb" set to an empty string, the message names "bkb" (ONGKOS KIRIM
    // PEMBELIAN), so that role is checked before "kas".
    EXPECT_EQ(checkLinks(db()).text, QStringLiteral("Ada masalah pada setup ONGKOS KIRIM PEMBELIAN !"));
    db().exec(QStringLiteral("UPDATE penghubung SET perkiraan = NULL WHERE kode = 'bkb'"));
    // A NULL account gives the general "still empty" message instead of a role's own message, even
    // though "kas" is still an empty string.
    EXPECT_EQ(checkLinks(db()).text, QStringLiteral("Masih ada yang kosong !"));
}

TEST_F(Linking, LinesWithoutADateTakeTheirHeadersDate) {
    db().exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal) VALUES ('GL0324A10005', '2024-03-02')"));
    // Two NULL-dated lines belong to header GL0324A10005, one line already carries its own date,
    // and one NULL line points to GL0324A19999, which has no header row.
    db().exec(
        QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, debet) VALUES "
                       "('GL0324A10005', NULL, '01.1101', 5), ('GL0324A10005', NULL, '03.1101', 0), "
                       "('GL0324A10005', '2024-03-01', '01.1101', 1), ('GL0324A19999', NULL, '01.1101', 2)"));
    // Two lines are repaired, the two NULL lines of the existing header; the zero-debit line
    // counts as well.
    EXPECT_EQ(test::whenAgreed([&] { return repairJournalLineDates(db()); }), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE tanggal = '2024-03-02'")).toInt(), 2);
    // A line that already has a date keeps it, even when it differs from its header's date.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE tanggal = '2024-03-01'")).toInt(), 1);
    // The line whose header is missing has no date to take and stays NULL.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE tanggal IS NULL")).toInt(), 1);
    // A second run finds nothing left to repair and returns 0.
    EXPECT_EQ(test::whenAgreed([&] { return repairJournalLineDates(db()); }), 0);
}

TEST_F(Linking, ARoleNamingNoDetailAccountIsRefusedWithItsReasonAndNothingIsWritten) {
    struct Case {
        const char* why;
        QString account;
        QString message;
    };
    // Cases: a missing number, a sub-group heading, a group heading, and a text holding "%1%2",
    // which the expected message keeps literally, so the typed number is not filled in as
    // placeholders.
    const Case cases[] = {
        {"not in the chart", QStringLiteral("01.9999"),
         QStringLiteral("Nomor perkiraan 01.9999 tidak ada di daftar perkiraan !")},
        {"a sub-group heading", kHeading,
         QStringLiteral("Perkiraan 01.1000 bukan perkiraan detail, tidak bisa menjadi perkiraan penghubung !")},
        {"a group heading", QStringLiteral("01.0000"),
         QStringLiteral("Perkiraan 01.0000 bukan perkiraan detail, tidak bisa menjadi perkiraan penghubung !")},
        {"a number holding place markers", QStringLiteral("%1%2"),
         QStringLiteral("Nomor perkiraan %1%2 tidak ada di daftar perkiraan !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            // The second role of the tab is the broken one: the first is not written either.
            saveLinkTab(db(), LinkTab::BG,
                        {{{QStringLiteral("bg"), kModal, QStringLiteral("Modal Disetor")},
                          {QStringLiteral("ag"), c.account, QStringLiteral("Biaya Administrasi Bank")},
                          {QStringLiteral("hg"), kHutang, QStringLiteral("Hutang Dagang")}},
                         {}});
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), c.message);
            // The refusal carries the dialog title "Pesan" as well as its text.
            EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
        }
        // "bg" keeps kKas and "ag" keeps kListrik: the valid rows around the bad one are not
        // written, so the tab is saved whole or not at all.
        EXPECT_EQ(linked("bg"), kKas);
        EXPECT_EQ(linked("ag"), kListrik);
    }
}

TEST_F(Linking, ATypedNumberIsStoredAsTheChartWritesItAndItsNameIsFound) {
    QString tingkat;
    // The typed number is matched after trimming, and the chart's own spelling is returned
    // together with its name; its tingkat comes back through the pointer.
    const std::optional<LinkRow> found = linkAccount(db(), QStringLiteral(" 01.1101 "), &tingkat);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->perkiraan, kKas);
    EXPECT_EQ(found->deskripsi, QStringLiteral("Kas"));
    EXPECT_EQ(tingkat, QStringLiteral("D"));
    // A number absent from the chart and a blank both give no row, not an error.
    EXPECT_FALSE(linkAccount(db(), QStringLiteral("01.9999")));
    EXPECT_FALSE(linkAccount(db(), QStringLiteral("  ")));

    // Added with an upper-case number, so that the save below can be matched without regard to
    // case.
    addAccount(db(), QStringLiteral("01.KAS2"), QStringLiteral("Kas Toko"), QStringLiteral("AKTIVA"),
               QStringLiteral("D"));
    // Typed with a leading space and lower case, it is stored as the chart writes it, "01.KAS2".
    saveLinkTab(db(), LinkTab::Kas,
                {{{QStringLiteral("kas"), QStringLiteral(" 01.kas2"), QStringLiteral("Kas Toko")}}, {}});
    EXPECT_EQ(linked("kas"), QStringLiteral("01.KAS2"));
    // The stored form matches the chart, so the completeness check accepts it.
    EXPECT_TRUE(checkLinks(db()).ok);
}

// The accounts cache of a save answers each look-up as the single look-up
// of the same name does, whether the roles and accounts were read ahead or
// are read when asked; once read ahead, asking runs no statement.
TEST_F(Linking, TheAccountsOfASaveAnswerAsTheSingleLookUpsAndAreReadOnce) {
    // "ag" now names a sub-group heading and "hg" a number absent from the chart, which gives the
    // cache both kinds of broken role.
    db().exec(QStringLiteral("UPDATE penghubung SET perkiraan = ? WHERE kode = 'ag'"), {kHeading});
    db().exec(QStringLiteral("UPDATE penghubung SET perkiraan = '01.9999' WHERE kode = 'hg'"));
    enum class Ask { RequireDetail, DetailOf, RequireLinked, LinkedOrRefuse };
    enum class Outcome { Found, None, Refused, Broken };  // Refused: ValidationError; Broken: RuleError
    struct Case {
        Ask ask;
        QString key;
        Outcome outcome;
        QString text;  // the account found, or the message
    };
    const QString what = QStringLiteral("bank B1");
    // RequireDetail trims and refuses; DetailOf answers no account instead of refusing;
    // RequireLinked gives a rule error when the role is unfilled or missing and refuses a heading;
    // LinkedOrRefuse matches "KAS" regardless of case and refuses every broken role with the same
    // "not filled" message.
    const Case cases[] = {
        {Ask::RequireDetail, QStringLiteral(" 01.1101 "), Outcome::Found, kKas},
        {Ask::RequireDetail, kHeading, Outcome::Refused,
         QStringLiteral("Perkiraan bank B1 (01.1000) bukan perkiraan detail !")},
        {Ask::RequireDetail, QStringLiteral("01.9999"), Outcome::Refused,
         QStringLiteral("Perkiraan bank B1 (01.9999) tidak ditemukan !")},
        {Ask::RequireDetail, QString(), Outcome::Refused, QStringLiteral("Perkiraan bank B1 () tidak ditemukan !")},
        {Ask::DetailOf, kKas, Outcome::Found, kKas},
        {Ask::DetailOf, kHeading, Outcome::None, {}},
        {Ask::DetailOf, QStringLiteral("01.9999"), Outcome::None, {}},
        {Ask::DetailOf, QString(), Outcome::None, {}},
        {Ask::RequireLinked, QStringLiteral("kas"), Outcome::Found, kKas},
        {Ask::RequireLinked, QStringLiteral("ag"), Outcome::Refused,
         QStringLiteral("Perkiraan Peran (01.1000) bukan perkiraan detail !")},
        {Ask::RequireLinked, QStringLiteral("hg"), Outcome::Broken,
         QStringLiteral("Perkiraan penghubung Peran (hg) belum diisi !")},
        {Ask::RequireLinked, QStringLiteral("zz"), Outcome::Broken,
         QStringLiteral("Perkiraan penghubung Peran (zz) belum diisi !")},
        {Ask::LinkedOrRefuse, QStringLiteral("KAS"), Outcome::Found, kKas},
        {Ask::LinkedOrRefuse, QStringLiteral("ag"), Outcome::Refused,
         QStringLiteral("Perkiraan penghubung Peran (ag) belum diisi !")},
        {Ask::LinkedOrRefuse, QStringLiteral("hg"), Outcome::Refused,
         QStringLiteral("Perkiraan penghubung Peran (hg) belum diisi !")},
        {Ask::LinkedOrRefuse, QStringLiteral("zz"), Outcome::Refused,
         QStringLiteral("Perkiraan penghubung Peran (zz) belum diisi !")},
    };
    // Both modes run the same cases, so reading ahead cannot change any answer.
    for (const bool readAhead : {true, false}) {
        SaveAccounts accounts(db());
        if (readAhead)
            accounts.prefetch({QStringLiteral("kas"), QStringLiteral("ag"), QStringLiteral("hg"), QStringLiteral("zz")},
                              {kKas, kHeading, QStringLiteral("01.9999")});
        // Statement count taken after any prefetch, so only the asking that follows is measured.
        const quint64 before = db().statementsRun();
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(readAhead).arg(int(c.ask)).arg(c.key).toStdString());
            const auto ask = [&]() -> std::optional<LinkedAccount> {
                switch (c.ask) {
                    case Ask::RequireDetail: return accounts.requireDetail(c.key, what);
                    case Ask::DetailOf: return accounts.detailOf(c.key);
                    case Ask::RequireLinked: return accounts.requireLinked(c.key, QStringLiteral("Peran"));
                    case Ask::LinkedOrRefuse: return accounts.linkedOrRefuse(c.key, QStringLiteral("Peran"));
                }
                // Reached only for an Ask value outside the enum.
                return std::nullopt;
            };
            try {
                const std::optional<LinkedAccount> found = ask();
                EXPECT_EQ(found ? Outcome::Found : Outcome::None, c.outcome);
                if (found) {
                    EXPECT_EQ(found->perkiraan, c.text);
                    // Each found case resolves to kKas, whose chart name is "Kas".
                    EXPECT_EQ(found->deskripsi, QStringLiteral("Kas"));
                }
            } catch (const RuleError& e) {
                EXPECT_EQ(c.outcome, Outcome::Broken);
                EXPECT_EQ(e.text(), c.text);
            } catch (const ValidationError& e) {
                EXPECT_EQ(c.outcome, Outcome::Refused);
                EXPECT_EQ(e.text(), c.text);
                EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
            }
        }
        if (readAhead) {
            // Once roles and accounts are prefetched, no case runs a statement, including the
            // misses and the empty key.
            EXPECT_EQ(db().statementsRun(), before);
        }
    }
}
