#pragma once
// The per-item re-stock: one item at one place (warehouse or shop window) is
// set to the quantity found on the shelf. The search lists active items with
// their stored quantity, count and difference at the place; the posting books
// the difference against one chosen gain or loss account:
//
//   std::vector<RestockRow> rows = searchRestockItems(db, RestockField::Name, "bor", CountPlace::Gudang, 13);
//   RestockDocument doc = restockDocument(db, rows[0].kode, rows[0].selisih, account, CountPlace::Gudang);
//   doc.tanggal = today; ...
//   PostedRestock posted = postRestock(db, doc);
//
// A posting writes, in one save under the save lock: the "um" journal
// "Re-Stock", the item's place quantity (moved by the difference from what is
// stored at the posting), its count and difference at the place, its period
// counter, one stock-card row (its `no_ref` the journal's number, its `sisa`
// the item's stock as it stands at the posting) and the re-stock document
// `hstock` / `dstock`. Both numbers are formed in the save.
#include "inventory/stocktake.h"
#include "ledger/account_list.h"
#include "masterdata/stock_card.h"

#include <QDate>
#include <QString>
#include <vector>

namespace bx {

class Database;

enum class RestockField { Code, Name };
enum class RestockSide { Gain, Loss };

// One item found, as the search grid shows it for the chosen place.
struct RestockRow {
    QString kode, nama, nunit;
    double komputer = 0;         // the place's stored quantity
    double manual = 0;           // the count stored at the place
    double selisih = 0;          // the difference stored at the place
    double jumlah = 0;           // both places together
    qint64 lastRestock = 0;      // the item's last re-stock line at the place when searched (0: none)
    qint64 lastStockTaking = 0;  // the item's last stock-card row of a stock-taking posting when searched
};

// Active items whose code (a text shorter than `threshold`), barcode (from
// that length on) or name contains the trimmed `text`, literally and without
// regard to case. An empty text finds nothing.
std::vector<RestockRow> searchRestockItems(Database& db, RestockField field, const QString& text, CountPlace place,
                                           int threshold);

// What the posting screen shows and posts.
struct RestockDocument {
    QString shownJournal;  // the proposals shown ("GL...", "RS..."); the save forms the numbers
    QString shownRestock;
    QDate tanggal;
    QString keterangan;
    PickAccount account;  // the gain or loss account chosen
    RestockSide side = RestockSide::Loss;
    CountPlace place = CountPlace::Gudang;
    QString kode, nama, satuan;
    double jumlah = 0;           // the size of the difference, small units
    double harga = 0;            // the average cost as shown (two decimals)
    double total = 0;            // jumlah x harga as shown (two decimals)
    double semua = 0;            // the item's total stock at the search (shown only)
    double counted = 0;          // the quantity counted on the shelf at the place
    qint64 lastRestock = 0;      // the search's RestockRow::lastRestock
    qint64 lastStockTaking = 0;  // and its RestockRow::lastStockTaking
    QString userId;              // whose counters number it; empty: the logged-in user
    QString userName;            // on the card row; empty: the logged-in user
};

// The posting screen as the chooser fills it for the search row `counted`
// at `place` as counted (`manual` the count, `selisih` its difference,
// `jumlah` the total stock): the side by the difference's sign, its size,
// the remark "Re-Stock: " + code, the item's stored cost to the sen and the
// total, the proposals of both numbers. RuleError when the item is gone.
RestockDocument restockDocument(Database& db, const RestockRow& counted, const PickAccount& account, CountPlace place);

struct PostedRestock {
    QString journal;          // the "um" journal's number
    QString restock;          // the re-stock number
    bool renumbered = false;  // either differs from the proposal shown
    StockCardRow card;
};

// Posts `doc` (see the top of this file). Checked before the lock: an item
// and an account named, a count not below 0 that the books hold as a
// quantity (checkCount), a quantity above 0, cost and
// total the books hold, the total being quantity x cost, a real date. Under
// the lock: the item must exist and be active, and no re-stock of it at the
// place may have been posted since its search (`lastRestock`), nor a stock
// taking of it (at either place: `lastStockTaking`): the count is then used
// up, and posting it again would move the stock twice. The lock
// held elsewhere: its warning. Any failure writes nothing and uses no number.
PostedRestock postRestock(Database& db, const RestockDocument& doc);

inline constexpr char kRestockPosted[] = " data sudah di Re-Stock ... ";
inline constexpr char kRestockFailed[] = " Proses Gagal ... ";
inline constexpr char kRestockNegativeCount[] = "Jumlah di rak tidak boleh negatif !";

}  // namespace bx
