// Moving a sale from one warehouse's database into another's: "Transfer",
// "Ambil" (fetch), the price sync and the take-over as a purchase, each on
// two databases of its own (two SQLite files, or two PostgreSQL schemas).
#include "sales/warehouse_transfer.h"
#include "core/database.h"
#include "core/database_identity.h"
#include "core/unit_of_work.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "sales_fixture.h"
#include "support/agreements.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QFile>

namespace bx::test {
namespace {

// "Ambil" as the clerk runs it: its question answered "Ya".
FetchResult agreedFetch(Database& here, Database& there, const std::function<void(FetchStep)>& step = {}) {
    // The step callback reaches fetchTransfers unchanged, so the failure tests can throw at a
    // chosen FetchStep while the fetch still counts as agreed.
    return whenAgreed([&] { return fetchTransfers(here, there, step); }, QStringLiteral("fetchTransfers:"));
}

// Derives every price from one number: hpp and harga_beli are half of it, and the three selling
// prices step down by 100. For 70000 that gives hpp 35000 and prices 70000, 69900 and 69800. The
// barcode is kode plus "-BC" and the stock is 50, which the transfer and sync tests check against.
SaleItemSpec item(const QString& kode, const QString& nama, double price, const QString& status = "Aktif") {
    SaleItemSpec s;
    s.kode = kode;
    s.nama = nama;
    s.barcode = kode + "-BC";
    s.hpp = price / 2;
    s.harga_beli = price / 2;
    s.small[0] = price;
    s.small[1] = price - 100;
    s.small[2] = price - 200;
    s.jumlah_akhir = 50;
    s.status = status;
    return s;
}

// One sale line. kode must name a barang row in the same database, because addSale looks up the
// line's nama from it.
struct Line {
    QString kode;
    double jumlah;
    QString satuan;
    double harga;
};

void addSale(Database& db, const QString& nomor, const QString& tipe, const std::vector<Line>& lines) {
    double total = 0;
    for (const Line& l : lines) {
        db.exec(
            "INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, satuan2, satuan3, harga, total, sisa) "
            "VALUES (?, ?, (SELECT nama FROM barang WHERE kode = ?), ?, ?, ?, ?, ?, ?, ?)",
            {nomor, l.kode, l.kode, l.jumlah, l.satuan, l.satuan, l.satuan, l.harga, l.jumlah * l.harga, l.jumlah});
        total += l.jumlah * l.harga;
    }
    db.exec(
        "INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, total, biaya_kirim, ppn, "
        "totals, uang_muka, piutang, tipe, no_ref, cara_bayar) "
        "VALUES (?, '2026-12-01', 'Kirim ke gudang 2', 'GD2', 'Gudang Dua', ?, 5000, 0, ?, 0, ?, ?, 'R-1', "
        "'Hutang')",
        {nomor, total, total + 5000, total + 5000, tipe});
}

// Two databases per test. here is the fixture's own database, and there is m_other, a second
// TestDb standing for the other warehouse. SetUp puts items A and B in here only.
class WarehouseTransfer : public DbTest {
protected:
    Database& here() { return db(); }
    Database& there() { return m_other.db(); }

    void SetUp() override {
        addSaleItem(here(), item("A", "Beras 5kg", 70000));
        addSaleItem(here(), item("B", "Gula 1kg", 15000));
    }
    // Reads a single count(*) style value from either database as an int.
    int count(Database& d, const QString& sql, const QVariantList& p = {}) { return d.scalar(sql, p).toInt(); }

