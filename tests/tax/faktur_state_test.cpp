// A sale's faktur state along what follows its export, on two months written
// straight into the tables (PPN Keluaran 02.1201, customer C01 with an NPWP),
// figured by hand:
//
//   ST1126A0001  5 Nov  B001 2 x 300 + B002 4 x 100   DPP 1,000  VAT 110
//   ST1126A0002  8 Nov  B003 10 x 200                 DPP 2,000  VAT 220
//   ST1126A0003  9 Nov  B004 5 x 100                  DPP   500  VAT  55
//
// All three went into export E1 on 1 December and a list gave them
// 04002600000000101, ...0102 and ...0103. November's ledger: 110 + 220 + 55
// = 385. A return's VAT is debited on its own day in December.
#include "core/database.h"
#include "core/login_state.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "reports/report_query.h"
#include "sales/sale_export_mark.h"
#include "sales/sale_invoice.h"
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

#include <QTemporaryDir>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

struct ListRow {
    const char* number;
    const char* status;
    const char* sale;
    const char* ppn = nullptr;  // the list's "PPN" column, when it has one
};

class FakturState : public DbTest {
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
                           "('C01', 'Toko Maju', 'Jl. Merdeka 10', 'Bandung', '01.234.567.8-901.000')"));
        sale("ST1126A0001", "2026-11-05", 1000, 110, {{"B001", 300, 2}, {"B002", 100, 4}});
        sale("ST1126A0002", "2026-11-08", 2000, 220, {{"B003", 200, 10}});
        sale("ST1126A0003", "2026-11-09", 500, 55, {{"B004", 100, 5}});
        mark("E1", "2026-12-01 09:00:00", {"ST1126A0001", "ST1126A0002", "ST1126A0003"});
        read({{"04002600000000101", "APPROVED", "ST1126A0001"},
              {"04002600000000102", "APPROVED", "ST1126A0002"},
              {"04002600000000103", "APPROVED", "ST1126A0003"}});
    }
    void TearDown() override { resetLoginState(); }

    struct Line {
        const char* kode;
        double harga, jumlah;
    };
    void sale(const char* nomor, const char* tanggal, double total, double ppn, std::vector<Line> lines) {
        db().exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, "
                                 "total, biaya_kirim, ppn, totals, tipe) VALUES (?, ?, 'Penjualan', 'C01', 'Toko "
                                 "Maju', ?, 0, ?, ?, 'jl')"),
                  {QString(nomor), QString(tanggal), total, ppn, total + ppn});
        for (const Line& l : lines)
            db().exec(QStringLiteral("INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, satuan2, satuan3, "
                                     "harga, hargaasli, Disc, total, jml_kembali, sisa) VALUES (?, ?, ?, ?, 'PCS', "
                                     "'PCS', 'PCS', ?, ?, '0', ?, 0, ?)"),
                      {QString(nomor), QString(l.kode), QString(l.kode), l.jumlah, l.harga, l.harga, l.harga * l.jumlah,
                       l.jumlah});
        journal(QStringLiteral("GL-%1").arg(nomor), tanggal, nomor, 0, ppn);
    }
    // A return of `lines` of the sale, its VAT 11 % of the goods, debited that day.
    void giveBack(const char* nomor, const char* tanggal, const char* sale, std::vector<Line> lines) {
        double total = 0;
        for (const Line& l : lines) {
            total += l.harga * l.jumlah;
            db().exec(QStringLiteral("INSERT INTO drjual (nomor, kode, nama, jumlah, satuan, harga, total) VALUES (?, "
                                     "?, ?, ?, 'PCS', ?, ?)"),
                      {QString(nomor), QString(l.kode), QString(l.kode), l.jumlah, l.harga, l.harga * l.jumlah});
        }
        const double ppn = total * 0.11;
        db().exec(QStringLiteral("INSERT INTO hrjual (nomor, tanggal, no_trans, keterangan, kode_pelanggan, pelanggan, "
                                 "total, biaya_kirim, ppn, totals) VALUES (?, ?, ?, 'Retur', 'C01', 'Toko Maju', ?, 0, "
                                 "?, ?)"),
                  {QString(nomor), QString(tanggal), QString(sale), total, ppn, total + ppn});
        journal(QStringLiteral("GL-%1").arg(nomor), tanggal, nomor, ppn, 0);
    }
    void journal(const QString& gl, const char* tanggal, const char* ref, double debet, double kredit) {
        db().exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES (?, ?, "
                                 "?, 'Dokumen', ?, 'um')"),
                  {gl, QString(tanggal), QString(ref), debet + kredit});
        db().exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES (?, "
                                 "?, '02.1201', 'PPN Keluaran', ?, ?)"),
                  {gl, QString(tanggal), debet, kredit});
    }
    void mark(const char* kode, const char* waktu, const QStringList& nomors) {
        db().exec(QStringLiteral("INSERT INTO ekspor_coretax (kode, waktu, file, jumlah_file, jumlah_faktur, user_id) "
                                 "VALUES (?, ?, 'faktur.xml', 1, ?, 'AD')"),
                  {QString(kode), QString(waktu), int(nomors.size())});
        for (const QString& n : nomors)
            db().exec(QStringLiteral("INSERT INTO ekspor_coretax_penjualan (ekspor, nomor) VALUES (?, ?)"),
                      {QString(kode), n});
        keepSalesExported(db(), nomors);  // as the export records it
    }
    static std::vector<WorkbookSheet> listOf(const std::vector<ListRow>& rows) {
        WorkbookSheet sheet;
        sheet.name = QStringLiteral("Daftar");
        const char* head[4] = {"Nomor Faktur Pajak", "Status Faktur", "Referensi", "PPN"};
        const bool vat = std::any_of(rows.begin(), rows.end(), [](const ListRow& r) { return r.ppn != nullptr; });
        for (int c = 0; c < (vat ? 4 : 3); ++c) sheet.cells[1][c + 1] = QString(head[c]);
        for (size_t r = 0; r < rows.size(); ++r) {
            sheet.cells[int(r) + 2][1] = QString(rows[r].number);
            sheet.cells[int(r) + 2][2] = QString(rows[r].status);
            sheet.cells[int(r) + 2][3] = QString(rows[r].sale);
            if (rows[r].ppn) sheet.cells[int(r) + 2][4] = QString(rows[r].ppn);
        }
        return {sheet};
    }
    // The list read with "Ya" to every cancellation it asks about.
    TaxNumbersRead read(const std::vector<ListRow>& rows) {
        const auto list = listOf(rows);
        QStringList agreed;
        for (const CoretaxCancellation& c : coretaxListCancellations(db(), list)) agreed << c.nomor;
        return storeCoretaxTaxNumbers(db(), list, agreed);
    }
    QString stateOf(const char* nomor) {
        return fakturStateText(saleFakturStates(db(), {QString(nomor)}).value(QString(nomor)));
    }
    QStringList offered() {
        QStringList out;
        for (const PpnListRow& r : listPpnSales(db(), std::nullopt, std::nullopt, true)) out << r.nomor;
        return out;
    }
    QString numberOf(const char* nomor) {
        return db()
            .scalar(QStringLiteral("SELECT no_faktur_pajak FROM hpenjualan WHERE nomor = ?"), {QString(nomor)})
            .toString();
    }
    std::vector<QString> marksOf(const char* nomor) {
        return queryLines(db(), QStringLiteral("SELECT ekspor || '|' || coalesce(no_faktur_pajak, '-') FROM "
                                               "ekspor_coretax_penjualan WHERE nomor = '%1' ORDER BY id")
                                    .arg(QString(nomor)));
    }
    // "exported|returns|not exported|without faktur|unexplained|differences left" of a month.
    QString month(int m) {
        const PpnReconciliation r = reconcileOutputVat(db(), 2026, m);
        return QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(formatStandard(r.exported), formatStandard(r.returns), formatStandard(r.notExported),
                 formatStandard(r.withoutFaktur), formatStandard(r.unexplained),
                 r.differencesLeft() ? QStringLiteral("selisih") : QStringLiteral("cocok"));
    }
    qint64 outputSen(int m) {
        return outputVatSenByMonth(db(), QDate(2026, 11, 1), QDate(2026, 12, 1)).value(QDate(2026, m, 1));
    }
};

