/*
 * Reads customers (table pelanggan) and suppliers (table pemasok) for the pickers, sales, receipts
 * and payments, choosing the table and the salesman column by PartyKind so each query serves both
 * kinds. readActiveParty and partyPage select one shared column order, which partyOf turns into a
 * PickedParty. readOpenParty builds on readActiveParty and only then looks for a closed record, so
 * it can name that record in a ValidationError. creditView and openItems read the open rows of
 * piutang or hutang, and allocationGrid turns the result of openItems into the grid's text rows
 * and its total. Every function takes its Database from the caller and keeps no state between
 * calls.
 */
#include "masterdata/parties.h"

#include "core/database.h"
#include "masterdata/contains_filter.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <algorithm>

namespace bx {
namespace {

// The status2 value that the picks and pages select; a record kept as inactive holds another value
// there and never appears in them.
const QString kPartiesActive = QStringLiteral("a");
// The Status value of a receivable or payable that is still open; creditView and openItems filter
// on it.
const QString kOpen = QStringLiteral("b");

// Customer reads pelanggan and any other kind reads pemasok. The name is pasted into the SQL text
// because a table name cannot be bound as a parameter.
QString table(PartyKind kind) {
    return kind == PartyKind::Customer ? QStringLiteral("pelanggan") : QStringLiteral("pemasok");
}

// Suppliers carry no salesman: the column reads as empty text.
QString salesColumn(PartyKind kind) {
    // The literal '' keeps the column count and order the same for both kinds, so partyOf can read
    // index 2 either way.
    return kind == PartyKind::Customer ? QStringLiteral("nama_sales") : QStringLiteral("''");
}

// Expects kode, nama, the salesman, batas_kredit and termin at indexes 0 to 4, which is the order
// readActiveParty and partyPage select.
PickedParty partyOf(const QSqlQuery& q) {
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
            q.value(4).toInt()};
}

}  // namespace

// A valid typed date wins even when date is invalid. Example: a date of 1 March with termin 30
// gives 31 March. A negative termin is clamped to 0, so the due date never falls before the
// document's date.
QDate dueDateByTerms(const QDate& date, int termin, const QDate& typed) {
    if (typed.isValid()) return typed;
    if (!date.isValid()) return {};
    return date.addDays(std::max(termin, 0));
}

int partyTerms(Database& db, PartyKind kind, const QString& code) {
    // db.scalar gives an invalid value when no row matches, and toInt turns that into 0; only the
    // trimmed code is looked up.
    return db.scalar(QStringLiteral("SELECT termin FROM %1 WHERE kode = ?").arg(table(kind)), {code.trimmed()}).toInt();
}

std::optional<PickedParty> readActiveParty(Database& db, PartyKind kind, const QString& code) {
    std::optional<PickedParty> out;
    const QString sql =
        QStringLiteral("SELECT kode, nama, %1, batas_kredit, termin FROM %2 WHERE kode = ? AND status2 = ?")
            .arg(salesColumn(kind), table(kind));
    // eachRow assigns out for each matching row, so when several rows share the code, the last one
    // read is kept.
    db.eachRow(sql, {code.trimmed(), kPartiesActive}, [&out](const QSqlQuery& q) { out = partyOf(q); });
    // A code stored with blanks around it (rows from older programs) as it stands.
    if (!out && code != code.trimmed())
        db.eachRow(sql, {code, kPartiesActive}, [&out](const QSqlQuery& q) { out = partyOf(q); });
    return out;
}

std::optional<PickedParty> readOpenParty(Database& db, PartyKind kind, const QString& code) {
    std::optional<PickedParty> party = readActiveParty(db, kind, code);
    // An empty code returns nullopt at once, without the search for a closed record.
    if (party || code.trimmed().isEmpty()) return party;
    const QVariantList closed =
        db.firstRow(QStringLiteral("SELECT kode, nama FROM %1 WHERE kode = ? AND (status2 IS NULL OR status2 <> ?)")
                        .arg(table(kind)),
                    {code.trimmed(), kPartiesActive});
    // A row counts as closed when its status2 is NULL or differs from the active value. The NULL
    // case is spelled out because <> never matches NULL in SQL.
    if (!closed.isEmpty())
        throw ValidationError(
            QStringLiteral("%1 %2 (%3) sudah ditutup (tidak aktif): aktifkan lagi di Data %1 untuk "
                           "memakainya !")
                .arg(kind == PartyKind::Customer ? QStringLiteral("Pelanggan") : QStringLiteral("Pemasok"),
                     closed[0].toString().trimmed(), closed[1].toString().trimmed()));
    // Reaching here means no record of the code exists at all, so party is nullopt.
    return party;
}

