// Correcting and re-entering a journal from the journal list, and the
// screens of the unbalanced-journal search, reconciliation, group captions,
// account entry and budgets, driven by their keys.
#include "core/login_state.h"
#include "core/save_lock.h"
#include "core/ui/screen_registry.h"
#include "ledger/journal_entry.h"
#include "ledger/ui/anggaran.h"
#include "ledger/ui/hjurnal.h"
#include "ledger/ui/isijurnal.h"
#include "ledger/ui/isiperkiraan.h"
#include "ledger/ui/jurnalsalah.h"
#include "ledger/ui/ledger_screens.h"
#include "ledger/ui/perkiraan.h"
#include "ledger/ui/valid.h"
#include "ledger_fixture.h"
#include "picker_support.h"
#include "support/checked.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

// Builds one journal line with an empty second field. Debit and credit stay as text, so amounts
// with thousands separators such as "500,000" are passed exactly as written.
EntryLine line(const QString& account, const char* debet, const char* kredit) {
    return {account, {}, QString::fromLatin1(debet), QString::fromLatin1(kredit)};
}

// Object names of the screens these tests may open. TearDown closes any open instance of each name
// and then unregisters each name, so no screen outlives its test.
const char* const kScreens[] = {"Hjurnal",      "Isijurnal", "JurnalSalah", "valid",  "sak",   "Anggaran",
                                "IsiPerkiraan", "perkiraan", "Hubung",      "DSaldo", "Bbantu"};

class LedgerCorrectionScreens : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // Fills the login flag with 59 '1' characters so the rights the screens check read as
        // granted. A test withholds one right by setting a single position to '0'.
        loginState().flag = QString(59, QLatin1Char('1'));
        registerLedgerScreens(db());
    }
    void TearDown() override {
        closePickers();
        for (const char* name : kScreens)
            if (QWidget* w = openInstance(QLatin1String(name))) {
                // A screen in re-entry mode asks before closing with unsaved lines and refuses the
                // close on No, so the next answer is set to Yes to let it close.
                if (auto* entry = qobject_cast<Isijurnal*>(w); entry && entry->mode() == Isijurnal::Mode::Reentry)
                    messages.answerNext(Answer::Yes);
                w->close();
            }
        // Closing schedules deletion. Flushing the deferred deletions here destroys the closed
        // screens before their names are unregistered.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* name : kScreens) unregisterScreen(QLatin1String(name));
        // Clears the account entry opener so a later test does not inherit it.
        setAccountEntryOpener({});
        LedgerTest::TearDown();
    }
    // Posts a journal with a fixed date, reference JV-9 and a description, and returns the journal
    // number that the save assigned. The correction test reads JV-9 back from the screen.
    QString post(std::vector<EntryLine> lines) {
        ManualJournal j;
        j.tanggal = QDate(2024, 3, 15);
        j.noRef = QStringLiteral("JV-9");
        j.keterangan = QStringLiteral("Setoran");
        j.lines = std::move(lines);
        return saveManualJournal(db(), j).nomor;
    }
    // Finds a descendant widget of type W by object name and hands it to found along with that
    // name, so a missing widget is reported by the name looked up.
    template <typename W>
    static W* child(QWidget* screen, const char* name) {
        auto* w = screen->findChild<W*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    // Selecting all first makes the typed text replace what the box holds instead of appending to
    // it. Return then commits the field as a user would.
    static void typeEnter(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros return void and cannot sit in a
    // function that returns a pointer. A failed check still lets the test go on with whatever
    // openScreen gave.
    Hjurnal* listShowing(const QString& nomor) {
        auto* list = qobject_cast<Hjurnal*>(openScreen(QStringLiteral("Hjurnal")));
        EXPECT_NE(list, nullptr);
        EXPECT_TRUE(list->showJournal(nomor));
        return list;
    }
};

}  // namespace

