// The linking-accounts screen: its tabs, the picker of each role, the saves,
// the completeness check and the hidden maintenance entries.
#include "core/login_state.h"
#include "core/settings.h"
#include "ledger/ui/hubung.h"
#include "ledger_fixture.h"
#include "picker_support.h"
#include "support/checked.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// Each test gets a shown Hubung screen over a ledger whose penghubung table holds the ten roles
// that SetUp inserts, with every right granted through the login flag.
class HubungScreen : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // The flag holds one character per right, 59 in all; the repair test sets single positions
        // to '0' to deny a right, so position 40 is right 41.
        loginState().flag = QString(59, QLatin1Char('1'));
        // Pairs of role code and account number; several roles share an account, so one coa row
        // can back more than one role.
        const std::pair<const char*, QString> roles[] = {
            {"bkb", kListrik}, {"bkj", kPenjualan}, {"kas", kKas}, {"umb", kKas},    {"umj", kHutang},
            {"pb", kListrik},  {"pj", kHutang},     {"bg", kKas},  {"ag", kListrik}, {"hg", kHutang}};
        // Each role row copies its number and description from coa, so the stored name always
        // matches the chart; an account missing from coa would make the SELECT return nothing, and
        // no row would be inserted.
        for (const auto& [kode, account] : roles)
            db().exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) "
                                     "SELECT ?, perkiraan, deskripsi FROM coa WHERE perkiraan = ?"),
                      {QString::fromLatin1(kode), account});
        screen = new Hubung(db());
        // Closing the screen through its own buttons must not delete it, because TearDown and
        // several tests delete it themselves and would otherwise free it twice.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
    }
    void TearDown() override {
        // Pickers opened from the screen are closed before the screen is deleted, so none outlives
        // it.
        closePickers();
        delete screen;
        LedgerTest::TearDown();
    }
    // The default type lets child("t1") find a number box; findChild searches every descendant,
    // including boxes on tabs not shown, and returns nullptr when no name matches.
    template <typename W = QLineEdit>
    W* child(const char* name) {
        return screen->findChild<W*>(QLatin1String(name));
    }
    Hubung* screen = nullptr;
};

}  // namespace

TEST_F(HubungScreen, OpensOnTheFreightTabAndEachTabReadsItsRows) {
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Nomor Perkiraan Penghubung"));
    auto* tabs = child<QTabWidget>("SSTab1");
    // Index 3 is the profit tab, 4 the VAT tab and 5 the giro tab; the tests below select tabs by
    // these indexes.
    ASSERT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Rugi / Laba"));
    EXPECT_EQ(child("t1")->text(), kListrik);
    EXPECT_EQ(child("t2")->text(), QStringLiteral("Biaya Listrik"));
    EXPECT_EQ(child("t3")->text(), kPenjualan);
    EXPECT_EQ(child("Text12")->text(), QStringLiteral("Biaya Kirim"));
    EXPECT_EQ(child("Text11")->text(), QStringLiteral("0"));

    // The row is changed after the screen has opened; the giro tab still shows the new values, so
    // that tab reads its rows when it is selected.
    db().exec(QStringLiteral("UPDATE penghubung SET perkiraan = ?, deskripsi = 'Modal Disetor' WHERE kode = 'hg'"),
              {kModal});
    tabs->setCurrentIndex(5);
    EXPECT_EQ(child("Text6")->text(), kModal);
    EXPECT_EQ(child("Text5")->text(), QStringLiteral("Modal Disetor"));
    // The bg role is untouched and still shows the account SetUp gave it.
    EXPECT_EQ(child("Text1")->text(), kKas);
}

