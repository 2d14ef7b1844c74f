// Books that ran migration 0057 as it first shipped: it gave every numbered
// purchase stored without a crediting month the purchase's own month, also
// where the invoice's month was known (and read before). Migration 0072
// moves such a purchase back to its invoice's month where no VAT month from
// the earlier of the two on is settled, leaves the rest as they are, and
// lists every one for the clerk on "PPN Masukan"; a purchase the clerk gave
// its month keeps it.
#include "core/database.h"
#include "core/login_state.h"
#include "core/migrations.h"
#include "platform/errors.h"
#include "purchases/supplier_tax_invoice.h"
#include "support/test_db.h"
#include "tax/input_vat.h"

#include <gtest/gtest.h>

using namespace bx;
using namespace bx::test;

namespace {

// Migration 0057 as it first shipped (its text at the version that shipped it).
const char* const kShipped0057 =
    "UPDATE hpembelian SET masa_kredit = substr(tanggal, 1, 7) || '-01' "
    "WHERE masa_kredit IS NULL AND no_faktur_pajak IS NOT NULL AND trim(no_faktur_pajak) <> ''";

// A purchase as a book at version 56 holds it: nomor, date, kind, number,
// invoice date, crediting month (nullptr: NULL).
struct OldPurchase {
    const char* nomor;
    const char* tanggal;
    const char* tipe;
    const char* faktur;
    const char* tglFaktur;
    const char* masaKredit;
};

// 1. July's invoice on August's purchase, month not stored: the first 0057
//    gave it August.
// 2. 30/09 invoice on 05/10 purchase: given October.
// 3. 02/12 invoice on 28/11 purchase: given November, before its invoice.
// 4. The clerk credited a September invoice in November: kept.
// 5. A number without a date: its own month under either text.
// 6. An adjustment of 10/10 with a September invoice: given October, its
//    own month, which the program gives an adjustment too: listed, kept.
// 7. Invoice and purchase in September: September under either text.
const OldPurchase kOldPurchases[] = {
    {"PT0826A0001", "2026-08-05", "bl", "04002600000000001", "2026-07-20", nullptr},
    {"PT1026A0001", "2026-10-05", "bl", "04002600000000002", "2026-09-30", nullptr},
    {"PT1126A0001", "2026-11-28", "bl", "04002600000000003", "2026-12-02", nullptr},
    {"PT1026A0002", "2026-10-07", "bl", "04002600000000004", "2026-09-02", "2026-11-01"},
    {"PT1026A0003", "2026-10-06", "bl", "04002600000000005", nullptr, nullptr},
    {"PA1026A0001", "2026-10-10", "p", "04002600000000006", "2026-09-15", nullptr},
    {"PT0926A0001", "2026-09-03", "bl", "04002600000000007", "2026-09-01", nullptr},
};

QVariant textOrNull(const char* s) {
    return s ? QVariant(QString::fromLatin1(s)) : QVariant(QMetaType(QMetaType::QString));
}

void addOldPurchases(Database& db) {
    db.exec(QStringLiteral("INSERT INTO pemasok (kode, nama, perkiraan) VALUES ('S01', 'CV Sumber', '02.1101')"));
    db.exec(
        QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat, grup2, grup3, kode2) VALUES "
                       "('01.1402', 'PPN Masukan', 'AKTIVA', 'D', 'AKTIVA', 'PAJAK', '1'), "
                       "('02.1201', 'PPN Keluaran', 'PASIVA', 'D', 'PASIVA', 'PAJAK', '2'), "
                       "('02.1101', 'Hutang Dagang', 'PASIVA', 'D', 'PASIVA', 'HUTANG', '2')"));
    db.exec(
        QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('pb', '01.1402', 'PPN Masukan'), "
                       "('pj', '02.1201', 'PPN Keluaran')"));
    for (const OldPurchase& p : kOldPurchases)
        db.exec(QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                               "biaya_kirim, ppn, totals, tipe, no_faktur_pajak, tgl_faktur_pajak, masa_kredit) VALUES "
                               "(?, ?, 'Beli', 'S01', 'CV Sumber', 1000, 0, 110, 1110, ?, ?, ?, ?)"),
                {QString::fromLatin1(p.nomor), QString::fromLatin1(p.tanggal), QString::fromLatin1(p.tipe),
                 textOrNull(p.faktur), textOrNull(p.tglFaktur), textOrNull(p.masaKredit)});
    // The purchase of November's journal on PPN Masukan, dated in November:
    // a document's journal, which settles nothing.
    db.exec(
        QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES "
                       "('GL1126A0001', '2026-11-28', 'PT1126A0001', 'Pembelian', 1110, 'bl')"));
    db.exec(
        QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES "
                       "('GL1126A0001', '2026-11-28', '01.1402', 'PPN Masukan', 110, 0), "
                       "('GL1126A0001', '2026-11-28', '02.1101', 'Hutang Dagang', 0, 110)"));
}

