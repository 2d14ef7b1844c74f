// "Daftar BG" and "Pencairan BG": lists with totals, "Cairkan" enabling, the
// incoming clearing with a charge typed without Enter, the outgoing clearing
// and its refusal without a bank account.
#include "bg_fixture.h"
#include "cashbank/ui/bg_list.h"
#include "cashbank/ui/dbank.h"
#include "platform/ui/number_box.h"
#include "support/checked.h"
#include "support/real_questions.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

// Opens the BG screen over four uncleared BGs: two received ('mb'), GM01 at 1,000,000 and GM02 at
// 250,000.25, and two issued ('kb'), GK01 with its bank account already set and GK02 with no bank
// at all.
class BgListScreen : public BgTest {
protected:
    void SetUp() override {
        BgTest::SetUp();
        db().exec(QStringLiteral(
            "INSERT INTO bg (nomor, no_bg, bank, jumlah, tgl_terima, tgl_cair, kode_pelanggan, pelanggan, "
            "kode_pemasok, pemasok, nama_bank, perkiraan, deskripsi, Status) VALUES "
            "('GM01', 'BG-1', 'BRI', 1000000, '2024-03-01', '2024-03-15', 'C01', 'Toko Maju', NULL, NULL, NULL, "
            "NULL, NULL, 'mb'), "
            "('GM02', 'BG-2', 'BNI', 250000.25, '2024-03-01', '2024-03-20', 'C02', 'Toko Jaya', NULL, NULL, NULL, "
            "NULL, NULL, 'mb'), "
            "('GK01', 'CK-1', 'BCA', 300000, '2024-03-02', '2024-03-15', NULL, NULL, 'S01', 'CV Sumber', "
            "'Bank Central Asia', '01.1104', 'Bank BCA', 'kb'), "
            "('GK02', 'CK-2', NULL, 50000, '2024-03-02', '2024-03-15', NULL, NULL, 'S01', 'CV Sumber', NULL, NULL, "
            "NULL, 'kb')"));
        screen = std::make_unique<BG>(db());
        screen->show();
    }
    // Closes any clearing dialog or bank picker a test left open and flushes deferred deletes, so
    // those windows are gone before the screen is reset and the base teardown runs.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Bgcair*>(w) || qobject_cast<Dbank*>(w)) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        screen.reset();
        BgTest::TearDown();
    }
    // Reads one of the screen's named total boxes (Text1 to Text4) as shown, with thousands commas
    // and two decimals.
    QString total(const char* name) { return bx::test::childOf<QLineEdit>(screen, QLatin1String(name))->text(); }
    QPushButton* button(const char* name) { return screen->findChild<QPushButton*>(QLatin1String(name)); }
    // Held by pointer so TearDown decides when the screen is destroyed, after its dialogs.
    std::unique_ptr<BG> screen;
};

// Rows keep their insert order: the cursor starts on BG-1, and Down lands on BG-2.
TEST_F(BgListScreen, TheKeysStartInTheUnclearedListAndTabReachesCairkan) {
    QTreeWidget* mb = screen->grid(BgList::MasukBelumCair);
    ASSERT_EQ(screen->focusWidget(), mb);
    QTest::keyClick(mb, Qt::Key_Down);
    EXPECT_EQ(mb->currentItem()->text(1), QStringLiteral("BG-2"));
    // The highlight moves with the cursor: the row shown is the row cleared.
    ASSERT_EQ(mb->selectedItems().size(), 1);
    EXPECT_EQ(mb->selectedItems().first(), mb->currentItem());
    QTest::keyClick(mb, Qt::Key_Tab);
    EXPECT_EQ(screen->focusWidget(), screen->findChild<QPushButton*>(QStringLiteral("Command1")));
}

