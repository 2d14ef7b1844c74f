// The VAT month ("Ringkasan PPN Bulanan", "Setor PPN", "Bayar PPN") after
// three years of a shop's history: 2024-2026, 5,000 sales with VAT a month
// (one to three lines, 300 customers with an NPWP), every sale exported to
// Coretax the day it was made (its marks and export rows), 300 purchases with
// VAT a month with the supplier's tax invoice (number, date, crediting month:
// one in 25 credited a month later, one in 97 two months later), together
// 65 % of the month's sales, 2.2 times that in the stock-up months March and
// October (their surplus carries into the next two months, so December has
// both a surplus carried in and a payable), eight sales returns and three
// purchase returns with VAT a month, and every document's journal (its VAT on
// PPN Keluaran, link role "pj", or PPN Masukan, "pb"; the journal's reference
// the document's number). Two books of the same documents:
//
// - /settled: every month up to November 2026 settled by "Setor PPN" and its
//   payable paid by "Bayar PPN" (the real settleVatMonth and payVatMonth,
//   month by month, each on the tenth of the month after), so a month reads
//   the surplus carried in from the stored settlement of the month before;
// - /unsettled: nothing ever settled, so the months are worked out from the
//   first export (January 2024) in one grouped pass;
// - /unsettled-small: a smaller shop's book of the same shape, never settled:
//   1,500 sales and 90 purchases a month (18,000 sales a year), whose fixed
//   costs weigh less beside what grows with the years;
// - /unsettled-few: a shop smaller still, never settled: 300 sales and 18
//   purchases a month (3,600 sales a year), where what grows with the months
//   (a statement or two a month) weighs most;
// - /unsettled-buying: the smaller shop buying in small lots, never settled:
//   1,500 sales, 500 purchases and 17 purchase returns a month (18,000 sales,
//   6,000 purchases and 204 purchase returns a year), where the purchases
//   weigh as much as the sales in what grows with the years;
// - /byhand: every month up to November 2026 settled by hand journals on the
//   tenth of the month after, as a shop did before the program settled its
//   VAT: PPN Keluaran set off against PPN Masukan, the rest paid from Kas
//   (the figures the program gives for the month), nothing recorded by
//   "Setor PPN"; the clerk then declared December 2026 the first month the
//   program settles, carrying in what November left over.
//
// The cases, on both books, with today fixed at 11 January 2027 and the user
// "AD" logged in:
// - Summary/2024-12 and Summary/2026-12: vatSettlementOf of December of the
//   first and of the third year (what "Ringkasan PPN Bulanan" shows and its
//   buttons read first).
// - SetorPpn/2026-12: "Setor PPN" of December 2026 (settleVatMonth: the
//   figures worked out before the lock, read again under it, the journal
//   posted and the settlement recorded; the journal and its row taken off
//   again, untimed). `lock_ms` is how long the save lock was held: from the
//   statement that took it to the commit that freed it, as another
//   workstation sees it (SQLite's statement trace, LockWatch below);
//   `before_lock_ms` the rest.
// - BayarPpn/2026-12: "Bayar PPN" of December 2026 after its "Setor PPN"
//   (booked untimed on another connection), with `lock_ms` likewise.
// - On the books never settled, SetorPpn/2024-12 (the first year's December
//   beside the third's), HandJournal/2026-12 and HandJournal/2024-01: a hand
//   journal on PPN Keluaran of 20 December 2026 or of 20 January 2024 saved
//   (saveManualJournal), its `lock_ms` holding the look for the settled
//   months it may move (up to today).
// - On /settled and /byhand, HandPayment/2027-01: a hand journal paying VAT
//   from Kas (D PPN Keluaran / K Kas 1,000,000 on 11 January 2027) saved as
//   the journal screen saves it: asked which month it pays (the chooser;
//   `ask_ms` the save up to it), then saved again with the month proposed,
//   the payment kept with it (`lock_ms` as above; `choosers` asked a run).
// "Cold" is the first run on a connection just opened (run one alone for a
// fresh process: --benchmark_filter='Cold/Summary/2026-12/settled'), "Warm"
// the steady one.
//
//   build-bench/bin/vat_month_bench [--benchmark_repetitions=3 ...]
//   BX_BENCH_DIR=/some/disk  the folder of the two books (kept and reused; the
//                            first run builds them, about half a minute)
//   BX_BENCH_PROFILE=1       after each case, its statements by time (all of
//                            the last run, and those under the save lock)
//   BX_BENCH_TINY=1          the tests' tiny run: 20 sales and 4 purchases a
//                            month, each case once
#include "bench_books.h"
#include "bench_tiny.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/migrations.h"
#include "core/settings.h"
#include "core/unit_of_work.h"
#include "ledger/journal.h"
#include "ledger/journal_entry.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "tax/vat_hand_past.h"
#include "tax/vat_settlement.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <utility>

using namespace bx;

