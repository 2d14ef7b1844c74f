#include "ledger/vat_periods.h"

#include "core/database.h"
#include "core/settings.h"
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "ledger/vat_account.h"
#include "ledger/vat_hand_payment.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/format.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace bx {
namespace {

QDate firstDayOf(const QDate& day) { return QDate(day.year(), day.month(), 1); }

// The lines of the journal `nomor` as stored, for the rule of what it does
// to the VAT accounts.
std::vector<JournalLine> storedJournalLines(Database& db, const QString& nomor) {
    std::vector<JournalLine> lines;
    db.eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
               [&](const QSqlQuery& q) {
                   lines.push_back({q.value(0).toString(), {}, q.value(1).toDouble(), q.value(2).toDouble()});
               });
    return lines;
}

}  // namespace

qint64 vatWholeRupiah(qint64 sen) { return sen / 100 * 100; }

QString vatMonthText(const QDate& day) {
    return QStringLiteral("%1/%2").arg(day.month(), 2, 10, QLatin1Char('0')).arg(day.year());
}

namespace {

// The hand settlements of `firstDay`..`lastDay`: the journals kept as
// closing each month, read by the one rule of what a journal does to the VAT
// accounts.
std::vector<std::pair<QDate, VatHandSettlement>> handSettlementsFrom(Database& db, const QDate& firstDay,
                                                                     const QDate& lastDay) {
    std::vector<std::pair<QDate, VatHandSettlement>> out;
    const QDate first = firstDayOf(firstDay), last = firstDayOf(lastDay);
    std::vector<std::pair<QDate, QString>> kept;
    // A journal dated after the month running today closes nothing yet (the
    // books read as at a day before it).
    db.eachRow(QStringLiteral("SELECT t.masa, t.nomor_jurnal FROM ppn_tutup_manual t JOIN hjurnal h ON h.nomor = "
                              "t.nomor_jurnal WHERE t.masa >= ? AND t.masa <= ? AND h.tanggal < ? ORDER BY t.masa, "
                              "h.tanggal, t.nomor_jurnal"),
               {isoDate(first), isoDate(last), isoDate(firstDayOf(clock::today()).addMonths(1))},
               [&](const QSqlQuery& q) {
                   kept.emplace_back(firstDayOf(fromIsoDate(q.value(0).toString().left(10))), q.value(1).toString());
               });
    if (kept.empty()) return out;
    const VatLedgerAccounts accounts = vatLedgerAccounts(db, false);
    for (const auto& [month, nomor] : kept) {
        const VatJournalReading r = readVatJournal(db, accounts, storedJournalLines(db, nomor));
        if (out.empty() || out.back().first != month) out.emplace_back(month, VatHandSettlement());
        VatHandSettlement& h = out.back().second;
        h.journals << nomor;
        h.outputSen += r.outputSen;
        h.setOffSen += r.setOffSen;
    }
    return out;
}

}  // namespace

namespace {

// The first month the program settles, as declared (invalid: none): one
// setting, read wherever a month's settlement is.
QDate declaredFirstVatMonth(Database& db) {
    const QDate stated = fromIsoDate(settingValue(db, QStringLiteral("ppnlbmasa")).trimmed());
    return stated.isValid() ? firstDayOf(stated) : QDate();
}

}  // namespace

std::vector<std::pair<QDate, VatHandSettlement>> vatHandSettlements(Database& db, const QDate& firstDay,
                                                                    const QDate& lastDay) {
    return handSettlementsFrom(db, firstDay, lastDay);
}

QMap<QDate, qint64> vatPaidSenByMonth(Database& db, const QDate& first, const QDate& last) {
    QMap<QDate, qint64> paid;
    const int from = first.year() * 12 + first.month();
    const int until = last.isValid() ? last.year() * 12 + last.month() : std::numeric_limits<int>::max();
    db.eachRow(QStringLiteral("SELECT tahun, bulan, sum(round(jumlah * 100)) FROM ppn_bayar WHERE tahun * 12 + bulan "
                              ">= ? AND tahun * 12 + bulan <= ? GROUP BY tahun, bulan"),
               {from, until}, [&](const QSqlQuery& q) {
                   paid.insert(QDate(q.value(0).toInt(), q.value(1).toInt(), 1), std::llround(q.value(2).toDouble()));
               });
    return paid;
}