// ST1126A0001's faktur cancelled and its goods all returned on 16 December,
// in either order: it needs no faktur, is not offered for export (nor
// written when ticked), its return is not taken off December's output VAT
// and November reconciles: exported 220 + 55 = 275, without faktur +110
// (November) and -110 (December).
class ReturnedWhole : public FakturState, public ::testing::WithParamInterface<bool> {};

TEST_P(ReturnedWhole, ACancelledSaleReturnedWholeNeedsNoFaktur) {
    const bool cancelFirst = GetParam();
    if (!cancelFirst) {
        giveBack("SR1226A0001", "2026-12-16", "ST1126A0001", {{"B001", 300, 2}, {"B002", 100, 4}});
        // Returned against a faktur that stands: taken off December.
        EXPECT_EQ(month(12), "0.00|110.00|0.00|0.00|0.00|cocok");
    }
    const std::vector<CoretaxCancellation> asked =
        coretaxListCancellations(db(), listOf({{"04002600000000101", "Dibatalkan", "ST1126A0001"}}));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(coretaxCancellationLine(asked[0]),
              cancelFirst ? "ST1126A0001: 04002600000000101 (Dibatalkan): kembali \"Belum diekspor\""
                          : "ST1126A0001: 04002600000000101 (Dibatalkan): barangnya sudah diretur seluruhnya, "
                            "tidak perlu faktur");
    read({{"04002600000000101", "Dibatalkan", "ST1126A0001"}});
    if (cancelFirst) {
        EXPECT_EQ(stateOf("ST1126A0001"), "dibatalkan di Coretax");
        EXPECT_TRUE(offered().contains("ST1126A0001"));
        giveBack("SR1226A0001", "2026-12-16", "ST1126A0001", {{"B001", 300, 2}, {"B002", 100, 4}});
    }
    EXPECT_EQ(stateOf("ST1126A0001"), "diretur seluruhnya");
    EXPECT_FALSE(offered().contains("ST1126A0001"));
    EXPECT_EQ(month(11), "275.00|0.00|0.00|110.00|0.00|cocok");
    EXPECT_EQ(month(12), "0.00|0.00|0.00|-110.00|0.00|cocok");
    EXPECT_EQ(outputSen(11), 27500);
    EXPECT_EQ(outputSen(12), 0);
    // Ticked all the same: left out of the file, named.
    const CoretaxExport out = buildCoretaxExport(db(), {{"ST1126A0001", true, std::nullopt}});
    EXPECT_TRUE(out.invoices.empty());
    EXPECT_EQ(out.notNeeded, QStringList{"ST1126A0001"});
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, ReturnedWhole, ::testing::Bool());

