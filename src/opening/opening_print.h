#pragma once
// The print of the stored opening balance ("Cetak" on "Saldo Awal"), for the
// owner to sign: the company over the title, the opening's date and capital
// account, then the four parts one after another, each line with its figure
// on the debit side (the stock, what customers owe, the other accounts'
// debit balances) or the credit side (what is owed to suppliers, the other
// accounts' credit balances), each part with its total; under them the
// sums of both sides, the capital on the side it takes (the rest: what is
// owned less what is owed) and the two equal totals; then the signatures.
// It reads the opening as stored, never the screen's boxes.
//
//   report::DocumentPrint p = openingPrint(db);
//   report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
#include "platform/report_blocks.h"

namespace bx {

class Database;

// The layout, labels with their layout captions.
report::Layout saldoawalreport();

// The print of the stored opening. Throws report::ReportError when no
// opening is stored.
report::DocumentPrint openingPrint(Database& db);

}  // namespace bx
