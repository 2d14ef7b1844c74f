/*
 * Tests the BG step of a document save: how postBgStep writes journal lines and register rows for
 * a BG received, passed on from the register or issued, and which drafts it refuses. The save
 * helper opens a LockedSave, writes the document's own line, then has postBgStep add its lines to
 * the same JournalWriter before finish and commit. A ValidationError from postBgStep therefore
 * skips the commit, and the refusal tests check that every table and counter is as before and that
 * the save lock is free. Other tests check the GM/GK numbers, the Status codes in "bg", and
 * running totals against a replay of the journal lines.
 */
#include "cashbank/bg_step.h"
#include "bg_fixture.h"
#include "cashbank/bg_clearing.h"
#include "core/save_lock.h"
#include "ledger/journal.h"
#include "platform/errors.h"

using namespace bx;
using namespace bx::test;

namespace {

// Fixture helpers that build BG drafts, seed register rows and read the journal back, on top of
// BgTest's database and its account constants.
class BgSteps : public BgTest {
protected:
    // One document save with its BG step: the document's own line (the
    // receivable cut for a receipt, the payable cut for a payment), then the
    // step's lines, all in one journal under the save lock.
    static PostedBgStep save(Database& d, BgDirection direction, const BgDraft& draft, double amount) {
        // Every write below happens inside this lock; if anything throws before lock.commit(), the
        // commit is never reached.
        LockedSave lock(d);
        JournalHeader header;
        header.tanggal = QDate(2024, 3, 15);
        header.noRef = QStringLiteral("RY0324A10001");
        header.keterangan = QStringLiteral("Pembayaran dengan BG");
        JournalWriter journal(lock.db(), header);
        // This line is written first, so lines() returns it at index `before`, and the step's own
        // lines follow at before+1 and before+2, which is how the tests index them.
        if (direction == BgDirection::Receive)
            journal.add({kPiutang, {}, 0, amount});
        else
            journal.add({kHutang, {}, amount, 0});
        BgStep step;
        step.direction = direction;
        step.amount = amount;
        step.tanggal = QDate(2024, 3, 15);
        step.noRef = QStringLiteral("RY0324A10001");
        // Only the customer fields are set for a receipt and only the supplier fields for a
        // payment; the tests expect the other party's code to stay NULL in the register row.
        if (direction == BgDirection::Receive) {
            step.kodePelanggan = QStringLiteral("C01");
            step.pelanggan = QStringLiteral("Toko Maju");
        } else {
            step.kodePemasok = QStringLiteral("S01");
            step.pemasok = QStringLiteral("CV Sumber");
        }
        // postBgStep must run before journal.finish() and lock.commit(), so that a refusal it
        // throws leaves nothing finished or committed.
        const PostedBgStep posted = postBgStep(lock.db(), journal, draft, step);
        journal.finish();
        lock.commit();
        return posted;
    }
    // A confirmed draft for a BG received with a fixed number, bank and due date of 2024-04-15;
    // nilai is the BG's value, jumlahBayar the document amount it has to cover.
    static BgDraft received(double nilai, double jumlahBayar) {
        BgDraft d;
        d.confirmed = true;
        d.noBg = QStringLiteral("BG-777");
        d.bank = QStringLiteral("Bank Danamon");
        d.tglCair = QDate(2024, 4, 15);
        d.nilaiBg = nilai;
        d.jumlahBayar = jumlahBayar;
        return d;
    }
    // A BG of the list, passed on for its whole amount.
    static BgDraft passedOn(const QString& nomor, double amount) {
        BgDraft d;
        d.confirmed = true;
        // fromList with listedNomor points the step at an existing register row instead of a new
        // BG, and no due date is set here.
        d.fromList = true;
        d.listedNomor = nomor;
        d.nilaiBg = amount;
        d.jumlahBayar = amount;
        return d;
    }
    // Seeds a register row with Status 'mb', a due date of 2024-03-30 and customer C02; jumlah is
    // passed through unchecked, so tests can store zero or negative values.
    void addListed(const QString& nomor, double jumlah) {
        db().exec(QStringLiteral("INSERT INTO bg (nomor, no_bg, bank, jumlah, tgl_terima, tgl_cair, kode_pelanggan, "
                                 "pelanggan, Status) VALUES (?, 'BG-100', 'Bank BRI', ?, '2024-03-01', "
                                 "'2024-03-30', 'C02', 'Toko Jaya', 'mb')"),
                  {nomor, jumlah});
    }
    // All journal lines in insertion order as (perkiraan, debet, kredit). Lines build up across
    // the cases of one test, so callers take a row count before saving and index from it.
    std::vector<std::tuple<QString, double, double>> lines() {
        std::vector<std::tuple<QString, double, double>> out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal ORDER BY id"));
        while (q.next()) out.emplace_back(q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble());
        return out;
    }
};

// bgDialogRefusal returns an empty string when the dialog may close. The cases fix its order.
// Missing fields come first, named together in one message. A value of zero or less is refused. A
// value above Jumlah Bayar is refused even when no rest account is given. Only then is a shortfall
// checked for a rest account: 999,999.00 against 1,000,000.00 needs one, and with 01.1101 it
// passes.
TEST(BgDialog, OkChecksInOrder) {
    const struct {
        const char* nilai;
        const char* jumlah;
        const char* rest;
        const char* noBg;
        const char* want;
    } cases[] = {
        {"1,000,000.00", "1,000,000.00", "", "BG-1", ""},
        {"999,999.00", "1,000,000.00", "", "BG-1", " Perkiraan harus diisi"},
        {"999,999.00", "1,000,000.00", "01.1101", "BG-1", ""},
        {"1,000,000.01", "1,000,000.00", "", "BG-1", " Nilai BG Tidak boleh melebihi Jumlah Bayar "},
        {"1,000,001.00", "1,000,000.00", "01.1101", "BG-1", " Nilai BG Tidak boleh melebihi Jumlah Bayar "},
        {"999,999.00", "1,000,000.00", "", "", " Data harus dilengkapi!\nNo. BG belum diisi."},
        {"", "1,000,000.00", "01.1101", "BG-1", " Data harus dilengkapi!\nNilai BG belum diisi."},
        {"", "", "01.1101", "", " Data harus dilengkapi!\nNo. BG, Nilai BG, Jumlah Bayar belum diisi."},
        {"0.00", "1,000,000.00", "01.1101", "BG-1", "Nilai BG harus lebih dari nol !"},
        {"-250,000.00", "1,000,000.00", "01.1101", "BG-1", "Nilai BG harus lebih dari nol !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.nilai) + " / " + c.rest);
        // Bank and due date are fixed, so only No. BG, Nilai BG, Jumlah Bayar and the rest account
        // decide each outcome.
        BgDialogInput in{QString::fromLatin1(c.noBg),  QStringLiteral("BRI"),         QStringLiteral("15/04/2024"),
                         QString::fromLatin1(c.nilai), QString::fromLatin1(c.jumlah), QString::fromLatin1(c.rest)};
        EXPECT_EQ(bgDialogRefusal(in), QString::fromLatin1(c.want));
    }
}

// Each case saves a receipt whose BG may fall short of the amount. For 999,999 against 1,000,000
// the lines are: the receivable credited 1,000,000, kBg debited 999,999, and kKas debited the rest
// of 1. The 123,456,789.25 pair checks that a large value with cents is stored without loss.
TEST_F(BgSteps, ReceivingABgDebitsBgAndTheRestAccountExactly) {
    const struct {
        double nilai;
        double amount;
        double rest;
    } cases[] = {
        {1000000, 1000000, 0}, {999999, 1000000, 1}, {123456789.25, 123456789.25, 0}, {123456788.25, 123456789.25, 1}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nilai);
        // Taken before the save, this count is the index of the document's own line in lines().
        const int before = rowCount(db(), QStringLiteral("djurnal"));
        BgDraft draft = received(c.nilai, c.amount);
        draft.restPerkiraan = kKas;
        draft.restDeskripsi = QStringLiteral("Kas");
        const PostedBgStep posted = save(db(), BgDirection::Receive, draft, c.amount);
        ++n;
        // Received BGs are numbered with the GM prefix; issued ones get GK, as checked in the
        // issue test.
        EXPECT_TRUE(posted.nomor.startsWith(QStringLiteral("GM"))) << posted.nomor.toStdString();
        EXPECT_DOUBLE_EQ(posted.rest, c.rest);
        const auto got = lines();
        // Two lines when the BG covers the whole amount; a third, for the rest account, only when
        // there is a shortfall.
        ASSERT_EQ(got.size(), size_t(before + (c.rest != 0 ? 3 : 2)));
        EXPECT_EQ(std::get<0>(got[before + 1]), kBg);
        EXPECT_EQ(std::get<1>(got[before + 1]), c.nilai);  // exact, never narrowed
        if (c.rest != 0) {
            EXPECT_EQ(std::get<0>(got[before + 2]), kKas);
            EXPECT_DOUBLE_EQ(std::get<1>(got[before + 2]), c.rest);
        }
        // tgl_terima is the step's date of 2024-03-15, not the draft's due date, and Status is
        // 'mb' for a BG received and still open.
        QSqlQuery row = db().exec(
            QStringLiteral("SELECT no_bg, no_ref, bank, jumlah, tgl_terima, tgl_cair, kode_pelanggan, pelanggan, "
                           "kode_pemasok, Status FROM bg WHERE nomor = ?"),
            {posted.nomor});
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row.value(0).toString(), QStringLiteral("BG-777"));
        EXPECT_EQ(row.value(1).toString(), QStringLiteral("RY0324A10001"));
        EXPECT_EQ(row.value(2).toString(), QStringLiteral("Bank Danamon"));
        EXPECT_EQ(row.value(3).toDouble(), c.nilai);
        EXPECT_EQ(row.value(4).toString(), QStringLiteral("2024-03-15"));
        EXPECT_EQ(row.value(5).toString(), QStringLiteral("2024-04-15"));
        EXPECT_EQ(row.value(6).toString(), QStringLiteral("C01"));
        EXPECT_EQ(row.value(7).toString(), QStringLiteral("Toko Maju"));
        EXPECT_TRUE(row.value(8).isNull());
        EXPECT_EQ(row.value(9).toString(), QStringLiteral("mb"));
    }
    // One GM number is drawn for each successful receipt, so the counter equals the number of
    // cases.
    EXPECT_EQ(counter(Counter::GM), n);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(BgSteps, AnUnconfirmedStaleOrOverlargeDraftIsRefusedAndNothingIsWritten) {
    // Four refusals: the draft is not confirmed; the draft was made for 500,000 but the document
    // now pays 600,000; the value is 600,000.01 against 600,000; and a shortfall of 1 has no rest
    // account.
    BgDraft unconfirmed = received(500000, 500000);
    unconfirmed.confirmed = false;
    BgDraft stale = received(500000, 500000);  // the document's amount became 600,000.00
    BgDraft above = received(600000.01, 600000);
    BgDraft restWithoutAccount = received(599999, 600000);
    const struct {
        const char* name;
        BgDraft draft;
        double amount;
    } cases[] = {{"unconfirmed", unconfirmed, 500000},
                 {"stale", stale, 600000},
                 {"above", above, 600000},
                 {"rest without account", restWithoutAccount, 600000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(save(db(), BgDirection::Receive, c.draft, c.amount), ValidationError);
    }
    // Nothing from any of the four attempts may remain: no register row, journal header or line,
    // neither number counter advanced, and the lock released.
    EXPECT_EQ(rowCount(db(), QStringLiteral("bg")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 0);
    EXPECT_EQ(counter(Counter::GM), 0);
    EXPECT_EQ(counter(Counter::GL), 0);
    EXPECT_TRUE(saveLockFree(db()));
}

// A BG received or issued needs a due date that exists: "31/02" (no date
// once read) and none are refused, and nothing is written. A received BG
// passed on keeps the register's own date, whatever the draft holds.
TEST_F(BgSteps, ANewBgWithoutARealDueDateIsRefusedAndAPassedOnOneKeepsItsOwn) {
    // A receipt draft turned into an issued one by giving it the bank code MDR and the Mandiri
    // account.
    BgDraft issue = received(200000, 200000);
    issue.bank = QStringLiteral("MDR");
    issue.perkiraan = kMandiri;
    issue.deskripsi = QStringLiteral("Bank Mandiri");
    for (const BgDirection direction : {BgDirection::Receive, BgDirection::Pay}) {
        // Both an impossible date and a null one must lead to the same refusal text.
        for (const QDate& due : {QDate(2024, 2, 31), QDate()}) {
            SCOPED_TRACE(std::string(direction == BgDirection::Receive ? "received " : "issued ") +
                         (due.isNull() ? "none" : "31/02"));
            BgDraft draft = direction == BgDirection::Receive ? received(200000, 200000) : issue;
            draft.tglCair = due;
            // The draft check is asked directly first; the full save must then throw a
            // ValidationError with the same text.
            EXPECT_EQ(bgDraftRefusal(draft, 200000), bgDueDateRefusal());
            // A snapshot of every table, compared after the refused save to show that nothing was
            // written.
            const std::vector<QString> before = databaseContents(db());
            try {
                save(db(), direction, draft, 200000);
                ADD_FAILURE() << "saved";
            } catch (const ValidationError& e) {
                EXPECT_EQ(e.text(), bgDueDateRefusal());
            }
            EXPECT_EQ(databaseContents(db()), before);
        }
    }
    // The passed-on draft carries no due date at all, yet it saves, and the register row keeps the
    // 2024-03-30 it was seeded with.
    addListed(QStringLiteral("GM0324A10050"), 300000);
    const BgDraft passOn = passedOn(QStringLiteral("GM0324A10050"), 300000);
    // Passing on returns the register row's own nomor; no new number is drawn.
    EXPECT_EQ(save(db(), BgDirection::Pay, passOn, 300000).nomor, QStringLiteral("GM0324A10050"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tgl_cair FROM bg WHERE nomor = 'GM0324A10050'")).toString(),
              QStringLiteral("2024-03-30"));
}

// A BG of nothing or less is no payment, however it enters: received,
// issued, or a register row stored with such a value and passed on (a BG
// of -250,000.00 passed on for a payable of 25,000,000.00 would credit the
// rest account 25,250,000.00). Refused, every table as before.
TEST_F(BgSteps, ABgOfNothingOrLessIsRefusedWhereverItEnters) {
    // Register rows stored with a negative value and with zero, to be passed on below.
    addListed(QStringLiteral("GM0324A10060"), -250000);
    addListed(QStringLiteral("GM0324A10061"), 0);
    BgDraft issue = received(0, 25000000);
    issue.bank = QStringLiteral("MDR");
    issue.perkiraan = kMandiri;
    issue.deskripsi = QStringLiteral("Bank Mandiri");
    issue.restPerkiraan = kKas;
    const auto withValue = [](BgDraft d, double nilai) {
        d.nilaiBg = nilai;
        d.restPerkiraan = kKas;
        return d;
    };
    // The draft states 1,000 for a payable of 25,000,000 with a rest account. The refusal must
    // therefore come from the register row's value, not from the draft's.
    const auto listed = [&](const char* nomor, double stated) {
        BgDraft d = passedOn(QString::fromLatin1(nomor), stated);
        d.jumlahBayar = 25000000;
        d.restPerkiraan = kKas;
        return d;
    };
    const struct {
        const char* name;
        BgDirection direction;
        BgDraft draft;
    } cases[] = {
        {"received 0", BgDirection::Receive, withValue(received(0, 25000000), 0)},
        {"received -250,000.00", BgDirection::Receive, withValue(received(0, 25000000), -250000)},
        {"issued 0", BgDirection::Pay, issue},
        {"issued -250,000.00", BgDirection::Pay, withValue(issue, -250000)},
        // The draft states a value; the register's own counts.
        {"passed on, -250,000.00 in the register", BgDirection::Pay, listed("GM0324A10060", 1000)},
        {"passed on, 0 in the register", BgDirection::Pay, listed("GM0324A10061", 1000)},
    };
    // Each case must throw with bgValueRefusal's text, leave every table unchanged and release the
    // save lock.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QString> before = databaseContents(db());
        try {
            save(db(), c.direction, c.draft, 25000000);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), bgValueRefusal());
        }
        EXPECT_EQ(databaseContents(db()), before);
        EXPECT_TRUE(saveLockFree(db()));
    }
    // The refused pass-on leaves the row open as 'mb'; a successful pass-on sets 'mp', as the next
    // test shows.
    EXPECT_EQ(status(QStringLiteral("GM0324A10060")), QStringLiteral("mb"));
}

TEST_F(BgSteps, AListedBgIsPassedOnOnceAcrossWorkstations) {
    addListed(QStringLiteral("GM0324A10050"), 750000);
    BgDraft draft = passedOn(QStringLiteral("GM0324A10050"), 750000);
    draft.noBg = QStringLiteral("BG-100");

    // A second connection stands in for another workstation. The first pass-on succeeds there, and
    // the same draft sent through the fixture's connection is then refused.
    std::unique_ptr<Database> other = m_db.openSecond();
    const PostedBgStep first = save(*other, BgDirection::Pay, draft, 750000);
    EXPECT_EQ(first.nomor, QStringLiteral("GM0324A10050"));
    EXPECT_THROW(save(db(), BgDirection::Pay, draft, 750000), ValidationError);

    EXPECT_EQ(status(QStringLiteral("GM0324A10050")), QStringLiteral("mp"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("bg")), 1);  // passing on adds no row
    const auto got = lines();
    // Only the first save's two lines exist: the payable debited, then kBg credited the full
    // 750,000 as the BG leaves the company's hands.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(std::get<0>(got[1]), kBg);
    EXPECT_DOUBLE_EQ(std::get<2>(got[1]), 750000);
    EXPECT_TRUE(saveLockFree(db()));
    expectRunningTotalsMatchLines(db(), kLaba);
}

// Issuing a 400,000 BG against a payable of 450,000 credits kHg 400,000 and the rest account kKas
// 50,000. The register row records the own bank's code, name and account, the supplier, and Status
// 'kb'.
TEST_F(BgSteps, IssuingAnOwnBgCreditsHgAndRecordsTheOwnBank) {
    BgDraft draft;
    draft.confirmed = true;
    draft.noBg = QStringLiteral("CK-500");
    draft.bank = QStringLiteral("BCA");
    draft.namaBank = QStringLiteral("Bank Central Asia");
    draft.perkiraan = kBca;
    draft.deskripsi = QStringLiteral("Bank BCA");
    draft.tglCair = QDate(2024, 4, 30);
    draft.nilaiBg = 400000;
    draft.jumlahBayar = 450000;
    draft.restPerkiraan = kKas;
    draft.restDeskripsi = QStringLiteral("Kas");
    const PostedBgStep posted = save(db(), BgDirection::Pay, draft, 450000);
    EXPECT_TRUE(posted.nomor.startsWith(QStringLiteral("GK")));
    const auto got = lines();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(std::get<0>(got[1]), kHg);
    EXPECT_DOUBLE_EQ(std::get<2>(got[1]), 400000);
    EXPECT_EQ(std::get<0>(got[2]), kKas);
    EXPECT_DOUBLE_EQ(std::get<2>(got[2]), 50000);
    QSqlQuery row = db().exec(
        QStringLiteral("SELECT bank, nama_bank, perkiraan, kode_pemasok, pemasok, kode_pelanggan, Status FROM bg"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("BCA"));
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("Bank Central Asia"));
    EXPECT_EQ(row.value(2).toString(), kBca);
    EXPECT_EQ(row.value(3).toString(), QStringLiteral("S01"));
    EXPECT_EQ(row.value(4).toString(), QStringLiteral("CV Sumber"));
    EXPECT_TRUE(row.value(5).isNull());
    EXPECT_EQ(row.value(6).toString(), QStringLiteral("kb"));
    EXPECT_EQ(counter(Counter::GM), 1);
}

// An issued BG stores its own bank as the bank row of its code holds it, not
// the names the dialog still showed (a bank picked, then another code typed);
// a code no bank has is refused and nothing is written.
TEST_F(BgSteps, AnIssuedBgStoresTheNamesOfItsBankCode) {
    BgDraft draft;
    draft.confirmed = true;
    draft.noBg = QStringLiteral("CK-502");
    draft.bank = QStringLiteral("MDR");
    draft.namaBank = QStringLiteral("Bank Central Asia");  // left from the bank picked before
    draft.perkiraan = kBca;
    draft.deskripsi = QStringLiteral("Bank BCA");
    draft.tglCair = QDate(2024, 4, 30);
    draft.nilaiBg = draft.jumlahBayar = 250000;
    // The stored names come from the MDR row that addCashBankSetup inserts, not from the draft:
    // the bank is 'Bank Mandiri', the account kMandiri and the description 'Bank Mandiri'.
    save(db(), BgDirection::Pay, draft, 250000);
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT bank, nama_bank, perkiraan, deskripsi FROM bg")),
              std::vector<QString>{QStringLiteral("MDR|Bank Mandiri|%1|Bank Mandiri").arg(kMandiri)});

