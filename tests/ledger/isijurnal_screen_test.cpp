// The journal entry screen driven by its keys: lines by account number and
// through the picker, the entry rules, the save and the print.
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "ledger/ui/isijurnal.h"
#include "ledger_fixture.h"
#include "picker_support.h"
#include "platform/format.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "support/checked.h"
#include "support/real_questions.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class IsijurnalScreen : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        screen = open();
    }
    void TearDown() override {
        closePickers();
        for (Isijurnal* s : screens) delete s;
        if (auto* preview = report::ReportPreview::find(QStringLiteral("isijurnalr"))) delete preview;
        LedgerTest::TearDown();
    }
    Isijurnal* open() {
        auto* s = new Isijurnal(db());
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        screens.push_back(s);
        return s;
    }
    template <typename W = QLineEdit>
    W* child(const char* name, Isijurnal* s = nullptr) {
        return (s ? s : screen)->findChild<W*>(QLatin1String(name));
    }
    void type(const char* box, const QString& text, Isijurnal* s = nullptr) {
        QLineEdit* edit = child(box, s);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // One line: account by number, then the amount in its box.
    void enterLine(const QString& account, const char* side, const char* amount, Isijurnal* s = nullptr) {
        type("tkode", account, s);
        type(side, QString::fromLatin1(amount), s);
    }
    QString text(const char* name) { return child(name)->text(); }
    Isijurnal* screen = nullptr;
    std::vector<Isijurnal*> screens;
};

}  // namespace

TEST_F(IsijurnalScreen, OpensWithANumberTodayAndAnEmptyGrid) {
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Transaksi Jurnal"));
    EXPECT_EQ(text("txtnomor"), QStringLiteral("GL0324A10001"));
    EXPECT_EQ(text("Text2"), QStringLiteral("15/03/2024"));
    auto* grid = child<QTableWidget>("flexgrid");
    EXPECT_GE(grid->rowCount(), 9);  // blank lines below; no fixed number of lines
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Nama Perkiraan"));
    EXPECT_EQ(text("tdebet"), QStringLiteral("0"));
    EXPECT_EQ(screen->gridRow(), 1);
    EXPECT_EQ(screen->gridRowCount(), 0);
    EXPECT_FALSE(child<QPushButton>("tombol")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("Command3")->isHidden());
    EXPECT_TRUE(child<QPushButton>("cmdsimpan2")->isHidden());
    // The first box the user types in has the focus, not the read-only number.
    EXPECT_EQ(screen->focusWidget(), child<QDateEdit>("DTPicker1"));
}

TEST_F(IsijurnalScreen, EntersABalancedJournalByNumberAndThroughThePickerAndSavesIt) {
    type("txtref", QStringLiteral("JV-031"));
    child("txtket")->setText(QStringLiteral("Penjualan tunai"));
    enterLine(kKas, "debet", "1000");
    EXPECT_EQ(screen->cell(1, 2), QStringLiteral("Kas"));
    EXPECT_EQ(screen->cell(1, 3), QStringLiteral("1,000.00"));
    EXPECT_EQ(screen->cell(1, 4), QStringLiteral("0"));
    EXPECT_EQ(screen->gridRow(), 2);
    EXPECT_EQ(screen->gridRowCount(), 1);

    // Line 2 through the picker: Enter in the empty account box.
    QTest::keyClick(child("tkode"), Qt::Key_Return);
    ASSERT_EQ(openPickers().size(), 1u);
    Dperkiraan_sok* picker = bx::test::found(bx::test::firstOf(openPickers()), "Dperkiraan_sok");
    EXPECT_FALSE(listedNumbers(picker).contains(kLaba));
    EXPECT_FALSE(bx::test::childOf<QPushButton>(picker, QStringLiteral("Command12"))->isHidden());
    ASSERT_TRUE(highlight(picker, kPenjualan));
    QTest::keyClick(picker->list(), Qt::Key_Return);
    EXPECT_EQ(text("tkode"), kPenjualan);
    EXPECT_EQ(screen->cell(2, 1), kPenjualan);
    EXPECT_EQ(screen->cell(2, 2), QStringLiteral("Penjualan"));
    EXPECT_EQ(text("debet"), QStringLiteral("0"));
    EXPECT_EQ(screen->focusWidget(), child("debet"));
    type("debet", QStringLiteral("0"));  // a zero debit moves on to the credit
    EXPECT_EQ(screen->focusWidget(), child("kredit"));
    type("kredit", QStringLiteral("600"));

    enterLine(kHutang, "kredit", "400");
    EXPECT_EQ(screen->gridRowCount(), 3);
    EXPECT_EQ(text("tdebet"), QStringLiteral("1,000.00"));
    EXPECT_EQ(text("tkredit"), QStringLiteral("1,000.00"));
    EXPECT_EQ(text("selisih"), QStringLiteral("0.00"));

    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    EXPECT_FALSE(child<QPushButton>("cmdsimpan")->isEnabled());

    QSqlQuery h = db().exec(QStringLiteral("SELECT nomor, no_ref, keterangan, jumlah, kode, status FROM hjurnal"));
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("GL0324A10001"));
    EXPECT_EQ(h.value(1).toString(), QStringLiteral("JV-031"));
    EXPECT_EQ(h.value(2).toString(), QStringLiteral("Penjualan tunai"));
    EXPECT_DOUBLE_EQ(h.value(3).toDouble(), 1000);
    EXPECT_EQ(h.value(4).toString(), QStringLiteral("um"));
    EXPECT_EQ(h.value(5).toString(), QStringLiteral("e"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 3);
    // The posting rule: cash up by 1,000; revenue and payable up on their
    // credit side; the revenue also raises the current-year profit.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).debet1, 1000);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 1000);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPenjualan).kredit1, 600);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPenjualan).saldo1, 600);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kHutang).saldo1, 400);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).saldo1, 600);
    expectRunningTotalsMatchLines(db(), kLaba);

    // "Transaksi Baru" readies the next journal.
    child<QPushButton>("Command2")->click();
    EXPECT_EQ(text("txtnomor"), QStringLiteral("GL0324A10002"));
    EXPECT_EQ(screen->gridRowCount(), 0);
    EXPECT_EQ(screen->cell(1, 1), QString());
    EXPECT_EQ(text("txtref"), QString());
    EXPECT_EQ(text("selisih"), QStringLiteral("0.00"));
    EXPECT_TRUE(child<QPushButton>("cmdsimpan")->isEnabled());
}

