// Items, customers and suppliers from a workbook: the template's sheets and
// headings, a filled workbook stored field by field, every bad row refused by
// sheet, row and column with nothing written, the last codes and the wizard's
// steps, a large file saved whole and a stopped one writing nothing.
#include "masterdata/master_import.h"

#include "core/settings.h"
#include "core/setup_steps.h"
#include "masterdata_fixture.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/xlsx_export.h"
#include "platform/xlsx_import.h"
#include "support/checked.h"

#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <future>
#include <thread>

using namespace bx;
using namespace bx::test;

namespace {

// A good item row, in the template's column order.
QVariantList itemRow(const QString& kode) {
    // Twenty-two cells, one for each heading of the Barang sheet. The prices all differ, so a
    // value stored under the wrong field shows up. The accounts 1140, 4100 and 5100 and the group
    // G1 and department D1 are the ones SetUp creates.
    return {kode,
            QStringLiteral("Kopi Bubuk 200 g"),
            QStringLiteral("8991234567890"),
            QStringLiteral("PCS"),
            QStringLiteral("DUS"),
            24,
            15000.5,
            18500,
            420000,
            18000,
            17500,
            410000,
            400000,
            10,
            QStringLiteral("G1"),
            QStringLiteral("D1"),
            QStringLiteral("1140"),
            QStringLiteral("4100"),
            QStringLiteral("5100"),
            QStringLiteral("NON-BKP"),
            QStringLiteral("B"),
            QStringLiteral("123456")};
}

// A good customer row; a supplier row is its first fifteen cells with the
// payable account, then the supplier's NPWP and NITKU.
QVariantList customerRow(const QString& kode) {
    // Twenty cells: the fifteen shared party columns, then the customer's salesman, NPWP, NIK,
    // NITKU and barcode. Account 1130 is a detail account in the AKTIVA group, and salesman S01
    // exists.
    return {kode,
            QStringLiteral("Toko Sinar Jaya"),
            QDate(2026, 3, 2),
            QStringLiteral("1130"),
            QStringLiteral("Ibu Sari"),
            QStringLiteral("Jl. Pasar Baru 12"),
            QStringLiteral("Malang"),
            QStringLiteral("Jawa Timur"),
            QStringLiteral("65111"),
            QStringLiteral("0341-555123"),
            QStringLiteral("0341-555124"),
            QStringLiteral("sinar@contoh.id"),
            QStringLiteral("langganan lama"),
            2500000,
            30,
            QStringLiteral("S01"),
            QStringLiteral("01.234.567.8-901.000"),
            QStringLiteral("3507123456789012"),
            QStringLiteral("0012345678901000000000"),
            QStringLiteral("PLG-BC-1")};
}

QVariantList supplierRow(const QString& kode) {
    // mid(0, 15) keeps Kode through Termin. The account becomes 2110 from the HUTANG group, and
    // the terms become 45 so they differ from the customer's 30.
    QVariantList row = customerRow(kode).mid(0, 15);
    row[1] = QStringLiteral("CV Maju Terus");
    row[3] = QStringLiteral("2110");
    row[14] = 45;
    // This NITKU begins with the 16 digits the check derives from the NPWP; the "supplier NITKU of
    // another NPWP" case shows that prefix in its message.
    row << QStringLiteral("09.876.543.2-109.000") << QStringLiteral("0098765432109000000002");
    return row;
}

// PostgreSQL: another workstation, on a thread and connection of its own,
// writes with `theirs` inside its transaction before `mine` runs here, and
// commits once this connection waits on the key. What `mine` was refused
// with (never the database's own text), empty when it was not.
QString refusalWhileTheKeyIsTaken(Database& db, const std::function<void(Database&)>& theirs,
                                  const std::function<void()>& mine) {
    const QString location = db.location();
    // This connection's backend pid, so the other thread can see when this connection is blocked
    // waiting on a lock.
    const int myPid = db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    std::promise<void> written;
    std::future<void> writtenFuture = written.get_future();
    std::atomic<bool> committed{false};
    // One connection holds the open transaction with the uncommitted write. A second connection
    // polls pg_stat_activity while the first stays inside that transaction.
    std::thread other([&] {
        auto connection = Database::open(location);
        auto watch = Database::open(location);
        connection->begin();
        theirs(*connection);
        // Signalled only after the write, so mine() runs while the key is taken but not yet
        // committed and therefore not visible to it.
        written.set_value();
        // Polls up to 4000 times with a 1 ms sleep and stops as soon as this connection is waiting
        // on a lock. If it never waits, the transaction still commits after the loop, so the test
        // cannot hang.
        for (int i = 0; i < 4000; ++i) {
            if (watch
                    ->scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ? AND "
                                            "wait_event_type = 'Lock'"),
                             {myPid})
                    .toInt() > 0)
                break;
            QThread::msleep(1);
        }
        // The commit releases the waiting insert, which then meets the now committed key and is
        // refused instead of succeeding.
        connection->commit();
        committed = true;
    });
    writtenFuture.wait();
    QString refused;
    try {
        mine();
    } catch (const AppError& e) {
        // Only the application's own error text is kept; an empty result means mine() went
        // through.
        refused = e.text();
    }
    // Joined before returning, because the thread holds references to locals of this function.
    other.join();
    EXPECT_TRUE(committed);
    return refused;
}

