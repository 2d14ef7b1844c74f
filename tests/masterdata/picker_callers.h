/*
 * Two test widgets that drive the pickers and record what comes back. SaleLineCaller hooks its
 * line grid's pick request to the item picker, then copies the chosen item into that line's cells
 * and editors, with the price taken from the checked radio option. AllocationCaller opens the
 * customer or supplier picker according to its kind, loads the chosen party's open items, and
 * fills the allocation grid, the totals and the payment editor. Each handback holds a QPointer to
 * its widget, so a reply that arrives after the widget is destroyed changes nothing. Public fields
 * and counters let tests inspect the results.
 */
#pragma once
// Test callers of the pickers, built as the entry screens that use them will
// be: a sales invoice frame with its line grid and line editors, a sale header
// with the customer's credit view, a receipt or payment with its allocation
// grid. Each asks for its own picker and captures the line it asked for.
#include "core/database.h"
#include "masterdata/items.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/open_items_pick.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/ui/line_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx::test {

// The sales invoice frame: line grid, floating editors, unit list, price options.
class SaleLineCaller : public QWidget {
public:
    // takeItem addresses columns by their position in this list: 1 Kode, 2 Nama Barang, 3 Jumlah,
    // 4 Satuan, 5 Harga Satuan, 6 Total, 8 Harga Awal.
    explicit SaleLineCaller(Database& db) : m_db(db) {
        using Col = LineGrid::Column;
        auto* layout = new QVBoxLayout(this);
        grid = new LineGrid(
            QStringLiteral("flexgrid"),
            {Col::shown(QStringLiteral("No."), 30), Col::picker(QStringLiteral("Kode"), "tkode", 80),
             Col::text(QStringLiteral("Nama Barang"), "tnama", 200, 1),
             Col::amount(QStringLiteral("Jumlah"), "txtjumlah", 60), Col::text(QStringLiteral("Satuan"), "Text1", 60),
             Col::amount(QStringLiteral("Harga Satuan"), "jual", 100), Col::shown(QStringLiteral("Total"), 100),
             Col::shown(QStringLiteral("%"), 30), Col::shown(QStringLiteral("Harga Awal"), 100)},
            this);
        layout->addWidget(grid);
        List1 = new QListWidget(this);
        List1->setObjectName(QStringLiteral("List1"));
        layout->addWidget(List1);
        // Options and captions pair by index, and their order must match the PriceOption array in
        // takeItem.
        const char* options[] = {"Option2", "Option3", "Option4", "Option5"};
        const char* captions[] = {"HPP", "Hrg Cover", "H1", "H2"};
        for (int i = 0; i < 4; ++i) {
            auto* o = new QRadioButton(QLatin1String(captions[i]), this);
            o->setObjectName(QLatin1String(options[i]));
            layout->addWidget(o);
            option[i] = o;
        }
        option[1]->setChecked(true);  // "Hrg Cover" when the screen opens
        grid->setPickHandler([this](int line) { askItem(line); });
    }

    // Enter in an empty code box: the picker for the current line.
    Dbarang3* askItem(int line) {
        QPointer<SaleLineCaller> self(this);
        // A key is captured rather than the row number, so the reply is matched to its line again
        // even if rows were inserted or removed while the picker was open.
        const quint64 key = grid->lineKey(line);
        // The picker is returned so tests can drive it, and the handback answers Pick::Done even
        // when the caller is already gone.
        return showItemPicker(m_db, QStringLiteral("tjual"), [self, key](const PickedItem& item) {
            if (self) self->takeItem(key, item);
            return Pick::Done;
        });
    }

    void takeItem(quint64 key, const PickedItem& item) {
        const int line = grid->lineOf(key);
        if (line == 0) return;  // the line was removed meanwhile
        // The line is made current before its editors are written.
        grid->setRow(line);
        grid->editor(1)->setText(item.kode);
        grid->setCell(line, 1, item.kode);
        grid->setCell(line, 2, item.nama);
        grid->editor(2)->setText(item.nama);
        grid->editor(4)->setText(item.nunit);
        List1->clear();
        // The unit list offers the item's two units, nunit first.
        List1->addItems({item.nunit, item.bunit});
        // The quantity starts at 1.
        grid->editor(3)->setText(QStringLiteral("1"));
        // Only the first checked option is used; if none is checked, the price editor and cells
        // stay as they were. With the default Hrg Cover checked, that price fills Harga Satuan,
        // Harga Awal and Total alike.
        const PriceOption options[] = {PriceOption::Hpp, PriceOption::HrgCover, PriceOption::H1, PriceOption::H2};
        for (int i = 0; i < 4; ++i) {
            if (!option[i]->isChecked()) continue;
            const QString price = formatStandard(itemPrice(item, options[i]));
            grid->editor(5)->setText(price);
            grid->setCell(line, 5, price);
            grid->setCell(line, 8, price);
            grid->setCell(line, 6, price);
            break;
        }
        // Incremented only after a fill; a removed line returns earlier and is not counted.
        ++htotalRuns;
        grid->focusEditor(3);
    }

