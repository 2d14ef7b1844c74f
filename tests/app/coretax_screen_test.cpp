// The tax office's numbers and the Coretax file as a clerk of the sample
// company meets them, by keys in the main window: the customer entry's checks
// of the NPWP, NIK and NITKU with the keys put back in the box named, and
// "Export Faktur Pajak Keluaran" writing the sample's sales with VAT into a
// Coretax file through the save question, with every box as it opens.
#include "file_dialog_keys.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/step_progress.h"
#include "sample_main_window.h"
#include "support/checked.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"
#include "tax/ppn_tax_numbers.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

class CoretaxKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    // The box's text replaced by keys.
    static void retype(QLineEdit* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        if (!text.isEmpty()) QTest::keyClicks(box, text);
    }
    void altS() {
        messages.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.messages().empty(); }));
    }
    int stored(const char* code) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM pelanggan WHERE kode = ?"), {QString(code)}).toInt();
    }
};

TEST_F(CoretaxKeys, TheCustomerEntryRefusesATaxNumberOfTheWrongLengthAndPutsTheKeysInItsBox) {
    QWidget* entry = openNamed("Isipelanggan");
    ASSERT_NE(entry, nullptr);
    QTest::keyClicks(child(entry, "txtkode"), QStringLiteral("P900"));
    QTest::keyClicks(child(entry, "txtnama"), QStringLiteral("Ibu Sari"));
    const QString receivable =
        db().scalar(QStringLiteral("SELECT perkiraan FROM pelanggan ORDER BY kode LIMIT 1")).toString();
    auto* account = child(entry, "txtperkiraan");
    account->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(account, receivable);
    QTest::keyClick(account, Qt::Key_Return);
    const QString salesman =
        db().scalar(QStringLiteral("SELECT kodes FROM salesman ORDER BY kodes LIMIT 1")).toString();
    QTest::keyClicks(child(entry, "kodes"), salesman);
    QTest::keyClick(child(entry, "kodes"), Qt::Key_Return);

    auto* npwp = child(entry, "txtNPWP");
    auto* nik = child(entry, "txtNIK");
    auto* nitku = child(entry, "txtNITKU");
    // Tab goes from the NPWP to the NIK and the NITKU.
    npwp->setFocus(Qt::TabFocusReason);
    QTest::keyClick(npwp, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), nik);
    QTest::keyClick(nik, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), nitku);

    struct Case {
        const char* npwp;
        const char* nik;
        const char* nitku;
        QLineEdit* refusedIn;
        const char* said;
    };
    const Case cases[] = {
        {"01.234.567.8-901.00", "", "", npwp, "NPWP harus berisi 15 atau 16 angka; yang diisi berisi 14 angka."},
        {"01.234.567.8-901.00000", "", "", npwp, "NPWP harus berisi 15 atau 16 angka; yang diisi berisi 17 angka."},
        {"01.234.567.8-9O1.000", "", "", npwp, "NPWP hanya boleh berisi angka"},
        {"-", "3578 0517 0880 000", "", nik, "NIK harus berisi 16 angka; yang diisi berisi 15 angka."},
        {"3578.0517.0880.0003", "", "357805170880000300000", nitku,
         "NITKU harus berisi 22 angka; yang diisi berisi 21 angka."},
        {"3578.0517.0880.0003", "", "0099999999999999000000", nitku, "NITKU harus diawali 16 angka NPWP"},
        {"-", "", "3578051708800003000000", nitku, "NITKU hanya diisi bila NPWP diisi dengan benar."},
    };
    for (const Case& c : cases) {
        retype(npwp, QString::fromLatin1(c.npwp));
        retype(nik, QString::fromLatin1(c.nik));
        retype(nitku, QString::fromLatin1(c.nitku));
        altS();
        EXPECT_TRUE(messages.lastText().startsWith(QString::fromLatin1(c.said))) << messages.lastText().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), c.refusedIn) << c.said;
        EXPECT_EQ(stored("P900"), 0);
    }
    // A person's NPWP of 16 digits with a branch NITKU: stored as typed.
    retype(npwp, QStringLiteral("3578.0517.0880.0003"));
    retype(nik, QString());
    retype(nitku, QStringLiteral("3578051708800003000001"));
    altS();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah di simpan"));
    EXPECT_EQ(
        queryLines(
            db(),
            QStringLiteral(
                "SELECT COALESCE(npwp, '') || '|' || COALESCE(nik, '') || '|' || COALESCE(nitku, '') FROM pelanggan "
                "WHERE kode = 'P900'")),
        std::vector<QString>{"3578.0517.0880.0003||3578051708800003000001"});
}

