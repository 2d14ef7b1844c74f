// bx-samplegen OUT.sql SCRIPT.sql ...
// Writes the sample company's trade of 2025 and 2026 as the program's own
// saves write it, then keeps what those saves wrote as a script.
//
// A scratch SQLite company is made from the migrations and the given sample
// scripts (those the history follows); then the shop's clerk "KT" works day
// by day from 2 January 2025 to the sample's last day through the services
// the screens call, with the clock fixed on each document's day: sales of one
// to three lines (on credit, with VAT, to the customers with a tax number;
// for cash to the others), purchases at the items' cost that bring the stock
// back up, receipts and payments before the due day (those of the last weeks
// still open on the sample's last day), now and then part of a sale given
// back by a customer or of a purchase to a supplier, the quarter's stock
// taking, the week's cash banked, salaries and
// electricity paid, UD Makmur Jaya's cash purchase with VAT of 15 January
// 2026, each month's VAT settled on the tenth of the next, and
// the shop window's shelves filled before the till days of December. The choices come from one seeded generator with
// arithmetic of its own, so every machine makes the same history.
//
// What the saves added and changed is written to OUT.sql: the new rows as
// inserts (in the order they were written, without their automatic ids) and
// the changed rows as updates that move running totals and counters by what
// the history moved them, so the script runs on either engine after the same
// scripts and gives the same books.
#include "cashbank/banks.h"
#include "cashbank/voucher.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/migrations.h"
#include "core/settings.h"
#include "inventory/stocktake_posting.h"
#include "inventory/transfer.h"
#include "ledger/journal_entry.h"
#include "ledger/vat_periods.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "purchases/purchase_return.h"
#include "purchases/purchase_save.h"
#include "receivables/payment.h"
#include "receivables/receipt.h"
#include "sales/sale_save.h"
#include "sales/sales_return.h"
#include "sample_script.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <vector>

using namespace bx;
using namespace bx::samplegen;

namespace {

const QDate kFirstDay(2025, 1, 3);
// The last day of trade written here; the sample's own scripts carry on
// with December 2026 up to its last day, 15 December.
const QDate kLastTradeDay(2026, 11, 27);
const QDate kLastDay(2026, 12, 15);
// The first VAT month the shop settles with "Setor PPN" from "Ringkasan PPN
// Bulanan" once it is exported to Coretax: the months before it were settled
// by hand journals, November 2026 is left for the program.
const QDate kSettledByProgramFrom(2026, 11, 1);
// The shop window's shelves of the items its till sells are filled from the
// warehouse before the till days of December.
const QDate kShelvesFilled(2026, 12, 1);
// UD Makmur Jaya's cash purchase with VAT of 15 January 2026 (note NT-0115).
const QDate kMakmurJayaSale(2026, 1, 15);
const QString kClerk = QStringLiteral("KT");
const QString kPiutang = QStringLiteral("01.1201");
const QString kKas = QStringLiteral("01.1101");
const QString kPpnMasukan = QStringLiteral("01.1402");
const QString kPpnKeluaran = QStringLiteral("02.1201");
constexpr double kVat = 0.11;

// The choices: a Mersenne twister with a fixed seed, and only its raw
// numbers used (the library's distributions differ between versions).
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_engine(seed) {}
    // A whole number from `low` to `high`, both included.
    int between(int low, int high) {
        const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<int>(m_engine() % span);
    }
    bool chance(int percent) { return between(1, 100) <= percent; }

private:
    std::mt19937 m_engine;
};

struct Item {
    QString kode, nama, unit, supplier;
    double cost = 0, price = 0, opening = 0;
};

struct Customer {
    QString kode, nama, sales;
    double limit = 0;
    bool taxNumber = false;
};

struct OwedItem {
    QString nomor;  // the open item
    QString party;
    QDate due;
    QDate settle;  // the day it is paid
};

QString money(double v) { return formatStandard(v); }
double rupiah(double v) { return std::round(v); }

class History {
public:
    History(Database& db) : m_db(db), m_dice(20250102) {}

