#pragma once
// Whether an export to Coretax wrote a sale, recorded on the sale itself
// (`hpenjualan.diekspor`) beside the export marks that hold it
// (`ekspor_coretax_penjualan`), so that the VAT months sum the sales' VAT by
// whether they were sent from an index, looking up the marks only of the
// few sales not recorded as exported. The marks are the record: 1 says an
// export wrote the sale, 0 says nothing (a reader looks at the marks). The
// writers of marks call this inside their own transaction, whoever adds a
// mark to record it, whoever takes one off so that a 1 never outlives them.
#include <QStringList>

namespace bx {

class Database;

// The sales `nomors` read again from their export marks: 1 where an export
// wrote the sale, 0 where none did.
void keepSalesExported(Database& db, const QStringList& nomors);

}  // namespace bx
