/*
 * Maintains the barang item table: lists, counts, pages, exports and prints items, and reads,
 * creates, corrects, deactivates, reactivates and deletes one item, along with its shop-window
 * fields, cost override and selling prices. Each writer checks the user's right with requireRight
 * first, then validates the typed values, then writes inside a UnitOfWork or LockedSave that is
 * committed only after its last step. Every active listing shares listingWhere, while the inactive
 * ones use readInactive. A correction or shop-window update moves stock only through correctStock,
 * by the typed quantity minus the loaded one.
 */
#include "masterdata/item_upkeep.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "core/setup_steps.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "ledger/account_list.h"
#include "masterdata/contains_filter.h"
#include "masterdata/party_records.h"
#include "masterdata/stock_card.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

#include <QSqlQuery>
#include <cmath>

namespace bx {
namespace {

// Status is compared exactly in SQL (Status = ?), so a row is listed, priced or reactivated only
// when it holds one of these texts as written.
const QString kActive = QStringLiteral("Aktif");
const QString kInactive = QStringLiteral("Tidak Aktif");
const QString kSaveFailed = QStringLiteral("Proses penyimpanan gagal!");
const QString kNoData = QStringLiteral("Tidak ada data !");

// The column order is the order readItemList reads by position; the trailing blank lets a WHERE
// clause follow directly.
const QString kListColumns = QStringLiteral(
    "SELECT kode, nama, jumlah_akhir, jumlah_etalase, nunit, harga_jual, hpp, harga_beli, BARCODE "
    "FROM barang ");

std::vector<ItemListRow> readItemList(Database& db, const QString& sql, const QVariantList& params) {
    std::vector<ItemListRow> rows;
    db.eachRow(sql, params, [&rows](const QSqlQuery& q) {
        // Positions 0 to 8 follow kListColumns: kode, nama, the warehouse and shop-window stocks,
        // nunit, then harga_jual, hpp, harga_beli and BARCODE.
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                        q.value(4).toString(), q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble(),
                        q.value(8).toString()});
    });
    return rows;
}

// The guards that keep an item whose stock or cashier sales still need it.
// `verb` is "dihapus" or "dinon-aktifkan".
void refuseWhileNeeded(Database& db, const QString& kode, double gudang, double etalase, const QString& verb) {
    // Every refusal starts with this head, e.g. "Tidak bisa dihapus. " for a deletion.
    const QString head = QStringLiteral("Tidak bisa %1. ").arg(verb);
    // Any stock at all, positive or negative, in either place blocks the action.
    if (gudang != 0.0 || etalase != 0.0)
        throw RuleError(head + QStringLiteral("Persediaan barang di gudang / etalase masih ada !"), QString());
    // A detail row with status 'b' for this code blocks it; the next check finds the same code
    // through a header whose status is 'b', joined on KD_TRANSAKSI.
    if (db.firstRow(QStringLiteral("SELECT 1 FROM TDL_DETAILTRANSAKSI WHERE status = 'b' AND kode = ?"), {kode})
            .size() > 0)
        throw RuleError(head + QStringLiteral("Data jumlah barang masih belum di-Update ! "), QString());
    if (db.firstRow(QStringLiteral("SELECT t.KD_TRANSAKSI FROM TBL_TRANSAKSI t INNER JOIN TDL_DETAILTRANSAKSI d "
                                   "ON t.KD_TRANSAKSI = d.KD_TRANSAKSI WHERE t.status = 'b' AND d.kode = ?"),
                    {kode})
            .size() > 0)
        throw RuleError(head + QStringLiteral("Masih ada transaksi barang yang belum di-Import !"), QString());
}

// The number a changed box holds; ValidationError naming the box when it holds none.
double typedNumber(const TypedBox& box, const QString& caption) {
    // Text that is not a number, or parses to infinity or NaN, is refused with the box's caption
    // in the message.
    const auto v = bx::typedNumber(box.typed);
    if (!v || !std::isfinite(*v)) throw ValidationError(QStringLiteral("%1 harus diisi dengan angka !").arg(caption));
    return *v;
}

// The boxes the save after a new item needs, by their captions.
QStringList emptyShopWindowBoxes(const ShopWindowData& d) {
    QStringList missing;
    if (d.barcode.trimmed().isEmpty()) missing << QStringLiteral("Barcode");
    if (d.groupCode.trimmed().isEmpty()) missing << QStringLiteral("Nama Group");
    if (d.deptCode.trimmed().isEmpty()) missing << QStringLiteral("Nama Departemen");
    // Prices and the discount are optionals: absent means the box held no number, while a typed 0
    // is a value and passes.
    if (!d.harga_jual1) missing << QStringLiteral("Harga Jual 1");
    if (!d.harga_jual2) missing << QStringLiteral("Harga Jual 2");
    // Only the text is checked here; whether it is a number is left to typedNumber when the
    // quantity is read.
    if (d.jumlah.typed.trimmed().isEmpty()) missing << QStringLiteral("Jumlah di etalase");
    if (!d.discount) missing << QStringLiteral("Diskon");
    return missing;
}

// While "ubahharga" is on, quantities change only through documents: a
// quantity typed by hand (one that moves the stock by `change`) is refused,
// whatever screen or caller brings it.
void refuseTypedQuantity(Database& db, double change, const QString& caption) {
    // A zero change never reads the setting, so an unchanged quantity passes even while ubahharga
    // is on.
    if (change != 0.0 && settingOn(db, QStringLiteral("ubahharga")))
        throw ValidationError(QStringLiteral("Jumlah barang tidak boleh diedit secara manual !"),
                              QStringLiteral("Pesan"), RefusedBox{caption});
}

