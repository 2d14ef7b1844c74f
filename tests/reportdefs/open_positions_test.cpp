// The open positions on the small book of reportdefs/arap_fixture.h: the
// due-date bands on a reference date, the open totals per party sorted by
// code or by name, the party cards, the customer card of a range and the
// open receivables of a salesman, and a golden text of each.
#include "reportdefs/open_positions.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "reportdefs/arap_fixture.h"
#include "support/golden_text.h"

#include <algorithm>
#include <functional>

using namespace bx;
using namespace bx::reportdefs;
using namespace bx::test;

namespace {

QString positionsDump(const report::DocumentPrint& print) {
    return report::dumpText(report::paginate(print.layout, print.rows.copy()));
}

// The column `column` of every row, amounts in the standard format, joined by "|".
QString positionColumn(const report::RowSet& rows, const char* column) {
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) {
        const QVariant v = rows.value(i, QString::fromLatin1(column));
        out << (report::isNumericValue(v) ? formatStandard(v.toDouble()) : v.toString());
    }
    return out.join(QLatin1Char('|'));
}

// The group footers as printed: the parties in their order.
QStringList partiesInOrder(const report::DocumentPrint& print, const QStringList& names) {
    const QString text = positionsDump(print);
    QStringList found;
    for (const QString& n : names)
        if (text.contains(n)) found << n;
    std::sort(found.begin(), found.end(),
              [&text](const QString& a, const QString& b) { return text.indexOf(a) < text.indexOf(b); });
    return found;
}

}  // namespace

using OpenPositions = ArapTest;

// Reference date 31 March 2023; the book's own items fall due in 2026, in no
// band. Each case is a payable and a receivable with the same due date.
TEST_F(OpenPositions, BandsByDaysPastDueOnTheReferenceDate) {
    const QDate reference(2023, 3, 31);
    struct Case {
        const char* nomor;
        const char* due;  // nullptr: no due date
        const char* status;
        int band;  // 0: in none
    };
    const Case cases[] = {
        {"X1", "2023-03-31", "b", 1},  // d 0
        {"X2", "2023-03-01", "b", 2},  // d 30
        {"X3", "2023-01-30", "b", 2},  // d 60
        {"X4", "2023-01-29", "b", 3},  // d 61
        {"X5", "2023-04-01", "b", 0},  // not yet due
        {"X6", nullptr, "b", 0},       // no due date
        {"X7", "2023-03-15", "l", 0},  // settled
        {"X8", "2023-03-02", "b", 1},  // d 29
    };
    for (const Case& c : cases) {
        const QVariant due = c.due ? QVariant(QString::fromLatin1(c.due)) : QVariant();
        db().exec(QStringLiteral("INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, kredit, debet, sisa, "
                                 "jatuh_tempo, Status) VALUES (?, '2023-01-01', 'S01', 'CV Anugerah', 1000, 0, 1000, "
                                 "?, ?)"),
                  {QStringLiteral("PN-") + QLatin1String(c.nomor), due, QString::fromLatin1(c.status)});
        db().exec(QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, debet, kredit, "
                                 "sisa, jatuh_tempo, Status) VALUES (?, '2023-01-01', 'P01', 'Toko Abadi', 1000, 0, "
                                 "1000, ?, ?)"),
                  {QStringLiteral("RN-") + QLatin1String(c.nomor), due, QString::fromLatin1(c.status)});
    }
    for (const OpenSide side : {OpenSide::Payables, OpenSide::Receivables}) {
        const QString prefix = side == OpenSide::Payables ? QStringLiteral("PN-") : QStringLiteral("RN-");
        for (int band = 1; band <= 3; ++band) {
            QStringList expected;
            for (const Case& c : cases)
                if (c.band == band) expected << prefix + QLatin1String(c.nomor);
            const report::DocumentPrint print =
                openItemsInBand(db(), side, static_cast<DueBand>(band), reference, QStringLiteral("31/03/2023"));
            QStringList got = positionColumn(print.rows, "nomor").split(QLatin1Char('|'), Qt::SkipEmptyParts);
            got.sort();
            expected.sort();
            EXPECT_EQ(got, expected) << "band " << band << (side == OpenSide::Payables ? " payables" : " receivables");
            EXPECT_EQ(print.layout.item(QStringLiteral("LabelTanggal")).caption, QStringLiteral("31/03/2023"));
        }
    }
}