TEST_F(CoretaxKeys, TheSamplesSalesWithVatGoIntoACoretaxFileWithEveryBoxAsTheScreenOpens) {
    QWidget* screen = openNamed("postingppnkeluaran");
    ASSERT_NE(screen, nullptr);
    auto* coretax = child<QRadioButton>(screen, "optCoretax");
    auto* efaktur = child<QRadioButton>(screen, "optEfaktur");
    auto* serial = child(screen, "txtNoSeri");
    EXPECT_TRUE(coretax->isChecked());
    EXPECT_TRUE(serial->parentWidget()->property("title").toString().contains("e-Faktur lama"));
    // The old file by its access key, and Coretax back.
    alt('e');
    EXPECT_TRUE(efaktur->isChecked());
    alt('x');
    EXPECT_TRUE(coretax->isChecked());

    auto* tampilkan = child<QPushButton>(screen, "Command6");
    tampilkan->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tampilkan, Qt::Key_Space);
    auto* list = screen->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->topLevelItemCount(), 0);
    // Tab reaches "Proses".
    auto* proses = child<QPushButton>(screen, "Command9");
    for (int i = 0; i < 20 && QApplication::focusWidget() != proses; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), proses);

    const int invoices = list->topLevelItemCount();
    QTemporaryDir dir;
    const QString path = dir.filePath("ppn_keluaran.xml");
    messages.clear();
    messages.answerSaveFileNext(path);
    QTest::keyClick(proses, Qt::Key_Space);
    ASSERT_EQ(messages.saveFileRequests().size(), 1u) << messages.lastText().toStdString();
    EXPECT_TRUE(elementAt(messages.saveFileRequests(), 0).filter.contains("*.xml"));
    // The two years of the sample's sales with VAT, every one ticked as the
    // screen opens: files of at most 1,000 invoices each, named in order.
    const int files = (invoices + 999) / 1000;
    QStringList paths;
    if (files == 1) paths << path;
    for (int i = 1; files > 1 && i <= files; ++i) paths << dir.filePath(QStringLiteral("ppn_keluaran_%1.xml").arg(i));
    QString xml;
    for (const QString& each : paths) {
        QFile file(each);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << each.toStdString() << messages.lastText().toStdString();
        const QString one = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(messages.lastText().contains(each)) << messages.lastText().toStdString();
        EXPECT_TRUE(one.contains("<TIN>0017458923614000</TIN>"));
        EXPECT_LE(one.count("<TaxInvoice>"), 1000);
        // Read back, every line of the two years adds up to its base.
        EXPECT_EQ(coretaxLinesNotAdding(one.toUtf8()), QStringList{});
        xml += one;
    }
    EXPECT_EQ(xml.count("<TaxInvoice>"), invoices);
    // The sale delivered to UD Makmur Jaya, a buyer known by his NIK: 12 PCS
    // of sugar at 19,000.00, VAT 12 % of 11/12 of 228,000.00.
    const int at = xml.indexOf("<RefDesc>ST1226SR0001</RefDesc>");
    ASSERT_GE(at, 0);
    const QString sale = xml.mid(at, xml.indexOf("</TaxInvoice>", at) - at);
    for (const char* part :
         {"<BuyerTin>0000000000000000</BuyerTin>", "<BuyerDocument>National ID</BuyerDocument>",
          "<BuyerDocumentNumber>3578051708800003</BuyerDocumentNumber>", "<BuyerIDTKU>000000</BuyerIDTKU>",
          "<Unit>UM.0021</Unit>", "<Qty>12</Qty>", "<TaxBase>228000.00</TaxBase>",
          "<OtherTaxBase>209000.00</OtherTaxBase>", "<VAT>25080.00</VAT>"})
        EXPECT_TRUE(sale.contains(QString::fromLatin1(part))) << part;
    // Nothing of the old file moved: no serial given, none recorded.
    EXPECT_EQ(rowCount(db(), QStringLiteral("faktur_pajak")), 0);
    // Every sale written is marked, and the list of those not yet exported is empty.
    EXPECT_EQ(rowCount(db(), QStringLiteral("ekspor_coretax_penjualan")), invoices);
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

TEST_F(CoretaxKeys, TheCompanyRecordRefusesAWrongNpwpAndGivesTheHeadOfficesNitku) {
    db().exec(QStringLiteral("UPDATE perusahaan SET npwp = NULL, nitku = NULL"));
    QWidget* screen = openNamed("perusahaan");
    ASSERT_NE(screen, nullptr);
    auto* npwp = child(screen, "txtnpwp");
    auto* nitku = child(screen, "txtnitku");
    retype(npwp, QStringLiteral("01.745.892.3-614"));
    altS();
    EXPECT_TRUE(messages.lastText().startsWith("NPWP harus berisi 15 atau 16 angka; yang diisi berisi 12 angka."))
        << messages.lastText().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), npwp);
    retype(npwp, QStringLiteral("01.745.892.3-614.000"));
    retype(nitku, QStringLiteral("0017458923614000"));
    altS();
    EXPECT_TRUE(messages.lastText().startsWith("NITKU harus berisi 22 angka")) << messages.lastText().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), nitku);
    retype(nitku, QString());
    messages.clear();
    QPointer<QWidget> held(screen);
    QTest::keyClick(nitku, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !held || !held->isVisible(); })) << "stored, the record closes";
    EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT npwp || '|' || nitku FROM perusahaan")),
              std::vector<QString>{"01.745.892.3-614.000|0017458923614000000000"});
}

