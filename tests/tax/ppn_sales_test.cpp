// The output-VAT export over the sales tables: the list by date range, the
// sale read with its customer and lines, and a whole export of stored sales.
#include "support/test_db.h"
#include "tax/ppn_export.h"
#include "tax/ppn_fixture.h"

#include <cmath>

using namespace bx;
using namespace bx::test;

namespace {

class PpnSales : public DbTest {
protected:
    void SetUp() override { addPpnSales(db()); }
    QStringList numbers(const std::vector<PpnListRow>& rows) {
        QStringList out;
        for (const PpnListRow& r : rows) out << r.nomor;
        return out;
    }
};

TEST_F(PpnSales, TheListHoldsEverySaleOrThoseOfTheRangeInDateOrder) {
    const auto all = listPpnSales(db());
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(numbers(all), QStringList({"ST0223A0001", "ST0323A0001", "ST0323A0002", "ST0323A0004", "ST0323A0003"}));
    const PpnListRow& credit = all[2];
    EXPECT_EQ(credit.tanggal, QDate(2023, 3, 10));
    EXPECT_EQ(credit.kodePelanggan, "C03");
    EXPECT_EQ(credit.pelanggan, "Sari Abadi");
    EXPECT_DOUBLE_EQ(credit.totals, 550);
    EXPECT_DOUBLE_EQ(credit.piutang, 550);
    EXPECT_DOUBLE_EQ(credit.ppn, 50);
    EXPECT_EQ(credit.caraBayar, "Hutang");
    EXPECT_EQ(credit.keterangan, "Penjualan");
    // Both ends of the range are included.
    EXPECT_EQ(numbers(listPpnSales(db(), QDate(2023, 3, 5), QDate(2023, 3, 12))),
              QStringList({"ST0323A0001", "ST0323A0002", "ST0323A0004"}));
    EXPECT_TRUE(listPpnSales(db(), QDate(2023, 3, 15), QDate(2023, 3, 1)).empty());

    // A sale without VAT has no tax invoice: it is not listed, so it takes no serial.
    addPpnSale(db(), "ST0323A0005", "2023-03-11", "C03", "Sari Abadi", 400, 0, 0, "Kas");
    addPpnLine(db(), "ST0323A0005", "B005", "Beras 5 kg", 100, 4, 400);
    EXPECT_EQ(numbers(listPpnSales(db())),
              QStringList({"ST0223A0001", "ST0323A0001", "ST0323A0002", "ST0323A0004", "ST0323A0003"}));
    EXPECT_EQ(numbers(listPpnSales(db(), QDate(2023, 3, 10), QDate(2023, 3, 11))), QStringList({"ST0323A0002"}));
}

TEST_F(PpnSales, ASaleIsReadWithItsCustomerAndItsLinesInEntryOrder) {
    const auto s = readPpnSale(db(), "ST0323A0001");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tanggal, QDate(2023, 3, 5));
    EXPECT_EQ(s->pelanggan, "Toko Maju, CV");
    EXPECT_TRUE(s->customerFound);
    EXPECT_EQ(s->npwp, "01.234.567.8-901.000");
    EXPECT_EQ(s->alamat, "Jl. Merdeka 10, Bandung");
    EXPECT_DOUBLE_EQ(s->total, 1000);
    EXPECT_DOUBLE_EQ(s->ppn, 100);
    ASSERT_EQ(s->lines.size(), 3u);
    EXPECT_EQ(s->lines[2].kode, "B003");
    EXPECT_EQ(s->lines[2].nama, "Teh \"Celup\"");
    EXPECT_DOUBLE_EQ(s->lines[2].harga, 166.67);
    EXPECT_DOUBLE_EQ(s->lines[2].jumlah, 2);
    EXPECT_DOUBLE_EQ(s->lines[2].total, 333.34);

    // "-" is the tax number of a customer who has none.
    EXPECT_EQ(readPpnSale(db(), "ST0323A0003")->npwp, "");
    const auto orphan = readPpnSale(db(), "ST0323A0004");
    ASSERT_TRUE(orphan);
    EXPECT_FALSE(orphan->customerFound);
    EXPECT_EQ(orphan->kodePelanggan, "C99");
    EXPECT_FALSE(readPpnSale(db(), "ST9999X0001"));
    // A number that looks like SQL is only a number.
    EXPECT_FALSE(readPpnSale(db(), "x' OR '1'='1"));
}

TEST_F(PpnSales, AnExportOfStoredSalesMatchesTheirBooks) {
    std::vector<PpnListEntry> list;
    for (const PpnListRow& r : listPpnSales(db())) list.push_back({r.nomor, true, std::nullopt});
    list[0].ticked = false;
    const PpnExport e = buildPpnExport(db(), 41, list);
    EXPECT_EQ(e.serialsUsed, 5);
    ASSERT_EQ(e.notes.size(), 1);
    EXPECT_TRUE(e.notes[0].contains("ST0323A0004") && e.notes[0].contains("C99"));
    // Per invoice: the OF rows' DPP add up, to the sen, to the FK's JUMLAH_DPP
    // (the stored total) and their VAT to its JUMLAH_PPN (the stored VAT rounded).
    struct Invoice {
        QString serial, dpp, ppn;
        qint64 dppSen = 0;
        qint64 ppnSum = 0;
    };
    // "1250.5" -> 125050, by hand.
    auto sen = [](const QString& field) {
        const QStringList parts = field.split('.');
        return parts[0].toLongLong() * 100 + (parts.size() > 1 ? (parts[1] + "0").left(2).toLongLong() : 0);
    };
    std::vector<Invoice> invoices;
    for (size_t i = 3; i < e.rows.size(); ++i) {
        const PpnRow& r = e.rows[i];
        if (r[0] == "FK") {
            invoices.push_back({r[3], r[10], r[11]});
        } else {
            ASSERT_EQ(r[0], "OF");
            invoices.back().dppSen += sen(r[7]);
            invoices.back().ppnSum += r[8].toLongLong();
        }
    }
    ASSERT_EQ(invoices.size(), 3u);
    const char* expected[][3] = {
        {"0000000000042", "1000", "100"}, {"0000000000043", "500", "50"}, {"0000000000045", "1250.5", "138"}};
    for (size_t i = 0; i < invoices.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(invoices[i].serial, expected[i][0]);
        EXPECT_EQ(invoices[i].dpp, expected[i][1]);
        EXPECT_EQ(invoices[i].ppn, expected[i][2]);
        EXPECT_EQ(invoices[i].dppSen, sen(invoices[i].dpp));
        EXPECT_EQ(QString::number(invoices[i].ppnSum), invoices[i].ppn);
    }
}

}  // namespace