std::vector<PickedParty> partyPage(Database& db, PartyKind kind, const PartyQuery& query,
                                   const std::optional<QString>& after, int limit) {
    QString sql = QStringLiteral("SELECT kode, nama, %1, batas_kredit, termin FROM %2 WHERE status2 = ?")
                      .arg(salesColumn(kind), table(kind));
    QVariantList params{kPartiesActive};
    const QString text = query.text.trimmed();
    // With By::All or a blank text, every active record is listed.
    if (query.by != PartyQuery::By::All && !text.isEmpty())
        addContainsFilter(sql, params,
                          query.by == PartyQuery::By::Code ? QStringLiteral("kode") : QStringLiteral("nama"), text);
    // Keyset paging: each page starts after the last code of the previous one. Example: limit 50
    // with after "C050" returns the next 50 codes above "C050"; nullopt starts at the first code.
    if (after) {
        sql += QStringLiteral(" AND kode > ?");
        params << *after;
    }
    sql += QStringLiteral(" ORDER BY kode LIMIT ?");
    params << limit;
    std::vector<PickedParty> rows;
    db.eachRow(sql, params, [&rows](const QSqlQuery& q) { rows.push_back(partyOf(q)); });
    return rows;
}

CreditView creditView(Database& db, const QString& customerCode, const QDate& today) {
    const QString code = customerCode.trimmed();
    CreditView view;
    // An unknown customer gives limit 0 and no rows, so all three totals stay 0.
    view.limit = db.scalar(QStringLiteral("SELECT batas_kredit FROM pelanggan WHERE kode = ?"), {code}).toDouble();
    // Summed here, one rest at a time in double: the sum of the database's own
    // SUM() could differ in its last digits between the two engines.
    db.eachRow(QStringLiteral("SELECT sisa, jatuh_tempo FROM piutang WHERE kode_pelanggan = ? AND Status = ?"),
               {code, kOpen}, [&view, &today](const QSqlQuery& q) {
                   const double sisa = q.value(0).toDouble();
                   view.open += sisa;
                   const QDate due = fromIsoDate(q.value(1).toString());
                   // A due date that is missing or does not parse adds to open but never to
                   // overdue. A due date that equals today already counts as overdue.
                   if (due.isValid() && due <= today) view.overdue += sisa;
               });
    return view;
}

std::vector<OpenItem> openItems(Database& db, PartyKind kind, const QString& code) {
    const QString sql = kind == PartyKind::Customer
                            ? QStringLiteral(
                                  "SELECT tanggal, nomor, keterangan, sisa, no_ref FROM piutang "
                                  "WHERE kode_pelanggan = ? AND Status = ? ORDER BY tanggal, nomor")
                            : QStringLiteral(
                                  "SELECT tanggal, nomor, keterangan, sisa, no_ref FROM hutang "
                                  "WHERE kode_pemasok = ? AND Status = ? ORDER BY tanggal, id");
    std::vector<OpenItem> items;
    // Both queries select the same five columns in the same order, so one lambda fills an OpenItem
    // for either kind.
    db.eachRow(sql, {code.trimmed(), kOpen}, [&items](const QSqlQuery& q) {
        items.push_back({fromIsoDate(q.value(0).toString()), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toDouble(), q.value(4).toString()});
    });
    return items;
}

AllocationGrid allocationGrid(PartyKind kind, const std::vector<OpenItem>& items) {
    const bool customer = kind == PartyKind::Customer;
    AllocationGrid grid;
    grid.headings = {
        QStringLiteral("Tanggal"),      QStringLiteral("No. Referensi"),
        QStringLiteral("Keterangan"),   customer ? QStringLiteral("Jumlah Piutang") : QStringLiteral("Jumlah Hutang"),
        QStringLiteral("Jumlah Bayar"), customer ? QStringLiteral("Sisa Piutang") : QStringLiteral("Sisa Hutang"),
        QStringLiteral("Nomor")};
    for (const OpenItem& item : items) {
        // The rest is formatted once and shown as both the amount and the remainder, which start
        // equal because the paid column starts at "0".
        const QString rest = formatStandard(item.sisa);
        grid.rows.push_back(
            {showDate(item.tanggal), item.no_ref, item.keterangan, rest, QStringLiteral("0"), rest, item.nomor});
        // The total sums the raw doubles, not the formatted text.
        grid.total += item.sisa;
    }
    // Example: three items give 14 rows.
    grid.rowCount = int(items.size()) + 11;
    return grid;
}

QString allocationRemark(PartyKind kind, const QString& name) {
    // The name is appended as given, without trimming.
    return (kind == PartyKind::Customer ? QStringLiteral("Terima dari ") : QStringLiteral("Bayar ke ")) + name;
}

}  // namespace bx
