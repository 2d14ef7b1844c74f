// The ranking and customer buttons: the reminder before the tally, the
// user of Combo3, the gone item named for d20, and the reward box refused
// with the focus back in it.
#include "core/login_state.h"
#include "item_rankings_fixture.h"
#include "platform/report_pages.h"
#include "platform/ui/report_preview.h"
#include "reportdefs/ui/item_ranking_actions.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reports/ui/report_actions.h"
#include "support/checked.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>

using namespace bx;
using namespace bx::test;

namespace {

// Each test starts from the December shop of addRankingShop, with setting k1 written as "Kode
// Pemasok", the ranking actions registered and user "AD" logged in.
class RankingButtons : public DbTest {
protected:
    void SetUp() override {
        addRankingShop(m_db);
        writeSetting(db(), QStringLiteral("k1"), QStringLiteral("Kode Pemasok"));
        registerItemRankingActions(db());
        loginState().userId = QStringLiteral("AD");
    }
    // Closes every preview the buttons may have opened and registers an empty action for each
    // code, so no window or action outlives a test.
    void TearDown() override {
        for (const char* layout : {"KMBarang4", "KMBarang3", "pbarangr2", "jualperpel", "JualPerPel1"})
            delete report::ReportPreview::find(QString::fromLatin1(layout));
        for (const char* code : {"d14", "d16", "d20", "b81", "b19", "d15", "d18"})
            reports::registerReportAction(QString::fromLatin1(code), {});
        loginState().userId.clear();
    }
    // Gives "(none)" when no preview of that layout is open, so a test can check that nothing was
    // shown.
    static QString shownText(const char* layout) {
        report::ReportPreview* p = report::ReportPreview::find(QString::fromLatin1(layout));
        return p ? report::dumpText(p->model()) : QStringLiteral("(none)");
    }
    clock::FixedClock fixed{QDateTime(QDate(2027, 1, 4), QTime(9, 30))};
};

}  // namespace

TEST_F(RankingButtons, RangeButtonsRemindThenShow) {
    Flaporan2 range(db());
    range.setDateOf(QStringLiteral("Text1"), kDecFrom);
    range.setDateOf(QStringLiteral("Text2"), kDecTo);
    // d14 shows the card-update reminder once, then B1 Kacang Tanah, which Admin's invoices sell;
    // progress bar P1 ends hidden.
    range.runButton(QStringLiteral("JBest"));  // d14
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.lastText(), reportdefs::kCardUpdateReminder);
    EXPECT_TRUE(shownText("KMBarang4").contains(QStringLiteral("Kacang Tanah")));
    EXPECT_TRUE(bx::test::childOf<QProgressBar>(&range, QStringLiteral("P1"))->isHidden());

    // The users must be listed before "Andi" can be picked in Combo3; d16 then refills the same
    // KMBarang4 preview with only Andi's sales (B2 Jagung Manis, invoices ST1226A0003 and
    // ST1226A0004), so B1 drops out.
    range.fillList(reports::ChoiceList::Users);
    bx::test::childOf<QComboBox>(&range, QStringLiteral("Combo3"))->setCurrentText(QStringLiteral("Andi"));
    range.runButton(QStringLiteral("Command8"));  // d16
    EXPECT_EQ(messages.lastText(), reportdefs::kShopCardUpdateReminder);
    EXPECT_TRUE(shownText("KMBarang4").contains(QStringLiteral("Jagung Manis")));
    EXPECT_FALSE(shownText("KMBarang4").contains(QStringLiteral("Kacang Tanah")));

    // Cleared so the empty check below covers b81 alone.
    messages.clear();
    range.runButton(QStringLiteral("jBanyak2"));  // b81: no reminder
    EXPECT_TRUE(messages.messages().empty());
    // B2's 2 x 3,000 plus its adjustment of 5 x 3,000 give 21,000.
    EXPECT_TRUE(shownText("KMBarang3").contains(QStringLiteral("21,000.00")));
    range.runButton(QStringLiteral("cmdSlow"));  // b19
    EXPECT_TRUE(shownText("pbarangr2").contains(QStringLiteral("Slow Moving Inventory")));
    range.runButton(QStringLiteral("Command6"));  // d15
    EXPECT_TRUE(shownText("jualperpel").contains(QStringLiteral("Toko Cahaya")));
}

// Combo2 picks the remark "Pak'De": B3 Gula Aren is listed, while B4 Kedelai, under "Lain", is
// not.
TEST_F(RankingButtons, RemarkButtonNamesTheGoneItem) {
    flaporan_ket screen(db());
    bx::test::childOf<QComboBox>(&screen, QStringLiteral("Combo2"))->setCurrentText(QStringLiteral("Pak'De"));
    screen.setDateOf(QStringLiteral("Text4"), kDecFrom);
    screen.setDateOf(QStringLiteral("Text5"), kDecTo);
    screen.runButton(QStringLiteral("Command3"));  // d20
    ASSERT_EQ(messages.messages().size(), 2u);
    // The second message names ZZ9, which has a card row but is no longer on file.
    EXPECT_EQ(elementAt(messages.messages(), 1).text, QStringLiteral(" gak ketemu : ZZ9"));
    EXPECT_TRUE(shownText("KMBarang4").contains(QStringLiteral("Gula Aren")));
    EXPECT_FALSE(shownText("KMBarang4").contains(QStringLiteral("Kedelai")));
}

TEST_F(RankingButtons, RewardBoxWithoutAnAmountTakesTheFocusBack) {
    Flaporan2 range(db());
    // The window and box are shown so focusWidget can report where the focus went.
    range.show();
    range.setDateOf(QStringLiteral("Text1"), kDecFrom);
    range.setDateOf(QStringLiteral("Text2"), kDecTo);
    auto* box = range.findChild<QLineEdit*>(QStringLiteral("txtkode"));
    box->show();
    box->setReadOnly(false);
    box->setText(QStringLiteral("0.00"));
    // The focus starts on the button, so finding it in the box afterwards shows that d18 moved it
    // back.
    bx::test::childOf<QPushButton>(&range, QStringLiteral("Command11"))->setFocus();
    range.runButton(QStringLiteral("Command11"));  // d18
    EXPECT_EQ(messages.lastText(), reportdefs::kRewardMissing);
    EXPECT_EQ(range.focusWidget(), box);
    // A refused amount opens no JualPerPel1 preview.
    EXPECT_EQ(shownText("JualPerPel1"), QStringLiteral("(none)"));
    box->setText(QStringLiteral("10,000,000.00"));
    range.runButton(QStringLiteral("Command11"));
    EXPECT_TRUE(shownText("JualPerPel1").contains(QStringLiteral("10,000,000")));
}