// How August 2026 was settled before the book was opened, if at all.
enum class August { Open, BySetorPpn, ByHandJournal };

void settleAugust(Database& db, August how) {
    if (how == August::BySetorPpn)
        db.exec(
            QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, dikreditkan, "
                           "kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, perkiraan_utang) VALUES "
                           "(2026, 8, 1, 'GL0926A0001', '2026-09-10', 500, 110, 0, 110, 390, 0, '02.1203')"));
    if (how == August::ByHandJournal) {
        // "Kompensasi PPN masa 08/2026" on 10 September: no document's.
        db.exec(
            QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES "
                           "('GL0926A0001', '2026-09-10', 'PPN-0826', 'Kompensasi PPN masa 08/2026', 110, 'ju')"));
        db.exec(
            QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES "
                           "('GL0926A0001', '2026-09-10', '02.1201', 'PPN Keluaran', 110, 0), "
                           "('GL0926A0001', '2026-09-10', '01.1402', 'PPN Masukan', 0, 110)"));
    }
}

// A book at 56 that ran the first 0057 (as its program wrote the version),
// opened by this program.
void runShippedThenOpen(Database& db) {
    db.execScript(QString::fromLatin1(kShipped0057));
    db.exec(QStringLiteral("UPDATE schema_version SET version = 57"));
    migrate(db);
}

std::vector<QString> months(Database& db) {
    return queryLines(db, QStringLiteral("SELECT nomor || '|' || coalesce(masa_kredit, '-') FROM hpembelian ORDER BY "
                                         "nomor"));
}

std::vector<QString> listed(Database& db) {
    return queryLines(db, QStringLiteral("SELECT nomor || '|' || masa_lama || '|' || masa_faktur || '|' || "
                                         "CAST(dipindah AS TEXT) FROM masa_kredit_periksa ORDER BY nomor"));
}

struct RepairCase {
    August august;
    std::vector<QString> months;  // by number
    std::vector<QString> listed;  // nomor|month found|invoice's month|moved
};

// Open: 1 back to July, 2 to September, 3 to December (awal July > no
// settled month). August settled (by "Setor PPN", or by the hand set-off of
// 10/09, which settles August): 1 would move August's filed credit into July
// (and July <= August): it stays in August, listed; 2 (September and
// October) and 3 (November and December) lie after August and move. 4, 5
// and 7 are no such purchases; 6 is an adjustment, listed and kept.
const RepairCase kRepairCases[] = {
    {August::Open,
     {"PA1026A0001|2026-10-01", "PT0826A0001|2026-07-01", "PT0926A0001|2026-09-01", "PT1026A0001|2026-09-01",
      "PT1026A0002|2026-11-01", "PT1026A0003|2026-10-01", "PT1126A0001|2026-12-01"},
     {"PA1026A0001|2026-10-01|2026-09-01|0", "PT0826A0001|2026-08-01|2026-07-01|1",
      "PT1026A0001|2026-10-01|2026-09-01|1", "PT1126A0001|2026-11-01|2026-12-01|1"}},
    {August::BySetorPpn,
     {"PA1026A0001|2026-10-01", "PT0826A0001|2026-08-01", "PT0926A0001|2026-09-01", "PT1026A0001|2026-09-01",
      "PT1026A0002|2026-11-01", "PT1026A0003|2026-10-01", "PT1126A0001|2026-12-01"},
     {"PA1026A0001|2026-10-01|2026-09-01|0", "PT0826A0001|2026-08-01|2026-07-01|0",
      "PT1026A0001|2026-10-01|2026-09-01|1", "PT1126A0001|2026-11-01|2026-12-01|1"}},
    {August::ByHandJournal,
     {"PA1026A0001|2026-10-01", "PT0826A0001|2026-08-01", "PT0926A0001|2026-09-01", "PT1026A0001|2026-09-01",
      "PT1026A0002|2026-11-01", "PT1026A0003|2026-10-01", "PT1126A0001|2026-12-01"},
     {"PA1026A0001|2026-10-01|2026-09-01|0", "PT0826A0001|2026-08-01|2026-07-01|0",
      "PT1026A0001|2026-10-01|2026-09-01|1", "PT1126A0001|2026-11-01|2026-12-01|1"}},
};