    // No bank row has the code XYZ, so the save is refused by naming the code.
    draft.bank = QStringLiteral("XYZ");
    const std::vector<QString> before = databaseContents(db());
    try {
        save(db(), BgDirection::Pay, draft, 250000);
        ADD_FAILURE() << "a BG of an unknown bank was stored";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Bank XYZ tidak ditemukan !"));
    }
    EXPECT_EQ(databaseContents(db()), before);
    EXPECT_TRUE(saveLockFree(db()));
}

// Receive, pass on, issue, then both clearings: the running totals of "bg",
// "hg", the banks and cash equal a fresh replay of their journal lines, and
// the register and the ledger agree on what is still open.
TEST_F(BgSteps, RunningBalancesFollowTheLinesThroughTheWholeLife) {
    // The receipt debits kBg 1,000,000, and the pass-on of GM0324A10050 then credits kBg 300,000.
    save(db(), BgDirection::Receive, received(1000000, 1000000), 1000000);
    addListed(QStringLiteral("GM0324A10050"), 300000);
    const BgDraft passOn = passedOn(QStringLiteral("GM0324A10050"), 300000);
    save(db(), BgDirection::Pay, passOn, 300000);
    BgDraft issue;
    issue.confirmed = true;
    issue.noBg = QStringLiteral("CK-501");
    issue.bank = QStringLiteral("MDR");
    issue.namaBank = QStringLiteral("Bank Mandiri");
    issue.perkiraan = kMandiri;
    issue.deskripsi = QStringLiteral("Bank Mandiri");
    issue.tglCair = QDate(2024, 4, 30);
    issue.nilaiBg = 200000;
    issue.jumlahBayar = 200000;
    const QString issued = save(db(), BgDirection::Pay, issue, 200000).nomor;

    // The received BG's number is looked up by the no_bg that received() gives it.
    const QString receivedNo = db().scalar(QStringLiteral("SELECT nomor FROM bg WHERE no_bg = 'BG-777'")).toString();
    IncomingBgClearing in;
    in.nomor = receivedNo;
    in.tanggal = QDate(2024, 4, 15);
    // A clearing fee of 5,000.00, given as text, is taken from the 1,000,000 paid into BCA.
    in.biaya = QStringLiteral("5,000.00");
    in.toBank = true;
    in.kodeBank = QStringLiteral("BCA");
    in.namaBank = QStringLiteral("Bank Central Asia");
    clearIncomingBg(db(), in);
    // Clearing the issued BG on its due date moves the 200,000 out of the Mandiri account.
    clearOutgoingBg(db(), issued, QDate(2024, 4, 30));

    expectRunningTotalsMatchLines(db(), kLaba);
    // "bg": +1,000,000 received, -1,000,000 cleared, -300,000 passed on
    // (that BG was received before this ledger began).
    EXPECT_DOUBLE_EQ(totalsOf(db(), kBg).saldo1, -300000);
    // "hg": credited 200,000 at issue, debited 200,000 at clearing.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kHg).saldo1, 0);
    // 1,000,000 cleared into BCA less the 5,000 fee.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kBca).saldo1, 995000);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kMandiri).saldo1, -200000);
    // After clearing, the received BG is 'ms' and the issued one is 'ks'; the passed-on row stays
    // 'mp'.
    EXPECT_EQ(status(receivedNo), QStringLiteral("ms"));
    EXPECT_EQ(status(issued), QStringLiteral("ks"));
    EXPECT_EQ(status(QStringLiteral("GM0324A10050")), QStringLiteral("mp"));
}

}  // namespace
