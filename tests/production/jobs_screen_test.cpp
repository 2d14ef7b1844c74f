// The job screens driven as a user drives them: the job picker on its own and
// from the voucher screen, the job screen's modes, checks and save, and the
// job list's views, shading, buttons and print.
#include "cashbank/ui/tkas.h"
#include "core/ui/screen_registry.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/report_preview.h"
#include "production/ui/djob.h"
#include "production/ui/isijob1.h"
#include "production/ui/job_list.h"
#include "production/ui/production_screens.h"
#include "production_fixture.h"
#include "support/checked.h"
#include "support/open_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

using namespace bx;
using namespace bx::test;

namespace {

class JobScreens : public ProductionTest {
protected:
    void SetUp() override {
        ProductionTest::SetUp();
        // Registration comes before any openScreen call, because the screens named "job" and
        // "isiJob1" are opened by those names.
        registerProductionScreens(db());
        db().exec(
            QStringLiteral("INSERT INTO pelanggan (kode, nama, status2) VALUES ('P001', 'Toko Sumber Rejeki', "
                           "'a'), ('P002', 'CV Berkah Abadi', 'a')"));
    }
    void TearDown() override {
        // Any screen a test left open is closed, with messages passed along, before the base
        // fixture tears down.
        closeOpenWindows(messages);
        ProductionTest::TearDown();
    }
    // Finds a descendant by object name and type, with QLineEdit as the default since most boxes
    // are line edits. It gives null when no child has that name or the type does not match.
    template <typename W = QLineEdit>
    static W* child(QWidget* screen, const char* name) {
        return screen->findChild<W*>(QLatin1String(name));
    }
    // Opens the picker showing the given pick button. Each pick appends the code and then the
    // name, so one pick adds two entries to picked.
    DJob* picker(const QString& button, QStringList* picked) {
        return showJobPicker(db(), button,
                             [picked](const QString& kode, const QString& nama) { *picked << kode << nama; });
    }
    // The cast gives null if the "job" screen is not a JobList.
    JobList* openList() { return qobject_cast<JobList*>(openScreen(QStringLiteral("job"))); }
    // Gives null when no "isiJob1" instance is open, which the edit test relies on after Update
    // closes the screen.
    IsiJob1* entry() { return qobject_cast<IsiJob1*>(openInstance(QStringLiteral("isiJob1"))); }
};

// ------------------------------------------------------------------ picker

TEST_F(JobScreens, ThePickerHighlightsTheFirstJobAndPicksItAtOnce) {
    // The jobs are saved out of order, yet J001 is highlighted first, so the picker lists by code.
    // The finished J000 must not appear.
    saveJob(db(), makeJob(QStringLiteral("J002")));
    saveJob(db(), makeJob(QStringLiteral("J001")));
    addFinishedJob(makeJob(QStringLiteral("J000")));
    QStringList picked;
    DJob* p = picker(QStringLiteral("CmdPilihKas"), &picked);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Daftar Job"));
    EXPECT_EQ(p->model()->rowCount(), 2);  // the finished job is not offered
    EXPECT_EQ(child(p, "Text1")->text(), QStringLiteral("J001"));
    EXPECT_EQ(child(p, "Text3")->text(), QStringLiteral("Pekerjaan J001"));
    EXPECT_TRUE(child<QRadioButton>(p, "Option2")->isChecked());  // by name
    // The button under the search box stays disabled until a search text is typed into Text2.
    EXPECT_FALSE(child<QPushButton>(p, "Command2")->isEnabled());
    QTest::keyClicks(child(p, "Text2"), QStringLiteral("j002"));
    EXPECT_TRUE(child<QPushButton>(p, "Command2")->isEnabled());
    // Only the pick button the picker was opened for stays visible.
    for (const char* hidden : {"CmdPilihCos", "CmdPilihBank", "cmdPilihHtg"})
        EXPECT_TRUE(child<QPushButton>(p, hidden)->isHidden()) << hidden;
    // A click hands back the highlighted job and closes the picker.
    child<QPushButton>(p, "CmdPilihKas")->click();
    EXPECT_EQ(picked, QStringList({QStringLiteral("J001"), QStringLiteral("Pekerjaan J001")}));
    EXPECT_TRUE(openWindows<DJob>().empty());
}

// A job's name, its customer and the person in charge show whole as a shop
// writes them.
TEST_F(JobScreens, ThePickerShowsNamesWhole) {
    Job j = makeJob(QStringLiteral("JOB-004"));
    j.nama = QStringLiteral("Parsel Sembako Imlek 50 paket");
    j.nmpelanggan = QStringLiteral("Koperasi Karyawan Sejahtera");
    j.tjawab = QStringLiteral("Bambang Wijayakusuma");
    saveJob(db(), j);
    QStringList picked;
    DJob* p = picker(QStringLiteral("CmdPilihKas"), &picked);
    // Lets pending layout run, so the column widths are read after the picker has sized them.
    QApplication::processEvents();
    auto* table = qobject_cast<QTableView*>(p->list());
    ASSERT_NE(table, nullptr);
    // Columns 2 to 4 hold the three long texts. Each must be at least the text's pixel width plus
    // 8.
    for (int column : {2, 3, 4}) {
        const QString text = p->model()->index(0, column).data().toString();
        EXPECT_GE(table->columnWidth(column), table->fontMetrics().horizontalAdvance(text) + 8) << text.toStdString();
    }
    // The whole picker must fit within 1366 pixels of width.
    EXPECT_LE(p->sizeHint().width(), 1366);
}

// Enter and a double click press the costing and voucher buttons, never the
// manual payable's, which is pressed only by a click.
TEST_F(JobScreens, EnterAndDoubleClickDoNothingForTheManualPayable) {
    saveJob(db(), makeJob(QStringLiteral("J001")));
    QStringList picked;
    // Opened for the manual payable, whose button is the only one that neither Enter nor a double
    // click may press.
    DJob* p = picker(QStringLiteral("cmdPilihHtg"), &picked);
    QTest::keyClick(p->list(), Qt::Key_Return);
    const QModelIndex first = p->model()->index(0, 1);
    QTest::mouseDClick(p->list()->viewport(), Qt::LeftButton, {}, p->list()->visualRect(first).center());
    EXPECT_TRUE(picked.isEmpty());
    // The explicit click does pick, so the empty list above came from the key and mouse alone.
    child<QPushButton>(p, "cmdPilihHtg")->click();
    EXPECT_EQ(picked.value(0), QStringLiteral("J001"));

    QStringList byEnter;
    // A second picker under the bank button shows that Enter picks there.
    DJob* bank = picker(QStringLiteral("CmdPilihBank"), &byEnter);
    QTest::keyClick(bank->list(), Qt::Key_Return);
    EXPECT_EQ(byEnter.value(0), QStringLiteral("J001"));
}

// With no active job there is nothing to hand back: "Pilih" is disabled.
TEST_F(JobScreens, AnEmptyPickerDisablesPilih) {
    // Only a finished job exists, so the active-only picker has no rows.
    addFinishedJob(makeJob(QStringLiteral("J000")));
    QStringList picked;
    DJob* p = picker(QStringLiteral("CmdPilihKas"), &picked);
    EXPECT_EQ(p->model()->rowCount(), 0);
    EXPECT_FALSE(child<QPushButton>(p, "CmdPilihKas")->isEnabled());
    // Enter on an empty list must not reach the callback.
    QTest::keyClick(p->list(), Qt::Key_Return);
    EXPECT_TRUE(picked.isEmpty());
}

// Both frames of the voucher screen pick their job through the picker, each
// under its own pick button, and show its code, name and group.
TEST_F(JobScreens, TheVoucherScreenFramesPickTheirJobThroughThePicker) {
    // The 'jobcosting' row with Status 'y' is set up before the test expects the frames' pick
    // buttons to be enabled.
    db().exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('jobcosting', 'y')"));
    saveJob(db(), makeJob(QStringLiteral("J001")));
    saveJob(db(), makeJob(QStringLiteral("J002"), QStringLiteral("PROMOSI")));
    // Each case names the widgets of one frame of the voucher screen, selected through the
    // transaction kind combo.
    const struct {
        int frame;  // the entry of "Jenis Transaksi"
        const char *payment, *check, *pick, *pickButton, *code, *name, *group, *list;
    } cases[] = {
        {0, "Option2", "Check1", "Command9", "CmdPilihKas", "Text1", "txtKerja", "txtGroup", "Combo2"},
        {1, "Optbank2", "Check2", "Command10", "CmdPilihBank", "Text3", "txtkerja1", "TxtGroup1", "Combo3"},
    };
    for (const auto& c : cases) {
        auto* tkas = new Tkas(db());
        tkas->show();
        auto* kind = child<QComboBox>(tkas, "Combo1");
        kind->setCurrentIndex(c.frame);
        // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the
        // signal is emitted by hand to run the screen's handler.
        emit kind->activated(c.frame);
        child<QRadioButton>(tkas, c.payment)->click();
        child<QCheckBox>(tkas, c.check)->setChecked(true);
        auto* pick = child<QPushButton>(tkas, c.pick);
        ASSERT_TRUE(pick->isEnabled()) << c.pick;
        pick->click();
        std::vector<DJob*> pickers = openWindows<DJob>();
        ASSERT_EQ(pickers.size(), 1u) << c.pick;
        DJob* p = pickers.front();
        EXPECT_FALSE(child<QPushButton>(p, c.pickButton)->isHidden()) << c.pickButton;
        // Row 1 is J002, because rows follow code order J001, J002.
        p->list()->setCurrentIndex(p->model()->index(1, 1));
        QTest::keyClick(p->list(), Qt::Key_Return);
        EXPECT_TRUE(openWindows<DJob>().empty()) << c.pick;
        EXPECT_EQ(child(tkas, c.code)->text(), QStringLiteral("J002")) << c.code;
        EXPECT_EQ(child(tkas, c.name)->text(), QStringLiteral("Pekerjaan J002")) << c.name;
        EXPECT_EQ(child(tkas, c.group)->text(), QStringLiteral("PROMOSI")) << c.group;
        EXPECT_EQ(child<QComboBox>(tkas, c.list)->currentText(), QStringLiteral("J002")) << c.list;
        // Each voucher screen is closed and deleted before the next case, so exactly one picker is
        // open per round.
        tkas->close();
        delete tkas;
    }
}

// ------------------------------------------------------------- job screen

TEST_F(JobScreens, ANewJobIsRefusedWithoutCustomerAndSavedOnceOneIsPicked) {
    JobList* list = openList();
    ASSERT_NE(list, nullptr);
    // "cmdisi" opens the entry screen in New mode: Save shown, Update hidden, Print disabled until
    // something is stored.
    child<QPushButton>(list, "cmdisi")->click();
    IsiJob1* s = entry();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Pekerjaan (Job)"));
    EXPECT_FALSE(child<QPushButton>(s, "cmdsimpan")->isHidden());
    EXPECT_TRUE(child<QPushButton>(s, "cmdupdate")->isHidden());
    EXPECT_FALSE(child<QPushButton>(s, "CmdCetak")->isEnabled());
    // The start date shows as 15/03/2024, and the saved job below carries QDate(2024, 3, 15).
    EXPECT_EQ(child(s, "txtMulai")->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(child(s, "txtestbiaya")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(child<QPlainTextEdit>(s, "txtCatatan")->toPlainText(), QStringLiteral("-"));

    QTest::keyClicks(child(s, "txtkode"), QStringLiteral("J01"));
    QTest::keyClicks(child(s, "txtnama"), QStringLiteral("Renovasi Toko"));
    QTest::keyClicks(child(s, "txtGroup"), QStringLiteral("PROYEK"));
    // Code, name and group are filled but no customer is, so the save is refused and no job row is
    // written.
    child<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Data belum lengkap ... "));
    EXPECT_EQ(rowCount(db(), QStringLiteral("job")), 0);

    // "Command1" opens the customer picker. Its "Command8" hands back the first customer, P001.
    child<QPushButton>(s, "Command1")->click();
    std::vector<Dpelanggan2*> customers = openWindows<Dpelanggan2>();
    ASSERT_EQ(customers.size(), 1u);
    child<QPushButton>(customers.front(), "Command8")->click();
    EXPECT_EQ(child(s, "tkode")->text(), QStringLiteral("P001"));
    child<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Data sudah disimpan "));
    // Once stored, Save is disabled and Print enabled.
    EXPECT_FALSE(child<QPushButton>(s, "cmdsimpan")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(s, "CmdCetak")->isEnabled());
    // The list it was opened from shows the new job at once.
    auto* listed = list->findChild<LineGrid*>(QStringLiteral("FlexGrid"));
    ASSERT_NE(listed, nullptr);
    bool shown = false;
    // LineGrid lines are numbered from 1, and column 1 holds the code.
    for (int line = 1; line <= listed->rowCount(); ++line)
        shown = shown || listed->cell(line, 1) == QStringLiteral("J01");
    EXPECT_TRUE(shown);
    const std::optional<Job> saved = readJob(db(), JobStatus::Active, QStringLiteral("J01"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->nmpelanggan, QStringLiteral("Toko Sumber Rejeki"));
    EXPECT_EQ(saved->tanggalmulai, QDate(2024, 3, 15));
    EXPECT_TRUE(saved->kdperkiraan.isEmpty());

    child<QPushButton>(s, "CmdCetak")->click();
    // The work-order preview is found by its report name.
    const report::ReportPreview* preview = report::ReportPreview::find(QStringLiteral("CtkSPKJob"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->model().pages.size(), 1u);
    // Stored: the typed job closes without a question.
    messages.clear();
    EXPECT_TRUE(s->close());
    EXPECT_TRUE(messages.questions().empty());
}

// Leaving the code box with the code of an active or a finished job says so
// and keeps the focus there.
TEST_F(JobScreens, TheCodeOfAnActiveOrAFinishedJobIsRefusedOnLeavingTheBox) {
    saveJob(db(), makeJob(QStringLiteral("J01")));
    addFinishedJob(makeJob(QStringLiteral("J09")));
    openList();
    for (const char* code : {"J01", "J09"}) {
        messages.clear();
        // The callback calls startNew through the meta-object system, so startNew must be a slot
        // or invokable.
        openScreen(QStringLiteral("isiJob1"), [](QWidget* w) { QMetaObject::invokeMethod(w, "startNew"); });
        IsiJob1* s = entry();
        // The entry screen must be the active window for focus and the leave-box check to behave
        // as they would for a clerk.
        QApplication::setActiveWindow(s);
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        QLineEdit* kode = child(s, "txtkode");
        kode->setFocus();
        kode->clear();
        QTest::keyClicks(kode, QString::fromLatin1(code));
        // Return leaves the box, which runs the code check against both active and finished jobs.
        QTest::keyClick(kode, Qt::Key_Return);
        ASSERT_EQ(messages.messages().size(), 1u) << code;
        EXPECT_EQ(firstOf(messages.messages()).text,
                  QStringLiteral("Kode tersebut sudah dipakai,\n     Cari kode yang lain! "));
        EXPECT_EQ(firstOf(messages.messages()).title, QStringLiteral("PESAN"));
        EXPECT_EQ(QApplication::focusWidget(), kode) << code;
        messages.answerNext(Answer::Yes);  // drop the typed code for the next round
    }
}

// The other-cost estimate takes digits only and shows the standard format.
TEST_F(JobScreens, TheOtherCostEstimateTakesAnAmountAndShowsTheStandardFormat) {
    openList();
    openScreen(QStringLiteral("isiJob1"), [](QWidget* w) { QMetaObject::invokeMethod(w, "startNew"); });
    IsiJob1* s = entry();
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    QLineEdit* estimate = child(s, "txtestbiaya");
    estimate->setFocus();
    estimate->selectAll();
    const QString shown = estimate->text();
    // A typed text with a letter is rejected whole, not trimmed to its digits.
    QTest::keyClicks(estimate, QStringLiteral("1,5x"));  // the letter is not typed, nor what came with it
    EXPECT_EQ(estimate->text(), shown);
    estimate->selectAll();
    // Commas are accepted as thousands separators while typing.
    QTest::keyClicks(estimate, QStringLiteral("1,500"));
    EXPECT_EQ(estimate->text(), QStringLiteral("1,500"));
    // Return reformats the box to two decimals and moves the focus on.
    QTest::keyClick(estimate, Qt::Key_Return);
    EXPECT_EQ(estimate->text(), QStringLiteral("1,500.00"));
    EXPECT_NE(QApplication::focusWidget(), estimate);
}

// An active job opens for correcting: its code locked, "Update" writes the
// boxes, closes and refills the list; a finished job opens read-only.
TEST_F(JobScreens, EditUpdatesAnActiveJobAndAFinishedJobOpensReadOnly) {
    saveJob(db(), makeJob(QStringLiteral("J01")));
    Job old = makeJob(QStringLiteral("J00"));
    // The finished job carries 1250000 of material cost, shown later as 1,250,000.00.
    old.realbahan = 1250000;
    addFinishedJob(old);
    JobList* list = openList();
    // "cmdkoreksi" opens the list's current active job, here J01, in Edit mode.
    child<QPushButton>(list, "cmdkoreksi")->click();
    IsiJob1* s = entry();
    ASSERT_EQ(s->mode(), IsiJob1::Mode::Edit);
    EXPECT_TRUE(child(s, "txtkode")->isReadOnly());
    EXPECT_TRUE(child<QPushButton>(s, "cmdsimpan")->isHidden());
    EXPECT_FALSE(child<QPushButton>(s, "cmdupdate")->isHidden());
    child(s, "txtnama")->setText(QStringLiteral("Renovasi Gudang"));
    child<QPushButton>(s, "cmdupdate")->click();
    EXPECT_EQ(readJob(db(), JobStatus::Active, QStringLiteral("J01"))->nama, QStringLiteral("Renovasi Gudang"));
    // After Update no entry screen remains open, and the list already shows the new name.
    EXPECT_EQ(openInstance(QStringLiteral("isiJob1")), nullptr);
    EXPECT_EQ(list->jobs().front().nama, QStringLiteral("Renovasi Gudang"));

    // "Option5" switches the list to finished jobs, where Edit and Delete are disabled.
    child<QRadioButton>(list, "Option5")->click();
    EXPECT_FALSE(child<QPushButton>(list, "cmdkoreksi")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(list, "cmdhapus")->isEnabled());
    auto* grid = child<QTableWidget>(list, "FlexGrid");
    ASSERT_EQ(list->jobs().size(), 1u);
    // The double-click signal is emitted directly on row 0 to open that finished job in View mode.
    emit grid->cellDoubleClicked(0, 1);
    IsiJob1* view = entry();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->mode(), IsiJob1::Mode::View);
    EXPECT_EQ(child(view, "txtRealbahan")->text(), QStringLiteral("1,250,000.00"));
    EXPECT_TRUE(child(view, "txtnama")->isReadOnly());
    EXPECT_TRUE(child<QPushButton>(view, "cmdupdate")->isHidden());
    EXPECT_TRUE(child<QPushButton>(view, "cmdsimpan")->isHidden());
    EXPECT_FALSE(child<QPushButton>(view, "Command1")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(view, "CmdCetak")->isEnabled());
    // Shown as stored, it closes without a question.
    QApplication::processEvents();
    messages.clear();
    EXPECT_TRUE(view->close());
    EXPECT_TRUE(messages.questions().empty());
}

// Typed changes are not dropped by the next opening without a question.
TEST_F(JobScreens, AnOpeningAsksBeforeDroppingTypedChanges) {
    saveJob(db(), makeJob(QStringLiteral("J01")));
    JobList* list = openList();
    child<QPushButton>(list, "cmdisi")->click();
    IsiJob1* s = entry();
    QApplication::processEvents();  // shown, as a clerk meets it
    QTest::keyClicks(child(s, "txtnama"), QStringLiteral("Belum disimpan"));
    // Declining the question keeps the typed text and leaves the screen in New mode.
    messages.answerNext(Answer::No);
    child<QPushButton>(list, "cmdkoreksi")->click();
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(elementAt(messages.questions(), 0).text, newDocumentQuestion());  // the one question
    EXPECT_EQ(s->mode(), IsiJob1::Mode::New);
    EXPECT_EQ(child(s, "txtnama")->text(), QStringLiteral("Belum disimpan"));
    // Accepting drops the typed text and loads J01 for editing in the same screen.
    messages.answerNext(Answer::Yes);
    child<QPushButton>(list, "cmdkoreksi")->click();
    EXPECT_EQ(s->mode(), IsiJob1::Mode::Edit);
    EXPECT_EQ(child(s, "txtnama")->text(), QStringLiteral("Pekerjaan J01"));
}

// --------------------------------------------------------------- job list

TEST_F(JobScreens, WithNoActiveJobTheListSaysSoAndStaysEmpty) {
    // The message is raised while the list opens, with title "Pesan".
    JobList* list = openList();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Belum ada data !"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    EXPECT_TRUE(list->jobs().empty());
    // With no rows the material-cost total box still shows 0.00.
    EXPECT_EQ(child(list, "Text1")->text(), QStringLiteral("0.00"));
}

// A fill that fails says so and shows nothing rather than part of a list.
TEST_F(JobScreens, AFailingFillIsReportedAndLeavesTheListEmpty) {
    saveJob(db(), makeJob(QStringLiteral("J01")));
    JobList* list = openList();
    ASSERT_EQ(list->jobs().size(), 1u);
    // Without jobhis the finished view's fill fails. The list must then show no rows and a zero
    // total, not leftovers from the active view.
    db().exec(QStringLiteral("DROP TABLE jobhis"));
    messages.clear();
    child<QRadioButton>(list, "Option5")->click();
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_TRUE(list->jobs().empty());
    EXPECT_EQ(child<QTableWidget>(list, "FlexGrid")->rowCount(), 0);
    EXPECT_EQ(child(list, "Text1")->text(), QStringLiteral("0.00"));
}

// 1,500 jobs are all listed; rows 2, 4, ... up to 1,000 are shaded, the rest not.
TEST_F(JobScreens, FifteenHundredJobsAreListedAndTheFirstThousandShaded) {
    std::vector<QVariantList> rows;
    // Codes are padded to four digits (J0001 to J1500), so code order matches number order and row
    // index 1499 holds J1500.
    for (int i = 1; i <= 1500; ++i)
        rows.push_back({QStringLiteral("J%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Pekerjaan"),
                        QStringLiteral("PROYEK"), QStringLiteral("P001"), 1.0});
    db().insertRows(QStringLiteral("job"), QStringLiteral("kode, nama, grup, kdpelanggan, realbahan"), rows);
    JobList* list = openList();
    auto* grid = child<QTableWidget>(list, "FlexGrid");
    ASSERT_EQ(list->jobs().size(), 1500u);
    EXPECT_EQ(grid->item(1499, 1)->text(), QStringLiteral("J1500"));
    EXPECT_EQ(child(list, "Text1")->text(), QStringLiteral("1,500.00"));  // 1,500 x 1.00
    // The shade is the tooltip base colour of the palette.
    const QColor shade = QToolTip::palette().color(QPalette::ToolTipBase);
    // Lines count from 1 while grid rows count from 0. The shade is checked in column 2.
    const auto shaded = [&](int line) { return grid->item(line - 1, 2)->background().color() == shade; };
    for (int line : {2, 4, 998, 1000}) EXPECT_TRUE(shaded(line)) << line;
    for (int line : {1, 3, 999, 1001, 1002, 1500}) EXPECT_FALSE(shaded(line)) << line;
}

// The list narrows its rows by customer ("Option4") or by group ("Option1"), each with its own
// combo, and the totals and the printout follow the current view.
TEST_F(JobScreens, TheListFiltersByCustomerAndByGroupAndPrintsItsView) {
    Job a = makeJob(QStringLiteral("J01"), QStringLiteral("PROYEK"), QStringLiteral("P001"));
    Job b = makeJob(QStringLiteral("J02"), QStringLiteral("PROMOSI"), QStringLiteral("P002"));
    Job c = makeJob(QStringLiteral("J03"), QStringLiteral("PROYEK"), QStringLiteral("P002"));
    for (const Job& j : {a, b, c}) saveJob(db(), j);
    // 16,777,216.00 + 1.25 = 16,777,217.25 exactly, beyond single precision.
    db().exec(QStringLiteral("UPDATE job SET realbahan = 16777216 WHERE kode = 'J01'"));
    db().exec(QStringLiteral("UPDATE job SET realbahan = 1.25, realbiaya = 300 WHERE kode = 'J03'"));
    JobList* list = openList();
    // The total is 16777216 from J01, plus 0 from J02, plus 1.25 from J03, which is 16,777,217.25.
    EXPECT_EQ(child(list, "Text1")->text(), QStringLiteral("16,777,217.25"));
    auto* customers = child<QComboBox>(list, "Combo1");
    auto* groups = child<QComboBox>(list, "Combo2");
    // The customer combo stays disabled until the customer view is chosen, and the group combo is
    // disabled in that view.
    EXPECT_FALSE(customers->isEnabled());

    child<QRadioButton>(list, "Option4")->click();
    EXPECT_TRUE(customers->isEnabled());
    EXPECT_FALSE(groups->isEnabled());
    customers->setCurrentIndex(customers->findText(QStringLiteral("P002")));
    emit customers->activated(customers->currentIndex());
    // P002 has J02 and J03, listed by code.
    ASSERT_EQ(list->jobs().size(), 2u);
    EXPECT_EQ(list->jobs()[0].kode, QStringLiteral("J02"));

    child<QRadioButton>(list, "Option1")->click();
    groups->setCurrentIndex(groups->findText(QStringLiteral("PROYEK")));
    emit groups->activated(groups->currentIndex());
    // Group PROYEK holds J01 and J03. J02 had no cost, so the material total is unchanged and the
    // other-cost total is J03's 300.
    ASSERT_EQ(list->jobs().size(), 2u);
    EXPECT_EQ(list->jobs()[1].kode, QStringLiteral("J03"));
    EXPECT_EQ(child(list, "Text1")->text(), QStringLiteral("16,777,217.25"));
    EXPECT_EQ(child(list, "Text2")->text(), QStringLiteral("300.00"));

    child<QPushButton>(list, "CmdCetak")->click();
    // After printing, the progress bar is hidden again.
    EXPECT_FALSE(child<QProgressBar>(list, "P1")->isVisible());
    const report::ReportPreview* preview = report::ReportPreview::find(QStringLiteral("ctkJobList"));
    ASSERT_NE(preview, nullptr);
    const QString text = report::dumpText(preview->model());
    // The printout carries the group of the current view and only that view's jobs.
    EXPECT_TRUE(text.contains(QStringLiteral("Group             : PROYEK"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("J03"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("J02"))) << text.toStdString();
}

}  // namespace
