// Every way a screen takes the lines of a stored document, on the sample as
// the clerk goes about it: the document is loaded by the screen's own
// buttons and lists (a sales or purchase order corrected, an order
// delivered or received, a sale or a purchase returned), line 1's
// quantity and then its bonus line's (the same item given away at price 0,
// the last line) are typed over, each left
// by Enter or by a click (on the next line, then on the save button), and
// the document is saved. Every list and cost price of the items is raised
// first, so a line priced again by a rule shows it: each line keeps the
// price it was loaded with, 0 included, on the screen and in what the save
// stores, its total the new quantity times that price, and the document's
// total is the sum of its lines. The order corrections show
// the hold (the quantity's rule would price them again); a delivery and a
// receipt keep the order's price by the order's own rule and stand guard.
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "line_sweep.h"
#include "purchases/purchase_order.h"
#include "sales/sale_save.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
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
    // The lines stored for item ? with quantity ? in their order: quantity, price and total.
    const char* stored;
    // A document stored first by its own service, when the sample holds none
    // the path can load: its number, the row the list's step clicks.
    std::function<QString(Database&)> prepare = {};
    // The table of the stored lines: only rows the save adds are read.
    const char* table = "";
    // Gives every document of the path's list a bonus line: its first line
    // again, at price 0.
    const char* bonus = "";
    // The goods total of the document of stored line ? and the sum of its lines.
    const char* sums = "";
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

// A sale paid in cash to return from: 40 PCS of SUS-001 at 12,900.00 =
// 516,000.00 and 4 PCS more given away (price 0), no freight, no VAT.
QString saleWithABonus(Database& db) {
    // A line given away is below its cost: no approval is asked for it here.
    writeSetting(db, QStringLiteral("cekharga"), QStringLiteral("n"));
    SaleDocument d;
    d.tanggal = clock::today();
    d.jatuhTempo = clock::today();
    d.kodePelanggan = QStringLiteral("P001");
    d.namaPelanggan = QStringLiteral("Toko Sumber Rejeki");
    d.keterangan = QStringLiteral("Beli 40 gratis 4");
    d.noRef = QStringLiteral("-");
    for (const double jumlah : {40.0, 4.0}) {
        SaleLine l;
        l.kode = QStringLiteral("SUS-001");
        l.nama = QStringLiteral("-");
        l.jumlah = jumlah;
        l.satuan = QStringLiteral("PCS");
        l.harga = l.hargaasli = jumlah == 40 ? 12900 : 0;
        l.total = jumlah * l.harga;
        d.lines.push_back(l);
    }
    d.total = d.totals = d.tjumlah = 516000;
    d.payment = SalePayment::Cash;
    return saveSale(db, d).nomor;
}

