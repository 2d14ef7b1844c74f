// A write that needs the clerk's word: guarded() asks its question ("Tidak"
// the default) and, agreed, runs the action again with the answer held, each
// question once; refused, nothing runs again and nothing more is shown.
#include "platform/agreement.h"
#include "platform/ui/message_box.h"
#include "support/checked.h"

#include <gtest/gtest.h>

using namespace bx;

namespace {

// A write asking two things in turn, then writing.
struct TwoQuestions {
    int runs = 0, writes = 0;
    void operator()() {
        ++runs;
        if (!agreed(QStringLiteral("a")))
            throw AgreementNeeded(QStringLiteral("a"), QStringLiteral("Masa 10/2026 sudah disetor.\nTetap simpan ?"),
                                  QStringLiteral("Tidak disimpan (a)."));
        if (!agreed(QStringLiteral("b")))
            throw AgreementNeeded(QStringLiteral("b"), QStringLiteral("Pertanyaan kedua ?"),
                                  QStringLiteral("Tidak disimpan (b)."));
        ++writes;
    }
};

}  // namespace

TEST(Agreement, GuardedAsksEachQuestionOnceAndRunsAgainWhenAgreed) {
    struct Case {
        std::vector<Answer> answers;
        bool finished;
        int runs, writes, questions;
    };
    for (const Case& c : {Case{{Answer::Yes, Answer::Yes}, true, 3, 1, 2}, Case{{Answer::No}, false, 1, 0, 1},
                          Case{{Answer::Yes, Answer::No}, false, 2, 0, 2}}) {
        MessageRecorder rec;
        for (Answer a : c.answers) rec.answerNext(a);
        TwoQuestions write;
        EXPECT_EQ(guarded([&] { write(); }), c.finished);
        EXPECT_EQ(write.runs, c.runs);
        EXPECT_EQ(write.writes, c.writes);
        ASSERT_EQ(int(rec.questions().size()), c.questions);
        EXPECT_EQ(bx::test::elementAt(rec.questions(), 0).text,
                  QStringLiteral("Masa 10/2026 sudah disetor.\nTetap simpan ?"));
        EXPECT_EQ(bx::test::elementAt(rec.questions(), 0).title, QStringLiteral("Konfirmasi"));
        for (AskButtons b : rec.questionButtons()) EXPECT_EQ(b, AskButtons::YesNoDefaultNo);
        // A question answered "Tidak" is the end: no refusal shown after it.
        EXPECT_TRUE(rec.messages().empty());
        // Nothing agreed outlives the action.
        EXPECT_FALSE(agreed(QStringLiteral("a")));
    }
}

// A caller that cannot ask (a batch) meets the refusal; a question asked
// again for the key already agreed (the write keeps asking) is not looped
// on: its refusal is shown.
TEST(Agreement, WithoutAScreenTheRefusalStandsAndARepeatedQuestionEnds) {
    try {
        TwoQuestions write;
        write();
        ADD_FAILURE() << "not refused";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Tidak disimpan (a)."));
    }
    MessageRecorder rec(Answer::Yes);
    int runs = 0;
    EXPECT_FALSE(guarded([&] {
        ++runs;
        throw AgreementNeeded(QStringLiteral("k"), QStringLiteral("Lagi ?"), QStringLiteral("Tidak."));
    }));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(rec.questions().size(), 1u);
    EXPECT_EQ(rec.lastText(), QStringLiteral("Tidak."));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(bx::test::elementAt(rec.messages(), 0).title, QStringLiteral("Pesan"));
    EXPECT_EQ(bx::test::elementAt(rec.messages(), 0).icon, MessageIcon::Warning);
}
