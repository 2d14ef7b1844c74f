// After "Membuat Data Baru" the main window shows the company it now works
// on: its caption and the dashboard's heading, no purchase-order reminder of
// the old company, no "data contoh" notice in the status bar. A printout is
// never written over the company file in use, nor over its journals, before
// and after "Membuat Data Baru".
#include "core/orders.h"
#include "core/ui/dashboard.h"
#include "core/ui/new_database_screens.h"
#include "platform/clock.h"
#include "platform/ui/report_preview.h"
#include "sample_main_window.h"
#include "support/checked.h"
#include "support/file_locks.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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
    QString heading() const { return bx::test::childOf<QLabel>(main->dashboard(), QStringLiteral("Heading"))->text(); }
    QLabel* sampleNotice() const { return main->statusBar()->findChild<QLabel*>(QStringLiteral("sampleNotice")); }

    // "Membuat Data Baru", "Ya", a name and a folder typed, "Simpan".
    void makeNewCompany(const QString& folder) {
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
        QTest::keyClicks(dir, folder);
        auto* save = baru->findChild<QPushButton*>(QStringLiteral("cmdsimpan"));
        save->setFocus();
        QTest::keyClick(save, Qt::Key_Return);
        ASSERT_EQ(messages.lastText(), QStringLiteral("Lokasi database baru sudah disimpan !"))
            << messages.lastText().toStdString();
    }
};

// A file's size and time of last change, read from its directory entry: the
// test never opens the company file itself (closing it would drop the
// process's locks on it).
QString stamp(const QString& path) {
    const QFileInfo info(path);
    return QString::number(info.size()) + QLatin1Char(' ') +
           info.fileTime(QFileDevice::FileModificationTime).toString(Qt::ISODateWithMs);
}

// "Cetak" in a report's preview, `path` typed as the print dialog's output
// file and "Cetak" pressed, every question answered "Ya" (Qt's own whether
// to replace the file); the dialog still open afterwards is cancelled, the
// name of the box holding the keys then put in `keysLeftIn`.
// Returns how often the print dialog was shown.
int printToFile(const QString& path, QString* keysLeftIn = nullptr) {
    report::PageModel model;
    model.layoutName = QStringLiteral("PrintToFileReport");
    model.pages.resize(1);
    report::ReportPreview* preview = report::ReportPreview::present(std::move(model), QStringLiteral("Neraca"));
    int shown = 0;
    // Each step runs on its own turn of the dialog's event loop (a question
    // opens one of its own inside the step that asked it).
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->property("bxDriven").toBool()) return;
        modal->setProperty("bxDriven", true);
        if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            if (++shown > 1) {
                QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
                return;
            }
            QTimer::singleShot(0, dialog, [dialog, path, keysLeftIn] {
                auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
                file->setFocus();
                QTest::keyClick(file, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(file, path);
                QAbstractButton* print = bx::test::childOf<QDialogButtonBox>(dialog, QString())->buttons().constFirst();
                for (QAbstractButton* b : bx::test::childOf<QDialogButtonBox>(dialog, QString())->buttons())
                    if (bx::test::childOf<QDialogButtonBox>(dialog, QString())->buttonRole(b) ==
                        QDialogButtonBox::AcceptRole)
                        print = b;
                print->setFocus();
                QTest::keyClick(print, Qt::Key_Space);
                QTimer::singleShot(0, dialog, [dialog, keysLeftIn] {
                    if (dialog->isVisible() && QApplication::activeModalWidget() == dialog) {
                        if (keysLeftIn && QApplication::focusWidget())
                            *keysLeftIn = QApplication::focusWidget()->objectName();
                        QTest::keyClick(dialog, Qt::Key_Escape);
                    }
                });
            });
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QTimer::singleShot(0, box, [box] {
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                yes->setFocus();
                QTest::keyClick(yes, Qt::Key_Space);
            });
        }
    });
    driver.start(20);
    auto* cetak = preview->findChild<QPushButton*>(QStringLiteral("cmdCetak"));
    cetak->setFocus();
    QTest::keyClick(cetak, Qt::Key_Space);
    driver.stop();
    preview->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return shown;
}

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

    makeNewCompany(folder.path());
    if (HasFatalFailure()) return;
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

TEST_F(NewCompanyMainWindow, APrintoutIsNeverWrittenOverTheCompanyFileInUseNorItsJournals) {
    if (m_db.engine() != Engine::Sqlite) GTEST_SKIP() << "the company is an SQLite file";
    openMainWindow(QSize(1366, 768));
    QTemporaryDir program;
    QTemporaryDir folder;
    registerScreen(QStringLiteral("databasebaru"), [this, &program] { return new DatabaseBaru(db(), program.path()); });
    const auto refusesEach = [this](const QString& company) {
        // The locks SQLite holds now (in write-ahead mode), which the
        // dialog must not drop by opening the file to check it.
        const bool locked = holdsLock(company);
        for (const QString& path : {company, company + QStringLiteral("-wal")}) {
            SCOPED_TRACE(path.toStdString());
            const QString before = stamp(path);
            messages.clear();
            QString keys;
            EXPECT_EQ(printToFile(path, &keys), 1) << "the dialog stays open after the refusal";
            EXPECT_EQ(keys, QStringLiteral("filename")) << "the keys are back in the name refused";
            EXPECT_EQ(stamp(path), before);
            ASSERT_FALSE(messages.messages().empty());
            EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Cetak"));
            EXPECT_TRUE(messages.lastText().contains(QStringLiteral("file database yang sedang dibuka")))
                << messages.lastText().toStdString();
            EXPECT_EQ(holdsLock(company), locked);
        }
    };
    // The -wal is there while the file is open in write-ahead mode.
    refusesEach(db().location());
    makeNewCompany(folder.path());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QFileInfo::exists(db().location() + QStringLiteral("-wal")));
    ASSERT_TRUE(holdsLock(db().location()));
    refusesEach(db().location());
}