// 'rl' is not among the ten roles SetUp inserts, yet t15 shows the profit account.
TEST_F(HubungScreen, TheProfitRoleIsChosenFromModalAccountsAndItsSaveMovesTheMark) {
    child<QTabWidget>("SSTab1")->setCurrentIndex(3);
    EXPECT_EQ(child("t15")->text(), kLaba);
    child<QPushButton>("Command6")->click();
    ASSERT_EQ(openPickers().size(), 1u);
    Dperkiraan_sok* picker = bx::test::found(bx::test::firstOf(openPickers()), "Dperkiraan_sok");
    // The profit role opens the picker with the Modal filter, so only the two MODAL accounts are
    // listed.
    EXPECT_EQ(listedNumbers(picker), (QStringList{kModal, kLaba}));
    EXPECT_FALSE(bx::test::childOf<QPushButton>(picker, QStringLiteral("Command21"))->isHidden());
    ASSERT_TRUE(highlight(picker, kModal));
    // Clicking the picker's own pick button hands the highlighted row to both t15 and t16.
    bx::test::childOf<QPushButton>(picker, QStringLiteral("Command21"))->click();
    EXPECT_EQ(child("t15")->text(), kModal);
    EXPECT_EQ(child("t16")->text(), QStringLiteral("Modal Disetor"));

    // Saving moves the kode2 mark in coa from the old profit account to the new one.
    child<QPushButton>("Command14")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan!"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'rl'")).toString(), kModal);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT kode2 FROM coa WHERE perkiraan = ?"), {kModal}).toString(),
              QStringLiteral("d"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT kode2 FROM coa WHERE perkiraan = ?"), {kLaba}).toString(),
              QStringLiteral("1"));

    // A typed number that is no detail MODAL account is refused; the mark stays.
    child("t15")->setText(kHutang);
    // The refused save leaves both the stored role and the kode2 marks as they were.
    child<QPushButton>("Command14")->click();
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("bukan perkiraan detail MODAL")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'rl'")).toString(), kModal);
}

TEST_F(HubungScreen, TheVatTabSavesItsRolesCaptionsAndRates) {
    child<QTabWidget>("SSTab1")->setCurrentIndex(4);
    child<QPushButton>("Command11")->click();  // VAT on sales: the default list
    Dperkiraan_sok* picker = bx::test::found(bx::test::firstOf(openPickers()), "Dperkiraan_sok");
    // The VAT pickers use the default list, which leaves out the profit account.
    EXPECT_FALSE(listedNumbers(picker).contains(kLaba));
    ASSERT_TRUE(highlight(picker, kModal));
    QTest::keyClick(picker->list(), Qt::Key_Return);
    EXPECT_EQ(child("t19")->text(), kModal);

    // An emptied rate box is saved as "0", as the p6 check below shows.
    child("Text8")->clear();
    QTest::keyClicks(child("Text10"), QStringLiteral("x"));  // letters never reach a rate box
    child("Text10")->setText(QStringLiteral("12"));
    child("Text9")->setText(QStringLiteral("PPN Keluaran 12%"));
    // One save writes the role to penghubung and the rate and caption boxes to the settings keys
    // p6, p8 and p7.
    child<QPushButton>("Command15")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan!"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'pj'")).toString(), kModal);
    EXPECT_EQ(settingValue(db(), QStringLiteral("p6")), QStringLiteral("0"));
    EXPECT_EQ(settingValue(db(), QStringLiteral("p8")), QStringLiteral("12"));
    EXPECT_EQ(settingValue(db(), QStringLiteral("p7")), QStringLiteral("PPN Keluaran 12%"));

    // Emptying t18 alone is enough for the refusal that names the purchase row.
    child("t18")->clear();
    child<QPushButton>("Command15")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Masih ada data yang belum diisi: Transaksi Pembelian !"));
}

TEST_F(HubungScreen, CompletenessCheckTellsItsFinding) {
    child<QPushButton>("Command5")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tidak ada masalah pada setup perkiraan penghubung !"));
    // '01.9999' is not in coa, so the check reports the cash role by its code.
    db().exec(QStringLiteral("UPDATE penghubung SET perkiraan = '01.9999' WHERE kode = 'kas'"));
    child<QPushButton>("Command5")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Ada masalah pada setup KAS !"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
}