TEST_F(IsijurnalScreen, EntryRulesAndTheirMessages) {
    type("tkode", QStringLiteral("09.9999"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data tidak ditemukan"));
    EXPECT_EQ(lastOf(messages.messages()).title, QString());

    type("tkode", kKas);
    child("debet")->clear();
    QTest::keyClicks(child("debet"), QStringLiteral("1a2b"));
    EXPECT_EQ(text("debet"), QString());  // letters, and what was typed with them, are dropped
    child("debet")->clear();
    type("kredit", QStringLiteral("0"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Debet dan kredit tidak boleh sama-sama 0 !"));
    EXPECT_EQ(screen->gridRowCount(), 0);

    // A credit typed over a debit makes the line a credit line.
    type("debet", QStringLiteral("-500"));
    EXPECT_EQ(screen->cell(1, 3), QStringLiteral("-500.00"));
    enterLine(kModal, "debet", "1000");
    enterLine(kHutang, "kredit", "999.99");
    EXPECT_EQ(text("selisih"), QStringLiteral("-499.99"));
    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Jumlah debet dan kredit harus sama !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);

    // Removing line 1 of 3 moves the others up and recomputes both totals.
    child<QTableWidget>("flexgrid")->cellClicked(0, 1);
    EXPECT_EQ(screen->gridRow(), 1);
    EXPECT_TRUE(child<QPushButton>("tombol")->isEnabled());
    child<QPushButton>("tombol")->click();
    EXPECT_EQ(screen->gridRowCount(), 2);
    EXPECT_EQ(screen->cell(1, 1), kModal);
    EXPECT_EQ(screen->cell(2, 1), kHutang);
    EXPECT_EQ(screen->cell(3, 1), QString());
    EXPECT_EQ(text("tdebet"), QStringLiteral("1,000.00"));
    EXPECT_EQ(text("selisih"), QStringLiteral("0.01"));

    // A click far below the lines lands on the row after the last one, where "X" is off.
    child<QTableWidget>("flexgrid")->cellClicked(40, 1);
    EXPECT_EQ(screen->gridRow(), 3);
    EXPECT_FALSE(child<QPushButton>("tombol")->isEnabled());
    // Turning line 2 into a debit-less credit of 1,000 balances the journal.
    child<QTableWidget>("flexgrid")->cellClicked(1, 1);
    type("kredit", QStringLiteral("1000"));
    EXPECT_EQ(text("selisih"), QStringLiteral("0.00"));
    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
}

TEST_F(IsijurnalScreen, AHeadingTypedIntoALineIsRefusedAtTheSaveAndTheRetryPostsOnce) {
    enterLine(kHeading, "debet", "250");  // the typed lookup knows every level
    enterLine(kModal, "kredit", "250");
    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Perkiraan 01.1000 pada baris 1 bukan perkiraan detail, tidak bisa dijurnal !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_TRUE(child<QPushButton>("cmdsimpan")->isEnabled());

    // Lock busy: the warning, nothing written; freed, the same journal saves once.
    child<QTableWidget>("flexgrid")->cellClicked(0, 1);
    type("tkode", kKas);
    type("debet", QStringLiteral("250"));
    db().exec(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'"));
    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), saveLockWarningText());
    db().exec(QStringLiteral("UPDATE status SET Status = 'y' WHERE transaksi = 'simpan'"));
    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 2);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(IsijurnalScreen, ASaveThatFindsItsNumberTakenShowsTheFinalNumber) {
    Isijurnal* other = open();
    enterLine(kKas, "debet", "100", other);
    enterLine(kModal, "kredit", "100", other);
    bx::test::childOf<QPushButton>(other, QStringLiteral("cmdsimpan"))->click();
    enterLine(kListrik, "debet", "75");
    enterLine(kKas, "kredit", "75");
    EXPECT_EQ(text("txtnomor"), QStringLiteral("GL0324A10001"));
    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(text("txtnomor"), QStringLiteral("GL0324A10002"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 2);
}

TEST_F(IsijurnalScreen, EachScreenKeepsItsOwnCursorAndALatePickChangesOnlyTheAccountOfItsLine) {
    Isijurnal* other = open();
    enterLine(kKas, "debet", "10", other);
    enterLine(kModal, "kredit", "10", other);
    EXPECT_EQ(other->gridRow(), 3);
    EXPECT_EQ(screen->gridRow(), 1);
    EXPECT_EQ(screen->gridRowCount(), 0);

    // The picker opened for line 1 answers after the user typed line 1 by hand.
    QTest::keyClick(child("tkode"), Qt::Key_Return);
    Dperkiraan_sok* picker = bx::test::found(bx::test::firstOf(openPickers()), "Dperkiraan_sok");
    type("tkode", kKas);
    type("debet", QStringLiteral("500"));
    ASSERT_EQ(screen->gridRow(), 2);
    ASSERT_EQ(text("tdebet"), QStringLiteral("500.00"));
    ASSERT_TRUE(highlight(picker, kListrik));
    QTest::keyClick(picker->list(), Qt::Key_Return);
    // Account and name replaced; the amounts and the totals stay as typed.
    EXPECT_EQ(screen->cell(1, 1), kListrik);
    EXPECT_EQ(screen->cell(1, 2), QStringLiteral("Biaya Listrik"));
    EXPECT_EQ(screen->cell(1, 3), QStringLiteral("500.00"));
    EXPECT_EQ(screen->cell(1, 4), QStringLiteral("0"));
    EXPECT_EQ(text("tdebet"), QStringLiteral("500.00"));
    EXPECT_EQ(text("tkredit"), QStringLiteral("0.00"));
    EXPECT_EQ(text("selisih"), QStringLiteral("500.00"));
    EXPECT_EQ(screen->gridRowCount(), 1);
    EXPECT_EQ(screen->cell(2, 1), QString());
    EXPECT_EQ(text("tkode"), QString());  // the line being typed is untouched
    EXPECT_EQ(other->cell(1, 1), kKas);

    // A pick for the current line keeps an amount typed while the picker was open.
    QTest::keyClick(child("tkode"), Qt::Key_Return);
    picker = bx::test::found(bx::test::firstOf(openPickers()), "Dperkiraan_sok");
    child("debet")->setText(QStringLiteral("750"));
    ASSERT_TRUE(highlight(picker, kHpp));
    QTest::keyClick(picker->list(), Qt::Key_Return);
    EXPECT_EQ(text("tkode"), kHpp);
    EXPECT_EQ(screen->cell(2, 2), QStringLiteral("Harga Pokok Penjualan"));
    EXPECT_EQ(text("debet"), QStringLiteral("750"));
    EXPECT_EQ(text("kredit"), QString());
    type("debet", QStringLiteral("750"));
    EXPECT_EQ(text("tdebet"), QStringLiteral("1,250.00"));

    // A pick for a line that moved up when a line above it was removed
    // follows the line; the totals follow the removal.
    QTest::keyClick(child("tkode"), Qt::Key_Return);  // for line 3
    picker = bx::test::found(bx::test::firstOf(openPickers()), "Dperkiraan_sok");
    type("tkode", kModal);
    type("debet", QStringLiteral("0"));
    type("kredit", QStringLiteral("1250"));
    child<QTableWidget>("flexgrid")->cellClicked(0, 1);
    child<QPushButton>("tombol")->click();  // line 1 goes; line 3 becomes line 2
    ASSERT_EQ(screen->gridRowCount(), 2);
    EXPECT_EQ(text("tdebet"), QStringLiteral("750.00"));
    ASSERT_TRUE(highlight(picker, kHutang));
    QTest::keyClick(picker->list(), Qt::Key_Return);
    EXPECT_EQ(screen->cell(1, 1), kHpp);
    EXPECT_EQ(screen->cell(2, 1), kHutang);
    EXPECT_EQ(screen->cell(2, 2), QStringLiteral("Hutang Dagang"));
    EXPECT_EQ(screen->cell(2, 4), QStringLiteral("1,250.00"));
    EXPECT_EQ(text("tkredit"), QStringLiteral("1,250.00"));
    EXPECT_EQ(text("selisih"), QStringLiteral("-500.00"));

    // After "Transaksi Baru" a pick asked for the old journal lands nowhere.
    child<QTableWidget>("flexgrid")->cellClicked(40, 1);
    ASSERT_EQ(screen->gridRow(), 3);
    QTest::keyClick(child("tkode"), Qt::Key_Return);
    picker = bx::test::found(bx::test::firstOf(openPickers()), "Dperkiraan_sok");
    messages.answerNext(Answer::Yes);  // the two lines typed may go
    child<QPushButton>("Command2")->click();
    ASSERT_TRUE(highlight(picker, kKas));
    QTest::keyClick(picker->list(), Qt::Key_Return);
    EXPECT_EQ(screen->cell(1, 1), QString());
    EXPECT_EQ(text("tkode"), QString());
}

TEST_F(IsijurnalScreen, TwelveLinesInTheBillionsStayInViewShowWholeAndAreSavedByKeysOnly) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    auto keys = [](const QString& typed) { QTest::keyClicks(QApplication::focusWidget(), typed); };
    // The date, Enter, the reference, Enter, the remark, Enter: the account box.
    ASSERT_EQ(QApplication::focusWidget(), child<QDateEdit>("DTPicker1"));
    key(Qt::Key_Return);
    keys(QStringLiteral("JV-12"));
    key(Qt::Key_Return);
    keys(QStringLiteral("Saldo pindahan"));
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), child("tkode"));

    // Debits 999,999,999,999.99 in all, credits the same.
    struct Line {
        QString account;
        bool debit;
        const char* amount;
        const char* shown;
    };
    const Line lines[] = {
        {kKas, true, "1250000000", "1,250,000,000.00"},
        {kListrik, true, "2500000000", "2,500,000,000.00"},
        {kHpp, true, "3750000000", "3,750,000,000.00"},
        {kKas, true, "5000000000", "5,000,000,000.00"},
        {kListrik, true, "6250000000", "6,250,000,000.00"},
        {kHpp, true, "981249999999.99", "981,249,999,999.99"},
        {kModal, false, "100000000000", "100,000,000,000.00"},
        {kHutang, false, "100000000000", "100,000,000,000.00"},
        {kPenjualan, false, "100000000000", "100,000,000,000.00"},
        {kModal, false, "100000000000", "100,000,000,000.00"},
        {kHutang, false, "100000000000", "100,000,000,000.00"},
        {kPenjualan, false, "499999999999.99", "499,999,999,999.99"},
    };
    auto* grid = child<LineGrid>("flexgrid");
    ASSERT_NE(grid, nullptr);
    int k = 0;
    for (const Line& line : lines) {
        ++k;
        SCOPED_TRACE(k);
        keys(line.account);
        key(Qt::Key_Return);
        if (!line.debit) {
            key(Qt::Key_Return);  // "0" in the debit box goes on to the credit
            ASSERT_EQ(QApplication::focusWidget(), child("kredit"));
        }
        keys(QString::fromLatin1(line.amount));
        key(Qt::Key_Return);
        ASSERT_EQ(screen->gridRowCount(), k);
        // The editors stand on the next line, inside the visible rows.
        EXPECT_EQ(screen->gridRow(), k + 1);
        EXPECT_EQ(grid->topLine(), std::max(1, k - 6));
        const QRect editor = child("tkode")->geometry();
        EXPECT_TRUE(child("tkode")->isVisible());
        EXPECT_GE(editor.top(), 0);
        EXPECT_LE(editor.bottom(), grid->viewport()->height());
        EXPECT_EQ(QApplication::focusWidget(), child("tkode"));
    }
    const QFontMetrics cells(grid->font());
    k = 0;
    for (const Line& line : lines) {
        ++k;
        const int column = line.debit ? 3 : 4;
        EXPECT_EQ(screen->cell(k, column), QString::fromLatin1(line.shown)) << k;
        EXPECT_EQ(screen->cell(k, line.debit ? 4 : 3), QStringLiteral("0")) << k;
        EXPECT_GE(grid->columnWidth(column), cells.horizontalAdvance(QString::fromLatin1(line.shown)) + 8) << k;
    }
    for (const char* total : {"tdebet", "tkredit"}) {
        QLineEdit* box = child(total);
        EXPECT_EQ(box->text(), QStringLiteral("999,999,999,999.99")) << total;
        EXPECT_GE(box->contentsRect().width() - 6, box->fontMetrics().horizontalAdvance(box->text())) << total;
    }
    EXPECT_EQ(text("selisih"), QStringLiteral("0.00"));

    // Shift+Tab goes back to the remark; Tab leaves the line for "Simpan"
    // ("X" is off on the line after the last).
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), child("txtket"));
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child("tkode"));
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child("kredit"));
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), child<QPushButton>("cmdsimpan"));
    // Enter on the focused button saves, as a bookkeeper presses it.
    key(Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 12);
    QSqlQuery h = db().exec(QStringLiteral("SELECT jumlah FROM hjurnal"));
    ASSERT_TRUE(h.next());
    EXPECT_NEAR(h.value(0).toDouble(), 999999999999.99, 0.005);
    QSqlQuery sums = db().exec(QStringLiteral("SELECT SUM(debet), SUM(kredit) FROM djurnal"));
    ASSERT_TRUE(sums.next());
    EXPECT_NEAR(sums.value(0).toDouble(), sums.value(1).toDouble(), 0.005);
    expectRunningTotalsMatchLines(db(), kLaba);
    // The keyboard goes on at "Transaksi Baru", not into a disabled button.
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>("Command2"));
}