class MasterImportTest : public DbTest {
protected:
    // The clock is fixed so any stored registration or save date is the same on every run.
    void SetUp() override {
        clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        // A small chart of accounts. "SG" rows are headings and "D" rows are details. The refusal
        // cases show that a heading (4000) and an account from another group (2110 in the stock
        // column) are both refused.
        for (const auto& [number, name, group, level] :
             {std::tuple{"1100", "Aktiva Lancar", "AKTIVA", "SG"}, std::tuple{"1130", "Piutang Dagang", "AKTIVA", "D"},
              std::tuple{"1140", "Persediaan Barang", "AKTIVA", "D"},
              std::tuple{"2110", "Hutang Dagang", "HUTANG", "D"},
              std::tuple{"4000", "Pendapatan Usaha", "PENDAPATAN", "SG"},
              std::tuple{"4100", "Penjualan", "PENDAPATAN", "D"},
              std::tuple{"5100", "Harga Pokok Penjualan", "HPP", "D"}})
            db().exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES (?, ?, ?, ?)"),
                      {QString::fromLatin1(number), QString::fromLatin1(name), QString::fromLatin1(group),
                       QString::fromLatin1(level)});
        db().exec(QStringLiteral("INSERT INTO salesman (kodes, namas) VALUES ('S01', 'Budi')"));
        db().exec(QStringLiteral("INSERT INTO TBL_GROUP (KD_GROUP, NM_GROUP) VALUES ('G1', 'Minuman')"));
        db().exec(
            QStringLiteral("INSERT INTO TBL_DEPT (CODE_GROUP, CODE_DEPT, NAMA_DEPT) VALUES ('G1', 'D1', 'Kopi')"));
        writeSetting(db(), QStringLiteral("ubahharga"), QStringLiteral("n"));
        // Each wizard step is deleted and re-inserted with status 'b', so there is exactly one row
        // per step and setupStepDone reports false until a save marks it.
        for (const char* step : {"barang", "pelanggan", "pemasok"}) {
            db().exec(QStringLiteral("DELETE FROM ceksetup WHERE nama = ?"), {QLatin1String(step)});
            db().exec(QStringLiteral("INSERT INTO ceksetup (nama, Status) VALUES (?, 'b')"), {QLatin1String(step)});
        }
    }
    // Restores the real clock for tests that follow.
    void TearDown() override { clock::clearFixed(); }

    // The template's three sheets with these rows in place of the examples.
    QString workbook(const std::vector<QVariantList>& items, const std::vector<QVariantList>& customers,
                     const std::vector<QVariantList>& suppliers) {
        // Starts from the template so headings, sheet names and column types are the real ones.
        // requireAtLeast guards the indexes 0 to 2 used next.
        std::vector<SheetExport> sheets = masterTemplate(db());
        bx::test::requireAtLeast(sheets, 3);
        sheets[0].rows = items;
        sheets[1].rows = customers;
        sheets[2].rows = suppliers;
        // A text typed where a number belongs stays a text in the file, as
        // a spreadsheet keeps a cell typed with a leading apostrophe.
        for (SheetExport& sheet : sheets)
            for (const QVariantList& row : sheet.rows)
                for (qsizetype c = 0; c < row.size(); ++c)
                    if (row[c].typeId() == QMetaType::QString && !row[c].toString().isEmpty())
                        sheet.columns[size_t(c)].type = CellType::Text;
        // A numbered file per call, so several workbooks in one test do not overwrite each other.
        const QString path = m_dir.filePath(QStringLiteral("isi%1.xlsx").arg(++m_files));
        writeXlsx(path, sheets);
        return path;
    }
    MasterImport check(const QString& path, const ImportSteps& steps = {}) {
        // Reads the written file back, so every check goes through both the xlsx writer and the
        // reader, as a user's file would.
        return checkMasterWorkbook(db(), readXlsx(path), steps);
    }
    int count(const char* table) {
        // The table name is pasted into the SQL; only fixed names are passed.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }

    QTemporaryDir m_dir;
    int m_files = 0;
};