namespace {

struct Sizes {
    int sales;            // a month
    int purchases;        // a month
    int salesReturns;     // a month
    int purchaseReturns;  // a month
    int customers;
    int suppliers;
    int items;
};

// The smaller shops' books (/unsettled-small: 1,500 sales a month, 18,000 a
// year, 90 purchases; /unsettled-few: 300 sales, 18 purchases;
// /unsettled-buying: 1,500 sales, 500 purchases, 17 purchase returns), never
// settled, every sale exported.
enum class Shop { Full, Small, Few, Buying };
Shop g_shop = Shop::Full;
Sizes sizes() {
    if (g_shop == Shop::Small) return bench::tinyOr(Sizes{1500, 90, 3, 1, 300, 40, 500}, Sizes{10, 2, 1, 1, 10, 4, 20});
    if (g_shop == Shop::Few) return bench::tinyOr(Sizes{300, 18, 1, 1, 100, 20, 200}, Sizes{5, 1, 1, 1, 5, 2, 10});
    if (g_shop == Shop::Buying)
        return bench::tinyOr(Sizes{1500, 500, 3, 17, 300, 40, 500}, Sizes{10, 6, 1, 2, 10, 4, 20});
    return bench::tinyOr(Sizes{5000, 300, 8, 3, 300, 40, 500}, Sizes{20, 4, 1, 1, 10, 4, 20});
}
// Sizes of a smaller shop while it lives.
struct SmallShop {
    explicit SmallShop(Shop shop = Shop::Small) : was(std::exchange(g_shop, shop)) {}
    ~SmallShop() { g_shop = was; }
    Shop was;
};

// The book's layout; a book built by another layout is built again.
constexpr int kBookVersion = 6;
const QDate kFirstMonth(2024, 1, 1);
constexpr int kMonths = 36;
const QDate kToday(2027, 1, 11);
const QString kUser = QStringLiteral("AD");

const QString kKas = QStringLiteral("01.1101");
const QString kPersediaan = QStringLiteral("01.1301");
const QString kPpnMasukan = QStringLiteral("01.1402");
const QString kHutang = QStringLiteral("02.1101");
const QString kPpnKeluaran = QStringLiteral("02.1201");
const QString kLaba = QStringLiteral("03.1202");
const QString kPenjualan = QStringLiteral("04.1101");
const QString kRetur = QStringLiteral("04.1102");

QString itemCode(int k) { return QStringLiteral("BRG%1").arg(k, 5, 10, QLatin1Char('0')); }
QString customerCode(int c) { return QStringLiteral("P%1").arg(c, 4, 10, QLatin1Char('0')); }
QString supplierCode(int s) { return QStringLiteral("S%1").arg(s, 3, 10, QLatin1Char('0')); }
// Numbers as the saves form them: prefix, MMYY, the user, a sequence.
QString docNo(const char* prefix, const QDate& month, const char* user, int seq) {
    return QStringLiteral("%1%2%3%4")
        .arg(QLatin1String(prefix), month.toString(QStringLiteral("MMyy")), QLatin1String(user))
        .arg(seq, 4, 10, QLatin1Char('0'));
}
QDate spread(const QDate& month, int i, int count) { return month.addDays(qint64(i) * month.daysInMonth() / count); }
double rupiah(double v) { return std::round(v * 100.0) / 100.0; }
double vatOf(double dpp) { return std::round(dpp * 11.0) / 100.0; }

// The rows of a month, written in batches.
struct Rows {
    std::vector<QVariantList> sales, saleLines, marks, exports, returns, purchases, purchaseLines, purchaseReturns,
        journals, journalLines;
    void write(Database& db) {
        const auto put = [&](const char* table, const char* columns, std::vector<QVariantList>& rows) {
            db.insertRows(QString::fromLatin1(table), QString::fromLatin1(columns), rows);
            rows.clear();
        };
        put("hpenjualan",
            "nomor, tanggal, keterangan, kode_pelanggan, pelanggan, total, ppn, totals, uang_muka, tipe, "
            "cara_bayar",
            sales);
        put("dpenjualan", "nomor, kode, nama, jumlah, satuan, harga, hargaasli, Disc, total, sisa", saleLines);
        put("ekspor_coretax", "kode, waktu, file, jumlah_file, jumlah_faktur, user_id", exports);
        put("ekspor_coretax_penjualan", "ekspor, nomor", marks);
        put("hrjual", "nomor, tanggal, no_trans, keterangan, kode_pelanggan, pelanggan, cara_bayar, total, ppn, totals",
            returns);
        put("hpembelian",
            "nomor, tanggal, keterangan, kode_pemasok, pemasok, total, ppn, totals, hutang, tipe, "
            "cara_bayar, Status, no_faktur_pajak, tgl_faktur_pajak, masa_kredit",
            purchases);
        put("dpembelian", "nomor, kode, nama, jumlah, satuan, harga, total", purchaseLines);
        put("hrbeli",
            "nomor, tanggal, no_trans, keterangan, kode_pemasok, pemasok, cara_bayar, total, ppn, totals, "
            "no_faktur_pajak, tgl_faktur_pajak",
            purchaseReturns);
        put("hjurnal", "nomor, tanggal, no_ref, keterangan, jumlah, kode, status", journals);
        put("djurnal", "nomor, tanggal, perkiraan, deskripsi, debet, kredit", journalLines);
    }
    // A document's journal: its header and lines (account, debit, credit).
    void journal(const QString& nomor, const QDate& day, const QString& ref, const QString& remark, const char* kode,
                 std::initializer_list<std::tuple<QString, double, double>> lines) {
        double debit = 0;
        for (const auto& [account, d, k] : lines) {
            debit += d;
            journalLines.push_back({nomor, isoDate(day), account, remark, d, k});
        }
        journals.push_back({nomor, isoDate(day), ref, remark, rupiah(debit), QString::fromLatin1(kode), QString()});
    }
};

void buildChart(Database& db) {
    const char* accounts[][4] = {
        {"01.1101", "Kas", "AKTIVA", "1"},
        {"01.1301", "Persediaan Barang", "AKTIVA", "1"},
        {"01.1402", "PPN Masukan", "AKTIVA", "1"},
        {"02.1101", "Hutang Dagang", "HUTANG", "1"},
        {"02.1201", "PPN Keluaran", "HUTANG", "1"},
        {"03.1202", "Laba Tahun Berjalan", "MODAL", "d"},
        {"04.1101", "Penjualan", "PENDAPATAN", "a"},
        {"04.1102", "Retur Penjualan", "PENDAPATAN", "a"},
        {"04.1203", "Pendapatan Lain-lain", "PENDAPATAN", "a"},
    };
    for (const auto& a : accounts)
        db.exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, kode2, tingkat) VALUES (?, ?, ?, ?, 'D')"),
                {QString::fromLatin1(a[0]), QString::fromLatin1(a[1]), QString::fromLatin1(a[2]),
                 QString::fromLatin1(a[3])});
    db.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('kas', ?, 'Kas'), "
                           "('rl', ?, 'Laba Tahun Berjalan'), ('pb', ?, 'PPN Masukan'), ('pj', ?, 'PPN Keluaran')"),
            {kKas, kLaba, kPpnMasukan, kPpnKeluaran});
    // "Setor PPN" books the sen below whole rupiah there.
    writeSetting(db, QStringLiteral("ppnbulat"), QStringLiteral("04.1203"));
}

