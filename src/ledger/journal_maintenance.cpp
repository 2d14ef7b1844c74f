/*
 * Whole-ledger maintenance: deleting every journal, compacting journals up to a cut-off into one
 * opening journal, and refilling bank dates that hold only a time. Each operation checks the
 * user's right, takes the save lock and commits as its last step. Journals named by a VAT month's
 * record block the full delete and are kept out of compaction. The two repairs first count the
 * rows they would change through askBeforeRepair, which throws AgreementNeeded until the clerk has
 * agreed to that count.
 */
#include "ledger/journal_maintenance.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "core/user_checks.h"
#include "ledger/vat_records.h"
#include "platform/agreement.h"
#include "platform/format.h"

#include <QSqlQuery>

namespace bx {

namespace {

// One account's total on one side, with the description of its earliest line.
struct Summary {
    QString perkiraan;
    QString deskripsi;
    double total = 0;
};

// One summary per account for one side ("debet" or "kredit") of the lines up
// to the cut-off, in the order of each account's first line; the description
// is that first line's.
// `kept`: the journals left whole (kept.first the condition on `nomor`,
// kept.second its values).
std::vector<Summary> summaries(Database& db, const QString& side, const QString& cutOff,
                               const std::pair<QString, QVariantList>& kept) {
    std::vector<Summary> out;
    // The inner query groups by account, keeping MIN(id) as the first line; joining back on that
    // id fetches its description, and ordering by it keeps first-appearance order. Lines with zero
    // on this side are skipped, so a credit-only line never yields a zero debit summary. The
    // cut-off is bound first, then the kept numbers in placeholder order.
    QSqlQuery q = db.exec(QStringLiteral("SELECT d.perkiraan, d.deskripsi, s.total FROM "
                                         "(SELECT perkiraan, MIN(id) AS first, SUM(%1) AS total FROM djurnal "
                                         " WHERE tanggal <= ? AND %1 <> 0%2 GROUP BY perkiraan) s "
                                         "JOIN djurnal d ON d.id = s.first ORDER BY s.first")
                              .arg(side, kept.first),
                          QVariantList{cutOff} + kept.second);
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble()});
    return out;
}

// " AND nomor NOT IN (?, ...)" over `journals`, or nothing for none.
std::pair<QString, QVariantList> journalsLeftOut(const QStringList& journals) {
    // An empty pair appends nothing to the SQL and binds no extra values.
    if (journals.isEmpty()) return {};
    QStringList marks;
    QVariantList values;
    for (const QString& n : journals) {
        marks << QStringLiteral("?");
        values << n;
    }
    // For example, two journals give " AND nomor NOT IN (?, ?)" with both numbers bound in that
    // order.
    return {QStringLiteral(" AND nomor NOT IN (%1)").arg(marks.join(QStringLiteral(", "))), values};
}

}  // namespace

bool deleteAllJournalsTextMatches(Database& db, const QString& typed) {
    // An exact match against the stored setting, with no trimming or case folding.
    return typed == settingValue(db, QStringLiteral("hapusjurnal"));
}

DeleteAllResult deleteAllJournals(Database& db) {
    requireRight(db, Action::DeleteAllJournals);
    // The lock is taken before the VAT records are read, so they cannot change between that check
    // and the delete.
    LockedSave save(db);
    // A VAT month settled or paid is filed with the tax office: its record
    // does not vanish with its journals (read under the lock).
    if (const std::vector<VatRecordJournal> records = vatRecordJournals(db); !records.empty())
        throw RuleError(QStringLiteral("Jurnal tidak dihapus: jurnal masa PPN %1 tercatat sebagai penyetoran atau "
                                       "pembayaran masa itu, dan catatan masa yang sudah disetor atau dibayar tidak "
                                       "boleh hilang bersama jurnalnya. Untuk memulai pembukuan baru, buat database "
                                       "baru (\"Database Baru\").")
                            .arg(vatRecordJournalsText(records)),
                        QStringLiteral("Pesan"));
    DeleteAllResult result;
    result.lines = db.execAffected(QStringLiteral("DELETE FROM djurnal"));
    result.headers = db.execAffected(QStringLiteral("DELETE FROM hjurnal"));
    // With no journal left, every account's running totals are set to zero to match.
    db.run(QStringLiteral("UPDATE coa SET debet1 = 0, kredit1 = 0, saldo1 = 0"));
    save.commit();
    return result;
}