VatMonthSettlement vatMonthSettlement(Database& db, const QDate& day) {
    VatMonthSettlement s;
    s.month = firstDayOf(day);
    db.eachRow(QStringLiteral("SELECT nomor_jurnal, jurnal_manual FROM ppn_setor WHERE tahun = ? AND bulan = ? "
                              "ORDER BY ke"),
               {s.month.year(), s.month.month()}, [&](const QSqlQuery& q) {
                   const QString manual = q.value(1).toString().trimmed();
                   if (!manual.isEmpty()) {
                       s.handStored = true;
                       for (const QString& j : manual.split(QLatin1Char(','), Qt::SkipEmptyParts))
                           s.handJournals << j.trimmed();
                       return;
                   }
                   s.recorded = true;
                   const QString journal = q.value(0).toString();
                   if (!journal.isEmpty()) s.journals << journal;
               });
    s.firstProgramMonth = declaredFirstVatMonth(db);
    // Filed outside the program: a month before the first it settles, once
    // ended (a month still running was filed nowhere).
    s.outside = !s.recorded && s.firstProgramMonth.isValid() && s.month < s.firstProgramMonth &&
                s.month.addMonths(1) <= clock::today();
    for (const auto& [month, hand] : handSettlementsFrom(db, s.month, s.month)) {
        if (month != s.month) continue;
        s.handJournals += hand.journals;
        s.handOutputSen = hand.outputSen;
        s.handSetOffSen = hand.setOffSen;
    }
    return s;
}

QString vatSettledByText(const VatMonthSettlement& s) {
    const QString journals = s.named().join(QStringLiteral(", "));
    switch (s.standing()) {
        case VatStanding::FiledOutside:
            // Before the declared first month, or settled by hand journals.
            if (s.outside)
                return journals.isEmpty()
                           ? QStringLiteral("dilaporkan di luar program, sebelum masa %1")
                                 .arg(vatMonthText(s.firstProgramMonth))
                           : QStringLiteral("dilaporkan di luar program, disetor manual dengan jurnal %1")
                                 .arg(journals);
            return QStringLiteral("disetor manual dengan jurnal %1")
                .arg(journals.isEmpty() ? QStringLiteral("-") : journals);
        case VatStanding::Open:
        case VatStanding::Settled:
        case VatStanding::Paid:
        case VatStanding::Amended: break;
    }
    return QStringLiteral("disetor dengan jurnal %1").arg(journals.isEmpty() ? QStringLiteral("-") : journals);
}

VatPastDeclaration vatPastDeclaration(Database& db) {
    VatPastDeclaration d;
    d.firstMonth = declaredFirstVatMonth(db);
    if (!d.firstMonth.isValid()) return d;
    d.surplusSen = std::max<qint64>(0, std::llround(settingValue(db, QStringLiteral("ppnlbawal")).toDouble() * 100.0));
    d.payables = vatPayablesOfSetting(settingValue(db, QStringLiteral("ppnutanglain")));
    return d;
}

namespace {

// Whether "Setor PPN" (not a stored hand settlement) recorded a month
// before `month`.
bool recordedBefore(Database& db, const QDate& month) {
    return db
        .scalar(QStringLiteral("SELECT 1 FROM ppn_setor WHERE tahun * 12 + bulan < ? AND "
                               "coalesce(trim(jurnal_manual), '') = '' LIMIT 1"),
                {month.year() * 12 + month.month()})
        .isValid();
}

// The journals no document made and not the program's own (nor a PPh
// payment's) dated `from` (invalid: any day) up to before `next` that debit
// PPN Keluaran, or (`payablesToo`) a VAT payable: what takes output VAT off
// PPN Keluaran (a set-off, a move to a payable, a payment, a correction)
// or pays a payable. By date. Read through the index of debits by account
// and day: a book's sales credit PPN Keluaran, so its debits are few.
QStringList handVatJournals(Database& db, const VatLedgerAccounts& accounts, const QDate& from, const QDate& next,
                            bool payablesToo) {
    QStringList touched{accounts.keluaran};
    if (payablesToo)
        for (const QString& a : accounts.payables) touched << a;
    touched.removeAll(QString());
    QStringList out;
    if (touched.isEmpty()) return out;
    const QString debits = QStringLiteral("AND d.debet > 0 ");
    inListBatches(touched, [&](const QString& marks, QVariantList values) {
        values << (from.isValid() ? isoDate(from) : QStringLiteral("0001-01-01")) << isoDate(next)
               << journal_kind::VatSettlement << journal_kind::VatPayment << journal_kind::FinalIncomeTax;
        db.eachRow(QStringLiteral("SELECT d.nomor FROM djurnal d JOIN hjurnal h ON h.nomor = d.nomor WHERE "
                                  "d.perkiraan IN (%1) AND d.tanggal >= ? AND d.tanggal < ? %2AND "
                                  "coalesce(h.kode, '') NOT IN (?, ?, ?) AND %3 IS NULL AND %4 IS NULL "
                                  "ORDER BY h.tanggal, d.nomor")
                       .arg(marks, debits, outputVatDocumentOf(), inputVatDocumentOf()),
                   values, [&](const QSqlQuery& q) {
                       if (const QString n = q.value(0).toString(); !out.contains(n)) out << n;
                   });
    });
    return out;
}

}  // namespace

