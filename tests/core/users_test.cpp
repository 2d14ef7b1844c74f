/*
 * Exercises the user-account functions against a test database: adding users with their
 * document-counter rows, logging in, changing passwords, reading and saving rights strings,
 * customer cashier passwords and the due-date reminder. Each test starts from the fixture's two
 * users, an accounting "Admin" with id AD and a cashier "Kasir" with id K1. Every test checks both
 * the returned result and which rows stayed in user1 and hitung afterwards. Refusals come back
 * either as outcome values turned into Indonesian messages or as a thrown ValidationError, and in
 * both cases the database must be left as it was.
 */
#include "core/users.h"
#include "core/login.h"
#include "core/rights.h"
#include "core/scramble.h"
#include "platform/errors.h"
#include "support/test_db.h"

#include <functional>

using namespace bx;

namespace {

// Builds a flag string of n "1" characters; the tests use 23 of them for a cashier user's flag and
// 59 for an accounting user's.
QString ones(int n) { return QString(n, QLatin1Char('1')); }
// The all-"0" counterpart; user() gives each new user zeros(59) or zeros(23) by group, which the
// login reads as every right denied.
QString zeros(int n) { return QString(n, QLatin1Char('0')); }

// The helpers below all read the fixture's db(), so every check sees exactly the rows the test
// itself wrote.
class UsersTest : public test::DbTest {
protected:
    // Seeds one user per group before each test; the refusal tests end by expecting exactly these
    // two users and two counter rows, so the seeding must leave one hitung row per user.
    void SetUp() override {
        // Admin uses the short overload; Kasir passes 23 "1"s as its flag and "r" as its group,
        // the same kelompok value a cashier added through addUser gets.
        m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("admin123"));
        m_db.addUser(QStringLiteral("K1"), QStringLiteral("Kasir"), QStringLiteral("kasir"), ones(23),
                     QStringLiteral("r"));
    }
    // Converts the four texts from UTF-8 and picks an all-"0" flag sized by group (59 characters
    // for Accounting, 23 otherwise), so every built user starts with no right granted.
    NewUser user(const char* name, const char* id, const char* pass, const char* repeat,
                 UserGroup group = UserGroup::Accounting) {
        return NewUser{QString::fromUtf8(name),
                       QString::fromUtf8(id),
                       QString::fromUtf8(pass),
                       QString::fromUtf8(repeat),
                       group == UserGroup::Accounting ? zeros(59) : zeros(23),
                       group};
    }
    // Row counts of user1 and hitung, used to prove that a refused add wrote neither a user nor
    // its counter row.
    int users() { return test::rowCount(db(), QStringLiteral("user1")); }
    int counters() { return test::rowCount(db(), QStringLiteral("hitung")); }
};

}  // namespace

// Each case breaks one rule. " Admin " is trimmed and collides with "Admin"; a name or id counts
// as taken whichever group holds it; three blanks count as an empty password; the Incomplete
// message lists every empty field under its header line; "EX" is refused as reserved for an
// accounting user.
TEST_F(UsersTest, NewUserRefusalsWriteNothing) {
    const struct {
        NewUser u;
        NewUserOutcome outcome;
        const char* message;
    } cases[] = {
        {user("", "B1", "x", "x"), NewUserOutcome::Incomplete, "Data harus dilengkapi !\nNama User belum diisi."},
        {user("Budi", "", "x", "x"), NewUserOutcome::Incomplete, "Data harus dilengkapi !\nUser ID belum diisi."},
        {user("Budi", "B1", "   ", "   "), NewUserOutcome::Incomplete,
         "Data harus dilengkapi !\nPassword, Ulangi Password belum diisi."},
        {user("Budi", "B1", "x", ""), NewUserOutcome::Incomplete,
         "Data harus dilengkapi !\nUlangi Password belum diisi."},
        {user("Budi", "B1", "abc", "abd"), NewUserOutcome::RepeatDiffers, "Ulangi pengisian password !"},
        {user(" Admin ", "B1", "x", "x"), NewUserOutcome::NameTaken,
         "User tersebut sudah terdaftar. Cari yang lain ! "},
        {user("Kasir", "B1", "x", "x"), NewUserOutcome::NameTaken, "User tersebut sudah terdaftar. Cari yang lain ! "},
        {user("Admin", "B1", "x", "x", UserGroup::Cashier), NewUserOutcome::NameTaken,
         "User tersebut sudah terdaftar. Cari yang lain ! "},
        {user("Budi", "AD", "x", "x"), NewUserOutcome::IdTaken, "User ID sudah dipakai. Cari yang lain ! "},
        {user("Budi", "K1", "x", "x"), NewUserOutcome::IdTaken, "User ID sudah dipakai. Cari yang lain ! "},
        {user("Budi", "AD", "x", "x", UserGroup::Cashier), NewUserOutcome::IdTaken,
         "User ID sudah dipakai. Cari yang lain ! "},
        {user("Budi", "EX", "x", "x"), NewUserOutcome::ReservedId, " Gunakan Kde yang lain..."},
    };
    for (const auto& c : cases) {
        // The name and id are streamed into any failure text, so a failing row of the table can be
        // told apart.
        EXPECT_EQ(addUser(db(), c.u), c.outcome) << c.u.name.toStdString() << "/" << c.u.id.toStdString();
        EXPECT_EQ(newUserMessage(c.outcome, c.u), QString::fromUtf8(c.message));
    }
    // Only SetUp's two users and their two counter rows remain after all twelve refusals.
    EXPECT_EQ(users(), 2);
    EXPECT_EQ(counters(), 2);
}

