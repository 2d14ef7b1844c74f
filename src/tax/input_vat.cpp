#include "tax/input_vat.h"

#include "core/database.h"
#include "core/tax_numbers.h"
#include "ledger/linking.h"
#include "ledger/vat_account.h"
#include "platform/format.h"
#include "purchases/supplier_tax_invoice.h"

#include <QSqlQuery>
#include <cmath>
#include <functional>
#include <tuple>

namespace bx {
namespace {

qint64 inputVatSen(double v) { return std::llround(v * 100.0); }
double inputVatRupiah(qint64 s) { return double(s) / 100.0; }

}  // namespace

double InputVat::explained() const {
    return inputVatRupiah(inputVatSen(credited()) + inputVatSen(uncredited()) - inputVatSen(bookedElsewhere) +
                          inputVatSen(creditedElsewhere) + inputVatSen(notBooked) + inputVatSen(handJournals) -
                          inputVatSen(settlements));
}

double InputVat::credited() const {
    return inputVatRupiah(inputVatSen(withNumber) - inputVatSen(returnsBeforeCrediting) - inputVatSen(returns));
}

double InputVat::uncredited() const { return inputVatRupiah(inputVatSen(noNumber) - inputVatSen(returnsUncredited)); }

double InputVat::documents() const { return inputVatRupiah(inputVatSen(credited()) + inputVatSen(uncredited())); }

qint64 creditedInputVatSen(const std::vector<InputVatLine>& docs) {
    qint64 s = 0;
    for (const InputVatLine& d : docs)
        if (d.kind == InputVatKind::WithNumber || d.kind == InputVatKind::Return ||
            d.kind == InputVatKind::ReturnBeforeCrediting)
            s += inputVatSen(d.ppn);
    return s;
}

qint64 uncreditedInputVatSen(const std::vector<InputVatLine>& docs) {
    qint64 s = 0;
    for (const InputVatLine& d : docs)
        if (d.kind == InputVatKind::NoNumber || d.kind == InputVatKind::ReturnUncredited) s += inputVatSen(d.ppn);
    return s;
}

namespace {

const QString& numberedPurchase() {
    static const QString numbered = QStringLiteral("h.no_faktur_pajak IS NOT NULL AND trim(h.no_faktur_pajak) <> ''");
    return numbered;
}

// A purchase's or a return's columns as the two reads below give them.
InputVatLine readInputVatDocument(const QSqlQuery& q) {
    InputVatLine l;
    l.nomor = q.value(0).toString();
    l.tanggal = fromIsoDate(q.value(1).toString().left(10));
    l.pemasok = q.value(2).toString();
    l.dpp = q.value(3).toDouble();
    l.ppn = q.value(4).toDouble();
    l.npwp = partyTaxNumber(q.value(5).toString());
    l.noFaktur = q.value(6).toString().trimmed();
    l.tglFaktur = fromIsoDate(q.value(7).toString().left(10));
    return l;
}

// The purchases and returns with VAT of whole months, `from` (the first
// day) up to `next` (the first day after them), each read bound to the two.
class InputVatDocumentReader {
public:
    InputVatDocumentReader(Database& db, const QString& from, const QString& next)
        : m_db(db), m_from(from), m_next(next) {}

    // The purchases `where` chooses, of `kind`; `credited` reads their
    // crediting month.
    std::vector<InputVatLine> purchases(const QString& where, InputVatKind kind, bool credited) {
        static const QString sql = QStringLiteral(
            "SELECT h.nomor, h.tanggal, h.pemasok, h.total, h.ppn, s.npwp, h.no_faktur_pajak, h.tgl_faktur_pajak, %1 "
            "FROM hpembelian h LEFT JOIN pemasok s ON s.kode = h.kode_pemasok "
            "WHERE %2 AND round(h.ppn * 100) <> 0 ORDER BY h.tanggal, h.nomor");
        std::vector<InputVatLine> read;
        m_db.eachRow(sql.arg(credited ? creditingMonthSql(QStringLiteral("h")) : QStringLiteral("NULL"), where),
                     {m_from, m_next}, [&](const QSqlQuery& q) {
                         InputVatLine l = readInputVatDocument(q);
                         l.kind = kind;
                         if (credited) l.masaKredit = fromIsoDate(q.value(8).toString().left(10));
                         read.push_back(l);
                     });
        return read;
    }