void buildMasters(Database& db) {
    const Sizes s = sizes();
    db.exec(
        QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, npwp, nitku) VALUES ('TBS', 'Toko Bangunan "
                       "Sentosa', 'Jl. Raya Darmo 118', '01.745.892.3-614.000', '0017458923614000000000')"));
    std::vector<QVariantList> items, customers, suppliers;
    for (int i = 0; i < s.items; ++i)
        items.push_back({itemCode(i), QStringLiteral("Barang dagangan no. %1").arg(i), QStringLiteral("PCS"),
                         QStringLiteral("DUS"), 12});
    db.insertRows(QStringLiteral("barang"), QStringLiteral("kode, nama, nunit, bunit, konversi"), items);
    for (int c = 0; c < s.customers; ++c)
        customers.push_back({customerCode(c), QStringLiteral("Toko %1").arg(c),
                             QStringLiteral("Jl. Pasar Baru %1, Surabaya").arg(c + 1),
                             QStringLiteral("01.234.567.8-%1.000").arg(100 + c % 900, 3, 10, QLatin1Char('0'))});
    db.insertRows(QStringLiteral("pelanggan"), QStringLiteral("kode, nama, alamat, npwp"), customers);
    for (int p = 0; p < s.suppliers; ++p)
        suppliers.push_back({supplierCode(p), QStringLiteral("PT Pemasok %1").arg(p),
                             QStringLiteral("02.345.678.9-%1.000").arg(100 + p, 3, 10, QLatin1Char('0'))});
    db.insertRows(QStringLiteral("pemasok"), QStringLiteral("kode, nama, npwp"), suppliers);
}

