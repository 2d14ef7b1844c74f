// "Saldo Awal" at a shop's real size, and what goes with its save, through
// the screen as the main window opens it: an opening of 10,000 lines taken
// from its filled workbook (the file "Isi dari File" chose) fills the four grids with the
// totals worked out once (not once per line), is saved, and opened again
// shows every line with the totals of the hand sum; the "Setup Awal" row of
// the opening turns "sudah" once it is saved; "Cetak" shows the stored
// opening in the preview.
#include "core/ui/mdiform1.h"
#include "core/ui/setup_wizard.h"
#include "opening/opening_file.h"
#include "opening/opening_shop.h"
#include "opening/ui/saldo_awal.h"
#include "platform/clock.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/step_progress.h"
#include "platform/xlsx_export.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// The shop's size: 4,000 items counted at both places (8,000 stock lines),
// 1,400 invoices owed by P001, 597 owed to S001, cash and the bank.
constexpr int kItems = 4000;
constexpr int kReceivables = 1400;
constexpr int kPayables = 597;

QString itemCode(int i) { return QStringLiteral("BRG%1").arg(i, 4, 10, QLatin1Char('0')); }

class SaldoAwalSize : public SampleMainWindowTest {
protected:
    // The shop is made where a company may be: a database that holds none.
    SaldoAwalSize() : SampleMainWindowTest(TestDb::ForNewCompany{}) {}
    void SetUp() override {
        makeShop(db(), QDate(2026, 3, 1));
        if (HasFatalFailure()) return;
        std::vector<QVariantList> items;
        for (int i = 0; i < kItems; ++i)
            items.push_back({itemCode(i), QStringLiteral("Barang %1").arg(i), QStringLiteral("PCS"), 1250.5,
                             kShopPersediaan, QStringLiteral("Persediaan Barang Dagang"), kShopPenjualan, kShopHpp,
                             QStringLiteral("Aktif")});
        db().insertRows(QStringLiteral("barang"),
                        QStringLiteral("kode, nama, nunit, harga_beli, perkiraan_barang, deskripsi_barang, "
                                       "perkiraan_pendapatan, perkiraan_hpp, Status"),
                        items);
        showMainWindow(QStringLiteral("Pemilik"), QSize(1366, 708));
    }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }

    SaldoAwal* openOpening() {
        keysInMainWindow();
        auto* screen = qobject_cast<SaldoAwal*>(openScreen(QStringLiteral("SaldoAwal")));
        QApplication::processEvents();
        return screen;
    }
    QString shown(QWidget* s, const char* box) {
        return bx::test::childOf<QLineEdit>(s, QString::fromLatin1(box))->text();
    }

    // The filled workbook: the template's four sheets (title, headings,
    // lines from row 3), each item at the warehouse (2) and the shop window
    // (3) at 1,250.50, the invoices of 100,000 and 250,000, cash and bank.
    QString filledWorkbook() {
        const QString path = dir.filePath(QStringLiteral("saldo-awal.xlsx"));
        const auto sheet = [](const QString& name, const QStringList& headings) {
            SheetExport s;
            s.sheetName = name;
            s.title = QStringLiteral("Saldo Awal - %1").arg(name);
            for (const QString& h : headings)
                s.columns.push_back({h,
                                     h == QLatin1String("Jumlah") || h == QLatin1String("Harga Pokok") ||
                                             h == QLatin1String("Debet") || h == QLatin1String("Kredit")
                                         ? CellType::Standard
                                         : CellType::Text,
                                     14});
            s.headingRow = 1;
            return s;
        };
        SheetExport stock = sheet(opening_sheet::Stock,
                                  {QStringLiteral("Kode"), QStringLiteral("Nama Barang"), QStringLiteral("Tempat"),
                                   QStringLiteral("Jumlah"), QStringLiteral("Harga Pokok")});
        for (int i = 0; i < kItems; ++i) {
            stock.rows.push_back({itemCode(i), QString(), QStringLiteral("Gudang"), 2.0, 1250.5});
            stock.rows.push_back({itemCode(i), QString(), QStringLiteral("Etalase"), 3.0, 1250.5});
        }
        const QStringList invoiceHeadings = {QStringLiteral("Kode"),        QStringLiteral("Nama"),
                                             QStringLiteral("No. Faktur"),  QStringLiteral("Tanggal"),
                                             QStringLiteral("Jatuh Tempo"), QStringLiteral("Jumlah")};
        SheetExport receivables = sheet(opening_sheet::Receivables, invoiceHeadings);
        for (int i = 1; i <= kReceivables; ++i)
            receivables.rows.push_back({QStringLiteral("P001"), QString(), QStringLiteral("NJ-%1").arg(i),
                                        QStringLiteral("20/02/2026"), QStringLiteral("20/03/2026"), 100000.0});
        SheetExport payables = sheet(opening_sheet::Payables, invoiceHeadings);
        for (int i = 1; i <= kPayables; ++i)
            payables.rows.push_back({QStringLiteral("S001"), QString(), QStringLiteral("FB-%1").arg(i),
                                     QStringLiteral("16/02/2026"), QStringLiteral("15/04/2026"), 250000.0});
        SheetExport accounts = sheet(opening_sheet::Accounts, {QStringLiteral("No. Perkiraan"), QStringLiteral("Nama"),
                                                               QStringLiteral("Debet"), QStringLiteral("Kredit")});
        accounts.rows = {{kShopKas, QString(), 5000000.0, QVariant()}, {kShopBca, QString(), 12345678.9, QVariant()}};
        writeXlsx(path, std::vector<SheetExport>{stock, receivables, payables, accounts});
        return path;
    }

    // What the totals come to by hand: 4,000 items x 5 x 1,250.50 =
    // 25,010,000.00; 1,400 x 100,000 = 140,000,000.00; 597 x 250,000 =
    // 149,250,000.00; 5,000,000 + 12,345,678.90 = 17,345,678.90; the capital
    // 25,010,000 + 140,000,000 + 17,345,678.90 - 149,250,000 = 33,105,678.90.
    void expectHandTotals(QWidget* s) {
        EXPECT_EQ(shown(s, "ttotalbarang"), QStringLiteral("25,010,000.00"));
        EXPECT_EQ(shown(s, "ttotalpiutang"), QStringLiteral("140,000,000.00"));
        EXPECT_EQ(shown(s, "ttotalhutang"), QStringLiteral("149,250,000.00"));
        EXPECT_EQ(shown(s, "ttotaldebet"), QStringLiteral("17,345,678.90"));
        EXPECT_EQ(shown(s, "ttotalkredit"), QStringLiteral("0.00"));
        EXPECT_EQ(shown(s, "tmodal"), QStringLiteral("33,105,678.90"));
    }
    void expectEveryLine(SaldoAwal* s) {
        ASSERT_EQ(s->stockGrid()->count(), 2 * kItems);
        ASSERT_EQ(s->receivableGrid()->count(), kReceivables);
        ASSERT_EQ(s->payableGrid()->count(), kPayables);
        ASSERT_EQ(s->accountGrid()->count(), 2);
        for (int i : {0, 1, 2345, kItems - 1}) {
            const int line = 2 * i + 1;
            EXPECT_EQ(s->stockGrid()->cell(line, SaldoAwal::SKode), itemCode(i));
            EXPECT_EQ(s->stockGrid()->cell(line, SaldoAwal::SNama), QStringLiteral("Barang %1").arg(i));
            EXPECT_EQ(s->stockGrid()->cell(line, SaldoAwal::STempat), QStringLiteral("Gudang"));
            EXPECT_EQ(s->stockGrid()->cell(line + 1, SaldoAwal::STempat), QStringLiteral("Etalase"));
            EXPECT_EQ(s->stockGrid()->cell(line + 1, SaldoAwal::SJumlah), QStringLiteral("3.00"));
        }
        EXPECT_EQ(s->receivableGrid()->cell(kReceivables, SaldoAwal::IFaktur), QStringLiteral("NJ-1400"));
        EXPECT_EQ(s->receivableGrid()->cell(kReceivables, SaldoAwal::INama), QStringLiteral("Warung Bu Ani"));
        EXPECT_EQ(s->payableGrid()->cell(kPayables, SaldoAwal::IFaktur), QStringLiteral("FB-597"));
        EXPECT_EQ(s->payableGrid()->cell(kPayables, SaldoAwal::INama), QStringLiteral("CV Pangan Jaya"));
        EXPECT_EQ(s->accountGrid()->cell(2, SaldoAwal::ANama), QStringLiteral("Bank BCA"));
    }

    QTemporaryDir dir;
    clock::FixedClock fixed{QDate(2026, 3, 2)};
};

}  // namespace

