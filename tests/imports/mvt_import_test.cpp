// The Marivolta ledger import: how its answers are read, what an import
// writes, what it refuses (writing nothing), and the client against a local
// stand-in of the service.
#include "imports/mvt_import.h"
#include "core/save_lock.h"
#include "imports/mvt_client.h"
#include "ledger/books_check.h"
#include "mvt_fake_service.h"
#include "sales/sales_return_fixture.h"
#include "support/agreements.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <cmath>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

// Builds a successful reply: status 200, reason "OK", the given body and an empty fourth member,
// which is the failure text that the "no answer" case below fills while leaving the status at 0.
MvtReply okReply(const QByteArray& json) { return {200, QStringLiteral("OK"), json, {}}; }

// A valid answer with a NUL byte and an HTML page behind it (a proxy's
// error page written after the body).
QByteArray withNulAndPage(const char* body) {
    // The NUL comes right after the closing brace of a complete object, so the cases that use this
    // expect a JSON parse error: trailing bytes are not silently dropped after a valid prefix.
    return QByteArray(body) + QByteArray(1, '\0') + QByteArray("<html><body>502 Bad Gateway</body></html>");
}

// Waits (events running) until `done`, at most ten seconds; false when it never came.
bool waitUntil(const std::function<bool()>& done) {
    // Polls `done` between event-processing slices of at most 20 ms each, so callbacks from the
    // client and the local service keep running while the test waits.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Deferred deletions are sent explicitly so objects queued with deleteLater are actually
        // destroyed; noReplyLeft can only become true once the client's reply children are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Checks once more after the loop, so a condition met during the last slice still counts;
    // false means ten seconds passed without it.
    return done();
}

}  // namespace

// ---------------------------------------------------------------- answers

TEST(MvtAnswer, ReadsTheDataArrayAndRefusesEveryOtherShape) {
    // Each row gives a reply, whether it must read as ok, how many ledger entries mvtLedgerEntries
    // must yield, and the prefix the panel text must start with.
    struct Case {
        const char* name;
        MvtReply reply;
        bool ok;
        qsizetype rows;
        const char* panelStart;
    };
    // Every refused shape yields zero entries, so mvtLedgerEntries on a failed answer is empty.
    // Parse failures, wrong shapes (root array, data not an array, an element not an object), HTTP
    // errors and transport failures each get their own panel prefix; successful answers start with
    // "{" because the panel is the reformatted JSON.
    const Case cases[] = {
        {"empty data", okReply(R"({"data":[]})"), true, 0, "{"},
        {"two rows and other members", okReply(R"({"x":1,"data":[{"Id":1},{"Id":2,"y":null}]})"), true, 2, "{"},
        {"404", {404, QStringLiteral("Not Found"), "{}", {}}, false, 0, "Not Found Status 404"},
        {"malformed JSON", okReply(R"({"data":[{"Id":1},]})"), false, 0, "Error parsing JSON:"},
        {"a valid answer, a NUL and a page", okReply(withNulAndPage(R"({"data":[{"Id":1},{"Id":2}]})")), false, 0,
         "Error parsing JSON:"},
        {"a root array", okReply(R"([{"data":[]}])"), false, 0, "Jawaban server Marivolta tidak bisa dibaca"},
        {"data not an array", okReply(R"({"data":{"Id":1}})"), false, 0, "Jawaban server Marivolta tidak bisa dibaca"},
        {"an element not an object", okReply(R"({"data":[{"Id":1},2]})"), false, 0,
         "Jawaban server Marivolta tidak bisa dibaca"},
        {"no answer",
         {0, {}, {}, QStringLiteral("Server Marivolta tidak menjawab dalam 30 detik.")},
         false,
         0,
         "Server Marivolta tidak menjawab dalam 30 detik."},
    };
    // The key passed here never appears in these bodies; it only matters for masking, which the
    // next test covers.
    for (const Case& c : cases) {
        const MvtAnswer a = readMvtAnswer(c.reply, QStringLiteral("kunci-rahasia"));
        EXPECT_EQ(a.ok, c.ok) << c.name;
        // Converted because `rows` is a qsizetype while the entries come back in a std::vector.
        EXPECT_EQ(mvtLedgerEntries(a).size(), size_t(c.rows)) << c.name;
        EXPECT_TRUE(a.panel.startsWith(QString::fromUtf8(c.panelStart))) << c.name << ": " << a.panel.toStdString();
    }
}

// The key is masked wherever it appears as a value: "user" equals the six-character key and comes
// out as eight asterisks, so the mask does not give away the key's length. The panel uses CRLF
// line ends and indents four spaces per nesting level.
TEST(MvtAnswer, ThePanelShowsTheAnswerIndentedByFourSpacesWithoutTheKey) {
    const MvtAnswer a = readMvtAnswer(okReply(R"({"data":[{"Id":7,"user":"k-9xyz"}]})"), QStringLiteral("k-9xyz"));
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.panel, QStringLiteral("{\r\n    \"data\": [\r\n        {\r\n            \"Id\": 7,\r\n            "
                                      "\"user\": \"********\"\r\n        }\r\n    ]\r\n}"));
}

