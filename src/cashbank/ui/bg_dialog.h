#pragma once
// The BG data dialog "Isi BG" (`databg`), the BG source chooser "BG" (`pbg`)
// and the picker of received BGs not yet cleared "Pilih BG" (`Dbg`).
//
// Every showing serves one request of one document frame. The frame owns its
// BgDraft; the dialog edits a copy, and "OK" (once its checks pass) hands the
// confirmed copy back through the request's `confirmed`; "Batal" hands nothing
// back. While the dialog is open, every change of "Nilai BG" and "Sisa Bayar"
// reaches the frame that asked through `mirror`, and only that frame; the
// frame moves its own focus in `confirmed`. Two documents paying with a BG at
// once each get a dialog of their own.
//
// The caller checks its amount first ("Isi dulu jumlah bayar !" and the like)
// and opens the dialog only for a non-zero amount.
#include "cashbank/bg_step.h"

#include <QString>
#include <functional>

class QWidget;

namespace bx {

class Database;

struct BgDialogHooks {
    // "OK" passed its checks: the confirmed draft for the frame that asked.
    std::function<void(const BgDraft&)> confirmed;
    // Every change of "Nilai BG" and "Sisa Bayar", as the dialog shows them
    // (the "standard" format).
    std::function<void(const QString& nilaiBg, const QString& sisaBayar)> mirror;
    // "Batal", or the dialog closed without "OK" (may be empty).
    std::function<void()> cancelled;
};

// A BG received (a customer pays a sale, an order down payment or a
// receivable; a supplier refunds a purchase return; money comes in on a
// manual payable): the dialog opens directly with "Nilai BG" and "Jumlah
// Bayar" set to `amount`. `owner` is the frame that asked: the dialog closes
// with it.
QWidget* showBgReceiveDialog(Database& db, QWidget* owner, double amount, BgDialogHooks hooks);

// Who pays out with a BG: decides which pair of the chooser's buttons shows
// and the passed-on mark a BG taken from the list carries.
enum class BgPayer {
    Purchase,          // "Transfer BG - Pembelian"
    PurchaseOrder,     // "Transfer BG - Pembelian"
    SalesReturn,       // "Transfer BG - Penjualan"
    SupplierPayment,   // no mark
    ManualReceivable,  // "Transfer BG - Piutang"
};

// A BG paid out: the chooser "BG" with the caller's pair, "Buat BG Baru" (a
// new BG of an own bank, picked in the dialog) or "Ambil Dari Daftar" (a
// received BG passed on, picked from "Pilih BG", its "Nilai BG" locked).
QWidget* showBgChooser(Database& db, QWidget* owner, BgPayer payer, double amount, BgDialogHooks hooks);

}  // namespace bx
