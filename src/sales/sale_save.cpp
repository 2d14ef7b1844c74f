#include "sales/sale_save.h"

#include "cashbank/bg_register.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "ledger/journal.h"
#include "masterdata/stock_card.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "sales/sale_delivery.h"
#include "sales/sale_receivable.h"
#include "sales/sales_order.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace bx {

namespace {

constexpr int kRightSales = 51;  // "Membuat Transaksi Penjualan"

struct Item {
    QString kode;
    QString nama;
    bool active = false;
    QString nunit;
    QString bunit;
    double konversi = 1;
    double hpp = 0;
    double jumlahAkhir = 0;
    QString revenue, revenueName;
    QString cost, costName;
    QString stock, stockName;
};

struct Line {
    const SaleLine* source = nullptr;
    QString kode;  // as stored in `barang`
    bool big = false;
    double factor = 1;  // small units per unit of the line
};

// A document that passed every check, with what the save needs from the
// database as it stood at the check.
struct CheckedSale {
    QString userId;
    QString prefix;
    QString tipe;
    double total = 0;
    double totals = 0;
    double sisa = 0;
    QString caraBayar;
    std::vector<Line> lines;
    QHash<QString, Item> items;  // by lower-case code
    LinkedAccount payment;       // cash or bank account (payment by cash or bank)
    QString kodeBank;
    LinkedAccount customer;  // the customer's receivable account
    std::optional<DeliveryPlan> delivery;  // "Dari Order" (sale_delivery.h)
};

QString same(const QString& text) { return text.trimmed().toLower(); }

// Amounts per account in the order the accounts first appear.
struct Merged {
    struct Entry {
        QString perkiraan;
        QString deskripsi;
        double amount = 0;
    };
    std::vector<Entry> entries;
    void add(const QString& perkiraan, const QString& deskripsi, double amount) {
        for (Entry& e : entries)
            if (same(e.perkiraan) == same(perkiraan)) {
                e.amount += amount;
                return;
            }
        entries.push_back({perkiraan, deskripsi, amount});
    }
};

bool sameText(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

[[noreturn]] void refuse(const QString& text) { throw ValidationError(text, QStringLiteral("Pesan")); }

std::optional<Item> readItem(Database& db, const QString& kode) {
    const QVariantList r = db.firstRow(
        QStringLiteral("SELECT kode, nama, Status, nunit, bunit, konversi, hpp, jumlah_akhir, perkiraan_pendapatan, "
                       "deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp, perkiraan_barang, deskripsi_barang "
                       "FROM barang WHERE kode = ?"),
        {kode});
    if (r.isEmpty()) return std::nullopt;
    Item item;
    item.kode = r[0].toString();
    item.nama = r[1].toString();
    // As on the screen: only "Tidak Aktif" stops a sale (a blank status sells).
    item.active = !sameText(r[2].toString(), QStringLiteral("Tidak Aktif"));
    item.nunit = r[3].toString();
    item.bunit = r[4].toString();
    item.konversi = r[5].toDouble();
    item.hpp = r[6].toDouble();
    item.jumlahAkhir = r[7].toDouble();
    item.revenue = r[8].toString();
    item.revenueName = r[9].toString();
    item.cost = r[10].toString();
    item.costName = r[11].toString();
    item.stock = r[12].toString();
    item.stockName = r[13].toString();
    return item;
}

QString userFlag(Database& db, const QString& userId) {
    const QVariant flag = db.scalar(QStringLiteral("SELECT Flag FROM user1 WHERE user_id = ?"), {userId});
    return flag.isValid() ? flag.toString() : loginState().flag;
}

// What the document says of itself, before anything is read: real dates,
// amounts and quantities the books hold exactly, line totals that are
// quantity x price, and totals (the lines' sums, as the save computes them)
// the books hold. A line without quantity may stand (a line of an order not
// delivered now), but then without an amount.
void checkGiven(const SaleDocument& doc, double total, double totals, double rest) {
    const bool owed = rest > 0 && !moneyIsZero(rest);
    checkDocumentDates(doc.tanggal, owed ? doc.jatuhTempo : QDate(), owed);
    int row = 0;
    for (const SaleLine& line : doc.lines) {
        ++row;
        const QString at = QStringLiteral(" pada ") + lineLabel(row);
        if (line.jumlah < 0) refuse(QStringLiteral("Jumlah") + at + QStringLiteral(" tidak boleh negatif !"));
        if (line.jumlah != 0 || !moneyIsZero(line.total)) checkQuantity(line.jumlah, QStringLiteral("Jumlah") + at);
        checkAmount(line.harga, QStringLiteral("Harga") + at);
        checkAmount(line.hargaasli, QStringLiteral("Harga awal") + at);
        checkAmount(line.total, QStringLiteral("Total") + at);
        checkLineTotal(line.jumlah, line.harga, line.total, row);
    }
    checkAmount(doc.biayaKirim, QStringLiteral("Biaya kirim"));
    checkAmount(doc.ppn, QStringLiteral("PPN"));
    checkAmount(doc.uangMuka, QStringLiteral("Uang muka"));
    checkAmount(doc.tjumlah, QStringLiteral("Jumlah bayar"));
    checkAmount(total, QStringLiteral("Total"));
    checkAmount(totals, QStringLiteral("Total seluruhnya"));
}

CheckedSale check(Database& db, const SaleDocument& doc) {
    CheckedSale c;
    c.userId = doc.userId.isEmpty() ? loginState().userId : doc.userId;

    // The goods total and everything after it come from the lines, never from
    // what the screen last computed.
    for (const SaleLine& line : doc.lines) c.total += line.total;
    c.totals = c.total + doc.biayaKirim + doc.ppn;
    c.sisa = c.totals - doc.uangMuka - doc.tjumlah;
    if (moneyIsZero(c.sisa)) c.sisa = 0;

    // 1. Completeness.
    const QString reference = doc.type == SaleType::Adjustment  ? doc.adjustedSale
                              : doc.type == SaleType::FromOrder ? doc.noSo
                                                                : doc.noRef;
    if (doc.kodePelanggan.trimmed().isEmpty() || doc.namaPelanggan.trimmed().isEmpty() || doc.keterangan.isEmpty() ||
        doc.noRef.isEmpty() || reference.trimmed().isEmpty() || doc.lines.empty() || moneyIsZero(c.total))
        refuse(sale_message::Incomplete);
    checkGiven(doc, c.total, c.totals, c.sisa);
    // "Dari Order": the order and the payment; the rest is what the chain's
    // advance does not cover.
    if (doc.type == SaleType::FromOrder) {
        c.delivery = checkDeliveryOrder(db, doc, c.totals);
        c.sisa = c.delivery->rest;
    }

    // 2. The way the amount paid now is paid.
    if (!moneyIsZero(doc.tjumlah) && doc.payment == SalePayment::None) refuse(sale_message::NoPaymentWay);

    // 3. Overdue receivables of the customer, summed now (the screen's figure
    //    may be from when the customer was picked).
    if (settingOn(db, QStringLiteral("jatuhtempo")) && c.sisa > 0) {
        // Summed here one rest at a time, as the credit view does, so both
        // engines give the same figure.
        double overdue = 0;
        db.eachRow(QStringLiteral("SELECT sisa FROM piutang WHERE kode_pelanggan = ? AND Status = 'b' "
                                  "AND jatuh_tempo IS NOT NULL AND jatuh_tempo <> '' AND jatuh_tempo <= ?"),
                   {doc.kodePelanggan.trimmed(), isoDate(clock::today())},
                   [&overdue](const QSqlQuery& q) { overdue += q.value(0).toDouble(); });
        if (overdue > 0 && !moneyIsZero(overdue)) refuse(sale_message::Overdue);
    }

    // The customer.
    const QVariantList customer = db.firstRow(QStringLiteral("SELECT kode, perkiraan FROM pelanggan WHERE kode = ?"),
                                              {doc.kodePelanggan.trimmed()});
    if (customer.isEmpty())
        refuse(QStringLiteral("Pelanggan dengan kode %1 tidak ditemukan !").arg(doc.kodePelanggan.trimmed()));

    // 4. Every line: an active item, one of its two units, a quantity, a price
    //    not below cost unless approved, and, where selling beyond the stock is
    //    not allowed, the warehouse stock for all lines of the item together.
    const bool costCheck = settingOn(db, QStringLiteral("cekharga"));
    const std::optional<QString> stockRule = jumlahAkhir(db);
    const bool stockLimit = stockRule && sameText(*stockRule, QStringLiteral("n"));
    QHash<QString, double> wanted;  // small units per item
    int row = 0;
    for (const SaleLine& line : doc.lines) {
        ++row;
        const QString rowText = QString::number(row);
        const QString key = same(line.kode);
        if (!c.items.contains(key)) {
            const std::optional<Item> item = key.isEmpty() ? std::nullopt : readItem(db, line.kode.trimmed());
            if (!item || !item->active)
                refuse(QStringLiteral("Barang dengan kode %1 pada baris %2 tidak ditemukan atau sudah tidak aktif !")
                           .arg(line.kode.trimmed(), rowText));
            c.items.insert(key, *item);
        }
        const Item& item = c.items[key];
        Line checked;
        checked.source = &line;
        checked.kode = item.kode;
        if (sameText(line.satuan, item.nunit)) {
            checked.big = false;
        } else if (sameText(line.satuan, item.bunit)) {
            checked.big = true;
            checked.factor = item.konversi > 0 ? item.konversi : 1.0;
        } else {
            refuse(QStringLiteral("Satuan %1 pada baris %2 bukan satuan barang %3 (%4 atau %5) !")
                       .arg(line.satuan.trimmed(), rowText, item.nama, item.nunit, item.bunit));
        }
        if (costCheck) {
            const double cost = item.hpp * checked.factor;
            if (line.harga < cost && !moneyEquals(line.harga, cost)) {
                const bool approved = line.approval && sameText(line.approval->kode, item.kode) &&
                                      sameText(line.approval->satuan, line.satuan) &&
                                      moneyEquals(line.approval->harga, line.harga) &&
                                      std::fabs(line.approval->jumlah - line.jumlah) < 0.00005;
                if (!approved)
                    refuse(QStringLiteral("Harga %1 per %2 untuk %3 pada baris %4 dibawah harga rata-rata (%5).\n"
                                          "Konfirmasikan terlebih dahulu !!")
                               .arg(formatStandard(line.harga), line.satuan.trimmed(), item.nama, rowText,
                                    formatStandard(cost)));
            }
        }
        wanted[key] += line.jumlah * checked.factor;
        c.lines.push_back(checked);
    }
    if (stockLimit) {
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            const Item& item = c.items[it.key()];
            if (it.value() > item.jumlahAkhir + 1e-9)
                refuse(QStringLiteral("Jumlah pengambilan melebihi stok yang tersedia!\n"
                                      "%1: diminta %2 %3, stok gudang %4 %3.")
                           .arg(item.nama, formatQuantity(it.value()), item.nunit, formatQuantity(item.jumlahAkhir)));
        }
    }
    if (c.delivery) {
        std::vector<ItemUnits> units;
        for (const Line& line : c.lines) {
            const Item& item = c.items[same(line.kode)];
            units.push_back({item.nunit, item.bunit, item.konversi});
        }
        checkDeliveryLines(db, doc, units, *c.delivery);
    }

    // 5. The payment of this document: its own bank, its own confirmed BG.
    const bool paid = !moneyIsZero(doc.tjumlah);
    if (paid && doc.payment == SalePayment::Bank) {
        if (doc.bank.empty()) refuse(QStringLiteral("Bank belum dipilih !"));
        const QVariantList bank =
            db.firstRow(QStringLiteral("SELECT kode, perkiraan FROM bank WHERE kode = ?"), {doc.bank.kode.trimmed()});
        if (bank.isEmpty()) refuse(QStringLiteral("Bank %1 tidak ditemukan !").arg(doc.bank.kode.trimmed()));
        c.kodeBank = bank[0].toString();
        c.payment = requireDetailAccount(db, bank[1].toString(), QStringLiteral("bank ") + c.kodeBank);
    } else if (paid && doc.payment == SalePayment::Bg) {
        if (!doc.bg.confirmed) refuse(QStringLiteral("Data BG belum diisi !"));
        if (!moneyEquals(doc.bg.jumlahBayar, doc.tjumlah))
            refuse(QStringLiteral("Jumlah Bayar pada data BG (%1) tidak sama dengan jumlah pembayaran (%2).\n"
                                  "Isi ulang data BG !")
                       .arg(formatStandard(doc.bg.jumlahBayar), formatStandard(doc.tjumlah)));
    } else if (paid) {
        c.payment = requireLinkedDetail(db, QStringLiteral("kas"), QStringLiteral("Kas"));
    }

    // 6. The rest: never negative (an overpayment is refused, so no negative
    //    receivable arises).
    if (c.sisa < 0) refuse(QStringLiteral("Sisa tidak boleh negatif !"));
    if (c.sisa > 0) {
        const QString account = customer[1].toString().trimmed();
        if (account.isEmpty())
            refuse(QStringLiteral("Perkiraan piutang pelanggan %1 belum diisi !").arg(customer[0].toString()));
        c.customer = requireDetailAccount(db, account, QStringLiteral("piutang pelanggan ") + customer[0].toString());
    }
    if (!moneyIsZero(doc.biayaKirim)) requireLinkedDetail(db, QStringLiteral("bkj"), QStringLiteral("Biaya Kirim"));
    if (!moneyIsZero(doc.ppn)) requireLinkedDetail(db, QStringLiteral("pj"), QStringLiteral("PPN Keluaran"));
    QSet<QString> checkedAccounts;  // items mostly share their accounts
    for (const Item& item : c.items) {
        const std::pair<QString, QString> accounts[] = {{item.revenue, QStringLiteral("pendapatan barang ")},
                                                        {item.cost, QStringLiteral("HPP barang ")},
                                                        {item.stock, QStringLiteral("persediaan barang ")}};
        for (const auto& [account, what] : accounts)
            if (!checkedAccounts.contains(same(account))) {
                requireDetailAccount(db, account, what + item.kode);
                checkedAccounts.insert(same(account));
            }
    }

    // 7. The right to make sales, as stored now.
    if (rightDenied(userFlag(db, c.userId), kRightSales))
        refuse(QStringLiteral("Anda tidak mempunyai hak akses untuk membuat transaksi penjualan !"));

    c.prefix = doc.type == SaleType::Adjustment ? QStringLiteral("SA") : QStringLiteral("ST");
    c.tipe = doc.type == SaleType::Adjustment  ? QStringLiteral("p")
             : doc.type == SaleType::FromOrder ? QStringLiteral("do")
                                               : QStringLiteral("jl");
    switch (doc.payment) {
        case SalePayment::Cash: c.caraBayar = paid ? QStringLiteral("Kas") : QStringLiteral("Hutang"); break;
        case SalePayment::Bank: c.caraBayar = QStringLiteral("Bank"); break;
        case SalePayment::Bg: c.caraBayar = QStringLiteral("BG"); break;
        case SalePayment::None: break;
    }
    return c;
}

// Everything the save writes, inside the caller's transaction.
SavedSale write(Database& db, const SaleDocument& doc, const CheckedSale& c) {
    SavedSale saved;
    saved.totals = c.totals;
    saved.sisa = c.sisa;
    saved.caraBayar = c.caraBayar;
    const QString kodePelanggan = doc.kodePelanggan.trimmed();

    if (db.execAffected(QStringLiteral("UPDATE pelanggan SET Status = 'p' WHERE kode = ?"), {kodePelanggan}) < 1)
        throw RuleError(QStringLiteral("Pelanggan dengan kode %1 tidak ditemukan !").arg(kodePelanggan));

    saved.nomor = allocateDocNumber(
        db, c.prefix,
        [&db](const QString& n) {
            return db.scalar(QStringLiteral("SELECT count(*) FROM hpenjualan WHERE nomor = ?"), {n}).toInt() > 0;
        },
        c.userId);
    saved.renumbered = !doc.nomor.trimmed().isEmpty() && !sameText(doc.nomor, saved.nomor);

    // The sales journal: the debit side first.
    JournalHeader header;
    header.tanggal = doc.tanggal;
    header.noRef = saved.nomor;
    header.keterangan = doc.keterangan;
    header.jumlah = c.totals;
    header.kode = journal_kind::Sales;
    header.userId = c.userId;
    JournalWriter sales(db, header, LineMerge::ByAccount);
    saved.journalNomor = sales.nomor();

    const bool paid = !moneyIsZero(doc.tjumlah);
    auto paymentLine = [&] {
        if (!paid) return;
        if (doc.payment == SalePayment::Bg) {
            BgStep step;
            step.direction = BgDirection::Receive;
            step.amount = doc.tjumlah;
            step.tanggal = doc.tanggal;
            step.noRef = saved.nomor;
            step.kodePelanggan = kodePelanggan;
            step.pelanggan = doc.namaPelanggan;
            step.userId = c.userId;
            saved.bgNomor = postBgStep(db, sales, doc.bg, step).nomor;
        } else {
            sales.add({c.payment.perkiraan, c.payment.deskripsi, doc.tjumlah, 0});
        }
    };
    if (c.delivery) {
        postDeliveryDebits(db, sales, *c.delivery, kodePelanggan, paymentLine);
    } else if (c.sisa == 0) {
        paymentLine();
    } else {
        SaleReceivable receivable;
        receivable.kodePelanggan = kodePelanggan;
        receivable.namaPelanggan = doc.namaPelanggan;
        receivable.noRefSale = saved.nomor;
        receivable.noRefLine = doc.type == SaleType::Adjustment ? doc.adjustedSale : doc.noRef;
        receivable.sales = doc.sales;
        receivable.tanggal = doc.tanggal;
        receivable.jatuhTempo = doc.jatuhTempo;
        receivable.keterangan = doc.keterangan;
        receivable.amount = c.sisa;
        receivable.userId = c.userId;
        saved.piutangNomor = simpanpiutang(db, receivable);
        paymentLine();
        sales.add({c.customer.perkiraan, c.customer.deskripsi, c.sisa, 0});
    }
    if (!moneyIsZero(doc.biayaKirim)) {
        const LinkedAccount freight = linkedAccount(db, QStringLiteral("bkj"), QStringLiteral("Biaya Kirim"));
        sales.add({freight.perkiraan, freight.deskripsi, 0, doc.biayaKirim});
    }
    if (!moneyIsZero(doc.ppn)) {
        const LinkedAccount vat = linkedAccount(db, QStringLiteral("pj"), QStringLiteral("PPN Keluaran"));
        sales.add({vat.perkiraan, vat.deskripsi, 0, doc.ppn});
    }

    // The invoice.
    db.run(
        QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, sales, total, "
                       "biaya_kirim, ppn, totals, uang_muka, uang_muka2, piutang, tipe, no_ref, no_so, cara_bayar) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {saved.nomor, isoDate(doc.tanggal), doc.keterangan, kodePelanggan, doc.namaPelanggan, doc.sales, c.total,
         doc.biayaKirim, doc.ppn, c.totals, doc.tjumlah, c.delivery ? c.delivery->applied : 0.0, c.sisa, c.tipe,
         doc.type == SaleType::Adjustment  ? textOrNull(doc.adjustedSale)
         : doc.type == SaleType::FromOrder ? textOrNull(QString())
                                           : textOrNull(doc.noRef),
         doc.type == SaleType::FromOrder ? textOrNull(doc.noSo) : textOrNull(QString()), textOrNull(c.caraBayar)});

