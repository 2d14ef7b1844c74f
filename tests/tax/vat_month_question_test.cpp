// The question before a write into a settled VAT month: asked exactly when
// one of the figures the month is compared on moves, inside the write's own
// transaction under the save lock, by every writer that can move one.
//
// The sample on 16/12/2026: November exported and settled by "Setor PPN"
// (9,152,429 set off, 1,571,406 carried to December); October settled by
// hand journals. Before November is settled, PT1026Q (S001, Minyak Goreng
// 1 DUS 198,000, VAT 19,800, faktur of 20/10/2026) is bought on 20/10 and
// credited in November.
#include "core/database.h"
#include "core/login_state.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "imports/cashier_import.h"
#include "inventory/cashier_card.h"
#include "ledger/journal_correction.h"
#include "ledger/journal_entry.h"
#include "ledger/vat_periods.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/csv_import.h"
#include "platform/format.h"
#include "purchases/purchase_return.h"
#include "purchases/purchase_save.h"
#include "purchases/supplier_tax_invoice.h"
#include "sales/sale_save.h"
#include "sales/sales_return.h"
#include "support/agreements.h"
#include "support/refusals.h"
#include "support/test_db.h"
#include "tax/coretax_input_match.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"
#include "tax/ppn_tax_numbers.h"
#include "tax/vat_month.h"
#include "tax/vat_month_figures.h"
#include "tax/vat_settlement.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

using namespace bx;
using namespace bx::test;

