/*
 * Checks the test doubles: a MessageRecorder catches showMessage and askYesNo for as long as it
 * lives, answering from a script and then from its fallback, and a FixedClock sets clock::today()
 * for its scope only.
 */
#include "platform/messages.h"
#include "platform/clock.h"
#include "support/checked.h"

#include <gtest/gtest.h>

using namespace bx;

TEST(MessageRecorder, RecordsMessagesAndAnswersFromItsScript) {
    MessageRecorder rec(Answer::No);
    showMessage(QStringLiteral("Data sudah disimpan !"), QStringLiteral("Pesan"));
    rec.answerNext(Answer::Yes);
    EXPECT_TRUE(askYesNo(QStringLiteral("Yakin?"), QStringLiteral("Konfirmasi")));
    // The script held one answer, so this question gets the recorder's fallback, Answer::No, which
    // askYesNo reports as false; both questions are still recorded, hence the count of 2.
    EXPECT_FALSE(askYesNo(QStringLiteral("Lagi?"), QStringLiteral("Konfirmasi")));  // script empty: fallback
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(bx::test::elementAt(rec.messages(), 0).title, QStringLiteral("Pesan"));
    EXPECT_EQ(rec.questions().size(), 2u);
}

// While the inner recorder lives it takes the messages; once it is destroyed the outer one
// receives them again.
TEST(MessageRecorder, NestedRecorderRestoresTheOuterOne) {
    MessageRecorder outer;
    {
        MessageRecorder inner;
        showMessage(QStringLiteral("a"));
        EXPECT_EQ(inner.messages().size(), 1u);
    }
    showMessage(QStringLiteral("b"));
    EXPECT_EQ(outer.lastText(), QStringLiteral("b"));
}

TEST(Clock, FixedForAScopeThenRealAgain) {
    {
        clock::FixedClock fixed(QDate(2025, 12, 31));
        EXPECT_EQ(clock::today(), QDate(2025, 12, 31));
    }
    EXPECT_EQ(clock::today(), QDate::currentDate());
}