// A document number holds one or two characters of its user's id
// (ST1226AD0001): a third would make numbers of 13 characters.
TEST_F(UsersTest, AUserIdLongerThanTwoCharactersIsRefusedWithNothingWritten) {
    // A snapshot of every table's contents; after each refusal it must compare equal, so not even
    // a counter row may be left behind.
    const std::vector<QString> before = test::databaseContents(db());
    // " ABC " still has three characters once trimmed, and the cashier case shows that the length
    // limit holds for both groups.
    for (const NewUser& u : {user("Budi", "ABC", "x", "x"), user("Budi", " ABC ", "x", "x"),
                             user("Budi", "ABC", "x", "x", UserGroup::Cashier)}) {
        SCOPED_TRACE(u.id.toStdString());
        // This refusal is thrown as a ValidationError with text and title rather than returned as
        // an outcome, so reaching the next line means the user was added.
        try {
            addUser(db(), u);
            ADD_FAILURE() << "added";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("User ID paling banyak 2 karakter !"));
            EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
        }
        EXPECT_EQ(test::databaseContents(db()), before);
    }
    // One or two characters (blanks around them aside) make a user.
    EXPECT_EQ(addUser(db(), user("Budi", " B ", "x", "x")), NewUserOutcome::Ok);
    EXPECT_EQ(addUser(db(), user("Citra", "CT", "x", "x", UserGroup::Cashier)), NewUserOutcome::Ok);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT user_id FROM user1 WHERE \"User\" = 'Budi'")).toString(),
              QStringLiteral("B"));
    // Two seeded plus two new counter rows: each successful add here writes exactly one.
    EXPECT_EQ(counters(), 4);
}

TEST_F(UsersTest, NewUsersAreStoredWithTheirCounterRow) {
    // "ex" is not the reserved id; ids are the same whatever their case, and a
    // cashier user is never told the id is reserved.
    NewUser a = user("O'Neil ", "ex", "rahasia ", "rahasia");
    // A flag with its first position set is stored as given and compared character for character
    // below.
    a.flag = QStringLiteral("10") + zeros(57);
    // ASSERT stops the test before the queries below run against a row that was never written.
    ASSERT_EQ(addUser(db(), a), NewUserOutcome::Ok);
    // "EX" collides with the stored "ex" because ids compare without case; for a cashier this is
    // reported as IdTaken, not ReservedId.
    EXPECT_EQ(addUser(db(), user("Kasir 3", "EX", "k3", "k3", UserGroup::Cashier)), NewUserOutcome::IdTaken);
    ASSERT_EQ(addUser(db(), user("Kasir 2", "EY", "k2", "k2", UserGroup::Cashier)), NewUserOutcome::Ok);

    // The id is bound as a value, so the row is found under the lowercase "ex" it was stored with.
    QSqlQuery q = db().exec(QStringLiteral("SELECT \"User\", Password, Flag, kelompok FROM user1 WHERE user_id = ?"),
                            {QStringLiteral("ex")});
    ASSERT_TRUE(q.next());
    // The trailing blank is trimmed from the name, and the apostrophe is kept.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("O'Neil"));
    // "rahasia " and "rahasia" match once trimmed, and the stored value is the scrambled trimmed
    // text, so the expectation goes through MixChars.
    EXPECT_EQ(q.value(1).toString(), MixChars(QStringLiteral("rahasia")));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("10") + zeros(57));
    // An accounting user's row gets kelompok "a".
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("a"));
    // Flag and group are joined in one query: 23 zeros, then "r".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Flag || kelompok FROM user1 WHERE user_id = 'EY'")).toString(),
              zeros(23) + QStringLiteral("r"));
    for (const char* id : {"ex", "EY"}) {
        // The eighteen counter columns of the new hitung row must sum to zero, which also proves
        // the row exists for both ids.
        QSqlQuery h = db().exec(QStringLiteral("SELECT GL + KM + BM + GM + ST + SO + SR + PT + PO + PR + RN + RY + PN "
                                               "+ PY + CT + JC + rs + pp FROM hitung WHERE user_id = ?"),
                                {QString::fromUtf8(id)});
        ASSERT_TRUE(h.next()) << id;
        EXPECT_EQ(h.value(0).toInt(), 0);
    }
}

