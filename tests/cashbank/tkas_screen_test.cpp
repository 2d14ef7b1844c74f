// The voucher screen and the bank screens driven by their keys: lines by
// account number and through the picker, the entry rules, the bank by code
// and through the bank picker, the save, and the bank list's guards.
#include "cashbank/ui/bank_list.h"
#include "cashbank/ui/dbank.h"
#include "cashbank/ui/tkas.h"
#include "cashbank_fixture.h"
#include "ledger/picker_support.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/report_preview.h"
#include "support/checked.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

using namespace bx;
using namespace bx::test;

namespace {

// Collects every visible top-level Dbank window. Tests find the picker a click opened by comparing
// this list before and after, and TearDown closes what is still open.
std::vector<Dbank*> openBankPickers() {
    std::vector<Dbank*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<Dbank*>(w); p && p->isVisible()) out.push_back(p);
    return out;
}

// Each test starts with one shown Tkas in screen. open() makes more, and every screen it makes is
// kept in screens and deleted in TearDown.
class TkasScreen : public CashBankTest {
protected:
    void SetUp() override {
        CashBankTest::SetUp();
        screen = open();
    }
    void TearDown() override {
        // Pickers and previews are closed and their deferred deletions flushed first; only then
        // are the screens deleted and the base teardown run.
        closePickers();
        for (Dbank* p : openBankPickers()) p->close();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<report::ReportPreview*>(w)) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (Tkas* s : screens) delete s;
        CashBankTest::TearDown();
    }
    Tkas* open() {
        auto* s = new Tkas(db());
        // With deletion on close turned off, closing a screen (as Keluar does) only hides it, so
        // the delete in TearDown is the only one.
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        screens.push_back(s);
        return s;
    }
    template <typename W = QLineEdit>
    W* child(const char* name, Tkas* s = nullptr) {
        return (s ? s : screen)->findChild<W*>(QLatin1String(name));
    }
    void type(const char* box, const QString& text, Tkas* s = nullptr) {
        // The text is selected first so the keys replace the box's content, and Return commits it,
        // which is what the screen's entry rules react to.
        QLineEdit* edit = child(box, s);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString text(const char* name, Tkas* s = nullptr) { return child(name, s)->text(); }
    Tkas* screen = nullptr;
    std::vector<Tkas*> screens;
};

TEST_F(TkasScreen, OpensOnTheCashFrameWithAProposedNumber) {
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Transaksi Kas-Bank"));
    EXPECT_EQ(child<QComboBox>("Combo1")->currentText(), QStringLiteral("Transaksi Kas"));
    EXPECT_TRUE(child<QWidget>("Frame1")->isVisible());
    EXPECT_FALSE(child<QWidget>("Frame1b")->isVisible());
    EXPECT_TRUE(child<QRadioButton>("Option1")->isChecked());
    // A new screen proposes the next cash-in number and today's date, with "-" as the reference.
    // Printing (Command1) stays disabled until a save.
    EXPECT_EQ(text("txtnomor"), QStringLiteral("KM0324A10001"));
    EXPECT_EQ(text("Text2"), QStringLiteral("15/03/2024"));
    EXPECT_EQ(text("txtref"), QStringLiteral("-"));
    EXPECT_EQ(child<QWidget>("Frame1")->palette().color(QPalette::Window), QColor(223, 224, 192));
    EXPECT_FALSE(child<QWidget>("Frame3")->isVisible());  // job costing is off
    EXPECT_FALSE(child<QPushButton>("Command1")->isEnabled());

    // Choosing the payment option switches the proposed number to the KK prefix and changes the
    // frame's colour.
    child<QRadioButton>("Option2")->click();
    EXPECT_EQ(text("txtnomor"), QStringLiteral("KK0324A10001"));
    EXPECT_EQ(child<QWidget>("Frame1")->palette().color(QPalette::Window), QColor(192, 192, 255));
}

