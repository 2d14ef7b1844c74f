#pragma once
// The inventory reports of the "Persediaan" group: item lists, stock values,
// price lists, the stock card of one item, the best sellers of one remark
// value, transfers, re-stocks, stock-taking sheets and minimum stock.
//
//   b1  direct                      every item                        dbarangr
//   b3  direct                      stock value                       pbarangr
//   b5  direct                      stock value per inventory account pbarangr2
//   b6  Flaporan6 barang            stock card of one item            kmbarang
//   b7  direct                      below the minimum stock           pBarangSM
//   b8  flaporan_ket Command4       best sellers of a remark value    KMBarang2
//   b9  Flaporan8 CmdBeli           purchase price list of a group    pbarangr3
//   b10 Flaporan8 CmdJual           selling price list of a group     pbarangr4
//   b13 Flaporan2 cmdMutasi         transfers                         pMutasi
//   b14 direct                      stock-taking sheet                stockopname
//   b15 flaporan_ket Command1       stock value of a remark value     pBarangOpt
//   b17 flaporan_ket cmd_minimum    minimum stock of a remark value   pBarangSM
//   b18 Flaporan2 cmdrestock        re-stocks                         laprestock
//   b20 flaporan_ket Command2       stock-taking sheet of a remark    stockopname
//
// Each returns its layout with the run's captions and its rows; the actions
// (reportdefs/ui/inventory_actions) show them. A remark is chosen by its
// settings code ("k1".."k3"): only `keterangan1`..`keterangan3` are ever
// named in a query, and the value is always bound.
#include "platform/report_blocks.h"
#include "reports/tally_item_movements.h"

#include <QDate>
#include <QString>

namespace bx {
class Database;
}

namespace bx::reportdefs {

using InventoryPrint = report::DocumentPrint;

// The designs, each a fresh copy (kmbarang and stockopname are inventory's).
report::Layout dbarangr();
report::Layout pbarangr();
report::Layout pbarangr2();
report::Layout pBarangSM();
report::Layout KMBarang2();
report::Layout pbarangr3();
report::Layout pbarangr4();
report::Layout pMutasi();
report::Layout laprestock();
report::Layout pBarangOpt();

// The remark chosen on flaporan_ket: its caption (as Combo1 shows it), its
// settings code and the value.
struct InventoryRemark {
    QString caption;
    QString code;  // "k1" keterangan1, "k2" keterangan2, any other keterangan3
    QString value;
};

// The stock a minimum-stock report compares.
enum class StockPlace { Both, Warehouse, ShopWindow };
// The transfers b13 lists.
enum class TransferDirection { Both, FromWarehouse, FromShopWindow };

InventoryPrint itemListPrint(Database& db);                          // b1
InventoryPrint stockValuePrint(Database& db);                        // b3
InventoryPrint stockValueByGroupPrint(Database& db);                 // b5
InventoryPrint minimumStockPrint(Database& db, const QDate& today);  // b7
// b17: the location decides the stock compared.
InventoryPrint minimumStockPrint(Database& db, const QDate& today, const InventoryRemark& remark, StockPlace place);
// b6: "Pilih nama barang dulu !" without an item.
InventoryPrint itemCardPrint(Database& db, const QString& kode, const QString& nama, const QDate& from,
                             const QDate& to);
// b8: the tally of the range written as this user's `penjualan` rows, then
// read back by quantity out; "Belum ada data !" (nothing written) when the
// range has no row of the remark's items.
InventoryPrint remarkBestSellersPrint(Database& db, const QString& userId, const InventoryRemark& remark,
                                      const QDate& from, const QDate& to, const reports::TallyProgress& progress = {});
// b9 (purchase prices) and b10 (selling prices) of an item group.
InventoryPrint priceListPrint(Database& db, const QString& group, bool purchasePrices);
InventoryPrint transfersPrint(Database& db, const QDate& from, const QDate& to, TransferDirection direction);  // b13
InventoryPrint restocksPrint(Database& db, const QDate& from, const QDate& to);                                // b18
// b14 and b20: the stock-taking sheet, of every active item or of a remark's.
InventoryPrint stockTakingSheetPrint(Database& db, const QDate& today);
InventoryPrint stockTakingSheetPrint(Database& db, const QDate& today, const InventoryRemark& remark);
// b15: "Tidak bisa ditampilkan atau tidak ada data" (the program's title)
// when the query fails or finds nothing.
InventoryPrint remarkStockValuePrint(Database& db, const InventoryRemark& remark);

}  // namespace bx::reportdefs
