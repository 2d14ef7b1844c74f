/*
 * Checks and stores a job's material estimate. saveEstimate checks the right, then checkEstimate
 * refuses bad input before the lock, then the locked save replaces every `jobbahan` row of the job
 * with the given lines. The returned total comes from estimateTotal, the same rounding the checks
 * use.
 */
#include "production/job_estimate.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/user_checks.h"
#include "masterdata/posting_items.h"
#include "platform/format.h"
#include "platform/line_refusal.h"
#include "platform/values.h"

#include <cmath>

namespace bx {
namespace {

// The placeholders take the unit, the row, the item's code and its two units.
UnitRefusal estimateUnitRefusal() {
    return {QStringLiteral("Satuan %1 pada baris %2 bukan satuan barang %3 (%4 atau %5) !"), true};
}

QStringList estimateCodes(const std::vector<JobMaterial>& lines) {
    QStringList codes;
    for (const JobMaterial& line : lines) codes << line.kode;
    return codes;
}

// Everything the estimate can be refused for, read from the items as they
// stand; nothing is written.
void checkEstimate(Database& db, const QString& job, const std::vector<JobMaterial>& lines) {
    // The checks are the save's first step: a connection failing here
    // failed a save.
    const Database::SaveStarting saving(db);
    if (job.trimmed().isEmpty()) refuse(QStringLiteral("Silahkan isi kode pekerjaan terlebih dahulu"), QString());
    // The total is computed first, but an empty list is refused as having no lines before any
    // total check. A total that is not finite is refused before a zero total.
    const double total = estimateTotal(lines);
    if (lines.empty()) refuseNoLines();
    if (!std::isfinite(total)) refuseUnreadableTotal(lines, QStringLiteral("Harga Satuan"));
    if (moneyIsZero(total)) refuseZeroTotal(lines, QStringLiteral("Harga Satuan"));
    const PostingItems items(db, estimateCodes(lines), false);
    // Lines are checked in order and rows are numbered from 1, so the first faulty line names the
    // refusal.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const JobMaterial& line = lines[i];
        const int row = int(i) + 1;
        if (line.kode.trimmed().isEmpty()) refuseEmptyCell(QStringLiteral("Kode"), row);
        if (line.satuan.trimmed().isEmpty()) refuseEmptyCell(QStringLiteral("Satuan"), row);
        checkQuantity(line.jumlah, QStringLiteral("Jumlah pada ") + lineLabel(row));
        checkAmount(line.harga, QStringLiteral("Harga pada ") + lineLabel(row));
        // Each line total is checked after rounding, as estimateTotal adds it.
        checkAmount(roundMoney(line.jumlah * line.harga), QStringLiteral("Total pada ") + lineLabel(row));
        const PostingItem& item = requireActiveItem(items, line.kode, row, unknownItemText());
        requireLineUnit(item, line.satuan, row, estimateUnitRefusal());
    }
    checkAmount(total, QStringLiteral("Total"));
}

}  // namespace

// Each line is rounded before it is added, and the sum is rounded once more, so the total equals
// the sum of the rounded line totals.
double estimateTotal(const std::vector<JobMaterial>& lines) {
    double total = 0;
    for (const JobMaterial& line : lines) total += roundMoney(line.jumlah * line.harga);
    return roundMoney(total);
}

double saveEstimate(Database& db, const QString& job, const std::vector<JobMaterial>& lines) {
    requireRight(db, Action::SaveEstimate);
    checkEstimate(db, job, lines);
    const QString nomor = job.trimmed();
    runLockedSave(db, refusalsPassFailure(QStringLiteral("Tulis pesan dibawah ini !!"), QString()), [&](Database& d) {
        // Deleting first makes the save a full replacement of the job's estimate, not a merge.
        d.run(QStringLiteral("DELETE FROM jobbahan WHERE nomor = ?"), {nomor});
        std::vector<QVariantList> rows;
        for (const JobMaterial& line : lines)
            rows.push_back({nomor, line.kode.trimmed(), line.nama, line.jumlah, line.satuan.trimmed(), line.harga});
        d.insertRows(QStringLiteral("jobbahan"), QStringLiteral("nomor, kode, nama, jumlah, satuan, harga"), rows);
    });
    return estimateTotal(lines);
}

}  // namespace bx
