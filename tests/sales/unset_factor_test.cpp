// A carton nobody gave its factor: a sale or a sales order of B02 in KTN
// while its `konversi` is 0 is refused naming the item and where to mend it,
// and writes nothing; B02 in BKS (its small unit) still goes through, and
// once mended (24 BKS a KTN) the carton is sold as 24 pieces.
#include "sales_order_fixture.h"
#include "support/refusals.h"

using namespace bx;
using namespace bx::test;

namespace {

class UnsetFactor : public OrderTest {};

TEST_F(UnsetFactor, ASaleInABigUnitWithoutFactorIsRefusedUntilTheItemIsMended) {
    db().exec(QStringLiteral("UPDATE barang SET konversi = 0 WHERE kode = 'B02'"));
    const std::vector<QString> before = databaseContents(db());
    const std::string refusal =
        "Satuan KTN barang B02 (Kopi Bubuk) belum punya konversi: berapa BKS dalam 1 KTN belum diisi.\n"
        "Isi Konversi barang itu di Persediaan Barang, tombol (E)dit (Koreksi Data Barang), lalu ulangi.";
    EXPECT_EQ(refusalOf([&] {
                  saveSale(db(), sale({line(QStringLiteral("B02"), 1, QStringLiteral("ktn"), 130000)}));
              }).toStdString(),
              refusal);
    EXPECT_EQ(refusalOf([&] {
                  saveSalesOrder(db(), order({orderLine(QStringLiteral("B02"), 1, QStringLiteral("KTN"), 130000)}));
              }).toStdString(),
              refusal);
    EXPECT_EQ(databaseContents(db()), before);

    // Mended: 1 KTN takes 24 BKS of the stock.
    db().exec(QStringLiteral("UPDATE barang SET konversi = 24 WHERE kode = 'B02'"));
    const double stock = itemValue(QStringLiteral("B02"), QStringLiteral("jumlah_akhir"));
    saveSale(db(), sale({line(QStringLiteral("B02"), 1, QStringLiteral("KTN"), 130000)}));
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B02"), QStringLiteral("jumlah_akhir")), stock - 24);
}

}  // namespace
