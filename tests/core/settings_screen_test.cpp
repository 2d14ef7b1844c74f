/*
 * Drives the settings ("Retail"), company ("perusahaan") and reset ("multiuser") screens the way a
 * user reaches them, through the main window's menu items. SetUp registers the core screens and
 * builds and shows an MDIForm1 for a login whose flag string is all '1'; TearDown deletes it,
 * unregisters the screens and resets the login state, so each test starts from a new main window.
 * Each test triggers a menu item, takes the open screen from the registry by name, and works its
 * child widgets by object name. It then checks the message shown, the stored rows or settings, the
 * login state and which menu items are visible.
 */
#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/company_screen.h"
#include "core/ui/core_screens.h"
#include "core/ui/dashboard.h"
#include "core/ui/mdiform1.h"
#include "core/ui/retail.h"
#include "core/ui/screen_registry.h"
#include "support/checked.h"
#include "support/test_db.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace bx;

namespace {

// The settings and company screens as the main window opens them.
class CoreScreens : public test::DbTest {
protected:
    void SetUp() override {
        // A no-op program end for the tests; TearDown sets it back to an empty function.
        Dashboard::setProgramEnd([] {});
        registerCoreScreens(db());
        // Set before MDIForm1 is built, and applied to it by applyLogin right after.
        loginState().flag = QString(59, QLatin1Char('1'));
        main = new MDIForm1(db(), QStringLiteral("Admin"), false);
        main->applyLogin(loginState());
        main->show();
    }
    void TearDown() override {
        // The main window goes first, then the four screen names are unregistered and the login
        // state is reset, so nothing carries over to the next test.
        delete main;
        for (const char* s : {"perusahaan", "Retail", "multiuser", "frmSplash"})
            unregisterScreen(QString::fromLatin1(s));
        resetLoginState();
        Dashboard::setProgramEnd({});
    }
    // The menu item is looked up by object name and triggered; the screen is then fetched by its
    // registry name, which gives nullptr once no instance is open.
    QWidget* open(const char* item, const char* screen) {
        main->menuItem(QString::fromLatin1(item))->trigger();
        return openInstance(QString::fromLatin1(screen));
    }
    template <typename T>
    T* child(QWidget* screen, const char* name) {
        // Lookup by object name; the result goes through bx::test::found together with the name it
        // asked for.
        T* w = screen->findChild<T*>(QString::fromLatin1(name));
        return bx::test::found(w, QString::fromLatin1(name));
    }
    MDIForm1* main = nullptr;
};

}  // namespace

