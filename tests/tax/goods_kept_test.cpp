// What a buyer kept of a sale whose faktur Coretax cancelled: each sale line
// less its own returns, in the line's own unit, at its price and discount,
// by each road that gives the sale its faktur again (the program's re-issue,
// a number typed, a row of a list read from Coretax). Every figure is worked
// by hand; sales and returns are written straight into the tables (PPN
// Keluaran 02.1201, customer P002 with an NPWP). SUS-001 comes in PCS and
// DUS of 12 PCS, MIE-002 and KOPI in PCS only. Each sale is dated 20
// November and sent as 04002600000001301 (then cancelled); each return is
// dated 16 December with VAT 11 % of its goods.
#include "core/database.h"
#include "core/login_state.h"
#include "core/purge.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "reports/report_definition.h"
#include "reports/report_query.h"
#include "reports/report_registry.h"
#include "sales/sale_export_mark.h"
#include "support/agreements.h"
#include "support/checked.h"
#include "support/test_db.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"
#include "tax/ppn_faktur_state.h"
#include "tax/ppn_reconciliation.h"
#include "tax/ppn_reports.h"
#include "tax/ppn_tax_numbers.h"
#include "tax/sale_goods_kept.h"
#include "tax/vat_month.h"
#include "tax/vat_month_report.h"
#include "tax/vat_settlement.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace bx;
using namespace bx::test;

namespace {

const QString kSale = QStringLiteral("ST1126KT0001");
const QString kFirst = QStringLiteral("04002600000001301");

// Sen as the file writes them: "606800.00".
QString amountText(qint64 sen) { return QString::number(double(sen) / 100.0, 'f', 2); }

struct SoldRow {
    const char* kode;
    double jumlah;
    const char* satuan;
    double harga;          // after discount, per `satuan`
    double hargaAsli = 0;  // 0: as `harga`
    const char* disc = "0";
};

struct BackRow {
    int saleLine;  // 1-based line of the sale it takes back; 0: a free row
    double jumlah;
    const char* satuan;
    double harga;
    bool linked = true;  // stored with its sale line (false: as before this version)
};

class GoodsKept : public DbTest {
protected:
    void SetUp() override {
        loginState().userId = "AD";
        Database& d = db();
        d.exec(
            QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, tingkat) VALUES ('02.1201', 'PPN Keluaran', 'D')"));
        d.exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'pj'"));
        d.exec(QStringLiteral(
            "INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('pj', '02.1201', 'PPN Keluaran')"));
        d.exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, npwp, nitku) VALUES ('K', 'Toko', "
                           "'01.234.567.8-999.000', '0012345678999000000000')"));
        d.exec(
            QStringLiteral("INSERT INTO pelanggan (kode, nama, alamat, kota, npwp) VALUES "
                           "('P002', 'Toko Maju', 'Jl. Merdeka 10', 'Bandung', '01.234.567.8-901.000')"));
        d.exec(
            QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi) VALUES ('SUS-001', 'Susu', "
                           "'PCS', 'DUS', 12), ('MIE-002', 'Mie', 'PCS', 'PCS', 1), ('KOPI', 'Kopi', 'PCS', "
                           "'PCS', 1)"));
    }
    void TearDown() override { resetLoginState(); }

    // The sale, sent and numbered, then cancelled in Coretax.
    void sellAndCancel(const std::vector<SoldRow>& rows) {
        sell(rows);
        read({{kFirst, "Dibatalkan", nullptr}});
    }
    // The sale, sent and numbered (`numbered`: its number read back).
    void sell(const std::vector<SoldRow>& rows, bool numbered = true) {
        double total = 0;
        for (const SoldRow& r : rows) {
            const double line = r.harga * r.jumlah;
            total += line;
            db().exec(
                QStringLiteral("INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, satuan2, satuan3, "
                               "harga, hargaasli, Disc, total, jml_kembali, sisa) VALUES (?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, 0, ?)"),
                {kSale, QString(r.kode), QString(r.kode), r.jumlah, QString(r.satuan), QString(r.satuan),
                 QString(r.satuan), r.harga, r.hargaAsli > 0 ? r.hargaAsli : r.harga, QString(r.disc), line, r.jumlah});
        }
        const double ppn = std::round(total * 11.0) / 100.0;
        db().exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, "
                                 "total, biaya_kirim, ppn, totals, tipe) VALUES (?, '2026-11-20', 'Penjualan', 'P002', "
                                 "'Toko Maju', ?, 0, ?, ?, 'jl')"),
                  {kSale, total, ppn, total + ppn});
        journal("GL-" + kSale, "2026-11-20", kSale, 0, ppn);
        db().exec(
            QStringLiteral("INSERT INTO ekspor_coretax (kode, waktu, file, jumlah_file, jumlah_faktur, user_id) "
                           "VALUES ('E1', '2026-11-25 09:00:00', 'faktur.xml', 1, 1, 'AD')"));
        db().exec(QStringLiteral("INSERT INTO ekspor_coretax_penjualan (ekspor, nomor) VALUES ('E1', ?)"), {kSale});
        keepSalesExported(db(), {kSale});
        if (numbered) read({{kFirst, "APPROVED", nullptr}});
    }
    // A return of the sale: the rows, each naming its sale line (or none, as stored before).
    void giveBack(const QString& nomor, const std::vector<BackRow>& rows, const char* tanggal = "2026-12-16") {
        double total = 0;
        const std::vector<qint64> ids = saleLineIds();
        for (const BackRow& r : rows) {
            const double line = std::round(r.harga * r.jumlah * 100.0) / 100.0;
            total += line;
            const QVariant link = r.linked && r.saleLine > 0 ? QVariant(ids[size_t(r.saleLine - 1)])
                                                             : QVariant(QMetaType(QMetaType::LongLong));
            db().exec(
                QStringLiteral("INSERT INTO drjual (nomor, kode, nama, jumlah, satuan, harga, total, "
                               "id_dpenjualan) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {nomor, soldItem(r.saleLine), soldItem(r.saleLine), r.jumlah, QString(r.satuan), r.harga, line, link});
        }
        const double ppn = std::round(total * 11.0) / 100.0;
        db().exec(
            QStringLiteral("INSERT INTO hrjual (nomor, tanggal, no_trans, keterangan, kode_pelanggan, pelanggan, "
                           "total, biaya_kirim, ppn, totals) VALUES (?, ?, ?, 'Retur', 'P002', 'Toko Maju', ?, 0, "
                           "?, ?)"),
            {nomor, QString(tanggal), kSale, total, ppn, total + ppn});
        journal("GL-" + nomor, tanggal, nomor, ppn, 0);
    }
    std::vector<qint64> saleLineIds() {
        std::vector<qint64> ids;
        db().eachRow(QStringLiteral("SELECT ID FROM dpenjualan WHERE nomor = ? ORDER BY ID"), {kSale},
                     [&](const QSqlQuery& q) { ids.push_back(q.value(0).toLongLong()); });
        return ids;
    }
    QString soldItem(int line) {
        return db()
            .scalar(QStringLiteral("SELECT kode FROM dpenjualan WHERE nomor = ? ORDER BY ID LIMIT 1 OFFSET ?"),
                    {kSale, std::max(0, line - 1)})
            .toString();
    }
    void journal(const QString& gl, const char* tanggal, const QString& ref, double debet, double kredit) {
        db().exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES (?, ?, "
                                 "?, 'Dokumen', ?, 'um')"),
                  {gl, QString(tanggal), ref, debet + kredit});
        db().exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES (?, "
                                 "?, '02.1201', 'PPN Keluaran', ?, ?)"),
                  {gl, QString(tanggal), debet, kredit});
    }
    struct ListRow {
        QString number;
        const char* status;
        const char* ppn;
    };
    TaxNumbersRead read(const std::vector<ListRow>& rows) {
        WorkbookSheet sheet;
        sheet.name = QStringLiteral("Daftar");
        const bool vat = std::any_of(rows.begin(), rows.end(), [](const ListRow& r) { return r.ppn != nullptr; });
        const char* head[4] = {"Nomor Faktur Pajak", "Status Faktur", "Referensi", "PPN"};
        for (int c = 0; c < (vat ? 4 : 3); ++c) sheet.cells[1][c + 1] = QString(head[c]);
        for (size_t r = 0; r < rows.size(); ++r) {
            sheet.cells[int(r) + 2][1] = rows[r].number;
            sheet.cells[int(r) + 2][2] = QString(rows[r].status);
            sheet.cells[int(r) + 2][3] = kSale;
            if (rows[r].ppn) sheet.cells[int(r) + 2][4] = QString(rows[r].ppn);
        }
        const std::vector<WorkbookSheet> list{sheet};
        QStringList agreed;
        for (const CoretaxCancellation& c : coretaxListCancellations(db(), list)) agreed << c.nomor;
        return storeCoretaxTaxNumbers(db(), list, agreed);
    }
    SaleFaktur state() { return saleFakturStates(db(), {kSale}).value(kSale); }
    qint64 outputSen(int m) {
        return outputVatSenByMonth(db(), QDate(2026, 11, 1), QDate(2026, 12, 1)).value(QDate(2026, m, 1));
    }
    // December's "Retur PPN Keluaran": "return|faktur|VAT to enter|notes".
    QStringList decemberReturns() {
        const reports::ReportRun run =
            reports::runReport(db(), reportdefs::outputVatReturnsReport(),
                               reportdefs::outputVatReturnsArgs(QDate(2026, 12, 1), QDate(2026, 12, 31)));
        QStringList out;
        for (int r = 0; r < run.rows.size(); ++r)
            out << QStringList{run.rows.value(r, QStringLiteral("nomor")).toString(),
                               run.rows.value(r, QStringLiteral("no_faktur_pajak")).toString(),
                               formatStandard(run.rows.value(r, QStringLiteral("ppn")).toDouble()),
                               run.rows.value(r, QStringLiteral("keterangan")).toString()}
                       .join(QLatin1Char('|'));
        return out;
    }
    // The faktur the program would issue now: "item qty unit price discount base" per line.
    QStringList reissue(qint64* vat = nullptr, qint64* booked = nullptr) {
        const CoretaxExport out = buildCoretaxExport(db(), {{kSale, true, std::nullopt}});
        QStringList goods;
        if (out.invoices.size() != 1) return {QStringLiteral("no invoice")};
        for (const CoretaxGoodService& g : out.invoices[0].goods)
            goods << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(g.item, ppnPlain(g.qty), g.satuan, amountText(g.price), amountText(g.totalDiscount),
                              amountText(g.taxBase));
        if (vat) *vat = out.invoices[0].vat();
        if (booked) *booked = out.invoices[0].bookedVat;
        EXPECT_TRUE(out.mismatches.empty());
        return goods;
    }
};