TEST_F(TkasScreen, ACashReceiptOfTwoLinesIsEnteredByKeysAndSaved) {
    type("txtket", QStringLiteral("Setoran toko"));
    type("tkode", kPenjualan);
    EXPECT_EQ(screen->cashFrame()->grid()->cell(1, 2), QStringLiteral("Penjualan"));
    // A zero amount is refused with a message, and no line is added to the grid.
    type("txtjumlah", QStringLiteral("0"));  // refused
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral("Jumlah harus diisi !"));
    EXPECT_EQ(screen->cashFrame()->grid()->count(), 0);
    // Each Return in the amount box commits a line. Two lines of 300 and 200 give a total of
    // 500.00, and the second row's first cell holds its line number 2.
    type("txtjumlah", QStringLiteral("300"));
    type("tkode", kHutang);
    type("txtjumlah", QStringLiteral("200"));
    EXPECT_EQ(screen->cashFrame()->grid()->count(), 2);
    EXPECT_EQ(screen->cashFrame()->grid()->cell(2, 0), QStringLiteral("2"));
    EXPECT_EQ(text("txttotal"), QStringLiteral("500.00"));

    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral("Data sudah disimpan !"));
    // After a save the save button is disabled and printing becomes possible.
    EXPECT_FALSE(child<QPushButton>("cmdsimpan")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("Command1")->isEnabled());
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT debet FROM hkasbank")).toDouble(), 500);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 500);
    expectRunningTotalsMatchLines(db(), kLaba);

    // Command1 shows the print choice frame, and Command5 opens the SlipTransKas preview and hides
    // the frame again.
    child<QPushButton>("Command1")->click();
    EXPECT_TRUE(child<QWidget>("Frame5")->isVisible());
    child<QPushButton>("Command5")->click();
    EXPECT_NE(report::ReportPreview::find(QStringLiteral("SlipTransKas")), nullptr);
    EXPECT_FALSE(child<QWidget>("Frame5")->isVisible());

    // The validation slip by keys: an arrow to "Validasi", Enter prints.
    child<QPushButton>("Command1")->click();
    // The right arrow moves the check from Option3 to Option4, and Return on Option4 prints the
    // validation slip.
    QTest::keyClick(child<QRadioButton>("Option3"), Qt::Key_Right);
    EXPECT_TRUE(child<QRadioButton>("Option4")->isChecked());
    QTest::keyClick(child<QRadioButton>("Option4"), Qt::Key_Return);
    EXPECT_NE(report::ReportPreview::find(QStringLiteral("DataReport10")), nullptr);
    // The screen keeps its place on "Cetak" for the next print.
    EXPECT_EQ(screen->focusWidget(), child<QPushButton>("Command1"));
}