// From the item list by its access key: two items ticked by keys become
// services under one code, and a unit's code is changed in the table.
TEST_F(CoretaxKeys, ItemsTickedByKeysTakeTheirKindAndCodeAtOnce) {
    QWidget* items = openNamed("Dbarang");
    ASSERT_NE(items, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    QWidget* screen = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == "coretaxbarang" && w->isVisible()) screen = w;
        return screen != nullptr;
    });
    ASSERT_NE(screen, nullptr);
    auto* list = screen->findChild<QTreeWidget*>(QStringLiteral("lstbarang"));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->topLevelItemCount(), 2);
    const QString first = list->topLevelItem(0)->text(1), second = list->topLevelItem(1)->text(1);
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    // Tab on to the kind, then the code.
    QTest::keyClick(list, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* kind = screen->findChild<QComboBox*>(QStringLiteral("cbojenis"));
    ASSERT_EQ(QApplication::focusWidget(), kind);
    QTest::keyClick(kind, Qt::Key_Down);
    QTest::keyClick(kind, Qt::Key_Tab);
    auto* code = child(screen, "txtkodecoretax");
    ASSERT_EQ(QApplication::focusWidget(), code);
    QTest::keyClick(code, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(code, QStringLiteral("12345"));
    messages.clear();
    QTest::keyClick(code, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.messages().empty(); }));
    EXPECT_TRUE(messages.lastText().startsWith("Kode Coretax harus 6 angka")) << messages.lastText().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), code);
    // The refused code is selected: typed anew, it replaces it.
    EXPECT_EQ(code->selectedText(), QStringLiteral("12345"));
    QTest::keyClicks(code, QStringLiteral("123456"));
    messages.clear();
    QTest::keyClick(code, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.messages().empty(); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("2 barang diubah menjadi B - Jasa, kode 123456."));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT kode || '|' || jenis_coretax || '|' || kode_coretax FROM barang "
                                              "WHERE jenis_coretax <> 'A' ORDER BY kode")),
              (std::vector<QString>{first + "|B|123456", second + "|B|123456"}));

    auto* unit = child(screen, "txtsatuan");
    retype(unit, QStringLiteral("karung"));
    QTest::keyClick(unit, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("UM.0018"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return db().scalar(QStringLiteral("SELECT kode FROM satuan_coretax WHERE satuan = 'KARUNG'")).toString() ==
               QStringLiteral("UM.0018");
    }));
}

