// The opening balance: one save brings in the stock at its cost, what the
// customers owe and what the shop owes invoice by invoice, the other balances
// and the capital as the rest; the books then agree with what was typed. It
// replaces itself until another document is in the books, and refuses every
// figure the books cannot take before anything is written.
#include "opening/opening_balance.h"
#include "ledger/journal_entry.h"
#include "opening_shop.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "reports/statements.h"
#include "support/test_db.h"

#include <functional>
#include <map>

using namespace bx;
using namespace bx::test;

namespace {

// The opening is dated on the fixture shop's opening day; invoice dates are checked against it.
const QDate kOpeningDay = kShopOpeningDay;

// Builds on OpeningShopTest's database; account numbers and party codes come from its kShop
// constants.
class Opening : public OpeningShopTest {
protected:
    // The README's shop: 40 Beras at 62,500, 120 Minyak at 14,250 and 75 Gula
    // at 13,800 in the warehouse (5,245,000); Warung Bu Ani owes notes 118
    // (500,000) and 121 (350,000); the shop owes CV Pangan Jaya 1,200,000;
    // 3,000,000 cash and 12,500,000 in the bank.
    static OpeningBalance readmeOpening() {
        OpeningBalance o;
        o.tanggal = kOpeningDay;
        o.perkiraanModal = kShopModal;
        // Stock lines are code, place, quantity and unit cost: 40 x 62,500 = 2,500,000, 120 x
        // 14,250 = 1,710,000 and 75 x 13,800 = 1,035,000, making 5,245,000.
        o.stock = {{QStringLiteral("BRS5"), OpeningPlace::Warehouse, 40, 62500},
                   {QStringLiteral("MYK1"), OpeningPlace::Warehouse, 120, 14250},
                   {QStringLiteral("GLA1"), OpeningPlace::Warehouse, 75, 13800}};
        // Open items are party, invoice, invoice date, due date and amount, with the last field
        // left empty.
        o.receivables = {
            {QStringLiteral("P001"), QStringLiteral("Nota 118"), QDate(2026, 2, 20), QDate(2026, 3, 20), 500000, {}},
            {QStringLiteral("P001"), QStringLiteral("Nota 121"), QDate(2026, 2, 25), QDate(2026, 3, 25), 350000, {}}};
        o.payables = {
            {QStringLiteral("S001"), QStringLiteral("PJ-0457"), QDate(2026, 2, 15), QDate(2026, 4, 15), 1200000, {}}};
        // Account lines are account, debit and credit.
        o.accounts = {{kShopKas, 3000000, 0}, {kShopBca, 12500000, 0}};
        return o;
    }

