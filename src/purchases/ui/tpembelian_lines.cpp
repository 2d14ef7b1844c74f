// The line entry of the three frames of the purchase screen: the grid and
// its editors, Enter through a line, the item and unit pickers, the line
// discount and the typed line total.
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
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/line_grid_units.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/values.h"
#include "purchases/purchase_receipt.h"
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

void TPembelian::buildGrid(PurchaseFrameState& f, const QString& gridName, const QStringList& editors, bool purchase) {
    using GridCol = LineGrid::Column;
    std::vector<GridCol> columns{
        GridCol::shown(QStringLiteral("No."), 500 / 15),
        GridCol::picker(QStringLiteral("Kode"), editors[0], 900 / 15, {}, QStringLiteral("8991234567890"))};
    if (purchase)
        columns.push_back(GridCol::text(QStringLiteral("Nama Barang"), editors[1], 3500 / 15, 3));
    else
        columns.push_back(GridCol::shown(QStringLiteral("Nama Barang"), 3500 / 15, 3));
    columns.push_back(GridCol::text(QStringLiteral("Jumlah"), editors[2], 900 / 15));
    columns.push_back(GridCol::text(QStringLiteral("Satuan"), editors[3], 1200 / 15));
    columns.push_back(GridCol::amount(QStringLiteral("Harga Satuan"), editors[4], 1200 / 15));
    columns.push_back(GridCol::shownAmount(QStringLiteral("Total"), (purchase ? 1800 : 1700) / 15, 1));
    if (purchase) {
        columns.push_back(GridCol::shownAmount(QStringLiteral("DPP"), 1200 / 15, 1));
        columns.push_back(GridCol::shownAmount(QStringLiteral("PPN"), 1200 / 15, 1));
    }
    f.grid = new LineGrid(gridName, std::move(columns), f.body);
    const int index = static_cast<int>(&f - m_f);
    f.grid->setEnterHandler([this, index](int column) { return onEnter(m_f[index], column); });
    // The quantity comes after the code; the name is the item's.
    f.grid->setEnterStep(ColKode, ColJumlah);
    // A price typed on a line stays until its item or unit changes.
    f.grid->setPriceColumn(ColHarga, {ColKode, ColSatuan});
    f.grid->setPickHandler([this, index](int line) { pickItem(m_f[index], line); });
    f.grid->setCellCommit([this, index](int, int column) { return commitCell(m_f[index], column); });
    // A price typed over the discount chain shown is the price given: the chain goes.
    if (index == 0) f.grid->setPriceTyped([this](int) { m_discountChain->clear(); });
    f.grid->setLinesChanged([this, index] {
        // A stored or removed line ends the discount chain shown for it.
        if (index == 0) {
            m_discountChain->clear();
            m_discountRow->setVisible(false);
        }
    });
    // However a line is finished, the totals follow, and on the purchase
    // frame freight and VAT from their rates (htotal).
    f.grid->setTotalsFollow([this, index] { totalsOf(m_f[index]); });

    addUnits(f);
    QListWidget* units = f.units->list();
    connect(units, &QListWidget::currentTextChanged, this, [this, index, purchase](const QString& unit) {
        // The purchase frame copies the unit at once; the other two on Enter or a click.
        if (purchase && !unit.isEmpty() && m_f[index].units->list()->isVisible())
            m_f[index].grid->editor(ColSatuan)->setText(unit);
    });
    new EventHook(units, [this, index](QEvent* e) {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape) return false;
        m_f[index].units->hideList();
        m_f[index].grid->focusEditor(ColSatuan);
        return true;
    });

    // The code box: "/" goes to the amount paid now (purchase frame).
    QLineEdit* code = f.grid->editor(ColKode);
    new EventHook(code, [this, index, purchase](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (purchase && key->text() == QLatin1String("/")) {
            m_f[index].paid->setFocus();
            return true;
        }
        return false;
    });
    // The quantity: numbers only; never left empty while the line has a code.
    QLineEdit* qty = f.grid->editor(ColJumlah);
    new EventHook(qty, [this, index, qty, purchase](QEvent* e) {
        if (e->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(e);
            if (isEnterKey(key)) return false;
            // A typed character (not Tab passing an empty line) starts from "0".
            if (purchase && !key->text().isEmpty() && key->text().at(0).isPrint() && qty->text().isEmpty()) {
                qty->setText(QStringLiteral("0"));
                qty->selectAll();
            }
        } else if (e->type() == QEvent::FocusOut && purchase) {
            PurchaseFrameState& fr = m_f[index];
            if (qty->text().trimmed().isEmpty() && !fr.grid->editor(ColKode)->text().trimmed().isEmpty() &&
                qty->isVisible()) {
                showMessage(QStringLiteral("jumlah harus diisi ..."), tpb::pesan());
                qty->setText(QStringLiteral("0"));
                qty->selectAll();
            }
        }
        return false;
    });
    // The price: on the purchase frame "D" opens the discount, "T" the line total.
    QLineEdit* price = f.grid->editor(ColHarga);
    if (purchase) {
        new EventHook(price, [this](QEvent* e) {
            if (e->type() != QEvent::KeyPress) return false;
            const QString t = static_cast<QKeyEvent*>(e)->text().toUpper();
            if (t == QLatin1String("D")) {
                toggleDiscount();
                return true;
            }
            if (t == QLatin1String("T")) {
                toggleLineTotal();
                return true;
            }
            return false;
        });
    }
    f.grid->addRemoveButton(
        purchase ? QStringLiteral("tombol") : (index == 1 ? QStringLiteral("tombol0") : QStringLiteral("tombol1")),
        QStringLiteral("X"), ColNo);
}

