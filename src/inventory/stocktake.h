#pragma once
// Stock taking: the items of one group as the count grid lists them, a count
// stored on its item, the three resets of a group, the period stock report
// `stockopname` and the stock closing.
//
// Counts and resets write the item rows at once, each in one small unit of
// work and without the save lock: two workstations counting different groups
// do not wait for each other. A difference is fixed when it is counted
// (count minus the place's quantity at the end of the count's day) and keeps
// the day it was counted (`tgl_hitung`, `tgl_hitung_e`); later movements do
// not change it.
#include "ledger/account_list.h"
#include "platform/report_blocks.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace bx {

class Database;

// Where the items are counted: the warehouse (`manual`, `beda`,
// `jumlah_akhir`, `stock_mobile`) or the shop window (`manual_e`, `beda_e`,
// `jumlah_etalase`, `stock_mobile_e`).
enum class CountPlace { Gudang, Etalase };

// The group listed: the items of one inventory account name, or those whose
// remark 1, 2 or 3 holds one value.
struct CountGroup {
    int remark = 0;  // 0: by inventory account (`deskripsi_barang`); 1..3: `keterangan1..3`
    QString value;
};

// The item columns of a place: the count, the difference, the quantity, the
// mobile count and the day of the count.
struct CountColumns {
    const char* manual;
    const char* beda;
    const char* stock;
    const char* mobile;
    const char* date;
};
CountColumns countColumns(CountPlace place);

// " where <the group's column> = ? and status = 'Aktif'": the items of
// `group` (its value bound by the caller).
QString activeGroupWhere(const CountGroup& group);

// One item of the count grid; empty counts stay null.
struct CountRow {
    QString kode, nama, nunit;
    QVariant gudang, etalase, manual, manualE, hpp;
    QVariant beda, bedaE;  // the differences waiting to be posted
};
// The count the grid shows for `row` at `place`: the stored count while its
// difference waits to be posted, else the quantity as it stands (an item
// posted or never counted opens on its stock, so that Enter over it stores no
// difference and an old count is never posted again; a stock below 0, which
// no count can be, shows none).
QVariant shownCount(const CountRow& row, CountPlace place);

// The active items of `group`, ordered by name (the value is bound, so a
// name holding a quote lists its items).
std::vector<CountRow> countRows(Database& db, const CountGroup& group);

// The remark captions k1, k2, k3 as the settings hold them.
QStringList remarkCaptions(Database& db);
// The remark (1..3) a caption stands for: the first of k1, k2, k3 equal to
// it, else 3.
int remarkOfCaption(const QStringList& captions, const QString& caption);

// What a stored count wrote.
struct StoredCount {
    double count = 0;
    double beda = 0;  // count - the location's quantity as stored now
};

// The caption of the count column at `place` ("Stock Gd", "Stock Et"): a
// refusal of a typed count names it, so the keys go back to the count's box.
QString countBoxCaption(CountPlace place);

// The refusal of a count that cannot be stored.
inline constexpr char kCountFailure[] = " Ada kesalahan proses silahkan ulangi";

// The refusal of a count below 0 (title "Pesan").
inline constexpr char kNegativeCount[] = "Jumlah hitung tidak boleh negatif !";

// The caption of the screen's box holding the day of the counts: a refusal
// of the day names it, so the keys go there.
inline constexpr char kCountDayCaption[] = "Tanggal Hitung";

// The day a count may carry, as every save of a count checks it: a real date
// a shop can mean, not after the clock's today (a count is of stock seen, not
// of stock to come). ValidationError naming "Tanggal Hitung" otherwise.
void checkCountDay(const QDate& day);
// The refusal checkCountDay gives `day`, empty when a count may carry it.
QString countDayRefusal(const QDate& day);

// A count dated on a past day is compared with the place's quantity at the
// end of that day: the quantity stored now less the place's stock-card rows
// dated after it (each row marks its place: the shop window's, the till's
// sales among them, 'E'), less the transfers into the place dated after it
// (plus those out), and for the shop window plus the till's lines dated after
// it that wait for "Update Kartu" (the till lowered the shop window when it
// rang them up). The SQL expression over `barang`, the values it binds (in
// order) and its value for one item.
QString quantityAtDayEndSql(CountPlace place);
QVariantList quantityAtDayEndValues(CountPlace place, const QDate& day);
double quantityAtDayEnd(Database& db, const QString& kode, CountPlace place, const QDate& day);

