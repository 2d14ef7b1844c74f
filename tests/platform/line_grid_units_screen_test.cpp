// The unit cell of the line grid: only the item's small and big unit, the
// refusal in each family's wording, the list under the unit editor.
#include "platform/ui/line_grid_units.h"

#include "platform/messages.h"
#include "platform/ui/line_grid.h"
#include "support/checked.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <stdexcept>

using namespace bx;

namespace {

enum { KodeCol, SatuanCol, HargaCol };

const QString kSalesWording = QStringLiteral("Satuan %1 pada baris %2 bukan satuan barang %3 (%4 atau %5) !");
const QString kPurchaseScreenWording = QStringLiteral("Satuan %1 bukan satuan barang %3 (%4 / %5) !");

const UnitChooser::Units kSoap{QStringLiteral("Sabun Mandi"), QStringLiteral("PCS"), QStringLiteral("DUS")};

// A grid of code, unit and price, whose items are known by code.
struct UnitScreen {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    LineGrid* grid = nullptr;
    UnitChooser* units = nullptr;
    std::map<QString, UnitChooser::Units> items{{QStringLiteral("SBN"), kSoap}};
    bool failing = false;
    std::vector<bool> chosen;  // viaEnter of every unit taken from the list
    std::vector<int> noItem;   // the lines the list was asked on without an item

