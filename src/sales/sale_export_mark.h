#pragma once
// Whether an export to Coretax wrote a sale, recorded on the sale itself
// (`hpenjualan.diekspor`) beside the export marks that hold it
// (`ekspor_coretax_penjualan`), so that the VAT months sum the sales' VAT by
// whether they were sent from an index, looking up the marks only of the
// few sales not recorded as exported. The marks are the record: 1 says an
// export wrote the sale, 0 says nothing (a reader looks at the marks). The
// writers of marks call this inside their own transaction, whoever adds a
// mark to record it, whoever takes one off so that a 1 never outlives them.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

class Database;

// The sales `nomors` read again from their export marks: 1 where an export
// wrote the sale, 0 where none did.
void keepSalesExported(Database& db, const QStringList& nomors);

// A faktur an export sent that stands (a mark of the sale), with what it
// carried: as its record holds it; one sent before records were kept, as
// the sale less the returns its mark took off.
struct FakturSent {
    QString ekspor;
    QString number;           // its number once known
    bool recorded = false;    // its record was written by the export
    qint64 dppSen = 0;        // its base
    qint64 ppnSen = 0;        // its VAT as Coretax reads it (recorded), else as booked
    qint64 bookedPpnSen = 0;  // the VAT the books give it
};
// The fakturs standing of the sales `nomors`, by the sale's number in upper
// case, each sale's in the order sent.
QHash<QString, std::vector<FakturSent>> faktursSent(Database& db, const QStringList& nomors);

}  // namespace bx