    LineGrid* grid;
    QListWidget* List1;
    QRadioButton* option[4];
    int htotalRuns = 0;

private:
    Database& m_db;
};

// A header with a code and a name box, for the uses that fill only those.
struct PartyBoxes {
    QString kode, nama, sales, limit, open, overdue;
    int picks = 0;
};

// The receipt or payment screen: header, allocation grid, totals, payment editor.
class AllocationCaller : public QWidget {
public:
    AllocationCaller(Database& db, PartyKind kind) : m_db(db), m_kind(kind) {
        auto* layout = new QVBoxLayout(this);
        // Members are reached through their addresses so the loop can assign them, and they are
        // laid out in this order.
        for (QLineEdit** box : {&txtkode, &txtnama, &txtket, &total, &tbayar, &rest, &bayar}) {
            *box = new QLineEdit(this);
            layout->addWidget(*box);
        }
        txtkode->setObjectName(QStringLiteral("txtkode"));
        txtnama->setObjectName(QStringLiteral("txtnama"));
        txtket->setObjectName(QStringLiteral("txtket"));
        // The names depend on the kind: tpiutang and spiutang for customers, thutang and shutang
        // for suppliers.
        total->setObjectName(kind == PartyKind::Customer ? QStringLiteral("tpiutang") : QStringLiteral("thutang"));
        rest->setObjectName(kind == PartyKind::Customer ? QStringLiteral("spiutang") : QStringLiteral("shutang"));
        tbayar->setObjectName(QStringLiteral("tbayar"));
        bayar->setObjectName(QStringLiteral("bayar"));
        FlexGrid = new QTableWidget(this);
        FlexGrid->setObjectName(QStringLiteral("FlexGrid"));
        layout->addWidget(FlexGrid);
        cmdsimpan = new QPushButton(QStringLiteral("Simpan"), this);
        cmdsimpan->setObjectName(QStringLiteral("cmdsimpan"));
        layout->addWidget(cmdsimpan);
    }

    PartyPicker* ask() {
        QPointer<AllocationCaller> self(this);
        PartyPicker::HandBack back = [self](const PickedParty& p) {
            if (!self) return Pick::Done;
            return self->take(p);
        };
        // Both picker kinds are opened under the same name, cmdpilih2.
        if (m_kind == PartyKind::Customer) return showCustomerPicker(m_db, QStringLiteral("cmdpilih2"), back);
        return showSupplierPicker(m_db, QStringLiteral("cmdpilih2"), back);
    }

    Pick take(const PickedParty& p) {
        const auto load = loadOpenItems(m_db, m_kind, p);
        // If loading fails, the screen stays untouched and the picker is told to keep open.
        if (!load) return Pick::KeepOpen;
        ++picks;
        const bool some = !load->items.empty();
        // Only the customer screen toggles the save button; a supplier screen leaves it as it was.
        if (m_kind == PartyKind::Customer) cmdsimpan->setEnabled(some);
        fillAllocationGrid(FlexGrid, load->grid);
        txtkode->setText(p.kode);
        txtnama->setText(p.nama);
        txtket->setText(load->remark);
        total->setText(formatStandard(load->grid.total));
        tbayar->setText(QStringLiteral("0"));
        rest->setText(formatStandard(load->grid.total));
        // The payment editor is prefilled from column 4 of the grid's first row, which exists only
        // when there are open items; otherwise it is cleared and hidden.
        bayar->setText(some ? FlexGrid->item(0, 4)->text() : QString());
        bayar->setVisible(some);
        filledLines = int(load->items.size());
        currentLine = 1;
        if (some) bayar->setFocus();
        return Pick::Done;
    }

    QLineEdit *txtkode, *txtnama, *txtket, *total, *tbayar, *rest, *bayar;
    QTableWidget* FlexGrid;
    QPushButton* cmdsimpan;
    // These stay at -1 until the first successful take, which sets filledLines to the item count
    // and currentLine to 1.
    int filledLines = -1, currentLine = -1, picks = 0;

private:
    Database& m_db;
    PartyKind m_kind;
};

}  // namespace bx::test
