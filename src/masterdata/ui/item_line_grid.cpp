/*
 * Runs the item-line grid that document screens share: a LineGrid of number, code, name, quantity,
 * unit, unit price, total and barcode columns, with a UnitChooser on the unit column. The
 * constructor installs the grid's handlers for Enter, picking, cell commits, totals and row
 * shading. These route through enterCode, pick, fillLine, priceLine and checkLineStock, and most
 * paths end in totals(), which reports the sums through m_totalsChanged. The callbacks m_mayEnter,
 * m_refuses, m_place and m_totalsChanged are each tested before use, so any of them may be empty.
 * lines(), total() and quantityTotal() read the filled lines back.
 */
#include "masterdata/ui/item_line_grid.h"

#include "masterdata/items.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/master_picker.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/column_fit.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/line_grid_units.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <algorithm>

namespace bx {
namespace {

// Rows numbered (and every second one shaded) when a document is readied.
constexpr int kNumberedRows = 99;

}  // namespace

ItemLineGrid::ItemLineGrid(Database& db, const ItemGridSetup& setup, QWidget* parent)
    : QObject(parent), m_db(db), m_setup(setup) {
    using GridCol = LineGrid::Column;
    // The barcode column always exists, given width 1 when barcodeWidth is 0, and is then hidden
    // below.
    std::vector<GridCol> columns{GridCol::shown(QStringLiteral("No."), 500 / 15),
                                 GridCol::picker(QStringLiteral("Kode"), QStringLiteral("tkode"), 900 / 15),
                                 GridCol::shown(QStringLiteral("Nama Barang"), 3500 / 15, 1),
                                 GridCol::amount(QStringLiteral("Jumlah"), QStringLiteral("txtjumlah"), 900 / 15),
                                 GridCol::text(QStringLiteral("Satuan"), QStringLiteral("Text1"), 1200 / 15, 0,
                                               QStringLiteral("Tekan panah bawah untuk memilih satuan")),
                                 GridCol::amount(QStringLiteral("Harga Satuan"), QStringLiteral("jual"), 1200 / 15),
                                 GridCol::shownAmount(QStringLiteral("Total"), 1700 / 15),
                                 GridCol::shown(setup.barcodeHeading, std::max(setup.barcodeWidth, 1))};
    if (setup.barcodeWidth > 0) columns.back().fits = bx::columns::barcode();  // a whole EAN-13
    m_grid = new LineGrid(QStringLiteral("flexgrid"), std::move(columns), parent);
    m_grid->setColumnHidden(ColBarcode, setup.barcodeWidth == 0);
    m_grid->addRemoveButton(QStringLiteral("tombol"), QStringLiteral("X"), ColNo);
    // The unit cell can't be typed into; units come from the chooser's list.
    m_grid->editor(ColSatuan)->setReadOnly(true);
    // A price typed on a line stays until its item or unit changes.
    m_grid->setPriceColumn(ColHarga, {ColKode, ColSatuan});
    QLineEdit* price = m_grid->editor(ColHarga);
    // With priceEditable false, the price cell is shown only.
    price->setReadOnly(!setup.priceEditable);
    // The price is an amount box of the grid: "65,602.11" is typed whole and
    // judged when the cell is left, never cut down by the keys.

    UnitChooser::Setup unitSetup;
    unitSetup.listName = QStringLiteral("List1");
    unitSetup.refusal = QStringLiteral("Satuan %1 pada baris %2 bukan satuan barang %3 (%4 atau %5) !");
    unitSetup.itemSpelling = true;
    // A line with no code gives the chooser nothing; a line with a code offers that item's normal
    // and big units.
    unitSetup.unitsOf = [this](int line) -> std::optional<UnitChooser::Units> {
        const std::optional<LineItem> item = itemOfLine(line);
        if (!item) return std::nullopt;
        return UnitChooser::Units{item->kode, item->nunit, item->bunit};
    };
    // With stock checks on, checkLineStock decides whether to price the line and move on.
    // Otherwise the line is priced now and the focus goes to the price.
    unitSetup.chosen = [this](bool) {
        m_grid->setCell(m_grid->row(), ColSatuan, m_grid->editor(ColSatuan)->text());
        if (m_setup.stockCheck) {
            checkLineStock();
        } else {
            priceLine(m_grid->row());
            totals();
            m_grid->focusEditor(ColHarga);
        }
    };
    m_units = new UnitChooser(m_grid, ColSatuan, std::move(unitSetup));

    // Each named column moves the focus itself and returns Stay: code to quantity, quantity to
    // unit, unit to price or stock check. Any other column writes the line total and goes to the
    // next line.
    m_grid->setEnterHandler([this](int column) {
        const int line = m_grid->row();
        switch (column) {
            case ColKode: enterCode(); return LineGrid::Next::Stay;
            case ColJumlah:
                priceLine(line);
                totals();
                m_grid->focusEditor(ColSatuan);
                return LineGrid::Next::Stay;
            case ColSatuan:
                if (!m_units->accept(line)) return LineGrid::Next::Stay;
                if (m_setup.stockCheck) {
                    checkLineStock();
                    return LineGrid::Next::Stay;
                }
                priceLine(line);
                totals();
                m_grid->focusEditor(ColHarga);
                return LineGrid::Next::Stay;
            default: {
                // An empty or unreadable box counts as 0. For example, quantity "3" and price
                // "1500" give a total of 4500 before formatting.
                const double qty = parseTypedOr(m_grid->editor(ColJumlah)->text(), 0);
                const double unitPrice = parseTypedOr(m_grid->editor(ColHarga)->text(), 0);
                m_grid->setCell(line, ColTotal, formatStandard(roundMoney(qty * unitPrice)));
                return LineGrid::Next::NextLine;
            }
        }
    });
    m_grid->setPickHandler([this](int line) {
        if (m_mayEnter && !m_mayEnter()) return;
        pick(line);
    });
    // A typed code is refused (false) when it finds no item, an inactive item or one that
    // m_refuses rejects. A found item fills the line at cost; any other column only reprices the
    // line.
    m_grid->setCellCommit([this](int line, int column) {
        if (column == ColKode) {
            std::optional<LineItem> item;
            guarded([&] { item = lookUpLineItem(m_db, m_grid->cell(line, ColKode), m_threshold); });
            if (!item || !item->active() || (m_refuses && m_refuses(item->kode))) return false;
            fillLine(line, *item, LinePrice::Hpp);
        } else {
            priceLine(line);
        }
        totals();
        return true;
    });
    m_grid->setTotalsFollow([this] { totals(); });
    m_grid->setRowShading([this](int line) {
        if (!m_numbered || line > kNumberedRows || line % 2 != 0) return QColor();
        return QApplication::palette().color(QPalette::Button);
    });

    // A fixedThreshold above 0 wins over the database setting.
    guarded([&] { m_threshold = setup.fixedThreshold > 0 ? setup.fixedThreshold : barcodeThresholdSetting(db); });
    if (setup.numberedAtLoad) ready();
}

void ItemLineGrid::ready() {
    // The lines are cleared before they are numbered, or the clear would wipe the numbers.
    m_grid->clearLines();
    m_numbered = true;
    numberRows();
    m_grid->shadeLines();
    m_units->hideList();
    totals();
}

void ItemLineGrid::numberRows() {
    for (int line = 1; line <= kNumberedRows; ++line) m_grid->setCell(line, ColNo, QString::number(line));
    // The numbers written above don't count as edits.
    m_grid->markUnchanged();
}

std::optional<LineItem> ItemLineGrid::itemOfLine(int line) const {
    const QString kode = m_grid->cell(line, ColKode).trimmed();
    if (kode.isEmpty()) return std::nullopt;
    // The lines name items by code; only the costing looks its codes up by the
    // barcode rule again.
    return lookUpLineItem(m_db, kode, m_setup.kind == ItemGridKind::Costing ? m_threshold : kode.size() + 1);
}

void ItemLineGrid::enterCode() {
    if (m_mayEnter && !m_mayEnter()) return;
    const int line = m_grid->row();
    const QString typed = m_grid->editor(ColKode)->text();
    // An empty code, or a code that finds no item, opens the picker instead of refusing.
    if (typed.trimmed().isEmpty()) {
        pick(line);
        return;
    }
    std::optional<LineItem> item;
    if (!guarded([&] { item = lookUpLineItem(m_db, typed, m_threshold); })) return;
    if (!item) {
        pick(line);
        return;
    }
    if (!item->active()) {
        showMessage(QStringLiteral("Status barang TIDAK AKTIF"), QStringLiteral("Pesan"));
        return;
    }
    if (m_refuses && m_refuses(item->kode)) return;
    fillLine(line, *item, LinePrice::Hpp);
    totals();
    m_grid->focusEditor(ColJumlah);
}

void ItemLineGrid::pick(int line) {
    // The picker answers later, so the callback checks through QPointer and the line key whether
    // the grid and the line still exist.
    QPointer<ItemLineGrid> self(this);
    const quint64 key = m_grid->lineKey(line);
    Dbarang3* picker = showItemPicker(m_db, m_setup.pickButton, [self, key](const PickedItem& picked) {
        if (!self) return Pick::Done;
        const int at = self->m_grid->lineOf(key);
        if (at == 0) return Pick::Done;  // the line was removed or the lines cleared meanwhile
        // KeepOpen leaves the picker up so another item can be chosen.
        if (self->m_refuses && self->m_refuses(picked.kode)) return Pick::KeepOpen;
        std::optional<LineItem> item;
        // A picked code is looked up with a threshold one past its trimmed length, not with
        // m_threshold.
        guarded([&] { item = lookUpLineItem(self->m_db, picked.kode, picked.kode.trimmed().size() + 1); });
        if (!item) return Pick::Done;
        // Picked items take the setup's price kind; codes typed in enterCode take the cost price.
        self->fillLine(at, *item, self->m_setup.price);
        self->totals();
        // The focus moves to quantity only when the filled line is still the current one.
        if (at == self->m_grid->row()) self->m_grid->focusEditor(ColJumlah);
        return Pick::Done;
    });
    // The estimate may create the item it needs ("Isi Baru").
    if (picker && m_setup.kind == ItemGridKind::Estimasi) picker->showNewButton();
}

void ItemLineGrid::fillLine(int line, const LineItem& item, LinePrice price) {
    const double unitPrice = *lineItemPrice(item, item.nunit, price);
    // A freshly filled line has quantity 1 in the normal unit, so its total is the unit price
    // rounded by roundMoney.
    const QString texts[] = {item.kode,
                             item.nama,
                             QStringLiteral("1"),
                             item.nunit,
                             formatStandard(unitPrice),
                             formatStandard(roundMoney(unitPrice))};
    const int columns[] = {ColKode, ColNama, ColJumlah, ColSatuan, ColHarga, ColTotal};
    for (int i = 0; i < 6; ++i) {
        m_grid->setCell(line, columns[i], texts[i]);
        // The current line's editors sit over its cells, so they are set too or they would keep
        // showing the old text.
        if (line == m_grid->row() && m_grid->editor(columns[i])) m_grid->editor(columns[i])->setText(texts[i]);
    }
    // Without barcodeAtEntry the barcode cell is filled later by priceLine.
    if (m_setup.barcodeAtEntry) m_grid->setCell(line, ColBarcode, item.barcode);
}

void ItemLineGrid::priceLine(int line) {
    std::optional<LineItem> item;
    guarded([&] { item = itemOfLine(line); });
    if (!item) return;
    const QString unit = m_grid->cell(line, ColSatuan);
    // Units price at cost; the picker's selling price lasts until then. A
    // price the clerk typed stays while the line keeps its item and unit.
    const std::optional<double> atCost =
        m_grid->priceOpen(line) ? lineItemPrice(*item, unit, LinePrice::Hpp) : std::nullopt;
    if (atCost) m_grid->priceLine(line, *atCost);
    const double qty = parseTypedOr(m_grid->cell(line, ColJumlah), 0);
    const double unitPrice = parseTypedOr(m_grid->cell(line, ColHarga), 0);
    // For example, quantity 2 at 1250.5 gives a total of 2501.
    m_grid->setCell(line, ColTotal, formatStandard(roundMoney(qty * unitPrice)));
    // An item with no barcode shows "-".
    m_grid->setCell(line, ColBarcode, item->barcode.trimmed().isEmpty() ? QStringLiteral("-") : item->barcode);
}

void ItemLineGrid::checkLineStock() {
    const int line = m_grid->row();
    std::optional<LineItem> item;
    if (!guarded([&] { item = itemOfLine(line); })) return;
    if (!item) {
        m_grid->focusEditor(ColKode);
        return;
    }
    const double qty = parseTypedOr(m_grid->cell(line, ColJumlah), 0);
    // With no place callback, stock is checked against the warehouse.
    const StockPlace place = m_place ? m_place() : StockPlace::Warehouse;
    if (lineStockFits(*item, qty, m_grid->cell(line, ColSatuan), place, m_setup.rounding)) {
        priceLine(line);
        totals();
        // closesAtUnit commits the line straight after the unit and skips the price cell.
        if (m_setup.closesAtUnit) {
            m_grid->commitLine();
            return;
        }
        m_grid->focusEditor(ColHarga);
        return;
    }
    showMessage(QStringLiteral("Jumlah pengambilan melebihi stok yang tersedia!"), QStringLiteral("Pesan"));
    // The line is refilled from the item (quantity 1, normal unit, cost price) so the clerk can
    // type a smaller quantity.
    fillLine(line, *item, LinePrice::Hpp);
    totals();
    m_grid->focusEditor(ColJumlah);
}

std::vector<ItemLineGrid::Line> ItemLineGrid::lines() const {
    std::vector<Line> out;
    for (int line = 1; line <= m_grid->lastLine(); ++line) {
        // Lines without a code are left out, so gaps between filled lines don't appear.
        if (m_grid->cell(line, ColKode).trimmed().isEmpty()) continue;
        out.push_back({m_grid->cell(line, ColKode).trimmed(), m_grid->cell(line, ColNama),
                       parseTypedOr(m_grid->cell(line, ColJumlah), 0), m_grid->cell(line, ColSatuan).trimmed(),
                       parseTypedOr(m_grid->cell(line, ColHarga), 0), parseTypedOr(m_grid->cell(line, ColTotal), 0),
                       m_grid->cell(line, ColBarcode)});
    }
    return out;
}

double ItemLineGrid::total() const {
    double sum = 0;
    // Each line total was rounded when it was written, and the sum is rounded once more.
    for (int line = 1; line <= m_grid->lastLine(); ++line) sum += parseTypedOr(m_grid->cell(line, ColTotal), 0);
    return roundMoney(sum);
}

double ItemLineGrid::quantityTotal() const {
    double sum = 0;
    for (int line = 1; line <= m_grid->lastLine(); ++line) sum += parseTypedOr(m_grid->cell(line, ColJumlah), 0);
    return sum;
}

void ItemLineGrid::totals() {
    // The quantity total is sent as 0 unless the setup asks for it; with no callback, neither sum
    // is computed.
    if (m_totalsChanged) m_totalsChanged(total(), m_setup.quantityTotal ? quantityTotal() : 0);
}

}  // namespace bx