TEST_F(MasterImportTest, TheTemplateHasTheThreeSheetsWithTheEntryScreensCaptionsAndAnExampleThatReadsBack) {
    const QString path = m_dir.filePath(QStringLiteral("template.xlsx"));
    // Writes the template to disk and reads it back, so the test sees what a user would open.
    writeMasterTemplate(db(), path);
    const std::vector<WorkbookSheet> sheets = readXlsx(path);
    ASSERT_EQ(sheets.size(), 3u);
    const QStringList items{"Kode Barang",
                            "Nama Barang",
                            "Barcode",
                            "Normal Unit",
                            "Big Unit",
                            "Konversi",
                            "Harga Beli",
                            "Harga Jual Normal",
                            "Harga Jual Big Unit",
                            "Harga Jual 1",
                            "Harga Jual 2",
                            "Harga Jual Big 1",
                            "Harga Jual Big 2",
                            "Minimum Level",
                            "Kode Group",
                            "Kode Departemen",
                            "Persediaan",
                            "Pendapatan",
                            "HPP",
                            "BKP / NON-BKP",
                            "Jenis",
                            "Kode Coretax"};
    const QStringList parties{"Kode",   "Nama",  "Tgl. Reg.",  "No. Perk.",    "Kontak",
                              "Alamat", "Kota",  "Propinsi",   "Kode Pos",     "Telepon",
                              "Fax",    "Email", "Keterangan", "Batas Kredit", "Termin"};
    const QStringList customerOnly{"Kode Salesman", "NPWP", "NIK", "NITKU", "Barcode"};
    const std::pair<QString, QStringList> expected[] = {
        {QStringLiteral("Barang"), items},
        {QStringLiteral("Pelanggan"), parties + customerOnly},
        {QStringLiteral("Pemasok"), parties + QStringList{"NPWP", "NITKU"}}};
    for (size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(sheets[s].name, expected[s].first);
        QStringList headings;
        // Headings sit in row 2 and are read from column 1 until the first empty cell, so a
        // missing or extra heading changes the list. Data rows therefore start at row 3.
        for (int c = 1; sheets[s].cell(2, c).isValid(); ++c) headings << sheets[s].cell(2, c).toString();
        EXPECT_EQ(headings, expected[s].second) << expected[s].first.toStdString();
        EXPECT_FALSE(headings.contains(QStringLiteral("Jumlah"))) << "no quantity: the stock comes with the opening";
    }
    // The example rows pass the checks as they stand and are stored.
    const MasterImport read = check(path);
    EXPECT_EQ(read.faults, QStringList());
    EXPECT_EQ(read.items.size(), 1u);
    EXPECT_EQ(read.customers.size(), 1u);
    EXPECT_EQ(read.suppliers.size(), 1u);
}

TEST_F(MasterImportTest, EveryColumnOfAFilledWorkbookIsStoredAsTyped) {
    const QString path = workbook({itemRow(QStringLiteral("KP-200"))}, {customerRow(QStringLiteral("C-01"))},
                                  {supplierRow(QStringLiteral("S-01"))});
    const MasterImport read = check(path);
    ASSERT_EQ(read.faults, QStringList());
    // Returns true only when the whole import was written.
    ASSERT_TRUE(saveMasterImport(db(), read));

    const auto item = readItemRecord(db(), QStringLiteral("KP-200"));
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->nama, QStringLiteral("Kopi Bubuk 200 g"));
    EXPECT_EQ(item->barcode, QStringLiteral("8991234567890"));
    EXPECT_EQ(item->nunit, QStringLiteral("PCS"));
    EXPECT_EQ(item->bunit, QStringLiteral("DUS"));
    EXPECT_DOUBLE_EQ(item->konversi, 24);
    EXPECT_DOUBLE_EQ(item->harga_beli, 15000.5);
    // hpp equals the purchase price: the sheet has no separate hpp column, so Harga Beli fills
    // both fields.
    EXPECT_DOUBLE_EQ(item->hpp, 15000.5);
    EXPECT_DOUBLE_EQ(item->harga_jual, 18500);
    // Harga Jual Big Unit goes to harga_jualBig, Harga Jual Big 1 to harga_jualBig2 and Harga Jual
    // Big 2 to harga_jualBig3.
    EXPECT_DOUBLE_EQ(item->harga_jualBig, 420000);
    EXPECT_DOUBLE_EQ(item->harga_jual1, 18000);
    EXPECT_DOUBLE_EQ(item->harga_jual2, 17500);
    EXPECT_DOUBLE_EQ(item->harga_jualBig2, 410000);
    EXPECT_DOUBLE_EQ(item->harga_jualBig3, 400000);
    EXPECT_DOUBLE_EQ(item->stok_min, 10);
    // No quantity column exists, so the stock starts at zero.
    EXPECT_DOUBLE_EQ(item->jumlah_akhir, 0);
    EXPECT_EQ(item->kd_group, QStringLiteral("G1"));
    EXPECT_EQ(item->kd_dept, QStringLiteral("D1"));
    EXPECT_EQ(item->perkiraan_barang, QStringLiteral("1140"));
    // The account descriptions come from the coa table by account number, not from the sheet.
    EXPECT_EQ(item->deskripsi_barang, QStringLiteral("Persediaan Barang"));
    EXPECT_EQ(item->perkiraan_pendapatan, QStringLiteral("4100"));
    EXPECT_EQ(item->deskripsi_pendapatan, QStringLiteral("Penjualan"));
    EXPECT_EQ(item->perkiraan_hpp, QStringLiteral("5100"));
    EXPECT_EQ(item->deskripsi_hpp, QStringLiteral("Harga Pokok Penjualan"));
    // "NON-BKP" in the sheet is stored as "n".
    EXPECT_EQ(item->ppn, QStringLiteral("n"));
    EXPECT_TRUE(item->active());
    // The two Coretax fields are read with plain SQL because the item record does not carry them.
    const QVariantList coretax =
        rowOf(db(), QStringLiteral("SELECT jenis_coretax, kode_coretax FROM barang WHERE kode = ?"),
              {QStringLiteral("KP-200")});
    EXPECT_EQ(coretax, (QVariantList{QStringLiteral("B"), QStringLiteral("123456")}));

    const auto c = loadParty(db(), PartyKind::Customer, QStringLiteral("C-01"));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->nama, QStringLiteral("Toko Sinar Jaya"));
    EXPECT_EQ(c->tgl_registrasi, QDate(2026, 3, 2));
    EXPECT_EQ(c->perkiraan, QStringLiteral("1130"));
    EXPECT_EQ(c->deskripsi, QStringLiteral("Piutang Dagang"));
    EXPECT_EQ(c->kontak, QStringLiteral("Ibu Sari"));
    EXPECT_EQ(c->alamat, QStringLiteral("Jl. Pasar Baru 12"));
    EXPECT_EQ(c->kota, QStringLiteral("Malang"));
    EXPECT_EQ(c->propinsi, QStringLiteral("Jawa Timur"));
    EXPECT_EQ(c->kodepos, QStringLiteral("65111"));
    EXPECT_EQ(c->telepon, QStringLiteral("0341-555123"));
    EXPECT_EQ(c->fax, QStringLiteral("0341-555124"));
    EXPECT_EQ(c->email, QStringLiteral("sinar@contoh.id"));
    EXPECT_EQ(c->keterangan, QStringLiteral("langganan lama"));
    EXPECT_DOUBLE_EQ(c->batas_kredit, 2500000);
    EXPECT_EQ(c->termin, 30);
    EXPECT_EQ(c->kode_sales, QStringLiteral("S01"));
    // The salesman's name is looked up from the salesman table by the code in the sheet.
    EXPECT_EQ(c->nama_sales, QStringLiteral("Budi"));
    EXPECT_EQ(c->npwp, QStringLiteral("01.234.567.8-901.000"));
    EXPECT_EQ(c->nik, QStringLiteral("3507123456789012"));
    EXPECT_EQ(c->nitku, QStringLiteral("0012345678901000000000"));
    EXPECT_EQ(c->barcode, QStringLiteral("PLG-BC-1"));
    EXPECT_EQ(c->status, QStringLiteral("b"));
    EXPECT_TRUE(c->active);

    const auto s = loadParty(db(), PartyKind::Supplier, QStringLiteral("S-01"));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->nama, QStringLiteral("CV Maju Terus"));
    EXPECT_EQ(s->perkiraan, QStringLiteral("2110"));
    EXPECT_EQ(s->deskripsi, QStringLiteral("Hutang Dagang"));
    EXPECT_EQ(s->termin, 45);
    EXPECT_DOUBLE_EQ(s->batas_kredit, 2500000);
    EXPECT_EQ(s->npwp, QStringLiteral("09.876.543.2-109.000"));
    EXPECT_EQ(s->nitku, QStringLiteral("0098765432109000000002"));

    // The last codes and the wizard's steps, as the single saves mark them.
    EXPECT_EQ(settingText(db(), QStringLiteral("br")).value_or(QString()), QStringLiteral("KP-200"));
    EXPECT_EQ(settingText(db(), QStringLiteral("pl")).value_or(QString()), QStringLiteral("C-01"));
    EXPECT_EQ(settingText(db(), QStringLiteral("pm")).value_or(QString()), QStringLiteral("S-01"));
    for (const char* step : {"barang", "pelanggan", "pemasok"})
        EXPECT_TRUE(setupStepDone(db(), QLatin1String(step))) << step;
}

