/*
 * Sends one month of the source database's detail-account movements to a target company database
 * as one journal. monthMutation sums the month per detail account in memory. linkedAccounts checks
 * every moved account against the target chart that targetAccounts reads. consolidate turns the
 * accounts that pass into gross lines, checks their sizes and balance, and posts them through
 * post_journal on the target. The source save lock is held across the target's own locked save,
 * and the source commits after the target.
 */
#include "ledger/consolidation.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "core/migrations.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "platform/file_paths.h"
#include "platform/format.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace bx {

namespace {

QString targetNotFoundText() { return QStringLiteral("Database tujuan tidak ditemukan !"); }

// Case and surrounding spaces are ignored, so " aktiva" counts as debit side; every other group,
// an empty one included, falls to the credit side in monthMutation.
bool debitSide(const QString& grup) {
    const QString g = grup.trimmed().toUpper();
    return g == QLatin1String("AKTIVA") || g == QLatin1String("HPP") || g == QLatin1String("BIAYA");
}

struct TargetAccount {
    QString deskripsi;
    bool detail = false;
};

// The target accounts the mutation links to, by lower-case number.
QHash<QString, TargetAccount> targetAccounts(Database& target) {
    // Keys are trimmed and lower-cased, the way linkedAccounts and consolidate look links up;
    // detail means tingkat, trimmed and upper-cased, equals "D".
    QHash<QString, TargetAccount> out;
    target.eachRow(QStringLiteral("SELECT perkiraan, deskripsi, tingkat FROM coa"), {}, [&](const QSqlQuery& q) {
        out.insert(q.value(0).toString().trimmed().toLower(),
                   {q.value(1).toString(), q.value(2).toString().trimmed().toUpper() == QLatin1String("D")});
    });
    return out;
}

// The accounts that take part, after every account that moved was checked
// against the target's chart. Throws RuleError at the first failure.
std::vector<const AccountMutation*> linkedAccounts(const std::vector<AccountMutation>& mutation,
                                                   const QHash<QString, TargetAccount>& target) {
    // The pointers point into `mutation`, so the caller keeps that vector alive while using them,
    // as consolidate does with its local; an account that did not move is skipped even with an
    // empty link.
    std::vector<const AccountMutation*> out;
    for (const AccountMutation& a : mutation) {
        if (!a.moved()) continue;
        if (a.link.trimmed().isEmpty())
            throw RuleError(
                QStringLiteral("Link perkiraan tujuan untuk perkiraan %1 belum diisi !").arg(a.deskripsi.toUpper()));
        const auto found = target.constFind(a.link.trimmed().toLower());
        if (found == target.constEnd() || !found->detail)
            throw RuleError(
                QStringLiteral("Perkiraan tujuan untuk perkiraan %1 tidak ditemukan !").arg(a.deskripsi.toUpper()));
        out.push_back(&a);
    }
    if (out.empty()) throw RuleError(QStringLiteral("Link perkiraan tujuan belum diisi !"));
    return out;
}

void checkMonth(int month, int year) {
    if (month < 1 || month > 12 || year < 1900)
        throw ValidationError(QStringLiteral("Bulan dan tahun belum dipilih !"), QStringLiteral("Pesan"));
}

}  // namespace

// Large gross amounts can still mean no movement: 500 debited and 500 credited in the month is not
// moved, so it needs no link and sends nothing.
bool AccountMutation::moved() const { return !moneyEquals(debet, kredit); }

std::vector<AccountMutation> monthMutation(Database& source, int month, int year) {
    checkMonth(month, year);
    // The range is half open and compared as ISO text; for month 12, addMonths rolls into January
    // of the next year.
    const QDate first(year, month, 1);
    const QString from = first.toString(Qt::ISODate);
    const QString to = first.addMonths(1).toString(Qt::ISODate);
    std::vector<AccountMutation> out;
    // The LEFT JOIN keeps every detail account, with 0 for one without lines; lines naming an
    // account the chart lacks, or one whose tingkat is not stored as exactly "D", are left out of
    // the sums.
    source.eachRow(QStringLiteral("SELECT c.perkiraan, c.deskripsi, c.grup, c.Link, "
                                  "COALESCE(m.debet, 0), COALESCE(m.kredit, 0) FROM coa c "
                                  "LEFT JOIN (SELECT perkiraan, SUM(debet) AS debet, SUM(kredit) AS kredit "
                                  "  FROM djurnal WHERE tanggal >= ? AND tanggal < ? GROUP BY perkiraan) m "
                                  "ON m.perkiraan = c.perkiraan "
                                  "WHERE c.tingkat = 'D' ORDER BY c.perkiraan"),
                   {from, to}, [&](const QSqlQuery& q) {
                       AccountMutation a;
                       a.perkiraan = q.value(0).toString();
                       a.deskripsi = q.value(1).toString();
                       a.grup = q.value(2).toString();
                       a.link = q.value(3).toString().trimmed();
                       a.debet = q.value(4).toDouble();
                       a.kredit = q.value(5).toDouble();
                       a.saldo = debitSide(a.grup) ? a.debet - a.kredit : a.kredit - a.debet;
                       out.push_back(a);
                   });
    return out;
}