QMap<QString, QDate> vatStoredHandJournals(Database& db) {
    QMap<QString, QDate> out;
    db.eachRow(QStringLiteral("SELECT tahun, bulan, jurnal_manual FROM ppn_setor WHERE "
                              "coalesce(trim(jurnal_manual), '') <> ''"),
               {}, [&](const QSqlQuery& q) {
                   const QDate m(q.value(0).toInt(), q.value(1).toInt(), 1);
                   for (const QString& j : q.value(2).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
                       out.insert(j.trimmed(), m);
               });
    return out;
}

namespace {

// `journals` without those a later journal on the same accounts takes back
// whole (each line's account netted to nothing), no document's nor the
// program's.
QStringList withoutReversed(Database& db, const QStringList& journals) {
    QStringList out;
    QSet<QString> used;
    for (const QString& n : journals) {
        QMap<QString, qint64> net;
        QString day;
        db.eachRow(QStringLiteral("SELECT upper(trim(d.perkiraan)), round(d.debet * 100) - round(d.kredit * 100), "
                                  "h.tanggal FROM djurnal d JOIN hjurnal h ON h.nomor = d.nomor WHERE d.nomor = ?"),
                   {n}, [&](const QSqlQuery& q) {
                       net[q.value(0).toString()] += std::llround(q.value(1).toDouble());
                       day = q.value(2).toString().left(10);
                   });
        bool reversed = false;
        if (!net.isEmpty()) {
            // The journals crediting the first account by what this one debits it.
            const QString first = net.firstKey();
            QStringList others;
            db.eachRow(
                QStringLiteral("SELECT DISTINCT d.nomor FROM djurnal d JOIN hjurnal h ON h.nomor = d.nomor "
                               "WHERE upper(trim(d.perkiraan)) = ? AND h.tanggal >= ? AND d.nomor <> ? AND "
                               "coalesce(h.kode, '') NOT IN (?, ?, ?)"),
                {first, day, n, journal_kind::VatSettlement, journal_kind::VatPayment, journal_kind::FinalIncomeTax},
                [&](const QSqlQuery& q) { others << q.value(0).toString(); });
            for (const QString& o : others) {
                if (used.contains(o)) continue;
                QMap<QString, qint64> sum = net;
                db.eachRow(QStringLiteral("SELECT upper(trim(perkiraan)), round(debet * 100) - round(kredit * 100) "
                                          "FROM djurnal WHERE nomor = ?"),
                           {o}, [&](const QSqlQuery& q) {
                               sum[q.value(0).toString()] += std::llround(q.value(1).toDouble());
                           });
                if (std::all_of(sum.cbegin(), sum.cend(), [](qint64 v) { return v == 0; })) {
                    used.insert(o);
                    reversed = true;
                    break;
                }
            }
        }
        if (!reversed) out << n;
    }
    return out;
}

// The accounts a journal credits that would make it a payment of VAT (every
// debit on PPN Keluaran or a VAT payable, every credit elsewhere than on the
// VAT accounts) and that are no money (`accounts.cash`, linking.h
// moneyAccounts): none where it is no such journal.
QStringList nonMoneyPaymentAccounts(Database& db, const VatLedgerAccounts& accounts, const QString& nomor) {
    QStringList credited;
    bool payment = true;
    db.eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
               [&](const QSqlQuery& q) {
                   const QString a = q.value(0).toString().trimmed();
                   const QString up = a.toUpper();
                   const bool vatSide = up == accounts.keluaran || accounts.payables.contains(up);
                   if (q.value(1).toDouble() > 0) {
                       if (!vatSide) payment = false;
                   } else if (q.value(2).toDouble() > 0) {
                       if (vatSide || up == accounts.masukan)
                           payment = false;
                       else if (!accounts.cash.contains(up) && !credited.contains(a))
                           credited << a;
                   }
               });
    return payment ? credited : QStringList();
}

// The last month hand journals closed (kept as closing it, or stored so),
// with those journals; invalid for none.
std::pair<QDate, QStringList> lastHandSetOff(Database& db) {
    std::pair<QDate, QStringList> last;
    for (auto& [month, hand] : handSettlementsFrom(db, QDate(1900, 1, 1), clock::today()))
        if (!hand.journals.isEmpty() && (!last.first.isValid() || month > last.first)) last = {month, hand.journals};
    const QMap<QString, QDate> stored = vatStoredHandJournals(db);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (last.first.isValid() && it.value() < last.first) continue;
        if (it.value() != last.first) last = {it.value(), {}};
        last.second << it.key();
    }
    return last;
}

}  // namespace

