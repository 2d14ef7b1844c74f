#pragma once
// The item line grid of the transfer, assembling, costing and estimate
// screens: one LineGrid set up from the screen's ItemGridSetup, with its code,
// quantity, unit and price editors (tkode, txtjumlah, Text1 with the unit list
// List1, jual) and "X" (tombol). Each screen owns its grid and its cursor; a
// pick lands in the line that asked for it.
//
// Columns: 0 "No.", 1 "Kode", 2 "Nama Barang", 3 "Jumlah", 4 "Satuan",
// 5 "Harga Satuan", 6 "Total", 7 the barcode.
#include "masterdata/item_lines.h"

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

namespace bx {

class Database;
class LineGrid;
class UnitChooser;

class ItemLineGrid : public QObject {
public:
    enum Col { ColNo = 0, ColKode, ColNama, ColJumlah, ColSatuan, ColHarga, ColTotal, ColBarcode };

    struct Line {
        QString kode, nama;
        double jumlah = 0;
        QString satuan;
        double harga = 0;
        double total = 0;
        QString barcode;
    };

    ItemLineGrid(Database& db, const ItemGridSetup& setup, QWidget* parent);

    LineGrid* grid() const { return m_grid; }
    UnitChooser* units() const { return m_units; }
    const ItemGridSetup& setup() const { return m_setup; }

    // Before any look-up: false (after the screen's own message) stops it.
    void setGate(std::function<bool()> mayEnter) { m_mayEnter = std::move(mayEnter); }
    // An item the screen refuses as a line: true after its own message.
    void setRefusal(std::function<bool(const QString& kode)> refuses) { m_refuses = std::move(refuses); }
    // The totals changed (the document total, the quantity total).
    void setTotalsChanged(std::function<void(double total, double quantity)> changed) {
        m_totalsChanged = std::move(changed);
    }
    // The stock place the line check reads (the transfer's direction).
    void setStockPlace(std::function<StockPlace()> place) { m_place = std::move(place); }

    // Readies a new document: the lines emptied, rows 1 to 99 numbered and
    // every second one shaded, the editors on line 1.
    void ready();
    // The filled lines, in order.
    std::vector<Line> lines() const;
    double total() const;
    double quantityTotal() const;
    int threshold() const { return m_threshold; }

    // The steps the editors' Enter runs (public for the screens' keys).
    void enterCode();
    void checkLineStock();

private:
    void pick(int line);
    void fillLine(int line, const LineItem& item, LinePrice price);
    void priceLine(int line);
    void totals();
    void numberRows();
    std::optional<LineItem> itemOfLine(int line) const;

    Database& m_db;
    ItemGridSetup m_setup;
    int m_threshold = 0;
    bool m_numbered = false;
    LineGrid* m_grid = nullptr;
    UnitChooser* m_units = nullptr;
    std::function<bool()> m_mayEnter;
    std::function<bool(const QString&)> m_refuses;
    std::function<void(double, double)> m_totalsChanged;
    std::function<StockPlace()> m_place;
};

}  // namespace bx
