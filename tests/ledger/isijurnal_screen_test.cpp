// The journal entry screen driven by its keys: lines by account number and
// through the picker, the entry rules, the save and the print.
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "ledger/ui/isijurnal.h"
#include "ledger_fixture.h"
#include "picker_support.h"
#include "platform/ui/report_preview.h"

#include <QLineEdit>
#include <QPushButton>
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
    EXPECT_GE(grid->rowCount(), 9);
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Nama Perkiraan"));
    EXPECT_EQ(text("tdebet"), QStringLiteral("0"));
    EXPECT_EQ(screen->gridRow(), 1);
    EXPECT_EQ(screen->gridRowCount(), 0);
    EXPECT_FALSE(child<QPushButton>("tombol")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("Command3")->isHidden());
    EXPECT_TRUE(child<QPushButton>("cmdsimpan2")->isHidden());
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
    Dperkiraan_sok* picker = openPickers().front();
    EXPECT_FALSE(listedNumbers(picker).contains(kLaba));
    EXPECT_FALSE(picker->findChild<QPushButton*>(QStringLiteral("Command12"))->isHidden());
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
    EXPECT_EQ(messages.messages().back().title, QStringLiteral("Pesan"));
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
    EXPECT_EQ(messages.messages().back().title, QString());

    type("tkode", kKas);
    child("debet")->clear();
    QTest::keyClicks(child("debet"), QStringLiteral("1a2b"));
    EXPECT_EQ(text("debet"), QStringLiteral("12"));  // letters are dropped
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
    other->findChild<QPushButton*>(QStringLiteral("cmdsimpan"))->click();
    enterLine(kListrik, "debet", "75");
    enterLine(kKas, "kredit", "75");
    EXPECT_EQ(text("txtnomor"), QStringLiteral("GL0324A10001"));
    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(text("txtnomor"), QStringLiteral("GL0324A10002"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 2);
}

TEST_F(IsijurnalScreen, EachScreenKeepsItsOwnCursorAndAPickLandsOnTheRowItWasAskedFor) {
    Isijurnal* other = open();
    enterLine(kKas, "debet", "10", other);
    enterLine(kModal, "kredit", "10", other);
    EXPECT_EQ(other->gridRow(), 3);
    EXPECT_EQ(screen->gridRow(), 1);
    EXPECT_EQ(screen->gridRowCount(), 0);

    // The picker opened for line 1, answered after the user moved on.
    QTest::keyClick(child("tkode"), Qt::Key_Return);
    Dperkiraan_sok* picker = openPickers().front();
    type("tkode", kKas);
    type("debet", QStringLiteral("5"));
    ASSERT_EQ(screen->gridRow(), 2);
    ASSERT_TRUE(highlight(picker, kListrik));
    QTest::keyClick(picker->list(), Qt::Key_Return);
    EXPECT_EQ(screen->cell(1, 1), kListrik);
    EXPECT_EQ(screen->cell(1, 2), QStringLiteral("Biaya Listrik"));
    EXPECT_EQ(screen->cell(2, 1), QString());
    EXPECT_EQ(other->cell(1, 1), kKas);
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
        QTest::keyClicks(box, QStringLiteral("x"));  // a letter is still dropped
        EXPECT_EQ(box->text().toStdString(), "500");
    }
}