TEST_F(HubungScreen, HiddenRepairAppearsOnASpaceOnlyWithTheRepairsRight) {
    auto* repair = child<QPushButton>("Command16");
    QString flag(59, QLatin1Char('1'));
    flag[40] = QLatin1Char('0');  // right 41 "Melakukan BackUp/Compact" denied
    loginState().flag = flag;
    // Space only reveals the button; with right 41 denied it stays hidden.
    QTest::keyClick(screen, Qt::Key_Space);
    EXPECT_TRUE(repair->isHidden());
    // The button asks what the repair itself asks: right 41, not right 35 "File".
    flag = QString(59, QLatin1Char('1'));
    flag[34] = QLatin1Char('0');
    loginState().flag = flag;
    QTest::keyClick(screen, Qt::Key_Space);
    EXPECT_FALSE(repair->isHidden());
    // Hidden again, so the next Space has to show it anew.
    repair->hide();

    loginState().flag = QString(59, QLatin1Char('1'));
    QTest::keyClick(screen, Qt::Key_Space);
    EXPECT_FALSE(repair->isHidden());
    // A dated journal header with one line that has no date, the case the repair fills in.
    db().exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal) VALUES ('GL0324A10009', '2024-03-09')"));
    db().exec(QStringLiteral("INSERT INTO djurnal (nomor, perkiraan, debet) VALUES ('GL0324A10009', ?, 1)"), {kKas});
    // Every undated line at once: asked first, naming how many.
    messages.answerNext(Answer::Yes);
    // The Yes answer is queued before the click, because the question is asked while the click is
    // handled.
    repair->click();
    ASSERT_FALSE(messages.questions().empty());
    EXPECT_EQ(messages.questions().back().text,
              QStringLiteral("1 baris jurnal tanpa tanggal akan diisi dengan tanggal jurnalnya.\r\n"
                             "Lanjutkan pembetulan ?"));
    // "sudah" is the message shown after the repair has run.
    EXPECT_EQ(messages.lastText(), QStringLiteral("sudah"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tanggal FROM djurnal")).toString(), QStringLiteral("2024-03-09"));
}

TEST_F(HubungScreen, TheDeleteKeyStillEditsARateBox) {
    QLineEdit* rate = child("Text11");
    rate->setText(QStringLiteral("15"));
    rate->setCursorPosition(0);
    // The desktop sends Delete with the text DEL (0x7f), as X11 and Wayland do.
    QTest::sendKeyEvent(QTest::Click, rate, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
    // With the cursor at 0, Delete removes the '1' of "15"; toStdString gives readable output on
    // failure.
    EXPECT_EQ(rate->text().toStdString(), "5");
}

TEST_F(HubungScreen, ATypedNumberShowsItsNameAndAnUnknownOneIsRefusedOnSave) {
    child<QTabWidget>("SSTab1")->setCurrentIndex(1);
    QLineEdit* number = child("t5");
    QLineEdit* name = child("t6");
    EXPECT_EQ(name->text(), QStringLiteral("Kas"));
    // Selecting all first makes the typed number replace the old one.
    number->selectAll();
    QTest::keyClicks(number, kModal);
    EXPECT_EQ(name->text(), QStringLiteral("Modal Disetor"));
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), QString());  // "03.110" names no account

    number->setText(QString());
    QTest::keyClicks(number, QStringLiteral("01.9999"));
    EXPECT_EQ(name->text(), QString());
    // The save checks only the number against coa, so the stored role stays kKas.
    name->setText(QStringLiteral("Kas Besar"));  // a name typed by hand does not help
    child<QPushButton>("Command7")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Nomor perkiraan 01.9999 tidak ada di daftar perkiraan !"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'kas'")).toString(), kKas);

    number->selectAll();
    // A heading account still shows its name in the box but is refused on save because it is not a
    // detail account.
    QTest::keyClicks(number, kHeading);
    EXPECT_EQ(name->text(), QStringLiteral("AKTIVA LANCAR"));
    child<QPushButton>("Command7")->click();
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Perkiraan 01.1000 bukan perkiraan detail, tidak bisa menjadi perkiraan penghubung !"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'kas'")).toString(), kKas);

    number->selectAll();
    QTest::keyClicks(number, kModal);
    child<QPushButton>("Command7")->click();
    // The saved description comes from coa, not from the name box.
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan!"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT deskripsi FROM penghubung WHERE kode = 'kas'")).toString(),
              QStringLiteral("Modal Disetor"));
}

