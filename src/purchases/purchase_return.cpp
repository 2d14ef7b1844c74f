#include "purchases/purchase_return.h"

#include "cashbank/bg_step.h"
#include "cashbank/voucher.h"
#include "core/action_rights.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "core/return_vat.h"
#include "core/save_runner.h"
#include "core/settings.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "ledger/posting.h"
#include "ledger/vat_periods.h"
#include "masterdata/item_units.h"
#include "masterdata/posting_items.h"
#include "masterdata/stock_card.h"
#include "masterdata/warehouse_needs.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/line_refusal.h"
#include "platform/values.h"
#include "purchases/purchase_steps.h"
#include "purchases/supplier_tax_invoice.h"
#include "receivables/open_items.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace bx {
namespace {

// Position of "Membuat Retur Pembelian" in the rights string.

// A failure after the checks: the save's own text (with a blank before the
// marks) and the cause. Everything is rolled back.
const QString kReturnFailure =
    QStringLiteral("Ada masalah dalam proses , coba periksa transaksi Anda dan Anda restart program Anda !!");

bool isZeroQuantity(double q) { return std::abs(q) < 1e-9; }

using Account = LinkedAccount;

bool choseNoPayable(const PurchaseReturnDocument& doc) { return doc.hutang.trimmed().isEmpty(); }
// The return names the purchase its goods come from.
bool namesPurchase(const PurchaseReturnDocument& doc) { return !isBlank(doc.noPembelian); }
bool newNegativePayable(const PurchaseReturnDocument& doc) { return sameText(doc.hutang, QStringLiteral("t")); }

struct ReturnCheckedLine : PurchaseLineItem {
    double jumlah = 0;
    double harga = 0;
    double total = 0;
    double base = 0;  // small units
    qint64 purchaseLine = 0;
};

struct CheckedReturn {
    const PurchaseReturnDocument* doc = nullptr;
    QString userId;
    double subtotal = 0;
    double biayaKirim = 0;
    double ppn = 0;
    double totals = 0;
    double jumlahBayar = 0;
    double sisa = 0;
    std::vector<ReturnCheckedLine> lines;
    Account supplier;
    std::optional<Account> refund;  // cash or bank account
    QString caraBayar;              // "Kas", "Bank", "BG" or empty
    StoredTaxInvoice taxInvoice;    // the supplier's tax invoice of the VAT, or NULL both
};

// The right and the data the frame must hold; then the first reading of the
// amounts.
void checkHead(Database& db, const PurchaseReturnDocument& doc) {
    requireRight(db, Action::SavePurchaseReturn, doc.userId);
    const std::optional<double> shownSubtotal = amountOf(doc.subtotal);
    if (doc.kodePemasok.trimmed().isEmpty() || doc.namaPemasok.trimmed().isEmpty())
        refuseEmptyBox(QStringLiteral("Pemasok"));
    if (doc.keterangan.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Keterangan"));
    if (doc.lines.empty()) refuseNoLines();
    if (shownSubtotal && moneyIsZero(*shownSubtotal)) {
        if (const std::optional<double> vat = amountOf(doc.ppn)) refuseVatWithoutGoods(0, *vat);
        refuseZeroTotal(doc.lines, QStringLiteral("Harga Satuan"));
    }
    if (doc.wholePurchase && doc.noPembelian.trimmed().isEmpty())
        refuseEmptyBox(QStringLiteral("Pilih transaksi pembeliannya"));
}

// How much of a purchase line may still be returned, in small units, and the
// line as stored.
struct PurchaseLineNow {
    qint64 id = 0;
    QString kode;
    ReturnTracking tracking;
};

std::optional<PurchaseLineNow> readPurchaseLine(Database& db, const QString& noPembelian, qint64 id,
                                                const QString& kode) {
    QVariantList row;
    if (id > 0)
        row = db.firstRow(QStringLiteral("SELECT id, kode, jumlah, satuan, jml_kembali, satuan2, sisa, satuan3, harga "
                                         "FROM dpembelian WHERE id = ? AND nomor = ?"),
                          {id, noPembelian});
    else  // a row typed by hand: the item's first line with something left, else its first line
        row = db.firstRow(QStringLiteral("SELECT id, kode, jumlah, satuan, jml_kembali, satuan2, sisa, satuan3, harga "
                                         "FROM dpembelian WHERE nomor = ? AND kode = ? "
                                         "ORDER BY CASE WHEN sisa > 0 THEN 0 ELSE 1 END, id"),
                          {noPembelian, kode});
    if (row.isEmpty() || !sameText(row[1].toString(), kode)) return std::nullopt;
    PurchaseLineNow line;
    line.id = row[0].toLongLong();
    line.kode = row[1].toString();
    line.tracking = {row[2].toDouble(), row[3].toString(), row[4].toDouble(), row[5].toString(),
                     row[6].toDouble(), row[7].toString(), row[8].toDouble()};
    return line;
}

// The line's returnable rest in small units.
double restInSmallUnits(const ReturnTracking& t, const QString& nunit, double konversi) {
    return isSmallUnit(t.satuan3, nunit) ? t.sisa : t.sisa * konversi;
}

// Every row of a return naming its purchase on a line of that purchase (of
// the return's supplier) and not above that line's rest (rows of one line
// added up), its freight and VAT not above what earlier returns left. Run
// before the lock and again inside the transaction under the lock, where the
// rests are read anew: two workstations returning one line cannot together
// return more than was bought.
PurchaseReturnBasis checkAgainstPurchase(Database& db, const PurchaseReturnDocument& doc,
                                         std::vector<ReturnCheckedLine>& lines, double biayaKirim, double ppn,
                                         bool inside) {
    const QString noPembelian = doc.noPembelian.trimmed();
    std::optional<PurchaseReturnBasis> basis;
    try {
        basis = namedReturnPurchase(db, noPembelian, doc.kodePemasok);
    } catch (const ValidationError& e) {
        if (inside) throw RuleError(e.text(), QStringLiteral("Pesan"));
        throw;
    }
    // Freight and VAT never above what earlier returns of the purchase left.
    const auto atMost = [&](double asked, double charge, double taken, const QString& what) {
        const double left = std::max(0.0, roundMoney(charge - taken));
        if (asked <= left || moneyEquals(asked, left)) return;
        const QString text = QStringLiteral("%1 retur (%2) melebihi %1 pembelian %3 yang belum diretur (%4) !")
                                 .arg(what, formatStandard(asked), noPembelian, formatStandard(left));
        if (inside) throw RuleError(text, QStringLiteral("Pesan"));
        refuse(text);
    };
    atMost(biayaKirim, basis->biayaKirim, basis->freightReturned, QStringLiteral("Biaya kirim"));
    atMost(ppn, basis->ppn, basis->vatReturned, QStringLiteral("PPN"));
    std::map<qint64, double> taken;
    int row = 0;
    for (ReturnCheckedLine& line : lines) {
        ++row;
        const std::optional<PurchaseLineNow> source = readPurchaseLine(db, noPembelian, line.purchaseLine, line.kode);
        if (!source)
            refuse(QStringLiteral("Barang %1 pada baris %2 tidak ada pada pembelian %3 !")
                       .arg(line.kode, QString::number(row), noPembelian));
        line.purchaseLine = source->id;
        const QVariantList item = db.firstRow(QStringLiteral("SELECT nunit FROM barang WHERE kode = ?"), {line.kode});
        const QString nunit = item.value(0).toString();
        // Never above the price the purchase put on the goods (net of the
        // VAT inside VAT-inclusive prices), in the row's unit.
        const bool restSmall = isSmallUnit(source->tracking.satuan3, nunit);
        double highest = source->tracking.harga * basis->goodsShare(source->id);
        if (line.bigUnit && restSmall) highest *= line.konversi;
        if (!line.bigUnit && !restSmall) highest /= line.konversi;
        if (line.harga > highest + 0.005 + 1e-9) {
            const QString text =
                QStringLiteral("Harga retur %1 pada baris %2 (%3) melebihi harga pembelian %4 (%5 per %6) !")
                    .arg(line.kode, QString::number(row), formatStandard(line.harga), noPembelian,
                         formatStandard(highest), line.satuan);
            if (inside) throw RuleError(text, QStringLiteral("Pesan"));
            refuse(text);
        }
        const double rest = restInSmallUnits(source->tracking, nunit, line.konversi);
        taken[source->id] += line.base;
        if (taken[source->id] > rest + 1e-9) {
            const QString text = QStringLiteral("Jumlah retur %1 pada baris %2 melebihi sisa pembelian %3 (%4 %5) !")
                                     .arg(line.kode, QString::number(row), noPembelian,
                                          formatQuantity(source->tracking.sisa), source->tracking.satuan3);
            if (inside) throw RuleError(text, QStringLiteral("Pesan"));
            refuse(text);
        }
    }
    return *basis;
}

// The lines that return something: a nota retur rounds the VAT of each.
int returningLines(const std::vector<ReturnCheckedLine>& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const ReturnCheckedLine& l) { return !isZeroQuantity(l.jumlah); }));
}