// The old e-Faktur file, ST1126A0001 cancelled and returned whole, ticked
// with ST1126A0003 below it, serials from 41: ST1126A0001 is left out as if
// not ticked and named; ST1126A0003 keeps its position 2, serial 41 + 2 - 1
// = 42, its FK row DPP 500 and VAT 55 (5 x 100, 11 %); two serials used.
// Sorted the other way, ST1126A0003 takes 41 and one serial is used.
TEST_F(FakturState, TheOldCsvLeavesOutASaleThatNeedsNoFaktur) {
    read({{"04002600000000101", "Dibatalkan", "ST1126A0001"}});
    giveBack("SR1226A0001", "2026-12-16", "ST1126A0001", {{"B001", 300, 2}, {"B002", 100, 4}});
    struct Case {
        const char* name;
        std::vector<const char*> order;
        const char* serial;
        int used;
    };
    const Case cases[] = {
        {"left out first", {"ST1126A0001", "ST1126A0003"}, "0000000000042", 2},
        {"left out last", {"ST1126A0003", "ST1126A0001"}, "0000000000041", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PpnListEntry> list;
        for (const char* n : c.order) list.push_back({QString(n), true, std::nullopt});
        const PpnExport out = buildPpnExport(db(), 41, list);
        ASSERT_EQ(out.issued.size(), 1u);
        EXPECT_EQ(elementAt(out.issued, 0).nomor, "ST1126A0003");
        EXPECT_EQ(elementAt(out.issued, 0).serial, c.serial);
        EXPECT_EQ(out.serialsUsed, c.used);
        // The three header rows, then ST1126A0003's FK row and its one OF row.
        ASSERT_EQ(out.rows.size(), 5u);
        EXPECT_EQ(elementAt(out.rows, 3)[3], c.serial);
        EXPECT_EQ(elementAt(out.rows, 3)[10], "500");
        EXPECT_EQ(elementAt(out.rows, 3)[11], "55");
        EXPECT_EQ(out.notes, QStringList{"Faktur ST1126A0001: diretur seluruhnya setelah fakturnya dibatalkan di "
                                         "Coretax: tidak perlu faktur, faktur ini tidak diekspor."});
    }
}

// ST1126A0002's faktur cancelled, 3 of its 10 returned on 16 December
// (600, VAT 66): the faktur issued again covers the 7 kept (1,400: VAT
// 12 % x 11/12 = 154), the return is not taken off December; November:
// exported 110 + 154 + 55 = 319, without faktur +66; December -66. A
// return after the new faktur (1 more, VAT 22) is taken off December.
TEST_F(FakturState, ACancelledSaleReturnedInPartIsIssuedAgainForWhatWasKept) {
    read({{"04002600000000102", "Dibatalkan", "ST1126A0002"}});
    giveBack("SR1226A0002", "2026-12-16", "ST1126A0002", {{"B003", 200, 3}});
    EXPECT_EQ(stateOf("ST1126A0002"), "dibatalkan di Coretax");
    EXPECT_TRUE(offered().contains("ST1126A0002"));
    EXPECT_EQ(month(11), "165.00|0.00|154.00|66.00|0.00|selisih");
    EXPECT_EQ(month(12), "0.00|0.00|0.00|-66.00|0.00|cocok");

    CoretaxExport out = buildCoretaxExport(db(), {{"ST1126A0002", true, std::nullopt}});
    ASSERT_EQ(out.invoices.size(), 1u);
    const CoretaxInvoice& inv = out.invoices[0];
    ASSERT_EQ(inv.goods.size(), 1u);
    EXPECT_EQ(inv.goods[0].qty, 7.0);
    EXPECT_EQ(inv.goods[0].taxBase, 140000);
    EXPECT_EQ(inv.vat(), 15400);
    EXPECT_EQ(inv.bookedVat, 15400);
    EXPECT_TRUE(out.mismatches.empty());
    QTemporaryDir dir;
    clock::FixedClock at(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    writeCoretaxExport(db(), out, dir.filePath("lagi.xml"));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor || '|' || retur FROM ekspor_coretax_retur")),
              std::vector<QString>{"ST1126A0002|SR1226A0002"});
    read({{"04002600000000202", "APPROVED", "ST1126A0002"}});
    EXPECT_EQ(stateOf("ST1126A0002"), "diekspor");
    EXPECT_EQ(month(11), "319.00|0.00|0.00|66.00|0.00|cocok");
    EXPECT_EQ(month(12), "0.00|0.00|0.00|-66.00|0.00|cocok");
    EXPECT_EQ(outputSen(11), 31900);
    EXPECT_EQ(outputSen(12), 0);

    giveBack("SR1226A0003", "2026-12-20", "ST1126A0002", {{"B003", 200, 1}});
    EXPECT_EQ(month(12), "0.00|22.00|0.00|-66.00|0.00|cocok");
    EXPECT_EQ(outputSen(12), -2200);
}

// ST1126A0003 exported again (a second mark, its number not known yet),
// then a list cancelling its old number: only the old faktur's mark goes,
// the sale stays sent and is not offered again; its new number lands on
// the faktur sent again.
TEST_F(FakturState, AFakturSentAgainKeepsItsMarkWhenTheOldNumberIsCancelled) {
    mark("E2", "2026-12-05 09:00:00", {"ST1126A0003"});
    const auto cancel = listOf({{"04002600000000103", "Dibatalkan", "ST1126A0003"}});
    const std::vector<CoretaxCancellation> asked = coretaxListCancellations(db(), cancel);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].follows, "faktur yang diekspor lagi tetap berlaku");
    storeCoretaxTaxNumbers(db(), cancel, {"ST1126A0003"});
    EXPECT_EQ(marksOf("ST1126A0003"), std::vector<QString>{"E2|-"});
    EXPECT_EQ(numberOf("ST1126A0003"), "");
    EXPECT_EQ(stateOf("ST1126A0003"), "diekspor");
    EXPECT_FALSE(offered().contains("ST1126A0003"));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT no_faktur_pajak || '|' || ekspor FROM batal_coretax")),
              std::vector<QString>{"04002600000000103|E1"});
    EXPECT_EQ(month(11), "385.00|0.00|0.00|0.00|0.00|cocok");
    read({{"04002600000000203", "APPROVED", "ST1126A0003"}});
    EXPECT_EQ(marksOf("ST1126A0003"), std::vector<QString>{"E2|04002600000000203"});
}