void writeShopWindowFields(Database& db, const ShopWindowData& d, bool withQuantity) {
    // The placeholders follow the params list in order; the quantity and the WHERE are appended to
    // both in the same order below.
    QString sql = QStringLiteral(
        "UPDATE barang SET BARCODE = ?, KD_GROUP = ?, kd_dept = ?, harga_jual1 = ?, harga_jual2 = ?, "
        "harga_jualBig2 = ?, harga_jualBig3 = ?, discount = ?, keterangan1 = ?, keterangan2 = ?, keterangan3 = ?, "
        "ppn = ?");
    // A blank group or department is stored as kNoGroupCode, never as an empty text.
    const auto codeOrNone = [](const QString& code) {
        return code.trimmed().isEmpty() ? QString::fromLatin1(kNoGroupCode) : code.trimmed();
    };
    // Absent prices and discount are written as 0, and bkp is stored in ppn as "y" or "n".
    QVariantList params{d.barcode.trimmed(),
                        codeOrNone(d.groupCode),
                        codeOrNone(d.deptCode),
                        d.harga_jual1.value_or(0),
                        d.harga_jual2.value_or(0),
                        d.harga_jualBig2.value_or(0),
                        d.harga_jualBig3.value_or(0),
                        d.discount.value_or(0),
                        d.keterangan1,
                        d.keterangan2,
                        d.keterangan3,
                        d.bkp ? QStringLiteral("y") : QStringLiteral("n")};
    if (withQuantity) {
        sql += QStringLiteral(", jumlah_etalase = ?");
        // Parsed before the update runs, so a quantity that is not a number throws with nothing
        // written.
        params << typedNumber(d.jumlah, QStringLiteral("Jumlah di etalase"));
    }
    sql += QStringLiteral(" WHERE kode = ?");
    params << d.kode.trimmed();
    // Any affected count other than one is reported as a failed save; e.g. a code no row holds
    // gives 0.
    if (db.execAffected(sql, params) != 1) throw RuleError(kSaveFailed);
}

}  // namespace

// ---------------------------------------------------------------- the list

namespace {

// The condition of a listing, starting "WHERE Status = ?", and its values.
void listingWhere(const ItemListing& listing, QString& sql, QVariantList& params) {
    // Every listing starts with the active status, so no inactive item ever appears through it.
    sql += QStringLiteral("WHERE Status = ?");
    params << kActive;
    // A search replaces the filter entirely: once search is set, the filter is not read.
    if (listing.search) {
        const QString s = listing.text.trimmed();
        QString column = QStringLiteral("nama");
        if (*listing.search == ItemSearchBy::Code)
            column = s.size() >= kBarcodeSearchLength ? QStringLiteral("BARCODE") : QStringLiteral("kode");
        addContainsFilter(sql, params, column, s);
        return;
    }
    const ItemFilter& filter = listing.filter;
    switch (filter.kind) {
        case ItemFilter::Kind::All: break;
        case ItemFilter::Kind::Account:
            sql += QStringLiteral(" AND deskripsi_barang = ?");
            params << filter.value;
            break;
        case ItemFilter::Kind::Remark: {
            // A remark number outside 1 to 3 falls back to 3, so the spliced column is always
            // keterangan1, keterangan2 or keterangan3.
            const int n = filter.remark >= 1 && filter.remark <= 3 ? filter.remark : 3;
            sql += QStringLiteral(" AND keterangan%1 = ?").arg(n);
            params << filter.value;
            break;
        }
        case ItemFilter::Kind::Department:
            sql += QStringLiteral(" AND kd_dept = ?");
            params << filter.deptCode;
            break;
    }
}

// The values one column holds over all items, each once, in order, NULL left
// out: one index look-up per value instead of a read of every item.
QStringList distinctValues(Database& db, const QString& column) {
    QStringList values;
    // The recursive CTE steps from the smallest value to each next larger one, one min() per step;
    // the last step yields NULL, which ends the recursion and is filtered out. The column name is
    // spliced in, so only fixed column names may be passed.
    db.eachRow(QStringLiteral("WITH RECURSIVE v(x) AS (SELECT min(%1) FROM barang UNION ALL "
                              "SELECT (SELECT min(%1) FROM barang WHERE %1 > v.x) FROM v WHERE v.x IS NOT NULL) "
                              "SELECT x FROM v WHERE x IS NOT NULL")
                   .arg(column),
               {}, [&values](const QSqlQuery& q) { values << q.value(0).toString(); });
    return values;
}

}  // namespace

std::vector<ItemListRow> listItems(Database& db, const ItemFilter& filter) {
    QString sql = kListColumns;
    QVariantList params;
    // No search is given, so the filter decides the condition.
    listingWhere({filter, std::nullopt, {}}, sql, params);
    return readItemList(db, sql + QStringLiteral(" ORDER BY kode"), params);
}

std::vector<ItemListRow> searchItems(Database& db, ItemSearchBy by, const QString& text) {
    QString sql = kListColumns;
    QVariantList params;
    // An empty filter with the search set; the search alone decides the condition.
    listingWhere({{}, by, text}, sql, params);
    return readItemList(db, sql + QStringLiteral(" ORDER BY kode"), params);
}

