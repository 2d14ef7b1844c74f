/*
 * Drives the user-administration screens through their widgets against a test database: the
 * new-user form, the rights editor for the accounting and cashier groups, the customer
 * cashier-password screen, the reminder screen and the password-change screen. The fixture seeds
 * four users with different rights strings, and the two added with "r" are the ones the cashier
 * editor lists. Each test builds a screen and hands it to show(). It then finds children by object
 * name, clicks and types, and checks the recorded message boxes and the rows left in user1 or
 * pelanggan. The screen is held in a QPointer, so a screen that deleted itself, or one a test
 * already deleted, reads as null.
 */
#include "core/scramble.h"
#include "core/ui/screen_registry.h"
#include "core/ui/users_screens.h"
#include "platform/clock.h"
#include "support/checked.h"
#include "support/test_db.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace bx;

namespace {

// Builds a rights string of n allowed positions; ones(59) is what the accounting editor saves with
// all 59 boxes ticked.
QString ones(int n) { return QString(n, QLatin1Char('1')); }
// Builds a rights string of n denied positions, used to pad an expected flag to its full 59
// characters.
QString zeros(int n) { return QString(n, QLatin1Char('0')); }

class UserScreens : public test::DbTest {
protected:
    // Seeds AD with addUser's default flag and SR with "0" plus 58 ones, so SR's first right is
    // denied and the string is 59 long. K1 gets 23 ones and K2 only "10", the short string the
    // cashier editor warns about.
    void SetUp() override {
        m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("admin123"));
        m_db.addUser(QStringLiteral("SR"), QStringLiteral("Sari"), QStringLiteral("sari2024"),
                     QStringLiteral("0") + ones(58));
        m_db.addUser(QStringLiteral("K1"), QStringLiteral("Kasir"), QStringLiteral("kasir1"), ones(23),
                     QStringLiteral("r"));
        m_db.addUser(QStringLiteral("K2"), QStringLiteral("Kasir Pendek"), QStringLiteral("kasir2"),
                     QStringLiteral("10"), QStringLiteral("r"));
    }
    // Deleting a null QPointer does nothing, so this holds whether the screen closed itself, a
    // test deleted it, or it is still open.
    void TearDown() override { delete screen; }
    template <class T>
    T* child(const QString& name) {
        // findChild searches the whole widget tree by object name and gives null when no child has
        // that name.
        return screen->findChild<T*>(name);
    }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) { return child<QPushButton>(QString::fromLatin1(name)); }
    // The boxes are named Check1_0 to Check1_58, and box(i) drives character i of the flag string;
    // for example, ticking box(1) and box(4) saves "01001" followed by zeros.
    QCheckBox* box(int i) { return child<QCheckBox>(QStringLiteral("Check1_%1").arg(i)); }
    // Stores the widget before showing it, so the lookup helpers and TearDown reach the screen a
    // test is working on.
    void show(QWidget* w) {
        screen = w;
        screen->show();
    }
    // Reads a user's stored rights string by user id, so a save can be checked character by
    // character.
    QString flagOf(const char* id) {
        return db()
            .scalar(QStringLiteral("SELECT Flag FROM user1 WHERE user_id = ?"), {QString::fromLatin1(id)})
            .toString();
    }
    QPointer<QWidget> screen;
};

}  // namespace