TEST_F(MasterImportTest, EveryBadRowIsNamedBySheetRowAndColumnAndNothingIsWritten) {
    // One existing item and one existing customer give the "already in the books" cases something
    // to collide with. They are also the only rows the final counts allow: 1, 1 and 0.
    addItem(db(), {QStringLiteral("ADA-1"), QStringLiteral("Sudah di data")});
    addCustomer(db(), QStringLiteral("C-ADA"), QStringLiteral("Sudah di data"));
    struct Case {
        const char* what;
        int sheet;  // 0 items, 1 customers, 2 suppliers
        std::function<void(QVariantList&)> change;
        QString fault;  // the fault's start: sheet, row and column
    };
    // Each case changes one cell of the second data row and gives the expected start of its
    // message. Column letters follow the zero-based cell index (16 is Q). "ada-1" colliding with
    // ADA-1 and "pcs" matching PCS show that both comparisons ignore case.
    const std::vector<Case> cases{
        {"code already in the books", 0, [](QVariantList& r) { r[0] = QStringLiteral("ada-1"); },
         QStringLiteral("Sheet Barang baris 4 kolom A (Kode Barang): kode ada-1 sudah dipakai di data")},
        {"code twice in the file", 0, [](QVariantList& r) { r[0] = QStringLiteral("B-1"); },
         QStringLiteral("Sheet Barang baris 4 kolom A (Kode Barang): kode B-1 sudah ada di baris 3 file ini")},
        {"empty name", 0, [](QVariantList& r) { r[1] = QString(); },
         QStringLiteral("Sheet Barang baris 4 kolom B (Nama Barang): belum diisi")},
        {"unknown stock account", 0, [](QVariantList& r) { r[16] = QStringLiteral("1999"); },
         QStringLiteral("Sheet Barang baris 4 kolom Q (Persediaan): Perkiraan persediaan 1999 tidak ditemukan !")},
        {"revenue heading, not a detail account", 0, [](QVariantList& r) { r[17] = QStringLiteral("4000"); },
         QStringLiteral("Sheet Barang baris 4 kolom R (Pendapatan): Perkiraan pendapatan 4000 tidak ditemukan !")},
        {"stock account of another group", 0, [](QVariantList& r) { r[16] = QStringLiteral("2110"); },
         QStringLiteral("Sheet Barang baris 4 kolom Q (Persediaan): Perkiraan persediaan 2110 tidak ditemukan !")},
        {"empty cost account", 0, [](QVariantList& r) { r[18] = QString(); },
         QStringLiteral("Sheet Barang baris 4 kolom S (HPP): Data harus dilengkapi")},
        {"conversion below one", 0, [](QVariantList& r) { r[5] = 0.5; },
         QStringLiteral("Sheet Barang baris 4 kolom F (Konversi): Konversi Minimal 1")},
        {"one unit twice", 0, [](QVariantList& r) { r[4] = QStringLiteral("pcs"); },
         QStringLiteral("Sheet Barang baris 4 kolom E (Big Unit): Satuan Normal Unit dan Big Unit tidak boleh sama")},
        {"negative price", 0, [](QVariantList& r) { r[7] = -5; },
         QStringLiteral("Sheet Barang baris 4 kolom H (Harga Jual Normal): -5")},
        {"price that reads two ways", 0, [](QVariantList& r) { r[6] = QStringLiteral("1.500"); },
         QStringLiteral("Sheet Barang baris 4 kolom G (Harga Beli): \"1.500\" dapat dibaca dua cara")},
        {"unknown group", 0, [](QVariantList& r) { r[14] = QStringLiteral("G9"); },
         QStringLiteral("Sheet Barang baris 4 kolom O (Kode Group): group G9 tidak ada")},
        {"coretax code of five digits", 0, [](QVariantList& r) { r[21] = QStringLiteral("12345"); },
         QStringLiteral("Sheet Barang baris 4 kolom V (Kode Coretax): Kode Coretax harus 6 angka")},
        {"customer code in the books", 1, [](QVariantList& r) { r[0] = QStringLiteral("C-ADA"); },
         QStringLiteral("Sheet Pelanggan baris 4 kolom A (Kode): kode C-ADA sudah dipakai di data")},
        {"customer without a phone", 1, [](QVariantList& r) { r[9] = QString(); },
         QStringLiteral("Sheet Pelanggan baris 4 kolom J (Telepon): Data harus dilengkapi")},
        {"supplier account of the receivables", 2, [](QVariantList& r) { r[3] = QStringLiteral("1130"); },
         QStringLiteral("Sheet Pemasok baris 4 kolom D (No. Perk.): Perkiraan Pemasok (1130 Piutang Dagang) bukan")},
        {"customer account unknown", 1, [](QVariantList& r) { r[3] = QStringLiteral("9999"); },
         QStringLiteral("Sheet Pelanggan baris 4 kolom D (No. Perk.): ")},
        {"bad NPWP", 1, [](QVariantList& r) { r[16] = QStringLiteral("01.234.567"); },
         QStringLiteral("Sheet Pelanggan baris 4 kolom Q (NPWP): NPWP harus berisi")},
        {"bad NIK", 1, [](QVariantList& r) { r[17] = QStringLiteral("35071234"); },
         QStringLiteral("Sheet Pelanggan baris 4 kolom R (NIK): NIK harus berisi")},
        {"bad NITKU", 1, [](QVariantList& r) { r[18] = QStringLiteral("12AB"); },
         QStringLiteral("Sheet Pelanggan baris 4 kolom S (NITKU): NITKU")},
        {"unknown salesman", 1, [](QVariantList& r) { r[15] = QStringLiteral("S77"); },
         QStringLiteral("Sheet Pelanggan baris 4 kolom P (Kode Salesman): Salesman S77 tidak ada dalam daftar")},
        {"bad supplier NPWP", 2, [](QVariantList& r) { r[15] = QStringLiteral("09.876.543"); },
         QStringLiteral("Sheet Pemasok baris 4 kolom P (NPWP): NPWP harus berisi 15 atau 16 angka")},
        {"supplier NITKU of another NPWP", 2, [](QVariantList& r) { r[16] = QStringLiteral("0012345678901000000000"); },
         QStringLiteral("Sheet Pemasok baris 4 kolom Q (NITKU): NITKU harus diawali 16 angka NPWP (0098765432109000)")},
        {"terms out of range", 2, [](QVariantList& r) { r[14] = 1000; },
         QStringLiteral("Sheet Pemasok baris 4 kolom O (Termin): Termin harus 0 sampai 999 hari")},
        {"negative credit limit", 1, [](QVariantList& r) { r[13] = -1; },
         QStringLiteral("Sheet Pelanggan baris 4 kolom N (Batas Kredit): -1")},
        {"credit limit that reads two ways", 2, [](QVariantList& r) { r[13] = QStringLiteral("2.500"); },
         QStringLiteral("Sheet Pemasok baris 4 kolom N (Batas Kredit): \"2.500\" dapat dibaca dua cara")},
    };
    for (const Case& c : cases) {
        // Row 3 is good on every sheet; row 4 carries the fault.
        std::vector<QVariantList> items{itemRow(QStringLiteral("B-1")), itemRow(QStringLiteral("B-2"))};
        std::vector<QVariantList> customers{customerRow(QStringLiteral("C-1")), customerRow(QStringLiteral("C-2"))};
        std::vector<QVariantList> suppliers{supplierRow(QStringLiteral("S-1")), supplierRow(QStringLiteral("S-2"))};
        // Lets a case pick its sheet by number and change that sheet's rows in place.
        std::vector<QVariantList>* sheet[] = {&items, &customers, &suppliers};
        // Index 1 is the second data row; with headings in row 2 and data from row 3, it lands on
        // sheet row 4.
        c.change((*sheet[c.sheet])[1]);
        const MasterImport read = check(workbook(items, customers, suppliers));
        // Exactly one message, so the good row 3 and the two untouched sheets raise nothing.
        ASSERT_EQ(read.faults.size(), 1) << c.what << ": " << read.faults.join(u'|').toStdString();
        EXPECT_TRUE(read.faults.first().startsWith(c.fault)) << c.what << ": " << read.faults.first().toStdString();
        // A checked import that carries any messages is refused as a whole, not saved in part.
        EXPECT_THROW(saveMasterImport(db(), read), ValidationError) << c.what;
    }
    // After every case only the two rows added at the start exist, and the item step is still not
    // done.
    EXPECT_EQ(count("barang"), 1);
    EXPECT_EQ(count("pelanggan"), 1);
    EXPECT_EQ(count("pemasok"), 0);
    EXPECT_FALSE(setupStepDone(db(), QStringLiteral("barang")));
}

