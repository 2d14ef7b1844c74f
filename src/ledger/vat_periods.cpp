#include "ledger/vat_periods.h"

#include "core/database.h"
#include "core/settings.h"
#include "ledger/journal.h"
#include "ledger/vat_account.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/format.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <optional>

namespace bx {
namespace {

QDate firstDayOf(const QDate& day) { return QDate(day.year(), day.month(), 1); }

QString linkedAccountOf(Database& db, const QString& role) {
    return db.scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = ?"), {role}).toString().trimmed();
}

// Whether the month starting `next` holds a debit on PPN Keluaran that no
// document's journal and no journal of "Setor PPN" made: the one line every
// hand settlement of the month before has (its set-off or its payment).
bool handDebitIn(Database& db, const QString& keluaran, const QDate& next) {
    return db.scalar(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM djurnal d JOIN hjurnal h ON h.nomor = "
                                    "d.nomor WHERE d.perkiraan = ? AND d.tanggal >= ? AND d.tanggal < ? "
                                    "AND d.debet > 0 AND coalesce(h.kode, '') NOT IN (?, ?) AND %1 IS NULL) "
                                    "THEN 1 ELSE 0 END")
                         .arg(outputVatDocumentOf()),
                     {keluaran, isoDate(next), isoDate(next.addMonths(1)), journal_kind::VatSettlement,
                      journal_kind::VatPayment})
               .toInt() == 1;
}

}  // namespace

QString vatMonthText(const QDate& day) {
    return QStringLiteral("%1/%2").arg(day.month(), 2, 10, QLatin1Char('0')).arg(day.year());
}

VatMonthSettlement vatMonthSettlement(Database& db, const QDate& day) {
    VatMonthSettlement s;
    s.month = firstDayOf(day);
    QDate firstRecorded;
    db.eachRow(QStringLiteral("SELECT nomor_jurnal, tanggal FROM ppn_setor WHERE tahun = ? AND bulan = ? ORDER BY ke"),
               {s.month.year(), s.month.month()}, [&](const QSqlQuery& q) {
                   if (!s.recorded) firstRecorded = fromIsoDate(q.value(1).toString().left(10));
                   s.recorded = true;
                   const QString journal = q.value(0).toString();
                   if (!journal.isEmpty()) s.journals << journal;
               });
    // A hand settlement of the month lies in the month after it.
    const QDate next = s.month.addMonths(1);
    if (next > clock::today()) return s;
    const QString keluaran = linkedAccountOf(db, QStringLiteral("pj"));
    if (keluaran.isEmpty() || !handDebitIn(db, keluaran, next)) return s;
    const QDate last = next.addMonths(1).addDays(-1);
    auto take = [&](const VatAccountMonth& m, qint64& total) {
        for (const VatAccountLine& l : m.settlements) {
            // Only what settled the month before the program did: a hand
            // payment after "Setor PPN" pays what that settlement booked.
            if (isVatSettlementKind(l.kode) || (firstRecorded.isValid() && l.tanggal >= firstRecorded)) continue;
            total += -l.sen;
            if (!s.handJournals.contains(l.nomor)) s.handJournals << l.nomor;
        }
    };
    take(readVatAccountMonth(db, keluaran, next, last, VatSide::Credit, outputVatDocumentOf()), s.handOutputSen);
    if (const QString masukan = linkedAccountOf(db, QStringLiteral("pb")); !masukan.isEmpty())
        take(readVatAccountMonth(db, masukan, next, last, VatSide::Debit, inputVatDocumentOf()), s.handSetOffSen);
    return s;
}

QDate firstUnsettledVatMonth(Database& db, const QDate& from, const QDate& last) {
    for (QDate m = firstDayOf(from); m <= last; m = m.addMonths(1))
        if (!vatMonthSettlement(db, m).settled()) return m;
    return {};
}

