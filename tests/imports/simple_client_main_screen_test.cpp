// The Marivolta import screen against the local stand-in of the service, on
// the sample company: fetching, choosing an entry, the grids and panels, when
// the import may run, and the import itself.
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "imports/mvt_client.h"
#include "imports/ui/imports_screens.h"
#include "imports/ui/simple_client_main.h"
#include "mvt_fake_service.h"
#include "platform/clock.h"
#include "support/checked.h"
#include "support/open_windows.h"
#include "support/test_db.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// Each test starts from the sample company with every script run, user AD signed in, the clock
// fixed at 3 February 2026 09:00 and setting c3 pointing at the local service, so the proposed
// number and the date box come out the same on every run.
class SimpleClientMainScreen : public DbTest {
protected:
    // A fatal failure in SetUp, such as the service failing to listen, makes gtest skip the test
    // body; the address is written to c3 only after listen succeeds, since it comes from the
    // listening service.
    void SetUp() override {
        runEverySampleScript(db());
        resetLoginState();
        loginState().userId = QStringLiteral("AD");
        // The fixed clock makes Text7 read 03/02/2026 and the proposed journal number carry 0226.
        clock::setFixed(QDateTime(QDate(2026, 2, 3), QTime(9, 0)));
        ASSERT_TRUE(service.listen());
        // The screen reads its server address from setting c3; two tests overwrite it before
        // opening the screen.
        writeSetting(db(), QStringLiteral("c3"), service.baseAddress());
        registerImportsScreens(db());
    }
    // closeOpenWindows is given the message recorder, so any message raised while screens close
    // goes to it; the clock and login are then undone so the next test sees neither.
    void TearDown() override {
        closeOpenWindows(messages);
        clock::clearFixed();
        resetLoginState();
    }
    // qobject_cast yields null when the opened screen is missing or of another class, which the
    // first test checks.
    SimpleClientMain* open() { return qobject_cast<SimpleClientMain*>(openScreen(QStringLiteral("SimpleClientMain"))); }
    template <typename W = QLineEdit>
    static W* child(QWidget* s, const char* name) {
        // The widget is passed through found together with its name, so a failed lookup can be
        // reported by name.
        W* w = s->findChild<W*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    // A cell with no QTableWidgetItem reads as an empty string instead of dereferencing null.
    static QString cell(QWidget* s, const char* grid, int row, int column) {
        const QTableWidgetItem* item = child<QTableWidget>(s, grid)->item(row, column);
        return item ? item->text() : QString();
    }
    static QString panel(QWidget* s, const char* name) { return child<QPlainTextEdit>(s, name)->toPlainText(); }
    // Polls every 20 ms while Qt processes events, for at most 10 seconds; done is checked once
    // more after the loop, so a condition met during the last wait still counts.
    static bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 10000) QTest::qWait(20);
        return done();
    }
    // Fetches the list and clicks entry `row`; waits for both of its answers.
    void chooseEntry(QWidget* s, int row) {
        // The list fetch must have filled FlexGrid with its two rows before any row can be
        // clicked.
        QTest::mouseClick(child<QPushButton>(s, "cmdQuery"), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return child<QTableWidget>(s, "FlexGrid")->rowCount() == 2; }));
        // Counting from here lets the wait see exactly the two requests the click sends, and the
        // cleared override cursor shows the screen has finished handling them.
        const size_t before = service.requests().size();
        clickRow(s, row);
        ASSERT_TRUE(waitFor(
            [&] { return service.requests().size() == before + 2 && QApplication::overrideCursor() == nullptr; }));
    }
    // Clicks column 1 because column 0 is hidden in every grid, so its rectangle has no width to
    // click in.
    static void clickRow(QWidget* s, int row) {
        auto* grid = child<QTableWidget>(s, "FlexGrid");
        const QRect cellRect = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellRect.center());
    }
    int count(const char* table) { return rowCount(db(), QString::fromLatin1(table)); }

    // One service per test, listening from SetUp; tests shape its answers with setReceivables,
    // setDetail and holdDetail.
    MvtFakeService service;
};

}  // namespace

