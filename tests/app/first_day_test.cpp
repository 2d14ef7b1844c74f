// A shop's first day as README.md walks it ("A shop's first day"), step by
// step through the services the screens call, nothing put into the database
// any other way: an empty database becomes the company with its first user;
// a salesman, items (their purchase price is their cost), a customer and a
// supplier are entered; "Saldo Awal" brings in the stock at its cost, the
// customer's and the supplier's invoices as open items, cash and the bank, and
// the capital as the rest, in one save. The books are checked after each stage
// against the README's own figures, computed by hand: the opening balance
// sheet is what was typed, the first sale and the first month's statements
// are their hand computations, the stock equals its card and the inventory
// account the stock's value, and the receivable and payable accounts equal
// their open items.
#include "core/company.h"
#include "core/login.h"
#include "core/login_state.h"
#include "core/new_database.h"
#include "core/report_scratch.h"
#include "masterdata/item_upkeep.h"
#include "masterdata/parties.h"
#include "masterdata/party_records.h"
#include "masterdata/salesmen.h"
#include "opening/opening_balance.h"
#include "opening/opening_shop.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "receivables/receipt.h"
#include "reports/statements.h"
#include "sales/sale_save.h"
#include "support/test_db.h"

#include <QTemporaryDir>
#include <algorithm>
#include <map>

using namespace bx;
using namespace bx::test;

namespace {

const QString kKas = QStringLiteral("01.1101");
const QString kBca = QStringLiteral("01.1104");
const QString kPiutang = QStringLiteral("01.1201");
const QString kPersediaan = QStringLiteral("01.1301");
const QString kHutang = QStringLiteral("02.1101");
const QString kPpnKeluaran = QStringLiteral("02.1201");
const QString kModal = QStringLiteral("03.1101");
const QString kLabaBerjalan = QStringLiteral("03.1202");
const QString kPenjualan = QStringLiteral("04.1101");
const QString kHpp = QStringLiteral("05.1101");

const QDate kFirstDay(2026, 3, 2);
const QDate kOpeningDay = kFirstDay.addDays(-1);

// The README's items: code, name, purchase price (its cost), selling price
// and the quantity counted on the first day.
struct ReadmeItem {
    const char* kode;
    const char* nama;
    double beli;
    double jual;
    const char* counted;
};
const ReadmeItem kItems[] = {{"BRS5", "Beras 5 kg", 62500, 70000, "40"},
                             {"MYK1", "Minyak Goreng 1 L", 14250, 16000, "120"},
                             {"GLA1", "Gula Pasir 1 kg", 13800, 15500, "75"}};

class FirstDay : public ::testing::Test {
protected:
    void SetUp() override {
        resetLoginState();
        clock::setFixed(QDateTime(kFirstDay, QTime(8, 0)));
    }
    void TearDown() override {
        clock::clearFixed();
        resetLoginState();
    }
    Database& db() { return m_empty.db(); }

    // An account's balance on its normal side in a balance sheet.
    static double balance(const reports::Statement& s, const QString& account) {
        const reports::StatementAccount* a = s.account(account);
        if (!a) return 0;
        return a->grup == QLatin1String("AKTIVA") ? a->debet - a->kredit : a->kredit - a->debet;
    }

    // Every account of the balance sheet that holds anything, as "number balance".
    static std::map<QString, double> heldAccounts(const reports::Statement& s) {
        std::map<QString, double> held;
        for (const reports::StatementAccount& a : s.accounts)
            if (a.kode == QLatin1String("n") && !moneyIsZero(a.debet - a.kredit))
                held[a.perkiraan] = balance(s, a.perkiraan);
        return held;
    }

    // The books' own agreements: every item's stock is its card's last
    // balance, the inventory account is the stock at cost, and the receivable
    // and payable accounts are their open items.
    void booksAgree(const QDate& day) {
        for (const QStringList& row :
             queryRows(db(), QStringLiteral("SELECT b.kode, b.jumlah_akhir, (SELECT k.sisa FROM keluar_masuk2 k "
                                            "WHERE k.inv_code = b.kode ORDER BY k.id DESC LIMIT 1) FROM barang b")))
            EXPECT_EQ(row[1], row[2]) << "stock and card of " << row[0].toStdString();
        const reports::Statement s = reports::balanceSheetAtDay(db(), day);
        const double stockValue = db().scalar(QStringLiteral("SELECT sum(jumlah_akhir * hpp) FROM barang")).toDouble();
        EXPECT_DOUBLE_EQ(balance(s, kPersediaan), stockValue);
        double receivables = 0;
        for (const OpenItem& i : openItems(db(), PartyKind::Customer, QStringLiteral("P001"))) receivables += i.sisa;
        double payables = 0;
        for (const OpenItem& i : openItems(db(), PartyKind::Supplier, QStringLiteral("S001"))) payables += i.sisa;
        EXPECT_DOUBLE_EQ(balance(s, kPiutang), receivables);
        EXPECT_DOUBLE_EQ(balance(s, kHutang), payables);
    }