// Whether an export wrote a sale, as the sale records it, follows its marks
// through every writer of them: the export (ST1126A0004, VAT 33, counted in
// November once sent: 385 + 33 = 418), a cancellation taking a sale's only
// mark off (ST1126A0001, out of November until sent again: 418 - 110 = 308)
// and one leaving a faktur sent again (ST1126A0003). A sale that records
// nothing (exported before sales recorded it) is read by its marks.
TEST_F(FakturState, EachSaleRecordsWhetherAnExportWroteItAsItsMarksStand) {
    const auto recorded = [&] {
        return queryLines(db(), QStringLiteral("SELECT nomor || '|' || diekspor FROM hpenjualan ORDER BY nomor"));
    };
    sale("ST1126A0004", "2026-11-10", 300, 33, {{"B005", 100, 3}});
    EXPECT_EQ(recorded(), (std::vector<QString>{"ST1126A0001|1", "ST1126A0002|1", "ST1126A0003|1", "ST1126A0004|0"}));
    EXPECT_EQ(outputSen(11), 38500);

    QTemporaryDir dir;
    clock::FixedClock at(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    writeCoretaxExport(db(), buildCoretaxExport(db(), {{"ST1126A0004", true, std::nullopt}}), dir.filePath("e.xml"));
    EXPECT_EQ(recorded(), (std::vector<QString>{"ST1126A0001|1", "ST1126A0002|1", "ST1126A0003|1", "ST1126A0004|1"}));
    EXPECT_EQ(outputSen(11), 41800);
    db().exec(QStringLiteral("UPDATE hpenjualan SET diekspor = 0 WHERE nomor = 'ST1126A0004'"));
    EXPECT_EQ(outputSen(11), 41800) << "a sale recording nothing is read by its marks";
    keepSalesExported(db(), {"ST1126A0004"});

    mark("E3", "2026-12-19 09:00:00", {"ST1126A0003"});
    read({{"04002600000000101", "Dibatalkan", "ST1126A0001"}, {"04002600000000103", "Dibatalkan", "ST1126A0003"}});
    EXPECT_EQ(recorded(), (std::vector<QString>{"ST1126A0001|0", "ST1126A0002|1", "ST1126A0003|1", "ST1126A0004|1"}));
    EXPECT_EQ(outputSen(11), 30800);
}

// A list replaces ST1126A0001's number; an older list read after it, and
// the number typed, never put the dead number back (said by name). A
// faktur replaced whose replacement is not known yet reads "diganti" and
// stays sent.
TEST_F(FakturState, AReplacedNumberNeverComesBack) {
    clock::FixedClock at(QDateTime(QDate(2026, 12, 10), QTime(10, 15)));
    const TaxNumbersRead replaced = read({{"04102600000001299", "APPROVED", "ST1126A0001"}});
    EXPECT_EQ(replaced.replaced, QStringList{"ST1126A0001: 04002600000000101 diganti 04102600000001299"});
    const TaxNumbersRead older = read({{"04002600000000101", "APPROVED", "ST1126A0001"}});
    EXPECT_EQ(older.stored, 0);
    EXPECT_EQ(older.notTaken,
              QStringList{"Sheet Daftar baris 2 kolom A (Nomor Faktur Pajak): nomor 04002600000000101 diganti "
                          "04102600000001299 di Coretax (dicatat 10/12/2026 10:15), tidak dipasang lagi (faktur "
                          "ST1126A0001)"});
    EXPECT_EQ(numberOf("ST1126A0001"), "04102600000001299");
    EXPECT_EQ(marksOf("ST1126A0001"), std::vector<QString>{"E1|04102600000001299"});
    try {
        setSaleTaxNumber(db(), "ST1126A0001", "04002600000000101");
        ADD_FAILURE() << "a replaced number was typed";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(),
                  "Nomor Faktur Pajak 04002600000000101 diganti 04102600000001299 di Coretax (dicatat "
                  "10/12/2026 10:15) (penjualan ST1126A0001), tidak dipasang lagi pada penjualan "
                  "ST1126A0001.");
    }
    // Replaced without its replacement in the list: "diganti", still sent.
    read({{"04002600000000102", "Diganti", "ST1126A0002"}});
    EXPECT_EQ(numberOf("ST1126A0002"), "");
    EXPECT_EQ(stateOf("ST1126A0002"), "diganti");
    EXPECT_FALSE(offered().contains("ST1126A0002"));
    EXPECT_EQ(month(11), "385.00|0.00|0.00|0.00|0.00|cocok");
    read({{"04012600000000102", "Normal-Pengganti", "ST1126A0002"}});
    EXPECT_EQ(marksOf("ST1126A0002"), std::vector<QString>{"E1|04012600000000102"});
    EXPECT_EQ(stateOf("ST1126A0002"), "diekspor");
}

