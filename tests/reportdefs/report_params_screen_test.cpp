// The parameter screen built from a definition, on the account card: its
// boxes, the refusal of an empty account or a missing right, the picker's
// hand-back and the preview; showing writes nothing.
#include "core/database.h"
#include "core/login_state.h"
#include "platform/ui/report_preview.h"
#include "reportdefs/ledger_reports.h"
#include "reports/report_period.h"
#include "reports/ui/report_params.h"
#include "support/checked.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <tuple>

using namespace bx;
using namespace bx::test;

namespace {

template <typename T>
T* box(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QLatin1String(name));
    return bx::test::found(found, QLatin1String(name));
}

class ReportParams : public DbTest {
protected:
    void SetUp() override {
        runEverySampleScript(db());
        resetLoginState();
        reports::setParamPicker(reports::ParamKind::Account, [](const reports::PickedHandler& picked) {
            picked(QStringLiteral("01.1101"), QStringLiteral("Kas"));
        });
    }
    void TearDown() override {
        reports::setParamPicker(reports::ParamKind::Account, {});
        if (auto* preview = report::ReportPreview::find(QStringLiteral("rdbbantu"))) delete preview;
        resetLoginState();
    }
    QString journalSnapshot() {
        return db()
            .scalar(QStringLiteral("SELECT count(*) || '/' || sum(debet) || '/' || sum(kredit) FROM djurnal"))
            .toString();
    }
};

}  // namespace

TEST_F(ReportParams, AccountCardScreenRefusesThenPicksAndPreviews) {
    const QString before = journalSnapshot();
    reports::ReportParamScreen screen(db(), reportdefs::accountCardReport());
    for (const char* name : {"dari", "sampai"}) box<QDateEdit>(&screen, name);
    box<QCheckBox>(&screen, "saldo_per_baris");
    box<QPushButton>(&screen, "grafik");  // the card has a chart
    auto* code = box<QLineEdit>(&screen, "perkiraan");
    EXPECT_TRUE(code->isReadOnly());  // chosen with the picker only

    // No account: the definition's own message, nothing shown.
    box<QPushButton>(&screen, "tampilkan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih perkiraan dulu !"));
    EXPECT_EQ(report::ReportPreview::find(QStringLiteral("rdbbantu")), nullptr);

    // The picker hands back code and name into this screen's boxes.
    box<QPushButton>(&screen, "perkiraan_pilih")->click();
    EXPECT_EQ(code->text(), QStringLiteral("01.1101"));
    EXPECT_EQ(box<QLineEdit>(&screen, "perkiraan_nama")->text(), QStringLiteral("Kas"));
    screen.setArgs({{QStringLiteral("dari"), QDate(2026, 1, 10)}, {QStringLiteral("sampai"), QDate(2026, 1, 31)}});
    const reports::ReportArgs args = screen.args();
    EXPECT_EQ(args.value(QStringLiteral("dari")).toDate(), QDate(2026, 1, 10));
    EXPECT_EQ(args.value(QStringLiteral("saldo_per_baris")).toBool(), false);

    // Without the card's right: refused, nothing shown.
    loginState().deniedBoxes.insert(QStringLiteral("CBbantu"));
    box<QPushButton>(&screen, "tampilkan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Anda tidak boleh meng-akses laporan ini !"));
    EXPECT_EQ(report::ReportPreview::find(QStringLiteral("rdbbantu")), nullptr);

    loginState().deniedBoxes.clear();
    box<QPushButton>(&screen, "tampilkan")->click();
    EXPECT_NE(report::ReportPreview::find(QStringLiteral("rdbbantu")), nullptr);
    EXPECT_EQ(journalSnapshot(), before);
}

// The dates are typed into the boxes one sees, and a period whose end is
// before its start is refused before anything is shown, by each of the
// screen's three buttons.
TEST_F(ReportParams, DatesTypedWhereSeenAndAReversedPeriodRefused) {
    reports::ReportParamScreen screen(db(), reportdefs::accountCardReport());
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    auto* from = box<QDateEdit>(&screen, "dari");
    auto* to = box<QDateEdit>(&screen, "sampai");
    for (auto [dateBox, typed, expected] :
         {std::tuple{from, "14122026", QDate(2026, 12, 14)}, std::tuple{to, "01/12/2026", QDate(2026, 12, 1)}}) {
        EXPECT_GE(dateBox->width(), dateBox->fontMetrics().horizontalAdvance(QStringLiteral("30/12/2026")) + 8);
        dateBox->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), dateBox);
        QTest::keyClicks(dateBox, QLatin1String(typed));
        EXPECT_EQ(dateBox->date(), expected);
    }
    box<QPushButton>(&screen, "perkiraan_pilih")->click();
    const QString refusal = reports::reversedPeriodMessage(QDate(2026, 12, 14), QDate(2026, 12, 1));
    for (const char* button : {"tampilkan", "export", "grafik"}) {
        SCOPED_TRACE(button);
        messages.clear();
        box<QPushButton>(&screen, button)->click();
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.lastText(), refusal);
        EXPECT_EQ(report::ReportPreview::find(QStringLiteral("rdbbantu")), nullptr);
    }
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), QStringLiteral("Grafik"));
}