TEST_F(TkasScreen, DeletingTheOnlyLineLeavesAZeroTotal) {
    type("tkode", kPenjualan);
    type("txtjumlah", QStringLiteral("1250.5"));
    EXPECT_EQ(text("txttotal"), QStringLiteral("1,250.50"));
    // Rows are counted from 1 here, as cell(1, 2) above shows. Row 1 is selected before "tombol"
    // deletes it.
    screen->cashFrame()->grid()->setRow(1);
    child<QPushButton>("tombol")->click();
    EXPECT_EQ(screen->cashFrame()->grid()->count(), 0);
    EXPECT_EQ(text("txttotal"), QStringLiteral("0.00"));
    // With the grid empty the save is refused with the missing-detail message, and hkasbank stays
    // empty.
    child<QPushButton>("cmdsimpan")->click();  // nothing to save
    EXPECT_EQ(lastOf(messages.messages()).text,
              QStringLiteral("Masih ada data yang belum diisi: Detail Transaksi Kas !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 0);
}

TEST_F(TkasScreen, AnAmountEditedWithoutEnterStillSavesHeaderEqualToLines) {
    type("tkode", kPenjualan);
    type("txtjumlah", QStringLiteral("300"));
    type("tkode", kHutang);
    type("txtjumlah", QStringLiteral("200"));
    // Back on line 1, the amount changed but not confirmed.
    screen->cashFrame()->grid()->setRow(1);
    QLineEdit* amount = child("txtjumlah");
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("350"));
    EXPECT_EQ(text("txttotal"), QStringLiteral("500.00"));  // shown total not yet recomputed
    child<QPushButton>("cmdsimpan")->click();
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT debet FROM hkasbank")).toDouble(), 550);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sum(kredit) FROM dkasbank")).toDouble(), 550);
    EXPECT_EQ(text("txttotal"), QStringLiteral("550.00"));
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(TkasScreen, AnAmountLeftByTabCountsInTheTotalAndInTheSave) {
    // The screen is made the active window so Tab moves focus as it would for a user.
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    type("txtket", QStringLiteral("Setoran toko"));
    type("tkode", kPenjualan);
    QLineEdit* amount = child("txtjumlah");
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("1234567890"));
    QTest::keyClick(amount, Qt::Key_Tab);  // not Enter: the line is not committed
    // Leaving the box by Tab already updates the shown total, although no line was committed with
    // Return.
    EXPECT_EQ(text("txttotal"), QStringLiteral("1,234,567,890.00"));
    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    // The save still stores the uncommitted amount as one line, and the header equals it.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT debet FROM hkasbank")).toDouble(), 1234567890);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sum(kredit) FROM dkasbank")).toDouble(), 1234567890);
    EXPECT_EQ(text("txttotal"), QStringLiteral("1,234,567,890.00"));
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(TkasScreen, ABankPaymentTakesItsBankByCodeOrFromThePicker) {
    screen->switchFrame(QStringLiteral("Transaksi Bank"));
    EXPECT_TRUE(child<QWidget>("Frame1b")->isVisible());
    EXPECT_EQ(text("txtnomorb"), QStringLiteral("BM0324A10001"));
    child<QRadioButton>("Optbank2")->click();
    // A lower-case code is upper-cased and fills the bank's name and account number.
    type("txtkodeb", QStringLiteral("mdr"));
    EXPECT_EQ(text("txtkodeb"), QStringLiteral("MDR"));
    EXPECT_EQ(text("txtnamab"), QStringLiteral("Bank Mandiri"));
    EXPECT_EQ(text("txtrekb"), QStringLiteral("987-654"));
    // The keys go on into the reference, and what is typed replaces its "-".
    ASSERT_EQ(screen->focusWidget(), child("txtrefb"));
    QTest::keyClicks(screen->focusWidget(), QStringLiteral("PLN-12"));
    EXPECT_EQ(text("txtrefb"), QStringLiteral("PLN-12"));

    // An unknown code empties the boxes and opens the picker; "BCA" is chosen.
    type("txtkodeb", QStringLiteral("XYZ"));
    EXPECT_TRUE(text("txtkodeb").isEmpty());
    std::vector<Dbank*> pickers = openBankPickers();
    ASSERT_EQ(pickers.size(), 1u);
    EXPECT_TRUE(pickers[0]->findChild<QPushButton*>(QStringLiteral("cmdpilih"))->isVisible());
    QTest::keyClick(pickers[0]->list(), Qt::Key_Return);  // the first bank, BCA
    EXPECT_EQ(text("txtkodeb"), QStringLiteral("BCA"));
    EXPECT_EQ(text("txtnamab"), QStringLiteral("Bank Central Asia"));

    // An empty account number opens the account picker, where highlight selects kListrik before
    // Return takes it.
    type("tkodeb", QString());  // empty: the account picker
    std::vector<Dperkiraan_sok*> accountPickers = openPickers();
    ASSERT_EQ(accountPickers.size(), 1u);
    ASSERT_TRUE(highlight(accountPickers[0], kListrik));
    QTest::keyClick(accountPickers[0]->list(), Qt::Key_Return);
    EXPECT_EQ(text("tkodeb"), kListrik);
    type("txtjumlahb", QStringLiteral("1250"));
    child<QPushButton>("cmdsimpanb")->click();
    // A bank payment credits the header with 1250, and perkiraan is the chosen bank's account
    // kBca, whose balance falls by 1250.
    const QVariantList h = db().firstRow(QStringLiteral("SELECT kredit, kode_bank, nama_bank, perkiraan FROM hbank"));
    ASSERT_FALSE(h.isEmpty());
    EXPECT_DOUBLE_EQ(h[0].toDouble(), 1250);
    EXPECT_EQ(h[1].toString(), QStringLiteral("BCA"));
    EXPECT_EQ(h[3].toString(), kBca);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kBca).saldo1, -1250);
}

TEST_F(TkasScreen, ABankVoucherWithoutABankIsRefused) {
    screen->switchFrame(QStringLiteral("Transaksi Bank"));
    type("tkodeb", kPenjualan);
    type("txtjumlahb", QStringLiteral("100"));
    child<QPushButton>("cmdsimpanb")->click();
    // Saving with no bank chosen fails with a message starting "Penyimpanan gagal". Nothing is
    // stored, and the save button stays enabled so the voucher can be completed.
    EXPECT_TRUE(lastOf(messages.messages()).text.startsWith(QStringLiteral("Penyimpanan gagal")));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hbank")), 0);
    EXPECT_TRUE(child<QPushButton>("cmdsimpanb")->isEnabled());
}

