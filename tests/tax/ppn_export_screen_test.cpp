// "Export Faktur Pajak Keluaran": listing, ticking and totals, sorting, the
// search, "Simpan", and "Proses" from the serial check to the file written
// and the serials moved on; two workstations listing at once.
#include "platform/clock.h"
#include "support/checked.h"
#include "support/test_db.h"
#include "tax/ppn_export.h"
#include "tax/ppn_fixture.h"
#include "tax/ui/postingppnkeluaran.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

class PpnScreen : public DbTest {
protected:
    void SetUp() override {
        addPpnSales(db());
        savePpnSerials(db(), "41", "10");
        open();
    }
    void open() {
        screen = std::make_unique<Postingppnkeluaran>(db());
        screen->show();
        // These cases are about the old e-Faktur file and its serials.
        child<QRadioButton>("optEfaktur")->setChecked(true);
    }
    template <class W = QLineEdit>
    W* child(const char* name) {
        W* w = screen->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return bx::test::found(w, QLatin1String(name));
    }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    QTreeWidget* list() { return screen->list(); }
    QStringList column(int c) {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) out << list()->topLevelItem(i)->text(c);
        return out;
    }
    void tick(int row, bool on) { list()->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked); }
    QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList fkSerials(const QByteArray& file) {
        QStringList out;
        for (const QByteArray& line : file.split('\n'))
            if (line.startsWith("FK,01,")) out << QString::fromLatin1(line.split(',').at(3));
        return out;
    }

    clock::FixedClock today{QDate(2023, 3, 15)};
    QTemporaryDir dir;
    std::unique_ptr<Postingppnkeluaran> screen;
};

TEST_F(PpnScreen, OpensOnTheSalesNotYetExportedAndTheStoredSerials) {
    EXPECT_TRUE(child<QRadioButton>("optBelum")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(child<QRadioButton>("Option1")->text(), "Se&mua ");
    for (const char* picker : {"DTPicker2", "DTPicker3"}) {
        EXPECT_EQ(child<QDateEdit>(picker)->date(), QDate(2023, 3, 15));
        EXPECT_FALSE(child<QDateEdit>(picker)->isEnabled());
    }
    EXPECT_EQ(child("txtNoSeri")->text(), "41");
    EXPECT_EQ(child("txt_jml")->text(), "10");
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    QTest::mouseClick(child<QRadioButton>("Option4"), Qt::LeftButton);
    EXPECT_TRUE(child<QDateEdit>("DTPicker2")->isEnabled());
}

TEST_F(PpnScreen, TampilkanListsTicksAndTotalsTheSales) {
    click("Command6");
    EXPECT_EQ(column(2), QStringList({"ST0223A0001", "ST0323A0001", "ST0323A0002", "ST0323A0004", "ST0323A0003"}));
    const QTreeWidgetItem* row = list()->topLevelItem(2);
    // No tax invoice number yet: that column is empty.
    const QStringList cells{"3",      "10/03/2023", "ST0323A0002", "",       "C03",      "Sari Abadi",
                            "550.00", "550.00",     "50.00",       "Hutang", "Penjualan"};
    for (int c = 0; c < cells.size(); ++c) EXPECT_EQ(row->text(c), cells[c]) << c;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list()->topLevelItem(i)->checkState(0), Qt::Checked);
    // 220 + 1100 + 550 + 330 + 1388.06
    EXPECT_EQ(child("Text1")->text(), "3,588.06");
    EXPECT_EQ(child("Text3")->text(), "5");

    tick(0, false);
    EXPECT_EQ(child("Text1")->text(), "3,368.06");
    EXPECT_EQ(child("Text3")->text(), "4");
    QCheckBox* all = child<QCheckBox>("Check1");
    QTest::mouseClick(all, Qt::LeftButton);  // ticked after the fill: unticks all
    EXPECT_EQ(child("Text1")->text(), "0.00");
    EXPECT_EQ(child("Text3")->text(), "0");
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(child("Text3")->text(), "5");

    // This month only.
    QTest::mouseClick(child<QRadioButton>("Option4"), Qt::LeftButton);
    child<QDateEdit>("DTPicker2")->setDate(QDate(2023, 3, 1));
    child<QDateEdit>("DTPicker3")->setDate(QDate(2023, 3, 12));
    click("Command6");
    EXPECT_EQ(column(2), QStringList({"ST0323A0001", "ST0323A0002", "ST0323A0004"}));
    EXPECT_EQ(child("Text1")->text(), "1,980.00");
}