    // AKTIVA accounts count debit minus credit and all others credit minus debit, so payables and
    // a positive capital come out positive. An account missing from the statement counts 0.
    static double balance(const reports::Statement& s, const QString& account) {
        const reports::StatementAccount* a = s.account(account);
        if (!a) return 0;
        return a->grup == QLatin1String("AKTIVA") ? a->debet - a->kredit : a->kredit - a->debet;
    }
    // Collects every account on the balance sheet at the opening day whose kode is "n" and whose
    // net is not zero. Comparing the result with a whole map proves that no other account holds
    // money.
    std::map<QString, double> heldAccounts() {
        const reports::Statement s = reports::balanceSheetAtDay(db(), kOpeningDay);
        std::map<QString, double> held;
        for (const reports::StatementAccount& a : s.accounts)
            if (a.kode == QLatin1String("n") && !moneyIsZero(a.debet - a.kredit))
                held[a.perkiraan] = balance(s, a.perkiraan);
        return held;
    }
    // Each item's stock as "code warehouse shop-window cost".
    QStringList stock() {
        // queryRows returns text, so numbers appear with six decimals, as in "40.000000".
        QStringList out;
        for (const QStringList& r : queryRows(
                 db(), QStringLiteral("SELECT kode, jumlah_akhir, jumlah_etalase, hpp FROM barang ORDER BY kode")))
            out << r.join(QLatin1Char(' '));
        return out;
    }
};

TEST_F(Opening, OneSaveBringsInTheShopAndTheBooksAgree) {
    // The debit side is 5,245,000 + 850,000 + 3,000,000 + 12,500,000 = 21,595,000. The capital is
    // what stays after the 1,200,000 payable.
    const SavedOpening saved = saveOpeningBalance(db(), readmeOpening());
    // 5,245,000 + 850,000 + 3,000,000 + 12,500,000 - 1,200,000.
    EXPECT_DOUBLE_EQ(saved.capital, 20395000);
    EXPECT_DOUBLE_EQ(saved.debit, 21595000);
    const std::map<QString, double> expected{{kShopKas, 3000000},    {kShopBca, 12500000},
                                             {kShopPiutang, 850000}, {kShopPersediaan, 5245000},
                                             {kShopHutang, 1200000}, {kShopModal, 20395000}};
    EXPECT_EQ(heldAccounts(), expected);

    // One journal of its own kind, and Kas only for the cash counted.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor, kode, tanggal FROM hjurnal")),
              std::vector<QString>{saved.journal + QStringLiteral("|sa|2026-03-01")});
    // One line per account, with the capital 03.1101 on the credit side.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal ORDER BY perkiraan")),
              (std::vector<QString>{"01.1101|3000000.000000|0.000000", "01.1104|12500000.000000|0.000000",
                                    "01.1201|850000.000000|0.000000", "01.1301|5245000.000000|0.000000",
                                    "02.1101|0.000000|1200000.000000", "03.1101|0.000000|20395000.000000"}));

    // The stock, its cost and one card row per item and place.
    EXPECT_EQ(stock(), (QStringList{"BRS5 40.000000 0.000000 62500.000000", "GLA1 75.000000 0.000000 13800.000000",
                                    "MYK1 120.000000 0.000000 14250.000000"}));
    // Each item gets one card row named Saldo Awal, with the journal number as its reference and
    // sisa equal to the quantity brought in.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT inv_code, tanggal, namaP, masuk, harga, sisa, no_ref FROM "
                                              "keluar_masuk2 ORDER BY inv_code")),
              (std::vector<QString>{"BRS5|2026-03-01|Saldo Awal|40.000000|62500.000000|40.000000|" + saved.journal,
                                    "GLA1|2026-03-01|Saldo Awal|75.000000|13800.000000|75.000000|" + saved.journal,
                                    "MYK1|2026-03-01|Saldo Awal|120.000000|14250.000000|120.000000|" + saved.journal}));
    // Each row keeps the cost the opening left its item.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT inv_code, hpp FROM keluar_masuk2 ORDER BY inv_code")),
              (std::vector<QString>{"BRS5|62500.000000", "GLA1|13800.000000", "MYK1|14250.000000"}));

    // The open items as credit sales and purchases leave them: the invoice
    // as the reference, its date and due date, open for the whole amount.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT kode_pelanggan, no_ref, tanggal, jatuh_tempo, debet, sisa, "
                                              "Status, sales FROM piutang ORDER BY no_ref")),
              (std::vector<QString>{"P001|Nota 118|2026-02-20|2026-03-20|500000.000000|500000.000000|b|Budi",
                                    "P001|Nota 121|2026-02-25|2026-03-25|350000.000000|350000.000000|b|Budi"}));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT kode_pemasok, no_ref, tanggal, jatuh_tempo, kredit, sisa, "
                                              "Status FROM hutang")),
              (std::vector<QString>{"S001|PJ-0457|2026-02-15|2026-04-15|1200000.000000|1200000.000000|b"}));
    // Each receivable and each payable also writes one row to its detail table.
    EXPECT_EQ(rowCount(db(), QStringLiteral("dtrpiutang")), 2);
    EXPECT_EQ(rowCount(db(), QStringLiteral("dtrhutang")), 1);
    EXPECT_EQ(openItems(db(), PartyKind::Customer, QStringLiteral("P001")).size(), 2u);

    // The opening reads back as it was typed.
    const std::optional<OpeningBalance> stored = storedOpening(db());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->tanggal, kOpeningDay);
    EXPECT_EQ(stored->stock.size(), 3u);
    EXPECT_EQ(stored->receivables.size(), 2u);
    EXPECT_EQ(stored->payables[0].noFaktur, QStringLiteral("PJ-0457"));
    EXPECT_DOUBLE_EQ(stored->accounts[1].debet, 12500000);
}

