/*
 * Finds the journals of a date range whose debit and credit do not agree and the lowest line
 * number that has no header, then turns the unbalanced list into report rows and a printed layout.
 * findUnbalancedJournals reads headers joined to their lines, ordered by number, and folds
 * consecutive rows into one running Sum per journal, keeping it only when its totals differ.
 * unbalancedRows fills the columns that the detail fields of cetakJsalah read by name.
 */
#include "ledger/ledger_checks.h"

#include "core/database.h"
#include "platform/format.h"

namespace bx {

std::vector<UnbalancedJournal> findUnbalancedJournals(Database& db, const QDate& from, const QDate& to, int* headers) {
    std::vector<UnbalancedJournal> out;
    int seen = 0;
    if (headers) *headers = 0;
    // With an invalid bound, nothing is read: the result is empty and `headers` stays 0.
    if (!from.isValid() || !to.isValid()) return out;
    const QString a = isoDate(from);
    const QString b = isoDate(to);
    struct Sum {
        UnbalancedJournal journal;
        Money debit;
        Money credit;
    };
    std::optional<Sum> current;
    // Keeps the journal being summed only when its totals differ, with selisih as debit less
    // credit: for example, debit 100.00 and credit 99.50 give 0.50. It runs at each change of
    // number and once after the pass, so the last journal is judged too.
    auto close = [&out, &current] {
        if (current && current->debit != current->credit) {
            current->journal.selisih = (current->debit - current->credit).amount();
            out.push_back(current->journal);
        }
    };
    // One pass over the headers of the range with their lines of the range;
    // the amounts are added here, exactly in whole sen, whatever the engine's
    // own sums do.
    db.eachRow(QStringLiteral("SELECT h.nomor, h.tanggal, h.no_ref, h.keterangan, d.debet, d.kredit "
                              "FROM hjurnal h LEFT JOIN djurnal d ON d.nomor = h.nomor "
                              "AND d.tanggal >= ? AND d.tanggal <= ? "
                              "WHERE h.tanggal >= ? AND h.tanggal <= ? ORDER BY h.nomor, d.id"),
               {a, b, a, b}, [&](const QSqlQuery& q) {
                   const QString nomor = q.value(0).toString();
                   // A new number starts a new journal. This grouping relies on the ORDER BY
                   // h.nomor, which keeps each journal's rows together.
                   if (!current || current->journal.nomor != nomor) {
                       close();
                       ++seen;
                       current = Sum{
                           {nomor, fromIsoDate(q.value(1).toString()), q.value(2).toString(), q.value(3).toString(), 0},
                           {},
                           {}};
                   }
                   // A header with no line in the range still comes back once through the LEFT
                   // JOIN, with NULL amounts that read as 0. It is counted in `headers` but never
                   // listed.
                   current->debit += q.value(4).toDouble();
                   current->credit += q.value(5).toDouble();
               });
    close();
    if (headers) *headers = seen;
    return out;
}

std::optional<QString> lineWithoutHeader(Database& db) {
    const QVariant nomor =
        db.scalar(QStringLiteral("SELECT min(d.nomor) FROM djurnal d WHERE NOT EXISTS "
                                 "(SELECT 1 FROM hjurnal h WHERE h.nomor = d.nomor)"));
    // min() over no matching rows yields NULL, which means every line has its header.
    if (!nomor.isValid() || nomor.isNull()) return std::nullopt;
    return nomor.toString();
}

report::RowSet unbalancedRows(const std::vector<UnbalancedJournal>& journals) {
    // These column names must match the field names of the detail row in cetakJsalah.
    report::RowSet rows({QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"),
                         QStringLiteral("keterangan"), QStringLiteral("selisih")});
    for (const UnbalancedJournal& j : journals)
        rows.addRow({j.nomor, isoDate(j.tanggal), j.noRef, j.keterangan, j.selisih});
    return rows;
}

report::Layout cetakJsalah() {
    using report::Align;
    using report::Col;
    // Horizontal start and width of each column, with the amount column right-aligned to end at
    // 190.
    const Col nomor{0, 32}, tanggal{33, 22}, ref{56, 26}, ket{83, 71}, selisih = report::amountColEndingAt(190);
    return report::LayoutBuilder(QStringLiteral("CetakJsalah"))
        .paper(report::Paper::a4())
        .pageHeader()
        .row(7)
        .text(QStringLiteral("Jurnal Tidak Balance"), {0, 0, Align::Center})
        .bold()
        .row(4)
        .line()
        .row()
        .text(QStringLiteral("Nomor"), nomor)
        .text(QStringLiteral("Tanggal"), tanggal)
        .text(QStringLiteral("No.Reff"), ref)
        .text(QStringLiteral("Keterangan"), ket)
        .text(QStringLiteral("Selisih"), selisih)
        .row(3)
        .line()
        .detail()
        .row()
        .field(QStringLiteral("nomor"), nomor)
        .date(QStringLiteral("tanggal"), tanggal)
        .field(QStringLiteral("no_ref"), ref)
        .field(QStringLiteral("keterangan"), ket)
        .money(QStringLiteral("selisih"), selisih)
        .build();
}

}  // namespace bx