TEST_F(IsijurnalScreen, TheGridAndTheTotalsWidenWithTheWindow) {
    auto* grid = child<LineGrid>("flexgrid");
    const int widths[] = {grid->columnWidth(0), grid->columnWidth(1), grid->columnWidth(2), grid->columnWidth(3),
                          grid->columnWidth(4)};
    screen->resize(screen->width() + 300, screen->height());
    QApplication::processEvents();
    // The number columns keep their width; name and amounts share the room 2 : 1 : 1.
    EXPECT_EQ(grid->columnWidth(0), widths[0]);
    EXPECT_EQ(grid->columnWidth(1), widths[1]);
    EXPECT_NEAR(grid->columnWidth(2), widths[2] + 150, 1);
    EXPECT_NEAR(grid->columnWidth(3), widths[3] + 75, 1);
    EXPECT_NEAR(grid->columnWidth(4), widths[4] + 75, 1);
}

TEST_F(IsijurnalScreen, PrintsOnlyASavedJournal) {
    child<QPushButton>("Command1")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tidak bisa di cetak"));
    EXPECT_EQ(report::ReportPreview::find(QStringLiteral("isijurnalr")), nullptr);

    enterLine(kKas, "debet", "1000");
    enterLine(kModal, "kredit", "1000");
    child<QPushButton>("cmdsimpan")->click();
    messages.clear();
    child<QPushButton>("Command1")->click();
    EXPECT_TRUE(messages.messages().empty());
    report::ReportPreview* preview = report::ReportPreview::find(QStringLiteral("isijurnalr"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->model().pageCount(), 1);
    EXPECT_TRUE(report::dumpText(preview->model()).contains(QStringLiteral("Jurnal Memorial")));
}

TEST_F(IsijurnalScreen, TheDeleteKeyStillEditsTheAmountBoxes) {
    // The desktop sends Delete with the text DEL (0x7f), as X11 and Wayland do.
    for (const char* name : {"debet", "kredit"}) {
        SCOPED_TRACE(name);
        QLineEdit* box = child(name);
        box->setText(QStringLiteral("1500"));
        box->setCursorPosition(0);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
        EXPECT_EQ(box->text().toStdString(), "500");
        // A letter is still dropped, with what was typed before it: the box
        // holds what the screen put in.
        QTest::keyClicks(box, QStringLiteral("x"));
        EXPECT_EQ(box->text().toStdString(), "1500");
    }
}

// The question before closing says what would be lost: a date changed by its
// keys alone, or a reference typed, is data not saved, not "baris yang sudah
// diisi"; a line typed is.
TEST_F(IsijurnalScreen, TheCloseQuestionSpeaksOfLinesOnlyWhenLinesWereTyped) {
    QApplication::setActiveWindow(screen);
    QApplication::processEvents();
    auto* date = child<QDateEdit>("DTPicker1");
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Up);  // the day after, by its keys
    QTest::keyClick(date, Qt::Key_Escape);
    ASSERT_EQ(messages.questions().size(), 1U);
    EXPECT_EQ(lastOf(messages.questions()).text, unsavedDataQuestion());
    messages.clear();
    type("txtref", QStringLiteral("REF-9"));
    child<QPushButton>("cmdkeluar")->click();
    ASSERT_EQ(messages.questions().size(), 1U);
    EXPECT_EQ(lastOf(messages.questions()).text, unsavedDataQuestion());
    messages.clear();
    enterLine(kKas, "debet", "1000");
    child<QPushButton>("cmdkeluar")->click();
    ASSERT_EQ(messages.questions().size(), 1U);
    EXPECT_EQ(lastOf(messages.questions()).text, unsavedLinesQuestion());
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(IsijurnalScreen, UnsavedLinesAskBeforeClosingAndASavedJournalTakesNoNewLineByEnter) {
    // 1,000.00 cash against 1,000.00 revenue, not saved.
    enterLine(kKas, "debet", "1000");
    enterLine(kPenjualan, "kredit", "1000");
    // "Transaksi Baru" asks before the lines go; "Tidak" keeps them.
    child<QPushButton>("Command2")->click();
    ASSERT_EQ(messages.questions().size(), 1U);
    EXPECT_EQ(lastOf(messages.questions()).text, newDocumentQuestion());
    EXPECT_EQ(screen->gridRowCount(), 2);
    messages.clear();
    // "Keluar", then Escape: each asks; "Tidak" keeps the journal as typed.
    child<QPushButton>("cmdkeluar")->click();
    QTest::keyClick(child("txtref"), Qt::Key_Escape);
    ASSERT_EQ(messages.questions().size(), 2U);
    EXPECT_EQ(lastOf(messages.questions()).text, unsavedLinesQuestion());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->gridRowCount(), 2);
    // "Ya" drops it: closed, nothing posted.
    messages.answerNext(Answer::Yes);
    child<QPushButton>("cmdkeluar")->click();
    EXPECT_EQ(messages.questions().size(), 3U);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);

    // Saved, Enter on the empty line opens no picker and closing asks nothing.
    Isijurnal* second = open();
    enterLine(kKas, "debet", "1000", second);
    enterLine(kPenjualan, "kredit", "1000", second);
    child<QPushButton>("cmdsimpan", second)->click();
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    QTest::keyClick(child("tkode", second), Qt::Key_Return);
    EXPECT_TRUE(openPickers().empty());
    messages.clear();
    EXPECT_TRUE(second->close());
    EXPECT_TRUE(messages.questions().empty());
}

