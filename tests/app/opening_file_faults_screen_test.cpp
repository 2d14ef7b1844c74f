// A file of 5,000 lines that do not fit, taken into "Saldo Awal" as a clerk
// takes it: its faults are shown in a window that fits a 1366x768 screen,
// the count first, the lines scrolling below, the keys on OK; Enter or
// Escape closes it and nothing of the file is taken.
#include "core/ui/mdiform1.h"
#include "file_dialog_keys.h"
#include "opening/opening_file.h"
#include "opening/opening_shop.h"
#include "opening/ui/saldo_awal.h"
#include "platform/clock.h"
#include "platform/ui/message_box.h"
#include "platform/xlsx_export.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace bx;
using namespace bx::test;

namespace {

class OpeningFileFaults : public SampleMainWindowTest {
protected:
    // The shop is made where a company may be: a database that holds none.
    OpeningFileFaults() : SampleMainWindowTest(TestDb::ForNewCompany{}) {}
    void SetUp() override {
        makeShop(db(), QDate(2026, 3, 1));
        if (HasFatalFailure()) return;
        showMainWindow(QStringLiteral("Pemilik"), QSize(1366, 708));
    }
    void TearDown() override {
        setMessageHandler(&messages);
        closeEveryWindow(messages);
        closeMainWindow();
    }

    // Runs `inspect` on the first visible top-level T named `name` (any
    // name when empty) once it is shown, polling while modal loops run.
    template <typename T>
    static void whenShown(const QString& name, std::function<void(T*)> inspect) {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, name, inspect] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* t = qobject_cast<T*>(w); t && t->isVisible() && (name.isEmpty() || t->objectName() == name)) {
                    poll->stop();
                    poll->deleteLater();
                    inspect(t);
                    return;
                }
        });
        poll->start(20);
    }

    // The window of faults as the clerk sees it: within the screen, the count
    // first, the lines below scrolling, the keys on OK.
    static void inspectFaults(QDialog* window) {
        const QRect room = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(room.contains(frame))
            << frame.width() << "x" << frame.height() << " on " << room.width() << "x" << room.height();
        EXPECT_LE(frame.width(), 1366);
        EXPECT_LE(frame.height(), 768);
        auto* headline = window->findChild<QLabel*>(QStringLiteral("judulPesan"));
        ASSERT_NE(headline, nullptr);
        EXPECT_EQ(headline->text(), QStringLiteral("File tidak diambil: 5000 kesalahan."));
        EXPECT_TRUE(headline->isVisible());
        auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("isiPesan"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(text->blockCount(), 5000);
        EXPECT_TRUE(text->toPlainText().startsWith(
            QStringLiteral("Sheet Persediaan baris 3 kolom A (Kode): barang XX1 tidak ditemukan atau tidak aktif")));
        EXPECT_GT(text->verticalScrollBar()->maximum(), 0);  // it scrolls
        auto* ok = qobject_cast<QPushButton*>(QApplication::focusWidget());
        ASSERT_NE(ok, nullptr) << "the keys are not on a button";
        EXPECT_EQ(ok->text().remove(QLatin1Char('&')), QStringLiteral("OK"));
        EXPECT_TRUE(ok->isDefault());
    }

    clock::FixedClock fixed{QDate(2026, 3, 2)};
    QTemporaryDir dir;
};

TEST_F(OpeningFileFaults, FiveThousandFaultsAreShownInAWindowThatFitsTheScreen) {
    // 5,000 stock lines of items the books do not know.
    SheetExport stock;
    stock.sheetName = opening_sheet::Stock;
    stock.title = stock.sheetName;
    stock.headingRow = 1;
    for (const char* c : {"Kode", "Nama Barang", "Tempat", "Jumlah", "Harga Pokok"})
        stock.columns.push_back({QString::fromLatin1(c), CellType::Text, 0});
    for (int i = 1; i <= 5000; ++i)
        stock.rows.push_back({QStringLiteral("XX%1").arg(i), QStringLiteral("?"), QStringLiteral("Gudang"), 1.0, 1.0});
    std::vector<SheetExport> sheets{stock};
    for (const QString& name : {opening_sheet::Receivables, opening_sheet::Payables, opening_sheet::Accounts}) {
        SheetExport s;
        s.sheetName = name;
        s.title = name;
        s.headingRow = 1;
        s.columns.push_back({QStringLiteral("Kode"), CellType::Text, 0});
        sheets.push_back(s);
    }
    const QString file = dir.filePath(QStringLiteral("saldo-awal.xlsx"));
    writeXlsx(file, sheets);

    keysInMainWindow();
    auto* screen = qobject_cast<SaldoAwal*>(openScreen(QStringLiteral("SaldoAwal")));
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    auto* fromFile = screen->findChild<QPushButton*>(QStringLiteral("cmdfile"));
    ASSERT_NE(fromFile, nullptr);

    const int linesBefore = screen->stockGrid()->lastLine();
    bx::QtMessageHandler real;
    setMessageHandler(&real);
    for (const Qt::Key closing : {Qt::Key_Return, Qt::Key_Escape}) {
        bool seen = false;
        // The file chosen as a clerk chooses it: its name typed, then Enter.
        const FileDialogAnswer answer(file);
        whenShown<QDialog>(QStringLiteral("pesanPanjang"), [&](QDialog* window) {
            seen = true;
            QApplication::setActiveWindow(window);
            QApplication::processEvents();
            inspectFaults(window);
            if (QWidget* k = QApplication::focusWidget()) QTest::keyClick(k, closing);
            EXPECT_FALSE(window->isVisible()) << "not closed by its key";
            if (window->isVisible()) window->reject();
        });
        // A message box instead (as high as its 5,000 lines) is a failure, closed.
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, &boxes, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    ADD_FAILURE() << "shown in a message box " << box->height() << " pixels high";
                    box->reject();
                }
        });
        boxes.start(20);
        QTest::mouseClick(fromFile, Qt::LeftButton);
        boxes.stop();
        EXPECT_TRUE(seen) << "no window of faults";
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->objectName() == QStringLiteral("pesanPanjang") && w->isVisible()) << "still open";
        EXPECT_EQ(screen->stockGrid()->lastLine(), linesBefore);  // nothing of the file taken
    }
    setMessageHandler(&messages);
}

}  // namespace
