#include "purchases/purchase_save.h"

#include "cashbank/bg_register.h"
#include "cashbank/bg_step.h"
#include "core/action_rights.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "core/order_freight.h"
#include "core/save_runner.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "ledger/posting.h"
#include "ledger/vat_periods.h"
#include "masterdata/item_units.h"
#include "masterdata/parties.h"
#include "masterdata/posting_items.h"
#include "masterdata/stock_card.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/line_refusal.h"
#include "platform/values.h"
#include "purchases/purchase_order.h"
#include "purchases/purchase_receipt.h"
#include "purchases/purchase_steps.h"
#include "purchases/supplier_tax_invoice.h"
#include "sales/warehouse_transfer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace bx {
namespace {

// Something failed under the lock that no check names (a row refused by the
// database): the save's own text with the cause; a refusal (a BG passed on
// elsewhere meanwhile) is shown in its own words. Everything is rolled back.
SaveFailure purchaseFailure() {
    return leadBeforeEveryCause(
        QStringLiteral("Ada masalah dalam proses , coba periksa transaksi Anda dan Anda restart program Anda!!"));
}

using Account = LinkedAccount;

// One grid row read and checked.
struct PurchaseCheckedLine : PurchaseLineItem {
    double jumlah = 0;
    double harga = 0;
    double total = 0;
    double dpp = 0;  // the goods' value in the books and in the average cost
};

struct CheckedPurchase {
    const PurchaseDocument* doc = nullptr;
    QString userId;
    QString prefix;  // "PT" or "PA"
    double subtotal = 0;
    double biayaKirim = 0;
    double ppn = 0;
    double totals = 0;
    double jumlahBayar = 0;
    double uangMuka = 0;  // "Dari Order": the down payment held on the order
    double sisa = 0;
    std::vector<PurchaseCheckedLine> lines;
    std::optional<Account> supplier;  // read when a rest is owed
    QDate jatuhTempo;                 // the payable's due date: typed, or by the supplier's terms
    std::optional<Account> payment;   // cash or bank account
    std::optional<Account> freight;   // "bkb", with freight
    std::optional<Account> vat;       // "pb", with VAT
    StoredTaxInvoice taxInvoice;      // the supplier's tax invoice, or NULL both
};

// A crediting month typed into a month filed outside the program is refused
// (a correction that keeps its stored month is not). Without a crediting
// month there is nothing to read.
void requireCreditingMonthOpenFor(Database& db, const PurchaseDocument& doc, const StoredTaxInvoice& invoice) {
    if (invoice.masaKredit.isNull()) return;
    const QVariant stored =
        isBlank(doc.nomor)
            ? QVariant()
            : db.scalar(QStringLiteral("SELECT masa_kredit FROM hpembelian WHERE nomor = ?"), {doc.nomor.trimmed()});
    requireCreditingMonthOpen(db, invoice, stored);
}

CheckedPurchase checkedPurchase(Database& db, const PurchaseDocument& doc) {
    CheckedPurchase c;
    c.doc = &doc;
    c.userId = effectiveUser(doc.userId);
    requireRight(db, Action::SavePurchase, c.userId);
    checkDocumentDates(doc.tanggal, QDate(), false);

    // A purchase taken from an order needs the order; a down payment or an
    // order number belongs to "Dari Order" only.
    const bool fromOrder = doc.kind == PurchaseKind::FromOrder;
    const std::optional<double> uangMuka = amountOf(doc.uangMuka);
    if (fromOrder && doc.noOrder.trimmed().isEmpty()) refuse(QStringLiteral("Pilih dulu nomor order pembelian !"));
    if (!fromOrder && ((uangMuka && !moneyIsZero(*uangMuka)) || !doc.noOrder.trimmed().isEmpty()))
        refuse(QStringLiteral("Uang muka dan nomor order hanya untuk pembelian \"Dari Order\" !"));

    const std::optional<double> shownSubtotal = amountOf(doc.subtotal);
    if (doc.kodePemasok.trimmed().isEmpty() || doc.namaPemasok.trimmed().isEmpty())
        refuseEmptyBox(QStringLiteral("Pemasok"));
    if (doc.keterangan.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Keterangan"));
    if (doc.referensi.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Referensi Beli Langsung"));
    if (doc.lines.empty()) refuseNoLines();
    if (shownSubtotal && moneyIsZero(*shownSubtotal)) refuseZeroTotal(doc.lines, QStringLiteral("Harga Satuan"));
    if (doc.kind == PurchaseKind::Adjustment && doc.noPembelian.trimmed().isEmpty())
        refuseEmptyBox(QStringLiteral("Dari No. Transaksi"));

    const std::optional<double> paid = amountOf(doc.jumlahBayar);
    if (paid && !moneyIsZero(*paid) && doc.payment == PurchasePayment::None)
        throw ValidationError(QStringLiteral("Pilih Cara Pembayaran"), QString());
    if (paid && !moneyIsZero(*paid) && doc.payment == PurchasePayment::Bank && doc.bank.empty())
        refuse(QStringLiteral("Bank belum dipilih !"));
    if (paid && !moneyIsZero(*paid) && doc.payment == PurchasePayment::BG && !doc.bg.confirmed)
        refuse(QStringLiteral("Data BG belum diisi !"));

    // Every amount a number the books hold exactly. Only an adjustment may
    // carry negative lines, and with them a negative freight, VAT and total;
    // the rest is negative only for an overpayment.
    const bool adjustment = doc.kind == PurchaseKind::Adjustment;
    const struct {
        const QString* box;
        const char* caption;
        bool mayBeNegative;
    } boxes[] = {{&doc.subtotal, "Total", adjustment}, {&doc.biayaKirim, "Biaya Kirim", adjustment},
                 {&doc.ppn, "PPN", adjustment},        {&doc.totals, "Total Seluruhnya", adjustment},
                 {&doc.jumlahBayar, "Jumlah", false},  {&doc.sisa, "Sisa", true}};
    for (const auto& b : boxes) {
        const std::optional<double> value = amountOf(*b.box);
        if (!value) refuse(QStringLiteral("Nilai %1 bukan angka !").arg(QLatin1String(b.caption)));
        checkAmount(*value, QLatin1String(b.caption), b.mayBeNegative);
    }
    if (fromOrder && !uangMuka) refuse(QStringLiteral("Nilai Uang Muka bukan angka !"));
    if (uangMuka) checkAmount(*uangMuka, QStringLiteral("Uang Muka"));
    if (fromOrder) c.uangMuka = cleanMoney(*uangMuka);
    c.biayaKirim = *amountOf(doc.biayaKirim);
    c.ppn = *amountOf(doc.ppn);
    c.jumlahBayar = cleanMoney(*paid);
    {
        const TypedTaxInvoice typed =
            carriedTaxInvoice(db, doc.kind == PurchaseKind::Adjustment ? doc.noPembelian : QString(),
                              {doc.noFakturPajak, doc.tglFakturPajak, doc.masaKredit}, c.ppn);
        // An adjustment is the supplier's correction of its own month.
        const QDate own =
            adjustment ? adjustmentCreditingMonth(db, doc.noPembelian, typed.number, doc.tanggal) : QDate();
        // Typed without a month: the first of the crediting window not settled.
        QString month = typed.month;
        if (!adjustment && isBlank(month) && !isBlank(typed.number))
            if (const QDate proposed = proposedCreditingMonth(db, typedTaxInvoiceDate(typed.date)); proposed.isValid())
                month = showCreditingMonth(proposed);
        c.taxInvoice =
            checkSupplierTaxInvoice(typed.number, typed.date, c.ppn, QStringLiteral("pembelian"), month, own);
        if (!adjustment) requireCreditingMonthOpenFor(db, doc, c.taxInvoice);
        requireTaxInvoiceOfOneSupplier(db, c.taxInvoice.nomor.toString(), doc.kodePemasok,
                                       QStringLiteral("pembelian ini"));
    }

    // What the checks below read, read in a few statements: the items of the
    // lines, the supplier, the linking roles and every account named.
    QStringList codes;
    for (const PurchaseLine& line : doc.lines) codes << line.kode;
    const PostingItems items(db, codes, false);
    const QVariantList supplier = db.firstRow(
        QStringLiteral("SELECT kode, perkiraan, termin FROM pemasok WHERE kode = ?"), {doc.kodePemasok.trimmed()});
    SaveAccounts accounts(db);
    {
        QStringList named;
        for (const PostingItem& item : items.all()) named << item.inventory.perkiraan;
        if (!supplier.isEmpty()) named << supplier[1].toString();
        if (doc.payment == PurchasePayment::Bank) named << doc.bank.perkiraan;
        accounts.prefetch({QStringLiteral("kas"), QStringLiteral("bkb"), QStringLiteral("pb")}, named);
    }

    int row = 0;
    for (const PurchaseLine& line : doc.lines) {
        ++row;
        PurchaseCheckedLine l;
        const LineAmounts amounts = readLineAmounts(line.jumlah, line.harga, line.total, row);
        const std::optional<double> dpp =
            line.dpp.trimmed().isEmpty() ? std::optional<double>(amounts.total) : amountOf(line.dpp);
        const std::optional<double> ppn = amountOf(line.ppn);
        if (!dpp || !ppn) refuseLineAmounts(row);
        const QString at = QStringLiteral(" pada ") + lineLabel(row);
        // A negative quantity takes goods out: an adjustment's, never a purchase's.
        if (adjustment && amounts.jumlah < 0)
            checkQuantity(-amounts.jumlah, QStringLiteral("Jumlah") + at);
        else
            checkQuantity(amounts.jumlah, QStringLiteral("Jumlah") + at);
        checkAmount(amounts.harga, QStringLiteral("Harga") + at);
        checkAmount(amounts.total, QStringLiteral("Total") + at, adjustment);
        checkAmount(*dpp, QStringLiteral("DPP") + at, adjustment);
        checkLineTotal(amounts.jumlah, amounts.harga, amounts.total, row);
        // A line's tax base is its total or, with the VAT inside the price,
        // the total less that VAT: never more than the total nor of the other
        // sign, and with the line's VAT it makes up the total.
        const bool withinTotal =
            amounts.total >= 0 ? *dpp >= 0 && *dpp <= amounts.total : *dpp <= 0 && *dpp >= amounts.total;
        const bool vatMatches = line.ppn.trimmed().isEmpty() || moneyEquals(*ppn, amounts.total - *dpp);
        if ((!withinTotal && !moneyEquals(*dpp, amounts.total)) || !vatMatches)
            refuse(QStringLiteral("DPP dan PPN pada baris %1 (%2 + %3) tidak sesuai dengan total baris (%4) !")
                       .arg(QString::number(row), formatStandard(*dpp), formatStandard(*ppn),
                            formatStandard(amounts.total)));
        l.jumlah = amounts.jumlah;
        l.harga = amounts.harga;
        l.total = amounts.total;
        l.dpp = *dpp;

        static_cast<PurchaseLineItem&>(l) =
            requirePurchaseLineItem(items, accounts, line.kode, line.nama, line.satuan, row, LineItemStatus::Active);
        c.subtotal += l.dpp;
        c.lines.push_back(l);
    }
    c.subtotal = cleanMoney(c.subtotal);
    c.totals = cleanMoney(c.subtotal + c.biayaKirim + c.ppn);
    c.sisa = cleanMoney(c.totals - c.uangMuka - c.jumlahBayar);
    // Sums of amounts the books hold must fit the books too.
    checkAmount(roundMoney(c.subtotal), QStringLiteral("Total"), adjustment);
    checkAmount(roundMoney(c.totals), QStringLiteral("Total Seluruhnya"), adjustment);
    checkAmount(roundMoney(c.sisa), QStringLiteral("Sisa"), true);
    // Paid to within half a sen: paid in full, and the journal balances to the sen.
    if (c.sisa == 0 && c.jumlahBayar != 0) c.jumlahBayar = c.totals - c.uangMuka;

    // The boxes the frame computed must tell the same story as the lines.
    const auto differs = [](const QString& shown, double computed) {
        return !shown.trimmed().isEmpty() && !moneyEquals(*amountOf(shown), computed);
    };
    if (differs(doc.subtotal, c.subtotal) || differs(doc.totals, c.totals) || differs(doc.sisa, c.sisa))
        refuse(
            QStringLiteral("Total pembelian tidak sama dengan jumlah baris, biaya kirim dan PPN. "
                           "Periksa kembali transaksi Anda !"));
    if (moneyIsZero(c.subtotal)) refuseZeroTotal(doc.lines, QStringLiteral("Harga Satuan"));
    if (supplier.isEmpty())
        refuse(QStringLiteral("Pemasok dengan kode %1 tidak ditemukan !").arg(doc.kodePemasok.trimmed()));
    // A rest owed becomes a payable, due on the day typed or by the
    // supplier's terms.
    c.jatuhTempo = dueDateByTerms(doc.tanggal, supplier[2].toInt(), doc.jatuhTempo);
    checkDocumentDates(doc.tanggal, c.sisa > 0 ? c.jatuhTempo : doc.jatuhTempo, c.sisa > 0);
    // "Dari Order": the order's receipt says when the supplier's account is
    // needed (a payable now or an uncovered part), see checkOrderReceipt.
    if (fromOrder) c.supplier = accounts.detailOf(supplier[1].toString());
    if (c.sisa != 0 && !fromOrder) {
        c.supplier = accounts.detailOf(supplier[1].toString());
        if (!c.supplier)
            refuse(QStringLiteral("Perkiraan hutang pemasok %1 (%2) tidak ada atau bukan perkiraan detail !")
                       .arg(supplier[0].toString(), supplier[1].toString()));
    }

    if (c.jumlahBayar != 0) {
        switch (doc.payment) {
            case PurchasePayment::Kas:
                c.payment = accounts.linkedOrRefuse(QStringLiteral("kas"), QStringLiteral("Kas"));
                break;
            case PurchasePayment::Bank:
                c.payment = accounts.detailOf(doc.bank.perkiraan);
                if (!c.payment)
                    refuse(QStringLiteral("Perkiraan bank %1 (%2) tidak ada atau bukan perkiraan detail !")
                               .arg(doc.bank.kode, doc.bank.perkiraan));
                break;
            case PurchasePayment::BG:
                // The BG step's own checks (its amount, due date and value),
                // here before the lock, so they reach the clerk as they are.
                if (const QString no = bgDraftRefusal(doc.bg, c.jumlahBayar); !no.isEmpty()) refuse(no);
                break;
            case PurchasePayment::None: break;
        }
    }
    if (c.biayaKirim != 0)
        c.freight = accounts.linkedOrRefuse(QStringLiteral("bkb"), QStringLiteral("Biaya Kirim Pembelian"));
    if (c.ppn != 0) c.vat = accounts.linkedOrRefuse(QStringLiteral("pb"), QStringLiteral("PPN Pembelian"));
    c.prefix = doc.kind == PurchaseKind::Adjustment ? QStringLiteral("PA") : QStringLiteral("PT");
    return c;
}

// The receipt against the order of a purchase "Dari Order".
OrderReceipt receiptOf(const CheckedPurchase& c, const QString& nomor) {
    const PurchaseDocument& doc = *c.doc;
    OrderReceipt r;
    r.noPo = doc.noOrder.trimmed();
    r.nomor = nomor;
    r.kodePemasok = doc.kodePemasok.trimmed();
    r.namaPemasok = doc.namaPemasok;
    r.keterangan = doc.keterangan;
    r.userId = c.userId;
    r.tanggal = doc.tanggal;
    r.jatuhTempo = c.jatuhTempo;
    r.totals = c.totals;
    r.jumlahBayar = c.jumlahBayar;
    r.uangMuka = c.uangMuka;
    r.biayaKirim = c.biayaKirim;
    for (size_t i = 0; i < c.lines.size(); ++i)
        r.lines.push_back(
            {int(i) + 1, doc.lines[i].orderLineId, c.lines[i].kode, c.lines[i].jumlah, c.lines[i].satuan});
    return r;
}

CheckedPurchase checkedPurchase(Database& db, const PurchaseDocument& doc, bool withOrder) {
    CheckedPurchase c = checkedPurchase(db, doc);
    if (withOrder && doc.kind == PurchaseKind::FromOrder) {
        checkOrderReceipt(db, receiptOf(c, QString()));
        // Every refusal came first: the clerk is asked only about a purchase
        // that would be saved.
        checkOrderFreight(db, OrderSide::Purchase, doc.noOrder, c.biayaKirim);
    }
    return c;
}

// The items of the lines as this transaction holds them (read once, in one
// statement per eight codes; on PostgreSQL held until the save ends), by
// lower-case code.
struct ItemNow {
    CardItem card;
    double hpp = 0;
    double stock = 0;        // warehouse plus shop window
    double stockBefore = 0;  // the stock before the document
};

QHash<QString, ItemNow> readItemsNow(Database& db, const std::vector<PurchaseCheckedLine>& lines) {
    QStringList codes;
    for (const PurchaseCheckedLine& line : lines) codes << line.kode;
    const PostingItems read(db, codes, true);
    QHash<QString, ItemNow> items;
    for (const PurchaseCheckedLine& line : lines) {
        const PostingItem* item = read.find(line.kode);
        if (!item) throw RuleError(QStringLiteral("Barang dengan kode %1 tidak ditemukan !").arg(line.kode));
        items.insert(
            textKey(item->kode),
            {{item->kode, item->nama, item->nunit, item->bunit, item->konversi}, item->hpp, item->stock, item->stock});
    }
    return items;
}

// The payable for the rest, with its line.
QString writePayable(Database& db, const CheckedPurchase& c, const QString& nomor) {
    const PurchaseDocument& doc = *c.doc;
    const SupplierPayable payable{
        doc.kodePemasok.trimmed(), doc.namaPemasok, nomor, doc.keterangan, doc.tanggal, c.jatuhTempo, c.sisa, c.userId};
    const QString hutang = writeSupplierPayable(db, payable);
    const QString reference = doc.kind == PurchaseKind::Adjustment  ? doc.noPembelian.trimmed()
                              : doc.kind == PurchaseKind::FromOrder ? doc.noOrder.trimmed()
                                                                    : doc.referensi;
    writeSupplierPayableLine(db, hutang, payable, reference, nomor);
    return hutang;
}

// The moving-average cost after a line of q small units whose value is
// `base`, on an item whose total stock after the line is `stockAfter`.
double averageCost(double hpp, double stockAfter, double q, double base) {
    const double before = stockAfter - q;
    double result = hpp;
    if (q > 0 && before <= 0)
        result = base / q;  // nothing (or less) on hand: the new goods' own cost
    else if (stockAfter > 0)
        result = (hpp * before + base) / stockAfter;
    if (!std::isfinite(result) || result < 0) return hpp;
    return result;
}

SavedPurchase writePurchase(Database& db, const CheckedPurchase& c) {
    const PurchaseDocument& doc = *c.doc;
    SavedPurchase saved;
    reportFigures(saved, c);
    const bool fromOrder = doc.kind == PurchaseKind::FromOrder;
    // The order as it stands now, under the lock: still open, the same down
    // payment, every row within its line's rest; what another purchase of the
    // order carried of its freight meanwhile asked again.
    if (fromOrder) {
        checkOrderReceipt(db, receiptOf(c, QString()));
        checkOrderFreight(db, OrderSide::Purchase, doc.noOrder, c.biayaKirim);
    }

    const DocumentNumber number =
        numberDocument(db, c.prefix, QStringLiteral("hpembelian"), QStringLiteral("nomor"), doc.nomor, c.userId);
    saved.nomor = number.nomor;
    saved.renumbered = number.renumbered;

    markPartyUsed(db, DocumentParty::Supplier, doc.kodePemasok);

    // The journal: goods per inventory account in the order the accounts
    // first appear, freight, VAT; then the payment, the payable's supplier line.
    JournalWriter journal(
        db, documentJournal(doc.tanggal, saved.nomor, doc.keterangan, c.totals, journal_kind::Purchase, c.userId),
        LineMerge::Never);
    saved.journal = journal.nomor();
    {
        // Every account the journal may post to, read in one go.
        std::vector<JournalLine> named;
        for (const PurchaseCheckedLine& line : c.lines) named.push_back({line.inventory.perkiraan, {}, 0, 0});
        for (const std::optional<Account>* a : {&c.freight, &c.vat, &c.payment, &c.supplier})
            if (*a) named.push_back({(*a)->perkiraan, {}, 0, 0});
        journal.readAccountsOf(named);
    }

    AccountSums goods;
    for (const PurchaseCheckedLine& line : c.lines)
        goods.add(line.inventory.perkiraan, line.inventory.deskripsi, line.dpp);
    for (const AccountSums::Entry& e : goods.entries()) addSigned(journal, {e.perkiraan, e.deskripsi}, e.amount);
    if (c.biayaKirim != 0) addSigned(journal, *c.freight, c.biayaKirim);
    if (c.ppn != 0) addSigned(journal, *c.vat, c.ppn);

    const auto payNow = [&] {
        if (c.jumlahBayar == 0) return;
        if (doc.payment == PurchasePayment::BG) {
            // An own BG given to a supplier names it in both party pairs.
            const BgStep step = documentBgStep(BgDirection::Pay, c.jumlahBayar, doc.tanggal, saved.nomor,
                                               doc.kodePemasok.trimmed(), doc.namaPemasok, true, c.userId);
            saved.bg = postBgStep(db, journal, doc.bg, step).nomor;
        } else {
            addSigned(journal, *c.payment, -c.jumlahBayar);
        }
    };
    const OrderReceipt receipt = fromOrder ? receiptOf(c, saved.nomor) : OrderReceipt{};
    if (fromOrder) {
        OrderCreditHooks hooks;
        hooks.payNow = payNow;
        hooks.writePayable = [&] { return writePayable(db, c, saved.nomor); };
        hooks.creditSupplier = [&](double amount) {
            if (!c.supplier)
                throw RuleError(QStringLiteral("Perkiraan hutang pemasok %1 tidak ada atau bukan perkiraan detail !")
                                    .arg(doc.kodePemasok.trimmed()));
            addSigned(journal, *c.supplier, -amount);
        };
        saved.hutang = postOrderCreditSide(db, journal, receipt, hooks);
    } else {
        if (c.sisa != 0) saved.hutang = writePayable(db, c, saved.nomor);
        payNow();
        if (c.sisa != 0) addSigned(journal, *c.supplier, -c.sisa);
    }
    journal.finish();

    // The document. One number to one supplier, again as this transaction
    // sees the books.
    requireTaxInvoiceOfOneSupplier(db, c.taxInvoice.nomor.toString(), doc.kodePemasok, QStringLiteral("pembelian ini"));
    const QString day = isoDate(doc.tanggal);
    const QString caraBayar = doc.payment == PurchasePayment::Kas    ? QStringLiteral("Kas")
                              : doc.payment == PurchasePayment::Bank ? QStringLiteral("Bank")
                              : doc.payment == PurchasePayment::BG   ? QStringLiteral("BG")
                                                                     : QString();
    const QString tipe = doc.kind == PurchaseKind::Adjustment ? QStringLiteral("p")
                         : fromOrder                          ? QStringLiteral("do")
                                                              : QStringLiteral("bl");
    const QString noRef = doc.kind == PurchaseKind::Adjustment ? doc.noPembelian.trimmed()
                          : fromOrder                          ? QString()
                                                               : doc.referensi;
    db.run(QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                          "biaya_kirim, ppn, totals, uang_muka, uang_muka2, hutang, tipe, no_ref, no_po, cara_bayar, "
                          "no_faktur_pajak, tgl_faktur_pajak, masa_kredit, Status) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'g')"),
           {saved.nomor, day, doc.keterangan, doc.kodePemasok.trimmed(), doc.namaPemasok, c.subtotal, c.biayaKirim,
            c.ppn, c.totals, c.jumlahBayar, c.uangMuka, c.sisa, tipe, textOrNull(noRef),
            textOrNull(fromOrder ? doc.noOrder.trimmed() : QString()), textOrNull(caraBayar), c.taxInvoice.nomor,
            c.taxInvoice.tanggal, c.taxInvoice.masaKredit});

    // The lines, their stock-card rows and the items: each item's quantity,
    // purchase figures and moving-average cost move line by line in memory
    // from the item as this transaction holds it, and are written once per
    // item.
    QHash<QString, ItemNow> items = readItemsNow(db, c.lines);
    struct ItemMove {
        QString key;
        double q = 0;      // small units in (out when negative)
        double total = 0;  // the lines' totals
        double price = 0;  // the last line's price per small unit
    };
    std::vector<ItemMove> moves;
    std::vector<QVariantList> documentLines;
    std::vector<DeliveredLine> delivered;
    for (const PurchaseCheckedLine& line : c.lines) {
        documentLines.push_back({saved.nomor, line.kode, line.nama, line.jumlah, line.satuan, line.harga, line.total, 0,
                                 line.jumlah, line.satuan, line.satuan});
        const QString key = line.kode.trimmed().toLower();
        ItemNow& item = items[key];
        const double factor = line.bigUnit ? bigUnitFactor(item.card.konversi) : 1.0;
        const double q = line.jumlah * factor;
        const double stockAfter = item.stock + q;
        item.hpp = averageCost(item.hpp, stockAfter, q, line.dpp);
        item.stock = stockAfter;

        // A negative line of an adjustment takes goods out.
        const StockMovement movement =
            documentMovement(line.kode, doc.tanggal, saved.nomor, doc.namaPemasok, std::abs(line.jumlah), line.bigUnit,
                             line.harga, line.jumlah < 0 ? StockDirection::Out : StockDirection::In);
        delivered.push_back({movement, item.card, item.stockBefore});

        auto move = std::find_if(moves.begin(), moves.end(), [&key](const ItemMove& m) { return m.key == key; });
        if (move == moves.end()) move = moves.insert(moves.end(), ItemMove{key});
        move->q += q;
        move->total += line.total;
        move->price = line.harga / factor;
    }
    db.insertRows(
        QStringLiteral("dpembelian"),
        QStringLiteral("nomor, kode, nama, jumlah, satuan, harga, total, jml_kembali, sisa, satuan2, satuan3"),
        documentLines);
    for (const ItemMove& m : moves) {
        const ItemNow& item = items[m.key];
        db.run(QStringLiteral("UPDATE barang SET jumlah_akhir = jumlah_akhir + ?, masuk = masuk + ?, "
                              "jumlah_beli = jumlah_beli + ?, total_beli = total_beli + ?, harga_beli = ?, "
                              "tgl_beli = ?, hpp = ? WHERE kode = ?"),
               {m.q, m.q, m.q, m.total, m.price, day, item.hpp, item.card.kode});
    }
    writeStockCard(db, delivered);
    if (fromOrder) {
        const OrderReceiptResult received = receiveOrder(db, receipt);
        saved.orderStatus = received.status;
        saved.orderHutang = received.hutang;
        saved.orderJournal = received.journal;
    }
    return saved;
}

}  // namespace

void checkPurchaseDocument(Database& db, const PurchaseDocument& doc) {
    // The checks are the save's first step: a connection failing here
    // failed a save.
    const Database::SaveStarting saving(db);
    checkedPurchase(db, doc, true);
}

SavedPurchase savePurchase(Database& db, const PurchaseDocument& doc) {
    // What the save reads before its lock is part of the save: a connection
    // failing there failed a save.
    const Database::SaveStarting saving(db);
    const CheckedPurchase checked = checkedPurchase(db, doc, true);
    const TransferKey transfer{doc.transferAsal, doc.transferNomor};
    if (!transfer.nomor.isEmpty()) checkTransferWaiting(db, transfer);
    SavedPurchase saved;
    runLockedSave(db, purchaseFailure(), [&](Database& work) {
        // Its input VAT is credited in its crediting month: one already
        // settled changes what was filed.
        std::vector<QDate> vatDays;
        if (!checked.taxInvoice.masaKredit.isNull())
            vatDays.push_back(fromIsoDate(checked.taxInvoice.masaKredit.toString()));
        SettledVatMonthsCheck vat(work, vatDays, QStringLiteral("Pembelian %1").arg(doc.nomor));
        // Again under the lock: another workstation may have declared the
        // month filed outside the program since the checks.
        if (doc.kind != PurchaseKind::Adjustment) requireCreditingMonthOpenFor(work, doc, checked.taxInvoice);
        // The supplier's name as its record holds it now, not the screen's.
        PurchaseDocument stored = *checked.doc;
        stored.namaPemasok = partyNameOf(work, DocumentParty::Supplier, stored.kodePemasok);
        CheckedPurchase now = checked;
        now.doc = &stored;
        saved = writePurchase(work, now);
        if (!transfer.nomor.isEmpty()) markTransferTaken(work, transfer);
        vat.requireAgreed();
    });
    if (checked.doc->kind == PurchaseKind::FromOrder) notifyPurchaseOrdersChanged();
    return saved;
}

}  // namespace bx
