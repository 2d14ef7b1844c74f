// The sample's November fakturs after a cancellation, each faktur compared as
// it was sent. CV Berkah Abadi (NPWP 0023456789617000) bought, at 11 % VAT:
//
//   ST1126KT1441  MIE-002 272 x 3,200 + SUS-001 115 x 12,900   2,353,900  VAT 258,929  ...1215
//   ST1126KT1428  SUS-001 97 x 12,900 + TEH-002 43 x 6,400     1,526,500  VAT 167,915  ...1202
//   ST1126KT1439  BRS-003 150 KG x 14,000 + MIE-002 32 x 3,200
//                 + SUS-001 51 x 12,900                          2,860,300  VAT 314,633  ...1213
//
// Returns carry the sale's VAT in proportion to their goods:
//   15 SUS-001 of ST1126KT1441 = 193,500, VAT 258,929 x 193,500 / 2,353,900 = 21,285; kept
//   2,160,400, VAT 258,929 - 21,285 = 237,644 (Coretax: 12 % of 11/12 x 2,160,400 = 237,644);
//   10 SUS-001 of ST1126KT1428 = 129,000, VAT 14,190; kept VAT 167,915 - 14,190 = 153,725;
//   every good of ST1126KT1439 with the rice at 13,500: 2,025,000 + 102,400 + 657,900 = 2,785,300,
//   VAT 314,633 x 2,785,300 / 2,860,300 = 306,383.
#include "core/database.h"
#include "core/login_state.h"
#include "core/purge.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/csv_import.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "reports/report_query.h"
#include "sales/sale_save.h"
#include "sales/sales_list.h"
#include "sales/sales_return.h"
#include "support/agreements.h"
#include "support/test_db.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"
#include "tax/ppn_faktur_state.h"
#include "tax/ppn_reconciliation.h"
#include "tax/ppn_reports.h"
#include "tax/ppn_tax_numbers.h"
#include "tax/vat_month.h"
#include "tax/vat_settlement.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace bx;
using namespace bx::test;