    void run() {
        readMasterData();
        for (QDate day = kFirstDay; day <= kLastDay; day = day.addDays(1)) {
            if (day.dayOfWeek() == Qt::Sunday) continue;
            clock::FixedClock fixed(QDateTime(day, QTime(9, 0)));
            settleDue(day);
            if (day.day() >= 10 && m_vatSettled < QDate(day.year(), day.month(), 1).addDays(-1) &&
                QDate(day.year(), day.month(), 1).addMonths(-1) < kSettledByProgramFrom)
                settleVat(day);
            if (day == kShelvesFilled) fillShelves(day);
            if (day > kLastTradeDay) continue;
            restock(day, false);
            const int sales = m_dice.between(1, 4);
            for (int i = 0; i < sales; ++i) sell(day);
            if (day == kMakmurJayaSale) sellMakmurJaya(day);
            if (m_dice.chance(8)) takeBack(day);
            if (m_dice.chance(4)) giveBack(day);
            if (day.dayOfWeek() == Qt::Saturday) bankCash(day);
            if (day.day() == 25 || (day.day() == 24 && day.addDays(1).dayOfWeek() == Qt::Sunday)) paySalaries(day);
            if (isLastWorkingDay(day)) payElectricity(day);
            if (isLastWorkingDay(day) && day.month() % 3 == 0) countStock(day);
        }
        // The shop's VAT past as its clerk declared it on taking up "Setor
        // PPN": the program settles from November 2026; October was paid
        // whole by hand, so nothing is carried in; no payable account of its own.
        writeSetting(m_db, QStringLiteral("ppnlbmasa"), kSettledByProgramFrom.toString(Qt::ISODate));
        writeSetting(m_db, QStringLiteral("ppnlbawal"), QStringLiteral("0.00"));
    }

private:
    Database& m_db;
    Dice m_dice;
    std::vector<Item> m_items;
    std::vector<Customer> m_credit, m_cash;
    std::vector<OwedItem> m_receivables, m_payables;
    struct CreditSale {
        QString nomor, piutang;
        QDate tanggal;
        bool vat = false;
    };
    std::vector<CreditSale> m_recentCredit;
    struct CreditPurchase {
        QString nomor, hutang, supplier;
        QDate tanggal;
    };
    std::vector<CreditPurchase> m_recentPurchases;
    // The suppliers' tax invoices: a serial for each, and the purchases of
    // November 2026 left without one so far (two are, for the input VAT
    // lists to name).
    int m_taxInvoices = 0;
    int m_novemberWithoutInvoice = 0;
    QDate m_vatSettled = QDate(2024, 12, 31);

    static bool isLastWorkingDay(const QDate& day) {
        QDate next = day.addDays(1);
        if (next.dayOfWeek() == Qt::Sunday) next = next.addDays(1);
        return next.month() != day.month();
    }

    double number(const QString& sql, const QVariantList& values = {}) { return m_db.scalar(sql, values).toDouble(); }