// ---------------------------------------------------------------- lines

std::vector<PurchaseEntryLine> TPembelian::linesOf(const PurchaseFrameState& f) const {
    std::vector<PurchaseEntryLine> lines;
    for (int line = 1; line <= shownLines(f); ++line) {
        PurchaseEntryLine l;
        l.kode = f.grid->cell(line, ColKode);
        l.nama = f.grid->cell(line, ColNama);
        l.jumlah = parseTypedOr(f.grid->cell(line, ColJumlah), 0);
        l.satuan = f.grid->cell(line, ColSatuan);
        l.harga = parseTypedOr(f.grid->cell(line, ColHarga), 0);
        l.total = parseTypedOr(f.grid->cell(line, ColTotal), 0);
        if (f.which == PurchaseFrame::Purchase) {
            l.dpp = parseTypedOr(f.grid->cell(line, ColDpp), l.total);
            l.ppn = parseTypedOr(f.grid->cell(line, ColPpn), 0);
        } else {
            l.dpp = l.total;
        }
        lines.push_back(l);
    }
    return lines;
}

std::vector<PurchaseEntryLine> TPembelian::purchaseLines() const { return linesOf(m_f[0]); }

bool TPembelian::lineHasItem(const PurchaseFrameState& f, int line) const {
    // A line counts once its item was accepted: it has a code and a total.
    if (line <= f.grid->count()) return true;
    return !f.grid->cell(line, ColKode).trimmed().isEmpty() && !f.grid->cell(line, ColTotal).isEmpty();
}

int TPembelian::shownLines(const PurchaseFrameState& f) const {
    return lineHasItem(f, f.grid->count() + 1) ? f.grid->count() + 1 : f.grid->count();
}

