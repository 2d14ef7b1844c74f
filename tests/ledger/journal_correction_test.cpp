// Correcting the amounts of a posted journal and replacing its lines.
#include "ledger/journal_correction.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "ledger/balance_replay.h"
#include "ledger_fixture.h"
#include "platform/errors.h"

#include <functional>
#include <map>

using namespace bx;
using namespace bx::test;

namespace {

EntryLine line(const QString& account, const char* debet, const char* kredit) {
    return {account, {}, QString::fromLatin1(debet), QString::fromLatin1(kredit)};
}

// Everything a correction may touch, to show that a refused one touched none of it.
struct LedgerState {
    // Every hjurnal row, ordered by nomor, with each value kept as its string.
    std::vector<QVariantList> headers;
    // Every djurnal row, ordered by id, including the valid column, so a line reopened or left
    // reconciled shows up as a difference.
    std::vector<QVariantList> lines;
    // The debet1, kredit1 and saldo1 running totals of every coa account.
    std::vector<QVariantList> totals;
    // The defaulted comparison checks all three vectors row by row, so any changed, added or
    // removed row makes two states unequal.
    bool operator==(const LedgerState&) const = default;
};

// Reads the first `columns` values of each row as strings, in the query's own order; stateOf fixes
// that order with ORDER BY so equal tables always give equal vectors.
std::vector<QVariantList> rowsOf(Database& db, const QString& sql, int columns) {
    std::vector<QVariantList> rows;
    db.eachRow(sql, {}, [&](const QSqlQuery& q) {
        QVariantList r;
        for (int i = 0; i < columns; ++i) r << q.value(i).toString();
        rows.push_back(r);
    });
    return rows;
}

// Snapshots headers, lines and totals in one value; the tests compare it before and after a
// refused save to prove nothing was written.
LedgerState stateOf(Database& db) {
    return {rowsOf(db,
                   QStringLiteral("SELECT nomor, tanggal, no_ref, keterangan, jumlah, kode, status FROM hjurnal "
                                  "ORDER BY nomor"),
                   7),
            rowsOf(db,
                   QStringLiteral("SELECT id, nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid FROM djurnal "
                                  "ORDER BY id"),
                   8),
            rowsOf(db, QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY perkiraan"), 4)};
}

// The running totals as posted must be what a replay of every line gives.
void expectTotalsEqualReplay(Database& db) {
    // The totals as the saves left them, read before the replay, for detail accounts only (tingkat
    // = 'D').
    std::map<QString, Totals> posted;
    db.eachRow(
        QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1 FROM coa WHERE tingkat = 'D'"), {},
        [&](const QSqlQuery& q) {
            posted[q.value(0).toString()] = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
        });
    // The replay recomputes the totals from the journal lines; totalsOf afterwards reads those
    // recomputed values, so any gap from `posted` means a save moved a total by the wrong amount.
    // ASSERT leaves the function if the replay does not finish.
    ASSERT_EQ(replay_journal(db), ReplayOutcome::Done);
    for (const auto& [account, t] : posted) {
        const Totals r = totalsOf(db, account);
        // The 1e-6 tolerance absorbs differences from adding the same amounts in another order.
        EXPECT_NEAR(t.debet1, r.debet1, 1e-6) << account.toStdString();
        EXPECT_NEAR(t.kredit1, r.kredit1, 1e-6) << account.toStdString();
        EXPECT_NEAR(t.saldo1, r.saldo1, 1e-6) << account.toStdString();
    }
}

// Adds two helpers: post creates a journal, and correction builds a correction of it in the form
// the screen hands over.
class JournalCorrectionTest : public LedgerTest {
protected:
    // Saves a manual journal dated 10/03/2024 and returns its number; a second journal in one test
    // passes its own ref, as JV-2 does.
    QString post(std::vector<EntryLine> lines, const QString& ref = QStringLiteral("JV-1")) {
        ManualJournal j;
        j.tanggal = QDate(2024, 3, 10);
        j.noRef = ref;
        j.keterangan = QStringLiteral("Jurnal koreksi");
        j.lines = std::move(lines);
        return saveManualJournal(db(), j).nomor;
    }
    // The correction as the screen hands it: the journal's lines by id with
    // the amounts given, header texts changed.
    JournalCorrection correction(const QString& nomor,
                                 const std::vector<std::pair<const char*, const char*>>& amounts) {
        // Loads the journal as the screen shows it, so the correction's line ids are the real
        // ones.
        const auto shown = journalToCorrect(db(), nomor);
        EXPECT_TRUE(shown.has_value());
        // Every correction moves the date to 12/03/2024 and changes the reference and the
        // description; the tests check that these reach the header.
        JournalCorrection c{nomor, QDate(2024, 3, 12), QStringLiteral("JV-1b"), QStringLiteral("Dikoreksi"), {}};
        // Amounts are paired with the shown lines by position, and whichever list is longer is
        // cut. Passing a single pair therefore sends only the first line, which is how the "zero
        // line" case below drops a line.
        for (size_t i = 0; i < amounts.size() && i < shown->lines.size(); ++i)
            c.lines.push_back(
                {shown->lines[i].id, QString::fromLatin1(amounts[i].first), QString::fromLatin1(amounts[i].second)});
        return c;
    }
};

}  // namespace

TEST_F(JournalCorrectionTest, CorrectionMovesTotalsByNewMinusOldAndRewritesHeaderAndLines) {
    const QString nomor = post({line(kKas, "500", "0"), line(kPenjualan, "0", "500")});
    // Marks the cash line as reconciled, so the count below can show that the correction reopens
    // it as 'Belum'.
    db().exec(QStringLiteral("UPDATE djurnal SET valid = 'Sudah' WHERE perkiraan = ?"), {kKas});
    saveJournalCorrection(db(), correction(nomor, {{"600.00", "0.00"}, {"0.00", "600.00"}}));

    // The lines keep their order and take the new amounts: 500/0 and 0/500 become 600/0 and 0/600.
    EXPECT_EQ(amountsOf(db(), nomor), (std::vector<std::pair<double, double>>{{600, 0}, {0, 600}}));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).debet1, 600);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 600);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPenjualan).kredit1, 600);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPenjualan).saldo1, 600);
    // kLaba follows the revenue line: 600 credited gives a balance of 600.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).saldo1, 600);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).kredit1, 600);

    const QVariantList h = rowOf(
        db(), QStringLiteral("SELECT tanggal, no_ref, keterangan, jumlah, kode, status FROM hjurnal WHERE nomor = ?"),
        {nomor});
    EXPECT_EQ(h[0].toString(), QStringLiteral("2024-03-12"));
    EXPECT_EQ(h[1].toString(), QStringLiteral("JV-1b"));
    EXPECT_EQ(h[2].toString(), QStringLiteral("Dikoreksi"));
    EXPECT_DOUBLE_EQ(h[3].toDouble(), 600);
    EXPECT_EQ(h[4].toString(), QStringLiteral("um"));
    EXPECT_EQ(h[5].toString(), QStringLiteral("e"));
    // Header and lines keep one date; a reconciled line is open again.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE nomor = ? AND tanggal = '2024-03-12' "
                                         "AND valid = 'Belum'"),
                          {nomor})
                  .toInt(),
              2);
    // The save lock taken for the correction is released once it is done.
    EXPECT_TRUE(saveLockFree(db()));
    expectRunningTotalsMatchLines(db(), kLaba);
    expectTotalsEqualReplay(db());
}