// Exercises the new-user form for the accounting group, from select-all through a refused empty
// save to a saved two-right user.
TEST_F(UserScreens, NewAccountingUserWithTwoRightsTicked) {
    show(new NewUserScreen(db(), UserGroup::Accounting));
    // The boxes sit on the nine tabs, captions as the new-user screen shows them.
    auto* tabs = screen->findChild<QTabWidget*>();
    ASSERT_TRUE(tabs);
    // The 59 boxes are spread over these nine tabs; box(58) is the last one.
    ASSERT_EQ(tabs->count(), 9);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("File"));
    EXPECT_EQ(tabs->tabText(8), QStringLiteral("Lain-lain"));
    EXPECT_EQ(box(6)->text(), QStringLiteral("Melihat Daftar transaksi"));
    EXPECT_FALSE(box(58)->isChecked());
    EXPECT_EQ(edit("baru1")->maxLength(), 12);
    EXPECT_EQ(edit("txtid")->maxLength(), 2);

    // Select all, then the hidden extra button unticks all again.
    EXPECT_EQ(button("Command2")->text(), QStringLiteral("Bisa Semua"));
    // The extra untick button only appears after select-all has been pressed, and it hides again
    // once it has unticked everything.
    EXPECT_FALSE(button("Command4")->isVisible());
    button("Command2")->click();
    EXPECT_TRUE(box(0)->isChecked() && box(58)->isChecked());
    EXPECT_EQ(button("Command2")->text(), QStringLiteral("Tidak Bisa Semua"));
    EXPECT_TRUE(button("Command4")->isVisible());
    button("Command4")->click();
    EXPECT_FALSE(box(0)->isChecked() || box(58)->isChecked());
    EXPECT_EQ(button("Command2")->text(), QStringLiteral("Bisa Semua"));
    EXPECT_FALSE(button("Command4")->isVisible());

    // With every field empty, one information box names all four missing fields together, not one
    // field per click.
    button("Command1")->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).text,
              QStringLiteral("Data harus dilengkapi !\nNama User, User ID, Password, Ulangi Password belum diisi."));
    EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).title, QStringLiteral("Pesan"));
    EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).icon, MessageIcon::Information);

    edit("txtuser")->setText(QStringLiteral("Budi"));
    edit("txtid")->setText(QStringLiteral("BU"));
    edit("baru1")->setText(QStringLiteral("budi"));
    edit("baru2")->setText(QStringLiteral("budi"));
    box(1)->setChecked(true);
    box(4)->setChecked(true);
    button("Command1")->click();
    // box(1) and box(4) set characters 1 and 4, giving "01001"; the 54 zeros bring it to 59, so
    // unticked rights are stored as "0" and not left out.
    EXPECT_EQ(flagOf("BU"), QStringLiteral("01001") + zeros(54));
    // A successful save closes the form; if the screen deletes itself on close, the QPointer is
    // already null.
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
}

TEST_F(UserScreens, ReservedIdIsRefusedOnLeavingTheBox) {
    show(new NewUserScreen(db(), UserGroup::Accounting));
    screen->activateWindow();
    // The window must be active so that moving focus out of the id box delivers the focus-out
    // event that runs the reserved-id check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    for (const char* id : {"EX", "ex"}) {
        messages.clear();
        edit("txtid")->setFocus();
        edit("txtid")->setText(QString::fromLatin1(id));
        edit("baru1")->setFocus();
        // Only the upper-case form is refused and emptied; the lower-case "ex" passes untouched,
        // so the check is case-sensitive.
        if (QLatin1String(id) == QLatin1String("EX")) {
            ASSERT_EQ(messages.messages().size(), 1u) << id;
            EXPECT_EQ(messages.lastText(), QStringLiteral(" Gunakan Kde yang lain..."));
            EXPECT_TRUE(edit("txtid")->text().isEmpty());
        } else {
            EXPECT_TRUE(messages.messages().empty());
            EXPECT_EQ(edit("txtid")->text(), QStringLiteral("ex"));
        }
    }
}

// Loads the accounting users into the grid, moves between them by mouse and keys, saves a full
// flag, and checks that a name typed outside the group and password text are both kept away.
TEST_F(UserScreens, RightsEditorLoadsChoosesAndSaves) {
    show(new RightsEditor(db(), UserGroup::Accounting));
    auto* grid = child<QTableWidget>(QStringLiteral("flexgrid"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("No."));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral(" Nama User"));
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("2"));
    // The first user is shown at once.
    EXPECT_EQ(edit("txtuser")->text(), QStringLiteral("Admin"));
    // AD, the first row, is loaded when the editor opens, before any click.
    EXPECT_TRUE(box(0)->isChecked());

    // A click chooses Sari, whose first right is denied.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 1)).center());
    EXPECT_EQ(edit("txtuser")->text(), QStringLiteral("Sari"));
    EXPECT_FALSE(box(0)->isChecked());
    EXPECT_TRUE(box(1)->isChecked());
    // Up shows the row current when the key goes down (Sari), then the selection moves.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(edit("txtuser")->text(), QStringLiteral("Sari"));
    EXPECT_EQ(grid->currentRow(), 0);
    // Down from row 0 loads the row that was current before the key moved the selection, which is
    // row 0, AD. The edit box therefore trails the selection by one step.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(edit("txtuser")->text(), QStringLiteral("Admin"));

    // Tick everything and save: 59 "1".
    for (int i = 0; i < 59; ++i) box(i)->setChecked(true);
    // Ticking all 59 boxes and saving stores ones(59) for the loaded user.
    button("Command1")->click();
    EXPECT_EQ(flagOf("AD"), ones(59));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));

    // A name that is no user of the group writes nothing.
    edit("txtuser")->setText(QStringLiteral("Kasir"));
    box(0)->setChecked(false);
    // The save looks the user up by the text in txtuser, not by the grid row. K1 belongs to the
    // cashier group, so the message appears and K1's flag stays ones(23).
    button("Command1")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("User tidak terdaftar ! "));
    EXPECT_EQ(flagOf("K1"), ones(23));

    // No password value ever reaches a widget.
    EXPECT_FALSE(edit("txtpass")->isEnabled());
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        for (const QString& secret : {QStringLiteral("admin123"), QStringLiteral("sari2024"),
                                      MixChars(QStringLiteral("admin123")), MixChars(QStringLiteral("sari2024"))}) {
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                EXPECT_NE(e->text(), secret);
            }
            if (auto* l = qobject_cast<QLabel*>(w)) {
                EXPECT_NE(l->text(), secret);
            }
        }
    }
    // The grid cells are checked only against the plain form of AD's password.
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            EXPECT_FALSE(grid->item(r, c)->text().contains(QStringLiteral("admin123")));
}