// Amounts come either as JSON numbers or as text with comma thousands separators and a dot decimal
// point. Text that does not parse keeps no value but keeps its raw text. A number beyond double
// range parses to infinity and keeps its text as received. A missing member has neither a value
// nor a text.
TEST(MvtAnswer, AmountsAreNumbersOrTextsInTheProgramsFormat) {
    const MvtAnswer a = readMvtAnswer(okReply(R"({"data":[{"nomor":"01.1101","debet":1500000.5,"kredit":"1,234.50"},
                            {"nomor":"01.1102","debet":"12,5x","kredit":1e400},
                            {"nomor":"01.1103"}]})"),
                                      {});
    const std::vector<MvtDetailLine> lines = mvtDetailLines(a);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_DOUBLE_EQ(*lines[0].debet.value, 1500000.5);
    EXPECT_DOUBLE_EQ(*lines[0].kredit.value, 1234.5);
    EXPECT_EQ(mvtAmountText(lines[0].debet), QStringLiteral("1,500,000.50"));
    EXPECT_FALSE(lines[1].debet.value.has_value());
    EXPECT_EQ(mvtAmountText(lines[1].debet), QStringLiteral("12,5x"));
    EXPECT_TRUE(std::isinf(*lines[1].kredit.value));
    EXPECT_EQ(mvtAmountText(lines[1].kredit), QStringLiteral("1e400"));
    EXPECT_FALSE(lines[2].debet.value.has_value());
    EXPECT_EQ(lines[2].debet.text, QString());
}

// ---------------------------------------------------------------- the import

namespace {

// Extends the sales-return fixture's database with a second customer, C002, booked to the
// receivable account, so imports can open receivables for two customers.
class MvtImportTest : public SalesReturnTest {
protected:
    void SetUp() override {
        SalesReturnTest::SetUp();
        // C002 starts with Status 'b'; the first import test expects it to become 'p' once a
        // receivable is opened for it.
        db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, deskripsi, status2, Status) VALUES "
                                 "('C002', 'Warung Bu Sri', ?, 'Piutang Dagang', 'a', 'b')"),
                  {kPiutang});
    }

    // An import of entry "101" dated 16 March 2024 whose detail and
    // receivable answers are these JSON texts.
    static MvtImport importOf(const QByteArray& detail, const QByteArray& receivables = R"({"data":[]})") {
        // Entry id and database name end up in mvt_import and are what mvtEntryImported matches
        // on; the shown number is proposed as the journal number.
        MvtImport doc;
        doc.entryId = QStringLiteral("101");
        doc.dbName = QStringLiteral("brantolex");
        doc.shownNomor = QStringLiteral("GL0324A10001");
        doc.tanggal = QDate(2024, 3, 16);
        doc.noRef = QStringLiteral("-");
        doc.keterangan = QStringLiteral("Penjualan MVT 2024-03-16");
        // Both answers go through the same reader as live answers with no key to mask, so a broken
        // JSON text gives an import with no lines or no receivables instead of failing here.
        doc.lines = mvtDetailLines(readMvtAnswer(okReply(detail), {}));
        doc.receivables = mvtReceivables(readMvtAnswer(okReply(receivables), {}));
        return doc;
    }

    // The import with the user's "Ya" to moving the receivable account apart
    // from "Daftar Piutang" (its lines and receivable rows differ).
    static MvtImport agreed(MvtImport doc) {
        // The tests add this wherever the receivable-account lines and the receivable rows differ
        // in total. For example, kSaleDetail with no rows has 500.25 on the account against 0 in
        // rows.
        doc.controlAccepted = {kPiutang};
        return doc;
    }

    // Everything an import may write, to compare before and after a refusal.
    std::vector<QString> snapshot() {
        // Covers the counts of journal headers, journal lines, receivables, receipts and import
        // records, user A1's GL and RN counters, the save-lock status, customer statuses and every
        // account's totals. A refused import must leave all of them identical.
        std::vector<QString> all;
        for (const char* sql : {"SELECT count(*) FROM hjurnal", "SELECT count(*) FROM djurnal",
                                "SELECT count(*) FROM piutang", "SELECT count(*) FROM dtrpiutang",
                                "SELECT count(*) FROM mvt_import", "SELECT GL, RN FROM hitung WHERE user_id = 'A1'",
                                "SELECT Status FROM status", "SELECT kode, Status FROM pelanggan ORDER BY kode",
                                "SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY perkiraan"})
            for (const QString& line : queryLines(db(), QString::fromLatin1(sql))) all.push_back(line);
        return all;
    }
};

// Balances: debits 1,000 + 500.25 = 1,500.25 against one credit of 1,500.25. The 500.25 on account
// 01.1201 equals a single 500.25 receivable, which is why the first test needs no agreement.
const char* const kSaleDetail = R"({"data":[
 {"Id":1,"nomor":"01.1101","deskripsi":"Kas toko","debet":1000,"kredit":0},
 {"Id":2,"nomor":"01.1201","deskripsi":"Piutang","debet":500.25,"kredit":0},
 {"Id":3,"nomor":"04.1101","deskripsi":"Penjualan","debet":0,"kredit":1500.25}]})";

}  // namespace

