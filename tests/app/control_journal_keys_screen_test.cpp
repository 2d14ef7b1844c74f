// A journal line to a control account, met by keys in the main window of the
// sample company: "Edit Jurnal" of a journal billing a customer that changes
// what the customer owes asks once, "Tidak" (the default) storing nothing and "Ya" the
// correction; and "Simpan" pressed at once on a new journal stores no empty
// journal.
#include "ledger/journal_entry.h"
#include "ledger/ui/hjurnal.h"
#include "ledger/ui/isijurnal.h"
#include "platform/ui/line_grid.h"
#include "sample_main_window.h"
#include "support/checked.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

class ControlJournalKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    static void typeEnter(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    std::vector<QString> linesOf(const QString& nomor) {
        return queryLines(
            db(),
            QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = '%1' ORDER BY id").arg(nomor));
    }
};

}  // namespace

TEST_F(ControlJournalKeys, EditJurnalToPiutangAsksAndSimpanAtOnceStoresNoEmptyJournal) {
    // The sample's hand journal billing January's delivery charges:
    // Piutang Dagang 1,850,000 against 04.1201.
    const QString nomor = QStringLiteral("GL0126AD0201");
    const std::vector<QString> stored{QStringLiteral("01.1201|1850000.000000|0.000000"),
                                      QStringLiteral("04.1201|0.000000|1850000.000000")};
    ASSERT_EQ(linesOf(nomor), stored);

    auto* list = qobject_cast<Hjurnal*>(openNamed("Hjurnal"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->showJournal(nomor));
    QTest::mouseClick(child<QPushButton>(list, "cmdedit"), Qt::LeftButton);
    auto* entry = qobject_cast<Isijurnal*>(openInstance(QStringLiteral("Isijurnal")));
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->mode(), Isijurnal::Mode::Correction);
    // 50,000 off the bill: 1,800,000 on both lines.
    auto* debit = child(entry, "debet");
    auto* credit = child(entry, "kredit");
    typeEnter(debit, QStringLiteral("1800000"));
    typeEnter(debit, QStringLiteral("0"));
    typeEnter(credit, QStringLiteral("1800000"));

    // Asked once, answered by Enter: "Tidak". Nothing stored, the screen stays.
    messages.clear();
    QTest::mouseClick(child<QPushButton>(entry, "Command3"), Qt::LeftButton);
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_TRUE(elementAt(messages.questions(), 0)
                    .text.startsWith(QStringLiteral(
                        "Perkiraan 01.1201 Piutang Dagang adalah perkiraan piutang: jurnal ini tidak masuk Daftar "
                        "Piutang")));
    EXPECT_EQ(elementAt(messages.questionButtons(), 0), AskButtons::YesNoDefaultNo);
    EXPECT_EQ(linesOf(nomor), stored);
    EXPECT_TRUE(entry->isVisible());

    // "Ya": the correction is stored.
    messages.answerNext(Answer::Yes);
    QTest::mouseClick(child<QPushButton>(entry, "Command3"), Qt::LeftButton);
    EXPECT_EQ(linesOf(nomor), (std::vector<QString>{QStringLiteral("01.1201|1800000.000000|0.000000"),
                                                    QStringLiteral("04.1201|0.000000|1800000.000000")}));
    closeEveryWindow(messages);

    // "Isi Jurnal Baru" and Alt+S at once: refused, naming what is missing.
    const int headers = rowCount(db(), QStringLiteral("hjurnal"));
    ASSERT_NE(openNamed("Isijurnal"), nullptr);
    messages.clear();
    alt('s');
    EXPECT_EQ(messages.lastText(), emptyManualJournalText());
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), headers);
}

TEST_F(ControlJournalKeys, EmptyAccountOfALineTakesTheKeysToThatLinesAccountCell) {
    // A new journal of two lines typed without their accounts, the keys then
    // in "Keterangan": the save names the first line and the keys go to that
    // line's account cell.
    auto* entry = qobject_cast<Isijurnal*>(openNamed("Isijurnal"));
    ASSERT_NE(entry, nullptr);
    auto* grid = entry->findChild<LineGrid*>(QStringLiteral("flexgrid"));
    ASSERT_NE(grid, nullptr);
    const auto clickCell = [&](int line, int column) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(line - 1, column)).center());
    };
    // The grid's columns: "No.", "No. Perkiraan", "Nama Perkiraan", "Debet", "Kredit".
    clickCell(1, 3);
    QTest::keyClicks(child(entry, "debet"), QStringLiteral("500"));
    clickCell(2, 4);
    QTest::keyClicks(child(entry, "kredit"), QStringLiteral("500"));
    auto* remark = child(entry, "txtket");
    QTest::mouseClick(remark, Qt::LeftButton);
    QTest::keyClicks(remark, QStringLiteral("Koreksi"));
    ASSERT_EQ(grid->row(), 2);

    messages.clear();
    alt('s');
    EXPECT_EQ(messages.lastText(), QStringLiteral("Nomor perkiraan pada baris 1 belum diisi !"));
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), child(entry, "tkode"));
}

