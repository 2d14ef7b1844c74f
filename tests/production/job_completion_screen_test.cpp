// The estimate screen, the job screen's completion mode and the job list's
// two reports, driven as a user drives them.
#include "core/ui/screen_registry.h"
#include "job_done_fixture.h"
#include "platform/report_pages.h"
#include "platform/ui/report_preview.h"
#include "production/ui/estimasi.h"
#include "production/ui/isijob1.h"
#include "production/ui/job_list.h"
#include "production/ui/production_screens.h"
#include "support/checked.h"
#include "support/open_windows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// Fixture for the production screens: registers them on the test database, so that openScreen and
// openInstance find them by name, and closes every window left open before the base teardown.
class JobDoneScreens : public JobDoneTest {
protected:
    void SetUp() override {
        JobDoneTest::SetUp();
        registerProductionScreens(db());
    }
    void TearDown() override {
        closeOpenWindows(messages);
        JobDoneTest::TearDown();
    }
    // Defaults to QLineEdit, the type of most boxes here; findChild gives null when no child of
    // that name and type exists.
    template <typename W = QLineEdit>
    static W* child(QWidget* screen, const char* name) {
        return screen->findChild<W*>(QLatin1String(name));
    }
    // qobject_cast gives null for a missing or wrongly typed screen, so entry() and estimate()
    // equal nullptr once their window has closed, which the tests use to see a screen close.
    JobList* openList() { return qobject_cast<JobList*>(openScreen(QStringLiteral("job"))); }
    IsiJob1* entry() { return qobject_cast<IsiJob1*>(openInstance(QStringLiteral("isiJob1"))); }
    Estimasi* estimate() { return qobject_cast<Estimasi*>(openInstance(QStringLiteral("Estimasi"))); }
    // The finished good as the picker's hand-back leaves it.
    static void chooseGood(IsiJob1* s, const QString& qty) {
        child(s, "txtKodeBrg")->setText(QStringLiteral("JD"));
        child(s, "lblNamaBrg")->setText(QStringLiteral("Lemari Jati"));
        auto* units = child<QComboBox>(s, "txtSatuan");
        // The unit list is refilled with PCS and DUS, as the picker's hand-back leaves it, so the
        // combo never holds units left from an earlier choice.
        units->clear();
        units->addItems({QStringLiteral("PCS"), QStringLiteral("DUS")});
        child(s, "lblQty")->setText(qty);
        // Called last, after code, name, units and quantity are all set, so the screen works from
        // the whole choice.
        s->quantityEntered();
    }
};