TEST_F(UsersTest, NewUserLogsInWithOrWithoutTheTrailingBlankAndWithTwelveCharacters) {
    // "pass " is stored trimmed, so both "pass" and "pass " log in, while "pas" does not.
    ASSERT_EQ(addUser(db(), user("Budi", "B1", "pass ", "pass ")), NewUserOutcome::Ok);
    ASSERT_EQ(addUser(db(), user("Citra", "C1", "abcdefghijkl", "abcdefghijkl")), NewUserOutcome::Ok);
    // Twelve characters equals kPasswordMax, so Citra's password sits exactly at the limit and
    // still logs in.
    EXPECT_EQ(QString::fromUtf8("abcdefghijkl").size(), kPasswordMax);
    const struct {
        const char* name;
        const char* pass;
        LoginOutcome outcome;
    } cases[] = {
        {"Budi", "pass", LoginOutcome::Ok},
        {"Budi", "pass ", LoginOutcome::Ok},
        {"Budi", "pas", LoginOutcome::WrongPassword},
        {"Citra", "abcdefghijkl", LoginOutcome::Ok},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkLogin(db(), QString::fromUtf8(c.name), QString::fromUtf8(c.pass)).outcome, c.outcome)
            << c.name << "/" << c.pass;
    // A user saved with no box ticked is denied every right.
    const QString flag = checkLogin(db(), QStringLiteral("Budi"), QStringLiteral("pass")).flag;
    EXPECT_EQ(flag, zeros(59));
}

TEST_F(UsersTest, FailureAfterTheUserRowLeavesNeitherRow) {
    // The counter row a deleted user left for the id is found after the user
    // row was written: refused in Indonesian (not the database's text about
    // its key), and neither row stays.
    db().exec(QStringLiteral("INSERT INTO hitung (user_id) VALUES ('ZZ')"));
    try {
        addUser(db(), user("Zaki", "ZZ", "x", "x"));
        ADD_FAILURE() << "added";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Nomor urut dokumen User ID ZZ masih tersimpan dari user yang sudah "
                                           "dihapus.\nGunakan User ID yang lain !"));
    }
    // The user row is gone too, so the user insert and the counter insert succeed or fail
    // together.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM user1 WHERE user_id = 'ZZ'")).toInt(), 0);
    // Three counter rows remain: the seeded two plus the leftover ZZ row, which the failed add
    // does not remove.
    EXPECT_EQ(counters(), 3);
}