    void readMasterData() {
        m_db.eachRow(QStringLiteral("SELECT kode, nama, nunit, keterangan1, hpp, harga_jual, jumlah_akhir FROM barang "
                                    "WHERE Status = 'Aktif' AND jumlah_akhir > 0 ORDER BY kode"),
                     {}, [this](const QSqlQuery& q) {
                         m_items.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                            q.value(3).toString(), q.value(4).toDouble(), q.value(5).toDouble(),
                                            q.value(6).toDouble()});
                     });
        // On credit with VAT: the customers with a tax number and the one of
        // the sample's own sale with VAT; for cash the shop's walk-in
        // customer.
        m_db.eachRow(QStringLiteral("SELECT kode, nama, nama_sales, batas_kredit, npwp FROM pelanggan WHERE status2 = "
                                    "'a' ORDER BY kode"),
                     {}, [this](const QSqlQuery& q) {
                         const QString npwp = q.value(4).toString().trimmed();
                         Customer c{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toDouble(), !npwp.isEmpty() && npwp != QLatin1String("-")};
                         if (c.kode == QLatin1String("P003")) c.taxNumber = true;
                         (c.taxNumber ? m_credit : m_cash).push_back(c);
                     });
        if (m_items.empty() || m_credit.empty() || m_cash.empty())
            throw RuleError(QStringLiteral("The sample's items and customers must come before its history"), {});
    }

    double stockOf(const QString& kode) {
        return number(QStringLiteral("SELECT jumlah_akhir FROM barang WHERE kode = ?"), {kode});
    }

    double balanceAt(const QString& perkiraan, const QDate& day) {
        return number(QStringLiteral("SELECT coalesce(sum(debet - kredit), 0) FROM djurnal WHERE perkiraan = ? AND "
                                     "tanggal <= ?"),
                      {perkiraan, day.toString(Qt::ISODate)});
    }

    // --- sales

    void sell(const QDate& day) {
        const bool credit = m_dice.chance(90);
        const Customer& who = credit ? m_credit[m_dice.between(0, int(m_credit.size()) - 1)]
                                     : m_cash[m_dice.between(0, int(m_cash.size()) - 1)];
        const int count = m_dice.between(1, 3);
        std::set<int> chosen;
        while (int(chosen.size()) < count) chosen.insert(m_dice.between(0, int(m_items.size()) - 1));
        SaleDocument d;
        d.type = SaleType::Direct;
        d.tanggal = day;
        d.kodePelanggan = who.kode;
        d.namaPelanggan = who.nama;
        d.sales = who.sales;
        d.keterangan = QStringLiteral("Penjualan %1").arg(who.nama);
        d.noRef = QStringLiteral("-");
        for (int index : chosen) {
            const Item& item = m_items[index];
            const double stock = stockOf(item.kode);
            // A fifth of the opening stock at most, in whole units.
            double jumlah = std::floor(item.opening * m_dice.between(2, 20) / 100.0);
            if (jumlah < 1) jumlah = 1;
            if (jumlah > stock) jumlah = std::floor(stock);
            if (jumlah < 1) continue;
            SaleLine l;
            l.kode = item.kode;
            l.nama = item.nama;
            l.jumlah = jumlah;
            l.satuan = item.unit;
            l.harga = item.price;
            l.hargaasli = item.price;
            l.total = jumlah * item.price;
            d.lines.push_back(l);
            d.total += l.total;
        }
        if (d.lines.empty()) return;
        d.ppn = who.taxNumber ? rupiah(d.total * kVat) : 0;
        d.totals = d.total + d.ppn;
        // On credit while the customer is within its limit and owes nothing
        // overdue; else paid at once.
        const double owed = number(
            QStringLiteral("SELECT coalesce(sum(sisa), 0) FROM piutang WHERE kode_pelanggan = ? AND Status = 'b'"),
            {who.kode});
        const double overdue =
            number(QStringLiteral("SELECT count(*) FROM piutang WHERE kode_pelanggan = ? AND Status = 'b' AND "
                                  "jatuh_tempo <= ?"),
                   {who.kode, day.toString(Qt::ISODate)});
        const bool onCredit = credit && overdue == 0 && owed + d.totals <= who.limit;
        d.payment = SalePayment::Cash;
        if (onCredit) {
            d.jatuhTempo = day.addDays(30);
            d.tjumlah = 0;
            d.sisa = d.totals;
        } else {
            d.tjumlah = d.totals;
            d.sisa = 0;
        }
        const SavedSale saved = saveSale(m_db, d);
        if (!saved.piutangNomor.isEmpty()) {
            m_recentCredit.push_back({saved.nomor, saved.piutangNomor, day, d.ppn > 0});
            QDate settle = day.addDays(m_dice.between(10, 28));
            if (settle.dayOfWeek() == Qt::Sunday) settle = settle.addDays(-1);
            m_receivables.push_back({saved.piutangNomor, who.kode, d.jatuhTempo, settle});
        }
    }

    // UD Makmur Jaya buys for cash with VAT on its note NT-0115: 250 KG of
    // rice, 50 PCS of sugar and 125 PCS of water at the list prices, 5,000,000
    // and VAT 550,000, paid into the till. A sale of its own day that draws
    // no dice, so the rest of the history chooses as before.
    void sellMakmurJaya(const QDate& day) {
        SaleDocument d;
        d.type = SaleType::Direct;
        d.tanggal = day;
        d.kodePelanggan = QStringLiteral("P003");
        const QVariantList customer =
            m_db.firstRow(QStringLiteral("SELECT nama, nama_sales FROM pelanggan WHERE kode = ?"), {d.kodePelanggan});
        if (customer.isEmpty()) throw RuleError(QStringLiteral("The sample's customer P003 is missing"), {});
        d.namaPelanggan = customer[0].toString();
        d.sales = customer[1].toString();
        d.keterangan = QStringLiteral("Penjualan tunai %1").arg(d.namaPelanggan);
        d.noRef = QStringLiteral("NT-0115");
        const std::pair<const char*, double> bought[] = {{"BRS-001", 250}, {"GLA-001", 50}, {"AMN-001", 125}};
        for (const auto& [code, jumlah] : bought) {
            const QString kode = QString::fromLatin1(code);
            const auto item =
                std::find_if(m_items.begin(), m_items.end(), [&kode](const Item& i) { return i.kode == kode; });
            if (item == m_items.end() || stockOf(item->kode) < jumlah)
                throw RuleError(QStringLiteral("The sample's item %1 is missing or short").arg(kode), {});
            SaleLine l;
            l.kode = item->kode;
            l.nama = item->nama;
            l.jumlah = jumlah;
            l.satuan = item->unit;
            l.harga = item->price;
            l.hargaasli = item->price;
            l.total = jumlah * item->price;
            d.lines.push_back(l);
            d.total += l.total;
        }
        if (!moneyEquals(d.total, 5000000))
            throw RuleError(QStringLiteral("NT-0115 comes to %1").arg(money(d.total)), {});
        d.ppn = rupiah(d.total * kVat);
        d.totals = d.total + d.ppn;
        d.payment = SalePayment::Cash;
        d.tjumlah = d.totals;
        d.sisa = 0;
        saveSale(m_db, d);
    }

    // A customer gives back part of one line of a sale on credit of the days
    // before (damaged in transport): the return cuts that sale's receivable.
    void takeBack(const QDate& day) {
        std::vector<CreditSale> open;
        for (const CreditSale& c : m_recentCredit)
            if (c.tanggal < day && c.tanggal >= day.addDays(-10) &&
                m_db.scalar(QStringLiteral("SELECT Status FROM piutang WHERE nomor = ?"), {c.piutang}).toString() ==
                    QLatin1String("b"))
                open.push_back(c);
        if (open.empty()) return;
        const CreditSale& sale = open[m_dice.between(0, int(open.size()) - 1)];
        std::vector<QVariantList> lines;
        m_db.eachRow(
            QStringLiteral("SELECT ID, kode, nama, jumlah, satuan, harga FROM dpenjualan WHERE nomor = ? ORDER "
                           "BY ID"),
            {sale.nomor}, [&lines](const QSqlQuery& q) {
                lines.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
            });
        const QVariantList& line = lines[m_dice.between(0, int(lines.size()) - 1)];
        const double jumlah = std::max(1.0, std::floor(line[3].toDouble() * m_dice.between(5, 20) / 100.0));
        const QVariantList header = m_db.firstRow(
            QStringLiteral("SELECT kode_pelanggan, pelanggan FROM hpenjualan WHERE nomor = ?"), {sale.nomor});
        SalesReturnDocument doc;
        doc.tanggal = day;
        doc.kodePelanggan = header[0].toString();
        doc.namaPelanggan = header[1].toString();
        doc.keterangan = QStringLiteral("Retur barang rusak");
        doc.namedSale = true;
        doc.noTrans = sale.nomor;
        SalesReturnLine l;
        l.kode = line[1].toString();
        l.nama = line[2].toString();
        l.jumlah = jumlah;
        l.satuan = line[4].toString();
        l.harga = line[5].toDouble();
        l.total = jumlah * l.harga;
        l.saleLineId = line[0].toLongLong();
        doc.lines.push_back(l);
        doc.ppn = sale.vat ? rupiah(l.total * kVat) : 0;
        doc.totals = l.total + doc.ppn;
        const double owed =
            m_db.scalar(QStringLiteral("SELECT sisa FROM piutang WHERE nomor = ?"), {sale.piutang}).toDouble();
        if (doc.totals > owed) return;
        doc.tjumlah = 0;
        doc.refund = SalesReturnRefund::Cash;
        doc.rest = ReturnRest::Cut;
        doc.piutangNomor = sale.piutang;
        saveSalesReturn(m_db, doc);
    }

    // The quarter's stock taking in the warehouse: a few items found short
    // (broken, spoilt), the loss posted at their average cost.
    void countStock(const QDate& day) {
        std::set<int> chosen;
        const int count = m_dice.between(2, 4);
        while (int(chosen.size()) < count) chosen.insert(m_dice.between(0, int(m_items.size()) - 1));
        for (int index : chosen) {
            const Item& item = m_items[index];
            const double stock = stockOf(item.kode);
            const double missing = std::min(stock, double(m_dice.between(1, 3)));
            if (missing < 1) continue;
            storeCount(m_db, item.kode, CountPlace::Gudang, QString::number(stock - missing, 'f', 0));
        }
        const StockRecap recap =
            recapStockTaking(m_db, {0, QStringLiteral("Persediaan Barang Dagang")}, CountPlace::Gudang, kClerk,
                             QStringLiteral("opname-%1").arg(day.toString(Qt::ISODate)));
        if (recap.empty()) return;
        const PickAccount difference{QStringLiteral("05.1103"), QStringLiteral("Selisih Persediaan"), {}};
        postStockTaking(m_db, recap, difference, difference);
    }

    void fillShelves(const QDate& day) {
        static const std::pair<const char*, double> shelves[] = {{"GLA-001", 60}, {"MYK-002", 24}, {"TEH-001", 24},
                                                                 {"AMN-002", 24}, {"KCP-001", 12}, {"SBN-001", 24}};
        ShopTransfer doc;
        doc.direction = ShopTransferDirection::ToShopWindow;
        doc.tanggal = day;
        doc.noRef = QStringLiteral("RAK-1226");
        doc.ket = QStringLiteral("Isi rak toko untuk kasir");
        for (const auto& [kode, jumlah] : shelves)
            for (const Item& item : m_items)
                if (item.kode == QLatin1String(kode)) doc.lines.push_back({item.kode, item.nama, jumlah, item.unit});
        saveTransfer(m_db, doc);
    }

    // Part of one line of a purchase of the days before goes back to the
    // supplier (damaged on arrival) at its price: the return cuts that
    // purchase's payable.
    void giveBack(const QDate& day) {
        std::vector<CreditPurchase> open;
        for (const CreditPurchase& p : m_recentPurchases)
            if (p.tanggal < day && p.tanggal >= day.addDays(-7) &&
                m_db.scalar(QStringLiteral("SELECT Status FROM hutang WHERE nomor = ?"), {p.hutang}).toString() ==
                    QLatin1String("b"))
                open.push_back(p);
        if (open.empty()) return;
        const CreditPurchase& purchase = open[m_dice.between(0, int(open.size()) - 1)];
        std::vector<QVariantList> lines;
        m_db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga FROM dpembelian WHERE nomor = ? ORDER BY "
                                    "ID"),
                     {purchase.nomor}, [&lines](const QSqlQuery& q) {
                         lines.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
                     });
        if (lines.empty()) return;
        const QVariantList& line = lines[m_dice.between(0, int(lines.size()) - 1)];
        const double jumlah = std::min(std::floor(line[2].toDouble() * m_dice.between(3, 10) / 100.0),
                                       std::floor(stockOf(line[0].toString())));
        if (jumlah < 1) return;
        const double harga = line[4].toDouble();
        const double subtotal = jumlah * harga;
        const double ppn = rupiah(subtotal * kVat);
        PurchaseReturnDocument doc;
        doc.tanggal = day;
        doc.kodePemasok = purchase.supplier;
        doc.namaPemasok =
            m_db.scalar(QStringLiteral("SELECT nama FROM pemasok WHERE kode = ?"), {purchase.supplier}).toString();
        doc.keterangan = QStringLiteral("Retur barang rusak %1").arg(purchase.nomor);
        doc.lines.push_back({line[0].toString(), line[1].toString(), QString::number(jumlah, 'f', 0),
                             line[3].toString(), money(harga), money(subtotal), 0});
        doc.subtotal = money(subtotal);
        doc.biayaKirim = money(0);
        doc.ppn = money(ppn);
        doc.totals = money(subtotal + ppn);
        doc.jumlahBayar = money(0);
        doc.sisa = money(subtotal + ppn);
        doc.hutang = purchase.hutang;
        // The return corrects the VAT of the purchase's tax invoice, when it has one.
        const QVariantList invoice =
            m_db.firstRow(QStringLiteral("SELECT no_faktur_pajak, tgl_faktur_pajak FROM hpembelian WHERE nomor = ?"),
                          {purchase.nomor});
        if (!invoice.isEmpty() && !invoice[0].isNull()) {
            doc.noFakturPajak = invoice[0].toString();
            doc.tglFakturPajak = fromIsoDate(invoice[1].toString()).toString(QStringLiteral("dd/MM/yyyy"));
        }
        const double owed =
            m_db.scalar(QStringLiteral("SELECT sisa FROM hutang WHERE nomor = ?"), {purchase.hutang}).toDouble();
        if (subtotal + ppn > owed) return;
        savePurchaseReturn(m_db, doc);
    }

    // The supplier's tax invoice of a purchase with VAT, dated on its day:
    // Coretax's 17 digits from 2025 (code 04, status 00, the year, a serial),
    // the old form's 16 before. The first two purchases of November 2026
    // come without one, as when the supplier has not issued it yet.
    void takeTaxInvoice(PurchaseDocument& doc, const QDate& day, double ppn) {
        if (ppn == 0) return;
        if (day.year() == 2026 && day.month() == 11 && m_novemberWithoutInvoice < 2) {
            ++m_novemberWithoutInvoice;
            return;
        }
        const QString serial = QString::number(++m_taxInvoices);
        const QString year = day.toString(QStringLiteral("yy"));
        doc.noFakturPajak = day.year() >= 2025
                                ? QStringLiteral("0400") + year + QStringLiteral("00") + serial.rightJustified(9, u'0')
                                : QStringLiteral("010000") + year + serial.rightJustified(8, u'0');
        doc.tglFakturPajak = day.toString(QStringLiteral("dd/MM/yyyy"));
    }

    // --- purchases: each supplier's items below 60 % of their opening
    // stock brought back to it, at their cost (the average cost stays).

    void restock(const QDate& day, bool all) {
        if (!all && day.dayOfWeek() != Qt::Monday && day.dayOfWeek() != Qt::Thursday) return;
        std::map<QString, std::vector<const Item*>> bySupplier;
        for (const Item& item : m_items) {
            const double stock = stockOf(item.kode);
            if (stock < item.opening * (all ? 1.0 : 0.6)) bySupplier[item.supplier].push_back(&item);
        }
        for (const auto& [supplier, items] : bySupplier) {
            const QVariantList party =
                m_db.firstRow(QStringLiteral("SELECT nama FROM pemasok WHERE kode = ?"), {supplier});
            if (party.isEmpty()) continue;
            PurchaseDocument doc;
            doc.kind = PurchaseKind::Direct;
            doc.tanggal = day;
            doc.jatuhTempo = day.addDays(30);
            doc.kodePemasok = supplier;
            doc.namaPemasok = party[0].toString();
            doc.keterangan = QStringLiteral("Pembelian dari %1").arg(doc.namaPemasok);
            doc.referensi = QStringLiteral("INV/%1/%2").arg(supplier, day.toString(QStringLiteral("yyMMdd")));
            double subtotal = 0;
            for (const Item* item : items) {
                const double jumlah = item->opening - stockOf(item->kode);
                PurchaseLine l;
                l.kode = item->kode;
                l.nama = item->nama;
                l.jumlah = QString::number(jumlah, 'f', 0);
                l.satuan = item->unit;
                l.harga = money(item->cost);
                l.total = money(jumlah * item->cost);
                l.dpp = l.total;
                l.ppn = money(0);
                subtotal += jumlah * item->cost;
                doc.lines.push_back(l);
            }
            const double ppn = rupiah(subtotal * kVat);
            doc.subtotal = money(subtotal);
            doc.biayaKirim = money(0);
            doc.ppn = money(ppn);
            doc.totals = money(subtotal + ppn);
            doc.uangMuka = money(0);
            doc.jumlahBayar = money(0);
            doc.sisa = money(subtotal + ppn);
            doc.payment = PurchasePayment::None;
            takeTaxInvoice(doc, day, ppn);
            const SavedPurchase saved = savePurchase(m_db, doc);
            QDate settle = day.addDays(m_dice.between(14, 28));
            if (settle.dayOfWeek() == Qt::Sunday) settle = settle.addDays(-1);
            m_payables.push_back({saved.hutang, supplier, doc.jatuhTempo, settle});
            m_recentPurchases.push_back({saved.nomor, saved.hutang, supplier, day});
        }
    }

    // --- receipts and payments of what falls due, by the bank

    ChosenBank bca() {
        const std::optional<BankRecord> bank = findBank(m_db, QStringLiteral("BCA"));
        if (!bank) throw RuleError(QStringLiteral("The sample's bank BCA must come before its history"), {});
        return chosenBankOf(*bank);
    }

    void settleDue(const QDate& day) {
        if (day == kLastTradeDay.addDays(1)) restock(day, true);
        // The opening payables of 2 January 2025 due on 1 February 2026, paid
        // the working day before.
        if (day == QDate(2026, 1, 31)) {
            m_db.eachRow(
                QStringLiteral("SELECT nomor, kode_pemasok FROM hutang WHERE no_ref = 'SA-2025' AND Status = "
                               "'b' AND jatuh_tempo = '2026-02-01'"),
                {}, [&](const QSqlQuery& q) {
                    m_payables.push_back({q.value(0).toString(), q.value(1).toString(), QDate(2026, 2, 1), day});
                });
        }
        std::map<QString, std::vector<QString>> customers, suppliers;
        for (auto it = m_receivables.begin(); it != m_receivables.end();) {
            if (it->settle > day) {
                ++it;
                continue;
            }
            customers[it->party].push_back(it->nomor);
            it = m_receivables.erase(it);
        }
        for (auto it = m_payables.begin(); it != m_payables.end();) {
            if (it->settle > day) {
                ++it;
                continue;
            }
            suppliers[it->party].push_back(it->nomor);
            it = m_payables.erase(it);
        }
        for (const auto& [kode, items] : customers) {
            ReceiptDocument doc;
            doc.tanggal = day;
            doc.kodePelanggan = kode;
            doc.namaPelanggan =
                m_db.scalar(QStringLiteral("SELECT nama FROM pelanggan WHERE kode = ?"), {kode}).toString();
            doc.keterangan = QStringLiteral("Terima dari %1").arg(doc.namaPelanggan);
            doc.means = ReceiptMeans::Bank;
            doc.bank = bca();
            for (const QString& nomor : items) {
                const QVariantList row = m_db.firstRow(
                    QStringLiteral("SELECT no_ref, keterangan, sisa FROM piutang WHERE nomor = ? AND Status = 'b'"),
                    {nomor});
                if (row.isEmpty() || row[2].toDouble() <= 0) continue;
                doc.lines.push_back(
                    {row[0].toString(), row[1].toString(), row[2].toDouble(), row[2].toDouble(), nomor});
            }
            if (!doc.lines.empty()) saveReceipt(m_db, doc);
        }
        for (const auto& [kode, items] : suppliers) {
            PaymentDocument doc;
            doc.tanggal = day;
            doc.kode = kode;
            doc.nama = m_db.scalar(QStringLiteral("SELECT nama FROM pemasok WHERE kode = ?"), {kode}).toString();
            doc.keterangan = QStringLiteral("Bayar ke %1").arg(doc.nama);
            doc.means = SettlementMeans::Bank;
            doc.bank = bca();
            for (const QString& nomor : items) {
                const QVariantList row = m_db.firstRow(
                    QStringLiteral("SELECT no_ref, keterangan, sisa FROM hutang WHERE nomor = ?"), {nomor});
                doc.lines.push_back(
                    {row[0].toString(), row[1].toString(), row[2].toDouble(), row[2].toDouble(), nomor});
            }
            double total = 0;
            for (const PaymentLine& line : doc.lines) total += line.bayar;
            requireFunds(doc.bank.perkiraan, day, total);
            savePayment(m_db, doc);
        }
    }

    // Money goes out only where there is money: the history is a shop that
    // pays its way.
    void requireFunds(const QString& perkiraan, const QDate& day, double amount) {
        const double there = balanceAt(perkiraan, day);
        if (there < amount)
            throw RuleError(QStringLiteral("%1 holds %2 on %3, short of %4")
                                .arg(perkiraan, money(there), day.toString(Qt::ISODate), money(amount)),
                            {});
    }

    // --- cash and bank vouchers

    void voucher(VoucherKind kind, const QDate& day, const QString& keterangan,
                 const std::vector<std::pair<QString, double>>& lines) {
        Voucher v;
        v.kind = kind;
        v.tanggal = day;
        v.noRef = QStringLiteral("-");
        v.keterangan = keterangan;
        if (isBankVoucher(kind)) v.kodeBank = QStringLiteral("BCA");
        if (isPayment(kind)) {
            double total = 0;
            for (const auto& line : lines) total += line.second;
            requireFunds(isBankVoucher(kind) ? bca().perkiraan : kKas, day, total);
        }
        for (const auto& [perkiraan, amount] : lines) {
            const QString nama =
                m_db.scalar(QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = ?"), {perkiraan}).toString();
            v.lines.push_back({perkiraan, nama, money(amount)});
        }
        saveVoucher(m_db, v);
    }

    // The week's cash above a float of 5,000,000 into the bank, keeping what
    // the books already take out of the cash box on a later day.
    void bankCash(const QDate& day) {
        double cash = balanceAt(kKas, day);
        double lowest = cash;
        m_db.eachRow(
            QStringLiteral("SELECT tanggal, sum(debet - kredit) FROM djurnal WHERE perkiraan = ? AND tanggal > ? "
                           "GROUP BY tanggal ORDER BY tanggal"),
            {kKas, day.toString(Qt::ISODate)}, [&](const QSqlQuery& q) {
                cash += q.value(1).toDouble();
                lowest = std::min(lowest, cash);
            });
        const double banked = std::floor((lowest - 5000000) / 100000) * 100000;
        if (banked <= 0) return;
        voucher(VoucherKind::BankIn, day, QStringLiteral("Setor tunai penjualan minggu ini"), {{kKas, banked}});
    }

    void paySalaries(const QDate& day) {
        voucher(VoucherKind::BankOut, day,
                QStringLiteral("Gaji karyawan bulan %1").arg(day.toString(QStringLiteral("MM/yyyy"))),
                {{QStringLiteral("06.1101"), 6500000}});
    }

    void payElectricity(const QDate& day) {
        const double amount = 900000 + 1000.0 * m_dice.between(0, 600);
        voucher(VoucherKind::BankOut, day, QStringLiteral("Bayar listrik, air dan telepon"),
                {{QStringLiteral("06.1102"), amount}});
    }

    // A hand journal on the VAT accounts asks at its save which month it
    // closes or pays: the clerk answers the month she settles.
    template <class Save>
    static void answeringMonth(const QDate& month, Save&& save) {
        QMap<QString, AgreementAnswer> chosen;
        for (;;) {
            try {
                const AgreementScope scope({}, chosen);
                save();
                return;
            } catch (const AgreementNeeded& e) {
                if (e.choices().empty() || chosen.contains(e.key())) throw;
                chosen.insert(e.key(), AgreementAnswer{vatMonthText(month), {}});
            }
        }
    }

    // The month's output VAT set off against its input VAT by a journal, and
    // the rest of the output VAT paid from the bank; input VAT left over is
    // carried to the next month.
    void settleVat(const QDate& day) {
        const QDate monthEnd = QDate(day.year(), day.month(), 1).addDays(-1);
        m_vatSettled = monthEnd;
        const double keluaran = -balanceAt(kPpnKeluaran, monthEnd);
        const double masukan = balanceAt(kPpnMasukan, monthEnd);
        const QString masa = monthEnd.toString(QStringLiteral("MM/yyyy"));
        const double setOff = std::min(keluaran, masukan);
        if (setOff > 0.005) {
            ManualJournal j;
            j.tanggal = day;
            j.noRef = QStringLiteral("PPN-%1").arg(monthEnd.toString(QStringLiteral("MMyy")));
            j.keterangan = QStringLiteral("Kompensasi PPN masa %1").arg(masa);
            j.lines.push_back({kPpnKeluaran, QStringLiteral("PPN Keluaran"), money(setOff), QString()});
            j.lines.push_back({kPpnMasukan, QStringLiteral("PPN Masukan"), QString(), money(setOff)});
            answeringMonth(monthEnd, [&] { saveManualJournal(m_db, j); });
        }
        if (keluaran - setOff > 0.005)
            answeringMonth(monthEnd, [&] {
                voucher(VoucherKind::BankOut, day, QStringLiteral("Setor PPN masa %1").arg(masa),
                        {{kPpnKeluaran, keluaran - setOff}});
            });
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fputs("usage: bx-samplegen OUT.sql SCRIPT.sql ...\n", stderr);
        return 2;
    }
    const QString target = args.takeFirst();
    try {
        QTemporaryDir dir;
        auto db = Database::open(dir.filePath(QStringLiteral("history.db")), true);
        {
            StructureWork work(*db);
            migrate(*db);
            for (const QString& path : args) {
                QFile f(path);
                if (!f.open(QIODevice::ReadOnly)) throw StorageError(QStringLiteral("Cannot read ") + path, {});
                db->execScript(QString::fromUtf8(f.readAll()));
            }
            work.commit();
        }
        db->exec(QStringLiteral("PRAGMA synchronous = OFF"));
        const std::vector<Table> before = snapshot(*db);

        // The clerk who keeps the shop's books, with the rights of the
        // company's administrator.
        db->exec(QStringLiteral("INSERT INTO user1 (user_id, \"User\", Password, Flag, kelompok) SELECT ?, ?, ?, Flag, "
                                "kelompok FROM user1 WHERE user_id = 'AD'"),
                 {kClerk, QStringLiteral("Kantor"), QStringLiteral("kantor1")});
        db->exec(QStringLiteral("INSERT INTO hitung (user_id) VALUES (?)"), {kClerk});
        resetLoginState();
        loginState().userId = kClerk;
        loginState().userName = QStringLiteral("Kantor");
        loginState().flag = db->scalar(QStringLiteral("SELECT Flag FROM user1 WHERE user_id = ?"), {kClerk}).toString();

        History(*db).run();

        QFile file(target + QStringLiteral(".new"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw StorageError(QStringLiteral("Cannot write ") + target, {});
        QTextStream out(&file);
        out << "-- The sample company's trade of 2025 and 2026 as the program's saves wrote it\n"
               "-- (made by bx-samplegen at build time; not to be edited).\n";
        writeChanges(*db, before, out);
        out.flush();
        file.close();
        QFile::remove(target);
        if (!QFile::rename(file.fileName(), target)) throw StorageError(QStringLiteral("Cannot write ") + target, {});
    } catch (const AppError& e) {
        std::fprintf(stderr, "bx-samplegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
