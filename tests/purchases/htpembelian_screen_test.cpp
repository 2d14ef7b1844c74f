// The purchase list driven by its controls: the dates, the list and the
// detail, the pick handed to the caller that opened it, the move to the shop
// window with its questions, the rights of the price check and editor; and
// the purchase screen's side: the adjustment pick and the line merge.
#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "masterdata/ui/ubahhargajual.h"
#include "platform/format.h"
#include "platform/ui/report_preview.h"
#include "purchase_save_fixture.h"
#include "purchases/purchase_print.h"
#include "purchases/ui/htpembelian.h"
#include "purchases/ui/tpembelian.h"
#include "support/checked.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

// Fixture for the purchase list: it seeds two items and three purchases over two dates, then turns
// on cashier mode with no denied rights. Its helpers reach controls of the one loaded list by
// their object names.
class HtpembelianScreen : public PurchaseSaveTest {
protected:
    void SetUp() override {
        PurchaseSaveTest::SetUp();
        // E01 starts with 25 in the warehouse and 4 in the shop window, at 12 PCS to a BOX. E02
        // has only 3 in the warehouse, fewer than the 5 bought, so the move to the shop window
        // stops at it.
        db().exec(QStringLiteral(
            "INSERT INTO barang (kode, nama, nunit, bunit, konversi, jumlah_akhir, jumlah_etalase, hpp, harga_jual, "
            "Status) VALUES ('E01', 'Sabun Mandi', 'PCS', 'BOX', 12, 25, 4, 1000, 1300, 'Aktif'), "
            "('E02', 'Sikat Gigi', 'PCS', 'LSN', 12, 3, 0, 400, 600, 'Aktif')"));
        // Three lines on the 15th: 10 PCS of E01 at 1,000, 5 PCS of E02 at 500, and 1 BOX of E01
        // at 12,000. The BOX line is the third grid row checked in the first test.
        addPurchase(QStringLiteral("PT0324A10002"), QDate(2024, 3, 15), QStringLiteral("g"),
                    {{"E01", 10, "PCS", 1000}, {"E02", 5, "PCS", 500}, {"E01", 1, "BOX", 12000}});
        // Status "e" with no lines: it is listed first on the 15th, drawn in red, and leaves the
        // move and print buttons off.
        addPurchase(QStringLiteral("PT0324A10001"), QDate(2024, 3, 15), QStringLiteral("e"), {});
        // Dated the 10th, so it is outside the default one-day range until "DTPicker1" is moved
        // back.
        addPurchase(QStringLiteral("PT0324A10003"), QDate(2024, 3, 10), QStringLiteral("g"), {});
        // Gives the remainder shown in txtsisa: 1,250,000 - 250,000 = 1,000,000.00.
        db().exec(
            QStringLiteral("UPDATE hpembelian SET totals = 1250000, uang_muka = 250000 WHERE nomor = "
                           "'PT0324A10002'"));
        // Cashier mode shows cmdEtalase. An empty deniedBoxes grants every right until a test
        // denies "CEditHpp".
        loginState().cashierMode = true;
        loginState().deniedBoxes.clear();
    }
    // Closes every window a test may leave open, including previews, price editors, purchase
    // screens and the list. This keeps the next test's Htpembelian::loaded from finding a stale
    // list. loginState is shared, so cashier mode is reset here.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<report::ReportPreview*>(w) || qobject_cast<UbahHargaJual*>(w) ||
                qobject_cast<TPembelian*>(w))
                w->close();
        if (Htpembelian* list = Htpembelian::loaded(db())) list->close();
        // Windows released with deleteLater are destroyed only when the posted DeferredDelete
        // events are delivered.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        loginState().cashierMode = false;
        PurchaseSaveTest::TearDown();
    }
    // One dpembelian row. addPurchase stores its total as jumlah x harga, its sisa as the full
    // jumlah, and satuan3 as the unit.
    struct Line {
        const char* kode;
        double jumlah;
        const char* satuan;
        double harga;
    };
    void addPurchase(const QString& nomor, const QDate& tanggal, const QString& status,
                     const std::vector<Line>& lines) {
        db().exec(QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, kode_pemasok, pemasok, keterangan, tipe, "
                                 "cara_bayar, Status) VALUES (?, ?, 'S01', 'PT Sumber Makmur', 'Belanja', 'bl', "
                                 "'Kas', ?)"),
                  {nomor, isoDate(tanggal), status});
        // The item name is chosen from the code, so only E01 and E02 give the right name.
        for (const Line& l : lines)
            db().exec(
                QStringLiteral("INSERT INTO dpembelian (nomor, kode, nama, jumlah, satuan, harga, total, sisa, "
                               "satuan3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {nomor, l.kode, QString::fromLatin1(l.kode) == QLatin1String("E01") ? "Sabun Mandi" : "Sikat Gigi",
                 l.jumlah, l.satuan, l.harga, l.jumlah * l.harga, l.jumlah, l.satuan});
    }
    Htpembelian* list() { return Htpembelian::loaded(db()); }
    template <typename W = QPushButton>
    W* child(const char* name) {
        // findChild searches the whole child tree, so controls inside nested frames are found too.
        W* w = list()->findChild<W*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    QTreeWidget* rows() { return child<QTreeWidget>("ListView1"); }
    // Selects by setCurrentItem rather than by a mouse click; the list still refreshes its detail
    // from the current-item change. FAIL() ends the test when the number is not listed.
    void clickRow(const QString& nomor) {
        for (int r = 0; r < rows()->topLevelItemCount(); ++r)
            if (rows()->topLevelItem(r)->text(0) == nomor) {
                rows()->setCurrentItem(rows()->topLevelItem(r));
                return;
            }
        FAIL() << "not listed: " << nomor.toStdString();
    }
    // Collects only the plain messages, in the order shown. Questions are kept apart in
    // messages.questions().
    QStringList texts() {
        QStringList out;
        for (const auto& m : messages.messages()) out << m.text;
        return out;
    }
};