QStringList vatPayablesOfSetting(const QString& setting) {
    QStringList out;
    for (const QString& a : setting.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const QString account = a.trimmed().toUpper(); !account.isEmpty() && !out.contains(account)) out << account;
    return out;
}

QDate proposedFirstVatMonth(Database& db) {
    // The month of the last journal that took PPN Keluaran off by hand (a
    // set-off of the month before, whatever account it went to).
    QDate last = lastHandSetOff(db).first;
    if (last.isValid()) last = last.addMonths(1);
    const QStringList debits = handVatJournals(db, vatLedgerAccounts(db, false), {}, clock::today().addDays(1), false);
    if (!debits.isEmpty()) {
        const QDate day =
            fromIsoDate(db.scalar(QStringLiteral("SELECT tanggal FROM hjurnal WHERE nomor = ?"), {debits.last()})
                            .toString()
                            .left(10));
        if (day.isValid() && (!last.isValid() || firstDayOf(day) > last)) last = firstDayOf(day);
    }
    return last.isValid() ? last : vatCarryStart(db).month;
}

QString firstVatMonthRefusal(Database& db, const QDate& day) {
    if (!day.isValid()) return {};
    const QDate month = firstDayOf(day);
    const auto [handMonth, journals] = lastHandSetOff(db);
    if (handMonth.isValid() && month <= handMonth)
        return QStringLiteral(
                   "Masa %1 sudah disetor manual dengan jurnal %2: masa pertama yang disetor program "
                   "paling cepat %3 !")
            .arg(vatMonthText(handMonth), journals.join(QStringLiteral(", ")), vatMonthText(handMonth.addMonths(1)));
    const QVariantList first =
        db.firstRow(QStringLiteral("SELECT tahun, bulan, nomor_jurnal FROM ppn_setor WHERE "
                                   "coalesce(trim(jurnal_manual), '') = '' ORDER BY tahun, bulan, ke LIMIT 1"));
    if (!first.isEmpty()) {
        const QDate recorded(first[0].toInt(), first[1].toInt(), 1);
        if (recorded < month)
            return QStringLiteral(
                       "Masa %1 sudah disetor program%2: masa pertama yang disetor program paling "
                       "lambat %1 !")
                .arg(vatMonthText(recorded), first[2].toString().isEmpty()
                                                 ? QString()
                                                 : QStringLiteral(" dengan jurnal %1").arg(first[2].toString()));
    }
    return {};
}

QString vatFiledOutsideRefusal(const VatMonthSettlement& s) {
    if (s.standing() != VatStanding::FiledOutside) return {};
    const QString period = vatMonthText(s.month);
    if (s.outside)
        return QStringLiteral(
                   "PPN masa %1 dilaporkan di luar program: program menyetor PPN mulai masa %2 "
                   "(\"Lebih Bayar Awal...\") !")
            .arg(period, vatMonthText(s.firstProgramMonth));
    return QStringLiteral("PPN masa %1 sudah disetor manual dengan jurnal %2 !")
        .arg(period, s.handJournals.join(QStringLiteral(", ")));
}