namespace {

class SettledMonthQuestion : public DbTest {
public:
    Database& book() { return db(); }

protected:
    void SetUp() override {
        runSampleSignedInAsAdmin(db());
        today.emplace(QDate(2026, 12, 16));
        PurchaseDocument p = purchaseOf(QDate(2026, 10, 20), 198000, 19800);
        p.noFakturPajak = QStringLiteral("04002600000077701");
        p.tglFakturPajak = QStringLiteral("20/10/2026");
        p.masaKredit = QStringLiteral("11/2026");
        bought = savePurchase(db(), p).nomor;
        exportNovember(db());
    }
    void TearDown() override {
        setBeforeSaveLockHook({});
        resetLoginState();
    }

public:
    static void exportNovember(Database& d) {
        std::vector<PpnListEntry> list;
        for (const PpnListRow& row : listPpnSales(d, QDate(2026, 11, 1), QDate(2026, 11, 30)))
            list.push_back({row.nomor, true, std::nullopt});
        ASSERT_FALSE(list.empty());
        const CoretaxExport out = buildCoretaxExport(d, list);
        ASSERT_TRUE(out.mismatches.empty());
        QTemporaryDir dir;
        writeCoretaxExport(d, out, dir.filePath(QStringLiteral("faktur_pajak.xml")));
    }
    static PurchaseDocument purchaseOf(const QDate& day, double harga, double ppn) {
        PurchaseDocument doc;
        doc.tanggal = day;
        doc.jatuhTempo = day.addDays(30);
        doc.kodePemasok = QStringLiteral("S001");
        doc.namaPemasok = QStringLiteral("PT Indo Sukses Makmur");
        doc.keterangan = QStringLiteral("Minyak goreng");
        doc.referensi = QStringLiteral("-");
        doc.lines = {{QStringLiteral("MYK-001"), QStringLiteral("Minyak Goreng Bimoli 2 L"), QStringLiteral("1"),
                      QStringLiteral("DUS"), formatStandard(harga), formatStandard(harga), QString(), QString()}};
        doc.subtotal = formatStandard(harga);
        doc.biayaKirim = formatStandard(0);
        doc.ppn = formatStandard(ppn);
        doc.jumlahBayar = formatStandard(harga + ppn);
        doc.payment = PurchasePayment::Kas;
        return doc;
    }
    // A sale of 2 PCS of sugar at 20,000 with VAT 4,400, paid in cash.
    static SaleDocument saleOn(const QDate& day) {
        SaleDocument d;
        d.tanggal = day;
        d.kodePelanggan = QStringLiteral("P001");
        d.namaPelanggan = QStringLiteral("Toko Sumber Rejeki");
        d.keterangan = QStringLiteral("Penjualan");
        d.noRef = QStringLiteral("-");
        SaleLine l;
        l.kode = QStringLiteral("GLA-001");
        l.nama = QStringLiteral("Gula Pasir Gulaku 1 kg");
        l.jumlah = 2;
        l.satuan = QStringLiteral("PCS");
        l.harga = l.hargaasli = 20000;
        l.total = 40000;
        d.lines = {l};
        d.total = 40000;
        d.ppn = 4400;
        d.totals = d.tjumlah = 44400;
        d.payment = SalePayment::Cash;
        return d;
    }
    // The whole return of PT1026Q on `day`, refunded in cash.
    PurchaseReturnDocument returnOfBought(const QDate& day) {
        PurchaseReturnDocument doc;
        doc.tanggal = day;
        doc.kodePemasok = QStringLiteral("S001");
        doc.namaPemasok = QStringLiteral("PT Indo Sukses Makmur");
        doc.keterangan = QStringLiteral("Pengembalian barang");
        doc.wholePurchase = true;
        doc.noPembelian = bought;
        const qint64 id =
            db().scalar(QStringLiteral("SELECT id FROM dpembelian WHERE nomor = ?"), {bought}).toLongLong();
        doc.lines = {{QStringLiteral("MYK-001"), QStringLiteral("Minyak Goreng Bimoli 2 L"), QStringLiteral("1"),
                      QStringLiteral("DUS"), formatStandard(198000), formatStandard(198000), id}};
        doc.subtotal = formatStandard(198000);
        doc.biayaKirim = formatStandard(0);
        doc.ppn = formatStandard(19800);
        doc.totals = formatStandard(217800);
        doc.jumlahBayar = formatStandard(217800);
        doc.sisa = formatStandard(0);
        doc.caraBayar = QStringLiteral("Kas");
        doc.refund = ReturnRefund::Kas;
        return doc;
    }
    // The first November sale with VAT exported, and a return of one unit of
    // its first line dated `day` taking back that unit's share of its VAT.
    SalesReturnDocument returnOfNovemberSale(const QDate& day) {
        const QString sale =
            db().scalar(QStringLiteral("SELECT h.nomor FROM hpenjualan h WHERE h.tanggal >= '2026-11-01' AND "
                                       "h.tanggal < '2026-12-01' AND h.ppn >= 1000 AND EXISTS (SELECT 1 FROM "
                                       "ekspor_coretax_penjualan m WHERE m.nomor = h.nomor) ORDER BY h.nomor "
                                       "LIMIT 1"))
                .toString();
        const std::optional<SaleReturnPick> pick = saleReturnPick(db(), sale);
        SalesReturnDocument d;
        if (!pick || pick->lines.empty()) {
            ADD_FAILURE() << "no November sale to return";
            return d;
        }
        d.tanggal = day;
        d.kodePelanggan = pick->kodePelanggan;
        d.namaPelanggan = pick->pelanggan;
        d.keterangan = QStringLiteral("Pengembalian barang");
        d.namedSale = true;
        d.noTrans = pick->nomor;
        SalesReturnLine l;
        l.kode = pick->lines[0].kode;
        l.nama = pick->lines[0].nama;
        l.jumlah = 1;
        l.satuan = pick->lines[0].satuan;
        l.harga = pick->lines[0].harga;
        l.total = l.harga;
        l.saleLineId = pick->lines[0].saleLineId;
        d.lines = {l};
        d.ppn = proposedReturnCharges(*pick, l.total).ppn;
        d.tjumlah = l.total + d.ppn;
        return d;
    }
    // Every good of `sale` still kept given back on `day`, with the freight
    // and VAT the pick proposes for them (the whole sale's, less earlier
    // returns), refunded in cash.
    SalesReturnDocument wholeReturnOf(const QString& sale, const QDate& day) {
        const std::optional<SaleReturnPick> pick = saleReturnPick(db(), sale);
        SalesReturnDocument d;
        if (!pick || pick->lines.empty()) {
            ADD_FAILURE() << "nothing of " << sale.toStdString() << " to return";
            return d;
        }
        d.tanggal = day;
        d.kodePelanggan = pick->kodePelanggan;
        d.namaPelanggan = pick->pelanggan;
        d.keterangan = QStringLiteral("Pengembalian seluruh barang");
        d.namedSale = true;
        d.noTrans = pick->nomor;
        for (const SaleReturnPickLine& p : pick->lines)
            d.lines.push_back({p.kode, p.nama, p.jumlah, p.satuan, p.harga, p.total, p.saleLineId});
        d.biayaKirim = pick->biayaKirim;
        d.ppn = pick->ppn;
        d.tjumlah = pick->totals;
        return d;
    }
    // A return naming no purchase, of 1 DUS of cooking oil at 100,000 with
    // VAT 11 % = 11,000, to the supplier of PT1126KT0299 (November, no tax
    // invoice number yet), carrying the supplier's invoice `number`.
    PurchaseReturnDocument freeReturnCarrying(const QDate& day, const char* number) {
        const QVariantList supplier =
            db().firstRow(QStringLiteral("SELECT h.kode_pemasok, s.nama FROM hpembelian h JOIN pemasok s ON s.kode = "
                                         "h.kode_pemasok WHERE h.nomor = 'PT1126KT0299'"));
        PurchaseReturnDocument doc;
        if (supplier.isEmpty()) {
            ADD_FAILURE() << "no PT1126KT0299 in the sample";
            return doc;
        }
        doc.tanggal = day;
        doc.kodePemasok = supplier[0].toString();
        doc.namaPemasok = supplier[1].toString();
        doc.keterangan = QStringLiteral("Retur barang");
        doc.noFakturPajak = QString::fromLatin1(number);
        doc.tglFakturPajak = QStringLiteral("02/11/2026");
        doc.lines = {{QStringLiteral("MYK-001"), QStringLiteral("Minyak Goreng Bimoli 2 L"), QStringLiteral("1"),
                      QStringLiteral("DUS"), formatStandard(100000), formatStandard(100000), 0}};
        doc.subtotal = formatStandard(100000);
        doc.biayaKirim = formatStandard(0);
        doc.ppn = formatStandard(11000);
        doc.totals = formatStandard(111000);
        doc.jumlahBayar = formatStandard(111000);
        doc.sisa = formatStandard(0);
        doc.caraBayar = QStringLiteral("Kas");
        doc.refund = ReturnRefund::Kas;
        return doc;
    }
    // A list from Coretax of one row: the sale's faktur `number` in `status`.
    std::vector<WorkbookSheet> listOf(const QString& sale, const char* number, const char* status) {
        const QString path = dir.filePath(QStringLiteral("daftar.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("Nomor Faktur Pajak,Status Faktur,Referensi\n%1,%2,%3\n")
                    .arg(QLatin1String(number), QLatin1String(status), sale)
                    .toUtf8());
        f.close();
        return readSheetFile(path);
    }
    std::vector<WorkbookSheet> cancellationOf(const QString& sale) {
        return listOf(sale, "04002600000099901", "Dibatalkan");
    }
    QString firstExportedNovemberSale() {
        return db()
            .scalar(QStringLiteral("SELECT h.nomor FROM hpenjualan h WHERE h.tanggal >= '2026-11-01' AND "
                                   "h.tanggal < '2026-12-01' AND h.ppn >= 1000 AND EXISTS (SELECT 1 FROM "
                                   "ekspor_coretax_penjualan m WHERE m.nomor = h.nomor) ORDER BY h.nomor LIMIT 1"))
            .toString();
    }
    double number(const QString& sql) { return db().scalar(sql).toDouble(); }

    std::optional<clock::FixedClock> today;
    QString bought;
    QString cancelled;  // the sale whose faktur a case had Coretax cancel
    QTemporaryDir dir;
};

struct WriterCase {
    const char* name;
    std::function<void(SettledMonthQuestion&)> before;  // setup the write needs, before November is settled
    std::function<void(SettledMonthQuestion&)> write;
    const char* month;                                             // the month asked about, "MM/YYYY"
    const char* moved;                                             // a figure named as moving in its line
    const char* written;                                           // what goes up by 1 once written
    std::function<void(SettledMonthQuestion&)> afterSettled = {};  // what came after November was settled
};

class EveryWriterAsks : public SettledMonthQuestion, public ::testing::WithParamInterface<WriterCase> {};

// Each writer that moves a settled month's figures asks naming the month and
// what moves; "Tidak" leaves the database as it was (the write rolled back
// under its lock); "Ya" writes it once.
TEST_P(EveryWriterAsks, AsksWritesNothingOnTidakAndOnceOnYa) {
    const WriterCase& c = GetParam();
    if (c.before) c.before(*this);
    const PostedJournal november = settleVatMonth(db(), 2026, 11);
    ASSERT_FALSE(november.nomor.isEmpty());
    if (c.afterSettled) c.afterSettled(*this);
    const std::vector<QString> before = databaseContents(db());
    const double writtenBefore = number(QString::fromLatin1(c.written));
    try {
        c.write(*this);
        ADD_FAILURE() << "written unasked";
    } catch (const AgreementNeeded& e) {
        const QString line = QStringLiteral("- masa %1 (").arg(QLatin1String(c.month));
        EXPECT_TRUE(e.question().contains(line)) << e.question().toStdString();
        EXPECT_TRUE(e.question().contains(QLatin1String(c.moved))) << e.question().toStdString();
        EXPECT_TRUE(e.question().contains(QStringLiteral("terbaca"))) << e.question().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("yang sudah disetor"))) << e.text().toStdString();
    }
    EXPECT_EQ(databaseContents(db()), before);
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_EQ(agreeingTo([&] { c.write(*this); }).size(), 1);
    EXPECT_EQ(number(QString::fromLatin1(c.written)), writtenBefore + 1);
    EXPECT_TRUE(saveLockFree(db()));
}

