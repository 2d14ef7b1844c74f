// Complete purchases of five lines as the purchase screen's "Simpan" saves
// them: the document as the screen reads it, given to `savePurchase` (its
// checks, the save lock, the purchase journal of goods, freight, VAT, cash
// and payable, the payable, the document, five stock-card rows and items'
// quantities and average cost: one transaction and one commit each). Beside
// each purchase, interleaved with it, the same rows written as raw statements
// through SQLite's own calls in one transaction and one commit. On the sample
// company's book (built beside the program) and on that book with 1,000,000
// more journal lines and 1,000 open receivables. Every case saves the same
// fixed number of purchases, so runs of different versions compare; it
// reports the statements one purchase runs through the screen's call, the
// milliseconds per purchase of each side (min, median, max), their ratio and
// the peak memory.
//
//   build-rel/bin/purchase_save_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file (the
//   current folder by default: never a temporary folder held in memory).
//   BX_SAMPLE_DB=path        the sample database (default: brantolex.db
//   beside the benchmark, which the build makes).
#include "bench_books.h"
#include "bench_ledger.h"
#include "bench_tiny.h"
#include "core/login_state.h"
#include "ledger/accounts.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "purchases/purchase_save.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <map>

using namespace bx;
using namespace bx::bench;

namespace {

const int kPurchases = tinyOr(2000, 1);  // per case
enum History { Sample = 0, Large = 1 };

const QString kUser = QStringLiteral("AD");  // Admin of the sample, logged in
const QDate kDay(2026, 12, 14);

// An account the purchase journal posts to, with the side its running total
// grows on and whether it moves the current-year profit.
struct Account {
    QString perkiraan;
    bool credit = false, result = false;
};

struct Item {
    QString kode, nama, small, big;
    double factor = 1, hpp = 0, stock = 0;
    QString inventory;
};

// The figures of the purchase, worked out once for the raw side.
struct Figures {
    struct Line {
        double jumlah = 0, harga = 0, total = 0, factor = 1;
    };
    double subtotal = 0, freight = 5000, vat = 0, totals = 0, paid = 20000, rest = 0;
    std::vector<Line> lines;
};

struct Store {
    explicit Store(History history) : dir(benchFolderTemplate()), db(openSampleCopy(dir)) {
        // A supplier whose payable account is a detail account.
        const QVariantList s = db->firstRow(
            QStringLiteral("SELECT s.kode, s.nama, s.perkiraan FROM pemasok s JOIN coa c ON c.perkiraan = s.perkiraan "
                           "WHERE c.tingkat = 'D' ORDER BY s.kode"));
        if (s.isEmpty()) qFatal("the sample has no supplier with a payable account");
        supplier = s[0].toString();
        supplierName = s[1].toString();
        db->eachRow(QStringLiteral("SELECT kode, nama, nunit, bunit, konversi, hpp, jumlah_akhir, perkiraan_barang "
                                   "FROM barang WHERE Status = 'Aktif' AND konversi > 1 AND hpp > 0 ORDER BY kode "
                                   "LIMIT 5"),
                    {}, [this](const QSqlQuery& q) {
                        items.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                         q.value(3).toString(), q.value(4).toDouble(), q.value(5).toDouble(),
                                         q.value(6).toDouble(), q.value(7).toString()});
                    });
        if (items.size() < 5) qFatal("the sample has fewer than five items with two units and a cost");
        payable = account(s[2].toString());
        cash = linked(QStringLiteral("kas"));
        freight = linked(QStringLiteral("bkb"));
        vat = linked(QStringLiteral("pb"));
        profitAccount = db->scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'rl'")).toString();
        for (const Item& item : items) inventory.emplace(item.inventory, account(item.inventory));
        if (history == Large) {
            const QString customer = db->scalar(QStringLiteral("SELECT min(kode) FROM pelanggan")).toString();
            fillHistory(*db, tinyOr(200000, 20), customer, tinyOr(1000, 5));
        }
        db->exec(QStringLiteral("ANALYZE"));
    }

    Account account(const QString& perkiraan) const {
        const AccountGroup* group = findAccountGroup(
            db->scalar(QStringLiteral("SELECT grup FROM coa WHERE perkiraan = ?"), {perkiraan}).toString());
        if (!group) qFatal("the sample's account %s has no group", qPrintable(perkiraan));
        return {perkiraan, group->side == NormalSide::Credit, group->result};
    }
    Account linked(const QString& kode) const {
        return account(
            db->scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = ?"), {kode}).toString());
    }

    // The purchase as the screen reads it: five lines (the third in the big
    // unit) at the items' average cost, freight 5,000, VAT 10%, 20,000 paid
    // in cash and the rest owed. The texts are those the screen shows; the
    // number is left for the save to give and the user is the one logged in.
    // Works out `figures` and `journal` for the raw side; called once.
    PurchaseDocument purchaseOf() {
        PurchaseDocument d;
        d.kind = PurchaseKind::Direct;
        d.tanggal = kDay;
        d.jatuhTempo = kDay.addDays(30);
        d.kodePemasok = supplier;
        d.namaPemasok = supplierName;
        d.keterangan = QStringLiteral("Pembelian");
        d.referensi = QStringLiteral("-");
        d.payment = PurchasePayment::Kas;
        Figures& f = figures;
        for (int i = 0; i < 5; ++i) {
            const Item& item = items[size_t(i)];
            const bool big = i == 2;
            Figures::Line l;
            l.jumlah = 1 + i;
            l.factor = big ? item.factor : 1;
            l.harga = roundMoney(item.hpp * l.factor);
            l.total = roundMoney(l.jumlah * l.harga);
            d.lines.push_back({item.kode, item.nama, formatQuantity(l.jumlah), big ? item.big : item.small,
                               formatStandard(l.harga), formatStandard(l.total), formatStandard(l.total),
                               formatStandard(0)});
            f.lines.push_back(l);
            f.subtotal += l.total;
        }
        f.subtotal = roundMoney(f.subtotal);
        f.vat = roundMoney(f.subtotal / 10);
        f.totals = roundMoney(f.subtotal + f.freight + f.vat);
        f.rest = roundMoney(f.totals - f.paid);
        d.subtotal = formatStandard(f.subtotal);
        d.biayaKirim = formatStandard(f.freight);
        d.ppn = formatStandard(f.vat);
        d.totals = formatStandard(f.totals);
        d.jumlahBayar = formatStandard(f.paid);
        d.sisa = formatStandard(f.rest);
        // The journal's lines: goods per inventory account in the order the
        // accounts first appear, freight, VAT, then cash and the payable.
        for (size_t i = 0; i < f.lines.size(); ++i) {
            const Account* goods = &inventory.at(items[i].inventory);
            auto same =
                std::find_if(journal.begin(), journal.end(), [goods](const auto& j) { return j.first == goods; });
            if (same == journal.end())
                journal.emplace_back(goods, f.lines[i].total);
            else
                same->second += f.lines[i].total;
        }
        journal.emplace_back(&freight, f.freight);
        journal.emplace_back(&vat, f.vat);
        journal.emplace_back(&cash, -f.paid);
        journal.emplace_back(&payable, -f.rest);
        return d;
    }

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    QString supplier, supplierName, profitAccount;
    Account payable, cash, freight, vat;
    std::map<QString, Account> inventory;
    std::vector<Item> items;
    Figures figures;
    std::vector<std::pair<const Account*, double>> journal;  // amounts: debit > 0, credit < 0
};