// A cancellation and its re-issue in one list (ST1126A0002 sent again):
// nothing asked, the number cancelled is void, the sale takes the new one
// on the faktur sent again; an older list then puts nothing dead back.
TEST_F(FakturState, ACancellationAndItsReissueInOneListLeaveNoDeadNumber) {
    mark("E2", "2026-12-05 09:00:00", {"ST1126A0002"});
    const auto both =
        listOf({{"04002600000000102", "Dibatalkan", "ST1126A0002"}, {"04002600000001300", "APPROVED", "ST1126A0002"}});
    EXPECT_TRUE(coretaxListCancellations(db(), both).empty());
    const TaxNumbersRead read1 = storeCoretaxTaxNumbers(db(), both);
    EXPECT_EQ(read1.voided, QStringList{"ST1126A0002: 04002600000000102 (Dibatalkan) dicatat tidak berlaku; "
                                        "penjualan ST1126A0002 memakai nomor 04002600000001300 yang berlaku"});
    EXPECT_EQ(numberOf("ST1126A0002"), "04002600000001300");
    EXPECT_EQ(marksOf("ST1126A0002"), std::vector<QString>{"E2|04002600000001300"});
    const TaxNumbersRead older = read({{"04002600000000102", "APPROVED", "ST1126A0002"}});
    EXPECT_EQ(older.stored, 0);
    ASSERT_EQ(older.notTaken.size(), 1);
    EXPECT_TRUE(older.notTaken[0].contains("nomor 04002600000000102 dibatalkan di Coretax"))
        << older.notTaken[0].toStdString();
    EXPECT_EQ(numberOf("ST1126A0002"), "04002600000001300");
    EXPECT_EQ(stateOf("ST1126A0002"), "diekspor");
}

// A list naming ...0101 both approved and cancelled (two downloads pasted
// together) is refused whole by name, in the question's dry run as in the
// reading: nothing written, the sale keeps its number and mark and November
// its 385. The real cancellation read afterwards lands (385 - 110 = 275).
// A list calling cancelled a number Coretax replaced, as recorded, is
// refused whole too.
TEST_F(FakturState, AListThatContradictsItselfOrTheRecordsIsRefusedWhole) {
    const auto pasted = listOf({{"04002600000000101", "APPROVED", "ST1126A0001"},
                                {"04002600000000102", "APPROVED", "ST1126A0002"},
                                {"04002600000000101", "CANCELED", "ST1126A0001"}});
    const QString refusal = QStringLiteral(
        "Daftar Faktur Pajak Keluaran tidak diambil: daftar ini bertentangan dengan dirinya sendiri (mungkin dua "
        "unduhan digabung):\n- nomor 04002600000000101: berlaku (Sheet Daftar baris 2, \"APPROVED\"), dibatalkan "
        "(Sheet Daftar baris 4, \"CANCELED\")\nUnduh lagi daftarnya dari Coretax. Tidak ada yang disimpan.");
    for (bool dryRun : {true, false}) {
        try {
            if (dryRun)
                coretaxListCancellations(db(), pasted);
            else
                storeCoretaxTaxNumbers(db(), pasted, {"ST1126A0001"});
            ADD_FAILURE() << "a list contradicting itself was read";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), refusal);
        }
    }
    EXPECT_EQ(numberOf("ST1126A0001"), "04002600000000101");
    EXPECT_EQ(marksOf("ST1126A0001"), std::vector<QString>{"E1|04002600000000101"});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM batal_coretax")).toInt(), 0);
    EXPECT_EQ(outputSen(11), 38500);

    const TaxNumbersRead real = read({{"04002600000000101", "CANCELED", "ST1126A0001"}});
    ASSERT_EQ(real.cancelled.size(), 1u);
    EXPECT_EQ(numberOf("ST1126A0001"), "");
    EXPECT_EQ(stateOf("ST1126A0001"), "dibatalkan di Coretax");
    EXPECT_EQ(outputSen(11), 27500);

    clock::FixedClock at(QDateTime(QDate(2026, 12, 10), QTime(10, 15)));
    read({{"04002600000000102", "Diganti", "ST1126A0002"}});
    try {
        storeCoretaxTaxNumbers(db(), listOf({{"04002600000000102", "Dibatalkan", "ST1126A0002"}}), {"ST1126A0002"});
        ADD_FAILURE() << "a replaced number was read as cancelled";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(),
                  "Daftar Faktur Pajak Keluaran tidak diambil: daftar ini bertentangan dengan yang sudah tercatat:\n"
                  "- Sheet Daftar baris 2: nomor 04002600000000102 \"Dibatalkan\", sedangkan tercatat diganti di "
                  "Coretax (dicatat 10/12/2026 10:15)\nTidak ada yang disimpan.");
    }
    EXPECT_EQ(stateOf("ST1126A0002"), "diganti");
}