int countItems(Database& db, const ItemListing& listing) {
    QString sql = QStringLiteral("SELECT count(*) FROM barang ");
    QVariantList params;
    // The same condition as the listings and pages, so the count matches what they can show in
    // full.
    listingWhere(listing, sql, params);
    return db.scalar(sql, params).toInt();
}

std::vector<ItemListRow> itemListPage(Database& db, const ItemListing& listing, const std::optional<QString>& afterKode,
                                      int offset, int limit) {
    QString sql = kListColumns;
    QVariantList params;
    listingWhere(listing, sql, params);
    // With afterKode the page starts after that code and offset is ignored; without it offset
    // skips rows. E.g. limit 50, offset 100 and no afterKode read the 101st to 150th items by
    // kode.
    if (afterKode) {
        sql += QStringLiteral(" AND kode > ?");
        params << *afterKode;
    }
    sql += QStringLiteral(" ORDER BY kode LIMIT ?");
    // A negative limit becomes 0, which gives an empty page.
    params << qMax(0, limit);
    if (!afterKode && offset > 0) {
        sql += QStringLiteral(" OFFSET ?");
        params << offset;
    }
    return readItemList(db, sql, params);
}

std::vector<int> shadedRows(int rowCount) {
    std::vector<int> rows;
    // Row 0 is never shaded and shading stops below 500: 7 rows give 2, 4 and 6; 1000 rows stop at
    // 498.
    const int last = qMin(rowCount, 500);
    for (int r = 2; r < last; r += 2) rows.push_back(r);
    return rows;
}

QStringList repeatedItemCodes(Database& db) {
    QStringList repeated;
    QString previous;
    bool first = true;
    // Ordered by kode then id, equal codes come next to each other; each extra occurrence is
    // added, so a code held three times is listed twice.
    db.eachRow(QStringLiteral("SELECT kode FROM barang ORDER BY kode, id"), {}, [&](const QSqlQuery& q) {
        const QString kode = q.value(0).toString();
        if (!first && kode == previous) repeated << kode;
        previous = kode;
        first = false;
    });
    return repeated;
}

QStringList itemAccountNames(Database& db) { return distinctValues(db, QStringLiteral("deskripsi_barang")); }

QStringList itemRemarkValues(Database& db, int remark) {
    // The same fallback to 3 as listingWhere, so a filter built from these values names the same
    // column.
    const int n = remark >= 1 && remark <= 3 ? remark : 3;
    return distinctValues(db, QStringLiteral("keterangan%1").arg(n));
}

std::vector<ItemGroup> itemGroups(Database& db) {
    std::vector<ItemGroup> groups;
    db.eachRow(QStringLiteral("SELECT KD_GROUP, NM_GROUP FROM TBL_GROUP ORDER BY KD_GROUP"), {},
               [&groups](const QSqlQuery& q) {
                   groups.push_back({q.value(0).toString(), q.value(1).toString()});
               });
    return groups;
}

std::vector<ItemGroup> groupDepartments(Database& db, const QString& groupCode) {
    std::vector<ItemGroup> depts;
    // Only the departments of the given group are read, ordered by their code.
    db.eachRow(QStringLiteral("SELECT CODE_DEPT, NAMA_DEPT FROM TBL_DEPT WHERE CODE_GROUP = ? ORDER BY CODE_DEPT"),
               {groupCode}, [&depts](const QSqlQuery& q) {
                   depts.push_back({q.value(0).toString(), q.value(1).toString()});
               });
    return depts;
}

// The columns and each row's cells are built under the same two flags, so they stay aligned; a new
// column needs a matching cell in both places.
SheetExport itemListSheet(const std::vector<ItemListRow>& rows, bool shopWindow, bool withCosts) {
    SheetExport sheet;
    sheet.title = QStringLiteral("DAFTAR BARANG");
    sheet.titleFont = QStringLiteral("Verdana");
    sheet.columns = {
        {QStringLiteral("KODE")}, {QStringLiteral("NAMA")}, {QStringLiteral("JUMLAH"), CellType::Standard}};
    if (shopWindow) sheet.columns.push_back({QStringLiteral("ETALASE"), CellType::Standard});
    sheet.columns.push_back({QStringLiteral("SATUAN")});
    sheet.columns.push_back({QStringLiteral("HARGA JUAL"), CellType::Standard});
    if (withCosts) {
        sheet.columns.push_back({QStringLiteral("HPP"), CellType::Standard});
        sheet.columns.push_back({QStringLiteral("HARGA BELI"), CellType::Standard});
    }
    sheet.columns.push_back({QStringLiteral("BARCODE")});
    for (const ItemListRow& r : rows) {
        QVariantList cells{r.kode, r.nama, r.jumlah_akhir};
        if (shopWindow) cells << r.jumlah_etalase;
        cells << r.nunit << r.harga_jual;
        if (withCosts) cells << r.hpp << r.harga_beli;
        cells << r.barcode;
        sheet.rows.push_back(cells);
    }
    return sheet;
}

