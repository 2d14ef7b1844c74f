// The charges a document proposes from its lines (VAT, freight) and its
// totals follow the lines however a line is finished: Enter, Tab, a click on
// another box, a click on "Simpan" or its access key. On the sample as the
// main window opens the screens, with a sale of its own stored first:
//
//   the sale returned: 40 PCS SUS-001 at 12,900.00 = 516,000.00 and 25 PCS
//   TEH-002 at 6,400.00 = 160,000.00, goods 676,000.00, freight 5,000.00,
//   VAT 11 % = 74,360.00. Ten and three come back: 129,000.00 + 19,200.00 =
//   148,200.00 of goods, the freight 5,000.00 x 148,200 / 676,000 =
//   1,096.1538 -> 1,096.15, the VAT 74,360.00 x 148,200 / 676,000 =
//   16,302.00; the refund 148,200.00 + 1,096.15 + 16,302.00 = 165,598.15.
//
//   a sale typed: 7 PCS SUS-001 at 12,900.00 = 90,300.00, VAT 11 % =
//   9,933.00, freight 1.75 % = 1,580.25, 101,813.25 in all.
//
//   a purchase typed: 7 PCS MYK-001 at 33,000.00 = 231,000.00, VAT 11 % =
//   25,410.00, freight 1.75 % = 4,042.50, 260,452.50 in all.
//
//   a purchase return typed: 3 PCS MYK-001 at 33,000.00 = 99,000.00, the VAT
//   typed by hand 10,890.00 stays, 109,890.00 in all.
#include "core/settings.h"
#include "line_sweep.h"
#include "sales/sale_save.h"
#include "sales/ui/sales_return_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

// Named, not anonymous: the unity build puts this file beside the other sweeps.
namespace charges_follow {

// How the clerk finishes a cell.
enum class Finish { Enter, Tab, ClickElsewhere, ClickSave, AccessKeySave };

const char* nameOf(Finish f) {
    switch (f) {
        case Finish::Enter: return "Enter";
        case Finish::Tab: return "Tab";
        case Finish::ClickElsewhere: return "a click on another box";
        case Finish::ClickSave: return "a click on Simpan";
        case Finish::AccessKeySave: return "Alt+S";
    }
    return "?";
}

bool saves(Finish f) { return f == Finish::ClickSave || f == Finish::AccessKeySave; }

// Each line's quantity finished by `first` (line 1) and `last` (the last
// line); a way that does not save is followed by `save`.
struct Way {
    Finish first;
    Finish last;
    Finish save;
};
const Way kWays[] = {
    {Finish::Enter, Finish::Enter, Finish::ClickSave},  // as the clerk met it
    {Finish::Enter, Finish::Enter, Finish::AccessKeySave},
    {Finish::Tab, Finish::Tab, Finish::ClickSave},
    {Finish::ClickElsewhere, Finish::ClickElsewhere, Finish::AccessKeySave},
    {Finish::Enter, Finish::ClickSave, Finish::ClickSave},
    {Finish::Enter, Finish::AccessKeySave, Finish::AccessKeySave},
    {Finish::Tab, Finish::ClickSave, Finish::ClickSave},
};
// The same for a screen typed one line: its quantity finished by `last`.
const Way kOneLineWays[] = {
    {Finish::Enter, Finish::Enter, Finish::ClickSave},
    {Finish::Tab, Finish::Tab, Finish::AccessKeySave},
    {Finish::ClickElsewhere, Finish::ClickElsewhere, Finish::ClickSave},
    {Finish::Enter, Finish::ClickSave, Finish::ClickSave},
    {Finish::Enter, Finish::AccessKeySave, Finish::AccessKeySave},
};

QString describe(const Way& w) {
    QString s = QStringLiteral("line 1 by %1, the last by %2")
                    .arg(QLatin1String(nameOf(w.first)), QLatin1String(nameOf(w.last)));
    if (!saves(w.last)) s += QStringLiteral(", saved by %1").arg(QLatin1String(nameOf(w.save)));
    return s;
}

class ChargesFollow : public LineSweep {
protected:
    void SetUp() override {
        LineSweep::SetUp();
        // The freight rates of the sale and the purchase, so that freight follows the goods too.
        writeSetting(db(), QStringLiteral("p4"), QStringLiteral("1.75"));
        writeSetting(db(), QStringLiteral("p2"), QStringLiteral("1.75"));
        writeSetting(db(), QStringLiteral("includeppnbeli"), QStringLiteral("n"));
        // Customers with no invoice due by today: a credit sale to one with
        // such an invoice is refused (each sale typed here goes to another).
        db().eachRow(
            QStringLiteral("SELECT kode, nama FROM pelanggan p WHERE status2 = 'a' AND NOT EXISTS (SELECT 1 FROM "
                           "piutang u WHERE u.kode_pelanggan = p.kode AND u.Status = 'b' AND u.jatuh_tempo IS NOT "
                           "NULL AND u.jatuh_tempo <> '' AND u.jatuh_tempo <= ?) ORDER BY kode"),
            {isoDate(clock::today())}, [this](const QSqlQuery& q) {
                customers.push_back({q.value(0).toString(), q.value(1).toString()});
            });
        ASSERT_FALSE(customers.empty());
        customer = {customers[0].first, customers[0].second};
        ASSERT_EQ(customer.size(), 2);
    }

