/*
 * Keeps the six account groups in a fixed table, reads one group's accounts and its caption, and
 * deletes an account only after a series of checks. deleteAccount first requires the delete right
 * and opens a unit of work, then reads the account's row. It then throws RuleError on journal
 * lines, non-zero running totals, headings that still have children, or a reference from another
 * subsystem's table. The row is deleted and the work committed only when every check passes, so a
 * refusal leaves the unit of work uncommitted.
 */
#include "ledger/accounts.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/errors.h"
#include "platform/format.h"

namespace bx {

const std::vector<AccountGroup>& accountGroups() {
    // Built once on first call. The returned reference and every pointer findAccountGroup hands
    // out stay valid for the life of the program. The order is the tab order, "01" to "06".
    static const std::vector<AccountGroup> groups = {
        {"AKTIVA", "01.", "01", "n", "1", NormalSide::Debit, false},
        {"HUTANG", "02.", "02", "n", "1", NormalSide::Credit, false},
        {"MODAL", "03.", "03", "n", "1", NormalSide::Credit, false},
        {"PENDAPATAN", "04.", "04", "r", "a", NormalSide::Credit, true},
        {"HPP", "05.", "05", "r", "b", NormalSide::Debit, true},
        {"BIAYA", "06.", "06", "r", "c", NormalSide::Debit, true},
    };
    return groups;
}

const AccountGroup* findAccountGroup(const QString& grup) {
    for (const AccountGroup& g : accountGroups())
        if (grup.trimmed().compare(QLatin1String(g.grup), Qt::CaseInsensitive) == 0) return &g;
    return nullptr;
}

std::vector<AccountRow> accountsOfGroup(Database& db, const QString& grup) {
    std::vector<AccountRow> rows;
    // The group name is bound exactly as given, untrimmed, unlike findAccountGroup.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT perkiraan, deskripsi, tingkat FROM coa WHERE grup = ? ORDER BY perkiraan"), {grup});
    while (q.next()) rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return rows;
}

QString groupCaption(Database& db, const QString& grup) {
    return db.scalar(QStringLiteral("SELECT sak FROM psak WHERE grup = ?"), {grup}).toString();
}

namespace {

// Records of other subsystems that name an account by number. Tables that this
// database does not have yet are passed over.
struct AccountReference {
    const char* table;
    const char* column;
    const char* what;
};

// Table and column are pasted into the SQL text, so they come only from this fixed list. `barang`
// appears three times because it names an account in three columns. The third field is the wording
// of the refusal.
const AccountReference kReferences[] = {
    {"penghubung", "perkiraan", "perkiraan penghubung"},
    {"penghubung1", "nomor", "perkiraan penghubung"},
    {"barang", "perkiraan_barang", "data barang"},
    {"barang", "perkiraan_pendapatan", "data barang"},
    {"barang", "perkiraan_hpp", "data barang"},
    {"pelanggan", "perkiraan", "data pelanggan"},
    {"pemasok", "perkiraan", "data pemasok"},
    {"bank", "perkiraan", "data bank"},
};

// Every refusal carries the same "cannot be deleted" lead-in before its reason and never returns.
[[noreturn]] void accountsRefuse(const QString& why) {
    throw RuleError(QStringLiteral("Tidak bisa dihapus. ") + why, QStringLiteral("Pesan"));
}

}  // namespace

void deleteAccount(Database& db, const QString& perkiraan) {
    // The right is checked before the unit of work is opened, so a refused user starts nothing.
    requireRight(db, Action::DeleteAccount);
    UnitOfWork work(db);
    QSqlQuery q = db.exec(QStringLiteral("SELECT deskripsi, grup, tingkat, debet1, kredit1, saldo1 FROM coa "
                                         "WHERE perkiraan = ?"),
                          {perkiraan});
    if (!q.next()) throw RuleError(QStringLiteral("Data Tidak Ditemukan!"), QStringLiteral("Pesan"));
    const QString name = q.value(0).toString();
    const QString grup = q.value(1).toString();
    // Level trimmed and upper-cased, so " g" or "sg" still count as headings below.
    const QString tingkat = q.value(2).toString().trimmed().toUpper();
    // Any of the three totals off zero, by moneyIsZero's test, blocks the delete.
    const bool hasTotals = !moneyIsZero(q.value(3).toDouble()) || !moneyIsZero(q.value(4).toDouble()) ||
                           !moneyIsZero(q.value(5).toDouble());
    // Releases the read before the counting queries below run on the same connection.
    q.finish();

    // Journal use is checked before the totals, so an account with both gets the journal message.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE perkiraan = ?"), {perkiraan}).toInt() > 0)
        accountsRefuse(QStringLiteral("Perkiraan ini sudah dipakai di jurnal !"));
    if (hasTotals) accountsRefuse(QStringLiteral("Saldo perkiraan ini belum nol !"));
    if (tingkat == QLatin1String("G") || tingkat == QLatin1String("SG")) {
        // Children name their parent: the "SG" and "D" accounts under a "G"
        // by grup2, the "D" accounts under an "SG" by grup3. Headings carry an
        // empty grup2/grup3 themselves, so only those levels are children.
        const bool group = tingkat == QLatin1String("G");
        // A child names its heading by the heading's description, within the same group, and the
        // heading itself is excluded. For example, "D" accounts with grup2 = "KAS" in AKTIVA block
        // deleting the "G" heading described "KAS" in AKTIVA.
        const QString sql = group ? QStringLiteral(
                                        "SELECT count(*) FROM coa WHERE grup2 = ? AND grup = ? AND "
                                        "perkiraan <> ? AND upper(tingkat) IN ('SG', 'D')")
                                  : QStringLiteral(
                                        "SELECT count(*) FROM coa WHERE grup3 = ? AND grup = ? AND "
                                        "perkiraan <> ? AND upper(tingkat) = 'D'");
        if (db.scalar(sql, {name, grup, perkiraan}).toInt() > 0)
            accountsRefuse(QStringLiteral("Masih ada perkiraan di bawah perkiraan ini !"));
    }
    for (const AccountReference& r : kReferences) {
        const QString table = QString::fromLatin1(r.table);
        // Tables this database lacks are skipped rather than failing the query.
        if (!tableExists(db, table)) continue;
        if (db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, QLatin1String(r.column)),
                      {perkiraan})
                .toInt() > 0)
            accountsRefuse(QStringLiteral("Perkiraan ini masih dipakai oleh %1 !").arg(QLatin1String(r.what)));
    }
    // Reached only when no check above threw. The delete and commit share the unit of work opened
    // at the start.
    db.exec(QStringLiteral("DELETE FROM coa WHERE perkiraan = ?"), {perkiraan});
    work.commit();
}

}  // namespace bx