// The VAT against the share of the goods returned (core/return_vat.h): asked
// when it stands off it, as the clerk typed it.
void checkVatShare(Database& db, const PurchaseReturnDocument& doc, const CheckedReturn& c,
                   const std::optional<PurchaseReturnBasis>& basis) {
    checkReturnVat(
        purchaseReturnVatRule(db, basis), c.subtotal, returningLines(c.lines), c.ppn,
        QStringLiteral("beli|%1|%2").arg(doc.kodePemasok.trimmed(), basis ? basis->nomor : QStringLiteral("-")));
}

// The supplier's tax invoice of the return: as typed, or the purchase's
// when the return names it and none was typed; one supplier to a number. A
// return keeps no crediting month: its VAT is taken off where it is made.
StoredTaxInvoice returnTaxInvoice(Database& db, const PurchaseReturnDocument& doc, double vat) {
    const TypedTaxInvoice typed =
        carriedTaxInvoice(db, doc.noPembelian.trimmed(), {doc.noFakturPajak, doc.tglFakturPajak, {}}, vat);
    StoredTaxInvoice invoice =
        checkSupplierTaxInvoice(typed.number, typed.date, vat, QStringLiteral("retur pembelian"));
    invoice.masaKredit = QVariant(QMetaType(QMetaType::QString));
    requireTaxInvoiceOfOneSupplier(db, invoice.nomor.toString(), doc.kodePemasok,
                                   QStringLiteral("retur pembelian ini"));
    return invoice;
}

