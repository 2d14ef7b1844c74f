/*
 * Checks how document numbers are built and counted: formatDocNumber joins a two-letter prefix,
 * the month and two-digit year, the user id and a four-digit sequence; counterForPrefix maps each
 * prefix to a counter column, which some prefixes share. docNumber only proposes the next number,
 * while allocateDocNumber and allocateDocNumberIn raise the counter in the hitung row and skip
 * numbers already taken. The fixture logs user A1 in, and each test pins the day with a
 * FixedClock, so the date part of every expected number is known.
 */
#include "core/doc_number.h"
#include "core/login_state.h"
#include "platform/clock.h"
#include "support/test_db.h"

using namespace bx;

namespace {

// Gives the date part "0324": month 03, then the year's last two digits, 24.
const QDate kMarch2024(2024, 3, 15);

// SetUp logs A1 in, which is why numbers without a user argument carry "A1". TearDown resets the
// login so no later test inherits it.
class DocNumbers : public test::DbTest {
protected:
    void SetUp() override {
        m_db.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("x"));
        resetLoginState();
        loginState().userId = QStringLiteral("A1");
    }
    void TearDown() override { resetLoginState(); }
    // The column name is spliced into the SQL because it is an identifier. The value is bound, and
    // only A1's row is changed.
    void setCounter(const char* column, int value) {
        db().exec(QStringLiteral("UPDATE hitung SET %1 = ? WHERE user_id = 'A1'").arg(QLatin1String(column)), {value});
    }
};

}  // namespace

TEST(DocNumberFormat, CasesOfTheSequenceAndTheUserPart) {
    struct Case {
        const char* prefix;
        QDate day;
        const char* user;
        int next;
        const char* expected;
    };
    // Length is prefix 2 + date 4 + user id + 4 digits, so "A1" gives 12. A next of 10000 does not
    // fit in four digits and comes out as 0001.
    const Case cases[] = {
        {"GL", kMarch2024, "A1", 37, "GL0324A10037"},        // the usual journal number
        {"GL", kMarch2024, "A1", 1, "GL0324A10001"},         // fresh counter row
        {"GL", kMarch2024, "A1", 10000, "GL0324A10001"},     // 9999 + 1: "0000" becomes "0001"
        {"ST", QDate(2025, 12, 1), "A", 42, "ST1225A0042"},  // one-character user: 11 characters
        {"KK", QDate(2026, 1, 31), "SR", 9999, "KK0126SR9999"},
    };
    for (const Case& c : cases) {
        const QString n = formatDocNumber(QString::fromLatin1(c.prefix), c.day, QString::fromLatin1(c.user), c.next);
        EXPECT_EQ(n, QString::fromLatin1(c.expected)) << c.expected;
    }
    // The user part is not padded: "A" gives 2+4+1+4 = 11 characters and "AB" gives 12.
    EXPECT_EQ(formatDocNumber("ST", QDate(2025, 12, 1), "A", 42).size(), 11);
    EXPECT_EQ(formatDocNumber("ST", QDate(2025, 12, 1), "AB", 42).size(), 12);
}

TEST(DocNumberFamilies, EveryPrefixCountsInItsColumn) {
    // Prefixes on one column share a sequence, for example KK with KM, GE and EG with CT, and SA
    // with ST. RS and PP count in the lower-case columns rs and pp.
    const std::pair<const char*, const char*> expected[] = {
        {"GL", "GL"}, {"KM", "KM"}, {"KK", "KM"}, {"BM", "BM"}, {"BK", "BM"}, {"GM", "GM"}, {"GK", "GM"},
        {"ST", "ST"}, {"SA", "ST"}, {"SO", "SO"}, {"SR", "SR"}, {"PT", "PT"}, {"PA", "PT"}, {"PO", "PO"},
        {"PR", "PR"}, {"RN", "RN"}, {"RY", "RY"}, {"PN", "PN"}, {"PY", "PY"}, {"CT", "CT"}, {"GE", "CT"},
        {"EG", "CT"}, {"JC", "JC"}, {"RS", "rs"}, {"PP", "pp"},
    };
    // The size check ensures that every family docFamilies knows appears in this table, and none
    // is left out.
    EXPECT_EQ(docFamilies().size(), std::size(expected));
    for (const auto& [prefix, column] : expected)
        EXPECT_STREQ(counterColumn(counterForPrefix(QString::fromLatin1(prefix))), column) << prefix;
    // An unknown prefix throws instead of falling back to some column.
    EXPECT_THROW(counterForPrefix(QStringLiteral("XX")), std::invalid_argument);
}

// With no counter yet, the proposal is 0001. After the counter is set to 36, two proposals both
// give 0037 and the stored value is still 36, so docNumber writes nothing.
TEST_F(DocNumbers, ProposalReadsTheCounterAndWritesNothing) {
    clock::FixedClock day(kMarch2024);
    EXPECT_EQ(docNumber(db(), QStringLiteral("GL")), QStringLiteral("GL0324A10001"));
    setCounter("GL", 36);
    EXPECT_EQ(docNumber(db(), QStringLiteral("GL")), QStringLiteral("GL0324A10037"));
    EXPECT_EQ(docNumber(db(), QStringLiteral("GL")), QStringLiteral("GL0324A10037"));
    EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), 36);
}