QString vatSettlementPastRefusal(Database& db, const VatMonthSettlement& s) {
    const QDate month = s.month;
    const QString period = vatMonthText(month);
    switch (s.standing()) {
        case VatStanding::Settled:
        case VatStanding::Paid:
        case VatStanding::Amended: return {};
        case VatStanding::FiledOutside:
            // Before the declared first month; a month a book that declared
            // nothing settled by hand is read on for the declaration.
            if (s.outside) return vatFiledOutsideRefusal(s);
            break;
        case VatStanding::Open: break;
    }
    const VatLedgerAccounts accounts = vatLedgerAccounts(db);
    const QDate next = month.addMonths(1);
    if (!vatPastDeclaration(db).declared() && !recordedBefore(db, month)) {
        const QStringList past = handVatJournals(db, accounts, {}, next, true);
        if (!past.isEmpty()) {
            const QDate proposed = proposedFirstVatMonth(db);
            QString named = past.mid(0, 5).join(QStringLiteral(", "));
            if (past.size() > 5) named += QStringLiteral(", ...");
            return QStringLiteral(
                       "PPN sebelum program menyetor belum dinyatakan: jurnal %1 mencatat PPN di luar "
                       "dokumen. Isi dulu \"Lebih Bayar Awal...\": masa pertama yang disetor program, lebih "
                       "bayar yang dibawa masuk ke masa itu dan perkiraan utang PPN yang dipakai%2 !")
                .arg(named,
                     proposed.isValid() ? QStringLiteral(" (usul: masa %1)").arg(vatMonthText(proposed)) : QString());
        }
    }
    // What the month leaves on PPN Keluaran is set off once: a journal that
    // already took it off after the month ended (other than a payment from
    // money alone) stops the settlement, whatever account it went to.
    QStringList after = handVatJournals(db, accounts, next, clock::today().addDays(1), false);
    QStringList inside;
    // So does a closing entry dated inside the month, its last day included,
    // where the month before is one the program settles too (so that the
    // journal cannot be the shop's closing of its own past).
    if (const QDate program = vatProgramStart(db); program.isValid() && month > program) {
        for (const QString& n : handVatJournals(db, accounts, month, next, true))
            if (readVatJournal(db, accounts, storedJournalLines(db, n)).effect == VatJournalEffect::SetOff) inside << n;
        after = inside + after;
    }
    if (after.isEmpty()) return {};
    // Each read by the one rule of what a journal does to the VAT accounts.
    QHash<QString, VatJournalEffect> effects;
    for (const QString& n : after) effects.insert(n, readVatJournal(db, accounts, storedJournalLines(db, n)).effect);
    const QMap<QString, QDate> stored = vatStoredHandJournals(db);
    const QSet<QString> kept = keptVatPayments(db, after);
    QStringList moved;
    for (const QString& n : after) {
        if (stored.contains(n) || kept.contains(n)) continue;
        if (effects.value(n) == VatJournalEffect::Payment) continue;
        moved << n;
    }
    // A journal netted to nothing by a later one on the same accounts
    // stops nothing.
    moved = withoutReversed(db, moved);
    if (moved.isEmpty()) return {};
    const bool closedInside =
        std::any_of(moved.cbegin(), moved.cend(), [&](const QString& n) { return inside.contains(n); });
    const QString stop =
        (closedInside ? QStringLiteral("PPN Keluaran masa %2 sudah dikompensasikan dengan jurnal %1 (jurnal penutup "
                                       "masa): \"Setor PPN\" tidak mengkompensasikannya lagi.")
                      : QStringLiteral("PPN Keluaran sudah didebet dengan jurnal %1 setelah masa %2 berakhir: \"Setor "
                                       "PPN\" tidak mengkompensasikannya lagi."))
            .arg(moved.join(QStringLiteral(", ")), period);
    const QString road = QStringLiteral(
        "hapus atau betulkan jurnal itu (\"Daftar Jurnal\": \"Hapus Jurnal\" atau \"Edit Jurnal\"), lalu ulangi !");
    // "Paid" from an account that is no money: nothing was paid, whatever
    // list names the account; never a reason to file the month outside.
    QStringList notMoney;
    for (const QString& n : moved)
        for (const QString& why : vatNotMoneyPaymentReasons(db, accounts, n))
            if (!notMoney.contains(why)) notMoney << why;
    if (!notMoney.isEmpty())
        return stop + QStringLiteral(" %1, jadi jurnal itu bukan pembayaran PPN. %2")
                          .arg(notMoney.join(QStringLiteral("; ")), road.left(1).toUpper() + road.mid(1));
    // The declaration is advised only where its window takes it and the
    // journals set the month off (else its VAT would never be).
    const bool setsOff = std::all_of(moved.cbegin(), moved.cend(),
                                     [&](const QString& n) { return effects.value(n) == VatJournalEffect::SetOff; });
    if (setsOff && firstVatMonthRefusal(db, next).isEmpty())
        return stop + QStringLiteral(
                          " Jika jurnal itu menyetor masa %1, nyatakan di \"Lebih Bayar Awal...\" bahwa program "
                          "menyetor mulai masa %2; jika tidak, %3")
                          .arg(period, vatMonthText(next), road);
    return stop + QLatin1Char(' ') + road.left(1).toUpper() + road.mid(1);
}