TEST_F(HubungScreen, OpensOnTheFirstNumberAndTabReachesSimpanAfterTheBoxes) {
    // A fresh, active screen is needed so that the first focus is the one the screen sets at
    // start.
    delete screen;
    screen = new Hubung(db());
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->show();
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    EXPECT_EQ(QApplication::focusWidget(), child("t1"));
    QStringList visited;
    // At most 20 Tab presses, so a focus chain that never reaches cmdsimpan fails the test instead
    // of looping forever.
    for (int i = 0; i < 20 && QApplication::focusWidget() != child<QPushButton>("cmdsimpan"); ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), child<QPushButton>("cmdsimpan")) << visited.join(u' ').toStdString();
    // All eight boxes of the first tab must be passed before "Simpan" is reached.
    for (const char* box : {"t1", "t2", "Text12", "Text11", "t3", "t4", "Text14", "Text13"})
        EXPECT_TRUE(visited.contains(QLatin1String(box))) << box << " " << visited.join(u' ').toStdString();
}

namespace {

// Each role's number box emptied by keys and its tab's "Simpan" clicked: the
// refusal names the role by the caption its row shows, and the keys go back
// to that number box.
TEST_F(HubungScreen, AnEmptyRoleIsNamedByItsRowsCaptionAndTakesTheKeys) {
    // Each case gives the tab index, the number box to empty, the save button of that tab and the
    // caption the refusal must name.
    const struct {
        int tab;
        const char* box;
        const char* save;
        const char* caption;
    } cases[] = {
        {0, "t1", "cmdsimpan", "Transaksi Pembelian"},
        {0, "t3", "cmdsimpan", "Transaksi Penjualan"},
        {1, "t5", "Command7", "Kas"},
        {2, "t11", "Command13", "Piutang Uang Muka"},
        {2, "t13", "Command13", "Hutang Uang Muka"},
        {3, "t15", "Command14", "Laba Tahun Berjalan"},
        {4, "t17", "Command15", "Transaksi Pembelian"},
        {4, "t19", "Command15", "Transaksi Penjualan"},
        {5, "Text1", "Command17", "Penerimaan Pembayaran menggunakan BG"},
        {5, "Text3", "Command17", "Administrasi Pencairan BG"},
        {5, "Text6", "Command17", "BG keluar yang belum di cairkan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // Every case starts from a new screen, so an earlier refusal or focus change cannot carry
        // over.
        delete screen;
        screen = new Hubung(db());
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
        QApplication::setActiveWindow(screen);
        auto* tabs = child<QTabWidget>("SSTab1");
        tabs->setCurrentIndex(c.tab);
        QLineEdit* number = child(c.box);
        // The click gives the box focus the way a user would, before the keys empty it.
        QTest::mouseClick(number, Qt::LeftButton);
        number->selectAll();
        QTest::keyClick(number, Qt::Key_Backspace);
        ASSERT_TRUE(number->text().isEmpty());
        // The messages are cleared so that lastText reflects only this save.
        messages.clear();
        // The save button is looked up on the current tab page, so the click goes to that tab's
        // own "Simpan".
        QTest::mouseClick(tabs->currentWidget()->findChild<QPushButton*>(QLatin1String(c.save)), Qt::LeftButton);
        EXPECT_EQ(messages.lastText(),
                  QStringLiteral("Masih ada data yang belum diisi: %1 !").arg(QLatin1String(c.caption)));
        // After the refusal, focus must be back on the emptied number box.
        EXPECT_EQ(QApplication::focusWidget(), number);
    }
}

}  // namespace