// Two items of 16,777,217.00 and 123,456,789.25 in band 2 on 31 May 2026:
// 140,234,006.25 for the party. The receivables' band prints it in the
// party's footer and in the grand total; the payables' band only in the
// party's footer.
TEST_F(OpenPositions, ReceivableBandsHaveAGrandTotalPayableBandsNot) {
    db().exec(QStringLiteral("DELETE FROM hutang"));
    db().exec(QStringLiteral("DELETE FROM piutang"));
    for (const char* table : {"hutang", "piutang"}) {
        const bool payables = QLatin1String(table) == QLatin1String("hutang");
        const QString sql = payables
                                ? QStringLiteral(
                                      "INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, kredit, debet, "
                                      "sisa, jatuh_tempo, Status) VALUES (?, '2026-01-01', 'S01', 'CV Anugerah', ?, 0, "
                                      "?, '2026-04-15', 'b')")
                                : QStringLiteral(
                                      "INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, debet, "
                                      "kredit, sisa, jatuh_tempo, Status) VALUES (?, '2026-01-01', 'P01', "
                                      "'Toko Abadi', ?, 0, ?, '2026-04-15', 'b')");
        db().exec(sql, {QStringLiteral("A"), 16777217.00, 16777217.00});
        db().exec(sql, {QStringLiteral("B"), 123456789.25, 123456789.25});
    }
    const QDate reference(2026, 5, 31);  // 46 days after 15 April
    const QString payables = positionsDump(
        openItemsInBand(db(), OpenSide::Payables, DueBand::From30To60, reference, QStringLiteral("31/05/2026")));
    const QString receivables = positionsDump(
        openItemsInBand(db(), OpenSide::Receivables, DueBand::From30To60, reference, QStringLiteral("31/05/2026")));
    EXPECT_EQ(payables.count(QStringLiteral("140,234,006.25")), 1) << qPrintable(payables);
    EXPECT_EQ(receivables.count(QStringLiteral("140,234,006.25")), 2) << qPrintable(receivables);
}

// e8: S02 owes PN03 700,000 and PN04 500,000 of which 200,000 is paid; its
// settled PN02 (900,000) does not count: 1,200,000 owed, 200,000 paid,
// 1,000,000 open. S00 "UD Zaitun" comes first by code and last by name.
TEST_F(OpenPositions, OpenTotalsSumOnlyOpenItemsSortedByCodeOrName) {
    db().exec(QStringLiteral("INSERT INTO pemasok (kode, nama, status2) VALUES ('S00', 'UD Zaitun', 'a')"));
    db().exec(
        QStringLiteral("INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, kredit, debet, sisa, "
                       "jatuh_tempo, Status) VALUES "
                       "('PN04', '2026-03-20', 'S02', 'PT Bintang', 500000, 200000, 300000, '2026-04-20', 'b'), "
                       "('PN05', '2026-03-21', 'S00', 'UD Zaitun', 100000, 0, 100000, '2026-04-21', 'b')"));
    const report::DocumentPrint byCode = openTotals(db(), OpenSide::Payables, false, true, kArapToday);
    const QString text = positionsDump(byCode);
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto bintang = std::find_if(lines.begin(), lines.end(),
                                      [](const QString& l) { return l.contains(QStringLiteral("PT Bintang")); });
    ASSERT_NE(bintang, lines.end()) << qPrintable(text);
    EXPECT_EQ(bintang->simplified(), QStringLiteral("S02 PT Bintang 1,200,000.00 200,000.00 1,000,000.00"));
    EXPECT_FALSE(text.contains(QStringLiteral("900,000.00")));
    EXPECT_EQ(byCode.layout.item(QStringLiteral("LabelTanggal")).caption, QStringLiteral("31/03/26"));
    const QStringList names{QStringLiteral("CV Anugerah"), QStringLiteral("PT Bintang"), QStringLiteral("UD Zaitun")};
    EXPECT_EQ(partiesInOrder(byCode, names),
              (QStringList{QStringLiteral("UD Zaitun"), QStringLiteral("CV Anugerah"), QStringLiteral("PT Bintang")}));
    EXPECT_EQ(partiesInOrder(openTotals(db(), OpenSide::Payables, false, false, kArapToday), names), names);
    EXPECT_EQ(partiesInOrder(openTotals(db(), OpenSide::Payables, true, false, kArapToday), names), names);
}

// f9 lists every open receivable of P01 whatever its date (RN01 of March,
// RN03 of February); the card of a range lists P02's settled RN02 of March,
// and of P01 in March only RN01. Empty codes are refused.
TEST_F(OpenPositions, CardsOfOneParty) {
    EXPECT_EQ(positionColumn(partyCard(db(), OpenSide::Receivables, QStringLiteral(" P01 ")).rows, "nomor"),
              QStringLiteral("RN03|RN01"));
    EXPECT_EQ(positionColumn(partyCard(db(), OpenSide::Payables, QStringLiteral("S02")).rows, "nomor"),
              QStringLiteral("PN03"));
    const QDate from(2026, 3, 1), to(2026, 3, 31);
    const report::DocumentPrint settled = customerCardOfRange(db(), QStringLiteral("P02"), from, to);
    EXPECT_EQ(positionColumn(settled.rows, "nomor"), QStringLiteral("RN02"));
    EXPECT_EQ(settled.layout.item(QStringLiteral("Label6")).caption, QStringLiteral("CV Berkah"));
    EXPECT_EQ(positionColumn(customerCardOfRange(db(), QStringLiteral("P01"), from, to).rows, "nomor"),
              QStringLiteral("RN01"));

    const std::pair<std::function<void()>, const char*> refusals[] = {
        {[&] { partyCard(db(), OpenSide::Receivables, QStringLiteral(" ")); }, "Pilih pelanggan dulu !"},
        {[&] { partyCard(db(), OpenSide::Payables, QString()); }, "Pilih pemasok dulu !"},
        {[&] { customerCardOfRange(db(), QString(), from, to); }, " Nama Pelanggan Belum dipilih..."},
    };
    for (const auto& [run, message] : refusals) {
        try {
            run();
            ADD_FAILURE() << "not refused: " << message;
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QString::fromLatin1(message));
        }
    }
}