const WriterCase kWriters[] = {
    {"Sale",
     {},
     [](SettledMonthQuestion& t) { saveSale(t.book(), SettledMonthQuestion::saleOn(QDate(2026, 11, 20))); },
     "11/2026",
     "PPN penjualan belum diekspor",
     "SELECT count(*) FROM hpenjualan"},
    {"SalesReturn",
     {},
     [](SettledMonthQuestion& t) { saveSalesReturn(t.book(), t.returnOfNovemberSale(QDate(2026, 11, 28))); },
     "11/2026",
     "PPN Keluaran",
     "SELECT count(*) FROM hrjual"},
    {"Purchase",
     {},
     [](SettledMonthQuestion& t) {
         PurchaseDocument p = SettledMonthQuestion::purchaseOf(QDate(2026, 11, 25), 100000, 11000);
         p.noFakturPajak = QStringLiteral("04002600000077702");
         p.tglFakturPajak = QStringLiteral("25/11/2026");
         p.masaKredit = QStringLiteral("11/2026");
         savePurchase(t.book(), p);
     },
     "11/2026",
     "PPN Masukan dikreditkan",
     "SELECT count(*) FROM hpembelian"},
    // Made on 25/10, before November credits the purchase: it comes off November.
    {"PurchaseReturnBeforeCrediting",
     {},
     [](SettledMonthQuestion& t) { savePurchaseReturn(t.book(), t.returnOfBought(QDate(2026, 10, 25))); },
     "11/2026",
     "PPN Masukan dikreditkan",
     "SELECT count(*) FROM hrbeli"},
    {"TillDay",
     [](SettledMonthQuestion& t) {
         t.book().exec(
             QStringLiteral("UPDATE TBL_TRANSAKSI SET TGL_TRANSAKSI = '2026-11-20' WHERE KD_TRANSAKSI = "
                            "'K2-1210-03'"));
         ASSERT_TRUE(test::whenAgreed([&] { return cardCashierLines(t.book()); }).complete());
     },
     [](SettledMonthQuestion& t) {
         // The day's import agreed to; the settled month's question is the test's.
         test::whenAgreed(
             [&] {
                 return importCashierDay(
                     t.book(), {QDate(2026, 11, 20), QDate(2026, 11, 20), QStringLiteral("Kasir 20/11"), false, {}});
             },
             QStringLiteral("cashier-import:"));
     },
     // Sold to "Umum" (no NPWP nor NIK): its VAT of 5,852 counts at once.
     "11/2026", "PPN Keluaran 9,152,429.00 menjadi 9,158,281.00", "SELECT count(*) FROM hpenjualan"},
    {"FakturTypedIntoSettledMonth",
     {},
     [](SettledMonthQuestion& t) {
         setSupplierTaxInvoice(
             t.book(), QStringLiteral("PT1126KT0299"),
             {QStringLiteral("04002600000088801"), QStringLiteral("02/11/2026"), QStringLiteral("11/2026")});
     },
     "11/2026",
     "PPN Masukan dikreditkan",
     "SELECT count(*) FROM hpembelian WHERE no_faktur_pajak IS NOT NULL AND no_faktur_pajak <> ''"},
    {"FakturMovedOffSettledMonth",
     {},
     [](SettledMonthQuestion& t) {
         setSupplierTaxInvoice(
             t.book(), t.bought,
             {QStringLiteral("04002600000077701"), QStringLiteral("20/10/2026"), QStringLiteral("12/2026")});
     },
     "11/2026",
     "PPN Masukan dikreditkan",
     "SELECT count(*) FROM hpembelian WHERE masa_kredit = '2026-12-01'"},
    // A faktur of 10/08: its window August-November is settled whole, so the
    // program proposes August.
    {"CocokkanDenganCoretax",
     {},
     [](SettledMonthQuestion& t) {
         CoretaxInputProposal p;
         p.purchase.nomor = QStringLiteral("PT1126KT0299");
         p.coretax.nomor = QStringLiteral("04002600000088802");
         p.coretax.tanggal = QDate(2026, 8, 10);
         writeInputTaxNumbers(t.book(), {p});
     },
     "08/2026",
     "PPN Masukan dikreditkan",
     "SELECT count(*) FROM hpembelian WHERE no_faktur_pajak IS NOT NULL AND no_faktur_pajak <> ''"},
    // A whole return on 16/12 (December, not settled) of a November sale
    // whose faktur Coretax cancelled after November was settled: the sale
    // needs no faktur any more, so November's VAT still to be sent (its
    // VAT, stood there since the cancellation) falls to 0.00.
    {"WholeReturnOfACancelledSale",
     {},
     [](SettledMonthQuestion& t) { saveSalesReturn(t.book(), t.wholeReturnOf(t.cancelled, QDate(2026, 12, 16))); },
     "11/2026",
     "PPN penjualan belum diekspor",
     "SELECT count(*) FROM hrjual",
     [](SettledMonthQuestion& t) {
         t.cancelled = t.firstExportedNovemberSale();
         test::whenAgreed(
             [&] { return storeCoretaxTaxNumbers(t.book(), t.cancellationOf(t.cancelled), {t.cancelled}); });
     }},
    // A return of 28/11 naming no purchase carries 04002600000088803, which
    // Coretax lists for PT1126KT0299 (02/11): written, the purchase is
    // credited in December (November settled), the return ties to it and,
    // made before December, comes off December's credit instead of
    // November's: November's credited input VAT rises by its 11,000.
    {"CocokkanDenganCoretaxTiesAFreeReturn",
     [](SettledMonthQuestion& t) {
         savePurchaseReturn(t.book(), t.freeReturnCarrying(QDate(2026, 11, 28), "04002600000088803"));
     },
     [](SettledMonthQuestion& t) {
         CoretaxInputProposal p;
         p.purchase.nomor = QStringLiteral("PT1126KT0299");
         p.coretax.nomor = QStringLiteral("04002600000088803");
         p.coretax.tanggal = QDate(2026, 11, 2);
         writeInputTaxNumbers(t.book(), {p});
     },
     "11/2026", "PPN Masukan dikreditkan",
     "SELECT count(*) FROM hpembelian WHERE no_faktur_pajak IS NOT NULL AND no_faktur_pajak <> ''"},
    // The same number typed on the purchase ("Faktur Pajak Pemasok", F2),
    // credited in December: the free return follows it off November's
    // credit.
    {"FakturTypedTiesAFreeReturn",
     [](SettledMonthQuestion& t) {
         savePurchaseReturn(t.book(), t.freeReturnCarrying(QDate(2026, 11, 28), "04002600000088803"));
     },
     [](SettledMonthQuestion& t) {
         setSupplierTaxInvoice(
             t.book(), QStringLiteral("PT1126KT0299"),
             {QStringLiteral("04002600000088803"), QStringLiteral("02/11/2026"), QStringLiteral("12/2026")});
     },
     "11/2026", "PPN Masukan dikreditkan",
     "SELECT count(*) FROM hpembelian WHERE no_faktur_pajak IS NOT NULL AND no_faktur_pajak <> ''"},
    {"ListCancellation",
     {},
     [](SettledMonthQuestion& t) {
         const QString sale = t.firstExportedNovemberSale();
         storeCoretaxTaxNumbers(t.book(), t.cancellationOf(sale), {sale});
     },
     "11/2026",
     "PPN Keluaran",
     "SELECT count(*) FROM batal_coretax"},
    // A late sale of November (saved after the month was settled, its own
    // question agreed to), never exported, given its number by a list from
    // Coretax: sent now, its VAT of 4,400 comes into November's output VAT.
    {"ListNumber",
     {},
     [](SettledMonthQuestion& t) {
         const QString sale = t.book()
                                  .scalar(QStringLiteral("SELECT nomor FROM hpenjualan WHERE tanggal = '2026-11-20' "
                                                         "AND ppn = 4400 ORDER BY id DESC LIMIT 1"))
                                  .toString();
         storeCoretaxTaxNumbers(t.book(), t.listOf(sale, "04002600000099902", "APPROVED"), {});
     },
     "11/2026",
     "PPN Keluaran",
     "SELECT count(*) FROM hpenjualan WHERE no_faktur_pajak = '04002600000099902'",
     [](SettledMonthQuestion& t) {
         test::whenAgreed([&] { return saveSale(t.book(), SettledMonthQuestion::saleOn(QDate(2026, 11, 20))); });
     }},
    // A journal of 10/12 paying PPN Keluaran from the bank: a hand payment
    // of November, which settled with nothing to pay, so all 100,000 is paid
    // above it and carried on with its surplus.
    {"HandPaymentJournal",
     {},
     [](SettledMonthQuestion& t) {
         ManualJournal j;
         j.tanggal = QDate(2026, 12, 10);
         j.noRef = QStringLiteral("PPN-11");
         j.keterangan = QStringLiteral("Bayar PPN November");
         j.lines.push_back({QStringLiteral("02.1201"), QString(), QStringLiteral("100,000.00"), QString()});
         j.lines.push_back({QStringLiteral("01.1104"), QString(), QString(), QStringLiteral("100,000.00")});
         // Kept as November's payment (asked first, answered "Ya"): then
         // the question of the month it moves.
         test::whenAgreed([&] { return saveManualJournal(t.book(), j); }, QStringLiteral("ppn-bayar|"));
     },
     "11/2026",
     "dibayar melebihi kurang bayar 0.00 menjadi 100,000.00",
     "SELECT count(*) FROM hjurnal WHERE keterangan = 'Bayar PPN November'"},
    // That payment, saved after November was settled (agreed to), corrected
    // to 150,000: 50,000 more paid on November.
    {"HandPaymentCorrected",
     {},
     [](SettledMonthQuestion& t) {
         JournalCorrection c;
         c.nomor = t.book()
                       .scalar(QStringLiteral("SELECT nomor FROM hjurnal WHERE keterangan = 'Bayar PPN November'"))
                       .toString();
         c.tanggal = QDate(2026, 12, 10);
         c.noRef = QStringLiteral("PPN-11");
         c.keterangan = QStringLiteral("Bayar PPN November dikoreksi");
         t.book().eachRow(
             QStringLiteral("SELECT id, debet FROM djurnal WHERE nomor = ? ORDER BY id"), {c.nomor},
             [&](const QSqlQuery& q) {
                 const bool debit = q.value(1).toDouble() > 0;
                 c.lines.push_back({q.value(0).toLongLong(), debit ? QStringLiteral("150,000.00") : QString(),
                                    debit ? QString() : QStringLiteral("150,000.00")});
             });
         test::whenAgreed([&] { saveJournalCorrection(t.book(), c); }, QStringLiteral("ppn-bayar|"));
     },
     "11/2026",
     "dibayar melebihi kurang bayar 100,000.00 menjadi 150,000.00",
     "SELECT count(*) FROM hjurnal WHERE keterangan = 'Bayar PPN November dikoreksi'",
     [](SettledMonthQuestion& t) {
         ManualJournal j;
         j.tanggal = QDate(2026, 12, 10);
         j.noRef = QStringLiteral("PPN-11");
         j.keterangan = QStringLiteral("Bayar PPN November");
         j.lines.push_back({QStringLiteral("02.1201"), QString(), QStringLiteral("100,000.00"), QString()});
         j.lines.push_back({QStringLiteral("01.1104"), QString(), QString(), QStringLiteral("100,000.00")});
         test::whenAgreed([&] { return saveManualJournal(t.book(), j); });
     }},
    {"StartingSurplus",
     {},
     [](SettledMonthQuestion& t) { setVatStartingSurplus(t.book(), 150000, QDate(2026, 11, 1)); },
     "11/2026",
     "lebih bayar dibawa masuk 0.00 menjadi 150,000.00",
     "SELECT count(*) FROM tambahan WHERE Status = 'ppnlbawal' "
     "AND aplikasi = '150000.00'"},
};