// The job screen opens the estimate for its job with the stored lines and
// "Update"; an update writes the grid's lines and hands the total back. An
// opening for another job shows only that job's lines.
TEST_F(JobDoneScreens, TheEstimateOpensForItsJobAndHandsTheTotalBack) {
    // A second job with no material lines, for the switch of loadJob below.
    saveJob(db(), makeJob(QStringLiteral("J11")));
    addMaterial("J10", "M1", "Sirup", 2, "PCS", 2000);
    addMaterial("J10", "M4", "Pita", 4, "PCS", 250);
    JobList* list = openList();
    // Edits the first job in the list, J10.
    child<QPushButton>(list, "cmdkoreksi")->click();  // J10, the first
    IsiJob1* s = entry();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(child<QPushButton>(s, "Command4")->isEnabled());
    child<QPushButton>(s, "Command4")->click();
    Estimasi* e = estimate();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Estimasi Bahan"));
    // cmd_update is shown because J10 already has stored lines.
    EXPECT_FALSE(child<QPushButton>(e, "cmd_update")->isHidden());
    // 2 x 2,000 + 4 x 250 = 5,000
    EXPECT_EQ(child(e, "txttotal")->text(), QStringLiteral("5,000.00"));
    child<QPushButton>(e, "cmd_update")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(child(s, "txtestbahan")->text(), QStringLiteral("5,000.00"));
    EXPECT_FALSE(child<QPushButton>(e, "cmdsimpan")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(e, "cmd_update")->isEnabled());
    // The update replaced J10's lines rather than adding to them: still two.
    EXPECT_EQ(jobMaterials(db(), QStringLiteral("J10")).size(), 2u);

    // Another job without lines: nothing of J10 stays on view.
    QMetaObject::invokeMethod(e, "loadJob", Q_ARG(QString, QStringLiteral("J11")));
    // J11 has no lines: the total reads "0", unformatted, update is hidden and save is offered;
    // saving the empty grid is refused for Kode and writes no line for J11.
    EXPECT_EQ(child(e, "txttotal")->text(), QStringLiteral("0"));
    EXPECT_TRUE(child<QPushButton>(e, "cmd_update")->isHidden());
    EXPECT_TRUE(child<QPushButton>(e, "cmdsimpan")->isEnabled());
    child<QPushButton>(e, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Masih ada data yang belum diisi: Kode !"));
    EXPECT_TRUE(jobMaterials(db(), QStringLiteral("J11")).empty());
}

// "Selesai " on the list opens the completion mode; "No" closes without
// writing; "Yes" completes, the list shows the active jobs, the screen closes.
TEST_F(JobDoneScreens, TheCompletionAsksThenCompletes) {
    collected(1000000);
    JobList* list = openList();
    // cmdhapus on the list opens the job screen in its completion mode, where only completion is
    // allowed and the name is read-only.
    child<QPushButton>(list, "cmdhapus")->click();
    IsiJob1* s = entry();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mode(), IsiJob1::Mode::Complete);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Penyelesaian Pekerjaan"));
    EXPECT_FALSE(child<QGroupBox>(s, "Frame6")->isHidden());
    EXPECT_TRUE(child<QPushButton>(s, "cmdsimpan")->isHidden());
    EXPECT_TRUE(child<QPushButton>(s, "cmdupdate")->isHidden());
    EXPECT_FALSE(child<QPushButton>(s, "Command1")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(s, "Command2")->isEnabled());
    EXPECT_TRUE(child(s, "txtnama")->isReadOnly());
    // Completing before a finished good is chosen is refused with a message.
    child<QPushButton>(s, "cmdhapus")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih hasil barang terlebih dahulu"));

    chooseGood(s, QStringLiteral("4"));
    EXPECT_EQ(child(s, "txtHPP")->text(), QStringLiteral("250,000.00"));
    // The answer is queued for the next question; on No the screen closes and no jobhis row is
    // written.
    messages.answerNext(Answer::No);
    child<QPushButton>(s, "cmdhapus")->click();
    EXPECT_EQ(lastOf(messages.questions()).text, QStringLiteral("Project : Pekerjaan J10 Selesai ?"));
    EXPECT_EQ(lastOf(messages.questions()).title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(entry(), nullptr);
    EXPECT_EQ(rowCount(db(), "jobhis"), 0);

    // Reopened from the list, since the No closed the screen.
    child<QPushButton>(list, "cmdhapus")->click();
    s = entry();
    ASSERT_NE(s, nullptr);
    chooseGood(s, QStringLiteral("4"));
    messages.answerNext(Answer::Yes);
    child<QPushButton>(s, "cmdhapus")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data berhasil disimpan"));
    EXPECT_EQ(entry(), nullptr);
    // Yes writes one jobhis row, closes the screen and leaves no active job in the list.
    EXPECT_EQ(rowCount(db(), "jobhis"), 1);
    EXPECT_TRUE(list->jobs().empty());
}

// "Cetak Detail" and "Bahan Terpakai" show the period frame with their own
// "Tampilkan"; the reports come up for the selected job.
TEST_F(JobDoneScreens, TheListPrintsBothJobReports) {
    // A job costing of 2 Sirup gives the used-materials report an M1 line.
    saveCosting(db(), toJob({issued("M1", 2)}));
    JobList* list = openList();
    // Command1 shows the period frame Frame4 with Command2 as its Tampilkan, while Command4 stays
    // hidden.
    child<QPushButton>(list, "Command1")->click();
    EXPECT_FALSE(child<QGroupBox>(list, "Frame4")->isHidden());
    EXPECT_FALSE(child<QPushButton>(list, "Command2")->isHidden());
    EXPECT_TRUE(child<QPushButton>(list, "Command4")->isHidden());
    // Frame5 is enabled only while Option7 is chosen; Option6 is chosen again before the report is
    // shown.
    EXPECT_FALSE(child<QGroupBox>(list, "Frame5")->isEnabled());
    child<QRadioButton>(list, "Option7")->click();
    EXPECT_TRUE(child<QGroupBox>(list, "Frame5")->isEnabled());
    child<QRadioButton>(list, "Option6")->click();
    child<QPushButton>(list, "Command2")->click();
    // Showing the report hides the frame and opens the CtkDetailJob preview.
    EXPECT_TRUE(child<QGroupBox>(list, "Frame4")->isHidden());
    ASSERT_NE(report::ReportPreview::find(QStringLiteral("CtkDetailJob")), nullptr);

    child<QPushButton>(list, "CmdPakai1")->click();
    // CmdPakai1 reuses the frame with Command4 as its Tampilkan instead of Command2.
    EXPECT_TRUE(child<QPushButton>(list, "Command2")->isHidden());
    child<QPushButton>(list, "Command4")->click();
    const report::ReportPreview* used = report::ReportPreview::find(QStringLiteral("CtkTerpakaiJob"));
    ASSERT_NE(used, nullptr);
    EXPECT_TRUE(report::dumpText(used->model()).contains(QLatin1String("Barang M1")));
}

}  // namespace