// Opens and saves a 4-character accounting flag unchanged: 4 stored characters, 52 filled
// positions and "001" make the 59 saved.
TEST_F(UserScreens, ShortAccountingFlagSavedUnchangedDeniesNothingNew) {
    db().exec(QStringLiteral("UPDATE user1 SET Flag = '0101' WHERE user_id = 'AD'"));
    show(new RightsEditor(db(), UserGroup::Accounting));
    button("Command1")->click();
    const QString saved = flagOf("AD");
    ASSERT_EQ(saved.size(), 59);
    // Denied before: position 1 (exact "0"), 3, and the reminders 57, 58.
    QString expected = QStringLiteral("0101") + ones(52) + QStringLiteral("001");
    // The positions missing from the short string come back allowed, except the last two named in
    // the comment above, which come back denied.
    EXPECT_EQ(saved, expected);
}

// In the cashier editor, the first row opens without complaint. Choosing K2, whose flag is only
// "10", raises one critical message, yet the boxes still take the two characters it has.
TEST_F(UserScreens, CashierEditorWarnsOfAShortFlag) {
    show(new RightsEditor(db(), UserGroup::Cashier));
    auto* grid = child<QTableWidget>(QStringLiteral("flexgrid"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_TRUE(messages.messages().empty());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 1)).center());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Data Hak Akses untuk nama ini kurang lengkap "));
    EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).icon, MessageIcon::Critical);
    EXPECT_TRUE(box(0)->isChecked());   // "1" from the short string
    EXPECT_FALSE(box(1)->isChecked());  // "0"
}

// Covers both customer cases: one with no password (NULL) and one with a stored password that must
// be confirmed first.
TEST_F(UserScreens, CustomerCashierPassword) {
    db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, pass) VALUES ('P1', 'Toko A', NULL)"));
    db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, pass) VALUES ('P2', 'Toko B', 'lama')"));
    // Each call deletes the previous screen and sets the customer code in Text3 before showing the
    // new one.
    auto open = [this](const char* kode) {
        delete screen;
        auto* w = new CashierPasswordScreen(db());
        bx::test::childOf<QLineEdit>(w, QStringLiteral("Text3"))->setText(QString::fromLatin1(kode));
        show(w);
    };
    auto pass = [this](const char* kode) {
        return db()
            .scalar(QStringLiteral("SELECT pass FROM pelanggan WHERE kode = ?"), {QString::fromLatin1(kode)})
            .toString();
    };

    // No password yet: no old-password row, "Simpan" enabled.
    open("P1");
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Password Pelanggan"));
    QStringList captions;
    for (QLabel* label : screen->findChildren<QLabel*>()) captions << label->text();
    for (const char* caption : {"Kode   :", "Nama  :", "Password Lama :", "Password Baru  :"})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(caption))) << caption;
    EXPECT_FALSE(edit("Text1")->isVisible());
    EXPECT_EQ(edit("Text2")->maxLength(), 15);
    ASSERT_TRUE(button("Command1")->isEnabled());
    // The trailing blank is dropped: "baru " is stored as "baru".
    edit("Text2")->setText(QStringLiteral("baru "));
    // The next confirmation box is answered Yes, so the save goes ahead after the one question.
    messages.answerNext(Answer::Yes);
    button("Command1")->click();
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(bx::test::elementAt(messages.questions(), 0).text,
              QStringLiteral("Yakin ingin mengganti password dengan yang baru ?"));
    EXPECT_EQ(bx::test::elementAt(messages.questions(), 0).title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Password baru sudah disimpan... "));
    EXPECT_EQ(pass("P1"), QStringLiteral("baru"));

    // With a password: a wrong old one changes nothing.
    messages.clear();
    open("P2");
    EXPECT_TRUE(edit("Text1")->isVisible());
    // With a stored password, saving and the new-password box stay disabled until the old password
    // is confirmed with Return.
    EXPECT_FALSE(button("Command1")->isEnabled());
    EXPECT_FALSE(edit("Text2")->isEnabled());
    edit("Text1")->setText(QStringLiteral("salah"));
    QTest::keyClick(edit("Text1"), Qt::Key_Return);
    // A wrong old password only shows the message; the buttons stay disabled and the stored value
    // is unchanged.
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Password salah... "));
    EXPECT_FALSE(button("Command1")->isEnabled());
    EXPECT_EQ(pass("P2"), QStringLiteral("lama"));

    // The right one, then an empty new password clears it.
    edit("Text1")->setText(QStringLiteral("lama"));
    QTest::keyClick(edit("Text1"), Qt::Key_Return);
    ASSERT_TRUE(button("Command1")->isEnabled());
    EXPECT_TRUE(edit("Text2")->isEnabled());
    messages.answerNext(Answer::Yes);
    button("Command1")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Password baru sudah disimpan... "));
    // After the right old password, saving an empty new password stores an empty value, which
    // clears the customer's password.
    EXPECT_TRUE(pass("P2").isEmpty());
}

