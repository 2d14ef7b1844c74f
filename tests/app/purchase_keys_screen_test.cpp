// The purchase screen by keys inside the main window: Tab runs from the
// header through the lines to the totals and the buttons and round again;
// the date boxes take a typed date where Tab puts the keys (no read-only
// copy of the date beside them to land in); and an access key pressed while
// the keys stand on the button the program moved them to from a code box
// acts on what the code named.
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/ui/date_box.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class PurchaseKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    static QString named(const QWidget* w) {
        if (!w) return QStringLiteral("(none)");
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }
    // The stops Tab walks from `start` until it is back there (at most 80).
    static QStringList tabRound(QWidget* start) {
        start->setFocus(Qt::TabFocusReason);
        QStringList stops{named(QApplication::focusWidget())};
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == start) break;
            stops << named(QApplication::focusWidget());
        }
        return stops;
    }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
    MessageRecorder messages;
};

// From the view chooser the keys go through the head rows, the kind, the
// references and the due date, then into line 1, on to the supplier's tax
// invoice and the amounts, then the buttons, and back to the top; the
// disabled pickers ("Nomor Order", "Dari No. Transaksi"), the read-only
// boxes and the hidden ones are passed over. The return frame runs so too.
TEST_F(PurchaseKeys, TabRunsFromTheHeaderThroughTheLinesToTheButtons) {
    QWidget* screen = openNamed("TPembelian");
    ASSERT_NE(screen, nullptr);
    const QStringList expected = {// the panel above the frames
                                  "Combo1", "Combo2",
                                  // the header as it reads
                                  "DTPicker1", "txtkode", "Command4", "txtket", "Optbeli", "txtref", "DTPicker2",
                                  // line 1
                                  "tkode", "tnama", "txtjumlah", "Text1", "beli",
                                  // the supplier's tax invoice, the amounts
                                  "txtnofaktur", "txttglfaktur", "txtmasakredit", "txtbiaya", "txtppn", "tjumlah",
                                  // the buttons
                                  "cmdsimpan", "Command7", "Command8", "cmdbaru", "cmdDaftarTran", "cmdkeluar",
                                  "Command5"};
    const QStringList round = tabRound(child<QComboBox>(screen, "Combo1"));
    EXPECT_EQ(round, expected) << round.join(QLatin1Char(' ')).toStdString();

    // Shift+Tab walks the same round backwards.
    QWidget* kode = child(screen, "txtkode");
    kode->setFocus(Qt::TabFocusReason);
    QStringList back;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        back.prepend(named(QApplication::focusWidget()));
    }
    QStringList rotated = expected.mid(expected.indexOf(QStringLiteral("txtkode")));
    rotated += expected.mid(0, expected.indexOf(QStringLiteral("txtkode")));
    EXPECT_EQ(back, rotated) << back.join(QLatin1Char(' ')).toStdString();

    // The return frame the same way: head (the whole return's tick beside
    // it, the purchase's number, its picker disabled until ticked), lines,
    // tax invoice, amounts, buttons ("Cetak" and "Potong Hutang" disabled).
    ASSERT_TRUE(showView(screen, 2, messages));
    const QStringList returned = tabRound(child<QComboBox>(screen, "Combo1"));
    const QStringList returnExpected = {
        "Combo1",   "Combo2",     "DTPicker11", "txtkode1", "Command41",    "txtket1",       "Check1",    "Text51",
        "tkode1",   "txtjumlah1", "Text11",     "beli1",    "txtnofaktur1", "txttglfaktur1", "txtbiaya1", "txtppn1",
        "tjumlahR", "cmdsimpan1", "Cekjumlah2", "cmdbaru1", "cmdkeluar1",   "Command6"};
    EXPECT_EQ(returned, returnExpected) << returned.join(QLatin1Char(' ')).toStdString();
}

// A date typed where Tab puts the keys is the date taken: the purchase's
// "Tanggal" and "Hutang Jatuh Tempo", and the head date of the other screens
// built on the same head rows. No read-only box beside a date box shows its
// date again.
TEST_F(PurchaseKeys, ADateTypedWhereTabPutsTheKeysIsTaken) {
    const struct {
        const char* screen;
        const char* from;  // the stop before the date box
        int key;           // Tab or Shift+Tab from it
        const char* date;
    } cases[] = {
        {"TPembelian", "txtkode", Qt::Key_Backtab, "DTPicker1"},
        {"TPembelian", "txtref", Qt::Key_Tab, "DTPicker2"},
        {"bpiutang", "txtkode", Qt::Key_Backtab, "DTPicker1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.date);
        QWidget* screen = openNamed(c.screen);
        ASSERT_NE(screen, nullptr);
        auto* box = child<DateBox>(screen, c.date);
        ASSERT_NE(box, nullptr);
        QWidget* from = child<QWidget>(screen, c.from);
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key(c.key), c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_EQ(QApplication::focusWidget(), box) << named(QApplication::focusWidget()).toStdString();
        messages.clear();
        QTest::keyClicks(box, QStringLiteral("20042026"));
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->date(), QDate(2026, 4, 20));
        EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
        for (QLineEdit* shadow : box->parentWidget()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
            EXPECT_FALSE(shadow->isVisible() && shadow->isReadOnly() && shadow->text() == box->text())
                << named(shadow).toStdString();
        closeEveryWindow(messages);
    }
}

// The customer's salesman code typed and Enter: the program moves the keys
// on to the salesman picker button ("..."); another code typed over it and
// Enter again, Alt+S pressed on that button saves the customer with the
// salesman the last code named, as a click on "Simpan" would.
TEST_F(PurchaseKeys, AnAccessKeyOnTheButtonTheCodeMovedToReadsTheCode) {
    QWidget* entry = openNamed("Isipelanggan");
    ASSERT_NE(entry, nullptr);
    QLineEdit* kode = child(entry, "txtkode");
    kode->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(kode, QStringLiteral("P901"));
    QTest::keyClick(kode, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Toko Kunci Akses"));
    QLineEdit* account = child(entry, "txtperkiraan");
    account->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(account,
                     db().scalar(QStringLiteral("SELECT perkiraan FROM pelanggan ORDER BY kode LIMIT 1")).toString());
    QTest::keyClick(account, Qt::Key_Return);
    QLineEdit* salesman = child(entry, "kodes");
    salesman->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(salesman, QStringLiteral("SL01"));
    QTest::keyClick(salesman, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), child<QPushButton>(entry, "Command2"));
    EXPECT_EQ(child(entry, "namas")->text(), QStringLiteral("Budi Santoso"));
    // Back into the code, another typed over it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), salesman);
    QTest::keyClick(salesman, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(salesman, QStringLiteral("SL02"));
    QTest::keyClick(salesman, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), child<QPushButton>(entry, "Command2"));
    EXPECT_EQ(child(entry, "namas")->text(), QStringLiteral("Rina Wulandari"));
    messages.clear();
    alt('s');
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah di simpan")) << messages.lastText().toStdString();
    const QVariantList stored =
        db().firstRow(QStringLiteral("SELECT kode_sales, nama_sales FROM pelanggan WHERE kode = 'P901'"));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].toString(), QStringLiteral("SL02"));
    EXPECT_EQ(stored[1].toString(), QStringLiteral("Rina Wulandari"));
}

}  // namespace