report::Layout itemListLayout(bool shopWindow, const QString& companyName, const QString& filterText) {
    using report::Align;
    using report::Col;
    // Each Col is a start position and a width, with an optional alignment; e.g. kode starts at 12
    // and runs 28, ending two before nama at 42.
    const Col no{0, 10, Align::Right}, kode{12, 28}, nama{42, 62}, jumlah{106, 20, Align::Right}, unit{128, 14},
        etalase{144, 18, Align::Right}, harga{164, 26, Align::Right};
    report::Layout layout = report::LayoutBuilder(QStringLiteral("barang"))
                                .paper(report::Paper::a4())
                                .pageHeader()
                                .row(6)
                                .label(QStringLiteral("Label2"), companyName, {0, 0})
                                .bold()
                                .row(7)
                                .label(QStringLiteral("Label1"), QStringLiteral("Laporan Daftar Barang"), {0, 0})
                                .bold()
                                .row()
                                .text(QStringLiteral("Filter                        :"), {0, 40})
                                .label(QStringLiteral("Label10"), filterText, {42, 0})
                                .row(2)
                                .line()
                                .row()
                                .text(QStringLiteral("No."), no)
                                .text(QStringLiteral("Kode"), kode)
                                .text(QStringLiteral("Nama Barang"), nama)
                                .text(QStringLiteral("Jumlah"), jumlah)
                                .text(QStringLiteral("Unit"), unit)
                                .label(QStringLiteral("Label6"), QStringLiteral("Etalase"), etalase)
                                .text(QStringLiteral("Harga Jual"), harga)
                                .row(2)
                                .line()
                                .detail()
                                .row()
                                .field(QStringLiteral("n1"), no)
                                .field(QStringLiteral("t2"), kode)
                                .field(QStringLiteral("t1"), nama)
                                .field(QStringLiteral("n2"), jumlah)
                                .field(QStringLiteral("t3"), unit)
                                .field(QStringLiteral("n3"), etalase)
                                .named(QStringLiteral("Text6"))
                                .money(QStringLiteral("n4"), harga)
                                .pageFooter()
                                .row()
                                .text(QStringLiteral("Halaman : %p dari %P"), {0, 0, Align::Right})
                                .build();
    // Text6 is the etalase field and Label6 its heading, both named above; they are hidden rather
    // than removed, so the other columns keep their places.
    layout.setVisible(QStringLiteral("Text6"), shopWindow);
    layout.setVisible(QStringLiteral("Label6"), shopWindow);
    return layout;
}

report::RowSet itemListReportRows(const std::vector<ItemListRow>& rows) {
    // The field names are the ones the detail row of itemListLayout binds, in the same order as
    // each row's values.
    report::RowSet set({QStringLiteral("n1"), QStringLiteral("t2"), QStringLiteral("t1"), QStringLiteral("n2"),
                        QStringLiteral("t3"), QStringLiteral("n3"), QStringLiteral("n4")});
    int n = 0;
    for (const ItemListRow& r : rows)
        set.addRow({++n, r.kode, r.nama, formatQuantity(r.jumlah_akhir), r.nunit, formatQuantity(r.jumlah_etalase),
                    r.harga_jual});
    return set;
}

// ------------------------------------------------------------ one item

std::optional<ItemRecord> readItemRecord(Database& db, const QString& kode) {
    // The code is trimmed before the look-up; the column order must match the s() and d() reads
    // below.
    const QVariantList r = db.firstRow(
        QStringLiteral("SELECT kode, nama, BARCODE, Status, nunit, bunit, konversi, jumlah_akhir, jumlah_etalase, "
                       "stok_min, hpp, harga_beli, harga_jual, harga_jual1, harga_jual2, harga_jualBig, "
                       "harga_jualBig2, harga_jualBig3, discount, ppn, perkiraan_barang, deskripsi_barang, "
                       "perkiraan_pendapatan, deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp, KD_GROUP, kd_dept, "
                       "keterangan1, keterangan2, keterangan3 FROM barang WHERE kode = ?"),
        {kode.trimmed()});
    if (r.isEmpty()) return std::nullopt;
    ItemRecord i;
    int c = 0;
    // Each call reads the next column and advances c, so the order of the assignments below is the
    // column order.
    auto s = [&] { return r[c++].toString(); };
    auto d = [&] { return r[c++].toDouble(); };
    i.kode = s();
    i.nama = s();
    i.barcode = s();
    i.status = s();
    i.nunit = s();
    i.bunit = s();
    i.konversi = d();
    i.jumlah_akhir = d();
    i.jumlah_etalase = d();
    i.stok_min = d();
    i.hpp = d();
    i.harga_beli = d();
    i.harga_jual = d();
    i.harga_jual1 = d();
    i.harga_jual2 = d();
    i.harga_jualBig = d();
    i.harga_jualBig2 = d();
    i.harga_jualBig3 = d();
    i.discount = d();
    i.ppn = s();
    i.perkiraan_barang = s();
    i.deskripsi_barang = s();
    i.perkiraan_pendapatan = s();
    i.deskripsi_pendapatan = s();
    i.perkiraan_hpp = s();
    i.deskripsi_hpp = s();
    i.kd_group = s();
    i.kd_dept = s();
    i.keterangan1 = s();
    i.keterangan2 = s();
    i.keterangan3 = s();
    return i;
}

int deleteItem(Database& db, const QString& kode) {
    // The right is checked before the unit of work begins.
    requireRight(db, Action::DeleteItem);
    const QString code = kode.trimmed();
    UnitOfWork work(db);
    const auto item = readItemRecord(db, code);
    if (!item) throw RuleError(QStringLiteral("Barang %1 sudah tidak ada !").arg(code));
    // The stored code and quantities are used, not the caller's text.
    refuseWhileNeeded(db, item->kode, item->jumlah_akhir, item->jumlah_etalase, QStringLiteral("dihapus"));
    db.run(QStringLiteral("DELETE FROM barang WHERE kode = ?"), {item->kode});
    // Counted after the delete and before the commit, so the result is the number of items left.
    const int left = db.scalar(QStringLiteral("SELECT COUNT(*) FROM barang")).toInt();
    work.commit();
    return left;
}

