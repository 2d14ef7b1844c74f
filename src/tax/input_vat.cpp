#include "tax/input_vat.h"

#include "core/database.h"
#include "core/tax_numbers.h"
#include "ledger/linking.h"
#include "platform/format.h"
#include "tax/vat_account.h"

#include <QSqlQuery>
#include <cmath>
#include <tuple>

namespace bx {
namespace {

qint64 inputVatSen(double v) { return std::llround(v * 100.0); }
double inputVatRupiah(qint64 s) { return double(s) / 100.0; }

}  // namespace

double InputVat::explained() const {
    return inputVatRupiah(inputVatSen(withNumber) + inputVatSen(noNumber) - inputVatSen(returns) +
                          inputVatSen(notBooked) + inputVatSen(handJournals) - inputVatSen(settlements));
}

double InputVat::documents() const {
    return inputVatRupiah(inputVatSen(withNumber) + inputVatSen(noNumber) - inputVatSen(returns));
}

std::vector<InputVatLine> inputVatDocuments(Database& db, const QDate& fromDay, const QDate& toDay) {
    const QString from = isoDate(fromDay), next = isoDate(toDay.addDays(1));
    std::vector<InputVatLine> out;
    const QString documentSql = QStringLiteral(
        "SELECT h.nomor, h.tanggal, h.pemasok, h.total, h.ppn, s.npwp, h.no_faktur_pajak, h.tgl_faktur_pajak "
        "FROM %1 h LEFT JOIN pemasok s ON s.kode = h.kode_pemasok "
        "WHERE h.tanggal >= ? AND h.tanggal < ? AND round(h.ppn * 100) <> 0 ORDER BY h.tanggal, h.nomor");
    auto readDocument = [](const QSqlQuery& q) {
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
    };
    db.eachRow(documentSql.arg(QStringLiteral("hpembelian")), {from, next}, [&](const QSqlQuery& q) {
        InputVatLine l = readDocument(q);
        l.kind = l.noFaktur.isEmpty() ? InputVatKind::NoNumber : InputVatKind::WithNumber;
        out.push_back(l);
    });
    db.eachRow(documentSql.arg(QStringLiteral("hrbeli")), {from, next}, [&](const QSqlQuery& q) {
        InputVatLine l = readDocument(q);
        l.kind = InputVatKind::Return;
        l.dpp = -l.dpp;
        l.ppn = -l.ppn;
        out.push_back(l);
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
    const VatAccountMonth books = readVatAccountMonth(
        db, r.perkiraan, r.from, r.to, VatSide::Debit,
        QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM hpembelian p WHERE p.nomor = h.no_ref) "
                       "OR EXISTS (SELECT 1 FROM hrbeli s WHERE s.nomor = h.no_ref) THEN h.no_ref END"));

    std::vector<InputVatLine> withNumber, returns, noNumber, notBooked, hand, settled;
    qint64 withSen = 0, noSen = 0, returnsSen = 0, notBookedSen = 0, handSen = 0, settledSen = 0;
    qint64 documentLines = 0;  // what the documents' journals put on the account

    // A document's VAT against what its journal put on the account.
    auto checkBooked = [&](const InputVatLine& l) {
        const qint64 booked = books.byDocument.value(l.nomor, 0);
        documentLines += booked;
        const qint64 missing = booked - inputVatSen(l.ppn);
        if (missing == 0) return;
        InputVatLine n = l;
        n.kind = InputVatKind::NotBooked;
        n.ppn = inputVatRupiah(missing);
        n.dpp = 0;
        n.pemasok = QStringLiteral("%1: PPN %2, di perkiraan %3")
                        .arg(l.pemasok, formatStandard(l.ppn), formatStandard(inputVatRupiah(booked)));
        notBookedSen += missing;
        notBooked.push_back(n);
    };

    for (InputVatLine& l : inputVatDocuments(db, r.from, r.to)) {
        switch (l.kind) {
            case InputVatKind::NoNumber:
                noSen += inputVatSen(l.ppn);
                noNumber.push_back(l);
                break;
            case InputVatKind::Return:
                returnsSen += -inputVatSen(l.ppn);
                returns.push_back(l);
                break;
            default: withSen += inputVatSen(l.ppn); withNumber.push_back(l);
        }
        checkBooked(l);
    }

    for (const auto& [source, kind, into, total] :
         {std::tuple{&books.hand, InputVatKind::HandJournal, &hand, &handSen},
          std::tuple{&books.settlements, InputVatKind::Settlement, &settled, &settledSen}})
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

    r.balanceBefore = inputVatRupiah(books.balanceBefore);
    r.ledger = inputVatRupiah(books.movement);
    r.withNumber = inputVatRupiah(withSen);
    r.noNumber = inputVatRupiah(noSen);
    r.returns = inputVatRupiah(returnsSen);
    r.notBooked = inputVatRupiah(notBookedSen);
    r.handJournals = inputVatRupiah(handSen);
    r.settlements = inputVatRupiah(settledSen);
    r.unexplained = inputVatRupiah(books.movement - inputVatSen(r.explained()));
    for (auto* part : {&withNumber, &returns, &noNumber, &notBooked, &hand, &settled})
        r.lines.insert(r.lines.end(), part->begin(), part->end());
    return r;
}

}  // namespace bx