TEST_F(PpnScreen, LongNamesAndAmountsShowWhole) {
    // Only sales with VAT are listed: 123,456,789,001.50 + VAT 11 = 123,456,789,012.50.
    addPpnSale(db(), "ST0323A0009", "2023-03-15", "C03", "Koperasi Karyawan Sejahtera Bersama Makmur", 123456789001.5,
               11, 0, "Kas");
    click("Command6");
    const QFontMetrics metrics = list()->fontMetrics();
    EXPECT_GT(list()->columnWidth(5), metrics.horizontalAdvance("Koperasi Karyawan Sejahtera Bersama Makmur"));
    EXPECT_GT(list()->columnWidth(6), metrics.horizontalAdvance("123,456,789,012.50"));
}

TEST_F(PpnScreen, AHeadingSortsItsColumnAndASecondClickReversesIt) {
    click("Command6");
    QHeaderView* header = list()->header();
    const auto clickHeading = [&](int c) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
    };
    clickHeading(5);  // Nama Pelanggan
    EXPECT_EQ(column(5), QStringList({QString::fromUtf8("Budi Café"), "Sari Abadi", "Toko Lama", "Toko Maju, CV",
                                      "Toko Maju, CV"}));
    clickHeading(5);
    EXPECT_EQ(column(5).first(), "Toko Maju, CV");
    EXPECT_EQ(column(5).last(), QString::fromUtf8("Budi Café"));
    // Amounts sort by their value, dates by the day they stand for.
    clickHeading(6);
    EXPECT_EQ(column(6), QStringList({"220.00", "330.00", "550.00", "1,100.00", "1,388.06"}));
    clickHeading(1);
    clickHeading(1);
    EXPECT_EQ(column(1), QStringList({"14/03/2023", "12/03/2023", "10/03/2023", "05/03/2023", "20/02/2023"}));

    // The serials follow the order shown: the newest sale now takes the first.
    screen->sortBy(6);  // by total, ascending: 220, 330 (C99), 550, 1100, 1388.06
    const QString path = dir.filePath("urut.csv");
    messages.answerNext(Answer::Yes);  // go on past the sale without customer
    messages.answerSaveFileNext(path);
    click("Command9");
    EXPECT_EQ(fkSerials(readFile(path)),
              QStringList({"0000000000041", "0000000000043", "0000000000044", "0000000000045"}));
}

TEST_F(PpnScreen, TheSearchFindsNamesContainingTheTextAndGoesOnWithEnter) {
    QLineEdit* search = child("Text5");
    search->setText("toko");
    QTest::keyClick(search, Qt::Key_Return);  // an empty list: nothing happens
    EXPECT_TRUE(messages.messages().empty());

    click("Command6");
    search->setText("TOKO");
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(list()->indexOfTopLevelItem(list()->currentItem()), 0);
    EXPECT_EQ(screen->focusWidget(), list());
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(list()->indexOfTopLevelItem(list()->currentItem()), 1);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(list()->indexOfTopLevelItem(list()->currentItem()), 3);  // Toko Lama
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), "Data tidak ditemukan");
    QTest::keyClick(search, Qt::Key_Return);  // from the top again
    EXPECT_EQ(list()->indexOfTopLevelItem(list()->currentItem()), 0);
    // A changed text starts from the top; a text nowhere selects the last row.
    search->setText("abadi");
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(list()->indexOfTopLevelItem(list()->currentItem()), 2);
    messages.clear();
    search->setText("tidak ada");
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(list()->indexOfTopLevelItem(list()->currentItem()), 4);
    EXPECT_EQ(messages.lastText(), "Data tidak ditemukan");
}