TEST_F(IsijurnalScreen, AnAmountLeftByTabCountsInTheTotalsAndIsWhatTheSaveStores) {
    // Leaving a box by Tab needs the window to hold the keyboard.
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    enterLine(kKas, "debet", "1500.50");
    // The second line's amounts are typed and left by Tab, never by Enter.
    type("tkode", kPenjualan);
    ASSERT_EQ(screen->focusWidget(), child("debet"));
    child("debet")->selectAll();
    QTest::keyClicks(child("debet"), QStringLiteral("700"));
    QTest::keyClick(child("debet"), Qt::Key_Tab);
    ASSERT_EQ(screen->focusWidget(), child("kredit"));
    EXPECT_EQ(text("tdebet"), QStringLiteral("2,200.50"));
    // A credit typed over the line's debit makes the debit 0, as Enter does.
    child("kredit")->selectAll();
    QTest::keyClicks(child("kredit"), QStringLiteral("1500.50"));
    QTest::keyClick(child("kredit"), Qt::Key_Tab);
    EXPECT_EQ(screen->cell(2, 3), QStringLiteral("0"));
    EXPECT_EQ(text("tdebet"), QStringLiteral("1,500.50"));
    EXPECT_EQ(text("tkredit"), QStringLiteral("1,500.50"));
    EXPECT_EQ(text("selisih"), QStringLiteral("0.00"));

    // Saved by Alt+S from where Tab left the keyboard: both lines as shown.
    // The shortcut presses "Simpan" and clicks it a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    auto* simpan = child<QPushButton>("cmdsimpan");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !simpan->isDown() && !messages.lastText().isEmpty(); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 2);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).debet1, 1500.5);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPenjualan).kredit1, 1500.5);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPenjualan).debet1, 0);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// A line to a supplier's account is asked about once before the save, naming
// the list the journal will not reach, "Tidak" taking Enter: "Tidak" stores
// nothing, "Ya" posts the journal.
TEST_F(IsijurnalScreen, ALineToASuppliersAccountIsAskedAboutOnceBeforeTheSave) {
    db().exec(QStringLiteral("INSERT INTO pemasok (kode, nama, perkiraan) VALUES ('S01', 'CV Sumber', ?)"), {kHutang});
    type("txtref", QStringLiteral("JV-032"));
    enterLine(kKas, "debet", "1000");
    enterLine(kHutang, "kredit", "1000");
    messages.answerNext(Answer::No);
    child<QPushButton>("cmdsimpan")->click();
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(lastOf(messages.questions()).text,
              QStringLiteral("Perkiraan 02.1101 Hutang Dagang adalah perkiraan hutang: jurnal ini tidak masuk Daftar "
                             "Hutang dan tidak dapat dibayar lewat Pembayaran Hutang.\r\nTetap simpan ?"));
    EXPECT_EQ(lastOf(messages.questionButtons()), AskButtons::YesNoDefaultNo);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_TRUE(child<QPushButton>("cmdsimpan")->isEnabled());

    messages.answerNext(Answer::Yes);
    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(messages.questions().size(), 2u);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kHutang).saldo1, 1000);
}