TEST_F(LedgerCorrectionScreens, EditJurnalCorrectsTheAmountsLineByLineAndCloses) {
    // Cash on two lines against capital; the second cash line is corrected.
    const QString nomor = post({line(kKas, "300", "0"), line(kKas, "200", "0"), line(kModal, "0", "500")});
    Hjurnal* list = listShowing(nomor);
    QTest::mouseClick(child<QPushButton>(list, "cmdedit"), Qt::LeftButton);
    // Edit Jurnal opens the entry screen filled from the stored journal.
    auto* entry = qobject_cast<Isijurnal*>(openInstance(QStringLiteral("Isijurnal")));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mode(), Isijurnal::Mode::Correction);
    EXPECT_EQ(child<QLineEdit>(entry, "txtnomor")->text(), nomor);
    EXPECT_EQ(child<QLineEdit>(entry, "txtref")->text(), QStringLiteral("JV-9"));
    // Three grid rows, one per stored line. Row 2 is the second cash line, with its account in
    // column 1 and its 200 debit shown with two decimals in column 3.
    EXPECT_EQ(entry->gridRowCount(), 3);
    EXPECT_EQ(entry->cell(2, 1), kKas);
    EXPECT_EQ(entry->cell(2, 3), QStringLiteral("200.00"));
    // The controls of the correction.
    EXPECT_FALSE(child<QPushButton>(entry, "Command3")->isHidden());
    // Every other save, navigation and exit control is hidden, which leaves Command3 as the way to
    // store the correction.
    for (const char* hidden : {"cmdsimpan", "cmdsimpan2", "Command1", "Command2", "cmdkeluar", "tombol"})
        EXPECT_TRUE(child<QWidget>(entry, hidden)->isHidden()) << hidden;
    auto* note = child<QGroupBox>(entry, "Frame2");
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->title(), QStringLiteral("Catatan :"));
    EXPECT_NE(note->findChild<QLabel*>(), nullptr);
    // The note's label has no object name, so it is fetched by an empty name.
    EXPECT_EQ(bx::test::childOf<QLabel>(note, QString())->text(),
              QStringLiteral("Saat Edit jurnal tidak boleh menambah atau mengganti nomor perkiraan"));
    // The account code box is read-only, which matches the note: only amounts may change.
    EXPECT_TRUE(child<QLineEdit>(entry, "tkode")->isReadOnly());
    // Nothing written by "Edit Jurnal".
    EXPECT_EQ(amountsOf(db(), nomor), (std::vector<std::pair<double, double>>{{300, 0}, {200, 0}, {0, 500}}));

    auto* debit = child<QLineEdit>(entry, "debet");
    auto* credit = child<QLineEdit>(entry, "kredit");
    // Enter in the debit box keeps the amount and moves to the next line. Typing 300 leaves row 1
    // as it was, and 250 then replaces the 200 on row 2.
    typeEnter(debit, QStringLiteral("300"));  // line 1 as it was
    EXPECT_EQ(entry->gridRow(), 2);
    typeEnter(debit, QStringLiteral("250"));
    EXPECT_EQ(entry->gridRow(), 3);
    // On row 3, the capital line, the debit is 0 and the credit of 500 is retyped unchanged.
    typeEnter(debit, QStringLiteral("0"));
    typeEnter(credit, QStringLiteral("500"));
    // No line past the last one.
    EXPECT_EQ(entry->gridRow(), 3);
    EXPECT_EQ(entry->gridRowCount(), 3);

    // Unbalanced: refused, the screen stays.
    QTest::mouseClick(child<QPushButton>(entry, "Command3"), Qt::LeftButton);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Jumlah debet dan kredit harus sama !"));
    EXPECT_EQ(amountsOf(db(), nomor), (std::vector<std::pair<double, double>>{{300, 0}, {200, 0}, {0, 500}}));
    // The refused save leaves the save lock free, so a later save is not blocked by it.
    EXPECT_TRUE(saveLockFree(db()));

    // Raising the capital credit to 550 balances the journal at 550 on each side.
    typeEnter(credit, QStringLiteral("550"));
    messages.clear();
    QTest::mouseClick(child<QPushButton>(entry, "Command3"), Qt::LeftButton);
    // A successful save shows no message, so any recorded message fails the check and is printed.
    EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
    EXPECT_EQ(amountsOf(db(), nomor), (std::vector<std::pair<double, double>>{{300, 0}, {250, 0}, {0, 550}}));
    // The cash debit total follows the rewritten lines: 300 + 250 = 550.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).debet1, 550);
    // The screen closes itself after saving. Flushing deferred deletions lets the next check see
    // that no instance remains.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openInstance(QStringLiteral("Isijurnal")), nullptr);
    // The stored running totals must still agree with the journal lines after the lines were
    // rewritten in place.
    expectRunningTotalsMatchLines(db(), kLaba);
    // The list shows the corrected journal, not the amounts before it.
    EXPECT_EQ(child<QLineEdit>(list, "txtdebet")->text(), QStringLiteral("550.00"));
    EXPECT_EQ(child<QLineEdit>(list, "txtkredit")->text(), QStringLiteral("550.00"));
}

