// A purge takes a sale's faktur records with the sale: a till's codes carry
// no year ("K1-1115-07" is the fifteenth of November of every year), so a
// sale of the next year takes a purged sale's number and must start "belum
// diekspor", offered for export, with a serial of its own in the old file.
//
// The sample, two till sales of 15/11/2026 to P001 (NPWP of 15 digits), each
// 2 PCS of sugar at 20,000 with VAT 11 % = 4,400:
//   K1-1115-07  exported with a December sale (export A), serial 41
//   K1-1115-08  exported alone (export B), then cancelled in Coretax, serial 42
// Purged up to 30/11/2026: both go with their marks, the cancellation and
// the serials; export B (no sale left) goes, export A stays with its
// December sale. On 15/11/2027 the till gives both codes again.
#include "core/database.h"
#include "core/login_state.h"
#include "core/purge.h"
#include "imports/cashier_import.h"
#include "inventory/cashier_card.h"
#include "platform/clock.h"
#include "support/agreements.h"
#include "support/cashier_simulator.h"
#include "support/checked.h"
#include "support/test_db.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"
#include "tax/ppn_faktur_state.h"
#include "tax/ppn_tax_numbers.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <optional>

using namespace bx;
using namespace bx::test;

namespace {

const QStringList kTill{QStringLiteral("K1-1115-07"), QStringLiteral("K1-1115-08")};

class PurgedSaleNumbers : public DbTest {
protected:
    void SetUp() override { runSampleSignedInAsAdmin(db()); }
    void TearDown() override { resetLoginState(); }

    // The till's sales of `day` with the codes kTill, carded and imported as
    // the clerk does (every question of the import agreed to).
    void tillDay(const QDate& day) {
        for (const QString& kode : kTill) {
            CashierSaleIn s;
            s.kode = kode;
            s.tanggal = isoDate(day);
            s.kdPelanggan = QStringLiteral("P001");
            s.pelanggan = QStringLiteral("Toko Sumber Rejeki");
            s.ppn = 4400;
            s.items = {{QStringLiteral("GLA-001"), 2, 20000}};
            ringUp(db(), s);
        }
        ASSERT_TRUE(whenAgreed([&] { return cardCashierLines(db()); }).complete());
        whenAgreed([&] { return importCashierDay(db(), {day, day, QStringLiteral("Kasir"), false, {}}); });
        for (const QString& kode : kTill)
            ASSERT_EQ(db().scalar(QStringLiteral("SELECT ppn FROM hpenjualan WHERE nomor = ?"), {kode}).toDouble(),
                      4400.0)
                << kode.toStdString();
    }
    void exportCoretax(const QStringList& nomors, const QString& file) {
        std::vector<PpnListEntry> list;
        for (const QString& n : nomors) list.push_back({n, true, std::nullopt});
        const CoretaxExport out = buildCoretaxExport(db(), list);
        ASSERT_EQ(out.invoices.size(), size_t(nomors.size()));
        ASSERT_TRUE(out.mismatches.empty());
        whenAgreed([&] { return writeCoretaxExport(db(), out, dir.filePath(file)); });
    }
    // The old e-Faktur file of the till's sales from serial `start`.
    PpnExport efaktur(qint64 start) {
        std::vector<PpnListEntry> list;
        for (const QString& n : kTill) list.push_back({n, true, std::nullopt});
        return buildPpnExport(db(), start, list);
    }
    int rows(const char* table, const char* column) {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IN (?, ?)")
                        .arg(QLatin1String(table), QLatin1String(column)),
                    {kTill[0], kTill[1]})
            .toInt();
    }
    QString exportOf(const QString& nomor) {
        return db()
            .scalar(QStringLiteral("SELECT ekspor FROM ekspor_coretax_penjualan WHERE nomor = ?"), {nomor})
            .toString();
    }
    bool exportKept(const QString& kode) {
        return db().scalar(QStringLiteral("SELECT 1 FROM ekspor_coretax WHERE kode = ?"), {kode}).isValid();
    }

    QTemporaryDir dir;
};