TEST_F(SimpleClientMainScreen, OpensWithTheSettingsTheProposedNumberAndItsGrids) {
    SimpleClientMain* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Impot Jurnal Marivolta"));
    // The next number of the user's "GL" counter, for February 2026.
    EXPECT_EQ(child(s, "txtnomor")->text(),
              QStringLiteral("GL0226AD%1")
                  .arg(readCounter(db(), Counter::GL, QStringLiteral("AD")) + 1, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(child(s, "Text19")->text(), QStringLiteral("brantolex"));
    // Text2 is a password field, so its text is never shown.
    EXPECT_EQ(child(s, "Text2")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child(s, "txtref")->text(), QStringLiteral("-"));
    EXPECT_EQ(child(s, "Text7")->text(), QStringLiteral("03/02/2026"));
    EXPECT_FALSE(child<QPushButton>(s, "Command2")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(s, "Command1")->isEnabled());
    EXPECT_TRUE(child<QGroupBox>(s, "Frame1")->isHidden());
    // All three grids hide column 0 and open empty.
    for (const char* grid : {"FlexGrid", "FlexGrid1", "FlexGrid2"}) {
        EXPECT_TRUE(child<QTableWidget>(s, grid)->isColumnHidden(0)) << grid;
        EXPECT_EQ(child<QTableWidget>(s, grid)->rowCount(), 0) << grid;
    }
    auto* detail = child<QTableWidget>(s, "FlexGrid1");
    EXPECT_EQ(detail->horizontalHeaderItem(3)->text(), QStringLiteral("Tanggal "));
    // 2500 / 15 is 166 under integer division.
    EXPECT_EQ(detail->columnWidth(5), 2500 / 15);
    EXPECT_EQ(child<QTableWidget>(s, "FlexGrid2")->horizontalHeaderItem(3)->text(), QStringLiteral("Kode "));
    // Frame1 is hidden when the screen opens and becomes visible once Command3 is clicked.
    QTest::mouseClick(child<QPushButton>(s, "Command3"), Qt::LeftButton);
    EXPECT_FALSE(child<QGroupBox>(s, "Frame1")->isHidden());
}

TEST_F(SimpleClientMainScreen, AnEntryIsFetchedShownAndImported) {
    SimpleClientMain* s = open();
    chooseEntry(s, 0);
    EXPECT_EQ(child(s, "Text1")->text(), QStringLiteral("101"));
    EXPECT_EQ(child(s, "Text3")->text(), QStringLiteral("2026-01-31"));
    EXPECT_EQ(child(s, "txtket")->text(), QStringLiteral("Penjualan MVT 2026-01-31"));
    // Entry 101 brings three detail lines.
    ASSERT_EQ(child<QTableWidget>(s, "FlexGrid1")->rowCount(), 3);
    EXPECT_EQ(cell(s, "FlexGrid1", 1, 4), QStringLiteral("01.1201"));
    EXPECT_EQ(cell(s, "FlexGrid1", 1, 6), QStringLiteral("750,000.50"));
    // 1,500,000 + 750,000.50 = 2,250,000.50 on each side; 500,000 + 250,000.50 owed.
    EXPECT_EQ(child(s, "Text4")->text(), QStringLiteral("2,250,000.50"));
    EXPECT_EQ(child(s, "Text5")->text(), QStringLiteral("2,250,000.50"));
    // FlexGrid2 puts AR- before the note number in column 4.
    EXPECT_EQ(cell(s, "FlexGrid2", 0, 4), QStringLiteral("AR- Nota MVT-0131-01"));
    EXPECT_EQ(child(s, "Text6")->text(), QStringLiteral("750,000.50"));
    // txtJSON1 holds the detail answer laid out with a four-space indent.
    EXPECT_TRUE(panel(s, "txtJSON1").startsWith(QStringLiteral("{\n    \"data\": [")));
    for (const char* name : {"txtJSON", "txtJSON1", "txtJSON2"})
        EXPECT_FALSE(panel(s, name).contains(QStringLiteral("tangerine4817"))) << name;
    ASSERT_TRUE(child<QPushButton>(s, "Command2")->isEnabled());

    // The number is read before the click because a successful import deletes the screen.
    const QString shown = child(s, "txtnomor")->text();
    QPointer<SimpleClientMain> screen(s);
    QTest::mouseClick(child<QPushButton>(s, "Command2"), Qt::LeftButton);
    // Deferred deletes happen only when events are processed; sending them here lets the QPointer
    // see the screen gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(messages.lastText(), QStringLiteral("Import Success !"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    // The journal header is dated the fixed clock's day, not the entry's 2026-01-31, with kode um
    // and status e.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT tanggal, no_ref, keterangan, jumlah, kode, status FROM hjurnal "
                                              "WHERE nomor = '%1'")
                                   .arg(shown)),
              (std::vector<QString>{QStringLiteral("2026-02-03|-|Penjualan MVT 2026-01-31|2250000.500000|um|e")}));
    // Each receivable line becomes its own piutang row, no_ref import-mvt, open for its whole
    // amount.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT kode_pelanggan, debet, sisa, no_ref FROM piutang "
                                              "WHERE no_ref = 'import-mvt' ORDER BY nomor")),
              (std::vector<QString>{QStringLiteral("P001|500000.000000|500000.000000|import-mvt"),
                                    QStringLiteral("P004|250000.500000|250000.500000|import-mvt")}));
}