namespace {

const QString kBerkahAbadi = QStringLiteral("0023456789617000");

struct SampleListRow {
    QString number, status, sale, ppn;
};

class SampleFakturRecords : public DbTest {
protected:
    void SetUp() override {
        runSampleSignedInAsAdmin(db());
        // November sent whole by the program's export and its list read back.
        const clock::FixedClock at(QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
        std::vector<PpnListEntry> november;
        for (const PpnListRow& r : listPpnSales(db(), QDate(2026, 11, 1), QDate(2026, 11, 30)))
            november.push_back({r.nomor, true, std::nullopt});
        CoretaxExport out = buildCoretaxExport(db(), november);
        leaveOutMismatches(out);
        writeCoretaxExport(db(), out, dir.filePath(QStringLiteral("faktur_pajak_2026-11.xml")));
        const QString shipped = qEnvironmentVariable("BX_SOURCE_DIR") +
                                QStringLiteral("/data/sample/coretax/faktur_pajak_keluaran_2026-11.csv");
        const std::vector<WorkbookSheet> list = readSheetFile(shipped);
        QStringList agreed;
        for (const CoretaxCancellation& c : coretaxListCancellations(db(), list)) agreed << c.nomor;
        storeCoretaxTaxNumbers(db(), list, agreed);
        ASSERT_EQ(numberOf("ST1126KT1441"), "04002600000001215");
        novemberSent = outputSen(11);
    }
    void TearDown() override { resetLoginState(); }

    static std::vector<WorkbookSheet> listOf(const std::vector<SampleListRow>& rows) {
        WorkbookSheet sheet;
        sheet.name = QStringLiteral("Daftar");
        const QStringList head{"Nomor Faktur Pajak", "Status Faktur", "Referensi", "NPWP Pembeli", "PPN"};
        for (int c = 0; c < head.size(); ++c) sheet.cells[1][c + 1] = head[c];
        for (size_t r = 0; r < rows.size(); ++r) {
            const int at = int(r) + 2;
            sheet.cells[at][1] = rows[r].number;
            sheet.cells[at][2] = rows[r].status;
            sheet.cells[at][3] = rows[r].sale;
            sheet.cells[at][4] = kBerkahAbadi;
            sheet.cells[at][5] = rows[r].ppn;
        }
        return {sheet};
    }
    TaxNumbersRead read(const std::vector<SampleListRow>& rows) { return readList(listOf(rows)); }
    TaxNumbersRead readList(const std::vector<WorkbookSheet>& list) {
        QStringList agreed;
        for (const CoretaxCancellation& c : coretaxListCancellations(db(), list)) agreed << c.nomor;
        return storeCoretaxTaxNumbers(db(), list, agreed);
    }
    QString numberOf(const char* nomor) {
        return db()
            .scalar(QStringLiteral("SELECT no_faktur_pajak FROM hpenjualan WHERE nomor = ?"), {QString(nomor)})
            .toString();
    }
    QString stateOf(const char* nomor) {
        return fakturStateText(saleFakturStates(db(), {QString(nomor)}).value(QString(nomor)));
    }
    qint64 outputSen(int month) {
        return outputVatSenByMonth(db(), QDate(2026, month, 1), QDate(2026, month, 1)).value(QDate(2026, month, 1));
    }
    // A return on `tanggal` (16 December unless said) of `goods` (item,
    // quantity, price; the sale's price when 0) of the sale, its VAT as the
    // screen proposes it.
    struct Goods {
        const char* kode;
        double jumlah;
        double harga = 0;
        bool big = false;  // in the item's big unit
    };
    SavedSalesReturn giveBack(const char* sale, const std::vector<Goods>& goods,
                              const QDate& tanggal = QDate(2026, 12, 16)) {
        const std::optional<SaleReturnPick> pick = saleReturnPick(db(), QString(sale));
        EXPECT_TRUE(pick.has_value());
        if (!pick) return {};
        SalesReturnDocument d;
        d.tanggal = tanggal;
        d.kodePelanggan = pick->kodePelanggan;
        d.namaPelanggan = pick->pelanggan;
        d.keterangan = QStringLiteral("Pengembalian barang");
        d.namedSale = true;
        d.noTrans = pick->nomor;
        double total = 0;
        for (const Goods& g : goods) {
            const auto line = std::find_if(pick->lines.begin(), pick->lines.end(),
                                           [&](const SaleReturnPickLine& l) { return l.kode == g.kode; });
            EXPECT_NE(line, pick->lines.end()) << g.kode;
            if (line == pick->lines.end()) return {};
            SalesReturnLine l;
            l.kode = line->kode;
            l.nama = line->nama;
            l.jumlah = g.jumlah;
            l.satuan =
                g.big ? db().scalar(QStringLiteral("SELECT bunit FROM barang WHERE kode = ?"), {line->kode}).toString()
                      : line->satuan;
            l.harga = g.harga > 0 ? g.harga : g.big ? line->hargaBig : line->harga;
            l.total = l.harga * l.jumlah;
            l.saleLineId = line->saleLineId;
            total += l.total;
            d.lines.push_back(l);
        }
        d.ppn = proposedReturnCharges(*pick, total).ppn;
        d.tjumlah = total + d.ppn;
        return saveSalesReturn(db(), d);
    }
    // December's "Retur PPN Keluaran" row of the return `nomor`: the faktur
    // it is entered against, the VAT to enter and the notes.
    QString returnRow(const QString& nomor) {
        const reports::ReportRun run =
            reports::runReport(db(), reportdefs::outputVatReturnsReport(),
                               reportdefs::outputVatReturnsArgs(QDate(2026, 12, 1), QDate(2026, 12, 31)));
        for (int r = 0; r < run.rows.size(); ++r)
            if (run.rows.value(r, QStringLiteral("nomor")).toString() == nomor)
                return QStringLiteral("%1|%2|%3")
                    .arg(run.rows.value(r, QStringLiteral("no_faktur_pajak")).toString(),
                         formatStandard(run.rows.value(r, QStringLiteral("ppn")).toDouble()),
                         run.rows.value(r, QStringLiteral("keterangan")).toString());
        return QStringLiteral("(tidak ada)");
    }
    QTemporaryDir dir;
    qint64 novemberSent = 0;
};

struct Reissue {
    const char* name;
    const char* sale;
    const char* cancelled;  // the number its first faktur had
    const char* saleVat;    // as the list shows it
    const char* kode;
    double returned;
    bool big;          // returned in the item's big unit
    bool returnFirst;  // returned before the cancellation was read
    bool typed;        // the new number typed by hand instead of read from a list
    qint64 saleVatSen, returnVatSen, keptVatSen;
    double keptQuantity;  // of the returned item, on the faktur sent again
};

class SampleReissue : public SampleFakturRecords, public ::testing::WithParamInterface<Reissue> {};

// The faktur sent again carries what was kept; Coretax's list of it gives
// the sale its number (or the number is typed), "Retur PPN Keluaran" lists
// the return with nothing to enter, and a later list cancelling the new
// number takes it off: November loses the whole sale until sent again.
TEST_P(SampleReissue, TheReissueIsReadBackAndItsCancellationLands) {
    const Reissue c = GetParam();
    const clock::FixedClock today(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    const QString sale = QString::fromLatin1(c.sale);
    SavedSalesReturn back;
    if (c.returnFirst) back = giveBack(c.sale, {{c.kode, c.returned, 0, c.big}});
    // Two downloads pasted together name the number standing and cancelled:
    // refused whole, and the real cancellation lands after it.
    try {
        read({{c.cancelled, "APPROVED", sale, c.saleVat}, {c.cancelled, "CANCELED", sale, c.saleVat}});
        ADD_FAILURE() << "a list contradicting itself was read";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("bertentangan dengan dirinya sendiri"))) << e.text().toStdString();
    }
    EXPECT_EQ(numberOf(c.sale), c.cancelled);
    ASSERT_EQ(read({{c.cancelled, "Dibatalkan", sale, c.saleVat}}).cancelled.size(), 1u);
    EXPECT_EQ(stateOf(c.sale), "dibatalkan di Coretax");
    if (!c.returnFirst) back = giveBack(c.sale, {{c.kode, c.returned, 0, c.big}});
    ASSERT_FALSE(back.nomor.isEmpty());
    EXPECT_EQ(ppnCents(db().scalar(QStringLiteral("SELECT ppn FROM hrjual WHERE nomor = ?"), {back.nomor}).toDouble()),
              c.returnVatSen);