TEST_F(HtpembelianScreen, ListsTodayShowsTheDetailAndFollowsTheStatus) {
    showPurchaseList(db());
    EXPECT_EQ(list()->windowTitle(), QStringLiteral("Transaksi Pembelian"));
    // The list opens on today's date, which the fixture sets to the 15th, so only the two
    // purchases of that day show.
    EXPECT_EQ(child<QDateEdit>("DTPicker1")->date(), QDate(2024, 3, 15));
    ASSERT_EQ(rows()->topLevelItemCount(), 2);
    EXPECT_EQ(rows()->topLevelItem(0)->text(0), QStringLiteral("PT0324A10001"));
    EXPECT_EQ(rows()->topLevelItem(0)->foreground(0).color(), QColor(Qt::red));
    EXPECT_NE(rows()->topLevelItem(1)->foreground(0).color(), QColor(Qt::red));
    // Cashier mode with the right: offered, but disabled until a purchase is shown.
    EXPECT_TRUE(child("cmdEtalase")->isVisible());
    EXPECT_FALSE(child("cmdEtalase")->isEnabled());
    EXPECT_TRUE(child("Cetak_Gon")->isEnabled());
    EXPECT_TRUE(child("cmd_cek")->isEnabled());
    // Opened as a plain list, none of the three pick buttons is shown.
    for (const char* pick : {"cmdpilih", "cmdpilih2", "Cmd_Costing"}) EXPECT_FALSE(child(pick)->isVisible()) << pick;

    clickRow(QStringLiteral("PT0324A10002"));
    EXPECT_EQ(child<QLabel>("Label7")->text(), QStringLiteral("PT0324A10002"));
    // The remainder comes from the totals and uang_muka set in SetUp, not from the line totals.
    EXPECT_EQ(child<QLineEdit>("txtsisa")->text(), QStringLiteral("1,000,000.00"));
    auto* grid = child<QTableWidget>("flexgrid");
    ASSERT_EQ(grid->rowCount(), 3);
    // Columns 4 and 5 hold the unit and the price of the BOX line.
    EXPECT_EQ(grid->item(2, 4)->text(), QStringLiteral("BOX"));
    EXPECT_EQ(grid->item(2, 5)->text(), QStringLiteral("12,000.00"));
    EXPECT_TRUE(child("cmdEtalase")->isEnabled());
    EXPECT_TRUE(child("cmd_cetak")->isEnabled());

    // Moved already, and without lines.
    clickRow(QStringLiteral("PT0324A10001"));
    EXPECT_FALSE(child("cmdEtalase")->isEnabled());
    EXPECT_FALSE(child("cmd_cetak")->isEnabled());
    EXPECT_EQ(grid->rowCount(), 0);

    // The range takes in the 10th.
    child<QDateEdit>("DTPicker1")->setDate(QDate(2024, 3, 10));
    EXPECT_EQ(child<QLineEdit>("Text1")->text(), QStringLiteral("10/03/2024"));
    ASSERT_EQ(rows()->topLevelItemCount(), 3);
    EXPECT_EQ(rows()->topLevelItem(0)->text(0), QStringLiteral("PT0324A10003"));
}