TEST_F(TkasScreen, TwoCallersEachGetTheirOwnBankPicker) {
    Tkas* second = open();
    std::vector<Dbank*> pickerOf;  // by screen: the picker each one opened
    for (Tkas* s : {screen, second}) {
        s->switchFrame(QStringLiteral("Transaksi Bank"));
        // Pickers open before the click are left out, so each new one is paired with the screen
        // that opened it.
        const std::vector<Dbank*> before = openBankPickers();
        bx::test::childOf<QPushButton>(s, QStringLiteral("Command3b"))->click();
        for (Dbank* p : openBankPickers())
            if (std::find(before.begin(), before.end(), p) == before.end()) pickerOf.push_back(p);
    }
    ASSERT_EQ(pickerOf.size(), 2u);
    ASSERT_NE(pickerOf[0], pickerOf[1]);
    // The second screen's picker picks Mandiri, then the first one's its first row, BCA.
    const auto found = pickerOf[1]->list()->findItems(QStringLiteral("MDR"), Qt::MatchExactly, 0);
    ASSERT_FALSE(found.isEmpty());
    pickerOf[1]->list()->setCurrentItem(found.front());
    QTest::keyClick(pickerOf[1]->list(), Qt::Key_Return);
    QTest::keyClick(pickerOf[0]->list(), Qt::Key_Return);
    EXPECT_EQ(text("txtkodeb", screen), QStringLiteral("BCA"));
    EXPECT_EQ(text("txtkodeb", second), QStringLiteral("MDR"));
    EXPECT_EQ(screen->bankFrame()->chosenBank().perkiraan, kBca);
    EXPECT_EQ(second->bankFrame()->chosenBank().perkiraan, kMandiri);
}

// No Tkas is opened here; each test builds its own Bank list on the stack, and TearDown only
// closes account pickers and flushes deferred deletions.
class BankScreen : public CashBankTest {
protected:
    void TearDown() override {
        closePickers();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CashBankTest::TearDown();
    }
};

TEST_F(BankScreen, DeleteOfAUsedBankIsRefusedAndWithoutASelectionNothingHappens) {
    // A bank header with the first bank's code makes that bank in use, so it cannot be deleted.
    db().exec(QStringLiteral("INSERT INTO hbank (nomor, kode_bank, nama_bank) VALUES ('BM0324A10001', 'BCA', 'x')"));
    Bank list(db());
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.show();
    ASSERT_EQ(list.list()->topLevelItemCount(), 2);
    // Yes is queued for the confirmation, so the refusal that follows comes from the in-use check,
    // not from an answer of No.
    messages.answerNext(Answer::Yes);
    bx::test::childOf<QPushButton>(&list, QStringLiteral("cmdhapus"))->click();  // BCA, the current row
    EXPECT_TRUE(lastOf(messages.messages()).text.contains(QStringLiteral("tidak bisa dihapus")));
    EXPECT_EQ(rowCount(db(), QStringLiteral("bank")), 2);

    // With no current row, delete and edit do nothing: no message is added and no form is opened.
    list.list()->setCurrentItem(nullptr);
    const size_t before = messages.messages().size();
    bx::test::childOf<QPushButton>(&list, QStringLiteral("cmdhapus"))->click();
    bx::test::childOf<QPushButton>(&list, QStringLiteral("cmdkoreksi"))->click();
    EXPECT_EQ(messages.messages().size(), before);
    EXPECT_EQ(list.form(), nullptr);
}

TEST_F(BankScreen, TabGoesFromTheListStraightToTheButtons) {
    Bank list(db());
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.show();
    list.list()->setFocus();
    // Tab from the list skips the address box and lands on cmdisi.
    QTest::keyClick(list.list(), Qt::Key_Tab);  // past the address, which is only shown
    EXPECT_EQ(list.focusWidget(), list.findChild<QPushButton*>(QStringLiteral("cmdisi")));
}

TEST_F(BankScreen, ANewBankNeedsItsAccountAndACodeOfItsOwn) {
    Bank list(db());
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.show();
    bx::test::childOf<QPushButton>(&list, QStringLiteral("cmdisi"))->click();
    Isibank* form = list.form();
    ASSERT_NE(form, nullptr);
    // The form is kept alive on close and deleted at the end of the test.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    auto set = [form](const char* name, const QString& value) {
        bx::test::childOf<QLineEdit>(form, QLatin1String(name))->setText(value);
    };
    set("kode", QStringLiteral("BNI"));
    set("nama", QStringLiteral("Bank Negara Indonesia"));
    bx::test::childOf<QPushButton>(form, QStringLiteral("cmdsimpan"))->click();
    // A bank with no account number is refused with a message, and the bank table stays at two
    // rows.
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral("Nomor Perkiraan bank harus diisi !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("bank")), 2);

    set("perkiraan", kMandiri);
    bx::test::childOf<QPushButton>(form, QStringLiteral("cmdsimpan"))->click();
    // Once saved, the third bank is in the table and in the list, and the form's code box is
    // emptied for the next entry.
    EXPECT_EQ(rowCount(db(), QStringLiteral("bank")), 3);
    EXPECT_TRUE(bx::test::childOf<QLineEdit>(form, QStringLiteral("kode"))->text().isEmpty());  // ready for the next
    EXPECT_EQ(list.list()->topLevelItemCount(), 3);

    set("kode", QStringLiteral("bca"));
    set("nama", QStringLiteral("Lain"));
    set("perkiraan", kBca);
    bx::test::childOf<QPushButton>(form, QStringLiteral("cmdsimpan"))->click();
    // A lower-case copy of an existing code is refused with the taken-code text, and no row is
    // added.
    EXPECT_EQ(lastOf(messages.messages()).text, bankCodeTakenText());
    EXPECT_EQ(rowCount(db(), QStringLiteral("bank")), 3);
    delete form;
}

}  // namespace