TEST_F(JournalCorrectionTest, OneAccountOnTwoLinesIsCorrectedLineByLine) {
    // Cash twice (300 and 200) against capital 500; each cash line is changed
    // on its own, and the second never lands on the first.
    const QString nomor = post({line(kKas, "300", "0"), line(kKas, "200", "0"), line(kModal, "0", "500")});
    // Only the second cash line (200 to 250) and the capital line (500 to 550) change, so cash is
    // debited 300 + 250 = 550.
    saveJournalCorrection(db(), correction(nomor, {{"300", "0"}, {"250", "0"}, {"0", "550"}}));
    EXPECT_EQ(amountsOf(db(), nomor), (std::vector<std::pair<double, double>>{{300, 0}, {250, 0}, {0, 550}}));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).debet1, 550);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kModal).saldo1, 550);

    // Now the first cash line goes from 300 to 100 and capital to 350, so cash is 100 + 250 = 350.
    // Matching lines by account instead of id would give another figure.
    saveJournalCorrection(db(), correction(nomor, {{"100", "0"}, {"250", "0"}, {"0", "350"}}));
    EXPECT_EQ(amountsOf(db(), nomor), (std::vector<std::pair<double, double>>{{100, 0}, {250, 0}, {0, 350}}));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).debet1, 350);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 350);
    expectRunningTotalsMatchLines(db(), kLaba);
    expectTotalsEqualReplay(db());
}