// ------------------------------------------------------------- new item

void checkUnits(const std::optional<double>& konversi, const QString& nunit, const QString& bunit) {
    // konversi must be present, finite and at least 1; e.g. 0.5 or an empty box is refused.
    if (!konversi || !std::isfinite(*konversi) || *konversi < 1)
        throw ValidationError(QStringLiteral("Konversi Minimal 1 "), QStringLiteral("Pesan"),
                              RefusedBox{QStringLiteral("Konversi")});
    // Units that read the same are allowed only at konversi 1: PCS and pcs with konversi 12 are
    // refused, with 1 they pass.
    if (*konversi > 1 && nunit.trimmed().compare(bunit.trimmed(), Qt::CaseInsensitive) == 0)
        throw ValidationError(QStringLiteral("Satuan Normal Unit dan Big Unit tidak boleh sama "),
                              QStringLiteral("Pesan"), RefusedBox{QStringLiteral("Big Unit")});
}

bool itemCodeTaken(Database& db, const QString& kode) {
    // The trimmed code is compared exactly, with no case folding.
    return !db.firstRow(QStringLiteral("SELECT 1 FROM barang WHERE kode = ?"), {kode.trimmed()}).isEmpty();
}

namespace {
// The codes, names and units of an item as they are checked and stored:
// without the blanks around them, so that what was compared (the two units,
// a code) is what a later look-up finds.
template <class Item>
Item itemAsStored(const Item& typed) {
    // Only these seven fields are trimmed; the barcode and the other texts keep their blanks at
    // this step.
    Item out = typed;
    for (QString* text : {&out.kode, &out.nama, &out.nunit, &out.bunit, &out.perkiraan_barang,
                          &out.perkiraan_pendapatan, &out.perkiraan_hpp})
        *text = text->trimmed();
    return out;
}

// The three accounts an item posts to: each a detail account of its own
// list, the boxes' captions named when one is empty or names no such
// account. The names stored beside them are the accounts' own. No group or
// linking row gives an item its accounts: they are chosen with the item.
// `stored`: a correction checks only the accounts it changes (an item
// stored before the rule keeps what it had until one is chosen).
template <class Item>
void requireItemAccounts(Database& db, Item& item, QStringList& empty, const ItemRecord* stored = nullptr,
                         const ItemAccountLookup& lookup = {}) {
    // A Slot ties an account number field and its name field to the caption shown, the word used
    // in the message and the account list it must belong to.
    struct Slot {
        QString* number;
        QString* name;
        const char* caption;
        const char* word;
        AccountFilter filter;
    };
    const Slot all[] = {
        {&item.perkiraan_barang, &item.deskripsi_barang, "Persediaan", "persediaan", AccountFilter::Aktiva},
        {&item.perkiraan_pendapatan, &item.deskripsi_pendapatan, "Pendapatan", "pendapatan", AccountFilter::Pendapatan},
        {&item.perkiraan_hpp, &item.deskripsi_hpp, "HPP", "HPP", AccountFilter::Hpp}};
    // The stored numbers are trimmed to compare with the trimmed typed ones; with no stored record
    // all three accounts are checked.
    const QString before[] = {stored ? stored->perkiraan_barang.trimmed() : QString(),
                              stored ? stored->perkiraan_pendapatan.trimmed() : QString(),
                              stored ? stored->perkiraan_hpp.trimmed() : QString()};
    std::vector<Slot> accounts;
    for (int i = 0; i < 3; ++i)
        if (!stored || *all[i].number != before[i]) accounts.push_back(all[i]);
    for (const Slot& slot : accounts)
        if (slot.number->isEmpty()) empty << QLatin1String(slot.caption);
    // empty may already hold the caller's captions, so one message lists every empty box, and the
    // first of them is the refused box.
    if (!empty.isEmpty())
        throw ValidationError(incompleteDataText(empty), QStringLiteral("Pesan"), RefusedBox{empty.first()});
    for (const Slot& slot : accounts) {
        // A lookup supplied by the caller takes the place of the database look-up.
        const std::optional<PickAccount> found =
            lookup ? lookup(slot.filter, *slot.number) : accountOfFilter(db, slot.filter, *slot.number);
        // A found account overwrites both the typed number and the name with the account's own.
        if (!found)
            throw ValidationError(
                QStringLiteral("Perkiraan %1 %2 tidak ditemukan !").arg(QLatin1String(slot.word), *slot.number),
                QStringLiteral("Pesan"), RefusedBox{QLatin1String(slot.caption)});
        *slot.number = found->perkiraan;
        *slot.name = found->deskripsi;
    }
}
}  // namespace

void requireItemAccounts(Database& db, ItemAccounts& accounts) {
    QStringList empty;
    // No stored record is passed, so all three accounts are checked and rewritten in accounts.
    requireItemAccounts(db, accounts, empty);
}

