// Customers and suppliers as their pickers read them: the lists and searches,
// the sale's credit view, and the open items a receipt or payment starts from.
#include "masterdata/parties.h"
#include "masterdata_fixture.h"
#include "platform/errors.h"
#include "platform/format.h"

using namespace bx;
using namespace bx::test;

namespace {

// Fixed "today" for the credit view, so which receivables count as overdue does not depend on the
// clock. RN0326AD0002 falls due on this very date and is expected among the overdue ones.
const QDate kToday(2026, 3, 14);

// Each test adds its own parties and open items through the fixture helpers, then reads them back
// through the picker functions under test.
class PartiesTest : public DbTest {
protected:
    // Collects, in the page's order, the codes of the parties one picker page returns for a side,
    // a search field and a text. A whole search can then be compared with one list.
    QStringList codes(PartyKind kind, PartyQuery::By by, const QString& text) {
        QStringList out;
        // The page is asked for with no starting point and room for 1000 rows. That is more than
        // any test adds, so the list holds every match.
        for (const PickedParty& p : partyPage(db(), kind, {by, text}, std::nullopt, 1000)) out << p.kode;
        return out;
    }
};

}  // namespace

// Five customers and three suppliers are added, and each side has one record added with status
// "ta". The cases expect that record in no list, search or pick, and expect matching to ignore
// case and to take quotes and percent signs as plain characters.
TEST_F(PartiesTest, ListsActiveRecordsByCodeAndSearchesTextLiterally) {
    addCustomer(db(), QStringLiteral("P003"), QStringLiteral("Warung Pak'De Slamet"), QStringLiteral("Agus"));
    addCustomer(db(), QStringLiteral("P001"), QStringLiteral("Toko Sumber Rejeki"), QStringLiteral("Budi"));
    addCustomer(db(), QStringLiteral("P002"), QStringLiteral("Toko Hemat 50%"), QStringLiteral("Rina"));
    addCustomer(db(), QStringLiteral("P005"), QStringLiteral("Toko Hemat 500"), QStringLiteral("Rina"));
    addCustomer(db(), QStringLiteral("P009"), QStringLiteral("Toko Tutup"), QStringLiteral("Rina"), 0,
                QStringLiteral("ta"));
    addSupplier(db(), QStringLiteral("S002"), QStringLiteral("UD Pak'De Jaya"));
    addSupplier(db(), QStringLiteral("S001"), QStringLiteral("PT Indo Sukses Makmur"));
    addSupplier(db(), QStringLiteral("S003"), QStringLiteral("CV Lama"), 0, QStringLiteral("ta"));

    // Each case names a side, the field searched, the typed text and the codes expected. The
    // expected lists run by code whatever order the records were added in, with P003 added first.
    // " 50% " is trimmed and its "%" is taken literally, so P005 with "500" is not matched.
    // "Tutup" and the supplier code "3" find only the inactive records, so those searches come
    // back empty.
    const struct {
        PartyKind kind;
        PartyQuery::By by;
        const char* text;
        QStringList found;
    } cases[] = {
        {PartyKind::Customer, PartyQuery::By::All, "", {"P001", "P002", "P003", "P005"}},  // never "ta"
        {PartyKind::Customer, PartyQuery::By::Name, "pak'de", {"P003"}},
        {PartyKind::Customer, PartyQuery::By::Name, " 50% ", {"P002"}},
        {PartyKind::Customer, PartyQuery::By::Name, "toko", {"P001", "P002", "P005"}},
        {PartyKind::Customer, PartyQuery::By::Code, "p00", {"P001", "P002", "P003", "P005"}},
        {PartyKind::Customer, PartyQuery::By::Name, "Tutup", {}},
        {PartyKind::Supplier, PartyQuery::By::All, "", {"S001", "S002"}},
        {PartyKind::Supplier, PartyQuery::By::Name, "Pak'De", {"S002"}},
        {PartyKind::Supplier, PartyQuery::By::Code, "3", {}},
    };
    // The typed text is printed on a failure so the failing case can be told apart.
    for (const auto& c : cases) EXPECT_EQ(codes(c.kind, c.by, QString::fromUtf8(c.text)), c.found) << c.text;

    // The code is looked up with blanks around it, so the read is expected to trim it before
    // matching P003.
    const auto picked = readActiveParty(db(), PartyKind::Customer, QStringLiteral(" P003 "));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->nama, QStringLiteral("Warung Pak'De Slamet"));
    EXPECT_EQ(picked->nama_sales, QStringLiteral("Agus"));
    // A closed record gives no result here rather than an error. readOpenParty below is the call
    // that refuses it with a message.
    EXPECT_FALSE(readActiveParty(db(), PartyKind::Customer, QStringLiteral("P009")));
    EXPECT_FALSE(readActiveParty(db(), PartyKind::Supplier, QStringLiteral("S003")));

    // Typed into a box: a closed code is refused as closed, an unknown one
    // names nothing, an open one is taken.
    const struct {
        PartyKind kind;
        const char* code;
        const char* refused;  // nullptr: not refused
        bool found;
    } typed[] = {
        {PartyKind::Customer, " P009 ",
         "Pelanggan P009 (Toko Tutup) sudah ditutup (tidak aktif): aktifkan lagi di Data Pelanggan untuk memakainya !",
         false},
        {PartyKind::Supplier, "S003",
         "Pemasok S003 (CV Lama) sudah ditutup (tidak aktif): aktifkan lagi di Data Pemasok untuk memakainya !", false},
        {PartyKind::Customer, "P404", nullptr, false},
        {PartyKind::Customer, "P001", nullptr, true},
    };
    // readOpenParty either returns an optional or throws a ValidationError, and the try tells
    // which branch a case took. A case that expects no refusal but gets one fails in the catch
    // through the ASSERT_NE. A case that expects a refusal but gets none fails in the try through
    // the EXPECT_EQ on nullptr.
    for (const auto& t : typed) {
        try {
            EXPECT_EQ(bool(readOpenParty(db(), t.kind, QString::fromLatin1(t.code))), t.found) << t.code;
            EXPECT_EQ(t.refused, nullptr) << t.code << " was not refused";
        } catch (const ValidationError& e) {
            ASSERT_NE(t.refused, nullptr) << e.text().toStdString();
            // The whole text is compared: the side's word, the code, the stored name and the data
            // screen to reactivate it in all depend on the kind.
            EXPECT_EQ(e.text(), QString::fromUtf8(t.refused));
        }
    }
}

