// "Import Data Master" as a clerk of the sample company meets it: opened
// from the item list by a click, the template written through the save
// question (Alt+T), a filled workbook chosen in the program's file dialog
// (Alt+I, the name typed and Enter), a file with a bad row refused by
// sheet, row and column with nothing written, a good one saved whole after
// the question, and the opening's template then listing the new items;
// "Batal" clicked while the rows are checked or saved writing nothing.
#include "file_dialog_keys.h"
#include "masterdata/master_import.h"
#include "masterdata/ui/import_master.h"
#include "opening/opening_file.h"
#include "platform/messages.h"
#include "platform/xlsx_export.h"
#include "platform/xlsx_import.h"
#include "sample_main_window.h"
#include "support/checked.h"
#include "support/xlsx_parts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

class ImportMasterKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        StepProgress::setShowAfter(1000);
        QDir::setCurrent(m_cwd);
        closeEveryWindow(messages);
        closeMainWindow();
    }
    int count(const char* table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // The template's sheets, the examples' codes changed, `items` item rows.
    QString filledWorkbook(const QString& name, int items, bool badSecondItem) {
        std::vector<SheetExport> sheets = masterTemplate(db());
        bx::test::requireAtLeast(sheets, 3);
        for (const SheetExport& sheet : sheets) bx::test::requireAtLeast(sheet.rows, 1);
        bx::test::requireAtLeast(sheets[0].columns, 8);
        const QVariantList example = sheets[0].rows.front();
        sheets[0].rows.clear();
        for (int i = 1; i <= items; ++i) {
            QVariantList row = example;
            row[0] = QStringLiteral("IMP-%1").arg(i);
            row[1] = QStringLiteral("Barang Impor %1").arg(i);
            if (badSecondItem && i == 2) row[7] = QStringLiteral("1.500");  // "Harga Jual Normal" read two ways
            sheets[0].rows.push_back(row);
        }
        sheets[0].columns[7].type = CellType::Text;  // the text stays a text in the file
        sheets[1].rows.front()[0] = QStringLiteral("IMP-PLG");
        sheets[2].rows.front()[0] = QStringLiteral("IMP-PMS");
        const QString path = m_dir.filePath(name);
        writeXlsx(path, sheets);
        return path;
    }
    QTemporaryDir m_dir;
    QString m_cwd = QDir::currentPath();
};

TEST_F(ImportMasterKeys, FromTheItemListTheTemplateAndAFilledFileGoInByKeysAndClicks) {
    QWidget* list = openNamed("Dbarang");
    ASSERT_NE(list, nullptr);
    const int itemsBefore = count("barang");
    const int customersBefore = count("pelanggan");

    // The item list's button, by a click.
    auto* importButton = child<QPushButton>(list, "cmdimport");
    ASSERT_NE(importButton, nullptr);
    QTest::mouseClick(importButton, Qt::LeftButton);
    QApplication::processEvents();
    QWidget* screen = openInstance(QStringLiteral("ImportMaster"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Import Data Master"));

    // "Buat Template" by its access key: the save question, then the file.
    const QString templatePath = m_dir.filePath(QStringLiteral("template.xlsx"));
    messages.answerSaveFileNext(templatePath);
    QApplication::setActiveWindow(screen->window());
    child<QPushButton>(screen, "cmdtemplate")->setFocus();
    alt('t');
    ASSERT_EQ(messages.saveFileRequests().size(), 1u);
    EXPECT_EQ(firstOf(messages.saveFileRequests()).title, QStringLiteral("Buat Template"));
    EXPECT_TRUE(QFile::exists(templatePath));
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Template sudah dibuat")))
        << messages.lastText().toStdString();
    QStringList sheetNames;
    for (const WorkbookSheet& s : readXlsx(templatePath)) sheetNames << s.name;
    EXPECT_EQ(sheetNames, (QStringList{"Barang", "Pelanggan", "Pemasok"}));

    // A file with one bad row, chosen by a click on "Isi dari File": every
    // fault named, nothing written.
    messages.clear();
    answerFileDialog(filledWorkbook(QStringLiteral("salah.xlsx"), 3, true));
    QTest::mouseClick(child<QPushButton>(screen, "cmdisi"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.messages().empty(); }));
    EXPECT_TRUE(messages.lastText().contains(
        QStringLiteral("Sheet Barang baris 4 kolom H (Harga Jual Normal): \"1.500\" dapat dibaca dua cara")))
        << messages.lastText().toStdString();
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_EQ(count("barang"), itemsBefore);
    EXPECT_EQ(count("pelanggan"), customersBefore);

    // The good file by Alt+I, the question answered "Ya": saved whole.
    messages.clear();
    messages.answerNext(Answer::Yes);
    answerFileDialog(filledWorkbook(QStringLiteral("benar.xlsx"), 3, false));
    QApplication::setActiveWindow(screen->window());
    child<QPushButton>(screen, "cmdisi")->setFocus();
    alt('i');
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.messages().empty(); }));
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_TRUE(firstOf(messages.questions()).text.contains(QStringLiteral("3 barang, 1 pelanggan dan 1 pemasok")))
        << firstOf(messages.questions()).text.toStdString();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah di simpan: 3 barang, 1 pelanggan dan 1 pemasok."));
    EXPECT_EQ(count("barang"), itemsBefore + 3);
    EXPECT_EQ(count("pelanggan"), customersBefore + 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT nama FROM barang WHERE kode = 'IMP-2'")).toString(),
              QStringLiteral("Barang Impor 2"));

    // The opening's template lists the new items.
    const QString opening = m_dir.filePath(QStringLiteral("saldo.xlsx"));
    writeOpeningTemplate(db(), opening);
    QStringList listed;
    for (const WorkbookSheet& s : readXlsx(opening))
        if (s.name == QStringLiteral("Persediaan"))
            for (const auto& [row, cells] : s.cells)
                for (const auto& [column, value] : cells)
                    if (value.toString().startsWith(QStringLiteral("IMP-"))) listed << value.toString();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"IMP-1", "IMP-2", "IMP-3"}));
}