TEST_F(JournalCorrectionTest, DebitLineTurnedIntoCreditLineAndLargeAmountsKeepEverySen) {
    // Expense 500 against cash becomes a refund: expense credited, cash debited.
    const QString nomor = post({line(kListrik, "500", "0"), line(kKas, "0", "500")});
    // The expense line goes from debit 500 to credit 500: debet1 drops to 0, kredit1 rises to 500
    // and saldo1 becomes 0 - 500 = -500. Cash swings from -500 to 500.
    saveJournalCorrection(db(), correction(nomor, {{"0", "500"}, {"500", "0"}}));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kListrik).debet1, 0);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kListrik).kredit1, 500);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kListrik).saldo1, -500);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 500);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).saldo1, 500);
    expectTotalsEqualReplay(db());

    // Amounts with thousands commas are read exactly: EXPECT_DOUBLE_EQ against 12345678.91 shows
    // that no sen is lost between the text and the totals.
    saveJournalCorrection(db(), correction(nomor, {{"0", "12,345,678.91"}, {"12,345,678.91", "0"}}));
    EXPECT_EQ(amountsOf(db(), nomor), (std::vector<std::pair<double, double>>{{0, 12345678.91}, {12345678.91, 0}}));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).debet1, 12345678.91);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kListrik).kredit1, 12345678.91);
    expectRunningTotalsMatchLines(db(), kLaba);
    expectTotalsEqualReplay(db());
}

TEST_F(JournalCorrectionTest, RefusedCorrectionsLeaveEverythingAsItWasAndTheLockFree) {
    const QString nomor = post({line(kKas, "500", "0"), line(kPenjualan, "0", "500")});
    const QString other = post({line(kKas, "70", "0"), line(kModal, "0", "70")}, QStringLiteral("JV-2"));
    // The snapshot is taken after both journals exist, so a refused case that touched JV-2 would
    // also show up.
    const LedgerState before = stateOf(db());
    // A line id that belongs to JV-2, used to point the correction of JV-1 at another journal's
    // line.
    const qint64 foreignLine = journalToCorrect(db(), other)->lines[0].id;

    struct Case {
        const char* what;
        JournalCorrection c;
        QString message;  // empty: any refusal
    };
    // Debit 600 against credit 500 is the only case whose message is checked exactly.
    JournalCorrection unbalanced = correction(nomor, {{"600", "0"}, {"0", "500"}});
    // One line carrying 500 on both sides.
    JournalCorrection bothSides = correction(nomor, {{"500", "500"}, {"0", "500"}});
    JournalCorrection notANumber = correction(nomor, {{"lima ratus", "0"}, {"0", "500"}});
    JournalCorrection lineOfAnother = correction(nomor, {{"500", "0"}, {"0", "500"}});
    lineOfAnother.lines[1].id = foreignLine;
    JournalCorrection missingLine = correction(nomor, {{"500", "0"}, {"0", "500"}});
    // An id that no djurnal row has in this fixture.
    missingLine.lines[1].id = 999999;
    // Only one line is sent, and it is zeroed on both sides.
    JournalCorrection fewerLines = correction(nomor, {{"500", "0"}});
    fewerLines.lines[0].debet = QStringLiteral("0");
    fewerLines.lines[0].kredit = QStringLiteral("0");
    JournalCorrection noHeader = correction(nomor, {{"500", "0"}, {"0", "500"}});
    // A journal number with no header row.
    noHeader.nomor = QStringLiteral("GL9999ZZ0001");
    const Case cases[] = {
        {"unbalanced", unbalanced, QStringLiteral("Jumlah debet dan kredit harus sama !")},
        {"both sides", bothSides, {}},
        {"not a number", notANumber, {}},
        {"line of another journal", lineOfAnother, {}},
        {"line gone", missingLine, {}},
        {"zero line", fewerLines, {}},
        {"header gone", noHeader, {}},
    };
    // The cases run one after another on the same database, so a case that wrongly wrote something
    // would also break the comparisons of the cases after it.
    for (const Case& c : cases) {
        try {
            saveJournalCorrection(db(), c.c);
            ADD_FAILURE() << c.what << ": saved";
        } catch (const AppError& e) {
            if (!c.message.isEmpty()) {
                EXPECT_EQ(e.text(), c.message) << c.what;
            }
        }
        // Even a case refused after the lock was taken must leave every row as before and the lock
        // free.
        EXPECT_TRUE(stateOf(db()) == before) << c.what;
        EXPECT_TRUE(saveLockFree(db())) << c.what;
    }
}

