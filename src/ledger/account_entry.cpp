/*
 * Validates and writes rows of the chart of accounts `coa`: a new account, a correction of one,
 * the six group captions, and the twelve monthly budgets kept on an account's row. Each write asks
 * for its action right first, then refuses empty input before touching the database. It then runs
 * all its statements in one UnitOfWork and commits only after the last one succeeds. A
 * StorageError is thrown again with the screen's failure message and the original SQL error.
 * Validation and rule errors raised inside the work pass out unchanged, and the commit is never
 * reached.
 */
#include "ledger/account_entry.h"
#include "platform/values.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "ledger/accounts.h"
#include "platform/errors.h"

namespace bx {
namespace {

// Thrown as a ValidationError, so the storage catch blocks below do not turn it into a storage
// failure message.
[[noreturn]] void accountEntryRefuse(const QString& text, const QString& title = QStringLiteral("Pesan")) {
    throw ValidationError(text, title);
}

// The checks run in this order, so only the first empty box is named: number, name, group, then
// the parent (every level but Group), then the sub-parent (Detail only). A missing group is
// refused here, and the callers rely on that before they dereference `e.group`.
void requireFilled(const AccountEntry& e, const QString& number) {
    if (number.isEmpty()) refuseEmptyBox(QStringLiteral("No. Perkiraan"));
    if (e.deskripsi.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Nama Perkiraan"));
    if (!e.group) refuseEmptyBox(QStringLiteral("Group No. Perkiraan"));
    if (e.level != AccountLevel::Group && e.parent.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Grup"));
    if (e.level == AccountLevel::Detail && e.subParent.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Sub Grup"));
}

// The level columns the chosen level writes; the others keep their values.
void writeLevel(Database& db, const QString& perkiraan, AccountLevel level, const AccountEntry& e) {
    // Group writes only `tingkat`, so any grup2 and grup3 stored earlier stay on the row. SubGroup
    // writes grup2 but leaves grup3 as it was.
    switch (level) {
        case AccountLevel::Group:
            db.run(QStringLiteral("UPDATE coa SET tingkat = 'G' WHERE perkiraan = ?"), {perkiraan});
            break;
        case AccountLevel::SubGroup:
            db.run(QStringLiteral("UPDATE coa SET tingkat = 'SG', grup2 = ? WHERE perkiraan = ?"),
                   {e.parent.trimmed(), perkiraan});
            break;
        case AccountLevel::Detail:
            db.run(QStringLiteral("UPDATE coa SET tingkat = 'D', grup2 = ?, grup3 = ? WHERE perkiraan = ?"),
                   {e.parent.trimmed(), e.subParent.trimmed(), perkiraan});
            break;
    }
}

}  // namespace

// Example: a group prefix "01" and a typed " 105 " give "01105". Without a group only the trimmed
// typed part is returned, and requireFilled then refuses it.
QString newAccountNumber(const AccountEntry& entry) {
    return entry.group ? QLatin1String(entry.group->prefix) + entry.number.trimmed() : entry.number.trimmed();
}

QString accountNumberTakenText() {
    return QStringLiteral("Nomor perkiraan tersebut sudah dipakai,\r\n     Cari nomor perkiraan yang lain! ");
}

bool accountNumberTaken(Database& db, const QString& perkiraan) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM coa WHERE perkiraan = ?"), {perkiraan.trimmed()}).toInt() > 0;
}

// The LIKE pattern matches numbers that start with the group's `tab` text; the rows come back in
// account number order.
QStringList headingNames(Database& db, const AccountGroup& group, const QString& tingkat) {
    QStringList names;
    db.eachRow(QStringLiteral("SELECT deskripsi FROM coa WHERE tingkat = ? AND perkiraan LIKE ? ORDER BY perkiraan"),
               {tingkat, QString::fromLatin1(group.tab) + QLatin1Char('%')},
               [&names](const QSqlQuery& q) { names << q.value(0).toString(); });
    return names;
}

QString saveNewAccount(Database& db, const AccountEntry& e) {
    requireRight(db, Action::SaveNewAccount);
    // The typed part is checked before the prefix is added, because a prefix alone would make the
    // full number look filled.
    if (e.number.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("No. Perkiraan"));
    const QString perkiraan = newAccountNumber(e);
    requireFilled(e, perkiraan);
    try {
        UnitOfWork work(db);
        // The number is checked inside the unit of work, so a number taken since the screen
        // checked it is still refused.
        if (accountNumberTaken(db, perkiraan)) accountEntryRefuse(accountNumberTakenText(), QStringLiteral("PESAN"));
        const QString link = e.link.trimmed();
        // An empty link is stored as a NULL string value, not as empty text.
        db.run(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, Link, grup, kode, kode2, sak) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {perkiraan, e.deskripsi.trimmed(),
                link.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(link),
                QString::fromLatin1(e.group->grup), QString::fromLatin1(e.group->kode),
                QString::fromLatin1(e.group->kode2), e.sak});
        // The row is inserted without a level and writeLevel then sets `tingkat` and the parents;
        // both happen under the same commit.
        writeLevel(db, perkiraan, e.level, e);
        work.commit();
    } catch (const StorageError& err) {
        throw StorageError(QStringLiteral("Proses penyimpanan gagal!"), err.sqlError());
    }
    return perkiraan;
}

void updateAccount(Database& db, const AccountEntry& e) {
    requireRight(db, Action::UpdateAccount);
    // A correction takes the full stored number; no group prefix is added.
    const QString perkiraan = e.number.trimmed();
    requireFilled(e, perkiraan);
    const QString failed = QStringLiteral("Proses update data tidak berhasil!");
    try {
        UnitOfWork work(db);
        const QVariantList row = db.firstRow(
            QStringLiteral("SELECT tingkat, debet1, kredit1, saldo1 FROM coa WHERE perkiraan = ?"), {perkiraan});
        // A number with no row is refused as a rule error before anything is written.
        if (row.isEmpty()) throw RuleError(failed, QStringLiteral("Pesan"));
        AccountLevel level = e.level;
        // A used detail account keeps its level: its balance would otherwise
        // drop out of every list that reads detail accounts.
        const bool detail = row[0].toString().trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
        // An account counts as used when any of the stored debet1, kredit1 or saldo1 totals is
        // non-zero, or when at least one journal line posts to it.
        const bool used =
            row[1].toDouble() != 0 || row[2].toDouble() != 0 || row[3].toDouble() != 0 ||
            db.scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE perkiraan = ?"), {perkiraan}).toInt() > 0;
        if (detail && used) level = AccountLevel::Detail;
        db.run(QStringLiteral("UPDATE coa SET deskripsi = ?, grup = ?, kode = ?, kode2 = ?, sak = ? "
                              "WHERE perkiraan = ?"),
               {e.deskripsi.trimmed(), QString::fromLatin1(e.group->grup), QString::fromLatin1(e.group->kode),
                QString::fromLatin1(e.group->kode2), e.sak, perkiraan});
        // Kept as detail against the choice: its parents stay as stored.
        if (level == e.level) writeLevel(db, perkiraan, level, e);
        // An empty link leaves the stored link unchanged, so a correction cannot clear the link.
        if (!e.link.trimmed().isEmpty())
            db.run(QStringLiteral("UPDATE coa SET Link = ? WHERE perkiraan = ?"), {e.link.trimmed(), perkiraan});
        work.commit();
    } catch (const StorageError& err) {
        throw StorageError(failed, err.sqlError());
    }
}

std::array<QString, 6> readGroupCaptions(Database& db) {
    std::array<QString, 6> out;
    // The captions are read by index from accountGroups(), so the order matches
    // groupCaptionBoxes() and saveGroupCaptions.
    for (size_t i = 0; i < out.size(); ++i) out[i] = groupCaption(db, QString::fromLatin1(accountGroups()[i].grup));
    return out;
}

const std::array<QString, 6>& groupCaptionBoxes() {
    static const std::array<QString, 6> boxes = {QStringLiteral("Aktiva"), QStringLiteral("Hutang"),
                                                 QStringLiteral("Modal"),  QStringLiteral("Pendapatan"),
                                                 QStringLiteral("HPP"),    QStringLiteral("Biaya")};
    return boxes;
}

void saveGroupCaptions(Database& db, const std::array<QString, 6>& captions) {
    requireRight(db, Action::SaveGroupCaptions);
    // All six captions are checked before any write, so an empty caption changes nothing. The
    // first empty one in group order is the one named.
    for (size_t i = 0; i < captions.size(); ++i)
        if (captions[i].isEmpty()) refuseEmptyBox(groupCaptionBoxes()[i]);
    try {
        UnitOfWork work(db);
        for (size_t i = 0; i < captions.size(); ++i) {
            const AccountGroup& g = accountGroups()[i];
            const QString grup = QString::fromLatin1(g.grup);
            // The psak row is updated, and inserted only when no row was changed, so each group
            // ends up with its caption whether or not it had a row before.
            if (db.execAffected(QStringLiteral("UPDATE psak SET sak = ? WHERE grup = ?"), {captions[i], grup}) == 0)
                db.run(QStringLiteral("INSERT INTO psak (grup, sak) VALUES (?, ?)"), {grup, captions[i]});
            // The stored group and kelompok are upper-cased before they are compared with the
            // group's name, so rows stored in other cases are updated too.
            db.run(QStringLiteral("UPDATE coa SET sak = ? WHERE upper(grup) = ?"), {captions[i], grup});
            db.run(QStringLiteral("UPDATE coakelompok SET sak = ? WHERE upper(kelompok) = ?"), {captions[i], grup});
        }
        work.commit();
    } catch (const StorageError& err) {
        throw StorageError(QStringLiteral("Proses update data tidak berhasil!"), err.sqlError());
    }
}

std::array<double, 12> readBudget(Database& db, const QString& perkiraan, const QString& tahun) {
    std::array<double, 12> out{};
    const QVariantList row = db.firstRow(QStringLiteral("SELECT b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11, b12 "
                                                        "FROM coa WHERE perkiraan = ? AND tahun = ?"),
                                         {perkiraan.trimmed(), tahun});
    // The row matches only when the stored year equals `tahun`; otherwise all twelve months stay
    // 0. Column b1 fills index 0 and b12 fills index 11.
    if (!row.isEmpty())
        for (size_t i = 0; i < out.size(); ++i) out[i] = row[static_cast<int>(i)].toDouble();
    return out;
}

void saveBudget(Database& db, const QString& perkiraan, const QString& tahun, const std::array<double, 12>& months) {
    requireRight(db, Action::SaveBudget);
    const QString failed = QStringLiteral("Proses penyimpanan gagal!");
    if (perkiraan.trimmed().isEmpty()) throw RuleError(failed, QStringLiteral("Pesan"));
    try {
        UnitOfWork work(db);
        QVariantList params;
        for (const double m : months) params << m;
        // The parameters follow the placeholders: the twelve months, then the year, then the
        // trimmed account number.
        params << tahun << perkiraan.trimmed();
        const int changed = db.execAffected(QStringLiteral("UPDATE coa SET b1 = ?, b2 = ?, b3 = ?, b4 = ?, b5 = ?, "
                                                           "b6 = ?, b7 = ?, b8 = ?, b9 = ?, b10 = ?, b11 = ?, b12 = ?, "
                                                           "tahun = ? WHERE perkiraan = ?"),
                                            params);
        // Anything other than exactly one changed row, such as an unknown account, is refused, and
        // the update is not committed.
        if (changed != 1) throw RuleError(failed, QStringLiteral("Pesan"));
        work.commit();
    } catch (const StorageError& err) {
        throw StorageError(failed, err.sqlError());
    }
}

}  // namespace bx