// Opened for the whole-purchase return: "Sampai" stepped down a day and back
// up refills the list twice while a row is current; a row then clicked with
// the mouse shows its purchase and the pick hands that one back.
TEST_F(HtpembelianScreen, RefillsFromTheDatesThenAClickedRowShowsAndPicks) {
    QStringList taken;
    // Opened as the picker for a return, so only "cmdpilih" hands a purchase back.
    showPurchasePicker(db(), PurchasePickButton::Return, [&](const QString& n) { taken << n; });
    clickRow(QStringLiteral("PT0324A10001"));
    auto* to = child<QDateEdit>("DTPicker2");
    to->setFocus();
    to->setCurrentSection(QDateTimeEdit::DaySection);
    // Stepping "Sampai" to the 14th makes the range 15th to 14th, which holds no purchase, so the
    // list empties.
    QTest::keyClick(to, Qt::Key_Down);
    EXPECT_EQ(to->date(), QDate(2024, 3, 14));
    EXPECT_EQ(rows()->topLevelItemCount(), 0);
    QTest::keyClick(to, Qt::Key_Up);
    EXPECT_EQ(to->date(), QDate(2024, 3, 15));
    ASSERT_EQ(rows()->topLevelItemCount(), 2);

    for (const char* nomor : {"PT0324A10002", "PT0324A10001"}) {
        QTreeWidgetItem* item = nullptr;
        for (int r = 0; r < rows()->topLevelItemCount(); ++r)
            if (rows()->topLevelItem(r)->text(0) == QLatin1String(nomor)) item = rows()->topLevelItem(r);
        ASSERT_NE(item, nullptr) << nomor;
        // A real mouse click at the row's centre, in viewport coordinates, goes through the view's
        // own selection path rather than setCurrentItem.
        QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, rows()->visualItemRect(item).center());
        EXPECT_EQ(child<QLabel>("Label7")->text(), QLatin1String(nomor));
    }
    child("cmdpilih")->click();
    // Only the last row shown is handed back, and only once.
    EXPECT_EQ(taken, QStringList{QStringLiteral("PT0324A10001")});
}