// The sample as shipped: the company can be named, and among the customers
// of sales with VAT every one has an NPWP or an NIK; the customers carry an
// NPWP of 15 digits, one of 16, an NIK only, and a name holding "&".
TEST(CoretaxSample, TheSampleCompanyAndItsBuyersCarryTheTaxOfficesNumbers) {
    TestDb t;
    runEverySampleScript(t.db());
    Database& db = t.db();
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT npwp || '|' || nitku FROM perusahaan")),
              std::vector<QString>{"01.745.892.3-614.000|0017458923614000000000"});
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT DISTINCT h.kode_pelanggan FROM hpenjualan h "
                                            "LEFT JOIN pelanggan p ON p.kode = h.kode_pelanggan "
                                            "WHERE (h.ppn >= 0.005 OR h.ppn <= -0.005) AND (p.kode IS NULL OR "
                                            "(COALESCE(p.npwp, '-') IN ('', '-') AND COALESCE(p.nik, '') = ''))")),
              std::vector<QString>{});
    EXPECT_EQ(
        queryLines(db,
                   QStringLiteral("SELECT kode || '|' || COALESCE(npwp, '') || '|' || COALESCE(nik, '') FROM pelanggan "
                                  "WHERE kode IN ('P001', 'P002', 'P003') ORDER BY kode")),
        (std::vector<QString>{"P001|01.234.567.8-614.000|", "P002|0023456789617000|", "P003|-|3578051708800003"}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM pelanggan WHERE nama LIKE '%&%'")).toInt(), 1);
}

// The export remembers what it wrote: the screen opens on the sales no export
// has written, shows each sale's mark under "Semua", names a sale exported
// before in one question ("Tidak", the default, leaves it out) and names the
// file it would replace ("Tidak" writes nothing, marks nothing).
TEST_F(CoretaxKeys, TheScreenOpensOnTheSalesNotYetExportedAndNamesWhatWasWrittenBefore) {
    const std::vector<PpnListRow> sales = listPpnSales(db());
    ASSERT_GT(sales.size(), 3u);
    const QString first = sales[0].nomor, second = sales[1].nomor, third = sales[2].nomor;
    QTemporaryDir dir;
    std::vector<PpnListEntry> earlier{{first, true, std::nullopt}, {second, true, std::nullopt}};
    writeCoretaxExport(db(), buildCoretaxExport(db(), earlier), dir.filePath("lama.xml"));
    auto marksOf = [&](const QString& nomor) {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan WHERE nomor = ?"), {nomor})
            .toInt();
    };

    QWidget* screen = openNamed("postingppnkeluaran");
    ASSERT_NE(screen, nullptr);
    auto* belum = child<QRadioButton>(screen, "optBelum");
    EXPECT_TRUE(belum->isChecked());
    EXPECT_FALSE(child<QRadioButton>(screen, "Option1")->isChecked());
    auto* tampilkan = child<QPushButton>(screen, "Command6");
    auto* list = screen->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_NE(list, nullptr);
    auto listed = [&] {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(2);
        return out;
    };
    QTest::mouseClick(tampilkan, Qt::LeftButton);
    EXPECT_EQ(list->topLevelItemCount(), int(sales.size()) - 2);
    EXPECT_FALSE(listed().contains(first));
    EXPECT_FALSE(listed().contains(second));
    EXPECT_EQ(listed().first(), third);

    // "Semua": every sale, the two exported with their mark.
    QTest::mouseClick(child<QRadioButton>(screen, "Option1"), Qt::LeftButton);
    QTest::mouseClick(tampilkan, Qt::LeftButton);
    ASSERT_EQ(list->topLevelItemCount(), int(sales.size()));
    const int markColumn = list->columnCount() - 1;
    EXPECT_EQ(list->headerItem()->text(markColumn), "Diekspor");
    EXPECT_TRUE(list->topLevelItem(0)->text(markColumn).contains("lama.xml"));
    EXPECT_TRUE(list->topLevelItem(2)->text(markColumn).isEmpty());

    // Only the first (exported) and the third ticked, by keys.
    QTest::mouseClick(child<QCheckBox>(screen, "Check1"), Qt::LeftButton);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    ASSERT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
    ASSERT_EQ(list->topLevelItem(2)->checkState(0), Qt::Checked);

    auto* proses = child<QPushButton>(screen, "Command9");
    const QString path = dir.filePath("baru.xml");
    messages.clear();
    messages.answerNext(Answer::No);
    messages.answerSaveFileNext(path);
    QTest::mouseClick(proses, Qt::LeftButton);
    ASSERT_EQ(messages.questions().size(), 1u) << messages.lastText().toStdString();
    EXPECT_TRUE(elementAt(messages.questions(), 0).text.contains(first))
        << elementAt(messages.questions(), 0).text.toStdString();
    EXPECT_TRUE(elementAt(messages.questions(), 0).text.contains("lama.xml"));
    EXPECT_FALSE(elementAt(messages.questions(), 0).text.contains(third));
    EXPECT_EQ(elementAt(messages.questionButtons(), 0), AskButtons::YesNoDefaultNo);
    ASSERT_EQ(messages.saveFileRequests().size(), 1u);
    EXPECT_EQ(elementAt(messages.saveFileRequests(), 0).suggestedName,
              QStringLiteral("faktur_pajak_%1.xml").arg(sales[2].tanggal.toString("yyyy-MM")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << messages.lastText().toStdString();
    const QByteArray written = file.readAll();
    file.close();
    EXPECT_TRUE(written.contains(QStringLiteral("<RefDesc>%1</RefDesc>").arg(third).toUtf8()));
    EXPECT_FALSE(written.contains(QStringLiteral("<RefDesc>%1</RefDesc>").arg(first).toUtf8()));
    EXPECT_EQ(marksOf(first), 1);
    EXPECT_EQ(marksOf(third), 1);
    // The message after the export names the sale left out.
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("- %1 (sudah pernah diekspor)").arg(first)))
        << messages.lastText().toStdString();
    // The list is shown again with the new mark, the sales sent unticked and
    // those still to be sent ticked.
    ASSERT_EQ(list->topLevelItemCount(), int(sales.size()));
    EXPECT_TRUE(list->topLevelItem(2)->text(markColumn).contains("baru.xml"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list->topLevelItem(i)->checkState(0), i < 3 ? Qt::Unchecked : Qt::Checked) << i;
    // The save question leaves the replacing to the question of its own.
    EXPECT_FALSE(elementAt(messages.saveFileRequests(), 0).confirmReplace);

    // Again to the same name, the sales exported before ticked again by keys
    // and sent at the clerk's word: the file it would replace is named, and
    // "Tidak" leaves it and the marks as they were.
    QTest::mouseClick(child<QCheckBox>(screen, "Check1"), Qt::LeftButton);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_EQ(child(screen, "Text3")->text(), "2");
    messages.clear();
    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::No);
    messages.answerSaveFileNext(path);
    QTest::mouseClick(proses, Qt::LeftButton);
    ASSERT_EQ(messages.questions().size(), 2u) << messages.lastText().toStdString();
    EXPECT_TRUE(elementAt(messages.questions(), 1).text.contains("baru.xml"))
        << elementAt(messages.questions(), 1).text.toStdString();
    EXPECT_EQ(elementAt(messages.questionButtons(), 1), AskButtons::YesNoDefaultNo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
    EXPECT_EQ(marksOf(first), 1);
    EXPECT_EQ(marksOf(third), 1);

    // "Belum diekspor" by its access key: the three are gone from the list.
    alt('b');
    EXPECT_TRUE(belum->isChecked());
    QTest::mouseClick(tampilkan, Qt::LeftButton);
    EXPECT_EQ(list->topLevelItemCount(), int(sales.size()) - 3);
    EXPECT_FALSE(listed().contains(third));
}

// "Batal" while the ticked sales are read writes and marks nothing; the
// export after it leaves out a buyer without NPWP or NIK and names the sale
// with its base and VAT.
TEST_F(CoretaxKeys, BatalWritesNothingAndABuyerWithoutIdentityIsNamedAfterTheExport) {
    const std::vector<PpnListRow> sales = listPpnSales(db());
    ASSERT_GT(sales.size(), 3u);
    const QString customer = sales[0].kodePelanggan;
    db().exec(QStringLiteral("UPDATE pelanggan SET npwp = '00.000.000.0-000.000', nik = '', nitku = '' "
                             "WHERE kode = ?"),
              {customer});
    QWidget* screen = openNamed("postingppnkeluaran");
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(child<QPushButton>(screen, "Command6"), Qt::LeftButton);
    auto* batal = child<QPushButton>(screen, "cmdbatal");
    EXPECT_FALSE(batal->isVisible());

    StepProgress::setShowAfter(0);  // the bar and "Batal" at once
    QTimer poll;
    int clicked = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (batal->isVisible() && clicked == 0) {
            ++clicked;
            QTest::mouseClick(batal, Qt::LeftButton);
        }
    });
    poll.start(0);
    messages.clear();
    QTest::keyClick(child<QPushButton>(screen, "Command9"), Qt::Key_Space);
    poll.stop();
    StepProgress::setShowAfter(1000);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Ekspor dibatalkan. Tidak ada file yang dibuat."));
    EXPECT_TRUE(messages.saveFileRequests().empty());
    EXPECT_FALSE(batal->isVisible());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan")).toInt(), 0);

    QTemporaryDir dir;
    messages.clear();
    messages.answerSaveFileNext(dir.filePath("desember.xml"));
    QTest::keyClick(child<QPushButton>(screen, "Command9"), Qt::Key_Space);
    ASSERT_TRUE(QFile::exists(dir.filePath("desember.xml"))) << messages.lastText().toStdString();
    const QString said = messages.lastText();
    EXPECT_TRUE(said.contains(
        QStringLiteral("tidak diikutkan:\n- %1 %2 (tanpa NPWP/NIK, DPP ").arg(sales[0].nomor, sales[0].pelanggan)))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral(", PPN %1)").arg(formatStandard(sales[0].ppn)))) << said.toStdString();
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan WHERE nomor = ?"), {sales[0].nomor})
            .toInt(),
        0);
}

