// The list downloaded from Coretax read in the order a clerk may meet it, by
// keys on the sample in the main window: November 2026 exported, then, as
// the month's first list, one saying Coretax cancelled ST1126KT1436's
// invoice (a sale holding no number yet), then the month's older list
// where that invoice still stood.
#include "file_dialog_keys.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "sample_main_window.h"
#include "support/checked.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"
#include "tax/ppn_reconciliation.h"
#include "tax/vat_month.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

class CoretaxListOrderKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    // The list chosen by keys (Alt+C) in the program's file dialog, the
    // question (if any) answered `answer`; the message after it (empty:
    // none).
    QString readList(QWidget* screen, const QString& path, Answer answer) {
        messages.clear();
        messages.answerNext(answer);
        FileDialogAnswer chosen(path);
        QApplication::setActiveWindow(screen->window());
        bx::test::childOf<QTreeWidget>(screen, QStringLiteral("ListView1"))->setFocus(Qt::TabFocusReason);
        alt('c');
        // "Tidak" to the question reads nothing and says nothing more.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.messages().empty() || !messages.questions().empty(); }));
        return messages.messages().empty() ? QString() : messages.lastText();
    }
    QStringList listed(QWidget* screen) {
        auto* list = screen->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(2);
        return out;
    }
    QTemporaryDir dir;
};

TEST_F(CoretaxListOrderKeys, ACancellationReadBeforeTheNumberReturnsTheSaleAndAnOlderListPutsNothingBack) {
    clock::FixedClock at(QDateTime(QDate(2026, 12, 5), QTime(10, 15)));
    std::vector<PpnListEntry> november;
    for (const PpnListRow& r : listPpnSales(db(), QDate(2026, 11, 1), QDate(2026, 11, 30)))
        november.push_back({r.nomor, true, std::nullopt});
    writeCoretaxExport(db(), buildCoretaxExport(db(), november), dir.filePath("faktur_pajak_2026-11.xml"));
    EXPECT_EQ(vatMonth(db(), 2026, 11).notExportedCount, 0);

    // The month's list as shipped beside the sample, and the same list as
    // Coretax gives it once ST1126KT1436's invoice is cancelled.
    const QString older = qEnvironmentVariable("BX_SOURCE_DIR") +
                          QStringLiteral("/data/sample/coretax/faktur_pajak_keluaran_2026-11.csv");
    QFile shipped(older);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray text = shipped.readAll();
    const QByteArray approved = "APPROVED,3386700.00,3104475.00,372537.00,ST1126KT1436";
    ASSERT_TRUE(text.contains(approved));
    text.replace(approved, "Dibatalkan,3386700.00,3104475.00,372537.00,ST1126KT1436");
    const QString cancelling = dir.filePath("faktur_pajak_keluaran_batal.csv");
    QFile out(cancelling);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();

    QWidget* screen = openNamed("postingppnkeluaran");
    ASSERT_NE(screen, nullptr);
    // "Tidak" reads nothing; "Ya" takes the list.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        const QString said = readList(screen, cancelling, answer);
        ASSERT_EQ(messages.questions().size(), 1u);
        EXPECT_TRUE(elementAt(messages.questions(), 0).text.contains("- ST1126KT1436: 04002600000001210 (Dibatalkan)"))
            << elementAt(messages.questions(), 0).text.toStdString();
        EXPECT_EQ(elementAt(messages.questionButtons(), 0), AskButtons::YesNoDefaultNo);
        if (answer == Answer::No) {
            EXPECT_TRUE(said.isEmpty()) << said.toStdString();
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM batal_coretax")).toInt(), 0);
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hpenjualan WHERE no_faktur_pajak IS NOT NULL"))
                          .toInt(),
                      0);
        }
        if (answer == Answer::Yes) EXPECT_TRUE(said.startsWith("53 Nomor Faktur Pajak disimpan")) << said.toStdString();
    }
    EXPECT_EQ(
        queryLines(db(), QStringLiteral("SELECT nomor || '|' || no_faktur_pajak || '|' || waktu FROM batal_coretax")),
        std::vector<QString>{"ST1126KT1436|04002600000001210|2026-12-05 10:15:00"});
    EXPECT_TRUE(
        db().scalar(QStringLiteral("SELECT no_faktur_pajak FROM hpenjualan WHERE nomor = 'ST1126KT1436'")).isNull());
    // Again among the sales not yet exported ("Belum diekspor", as the screen opened).
    QTest::mouseClick(child<QPushButton>(screen, "Command6"), Qt::LeftButton);
    EXPECT_TRUE(listed(screen).contains("ST1126KT1436")) << listed(screen).join(",").toStdString();
    // Both reports count its 372,537.00 of VAT as still to send.
    std::vector<QString> toSend;
    for (const PpnReconLine& l : reconcileOutputVat(db(), 2026, 11).lines)
        if (l.kind == PpnReconKind::NotExported)
            toSend.push_back(
                QStringLiteral("%1|%2|%3|%4").arg(l.nomor, l.keterangan, l.noFaktur).arg(l.ppn, 0, 'f', 2));
    EXPECT_EQ(toSend,
              std::vector<QString>{"ST1126KT1436|Batal di Coretax: CV Berkah Abadi|04002600000001210|372537.00"});
    const VatMonth month = vatMonth(db(), 2026, 11);
    EXPECT_EQ(month.notExportedCount, 1);
    EXPECT_DOUBLE_EQ(month.notExported, 372537.0);

    // The older list, read after: the void number goes back on no sale, and its row is named.
    const QString said = readList(screen, older, Answer::No);
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_EQ(said, QStringLiteral("0 Nomor Faktur Pajak disimpan pada penjualannya.\n"
                                   "53 nomor sudah tercatat sebelumnya, tidak berubah.\n\n"
                                   "1 baris tidak diambil:\n"
                                   "Sheet faktur_pajak_keluaran_2026-11 baris 11 kolom D (Nomor Faktur Pajak): nomor "
                                   "04002600000001210 dibatalkan di Coretax pada 05/12/2026 10:15, tidak dipasang lagi "
                                   "(faktur ST1126KT1436)"));
    EXPECT_TRUE(
        db().scalar(QStringLiteral("SELECT no_faktur_pajak FROM hpenjualan WHERE nomor = 'ST1126KT1436'")).isNull());
}