    // The sale a return is made of, stored by the sale's own save, paid in cash.
    QString storeSale() {
        SaleDocument d;
        d.nomor = QStringLiteral("ST0326XX0001");
        d.tanggal = clock::today();
        d.jatuhTempo = clock::today().addDays(30);
        d.kodePelanggan = customer[0].toString();
        d.namaPelanggan = customer[1].toString();
        d.keterangan = QStringLiteral("Penjualan uji");
        d.noRef = QStringLiteral("-");
        const auto add = [&d](const char* kode, double jumlah, double harga) {
            SaleLine l;
            l.kode = QString::fromLatin1(kode);
            l.nama = QStringLiteral("-");
            l.jumlah = jumlah;
            l.satuan = QStringLiteral("PCS");
            l.harga = l.hargaasli = harga;
            l.total = jumlah * harga;
            d.lines.push_back(l);
        };
        add("SUS-001", 40, 12900);
        add("TEH-002", 25, 6400);
        d.total = 676000;
        d.biayaKirim = 5000;
        d.ppn = 74360;
        d.totals = 755360;
        d.tjumlah = 755360;
        d.sisa = 0;
        d.payment = SalePayment::Cash;
        QString nomor;
        EXPECT_NO_THROW(nomor = saveSale(db(), d).nomor);
        return nomor;
    }

    // A screen of the menu at its view `view`, opened as the main window opens it.
    QWidget* openView(const char* name, int view) {
        QWidget* screen = openNamed(name);
        EXPECT_NE(screen, nullptr) << name;
        if (!screen) return nullptr;
        EXPECT_TRUE(showView(screen, view, messages));
        settle();
        return screen;
    }