// fill reloads the list so the new row is in it; the stored ISO dates must show as dd/MM/yyyy and
// still fit their columns.
TEST_F(BgListScreen, ChequeNumbersNamesAndDatesShowWhole) {
    db().exec(
        QStringLiteral("INSERT INTO bg (nomor, no_bg, bank, jumlah, tgl_terima, tgl_cair, kode_pelanggan, "
                       "pelanggan, Status) VALUES ('GM03', 'BRI-5521034-A', 'Bank Rakyat Indonesia', "
                       "2500000000, '2024-12-28', '2025-01-31', 'C03', 'Koperasi Karyawan Sejahtera', 'mb')"));
    screen->fill(BgList::MasukBelumCair);
    QTreeWidget* mb = screen->grid(BgList::MasukBelumCair);
    const QFontMetrics metrics = mb->fontMetrics();
    // No. BG, Nama Bank, Pelanggan, Tgl.Terima, Tgl.Cair: each wider than its longest text.
    const std::pair<int, const char*> cells[] = {{1, "BRI-5521034-A"},
                                                 {2, "Bank Rakyat Indonesia"},
                                                 {3, "Koperasi Karyawan Sejahtera"},
                                                 {5, "28/12/2024"},
                                                 {6, "31/01/2025"}};
    // Each check compares the column width with the pixel advance of the text in the list's own
    // font.
    for (const auto& [column, text] : cells) {
        SCOPED_TRACE(text);
        EXPECT_GT(mb->columnWidth(column), metrics.horizontalAdvance(QString::fromLatin1(text)));
    }
}

TEST_F(BgListScreen, IncomingClearingWithAChargeTypedWithoutEnter) {
    // Text1 is the uncleared received total, 1,000,000 + 250,000.25 = 1,250,000.25; Text2, the
    // cleared total, starts at zero.
    EXPECT_EQ(total("Text1"), QStringLiteral("1,250,000.25"));
    EXPECT_EQ(total("Text2"), QStringLiteral("0.00"));
    EXPECT_TRUE(button("Command1")->isEnabled());
    QTreeWidget* mb = screen->grid(BgList::MasukBelumCair);
    mb->setCurrentItem(mb->topLevelItem(0));
    button("Command1")->click();
    Bgcair* dialog = nullptr;
    // Picks the visible clearing dialog among the top-level windows; if several match, the last
    // one wins.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Bgcair*>(w); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    // The dialog starts with the amount of the BG chosen in the list.
    EXPECT_EQ(bx::test::childOf<QLineEdit>(dialog, QStringLiteral("text2"))->text(), QStringLiteral("1,000,000.00"));
    auto* charge = dialog->findChild<QLineEdit*>(QStringLiteral("Text5"));
    charge->selectAll();
    QTest::keyClicks(charge, QStringLiteral("5000"));  // no Enter
    bx::test::childOf<QPushButton>(dialog, QStringLiteral("Command2"))->click();

    // The journal balances on the BG amount of 1,000,000, while the cash entry gets 1,000,000 less
    // the 5,000 charge, so the charge typed without Enter was still taken.
    const QVariantList sums = rowOf(db(), QStringLiteral("SELECT sum(debet), sum(kredit) FROM djurnal"));
    EXPECT_DOUBLE_EQ(sums[0].toDouble(), 1000000);
    EXPECT_DOUBLE_EQ(sums[1].toDouble(), 1000000);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT debet FROM hkasbank")).toDouble(), 995000);
    // GM01 moves from the uncleared total to the cleared one, leaving 250,000.25 uncleared.
    EXPECT_EQ(total("Text1"), QStringLiteral("250,000.25"));
    EXPECT_EQ(total("Text2"), QStringLiteral("1,000,000.00"));
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(BgListScreen, OutgoingClearingAsksClearsAndRefusesABgWithoutAccount) {
    QTreeWidget* kb = screen->grid(BgList::KeluarBelumCair);
    // The first attempt must fail: CK-2 has no bank account, so the refusal is shown and no
    // journal header is written.
    kb->setCurrentItem(kb->topLevelItem(1));  // CK-2, no bank yet
    messages.answerNext(Answer::Yes);
    button("Command2")->click();
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral(" Isi (pilih) dulu nama Bank rekening giro nya "));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);

    kb->setCurrentItem(kb->topLevelItem(0));
    messages.answerNext(Answer::Yes);
    button("Command2")->click();
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral(" Bg Sudah dicairkan."));
    // Text3 falls from 350,000 to GK02's 50,000, and Text4 now holds GK01's 300,000; the bank
    // header credits that same amount.
    EXPECT_EQ(total("Text3"), QStringLiteral("50,000.00"));
    EXPECT_EQ(total("Text4"), QStringLiteral("300,000.00"));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT kredit FROM hbank")).toDouble(), 300000);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// The clearing question asked by the real message box: a hurried Enter
