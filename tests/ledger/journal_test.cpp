/*
 * Tests journal posting through post_journal and JournalWriter: the header and lines are written,
 * a document number is taken from the GL counter, and the running totals debet1/kredit1/saldo1 in
 * coa move by account group, with result lines also moving the profit account kLaba. A refused
 * journal writes nothing and leaves the counter alone. A posting inside a caller's LockedSave
 * commits or rolls back with it. The fixture's expectNothingWritten checks headers, lines, totals
 * and the counter together.
 */
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "ledger/journal.h"
#include "ledger_fixture.h"
#include "platform/errors.h"

using namespace bx;
using namespace bx::test;

namespace {

// Builds a fixed header for 14 March 2024 with jumlah 100; an empty proposal leaves the choice of
// number to post_journal.
JournalHeader journalHeader(const QString& proposal = {}) {
    JournalHeader h;
    h.nomor = proposal;
    h.tanggal = QDate(2024, 3, 14);
    h.noRef = QStringLiteral("JV-07");
    h.keterangan = QStringLiteral("Bayar listrik Maret");
    h.jumlah = 100.0;
    h.kode = journal_kind::General;
    h.status = QStringLiteral("e");
    return h;
}

class Journal : public LedgerTest {
protected:
    // The GL counter under the key A1, which is the key the posted numbers in these tests are
    // counted under.
    int counterGL() { return readCounter(db(), Counter::GL, QStringLiteral("A1")); }
    // Checks that a failed post left no header, no line, no account with a nonzero running total,
    // and no number taken from the counter.
    void expectNothingWritten() {
        EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
        EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM coa WHERE debet1 <> 0 OR kredit1 <> 0 OR "
                                             "saldo1 <> 0"))
                      .toInt(),
                  0);
        EXPECT_EQ(counterGL(), 0);
    }
};

}  // namespace

// The proposed number is accepted as it is, so posting is not renumbered and the counter moves to
// 1. The expense debit of 100 gives listrik saldo1 100, the cash credit gives kas saldo1 −100, and
// the expense lowers the profit account: its kredit1 and saldo1 both become −100.
TEST_F(Journal, WorkedExampleExpenseAgainstCash) {
    const PostedJournal posted =
        post_journal(db(), journalHeader(QStringLiteral("GL0324A10001")), {{kListrik, {}, 100, 0}, {kKas, {}, 0, 100}});
    EXPECT_EQ(posted.nomor, QStringLiteral("GL0324A10001"));
    EXPECT_FALSE(posted.renumbered);
    EXPECT_EQ(counterGL(), 1);

    const Totals b = totalsOf(db(), kListrik);
    EXPECT_DOUBLE_EQ(b.debet1, 100);
    EXPECT_DOUBLE_EQ(b.kredit1, 0);
    EXPECT_DOUBLE_EQ(b.saldo1, 100);
    const Totals k = totalsOf(db(), kKas);
    EXPECT_DOUBLE_EQ(k.debet1, 0);
    EXPECT_DOUBLE_EQ(k.kredit1, 100);
    EXPECT_DOUBLE_EQ(k.saldo1, -100);
    const Totals rl = totalsOf(db(), kLaba);
    EXPECT_DOUBLE_EQ(rl.saldo1, -100);
    EXPECT_DOUBLE_EQ(rl.kredit1, -100);
    EXPECT_DOUBLE_EQ(rl.debet1, 0);

    QSqlQuery h = db().exec(QStringLiteral("SELECT tanggal, no_ref, keterangan, jumlah, kode, status FROM hjurnal"));
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("2024-03-14"));
    EXPECT_EQ(h.value(1).toString(), QStringLiteral("JV-07"));
    EXPECT_EQ(h.value(2).toString(), QStringLiteral("Bayar listrik Maret"));
    EXPECT_DOUBLE_EQ(h.value(3).toDouble(), 100);
    // journal_kind::General is stored as the code "um".
    EXPECT_EQ(h.value(4).toString(), QStringLiteral("um"));
    EXPECT_EQ(h.value(5).toString(), QStringLiteral("e"));

    QSqlQuery l = db().exec(
        QStringLiteral("SELECT nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid FROM djurnal ORDER BY id"));
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toString(), posted.nomor);
    EXPECT_EQ(l.value(1).toString(), QStringLiteral("2024-03-14"));
    EXPECT_EQ(l.value(2).toString(), kListrik);
    // A line with an empty description takes the account's name; the line date is the header date,
    // and new lines are "Belum".
    EXPECT_EQ(l.value(3).toString(), QStringLiteral("Biaya Listrik"));
    EXPECT_DOUBLE_EQ(l.value(4).toDouble(), 100);
    EXPECT_DOUBLE_EQ(l.value(5).toDouble(), 0);
    EXPECT_EQ(l.value(6).toString(), QStringLiteral("Belum"));
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(2).toString(), kKas);
    EXPECT_EQ(l.value(1).toString(), QStringLiteral("2024-03-14"));
    EXPECT_DOUBLE_EQ(l.value(5).toDouble(), 100);
    EXPECT_FALSE(l.next());
}