    EmptyShopDatabase m_empty;
    MessageRecorder messages;
};

}  // namespace

TEST_F(FirstDay, FromAnEmptyDatabaseToTheFirstMonthsStatements) {
    // 1. "Ya" on the empty database: the business type and the first user;
    // 2. the wizard's steps: the company, a salesman first (a customer needs
    // one), the items with their purchase price and no quantity, a customer
    // and a supplier.
    makeShop(db(), kFirstDay);
    for (const ReadmeItem& r : kItems)
        ASSERT_TRUE(std::any_of(std::begin(kShopItems), std::end(kShopItems), [&r](const ShopItem& shop) {
            return QLatin1String(shop.kode) == QLatin1String(r.kode) && shop.beli == r.beli && shop.jual == r.jual;
        })) << r.kode;

    // 3. "Saldo Awal" on the day before the first day of trade: the stock
    // counted at each item's purchase price, 40 x 62,500 + 120 x 14,250 + 75 x
    // 13,800 = 5,245,000; Warung Bu Ani's notes 118 (500,000) and 121
    // (350,000); CV Pangan Jaya's invoice PJ-0457 (1,200,000); 3,000,000 cash
    // and 12,500,000 in the bank. The capital takes the rest: 5,245,000 +
    // 850,000 + 3,000,000 + 12,500,000 - 1,200,000 = 20,395,000.
    OpeningBalance opening;
    opening.tanggal = kOpeningDay;
    opening.perkiraanModal = defaultCapitalAccount(db());
    EXPECT_EQ(opening.perkiraanModal, kModal);
    for (const ReadmeItem& r : kItems)
        opening.stock.push_back(
            {QString::fromLatin1(r.kode), OpeningPlace::Warehouse, QString::fromLatin1(r.counted).toDouble(), r.beli});
    opening.receivables = {
        {QStringLiteral("P001"), QStringLiteral("Nota 118"), QDate(2026, 2, 20), QDate(2026, 3, 20), 500000, {}},
        {QStringLiteral("P001"), QStringLiteral("Nota 121"), QDate(2026, 2, 25), QDate(2026, 3, 25), 350000, {}}};
    opening.payables = {
        {QStringLiteral("S001"), QStringLiteral("PJ-0457"), QDate(2026, 2, 16), QDate(2026, 4, 15), 1200000, {}}};
    opening.accounts = {{kKas, 3000000, 0}, {kBca, 12500000, 0}};
    EXPECT_DOUBLE_EQ(openingTotals(opening).capital(), 20395000);
    const SavedOpening opened = saveOpeningBalance(db(), opening);
    EXPECT_DOUBLE_EQ(opened.capital, 20395000);
    EXPECT_DOUBLE_EQ(opened.debit, 21595000);
    // Nothing went through Kas but the cash counted.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE perkiraan = '01.1101'")).toInt(), 1);

    // The opening balance sheet is what was counted and brought in.
    {
        const reports::Statement s = reports::balanceSheetAtDay(db(), kOpeningDay);
        const std::map<QString, double> expected{{kKas, 3000000},        {kBca, 12500000},   {kPiutang, 850000},
                                                 {kPersediaan, 5245000}, {kHutang, 1200000}, {kModal, 20395000}};
        EXPECT_EQ(heldAccounts(s), expected);
        EXPECT_DOUBLE_EQ(s.profit, 0);
        EXPECT_DOUBLE_EQ(s.account(kKas)->debet + s.account(kBca)->debet + s.account(kPiutang)->debet +
                             s.account(kPersediaan)->debet,
                         21595000);
        booksAgree(kOpeningDay);
        // The open items as the lists show them: each invoice by its number.
        const std::vector<OpenItem> owed = openItems(db(), PartyKind::Customer, QStringLiteral("P001"));
        ASSERT_EQ(owed.size(), 2u);
        EXPECT_EQ(owed[0].no_ref, QStringLiteral("Nota 118"));
        EXPECT_EQ(owed[1].no_ref, QStringLiteral("Nota 121"));
        const std::vector<OpenItem> owing = openItems(db(), PartyKind::Supplier, QStringLiteral("S001"));
        ASSERT_EQ(owing.size(), 1u);
        EXPECT_EQ(owing[0].no_ref, QStringLiteral("PJ-0457"));
        // Every stock card starts at the opening: one "Saldo Awal" row each.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM keluar_masuk2 WHERE namaP = 'Saldo Awal'")).toInt(),
                  3);
    }

    // 4. The first sale, on the first day, paid in cash: 2 x 70,000 + 5 x 16,000
    // = 220,000 and the output VAT at the template's 11 %, 24,200: 244,200
    // paid; its cost 2 x 62,500 + 5 x 14,250 = 196,250.
    const QDate saleDay = kFirstDay;
    clock::setFixed(QDateTime(saleDay, QTime(9, 0)));
    SaleDocument sale;
    sale.nomor = QStringLiteral("ST0326PM0001");
    sale.tanggal = sale.jatuhTempo = saleDay;
    sale.kodePelanggan = QStringLiteral("P001");
    sale.namaPelanggan = QStringLiteral("Warung Bu Ani");
    sale.sales = QStringLiteral("Budi");
    sale.keterangan = QStringLiteral("Penjualan pertama");
    sale.noRef = QStringLiteral("-");
    const auto line = [](const ReadmeItem& r, double quantity) {
        SaleLine l;
        l.kode = QString::fromLatin1(r.kode);
        l.nama = QString::fromLatin1(r.nama);
        l.jumlah = quantity;
        l.satuan = QStringLiteral("PCS");
        l.harga = l.hargaasli = r.jual;
        l.total = quantity * r.jual;
        return l;
    };
    sale.lines = {line(kItems[0], 2), line(kItems[1], 5)};
    sale.total = 220000;
    sale.ppn = 24200;
    sale.totals = sale.tjumlah = 244200;
    sale.payment = SalePayment::Cash;
    const SavedSale saved = saveSale(db(), sale);
    EXPECT_DOUBLE_EQ(saved.totals, 244200);
    EXPECT_DOUBLE_EQ(saved.hpp, 196250);
    EXPECT_TRUE(saved.piutangNomor.isEmpty());
    {
        const reports::Statement s = reports::balanceSheetAtDay(db(), saleDay);
        EXPECT_DOUBLE_EQ(balance(s, kKas), 3244200);
        EXPECT_DOUBLE_EQ(balance(s, kPpnKeluaran), 24200);
        EXPECT_DOUBLE_EQ(balance(s, kPersediaan), 5048750);
        EXPECT_DOUBLE_EQ(s.profit, 23750);
        booksAgree(saleDay);
    }

    // 5. The receivable brought in is settled later by "Penerimaan Piutang".
    const QDate receiptDay(2026, 3, 10);
    clock::setFixed(QDateTime(receiptDay, QTime(10, 0)));
    const std::vector<OpenItem> open = openItems(db(), PartyKind::Customer, QStringLiteral("P001"));
    ASSERT_EQ(open.size(), 2u);
    ReceiptDocument receipt;
    receipt.nomor = QStringLiteral("RY0326PM0001");
    receipt.tanggal = receiptDay;
    receipt.kodePelanggan = QStringLiteral("P001");
    receipt.namaPelanggan = QStringLiteral("Warung Bu Ani");
    receipt.keterangan = QStringLiteral("Pelunasan saldo awal");
    receipt.means = SettlementMeans::Cash;
    receipt.lines = {{open[0].no_ref, open[0].keterangan, open[0].sisa, 500000, open[0].nomor},
                     {open[1].no_ref, open[1].keterangan, open[1].sisa, 350000, open[1].nomor}};
    saveReceipt(db(), receipt);
    EXPECT_TRUE(openItems(db(), PartyKind::Customer, QStringLiteral("P001")).empty());

    // 6. The first month's statements. Profit and loss: sales 220,000 less
    // their cost 196,250 = 23,750.
    clock::setFixed(QDateTime(QDate(2026, 4, 1), QTime(8, 0)));
    const reports::Statement pl = reports::profitAndLoss(db(), reports::oneMonth(3, 2026));
    EXPECT_DOUBLE_EQ(pl.profit, 23750);
    EXPECT_DOUBLE_EQ(pl.account(kPenjualan)->saldo, 220000);
    EXPECT_DOUBLE_EQ(pl.account(kHpp)->saldo, 196250);
    // The balance sheet at the end of March: cash 3,000,000 + 244,200 +
    // 850,000; the stock 38 x 62,500 + 115 x 14,250 + 75 x 13,800 =
    // 5,048,750; nothing owed by the customer; assets 21,642,950 = payable
    // 1,200,000 + VAT owed 24,200 + capital 20,395,000 + the month's profit
    // 23,750.
    const reports::Statement bs = reports::balanceSheetAtMonthEnd(db(), 3, 2026);
    const std::map<QString, double> expected{{kKas, 4094200},       {kBca, 12500000},      {kPersediaan, 5048750},
                                             {kHutang, 1200000},    {kPpnKeluaran, 24200}, {kModal, 20395000},
                                             {kLabaBerjalan, 23750}};
    EXPECT_EQ(heldAccounts(bs), expected);
    booksAgree(QDate(2026, 3, 31));
}
