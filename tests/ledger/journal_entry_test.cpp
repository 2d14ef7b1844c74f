// The hand-made journal's save and its printed slip.
#include "ledger/journal_entry.h"
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "ledger_fixture.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"

#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

EntryLine journalEntryLine(const QString& account, const char* debet, const char* kredit, const QString& name = {}) {
    return {account, name, QString::fromLatin1(debet), QString::fromLatin1(kredit)};
}

class JournalEntry : public LedgerTest {
protected:
    ManualJournal journal(std::vector<EntryLine> lines) {
        ManualJournal j;
        j.nomor = docNumber(db(), QStringLiteral("GL"));
        j.tanggal = QDate(2024, 3, 15);
        j.noRef = QStringLiteral("JV-031");
        j.keterangan = QStringLiteral("Penjualan tunai toko");
        j.lines = std::move(lines);
        return j;
    }
    // A cash sale: 1,000 into cash against 600 revenue and 400 payable.
    ManualJournal cashSale() {
        return journal({journalEntryLine(kKas, "1,000.00", "0", QStringLiteral("Kas")),
                        journalEntryLine(kPenjualan, "0", "600.00", QStringLiteral("Penjualan")),
                        journalEntryLine(kHutang, "0", "400", QStringLiteral("Hutang Dagang"))});
    }
    void expectNothingWritten() {
        EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
        EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM coa WHERE debet1 <> 0 OR kredit1 <> 0 OR "
                                             "saldo1 <> 0"))
                      .toInt(),
                  0);
        EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), 0);
        EXPECT_TRUE(saveLockFree(db()));
    }
};

}  // namespace

TEST_F(JournalEntry, BalancedJournalIsPostedWithItsLinesInGridOrderAndMovesTheBalances) {
    const PostedJournal posted = saveManualJournal(db(), cashSale());
    EXPECT_EQ(posted.nomor, QStringLiteral("GL0324A10001"));
    EXPECT_FALSE(posted.renumbered);

    QSqlQuery h = db().exec(QStringLiteral("SELECT tanggal, no_ref, keterangan, jumlah, kode, status FROM hjurnal"));
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(h.value(1).toString(), QStringLiteral("JV-031"));
    EXPECT_EQ(h.value(2).toString(), QStringLiteral("Penjualan tunai toko"));
    EXPECT_DOUBLE_EQ(h.value(3).toDouble(), 1000);
    EXPECT_EQ(h.value(4).toString(), QStringLiteral("um"));
    EXPECT_EQ(h.value(5).toString(), QStringLiteral("e"));
    EXPECT_FALSE(h.next());

    QStringList accounts;
    QSqlQuery d = db().exec(QStringLiteral("SELECT perkiraan, debet, kredit, valid FROM djurnal ORDER BY id"));
    while (d.next()) {
        accounts << d.value(0).toString();
        EXPECT_EQ(d.value(3).toString(), QStringLiteral("Belum"));
    }
    EXPECT_EQ(accounts, (QStringList{kKas, kPenjualan, kHutang}));
    EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), 1);

    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 1000);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPenjualan).saldo1, 600);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kHutang).saldo1, 400);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).saldo1, 600);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).kredit1, 600);
    expectRunningTotalsMatchLines(db(), kLaba);
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(JournalEntry, BadJournalsAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* why;
        std::vector<EntryLine> lines;
        QString message;
    };
    const Case cases[] = {
        {"unbalanced",
         {journalEntryLine(kKas, "1,000.00", "0"), journalEntryLine(kPenjualan, "0", "999.99")},
         QStringLiteral("Jumlah debet dan kredit harus sama !")},
        {"heading account",
         {journalEntryLine(kHeading, "500", "0"), journalEntryLine(kModal, "0", "500")},
         QStringLiteral("Perkiraan 01.1000 pada baris 1 bukan perkiraan detail, tidak bisa dijurnal !")},
        {"unknown account",
         {journalEntryLine(kKas, "500", "0"), journalEntryLine(QStringLiteral("01.9999"), "0", "500")},
         QStringLiteral("Nomor perkiraan 01.9999 pada baris 2 tidak ditemukan !")},
        // A typed value that looks like a place holder shows as typed.
        {"account typed with %1",
         {journalEntryLine(kKas, "500", "0"), journalEntryLine(QStringLiteral("01.9%1"), "0", "500")},
         QStringLiteral("Nomor perkiraan 01.9%1 pada baris 2 tidak ditemukan !")},
        {"unknown account holding a place marker",
         {journalEntryLine(kKas, "500", "0"), journalEntryLine(QStringLiteral("01.%2"), "0", "500")},
         QStringLiteral("Nomor perkiraan 01.%2 pada baris 2 tidak ditemukan !")},
        {"no account",
         {journalEntryLine(QString(), "500", "0"), journalEntryLine(kModal, "0", "500")},
         QStringLiteral("Nomor perkiraan pada baris 1 belum diisi !")},
        {"both sides zero",
         {journalEntryLine(kKas, "0", "0")},
         QStringLiteral("Debet dan kredit pada baris 1 tidak boleh sama-sama 0 !")},
        {"both sides filled",
         {journalEntryLine(kKas, "500", "500")},
         QStringLiteral("Baris 1 tidak boleh berisi debet dan kredit sekaligus !")},
        {"not a number",
         {journalEntryLine(kKas, "5.0.0", "0"), journalEntryLine(kModal, "0", "500")},
         QStringLiteral("Nilai debet / kredit pada baris 1 bukan angka !")},
        // Fifteen hundred, or one and a half? Refused, never guessed.
        {"a number that reads two ways",
         {journalEntryLine(kKas, "1.500", "0"), journalEntryLine(kModal, "0", "1.500")},
         QStringLiteral("Angka \"1.500\" bisa dibaca dua cara: 1,500 atau 1.5 ?\r\nTulis 1,500 bila maksudnya "
                        "ribuan (koma pemisah ribuan), atau 1.5 bila maksudnya desimal.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            saveManualJournal(db(), journal(c.lines));
            ADD_FAILURE() << "saved";
        } catch (const AppError& e) {
            EXPECT_EQ(e.text(), c.message);
            EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
        }
        expectNothingWritten();
    }
}