NewItem checkNewItem(Database& db, const NewItem& typed, const ItemAccountLookup& accounts) {
    // Trimmed first, so the units are compared and the code is checked as they will be stored.
    NewItem item = itemAsStored(typed);
    checkUnits(item.konversi, item.nunit, item.bunit);
    QStringList empty;
    if (item.kode.isEmpty()) empty << QStringLiteral("Kode Barang");
    if (item.nama.isEmpty()) empty << QStringLiteral("Nama Barang");
    // A non-finite number joins the empty captions; the list is thrown only inside
    // requireItemAccounts, together with any empty account, so that call also refuses an empty
    // code or name.
    const std::pair<double, const char*> numbers[] = {{item.harga_beli, "Harga Beli"},
                                                      {item.jumlah, "Jumlah"},
                                                      {item.harga_jual, "Harga Jual Normal"},
                                                      {item.harga_jualBig, "Harga Jual Big Unit"},
                                                      {item.stok_min, "Minimum Level"}};
    for (const auto& [value, caption] : numbers)
        if (!std::isfinite(value)) empty << QLatin1String(caption);
    requireItemAccounts(db, item, empty, nullptr, accounts);
    // Comes last, so the quantity is refused only once every other check has passed.
    refuseTypedQuantity(db, item.jumlah, QStringLiteral("Jumlah"));
    return item;
}

void storeNewItem(Database& db, const NewItem& item) {
    const auto codeOrNone = [](const QString& code) {
        return code.trimmed().isEmpty() ? QString::fromLatin1(kNoGroupCode) : code.trimmed();
    };
    // hpp starts at the purchase price, and jumlah_awal, jumlah_akhir and jumlah_beli at the typed
    // quantity, with total_beli its value at harga_beli: 10 at 2500 stores 25000. An empty ppn is
    // stored as NULL, and the values must follow the column order.
    db.run(QStringLiteral("INSERT INTO barang (kode, nama, harga_beli, hpp, harga_jual, harga_jualBig, nunit, bunit, "
                          "konversi, jumlah_awal, jumlah_akhir, jumlah_beli, total_beli, stok_min, Status, "
                          "perkiraan_barang, deskripsi_barang, perkiraan_pendapatan, deskripsi_pendapatan, "
                          "perkiraan_hpp, deskripsi_hpp, KD_GROUP, kd_dept, BARCODE, harga_jual1, harga_jual2, "
                          "harga_jualBig2, harga_jualBig3, ppn, jenis_coretax, kode_coretax) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                          "?, ?, ?)"),
           {item.kode,
            item.nama,
            item.harga_beli,
            item.harga_beli,
            item.harga_jual,
            item.harga_jualBig,
            item.nunit,
            item.bunit,
            *item.konversi,
            item.jumlah,
            item.jumlah,
            item.jumlah,
            item.jumlah * item.harga_beli,
            item.stok_min,
            kActive,
            item.perkiraan_barang,
            item.deskripsi_barang,
            item.perkiraan_pendapatan,
            item.deskripsi_pendapatan,
            item.perkiraan_hpp,
            item.deskripsi_hpp,
            codeOrNone(item.kd_group),
            codeOrNone(item.kd_dept),
            item.barcode.trimmed(),
            item.harga_jual1,
            item.harga_jual2,
            item.harga_jualBig2,
            item.harga_jualBig3,
            item.ppn.isEmpty() ? QVariant() : QVariant(item.ppn),
            item.jenis_coretax,
            item.kode_coretax});
}

void saveNewItem(Database& db, const NewItem& typed) {
    requireRight(db, Action::SaveNewItem);
    // Validation runs before the unit of work; the code check and the insert run inside it.
    const NewItem item = checkNewItem(db, typed);
    UnitOfWork work(db);
    // Repeated here: the box's check does not see a code another workstation
    // saved after it ran.
    if (itemCodeTaken(db, item.kode))
        throw ValidationError(duplicateCodeMessage(), QStringLiteral("PESAN"),
                              RefusedBox{QStringLiteral("Kode Barang")});
    // A duplicate key raised by the insert is reported the same way as a code found taken.
    try {
        storeNewItem(db, item);
    } catch (const DuplicateKeyError&) {
        // On the server another workstation's save of the code may commit
        // between the look above and the insert: its key refuses this one.
        throw ValidationError(duplicateCodeMessage(), QStringLiteral("PESAN"),
                              RefusedBox{QStringLiteral("Kode Barang")});
    }
    // Runs inside the same unit of work as the insert, before the commit.
    markNewItemSaved(db, item.kode);
    work.commit();
}

void markNewItemSaved(Database& db, const QString& kode) {
    // The code is kept under the "br" setting, and the "barang" setup step is marked.
    writeSetting(db, QStringLiteral("br"), kode);
    markSetupStep(db, QStringLiteral("barang"));
}

// ----------------------------------------------------------- correction