// Enter on a row picks it with the button shown, as in the sales list; the
// list opened as a browser picks nothing on Enter. Escape closes the list.
TEST_F(HtpembelianScreen, EnterOnARowPicksWithTheShownButtonAndEscapeCloses) {
    const struct {
        const char* name;
        PurchasePickButton button;
    } cases[] = {{"return", PurchasePickButton::Return},
                 {"adjustment", PurchasePickButton::Adjustment},
                 {"costing", PurchasePickButton::Costing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList taken;
        // Each pass opens the same list again with a new callback. Enter must reach only that
        // pass's callback.
        showPurchasePicker(db(), c.button, [&](const QString& n) { taken << n; });
        clickRow(QStringLiteral("PT0324A10002"));
        rows()->setFocus();
        QTest::keyClick(rows(), Qt::Key_Return);
        EXPECT_EQ(taken, QStringList{QStringLiteral("PT0324A10002")});
    }
    // QPointer turns null if Escape deletes the list, so both a hidden list and a deleted one can
    // be checked.
    QPointer<Htpembelian> browser = showPurchaseList(db());
    clickRow(QStringLiteral("PT0324A10002"));
    rows()->setFocus();
    QTest::keyClick(rows(), Qt::Key_Return);
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->isVisible());

    browser->activateWindow();
    QApplication::setActiveWindow(browser);
    // The list is waited on until it is active before Escape is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(browser));
    rows()->setFocus();
    QTest::keyClick(rows(), Qt::Key_Escape);
    EXPECT_TRUE(browser.isNull() || !browser->isVisible());
}

TEST_F(HtpembelianScreen, APickGoesOnlyToTheCallerThatOpenedIt) {
    QStringList adjustment, costing;
    showPurchasePicker(db(), PurchasePickButton::Adjustment, [&](const QString& n) { adjustment << n; });
    EXPECT_TRUE(child("cmdpilih2")->isVisible());
    EXPECT_FALSE(child("cmdpilih")->isVisible());
    // Nothing selected: the pick hands nothing and the list stays.
    child("cmdpilih2")->click();
    EXPECT_TRUE(adjustment.isEmpty());
    EXPECT_TRUE(list()->isVisible());

    clickRow(QStringLiteral("PT0324A10002"));
    child("cmdpilih2")->click();
    EXPECT_EQ(adjustment, QStringList{QStringLiteral("PT0324A10002")});
    // A successful pick hides the list without deleting it, so the next picker call reuses it.
    EXPECT_FALSE(list()->isVisible());

    // Opened again for the costing: the same list, still on its row; only the
    // costing's button, and no shelf labels from now on.
    Htpembelian* before = list();
    showPurchasePicker(db(), PurchasePickButton::Costing, [&](const QString& n) { costing << n; });
    // The same object comes back, still on PT0324A10002.
    EXPECT_EQ(list(), before);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(child<QLabel>("Label7")->text(), QStringLiteral("PT0324A10002"));
    EXPECT_FALSE(child("cmdpilih2")->isVisible());
    EXPECT_TRUE(child("Cmd_Costing")->isVisible());
    // Once opened as a picker, "Cetak_Gon" stays off, even after the list later becomes a browser.
    EXPECT_FALSE(child("Cetak_Gon")->isEnabled());
    child("Cmd_Costing")->click();
    EXPECT_EQ(costing, QStringList{QStringLiteral("PT0324A10002")});
    // The adjustment callback is not called again, so the costing pick went only to its own
    // caller.
    EXPECT_EQ(adjustment.size(), 1);

    // The main menu opens it as a browser by the slot's name.
    list()->bindPick(PurchasePickButton::Return, [&](const QString& n) { adjustment << n; });
    EXPECT_FALSE(child("cmdpilih")->isHidden());
    // invokeMethod by name works only because openAsBrowser is a slot or invokable. It returns
    // false if the name is not found.
    EXPECT_TRUE(QMetaObject::invokeMethod(list(), "openAsBrowser"));
    // isHidden checks the explicit hide, whatever the parent's visibility.
    EXPECT_TRUE(child("cmdpilih")->isHidden());
    // As a browser: no pick button at all.
    showPurchaseList(db());
    for (const char* pick : {"cmdpilih", "cmdpilih2", "Cmd_Costing"}) EXPECT_FALSE(child(pick)->isVisible()) << pick;
    EXPECT_FALSE(child("Cetak_Gon")->isEnabled());
}

