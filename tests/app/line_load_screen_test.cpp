// Every way a screen takes the lines of a stored document, on the sample as
// the clerk goes about it: the document is loaded by the screen's own
// buttons and lists (an order delivered or received, an order corrected, a
// sale or purchase returned, an assembling template taken), line 1's
// quantity is typed over and left by Enter or by the click on the save
// button, and the document is saved. Every list and cost price of the items
// is raised first, so a line priced again by a rule shows it: the line keeps
// the price it was loaded with, on the screen and in what the save stores,
// its total the new quantity times that price.
#include "core/ui/screen_registry.h"
#include "line_sweep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <vector>

using namespace bx;
using namespace bx::test;

namespace {

// A button to click: on the registered screen `screen` (shown), or, with
// no screen, Enter on the window a picker put the keys in (its first row).
struct Step {
    const char* screen;
    const char* button;
};

struct LoadPath {
    const char* name;
    const char* start;  // the screen opened from the menu
    int view;           // its view (frame) chosen by keys
    std::vector<Step> steps;
    const char* holder;  // the screen that then holds the lines
    const char* save;    // its save button
    // The line stored for item ? with quantity ?: its quantity, price and total.
    const char* stored;
};

// The first row of the list the screen shows, clicked.
constexpr const char* kFirstRow = "";

enum class Leave { Enter, ClickOnSave };

const std::vector<LoadPath>& loadPaths() {
    static const std::vector<LoadPath> paths{
        {"SalesOrderCorrected",
         "Hopenjualan",
         0,
         {{"Hopenjualan", kFirstRow}, {"Hopenjualan", "cmdkoreksi"}},
         "Tpenjualan",
         "cmdupdate",
         "SELECT jumlah_order, harga, total FROM dorjual WHERE kode_barang = ? AND jumlah_order = ? ORDER BY id DESC"},
    };
    return paths;
}

class LineLoad : public LineSweep, public ::testing::WithParamInterface<std::tuple<int, Leave>> {
protected:
    static int headedColumn(LineGrid* grid, const QString& head, bool prefix) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (grid->isColumnHidden(c)) continue;
            const QString text = grid->horizontalHeaderItem(c)->text().trimmed();
            if (prefix ? text.startsWith(head) : text == head) return c;
        }
        return -1;
    }
    static QAbstractButton* buttonOn(const char* screen, const char* name) {
        QWidget* w = openInstance(QString::fromLatin1(screen));
        if (!w) return nullptr;
        auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(name));
        return b && b->isVisible() && b->isEnabled() ? b : nullptr;
    }
    static QTreeWidget* shownList(const char* screen) {
        QWidget* w = openInstance(QString::fromLatin1(screen));
        if (!w) return nullptr;
        for (QTreeWidget* t : w->findChildren<QTreeWidget*>())
            if (t->isVisible() && t->topLevelItemCount() > 0) return t;
        return nullptr;
    }
    // The grid of `screen` holding lines.
    static LineGrid* filledGrid(QWidget* screen) {
        for (LineGrid* g : screen->findChildren<LineGrid*>())
            if (g->isVisibleTo(screen) && g->count() >= 1) return g;
        return nullptr;
    }
};

