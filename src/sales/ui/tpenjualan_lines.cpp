// The sale frame's line entry: the item picker, Enter per column, the cell
// commit, units, discounts, prices, and the merge of equal lines.
#include "sales/ui/tpenjualan.h"

#include "sales/ui/pilihdata.h"

#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "masterdata/parties.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "masterdata/ui/salesmen_screens.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/report_preview.h"
#include "sales/sale_delivery.h"
#include "sales/sale_invoice.h"
#include "sales/sale_preview.h"
#include "sales/ui/below_cost_windows.h"
#include "sales/ui/htpenjualan.h"
#include "sales/ui/sales_order_frame.h"
#include "sales/ui/sales_return_frame.h"
#include "sales/ui/tpenjualan_parts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace bx {

void Tpenjualan::pickItemFor(int line) {
    if (m_request != 0) return;
    pickSaleItem(m_db, m_grid, line, QStringLiteral("tjual"), [this](int at, const SaleItem& item) {
        if (m_request != 0) return Pick::Done;  // a line waits for its approval
        fillLine(at, item);
        if (at == m_grid->row()) m_grid->focusEditor(ColJumlah);
        return Pick::Done;
    });
}

// Writes the item into a line: code, name, one small unit at the level's price.
void Tpenjualan::fillLine(int line, const SaleItem& item) {
    const QString price = formatStandard(unitPrice(item, priceLevel(), item.nunit).value_or(0));
    const bool current = line == m_grid->row();
    if (current) {
        m_tkode->setText(item.kode);
        m_tnama->setText(item.nama);
        m_jumlah->setText(QStringLiteral("1"));
        m_unit->setText(item.nunit);
        m_jual->setText(price);
    }
    writeItemCells<Tpenjualan>(*m_grid, line, item, price);
    m_grid->setCell(line, ColDisc, QString());
    m_grid->setCell(line, ColAsli, price);
    m_approvals.remove(m_grid->lineKey(line));
    if (current) m_chain->clear();
    htotal();
}

// --- Line entry -------------------------------------------------------------

LineGrid::Next Tpenjualan::onEnter(int column) {
    if (m_request != 0) return LineGrid::Next::Stay;
    switch (column) {
        case ColKode: return enterCode();
        case ColNama: return LineGrid::Next::NextEditor;
        case ColJumlah: tunit(); return LineGrid::Next::NextEditor;  // the totals follow (the grid's totals hand-back)
        case ColSatuan: return enterUnit();
        case ColHarga: return enterPrice();
        default: return LineGrid::Next::NextEditor;
    }
}

// A cell left without Enter (Tab, a click, the save): the line is looked up
// and recomputed as Enter does, without the picker, the stock or order checks
// and the below-cost request, which belong to Enter and to the save. The
// totals follow afterwards, as after Enter (the grid's totals hand-back).
bool Tpenjualan::commitCell(int column) {
    switch (column) {
        case ColKode: {
            std::optional<SaleItem> item;
            if (!guarded([&] { item = lookUpSaleItem(m_db, m_tkode->text(), m_barcode); })) return false;
            if (!item || !item->active()) return false;
            fillLine(m_grid->row(), *item);
            return true;
        }
        case ColJumlah:
        case ColSatuan: tunit(); return true;
        case ColHarga:
            if (m_diskon->isVisible()) {
                // The discount is being worked out: the total follows the
                // price shown, the chain stays open.
                const int line = m_grid->row();
                m_grid->setCell(line, ColTotal,
                                formatStandard(parseTypedOr(m_jumlah->text(), 0) * parseTypedOr(m_jual->text(), 0)));
            } else {
                commitCurrentLine();
            }
            return true;
        default: return true;
    }
}

LineGrid::Next Tpenjualan::enterCode() {
    std::optional<SaleItem> item;
    if (!guarded([&] { item = lookUpSaleItem(m_db, m_tkode->text(), m_barcode); })) return LineGrid::Next::Stay;
    if (!item) {
        pickItemFor(m_grid->row());
        return LineGrid::Next::Stay;
    }
    if (!item->active()) {
        showMessage(QStringLiteral("Status barang TIDAK AKTIF"), pesan());
        return LineGrid::Next::Stay;
    }
    fillLine(m_grid->row(), *item);
    return LineGrid::Next::NextEditor;  // to the quantity (the grid's Enter step)
}

