/*
 * Fills the company data screen with the keyboard alone, the way the main window opens it. The
 * fixture registers the core screens, builds MDIForm1, applies a login whose flag string is all
 * '1', and makes the window active. The test opens the screen from menu item m84 and types each
 * box, then checks that Return moves focus through the boxes, the taxpayer-kind combo, the year
 * box and the Simpan button, in that order. Pressing Return on Simpan saves the company row,
 * retitles the main window and closes the screen.
 */
#include "core/company.h"
#include "core/login_state.h"
#include "core/ui/core_screens.h"
#include "core/ui/dashboard.h"
#include "core/ui/mdiform1.h"
#include "core/ui/screen_registry.h"
#include "support/checked.h"
#include "support/test_db.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace bx;

namespace {

// "Data Perusahaan" worked by the keyboard alone, as the main window opens it.
class EnterKeys : public test::DbTest {
protected:
    void SetUp() override {
        // The program end is a no-op during the test, and TearDown sets it back to empty.
        Dashboard::setProgramEnd([] {});
        registerCoreScreens(db());
        loginState().flag = QString(59, QLatin1Char('1'));
        main = new MDIForm1(db(), QStringLiteral("Admin"), false);
        main->applyLogin(loginState());
        main->show();
        // Focus checks through QApplication::focusWidget and key clicks need the main window to be
        // active. If it never becomes active, the test stops here.
        QApplication::setActiveWindow(main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }
    void TearDown() override {
        // The main window is deleted first, then the four screen names are removed from the
        // registry so the next SetUp registers them afresh.
        delete main;
        for (const char* s : {"perusahaan", "Retail", "multiuser", "frmSplash"})
            unregisterScreen(QString::fromLatin1(s));
        resetLoginState();
        Dashboard::setProgramEnd({});
    }
    QLineEdit* box(QWidget* screen, const char* name) {
        auto* w = screen->findChild<QLineEdit*>(QString::fromLatin1(name));
        return bx::test::found(w, QString::fromLatin1(name));
    }
    MDIForm1* main = nullptr;
};

}  // namespace

TEST_F(EnterKeys, CompanyScreenIsFilledAndSavedWithEnterAlone) {
    main->menuItem(QStringLiteral("m84"))->trigger();
    QWidget* screen = openInstance(QStringLiteral("perusahaan"));
    ASSERT_NE(screen, nullptr);
    auto* simpan = screen->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(simpan, nullptr);

    const std::pair<const char*, QString> typed[] = {
        {"txtkode", QStringLiteral("SMS")},
        {"txtnama", QStringLiteral("PT Sinar Maju Sentosa")},
        {"txtalamat", QStringLiteral("Jl. Raya Darmo No. 118, Surabaya")},
        {"txttelepon", QStringLiteral("(031) 5678 123")},
        {"txtfax", QStringLiteral("(031) 5678 124")},
        {"txtnpwp", QStringLiteral("01.745.892.3-614.000")},
        {"txtnitku", QString()},  // left empty: the head office's
    };
    // Only the first box is focused by hand. Each later iteration asserts that Return has moved
    // focus to the next box in list order.
    box(screen, "txtkode")->setFocus();
    for (const auto& [name, text] : typed) {
        QLineEdit* field = box(screen, name);
        ASSERT_EQ(QApplication::focusWidget(), field) << name;
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // The kind of taxpayer is chosen by typing its name; the first year of
    // the final income tax follows.
    auto* kind = screen->findChild<QComboBox*>(QStringLiteral("cmbjeniswp"));
    ASSERT_NE(kind, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), kind);
    QTest::keyClicks(kind, QStringLiteral("PT"));
    EXPECT_EQ(kind->currentText(), QStringLiteral("PT"));
    QTest::keyClick(kind, Qt::Key_Return);
    QLineEdit* firstYear = box(screen, "txttahunpph");
    ASSERT_EQ(QApplication::focusWidget(), firstYear);
    QTest::keyClicks(firstYear, QStringLiteral("2024"));
    QTest::keyClick(firstYear, Qt::Key_Return);
    // After the last box Enter lands on "Simpan"; nothing is saved yet.
    ASSERT_EQ(QApplication::focusWidget(), simpan);
    // Before Simpan is pressed the perusahaan table is still empty, so Return on the last box does
    // not save.
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("perusahaan")), 0);

    QTest::keyClick(simpan, Qt::Key_Return);
    auto saved = loadCompany(db());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->kode, QStringLiteral("SMS"));
    EXPECT_EQ(saved->nama, QStringLiteral("PT Sinar Maju Sentosa"));
    EXPECT_EQ(saved->alamat, QStringLiteral("Jl. Raya Darmo No. 118, Surabaya"));
    EXPECT_EQ(saved->telepon, QStringLiteral("(031) 5678 123"));
    EXPECT_EQ(saved->fax, QStringLiteral("(031) 5678 124"));
    EXPECT_EQ(saved->npwp, QStringLiteral("01.745.892.3-614.000"));
    // The empty NITKU is stored as "0" + the 15 NPWP digits (017458923614000) + "000000", which
    // makes 22 characters.
    EXPECT_EQ(saved->nitku, QStringLiteral("0017458923614000000000"));
    // The combo shows "PT", but the saved value is lower case.
    EXPECT_EQ(saved->jenisWp, QStringLiteral("pt"));
    EXPECT_EQ(saved->tahunPphFinal, 2024);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("PT Sinar Maju Sentosa"));
    EXPECT_EQ(openInstance(QStringLiteral("perusahaan")), nullptr);  // a save closes the screen
    // No message was recorded during the whole run.
    EXPECT_TRUE(messages.messages().empty());
}
