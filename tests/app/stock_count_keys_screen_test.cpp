// "Stock Opname" on the sample, by keys alone as the main window opens it:
// the accounts chosen only where the clerk chose them and named before the
// posting, the grid showing what was stored once "Proses" has run, and a
// second count opening on the stock as it stands, so that Enter over rows
// the clerk did not count posts nothing. Every button of the screen and of
// its account chooser, shown or not yet, has an access key.
#include "core/report_scratch.h"
#include "inventory/stocktake_posting.h"
#include "inventory/ui/penyesuaian.h"
#include "inventory/ui/ppenyesuaian.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/ui/message_box.h"
#include "sample_main_window.h"
#include "support/checked.h"
#include "support/real_questions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

class StockCountKeys : public SampleMainWindowTest {
protected:
    void SetUp() override {
        openMainWindow(QSize(1366, 708));
        keysInMainWindow();
    }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }

    double stock(const QString& kode) {
        return db().scalar(QStringLiteral("SELECT jumlah_akhir FROM barang WHERE kode = ?"), {kode}).toDouble();
    }
    double pending(const QString& kode) {
        return db().scalar(QStringLiteral("SELECT beda FROM barang WHERE kode = ?"), {kode}).toDouble();
    }

    // The screen opened from the menu with the group of `kode` chosen by keys.
    Penyesuaian* openOnGroupOf(const QString& kode) {
        auto* s = qobject_cast<Penyesuaian*>(openScreen(QStringLiteral("Penyesuaian")));
        if (!s) return nullptr;
        QApplication::processEvents();
        const QString group =
            db().scalar(QStringLiteral("SELECT deskripsi_barang FROM barang WHERE kode = ?"), {kode}).toString();
        auto* groups = s->findChild<QComboBox*>(QStringLiteral("Combo1"));
        groups->setFocus();
        for (int i = 0; i < groups->count() && groups->currentText() != group; ++i)
            QTest::keyClick(groups, Qt::Key_Down);
        EXPECT_EQ(groups->currentText(), group);
        return s;
    }
    static QTableWidget* grid(QWidget* s) { return s->findChild<QTableWidget*>(QStringLiteral("flexgrid")); }
    static int rowOf(QWidget* s, const QString& kode) {
        for (int r = 0; r < grid(s)->rowCount(); ++r)
            if (grid(s)->item(r, 1) && grid(s)->item(r, 1)->text() == kode) return r;
        return -1;
    }
    static QString cell(QWidget* s, int row, int column) {
        const QTableWidgetItem* item = grid(s)->item(row, column);
        return item ? item->text() : QString();
    }
    static Ppenyesuaian* chooser() {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* c = qobject_cast<Ppenyesuaian*>(w); c && c->isVisible()) return c;
        return nullptr;
    }
    static QString text(QWidget* s, const char* name) {
        return bx::test::childOf<QLineEdit>(s, QLatin1String(name))->text();
    }

    // The keys in the account's number box: Enter on it empty opens its
    // side's chooser, which opens on no account; Enter then hands nothing
    // back, and the account typed by its number is the one handed back.
    void chooseByKeys(QWidget* s, const char* numberBox, const QString& number) {
        ASSERT_EQ(QApplication::focusWidget(), bx::test::childOf<QLineEdit>(s, QLatin1String(numberBox)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Ppenyesuaian* c = chooser();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(bx::test::childOf<QLineEdit>(c, QStringLiteral("Text1"))->text().isEmpty());
        QTest::keyClick(c->list(), Qt::Key_Return);  // one Enter too many
        ASSERT_EQ(chooser(), c) << "Enter chose an account nobody chose";
        EXPECT_TRUE(text(s, numberBox).isEmpty());
        QTest::keyClicks(c->list(), number);
        QTest::keyClick(c->list(), Qt::Key_Return);
        EXPECT_EQ(chooser(), nullptr);
        EXPECT_EQ(text(s, numberBox), number);
    }

    clock::FixedClock fixed{QDate(2026, 12, 15)};  // the day of the sample's counts
};

// The sample's count waits to be posted (Beras counted 3 short, Gula 2
// over). Recap, the two accounts and "Proses", every step by its key.
TEST_F(StockCountKeys, TheAccountsAreChosenAndNamedBeforePostingAndTheGridShowsWhatWasStored) {
    const QString beras = QStringLiteral("BRS-001");
    const double berasBefore = stock(beras);
    ASSERT_DOUBLE_EQ(pending(beras), -3);
    // Sold since it was counted: the posting takes the 3 found short off the
    // stock as it stands, and books them on the day of the count.
    db().run(QStringLiteral("UPDATE barang SET jumlah_akhir = jumlah_akhir - 5 WHERE kode = ?"), {beras});
    Penyesuaian* s = openOnGroupOf(beras);
    ASSERT_NE(s, nullptr);
    // The grid shows the difference "Proses" posts: the 3 found short, not
    // the count against the stock as it stands now.
    EXPECT_EQ(cell(s, rowOf(s, beras), 8), QStringLiteral("-3"));
    QStringList faults = keylessButtons(s, QStringLiteral("Penyesuaian"));

    alt('s');  // "Rekap selisih"
    ASSERT_FALSE(s->recap().empty()) << messages.lastText().toStdString();
    closeOtherWindows(s, messages);                                        // the recap's print
    bx::test::childOf<QLineEdit>(s, QStringLiteral("Text1"))->setFocus();  // back at the counts
    alt('p');  // "Perkiraan": the keys in the revenue account's number
    ASSERT_TRUE(bx::test::childOf<QGroupBox>(s, QStringLiteral("Frame3"))->isVisible());
    chooseByKeys(s, "t1", QStringLiteral("04.1203"));
    if (Ppenyesuaian* c = chooser()) faults << keylessButtons(c, QStringLiteral("Ppenyesuaian"));
    EXPECT_EQ(text(s, "t2"), QStringLiteral("Pendapatan Lain-lain"));
    chooseByKeys(s, "t3", QStringLiteral("05.1103"));
    EXPECT_EQ(text(s, "t4"), QStringLiteral("Selisih Persediaan"));
    alt('o');  // "OK"
    ASSERT_FALSE(bx::test::childOf<QGroupBox>(s, QStringLiteral("Frame3"))->isVisible()) << "OK has no key";
    const auto proses = s->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_TRUE(proses->isEnabled());

    // Two hurried Enters, on "Proses" and on the program's own question,
    // post nothing: the question waits on "Tidak", and says first that
    // Beras's stock moved since it was counted.
    ASSERT_EQ(QApplication::focusWidget(), proses);
    const double journals = db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal")).toDouble();
    {
        const QStringList asked = bx::test::answerRealQuestions([&] { QTest::keyClick(proses, Qt::Key_Return); },
                                                                bx::test::RealAnswer::Enter);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("Stock barang BRS-001 sudah berubah sejak dihitung.")))
            << asked[0].toStdString();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal")).toDouble(), journals);
        EXPECT_DOUBLE_EQ(pending(beras), -3);
        EXPECT_DOUBLE_EQ(stock(beras), berasBefore - 5);
    }
    // The keys back in the main window, as the desktop gives them back.
    QApplication::setActiveWindow(s->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(s->window()));
    proses->setFocus(Qt::OtherFocusReason);

    messages.clear();
    messages.answerNext(Answer::Yes);
    pressAccessKey(QKeySequence::mnemonic(proses->text())[0].key());
    ASSERT_FALSE(messages.questions().empty());
    const QString question = firstOf(messages.questions()).text;
    for (const char* named : {"04.1203", "Pendapatan Lain-lain", "05.1103", "Selisih Persediaan"})
        EXPECT_TRUE(question.contains(QLatin1String(named))) << named << " not named in: " << question.toStdString();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Proses Selesai !"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT max(tanggal) FROM hjurnal WHERE kode = 'py' AND keterangan = "
                                         "'Stock Opname'"))
                  .toString(),
              QStringLiteral("2026-12-15"));

    // Stored: 3 off the stock as it stood, no difference left; the grid
    // shows just that on every row.
    EXPECT_DOUBLE_EQ(stock(beras), berasBefore - 5 - 3);
    EXPECT_DOUBLE_EQ(pending(beras), 0);
    const int row = rowOf(s, beras);
    ASSERT_GE(row, 0);
    EXPECT_EQ(cell(s, row, 4), formatQuantity(berasBefore - 8));
    for (int r = 0; r < grid(s)->rowCount(); ++r) {
        EXPECT_EQ(cell(s, r, 7), cell(s, r, 4)) << cell(s, r, 1).toStdString();
        EXPECT_EQ(parseTypedOr(cell(s, r, 8), 1), 0) << cell(s, r, 1).toStdString();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// After a posting and a sale, a second count by a clerk who retypes only the
// item he found short and walks the others by Enter: only that item is
// recapped, every other item keeps its stock.
TEST_F(StockCountKeys, ASecondCountOpensOnTheStockAsItStands) {
    const QString beras = QStringLiteral("BRS-001");
    const QString group =
        db().scalar(QStringLiteral("SELECT deskripsi_barang FROM barang WHERE kode = ?"), {beras}).toString();
    // The first count posted, then sales of every item of the group.
    StockRecap first =
        recapStockTaking(db(), {0, group}, CountPlace::Gudang, loginState().userId, reports::runSession());
    ASSERT_FALSE(first.empty());
    postStockTaking(db(), first, {QStringLiteral("04.1203"), {}, {}}, {QStringLiteral("05.1103"), {}, {}});
    db().run(QStringLiteral("UPDATE barang SET jumlah_akhir = jumlah_akhir - 2 WHERE deskripsi_barang = ?"), {group});

    Penyesuaian* s = openOnGroupOf(beras);
    ASSERT_NE(s, nullptr);
    QMap<QString, double> before;
    for (int r = 0; r < grid(s)->rowCount(); ++r) {
        before.insert(cell(s, r, 1), stock(cell(s, r, 1)));
        // The stock as it stands (a stock sold below 0 shows no count).
        const QString shown = stock(cell(s, r, 1)) < 0 ? QString() : cell(s, r, 4);
        EXPECT_EQ(cell(s, r, 7), shown) << cell(s, r, 1).toStdString() << " opens on an old count";
    }
    // Enter down the grid; on Beras 4 fewer than the stock is typed.
    auto* box = s->findChild<QLineEdit*>(QStringLiteral("Text1"));
    box->setFocus();
    const int berasRow = rowOf(s, beras);
    for (int r = 0; r < grid(s)->rowCount(); ++r) {
        if (r == berasRow) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, formatQuantity(before.value(beras) - 4).remove(QLatin1Char(',')));
        }
        QTest::keyClick(box, Qt::Key_Return);
    }
    alt('s');
    ASSERT_EQ(s->recap().rows.size(), 1u) << messages.lastText().toStdString();
    EXPECT_EQ(s->recap().rows.front().kode, beras);
    EXPECT_DOUBLE_EQ(s->recap().rows.front().selisih, -4);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (it.key() != beras) {
            EXPECT_DOUBLE_EQ(pending(it.key()), 0) << it.key().toStdString();
        }
}

}  // namespace