// Worked cases. Revenue credited 250 raises its saldo1 and the profit account by 250. Cost debited
// 40 gives saldo1 40 and moves profit by −40. A liability or an asset moved against its side
// lowers saldo1 without touching profit. An account with no group keeps saldo1 at 0. A credit
// straight onto kLaba is checked only once, since it is the same row.
TEST_F(Journal, OneLineMovesItsAccountByItsGroupAndResultLinesMoveTheProfitAccount) {
    struct Case {
        const char* what;
        QString account;
        double debet, kredit;
        Totals expected;
        Totals profit;
    };
    const Case cases[] = {
        {"revenue credit", kPenjualan, 0, 250, {0, 250, 250}, {0, 250, 250}},
        {"cost of goods debit", kHpp, 40, 0, {40, 0, 40}, {0, -40, -40}},
        {"liability debit lowers it", kHutang, 75, 0, {75, 0, -75}, {}},
        {"asset credit lowers it", kKas, 0, 30, {0, 30, -30}, {}},
        {"no group: totals only", kTanpaGrup, 12, 0, {12, 0, 0}, {}},
        {"straight onto the profit account", kLaba, 0, 70, {0, 70, 70}, {0, 70, 70}},
    };
    for (const Case& c : cases) {
        // Each case starts from zero totals, so the expected figures are the effect of that one
        // line alone.
        db().exec(QStringLiteral("UPDATE coa SET debet1 = 0, kredit1 = 0, saldo1 = 0"));
        // apply_running_balance runs inside a unit of work, which is committed before the totals
        // are read.
        UnitOfWork work(db());
        apply_running_balance(db(), c.account, c.debet, c.kredit);
        work.commit();
        const Totals t = totalsOf(db(), c.account);
        EXPECT_DOUBLE_EQ(t.debet1, c.expected.debet1) << c.what;
        EXPECT_DOUBLE_EQ(t.kredit1, c.expected.kredit1) << c.what;
        EXPECT_DOUBLE_EQ(t.saldo1, c.expected.saldo1) << c.what;
        if (c.account == kLaba) continue;
        const Totals rl = totalsOf(db(), kLaba);
        EXPECT_DOUBLE_EQ(rl.debet1, c.profit.debet1) << c.what;
        EXPECT_DOUBLE_EQ(rl.kredit1, c.profit.kredit1) << c.what;
        EXPECT_DOUBLE_EQ(rl.saldo1, c.profit.saldo1) << c.what;
    }
}

// The direct credit of 500 and the revenue credit of 100 both land as credits, so kredit1 and
// saldo1 are both 600 and debet1 stays 0.
TEST_F(Journal, ProfitAccountCreditEqualsItsBalanceAfterResultLinesEvenAfterDirectLines) {
    post_journal(db(), journalHeader(), {{kKas, {}, 500, 0}, {kLaba, {}, 0, 500}});  // direct MODAL line
    post_journal(db(), journalHeader(), {{kKas, {}, 100, 0}, {kPenjualan, {}, 0, 100}});
    const Totals rl = totalsOf(db(), kLaba);
    EXPECT_DOUBLE_EQ(rl.saldo1, 600);
    EXPECT_DOUBLE_EQ(rl.kredit1, 600);
    EXPECT_DOUBLE_EQ(rl.debet1, 0);
}