// One month of documents, their journals and the Coretax exports of its days.
void buildMonth(Rows& rows, const QDate& month, std::mt19937& random) {
    const Sizes s = sizes();
    std::uniform_int_distribution<int> lineCount(1, 3), item(0, s.items - 1), qty(1, 6), price(5, 200),
        customer(0, s.customers - 1), supplier(0, s.suppliers - 1), purchaseWeight(1, 8), back(0, 3);
    // Sales, each exported on its day (one export a day, after the day's sales).
    std::vector<std::pair<QString, double>> saleTotals;
    QDate exportDay;
    QString exportKode;
    int exportCount = 0;
    const auto closeExport = [&] {
        if (exportCount == 0) return;
        rows.exports.push_back(
            {exportKode, exportDay.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 17:30:00"),
             QStringLiteral("/home/toko/coretax/faktur_%1.xml").arg(exportDay.toString(QStringLiteral("yyyyMMdd"))), 1,
             exportCount, kUser});
        exportCount = 0;
    };
    for (int i = 0; i < s.sales; ++i) {
        const QString nomor = docNo("ST", month, "K1", i + 1);
        const QDate day = spread(month, i, s.sales);
        if (day != exportDay) {
            closeExport();
            exportDay = day;
            exportKode = QStringLiteral("cx-%1").arg(day.toString(QStringLiteral("yyyyMMdd")));
        }
        double total = 0;
        for (int l = lineCount(random); l > 0; --l) {
            const int k = item(random);
            const double q = qty(random);
            const double p = price(random) * 500.0;
            total += q * p;
            rows.saleLines.push_back({nomor, itemCode(k), QStringLiteral("Barang dagangan no. %1").arg(k), q,
                                      QStringLiteral("PCS"), p, p, QStringLiteral("0"), q * p, q});
        }
        const double ppn = vatOf(total);
        const int c = customer(random);
        rows.sales.push_back({nomor, isoDate(day), QStringLiteral("Penjualan"), customerCode(c),
                              QStringLiteral("Toko %1").arg(c), total, ppn, rupiah(total + ppn), rupiah(total + ppn),
                              QStringLiteral("jl"), QStringLiteral("Kas")});
        rows.marks.push_back({exportKode, nomor});
        ++exportCount;
        rows.journal(docNo("GL", month, "K1", i + 1), day, nomor, QStringLiteral("Penjualan %1").arg(nomor), "pj",
                     {{kKas, rupiah(total + ppn), 0}, {kPenjualan, 0, total}, {kPpnKeluaran, 0, ppn}});
        saleTotals.emplace_back(nomor, total);
    }
    closeExport();
    // Sales returns: half of a sale of the month, a few days after it.
    for (int r = 0; r < s.salesReturns; ++r) {
        const int i = (r * 613 + 7) % s.sales;
        const QString nomor = docNo("SR", month, "K1", r + 1);
        const QDate day = std::min(spread(month, i, s.sales).addDays(2), month.addMonths(1).addDays(-1));
        const double total = std::round(saleTotals[size_t(i)].second / 2.0);
        const double ppn = vatOf(total);
        rows.returns.push_back({nomor, isoDate(day), saleTotals[size_t(i)].first, QStringLiteral("Retur"),
                                customerCode(0), QStringLiteral("Toko 0"), QStringLiteral("Kas"), total, ppn,
                                rupiah(total + ppn)});
        rows.journal(docNo("GL", month, "K1", s.sales + r + 1), day, nomor,
                     QStringLiteral("Retur penjualan %1").arg(nomor), "pj",
                     {{kRetur, total, 0}, {kPpnKeluaran, ppn, 0}, {kKas, 0, rupiah(total + ppn)}});
    }
    // Purchases with the supplier's invoice, together 65 % of the month's
    // sales (before Lebaran in March and before the year's end in October
    // 2.2 times that: the surplus carries into the next two months).
    double sold = 0;
    for (const auto& sale : saleTotals) sold += sale.second;
    const double bought = sold * 0.65 * (month.month() == 3 || month.month() == 10 ? 2.2 : 1.0);
    std::vector<int> weights;
    int weightSum = 0;
    for (int i = 0; i < s.purchases; ++i) weightSum += weights.emplace_back(purchaseWeight(random));
    std::vector<std::pair<QString, double>> purchaseTotals;
    const int yy = month.year() % 100;
    for (int i = 0; i < s.purchases; ++i) {
        const QString nomor = docNo("PT", month, "B1", i + 1);
        const QDate day = spread(month, i, s.purchases);
        const QDate invoiceDay = std::max(month, day.addDays(-back(random)));
        const int serial = (month.year() - 2024) * 12 * 1000 + (month.month() - 1) * 1000 + i;
        const QString faktur =
            QStringLiteral("040%1%2").arg(yy, 2, 10, QLatin1Char('0')).arg(serial, 12, 10, QLatin1Char('0'));
        const int later = i % 97 == 96 ? 2 : i % 25 == 24 ? 1 : 0;
        const QDate credited = QDate(invoiceDay.year(), invoiceDay.month(), 1).addMonths(later);
        const double total = std::round(bought * weights[size_t(i)] / weightSum / 1000.0) * 1000.0;
        const double ppn = vatOf(total);
        const int sup = supplier(random);
        rows.purchases.push_back({nomor, isoDate(day), QStringLiteral("Pembelian"), supplierCode(sup),
                                  QStringLiteral("PT Pemasok %1").arg(sup), total, ppn, rupiah(total + ppn),
                                  rupiah(total + ppn), QStringLiteral("bl"), QStringLiteral("Kas"), QStringLiteral("g"),
                                  faktur, isoDate(invoiceDay), isoDate(credited)});
        const int k = item(random);
        rows.purchaseLines.push_back({nomor, itemCode(k), QStringLiteral("Barang dagangan no. %1").arg(k), 1.0,
                                      QStringLiteral("DUS"), total, total});
        rows.journal(docNo("GL", month, "B1", i + 1), day, nomor, QStringLiteral("Pembelian %1").arg(nomor), "pb",
                     {{kPersediaan, total, 0}, {kPpnMasukan, ppn, 0}, {kHutang, 0, rupiah(total + ppn)}});
        purchaseTotals.emplace_back(nomor, total);
    }
    // Purchase returns: a fifth of a purchase of the month, at its end.
    for (int r = 0; r < s.purchaseReturns; ++r) {
        const int i = (r * 37 + 11) % s.purchases;
        const QString nomor = docNo("PR", month, "B1", r + 1);
        const QDate day = month.addMonths(1).addDays(-1 - r);
        const double total = std::round(purchaseTotals[size_t(i)].second / 5.0);
        const double ppn = vatOf(total);
        rows.purchaseReturns.push_back({nomor, isoDate(day), purchaseTotals[size_t(i)].first, QStringLiteral("Retur"),
                                        supplierCode(0), QStringLiteral("PT Pemasok 0"), QStringLiteral("Kas"), total,
                                        ppn, rupiah(total + ppn), QVariant(), QVariant()});
        rows.journal(docNo("GL", month, "B1", s.purchases + r + 1), day, nomor,
                     QStringLiteral("Retur pembelian %1").arg(nomor), "pb",
                     {{kHutang, rupiah(total + ppn), 0}, {kPersediaan, 0, total}, {kPpnMasukan, 0, ppn}});
    }
}

// The documents of the three years.
void buildDocuments(Database& db) {
    db.begin();
    buildChart(db);
    buildMasters(db);
    std::mt19937 random(11);
    Rows rows;
    for (int m = 0; m < kMonths; ++m) {
        buildMonth(rows, kFirstMonth.addMonths(m), random);
        rows.write(db);
    }
    db.commit();
}

// Every month before December 2026 settled ("Setor PPN") and its payable
// paid ("Bayar PPN") on the tenth of the month after, as a shop does.
void settleMonths(Database& db) {
    QElapsedTimer timer;
    double yearMs[3] = {0, 0, 0};
    for (int m = 0; m + 1 < kMonths; ++m) {
        const QDate month = kFirstMonth.addMonths(m);
        clock::setFixed(QDateTime(month.addMonths(1).addDays(9), QTime(9, 0)));
        timer.start();
        settleVatMonth(db, month.year(), month.month());
        const VatSettlement s = vatSettlementOf(db, month.year(), month.month());
        if (s.toPay() > 0)
            payVatMonth(db, month.year(), month.month(),
                        {month.toString(QStringLiteral("yyyyMM")) + QStringLiteral("000000001"),
                         QStringLiteral("NTPN") + month.toString(QStringLiteral("yyyyMM")) + QStringLiteral("AB0001")});
        yearMs[m / 12] += double(timer.nsecsElapsed()) / 1e6;
    }
    clock::clearFixed();
    std::fprintf(stderr, "settled and paid month by month: %.0f / %.0f / %.0f ms in 2024 / 2025 / 2026\n", yearMs[0],
                 yearMs[1], yearMs[2]);
}

