// The purchase screen's side of the purchase list: the purchase an
// adjustment refers to, and the merge of the purchase frame's lines.
#include "core/login_state.h"
#include "masterdata/parties.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_host.h"
#include "purchases/purchase_list.h"
#include "purchases/ui/htpembelian.h"
#include "purchases/ui/tpembelian.h"
#include "purchases/ui/tpembelian_parts.h"

#include <QLineEdit>
#include <QPointer>

namespace bx {

void TPembelian::pickAdjustment() {
    QPointer<TPembelian> self(this);
    showPurchasePicker(m_db, PurchasePickButton::Adjustment, [self](const QString& nomor) {
        if (self) self->takeAdjustment(nomor);
    });
}

void TPembelian::takeAdjustment(const QString& nomor) {
    std::optional<AdjustmentPick> pick;
    // A purchase deleted meanwhile leaves the frame as it was.
    if (!guarded([&] { pick = adjustmentPick(m_db, nomor); }) || !pick) return;
    PurchaseFrameState& f = m_f[0];
    m_adjustNo->setText(pick->nomor);
    f.kode->setText(pick->kodePemasok);
    f.nama->setText(pick->namaPemasok);
    guarded([&] { supplierTermsTaken(f, partyTerms(m_db, PartyKind::Supplier, pick->kodePemasok)); });
    f.ket->setText(pick->keterangan);
    guarded([&] { tpb::showCarriedTaxInvoice(f, storedSupplierTaxInvoice(m_db, pick->nomor)); });
    showChildWindow(this);
    f.grid->focusFirstEditor();
}

void TPembelian::mergeLines() {
    PurchaseFrameState& f = m_f[0];
    const std::vector<PurchaseEntryLine> lines = purchaseLines();
    if (lines.empty()) {
        showMessage(QStringLiteral(" Tidak ada data yang di refresh .... "));
        return;
    }
    // The lines as they were stay this user's last-preview lines, so the
    // preview's take-back can bring them back.
    if (!guarded([&] { keepUnmergedLines(m_db, loginState().userId, f.nomor->text(), lines); })) return;
    LineGrid* g = f.grid;
    g->clearLines();
    for (const PurchaseEntryLine& l : mergePurchaseLines(lines)) {
        const int line = tpb::typeLine(g, l);
        g->setCell(line, ColDpp, formatStandard(l.dpp));
        g->setCell(line, ColPpn, formatStandard(l.ppn));
        g->commitLine();
    }
    htotal();
    g->focusFirstEditor();
}

}  // namespace bx