TEST_F(LedgerCorrectionScreens, HapusJurnalAsksChecksTheLockAndReentersWithoutLosingTheJournal) {
    // Amounts are typed with thousands separators: 500,000 debited to cash against 500,000
    // credited to sales.
    const QString nomor = post({line(kKas, "500,000", "0"), line(kPenjualan, "0", "500,000")});
    Hjurnal* list = listShowing(nomor);
    auto* remove = child<QPushButton>(list, "Command2");
    ASSERT_TRUE(remove->isEnabled());

    // No: the button is disabled, nothing else.
    messages.answerNext(Answer::No);
    QTest::mouseClick(remove, Qt::LeftButton);
    // Exactly one question is asked. Its text keeps the CR LF line break and the surrounding
    // spaces.
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(elementAt(messages.questions(), 0).text,
              QStringLiteral(" Setelah jurnal dihapus, Anda dianjurkan untuk mengisi kembali\r\n"
                             " dengan jurnal yang Anda anggap benar. Apakah ingin dilanjutkan ? "));
    EXPECT_EQ(elementAt(messages.questions(), 0).title, QStringLiteral("PESAN"));
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(openInstance(QStringLiteral("Isijurnal")), nullptr);

    // The lock busy: its warning and nothing else.
    ASSERT_TRUE(list->showJournal(nomor));
    // Setting Status to 'n' on the 'simpan' row marks the save lock as taken, so the Yes answer
    // meets only the lock warning. The update back to 'y' afterwards frees it.
    db().exec(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'"));
    messages.answerNext(Answer::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(messages.lastText(), saveLockWarningText());
    EXPECT_EQ(openInstance(QStringLiteral("Isijurnal")), nullptr);
    db().exec(QStringLiteral("UPDATE status SET Status = 'y' WHERE transaksi = 'simpan'"));

    // Yes: the entry screen in re-entry mode; the journal still whole.
    messages.answerNext(Answer::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    auto* entry = qobject_cast<Isijurnal*>(openInstance(QStringLiteral("Isijurnal")));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mode(), Isijurnal::Mode::Reentry);
    EXPECT_EQ(child<QLineEdit>(entry, "txtnomor")->text(), nomor);
    // Re-entry starts from an empty grid, keeps the old number and puts focus in the account code
    // box so the first line can be typed at once.
    EXPECT_EQ(entry->gridRowCount(), 0);
    EXPECT_FALSE(child<QPushButton>(entry, "cmdsimpan2")->isHidden());
    EXPECT_TRUE(child<QPushButton>(entry, "cmdsimpan")->isHidden());
    EXPECT_EQ(entry->focusWidget(), child<QLineEdit>(entry, "tkode"));
    // The old lines and the sales balance are still stored: nothing is removed until new lines are
    // saved.
    EXPECT_EQ(amountsOf(db(), nomor), (std::vector<std::pair<double, double>>{{500000, 0}, {0, 500000}}));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPenjualan).saldo1, 500000);

    // Closing unsaved asks; No keeps the screen, Yes leaves the journal whole.
    messages.answerNext(Answer::No);
    // close returns false when the No answer refuses the close.
    EXPECT_FALSE(entry->close());
    EXPECT_TRUE(entry->isVisible());
    messages.answerNext(Answer::Yes);
    EXPECT_TRUE(entry->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Leaving re-entry unsaved keeps the journal exactly as it was.
    EXPECT_EQ(amountsOf(db(), nomor), (std::vector<std::pair<double, double>>{{500000, 0}, {0, 500000}}));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPenjualan).saldo1, 500000);

    // Again, and the new lines saved: other accounts, the same number.
    ASSERT_TRUE(list->showJournal(nomor));
    messages.answerNext(Answer::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    entry = qobject_cast<Isijurnal*>(openInstance(QStringLiteral("Isijurnal")));
    ASSERT_NE(entry, nullptr);
    // Each line is typed as code then Enter, then debit then Enter, and for the credit line also
    // credit then Enter. This gives cash a debit of 800 and capital a credit of 800.
    typeEnter(child<QLineEdit>(entry, "tkode"), kKas);
    typeEnter(child<QLineEdit>(entry, "debet"), QStringLiteral("800"));
    typeEnter(child<QLineEdit>(entry, "tkode"), kModal);
    typeEnter(child<QLineEdit>(entry, "debet"), QStringLiteral("0"));
    typeEnter(child<QLineEdit>(entry, "kredit"), QStringLiteral("800"));
    // Saving in re-entry replaces the old lines under the same number. Sales no longer appears, so
    // its balance drops from 500,000 to 0, and the header's jumlah becomes 800.
    QTest::mouseClick(child<QPushButton>(entry, "cmdsimpan2"), Qt::LeftButton);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    // After the save both save buttons are disabled.
    EXPECT_FALSE(child<QPushButton>(entry, "cmdsimpan2")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(entry, "cmdsimpan")->isEnabled());
    EXPECT_EQ(amountsOf(db(), nomor), (std::vector<std::pair<double, double>>{{800, 0}, {0, 800}}));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPenjualan).saldo1, 0);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {nomor}).toDouble(),
                     800);
    // Saved: closing asks nothing.
    const size_t asked = messages.questions().size();
    EXPECT_TRUE(entry->close());
    EXPECT_EQ(messages.questions().size(), asked);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(LedgerCorrectionScreens, UnbalancedSearchShowsPrintsAndRevealsTheLineCheckByRight) {
    // The journal is written straight into the tables, so its lines can be off balance: a debit of
    // 100.01 against a credit of 100.
    db().exec(
        QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah) "
                       "VALUES ('GL0324A10001', '2024-03-15', 'R1', 'Selisih', 100)"));
    db().exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, debet, kredit) VALUES "
                             "('GL0324A10001', '2024-03-15', ?, 100.01, 0), ('GL0324A10001', '2024-03-15', ?, 0, 100)"),
              {kKas, kModal});
    auto* screen = qobject_cast<JurnalSalah*>(openScreen(QStringLiteral("JurnalSalah")));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Jurnal Tidak Balance"));
    // Command3 stays disabled until a search has filled the grid.
    EXPECT_FALSE(child<QPushButton>(screen, "Command3")->isEnabled());
    QTest::mouseClick(child<QPushButton>(screen, "Command1"), Qt::LeftButton);
    auto* grid = child<QTableWidget>(screen, "flexgrid");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("GL0324A10001"));
    // Column 5 shows the difference: 100.01 - 100 = 0.01.
    EXPECT_EQ(grid->item(0, 5)->text(), QStringLiteral("0.01"));
    EXPECT_TRUE(child<QPushButton>(screen, "Command3")->isEnabled());

    // The hidden line check: only with the right of its menu.
    auto* heading = child<QLabel>(screen, "Label3");
    // With position 26 of the flag set to '0', double-clicking the heading leaves Command2 hidden.
    // Set back to '1', the same double-click reveals it.
    loginState().flag[26] = QLatin1Char('0');
    QTest::mouseDClick(heading, Qt::LeftButton);
    EXPECT_TRUE(child<QPushButton>(screen, "Command2")->isHidden());
    loginState().flag[26] = QLatin1Char('1');
    QTest::mouseDClick(heading, Qt::LeftButton);
    EXPECT_FALSE(child<QPushButton>(screen, "Command2")->isHidden());
    // Running the check shows its message and hides the button again.
    QTest::mouseClick(child<QPushButton>(screen, "Command2"), Qt::LeftButton);
    EXPECT_EQ(messages.lastText(), QStringLiteral("tidak ada djurnal yang Forever Alone"));
    EXPECT_TRUE(child<QPushButton>(screen, "Command2")->isHidden());
}