// How the sale gets its faktur again.
enum class Road { Reissue, Typed, ListRow };

struct KeptCase {
    const char* name;
    std::vector<SoldRow> sold;
    std::vector<BackRow> back;
    QStringList goods;  // the re-issue, as reissue() shows it
    qint64 keptSen;     // the base kept
    qint64 vatSen;      // its VAT: 11 % of the base kept
    qint64 returnVatSen;
};

// The cases, each by hand:
//  carton and piece: 24 PCS x 12,900 + 100 x 3,200 + 2 DUS x 606,800 =
//    1,843,200 (VAT 202,752); 1 DUS back (606,800, VAT 66,748): kept
//    309,600 + 320,000 + 606,800 = 1,236,400, VAT 136,004.
//  part of a carton at a lower price: the same sale, 6 PCS of the DUS line
//    back at 50,000 (300,000, VAT 33,000): of 24 PCS 18 kept = 1 DUS
//    (606,800) and 6 PCS (1,213,600 x 6/24 = 303,400, Price 606,800/12 =
//    50,566.67, x 6 = 303,400.02: 0.02 discount); 1,539,800, VAT 169,378.
//  promotion line: 24 x 12,900 + 24 x 11,600 = 588,000; 5 PCS of the
//    second back (58,000, VAT 6,380): kept 309,600 + 19 x 11,600 =
//    530,000, VAT 58,300.
//  the first line at its own price: 5 of the first back (64,500, VAT
//    7,095): 19 x 12,900 + 278,400 = 523,500, VAT 57,585.
//  the promotion line whole at a lower price: 24 x 11,000 (264,000, VAT
//    29,040): 309,600 kept, VAT 34,056.
//  a discount: KOPI 10 x 9,000 (10,000 less 10 %) = 90,000; 4 back: 6 x
//    9,000 = 54,000, VAT 5,940; Price 10,000, discount 6,000.
//  stored before this version: the promotion sale, 5 PCS at 11,600 with no
//    sale line kept: the line at that price, as the promotion line.
const std::vector<KeptCase>& keptCases() {
    static const std::vector<KeptCase> cases{
        {"carton and piece",
         {{"SUS-001", 24, "PCS", 12900}, {"MIE-002", 100, "PCS", 3200}, {"SUS-001", 2, "DUS", 606800}},
         {{3, 1, "DUS", 606800}},
         {"SUS-001 24 PCS 12900.00 0.00 309600.00", "MIE-002 100 PCS 3200.00 0.00 320000.00",
          "SUS-001 1 DUS 606800.00 0.00 606800.00"},
         123640000,
         13600400,
         6674800},
        {"part of a carton at a lower price",
         {{"SUS-001", 24, "PCS", 12900}, {"MIE-002", 100, "PCS", 3200}, {"SUS-001", 2, "DUS", 606800}},
         {{3, 6, "PCS", 50000}},
         {"SUS-001 24 PCS 12900.00 0.00 309600.00", "MIE-002 100 PCS 3200.00 0.00 320000.00",
          "SUS-001 1 DUS 606800.00 0.00 606800.00", "SUS-001 6 PCS 50566.67 0.02 303400.00"},
         153980000,
         16937800,
         3300000},
        {"promotion line",
         {{"SUS-001", 24, "PCS", 12900}, {"SUS-001", 24, "PCS", 11600}},
         {{2, 5, "PCS", 11600}},
         {"SUS-001 24 PCS 12900.00 0.00 309600.00", "SUS-001 19 PCS 11600.00 0.00 220400.00"},
         53000000,
         5830000,
         638000},
        {"the first line at its own price",
         {{"SUS-001", 24, "PCS", 12900}, {"SUS-001", 24, "PCS", 11600}},
         {{1, 5, "PCS", 12900}},
         {"SUS-001 19 PCS 12900.00 0.00 245100.00", "SUS-001 24 PCS 11600.00 0.00 278400.00"},
         52350000,
         5758500,
         709500},
        {"the promotion line whole at a lower price",
         {{"SUS-001", 24, "PCS", 12900}, {"SUS-001", 24, "PCS", 11600}},
         {{2, 24, "PCS", 11000}},
         {"SUS-001 24 PCS 12900.00 0.00 309600.00"},
         30960000,
         3405600,
         2904000},
        {"a discount",
         {{"KOPI", 10, "PCS", 9000, 10000, "10"}},
         {{1, 4, "PCS", 9000}},
         {"KOPI 6 PCS 10000.00 6000.00 54000.00"},
         5400000,
         594000,
         396000},
        {"stored before this version",
         {{"SUS-001", 24, "PCS", 12900}, {"SUS-001", 24, "PCS", 11600}},
         {{2, 5, "PCS", 11600, false}},
         {"SUS-001 24 PCS 12900.00 0.00 309600.00", "SUS-001 19 PCS 11600.00 0.00 220400.00"},
         53000000,
         5830000,
         638000},
    };
    return cases;
}

