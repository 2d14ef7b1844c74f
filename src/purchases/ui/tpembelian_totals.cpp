// The totals of the three frames of the purchase screen, and the amounts
// typed into them.
#include "purchases/ui/tpembelian.h"

#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "purchases/ui/htpembelian.h"
#include "purchases/ui/purchase_print_flow.h"
#include "purchases/ui/tpembelian_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace bx {

// ---------------------------------------------------------------- totals

void TPembelian::totalsOf(PurchaseFrameState& f) {
    // Row numbers of the lines and the line being typed; none below them
    // (a removed line leaves no number behind).
    for (int line = 1; line <= f.grid->count() + 1; ++line) f.grid->setCell(line, ColNo, QString::number(line));
    for (int line = f.grid->count() + 2; line <= f.grid->rowCount(); ++line)
        if (!f.grid->cell(line, ColNo).isEmpty()) f.grid->setCell(line, ColNo, QString());
    // The amounts the grid computes stand right, as typed amounts do.
    const int lastColumn = f.which == PurchaseFrame::Purchase ? ColPpn : ColTotal;
    for (int line = 1; line <= f.grid->count() + 1; ++line)
        for (int column = ColTotal; column <= lastColumn; ++column)
            if (QTableWidgetItem* cell = f.grid->item(line - 1, column))
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (f.which == PurchaseFrame::Purchase) htotal();
    if (f.which == PurchaseFrame::Order) htotal0();
    if (f.which == PurchaseFrame::Return) {
        followReturnCharges();
        htotal1();
    }
}

PurchaseTotals TPembelian::shownTotals() const {
    const PurchaseFrameState& f = m_f[0];
    PurchaseTotals t;
    t.subtotal = tpb::amountOf(f.subtotal);
    t.freight = tpb::amountOf(f.freight);
    t.vat = tpb::amountOf(f.vat);
    t.totals = tpb::amountOf(f.totals);
    t.advance = tpb::amountOf(m_advance);
    t.paid = tpb::amountOf(f.paid);
    t.rest = tpb::amountOf(f.rest);
    return t;
}

void TPembelian::htotal() {
    PurchaseFrameState& f = m_f[0];
    bool inclusive = m_settings.inclusiveVat;
    guarded([&] { inclusive = readPurchaseSettings(m_db).inclusiveVat; });
    // Goods of an order keep the order's freight for what they receive
    // (a freight typed or stored stands) and the VAT the box holds; the
    // rates play no part.
    const PurchaseTotals t =
        receivingOrder()
            ? recomputeOrderPurchaseTotals(
                  purchaseLines(), m_orderFreightKept ? tpb::amountOf(f.freight) : orderFreight(), shownTotals())
            : recomputePurchaseTotals(purchaseLines(), inclusive, m_freightRate, m_vatRate, shownTotals());
    f.subtotal->setText(formatStandard(t.subtotal));
    f.freight->setText(formatStandard(t.freight));
    m_orderFreightShown = f.freight->text();
    f.vat->setText(formatStandard(t.vat));
    f.totals->setText(formatStandard(t.totals));
    f.rest->setText(formatStandard(t.rest));
}

void TPembelian::htotal0() {
    PurchaseFrameState& f = m_f[1];
    const PurchaseOrderTotals t =
        recomputeOrderTotals(sumOfLineTotals(linesOf(f)), tpb::amountOf(f.freight), tpb::amountOf(f.paid));
    f.subtotal->setText(formatStandard(t.subtotal));
    f.totals->setText(formatStandard(t.totals));
    f.rest->setText(formatStandard(t.rest));
}

void TPembelian::htotal1() {
    PurchaseFrameState& f = m_f[2];
    const PurchaseReturnTotals t = recomputeReturnTotals(sumOfLineTotals(linesOf(f)), tpb::amountOf(f.freight),
                                                         tpb::amountOf(f.vat), tpb::amountOf(f.paid));
    f.subtotal->setText(formatStandard(t.subtotal));
    f.totals->setText(formatStandard(t.totals));
    f.rest->setText(formatStandard(t.rest));
    showReturnVatNote();
}

void TPembelian::typedAmount(PurchaseFrameState& f, QLineEdit* edit) {
    // An emptied freight box of a purchase from an order gives the order's
    // proposal back (freightApplied); any other emptied box counts as 0.
    if (edit == m_f[0].freight && edit->text().trimmed().isEmpty()) freightApplied();
    edit->setText(formatStandard(roundMoney(tpb::amountOf(edit))));
    if (f.which == PurchaseFrame::Purchase) {
        PurchaseTotals t = retotal(shownTotals());
        f.totals->setText(formatStandard(t.totals));
        f.rest->setText(formatStandard(t.rest));
    } else if (f.which == PurchaseFrame::Order) {
        const PurchaseOrderTotals t =
            recomputeOrderTotals(tpb::amountOf(f.subtotal), tpb::amountOf(f.freight), tpb::amountOf(f.paid));
        f.totals->setText(formatStandard(t.totals));
        f.rest->setText(formatStandard(t.rest));
    } else {
        const PurchaseReturnTotals t = recomputeReturnTotals(tpb::amountOf(f.subtotal), tpb::amountOf(f.freight),
                                                             tpb::amountOf(f.vat), tpb::amountOf(f.paid));
        f.totals->setText(formatStandard(t.totals));
        f.rest->setText(formatStandard(t.rest));
        showReturnVatNote();
    }
}

void TPembelian::hookAmounts(PurchaseFrameState& f) {
    const int index = static_cast<int>(&f - m_f);
    for (QLineEdit* amount : {f.freight, f.vat, f.paid}) {
        if (!amount) continue;  // the order frame has no VAT
        amount->setProperty("bxOwnEnter", true);
        // The keys are the number box's (makeNumberBox in the constructor).
        new EventHook(amount, [this, index, amount](QEvent* e) {
            PurchaseFrameState& fr = m_f[index];
            const bool paid = amount == fr.paid;
            if (e->type() == QEvent::KeyPress) {
                auto* key = static_cast<QKeyEvent*>(e);
                if (!isEnterKey(key)) return false;
                // The refund of a return is checked against the rest first.
                if (paid && fr.which == PurchaseFrame::Return) {
                    refundEntered();
                } else {
                    typedAmount(fr, amount);
                    tabOn(amount);
                }
                return true;
            }
            // Every amount is taken also when it is left (Tab, a click, a
            // shortcut): the totals and the rest follow as Enter would make
            // them, so that what shows is what the save stores. A refused
            // text never gets here (the number box keeps the focus).
            if (e->type() == QEvent::FocusOut) typedAmount(fr, amount);
            return false;
        });
    }
}

void TPembelian::refundEntered() {
    PurchaseFrameState& f = m_f[2];
    f.paid->setText(formatStandard(roundMoney(tpb::amountOf(f.paid))));
    const PurchaseReturnTotals t = recomputeReturnTotals(tpb::amountOf(f.subtotal), tpb::amountOf(f.freight),
                                                         tpb::amountOf(f.vat), tpb::amountOf(f.paid));
    if (refundRefused(t)) {
        showMessage(QStringLiteral("Sisa tidak boleh negatif !"), QStringLiteral("PESAN"));
        f.paid->setText(formatStandard(0));
        f.rest->setText(f.totals->text());
        f.paid->setFocus();
        f.paid->selectAll();
        return;
    }
    f.totals->setText(formatStandard(t.totals));
    f.rest->setText(formatStandard(t.rest));
    m_cutPayable->setEnabled(!moneyIsZero(t.rest));
    tabOn(f.paid);
}

}  // namespace bx
