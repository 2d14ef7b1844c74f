#include "tax/ui/vat_settlement_actions.h"

#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "reports/report_registry.h"
#include "reports/ui/report_params.h"
#include "tax/ui/pph_final_screen.h"
#include "tax/vat_settlement.h"

#include <QLineEdit>

namespace bx {
namespace {

struct Period {
    int year = 0, month = 0;
};

Period settlePeriodOf(reports::ReportParamScreen& screen) {
    const reports::ReportArgs args = screen.args();
    return {args.value(QStringLiteral("tahun")).toInt(), args.value(QStringLiteral("bulan")).toInt()};
}

QLineEdit* settleBoxOf(reports::ReportParamScreen& screen, const char* name) {
    return screen.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// "Setor PPN": what it books is named and asked first ("Tidak" by default).
void settle(reports::ReportParamScreen& screen) {
    Database& db = screen.database();
    const Period p = settlePeriodOf(screen);
    VatSettlement s;
    QString refusal;
    if (!guarded([&] {
            s = vatSettlementOf(db, p.year, p.month);
            refusal = s.settleRefusal();
        }))
        return;
    if (!refusal.isEmpty()) {
        showMessage(refusal, pesan());
        return;
    }
    const QString period = vatPeriodText(p.year, p.month);
    const QString question =
        s.settled() ? QStringLiteral(
                          "Angka PPN masa %1 berubah sejak disetor.\nBukukan selisihnya: PPN Keluaran %2, "
                          "kurang bayar %3 ?")
                          .arg(period, formatStandard(s.outputDifference()), formatStandard(s.payableDifference()))
                    : QStringLiteral(
                          "Setor PPN masa %1:\nPPN Keluaran %2 dikompensasikan dengan PPN Masukan %3,\n"
                          "kurang bayar %4, lebih bayar dibawa ke masa berikutnya %5 ?")
                          .arg(period, formatStandard(s.month.output), formatStandard(s.setOff),
                               formatStandard(s.payable), formatStandard(s.month.carriedOut));
    if (ask(question, QStringLiteral("Konfirmasi"), AskButtons::YesNoDefaultNo) != Answer::Yes) return;
    PostedJournal posted;
    const QString payable = screen.args().value(QStringLiteral("utang")).toString();
    if (!guarded([&] { posted = settleVatMonth(db, p.year, p.month, payable); })) return;
    showMessage(QStringLiteral("PPN masa %1 disetor dengan jurnal %2.").arg(period, posted.nomor), pesan());
}

// "Bayar PPN": the billing code and NTPN typed on the screen, asked first.
void pay(reports::ReportParamScreen& screen) {
    Database& db = screen.database();
    const Period p = settlePeriodOf(screen);
    QLineEdit* billing = settleBoxOf(screen, "kode_billing");
    QLineEdit* ntpn = settleBoxOf(screen, "ntpn");
    const TaxPaymentRefs typed{billing ? billing->text() : QString(), ntpn ? ntpn->text() : QString()};
    VatSettlement s;
    TaxPaymentRefs refs;
    if (!guarded(
            [&] {
                s = vatSettlementOf(db, p.year, p.month);
                refs = checkedTaxPaymentRefs(typed);
            },
            keysToRefusedBox({{QStringLiteral("Kode Billing"), billing}, {QStringLiteral("NTPN"), ntpn}})))
        return;
    const QString period = vatPeriodText(p.year, p.month);
    if (s.settled() && !s.changedSinceSettled() && s.toPay() > 0 &&
        ask(QStringLiteral("Bayar PPN masa %1 sebesar Rp %2\ndengan kode billing %3 dan NTPN %4 ?")
                .arg(period, formatStandard(s.toPay()), refs.billingCode, refs.ntpn),
            QStringLiteral("Konfirmasi"), AskButtons::YesNoDefaultNo) != Answer::Yes)
        return;
    PostedJournal posted;
    const QString cash = screen.args().value(QStringLiteral("kas")).toString();
    if (!guarded([&] { posted = payVatMonth(db, p.year, p.month, refs, cash); })) return;
    showMessage(QStringLiteral("PPN masa %1 dibayar dengan jurnal %2.").arg(period, posted.nomor), pesan());
    if (billing) billing->clear();
    if (ntpn) ntpn->clear();
}

}  // namespace

void registerTaxSettlementActions(Database& db) {
    reports::addParamScreenButton(QStringLiteral("rppnbulan"),
                                  {QStringLiteral("setorppn"), QStringLiteral("&Setor PPN"), settle});
    reports::addParamScreenButton(QStringLiteral("rppnbulan"),
                                  {QStringLiteral("bayarppn"), QStringLiteral("&Bayar PPN"), pay});
    setPphFinalReportHandler([&db](int year, bool sheet) {
        const reports::ReportDefinition* def = reports::reportRegistry().find(QStringLiteral("rpphfinal"));
        if (!def) return;
        const reports::ReportArgs args{{QStringLiteral("tahun"), year}};
        if (sheet)
            reports::exportReportSheet(db, *def, args);
        else
            reports::previewReport(db, *def, args);
    });
}

}  // namespace bx
