// A question whose "Ya" writes (balances recomputed, a workbook of master
// data saved) asked by the program's real message box in the main window:
// a hurried Enter answers "Tidak" and the books stay exactly as they were;
// "Ya" by a click does the work.
#include "masterdata/master_import.h"
#include "masterdata/ui/import_master.h"
#include "platform/xlsx_export.h"
#include "sample_main_window.h"
#include "support/real_questions.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class CommitQuestions : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    int count(const char* table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    MessageRecorder messages;
    QTemporaryDir m_dir;
};

TEST_F(CommitQuestions, EnterOnAQuestionThatWritesWritesNothingAndYaByAClickWrites) {
    // A detail account's running balance put wrong, so that a recomputation shows.
    const QString account =
        db().scalar(QStringLiteral("SELECT perkiraan FROM coa WHERE tingkat = 'D' ORDER BY perkiraan")).toString();
    ASSERT_FALSE(account.isEmpty());
    const auto spoilBalance = [&] {
        db().exec(QStringLiteral("UPDATE coa SET saldo1 = 123456789 WHERE perkiraan = ?"), {account});
    };
    const auto balance = [&] {
        return db().scalar(QStringLiteral("SELECT saldo1 FROM coa WHERE perkiraan = ?"), {account}).toDouble();
    };
    // Two items of master data in a workbook as the template lays it out.
    const QString workbook = m_dir.filePath(QStringLiteral("master.xlsx"));
    {
        std::vector<SheetExport> sheets = masterTemplate(db());
        ASSERT_GE(sheets.size(), 3u);
        for (const SheetExport& sheet : sheets) ASSERT_FALSE(sheet.rows.empty());
        const QVariantList example = sheets[0].rows.front();
        sheets[0].rows.clear();
        for (int i = 1; i <= 2; ++i) {
            QVariantList row = example;
            row[0] = QStringLiteral("TANYA-%1").arg(i);
            row[1] = QStringLiteral("Barang Tanya %1").arg(i);
            sheets[0].rows.push_back(row);
        }
        sheets[1].rows.front()[0] = QStringLiteral("TANYA-PLG");
        sheets[2].rows.front()[0] = QStringLiteral("TANYA-PMS");
        writeXlsx(workbook, sheets);
    }
    const int items = count("barang");

    struct Case {
        const char* name;
        const char* screen;
        std::function<void()> prepare;
        std::function<void(QWidget*)> act;  // the click or keys that ask
        QString question;
        std::function<bool()> done;  // the work of "Ya" shows
    };
    const auto clickOn = [](const char* button) {
        return [button](QWidget* s) {
            auto* b = s->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(b, nullptr) << button;
            QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
        };
    };
    const std::vector<Case> cases = {
        {"recomputing the balances (Optimasi)", "Optimasi3", spoilBalance, clickOn("Command18"),
         QStringLiteral("Apakah Anda yakin ingin menghitung ulang saldo ?"), [&] { return balance() != 123456789; }},
        {"recomputing the balances (Saldo Perkiraan)", "DSaldo", spoilBalance, clickOn("Command3"),
         QStringLiteral("Apakah Anda yakin ingin menghitung ulang saldo ?"), [&] { return balance() != 123456789; }},
        {"saving the master data read", "ImportMaster", [] {},
         // "Isi dari File" hands the file chosen in its dialog on so.
         [&](QWidget* s) { static_cast<ImportMaster*>(s)->importFile(workbook); },
         QStringLiteral("Semua baris sudah diperiksa: 2 barang, 1 pelanggan dan 1 pemasok.\nSimpan sekarang?"),
         [&] { return count("barang") == items + 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const RealAnswer answer : {RealAnswer::Enter, RealAnswer::ClickYa}) {
            SCOPED_TRACE(answer == RealAnswer::Enter ? "Enter" : "Ya by a click");
            closeEveryWindow(messages);
            c.prepare();
            QPointer<QWidget> screen(openNamed(c.screen));
            ASSERT_TRUE(screen);
            const std::vector<QString> before = databaseContents(db());
            const QStringList asked = answerRealQuestions([&] { c.act(screen); }, answer);
            ASSERT_FALSE(asked.isEmpty());
            EXPECT_EQ(asked.front(), c.question);
            if (answer == RealAnswer::Enter) {
                EXPECT_EQ(asked.size(), 1);
                EXPECT_TRUE(databaseContents(db()) == before) << "Enter wrote";
                EXPECT_FALSE(c.done());
            } else {
                EXPECT_TRUE(c.done()) << "\"Ya\" did not do the work";
            }
        }
    }
}

}  // namespace