TEST_F(JournalCorrectionTest, CorrectionFailingHalfwayIsUndoneWhole) {
    // The cash line is moved first; the revenue line then finds no "rl" link.
    const QString nomor = post({line(kKas, "500", "0"), line(kPenjualan, "0", "500")});
    // Removing the 'rl' link makes the save fail after its first line is already moved, so the
    // test can check that the whole transaction is rolled back.
    db().exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'rl'"));
    const LedgerState before = stateOf(db());
    EXPECT_THROW(saveJournalCorrection(db(), correction(nomor, {{"600", "0"}, {"0", "600"}})), AppError);
    EXPECT_TRUE(stateOf(db()) == before);
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(JournalCorrectionTest, BusyLockRefusesBothSavesWithItsWarning) {
    const QString nomor = post({line(kKas, "500", "0"), line(kPenjualan, "0", "500")});
    const LedgerState before = stateOf(db());
    // Setting the 'simpan' status to 'n' leaves the save lock taken, so both kinds of save must
    // refuse with the lock warning as a RuleError.
    db().exec(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'"));
    try {
        saveJournalCorrection(db(), correction(nomor, {{"600", "0"}, {"0", "600"}}));
        ADD_FAILURE() << "corrected under a taken lock";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), saveLockWarningText());
    }
    // The fields in order are number, date, reference, description and lines.
    ManualJournal again{nomor, QDate(2024, 3, 10), {}, {}, {line(kKas, "1", "0"), line(kModal, "0", "1")}};
    try {
        saveJournalReentry(db(), again);
        ADD_FAILURE() << "re-entered under a taken lock";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), saveLockWarningText());
    }
    EXPECT_TRUE(stateOf(db()) == before);
}

TEST_F(JournalCorrectionTest, ReentryReplacesTheLinesUnderTheSameNumberAndRewritesTheHeader) {
    // Cash 500,000 against sales 500,000, re-entered as capital paid into cash
    // with other accounts and another total; no counter is raised.
    const QString nomor = post({line(kKas, "500,000", "0"), line(kPenjualan, "0", "500,000")});
    // The GL counter is read before the re-entry; since the re-entry keeps the journal's number,
    // the counter must not move.
    const int counter = readCounter(db(), Counter::GL, QStringLiteral("A1"));
    ManualJournal again{nomor,
                        QDate(2024, 3, 20),
                        QStringLiteral("JV-1c"),
                        QStringLiteral("Setoran modal"),
                        {line(kKas, "300", "0"), line(kListrik, "500", "0"), line(kModal, "0", "800")}};
    saveJournalReentry(db(), again);

    EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), counter);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    const QVariantList h =
        rowOf(db(), QStringLiteral("SELECT tanggal, no_ref, keterangan, jumlah FROM hjurnal WHERE nomor = ?"), {nomor});
    EXPECT_EQ(h[0].toString(), QStringLiteral("2024-03-20"));
    EXPECT_EQ(h[1].toString(), QStringLiteral("JV-1c"));
    EXPECT_EQ(h[2].toString(), QStringLiteral("Setoran modal"));
    EXPECT_DOUBLE_EQ(h[3].toDouble(), 800);
    QStringList accounts;
    db().eachRow(QStringLiteral("SELECT perkiraan, tanggal, deskripsi FROM djurnal WHERE nomor = ? ORDER BY id"),
                 {nomor}, [&](const QSqlQuery& q) {
                     accounts << q.value(0).toString();
                     EXPECT_EQ(q.value(1).toString(), QStringLiteral("2024-03-20"));
                     // Each stored line has a description, even though the lines given leave their
                     // second field empty.
                     EXPECT_FALSE(q.value(2).toString().isEmpty());
                 });
    EXPECT_EQ(accounts, (QStringList{kKas, kListrik, kModal}));
    // The sales line's effect is gone entirely; only the new lines count.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPenjualan).kredit1, 0);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPenjualan).saldo1, 0);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).debet1, 300);
    // The old sales credit of 500 is removed and the new electricity debit of 500 is added, so
    // kLaba ends at -500 in both saldo1 and kredit1.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).saldo1, -500);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).kredit1, -500);
    EXPECT_TRUE(saveLockFree(db()));
    expectRunningTotalsMatchLines(db(), kLaba);
    expectTotalsEqualReplay(db());

    // An empty grid removes the lines and keeps the header.
    saveJournalReentry(db(), ManualJournal{nomor, QDate(2024, 3, 20), QStringLiteral("JV-1c"), {}, {}});
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM hjurnal")).toDouble(), 0);
    expectRunningTotalsMatchLines(db(), kLaba);
    expectTotalsEqualReplay(db());
}