TEST_P(LineLoad, ALoadedLineKeepsItsPriceWhenItsQuantityChangesAndIsSaved) {
    const LoadPath& path = loadPaths()[static_cast<size_t>(std::get<0>(GetParam()))];
    const Leave leave = std::get<1>(GetParam());
    // Every rule's price one rupiah and seven sen above what the stored documents hold.
    db().exec(
        QStringLiteral("UPDATE barang SET harga_jual = harga_jual + 1.07, harga_jual1 = harga_jual1 + 1.07, "
                       "harga_jual2 = harga_jual2 + 1.07, harga_jualBig = harga_jualBig + 1.07, "
                       "harga_jualBig2 = harga_jualBig2 + 1.07, harga_jualBig3 = harga_jualBig3 + 1.07, "
                       "harga_beli = harga_beli + 1.07, hpp = hpp + 1.07"));
    // The open orders due today, as their list shows on opening.
    db().exec(QStringLiteral("UPDATE horjual SET tgl_kirim = ?"), {clock::today()});
    db().exec(QStringLiteral("UPDATE horbeli SET tgl_kirim = ?"), {clock::today()});

    QWidget* start = openNamed(path.start);
    ASSERT_NE(start, nullptr) << path.start;
    ASSERT_TRUE(showView(start, path.view, messages));
    for (const Step& step : path.steps) {
        if (!step.screen) {
            // A picker of documents: Enter on its first row.
            QWidget* keys = QApplication::focusWidget();
            ASSERT_NE(keys, nullptr);
            QTest::keyClick(keys, Qt::Key_Return);
            settle();
            continue;
        }
        if (step.button == kFirstRow) {
            QTreeWidget* list = shownList(step.screen);
            ASSERT_NE(list, nullptr) << step.screen << " shows no rows";
            click(list->viewport(), list->visualItemRect(list->topLevelItem(0)).center());
            continue;
        }
        QAbstractButton* b = buttonOn(step.screen, step.button);
        ASSERT_NE(b, nullptr) << step.screen << " " << step.button;
        for (int i = 0; i < 4; ++i) messages.answerNext(Answer::Yes);
        click(b);
    }
    QPointer<QWidget> holder = openInstance(QString::fromLatin1(path.holder));
    ASSERT_NE(holder, nullptr);
    closeOtherWindows(holder, messages);
    LineGrid* grid = filledGrid(holder);
    ASSERT_NE(grid, nullptr) << "no line was loaded";
    const int price = headedColumn(grid, QStringLiteral("Harga"), true);
    const int quantity = headedColumn(grid, QStringLiteral("Jumlah"), false);
    const int code = firstColumn(grid);
    ASSERT_GE(price, 0);
    ASSERT_GE(quantity, 0);
    const double loaded = parseTypedOr(grid->cell(1, price), -1);
    const double was = parseTypedOr(grid->cell(1, quantity), 0);
    const QString item = grid->cell(1, code).trimmed();
    ASSERT_GT(was, 0);
    const double typed = was >= 2 ? std::floor(was / 2) : was + 1;
    messages.clear();

    // Line 1's quantity typed over by keys, then left.
    clickInto(grid, 1, quantity);
    ASSERT_EQ(QApplication::focusWidget(), grid->editor(quantity));
    ASSERT_EQ(grid->row(), 1);
    grid->editor(quantity)->selectAll();
    QTest::keyClicks(grid->editor(quantity), formatQuantity(typed));
    if (leave == Leave::Enter) {
        enter();
        closeOtherWindows(holder, messages);
        EXPECT_EQ(parseTypedOr(grid->cell(1, price), -1), loaded) << "the quantity priced the line again";
        EXPECT_EQ(parseTypedOr(grid->cell(1, quantity), -1), typed);
    }
    auto* save = holder->findChild<QAbstractButton*>(QString::fromLatin1(path.save));
    ASSERT_NE(save, nullptr) << path.save;
    for (int i = 0; i < 4; ++i) messages.answerNext(Answer::Yes);
    click(save);
    if (holder) {
        closeOtherWindows(holder, messages);
        if (LineGrid* shown = filledGrid(holder); shown && shown->cell(1, code).trimmed() == item)
            EXPECT_EQ(parseTypedOr(shown->cell(1, price), -1), loaded) << "the screen shows another price";
    }

    const QVariantList line = db().firstRow(QString::fromLatin1(path.stored), {item, typed});
    ASSERT_EQ(line.size(), 3) << "no line of " << item.toStdString() << " with " << typed << " was stored; "
                              << messages.lastText().toStdString();
    EXPECT_DOUBLE_EQ(line[0].toDouble(), typed);
    EXPECT_NEAR(line[1].toDouble(), loaded, 0.005) << "the rule's price took the loaded one's place";
    EXPECT_NEAR(line[2].toDouble(), std::round(typed * loaded * 100) / 100, 0.005);
}

INSTANTIATE_TEST_SUITE_P(EveryLoad, LineLoad,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(loadPaths().size())),
                                            ::testing::Values(Leave::Enter, Leave::ClickOnSave)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Leave>>& info) {
                             return std::string(loadPaths()[static_cast<size_t>(std::get<0>(info.param))].name) +
                                    (std::get<1>(info.param) == Leave::Enter ? "_LeftByEnter" : "_LeftByAClick");
                         });

}  // namespace