TEST_F(PurgedSaleNumbers, ANextYearsSaleUnderAPurgedNumberIsNotYetExportedAndOffered) {
    std::optional<clock::FixedClock> today;
    today.emplace(QDate(2026, 11, 16));
    tillDay(QDate(2026, 11, 15));
    today.emplace(QDate(2026, 12, 16));
    const QString december =
        db().scalar(QStringLiteral("SELECT nomor FROM hpenjualan WHERE tanggal >= '2026-12-01' AND ppn >= 1000 AND "
                                   "nomor LIKE 'ST%' ORDER BY nomor LIMIT 1"))
            .toString();
    ASSERT_FALSE(december.isEmpty());
    exportCoretax({kTill[0], december}, QStringLiteral("a.xml"));
    exportCoretax({kTill[1]}, QStringLiteral("b.xml"));
    const QString a = exportOf(kTill[0]), b = exportOf(kTill[1]);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    // Coretax cancelled K1-1115-08's faktur: its mark goes, the cancellation stays.
    WorkbookSheet sheet;
    sheet.name = QStringLiteral("Daftar");
    const char* head[3] = {"Nomor Faktur Pajak", "Status Faktur", "Referensi"};
    for (int c = 0; c < 3; ++c) sheet.cells[1][c + 1] = QString::fromLatin1(head[c]);
    sheet.cells[2][1] = QStringLiteral("04002600000077701");
    sheet.cells[2][2] = QStringLiteral("Dibatalkan");
    sheet.cells[2][3] = kTill[1];
    whenAgreed([&] { return storeCoretaxTaxNumbers(db(), {sheet}, {kTill[1]}); });
    ASSERT_EQ(rows("batal_coretax", "nomor"), 1);
    // The old file gives them 41 and 42.
    const PpnExport first = efaktur(41);
    ASSERT_EQ(first.issued.size(), 2u);
    issuePpnExport(db(), first, QStringLiteral("41"), 10, dir.filePath(QStringLiteral("lama.csv")));
    ASSERT_EQ(rows("faktur_pajak", "nomor"), 2);
    // What each faktur carried, kept for both (the cancelled one's too).
    ASSERT_EQ(rows("faktur_coretax", "nomor"), 2);
    ASSERT_GE(rows("faktur_coretax_barang", "nomor"), 2);

    // The chain of the purge up to 30/11/2026, agreed to once, and each
    // settled VAT month a step moves agreed to as it is asked.
    QStringList agreed{QStringLiteral("purge:2026-11-30")};
    {
        const AgreementScope scope(agreed);
        for (int step = 1; step <= kPurgeSteps; ++step)
            whenAgreed([&] { return purgeStep(db(), PurgeStep(step), QDate(2026, 11, 30)); });
    }
    ASSERT_EQ(rows("hpenjualan", "nomor"), 0);
    // Their records went with them; an export with a sale left stays.
    EXPECT_EQ(rows("ekspor_coretax_penjualan", "nomor"), 0);
    EXPECT_EQ(rows("ekspor_coretax_retur", "nomor"), 0);
    EXPECT_EQ(rows("batal_coretax", "nomor"), 0);
    EXPECT_EQ(rows("faktur_pajak", "nomor"), 0);
    EXPECT_EQ(rows("faktur_coretax", "nomor"), 0);
    EXPECT_EQ(rows("faktur_coretax_barang", "nomor"), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM faktur_coretax WHERE nomor = ?"), {december}).toInt(),
              1);
    EXPECT_TRUE(exportKept(a));
    EXPECT_FALSE(exportKept(b));
    EXPECT_EQ(exportOf(december), a);

    // A year on, the till gives both codes again.
    today.emplace(QDate(2027, 11, 16));
    tillDay(QDate(2027, 11, 15));
    const QHash<QString, SaleFaktur> states = saleFakturStates(db(), kTill);
    QStringList offered;
    for (const PpnListRow& r : listPpnSales(db(), std::nullopt, std::nullopt, true))
        if (kTill.contains(r.nomor)) {
            offered << r.nomor;
            EXPECT_FALSE(r.diekspor.isValid()) << r.nomor.toStdString();
            EXPECT_TRUE(r.offered) << r.nomor.toStdString();
        }
    EXPECT_EQ(offered, kTill);
    for (const QString& kode : kTill)
        EXPECT_EQ(fakturStateText(states.value(kode.toUpper())), "belum diekspor") << kode.toStdString();
    // The old file from 43: positions 1 and 2 give 43 and 44, no serial of
    // the purged year and nothing "exported before".
    const PpnExport again = efaktur(43);
    ASSERT_EQ(again.issued.size(), 2u);
    EXPECT_EQ(elementAt(again.issued, 0).serial, "0000000000043");
    EXPECT_EQ(elementAt(again.issued, 1).serial, "0000000000044");
    EXPECT_EQ(again.serialsUsed, 2);
    EXPECT_TRUE(again.notes.isEmpty()) << again.notes.join('\n').toStdString();
}

}  // namespace
