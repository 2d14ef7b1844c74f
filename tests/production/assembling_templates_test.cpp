// The recurring assembling templates: stored from a saved assembling, listed
// and searched, loaded at today's costs and deleted whole.
#include "production/assembling_templates.h"
#include "assembling_fixture.h"
#include "ledger/books_check.h"

#include <QThread>
#include <atomic>
#include <future>
#include <thread>

using namespace bx;
using namespace bx::test;

namespace {

class AssemblingTemplates : public AssemblingTest {
protected:
    void addTemplate(const QString& nomor, const QString& ket, double jumlah, double total,
                     const std::vector<AssemblingLine>& lines) {
        db().exec(QStringLiteral("INSERT INTO hrassembling (nomor, keterangan, kode, nama, jumlah, satuan, total) "
                                 "VALUES (?, ?, 'PRC', 'Parcel', ?, 'PCS', ?)"),
                  {nomor, ket, jumlah, total});
        for (const AssemblingLine& l : lines)
            db().exec(
                QStringLiteral("INSERT INTO drassembling (nomor, kode, nama, jumlah, satuan, harga, total, barcode) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {nomor, l.kode, l.nama, l.jumlah, l.satuan, l.harga, l.total, l.barcode});
    }
    QStringList numbers(const QString& search = {}) {
        QStringList out;
        for (const AssemblingTemplate& t : assemblingTemplates(db(), search)) out << t.nomor;
        return out;
    }
    static bool stopOf(const std::function<void()>& f, QString& text, QString& title) {
        try {
            f();
        } catch (const AppError& e) {
            text = e.text();
            title = e.title();
            return true;
        }
        return false;
    }
};

// The saved assembling as stored: its remark, finished good, quantity and
// the lines the save priced.
TEST_F(AssemblingTemplates, AStoredTemplateIsTheSavedAssembling) {
    Assembling doc = parcel(4, {material("M1", 2), material("M2", 2, "DUS")});
    doc.ket = QStringLiteral("Parcel kecil");
    const SavedAssembling saved = saveAssembling(db(), doc);
    storeAssemblingTemplate(db(), saved.nomor);
    // M1: 2 x 2,000 = 4,000; M2: 2 DUS x (500 x 12) = 12,000; total 16,000.
    EXPECT_EQ(queryLines(db(), "SELECT nomor, keterangan, kode, nama, jumlah, satuan, total FROM hrassembling"),
              (std::vector<QString>{saved.nomor + "|Parcel kecil|PRC|Parcel|4.000000|PCS|16000.000000"}));
    EXPECT_EQ(queryLines(db(), "SELECT nomor, kode, jumlah, satuan, harga, total FROM drassembling ORDER BY id"),
              (std::vector<QString>{saved.nomor + "|M1|2.000000|PCS|2000.000000|4000.000000",
                                    saved.nomor + "|M2|2.000000|DUS|6000.000000|12000.000000"}));
    // One template per assembling: storing it again (the same screen, or the
    // number typed in another case) is refused in words before anything is
    // written, never with the database's own text.
    for (const QString& again : {saved.nomor, QStringLiteral(" ") + saved.nomor.toLower()}) {
        SCOPED_TRACE(again.toStdString());
        const std::vector<QString> before = databaseContents(db());
        QString text, title;
        EXPECT_TRUE(stopOf([&] { storeAssemblingTemplate(db(), again); }, text, title));
        EXPECT_EQ(text, QStringLiteral("Assembling %1 sudah disimpan sebagai recurring !").arg(saved.nomor));
        EXPECT_EQ(title, QStringLiteral("Pesan"));
        EXPECT_EQ(databaseContents(db()), before);
    }
}

// PostgreSQL: two workstations store the same template at once. Both find
// none stored; the other's insert comes first and commits while this one's
// waits on the key. This one is refused in words, as when the template was
// stored before, never with the database's "duplicate key" text, and the
// other's template stays whole.
TEST_F(AssemblingTemplates, TheSameTemplateStoredOnTwoWorkstationsAtOnceIsRefusedInWords) {
    if (db().engine() != Engine::Postgres)
        GTEST_SKIP() << "SQLite's write lock lets one save check and insert at a time";
    const SavedAssembling saved = saveAssembling(db(), parcel(1, {material("M1", 1)}));
    const QString location = db().location();
    const int myPid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    std::promise<void> inserted;
    std::future<void> insertedFuture = inserted.get_future();
    std::atomic<bool> committed{false};
    // The other workstation, on a thread of its own (a connection belongs to
    // the thread that opened it).
    std::thread other([&] {
        auto theirs = Database::open(location);
        auto watch = Database::open(location);
        theirs->begin();
        theirs->exec(QStringLiteral("INSERT INTO hrassembling (nomor, keterangan, kode, nama, jumlah, satuan, total) "
                                    "VALUES (?, 'Dari workstation lain', 'PRC', 'Parcel', 1, 'PCS', 2000)"),
                     {saved.nomor});
        inserted.set_value();
        // Until this workstation's insert waits on the key.
        for (int i = 0; i < 4000; ++i) {
            if (watch
                    ->scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ? AND "
                                            "wait_event_type = 'Lock'"),
                             {myPid})
                    .toInt() > 0)
                break;
            QThread::msleep(1);
        }
        theirs->commit();
        committed = true;
    });
    insertedFuture.wait();
    QString text, title;
    const bool stopped = stopOf([&] { storeAssemblingTemplate(db(), saved.nomor); }, text, title);
    other.join();
    EXPECT_TRUE(committed);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(text, QStringLiteral("Assembling %1 sudah disimpan sebagai recurring !").arg(saved.nomor));
    EXPECT_EQ(title, QStringLiteral("Pesan"));
    EXPECT_EQ(queryLines(db(), "SELECT keterangan FROM hrassembling"),
              (std::vector<QString>{QStringLiteral("Dari workstation lain")}));
    EXPECT_EQ(rowCount(db(), "drassembling"), 0);
}

// The lines cannot be written: neither is the header.
TEST_F(AssemblingTemplates, AFailureWhileStoringLeavesNoTemplate) {
    const SavedAssembling saved = saveAssembling(db(), parcel(1, {material("M1", 1)}));
    if (db().engine() == Engine::Postgres) {
        db().exec(
            QStringLiteral("CREATE FUNCTION refuse_template() RETURNS trigger AS $$ BEGIN "
                           "RAISE EXCEPTION 'disk penuh'; END $$ LANGUAGE plpgsql;"));
        db().exec(
            QStringLiteral("CREATE TRIGGER refuse_template BEFORE INSERT ON drassembling FOR EACH ROW "
                           "EXECUTE FUNCTION refuse_template()"));
    } else {
        db().exec(
            QStringLiteral("CREATE TRIGGER refuse_template BEFORE INSERT ON drassembling "
                           "BEGIN SELECT RAISE(ABORT, 'disk penuh'); END"));
    }
    QString text, title;
    EXPECT_TRUE(stopOf([&] { storeAssemblingTemplate(db(), saved.nomor); }, text, title));
    EXPECT_TRUE(text.contains(QLatin1String("disk penuh"))) << text.toStdString();
    EXPECT_EQ(title, QStringLiteral("Tulis pesan dibawah ini !!"));
    EXPECT_EQ(rowCount(db(), "hrassembling"), 0);
    EXPECT_EQ(rowCount(db(), "drassembling"), 0);
    db().exec(QStringLiteral("DROP TRIGGER refuse_template") +
              (db().engine() == Engine::Postgres ? QStringLiteral(" ON drassembling") : QString()));
    if (db().engine() == Engine::Postgres) db().exec(QStringLiteral("DROP FUNCTION refuse_template()"));
}

// Loading prices each line at today's cost, the barcode from the item.
TEST_F(AssemblingTemplates, LoadingTakesTodaysCostsAndTheItemsBarcodes) {
    addItem(db(), {.kode = "M6", .nama = "Teh", .konversi = 6, .hpp = 500});
    db().exec(QStringLiteral("UPDATE barang SET BARCODE = '8991111' WHERE kode = 'M1'"));
    // Stored at 10,000: M1 3 x 2,000 + M4 16 x 250 = 6,000 + 4,000.
    addTemplate("PP0324A10001", "Parcel", 4, 10000,
                {{"M1", "Sirup", 3, "PCS", 2000, 6000, "LAMA"},
                 {"M4", "Pita", 16, "PCS", 250, 4000, {}},
                 {"M6", "Teh", 2, "DUS", 400, 800, {}}});
    db().exec(QStringLiteral("UPDATE barang SET hpp = 2500 WHERE kode = 'M1'"));
    const LoadedTemplate t = loadAssemblingTemplate(db(), "PP0324A10001");
    ASSERT_EQ(t.lines.size(), 3u);
    // M1: 3 x 2,500 = 7,500; M4: 16 x 250.50 = 4,008; M6: 2 DUS x (500 x 6) = 2 x 3,000 = 6,000.
    EXPECT_DOUBLE_EQ(t.lines[0].harga, 2500);
    EXPECT_DOUBLE_EQ(t.lines[0].total, 7500);
    EXPECT_DOUBLE_EQ(t.lines[1].total, 4008);
    EXPECT_DOUBLE_EQ(t.lines[2].harga, 3000);
    EXPECT_DOUBLE_EQ(t.lines[2].total, 6000);
    EXPECT_EQ(t.lines[0].barcode, QStringLiteral("8991111"));
    EXPECT_EQ(t.lines[1].barcode, QString());
    // 7,500 + 4,008 + 6,000 = 17,508; per parcel 17,508 / 4 = 4,377.
    EXPECT_DOUBLE_EQ(t.total, 17508);
    EXPECT_DOUBLE_EQ(t.unitCost, 4377);
    EXPECT_EQ(t.header.keterangan, QStringLiteral("Parcel"));
    EXPECT_DOUBLE_EQ(t.header.jumlah, 4);
}

TEST_F(AssemblingTemplates, AMaterialGoneLoadsNothing) {
    addTemplate("PP0324A10001", "Parcel", 1, 2500, {material("M1", 1, "PCS", 2000), material("MX", 1, "PCS", 500)});
    QString text, title;
    EXPECT_TRUE(stopOf([&] { loadAssemblingTemplate(db(), "PP0324A10001"); }, text, title));
    EXPECT_EQ(text, QStringLiteral(" Barang dengan kode :MX TIDAK ADA, ulangi proses dari awal.."));
    EXPECT_EQ(title, QString());
}

TEST_F(AssemblingTemplates, SearchAndDelete) {
    addTemplate("PP0324A10003", "Parcel 100% kue", 1, 2000, {material("M1", 1, "PCS", 2000)});
    addTemplate("PP0324A10001", "Parcel buah", 1, 1500, {material("M3", 1, "PCS", 1500)});
    addTemplate("PP0324A10002", "Paket sembako", 1, 500, {material("M2", 1, "PCS", 500), material("M4", 2)});
    // Every template by number; a text matched literally, without regard to case.
    EXPECT_EQ(numbers(), (QStringList{"PP0324A10001", "PP0324A10002", "PP0324A10003"}));
    EXPECT_EQ(numbers("PARCEL"), (QStringList{"PP0324A10001", "PP0324A10003"}));
    EXPECT_EQ(numbers("100%"), (QStringList{"PP0324A10003"}));
    EXPECT_EQ(numbers("0%'"), QStringList());
    EXPECT_EQ(numbers("keranjang"), QStringList());
    // The delete takes exactly the one template: its header and its lines.
    deleteAssemblingTemplate(db(), "PP0324A10002");
    EXPECT_EQ(numbers(), (QStringList{"PP0324A10001", "PP0324A10003"}));
    EXPECT_EQ(queryLines(db(), "SELECT nomor, kode FROM drassembling ORDER BY id"),
              (std::vector<QString>{"PP0324A10003|M1", "PP0324A10001|M3"}));
}

// A loaded template saved as a new assembling keeps the books, the card and
// the stock; a line whose unit the item no longer has is refused by the save.
TEST_F(AssemblingTemplates, ALoadedTemplateSavesAsAnAssembling) {
    addTemplate("PP0324A10001", "Parcel", 2, 9000, {material("M1", 2, "PCS", 2000), material("M2", 1, "DUS", 5000)});
    const LoadedTemplate t = loadAssemblingTemplate(db(), "PP0324A10001");
    Assembling doc = parcel(t.header.jumlah, t.lines);
    doc.nomor.clear();
    const SavedAssembling saved = saveAssembling(db(), doc);
    // 2 x 2,000 + 1 DUS x (500 x 12) = 4,000 + 6,000 = 10,000.
    EXPECT_DOUBLE_EQ(saved.total, 10000);
    EXPECT_DOUBLE_EQ(t.total, 10000);
    expectBooksAreTheirLines(db());
    for (const char* kode : {"PRC", "M1", "M2"}) {
        const double card =
            db().scalar("SELECT sisa FROM keluar_masuk2 WHERE inv_code = ? ORDER BY id DESC", {QString(kode)})
                .toDouble();
        const double stock =
            db().scalar("SELECT jumlah_akhir + jumlah_etalase FROM barang WHERE kode = ?", {QString(kode)}).toDouble();
        EXPECT_DOUBLE_EQ(card, stock) << kode;
    }
    // M1: 40 - 2 = 38; M2: 30 - 12 = 18; the parcel: 5 + 3 + 2 = 10.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT jumlah_akhir FROM barang WHERE kode = 'M2'").toDouble(), 18);

    addTemplate("PP0324A10002", "Parcel", 1, 2000, {material("M1", 1, "BOX", 2000)});
    const LoadedTemplate gone = loadAssemblingTemplate(db(), "PP0324A10002");
    ASSERT_EQ(gone.lines.size(), 1u);
    EXPECT_EQ(gone.lines[0].satuan, QStringLiteral("BOX"));
    Assembling refused = parcel(1, gone.lines);
    refused.nomor.clear();
    QString text, title;
    EXPECT_TRUE(stopOf([&] { saveAssembling(db(), refused); }, text, title));
    EXPECT_TRUE(text.startsWith(QLatin1String("Satuan BOX pada baris 1"))) << text.toStdString();
    EXPECT_EQ(rowCount(db(), "hproduksi"), 1);
}

}  // namespace