// Amounts the books cannot hold exactly, a total beyond them and an
// impossible date: refused naming the line, and no row of any table changes.
TEST_F(JournalEntry, AmountsAndDatesTheBooksCannotHoldAreRefusedWithNothingWritten) {
    struct Case {
        const char* why;
        ManualJournal j;
        QString message;
    };
    ManualJournal april31 = cashSale();
    april31.tanggal = QDate(2024, 4, 31);
    // A date typed year first and read day first, a row of nines: real
    // dates no shop means, which every month's report would miss.
    ManualJournal year6120 = cashSale();
    year6120.tanggal = QDate(6120, 2, 1);
    ManualJournal year9999 = cashSale();
    year9999.tanggal = QDate(9999, 9, 9);
    ManualJournal year1899 = cashSale();
    year1899.tanggal = QDate(1899, 12, 31);
    const Case cases[] = {
        {"a debit line beyond the books",
         journal({journalEntryLine(kKas, "1,000,000,000,000.00", "0"),
                  journalEntryLine(kModal, "0", "1,000,000,000,000.00")}),
         QStringLiteral("Debet pada baris 1 terlalu besar, paling banyak 999,999,999,999.99 !")},
        {"a credit line beyond the books",
         journal({journalEntryLine(kKas, "500", "0"), journalEntryLine(kModal, "0", "-1,000,000,000,000.00"),
                  journalEntryLine(kModal, "0", "1,000,000,000,500.00")}),
         QStringLiteral("Kredit pada baris 2 terlalu besar, paling banyak 999,999,999,999.99 !")},
        // Each line fits; 600,000,000,000.00 + 600,000,000,000.00 does not.
        {"totals beyond the books",
         journal({journalEntryLine(kKas, "600,000,000,000.00", "0"), journalEntryLine(kKas, "600,000,000,000.00", "0"),
                  journalEntryLine(kModal, "0", "600,000,000,000.00"),
                  journalEntryLine(kModal, "0", "600,000,000,000.00")}),
         QStringLiteral("Total Debet terlalu besar, paling banyak 999,999,999,999.99 !")},
        {"a fraction of a sen",
         journal({journalEntryLine(kKas, "10.0050", "0"), journalEntryLine(kModal, "0", "10.01")}),
         QStringLiteral("Debet pada baris 1 paling banyak dua angka di belakang titik !")},
        {"a fraction of a sen on the credit side",
         journal({journalEntryLine(kKas, "500", "0"), journalEntryLine(kModal, "0", "499.9950"),
                  journalEntryLine(kModal, "0", "0.0050")}),
         QStringLiteral("Kredit pada baris 2 paling banyak dua angka di belakang titik !")},
        {"dated 31/04", april31, QStringLiteral("Tanggal transaksi tidak valid !")},
        {"dated 01/02/6120", year6120,
         QStringLiteral("Tanggal transaksi 01/02/6120 tidak bisa dipakai : tahun harus dari 1900 sampai 2099 !")},
        {"dated 09/09/9999", year9999,
         QStringLiteral("Tanggal transaksi 09/09/9999 tidak bisa dipakai : tahun harus dari 1900 sampai 2099 !")},
        {"dated 31/12/1899", year1899,
         QStringLiteral("Tanggal transaksi 31/12/1899 tidak bisa dipakai : tahun harus dari 1900 sampai 2099 !")},
    };
    const std::vector<QString> before = databaseContents(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            saveManualJournal(db(), c.j);
            ADD_FAILURE() << "saved";
        } catch (const AppError& e) {
            EXPECT_EQ(e.text(), c.message);
            EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
        }
        EXPECT_EQ(databaseContents(db()), before);
    }
    // The largest amount the books hold is posted whole, to the sen.
    const PostedJournal largest =
        saveManualJournal(db(), journal({journalEntryLine(kKas, "999,999,999,999.99", "0"),
                                         journalEntryLine(kModal, "0", "999,999,999,999.99")}));
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {largest.nomor}).toDouble(),
        999999999999.99);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 999999999999.99);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(JournalEntry, AFailedSaveWritesNothingAndTheRetryPostsOnce) {
    // Without the "rl" link the revenue line cannot be posted: the save fails
    // after the header and the cash line were written, and all is undone.
    db().exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'rl'"));
    const ManualJournal j = cashSale();
    EXPECT_THROW(saveManualJournal(db(), j), AppError);
    expectNothingWritten();
    // The entry tells its own failure text, the cause on the line below it.
    try {
        saveManualJournal(db(), j);
        ADD_FAILURE() << "saved without the rl link";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.text().startsWith(manualJournalFailureText() + QLatin1Char('\n'))) << e.text().toStdString();
        EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
    }
    expectNothingWritten();

    db().exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('rl', ?, 'Laba')"), {kLaba});
    const PostedJournal posted = saveManualJournal(db(), j);
    EXPECT_EQ(posted.nomor, j.nomor);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 3);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).debet1, 1000);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(JournalEntry, BusySaveLockRefusesWithItsWarningAndWritesNothing) {
    db().exec(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'"));
    try {
        saveManualJournal(db(), cashSale());
        ADD_FAILURE() << "saved under a taken lock";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), saveLockWarningText());
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), 0);
}