// The line's price for the unit it takes, its total following: a line of
// the order being delivered keeps the order's price (by the units' ratio in
// the other unit), any other line takes the level's price.
void Tpenjualan::tunit() {
    const int line = m_grid->row();
    std::optional<SaleItem> item;
    SaleOrderQuantityCheck order;
    const bool delivering = saleType() == SaleType::FromOrder && !m_orderNo->text().trimmed().isEmpty();
    if (!entryStep(QStringLiteral("-2- Ada kesalahan proses, silahkan ulangi..."), [&] {
            item = readSaleItem(m_db, m_tkode->text());
            if (delivering)
                order = checkSaleOrderQuantity(m_db, m_orderNo->text(), orderLineIdOf(line), m_tkode->text(),
                                               parseTypedOr(m_jumlah->text(), 0), m_unit->text());
        }))
        return;
    if (!item) return;
    // A price the clerk typed stays while the line keeps its item and unit.
    const auto price = !m_grid->priceOpen(line) ? std::nullopt
                       : order.found            ? order.hargaAsked
                                                : unitPrice(*item, priceLevel(), m_unit->text());
    if (price) {
        // The price of the line's unit, its "Harga Awal" with it: no
        // discount of another price stays on the line.
        m_grid->priceLine(line, *price);
        m_chain->clear();
    }
    const double qty = parseTypedOr(m_jumlah->text(), 0);
    m_grid->setCell(line, ColTotal, formatStandard(qty * parseTypedOr(m_jual->text(), 0)));
}

LineGrid::Next Tpenjualan::enterUnit() {
    // Only one of the item's two units.
    if (!m_units->accept(m_grid->row())) return LineGrid::Next::Stay;
    if (saleType() != SaleType::FromOrder && m_stockLimited)
        return cekstok() ? LineGrid::Next::NextEditor : LineGrid::Next::Stay;
    if (saleType() == SaleType::FromOrder) return cekorder() ? LineGrid::Next::NextEditor : LineGrid::Next::Stay;
    tunit();
    htotal();
    return LineGrid::Next::NextEditor;
}

bool Tpenjualan::cekstok() {
    std::optional<SaleItem> item;
    if (!entryStep(QStringLiteral(" -3- Ada kesalahan proses, silahkan di ulangi...... "),
                   [&] { item = readSaleItem(m_db, m_tkode->text()); }) ||
        !item)
        return false;
    const double wanted = smallUnits(*item, m_unit->text(), parseTypedOr(m_jumlah->text(), 0));
    if (wanted > item->jumlah_akhir && !moneyEquals(wanted, item->jumlah_akhir)) {
        showMessage(QStringLiteral("Jumlah pengambilan melebihi stok yang tersedia!"), pesan());
        m_jumlah->setText(QStringLiteral("1"));
        m_unit->setText(item->nunit);
        tunit();
        htotal();
        m_jumlah->setFocus();
        m_jumlah->selectAll();
        return false;
    }
    tunit();
    htotal();
    return true;
}

void Tpenjualan::chooseUnit(bool viaEnter) {
    if (viaEnter) {
        if (enterUnit() == LineGrid::Next::NextEditor) m_grid->focusEditor(ColHarga);
        return;
    }
    tunit();
    htotal();
    m_grid->focusEditor(ColSatuan);
}

void Tpenjualan::toggleDiscount() {
    if (m_jual->isReadOnly()) return;
    if (m_diskon->isVisible()) {
        m_diskon->setText(QStringLiteral("0"));
        for (QWidget* w :
             {static_cast<QWidget*>(m_label49), static_cast<QWidget*>(m_diskon), static_cast<QWidget*>(m_label50)})
            w->setVisible(false);
        m_grid->focusEditor(ColHarga);
        return;
    }
    // The chain starts again from the price before discounts.
    m_jual->setText(m_grid->cell(m_grid->row(), ColAsli));
    m_chain->clear();
    for (QWidget* w : {static_cast<QWidget*>(m_label49), static_cast<QWidget*>(m_diskon),
                       static_cast<QWidget*>(m_label50), static_cast<QWidget*>(m_chain)})
        w->setVisible(true);
    m_diskon->setText(QStringLiteral("0"));
    m_diskon->setFocus();
    m_diskon->selectAll();
}

void Tpenjualan::applyDiscountBox() {
    const QString typed = m_diskon->text().trimmed();
    const auto percent = parseTyped(typed);
    if (!percent || *percent == 0) return;
    const DiscountStep step = applyDiscount(parseTypedOr(m_jual->text(), 0), m_chain->text(), *percent, typed);
    m_jual->setText(formatStandard(step.price));
    const int line = m_grid->row();
    m_grid->holdPrice(line);  // the clerk's price, discounted
    m_chain->setText(step.chain);
    m_diskon->setText(QStringLiteral("0"));
    m_diskon->selectAll();
    // The line shows the discounted price, its chain and its total at once,
    // and the totals follow: the discount counts however the box is left.
    m_grid->setCell(line, ColHarga, m_jual->text());
    m_grid->setCell(line, ColTotal, formatStandard(parseTypedOr(m_jumlah->text(), 0) * step.price));
    m_grid->setCell(line, ColDisc, step.chain);
    htotal();
}

