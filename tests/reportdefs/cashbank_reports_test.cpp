// The cash, bank and BG books (g1 to g7) on a small set of vouchers and BGs
// of December 2026 whose totals are worked out by hand below.
#include "reportdefs/cashbank_reports.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"
#include "support/test_db.h"

using namespace bx;
using namespace bx::test;
using reportdefs::cashBankArgs;
using reportdefs::cashBankReport;

namespace {

const QDate kFrom(2026, 12, 1), kTo(2026, 12, 15);
const QString kMaju = QStringLiteral("Bank Rakyat 'Maju'");

class CashBankBooks : public DbTest {
protected:
    void SetUp() override {
        Database& d = db();
        d.exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('PCT', 'PT Contoh Tiga')"));
        d.exec(QStringLiteral("INSERT INTO bank (kode, nama, perkiraan, no_rek) VALUES "
                              "('BCA', 'Bank BCA', '01.1104', '0093-456-789'), ('BRM', ?, '01.1106', '77-01-0042')"),
               {kMaju});
        // Cash: a receipt on the to-date with three lines, one on the
        // from-date, one after the range, and a payment.
        cash("KM1226LN0001", "2026-12-15", "i", "Setoran tiga pos",
             {{"03.1101", "Modal Disetor", 16777217.00},
              {"04.1101", "Penjualan", 123456789.25},
              {"04.1203", "Pendapatan Lain-lain", 1000.50}});
        cash("KM1226LN0002", "2026-12-01", "i", "Terima piutang", {{"01.1201", "Piutang Dagang", 500000}});
        cash("KM1226LN0003", "2026-12-16", "i", "Sesudah periode", {{"04.1203", "Pendapatan Lain-lain", 999}});
        cash("KK1226LN0004", "2026-12-10", "o", "Bayar listrik",
             {{"06.1102", "Biaya Listrik", 860000.50}, {"06.1104", "Biaya Transportasi", 350000}});
        // Bank: one voucher each way at each bank.
        bankVoucher("BM1226LN0001", "2026-12-05", "i", "BCA", "Bank BCA", {{"04.1202", "Bunga Bank", 125000}});
        bankVoucher("BM1226LN0002", "2026-12-06", "i", "BRM", kMaju,
                    {{"03.1101", "Modal Disetor", 2000000}, {"04.1203", "Pendapatan Lain-lain", 300000}});
        bankVoucher("BK1226LN0003", "2026-12-07", "o", "BRM", kMaju, {{"06.1107", "Biaya Adm. Bank", 15000}});
        bankVoucher("BK1226LN0004", "2026-12-08", "o", "BCA", "Bank BCA", {{"06.1201", "Biaya Iklan", 750000}});
        // BGs: received and still open, received in the range and cleared on
        // 10 Dec, cleared after the range, own BG issued.
        bg("GM1226LN0001", "BRI-001", "mb", "2026-12-02", "2026-12-28", 12500000);
        bg("GM1226LN0002", "BNI-002", "ms", "2026-12-03", "2026-12-10", 7750000);
        bg("GM1226LN0003", "BCA-003", "ms", "2026-11-20", "2026-12-20", 4200000.50);
        bg("GK1226LN0004", "CK-004", "kb", "2026-12-04", "2027-01-05", 15000000);
    }

    struct Line {
        const char* perkiraan;
        const char* deskripsi;
        double jumlah;
    };
    void lines(const QString& nomor, const char* tanggal, const char* tipe, const std::vector<Line>& ls) {
        for (const Line& l : ls)
            db().exec(QStringLiteral("INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {nomor, QString::fromLatin1(tanggal), QString::fromLatin1(l.perkiraan),
                       QString::fromLatin1(l.deskripsi), QString::fromLatin1(tipe) == "o" ? l.jumlah : 0.0,
                       QString::fromLatin1(tipe) == "i" ? l.jumlah : 0.0});
    }
    void cash(const char* nomor, const char* tanggal, const char* tipe, const char* keterangan,
              const std::vector<Line>& ls) {
        db().exec(
            QStringLiteral("INSERT INTO hkasbank (nomor, tanggal, no_ref, keterangan, tipe, perkiraan, deskripsi) "
                           "VALUES (?, ?, '-', ?, ?, '01.1101', 'Kas')"),
            {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(keterangan),
             QString::fromLatin1(tipe)});
        lines(QString::fromLatin1(nomor), tanggal, tipe, ls);
    }
    void bankVoucher(const char* nomor, const char* tanggal, const char* tipe, const char* kode, const QString& nama,
                     const std::vector<Line>& ls) {
        db().exec(QStringLiteral("INSERT INTO hbank (nomor, tanggal, no_ref, keterangan, tipe, perkiraan, deskripsi, "
                                 "kode_bank, nama_bank) VALUES (?, ?, 'REF-1', 'Mutasi bank', ?, '01.1104', ?, ?, ?)"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(tipe), nama,
                   QString::fromLatin1(kode), nama});
        lines(QString::fromLatin1(nomor), tanggal, tipe, ls);
    }
    void bg(const char* nomor, const char* noBg, const char* status, const char* terima, const char* cair,
            double jumlah) {
        db().exec(QStringLiteral("INSERT INTO bg (nomor, no_bg, no_ref, bank, jumlah, tgl_terima, tgl_cair, Status) "
                                 "VALUES (?, ?, '-', 'Bank Lain', ?, ?, ?, ?)"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(noBg), jumlah, QString::fromLatin1(terima),
                   QString::fromLatin1(cair), QString::fromLatin1(status)});
    }