    // The sale `nomor` picked for the return: "Retur semua barang ..." ticked
    // by a click, the list shown, its row clicked and "Pilih" clicked.
    void pickSale(QWidget* screen, const QString& nomor) {
        click(child<QCheckBox>(screen, "Check1"));
        QWidget* list = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("Htpenjualan") && w->isVisible()) list = w;
        ASSERT_NE(list, nullptr) << "the sales list did not open";
        click(child<QPushButton>(list, "Command1"));
        auto* rows = list->findChild<QTreeWidget*>();
        ASSERT_NE(rows, nullptr);
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < rows->topLevelItemCount(); ++i)
            if (rows->topLevelItem(i)->text(0) == nomor) row = rows->topLevelItem(i);
        ASSERT_NE(row, nullptr) << "the sale is not listed";
        rows->scrollToItem(row);
        click(rows->viewport(), rows->visualItemRect(row).center());
        click(child<QPushButton>(list, "cmdpilih"));
        closeOtherWindows(screen, messages);
    }

    // `text` typed into `box` after a click on it.
    void typeInto(QLineEdit* box, const QString& text) {
        click(box);
        if (QApplication::focusWidget() != box) box->setFocus(Qt::MouseFocusReason);  // offscreen: no active window
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // The quantity of line `line` typed after a click on its cell.
    void typeQuantity(LineGrid* grid, int line, int column, const QString& quantity) {
        clickInto(grid, line, column);
        QLineEdit* editor = grid->editor(column);
        ASSERT_EQ(grid->row(), line);
        if (QApplication::focusWidget() != editor) editor->setFocus(Qt::MouseFocusReason);
        editor->selectAll();
        QTest::keyClicks(editor, quantity);
    }

    // The cell holding the keys finished by `how`.
    void finish(Finish how, QWidget* elsewhere, QAbstractButton* save) {
        for (int i = 0; i < 4; ++i) messages.answerNext(Answer::Yes);
        switch (how) {
            case Finish::Enter: press(Qt::Key_Return); break;
            case Finish::Tab: press(Qt::Key_Tab); break;
            case Finish::ClickElsewhere: click(elsewhere); break;
            case Finish::ClickSave: click(save); break;
            case Finish::AccessKeySave: alt('s'); break;
        }
        settle();
    }

    // The journals of document `nomor` balance; the sums of their debits
    // and credits on the account linked as `link` (0 when none).
    struct Posted {
        double debit = 0;
        double credit = 0;
    };
    Posted posted(const QString& nomor, const char* link) {
        const QString sql = QStringLiteral(
            "SELECT COALESCE(SUM(d.debet), 0), COALESCE(SUM(d.kredit), 0) FROM djurnal d WHERE d.nomor IN (SELECT "
            "nomor FROM hjurnal WHERE no_ref = ?)");
        const QVariantList all = rowOf(db(), sql, {nomor});
        EXPECT_NEAR(all.value(0).toDouble(), all.value(1).toDouble(), 0.005)
            << "the journals of " << nomor.toStdString();
        EXPECT_GT(all.value(0).toDouble(), 0) << "no journal of " << nomor.toStdString();
        const QVariantList on = rowOf(db(),
                                      sql + QStringLiteral(" AND d.perkiraan = (SELECT perkiraan FROM "
                                                           "penghubung WHERE kode = ?)"),
                                      {nomor, QString::fromLatin1(link)});
        return {on.value(0).toDouble(), on.value(1).toDouble()};
    }

    QString latest(const char* table) {
        return db()
            .scalar(QStringLiteral("SELECT nomor FROM %1 ORDER BY id DESC LIMIT 1").arg(QLatin1String(table)))
            .toString();
    }

    // A box's text, as a failure prints it.
    static std::string shown(QWidget* screen, const char* name) { return child(screen, name)->text().toStdString(); }

    int rows(const char* table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }

    QVariantList customer;
    std::vector<std::pair<QString, QString>> customers;
};