TEST_F(Journal, MergingJoinsLinesOfOneAccountAndHandMadeJournalsNever) {
    const std::vector<JournalLine> lines = {
        {kKas, {}, 300, 0}, {kPenjualan, {}, 0, 120}, {kPenjualan, {}, 0, 180}};
    JournalHeader h = journalHeader();
    // Clearing jumlah makes post_journal fill it in, which the last check traces to the debit
    // total of 300.
    h.jumlah.reset();
    const PostedJournal handMade = post_journal(db(), h, lines);
    const PostedJournal merged = post_journal(db(), h, lines, LineMerge::ByAccount);
    auto rowsOf = [&](const QString& nomor) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE nomor = ? AND perkiraan = ?"),
                           {nomor, kPenjualan})
            .toInt();
    };
    EXPECT_EQ(rowsOf(handMade.nomor), 2);
    EXPECT_EQ(rowsOf(merged.nomor), 1);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT kredit FROM djurnal WHERE nomor = ? AND perkiraan = ?"),
                                 {merged.nomor, kPenjualan})
                         .toDouble(),
                     300);
    // Both ways move the running totals alike; jumlah defaults to the debit total.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPenjualan).kredit1, 600);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).saldo1, 600);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {merged.nomor})
                         .toDouble(),
                     300);
}

TEST_F(Journal, DebitRowMergingLeavesCreditRowsAloneAndZeroLinesAddNothing) {
    // With this merge mode, a line joins an existing row of its account only if that row holds a
    // debit. Kas credits of 50 and 25 become two rows, hpp gets one row of 75, and the zero line
    // adds no row: 3 rows, balanced at 75 each side.
    JournalWriter w(db(), journalHeader(), LineMerge::ByAccountDebitRow);
    w.add({kKas, {}, 0, 50});
    w.add({kKas, {}, 0, 25});  // the found row must hold a debit: a new row
    w.add({kHpp, {}, 75, 0});
    w.add({kHpp, {}, 0, 0});  // a free item: nothing to post
    const PostedJournal p = w.finish();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE nomor = ?"), {p.nomor}).toInt(), 3);
}

TEST_F(Journal, MissingProfitLinkFailsTheWholeSaveAndLeavesNothingWritten) {
    // Removes the link for the profit account, which any result line (here penjualan) needs.
    db().exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'rl'"));
    try {
        LockedSave save(db());
        post_journal(db(), journalHeader(), {{kKas, {}, 100, 0}, {kPenjualan, {}, 0, 100}});
        save.commit();
        // Reached only if posting did not throw; LockedSave then leaves scope uncommitted in the
        // catch path, which rolls everything back and frees the lock.
        FAIL() << "posting should fail";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Perkiraan penghubung Laba Tahun Berjalan (rl) belum diisi !"));
    }
    expectNothingWritten();
    EXPECT_TRUE(saveLockFree(db()));
    // A linking row naming a deleted account is as good as none.
    db().exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan) VALUES ('rl', '03.9999')"));
    EXPECT_THROW(post_journal(db(), journalHeader(), {{kListrik, {}, 10, 0}, {kKas, {}, 0, 10}}), RuleError);
    expectNothingWritten();
}

TEST_F(Journal, BadJournalsAreRefusedWithTheirMessageAndWriteNothing) {
    struct Case {
        std::vector<JournalLine> lines;
        QString message;
    };
    // The difference of 0.01 is more than half a sen, so it counts as unbalanced. An account code
    // missing from coa, a heading account, a line with both sides and a line with neither are each
    // refused with their own message and the title "Pesan".
    const Case cases[] = {
        {{{kKas, {}, 100, 0}, {kModal, {}, 0, 99.99}}, QStringLiteral("Jumlah debet dan kredit harus sama !")},
        {{{QStringLiteral("01.7777"), {}, 100, 0}, {kModal, {}, 0, 100}},
         QStringLiteral("Nomor perkiraan 01.7777 tidak ditemukan !")},
        {{{kHeading, {}, 100, 0}, {kModal, {}, 0, 100}},
         QStringLiteral("Perkiraan 01.1000 bukan perkiraan detail, tidak bisa dijurnal !")},
        {{{kKas, {}, 100, 100}}, QStringLiteral("Perkiraan 01.1101 tidak boleh berisi debet dan kredit sekaligus !")},
        {{{kKas, {}, 0, 0}}, QStringLiteral("Debet dan kredit tidak boleh sama-sama 0 !")},
    };
    for (const Case& c : cases) {
        try {
            post_journal(db(), journalHeader(), c.lines);
            ADD_FAILURE() << c.message.toStdString();
        } catch (const AppError& e) {
            EXPECT_EQ(e.text(), c.message);
            EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
        }
        expectNothingWritten();
    }
    // 31 April is no date: said so, not that the date is missing.
    JournalHeader april31 = journalHeader();
    // QDate(2024, 4, 31) is an invalid date; the message must say the date is invalid, and a
    // comparison of the whole database shows nothing was written.
    april31.tanggal = QDate(2024, 4, 31);
    const std::vector<QString> before = databaseContents(db());
    try {
        post_journal(db(), april31, {{kKas, {}, 100, 0}, {kModal, {}, 0, 100}});
        ADD_FAILURE() << "posted on 31/04";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Tanggal transaksi tidak valid !"));
        EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
    }
    EXPECT_EQ(databaseContents(db()), before);
}