// The export list shows each state in its own words.
TEST_F(FakturState, TheExportListShowsEachState) {
    read({{"04002600000000101", "Dibatalkan", "ST1126A0001"}, {"04002600000000102", "Diganti", "ST1126A0002"}});
    sale("ST1226A0001", "2026-12-02", 100, 11, {{"B001", 100, 1}});
    QStringList shown;
    for (const PpnListRow& r : listPpnSales(db())) shown << r.nomor + ": " + r.fakturState;
    EXPECT_EQ(shown, (QStringList{"ST1126A0001: dibatalkan di Coretax", "ST1126A0002: diganti", "ST1126A0003: diekspor",
                                  "ST1226A0001: belum diekspor"}));
    giveBack("SR1226A0001", "2026-12-16", "ST1126A0001", {{"B001", 300, 2}, {"B002", 100, 4}});
    EXPECT_EQ(firstOf(listPpnSales(db())).fakturState, "diretur seluruhnya");
}

// The question before sales go to Coretax again names each with its
// faktur's state, in the export's order: ST1126A0001 cancelled by a list
// and sent again on 18 December (lagi.xml), ST1126A0002 replaced by the
// same list, ST1126A0003 numbered 0103, ST1126A0004 (B005 4 x 100: DPP 400,
// VAT 44) sent on 2 December without a number yet. Not asked about:
// ST1126A0005 (B006 3 x 100: DPP 300, VAT 33), numbered 0105, cancelled
// (its marks went with the cancellation: it is to be sent again) and all
// its goods returned on 16 December, and ST1226A0001, never sent.
TEST_F(FakturState, TheExportAgainQuestionNamesEachSaleWithItsState) {
    sale("ST1126A0004", "2026-11-10", 400, 44, {{"B005", 100, 4}});
    sale("ST1126A0005", "2026-11-12", 300, 33, {{"B006", 100, 3}});
    sale("ST1226A0001", "2026-12-02", 100, 11, {{"B001", 100, 1}});
    mark("E2", "2026-12-02 10:00:00", {"ST1126A0004", "ST1126A0005"});
    read({{"04002600000000105", "APPROVED", "ST1126A0005"}});
    read({{"04002600000000101", "Dibatalkan", "ST1126A0001"},
          {"04002600000000102", "Diganti", "ST1126A0002"},
          {"04002600000000105", "Dibatalkan", "ST1126A0005"}});
    giveBack("SR1226A0005", "2026-12-16", "ST1126A0005", {{"B006", 100, 3}});
    QTemporaryDir dir;
    {
        const CoretaxExport again = buildCoretaxExport(db(), {{QStringLiteral("ST1126A0001"), true, std::nullopt}});
        ASSERT_EQ(again.invoices.size(), 1u);
        const clock::FixedClock at(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
        writeCoretaxExport(db(), again, dir.filePath(QStringLiteral("lagi.xml")));
    }

    CoretaxExport out;
    for (const char* nomor :
         {"ST1226A0001", "ST1126A0001", "ST1126A0002", "ST1126A0003", "ST1126A0004", "ST1126A0005"}) {
        CoretaxInvoice inv;
        inv.refDesc = QString::fromLatin1(nomor);
        out.invoices.push_back(inv);
    }
    QStringList named;
    for (const QString& line : coretaxExportAgainQuestion(coretaxExportedBefore(db(), out)).split('\n'))
        if (line.startsWith("- ")) named << line;
    EXPECT_EQ(named.join('\n').toStdString(),
              QStringList({
                              "- ST1126A0001 (18/12/2026 09:00, lagi.xml, AD): diekspor; faktur sebelumnya "
                              "dibatalkan di Coretax",
                              "- ST1126A0002 (01/12/2026 09:00, faktur.xml, AD): diganti (04002600000000102 tidak "
                              "berlaku, nomor penggantinya belum diketahui)",
                              "- ST1126A0003 (01/12/2026 09:00, faktur.xml, AD): diekspor, No. Faktur Pajak "
                              "04002600000000103",
                              "- ST1126A0004 (02/12/2026 10:00, faktur.xml, AD)",
                          })
                  .join('\n')
                  .toStdString());
}

}  // namespace