// answers "Tidak" and clears nothing; "Ya" by a click clears the BG.
TEST_F(BgListScreen, EnterOnTheClearingQuestionClearsNothing) {
    QTreeWidget* kb = screen->grid(BgList::KeluarBelumCair);
    kb->setCurrentItem(kb->topLevelItem(0));
    // A snapshot of every table, compared after the Enter answer to prove nothing at all was
    // written.
    const std::vector<QString> before = databaseContents(db());
    QStringList asked = answerRealQuestions([&] { button("Command2")->click(); }, RealAnswer::Enter);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("dicairkan?"))) << asked[0].toStdString();
    EXPECT_TRUE(databaseContents(db()) == before) << "Enter cleared the BG";
    // The row is set current again before the second try, which must clear GK01 exactly once, into
    // one bank header.
    kb->setCurrentItem(kb->topLevelItem(0));
    asked = answerRealQuestions([&] { button("Command2")->click(); }, RealAnswer::ClickYa);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hbank")), 1);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT kredit FROM hbank")).toDouble(), 300000);
}

// The bank picker of a BG use shows only the button the caller asked for,
// and Enter in its list picks as that button does.
Dbank* openBankPicker() {
    // Returns the last visible bank picker among the top-level windows, or nullptr when none
    // opened.
    Dbank* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<Dbank*>(w); p && p->isVisible()) found = p;
    return found;
}

// QList::value(0) gives nullptr when no row has that code in column 0.
void highlightBank(Dbank* picker, const QString& kode) {
    picker->list()->setCurrentItem(picker->list()->findItems(kode, Qt::MatchExactly, 0).value(0));
}

TEST_F(BgListScreen, SettingTheBankOfAnIssuedBgByDoubleClick) {
    QTreeWidget* kb = screen->grid(BgList::KeluarBelumCair);
    QTreeWidgetItem* ck2 = kb->topLevelItem(1);
    ASSERT_EQ(ck2->text(1), QStringLiteral("CK-2"));

    // "No": no picker.
    messages.answerNext(Answer::No);
    // Emitting the signal directly runs the screen's double-click handling without mouse geometry.
    emit kb->itemDoubleClicked(ck2, 1);
    ASSERT_FALSE(messages.questions().empty());
    EXPECT_EQ(lastOf(messages.questions()).text, QStringLiteral("BG No : CK-2 Isi / Edit Nama Bank nya?"));
    EXPECT_EQ(lastOf(messages.questions()).title, QStringLiteral("KONFIRMASI"));
    EXPECT_EQ(openBankPicker(), nullptr);

    messages.answerNext(Answer::Yes);
    emit kb->itemDoubleClicked(ck2, 1);
    Dbank* picker = openBankPicker();
    ASSERT_NE(picker, nullptr);
    // Of all the picker's pick buttons, only Command7 may be shown.
    for (const QString& name : Dbank::pickButtonNames())
        EXPECT_EQ(!bx::test::childOf<QPushButton>(picker, name)->isHidden(), name == QLatin1String("Command7"))
            << name.toStdString();
    highlightBank(picker, QStringLiteral("MDR"));
    // QPointer becomes null if the picker is deleted, so the check passes whether Enter closed it
    // or deleted it.
    QPointer<Dbank> alive(picker);
    QTest::keyClick(picker->list(), Qt::Key_Return);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!alive || !alive->isVisible());

    // The four bank fields take the chosen bank, while the amount, the status and the maturity
    // date stay as seeded.
    const QVariantList row = rowOf(
        db(),
        QStringLiteral(
            "SELECT Bank, nama_bank, perkiraan, deskripsi, jumlah, Status, tgl_cair FROM bg WHERE nomor = 'GK02'"));
    EXPECT_EQ(row[0].toString(), QStringLiteral("MDR"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("Bank Mandiri"));
    EXPECT_EQ(row[2].toString(), kMandiri);
    EXPECT_EQ(row[3].toString(), QStringLiteral("Bank Mandiri"));
    EXPECT_DOUBLE_EQ(row[4].toDouble(), 50000);
    EXPECT_EQ(row[5].toString(), QStringLiteral("kb"));
    EXPECT_EQ(row[6].toString(), QStringLiteral("2024-03-15"));
    // The list shows the bank at once, and the BG now clears from it.
    kb = screen->grid(BgList::KeluarBelumCair);
    ASSERT_EQ(kb->topLevelItemCount(), 2);
    EXPECT_EQ(kb->topLevelItem(1)->text(2), QStringLiteral("MDR"));
    EXPECT_EQ(kb->topLevelItem(1)->text(3), QStringLiteral("Bank Mandiri"));
    // The total still counts both issued BGs, 300,000 + 50,000, since neither has cleared.
    EXPECT_EQ(total("Text3"), QStringLiteral("350,000.00"));
    kb->setCurrentItem(kb->topLevelItem(1));
    messages.answerNext(Answer::Yes);
    button("Command2")->click();
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral(" Bg Sudah dicairkan."));
    // Clearing the 50,000 issued BG credits the bank account, so its saldo1 ends at -50,000.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kMandiri).saldo1, -50000);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// A BG entered by hand gets its bank only here: Enter on its row asks as the