class KeptByRoad : public GoodsKept, public ::testing::WithParamInterface<std::tuple<size_t, Road>> {};

// Each case by each road: the state, November (the goods kept), December
// (the return is not taken off: the faktur left its goods out) and "Retur
// PPN Keluaran" (nothing to enter, and why).
TEST_P(KeptByRoad, EachLineLessItsOwnReturns) {
    const KeptCase& c = keptCases()[std::get<0>(GetParam())];
    const Road road = std::get<1>(GetParam());
    SCOPED_TRACE(c.name);
    const QString number = QStringLiteral("04002600000001331");
    sellAndCancel(c.sold);
    giveBack(QStringLiteral("SR1226KT0001"), c.back);
    // While none is sent: the goods a faktur issued now would carry.
    EXPECT_EQ(state().state, bx::FakturState::Cancelled);
    EXPECT_EQ(state().carriedDppSen, c.keptSen);
    EXPECT_EQ(state().carriedPpnSen, c.vatSen);
    EXPECT_EQ(outputSen(11), 0);
    qint64 vat = 0, booked = 0;
    EXPECT_EQ(reissue(&vat, &booked), c.goods);
    EXPECT_EQ(booked, c.vatSen);
    EXPECT_LE(std::abs(vat - booked), 100);
    const QString listVat = formatStandard(double(c.vatSen) / 100.0);
    switch (road) {
        case Road::Reissue: {
            QTemporaryDir dir;
            clock::FixedClock at(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
            writeCoretaxExport(db(), buildCoretaxExport(db(), {{kSale, true, std::nullopt}}), dir.filePath("lagi.xml"));
            EXPECT_EQ(read({{number, "APPROVED", qPrintable(listVat)}}).stored, 1);
            break;
        }
        case Road::Typed: EXPECT_EQ(setSaleTaxNumber(db(), kSale, number), number); break;
        case Road::ListRow: EXPECT_EQ(read({{number, "APPROVED", qPrintable(listVat)}}).stored, 1); break;
    }
    const SaleFaktur f = state();
    EXPECT_EQ(f.state, bx::FakturState::Sent);
    EXPECT_EQ(f.number, number);
    EXPECT_EQ(f.carriedDppSen, c.keptSen);
    EXPECT_EQ(f.carriedPpnSen, c.vatSen);
    EXPECT_EQ(outputSen(11), c.vatSen);
    EXPECT_EQ(outputSen(12), 0);
    EXPECT_EQ(decemberReturns(), QStringList{QStringLiteral("SR1226KT0001||0.00|tidak dientri di Coretax (PPN %1): "
                                                            "faktur pengganti %2 sudah tanpa barang ini")
                                                 .arg(formatStandard(double(c.returnVatSen) / 100.0), number)});
}

INSTANTIATE_TEST_SUITE_P(CasesByRoad, KeptByRoad,
                         ::testing::Combine(::testing::Range(size_t(0), size_t(7)),
                                            ::testing::Values(Road::Reissue, Road::Typed, Road::ListRow)));

// A month's download read once, the sale returned before Coretax cancelled
// its faktur. The "carton and piece" sale (1,843,200, VAT 202,752) is sent
// as ...1301; 1 DUS comes back on 16 December (606,800, VAT 66,748), taken
// off December while ...1301 stands. The download cancels ...1301
// ("CANCELED") and gives the sale the number of the faktur that replaces it
// ("APPROVED"), in either order; each row is read against what the same list
// leaves of the sale:
//  the goods kept (1,843,200 - 606,800 = 1,236,400, VAT 136,004): taken;
//    November carries 136,004 and December takes nothing off for the return
//    (the replacement left its goods out).
//  the whole sale (202,752): taken as the whole sale; December takes the
//    return's 66,748 off against it.
//  neither (50,000.00): asked once before anything is written; "Ya" records
//    the list's VAT, base 50,000 x 1,843,200 / 202,752 = 454,545.45, the
//    return left out.
//  two new numbers: the sale is refused whole, both named; nothing is
//    recorded (no cancellation), ...1301 stands at 202,752 and December
//    still takes the return's 66,748 off.
//  ...1301 never read back before the download (the export's mark carries
//    no number): with the goods kept, the export's faktur (202,752) was the
//    one cancelled, its mark goes, and the figures are the first case's;
//    with the whole sale's VAT the export's faktur is taken as the one that
//    stands, its mark given the new number: the third case's figures.
struct DownloadCase {
    const char* name;
    std::vector<const char*> rows;  // "C": ...1301 cancelled; "A<VAT>" a new number approved
    int stored;
    bool voided;  // ...1301 recorded void, replaced by the new number
    int questions;
    const char* number;  // the sale's number after
    qint64 dppSen, ppnSen, decemberSen;
    const char* note = nullptr;  // the one row not taken
    bool numberRead = true;      // ...1301 read back from a list before the download
    int marksLeft = -1;          // the sale's export marks after (-1: none where ...1301 went void, else 1)
};

class DownloadReadOnce : public GoodsKept, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadReadOnce, EachRowIsJudgedAgainstWhatTheListDoesToItsSale) {
    const DownloadCase& c = GetParam();
    sell({{"SUS-001", 24, "PCS", 12900}, {"MIE-002", 100, "PCS", 3200}, {"SUS-001", 2, "DUS", 606800}}, c.numberRead);
    giveBack(QStringLiteral("SR1226KT0001"), {{3, 1, "DUS", 606800}});
    EXPECT_EQ(outputSen(11), 20275200);
    EXPECT_EQ(outputSen(12), -6674800);
    std::vector<ListRow> rows;
    int given = 0;
    for (const char* r : c.rows)
        rows.push_back(r[0] == 'C' ? ListRow{kFirst, "CANCELED", "202,752.00"}
                                   : ListRow{QStringLiteral("0400260000000132%1").arg(++given), "APPROVED", r + 1});
    TaxNumbersRead read1;
    const QStringList asked = agreeingTo([&] { read1 = read(rows); });
    EXPECT_EQ(asked.size(), c.questions) << asked.join('\n').toStdString();
    EXPECT_EQ(read1.stored, c.stored);
    EXPECT_TRUE(read1.cancelled.empty());
    EXPECT_TRUE(read1.replaced.isEmpty()) << read1.replaced.join('\n').toStdString();
    EXPECT_EQ(read1.voided,
              c.voided ? QStringList{QStringLiteral("%1: %2 (CANCELED) dicatat tidak berlaku; penjualan %1 memakai "
                                                    "nomor 04002600000001321 yang berlaku")
                                         .arg(kSale, kFirst)}
                       : QStringList{});
    EXPECT_EQ(read1.notTaken, c.note ? QStringList{QString::fromUtf8(c.note)} : QStringList{});
    // What is recorded is what the message says.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM batal_coretax WHERE no_faktur_pajak = ? AND jenis = "
                                         "'batal'"),
                          {kFirst})
                  .toInt(),
              c.voided ? 1 : 0);
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan WHERE nomor = ?"), {kSale}).toInt(),
        c.marksLeft >= 0 ? c.marksLeft
        : c.voided       ? 0
                         : 1);
    const SaleFaktur f = state();
    EXPECT_EQ(f.state, bx::FakturState::Sent);
    EXPECT_EQ(f.number, QString::fromLatin1(c.number));
    EXPECT_EQ(f.carriedDppSen, c.dppSen);
    EXPECT_EQ(f.carriedPpnSen, c.ppnSen);
    EXPECT_EQ(outputSen(11), c.ppnSen);
    EXPECT_EQ(outputSen(12), c.decemberSen);
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, DownloadReadOnce,
    ::testing::Values(
        DownloadCase{
            "KeptCancellationFirst", {"C", "A136,004.00"}, 1, true, 0, "04002600000001321", 123640000, 13600400, 0},
        DownloadCase{
            "KeptReplacementFirst", {"A136,004.00", "C"}, 1, true, 0, "04002600000001321", 123640000, 13600400, 0},
        DownloadCase{"WholeCancellationFirst",
                     {"C", "A202,752.00"},
                     1,
                     true,
                     0,
                     "04002600000001321",
                     184320000,
                     20275200,
                     -6674800},
        DownloadCase{"WholeReplacementFirst",
                     {"A202,752.00", "C"},
                     1,
                     true,
                     0,
                     "04002600000001321",
                     184320000,
                     20275200,
                     -6674800},
        DownloadCase{
            "NeitherCancellationFirst", {"C", "A50,000.00"}, 1, true, 1, "04002600000001321", 45454545, 5000000, 0},
        DownloadCase{
            "NeitherReplacementFirst", {"A50,000.00", "C"}, 1, true, 1, "04002600000001321", 45454545, 5000000, 0},
        DownloadCase{"TwoNewNumbers",
                     {"C", "A136,004.00", "A136,004.00"},
                     0,
                     false,
                     0,
                     "04002600000001301",
                     184320000,
                     20275200,
                     -6674800,
                     "Sheet Daftar baris 2, 3, 4: penjualan ST1126KT0001 diberi 2 nomor yang berlaku di daftar "
                     "(04002600000001321, 04002600000001322), tidak ada yang diambil, juga pembatalan "
                     "04002600000001301"},
        DownloadCase{"TwoNewNumbersCancellationLast",
                     {"A136,004.00", "A202,752.00", "C"},
                     0,
                     false,
                     0,
                     "04002600000001301",
                     184320000,
                     20275200,
                     -6674800,
                     "Sheet Daftar baris 2, 3, 4: penjualan ST1126KT0001 diberi 2 nomor yang berlaku di daftar "
                     "(04002600000001321, 04002600000001322), tidak ada yang diambil, juga pembatalan "
                     "04002600000001301"},
        DownloadCase{.name = "KeptNumberNotReadBefore",
                     .rows = {"C", "A136,004.00"},
                     .stored = 1,
                     .voided = true,
                     .questions = 0,
                     .number = "04002600000001321",
                     .dppSen = 123640000,
                     .ppnSen = 13600400,
                     .decemberSen = 0,
                     .numberRead = false},
        DownloadCase{.name = "WholeNumberNotReadBefore",
                     .rows = {"A202,752.00", "C"},
                     .stored = 1,
                     .voided = true,
                     .questions = 0,
                     .number = "04002600000001321",
                     .dppSen = 184320000,
                     .ppnSen = 20275200,
                     .decemberSen = -6674800,
                     .numberRead = false,
                     .marksLeft = 1}),
    [](const ::testing::TestParamInfo<DownloadCase>& i) { return std::string(i.param.name); });