// Presses "Batal" by a click once it shows while the screen's state line
// starts with `during` (looked for again every few milliseconds).
// Clicks "Batal" once the step `during` shows it; `first` runs just before.
void clickBatalDuring(QWidget* screen, const QString& during, std::function<void()> first = {}, int tries = 2000) {
    QTimer::singleShot(2, [screen = QPointer<QWidget>(screen), during, first, tries] {
        if (!screen) return;
        auto* batal = screen->findChild<QPushButton*>(QStringLiteral("cmdbatal"));
        auto* state = screen->findChild<QLabel*>(QStringLiteral("Label1"));
        if (batal && state && batal->isVisible() && state->text().startsWith(during)) {
            if (first) first();
            QTest::mouseClick(batal, Qt::LeftButton);
            return;
        }
        if (tries > 0)
            clickBatalDuring(screen, during, first, tries - 1);
        else
            ADD_FAILURE() << "\"Batal\" was not shown during " << during.toStdString();
    });
}

TEST_F(ImportMasterKeys, BatalWhileReadingCheckingOrSavingWritesNothing) {
    StepProgress::setShowAfter(0);  // the bar and "Batal" at once
    QWidget* list = openNamed("Dbarang");
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(child<QPushButton>(list, "cmdimport"), Qt::LeftButton);
    QApplication::processEvents();
    QWidget* screen = openInstance(QStringLiteral("ImportMaster"));
    ASSERT_NE(screen, nullptr);
    const int itemsBefore = count("barang");
    const QString path = filledWorkbook(QStringLiteral("banyak.xlsx"), 2000, false);
    auto* state = child<QLabel>(screen, "Label1");

    // The file as "Isi dari File" hands it on after its dialog (the dialog's
    // keys are the test above): "Batal" clicked while the file is read.
    auto* import = dynamic_cast<ImportMaster*>(screen);
    ASSERT_NE(import, nullptr);
    // While the bar shows, the directions above it and the state line show
    // whole (the window kept its size and the bar squeezed their lines).
    int cut = -1;
    clickBatalDuring(screen, QStringLiteral("Membaca"), [&] {
        cut = 0;
        for (const char* name : {"Label2", "Label1"}) {
            auto* label = screen->findChild<QLabel*>(QLatin1String(name));
            if (!label || label->height() < label->heightForWidth(label->width())) ++cut;
        }
    });
    import->importFile(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->text().startsWith(QStringLiteral("Dibatalkan")); }))
        << state->text().toStdString();
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(count("barang"), itemsBefore);
    EXPECT_EQ(cut, 0) << "a label cut while the bar showed";

    // While the rows are checked.
    clickBatalDuring(screen, QStringLiteral("Memeriksa"));
    import->importFile(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->text().startsWith(QStringLiteral("Dibatalkan")); }))
        << state->text().toStdString();
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_EQ(count("barang"), itemsBefore);

    // While they are saved, after "Ya": the whole save is undone.
    messages.clear();
    messages.answerNext(Answer::Yes);
    clickBatalDuring(screen, QStringLiteral("Menyimpan"));
    import->importFile(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.messages().empty(); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Import dibatalkan, tidak ada data yang disimpan."));
    EXPECT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(count("barang"), itemsBefore);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM pelanggan WHERE kode = 'IMP-PLG'")).toInt(), 0);

    // While the rows are inside their transaction no other window takes a
    // click or a key: the item list's search box, clicked and typed in, stays
    // empty, and its "Keluar", clicked, leaves the list open.
    messages.clear();
    messages.answerNext(Answer::Yes);
    QPointer<QWidget> listOpen(list);
    auto* search = child<QLineEdit>(list, "Text1");
    bool tried = false;
    clickBatalDuring(screen, QStringLiteral("Menyimpan"), [&] {
        if (!listOpen) return;
        QTest::mouseClick(search, Qt::LeftButton);
        QTest::keyClicks(search, QStringLiteral("beras"));
        QTest::mouseClick(child<QPushButton>(listOpen, "cmdkeluar"), Qt::LeftButton);
        tried = true;
    });
    import->importFile(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.messages().empty(); }));
    EXPECT_TRUE(tried);
    EXPECT_TRUE(listOpen && listOpen->isVisible()) << "the item list took a click during the save";
    if (listOpen) EXPECT_EQ(search->text(), QString()) << "the item list took keys during the save";
    EXPECT_EQ(count("barang"), itemsBefore);
}

