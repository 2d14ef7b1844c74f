#include "ledger/purge_vat_watch.h"

#include "core/purge.h"
#include "ledger/vat_periods.h"

namespace bx {

namespace {

class SettledMonthsPurgeWatch : public PurgeVatWatch {
public:
    SettledMonthsPurgeWatch(Database& db, const std::vector<QDate>& days, const QString& what)
        : m_check(db, days, what) {}
    void requireAgreed() override { m_check.requireAgreed(); }

private:
    SettledVatMonthsCheck m_check;
};

}  // namespace

void registerPurgeVatWatch() {
    setPurgeVatWatcher([](Database& db, const std::vector<QDate>& days, const QString& what) {
        return std::unique_ptr<PurgeVatWatch>(std::make_unique<SettledMonthsPurgeWatch>(db, days, what));
    });
}

}  // namespace bx