    reports::ReportRun run(const char* id, const QString& bank = {}) {
        return reports::runReport(db(), cashBankReport(QString::fromLatin1(id)), cashBankArgs(kFrom, kTo, bank));
    }
    static QString printed(const reports::ReportRun& r) {
        return report::dumpText(
            report::paginate(reports::reportLayoutFor(r, QStringLiteral("PT Contoh Tiga")), r.rows.copy()));
    }
    static QStringList numbers(const reports::ReportRun& r) {
        QStringList out;
        for (int i = 0; i < r.rows.size(); ++i) out << r.rows.value(i, QStringLiteral("nomor")).toString();
        return out;
    }
    // The printed "Total" lines, squeezed: caption and amount.
    static QStringList totals(const QString& text) {
        QStringList out;
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("Total"))) out << line.simplified();
        return out;
    }
};

}  // namespace

TEST_F(CashBankBooks, ACashReceiptPrintsOneGroupOfItsLinesWithTheirSumAndTheBookTheirTotal) {
    const reports::ReportRun receipts = run("kmasukr");
    // The to-date's receipt with its three lines and the from-date's one; not
    // the receipt of the 16th nor the payment.
    EXPECT_EQ(numbers(receipts), (QStringList{"KM1226LN0001", "KM1226LN0001", "KM1226LN0001", "KM1226LN0002"}));
    // 16,777,217.00 + 123,456,789.25 + 1,000.50 = 140,235,006.75; with the
    // 500,000.00 of the 1st the book holds 140,735,006.75.
    EXPECT_EQ(totals(printed(receipts)),
              (QStringList{"Total : 140,235,006.75", "Total : 500,000.00", "Total : 140,735,006.75"}));

    // Payments print the debit: 860,000.50 + 350,000.00 = 1,210,000.50.
    EXPECT_EQ(totals(printed(run("kkeluarr"))), (QStringList{"Total : 1,210,000.50", "Total : 1,210,000.50"}));
}

TEST_F(CashBankBooks, TheBankBooksListTheChosenBankOnlyByItsNameApostropheAndAll) {
    // Receipts at Bank Rakyat 'Maju': 2,000,000 + 300,000; BCA's are not listed.
    const reports::ReportRun maju = run("bmasukr", kMaju);
    EXPECT_EQ(numbers(maju), (QStringList{"BM1226LN0002", "BM1226LN0002"}));
    EXPECT_EQ(maju.rows.value(0, QStringLiteral("no_rek")).toString(), QStringLiteral("77-01-0042"));
    const QString text = printed(maju);
    EXPECT_EQ(totals(text), QStringList{"Total : 2,300,000.00"});  // no total per voucher
    EXPECT_TRUE(text.contains(QStringLiteral("Nama Bank            : Bank Rakyat 'Maju'")));
    EXPECT_EQ(numbers(run("bkeluarr", kMaju)), QStringList{"BK1226LN0003"});
    EXPECT_EQ(numbers(run("bkeluarr", QStringLiteral("Bank BCA"))), QStringList{"BK1226LN0004"});
    // No bank in the list: nothing.
    EXPECT_TRUE(run("bmasukr").rows.empty());
    EXPECT_TRUE(run("bkeluarr").rows.empty());
}

TEST_F(CashBankBooks, ABgClearedIsNotInTheOpenBooksButInTheClearingsByItsDate) {
    // GM..0002 received on the 3rd and cleared ("ms") with its date the 10th:
    // not in g5, in g7; GM..0003's date, the 20th, lies after the range.
    EXPECT_EQ(numbers(run("bgmasukr")), QStringList{"GM1226LN0001"});
    EXPECT_EQ(numbers(run("bgcairr")), QStringList{"GM1226LN0002"});
    EXPECT_EQ(numbers(run("bgkeluarr")), QStringList{"GK1226LN0004"});
    EXPECT_EQ(totals(printed(run("bgcairr"))), QStringList{"Total : 7,750,000.00"});
}

TEST_F(CashBankBooks, EveryBookMatchesItsGoldenText) {
    const std::pair<const char*, QString> books[] = {
        {"kmasukr", {}},  {"kkeluarr", {}},  {"bmasukr", kMaju}, {"bkeluarr", QStringLiteral("Bank BCA")},
        {"bgmasukr", {}}, {"bgkeluarr", {}}, {"bgcairr", {}},
    };
    for (const auto& [id, bank] : books)
        expectGoldenText(QStringLiteral("tests/reportdefs/golden/cashbank_%1.txt").arg(QString::fromLatin1(id)),
                         reports::dumpRun(run(id, bank), QStringLiteral("PT Contoh Tiga")));
}