TEST_F(CoreScreens, SettingsShowCreatedRowsAndSaveWhatIsShown) {
    QWidget* screen = open("m89", "Retail");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Setting Aplikasi"));
    // ubahharga is created with "y" and shown ticked; c1 shows its default; the key is masked.
    EXPECT_TRUE(child<QCheckBox>(screen, "Check5")->isChecked());
    // Text1 shows the default "brantolex" while the key box Text5 is masked.
    EXPECT_EQ(child<QLineEdit>(screen, "Text1")->text(), QStringLiteral("brantolex"));
    EXPECT_EQ(child<QLineEdit>(screen, "Text5")->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(child<QCheckBox>(screen, "Check1")->isChecked());
    // Text2 stays disabled while Check1 is unticked; the cashier test shows it enabled once Check1
    // is ticked.
    EXPECT_FALSE(child<QWidget>(screen, "Text2")->isEnabled());

    child<QCheckBox>(screen, "Check4")->setChecked(false);
    child<QLineEdit>(screen, "persenHarga")->setText(QStringLiteral("15"));
    // A QPointer goes null if the screen is deleted, so the check below holds whether a save
    // deletes the screen or only hides it.
    QPointer<QWidget> alive(screen);
    child<QPushButton>(screen, "cmdpilih")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    // Deferred deletes are delivered here so a deleteLater from the save has taken effect before
    // the screen is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!alive || !alive->isVisible());
    // With Check4 unticked before the save, ubahharga still reads "y", and jumlahAkhir reads "y"
    // as well.
    EXPECT_EQ(settingValue(db(), QStringLiteral("ubahharga")), QStringLiteral("y"));
    EXPECT_EQ(settingValue(db(), QStringLiteral("nilaipersenjual")), QStringLiteral("15"));
    EXPECT_EQ(jumlahAkhir(db()).value_or(QString()), QStringLiteral("y"));
}

TEST_F(CoreScreens, SettingsRefuseALetteredPercentageAndStayOpen) {
    QWidget* screen = open("m89", "Retail");
    ASSERT_NE(screen, nullptr);
    child<QCheckBox>(screen, "Check2")->setChecked(true);
    child<QLineEdit>(screen, "persenHarga")->setText(QStringLiteral("lima"));
    child<QPushButton>(screen, "cmdpilih")->click();
    // A percentage given in words is refused by its message, and the screen stays open.
    EXPECT_EQ(messages.lastText(), QStringLiteral("Nilai persen harga jual harus berupa angka !"));
    EXPECT_TRUE(screen->isVisible());
    // cekharga stays "n" even though Check2 was ticked, so a refused save stores nothing.
    EXPECT_EQ(settingValue(db(), QStringLiteral("cekharga")), QStringLiteral("n"));
}

TEST_F(CoreScreens, CashierBoxSavedOffersMutasiAndPasswordKasirAtOnce) {
    // m75 is hidden before the cashier box has been saved.
    EXPECT_FALSE(main->menuItem(QStringLiteral("m75"))->isVisible());
    QWidget* screen = open("m89", "Retail");
    ASSERT_NE(screen, nullptr);
    child<QCheckBox>(screen, "Check1")->setChecked(true);
    EXPECT_TRUE(child<QWidget>(screen, "Text2")->isEnabled());
    child<QLineEdit>(screen, "Text2")->setText(QStringLiteral("Grosir"));
    child<QPushButton>(screen, "cmdpilih")->click();
    // One save turns on cashierMode and shows both m75 and mpr, with no new login needed.
    EXPECT_TRUE(loginState().cashierMode);
    EXPECT_TRUE(main->menuItem(QStringLiteral("m75"))->isVisible());
    EXPECT_TRUE(main->menuItem(QStringLiteral("mpr"))->isVisible());
    // The text typed in Text2 is stored as setting h1.
    EXPECT_EQ(settingValue(db(), QStringLiteral("h1")), QStringLiteral("Grosir"));

    screen = open("m89", "Retail");
    ASSERT_NE(screen, nullptr);
    // Reopened, the screen reads Check1 back from what was stored; unticking it and saving hides
    // both menu items again.
    EXPECT_TRUE(child<QCheckBox>(screen, "Check1")->isChecked());
    child<QCheckBox>(screen, "Check1")->setChecked(false);
    child<QPushButton>(screen, "cmdpilih")->click();
    EXPECT_FALSE(loginState().cashierMode);
    EXPECT_FALSE(main->menuItem(QStringLiteral("m75"))->isVisible());
    EXPECT_FALSE(main->menuItem(QStringLiteral("mpr"))->isVisible());
}

TEST_F(CoreScreens, CompanySaveChangesTheCaptionAndClosesTheScreen) {
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Brantolex Accounting"));
    QWidget* screen = open("m84", "perusahaan");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(child<QLineEdit>(screen, "txtkode")->isReadOnly());
    child<QLineEdit>(screen, "txtkode")->setText(QStringLiteral("SMS"));
    child<QLineEdit>(screen, "txtnama")->setText(QStringLiteral("PT Sinar Maju Sentosa"));
    child<QLineEdit>(screen, "txtalamat")->setText(QStringLiteral("Jl. Raya Darmo No. 118, Surabaya"));
    child<QLineEdit>(screen, "txttelepon")->setText(QStringLiteral("(031) 5678 123"));

    // Without a fax the save is refused and the screen stays open.
    child<QPushButton>(screen, "Command1")->click();
    // The refusal names the missing field on a line of its own, and no perusahaan row is written.
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data harus dilengkapi !\nFax. belum diisi."));
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("perusahaan")), 0);
    EXPECT_TRUE(screen->isVisible());

    child<QLineEdit>(screen, "txtfax")->setText(QStringLiteral("(031) 5678 124"));
    child<QPushButton>(screen, "Command1")->click();
    // After the save, both the main window's caption and the dashboard's Heading label take the
    // company name.
    EXPECT_EQ(main->windowTitle(), QStringLiteral("PT Sinar Maju Sentosa"));
    EXPECT_EQ(bx::test::childOf<QLabel>(main->dashboard(), QStringLiteral("Heading"))->text(),
              QStringLiteral("PT Sinar Maju Sentosa"));
    // The screen has closed, so the registry no longer has an instance of it.
    EXPECT_EQ(openInstance(QStringLiteral("perusahaan")), nullptr);
    // Its frame in the main window goes with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // The flush is repeated around processEvents, so deletions posted while the first ones are
    // handled also arrive before the sub-window list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());

    // Opened again: the stored row, its code locked.
    screen = open("m84", "perusahaan");
    ASSERT_NE(screen, nullptr);
    // Once a row exists, the code box opens read-only and the stored values are shown.
    EXPECT_TRUE(child<QLineEdit>(screen, "txtkode")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(screen, "txtfax")->text(), QStringLiteral("(031) 5678 124"));
}