CompactionResult compactJournal(Database& db, const QDate& cutOff) {
    requireRight(db, Action::CompactJournal);
    if (!cutOff.isValid()) throw ValidationError(QStringLiteral("Tanggal batas belum diisi !"));
    const QString day = isoDate(cutOff);
    LockedSave save(db);
    CompactionResult result;

    // Opening journals of an earlier compaction become ordinary lines again.
    db.run(QStringLiteral("UPDATE djurnal SET valid = 'Belum' WHERE valid IS NULL OR valid = ''"));
    // Lines marked "Valid" by an earlier compaction's opening journal return to "Belum", so they
    // are summarised like any other line up to the new cut-off.
    db.run(QStringLiteral("UPDATE djurnal SET valid = 'Belum' WHERE valid = 'Valid'"));

    // The journals a VAT month's record names stay whole, outside the
    // summary: the month's settlement and payment keep their journals.
    for (const VatRecordJournal& r : vatRecordJournals(db, cutOff))
        if (!result.keptVatJournals.contains(r.nomor)) result.keptVatJournals << r.nomor;
    // Duplicate numbers were skipped above, so each kept journal gets exactly one placeholder.
    const std::pair<QString, QVariantList> kept = journalsLeftOut(result.keptVatJournals);

    // The summaries are read before the deletes, with the same cut-off and exclusion, so they
    // cover the lines removed next.
    const std::vector<Summary> debits = summaries(db, QStringLiteral("debet"), day, kept);
    const std::vector<Summary> credits = summaries(db, QStringLiteral("kredit"), day, kept);

    result.linesSummarised = db.execAffected(QStringLiteral("DELETE FROM djurnal WHERE tanggal <= ?%1").arg(kept.first),
                                             QVariantList{day} + kept.second);
    // Headers are chosen by their own date, independently of their lines' dates.
    result.headersDeleted = db.execAffected(QStringLiteral("DELETE FROM hjurnal WHERE tanggal <= ?%1").arg(kept.first),
                                            QVariantList{day} + kept.second);

    if (debits.empty() && credits.empty()) {
        // Nothing to carry: no opening journal without lines.
        save.commit();
        return result;
    }

    // The header's jumlah is the credit total. An account with both debits and credits gets two
    // summary lines rather than a net.
    for (const Summary& s : credits) result.credit += s.total;
    // The new number is allocated against hjurnal after the old headers are gone.
    result.nomor = allocateDocNumberIn(db, QStringLiteral("GL"), QStringLiteral("hjurnal"), QStringLiteral("nomor"));
    db.run(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah) VALUES (?, ?, '-', "
                          "'Saldo Awal', ?)"),
           {result.nomor, day, result.credit});
    // These lines are written as "Valid", which the next compaction turns back to "Belum" before
    // it summarises.
    const QString line = QStringLiteral(
        "INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, "
        "valid) VALUES (?, ?, ?, ?, ?, ?, 'Valid')");
    for (const Summary& s : debits) db.run(line, {result.nomor, day, s.perkiraan, s.deskripsi, s.total, 0.0});
    for (const Summary& s : credits) db.run(line, {result.nomor, day, s.perkiraan, s.deskripsi, 0.0, s.total});
    result.summaryLines = int(debits.size() + credits.size());
    save.commit();
    return result;
}

namespace {

// A repair changes every row of `table` that `where` finds: the clerk agrees
// first to that many ("<table>:<count>"), nothing is asked when none is found.
void askBeforeRepair(Database& db, const QString& table, const QString& where, const QString& rows,
                     const QString& from) {
    const int count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    // The key carries the count, so an agreement given for one count does not cover another; for
    // example, 5 rows in hbank give "repair:hbank:5".
    const QString key = QStringLiteral("repair:%1:%2").arg(table).arg(count);
    if (count == 0 || agreed(key)) return;
    throw AgreementNeeded(key,
                          QStringLiteral("%1 %2 yang tanggalnya berisi jam akan diisi dengan %3.\r\n"
                                         "Lanjutkan pembetulan ?")
                              .arg(count)
                              .arg(rows, from),
                          QStringLiteral("Tabel tidak diubah."));
}

}  // namespace

// A third character that is a colon, as in "12:30:00", marks a time-only value; text shorter than
// three characters never counts.
bool timeOnlyDate(const QString& tanggal) { return tanggal.size() >= 3 && tanggal.at(2) == QLatin1Char(':'); }

BankRepairResult repairBankVoucherDates(Database& db) {
    requireRight(db, Action::RepairBankVoucherDates);
    // SUBSTR is 1-based, so position 3 is the same character timeOnlyDate checks at index 2.
    const QString timeOnly = QStringLiteral("SUBSTR(tanggal, 3, 1) = ':'");
    askBeforeRepair(db, QStringLiteral("hbank"), timeOnly, QStringLiteral("transaksi bank"),
                    QStringLiteral("tanggal jurnalnya"));
    LockedSave save(db);
    BankRepairResult result;
    const QString match = QStringLiteral("FROM hjurnal j WHERE j.no_ref = hbank.no_ref");
    result.repaired =
        db.execAffected(QStringLiteral("UPDATE hbank SET tanggal = (SELECT j.tanggal %1 ORDER BY j.nomor LIMIT 1) "
                                       "WHERE %2 AND EXISTS (SELECT 1 %1)")
                            .arg(match, timeOnly));
    // What is still time-only after the update is counted: the rows that had no matching journal.
    result.left = db.scalar(QStringLiteral("SELECT COUNT(*) FROM hbank WHERE %1").arg(timeOnly)).toInt();
    save.commit();
    return result;
}

BankRepairResult repairBankLineDates(Database& db) {
    requireRight(db, Action::RepairBankLineDates);
    const QString timeOnly = QStringLiteral("SUBSTR(tanggal, 3, 1) = ':'");
    askBeforeRepair(db, QStringLiteral("dkasbank"), timeOnly, QStringLiteral("baris kas bank"),
                    QStringLiteral("nomor dan tanggal transaksi bank-nya"));
    LockedSave save(db);
    BankRepairResult result;
    const QString match = QStringLiteral("FROM hbank b WHERE b.no_ref = dkasbank.nomor");
    // Both subqueries see the line's old nomor, so number and date come from the same voucher, the
    // lowest-numbered one whose no_ref equals that nomor, even though nomor changes in the same
    // statement.
    result.repaired =
        db.execAffected(QStringLiteral("UPDATE dkasbank SET nomor = (SELECT b.nomor %1 ORDER BY b.nomor LIMIT 1), "
                                       "tanggal = (SELECT b.tanggal %1 ORDER BY b.nomor LIMIT 1) "
                                       "WHERE %2 AND EXISTS (SELECT 1 %1)")
                            .arg(match, timeOnly));
    result.left = db.scalar(QStringLiteral("SELECT COUNT(*) FROM dkasbank WHERE %1").arg(timeOnly)).toInt();
    save.commit();
    return result;
}

}  // namespace bx
