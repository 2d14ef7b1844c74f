#pragma once
// The period's input VAT as the documents hold it: every purchase and purchase
// return with VAT, with its supplier, DPP, VAT and the supplier's tax invoice
// number (`hpembelian.no_faktur_pajak`, `hrbeli.no_faktur_pajak`). Only VAT
// whose document carries that number can be credited; the rest waits for the
// supplier's invoice. Reads only.
#include <QDate>
#include <QString>
#include <vector>

namespace bx {

class Database;

struct InputVatDocument {
    bool isReturn = false;  // a purchase return (hrbeli)
    QString nomor;
    QDate tanggal;
    QString pemasok;
    QString noFakturPajak;  // trimmed; empty when none is kept
    double dpp = 0;         // signed: a return's negative
    double ppn = 0;         // signed: a return's negative
    // Whether the VAT can be credited: the document carries the supplier's
    // tax invoice number (anything but empty or "-").
    bool creditable() const;
};

// The purchases and purchase returns with VAT dated `from` to `to` (both
// included): purchases first, then returns, each by date and number.
std::vector<InputVatDocument> inputVatDocuments(Database& db, const QDate& from, const QDate& to);

}  // namespace bx