// f11 selects by the salesman recorded on the receivable and shows the
// customer's salesman now: with RN03 recorded under Rina, Budi's list holds
// P01's RN01 (1,500,000) alone and Rina's RN03 (300,000), shown as Budi's
// customer. The inactive P03's RN04 (450,000) is Budi's too.
TEST_F(OpenPositions, SalesmanReceivablesByTheSalesmanOnTheReceivable) {
    db().exec(QStringLiteral("UPDATE piutang SET sales = 'Rina' WHERE nomor = 'RN03'"));
    const report::DocumentPrint budi = salesmanOpenReceivables(db(), QStringLiteral("Budi"), kArapToday);
    EXPECT_EQ(positionColumn(budi.rows, "nomor"), QStringLiteral("RN04|RN01"));
    const report::DocumentPrint rina = salesmanOpenReceivables(db(), QStringLiteral("Rina"), kArapToday);
    EXPECT_EQ(positionColumn(rina.rows, "nomor"), QStringLiteral("RN03"));
    EXPECT_EQ(positionColumn(rina.rows, "sales"), QStringLiteral("Budi"));
    EXPECT_TRUE(positionsDump(rina).contains(QStringLiteral("300,000.00")));
}

// Every open position on the book, as text. Read by hand: on 31 March
// PN03 (10 days, 700,000) is in e4; on 31 May PN01 (59 days, 2,000,000) in
// e5 and PN03 (71) in e6; on 30 April RN01 (26 days, 1,500,000) in f4; RN03 (37 days, 300,000) and RN04 (45, 450,000)
// in f5 on 31 March, 750,000 in all; on 31 May RN01 (57, 1,500,000) in f5 and RN03 (98) and RN04 (106) in f6, 750,000.
// e7/e8: S01 2,000,000, S02 700,000, 2,700,000 in all; f7/f8 by name: Toko Abadi 1,800,000, UD Citra 450,000,
// 2,250,000. e9 S01: PN01. f9 P01: RN03, RN01. BantuPiutang P02 in March:
// RN02 settled. f11 Budi: Toko Abadi 1,800,000, UD Citra 450,000.
TEST_F(OpenPositions, EveryPositionMatchesItsGoldenText) {
    const QDate march(2026, 3, 31), may(2026, 5, 31);
    const QString marchText = QStringLiteral("31/03/2026"), mayText = QStringLiteral("31/05/2026");
    const std::pair<const char*, report::DocumentPrint> prints[] = {
        {"e4", openItemsInBand(db(), OpenSide::Payables, DueBand::UpTo29, march, marchText)},
        {"e5", openItemsInBand(db(), OpenSide::Payables, DueBand::From30To60, may, mayText)},
        {"e6", openItemsInBand(db(), OpenSide::Payables, DueBand::Over60, may, mayText)},
        {"f4", openItemsInBand(db(), OpenSide::Receivables, DueBand::UpTo29, QDate(2026, 4, 30),
                               QStringLiteral("30/04/2026"))},
        {"f5", openItemsInBand(db(), OpenSide::Receivables, DueBand::From30To60, march, marchText)},
        {"f6", openItemsInBand(db(), OpenSide::Receivables, DueBand::Over60, may, mayText)},
        {"e7", openTotals(db(), OpenSide::Payables, true, true, kArapToday)},
        {"e8", openTotals(db(), OpenSide::Payables, false, true, kArapToday)},
        {"f7", openTotals(db(), OpenSide::Receivables, true, false, kArapToday)},
        {"f8", openTotals(db(), OpenSide::Receivables, false, false, kArapToday)},
        {"e9", partyCard(db(), OpenSide::Payables, QStringLiteral("S01"))},
        {"f9", partyCard(db(), OpenSide::Receivables, QStringLiteral("P01"))},
        {"BantuPiutang", customerCardOfRange(db(), QStringLiteral("P02"), QDate(2026, 3, 1), QDate(2026, 3, 31))},
        {"f11", salesmanOpenReceivables(db(), QStringLiteral("Budi"), kArapToday)},
    };
    for (const auto& [code, print] : prints) {
        SCOPED_TRACE(code);
        expectGoldenText(QStringLiteral("tests/reportdefs/golden/arap_%1.txt").arg(QString::fromLatin1(code)),
                         positionsDump(print));
    }
}