// double click does, so it can be cleared by keyboard alone.
TEST_F(BgListScreen, EnterOnAnIssuedBgOpensItsBankChoice) {
    QTreeWidget* kb = screen->grid(BgList::KeluarBelumCair);
    // The list needs focus for the keyclick to reach it, with column 1 as the current cell.
    kb->setFocus();
    kb->setCurrentItem(kb->topLevelItem(1), 1);
    messages.answerNext(Answer::Yes);
    QTest::keyClick(kb, Qt::Key_Return);
    ASSERT_FALSE(messages.questions().empty());
    EXPECT_EQ(lastOf(messages.questions()).text, QStringLiteral("BG No : CK-2 Isi / Edit Nama Bank nya?"));
    Dbank* picker = openBankPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(bx::test::childOf<QPushButton>(picker, QStringLiteral("Command7"))->isHidden());
    highlightBank(picker, QStringLiteral("BCA"));
    bx::test::childOf<QPushButton>(picker, QStringLiteral("Command7"))->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Command7 wrote the highlighted bank's account, the same one GK01 was seeded with.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT perkiraan FROM bg WHERE nomor = 'GK02'")).toString(),
              QStringLiteral("01.1104"));
}

// The charge box takes the keys of a number box (no letters); a charge pasted
// in that reads as no amount is refused at Enter and at "Cairkan".
TEST_F(BgListScreen, TheChargeBoxTakesOnlyAnAmount) {
    // No row is set current here; the test only needs the dialog to open.
    bx::test::childOf<QPushButton>(screen, QStringLiteral("Command1"))->click();
    Bgcair* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Bgcair*>(w)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    auto* charge = dialog->findChild<QLineEdit*>(QStringLiteral("Text5"));
    charge->clear();
    // The letter is not typed, nor what was typed with it; the blank is, to
    // be judged with the rest.
    QTest::keyClicks(charge, QStringLiteral("5 000x"));
    // The whole typed run is kept out of the box, not just the letter.
    EXPECT_EQ(charge->text(), QString());
    QTest::keyClicks(charge, QStringLiteral("5 000,-.1"));
    // Blanks, commas, the minus sign and the dot are taken as typed; the box does not judge them
    // until Enter or leaving.
    EXPECT_EQ(charge->text(), QStringLiteral("5 000,-.1"));
    // "0.500" is 0.50, shown so as soon as the box is left.
    charge->setText(QStringLiteral("0.500"));
    QApplication::setActiveWindow(dialog);
    charge->setFocus();
    // Leaving the box by Tab makes it reformat its text to two decimals.
    QTest::keyClick(charge, Qt::Key_Tab);
    EXPECT_EQ(charge->text(), QStringLiteral("0.50"));
    // "5 000" is no amount: the box refuses it at Enter with the form expected,
    // and the clearing refuses it too.
    charge->setText(QStringLiteral("5 000"));
    // processEvents lets the refusal raised at Enter reach the message recorder before it is
    // checked.
    QTest::keyClick(charge, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(lastOf(messages.messages()).text, numberRefusal(QStringLiteral("5 000"), NumberKind::Amount));
    // The refusal gives the expected form as an example amount.
    EXPECT_TRUE(lastOf(messages.messages()).text.contains(QStringLiteral("1,234,567.50")));
    // Calling cairkan directly checks the dialog's own refusal, apart from the box: no journal is
    // written and GM01 stays uncleared.
    dialog->cairkan();
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral("Biaya Administrasi harus diisi dengan angka !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM bg WHERE nomor = 'GM01'")).toString(),
              QStringLiteral("mb"));
}