// Three items: B-1 is good, the next has no name (row 4, column B) and the third repeats B-1 (row
// 5, column A). The customer at row 3 has no city. All three come back from one check, ordered by
// sheet and then by row.
TEST_F(MasterImportTest, AllFaultsOfAFileAreNamedAtOnce) {
    QVariantList noName = itemRow(QStringLiteral("B-2"));
    noName[1] = QString();
    QVariantList noCity = customerRow(QStringLiteral("C-1"));
    noCity[6] = QString();
    const MasterImport read =
        check(workbook({itemRow(QStringLiteral("B-1")), noName, itemRow(QStringLiteral("B-1"))}, {noCity}, {}));
    EXPECT_EQ(read.faults.size(), 3) << read.faults.join(u'\n').toStdString();
    EXPECT_TRUE(read.faults.value(0).startsWith(QStringLiteral("Sheet Barang baris 4 kolom B")));
    EXPECT_TRUE(read.faults.value(1).startsWith(QStringLiteral("Sheet Barang baris 5 kolom A")));
    EXPECT_TRUE(read.faults.value(2).startsWith(QStringLiteral("Sheet Pelanggan baris 3 kolom G (Kota)")));
}

TEST_F(MasterImportTest, ACodeSavedByAnotherWorkstationAfterTheCheckStopsTheWholeSave) {
    const MasterImport read = check(workbook({itemRow(QStringLiteral("B-1")), itemRow(QStringLiteral("B-2"))},
                                             {customerRow(QStringLiteral("C-1"))}, {}));
    ASSERT_EQ(read.faults, QStringList());
    // Added after the check passed, so only the save itself can notice the clash.
    addItem(db(), {QStringLiteral("B-2"), QStringLiteral("Disimpan di komputer lain")});
    try {
        saveMasterImport(db(), read);
        ADD_FAILURE() << "saved";
    } catch (const ValidationError& e) {
        // The save re-checks the codes, names B-2 and writes neither B-1 nor C-1: the counts are
        // only the added item and no customers.
        EXPECT_TRUE(e.text().contains(QStringLiteral("B-2"))) << e.text().toStdString();
    }
    EXPECT_EQ(count("barang"), 1);
    EXPECT_EQ(count("pelanggan"), 0);
}