TEST_F(UsersTest, PasswordChange) {
    // Each case breaks one rule: an empty old password, a blank new one, a repeat that differs, an
    // unknown name, or an old password one character short of the stored one.
    const struct {
        const char* name;
        const char* old;
        const char* now;
        const char* repeat;
        PasswordChangeOutcome outcome;
        const char* message;
    } cases[] = {
        {"Admin", "", "b", "b", PasswordChangeOutcome::Incomplete, "User dan Password harus diisi !"},
        {"Admin", "admin123", " ", " ", PasswordChangeOutcome::Incomplete, "User dan Password harus diisi !"},
        {"Admin", "admin123", "b", "c", PasswordChangeOutcome::RepeatDiffers, "Ulangi pengisian password baru !"},
        {"Nobody", "x", "b", "b", PasswordChangeOutcome::UnknownUser, "User tidak terdaftar ! "},
        {"Admin", "admin12", "b", "b", PasswordChangeOutcome::WrongPassword, "Password salah ! "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(changePassword(db(), QString::fromUtf8(c.name), QString::fromUtf8(c.old), QString::fromUtf8(c.now),
                                 QString::fromUtf8(c.repeat)),
                  c.outcome)
            << c.name << "/" << c.old;
        EXPECT_EQ(passwordChangeMessage(c.outcome), QString::fromUtf8(c.message));
    }
    // None of the refused changes touched Admin's stored password.
    EXPECT_EQ(checkLogin(db(), QStringLiteral("Admin"), QStringLiteral("admin123")).outcome, LoginOutcome::Ok);

    // " Admin", "admin123 " and "baru " against the repeat "baru" all succeed, because name and
    // passwords are compared trimmed.
    EXPECT_EQ(changePassword(db(), QStringLiteral(" Admin"), QStringLiteral("admin123 "), QStringLiteral("baru "),
                             QStringLiteral("baru")),
              PasswordChangeOutcome::Ok);
    EXPECT_EQ(checkLogin(db(), QStringLiteral("Admin"), QStringLiteral("baru")).outcome, LoginOutcome::Ok);
    EXPECT_EQ(checkLogin(db(), QStringLiteral("Admin"), QStringLiteral("admin123")).outcome,
              LoginOutcome::WrongPassword);
    // A cashier user's password is changed here too; stored scrambled and trimmed.
    EXPECT_EQ(changePassword(db(), QStringLiteral("Kasir"), QStringLiteral("kasir"), QStringLiteral("k'2"),
                             QStringLiteral("k'2")),
              PasswordChangeOutcome::Ok);
    // The cashier's new password, apostrophe included, is stored in scrambled form like an
    // accounting user's.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Password FROM user1 WHERE user_id = 'K1'")).toString(),
              MixChars(QStringLiteral("k'2")));
}

TEST_F(UsersTest, RightsTicksAndSave) {
    // A short accounting string is read as the login reads it: positions past
    // its end are not an exact "0", so they are granted, except the reminders
    // 57 and 58 which need an exact "1"; 59 is the last character.
    const QString shortFlag = QStringLiteral("0101");
    // Worked on "0101": index 0 reads "0" (denied), 1 reads "1" (granted), 2 and 3 likewise, and 4
    // lies past the end (granted). Indexes 56 and 57 are also past the end but need an exact "1",
    // so they stay unticked. Index 58 takes the string's last character, here "1".
    auto ticks = rightsTicks(shortFlag, UserGroup::Accounting);
    ASSERT_TRUE(ticks);
    ASSERT_EQ(ticks->size(), 59);
    EXPECT_FALSE(ticks->at(0));
    EXPECT_TRUE(ticks->at(1));
    EXPECT_FALSE(ticks->at(2));
    EXPECT_TRUE(ticks->at(3));
    EXPECT_TRUE(ticks->at(4));
    EXPECT_TRUE(ticks->at(55));
    EXPECT_FALSE(ticks->at(56));
    EXPECT_FALSE(ticks->at(57));
    EXPECT_TRUE(ticks->at(58));  // last character "1"
    // Saving the ticks unchanged takes no right away from the login's reading.
    const QString saved = rightsFlag(*ticks);
    ASSERT_EQ(saved.size(), 59);
    for (int pos = 1; pos <= 59; ++pos) EXPECT_EQ(rightDenied(saved, pos), rightDenied(shortFlag, pos)) << pos;

    // A cashier string of the wrong length gives no ticks at all, instead of being read the
    // lenient way the short accounting string is.
    EXPECT_FALSE(rightsTicks(QStringLiteral("1111"), UserGroup::Cashier));
    auto cashier = rightsTicks(QStringLiteral("1") + zeros(22), UserGroup::Cashier);
    ASSERT_TRUE(cashier);
    EXPECT_TRUE(cashier->at(0));
    EXPECT_FALSE(cashier->at(22));

    // groupUsers returns the stored flag unchanged, short string included, and lists only the
    // accounting user.
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'AD'"), {shortFlag});
    const auto group = groupUsers(db(), UserGroup::Accounting);
    ASSERT_EQ(group.size(), 1);
    EXPECT_EQ(group[0].name, QStringLiteral("Admin"));
    EXPECT_EQ(group[0].flag, shortFlag);

    // The name "Admin " is trimmed before it is matched; only the Flag column changes.
    EXPECT_TRUE(saveRights(db(), UserGroup::Accounting, QStringLiteral("Admin "), ones(59)));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Flag FROM user1 WHERE user_id = 'AD'")).toString(), ones(59));
    // Another group's user or an unknown name is not written.
    EXPECT_FALSE(saveRights(db(), UserGroup::Accounting, QStringLiteral("Kasir"), zeros(59)));
    // The name is matched as a literal string, quotes and OR clause included, so no row matches
    // and K1's flag stays ones(23).
    EXPECT_FALSE(saveRights(db(), UserGroup::Cashier, QStringLiteral("x' OR '1'='1"), zeros(23)));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Flag FROM user1 WHERE user_id = 'K1'")).toString(), ones(23));
    // The password is kept.
    EXPECT_EQ(checkLogin(db(), QStringLiteral("Admin"), QStringLiteral("admin123")).outcome, LoginOutcome::Ok);
}