namespace {

// A book whose program settles VAT from January 2024, with PPN Keluaran
// 02.1201 and petty cash 01.1102 kept in "Daftar Bank".
void vatFromJanuary(Database& db) {
    addAccount(db, QStringLiteral("02.1201"), QStringLiteral("PPN Keluaran"), QStringLiteral("HUTANG"),
               QStringLiteral("D"));
    addAccount(db, QStringLiteral("01.1102"), QStringLiteral("Kas Kecil"), QStringLiteral("AKTIVA"),
               QStringLiteral("D"));
    db.exec(
        QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('pj', '02.1201', "
                       "'PPN Keluaran')"));
    db.exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('2024-01-01', 'ppnlbmasa')"));
    // Petty cash kept as a book of its own in "Daftar Bank": money.
    db.exec(
        QStringLiteral("INSERT INTO bank (kode, nama, perkiraan, deskripsi) VALUES ('KK', 'Kas Kecil', '01.1102', "
                       "'Kas Kecil')"));
}

// The VAT payments kept: "year-month|amount|account|billing code|NTPN",
// the amount in the standard format (both engines read it so).
QString keptPayments(Database& db) {
    QStringList out;
    db.eachRow(QStringLiteral("SELECT tahun, bulan, jumlah, perkiraan, kode_billing, ntpn FROM ppn_bayar ORDER BY "
                              "tahun, bulan, ke"),
               {}, [&](const QSqlQuery& q) {
                   out << QStringLiteral("%1-%2|%3|%4|%5|%6")
                              .arg(q.value(0).toString(), q.value(1).toString(), formatStandard(q.value(2).toDouble()),
                                   q.value(3).toString(), q.value(4).toString(), q.value(5).toString());
               });
    return out.join(QStringLiteral(", "));
}

}  // namespace