void correctItem(Database& db, const ItemCorrection& typed, const QString& userName) {
    requireRight(db, Action::CorrectItem);
    // Trimmed first, so the units checked and the code looked up are those stored.
    ItemCorrection c = itemAsStored(typed);
    checkUnits(c.konversi, c.nunit, c.bunit);
    {
        QStringList empty;
        // Only the loaded quantity is checked here; the typed one is parsed below, and only when
        // changed.
        const std::pair<double, const char*> numbers[] = {{c.jumlahLoaded, "Jumlah"},
                                                          {c.harga_jual, "Harga Jual Normal"},
                                                          {c.harga_jualBig, "Harga Jual Big Unit"},
                                                          {c.stok_min, "Minimum Level"}};
        for (const auto& [value, caption] : numbers)
            if (!std::isfinite(value)) empty << QLatin1String(caption);
        if (!empty.isEmpty())
            throw ValidationError(incompleteDataText(empty), QStringLiteral("Pesan"), RefusedBox{empty.first()});
        // Accounts are checked against the record as read now; with no record the check is
        // skipped, and the item is refused as missing after the lock below.
        if (const auto before = readItemRecord(db, c.kode)) requireItemAccounts(db, c, empty, &*before);
    }
    // Only a quantity the user typed moves stock: the box shows the stock
    // rounded, and re-reading that text would move the stock by the rounding.
    const double change = c.jumlah.changed() ? typedNumber(c.jumlah, QStringLiteral("Jumlah")) - c.jumlahLoaded : 0.0;
    refuseTypedQuantity(db, change, QStringLiteral("Jumlah"));
    LockedSave save(db);
    // Read again under the lock, so the change is applied to the stock as it stands then.
    const auto stored = readItemRecord(db, c.kode);
    if (!stored) throw RuleError(kSaveFailed);
    if (c.inactive) {
        // The stock as stored and as it is after this correction: an item
        // made inactive holds none (it leaves the list and the pickers).
        const double gudangAfter = stored->jumlah_akhir + change;
        // When the stored warehouse stock is 0, the stock after the change is checked instead, so
        // a quantity typed while deactivating is refused too: stored 0 with a change of 5 checks
        // 5.
        refuseWhileNeeded(db, stored->kode, stored->jumlah_akhir != 0.0 ? stored->jumlah_akhir : gudangAfter,
                          stored->jumlah_etalase, QStringLiteral("dinon-aktifkan"));
    }
    // manual is set to 0 on every correction; the quantity is not written here but moved by
    // correctStock below.
    db.run(QStringLiteral("UPDATE barang SET nama = ?, harga_jual = ?, harga_jualBig = ?, perkiraan_barang = ?, "
                          "deskripsi_barang = ?, perkiraan_pendapatan = ?, deskripsi_pendapatan = ?, "
                          "perkiraan_hpp = ?, deskripsi_hpp = ?, manual = 0, Status = ?, nunit = ?, bunit = ?, "
                          "konversi = ?, stok_min = ? WHERE kode = ?"),
           {c.nama, c.harga_jual, c.harga_jualBig, c.perkiraan_barang, c.deskripsi_barang, c.perkiraan_pendapatan,
            c.deskripsi_pendapatan, c.perkiraan_hpp, c.deskripsi_hpp, c.inactive ? kInactive : kActive, c.nunit,
            c.bunit, *c.konversi, c.stok_min, stored->kode});
    // The change typed, applied to the quantity as stored now.
    correctStock(db, stored->kode, StockPlace::Warehouse, change, userName);
    save.commit();
}

// ---------------------------------------------------------- shop window

void saveShopWindowNew(Database& db, const ShopWindowData& d) {
    requireRight(db, Action::SaveShopWindowNew);
    // Every required box is checked before the quantity is parsed.
    const QStringList missing = emptyShopWindowBoxes(d);
    if (!missing.isEmpty())
        throw ValidationError(incompleteDataText(missing), QStringLiteral("Pesan"), RefusedBox{missing.first()});
    // For a new item the whole typed quantity counts as the change, so any amount other than 0 is
    // refused while ubahharga is on.
    refuseTypedQuantity(db, typedNumber(d.jumlah, QStringLiteral("Jumlah di etalase")),
                        QStringLiteral("Jumlah di etalase"));
    UnitOfWork work(db);
    // withQuantity writes the typed quantity straight into jumlah_etalase rather than going
    // through correctStock.
    writeShopWindowFields(db, d, true);
    work.commit();
}

void updateShopWindow(Database& db, const ShopWindowData& d, double loadedEtalase, const QString& userName) {
    requireRight(db, Action::UpdateShopWindow);
    // Each price and the discount must hold a finite number; the first box that does not is
    // refused alone.
    const std::pair<const std::optional<double>*, const char*> numbers[] = {{&d.harga_jual1, "Harga Jual 1"},
                                                                            {&d.harga_jual2, "Harga Jual 2"},
                                                                            {&d.harga_jualBig2, "Harga Jual Big 1"},
                                                                            {&d.harga_jualBig3, "Harga Jual Big 2"},
                                                                            {&d.discount, "Diskon"}};
    for (const auto& [value, caption] : numbers)
        if (!*value || !std::isfinite(**value))
            throw ValidationError(QStringLiteral("%1 harus diisi dengan angka !").arg(QString::fromLatin1(caption)));
    if (!std::isfinite(loadedEtalase)) throw ValidationError(kSaveFailed);
    // As in a correction, only a changed box moves the shop-window stock, by typed minus loaded.
    const double change =
        d.jumlah.changed() ? typedNumber(d.jumlah, QStringLiteral("Jumlah di etalase")) - loadedEtalase : 0.0;
    refuseTypedQuantity(db, change, QStringLiteral("Jumlah di etalase"));
    LockedSave save(db);
    // The quantity is left out of the update; correctStock applies the change.
    writeShopWindowFields(db, d, false);
    correctStock(db, d.kode, StockPlace::ShopWindow, change, userName);
    save.commit();
}

// ---------------------------------------------------------- cost override