TEST_F(PpnScreen, SimpanStoresBothNumbersInFullOrRefuses) {
    child("txtNoSeri")->setText("1234567890123");
    child("txt_jml")->setText("500");
    click("cmd_simpan");
    EXPECT_EQ(messages.lastText(), " Berhasil di simpan ... ");
    EXPECT_EQ(readPpnSerials(db()).next, "1234567890123");
    EXPECT_EQ(readPpnSerials(db()).left, "500");

    child("txtNoSeri")->setText("12x");
    click("cmd_simpan");
    EXPECT_TRUE(messages.lastText().contains("Nomor Seri Faktur Pajak")) << messages.lastText().toStdString();
    EXPECT_EQ(readPpnSerials(db()).next, "1234567890123");

    // A storage failure says so.
    child("txtNoSeri")->setText("7");
    db().exec("DROP TABLE tambahan");
    click("cmd_simpan");
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).text, "Update data tidak berhasil!");
    EXPECT_EQ(lastOf(messages.messages()).title, "Pesan");
}

TEST_F(PpnScreen, ProsesWritesTheFileAndMovesTheSerialsOn) {
    click("Command9");
    EXPECT_EQ(messages.lastText(), " Tidak ada data....");
    EXPECT_TRUE(messages.saveFileRequests().empty());

    click("Command6");
    tick(0, false);  // last month's sale
    tick(3, false);  // the sale whose customer is gone
    const QString path = dir.filePath("ppn.csv");
    messages.answerSaveFileNext(path);
    click("Command9");
    ASSERT_EQ(messages.saveFileRequests().size(), 1u);
    EXPECT_EQ(elementAt(messages.saveFileRequests(), 0).filter, "CSV Files (*.csv);;All Files (*)");
    EXPECT_EQ(elementAt(messages.saveFileRequests(), 0).folder, QDir::homePath());
    EXPECT_TRUE(messages.questions().empty());
    const QByteArray file = readFile(path);
    EXPECT_TRUE(file.startsWith("FK,KD_JENIS_TRANSAKSI,"));
    EXPECT_EQ(fkSerials(file), QStringList({"0000000000042", "0000000000043", "0000000000045"}));
    EXPECT_TRUE(file.contains(
        "FK,01,0,0000000000045,03,2023,14/03/2023,000000000000000,Budi Caf\xE9,Jl. Sudirman 5,1250.5,138,"));
    EXPECT_TRUE(file.contains("OF,B001,Sabun&Sampo,333.33,1,333.33,0,333.33,33,0,0,,,,,,,,\r\n"));
    // Five list positions used: the next export starts at 46, five fewer left.
    EXPECT_EQ(child("txtNoSeri")->text(), "46");
    EXPECT_EQ(child("txt_jml")->text(), "5");
    EXPECT_EQ(readPpnSerials(db()).next, "46");
    EXPECT_EQ(readPpnSerials(db()).left, "5");
    screen.reset();
    open();
    EXPECT_EQ(child("txtNoSeri")->text(), "46");

    // The same sales again from a start of 40: they keep 42, 43 and 45. The
    // question names them and Enter answers "Tidak".
    click("Command6");
    tick(0, false);
    tick(3, false);
    child("txtNoSeri")->setText("40");
    click("Command9");
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_TRUE(elementAt(messages.questions(), 0).text.contains("0000000000042") &&
                elementAt(messages.questions(), 0).text.contains("ST0323A0001"))
        << elementAt(messages.questions(), 0).text.toStdString();
    EXPECT_EQ(elementAt(messages.questionButtons(), 0), AskButtons::YesNoDefaultNo);
    EXPECT_EQ(messages.saveFileRequests().size(), 1u);
    const QString again = dir.filePath("lagi.csv");
    messages.answerNext(Answer::Yes);
    messages.answerSaveFileNext(again);
    click("Command9");
    EXPECT_EQ(fkSerials(readFile(again)), QStringList({"0000000000042", "0000000000043", "0000000000045"}));
    EXPECT_EQ(readPpnSerials(db()).next, "46");  // no serial used

    // Serial 42 went to ST0323A0001: last month's sale, never exported, from
    // a start of 42 would take it. Refused before the file is asked for.
    click("Command6");
    tick(3, false);
    child("txtNoSeri")->setText("42");
    click("Command9");
    EXPECT_TRUE(messages.lastText().contains("0000000000042") && messages.lastText().contains("ST0323A0001"))
        << messages.lastText().toStdString();
    EXPECT_EQ(messages.saveFileRequests().size(), 2u);
    EXPECT_EQ(readPpnSerials(db()).next, "46");
}