INSTANTIATE_TEST_SUITE_P(SettledVatMonth, EveryWriterAsks, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<WriterCase>& i) { return std::string(i.param.name); });

// A December return of a purchase credited in settled November takes its
// VAT off December: nothing of November moves, nothing is asked. November's
// figures read the same after it.
TEST_F(SettledMonthQuestion, ADecemberReturnOfANovemberCreditedPurchaseAsksNothing) {
    settleVatMonth(db(), 2026, 11);
    const VatSettlement before = vatSettlementOf(db(), 2026, 11);
    EXPECT_TRUE(agreeingTo([&] { savePurchaseReturn(db(), returnOfBought(QDate(2026, 12, 16))); }).isEmpty());
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM hrbeli WHERE no_trans = '%1'").arg(bought)), 1);
    const VatSettlement after = vatSettlementOf(db(), 2026, 11);
    EXPECT_EQ(after.month.credited, before.month.credited);
    EXPECT_FALSE(after.changedSinceSettled());
    // And a December sale: the running month, settled by nobody, with no
    // settled month after it: no month's figures are worked out for it.
    int worked = 0;
    setVatMonthFiguresReader([&](Database& d, const QDate& month) {
        ++worked;
        return vatMonthFigures(d, month);
    });
    EXPECT_TRUE(agreeingTo([&] { saveSale(db(), saleOn(QDate(2026, 12, 16))); }).isEmpty());
    registerVatMonthFigures();
    EXPECT_EQ(worked, 0);
}