TEST(CreditingMonthRepair, ABookThatRanTheFirst0057IsCreditedInItsInvoicesMonths) {
    for (const RepairCase& c : kRepairCases) {
        SCOPED_TRACE(int(c.august));
        TestDb older(56);
        Database& db = older.db();
        ASSERT_EQ(schemaVersion(db), 56);
        addOldPurchases(db);
        settleAugust(db, c.august);
        runShippedThenOpen(db);
        EXPECT_EQ(schemaVersion(db), builtInMigrations().last().number);
        EXPECT_EQ(months(db), c.months);
        EXPECT_EQ(listed(db), c.listed);
    }
}

// At the settled month's own boundary: an August invoice on a purchase of
// 03/09, given September by the first 0057. August open, it goes back to
// August; August settled (by "Setor PPN", or by the hand set-off of 10/09)
// it stays in September, listed: moving it would change what August filed.
TEST(CreditingMonthRepair, AnInvoiceOfTheSettledMonthItselfStaysWhereItIs) {
    const struct {
        August august;
        const char* month;
        const char* listed;
    } cases[] = {
        {August::Open, "PT0926A0002|2026-08-01", "PT0926A0002|2026-09-01|2026-08-01|1"},
        {August::BySetorPpn, "PT0926A0002|2026-09-01", "PT0926A0002|2026-09-01|2026-08-01|0"},
        {August::ByHandJournal, "PT0926A0002|2026-09-01", "PT0926A0002|2026-09-01|2026-08-01|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.august));
        TestDb older(56);
        Database& db = older.db();
        addOldPurchases(db);
        db.exec(
            QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                           "biaya_kirim, ppn, totals, tipe, no_faktur_pajak, tgl_faktur_pajak) VALUES "
                           "('PT0926A0002', '2026-09-03', 'Beli', 'S01', 'CV Sumber', 1000, 0, 110, 1110, 'bl', "
                           "'04002600000000008', '2026-08-20')"));
        settleAugust(db, c.august);
        runShippedThenOpen(db);
        std::vector<QString> month, list;
        for (const QString& m : months(db))
            if (m.startsWith(QStringLiteral("PT0926A0002"))) month.push_back(m);
        for (const QString& l : listed(db))
            if (l.startsWith(QStringLiteral("PT0926A0002"))) list.push_back(l);
        EXPECT_EQ(month, std::vector<QString>{QString::fromLatin1(c.month)});
        EXPECT_EQ(list, std::vector<QString>{QString::fromLatin1(c.listed)});
    }
}

// Opened from 56, the book runs the mended 0057: every month is the one the
// program read, nothing is listed. A purchase the clerk credited in its own
// month, a month after its invoice's, keeps it.
TEST(CreditingMonthRepair, ABookOpenedFromBefore0057ListsNothing) {
    TestDb older(56);
    Database& db = older.db();
    addOldPurchases(db);
    db.exec(QStringLiteral("UPDATE hpembelian SET masa_kredit = '2026-10-01' WHERE nomor = 'PT1026A0002'"));
    migrate(db);
    EXPECT_EQ(months(db),
              (std::vector<QString>{"PA1026A0001|2026-09-01", "PT0826A0001|2026-07-01", "PT0926A0001|2026-09-01",
                                    "PT1026A0001|2026-09-01", "PT1026A0002|2026-10-01", "PT1026A0003|2026-10-01",
                                    "PT1126A0001|2026-12-01"}));
    EXPECT_TRUE(listed(db).empty());
}