// Pins today's date with FixedClock and replaces both list screens with stubs that record each
// opening and delete themselves on close.
TEST_F(UserScreens, ReminderMessagesAndTheListRequested) {
    const QDate today(2026, 12, 13);
    clock::FixedClock fixed(today);
    QStringList opened;
    registerScreen(QStringLiteral("Bpiutang2"), [&opened] {
        opened << QStringLiteral("Bpiutang2");
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    registerScreen(QStringLiteral("Bhutang2"), [&opened] {
        opened << QStringLiteral("Bhutang2");
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    // A message appears unless a row is open ("b") and due exactly today; a settled row or one due
    // yesterday both give the message.
    const struct {
        const char* due;
        const char* status;
        bool message;
    } cases[] = {
        {"2026-12-13", "b", false},  // due today and open: no message
        {"2026-12-13", "l", true},   // settled
        {"2026-12-12", "b", true},   // due yesterday
    };
    for (const auto& c : cases) {
        db().exec(QStringLiteral("DELETE FROM piutang"));
        db().exec(QStringLiteral("DELETE FROM hutang"));
        db().exec(QStringLiteral("INSERT INTO piutang (nomor, jatuh_tempo, Status) VALUES ('N1', ?, ?)"),
                  {QString::fromLatin1(c.due), QString::fromLatin1(c.status)});
        db().exec(QStringLiteral("INSERT INTO hutang (nomor, jatuh_tempo, Status) VALUES ('N1', ?, ?)"),
                  {QString::fromLatin1(c.due), QString::fromLatin1(c.status)});
        delete screen;
        show(new ReminderScreen(db()));
        // Command2 is the receivables button and Command1 the payables one; each is checked
        // against every case.
        for (const char* b : {"Command2", "Command1"}) {
            messages.clear();
            opened.clear();
            button(b)->click();
            const bool receivables = QLatin1String(b) == QLatin1String("Command2");
            if (c.message) {
                ASSERT_EQ(messages.messages().size(), 1u) << c.due << c.status << b;
                EXPECT_EQ(messages.lastText(), receivables
                                                   ? QStringLiteral("Tidak ada piutang yang ditagih hari ini !")
                                                   : QStringLiteral("Tidak ada hutang yang harus dibayar hari ini !"));
                EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).title, QStringLiteral("Pesan"));
            } else {
                EXPECT_TRUE(messages.messages().empty()) << c.due << c.status << b;
            }
            // Closing any open instance of either list leaves neither open before the next click.
            for (const char* list : {"Bpiutang2", "Bhutang2"})
                if (QWidget* w = openInstance(QString::fromLatin1(list))) w->close();
            // Each button opens its own list whether or not the message was shown, and never opens
            // the other list.
            EXPECT_EQ(opened, QStringList{receivables ? QStringLiteral("Bpiutang2") : QStringLiteral("Bhutang2")});
        }
    }
    // The stub factories capture the local list by reference, so they are removed before it goes
    // out of scope.
    unregisterScreen(QStringLiteral("Bpiutang2"));
    unregisterScreen(QStringLiteral("Bhutang2"));
}

// Checks the change-password screen: masked 12-character boxes, the repeat check on Return, the
// empty-form message, and a save for a cashier user.
TEST_F(UserScreens, PasswordChangeScreen) {
    show(new PasswordScreen(db()));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Ubah Password"));
    for (const char* name : {"txtPassword", "baru1", "baru2"}) {
        EXPECT_EQ(edit(name)->maxLength(), 12) << name;
        EXPECT_EQ(edit(name)->echoMode(), QLineEdit::Password) << name;
    }
    // Enter in the repeat box compares it with the new password.
    edit("baru1")->setText(QStringLiteral("baru"));
    edit("baru2")->setText(QStringLiteral("bar"));
    // Return in the repeat box compares it with baru1; on a mismatch, the box is emptied along
    // with the message.
    QTest::keyClick(edit("baru2"), Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Harus sama dengan password sebelumnya !"));
    EXPECT_TRUE(edit("baru2")->text().isEmpty());

    messages.clear();
    button("Command1")->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).text, QStringLiteral("User dan Password harus diisi !"));
    EXPECT_EQ(bx::test::elementAt(messages.messages(), 0).icon, MessageIcon::Information);

    // A cashier user's password, found by the trimmed name.
    edit("txtuser")->setText(QStringLiteral(" Kasir "));
    edit("txtPassword")->setText(QStringLiteral("kasir1"));
    edit("baru1")->setText(QStringLiteral("kasir9"));
    edit("baru2")->setText(QStringLiteral("kasir9"));
    messages.clear();
    button("Command1")->click();
    // A successful change shows no message box, and the new password is stored in MixChars form.
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Password FROM user1 WHERE user_id = 'K1'")).toString(),
              MixChars(QStringLiteral("kasir9")));
}

