// What a service checks is what it stores, whoever calls it: an item made
// inactive is refused by every document that buys, orders, moves, uses or
// makes goods (a stock taking passes such an item over, so stock it got
// would never be counted), as the entry screens refuse it; and a code or a
// name checked without the blanks around it is stored without them, so that
// a later look-up finds what was compared.
#include "inventory/transfer.h"
#include "ledger/account_entry.h"
#include "ledger/accounts.h"
#include "masterdata/item_upkeep.h"
#include "masterdata/party_records.h"
#include "masterdata/salesmen.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "production/assembling.h"
#include "production/assembling_groups.h"
#include "production/costing.h"
#include "production/job_completion.h"
#include "production/job_estimate.h"
#include "production/jobs.h"
#include "purchases/purchase_order.h"
#include "purchases/purchase_save.h"
#include "sales/sale_save.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

// Susu Kental Manis (SUS-001, PCS, 11,200.00 at cost) and Teh (TEH-001) of
// the sample company; supplier S001, customer P001, job JOB-003.
const QString kMilkItem = QStringLiteral("SUS-001");
// Used only as the finished good, in assembling and in job completion, so making it inactive tests
// the finished-good check apart from the material check that kMilkItem tests.
const QString kTeaItem = QStringLiteral("TEH-001");

// Members are built in the order they are declared, so the fixed clock and the message recorder
// exist before the sample database and are destroyed after it. SetUp runs on each test's own
// sample.
class StoredAsChecked : public ::testing::Test {
protected:
    void SetUp() override { runSampleSignedInAsAdmin(sample.db()); }
    Database& db() { return sample.db(); }
    // A kode that matches no row changes nothing and raises no error. A wrong code would then
    // leave the item active, and the refusal check below would fail.
    void setStatus(const QString& kode, const QString& status) {
        db().run(QStringLiteral("UPDATE barang SET Status = ? WHERE kode = ?"), {status, kode});
    }
    // Every row of the tables a document of goods writes.
    std::vector<QString> written() {
        // Every row is prefixed with its table name, so equal rows in two tables stay apart.
        // Comparing two snapshots catches any row that was added, removed or changed in these
        // tables, barang among them.
        std::vector<QString> out;
        for (const char* table :
             {"hjurnal", "djurnal", "barang",   "keluar_masuk2", "hpembelian", "dpembelian", "horbeli",   "dorbeli",
              "hutang",  "jhutang", "hmutasi",  "dmutasi",       "hcosting",   "dcosting",   "hproduksi", "dproduksi",
              "job",     "jobhis",  "jobbahan", "jobcosting",    "hpenjualan", "dpenjualan", "piutang"})
            for (const QString& r : queryLines(db(), QStringLiteral("SELECT * FROM %1").arg(table)))
                out.push_back(QString::fromLatin1(table) + QLatin1Char('|') + r);
        return out;
    }

    // Pinned to 20 December 2026, the same day the documents are dated in the first test and the
    // customer is registered in the second.
    clock::FixedClock now{QDateTime(QDate(2026, 12, 20), QTime(10, 0, 0))};
    MessageRecorder messages;
    TestDb sample;
};

// The line is 2 × 11,200.00 = 22,400.00, the figure the purchase case repeats in its header
// totals. The two empty fields and the 0 are left at their defaults.
PurchaseLine milkPurchaseLine(const QString& kode) {
    return {kode,
            QStringLiteral("Susu"),
            QStringLiteral("2"),
            QStringLiteral("PCS"),
            QStringLiteral("11,200.00"),
            QStringLiteral("22,400.00"),
            {},
            {},
            0};
}

}  // namespace

