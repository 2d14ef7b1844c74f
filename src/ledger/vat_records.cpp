#include "ledger/vat_records.h"

#include "core/database.h"
#include "ledger/journal.h"
#include "ledger/vat_periods.h"
#include "platform/format.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>

namespace bx {

namespace {

QDate vatRecordDay(const QVariant& v) { return v.isNull() ? QDate() : fromIsoDate(v.toString().left(10)); }

// Every record naming a journal, whatever the journal's date.
std::vector<VatRecordJournal> allVatRecordJournals(Database& db, const QString& nomor) {
    std::vector<VatRecordJournal> out;
    const bool one = !nomor.isEmpty();
    const QVariantList chosen = one ? QVariantList{nomor} : QVariantList{};
    db.eachRow(QStringLiteral("SELECT s.tahun, s.bulan, s.nomor_jurnal, h.tanggal, CASE WHEN %2 THEN 1 ELSE 0 END "
                              "FROM ppn_setor s LEFT JOIN hjurnal h ON h.nomor = s.nomor_jurnal WHERE "
                              "coalesce(trim(s.nomor_jurnal), '') <> ''%1")
                   .arg(one ? QStringLiteral(" AND s.nomor_jurnal = ?") : QString(), vatKeptClosingCondition()),
               chosen, [&](const QSqlQuery& q) {
                   out.push_back({q.value(2).toString(), QDate(q.value(0).toInt(), q.value(1).toInt(), 1),
                                  q.value(4).toInt() == 1 ? VatRecordKind::HandClosing : VatRecordKind::Settlement,
                                  vatRecordDay(q.value(3))});
               });
    db.eachRow(
        QStringLiteral("SELECT b.tahun, b.bulan, b.nomor_jurnal, h.tanggal, h.kode, b.kode_billing FROM "
                       "ppn_bayar b LEFT JOIN hjurnal h ON h.nomor = b.nomor_jurnal%1")
            .arg(one ? QStringLiteral(" WHERE b.nomor_jurnal = ?") : QString()),
        chosen, [&](const QSqlQuery& q) {
            // "Bayar PPN"'s journal; one gone already is told by its billing code.
            const bool program = q.value(4).isNull() ? !q.value(5).toString().trimmed().isEmpty()
                                                     : q.value(4).toString().trimmed() == journal_kind::VatPayment;
            out.push_back({q.value(2).toString(), QDate(q.value(0).toInt(), q.value(1).toInt(), 1),
                           program ? VatRecordKind::Payment : VatRecordKind::HandPayment, vatRecordDay(q.value(3))});
        });
    // A hand closing kept at its journal's save, by the month it closed.
    db.eachRow(QStringLiteral("SELECT t.masa, t.nomor_jurnal, h.tanggal FROM ppn_tutup_manual t LEFT JOIN hjurnal h "
                              "ON h.nomor = t.nomor_jurnal%1")
                   .arg(one ? QStringLiteral(" WHERE t.nomor_jurnal = ?") : QString()),
               chosen, [&](const QSqlQuery& q) {
                   const QDate m = fromIsoDate(q.value(0).toString().left(10));
                   out.push_back({q.value(1).toString(), QDate(m.year(), m.month(), 1), VatRecordKind::HandClosing,
                                  vatRecordDay(q.value(2))});
               });
    // Input VAT of another document, by the month it is credited in.
    db.eachRow(QStringLiteral("SELECT k.masa_kredit, k.nomor_jurnal, h.tanggal FROM ppn_masukan_lain k LEFT JOIN "
                              "hjurnal h ON h.nomor = k.nomor_jurnal%1")
                   .arg(one ? QStringLiteral(" WHERE k.nomor_jurnal = ?") : QString()),
               chosen, [&](const QSqlQuery& q) {
                   const QDate m = fromIsoDate(q.value(0).toString().left(10));
                   out.push_back({q.value(1).toString(), QDate(m.year(), m.month(), 1), VatRecordKind::HandInputVat,
                                  vatRecordDay(q.value(2))});
               });
    // The hand settlements an earlier version stored name their journals in
    // one text (a closing entry kept at its save is read above).
    db.eachRow(QStringLiteral("SELECT tahun, bulan, jurnal_manual FROM ppn_setor WHERE coalesce(trim(jurnal_manual), "
                              "'') <> '' AND NOT (%1)")
                   .arg(vatKeptClosingCondition()),
               {}, [&](const QSqlQuery& q) {
                   for (const QString& j : q.value(2).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
                       if (!one || j.trimmed() == nomor)
                           out.push_back({j.trimmed(), QDate(q.value(0).toInt(), q.value(1).toInt(), 1),
                                          VatRecordKind::HandSettlement, QDate()});
               });
    for (VatRecordJournal& r : out)
        if (r.kind == VatRecordKind::HandSettlement)
            r.tanggal =
                vatRecordDay(db.scalar(QStringLiteral("SELECT tanggal FROM hjurnal WHERE nomor = ?"), {r.nomor}));
    std::sort(out.begin(), out.end(), [](const VatRecordJournal& a, const VatRecordJournal& b) {
        if (a.month != b.month) return a.month < b.month;
        if (a.kind != b.kind) return int(a.kind) < int(b.kind);
        return a.nomor < b.nomor;
    });
    return out;
}

QString vatRecordKindText(VatRecordKind kind) {
    switch (kind) {
        case VatRecordKind::Settlement: return QStringLiteral("Setor PPN");
        case VatRecordKind::HandSettlement: return QStringLiteral("disetor manual");
        case VatRecordKind::Payment: return QStringLiteral("Bayar PPN");
        case VatRecordKind::HandPayment: return QStringLiteral("pembayaran manual");
        case VatRecordKind::HandClosing: return QStringLiteral("penutupan manual");
        case VatRecordKind::HandInputVat: return QStringLiteral("PPN Masukan dokumen lain");
    }
    return {};
}

}  // namespace

QString vatKeptClosingCondition() {
    return QStringLiteral("coalesce(trim(jurnal_manual), '') <> '' AND trim(jurnal_manual) = trim(nomor_jurnal)");
}

std::vector<VatRecordJournal> vatRecordJournals(Database& db, const QDate& upTo) {
    std::vector<VatRecordJournal> out = allVatRecordJournals(db, QString());
    if (upTo.isValid())
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [&](const VatRecordJournal& r) { return !r.tanggal.isValid() || r.tanggal > upTo; }),
                  out.end());
    return out;
}