void overrideCost(Database& db, const QString& kode, const QString& nama, const TypedBox& hargaBeliBox,
                  const TypedBox& hppBox, const QString& userName) {
    requireRight(db, Action::OverrideCost);
    const std::optional<double> typedBeli =
        hargaBeliBox.changed() ? std::optional(typedNumber(hargaBeliBox, QStringLiteral("Harga Beli"))) : std::nullopt;
    const std::optional<double> typedHpp =
        hppBox.changed() ? std::optional(typedNumber(hppBox, QStringLiteral("HPP"))) : std::nullopt;
    LockedSave save(db);
    const auto stored = readItemRecord(db, kode);
    if (!stored) throw RuleError(kSaveFailed);
    // An unchanged box keeps the stored value, not its two-decimal text.
    const double hargaBeli = typedBeli.value_or(stored->harga_beli);
    const double hpp = typedHpp.value_or(stored->hpp);
    // nama is written from the caller's text together with the two costs.
    db.run(QStringLiteral("UPDATE barang SET nama = ?, harga_beli = ?, hpp = ? WHERE kode = ?"),
           {nama, hargaBeli, hpp, stored->kode});
    // Each override logs the old and new values with the current time from clock::now as
    // yyyy-MM-dd HH:mm:ss, under the same locked save as the update.
    db.run(QStringLiteral("INSERT INTO hpp_override_log (waktu, user_name, kode, harga_beli_lama, harga_beli_baru, "
                          "hpp_lama, hpp_baru) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), userName, stored->kode, stored->harga_beli,
            hargaBeli, stored->hpp, hpp});
    save.commit();
}

// ------------------------------------------------------- inactive items

namespace {
std::vector<InactiveItem> readInactive(Database& db, const QString& extra, const QVariantList& params) {
    std::vector<InactiveItem> rows;
    // The status is bound first, so the placeholders in extra follow it in order.
    QVariantList all{kInactive};
    all << params;
    db.eachRow(
        QStringLiteral("SELECT kode, nama FROM barang WHERE Status = ?") + extra + QStringLiteral(" ORDER BY kode"),
        all, [&rows](const QSqlQuery& q) {
            rows.push_back({q.value(0).toString(), q.value(1).toString()});
        });
    return rows;
}
}  // namespace

std::vector<InactiveItem> inactiveItems(Database& db) { return readInactive(db, QString(), {}); }

std::vector<InactiveItem> searchInactiveItems(Database& db, ItemSearchBy by, const QString& text) {
    QString extra;
    QVariantList params;
    // Unlike listingWhere, a code search here matches kode only, never BARCODE, whatever the
    // length of the text.
    addContainsFilter(extra, params, by == ItemSearchBy::Code ? QStringLiteral("kode") : QStringLiteral("nama"), text);
    return readInactive(db, extra, params);
}

void reactivateItem(Database& db, const QString& kode) {
    requireRight(db, Action::ReactivateItem);
    UnitOfWork work(db);
    // A blank code is refused without a query; the Status condition makes an active or missing
    // item change no row, which is reported as no data.
    if (kode.trimmed().isEmpty() ||
        db.execAffected(QStringLiteral("UPDATE barang SET Status = ? WHERE kode = ? AND Status = ?"),
                        {kActive, kode.trimmed(), kInactive}) != 1)
        throw RuleError(kNoData, QString(), MessageIcon::Information);
    work.commit();
}

// -------------------------------------------------------- selling prices

std::optional<double> marginOver(double price, double base) {
    // A zero or non-finite base, or a non-finite price, gives no margin; e.g. price 150 on base
    // 120 gives 25.
    if (base == 0.0 || !std::isfinite(base) || !std::isfinite(price)) return std::nullopt;
    return price / base * 100.0 - 100.0;
}

// The inverse of marginOver: a margin of 25 on base 120 gives 150.
double priceAtMargin(double margin, double base) { return base + margin / 100.0 * base; }

QString formatMargin(double margin) {
    // The magnitude is rounded to two decimals, then trailing zeros and a leading zero are
    // removed: 0.50 becomes .5, and 12.25 stays as it is.
    const double rounded = std::round(std::fabs(margin) * 100.0) / 100.0;
    QString text = QString::number(rounded, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    // The minus is added only when the rounded value is not 0; e.g. -0.5 shows as -.5.
    if (margin < 0 && rounded != 0.0) text.prepend(QLatin1Char('-'));
    return text;
}

void saveSellingPrices(Database& db, const QString& kode, const SellingPrices& p) {
    requireRight(db, Action::SaveSellingPrices);
    // Every price must be finite before anything is written.
    for (double v : {p.harga_jual, p.harga_jual1, p.harga_jual2, p.harga_jualBig, p.harga_jualBig2, p.harga_jualBig3})
        if (!std::isfinite(v)) throw ValidationError(QStringLiteral("Harga Jual harus berupa angka !"));
    UnitOfWork work(db);
    // Prices are stored after roundMoney and only for an active item; any other affected count is
    // refused with the code in the message.
    const int n = db.execAffected(
        QStringLiteral("UPDATE barang SET harga_jual = ?, harga_jual1 = ?, harga_jual2 = ?, harga_jualBig = ?, "
                       "harga_jualBig2 = ?, harga_jualBig3 = ? WHERE kode = ? AND Status = ?"),
        {roundMoney(p.harga_jual), roundMoney(p.harga_jual1), roundMoney(p.harga_jual2), roundMoney(p.harga_jualBig),
         roundMoney(p.harga_jualBig2), roundMoney(p.harga_jualBig3), kode.trimmed(), kActive});
    if (n != 1)
        throw RuleError(QStringLiteral("Barang %1 sudah tidak aktif atau sudah dihapus. Harga Jual tidak disimpan !")
                            .arg(kode.trimmed()));
    work.commit();
}

}  // namespace bx
