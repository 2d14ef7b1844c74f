#include "ledger/purge_vat_watch.h"

#include "core/purge.h"
#include "ledger/vat_periods.h"

namespace bx {

void registerPurgeVatWatch() {
    // The documents it deletes take their VAT out of every settled month
    // they are dated or credited in: each such month moves, so the step asks
    // before its deletes instead of working the figures out after them.
    setPurgeVatQuestion([](Database& db, const std::vector<QDate>& days, const QString& what) {
        SettledVatMonthsCheck(db, days, what, SettledVatMonthsCheck::Figures::NotRead,
                              SettledVatMonthsCheck::Write::Deletes)
            .requireAgreed();
    });
}

}  // namespace bx
