#include "core/login.h"
#include "core/login_state.h"
#include "core/scramble.h"
#include "support/test_db.h"

using namespace bx;

TEST(Scramble, RoundTripsAndKeepsTheLength) {
    for (const QString& s : {QStringLiteral("admin123"), QStringLiteral("Pa ss,w'rd"), QStringLiteral("ÀÿéZ~ "),
                             QStringLiteral("€‚ƒ"), QString()}) {
        QString mixed = MixChars(s);
        EXPECT_EQ(mixed.size(), s.size());
        EXPECT_EQ(UnmixChars(mixed), s);
        if (s.size() > 1) {
            EXPECT_NE(mixed, s);
        }
    }
    // Odd positions move up by the shift, even positions down.
    EXPECT_EQ(MixChars(QStringLiteral("aa")), QString(QChar('a' + kScrambleShift)) + QChar('a' - kScrambleShift));
}

// The stored form the companion cashier program reads, worked out by hand: the
// shift is 7, up on the 1st, 3rd, ... character and down on the 2nd, 4th, ...,
// on the Windows-1252 code of each character.
TEST(Scramble, StoredFormsArePinned) {
    EXPECT_EQ(kScrambleShift, 7);
    const struct {
        QString plain;
        QString stored;
    } cases[] = {
        // a 97+7=104 h, d 100-7=93 ], m 109+7=116 t, i 105-7=98 b,
        // n 110+7=117 u, 1 49-7=42 *, 2 50+7=57 9, 3 51-7=44 ,
        {QStringLiteral("admin123"), QStringLiteral("h]tbu*9,")},
        // ~ 126+7=133 (0x85, the ellipsis), the euro sign 0x80=128-7=121 y
        {QStringLiteral("~\u20AC"), QStringLiteral("\u2026y")},
        // e acute 233+7=240 (eth), a 97-7=90 Z
        {QStringLiteral("\u00E9a"), QStringLiteral("\u00F0Z")},
        // A 65+7=72 H, the dagger 0x86=134-7=127 (DEL), n tilde 241+7=248 (o slash)
        {QStringLiteral("A\u2020\u00F1"), QStringLiteral("H\u007F\u00F8")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MixChars(c.plain), c.stored) << c.plain.toStdString();
        EXPECT_EQ(UnmixChars(c.stored), c.plain) << c.plain.toStdString();
    }
}

class LoginTest : public test::DbTest {
protected:
    void SetUp() override {
        m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("Rahasia1"));
        m_db.addUser(QStringLiteral("OB"), QStringLiteral("O'Brien"), QStringLiteral("it's"));
        m_db.addUser(QStringLiteral("TB"), QStringLiteral("Trail"), QStringLiteral("pass "));
        m_db.addUser(QStringLiteral("K1"), QStringLiteral("Kasir"), QStringLiteral("kasir"),
                     QString(23, QLatin1Char('1')), QStringLiteral("r"));
        resetLoginState();
    }
};

TEST_F(LoginTest, OutcomesOfTheCheck) {
    const struct {
        const char* user;
        const char* password;
        LoginOutcome outcome;
    } cases[] = {
        {"Admin", "Rahasia1", LoginOutcome::Ok},
        {"  Admin ", " Rahasia1 ", LoginOutcome::Ok},  // surrounding blanks do not count
        {"admin", "Rahasia1", LoginOutcome::Ok},       // the name is found whatever its case
        {"Admin", "rahasia1", LoginOutcome::WrongPassword},
        {"Admin", "", LoginOutcome::MissingInput},
        {"", "Rahasia1", LoginOutcome::MissingInput},
        {"Nobody", "x", LoginOutcome::UnknownUser},
        {"Kasir", "kasir", LoginOutcome::UnknownUser},  // cashier users do not log in here
        {"O'Brien", "it's", LoginOutcome::Ok},
        {"x' OR '1'='1", "x", LoginOutcome::UnknownUser},
        {"Trail", "pass", LoginOutcome::Ok},  // stored with a trailing blank, still usable
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkLogin(db(), QString::fromUtf8(c.user), QString::fromUtf8(c.password)).outcome, c.outcome)
            << c.user << " / " << c.password;
}

TEST_F(LoginTest, TextWithANulCharacterGetsTheSameAnswerOnEveryEngine) {
    // PostgreSQL refuses such text outright; the answer must be the user's,
    // not a database error.
    const QString nul(QChar(0));
    EXPECT_EQ(checkLogin(db(), QStringLiteral("O'Brien") + nul + QStringLiteral("zz"), QStringLiteral("it's")).outcome,
              LoginOutcome::UnknownUser);
    EXPECT_EQ(checkLogin(db(), QStringLiteral("Admin"), QStringLiteral("Rahasia1") + nul).outcome,
              LoginOutcome::WrongPassword);
}

TEST_F(LoginTest, MessagesAsTheUserReadsThem) {
    EXPECT_EQ(loginMessage(LoginOutcome::MissingInput), QStringLiteral("User dan Password harus diisi !"));
    EXPECT_EQ(loginMessage(LoginOutcome::UnknownUser), QStringLiteral("User tidak terdaftar ! "));
    EXPECT_EQ(loginMessage(LoginOutcome::WrongPassword), QStringLiteral("Password salah ! "));
}

TEST_F(LoginTest, SessionKeepsTheNameAsTypedAndReadsTheModeFlags) {
    db().exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('retail', 'y')"));
    auto attempt = checkLogin(db(), QStringLiteral(" Admin "), QStringLiteral("Rahasia1"));
    startSession(db(), attempt, QStringLiteral(" Admin "));
    EXPECT_EQ(loginState().userId, QStringLiteral("AD"));
    EXPECT_EQ(loginState().userName, QStringLiteral(" Admin "));
    EXPECT_TRUE(loginState().cashierMode);
    EXPECT_TRUE(loginState().setupWizard);  // a new database still has its setup row at "b"

    db().exec(QStringLiteral("UPDATE ceksetup SET Status = 's'"));
    db().exec(QStringLiteral("UPDATE tambahan SET Status = 'n'"));
    startSession(db(), attempt, QStringLiteral("Admin"));
    EXPECT_FALSE(loginState().cashierMode);
    EXPECT_FALSE(loginState().setupWizard);
}