// A return whose VAT stands off its goods' share (Rp 100 above it), dated in
// settled November: both questions are asked, each once, the share's first
// (before the save lock) and the month's after it (under the lock). "Ya" to
// the share and "Tidak" to the month writes nothing; "Ya" to both saves.
TEST_F(SettledMonthQuestion, AReturnOffItsShareIntoASettledMonthAsksBothQuestions) {
    settleVatMonth(db(), 2026, 11);
    SalesReturnDocument d = returnOfNovemberSale(QDate(2026, 11, 28));
    const QString share = formatStandard(d.ppn);
    d.ppn += 100;
    d.tjumlah += 100;
    const std::vector<QString> before = databaseContents(db());
    const double returns = number(QStringLiteral("SELECT count(*) FROM hrjual"));
    QStringList keys;
    for (int asked = 0; asked < 2; ++asked) {
        const AgreementScope agreed(keys);
        try {
            saveSalesReturn(db(), d);
            ADD_FAILURE() << "written unasked";
            break;
        } catch (const AgreementNeeded& e) {
            if (asked == 0) {
                EXPECT_TRUE(e.question().contains(share) && e.question().contains(formatStandard(d.ppn)))
                    << e.question().toStdString();
                keys << e.key();  // "Ya" to the share
            } else {
                EXPECT_TRUE(e.question().contains(QStringLiteral("- masa 11/2026 ("))) << e.question().toStdString();
            }
        }
        EXPECT_EQ(databaseContents(db()), before);
        EXPECT_TRUE(saveLockFree(db()));
    }
    const QStringList asked = agreeingTo([&] { saveSalesReturn(db(), d); });
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].contains(share)) << asked[0].toStdString();
    EXPECT_TRUE(asked[1].contains(QStringLiteral("- masa 11/2026 ("))) << asked[1].toStdString();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM hrjual")), returns + 1);
    EXPECT_TRUE(saveLockFree(db()));
}