std::unique_ptr<Database> openConsolidationTarget(Database& source, const QString& location) {
    const QString where = location.trimmed();
    if (where.isEmpty()) throw ValidationError(QStringLiteral("Pilih dulu database tujuan !"));
    const bool server = Database::isPostgresUri(where);
    // A file path must name an existing file and is compared with the source only when the source
    // is SQLite; a server address is refused only when its text equals a Postgres source's
    // location.
    if (!server) {
        const QFileInfo file(where);
        if (!file.isFile()) throw RuleError(targetNotFoundText());
        if (source.engine() == Engine::Sqlite && sameFile(where, source.location()))
            throw ValidationError(
                QStringLiteral("Database tujuan tidak boleh sama dengan database yang sedang dipakai !"));
    } else if (source.engine() == Engine::Postgres && where == source.location()) {
        throw ValidationError(QStringLiteral("Database tujuan tidak boleh sama dengan database yang sedang dipakai !"));
    }
    std::unique_ptr<Database> target;
    try {
        // A target that opens but fails the company or schema check ends in the same refusal as
        // one that cannot be opened, its connection released by the unique_ptr.
        target = Database::open(where);
        if (!whyNotCompanyDatabase(*target).isEmpty() || schemaVersion(*target) == 0) throw RuleError(QString());
    } catch (const AppError&) {
        throw RuleError(targetNotFoundText());
    }
    return target;
}

// The month sum and link check of consolidate, without the right check or any lock; the count is
// of accounts, not lines.
int checkConsolidationLinks(Database& source, Database& target, int month, int year) {
    const std::vector<AccountMutation> mutation = monthMutation(source, month, year);
    return int(linkedAccounts(mutation, targetAccounts(target)).size());
}

ConsolidationResult consolidate(Database& source, Database& target, const ConsolidationRequest& request) {
    requireRight(source, Action::Consolidate);
    if (request.keterangan.trimmed().isEmpty() || !request.tanggal.isValid())
        throw ValidationError(QStringLiteral("Keterangan dan tanggal harus diisi!"), QStringLiteral("Pesan"));
    checkMonth(request.month, request.year);

    LockedSave sourceSave(source);  // no posting in the source moves the month meanwhile
    const std::vector<AccountMutation> mutation = monthMutation(source, request.month, request.year);
    const QHash<QString, TargetAccount> accounts = targetAccounts(target);
    const std::vector<const AccountMutation*> linked = linkedAccounts(mutation, accounts);

    ConsolidationResult result;
    std::vector<JournalLine> lines;
    for (const AccountMutation* a : linked) {
        const TargetAccount& to = accounts[a->link.toLower()];
        // The month's sums become the target's lines: amounts it must hold,
        // checked before the target is locked.
        checkAmountSize(a->debet, QStringLiteral("Mutasi debet perkiraan %1").arg(a->perkiraan));
        checkAmountSize(a->kredit, QStringLiteral("Mutasi kredit perkiraan %1").arg(a->perkiraan));
        // Gross sides go as separate lines on the linked account and zero sides are dropped: debit
        // 700 and credit 200 become a 700 debit line and a 200 credit line, not one 500 line.
        if (!moneyIsZero(a->debet)) lines.push_back({a->link, to.deskripsi, a->debet, 0.0});
        if (!moneyIsZero(a->kredit)) lines.push_back({a->link, to.deskripsi, 0.0, a->kredit});
        result.debit += a->debet;
        result.credit += a->kredit;
    }
    checkAmountSize(result.debit, QStringLiteral("Total mutasi debet"));
    checkAmountSize(result.credit, QStringLiteral("Total mutasi kredit"));
    // Leaving out an account whose debits equal its credits takes the same amount off both totals,
    // so a month whose own lines balance still balances here; lines the month query dropped can
    // make it fail.
    if (!moneyEquals(result.debit, result.credit))
        throw RuleError(QStringLiteral("Mutasi bulan ini tidak balance (Debet %1, Kredit %2), konsolidasi dibatalkan !")
                            .arg(formatStandard(result.debit), formatStandard(result.credit)));

    JournalHeader header;
    // The number comes from the source user's GL counter, skipping numbers the target's hjurnal
    // already holds; numberAllocated makes the target's JournalWriter keep it and check it again
    // inside the target's save.
    header.nomor = allocateDocNumber(source, QStringLiteral("GL"), [&target](const QString& nomor) {
        return target.scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE nomor = ?"), {nomor}).toInt() > 0;
    });
    header.numberAllocated = true;
    header.tanggal = request.tanggal;
    header.noRef = QStringLiteral("Konsolidasi");
    header.keterangan = request.keterangan;
    header.status = QStringLiteral("ko");
    {
        // The target's lock covers only its posting and commits first, so a refusal from
        // post_journal leaves the source uncommitted too.
        LockedSave targetSave(target);
        result.nomor = post_journal(target, header, lines).nomor;
        targetSave.commit();
    }
    result.lines = int(lines.size());
    sourceSave.commit();
    return result;
}

}  // namespace bx
