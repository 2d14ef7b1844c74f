// "Export Faktur Pajak Keluaran" by keys on the sample, for a sale whose
// faktur Coretax cancelled and whose return, stored before returns kept
// their sale line, took back SUS-001 of a sale holding it on two lines at
// one price: "Proses", and a number typed for it, ask line by line of the
// sale which one the return took back, keep the answer and give the faktur
// the goods kept.
#include "platform/messages.h"
#include "sample_main_window.h"
#include "support/checked.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

class ReissueKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    // ST1126KT9001 (below) on the first day of November without other sales
    // with VAT, its faktur cancelled and its old return stored; that day.
    QString sellCancelAndReturn() {
        Database& d = db();
        const QString day =
            d.scalar(
                 QStringLiteral("SELECT min(t.d) FROM (SELECT '2026-11-0' || n AS d FROM (SELECT 1 AS n UNION SELECT "
                                "2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5 UNION SELECT 6 UNION SELECT 7 UNION "
                                "SELECT 8 UNION SELECT 9) k) t WHERE NOT EXISTS (SELECT 1 FROM hpenjualan h WHERE "
                                "h.tanggal = t.d AND h.ppn <> 0)"))
                .toString();
        if (day.isEmpty()) return day;
        const QString sale = QStringLiteral("ST1126KT9001");
        d.exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, total, "
                              "biaya_kirim, ppn, totals, tipe) VALUES (?, ?, 'Penjualan', 'P002', 'CV Berkah Abadi', "
                              "258000, 0, 28380, 286380, 'jl')"),
               {sale, day});
        for (int i = 0; i < 2; ++i)
            d.exec(QStringLiteral("INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, satuan2, satuan3, harga, "
                                  "hargaasli, Disc, total, jml_kembali, sisa) VALUES (?, 'SUS-001', 'Susu', 10, 'PCS', "
                                  "'PCS', 'PCS', 12900, 12900, '0', 129000, 0, 10)"),
                   {sale});
        d.exec(
            QStringLiteral("INSERT INTO batal_coretax (nomor, no_faktur_pajak, status, waktu, user_id, jenis) VALUES "
                           "(?, '04002600000009101', 'Dibatalkan', '2026-12-10 09:00:00', 'AD', 'batal')"),
            {sale});
        d.exec(QStringLiteral("INSERT INTO hrjual (nomor, tanggal, no_trans, keterangan, kode_pelanggan, pelanggan, "
                              "cara_bayar, total, biaya_kirim, ppn, totals) VALUES ('SR1226KT9001', '2026-12-12', ?, "
                              "'Retur', 'P002', 'CV Berkah Abadi', 'Kas', 51600, 0, 5676, 57276)"),
               {sale});
        d.exec(
            QStringLiteral("INSERT INTO drjual (nomor, kode, nama, jumlah, satuan, harga, total) VALUES "
                           "('SR1226KT9001', 'SUS-001', 'Susu', 4, 'PCS', 12900, 51600)"));
        return day;
    }
    qint64 linked() {
        return db()
            .scalar(QStringLiteral("SELECT coalesce(id_dpenjualan, 0) FROM drjual WHERE nomor = 'SR1226KT9001'"))
            .toLongLong();
    }
    // The sale's day listed on the export screen by keys.
    QWidget* listDay(const QString& day) {
        QWidget* screen = openNamed("postingppnkeluaran");
        if (!screen) return nullptr;
        const QString shown = QStringLiteral("%1%2%3").arg(day.mid(8, 2), day.mid(5, 2), day.left(4));
        QTest::keyClick(keys(), Qt::Key_D, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), shown);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), shown);
        alt('t');
        return screen;
    }
};