// A sheet renamed in the spreadsheet ("Customer" for "Pelanggan") is named
// before any sheet is read: its 300 customers are never passed over behind a
// count of none.
TEST_F(MasterImportTest, ARenamedSheetIsNamedAndNothingIsRead) {
    // Three hundred rows, so a sheet skipped silently would show as a large count of none.
    std::vector<QVariantList> customers;
    for (int i = 1; i <= 300; ++i) customers.push_back(customerRow(QStringLiteral("C-%1").arg(i)));
    std::vector<SheetExport> sheets = masterTemplate(db());
    sheets[1].sheetName = QStringLiteral("Customer");
    sheets[1].rows = customers;
    const QString path = m_dir.filePath(QStringLiteral("ganti.xlsx"));
    writeXlsx(path, sheets);
    int steps = 0;
    try {
        // The progress callback counts every step; none is taken because the sheet names are
        // checked before any row is read.
        readMasterWorkbook(path, [&steps](int, int) {
            ++steps;
            return true;
        });
        ADD_FAILURE() << "read";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral(
            "Sheet \"Customer\" tidak dikenal: nama sheet harus \"Barang\", \"Pelanggan\" atau \"Pemasok\"")))
            << e.text().toStdString();
    }
    EXPECT_EQ(steps, 0) << "no sheet read";
    // Sheets given already read meet the same rule: no row is checked.
    const MasterImport read = checkMasterWorkbook(db(), readXlsx(path));
    ASSERT_EQ(read.faults.size(), 1);
    EXPECT_TRUE(read.faults[0].startsWith(QStringLiteral("Sheet \"Customer\" tidak dikenal")))
        << read.faults[0].toStdString();
    // No rows are counted at all when a sheet name is unknown.
    EXPECT_EQ(read.rows(), 0);
}

