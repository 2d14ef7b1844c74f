// "PPh Final UMKM" as the sample company's bookkeeper uses it: the year
// typed, the accounts chosen once, December 2026's payment booked by keys and
// the mouse, and booked once.
#include "platform/clock.h"
#include "platform/report_pages.h"
#include "platform/ui/report_preview.h"
#include "platform/xlsx_export.h"
#include "sample_main_window.h"
#include "support/checked.h"
#include "support/xlsx_readback.h"
#include "tax/pph_final.h"

#include <QApplication>
#include <QDir>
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
// 987,600.00; 0.5 % = 4,938, due 15/01/2027. On 16/12/2026 December has not
// ended: "Bayar" refuses it. November: 93,660,900.00 x 0.5 % = 468,304.5, so
// 468,304, paid with its billing code and NTPN after the question (answered
// "Ya"; it defaults to "Tidak"). A sale of 2,457,600.00 dated in November
// booked afterwards adds 12,288: "Kurang Bayar" shows it and "Bayar" pays it.
TEST_F(PphFinalKeys, ARunningMonthIsRefusedAPaidMonthIsToppedUpAfterALateSale) {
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
    EXPECT_EQ(grid->item(11, 6)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(grid->item(11, 7)->text(), QStringLiteral("4,938.00"));
    EXPECT_EQ(grid->item(11, 8)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(grid->item(11, 9)->text(), QStringLiteral("15/01/2027"));
    EXPECT_EQ(child<QLabel>(screen, "lblkap")->text(), QStringLiteral("Kode Pajak: 411128-420"));
    EXPECT_EQ(grid->item(11, 12)->text(), QStringLiteral("bulan berjalan"));
    EXPECT_EQ(grid->item(10, 12)->text(), QStringLiteral("belum dibayar"));
    // The year's total: the twelve taxes added by hand in
    // tests/reportdefs/golden/rpphfinal.txt.
    EXPECT_EQ(grid->item(12, 0)->text(), QStringLiteral("Jumlah"));
    EXPECT_EQ(grid->item(12, 1)->text(), QStringLiteral("1,099,723,500.00"));
    EXPECT_EQ(grid->item(12, 5)->text(), QStringLiteral("5,498,616.00"));
    EXPECT_EQ(child<QLabel>(screen, "lblperingatan")->text(), QString());

    // The two accounts, chosen once, typed: a number the chart does not
    // post to is refused naming the box when "Simpan Setting" is pressed by
    // its access key, the keys back in the box and nothing saved; the
    // numbers typed and left by a click and by Tab show their names.
    typeInto(child(screen, "txtbiaya"), QStringLiteral("06.1100"));
    alt('s');
    EXPECT_EQ(messages.lastText(), QStringLiteral("Perkiraan Beban/Utang PPh 06.1100 tidak ditemukan !"));
    EXPECT_EQ(QApplication::focusWidget(), child(screen, "txtbiaya"));
    EXPECT_EQ(readPphFinalSettings(db()).expenseAccount, QString());
    typeInto(child(screen, "txtbiaya"), QStringLiteral("06.1109"));
    typeInto(child(screen, "txtkas"), QStringLiteral("01.1104"));
    EXPECT_EQ(child(screen, "txtnamabiaya")->text(), QStringLiteral("Biaya PPh Final"));
    QTest::keyClick(child(screen, "txtkas"), Qt::Key_Tab);
    EXPECT_EQ(child(screen, "txtnamakas")->text(), QStringLiteral("Bank BCA"));
    typeInto(child(screen, "txtkas"), QStringLiteral("01.1101"));
    alt('s');
    EXPECT_EQ(messages.lastText(), QStringLiteral("Setting PPh Final UMKM disimpan."));
    EXPECT_EQ(child(screen, "txtnamakas")->text(), QStringLiteral("Kas"));
    EXPECT_EQ(readPphFinalSettings(db()).cashAccount, QStringLiteral("01.1101"));

    // December's row clicked, then "Bayar": the month runs on.
    typeInto(child(screen, "txtbilling"), QStringLiteral("123456789012345"));
    typeInto(child(screen, "txtntpn"), QStringLiteral("ABCD1234EFGH5678"));
    grid->scrollToItem(grid->item(11, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(11, 0)).center());
    ASSERT_EQ(grid->currentRow(), 11);
    alt('b');
    EXPECT_EQ(
        messages.lastText(),
        QStringLiteral("Bulan Desember 2026 belum berakhir: PPh Final-nya baru dapat dibayar mulai 01/01/2027 !"));
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'pph'")).toInt(), 0);

    // November by the mouse: a short billing code is refused first, the
    // keys put back in its box; then the question, answered "Tidak" (its
    // default), books nothing; answered "Ya", books 468,304.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(10, 0)).center());
    ASSERT_EQ(grid->currentRow(), 10);
    typeInto(child(screen, "txtbilling"), QStringLiteral("12345"));
    QTest::mouseClick(child<QPushButton>(screen, "Command2"), Qt::LeftButton);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kode Billing harus 15 angka !"));
    EXPECT_EQ(QApplication::focusWidget(), child(screen, "txtbilling"));
    typeInto(child(screen, "txtbilling"), QStringLiteral("123456789012345"));
    QTest::mouseClick(child<QPushButton>(screen, "Command2"), Qt::LeftButton);
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(lastOf(messages.questionButtons()), AskButtons::YesNoDefaultNo);
    EXPECT_EQ(lastOf(messages.questions()).text,
              QStringLiteral("Bayar PPh Final UMKM November 2026 sebesar Rp 468,304.00\ndari 01.1101 Kas\ndengan "
                             "kode billing 123456789012345 dan NTPN ABCD1234EFGH5678 ?"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'pph'")).toInt(), 0);
    messages.answerNext(Answer::Yes);
    QTest::mouseClick(child<QPushButton>(screen, "Command2"), Qt::LeftButton);
    const QString nomor = db().scalar(QStringLiteral("SELECT nomor FROM hjurnal WHERE kode = 'pph' AND keterangan = ?"),
                                      {QStringLiteral("PPh Final UMKM November 2026")})
                              .toString();
    ASSERT_FALSE(nomor.isEmpty());
    EXPECT_EQ(messages.lastText(), QStringLiteral("PPh Final UMKM November 2026 dibayar dengan jurnal %1.").arg(nomor));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT sum(debet) FROM djurnal WHERE nomor = ? AND perkiraan = '06.1109'"), {nomor})
            .toDouble(),
        468304);
    EXPECT_EQ(grid->item(10, 6)->text(), QStringLiteral("468,304.00"));
    EXPECT_EQ(grid->item(10, 7)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(grid->item(10, 10)->text(), QStringLiteral("123456789012345"));
    EXPECT_EQ(grid->item(10, 11)->text(), QStringLiteral("ABCD1234EFGH5678"));
    EXPECT_EQ(grid->item(10, 12)->text(), nomor);
    EXPECT_EQ(child(screen, "txtntpn")->text(), QString());

    // A late sale of November: "Kurang Bayar" 12,288 (2,457,600 x 0.5 %), paid by keys.
    db().exec(
        QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, total, ppn, totals, tipe) "
                       "VALUES ('ST1126ZZ9001', '2026-11-30', 2457600, 0, 2457600, 'jl')"));
    alt('a');
    EXPECT_EQ(grid->item(10, 5)->text(), QStringLiteral("480,592.00"));
    EXPECT_EQ(grid->item(10, 7)->text(), QStringLiteral("12,288.00"));
    typeInto(child(screen, "txtbilling"), QStringLiteral("999988887777666"));
    typeInto(child(screen, "txtntpn"), QStringLiteral("0000111122223333"));
    grid->setFocus();
    messages.answerNext(Answer::Yes);
    alt('b');
    const QString further =
        db().scalar(QStringLiteral("SELECT nomor FROM hjurnal WHERE kode = 'pph' AND keterangan = ?"),
                    {QStringLiteral("PPh Final UMKM November 2026 (kurang bayar)")})
            .toString();
    ASSERT_FALSE(further.isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT sum(kredit) FROM djurnal WHERE nomor = ? AND perkiraan = '01.1101'"),
                          {further})
                  .toDouble(),
              12288);
    EXPECT_EQ(grid->item(10, 6)->text(), QStringLiteral("480,592.00"));
    EXPECT_EQ(grid->item(10, 7)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(grid->item(10, 10)->text(), QStringLiteral("123456789012345, 999988887777666"));
    EXPECT_EQ(grid->item(10, 11)->text(), QStringLiteral("ABCD1234EFGH5678, 0000111122223333"));
    EXPECT_EQ(grid->item(10, 12)->text(), QStringLiteral("%1, %2").arg(nomor, further));

    // Paid whole: refused, naming both journals; nothing more is booked.
    alt('b');
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("PPh Final bulan November 2026 sudah dibayar dengan jurnal %1, %2 !").arg(nomor, further));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'pph'")).toInt(), 2);

    // A sales return of 3,927,600.00 dated 30 November, after both payments:
    // November's turnover 93,660,900 + 2,457,600 - 3,927,600 = 92,190,900,
    // its tax floor(460,954.5) = 460,954 against 480,592 paid: "Kurang
    // Bayar" 0, "Lebih Bayar" 19,638. The year: tax 5,498,616 - 468,304 +
    // 460,954 = 5,491,266; paid 480,592; still to pay every other month,
    // 5,491,266 - 460,954 = 5,030,312; overpaid 19,638. Nothing is booked
    // back; the warning says the overpayment, and "Bayar" stays refused.
    db().exec(
        QStringLiteral("INSERT INTO hrjual (nomor, tanggal, no_trans, total, totals) "
                       "VALUES ('SR1126ZZ9001', '2026-11-30', 'ST1126ZZ9001', 3927600, 3927600)"));
    alt('a');
    EXPECT_EQ(grid->item(10, 5)->text(), QStringLiteral("460,954.00"));
    EXPECT_EQ(grid->item(10, 6)->text(), QStringLiteral("480,592.00"));
    EXPECT_EQ(grid->item(10, 7)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(grid->item(10, 8)->text(), QStringLiteral("19,638.00"));
    EXPECT_EQ(grid->item(12, 5)->text(), QStringLiteral("5,491,266.00"));
    EXPECT_EQ(grid->item(12, 6)->text(), QStringLiteral("480,592.00"));
    EXPECT_EQ(grid->item(12, 7)->text(), QStringLiteral("5,030,312.00"));
    EXPECT_EQ(grid->item(12, 8)->text(), QStringLiteral("19,638.00"));
    EXPECT_TRUE(child<QLabel>(screen, "lblperingatan")
                    ->text()
                    .contains(QStringLiteral("PPh Final bulan November 2026 lebih bayar Rp 19,638.00 (dibayar "
                                             "480,592.00, pajak 460,954.00): program tidak membukukan pengembalian")));
    alt('b');
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("PPh Final bulan November 2026 sudah dibayar dengan jurnal %1, %2 !").arg(nomor, further));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'pph'")).toInt(), 2);
}

// "Cetak" shows the year through the report layer (the preview of
// `rpphfinal`) and "Export Ke Excel" writes it to .xlsx by the spreadsheet
// export every report uses, both with the year's total row: the taxes of the
// twelve months add up to 5,498,616 (by hand in
// tests/reportdefs/golden/rpphfinal.txt).
TEST_F(PphFinalKeys, TheYearIsPrintedAndWrittenToASpreadsheetWithItsTotal) {
    QWidget* screen = openNamed("PPhFinal");
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(child<QPushButton>(screen, "Command5"), Qt::LeftButton);
    const report::ReportPreview* preview = report::ReportPreview::find(QStringLiteral("rpphfinal"));
    ASSERT_NE(preview, nullptr);
    const QString text = report::dumpText(preview->model());
    EXPECT_TRUE(text.contains(QStringLiteral("Tahun Pajak         : 2026"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("5,498,616.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Jumlah")));
    delete report::ReportPreview::find(QStringLiteral("rpphfinal"));

    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::Yes);
    screen->activateWindow();
    QTest::mouseClick(child<QPushButton>(screen, "Command6"), Qt::LeftButton);
    const QFileInfoList files =
        QDir(spreadsheetFolder()).entryInfoList({QStringLiteral("pph_final_umkm*.xlsx")}, QDir::Files, QDir::Time);
    ASSERT_FALSE(files.isEmpty());
    QStringList values;
    for (const ReadCell& cell : readSheet(files.first().filePath())) values << cell.value;
    EXPECT_TRUE(values.contains(QStringLiteral("Jumlah")));
    EXPECT_TRUE(values.contains(QStringLiteral("5498616"))) << values.join(QLatin1Char('|')).left(600).toStdString();
    EXPECT_TRUE(values.contains(QStringLiteral("Desember")));
}