LineGrid::Next TPembelian::onEnter(PurchaseFrameState& f, int column) {
    LineGrid* g = f.grid;
    const bool purchase = f.which == PurchaseFrame::Purchase;
    switch (column) {
        case ColKode: return acceptCode(f) ? LineGrid::Next::NextEditor : LineGrid::Next::Stay;
        case ColNama: return LineGrid::Next::NextEditor;
        case ColJumlah: {
            QLineEdit* qty = g->editor(ColJumlah);
            if (purchase && qty->text().trimmed().isEmpty() && !g->editor(ColKode)->text().trimmed().isEmpty()) {
                showMessage(QStringLiteral("jumlah harus diisi ..."), tpb::pesan());
                qty->setText(QStringLiteral("0"));
                qty->selectAll();
                return LineGrid::Next::Stay;
            }
            hitungbaris(f);
            return LineGrid::Next::NextEditor;  // the totals follow (the grid's totals hand-back)
        }
        case ColSatuan:
            if (!f.units->accept(g->row())) return LineGrid::Next::Stay;
            if (purchase && m_kind == PurchaseKind::FromOrder) return cekorder(f);  // against the order line
            hitungbaris(f);
            return LineGrid::Next::NextEditor;
        case ColHarga: {
            if (g->editor(ColKode)->text().trimmed().isEmpty() || !lineHasItem(f, g->row())) {
                g->focusEditor(ColKode);
                return LineGrid::Next::Stay;
            }
            const bool done = entryStep(tpb::priceFailure(f.which), [&] {
                QLineEdit* price = g->editor(ColHarga);
                const double value = roundMoney(tpb::amountOf(price));
                price->setText(formatStandard(value));
                const double qty = parseTypedOr(g->editor(ColJumlah)->text(), 0);
                g->setCell(g->row(), ColTotal, formatStandard(lineTotal(qty, value)));
                splitLineOf(f, g->row());
            });
            if (!done) return LineGrid::Next::Stay;
            return LineGrid::Next::NextLine;  // the line is stored, the totals follow
        }
        default: return LineGrid::Next::NextEditor;
    }
}

// A cell left without Enter (Tab, a click, the save): the line is looked up
// and recomputed as Enter does, without the picker and the order check. The
// totals follow afterwards, as after Enter (the grid's totals hand-back).
bool TPembelian::commitCell(PurchaseFrameState& f, int column) {
    LineGrid* g = f.grid;
    switch (column) {
        case ColKode: {
            const int threshold = f.which == PurchaseFrame::Purchase ? m_settings.barcodeThreshold : 13;
            std::optional<PurchaseItem> item;
            if (!guarded([&] { item = findPurchaseItem(m_db, g->editor(ColKode)->text(), threshold); })) return false;
            if (!item || (!item->active && f.which != PurchaseFrame::Return)) return false;
            fillFromItem(f, g->row(), *item, true);
            return true;
        }
        case ColSatuan:
            if (!f.units->accept(g->row())) return false;
            hitungbaris(f);
            return true;
        case ColJumlah: hitungbaris(f); return true;
        case ColHarga: {
            const double value = roundMoney(tpb::amountOf(g->editor(ColHarga)));
            const double qty = parseTypedOr(g->editor(ColJumlah)->text(), 0);
            g->setCell(g->row(), ColTotal, formatStandard(lineTotal(qty, value)));
            splitLine(f, g->row());
            return true;
        }
        default: return true;
    }
}

bool TPembelian::acceptCode(PurchaseFrameState& f) {
    LineGrid* g = f.grid;
    const QString typed = g->editor(ColKode)->text();
    // The order and return frames take 13 characters and more as a barcode.
    const int threshold = f.which == PurchaseFrame::Purchase ? m_settings.barcodeThreshold : 13;
    std::optional<PurchaseItem> item;
    if (!entryStep(
            tpb::kCodeFailure, [&] { item = findPurchaseItem(m_db, typed, threshold); }, MessageIcon::Critical))
        return false;
    if (!item) {
        pickItem(f, g->row());
        return false;
    }
    if (!item->active && f.which != PurchaseFrame::Return) {
        showMessage(QStringLiteral("Status barang TIDAK AKTIF"), tpb::pesan());
        g->focusEditor(ColKode);
        return false;
    }
    fillFromItem(f, g->row(), *item, true);
    totalsOf(f);
    return true;
}