QStringList vatNotMoneyPaymentReasons(Database& db, const VatLedgerAccounts& accounts, const QString& nomor) {
    QStringList out;
    for (const QString& a : nonMoneyPaymentAccounts(db, accounts, nomor))
        if (const QString why = moneyAccountRefusal(db, a); !why.isEmpty()) out << why;
    return out;
}

QString creditingMonthOutsideRefusal(Database& db, const QDate& day, const QDate& invoiceDate) {
    if (!day.isValid()) return {};
    const QDate month = firstDayOf(day);
    const VatMonthSettlement s = vatMonthSettlement(db, month);
    if (s.standing() != VatStanding::FiledOutside) return {};
    const QDate first = invoiceDate.isValid() ? firstDayOf(invoiceDate) : month;
    const QDate open = firstUnsettledVatMonth(db, std::max(first, month), first.addMonths(3));
    const QString why =
        s.outside ? QStringLiteral("dilaporkan di luar program (program menyetor mulai masa %1)")
                        .arg(vatMonthText(s.firstProgramMonth))
                  : QStringLiteral("disetor manual dengan jurnal %1").arg(s.handJournals.join(QStringLiteral(", ")));
    return open.isValid() ? QStringLiteral("Masa Kredit %1 sudah %2: PPN Masukan faktur ini dikreditkan pada Masa %3 !")
                                .arg(vatMonthText(month), why, vatMonthText(open))
                          : QStringLiteral(
                                "Masa Kredit %1 sudah %2, dan tidak ada masa lain dalam jangka pengkreditannya yang "
                                "belum disetor !")
                                .arg(vatMonthText(month), why);
}