// A journal paying VAT from petty cash, typed by keys and saved by a click:
// asked which month it pays in a chooser listing the months (February, the
// last ended, proposed: the book holds no figures) and "a month before the
// first month of the program"; "Batal" saves nothing and names nothing,
// February chosen with its billing code and NTPN keeps the payment so.
TEST_F(IsijurnalScreen, AJournalPayingVatIsAskedWhichMonthItPays) {
    vatFromJanuary(db());
    type("txtref", QStringLiteral("PPN"));
    enterLine(QStringLiteral("02.1201"), "debet", "33000");
    enterLine(QStringLiteral("01.1102"), "kredit", "33000");
    auto* save = child<QPushButton>("cmdsimpan");

    messages.refuseChoiceNext();
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_EQ(messages.choiceQuestions().size(), 1u);
    const ChoiceQuestion& asked = messages.choiceQuestions().back();
    EXPECT_TRUE(asked.message.text.endsWith(QStringLiteral("Pembayaran PPN masa mana ?")))
        << asked.message.text.toStdString();
    EXPECT_TRUE(asked.message.text.contains(QStringLiteral("01.1102 Kas Kecil")));
    EXPECT_EQ(asked.proposed, QStringLiteral("02/2024"));
    ASSERT_FALSE(asked.choices.empty());
    EXPECT_EQ(asked.choices.back().label, QStringLiteral("Masa sebelum 01/2024 (dilaporkan di luar program)"));
    ASSERT_EQ(asked.fields.size(), 2u);
    EXPECT_EQ(asked.fields[0].label, QStringLiteral("Kode Billing"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("ppn_bayar")), 0);
    EXPECT_TRUE(save->isEnabled());

    messages.chooseNext(QStringLiteral("02/2024"), {{QStringLiteral("kode_billing"), QStringLiteral("123456789012345")},
                                                    {QStringLiteral("ntpn"), QStringLiteral("0A1B2C3D4E5F6G7H")}});
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(messages.choiceQuestions().size(), 2u);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    EXPECT_EQ(keptPayments(db()), QStringLiteral("2024-2|33,000.00|01.1102|123456789012345|0A1B2C3D4E5F6G7H"));
}