// The journal keeps the proposed number because it is still free. The one receivable takes the
// matching number with an RN prefix.
TEST_F(MvtImportTest, AnEntryBecomesOneJournalAndItsOpenReceivables) {
    const SavedMvtImport saved = saveMvtImport(
        db(), importOf(kSaleDetail, R"({"data":[{"Id":9,"kode":"C002","deskripsi":"Nota 7","nilai":500.25}]})"));
    EXPECT_EQ(saved.nomor, QStringLiteral("GL0324A10001"));
    ASSERT_EQ(saved.receivables.size(), 1);
    EXPECT_EQ(saved.receivables[0], QStringLiteral("RN0324A10001"));

    // The header: kind "um", status "e", the debit total 1,000 + 500.25.
    const QVariantList h = rowOf(
        db(), QStringLiteral("SELECT tanggal, no_ref, keterangan, jumlah, kode, status FROM hjurnal WHERE nomor = ?"),
        {saved.nomor});
    // The date is stored as ISO text. jumlah holds the debit total, 1,000 + 500.25 = 1,500.25.
    EXPECT_EQ(h[0].toString(), QStringLiteral("2024-03-16"));
    EXPECT_EQ(h[1].toString(), QStringLiteral("-"));
    EXPECT_EQ(h[2].toString(), QStringLiteral("Penjualan MVT 2024-03-16"));
    EXPECT_DOUBLE_EQ(h[3].toDouble(), 1500.25);
    EXPECT_EQ(h[4].toString(), QStringLiteral("um"));
    EXPECT_EQ(h[5].toString(), QStringLiteral("e"));
    // Lines keep the answer's order and descriptions, and each starts with valid set to 'Belum'.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT perkiraan, deskripsi, debet, kredit, valid FROM djurnal "
                                              "ORDER BY id")),
              (std::vector<QString>{QStringLiteral("01.1101|Kas toko|1000.000000|0.000000|Belum"),
                                    QStringLiteral("01.1201|Piutang|500.250000|0.000000|Belum"),
                                    QStringLiteral("04.1101|Penjualan|0.000000|1500.250000|Belum")}));

    // The receivable of 500.25: owed in full, open, due and dated on the journal date.
    const QVariantList p = rowOf(
        db(),
        QStringLiteral("SELECT kode_pelanggan, nama_pelanggan, no_ref, keterangan, debet, kredit, sisa, jatuh_tempo, "
                       "tanggal, Status FROM piutang WHERE nomor = ?"),
        {saved.receivables[0]});
    // The receivable takes the customer's name from pelanggan, a fixed no_ref of "import-mvt" and
    // the row's description with an "AR- " prefix. It is owed in full: debet 500.25, kredit 0,
    // sisa 500.25.
    EXPECT_EQ(p[0].toString(), QStringLiteral("C002"));
    EXPECT_EQ(p[1].toString(), QStringLiteral("Warung Bu Sri"));
    EXPECT_EQ(p[2].toString(), QStringLiteral("import-mvt"));
    EXPECT_EQ(p[3].toString(), QStringLiteral("AR- Nota 7"));
    EXPECT_DOUBLE_EQ(p[4].toDouble(), 500.25);
    EXPECT_DOUBLE_EQ(p[5].toDouble(), 0);
    EXPECT_DOUBLE_EQ(p[6].toDouble(), 500.25);
    EXPECT_EQ(p[7].toString(), QStringLiteral("2024-03-16"));
    EXPECT_EQ(p[8].toString(), QStringLiteral("2024-03-16"));
    // Status 'b' marks the receivable as open; the per-customer totals in a later test sum only
    // rows with this status.
    EXPECT_EQ(p[9].toString(), QStringLiteral("b"));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor, kode_pelanggan, nama_pelanggan, tgl_tagih, no_ref, "
                                              "keterangan, debet, tanggal FROM dtrpiutang")),
              (std::vector<QString>{QStringLiteral("RN0324A10001|C002|Warung Bu Sri|2024-03-16|import-mvt|AR- Nota 7|"
                                                   "500.250000|2024-03-16")}));
    // Opening a receivable moves the customer's Status from 'b' to 'p'.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM pelanggan WHERE kode = 'C002'")).toString(),
              QStringLiteral("p"));
    // One import record per saved entry; the user id comes from the session, not from the import.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT entry_id, dbname, nomor, tanggal, user_id FROM mvt_import")),
              (std::vector<QString>{QStringLiteral("101|brantolex|GL0324A10001|2024-03-16|A1")}));
    // Kas up 1,000, the receivable account up 500.25, revenue 1,500.25 and the
    // year's profit with it.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 1000);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPiutang).saldo1, 500.25);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPenjualan).saldo1, 1500.25);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).saldo1, 1500.25);
    // The save lock must be released after a successful import.
    EXPECT_TRUE(saveLockFree(db()));
}

// Rows on the same account are not merged into one line. With no receivable rows, the RN counter
// is never advanced.
TEST_F(MvtImportTest, AnEntryWithoutReceivablesAndTwoRowsOnOneAccount) {
    // Two rows on Kas make two lines; no receivable, no "RN" number.
    const SavedMvtImport saved = saveMvtImport(db(), importOf(R"({"data":[
        {"nomor":"01.1101","deskripsi":"Kas pagi","debet":300,"kredit":0},
        {"nomor":"01.1101","deskripsi":"Kas sore","debet":200,"kredit":0},
        {"nomor":"03.1101","deskripsi":"Setoran","debet":0,"kredit":500}]})"));
    EXPECT_TRUE(saved.receivables.isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE nomor = ? AND perkiraan = ?"),
                          {saved.nomor, kKas})
                  .toInt(),
              2);
    EXPECT_EQ(rowCount(db(), QStringLiteral("piutang")), 0);
    EXPECT_EQ(readCounter(db(), Counter::RN, QStringLiteral("A1")), 0);
    // Two Kas rows of 300 and 200 make debet1 500.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).debet1, 500);  // 300 + 200
}