std::vector<VatRecordJournal> vatRecordsOfJournal(Database& db, const QString& nomor) {
    if (nomor.trimmed().isEmpty()) return {};
    return allVatRecordJournals(db, nomor.trimmed());
}

QString vatRecordJournalsText(const std::vector<VatRecordJournal>& records) {
    QMap<QDate, QStringList> byMonth;
    for (const VatRecordJournal& r : records) {
        const QString named = QStringLiteral("%1 %2").arg(vatRecordKindText(r.kind), r.nomor);
        if (!byMonth[r.month].contains(named)) byMonth[r.month] << named;
    }
    QStringList out;
    for (auto it = byMonth.cbegin(); it != byMonth.cend(); ++it)
        out << QStringLiteral("%1 (%2)").arg(vatMonthText(it.key()), it.value().join(QStringLiteral(", ")));
    return out.join(QStringLiteral(", "));
}

QString vatRecordJournalCorrectionRefusal(Database& db, const QString& nomor) {
    for (const VatRecordJournal& r : vatRecordsOfJournal(db, nomor)) {
        const QString month = vatMonthText(r.month);
        switch (r.kind) {
            case VatRecordKind::Settlement:
                return QStringLiteral(
                           "Jurnal %1 dibukukan \"Setor PPN\" untuk masa %2 dan tercatat sebagai penyetoran masa "
                           "itu: tidak bisa diedit atau dihapus. Angka masa yang berubah dibukukan \"Setor PPN\" "
                           "sebagai selisihnya.")
                    .arg(r.nomor, month);
            case VatRecordKind::Payment:
                return QStringLiteral(
                           "Jurnal %1 dibukukan \"Bayar PPN\" untuk masa %2 dan tercatat sebagai pembayaran masa itu "
                           "(kode billing dan NTPN): tidak bisa diedit atau dihapus.")
                    .arg(r.nomor, month);
            case VatRecordKind::HandSettlement:
                return QStringLiteral(
                           "Jurnal %1 tercatat sebagai penyetoran manual PPN masa %2 yang dilaporkan di luar "
                           "program: tidak bisa diedit atau dihapus.")
                    .arg(r.nomor, month);
            case VatRecordKind::HandPayment:
            case VatRecordKind::HandClosing:
            case VatRecordKind::HandInputVat: break;  // goes with its lines and is asked again
        }
    }
    return {};
}

}  // namespace bx