TEST_F(SaldoAwalSize, TenThousandLinesFromTheFileAreSavedAndShownAgainWithTheHandTotals) {
    // The reading's window shows at once, as on a slow machine: once it has
    // gone, the keys are back on the screen ("Simpan" below by its key).
    StepProgress::setShowAfter(0);
    const auto restore = qScopeGuard([] { StepProgress::setShowAfter(1000); });
    const QString path = filledWorkbook();
    SaldoAwal* s = openOpening();
    ASSERT_NE(s, nullptr);
    // The stock total is written each time the totals are worked out: once
    // for the fill, not once for each of its 8,000 lines.
    int written = 0;
    QObject::connect(s->findChild<QLineEdit*>(QStringLiteral("ttotalbarang")), &QLineEdit::textChanged,
                     [&written] { ++written; });
    // The workbook "Isi dari File" chose (its file dialog is Qt's own).
    EXPECT_TRUE(s->fillFromFile(path));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Saldo awal diambil dari file; periksa lalu Simpan."));
    EXPECT_LE(written, 2);
    expectEveryLine(s);
    expectHandTotals(s);

    messages.clear();
    alt('s');
    EXPECT_EQ(messages.lastText(), QStringLiteral("Saldo awal sudah disimpan !\nModal: 33,105,678.90"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM dsaldo_awal")).toInt(), 2 * kItems + 1999);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM piutang")).toInt(), kReceivables);

    // Opened again: every line as saved, the same totals.
    closeEveryWindow(messages);
    s = openOpening();
    ASSERT_NE(s, nullptr);
    expectEveryLine(s);
    expectHandTotals(s);
}

