#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

using namespace bx;

namespace {

// An entry screen as the program builds them: boxes, a check box, then the
// buttons, in tab order, with Enter-as-Tab installed on the whole screen.
struct EntryScreen {
    QWidget screen;
    QLineEdit* kode = new QLineEdit(&screen);
    QLineEdit* nama = new QLineEdit(&screen);
    QCheckBox* aktif = new QCheckBox(QStringLiteral("Aktif"), &screen);
    QPushButton* simpan = new QPushButton(QStringLiteral("Simpan"), &screen);
    QPushButton* keluar = new QPushButton(QStringLiteral("Keluar"), &screen);

    EntryScreen() {
        auto* layout = new QVBoxLayout(&screen);
        for (QWidget* w : std::initializer_list<QWidget*>{kode, nama, aktif, simpan, keluar}) layout->addWidget(w);
        installEnterAsTab(&screen);
        screen.show();
        QApplication::setActiveWindow(&screen);
    }
};

}  // namespace

TEST(EnterAsTab, EnterWalksTheBoxesAndClicksTheButtonItReaches) {
    EntryScreen s;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.screen));
    QSignalSpy saved(s.simpan, &QPushButton::clicked);
    QSignalSpy closed(s.keluar, &QPushButton::clicked);

    s.kode->setFocus();
    QTest::keyClicks(s.kode, QStringLiteral("BRG-01"));
    QTest::keyClick(s.kode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.nama);
    QTest::keyClick(s.nama, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), s.aktif);
    // A check box is a field: Enter moves on and leaves the tick as it was.
    QTest::keyClick(s.aktif, Qt::Key_Return);
    EXPECT_FALSE(s.aktif->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), s.simpan);
    EXPECT_EQ(saved.count(), 0);

    // Enter on the button clicks it once, and the focus stays on it.
    QTest::keyClick(s.simpan, Qt::Key_Return);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), s.simpan);
    QTest::keyClick(s.simpan, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(saved.count(), 2);
    QTest::keyClick(s.simpan, Qt::Key_Space);  // Space clicks as before
    EXPECT_EQ(saved.count(), 3);
    // Enter held down repeats its key press: one click, not one per repeat.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(s.simpan, &repeat);
    }
    EXPECT_EQ(saved.count(), 3);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(s.kode->text(), QStringLiteral("BRG-01"));
}

TEST(EnterAsTab, ADialogButtonIsClickedOnceAndADisabledOneNever) {
    // In a dialog a push button clicks on Enter by itself: the filter must not
    // make that a second click.
    QDialog dialog;
    auto* box = new QLineEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(box);
    layout->addWidget(ok);
    installEnterAsTab(&dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QSignalSpy clicked(ok, &QPushButton::clicked);
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);

    ok->setEnabled(false);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(ok, &enter);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(EnterAsTab, AButtonOnAScreenWithoutTheFilterClicksOnEnterOnceAlsoWhenHeld) {
    // Screens with their own Enter handling (the entry grids) do not install
    // the filter; their buttons still answer Enter, through the application.
    installEnterOnButtons();
    QWidget screen;
    auto* simpan = new QPushButton(QStringLiteral("Simpan"), &screen);
    auto* aktif = new QCheckBox(QStringLiteral("Aktif"), &screen);
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(simpan);
    layout->addWidget(aktif);
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QSignalSpy clicked(simpan, &QPushButton::clicked);
    simpan->setFocus();
    QTest::keyClick(simpan, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
    QTest::keyClick(simpan, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicked.count(), 2);
    // A held Enter repeats the key: one click only.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(simpan, &repeat);
    EXPECT_EQ(clicked.count(), 2);
    // A check box is a field: Enter does not tick it.
    aktif->setFocus();
    QTest::keyClick(aktif, Qt::Key_Return);
    EXPECT_FALSE(aktif->isChecked());
}

TEST(EnterAsTab, TabAndEnterPassTheScrollArrowsOfATabBarBy) {
    // Rights on nine tabs, narrower than the tabs: the tab bar shows arrows.
    QWidget screen;
    auto* nama = new QLineEdit(&screen);
    auto* tabs = new QTabWidget(&screen);
    QCheckBox* first = nullptr;
    for (int i = 1; i <= 9; ++i) {
        auto* page = new QWidget(tabs);
        auto* box = new QCheckBox(QStringLiteral("Hak %1").arg(i), page);
        (new QVBoxLayout(page))->addWidget(box);
        if (!first) first = box;
        tabs->addTab(page, QStringLiteral("Kelompok %1").arg(i));
    }
    auto* simpan = new QPushButton(QStringLiteral("Simpan"), &screen);
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(nama);
    layout->addWidget(tabs);
    layout->addWidget(simpan);
    screen.setFixedWidth(260);
    installEnterAsTab(&screen);
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    ASSERT_TRUE(tabs->tabBar()->findChild<QToolButton*>() && tabs->tabBar()->findChild<QToolButton*>()->isVisible());

    // The box, the tab bar, the page's field, the button: never an arrow.
    nama->setFocus();
    QTest::keyClick(nama, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tabs->tabBar());
    QTest::keyClick(tabs->tabBar(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), simpan);
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST(EnterAsTab, AnEnterAFieldLeftUnusedDoesNotMoveTheFocusASecondTime) {
    // A box that keeps Enter for itself and leaves it unused sits in a group
    // box: the key comes up to the group box too, and must not move the focus
    // on from there.
    QWidget screen;
    auto* group = new QGroupBox(QStringLiteral("Data"), &screen);
    auto* own = new QLineEdit(group);
    own->setProperty("bxOwnEnter", true);
    auto* next = new QLineEdit(group);
    auto* after = new QLineEdit(&screen);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(own);
    inner->addWidget(next);
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(group);
    layout->addWidget(after);
    installEnterAsTab(&screen);
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    own->setFocus();
    QTest::keyClick(own, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), own);
    // An ordinary box still moves on once.
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

TEST(EnterAsTab, EnterLeavesADateBoxAtOnceFromAnyOfItsParts) {
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* tanggal = new DateBox(QDate(2026, 12, 13), &screen);
    auto* keterangan = new QLineEdit(&screen);
    layout->addWidget(tanggal);
    layout->addWidget(keterangan);
    installEnterAsTab(&screen);
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));

    tanggal->setFocus();
    tanggal->setCurrentSectionIndex(0);  // on the day
    QTest::keyClick(tanggal, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), keterangan);
    EXPECT_EQ(tanggal->date(), QDate(2026, 12, 13));
}