// The sample's purchase PT1226SR0003 (120 PCS of TPG-001 at 11,700.00) made
// today, so that the list of today's purchases shows it, with 12 PCS more
// given away (price 0) beside it.
QString purchaseWithABonus(Database& db) {
    const QString nomor = QStringLiteral("PT1226SR0003");
    db.exec(QStringLiteral("UPDATE hpembelian SET tanggal = ? WHERE nomor = ?"), {clock::today(), nomor});
    db.exec(QStringLiteral("INSERT INTO dpembelian (nomor, kode, nama, jumlah, satuan, harga, total, jml_kembali, "
                           "sisa, satuan2, satuan3) SELECT nomor, kode, nama, 12, satuan, 0, 0, 0, 12, satuan2, "
                           "satuan3 FROM dpembelian WHERE nomor = ?"),
            {nomor});
    return nomor;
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
         "ORDER BY id",
         {},
         "dorjual",
         "INSERT INTO dorjual (no_so, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_kirim, satuan2, sisa, "
         "satuan3, harga, total) SELECT no_so, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_kirim, satuan2, "
         "sisa, satuan3, 0, 0 FROM dorjual WHERE id IN (SELECT min(id) FROM dorjual GROUP BY no_so)",
         "SELECT h.total, (SELECT sum(total) FROM dorjual WHERE no_so = h.no_so) FROM horjual h "
         "WHERE h.no_so = (SELECT no_so FROM dorjual WHERE id = ?)"},
        {"SaleDeliveredFromOrder",
         "Hopenjualan",
         0,
         {{"Hopenjualan", kFirstRow}, {"Hopenjualan", "cmdpilih"}},
         "Tpenjualan",
         "cmdSimpanPenj",
         "SELECT jumlah, harga, total FROM dpenjualan WHERE kode = ? AND jumlah = ? AND id > ? ORDER BY id",
         // The sample's order sells a line below its cost, which the check of
         // prices below cost would send for approval first.
         [](Database& db) {
             writeSetting(db, QStringLiteral("cekharga"), QStringLiteral("n"));
             return QString();
         },
         "dpenjualan",
         "INSERT INTO dorjual (no_so, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_kirim, satuan2, sisa, "
         "satuan3, harga, total) SELECT no_so, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_kirim, satuan2, "
         "sisa, satuan3, 0, 0 FROM dorjual WHERE id IN (SELECT min(id) FROM dorjual GROUP BY no_so)",
         "SELECT h.total, (SELECT sum(total) FROM dpenjualan WHERE nomor = h.nomor) FROM hpenjualan h "
         "WHERE h.nomor = (SELECT nomor FROM dpenjualan WHERE id = ?)"},
        {"PurchaseReceivedFromOrder",
         "Hopembelian",
         0,
         {{"Hopembelian", kFirstRow}, {"Hopembelian", "cmdpilih"}},
         "TPembelian",
         "cmdsimpan",
         "SELECT jumlah, harga, total FROM dpembelian WHERE kode = ? AND jumlah = ? AND id > ? ORDER BY id",
         {},
         "dpembelian",
         "INSERT INTO dorbeli (no_po, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_terima, satuan2, sisa, "
         "satuan3, harga, total) SELECT no_po, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_terima, "
         "satuan2, sisa, satuan3, 0, 0 FROM dorbeli WHERE id IN (SELECT min(id) FROM dorbeli GROUP BY no_po)",
         "SELECT h.total, (SELECT sum(total) FROM dpembelian WHERE nomor = h.nomor) FROM hpembelian h "
         "WHERE h.nomor = (SELECT nomor FROM dpembelian WHERE id = ?)"},
        {"PurchaseOrderCorrected",
         "Hopembelian",
         0,
         {{"Hopembelian", kFirstRow}, {"Hopembelian", "cmdkoreksi"}},
         "TPembelian",
         "cmdupdate",
         "SELECT jumlah_order, harga, total FROM dorbeli WHERE kode_barang = ? AND jumlah_order = ? AND id > ? "
         "ORDER BY id",
         agreedPurchaseOrder,
         "dorbeli",
         "INSERT INTO dorbeli (no_po, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_terima, satuan2, sisa, "
         "satuan3, harga, total) SELECT no_po, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_terima, "
         "satuan2, sisa, satuan3, 0, 0 FROM dorbeli WHERE id IN (SELECT min(id) FROM dorbeli GROUP BY no_po)",
         "SELECT h.total, (SELECT sum(total) FROM dorbeli WHERE no_po = h.no_po) FROM horbeli h "
         "WHERE h.no_po = (SELECT no_po FROM dorbeli WHERE id = ?)"},
        // "Retur semua barang" ticked opens the list of sales.
        {"SaleReturned",
         "Tpenjualan",
         2,
         {{"Tpenjualan", "Check1"},
          {"Htpenjualan", "Command1"},
          {"Htpenjualan", kFirstRow},
          {"Htpenjualan", "cmdpilih"}},
         "Tpenjualan",
         "cmdsimpanR",
         "SELECT jumlah, harga, total FROM drjual WHERE kode = ? AND jumlah = ? AND id > ? ORDER BY id",
         saleWithABonus,
         "drjual",
         "",
         "SELECT h.total, (SELECT sum(total) FROM drjual WHERE nomor = h.nomor) FROM hrjual h "
         "WHERE h.nomor = (SELECT nomor FROM drjual WHERE id = ?)"},
        // "Retur semua barang" ticked opens the list of today's purchases.
        {"PurchaseReturned",
         "TPembelian",
         2,
         {{"TPembelian", "Check1"}, {"Htpembelian", kFirstRow}, {"Htpembelian", "cmdpilih"}},
         "TPembelian",
         "cmdsimpan1",
         "SELECT jumlah, harga, total FROM drbeli WHERE kode = ? AND jumlah = ? AND id > ? ORDER BY id",
         purchaseWithABonus,
         "drbeli",
         "",
         "SELECT h.total, (SELECT sum(total) FROM drbeli WHERE nomor = h.nomor) FROM hrbeli h "
         "WHERE h.nomor = (SELECT nomor FROM drbeli WHERE id = ?)"},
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