TEST_F(Opening, AnItemInBothPlacesTakesItsAverageCostAndTheCapitalMayBeOnTheDebitSide) {
    OpeningBalance o;
    o.tanggal = kOpeningDay;
    o.perkiraanModal = kShopModal;
    // 10 at 60,000 in the warehouse and 5 at 66,000 in the shop window:
    // 930,000 for 15, 62,000 each; a bank loan of 1,000,000 leaves the
    // capital at -70,000.
    const QString loan = QStringLiteral("02.2101");  // Kredit Investasi Bank BCA
    // The lowercase brs5 names the same item. Cost is (10 x 60,000 + 5 x 66,000) / 15 = 930,000 /
    // 15 = 62,000, and capital is 930,000 - 1,000,000 = -70,000.
    o.stock = {{QStringLiteral("BRS5"), OpeningPlace::Warehouse, 10, 60000},
               {QStringLiteral("brs5"), OpeningPlace::ShopWindow, 5, 66000}};
    o.accounts = {{loan, 0, 1000000}};
    const SavedOpening saved = saveOpeningBalance(db(), o);
    EXPECT_DOUBLE_EQ(saved.capital, -70000);
    EXPECT_EQ(stock().first(), QStringLiteral("BRS5 10.000000 5.000000 62000.000000"));
    EXPECT_EQ(heldAccounts(),
              (std::map<QString, double>{{kShopPersediaan, 930000}, {loan, 1000000}, {kShopModal, -70000}}));
    // One card row per place, so this item gets two rows.
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 2);
}

TEST_F(Opening, SavedAgainItReplacesItselfUntilAnotherDocumentIsInTheBooks) {
    const SavedOpening first = saveOpeningBalance(db(), readmeOpening());
    OpeningBalance changed = readmeOpening();
    // Carrying the saved id is what makes the save replace the earlier opening instead of adding
    // another.
    changed.loadedId = first.id;          // saved again from the screen that saved it
    changed.stock.pop_back();             // no Gula after all
    changed.receivables.pop_back();       // note 121 was paid
    changed.accounts[0].debet = 2500000;  // less cash
    const SavedOpening again = saveOpeningBalance(db(), changed);
    // 4,210,000 + 500,000 + 2,500,000 + 12,500,000 - 1,200,000.
    EXPECT_DOUBLE_EQ(again.capital, 18510000);
    // The new capital is 4,210,000 stock + 500,000 + 2,500,000 + 12,500,000 - 1,200,000 =
    // 18,510,000.
    EXPECT_EQ(heldAccounts(), (std::map<QString, double>{{kShopKas, 2500000},
                                                         {kShopBca, 12500000},
                                                         {kShopPiutang, 500000},
                                                         {kShopPersediaan, 4210000},
                                                         {kShopHutang, 1200000},
                                                         {kShopModal, 18510000}}));
    // The dropped Gula falls to zero stock but keeps its cost of 13,800.
    EXPECT_EQ(stock(), (QStringList{"BRS5 40.000000 0.000000 62500.000000", "GLA1 0.000000 0.000000 13800.000000",
                                    "MYK1 120.000000 0.000000 14250.000000"}));
    // The counts show the old journal, card rows and open items were replaced, not added to.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 2);
    EXPECT_EQ(rowCount(db(), QStringLiteral("piutang")), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("dtrpiutang")), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hutang")), 1);
    EXPECT_EQ(storedOpening(db())->stock.size(), 2u);
    EXPECT_FALSE(booksHoldOtherDocuments(db()));

    // The first other document closes it: it is refused and nothing moves.
    ManualJournal other;
    other.tanggal = kOpeningDay.addDays(1);
    other.noRef = QStringLiteral("-");
    other.keterangan = QStringLiteral("Setoran");
    other.lines = {{kShopBca, QString(), QStringLiteral("100,000.00"), {}},
                   {kShopKas, QString(), {}, QStringLiteral("100,000.00")}};
    // A manual journal the day after moves 100,000 from Kas to BCA. As a document other than the
    // opening, it closes the opening.
    saveManualJournal(db(), other);
    EXPECT_TRUE(booksHoldOtherDocuments(db()));
    // A snapshot of the whole database, so the refusal below can be shown to change nothing.
    const std::vector<QString> before = databaseContents(db());
    try {
        OpeningBalance third = readmeOpening();
        third.loadedId = again.id;
        saveOpeningBalance(db(), third);
        ADD_FAILURE() << "the opening was saved after another document";
    } catch (const AppError& e) {
        // The refusal must be the Closed message.
        EXPECT_EQ(e.text(), opening_message::Closed);
    }
    EXPECT_EQ(databaseContents(db()), before);
}