// Two downloads pasted into one file name ST1126KT1436's invoice both
// standing and cancelled: the list is refused whole by name before any
// question, nothing is stored; the real list (the cancellation) read after
// it lands.
TEST_F(CoretaxListOrderKeys, AListPastedFromTwoDownloadsIsRefusedWholeAndTheRealOneLands) {
    clock::FixedClock at(QDateTime(QDate(2026, 12, 5), QTime(10, 15)));
    std::vector<PpnListEntry> november;
    for (const PpnListRow& r : listPpnSales(db(), QDate(2026, 11, 1), QDate(2026, 11, 30)))
        november.push_back({r.nomor, true, std::nullopt});
    writeCoretaxExport(db(), buildCoretaxExport(db(), november), dir.filePath("faktur_pajak_2026-11.xml"));

    QFile shipped(qEnvironmentVariable("BX_SOURCE_DIR") +
                  QStringLiteral("/data/sample/coretax/faktur_pajak_keluaran_2026-11.csv"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray text = shipped.readAll();
    const QByteArray approved = "APPROVED,3386700.00,3104475.00,372537.00,ST1126KT1436";
    ASSERT_TRUE(text.contains(approved));
    QByteArray real = text;
    real.replace(approved, "Dibatalkan,3386700.00,3104475.00,372537.00,ST1126KT1436");
    const auto written = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    // The cancelled row pasted under the list that still shows it standing.
    const QByteArray cancelledRow = real.mid(real.lastIndexOf('\n', real.indexOf("ST1126KT1436")) + 1);
    const QString pasted = written(
        "gabungan.csv", text + (text.endsWith('\n') ? "" : "\n") + cancelledRow.left(cancelledRow.indexOf('\n')));
    const QString cancelling = written("batal.csv", real);

    QWidget* screen = openNamed("postingppnkeluaran");
    ASSERT_NE(screen, nullptr);
    const QString refused = readList(screen, pasted, Answer::Yes);
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_TRUE(
        refused.startsWith("Daftar Faktur Pajak Keluaran tidak diambil: daftar ini bertentangan dengan "
                           "dirinya sendiri"))
        << refused.toStdString();
    EXPECT_TRUE(refused.contains("- nomor 04002600000001210: berlaku")) << refused.toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM batal_coretax")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hpenjualan WHERE no_faktur_pajak IS NOT NULL")).toInt(),
              0);

    const QString said = readList(screen, cancelling, Answer::Yes);
    EXPECT_TRUE(said.startsWith("53 Nomor Faktur Pajak disimpan")) << said.toStdString();
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor || '|' || no_faktur_pajak FROM batal_coretax")),
              std::vector<QString>{"ST1126KT1436|04002600000001210"});
}

}  // namespace