TEST_F(LedgerCorrectionScreens, ReconciliationTicksAndMarksTheChosenLine) {
    // Two cash lines of 100 and 200 and one capital line. Only the two cash lines are listed once
    // the cash code is typed.
    post({line(kKas, "100", "0"), line(kKas, "200", "0"), line(kModal, "0", "300")});
    auto* screen = qobject_cast<Valid*>(openScreen(QStringLiteral("valid")));
    ASSERT_NE(screen, nullptr);
    auto* list = child<QTreeWidget>(screen, "ListView1");
    // The list stays empty until an account code is typed.
    EXPECT_EQ(list->topLevelItemCount(), 0);
    // Typing the code fills the list without Enter.
    QTest::keyClicks(child<QLineEdit>(screen, "txtkode"), kKas);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Column 4 of the second item holds the 200 debit.
    EXPECT_EQ(list->topLevelItem(1)->text(4), QStringLiteral("200.00"));
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // Saving removes the ticked line from the list and stores 'Sudah' in its valid column. The
    // unticked 100 line stays listed.
    QTest::mouseClick(child<QPushButton>(screen, "cmdsimpan"), Qt::LeftButton);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("100.00"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT valid FROM djurnal WHERE debet = 200")).toString(),
              QStringLiteral("Sudah"));
}