TEST_F(JournalEntry, ANumberTakenMeanwhileGivesTheNextFreeOne) {
    const ManualJournal first = cashSale();
    const ManualJournal second = cashSale();  // the same number shown on a second screen
    ASSERT_EQ(first.nomor, second.nomor);
    saveManualJournal(db(), first);
    const PostedJournal posted = saveManualJournal(db(), second);
    EXPECT_TRUE(posted.renumbered);
    EXPECT_EQ(posted.nomor, QStringLiteral("GL0324A10002"));
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(JournalEntry, EdgeCasesOfTheEntry) {
    // Two lines on one account stay two.
    saveManualJournal(db(), journal({journalEntryLine(kKas, "500", "0"), journalEntryLine(kKas, "500.00", "0"),
                                     journalEntryLine(kModal, "0", "1000")}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE perkiraan = ?"), {kKas}).toInt(), 2);
    // A journal without lines is refused, naming what is missing; nothing is written.
    const int headers = rowCount(db(), QStringLiteral("hjurnal"));
    try {
        saveManualJournal(db(), journal({}));
        ADD_FAILURE() << "an empty journal was stored";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Baris jurnal belum diisi ! Isi perkiraan dan nilai debet / kredit "
                                           "sebelum disimpan."));
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), headers);
    // A line without a name takes its account's name; a negative amount is kept.
    const PostedJournal negative =
        saveManualJournal(db(), journal({journalEntryLine(kKas, "-500", "0"), journalEntryLine(kModal, "0", "-500")}));
    QSqlQuery q =
        db().exec(QStringLiteral("SELECT deskripsi, debet FROM djurnal WHERE nomor = ? ORDER BY id"), {negative.nomor});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Kas"));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), -500);
    EXPECT_NEAR(totalsOf(db(), kKas).saldo1, 500, 1e-9);
    EXPECT_NEAR(totalsOf(db(), kModal).saldo1, 500, 1e-9);
}

