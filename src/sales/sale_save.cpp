#include "sales/sale_save.h"

#include "cashbank/bg_register.h"
#include "cashbank/bg_step.h"
#include "core/action_rights.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "core/save_runner.h"
#include "core/settings.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "ledger/posting.h"
#include "ledger/vat_periods.h"
#include "masterdata/parties.h"
#include "masterdata/posting_items.h"
#include "masterdata/stock_card.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/line_refusal.h"
#include "platform/values.h"
#include "sales/sale_delivery.h"
#include "sales/sale_lines.h"
#include "sales/sale_receivable.h"
#include "sales/sales_order.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace bx {

// What the checks of a sale found, kept by SaleCheck (named, not file-local,
// for that reason).
namespace sale_checks {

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
    PostingItems items;
    LinkedAccount payment;  // cash or bank account (payment by cash or bank)
    QString kodeBank;
    QString customerAccount;  // as the customer row names it
    QString customerCode;
    LinkedAccount customer;  // the customer's receivable account
    QDate jatuhTempo;        // the receivable's due date: typed, or by the customer's terms
    LinkedAccount freight, vat;
    std::optional<DeliveryPlan> delivery;  // "Dari Order" (sale_delivery.h)
};

}  // namespace sale_checks

namespace {

using sale_checks::CheckedSale;
using sale_checks::Line;

// What the document says of itself, before anything is read: real dates
// (a due date left out is the customer's terms', see checkedSale), amounts
// and quantities the books hold exactly, line totals that are quantity x
// price, and totals (the lines' sums, as the save computes them) the books
// hold. A line without quantity may stand (a line of an order not delivered
// now), but then without an amount.
void checkGiven(const SaleDocument& doc, double total, double totals, double rest) {
    const bool owed = rest > 0 && !moneyIsZero(rest);
    checkDocumentDates(doc.tanggal, owed ? doc.jatuhTempo : QDate(), false);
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
    // The totals before the payment: a cash payment is the total, so a total
    // over the limit is told as the total's fault, not the payment's.
    checkAmount(total, QStringLiteral("Total"));
    checkAmount(totals, QStringLiteral("Total seluruhnya"));
    checkAmount(doc.tjumlah, QStringLiteral("Jumlah bayar"));
}

// 3. Overdue receivables of the customer, summed now (the screen's figure
//    may be from when the customer was picked).
void checkOverdue(Database& db, const SaleDocument& doc, const CheckedSale& c, const SaveSettings& settings) {
    if (!settings.on("jatuhtempo") || c.sisa <= 0) return;
    // Summed here one rest at a time, as the credit view does, so both
    // engines give the same figure (the index piutang_due answers it).
    // The refusal names the oldest overdue invoice still owed.
    double overdue = 0;
    QString oldest;
    QDate oldestDue;
    db.eachRow(QStringLiteral("SELECT sisa, jatuh_tempo, no_ref, nomor FROM piutang WHERE kode_pelanggan = ? AND "
                              "Status = 'b' AND jatuh_tempo IS NOT NULL AND jatuh_tempo <> '' AND jatuh_tempo <= ? "
                              "ORDER BY jatuh_tempo, nomor"),
               {doc.kodePelanggan.trimmed(), isoDate(clock::today())}, [&](const QSqlQuery& q) {
                   const double rest = q.value(0).toDouble();
                   overdue += rest;
                   if (!oldest.isEmpty() || rest <= 0) return;
                   const QString ref = q.value(2).toString().trimmed();
                   oldest = ref.isEmpty() || ref == QLatin1String("-") ? q.value(3).toString() : ref;
                   oldestDue = q.value(1).toDate();
               });
    if (overdue > 0 && !moneyIsZero(overdue)) refuse(sale_message::Overdue.arg(oldest, showDate(oldestDue)));
}

// 4. Every line: an active item, one of its two units, a quantity, a price
//    not below cost unless approved, and, where selling beyond the stock is
//    not allowed, the warehouse stock for all lines of the item together.
//    The items are read here (once per save, and again under the lock).
void checkSaleLines(Database& db, const SaleDocument& doc, CheckedSale& c, const SaveSettings& settings,
                    bool lockRows) {
    QStringList codes;
    for (const SaleLine& line : doc.lines) codes << line.kode;
    c.items = PostingItems(db, codes, lockRows);
    c.lines.clear();
    const bool costCheck = settings.on("cekharga");
    const bool stockLimit = settings.jumlahAkhir() && sameText(*settings.jumlahAkhir(), QStringLiteral("n"));
    QHash<QString, double> wanted;  // small units per item
    double costTotal = 0;           // the goods-cost journal's total
    int row = 0;
    for (const SaleLine& line : doc.lines) {
        ++row;
        const QString rowText = QString::number(row);
        const QString key = textKey(line.kode);
        const PostingItem& item = requireActiveItem(c.items, line.kode, row);
        const LineUnit unit = requireLineUnit(item, line.satuan, row, salesUnitRefusal());
        Line checked{&line, item.kode, unit.big, unit.factor};
        // The line's goods at their average cost, as the goods-cost journal
        // will post them: an amount the books hold.
        costTotal += checkAmountSize(line.jumlah * checked.factor * item.hpp,
                                     QStringLiteral("Harga pokok barang %1 pada baris %2").arg(item.kode, rowText));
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
    checkAmountSize(costTotal, QStringLiteral("Total harga pokok"));
    if (stockLimit) {
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            const PostingItem& item = *c.items.find(it.key());
            if (it.value() > item.jumlahAkhir + 1e-9)
                refuse(QStringLiteral("Jumlah pengambilan melebihi stok yang tersedia!\n"
                                      "%1: diminta %2 %3, stok gudang %4 %3.")
                           .arg(item.nama, formatQuantity(it.value()), item.nunit, formatQuantity(item.jumlahAkhir)));
        }
    }
    if (c.delivery) {
        std::vector<ItemUnits> units;
        for (const Line& line : c.lines) {
            const PostingItem& item = *c.items.find(line.kode);
            units.push_back({item.nunit, item.bunit, item.konversi});
        }
        checkDeliveryLines(db, doc, units, *c.delivery);
    }
}

// The customer's receivable account, once a rest is owed.
void checkCustomerAccount(const CheckedSale& c, SaveAccounts& accounts, LinkedAccount& out) {
    if (c.customerAccount.trimmed().isEmpty())
        refuse(QStringLiteral("Perkiraan piutang pelanggan %1 belum diisi !").arg(c.customerCode));
    out = accounts.requireDetail(c.customerAccount.trimmed(), QStringLiteral("piutang pelanggan ") + c.customerCode);
}

// A charge typed by hand that the goods have since moved away from its rate
// (chargeOffRate: the rates are the settings' p4 freight and p8 VAT) is
// saved as typed only once the clerk agreed, asked once naming both figures.
void checkChargesAgainstRates(Database& db, const SaleDocument& doc, double goods) {
    struct Charge {
        const char* caption;
        const char* setting;
        double amount;
        std::optional<double> typedOn;
    };
    const Charge charges[] = {{"PPN", "p8", doc.ppn, doc.ppnTypedOn},
                              {"Biaya kirim", "p4", doc.biayaKirim, doc.biayaTypedOn}};
    QStringList lines;
    QStringList key{QStringLiteral("tarif-biaya"), doc.nomor.trimmed()};
    for (const Charge& ch : charges) {
        if (!ch.typedOn) continue;
        const QString rateText = settingValue(db, QLatin1String(ch.setting)).trimmed();
        const std::optional<double> rate = parseTyped(rateText);
        const std::optional<double> byRate = chargeOffRate(ch.amount, ch.typedOn, goods, rate);
        if (!byRate) continue;
        const QString caption = QLatin1String(ch.caption);
        lines << QStringLiteral(
                     "%1 %2 diketik untuk total barang %3; menurut tarif %4% dari total barang sekarang "
                     "(%5) %1 adalah %6.")
                     .arg(caption, formatStandard(ch.amount), formatStandard(*ch.typedOn), rateText,
                          formatStandard(goods), formatStandard(*byRate));
        key << caption << formatStandard(ch.amount) << formatStandard(*byRate);
    }
    if (lines.isEmpty()) return;
    const QString joined = key.join(QLatin1Char('|'));
    if (agreed(joined)) return;
    throw AgreementNeeded(joined,
                          lines.join(QLatin1Char('\n')) + QStringLiteral("\nSimpan dengan angka yang diketik ?"),
                          lines.join(QLatin1Char('\n')) + QStringLiteral("\nTidak disimpan."));
}

// Every check, as if no screen had checked anything (before the lock; the
// save repeats what may have changed under it, see recheck).
CheckedSale checkedSale(Database& db, const SaleDocument& doc, const SaveSettings& settings) {
    CheckedSale c;
    c.userId = effectiveUser(doc.userId);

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
    if (doc.kodePelanggan.trimmed().isEmpty() || doc.namaPelanggan.trimmed().isEmpty())
        refuseEmptyBox(QStringLiteral("Pelanggan/Sales"));
    if (doc.keterangan.isEmpty()) refuseEmptyBox(QStringLiteral("Keterangan"));
    if (doc.noRef.isEmpty()) refuseEmptyBox(QStringLiteral("No. Reff"));
    if (reference.trimmed().isEmpty())
        refuseEmptyBox(doc.type == SaleType::Adjustment  ? QStringLiteral("Dari No. Transaksi")
                       : doc.type == SaleType::FromOrder ? QStringLiteral("Nomor Order")
                                                         : QStringLiteral("No. Reff"));
    if (doc.lines.empty()) refuseNoLines();
    if (moneyIsZero(c.total)) refuseZeroTotal(doc.lines, QStringLiteral("Harga Satuan"));
    checkGiven(doc, c.total, c.totals, c.sisa);
    // "Dari Order": the order and the payment; the rest is what the chain's
    // advance does not cover.
    if (doc.type == SaleType::FromOrder) {
        c.delivery = checkDeliveryOrder(db, doc, c.totals);
        c.sisa = c.delivery->rest;
    }

    // 2. The way the amount paid now is paid.
    if (!moneyIsZero(doc.tjumlah) && doc.payment == SalePayment::None) refuse(sale_message::NoPaymentWay);

    checkOverdue(db, doc, c, settings);

    // The customer.
    const QVariantList customer = db.firstRow(
        QStringLiteral("SELECT kode, perkiraan, termin FROM pelanggan WHERE kode = ?"), {doc.kodePelanggan.trimmed()});
    if (customer.isEmpty())
        refuse(QStringLiteral("Pelanggan dengan kode %1 tidak ditemukan !").arg(doc.kodePelanggan.trimmed()));
    c.customerCode = customer[0].toString();
    c.customerAccount = customer[1].toString();
    // A rest owed falls due on the day typed or by the customer's terms.
    c.jatuhTempo = dueDateByTerms(doc.tanggal, customer[2].toInt(), doc.jatuhTempo);
    if (c.sisa > 0) checkDocumentDates(doc.tanggal, c.jatuhTempo, true);

    checkSaleLines(db, doc, c, settings, false);

    // 5. The payment of this document: its own bank, its own confirmed BG.
    //    The accounts every later check names are read here in one go.
    const bool paid = !moneyIsZero(doc.tjumlah);
    QVariantList bank;
    if (paid && doc.payment == SalePayment::Bank && !doc.bank.empty())
        bank =
            db.firstRow(QStringLiteral("SELECT kode, perkiraan FROM bank WHERE kode = ?"), {doc.bank.kode.trimmed()});
    QStringList roles;
    if (paid && doc.payment == SalePayment::Cash) roles << QStringLiteral("kas");
    if (!moneyIsZero(doc.biayaKirim)) roles << QStringLiteral("bkj");
    if (!moneyIsZero(doc.ppn)) roles << QStringLiteral("pj");
    QStringList named;
    if (!bank.isEmpty()) named << bank[1].toString();
    named << c.customerAccount.trimmed();
    for (const PostingItem& item : c.items.all())
        named << item.revenue.perkiraan << item.cost.perkiraan << item.inventory.perkiraan;
    SaveAccounts accounts(db);
    accounts.prefetch(roles, named);

    if (paid && doc.payment == SalePayment::Bank) {
        if (doc.bank.empty()) refuse(QStringLiteral("Bank belum dipilih !"));
        if (bank.isEmpty()) refuse(QStringLiteral("Bank %1 tidak ditemukan !").arg(doc.bank.kode.trimmed()));
        c.kodeBank = bank[0].toString();
        c.payment = accounts.requireDetail(bank[1].toString(), QStringLiteral("bank ") + c.kodeBank);
    } else if (paid && doc.payment == SalePayment::Bg) {
        if (!doc.bg.confirmed) refuse(QStringLiteral("Data BG belum diisi !"));
        if (!moneyEquals(doc.bg.jumlahBayar, doc.tjumlah))
            refuse(QStringLiteral("Jumlah Bayar pada data BG (%1) tidak sama dengan jumlah pembayaran (%2).\n"
                                  "Isi ulang data BG !")
                       .arg(formatStandard(doc.bg.jumlahBayar), formatStandard(doc.tjumlah)));
    } else if (paid) {
        c.payment = accounts.requireLinked(QStringLiteral("kas"), QStringLiteral("Kas"));
    }

    // 6. The rest: never negative (an overpayment is refused, so no negative
    //    receivable arises).
    if (c.sisa < 0) refuse(QStringLiteral("Sisa tidak boleh negatif !"));
    if (c.sisa > 0) checkCustomerAccount(c, accounts, c.customer);
    if (!moneyIsZero(doc.biayaKirim))
        c.freight = accounts.requireLinked(QStringLiteral("bkj"), QStringLiteral("Biaya Kirim"));
    if (!moneyIsZero(doc.ppn)) c.vat = accounts.requireLinked(QStringLiteral("pj"), QStringLiteral("PPN Keluaran"));
    requireItemAccounts(c.items, accounts);

    // 7. The right to make sales, as stored now.
    requireRight(db, Action::SaveSale, c.userId);

    // Every refusal came first: the clerk is asked only about a sale that
    // would be saved.
    if (c.delivery) checkOrderFreight(db, OrderSide::Sales, c.delivery->noSo, doc.biayaKirim);
    checkChargesAgainstRates(db, doc, c.total);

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

// The check again inside the save's transaction, under the lock, of what
// another workstation may have changed since the check before the lock: the
// order a delivery draws on, the customer's overdue receivables, and the
// items (status, units, cost, stock), which are read once more and held for
// the save. The settings, the document's own figures and the accounts stand
// as checked a moment before (the journals read their accounts again inside
// the transaction and refuse one that is gone or no detail account).
void recheck(Database& db, const SaleDocument& doc, CheckedSale& c, const SaveSettings& settings) {
    if (c.delivery) {
        c.delivery = checkDeliveryOrder(db, doc, c.totals);
        c.sisa = c.delivery->rest;
        if (c.sisa < 0) refuse(QStringLiteral("Sisa tidak boleh negatif !"));
        if (c.sisa > 0 && c.customer.perkiraan.isEmpty()) {
            SaveAccounts accounts(db);
            checkCustomerAccount(c, accounts, c.customer);
        }
    }
    checkOverdue(db, doc, c, settings);
    checkSaleLines(db, doc, c, settings, true);
    // What another delivery of the order billed meanwhile, asked again.
    if (c.delivery) checkOrderFreight(db, OrderSide::Sales, c.delivery->noSo, doc.biayaKirim);
}

// Everything the save writes, inside the caller's transaction.
SavedSale writeSale(Database& db, const SaleDocument& doc, const CheckedSale& c) {
    SavedSale saved;
    saved.totals = c.totals;
    saved.sisa = c.sisa;
    saved.caraBayar = c.caraBayar;
    const QString kodePelanggan = doc.kodePelanggan.trimmed();

    markPartyUsed(db, DocumentParty::Customer, kodePelanggan);

    const DocumentNumber number =
        numberDocument(db, c.prefix, QStringLiteral("hpenjualan"), QStringLiteral("nomor"), doc.nomor, c.userId);
    saved.nomor = number.nomor;
    saved.renumbered = number.renumbered;

    // The sales journal: the debit side first. The accounts of both journals
    // are read in one go, in this transaction.
    const JournalHeader header =
        documentJournal(doc.tanggal, saved.nomor, doc.keterangan, c.totals, journal_kind::Sales, c.userId);
    JournalWriter sales(db, header, LineMerge::ByAccount);
    saved.journalNomor = sales.nomor();
    {
        std::vector<JournalLine> accounts;
        for (const LinkedAccount* a : {&c.payment, &c.customer, &c.freight, &c.vat})
            if (!a->perkiraan.isEmpty()) accounts.push_back({a->perkiraan, {}, 0, 0});
        for (const PostingItem& item : c.items.all())
            for (const LinkedAccount* a : {&item.revenue, &item.cost, &item.inventory})
                accounts.push_back({a->perkiraan, {}, 0, 0});
        sales.readAccountsOf(accounts);
    }

    const bool paid = !moneyIsZero(doc.tjumlah);
    auto paymentLine = [&] {
        if (!paid) return;
        if (doc.payment == SalePayment::Bg) {
            const BgStep step = documentBgStep(BgDirection::Receive, doc.tjumlah, doc.tanggal, saved.nomor,
                                               kodePelanggan, doc.namaPelanggan, false, c.userId);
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
        receivable.jatuhTempo = c.jatuhTempo;
        receivable.keterangan = doc.keterangan;
        receivable.amount = c.sisa;
        receivable.userId = c.userId;
        saved.piutangNomor = simpanpiutang(db, receivable);
        paymentLine();
        sales.add({c.customer.perkiraan, c.customer.deskripsi, c.sisa, 0});
    }
    if (!moneyIsZero(doc.biayaKirim)) sales.add({c.freight.perkiraan, c.freight.deskripsi, 0, doc.biayaKirim});
    if (!moneyIsZero(doc.ppn)) sales.add({c.vat.perkiraan, c.vat.deskripsi, 0, doc.ppn});

    // The cost of the goods at each item's average cost as it stands (read
    // under the lock; a sale does not change it).
    double costTotal = 0;
    std::vector<double> lineCost;
    for (const Line& line : c.lines) {
        // To the sen, as the goods-cost journal posts it.
        const double cost = roundMoney(line.source->jumlah * line.factor * c.items.find(line.kode)->hpp);
        lineCost.push_back(cost);
        costTotal += cost;
    }
    saved.hpp = costTotal;

    // The invoice.
    db.run(QStringLiteral(
               "INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, sales, total, "
               "biaya_kirim, ppn, totals, uang_muka, uang_muka2, piutang, tipe, no_ref, no_so, cara_bayar, hpp) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {saved.nomor, isoDate(doc.tanggal), doc.keterangan, kodePelanggan, doc.namaPelanggan,
            c.delivery ? c.delivery->sales : doc.sales, c.total, doc.biayaKirim, doc.ppn, c.totals, doc.tjumlah,
            c.delivery ? c.delivery->applied : 0.0, c.sisa, c.tipe,
            doc.type == SaleType::Adjustment  ? textOrNull(doc.adjustedSale)
            : doc.type == SaleType::FromOrder ? textOrNull(QString())
                                              : textOrNull(doc.noRef),
            doc.type == SaleType::FromOrder ? textOrNull(doc.noSo) : textOrNull(QString()), textOrNull(c.caraBayar),
            costTotal});

    // Per line: invoice line, stock card, revenue. The revenue of lines on
    // one account is one journal line (added to the payment, freight or VAT
    // line when that is on the same account). Each item moves once by all its
    // lines, its quantity out with it; the card rows carry the stock after
    // each line, from the stock read under the lock.
    AccountSums revenue;
    std::vector<QVariantList> invoiceLines;
    std::vector<DeliveredLine> delivered;
    QHash<QString, double> stockAfter;  // by lower-case code
    std::vector<QString> moved;         // items in the order first sold
    for (size_t row = 0; row < c.lines.size(); ++row) {
        const Line& line = c.lines[row];
        const SaleLine& l = *line.source;
        const QString key = textKey(line.kode);
        const PostingItem& item = *c.items.find(key);
        if (c.delivery) deliverRow(db, *c.delivery, row, {item.nunit, item.bunit, item.konversi}, l.jumlah, l.satuan);
        invoiceLines.push_back({saved.nomor, item.kode, l.nama, l.jumlah, l.satuan, l.satuan, l.satuan, l.harga,
                                priceBeforeDiscounts(l.disc, l.harga, l.hargaasli), textOrNull(l.disc), l.total, 0,
                                l.jumlah});
        const StockMovement movement = documentMovement(item.kode, doc.tanggal, saved.nomor, doc.namaPelanggan,
                                                        l.jumlah, line.big, l.harga, StockDirection::Out);
        if (!stockAfter.contains(key)) {
            stockAfter.insert(key, item.stock);
            moved.push_back(key);
        }
        double& after = stockAfter[key];
        after -= l.jumlah * line.factor;
        delivered.push_back(deliveredLine(movement, item));
        revenue.add(item.revenue.perkiraan, item.revenue.deskripsi, l.total);
    }
    db.insertRows(QStringLiteral("dpenjualan"),
                  QStringLiteral("nomor, kode, nama, jumlah, satuan, satuan2, satuan3, harga, hargaasli, Disc, total, "
                                 "jml_kembali, sisa"),
                  invoiceLines);
    for (const QString& key : moved) {
        const PostingItem& item = *c.items.find(key);
        const double out = item.stock - stockAfter[key];
        db.run(QStringLiteral("UPDATE barang SET jumlah_akhir = jumlah_akhir - ?, keluar = keluar + ? WHERE kode = ?"),
               {out, out, item.kode});
    }
    writeStockCard(db, delivered);
    for (const AccountSums::Entry& e : revenue.entries()) sales.add({e.perkiraan, e.deskripsi, 0, e.amount});
    sales.finish();
    if (c.delivery) saved.piutangNomor = finishDelivery(db, doc, *c.delivery, saved.nomor, c.jatuhTempo, c.userId);

    // The goods out at their average cost, merged per account; goods that
    // cost nothing make no journal (a header without lines would be all it
    // could hold).
    std::vector<GoodsCost> goods;
    for (size_t i = 0; i < c.lines.size(); ++i) {
        const PostingItem& item = *c.items.find(c.lines[i].kode);
        goods.push_back({item.cost, item.inventory, lineCost[i]});
    }
    saved.costJournalNomor = postGoodsCost(db, header, goods, {GoodsSide::Out, LineMerge::ByAccount, true, &sales});
    return saved;
}

SaveSettings saleSettings(Database& db) { return SaveSettings(db, {"jatuhtempo", "cekharga"}); }

// A failure inside the save (a check repeated there, a broken rule, the
// database) as the screen shows it; a refusal of the checks as it is.
SaveFailure saleFailure() { return refusalsPassFailure(sale_message::FailureTitle, QString()); }

}  // namespace

struct SaleCheck::State {
    State(Database& db, const SaleDocument& document)
        : doc(document), settings(saleSettings(db)), checked(checkedSale(db, doc, settings)) {}
    const SaleDocument doc;  // the checked lines point into it
    const SaveSettings settings;
    const CheckedSale checked;
    // What the clerk agreed to while the checks ran: the save holds it, so
    // nothing is asked twice.
    const QStringList agreements = agreedKeys();
};

SaleCheck::SaleCheck() = default;
SaleCheck::~SaleCheck() = default;
SaleCheck::SaleCheck(const SaleCheck&) = default;
SaleCheck& SaleCheck::operator=(const SaleCheck&) = default;

const SaleDocument& SaleCheck::document() const {
    static const SaleDocument none;
    return m_state ? m_state->doc : none;
}

SaleCheck checkSale(Database& db, const SaleDocument& doc) {
    // The checks are the save's first step: a connection failing here
    // failed a save.
    const Database::SaveStarting saving(db);
    SaleCheck check;
    check.m_state = std::make_shared<const SaleCheck::State>(db, doc);
    return check;
}

SavedSale saveSale(Database& db, const SaleCheck& check) {
    // Given no checked sale: the checks of an empty one name the first box
    // the sale needs.
    if (!check.m_state) {
        (void)checkSale(db, check.document());
        refuseNoLines();
    }
    const SaleCheck::State& state = *check.m_state;
    const AgreementScope agreedAtCheck(state.agreements);
    CheckedSale checked = state.checked;  // every refusal came before the lock: nothing written
    SavedSale saved;
    runLockedSave(db, saleFailure(), [&](Database& work) {
        // A sale with VAT dated in a VAT month already settled changes what
        // was filed: checked under the lock, against the figures it moves.
        std::vector<QDate> vatDays;
        if (!moneyIsZero(state.doc.ppn)) vatDays.push_back(state.doc.tanggal);
        SettledVatMonthsCheck vat(work, vatDays, QStringLiteral("Penjualan %1").arg(state.doc.nomor));
        recheck(work, state.doc, checked, state.settings);
        // The customer's name as its record holds it now, not the screen's.
        SaleDocument stored = state.doc;
        stored.namaPelanggan = partyNameOf(work, DocumentParty::Customer, stored.kodePelanggan);
        saved = writeSale(work, stored, checked);
        vat.requireAgreed();
    });
    if (checked.delivery) notifySalesOrdersChanged();  // the open-order list shows what is left
    return saved;
}

SavedSale saveSale(Database& db, const SaleDocument& doc) { return saveSale(db, checkSale(db, doc)); }

}  // namespace bx