// Closed, then opened again before the closed list is deleted: the list
// shown is a new one that stays alive, not the one about to go.
TEST_F(HtpembelianScreen, OpenedAgainRightAfterClosingShowsAListThatLives) {
    QPointer<Htpembelian> first = showPurchaseList(db());
    ASSERT_TRUE(first);
    // The close schedules a deferred delete; showPurchaseList is called before it runs.
    first->close();
    QPointer<Htpembelian> again = showPurchaseList(db());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The closed list is gone only after the posted deletes are delivered, and the new one
    // survives them.
    EXPECT_FALSE(first);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());
    clickRow(QStringLiteral("PT0324A10002"));
    EXPECT_EQ(child<QLabel>("Label7")->text(), QStringLiteral("PT0324A10002"));
}

TEST_F(HtpembelianScreen, MoveToTheShopWindowAsksAtAShortLineAndNoStopsThere) {
    showPurchaseList(db());
    clickRow(QStringLiteral("PT0324A10002"));
    // E02 has 3 in the warehouse for 5 bought; then the box of E01 follows.
    messages.answerNext(Answer::No);
    child("cmdEtalase")->click();
    EXPECT_EQ(texts(), (QStringList{"Jumlah stok Sikat Gigi di gudang tidak mencukupi", "Proses selesai !"}));
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(elementAt(messages.questions(), 0).text,
              QStringLiteral("Apakah Anda ingin melanjutkan dengan item barang berikutnya ?"));
    EXPECT_EQ(elementAt(messages.questions(), 0).title, QStringLiteral("Konfirmasi"));
    // 10 PCS of E01 moved first: 25 - 10 = 15 in the warehouse, 4 + 10 = 14 in the shop window.
    // The BOX line after the refused E02 was not moved.
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("E01"), QStringLiteral("jumlah_akhir")), 15);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("E01"), QStringLiteral("jumlah_etalase")), 14);
    // Not all moved: still in the warehouse, and the button stays for a retry.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM hpembelian WHERE nomor = 'PT0324A10002'")).toString(),
              QStringLiteral("g"));
    EXPECT_TRUE(child("cmdEtalase")->isEnabled());

    messages.clear();
    // Enough E02 now, so the retry asks nothing.
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 5 WHERE kode = 'E02'"));
    child("cmdEtalase")->click();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Proses selesai !")});
    // Only the lines not yet moved go this time: 15 - 1 BOX x 12 = 3. The 10 PCS line is not moved
    // twice.
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("E01"), QStringLiteral("jumlah_akhir")), 3);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("E02"), QStringLiteral("jumlah_etalase")), 5);
    EXPECT_FALSE(child("cmdEtalase")->isEnabled());
    // Fully moved: the row turns red like a status "e" purchase, and the button turns off.
    EXPECT_EQ(rows()->currentItem()->foreground(0).color(), QColor(Qt::red));
}

TEST_F(HtpembelianScreen, PriceCheckAndEditorNeedTheRightAndAChosenPurchase) {
    showPurchaseList(db());
    child("cmd_cek")->click();
    // Both buttons refuse with the same message until a purchase is shown.
    EXPECT_EQ(texts(), QStringList{QStringLiteral(" data belum di pilih ...")});
    child("Cetak_Gon")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" data belum di pilih ..."));
    // Double-clicking before any purchase was shown opens nothing.
    list()->onEditPrice(1);
    clickRow(QStringLiteral("PT0324A10002"));
    messages.clear();
    child("cmd_cek")->click();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_NE(report::ReportPreview::find(QStringLiteral("CekHarga")), nullptr);

    // The editor opens for grid row 2, the E02 line, and is filled from that item.
    list()->onEditPrice(2);
    UbahHargaJual* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<UbahHargaJual*>(w); e && e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(bx::test::childOf<QLineEdit>(editor, QStringLiteral("Text1"))->text(), QStringLiteral("E02"));
    EXPECT_EQ(bx::test::childOf<QLineEdit>(editor, QStringLiteral("Text9"))->text(), QStringLiteral("50."));
    EXPECT_EQ(bx::test::childOf<QLabel>(editor, QStringLiteral("Label12"))->text(), QStringLiteral("Cover"));

    // Denying "CEditHpp" blocks both the check and the editor, and each one says so.
    loginState().deniedBoxes.insert(QStringLiteral("CEditHpp"));
    messages.clear();
    child("cmd_cek")->click();
    list()->onEditPrice(1);
    EXPECT_EQ(texts(), (QStringList{" Tidak bisa cek harga jual... keterbatasan hak akses..",
                                    " Tidak bisa edit harga jual... keterbatasan hak akses.."}));
}