// "Retur Penjualan" of a picked sale: ten and three come back, each way a
// clerk finishes the quantities; the freight and VAT shown and booked are
// those of the goods returned, the refund the goods and their charges.
TEST_F(ChargesFollow, APartialSalesReturnBooksTheChargesOfTheGoodsReturnedHoweverItsLinesAreFinished) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(describe(way).toStdString());
        const QString sold = storeSale();
        const int before = rows("hrjual");
        QWidget* screen = openView("Tpenjualan", 2);
        ASSERT_NE(screen, nullptr);
        pickSale(screen, sold);
        auto* frame = screen->findChild<SalesReturnFrame*>();
        ASSERT_NE(frame, nullptr);
        LineGrid* grid = frame->grid();
        ASSERT_EQ(grid->count(), 2);
        EXPECT_EQ(shown(screen, "txtppnR"), "74,360.00");  // the whole sale first
        // The refund of what comes back typed first (the whole sale is more).
        typeInto(child(screen, "tjumlahR"), QStringLiteral("165598.15"));
        press(Qt::Key_Return);
        ASSERT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();

        QWidget* elsewhere = child(screen, "txtketR");
        QAbstractButton* save = child<QPushButton>(screen, "cmdsimpanR");
        typeQuantity(grid, 1, SalesReturnFrame::ColJumlah, QStringLiteral("10"));
        finish(way.first, elsewhere, save);
        typeQuantity(grid, 2, SalesReturnFrame::ColJumlah, QStringLiteral("3"));
        finish(way.last, elsewhere, save);
        if (!saves(way.last)) {
            EXPECT_EQ(shown(screen, "txttotalR"), "148,200.00");
            EXPECT_EQ(shown(screen, "txtbiayaR"), "1,096.15");
            EXPECT_EQ(shown(screen, "txtppnR"), "16,302.00");
            EXPECT_EQ(shown(screen, "totalsR"), "165,598.15");
            EXPECT_EQ(shown(screen, "txtsisaR"), "0.00");
            finish(way.save, elsewhere, save);
        }
        EXPECT_EQ(messages.lastText(), return_message::Saved);
        ASSERT_EQ(rows("hrjual"), before + 1) << messages.lastText().toStdString();
        const QVariantList stored = db().firstRow(
            QStringLiteral("SELECT nomor, no_trans, total, biaya_kirim, ppn, totals FROM hrjual ORDER BY id DESC"));
        ASSERT_EQ(stored.size(), 6);
        EXPECT_EQ(stored[1].toString(), sold);
        EXPECT_DOUBLE_EQ(stored[2].toDouble(), 148200);
        EXPECT_DOUBLE_EQ(stored[3].toDouble(), 1096.15);
        EXPECT_DOUBLE_EQ(stored[4].toDouble(), 16302);
        EXPECT_DOUBLE_EQ(stored[5].toDouble(), 165598.15);
        const QString nomor = stored[0].toString();
        EXPECT_NEAR(posted(nomor, "pj").debit, 16302, 0.005);  // the output VAT taken back
        EXPECT_NEAR(posted(nomor, "bkj").debit, 1096.15, 0.005);
        EXPECT_NEAR(posted(nomor, "kas").credit, 165598.15, 0.005);  // the refund paid out
        closeEveryWindow(messages);
    }
}

// A freight or VAT typed by hand on the return stays while the goods stand
// (a line read through by Enter, a click on another line); once the goods
// change they are proposed again from the goods.
TEST_F(ChargesFollow, AChargeTypedOnAReturnStaysUntilTheGoodsChange) {
    const QString sold = storeSale();
    QWidget* screen = openView("Tpenjualan", 2);
    ASSERT_NE(screen, nullptr);
    pickSale(screen, sold);
    auto* frame = screen->findChild<SalesReturnFrame*>();
    ASSERT_NE(frame, nullptr);
    LineGrid* grid = frame->grid();
    // Ten of line 1: 129,000.00 + 160,000.00 = 289,000.00, VAT 31,790.00.
    typeQuantity(grid, 1, SalesReturnFrame::ColJumlah, QStringLiteral("10"));
    press(Qt::Key_Return);
    EXPECT_EQ(shown(screen, "txtppnR"), "31,790.00");
    typeInto(child(screen, "txtppnR"), QStringLiteral("30000"));
    press(Qt::Key_Return);
    EXPECT_EQ(shown(screen, "txtppnR"), "30,000.00");
    // Line 1 read through to its end by Enter, line 2 opened by a click: the typed VAT stays.
    clickInto(grid, 1, SalesReturnFrame::ColHarga);
    press(Qt::Key_Return);
    clickInto(grid, 2, SalesReturnFrame::ColJumlah);
    press(Qt::Key_Tab);
    EXPECT_EQ(shown(screen, "txtppnR"), "30,000.00");
    EXPECT_EQ(shown(screen, "totalsR"), "321,137.57");  // 289,000.00 + 2,137.57 + 30,000.00
    // Three of line 2: the goods change, the VAT follows them again.
    typeQuantity(grid, 2, SalesReturnFrame::ColJumlah, QStringLiteral("3"));
    press(Qt::Key_Return);
    EXPECT_EQ(shown(screen, "txtppnR"), "16,302.00");
    EXPECT_EQ(shown(screen, "txtbiayaR"), "1,096.15");
    closeEveryWindow(messages);
}

