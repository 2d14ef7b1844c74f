// The purge on the compression screen as a bookkeeper runs it: one click
// with "Jalankan langsung tombol berikutnya" runs every step in order and
// ends at the compaction's question; each step runs once; a failing step
// says so and stays available.
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "core/ui/screen_registry.h"
#include "ledger/journal.h"
#include "ledger/ui/maintenance_screens.h"
#include "ledger_fixture.h"
#include "support/checked.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace bx;
using namespace bx::test;

namespace {

// Returns nullptr when the screen has no such button; tests click the result directly, so a wrong
// name crashes rather than failing an expectation.
QPushButton* purgeButtonOf(QWidget* screen, const char* name) {
    return screen->findChild<QPushButton*>(QLatin1String(name));
}

// The step buttons in the order of the chain.
const char* const kChain[] = {"Command4",  "Command3", "Command10", "Command6",  "Command9",  "Command5",  "Command2",
                              "Command11", "Command7", "Command8",  "Command15", "Command16", "Command13", "Command12"};

// The question the compaction step (Command1) asks, compared whole, including its leading space
// and \r\n breaks; a chained run ends by asking it.
const QString kCompactionQuestion = QStringLiteral(
    " Sebelum melakukan REKAP JURNAL, Pastikan Anda sudah melakukan HITUNG ULANG SALDO \r\n"
    "dan memeriksa tidak ada JURNAL YANG TIDAK BALANCE,\r\n"
    "Apakah Anda ingin melanjutkan Proses ini?");

// The fixture fills each purgeable table with one row on the cut-off day and one after it, plus
// old items that must survive, and one balanced journal.
class PurgeScreen : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // Registering the maintenance screens lets openScreen find "Optimasi3" by name; TearDown
        // unregisters these four names again.
        registerMaintenanceScreens(db());
        auto& d = db();
        // Documents on the cut-off (31 December 2023) and after it.
        for (const char* day : {"2023-12-31", "2024-01-02"}) {
            const QString n = QString::fromLatin1(day);
            d.exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal) VALUES (?, ?)"),
                   {QStringLiteral("ST") + n, n});
            d.exec(QStringLiteral("INSERT INTO dpenjualan (nomor, kode) VALUES (?, 'B1')"), {QStringLiteral("ST") + n});
            d.exec(QStringLiteral("INSERT INTO hpembelian (nomor, tanggal) VALUES (?, ?)"),
                   {QStringLiteral("PT") + n, n});
            d.exec(QStringLiteral("INSERT INTO dpembelian (nomor, kode) VALUES (?, 'B1')"), {QStringLiteral("PT") + n});
            d.exec(QStringLiteral("INSERT INTO keluar_masuk2 (inv_code, tanggal) VALUES ('B1', ?)"), {n});
            d.exec(QStringLiteral("INSERT INTO hkasbank (nomor, tanggal) VALUES (?, ?)"),
                   {QStringLiteral("KM") + n, n});
        }
        // Still open: an unsettled receivable and an order not yet delivered, both old.
        d.exec(QStringLiteral("INSERT INTO piutang (nomor, tanggal, Status) VALUES ('PIU1', '2023-01-01', 'b')"));
        // An old order with status 'b' that the chained run leaves in horjual.
        d.exec(QStringLiteral("INSERT INTO horjual (no_so, tanggal, Status) VALUES ('SO1', '2023-01-01', 'b')"));
        // The receivable that step Command9 removes; piutang drops from 2 to 1 and PIU1 stays.
        d.exec(QStringLiteral("INSERT INTO piutang (nomor, tanggal, Status) VALUES ('PIU2', '2023-01-01', 'l')"));
        // A cashier sale never imported.
        d.exec(
            QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, status) "
                           "VALUES ('K000000001', '2023-06-01', 'b')"));
        // One balanced journal before the cut-off leaves 2 lines in djurnal, which stay until the
        // compaction runs.
        JournalHeader h;
        h.tanggal = QDate(2023, 12, 20);
        post_journal(d, h, {{kKas, {}, 1000, 0}, {kModal, {}, 0, 1000}});
    }
    void TearDown() override {
        // The open screen is deleted before its name is unregistered, so no instance outlives the
        // registration.
        if (QWidget* w = openInstance(QStringLiteral("Optimasi3"))) delete w;
        for (const char* name : {"HapusJurnal", "Optimasi3", "Pembetulan", "Konsolidasi"})
            unregisterScreen(QLatin1String(name));
        LedgerTest::TearDown();
    }
    // Sets the cut-off to the same day as the first documents; the tests show that day is included
    // in the purge.
    QWidget* openOnCutOff() {
        QWidget* screen = openScreen(QStringLiteral("Optimasi3"));
        bx::test::childOf<QDateEdit>(screen, QStringLiteral("DTPicker1"))->setDate(QDate(2023, 12, 31));
        return screen;
    }
    int rows(const char* table) { return rowCount(db(), QLatin1String(table)); }
};

}  // namespace

