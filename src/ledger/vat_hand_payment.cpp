#include "ledger/vat_hand_payment.h"

#include "core/database.h"
#include "ledger/linking.h"
#include "ledger/vat_account.h"
#include "ledger/vat_periods.h"
#include "ledger/vat_records.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <cmath>

namespace bx {
namespace {

qint64 paidSenOf(double v) { return std::llround(v * 100.0); }
QString paidText(qint64 sen) { return formatStandard(double(sen) / 100.0); }

// The roads that move VAT on these accounts, as a refusal names them.
QString vatRoads() {
    return QStringLiteral(
        "Koreksi PPN Keluaran dibuat lewat dokumennya (retur penjualan), koreksi PPN Masukan lewat dokumennya "
        "(retur pembelian), kompensasi dengan PPN Masukan lewat \"Setor PPN\", pembayaran lewat \"Bayar PPN\" atau "
        "jurnal pembayaran (PPN Keluaran atau utang PPN dengan kas atau bank saja) yang dinyatakan masanya.");
}

// What a month "Setor PPN" booked last (its payable and what was paid
// above it), from `from` on, by month.
QMap<QDate, qint64> bookedPayables(Database& db, const QDate& from) {
    QMap<QDate, qint64> booked;
    db.eachRow(QStringLiteral("SELECT s.tahun, s.bulan, round(s.kurang_bayar * 100) + round(s.kelebihan * 100) "
                              "FROM ppn_setor s WHERE coalesce(trim(s.jurnal_manual), '') = '' AND s.tahun * 12 + "
                              "s.bulan >= ? AND s.ke = (SELECT max(k.ke) FROM ppn_setor k WHERE k.tahun = s.tahun "
                              "AND k.bulan = s.bulan)"),
               {from.year() * 12 + from.month()}, [&](const QSqlQuery& q) {
                   booked.insert(QDate(q.value(0).toInt(), q.value(1).toInt(), 1), std::llround(q.value(2).toDouble()));
               });
    return booked;
}

// "01.1102 Kas Kecil, 01.1104 Bank BCA".
QString namedAccounts(Database& db, const QStringList& accounts) {
    QStringList out;
    for (const QString& a : accounts)
        out << QStringLiteral("%1 %2").arg(
            a, db.scalar(QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = ?"), {a}).toString().trimmed());
    return out.join(QStringLiteral(", "));
}

// Whether `perkiraan` is of the chart's group `group`. AKTIVA: an asset
// that is no money (an advance, a receivable) credited reads as "paid
// from"; income or a liability as another line. HUTANG: a payable that
// input VAT of an import may be put on against.
bool isOfGroup(Database& db, const QString& perkiraan, QLatin1String group) {
    return db.scalar(QStringLiteral("SELECT grup FROM coa WHERE perkiraan = ?"), {perkiraan.trimmed()})
               .toString()
               .trimmed()
               .compare(group, Qt::CaseInsensitive) == 0;
}
bool isAsset(Database& db, const QString& perkiraan) { return isOfGroup(db, perkiraan, QLatin1String("AKTIVA")); }

QString outsideLabel(const QDate& start) {
    return QStringLiteral("Masa sebelum %1 (dilaporkan di luar program)").arg(vatMonthText(start));
}
const QString kOutside = QStringLiteral("luar");

}  // namespace

QDate vatProgramStart(Database& db) {
    if (const VatPastDeclaration d = vatPastDeclaration(db); d.declared()) return d.firstMonth;
    const QVariantList first =
        db.firstRow(QStringLiteral("SELECT tahun, bulan FROM ppn_setor WHERE coalesce(trim(jurnal_manual), '') = '' "
                                   "ORDER BY tahun, bulan LIMIT 1"));
    return first.isEmpty() ? QDate() : QDate(first[0].toInt(), first[1].toInt(), 1);
}

VatJournalReading readVatJournal(Database& db, const VatLedgerAccounts& vat, const std::vector<JournalLine>& lines) {
    VatJournalReading r;
    if (vat.keluaran.isEmpty()) return r;
    // The net of each account, debits less credits, in sen: a minus amount
    // counts on the other side.
    QMap<QString, qint64> net;
    QStringList order;
    for (const JournalLine& l : lines) {
        const QString a = l.perkiraan.trimmed().toUpper();
        if (a.isEmpty()) continue;
        if (!net.contains(a)) order << a;
        net[a] += paidSenOf(l.debet) - paidSenOf(l.kredit);
    }
    auto isVat = [&](const QString& a) { return a == vat.keluaran || a == vat.masukan || vat.payables.contains(a); };
    qint64 onLiability = 0, inputOn = 0;
    bool anyVat = false;
    for (const QString& a : order) {
        const qint64 n = net.value(a);
        if (n == 0 || !isVat(a)) continue;
        anyVat = true;
        r.vat << a;
        if (a == vat.masukan) {
            if (n < 0)
                r.setOffSen += -n;
            else
                inputOn += n;
        } else if (n > 0) {
            r.offSen += n;
            if (a == vat.keluaran) r.outputSen += n;
        } else {
            onLiability += -n;
            if (a != vat.keluaran) r.movedSen += -n;
        }
    }
    if (!anyVat) return r;
    // The other accounts: money credited (ledger/linking.h, the one reading
    // of money), or anything else.
    const QSet<QString> money = vat.cash.isEmpty() ? moneyAccounts(db) : vat.cash;
    bool moneyDebited = false, otherMoved = false;  // otherMoved: any other line but an asset credited
    bool creditedNoPayable = false;                 // an account credited that is neither money nor a payable
    QStringList creditedElsewhere;
    for (const QString& a : order) {
        const qint64 n = net.value(a);
        if (n == 0 || isVat(a)) continue;
        const QString shown = [&] {
            for (const JournalLine& l : lines)
                if (l.perkiraan.trimmed().toUpper() == a) return l.perkiraan.trimmed();
            return a;
        }();
        const bool isMoney = money.contains(a);
        if (isMoney && n < 0) {
            r.paidSen += -n;
            r.money << shown;
        } else {
            r.others << shown;
            if (n > 0) {
                (isMoney ? moneyDebited : otherMoved) = true;
            } else if (isAsset(db, shown)) {
                creditedElsewhere << shown;
                creditedNoPayable = true;
            } else {
                otherMoved = true;
                if (!isOfGroup(db, shown, QLatin1String("HUTANG"))) creditedNoPayable = true;
            }
        }
    }
    r.inputOnSen = inputOn;
    const bool vatOffOnly = r.offSen > 0 && onLiability == 0 && r.setOffSen == 0 && inputOn == 0;
    if (vatOffOnly && r.others.isEmpty() && r.paidSen == r.offSen)
        r.effect = VatJournalEffect::Payment;
    else if (vatOffOnly && r.paidSen > 0 && !moneyDebited && creditedElsewhere.isEmpty())
        r.effect = VatJournalEffect::PaymentWithOther;
    else if (vatOffOnly && !moneyDebited && !otherMoved && !creditedElsewhere.isEmpty())
        r.effect = VatJournalEffect::PaidFromNotMoney;
    else if (r.offSen > 0 && (r.setOffSen > 0 || onLiability > 0) && inputOn == 0 && r.others.isEmpty())
        r.effect = VatJournalEffect::SetOff;
    else if (inputOn > 0 && r.offSen == 0 && onLiability == 0 && r.setOffSen == 0 && !moneyDebited &&
             !creditedNoPayable && r.vat.size() == 1)
        // Input VAT put on against money or a payable alone (an import's VAT
        // paid at customs): no other line debited.
        r.effect = [&] {
            for (const QString& a : order)
                if (!isVat(a) && net.value(a) > 0) return VatJournalEffect::Other;
            return VatJournalEffect::InputVatOn;
        }();
    else
        r.effect = VatJournalEffect::Other;
    return r;
}

namespace {

// A journal of the shop's own past (dated before the program's first month,
// or in a book the program settles no month of yet) that closes a month by
// hand (PPN Keluaran set off against PPN Masukan, moved to a payable or
// paid straight from money) or pays one: asked which month, the month
// before its own proposed (a month is closed and paid in the month after
// it), a correction's month first. Anything else of the past is neither
// asked nor kept.
std::optional<VatHandPaymentAnswer> handPastAnswer(Database& work, const VatLedgerAccounts& vat,
                                                   const std::vector<JournalLine>& lines, VatJournalReading r,
                                                   const QString& shown, const QDate& own, const QDate& start,
                                                   const QDate& previous) {
    // PPN Keluaran moved to an account of the shop's that may hold a VAT
    // payable (a HUTANG account no document posts to) closes the month into
    // it, declared or not yet.
    if (r.effect == VatJournalEffect::Other && r.outputSen > 0) {
        VatLedgerAccounts wider = vat;
        for (const QString& a : r.others)
            if (isOfGroup(work, a, QLatin1String("HUTANG")) && vatPayableRefusal(work, a, QString()).isEmpty())
                wider.payables.insert(a);
        if (wider.payables.size() > vat.payables.size())
            if (const VatJournalReading w = readVatJournal(work, wider, lines); w.effect == VatJournalEffect::SetOff)
                r = w;
    }
    const bool closes =
        r.effect == VatJournalEffect::SetOff || (r.effect == VatJournalEffect::Payment && r.outputSen > 0);
    if (!closes && r.effect != VatJournalEffect::Payment) return std::nullopt;
    const QString title = QStringLiteral("Pesan");
    const QDate last = start.isValid() ? std::min(own, start.addMonths(-1)) : own;
    const QDate first = own.addMonths(-12);
    std::vector<Choice> choices;
    for (QDate m = first; m <= last; m = m.addMonths(1))
        choices.push_back({QStringLiteral("Masa %1").arg(vatMonthText(m)), vatMonthText(m)});
    const QDate proposed = previous.isValid() && previous >= first && previous <= last ? previous
                           : own.addMonths(-1) <= last                                 ? own.addMonths(-1)
                                                                                       : last;
    const QString key =
        QStringLiteral("ppn-manual|%1|%2|%3|%4").arg(shown).arg(r.offSen).arg(vatMonthText(own)).arg(closes);
    if (const std::optional<AgreementAnswer> a = chosenAnswer(key)) {
        VatHandPaymentAnswer kept;
        for (QDate m = first; m <= last; m = m.addMonths(1))
            if (vatMonthText(m) == a->choice) kept.month = m;
        if (!kept.month.isValid())
            throw RuleError(
                QStringLiteral("Masa %1 tidak ada di pilihan masa jurnal %2: tidak disimpan.").arg(a->choice, shown),
                title);
        kept.closing = closes;
        kept.sen = closes ? r.paidSen : r.offSen;
        kept.perkiraan = r.money.isEmpty() ? QString() : r.money.front();
        kept.kodeBilling = a->fields.value(QStringLiteral("kode_billing")).trimmed();
        kept.ntpn = a->fields.value(QStringLiteral("ntpn")).trimmed();
        kept.reading = r;
        return kept;
    }
    const QString before =
        start.isValid() ? QStringLiteral("sebelum masa %1, masa pertama yang disetor program").arg(vatMonthText(start))
                        : QStringLiteral("yang belum disetor program");
    // What a closing paid straight from money is kept as too, with the
    // boxes the chooser asks for it.
    const QString paidToo = r.paidSen > 0
                                ? QStringLiteral(
                                      ", dan %1 yang dibayar dari perkiraan %2 sebagai pembayaran PPN masa itu (isi "
                                      "Kode Billing dan NTPN bila ada)")
                                      .arg(paidText(r.paidSen), namedAccounts(work, r.money))
                                : QString();
    const QString question =
        closes ? QStringLiteral(
                     "Jurnal %1 menutup PPN Keluaran sebesar %2 secara manual (dikompensasikan dengan PPN Masukan, "
                     "dipindah ke utang PPN atau dibayar dari kas atau bank), dalam masa %3.\n\nJurnal ini "
                     "disimpan sebagai penyetoran manual masa yang ditutupnya%4. Masa mana yang ditutup jurnal ini ?")
                     .arg(shown, paidText(r.offSen), before, paidToo)
               : QStringLiteral(
                     "Jurnal %1 membayar PPN sebesar %2 dari perkiraan %3, dalam masa %4.\n\nJurnal ini disimpan "
                     "sebagai pembayaran PPN masa yang dibayarnya (isi Kode Billing dan NTPN bila ada). Pembayaran "
                     "PPN masa mana ?")
                     .arg(shown, paidText(r.offSen), namedAccounts(work, r.money), before);
    const QString refusal = QStringLiteral("Jurnal %1 %2 PPN dan tidak dinyatakan masanya: tidak disimpan.")
                                .arg(shown, closes ? QStringLiteral("menutup") : QStringLiteral("membayar"));
    std::vector<Choice> fields;
    if (r.paidSen > 0)
        fields = {{QStringLiteral("Kode Billing"), QStringLiteral("kode_billing")},
                  {QStringLiteral("NTPN"), QStringLiteral("ntpn")}};
    throw AgreementNeeded(key, question, refusal)
        .withChoices(std::move(choices), std::move(fields), vatMonthText(proposed));
}

}  // namespace

std::optional<VatHandPaymentAnswer> checkHandVatJournal(Database& work, const VatLedgerAccounts& vat,
                                                        const QString& nomor, const QDate& day,
                                                        const std::vector<JournalLine>& lines, const QDate& previous) {
    if (!day.isValid() || lines.empty()) return std::nullopt;
    const VatJournalReading r = readVatJournal(work, vat, lines);
    if (r.effect == VatJournalEffect::None) return std::nullopt;
    const QDate start = vatProgramStart(work);
    const QDate own(day.year(), day.month(), 1);
    const QString shown = nomor.trimmed().isEmpty() ? QStringLiteral("ini") : nomor.trimmed();
    // Before the program's first month: the shop's own past.
    if (!start.isValid() || own < start) return handPastAnswer(work, vat, lines, r, shown, own, start, previous);
    const QString title = QStringLiteral("Pesan");

    switch (r.effect) {
        case VatJournalEffect::None:
        case VatJournalEffect::Payment:
        case VatJournalEffect::SetOff:
        case VatJournalEffect::InputVatOn: break;
        case VatJournalEffect::PaymentWithOther:
            throw RuleError(
                QStringLiteral("Jurnal %1 membayar PPN %2 dari %3 bersama baris lain (%4): tidak disimpan. "
                               "Catat pembayaran PPN sebagai jurnal tersendiri (PPN Keluaran atau utang "
                               "PPN dengan kas atau bank saja), dan biaya atau baris lain itu dengan "
                               "jurnal lain.")
                    .arg(shown, paidText(r.offSen), namedAccounts(work, r.money), namedAccounts(work, r.others)),
                title);
        case VatJournalEffect::PaidFromNotMoney: {
            QStringList why;
            for (const QString& a : r.others)
                if (const QString refusal = moneyAccountRefusal(work, a); !refusal.isEmpty()) why << refusal;
            throw RuleError(QStringLiteral("Jurnal %1 mendebet PPN Keluaran atau utang PPN dari perkiraan yang bukan "
                                           "uang: %2. Pembayaran PPN dicatat dari perkiraan kas atau bank. %3")
                                .arg(shown, why.join(QStringLiteral("; ")), vatRoads()),
                            title);
        }
        case VatJournalEffect::Other:
            throw RuleError(QStringLiteral("Jurnal %1 mengubah PPN pada perkiraan %2 dalam masa %3, masa yang disetor "
                                           "program, dan bukan pembayaran PPN: tidak disimpan. %4")
                                .arg(shown, namedAccounts(work, r.vat), vatMonthText(own), vatRoads()),
                            title);
    }

    if (r.effect == VatJournalEffect::SetOff) {
        // Which month it closes, proposing none: a month of the program is
        // "Setor PPN"'s, a month before it the shop's own past.
        std::vector<Choice> choices;
        for (QDate m = std::max(start, own.addMonths(-12)); m <= own; m = m.addMonths(1))
            choices.push_back({QStringLiteral("Masa %1 (disetor program)").arg(vatMonthText(m)), vatMonthText(m)});
        choices.push_back({outsideLabel(start), kOutside});
        const QString key = QStringLiteral("ppn-tutup|%1|%2|%3").arg(shown).arg(r.offSen).arg(vatMonthText(start));
        if (const std::optional<AgreementAnswer> a = chosenAnswer(key)) {
            if (a->choice != kOutside)
                throw RuleError(
                    QStringLiteral("Masa %1 disetor program: kompensasi PPN Keluaran dengan PPN Masukan dan "
                                   "utang PPN masa itu dibukukan oleh \"Setor PPN\". Jurnal %2 tidak "
                                   "disimpan; pembayarannya dicatat lewat \"Bayar PPN\" atau jurnal "
                                   "pembayaran (PPN Keluaran atau utang PPN dengan kas atau bank saja).")
                        .arg(a->choice, shown),
                    title);
            VatHandPaymentAnswer kept;
            kept.month = start.addMonths(-1);
            kept.sen = r.paidSen;
            kept.perkiraan = r.money.isEmpty() ? QString() : r.money.front();
            kept.closing = true;
            kept.reading = r;
            return kept;
        }
        const QString question =
            QStringLiteral(
                "Jurnal %1 mengkompensasikan PPN Keluaran atau utang PPN sebesar %2 dengan PPN Masukan atau utang "
                "PPN (jurnal penutup masa).\n\nMasa yang disetor program (mulai %3) ditutup hanya dengan \"Setor "
                "PPN\": jurnal seperti ini untuk masa itu tidak disimpan. Jurnal penutup masa sebelum %3 "
                "(dilaporkan di luar program) disimpan sebagai penyetoran manual masa itu.\n\nMasa mana yang "
                "ditutup jurnal ini ?")
                .arg(shown, paidText(r.offSen), vatMonthText(start));
        const QString refusal =
            QStringLiteral(
                "Jurnal %1 mengkompensasikan PPN Keluaran atau utang PPN dengan PPN Masukan atau utang PPN dan tidak "
                "dinyatakan sebagai jurnal penutup masa sebelum %2: tidak disimpan. Masa yang disetor program ditutup "
                "dengan \"Setor PPN\".")
                .arg(shown, vatMonthText(start));
        throw AgreementNeeded(key, question, refusal).withChoices(std::move(choices));
    }

    if (r.effect == VatJournalEffect::InputVatOn) {
        // Input VAT of a document the program has none of (an import's PIB):
        // which month credits it, the journal's or one of the three after it
        // as a purchase's "Masa Kredit", the first not settled yet proposed
        // (a correction's own month first).
        const QDate last = own.addMonths(kVatCreditingMonthsLate);
        std::vector<Choice> choices;
        for (QDate m = own; m <= last; m = m.addMonths(1))
            choices.push_back(
                {QStringLiteral("PPN Masukan dokumen lain, dikreditkan pada Masa %1").arg(vatMonthText(m)),
                 vatMonthText(m)});
        const QDate open = firstUnsettledVatMonth(work, own, last);
        const QDate proposed = previous >= own && previous <= last ? previous : open.isValid() ? open : own;
        const QString key =
            QStringLiteral("ppn-masukan-lain|%1|%2|%3").arg(shown).arg(r.inputOnSen).arg(vatMonthText(own));
        if (const std::optional<AgreementAnswer> a = chosenAnswer(key)) {
            VatHandPaymentAnswer kept;
            for (QDate m = own; m <= last; m = m.addMonths(1))
                if (vatMonthText(m) == a->choice) kept.month = m;
            if (!kept.month.isValid())
                throw RuleError(QStringLiteral("Masa %1 tidak ada di pilihan Masa Kredit jurnal %2: tidak disimpan.")
                                    .arg(a->choice, shown),
                                title);
            kept.noDokumen = a->fields.value(QStringLiteral("no_dokumen")).trimmed();
            if (kept.noDokumen.isEmpty())
                throw RuleError(QStringLiteral("Nomor dokumen PPN Masukan jurnal %1 (nomor PIB atau dokumen lain) "
                                               "belum diisi: tidak disimpan.")
                                    .arg(shown),
                                title);
            kept.inputVat = true;
            kept.sen = r.inputOnSen;
            kept.perkiraan = r.money.isEmpty() ? QString() : r.money.front();
            kept.reading = r;
            return kept;
        }
        const QString question =
            QStringLiteral(
                "Jurnal %1 menambah PPN Masukan sebesar %2 tanpa dokumen pembelian.\n\nJika jurnal ini PPN Masukan "
                "impor (PIB) atau dokumen lain yang dapat dikreditkan, isi nomor dokumennya dan pilih Masa Kredit-nya "
                "(masa jurnal atau paling lambat tiga masa sesudahnya). Jika bukan, pilih \"Batal\": jurnal ini "
                "tidak disimpan; PPN Masukan pembelian dicatat lewat pembeliannya.\n\nDikreditkan pada masa mana ?")
                .arg(shown, paidText(r.inputOnSen));
        const QString refusal =
            QStringLiteral(
                "Jurnal %1 mengubah PPN pada perkiraan %2 dalam masa %3, masa yang disetor program, dan tidak "
                "dinyatakan sebagai PPN Masukan impor (PIB) atau dokumen lain: tidak disimpan. PPN Masukan pembelian "
                "dicatat lewat pembeliannya; PPN impor atau dokumen lain dicatat dengan jurnal ini, dinyatakan nomor "
                "dokumen dan Masa Kredit-nya.")
                .arg(shown, namedAccounts(work, r.vat), vatMonthText(own));
        throw AgreementNeeded(key, question, refusal)
            .withChoices(std::move(choices), {{QStringLiteral("No. Dokumen (PIB)"), QStringLiteral("no_dokumen")}},
                         vatMonthText(proposed));
    }

    // A payment: which month it pays, each month shown with what it owes,
    // has paid and still owes. The months of the last year up to the
    // journal's own are worked out (an amended month's shortfall counts);
    // an older one is listed where what "Setor PPN" booked is not paid.
    const QDate window = std::max(start, own.addMonths(-12));
    const QMap<QDate, qint64> booked = bookedPayables(work, start);
    const QMap<QDate, qint64> paid = vatPaidSenByMonth(work, start);
    struct Listed {
        QDate month;
        qint64 owes = -1;  // not known
        bool final = true;
    };
    std::vector<Listed> months;
    for (auto it = booked.cbegin(); it != booked.cend(); ++it)
        if (it.key() < window && vatWholeRupiah(it.value() - paid.value(it.key())) > 0)
            months.push_back({it.key(), it.value(), true});
    for (QDate m = window; m <= own; m = m.addMonths(1)) {
        Listed l{m};
        if (const std::optional<VatMonthFigures> f = readVatMonthFigures(work, m); f && f->known) {
            l.owes = f->payable;
            l.final = f->notExportedCount == 0;
        } else if (const auto b = booked.constFind(m); b != booked.cend()) {
            l.owes = b.value();
        }
        // A rest below one rupiah (a month settled with sen before) is no debt.
        const bool owing = l.owes < 0 || vatWholeRupiah(l.owes - paid.value(m)) > 0;
        if (owing || m >= own.addMonths(-1) || m == previous) months.push_back(l);
    }
    // Proposed: the month a correction's journal was kept for, else the
    // oldest ended month still owing, else the month before the journal's
    // (its own where it is the program's first).
    QString proposed;
    if (previous.isValid() && previous < start) proposed = kOutside;
    for (const Listed& l : months)
        if (proposed.isEmpty() && l.month == previous) proposed = vatMonthText(l.month);
    for (const Listed& l : months)
        if (proposed.isEmpty() && l.month < own && vatWholeRupiah(l.owes - paid.value(l.month)) > 0)
            proposed = vatMonthText(l.month);
    if (proposed.isEmpty()) proposed = vatMonthText(own > start ? own.addMonths(-1) : own);
    std::vector<Choice> choices;
    QStringList keyed;
    for (const Listed& l : months) {
        const qint64 p = paid.value(l.month);
        QString label = QStringLiteral("Masa %1").arg(vatMonthText(l.month));
        if (l.month == own && clock::today() < own.addMonths(1)) label += QStringLiteral(" (masa berjalan)");
        if (l.owes < 0)
            label += QStringLiteral(": sudah dibayar %1").arg(paidText(p));
        else if (!l.final)
            label += QStringLiteral(
                         ": belum final (penjualannya belum diekspor semua), kurang bayar %1, sudah "
                         "dibayar %2")
                         .arg(paidText(l.owes), paidText(p));
        else
            label += QStringLiteral(": kurang bayar %1, sudah dibayar %2, sisa %3")
                         .arg(paidText(l.owes), paidText(p), paidText(std::max<qint64>(0, l.owes - p)));
        choices.push_back({label, vatMonthText(l.month)});
        keyed << QStringLiteral("%1:%2:%3").arg(vatMonthText(l.month)).arg(l.owes).arg(p);
    }
    choices.push_back({outsideLabel(start), kOutside});
    const QString key = QStringLiteral("ppn-bayar|%1|%2|%3").arg(shown).arg(r.offSen).arg(keyed.join(QLatin1Char(';')));
    if (const std::optional<AgreementAnswer> a = chosenAnswer(key)) {
        VatHandPaymentAnswer kept;
        if (a->choice == kOutside) {
            kept.month = start.addMonths(-1);
        } else {
            for (const Listed& l : months)
                if (vatMonthText(l.month) == a->choice) kept.month = l.month;
            if (!kept.month.isValid())
                throw RuleError(QStringLiteral("Masa %1 tidak ada di pilihan pembayaran jurnal %2: tidak disimpan.")
                                    .arg(a->choice, shown),
                                title);
        }
        kept.sen = r.offSen;
        kept.perkiraan = r.money.front();
        kept.kodeBilling = a->fields.value(QStringLiteral("kode_billing")).trimmed();
        kept.ntpn = a->fields.value(QStringLiteral("ntpn")).trimmed();
        kept.reading = r;
        return kept;
    }
    const QString question =
        QStringLiteral(
            "Jurnal %1 mengurangi PPN Keluaran atau utang PPN sebesar %2 dari perkiraan %3.\n\nJika jurnal ini "
            "pembayaran PPN, pilih masa yang dibayarnya (isi Kode Billing dan NTPN bila ada). Jika bukan, pilih "
            "\"Batal\": jurnal ini tidak disimpan.\n\nPembayaran PPN masa mana ?")
            .arg(shown, paidText(r.offSen), namedAccounts(work, r.money));
    const QString refusal =
        QStringLiteral(
            "Jurnal %1 mengurangi PPN Keluaran atau utang PPN dengan uang dan tidak dinyatakan sebagai pembayaran PPN "
            "masa mana pun: tidak disimpan. %2")
            .arg(shown, vatRoads());
    throw AgreementNeeded(key, question, refusal)
        .withChoices(std::move(choices),
                     {{QStringLiteral("Kode Billing"), QStringLiteral("kode_billing")},
                      {QStringLiteral("NTPN"), QStringLiteral("ntpn")}},
                     proposed);
}

void keepHandVatPayment(Database& work, const QString& nomor, const QDate& day, const VatHandPaymentAnswer& paid) {
    if (paid.inputVat) {
        // Input VAT of another document, credited in its month.
        work.exec(QStringLiteral("INSERT INTO ppn_masukan_lain (nomor_jurnal, tanggal, no_dokumen, masa_kredit, ppn) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {nomor, isoDate(day), paid.noDokumen, isoDate(paid.month), double(paid.sen) / 100.0});
        return;
    }
    if (paid.closing) {
        // The shop's own closing of a month the program does not settle,
        // kept as closing it; what it paid straight from money is a payment
        // of that month too.
        work.exec(QStringLiteral("INSERT INTO ppn_tutup_manual (nomor_jurnal, masa) VALUES (?, ?)"),
                  {nomor, isoDate(paid.month)});
        if (paid.sen <= 0) return;
    }
    const int ke = work.scalar(QStringLiteral("SELECT coalesce(max(ke), 0) + 1 FROM ppn_bayar WHERE tahun = ? AND "
                                              "bulan = ?"),
                               {paid.month.year(), paid.month.month()})
                       .toInt();
    work.exec(QStringLiteral("INSERT INTO ppn_bayar (tahun, bulan, ke, nomor_jurnal, tanggal, jumlah, kode_billing, "
                             "ntpn, perkiraan) VALUES (?, ?, ?, ?, ?, ?, coalesce(?, ''), coalesce(?, ''), ?)"),
              {paid.month.year(), paid.month.month(), ke, nomor, isoDate(day), double(paid.sen) / 100.0,
               paid.kodeBilling, paid.ntpn, paid.perkiraan});
}

QDate dropHandVatPayment(Database& work, const QString& nomor) {
    // "Bayar PPN"'s own payment journal keeps its record.
    const QString ownPayment =
        QStringLiteral("NOT EXISTS (SELECT 1 FROM hjurnal h WHERE h.nomor = ppn_bayar.nomor_jurnal AND h.kode = ?)");
    QDate was;
    const QVariantList kept = work.firstRow(
        QStringLiteral("SELECT tahun, bulan FROM ppn_bayar WHERE nomor_jurnal = ? AND %1 ORDER BY ke LIMIT 1")
            .arg(ownPayment),
        {nomor, journal_kind::VatPayment});
    if (!kept.isEmpty()) {
        was = QDate(kept[0].toInt(), kept[1].toInt(), 1);
        work.exec(QStringLiteral("DELETE FROM ppn_bayar WHERE nomor_jurnal = ? AND %1").arg(ownPayment),
                  {nomor, journal_kind::VatPayment});
    }
    // A closing entry kept at the journal's own save (ledger/vat_records.h,
    // the one condition "Edit Jurnal" and "Hapus Jurnal" read too); a hand
    // settlement an earlier version stored stays.
    const QString keptClosing = QStringLiteral("nomor_jurnal = ? AND %1").arg(vatKeptClosingCondition());
    const QVariantList closed = work.firstRow(
        QStringLiteral("SELECT tahun, bulan FROM ppn_setor WHERE %1 ORDER BY ke LIMIT 1").arg(keptClosing), {nomor});
    if (!closed.isEmpty()) {
        if (!was.isValid()) was = QDate(closed[0].toInt(), closed[1].toInt(), 1);
        work.exec(QStringLiteral("DELETE FROM ppn_setor WHERE %1").arg(keptClosing), {nomor});
    }
    // A hand closing kept at the journal's save.
    const QVariant closedBy =
        work.scalar(QStringLiteral("SELECT masa FROM ppn_tutup_manual WHERE nomor_jurnal = ?"), {nomor});
    if (!closedBy.isNull()) {
        if (!was.isValid()) was = fromIsoDate(closedBy.toString().left(10));
        work.exec(QStringLiteral("DELETE FROM ppn_tutup_manual WHERE nomor_jurnal = ?"), {nomor});
    }
    // Input VAT of another document kept for the journal.
    const QVariant credited =
        work.scalar(QStringLiteral("SELECT masa_kredit FROM ppn_masukan_lain WHERE nomor_jurnal = ?"), {nomor});
    if (!credited.isNull()) {
        if (!was.isValid()) was = fromIsoDate(credited.toString().left(10));
        work.exec(QStringLiteral("DELETE FROM ppn_masukan_lain WHERE nomor_jurnal = ?"), {nomor});
    }
    return was;
}

namespace {

// The journals that debit PPN Keluaran or a VAT payable after the month of
// `day` ended and that no month counts (vatUncountedPayments), each with
// whether it credits money. By date.
std::vector<std::pair<QString, bool>> uncountedVatDebits(Database& db, const VatLedgerAccounts& vat, const QDate& day) {
    std::vector<std::pair<QString, bool>> out;
    const QDate next = QDate(day.year(), day.month(), 1).addMonths(1);
    if (vat.keluaran.isEmpty()) return out;
    QStringList debited{vat.keluaran};
    for (const QString& a : vat.payables) debited << a;
    QStringList candidates;
    inListBatches(debited, [&](const QString& marks, QVariantList values) {
        values << isoDate(next) << journal_kind::VatSettlement << journal_kind::VatPayment
               << journal_kind::FinalIncomeTax;
        db.eachRow(QStringLiteral("SELECT d.nomor FROM djurnal d JOIN hjurnal h ON h.nomor = d.nomor WHERE "
                                  "d.perkiraan IN (%1) AND d.tanggal >= ? AND d.debet > 0 AND coalesce(h.kode, '') "
                                  "NOT IN (?, ?, ?) AND %2 IS NULL AND NOT EXISTS (SELECT 1 FROM ppn_bayar b WHERE "
                                  "b.nomor_jurnal = d.nomor) ORDER BY h.tanggal, d.nomor")
                       .arg(marks, outputVatDocumentOf()),
                   values, [&](const QSqlQuery& q) {
                       if (const QString n = q.value(0).toString(); !candidates.contains(n)) candidates << n;
                   });
    });
    if (candidates.isEmpty()) return out;
    // Counted where a record keeps it (a hand closing kept, a hand
    // settlement an earlier version stored): what a month counts is read
    // there alone.
    const QSet<QString> counted = vatSettlingJournals(db, candidates);
    for (const QString& n : candidates) {
        if (counted.contains(n)) continue;
        // Money left the shop where it credits money (linking.h, isMoneyAccount).
        bool money = false;
        db.eachRow(QStringLiteral("SELECT upper(trim(perkiraan)) FROM djurnal WHERE nomor = ? AND kredit > 0"), {n},
                   [&](const QSqlQuery& q) {
                       if (vat.cash.contains(q.value(0).toString())) money = true;
                   });
        out.emplace_back(n, money);
    }
    return out;
}

}  // namespace

QStringList vatUncountedPayments(Database& db, const QDate& day) {
    QStringList out;
    for (const auto& [nomor, money] : uncountedVatDebits(db, vatLedgerAccounts(db), day))
        if (money) out << nomor;
    return out;
}

QStringList vatNotMoneyPayments(Database& db, const QDate& day) {
    QStringList out;
    const VatLedgerAccounts vat = vatLedgerAccounts(db);
    for (const auto& [nomor, money] : uncountedVatDebits(db, vat, day))
        if (!money && !vatNotMoneyPaymentReasons(db, vat, nomor).isEmpty()) out << nomor;
    return out;
}

}  // namespace bx