// Runs the same Enter check on the accounting and cashier new-user forms and on the
// change-password screen.
TEST_F(UserScreens, EnterInTheRepeatedPasswordComparesItWithTheFirst) {
    const struct {
        const char* screen;
        const char* first;
    } cases[] = {{"frmtambah", "baru1"}, {"frmtambah2", "baru1"}, {"ganti", "baru1"}};
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.screen);
        if (name == QLatin1String("ganti"))
            show(new PasswordScreen(db()));
        else
            show(new NewUserScreen(db(),
                                   name == QLatin1String("frmtambah") ? UserGroup::Accounting : UserGroup::Cashier));
        // The window must be active for QApplication::focusWidget to report the focus the checks
        // below rely on.
        QApplication::setActiveWindow(screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen)) << c.screen;
        QLineEdit* repeat = edit("baru2");
        edit(c.first)->setText(QStringLiteral("rahasia"));

        // A different repeat is emptied with a message; the focus stays.
        repeat->setFocus();
        QTest::keyClicks(repeat, QStringLiteral("rahasib"));
        messages.clear();
        QTest::keyClick(repeat, Qt::Key_Return);
        EXPECT_EQ(messages.lastText(), QStringLiteral("Harus sama dengan password sebelumnya !")) << c.screen;
        EXPECT_TRUE(repeat->text().isEmpty()) << c.screen;
        // After a mismatch, focus stays in the repeat box so the password can be typed again.
        EXPECT_EQ(QApplication::focusWidget(), repeat) << c.screen;

        // The same one (blanks aside) moves on and is kept.
        QTest::keyClicks(repeat, QStringLiteral("rahasia "));
        messages.clear();
        QTest::keyClick(repeat, Qt::Key_Return);
        EXPECT_TRUE(messages.messages().empty()) << c.screen;
        EXPECT_EQ(repeat->text(), QStringLiteral("rahasia ")) << c.screen;
        EXPECT_NE(QApplication::focusWidget(), repeat) << c.screen;
        EXPECT_TRUE(screen->isAncestorOf(QApplication::focusWidget())) << c.screen;
        // Deleting here nulls the QPointer, so the next show() starts clean and TearDown's delete
        // does nothing.
        delete screen;
    }
}

// In both editors, Tab moves focus from the grid to txtuser without changing the current row.
TEST_F(UserScreens, TabLeavesTheUserListOfBothRightsEditors) {
    for (UserGroup group : {UserGroup::Accounting, UserGroup::Cashier}) {
        show(new RightsEditor(db(), group));
        QApplication::setActiveWindow(screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        auto* grid = child<QTableWidget>(QStringLiteral("flexgrid"));
        ASSERT_GE(grid->rowCount(), 2);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), edit("txtuser"));
        EXPECT_EQ(grid->currentRow(), 0);  // the chosen row stays as it was
        delete screen;
    }
}