TEST_F(PurgeScreen, OneChainedClickRunsEveryStepThenAsksForTheCompaction) {
    // The number taken before opening must equal the one the screen proposes in txtnomor.
    const QString proposal = docNumber(db(), QStringLiteral("GL"));
    QPointer<QWidget> screen = openOnCutOff();
    ASSERT_TRUE(screen);
    EXPECT_EQ(bx::test::childOf<QLineEdit>(screen, QStringLiteral("txtnomor"))->text(), proposal);
    EXPECT_EQ(bx::test::childOf<QLineEdit>(screen, QStringLiteral("Text2"))->text(), QStringLiteral("31/12/2023"));
    bx::test::childOf<QCheckBox>(screen, QStringLiteral("Check1"))->setChecked(true);

    // Answers are consumed in order: one Yes covers the whole chain, and the No answers the
    // compaction's question, so exactly two questions are expected.
    messages.answerNext(Answer::Yes);  // the purge, once for the chained run
    messages.answerNext(Answer::No);   // the compaction's own question
    purgeButtonOf(screen, "Command4")->click();
    ASSERT_EQ(messages.questions().size(), 2u);
    EXPECT_EQ(messages.questions()[0].text,
              QStringLiteral("Data transaksi penjualan sampai dengan tanggal 31/12/2023 akan dihapus dari database dan "
                             "tidak bisa dikembalikan, dan langkah berikutnya dijalankan langsung.\r\n"
                             "Lanjutkan penghapusan ?"));
    // The purge question defaults to No, which is what Enter gives.
    EXPECT_EQ(messages.questionButtons()[0], AskButtons::YesNoDefaultNo);

    // Every step in kChain disables itself after running once in the chain.
    for (const char* name : kChain) EXPECT_FALSE(purgeButtonOf(screen, name)->isEnabled()) << name;
    // The unnamed group box holding the cut-off date is disabled once any step has run.
    EXPECT_FALSE(bx::test::childOf<QGroupBox>(screen, QString())->isEnabled())
        << "the cut-off is fixed from the first step on";
    ASSERT_FALSE(messages.questions().empty());
    EXPECT_EQ(lastOf(messages.questions()).text, kCompactionQuestion);
    // Answering No to the compaction leaves Command1 enabled so it can be run later.
    EXPECT_TRUE(purgeButtonOf(screen, "Command1")->isEnabled()) << "No leaves the compaction to do";
    // The documents of the cut-off day are gone, those after it stay.
    EXPECT_EQ(rows("hpenjualan"), 1);
    EXPECT_EQ(rows("dpenjualan"), 1);
    EXPECT_EQ(rows("hpembelian"), 1);
    EXPECT_EQ(rows("keluar_masuk2"), 1);
    EXPECT_EQ(rows("hkasbank"), 1);
    // Open items, open orders and the cashier sale not yet imported stay.
    EXPECT_EQ(rows("piutang"), 1);
    EXPECT_EQ(rows("horjual"), 1);
    EXPECT_EQ(rows("TBL_TRANSAKSI"), 1);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("1 transaksi kasir yang belum diimport tidak dihapus")))
        << messages.lastText().toStdString();
    EXPECT_EQ(rows("djurnal"), 2) << "the journal waits for the compaction";
    // The chain releases the save lock when it finishes.
    EXPECT_TRUE(saveLockFree(db()));

    messages.answerNext(Answer::Yes);
    // Yes lets the compaction run; afterwards Command1 disables itself like the other steps.
    purgeButtonOf(screen, "Command1")->click();
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Proses rekap jurnal sudah selesai !")));
    EXPECT_FALSE(purgeButtonOf(screen, "Command1")->isEnabled());
    // kLaba is given as the profit account against which the running totals are checked.
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(PurgeScreen, StepByStepEachOnceWithItsOwnMessage) {
    QPointer<QWidget> screen = openOnCutOff();
    QPushButton* sales = purgeButtonOf(screen, "Command4");
    // "Tidak" (Enter) deletes nothing, and the cut-off may still change.
    sales->click();
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(messages.questions()[0].text,
              QStringLiteral("Data transaksi penjualan sampai dengan tanggal 31/12/2023 akan dihapus dari database dan "
                             "tidak bisa dikembalikan.\r\nLanjutkan penghapusan ?"));
    // Declining changes nothing: the button, the rows and the cut-off box all stay as before.
    EXPECT_TRUE(sales->isEnabled());
    EXPECT_EQ(rows("hpenjualan"), 2);
    EXPECT_EQ(rows("dpenjualan"), 2);
    EXPECT_TRUE(bx::test::childOf<QGroupBox>(screen, QString())->isEnabled());
    messages.answerNext(Answer::Yes);
    sales->click();
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Data transaksi penjualan sampai dengan tanggal tersebut sudah dihapus!"));
    EXPECT_FALSE(sales->isEnabled());
    EXPECT_EQ(rows("hpenjualan"), 1);
    // Command4 removes only sales; purchases wait for their own step.
    EXPECT_EQ(rows("hpembelian"), 2) << "one step, one family";

    messages.answerNext(Answer::Yes);
    // A step with no matching rows still reports success and disables itself.
    purgeButtonOf(screen, "Command3")->click();  // no customer receipts at all
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah dihapus!"));
    EXPECT_FALSE(purgeButtonOf(screen, "Command3")->isEnabled());

    messages.answerNext(Answer::Yes);
    purgeButtonOf(screen, "Command9")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data piutang yang sudah lunas sudah dihapus!"));
    EXPECT_EQ(rows("piutang"), 1);
}