    // Per line: invoice line, stock card and stock, revenue. The revenue of
    // lines on one account is one journal line (added to the payment, freight
    // or VAT line when that is on the same account).
    Merged revenue;
    for (size_t row = 0; row < c.lines.size(); ++row) {
        const Line& line = c.lines[row];
        const SaleLine& l = *line.source;
        const Item& item = c.items[same(line.kode)];
        if (c.delivery) deliverRow(db, *c.delivery, row, {item.nunit, item.bunit, item.konversi}, l.jumlah, l.satuan);
        db.run(
            QStringLiteral("INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, satuan2, satuan3, harga, "
                           "hargaasli, Disc, total, jml_kembali, sisa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
            {saved.nomor, item.kode, l.nama, l.jumlah, l.satuan, l.satuan, l.satuan, l.harga, l.hargaasli,
             textOrNull(l.disc), l.total, l.jumlah});
        StockMovement movement;
        movement.kode = item.kode;
        movement.tanggal = doc.tanggal;
        movement.noRef = saved.nomor;
        movement.party = doc.namaPelanggan;
        movement.quantity = l.jumlah;
        movement.bigUnit = line.big;
        movement.price = l.harga;
        movement.direction = StockDirection::Out;
        const StockCardRow card = moveStock(db, movement, StockPlace::Warehouse);
        db.run(QStringLiteral("UPDATE barang SET keluar = keluar + ? WHERE kode = ?"), {card.keluar, item.kode});
        revenue.add(item.revenue, item.revenueName, l.total);
    }
    for (const Merged::Entry& e : revenue.entries) sales.add({e.perkiraan, e.deskripsi, 0, e.amount});
    sales.finish();
    if (c.delivery) saved.piutangNomor = finishDelivery(db, doc, *c.delivery, saved.nomor, c.userId);

    // The cost of the goods at each item's average cost as it stands now.
    QHash<QString, double> costOf;  // per small unit, by item
    double costTotal = 0;
    std::vector<double> lineCost;
    for (const Line& line : c.lines) {
        const QString key = same(line.kode);
        if (!costOf.contains(key))
            costOf.insert(key,
                          db.scalar(QStringLiteral("SELECT hpp FROM barang WHERE kode = ?"), {line.kode}).toDouble());
        const double cost = line.source->jumlah * line.factor * costOf[key];
        lineCost.push_back(cost);
        costTotal += cost;
    }
    saved.hpp = costTotal;
    Merged costs, stocks;
    for (size_t i = 0; i < c.lines.size(); ++i) {
        const Item& item = c.items[same(c.lines[i].kode)];
        costs.add(item.cost, item.costName, lineCost[i]);
        stocks.add(item.stock, item.stockName, lineCost[i]);
    }
    // Goods that cost nothing make no cost-of-sales journal (a header without
    // lines would be all it could hold).
    const auto nothing = [](const Merged::Entry& e) { return moneyIsZero(e.amount); };
    if (std::all_of(costs.entries.begin(), costs.entries.end(), nothing) &&
        std::all_of(stocks.entries.begin(), stocks.entries.end(), nothing)) {
        db.run(QStringLiteral("UPDATE hpenjualan SET hpp = ? WHERE nomor = ?"), {costTotal, saved.nomor});
        return saved;
    }
    JournalHeader costHeader = header;
    costHeader.jumlah = costTotal;
    costHeader.kode = journal_kind::CostOfSales;
    JournalWriter cost(db, costHeader, LineMerge::ByAccount);
    saved.costJournalNomor = cost.nomor();
    for (const Merged::Entry& e : costs.entries) cost.add({e.perkiraan, e.deskripsi, e.amount, 0});
    db.run(QStringLiteral("UPDATE hpenjualan SET hpp = ? WHERE nomor = ?"), {costTotal, saved.nomor});
    for (const Merged::Entry& e : stocks.entries) cost.add({e.perkiraan, e.deskripsi, 0, e.amount});
    cost.finish();
    return saved;
}

}  // namespace

void checkSale(Database& db, const SaleDocument& doc) { check(db, doc); }

SavedSale saveSale(Database& db, const SaleDocument& doc) {
    check(db, doc);  // every refusal before the lock: nothing written
    LockedSave save(db);
    SavedSale saved;
    try {
        // Checked again inside the transaction: another workstation may have
        // sold the same goods or changed an item while this one waited.
        const CheckedSale checked = check(save.db(), doc);
        saved = write(save.db(), doc, checked);
        save.commit();
        if (checked.delivery) notifySalesOrdersChanged();  // the open-order list shows what is left
    } catch (const ValidationError&) {
        throw;
    } catch (const StorageError& e) {
        throw RuleError(e.sqlError().isEmpty() ? e.text() : e.text() + QLatin1Char('\n') + e.sqlError(),
                        sale_message::FailureTitle, MessageIcon::Warning);
    } catch (const AppError& e) {
        throw RuleError(e.text(), sale_message::FailureTitle, MessageIcon::Warning);
    }
    return saved;
}

}  // namespace bx