    // The other warehouse's database, separate from the fixture's own, so a transfer always
    // crosses between two stores.
    TestDb m_other;
};

// The same three-line sale is sent once under each kind, with a distinct nomor each time, so the
// three runs do not collide in there.
TEST_F(WarehouseTransfer, SaleWithRepeatedItemGivesOneHeaderAndARowPerLineWhateverItsKind) {
    // The sent tipe varies, but the header in there is expected as "jl" each time.
    for (const QString tipe : {"jl", "or", "py"}) {
        const QString nomor = "JL" + tipe;
        addSale(here(), nomor, tipe, {{"A", 2, "PCS", 70000}, {"B", 3, "PCS", 15000}, {"A", 1, "PCS", 69000}});
        transferSale(here(), there(), nomor);
        SCOPED_TRACE(tipe.toStdString());
        const QVariantList h = there().firstRow(
            "SELECT tipe, cek, total, biaya_kirim, piutang, cara_bayar, totals, no_so, pelanggan FROM hpenjualan2 "
            "WHERE nomor = ?",
            {nomor});
        ASSERT_FALSE(h.isEmpty());
        EXPECT_EQ(h[0].toString(), "jl");
        EXPECT_EQ(h[1].toString(), "N");  // never reads as taken in
        // 140000 + 45000 + 69000 = 254000 for the lines alone; the 5000 freight lives in
        // biaya_kirim.
        EXPECT_DOUBLE_EQ(h[2].toDouble(), 2 * 70000 + 3 * 15000 + 69000);
        EXPECT_DOUBLE_EQ(h[3].toDouble(), 5000);
        EXPECT_DOUBLE_EQ(h[4].toDouble(), 259000);
        EXPECT_EQ(h[5].toString(), "Hutang");
        EXPECT_DOUBLE_EQ(h[6].toDouble(), 259000);  // totals: the lines and the freight
        EXPECT_TRUE(h[7].isNull());
        EXPECT_EQ(h[8].toString(), "Gudang Dua");
        // One header per sale even though item A appears on two lines.
        EXPECT_EQ(count(there(), "SELECT count(*) FROM hpenjualan2 WHERE nomor = ?", {nomor}), 1);
        EXPECT_EQ(count(there(), "SELECT count(*) FROM dpenjualan2 WHERE nomor = ?", {nomor}), 3);
        // barangmulti gets one item record per line, not per distinct item, so A's two lines give
        // two records.
        EXPECT_EQ(count(there(), "SELECT count(*) FROM barangmulti WHERE nomor = ?", {nomor}), 3);
        EXPECT_EQ(count(there(), "SELECT count(*) FROM barangmulti WHERE nomor = ? AND kode = 'A'", {nomor}), 2);
        // The transferred lines add up to the header's total.
        EXPECT_DOUBLE_EQ(there().scalar("SELECT sum(total) FROM dpenjualan2 WHERE nomor = ?", {nomor}).toDouble(),
                         h[2].toDouble());
        // Transferred lines start with nothing returned.
        EXPECT_EQ(count(there(), "SELECT count(*) FROM dpenjualan2 WHERE nomor = ? AND jml_kembali <> 0", {nomor}), 0);
        // Every row carries the sending database's identity.
        for (const char* table : {"hpenjualan2", "dpenjualan2", "barangmulti"})
            EXPECT_EQ(count(there(), QString("SELECT count(*) FROM %1 WHERE nomor = ? AND asal <> ?").arg(table),
                            {nomor, databaseIdentity(here())}),
                      0)
                << table;
    }
    // B was sent in each of the three sales. Its record carries the item as item() built it: hpp
    // 15000 / 2 = 7500, stock 50.
    const QVariantList record =
        rowOf(there(), "SELECT nama, BARCODE, harga_jual, hpp, jumlah_akhir FROM barangmulti WHERE kode = 'B'");
    EXPECT_EQ(record[0].toString(), "Gula 1kg");
    EXPECT_EQ(record[1].toString(), "B-BC");
    EXPECT_DOUBLE_EQ(record[2].toDouble(), 15000);
    EXPECT_DOUBLE_EQ(record[3].toDouble(), 7500);
    EXPECT_DOUBLE_EQ(record[4].toDouble(), 50);
}

// The price list in there is replaced wholesale by this database's active items. The 500 stale
// rows go, the inactive item X is left out, and the progress callback ends at (300, 300).
TEST_F(WarehouseTransfer, PriceListIsReplacedByTheActiveItemsOnly) {
    for (int i = 0; i < 500; ++i)
        there().exec("INSERT INTO barangsync (kode, nama, harga_jual) VALUES (?, 'lama', 1)",
                     {QString("OLD%1").arg(i, 3, 10, QChar('0'))});
    // 298 items plus A and B from SetUp give exactly 300 active items.
    for (int i = 0; i < 298; ++i) addSaleItem(here(), item(QString("K%1").arg(i, 3, 10, QChar('0')), "Barang", 1000));
    addSaleItem(here(), item("X", "Tidak aktif", 1000, "Tidak Aktif"));
    addSale(here(), "JL1", "jl", {{"A", 1, "PCS", 70000}});
    int lastDone = -1, lastTotal = -1;
    // Only the last progress pair is kept, so the test checks the final call and not the steps
    // between.
    transferSale(here(), there(), "JL1", [&](int done, int total) {
        lastDone = done;
        lastTotal = total;
    });
    // 300 rows = 298 K items + A + B; none of the OLD rows and not X.
    EXPECT_EQ(count(there(), "SELECT count(*) FROM barangsync"), 300);
    EXPECT_EQ(count(there(), "SELECT count(*) FROM barangsync WHERE kode LIKE 'OLD%'"), 0);
    EXPECT_EQ(count(there(), "SELECT count(*) FROM barangsync WHERE kode = 'X'"), 0);
    EXPECT_EQ(lastDone, 300);
    EXPECT_EQ(lastTotal, 300);
    const QVariantList a =
        rowOf(there(), "SELECT nama, BARCODE, harga_jual, harga_jual1, harga_jual2 FROM barangsync WHERE kode = 'A'");
    EXPECT_EQ(a[0].toString(), "Beras 5kg");
    EXPECT_EQ(a[1].toString(), "A-BC");
    EXPECT_DOUBLE_EQ(a[2].toDouble(), 70000);
    // 69900 and 69800 are item()'s second and third prices, 100 and 200 below 70000.
    EXPECT_DOUBLE_EQ(a[3].toDouble(), 69900);
    EXPECT_DOUBLE_EQ(a[4].toDouble(), 69800);
}

// Three refusals (a line whose item is gone, an unknown sale, and the same database on both sides)
// must leave there untouched, its price list included.
TEST_F(WarehouseTransfer, RefusalsWriteNothingThere) {
    there().exec("INSERT INTO barangsync (kode, nama) VALUES ('OLD', 'lama')");
    addSale(here(), "JL1", "jl", {{"A", 1, "PCS", 70000}, {"B", 1, "PCS", 15000}});
    // The sale line for B now refers to no barang row.
    here().exec("DELETE FROM barang WHERE kode = 'B'");  // the item vanished after the sale
    try {
        transferSale(here(), there(), "JL1");
        FAIL() << "a line without its item was transferred";
    } catch (const RuleError& e) {
        // The message names the missing item code in quotes.
        EXPECT_TRUE(e.text().contains("'B'")) << e.text().toStdString();
    }
    EXPECT_THROW(transferSale(here(), there(), "TIDAKADA"), RuleError);
    // Sending into the same database is a ValidationError, a different type from the rule refusals
    // above.
    EXPECT_THROW(transferSale(here(), here(), "JL1"), ValidationError);
    for (const char* table : {"hpenjualan2", "dpenjualan2", "barangmulti"})
        EXPECT_EQ(rowCount(there(), table), 0) << table;
    // barangsync keeps its single OLD row, so the price list is not replaced when the transfer is
    // refused.
    EXPECT_EQ(rowCount(there(), "barangsync"), 1);
}

// A sale already in there from the same sender is refused. The counts stay at exactly one header,
// line and item record.
TEST_F(WarehouseTransfer, TheSameSaleIsNotSentTwiceIntoOneDatabase) {
    addSale(here(), "JL1", "jl", {{"A", 1, "PCS", 70000}});
    transferSale(here(), there(), "JL1");
    EXPECT_THROW(transferSale(here(), there(), "JL1"), RuleError);
    EXPECT_EQ(rowCount(there(), "hpenjualan2"), 1);
    EXPECT_EQ(rowCount(there(), "dpenjualan2"), 1);
    EXPECT_EQ(rowCount(there(), "barangmulti"), 1);
}

// Blank, whitespace-only and own-file choices are ValidationError. A file that is not a database
// and a missing file are RuleError. A valid other file opens and takes a transfer.
TEST_F(WarehouseTransfer, ChoiceOfTheOtherDatabaseIsChecked) {
    if (here().engine() != Engine::Sqlite) GTEST_SKIP() << "database files";
    // A plain text file inside the test folder, used to test a choice that exists but is not a
    // database.
    const QString notOurs = m_db.folder() + "/catatan.db";
    {
        // The inner block closes the file, so its text is written before openTransferDatabase
        // reads it.
        QFile f(notOurs);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bukan database");
    }
    struct Case {
        QString location;
        // True when the refusal concerns the choice itself (ValidationError) rather than what is
        // found there (RuleError).
        bool validation;  // a refusal of the choice itself
    } cases[] = {{"", true},
                 {"   ", true},
                 {here().location(), true},
                 {notOurs, false},
                 {m_db.folder() + "/tidakada.db", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        if (c.validation)
            EXPECT_THROW(openTransferDatabase(here(), c.location), ValidationError);
        else
            EXPECT_THROW(openTransferDatabase(here(), c.location), RuleError);
    }
    // The exact wording shown to the clerk for an empty choice.
    try {
        openTransferDatabase(here(), "");
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), "Database harus di pilih!");
    }
    // The handle returned is tested as a bool and dereferenced. A sale sent through it lands in
    // there(), so it opens the same file.
    auto opened = openTransferDatabase(here(), there().location());
    ASSERT_TRUE(opened);
    addSale(here(), "JL1", "jl", {{"A", 1, "PCS", 70000}});
    transferSale(here(), *opened, "JL1");
    EXPECT_EQ(rowCount(there(), "hpenjualan2"), 1);
}

// On a server the other warehouse's database must be one of this program:
// an empty database, another program's (its tables in a schema of their own)
// and the server's maintenance database are refused and left as they were.
TEST_F(WarehouseTransfer, OnAServerOnlyADatabaseOfThisProgramIsTaken) {
    // Only meaningful on PostgreSQL, where the choice names a server database rather than a file.
    if (here().engine() != Engine::Postgres) GTEST_SKIP() << "databases of a server";
    ServerDatabase empty;
    ServerDatabase otherApp;
    // Tables in their own schema make this database non-empty while still not being one of this
    // program's.
    otherApp.db().exec("CREATE SCHEMA app");
    otherApp.db().exec("CREATE TABLE app.invoices (nomor TEXT PRIMARY KEY, total NUMERIC)");
    // Three refusals: an empty database, another program's, and the server's "postgres"
    // maintenance database.
    for (const QString& location : {empty.location(), otherApp.location(), serverDatabaseLocation("postgres")}) {
        SCOPED_TRACE(location.toStdString());
        // A separate connection records the structure before and after, independent of whatever
        // openTransferDatabase opens.
        auto look = Database::open(location);
        const std::vector<QString> before = serverStructure(*look);
        EXPECT_THROW(openTransferDatabase(here(), location), RuleError);
        // An unchanged structure shows the refusal created nothing in the refused database.
        EXPECT_EQ(serverStructure(*look), before);
    }
}

// Three databases in a chain: here sends into there (the middle file), and receiver fetches from
// there. SetUp leaves there with JL1 (2 lines, 155000) and JL2 (1 line, 4 × 15000), which is 2
// headers, 3 lines and 3 item records. receiver starts with no items.
class WarehouseFetch : public WarehouseTransfer {
protected:
    // Two sales of the other warehouse waiting in the middle file `there`.
    void SetUp() override {
        // The base SetUp must run first, so A and B exist when addSale looks up their names.
        WarehouseTransfer::SetUp();
        addSale(here(), "JL1", "jl", {{"A", 2, "PCS", 70000}, {"B", 1, "PCS", 15000}});
        addSale(here(), "JL2", "jl", {{"B", 4, "PCS", 15000}});
        transferSale(here(), there(), "JL1");
        transferSale(here(), there(), "JL2");
    }
    Database& receiver() { return m_receiver.db(); }
    TestDb m_receiver;
};

TEST_F(WarehouseFetch, MovesTheWaitingTransfersAndASecondFetchFindsNothing) {
    // An extra price-list row lets the test show that fetching leaves barangsync alone.
    there().exec("INSERT INTO barangsync (kode, nama) VALUES ('ZZ', 'tetap')");
    const int syncRows = rowCount(there(), "barangsync");
    // Both transfers are waiting before the fetch.
    ASSERT_EQ(waitingTransfers(receiver(), there()), 2);
    const FetchResult r = agreedFetch(receiver(), there());
    // Both numbers are reported copied, in the order JL1 then JL2, and none skipped.
    EXPECT_EQ(r.copied, QStringList({"JL1", "JL2"}));
    EXPECT_TRUE(r.skipped.isEmpty());
    EXPECT_EQ(count(receiver(), "SELECT count(*) FROM hpenjualan2 WHERE cek = 'N' AND tipe = 'jl'"), 2);
    EXPECT_EQ(rowCount(receiver(), "dpenjualan2"), 3);
    EXPECT_EQ(rowCount(receiver(), "barangmulti"), 3);
    // 155000 = 2 × 70000 + 15000; the fetched header total still equals the sum of its lines.
    EXPECT_DOUBLE_EQ(receiver().scalar("SELECT total FROM hpenjualan2 WHERE nomor = 'JL1'").toDouble(), 155000);
    EXPECT_DOUBLE_EQ(receiver().scalar("SELECT sum(total) FROM dpenjualan2 WHERE nomor = 'JL1'").toDouble(), 155000);
    // The fetched transfers are removed from there, all three tables.
    for (const char* table : {"hpenjualan2", "dpenjualan2", "barangmulti"}) EXPECT_EQ(rowCount(there(), table), 0);
    EXPECT_EQ(rowCount(there(), "barangsync"), syncRows);
    EXPECT_EQ(waitingTransfers(receiver(), there()), 0);
    // A second fetch finds nothing and adds no header.
    const FetchResult again = agreedFetch(receiver(), there());
    EXPECT_TRUE(again.copied.isEmpty());
    EXPECT_EQ(rowCount(receiver(), "hpenjualan2"), 2);
}

// "Ambil" moves every waiting transfer at once: it asks first naming how
// many, and writes nothing in either database until the clerk agreed; with
// nothing waiting it asks nothing.
TEST_F(WarehouseFetch, AsksFirstNamingHowManyAndWritesNothingUntilAgreed) {
    // Six counts, receiver's three tables then there's. "0 0 0 2 3 3" means receiver is empty and
    // there holds 2 headers, 3 lines and 3 item records.
    const auto both = [this] {
        QStringList rows;
        for (Database* d : {&receiver(), &there()})
            for (const char* table : {"hpenjualan2", "dpenjualan2", "barangmulti"})
                rows << QString::number(rowCount(*d, table));
        return rows.join(QLatin1Char(' '));
    };
    ASSERT_EQ(both(), "0 0 0 2 3 3");
    // Without agreement fetchTransfers throws AgreementNeeded, which carries both the question and
    // the text for a refusal.
    try {
        fetchTransfers(receiver(), there());
        ADD_FAILURE() << "fetched unasked";
    } catch (const AgreementNeeded& e) {
        EXPECT_EQ(e.question(),
                  "2 transaksi transfer akan diambil dari database pilihan ke database ini dan dihapus dari "
                  "database pilihan.\r\nLanjutkan ambil data ?");
        EXPECT_EQ(e.text(), "Data transfer tidak diambil.");
    }
    EXPECT_EQ(both(), "0 0 0 2 3 3");

    FetchResult r;
    // Exactly one question is asked for both transfers together, and after agreement all six
    // counts swap sides.
    EXPECT_EQ(agreeingTo([&] { r = fetchTransfers(receiver(), there()); }).size(), 1);
    EXPECT_EQ(r.copied, QStringList({"JL1", "JL2"}));
    EXPECT_EQ(both(), "2 3 3 0 0 0");
    // Nothing waiting: nothing asked, nothing moved.
    EXPECT_TRUE(agreeingTo([&] { r = fetchTransfers(receiver(), there()); }).isEmpty());
    EXPECT_TRUE(r.copied.isEmpty());
    EXPECT_EQ(both(), "2 3 3 0 0 0");
}

// A transfer marked taken (cek 'Y') in there is neither counted as waiting nor fetched. Its
// header, line and item record stay where they are.
TEST_F(WarehouseFetch, ATransferTakenOverThereStaysThereAndIsNotFetched) {
    // JL2 was taken in as a purchase by the warehouse whose file this is.
    there().exec("UPDATE hpenjualan2 SET cek = 'Y' WHERE nomor = 'JL2'");
    // Only JL1 still counts as waiting.
    ASSERT_EQ(waitingTransfers(receiver(), there()), 1);
    const FetchResult r = agreedFetch(receiver(), there());
    EXPECT_EQ(r.copied, QStringList({"JL1"}));
    EXPECT_EQ(count(receiver(), "SELECT count(*) FROM hpenjualan2 WHERE nomor = 'JL2'"), 0);
    EXPECT_EQ(count(receiver(), "SELECT count(*) FROM dpenjualan2 WHERE nomor = 'JL2'"), 0);
    // Its record stays whole there; JL1 is gone from there.
    EXPECT_EQ(count(there(), "SELECT count(*) FROM hpenjualan2 WHERE nomor = 'JL2' AND cek = 'Y'"), 1);
    EXPECT_EQ(count(there(), "SELECT count(*) FROM dpenjualan2 WHERE nomor = 'JL2'"), 1);
    EXPECT_EQ(count(there(), "SELECT count(*) FROM barangmulti WHERE nomor = 'JL2'"), 1);
    EXPECT_EQ(count(there(), "SELECT count(*) FROM hpenjualan2 WHERE nomor = 'JL1'"), 0);
    EXPECT_EQ(count(there(), "SELECT count(*) FROM dpenjualan2 WHERE nomor = 'JL1'"), 0);
    // JL2 still sits in there, yet a further fetch copies nothing.
    EXPECT_TRUE(agreedFetch(receiver(), there()).copied.isEmpty());
    EXPECT_EQ(rowCount(receiver(), "hpenjualan2"), 1);
}

// Transfers are told apart by sender identity plus number. Two JL1s from different warehouses are
// both fetched, taken over separately, and marked separately.
TEST_F(WarehouseFetch, SameNumberFromAnotherWarehouseIsFetchedAndTakenOverOnItsOwn) {
    // A third warehouse numbers its sales alike: its JL1 (one line of 4 B)
    // waits in the same file beside ours (2 A + 1 B).
    TestDb third;
    // The third warehouse has its own item B, needed before its sale can be written.
    addSaleItem(third.db(), item("B", "Gula 1kg", 15000));
    addSale(third.db(), "JL1", "jl", {{"B", 4, "PCS", 16000}});
    transferSale(third.db(), there(), "JL1");
    // receiver gets both items, so the take-overs below find them and need not create any.
    addSaleItem(receiver(), item("A", "Beras 5kg", 70000));
    addSaleItem(receiver(), item("B", "Gula 1kg", 15000));
    const QString ours = databaseIdentity(here()), theirs = databaseIdentity(third.db());
    // Distinct identities are what the whole test relies on.
    ASSERT_NE(ours, theirs);
    // 3 = our JL1 and JL2 plus their JL1.
    ASSERT_EQ(waitingTransfers(receiver(), there()), 3);

    const FetchResult r = agreedFetch(receiver(), there());
    // Both JL1s are copied, each reported under its own number.
    EXPECT_EQ(r.copied, QStringList({"JL1", "JL1", "JL2"}));
    for (const char* table : {"hpenjualan2", "dpenjualan2", "barangmulti"}) EXPECT_EQ(rowCount(there(), table), 0);
    EXPECT_EQ(count(receiver(), "SELECT count(*) FROM hpenjualan2 WHERE nomor = 'JL1'"), 2);

    // Each loads its own lines: 2 x 70,000 + 15,000 = 155,000 and 4 x 16,000 = 64,000.
    struct Case {
        QString asal;
        size_t lines;
        double total;
    } cases[] = {{ours, 2, 155000}, {theirs, 1, 64000}};
    for (const Case& c : cases) {
        // The {asal, nomor} pair picks the transfer. Each sender's JL1 loads only its own lines
        // and total.
        const TakeOverResult t = takeOverTransfer(receiver(), {c.asal, "JL1"});
        EXPECT_EQ(t.lines.size(), c.lines);
        EXPECT_DOUBLE_EQ(t.total, c.total);
        EXPECT_DOUBLE_EQ(transferDetail(receiver(), {c.asal, "JL1"})->total, c.total);
    }
    // Taking one over marks that one only.
    {
        // Marking is done inside a committed UnitOfWork, the way a purchase save would do it.
        UnitOfWork work(receiver());
        markTransferTaken(receiver(), {theirs, "JL1"});
        work.commit();
    }
    // Only the third warehouse's JL1 is marked; ours stays 'N'.
    EXPECT_EQ(receiver().scalar("SELECT cek FROM hpenjualan2 WHERE asal = ? AND nomor = 'JL1'", {theirs}).toString(),
              "Y");
    EXPECT_EQ(receiver().scalar("SELECT cek FROM hpenjualan2 WHERE asal = ? AND nomor = 'JL1'", {ours}).toString(),
              "N");
    // Marking removes that sender's item records only; our JL1 keeps its two.
    EXPECT_EQ(count(receiver(), "SELECT count(*) FROM barangmulti WHERE asal = ?", {theirs}), 0);
    EXPECT_EQ(count(receiver(), "SELECT count(*) FROM barangmulti WHERE asal = ? AND nomor = 'JL1'", {ours}), 2);
    // A same-number transfer arriving after one was taken is fetched all the same.
    TestDb fourth;
    // A fourth warehouse sends yet another JL1 after theirs was taken. It is still fetched, giving
    // three JL1 headers in receiver.
    addSaleItem(fourth.db(), item("A", "Beras 5kg", 70000));
    addSale(fourth.db(), "JL1", "jl", {{"A", 1, "PCS", 70000}});
    transferSale(fourth.db(), there(), "JL1");
    EXPECT_EQ(agreedFetch(receiver(), there()).copied, QStringList({"JL1"}));
    EXPECT_EQ(count(receiver(), "SELECT count(*) FROM hpenjualan2 WHERE nomor = 'JL1'"), 3);
}

// A header in there with no sender, whose number is already in receiver, is reported as skipped.
// Nothing of it is copied, and its rows stay in there.
TEST_F(WarehouseFetch, ANumberOfNoKnownSenderAlreadyHereIsSkippedAndStaysThere) {
    // Rows that arrived before senders were recorded: the number alone
    // cannot tell them apart, so nothing is taken from there.
    there().exec("INSERT INTO hpenjualan2 (nomor, tanggal, tipe) VALUES ('LAMA1', '2026-11-01', 'jl')");
    // The legacy header gets one line, so the test can show the line also stays behind.
    there().exec("INSERT INTO dpenjualan2 (nomor, kode, jumlah, satuan) VALUES ('LAMA1', 'A', 1, 'PCS')");
    // receiver's own LAMA1 is already taken ('Y'), with an earlier date.
    receiver().exec("INSERT INTO hpenjualan2 (nomor, tanggal, tipe, cek) VALUES ('LAMA1', '2026-10-01', 'jl', 'Y')");
    const FetchResult r = agreedFetch(receiver(), there());
    EXPECT_EQ(r.copied, QStringList({"JL1", "JL2"}));
    // LAMA1 is reported as skipped while JL1 and JL2 are fetched normally.
    EXPECT_EQ(r.skipped, QStringList({"LAMA1"}));
    EXPECT_EQ(count(receiver(), "SELECT count(*) FROM hpenjualan2 WHERE nomor = 'LAMA1'"), 1);
    // No line of LAMA1 reaches receiver.
    EXPECT_EQ(count(receiver(), "SELECT count(*) FROM dpenjualan2 WHERE nomor = 'LAMA1'"), 0);
    EXPECT_EQ(count(there(), "SELECT count(*) FROM hpenjualan2 WHERE nomor = 'LAMA1'"), 1);
    EXPECT_EQ(count(there(), "SELECT count(*) FROM dpenjualan2 WHERE nomor = 'LAMA1'"), 1);
}

// An error thrown at FetchStep::Copied, before anything is committed, must roll back both sides.
// receiver stays empty and there keeps 2/3/3.
TEST_F(WarehouseFetch, FailureMidwayLeavesBothDatabasesAsBefore) {
    EXPECT_THROW(agreedFetch(receiver(), there(),
                             [](FetchStep step) {
                                 if (step == FetchStep::Copied)
                                     throw StorageError("gangguan jaringan", "disk I/O error");
                             }),
                 StorageError);
    for (const char* table : {"hpenjualan2", "dpenjualan2", "barangmulti"}) {
        EXPECT_EQ(rowCount(receiver(), table), 0) << table;
    }
    EXPECT_EQ(rowCount(there(), "hpenjualan2"), 2);
    EXPECT_EQ(rowCount(there(), "dpenjualan2"), 3);
    EXPECT_EQ(rowCount(there(), "barangmulti"), 3);
    // And the next fetch works on the same connections.
    EXPECT_EQ(agreedFetch(receiver(), there()).copied.size(), 2);
}

// Both cases leave the copy committed in receiver while the delete in there did not happen. The
// next run must report both as alreadyHere and only remove them from there, never copy them a
// second time.
TEST_F(WarehouseFetch, AStopBetweenCopyAndDeleteIsMadeGoodByTheNextRunWithOneCopy) {
    struct Case {
        const char* name;
        bool sqliteOnly;
        // Prepares there before the fetch; repair undoes it before the second run.
        std::function<void(Database& there)> arrange;
        // Thrown at a chosen point of the fetch; left empty where the arranged trigger does the
        // failing.
        std::function<void(FetchStep)> step;
        std::function<void(Database& there)> repair;
    } cases[] = {
        {"the program stopped after the copy was committed", false, [](Database&) {},
         [](FetchStep step) {
             // Stops the run after the receiver's copy is committed but before there is cleaned.
             if (step == FetchStep::Committed) throw StorageError("program berhenti", "killed");
         },
         [](Database&) {}},
        {"the delete there failed",
         true,
         [](Database& d) {
             // SQLite trigger syntax, hence sqliteOnly. It aborts deleting JL2's lines in there.
             d.exec(
                 "CREATE TRIGGER refuse_delete BEFORE DELETE ON dpenjualan2 WHEN OLD.nomor = 'JL2' "
                 "BEGIN SELECT RAISE(ABORT, 'disk penuh'); END");
         },
         {},
         [](Database& d) { d.exec("DROP TRIGGER refuse_delete"); }},
    };
    for (const Case& c : cases) {
        // Cases written for SQLite only are skipped on other engines.
        if (c.sqliteOnly && here().engine() != Engine::Sqlite) continue;
        SCOPED_TRACE(c.name);
        // Both databases are emptied and the two sales resent, so each case starts from the same
        // two waiting transfers.
        for (Database* d : {&receiver(), &there()})
            for (const char* table : {"hpenjualan2", "dpenjualan2", "barangmulti"})
                d->exec(QString("DELETE FROM %1").arg(table));
        transferSale(here(), there(), "JL1");
        transferSale(here(), there(), "JL2");
        c.arrange(there());
        // Either failure surfaces from the fetch as a StorageError.
        EXPECT_THROW(agreedFetch(receiver(), there(), c.step), StorageError);
        // Both arrived here and were kept.
        EXPECT_EQ(rowCount(receiver(), "hpenjualan2"), 2);
        // Runs the case's undo before the second fetch.
        c.repair(there());

        const FetchResult again = agreedFetch(receiver(), there());
        EXPECT_TRUE(again.copied.isEmpty());
        EXPECT_EQ(again.alreadyHere, QStringList({"JL1", "JL2"}));  // only removed there
        // Exactly one copy here: JL1 2 lines + JL2 1 line; nothing left there.
        EXPECT_EQ(rowCount(receiver(), "hpenjualan2"), 2);
        EXPECT_EQ(rowCount(receiver(), "dpenjualan2"), 3);
        EXPECT_EQ(rowCount(receiver(), "barangmulti"), 3);
        for (const char* table : {"hpenjualan2", "dpenjualan2", "barangmulti"}) EXPECT_EQ(rowCount(there(), table), 0);
        // 2 × 70000 + 15000 for JL1 plus 4 × 15000 for JL2 = 215000, counted once.
        EXPECT_DOUBLE_EQ(receiver().scalar("SELECT sum(total) FROM dpenjualan2").toDouble(),
                         2 * 70000 + 15000 + 4 * 15000);
    }
}

// Prices flow from there's barangsync into here's barang. A and the inactive C are updated. B is
// untouched because the list has no row for it, and Q is not created. Cost, stock, status, units
// and conversion keep their values.
TEST_F(WarehouseTransfer, PriceSyncChangesOnlyNameBarcodeAndPricesInactiveItemsIncluded) {
    addSaleItem(here(), item("C", "Kopi lama", 9000, "Tidak Aktif"));
    there().exec(
        "INSERT INTO barangsync (kode, nama, BARCODE, harga_jual, harga_jual1, harga_jual2) VALUES "
        "('A', 'Beras 5kg Baru', '111', 71000, 70500, 70000), "
        "('C', 'Kopi 200g', '333', 9500, 9400, 9300), "
        "('Q', 'Tidak ada di sini', '999', 1, 1, 1)");
    // Captures the columns a sync must not touch, for comparison afterwards.
    const auto snapshot = [&](const QString& kode) {
        return rowOf(here(),
                     "SELECT hpp, harga_beli, jumlah_akhir, Status, nunit, bunit, konversi FROM barang "
                     "WHERE kode = ?",
                     {kode});
    };
    const QVariantList a = snapshot("A"), c = snapshot("C"), b = snapshot("B");
    const PriceSyncResult r = syncSellingPrices(here(), there());
    // 2 = A and C. Q has no item here to update, and it is not counted as failed.
    EXPECT_EQ(r.updated, 2);
    EXPECT_EQ(r.failed, 0);
    struct Expect {
        QString kode, nama, barcode;
        double p0, p1, p2;
    } expected[] = {{"A", "Beras 5kg Baru", "111", 71000, 70500, 70000},
                    {"B", "Gula 1kg", "B-BC", 15000, 14900, 14800},
                    {"C", "Kopi 200g", "333", 9500, 9400, 9300}};
    // B keeps item()'s values, 15000, 14900 and 14800, and its own barcode.
    for (const Expect& e : expected) {
        const QVariantList row = rowOf(
            here(), "SELECT nama, BARCODE, harga_jual, harga_jual1, harga_jual2 FROM barang WHERE kode = ?", {e.kode});
        EXPECT_EQ(row[0].toString(), e.nama);
        EXPECT_EQ(row[1].toString(), e.barcode);
        EXPECT_DOUBLE_EQ(row[2].toDouble(), e.p0);
        EXPECT_DOUBLE_EQ(row[3].toDouble(), e.p1);
        EXPECT_DOUBLE_EQ(row[4].toDouble(), e.p2);
    }
    // Each snapshot is unchanged, so only name, barcode and prices moved.
    EXPECT_EQ(snapshot("A"), a);
    EXPECT_EQ(snapshot("B"), b);
    EXPECT_EQ(snapshot("C"), c);
    EXPECT_EQ(count(here(), "SELECT count(*) FROM barang WHERE kode = 'Q'"), 0);
}

// The receiving warehouse: a fetched transfer waiting with its item records.
class TakeOver : public DbTest {
protected:
    // A exists here but N does not. coa holds the three accounts N's item records name, with the
    // grup each is looked up under.
    void SetUp() override {
        addSaleItem(db(), item("A", "Beras 5kg", 70000));  // known here
        // This company's chart holds the sender's accounts of item N.
        db().exec(
            "INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES ('1-1400', 'Persediaan Toko', 'AKTIVA', "
            "'D'), "
            "('4-1000', 'Penjualan Toko', 'PENDAPATAN', 'D'), ('5-1000', 'HPP Toko', 'HPP', 'D')");
        // JL1 has 2 A at 70000, 3 N by the DUS at 20000, and 1 N by the PCS at 2000.
        waiting("JL1", {{"A", 2, "PCS", 70000}, {"N", 3, "DUS", 20000}, {"N", 1, "PCS", 2000}});
    }
    // A fetched transfer; item N is the sender's only.
    void waiting(const QString& nomor, const std::vector<Line>& lines) {
        // The header is written without a sender, so the tests address it with an empty asal.
        db().exec("INSERT INTO hpenjualan2 (nomor, tanggal, tipe, cek) VALUES (?, '2026-12-01', 'jl', 'N')", {nomor});
        for (const Line& l : lines) {
            db().exec(
                "INSERT INTO dpenjualan2 (nomor, kode, nama, jumlah, satuan, harga, total) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {nomor, l.kode, l.kode == "N" ? "Minyak 1L" : "Beras 5kg", l.jumlah, l.satuan, l.harga,
                 l.jumlah * l.harga});
            // Every line, A's included, gets an item record with the same fixed values: PCS small
            // unit, DUS big unit, conversion 12, and accounts 1-1400, 5-1000 and 4-1000.
            db().exec(
                "INSERT INTO barangmulti (nomor, kode, nama, BARCODE, nunit, bunit, konversi, harga_beli, "
                "harga_jual, hpp, jumlah_akhir, jumlah_awal, jumlah_beli, total_beli, Status, "
                "perkiraan_barang, perkiraan_hpp, perkiraan_pendapatan) "
                "VALUES (?, ?, 'Minyak 1L', '899', 'PCS', 'DUS', 12, 1500, 2000, 1400, 80, 10, 70, 98000, "
                "'Aktif', '1-1400', '5-1000', '4-1000')",
                {nomor, l.kode});
        }
    }
    // Counts in the fixture's single database.
    int count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }
};