// Each document given a line (or a finished good) of an item made inactive is
// refused naming it and writes nothing; the same document of the item active
// again is taken, so the status alone made the difference (the cases run one
// after another on one company).
TEST_F(StoredAsChecked, EveryDocumentOfGoodsRefusesAnInactiveItemAsTheScreensDo) {
    const QDate day(2026, 12, 20);
    // The row number is always 1 because every case below gives exactly one line.
    const auto lineRefusal = [](const QString& kode) {
        return QStringLiteral("Barang dengan kode %1 pada baris 1 tidak ditemukan atau sudah tidak aktif !").arg(kode);
    };
    // Teh made of Susu: the finished good and its one material.
    const auto assemble = [&] {
        Assembling a;
        a.tanggal = day;
        a.group = QStringLiteral("-");
        a.kode = kTeaItem;
        a.nama = QStringLiteral("Teh");
        a.jumlah = 1;
        a.satuan = QStringLiteral("PCS");
        a.lines = {{kMilkItem, QStringLiteral("Susu"), 1, QStringLiteral("PCS"), 11200, 11200, {}}};
        saveAssembling(db(), a);
    };
    struct Case {
        const char* name;
        QString inactive;  // the item made inactive
        std::function<void()> save;
        QString expected;  // the whole refusal
    };
    // The cases run in this order on one database. The second save of each case succeeds and is
    // kept, so each later case runs against what the earlier ones stored.
    const std::vector<Case> cases = {
        {"purchase", kMilkItem,
         [&] {
             PurchaseDocument d;
             d.tanggal = day;
             d.jatuhTempo = day.addDays(30);
             d.kodePemasok = QStringLiteral("S001");
             d.namaPemasok = QStringLiteral("PT Indo Sukses Makmur");
             d.keterangan = QStringLiteral("Pembelian");
             d.referensi = QStringLiteral("-");
             d.lines = {milkPurchaseLine(kMilkItem)};
             // With biayaKirim, ppn and jumlahBayar all "0", the three header totals equal the one
             // line's 22,400.00.
             d.subtotal = d.totals = d.sisa = QStringLiteral("22,400.00");
             d.biayaKirim = d.ppn = d.jumlahBayar = QStringLiteral("0");
             savePurchase(db(), d);
         },
         lineRefusal(kMilkItem)},
        {"purchase order", kMilkItem,
         [&] {
             PurchaseOrderDocument d;
             d.tanggal = day;
             d.tglKirim = day.addDays(3);
             d.kodePemasok = QStringLiteral("S001");
             d.namaPemasok = QStringLiteral("PT Indo Sukses Makmur");
             d.referensi = QStringLiteral("-");
             d.keterangan = QStringLiteral("Order");
             d.masa = QStringLiteral("7");
             d.lines = {{kMilkItem, QStringLiteral("Susu"), QStringLiteral("2"), QStringLiteral("PCS"),
                         QStringLiteral("11,200.00"), QStringLiteral("22,400.00")}};
             d.subtotal = d.totals = d.sisa = QStringLiteral("22,400.00");
             d.biayaKirim = d.uangMuka = QStringLiteral("0");
             savePurchaseOrder(db(), d);
         },
         lineRefusal(kMilkItem)},
        {"sale", kMilkItem,
         [&] {
             SaleDocument d;
             d.tanggal = day;
             d.kodePelanggan = QStringLiteral("P001");
             d.namaPelanggan = QStringLiteral("Toko Sumber Rejeki");
             d.keterangan = QStringLiteral("Penjualan");
             d.noRef = QStringLiteral("-");
             SaleLine l;
             l.kode = kMilkItem;
             l.nama = QStringLiteral("Susu");
             l.jumlah = 1;
             l.satuan = QStringLiteral("PCS");
             // One piece at 12000 gives a line total of 12000. The header totals below repeat that
             // value.
             l.harga = l.hargaasli = 12000;
             l.total = 12000;
             d.lines = {l};
             d.total = d.totals = d.tjumlah = 12000;
             saveSale(db(), d);
         },
         lineRefusal(kMilkItem)},
        {"transfer to the shop window", kMilkItem,
         [&] {
             ShopTransfer t;
             t.tanggal = day;
             t.ket = QStringLiteral("Ke etalase");
             t.lines = {{kMilkItem, QStringLiteral("Susu"), 1, QStringLiteral("PCS")}};
             saveTransfer(db(), t);
         },
         lineRefusal(kMilkItem)},
        {"costing", kMilkItem,
         [&] {
             Costing c;
             c.tanggal = day;
             c.keterangan = QStringLiteral("Pemakaian");
             c.kodePerkiraan = QStringLiteral("06.1105");
             c.perkiraan = QStringLiteral("Biaya Perlengkapan Kantor");
             c.lines = {{kMilkItem, QStringLiteral("Susu"), 1, QStringLiteral("PCS"), 11200, 11200, {}}};
             c.total = 11200;
             saveCosting(db(), c);
         },
         lineRefusal(kMilkItem)},
        {"assembling: a material", kMilkItem, assemble, lineRefusal(kMilkItem)},
        {"assembling: the finished good", kTeaItem, assemble, QStringLiteral("Barang TEH-001 sudah tidak aktif !")},
        {"job estimate", kMilkItem,
         [&] {
             saveEstimate(db(), QStringLiteral("JOB-003"),
                          {{kMilkItem, QStringLiteral("Susu"), 2, QStringLiteral("PCS"), 11200}});
         },
         lineRefusal(kMilkItem)},
        {"job completed into a finished good", kTeaItem,
         [&] {
             JobCompletion j;
             j.job = QStringLiteral("JOB-003");
             j.barang = kTeaItem;
             j.jumlah = QStringLiteral("5");
             j.satuan = QStringLiteral("PCS");
             j.tgltrans = day;
             completeJob(db(), j);
         },
         QStringLiteral("Barang TEH-001 sudah tidak aktif !")},
    };
    // SCOPED_TRACE adds the case name to any failure in this pass, because all cases share the
    // same assertions.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setStatus(c.inactive, QStringLiteral("Tidak Aktif"));
        // The snapshot is taken after the status change, so the only difference it can catch is
        // one made by the save.
        const std::vector<QString> before = written();
        try {
            c.save();
            // ADD_FAILURE does not stop the pass. The write check and the second save still run
            // when the refusal is missing.
            ADD_FAILURE() << "an inactive item was taken";
        } catch (const AppError& e) {
            // Both sides are compared as std::string so that a mismatch prints both texts in full.
            EXPECT_EQ(e.text().toStdString(), c.expected.toStdString());
        }
        // An equal snapshot shows that the refusal left no partial rows, for example a header
        // written before its line was checked.
        EXPECT_EQ(written(), before);
        setStatus(c.inactive, QStringLiteral("Aktif"));
        // The same lambda now succeeds with the item active again. This shows the status alone
        // caused the refusal, and this save stays in the database for the following cases.
        EXPECT_NO_THROW(c.save());
    }
}

