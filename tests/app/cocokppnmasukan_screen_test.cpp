// "Cocokkan dengan Coretax" by keys and clicks on the sample company: the
// month typed, the list chosen through the program's file dialog, the three
// lists shown, and the number of a purchase matched by NPWP, date and DPP
// written only when the question is answered "Ya" ("Tidak" on Enter).
#include "app/file_dialog_keys.h"
#include "app/sample_main_window.h"
#include "platform/format.h"
#include "support/checked.h"

#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

class CocokPpnMasukanKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    QString numberOf(const QString& nomor) {
        return db()
            .scalar(QStringLiteral("SELECT coalesce(no_faktur_pajak, '') FROM hpembelian WHERE nomor = ?"), {nomor})
            .toString();
    }
    QTemporaryDir m_dir;
};

TEST_F(CocokPpnMasukanKeys, TheMonthsListIsMatchedAndAFoundNumberIsWrittenOnlyAtYa) {
    // Two of November's purchases with VAT: the first carries its invoice
    // number, the second none; their suppliers get NPWPs.
    const std::vector<QString> rows =
        queryLines(db(), QStringLiteral("SELECT nomor || '|' || tanggal || '|' || kode_pemasok || '|' || "
                                        "round(total * 100) FROM hpembelian WHERE tanggal >= '2026-11-01' AND "
                                        "tanggal < '2026-12-01' AND round(ppn * 100) <> 0 ORDER BY tanggal, nomor"));
    ASSERT_GE(rows.size(), 2u);
    const QStringList a = rows[0].split(QLatin1Char('|')), b = rows[1].split(QLatin1Char('|'));
    db().exec(QStringLiteral("UPDATE pemasok SET npwp = '0012345678901000' WHERE kode = ?"), {a[2]});
    if (b[2] != a[2]) db().exec(QStringLiteral("UPDATE pemasok SET npwp = '0023456789617000' WHERE kode = ?"), {b[2]});
    const QString npwpB = b[2] == a[2] ? QStringLiteral("0012345678901000") : QStringLiteral("0023456789617000");
    db().exec(QStringLiteral("UPDATE hpembelian SET no_faktur_pajak = '04002699900000201', tgl_faktur_pajak = ?, "
                             "masa_kredit = ? WHERE nomor = ?"),
              {a[1].left(10), a[1].left(7) + QStringLiteral("-01"), a[0]});
    db().exec(QStringLiteral("UPDATE hpembelian SET no_faktur_pajak = NULL, tgl_faktur_pajak = NULL WHERE nomor = ?"),
              {b[0]});
    auto money = [](const QString& sen) { return QString::number(sen.toDouble() / 100.0, 'f', 2); };
    auto day = [](const QString& iso) { return fromIsoDate(iso.left(10)).toString(QStringLiteral("dd/MM/yyyy")); };
    const QString path = m_dir.filePath(QStringLiteral("pajak_masukan.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("NPWP Penjual;Nama Penjual;Nomor Faktur Pajak;Tanggal Faktur Pajak;Masa Pajak;Harga "
                               "Jual;DPP Nilai Lain;PPN;Status Faktur\n"
                               "0012345678901000;Penjual A;04002699900000201;%1;11;%2;0;%3;APPROVED\n"
                               "%4;Penjual B;04002699900000202;%5;11;%6;0;1.00;APPROVED\n"
                               "0099999999999000;Penjual Lain;04002699900000203;20/11/2026;11;1000.00;916.67;110.00;"
                               "APPROVED\n")
                    .arg(day(a[1]), money(a[3]), QStringLiteral("9.99"), npwpB, day(b[1]), money(b[3]))
                    .toUtf8());
    }

    QWidget* screen = openNamed("cocokppnmasukan");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Cocokkan dengan Coretax"));
    QApplication::setActiveWindow(screen->window());
    // The month and the year typed after their access keys.
    alt('b');
    QTest::keyClick(keys(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(keys(), QStringLiteral("11"));
    alt('t');
    QTest::keyClick(keys(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(keys(), QStringLiteral("2026"));
    EXPECT_EQ(child<QSpinBox>(screen, "txtBulan")->value(), 11);
    EXPECT_EQ(child<QSpinBox>(screen, "txtTahun")->value(), 2026);

    // The list through the file dialog, by a click; the question answered "Tidak".
    messages.answerNext(Answer::No);
    answerFileDialog(path);
    QTest::mouseClick(child<QPushButton>(screen, "cmdBaca"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.questions().empty(); }));
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_TRUE(firstOf(messages.questions())
                    .text.contains(QStringLiteral("%1 %2").arg(
                        b[0], fromIsoDate(b[1].left(10)).toString(QStringLiteral("dd/MM/yyyy")))))
        << firstOf(messages.questions()).text.toStdString();
    EXPECT_TRUE(firstOf(messages.questions()).text.contains(QStringLiteral("04002699900000202")));
    EXPECT_EQ(firstOf(messages.questionButtons()), AskButtons::YesNoDefaultNo);
    EXPECT_EQ(numberOf(b[0]), QString());

    // Matched with its VAT difference shown; the other invoice in Coretax only.
    auto* matched = child<QTreeWidget>(screen, "lstCocok");
    ASSERT_EQ(matched->topLevelItemCount(), 1);
    EXPECT_EQ(matched->topLevelItem(0)->text(3), a[0]);
    EXPECT_FALSE(matched->topLevelItem(0)->text(10).isEmpty());
    auto* coretax = child<QTreeWidget>(screen, "lstCoretax");
    ASSERT_EQ(coretax->topLevelItemCount(), 2);
    EXPECT_EQ(coretax->topLevelItem(1)->text(0), QStringLiteral("04002699900000203"));
    EXPECT_TRUE(child<QLabel>(screen, "lblCoretax")->text().contains(QStringLiteral("2 faktur")));
    bool bListed = false;
    auto* books = child<QTreeWidget>(screen, "lstBuku");
    for (int i = 0; i < books->topLevelItemCount(); ++i) bListed = bListed || books->topLevelItem(i)->text(0) == b[0];
    EXPECT_TRUE(bListed);

    // "Cocokkan Ulang" by its access key, answered "Ya": the number written.
    messages.clear();
    messages.answerNext(Answer::Yes);
    QApplication::setActiveWindow(screen->window());
    child<QSpinBox>(screen, "txtBulan")->setFocus();
    alt('n');
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(numberOf(b[0]), QStringLiteral("04002699900000202"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("1 Nomor Faktur Pajak diisi pada pembeliannya."));
    EXPECT_EQ(matched->topLevelItemCount(), 2);
    EXPECT_EQ(coretax->topLevelItemCount(), 1);
}

}  // namespace