// Two workstations import the same codes: the second, checked before the
// first saved, is refused in words naming the code, on either engine, and
// nothing of it is written. On the server the first's save may also come
// between the second's look inside its save and its insert (here: after the
// second wrote its first row): the key refuses the insert, named the same.
TEST_F(MasterImportTest, TwoImportsOfTheSameCodesRefuseTheSecondByCode) {
    const QString path = workbook({itemRow(QStringLiteral("B-1")), itemRow(QStringLiteral("B-2"))},
                                  {customerRow(QStringLiteral("C-1"))}, {});
    const MasterImport mine = check(path);
    ASSERT_EQ(mine.faults, QStringList());
    // A second connection to the same database stands in for the other workstation; its import of
    // the same file is checked and saved first.
    std::unique_ptr<Database> other = m_db.openSecond();
    const MasterImport theirs = checkMasterWorkbook(*other, readXlsx(path));
    ASSERT_TRUE(saveMasterImport(*other, theirs));
    // A snapshot of the whole database, so the comparison below shows the refused save left
    // nothing at all: no rows, last codes or step marks.
    const std::vector<QString> before = databaseContents(db());
    try {
        saveMasterImport(db(), mine);
        ADD_FAILURE() << "saved twice";
    } catch (const ValidationError& e) {
        // Every clashing code is named, in file order, in a single message.
        EXPECT_EQ(e.text(),
                  QStringLiteral("Kode berikut sudah dipakai di data: B-1, B-2, C-1. Tidak ada yang disimpan."));
    }
    EXPECT_EQ(databaseContents(db()), before);

    if (db().engine() != Engine::Postgres) return;  // SQLite's write lock keeps the other out of the save
    // Here the other workstation writes B-4 uncommitted before this save starts. The save inserts
    // B-3, then blocks on B-4 and is refused once the other commits.
    const MasterImport again =
        check(workbook({itemRow(QStringLiteral("B-3")), itemRow(QStringLiteral("B-4"))}, {}, {}));
    ASSERT_EQ(again.faults, QStringList());
    EXPECT_EQ(refusalWhileTheKeyIsTaken(
                  db(),
                  [](Database& theirs) {
                      addItem(theirs, {QStringLiteral("B-4"), QStringLiteral("Dari workstation lain")});
                  },
                  [&] { saveMasterImport(db(), again); }),
              QStringLiteral("Kode berikut sudah dipakai di data: B-4. Tidak ada yang disimpan."));
    // B-3 is absent, so the row written before the refusal was rolled back with the rest.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT kode, nama FROM barang ORDER BY kode")),
              (std::vector<QString>{QStringLiteral("B-1|Kopi Bubuk 200 g"), QStringLiteral("B-2|Kopi Bubuk 200 g"),
                                    QStringLiteral("B-4|Dari workstation lain")}));

    // The single save of "Isi Data Barang" meets the same: its own message.
    const NewItem one = check(workbook({itemRow(QStringLiteral("B-5"))}, {}, {})).items.at(0);
    EXPECT_EQ(refusalWhileTheKeyIsTaken(
                  db(),
                  [](Database& theirs) {
                      addItem(theirs, {QStringLiteral("B-5"), QStringLiteral("Lain")});
                  },
                  [&] { saveNewItem(db(), one); }),
              duplicateCodeMessage());
    // The other workstation's row is the one kept.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT nama FROM barang WHERE kode = 'B-5'")).toString(),
              QStringLiteral("Lain"));
}