TEST_F(PurgeScreen, AFailingStepSaysSoAndStaysAvailable) {
    QPointer<QWidget> screen = openOnCutOff();
    bx::test::childOf<QCheckBox>(screen, QStringLiteral("Check1"))->setChecked(true);
    // A second connection takes the save lock for the scope of this block, so Command5 fails while
    // it is held; the lock is released when the block ends.
    auto other = m_db.openSecond();
    {
        SaveLock held(*other);
        messages.answerNext(Answer::Yes);
        purgeButtonOf(screen, "Command5")->click();
    }
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral(" Proses Hapus tidak berhasil... ")))
        << messages.lastText().toStdString();
    EXPECT_TRUE(purgeButtonOf(screen, "Command5")->isEnabled());
    // Command2 follows Command5 in kChain, so its still-enabled state shows the chain stopped at
    // the failure.
    EXPECT_TRUE(purgeButtonOf(screen, "Command2")->isEnabled()) << "the chain stopped";
    EXPECT_EQ(rows("hpembelian"), 2);
    // Only the purge's question was asked, so the compaction was never reached.
    EXPECT_EQ(messages.questions().size(), 1u) << "the purge's own question only";

    messages.answerNext(Answer::Yes);
    // With the lock released, the retry of the same step succeeds and then disables it.
    purgeButtonOf(screen, "Command5")->click();
    EXPECT_FALSE(purgeButtonOf(screen, "Command5")->isEnabled());
    EXPECT_EQ(rows("hpembelian"), 1);
}

