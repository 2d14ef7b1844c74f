// A test whose set-up fails fails by name, and the tests after it run: its
// teardown runs on what the set-up made so far (no main window when it
// failed before showing one) and leaves the program as the next test needs
// it. SetUpFailures runs this binary again with the fixtures below, each
// failing in its set-up in one of the ways a set-up fails (a refusal the
// program throws, a failed assertion), and after them a test that opens the
// main window; it reads what GoogleTest reported there. In the suite's own
// run the fixtures below skip.
#include "line_sweep.h"
#include "opening/opening_shop.h"
#include "platform/errors.h"
#include "sample_main_window.h"
#include "typed_data_fixture.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QProcess>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

const char* const kSetUpFailuresChildVar = "BX_SETUP_FAILURES_CHILD";

bool setUpFailuresChildRun() { return !qEnvironmentVariableIsEmpty(kSetUpFailuresChildVar); }

const char* const kBodyRanAfterFailedSetUp = "the test body ran after its set-up had failed";

// The shop of a new company made in the sample's books: the program refuses
// a company in a database that holds one, out of the set-up, before the
// main window is shown.
class SetUpRefusedChild : public SampleMainWindowTest {
protected:
    void SetUp() override {
        if (!setUpFailuresChildRun()) GTEST_SKIP() << "run by SetUpFailures";
        runEverySampleScript(db());
        makeShop(db(), QDate(2026, 3, 1));
        showMainWindow(QStringLiteral("Pemilik"), QSize(1366, 708));
    }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
};

TEST_F(SetUpRefusedChild, NeverReachesItsBody) { ADD_FAILURE() << kBodyRanAfterFailedSetUp; }

// The screen fixtures of tests/app with their own teardowns, each failing
// at the start of its set-up: by a refusal thrown or by an assertion.
// (The fixture's own set-up never runs.)
template <typename Fixture, bool Thrown>
class SetUpFailingAtStart : public Fixture {
protected:
    void SetUp() override {
        if (!setUpFailuresChildRun()) GTEST_SKIP() << "run by SetUpFailures";
        if (Thrown) throw RuleError(QStringLiteral("Database tersebut sudah berisi data."));
        FAIL() << "a failed assertion of the set-up";
    }
};

using MainWindowThrowsChild = SetUpFailingAtStart<SampleMainWindowTest, true>;
using TypedDataAssertsChild = SetUpFailingAtStart<TypedData, false>;
using LineSweepThrowsChild = SetUpFailingAtStart<LineSweep, true>;

// The sample's main window fixture closes as the screen tests close it.
class MainWindowThrowsChildTearDown : public MainWindowThrowsChild {
protected:
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
};

TEST_F(MainWindowThrowsChildTearDown, NeverReachesItsBody) { ADD_FAILURE() << kBodyRanAfterFailedSetUp; }
TEST_F(TypedDataAssertsChild, NeverReachesItsBody) { ADD_FAILURE() << kBodyRanAfterFailedSetUp; }
TEST_F(LineSweepThrowsChild, NeverReachesItsBody) { ADD_FAILURE() << kBodyRanAfterFailedSetUp; }

// After them the main window opens on the sample, alone.
class AfterSetUpFailuresChild : public SampleMainWindowTest {
protected:
    void SetUp() override {
        if (!setUpFailuresChildRun()) GTEST_SKIP() << "run by SetUpFailures";
        openMainWindow(QSize(1366, 708));
    }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
};

TEST_F(AfterSetUpFailuresChild, TheMainWindowOpensAlone) {
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->inherits("QMenu")) ++shown;
    EXPECT_EQ(shown, 1) << "windows left by the failed set-ups";
}

TEST(SetUpFailures, EachFailsByNameAndTheTestsAfterThemRun) {
    if (setUpFailuresChildRun()) GTEST_SKIP() << "a child run";
    QProcess child;
    // The child runs its tests whatever shard of the cases this run is.
    QProcessEnvironment env = test::childRunEnvironment();
    env.insert(QString::fromLatin1(kSetUpFailuresChildVar), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SetUpRefusedChild.*:MainWindowThrowsChildTearDown.*:"
                                "TypedDataAssertsChild.*:LineSweepThrowsChild.*:AfterSetUpFailuresChild.*")});
    ASSERT_TRUE(child.waitForFinished(-1));
    const QString out = QString::fromLocal8Bit(child.readAll());
    // It ended by itself, the failures counted (GoogleTest's exit code 1).
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 1) << out.toStdString();
    for (const char* failing :
         {"SetUpRefusedChild.NeverReachesItsBody", "MainWindowThrowsChildTearDown.NeverReachesItsBody",
          "TypedDataAssertsChild.NeverReachesItsBody", "LineSweepThrowsChild.NeverReachesItsBody"})
        EXPECT_TRUE(out.contains(QStringLiteral("[  FAILED  ] %1 (").arg(QLatin1String(failing)))) << failing << "\n"
                                                                                                   << out.toStdString();
    // The refusal is named where the test fails.
    EXPECT_TRUE(out.contains(QStringLiteral("sudah berisi data"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String(kBodyRanAfterFailedSetUp))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[       OK ] AfterSetUpFailuresChild.TheMainWindowOpensAlone")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("4 FAILED TESTS"))) << out.toStdString();
}

}  // namespace