    explicit UnitScreen(bool itemSpelling = false) {
        auto* layout = new QVBoxLayout(window.get());
        using Col = LineGrid::Column;
        grid = new LineGrid(QStringLiteral("grid"),
                            {Col::picker(QStringLiteral("Kode"), QStringLiteral("code"), 80),
                             Col::text(QStringLiteral("Satuan"), QStringLiteral("unit"), 80),
                             Col::amount(QStringLiteral("Harga"), QStringLiteral("price"), 80)},
                            window.get());
        layout->addWidget(grid, 1);
        UnitChooser::Setup setup;
        setup.listName = QStringLiteral("units");
        setup.refusal = kSalesWording;
        setup.title = QStringLiteral("PESAN");
        setup.itemSpelling = itemSpelling;
        setup.unitsOf = [this](int line) -> std::optional<UnitChooser::Units> {
            if (failing) throw std::runtime_error("no database");
            const auto it = items.find(grid->cell(line, KodeCol).trimmed());
            if (it == items.end()) return std::nullopt;
            return it->second;
        };
        setup.chosen = [this](bool viaEnter) { chosen.push_back(viaEnter); };
        setup.listNoItem = [this](int line) { noItem.push_back(line); };
        units = new UnitChooser(grid, SatuanCol, std::move(setup));
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    QLineEdit* editor(int column) const { return grid->editor(column); }
    void put(const QString& code, const QString& unit) {
        editor(KodeCol)->setText(code);
        editor(SatuanCol)->setText(unit);
    }
};

}  // namespace

TEST(UnitChooser, OnlyTheItemsTwoUnitsPassAndTheRefusalIsWordedByTheFamily) {
    struct Case {
        const char* name;
        UnitChooser::Units units;
        QString wording;
        QString typed;
        int line;
        QString refusal;  // empty: accepted
    };
    const Case cases[] = {
        {"the small unit", kSoap, kSalesWording, QStringLiteral("PCS"), 1, {}},
        {"the big unit in another case, with spaces", kSoap, kSalesWording, QStringLiteral(" dus "), 1, {}},
        {"another unit, sales", kSoap, kSalesWording, QStringLiteral(" KTN "), 3,
         QStringLiteral("Satuan KTN pada baris 3 bukan satuan barang Sabun Mandi (PCS atau DUS) !")},
        // The purchase screens name the item by its code and leave the line
        // out: %3 still takes the name, not the line.
        {"another unit, a wording without the line",
         {QStringLiteral("SBN01"), QStringLiteral("PCS"), QStringLiteral("LUSIN")},
         kPurchaseScreenWording,
         QStringLiteral("DUS"),
         4,
         QStringLiteral("Satuan DUS bukan satuan barang SBN01 (PCS / LUSIN) !")},
        // A typed "%2" is text, not a place for the line.
        {"a unit that looks like a marker", kSoap, kSalesWording, QStringLiteral("%2"), 7,
         QStringLiteral("Satuan %2 pada baris 7 bukan satuan barang Sabun Mandi (PCS atau DUS) !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnitChooser::refusal(c.units, c.wording, c.typed, c.line), c.refusal);
    }

    // The list offers the big unit only when it is another one.
    EXPECT_EQ(UnitChooser::offered(kSoap), (QStringList{QStringLiteral("PCS"), QStringLiteral("DUS")}));
    EXPECT_EQ(UnitChooser::offered({QStringLiteral("Air"), QStringLiteral("BTL"), QStringLiteral(" btl")}),
              QStringList{QStringLiteral("BTL")});
    EXPECT_EQ(UnitChooser::offered({QStringLiteral("Air"), QStringLiteral("BTL"), QString()}),
              QStringList{QStringLiteral("BTL")});
}

TEST(UnitChooser, DownOpensTheItemsUnitsAndEnterOrAClickTakesOne) {
    UnitScreen s;
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.window.get()));
    s.put(QStringLiteral("SBN"), QStringLiteral("pcs"));
    s.editor(SatuanCol)->setFocus();
    QTest::keyClick(s.editor(SatuanCol), Qt::Key_Down);
    QListWidget* list = s.units->list();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->objectName(), QStringLiteral("units"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0);  // the unit typed, in any case
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(s.editor(SatuanCol)->text(), QStringLiteral("DUS"));
    EXPECT_EQ(s.grid->cell(1, SatuanCol), QStringLiteral("DUS"));
    EXPECT_EQ(s.chosen, std::vector<bool>{true});

    // Opened on the big unit, a click on the small one takes it.
    s.editor(SatuanCol)->setFocus();
    QTest::keyClick(s.editor(SatuanCol), Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    QListWidgetItem* small = list->item(0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(small).center());
    EXPECT_EQ(s.editor(SatuanCol)->text(), QStringLiteral("PCS"));
    EXPECT_EQ(s.chosen, (std::vector<bool>{true, false}));

    EXPECT_TRUE(s.noItem.empty());

    // A line naming no item opens no list; the screen is told which line.
    s.put(QStringLiteral("???"), QStringLiteral("PCS"));
    s.editor(SatuanCol)->setFocus();
    QTest::keyClick(s.editor(SatuanCol), Qt::Key_Down);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(s.noItem, std::vector<int>{1});
}

TEST(UnitChooser, AcceptRefusesAnotherUnitWithTheScreensTitleAndKeepsTheText) {
    MessageRecorder messages;
    UnitScreen s;
    s.put(QStringLiteral("SBN"), QStringLiteral("KTN"));
    EXPECT_FALSE(s.units->accept(1));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Satuan KTN pada baris 1 bukan satuan barang Sabun Mandi (PCS atau DUS) !"));
    EXPECT_EQ(bx::test::lastOf(messages.messages()).title, QStringLiteral("PESAN"));
    EXPECT_EQ(s.grid->cell(1, SatuanCol), QStringLiteral("KTN"));

    // One of the item's units passes as typed; a line with no item passes
    // (its code is refused on its own); an item that cannot be read does not.
    s.put(QStringLiteral("SBN"), QStringLiteral("dus"));
    EXPECT_TRUE(s.units->accept(1));
    EXPECT_EQ(s.grid->cell(1, SatuanCol), QStringLiteral("dus"));
    s.put(QStringLiteral("???"), QStringLiteral("KTN"));
    EXPECT_TRUE(s.units->accept(1));
    s.failing = true;
    s.put(QStringLiteral("SBN"), QStringLiteral("PCS"));
    EXPECT_FALSE(s.units->accept(1));
    EXPECT_EQ(messages.messages().size(), 2u);  // the storage failure, said once

    // A screen that writes units as the item spells them.
    UnitScreen spelled(true);
    spelled.put(QStringLiteral("SBN"), QStringLiteral(" dus"));
    EXPECT_TRUE(spelled.units->accept(1));
    EXPECT_EQ(spelled.grid->cell(1, SatuanCol), QStringLiteral("DUS"));
}
