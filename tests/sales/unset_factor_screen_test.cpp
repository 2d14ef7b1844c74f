// The sales screen with an item whose big unit nobody gave its factor: a
// line of B01 in DUS typed by keys and saved by a click on "Simpan" is
// refused naming the item and where to mend it; nothing is saved, and the
// line stays for the clerk to change.
#include "sales_screen_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class UnsetFactorScreen : public SalesScreenTest {};

TEST_F(UnsetFactorScreen, ASaleOfACartonWithoutFactorIsRefusedNamingTheItem) {
    db().exec(QStringLiteral("UPDATE barang SET konversi = 0 WHERE kode = 'B01'"));
    open();
    type("txtkode", QStringLiteral("C001"));
    type("tkode", QStringLiteral("B01"));
    type("txtjumlah", QStringLiteral("1"));
    type("Text1", QStringLiteral("DUS"));
    QTest::keyClick(child("jual"), Qt::Key_Return);
    QApplication::processEvents();
    const int salesBefore = rowCount(db(), QStringLiteral("hpenjualan"));
    messages.clear();
    QTest::mouseClick(child<QPushButton>("cmdSimpanPenj"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.lastText().toStdString(),
              "Satuan DUS barang B01 (Sabun Mandi) belum punya konversi: berapa PCS dalam 1 DUS belum diisi.\n"
              "Isi Konversi barang itu di Persediaan Barang, tombol (E)dit (Koreksi Data Barang), lalu ulangi.");
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), salesBefore);
    EXPECT_EQ(m_screen->grid()->cell(1, 4).toStdString(), "DUS");
}

}  // namespace