// The rows purchase `d` writes, raw, under numbers of its own (RW...): the
// counters, the supplier's mark, the journal header, the payable and its
// line, the journal lines with their running totals, the document and its
// lines, the items and their card rows. `store.items[i].stock` follows the
// stock both sides add.
void writeRawPurchase(RawStatements& raw, Store& store, const PurchaseDocument& d, int n) {
    const QString nomor = QStringLiteral("RWPT%1").arg(n, 6, 10, QLatin1Char('0'));
    const QString gl = QStringLiteral("RWGL%1").arg(n, 6, 10, QLatin1Char('0'));
    const QString pn = QStringLiteral("RWPN%1").arg(n, 6, 10, QLatin1Char('0'));
    const QString day = isoDate(kDay);
    const Figures& f = store.figures;
    raw.run("UPDATE hitung SET PT = PT + 1 WHERE user_id = ?", {kUser});
    raw.run("UPDATE pemasok SET Status = 'p' WHERE kode = ?", {d.kodePemasok});
    raw.run("UPDATE hitung SET GL = GL + 1 WHERE user_id = ?", {kUser});
    raw.run(
        "INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES (?, ?, ?, ?, ?, 'pb', "
        "NULL)",
        {gl, day, nomor, d.keterangan, f.totals});
    raw.run("UPDATE hitung SET PN = PN + 1 WHERE user_id = ?", {kUser});
    raw.run(
        "INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, debet, sisa, "
        "jatuh_tempo, Status) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'b')",
        {pn, day, d.kodePemasok, d.namaPemasok, nomor, d.keterangan, f.rest, f.rest, isoDate(d.jatuhTempo)});
    raw.run(
        "INSERT INTO dtrhutang (nomor, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, tanggal) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {pn, d.kodePemasok, d.namaPemasok, d.referensi, nomor, f.rest, day});
    for (const auto& [account, amount] : store.journal) {
        const double debet = amount > 0 ? amount : 0, kredit = amount < 0 ? -amount : 0;
        raw.run(
            "INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES (?, ?, ?, ?, ?, "
            "?, 'Belum')",
            {gl, day, account->perkiraan, QString(), debet, kredit});
        raw.run("UPDATE coa SET debet1 = debet1 + ?, kredit1 = kredit1 + ?, saldo1 = saldo1 + ? WHERE perkiraan = ?",
                {debet, kredit, account->credit ? kredit - debet : debet - kredit, account->perkiraan});
        if (account->result)
            raw.run("UPDATE coa SET saldo1 = saldo1 + ?, kredit1 = saldo1 + ? WHERE perkiraan = ?",
                    {kredit - debet, kredit - debet, store.profitAccount});
    }
    raw.run(
        "INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, biaya_kirim, ppn, totals, "
        "uang_muka, uang_muka2, hutang, tipe, no_ref, no_po, cara_bayar, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, 0, ?, 'bl', ?, NULL, 'Kas', 'g')",
        {nomor, day, d.keterangan, d.kodePemasok, d.namaPemasok, f.subtotal, f.freight, f.vat, f.totals, f.paid, f.rest,
         d.referensi});
    for (size_t i = 0; i < d.lines.size(); ++i) {
        const PurchaseLine& l = d.lines[i];
        const Figures::Line& figure = f.lines[i];
        Item& item = store.items[i];
        const double q = figure.jumlah * figure.factor;
        raw.run(
            "INSERT INTO dpembelian (nomor, kode, nama, jumlah, satuan, harga, total, jml_kembali, sisa, satuan2, "
            "satuan3) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
            {nomor, l.kode, l.nama, figure.jumlah, l.satuan, figure.harga, figure.total, figure.jumlah, l.satuan,
             l.satuan});
        // Bought at the average cost: the average stays.
        raw.run(
            "UPDATE barang SET jumlah_akhir = jumlah_akhir + ?, masuk = masuk + ?, jumlah_beli = jumlah_beli + ?, "
            "total_beli = total_beli + ?, harga_beli = ?, tgl_beli = ?, hpp = ? WHERE kode = ?",
            {q, q, q, figure.total, figure.harga / figure.factor, day, item.hpp, l.kode});
        item.stock += 2 * q;  // the screen's purchase and this one
        raw.run(
            "INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, "
            "harga, sisa, total, nomor) VALUES (?, ?, '10:00:00', ?, ?, ?, ?, ?, 0, ?, ?, 0, NULL)",
            {l.kode, day, nomor, l.nama, d.namaPemasok, l.satuan, q, figure.harga / figure.factor, item.stock});
    }
}

const char* historyName(int history) {
    return history == Large ? "sample + 1,000,000 lines, 1,000 receivables" : "sample";
}

// One iteration: one purchase through the screen's call, then the same rows
// raw; the case's time is the screen side's.
void BM_PurchaseSave(benchmark::State& state) {
    Store store(History(state.range(0)));
    state.SetLabel(historyName(int(state.range(0))));
    clock::FixedClock day(kDay);
    const PurchaseDocument doc = store.purchaseOf();
    RawStatements raw(*store.db);
    ScreenAndRaw times;
    quint64 statements = 0;
    int n = 0;
    PeakMemory peak(state);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const quint64 before = store.db->statementsRun();
        benchmark::DoNotOptimize(savePurchase(*store.db, doc));
        statements += store.db->statementsRun() - before;
        const double screen = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        store.db->begin();
        writeRawPurchase(raw, store, doc, n++);
        store.db->commit();
        times.add(screen, double(t.nsecsElapsed()) / 1e6);
        state.SetIterationTime(screen / 1000);
    }
    state.counters["statements/purchase"] = double(statements) / double(state.iterations());
    times.report(state);
}
BENCHMARK(BM_PurchaseSave)
    ->Arg(Sample)
    ->Arg(Large)
    ->Iterations(tinyOr<benchmark::IterationCount>(kPurchases, 1))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    loginState().userId = kUser;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