TEST_F(SimpleClientMainScreen, TheImportWaitsForBothAnswersOfTheEntryChosenLast) {
    SimpleClientMain* s = open();
    QTest::mouseClick(child<QPushButton>(s, "cmdQuery"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return child<QTableWidget>(s, "FlexGrid")->rowCount() == 2; }));
    EXPECT_FALSE(child<QPushButton>(s, "cmdQuery")->isEnabled());  // once per opening
    // With 101's detail held back, only its receivables answer arrives (two rows in FlexGrid2) and
    // the import stays off.
    service.holdDetail(QStringLiteral("101"));
    clickRow(s, 0);
    ASSERT_TRUE(waitFor([&] { return child<QTableWidget>(s, "FlexGrid2")->rowCount() == 2; }));
    EXPECT_FALSE(child<QPushButton>(s, "Command2")->isEnabled());
    // Entry 102 chosen while 101's lines are still on their way; they come late.
    clickRow(s, 1);
    // 102's two detail lines arrive while 101's are still held.
    ASSERT_TRUE(waitFor([&] { return child<QTableWidget>(s, "FlexGrid1")->rowCount() == 2; }));
    service.releaseHeld();
    // The late lines of 101 arrive and are dropped.
    ASSERT_TRUE(waitFor([&] { return s->client().findChildren<QNetworkReply*>().isEmpty(); }));
    // FlexGrid1 still shows 102's lines: the late answer of 101 did not overwrite them.
    EXPECT_EQ(cell(s, "FlexGrid1", 0, 4), QStringLiteral("06.1102"));
    EXPECT_EQ(child(s, "Text4")->text(), QStringLiteral("350,000.00"));
    // 102's receivables answer is empty, so FlexGrid2 no longer shows 101's two rows.
    EXPECT_EQ(child<QTableWidget>(s, "FlexGrid2")->rowCount(), 0);
    EXPECT_EQ(child(s, "Text6")->text(), QStringLiteral("0.00"));  // an empty "data"
    // Both answers of the last entry chosen are in, so the import is allowed.
    EXPECT_TRUE(child<QPushButton>(s, "Command2")->isEnabled());
}

TEST_F(SimpleClientMainScreen, FailedAnswersFillNoGridAndKeepTheImportOff) {
    // The receivables answer is no JSON; the detail answer arrives whole.
    service.setReceivables(QStringLiteral("2026-01-31"), MvtFakeService::json("{\"data\":[1,]"));
    SimpleClientMain* s = open();
    chooseEntry(s, 0);
    // The detail grid fills even though the receivables answer failed.
    EXPECT_EQ(child<QTableWidget>(s, "FlexGrid1")->rowCount(), 3);
    EXPECT_EQ(child<QTableWidget>(s, "FlexGrid2")->rowCount(), 0);
    // The parse error is written into txtJSON2 in place of the answer.
    EXPECT_TRUE(panel(s, "txtJSON2").startsWith(QStringLiteral("Error parsing JSON:")));
    EXPECT_FALSE(child<QPushButton>(s, "Command2")->isEnabled());
    // Command1 is on after an entry has been chosen, even with one answer failed.
    EXPECT_TRUE(child<QPushButton>(s, "Command1")->isEnabled());

    // A 404 for the detail lines: the text in its box, no grid, no import.
    service.setDetail(QStringLiteral("102"), {404, "Not Found", "{}"});
    clickRow(s, 1);
    // The 404 shows as its reason phrase, then Status and the code.
    ASSERT_TRUE(waitFor([&] { return panel(s, "txtJSON1") == QStringLiteral("Not Found Status 404"); }));
    // The restored cursor shows the screen has finished with the failed request before the grid is
    // checked.
    ASSERT_TRUE(waitFor([&] { return QApplication::overrideCursor() == nullptr; }));
    // FlexGrid1 no longer holds entry 101's three lines.
    EXPECT_EQ(child<QTableWidget>(s, "FlexGrid1")->rowCount(), 0);
    EXPECT_FALSE(child<QPushButton>(s, "Command2")->isEnabled());
}