// A late sale into settled November says what November will read: its VAT
// of 4,400 waits to be exported ("BELUM FINAL"), then the month reads
// "BERUBAH sejak disetor" with output VAT up by 4,400, all of it set off
// (November's surplus covers it) and the surplus carried on down by it.
TEST_F(SettledMonthQuestion, TheQuestionSaysWhatTheMonthWillRead) {
    const PostedJournal november = settleVatMonth(db(), 2026, 11);
    const QStringList asked = agreeingTo([&] { saveSale(db(), saleOn(QDate(2026, 11, 20))); });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Penjualan mengubah PPN masa yang sudah disetor:\n- masa "
                                                   "11/2026 (disetor dengan jurnal %1): PPN penjualan belum "
                                                   "diekspor 0.00 menjadi 4,400.00; terbaca \"BELUM FINAL\" "
                                                   "sampai 1 penjualan ber-PPN (PPN 4,400.00) diekspor ke Coretax, "
                                                   "lalu \"BERUBAH sejak disetor\": selisih PPN Keluaran "
                                                   "4,400.00, dikompensasikan 4,400.00, lebih bayar -4,400.00 "
                                                   "belum dibukukan")
                                        .arg(november.nomor)))
        << asked[0].toStdString();
}

struct RacingWrite {
    const char* name;
    std::function<void(SettledMonthQuestion&)> write;
};