// A workbook of a few KB whose shared text nests 100,000 elements deep,
// chosen by a click on "Isi dari File": the file is refused by name in a
// message, nothing is written, and the screen takes the good file after it.
TEST_F(ImportMasterKeys, AHostileWorkbookIsRefusedInAMessageAndTheScreenGoesOn) {
    QWidget* list = openNamed("Dbarang");
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(child<QPushButton>(list, "cmdimport"), Qt::LeftButton);
    QApplication::processEvents();
    QWidget* screen = openInstance(QStringLiteral("ImportMaster"));
    ASSERT_NE(screen, nullptr);
    const int itemsBefore = count("barang");

    QByteArray deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    const QString hostile = m_dir.filePath(QStringLiteral("dalam.xlsx"));
    const QByteArray cell = R"(<row r="3"><c r="A3" t="s"><v>0</v></c></row>)";
    writeWorkbookParts(
        hostile, {{QStringLiteral("Barang"), cell}, {QStringLiteral("Pelanggan"), {}}, {QStringLiteral("Pemasok"), {}}},
        sharedStringsXml("<si><t>" + deep + "</t></si>"));
    ASSERT_LT(QFileInfo(hostile).size(), 4096);
    answerFileDialog(hostile);
    QTest::mouseClick(child<QPushButton>(screen, "cmdisi"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.messages().empty(); }));
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("File %1 tidak dapat dibaca sebagai file excel (.xlsx).\nteks bersama ke-1 (bagian "
                             "xl/sharedStrings.xml) rusak: elemen bersarang lebih dari 32 tingkat")
                  .arg(hostile));
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_EQ(count("barang"), itemsBefore);

    // The good file after it, by Alt+I: saved whole.
    messages.clear();
    messages.answerNext(Answer::Yes);
    answerFileDialog(filledWorkbook(QStringLiteral("benar.xlsx"), 2, false));
    QApplication::setActiveWindow(screen->window());
    child<QPushButton>(screen, "cmdisi")->setFocus();
    alt('i');
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.messages().empty(); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah di simpan: 2 barang, 1 pelanggan dan 1 pemasok."));
    EXPECT_EQ(count("barang"), itemsBefore + 2);
}

}  // namespace