TEST_F(MvtImportTest, LargeAmountsArePostedExactly) {
    // 16,777,217 is the first whole number single precision cannot hold;
    // 123,456,789.25 needs every digit of a double's sen.
    const SavedMvtImport saved =
        saveMvtImport(db(), agreed(importOf(R"({"data":[
            {"nomor":"01.1201","deskripsi":"Piutang","debet":16777217.00,"kredit":0},
            {"nomor":"01.1101","deskripsi":"Kas","debet":"123,456,789.25","kredit":0},
            {"nomor":"04.1101","deskripsi":"Penjualan","debet":0,"kredit":140234006.25}]})",
                                            R"({"data":[{"kode":"C001","deskripsi":"A","nilai":16777217},
                                   {"kode":"C002","deskripsi":"B","nilai":123456789.25}]})")));
    // amountsOf yields (debet, kredit) per line in order. The exact comparison shows that no
    // amount passed through single precision or lost its sen.
    EXPECT_EQ(amountsOf(db(), saved.nomor),
              (std::vector<std::pair<double, double>>{{16777217.0, 0}, {123456789.25, 0}, {0, 140234006.25}}));
    // 16,777,217 + 123,456,789.25 = 140,234,006.25, the debit total, which equals the one credit.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM hjurnal")).toDouble(), 140234006.25);
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT kode_pelanggan, debet, sisa FROM piutang ORDER BY nomor")),
              (std::vector<QString>{QStringLiteral("C001|16777217.000000|16777217.000000"),
                                    QStringLiteral("C002|123456789.250000|123456789.250000")}));
}

// Each import must throw a ValidationError whose text starts with the setup-failure text and
// contains every listed problem. mvtImportProblems must report the same number of problems without
// saving. Rows are counted from 1, with separate numbering for detail and receivable rows.
TEST_F(MvtImportTest, RefusalsListEveryProblemAndWriteNothing) {
    struct Case {
        const char* name;
        MvtImport doc;
        std::vector<const char*> problems;
    };
    // A receivable row that is fine on its own, so the cases without detail lines report only the
    // missing lines.
    const char* oneReceivable = R"({"data":[{"kode":"C001","deskripsi":"x","nilai":10}]})";
    // Among the cases: a missing kredit is reported as empty, not read as zero; received texts
    // holding %1 or %2 must come out verbatim in the messages; and several problems in one import
    // are all listed rather than stopping at the first.
    const Case cases[] = {
        {"an unknown account",
         importOf(R"({"data":[{"nomor":"01.9999","debet":10,"kredit":0},{"nomor":"04.1101","debet":0,"kredit":10}]})"),
         {"Perkiraan 01.9999 pada detail baris 1 tidak ada !"}},
        {"a heading account",
         importOf(R"({"data":[{"nomor":"01.1000","debet":10,"kredit":0},{"nomor":"04.1101","debet":0,"kredit":10}]})"),
         {"Perkiraan 01.1000 pada detail baris 1 bukan perkiraan detail !"}},
        {"an unknown customer",
         importOf(kSaleDetail, R"({"data":[{"kode":"ZZ9","deskripsi":"x","nilai":10}]})"),
         {"Kode pelanggan ZZ9 pada piutang baris 1 tidak ada !"}},
        {"debits not equal to credits",
         importOf(
             R"({"data":[{"nomor":"01.1101","debet":10,"kredit":0},{"nomor":"04.1101","debet":0,"kredit":9.99}]})"),
         {"Total debet (10.00) tidak sama dengan total kredit (9.99) !"}},
        {"a debit in another number format",
         importOf(
             R"({"data":[{"nomor":"01.1101","debet":"12,5x","kredit":0},{"nomor":"04.1101","debet":0,"kredit":12.5}]})"),
         {"Debet pada detail baris 1 \"12,5x\" bukan angka !"}},
        {"a number beyond a double",
         importOf(
             R"({"data":[{"nomor":"01.1101","debet":1e400,"kredit":0},{"nomor":"04.1101","debet":0,"kredit":1}]})"),
         {"Debet pada detail baris 1 terlalu besar, paling banyak 999,999,999,999.99 !"}},
        {"a negative receivable and a missing credit",
         importOf(R"({"data":[{"nomor":"01.1101","debet":10},{"nomor":"04.1101","debet":0,"kredit":10}]})",
                  R"({"data":[{"kode":"C001","deskripsi":"x","nilai":-5}]})"),
         {"Kredit pada detail baris 1 kosong !", "Nilai pada piutang baris 1 tidak boleh negatif !"}},
        {"an answer that was no JSON: no detail lines",
         importOf("{\"data\":[", oneReceivable),
         {"Jurnal ini tidak punya baris detail !"}},
        {"a valid detail answer, a NUL and a page: no detail lines",
         importOf(withNulAndPage(kSaleDetail), oneReceivable),
         {"Jurnal ini tidak punya baris detail !"}},
        {"a root array: no detail lines",
         importOf(R"([{"nomor":"01.1101"}])", oneReceivable),
         {"Jurnal ini tidak punya baris detail !"}},
        {"placeholders in the received account and customer",
         importOf(R"({"data":[{"nomor":"%2.%1","debet":5,"kredit":0},{"nomor":"04.1101","debet":0,"kredit":5}]})",
                  R"({"data":[{"kode":"C%2","deskripsi":"x","nilai":5}]})"),
         {"Perkiraan %2.%1 pada detail baris 1 tidak ada !", "Kode pelanggan C%2 pada piutang baris 1 tidak ada !"}},
        {"every problem at once",
         importOf(R"({"data":[{"nomor":"09.9","debet":5,"kredit":0},{"nomor":"04.1101","debet":0,"kredit":5}]})",
                  R"({"data":[{"kode":"Q1","deskripsi":"x","nilai":5}]})"),
         {"Perkiraan 09.9 pada detail baris 1 tidak ada !", "Kode pelanggan Q1 pada piutang baris 1 tidak ada !"}},
    };
    // Besides the snapshot, the whole database contents are compared, so a refusal writing to any
    // other table is also caught.
    const std::vector<QString> before = snapshot();
    const std::vector<QString> whole = databaseContents(db());
    // Each case starts from the same state. If a save does not throw, that is a failure in itself,
    // and the state is still compared afterwards.
    for (const Case& c : cases) {
        try {
            saveMvtImport(db(), c.doc);
            ADD_FAILURE() << c.name << ": imported";
        } catch (const ValidationError& e) {
            EXPECT_TRUE(e.text().startsWith(mvtSetupFailureText())) << c.name;
            for (const char* problem : c.problems)
                EXPECT_TRUE(e.text().contains(QString::fromUtf8(problem))) << c.name << ": " << e.text().toStdString();
            EXPECT_EQ(mvtImportProblems(db(), c.doc).size(), qsizetype(c.problems.size())) << c.name;
        }
        EXPECT_EQ(snapshot(), before) << c.name;
        EXPECT_EQ(databaseContents(db()), whole) << c.name;
    }
}