namespace {

// On 2 January the count of 31 December is typed day first into "Tanggal
// Hitung": "31" reads 31/01/2027 on its way, after today, yet only the whole
// day is judged, so it is taken. A day after today is refused once whole,
// the keys stay in the box and Tab leaves it.
TEST_F(StockCountKeys, TheYearEndIsTypedDayFirstInJanuary) {
    const clock::FixedClock january(QDate(2027, 1, 2));
    Penyesuaian* s = openOnGroupOf(QStringLiteral("BRS-001"));
    ASSERT_NE(s, nullptr);
    auto* day = s->findChild<QDateEdit*>(QStringLiteral("DTPicker1"));
    ASSERT_NE(day, nullptr);
    ASSERT_EQ(day->date(), QDate(2027, 1, 2));
    const struct {
        const char* typed;
        QDate expected;
        QString refusal;
    } cases[] = {
        {"31122026", QDate(2026, 12, 31), {}},
        {"31/12/2026", QDate(2026, 12, 31), {}},
        {"03012027", QDate(2026, 12, 31), QStringLiteral("Tanggal Hitung 03/01/2027 sesudah hari ini (02/01/2027) !")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), day);
        QTest::keyClicks(day, QLatin1String(c.typed));
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
        } else {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_TRUE(messages.lastText().startsWith(c.refusal)) << messages.lastText().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), day);
        }
        QTest::keyClick(day, Qt::Key_Tab);
        EXPECT_EQ(day->date(), c.expected);
        EXPECT_NE(QApplication::focusWidget(), day) << "the keys cannot leave \"Tanggal Hitung\"";
        EXPECT_TRUE(s->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(s->countDay(), c.expected);
    }
}

}  // namespace