// The fifth addCustomer argument is the credit limit, read back as view.limit for P002.
TEST_F(PartiesTest, TheCreditViewSumsOpenRestsInDoubleAndCountsDueTodayAsOverdue) {
    addCustomer(db(), QStringLiteral("P001"), QStringLiteral("Toko Sumber Rejeki"), {}, 25000000);
    addCustomer(db(), QStringLiteral("P002"), QStringLiteral("CV Berkah Abadi"), {}, 50000000);
    // Beyond single precision: 16,777,217 has no float of its own.
    addReceivable(db(), QStringLiteral("RN0326AD0001"), QStringLiteral("P001"), QStringLiteral("2026-02-01"),
                  16777217.00, QStringLiteral("2026-03-01"));
    // The exact 16,777,217.00 can only come out if the rest is summed and kept as a double all the
    // way to the formatter.
    EXPECT_EQ(formatStandard(creditView(db(), QStringLiteral("P001"), kToday).open), QStringLiteral("16,777,217.00"));
    EXPECT_EQ(formatStandard(creditView(db(), QStringLiteral("P001"), kToday).overdue),
              QStringLiteral("16,777,217.00"));

    addReceivable(db(), QStringLiteral("RN0326AD0002"), QStringLiteral("P002"), QStringLiteral("2026-03-01"), 1000,
                  QStringLiteral("2026-03-14"));  // due today: overdue
    addReceivable(db(), QStringLiteral("RN0326AD0003"), QStringLiteral("P002"), QStringLiteral("2026-03-01"), 200,
                  QStringLiteral("2026-03-15"));  // due tomorrow: open only
    addReceivable(db(), QStringLiteral("RN0326AD0004"), QStringLiteral("P002"), QStringLiteral("2026-02-01"), 0,
                  QStringLiteral("2026-02-10"), QStringLiteral("l"));  // settled
    addReceivable(db(), QStringLiteral("RN0326AD0005"), QStringLiteral("P002"), QStringLiteral("2026-03-02"), 30,
                  QString());  // no due date: open only
    // For P002 on 2026-03-14, open is 1000 + 200 + 30 = 1230; RN0326AD0004, with status "l" and
    // rest 0, is left out. Overdue is 1000, only the item due on or before today. The item due
    // tomorrow and the one with no due date count as open only.
    const CreditView view = creditView(db(), QStringLiteral("P002"), kToday);
    EXPECT_DOUBLE_EQ(view.limit, 50000000);
    EXPECT_DOUBLE_EQ(view.open, 1230);
    EXPECT_DOUBLE_EQ(view.overdue, 1000);

    // P003 has no receivables at all. Both sums are expected to be zero and to format as 0.00.
    addCustomer(db(), QStringLiteral("P003"), QStringLiteral("UD Makmur Jaya"));
    const CreditView none = creditView(db(), QStringLiteral("P003"), kToday);
    EXPECT_EQ(formatStandard(none.open), QStringLiteral("0.00"));
    EXPECT_EQ(formatStandard(none.overdue), QStringLiteral("0.00"));
}