CheckedReturn checkedPurchaseReturn(Database& db, const PurchaseReturnDocument& doc) {
    CheckedReturn c;
    c.doc = &doc;
    c.userId = effectiveUser(doc.userId);
    checkHead(db, doc);
    checkDocumentDates(doc.tanggal, QDate(), false);

    const std::pair<const QString*, const char*> boxes[] = {
        {&doc.subtotal, "Total"},          {&doc.biayaKirim, "Biaya Kirim"}, {&doc.ppn, "PPN"},
        {&doc.totals, "Total Seluruhnya"}, {&doc.jumlahBayar, "Jumlah"},     {&doc.sisa, "Sisa"}};
    for (const auto& [box, caption] : boxes)
        if (!amountOf(*box)) refuse(QStringLiteral("Nilai %1 bukan angka !").arg(QLatin1String(caption)));
    c.biayaKirim = *amountOf(doc.biayaKirim);
    c.ppn = *amountOf(doc.ppn);
    c.jumlahBayar = cleanMoney(*amountOf(doc.jumlahBayar));
    if (c.jumlahBayar < 0) refuse(QStringLiteral("Jumlah pengembalian tidak boleh negatif !"));
    checkAmount(c.biayaKirim, QStringLiteral("Biaya Kirim"));
    checkAmount(c.ppn, QStringLiteral("PPN"));
    checkAmount(c.jumlahBayar, QStringLiteral("Jumlah"));
    c.taxInvoice = returnTaxInvoice(db, doc, c.ppn);

    QStringList codes;
    for (const PurchaseReturnLine& line : doc.lines) codes << line.kode;
    const PostingItems items(db, codes, false);
    SaveAccounts accounts(db);
    int row = 0;
    for (const PurchaseReturnLine& line : doc.lines) {
        ++row;
        ReturnCheckedLine l;
        const LineAmounts amounts = readLineAmounts(line.jumlah, line.harga, line.total, row);
        if (amounts.jumlah < 0) refuse(QStringLiteral("Jumlah retur pada baris %1 tidak boleh negatif !").arg(row));
        l.jumlah = amounts.jumlah;
        l.harga = amounts.harga;
        l.total = amounts.total;
        // What the books hold exactly, and a total that is quantity x price.
        // A row of 0 (a line returned in full earlier) carries no amount.
        // The quantity first: a quantity above its limit also makes a total
        // above the amounts' one, and the refusal names what was typed wrong.
        const QString where = lineLabel(row);
        if (!isZeroQuantity(l.jumlah)) checkQuantity(l.jumlah, QStringLiteral("Jumlah pada ") + where);
        checkAmount(l.harga, QStringLiteral("Harga pada ") + where);
        checkAmount(l.total, QStringLiteral("Total pada ") + where);
        if (isZeroQuantity(l.jumlah) && !moneyIsZero(l.total))
            refuse(QStringLiteral("Jumlah pada %1 harus lebih dari 0 !").arg(where));
        checkLineTotal(l.jumlah, l.harga, l.total, row);
        l.purchaseLine = line.purchaseLine;

        static_cast<PurchaseLineItem&>(l) =
            requirePurchaseLineItem(items, accounts, line.kode, line.nama, line.satuan, row, LineItemStatus::Any);
        l.base = l.bigUnit ? l.jumlah * l.konversi : l.jumlah;
        c.subtotal += l.total;
        c.lines.push_back(l);
    }
    std::optional<PurchaseReturnBasis> basis;
    if (namesPurchase(doc)) basis = checkAgainstPurchase(db, doc, c.lines, c.biayaKirim, c.ppn, false);

    // The totals worked out of the lines: the journal's debits (refund and
    // rest) then equal its credits (goods, freight, VAT).
    c.subtotal = cleanMoney(c.subtotal);
    c.totals = cleanMoney(c.subtotal + c.biayaKirim + c.ppn);
    c.sisa = cleanMoney(c.totals - c.jumlahBayar);
    if (c.sisa == 0 && c.jumlahBayar != 0) c.jumlahBayar = c.totals;
    if (moneyIsZero(c.subtotal)) {
        refuseVatWithoutGoods(c.subtotal, c.ppn);
        refuseZeroTotal(doc.lines, QStringLiteral("Harga Satuan"));
    }
    checkAmount(c.subtotal, QStringLiteral("Total"));
    checkAmount(c.totals, QStringLiteral("Total Seluruhnya"));
    if (c.sisa < 0) refuse(QStringLiteral("Sisa tidak boleh negatif !"), QStringLiteral("PESAN"));
    // The boxes as shown (an empty box is 0) against the lines' sums.
    checkSum(*amountOf(doc.subtotal), c.subtotal, QStringLiteral("Total"));
    const std::pair<const QString*, std::pair<const char*, double>> sums[] = {
        {&doc.totals, {"Total Seluruhnya", c.totals}}, {&doc.sisa, {"Sisa", c.sisa}}};
    for (const auto& [box, expected] : sums)
        if (!moneyEquals(*amountOf(*box), expected.second))
            refuse(QStringLiteral("Total retur tidak sama dengan jumlah baris, biaya kirim dan PPN: %1 %2, "
                                  "seharusnya %3. Periksa kembali transaksi Anda !")
                       .arg(QLatin1String(expected.first), formatStandard(*amountOf(*box)),
                            formatStandard(expected.second)));
    if (c.sisa != 0 && choseNoPayable(doc)) refuse(purchaseReturnQuestion(), QStringLiteral("PESAN"));

    // The refund's way.
    const QString combo = doc.caraBayar.trimmed();
    for (const char* way : {"Kas", "Bank", "BG"})
        if (sameText(combo, QLatin1String(way))) c.caraBayar = QLatin1String(way);
    if (c.jumlahBayar != 0) {
        switch (doc.refund) {
            case ReturnRefund::None: throw ValidationError(QStringLiteral("Pilih Cara Pembayaran"), QString());
            case ReturnRefund::Kas:
                c.refund = accounts.linkedOrRefuse(QStringLiteral("kas"), QStringLiteral("Kas"));
                break;
            case ReturnRefund::Bank:
                if (doc.bank.empty()) refuse(QStringLiteral("Bank belum dipilih !"));
                c.refund = accounts.detailOf(doc.bank.perkiraan);
                if (!c.refund)
                    refuse(QStringLiteral("Perkiraan bank %1 (%2) tidak ada atau bukan perkiraan detail !")
                               .arg(doc.bank.kode, doc.bank.perkiraan));
                break;
            case ReturnRefund::BG:
                if (!doc.bg.confirmed) refuse(QStringLiteral("Data BG belum diisi !"));
                if (!moneyEquals(roundMoney(doc.bg.jumlahBayar), roundMoney(c.jumlahBayar)))
                    refuse(QStringLiteral("Jumlah Bayar pada data BG (%1) tidak sama dengan jumlah pengembalian (%2).\n"
                                          "Isi ulang data BG !")
                               .arg(formatStandard(doc.bg.jumlahBayar), formatStandard(c.jumlahBayar)));
                // The BG step's checks of its due date and value, before the
                // lock, so they reach the clerk as they are.
                if (const QString no = bgDraftRefusal(doc.bg, c.jumlahBayar); !no.isEmpty()) refuse(no);
                accounts.linkedOrRefuse(QStringLiteral("bg"), QStringLiteral("BG Masuk"));
                break;
        }
    }

    const QVariantList supplier =
        db.firstRow(QStringLiteral("SELECT kode, perkiraan FROM pemasok WHERE kode = ?"), {doc.kodePemasok.trimmed()});
    if (supplier.isEmpty())
        refuse(QStringLiteral("Pemasok dengan kode %1 tidak ditemukan !").arg(doc.kodePemasok.trimmed()));
    const std::optional<Account> supplierAccount = accounts.detailOf(supplier[1].toString());
    if (!supplierAccount && (c.sisa != 0 || doc.refund == ReturnRefund::Kas || doc.refund == ReturnRefund::Bank))
        refuse(QStringLiteral("Perkiraan hutang pemasok %1 (%2) tidak ada atau bukan perkiraan detail !")
                   .arg(supplier[0].toString(), supplier[1].toString()));
    if (supplierAccount) c.supplier = *supplierAccount;

    // The payable chosen to be cut: still open, this supplier's, and not
    // smaller than the rest.
    if (c.sisa != 0 && !newNegativePayable(doc)) {
        const std::optional<OpenItemNow> payable = readOpenItem(db, OpenItemSide::Payable, doc.hutang);
        if (!payable || !payable->open || !sameText(payable->partyCode, doc.kodePemasok))
            refuse(QStringLiteral("Hutang %1 sudah tidak terbuka untuk pemasok ini. Pilih hutang lagi !")
                       .arg(doc.hutang.trimmed()));
        const QString refusal = openItemRefusal(OpenItemSide::Payable, payable->item.sisa, c.sisa);
        if (!refusal.isEmpty()) refuse(refusal, QString());
    }
    if (c.biayaKirim != 0) accounts.linkedOrRefuse(QStringLiteral("bkb"), QStringLiteral("Biaya Kirim Pembelian"));
    if (c.ppn != 0) accounts.linkedOrRefuse(QStringLiteral("pb"), QStringLiteral("PPN Pembelian"));
    // Last: a question comes after every refusal.
    checkVatShare(db, doc, c, basis);
    return c;
}

