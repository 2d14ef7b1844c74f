/*
 * Runs the purchase frame's "Preview" and "Cetak" and the order print, each ending in a paginated
 * report shown in the preview window. previewPurchase reads the frame through the hooks and stops
 * on a refusal. When the lines total zero, it offers the user's last stored preview lines,
 * restores them once through the hook, then reads the frame again. Each function returns guarded's
 * result for its data steps, so false means no note was shown.
 */
#include "purchases/ui/purchase_print_flow.h"

#include "core/login_state.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "purchases/purchase_order_print.h"

namespace bx {
namespace {

// Takes the note by value so its rows can be moved into the pagination instead of copied.
void showNote(PurchaseNote note) {
    report::ReportPreview::show(report::paginate(note.layout, std::move(note.rows)), note.caption);
}

}  // namespace

bool previewPurchase(Database& db, const PurchasePreviewHooks& hooks) {
    PurchaseDocument doc = hooks.document();
    const QString refusal = purchasePreviewRefusal(doc);
    if (!refusal.isEmpty()) {
        showMessage(refusal, QStringLiteral("Pesan"));
        return false;
    }
    const QString userId = loginState().userId;
    // An empty or zero-valued grid is not previewed as is; only after a "Ya" are this user's last
    // preview lines looked up.
    if (moneyIsZero(purchaseLinesTotal(doc))) {
        if (ask(QStringLiteral("Apakah Anda ingin mengambil data dari preview terakhir?"), QStringLiteral("Konfirmasi"),
                AskButtons::YesNo, MessageIcon::Question) != Answer::Yes) {
            showMessage(QStringLiteral("Belum ada transaksi... "));
            return false;
        }
        std::vector<PurchaseLine> lines;
        if (!guarded([&] { lines = lastPurchasePreviewLines(db, userId); })) return false;
        if (lines.empty()) {
            showMessage(QStringLiteral(" Tidak ada data preview yang disimpan ..."));
            return false;
        }
        // False means the frame kept the lines typed there, so nothing is restored or shown.
        if (!hooks.restoreLines(lines)) return false;
        // One restore only: lines that still total 0 are not offered again.
        doc = hooks.document();
        if (moneyIsZero(purchaseLinesTotal(doc))) {
            showMessage(QStringLiteral("Belum ada transaksi... "));
            return false;
        }
    }
    // Stores this user's preview copy of the document before its note is shown.
    return guarded([&] { showNote(storeAndPreviewPurchase(db, doc, userId, hooks.captions)); });
}

bool printPurchase(Database& db, const QString& nomor, const PurchaseNoteCaptions& captions) {
    return guarded([&] { showNote(purchaseNote(db, nomor, captions)); });
}

bool showPurchaseOrderPrint(Database& db, const QString& noPo, const QString& biayaKirimCaption) {
    return guarded([&] {
        PurchaseOrderPrint print = purchaseOrderPrint(db, noPo, biayaKirimCaption);
        report::ReportPreview::show(report::paginate(print.layout, std::move(print.rows)), print.caption);
    });
}

}  // namespace bx