// The sixth row of "Setup Awal" opens the opening by Alt+6; saved, the row
// reads "sudah" when the opening is closed (and when the checklist opens).
TEST_F(SaldoAwalSize, TheSetupRowOfTheOpeningTurnsDoneWhenTheOpeningIsSaved) {
    keysInMainWindow();
    QWidget* setup = openScreen(QStringLiteral("SETUP1"));
    QApplication::processEvents();
    ASSERT_NE(setup, nullptr);
    auto* row = setup->findChild<QLabel*>(QStringLiteral("Label16"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(), QStringLiteral("belum"));
    pressAccessKey(Qt::Key_6);
    ASSERT_EQ(keys()->objectName(), QStringLiteral("DTPicker1"));
    auto* s = qobject_cast<SaldoAwal*>(openInstance(QStringLiteral("SaldoAwal")));
    ASSERT_NE(s, nullptr);
    // The cash on the debit side, by keys, and saved.
    alt('b');
    QTest::keyClicks(keys(), kShopKas);
    QTest::keyClick(keys(), Qt::Key_Return);
    QTest::keyClicks(keys(), QStringLiteral("2500000"));
    QTest::keyClick(keys(), Qt::Key_Return);
    alt('s');
    EXPECT_EQ(messages.lastText(), QStringLiteral("Saldo awal sudah disimpan !\nModal: 2,500,000.00"));
    alt('k');
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(openInstance(QStringLiteral("SaldoAwal")), nullptr);
    EXPECT_EQ(row->text(), QStringLiteral("sudah"));

    closeEveryWindow(messages);
    setup = openNamed("SETUP1");
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(bx::test::childOf<QLabel>(setup, QStringLiteral("Label16"))->text(), QStringLiteral("sudah"));
}

// "Cetak" (Alt+C) is there once an opening is stored, and shows it in the
// preview.
TEST_F(SaldoAwalSize, CetakShowsTheStoredOpeningInThePreview) {
    SaldoAwal* s = openOpening();
    ASSERT_NE(s, nullptr);
    auto* print = s->findChild<QPushButton*>(QStringLiteral("cmdcetak"));
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(print->isEnabled());
    alt('b');
    QTest::keyClicks(keys(), kShopKas);
    QTest::keyClick(keys(), Qt::Key_Return);
    QTest::keyClicks(keys(), QStringLiteral("1500000"));
    QTest::keyClick(keys(), Qt::Key_Return);
    alt('s');
    EXPECT_TRUE(print->isEnabled());
    alt('c');
    report::ReportPreview* preview = report::ReportPreview::find(QStringLiteral("saldoawalreport"));
    ASSERT_NE(preview, nullptr) << messages.lastText().toStdString();
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Saldo Awal"));

    // Opened again with the opening stored: printable at once.
    closeEveryWindow(messages);
    s = openOpening();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(bx::test::childOf<QPushButton>(s, QStringLiteral("cmdcetak"))->isEnabled());
}