TEST_F(PartiesTest, AReceiptStartsFromTheOpenReceivablesByDateAndNumber) {
    addCustomer(db(), QStringLiteral("P001"), QStringLiteral("Toko Sumber Rejeki"));
    addReceivable(db(), QStringLiteral("RN0326AD0009"), QStringLiteral("P001"), QStringLiteral("2026-03-02"),
                  2500000.50, QStringLiteral("2026-04-01"), QStringLiteral("b"), QStringLiteral("JL0326AD0011"));
    addReceivable(db(), QStringLiteral("RN0326AD0003"), QStringLiteral("P001"), QStringLiteral("2026-03-02"), 750000,
                  QStringLiteral("2026-04-01"), QStringLiteral("b"), QStringLiteral("JL0326AD0004"));
    addReceivable(db(), QStringLiteral("RN0226AD0001"), QStringLiteral("P001"), QStringLiteral("2026-02-20"), 0,
                  QStringLiteral("2026-03-20"), QStringLiteral("l"));

    // RN0226AD0001 has status "l" and rest 0, so two open items remain. Both are dated 2026-03-02,
    // so the order falls to the number, and 0003 comes before 0009 although it was added after.
    const std::vector<OpenItem> items = openItems(db(), PartyKind::Customer, QStringLiteral("P001"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].nomor, QStringLiteral("RN0326AD0003"));  // same date: by number
    EXPECT_EQ(items[1].nomor, QStringLiteral("RN0326AD0009"));

    // The grid turns the items into rows of text for the receipt screen. Its headings depend on
    // the kind: receivable words here, payable words in the payment test.
    const AllocationGrid grid = allocationGrid(PartyKind::Customer, items);
    EXPECT_EQ(grid.headings, (QStringList{"Tanggal", "No. Referensi", "Keterangan", "Jumlah Piutang", "Jumlah Bayar",
                                          "Sisa Piutang", "Nomor"}));
    EXPECT_EQ(grid.rowCount, 13);  // heading, two items, ten empty rows
    ASSERT_EQ(grid.rows.size(), 2u);
    // A row holds the date as dd/MM/yyyy and the reference passed as the last addReceivable
    // argument. Then come a remark built from the item number, the amount, a pay column starting
    // at "0", the rest, and the number itself.
    EXPECT_EQ(grid.rows[0], (QStringList{"02/03/2026", "JL0326AD0004", "Penjualan RN0326AD0003", "750,000.00", "0",
                                         "750,000.00", "RN0326AD0003"}));
    EXPECT_EQ(grid.rows[1][3], QStringLiteral("2,500,000.50"));
    // The total is 750,000.00 + 2,500,000.50 = 3,250,000.50.
    EXPECT_EQ(formatStandard(grid.total), QStringLiteral("3,250,000.50"));
    EXPECT_EQ(allocationRemark(PartyKind::Customer, QStringLiteral("Toko Sumber Rejeki")),
              QStringLiteral("Terima dari Toko Sumber Rejeki"));
}

TEST_F(PartiesTest, APaymentStartsFromTheOpenPayablesByDateThenEntryOrder) {
    addSupplier(db(), QStringLiteral("S001"), QStringLiteral("PT Indo Sukses Makmur"));
    addPayable(db(), QStringLiteral("PN0326AD0007"), QStringLiteral("S001"), QStringLiteral("2026-03-05"), 100);
    addPayable(db(), QStringLiteral("PN0326AD0002"), QStringLiteral("S001"), QStringLiteral("2026-03-05"), 200);
    addPayable(db(), QStringLiteral("PN0326AD0001"), QStringLiteral("S001"), QStringLiteral("2026-03-01"), 300);
    addPayable(db(), QStringLiteral("PN0326AD0004"), QStringLiteral("S001"), QStringLiteral("2026-03-01"), 1,
               QStringLiteral("l"));
    const std::vector<OpenItem> items = openItems(db(), PartyKind::Supplier, QStringLiteral("S001"));
    QStringList numbers;
    for (const OpenItem& i : items) numbers << i.nomor;
    // Two payables share 2026-03-05 and are expected as 0007 then 0002, the order they were added.
    // The receivables above instead fall back to the number. PN0326AD0004, with status "l", is
    // left out.
    EXPECT_EQ(numbers, (QStringList{"PN0326AD0001", "PN0326AD0007", "PN0326AD0002"}));
    const AllocationGrid grid = allocationGrid(PartyKind::Supplier, items);
    ASSERT_GE(grid.headings.size(), 6u);
    EXPECT_EQ(grid.headings[3], QStringLiteral("Jumlah Hutang"));
    EXPECT_EQ(grid.headings[5], QStringLiteral("Sisa Hutang"));
    // 14 rows are the heading, three items and ten empty rows, the same ten-row padding the
    // receipt grid got with two items.
    EXPECT_EQ(grid.rowCount, 14);
    // The total is 300 + 100 + 200 = 600.
    EXPECT_DOUBLE_EQ(grid.total, 600);
    EXPECT_EQ(allocationRemark(PartyKind::Supplier, QStringLiteral("PT Indo Sukses Makmur")),
              QStringLiteral("Bayar ke PT Indo Sukses Makmur"));
}

