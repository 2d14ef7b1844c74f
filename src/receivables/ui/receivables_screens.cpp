/*
 * Registers each receivables screen under a name, with a factory that builds the screen on demand
 * from the shared database; the first five factories pass their screen through typedDataGuarded,
 * and the rest return it as built.
 */
#include "receivables/ui/receivables_screens.h"

#include "core/ui/screen_registry.h"
#include "platform/ui/close_guard.h"
#include "receivables/ui/bpiutang.h"
#include "receivables/ui/due_reminder.h"
#include "receivables/ui/kartuv.h"
#include "receivables/ui/open_item_list.h"
#include "receivables/ui/postingpiutang.h"
#include "receivables/ui/postingvoucher.h"
#include "receivables/ui/tambahvoucher.h"

namespace bx {

// Each lambda captures db by reference, so the Database must outlive every later call of a
// registered factory.
void registerReceivablesScreens(Database& db) {
    registerScreen(QStringLiteral("bpiutang"), [&db] { return typedDataGuarded(new Bpiutang(db)); });
    registerScreen(QStringLiteral("bhutang"), [&db] { return typedDataGuarded(new Bhutang(db)); });
    registerScreen(QStringLiteral("postingpiutang"), [&db] { return typedDataGuarded(new Postingpiutang(db)); });
    registerScreen(QStringLiteral("tambahvoucher"), [&db] { return typedDataGuarded(new Tambahvoucher(db)); });
    registerScreen(QStringLiteral("postingvoucher"), [&db] { return typedDataGuarded(new Postingvoucher(db)); });
    registerScreen(QStringLiteral("KartuV"), [&db] { return new KartuV(db); });
    // One class serves both sides: the OpenItemSide argument picks receivables or payables, and
    // the same holds for DueReminder below.
    registerScreen(QStringLiteral("Htpiutang"), [&db] { return new OpenItemList(db, OpenItemSide::Receivable); });
    registerScreen(QStringLiteral("Hthutang"), [&db] { return new OpenItemList(db, OpenItemSide::Payable); });
    registerScreen(QStringLiteral("Bpiutang2"), [&db] { return new DueReminder(db, OpenItemSide::Receivable); });
    registerScreen(QStringLiteral("Bhutang2"), [&db] { return new DueReminder(db, OpenItemSide::Payable); });
}

}  // namespace bx