// The chooser itself, by keys: the keys are on the list and nothing is
// current, so Enter goes nowhere; Escape refuses (nothing saved). Again:
// Down moves to the proposed month, Tab to "Kode Billing", typed, Tab to
// "NTPN", typed, Enter picks: the payment kept with both.
TEST_F(IsijurnalScreen, TheMonthChooserWorksByKeys) {
    vatFromJanuary(db());
    type("txtref", QStringLiteral("PPN"));
    enterLine(QStringLiteral("02.1201"), "debet", "33000");
    enterLine(QStringLiteral("01.1102"), "kredit", "33000");
    auto* save = child<QPushButton>("cmdsimpan");
    bool listHadKeys = false, enterWentNowhere = false;
    withRealChooser([&] { QTest::mouseClick(save, Qt::LeftButton); },
                    [&](QDialog* dialog) {
                        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstPilihan"));
                        // The dialog's keys go to the list (whichever window the
                        // test platform has made active).
                        listHadKeys = dialog->focusWidget() == list;
                        QTest::keyClick(list, Qt::Key_Return);
                        enterWentNowhere = dialog->isVisible();
                        QTest::keyClick(list, Qt::Key_Escape);
                    });
    EXPECT_TRUE(listHadKeys);
    EXPECT_TRUE(enterWentNowhere);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);

    const QStringList shown =
        withRealChooser([&] { QTest::mouseClick(save, Qt::LeftButton); },
                        [&](QDialog* dialog) {
                            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstPilihan"));
                            QTest::keyClick(list, Qt::Key_Down);
                            QTest::keyClick(list, Qt::Key_Tab);
                            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123456789012345"));
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0A1B2C3D4E5F6G7H"));
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                        });
    EXPECT_EQ(shown, QStringList{QStringLiteral("Data sudah disimpan !")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tahun || '-' || bulan || '|' || kode_billing || '|' || ntpn FROM "
                                         "ppn_bayar"))
                  .toString(),
              QStringLiteral("2024-2|123456789012345|0A1B2C3D4E5F6G7H"));
}

