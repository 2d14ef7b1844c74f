#pragma once
// "Cetak" and "Preview" of the purchase frame: the steps between the frame
// and the purchase note, so the frame's handlers stay one call each. The
// frame hands in how to read itself and how to take lines back into its grid.
#include "purchases/purchase_print.h"

#include <functional>

namespace bx {

class Database;

struct PurchasePreviewHooks {
    std::function<PurchaseDocument()> document;  // the frame as it stands
    // Fills the grid with the lines of the last preview (after which the
    // frame's totals are recomputed); lines typed there go only after the
    // question every dropping of typed data asks. False: they were kept.
    std::function<bool(const std::vector<PurchaseLine>&)> restoreLines;
    PurchaseNoteCaptions captions;  // the frame's freight and VAT captions, the order number
};

// `Command7`: the refusals, the offer to take back the last preview's lines
// when the lines total is 0 (once: restored lines that again total 0 end with
// "Belum ada transaksi... "), then this user's preview copy and the note in
// its preview window. No save lock is taken. Returns true when a note was
// shown.
bool previewPurchase(Database& db, const PurchasePreviewHooks& hooks);

// `cmdcetak`: the note of the saved purchase `nomor` in its preview window,
// from which it is printed or saved as PDF. A purchase gone meanwhile is
// said so. Returns true when a note was shown.
bool printPurchase(Database& db, const QString& nomor, const PurchaseNoteCaptions& captions);

// The order print of `noPo` in its preview window; an order gone meanwhile
// is said so. Returns true when the print was shown.
bool showPurchaseOrderPrint(Database& db, const QString& noPo, const QString& biayaKirimCaption);

}  // namespace bx