// Every month before December 2026 settled by hand journals on the tenth of
// the month after: the set-off and the payment the month's figures ask for.
void settleMonthsByHand(Database& db) {
    QElapsedTimer timer;
    timer.start();
    for (int m = 0; m + 1 < kMonths; ++m) {
        const QDate month = kFirstMonth.addMonths(m);
        const QDate day = month.addMonths(1).addDays(9);
        clock::setFixed(QDateTime(day, QTime(9, 0)));
        const VatSettlement s = vatSettlementOf(db, month.year(), month.month());
        const QString masa = vatPeriodText(month.year(), month.month());
        // The shop booked the month to the sen: the payable with its sen.
        const double payable = std::max(0.0, s.payable + s.fraction);
        const std::pair<double, QString> parts[] = {{s.month.output - payable, kPpnMasukan}, {payable, kKas}};
        for (const auto& [amount, credit] : parts) {
            if (amount < 0.005) continue;
            JournalHeader h;
            h.tanggal = day;
            h.noRef = QStringLiteral("PPN-%1").arg(month.toString(QStringLiteral("MMyy")));
            h.keterangan = credit == kKas ? QStringLiteral("Setor PPN masa %1").arg(masa)
                                          : QStringLiteral("Kompensasi PPN masa %1").arg(masa);
            h.kode = credit == kKas ? journal_kind::CashBank : QStringLiteral("um");
            UnitOfWork work(db);
            post_journal(work.db(), h, {{kPpnKeluaran, h.keterangan, amount, 0}, {credit, h.keterangan, 0, amount}});
            work.commit();
        }
        // Kept as the clerk answers at each save today: each journal the
        // closing or the payment of its month, before the next month reads it.
        keepVatHandPast(db);
    }
    // The past declared: December 2026 is the first month the program
    // settles, with the surplus November carried on.
    const QDate first = kFirstMonth.addMonths(kMonths - 1);
    const VatSettlement last = vatSettlementOf(db, first.addMonths(-1).year(), first.addMonths(-1).month());
    writeSetting(db, QStringLiteral("ppnlbmasa"), first.toString(Qt::ISODate));
    writeSetting(db, QStringLiteral("ppnlbawal"), QString::number(last.month.carriedOut, 'f', 2));
    clock::clearFixed();
    std::fprintf(stderr, "settled by hand month by month in %.1f s\n", double(timer.elapsed()) / 1000.0);
}

enum class Book { Settled, Unsettled, ByHand, UnsettledSmall, UnsettledFew, UnsettledBuying };

const char* bookName(Book book) {
    switch (book) {
        case Book::Settled: return "settled";
        case Book::Unsettled: return "unsettled";
        case Book::ByHand: return "byhand";
        case Book::UnsettledSmall: return "unsettled-small";
        case Book::UnsettledFew: return "unsettled-few";
        case Book::UnsettledBuying: return "unsettled-buying";
    }
    return "";
}

QString bookPath(Book book) {
    std::optional<SmallShop> small;
    if (book == Book::UnsettledSmall) small.emplace(Shop::Small);
    if (book == Book::UnsettledFew) small.emplace(Shop::Few);
    if (book == Book::UnsettledBuying) small.emplace(Shop::Buying);
    const QString base = qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath());
    return QDir(base).filePath(QStringLiteral("vat-month-v%1-%2-%3.db")
                                   .arg(kBookVersion)
                                   .arg(sizes().sales)
                                   .arg(QLatin1String(bookName(book))));
}