// "Transaksi Penjualan" typed by keys: the quantity finished each way, the
// VAT and freight follow at their rates and the save books them.
TEST_F(ChargesFollow, ASaleBooksTheChargesOfItsLinesHoweverTheyAreFinished) {
    for (const Way& way : kOneLineWays) {
        SCOPED_TRACE(describe(way).toStdString());
        const int before = rows("hpenjualan");
        QWidget* screen = openView("Tpenjualan", 0);
        ASSERT_NE(screen, nullptr);
        const auto& [kode, nama] = customers.front();
        typeInto(child(screen, "txtkode"), kode);
        press(Qt::Key_Return);
        closeOtherWindows(screen, messages);
        ASSERT_EQ(shown(screen, "txtnama"), nama.toStdString());
        typeInto(child(screen, "tkode"), QStringLiteral("SUS-001"));
        press(Qt::Key_Return);
        auto* grid = screen->findChild<LineGrid*>(QStringLiteral("flexgrid"));
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), child(screen, "txtjumlah"));
        EXPECT_EQ(shown(screen, "TxtPPn"), "1,419.00");  // one PCS
        QLineEdit* quantity = child(screen, "txtjumlah");
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("7"));
        QAbstractButton* save = child<QPushButton>(screen, "cmdSimpanPenj");
        finish(way.last, child(screen, "txtket"), save);
        if (!saves(way.last)) {
            EXPECT_EQ(shown(screen, "txttotal"), "90,300.00");
            EXPECT_EQ(shown(screen, "txtbiaya"), "1,580.25");
            EXPECT_EQ(shown(screen, "TxtPPn"), "9,933.00");
            finish(way.save, child(screen, "txtket"), save);
        }
        closeOtherWindows(screen, messages);
        ASSERT_EQ(rows("hpenjualan"), before + 1) << messages.lastText().toStdString();
        const QVariantList stored = db().firstRow(
            QStringLiteral("SELECT nomor, total, biaya_kirim, ppn, totals FROM hpenjualan ORDER BY id DESC"));
        ASSERT_EQ(stored.size(), 5);
        EXPECT_DOUBLE_EQ(stored[1].toDouble(), 90300) << messages.lastText().toStdString();
        EXPECT_DOUBLE_EQ(stored[2].toDouble(), 1580.25);
        EXPECT_DOUBLE_EQ(stored[3].toDouble(), 9933);
        EXPECT_DOUBLE_EQ(stored[4].toDouble(), 101813.25);
        EXPECT_NEAR(posted(stored[0].toString(), "pj").credit, 9933, 0.005);
        // Owed in 30 days, so the next sale to the customer is not refused for it.
        db().exec(QStringLiteral("UPDATE piutang SET jatuh_tempo = ? WHERE no_ref = ?"),
                  {isoDate(clock::today().addDays(30)), stored[0].toString()});
        closeEveryWindow(messages);
    }
}

