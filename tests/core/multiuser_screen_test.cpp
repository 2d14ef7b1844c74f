/*
 * Tests for the Multiuser reset screen, run against a test database with a logged-in user whose
 * display name is Admin. After `status.Status` is set to 'n', Command1 and Command3 are enabled;
 * with the table left as is, both are disabled and the lock is free. Command3 shows a note frame
 * where a reason can be typed, and Command2 hides it again while keeping the text. Command1 frees
 * the lock, writes one `reset_log` row and leaves the screen closed or gone. The fixture fills the
 * login state before each test and clears it afterwards, so no test sees another's user.
 */
#include "core/login_state.h"
#include "core/save_lock.h"
#include "core/ui/multiuser.h"
#include "platform/clock.h"
#include "support/test_db.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace bx;

namespace {

class MultiuserScreen : public test::DbTest {
protected:
    // The user's display name is what `reset_log.oleh` must hold later, and login state is reset
    // before `userId` is set so nothing from an earlier test survives.
    void SetUp() override {
        m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("x"));
        resetLoginState();
        loginState().userId = QStringLiteral("AD");
    }
    // `screen` is a `QPointer`, so if the screen already deleted itself on reset, this deletes
    // null and does nothing.
    void TearDown() override {
        delete screen;
        resetLoginState();
    }
    void open() {
        screen = new Multiuser(db());
        screen->show();
    }
    QPushButton* button(const char* name) { return screen->findChild<QPushButton*>(QLatin1String(name)); }
    // Becomes null as soon as the widget is destroyed, which lets tests accept either a hidden or
    // a deleted screen after a reset.
    QPointer<Multiuser> screen;
};

}  // namespace

TEST_F(MultiuserScreen, WithTheLockFreeBothButtonsAreDisabled) {
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Reset"));
    EXPECT_FALSE(button("Command1")->isEnabled());
    EXPECT_FALSE(button("Command3")->isEnabled());
}

TEST_F(MultiuserScreen, ResetWithATypedReasonFreesTheLockLogsItAndCloses) {
    // With Status set to 'n' the screen opens with Command1 enabled, and the reset later makes
    // `saveLockFree` true.
    db().exec(QStringLiteral("UPDATE status SET Status = 'n'"));
    open();
    ASSERT_TRUE(button("Command1")->isEnabled());
    auto* frame = screen->findChild<QGroupBox*>(QStringLiteral("Frame2"));
    auto* reason = screen->findChild<QLineEdit*>(QStringLiteral("Text1"));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(reason->text(), QStringLiteral("-"));

    // Command3 swaps itself for the note frame, and Command2 swaps them back; the typed reason
    // must survive the frame being hidden.
    button("Command3")->click();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(button("Command3")->isVisible());
    reason->setText(QStringLiteral("Listrik padam waktu simpan penjualan"));
    button("Command2")->click();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(button("Command3")->isVisible());

    // The fixed clock holds only while `at` is in scope, so the `tanggal` written by the click
    // below is exactly the formatted string compared further down.
    clock::FixedClock at(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    button("Command1")->click();
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    QSqlQuery q = db().exec(QStringLiteral("SELECT tanggal, oleh, alasan, modul FROM reset_log"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2024-03-15 09:30:00"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Admin"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Listrik padam waktu simpan penjualan"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("ACC"));
    // A successful reset shows no message at all.
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(MultiuserScreen, ResetWithoutAReasonLogsADash) {
    db().exec(QStringLiteral("UPDATE status SET Status = 'n'"));
    open();
    button("Command1")->click();
    // Text1 starts out holding "-", so a reason left untouched is logged as that dash.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT alasan FROM reset_log")).toString(), QStringLiteral("-"));
}

TEST_F(MultiuserScreen, TheNoteIsTypedAndTheResetMadeByKeyboard) {
    db().exec(QStringLiteral("UPDATE status SET Status = 'n'"));
    open();
    // Key clicks go to the focus widget only once the window is active, so without this the focus
    // checks below would fail.
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    auto* frame = screen->findChild<QGroupBox*>(QStringLiteral("Frame2"));
    auto* reason = screen->findChild<QLineEdit*>(QStringLiteral("Text1"));

    button("Command3")->setFocus();
    QTest::keyClick(button("Command3"), Qt::Key_Return);
    ASSERT_TRUE(frame->isVisible());
    // Opening the note moves focus straight to the reason field, so typing needs no click.
    ASSERT_EQ(QApplication::focusWidget(), reason);
    QTest::keyClicks(reason, QStringLiteral("Komputer kasir mati"));
    // Enter in the note moves to its OK; Enter there closes the note.
    QTest::keyClick(reason, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), button("Command2"));
    QTest::keyClick(button("Command2"), Qt::Key_Return);
    EXPECT_FALSE(frame->isVisible());

    button("Command1")->setFocus();
    QTest::keyClick(button("Command1"), Qt::Key_Return);
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT alasan FROM reset_log")).toString(),
              QStringLiteral("Komputer kasir mati"));
}