class RacingSettlement : public SettledMonthQuestion, public ::testing::WithParamInterface<RacingWrite> {};

// Two workstations: "Setor PPN" of November on the other workstation lands
// between what this one's save did before its lock and its lock (the seam
// runs the whole settlement there). The write's check under the lock sees
// November settled: a sale, a sales return and a list's cancellation are
// each asked, never written silently; agreed, each is written once.
TEST_P(RacingSettlement, ASettlementOnAnotherWorkstationBeforeTheLockIsSeenUnderIt) {
    std::unique_ptr<Database> other = m_db.openSecond();
    bool settled = false;
    setBeforeSaveLockHook([&](Database& d) {
        if (&d != &db() || settled) return;
        settled = true;
        settleVatMonth(*other, 2026, 11);
    });
    const std::vector<QString> before = databaseContents(db());
    try {
        GetParam().write(*this);
        ADD_FAILURE() << "written silently into a month settled meanwhile";
    } catch (const AgreementNeeded& e) {
        EXPECT_TRUE(e.question().contains(QStringLiteral("- masa 11/2026 ("))) << e.question().toStdString();
    }
    setBeforeSaveLockHook({});
    ASSERT_TRUE(settled);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM ppn_setor")), 1);
    EXPECT_EQ(agreeingTo([&] { GetParam().write(*this); }).size(), 1);
    EXPECT_NE(databaseContents(db()), before);
    EXPECT_TRUE(saveLockFree(db()));
}