TEST_F(LedgerCorrectionScreens, BudgetEditorSitsOverTheAmountAndTabLeavesForSave) {
    auto* screen = qobject_cast<Anggaran*>(openScreen(QStringLiteral("Anggaran")));
    ASSERT_NE(screen, nullptr);
    // The window has to be active for focusWidget to report the editor and the button.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    auto* grid = child<QTableWidget>(screen, "FlexGrid");
    auto* editor = child<QLineEdit>(screen, "Text1");
    // Over January's amount, not over the month's name.
    EXPECT_EQ(editor->geometry(), grid->visualItemRect(grid->item(0, 1)));
    // Picking an account through takePick moves focus into the amount editor.
    screen->takePick({kListrik, QStringLiteral("Biaya Listrik"), QStringLiteral("BIAYA")});
    EXPECT_EQ(QApplication::focusWidget(), editor);
    // Tab leaves the editor for Command1, the save button.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(screen, "Command1"));
}

TEST_F(LedgerCorrectionScreens, BudgetEnterWalksDownToDecemberAndSaves) {
    auto* screen = qobject_cast<Anggaran*>(openScreen(QStringLiteral("Anggaran")));
    ASSERT_NE(screen, nullptr);
    auto* editor = child<QLineEdit>(screen, "Text1");
    // Before an account is chosen every key is refused with the message.
    QTest::keyClick(editor, Qt::Key_5);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih perkiraan yang akan diisi !!"));
    EXPECT_TRUE(editor->text() == QStringLiteral("0.00"));
    screen->takePick({kListrik, QStringLiteral("Biaya Listrik"), QStringLiteral("BIAYA")});
    // The pick puts the editor on month row 1, January.
    EXPECT_EQ(screen->monthRow(), 1);
    // A letter is not typed, nor what was typed with it.
    const QString shown = editor->text();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1a"));
    EXPECT_EQ(editor->text(), shown);
    // Each pass types 1,000 and Enter. The row advances to month + 1 but stops at 12: for month
    // 12, min(13, 12) = 12, so December stays current.
    for (int month = 1; month <= 12; ++month) {
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("1,000"));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(screen->monthRow(), std::min(month + 1, 12)) << month;
    }
    // A further Enter on December neither moves nor wraps the row.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(screen->monthRow(), 12);
    // Twelve months of 1,000 give a total of 12,000.00 in Text4, and row 11, December, shows
    // 1,000.00.
    EXPECT_EQ(child<QLineEdit>(screen, "Text4")->text(), QStringLiteral("12,000.00"));
    EXPECT_EQ(child<QTableWidget>(screen, "FlexGrid")->item(11, 1)->text(), QStringLiteral("1,000.00"));
    // Command1 stores the months in b1 to b12 of the account's 2024 row, whose sum is 12,000.
    QTest::mouseClick(child<QPushButton>(screen, "Command1"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT b1 + b2 + b3 + b4 + b5 + b6 + b7 + b8 + b9 + b10 + b11 + b12 "
                                                "FROM coa WHERE perkiraan = ? AND tahun = '2024'"),
                                 {kListrik})
                         .toDouble(),
                     12000);
    // After saving, the account code is cleared, ready for the next account.
    EXPECT_TRUE(child<QLineEdit>(screen, "txtkode")->text().isEmpty());
}