TEST_F(HtpembelianScreen, PurchaseScreenTakesTheAdjustedPurchaseAndMergesItsLines) {
    auto* screen = new TPembelian(db());
    screen->show();
    // "Option1" opens the list as the adjustment picker, so the pick below comes back to this
    // screen.
    bx::test::childOf<QRadioButton>(screen, QStringLiteral("Option1"))->click();
    ASSERT_TRUE(list()->isVisible());
    clickRow(QStringLiteral("PT0324A10002"));
    child("cmdpilih2")->click();
    auto box = [&](const char* name) { return bx::test::childOf<QLineEdit>(screen, QLatin1String(name))->text(); };
    EXPECT_EQ(box("Text4"), QStringLiteral("PT0324A10002"));
    EXPECT_EQ(box("txtkode"), QStringLiteral("S01"));
    EXPECT_EQ(box("txtnama"), QStringLiteral("PT Sumber Makmur"));
    // The pick copies the purchase number and its supplier, and sets the note to "Penyesuaian".
    EXPECT_EQ(box("txtket"), QStringLiteral("Penyesuaian"));

    // "..." on an empty grid.
    auto* merge = screen->findChild<QPushButton*>(QStringLiteral("Command8"));
    merge->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Tidak ada data yang di refresh .... "));

    // 2 x 1,000 + 3 x 1,200 + 1 x 1,000 of one item: two lines, still 6,600.00.
    LineGrid* g = screen->purchaseFrame().grid;
    const struct { double jumlah, harga; } typed[] = {{2, 1000}, {3, 1200}, {1, 1000}};
    for (const auto& t : typed) {
        // row() is the line the editors are on. commitLine writes them into it and moves on to the
        // next line.
        const int line = g->row();
        g->editor(1)->setText(QStringLiteral("E01"));
        g->editor(2)->setText(QStringLiteral("Sabun Mandi"));
        g->editor(3)->setText(formatQuantity(t.jumlah));
        g->editor(4)->setText(QStringLiteral("PCS"));
        g->editor(5)->setText(formatStandard(t.harga));
        // The editors cover columns 1 to 5, so the line total in column 6 is set by hand.
        g->setCell(line, 6, formatStandard(t.jumlah * t.harga));
        g->commitLine();
    }
    // txttotal is recomputed from the grid only when htotal is called.
    screen->htotal();
    EXPECT_EQ(box("txttotal"), QStringLiteral("6,600.00"));
    merge->click();
    ASSERT_EQ(g->count(), 2);
    EXPECT_EQ(g->cell(1, 3), QStringLiteral("3"));
    EXPECT_EQ(g->cell(1, 6), QStringLiteral("3,000.00"));
    EXPECT_EQ(g->cell(2, 5), QStringLiteral("1,200.00"));
    EXPECT_EQ(box("txttotal"), QStringLiteral("6,600.00"));
    // After the merge the editors wait on the empty line after the two kept lines.
    EXPECT_EQ(g->row(), 3);
    EXPECT_EQ(lastPurchasePreviewLines(db(), QStringLiteral("A1")).size(), 3u);
}

}  // namespace