TEST_P(LineLoad, LoadedLinesKeepTheirPricesABonusLineItsZeroWhenTheirQuantitiesChangeAndAreSaved) {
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
    if (*path.bonus) db().exec(QString::fromLatin1(path.bonus));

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
    // Line 1 and the bonus line after it: the loaded price, the quantity typed.
    struct Typed {
        int line;
        QString item;
        double loaded;
        double quantity;
    };
    std::vector<Typed> lines;
    for (const int line : {1, grid->count()}) {
        const double was = parseTypedOr(grid->cell(line, quantity), 0);
        ASSERT_GT(was, 0) << "line " << line;
        lines.push_back({line, grid->cell(line, code).trimmed(), parseTypedOr(grid->cell(line, price), -1),
                         was >= 2 ? std::floor(was / 2) : was + 1});
    }
    ASSERT_GT(lines[1].line, 1) << "no bonus line was loaded";
    ASSERT_GT(lines[0].loaded, 0);
    ASSERT_EQ(lines[1].loaded, 0) << "the bonus line was loaded at a price";
    messages.clear();

    // Each line's quantity typed over by keys, then left.
    for (const Typed& t : lines) {
        SCOPED_TRACE(t.line);
        // Lines loaded with the editors hidden open by a click on the line.
        if (!grid->editor(quantity)->isVisible()) clickCell(grid, t.line, quantity);
        clickInto(grid, t.line, quantity);
        ASSERT_EQ(QApplication::focusWidget(), grid->editor(quantity)) << messages.lastText().toStdString();
        ASSERT_EQ(grid->row(), t.line);
        grid->editor(quantity)->selectAll();
        QTest::keyClicks(grid->editor(quantity), formatQuantity(t.quantity));
        if (leave == Leave::Enter) {
            enter();
            closeOtherWindows(holder, messages);
            EXPECT_EQ(parseTypedOr(grid->cell(t.line, price), -1), t.loaded) << "the quantity priced the line again";
            EXPECT_EQ(parseTypedOr(grid->cell(t.line, quantity), -1), t.quantity);
        }
    }
    auto* save = holder->findChild<QAbstractButton*>(QString::fromLatin1(path.save));
    ASSERT_NE(save, nullptr) << path.save;
    const qint64 before =
        db().scalar(QStringLiteral("SELECT coalesce(max(id), 0) FROM ") + QString::fromLatin1(path.table)).toLongLong();
    for (int i = 0; i < 4; ++i) messages.answerNext(Answer::Yes);
    click(save);
    if (holder) {
        closeOtherWindows(holder, messages);
        if (LineGrid* shown = filledGrid(holder); shown && shown->count() == grid->count())
            for (const Typed& t : lines)
                if (shown->cell(t.line, code).trimmed() == t.item)
                    EXPECT_EQ(parseTypedOr(shown->cell(t.line, price), -1), t.loaded)
                        << "the screen shows another price on line " << t.line;
    }

    for (const Typed& t : lines) {
        SCOPED_TRACE(t.line);
        // Line 1 is the first line stored of its item and quantity, the bonus line the last.
        QVariantList line;
        db().eachRow(QString::fromLatin1(path.stored), {t.item, t.quantity, before}, [&](const QSqlQuery& q) {
            if (line.isEmpty() || t.line > 1) line = {q.value(0), q.value(1), q.value(2)};
        });
        ASSERT_EQ(line.size(), 3) << "no line of " << t.item.toStdString() << " with " << t.quantity << " was stored; "
                                  << messages.lastText().toStdString();
        EXPECT_DOUBLE_EQ(line[0].toDouble(), t.quantity);
        EXPECT_NEAR(line[1].toDouble(), t.loaded, 0.005)
            << "the rule's price took the loaded one's place; " << messages.lastText().toStdString();
        EXPECT_NEAR(line[2].toDouble(), std::round(t.quantity * t.loaded * 100) / 100, 0.005);
    }
    // The document's goods total is its lines'.
    const qint64 last =
        db().scalar(QStringLiteral("SELECT max(id) FROM ") + QString::fromLatin1(path.table)).toLongLong();
    const QVariantList sums = db().firstRow(QString::fromLatin1(path.sums), {last});
    ASSERT_EQ(sums.size(), 2);
    EXPECT_NEAR(sums[0].toDouble(), sums[1].toDouble(), 0.005);
}

INSTANTIATE_TEST_SUITE_P(EveryLoad, LineLoad,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(loadPaths().size())),
                                            ::testing::Values(Leave::Enter, Leave::ClickOnSave)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Leave>>& info) {
                             return std::string(loadPaths()[static_cast<size_t>(std::get<0>(info.param))].name) +
                                    (std::get<1>(info.param) == Leave::Enter ? "_LeftByEnter" : "_LeftByAClick");
                         });

}  // namespace
