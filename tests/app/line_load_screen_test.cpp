// Every way a screen takes the lines of a stored document, on the sample as
// the clerk goes about it: the document is loaded by the screen's own
// buttons and lists (a sales or purchase order corrected, an order
// delivered or received), line 1's
// quantity is typed over and left by Enter or by the click on the save
// button, and the document is saved. Every list and cost price of the items
// is raised first, so a line priced again by a rule shows it: the line keeps
// the price it was loaded with, on the screen and in what the save stores,
// its total the new quantity times that price. The order corrections show
// the hold (the quantity's rule would price them again); a delivery and a
// receipt keep the order's price by the order's own rule and stand guard.
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "line_sweep.h"
#include "purchases/purchase_order.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <functional>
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
    // A document stored first by its own service, when the sample holds none
    // the path can load: its number, the row the list's step clicks.
    std::function<QString(Database&)> prepare = {};
    // The table of the stored lines: only rows the save adds are read.
    const char* table = "";
};

// An open purchase order of 10 PCS of MYK-001 at the agreed 30,000.00, its
// item's purchase price being 34,000.00: nothing received, so "Edit" opens it.
QString agreedPurchaseOrder(Database& db) {
    PurchaseOrderDocument d;
    d.tanggal = clock::today();
    d.kodePemasok = QStringLiteral("S001");
    d.namaPemasok = QStringLiteral("PT Indo Sukses Makmur");
    d.referensi = QStringLiteral("-");
    d.keterangan = QStringLiteral("Harga sepakat");
    d.masa = QStringLiteral("30");
    d.tglKirim = clock::today();
    d.lines.push_back({QStringLiteral("MYK-001"), QStringLiteral("Minyak Goreng Bimoli 2 L"), QStringLiteral("10"),
                       QStringLiteral("PCS"), QStringLiteral("30000"), QStringLiteral("300000")});
    d.subtotal = d.totals = d.sisa = QStringLiteral("300000");
    d.biayaKirim = d.uangMuka = QStringLiteral("0");
    return savePurchaseOrder(db, d).nomor;
}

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
         "SELECT jumlah_order, harga, total FROM dorjual WHERE kode_barang = ? AND jumlah_order = ? AND id > ? "
         "ORDER BY id DESC",
         {},
         "dorjual"},
        {"SaleDeliveredFromOrder",
         "Hopenjualan",
         0,
         {{"Hopenjualan", kFirstRow}, {"Hopenjualan", "cmdpilih"}},
         "Tpenjualan",
         "cmdSimpanPenj",
         "SELECT jumlah, harga, total FROM dpenjualan WHERE kode = ? AND jumlah = ? AND id > ? ORDER BY id DESC",
         // The sample's order sells a line below its cost, which the check of
         // prices below cost would send for approval first.
         [](Database& db) {
             writeSetting(db, QStringLiteral("cekharga"), QStringLiteral("n"));
             return QString();
         },
         "dpenjualan"},
        {"PurchaseReceivedFromOrder",
         "Hopembelian",
         0,
         {{"Hopembelian", kFirstRow}, {"Hopembelian", "cmdpilih"}},
         "TPembelian",
         "cmdsimpan",
         "SELECT jumlah, harga, total FROM dpembelian WHERE kode = ? AND jumlah = ? AND id > ? ORDER BY id DESC",
         {},
         "dpembelian"},
        {"PurchaseOrderCorrected",
         "Hopembelian",
         0,
         {{"Hopembelian", kFirstRow}, {"Hopembelian", "cmdkoreksi"}},
         "TPembelian",
         "cmdupdate",
         "SELECT jumlah_order, harga, total FROM dorbeli WHERE kode_barang = ? AND jumlah_order = ? AND id > ? "
         "ORDER BY id DESC",
         agreedPurchaseOrder,
         "dorbeli"},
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
    // The orders with something left to deliver or receive due today, as
    // their list shows on opening.
    db().exec(QStringLiteral("UPDATE horjual SET tgl_kirim = ? WHERE no_so IN (SELECT no_so FROM dorjual)"),
              {clock::today()});
    db().exec(
        QStringLiteral("UPDATE horbeli SET tgl_kirim = ? WHERE no_po IN (SELECT no_po FROM dorbeli WHERE sisa > 0)"),
        {clock::today()});

    const QString prepared = path.prepare ? path.prepare(db()) : QString();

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
            QTreeWidgetItem* row = list->topLevelItem(0);
            for (int i = 0; !prepared.isEmpty() && i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0).trimmed() == prepared) row = list->topLevelItem(i);
            ASSERT_TRUE(prepared.isEmpty() || row->text(0).trimmed() == prepared) << prepared.toStdString();
            click(list->viewport(), list->visualItemRect(row).center());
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
    ASSERT_NE(grid, nullptr) << "no line was loaded; " << messages.lastText().toStdString();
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
    const qint64 before =
        db().scalar(QStringLiteral("SELECT coalesce(max(id), 0) FROM ") + QString::fromLatin1(path.table)).toLongLong();
    for (int i = 0; i < 4; ++i) messages.answerNext(Answer::Yes);
    click(save);
    if (holder) {
        closeOtherWindows(holder, messages);
        if (LineGrid* shown = filledGrid(holder); shown && shown->cell(1, code).trimmed() == item)
            EXPECT_EQ(parseTypedOr(shown->cell(1, price), -1), loaded) << "the screen shows another price";
    }

    const QVariantList line = db().firstRow(QString::fromLatin1(path.stored), {item, typed, before});
    ASSERT_EQ(line.size(), 3) << "no line of " << item.toStdString() << " with " << typed << " was stored; "
                              << messages.lastText().toStdString();
    EXPECT_DOUBLE_EQ(line[0].toDouble(), typed);
    EXPECT_NEAR(line[1].toDouble(), loaded, 0.005)
        << "the rule's price took the loaded one's place; " << messages.lastText().toStdString();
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