// Each figure the books cannot take is refused before anything is written,
// the message naming the part, the line and the box.
TEST_F(Opening, EveryFigureIsCheckedBeforeAnythingIsWritten) {
    // Each case is a description, an edit applied to the README opening, and a fragment the
    // refusal message must contain.
    struct Case {
        const char* what;
        std::function<void(OpeningBalance&)> change;
        const char* refusal;
    };
    // Row numbers in the messages start at 1 and count within their own part.
    const Case cases[] = {
        {"an item twice in one place",
         [](OpeningBalance& o) {
             o.stock.push_back({QStringLiteral("myk1"), OpeningPlace::Warehouse, 1, 14250});
         },
         "Barang myk1 (Gudang) pada Persediaan baris 4 sudah ada di baris lain !"},
        {"a negative quantity", [](OpeningBalance& o) { o.stock[1].jumlah = -5; },
         "Jumlah pada Persediaan baris 2 harus lebih dari 0 !"},
        {"a negative cost", [](OpeningBalance& o) { o.stock[0].harga = -1; }, "Harga pada Persediaan baris 1"},
        // Kept as stock, a speck of a quantity would make the item's average
        // cost its value over nearly nothing.
        {"a quantity too small for its decimals", [](OpeningBalance& o) { o.stock[1].jumlah = 1e-12; },
         "Jumlah pada Persediaan baris 2 paling banyak empat angka di belakang titik !"},
        {"an item not on file", [](OpeningBalance& o) { o.stock[2].kode = QStringLiteral("XX9"); },
         "Barang XX9 pada Persediaan baris 3 tidak ditemukan !"},
        {"an invoice number twice for one customer",
         [](OpeningBalance& o) { o.receivables[1].noFaktur = QStringLiteral("nota 118"); },
         "No. Faktur nota 118 pada Piutang baris 2 sudah ada untuk pelanggan P001 !"},
        {"an invoice number twice for one supplier", [](OpeningBalance& o) { o.payables.push_back(o.payables[0]); },
         "No. Faktur PJ-0457 pada Hutang baris 2 sudah ada untuk pemasok S001 !"},
        {"a customer not on file", [](OpeningBalance& o) { o.receivables[0].kode = QStringLiteral("P999"); },
         "Pelanggan P999 pada Piutang baris 1 tidak ditemukan !"},
        {"an invoice dated after the opening", [](OpeningBalance& o) { o.payables[0].tanggal = QDate(2026, 3, 2); },
         "Tanggal pada Hutang baris 1 sesudah tanggal saldo awal !"},
        {"a due date before the invoice", [](OpeningBalance& o) { o.receivables[0].jatuhTempo = QDate(2026, 2, 19); },
         "Jatuh Tempo pada Piutang baris 1 sebelum tanggal faktur !"},
        {"an invoice of nothing", [](OpeningBalance& o) { o.receivables[0].jumlah = 0; },
         "Jumlah pada Piutang baris 1 harus lebih dari 0 !"},
        {"a revenue account among the balances",
         [](OpeningBalance& o) {
             o.accounts.push_back({kShopPenjualan, 0, 5000});
         },
         "bukan perkiraan neraca (AKTIVA, HUTANG atau MODAL) !"},
        {"the customers' account among the balances",
         [](OpeningBalance& o) {
             o.accounts.push_back({kShopPiutang, 850000, 0});
         },
         "Perkiraan 01.1201 (Piutang Dagang) pada Kas, Bank dan lainnya baris 3 adalah perkiraan piutang: isi "
         "saldonya di bagian Piutang !"},
        {"the suppliers' account among the balances",
         [](OpeningBalance& o) {
             // The spaces around the code are trimmed, so the account is still recognised as the
             // payables account.
             o.accounts.push_back({QStringLiteral(" 02.1101 "), 0, 1200000});
         },
         "Perkiraan 02.1101 (Hutang Dagang) pada Kas, Bank dan lainnya baris 3 adalah perkiraan hutang: isi saldonya "
         "di bagian Hutang !"},
        {"the items' inventory account among the balances",
         [](OpeningBalance& o) {
             o.accounts.insert(o.accounts.begin(), {kShopPersediaan, 5245000, 0});
         },
         "Perkiraan 01.1301 (Persediaan Barang Dagang) pada Kas, Bank dan lainnya baris 1 adalah perkiraan "
         "persediaan: isi saldonya di bagian Persediaan !"},
        {"the year's profit account among the balances",
         [](OpeningBalance& o) {
             o.accounts.push_back({kShopLabaBerjalan, 0, 5000});
         },
         "adalah laba tahun berjalan"},
        {"an account twice",
         [](OpeningBalance& o) {
             o.accounts.push_back({kShopKas, 1000, 0});
         },
         "Perkiraan 01.1101 pada Kas, Bank dan lainnya baris 3 sudah ada di baris lain !"},
        {"both sides of one balance", [](OpeningBalance& o) { o.accounts[0].kredit = 10; },
         "Isi Debet atau Kredit pada Kas, Bank dan lainnya baris 1, salah satu saja !"},
        {"a negative balance", [](OpeningBalance& o) { o.accounts[1].debet = -12500000; },
         "Debet pada Kas, Bank dan lainnya baris 2"},
        {"a capital account outside the capital group", [](OpeningBalance& o) { o.perkiraanModal = kShopKas; },
         "bukan perkiraan kelompok MODAL !"},
        {"nothing at all", [](OpeningBalance& o) { o = OpeningBalance{kOpeningDay, kShopModal, {}, {}, {}, {}, {}}; },
         "Saldo awal belum diisi !"},
    };
    // Taken once: every case must leave the database exactly as it found it, which holds only if
    // each check runs before any write.
    const std::vector<QString> before = databaseContents(db());
    for (const Case& c : cases) {
        // Each case starts again from the valid README opening, so only its own edit can cause the
        // refusal.
        OpeningBalance o = readmeOpening();
        c.change(o);
        try {
            saveOpeningBalance(db(), o);
            ADD_FAILURE() << c.what << ": saved";
        } catch (const ValidationError& e) {
            // contains() lets a case check just part of a message, such as the text after an
            // account's name.
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.refusal))) << c.what << ": " << e.text().toStdString();
        }
        EXPECT_EQ(databaseContents(db()), before) << c.what;
    }
}

}  // namespace