// Months typed into the budget ask before the screen closes, though the
// editor has moved on to a month still empty ("Tidak" keeps them); stored,
// the screen closes without asking.
TEST_F(LedgerCorrectionScreens, BudgetMonthsTypedAskBeforeClosingAndStoredOnesDoNot) {
    // QPointer becomes null if the screen is deleted on closing, so the later checks never touch a
    // deleted widget.
    QPointer<Anggaran> screen = qobject_cast<Anggaran*>(openScreen(QStringLiteral("Anggaran")));
    ASSERT_NE(screen, nullptr);
    auto* editor = child<QLineEdit>(screen, "Text1");
    auto* grid = child<QTableWidget>(screen, "FlexGrid");
    screen->takePick({kListrik, QStringLiteral("Biaya Listrik"), QStringLiteral("BIAYA")});
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2500"));
    QTest::keyClick(editor, Qt::Key_Return);
    // After Enter the editor sits on February, still empty, while January holds 2,500.
    ASSERT_EQ(screen->monthRow(), 2);
    messages.clear();
    screen->close();
    // Processing events lets the close and its question run before the checks.
    QApplication::processEvents();
    ASSERT_EQ(messages.questions().size(), 1U);
    // The question offers Yes and No, with No as the default.
    EXPECT_EQ(firstOf(messages.questionButtons()), AskButtons::YesNoDefaultNo);
    // Declining keeps the screen open and January's amount in its cell.
    ASSERT_TRUE(screen && screen->isVisible());
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("2,500.00"));
    // Saving stores 2,500 in b1 of the 2024 row.
    QTest::mouseClick(child<QPushButton>(screen, "Command1"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT b1 FROM coa WHERE perkiraan = ? AND tahun = '2024'"), {kListrik}).toDouble(),
        2500);
    messages.clear();
    screen->close();
    QApplication::processEvents();
    EXPECT_TRUE(messages.questions().empty());
    // Once stored, closing asks nothing. The screen is then either deleted or hidden, so the check
    // accepts both.
    EXPECT_TRUE(!screen || !screen->isVisible());
}