    CoretaxExport again = buildCoretaxExport(db(), {{sale, true, std::nullopt}});
    ASSERT_EQ(again.invoices.size(), 1u);
    EXPECT_EQ(again.invoices[0].bookedVat, c.keptVatSen);
    EXPECT_TRUE(coretaxVatAgrees(again.invoices[0].vat(), c.keptVatSen));
    for (const CoretaxGoodService& g : again.invoices[0].goods)
        if (g.item == QLatin1String(c.kode)) EXPECT_EQ(g.qty, c.keptQuantity);
    writeCoretaxExport(db(), again, dir.filePath(QStringLiteral("lagi.xml")));
    EXPECT_EQ(outputSen(11), novemberSent - c.saleVatSen + c.keptVatSen);

    const QString vat = formatStandard(double(c.keptVatSen) / 100.0);
    if (c.typed) {
        setSaleTaxNumber(db(), sale, QStringLiteral("04002600000001321"));
    } else {
        const TaxNumbersRead r =
            read({{c.cancelled, "Dibatalkan", sale, c.saleVat}, {"04002600000001321", "APPROVED", sale, vat}});
        EXPECT_EQ(r.stored, 1) << r.notTaken.join('\n').toStdString();
    }
    EXPECT_EQ(numberOf(c.sale), "04002600000001321");
    EXPECT_EQ(stateOf(c.sale), "diekspor");
    EXPECT_EQ(returnRow(back.nomor),
              QStringLiteral("|0.00|tidak dientri di Coretax (PPN %1): faktur pengganti 04002600000001321 sudah "
                             "tanpa barang ini")
                  .arg(formatStandard(double(c.returnVatSen) / 100.0)));
    bool covered = false;
    for (const PpnReconLine& l : reconcileOutputVat(db(), 2026, 12).lines)
        if (l.nomor == back.nomor)
            covered = l.kind == PpnReconKind::WithoutFaktur && l.keterangan.startsWith("Retur dicakup faktur baru");
    EXPECT_TRUE(covered);