// A line of a return stored before this version that two sale lines could
// be: no faktur is issued on a guess; the clerk names the line, the answer is
// kept, and the re-issue follows it.
TEST_F(GoodsKept, AReturnLineTwoSaleLinesCouldBeIsAskedOnceAndKept) {
    sellAndCancel({{"SUS-001", 10, "PCS", 12900}, {"SUS-001", 10, "PCS", 12900}});
    giveBack(QStringLiteral("SR1226KT0001"), {{2, 4, "PCS", 12900, false}});
    EXPECT_THROW(buildCoretaxExport(db(), {{kSale, true, std::nullopt}}), ValidationError);
    EXPECT_THROW(setSaleTaxNumber(db(), kSale, QStringLiteral("04002600000001331")), ValidationError);
    const std::vector<UnlinkedReturnLine> open = unlinkedReturnLines(db(), {kSale});
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(unlinkedReturnLineText(open[0]), "SR1226KT0001 baris 1 (SUS-001 4 PCS x 12,900.00)");
    ASSERT_EQ(open[0].candidates.size(), 2u);
    EXPECT_EQ(saleLineCandidateText(open[0].candidates[1]), "baris 2 (10 PCS x 12,900.00)");
    // A line of another item is no answer.
    EXPECT_THROW(linkReturnLine(db(), open[0].id, open[0].candidates[1].id + 1000), ValidationError);
    linkReturnLine(db(), open[0].id, open[0].candidates[1].id);
    EXPECT_TRUE(unlinkedReturnLines(db(), {kSale}).empty());
    EXPECT_EQ(reissue(),
              (QStringList{"SUS-001 10 PCS 12900.00 0.00 129000.00", "SUS-001 6 PCS 12900.00 0.00 77400.00"}));
    // Kept: another answer for the same line is refused.
    EXPECT_THROW(linkReturnLine(db(), open[0].id, open[0].candidates[0].id), ValidationError);
}