TEST_F(PurgeScreen, BatalRollsTheRunningStepBackAndStopsTheChain) {
    QPointer<QWidget> screen = openOnCutOff();
    bx::test::childOf<QCheckBox>(screen, QStringLiteral("Check1"))->setChecked(true);
    QPushButton* cancel = purgeButtonOf(screen, "cmdbatal");
    ASSERT_TRUE(cancel);
    // cmdbatal is hidden while no step is running.
    EXPECT_TRUE(cancel->isHidden());
    // Pressed while the first step runs: the step is undone and nothing after it runs.
    QTimer::singleShot(0, cancel, [cancel] { cancel->click(); });
    messages.answerNext(Answer::Yes);
    purgeButtonOf(screen, "Command4")->click();

    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral(" Proses Hapus tidak sukses ..... ")));
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("Proses dibatalkan.")));
    EXPECT_TRUE(purgeButtonOf(screen, "Command4")->isEnabled()) << "the step can run again";
    // Both sales tables still hold 2 rows, so the step's deletions were rolled back.
    EXPECT_EQ(rows("hpenjualan"), 2);
    EXPECT_EQ(rows("dpenjualan"), 2);
    EXPECT_TRUE(purgeButtonOf(screen, "Command5")->isEnabled()) << "the purchases were not reached";
    EXPECT_EQ(rows("hpembelian"), 2);
    EXPECT_EQ(messages.questions().size(), 1u) << "the purge's question, no compaction question";
    EXPECT_TRUE(cancel->isHidden());
    EXPECT_TRUE(purgeButtonOf(screen, "Command14")->isEnabled());
    // The cancelled step releases the save lock.
    EXPECT_TRUE(saveLockFree(db()));

    // Run again without Batal, the step goes through.
    messages.answerNext(Answer::Yes);
    // No timer is queued this time, so the step runs to the end.
    purgeButtonOf(screen, "Command4")->click();
    EXPECT_EQ(rows("hpenjualan"), 1);
}

// A sale with a return after the cut-off stays, and its return before it
// with it, step by step as the clerk clicks; each step says what it kept.
TEST_F(PurgeScreen, ASaleWithALaterReturnStaysWithAllItsReturnsAndTheStepsSaySo) {
    // Sale STR falls before the cut-off, but its return SR2 falls after it. That keeps STR, and
    // because STR is kept, SR1 is kept too even though it falls before the cut-off.
    db().exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal) VALUES ('STR', '2023-12-20')"));
    db().exec(
        QStringLiteral("INSERT INTO hrjual (nomor, tanggal, no_trans) VALUES ('SR1', '2023-12-22', 'STR'), "
                       "('SR2', '2024-01-05', 'STR')"));
    // The screen is opened without openOnCutOff so the date can be typed into DTPicker1 key by
    // key; the Tab press commits "31122023" as the date.
    QPointer<QWidget> screen = openScreen(QStringLiteral("Optimasi3"));
    ASSERT_TRUE(screen);
    auto* cutOff = bx::test::childOf<QDateEdit>(screen, QStringLiteral("DTPicker1"));
    cutOff->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(cutOff, QStringLiteral("31122023"));
    QTest::keyClick(cutOff, Qt::Key_Tab);
    ASSERT_EQ(cutOff->date(), QDate(2023, 12, 31));

    messages.answerNext(Answer::Yes);
    QTest::mouseClick(purgeButtonOf(screen, "Command4"), Qt::LeftButton);
    EXPECT_EQ(
        messages.lastText(),
        QStringLiteral("Data transaksi penjualan sampai dengan tanggal tersebut sudah dihapus!\r\n1 penjualan "
                       "yang masih punya retur sesudah tanggal tersebut, atau pengiriman order yang belum selesai "
                       "dikirim, tidak dihapus."));
    // Of the three sales, only ST2023-12-31 is removed; STR stays because of its later return.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor FROM hpenjualan ORDER BY nomor")),
              (std::vector<QString>{QStringLiteral("ST2024-01-02"), QStringLiteral("STR")}));

    messages.answerNext(Answer::Yes);
    // Only SR1 falls on or before the cut-off, so the kept-return count is 1; SR2 lies after the
    // cut-off and is not counted.
    QTest::mouseClick(purgeButtonOf(screen, "Command6"), Qt::LeftButton);  // the sales returns
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah dihapus!\r\n1 retur penjualan yang penjualannya tidak "
                                                  "dihapus juga tidak dihapus."));
    EXPECT_EQ(rows("hrjual"), 2);
    EXPECT_FALSE(purgeButtonOf(screen, "Command6")->isEnabled());
}
