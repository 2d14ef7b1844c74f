#pragma once
// The reminder's print `ctkreminder` "Reminder Tagihan" (heading "Daftar
// Tagihan"): the open items of one side due on one day, with what has been
// paid of each so far ("Bayar"), its rest and the total of the rests, under
// the day and the company's name, address and telephone.
#include "platform/report_blocks.h"
#include "receivables/open_items.h"

#include <QDate>

namespace bx {

class Database;

report::Layout ctkreminder();

// The side's open items due exactly on `day`.
report::DocumentPrint reminderPrint(Database& db, OpenItemSide side, const QDate& day);

}  // namespace bx