QDate firstUnsettledVatMonth(Database& db, const QDate& from, const QDate& last) {
    for (QDate m = firstDayOf(from); m <= last; m = m.addMonths(1))
        if (vatMonthSettlement(db, m).standing() == VatStanding::Open) return m;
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

namespace {

VatMonthFiguresReader& figuresReader() {
    static VatMonthFiguresReader reader;
    return reader;
}

QString journalsText(const QStringList& journals) {
    return journals.isEmpty() ? QStringLiteral("-") : journals.join(QStringLiteral(", "));
}

// The figures that moved, each as "PPN Keluaran 9,152,429.00 menjadi
// 11,370,029.00".
QStringList movedFigures(const VatMonthFigures& before, const VatMonthFigures& after) {
    const std::pair<const char*, qint64 VatMonthFigures::*> figures[] = {
        {"PPN Keluaran", &VatMonthFigures::output},
        {"PPN Masukan dikreditkan", &VatMonthFigures::credited},
        {"lebih bayar dibawa masuk", &VatMonthFigures::carriedIn},
        {"dikompensasikan", &VatMonthFigures::setOff},
        {"kurang bayar", &VatMonthFigures::payable},
        {"dibayar melebihi kurang bayar", &VatMonthFigures::overpaid},
        {"lebih bayar", &VatMonthFigures::carriedOut},
        {"PPN penjualan belum diekspor", &VatMonthFigures::notExported},
    };
    QStringList out;
    for (const auto& [name, figure] : figures)
        if (before.*figure != after.*figure)
            out << QStringLiteral("%1 %2 menjadi %3")
                       .arg(QString::fromLatin1(name), formatStandard(double(before.*figure) / 100.0),
                            formatStandard(double(after.*figure) / 100.0));
    return out;
}

}  // namespace

bool VatMonthFigures::sameFigures(const VatMonthFigures& o) const {
    return known == o.known && output == o.output && credited == o.credited && carriedIn == o.carriedIn &&
           carriedOut == o.carriedOut && setOff == o.setOff && payable == o.payable && overpaid == o.overpaid &&
           notExported == o.notExported && notExportedCount == o.notExportedCount;
}

void setVatMonthFiguresReader(VatMonthFiguresReader reader) { figuresReader() = std::move(reader); }

std::optional<VatMonthFigures> readVatMonthFigures(Database& db, const QDate& month) {
    if (const VatMonthFiguresReader& read = figuresReader()) return read(db, firstDayOf(month));
    return std::nullopt;
}

namespace {

// The first month after `month` up to `last` that is settled (as
// vatMonthSettlement(...).standing() reads each, not Open), or invalid: the months'
// records read once for all of them, and their hand settlements in one pass
// over the few debits of PPN Keluaran and the VAT payables, so that a write
// into a book never settled reads no month by month up to today.
QDate firstSettledMonthAfter(Database& db, const QDate& month, const QDate& last, const QDate& firstProgramMonth) {
    const QDate from = month.addMonths(1);
    if (from > last) return {};
    // Filed outside the program: before the declared first month, once ended.
    if (firstProgramMonth.isValid() && from < firstProgramMonth && from.addMonths(1) <= clock::today()) return from;
    QDate first;
    const QVariantList recorded =
        db.firstRow(QStringLiteral("SELECT tahun, bulan FROM ppn_setor WHERE tahun * 12 + bulan >= ? AND "
                                   "tahun * 12 + bulan <= ? ORDER BY tahun, bulan LIMIT 1"),
                    {from.year() * 12 + from.month(), last.year() * 12 + last.month()});
    if (!recorded.isEmpty()) first = QDate(recorded[0].toInt(), recorded[1].toInt(), 1);
    const QDate handUntil = first.isValid() ? first.addMonths(-1) : last;
    if (from <= handUntil)
        for (const auto& [m, hand] : handSettlementsFrom(db, from, handUntil))
            if (!hand.journals.isEmpty() && (!first.isValid() || m < first)) first = m;
    return first;
}

}  // namespace

std::vector<QDate> vatDaysOfJournal(Database& db, const QDate& day, const QStringList& accounts) {
    return vatDaysOfJournal(vatLedgerAccounts(db, false), day, accounts);
}

std::vector<QDate> vatDaysOfJournal(const VatLedgerAccounts& vat, const QDate& day, const QStringList& accounts) {
    for (const QString& a : accounts) {
        const QString account = a.trimmed().toUpper();
        if (account.isEmpty()) continue;
        if (account == vat.keluaran || account == vat.masukan || vat.payables.contains(account))
            return {day, day.addMonths(-1)};
    }
    return {};
}

SettledVatMonthsCheck::SettledVatMonthsCheck(Database& work, const std::vector<QDate>& days, QString what,
                                             Figures figures, Write write)
    : m_db(work), m_what(what.trimmed()), m_write(write) {
    std::vector<QDate> months;
    for (const QDate& d : days)
        if (d.isValid()) months.push_back(firstDayOf(d));
    std::sort(months.begin(), months.end());
    months.erase(std::unique(months.begin(), months.end()), months.end());
    if (months.empty()) return;

    auto watch = [&](const QDate& m, const VatMonthSettlement& s, const QDate& carriedFrom) {
        for (const Watched& w : m_watched)
            if (w.month == m) return;
        m_watched.push_back({m, s, carriedFrom, std::nullopt});
    };
    std::optional<VatCarryStart> start;
    const QDate lastEnded = firstDayOf(clock::today()).addMonths(-1);
    for (const QDate& m : months) {
        const VatMonthSettlement s = vatMonthSettlement(work, m);
        const VatStanding standing = s.standing();
        if (standing != VatStanding::Open) watch(m, s, {});
        // A month "Setor PPN" recorded carries on the surplus it stored.
        if (standing == VatStanding::Settled) continue;
        // Otherwise the first settled month after it carries in what this
        // one leaves over, from where the program's months begin.
        if (const QDate k = firstSettledMonthAfter(work, m, lastEnded, s.firstProgramMonth); k.isValid()) {
            if (!start) start = vatCarryStart(work);
            if (start->month.isValid() && m >= start->month) watch(k, vatMonthSettlement(work, k), m);
        }
    }
    if (figures == Figures::NotRead) return;
    if (const VatMonthFiguresReader& read = figuresReader())
        for (Watched& w : m_watched) w.before = read(work, w.month);
}

void SettledVatMonthsCheck::requireAgreed() {
    if (m_watched.empty()) return;
    const VatMonthFiguresReader& read = figuresReader();
    QStringList lines, named, journals, keyed;
    bool programMonths = false, outsideMonths = false;
    for (const Watched& w : m_watched) {
        const QString period = vatMonthText(w.month);
        const QString settledBy = vatSettledByText(w.settlement);
        QString line;
        if (read && w.before && w.before->known) {
            VatMonthFigures before = *w.before, after = read(m_db, w.month);
            // A month filed outside the program is held to what the shop
            // filed (output, input credited, sales not exported); what the
            // program works out of its carry and payments is not filed, and
            // a payment of it journalled by hand moves nothing filed.
            if (w.settlement.heldTo() == VatHeldTo::Filed)
                for (VatMonthFigures* f : {&before, &after})
                    f->carriedIn = f->carriedOut = f->setOff = f->payable = f->overpaid = 0;
            if (after.known && after.sameFigures(before)) continue;
            if (after.known) {
                const QStringList moved = movedFigures(before, after);
                line = QStringLiteral("- masa %1 (%2): %3").arg(period, settledBy, moved.join(QStringLiteral(", ")));
                if (w.carriedFrom.isValid()) line += QStringLiteral(" karena masa %1").arg(vatMonthText(w.carriedFrom));
                line += QStringLiteral("; %1").arg(after.reads);
                keyed << QStringLiteral("%1:%2").arg(period, moved.join(QLatin1Char(';')));
            }
        }
        if (line.isEmpty()) {
            // Its figures not known: asked for as a month the write reaches.
            line = w.carriedFrom.isValid()
                       ? QStringLiteral("- masa %1 (%2): lebih bayar yang dibawa masuk dapat berubah karena masa %3")
                             .arg(period, settledBy, vatMonthText(w.carriedFrom))
                       : QStringLiteral("- masa %1: %2").arg(period, settledBy);
            keyed << period;
        }
        lines << line;
        named << period;
        journals += w.settlement.named();
        // A month filed outside the program (before its first month, or
        // settled by hand in a book that declared nothing) is the shop's to
        // amend: "Setor PPN" refuses it.
        (w.settlement.standing() == VatStanding::FiledOutside ? outsideMonths : programMonths) = true;
    }
    if (lines.isEmpty()) return;
    // The answer holds for the figures asked about: a second run that would
    // move them otherwise (another workstation wrote meanwhile) asks again.
    const QString key = QStringLiteral("ppn-masa|%1|%2").arg(m_what, keyed.join(QLatin1Char('|')));
    if (agreed(key)) return;
    QStringList after;
    if (programMonths)
        after << QStringLiteral(
            "Selisihnya dibukukan dengan \"Setor PPN\" dan dilaporkan dengan pembetulan SPT Masa "
            "PPN.");
    if (outsideMonths)
        after << QStringLiteral(
            "Masa yang dilaporkan di luar program dibetulkan di luar program (pembetulan SPT Masa "
            "PPN); program tidak membukukannya.");
    const bool deletes = m_write == Write::Deletes;
    const QString question = QStringLiteral("%1 mengubah PPN masa yang sudah disetor:\n%2\n\n%3\n%4")
                                 .arg(m_what, lines.join(QLatin1Char('\n')), after.join(QLatin1Char('\n')),
                                      deletes ? QStringLiteral("Tetap hapus ?") : QStringLiteral("Tetap simpan ?"));
    const QString refusal = QStringLiteral("%1 mengubah PPN masa %2 yang sudah disetor (jurnal %3): %4")
                                .arg(m_what, named.join(QStringLiteral(", ")), journalsText(journals),
                                     deletes ? QStringLiteral("tidak dihapus.") : QStringLiteral("tidak disimpan."));
    throw AgreementNeeded(key, question, refusal);
}

}  // namespace bx