// A counter of 9999 proposes 0001. advanceCounter stores and returns 1, so the next proposal is
// 0002. EG and GE read the same CT column.
TEST_F(DocNumbers, RaiseWrapsAt10000AndTheNextNumberEndsIn0002) {
    clock::FixedClock day(kMarch2024);
    setCounter("CT", 9999);
    EXPECT_EQ(docNumber(db(), QStringLiteral("EG")), QStringLiteral("EG0324A10001"));
    EXPECT_EQ(advanceCounter(db(), Counter::CT), 1);
    EXPECT_EQ(docNumber(db(), QStringLiteral("GE")), QStringLiteral("GE0324A10002"));
}

// The inner scope ends the 31 March clock before the 1 April one exists. The counter goes 41 → 42
// → 43, and only the date part changes, from 0324 to 0424.
TEST_F(DocNumbers, CounterRunsOnAcrossTheMonth) {
    setCounter("GL", 41);
    {
        clock::FixedClock day(QDate(2024, 3, 31));
        EXPECT_EQ(allocateDocNumber(db(), QStringLiteral("GL"), {}), QStringLiteral("GL0324A10042"));
    }
    clock::FixedClock day(QDate(2024, 4, 1));
    EXPECT_EQ(docNumber(db(), QStringLiteral("GL")), QStringLiteral("GL0424A10043"));
}

// Passing {} means no number is treated as taken. KM then KK raise KM to 1 and 2, RS raises only
// rs, and GL stays 0.
TEST_F(DocNumbers, SharedColumnsCountTogetherAndOtherColumnsStay) {
    clock::FixedClock day(kMarch2024);
    EXPECT_EQ(allocateDocNumber(db(), QStringLiteral("KM"), {}), QStringLiteral("KM0324A10001"));
    EXPECT_EQ(allocateDocNumber(db(), QStringLiteral("KK"), {}), QStringLiteral("KK0324A10002"));
    EXPECT_EQ(allocateDocNumber(db(), QStringLiteral("RS"), {}), QStringLiteral("RS0324A10001"));
    EXPECT_EQ(readCounter(db(), Counter::KM, "A1"), 2);
    EXPECT_EQ(readCounter(db(), Counter::rs, "A1"), 1);
    EXPECT_EQ(readCounter(db(), Counter::GL, "A1"), 0);
}

// 0001 and 0002 are reported taken, so allocation moves past both. The counter is stored as 3, the
// number it handed out.
TEST_F(DocNumbers, AllocationSkipsNumbersAlreadyTaken) {
    clock::FixedClock day(kMarch2024);
    const QSet<QString> used = {QStringLiteral("GL0324A10001"), QStringLiteral("GL0324A10002")};
    const QString n = allocateDocNumber(db(), QStringLiteral("GL"), [&](const QString& x) { return used.contains(x); });
    EXPECT_EQ(n, QStringLiteral("GL0324A10003"));
    EXPECT_EQ(readCounter(db(), Counter::GL, "A1"), 3);
}

// Z has no counter row, so every column reads 0. Allocating PY stores 1 for Z, while GL still
// reads 0.
TEST_F(DocNumbers, UserWithoutCounterRowStartsFromZero) {
    clock::FixedClock day(kMarch2024);
    EXPECT_EQ(docNumber(db(), QStringLiteral("PY"), QStringLiteral("Z")), QStringLiteral("PY0324Z0001"));
    EXPECT_EQ(allocateDocNumber(db(), QStringLiteral("PY"), {}, QStringLiteral("Z")), QStringLiteral("PY0324Z0001"));
    EXPECT_EQ(readCounter(db(), Counter::PY, QStringLiteral("Z")), 1);
    EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("Z")), 0);
}

// A save's number as its document table holds the numbers: the raised
// counter's when free; else the next free one after it, found at once (up
// to 9999, then from 1), with the counter set to it. Other months, other
// users whose id continues this one's ("A" with 1234 reads as "A1" + "234")
// and numbers that are not four digits are no obstacle.
TEST_F(DocNumbers, AllocationInATableTakesTheNextFreeNumberAfterTheCounter) {
    clock::FixedClock day(kMarch2024);
    const struct {
        const char* name;
        int counter;
        std::vector<const char*> stored;
        const char* expected;
        int counterAfter;
    } cases[] = {
        {"free", 41, {"GL0324A10041", "GL0224A10042"}, "GL0324A10042", 42},
        {"two taken", 0, {"GL0324A10001", "GL0324A10002"}, "GL0324A10003", 3},
        {"taken to the end, then from 1", 9997, {"GL0324A19998", "GL0324A19999", "GL0324A10001"}, "GL0324A10002", 2},
        {"others in the range", 5, {"GL0324A10006", "GL0324A1234", "GL0324A1X007", "GL0324A100070"}, "GL0324A10007", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty hjurnal so rows from the previous case cannot block
        // numbers.
        db().run(QStringLiteral("DELETE FROM hjurnal"));
        for (const char* n : c.stored)
            db().run(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, jumlah) VALUES (?, '2024-03-15', 0)"),
                     {QString::fromLatin1(n)});
        // Worked case "taken to the end": counter 9997, 9998 and 9999 taken, wrap to 1, which is
        // taken, so 0002 is used and the counter becomes 2.
        setCounter("GL", c.counter);
        EXPECT_EQ(allocateDocNumberIn(db(), QStringLiteral("GL"), QStringLiteral("hjurnal"), QStringLiteral("nomor")),
                  QString::fromLatin1(c.expected));
        EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), c.counterAfter);
    }
}