void addLine(JournalWriter& journal, const Account& account, double debet, double kredit) {
    if (moneyIsZero(debet) && moneyIsZero(kredit)) return;
    journal.add({account.perkiraan, account.deskripsi, debet, kredit});
}

// The cash or bank voucher of a refund: money in from the supplier. The
// return's own journal carries its debit, so the voucher posts none.
QString writeRefundVoucher(Database& db, const CheckedReturn& c, const QString& nomor) {
    const PurchaseReturnDocument& doc = *c.doc;
    VoucherEntry entry;
    const bool bank = doc.refund == ReturnRefund::Bank;
    entry.kind = bank ? VoucherKind::BankIn : VoucherKind::CashIn;
    entry.tanggal = doc.tanggal;
    entry.noRef = nomor;
    entry.keterangan = doc.keterangan;
    entry.perkiraan = c.refund->perkiraan;
    entry.deskripsi = c.refund->deskripsi;
    if (bank) {
        entry.kodeBank = doc.bank.kode;
        entry.namaBank = doc.bank.nama;
    }
    entry.lines.push_back({c.supplier.perkiraan, c.supplier.deskripsi, c.jumlahBayar});
    entry.userId = c.userId;
    entry.postJournal = false;
    return writeVoucher(db, entry).nomor;
}