// Opened from 60 or later, the book may or may not have run the first text:
// a purchase in its own month after its invoice's may be the clerk's
// choice, listed and kept; one credited before its invoice's month no clerk
// could choose, moved back.
TEST(CreditingMonthRepair, ABookOpenedFromLaterMovesOnlyWhatNoClerkChose) {
    TestDb later(71);
    Database& db = later.db();
    addOldPurchases(db);
    db.execScript(QString::fromLatin1(kShipped0057));
    migrate(db);
    EXPECT_EQ(months(db),
              (std::vector<QString>{"PA1026A0001|2026-10-01", "PT0826A0001|2026-08-01", "PT0926A0001|2026-09-01",
                                    "PT1026A0001|2026-10-01", "PT1026A0002|2026-11-01", "PT1026A0003|2026-10-01",
                                    "PT1126A0001|2026-12-01"}));
    EXPECT_EQ(listed(db),
              (std::vector<QString>{"PA1026A0001|2026-10-01|2026-09-01|0", "PT0826A0001|2026-08-01|2026-07-01|0",
                                    "PT1026A0001|2026-10-01|2026-09-01|0", "PT1126A0001|2026-11-01|2026-12-01|1"}));
}

// "PPN Masukan" of August (settled) names PT0826A0001, kept in August with
// its July invoice, apart from every sum: credited in August is its 110
// alone. Kept through "Faktur Pajak Pemasok" as it stands, it leaves the
// list; moved there to July, the settled August asks first.
TEST(CreditingMonthRepair, PpnMasukanListsWhatToConfirmUntilTheClerkWritesIt) {
    TestDb older(56);
    Database& db = older.db();
    addOldPurchases(db);
    settleAugust(db, August::BySetorPpn);
    runShippedThenOpen(db);
    older.addUser(QStringLiteral("A1"), QStringLiteral("Admin"), QStringLiteral("rahasia"));
    loginState().userId = "A1";

    const InputVat august = inputVat(db, 2026, 8);
    EXPECT_EQ(august.credited(), 110.0);
    std::vector<QString> toConfirm;
    for (const InputVatLine& l : august.lines)
        if (l.kind == InputVatKind::MonthToConfirm) toConfirm.push_back(l.nomor + QLatin1Char('|') + l.pemasok);
    EXPECT_EQ(toConfirm,
              (std::vector<QString>{QStringLiteral(
                  "PT0826A0001|CV Sumber: dikreditkan pada Masa 08/2026, Faktur Pajak Masa 07/2026 (mungkin dipindah "
                  "pembaruan program; masa yang sudah disetor tidak diubah); periksa dan simpan Masa Kredit-nya (F2 di "
                  "Daftar Trans. Pembelian)")}));
    // July lists it too (its invoice's month); September lists PT1026A0001,
    // moved there, and the adjustment, whose invoice is of September.
    const auto toConfirmIn = [&](int month) {
        std::vector<QString> out;
        for (const InputVatLine& l : inputVat(db, 2026, month).lines)
            if (l.kind == InputVatKind::MonthToConfirm) out.push_back(l.nomor);
        return out;
    };
    EXPECT_EQ(toConfirmIn(7), (std::vector<QString>{"PT0826A0001"}));
    EXPECT_EQ(toConfirmIn(9), (std::vector<QString>{"PT1026A0001", "PA1026A0001"}));

    EXPECT_THROW(setSupplierTaxInvoice(
                     db, QStringLiteral("PT0826A0001"),
                     {QStringLiteral("04002600000000001"), QStringLiteral("20/07/2026"), QStringLiteral("07/2026")}),
                 AgreementNeeded);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT masa_kredit FROM hpembelian WHERE nomor = 'PT0826A0001'")).toString(),
              QStringLiteral("2026-08-01"));
    EXPECT_EQ(toConfirmIn(8), (std::vector<QString>{"PT0826A0001"}));

    setSupplierTaxInvoice(
        db, QStringLiteral("PT0826A0001"),
        {QStringLiteral("04002600000000001"), QStringLiteral("20/07/2026"), QStringLiteral("08/2026")});
    EXPECT_TRUE(toConfirmIn(8).empty());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT masa_kredit FROM hpembelian WHERE nomor = 'PT0826A0001'")).toString(),
              QStringLiteral("2026-08-01"));
    loginState().userId.clear();
}

}  // namespace