// Only the receivable insert is made to fail, and it comes after the journal is written. The
// expectations show the journal is rolled back too and the error carries the database's own
// message, not the validation prefix.
TEST_F(MvtImportTest, AFailureAfterTheJournalWritesNothingAndIsToldAsItIs) {
    // The receivable insert fails once the journal is written.
    if (db().engine() == Engine::Postgres)
        db().exec(QStringLiteral("ALTER TABLE piutang ADD CONSTRAINT no_mvt CHECK (no_ref <> 'import-mvt')"));
    else
        db().exec(
            QStringLiteral("CREATE TRIGGER no_mvt BEFORE INSERT ON piutang WHEN NEW.no_ref = 'import-mvt' "
                           "BEGIN SELECT RAISE(ABORT, 'no_mvt'); END"));
    // SQLite gets a RAISE trigger and Postgres a CHECK constraint; both reject exactly the rows
    // with no_ref "import-mvt".
    const std::vector<QString> before = snapshot();
    try {
        saveMvtImport(db(), importOf(kSaleDetail, R"({"data":[{"kode":"C001","deskripsi":"x","nilai":500.25}]})"));
        ADD_FAILURE() << "imported";
    } catch (const AppError& e) {
        // No setup-failure text here: a failed write is reported as the database error it is, and
        // its text contains the constraint's or trigger's name.
        EXPECT_FALSE(e.text().contains(mvtSetupFailureText())) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("no_mvt"))) << e.text().toStdString();
    }
    EXPECT_EQ(snapshot(), before);
}

// Marking the 'simpan' status row 'n' makes the save lock look taken. The import must stop with
// the lock warning and leave everything unchanged.
TEST_F(MvtImportTest, ABusyLockGivesItsWarningAndWritesNothing) {
    db().exec(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'"));
    const std::vector<QString> before = snapshot();
    try {
        saveMvtImport(db(), importOf(kSaleDetail));
        ADD_FAILURE() << "imported";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), saveLockWarningText());
    }
    EXPECT_EQ(snapshot(), before);
}

// The first import is agreed, so the receivable-total difference in kSaleDetail does not block it.
TEST_F(MvtImportTest, ASecondImportOfOneEntryOnlyWhenTheUserAgreed) {
    saveMvtImport(db(), agreed(importOf(kSaleDetail)));
    // Matching trims the entry id (" 101 " finds "101") and is per database name: the same id
    // under another name does not count.
    EXPECT_TRUE(mvtEntryImported(db(), QStringLiteral("brantolex"), QStringLiteral(" 101 ")));
    EXPECT_FALSE(mvtEntryImported(db(), QStringLiteral("lain"), QStringLiteral("101")));
    const std::vector<QString> before = snapshot();
    // Without `again`, a second import of an already imported entry is refused as a validation
    // error and writes nothing.
    EXPECT_THROW(saveMvtImport(db(), importOf(kSaleDetail)), ValidationError);
    EXPECT_EQ(snapshot(), before);

    // Both agreement and `again` are set. The proposed number is already taken, so the save takes
    // the next one and reports renumbered.
    MvtImport again = agreed(importOf(kSaleDetail));
    again.again = true;
    // The screen still proposes the first number: the save takes the next one.
    const SavedMvtImport second = saveMvtImport(db(), again);
    EXPECT_EQ(second.nomor, QStringLiteral("GL0324A10002"));
    EXPECT_TRUE(second.renumbered);
    EXPECT_EQ(rowCount(db(), QStringLiteral("mvt_import")), 2);
}

