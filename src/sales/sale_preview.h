#pragma once
// The sale preview ("Preview" of the sale frame) and the restore of the last
// preview. Each user has a preview of his own: the header in `hpenjualan1`
// and the lines in `dpenjualan1`, both keyed by `user_id`, replaced in one
// transaction by his next preview. The preview takes no save lock: it touches
// no one else's rows. The merge of the sale grid ("...") keeps the lines it
// replaced in the same line table, so that they too can be taken back.
#include "sales/sale_save.h"

#include <QString>
#include <vector>

namespace bx {

class Database;

namespace sale_preview_message {
inline const QString Incomplete = QStringLiteral(" Pilih dulu nama pelanggan dan isi kolom keterangan!");
inline const QString AskRestore = QStringLiteral("Apakah Anda ingin mengambil data dari preview terakhir?");
inline const QString NothingStored = QStringLiteral(" Tidak ada data preview yang disimpan ...");
inline const QString NoTransaction = QStringLiteral("Belum ada transaksi... ");
inline const QString FailureTitle = QStringLiteral("Tulis pesan dibawah ini !!, Kemudian periksa transaksi Anda");
}  // namespace sale_preview_message

// The preview's own checks (nothing written): customer, remark and reference
// filled (" Pilih dulu nama pelanggan dan isi kolom keterangan!"), a payment
// way for an amount paid now ("Pilih Cara Pembayaran"). ValidationError.
void checkSalePreview(const SaleDocument& doc);

// Replaces the user's preview by this document (header and every line, in
// order). The amounts are recomputed from the lines as the save does. Empty
// `userId`: the logged-in user. Throws ValidationError (the checks above) or
// StorageError; a failure leaves the user's earlier preview as it was.
void storeSalePreview(Database& db, const SaleDocument& doc, const QString& userId = {});

// The merge of the sale grid: the lines as they stood before the merge
// replace the user's stored lines (the header is left alone).
void storeUnmergedSaleLines(Database& db, const QString& nomor, const std::vector<SaleLine>& lines,
                            const QString& userId = {});

// The user's last previewed or unmerged lines, in order (empty when there are
// none). Each line total is quantity x price, as the restore shows it.
std::vector<SaleLine> lastPreviewLines(Database& db, const QString& userId = {});

}  // namespace bx