// The small window asking for a sale's tax invoice number, answered by keys
// once it shows: each text typed over the one before and Enter; Escape when
// it is still open after the last.
void answerNumberWindow(const QStringList& typed, int tries = 200) {
    QTimer::singleShot(10, [typed, tries] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w);
                dialog && dialog->isVisible() && dialog->objectName() == "NoFakturPajak") {
                auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtNoFakturPajak"));
                ASSERT_NE(box, nullptr);
                // Active as the window system makes a new window, the keys in its box.
                QApplication::setActiveWindow(dialog);
                QApplication::processEvents();
                EXPECT_EQ(QApplication::focusWidget(), box);
                for (const QString& text : typed) {
                    if (!dialog->isVisible()) break;
                    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(box, text);
                    QTest::keyClick(box, Qt::Key_Return);
                }
                if (dialog->isVisible()) QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
        if (tries > 0)
            answerNumberWindow(typed, tries - 1);
        else
            ADD_FAILURE() << "the number window is not shown";
    });
}

// The tax office's numbers by keys: F2 on a sale asks for its number (a
// wrong one refused with the sale named, the window staying), and the list
// downloaded from Coretax is read through the file dialog (Alt+C); the list's
// "No. Faktur Pajak" column shows both.
TEST_F(CoretaxKeys, TheTaxOfficesNumbersAreTypedForASaleAndReadFromTheDownloadedList) {
    const std::vector<PpnListRow> sales = listPpnSales(db());
    ASSERT_GT(sales.size(), 3u);
    auto numberOf = [&](const QString& nomor) {
        return db()
            .scalar(QStringLiteral("SELECT no_faktur_pajak FROM hpenjualan WHERE nomor = ?"), {nomor})
            .toString();
    };
    QWidget* screen = openNamed("postingppnkeluaran");
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(child<QRadioButton>(screen, "Option1"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(screen, "Command6"), Qt::LeftButton);
    auto* list = screen->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), int(sales.size()));
    int column = -1;
    for (int c = 0; c < list->columnCount(); ++c)
        if (list->headerItem()->text(c) == "No. Faktur Pajak") column = c;
    ASSERT_GE(column, 0);

    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Down);
    messages.clear();
    answerNumberWindow({"0400260000000077", "040.026-00.000000777"});
    QTest::keyClick(list, Qt::Key_F2);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Nomor Faktur Pajak penjualan %1 harus berisi 17 angka; yang diisi "
                                                  "berisi 16 angka.")
                                       .arg(sales[1].nomor));
    EXPECT_EQ(numberOf(sales[1].nomor), "04002600000000777");
    EXPECT_EQ(list->topLevelItem(1)->text(column), "04002600000000777");
    // The keys back on the list once the main window is active again.
    QApplication::setActiveWindow(screen->window());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == list; }));

    // The list of November 2026 as Coretax gives it, shipped beside the
    // sample for README's walk: each of the month's 54 sales with VAT gets
    // its number, and no row is left.
    const QString path = qEnvironmentVariable("BX_SOURCE_DIR") +
                         QStringLiteral("/data/sample/coretax/faktur_pajak_keluaran_2026-11.csv");
    messages.clear();
    FileDialogAnswer answer(path);
    alt('c');
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.messages().empty(); }));
    EXPECT_EQ(messages.lastText(), "54 Nomor Faktur Pajak disimpan pada penjualannya.");
    int first = -1, last = -1;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(2) == "ST1126KT1427") first = i;
        if (list->topLevelItem(i)->text(2) == "ST1126KT1486") last = i;
    }
    ASSERT_GE(first, 0);
    ASSERT_GE(last, 0);
    EXPECT_EQ(list->topLevelItem(first)->text(column), "04002600000001201");
    EXPECT_EQ(list->topLevelItem(last)->text(column), "04002600000001254");
    EXPECT_EQ(numberOf("ST1126KT1486"), "04002600000001254");
    EXPECT_EQ(list->topLevelItem(1)->text(column), "04002600000000777");
    EXPECT_TRUE(list->topLevelItem(0)->text(column).isEmpty());
}