TEST_F(Journal, AmountsWithinHalfASenBalance) {
    // 0.1 + 0.2 differs from 0.3 in binary floating point but by far less than half a sen, so the
    // journal balances; the large amount checks the same at twenty million.
    EXPECT_NO_THROW(post_journal(db(), journalHeader(), {{kKas, {}, 0.1 + 0.2, 0}, {kModal, {}, 0, 0.3}}));
    EXPECT_NO_THROW(post_journal(db(), journalHeader(), {{kKas, {}, 20000000.01, 0}, {kModal, {}, 0, 20000000.01}}));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 0.1 + 0.2 + 20000000.01);
}

TEST_F(Journal, NumberShownButTakenMeanwhileGoesToTheNextFreeOne) {
    const QString shown = docNumber(db(), QStringLiteral("GL"));
    EXPECT_EQ(shown, QStringLiteral("GL0324A10001"));
    // Another workstation of the same user saved a journal under that number.
    auto second = m_db.openSecond();
    // The second connection saves under the shown number first, so that number is taken when this
    // connection posts.
    const PostedJournal other = post_journal(*second, journalHeader(shown), {{kKas, {}, 5, 0}, {kModal, {}, 0, 5}});
    EXPECT_EQ(other.nomor, shown);
    // A journal imported by hand under the next number, without raising the counter.
    db().exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal) VALUES ('GL0324A10002', '2024-03-14')"));
    // Both the shown number and the hand-inserted next one are taken, so posting skips to the
    // third and reports it renumbered.
    const PostedJournal mine = post_journal(db(), journalHeader(shown), {{kKas, {}, 5, 0}, {kModal, {}, 0, 5}});
    EXPECT_EQ(mine.nomor, QStringLiteral("GL0324A10003"));
    EXPECT_TRUE(mine.renumbered);
    // nomor is unique, so a second insert under the third number fails, which confirms the journal
    // holds it.
    EXPECT_THROW(db().exec(QStringLiteral("INSERT INTO hjurnal (nomor) VALUES ('GL0324A10003')")), StorageError);
}

// The journal is visible inside the caller's save, but the later throw leaves LockedSave
// uncommitted, so the header, lines, totals and counter step roll back and the lock is freed.
TEST_F(Journal, JoinsTheCallersSaveAndGoesWithItsRollback) {
    try {
        LockedSave save(db());
        const PostedJournal p = post_journal(db(), journalHeader(), {{kKas, {}, 100, 0}, {kModal, {}, 0, 100}});
        EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
        EXPECT_FALSE(p.nomor.isEmpty());
        throw RuleError(QStringLiteral("stok tidak cukup"));  // a later step of the document save fails
    } catch (const RuleError&) {
    }
    expectNothingWritten();
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(Journal, AnUnfinishedWriterSpoilsTheEnclosingSave) {
    // The save lives to the end of the test, so the failed commit happens with the writer already
    // gone.
    LockedSave save(db());
    {
        JournalWriter w(db(), journalHeader());
        w.add({kKas, {}, 100, 0});
    }  // dropped without finish()
    // A writer destroyed without finish() marks the enclosing save as failed, so its commit throws
    // StorageError and nothing from the writer remains.
    EXPECT_THROW(save.commit(), StorageError);
    expectNothingWritten();
}