VatCarryStart vatCarryStart(Database& db) {
    VatCarryStart start;
    const QDate stated = fromIsoDate(settingValue(db, QStringLiteral("ppnlbmasa")).trimmed());
    if (stated.isValid()) {
        start.month = firstDayOf(stated);
        start.stated = true;
        start.surplusSen =
            std::max<qint64>(0, std::llround(settingValue(db, QStringLiteral("ppnlbawal")).toDouble() * 100.0));
        return start;
    }
    // The first sale exported: walked by date, it stops at the first marked.
    const QString first = db.scalar(QStringLiteral("SELECT h.tanggal FROM hpenjualan h WHERE EXISTS "
                                                   "(SELECT 1 FROM ekspor_coretax_penjualan m WHERE m.nomor = "
                                                   "h.nomor) ORDER BY h.tanggal LIMIT 1"))
                              .toString();
    if (const QDate day = fromIsoDate(first.left(10)); day.isValid()) start.month = firstDayOf(day);
    return start;
}

void requireVatMonthsAgreed(Database& db, const std::vector<QDate>& days, const QString& what, const QString& reads) {
    std::vector<QDate> months;
    for (const QDate& d : days)
        if (d.isValid()) months.push_back(firstDayOf(d));
    std::sort(months.begin(), months.end());
    months.erase(std::unique(months.begin(), months.end()), months.end());
    if (months.empty()) return;

    QStringList lines, named, journals;
    std::optional<VatCarryStart> start;
    const QDate lastEnded = firstDayOf(clock::today()).addMonths(-1);
    for (const QDate& m : months) {
        const VatMonthSettlement s = vatMonthSettlement(db, m);
        if (s.settled()) {
            lines << (s.byHand() ? QStringLiteral("- masa %1: disetor manual dengan jurnal %2")
                                 : QStringLiteral("- masa %1: disetor dengan jurnal %2"))
                         .arg(vatMonthText(m),
                              s.named().isEmpty() ? QStringLiteral("-") : s.named().join(QStringLiteral(", ")));
            named << vatMonthText(m);
            journals += s.named();
            continue;
        }
        // Not settled itself: the first settled month after it carries in
        // what this one leaves over, from where the program's months begin.
        for (QDate k = m.addMonths(1); k <= lastEnded; k = k.addMonths(1)) {
            const VatMonthSettlement later = vatMonthSettlement(db, k);
            if (!later.settled()) continue;
            if (!start) start = vatCarryStart(db);
            if (!start->month.isValid() || m < start->month) break;
            if (!named.contains(vatMonthText(k))) {
                lines << QStringLiteral(
                             "- masa %1 (disetor dengan jurnal %2): lebih bayar yang dibawa masuk "
                             "dapat berubah karena masa %3")
                             .arg(vatMonthText(k),
                                  later.named().isEmpty() ? QStringLiteral("-")
                                                          : later.named().join(QStringLiteral(", ")),
                                  vatMonthText(m));
                named << vatMonthText(k);
                journals += later.named();
            }
            break;
        }
    }
    if (lines.isEmpty()) return;
    const QString key = QStringLiteral("ppn-masa|%1|%2").arg(what, named.join(QLatin1Char(',')));
    if (agreed(key)) return;
    const QString question =
        QStringLiteral("%1 mengubah PPN masa yang sudah disetor:\n%2\n\n%3\nTetap simpan ?")
            .arg(what, lines.join(QLatin1Char('\n')),
                 !reads.isEmpty() ? reads
                                  : QStringLiteral("Bila angkanya berubah, masa itu terbaca \"BERUBAH sejak disetor\"; "
                                                   "selisihnya dibukukan dengan \"Setor PPN\" dan dilaporkan dengan "
                                                   "pembetulan SPT Masa PPN."));
    const QString refusal = QStringLiteral("%1 mengubah PPN masa %2 yang sudah disetor (jurnal %3): tidak disimpan.")
                                .arg(what, named.join(QStringLiteral(", ")),
                                     journals.isEmpty() ? QStringLiteral("-") : journals.join(QStringLiteral(", ")));
    throw AgreementNeeded(key, question, refusal);
}

}  // namespace bx
