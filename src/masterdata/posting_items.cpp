/*
 * Reads the items a document save posts and gives it lookups and refusals over them. The
 * constructor gathers each distinct code, reads the rows eight codes per statement into a hash,
 * and `find`, `requireItem` and `requireActiveItem` answer from that hash without further reads.
 * `requireItemAccounts` and `requireLineUnit` then check the item's accounts and a line's unit
 * against what was read. `markPartyUsed` and `partyNameOf` touch the document's customer or
 * supplier, and `postGoodsCost` writes the goods-cost journal from per-line amounts.
 */
#include "masterdata/posting_items.h"

#include "core/database.h"
#include "ledger/posting.h"
#include "masterdata/item_units.h"
#include "platform/values.h"

#include <QSet>
#include <QSqlQuery>

namespace bx {

// Codes differing only in case or surrounding blanks are read once: "ab01 " and "AB01" give one
// entry of `wanted`, kept as first typed (trimmed); blank codes are dropped before any statement
// runs.
PostingItems::PostingItems(Database& db, const QStringList& codes, bool lockRows) {
    // Each code once, in any case: a set of the codes taken, so that the
    // lines of a large document (an opening of 40,000) cost each one look-up.
    QStringList wanted;
    QSet<QString> taken;
    for (const QString& code : codes) {
        const QString c = code.trimmed();
        if (c.isEmpty()) continue;
        const QString key = c.toCaseFolded();
        if (taken.contains(key)) continue;
        taken.insert(key);
        wanted << c;
    }
    // The chunk size must equal the count of placeholders in the IN list below; changing one
    // without the other breaks the binding.
    constexpr int kChunk = 8;
    const QString sql =
        QStringLiteral(
            "SELECT kode, nama, Status, nunit, bunit, konversi, hpp, jumlah_akhir, jumlah_etalase, "
            "perkiraan_pendapatan, deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp, perkiraan_barang, "
            "deskripsi_barang FROM barang WHERE kode IN (?, ?, ?, ?, ?, ?, ?, ?) ORDER BY kode") +
        (lockRows ? db.lockRowsClause() : QString());
    // With 19 codes the loop runs from 0, 8 and 16; the last chunk binds codes 16 to 18 and fills
    // the other five places with code 16 again, which matches no extra row.
    for (qsizetype from = 0; from < wanted.size(); from += kChunk) {
        QVariantList values;
        for (qsizetype i = from; i < from + kChunk; ++i) values << (i < wanted.size() ? wanted[i] : wanted[from]);
        db.eachRow(sql, values, [this](const QSqlQuery& q) {
            PostingItem item;
            item.kode = q.value(0).toString();
            item.nama = q.value(1).toString();
            item.status = q.value(2).toString();
            item.nunit = q.value(3).toString();
            item.bunit = q.value(4).toString();
            item.konversi = q.value(5).toDouble();
            item.hpp = q.value(6).toDouble();
            item.jumlahAkhir = q.value(7).toDouble();
            // Stock counts the warehouse and the shop window together, while `jumlahAkhir` keeps
            // the warehouse alone.
            item.stock = item.jumlahAkhir + q.value(8).toDouble();
            item.revenue = {q.value(9).toString(), q.value(10).toString()};
            item.cost = {q.value(11).toString(), q.value(12).toString()};
            item.inventory = {q.value(13).toString(), q.value(14).toString()};
            // Keyed by `textKey`, the same key `find` builds, so a lookup in any case or with
            // blanks reaches the row; a second row of the same key would replace the first.
            m_items.insert(textKey(item.kode), item);
        });
    }
}

const PostingItem* PostingItems::find(const QString& kode) const {
    const QString key = textKey(kode);
    // A blank code finds nothing without touching the hash.
    if (key.isEmpty()) return nullptr;
    const auto it = m_items.constFind(key);
    return it == m_items.constEnd() ? nullptr : &*it;
}

bool isActiveItem(const PostingItem& item) { return !sameText(item.status, QStringLiteral("Tidak Aktif")); }

const PostingItem& requireItem(const PostingItems& items, const QString& kode, int row, const QString& missing,
                               bool activeOnly) {
    const PostingItem* item = items.find(kode);
    // `%1` is the code without its blanks, `%2` the line number; an inactive item is refused with
    // the same `missing` text as an unknown one when `activeOnly` is set.
    if (!item || (activeOnly && !isActiveItem(*item))) refuse(missing.arg(kode.trimmed(), QString::number(row)));
    return *item;
}

QString inactiveItemText() {
    return QStringLiteral("Barang dengan kode %1 pada baris %2 tidak ditemukan atau sudah tidak aktif !");
}

// Calls `requireItem` without `activeOnly`, so an unknown code gets `missing` and an inactive one
// gets its own wording instead.
const PostingItem& requireActiveItem(const PostingItems& items, const QString& kode, int row, const QString& missing) {
    const PostingItem& item = requireItem(items, kode, row, missing);
    if (!isActiveItem(item)) refuse(inactiveItemText().arg(kode.trimmed(), QString::number(row)));
    return item;
}

// Every named account is prefetched in one pass before any check, so the checks below read no rows
// one by one.
void requireItemAccounts(const PostingItems& items, SaveAccounts& accounts) {
    QStringList named;
    for (const PostingItem& item : items.all())
        named << item.revenue.perkiraan << item.cost.perkiraan << item.inventory.perkiraan;
    accounts.prefetch({}, named);
    // Keyed by `textKey`, so when three items share one revenue account it is checked once, and a
    // refusal names whichever of them the hash yields first.
    QSet<QString> checked;  // items mostly share their accounts
    for (const PostingItem& item : items.all()) {
        const std::pair<QString, QString> itemAccounts[] = {
            {item.revenue.perkiraan, QStringLiteral("pendapatan barang ")},
            {item.cost.perkiraan, QStringLiteral("HPP barang ")},
            {item.inventory.perkiraan, QStringLiteral("persediaan barang ")}};
        for (const auto& [account, what] : itemAccounts)
            if (!checked.contains(textKey(account))) {
                accounts.requireDetail(account, what + item.kode);
                checked.insert(textKey(account));
            }
    }
}

std::optional<LineUnit> lineUnit(const PostingItem& item, const QString& satuan) {
    // The small unit is tried first, so a unit matching both names counts as the small one with
    // factor 1.
    if (isSmallUnit(satuan, item.nunit)) return LineUnit{false, 1.0};
    if (isBigUnit(satuan, item.nunit, item.bunit)) return LineUnit{true, bigUnitFactor(item.konversi)};
    return std::nullopt;
}

UnitRefusal salesUnitRefusal() {
    return {QStringLiteral("Satuan %1 pada baris %2 bukan satuan barang %3 (%4 atau %5) !"), false};
}

UnitRefusal purchaseUnitRefusal() {
    return {QStringLiteral("Satuan %1 pada baris %2 bukan satuan barang %3 (%4 / %5) !"), true};
}

LineUnit requireLineUnit(const PostingItem& item, const QString& satuan, int row, const UnitRefusal& refusal) {
    const std::optional<LineUnit> unit = lineUnit(item, satuan);
    // `namesByCode` decides whether `%3` shows the item's code (purchase wording) or its name
    // (sales wording).
    if (!unit)
        refuse(refusal.text.arg(satuan.trimmed(), QString::number(row), refusal.namesByCode ? item.kode : item.nama,
                                item.nunit, item.bunit));
    // A carton whose factor nobody set would be counted and priced as one piece.
    if (bigUnitWithoutFactor(satuan, item.nunit, item.bunit, item.konversi))
        refuse(bigUnitWithoutFactorText(item.kode, item.nama, item.nunit, item.bunit));
    return *unit;
}

void markPartyUsed(Database& db, DocumentParty party, const QString& kode) {
    const bool customer = party == DocumentParty::Customer;
    const QString sql = customer ? QStringLiteral("UPDATE pelanggan SET Status = 'p' WHERE kode = ?")
                                 : QStringLiteral("UPDATE pemasok SET Status = 'p' WHERE kode = ?");
    // No row changed means the code names no record; the table is chosen by `party`, and the code
    // is trimmed both in the statement and in the message.
    if (db.execAffected(sql, {kode.trimmed()}) < 1)
        throw RuleError((customer ? QStringLiteral("Pelanggan dengan kode %1 tidak ditemukan !")
                                  : QStringLiteral("Pemasok dengan kode %1 tidak ditemukan !"))
                            .arg(kode.trimmed()));
}

QString partyNameOf(Database& db, DocumentParty party, const QString& kode) {
    const bool customer = party == DocumentParty::Customer;
    const QVariantList row = db.firstRow(customer ? QStringLiteral("SELECT nama FROM pelanggan WHERE kode = ?")
                                                  : QStringLiteral("SELECT nama FROM pemasok WHERE kode = ?"),
                                         {kode.trimmed()});
    // Read by code only, so the name returned is the record's, never one a screen passed in.
    if (row.isEmpty())
        throw RuleError((customer ? QStringLiteral("Pelanggan dengan kode %1 tidak ditemukan !")
                                  : QStringLiteral("Pemasok dengan kode %1 tidak ditemukan !"))
                            .arg(kode.trimmed()));
    return row[0].toString();
}

QString postGoodsCost(Database& db, const JournalHeader& header, const std::vector<GoodsCost>& lines,
                      const GoodsCostPosting& how) {
    AccountSums costs, stocks;
    double total = 0;
    // Lines of 10.004 and 5.006 become 10.00 and 5.01 on both sides, giving a journal total of
    // 15.01.
    for (const GoodsCost& line : lines) {
        // A line's cost (quantity x an average cost of many decimals) to the
        // sen, the same on both sides: the journal stores no fraction of a
        // sen and still balances line by line.
        const double amount = roundMoney(line.amount);
        costs.add(line.cost.perkiraan, line.cost.deskripsi, amount);
        stocks.add(line.inventory.perkiraan, line.inventory.deskripsi, amount);
        total += amount;
    }
    // Without `skipWhenNothing` a journal is written even when every amount is zero; its zero
    // lines are then left out below.
    if (how.skipWhenNothing && costs.nothing() && stocks.nothing()) return {};
    // The copy keeps the document's header fields but carries this journal's own total and the
    // cost-of-sales kind.
    JournalHeader costHeader = header;
    costHeader.jumlah = total;
    costHeader.kode = journal_kind::CostOfSales;
    JournalWriter journal(db, costHeader, how.merge);
    if (how.accountsFrom) journal.takeAccountsFrom(*how.accountsFrom);
    const QString nomor = journal.nomor();
    // `Out` debits cost of goods and credits stock; `Back` swaps the two sides.
    const AccountSums& debit = how.side == GoodsSide::Out ? costs : stocks;
    const AccountSums& credit = how.side == GoodsSide::Out ? stocks : costs;
    for (const AccountSums::Entry& e : debit.entries())
        if (!moneyIsZero(e.amount)) journal.add({e.perkiraan, e.deskripsi, e.amount, 0});
    for (const AccountSums::Entry& e : credit.entries())
        if (!moneyIsZero(e.amount)) journal.add({e.perkiraan, e.deskripsi, 0, e.amount});
    journal.finish();
    return nomor;
}

}  // namespace bx
