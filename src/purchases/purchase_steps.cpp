/*
 * Shared steps of the purchase documents: reading a grid line's three amount boxes, resolving the
 * item a line names into its unit, conversion and detail inventory account, and writing a supplier
 * payable with its single detail line. Each refusal throws before anything is written. The two
 * payable writers run inside the caller's transaction, and writeSupplierPayableLine takes the
 * number writeSupplierPayable returned.
 */
#include "purchases/purchase_steps.h"

#include "core/database.h"
#include "core/doc_number.h"
#include "ledger/posting.h"
#include "masterdata/item_units.h"
#include "masterdata/posting_items.h"
#include "platform/values.h"

namespace bx {

// Declared [[noreturn]], so readLineAmounts can dereference its optionals right after calling it.
void refuseLineAmounts(int row) {
    refuse(QStringLiteral("Jumlah, harga atau total pada baris %1 bukan angka !").arg(row));
}

PurchaseLineItem requirePurchaseLineItem(const PostingItems& items, SaveAccounts& accounts, const QString& kode,
                                         const QString& nama, const QString& satuan, int row, LineItemStatus status) {
    // Active goes through requireActiveItem and Any through requireItem; both report an unknown
    // code with the same text and row.
    const PostingItem& item = status == LineItemStatus::Active ? requireActiveItem(items, kode, row, unknownItemText())
                                                               : requireItem(items, kode, row, unknownItemText());
    PurchaseLineItem l;
    l.kode = item.kode;
    l.nama = nama;
    l.satuan = satuan.trimmed();
    // The typed unit must be one of the item's units; only whether it is the big one is kept.
    l.bigUnit = requireLineUnit(item, l.satuan, row, purchaseUnitRefusal()).big;
    l.konversi = bigUnitFactor(item.konversi);
    // The item's inventory account must resolve as a detail account; otherwise the line is
    // refused, naming the item code and that account.
    const std::optional<LinkedAccount> inventory = accounts.detailOf(item.inventory.perkiraan);
    if (!inventory)
        refuse(QStringLiteral("Perkiraan persediaan barang %1 (%2) tidak ada atau bukan perkiraan detail !")
                   .arg(l.kode, item.inventory.perkiraan));
    l.inventory = *inventory;
    return l;
}

LineAmounts readLineAmounts(const QString& jumlah, const QString& harga, const QString& total, int row) {
    const std::optional<double> q = amountOf(jumlah);
    const std::optional<double> price = amountOf(harga);
    const std::optional<double> sum = amountOf(total);
    // Only the quantity is checked for emptiness; an empty price or total is left to amountOf, and
    // any box it cannot read refuses the whole line.
    if (jumlah.trimmed().isEmpty() || !q || !price || !sum) refuseLineAmounts(row);
    return {*q, *price, *sum};
}

QString writeSupplierPayable(Database& db, const SupplierPayable& p) {
    // The "PN" number comes from p.userId's counter and is allocated inside the caller's
    // transaction.
    const QString nomor =
        allocateDocNumberIn(db, QStringLiteral("PN"), QStringLiteral("hutang"), QStringLiteral("nomor"), p.userId);
    // kredit and sisa both take the full amount and debet is 0, so the payable starts open ('b')
    // with nothing paid; a negative amount is stored as it stands.
    db.run(QStringLiteral("INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, "
                          "kredit, debet, sisa, jatuh_tempo, Status) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'b')"),
           {nomor, isoDate(p.tanggal), p.kodePemasok, p.namaPemasok, p.noRef, p.keterangan, p.amount, p.amount,
            dateOrNull(p.jatuhTempo)});
    return nomor;
}

void writeSupplierPayableLine(Database& db, const QString& hutang, const SupplierPayable& p, const QString& reference,
                              const QString& keterangan) {
    // The single line carries the whole amount as kredit, dated as the payable; its no_ref is
    // `reference`, which may differ from the payable's noRef.
    db.run(QStringLiteral("INSERT INTO dtrhutang (nomor, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, "
                          "tanggal) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {hutang, p.kodePemasok, p.namaPemasok, reference, keterangan, p.amount, isoDate(p.tanggal)});
}

}  // namespace bx