TEST_F(JournalEntry, PrintedSlipMatchesItsGoldenText) {
    db().exec(
        QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat) VALUES ('SMS', 'PT Sinar Maju Sentosa', "
                       "'Jl. Pemuda No. 12, Semarang')"));
    const PostedJournal posted = saveManualJournal(db(), cashSale());
    const report::PageModel pages = report::paginate(isijurnalr(), journalSlipRows(db(), posted.nomor));
    EXPECT_EQ(pages.document, posted.nomor);  // a saved PDF is named after it
    const QString text = report::dumpText(pages);
    expectGoldenText(QStringLiteral("tests/ledger/golden/isijurnalr.txt"), text);
}

TEST_F(JournalEntry, AJournalNotYetSavedCannotBePrinted) {
    EXPECT_THROW(journalSlipRows(db(), docNumber(db(), QStringLiteral("GL"))), report::ReportError);
}

// A user's month of journal numbers used up (GL0324A10001 .. GL0324A19999
// all in the books): his next journal is refused at once with the message,
// in a few statements however many numbers are in use, nothing written and
// the save lock free, so another user's workstation saves meanwhile. A
// number freed in the middle of the month is found in as few statements.
TEST_F(JournalEntry, AMonthOfNumbersUsedUpIsRefusedAtOnce) {
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 9999; ++i)
        rows.push_back({formatDocNumber(QStringLiteral("GL"), QDate(2024, 3, 15), QStringLiteral("A1"), i),
                        QStringLiteral("2024-03-15"), QStringLiteral("-"), QStringLiteral("lama"), 0.0});
    db().insertRows(QStringLiteral("hjurnal"), QStringLiteral("nomor, tanggal, no_ref, keterangan, jumlah"), rows);
    db().run(QStringLiteral("UPDATE hitung SET GL = 42 WHERE user_id = 'A1'"));
    m_db.addUser(QStringLiteral("B1"), QStringLiteral("Budi"), QStringLiteral("x"));

    const std::vector<QString> before = databaseContents(db());
    const quint64 statements = db().statementsRun();
    try {
        saveManualJournal(db(), cashSale());
        ADD_FAILURE() << "saved";
    } catch (const AppError& e) {
        // Said alone: no lead sending the clerk to check her typing.
        EXPECT_EQ(e.text(), QStringLiteral("Nomor dokumen GL untuk user A1 sudah habis terpakai bulan ini !"));
    }
    EXPECT_LE(db().statementsRun() - statements, 25u);
    EXPECT_EQ(databaseContents(db()), before);
    EXPECT_TRUE(saveLockFree(db()));

    // Another user on another workstation is not held up.
    {
        const std::unique_ptr<Database> other = m_db.openSecond();
        loginState().userId = QStringLiteral("B1");
        EXPECT_EQ(saveManualJournal(*other, cashSale()).nomor, QStringLiteral("GL0324B10001"));
        loginState().userId = QStringLiteral("A1");
    }

    // One number of the month freed: the next journal takes it, and the
    // counter stands on it.
    db().run(QStringLiteral("DELETE FROM hjurnal WHERE nomor = 'GL0324A17777'"));
    const quint64 again = db().statementsRun();
    EXPECT_EQ(saveManualJournal(db(), cashSale()).nomor, QStringLiteral("GL0324A17777"));
    EXPECT_LE(db().statementsRun() - again, 40u);
    EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), 7777);
}

// PostgreSQL: the server ends the connection in the middle of the save (a
// trigger ends its own session when the header is written). The entry fails
// whole with the lost-connection message alone, not under the entry's own
// "Penyimpanan gagal atau Masih ada data yang belum diisi!", which would send
// the clerk to check her typing; the next action reconnects.
TEST_F(JournalEntry, ALostConnectionIsNamedAloneWithoutTheEntrysLead) {
    if (db().engine() != Engine::Postgres) GTEST_SKIP() << "server connections are PostgreSQL's";
    db().exec(
        QStringLiteral("CREATE FUNCTION bx_test_end_session() RETURNS trigger AS $$ BEGIN "
                       "PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$ LANGUAGE plpgsql"));
    db().exec(
        QStringLiteral("CREATE TRIGGER bx_test_end_session BEFORE INSERT ON hjurnal FOR EACH ROW "
                       "EXECUTE FUNCTION bx_test_end_session()"));
    const QString lost = QStringLiteral(
        "Hubungan ke server database terputus. Dokumen tidak tersimpan.\n"
        "Coba lagi: program menyambung ulang ke server.");
    try {
        saveManualJournal(db(), cashSale());
        ADD_FAILURE() << "saved";
    } catch (const AppError& e) {
        EXPECT_EQ(e.text(), lost);
    }
    db().exec(QStringLiteral("DROP TRIGGER bx_test_end_session ON hjurnal"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), 0);
    // The next save frees the lock the ended session held, and saves.
    EXPECT_EQ(saveManualJournal(db(), cashSale()).nomor, QStringLiteral("GL0324A10001"));
    EXPECT_TRUE(saveLockFree(db()));
}