TEST_F(PpnScreen, NothingIsWrittenOrAdvancedUnlessTheUserGoesOn) {
    click("Command6");
    const QString path = dir.filePath("batal.csv");

    // A start that is not a whole number is refused before anything is built.
    child("txtNoSeri")->setText("4l");
    click("Command9");
    EXPECT_TRUE(messages.lastText().contains("Nomor Seri Faktur Pajak"));
    EXPECT_TRUE(messages.saveFileRequests().empty());
    child("txtNoSeri")->setText("41");

    // The sale without customer is listed first; "Tidak" stops.
    messages.answerNext(Answer::No);
    click("Command9");
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_TRUE(elementAt(messages.questions(), 0).text.contains("ST0323A0004"));
    EXPECT_TRUE(elementAt(messages.questions(), 0).text.contains("C99"));
    EXPECT_TRUE(messages.saveFileRequests().empty());

    // The dialog cancelled: no file, the serials stay.
    tick(3, false);
    click("Command9");
    EXPECT_EQ(messages.saveFileRequests().size(), 1u);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(readPpnSerials(db()).next, "41");
    EXPECT_EQ(child("txtNoSeri")->text(), "41");

    // A file that cannot be written: said so, the serials stay.
    messages.answerSaveFileNext(dir.filePath("tidak-ada/ppn.csv"));
    click("Command9");
    EXPECT_TRUE(messages.lastText().contains("tidak dapat ditulis")) << messages.lastText().toStdString();
    EXPECT_EQ(readPpnSerials(db()).next, "41");
    EXPECT_EQ(child("txtNoSeri")->text(), "41");

    // More serials than are left: a warning asks first.
    child("txt_jml")->setText("3");
    messages.answerNext(Answer::No);
    click("Command9");
    ASSERT_EQ(messages.questions().size(), 2u);
    EXPECT_TRUE(elementAt(messages.questions(), 1).text.contains("(5)") &&
                elementAt(messages.questions(), 1).text.contains("(3)"))
        << elementAt(messages.questions(), 1).text.toStdString();
    // Going on past a warning is never Enter's doing.
    EXPECT_EQ(messages.questionButtons(),
              (std::vector<AskButtons>{AskButtons::YesNoDefaultNo, AskButtons::YesNoDefaultNo}));
    EXPECT_EQ(messages.saveFileRequests().size(), 2u);
    messages.answerNext(Answer::Yes);
    messages.answerSaveFileNext(path);
    click("Command9");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(readPpnSerials(db()).next, "46");
    EXPECT_EQ(readPpnSerials(db()).left, "0");

    // Nothing ticked: the header rows only, and no serial used.
    child<QCheckBox>("Check1")->setChecked(true);
    QTest::mouseClick(child<QCheckBox>("Check1"), Qt::LeftButton);
    const QString empty = dir.filePath("kosong.csv");
    messages.answerSaveFileNext(empty);
    click("Command9");
    EXPECT_EQ(readFile(empty).count("\r\n"), 3);
    EXPECT_EQ(readPpnSerials(db()).next, "46");
}

TEST_F(PpnScreen, TwoWorkstationsListingAtOnceKeepTheirOwnRows) {
    auto second = m_db.openSecond();
    Postingppnkeluaran other(*second);
    other.show();
    click("Command6");
    bx::test::childOf<QRadioButton>(&other, "Option4")->setChecked(true);
    bx::test::childOf<QDateEdit>(&other, "DTPicker2")->setDate(QDate(2023, 2, 1));
    bx::test::childOf<QDateEdit>(&other, "DTPicker3")->setDate(QDate(2023, 2, 28));
    other.tampilkan();
    EXPECT_EQ(other.list()->topLevelItemCount(), 1);
    EXPECT_EQ(list()->topLevelItemCount(), 5);
    tick(1, false);
    click("Command6");  // listing again here leaves the other list alone
    EXPECT_EQ(other.list()->topLevelItemCount(), 1);
    EXPECT_EQ(other.list()->topLevelItem(0)->text(2), "ST0223A0001");
    EXPECT_EQ(rowCount(db(), "temp_report"), 0);
}

}  // namespace