TEST_F(CoreScreens, CompanyScreenInWizardModeStaysOpenAndClosingEndsTheWizard) {
    loginState().setupWizard = true;
    QWidget* screen = open("m84", "perusahaan");
    ASSERT_NE(screen, nullptr);
    auto* company = qobject_cast<CompanyScreen*>(screen);
    ASSERT_NE(company, nullptr);
    // Wizard mode is set on the open screen; the step button Command4 is shown but disabled until
    // a save.
    company->setWizardMode(true);
    QPushButton* next = child<QPushButton>(screen, "Command4");
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(next->isEnabled());

    // Enter moves from one box to the next.
    QLineEdit* kode = child<QLineEdit>(screen, "txtkode");
    // The main window is made active so that setFocus and key clicks move
    // QApplication::focusWidget.
    QApplication::setActiveWindow(main);
    kode->setFocus();
    QTest::keyClick(kode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(screen, "txtnama"));

    const char* boxes[] = {"txtkode", "txtnama", "txtalamat", "txttelepon", "txtfax"};
    for (const char* box : boxes) child<QLineEdit>(screen, box)->setText(QStringLiteral("x"));
    // In wizard mode a save keeps the screen open, enables the next-step button and disables
    // Command1, which blocks a second save.
    child<QPushButton>(screen, "Command1")->click();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), next);  // Enter goes on to the next step
    EXPECT_FALSE(child<QPushButton>(screen, "Command1")->isEnabled());
    // The save marks five ceksetup rows with Status 'b'.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ceksetup WHERE Status = 'b'")).toInt(), 5);

    int continued = 0;
    QObject::connect(company, &CompanyScreen::setupContinued, [&continued] { ++continued; });
    // Continuing clears setupWizard, clears every 'b' mark and emits setupContinued exactly once.
    next->click();
    EXPECT_FALSE(loginState().setupWizard);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ceksetup WHERE Status = 'b'")).toInt(), 0);
    EXPECT_EQ(continued, 1);
}

TEST_F(CoreScreens, CompanyStepClosedWithoutContinuingStillMarksTheChecklist) {
    loginState().setupWizard = true;
    auto* company = qobject_cast<CompanyScreen*>(open("m84", "perusahaan"));
    ASSERT_NE(company, nullptr);
    company->setWizardMode(true);
    EXPECT_TRUE(child<QPushButton>(company, "Command2")->isEnabled());  // "Keluar" leaves the step too
    int continued = 0;
    QObject::connect(company, &CompanyScreen::setupContinued, [&continued] { ++continued; });
    // Closing without pressing Command4 still emits setupContinued, ends the wizard and clears the
    // checklist marks.
    company->close();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(loginState().setupWizard);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ceksetup WHERE Status = 'b'")).toInt(), 0);

    // Outside wizard mode closing says nothing to the checklist.
    company = qobject_cast<CompanyScreen*>(open("m84", "perusahaan"));
    ASSERT_NE(company, nullptr);
    EXPECT_TRUE(child<QPushButton>(company, "Command2")->isEnabled());
    QObject::connect(company, &CompanyScreen::setupContinued, [&continued] { ++continued; });
    child<QPushButton>(company, "Command2")->click();
    // The counter is shared with the first connection, so it staying at 1 means this close emitted
    // nothing.
    EXPECT_EQ(continued, 1);
}