// A month's amount is an amount box: typed with sen and left by Tab it goes
// into its cell and the total at once, and "Simpan" stores it; a text that
// reads two ways is refused quoting it, and neither the cell nor the total
// counts it.
TEST_F(LedgerCorrectionScreens, BudgetMonthLeftByTabIsShownAndStored) {
    auto* screen = qobject_cast<Anggaran*>(openScreen(QStringLiteral("Anggaran")));
    ASSERT_NE(screen, nullptr);
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    auto* editor = child<QLineEdit>(screen, "Text1");
    auto* grid = child<QTableWidget>(screen, "FlexGrid");
    screen->takePick({kListrik, QStringLiteral("Biaya Listrik"), QStringLiteral("BIAYA")});
    ASSERT_EQ(QApplication::focusWidget(), editor);
    editor->selectAll();
    // 1500.50 is read with the dot as the decimal point. Tab shows it in January's cell and in the
    // total at once.
    QTest::keyClicks(editor, QStringLiteral("1500.50"));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(screen, "Command1"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("1,500.50"));
    EXPECT_EQ(child<QLineEdit>(screen, "Text4")->text(), QStringLiteral("1,500.50"));

    // "0,500" and "1.500" each have one separator followed by three digits, so each could be
    // thousands or decimals. Both are refused and leave January and the total at 1,500.50.
    for (const char* typed : {"0,500", "1.500"}) {
        // Focus is put back on the editor first, since a Tab may have left it elsewhere.
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(typed));
        QTest::keyClick(editor, Qt::Key_Tab);
        // Processing events lets the refusal's message and the return of focus happen before the
        // checks.
        QApplication::processEvents();
        EXPECT_TRUE(messages.lastText().contains(QLatin1Char('"') + QString::fromLatin1(typed) + QLatin1Char('"')));
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("1,500.50"));
        EXPECT_EQ(child<QLineEdit>(screen, "Text4")->text(), QStringLiteral("1,500.50"));
    }
    editor->selectAll();
    // With both separators, 1,500.50 reads only one way and is accepted. Saving then stores 1500.5
    // in b1.
    QTest::keyClicks(editor, QStringLiteral("1,500.50"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::mouseClick(child<QPushButton>(screen, "Command1"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT b1 FROM coa WHERE perkiraan = ? AND tahun = '2024'"), {kListrik}).toDouble(),
        1500.5);
}

TEST_F(LedgerCorrectionScreens, AccountEntryFromTheChartListChecksTheNumberAtSave) {
    auto* chart = qobject_cast<Perkiraan*>(openScreen(QStringLiteral("perkiraan")));
    ASSERT_NE(chart, nullptr);
    // Command1 on the chart list opens the account entry screen.
    QTest::mouseClick(child<QPushButton>(chart, "Command1"), Qt::LeftButton);
    auto* entry = qobject_cast<IsiPerkiraan*>(openInstance(QStringLiteral("IsiPerkiraan")));
    ASSERT_NE(entry, nullptr);
    // The number box starts with the prefix 01., which the stored account number keeps.
    EXPECT_EQ(child<QLineEdit>(entry, "Text1")->text(), QStringLiteral("01."));
    // Checking Option9 sets Combo2 to AKTIVA LANCAR.
    child<QRadioButton>(entry, "Option9")->setChecked(true);
    EXPECT_EQ(child<QComboBox>(entry, "Combo2")->currentText(), QStringLiteral("AKTIVA LANCAR"));
    // "1101" with blanks around it is the cash account's number.
    child<QLineEdit>(entry, "txtnomor")->setText(QStringLiteral(" 1101 "));
    child<QLineEdit>(entry, "txtnama")->setText(QStringLiteral("Kas Kedua"));
    // The row count taken before saving shows that the refused save adds nothing to coa.
    const int accounts = rowCount(db(), QStringLiteral("coa"));
    QTest::mouseClick(child<QPushButton>(entry, "cmdsimpan"), Qt::LeftButton);
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Nomor perkiraan tersebut sudah dipakai,\r\n     Cari nomor perkiraan yang lain! "));
    EXPECT_EQ(rowCount(db(), QStringLiteral("coa")), accounts);

    // 1102 is free, so it is stored as 01.1102 at level D, under AKTIVA and AKTIVA LANCAR.
    child<QLineEdit>(entry, "txtnomor")->setText(QStringLiteral("1102"));
    QTest::mouseClick(child<QPushButton>(entry, "cmdsimpan"), Qt::LeftButton);
    EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT deskripsi, tingkat, grup2, grup3 FROM coa WHERE perkiraan = "
                                         "'01.1102'")),
              (QVariantList{QStringLiteral("Kas Kedua"), QStringLiteral("D"), QStringLiteral("AKTIVA"),
                            QStringLiteral("AKTIVA LANCAR")}));
    // Ready for the next account; the list shows the new one.
    EXPECT_TRUE(child<QLineEdit>(entry, "txtnomor")->text().isEmpty());
    // The chart's first list now holds the new number in column 0.
    EXPECT_FALSE(chart->list(0)->findItems(QStringLiteral("01.1102"), Qt::MatchExactly, 0).isEmpty());
}

TEST_F(LedgerCorrectionScreens, MenuItemsOpenTheNewScreensAndTheBalanceListItsBudget) {
    // Each caption only labels a failure; the screens are opened by their registered names.
    for (const auto& [caption, name] :
         {std::pair{"&Jurnal Tidak Balance", "JurnalSalah"}, std::pair{"Re&konsiliasi Perkiraan", "valid"},
          std::pair{"&Group Perkiraan", "sak"}}) {
        QWidget* screen = openScreen(QLatin1String(name));
        ASSERT_NE(screen, nullptr) << caption;
        // Each screen's object name equals the name it is registered under.
        EXPECT_EQ(screen->objectName(), QLatin1String(name));
    }
    EXPECT_EQ(openInstance(QStringLiteral("sak"))->windowTitle(), QStringLiteral("Setup Grup Perkiraan"));
    QWidget* balances = openScreen(QStringLiteral("DSaldo"));
    ASSERT_NE(balances, nullptr);
    QPushButton* budget = nullptr;
    // The button is found by its text with the & mnemonic marker removed.
    for (QPushButton* b : balances->findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Anggaran")) budget = b;
    ASSERT_NE(budget, nullptr);
    EXPECT_TRUE(budget->isEnabled());
    // Clicking it opens the budget screen.
    QTest::mouseClick(budget, Qt::LeftButton);
    EXPECT_NE(openInstance(QStringLiteral("Anggaran")), nullptr);
}