// Forty sales of 5 January 2027, thirty of them exported before: listed by
// "Dari" that day and "Proses" clicked, the question names fifteen and
// counts the rest ("Tidak", the default, writes the ten others in the
// list's order); the forty exported again at "Ya" are named as fifteen and
// twenty-five more, and written all, in order.
TEST_F(CoretaxKeys, TheQuestionNamesFifteenSalesExportedBeforeAndCountsTheRest) {
    const QString item = db().scalar(QStringLiteral("SELECT kode FROM barang ORDER BY kode LIMIT 1")).toString();
    QStringList day;
    db().begin();
    for (int i = 1; i <= 40; ++i) {
        const QString nomor = QStringLiteral("SJ0127X%1").arg(i, 4, 10, QLatin1Char('0'));
        day << nomor;
        db().exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, "
                                 "total, ppn, totals, cara_bayar) VALUES (?, '2027-01-05', 'Penjualan', 'P001', "
                                 "'Pelanggan P001', 10000, 1100, 11100, 'Kas')"),
                  {nomor});
        db().exec(QStringLiteral("INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, harga, hargaasli, Disc, "
                                 "total, sisa) VALUES (?, ?, 'Barang', 2, 'PCS', 5000, 5000, '0', 10000, 2)"),
                  {nomor, item});
    }
    db().commit();
    ASSERT_EQ(listPpnSales(db(), QDate(2027, 1, 5), QDate(2027, 1, 5)).size(), 40u);
    QTemporaryDir dir;
    std::vector<PpnListEntry> earlier;
    for (const QString& n : day.mid(0, 30)) earlier.push_back({n, true, std::nullopt});
    writeCoretaxExport(db(), buildCoretaxExport(db(), earlier), dir.filePath("lama.xml"));
    auto refDescs = [](const QString& path) {
        QFile f(path);
        QStringList out;
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.contains("<RefDesc>")) out << QString::fromUtf8(line.trimmed().mid(9, line.trimmed().size() - 19));
        return out;
    };
    auto named = [](const QString& question) {
        int count = 0;
        for (const QString& line : question.split('\n')) count += line.startsWith("- SJ0127X") ? 1 : 0;
        return count;
    };

    QWidget* screen = openNamed("postingppnkeluaran");
    ASSERT_NE(screen, nullptr);
    QTest::keyClick(keys(), Qt::Key_D, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "05012027");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "05012027");
    alt('t');
    auto* list = screen->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 40);
    // The ten still to be sent are ticked; "Pilih Semua" clears them, then
    // ticks all forty.
    EXPECT_EQ(child(screen, "Text3")->text(), "10");
    QTest::mouseClick(child<QCheckBox>(screen, "Check1"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>(screen, "Check1"), Qt::LeftButton);
    ASSERT_EQ(child(screen, "Text3")->text(), "40");

    // "Tidak": the ten not exported before.
    messages.clear();
    messages.answerNext(Answer::No);
    messages.answerSaveFileNext(dir.filePath("tidak.xml"));
    QTest::mouseClick(child<QPushButton>(screen, "Command9"), Qt::LeftButton);
    ASSERT_EQ(messages.questions().size(), 1u) << messages.lastText().toStdString();
    const QString asked = elementAt(messages.questions(), 0).text;
    EXPECT_EQ(named(asked), 15) << asked.toStdString();
    EXPECT_TRUE(asked.contains("- SJ0127X0001 (") && asked.contains("- SJ0127X0015 (") &&
                !asked.contains("SJ0127X0016"))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains("\n... dan 15 faktur lainnya.\n")) << asked.toStdString();
    EXPECT_EQ(elementAt(messages.questionButtons(), 0), AskButtons::YesNoDefaultNo);
    EXPECT_EQ(refDescs(dir.filePath("tidak.xml")), day.mid(30));

    // "Ya": all forty again, in order. Listed again, all forty are sent and
    // none is ticked: "Pilih Semua" ticks them.
    ASSERT_EQ(list->topLevelItemCount(), 40);
    EXPECT_EQ(child(screen, "Text3")->text(), "0");
    QTest::mouseClick(child<QCheckBox>(screen, "Check1"), Qt::LeftButton);
    ASSERT_EQ(child(screen, "Text3")->text(), "40");
    messages.clear();
    messages.answerNext(Answer::Yes);
    messages.answerSaveFileNext(dir.filePath("ya.xml"));
    QTest::mouseClick(child<QPushButton>(screen, "Command9"), Qt::LeftButton);
    ASSERT_EQ(messages.questions().size(), 1u) << messages.lastText().toStdString();
    EXPECT_EQ(named(elementAt(messages.questions(), 0).text), 15);
    EXPECT_TRUE(elementAt(messages.questions(), 0).text.contains("\n... dan 25 faktur lainnya.\n"));
    EXPECT_EQ(refDescs(dir.filePath("ya.xml")), day);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan WHERE nomor LIKE 'SJ0127X%'"))
                  .toInt(),
              30 + 10 + 40);
}