// An answer naming a sale line that cannot hold what its returns take back
// with this one (3 PCS against a return of 4) is refused, and the line that
// can hold it is taken.
TEST_F(GoodsKept, AReturnLineIsNeverTiedToASaleLineTooSmallForIt) {
    sellAndCancel({{"SUS-001", 10, "PCS", 12900}, {"SUS-001", 3, "PCS", 12900}});
    giveBack(QStringLiteral("SR1226KT0001"), {{2, 4, "PCS", 12900, false}});
    const std::vector<UnlinkedReturnLine> open = unlinkedReturnLines(db(), {kSale});
    ASSERT_EQ(open.size(), 1u);
    ASSERT_EQ(open[0].candidates.size(), 2u);
    EXPECT_THROW(linkReturnLine(db(), open[0].id, open[0].candidates[1].id), ValidationError);
    EXPECT_EQ(unlinkedReturnLines(db(), {kSale}).size(), 1u);
    linkReturnLine(db(), open[0].id, open[0].candidates[0].id);
    EXPECT_EQ(reissue(), (QStringList{"SUS-001 6 PCS 12900.00 0.00 77400.00", "SUS-001 3 PCS 12900.00 0.00 38700.00"}));
}

// A return typed on a book of the previous version, its lines stored
// without their sale line, read by its price in its unit first: the line
// at that price, of several the one sold in the return's unit. What a sale
// line records as returned does not decide it (the piece line below
// records the 6 PCS).
//  carton's price a piece: 10 PCS x 12,900 + 4 DUS x 151,700 = 735,800,
//    VAT 80,938; 6 PCS back at 151,700 / 12 = 12,641.67 (the DUS line):
//    kept 129,000 + 3 DUS 455,100 + 606,800 x 6/48 = 75,850 (6 PCS at
//    12,641.67, 0.02 rounding) = 659,950, VAT 11 % = 72,594.50 (the piece
//    line would give 4 x 12,900 + 606,800 = 658,400, VAT 72,424).
//  the piece line's price: 6 PCS at 12,900: kept 4 PCS 51,600 + 606,800 =
//    658,400, VAT 72,424.
//  a carton at the carton's price: 1 DUS at 151,700 (the PCS line is
//    154,800 a DUS): kept 129,000 + 3 DUS 455,100 = 584,100, VAT 64,251.
//  one price in two units: 12 PCS x 12,900 + 1 DUS x 154,800 (12,900 a
//    piece) = 309,600; 6 PCS at 12,900: both lines at that price, the
//    piece line in the return's unit: kept 6 PCS 77,400 + 1 DUS 154,800 =
//    232,200, VAT 25,542.
struct OldTypedCase {
    const char* name;
    std::vector<SoldRow> sold;
    BackRow back;
    std::vector<const char*> goods;
    qint64 vatSen;
};

class OldTypedReturn : public GoodsKept, public ::testing::WithParamInterface<OldTypedCase> {};

TEST_P(OldTypedReturn, IsLinkedByItsPriceInItsUnit) {
    const OldTypedCase& c = GetParam();
    sellAndCancel(c.sold);
    // The previous version recorded the return on the piece line.
    db().exec(QStringLiteral("UPDATE dpenjualan SET jml_kembali = 6, satuan2 = 'PCS' WHERE ID = ?"),
              {saleLineIds().front()});
    giveBack(QStringLiteral("SR1226KT0001"), {c.back});
    EXPECT_TRUE(unlinkedReturnLines(db(), {kSale}).empty());
    EXPECT_TRUE(state().known());
    EXPECT_EQ(state().carriedPpnSen, c.vatSen);
    qint64 vat = 0, booked = 0;
    QStringList goods;
    for (const char* g : c.goods) goods << QString::fromLatin1(g);
    EXPECT_EQ(reissue(&vat, &booked), goods);
    EXPECT_EQ(booked, c.vatSen);
    EXPECT_LE(std::abs(vat - booked), 100);
}

