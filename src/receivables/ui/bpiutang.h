#pragma once
// The receipt screen "Penerimaan Piutang" (`bpiutang`): a customer's open
// receivables in the allocation grid `flexgrid`, the amount now paid typed
// row by row in the floating editor `bayar`, and the save by cash, bank or
// BG (receivables/receipt.h); the slip `DataReport9` and the sub-ledger
// `tPiutangR3`. The frame is the payment's (settlement_screen.h).
// "Transaksi Piutang" is the manual receivable (`Frame1p`, manual_frame.h).
#include "receivables/ui/settlement_screen.h"

namespace bx {

class Bpiutang : public SettlementScreen {
public:
    explicit Bpiutang(Database& db, QWidget* parent = nullptr);
};

// The payment screen "Pembayaran Hutang" (`bhutang`): a supplier's open
// payables in `FlexGrid`, an amount above a payable's rest refused where it
// is typed, the save by cash, bank, a new own BG or a received BG passed on
// (receivables/payment.h); the slip `DataReport5` and the sub-ledger
// `tHutangR3`. "Transaksi Hutang" is the manual payable (`Frame1h`, with
// the job box `FraJobCosting`; manual_frame.h).
class Bhutang : public SettlementScreen {
public:
    explicit Bhutang(Database& db, QWidget* parent = nullptr);
};

}  // namespace bx