TEST_F(UsersTest, CustomerCashierPassword) {
    // One code contains a quote and has a NULL pass; a NULL reads back as an empty string, while
    // an unknown code gives an empty optional.
    db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, pass) VALUES ('C''01', 'Toko A', NULL)"));
    db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, pass) VALUES ('C02', 'Toko B', 'lama')"));

    EXPECT_EQ(cashierPassword(db(), QStringLiteral("C'01")), QString());
    EXPECT_FALSE(cashierPassword(db(), QStringLiteral("C99")));
    // The new password is stored trimmed, so " baru " reads back as "baru".
    EXPECT_TRUE(setCashierPassword(db(), QStringLiteral("C'01"), QStringLiteral(" baru ")));
    EXPECT_EQ(cashierPassword(db(), QStringLiteral("C'01")), QStringLiteral("baru"));

    const QString stored = *cashierPassword(db(), QStringLiteral("C02"));
    // The comparison is case-sensitive but ignores the typed trailing blank.
    EXPECT_FALSE(cashierPasswordMatches(stored, QStringLiteral("Lama")));
    EXPECT_TRUE(cashierPasswordMatches(stored, QStringLiteral("lama ")));
    // An all-blank password clears the stored one to empty, and the call still reports success.
    EXPECT_TRUE(setCashierPassword(db(), QStringLiteral("C02"), QStringLiteral("  ")));
    EXPECT_EQ(cashierPassword(db(), QStringLiteral("C02")), QString());
    // An unknown customer code returns false and writes nothing.
    EXPECT_FALSE(setCashierPassword(db(), QStringLiteral("C99"), QStringLiteral("x")));
}