// Each master record saved with blanks around its codes and names is stored
// as it was checked, without them: the customer's salesman " SL02 " is the
// salesman SL02 a later look-up finds, not a code no salesman has.
TEST_F(StoredAsChecked, CodesAndNamesAreStoredAsTheyWereChecked) {
    struct Case {
        const char* name;
        std::function<void()> save;
        QString query;     // the stored row
        QString expected;  // its columns, "|" between them
    };
    const std::vector<Case> cases = {
        {"customer",
         [&] {
             PartyEntry e;
             PartyRecord& r = e.record;
             r.kode = QStringLiteral(" P900 ");
             r.nama = QStringLiteral(" Toko Baru ");
             r.tgl_registrasi = QDate(2026, 12, 20);
             r.perkiraan = QStringLiteral(" 01.1201 ");
             r.deskripsi = QStringLiteral("Piutang Dagang");
             r.alamat = r.kota = r.propinsi = r.kodepos = r.kontak = r.telepon = r.fax = r.email = r.keterangan =
                 QStringLiteral("-");
             r.kode_sales = QStringLiteral(" SL02 ");
             r.nama_sales = QStringLiteral(" Rina Wulandari ");
             r.barcode = QStringLiteral(" 899100 ");
             e.batasKreditText = QStringLiteral("0.00");
             saveNewParty(db(), PartyKind::Customer, e);
         },
         QStringLiteral("SELECT p.kode, p.nama, p.perkiraan, p.kode_sales, p.nama_sales, p.BARCODE, s.namas "
                        "FROM pelanggan p JOIN salesman s ON s.kodes = p.kode_sales WHERE p.kode = 'P900'"),
         QStringLiteral("P900|Toko Baru|01.1201|SL02|Rina Wulandari|899100|Rina Wulandari")},
        {"customer corrected",
         [&] {
             // An ASSERT inside the lambda returns only from the lambda. The loop then still runs
             // this case's query, which fails on its own.
             std::optional<PartyRecord> stored = loadParty(db(), PartyKind::Customer, QStringLiteral("P001"));
             ASSERT_TRUE(stored);
             // The entry starts from the stored record, so fields not set here keep their stored
             // values. The credit limit is given as text.
             PartyEntry e{*stored, QStringLiteral("25,000,000.00")};
             // Blanks are put on one side only, leading on some fields and trailing on others, so
             // trimming has to handle each side.
             e.record.kode = QStringLiteral(" P001");
             e.record.nama = QStringLiteral("Toko Sumber Rejeki ");
             e.record.kode_sales = QStringLiteral("SL03 ");
             e.record.nama_sales = QStringLiteral(" Agus Prasetyo");
             updateParty(db(), PartyKind::Customer, e);
         },
         QStringLiteral("SELECT p.nama, p.kode_sales, p.nama_sales, s.namas FROM pelanggan p "
                        "JOIN salesman s ON s.kodes = p.kode_sales WHERE p.kode = 'P001'"),
         QStringLiteral("Toko Sumber Rejeki|SL03|Agus Prasetyo|Agus Prasetyo")},
        {"salesman",
         [&] {
             // Code and name are padded on both sides. The three empty fields are left at their
             // defaults.
             saveSalesman(db(), {QStringLiteral(" SL09 "), QStringLiteral(" Dewi Lestari "), {}, {}, {}});
         },
         QStringLiteral("SELECT kodes, namas FROM salesman WHERE kodes = 'SL09'"), QStringLiteral("SL09|Dewi Lestari")},
        {"item",
         [&] {
             NewItem i;
             i.kode = QStringLiteral(" KOP-900 ");
             i.nama = QStringLiteral(" Kopi Bubuk ");
             i.nunit = QStringLiteral(" PCS ");
             i.bunit = QStringLiteral(" DUS ");
             i.konversi = 12;
             i.perkiraan_barang = QStringLiteral(" 01.1301 ");
             i.perkiraan_pendapatan = QStringLiteral(" 04.1101 ");
             i.perkiraan_hpp = QStringLiteral(" 05.1101 ");
             saveNewItem(db(), i);
         },
         QStringLiteral("SELECT kode, nama, nunit, bunit, perkiraan_barang, perkiraan_pendapatan, perkiraan_hpp "
                        "FROM barang WHERE kode = 'KOP-900'"),
         QStringLiteral("KOP-900|Kopi Bubuk|PCS|DUS|01.1301|04.1101|05.1101")},
        {"account",
         [&] {
             AccountEntry a;
             // The query below selects by description alone, because the account number is built
             // from this group and level.
             a.group = &accountGroups()[0];
             a.level = AccountLevel::Group;
             a.number = QStringLiteral(" 9.9999 ");
             a.deskripsi = QStringLiteral(" Kas Cadangan ");
             saveNewAccount(db(), a);
         },
         QStringLiteral("SELECT deskripsi FROM coa WHERE deskripsi LIKE '%Kas Cadangan%'"),
         QStringLiteral("Kas Cadangan")},
        {"assembling group", [&] { addAssemblingGroup(db(), QStringLiteral(" Parsel Lebaran ")); },
         QStringLiteral("SELECT nama FROM gassembling WHERE nama LIKE '%Parsel Lebaran%'"),
         QStringLiteral("Parsel Lebaran")},
        {"job",
         [&] {
             Job j;
             j.kode = QStringLiteral(" JOB-900 ");
             j.nama = QStringLiteral(" Parsel Natal ");
             j.grup = QStringLiteral(" PARSEL ");
             j.kdpelanggan = QStringLiteral(" P001 ");
             j.nmpelanggan = QStringLiteral("Toko Sumber Rejeki");
             j.tanggalmulai = j.tanggalsampai = j.tgltrans = QDate(2026, 12, 20);
             saveJob(db(), j);
         },
         QStringLiteral("SELECT kode, nama, grup, kdpelanggan FROM job WHERE kode = 'JOB-900'"),
         QStringLiteral("JOB-900|Parsel Natal|PARSEL|P001")},
    };
    // ASSERT_NO_THROW ends the whole test at the first save that throws, so later cases are not
    // run against a half-built state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_THROW(c.save());
        // The expected value is a vector of exactly one line, so no matching row, or a duplicate
        // row, fails just as wrong column text does.
        EXPECT_EQ(queryLines(db(), c.query), std::vector<QString>{c.expected});
    }
}
