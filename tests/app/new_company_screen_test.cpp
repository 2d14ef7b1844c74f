// After "Membuat Data Baru" the main window shows the company it now works
// on: its caption and the dashboard's heading, no purchase-order reminder of
// the old company, no "data contoh" notice in the status bar.
#include "core/orders.h"
#include "core/ui/dashboard.h"
#include "core/ui/new_database_screens.h"
#include "platform/clock.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class NewCompanyMainWindow : public SampleMainWindowTest {
protected:
    void TearDown() override { closeMainWindow(); }

    QWidget* activeScreen() const {
        QMdiSubWindow* sub = main->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    QString heading() const { return main->dashboard()->findChild<QLabel*>(QStringLiteral("Heading"))->text(); }
    QLabel* sampleNotice() const { return main->statusBar()->findChild<QLabel*>(QStringLiteral("sampleNotice")); }
};

}  // namespace

TEST_F(NewCompanyMainWindow, AfterMembuatDataBaruTheMainWindowShowsTheNewCompany) {
    if (m_db.engine() != Engine::Sqlite) GTEST_SKIP() << "the new database is an SQLite file";
    // The sample's open purchase order PO1226SR0003 arrives on the day the sample was made.
    runEverySampleScript(db());
    scrambleSamplePasswords(db());
    openMainWindow(QSize(1366, 768), true, false);
    ASSERT_TRUE(ordersDueToday(db(), clock::today()).purchase);
    QTemporaryDir program;
    QTemporaryDir folder;
    // Lokasi.txt of a program folder of the test's own.
    registerScreen(QStringLiteral("databasebaru"), [this, &program] { return new DatabaseBaru(db(), program.path()); });

    EXPECT_EQ(main->windowTitle(), QStringLiteral("PT Sinar Maju Sentosa"));
    EXPECT_EQ(heading(), QStringLiteral("PT Sinar Maju Sentosa"));
    EXPECT_TRUE(main->dashboard()->arrivalButton()->isVisible());
    ASSERT_NE(sampleNotice(), nullptr);
    EXPECT_TRUE(sampleNotice()->isVisible());

    // "Membuat Data Baru", "Ya", a name and a folder typed, "Simpan".
    main->menuItem(QStringLiteral("m"))->trigger();
    QWidget* question = activeScreen();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(question->objectName(), QStringLiteral("Form1"));
    auto* yes = question->findChild<QPushButton*>(QStringLiteral("Command1"));
    yes->setFocus();
    QTest::keyClick(yes, Qt::Key_Return);
    QWidget* baru = activeScreen();
    ASSERT_NE(baru, nullptr);
    ASSERT_EQ(baru->objectName(), QStringLiteral("databasebaru"));
    auto* name = baru->findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* dir = baru->findChild<QLineEdit*>(QStringLiteral("Dir1"));
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Toko Baru"));
    dir->setFocus();
    dir->selectAll();
    QTest::keyClicks(dir, folder.path());
    auto* save = baru->findChild<QPushButton*>(QStringLiteral("cmdsimpan"));
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
    ASSERT_EQ(messages.lastText(), QStringLiteral("Lokasi database baru sudah disimpan !"))
        << messages.lastText().toStdString();
    ASSERT_EQ(QFileInfo(db().location()).fileName(), QStringLiteral("Toko Baru.db"));

    // The new database has no company name yet (the first-run wizard asks for it).
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Brantolex Accounting"));
    EXPECT_EQ(heading(), QStringLiteral("Brantolex Accounting"));
    EXPECT_FALSE(main->dashboard()->arrivalButton()->isVisible()) << "the old company's order";
    EXPECT_FALSE(main->dashboard()->deliveryButton()->isVisible());
    EXPECT_FALSE(sampleNotice()->isVisible());
    EXPECT_FALSE(main->statusBar()
                     ->findChild<QLabel*>(QStringLiteral("sampleNotice"))
                     ->text()
                     .contains(QStringLiteral("data contoh")));
}