INSTANTIATE_TEST_SUITE_P(
    AtEachLinesPrice, OldTypedReturn,
    ::testing::Values(OldTypedCase{"CartonsPriceAPiece",
                                   {{"SUS-001", 10, "PCS", 12900}, {"SUS-001", 4, "DUS", 151700}},
                                   {2, 6, "PCS", 12641.67, false},
                                   {"SUS-001 10 PCS 12900.00 0.00 129000.00", "SUS-001 3 DUS 151700.00 0.00 455100.00",
                                    "SUS-001 6 PCS 12641.67 0.02 75850.00"},
                                   7259450},
                      OldTypedCase{"PieceLinesPrice",
                                   {{"SUS-001", 10, "PCS", 12900}, {"SUS-001", 4, "DUS", 151700}},
                                   {1, 6, "PCS", 12900, false},
                                   {"SUS-001 4 PCS 12900.00 0.00 51600.00", "SUS-001 4 DUS 151700.00 0.00 606800.00"},
                                   7242400},
                      OldTypedCase{"ACartonAtTheCartonsPrice",
                                   {{"SUS-001", 10, "PCS", 12900}, {"SUS-001", 4, "DUS", 151700}},
                                   {2, 1, "DUS", 151700, false},
                                   {"SUS-001 10 PCS 12900.00 0.00 129000.00", "SUS-001 3 DUS 151700.00 0.00 455100.00"},
                                   6425100},
                      OldTypedCase{"OnePriceInTwoUnits",
                                   {{"SUS-001", 12, "PCS", 12900}, {"SUS-001", 1, "DUS", 154800}},
                                   {1, 6, "PCS", 12900, false},
                                   {"SUS-001 6 PCS 12900.00 0.00 77400.00", "SUS-001 1 DUS 154800.00 0.00 154800.00"},
                                   2554200}),
    [](const ::testing::TestParamInfo<OldTypedCase>& i) { return std::string(i.param.name); });

// The line's room counts every return tied to it, also one read by its
// price: SUS-001 10 PCS x 12,900 and 3 PCS x 11,600 (163,800, VAT 18,018);
// an old return of 1 PCS at 11,600 is the 3 PCS line's; an old return of
// 3 PCS at 12,000 (no line's price) is asked. "baris 2" would make the
// 3 PCS line give back 1 + 3 = 4: refused. "baris 1" is kept: 7 x 12,900
// + 2 x 11,600 = 113,500, VAT 12,485.
TEST_F(GoodsKept, ALineLinkedByPriceCountsAgainstTheLinesRoom) {
    sellAndCancel({{"SUS-001", 10, "PCS", 12900}, {"SUS-001", 3, "PCS", 11600}});
    giveBack(QStringLiteral("SR1226KT0001"), {{2, 1, "PCS", 11600, false}});
    giveBack(QStringLiteral("SR1226KT0002"), {{2, 3, "PCS", 12000, false}});
    const std::vector<UnlinkedReturnLine> open = unlinkedReturnLines(db(), {kSale});
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(unlinkedReturnLineText(open[0]), "SR1226KT0002 baris 1 (SUS-001 3 PCS x 12,000.00)");
    ASSERT_EQ(open[0].candidates.size(), 2u);
    try {
        linkReturnLine(db(), open[0].id, open[0].candidates[1].id);
        ADD_FAILURE() << "a line too small for its returns was taken";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Baris itu penjualan %1 hanya 3 PCS SUS-001, sedangkan retur yang mengambil "
                                           "kembali baris itu menjadi 4 PCS: pilih baris lain.")
                                .arg(kSale));
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM drjual WHERE id_dpenjualan IS NOT NULL")).toInt(), 0);
    linkReturnLine(db(), open[0].id, open[0].candidates[0].id);
    qint64 booked = 0;
    EXPECT_EQ(reissue(nullptr, &booked),
              (QStringList{"SUS-001 7 PCS 12900.00 0.00 90300.00", "SUS-001 2 PCS 11600.00 0.00 23200.00"}));
    EXPECT_EQ(booked, 1248500);
}

// A return line stored before the program kept its sale line, which the
// sale's lines of its item could each be, by each answer state. Sale: SUS-001
// on two lines of 24 PCS; return SR1226KT0001 of 5 PCS at 12,000 (a price
// neither line has: 60,000, VAT 6,600), stored without its sale line.
//  lines alike (12,900 each, 619,200, VAT 68,112): kept 43 x 12,900 =
//    554,700, VAT 61,017, whichever line it took; the figures are known.
//  lines of two prices (12,900 and 11,600, 588,000, VAT 64,680): the goods
//    kept are not known; the sale is carried at 588,000 - 60,000 = 528,000,
//    VAT 64,680 - 6,600 = 58,080 (as booked) and November is not final,
//    naming the sale and where the clerk answers.
//  the same, answered "baris 2" and sent again as ...1331: kept 309,600 +
//    19 x 11,600 = 530,000, VAT 58,300; November is final at 58,300.
//  lines of two prices, the buyer's NPWP cleared since: not counted apart
//    as a sale without identity at a guessed VAT, but not final alike.
struct UnansweredCase {
    const char* name;
    double secondPrice;
    bool answer;
    bool known;
    qint64 dppSen, ppnSen;
    const char* grid;
    bool noIdentity = false;  // the buyer's NPWP cleared since: counted apart while known
};

class UnansweredLine : public GoodsKept, public ::testing::WithParamInterface<UnansweredCase> {};

