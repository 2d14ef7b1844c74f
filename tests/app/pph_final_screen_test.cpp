// "PPh Final UMKM" as the sample company's bookkeeper uses it: the year
// typed, the accounts chosen once, December 2026's payment booked by keys and
// the mouse, and booked once.
#include "platform/clock.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class PphFinalKeys : public SampleMainWindowTest {
protected:
    void SetUp() override {
        clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        openMainWindow(QSize(1366, 708));
    }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
        clock::clearFixed();
    }
    void typeInto(QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
};

}  // namespace

// The sample is a PT under the regime from 2024: 2026 is its last year, so no
// warning. December 2026: sales 1,367,400.00 less returns 379,800.00 =
// 987,600.00; 0.5 % = 4,938, due 15/01/2027.
TEST_F(PphFinalKeys, DecemberIsShownPaidOnceAndBookedAsItsOwnJournal) {
    QWidget* screen = openNamed("PPhFinal");
    ASSERT_NE(screen, nullptr);
    QLineEdit* year = child(screen, "txttahun");
    ASSERT_EQ(QApplication::focusWidget(), year);
    QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(year, QStringLiteral("2026"));
    alt('a');
    auto* grid = child<QTableWidget>(screen, "flexgrid");
    EXPECT_EQ(grid->item(11, 0)->text(), QStringLiteral("Desember"));
    EXPECT_EQ(grid->item(11, 1)->text(), QStringLiteral("987,600.00"));
    EXPECT_EQ(grid->item(11, 3)->text(), QStringLiteral("-"));
    EXPECT_EQ(grid->item(11, 5)->text(), QStringLiteral("4,938.00"));
    EXPECT_EQ(grid->item(11, 6)->text(), QStringLiteral("15/01/2027"));
    EXPECT_EQ(grid->item(11, 7)->text(), QStringLiteral("411128-420"));
    EXPECT_EQ(child<QLabel>(screen, "lblperingatan")->text(), QString());

    // The two accounts, chosen once.
    typeInto(child(screen, "txtbiaya"), QStringLiteral("06.1109"));
    typeInto(child(screen, "txtkas"), QStringLiteral("01.1101"));
    alt('s');
    EXPECT_EQ(messages.lastText(), QStringLiteral("Setting PPh Final UMKM disimpan."));

    // December's row clicked, then "Bayar".
    grid->scrollToItem(grid->item(11, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(11, 0)).center());
    ASSERT_EQ(grid->currentRow(), 11);
    alt('b');
    const QString nomor = db().scalar(QStringLiteral("SELECT nomor FROM hjurnal WHERE kode = 'pph' AND keterangan = ?"),
                                      {QStringLiteral("PPh Final UMKM Desember 2026")})
                              .toString();
    ASSERT_FALSE(nomor.isEmpty());
    EXPECT_EQ(messages.lastText(), QStringLiteral("PPh Final UMKM Desember 2026 dibayar dengan jurnal %1.").arg(nomor));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT sum(debet) FROM djurnal WHERE nomor = ? AND perkiraan = '06.1109'"), {nomor})
            .toDouble(),
        4938);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT sum(kredit) FROM djurnal WHERE nomor = ? AND perkiraan = '01.1101'"),
                          {nomor})
                  .toDouble(),
              4938);
    EXPECT_EQ(grid->item(11, 8)->text(), nomor);

    // Paid again: refused, naming the journal; nothing more is booked.
    alt('b');
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("PPh Final bulan Desember 2026 sudah dibayar dengan jurnal %1 !").arg(nomor));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'pph'")).toInt(), 1);
}
