#pragma once
// Stock taking, the second half: the recap of the differences counted in one
// group and place (the work table `penyesuaian`, printed as `LStockOpname`)
// and its posting, which books each difference as a gain or a loss, moves
// the items' quantities and writes their stock-card rows.
//
// A recap belongs to the user and the run of the program that made it
// (`user_id`, `sesi`): it replaces only its own rows, so another
// workstation's recap never changes it. The posting posts the recap it is
// given, once, and only while every recapped item still holds the count and
// the difference of the recap:
//
//   StockRecap recap = recapStockTaking(db, group, CountPlace::Gudang, userId);
//   ... print stockRecapPrint(db, recap, groupText, today) ...
//   PostedStockTaking posted = postStockTaking(db, recap, gainAccount, lossAccount);
#include "inventory/stocktake.h"
#include "ledger/account_list.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

class Database;

// One row of the recap, as the work table holds it.
struct RecapRow {
    QString kode, nama, satuan;
    double komputer = 0;  // the place's quantity the count was taken against (count - difference)
    double manual = 0;    // the count
    double selisih = 0;   // the difference stored at counting time
    double hpp = 0;       // the average cost per small unit at the end of the count's day
    QString group;        // the inventory account's name
    double jumlah = 0;    // the item's total stock at the recap (both places)
    double debet = 0;     // a gain: hpp x selisih
    double kredit = 0;    // a loss: -(hpp x selisih)
    QDate tanggal;        // the day of the count (invalid: a count stored before counts kept it)
    bool gain() const { return selisih > 0; }
};

struct StockRecap {
    QString userId;
    QString session;
    CountPlace place = CountPlace::Gudang;
    std::vector<RecapRow> rows;
    bool empty() const { return rows.empty(); }
};

// The messages of the recap and the posting.
inline constexpr char kNoDifferenceRecap[] = "Tidak ada selisih ! ";
inline constexpr char kNoDifferencePosting[] = " Tidak ada selisih";
inline constexpr char kAccountsMissing[] = "Semua perkiraan harus di-isi ! ";

// Replaces the recap rows of `userId` and `session` with the active items of
// `group` whose difference at `place` is not 0, by name and code, in one
// unit of work (no save lock). An empty recap leaves no rows. Rows the user's
// runs that have ended left behind (no longer in `scratch_runs`) go as well.
StockRecap recapStockTaking(Database& db, const CountGroup& group, CountPlace place, const QString& userId,
                            const QString& session);

// The recap's print "Stock Opname": `groupText` in its group field, `today`
// as "DD-MMM-YYYY" in its date field.
report::Layout lStockOpname();
report::DocumentPrint stockRecapPrint(Database& db, const StockRecap& recap, const QString& groupText,
                                      const QDate& today);

// What moved since the counts of a recap were taken, read as the items and
// the stock card stand now: the items whose quantity at the place is no
// longer the one the count was taken against (count minus difference), the
// documents on the card of the recapped items dated after their count, and
// the counts that keep no day.
struct MovedSinceCount {
    QStringList changedItems;
    int laterDocuments = 0;
    QStringList undatedItems;
    bool empty() const { return changedItems.isEmpty() && laterDocuments == 0 && undatedItems.isEmpty(); }
};
MovedSinceCount movedSinceCount(Database& db, const StockRecap& recap);
// The lines the posting's question shows for `moved` (empty when nothing moved).
QString movedSinceCountText(const MovedSinceCount& moved);

// The differences of a recap booked on one day: the day of their counts
// (a count that keeps no day: `today`), the items by code in recap order,
// and the value of the gains and of the losses.
struct CountDay {
    QDate tanggal;
    QStringList items;
    double gains = 0;
    double losses = 0;
    bool undated = false;  // holds counts that keep no day
};
// The days of `recap`, earliest first: one journal each.
std::vector<CountDay> countDays(const StockRecap& recap, const QDate& today);
// The lines the posting's question shows for them: each day with its items
// (the first ten, then how many more) and its gain and loss.
QString countDaysText(const std::vector<CountDay>& days);

// One journal of a posting.
struct PostedDay {
    QDate tanggal;
    QString nomor;
    double total = 0;
};

struct PostedStockTaking {
    QString nomor;  // the "py" journal of the earliest day
    double total = 0;
    int items = 0;
    std::vector<PostedDay> journals;  // one per count day, earliest first
};

// Posts `recap` under the save lock in one transaction: one "py" journal
// "Stock Opname" per count day (countDays), dated that day, holding the
// differences counted on it (numbered from the user's "GL" counter inside
// the save, earliest day first, `jumlah` its debit total), and per row
// the inventory and gain or loss lines, the item's quantity, difference,
// count and period counters, and its stock-card row ("StckOp" for a gain, "-"
// for a loss, dated the day of its count, `sisa` from the stock as it stands
// under the lock); the recap's rows are then removed. The difference posted
// is the one found at the count (count minus the quantity then), whatever
// moved since: the item ends at its count plus what moved since, and the
// inventory account equals the cards' value at the end of every count day.
// A count that keeps no day is booked on the clock's today. Refusals,
// with nothing written and no number used: an empty recap
// (kNoDifferencePosting, no title), an account missing (kAccountsMissing, no
// title), a count that is no count (checkCount), a difference's value or a
// side's total beyond what the books hold (checkAmountSize, naming the item or
// the total), a recapped item whose count or difference changed since
// (RuleError naming the items: recap again; a count taken again on another
// day is a change), a count day stored after today (checkCountDay), a count
// day's average cost no longer the recap's (RuleError: recap again) or not
// kept (costAtDayEnd). A difference valued at a day's cost other than the
// item's average cost now moves that cost: (quantity x cost now + the
// difference's signed value) / (quantity + difference). The lock
// held elsewhere: its warning.
PostedStockTaking postStockTaking(Database& db, const StockRecap& recap, const PickAccount& gainAccount,
                                  const PickAccount& lossAccount);

}  // namespace bx