// Checks that imported receivables behave like the program's own: a sale, an import and a return
// cut from the import must keep every balance and number sound.
TEST_F(MvtImportTest, ImportsAmongSalesAndReceiptsKeepTheBooks) {
    // A credit sale of 10 BKS of B02 at 6,000 (60,000 owed by C001).
    saveSale(db(), sale({line(QStringLiteral("B02"), 10, QStringLiteral("BKS"), 6000)}));
    // An import leaving C001 16,777,217.00 more to pay.
    const SavedMvtImport first =
        saveMvtImport(db(), importOf(R"({"data":[{"nomor":"01.1201","debet":16777217,"kredit":0},
                                   {"nomor":"04.1101","debet":0,"kredit":16777217}]})",
                                     R"({"data":[{"kode":"C001","deskripsi":"MVT 1","nilai":16777217}]})"));
    // A return of 5 BKS (30,000) cut from the imported receivable: a receipt on it.
    SalesReturnDocument ret = freeReturn({returnLine(QStringLiteral("B02"), 5, QStringLiteral("BKS"), 6000)});
    // tjumlah 0 with ReturnRest::Cut takes the return's 30,000 off the chosen receivable, which
    // saving records as a receipt on it.
    ret.tjumlah = 0;
    ret.rest = ReturnRest::Cut;
    ret.piutangNomor = first.receivables[0];
    const SavedSalesReturn saved = saveSalesReturn(db(), ret);
    EXPECT_FALSE(saved.receiptNomor.isEmpty());
    // Balances: 123,456,789.25 + 100 = 123,456,889.25 in debits against one credit. Its 0.25
    // receivable has no line on the receivable account, hence the agreement.
    MvtImport second = importOf(R"({"data":[{"nomor":"01.1101","debet":123456789.25,"kredit":0},
                                            {"nomor":"06.1101","debet":100,"kredit":0},
                                            {"nomor":"04.1101","debet":0,"kredit":123456889.25}]})",
                                R"({"data":[{"kode":"C002","deskripsi":"MVT 2","nilai":0.25}]})");
    // A different entry id, so this is not a second import of entry 101.
    second.entryId = QStringLiteral("102");
    saveMvtImport(db(), agreed(second));

    // 16,777,217.00 - 30,000.00 cut = 16,747,217.00 still owed on the import.
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT sisa FROM piutang WHERE nomor = ?"), {first.receivables[0]}).toDouble(),
        16747217.0);
    // No receivable's sisa may drift from debet − kredit by more than 0.0001 after the cut.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT count(*) FROM piutang WHERE abs(sisa - (debet - kredit)) > 0.0001")).toInt(),
        0);
    // Open per customer: C001 60,000 (sale) + 16,777,217 (import) - 30,000
    // (cut) = 16,807,217; C002 0.25 (import).
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT kode_pelanggan, sum(sisa) FROM piutang WHERE Status = 'b' "
                                              "GROUP BY kode_pelanggan ORDER BY kode_pelanggan")),
              (std::vector<QString>{QStringLiteral("C001|16807217.000000"), QStringLiteral("C002|0.250000")}));
    // Every journal's total is its debits, and its debits are its credits.
    db().eachRow(
        QStringLiteral("SELECT h.nomor, h.jumlah, (SELECT sum(debet) FROM djurnal d WHERE d.nomor = h.nomor), "
                       "(SELECT sum(kredit) FROM djurnal d WHERE d.nomor = h.nomor) FROM hjurnal h "
                       "WHERE h.kode = 'um'"),
        {}, [](const QSqlQuery& q) {
            // Checked per 'um' journal, both imports and any others of that kind, with a 1e-6
            // tolerance on the sums.
            EXPECT_NEAR(q.value(1).toDouble(), q.value(2).toDouble(), 1e-6) << q.value(0).toString().toStdString();
            EXPECT_NEAR(q.value(2).toDouble(), q.value(3).toDouble(), 1e-6) << q.value(0).toString().toStdString();
        });
    EXPECT_EQ(rowCount(db(), QStringLiteral("mvt_import")), 2);
    // Both shared checks run over the whole database, not just this test's rows.
    expectBooksAreTheirLines(db());
    expectDocumentNumbersSound(db());
}

// ---------------------------------------------------------------- the client

namespace {

// Runs the client against a local service listening on a free port. Each answer signal appends to
// its own vector, so arrival order and count can be checked.
class MvtClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If listen fails, baseAddress and every request afterwards would be meaningless, so the
        // test stops here.
        ASSERT_TRUE(service.listen());
        QObject::connect(&client, &MvtClient::ledgerAnswered, [this](const MvtReply& r) { ledger.push_back(r); });
        QObject::connect(&client, &MvtClient::detailAnswered, [this](const MvtReply& r) { detail.push_back(r); });
        QObject::connect(&client, &MvtClient::receivablesAnswered,
                         [this](const MvtReply& r) { receivables.push_back(r); });
    }
    // The default key and name are the ones the service accepts until setAccess changes them,
    // which the first client test relies on.
    MvtAccess access(const QString& key = QStringLiteral("tangerine4817"),
                     const QString& dbName = QStringLiteral("brantolex")) {
        return {service.baseAddress(), key, dbName};
    }
    // Counts the QNetworkReply children of the client; the tests treat none left as every request
    // finished and cleaned up.
    bool noReplyLeft() { return client.findChildren<QNetworkReply*>().isEmpty(); }

    MvtFakeService service;
    MvtClient client;
    std::vector<MvtReply> ledger, detail, receivables;
};

// Every message Qt's logging receives while a test runs.
QStringList& loggedLines() {
    // A function-local static because the message handler is a plain function pointer and cannot
    // capture test state.
    static QStringList lines;
    return lines;
}
void keepLogLine(QtMsgType, const QMessageLogContext&, const QString& text) { loggedLines() << text; }

}  // namespace

// One ledger request, then fetchEntry sends two: the detail is asked by entry id and the
// receivables by the entry's date passed in the id parameter, three requests in all.
TEST_F(MvtClientTest, TheSampleCompanysEntryArrivesWithItsLinesAndReceivables) {
    client.fetchLedger(access());
    ASSERT_TRUE(waitUntil([&] { return !ledger.empty(); }));
    const std::vector<MvtLedgerEntry> entries = mvtLedgerEntries(readMvtAnswer(ledger[0], {}));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, QStringLiteral("101"));
    client.fetchEntry(access(), entries[0].id, entries[0].tanggal);
    ASSERT_TRUE(waitUntil([&] { return !detail.empty() && !receivables.empty(); }));
    EXPECT_EQ(mvtDetailLines(readMvtAnswer(detail[0], {})).size(), 3u);
    EXPECT_EQ(mvtReceivables(readMvtAnswer(receivables[0], {})).size(), 2u);
    ASSERT_EQ(service.requests().size(), 3u);
    EXPECT_EQ(service.requests()[1].path, QStringLiteral("/rest-api/api/dledger"));
    EXPECT_EQ(service.requests()[1].id, QStringLiteral("101"));
    EXPECT_EQ(service.requests()[2].path, QStringLiteral("/rest-api/api/arecieve"));
    EXPECT_EQ(service.requests()[2].id, QStringLiteral("2026-01-31"));
}

