// The sales listings and the sales cost and profit listings on a small
// March (sales_reports_fixture.h): which documents each lists, the refusals,
// the user and salesman attributions, the cost parts hidden by "Tidak", the
// salesman re-stamp as one unit of work, and every layout's golden text.
#include "platform/errors.h"
#include "platform/report_pages.h"
#include "reportdefs/sales_reports_fixture.h"
#include "support/golden_text.h"

#include <QSet>

using namespace bx;
using namespace bx::test;
using reportdefs::SalesListing;
using reportdefs::SalesPrint;

namespace {

// The distinct documents of a print, in printed order (groups ascending).
QStringList documentsOf(const SalesPrint& print, const QString& key = QStringLiteral("nomor")) {
    report::RowSet rows = print.rows.copy();
    std::vector<QStringList> levels;
    for (const report::Group& g : print.layout.groups) levels.push_back(g.keys);
    QStringList out;
    if (levels.empty()) {
        for (int r = 0; r < rows.size(); ++r) out << rows.value(r, key).toString();
        return out;
    }
    report::groupRows(rows, levels);
    for (int r = 0; r < rows.size(); ++r)
        if (!out.contains(rows.value(r, key).toString())) out << rows.value(r, key).toString();
    return out;
}

QString dumpOf(const SalesPrint& print) { return report::dumpText(report::paginate(print.layout, print.rows.copy())); }

reportdefs::SalesListingInput inputFor(const reportdefs::SalesPeriod& period, const QString& code = {},
                                       const QString& name = {}) {
    return {period, code, name, QStringLiteral("Ongkos Angkut :"), QStringLiteral("Pajak Keluaran :")};
}

}  // namespace

// Which documents each listing shows: kinds, parties, order states and the
// range (d5 and d6 ignore it); an order replaced by a newer version ("p") is
// in none; an adjustment ("p") is in d9, d11 and d19, not in d1 or d17.
TEST_F(SalesReportTest, EachListingShowsItsDocuments) {
    const reportdefs::SalesPeriod april{QDate(2025, 4, 1), QDate(2025, 4, 30), QStringLiteral("01/04/2025"),
                                        QStringLiteral("30/04/2025")};
    struct Case {
        const char* name;
        SalesListing listing;
        reportdefs::SalesPeriod period;
        const char* code;
        const char* party;
        QStringList expected;
    };
    const QString noSo = QStringLiteral("no_so");
    const std::vector<Case> cases = {
        {"d1", SalesListing::Direct, march(), "", "", {"ST0325A0001", "ST0325BW0001", "TR25030601"}},
        {"d1 empty range", SalesListing::Direct, april, "", "", {}},
        {"d17", SalesListing::DirectOfCustomer, march(), "P1", "Toko Satu", {"ST0325A0001", "TR25030601"}},
        {"d11",
         SalesListing::OfCustomer,
         march(),
         "P1",
         "Toko Satu",
         {"SA0325A0001", "ST0325A0001", "ST0325BW0002", "TR25030601"}},
        {"d19",
         SalesListing::OfSalesman,
         march(),
         "S1",
         "Budi",
         {"SA0325A0001", "ST0325A0001", "ST0325BW0002", "TR25030601"}},
        {"d2", SalesListing::FromOrders, march(), "", "", {"ST0325A0002", "ST0325BW0002"}},
        {"d9", SalesListing::Adjustments, march(), "", "", {"SA0325A0001"}},
        {"d7", SalesListing::Returns, march(), "", "", {"SR0325A0001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SalesPrint print = reportdefs::salesListing(
            db(), c.listing, inputFor(c.period, QString::fromLatin1(c.code), QString::fromLatin1(c.party)));
        EXPECT_EQ(documentsOf(print), c.expected);
    }
    const std::vector<Case> orderCases = {
        {"d3", SalesListing::OpenOrders, march(), "", "", {"SO0325A0002"}},
        {"d4", SalesListing::OpenOrderQuantities, march(), "", "", {"SO0325A0002"}},
        {"d5 whatever the range", SalesListing::DeliveredOrders, april, "", "", {"SO0325A0001"}},
        {"d6 whatever the range", SalesListing::ExpiredOrders, april, "", "", {"SO0124A0001"}},
    };
    for (const Case& c : orderCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(documentsOf(reportdefs::salesListing(db(), c.listing, inputFor(c.period)), noSo), c.expected);
    }
}

// A range without direct sales shows juallr's frame and headings, no group.
TEST_F(SalesReportTest, EmptyRangeShowsTheLayoutWithoutGroups) {
    const SalesPrint print = reportdefs::salesListing(
        db(), SalesListing::Direct,
        inputFor({QDate(2025, 4, 1), QDate(2025, 4, 30), QStringLiteral("01/04/2025"), QStringLiteral("30/04/2025")}));
    EXPECT_EQ(print.rows.size(), 0);
    const QString text = dumpOf(print);
    EXPECT_TRUE(text.contains(QStringLiteral("Laporan Harian Transaksi Penjualan Langsung")));
    EXPECT_TRUE(text.contains(QStringLiteral("Harga Satuan")));
    EXPECT_FALSE(text.contains(QStringLiteral("No. Trans.")));
}

// The settings' freight and VAT captions replace the layout's own; settings
// rows left empty keep the layout's captions.
TEST_F(SalesReportTest, EmptySettingCaptionsKeepTheLayoutsOwn) {
    const QString withSettings = dumpOf(reportdefs::salesListing(db(), SalesListing::Direct, inputFor(march())));
    EXPECT_TRUE(withSettings.contains(QStringLiteral("Ongkos Angkut :")));
    EXPECT_FALSE(withSettings.contains(QStringLiteral("Biaya Kirim")));
    const reportdefs::SalesListingInput noCaptions{march(), {}, {}, {}, {}};
    const QString without = dumpOf(reportdefs::salesListing(db(), SalesListing::Direct, noCaptions));
    EXPECT_TRUE(without.contains(QStringLiteral("Biaya Kirim           :")));
    EXPECT_TRUE(without.contains(QStringLiteral("PPN                      :")));
}

// d17 and d11 refuse an empty customer code, d19 an empty salesman.
TEST_F(SalesReportTest, PartyListingsRefuseAnEmptyCode) {
    const std::pair<SalesListing, QString> cases[] = {{SalesListing::DirectOfCustomer, "Pilih pelanggan dulu !"},
                                                      {SalesListing::OfCustomer, "Pilih pelanggan dulu !"},
                                                      {SalesListing::OfSalesman, "Pilih salesman dulu !"}};
    for (const auto& [listing, refusal] : cases) {
        SCOPED_TRACE(refusal.toStdString());
        try {
            reportdefs::salesListing(db(), listing, inputFor(march(), QStringLiteral("  "), QStringLiteral("x")));
            ADD_FAILURE() << "not refused";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), refusal);
        }
    }
}

