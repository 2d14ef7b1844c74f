#pragma once
// The unit cell of a line grid: it takes only the units of the line's item,
// its small unit and its big unit. Down in the unit editor opens the list of
// the two below it (Enter or a click takes one); the screen's Enter on the
// unit asks accept(), which refuses any other unit in the screen's own words.
//
//   UnitChooser::Setup units;
//   units.listName = QStringLiteral("List1");
//   units.refusal = QStringLiteral("Satuan %1 pada baris %2 bukan satuan barang %3 (%4 atau %5) !");
//   units.unitsOf = [this](int line) -> std::optional<UnitChooser::Units> { ... the line's item, or nullopt ... };
//   units.chosen = [this](bool viaEnter) { ... price the line in its new unit ... };
//   m_units = new UnitChooser(m_grid, ColSatuan, std::move(units));
//   ...
//   case ColSatuan: if (!m_units->accept(m_grid->row())) return LineGrid::Next::Stay;
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QListWidget;

namespace bx {

class LineGrid;

class UnitChooser : public QObject {
public:
    // The units of an item as the unit cell offers them.
    struct Units {
        QString name;   // what names the item in a refusal (its name, or its code)
        QString small;  // the small unit
        QString big;    // the big unit (may be the small one again)
    };
    struct Setup {
        QString listName;  // objectName of the list of units
        // The refusal of a unit that is neither of the item's: `%1` the unit
        // typed, `%2` the line, `%3` the item's name, `%4` the small unit,
        // `%5` the big unit. Each family of screens words it its own way.
        QString refusal;
        QString title = QStringLiteral("Pesan");  // the refusal's title
        // Shown when the item cannot be read for the list (empty: the
        // storage error itself).
        QString listFailure;
        // The list asked on `line` whose code names no item (empty: no
        // list and nothing said).
        std::function<void(int line)> listNoItem;
        // A unit accepted is written as the item spells it.
        bool itemSpelling = false;
        // The units of the item on `line`; nullopt when the line names no
        // item (any unit passes: the code is refused on its own). May throw.
        std::function<std::optional<Units>(int line)> unitsOf;
        // A unit was taken from the list (by Enter, or else by a click); the
        // unit editor holds it.
        std::function<void(bool viaEnter)> chosen;
    };

    // The chooser of `column` of `grid`; the grid owns it and its list.
    UnitChooser(LineGrid* grid, int column, Setup setup);

    // The units offered: the small one, then the big one when it is another.
    static QStringList offered(const Units& units);
    // The refusal of `typed` on `line` in `wording` (see Setup::refusal);
    // empty when `typed` is one of the item's units (case and spaces aside).
    static QString refusal(const Units& units, const QString& wording, const QString& typed, int line);

    // The unit of `line` checked: false after the refusal was shown (the
    // unit editor keeps the focus, its text selected) or the item could not
    // be read.
    bool accept(int line);
    // Opens the list of the current line's units under the unit editor.
    void showList();
    void hideList();
    QListWidget* list() const { return m_list; }
    // The grid's column of units.
    int column() const { return m_column; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take(bool viaEnter);

    LineGrid* m_grid;
    int m_column;
    Setup m_setup;
    QListWidget* m_list;
};

}  // namespace bx
