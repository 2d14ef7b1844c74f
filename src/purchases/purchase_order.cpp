/*
 * Checks, writes, rewrites, deletes, reads and lists purchase orders, and tells listeners when
 * orders change. A save or update first runs checkedPurchaseOrder outside any lock, which turns
 * the document's boxes and grid lines into a CheckedOrder of cleaned amounts and resolved
 * accounts. lockedWrite then runs writePurchaseOrder or rewrite in one locked transaction, on a
 * copy of that order whose supplier name withStoredName reads afresh. A CheckedOrder only points
 * at its document, so the document must outlive it. Deletion uses its own unit of work, and every
 * committed change ends in notifyPurchaseOrdersChanged, which reaches the notifier on its own
 * thread.
 */
#include "purchases/purchase_order.h"

#include "cashbank/bg_step.h"
#include "core/action_rights.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "core/order_freight.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "ledger/posting.h"
#include "masterdata/posting_items.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/line_refusal.h"
#include "platform/values.h"
#include "purchases/purchase_steps.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <cmath>

namespace bx {
namespace {

// Under the lock a broken rule keeps its own text; anything else that goes
// wrong gets the save's failure text with its cause (a storage failure keeps
// its SQL error). Either way everything is rolled back and the lock freed.
SaveFailure orderFailure() {
    return leadBeforeEveryCause(
        QStringLiteral("Ada masalah dalam proses , coba periksa transaksi Anda dan Anda restart program Anda!!"), true);
}

using Account = LinkedAccount;

// Looks up the detail account linked as "umb" and refuses when it is missing. The checks call it
// once so a missing link stops the save before the lock, and the locked write calls it again for
// the account it actually debits.
Account advanceAccount(Database& db) {
    return linkedDetailOrRefuse(db, QStringLiteral("umb"), QStringLiteral("Uang Muka Pembelian"));
}

// One grid line read and checked: the item's code as the item table writes
// it, the unit as typed (trimmed), the line's numbers.
struct CheckedLine {
    QString kode;
    // The name as the grid shows it; only the code and the unit are checked against the item.
    QString nama;
    QString satuan;
    LineAmounts amounts;
};

// Everything the locked write needs, computed once before the lock. `doc` is borrowed, the amounts
// are cleaned money, and `payment` is set only for a down payment paid by cash or bank, never for
// a BG.
struct CheckedOrder {
    const PurchaseOrderDocument* doc = nullptr;
    QString userId;
    // Validity in days, parsed from the Masa Berlaku box.
    int masa = 0;
    QDate kadaluwarsa;
    // Sum of the checked line totals, not the subtotal the frame shows.
    double total = 0;
    double biayaKirim = 0;
    double totals = 0;
    // Rounded down payment; stays 0 on an update, whose down payment comes from the stored header.
    double uangMuka = 0;
    std::vector<CheckedLine> lines;
    std::optional<Account> payment;  // cash or bank account of the down payment
};

// Save checks the down payment and how it is paid; Update skips those checks but requires an order
// number.
enum class Purpose { Save, Update };

// Runs every refusal of a save or update in a fixed order and returns the cleaned order without
// writing anything. Each refusal throws, so the first broken rule is the only one the clerk sees.
CheckedOrder checkedPurchaseOrder(Database& db, const PurchaseOrderDocument& doc, Purpose purpose) {
    CheckedOrder c;
    c.doc = &doc;
    // Rights are checked for the user whose counters number the document, the logged-in user when
    // doc.userId is empty.
    c.userId = effectiveUser(doc.userId);
    requireRight(db, Action::SavePurchaseOrder, c.userId);

    // The dates first, each named: an impossible one is no missing one.
    checkDocumentDates(doc.tanggal, QDate(), false);
    if (!doc.tglKirim.isValid())
        throw ValidationError(QStringLiteral("Tanggal kirim tidak valid !"), QStringLiteral("Pesan"),
                              RefusedBox{QStringLiteral("Tanggal Kirim")});

    bool masaOk = false;
    // An empty or non-numeric validity leaves masaOk false; it is refused after the supplier,
    // description and reference boxes.
    c.masa = doc.masa.trimmed().toInt(&masaOk);
    // A box that is no number yields nullopt here, so only a subtotal that parses as zero is
    // refused before the per-box number checks.
    const std::optional<double> shownSubtotal = amountOf(doc.subtotal);
    if (doc.kodePemasok.trimmed().isEmpty() || doc.namaPemasok.trimmed().isEmpty())
        refuseEmptyBox(QStringLiteral("Pemasok"));
    if (doc.keterangan.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Keterangan"));
    if (doc.referensi.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("No.Reff"));
    if (!masaOk) refuseEmptyBox(QStringLiteral("Masa Berlaku"));
    if (doc.lines.empty()) refuseNoLines();
    if (shownSubtotal && moneyIsZero(*shownSubtotal)) refuseZeroTotal(doc.lines, QStringLiteral("Harga Satuan"));
    checkOrderTerms(doc.tanggal, doc.tglKirim, c.masa);
    if (purpose == Purpose::Update && doc.nomor.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Nomor"));

    // Every money box with its caption for the messages; the pointers let the loops tell the down
    // payment and the remainder apart.
    const std::pair<const QString*, const char*> boxes[] = {{&doc.subtotal, "Sub Total"},
                                                            {&doc.biayaKirim, "Biaya Kirim"},
                                                            {&doc.totals, "Total Seluruhnya"},
                                                            {&doc.uangMuka, "Bayar di Muka"},
                                                            {&doc.sisa, "Sisa"}};
    // First pass: every box must parse, which the later dereferences of amountOf rely on.
    for (const auto& [box, caption] : boxes)
        if (!amountOf(*box)) refuse(QStringLiteral("Nilai %1 bukan angka !").arg(QLatin1String(caption)));
    // Amounts the books hold exactly; only the rest may fall below 0 (a
    // down payment above the order).
    for (const auto& [box, caption] : boxes)
        if (box != &doc.uangMuka) checkAmount(*amountOf(*box), QLatin1String(caption), box == &doc.sisa);
    c.biayaKirim = cleanMoney(*amountOf(doc.biayaKirim));
    // Only a new order books a down payment, so only the save checks it and its way of payment.
    if (purpose == Purpose::Save) {
        // Rounded and cleaned before the comparisons, so a value that rounds to zero needs no
        // payment choice.
        c.uangMuka = cleanMoney(roundMoney(*amountOf(doc.uangMuka)));
        if (c.uangMuka < 0) refuse(QStringLiteral("Uang muka tidak boleh kurang dari 0 !"));
        // The limits are checked on the unrounded box value.
        checkAmount(*amountOf(doc.uangMuka), QStringLiteral("Bayar di Muka"));
        if (c.uangMuka != 0 && doc.payment == PurchasePayment::None)
            throw ValidationError(QStringLiteral("Pilih Cara Pembayaran"), QString());
        if (c.uangMuka != 0 && doc.payment == PurchasePayment::Bank && doc.bank.empty())
            refuse(QStringLiteral("Bank belum dipilih !"));
        if (c.uangMuka != 0 && doc.payment == PurchasePayment::BG && !doc.bg.confirmed)
            refuse(QStringLiteral("Data BG belum diisi !"));
    }

    // All item codes go into one PostingItems lookup before the lines are walked.
    QStringList codes;
    for (const PurchaseOrderLine& line : doc.lines) codes << line.kode;
    const PostingItems items(db, codes, false);
    // Rows count from 1 so each refusal names the grid row the clerk sees.
    int row = 0;
    for (const PurchaseOrderLine& line : doc.lines) {
        ++row;
        CheckedLine l;
        const LineAmounts amounts = readLineAmounts(line.jumlah, line.harga, line.total, row);
        checkGivenLine(amounts.jumlah, amounts.harga, amounts.total, row);
        l.amounts = amounts;
        const PostingItem& item = requireActiveItem(items, line.kode, row, unknownItemText());
        l.kode = item.kode;
        l.nama = line.nama;
        l.satuan = line.satuan.trimmed();
        requireLineUnit(item, l.satuan, row, purchaseUnitRefusal());
        // Summed from the typed line totals and cleaned once after the loop.
        c.total += amounts.total;
        c.lines.push_back(l);
    }
    c.total = cleanMoney(c.total);
    // Example: lines of 100000 and 50000 with freight 10000 give total 150000 and totals 160000.
    c.totals = cleanMoney(c.total + c.biayaKirim);
    checkAmount(roundMoney(c.total), QStringLiteral("Sub Total"));
    checkAmount(roundMoney(c.totals), QStringLiteral("Total Seluruhnya"));

    // The boxes the frame computed must tell the same story as the lines.
    const auto differs = [](const QString& shown, double computed) {
        // An empty box is not compared, so only a shown value that disagrees with the lines is
        // refused.
        return !shown.trimmed().isEmpty() && !moneyEquals(*amountOf(shown), computed);
    };
    // The remainder is compared only on a save, where totals 160000 and down payment 60000 need
    // Sisa 100000; on an update the stored down payment decides it instead.
    if (differs(doc.subtotal, c.total) || differs(doc.totals, c.totals) ||
        (purpose == Purpose::Save && differs(doc.sisa, cleanMoney(c.totals - c.uangMuka))))
        refuse(
            QStringLiteral("Total order tidak sama dengan jumlah baris dan biaya kirim. "
                           "Periksa kembali transaksi Anda !"));
    // A subtotal box left empty escapes the earlier zero check; the computed total catches it
    // here.
    if (moneyIsZero(c.total)) refuseZeroTotal(doc.lines, QStringLiteral("Harga Satuan"));

    // The supplier must exist by its trimmed code; the typed name is not checked, since the stored
    // name replaces it under the lock.
    if (db.firstRow(QStringLiteral("SELECT kode FROM pemasok WHERE kode = ?"), {doc.kodePemasok.trimmed()}).isEmpty())
        refuse(QStringLiteral("Pemasok dengan kode %1 tidak ditemukan !").arg(doc.kodePemasok.trimmed()));

    // Accounts are looked up only for a down payment; advanceAccount is called here only for its
    // refusal, and its result is dropped.
    if (c.uangMuka != 0) {
        advanceAccount(db);
        switch (doc.payment) {
            case PurchasePayment::Kas:
                c.payment = linkedDetailOrRefuse(db, QStringLiteral("kas"), QStringLiteral("Kas"));
                break;
            case PurchasePayment::Bank:
                // The bank's account must be a detail account; an empty result is refused naming
                // the bank's code and account.
                c.payment = detailAccountOf(db, doc.bank.perkiraan);
                if (!c.payment)
                    refuse(QStringLiteral("Perkiraan bank %1 (%2) tidak ada atau bukan perkiraan detail !")
                               .arg(doc.bank.kode, doc.bank.perkiraan));
                break;
            case PurchasePayment::BG:
                // The BG amount is rounded like the down payment before the two are compared.
                if (!moneyEquals(roundMoney(doc.bg.jumlahBayar), c.uangMuka))
                    refuse(QStringLiteral("Jumlah Bayar pada data BG (%1) tidak sama dengan uang muka (%2).\n"
                                          "Isi ulang data BG !")
                               .arg(formatStandard(doc.bg.jumlahBayar), formatStandard(c.uangMuka)));
                // The BG step's checks of its due date and value, before the
                // lock, so they reach the clerk as they are.
                if (const QString no = bgDraftRefusal(doc.bg, c.uangMuka); !no.isEmpty()) refuse(no);
                break;
            // Cannot happen with a down payment, because the save refused a missing payment way
            // above.
            case PurchasePayment::None: break;
        }
    }
    // addDays counts calendar days, so validity 30 puts the expiry thirty days after the order
    // date, across month ends.
    c.kadaluwarsa = doc.tanggal.addDays(c.masa);
    return c;
}

// Writes one dorbeli row per checked line in grid order: nothing is received yet, so jumlah_terima
// is 0, sisa starts at the ordered quantity, and the one unit fills satuan1, satuan2 and satuan3.
void insertOrderLines(Database& db, const QString& noPo, const std::vector<CheckedLine>& lines) {
    for (const CheckedLine& line : lines)
        db.run(QStringLiteral("INSERT INTO dorbeli (no_po, kode_barang, nama_barang, jumlah_order, satuan1, "
                              "jumlah_terima, satuan2, sisa, satuan3, harga, total) "
                              "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
               {noPo, line.kode, line.nama, line.amounts.jumlah, line.satuan, line.satuan, line.amounts.jumlah,
                line.satuan, line.amounts.harga, line.amounts.total});
}

// The amounts shared by save and update; the writer adds number, journal and BG, and rewrite
// replaces the down payment and sisa2.
SavedPurchaseOrder savedOf(const CheckedOrder& c) {
    SavedPurchaseOrder saved;
    saved.total = c.total;
    saved.biayaKirim = c.biayaKirim;
    saved.totals = c.totals;
    saved.uangMuka = c.uangMuka;
    // Example: totals 160000 with down payment 60000 give 100000; a down payment above the order
    // makes it negative.
    saved.sisa2 = cleanMoney(c.totals - c.uangMuka);
    saved.kadaluwarsa = c.kadaluwarsa;
    return saved;
}

// Runs only under the lock. The number is allocated first so the journal, the advance row and the
// header all carry it; the down payment's rows come next, then the header and the lines.
SavedPurchaseOrder writePurchaseOrder(Database& db, const CheckedOrder& c) {
    const PurchaseOrderDocument& doc = *c.doc;
    SavedPurchaseOrder saved = savedOf(c);
    // The frame's number is only a proposal; renumbered reports that the stored number differs
    // from it.
    const DocumentNumber number = numberDocument(db, QStringLiteral("PO"), QStringLiteral("horbeli"),
                                                 QStringLiteral("no_po"), doc.nomor, c.userId);
    saved.nomor = number.nomor;
    saved.renumbered = number.renumbered;

    const QString kodePemasok = doc.kodePemasok.trimmed();
    markPartyUsed(db, DocumentParty::Supplier, kodePemasok);

    if (c.uangMuka != 0) {
        // The down payment: "umb" against cash, the bank or the BG; the
        // header carries the down payment, the sum of its debits.
        JournalWriter journal(
            db, documentJournal(doc.tanggal, saved.nomor, doc.keterangan, c.uangMuka, QString(), c.userId),
            LineMerge::Never);
        // The journal number is read right after the writer is created, before any line is added.
        saved.journal = journal.nomor();
        const Account umb = advanceAccount(db);
        // Debit "umb" by D; the credit of D follows on one of the two branches, so the journal
        // balances.
        journal.add({umb.perkiraan, umb.deskripsi, c.uangMuka, 0});
        if (doc.payment == PurchasePayment::BG) {
            // An own BG given to a supplier names it in both party pairs.
            const BgStep step = documentBgStep(BgDirection::Pay, c.uangMuka, doc.tanggal, saved.nomor, kodePemasok,
                                               doc.namaPemasok, true, c.userId);
            // The BG step books the credit through the same journal; the number of the BG register
            // row it returns is kept.
            saved.bg = postBgStep(db, journal, doc.bg, step).nomor;
        } else {
            // The checks set payment for cash and bank, the only ways that reach this branch.
            journal.add({c.payment->perkiraan, c.payment->deskripsi, 0, c.uangMuka});
        }
        journal.finish();

        // The advance ledger: `sisa` = `kredit` - `debet`, the purchases
        // taken against the order that its down payment does not cover.
        db.run(QStringLiteral("INSERT INTO jhutang (no_ref, kode_pemasok, debet, kredit, sisa) VALUES (?, ?, ?, 0, ?)"),
               {saved.nomor, kodePemasok, c.uangMuka, -c.uangMuka});
    }

    // The header follows the down payment's rows; uang_muka and uang_muka2 both start at the down
    // payment, sisa at 0 and Status at "b".
    db.run(QStringLiteral("INSERT INTO horbeli (no_po, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, total, "
                          "biaya_kirim, totals, tgl_kirim, masa, kadaluwarsa, uang_muka, uang_muka2, sisa2, sisa, "
                          "Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'b')"),
           {saved.nomor, isoDate(doc.tanggal), kodePemasok, doc.namaPemasok, doc.referensi, doc.keterangan, c.total,
            c.biayaKirim, c.totals, dateOrNull(doc.tglKirim), c.masa, isoDate(c.kadaluwarsa), c.uangMuka, c.uangMuka,
            saved.sisa2});
    insertOrderLines(db, saved.nomor, c.lines);
    return saved;
}

QString orderGoneText(const QString& noPo) {
    return QStringLiteral("Order pembelian %1 tidak ditemukan, mungkin sudah dihapus dari komputer lain !").arg(noPo);
}

// Rewrites an order in place under the lock: re-reads the header, refuses an order that is gone,
// not open, partly received or taken into a purchase, then updates the header and replaces all
// lines. The stored down payment stays, and sisa2 is recomputed against the new totals.
SavedPurchaseOrder rewrite(Database& db, const CheckedOrder& c) {
    const PurchaseOrderDocument& doc = *c.doc;
    const QString noPo = doc.nomor.trimmed();
    const QVariantList row = db.firstRow(
        QStringLiteral("SELECT no_po, Status, uang_muka, uang_muka2, kode_pemasok FROM horbeli WHERE no_po = ?"),
        {noPo});
    if (row.isEmpty()) throw RuleError(orderGoneText(noPo), QStringLiteral("Pesan"));
    // abs keeps received quantities of either sign from cancelling out; COALESCE makes an order
    // without lines count as 0.
    const double received =
        db.scalar(QStringLiteral("SELECT COALESCE(sum(abs(jumlah_terima)), 0) FROM dorbeli WHERE no_po = ?"), {noPo})
            .toDouble();
    const int purchases = db.scalar(QStringLiteral("SELECT count(*) FROM hpembelian WHERE no_po = ?"), {noPo}).toInt();
    // Any received quantity or any purchase naming the order stops the rewrite, as does a status
    // other than "b".
    if (!sameText(row[1].toString(), QStringLiteral("b")) || received != 0 || purchases != 0)
        throw RuleError(QStringLiteral("Order pembelian %1 tidak dapat diubah lagi: order sudah tidak terbuka "
                                       "atau sudah ada barang yang diterima !")
                            .arg(noPo),
                        QStringLiteral("Pesan"));
    // The down payment stays as it was paid, with its journal and advance row.
    const double uangMuka = row[2].toDouble();
    const double uangMuka2 = row[3].toDouble();
    // Only once a down payment was paid may the supplier not change, since that payment's rows
    // name the stored supplier.
    if (uangMuka2 != 0 && !sameText(row[4].toString(), doc.kodePemasok))
        throw RuleError(QStringLiteral("Pemasok order %1 tidak dapat diganti: uang muka sudah dibayar kepada "
                                       "pemasok %2 !")
                            .arg(noPo, row[4].toString()),
                        QStringLiteral("Pesan"));

    SavedPurchaseOrder saved = savedOf(c);
    saved.nomor = row[0].toString();
    // The stored uang_muka2 replaces the checked value, e.g. 60000 paid with new totals 200000
    // gives sisa2 140000.
    saved.uangMuka = uangMuka2;
    saved.sisa2 = cleanMoney(c.totals - uangMuka2);
    // Both stored down payment values are written back unchanged and Status stays "b".
    db.run(QStringLiteral("UPDATE horbeli SET tanggal = ?, nama_pemasok = ?, kode_pemasok = ?, no_ref = ?, "
                          "keterangan = ?, total = ?, biaya_kirim = ?, totals = ?, tgl_kirim = ?, masa = ?, "
                          "kadaluwarsa = ?, uang_muka = ?, uang_muka2 = ?, sisa2 = ?, Status = 'b' WHERE no_po = ?"),
           {isoDate(doc.tanggal), doc.namaPemasok, doc.kodePemasok.trimmed(), doc.referensi, doc.keterangan, c.total,
            c.biayaKirim, c.totals, dateOrNull(doc.tglKirim), c.masa, isoDate(c.kadaluwarsa), uangMuka, uangMuka2,
            saved.sisa2, saved.nomor});
    // Old lines are dropped and the checked ones inserted afresh, so after every update the lines
    // are new rows.
    db.run(QStringLiteral("DELETE FROM dorbeli WHERE no_po = ?"), {saved.nomor});
    insertOrderLines(db, saved.nomor, c.lines);
    return saved;
}

// The order as it is written: the supplier's name as its record holds it
// now (read in the save's transaction), never the screen's. `stored`
// holds the document `checked` then points at.
CheckedOrder withStoredName(Database& db, const CheckedOrder& c, PurchaseOrderDocument& stored) {
    stored = *c.doc;
    stored.namaPemasok = partyNameOf(db, DocumentParty::Supplier, stored.kodePemasok);
    CheckedOrder now = c;
    now.doc = &stored;
    return now;
}

// Runs one locked write of an order: a refusal found under the lock keeps
// its own text; anything else that goes wrong gets the save's failure text
// with its cause. Either way everything is rolled back and the lock freed.
template <typename Fn>
SavedPurchaseOrder lockedWrite(Database& db, Fn fn) {
    SavedPurchaseOrder saved;
    // saved is filled only when fn returns; if runLockedSave throws, the notification below is
    // skipped as well.
    runLockedSave(db, orderFailure(), [&](Database& work) { saved = fn(work); });
    // Reached only when runLockedSave returns normally.
    notifyPurchaseOrdersChanged();
    return saved;
}

}  // namespace

// Runs the save's checks without writing, with the connection marked as starting a save for as
// long as `saving` lives.
void checkPurchaseOrderDocument(Database& db, const PurchaseOrderDocument& doc) {
    // The checks are the save's first step: a connection failing here
    // failed a save.
    const Database::SaveStarting saving(db);
    checkedPurchaseOrder(db, doc, Purpose::Save);
}

SavedPurchaseOrder savePurchaseOrder(Database& db, const PurchaseOrderDocument& doc) {
    // Checked before the lock; the lambda captures the checked order by reference, and it and doc
    // outlive the locked write.
    const CheckedOrder checked = checkedPurchaseOrder(db, doc, Purpose::Save);
    return lockedWrite(db, [&checked](Database& d) {
        try {
            PurchaseOrderDocument stored;
            return writePurchaseOrder(d, withStoredName(d, checked, stored));
        } catch (const RuleError& e) {
            // Nothing of a new order is refused on purpose under the lock:
            // whatever stops it (a supplier or account gone meanwhile) is a
            // failure of the save.
            throw ValidationError(e.text());
        }
    });
}

SavedPurchaseOrder updatePurchaseOrder(Database& db, const PurchaseOrderDocument& doc) {
    const CheckedOrder checked = checkedPurchaseOrder(db, doc, Purpose::Update);
    // A RuleError from rewrite is passed on unchanged, so its refusal text reaches the clerk as
    // thrown.
    return lockedWrite(db, [&checked](Database& d) {
        PurchaseOrderDocument stored;
        return rewrite(d, withStoredName(d, checked, stored));
    });
}

// The status read and both deletes share one unit of work; a throw before commit leaves nothing
// committed.
void deletePurchaseOrder(Database& db, const QString& noPo) {
    requireRight(db, Action::DeletePurchaseOrder);
    const QString key = noPo.trimmed();
    {
        UnitOfWork work(db);
        const QVariantList row = db.firstRow(QStringLiteral("SELECT Status FROM horbeli WHERE no_po = ?"), {key});
        if (row.isEmpty()) throw RuleError(orderGoneText(key), QStringLiteral("Pesan"));
        if (sameText(row[0].toString(), QStringLiteral("b")))
            throw RuleError(QStringLiteral("Order pembelian %1 masih terbuka dan tidak dapat dihapus !").arg(key),
                            QStringLiteral("Pesan"));
        // Lines first, then the header; the down payment's journal, its
        // advance row and any BG stay as they are.
        db.run(QStringLiteral("DELETE FROM dorbeli WHERE no_po = ?"), {key});
        // The header delete must hit exactly one row; otherwise the order vanished between the
        // read and the delete and the unit of work is abandoned.
        if (db.execAffected(QStringLiteral("DELETE FROM horbeli WHERE no_po = ?"), {key}) != 1)
            throw RuleError(orderGoneText(key), QStringLiteral("Pesan"));
        work.commit();
    }
    // Reached only after the commit, once the unit of work's scope has closed.
    notifyPurchaseOrdersChanged();
}

// Reads the header by trimmed number, fills each field in the select's column order, then adds the
// freight billed by purchases and the lines by ID.
std::optional<StoredPurchaseOrder> readPurchaseOrder(Database& db, const QString& noPo) {
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT no_po, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, total, biaya_kirim, "
                       "totals, tgl_kirim, masa, kadaluwarsa, uang_muka, uang_muka2, sisa2, sisa, Status "
                       "FROM horbeli WHERE no_po = ?"),
        {noPo.trimmed()});
    if (h.isEmpty()) return std::nullopt;
    StoredPurchaseOrder o;
    o.noPo = h[0].toString();
    o.tanggal = fromIsoDate(h[1].toString());
    o.kodePemasok = h[2].toString();
    o.namaPemasok = h[3].toString();
    o.noRef = h[4].toString();
    o.keterangan = h[5].toString();
    o.total = h[6].toDouble();
    o.biayaKirim = h[7].toDouble();
    o.totals = h[8].toDouble();
    o.tglKirim = fromIsoDate(h[9].toString());
    o.masa = h[10].toInt();
    o.kadaluwarsa = fromIsoDate(h[11].toString());
    o.uangMuka = h[12].toDouble();
    o.uangMuka2 = h[13].toDouble();
    o.sisa2 = h[14].toDouble();
    o.sisa = h[15].toDouble();
    o.status = h[16].toString();
    // Freight the purchases taken from this order carried, read apart from the header.
    o.biayaKirimDitagih = orderFreightBilled(db, OrderSide::Purchase, o.noPo);
    db.eachRow(QStringLiteral("SELECT ID, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_terima, satuan2, "
                              "sisa, satuan3, harga, total FROM dorbeli WHERE no_po = ? ORDER BY ID"),
               {o.noPo}, [&o](const QSqlQuery& q) {
                   StoredPurchaseOrderLine l;
                   l.id = q.value(0).toLongLong();
                   l.kodeBarang = q.value(1).toString();
                   l.namaBarang = q.value(2).toString();
                   l.jumlahOrder = q.value(3).toDouble();
                   l.satuan1 = q.value(4).toString();
                   l.jumlahTerima = q.value(5).toDouble();
                   l.satuan2 = q.value(6).toString();
                   l.sisa = q.value(7).toDouble();
                   l.satuan3 = q.value(8).toString();
                   l.harga = q.value(9).toDouble();
                   l.total = q.value(10).toDouble();
                   o.lines.push_back(l);
               });
    return o;
}

// Both dates are inclusive and compared as ISO text, which orders the same way as the dates.
std::vector<PurchaseOrderListRow> listPurchaseOrders(Database& db, const QString& status, const QDate& from,
                                                     const QDate& to) {
    std::vector<PurchaseOrderListRow> rows;
    db.eachRow(QStringLiteral("SELECT no_po, tanggal, nama_pemasok, totals, uang_muka2, tgl_kirim, keterangan "
                              "FROM horbeli WHERE Status = ? AND tgl_kirim >= ? AND tgl_kirim <= ? "
                              "ORDER BY tgl_kirim, tanggal, no_po"),
               {status, isoDate(from), isoDate(to)}, [&rows](const QSqlQuery& q) {
                   // Fields in the select's column order, dates parsed back from ISO text.
                   rows.push_back({q.value(0).toString(), fromIsoDate(q.value(1).toString()), q.value(2).toString(),
                                   q.value(3).toDouble(), q.value(4).toDouble(), fromIsoDate(q.value(5).toString()),
                                   q.value(6).toString()});
               });
    return rows;
}

PurchaseOrderNotifier& purchaseOrderNotifier() {
    // The function-local static is initialised once even with concurrent first calls; the object
    // is heap-allocated and not deleted here.
    static PurchaseOrderNotifier* notifier = [] {
        auto* n = new PurchaseOrderNotifier;
        // It belongs to the main thread, where the lists that listen live.
        if (QCoreApplication* app = QCoreApplication::instance()) n->moveToThread(app->thread());
        return n;
    }();
    return *notifier;
}

void notifyPurchaseOrdersChanged() {
    PurchaseOrderNotifier& notifier = purchaseOrderNotifier();
    // On the notifier's own thread the signal is emitted at once; from any other thread it is
    // queued to that thread's event loop.
    if (QThread::currentThread() == notifier.thread())
        emit notifier.purchaseOrdersChanged();
    else
        QMetaObject::invokeMethod(&notifier, &PurchaseOrderNotifier::purchaseOrdersChanged, Qt::QueuedConnection);
}

}  // namespace bx