void TPembelian::addUnits(PurchaseFrameState& f) {
    const int index = static_cast<int>(&f - m_f);
    const bool order = f.which == PurchaseFrame::Order;
    const QString names[3] = {QStringLiteral("List1"), QStringLiteral("List10"), QStringLiteral("List11")};
    // The order frame's own text for a row whose code is no item.
    const QString orderFailure = QStringLiteral(" -7- Ada kesalahan proses silahkan ulangi ... ");
    UnitChooser::Setup setup;
    setup.listName = names[index];
    setup.refusal = QStringLiteral("Satuan %1 bukan satuan barang %3 (%4 / %5) !");
    setup.title = tpb::pesan();
    if (order) setup.listFailure = orderFailure;
    setup.itemSpelling = true;
    setup.unitsOf = [this, index](int line) -> std::optional<UnitChooser::Units> {
        const QString code = m_f[index].grid->cell(line, ColKode);
        if (code.trimmed().isEmpty()) return std::nullopt;
        const std::optional<PurchaseItem> item = readPurchaseItem(m_db, code);
        if (!item) return std::nullopt;
        return UnitChooser::Units{item->kode, item->nunit, item->bunit};
    };
    setup.listNoItem = [this, index, order, orderFailure](int line) {
        PurchaseFrameState& fr = m_f[index];
        if (fr.grid->cell(line, ColKode).trimmed().isEmpty()) return;
        if (order) {
            showMessage(orderFailure);
            return;
        }
        showMessage(QStringLiteral(" kode barang salah ..."));
        fr.grid->editor(ColKode)->clear();
    };
    setup.chosen = [this, index](bool) {
        PurchaseFrameState& fr = m_f[index];
        if (fr.which == PurchaseFrame::Purchase && m_kind == PurchaseKind::FromOrder) {
            cekorder(fr);  // against the order line
            return;
        }
        hitungbaris(fr);
        totalsOf(fr);
        fr.grid->focusEditor(ColHarga);
    };
    f.units = new UnitChooser(f.grid, ColSatuan, std::move(setup));
}

void TPembelian::fillFromItem(PurchaseFrameState& f, int line, const PurchaseItem& item, bool editorsToo) {
    LineGrid* g = f.grid;
    const bool here = editorsToo && line == g->row();
    auto put = [&](int column, const QString& text) {
        if (here && g->editor(column))
            g->editor(column)->setText(text);  // the editor writes its cell
        else
            g->setCell(line, column, text);
    };
    // A return row given another item is no longer the purchase line it was taken from.
    if (f.which == PurchaseFrame::Return && !sameText(g->cell(line, ColKode).trimmed(), item.kode))
        m_returnLines.erase(g->lineKey(line));
    put(ColKode, item.kode);
    put(ColNama, item.nama);
    const bool transfer = f.which == PurchaseFrame::Purchase && m_transfer->isChecked();
    if (!transfer) {
        put(ColSatuan, item.nunit);
        // A return row still on its purchase line: the purchase's value.
        const QString price = formatStandard(
            f.which == PurchaseFrame::Return ? returnLinePrice(line).value_or(item.harga_beli) : item.harga_beli);
        put(ColJumlah, QStringLiteral("1"));
        put(ColHarga, price);
        g->setCell(line, ColTotal, price);
    }
    splitLine(f, line);
}