    // The returns `where` chooses (over `r`), each with the crediting month
    // of its purchase (`bulan_beli`): the purchase the return names
    // (`no_trans`), else the purchase of its supplier carrying its number;
    // '' when that purchase has no number (not credited), NULL when the
    // return has no purchase the books know (taken off credited input VAT,
    // as the return's number says a credited invoice is corrected).
    // `kindOf` is given that month, "-" for NULL. `sumsOnly`: each line
    // holds only what a month's sum reads (its date, VAT, crediting month
    // and kind), not its texts.
    std::vector<InputVatLine> returns(const QString& where,
                                      const std::function<InputVatKind(const InputVatLine&, const QString&)>& kindOf,
                                      bool sumsOnly = false) {
        static const QString sql = QStringLiteral(
            "SELECT * FROM (SELECT h.nomor, h.tanggal, h.pemasok, h.total, h.ppn, s.npwp, h.no_faktur_pajak, "
            "h.tgl_faktur_pajak, CASE WHEN b.nomor IS NOT NULL THEN CASE WHEN b.no_faktur_pajak IS NOT NULL AND "
            "trim(b.no_faktur_pajak) <> '' THEN %1 ELSE '' END "
            "WHEN %2 THEN (SELECT min(%3) FROM hpembelian p WHERE p.no_faktur_pajak = h.no_faktur_pajak "
            "AND upper(trim(coalesce(p.kode_pemasok, ''))) = upper(trim(coalesce(h.kode_pemasok, '')))) END AS "
            "bulan_beli "
            "FROM hrbeli h LEFT JOIN hpembelian b ON b.nomor = h.no_trans LEFT JOIN pemasok s ON s.kode = "
            "h.kode_pemasok "
            "WHERE round(h.ppn * 100) <> 0) r WHERE %4 ORDER BY r.tanggal, r.nomor");
        std::vector<InputVatLine> read;
        m_db.eachRow(sql.arg(creditingMonthSql(QStringLiteral("b")), numberedPurchase(),
                             creditingMonthSql(QStringLiteral("p")), where),
                     {m_from, m_next}, [&](const QSqlQuery& q) {
                         InputVatLine l;
                         if (sumsOnly) {
                             l.tanggal = fromIsoDate(q.value(1).toString().left(10));
                             l.ppn = q.value(4).toDouble();
                         } else {
                             l = readInputVatDocument(q);
                         }
                         l.dpp = -l.dpp;
                         l.ppn = -l.ppn;
                         const QString purchaseCredited = q.value(8).isNull() ? QString() : q.value(8).toString();
                         if (!purchaseCredited.isEmpty()) l.masaKredit = fromIsoDate(purchaseCredited.left(10));
                         l.kind = kindOf(l, q.value(8).isNull() ? QStringLiteral("-") : purchaseCredited);
                         read.push_back(l);
                     });
        return read;
    }

private:
    Database& m_db;
    const QString m_from, m_next;
};

void appendInputVatLines(std::vector<InputVatLine>& out, std::vector<InputVatLine>&& part) {
    out.insert(out.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
}

// The returns made in the months, and how each is taken off: credited input
// VAT as far as its purchase was credited by the return's month (or is
// unknown), the uncredited VAT otherwise.
const QString kReturnsMadeIn = QStringLiteral("r.tanggal >= ? AND r.tanggal < ?");
InputVatKind returnKindByPurchase(const InputVatLine& l, const QString& m) {
    if (m == QLatin1String("-")) return InputVatKind::Return;
    return !m.isEmpty() && m.left(7) <= isoDate(l.tanggal).left(7) ? InputVatKind::Return
                                                                   : InputVatKind::ReturnUncredited;
}
// The returns made before their purchase's crediting month, that month in
// the months.
const QString kReturnsBeforeCrediting =
    QStringLiteral("r.bulan_beli >= ? AND r.bulan_beli < ? AND r.tanggal < r.bulan_beli");
InputVatKind returnBeforeCrediting(const InputVatLine&, const QString&) { return InputVatKind::ReturnBeforeCrediting; }

}  // namespace

QMap<QDate, qint64> creditedInputVatSenByMonth(Database& db, const QDate& fromDay, const QDate& toDay) {
    const QString from = isoDate(QDate(fromDay.year(), fromDay.month(), 1));
    const QString next = isoDate(QDate(toDay.year(), toDay.month(), 1).addMonths(1));
    QMap<QDate, qint64> out;
    // The purchases with a number, summed by the crediting month they keep.
    db.eachRow(QStringLiteral("SELECT h.masa_kredit, sum(round(h.ppn * 100)) FROM hpembelian h WHERE h.masa_kredit "
                              ">= ? AND h.masa_kredit < ? AND %1 AND round(h.ppn * 100) <> 0 GROUP BY h.masa_kredit")
                   .arg(numberedPurchase()),
               {from, next}, [&](const QSqlQuery& q) {
                   const QDate d = fromIsoDate(q.value(0).toString().left(10));
                   out[QDate(d.year(), d.month(), 1)] += std::llround(q.value(1).toDouble());
               });
    // The returns, few, each as the month's lines take it off (only what
    // the sums read: a book's years of returns are read here for the months
    // before the one shown).
    InputVatDocumentReader read(db, from, next);
    for (const InputVatLine& l : read.returns(kReturnsMadeIn, returnKindByPurchase, true))
        if (l.kind == InputVatKind::Return) out[QDate(l.tanggal.year(), l.tanggal.month(), 1)] += inputVatSen(l.ppn);
    for (const InputVatLine& l : read.returns(kReturnsBeforeCrediting, returnBeforeCrediting, true))
        out[QDate(l.masaKredit.year(), l.masaKredit.month(), 1)] += inputVatSen(l.ppn);
    // The input VAT of other documents kept from their journals (an
    // import's PIB), by the month each is credited in.
    db.eachRow(QStringLiteral("SELECT masa_kredit, sum(round(ppn * 100)) FROM ppn_masukan_lain WHERE masa_kredit >= ? "
                              "AND masa_kredit < ? GROUP BY masa_kredit"),
               {from, next}, [&](const QSqlQuery& q) {
                   const QDate d = fromIsoDate(q.value(0).toString().left(10));
                   out[QDate(d.year(), d.month(), 1)] += std::llround(q.value(1).toDouble());
               });
    return out;
}

qint64 inputVatCreditedFromSen(Database& db, const QDate& day) {
    const QString first = isoDate(QDate(day.year(), day.month(), 1));
    const qint64 purchases = std::llround(
        db.scalar(QStringLiteral("SELECT coalesce(sum(round(h.ppn * 100)), 0) FROM hpembelian h WHERE h.tanggal < ? "
                                 "AND %1 >= ? AND coalesce(trim(h.no_faktur_pajak), '') <> ''")
                      .arg(creditingMonthSql(QStringLiteral("h"))),
                  {first, first})
            .toDouble());
    const qint64 others =
        std::llround(db.scalar(QStringLiteral("SELECT coalesce(sum(round(ppn * 100)), 0) FROM ppn_masukan_lain WHERE "
                                              "tanggal < ? AND masa_kredit >= ?"),
                               {first, first})
                         .toDouble());
    return purchases + others;
}

std::vector<InputVatLine> inputVatDocuments(Database& db, const QDate& fromDay, const QDate& toDay) {
    const QString from = isoDate(QDate(fromDay.year(), fromDay.month(), 1));
    const QString next = isoDate(QDate(toDay.year(), toDay.month(), 1).addMonths(1));
    const QString& numbered = numberedPurchase();
    InputVatDocumentReader read(db, from, next);
    std::vector<InputVatLine> out;
    // Chosen by the crediting month every purchase with a number keeps
    // (each writer stores it, migrations 0051 and 0057 gave it to the rows
    // written before), through its index.
    appendInputVatLines(out,
                        read.purchases(QStringLiteral("h.masa_kredit >= ? AND h.masa_kredit < ? AND %1").arg(numbered),
                                       InputVatKind::WithNumber, true));
    // The returns of the months: off credited input VAT as far as their
    // purchase was credited by the return's month (or is unknown), off the
    // uncredited VAT otherwise.
    appendInputVatLines(out, read.returns(kReturnsMadeIn, returnKindByPurchase));
    // Without a number: in the month they are dated.
    appendInputVatLines(out,
                        read.purchases(QStringLiteral("NOT (%1) AND h.tanggal >= ? AND h.tanggal < ?").arg(numbered),
                                       InputVatKind::NoNumber, false));
    // The returns made before their purchase's crediting month, that month
    // in the months: its credit is its VAT less theirs.
    appendInputVatLines(out, read.returns(kReturnsBeforeCrediting, returnBeforeCrediting));
    // Booked in the months, credited in another.
    for (InputVatLine& l : read.purchases(QStringLiteral("%1 AND h.tanggal >= ? AND h.tanggal < ?").arg(numbered),
                                          InputVatKind::CreditedElsewhere, true))
        if (isoDate(l.masaKredit) < from || isoDate(l.masaKredit) >= next) out.push_back(std::move(l));
    // The input VAT of other documents kept from their journals (an import's
    // PIB): credited in the months by their crediting month, or booked in
    // them and credited in another, as a purchase with a number.
    db.eachRow(QStringLiteral("SELECT k.nomor_jurnal, k.tanggal, h.keterangan, k.ppn, k.no_dokumen, k.masa_kredit "
                              "FROM ppn_masukan_lain k LEFT JOIN hjurnal h ON h.nomor = k.nomor_jurnal WHERE "
                              "(k.masa_kredit >= ? AND k.masa_kredit < ?) OR (k.tanggal >= ? AND k.tanggal < ?) "
                              "ORDER BY k.tanggal, k.nomor_jurnal"),
               {from, next, from, next}, [&](const QSqlQuery& q) {
                   InputVatLine l;
                   l.otherDocument = true;
                   l.nomor = q.value(0).toString();
                   l.tanggal = fromIsoDate(q.value(1).toString().left(10));
                   l.noFaktur = q.value(4).toString();
                   l.pemasok =
                       QStringLiteral("PPN Masukan dokumen %1: %2").arg(l.noFaktur, q.value(2).toString().trimmed());
                   l.ppn = q.value(3).toDouble();
                   l.masaKredit = fromIsoDate(q.value(5).toString().left(10));
                   const bool creditedHere = isoDate(l.masaKredit) >= from && isoDate(l.masaKredit) < next;
                   l.kind = creditedHere ? InputVatKind::WithNumber : InputVatKind::CreditedElsewhere;
                   out.push_back(std::move(l));
               });
    return out;
}

namespace {

// The month's lines of "PPN Masukan" by part, each part's sum in sen beside it.
struct InputVatParts {
    std::vector<InputVatLine> withNumber, returns, noNumber, creditedElsewhere, bookedElsewhere, notBooked, hand,
        settled, returnsUncredited, returnsBefore;
    qint64 withSen = 0, noSen = 0, returnsSen = 0, creditedElsewhereSen = 0, bookedElsewhereSen = 0, notBookedSen = 0,
           handSen = 0, settledSen = 0, returnsUncreditedSen = 0, returnsBeforeSen = 0;
};

// A document's VAT against what its journal put on the account: a difference
// is a line of its own.
void checkInputVatBooked(const VatAccountMonth& books, const InputVatLine& l, InputVatParts& parts) {
    const qint64 booked = books.byDocument.value(l.nomor, 0);
    const qint64 missing = booked - inputVatSen(l.ppn);
    if (missing == 0) return;
    InputVatLine n = l;
    n.kind = InputVatKind::NotBooked;
    n.ppn = inputVatRupiah(missing);
    n.dpp = 0;
    n.pemasok = QStringLiteral("%1: PPN %2, di perkiraan %3")
                    .arg(l.pemasok, formatStandard(l.ppn), formatStandard(inputVatRupiah(booked)));
    parts.notBookedSen += missing;
    parts.notBooked.push_back(n);
}

// A document counted here whose journal lies in the month it was booked in:
// named so, its VAT turned as it stands against this month's ledger.
void addBookedElsewhere(const InputVatLine& l, const QString& what, InputVatParts& parts) {
    parts.bookedElsewhereSen += inputVatSen(l.ppn);
    InputVatLine b = l;
    b.kind = InputVatKind::BookedElsewhere;
    b.pemasok = QStringLiteral("%1: %2 %3").arg(l.pemasok, what, showDate(l.tanggal));
    b.dpp = -l.dpp;
    b.ppn = -l.ppn;
    parts.bookedElsewhere.push_back(b);
}

// One document of the month into its part. False when its journal lies in
// another month, so that this month's account is not held to it.
bool sortInputVatDocument(const InputVatLine& l, const InputVat& r, InputVatParts& parts) {
    switch (l.kind) {
        case InputVatKind::NoNumber:
            parts.noSen += inputVatSen(l.ppn);
            parts.noNumber.push_back(l);
            return true;
        case InputVatKind::Return:
            parts.returnsSen += -inputVatSen(l.ppn);
            parts.returns.push_back(l);
            return true;
        case InputVatKind::ReturnUncredited: {
            // Off the uncredited VAT of its purchase.
            parts.returnsUncreditedSen += -inputVatSen(l.ppn);
            InputVatLine n = l;
            n.pemasok = l.masaKredit.isValid() ? QStringLiteral("%1: pembelian dikreditkan pada Masa %2")
                                                     .arg(l.pemasok, showCreditingMonth(l.masaKredit))
                                               : QStringLiteral("%1: pembelian belum dikreditkan").arg(l.pemasok);
            parts.returnsUncredited.push_back(n);
            return true;
        }
        case InputVatKind::ReturnBeforeCrediting: {
            // Off its purchase's credit here; its journal lies in the month
            // it was made.
            parts.returnsBeforeSen += -inputVatSen(l.ppn);
            InputVatLine n = l;
            n.pemasok =
                QStringLiteral("%1: retur sebelum Masa Kredit %2").arg(l.pemasok, showCreditingMonth(l.masaKredit));
            parts.returnsBefore.push_back(n);
            addBookedElsewhere(l, QStringLiteral("retur dibukukan"), parts);
            return false;
        }
        case InputVatKind::CreditedElsewhere: {
            // In the ledger of this month, credited in another.
            parts.creditedElsewhereSen += inputVatSen(l.ppn);
            InputVatLine n = l;
            n.pemasok = QStringLiteral("%1: dikreditkan pada Masa %2").arg(l.pemasok, showCreditingMonth(l.masaKredit));
            parts.creditedElsewhere.push_back(n);
            return true;
        }
        default:
            parts.withSen += inputVatSen(l.ppn);
            parts.withNumber.push_back(l);
            if (l.tanggal < r.from || l.tanggal > r.to) {
                // Credited here, in the ledger of the month it was booked in.
                addBookedElsewhere(l, QStringLiteral("dibukukan"), parts);
                return false;
            }
            return true;
    }
}

// The account's lines without a document: hand journals and settlements.
void addInputVatAccountLines(const VatAccountMonth& books, InputVatParts& parts) {
    for (const auto& [source, kind, into, total] :
         {std::tuple{&books.hand, InputVatKind::HandJournal, &parts.hand, &parts.handSen},
          std::tuple{&books.settlements, InputVatKind::Settlement, &parts.settled, &parts.settledSen}})
        for (const VatAccountLine& a : *source) {
            InputVatLine l;
            l.kind = kind;
            l.nomor = a.nomor;
            l.tanggal = a.tanggal;
            l.pemasok = a.keterangan;
            l.ppn = inputVatRupiah(a.sen);
            *total += kind == InputVatKind::Settlement ? -a.sen : a.sen;
            into->push_back(l);
        }
}

// The parts' sums and lines into the month's figures, and what the account
// moved that they leave unexplained.
void fillInputVat(const VatAccountMonth& books, const InputVatParts& parts, InputVat& r) {
    r.ledger = inputVatRupiah(books.movement);
    r.withNumber = inputVatRupiah(parts.withSen);
    r.noNumber = inputVatRupiah(parts.noSen);
    r.returns = inputVatRupiah(parts.returnsSen);
    r.returnsUncredited = inputVatRupiah(parts.returnsUncreditedSen);
    r.returnsBeforeCrediting = inputVatRupiah(parts.returnsBeforeSen);
    r.creditedElsewhere = inputVatRupiah(parts.creditedElsewhereSen);
    r.bookedElsewhere = inputVatRupiah(parts.bookedElsewhereSen);
    r.notBooked = inputVatRupiah(parts.notBookedSen);
    r.handJournals = inputVatRupiah(parts.handSen);
    r.settlements = inputVatRupiah(parts.settledSen);
    r.unexplained = inputVatRupiah(books.movement - inputVatSen(r.explained()));
    for (const auto* part :
         {&parts.withNumber, &parts.returns, &parts.noNumber, &parts.notBooked, &parts.hand, &parts.settled,
          &parts.creditedElsewhere, &parts.bookedElsewhere, &parts.returnsUncredited, &parts.returnsBefore})
        r.lines.insert(r.lines.end(), part->begin(), part->end());
}

}  // namespace

std::vector<InputVatLine> creditingMonthsToConfirm(Database& db, const QDate& fromDay, const QDate& toDay) {
    const QString from = isoDate(QDate(fromDay.year(), fromDay.month(), 1));
    const QString next = isoDate(QDate(toDay.year(), toDay.month(), 1).addMonths(1));
    std::vector<InputVatLine> out;
    db.eachRow(
        QStringLiteral("SELECT h.nomor, h.tanggal, h.pemasok, h.total, h.ppn, s.npwp, h.no_faktur_pajak, "
                       "h.tgl_faktur_pajak, h.masa_kredit, k.masa_lama, k.masa_faktur, k.dipindah "
                       "FROM masa_kredit_periksa k JOIN hpembelian h ON h.nomor = k.nomor "
                       "LEFT JOIN pemasok s ON s.kode = h.kode_pemasok "
                       "WHERE (k.masa_lama >= ? AND k.masa_lama < ?) OR (k.masa_faktur >= ? AND k.masa_faktur < ?) "
                       "ORDER BY h.tanggal, h.nomor"),
        {from, next, from, next}, [&](const QSqlQuery& q) {
            InputVatLine l;
            l.kind = InputVatKind::MonthToConfirm;
            l.nomor = q.value(0).toString();
            l.tanggal = fromIsoDate(q.value(1).toString().left(10));
            l.dpp = q.value(3).toDouble();
            l.ppn = q.value(4).toDouble();
            l.npwp = partyTaxNumber(q.value(5).toString());
            l.noFaktur = q.value(6).toString().trimmed();
            l.tglFaktur = fromIsoDate(q.value(7).toString().trimmed().left(10));
            l.masaKredit = fromIsoDate(q.value(8).toString().left(10));
            const QString before = showCreditingMonth(fromIsoDate(q.value(9).toString().left(10)));
            const QString invoice = showCreditingMonth(fromIsoDate(q.value(10).toString().left(10)));
            const QString now = showCreditingMonth(l.masaKredit);
            const QString check = QStringLiteral("periksa dan simpan Masa Kredit-nya (F2 di Daftar Trans. Pembelian)");
            l.pemasok = q.value(11).toInt() == 1
                            ? QStringLiteral(
                                  "%1: Masa Kredit dikembalikan pembaruan program dari Masa %2 ke Masa %3 "
                                  "Faktur Pajak-nya, kini Masa %4; %5")
                                  .arg(q.value(2).toString(), before, invoice, now, check)
                            : QStringLiteral(
                                  "%1: dikreditkan pada Masa %2, Faktur Pajak Masa %3 (mungkin dipindah "
                                  "pembaruan program; masa yang sudah disetor tidak diubah); %4")
                                  .arg(q.value(2).toString(), now, invoice, check);
            out.push_back(std::move(l));
        });
    return out;
}

InputVat inputVat(Database& db, int year, int month) {
    InputVat r;
    r.from = QDate(year, month, 1);
    r.to = r.from.addMonths(1).addDays(-1);
    const LinkedAccount account = linkedAccount(db, QStringLiteral("pb"), QStringLiteral("PPN Pembelian"));
    r.perkiraan = account.perkiraan;
    r.deskripsi = account.deskripsi;
    const VatAccountMonth books =
        readVatAccountMonth(db, r.perkiraan, r.from, r.to, VatSide::Debit, inputVatDocumentOf());
    InputVatParts parts;
    for (const InputVatLine& l : inputVatDocuments(db, r.from, r.to))
        if (sortInputVatDocument(l, r, parts)) checkInputVatBooked(books, l, parts);
    addInputVatAccountLines(books, parts);
    fillInputVat(books, parts, r);
    for (InputVatLine& l : creditingMonthsToConfirm(db, r.from, r.to)) r.lines.push_back(std::move(l));
    return r;
}

}  // namespace bx
