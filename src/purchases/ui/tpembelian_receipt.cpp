// TPembelian: a purchase "Dari Order". The order list's "Pilih" fills the
// purchase frame from an open order, each row keeping the order line it came
// from; Enter in the unit box or the unit list checks a row against that
// line (`cekorder`). The save receives the rows on their lines.
#include "core/doc_number.h"
#include "core/ui/screen_registry.h"
#include "masterdata/parties.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/line_grid_units.h"
#include "platform/ui/message_box.h"
#include "purchases/purchase_receipt.h"
#include "purchases/ui/tpembelian.h"
#include "purchases/ui/tpembelian_parts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace bx {

bool TPembelian::receivingOrder() const {
    return m_kind == PurchaseKind::FromOrder && !m_orderNo->text().trimmed().isEmpty();
}

double TPembelian::orderFreight() const {
    const PurchaseFrameState& f = m_f[0];
    std::vector<OrderReceiptLine> rows;
    int row = 0;
    for (const PurchaseEntryLine& l : purchaseLines()) {
        ++row;
        rows.push_back({row, orderLineOf(row), l.kode.trimmed(), l.jumlah, l.satuan.trimmed()});
    }
    // The freight shown stays when the order cannot be read.
    double freight = parseTypedOr(f.freight->text(), 0);
    guarded([&] { freight = orderFreightFor(m_db, m_orderNo->text(), rows); });
    return freight;
}

void TPembelian::freightApplied() {
    PurchaseFrameState& f = m_f[0];
    if (!receivingOrder() || !f.save->isEnabled()) return;
    // A figure typed, 0 included, is the clerk's; an emptied box is the
    // order's proposal again, following the lines; the figure the screen
    // put there itself is no figure typed.
    const QString text = f.freight->text().trimmed();
    if (text.isEmpty())
        m_orderFreightKept = false;
    else if (text != m_orderFreightShown)
        m_orderFreightKept = true;
    htotal();
}

qint64 TPembelian::orderLineOf(int line) const {
    const LineGrid* g = m_f[0].grid;
    for (const auto& [key, id] : m_orderLines)
        if (g->lineOf(key) == line) return id;
    return 0;
}

bool TPembelian::takePurchaseOrder(const QString& noPo) {
    // Everything is read first: a refusal (an order gone, no longer open or
    // with nothing left to receive) leaves the frame as it was, unasked.
    OrderPick order;
    if (!guarded([&] { order = readOrderForPurchase(m_db, noPo); })) return false;
    // The frame shown goes for the order: what it holds unsaved is asked about first.
    if (!mayStartAfresh(visible().frame)) return false;

    PurchaseFrameState& f = m_f[0];
    if (!f.frame->isVisibleTo(this)) chooseFrame(QStringLiteral("Transaksi Pembelian"));
    // Always "Dari Order": the down payment and the order number belong to it.
    const bool wasAdjustment = m_kind == PurchaseKind::Adjustment;
    m_kind = PurchaseKind::FromOrder;
    m_optOrder->setChecked(true);
    m_orderPick->setEnabled(screenRegistered(QStringLiteral("Hopembelian")));
    m_adjustPick->setEnabled(false);
    m_stockCheck->setVisible(false);
    // A new document: after a saved one the frame proposes the next number again.
    if (wasAdjustment || !f.save->isEnabled()) {
        QString number;
        guarded([&] { number = docNumber(m_db, purchasePrefix(PurchaseKind::FromOrder)); });
        f.nomor->setText(number);
    }
    f.save->setEnabled(true);
    f.print->setEnabled(false);

    m_orderNo->setText(order.noPo);
    f.kode->setText(order.kodePemasok);
    f.nama->setText(order.namaPemasok);
    guarded([&] { supplierTermsTaken(f, partyTerms(m_db, PartyKind::Supplier, order.kodePemasok)); });
    f.ket->setText(order.keterangan);
    f.paid->setText(formatStandard(0));
    m_advance->setText(formatStandard(order.uangMuka));

    // One line per order line: its rest in its rest unit at its price. The
    // order carries no VAT, so neither do the lines nor the VAT box.
    LineGrid* g = f.grid;
    g->clearLines();
    m_orderLines.clear();
    f.units->hideList();
    for (const OrderPickLine& l : order.lines) {
        g->setRow(g->count() + 1);
        // The price as shown is the price the line is worked with.
        const double price = roundMoney(l.harga);
        const double total = lineTotal(l.sisa, price);
        const int line = tpb::typeLine(g, l.kode, l.nama, formatQuantity(l.sisa), l.satuan3, formatStandard(price),
                                       formatStandard(total));
        g->setCell(line, ColDpp, formatStandard(total));
        g->setCell(line, ColPpn, formatStandard(0));
        m_orderLines[g->lineKey(line)] = l.id;
        g->commitLine();
    }
    // The totals as the order gives them: no VAT, and the order's freight
    // for what the rows receive; a changed line keeps both rules (htotal).
    f.vat->setText(formatStandard(0));
    m_orderFreightKept = false;  // the order's proposal, until the clerk types another
    htotal();
    // The editors stand on the first line and the focus on its quantity,
    // where the received count is typed next (not on the supplier button,
    // where any key opens the supplier picker).
    g->setRow(1);
    const auto toQuantity = [g] {
        g->focusEditor(ColJumlah);
        if (QLineEdit* qty = g->editor(ColJumlah)) qty->selectAll();
    };
    toQuantity();
    // Once more when the order list has closed: the window coming back to
    // the front would give the focus to the code box of line 1, where Enter
    // takes the item afresh.
    QTimer::singleShot(0, g, toQuantity);
    return true;
}

LineGrid::Next TPembelian::cekorder(PurchaseFrameState& f) {
    LineGrid* g = f.grid;
    const int line = g->row();
    const QString kode = g->editor(ColKode)->text().trimmed();
    const double jumlah = parseTypedOr(g->editor(ColJumlah)->text(), 0);
    OrderQuantityCheck check;
    std::optional<PurchaseItem> item;
    try {
        check = checkOrderQuantity(m_db, m_orderNo->text(), orderLineOf(line), kode, jumlah,
                                   g->editor(ColSatuan)->text().trimmed());
        item = readPurchaseItem(m_db, kode);
        if (!item) throw RuleError(QStringLiteral("Barang dengan kode %1 tidak ditemukan !").arg(kode));
    } catch (const std::exception&) {
        // No order line of this row (an item typed in, or another item on it).
        showMessage(QStringLiteral(" -3- ada kesalahan proses , silahkan di ulang ... "));
        return LineGrid::Next::Stay;
    }
    if (check.accepted) {
        hitungbaris(f);
        totalsOf(f);
        g->focusEditor(ColHarga);
        return LineGrid::Next::Stay;
    }
    showMessage(QStringLiteral("Jumlah pengambilan melebihi sisa jumlah pesanan"), QStringLiteral("Pesan"));
    // Back to the rest of the order line, at the order's price for it; the
    // line's tax base and VAT follow.
    g->editor(ColJumlah)->setText(formatQuantity(check.rest));
    g->editor(ColSatuan)->setText(check.restUnit);
    const double price = roundMoney(check.restPrice);
    g->editor(ColHarga)->setText(formatStandard(price));
    g->setCell(line, ColTotal, formatStandard(lineTotal(check.rest, price)));
    splitLine(f, line);
    totalsOf(f);
    g->focusEditor(ColJumlah);
    return LineGrid::Next::Stay;
}

}  // namespace bx