// ST1126KT9001 on a November day without other sales with VAT: SUS-001
// 10 PCS x 12,900 twice (258,000, VAT 28,380), sent as 04002600000009101 and
// cancelled; 4 PCS at 12,900 came back (51,600, VAT 5,676) on a line that
// names no sale line. "Batal" writes nothing; "Tidak" to the first line and
// "Ya" to the second keeps the second and writes 10 + 6 PCS (206,400, VAT
// 22,704).
TEST_F(ReissueKeys, ProsesAsksWhichSaleLineAnOldReturnTookBackAndKeepsTheAnswer) {
    const QString sale = QStringLiteral("ST1126KT9001");
    const QString day = sellCancelAndReturn();
    ASSERT_FALSE(day.isEmpty()) << "every day of early November has a sale with VAT";
    Database& d = db();
    const qint64 second =
        d.scalar(QStringLiteral("SELECT max(ID) FROM dpenjualan WHERE nomor = ?"), {sale}).toLongLong();
    ASSERT_NE(listDay(day), nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lagi.xml"));

    messages.clear();
    messages.answerNext(Answer::Cancel);
    alt('p');
    ASSERT_EQ(messages.questions().size(), 1u);
    const QString asked = elementAt(messages.questions(), 0).text;
    EXPECT_TRUE(asked.contains(QStringLiteral("SR1226KT9001 baris 1 (SUS-001 4 PCS x 12,900.00)")))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("baris 1 (10 PCS x 12,900.00) penjualan %1?").arg(sale)))
        << asked.toStdString();
    EXPECT_EQ(elementAt(messages.questionButtons(), 0), AskButtons::YesNoCancel);
    EXPECT_EQ(linked(), 0);
    EXPECT_FALSE(QFile::exists(path));

    messages.clear();
    messages.answerNext(Answer::No);
    messages.answerNext(Answer::Yes);
    messages.answerSaveFileNext(path);
    alt('p');
    ASSERT_EQ(messages.questions().size(), 2u);
    EXPECT_TRUE(elementAt(messages.questions(), 1).text.contains(QStringLiteral("baris 2 (10 PCS x 12,900.00)")));
    EXPECT_EQ(linked(), second);
    ASSERT_TRUE(QFile::exists(path)) << messages.lastText().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("<Qty>10</Qty>")) && xml.contains(QStringLiteral("<Qty>6</Qty>")))
        << xml.toStdString();
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT ppn_buku FROM faktur_coretax WHERE nomor = ?"), {sale}).toLongLong(),
              2270400);
}

// The same sale given its replacement's number by hand (F2 on its row): the
// line is asked first, "Ya" to the first; the number then typed is recorded
// as the goods kept, 6 + 10 PCS (206,400, VAT 22,704), the return left out.
TEST_F(ReissueKeys, ANumberTypedAsksTheLineFirst) {
    const QString sale = QStringLiteral("ST1126KT9001");
    const QString day = sellCancelAndReturn();
    ASSERT_FALSE(day.isEmpty()) << "every day of early November has a sale with VAT";
    const qint64 first =
        db().scalar(QStringLiteral("SELECT min(ID) FROM dpenjualan WHERE nomor = ?"), {sale}).toLongLong();
    QWidget* screen = listDay(day);
    ASSERT_NE(screen, nullptr);
    auto* list = child<QTreeWidget>(screen, "ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    messages.clear();
    messages.answerNext(Answer::Yes);
    QTimer::singleShot(10, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w);
                dialog && dialog->isVisible() && dialog->objectName() == QLatin1String("NoFakturPajak")) {
                auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtNoFakturPajak"));
                ASSERT_NE(box, nullptr);
                QApplication::setActiveWindow(dialog);
                QTest::keyClicks(box, QStringLiteral("04002600000001331"));
                QTest::keyClick(box, Qt::Key_Return);
                return;
            }
        ADD_FAILURE() << "the number window is not shown";
    });
    QTest::keyClick(list, Qt::Key_F2);
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_TRUE(elementAt(messages.questions(), 0).text.contains(QStringLiteral("baris 1 (10 PCS x 12,900.00)")));
    EXPECT_EQ(linked(), first);
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT no_faktur_pajak || '|' || dpp || '|' || ppn FROM faktur_nomor")),
              std::vector<QString>{"04002600000001331|20640000|2270400"});
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT retur FROM faktur_nomor_retur")),
              std::vector<QString>{"SR1226KT9001"});
}

}  // namespace