void TPembelian::hitungbaris(PurchaseFrameState& f) {
    entryStep(tpb::lineFailure(f.which), [&] {
        LineGrid* g = f.grid;
        const int line = g->row();
        QLineEdit* price = g->editor(ColHarga);
        double value = roundMoney(tpb::amountOf(price));
        const bool transfer = f.which == PurchaseFrame::Purchase && m_transfer->isChecked();
        // A row of the order being received keeps the order's price for the
        // unit it takes; any other row takes the item's purchase price. A
        // price the clerk typed stays while the row keeps its item and unit.
        const bool open = g->priceOpen(line);
        std::optional<double> ordered;
        if (open && f.which == PurchaseFrame::Purchase && receivingOrder() && orderLineOf(line) != 0) {
            try {
                ordered = checkOrderQuantity(m_db, m_orderNo->text(), orderLineOf(line), g->editor(ColKode)->text(),
                                             parseTypedOr(g->editor(ColJumlah)->text(), 0),
                                             g->editor(ColSatuan)->text().trimmed())
                              .price;
                if (!ordered) ordered = value;  // no unit of the item: the price stays
            } catch (const RuleError&) {
                // Another item typed on the row: priced as any other row.
            }
        }
        // A return row taken from a purchase line: the purchase's value of
        // the goods in the row's unit.
        if (open && f.which == PurchaseFrame::Return) ordered = returnLinePrice(line);
        if (ordered) {
            const double priced = roundMoney(*ordered);
            if (!moneyEquals(priced, value) || price->text().trimmed().isEmpty()) {
                value = priced;
                g->priceLine(line, value);
            }
        } else if (open && !transfer) {
            const std::optional<PurchaseItem> item = readPurchaseItem(m_db, g->editor(ColKode)->text());
            if (item) {
                const double priced = unitPrice(*item, g->editor(ColSatuan)->text(), value);
                if (!moneyEquals(priced, value) || price->text().trimmed().isEmpty()) {
                    value = priced;
                    g->priceLine(line, value);
                }
            }
        }
        const double qty = parseTypedOr(g->editor(ColJumlah)->text(), 0);
        g->setCell(line, ColTotal, formatStandard(lineTotal(qty, value)));
        splitLineOf(f, line);
    });
}

void TPembelian::splitLine(PurchaseFrameState& f, int line) {
    guarded([&] { splitLineOf(f, line); });
}

void TPembelian::splitLineOf(PurchaseFrameState& f, int line) {
    if (f.which != PurchaseFrame::Purchase) return;
    LineGrid* g = f.grid;
    const QString code = g->cell(line, ColKode);
    if (code.trimmed().isEmpty()) return;
    if (receivingOrder()) {
        // An order's prices carry no VAT: its goods are never split.
        g->setCell(line, ColDpp, g->cell(line, ColTotal));
        g->setCell(line, ColPpn, formatStandard(0));
        return;
    }
    // The VAT mode and rate are read afresh for every line.
    bool taxable = false;
    const PurchaseSettings now = readPurchaseSettings(m_db);
    const bool inclusive = now.inclusiveVat;
    const double rate = now.lineVatRate;
    m_settings.inclusiveVat = inclusive;
    m_settings.lineVatRate = rate;
    if (inclusive) {
        const auto item = readPurchaseItem(m_db, code);
        taxable = item && item->taxable;
    }
    const PurchaseLineSplit s = splitPurchaseLine(parseTypedOr(g->cell(line, ColTotal), 0), inclusive, taxable, rate);
    g->setCell(line, ColDpp, formatStandard(s.dpp));
    g->setCell(line, ColPpn, formatStandard(s.ppn));
}

void TPembelian::pickItem(PurchaseFrameState& f, int line) {
    const int index = static_cast<int>(&f - m_f);
    const QString buttons[3] = {QStringLiteral("tbeli"), QStringLiteral("obeli"), QStringLiteral("rbeli")};
    QPointer<TPembelian> self(this);
    const quint64 key = f.grid->lineKey(line);
    showItemPicker(
        m_db, buttons[index],
        [self, index, key](const PickedItem& picked) {
            if (!self) return Pick::Done;
            PurchaseFrameState& fr = self->m_f[index];
            const int at = fr.grid->lineOf(key);
            if (at == 0) return Pick::Done;  // the line was removed or the frame cleared meanwhile
            std::optional<PurchaseItem> item;
            guarded([&] { item = readPurchaseItem(self->m_db, picked.kode); });
            if (!item) return Pick::Done;
            self->fillFromItem(fr, at, *item, true);
            self->totalsOf(fr);
            if (at == fr.grid->row()) fr.grid->focusEditor(fr.which == PurchaseFrame::Purchase ? ColNama : ColJumlah);
            return Pick::Done;
        },
        index == 0);
}

