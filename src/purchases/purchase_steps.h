#pragma once
// Steps the purchase documents (purchase, order, return) share: the numbers of
// a grid line read from its boxes, the item it names, and a supplier's payable.
#include "ledger/linking.h"

#include <QDate>
#include <QString>

namespace bx {

class Database;
class PostingItems;
class SaveAccounts;

// Quantity, price and total of grid line `row`, read from the boxes as typed.
// The quantity must be given; an empty price or total is 0. A box that is no
// number: ValidationError "Jumlah, harga atau total pada baris <row> bukan
// angka !".
struct LineAmounts {
    double jumlah = 0;
    double harga = 0;
    double total = 0;
};
LineAmounts readLineAmounts(const QString& jumlah, const QString& harga, const QString& total, int row);
// The refusal readLineAmounts gives, for a further box of the same line.
[[noreturn]] void refuseLineAmounts(int row);

// The item grid line `row` names, as a purchase or a purchase return takes
// it: on file (`unknownItemText`), given in one of its units (the purchase
// wording), with an inventory account that is a detail account ("Perkiraan
// persediaan barang <kode> (<account>) tidak ada atau bukan perkiraan
// detail !"). Refusals are ValidationErrors.
struct PurchaseLineItem {
    QString kode;    // as the item table writes it
    QString nama;    // as the line names it
    QString satuan;  // trimmed
    bool bigUnit = false;
    double konversi = 1;  // small units per big unit (1 when the item holds none)
    LinkedAccount inventory;
};
// A purchase takes only an active item (requireActiveItem); a return may
// send back goods of an item made inactive since (`Any`).
enum class LineItemStatus { Active, Any };
PurchaseLineItem requirePurchaseLineItem(const PostingItems& items, SaveAccounts& accounts, const QString& kode,
                                         const QString& nama, const QString& satuan, int row, LineItemStatus status);

// The figures a saved purchase document reports back, as the checks computed
// them.
template <class Saved, class Checked>
void reportFigures(Saved& saved, const Checked& c) {
    saved.subtotal = c.subtotal;
    saved.biayaKirim = c.biayaKirim;
    saved.ppn = c.ppn;
    saved.totals = c.totals;
    saved.jumlahBayar = c.jumlahBayar;
    saved.sisa = c.sisa;
}

// A payable of `amount` to the supplier (negative: what the supplier owes
// back), numbered "PN..." from the user's counter, open ("b") with nothing
// paid; an invalid due date is stored as none. Inside the caller's
// transaction. Returns the number.
struct SupplierPayable {
    QString kodePemasok;
    QString namaPemasok;
    QString noRef;
    QString keterangan;
    QDate tanggal;
    QDate jatuhTempo;
    double amount = 0;
    QString userId;
};
QString writeSupplierPayable(Database& db, const SupplierPayable& payable);
// The payable's line (`dtrhutang`) for the whole amount: `reference` its
// `no_ref`, `keterangan` its remark, dated as the payable.
void writeSupplierPayableLine(Database& db, const QString& hutang, const SupplierPayable& payable,
                              const QString& reference, const QString& keterangan);

}  // namespace bx
