/*
 * Two configurations of the shared settlement screen: the customer receipt (Receipt kind, customer
 * party) and the supplier payment (Payment kind, supplier party). Each constructor passes
 * SettlementScreen one filled description naming the widgets, captions, grid widths, the screens
 * it opens, and its manual-item frame. The two differ in which widgets they name and in a few
 * switches: receipt extras and an all-items opener only on the receipt, job costing only on the
 * manual payable, and "0" against "0.00" as the manual frame's zero total.
 */
#include "receivables/ui/bpiutang.h"

#include "receivables/payment.h"

namespace bx {

// Receipt side. The seven widths are the old twip widths divided by 15 and rounded, for example
// 4000 / 15 ≈ 267 and 1500 / 15 = 100. The last column gets width 0, which hides the item's number
// that the save reads. The no-party text is a literal here; the payment screen takes its text from
// payment_message. An empty historyOpener or allItemsOpener would leave that screen without it.
Bpiutang::Bpiutang(Database& db, QWidget* parent)
    : SettlementScreen(db,
                       {.kind = SettlementKind::Receipt,
                        .party = PartyKind::Customer,
                        .objectName = QStringLiteral("bpiutang"),
                        .title = QStringLiteral("Penerimaan Piutang"),
                        .modes = {QStringLiteral("Transaksi Piutang"), QStringLiteral("Pembayaran Piutang")},
                        .frameTitle = QStringLiteral("Isi Penerimaan Piutang"),
                        .partyCaption = QStringLiteral("Pelanggan"),
                        .gridName = QStringLiteral("flexgrid"),
                        // The old widths (1000, 1300, 4000, 1500, 1500, 1500 twips) in pixels.
                        .widths = {67, 87, 267, 100, 100, 100, 0},
                        .owedName = QStringLiteral("tpiutang"),
                        .owedCaption = QStringLiteral("Total Piutang "),
                        .restName = QStringLiteral("spiutang"),
                        .restCaption = QStringLiteral("Sisa Piutang"),
                        .noParty = QStringLiteral(" Nama Pelanggan Belum dipilih..."),
                        .bukuBantuName = QStringLiteral("Command9"),
                        .historyOpener = QStringLiteral("byrpiutang1"),
                        .reminderScreen = QStringLiteral("Bpiutang2"),
                        .receiptExtras = true,
                        .allItemsOpener = QStringLiteral("BantuPiutang"),
                        .manual = {.kind = ManualKind::Receivable,
                                   .party = PartyKind::Customer,
                                   .frameName = QStringLiteral("Frame1p"),
                                   .frameTitle = QStringLiteral("Isi Transaksi Piutang"),
                                   .letter = QStringLiteral("p"),
                                   .keluarName = QStringLiteral("Command4p"),
                                   .partyCaption = QStringLiteral("Pelanggan"),
                                   .zeroTotal = QStringLiteral("0"),
                                   .jobCosting = false}},
                       parent) {}

// Payment side. It has the same layout as the receipt with a narrower remark column: 2500 / 15 ≈
// 167 pixels against the receipt's 267. receiptExtras is off and allItemsOpener is an empty
// QString. The manual payable turns jobCosting on and shows its zero total as "0.00".
Bhutang::Bhutang(Database& db, QWidget* parent)
    : SettlementScreen(db,
                       {.kind = SettlementKind::Payment,
                        .party = PartyKind::Supplier,
                        .objectName = QStringLiteral("bhutang"),
                        .title = QStringLiteral("Pembayaran Hutang"),
                        .modes = {QStringLiteral("Transaksi Hutang"), QStringLiteral("Pembayaran Hutang")},
                        .frameTitle = QStringLiteral("Isi Pembayaran Hutang"),
                        .partyCaption = QStringLiteral("Pemasok"),
                        .gridName = QStringLiteral("FlexGrid"),
                        // The old widths (1300, 1300, 2500, 1500, 1500, 1500 twips) in pixels.
                        .widths = {87, 87, 167, 100, 100, 100, 0},
                        .owedName = QStringLiteral("thutang"),
                        .owedCaption = QStringLiteral("Total Hutang "),
                        .restName = QStringLiteral("shutang"),
                        .restCaption = QStringLiteral("Sisa Hutang"),
                        .noParty = payment_message::NoSupplier,
                        .bukuBantuName = QStringLiteral("Command7"),
                        .historyOpener = QStringLiteral("byrhutang"),
                        .reminderScreen = QStringLiteral("Bhutang2"),
                        .receiptExtras = false,
                        .allItemsOpener = QString(),
                        .manual = {.kind = ManualKind::Payable,
                                   .party = PartyKind::Supplier,
                                   .frameName = QStringLiteral("Frame1h"),
                                   .frameTitle = QStringLiteral("Isi Transaksi Hutang"),
                                   .letter = QStringLiteral("h"),
                                   .keluarName = QStringLiteral("cmdkeluarh"),
                                   .partyCaption = QStringLiteral("Pemasok"),
                                   .zeroTotal = QStringLiteral("0.00"),
                                   .jobCosting = true}},
                       parent) {}

}  // namespace bx