namespace {

// "Retur PPN Keluaran" of December, a row each: the return, the faktur it is
// entered against, the amounts to enter and the notes.
QStringList decemberReturns(Database& db) {
    const reports::ReportRun run =
        reports::runReport(db, reportdefs::outputVatReturnsReport(),
                           reportdefs::outputVatReturnsArgs(QDate(2026, 12, 1), QDate(2026, 12, 31)));
    QStringList out;
    for (int r = 0; r < run.rows.size(); ++r) {
        QStringList cells{run.rows.value(r, QStringLiteral("nomor")).toString(),
                          run.rows.value(r, QStringLiteral("no_faktur_pajak")).toString()};
        for (const char* column : {"dpp", "dpp_lain", "ppn"})
            cells << formatStandard(run.rows.value(r, QString::fromLatin1(column)).toDouble());
        cells << run.rows.value(r, QStringLiteral("keterangan")).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

class SaleLife : public FakturState {
public:
    using FakturState::giveBack;
    using FakturState::read;
    void exportAgain(const char* nomor) {
        const CoretaxExport out = buildCoretaxExport(db(), {{QString(nomor), true, std::nullopt}});
        ASSERT_EQ(out.invoices.size(), 1u);
        ASSERT_TRUE(out.mismatches.empty());
        clock::FixedClock at(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
        writeCoretaxExport(db(), out, dir.filePath(QStringLiteral("lagi-%1.xml").arg(++exports)));
    }
    QTemporaryDir dir;
    int exports = 0;
};

// One step of a sale's life and what follows it.
struct LifeStep {
    const char* what;
    std::function<void(SaleLife&)> step;
    const char* state;     // as the export list shows it
    bool offered;          // among the sales still to be sent
    const char* november;  // the reconciliation, as month() gives it
    const char* december;
    qint64 outputNovember;  // output VAT of the month, in sen
    qint64 outputDecember;
    qint64 coretaxHolds;  // the VAT of the faktur of the sale standing in Coretax, in sen
    QStringList returns;  // December's "Retur PPN Keluaran"
    const char* gridVat;  // the export grid's "PPN"
    const char* printed;  // "No. Faktur Pajak :" on the printed invoice (empty: not printed)
};

const QString kSr2 = QStringLiteral("SR1226A0002");
const QString kNotEntered = QStringLiteral("||0.00|0.00|0.00|tidak dientri di Coretax (PPN %1): %2");

// ST1126A0002 (B003 10 x 200, DPP 2,000, VAT 220; sent as ...0102) through
// what follows its first faktur, each step against hand sums. November's
// ledger holds 110 + 220 + 55 = 385; each return's VAT is 11 % of its goods
// and debited on its day in December.
//
//  2 three returned at 200 (600, VAT 66) before any cancellation: entered
//    in Coretax against ...0102 (DPP Nilai Lain 11/12 x 600 = 550).
//  3 ...0102 cancelled: the sale leaves November (385 - 220 = 165); a faktur
//    sent now covers the 7 kept (1,400, VAT 220 - 66 = 154); the return is
//    no longer taken off December and needs no entry.
//  4 sent again: November 165 + 154 = 319; the 66 no faktur carries is set
//    apart in both months.
//  5 its number read back from Coretax with the re-issue's VAT 154.
//  6 one more returned (200, VAT 22, DPP Nilai Lain 183.33): entered
//    against ...0202 and taken off December.
//  7 ...0202 cancelled: November 165 again, a faktur sent now would carry
//    6 x 200 = 1,200 at VAT 220 - 66 - 22 = 132; without faktur 220 - 132 = 88.
//  8 the last 6 returned at 180 (a restocking deduction: 1,080, VAT 118.80):
//    every good came back whatever the price, no faktur is needed, November
//    sets the sale's 220 apart and December its returns' 66 + 22 + 118.80 = 206.80.
TEST_F(SaleLife, EachStepAgainstTheMonthsAndWhatCoretaxHolds) {
    const QString sr2 = kSr2;
    const std::vector<LifeStep> steps{
        {"sent",
         [](SaleLife&) {},
         "diekspor",
         false,
         "385.00|0.00|0.00|0.00|0.00|cocok",
         "0.00|0.00|0.00|0.00|0.00|cocok",
         38500,
         0,
         22000,
         {},
         "220.00",
         "04002600000000102"},
        {"returned in part before the cancellation",
         [](SaleLife& t) {
             t.giveBack("SR1226A0002", "2026-12-16", "ST1126A0002", {{"B003", 200, 3}});
         },
         "diekspor",
         false,
         "385.00|0.00|0.00|0.00|0.00|cocok",
         "0.00|66.00|0.00|0.00|0.00|cocok",
         38500,
         -6600,
         22000,
         {sr2 + "|04002600000000102|600.00|550.00|66.00|"},
         "220.00",
         "04002600000000102"},
        {"cancelled",
         [](SaleLife& t) {
             t.read({{"04002600000000102", "Dibatalkan", "ST1126A0002", "220.00"}});
         },
         "dibatalkan di Coretax",
         true,
         "165.00|0.00|154.00|66.00|0.00|selisih",
         "0.00|0.00|0.00|-66.00|0.00|cocok",
         16500,
         0,
         0,
         {sr2 + kNotEntered.arg("66.00",
                                "faktur 04002600000000102 dibatalkan, faktur yang dikirim lagi tanpa barang "
                                "ini")},
         "154.00",
         ""},
        {"issued again",
         [](SaleLife& t) { t.exportAgain("ST1126A0002"); },
         "diekspor",
         false,
         "319.00|0.00|0.00|66.00|0.00|cocok",
         "0.00|0.00|0.00|-66.00|0.00|cocok",
         31900,
         0,
         15400,
         {sr2 + kNotEntered.arg("66.00", "faktur pengganti (nomornya belum diketahui) sudah tanpa barang ini")},
         "154.00",
         ""},
        {"its re-issue listed",
         [](SaleLife& t) {
             const TaxNumbersRead r = t.read({{"04002600000000102", "Dibatalkan", "ST1126A0002", "220.00"},
                                              {"04002600000000202", "APPROVED", "ST1126A0002", "154.00"}});
             EXPECT_EQ(r.stored, 1) << r.notTaken.join('\n').toStdString();
         },
         "diekspor",
         false,
         "319.00|0.00|0.00|66.00|0.00|cocok",
         "0.00|0.00|0.00|-66.00|0.00|cocok",
         31900,
         0,
         15400,
         {sr2 + kNotEntered.arg("66.00", "faktur pengganti 04002600000000202 sudah tanpa barang ini")},
         "154.00",
         "04002600000000202 (PPN faktur 154.00)"},
        {"returned in part after the re-issue",
         [](SaleLife& t) {
             t.giveBack("SR1226A0003", "2026-12-20", "ST1126A0002", {{"B003", 200, 1}});
         },
         "diekspor",
         false,
         "319.00|0.00|0.00|66.00|0.00|cocok",
         "0.00|22.00|0.00|-66.00|0.00|cocok",
         31900,
         -2200,
         15400,
         {sr2 + kNotEntered.arg("66.00", "faktur pengganti 04002600000000202 sudah tanpa barang ini"),
          "SR1226A0003|04002600000000202|200.00|183.33|22.00|"},
         "154.00",
         "04002600000000202 (PPN faktur 154.00)"},
        {"cancelled again",
         [](SaleLife& t) {
             t.read({{"04002600000000202", "Dibatalkan", "ST1126A0002", "154.00"}});
         },
         "dibatalkan di Coretax",
         true,
         "165.00|0.00|132.00|88.00|0.00|selisih",
         "0.00|0.00|0.00|-88.00|0.00|cocok",
         16500,
         0,
         0,
         {sr2 + kNotEntered.arg("66.00",
                                "faktur 04002600000000202 dibatalkan, faktur yang dikirim lagi tanpa "
                                "barang ini"),
          "SR1226A0003" + kNotEntered.arg("22.00",
                                          "faktur 04002600000000202 dibatalkan, faktur yang dikirim lagi "
                                          "tanpa barang ini")},
         "132.00",
         ""},
        {"returned whole at a lower price",
         [](SaleLife& t) {
             t.giveBack("SR1226A0004", "2026-12-22", "ST1126A0002", {{"B003", 180, 6}});
         },
         "diretur seluruhnya",
         false,
         "165.00|0.00|0.00|220.00|0.00|cocok",
         "0.00|0.00|0.00|-206.80|0.00|cocok",
         16500,
         0,
         0,
         {sr2 + kNotEntered.arg("66.00", "faktur 04002600000000202 dibatalkan, barangnya diretur seluruhnya"),
          "SR1226A0003" + kNotEntered.arg("22.00", "faktur 04002600000000202 dibatalkan, barangnya diretur seluruhnya"),
          "SR1226A0004" + kNotEntered.arg("118.80",
                                          "faktur 04002600000000202 dibatalkan, barangnya diretur "
                                          "seluruhnya")},
         "0.00",
         ""},
    };
    for (const LifeStep& s : steps) {
        SCOPED_TRACE(s.what);
        s.step(*this);
        const SaleFaktur f = saleFakturStates(db(), {"ST1126A0002"}).value("ST1126A0002");
        EXPECT_EQ(fakturStateText(f), s.state);
        EXPECT_EQ(offered().contains("ST1126A0002"), s.offered);
        EXPECT_EQ(month(11), s.november);
        EXPECT_EQ(month(12), s.december);
        EXPECT_EQ(outputSen(11), s.outputNovember);
        EXPECT_EQ(outputSen(12), s.outputDecember);
        EXPECT_EQ(f.live() ? f.carriedPpnSen : 0, s.coretaxHolds);
        EXPECT_EQ(decemberReturns(db()), s.returns);
        for (const PpnListRow& r : listPpnSales(db(), QDate(2026, 11, 8), QDate(2026, 11, 8)))
            EXPECT_EQ(formatStandard(r.ppn), s.gridVat);
        const SaleInvoicePrint print = saleInvoicePrint(db(), "ST1126A0002", {});
        EXPECT_EQ(
            print.layout.item("txtNoFakturPajak").visible ? print.layout.item("txtNoFakturPajak").caption : QString(),
            s.printed);
    }
}

}  // namespace