// A password is kept in the cashier program's code page (Windows-1252): one
// with a character outside it is refused by every write, with a message that
// does not repeat it, and nothing is written; the code page's own letters
// (é, €, ß) are stored and read back as typed.
TEST_F(UsersTest, APasswordOutsideTheCodePageIsRefusedNotStoredAsQuestionMarks) {
    db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, pass) VALUES ('C01', 'Toko A', 'lama')"));
    // Captures every user's id, name and scrambled password, C01's cashier password ("-" if
    // absent) and the counter row count, so a refused write that changed any of them fails the
    // comparison.
    const auto snapshot = [&] {
        std::vector<QString> all =
            test::queryLines(db(), QStringLiteral("SELECT user_id, \"User\", Password FROM user1 ORDER BY user_id"));
        all.push_back(cashierPassword(db(), QStringLiteral("C01")).value_or(QStringLiteral("-")));
        all.push_back(QString::number(counters()));
        return all;
    };
    const std::vector<QString> before = snapshot();
    // CJK, an emoji (two UTF-16 units), a Latin letter Windows-1252 lacks, Cyrillic.
    for (const QString& bad :
         {QStringLiteral("rahasia\u6F22"), QStringLiteral("kunci\U0001F600"), QStringLiteral("\u0130stanbul"),
          QStringLiteral("\u043F\u0430\u0440\u043E\u043B\u044C")}) {
        SCOPED_TRACE(bad.toStdString());
        // Runs one write and requires it to throw the code-page ValidationError, whose text must
        // not contain the rejected password.
        const auto refused = [&](const std::function<void()>& write) {
            try {
                write();
                ADD_FAILURE() << "stored";
            } catch (const ValidationError& e) {
                EXPECT_EQ(e.text(), passwordCodePageText());
                EXPECT_FALSE(e.text().contains(bad));
            }
        };
        // The same bad password is tried through both groups' adds, the password change and the
        // cashier password write.
        refused([&] { addUser(db(), NewUser{QStringLiteral("Budi"), QStringLiteral("B1"), bad, bad, zeros(59)}); });
        refused([&] {
            addUser(db(),
                    NewUser{QStringLiteral("Kasir2"), QStringLiteral("K2"), bad, bad, zeros(23), UserGroup::Cashier});
        });
        refused([&] { changePassword(db(), QStringLiteral("Admin"), QStringLiteral("admin123"), bad, bad); });
        refused([&] { setCashierPassword(db(), QStringLiteral("C01"), bad); });
        EXPECT_EQ(snapshot(), before);
    }
    // Admin's password survived all four refused changes.
    EXPECT_EQ(checkLogin(db(), QStringLiteral("Admin"), QStringLiteral("admin123")).outcome, LoginOutcome::Ok);

    // Includes a literal "?" to show a real question mark is accepted; é, € and ß are all in
    // Windows-1252.
    const QString good = QStringLiteral("Caf\u00E9\u20AC\u00DF?");
    ASSERT_EQ(addUser(db(), NewUser{QStringLiteral("Budi"), QStringLiteral("B1"), good, good, zeros(59)}),
              NewUserOutcome::Ok);
    // UnmixChars undoes the scrambling and gives back the typed text exactly.
    EXPECT_EQ(UnmixChars(db().scalar(QStringLiteral("SELECT Password FROM user1 WHERE user_id = 'B1'")).toString()),
              good);
    EXPECT_EQ(checkLogin(db(), QStringLiteral("Budi"), good).outcome, LoginOutcome::Ok);
    // Another character that would have become "?" never logs in in its place.
    EXPECT_NE(checkLogin(db(), QStringLiteral("Budi"), QStringLiteral("Caf\u00E9\u20AC\u00DF\u6F22")).outcome,
              LoginOutcome::Ok);
    // The cashier password write accepts and returns the same code-page text.
    EXPECT_TRUE(setCashierPassword(db(), QStringLiteral("C01"), good));
    EXPECT_EQ(cashierPassword(db(), QStringLiteral("C01")), good);
}

// dueOn counts, separately for piutang (receivables) and hutang (payables), only rows with status
// "b" whose due date equals the given day.
TEST_F(UsersTest, ReminderCountsOnlyOpenItemsDueThatDay) {
    const QDate day(2026, 12, 13);
    const struct {
        const char* nomor;
        const char* due;
        const char* status;
    } rows[] = {
        {"N1", "2026-12-13", "b"},  // due today, open: counts
        {"N2", "2026-12-13", "l"},  // due today, settled
        {"N3", "2026-12-12", "b"},  // due yesterday, open
    };
    // Each row goes into both tables, so the receivable and payable counts must agree.
    for (const auto& r : rows) {
        db().exec(QStringLiteral("INSERT INTO piutang (nomor, jatuh_tempo, Status) VALUES (?, ?, ?)"),
                  {QString::fromUtf8(r.nomor), QString::fromUtf8(r.due), QString::fromUtf8(r.status)});
        db().exec(QStringLiteral("INSERT INTO hutang (nomor, jatuh_tempo, Status) VALUES (?, ?, ?)"),
                  {QString::fromUtf8(r.nomor), QString::fromUtf8(r.due), QString::fromUtf8(r.status)});
    }
    EXPECT_EQ(dueOn(db(), day).receivables, 1);
    EXPECT_EQ(dueOn(db(), day).payables, 1);
    // The day before finds only N3, and the day after finds nothing in either table.
    EXPECT_EQ(dueOn(db(), day.addDays(-1)).receivables, 1);
    EXPECT_EQ(dueOn(db(), day.addDays(1)).receivables, 0);
    EXPECT_EQ(dueOn(db(), day.addDays(1)).payables, 0);
}