// "Transaksi Pembelian" typed by keys: the same for the input VAT.
TEST_F(ChargesFollow, APurchaseBooksTheChargesOfItsLinesHoweverTheyAreFinished) {
    for (const Way& way : kOneLineWays) {
        SCOPED_TRACE(describe(way).toStdString());
        const int before = rows("hpembelian");
        QWidget* screen = openView("TPembelian", 0);
        ASSERT_NE(screen, nullptr);
        typeInto(child(screen, "txtkode"), QStringLiteral("S001"));
        press(Qt::Key_Return);
        closeOtherWindows(screen, messages);
        typeInto(child(screen, "tkode"), QStringLiteral("MYK-001"));
        press(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), child(screen, "txtjumlah"));
        QLineEdit* quantity = child(screen, "txtjumlah");
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("7"));
        QAbstractButton* save = child<QPushButton>(screen, "cmdsimpan");
        finish(way.last, child(screen, "txtket"), save);
        if (!saves(way.last)) {
            EXPECT_EQ(shown(screen, "txttotal"), "231,000.00");
            EXPECT_EQ(shown(screen, "txtbiaya"), "4,042.50");
            EXPECT_EQ(shown(screen, "txtppn"), "25,410.00");
            finish(way.save, child(screen, "txtket"), save);
        }
        closeOtherWindows(screen, messages);
        ASSERT_EQ(rows("hpembelian"), before + 1) << messages.lastText().toStdString();
        const QVariantList stored = db().firstRow(
            QStringLiteral("SELECT nomor, total, biaya_kirim, ppn, totals FROM hpembelian ORDER BY id DESC"));
        ASSERT_EQ(stored.size(), 5);
        EXPECT_DOUBLE_EQ(stored[1].toDouble(), 231000) << messages.lastText().toStdString();
        EXPECT_DOUBLE_EQ(stored[2].toDouble(), 4042.5);
        EXPECT_DOUBLE_EQ(stored[3].toDouble(), 25410);
        EXPECT_DOUBLE_EQ(stored[4].toDouble(), 260452.5);
        EXPECT_NEAR(posted(stored[0].toString(), "pb").debit, 25410, 0.005);
        closeEveryWindow(messages);
    }
}

// "Retur Pembelian" typed by keys: its VAT is typed by hand and stays; the
// goods and the grand total follow the lines however they are finished.
TEST_F(ChargesFollow, APurchaseReturnTotalsItsLinesAndKeepsTheVatTypedHoweverTheyAreFinished) {
    for (const Way& way : kOneLineWays) {
        SCOPED_TRACE(describe(way).toStdString());
        const int before = rows("hrbeli");
        QWidget* screen = openView("TPembelian", 2);
        ASSERT_NE(screen, nullptr);
        typeInto(child(screen, "txtkode1"), QStringLiteral("S001"));
        press(Qt::Key_Return);
        closeOtherWindows(screen, messages);
        typeInto(child(screen, "txtket1"), QStringLiteral("Barang rusak"));
        typeInto(child(screen, "txtppn1"), QStringLiteral("10890"));
        press(Qt::Key_Return);
        typeInto(child(screen, "tkode1"), QStringLiteral("MYK-001"));
        press(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), child(screen, "txtjumlah1"));
        QLineEdit* quantity = child(screen, "txtjumlah1");
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("3"));
        QAbstractButton* save = child<QPushButton>(screen, "cmdsimpan1");
        finish(way.last, child(screen, "txtket1"), save);
        if (!saves(way.last)) {
            EXPECT_EQ(shown(screen, "txttotal1"), "99,000.00");
            EXPECT_EQ(shown(screen, "txtppn1"), "10,890.00");
            finish(way.save, child(screen, "txtket1"), save);
        }
        closeOtherWindows(screen, messages);
        ASSERT_EQ(rows("hrbeli"), before + 1) << messages.lastText().toStdString();
        const QVariantList stored =
            db().firstRow(QStringLiteral("SELECT nomor, total, biaya_kirim, ppn, totals FROM hrbeli ORDER BY id DESC"));
        ASSERT_EQ(stored.size(), 5);
        EXPECT_DOUBLE_EQ(stored[1].toDouble(), 99000) << messages.lastText().toStdString();
        EXPECT_DOUBLE_EQ(stored[2].toDouble(), 0);
        EXPECT_DOUBLE_EQ(stored[3].toDouble(), 10890);
        EXPECT_DOUBLE_EQ(stored[4].toDouble(), 109890);
        EXPECT_NEAR(posted(stored[0].toString(), "pb").credit, 10890, 0.005);
        closeEveryWindow(messages);
    }
}

}  // namespace charges_follow