// "Daftar Jurnal" follows the journal entry's saves while it stays open: the
// re-entry after "Hapus Jurnal" shows its lines at once (the list kept the
// amounts from before, and a clerk took the re-entry for lost), and a new
// journal saved from "Isi Jurnal" is listed in its month at once.
TEST_F(ControlJournalKeys, TheJournalListShowsWhatTheEntrySavedAtOnce) {
    const QString nomor = QStringLiteral("GL0126AD0201");
    auto* list = qobject_cast<Hjurnal*>(openNamed("Hjurnal"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->showJournal(nomor));
    auto* shownDebit = child(list, "txtdebet");
    ASSERT_EQ(shownDebit->text(), QStringLiteral("1,850,000.00"));

    // "Hapus Jurnal", "Ya", and the journal typed again at 1,800,000.
    messages.answerNext(Answer::Yes);
    QTest::mouseClick(child<QPushButton>(list, "Command2"), Qt::LeftButton);
    auto* entry = qobject_cast<Isijurnal*>(openInstance(QStringLiteral("Isijurnal")));
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->mode(), Isijurnal::Mode::Reentry);
    auto* account = child(entry, "tkode");
    typeEnter(account, QStringLiteral("01.1201"));
    typeEnter(child(entry, "debet"), QStringLiteral("1800000"));
    typeEnter(account, QStringLiteral("04.1201"));
    QTest::keyClick(child(entry, "debet"), Qt::Key_Tab);
    typeEnter(child(entry, "kredit"), QStringLiteral("1800000"));
    messages.clear();
    messages.answerNext(Answer::Yes);  // the question of Piutang Dagang
    QTest::mouseClick(child<QPushButton>(entry, "cmdsimpan2"), Qt::LeftButton);
    ASSERT_EQ(linesOf(nomor), (std::vector<QString>{QStringLiteral("01.1201|1800000.000000|0.000000"),
                                                    QStringLiteral("04.1201|0.000000|1800000.000000")}));
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(list->shownJournal(), nomor);
    EXPECT_EQ(shownDebit->text(), QStringLiteral("1,800,000.00"));
    EXPECT_EQ(child(list, "txtkredit")->text(), QStringLiteral("1,800,000.00"));
    closeEveryWindow(messages);

    // A new journal from the list's "Isi Jurnal": listed in "Semua" at once.
    list = qobject_cast<Hjurnal*>(openNamed("Hjurnal"));
    ASSERT_NE(list, nullptr);
    const int listed = list->list(0)->topLevelItemCount();
    QTest::mouseClick(child<QPushButton>(list, "Command1"), Qt::LeftButton);
    entry = qobject_cast<Isijurnal*>(openInstance(QStringLiteral("Isijurnal")));
    ASSERT_NE(entry, nullptr);
    account = child(entry, "tkode");
    typeEnter(account, QStringLiteral("01.1101"));
    typeEnter(child(entry, "debet"), QStringLiteral("25000"));
    typeEnter(account, QStringLiteral("04.1201"));
    QTest::keyClick(child(entry, "debet"), Qt::Key_Tab);
    typeEnter(child(entry, "kredit"), QStringLiteral("25000"));
    messages.clear();
    QTest::mouseClick(child<QPushButton>(entry, "cmdsimpan"), Qt::LeftButton);
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    const QString saved = child(entry, "txtnomor")->text();
    EXPECT_EQ(list->list(0)->topLevelItemCount(), listed + 1);
    bool found = false;
    for (int i = 0; i < list->list(0)->topLevelItemCount(); ++i)
        found = found || list->list(0)->topLevelItem(i)->text(0) == saved;
    EXPECT_TRUE(found) << saved.toStdString();
}