// A valid receivables answer with a NUL byte and a page behind it is
// refused whole: its text says where, no grid, no import.
TEST_F(SimpleClientMainScreen, AnAnswerWithANulByteAndMoreTextIsRefusedWhole) {
    // The text up to the NUL is valid JSON on its own; the error ending in Expecting end of text
    // shows the bytes after the object were read and refused.
    service.setReceivables(QStringLiteral("2026-01-31"),
                           MvtFakeService::json(QByteArray(R"({"data":[]})") + QByteArray(1, '\0') +
                                                QByteArray("<html>502 Bad Gateway</html>")));
    SimpleClientMain* s = open();
    chooseEntry(s, 0);
    EXPECT_EQ(child<QTableWidget>(s, "FlexGrid1")->rowCount(), 3);
    EXPECT_EQ(child<QTableWidget>(s, "FlexGrid2")->rowCount(), 0);
    EXPECT_TRUE(panel(s, "txtJSON2").startsWith(QStringLiteral("Error parsing JSON:")));
    EXPECT_TRUE(panel(s, "txtJSON2").endsWith(QStringLiteral("Expecting end of text")));
    EXPECT_FALSE(child<QPushButton>(s, "Command2")->isEnabled());
}

TEST_F(SimpleClientMainScreen, ASecondImportOfOneEntryAsksFirstAndNoWritesNothing) {
    SimpleClientMain* s = open();
    chooseEntry(s, 1);
    // The first import of entry 102 succeeds and deletes the screen, so a new one is opened below.
    QTest::mouseClick(child<QPushButton>(s, "Command2"), Qt::LeftButton);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Import Success !"));
    // The journal count after the first import is what the refused second import must leave
    // unchanged.
    const int journals = count("hjurnal");

    s = open();
    chooseEntry(s, 1);
    // The answer is queued before the click because the question is asked during it.
    messages.answerNext(Answer::No);
    QTest::mouseClick(child<QPushButton>(s, "Command2"), Qt::LeftButton);
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(elementAt(messages.questions(), 0).title, QStringLiteral("Konfirmasi"));
    // The question names the entry number, 102.
    EXPECT_TRUE(elementAt(messages.questions(), 0).text.contains(QStringLiteral("102")));
    EXPECT_EQ(count("hjurnal"), journals);
    // mvt_import still holds a single row, the one written by the first import.
    EXPECT_EQ(count("mvt_import"), 1);
    // Answering No leaves the screen open.
    EXPECT_FALSE(s->isHidden());
}

TEST_F(SimpleClientMainScreen, AnEmptyAddressRefusesTheFetch) {
    writeSetting(db(), QStringLiteral("c3"), QString());
    SimpleClientMain* s = open();
    QTest::mouseClick(child<QPushButton>(s, "cmdQuery"), Qt::LeftButton);
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Alamat server Marivolta belum diisi !")));
    // The fetch is refused before anything is sent: cmdQuery stays on and the service saw no
    // request.
    EXPECT_TRUE(child<QPushButton>(s, "cmdQuery")->isEnabled());
    EXPECT_TRUE(service.requests().empty());
}

// An address of another machine without https://: nothing is sent until the
// user agrees, and he is asked once per opening.
TEST_F(SimpleClientMainScreen, AnUnencryptedAddressIsSentToOnlyWhenTheUserAgrees) {
    // (A documentation address: the request never gets an answer.)
    writeSetting(db(), QStringLiteral("c3"), QStringLiteral("http://192.0.2.1:9"));
    SimpleClientMain* s = open();
    // Messages raised while opening are cleared so the question count starts at zero.
    messages.clear();
    messages.answerNext(Answer::No);
    QTest::mouseClick(child<QPushButton>(s, "cmdQuery"), Qt::LeftButton);
    ASSERT_EQ(messages.questions().size(), 1u);
    // The question text is built by mvtInTheClearQuestion from the address itself.
    EXPECT_EQ(elementAt(messages.questions(), 0).text, mvtInTheClearQuestion(QStringLiteral("http://192.0.2.1:9")));
    // After No, nothing is sent and the fetch button stays on for another try.
    EXPECT_TRUE(child<QPushButton>(s, "cmdQuery")->isEnabled());
    EXPECT_TRUE(s->client().findChildren<QNetworkReply*>().isEmpty());

    messages.answerNext(Answer::Yes);
    QTest::mouseClick(child<QPushButton>(s, "cmdQuery"), Qt::LeftButton);
    // The second click asks again, so the earlier No was not remembered; Yes disables cmdQuery.
    EXPECT_EQ(messages.questions().size(), 2u);
    EXPECT_FALSE(child<QPushButton>(s, "cmdQuery")->isEnabled());
    // The list request stays pending.
    EXPECT_EQ(s->client().findChildren<QNetworkReply*>().size(), 1);
    // The entry's two requests go without asking again.
    child(s, "Text1")->setText(QStringLiteral("101"));
    child<QPushButton>(s, "Command1")->setEnabled(true);
    QTest::mouseClick(child<QPushButton>(s, "Command1"), Qt::LeftButton);
    EXPECT_EQ(messages.questions().size(), 2u);
    // Two more replies, the entry's detail and receivables requests, with no new question.
    EXPECT_EQ(s->client().findChildren<QNetworkReply*>().size(), 3);
}