TEST_F(JournalCorrectionTest, RefusedOrFailedReentryLeavesTheJournalWhole) {
    const QString nomor = post({line(kKas, "500", "0"), line(kPenjualan, "0", "500")});
    // A second journal that must come through every refused re-entry untouched.
    post({line(kKas, "70", "0"), line(kModal, "0", "70")}, QStringLiteral("JV-2"));
    const LedgerState before = stateOf(db());
    auto reentry = [&](std::vector<EntryLine> lines) {
        return ManualJournal{nomor, QDate(2024, 3, 21), QStringLiteral("X"), QStringLiteral("Y"), std::move(lines)};
    };
    struct Case {
        const char* what;
        ManualJournal j;
    };
    // The cases cover an unbalanced grid, an account that does not exist, a heading account, a
    // missing date and a number with no header; each must throw before anything stays written.
    const Case cases[] = {
        {"unbalanced", reentry({line(kKas, "500", "0"), line(kModal, "0", "400")})},
        {"unknown account", reentry({line(QStringLiteral("01.9999"), "500", "0"), line(kModal, "0", "500")})},
        {"heading account", reentry({line(kHeading, "500", "0"), line(kModal, "0", "500")})},
        {"no date", ManualJournal{nomor, QDate(), {}, {}, {line(kKas, "1", "0"), line(kModal, "0", "1")}}},
        {"header gone", ManualJournal{QStringLiteral("GL9999ZZ0001"),
                                      QDate(2024, 3, 21),
                                      {},
                                      {},
                                      {line(kKas, "1", "0"), line(kModal, "0", "1")}}},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(saveJournalReentry(db(), c.j), AppError) << c.what;
        EXPECT_TRUE(stateOf(db()) == before) << c.what;
        EXPECT_TRUE(saveLockFree(db())) << c.what;
    }
    // Halfway: the header is rewritten and the cash line reversed before the
    // sales line finds no "rl" link; all of it is undone.
    db().exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'rl'"));
    // The snapshot is taken after the link is removed, so only the failed re-entry is compared.
    const LedgerState withoutLink = stateOf(db());
    try {
        saveJournalReentry(db(), reentry({line(kKas, "10", "0"), line(kModal, "0", "10")}));
        ADD_FAILURE() << "re-entered without the rl link";
    } catch (const AppError& e) {
        // The failure text begins with the shared failure text; the rest of the message is not
        // checked.
        EXPECT_TRUE(e.text().startsWith(manualJournalFailureText())) << e.text().toStdString();
    }
    EXPECT_TRUE(stateOf(db()) == withoutLink);
    EXPECT_TRUE(saveLockFree(db()));
}

