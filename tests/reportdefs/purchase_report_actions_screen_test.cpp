// The purchase and production report buttons on their parameter screens:
// each shows its layout in the preview; c10 and c11 say "Belum ada data !"
// for an empty range and show nothing; c11 reminds of the card update first.
#include "platform/ui/report_preview.h"
#include "reportdefs/purchase_reports.h"
#include "reportdefs/purchase_reports_fixture.h"
#include "reportdefs/ui/purchase_report_actions.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reports/ui/report_actions.h"
#include "support/checked.h"

#include <QComboBox>
#include <QProgressBar>
#include <QRadioButton>

using namespace bx;
using namespace bx::test;

namespace {

// Deleting a preview that was never opened is harmless, since find gives nullptr and deleting
// nullptr does nothing.
const char* const kPurchaseLayouts[] = {
    "belilr", "belior",     "obelir",    "obelir2",           "obelirs",     "obelirk",        "rbelir",
    "belipr", "beliperpem", "KMBarang5", "Perbandinganharga", "PAssembling", "PAssemblingOpt", "pCosting"};

// SetUp loads the December 2026 shop and registers the report actions. TearDown undoes both, so no
// preview or action outlives a test.
class PurchaseReportButtons : public DbTest {
protected:
    void SetUp() override {
        addPurchaseReportShop(db());
        registerPurchaseReportActions(db());
    }
    void TearDown() override {
        for (const char* layout : kPurchaseLayouts) delete report::ReportPreview::find(QString::fromLatin1(layout));
        // Each code is registered again with an empty action, replacing the one SetUp registered.
        for (const char* code :
             {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c10", "c11", "a11", "b11", "b21", "b12"})
            reports::registerReportAction(QString::fromLatin1(code), {});
    }
    // A layout counts as shown when a preview window of that name exists.
    static bool previewed(const char* layout) {
        return report::ReportPreview::find(QString::fromLatin1(layout)) != nullptr;
    }
    // Text1 is the start date and Text2 the end date; 1 to 31 December covers every December
    // document of the fixture.
    void december(Flaporan2& screen) {
        screen.setDateOf(QStringLiteral("Text1"), QDate(2026, 12, 1));
        screen.setDateOf(QStringLiteral("Text2"), QDate(2026, 12, 31));
    }
};

}  // namespace

TEST_F(PurchaseReportButtons, EachButtonPreviewsItsReport) {
    Flaporan2 range(db());
    december(range);
    // Each button name is paired with the layout it must preview.
    const std::pair<const char*, const char*> buttons[] = {{"belil", "belilr"},
                                                           {"belio", "belior"},
                                                           {"obeli", "obelir"},
                                                           {"obeli2", "obelir2"},
                                                           {"rbeli", "rbelir"},
                                                           {"pbeli", "belipr"},
                                                           {"Command7", "beliperpem"},
                                                           {"CmdAssembling", "PAssembling"},
                                                           {"cmdAssOpt", "PAssemblingOpt"},
                                                           {"cmdCosting", "pCosting"}};
    for (const auto& [button, layout] : buttons) {
        SCOPED_TRACE(button);
        range.runButton(QString::fromLatin1(button));
        EXPECT_TRUE(previewed(layout));
    }
    // With data in the range, none of these buttons shows a message.
    EXPECT_TRUE(messages.messages().empty());

    // Command10 shows the stock card reminder as its only message, then previews KMBarang5 and
    // leaves progress bar P1 hidden.
    range.runButton(QStringLiteral("Command10"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.lastText(), reportdefs::kStockCardReminder);
    EXPECT_TRUE(previewed("KMBarang5"));
    EXPECT_TRUE(bx::test::childOf<QProgressBar>(&range, QStringLiteral("P1"))->isHidden());

    // c5 and c6 have no button on this screen, so their registered actions are called directly
    // with nullptr.
    for (const char* code : {"c5", "c6"}) (*reports::reportAction(QString::fromLatin1(code)))(nullptr);
    EXPECT_TRUE(previewed("obelirs"));
    EXPECT_TRUE(previewed("obelirk"));

    // Cmdbanding previews Perbandinganharga once fill has run, a group is chosen in Combo1 and
    // Option2 is checked.
    Flaporan8 groups(db());
    groups.fill();
    bx::test::childOf<QComboBox>(&groups, QStringLiteral("Combo1"))
        ->setCurrentText(QStringLiteral("Persediaan Barang Dagang"));
    bx::test::childOf<QRadioButton>(&groups, QStringLiteral("Option2"))->setChecked(true);
    groups.runButton(QStringLiteral("Cmdbanding"));
    EXPECT_TRUE(previewed("Perbandinganharga"));
}

TEST_F(PurchaseReportButtons, AnEmptyRangeSaysSoAndShowsNothing) {
    Flaporan2 range(db());
    // The fixture has no purchases in January 2025.
    range.setDateOf(QStringLiteral("Text1"), QDate(2025, 1, 1));
    range.setDateOf(QStringLiteral("Text2"), QDate(2025, 1, 31));
    range.runButton(QStringLiteral("Command7"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Belum ada data !"));
    EXPECT_FALSE(previewed("beliperpem"));

    // Messages accumulate within the test. Command7's one message is followed by the reminder at
    // index 1, then "Belum ada data !", for 3 in all. So the reminder comes before the empty
    // check.
    range.runButton(QStringLiteral("Command10"));
    ASSERT_EQ(messages.messages().size(), 3u);
    EXPECT_EQ(elementAt(messages.messages(), 1).text, reportdefs::kStockCardReminder);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Belum ada data !"));
    EXPECT_FALSE(previewed("KMBarang5"));
    // P1 is hidden even when nothing is found.
    EXPECT_TRUE(bx::test::childOf<QProgressBar>(&range, QStringLiteral("P1"))->isHidden());
}