// The take-over creates the missing item N and reports it through the callback. Stock and cost
// start at zero, while prices, units, conversion and accounts come from the record. It leaves the
// transfer unmarked until a purchase save calls markTransferTaken.
TEST_F(TakeOver, CreatesTheMissingItemWithNothingInStockAndLeavesTheMarkToThePurchase) {
    QStringList told;
    // The callback gets each created code; its second argument is ignored here.
    const TakeOverResult r = takeOverTransfer(db(), {"", "JL1"}, [&](const QString& k, const QString&) { told << k; });
    EXPECT_EQ(r.createdItems, QStringList({"N"}));
    EXPECT_EQ(told, QStringList({"N"}));
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[1].kode, "N");
    EXPECT_EQ(r.lines[1].satuan, "DUS");
    // 140000 + 60000 + 2000 = 202000, with each line priced in its own unit.
    EXPECT_DOUBLE_EQ(r.total, 2 * 70000 + 3 * 20000 + 2000);
    const QVariantList n = db().firstRow(
        "SELECT hpp, jumlah_awal, jumlah_akhir, jumlah_beli, total_beli, harga_beli, "
        "harga_jual, nunit, bunit, konversi, perkiraan_barang, perkiraan_hpp "
        "FROM barang WHERE kode = 'N'");
    ASSERT_FALSE(n.isEmpty());
    // hpp, jumlah_awal, jumlah_akhir, jumlah_beli and total_beli are all 0, although the record
    // held 1400, 10, 80, 70 and 98000.
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(n[i].toDouble(), 0) << i;
    // Purchase and selling prices are carried over as sent.
    EXPECT_DOUBLE_EQ(n[5].toDouble(), 1500);
    EXPECT_DOUBLE_EQ(n[6].toDouble(), 2000);
    EXPECT_EQ(n[7].toString(), "PCS");
    EXPECT_EQ(n[8].toString(), "DUS");
    EXPECT_DOUBLE_EQ(n[9].toDouble(), 12);
    EXPECT_EQ(n[10].toString(), "1-1400");
    EXPECT_EQ(n[11].toString(), "5-1000");
    // The names beside them are this company's chart's (the sender sent none).
    EXPECT_EQ(rowOf(db(), "SELECT deskripsi_barang, deskripsi_pendapatan, deskripsi_hpp FROM barang WHERE kode = 'N'"),
              QVariantList({"Persediaan Toko", "Penjualan Toko", "HPP Toko"}));
    // No purchase saved yet (the take-over cancelled): the transfer is as it was.
    EXPECT_EQ(db().scalar("SELECT cek FROM hpenjualan2 WHERE nomor = 'JL1'").toString(), "N");
    // All three item records remain while the transfer waits.
    EXPECT_EQ(rowCount(db(), "barangmulti"), 3);
    // The purchase save marks it and removes its item records.
    {
        UnitOfWork work(db());
        markTransferTaken(db(), {"", "JL1"});
        work.commit();
    }
    EXPECT_EQ(db().scalar("SELECT cek FROM hpenjualan2 WHERE nomor = 'JL1'").toString(), "Y");
    // Marking removes the item records but keeps the three lines.
    EXPECT_EQ(rowCount(db(), "barangmulti"), 0);
    EXPECT_EQ(rowCount(db(), "dpenjualan2"), 3);  // the lines stay listed

    // A second transfer with the same item finds it.
    waiting("JL2", {{"N", 5, "PCS", 2100}});
    // JL2's line for N finds the item created for JL1 and creates no second N.
    const TakeOverResult second = takeOverTransfer(db(), {"", "JL2"});
    EXPECT_TRUE(second.createdItems.isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM barang WHERE kode = 'N'"), 1);
}

