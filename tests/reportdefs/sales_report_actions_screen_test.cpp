// The sales listings' buttons on Flaporan2: each run starts from its layout's
// design (d1 after d17 in one window hides Label38 and Label39 again), an
// empty customer is refused before anything shows, and the salesman
// re-stamp behind "..." asks, reports " update selesai " and hides again.
#include "platform/report_pages.h"
#include "platform/ui/report_preview.h"
#include "reportdefs/sales_reports_fixture.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reportdefs/ui/sales_report_actions.h"
#include "reports/ui/report_actions.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

using namespace bx;
using namespace bx::test;

namespace {

class SalesButtons : public SalesReportTest {
protected:
    void SetUp() override {
        SalesReportTest::SetUp();
        registerSalesReportActions(db());
        screen = std::make_unique<Flaporan2>(db());
        screen->setDateOf(QStringLiteral("Text1"), QDate(2025, 3, 1));
        screen->setDateOf(QStringLiteral("Text2"), QDate(2025, 3, 31));
    }
    void TearDown() override {
        screen.reset();
        for (const char* layout : {"juallr", "juallR2"})
            delete report::ReportPreview::find(QString::fromLatin1(layout));
        for (const char* code : {"d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9", "d11", "d12", "d13", "d17",
                                 "d19", "b16", "Command12"})
            reports::registerReportAction(QString::fromLatin1(code), {});
        SalesReportTest::TearDown();
    }
    static QString previewText(const char* layout) {
        report::ReportPreview* p = report::ReportPreview::find(QString::fromLatin1(layout));
        return p ? report::dumpText(p->model()) : QStringLiteral("(none)");
    }
    void doubleClickLabel3() {
        auto* label3 = screen->findChild<QLabel*>(QStringLiteral("Label3"));
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), label3->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label3, &click);
    }
    std::unique_ptr<Flaporan2> screen;
};

}  // namespace

TEST_F(SalesButtons, DirectSalesAfterOneCustomersStartFromTheDesign) {
    screen->setParty(QStringLiteral("P1"), QStringLiteral("Toko Satu"));
    screen->runButton(QStringLiteral("jualperpelanggan"));
    EXPECT_TRUE(previewText("juallr").contains(QStringLiteral("Pelanggan  :")));
    EXPECT_TRUE(previewText("juallr").contains(QStringLiteral("Toko Satu")));

    screen->setParty(QString(), QString());
    screen->runButton(QStringLiteral("juall"));
    const QString d1 = previewText("juallr");
    EXPECT_FALSE(d1.contains(QStringLiteral("Pelanggan  :")));  // Label38 hidden again
    EXPECT_TRUE(d1.contains(QStringLiteral("ST0325BW0001")));   // Toko Dua's sale is listed
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SalesButtons, EmptyCustomerIsRefusedAndNothingShown) {
    screen->runButton(QStringLiteral("juall2"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih pelanggan dulu !"));
    EXPECT_EQ(report::ReportPreview::find(QStringLiteral("juallR2")), nullptr);
}

// Refused for a user without right 36 and on No, nothing written; on Yes the
// sales are re-stamped, " update selesai " is said and "..." hides again.
TEST_F(SalesButtons, RestampAsksAndHidesItsButton) {
    auto* restamp = screen->findChild<QPushButton*>(QStringLiteral("Command12"));
    const QStringList before = stamps();
    db().exec(QStringLiteral("UPDATE pelanggan SET kode_sales = 'S2', nama_sales = 'Rina' WHERE kode = 'P1'"));

    loginState().userId = QStringLiteral("BW");
    doubleClickLabel3();
    EXPECT_FALSE(restamp->isHidden());
    restamp->click();
    EXPECT_EQ(messages.lastText(), reportdefs::restampRefusal());
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_EQ(stamps(), before);

    loginState().userId = QStringLiteral("A");
    messages.answerNext(Answer::No);
    restamp->click();
    EXPECT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(stamps(), before);
    EXPECT_FALSE(restamp->isHidden());

    messages.answerNext(Answer::Yes);
    restamp->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" update selesai "));
    EXPECT_TRUE(restamp->isHidden());
    EXPECT_TRUE(screen->findChild<QProgressBar*>(QStringLiteral("P1"))->isHidden());
    EXPECT_TRUE(stamps().contains(QStringLiteral("ST0325A0001=Rina")));
}