// d2 shows the order's down payment as "Uang Muka" and the sale's paid
// amount as "Jumlah Bayar", also for a sale whose order row is gone.
TEST_F(SalesReportTest, SalesFromOrdersKeepASaleWhoseOrderIsDeleted) {
    db().exec(QStringLiteral("DELETE FROM horjual WHERE no_so = 'SO0325A0001'"));
    const SalesPrint print = reportdefs::salesListing(db(), SalesListing::FromOrders, inputFor(march()));
    EXPECT_EQ(documentsOf(print), (QStringList{"ST0325A0002", "ST0325BW0002"}));
    const QString text = dumpOf(print);
    EXPECT_TRUE(text.contains(QStringLiteral("Uang Muka           :")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,000,000.00")));  // uang_muka2 of ST0325A0002
}

// d13: the user is read between the 7th character and the last four, so the
// one-character id "A" finds its sales; the cashier sale TR25030601 and
// Bowo's sales are not Ani's.
TEST_F(SalesReportTest, SalesOfAUserFollowTheNumbersUserPart) {
    EXPECT_EQ(documentsOf(reportdefs::salesOfUser(db(), march(), QStringLiteral("Ani"), true)),
              (QStringList{"ST0325A0001", "SA0325A0001", "ST0325A0002"}));
    EXPECT_EQ(documentsOf(reportdefs::salesOfUser(db(), march(), QStringLiteral("Bowo"), true)),
              (QStringList{"ST0325BW0001", "ST0325BW0002"}));
    EXPECT_TRUE(documentsOf(reportdefs::salesOfUser(db(), march(), QStringLiteral("Tidak Ada"), true)).isEmpty());
}

// d8 selects by the name stamped on the sale but sums in the group of the
// customer's salesman now: Toko Satu moved from Budi to Rina.
TEST_F(SalesReportTest, SalesmanListingSelectsByStampAndGroupsByTodaysSalesman) {
    db().exec(QStringLiteral("UPDATE pelanggan SET kode_sales = 'S2', nama_sales = 'Rina' WHERE kode = 'P1'"));
    const SalesPrint print = reportdefs::salesOfSalesman(db(), march(), QStringLiteral("Budi"), true);
    EXPECT_EQ(documentsOf(print), (QStringList{"ST0325A0001", "TR25030601", "SA0325A0001", "ST0325BW0002"}));
    for (int r = 0; r < print.rows.size(); ++r) {
        EXPECT_EQ(print.rows.value(r, QStringLiteral("nsales")).toString(), QStringLiteral("Rina"));
        EXPECT_EQ(print.rows.value(r, QStringLiteral("kode")).toString(), QStringLiteral("S2"));
    }
    // One group: 16,777,217.00 + 100,000.00 + 500,000.00 + 300,000.00 = 17,677,217.00
    EXPECT_TRUE(dumpOf(print).contains(QStringLiteral("17,677,217.00")));
}

// "Tidak" hides every cost and profit part of d12, d8 and d13; the total
// sums stay and are exact: 16,777,217.00 + 123,456,789.25 = 140,234,006.25
// (cost 10,000,000.00 + 100,000,000.00 = 110,000,000.00, profit
// 30,234,006.25).
TEST_F(SalesReportTest, TidakHidesCostAndProfitAndTotalsStayExact) {
    const reportdefs::SalesPeriod firstDays{QDate(2025, 3, 3), QDate(2025, 3, 5), QStringLiteral("03/03/2025"),
                                            QStringLiteral("05/03/2025")};
    const SalesPrint ya = reportdefs::salesWithCost(db(), firstDays, true);
    const QString yaText = dumpOf(ya);
    for (const char* figure : {"140,234,006.25", "110,000,000.00", "30,234,006.25", "HPP", "Laba"})
        EXPECT_TRUE(yaText.contains(QLatin1String(figure))) << figure;

    struct Case {
        const char* name;
        SalesPrint print;
        const char* total;
    };
    db().exec(QStringLiteral("UPDATE hpenjualan SET sales = 'Budi' WHERE nomor = 'ST0325BW0001'"));
    const Case cases[] = {
        {"d12", reportdefs::salesWithCost(db(), firstDays, false), "140,234,006.25"},
        {"d8", reportdefs::salesOfSalesman(db(), firstDays, QStringLiteral("Budi"), false), "140,234,006.25"},
        // Bowo's two sales: 123,456,789.25 + 300,000.00 = 123,756,789.25
        {"d13", reportdefs::salesOfUser(db(), march(), QStringLiteral("Bowo"), false), "123,756,789.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = dumpOf(c.print);
        EXPECT_TRUE(text.contains(QLatin1String(c.total)));
        for (const char* hidden : {"HPP", "Laba", "10,000,000.00", "100,000,000.00", "110,000,000.00"})
            EXPECT_FALSE(text.contains(QLatin1String(hidden))) << hidden;
    }
}

// The re-stamp writes every sale's customer's salesman of today in one unit
// of work: refused without right 36, undone entirely by a failure halfway;
// a sale whose customer is gone keeps its name. d19 finds ST0325A0002 under
// Rina only after it.
TEST_F(SalesReportTest, RestampIsOneUnitOfWorkForAnAdministrator) {
    const QStringList before = stamps();
    auto rinaSales = [&] {
        return documentsOf(reportdefs::salesListing(db(), SalesListing::OfSalesman,
                                                    inputFor(march(), QStringLiteral("S2"), QStringLiteral("Rina"))));
    };
    EXPECT_EQ(rinaSales(), QStringList{"ST0325BW0001"});

    EXPECT_THROW(reportdefs::restampSalesmen(db(), QStringLiteral("BW")), ValidationError);
    EXPECT_EQ(stamps(), before);

    db().exec(QStringLiteral("UPDATE pelanggan SET kode_sales = 'S2', nama_sales = 'Rina' WHERE kode = 'P1'"));
    EXPECT_THROW(reportdefs::restampSalesmen(db(), QStringLiteral("A"),
                                             [](int done, int total) {
                                                 if (done == total / 2) throw StorageError("disk penuh", "injected");
                                             }),
                 StorageError);
    EXPECT_EQ(stamps(), before);

    int last = 0;
    EXPECT_EQ(reportdefs::restampSalesmen(db(), QStringLiteral("A"), [&](int done, int) { last = done; }), 7);
    EXPECT_EQ(last, 7);
    EXPECT_EQ(stamps(), (QStringList{"ST0325A0001=Rina", "ST0325BW0001=Rina", "TR25030601=Rina", "SA0325A0001=Rina",
                                     "ST0325A0002=Rina", "ST0325BW0002=Rina", "ST0225A0001=Lama"}));
    EXPECT_EQ(rinaSales(),
              (QStringList{"SA0325A0001", "ST0325A0001", "ST0325A0002", "ST0325BW0001", "ST0325BW0002", "TR25030601"}));
}

// Every layout with its run-time labels on the March fixture.
TEST_F(SalesReportTest, EveryListingMatchesItsGoldenText) {
    const reportdefs::SalesPeriod p = march();
    auto listing = [&](SalesListing l, const QString& code = {}, const QString& name = {}) {
        return reportdefs::salesListing(db(), l, inputFor(p, code, name));
    };
    const std::pair<const char*, SalesPrint> prints[] = {
        {"d1_juallr", listing(SalesListing::Direct)},
        {"d17_juallr", listing(SalesListing::DirectOfCustomer, QStringLiteral("P1"), QStringLiteral("Toko Satu"))},
        {"d11_juallR2", listing(SalesListing::OfCustomer, QStringLiteral("P2"), QStringLiteral("Toko Dua"))},
        {"d19_juallR2", listing(SalesListing::OfSalesman, QStringLiteral("S1"), QStringLiteral("Budi"))},
        {"d2_jualor", listing(SalesListing::FromOrders)},
        {"d3_ojualr", listing(SalesListing::OpenOrders)},
        {"d4_ojualr2", listing(SalesListing::OpenOrderQuantities)},
        {"d5_ojualrs", listing(SalesListing::DeliveredOrders)},
        {"d6_ojualrk", listing(SalesListing::ExpiredOrders)},
        {"d7_rjualr", listing(SalesListing::Returns)},
        {"d9_jualpr", listing(SalesListing::Adjustments)},
        {"d12_DataReport81_ya", reportdefs::salesWithCost(db(), p, true)},
        {"d12_DataReport81_tidak", reportdefs::salesWithCost(db(), p, false)},
        {"d8_DataReport8", reportdefs::salesOfSalesman(db(), p, QStringLiteral("Budi"), true)},
        {"d13_DataReport8", reportdefs::salesOfUser(db(), p, QStringLiteral("Ani"), true)},
        {"b16_dbarangrg", reportdefs::belowCostSales(db(), p)},
    };
    for (const auto& [file, print] : prints) {
        SCOPED_TRACE(file);
        expectGoldenText(QStringLiteral("tests/reportdefs/golden/sales_%1.txt").arg(QLatin1String(file)),
                         dumpOf(print));
    }
}

// The first step of a listing shown before its whole query has run: the
// first documents in the printed order, each whole; told whether they are
// every document; the listings it does not read in steps read every row.
TEST_F(SalesReportTest, AListingsFirstStepReadsItsFirstDocumentsWhole) {
    struct Case {
        const char* name;
        SalesListing listing;
        const char* code;
        const char* party;
    };
    const std::vector<Case> cases = {
        {"d1", SalesListing::Direct, "", ""},
        {"d17", SalesListing::DirectOfCustomer, "P1", "Toko Satu"},
        {"d11", SalesListing::OfCustomer, "P1", "Toko Satu"},
        {"d19", SalesListing::OfSalesman, "S1", "Budi"},
        {"d9", SalesListing::Adjustments, "", ""},
        {"d2", SalesListing::FromOrders, "", ""},
        {"d7", SalesListing::Returns, "", ""},
    };
    for (const Case& c : cases) {
        const auto in = inputFor(march(), QString::fromLatin1(c.code), QString::fromLatin1(c.party));
        const SalesPrint whole = reportdefs::salesListing(db(), c.listing, in);
        const QStringList all = documentsOf(whole);
        const bool inSteps = c.listing != SalesListing::FromOrders && c.listing != SalesListing::Returns;
        for (int first = 1; first <= 5; ++first) {
            SCOPED_TRACE(QStringLiteral("%1, %2 documents").arg(QLatin1String(c.name)).arg(first).toStdString());
            const reportdefs::SalesListingStart start = reportdefs::salesListingStart(db(), c.listing, in, first);
            if (!inSteps || first > all.size()) {
                EXPECT_TRUE(start.every);
                EXPECT_EQ(dumpOf(start.print), dumpOf(whole));
                continue;
            }
            // As many as were asked for: whether more follow is not known.
            EXPECT_FALSE(start.every);
            EXPECT_EQ(documentsOf(start.print), all.mid(0, first));
            // Each document with every line of it.
            int linesShown = 0;
            for (int r = 0; r < whole.rows.size(); ++r)
                linesShown += all.indexOf(whole.rows.value(r, QStringLiteral("nomor")).toString()) < first ? 1 : 0;
            EXPECT_EQ(start.print.rows.size(), linesShown);
        }
    }
}

// The first documents of a period whose documents lie far apart by number
// (a day, or a period whose numbers follow many others): the ones before
// and after a long run of other days' numbers are found alike, each whole,
// for every listing read in steps; asked for more than there are, every one.
TEST_F(SalesReportTest, AListingsFirstDocumentsAreFoundWhenTheirNumbersLieFarApart) {
    // Beside March's own sales of the fixture, ST0325Z0001 (20 March, P1,
    // Ani) and ST0325Z0002 (21 March, P1, Budi), two lines each, numbered
    // after 1,200 sales of February ("ST0325M0001".."ST0325M1200", P1,
    // Budi) that sort between them and the fixture's first ones.
    std::vector<QVariantList> heads;
    std::vector<QVariantList> lines;
    const auto sale = [&](const QString& nomor, const QString& date, const QString& salesman) {
        heads.push_back({nomor, date, QStringLiteral("-"), QStringLiteral("Penjualan"), QStringLiteral("P1"),
                         QStringLiteral("Toko Satu"), salesman, 3000.0, 0.0, 0.0, 3000.0, 3000.0, 0.0,
                         QStringLiteral("jl"), QStringLiteral("Tunai")});
        for (int l = 0; l < 2; ++l)
            lines.push_back({nomor, QStringLiteral("B%1").arg(l), QStringLiteral("Barang %1").arg(l), 1.0,
                             QStringLiteral("PCS"), 1500.0, 1500.0});
    };
    for (int n = 1; n <= 1200; ++n)
        sale(QStringLiteral("ST0325M%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("2025-02-14"),
             QStringLiteral("Budi"));
    sale(QStringLiteral("ST0325Z0001"), QStringLiteral("2025-03-20"), QStringLiteral("Ani"));
    sale(QStringLiteral("ST0325Z0002"), QStringLiteral("2025-03-21"), QStringLiteral("Budi"));
    db().insertRows(QStringLiteral("hpenjualan"),
                    QStringLiteral("nomor, tanggal, no_ref, keterangan, kode_pelanggan, pelanggan, sales, total, "
                                   "biaya_kirim, ppn, totals, uang_muka, piutang, tipe, cara_bayar"),
                    heads);
    db().insertRows(QStringLiteral("dpenjualan"), QStringLiteral("nomor, kode, nama, jumlah, satuan, harga, total"),
                    lines);
    struct Case {
        const char* name;
        SalesListing listing;
        reportdefs::SalesPeriod period;
        const char* code;
        const char* party;
        QStringList expected;  // empty: as the whole listing prints them
    };
    const reportdefs::SalesPeriod day{QDate(2025, 3, 21), QDate(2025, 3, 21), QStringLiteral("21/03/2025"),
                                      QStringLiteral("21/03/2025")};
    const std::vector<Case> cases = {
        {"d1 March",
         SalesListing::Direct,
         march(),
         "",
         "",
         {"ST0325A0001", "ST0325BW0001", "ST0325Z0001", "ST0325Z0002", "TR25030601"}},
        {"d1 a day", SalesListing::Direct, day, "", "", {"ST0325Z0002"}},
        {"d17 March",
         SalesListing::DirectOfCustomer,
         march(),
         "P1",
         "Toko Satu",
         {"ST0325A0001", "ST0325Z0001", "ST0325Z0002", "TR25030601"}},
        {"d11 March", SalesListing::OfCustomer, march(), "P1", "Toko Satu", {}},
        {"d19 March", SalesListing::OfSalesman, march(), "S1", "Budi", {}},
    };
    for (const Case& c : cases) {
        const auto in = inputFor(c.period, QString::fromLatin1(c.code), QString::fromLatin1(c.party));
        const SalesPrint whole = reportdefs::salesListing(db(), c.listing, in);
        const QStringList all = c.expected.isEmpty() ? documentsOf(whole) : c.expected;
        EXPECT_EQ(documentsOf(whole), all) << c.name;
        // The period's last documents lie beyond the February run.
        EXPECT_TRUE(all.contains(QStringLiteral("ST0325Z0002"))) << c.name;
        for (int first = 1; first <= all.size() + 1; ++first) {
            SCOPED_TRACE(QStringLiteral("%1, %2 documents").arg(QLatin1String(c.name)).arg(first).toStdString());
            const reportdefs::SalesListingStart start = reportdefs::salesListingStart(db(), c.listing, in, first);
            if (first > all.size()) {
                EXPECT_TRUE(start.every);
                EXPECT_EQ(dumpOf(start.print), dumpOf(whole));
                continue;
            }
            EXPECT_FALSE(start.every);
            EXPECT_EQ(documentsOf(start.print), all.mid(0, first));
            // Each document with every line of it.
            int lineCount = 0;
            for (int r = 0; r < whole.rows.size(); ++r)
                lineCount += all.indexOf(whole.rows.value(r, QStringLiteral("nomor")).toString()) < first ? 1 : 0;
            EXPECT_EQ(start.print.rows.size(), lineCount);
        }
    }
}

// A long listing shown from its first documents: the first page laid out
// from them is the whole listing's first page, also when the numbers were
// entered out of their order and in either case.
TEST_F(SalesReportTest, AListingsFirstPageFromItsFirstDocumentsIsTheWholeListingsFirstPage) {
    std::vector<QVariantList> heads;
    std::vector<QVariantList> lines;
    for (int s = 0; s < 150; ++s) {
        // Entered from the last number down, every third one in small letters.
        const int n = 150 - s;
        const QString nomor = QStringLiteral("%1%2")
                                  .arg(s % 3 ? QStringLiteral("ST0325Q") : QStringLiteral("st0325q"))
                                  .arg(n, 4, 10, QLatin1Char('0'));
        double total = 0;
        for (int l = 0; l < 1 + s % 3; ++l) {
            const double qty = 1 + (s + l) % 5;
            const double price = 1500 + 250.0 * l;
            total += qty * price;
            lines.push_back({nomor, QStringLiteral("B%1").arg(l), QStringLiteral("Barang %1").arg(l), qty,
                             QStringLiteral("PCS"), price, qty * price});
        }
        heads.push_back({nomor, QStringLiteral("2025-03-%1").arg(1 + s % 28, 2, 10, QLatin1Char('0')),
                         QStringLiteral("-"), QStringLiteral("Penjualan"), QStringLiteral("P1"),
                         QStringLiteral("Toko Satu"), total, 0.0, 0.0, total, total, 0.0, QStringLiteral("jl"),
                         QStringLiteral("Tunai")});
    }
    db().insertRows(QStringLiteral("hpenjualan"),
                    QStringLiteral("nomor, tanggal, no_ref, keterangan, kode_pelanggan, pelanggan, total, "
                                   "biaya_kirim, ppn, totals, uang_muka, piutang, tipe, cara_bayar"),
                    heads);
    db().insertRows(QStringLiteral("dpenjualan"), QStringLiteral("nomor, kode, nama, jumlah, satuan, harga, total"),
                    lines);
    for (const SalesListing listing : {SalesListing::Direct, SalesListing::DirectOfCustomer}) {
        const auto in = inputFor(march(), QStringLiteral("P1"), QStringLiteral("Toko Satu"));
        const SalesPrint whole = reportdefs::salesListing(db(), listing, in);
        report::PageStream wholePages(whole.layout, whole.rows.copy());
        wholePages.layOutTo(1);
        const reportdefs::SalesListingStart start =
            reportdefs::salesListingStart(db(), listing, in, reportdefs::kFirstDocuments);
        EXPECT_FALSE(start.every);
        report::PageStream firstPages(start.print.layout, start.print.rows.copy());
        // Laid out beyond its second page: the first stands as printed.
        firstPages.layOutTo(2);
        ASSERT_GE(firstPages.completePages(), 2);
        ASSERT_FALSE(firstPages.done());
        report::PageModel shown;
        shown.pages.push_back(firstPages.pageShowing(0, QStringLiteral("\u2026")));
        report::PageModel expected;
        expected.pages.push_back(wholePages.pageShowing(0, QStringLiteral("\u2026")));
        EXPECT_EQ(report::dumpText(shown), report::dumpText(expected));
    }
}