TEST_F(PartiesTest, LargeRestsTotalExactly) {
    addCustomer(db(), QStringLiteral("P001"), QStringLiteral("Toko Sumber Rejeki"));
    addReceivable(db(), QStringLiteral("RN0326AD0001"), QStringLiteral("P001"), QStringLiteral("2026-03-01"),
                  123456789.25, QStringLiteral("2026-03-31"));
    // With a single item, the row's amount and the grid total must both show the full
    // 123,456,789.25, cents included.
    const AllocationGrid one = allocationGrid(PartyKind::Customer, openItems(db(), PartyKind::Customer, "P001"));
    EXPECT_EQ(formatStandard(one.total), QStringLiteral("123,456,789.25"));
    EXPECT_EQ(one.rows[0][3], QStringLiteral("123,456,789.25"));
    addReceivable(db(), QStringLiteral("RN0326AD0002"), QStringLiteral("P001"), QStringLiteral("2026-03-02"),
                  876543210.75, QStringLiteral("2026-03-31"));
    const AllocationGrid two = allocationGrid(PartyKind::Customer, openItems(db(), PartyKind::Customer, "P001"));
    // 123,456,789.25 + 876,543,210.75 = 1,000,000,000.00 exactly. The credit view, summing the
    // same rests, must reach the same figure.
    EXPECT_EQ(formatStandard(two.total), QStringLiteral("1,000,000,000.00"));
    EXPECT_EQ(formatStandard(creditView(db(), QStringLiteral("P001"), kToday).open),
              QStringLiteral("1,000,000,000.00"));
}

TEST_F(PartiesTest, ThePickCarriesTheTermsAndTheDueDateFollowsThemUnlessOneIsTyped) {
    addCustomer(db(), QStringLiteral("P001"), QStringLiteral("Toko Sumber Rejeki"));
    addSupplier(db(), QStringLiteral("S001"), QStringLiteral("PT Indo Sukses Makmur"));
    // The terms are set straight in the tables, since the add helpers as called here pass none.
    db().exec(QStringLiteral("UPDATE pelanggan SET termin = 30 WHERE kode = 'P001'"));
    db().exec(QStringLiteral("UPDATE pemasok SET termin = 14 WHERE kode = 'S001'"));
    EXPECT_EQ(readActiveParty(db(), PartyKind::Customer, QStringLiteral("P001"))->termin, 30);
    EXPECT_EQ(readActiveParty(db(), PartyKind::Supplier, QStringLiteral("S001"))->termin, 14);
    EXPECT_EQ(partyPage(db(), PartyKind::Customer, {}, std::nullopt, 10).at(0).termin, 30);
    // The code is padded with blanks and still found. An unknown code gives 0 terms rather than an
    // error.
    EXPECT_EQ(partyTerms(db(), PartyKind::Supplier, QStringLiteral(" S001 ")), 14);
    EXPECT_EQ(partyTerms(db(), PartyKind::Customer, QStringLiteral("P404")), 0);

    const struct {
        const char* what;
        QDate date;
        int termin;
        QDate typed;
        QDate due;
    } cases[] = {
        {"30 days from 14 March", QDate(2026, 3, 14), 30, {}, QDate(2026, 4, 13)},
        {"over the year's end", QDate(2026, 12, 20), 14, {}, QDate(2027, 1, 3)},
        {"over a leap day", QDate(2028, 2, 15), 30, {}, QDate(2028, 3, 16)},
        {"no terms: the same day", QDate(2026, 3, 14), 0, {}, QDate(2026, 3, 14)},
        {"a typed due date is kept", QDate(2026, 3, 14), 30, QDate(2026, 3, 20), QDate(2026, 3, 20)},
        {"no date, no due date", QDate(), 30, {}, QDate()},
    };
    // From 14 March, 30 days are 17 to the end of March and 13 more, giving 13 April. 20 December
    // plus 14 gives 3 January of the next year. 15 February 2028 plus 30 passes 29 February and
    // lands on 16 March. A typed due date wins over the terms, and an invalid date gives an
    // invalid due date.
    for (const auto& c : cases) EXPECT_EQ(dueDateByTerms(c.date, c.termin, c.typed), c.due) << c.what;
}