// Key and name contain &, =, #, space and +, all meaningful in a query string. The service must
// still receive them exactly, and the raw key bytes must never appear in a request target.
TEST_F(MvtClientTest, KeyAndNameReachTheServiceAsTypedAndTheKeyIsInNoTextOrLog) {
    const QString key = QStringLiteral("a&b=c#d e+f");
    const QString name = QStringLiteral("toko & co=1#2");
    service.setAccess(key, name);
    loggedLines().clear();
    // The handler is restored before any ASSERT, so a failing wait cannot leave it installed for
    // later tests.
    const QtMessageHandler previous = qInstallMessageHandler(keepLogLine);
    // Spaces around the boxes' texts are trimmed; those inside are kept.
    client.fetchLedger(access(QStringLiteral("  ") + key + QStringLiteral(" "), QStringLiteral(" ") + name));
    // The entry id is trimmed and still arrives as one value even though it holds & and =.
    client.fetchEntry(access(key, name), QStringLiteral(" 7&x=1 "), QStringLiteral("2026-01-31"));
    const bool arrived = waitUntil([&] { return !ledger.empty() && !detail.empty() && !receivables.empty(); });
    qInstallMessageHandler(previous);
    ASSERT_TRUE(arrived);
    ASSERT_EQ(service.requests().size(), 3u);
    for (const MvtFakeService::Request& r : service.requests()) {
        EXPECT_EQ(r.key, key);
        EXPECT_EQ(r.dbName, name);
        EXPECT_FALSE(r.target.contains(key.toUtf8())) << r.target.constData();
    }
    EXPECT_EQ(service.requests()[1].id, QStringLiteral("7&x=1"));
    EXPECT_EQ(ledger[0].status, 200);
    // A refused key (401) and the answers shown: the key in none of them.
    service.setAccess(QStringLiteral("lain"), name);
    client.fetchLedger(access(key, name));
    ASSERT_TRUE(waitUntil([&] { return ledger.size() == 2; }));
    EXPECT_EQ(ledger[1].status, 401);
    for (const MvtReply& r : {ledger[0], ledger[1], detail[0], receivables[0]})
        EXPECT_FALSE(readMvtAnswer(r, key).panel.contains(key));
    for (const QString& line : loggedLines()) EXPECT_FALSE(line.contains(QStringLiteral("a&b"))) << line.toStdString();
}

// Entry 101's detail is held back while 102 is chosen. When it is finally released, the late
// answer must not be emitted: only one detail arrives, and it is 102's.
TEST_F(MvtClientTest, AnAnswerForAnEntryNoLongerChosenIsDropped) {
    service.holdDetail(QStringLiteral("101"));
    client.fetchEntry(access(), QStringLiteral("101"), QStringLiteral("2026-01-31"));
    // The receivables of the first entry come while it is still the one chosen.
    ASSERT_TRUE(waitUntil([&] { return receivables.size() == 1; }));
    client.fetchEntry(access(), QStringLiteral("102"), QStringLiteral("2026-02-02"));
    ASSERT_TRUE(waitUntil([&] { return detail.size() == 1 && receivables.size() == 2; }));
    service.releaseHeld();
    // Waiting for every reply to be cleaned up makes sure the held reply really finished before
    // counting.
    ASSERT_TRUE(waitUntil([&] { return noReplyLeft(); }));
    ASSERT_EQ(detail.size(), 1u);
    const std::vector<MvtDetailLine> lines = mvtDetailLines(readMvtAnswer(detail[0], {}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].nomor, QStringLiteral("06.1102"));  // entry 102's
}

// The silent service never answers. After the 300 ms timeout the reply has status 0 and a failure
// text that states the timeout in milliseconds.
TEST_F(MvtClientTest, NoAnswerWithinTheTimeoutSaysSo) {
    service.setSilent(true);
    client.setTimeout(300);
    client.fetchLedger(access());
    ASSERT_TRUE(waitUntil([&] { return !ledger.empty(); }));
    EXPECT_EQ(ledger[0].status, 0);
    EXPECT_EQ(ledger[0].failure, QStringLiteral("Server Marivolta tidak menjawab dalam 300 milidetik."));
}

