#pragma once
// The preview's screen tests' fixture: the sample rows of the sales report
// in the scratch table, windows hosted as the main window hosts them.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <optional>
#include <vector>
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/report_render.h"
#include "platform/ui/window_host.h"
#include "report_fixture.h"
#include "reports/ui/show_report.h"
#include "support/checked.h"
#include "support/test_db.h"

namespace bx::test {

class ReportPreviewScreen : public test::DbTest {
protected:
    void SetUp() override {
        test::addCompany(db());
        reports::ScratchTable::tempReport(db(), QStringLiteral("AD")).replace(test::salesRows());
        // Like the main window: a window already hosted is only brought forward.
        setWindowHost([this](QWidget* w) {
            if (std::find(hosted.begin(), hosted.end(), w) == hosted.end()) hosted.push_back(w);
            w->show();
        });
    }
    void TearDown() override {
        setWindowHost({});
        // A window closed by its test has gone already.
        for (const QPointer<QWidget>& w : hosted) delete w.data();
    }

    // One run as a report button does it; `hideCount` is a caption change of this run only.
    report::ReportPreview* run(const QDate& from, const QDate& to, bool hideCount = false) {
        report::ReportPreview* preview = nullptr;
        guarded([&] {
            reports::Layout layout = test::salesPerCustomer();
            reports::setFrameCaptions(layout, db(), showDate(from), showDate(to));
            if (hideCount) layout.setVisible(QStringLiteral("JumlahBaris"), false);
            preview = reports::showReport(
                layout, reports::queryRows(db(), test::kSalesQuery,
                                           {QStringLiteral("AD"), reports::dateParam(from), reports::dateParam(to)}));
        });
        return preview;
    }

    std::vector<QPointer<QWidget>> hosted;
};

}  // namespace bx::test