TEST_P(UnansweredLine, NoFigureRestsOnAGuessedLine) {
    const UnansweredCase& c = GetParam();
    db().exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, tingkat) VALUES ('01.1402', 'PPN Masukan', 'D')"));
    db().exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'pb'"));
    db().exec(
        QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('pb', '01.1402', 'PPN Masukan')"));
    clock::FixedClock at(QDateTime(QDate(2027, 1, 10), QTime(9, 0)));
    sellAndCancel({{"SUS-001", 24, "PCS", 12900}, {"SUS-001", 24, "PCS", c.secondPrice}});
    giveBack(QStringLiteral("SR1226KT0001"), {{2, 5, "PCS", 12000, false}});
    if (c.noIdentity) db().exec(QStringLiteral("UPDATE pelanggan SET npwp = '-' WHERE kode = 'P002'"));
    if (c.answer) {
        const std::vector<UnlinkedReturnLine> open = unlinkedReturnLines(db(), {kSale});
        ASSERT_EQ(open.size(), 1u);
        ASSERT_EQ(open[0].candidates.size(), 2u);
        linkReturnLine(db(), open[0].id, open[0].candidates[1].id);
    }
    const SaleFaktur f = state();
    EXPECT_EQ(f.state, bx::FakturState::Cancelled);
    EXPECT_EQ(f.known(), c.known);
    EXPECT_EQ(f.unanswered, c.known ? QStringList{} : QStringList{QStringLiteral("SR1226KT0001")});
    EXPECT_EQ(f.carriedDppSen, c.dppSen);
    EXPECT_EQ(f.carriedPpnSen, c.ppnSen);
    EXPECT_EQ(fakturStateText(f), c.grid);
    const std::vector<PpnListRow> grid = listPpnSales(db());
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(grid[0].fakturState, c.grid);
    // November while none is sent: not final; the sale named where its answer waits.
    const QString waits = QStringLiteral("baris retur penjualan %1 belum dijawab").arg(kSale);
    const QString road = QStringLiteral("\"Proses\" atau \"No. Faktur Pajak...\" di \"Export Faktur Pajak Keluaran\"");
    const VatSettlement before = vatSettlementOf(db(), 2026, 11);
    EXPECT_FALSE(before.month.isFinal());
    EXPECT_EQ(before.month.notExportedCount, 1);
    EXPECT_EQ(before.month.notExported, double(c.ppnSen) / 100.0);
    const QString refusal = before.settleRefusal();
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("Masa 11/2026 belum final"))) << refusal.toStdString();
    EXPECT_EQ(refusal.contains(waits) && refusal.contains(road), !c.known) << refusal.toStdString();
    reports::ReportRegistry registry;
    reportdefs::registerVatMonthReport(registry);
    const reports::ReportDefinition* summary = registry.find(QStringLiteral("rppnbulan"));
    ASSERT_NE(summary, nullptr);
    const QString status =
        reports::runReport(db(), *summary, {{QStringLiteral("bulan"), 11}, {QStringLiteral("tahun"), 2026}})
            .figures.value(QStringLiteral("status"))
            .toString();
    EXPECT_TRUE(status.startsWith(QStringLiteral("BELUM FINAL"))) << status.toStdString();
    EXPECT_EQ(status.contains(waits), !c.known) << status.toStdString();
    if (!c.answer) {
        // The faktur's lines wait for the answer: not issued, nor a number taken on it.
        if (!c.noIdentity) {
            EXPECT_THROW(buildCoretaxExport(db(), {{kSale, true, std::nullopt}}), ValidationError);
            EXPECT_THROW(setSaleTaxNumber(db(), kSale, QStringLiteral("04002600000001331")), ValidationError);
        }
        EXPECT_EQ(outputSen(11), 0);
        EXPECT_EQ(before.month.noIdentity, 0.0);
        return;
    }
    // Sent again: November is final at the goods kept.
    EXPECT_EQ(setSaleTaxNumber(db(), kSale, QStringLiteral("04002600000001331")), "04002600000001331");
    const VatSettlement after = vatSettlementOf(db(), 2026, 11);
    EXPECT_TRUE(after.month.isFinal());
    EXPECT_EQ(after.month.output, double(c.ppnSen) / 100.0);
    EXPECT_EQ(outputSen(11), c.ppnSen);
    EXPECT_EQ(after.settleRefusal(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    ByAnswer, UnansweredLine,
    ::testing::Values(UnansweredCase{"LinesAlike", 12900, false, true, 55470000, 6101700, "dibatalkan di Coretax"},
                      UnansweredCase{"TwoPrices", 11600, false, false, 52800000, 5808000,
                                     "dibatalkan di Coretax, baris retur belum dijawab"},
                      UnansweredCase{"TwoPricesAnswered", 11600, true, true, 53000000, 5830000,
                                     "dibatalkan di Coretax"},
                      UnansweredCase{"TwoPricesBuyerWithoutNumbers", 11600, false, false, 52800000, 5808000,
                                     "dibatalkan di Coretax, baris retur belum dijawab", true}),
    [](const ::testing::TestParamInfo<UnansweredCase>& i) { return std::string(i.param.name); });

// A cancelled sale given a replacement number (a faktur made in Coretax's own
// form) whose list row holds the whole sale: its return goes against it.
TEST_F(GoodsKept, AListRowOfTheWholeSaleLeavesItsReturnToBeEntered) {
    sellAndCancel({{"SUS-001", 24, "PCS", 12900}, {"SUS-001", 24, "PCS", 11600}});
    giveBack(QStringLiteral("SR1226KT0001"), {{2, 5, "PCS", 11600}});
    const QString number = QStringLiteral("04002600000001331");
    EXPECT_EQ(read({{number, "APPROVED", "64,680.00"}}).stored, 1);
    EXPECT_EQ(state().carriedPpnSen, 6468000);
    EXPECT_EQ(outputSen(11), 6468000);
    EXPECT_EQ(outputSen(12), -638000);
    EXPECT_EQ(decemberReturns().size(), 1);
    EXPECT_TRUE(decemberReturns().value(0).startsWith("SR1226KT0001|" + number + "|6,380.00|"));
}

// A list row giving the cancelled sale a number whose VAT, 50,000.00, is
// neither the whole sale's (64,680) nor the goods kept's (58,300): asked
// before anything is written; "Tidak" leaves the books as they were, "Ya"
// records the faktur at the list's VAT (base 50,000 x 588,000 / 64,680 =
// 454,545.45) leaving the return out, as Coretax holds it.
TEST_F(GoodsKept, AListRowOfOtherGoodsIsAskedBeforeAnythingIsWritten) {
    sellAndCancel({{"SUS-001", 24, "PCS", 12900}, {"SUS-001", 24, "PCS", 11600}});
    giveBack(QStringLiteral("SR1226KT0001"), {{2, 5, "PCS", 11600}});
    const QString number = QStringLiteral("04002600000001331");
    try {
        read({{number, "APPROVED", "50,000.00"}});
        ADD_FAILURE() << "a faktur of other goods was taken unasked";
    } catch (const AgreementNeeded& e) {
        EXPECT_TRUE(e.question().contains(QStringLiteral("- %1: %2 PPN 50,000.00 (seluruh penjualan 64,680.00, "
                                                         "barang yang tidak diretur 58,300.00)")
                                              .arg(kSale, number)))
            << e.question().toStdString();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM faktur_nomor")).toInt(), 0);
    EXPECT_EQ(state().state, bx::FakturState::Cancelled);
    const QStringList asked = agreeingTo([&] { read({{number, "APPROVED", "50,000.00"}}); });
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(state().number, number);
    EXPECT_EQ(state().carriedPpnSen, 5000000);
    EXPECT_EQ(state().carriedDppSen, 45454545);
    EXPECT_EQ(outputSen(11), 5000000);
    EXPECT_EQ(outputSen(12), 0);
}

// An older download's APPROVED row for the number Coretax cancelled, with the
// whole sale's VAT, after the goods kept were sent again: named as the void
// number it is, not as another faktur by its VAT.
TEST_F(GoodsKept, AVoidNumberIsNamedVoidBeforeItsVatIsCompared) {
    sellAndCancel({{"SUS-001", 24, "PCS", 12900}, {"SUS-001", 24, "PCS", 11600}});
    giveBack(QStringLiteral("SR1226KT0001"), {{2, 5, "PCS", 11600}});
    setSaleTaxNumber(db(), kSale, QStringLiteral("04002600000001331"));
    // Whatever VAT the row shows: the sale's, or one no faktur of it holds.
    for (const char* vat : {"64,680.00", "12,345.00"}) {
        SCOPED_TRACE(vat);
        const TaxNumbersRead r = read({{kFirst, "APPROVED", vat}});
        EXPECT_EQ(r.stored, 0);
        ASSERT_EQ(r.notTaken.size(), 1);
        EXPECT_TRUE(r.notTaken[0].contains("dibatalkan di Coretax")) << r.notTaken[0].toStdString();
        EXPECT_FALSE(r.notTaken[0].contains("bukan faktur penjualan ini")) << r.notTaken[0].toStdString();
    }
}

// Purging November keeps the re-issued sale while its December return stays:
// December still takes nothing off for the return the faktur left out.
TEST_F(GoodsKept, PurgeKeepsACancelledSaleWhileItsReturnStays) {
    sellAndCancel({{"SUS-001", 24, "PCS", 12900}, {"SUS-001", 24, "PCS", 11600}});
    giveBack(QStringLiteral("SR1226KT0001"), {{2, 5, "PCS", 11600}});
    setSaleTaxNumber(db(), kSale, QStringLiteral("04002600000001331"));
    EXPECT_EQ(outputSen(12), 0);
    AgreementScope yes({QStringLiteral("purge:2026-11-30")});
    const PurgeResult sales = purgeStep(db(), PurgeStep::Sales, QDate(2026, 11, 30));
    EXPECT_EQ(sales.keptTogether, 1);
    EXPECT_EQ(sales.headers, 0);
    EXPECT_EQ(outputSen(12), 0);
    EXPECT_EQ(state().carriedPpnSen, 5830000);
    // Purged with its returns, the sale and its records go.
    AgreementScope later({QStringLiteral("purge:2026-12-31")});
    EXPECT_EQ(purgeStep(db(), PurgeStep::Sales, QDate(2026, 12, 31)).headers, 1);
    EXPECT_EQ(purgeStep(db(), PurgeStep::SalesReturns, QDate(2026, 12, 31)).headers, 1);
    for (const char* table : {"faktur_nomor", "faktur_nomor_retur", "batal_coretax", "hpenjualan", "hrjual"})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 0) << table;
}

// A sale returned on 28/11, cancelled in Coretax, returned again on 10/12
// and purged up to 30/11 (its faktur's number typed before the purge or
// after it): the sale stays for its December return, and its November
// return with it, so the faktur carries the goods kept. By hand: 24 PCS
// SUS-001 x 12,900 = 309,600 + 100 PCS MIE-002 x 3,200 = 320,000: 629,600,
// VAT 69,256; back on 28/11 4 PCS SUS-001 = 51,600 (VAT 5,676), on 10/12
// 10 PCS MIE-002 = 32,000 (VAT 3,520). Kept: 20 x 12,900 = 258,000 +
// 90 x 3,200 = 288,000: 546,000, VAT 11 % = 60,060 (without the November
// return it would be 597,600, VAT 65,736).
class PurgeBetweenReturns : public GoodsKept, public ::testing::WithParamInterface<bool> {};

TEST_P(PurgeBetweenReturns, TheFakturOfTheKeptSaleCarriesTheGoodsKept) {
    const bool typedFirst = GetParam();
    const QString number = QStringLiteral("04002600000001331");
    const QStringList kept{"SUS-001 20 PCS 12900.00 0.00 258000.00", "MIE-002 90 PCS 3200.00 0.00 288000.00"};
    sell({{"SUS-001", 24, "PCS", 12900}, {"MIE-002", 100, "PCS", 3200}});
    giveBack(QStringLiteral("SR1126KT0001"), {{1, 4, "PCS", 12900}}, "2026-11-28");
    read({{kFirst, "Dibatalkan", nullptr}});
    giveBack(QStringLiteral("SR1226KT0001"), {{2, 10, "PCS", 3200}}, "2026-12-10");
    qint64 booked = 0;
    ASSERT_EQ(reissue(nullptr, &booked), kept);
    ASSERT_EQ(booked, 6006000);
    if (typedFirst) {
        ASSERT_EQ(setSaleTaxNumber(db(), kSale, number), number);
    }

    const PurgeResult sales = whenAgreed([&] { return purgeStep(db(), PurgeStep::Sales, QDate(2026, 11, 30)); });
    const PurgeResult returns =
        whenAgreed([&] { return purgeStep(db(), PurgeStep::SalesReturns, QDate(2026, 11, 30)); });
    EXPECT_EQ(sales.keptTogether, 1);
    EXPECT_EQ(sales.headers, 0);
    EXPECT_EQ(returns.keptTogether, 1) << "the November return stays with its sale";
    EXPECT_EQ(returns.headers, 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM drjual")).toInt(), 2);

    if (!typedFirst) {
        EXPECT_EQ(reissue(nullptr, &booked), kept);
        EXPECT_EQ(booked, 6006000);
        EXPECT_EQ(setSaleTaxNumber(db(), kSale, number), number);
    }
    const SaleFaktur f = state();
    EXPECT_EQ(f.number, number);
    EXPECT_EQ(f.carriedDppSen, 54600000);
    EXPECT_EQ(f.carriedPpnSen, 6006000);
    EXPECT_EQ(outputSen(11), 6006000);
    EXPECT_EQ(outputSen(12), 0);
}

INSTANTIATE_TEST_SUITE_P(NumberTyped, PurgeBetweenReturns, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "BeforeThePurge" : "AfterThePurge");
                         });

}  // namespace
