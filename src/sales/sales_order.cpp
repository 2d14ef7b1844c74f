/*
 * Saves, corrects, deletes and reads sales orders, which are kept as chains of versions in
 * `horjual` with their lines in `dorjual`. Each save runs its whole check once on `db` outside the
 * lock, so a refusal writes nothing. It then runs the same check again inside `lockedOrderSave`'s
 * transaction on the working connection before writing. `postDownPayment` posts any down payment
 * as a journal debiting cash, bank or a BG step and crediting "umj", plus a `jpiutang` row. After
 * each commit, `notifySalesOrdersChanged` calls every function registered in the process-wide
 * listener list.
 */
#include "sales/sales_order.h"

#include "cashbank/bg_register.h"
#include "cashbank/bg_step.h"
#include "core/action_rights.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "core/login_state.h"
#include "core/order_freight.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "ledger/posting.h"
#include "masterdata/item_units.h"
#include "masterdata/posting_items.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/line_refusal.h"
#include "platform/values.h"

#include <QHash>
#include <cmath>
#include <map>

namespace bx {

namespace {

// Keeps only the first ten characters, so a stored value that holds both date and time is read as
// its yyyy-MM-dd part. A value that does not parse gives an invalid QDate.
QDate orderDateOf(const QVariant& value) { return QDate::fromString(value.toString().left(10), Qt::ISODate); }

// The way a down payment is paid, checked for this document.
struct CheckedPayment {
    // Left empty for a BG payment, because `postDownPayment` takes the debit side from
    // `postBgStep` instead.
    LinkedAccount debit;    // cash or the bank's account (not for a BG)
    LinkedAccount advance;  // "umj"
};

// Checks the way of paying only when there is a down payment. None throws the untitled
// `NoPaymentWay` message. Cash needs the linked "kas" account. Bank needs a chosen bank whose row
// exists and whose `perkiraan` is a detail account. BG needs a confirmed draft of the same amount.
CheckedPayment checkPayment(Database& db, double amount, OrderPayment payment, const ChosenBank& bank,
                            const BgDraft& bg) {
    CheckedPayment c;
    // A zero down payment needs no way of paying and no accounts. `postDownPayment` returns early
    // for zero too, so these empty accounts are never posted.
    if (moneyIsZero(amount)) return c;
    if (!std::isfinite(amount) || amount < 0) refuse(QStringLiteral("Uang muka tidak boleh negatif !"));
    switch (payment) {
        case OrderPayment::None: throw ValidationError(order_message::NoPaymentWay, QString());
        case OrderPayment::Cash: c.debit = requireLinkedDetail(db, QStringLiteral("kas"), QStringLiteral("Kas")); break;
        case OrderPayment::Bank: {
            if (bank.empty()) refuse(QStringLiteral("Bank belum dipilih !"));
            const QVariantList row =
                db.firstRow(QStringLiteral("SELECT kode, perkiraan FROM bank WHERE kode = ?"), {bank.kode.trimmed()});
            if (row.isEmpty()) refuse(QStringLiteral("Bank %1 tidak ditemukan !").arg(bank.kode.trimmed()));
            c.debit = requireDetailAccount(db, row[1].toString(), QStringLiteral("bank ") + row[0].toString());
            break;
        }
        case OrderPayment::Bg:
            if (!bg.confirmed) refuse(QStringLiteral("Data BG belum diisi !"));
            // The BG draft carries its own amount, and it must match the down payment that the
            // journal and `jpiutang` row are written for. If it does not, the user is asked to
            // fill the BG data again.
            if (!moneyEquals(bg.jumlahBayar, amount))
                refuse(QStringLiteral("Jumlah Bayar pada data BG (%1) tidak sama dengan uang muka (%2).\n"
                                      "Isi ulang data BG !")
                           .arg(formatStandard(bg.jumlahBayar), formatStandard(amount)));
            break;
    }
    // The advance account is required for every way of paying, BG included, because the credit
    // side always goes to it.
    c.advance = requireLinkedDetail(db, QStringLiteral("umj"), QStringLiteral("Uang Muka Penjualan"));
    return c;
}

void checkRight(Database& db, const QString& userId) { requireRight(db, Action::SaveSalesOrder, userId); }

// Only checks that a customer with the trimmed code exists; the name shown on the screen is not
// compared.
void checkCustomer(Database& db, const QString& kode) {
    if (db.firstRow(QStringLiteral("SELECT kode FROM pelanggan WHERE kode = ?"), {kode.trimmed()}).isEmpty())
        refuse(QStringLiteral("Pelanggan dengan kode %1 tidak ditemukan !").arg(kode.trimmed()));
}

// Every line names an active item (a blank status is active, as on the
// screen) in one of its two units, with a quantity above 0 (a line of nothing
// only without an amount), a price and a total the books hold, and the total
// quantity x price to the sen. Returns the goods total.
double checkOrderLines(Database& db, const std::vector<SalesOrderLine>& lines) {
    double total = 0;
    int row = 0;
    // Caches item rows by trimmed, lowercased code, so an item repeated on several lines is read
    // once. A blank code caches an empty row, which is then refused like an unknown item.
    QHash<QString, QVariantList> items;
    for (const SalesOrderLine& line : lines) {
        ++row;
        const QString rowText = QString::number(row);
        const QString key = line.kode.trimmed().toLower();
        if (!items.contains(key))
            items.insert(key, key.isEmpty() ? QVariantList{}
                                            : db.firstRow(QStringLiteral("SELECT kode, nama, Status, nunit, bunit, "
                                                                         "konversi FROM barang WHERE kode = ?"),
                                                          {line.kode.trimmed()}));
        const QVariantList& item = items[key];
        // A missing row or a `Status` of "Tidak Aktif" is refused; any other status, blank
        // included, passes.
        if (item.isEmpty() || sameText(item[2].toString(), QStringLiteral("Tidak Aktif")))
            refuse(QStringLiteral("Barang dengan kode %1 pada baris %2 tidak ditemukan atau sudah tidak aktif !")
                       .arg(line.kode.trimmed(), rowText));
        const QString nunit = item[3].toString();
        const QString bunit = item[4].toString();
        // The line's unit must be the item's small unit (`nunit`) or its big unit (`bunit`).
        if (!isSmallUnit(line.satuan, nunit) && !isBigUnit(line.satuan, nunit, bunit))
            refuse(QStringLiteral("Satuan %1 pada baris %2 bukan satuan barang %3 (%4 atau %5) !")
                       .arg(line.satuan.trimmed(), rowText, item[1].toString(), nunit, bunit));
        // Refused when `bigUnitWithoutFactor` judges the chosen unit against the item's
        // `konversi`; the message names the item and both units.
        if (bigUnitWithoutFactor(line.satuan, nunit, bunit, item[5].toDouble()))
            refuse(bigUnitWithoutFactorText(item[0].toString(), item[1].toString(), nunit, bunit));
        const QString at = QStringLiteral(" pada ") + lineLabel(row);
        if (line.jumlah < 0) refuse(QStringLiteral("Jumlah") + at + QStringLiteral(" tidak boleh negatif !"));
        // A quantity of 0 skips `checkQuantity` only when the line total is 0 as well. A line of
        // quantity 0 with a total of 5,000 still goes through `checkQuantity`.
        if (line.jumlah != 0 || !moneyIsZero(line.total)) checkQuantity(line.jumlah, QStringLiteral("Jumlah") + at);
        checkAmount(line.harga, QStringLiteral("Harga") + at);
        checkAmount(line.total, QStringLiteral("Total") + at);
        // Ties each line total to quantity × price, so the sum built below is the checked goods
        // total.
        checkLineTotal(line.jumlah, line.harga, line.total, row);
        total += line.total;
    }
    // The sum gets its own bounds check, because lines that are each within bounds can add up past
    // them.
    checkAmount(total, QStringLiteral("Total"));
    return total;
}

// The order's delivery date and validity (an empty validity is a box not filled).
void checkTerms(const QDate& tanggal, const QDate& tglKirim, const std::optional<int>& masa) {
    // Validity is tested before it is dereferenced in `checkOrderTerms`, and an empty Masa Berlaku
    // is reported before an invalid delivery date.
    if (!masa) refuseEmptyBox(QStringLiteral("Masa Berlaku"));
    if (!tglKirim.isValid()) refuseEmptyBox(QStringLiteral("Tanggal Kirim"));
    checkOrderTerms(tanggal, tglKirim, *masa);
}

// The order's head boxes (a new order's or a correction's), each refused by
// its caption when left empty.
template <class Head>
void checkOrderHead(const Head& doc) {
    // Works for both `SalesOrderDocument` and `SalesOrderCorrection`, which share these fields.
    // Only the customer boxes are trimmed, so a keterangan or reference of spaces passes.
    if (doc.kodePelanggan.trimmed().isEmpty() || doc.namaPelanggan.trimmed().isEmpty())
        refuseEmptyBox(QStringLiteral("Pelanggan"));
    if (doc.keterangan.isEmpty()) refuseEmptyBox(QStringLiteral("Keterangan"));
    if (doc.noRef.isEmpty()) refuseEmptyBox(QStringLiteral("Referensi"));
    if (!doc.masa) refuseEmptyBox(QStringLiteral("Masa Berlaku"));
}

// What the check hands to the write: the effective user, the recomputed goods total and grand
// total, and the accounts of the down payment.
struct CheckedOrder {
    QString userId;
    double total = 0;
    double totals = 0;
    CheckedPayment payment;
};

CheckedOrder checkedSalesOrder(Database& db, const SalesOrderDocument& doc) {
    CheckedOrder c;
    c.userId = effectiveUser(doc.userId);
    double shown = 0;
    // `shown` serves only to refuse an order whose lines add up to 0. The stored totals come from
    // `checkOrderLines`.
    for (const SalesOrderLine& line : doc.lines) shown += line.total;
    // 1. Completeness.
    checkOrderHead(doc);
    if (doc.lines.empty()) refuseNoLines();
    if (moneyIsZero(shown)) refuseZeroTotal(doc.lines, QStringLiteral("Harga Satuan"));
    checkDocumentDates(doc.tanggal, QDate(), false);
    // 2. The way the down payment is paid.
    if (!moneyIsZero(doc.uangMuka) && doc.payment == OrderPayment::None)
        throw ValidationError(order_message::NoPaymentWay, QString());
    checkTerms(doc.tanggal, doc.tglKirim, doc.masa);
    checkAmount(doc.biayaKirim, QStringLiteral("Biaya kirim"));
    checkAmount(doc.uangMuka, QStringLiteral("Uang muka"));
    checkCustomer(db, doc.kodePelanggan);
    c.total = checkOrderLines(db, doc.lines);
    // Grand total = goods + freight. For example, lines of 1,000,000 and freight of 50,000 give
    // 1,050,000.
    c.totals = c.total + doc.biayaKirim;
    checkAmount(c.totals, QStringLiteral("Total seluruhnya"));
    c.payment = checkPayment(db, doc.uangMuka, doc.payment, doc.bank, doc.bg);
    // The user's right is checked last, after every refusal about the document itself.
    checkRight(db, c.userId);
    return c;
}

// Both callers call this only inside the locked transaction, after their checks have passed again
// there.
QString allocateOrderNumber(Database& db, const QString& userId) {
    return allocateDocNumberIn(db, QStringLiteral("SO"), QStringLiteral("horjual"), QStringLiteral("no_so"), userId);
}

// Everything `postDownPayment` needs for one version. `bg` points into the caller's document and
// is read only when the payment is Bg.
struct DownPaymentPosting {
    QString noSo;
    QDate tanggal;
    QString keterangan;
    QString kodePelanggan;
    QString namaPelanggan;
    double amount = 0;
    OrderPayment payment = OrderPayment::Cash;
    const BgDraft* bg = nullptr;
    QString userId;
};

// The down-payment journal (no kind; `jumlah` = the down payment) and the
// advance row of the version. Nothing when the amount is 0.
void postDownPayment(Database& db, const DownPaymentPosting& p, const CheckedPayment& accounts,
                     SavedSalesOrder& saved) {
    if (moneyIsZero(p.amount)) return;
    const JournalHeader header = documentJournal(p.tanggal, p.noSo, p.keterangan, p.amount, QString(), p.userId);
    // The journal's `jumlah` is the down payment, and its kind is left empty.
    JournalWriter journal(db, header, LineMerge::Never);
    // The journal number is kept so the caller can report it back to the screen.
    saved.journalNomor = journal.nomor();
    // For a BG payment, the debit line and the BG register row come from `postBgStep` on this same
    // journal, as a receipt from the customer.
    if (p.payment == OrderPayment::Bg) {
        const BgStep step = documentBgStep(BgDirection::Receive, p.amount, p.tanggal, p.noSo, p.kodePelanggan.trimmed(),
                                           p.namaPelanggan, false, p.userId);
        saved.bgNomor = postBgStep(db, journal, *p.bg, step).nomor;
    } else {
        journal.add({accounts.debit.perkiraan, accounts.debit.deskripsi, p.amount, 0});
    }
    // The credit to "umj" balances the debit for the full amount.
    journal.add({accounts.advance.perkiraan, accounts.advance.deskripsi, 0, p.amount});
    journal.finish();
    // The advance row stores sisa = debet − kredit. For example, a down payment of 250,000 gives
    // kredit 250,000 and sisa −250,000.
    db.run(QStringLiteral("INSERT INTO jpiutang (no_ref, kode_pelanggan, debet, kredit, sisa) VALUES (?, ?, 0, ?, ?)"),
           {p.noSo, p.kodePelanggan.trimmed(), p.amount, -p.amount});
}

// A new line has nothing delivered yet: `jumlah_kirim` is 0, `sisa` equals the ordered quantity,
// and all three unit columns take the same unit.
void insertLine(Database& db, const QString& noSo, const SalesOrderLine& line) {
    db.run(QStringLiteral("INSERT INTO dorjual (no_so, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_kirim, "
                          "satuan2, sisa, satuan3, harga, total) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
           {noSo, line.kode.trimmed(), line.nama, line.jumlah, line.satuan.trimmed(), line.satuan.trimmed(),
            line.jumlah, line.satuan.trimmed(), line.harga, line.total});
}

// Runs `body` under the save lock in one transaction; failures other than a
// refusal become the order saves' failure message.
template <typename Body>
void lockedOrderSave(Database& db, Body body) {
    runLockedSave(db, refusalsPassFailure(QStringLiteral("Pesan"), order_message::Failure), body);
}

// Column positions must match the 18-column SELECT lists in `readSalesOrder` and
// `listSalesOrders`, with Status at 17. `biayaKirimDitagih` is not filled here.
SalesOrderHeader headerOf(const QVariantList& r) {
    SalesOrderHeader h;
    h.noSo = r[0].toString();
    h.tanggal = orderDateOf(r[1]);
    h.kodePelanggan = r[2].toString();
    h.namaPelanggan = r[3].toString();
    h.noRef = r[4].toString();
    h.keterangan = r[5].toString();
    h.total = r[6].toDouble();
    h.biayaKirim = r[7].toDouble();
    h.totals = r[8].toDouble();
    h.tglKirim = orderDateOf(r[9]);
    // A NULL validity reads as 0 days.
    h.masa = r[10].toInt();
    h.kadaluwarsa = orderDateOf(r[11]);
    h.uangMuka = r[12].toDouble();
    h.uangMuka2 = r[13].toDouble();
    h.sisa2 = r[14].toDouble();
    h.kdOrder = r[15].toString();
    h.tglOrder = orderDateOf(r[16]);
    h.status = r[17].toString();
    return h;
}

// The version `noSo` when it is still open; a refusal otherwise.
SalesOrderHeader openVersion(Database& db, const QString& noSo) {
    const std::optional<SalesOrderHeader> h = readSalesOrder(db, noSo);
    if (!h) refuse(QStringLiteral("Order %1 tidak ditemukan !").arg(noSo.trimmed()));
    // Only status "b" counts as open, so delivered ("s"), expired ("k") and replaced ("p")
    // versions are all refused.
    if (!sameText(h->status, QStringLiteral("b")))
        refuse(QStringLiteral("Order %1 sudah tidak terbuka (sudah dikirim, kadaluwarsa atau sudah diganti oleh "
                              "pembayaran uang muka berikutnya) !\nPilih lagi order tersebut dari Daftar Order.")
                   .arg(h->noSo));
    return *h;
}

// The id lets `removeSalesOrdersListener` find the entry again. Ids start at 1 and are never
// reused within a run.
struct Listener {
    int id;
    SalesOrdersListener fn;
};
std::vector<Listener>& listeners() {
    // Function-local static, so there is one list per process, built on first use.
    static std::vector<Listener> all;
    return all;
}

}  // namespace

void checkSalesOrder(Database& db, const SalesOrderDocument& doc) {
    // The checks are the save's first step: a connection failing here
    // failed a save.
    const Database::SaveStarting saving(db);
    // The result is discarded; only the refusals this call throws matter to the caller.
    checkedSalesOrder(db, doc);
}

SavedSalesOrder saveSalesOrder(Database& db, const SalesOrderDocument& doc) {
    // What the save reads before its lock is part of the save: a connection
    // failing there failed a save.
    const Database::SaveStarting saving(db);
    checkedSalesOrder(db, doc);  // every refusal before the lock: nothing written
    SavedSalesOrder saved;
    lockedOrderSave(db, [&](Database& work) {
        const CheckedOrder c = checkedSalesOrder(work, doc);  // again, inside the transaction
        // `saved` is filled inside the body from a fresh value, so what is returned comes only
        // from the run that committed.
        saved = SavedSalesOrder{};
        markPartyUsed(work, DocumentParty::Customer, doc.kodePelanggan);
        // The customer's name as its record holds it now, not the screen's.
        const QString namaPelanggan = partyNameOf(work, DocumentParty::Customer, doc.kodePelanggan);
        // `renumbered` is true only when the frame showed a number and it differs from the one
        // just allocated. A blank proposal never counts as renumbered.
        saved.nomor = allocateOrderNumber(work, c.userId);
        saved.renumbered = !doc.nomor.trimmed().isEmpty() && !sameText(doc.nomor, saved.nomor);
        saved.total = c.total;
        saved.totals = c.totals;
        // A down payment that `moneyIsZero` accepts is stored as exactly 0, and `postDownPayment`
        // then writes nothing.
        saved.uangMuka = moneyIsZero(doc.uangMuka) ? 0.0 : doc.uangMuka;
        // For example, a grand total of 1,050,000 with a down payment of 250,000 leaves `sisa2` =
        // 800,000.
        saved.sisa2 = c.totals - saved.uangMuka;
        // The check has already refused an empty validity, so `*doc.masa` is set here.
        saved.kadaluwarsa = doc.tanggal.addDays(*doc.masa);

        const DownPaymentPosting p{saved.nomor,    doc.tanggal, doc.keterangan, doc.kodePelanggan, namaPelanggan,
                                   saved.uangMuka, doc.payment, &doc.bg,        c.userId};
        postDownPayment(work, p, c.payment, saved);

        // The first version starts its own chain: `kd_order` is its own number and `tgl_order` its
        // own date. Both `uang_muka` and `uang_muka2` take this payment, and the status is "b".
        work.run(QStringLiteral("INSERT INTO horjual (no_so, tanggal, nama_pelanggan, kode_pelanggan, no_ref, "
                                "keterangan, total, tgl_kirim, Status, biaya_kirim, masa, kadaluwarsa, totals, "
                                "uang_muka, uang_muka2, sisa2, kd_order, tgl_order) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'b', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {saved.nomor, isoDate(doc.tanggal), namaPelanggan, doc.kodePelanggan.trimmed(), textOrNull(doc.noRef),
                  textOrNull(doc.keterangan), c.total, dateOrNull(doc.tglKirim), doc.biayaKirim, *doc.masa,
                  isoDate(saved.kadaluwarsa), c.totals, saved.uangMuka, saved.uangMuka, saved.sisa2, saved.nomor,
                  isoDate(doc.tanggal)});
        for (const SalesOrderLine& line : doc.lines) insertLine(work, saved.nomor, line);
    });
    notifySalesOrdersChanged();
    return saved;
}

SavedSalesOrder saveOrderDownPayment(Database& db, const OrderDownPayment& payment) {
    // Run twice, first on `db` outside the lock and then on the working connection inside it.
    // Refusals therefore come early, and the chosen version is judged again as it stands at write
    // time.
    auto check = [&payment](Database& d) {
        if (payment.chosenNoSo.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Daftar Order"));
        if (payment.keterangan.isEmpty()) refuseEmptyBox(QStringLiteral("Keterangan"));
        if (moneyIsZero(payment.uangMuka)) refuseEmptyBox(QStringLiteral("Jumlah"));
        checkDocumentDates(payment.tanggal, QDate(), false);
        checkAmount(payment.uangMuka, QStringLiteral("Uang muka"));
        if (payment.payment == OrderPayment::None) throw ValidationError(order_message::NoPaymentWay, QString());
        const SalesOrderHeader chosen = openVersion(d, payment.chosenNoSo);
        // An order of 0 takes no down payment: the order chosen is named.
        if (moneyIsZero(chosen.total)) refuseEmptyBox(QStringLiteral("Daftar Order"));
        const CheckedPayment accounts = checkPayment(d, payment.uangMuka, payment.payment, payment.bank, payment.bg);
        checkRight(d, effectiveUser(payment.userId));
        return std::make_pair(chosen, accounts);
    };
    check(db);
    SavedSalesOrder saved;
    lockedOrderSave(db, [&](Database& work) {
        // The chosen version as it stands now, under the lock: still open, or
        // another workstation delivered or replaced it meanwhile.
        const auto [chosen, accounts] = check(work);
        const QString userId = effectiveUser(payment.userId);
        saved = SavedSalesOrder{};
        markPartyUsed(work, DocumentParty::Customer, chosen.kodePelanggan);
        // The customer's name as its record holds it now: the order may carry
        // one the record has changed since.
        const QString namaPelanggan = partyNameOf(work, DocumentParty::Customer, chosen.kodePelanggan);
        saved.nomor = allocateOrderNumber(work, userId);
        saved.renumbered = !payment.nomor.trimmed().isEmpty() && !sameText(payment.nomor, saved.nomor);
        // Goods total and grand total are copied from the chosen version, not recomputed from the
        // lines written below.
        saved.total = chosen.total;
        saved.totals = chosen.totals;
        saved.uangMuka = payment.uangMuka;
        // The open amount carries forward. For example, a chosen version with 800,000 open and a
        // payment of 300,000 leaves 500,000.
        saved.sisa2 = chosen.sisa2 - payment.uangMuka;
        // The chain's first date, falling back to the chosen version's own date when `tgl_order`
        // is empty.
        const QDate first = chosen.tglOrder.isValid() ? chosen.tglOrder : chosen.tanggal;
        const QString chain = chosen.kdOrder.isEmpty() ? chosen.noSo : chosen.kdOrder;
        // Expiry is counted from the chain's first date, so a further payment does not restart the
        // validity.
        saved.kadaluwarsa = first.addDays(chosen.masa);

        const DownPaymentPosting p{saved.nomor,          payment.tanggal, payment.keterangan,
                                   chosen.kodePelanggan, namaPelanggan,   payment.uangMuka,
                                   payment.payment,      &payment.bg,     userId};
        postDownPayment(work, p, accounts, saved);

        // `uang_muka2` holds only this payment; `chainDownPayment` sums it over every version with
        // the same `kd_order`.
        work.run(QStringLiteral("INSERT INTO horjual (no_so, tanggal, nama_pelanggan, kode_pelanggan, no_ref, "
                                "keterangan, total, tgl_kirim, Status, biaya_kirim, masa, kadaluwarsa, totals, "
                                "uang_muka, uang_muka2, sisa2, kd_order, tgl_order) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'b', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {saved.nomor, isoDate(payment.tanggal), namaPelanggan, chosen.kodePelanggan, textOrNull(chosen.noRef),
                  textOrNull(payment.keterangan), chosen.total, dateOrNull(chosen.tglKirim), chosen.biayaKirim,
                  chosen.masa, isoDate(saved.kadaluwarsa), chosen.totals, payment.uangMuka, payment.uangMuka,
                  saved.sisa2, chain, isoDate(first)});
        // The new version orders what the chosen one still had to deliver, in
        // the unit and at the price that remainder is kept in.
        for (const SalesOrderLineRow& row : readSalesOrderLines(work, chosen.noSo)) {
            SalesOrderLine line;
            line.kode = row.kodeBarang;
            line.nama = row.namaBarang;
            line.jumlah = row.sisa;
            line.satuan = row.satuan3;
            line.harga = row.harga;
            // Every row is copied, including a fully delivered one with `sisa` 0. The total is
            // rounded by `roundMoney`, since price × remainder need not be a whole sen amount.
            line.total = roundMoney(row.harga * row.sisa);
            insertLine(work, saved.nomor, line);
        }
        // The update affects one row only while the chosen version is still "b". Otherwise the
        // throw ends the transaction and the new version is not kept.
        if (work.execAffected(QStringLiteral("UPDATE horjual SET Status = 'p' WHERE no_so = ? AND Status = 'b'"),
                              {chosen.noSo}) != 1)
            throw RuleError(QStringLiteral("Order %1 sudah tidak terbuka !").arg(chosen.noSo));
    });
    notifySalesOrdersChanged();
    return saved;
}

void updateSalesOrder(Database& db, const SalesOrderCorrection& k) {
    auto check = [&k](Database& d) {
        // The stored version supplies the chain and the current customer that the checks below
        // compare against.
        const std::optional<SalesOrderHeader> h = readSalesOrder(d, k.noSo);
        if (!h)
            refuse(QStringLiteral("Order %1 tidak ditemukan, tidak ada yang diubah.\n"
                                  "Pilih order yang akan dikoreksi dengan \"Edit\" pada Daftar Order.")
                       .arg(k.noSo.trimmed()));
        double shown = 0;
        for (const SalesOrderLine& line : k.lines) shown += line.total;
        checkOrderHead(k);
        if (k.lines.empty()) refuseNoLines();
        if (moneyIsZero(shown)) refuseZeroTotal(k.lines, QStringLiteral("Harga Satuan"));
        checkDocumentDates(k.tanggal, QDate(), false);
        checkTerms(k.tanggal, k.tglKirim, k.masa);
        checkAmount(k.biayaKirim, QStringLiteral("Biaya kirim"));
        // Called only for its refusal when the order is no longer "b"; the header read above is
        // used instead of its result.
        openVersion(d, k.noSo);
        // Money paid on the order is the customer's: the order keeps him.
        const double paid = chainDownPayment(d, h->kdOrder.isEmpty() ? h->noSo : h->kdOrder);
        if (!moneyIsZero(paid) && !sameText(h->kodePelanggan, k.kodePelanggan))
            refuse(QStringLiteral("Pelanggan order %1 tidak dapat diganti: uang muka sudah dibayar oleh "
                                  "pelanggan %2 !")
                       .arg(h->noSo, h->kodePelanggan));
        // Any delivered quantity on any line refuses the correction, because the lines are about
        // to be replaced wholesale.
        const double delivered =
            d.scalar(QStringLiteral("SELECT COALESCE(sum(jumlah_kirim), 0) FROM dorjual WHERE no_so = ?"), {h->noSo})
                .toDouble();
        if (delivered != 0)
            refuse(QStringLiteral("Order %1 sudah ada yang dikirim, tidak dapat dikoreksi !").arg(h->noSo));
        checkCustomer(d, k.kodePelanggan);
        const double total = checkOrderLines(d, k.lines);
        checkAmount(total + k.biayaKirim, QStringLiteral("Total seluruhnya"));
        // A correction carries no user of its own, so the right is checked for the logged-in user.
        checkRight(d, loginState().userId);
        return std::make_pair(*h, total);
    };
    check(db);
    lockedOrderSave(db, [&](Database& work) {
        const auto [h, total] = check(work);
        const double totals = total + k.biayaKirim;
        const QString namaPelanggan = partyNameOf(work, DocumentParty::Customer, k.kodePelanggan);
        // What remains open: the grand total less every down payment of the chain.
        const double paid = chainDownPayment(work, h.kdOrder.isEmpty() ? h.noSo : h.kdOrder);
        // For example, totals of 1,050,000 with 250,000 paid on the chain give `sisa2` = 800,000.
        // The expiry is recomputed from the new order date, while `kd_order`, `tgl_order` and the
        // down-payment columns are left as they are.
        work.run(QStringLiteral("UPDATE horjual SET tanggal = ?, nama_pelanggan = ?, kode_pelanggan = ?, no_ref = ?, "
                                "keterangan = ?, total = ?, tgl_kirim = ?, biaya_kirim = ?, masa = ?, kadaluwarsa = ?, "
                                "totals = ?, sisa2 = ? WHERE no_so = ?"),
                 {isoDate(k.tanggal), namaPelanggan, k.kodePelanggan.trimmed(), textOrNull(k.noRef),
                  textOrNull(k.keterangan), total, dateOrNull(k.tglKirim), k.biayaKirim, *k.masa,
                  isoDate(k.tanggal.addDays(*k.masa)), totals, totals - paid, h.noSo});
        // Lines are deleted and inserted again, so they get new IDs and `jumlah_kirim` 0. This is
        // possible only because nothing on them was delivered.
        work.run(QStringLiteral("DELETE FROM dorjual WHERE no_so = ?"), {h.noSo});
        for (const SalesOrderLine& line : k.lines) insertLine(work, h.noSo, line);
    });
    notifySalesOrdersChanged();
}

void deleteSalesOrder(Database& db, const QString& noSo) {
    // The right is checked once, before any read, and is not repeated inside the lock.
    requireRight(db, Action::DeleteSalesOrder);
    auto check = [&noSo](Database& d) {
        const std::optional<SalesOrderHeader> h = readSalesOrder(d, noSo);
        if (!h) refuse(QStringLiteral("Order %1 tidak ditemukan !").arg(noSo.trimmed()));
        // Only "s" and "k" may be deleted, so an open "b" version and a replaced "p" version are
        // both refused.
        if (!sameText(h->status, QStringLiteral("s")) && !sameText(h->status, QStringLiteral("k")))
            refuse(QStringLiteral("Order %1 masih terbuka, tidak dapat dihapus !").arg(h->noSo));
        return *h;
    };
    check(db);
    lockedOrderSave(db, [&](Database& work) {
        const SalesOrderHeader h = check(work);
        // Lines go first and the header after, both in the same transaction.
        work.run(QStringLiteral("DELETE FROM dorjual WHERE no_so = ?"), {h.noSo});
        work.run(QStringLiteral("DELETE FROM horjual WHERE no_so = ?"), {h.noSo});
    });
    notifySalesOrdersChanged();
}

std::optional<SalesOrderHeader> readSalesOrder(Database& db, const QString& noSo) {
    const QVariantList r = db.firstRow(
        QStringLiteral(
            "SELECT no_so, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, total, biaya_kirim, "
            "totals, tgl_kirim, masa, kadaluwarsa, uang_muka, uang_muka2, sisa2, kd_order, tgl_order, Status "
            "FROM horjual WHERE no_so = ?"),
        {noSo.trimmed()});
    if (r.isEmpty()) return std::nullopt;
    SalesOrderHeader h = headerOf(r);
    // Adds the freight already billed by deliveries on this order; `listSalesOrders` leaves this
    // field at 0.
    h.biayaKirimDitagih = orderFreightBilled(db, OrderSide::Sales, h.noSo);
    return h;
}

std::vector<SalesOrderLineRow> readSalesOrderLines(Database& db, const QString& noSo) {
    std::vector<SalesOrderLineRow> rows;
    // Ordered by ID, so lines come back in the order they were inserted.
    db.eachRow(QStringLiteral("SELECT ID, kode_barang, nama_barang, jumlah_order, satuan1, harga, total, jumlah_kirim, "
                              "satuan2, sisa, satuan3 FROM dorjual WHERE no_so = ? ORDER BY ID"),
               {noSo.trimmed()}, [&rows](const QSqlQuery& q) {
                   SalesOrderLineRow r;
                   r.id = q.value(0).toLongLong();
                   r.kodeBarang = q.value(1).toString();
                   r.namaBarang = q.value(2).toString();
                   r.jumlahOrder = q.value(3).toDouble();
                   r.satuan1 = q.value(4).toString();
                   r.harga = q.value(5).toDouble();
                   r.total = q.value(6).toDouble();
                   r.jumlahKirim = q.value(7).toDouble();
                   r.satuan2 = q.value(8).toString();
                   r.sisa = q.value(9).toDouble();
                   r.satuan3 = q.value(10).toString();
                   rows.push_back(r);
               });
    return rows;
}

std::vector<SalesOrderHeader> listSalesOrders(Database& db, const QString& status, const QDate& from, const QDate& to) {
    std::vector<SalesOrderHeader> out;
    db.eachRow(QStringLiteral(
                   "SELECT no_so, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, total, biaya_kirim, "
                   "totals, tgl_kirim, masa, kadaluwarsa, uang_muka, uang_muka2, sisa2, kd_order, tgl_order, Status "
                   "FROM horjual WHERE Status = ? AND tgl_kirim >= ? AND tgl_kirim <= ? ORDER BY tgl_kirim, no_so"),
               {status, isoDate(from), isoDate(to)}, [&out](const QSqlQuery& q) {
                   QVariantList r;
                   // Packs all 18 columns so `headerOf` can read them by position.
                   for (int i = 0; i < 18; ++i) r << q.value(i);
                   out.push_back(headerOf(r));
               });
    return out;
}

double chainDownPayment(Database& db, const QString& kdOrder) {
    // Summed here one version at a time, so both engines give the same figure.
    double sum = 0;
    // The first version carries its own number as `kd_order`, so its payment is included in the
    // sum. An unknown chain gives 0.
    db.eachRow(QStringLiteral("SELECT uang_muka2 FROM horjual WHERE kd_order = ?"), {kdOrder.trimmed()},
               [&sum](const QSqlQuery& q) { sum += q.value(0).toDouble(); });
    return sum;
}

int addSalesOrdersListener(SalesOrdersListener listener) {
    // Shared counter for all registrations, so the returned id is the new, never-reused value.
    static int next = 0;
    listeners().push_back({++next, std::move(listener)});
    return next;
}

void removeSalesOrdersListener(int id) {
    // Removes the first entry with this id; an unknown id changes nothing.
    auto& all = listeners();
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it->id == id) {
            all.erase(it);
            return;
        }
}

void notifySalesOrdersChanged() {
    const std::vector<Listener> copy = listeners();  // a listener may remove itself
    for (const Listener& l : copy)
        if (l.fn) l.fn();
}

}  // namespace bx
