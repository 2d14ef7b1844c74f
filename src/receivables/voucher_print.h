#pragma once
// The prints of the customer vouchers: the recap of the collective posting
// `PostVoucher` ("Pembagian Voucher") and the voucher card `kartuvoucher`
// ("Laporan Kartu Voucher").
#include "platform/report_blocks.h"
#include "platform/xlsx_export.h"

#include <QDate>
#include <QString>
#include <vector>

namespace bx {

class Database;
struct VoucherListRow;

report::Layout postVoucherLayout();
report::Layout kartuvoucherLayout();

// "Cetak Rekap": the ticked rows with "Tambah" and "Saldo Setelah Posting"
// recomputed from `nominal` as it stands, written as the user's working rows
// of `temp_report` (no other user's rows touched) and printed from them;
// `Label9` today, `Label14` the nominal as the screen shows it.
report::DocumentPrint voucherRecap(Database& db, const QString& userId, const std::vector<VoucherListRow>& ticked,
                                   double nominal, const QString& nominalText, const QDate& today);

// The card of customer `kode` from `dari` to `sampai` in the order the screen
// shows it (`tanggal`, `id`), so the printed balances are the screen's.
report::DocumentPrint voucherCardPrint(Database& db, const QString& kode, const QString& nama, const QDate& dari,
                                       const QDate& sampai);

// "Export Ke Excel": the ticked rows numbered from 1 under the headings
// "No" to "Saldo Setelah Posting" (texts as text, amounts as numbers), then
// the totals of the three amounts.
SheetExport voucherExportSheet(const std::vector<VoucherListRow>& ticked);

}  // namespace bx