    // Coretax cancels the faktur sent again: its list is read against it.
    const TaxNumbersRead cancelled = read({{"04002600000001321", "Dibatalkan", sale, vat}});
    ASSERT_EQ(cancelled.cancelled.size(), 1u) << cancelled.notTaken.join('\n').toStdString();
    EXPECT_EQ(numberOf(c.sale), "");
    EXPECT_EQ(stateOf(c.sale), "dibatalkan di Coretax");
    EXPECT_EQ(outputSen(11), novemberSent - c.saleVatSen);
}

// 2 DUS of SUS-001 (48 PCS each: 96 of the 115 PCS sold) at 619,200 a DUS:
// 1,238,400, VAT 258,929 x 1,238,400 / 2,353,900 = 136,224; kept 272 MIE-002
// and 19 PCS of SUS-001, 1,115,500, VAT 258,929 - 136,224 = 122,705.
INSTANTIATE_TEST_SUITE_P(
    Sample, SampleReissue,
    ::testing::Values(Reissue{"ReturnedAfterTheCancellationListed", "ST1126KT1441", "04002600000001215", "258929.00",
                              "SUS-001", 15, false, false, false, 25892900, 2128500, 23764400, 100},
                      Reissue{"ReturnedBeforeTheCancellationTyped", "ST1126KT1428", "04002600000001202", "167915.00",
                              "SUS-001", 10, false, true, true, 16791500, 1419000, 15372500, 87},
                      Reissue{"ReturnedInTheBigUnit", "ST1126KT1441", "04002600000001215", "258929.00", "SUS-001", 2,
                              true, false, false, 25892900, 13622400, 12270500, 19}),
    [](const auto& info) { return std::string(info.param.name); });

// ST1126KT1439 cancelled, then every good returned with the rice credited at
// 13,500 a kilo instead of 14,000: no faktur is needed, it is not offered,
// a tick leaves it out of the file, November sets its 314,633 apart and the
// return needs no entry.
TEST_F(SampleFakturRecords, ACancelledSaleReturnedWholeAtALowerPriceNeedsNoFaktur) {
    const clock::FixedClock today(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    ASSERT_EQ(read({{"04002600000001213", "Dibatalkan", "ST1126KT1439", "314633.00"}}).cancelled.size(), 1u);
    const SavedSalesReturn back = giveBack("ST1126KT1439", {{"BRS-003", 150, 13500}, {"MIE-002", 32}, {"SUS-001", 51}});
    ASSERT_FALSE(back.nomor.isEmpty());
    EXPECT_EQ(stateOf("ST1126KT1439"), "diretur seluruhnya");
    bool offered = false;
    for (const PpnListRow& r : listPpnSales(db(), std::nullopt, std::nullopt, true))
        offered = offered || r.nomor == QLatin1String("ST1126KT1439");
    EXPECT_FALSE(offered);
    const CoretaxExport out = buildCoretaxExport(db(), {{QStringLiteral("ST1126KT1439"), true, std::nullopt}});
    EXPECT_TRUE(out.invoices.empty());
    EXPECT_EQ(out.notNeeded, QStringList{"ST1126KT1439"});
    EXPECT_EQ(outputSen(11), novemberSent - 31463300);
    EXPECT_EQ(returnRow(back.nomor),
              "|0.00|tidak dientri di Coretax (PPN 306,383.00): faktur 04002600000001213 dibatalkan, barangnya "
              "diretur seluruhnya");
}

// A sale to CV Berkah Abadi on 20 November, sent whole and numbered, a part
// of one line given back on 16 December at the line's price with its share
// of VAT, then its faktur cancelled in Coretax: the faktur issued again
// carries each line less its own returns in the line's own unit (SUS-001:
// 48 PCS a DUS), November counts its VAT once the list gives it a number and
// reads final, and the file holds no fraction of a line's unit.
//
//  carton and piece: 24 PCS x 12,900 + MIE-002 100 x 3,200 + 2 DUS x 606,800
//    = 1,843,200 (VAT 202,752); 1 DUS back (VAT 202,752 x 606,800 /
//    1,843,200 = 66,748): kept 309,600 + 320,000 + 606,800 = 1,236,400,
//    VAT 136,004.
//  promotion line: 24 x 12,900 + 24 x 11,600 = 588,000 (VAT 64,680); 5 of
//    the second back (58,000, VAT 6,380): kept 530,000, VAT 58,300.
//  the first line at its own price: 5 of the first back (64,500, VAT
//    7,095): kept 523,500, VAT 57,585.
struct SampleKept {
    const char* name;
    std::vector<std::tuple<const char*, double, const char*, double>> lines;  // item, quantity, unit, price
    size_t returnedLine;
    double returned;
    qint64 returnVatSen, keptSen, keptVatSen;
    std::vector<const char*> goods;  // the faktur issued again: "item quantity unit"
};

class SampleGoodsKept : public SampleFakturRecords, public ::testing::WithParamInterface<SampleKept> {
protected:
    QString sell(const SampleKept& c) {
        SaleDocument d;
        d.tanggal = QDate(2026, 11, 20);
        d.kodePelanggan = QStringLiteral("P002");
        d.namaPelanggan = QStringLiteral("CV Berkah Abadi");
        d.sales = QStringLiteral("-");
        d.keterangan = QStringLiteral("Penjualan");
        d.noRef = QStringLiteral("-");
        for (const auto& [kode, jumlah, satuan, harga] : c.lines) {
            SaleLine l;
            l.kode = QString::fromLatin1(kode);
            l.nama = db().scalar(QStringLiteral("SELECT nama FROM barang WHERE kode = ?"), {l.kode}).toString();
            l.jumlah = jumlah;
            l.satuan = QString::fromLatin1(satuan);
            l.harga = l.hargaasli = harga;
            l.total = jumlah * harga;
            d.total += l.total;
            d.lines.push_back(l);
        }
        d.ppn = std::round(d.total * 11.0) / 100.0;
        d.totals = d.tjumlah = d.total + d.ppn;
        return whenAgreed([&] { return saveSale(db(), d); }).nomor;
    }
    SavedSalesReturn giveBackLine(const QString& sale, size_t index, double jumlah, bool big) {
        const std::optional<SaleReturnPick> pick = saleReturnPick(db(), sale);
        if (!pick || pick->lines.size() <= index) return {};
        const SaleReturnPickLine& line = pick->lines[index];
        SalesReturnDocument d;
        d.tanggal = QDate(2026, 12, 16);
        d.kodePelanggan = pick->kodePelanggan;
        d.namaPelanggan = pick->pelanggan;
        d.keterangan = QStringLiteral("Pengembalian barang");
        d.namedSale = true;
        d.noTrans = pick->nomor;
        SalesReturnLine l;
        l.kode = line.kode;
        l.nama = line.nama;
        l.jumlah = jumlah;
        l.satuan = big ? db().scalar(QStringLiteral("SELECT bunit FROM barang WHERE kode = ?"), {line.kode}).toString()
                       : line.satuan;
        l.harga = big ? line.hargaBig : line.harga;
        l.total = l.harga * l.jumlah;
        l.saleLineId = line.saleLineId;
        d.lines.push_back(l);
        d.ppn = proposedReturnCharges(*pick, l.total).ppn;
        d.tjumlah = l.total + d.ppn;
        return whenAgreed([&] { return saveSalesReturn(db(), d); });
    }
};

TEST_P(SampleGoodsKept, TheFakturIssuedAgainCarriesEachLineLessItsOwnReturns) {
    const SampleKept c = GetParam();
    const QString sale = [&] {
        const clock::FixedClock at(QDateTime(QDate(2026, 11, 20), QTime(10, 0)));
        return sell(c);
    }();
    ASSERT_FALSE(sale.isEmpty());
    const clock::FixedClock today(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    const qint64 saleVat =
        ppnCents(db().scalar(QStringLiteral("SELECT ppn FROM hpenjualan WHERE nomor = ?"), {sale}).toDouble());
    writeCoretaxExport(db(), buildCoretaxExport(db(), {{sale, true, std::nullopt}}), dir.filePath("satu.xml"));
    const QString saleVatText = formatStandard(double(saleVat) / 100.0);
    ASSERT_EQ(read({{"04002600000001401", "APPROVED", sale, saleVatText}}).stored, 1);
    EXPECT_EQ(outputSen(11), novemberSent + saleVat);
    const bool big = QLatin1String(std::get<2>(c.lines[c.returnedLine])) == QLatin1String("DUS");
    const SavedSalesReturn back = giveBackLine(sale, c.returnedLine, c.returned, big);
    ASSERT_FALSE(back.nomor.isEmpty());
    EXPECT_EQ(ppnCents(db().scalar(QStringLiteral("SELECT ppn FROM hrjual WHERE nomor = ?"), {back.nomor}).toDouble()),
              c.returnVatSen);
    ASSERT_EQ(read({{"04002600000001401", "Dibatalkan", sale, saleVatText}}).cancelled.size(), 1u);

    const SaleFaktur waiting = saleFakturStates(db(), {sale}).value(sale.toUpper());
    EXPECT_EQ(waiting.carriedDppSen, c.keptSen);
    EXPECT_EQ(waiting.carriedPpnSen, c.keptVatSen);
    CoretaxExport again = buildCoretaxExport(db(), {{sale, true, std::nullopt}});
    ASSERT_EQ(again.invoices.size(), 1u);
    EXPECT_TRUE(again.mismatches.empty());
    EXPECT_EQ(again.invoices[0].bookedVat, c.keptVatSen);
    EXPECT_TRUE(coretaxVatAgrees(again.invoices[0].vat(), c.keptVatSen));
    std::vector<QString> goods;
    qint64 base = 0;
    for (const CoretaxGoodService& g : again.invoices[0].goods) {
        goods.push_back(QStringLiteral("%1 %2 %3").arg(g.item, ppnPlain(g.qty), g.satuan));
        EXPECT_EQ(g.qty, std::floor(g.qty)) << "a fraction of " << g.satuan.toStdString();
        base += g.taxBase;
    }
    EXPECT_EQ(goods, std::vector<QString>(c.goods.begin(), c.goods.end()));
    EXPECT_EQ(base, c.keptSen);
    writeCoretaxExport(db(), again, dir.filePath(QStringLiteral("lagi.xml")));
    const QString keptVat = formatStandard(double(c.keptVatSen) / 100.0);
    EXPECT_EQ(read({{"04002600000001402", "APPROVED", sale, keptVat}}).stored, 1);
    EXPECT_EQ(outputSen(11), novemberSent + c.keptVatSen);
    EXPECT_TRUE(vatMonth(db(), 2026, 11).isFinal());
    EXPECT_EQ(returnRow(back.nomor),
              QStringLiteral("|0.00|tidak dientri di Coretax (PPN %1): faktur pengganti 04002600000001402 sudah "
                             "tanpa barang ini")
                  .arg(formatStandard(double(c.returnVatSen) / 100.0)));
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleGoodsKept,
                         ::testing::Values(SampleKept{"CartonAndPiece",
                                                      {{"SUS-001", 24, "PCS", 12900},
                                                       {"MIE-002", 100, "PCS", 3200},
                                                       {"SUS-001", 2, "DUS", 606800}},
                                                      2,
                                                      1,
                                                      6674800,
                                                      123640000,
                                                      13600400,
                                                      {"SUS-001 24 PCS", "MIE-002 100 PCS", "SUS-001 1 DUS"}},
                                           SampleKept{"PromotionLine",
                                                      {{"SUS-001", 24, "PCS", 12900}, {"SUS-001", 24, "PCS", 11600}},
                                                      1,
                                                      5,
                                                      638000,
                                                      53000000,
                                                      5830000,
                                                      {"SUS-001 24 PCS", "SUS-001 19 PCS"}},
                                           SampleKept{"FirstLineAtItsOwnPrice",
                                                      {{"SUS-001", 24, "PCS", 12900}, {"SUS-001", 24, "PCS", 11600}},
                                                      0,
                                                      5,
                                                      709500,
                                                      52350000,
                                                      5758500,
                                                      {"SUS-001 19 PCS", "SUS-001 24 PCS"}}),
                         [](const ::testing::TestParamInfo<SampleKept>& kept) { return std::string(kept.param.name); });

// ST1126KT1441 cancelled with its return of 15 SUS-001 waiting (VAT 21,285),
// its replacement made in Coretax's own form and its number 04002600000001331
// typed by hand: November counts the goods kept, 237,644, and not the whole
// 258,929; the return is not taken off December and needs no entry. Purging
// November keeps the sale while its December return stays: December reads
// the same after it.
TEST_F(SampleFakturRecords, ANumberTypedForACancelledSaleCoversItsWaitingReturn) {
    const clock::FixedClock today(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    ASSERT_EQ(read({{"04002600000001215", "Dibatalkan", "ST1126KT1441", "258929.00"}}).cancelled.size(), 1u);
    const qint64 december = outputSen(12);
    const SavedSalesReturn back = giveBack("ST1126KT1441", {{"SUS-001", 15}});
    ASSERT_FALSE(back.nomor.isEmpty());
    EXPECT_EQ(outputSen(12), december);
    setSaleTaxNumber(db(), QStringLiteral("ST1126KT1441"), QStringLiteral("04002600000001331"));
    EXPECT_EQ(stateOf("ST1126KT1441"), "diekspor");
    EXPECT_EQ(outputSen(11), novemberSent - 25892900 + 23764400);
    EXPECT_EQ(outputSen(12), december);
    EXPECT_EQ(returnRow(back.nomor),
              "|0.00|tidak dientri di Coretax (PPN 21,285.00): faktur pengganti "
              "04002600000001331 sudah tanpa barang ini");
    const PurgeResult purged = whenAgreed([&] { return purgeStep(db(), PurgeStep::Sales, QDate(2026, 11, 30)); });
    EXPECT_GE(purged.keptTogether, 1);
    EXPECT_EQ(outputSen(12), december);
    EXPECT_EQ(stateOf("ST1126KT1441"), "diekspor");
}

// ST1126KT1441 (VAT 258,929) returned on 16 December, 15 SUS-001 (VAT
// 21,285), while ...1215 stands; Coretax cancels ...1215 and the clerk makes
// its replacement there for the goods kept (2,160,400, VAT 258,929 - 21,285
// = 237,644). November's download, read once, holds every faktur of the
// month with the cancellation and its replacement, in either order: the
// replacement gets its number, November carries 237,644 for the sale,
// December no longer takes the return off (+21,285) and the return needs no
// entry.
class SampleMonthDownload : public SampleFakturRecords, public ::testing::WithParamInterface<bool> {};

TEST_P(SampleMonthDownload, TheCancellationAndItsReplacementAreTakenInOneRead) {
    const bool cancellationFirst = GetParam();
    const clock::FixedClock today(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    const SavedSalesReturn back = giveBack("ST1126KT1441", {{"SUS-001", 15}});
    ASSERT_FALSE(back.nomor.isEmpty());
    const qint64 december = outputSen(12);
    std::vector<WorkbookSheet> list =
        readSheetFile(qEnvironmentVariable("BX_SOURCE_DIR") +
                      QStringLiteral("/data/sample/coretax/faktur_pajak_keluaran_2026-11.csv"));
    ASSERT_EQ(list.size(), 1u);
    WorkbookSheet& sheet = list[0];
    // Status in column 8, the number in 4, Harga Jual 9, PPN 11, Referensi 12.
    int at = 0;
    for (const auto& [row, cells] : sheet.cells)
        if (sheet.cell(row, 12).toString() == QLatin1String("ST1126KT1441")) at = row;
    ASSERT_GT(at, 0);
    std::map<int, QVariant> replacement = sheet.cells[at];
    replacement[4] = QStringLiteral("04002600000001321");
    replacement[8] = QStringLiteral("APPROVED");
    replacement[9] = QStringLiteral("2160400.00");
    replacement[11] = QStringLiteral("237644.00");
    std::map<int, QVariant> cancellation = sheet.cells[at];
    cancellation[8] = QStringLiteral("CANCELED");
    const int last = sheet.lastRow() + 1;
    sheet.cells[at] = cancellationFirst ? cancellation : replacement;
    sheet.cells[last] = cancellationFirst ? replacement : cancellation;

    TaxNumbersRead r;
    const QStringList asked = agreeingTo([&] { r = readList(list); });
    EXPECT_TRUE(asked.isEmpty()) << asked.join('\n').toStdString();
    EXPECT_EQ(r.stored, 1) << r.notTaken.join('\n').toStdString();
    EXPECT_TRUE(r.cancelled.empty());
    EXPECT_TRUE(
        r.voided.contains(QStringLiteral("ST1126KT1441: 04002600000001215 (CANCELED) dicatat tidak berlaku; "
                                         "penjualan ST1126KT1441 memakai nomor 04002600000001321 yang berlaku")))
        << r.voided.join('\n').toStdString();
    for (const QString& n : r.notTaken + r.replaced) EXPECT_FALSE(n.contains("ST1126KT1441")) << n.toStdString();
    EXPECT_EQ(numberOf("ST1126KT1441"), "04002600000001321");
    EXPECT_EQ(stateOf("ST1126KT1441"), "diekspor");
    EXPECT_EQ(outputSen(11), novemberSent - 25892900 + 23764400);
    EXPECT_EQ(outputSen(12), december + 2128500);
    EXPECT_EQ(returnRow(back.nomor),
              "|0.00|tidak dientri di Coretax (PPN 21,285.00): faktur pengganti 04002600000001321 sudah tanpa "
              "barang ini");
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleMonthDownload, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "CancellationFirst" : "ReplacementFirst");
});

// November settled with "Setor PPN", then purged: the sales step would move
// the month's output VAT (read from the sales it deletes), so it asks first
// naming the month, after the purge's own question and before it deletes
// anything (it writes what a step deleting nothing writes: the save lock
// taken and freed); "Tidak" deletes nothing, "Ya" deletes once.
TEST_F(SampleFakturRecords, PurgeAsksBeforeItMovesASettledMonth) {
    const clock::FixedClock today(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    whenAgreed([&] { return settleVatMonth(db(), 2026, 11); });
    const int sales = rowCount(db(), QStringLiteral("hpenjualan"));
    WriteWatch writes(db());
    qint64 before = writes.writes();
    EXPECT_TRUE(whenAgreed([&] { return purgeStep(db(), PurgeStep::Sales, QDate(2020, 1, 1)); }).nothing());
    const qint64 lockOnly = writes.writes() - before;
    before = writes.writes();
    try {
        const AgreementScope purge({QStringLiteral("purge:2026-11-30")});
        purgeStep(db(), PurgeStep::Sales, QDate(2026, 11, 30));
        ADD_FAILURE() << "a settled month moved without a word";
    } catch (const AgreementNeeded& e) {
        EXPECT_EQ(writes.writes() - before, lockOnly) << "deleted before the question";
        EXPECT_TRUE(e.question().contains(QStringLiteral("Data transaksi penjualan sampai dengan 30/11/2026")))
            << e.question().toStdString();
        EXPECT_TRUE(e.question().contains(vatPeriodText(2026, 11))) << e.question().toStdString();
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), sales);
    const QStringList asked = agreeingTo([&] { purgeStep(db(), PurgeStep::Sales, QDate(2026, 11, 30)); });
    EXPECT_EQ(asked.size(), 2);
    EXPECT_LT(rowCount(db(), QStringLiteral("hpenjualan")), sales);
}

// A purchase of 20/10/2026 (goods 100,000, VAT 11,000) whose faktur is
// credited in November, November settled with "Setor PPN": purging the
// purchases up to 31/10/2026 takes 11,000 out of November's input VAT
// credited, so the step asks naming November before it deletes anything;
// "Tidak" leaves every purchase, "Ya" deletes October's.
TEST_F(SampleFakturRecords, PurgingAPurchaseWhoseCreditingMonthIsSettledAsks) {
    const clock::FixedClock today(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    db().exec(QStringLiteral(
        "INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, biaya_kirim, ppn, totals, "
        "tipe, no_faktur_pajak, tgl_faktur_pajak, masa_kredit) VALUES ('PT1026KT9001', '2026-10-20', 'Minuman', "
        "'S001', 'PT Indo Sukses Makmur', 100000, 0, 11000, 111000, 'bl', '04002600000009001', '2026-10-20', "
        "'2026-11-01')"));
    whenAgreed([&] { return settleVatMonth(db(), 2026, 11); });
    const int purchases = rowCount(db(), QStringLiteral("hpembelian"));
    const int october =
        db().scalar(QStringLiteral("SELECT count(*) FROM hpembelian WHERE tanggal <= '2026-10-31'")).toInt();
    ASSERT_GE(october, 1);
    try {
        const AgreementScope purge({QStringLiteral("purge:2026-10-31")});
        purgeStep(db(), PurgeStep::Purchases, QDate(2026, 10, 31));
        ADD_FAILURE() << "a settled month's input VAT moved without a word";
    } catch (const AgreementNeeded& e) {
        EXPECT_TRUE(e.question().contains(QStringLiteral("Data transaksi pembelian sampai dengan 31/10/2026")))
            << e.question().toStdString();
        EXPECT_TRUE(e.question().contains(vatPeriodText(2026, 11))) << e.question().toStdString();
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpembelian")), purchases);
    const QStringList asked = agreeingTo([&] { purgeStep(db(), PurgeStep::Purchases, QDate(2026, 10, 31)); });
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpembelian")), purchases - october);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hpembelian WHERE nomor = 'PT1026KT9001'")).toInt(), 0);
}

// ST1126KT1441 returned on 28/11 (15 SUS-001, VAT 21,285), cancelled in
// Coretax, returned again on 10/12 (10 MIE-002 = 32,000, VAT 258,929 x
// 32,000 / 2,353,900 = 3,520), purged up to 30/11: the sale stays for its
// December return and its November return stays with it. The faktur issued
// again carries the goods kept, 262 MIE-002 x 3,200 = 838,400 and 100
// SUS-001 x 12,900 = 1,290,000: 2,128,400, VAT 258,929 - 21,285 - 3,520 =
// 234,124 (11 % of 2,128,400); its number typed by hand after the purge,
// November counts 234,124 for it and neither return is taken off (December
// reads as before them).
TEST_F(SampleFakturRecords, PurgeBetweenTwoReturnsLeavesTheReissueAtTheGoodsKept) {
    const clock::FixedClock today(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    const qint64 december = outputSen(12);
    const SavedSalesReturn november = giveBack("ST1126KT1441", {{"SUS-001", 15}}, QDate(2026, 11, 28));
    ASSERT_FALSE(november.nomor.isEmpty());
    ASSERT_EQ(read({{"04002600000001215", "Dibatalkan", "ST1126KT1441", "258929.00"}}).cancelled.size(), 1u);
    const SavedSalesReturn later = giveBack("ST1126KT1441", {{"MIE-002", 10}}, QDate(2026, 12, 10));
    ASSERT_FALSE(later.nomor.isEmpty());
    ASSERT_EQ(db().scalar(QStringLiteral("SELECT ppn FROM hrjual WHERE nomor = ?"), {later.nomor}).toDouble(), 3520.0);

    const QDate cutOff(2026, 11, 30);
    EXPECT_GE(whenAgreed([&] { return purgeStep(db(), PurgeStep::Sales, cutOff); }).keptTogether, 1);
    EXPECT_GE(whenAgreed([&] { return purgeStep(db(), PurgeStep::SalesReturns, cutOff); }).keptTogether, 1);
    for (const QString& nomor : {november.nomor, later.nomor})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hrjual WHERE nomor = ?"), {nomor}).toInt(), 1)
            << nomor.toStdString();

    const CoretaxExport out = buildCoretaxExport(db(), {{QStringLiteral("ST1126KT1441"), true, std::nullopt}});
    ASSERT_EQ(out.invoices.size(), 1u);
    QStringList goods;
    qint64 base = 0;
    for (const CoretaxGoodService& g : out.invoices[0].goods) {
        goods << QStringLiteral("%1 %2").arg(g.item, QString::number(g.qty));
        base += g.taxBase;
    }
    goods.sort();
    EXPECT_EQ(goods, (QStringList{QStringLiteral("MIE-002 262"), QStringLiteral("SUS-001 100")}));
    EXPECT_EQ(base, 212840000);
    EXPECT_EQ(out.invoices[0].bookedVat, 23412400);

    // November holds what the purge kept; the cancelled sale counts nothing
    // until its number is given.
    const qint64 kept = outputSen(11);
    setSaleTaxNumber(db(), QStringLiteral("ST1126KT1441"), QStringLiteral("04002600000001331"));
    EXPECT_EQ(stateOf("ST1126KT1441"), "diekspor");
    const SaleFaktur f = saleFakturStates(db(), {QStringLiteral("ST1126KT1441")}).value(QStringLiteral("ST1126KT1441"));
    EXPECT_EQ(f.carriedDppSen, 212840000);
    EXPECT_EQ(f.carriedPpnSen, 23412400);
    EXPECT_EQ(outputSen(11), kept + 23412400);
    EXPECT_EQ(outputSen(12), december);
    EXPECT_EQ(returnRow(later.nomor),
              "|0.00|tidak dientri di Coretax (PPN 3,520.00): faktur pengganti 04002600000001331 sudah tanpa "
              "barang ini");
}

}  // namespace