LineGrid::Next Tpenjualan::enterPrice() {
    std::optional<SaleItem> item;
    if (!entryStep(QStringLiteral("-1- Ada kesalahan proses, silahkan ulangi .. "),
                   [&] { item = readSaleItem(m_db, m_tkode->text()); }))
        return LineGrid::Next::Stay;
    if (!item) {
        showMessage(QStringLiteral(" kode barang salah ..."));
        return LineGrid::Next::Stay;
    }
    const double price = parseTypedOr(m_jual->text(), 0);
    if (m_cekHarga && belowCost(*item, m_unit->text(), price)) {
        askApproval(*item);
        return LineGrid::Next::Stay;
    }
    commitCurrentLine();
    return LineGrid::Next::NextLine;
}

// Columns 5 to 8 of the current line as a committed line has them; the grid
// then writes the editors into columns 1 to 5 and moves on.
void Tpenjualan::commitCurrentLine() {
    const int line = m_grid->row();
    const QString price = formatStandard(parseTypedOr(m_jual->text(), 0));
    m_jual->setText(price);
    m_grid->setCell(line, ColHarga, price);
    m_grid->setCell(line, ColTotal, formatStandard(parseTypedOr(m_jumlah->text(), 0) * parseTypedOr(price, 0)));
    m_grid->setCell(line, ColDisc, m_chain->text());
    if (m_chain->text().isEmpty()) m_grid->setCell(line, ColAsli, price);
    m_chain->clear();
    m_diskon->setText(QStringLiteral("0"));
    for (QWidget* w : {static_cast<QWidget*>(m_label49), static_cast<QWidget*>(m_diskon),
                       static_cast<QWidget*>(m_label50), static_cast<QWidget*>(m_chain)})
        w->setVisible(false);
}

void Tpenjualan::resetPriceToLevel() {
    // No discount chain belongs to the price put back.
    m_chain->clear();
    m_diskon->setText(QStringLiteral("0"));
    for (QWidget* w : {static_cast<QWidget*>(m_label49), static_cast<QWidget*>(m_diskon),
                       static_cast<QWidget*>(m_label50), static_cast<QWidget*>(m_chain)})
        w->setVisible(false);
    std::optional<SaleItem> item;
    guarded([&] { item = readSaleItem(m_db, m_tkode->text()); });
    if (item) {
        // The level's price of the line's own unit (a box line gets a box price).
        const auto price = unitPrice(*item, priceLevel(), m_unit->text());
        m_jual->setText(formatStandard(price.value_or(item->harga_jual)));
    }
    m_grid->focusEditor(ColHarga);
    m_jual->selectAll();
}

// --- Merge ----------------------------------------------------------------------

std::vector<SaleGridLine> Tpenjualan::lines() const {
    std::vector<SaleGridLine> out;
    for (int line = 1; line <= filledLines(); ++line) {
        SaleGridLine l;
        readItemCells<Tpenjualan>(*m_grid, line, l);
        l.disc = m_grid->cell(line, ColDisc);
        l.hargaAsli = cellNumber(line, ColAsli);
        out.push_back(l);
    }
    return out;
}

void Tpenjualan::mergeLines() {
    if (m_request != 0) return;
    const std::vector<SaleGridLine> before = lines();
    if (before.empty()) {
        showMessage(nothingToMergeText());
        return;
    }
    std::vector<LineApproval> approvals;
    for (int line = 1; line <= int(before.size()); ++line)
        if (LineApproval a = approvalOf(line); a.requestId != 0) approvals.push_back(a);
    guarded([&] { storeUnmergedSaleLines(m_db, m_nomor->text(), saleDocument().lines); });
    const std::vector<SaleGridLine> merged = bx::mergeLines(before);
    m_grid->clearLines();
    m_approvals.clear();
    for (const SaleGridLine& l : merged) {
        const int line = m_grid->row();
        m_grid->setCell(line, ColTotal, formatStandard(l.total));
        m_grid->setCell(line, ColDisc, l.disc);
        m_grid->setCell(line, ColAsli, formatStandard(l.hargaAsli));
        m_tkode->setText(l.kode);
        m_tnama->setText(l.nama);
        m_jumlah->setText(formatQuantity(l.jumlah));
        m_unit->setText(l.satuan);
        m_jual->setText(formatStandard(l.harga));
        for (const LineApproval& a : approvals)
            if (a.covers(l.kode, l.satuan, l.harga, l.jumlah)) m_approvals.insert(m_grid->lineKey(line), a);
        m_grid->commitLine();
    }
    for (int line = 1; line <= m_grid->rowCount(); ++line) m_grid->setCell(line, ColNo, QString::number(line));
    htotal();
}

}  // namespace bx