TEST_F(MasterImportTest, TenThousandItemsAndFourHundredPartiesAreSavedWholeAndAStoppedSaveWritesNothing) {
    std::vector<QVariantList> items, customers, suppliers;
    for (int i = 1; i <= 10000; ++i) {
        // Zero-padded codes, so text order is number order and BRG10000 is the last code.
        QVariantList r = itemRow(QStringLiteral("BRG%1").arg(i, 5, 10, QLatin1Char('0')));
        r[1] = QStringLiteral("Barang nomor %1").arg(i);
        // The barcode is emptied so no two of the ten thousand rows carry the same one.
        r[2] = QString();
        // Gives each row its own sale price, so BRG07321 must read 1000 + 7321 = 8321.
        r[7] = 1000 + i;
        items.push_back(r);
    }
    for (int i = 1; i <= 300; ++i)
        customers.push_back(customerRow(QStringLiteral("PLG%1").arg(i, 3, 10, QLatin1Char('0'))));
    for (int i = 1; i <= 100; ++i)
        suppliers.push_back(supplierRow(QStringLiteral("PMS%1").arg(i, 3, 10, QLatin1Char('0'))));
    const QString path = workbook(items, customers, suppliers);

    int lastDone = 0, lastTotal = 0;
    // Progress counts rows across all three sheets: 10000 + 300 + 100 = 10400, and the last call
    // reports every one done.
    const MasterImport read = check(path, [&](int done, int total) {
        lastDone = done;
        lastTotal = total;
        return true;
    });
    ASSERT_EQ(read.faults, QStringList());
    EXPECT_EQ(lastTotal, 10400);
    EXPECT_EQ(lastDone, 10400);

    // Stopped halfway through the save: nothing of it stays.
    EXPECT_FALSE(saveMasterImport(db(), read, [](int done, int) { return done < 5000; }));
    EXPECT_EQ(count("barang"), 0);
    EXPECT_EQ(count("pelanggan"), 0);
    EXPECT_EQ(count("pemasok"), 0);
    EXPECT_FALSE(settingText(db(), QStringLiteral("br")).has_value());
    EXPECT_FALSE(setupStepDone(db(), QStringLiteral("barang")));

    // Stopped while checking: nothing to save.
    const MasterImport stopped = check(path, [](int done, int) { return done < 2000; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_THROW(saveMasterImport(db(), stopped), ValidationError);

    // The same checked result still saves after both stopped attempts, showing that they left
    // nothing that would clash.
    ASSERT_TRUE(saveMasterImport(db(), read));
    EXPECT_EQ(count("barang"), 10000);
    EXPECT_EQ(count("pelanggan"), 300);
    EXPECT_EQ(count("pemasok"), 100);
    const auto spot = readItemRecord(db(), QStringLiteral("BRG07321"));
    ASSERT_TRUE(spot.has_value());
    EXPECT_EQ(spot->nama, QStringLiteral("Barang nomor 7321"));
    EXPECT_DOUBLE_EQ(spot->harga_jual, 8321);
    EXPECT_EQ(spot->deskripsi_hpp, QStringLiteral("Harga Pokok Penjualan"));
    EXPECT_EQ(settingText(db(), QStringLiteral("br")).value_or(QString()), QStringLiteral("BRG10000"));
    EXPECT_EQ(settingText(db(), QStringLiteral("pl")).value_or(QString()), QStringLiteral("PLG300"));
    EXPECT_EQ(settingText(db(), QStringLiteral("pm")).value_or(QString()), QStringLiteral("PMS100"));
}

// The save holds the pages of the items' table and indexes in memory until
// its commit (on SQLite a larger page cache for this connection), only while
// it runs: after a save, a stopped one and one refused by a code another
// workstation took, the connection's cache is what it was, and a connection
// already keeping more is left with its own.
TEST_F(MasterImportTest, TheSavesLargerPageCacheLastsOnlyWhileItRuns) {
    if (db().engine() != Engine::Sqlite) GTEST_SKIP() << "the page cache is SQLite's";
    // In SQLite a negative cache_size is a size in KiB; a positive one is a count of pages.
    const auto cache = [this] { return db().scalar(QStringLiteral("PRAGMA cache_size")).toLongLong(); };
    const qint64 before = cache();
    // The connection starts below the large-write size, so raising it during the save is visible.
    ASSERT_GT(before, -qint64(Database::kLargeWriteCacheKiB));
    std::vector<QVariantList> items;
    for (int i = 1; i <= 600; ++i) items.push_back(itemRow(QStringLiteral("BRG%1").arg(i, 3, 10, QLatin1Char('0'))));
    const MasterImport read = check(workbook(items, {}, {}));
    ASSERT_EQ(read.faults, QStringList());

    std::vector<qint64> during;
    // Records the cache size at each progress call, which comes every 250 rows and at the end, and
    // stops the save once 500 rows are done.
    const auto watch = [&](int done, int) {
        during.push_back(cache());
        return done < 500;
    };
    EXPECT_FALSE(saveMasterImport(db(), read, watch));
    EXPECT_EQ(during, std::vector<qint64>(2, -qint64(Database::kLargeWriteCacheKiB)));  // rows 250 and 500
    EXPECT_EQ(cache(), before);
    EXPECT_EQ(count("barang"), 0);

    // BRG600 makes the save throw a refusal, which must also restore the cache size.
    addItem(db(), {QStringLiteral("BRG600"), QStringLiteral("Disimpan di komputer lain")});
    EXPECT_THROW(saveMasterImport(db(), read), ValidationError);
    EXPECT_EQ(cache(), before);
    EXPECT_EQ(count("barang"), 1);
    // Empties the table so the next save starts clean.
    db().exec(QStringLiteral("DELETE FROM barang"));

    // A connection already keeping more than the large-write size is left with its own size during
    // the save and after it.
    db().exec(QStringLiteral("PRAGMA cache_size = -200000"));
    during.clear();
    EXPECT_TRUE(saveMasterImport(db(), read, [&](int, int) {
        during.push_back(cache());
        return true;
    }));
    EXPECT_EQ(during, std::vector<qint64>(3, -200000));  // rows 250, 500 and 600
    EXPECT_EQ(cache(), -200000);
    EXPECT_EQ(count("barang"), 600);
    // Puts back the starting size for whatever runs on this connection next.
    db().exec(QStringLiteral("PRAGMA cache_size = %1").arg(before));
}

}  // namespace