// An export killed while its set was put in place (the earlier file set
// aside, the new one not yet under its name: a folder without maret.xml) is
// told as the screen opens from the menu: "Tidak", the default, puts the
// earlier file back; killed again, the question comes before "Proses"
// (clicked), and "Ya" puts the new file in place and marks its sale.
TEST_F(CoretaxKeys, AnExportACrashInterruptedIsToldAsTheScreenOpensAndBeforeProses) {
    const std::vector<PpnListRow> sales = listPpnSales(db());
    ASSERT_GT(sales.size(), 3u);
    const QString first = sales[0].nomor, second = sales[1].nomor;
    QTemporaryDir dir;
    const QString path = dir.filePath("maret.xml");
    writeCoretaxExport(db(), buildCoretaxExport(db(), {{first, true, std::nullopt}}), path);
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray earlierBytes = earlier.readAll();
    earlier.close();
    auto marksOf = [&](const QString& nomor) {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan WHERE nomor = ?"), {nomor})
            .toInt();
    };
    auto killedWhilePlacing = [&] {
        CoretaxWriteOptions yes;
        yes.replaceConfirmed = true;
        // Steps: the record, the file written, "pasang", the earlier file set aside.
        setCoretaxExportKill([](int step) { return step == 4; });
        EXPECT_THROW(writeCoretaxExport(db(), buildCoretaxExport(db(), {{second, true, std::nullopt}}), path, yes),
                     CoretaxExportKilled);
        setCoretaxExportKill({});
        EXPECT_FALSE(QFile::exists(path));
    };
    auto hidden = [&] { return QDir(dir.path()).entryList(QStringList{".*"}, QDir::Files | QDir::Hidden); };

    killedWhilePlacing();
    messages.clear();
    messages.answerNext(Answer::No);
    QWidget* screen = openNamed("postingppnkeluaran");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.questions().size() == 1u; }));
    const QString asked = elementAt(messages.questions(), 0).text;
    EXPECT_TRUE(asked.contains("maret.xml") && asked.contains("terhenti sebelum selesai")) << asked.toStdString();
    EXPECT_TRUE(asked.contains("Tidak: kembalikan file lama")) << asked.toStdString();
    EXPECT_EQ(elementAt(messages.questionButtons(), 0), AskButtons::YesNoDefaultNo);
    EXPECT_TRUE(messages.lastText().startsWith("File lama dikembalikan")) << messages.lastText().toStdString();
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), earlierBytes);
    earlier.close();
    EXPECT_EQ(marksOf(first), 1);
    EXPECT_EQ(marksOf(second), 0);
    EXPECT_EQ(hidden(), QStringList{});

    killedWhilePlacing();
    messages.clear();
    messages.answerNext(Answer::Yes);
    QTest::mouseClick(child<QPushButton>(screen, "Command9"), Qt::LeftButton);
    ASSERT_GE(messages.questions().size(), 1u) << messages.lastText().toStdString();
    EXPECT_TRUE(elementAt(messages.questions(), 0).text.contains("Ya: pasang semua file baru"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray now = earlier.readAll();
    earlier.close();
    EXPECT_TRUE(now.contains(QStringLiteral("<RefDesc>%1</RefDesc>").arg(second).toUtf8()));
    EXPECT_EQ(marksOf(second), 1);
    EXPECT_EQ(hidden(), QStringList{});
    // Nothing is listed: "Proses" goes on to say so.
    EXPECT_EQ(messages.lastText(), " Tidak ada data....");

    // "Semua" and "Tampilkan" clicked show the sale with its mark.
    QApplication::setActiveWindow(screen->window());
    QTest::mouseClick(child<QRadioButton>(screen, "Option1"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(screen, "Command6"), Qt::LeftButton);
    auto* list = screen->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_NE(list, nullptr);
    QString shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(2) == second) shown = list->topLevelItem(i)->text(list->columnCount() - 1);
    EXPECT_TRUE(shown.contains("maret.xml")) << shown.toStdString();
}

// The list downloaded from Coretax says the invoice of a sale exported and
// numbered was cancelled: read by keys (Alt+C), the question names the sale
// ("Tidak" reads nothing); "Ya" clears its number and mark in the list, after
// the question naming the sale's VAT month, which the sample's own journals
// settled by hand (answered "Ya" too).
TEST_F(CoretaxKeys, ACancelledInvoiceReadFromTheListReturnsItsSaleToTheSalesNotYetExported) {
    const std::vector<PpnListRow> sales = listPpnSales(db());
    ASSERT_GT(sales.size(), 3u);
    const QString sale = sales[0].nomor;
    QTemporaryDir dir;
    writeCoretaxExport(db(), buildCoretaxExport(db(), {{sale, true, std::nullopt}}), dir.filePath("lama.xml"));
    setSaleTaxNumber(db(), sale, "04002600000009001");
    const QString path = dir.filePath("daftar.csv");
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(QStringLiteral("Nomor Faktur Pajak,Status Faktur,Referensi\n04002600000009001,Dibatalkan,%1\n")
                  .arg(sale)
                  .toUtf8());
    csv.close();

    QWidget* screen = openNamed("postingppnkeluaran");
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(child<QRadioButton>(screen, "Option1"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(screen, "Command6"), Qt::LeftButton);
    auto* list = screen->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_NE(list, nullptr);
    const int markColumn = list->columnCount() - 1;
    ASSERT_EQ(list->topLevelItem(0)->text(2), sale);
    EXPECT_TRUE(list->topLevelItem(0)->text(markColumn).contains("lama.xml"));
    EXPECT_EQ(list->topLevelItem(0)->text(3), "04002600000009001");

    for (const Answer answer : {Answer::No, Answer::Yes}) {
        messages.clear();
        messages.answerNext(answer);
        if (answer == Answer::Yes) messages.answerNext(Answer::Yes);
        FileDialogAnswer chosen(path);
        QApplication::setActiveWindow(screen->window());
        list->setFocus(Qt::TabFocusReason);
        alt('c');
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.questions().empty(); }));
        const QString asked = elementAt(messages.questions(), 0).text;
        EXPECT_TRUE(asked.contains(QStringLiteral("- %1: 04002600000009001 (Dibatalkan)").arg(sale)))
            << asked.toStdString();
        EXPECT_EQ(elementAt(messages.questionButtons(), 0), AskButtons::YesNoDefaultNo);
        QApplication::processEvents();
    }
    ASSERT_EQ(messages.questions().size(), 2u);
    EXPECT_TRUE(elementAt(messages.questions(), 1).text.contains(QStringLiteral("disetor manual dengan jurnal")))
        << elementAt(messages.questions(), 1).text.toStdString();
    EXPECT_EQ(elementAt(messages.questionButtons(), 1), AskButtons::YesNoDefaultNo);
    EXPECT_TRUE(messages.lastText().contains("dibatalkan di Coretax")) << messages.lastText().toStdString();
    EXPECT_TRUE(list->topLevelItem(0)->text(3).isEmpty());
    EXPECT_TRUE(list->topLevelItem(0)->text(markColumn).isEmpty());
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan WHERE nomor = ?"), {sale}).toInt(),
        0);
    // Under "Belum diekspor" it is listed again.
    QApplication::setActiveWindow(screen->window());
    list->setFocus(Qt::TabFocusReason);
    alt('b');
    QTest::mouseClick(child<QPushButton>(screen, "Command6"), Qt::LeftButton);
    ASSERT_GT(list->topLevelItemCount(), 0);
    EXPECT_EQ(list->topLevelItem(0)->text(2), sale);
}