TEST_F(MvtClientTest, AddressesAreRefusedOrFollowed) {
    // Refused before any request, synchronously: empty or blank text, a non-http scheme, no
    // scheme, no host, or a query in the base address.
    for (const char* bad : {"", "   ", "ftp://127.0.0.1", "127.0.0.1:8080", "http://", "http://h/?a=1"}) {
        EXPECT_THROW(client.fetchLedger({QString::fromLatin1(bad), QStringLiteral("k"), QStringLiteral("d")}),
                     ValidationError)
            << bad;
    }
    // The endpoint path is appended after the base path with its slash handled once. Key, database
    // name and id become query items, with the space in the key encoded as %20.
    EXPECT_EQ(mvtRequestUrl({QStringLiteral("https://mvt.contoh.id/api/"), QStringLiteral("k k"), QStringLiteral("d")},
                            MvtRequest::Receivables, QStringLiteral("2026-01-31"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("https://mvt.contoh.id/api/rest-api/api/arecieve?MVT-KEY=k%20k&dbname=d&id=2026-01-31"));
    // A base address with a path the service does not know: 404.
    client.fetchLedger({service.baseAddress() + QStringLiteral("/lain"), QStringLiteral("tangerine4817"),
                        QStringLiteral("brantolex")});
    ASSERT_TRUE(waitUntil([&] { return !ledger.empty(); }));
    EXPECT_EQ(readMvtAnswer(ledger[0], {}).panel, QStringLiteral("Not Found Status 404"));
}

// An answer longer than the limit is given up, whether its length was
// announced or not, and none of it is handed on; one at the limit is read.
TEST_F(MvtClientTest, AnAnswerAboveTheLimitIsRefusedUnread) {
    // An 11-byte JSON object padded with spaces to exactly kMaxAnswerBytes; one more byte makes
    // `above`.
    const QByteArray atLimit = "{\"data\":[]}" + QByteArray(int(MvtClient::kMaxAnswerBytes) - 11, ' ');
    ASSERT_EQ(atLimit.size(), MvtClient::kMaxAnswerBytes);
    const QByteArray above = atLimit + ' ';
    // The fourth Answer member, false in the last two cases, leaves the length unannounced, so the
    // limit must also hold while reading. A refusal gives status 0, no body and the too-large text
    // as both failure and panel.
    const struct {
        const char* name;
        MvtFakeService::Answer answer;
        bool refused;
    } cases[] = {
        {"at the limit", MvtFakeService::json(atLimit), false},
        {"one byte above, announced", MvtFakeService::json(above), true},
        {"one byte above, not announced", {200, "OK", above, false}, true},
        {"far above, not announced", {200, "OK", QByteArray(3 * MvtClient::kMaxAnswerBytes, 'x'), false}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared each round so ledger[0] is always this case's answer.
        ledger.clear();
        service.setLedger(c.answer);
        client.fetchLedger(access());
        ASSERT_TRUE(waitUntil([&] { return !ledger.empty(); }));
        if (c.refused) {
            EXPECT_EQ(ledger[0].status, 0);
            EXPECT_TRUE(ledger[0].body.isEmpty());
            EXPECT_EQ(ledger[0].failure, MvtClient::tooLargeText());
            EXPECT_EQ(readMvtAnswer(ledger[0], {}).panel, MvtClient::tooLargeText());
        } else {
            EXPECT_EQ(ledger[0].status, 200);
            EXPECT_TRUE(readMvtAnswer(ledger[0], {}).ok);
        }
    }
    EXPECT_EQ(MvtClient::tooLargeText(),
              QStringLiteral("Jawaban server Marivolta terlalu besar (lebih dari 4 MB) dan tidak dibaca.\r\n"
                             "Periksa alamat server Marivolta."));
}

TEST(MvtAddress, OnlyHttpsOrThisMachineKeepsTheKeyOffTheWire) {
    const std::pair<const char*, bool> cases[] = {
        {"https://mvt.contoh.id", false},  {"HTTPS://192.168.1.5:8443", false}, {"http://localhost:8080", false},
        {"http://127.0.0.1:8080", false},  {"http://[::1]:8080", false},        {"http://mvt.contoh.id", true},
        {"http://192.168.1.5:8080", true}, {" http://10.0.0.2 ", true},
    };
    for (const auto& [address, inTheClear] : cases)
        EXPECT_EQ(mvtAddressInTheClear(QLatin1String(address)), inTheClear) << address;
    EXPECT_TRUE(mvtInTheClearQuestion(QStringLiteral(" http://192.168.1.5:8080 "))
                    .startsWith(QStringLiteral("Alamat server Marivolta \"http://192.168.1.5:8080\" tidak memakai "
                                               "https://.")));
}

// With the service closed the connection is refused. The failure starts with a fixed text and must
// not contain the key.
TEST_F(MvtClientTest, ARefusedConnectionIsToldWithoutTheKey) {
    const QString base = service.baseAddress();
    service.close();
    client.fetchLedger({base, QStringLiteral("rahasia-sekali"), QStringLiteral("brantolex")});
    ASSERT_TRUE(waitUntil([&] { return !ledger.empty(); }));
    EXPECT_EQ(ledger[0].status, 0);
    EXPECT_TRUE(ledger[0].failure.startsWith(QStringLiteral("Server Marivolta menolak sambungan.")))
        << ledger[0].failure.toStdString();
    EXPECT_FALSE(ledger[0].failure.contains(QStringLiteral("rahasia")));
}

// An entry whose detail pays output VAT (D PPN Keluaran / K Kas, 16/03/2024)
// in a book whose program settles VAT from January 2024 is asked as a hand
// journal typed in the program is, and kept as the payment of the month
// chosen (February, the last ended: the book holds no month's figures); a
// caller that cannot ask writes nothing.
TEST_F(MvtImportTest, AnEntryPayingVatSaysWhichMonthItPays) {
    // This row turns on VAT settlement from the start of 2024, so a line on the output-VAT account
    // paid from Kas counts as a VAT payment.
    db().exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('2024-01-01', 'ppnlbmasa')"));
    const MvtImport doc = importOf(QByteArray(R"({"data":[
        {"nomor":")") + kPpnKeluaran.toUtf8() +
                                   R"(","deskripsi":"PPN","debet":1100,"kredit":0},
        {"nomor":"01.1101","deskripsi":"Kas","debet":0,"kredit":1100}]})");
    // Without an answer the save stops with AgreementNeeded before writing a journal.
    EXPECT_THROW(saveMvtImport(db(), doc), AgreementNeeded);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    // agreeingTo answers every question and returns them. Exactly one is asked, the payment
    // period. ppn_bayar stores year × 100 + month, so 202402 is the second month of 2024.
    const QStringList asked = agreeingTo([&] { saveMvtImport(db(), doc); });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("Pembayaran PPN masa mana ?")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tahun * 100 + bulan FROM ppn_bayar")).toInt(), 202402);
    EXPECT_TRUE(saveLockFree(db()));
}
