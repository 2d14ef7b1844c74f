// A question whose "Ya" writes (balances recomputed, a workbook of master
// data saved, the selling prices of a purchase's items set anew from their
// cost by "Update Hrg Jual", reached by Tab from "Sampai" and Enter) asked by
// the program's real message box in the main window:
// a hurried Enter answers "Tidak" and the books stay exactly as they were;
// "Ya" by a click does the work.
#include "core/settings.h"
#include "masterdata/master_import.h"
#include "masterdata/ui/import_master.h"
#include "platform/format.h"
#include "platform/xlsx_export.h"
#include "sample_main_window.h"
#include "support/real_questions.h"

#include <QApplication>
#include <QDateEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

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
    // The latest purchase of the sample and an item on it, priced 1 so that
    // a price set anew shows.
    const QVariantList purchase = db().firstRow(
        QStringLiteral("SELECT h.nomor, h.tanggal, d.kode FROM hpembelian h JOIN dpembelian d ON d.nomor = h.nomor "
                       "JOIN barang b ON b.kode = d.kode WHERE h.tipe = 'bl' AND b.Status = 'Aktif' ORDER BY h.tanggal "
                       "DESC, h.nomor DESC"));
    ASSERT_EQ(purchase.size(), 3);
    const QString purchaseNo = purchase[0].toString();
    const QString purchaseDay = fromIsoDate(purchase[1].toString()).toString(QStringLiteral("ddMMyyyy"));
    const QString pricedItem = purchase[2].toString();
    const auto sellingPrice = [&] {
        return db().scalar(QStringLiteral("SELECT harga_jual FROM barang WHERE kode = ?"), {pricedItem}).toDouble();
    };

    struct Case {
        const char* name;
        const char* screen;
        std::function<void()> prepare;
        std::function<void(QWidget*)> act;  // the click or keys that ask
        QString question;
        std::function<bool()> done;   // the work of "Ya" shows
        bool questionStarts = false;  // the question starts so (it names what it will change)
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
        {"the selling prices of a purchase's items, by Enter after \"Sampai\"", "Htpembelian",
         [&] {
             writeSetting(db(), QStringLiteral("persenjual"), QStringLiteral("y"));
             writeSetting(db(), QStringLiteral("nilaipersenjual"), QStringLiteral("20"));
             db().exec(QStringLiteral("UPDATE barang SET harga_jual = 1 WHERE kode = ?"), {pricedItem});
         },
         [&](QWidget* s) {
             // The purchase's day typed into both dates, its row clicked,
             // then Tab from "Sampai" to "Update Hrg Jual" and Enter.
             for (const char* name : {"DTPicker1", "DTPicker2"}) {
                 auto* date = s->findChild<QDateEdit*>(QLatin1String(name));
                 ASSERT_NE(date, nullptr) << name;
                 date->setFocus(Qt::TabFocusReason);
                 QTest::keyClicks(date, purchaseDay);
                 QTest::keyClick(date, Qt::Key_Tab);
             }
             auto* list = s->findChild<QTreeWidget*>();
             ASSERT_NE(list, nullptr);
             QTreeWidgetItem* row = nullptr;
             for (int r = 0; r < list->topLevelItemCount(); ++r)
                 if (list->topLevelItem(r)->text(0) == purchaseNo) row = list->topLevelItem(r);
             ASSERT_NE(row, nullptr) << purchaseNo.toStdString();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
             auto* to = s->findChild<QDateEdit*>(QStringLiteral("DTPicker2"));
             to->setFocus(Qt::TabFocusReason);
             // Tab on from "Sampai" (past the list) to the first action.
             for (int tab = 0; tab < 4 && QApplication::focusWidget() &&
                               QApplication::focusWidget()->objectName() != "cmd_persenharga";
                  ++tab)
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             ASSERT_NE(QApplication::focusWidget(), nullptr);
             ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("cmd_persenharga"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             QApplication::processEvents();
         },
         QStringLiteral("Harga jual "), [&] { return sellingPrice() != 1; }, true},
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
            if (c.questionStarts)
                EXPECT_TRUE(asked.front().startsWith(c.question) && asked.front().contains(purchaseNo))
                    << asked.front().toStdString();
            else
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