// November and then December 2026 exported by keys as two sets, each month
// picked with "Dari" (Alt+D) and typed at once: the access key chooses
// before the next key, so the dates typed land in the boxes it enables. The
// two sets share no sale and each holds its month's sales with VAT.
TEST_F(CoretaxKeys, NovemberAndDecemberGoAsTwoSetsThatShareNoSale) {
    QWidget* screen = openNamed("postingppnkeluaran");
    ASSERT_NE(screen, nullptr);
    QTemporaryDir dir;
    auto exportMonth = [&](const QString& from, const QString& to, const QString& name) {
        // Typed straight on, as a quick hand does: no wait after Alt+D.
        QTest::keyClick(keys(), Qt::Key_D, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), from);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), to);
        alt('t');
        messages.clear();
        messages.answerSaveFileNext(dir.filePath(name));
        alt('p');
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << messages.lastText().toStdString();
    };
    auto monthSales = [&](const char* from, const char* to) {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM hpenjualan WHERE ppn <> 0 AND tanggal BETWEEN ? AND ?"),
                    {QString(from), QString(to)})
            .toInt();
    };
    auto marked = [&](const char* file) {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan m JOIN ekspor_coretax e "
                                   "ON e.kode = m.ekspor WHERE e.file LIKE ?"),
                    {QStringLiteral("%") + QString(file)})
            .toInt();
    };
    exportMonth("01112026", "30112026", "faktur_pajak_2026-11.xml");
    exportMonth("01122026", "31122026", "faktur_pajak_2026-12.xml");
    const int november = monthSales("2026-11-01", "2026-11-30");
    const int december = monthSales("2026-12-01", "2026-12-31");
    ASSERT_GT(november, 0);
    ASSERT_GT(december, 0);
    EXPECT_EQ(marked("faktur_pajak_2026-11.xml"), november);
    EXPECT_EQ(marked("faktur_pajak_2026-12.xml"), december);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM (SELECT nomor FROM ekspor_coretax_penjualan "
                                         "GROUP BY nomor HAVING count(*) > 1) twice"))
                  .toInt(),
              0);
}

}  // namespace
