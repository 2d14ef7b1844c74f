/*
 * Reads a party's open items, or one item by number, from piutang or hutang, using three fixed
 * statements per side that sqlOf chooses. It then judges whether an item loaded earlier still
 * stands as loaded. readOpenItem's result feeds openItemChange, which returns the first cause
 * found, or empty. openItemRefusal separately decides whether an item's rest may take a return's
 * rest.
 */
#include "receivables/open_items.h"

#include "core/database.h"
#include "platform/format.h"

#include <QSqlQuery>

namespace bx {
namespace {

// The list and one statements share their first five columns, so balanceOf reads either row the
// same way.
struct SideSql {
    const char* list;
    const char* any;
    const char* one;
};

const SideSql& sqlOf(OpenItemSide side) {
    static const SideSql receivable{
        "SELECT nomor, sisa, tanggal, no_ref, keterangan FROM piutang WHERE kode_pelanggan = ? AND Status = 'b' "
        "ORDER BY id",
        "SELECT count(*) FROM piutang WHERE kode_pelanggan = ? AND Status = 'b'",
        "SELECT nomor, sisa, tanggal, no_ref, keterangan, kode_pelanggan, Status FROM piutang WHERE nomor = ?"};
    static const SideSql payable{
        "SELECT nomor, sisa, tanggal, no_ref, keterangan FROM hutang WHERE kode_pemasok = ? AND Status = 'b' "
        "ORDER BY id",
        "SELECT count(*) FROM hutang WHERE kode_pemasok = ? AND Status = 'b'",
        "SELECT nomor, sisa, tanggal, no_ref, keterangan, kode_pemasok, Status FROM hutang WHERE nomor = ?"};
    return side == OpenItemSide::Receivable ? receivable : payable;
}

// Reads by position: nomor, sisa, tanggal, no_ref, keterangan.
OpenBalance balanceOf(const QVariantList& row) {
    return {row[0].toString(), row[1].toDouble(), row[2].toString(), row[3].toString(), row[4].toString()};
}

}  // namespace

std::vector<OpenBalance> listOpenItems(Database& db, OpenItemSide side, const QString& partyCode) {
    std::vector<OpenBalance> items;
    db.eachRow(QString::fromLatin1(sqlOf(side).list), {partyCode.trimmed()}, [&items](const QSqlQuery& q) {
        items.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toString(), q.value(3).toString(),
                         q.value(4).toString()});
    });
    return items;
}

bool hasOpenItems(Database& db, OpenItemSide side, const QString& partyCode) {
    return db.scalar(QString::fromLatin1(sqlOf(side).any), {partyCode.trimmed()}).toInt() > 0;
}

std::optional<OpenItemNow> readOpenItem(Database& db, OpenItemSide side, const QString& nomor) {
    const QVariantList row = db.firstRow(QString::fromLatin1(sqlOf(side).one), {nomor.trimmed()});
    if (row.isEmpty()) return std::nullopt;
    // Columns 5 and 6 are the party code and Status. Status is compared to "b" after trimming and
    // without regard to case, so " B " counts as open.
    return OpenItemNow{balanceOf(row), row[5].toString(),
                       row[6].toString().trimmed().compare(QLatin1String("b"), Qt::CaseInsensitive) == 0};
}

QString openItemChange(OpenItemSide side, const std::optional<OpenItemNow>& now, const QString& partyCode,
                       double loaded) {
    // The checks run in this order, and only the first failing one is reported: gone, settled,
    // another party's item, changed rest.
    if (!now) return QStringLiteral("tidak ditemukan");
    if (!now->open) return QStringLiteral("sudah lunas");
    // Codes are compared trimmed and without regard to case, so "c1 " matches "C1".
    if (now->partyCode.trimmed().compare(partyCode.trimmed(), Qt::CaseInsensitive) != 0) {
        const QString party =
            side == OpenItemSide::Receivable ? QStringLiteral("pelanggan") : QStringLiteral("pemasok");
        return QStringLiteral("milik %1 %2, bukan %1 %3").arg(party, now->partyCode.trimmed(), partyCode.trimmed());
    }
    // The rests are compared with moneyEquals rather than ==, so a floating-point difference below
    // money precision is no change.
    if (!moneyEquals(now->item.sisa, loaded))
        return QStringLiteral("sisanya sudah berubah: %1, sekarang %2")
            .arg(formatStandard(loaded), formatStandard(now->item.sisa));
    return {};
}

QString openItemRefusal(OpenItemSide side, double itemRest, double returnRest) {
    // Refuses only when the item's rest is below the return's rest and not equal to it under
    // moneyEquals. A rest of 500 against 600 is refused; 599.997 against 600 passes as equal.
    if (!(itemRest < returnRest) || moneyEquals(itemRest, returnRest)) return {};
    const QString what = side == OpenItemSide::Receivable ? QStringLiteral("piutang") : QStringLiteral("hutang");
    return QStringLiteral(
               "  Jumlah %1 yang dipilih tidak boleh lebih kecil. \n"
               "Jika tidak ada yang lebih besar, %1 akan disimpan \n"
               "                      dalam jumlah negatif !")
        .arg(what);
}

}  // namespace bx