TEST_F(BgListScreen, TheBankOfABgGoneMeanwhileIsNotWritten) {
    QTreeWidget* kb = screen->grid(BgList::KeluarBelumCair);
    messages.answerNext(Answer::Yes);
    emit kb->itemDoubleClicked(kb->topLevelItem(1), 1);
    Dbank* picker = openBankPicker();
    ASSERT_NE(picker, nullptr);
    // The row is removed while the picker is open, so the pick targets a BG that no longer exists.
    db().exec(QStringLiteral("DELETE FROM bg WHERE nomor = 'GK02'"));
    bx::test::childOf<QPushButton>(picker, QStringLiteral("Command7"))->click();
    // Three rows remain, the four seeded less the deleted one, so the pick did not bring GK02
    // back; the list is refreshed to its one remaining issued BG.
    EXPECT_EQ(rowCount(db(), QStringLiteral("bg")), 3);
    EXPECT_EQ(screen->grid(BgList::KeluarBelumCair)->topLevelItemCount(), 1);
}

TEST_F(BgListScreen, ClearingIntoABankTakesTheBankChosenByEnter) {
    QTreeWidget* mb = screen->grid(BgList::MasukBelumCair);
    mb->setCurrentItem(mb->topLevelItem(0));
    button("Command1")->click();
    Bgcair* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Bgcair*>(w); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    // The arrows choose "Bank" and open nothing; Enter opens the picker.
    auto* kas = dialog->findChild<QRadioButton*>(QStringLiteral("optkas"));
    kas->setFocus();
    // Right moves the radio choice to optbank without opening the picker; only Enter on it opens
    // the picker.
    QTest::keyClick(kas, Qt::Key_Right);
    auto* bank = dialog->findChild<QRadioButton*>(QStringLiteral("optbank"));
    EXPECT_TRUE(bank->isChecked());
    EXPECT_EQ(openBankPicker(), nullptr);
    QTest::keyClick(bank, Qt::Key_Return);
    Dbank* picker = openBankPicker();
    ASSERT_NE(picker, nullptr);
    // The picker opened from the clearing dialog shows Command5, not Command7.
    EXPECT_FALSE(bx::test::childOf<QPushButton>(picker, QStringLiteral("Command5"))->isHidden());
    highlightBank(picker, QStringLiteral("MDR"));
    QTest::keyClick(picker->list(), Qt::Key_Return);
    // Enter in the picker's list fills the dialog's code, name, account and description boxes from
    // the highlighted bank.
    EXPECT_EQ(bx::test::childOf<QLineEdit>(dialog, QStringLiteral("txtkode"))->text(), QStringLiteral("MDR"));
    EXPECT_EQ(bx::test::childOf<QLineEdit>(dialog, QStringLiteral("txtnama"))->text(), QStringLiteral("Bank Mandiri"));
    EXPECT_EQ(bx::test::childOf<QLineEdit>(dialog, QStringLiteral("tperkiraan"))->text(), kMandiri);
    EXPECT_EQ(bx::test::childOf<QLineEdit>(dialog, QStringLiteral("tdeskripsi"))->text(),
              QStringLiteral("Bank Mandiri"));
    auto* charge = dialog->findChild<QLineEdit*>(QStringLiteral("Text5"));
    charge->selectAll();
    QTest::keyClicks(charge, QStringLiteral("5000"));
    QTest::keyClick(charge, Qt::Key_Return);
    bx::test::childOf<QPushButton>(dialog, QStringLiteral("Command2"))->click();
    // 1,000,000.00 less 5,000.00 into Mandiri; "bg" credited the BG amount.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kMandiri).saldo1, 995000);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kAdmin).saldo1, 5000);
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT sum(kredit) FROM djurnal WHERE perkiraan = ?"), {kBg}).toDouble(), 1000000);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT debet FROM hbank")).toDouble(), 995000);
    expectRunningTotalsMatchLines(db(), kLaba);
}

}  // namespace