void removeBook(const QString& path) {
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

// The book of the documents alone, never settled, built when not `ready`.
template <typename Ready>
void buildPlainBook(const QString& plain, const Ready& ready) {
    if (ready(plain, 0)) return;
    removeBook(plain);
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<Database> db = Database::open(plain, true);
    db->chooseJournalMode();
    migrate(*db);
    buildDocuments(*db);
    // Each sale as its export left it: recorded as exported.
    db->exec(QStringLiteral(
        "UPDATE hpenjualan SET diekspor = 1 WHERE nomor IN (SELECT nomor FROM ekspor_coretax_penjualan)"));
    db->exec(QStringLiteral("ANALYZE"));
    db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    std::fprintf(stderr, "built %s in %.1f s\n", qPrintable(plain), double(timer.elapsed()) / 1000.0);
}

// The books, built when missing or of another size.
void buildBooks() {
    const Sizes s = sizes();
    auto ready = [&](const QString& p, int settlements) {
        if (!QFile::exists(p)) return false;
        std::unique_ptr<Database> db = bx::bench::openKeptBook(p);
        return db->scalar(QStringLiteral("SELECT count(*) FROM hpenjualan")).toInt() == s.sales * kMonths &&
               db->scalar(QStringLiteral("SELECT count(*) FROM ppn_setor")).toInt() == settlements &&
               db->scalar(QStringLiteral("SELECT count(*) FROM ppn_setor WHERE tahun = 2026 AND bulan = 12")).toInt() ==
                   0 &&
               db->scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar WHERE tahun = 2026 AND bulan = 12")).toInt() ==
                   0;
    };
    const QString plain = bookPath(Book::Unsettled), settled = bookPath(Book::Settled), byHand = bookPath(Book::ByHand);
    buildPlainBook(plain, ready);
    for (const std::pair<Shop, Book>& shop :
         {std::pair{Shop::Small, Book::UnsettledSmall}, std::pair{Shop::Few, Book::UnsettledFew},
          std::pair{Shop::Buying, Book::UnsettledBuying}}) {
        const SmallShop small(shop.first);
        const Sizes smallSizes = sizes();
        buildPlainBook(bookPath(shop.second), [&](const QString& p, int settlements) {
            if (!QFile::exists(p)) return false;
            std::unique_ptr<Database> db = bx::bench::openKeptBook(p);
            return db->scalar(QStringLiteral("SELECT count(*) FROM hpenjualan")).toInt() ==
                       smallSizes.sales * kMonths &&
                   db->scalar(QStringLiteral("SELECT count(*) FROM ppn_setor")).toInt() == settlements;
        });
    }
    if (!ready(settled, kMonths - 1)) {
        removeBook(settled);
        if (!QFile::copy(plain, settled)) std::abort();
        std::unique_ptr<Database> db = Database::open(settled);
        db->chooseJournalMode();
        settleMonths(*db);
        db->exec(QStringLiteral("ANALYZE"));
        db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    auto handReady = [&] {
        if (!ready(byHand, 0)) return false;
        std::unique_ptr<Database> db = bx::bench::openKeptBook(byHand);
        return db->scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE keterangan LIKE 'Kompensasi PPN%'"))
                       .toInt() > 0 &&
               db->scalar(QStringLiteral("SELECT count(*) FROM ppn_tutup_manual")).toInt() > 0;
    };
    if (!handReady()) {
        removeBook(byHand);
        if (!QFile::copy(plain, byHand)) std::abort();
        std::unique_ptr<Database> db = Database::open(byHand);
        db->chooseJournalMode();
        settleMonthsByHand(*db);
        db->exec(QStringLiteral("ANALYZE"));
        db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
}

std::unique_ptr<Database> openBook(Book book) {
    std::unique_ptr<Database> db = Database::open(bookPath(book));
    db->chooseJournalMode();
    return db;
}

// Every statement a connection runs, through SQLite's statement trace: the
// time each took (by its text, from its first step to its end: a statement
// stepped row by row counts until its last row, the reading of its rows
// included), and how long the save lock was held, from the end of the
// statement that took it (its row from "y" to "n", committed at once) to the
// end of the commit that freed it with the save's writes.
class LockWatch {
public:
    explicit LockWatch(Database& db) {
        const QVariant handle = db.handle().driver()->handle();
        m_sqlite = *static_cast<sqlite3* const*>(handle.constData());
        sqlite3_trace_v2(m_sqlite, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &LockWatch::onStatement, this);
    }
    ~LockWatch() { sqlite3_trace_v2(m_sqlite, 0, nullptr, nullptr); }
    LockWatch(const LockWatch&) = delete;
    LockWatch& operator=(const LockWatch&) = delete;

    void clear() {
        m_all.clear();
        m_locked.clear();
        m_lockNs = 0;
        m_takes = 0;
        m_takenAt.reset();
        m_started.clear();
    }
    double lockMs() const { return double(m_lockNs) / 1e6; }
    int takes() const { return m_takes; }
    // The statements that took longest, all and under the lock.
    void print(const std::string& name) const {
        const auto top = [](const std::map<std::string, std::pair<qint64, int>>& by, const char* what) {
            std::vector<std::pair<std::string, std::pair<qint64, int>>> v(by.begin(), by.end());
            std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
            qint64 total = 0;
            for (const auto& e : v) total += e.second.first;
            std::fprintf(stderr, "  %s: %.2f ms in %zu statements\n", what, double(total) / 1e6, v.size());
            for (size_t i = 0; i < std::min<size_t>(v.size(), 8); ++i)
                std::fprintf(stderr, "    %9.2f ms %4dx  %.220s\n", double(v[i].second.first) / 1e6, v[i].second.second,
                             v[i].first.c_str());
        };
        std::fprintf(stderr, "%s (the last run)", name.c_str());
        if (m_takes > 0) std::fprintf(stderr, ": lock held %.2f ms", lockMs());
        std::fprintf(stderr, "\n");
        top(m_all, "all");
        if (!m_locked.empty()) top(m_locked, "under the lock");
    }

private:
    static int onStatement(unsigned type, void* context, void* statement, void*) {
        auto* self = static_cast<LockWatch*>(context);
        const auto now = std::chrono::steady_clock::now();
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        if (type == SQLITE_TRACE_STMT) {
            self->m_started[stmt] = now;
            return 0;
        }
        if (type != SQLITE_TRACE_PROFILE) return 0;
        const auto started = self->m_started.find(stmt);
        if (started == self->m_started.end()) return 0;
        const qint64 ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - started->second).count();
        self->m_started.erase(started);
        const char* sql = sqlite3_sql(stmt);
        const std::string text = sql ? sql : "";
        auto& all = self->m_all[text];
        all.first += ns;
        ++all.second;
        if (self->m_takenAt) {
            auto& locked = self->m_locked[text];
            locked.first += ns;
            ++locked.second;
        }
        if (text.rfind("UPDATE status SET Status = 'n'", 0) == 0) {
            self->m_takenAt = now;
            ++self->m_takes;
        } else if (self->m_takenAt && text == "COMMIT") {
            self->m_lockNs += std::chrono::duration_cast<std::chrono::nanoseconds>(now - *self->m_takenAt).count();
            self->m_takenAt.reset();
        }
        return 0;
    }

    sqlite3* m_sqlite = nullptr;
    std::map<std::string, std::pair<qint64, int>> m_all, m_locked;
    qint64 m_lockNs = 0;
    int m_takes = 0;
    std::optional<std::chrono::steady_clock::time_point> m_takenAt;
    std::map<sqlite3_stmt*, std::chrono::steady_clock::time_point> m_started;  // the runs under way
};

bool profiling() {
    static const bool on = !qEnvironmentVariable("BX_BENCH_PROFILE").isEmpty() &&
                           qEnvironmentVariable("BX_BENCH_PROFILE") != QLatin1String("0");
    return on;
}

// What "Setor PPN" or "Bayar PPN" of December 2026 wrote taken off again:
// the journals after the last line there was, the month's rows of `tables`,
// the running totals and the journal counters as they were.
class Undo {
public:
    Undo(Database& db, QStringList tables) : m_db(db), m_tables(std::move(tables)) {
        m_lastLine = db.scalar(QStringLiteral("SELECT coalesce(max(id), 0) FROM djurnal")).toLongLong();
        db.eachRow(QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1 FROM coa"), {}, [&](const QSqlQuery& q) {
            m_totals.push_back({q.value(1), q.value(2), q.value(3), q.value(0)});
        });
        db.eachRow(QStringLiteral("SELECT user_id, GL FROM hitung"), {}, [&](const QSqlQuery& q) {
            m_counters.push_back({q.value(1), q.value(0)});
        });
        for (const QString& table : m_tables) m_rows[table] = rowKeys(db, table);
    }
    void operator()() const {
        m_db.begin();
        m_db.exec(QStringLiteral("DELETE FROM hjurnal WHERE nomor IN (SELECT nomor FROM djurnal WHERE id > ?)"),
                  {m_lastLine});
        m_db.exec(QStringLiteral("DELETE FROM djurnal WHERE id > ?"), {m_lastLine});
        // Every row of the month tables that was not there before (a first
        // "Setor PPN" stores the hand settlements of earlier months too).
        for (const QString& table : m_tables)
            for (const QString& key : rowKeys(m_db, table))
                if (!m_rows.at(table).contains(key)) {
                    const QStringList k = key.split(QLatin1Char('|'));
                    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE tahun = ? AND bulan = ? AND ke = ?").arg(table),
                              {k[0].toInt(), k[1].toInt(), k[2].toInt()});
                }
        for (const QVariantList& t : m_totals)
            m_db.exec(QStringLiteral("UPDATE coa SET debet1 = ?, kredit1 = ?, saldo1 = ? WHERE perkiraan = ?"), t);
        QStringList users;
        for (const QVariantList& c : m_counters) {
            m_db.exec(QStringLiteral("UPDATE hitung SET GL = ? WHERE user_id = ?"), c);
            users << c[1].toString();
        }
        QStringList added;
        m_db.eachRow(QStringLiteral("SELECT user_id FROM hitung"), {}, [&](const QSqlQuery& q) {
            if (!users.contains(q.value(0).toString())) added << q.value(0).toString();
        });
        for (const QString& user : added) m_db.exec(QStringLiteral("DELETE FROM hitung WHERE user_id = ?"), {user});
        m_db.commit();
        // The next run starts from the book in its file, as far as no reader holds the log.
        m_db.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    }

private:
    static QSet<QString> rowKeys(Database& db, const QString& table) {
        QSet<QString> keys;
        db.eachRow(QStringLiteral("SELECT tahun, bulan, ke FROM %1").arg(table), {}, [&](const QSqlQuery& q) {
            keys.insert(
                QStringLiteral("%1|%2|%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt()));
        });
        return keys;
    }

    Database& m_db;
    QStringList m_tables;
    std::map<QString, QSet<QString>> m_rows;
    qint64 m_lastLine = 0;
    std::vector<QVariantList> m_totals, m_counters;
};

const TaxPaymentRefs kDecemberRefs{QStringLiteral("202612000000001"), QStringLiteral("NTPN202612AB0001")};

enum class Case {
    SummaryFirstYear,
    SummaryThirdYear,
    SetorPpnFirstYear,
    SetorPpn,
    BayarPpn,
    HandJournal,
    HandJournalFirstMonth,
    HandPayment
};

// A hand journal on PPN Keluaran (a correction against retained earnings):
// its save looks for the settled months it may move under the save lock.
ManualJournal handJournal(const QDate& day) {
    ManualJournal j;
    j.tanggal = day;
    j.keterangan = QStringLiteral("Koreksi PPN Keluaran");
    j.lines = {{kPpnKeluaran, QStringLiteral("Koreksi"), QStringLiteral("1,000.00"), QString()},
               {kLaba, QStringLiteral("Koreksi"), QString(), QStringLiteral("1,000.00")}};
    return j;
}

// A hand journal paying VAT from Kas on today's date.
ManualJournal handPayment() {
    ManualJournal j;
    j.tanggal = kToday;
    j.keterangan = QStringLiteral("PPN dibayar");
    j.lines = {{kPpnKeluaran, j.keterangan, QStringLiteral("1,000,000.00"), QString()},
               {kKas, j.keterangan, QString(), QStringLiteral("1,000,000.00")}};
    return j;
}

// A warm case runs once untimed first; a cold one's one run is the first on
// its connection. What a case wrote is taken off on a connection of its own
// (`aside`), as is the settlement "Bayar PPN" needs before it.
void runCase(benchmark::State& state, Case which, Book settled, bool warm, const std::string& name) {
    const int y = which == Case::SummaryFirstYear || which == Case::SetorPpnFirstYear ? 2024 : 2026, m = 12;
    std::unique_ptr<Database> aside = openBook(settled);
    std::optional<Undo> undoAll, undoPay;
    if (which == Case::SetorPpnFirstYear || which == Case::SetorPpn || which == Case::BayarPpn ||
        which == Case::HandJournal || which == Case::HandJournalFirstMonth || which == Case::HandPayment)
        undoAll.emplace(*aside, QStringList{QStringLiteral("ppn_setor"), QStringLiteral("ppn_bayar")});
    if (which == Case::BayarPpn) {
        settleVatMonth(*aside, y, m);
        undoPay.emplace(*aside, QStringList{QStringLiteral("ppn_bayar")});
    }
    std::unique_ptr<Database> db = openBook(settled);
    LockWatch watch(*db);
    double payable = 0, carriedIn = 0, askMs = 0;
    int choosers = 0;
    bool agrees = false;
    const auto run = [&] {
        switch (which) {
            case Case::SummaryFirstYear:
            case Case::SummaryThirdYear: {
                const VatSettlement s = vatSettlementOf(*db, y, m);
                payable = s.payable;
                carriedIn = s.month.carriedIn;
                agrees = s.month.isFinal() && s.month.ledgerAgrees();
                benchmark::DoNotOptimize(s.month.lines.size());
                break;
            }
            case Case::SetorPpnFirstYear:
            case Case::SetorPpn: benchmark::DoNotOptimize(settleVatMonth(*db, y, m).nomor); break;
            case Case::BayarPpn: benchmark::DoNotOptimize(payVatMonth(*db, y, m, kDecemberRefs).nomor); break;
            case Case::HandJournal:
                benchmark::DoNotOptimize(saveManualJournal(*db, handJournal(QDate(2026, 12, 20))).nomor);
                break;
            case Case::HandJournalFirstMonth:
                benchmark::DoNotOptimize(saveManualJournal(*db, handJournal(QDate(2024, 1, 20))).nomor);
                break;
            case Case::HandPayment: {
                // "Ya" to a question, the month proposed to a chooser, as the
                // clerk answers them; each answer saves again.
                const auto start = std::chrono::steady_clock::now();
                QStringList keys;
                QMap<QString, AgreementAnswer> chosen;
                for (choosers = 0;;) {
                    try {
                        const AgreementScope scope(keys, chosen);
                        benchmark::DoNotOptimize(saveManualJournal(*db, handPayment()).nomor);
                        break;
                    } catch (const AgreementNeeded& e) {
                        if (keys.contains(e.key()) || chosen.contains(e.key())) throw;
                        if (e.choices().empty()) {
                            keys << e.key();
                            continue;
                        }
                        if (choosers++ == 0)
                            askMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                                         .count();
                        chosen.insert(e.key(), AgreementAnswer{e.proposed(), {}});
                    }
                }
                break;
            }
        }
    };
    const auto restore = [&] {
        if (undoPay)
            (*undoPay)();
        else if (undoAll)
            (*undoAll)();
    };
    if (warm) {
        run();
        restore();
    }
    double lockMs = 0, totalMs = 0;
    int runs = 0;
    askMs = 0;
    for (auto _ : state) {
        watch.clear();
        const auto start = std::chrono::steady_clock::now();
        run();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        lockMs += watch.lockMs();
        ++runs;
        restore();
        state.ResumeTiming();
    }
    if (profiling()) watch.print(name);
    if (undoAll) {
        state.counters["lock_ms"] = lockMs / std::max(runs, 1);
        state.counters["before_lock_ms"] = (totalMs - lockMs) / std::max(runs, 1);
        if (which == Case::HandPayment) {
            state.counters["ask_ms"] = askMs / std::max(runs, 1);
            state.counters["choosers"] = choosers;
        }
    } else {
        state.counters["payable"] = payable;
        state.counters["carried_in"] = carriedIn;
        state.counters["final_agrees"] = agrees ? 1 : 0;  // final, and the ledger explained to the sen
    }
    if (undoPay) (*undoAll)();  // the settlement the case booked first
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    loginState().userId = kUser;
    // The books first, so that no case's time holds their building.
    buildBooks();
    clock::FixedClock today(kToday);
    // Each cold case, the first run on its own connection, before the warm ones.
    for (const bool warm : {false, true})
        for (const Book settled : {Book::Settled, Book::Unsettled, Book::ByHand, Book::UnsettledSmall,
                                   Book::UnsettledFew, Book::UnsettledBuying}) {
            const auto add = [&](const char* what, Case which, int warmRuns) {
                const std::string name =
                    QStringLiteral("%1/%2/%3")
                        .arg(warm ? "Warm" : "Cold", QLatin1String(what), QLatin1String(bookName(settled)))
                        .toStdString();
                auto* b = benchmark::RegisterBenchmark(
                    name.c_str(), [=](benchmark::State& st) { runCase(st, which, settled, warm, name); });
                b->Unit(benchmark::kMillisecond)->Iterations(warm ? bench::tinyOr(warmRuns, 1) : 1);
            };
            add("Summary/2024-12", Case::SummaryFirstYear, 10);
            add("Summary/2026-12", Case::SummaryThirdYear, 10);
            // A book never settled: its first "Setor PPN" in the first year
            // and in the third.
            const bool neverSettled = settled == Book::Unsettled || settled == Book::UnsettledSmall ||
                                      settled == Book::UnsettledFew || settled == Book::UnsettledBuying;
            if (neverSettled) add("SetorPpn/2024-12", Case::SetorPpnFirstYear, 5);
            add("SetorPpn/2026-12", Case::SetorPpn, 5);
            add("BayarPpn/2026-12", Case::BayarPpn, 5);
            if (neverSettled) {
                add("HandJournal/2026-12", Case::HandJournal, 10);
                add("HandJournal/2024-01", Case::HandJournalFirstMonth, 10);
            }
            if (settled == Book::Settled || settled == Book::ByHand) add("HandPayment/2027-01", Case::HandPayment, 10);
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