// A save pressed while the server cannot be reached (the connection ended
// and no new one taken) says that the document was not saved, from its first
// check on: never that data could not be read.
TEST_F(JournalEntry, ASaveThatFindsTheServerGoneSaysTheDocumentWasNotSaved) {
    if (db().engine() != Engine::Postgres) GTEST_SKIP() << "server connections are PostgreSQL's";
    const ManualJournal sale = cashSale();
    // The server's administrator, from its maintenance database.
    auto admin = Database::open(serverDatabaseLocation(QStringLiteral("postgres")));
    const QString name = db().scalar(QStringLiteral("SELECT current_database()")).toString();
    const int pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    admin->exec(QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS false").arg(name));
    ASSERT_TRUE(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {pid}).toBool());
    QStringList texts;
    for (const auto& step : std::vector<std::function<void()>>{[&] { checkManualJournal(db(), sale); },
                                                               [&] { saveManualJournal(db(), sale); }}) {
        try {
            step();
            texts << QStringLiteral("(saved)");
        } catch (const AppError& e) {
            texts << e.text();
        }
    }
    admin->exec(QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS true").arg(name));
    for (const QString& text : texts) {
        EXPECT_TRUE(text.contains(QLatin1String("Dokumen tidak tersimpan."))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Data tidak dapat dibaca"))) << text.toStdString();
    }
    saveManualJournal(db(), sale);  // a new connection once the server takes one again
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
}

// The name beside each account is the chart's own, whatever the screen
// showed beside the number (a name left from the account typed over).
TEST_F(JournalEntry, EachLineStoresItsAccountsOwnName) {
    const PostedJournal posted =
        saveManualJournal(db(), journal({journalEntryLine(kKas, "1,000.00", "0", QStringLiteral("Kas")),
                                         journalEntryLine(kPenjualan, "0", "600.00", QStringLiteral("Biaya Listrik")),
                                         journalEntryLine(kHutang, "0", "400", QString())}));
    std::vector<QString> stored;
    db().eachRow(QStringLiteral("SELECT perkiraan, deskripsi FROM djurnal WHERE nomor = ? ORDER BY id"), {posted.nomor},
                 [&](const QSqlQuery& q) {
                     stored.push_back(q.value(0).toString() + QLatin1Char('|') + q.value(1).toString());
                 });
    EXPECT_EQ(stored, (std::vector<QString>{kKas + QStringLiteral("|Kas"), kPenjualan + QStringLiteral("|Penjualan"),
                                            kHutang + QStringLiteral("|Hutang Dagang")}));
}

// A hand journal on PPN Keluaran in a book that never settled a VAT month
// looks for the settled months its save may move, under the save lock, in a
// few statements however far back it is dated: dated three years before
// today it reads no more than dated one year before (it once read every
// month from its own up to today, one by one).
TEST_F(JournalEntry, AJournalOnOutputVatLooksForSettledMonthsInAFewStatements) {
    const QString keluaran = QStringLiteral("02.1201");
    addAccount(db(), keluaran, QStringLiteral("PPN Keluaran"), QStringLiteral("HUTANG"), QStringLiteral("D"));
    db().exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan) VALUES ('pj', ?)"), {keluaran});
    const clock::FixedClock today(QDate(2027, 1, 11));
    const auto statementsOf = [&](const QDate& day) {
        ManualJournal j = journal({journalEntryLine(keluaran, "1,000.00", "0", QStringLiteral("Koreksi PPN")),
                                   journalEntryLine(kPenjualan, "0", "1,000.00", QStringLiteral("Penjualan"))});
        j.tanggal = day;
        const quint64 before = db().statementsRun();
        saveManualJournal(db(), j);
        return db().statementsRun() - before;
    };
    const quint64 oneYearBack = statementsOf(QDate(2025, 12, 20));
    const quint64 threeYearsBack = statementsOf(QDate(2024, 1, 20));
    // 23 months more after the older one: read one by one they took some
    // 16 statements each, about 370 in all. The few more: the older one reads
    // the shape of the first journal, a debit of PPN Keluaran after it.
    EXPECT_LE(threeYearsBack, oneYearBack + 8) << oneYearBack << " against " << threeYearsBack;
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 2);
}