// The chosen payable cut by the rest: a "PY" payment of the rest, the
// payable read again inside the transaction.
QString cutPayable(Database& db, const CheckedReturn& c, const QString& nomor, const QString& bgNo) {
    const PurchaseReturnDocument& doc = *c.doc;
    const std::optional<OpenItemNow> payable = readOpenItem(db, OpenItemSide::Payable, doc.hutang);
    if (!payable || !payable->open || !sameText(payable->partyCode, doc.kodePemasok) ||
        !openItemRefusal(OpenItemSide::Payable, payable->item.sisa, c.sisa).isEmpty())
        throw RuleError(QStringLiteral("Hutang %1 sudah dibayar atau sisanya berubah. Pilih hutang lagi !")
                            .arg(doc.hutang.trimmed()),
                        QStringLiteral("Pesan"));
    const QString day = isoDate(doc.tanggal);
    const QString py =
        allocateDocNumberIn(db, QStringLiteral("PY"), QStringLiteral("bhutang"), QStringLiteral("nomor"), c.userId);
    const QString keterangan = QStringLiteral("retur- ") + nomor;
    const QString cara = c.caraBayar.isEmpty() ? QStringLiteral("Kas") : c.caraBayar;
    const QVariant none{QMetaType(QMetaType::QString)};
    db.run(QStringLiteral("INSERT INTO bhutang (nomor, tanggal, kode_pemasok, pemasok, jumlah, cara_bayar, kode_bank, "
                          "no_bg, keterangan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {py, day, doc.kodePemasok.trimmed(), doc.namaPemasok, c.sisa, cara,
            doc.refund == ReturnRefund::Bank ? QVariant(doc.bank.kode) : none,
            doc.refund == ReturnRefund::BG ? QVariant(bgNo) : none, keterangan});
    const double before = payable->item.sisa;
    double after = before - c.sisa;
    const bool settled = moneyIsZero(after);
    if (settled) after = 0;
    db.run(QStringLiteral("INSERT INTO dbhutang (nomor, no_ref, keterangan, jumlah, sebelumnya, sisa, tanggal_pt, "
                          "tanggal_py) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {py, payable->item.noRef, keterangan, c.sisa, before, after, payable->item.tanggal, day});
    // Relative to the stored row; "l" once nothing is left.
    db.run(QStringLiteral("UPDATE hutang SET debet = debet + ?, sisa = CASE WHEN ? = 1 THEN 0 ELSE sisa - ? END, "
                          "Status = CASE WHEN ? = 1 THEN 'l' ELSE Status END WHERE nomor = ?"),
           {c.sisa, settled ? 1 : 0, c.sisa, settled ? 1 : 0, payable->item.nomor});
    return py;
}

// The rest as a new negative payable: no due date and no history line.
QString writeNegativePayable(Database& db, const CheckedReturn& c, const QString& nomor) {
    const PurchaseReturnDocument& doc = *c.doc;
    return writeSupplierPayable(db, {doc.kodePemasok.trimmed(), doc.namaPemasok, nomor, doc.keterangan, doc.tanggal,
                                     QDate(), -c.sisa, c.userId});
}

SavedPurchaseReturn writePurchaseReturn(Database& db, CheckedReturn& c) {
    const PurchaseReturnDocument& doc = *c.doc;
    SavedPurchaseReturn saved;
    reportFigures(saved, c);

    const DocumentNumber number = numberDocument(db, QStringLiteral("PR"), QStringLiteral("hrbeli"),
                                                 QStringLiteral("nomor"), doc.nomor, c.userId);
    saved.nomor = number.nomor;
    saved.renumbered = number.renumbered;

    markPartyUsed(db, DocumentParty::Supplier, doc.kodePemasok);
    // The purchase lines' rests as they stand now.
    // The VAT's share against what earlier returns left now.
    if (namesPurchase(doc))
        checkVatShare(db, doc, c, checkAgainstPurchase(db, doc, c.lines, c.biayaKirim, c.ppn, true));

    JournalWriter journal(
        db, documentJournal(doc.tanggal, saved.nomor, doc.keterangan, c.totals, journal_kind::Purchase, c.userId),
        LineMerge::Never);
    saved.journal = journal.nomor();

    // The refund.
    QString bgNo;
    if (c.jumlahBayar != 0) {
        if (doc.refund == ReturnRefund::BG) {
            // A BG from a supplier names it in both party pairs.
            const BgStep step = documentBgStep(BgDirection::Receive, c.jumlahBayar, doc.tanggal, saved.nomor,
                                               doc.kodePemasok.trimmed(), doc.namaPemasok, true, c.userId);
            saved.bg = postBgStep(db, journal, doc.bg, step).nomor;
            bgNo = doc.bg.noBg;
        } else {
            addLine(journal, *c.refund, c.jumlahBayar, 0);
            saved.voucher = writeRefundVoucher(db, c, saved.nomor);
        }
    }
    // The rest: the supplier's account, and the payable it cuts or becomes.
    if (c.sisa != 0) {
        addLine(journal, c.supplier, c.sisa, 0);
        if (newNegativePayable(doc)) {
            saved.hutang = writeNegativePayable(db, c, saved.nomor);
        } else {
            saved.pembayaran = cutPayable(db, c, saved.nomor, bgNo);
            saved.hutang = doc.hutang.trimmed();
        }
    }
    // The goods per inventory account, in the order the accounts first come.
    // The goods go out: the credit side, per inventory account.
    AccountSums goods;
    for (const ReturnCheckedLine& line : c.lines)
        goods.add(line.inventory.perkiraan, line.inventory.deskripsi, line.total);
    for (const AccountSums::Entry& e : goods.entries()) addSigned(journal, {e.perkiraan, e.deskripsi}, -e.amount);
    if (c.biayaKirim != 0)
        addSigned(journal, linkedDetailOrRefuse(db, QStringLiteral("bkb"), QStringLiteral("Biaya Kirim Pembelian")),
                  -c.biayaKirim);
    if (c.ppn != 0)
        addSigned(journal, linkedDetailOrRefuse(db, QStringLiteral("pb"), QStringLiteral("PPN Pembelian")), -c.ppn);
    journal.finish();

    // The document. One number to one supplier, again as this transaction
    // sees the books.
    requireTaxInvoiceOfOneSupplier(db, c.taxInvoice.nomor.toString(), doc.kodePemasok,
                                   QStringLiteral("retur pembelian ini"));
    const QString day = isoDate(doc.tanggal);
    const QVariant none{QMetaType(QMetaType::QString)};
    db.run(QStringLiteral("INSERT INTO hrbeli (nomor, tanggal, no_trans, keterangan, kode_pemasok, pemasok, "
                          "cara_bayar, total, biaya_kirim, ppn, totals, no_faktur_pajak, tgl_faktur_pajak) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {saved.nomor, day, namesPurchase(doc) ? doc.noPembelian.trimmed() : QStringLiteral("-"), doc.keterangan,
            doc.kodePemasok.trimmed(), doc.namaPemasok, c.caraBayar.isEmpty() ? none : QVariant(c.caraBayar),
            c.subtotal, c.biayaKirim, c.ppn, c.totals, c.taxInvoice.nomor, c.taxInvoice.tanggal});

    // The items as this transaction holds them, before the goods go out.
    QStringList codes;
    for (const ReturnCheckedLine& line : c.lines) codes << line.kode;
    const PostingItems items(db, codes, true);
    std::vector<DeliveredLine> delivered;
    for (const ReturnCheckedLine& line : c.lines) {
        if (!isZeroQuantity(line.jumlah))
            db.run(QStringLiteral("INSERT INTO drbeli (nomor, kode, nama, jumlah, satuan, harga, total) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {saved.nomor, line.kode, line.nama, line.jumlah, line.satuan, line.harga, line.total});

        const PostingItem* item = items.find(line.kode);
        if (!item) throw RuleError(QStringLiteral("Barang dengan kode %1 tidak ditemukan !").arg(line.kode));
        if (namesPurchase(doc)) {
            const std::optional<PurchaseLineNow> source =
                readPurchaseLine(db, doc.noPembelian.trimmed(), line.purchaseLine, line.kode);
            if (!source) throw RuleError(QStringLiteral("Baris pembelian %1 tidak ditemukan !").arg(line.kode));
            ReturnTracking t = source->tracking;
            if (trackReturn(t, line.jumlah, line.bigUnit, item->nunit, item->bunit, line.konversi))
                db.run(QStringLiteral("UPDATE dpembelian SET jml_kembali = ?, satuan2 = ?, sisa = ?, satuan3 = ?, "
                                      "harga = ? WHERE id = ?"),
                       {t.jmlKembali, t.satuan2, t.sisa, t.satuan3, t.harga, source->id});
        }

        const StockMovement movement = documentMovement(line.kode, doc.tanggal, saved.nomor, doc.namaPemasok,
                                                        line.jumlah, line.bigUnit, line.harga, StockDirection::Out);
        db.run(QStringLiteral("UPDATE barang SET jumlah_akhir = jumlah_akhir - ? WHERE kode = ?"),
               {line.jumlah * (line.bigUnit ? bigUnitFactor(item->konversi) : 1.0), line.kode});
        delivered.push_back(deliveredLine(movement, *item));

        // The item as this transaction holds it after the movement.
        const QVariantList now = db.firstRow(
            QStringLiteral("SELECT hpp, jumlah_akhir, jumlah_etalase FROM barang WHERE kode = ?"), {line.kode});
        const double hpp = now[0].toDouble();
        const double stockAfter = now[1].toDouble() + now[2].toDouble();
        db.run(QStringLiteral("UPDATE barang SET keluar = keluar + ?, jumlah_beli = jumlah_beli - ?, "
                              "total_beli = total_beli - ?, hpp = ? WHERE kode = ?"),
               {line.base, line.base, line.total, costAfterReturn(hpp, stockAfter, line.base, line.total), line.kode});
    }
    writeStockCard(db, delivered);
    return saved;
}

}  // namespace

QString purchaseReturnQuestion() {
    return QStringLiteral(
        "       Jika sisa pembayaran tidak digabungkan dengan\n"
        " hutang yang lain, maka akan disimpan dalam jumlah negatif ! ");
}

bool purchaseReturnAsks(Database& db, const PurchaseReturnDocument& doc) {
    checkHead(db, doc);
    // A tax invoice the save would refuse is named before the question.
    if (const std::optional<double> vat = amountOf(doc.ppn)) returnTaxInvoice(db, doc, *vat);
    if (!choseNoPayable(doc)) return false;
    const std::optional<double> rest = amountOf(doc.sisa);
    if (rest && moneyIsZero(*rest)) return false;
    // Every other refusal of the save comes before the question (a line
    // above what is left of its purchase among them): checked as if the
    // clerk answered "Ya".
    PurchaseReturnDocument answered = doc;
    answered.hutang = QStringLiteral("t");
    checkedPurchaseReturn(db, answered);
    return true;
}

void checkPurchaseReturn(Database& db, const PurchaseReturnDocument& doc) {
    // The checks are the save's first step: a connection failing here
    // failed a save.
    const Database::SaveStarting saving(db);
    checkedPurchaseReturn(db, doc);
}

SavedPurchaseReturn savePurchaseReturn(Database& db, const PurchaseReturnDocument& doc) {
    // What the save reads before its lock is part of the save: a connection
    // failing there failed a save.
    const Database::SaveStarting saving(db);
    CheckedReturn checked = checkedPurchaseReturn(db, doc);
    SavedPurchaseReturn saved;
    runLockedSave(db, leadBeforeEveryCause(kReturnFailure), [&](Database& work) {
        // Its VAT comes off the month it is made in, or, made before its
        // purchase was credited, off that purchase's crediting month: either
        // already settled changes what was filed when its figures move.
        std::vector<QDate> vatDays;
        if (!moneyIsZero(checked.ppn)) {
            vatDays.push_back(doc.tanggal);
            if (!isBlank(doc.noPembelian))
                vatDays.push_back(
                    fromIsoDate(work.scalar(QStringLiteral("SELECT masa_kredit FROM hpembelian WHERE nomor = ?"),
                                            {doc.noPembelian.trimmed()})
                                    .toString()
                                    .left(10)));
        }
        SettledVatMonthsCheck vat(work, vatDays, QStringLiteral("Retur pembelian %1").arg(doc.nomor));
        // The supplier's name as its record holds it now, not the screen's.
        PurchaseReturnDocument stored = *checked.doc;
        stored.namaPemasok = partyNameOf(work, DocumentParty::Supplier, stored.kodePemasok);
        CheckedReturn now = checked;
        now.doc = &stored;
        saved = writePurchaseReturn(work, now);
        vat.requireAgreed();
    });
    return saved;
}

bool trackReturn(ReturnTracking& t, double q, bool returnedBig, const QString& nunit, const QString& bunit,
                 double konversi) {
    const double k = bigUnitFactor(konversi);
    const bool boughtSmall = isSmallUnit(t.satuan, nunit);
    const bool boughtBig = isBigUnit(t.satuan, nunit, bunit);
    const bool nothingYet = isZeroQuantity(t.jmlKembali);
    const bool countedSmall = isSmallUnit(t.satuan2, nunit);
    const bool countedBig = isBigUnit(t.satuan2, nunit, bunit);
    const auto toSmallUnits = [&] {
        t.satuan2 = nunit;
        t.satuan3 = nunit;
        t.harga = t.harga / k;
    };
    if (!returnedBig && boughtSmall) {
        t.jmlKembali += q;
        t.sisa = t.jumlah - t.jmlKembali;
    } else if (!returnedBig && boughtBig) {
        if (nothingYet) {
            t.jmlKembali = q;
            toSmallUnits();
        } else if (countedSmall) {
            t.jmlKembali += q;
        } else if (countedBig) {
            t.jmlKembali = k * t.jmlKembali + q;
            toSmallUnits();
        } else {
            return false;
        }
        t.sisa = k * t.jumlah - t.jmlKembali;
    } else if (returnedBig && boughtBig) {
        if (nothingYet) {
            t.jmlKembali = q;
            t.sisa = t.jumlah - t.jmlKembali;
        } else if (countedBig) {
            t.jmlKembali += q;
            t.sisa = t.jumlah - t.jmlKembali;
        } else if (countedSmall) {
            t.jmlKembali += k * q;
            t.sisa = k * t.jumlah - t.jmlKembali;
        } else {
            return false;
        }
    } else if (returnedBig && boughtSmall && countedSmall) {
        t.jmlKembali += k * q;
        t.sisa = t.jumlah - t.jmlKembali;
    } else {
        return false;
    }
    return true;
}

double PurchaseReturnBasis::goodsShare(qint64 lineId) const {
    if (vatInside <= 0 || taxedLines <= 0) return 1.0;
    if (std::find(taxed.begin(), taxed.end(), lineId) == taxed.end()) return 1.0;
    return 1.0 - vatInside / taxedLines;
}

std::optional<PurchaseReturnBasis> readPurchaseReturnBasis(Database& db, const QString& nomor) {
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT nomor, total, biaya_kirim, ppn, kode_pemasok FROM hpembelian WHERE nomor = ?"),
        {nomor.trimmed()});
    if (h.isEmpty()) return std::nullopt;
    PurchaseReturnBasis b;
    b.nomor = h[0].toString();
    b.goodsTotal = h[1].toDouble();
    b.biayaKirim = h[2].toDouble();
    b.ppn = h[3].toDouble();
    b.kodePemasok = h[4].toString().trimmed();
    const QVariantList returned = db.firstRow(
        QStringLiteral("SELECT COALESCE(sum(biaya_kirim), 0), COALESCE(sum(ppn), 0) FROM hrbeli WHERE no_trans = ?"),
        {b.nomor});
    b.freightReturned = returned.value(0).toDouble();
    b.vatReturned = returned.value(1).toDouble();

    double lines = 0;
    std::vector<std::pair<qint64, double>> all;
    db.eachRow(QStringLiteral("SELECT d.id, d.total, b.ppn FROM dpembelian d LEFT JOIN barang b ON b.kode = d.kode "
                              "WHERE d.nomor = ? ORDER BY d.id"),
               {b.nomor}, [&](const QSqlQuery& q) {
                   const double total = q.value(1).toDouble();
                   lines += total;
                   all.push_back({q.value(0).toLongLong(), total});
                   if (q.value(2).toString().trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0) {
                       b.taxed.push_back(q.value(0).toLongLong());
                       b.taxedLines += total;
                   }
               });
    // Lines that add up to more than the goods total hold VAT in their prices.
    const double inside = roundMoney(lines - b.goodsTotal);
    if (inside > 0 && !moneyIsZero(inside)) {
        b.vatInside = inside;
        if (b.taxedLines <= inside) {  // no taxable item any more: every line carried it
            b.taxed.clear();
            b.taxedLines = 0;
            for (const auto& [id, total] : all) {
                b.taxed.push_back(id);
                b.taxedLines += total;
            }
        }
    }
    return b;
}

PurchaseReturnBasis namedReturnPurchase(Database& db, const QString& nomor, const QString& kodePemasok) {
    const QString named = nomor.trimmed();
    std::optional<PurchaseReturnBasis> basis = readPurchaseReturnBasis(db, named);
    if (!basis) refuse(QStringLiteral("Pembelian %1 tidak ditemukan !").arg(named));
    const QString supplier = kodePemasok.trimmed();
    if (!supplier.isEmpty() && !sameText(basis->kodePemasok, supplier))
        refuse(QStringLiteral("Pembelian %1 dari pemasok %2, bukan dari pemasok %3 !")
                   .arg(basis->nomor, basis->kodePemasok, supplier));
    return *basis;
}

QString unnamedReturnVatNote() {
    return QStringLiteral(
        "Retur tanpa nomor pembelian: PPN-nya mengurangi PPN Masukan yang sudah dikreditkan pada masa retur. "
        "Bila PPN pembeliannya belum dikreditkan, isi nomor pembeliannya.");
}

ReturnCharges proposeReturnCharges(const PurchaseReturnBasis& basis, double returnedValue) {
    ReturnCharges r;
    r.biayaKirim =
        returnChargeShare(basis.biayaKirim, basis.biayaKirim - basis.freightReturned, basis.goodsTotal, returnedValue);
    r.ppn = returnVatShare(purchaseReturnVatRule(QString(), basis), returnedValue);
    return r;
}

ReturnVatRule purchaseReturnVatRule(const QString& vatRate, const std::optional<PurchaseReturnBasis>& basis) {
    if (!basis) return ratedReturnVatRule(vatRate);
    return documentReturnVatRule(QStringLiteral("pembelian ") + basis->nomor, basis->goodsTotal, basis->ppn,
                                 basis->ppn - basis->vatReturned);
}

ReturnVatRule purchaseReturnVatRule(Database& db, const std::optional<PurchaseReturnBasis>& basis) {
    return purchaseReturnVatRule(basis ? QString() : settingValue(db, QStringLiteral("p6")), basis);
}

double costAfterReturn(double hpp, double stockAfter, double base, double total) {
    if (stockAfter <= 0) return hpp;
    const double result = ((stockAfter + base) * hpp - total) / stockAfter;
    if (!std::isfinite(result) || result < 0) return hpp;
    return result;
}

std::vector<StockCheckResult> checkWarehouseStock(Database& db, const std::vector<StockCheckLine>& lines,
                                                  StockCheckKind kind) {
    std::vector<WarehouseNeedLine> asked;
    for (const StockCheckLine& line : lines) asked.push_back({line.kode, line.nama, line.jumlah, line.satuan});
    std::vector<StockCheckResult> results;
    for (const WarehouseNeed& need : warehouseNeeds(db, asked)) {
        // Quantities compared to a millionth of a unit.
        const bool shortage =
            kind == StockCheckKind::Return ? need.wanted > need.available + 1e-6 : need.available + need.wanted < -1e-6;
        results.push_back({need.kode, need.nama, need.wanted, need.available, shortage});
    }
    return results;
}

}  // namespace bx