// ---------------------------------------------------------------- discount and typed total

void TPembelian::toggleDiscount() {
    if (m_discountRow->isVisible()) {
        m_discount->setText(QStringLiteral("0"));
        m_discountRow->setVisible(false);
        m_f[0].grid->focusEditor(ColHarga);
        return;
    }
    m_discount->setText(QStringLiteral("0"));
    m_discountRow->setVisible(true);
    m_discount->setFocus();
    m_discount->selectAll();
}

void TPembelian::applyDiscount() {
    QLineEdit* price = m_f[0].grid->editor(ColHarga);
    const QString typed = m_discount->text().trimmed();
    const double percent = parseTypedOr(typed, 0);
    if (const QString why = discountRefusal(percent); !why.isEmpty()) {
        // The price stays as it was; the box starts again from 0.
        m_discount->setText(QStringLiteral("0"));
        showMessage(why, tpb::pesan());
        m_discount->setFocus();
        m_discount->selectAll();
        return;
    }
    if (moneyIsZero(percent)) {
        // No further discount: back to the price, the chain stays shown.
        m_discountRow->setVisible(false);
        m_f[0].grid->focusEditor(ColHarga);
        return;
    }
    price->setText(formatStandard(discountedPrice(tpb::amountOf(price), percent)));
    m_f[0].grid->holdPrice(m_f[0].grid->row());  // the clerk's price, discounted
    m_discountChain->setText(m_discountChain->text() + QStringLiteral(":") +
                             (typed.isEmpty() ? QStringLiteral("0") : typed));
    m_discount->setText(QStringLiteral("0"));
    m_discount->selectAll();
}

void TPembelian::cancelDiscount() {
    m_discount->setText(QStringLiteral("0"));
    m_discountChain->clear();
    m_discountRow->setVisible(false);
    m_f[0].grid->focusEditor(ColHarga);
}

void TPembelian::toggleLineTotal() {
    if (m_totalRow->isVisible()) {
        cancelLineTotal();
        return;
    }
    m_typedTotal->setText(QStringLiteral("0"));
    m_totalRow->setVisible(true);
    m_typedTotal->setFocus();
    m_typedTotal->selectAll();
}

void TPembelian::applyLineTotal() {
    PurchaseFrameState& f = m_f[0];
    LineGrid* g = f.grid;
    const double qty = parseTypedOr(g->editor(ColJumlah)->text(), 0);
    const std::optional<double> price = priceFromLineTotal(tpb::amountOf(m_typedTotal), qty);
    if (!price) {
        showMessage(QStringLiteral("Jumlah barang masih 0, total tidak dapat dibagi !"), tpb::pesan());
        m_typedTotal->selectAll();
        return;
    }
    if (g->editor(ColKode)->text().trimmed().isEmpty() || !lineHasItem(f, g->row())) {
        cancelLineTotal();
        g->focusEditor(ColKode);
        return;
    }
    g->editor(ColHarga)->setText(formatStandard(*price));
    g->holdPrice(g->row());  // the price of the clerk's total
    g->setCell(g->row(), ColTotal, formatStandard(lineTotal(qty, *price)));
    splitLine(f, g->row());
    m_typedTotal->setText(QStringLiteral("0"));
    m_totalRow->setVisible(false);
    g->commitLine();        // stores the line, recomputes the totals
    g->focusFirstEditor();  // the keys go on from the total to the next line's code
}

void TPembelian::cancelLineTotal() {
    m_typedTotal->setText(QStringLiteral("0"));
    m_totalRow->setVisible(false);
    m_f[0].grid->focusEditor(ColHarga);
}

}  // namespace bx