// Each case rebuilds the fixture, breaks one thing, and expects a RuleError. The database must
// stay byte-for-byte as before: no item created, the records kept, cek unchanged.
TEST_F(TakeOver, RefusalsCreateNothingAndKeepTheTransferWaiting) {
    struct Case {
        const char* name;
        std::function<void(Database&)> arrange;
        QString message;
    } cases[] = {
        {"unit the item lacks",
         [](Database& d) { d.exec("UPDATE dpenjualan2 SET satuan = 'KARUNG' WHERE kode = 'A'"); },
         "Satuan Salah, Kode : 'A'"},
        {"unit the new item lacks",
         [](Database& d) { d.exec("UPDATE dpenjualan2 SET satuan = 'LUSIN' WHERE kode = 'N'"); },
         "Satuan Salah, Kode : 'N'"},
        {"no item record", [](Database& d) { d.exec("DELETE FROM barangmulti"); }, ""},
        {"empty item table", [](Database& d) { d.exec("DELETE FROM barang"); },
         " daftar barang Anda kosong, isi data Anda, minimal 1 jenis barang.. "},
        {"taken already", [](Database& d) { d.exec("UPDATE hpenjualan2 SET cek = 'Y'"); },
         " Transaksi ini sudah pernah di proses..."},
        // The new item is checked as one typed here: its three accounts in
        // this company's chart, each of its own list.
        {"stock account not in this chart", [](Database& d) { d.exec("DELETE FROM coa WHERE perkiraan = '1-1400'"); },
         "Kode Barang 'N' : 'Minyak 1L' dari pengirim tidak dapat dibuat di data barang: Perkiraan persediaan 1-1400 "
         "tidak ditemukan ! Transaksi tidak dapat diproses."},
        {"sales account not in this chart", [](Database& d) { d.exec("DELETE FROM coa WHERE perkiraan = '4-1000'"); },
         "Kode Barang 'N' : 'Minyak 1L' dari pengirim tidak dapat dibuat di data barang: Perkiraan pendapatan 4-1000 "
         "tidak ditemukan ! Transaksi tidak dapat diproses."},
        {"cost account of another list",
         [](Database& d) { d.exec("UPDATE coa SET grup = 'BIAYA' WHERE perkiraan = '5-1000'"); },
         "Kode Barang 'N' : 'Minyak 1L' dari pengirim tidak dapat dibuat di data barang: Perkiraan HPP 5-1000 "
         "tidak ditemukan ! Transaksi tidak dapat diproses."},
        {"no cost account sent", [](Database& d) { d.exec("UPDATE barangmulti SET perkiraan_hpp = NULL"); },
         "Kode Barang 'N' : 'Minyak 1L' dari pengirim tidak dapat dibuat di data barang: Data harus dilengkapi ! HPP "
         "belum diisi. Transaksi tidak dapat diproses."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the five tables and calling SetUp again gives each case a fresh JL1.
        for (const char* table : {"barang", "hpenjualan2", "dpenjualan2", "barangmulti", "coa"})
            db().exec(QString("DELETE FROM %1").arg(table));
        SetUp();
        c.arrange(db());
        const QString cekBefore = db().scalar("SELECT cek FROM hpenjualan2 WHERE nomor = 'JL1'").toString();
        // A whole-database snapshot catches any row written before the refusal.
        const std::vector<QString> before = databaseContents(db());
        const int items = rowCount(db(), "barang"), records = rowCount(db(), "barangmulti");
        try {
            takeOverTransfer(db(), {"", "JL1"});
            ADD_FAILURE() << "taken over";
        } catch (const RuleError& e) {
            // An empty expected message means only that the text names item N.
            if (!c.message.isEmpty())
                EXPECT_EQ(e.text(), c.message);
            else
                EXPECT_TRUE(e.text().contains("'N'")) << e.text().toStdString();
        }
        EXPECT_EQ(rowCount(db(), "barang"), items);
        EXPECT_EQ(rowCount(db(), "barangmulti"), records);
        EXPECT_EQ(db().scalar("SELECT cek FROM hpenjualan2 WHERE nomor = 'JL1'").toString(), cekBefore);
        EXPECT_EQ(databaseContents(db()), before);
    }
}

// Two connections to one database both take the transfer over. N is created once, the first
// purchase save marks it, and the second save is refused.
TEST_F(TakeOver, OfTwoWorkstationsTakingTheSameTransferOneSucceeds) {
    // A second connection to the same database stands for another workstation.
    auto second = m_db.openSecond();
    // Both take it over on their purchase screens; both may.
    const TakeOverResult first = takeOverTransfer(db(), {"", "JL1"});
    EXPECT_EQ(first.createdItems.size(), 1);
    // The second take-over finds the N the first created.
    EXPECT_TRUE(takeOverTransfer(*second, {"", "JL1"}).createdItems.isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM barang WHERE kode = 'N'"), 1);
    // The first purchase saved marks it; the second save is refused.
    {
        UnitOfWork work(db());
        markTransferTaken(db(), {"", "JL1"});
        work.commit();
    }
    try {
        // The second mark throws before its commit, so ADD_FAILURE is reached only if it succeeds.
        UnitOfWork work(*second);
        markTransferTaken(*second, {"", "JL1"});
        work.commit();
        ADD_FAILURE() << "taken over twice";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), " Transaksi ini sudah pernah di proses...");
    }
    // A taken transfer no longer counts as waiting, and neither does an unknown number.
    EXPECT_THROW(checkTransferWaiting(*second, {"", "JL1"}), RuleError);
    EXPECT_THROW(checkTransferWaiting(db(), {"", "TIDAKADA"}), RuleError);
}

}  // namespace
}  // namespace bx::test