TEST_F(CoreScreens, CompanyScreenOpensOnTheFirstBoxTheUserCanTypeIn) {
    QApplication::setActiveWindow(main);
    // A new company: the code is typed first.
    QWidget* screen = open("m84", "perusahaan");
    ASSERT_NE(screen, nullptr);
    // Events are processed so the focus that the screen sets on opening has taken effect.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(screen, "txtkode"));
    screen->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A stored company: the locked code is passed over, by the opening and by the keyboard.
    db().exec(
        QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) "
                       "VALUES ('SMS', 'PT Sinar', 'Surabaya', '031', '032')"));
    screen = open("m84", "perusahaan");
    ASSERT_NE(screen, nullptr);
    QCoreApplication::processEvents();
    QLineEdit* nama = child<QLineEdit>(screen, "txtnama");
    // With a stored row, the read-only code box is skipped, so focus starts on txtnama.
    EXPECT_EQ(QApplication::focusWidget(), nama);
    // Backtab from the first editable box must not land on the locked code box.
    QTest::keyClick(nama, Qt::Key_Backtab);
    EXPECT_NE(QApplication::focusWidget(), child<QLineEdit>(screen, "txtkode"));

    // Filled by keyboard alone: type, Enter to the next box.
    nama->setFocus();
    const std::pair<const char*, const char*> typed[] = {{"txtnama", "PT Sinar Maju Sentosa"},
                                                         {"txtalamat", "Jl. Raya Darmo No. 118"},
                                                         {"txttelepon", "(031) 5678 123"},
                                                         {"txtfax", "(031) 5678 124"}};
    for (const auto& [box, text] : typed) {
        QLineEdit* edit = child<QLineEdit>(screen, box);
        // Focus must already be on each box in turn, which proves that Return in the box before
        // moved it there.
        ASSERT_EQ(QApplication::focusWidget(), edit) << box;
        // The stored text is selected so that the typed text replaces it instead of being
        // appended.
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    child<QPushButton>(screen, "Command1")->click();
    // The typed address reaches the stored row, and the new name reaches the caption.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT alamat FROM perusahaan WHERE kode = 'SMS'")).toString(),
              QStringLiteral("Jl. Raya Darmo No. 118"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("PT Sinar Maju Sentosa"));
}

TEST_F(CoreScreens, TheResetScreenGrowsWithItsNotePanel) {
    // Every status row is set to 'n' before the reset screen opens.
    db().exec(QStringLiteral("UPDATE status SET Status = 'n'"));
    QWidget* screen = open("mrst", "multiuser");
    ASSERT_NE(screen, nullptr);
    // The screen's parent is its QMdiSubWindow frame, whose size the checks below compare against.
    auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_NE(frame, nullptr);
    QCoreApplication::processEvents();
    // Nothing is cut: every explanation has the height its words need at its
    // width, the reason box its own height, and the screen fits its frame.
    auto expectWhole = [&](const char* when) {
        SCOPED_TRACE(when);
        for (QLabel* label : screen->findChildren<QLabel*>()) {
            if (!label->isVisible() || !label->wordWrap()) continue;
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().left(30).toStdString();
        }
        auto* reason = child<QLineEdit>(screen, "Text1");
        if (reason->isVisible()) {
            EXPECT_GE(reason->height(), reason->sizeHint().height());
        }
        EXPECT_LE(screen->geometry().bottom(), frame->contentsRect().bottom() + 1);
    };
    expectWhole("opened");
    // Made as low as it allows, then the note panel opened: the window grows.
    frame->resize(frame->width(), frame->minimumSizeHint().height());
    QCoreApplication::processEvents();
    expectWhole("made low");
    const int before = frame->height();
    // Command3 shows Frame2; the frame must grow past its low height, and focus moves to the
    // reason box Text1.
    child<QPushButton>(screen, "Command3")->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(child<QWidget>(screen, "Frame2")->isVisible());
    EXPECT_GT(frame->height(), before);
    expectWhole("note panel shown");
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(screen, "Text1"));
    // Command2 hides the panel again, and everything must still be shown whole afterwards.
    child<QPushButton>(screen, "Command2")->click();
    QCoreApplication::processEvents();
    expectWhole("note panel hidden");
}