// By mouse: "Batal" refuses; a click on "a month before the first month of
// the program" and on "Pilih" keeps the payment as December 2023's, the
// month before January 2024, the program's first.
TEST_F(IsijurnalScreen, TheMonthChooserWorksByMouse) {
    vatFromJanuary(db());
    type("txtref", QStringLiteral("PPN"));
    enterLine(QStringLiteral("02.1201"), "debet", "33000");
    enterLine(QStringLiteral("01.1102"), "kredit", "33000");
    auto* save = child<QPushButton>("cmdsimpan");
    withRealChooser([&] { QTest::mouseClick(save, Qt::LeftButton); },
                    [&](QDialog* dialog) {
                        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdBatal")), Qt::LeftButton);
                    });
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    withRealChooser([&] { QTest::mouseClick(save, Qt::LeftButton); },
                    [&](QDialog* dialog) {
                        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstPilihan"));
                        QListWidgetItem* outside = list->item(list->count() - 1);
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(outside).center());
                        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdPilih")), Qt::LeftButton);
                    });
    EXPECT_EQ(keptPayments(db()), QStringLiteral("2023-12|33,000.00|01.1102||"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
}

// Input VAT of an import (PIB) typed by keys, dated 15/03/2024 with no
// purchase behind it: asked in the chooser which month credits it (March,
// the journal's, proposed; up to June). Enter with the document's number
// left empty is refused and saves nothing. Again: Down to March, Down to
// April, Tab to "No. Dokumen (PIB)", typed, Enter: kept with its number,
// credited in April.
TEST_F(IsijurnalScreen, ImportVatIsAskedItsDocumentAndCreditingMonthByKeys) {
    vatFromJanuary(db());
    addAccount(db(), QStringLiteral("01.1402"), QStringLiteral("PPN Masukan"), QStringLiteral("AKTIVA"),
               QStringLiteral("D"));
    db().exec(
        QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('pb', '01.1402', "
                       "'PPN Masukan')"));
    type("txtref", QStringLiteral("PIB"));
    enterLine(QStringLiteral("01.1402"), "debet", "11000");
    enterLine(QStringLiteral("01.1102"), "kredit", "11000");
    auto* save = child<QPushButton>("cmdsimpan");
    QStringList labels;
    QString proposedShown;
    const QStringList refused =
        withRealChooser([&] { QTest::mouseClick(save, Qt::LeftButton); },
                        [&](QDialog* dialog) {
                            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstPilihan"));
                            for (int i = 0; i < list->count(); ++i) labels << list->item(i)->text();
                            QTest::keyClick(list, Qt::Key_Down);
                            proposedShown = list->currentItem() ? list->currentItem()->text() : QString();
                            QTest::keyClick(list, Qt::Key_Tab);
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                        });
    EXPECT_EQ(labels.size(), 4);
    EXPECT_TRUE(labels.contains(QStringLiteral("PPN Masukan dokumen lain, dikreditkan pada Masa 06/2024")));
    EXPECT_EQ(proposedShown, QStringLiteral("PPN Masukan dokumen lain, dikreditkan pada Masa 03/2024"));
    ASSERT_FALSE(refused.isEmpty());
    EXPECT_TRUE(refused.last().startsWith(QStringLiteral("Nomor dokumen PPN Masukan jurnal")))
        << refused.last().toStdString();
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);

    const QStringList shown =
        withRealChooser([&] { QTest::mouseClick(save, Qt::LeftButton); },
                        [&](QDialog* dialog) {
                            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstPilihan"));
                            QTest::keyClick(list, Qt::Key_Down);
                            QTest::keyClick(list, Qt::Key_Down);
                            QTest::keyClick(list, Qt::Key_Tab);
                            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("000123/KPU.03/2024"));
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                        });
    EXPECT_EQ(shown, QStringList{QStringLiteral("Data sudah disimpan !")});
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_dokumen || '|' || masa_kredit FROM ppn_masukan_lain")).toString(),
              QStringLiteral("000123/KPU.03/2024|2024-04-01"));
}