// A difference is valued at the item's average cost at the end of its
// count's day. That is its average cost now unless a movement dated after the
// day moved it (a purchase, production or an opening received at a cost of
// its own, a return to a supplier; sales, customers' returns, the till's
// sales and returns, issues, counts, re-stocks and corrections do not); then
// it is the cost the item's row entered just before the first such movement
// was entered tells (rowCostSql: the cost it kept, else its document's),
// stepping back over rows that move no cost and tell none (they left the
// cost they found). `hppNow`, when given,
// is the item's average cost as the caller read it. When no row tells it
// (the nearest row that moved the cost keeps none, or there is none):
// ValidationError naming the item, the day and number of that movement, the
// row that keeps no cost, and "Tanggal Hitung".
double costAtDayEnd(Database& db, const QString& kode, const QDate& day, std::optional<double> hppNow = std::nullopt);
// costAtDayEnd for every item of `where` (" where kode = ?",
// activeGroupWhere; its values `params`) moved at a cost after `day`, and,
// where `differs` is given, for which that condition over `barang` holds (a
// difference to value; its values `differsValues`): the first whose cost
// then is not told refuses. A day of today or later passes.
void checkCostKnownAtDayEnd(Database& db, const QString& where, const QVariantList& params, const QDate& day,
                            const QString& differs = {}, const QVariantList& differsValues = {});
// The cost a stock-card row `k` tells, as SQL: the cost it kept (`hpp`), or,
// where it kept none, the cost its document gives (a count, re-stock,
// correction, issue or assembling's material valued at `harga`; a till line's
// or a one-item sale's cost of sales over its small units); NULL for a row
// that moved the cost without keeping it (a purchase written before the
// card kept costs).
QString rowCostSql();

// Stores the typed count of item `kode` at `place`, taken on `day`: the item
// read afresh, the count, its difference from the place's quantity at the
// end of `day` (quantityAtDayEnd) and the day written in one unit of work.
// The day passes checkCountDay and checkCostKnownAtDayEnd. An empty text,
// an empty code or an item gone: ValidationError with kCountFailure (no
// title); a text that is no number in the program's writing ("-", "NaN",
// "1e9", other scripts' digits): "<caption>: angka "<text>" salah ! ..."; a
// count below 0: kNegativeCount; a count above 999,999,999 or with more than
// four decimals: the quantity check's refusal (checkCount). Each refusal of
// the typed text names the count's box (countBoxCaption). Nothing is written
// then.
StoredCount storeCount(Database& db, const QString& kode, CountPlace place, const QString& typed, const QDate& day);
// The same, counted today (the clock's).
StoredCount storeCount(Database& db, const QString& kode, CountPlace place, const QString& typed);

enum class CountReset {
    Zero,      // "= 0": count 0, difference minus the stock
    Quantity,  // "= Jumlah": count = the stock, difference 0
    Mobile     // "= Mobile": count = the mobile count, which is set to 0
};

// One reset over the active items of `group` at `place`, dated `day` (an
// invalid date: the clock's today): one set-based update in one unit of
// work; a failure changes nothing. Each item's quantity is the one at the end
// of `day` (quantityAtDayEndSql). The day passes checkCountDay; "= 0" and
// "= Mobile", which leave differences, also checkCostKnownAtDayEnd over the
// group ("= Jumlah" leaves none to value). "= Mobile" first checks
// every mobile count of the group as a typed count (checkCount, the message
// naming the item) and refuses them all on the first that fails. `progress`
// (may be empty) is told the items done of the total. Returns the items reset.
int resetCounts(Database& db, const CountGroup& group, CountPlace place, CountReset reset,
                const std::function<void(int done, int total)>& progress = {}, const QDate& day = QDate());

// The account a counted difference is booked to, as the chart holds it
// now: a gain to a detail account of PENDAPATAN or HPP, a loss to one of
// BIAYA or HPP (the lists the account chooser offers). Any other number,
// or one gone from the chart: ValidationError naming it; nothing is read
// from the name the screen showed.
PickAccount adjustmentAccount(Database& db, const PickAccount& chosen, bool gain);

// The stock closing over every item, active or not, in one write
// transaction: `jumlah_awal` := `jumlah_akhir` + `jumlah_etalase`, the period
// counters `jumlah_beli`, `total_beli`, `masuk`, `keluar` := 0, and the
// settings row "op" := `today` as "DD/MM/YY". A failure changes nothing.
// Returns the items closed.
int closeStock(Database& db, const QDate& today, const std::function<void(int done, int total)>& progress = {});

// The closing date as "op" stores it ("DD/MM/YY") and read back: "DD/MM/YY"
// or "DD/MM/YYYY" with "/", "-" or "." between; nullopt for anything else.
QString closingDateText(const QDate& date);
std::optional<QDate> parseClosingDate(const QString& text);

// The period stock report "Laporan Stock Opname": the active items grouped
// by inventory account, ordered by name and code, with the last closing
// date and `today` in the heading.
report::Layout stockopname();
report::DocumentPrint stockReportPrint(Database& db, const QDate& today);
// The same for the active items whose remark `remarkField` (keterangan1,
// keterangan2 or keterangan3; any other name is a ReportError) holds
// `remarkValue`. The layout's Label31 and Label32 (the remark's caption and
// value) stay hidden for the caller to show.
report::DocumentPrint stockReportPrint(Database& db, const QDate& today, const QString& remarkField,
                                       const QString& remarkValue);

}  // namespace bx