// The correction and the re-entry read their amounts as the entry does: a
// line or a total beyond 999,999,999,999.99, a fraction of a sen or an
// impossible date is refused, and no row of any table changes.
TEST_F(JournalCorrectionTest, AmountsAndDatesTheBooksCannotHoldAreRefusedInBothSaves) {
    const QString nomor = post({line(kKas, "500", "0"), line(kPenjualan, "0", "500")});
    // A snapshot of the whole database, wider than stateOf, because these refusals must leave
    // every table unchanged.
    const std::vector<QString> before = databaseContents(db());
    // SCOPED_TRACE tags every failure with the case name. Each case must throw with exactly the
    // given message and leave the database contents unchanged.
    const auto expectRefused = [&](const char* what, const std::function<void()>& save, const QString& message) {
        SCOPED_TRACE(what);
        try {
            save();
            ADD_FAILURE() << "saved";
        } catch (const AppError& e) {
            EXPECT_EQ(e.text(), message);
        }
        EXPECT_EQ(databaseContents(db()), before);
    };
    // The messages name the side and the line number, and the limit is 999,999,999,999.99.
    const QString lineTooLarge = QStringLiteral("Debet pada baris 1 terlalu besar, paling banyak 999,999,999,999.99 !");
    const QString creditPastTheSen = QStringLiteral("Kredit pada baris 2 paling banyak dua angka di belakang titik !");
    const QString impossibleDate = QStringLiteral("Tanggal transaksi tidak valid !");

    expectRefused(
        "correction: a line beyond the books",
        [&] {
            saveJournalCorrection(db(),
                                  correction(nomor, {{"1,000,000,000,000.00", "0"}, {"0", "1,000,000,000,000.00"}}));
        },
        lineTooLarge);
    expectRefused(
        "correction: a fraction of a sen",
        [&] {
            // 500.01 has two decimals and passes. 500.0050 has four decimals and is refused even
            // though it ends in zeros, and the message is about decimals even though 500.01
            // against 500.005 would also be unbalanced.
            saveJournalCorrection(db(), correction(nomor, {{"500.01", "0"}, {"0", "500.0050"}}));
        },
        creditPastTheSen);
    JournalCorrection april31 = correction(nomor, {{"600", "0"}, {"0", "600"}});
    // April has 30 days, so this QDate is invalid and the save must refuse it.
    april31.tanggal = QDate(2024, 4, 31);
    expectRefused(
        "correction: dated 31/04", [&] { saveJournalCorrection(db(), april31); }, impossibleDate);

    const auto reentry = [&](std::vector<EntryLine> lines, QDate date = QDate(2024, 3, 21)) {
        return ManualJournal{nomor, date, QStringLiteral("X"), QStringLiteral("Y"), std::move(lines)};
    };
    expectRefused(
        "re-entry: a line beyond the books",
        [&] {
            saveJournalReentry(
                db(), reentry({line(kKas, "1,000,000,000,000.00", "0"), line(kModal, "0", "1,000,000,000,000.00")}));
        },
        lineTooLarge);
    expectRefused(
        "re-entry: totals beyond the books",
        [&] {
            // Each line stays within the limit, but the two debit lines add up to
            // 1,200,000,000,000.00, so the debit total is refused.
            saveJournalReentry(
                db(), reentry({line(kKas, "0", "600,000,000,000.00"), line(kKas, "0", "600,000,000,000.00"),
                               line(kModal, "600,000,000,000.00", "0"), line(kModal, "600,000,000,000.00", "0")}));
        },
        QStringLiteral("Total Debet terlalu besar, paling banyak 999,999,999,999.99 !"));
    expectRefused(
        "re-entry: a fraction of a sen",
        [&] {
            saveJournalReentry(
                db(), reentry({line(kKas, "10.01", "0"), line(kModal, "0", "10.0050"), line(kModal, "0", "0.0050")}));
        },
        creditPastTheSen);
    expectRefused(
        "re-entry: dated 31/04",
        [&] {
            saveJournalReentry(db(), reentry({line(kKas, "1", "0"), line(kModal, "0", "1")}, QDate(2024, 4, 31)));
        },
        impossibleDate);

    // A negative line stays allowed in both.
    saveJournalCorrection(db(), correction(nomor, {{"-500.00", "0"}, {"0", "-500.00"}}));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, -500);
    expectTotalsEqualReplay(db());
}
