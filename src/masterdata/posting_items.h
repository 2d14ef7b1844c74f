#pragma once
// The items a document save posts: what the save needs of each (units,
// average cost, stock, the three item accounts), read once per save; the unit
// a line is given in; and the goods-cost journal of goods going out or coming
// back.
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "ledger/posting.h"
#include "masterdata/stock_card.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace bx {

class Database;

struct PostingItem {
    QString kode;  // as `barang` writes it
    QString nama;
    QString status;
    QString nunit;  // small unit
    QString bunit;  // big unit
    double konversi = 1;
    double hpp = 0;  // average cost per small unit
    double jumlahAkhir = 0;
    double stock = 0;  // warehouse plus shop window
    LinkedAccount revenue, cost, inventory;
};

// The items of one save, by code (trimmed, any case): one statement per
// eight codes, however many lines name them. `lockRows`: inside a save's
// transaction, held for it on PostgreSQL until it ends.
class PostingItems {
public:
    PostingItems() = default;
    PostingItems(Database& db, const QStringList& codes, bool lockRows);
    // nullopt when the item is not on file.
    const PostingItem* find(const QString& kode) const;
    const QHash<QString, PostingItem>& all() const { return m_items; }

private:
    QHash<QString, PostingItem> m_items;  // by lower-case code
};

// Whether `item` may be sold, bought, ordered, moved or made: its status is
// not "Tidak Aktif" (a blank status counts as active).
bool isActiveItem(const PostingItem& item);

// The item line `row` names: a refusal (ValidationError) `missing` (`%1` the
// code as typed, `%2` the line) when it is not on file, or with `activeOnly`
// when its status is "Tidak Aktif" (a blank status sells).
const PostingItem& requireItem(const PostingItems& items, const QString& kode, int row, const QString& missing,
                               bool activeOnly = false);

// Each item's revenue, cost and inventory account a detail account of the
// chart, each account read ahead and checked once: the refusal of
// `SaveAccounts::requireDetail` names the account's use and the item
// ("pendapatan barang <kode>", "HPP barang <kode>", "persediaan barang <kode>").
void requireItemAccounts(const PostingItems& items, SaveAccounts& accounts);

// The purchase documents' `missing` wording.
inline QString unknownItemText() { return QStringLiteral("Kode barang %1 pada baris %2 tidak ditemukan !"); }

// The active item line `row` names, as every document that takes goods in,
// sells, orders or uses them requires it: an item made inactive is refused as
// the entry screens refuse it (a stock taking passes it over, so stock it
// got would never be counted) with "Barang dengan kode %1 pada baris %2
// tidak ditemukan atau sudah tidak aktif !"; one not on file with `missing`.
QString inactiveItemText();
const PostingItem& requireActiveItem(const PostingItems& items, const QString& kode, int row,
                                     const QString& missing = inactiveItemText());

// The unit a line is given in: the small unit (factor 1) or the big one
// (factor `konversi`, 1 when the item holds none).
struct LineUnit {
    bool big = false;
    double factor = 1;  // small units per unit of the line
};
std::optional<LineUnit> lineUnit(const PostingItem& item, const QString& satuan);

// The refusal of a unit that is neither of the item's: each document family
// words it its own way. `%1` the unit given, `%2` the line, `%3` what names
// the item, `%4` the small unit, `%5` the big unit.
struct UnitRefusal {
    QString text;
    bool namesByCode = false;  // `%3` the code; else the item's name
};
// The sales documents' wording and the purchase documents' wording.
UnitRefusal salesUnitRefusal();
UnitRefusal purchaseUnitRefusal();
// lineUnit, or the refusal (ValidationError) for line `row`.
LineUnit requireLineUnit(const PostingItem& item, const QString& satuan, int row, const UnitRefusal& refusal);

// The stock movement of a document line (in the unit entered, `quantity` not
// negative).
inline StockMovement documentMovement(const QString& kode, const QDate& tanggal, const QString& noRef,
                                      const QString& party, double quantity, bool bigUnit, double price,
                                      StockDirection direction) {
    StockMovement movement;
    movement.kode = kode;
    movement.tanggal = tanggal;
    movement.noRef = noRef;
    movement.party = party;
    movement.quantity = quantity;
    movement.bigUnit = bigUnit;
    movement.price = price;
    movement.direction = direction;
    return movement;
}

// A document line's stock-card line for `writeStockCard`: its movement and
// its item as the save read it, with the item's stock before the document.
inline DeliveredLine deliveredLine(const StockMovement& movement, const PostingItem& item) {
    return {movement, {item.kode, item.nama, item.nunit, item.bunit, item.konversi}, item.stock};
}

// The document's customer or supplier marked used ("p": no longer to be
// deleted); RuleError "Pelanggan dengan kode <kode> tidak ditemukan !" (or
// "Pemasok ...") when it is gone.
enum class DocumentParty { Customer, Supplier };
void markPartyUsed(Database& db, DocumentParty party, const QString& kode);
// The name of the document's customer or supplier as its record holds it,
// read inside the save's transaction: what a save stores beside the code,
// never the text a screen showed beside it. The same RuleError as
// markPartyUsed when the code names no record.
QString partyNameOf(Database& db, DocumentParty party, const QString& kode);

// The goods-cost journal: goods going out (a sale: cost of goods on the
// debit side, the stock on the credit side) or coming back (a return: the
// reverse), each line's amount rounded to the sen (the same on both
// sides), each side summed per account in the order the accounts first
// come. `merge` is the journal's own line merge. With `skipWhenNothing` a
// journal whose goods all cost nothing is not written (empty number).
enum class GoodsSide { Out, Back };
struct GoodsCost {
    LinkedAccount cost;
    LinkedAccount inventory;
    double amount = 0;
};
struct GoodsCostPosting {
    GoodsSide side = GoodsSide::Out;
    LineMerge merge = LineMerge::ByAccount;
    bool skipWhenNothing = false;
    const JournalWriter* accountsFrom = nullptr;  // a writer of this save that read the accounts already
};
QString postGoodsCost(Database& db, const JournalHeader& header, const std::vector<GoodsCost>& lines,
                      const GoodsCostPosting& how);

}  // namespace bx