TEST_F(TkasScreen, KeluarClosesTheScreenNotTheWindowAroundIt) {
    QWidget mainWindow;
    auto* s = new Tkas(db());
    // The screen is a child of a plain window. It is not kept in screens, so it goes when
    // mainWindow is destroyed at the end of the test.
    s->setParent(&mainWindow);
    mainWindow.show();
    s->show();
    // Keluar hides the screen but leaves the window around it shown.
    child<QPushButton>("cmdkeluar", s)->click();
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST_F(TkasScreen, AVoucherWithUnsavedLinesAsksBeforeItIsClosedAndRefusesAnAmountNotWhole) {
    type("txtket", QStringLiteral("Setoran toko"));
    type("tkode", kPenjualan);
    // "1.500.000" is no amount: refused where it is typed, no line made of it.
    type("txtjumlah", QStringLiteral("1.500.000"));
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("1,234,567.50")));
    EXPECT_EQ(screen->cashFrame()->grid()->count(), 0);
    type("txtjumlah", QStringLiteral("1500000"));
    ASSERT_EQ(screen->cashFrame()->grid()->count(), 1);
    EXPECT_EQ(text("txttotal"), QStringLiteral("1,500,000.00"));

    // "Transaksi Baru" and then "Keluar" with the line unsaved each ask;
    // "Tidak" keeps the screen and its line.
    child<QPushButton>("Command2")->click();
    ASSERT_EQ(messages.questions().size(), 1U);
    EXPECT_EQ(lastOf(messages.questions()).text, newDocumentQuestion());
    EXPECT_EQ(screen->cashFrame()->grid()->count(), 1);
    // Keluar with the line still unsaved asks the unsaved-lines question; the screen stays open
    // with its line.
    child<QPushButton>("cmdkeluar")->click();
    ASSERT_EQ(messages.questions().size(), 2U);
    EXPECT_EQ(lastOf(messages.questions()).text, unsavedLinesQuestion());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->cashFrame()->grid()->count(), 1);

    // Saved, it closes without a question.
    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral("Data sudah disimpan !"));
    // Once saved, Keluar closes the screen with no further question, so the question count stays
    // at two.
    child<QPushButton>("cmdkeluar")->click();
    EXPECT_EQ(messages.questions().size(), 2U);
    EXPECT_FALSE(screen->isVisible());
}

// A voucher line to an item's inventory account is asked about once before
// the save, naming what the stock will not show; "Tidak" stores nothing.
TEST_F(TkasScreen, ALineToAnInventoryAccountIsAskedAboutOnceBeforeTheSave) {
    // An item whose inventory account is kHutang makes the voucher's second line an inventory
    // line.
    db().exec(QStringLiteral("INSERT INTO barang (kode, nama, perkiraan_barang) VALUES ('B01', 'Beras', ?)"),
              {kHutang});
    type("txtket", QStringLiteral("Setoran toko"));
    type("tkode", kPenjualan);
    type("txtjumlah", QStringLiteral("300"));
    type("tkode", kHutang);
    type("txtjumlah", QStringLiteral("200"));
    // Answering No stores nothing and leaves the save enabled. The question uses Yes and No
    // buttons with No as the default.
    messages.answerNext(Answer::No);
    child<QPushButton>("cmdsimpan")->click();
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(lastOf(messages.questions()).text,
              QStringLiteral("Perkiraan 02.1101 Hutang Dagang adalah perkiraan persediaan: voucher ini tidak mengubah "
                             "stok barang dan tidak masuk Kartu Barang.\r\nTetap simpan ?"));
    EXPECT_EQ(lastOf(messages.questionButtons()), AskButtons::YesNoDefaultNo);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 0);
    EXPECT_TRUE(child<QPushButton>("cmdsimpan")->isEnabled());

    // Answered Yes, the same voucher is saved with one header row.
    messages.answerNext(Answer::Yes);
    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 1);
}