const RacingWrite kRacingWrites[] = {
    {"Sale", [](SettledMonthQuestion& t) { saveSale(t.book(), SettledMonthQuestion::saleOn(QDate(2026, 11, 20))); }},
    {"SalesReturn",
     [](SettledMonthQuestion& t) { saveSalesReturn(t.book(), t.returnOfNovemberSale(QDate(2026, 11, 28))); }},
    {"ListCancellation",
     [](SettledMonthQuestion& t) {
         const QString sale = t.firstExportedNovemberSale();
         storeCoretaxTaxNumbers(t.book(), t.cancellationOf(sale), {sale});
     }},
};

INSTANTIATE_TEST_SUITE_P(SettledVatMonth, RacingSettlement, ::testing::ValuesIn(kRacingWrites),
                         [](const ::testing::TestParamInfo<RacingWrite>& i) { return std::string(i.param.name); });

// The other order: this workstation's sale lands first, under its lock, into
// November not settled yet (nothing to ask); "Setor PPN" on the other
// workstation, worked out before it, reads the month again under its own
// lock and books nothing (the sale is not exported yet).
TEST_F(SettledMonthQuestion, ASaleBeforeTheSettlementsLockMakesTheSettlementStop) {
    std::unique_ptr<Database> other = m_db.openSecond();
    bool saved = false;
    setBeforeSaveLockHook([&](Database& d) {
        if (&d != other.get() || saved) return;
        saved = true;
        EXPECT_TRUE(agreeingTo([&] { saveSale(db(), saleOn(QDate(2026, 11, 20))); }).isEmpty());
    });
    try {
        settleVatMonth(*other, 2026, 11);
        ADD_FAILURE() << "settled over a sale it did not count";
    } catch (const RuleError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Masa 11/2026 belum final: 1 penjualan ber-PPN (PPN 4,400.00)")))
            << e.text().toStdString();
    }
    setBeforeSaveLockHook({});
    EXPECT_TRUE(saved);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM ppn_setor")), 0);
}

}  // namespace

namespace {

// A supplier's invoice typed for a month filed outside the program is refused
// by the purchase's save, naming the month to use, with nothing written: the
// sample's October (before November, the first month the program settles),
// and, when another workstation declares December the first month between
// this save's checks and its lock, November, seen under the lock.
TEST_F(SettledMonthQuestion, AnInvoiceTypedIntoAMonthFiledOutsideIsRefusedByThePurchasesSaveUnderItsLock) {
    struct Case {
        const char* name;
        const char* invoiceDate;
        const char* month;
        bool declaredMeanwhile;
        const char* refusal;
    };
    const Case cases[] = {
        {"October", "20/10/2026", "10/2026", false,
         "Masa Kredit 10/2026 sudah dilaporkan di luar program (program menyetor mulai masa 11/2026): PPN Masukan "
         "faktur ini dikreditkan pada Masa 11/2026 !"},
        {"November, declared meanwhile", "20/11/2026", "11/2026", true,
         "Masa Kredit 11/2026 sudah dilaporkan di luar program (program menyetor mulai masa 12/2026): PPN Masukan "
         "faktur ini dikreditkan pada Masa 12/2026 !"},
    };
    std::unique_ptr<Database> other = m_db.openSecond();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool declared = false;
        setBeforeSaveLockHook([&](Database& d) {
            if (&d != &db() || declared || !c.declaredMeanwhile) return;
            declared = true;
            whenAgreed([&] { setVatStartingSurplus(*other, 0, QDate(2026, 12, 1)); });
        });
        PurchaseDocument p = purchaseOf(QDate(2026, 12, 5), 100000, 11000);
        p.noFakturPajak = QStringLiteral("04002600000099901");
        p.tglFakturPajak = QString::fromLatin1(c.invoiceDate);
        p.masaKredit = QString::fromLatin1(c.month);
        const std::vector<QString> before = databaseContents(db());
        const double purchases = number(QStringLiteral("SELECT count(*) FROM hpembelian"));
        const double journals = number(QStringLiteral("SELECT count(*) FROM hjurnal"));
        EXPECT_EQ(refusalOf([&] { savePurchase(db(), p); }), QString::fromLatin1(c.refusal));
        setBeforeSaveLockHook({});
        EXPECT_EQ(declared, c.declaredMeanwhile);
        // Nothing of the purchase written (the other workstation wrote its
        // declaration).
        if (!c.declaredMeanwhile) EXPECT_EQ(databaseContents(db()), before);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM hpembelian")), purchases);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM hjurnal")), journals);
        EXPECT_TRUE(saveLockFree(db()));
    }
}

}  // namespace
