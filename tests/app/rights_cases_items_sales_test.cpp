// Items, cash, bank and BG, sales and purchases: a call of each by the name
// the table of rights per action gives it.
#include "rights_cases.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <functional>
#include <iterator>
#include "cashbank/banks.h"
#include "cashbank/bg_clearing.h"
#include "cashbank/bg_register.h"
#include "cashbank/voucher.h"
#include "core/action_rights.h"
#include "core/backup.h"
#include "core/company.h"
#include "core/login_state.h"
#include "core/new_database.h"
#include "core/orders.h"
#include "core/purge.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "core/setup_steps.h"
#include "core/user_checks.h"
#include "core/users.h"
#include "imports/cashier_day.h"
#include "imports/cashier_import.h"
#include "imports/mvt_import.h"
#include "inventory/cashier_card.h"
#include "inventory/restock.h"
#include "inventory/stocktake.h"
#include "inventory/stocktake_posting.h"
#include "inventory/transfer.h"
#include "ledger/account_entry.h"
#include "ledger/accounts.h"
#include "ledger/balance_replay.h"
#include "ledger/consolidation.h"
#include "ledger/journal_correction.h"
#include "ledger/journal_entry.h"
#include "ledger/journal_maintenance.h"
#include "ledger/ledger_fixture.h"
#include "ledger/linking.h"
#include "ledger/reconciliation.h"
#include "masterdata/item_upkeep.h"
#include "masterdata/party_records.h"
#include "masterdata/salesmen.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "production/assembling.h"
#include "production/assembling_groups.h"
#include "production/assembling_templates.h"
#include "production/costing.h"
#include "production/job_completion.h"
#include "production/job_estimate.h"
#include "production/jobs.h"
#include "purchases/purchase_list.h"
#include "purchases/purchase_order.h"
#include "purchases/purchase_order_fixture.h"
#include "purchases/purchase_return_fixture.h"
#include "receivables/bulk_settlement.h"
#include "receivables/manual_item.h"
#include "receivables/open_item_lists.h"
#include "receivables/settlement.h"
#include "receivables/vouchers.h"
#include "reportdefs/sales_reports.h"
#include "sales/below_cost.h"
#include "sales/sale_save.h"
#include "sales/sales_order.h"
#include "sales/sales_order_fixture.h"
#include "sales/sales_return.h"
#include "sales/warehouse_transfer.h"
#include "tax/coretax_input_match.h"
#include "tax/ppn_export.h"

#include <QDir>

namespace bx::rights_cases {

namespace {

// An item as the item entry leaves it: cost 9,000, selling price 11,000.
void addItem(Database& db, const char* kode, const char* nama, double gudang, double etalase,
             const char* status = "Aktif") {
    db.exec(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, jumlah_akhir, jumlah_etalase, hpp, "
                           "harga_beli, harga_jual, stok_min, Status, KD_GROUP, kd_dept) "
                           "VALUES (?, ?, 'PCS', 'PCS', 1, ?, ?, 9000, 8500, 11000, 1, ?, '999', '999')"),
            {QString::fromLatin1(kode), QString::fromLatin1(nama), gudang, etalase, QString::fromLatin1(status)});
}

// The shop-window data of B01 with its quantity box as shown and as typed.
ShopWindowData shopWindow(const char* shown, const char* typed) {
    ShopWindowData d;
    d.kode = QStringLiteral("B01");
    d.barcode = QStringLiteral("8991234567890");
    d.groupCode = QStringLiteral("G1");
    d.deptCode = QStringLiteral("D1");
    d.harga_jual1 = 11500;
    d.harga_jual2 = 11000;
    d.harga_jualBig2 = 0;
    d.harga_jualBig3 = 0;
    d.discount = 0;
    d.jumlah = {QString::fromLatin1(shown), QString::fromLatin1(typed)};
    d.keterangan1 = QStringLiteral("PT Padi");
    return d;
}

// The BG accounts beside the cash and bank ones, as the BG tests have them:
// received BGs, receivables, issued BGs and bank charges.
void addBgSetup(Database& db) {
    test::addCashBankSetup(db);
    test::addAccount(db, test::kBg, QStringLiteral("Piutang Giro"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
    test::addAccount(db, test::kPiutang, QStringLiteral("Piutang Dagang"), QStringLiteral("AKTIVA"),
                     QStringLiteral("D"));
    test::addAccount(db, test::kHg, QStringLiteral("Hutang Giro"), QStringLiteral("HUTANG"), QStringLiteral("D"));
    test::addAccount(db, test::kAdmin, QStringLiteral("Biaya Administrasi Bank"), QStringLiteral("BIAYA"),
                     QStringLiteral("D"));
    db.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES "
                           "('bg', ?, 'Piutang Giro'), ('hg', ?, 'Hutang Giro'), ('ag', ?, 'Biaya Adm')"),
            {test::kBg, test::kHg, test::kAdmin});
}

// What a sale needs: customer C001 and the items of the sales tests (B01
// sold at cost 1,500 with 1,000 in stock).
void addSalesSide(Database& db) {
    addBgSetup(db);
    test::addSalesSetup(db);
}

// What a purchase needs: the purchase tests' supplier S01, accounts and items
// (B01 in 50 kg sacks, 10 kg in stock).
void addPurchaseSide(Database& db) {
    addBgSetup(db);
    db.exec(QStringLiteral("DELETE FROM pemasok WHERE kode = 'S01'"));
    test::addPurchaseSetup(db);
}

// The other warehouse's database of a transfer case: made by the case's
// preparation, dropped once the call with the right went through.
std::unique_ptr<test::TestDb>& otherWarehouse() {
    static std::unique_ptr<test::TestDb> other;
    return other;
}

// A new item's three accounts in the chart.
void itemAccountsInChart(Database& db) {
    const char* const accounts[][3] = {{"01.1301", "Persediaan Barang", "AKTIVA"},
                                       {"04.1101", "Penjualan", "PENDAPATAN"},
                                       {"05.1101", "Harga Pokok Penjualan", "HPP"}};
    for (const auto& a : accounts)
        if (db.scalar(QStringLiteral("SELECT count(*) FROM coa WHERE perkiraan = ?"), {QString::fromLatin1(a[0])})
                .toInt() == 0)
            test::addAccount(db, QString::fromLatin1(a[0]), QString::fromLatin1(a[1]), QString::fromLatin1(a[2]),
                             QStringLiteral("D"));
}

// A transfer from warehouse GUDANG2 waiting to be taken over: 2 of its item
// B05 at 15,000, with the sender's item record (its accounts in this
// company's chart too).
void addWaitingTransfer(Database& db) {
    itemAccountsInChart(db);
    db.exec(
        QStringLiteral("INSERT INTO hpenjualan2 (asal, nomor, tanggal, keterangan, kode_pelanggan, pelanggan, "
                       "biaya_kirim, ppn, total, totals, uang_muka, tipe, no_ref, cara_bayar, piutang, cek) VALUES "
                       "('GUDANG2', 'JL1', '2024-03-14', 'Kirim', 'C01', 'Toko A', 0, 0, 30000, 30000, 0, 'jl', "
                       "'-', 'Hutang', 30000, 'N')"));
    db.exec(
        QStringLiteral("INSERT INTO dpenjualan2 (asal, nomor, kode, nama, jumlah, satuan, harga, total, sisa, "
                       "satuan2, satuan3, jml_kembali) VALUES ('GUDANG2', 'JL1', 'B05', 'Kopi Luwak', 2, 'PCS', "
                       "15000, 30000, 2, 'PCS', 'PCS', 0)"));
    db.exec(
        QStringLiteral("INSERT INTO barangmulti (asal, nomor, kode, nama, nunit, bunit, konversi, harga_jual, hpp, "
                       "Status, KD_GROUP, kd_dept, perkiraan_barang, perkiraan_pendapatan, perkiraan_hpp) VALUES "
                       "('GUDANG2', 'JL1', 'B05', 'Kopi Luwak', 'PCS', 'PCS', 1, 15000, 12000, 'Aktif', '999', '999', "
                       "'01.1301', '04.1101', '05.1101')"));
}

// An issued BG GK0001 of 250,000 to S01, drawn on BCA or on no bank yet.
void addIssuedBg(Database& db, bool onBca) {
    db.exec(QStringLiteral("INSERT INTO bg (nomor, no_bg, jumlah, tgl_terima, tgl_cair, kode_pemasok, pemasok, tipe, "
                           "Status, bank, nama_bank, perkiraan, deskripsi) VALUES ('GK0001', 'CK-009', 250000, "
                           "'2024-03-02', '2024-03-15', 'S01', 'CV Sumber', 'o', 'kb', ?, ?, ?, ?)"),
            onBca ? QVariantList{QStringLiteral("BCA"), QStringLiteral("Bank Central Asia"), test::kBca,
                                 QStringLiteral("Bank BCA")}
                  : QVariantList{QVariant(), QVariant(), QVariant(), QVariant()});
}

// A clerk's line of 3 B01 at 8,000 to C01, below its cost of 9,000.
BelowCostRequest belowCost() {
    BelowCostRequest r;
    r.kode = QStringLiteral("B01");
    r.nama = QStringLiteral("Beras");
    r.satuan = QStringLiteral("PCS");
    r.hpp = 9000;
    r.hargaJual = 8000;
    r.jumlah = 3;
    r.kodePelanggan = QStringLiteral("C01");
    r.pelanggan = QStringLiteral("Toko A");
    r.jumlahGudang = 10;
    r.beli = 8500;
    r.satuanGudang = QStringLiteral("PCS");
    return r;
}

// That request waiting for an answer.
void waitingBelowCost(Database& db) {
    const BelowCostRequest r = belowCost();
    db.exec(QStringLiteral("INSERT INTO cekhpp (kode, nama, satuan, hpp, harga_jual, jumlah, kode_pelanggan, "
                           "pelanggan, jumlah_gudang, beli, satuan_gudang, Status, user_id, slot) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'k', 'K1', 1)"),
            {r.kode, r.nama, r.satuan, r.hpp, r.hargaJual, r.jumlah, r.kodePelanggan, r.pelanggan, r.jumlahGudang,
             r.beli, r.satuanGudang});
}

// Quantities typed by hand are taken (the settings' "ubahharga" off).
void handQuantities(Database& db) { writeSetting(db, QStringLiteral("ubahharga"), QStringLiteral("n")); }

// A new item's three accounts in the chart, quantities typed by hand.
void newItemSetup(Database& db) {
    handQuantities(db);
    itemAccountsInChart(db);
}

}  // namespace

std::vector<ServiceCase> itemsCashSalesPurchasesCases() {
    return {
        // Items ("Persediaan Barang"; cost and prices also "Melihat/Edit Harga Beli/HPP")
        // A new item: its opening quantity is its stock and its purchase
        // value (5 x 12,000); the purchase price is its first cost.
        {"saveNewItem",
         [](Database& db) {
             NewItem item;
             item.kode = QStringLiteral("B02");
             item.nama = QStringLiteral("Gula Pasir");
             item.harga_beli = 12000;
             item.harga_jual = 14000;
             item.jumlah = 5;
             item.perkiraan_barang = QStringLiteral("01.1301");
             item.perkiraan_pendapatan = QStringLiteral("04.1101");
             item.perkiraan_hpp = QStringLiteral("05.1101");
             saveNewItem(db, item);
         },
         "SELECT kode, nama, jumlah_akhir, jumlah_beli, total_beli, harga_beli, hpp, harga_jual, Status FROM barang",
         "B02|Gula Pasir|5.000000|5.000000|60000.000000|12000.000000|12000.000000|14000.000000|Aktif", newItemSetup},
        // The warehouse quantity typed 12 over the 10 loaded: 2 in on the card
        // at cost, the card's balance the whole stock (12 + 3 in the window).
        {"correctItem",
         [](Database& db) {
             ItemCorrection c;
             c.kode = QStringLiteral("B01");
             c.nama = QStringLiteral("Beras Pulen");
             c.harga_jual = 11000;
             c.nunit = c.bunit = QStringLiteral("PCS");
             c.stok_min = 1;
             c.jumlahLoaded = 10;
             c.jumlah = {QStringLiteral("10"), QStringLiteral("12")};
             correctItem(db, c, QStringLiteral("Dewi"));
         },
         "SELECT b.nama, b.jumlah_akhir, b.jumlah_etalase, k.no_ref, k.nama, k.namaP, k.masuk, k.keluar, k.harga, "
         "k.sisa FROM barang b JOIN keluar_masuk2 k ON k.inv_code = b.kode",
         "Beras Pulen|12.000000|3.000000|000000|Beras Pulen|Edit (Gd) by: Dewi|2.000000|0.000000|9000.000000|15.000000",
         [](Database& db) {
             handQuantities(db);
             addItem(db, "B01", "Beras", 10, 3);
         }},
        {"deleteItem", [](Database& db) { deleteItem(db, QStringLiteral("B01")); },
         "SELECT kode FROM barang ORDER BY kode", "B02",
         [](Database& db) {
             addItem(db, "B01", "Beras", 0, 0);
             addItem(db, "B02", "Gula", 4, 0);
         }},
        {"reactivateItem", [](Database& db) { reactivateItem(db, QStringLiteral("B01")); },
         "SELECT kode, Status FROM barang ORDER BY kode", "B01|Aktif\nB02|Tidak Aktif",
         [](Database& db) {
             addItem(db, "B01", "Beras", 0, 0, "Tidak Aktif");
             addItem(db, "B02", "Gula", 0, 0, "Tidak Aktif");
         }},
        // After a new item: its shop-window data and quantity as typed, no
        // card row (the item is new, its quantity is its starting stock).
        {"saveShopWindowNew", [](Database& db) { saveShopWindowNew(db, shopWindow("", "4")); },
         "SELECT b.barcode, b.KD_GROUP, b.kd_dept, b.harga_jual1, b.harga_jual2, b.jumlah_akhir, b.jumlah_etalase, "
         "b.keterangan1, (SELECT CAST(COUNT(*) AS INTEGER) FROM keluar_masuk2) FROM barang b",
         "8991234567890|G1|D1|11500.000000|11000.000000|10.000000|4.000000|PT Padi|0.000000",
         [](Database& db) {
             handQuantities(db);
             addItem(db, "B01", "Beras", 10, 0);
         }},
        // The window's 5 typed down to 3: 2 out on the card at cost, the
        // balance the whole stock (10 + 3).
        {"updateShopWindow",
         [](Database& db) { updateShopWindow(db, shopWindow("5", "3"), 5, QStringLiteral("Dewi")); },
         "SELECT b.barcode, b.harga_jual1, b.jumlah_akhir, b.jumlah_etalase, k.no_ref, k.namaP, k.masuk, k.keluar, "
         "k.harga, k.sisa FROM barang b JOIN keluar_masuk2 k ON k.inv_code = b.kode",
         "8991234567890|11500.000000|10.000000|3.000000|000000|Edit (Et) by: Dewi|0.000000|2.000000|9000.000000|"
         "13.000000",
         [](Database& db) {
             handQuantities(db);
             addItem(db, "B01", "Beras", 10, 5);
         }},
        // Both boxes changed: the item takes them, the log keeps old and new.
        {"overrideCost",
         [](Database& db) {
             overrideCost(db, QStringLiteral("B01"), QStringLiteral("Beras Pulen"),
                          {QStringLiteral("8,500.00"), QStringLiteral("9,200")},
                          {QStringLiteral("9,000.00"), QStringLiteral("9,100.50")}, QStringLiteral("Dewi"));
         },
         "SELECT b.nama, b.harga_beli, b.hpp, b.jumlah_akhir, l.user_name, l.kode, l.harga_beli_lama, "
         "l.harga_beli_baru, l.hpp_lama, l.hpp_baru FROM barang b JOIN hpp_override_log l ON l.kode = b.kode",
         "Beras Pulen|9200.000000|9100.500000|10.000000|Dewi|B01|8500.000000|9200.000000|9000.000000|9100.500000",
         [](Database& db) { addItem(db, "B01", "Beras", 10, 0); }},
        {"saveSellingPrices",
         [](Database& db) {
             saveSellingPrices(db, QStringLiteral("B01"), {12500, 13000, 13500.004, 120000, 125000, 0});
         },
         "SELECT harga_jual, harga_jual1, harga_jual2, harga_jualBig, harga_jualBig2, harga_jualBig3 FROM barang",
         "12500.000000|13000.000000|13500.000000|120000.000000|125000.000000|0.000000",
         [](Database& db) { addItem(db, "B01", "Beras", 10, 0); }},
        // "Update Hrg Jual" at 10%: cost 9,000 -> 9,900, up to the next 50.
        {"updateSellingPrices",
         // Asked first: the rights test agrees to the question it raises.
         [](Database& db) { updateSellingPrices(db, QStringLiteral("PT0001")); },
         "SELECT kode, harga_jual FROM barang ORDER BY kode", "B01|9950.000000",
         [](Database& db) {
             addItem(db, "B01", "Beras", 10, 0);
             writeSetting(db, QStringLiteral("nilaipersenjual"), QStringLiteral("10"));
             db.exec(
                 QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                                "biaya_kirim, ppn, totals, uang_muka, tipe, no_po, cara_bayar, Status) VALUES "
                                "('PT0001', '2024-03-14', 'Belanja', 'S01', 'CV Sumber', 90000, 0, 0, 90000, 0, "
                                "'bl', '-', 'Kas', 'g')"));
             db.exec(
                 QStringLiteral("INSERT INTO dpembelian (nomor, kode, nama, jumlah, satuan, harga, total, "
                                "jml_kembali, sisa, satuan2, satuan3) VALUES "
                                "('PT0001', 'B01', 'Beras', 10, 'PCS', 9000, 90000, 0, 10, 'PCS', 'PCS')"));
         }},
        // Cash, bank and BG
        // Cash in of 150,000 for a cash sale: cash debited, sales credited,
        // each account's balance the amount, the voucher's total the same.
        {"saveVoucher",
         [](Database& db) {
             Voucher v;
             v.kind = VoucherKind::CashIn;
             v.nomor = QStringLiteral("KM0324XX0001");
             v.tanggal = QDate(2024, 3, 14);
             v.noRef = QStringLiteral("-");
             v.keterangan = QStringLiteral("Penjualan tunai");
             v.lines = {{test::kPenjualan, QStringLiteral("Penjualan"), QStringLiteral("150,000.00")}};
             saveVoucher(db, v);
         },
         "SELECT d.perkiraan, d.debet, d.kredit, c.saldo1, (SELECT debet FROM hkasbank) FROM djurnal d "
         "JOIN coa c ON c.perkiraan = d.perkiraan ORDER BY d.perkiraan",
         "01.1101|150000.000000|0.000000|150000.000000|150000.000000\n"
         "04.1101|0.000000|150000.000000|150000.000000|150000.000000",
         [](Database& db) { test::addCashBankSetup(db); }},
        // A received BG typed by hand: stored uncleared, no journal.
        {"saveManualBg",
         [](Database& db) {
             ManualBg bg;
             bg.nomor = QStringLiteral("GM0324XX0001");
             bg.noRef = QStringLiteral("INV-5");
             bg.noBg = QStringLiteral("BG-77");
             bg.bank = QStringLiteral("BRI");
             bg.jumlah = QStringLiteral("500,000.00");
             bg.tglTerima = QStringLiteral("14/03/2024");
             bg.tglCair = QStringLiteral("20/03/2024");
             bg.kode = QStringLiteral("C01");
             bg.nama = QStringLiteral("Toko A");
             saveManualBg(db, bg);
         },
         "SELECT no_bg, no_ref, bank, jumlah, tgl_terima, tgl_cair, kode_pelanggan, pelanggan, tipe, Status, "
         "(SELECT CAST(COUNT(*) AS INTEGER) FROM djurnal) FROM bg",
         "BG-77|INV-5|BRI|500000.000000|2024-03-14|2024-03-20|C01|Toko A|i|mb|0.000000"},
        // A received BG of 1,000,000 cashed with a bank charge of 5,000:
        // cash 995,000 and the charge debited, the BG account credited whole.
        {"clearIncomingBg",
         [](Database& db) {
             IncomingBgClearing c;
             c.nomor = QStringLiteral("GM0001");
             c.tanggal = QDate(2024, 3, 15);
             c.biaya = QStringLiteral("5,000.00");
             clearIncomingBg(db, c);
         },
         "SELECT d.perkiraan, d.debet, d.kredit, c.saldo1, (SELECT Status FROM bg) FROM djurnal d JOIN coa c ON "
         "c.perkiraan = d.perkiraan ORDER BY d.perkiraan",
         "01.1101|995000.000000|0.000000|995000.000000|ms\n"
         "01.1301|0.000000|1000000.000000|-1000000.000000|ms\n"
         "06.1201|5000.000000|0.000000|5000.000000|ms",
         [](Database& db) {
             addBgSetup(db);
             db.exec(
                 QStringLiteral("INSERT INTO bg (nomor, no_bg, jumlah, tgl_terima, tgl_cair, kode_pelanggan, "
                                "pelanggan, tipe, Status) VALUES ('GM0001', 'BG-001', 1000000, '2024-03-01', "
                                "'2024-03-15', 'C01', 'Toko A', 'i', 'mb')"));
         }},
        // An issued BG of 250,000 drawn on BCA paid: the issued-BG account
        // debited, the bank credited, a bank voucher of the amount.
        {"clearOutgoingBg", [](Database& db) { clearOutgoingBg(db, QStringLiteral("GK0001"), QDate(2024, 3, 15)); },
         "SELECT d.perkiraan, d.debet, d.kredit, c.saldo1, (SELECT Status FROM bg), (SELECT kredit FROM hbank) FROM "
         "djurnal d JOIN coa c ON c.perkiraan = d.perkiraan "
         "ORDER BY d.perkiraan",
         "01.1104|0.000000|250000.000000|-250000.000000|ks|250000.000000\n"
         "02.1201|250000.000000|0.000000|-250000.000000|ks|250000.000000",
         [](Database& db) {
             addBgSetup(db);
             addIssuedBg(db, true);
         }},
        {"setIssuedBgBank", [](Database& db) { setIssuedBgBank(db, QStringLiteral("GK0001"), QStringLiteral("BCA")); },
         "SELECT bank, nama_bank, perkiraan, deskripsi, jumlah, Status FROM bg",
         "BCA|Bank Central Asia|01.1104|Bank BCA|250000.000000|kb",
         [](Database& db) {
             addBgSetup(db);
             addIssuedBg(db, false);
         }},
        // The account's name is read from the chart, not from the form.
        {"addBank",
         [](Database& db) {
             BankRecord b;
             b.kode = QStringLiteral("BNI");
             b.nama = QStringLiteral("Bank Negara Indonesia");
             b.perkiraan = QStringLiteral("01.1106");
             b.deskripsi = QStringLiteral("typed");
             b.no_rek = QStringLiteral("555-1");
             addBank(db, b);
         },
         "SELECT kode, nama, perkiraan, deskripsi, no_rek FROM bank ORDER BY kode",
         "BNI|Bank Negara Indonesia|01.1106|Bank BNI|555-1",
         [](Database& db) {
             test::addAccount(db, QStringLiteral("01.1106"), QStringLiteral("Bank BNI"), QStringLiteral("AKTIVA"),
                              QStringLiteral("D"));
         }},
        {"updateBank",
         [](Database& db) {
             BankRecord b;
             b.kode = QStringLiteral("BCA");
             b.nama = QStringLiteral("BCA Cabang Pasar");
             b.perkiraan = test::kBca;
             b.no_rek = QStringLiteral("123-999");
             b.alamat = QStringLiteral("Jl. Pasar 1");
             updateBank(db, b);
         },
         "SELECT kode, nama, perkiraan, deskripsi, no_rek, alamat FROM bank ORDER BY kode",
         "BCA|BCA Cabang Pasar|01.1104|Bank BCA|123-999|Jl. Pasar 1\nMDR|Bank Mandiri|01.1105|Bank Mandiri|987-654|",
         [](Database& db) { test::addCashBankSetup(db); }},
        {"deleteBank", [](Database& db) { deleteBank(db, QStringLiteral("MDR")); },
         "SELECT kode FROM bank ORDER BY kode", "BCA", [](Database& db) { test::addCashBankSetup(db); }},
        // Sales: orders, the output-VAT export, the below-cost approval, transfers
        {"deleteSalesOrder", [](Database& db) { deleteSalesOrder(db, QStringLiteral("SO0001")); },
         "SELECT h.no_so, (SELECT CAST(COUNT(*) AS INTEGER) FROM dorjual) FROM horjual h ORDER BY h.no_so",
         "SO9|0.000000",
         [](Database& db) {
             db.exec(
                 QStringLiteral("INSERT INTO horjual (no_so, tanggal, kode_pelanggan, nama_pelanggan, total, totals, "
                                "kd_order, Status) VALUES ('SO0001', '2024-03-01', 'C01', 'Toko A', 22000, 22000, "
                                "'SO0001', 's')"));
             db.exec(
                 QStringLiteral("INSERT INTO dorjual (no_so, kode_barang, nama_barang, jumlah_order, satuan1, "
                                "jumlah_kirim, satuan2, sisa, satuan3, harga, total) VALUES "
                                "('SO0001', 'B01', 'Beras', 2, 'PCS', 2, 'PCS', 0, 'PCS', 11000, 22000)"));
         }},
        // The serial kept as typed (its zeros), the count as a number.
        {"savePpnSerials",
         [](Database& db) { savePpnSerials(db, QStringLiteral("0000000000100"), QStringLiteral("010")); },
         "SELECT aplikasi, Status FROM tambahan WHERE aplikasi IN ('nonsfp', 'jmlnsfp') ORDER BY aplikasi",
         "jmlnsfp|10\nnonsfp|0000000000100"},
        // Three serials used from 41 with 10 left: 44 next, 7 left.
        {"advancePpnSerials", [](Database& db) { advancePpnSerials(db, QStringLiteral("0000000000041"), 10, 3); },
         "SELECT aplikasi, Status FROM tambahan WHERE aplikasi IN ('nonsfp', 'jmlnsfp') ORDER BY aplikasi",
         "jmlnsfp|7\nnonsfp|0000000000044"},
        // One sale exported at serial 41: the serial recorded with the sale,
        // the next serial 42 and 9 left.
        {"issuePpnExport",
         [](Database& db) {
             PpnSale sale;
             sale.nomor = QStringLiteral("ST0001");
             sale.tanggal = QDate(2024, 3, 14);
             sale.kodePelanggan = QStringLiteral("C01");
             sale.pelanggan = QStringLiteral("Toko A");
             sale.npwp = QStringLiteral("02.345.678.9-617.000");
             sale.total = 100000;
             sale.ppn = 10000;
             sale.lines = {{QStringLiteral("B01"), QStringLiteral("Beras"), 10000, 10, 100000}};
             const PpnExport rows = buildPpnExport(41, {PpnListEntry{QStringLiteral("ST0001"), true, sale}});
             const QString file = QDir::temp().filePath(QStringLiteral("bx-rights-ppn.csv"));
             issuePpnExport(db, rows, QStringLiteral("0000000000041"), 10, file);
             QFile::remove(file);
         },
         "SELECT f.nomor_faktur, f.nomor, n.Status, j.Status FROM faktur_pajak f, tambahan n, tambahan j "
         "WHERE n.aplikasi = 'nonsfp' AND j.aplikasi = 'jmlnsfp'",
         "0000000000041|ST0001|0000000000042|9"},
        // A request waits in the one slot, the clerk's, with the line asked.
        {"submitBelowCostRequest", [](Database& db) { submitBelowCostRequest(db, belowCost(), kUser); },
         "SELECT kode, satuan, hpp, harga_jual, jumlah, kode_pelanggan, Status, user_id FROM cekhpp",
         "B01|PCS|9000.000000|8000.000000|3.000000|C01|k|XX"},
        {"withdrawBelowCostRequest",
         [](Database& db) {
             withdrawBelowCostRequest(db, db.scalar(QStringLiteral("SELECT id FROM cekhpp")).toLongLong());
         },
         "SELECT CAST(COUNT(*) AS INTEGER) FROM cekhpp", "0.000000", [](Database& db) { waitingBelowCost(db); }},
        // Allowed: 3 at 8,000 against a cost of 9,000 is a loss of 1,000 a
        // unit, 3,000 in all, logged with the approver.
        {"answerBelowCostRequest",
         [](Database& db) {
             answerBelowCostRequest(db, db.scalar(QStringLiteral("SELECT id FROM cekhpp")).toLongLong(), true,
                                    QDate(2024, 3, 15), QStringLiteral("Dewi"));
         },
         "SELECT c.Status, c.penyetuju, r.tanggal, r.kode, r.jumlah, r.harga, r.hpp, r.rugibarang, r.rugisemua, "
         "r.kodep, r.penyetuju FROM cekhpp c, jualrugi r",
         "y|Dewi|2024-03-15|B01|3.000000|8000.000000|9000.000000|-1000.000000|-3000.000000|C01|Dewi",
         [](Database& db) { waitingBelowCost(db); }},
        // The other warehouse (a database of its own) sends its sale ST0001 of
        // 2 B01 at 11,000 into this one: the transfer, its line, the sender's
        // item record and the sender's price list. The sender's check reads
        // the logged-in user's rights (he is not on the sender's user list).
        {"transferSale",
         [](Database& db) {
             transferSale(otherWarehouse()->db(), db, QStringLiteral("ST0001"));
             otherWarehouse().reset();
         },
         "SELECT h.nomor, h.tipe, h.totals, d.kode, d.jumlah, d.total, m.nama, s.kode, s.harga_jual "
         "FROM hpenjualan2 h JOIN dpenjualan2 d ON d.nomor = h.nomor JOIN barangmulti m ON m.nomor = h.nomor, "
         "barangsync s",
         "ST0001|jl|22000.000000|B01|2.000000|22000.000000|Beras|B01|11000.000000",
         [](Database&) {
             otherWarehouse() = std::make_unique<test::TestDb>();
             Database& sender = otherWarehouse()->db();
             addItem(sender, "B01", "Beras", 10, 0);
             sender.exec(
                 QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, "
                                "pelanggan, total, biaya_kirim, ppn, totals, uang_muka, piutang, tipe, no_ref, "
                                "cara_bayar) VALUES ('ST0001', '2024-03-14', 'Kirim ke toko', 'C01', "
                                "'Toko A', 22000, 0, 0, 22000, 0, 22000, 'jl', '-', 'Hutang')"));
             sender.exec(
                 QStringLiteral("INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, satuan2, satuan3, "
                                "harga, total, sisa) VALUES ('ST0001', 'B01', 'Beras', 2, 'PCS', 'PCS', "
                                "'PCS', 11000, 22000, 2)"));
         }},
        // The transfer waiting in the other warehouse's file moves here.
        {"fetchTransfers",
         [](Database& db) {
             fetchTransfers(db, otherWarehouse()->db());
             otherWarehouse().reset();
         },
         "SELECT h.asal, h.nomor, h.cek, h.totals, d.kode, d.jumlah, d.total, m.nama FROM hpenjualan2 h "
         "JOIN dpenjualan2 d ON d.asal = h.asal AND d.nomor = h.nomor "
         "JOIN barangmulti m ON m.asal = h.asal AND m.nomor = h.nomor",
         "GUDANG2|JL1|N|30000.000000|B05|2.000000|30000.000000|Kopi Luwak",
         [](Database&) {
             otherWarehouse() = std::make_unique<test::TestDb>();
             addWaitingTransfer(otherWarehouse()->db());
         }},
        {"syncSellingPrices",
         [](Database& db) {
             syncSellingPrices(db, otherWarehouse()->db());
             otherWarehouse().reset();
         },
         "SELECT kode, nama, BARCODE, harga_jual, harga_jual1, harga_jual2 FROM barang ORDER BY kode",
         "B01|Beras Premium|8990001|12000.000000|11500.000000|11000.000000",
         [](Database& db) {
             addItem(db, "B01", "Beras", 10, 0);
             otherWarehouse() = std::make_unique<test::TestDb>();
             otherWarehouse()->db().exec(
                 QStringLiteral("INSERT INTO barangsync (kode, nama, BARCODE, harga_jual, harga_jual1, harga_jual2) "
                                "VALUES ('B01', 'Beras Premium', '8990001', 12000, 11500, 11000)"));
         }},
        // The missing item of a fetched transfer is made from the sender's
        // record with no cost and no stock; the transfer waits for its purchase.
        {"takeOverTransfer",
         [](Database& db) {
             takeOverTransfer(db, TransferKey{QStringLiteral("GUDANG2"), QStringLiteral("JL1")});
         },
         "SELECT b.kode, b.nama, b.nunit, b.hpp, b.jumlah_akhir, b.harga_jual, (SELECT cek FROM hpenjualan2) "
         "FROM barang b ORDER BY b.kode",
         "B01|Beras|PCS|9000.000000|10.000000|11000.000000|N\nB05|Kopi Luwak|PCS|0.000000|0.000000|15000.000000|N",
         [](Database& db) {
             addItem(db, "B01", "Beras", 10, 0);
             addWaitingTransfer(db);
         }},
        // A cash sale of 10 B01 at 2,000 (cost 1,500): cash against revenue,
        // cost of sales against inventory, the stock and the card's balance
        // 1,000 - 10.
        {"saveSale",
         [](Database& db) {
             SaleDocument d;
             d.nomor = QStringLiteral("ST0324XX0001");
             d.tanggal = QDate(2024, 3, 14);
             d.jatuhTempo = QDate(2024, 4, 13);
             d.kodePelanggan = QStringLiteral("C001");
             d.namaPelanggan = QStringLiteral("Toko Makmur");
             d.sales = QStringLiteral("Budi");
             d.keterangan = QStringLiteral("Penjualan Maret");
             d.noRef = QStringLiteral("-");
             SaleLine l;
             l.kode = QStringLiteral("B01");
             l.nama = QStringLiteral("Sabun Mandi");
             l.jumlah = 10;
             l.satuan = QStringLiteral("PCS");
             l.harga = l.hargaasli = 2000;
             l.total = 20000;
             d.lines = {l};
             d.total = d.totals = 20000;
             d.payment = SalePayment::Cash;
             d.tjumlah = 20000;
             d.sisa = 0;
             saveSale(db, d);
         },
         "SELECT j.kode, d.perkiraan, d.debet, d.kredit, c.saldo1, (SELECT totals FROM hpenjualan), "
         "(SELECT jumlah_akhir FROM barang WHERE kode = 'B01'), (SELECT sisa FROM keluar_masuk2) "
         "FROM djurnal d JOIN coa c ON c.perkiraan = d.perkiraan JOIN hjurnal j ON j.nomor = d.nomor ORDER BY j.kode, "
         "d.perkiraan",
         "hpp|01.1401|0.000000|15000.000000|-15000.000000|20000.000000|990.000000|990.000000\n"
         "hpp|05.1101|15000.000000|0.000000|15000.000000|20000.000000|990.000000|990.000000\n"
         "pj|01.1101|20000.000000|0.000000|20000.000000|20000.000000|990.000000|990.000000\n"
         "pj|04.1101|0.000000|20000.000000|20000.000000|20000.000000|990.000000|990.000000",
         [](Database& db) { addSalesSide(db); }},
        // An order of 5 B01 at 2,000 with 4,000 paid down in cash: the advance
        // is owed to the customer until delivery.
        {"saveSalesOrder",
         [](Database& db) {
             SalesOrderDocument d;
             d.nomor = QStringLiteral("SO0324XX0001");
             d.tanggal = QDate(2024, 3, 14);
             d.kodePelanggan = QStringLiteral("C001");
             d.namaPelanggan = QStringLiteral("Toko Makmur");
             d.noRef = QStringLiteral("PO-77");
             d.keterangan = QStringLiteral("Pesanan Maret");
             d.tglKirim = QDate(2024, 3, 20);
             d.masa = 7;
             d.lines = {{QStringLiteral("B01"), QStringLiteral("Sabun Mandi"), 5, QStringLiteral("PCS"), 2000, 10000}};
             d.total = d.totals = 10000;
             d.uangMuka = 4000;
             d.payment = OrderPayment::Cash;
             saveSalesOrder(db, d);
         },
         "SELECT d.perkiraan, d.debet, d.kredit, c.saldo1, h.uang_muka2, h.sisa2, h.kadaluwarsa, h.Status, "
         "(SELECT jumlah_order FROM dorjual), (SELECT kredit FROM jpiutang) "
         "FROM djurnal d JOIN coa c ON c.perkiraan = d.perkiraan, horjual h WHERE h.no_so <> 'SO9' ORDER BY "
         "d.perkiraan",
         "01.1101|4000.000000|0.000000|4000.000000|4000.000000|6000.000000|2024-03-21|b|5.000000|4000.000000\n"
         "02.1301|0.000000|4000.000000|4000.000000|4000.000000|6000.000000|2024-03-21|b|5.000000|4000.000000",
         [](Database& db) {
             addSalesSide(db);
             test::addOrderSetup(db);
         }},
        // 2 B01 at 2,000 come back and are paid back in cash: revenue taken
        // back against cash, the goods back into stock at cost 1,500.
        {"saveSalesReturn",
         [](Database& db) {
             SalesReturnDocument d;
             d.nomor = QStringLiteral("SR0324XX0001");
             d.tanggal = QDate(2024, 3, 20);
             d.kodePelanggan = QStringLiteral("C001");
             d.namaPelanggan = QStringLiteral("Toko Makmur");
             d.keterangan = QStringLiteral("Barang rusak");
             SalesReturnLine l;
             l.kode = QStringLiteral("B01");
             l.nama = QStringLiteral("Sabun Mandi");
             l.jumlah = 2;
             l.satuan = QStringLiteral("PCS");
             l.harga = 2000;
             l.total = 4000;
             d.lines = {l};
             d.totals = d.tjumlah = 4000;
             saveSalesReturn(db, d);
         },
         "SELECT j.kode, d.perkiraan, d.debet, d.kredit, c.saldo1, (SELECT totals FROM hrjual), "
         "(SELECT jumlah_akhir FROM barang WHERE kode = 'B01'), (SELECT sisa FROM keluar_masuk2) "
         "FROM djurnal d JOIN coa c ON c.perkiraan = d.perkiraan JOIN hjurnal j ON j.nomor = d.nomor ORDER BY j.kode, "
         "d.perkiraan",
         "hpp|01.1401|3000.000000|0.000000|3000.000000|4000.000000|1002.000000|1002.000000\n"
         "hpp|05.1101|0.000000|3000.000000|-3000.000000|4000.000000|1002.000000|1002.000000\n"
         "pj|01.1101|0.000000|4000.000000|-4000.000000|4000.000000|1002.000000|1002.000000\n"
         "pj|04.1101|4000.000000|0.000000|-4000.000000|4000.000000|1002.000000|1002.000000",
         [](Database& db) { addSalesSide(db); }},
        // Every sale takes its customer's salesman now; a sale whose customer
        // is gone keeps its name.
        {"restampSalesmen", [](Database& db) { reportdefs::restampSalesmen(db, kUser); },
         "SELECT nomor, sales FROM hpenjualan ORDER BY nomor", "ST0001|Budi\nST0002|Rina",
         [](Database& db) {
             db.exec(QStringLiteral("UPDATE pelanggan SET nama_sales = 'Budi' WHERE kode = 'C01'"));
             db.exec(
                 QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, kode_pelanggan, pelanggan, sales, tipe) "
                                "VALUES ('ST0001', '2024-03-14', 'C01', 'Toko A', 'Andi', 'jl'), "
                                "('ST0002', '2024-03-14', 'C99', 'Toko Lama', 'Rina', 'jl')"));
         }},
        {"clearBelowCostRequests", [](Database& db) { clearBelowCostRequests(db); },
         "SELECT CAST(COUNT(*) AS INTEGER) FROM cekhpp", "0.000000", [](Database& db) { waitingBelowCost(db); }},
        // Purchases
        {"deletePurchaseOrder", [](Database& db) { deletePurchaseOrder(db, QStringLiteral("PO0001")); },
         "SELECT (SELECT CAST(COUNT(*) AS INTEGER) FROM horbeli), (SELECT CAST(COUNT(*) AS INTEGER) FROM dorbeli)",
         "0.000000|0.000000",
         [](Database& db) {
             db.exec(
                 QStringLiteral("INSERT INTO horbeli (no_po, tanggal, kode_pemasok, nama_pemasok, total, totals, "
                                "Status) VALUES ('PO0001', '2024-03-01', 'S01', 'CV Sumber', 24000, 24000, 's')"));
             db.exec(
                 QStringLiteral("INSERT INTO dorbeli (no_po, kode_barang, nama_barang, jumlah_order, satuan1, "
                                "jumlah_terima, satuan2, sisa, satuan3, harga, total) VALUES "
                                "('PO0001', 'B01', 'Beras', 2, 'PCS', 2, 'PCS', 0, 'PCS', 12000, 24000)"));
         }},
        // The purchase list's "Transf ke  Etalase": the 4 B01 bought (10 in
        // the warehouse) go to the shop window on transfer GE0324XX0001 of
        // the purchase's date, and the purchase is done.
        {"moveToShopWindow",
         [](Database& db) {
             clock::FixedClock today(QDate(2024, 3, 15));
             std::vector<qint64> lines;
             for (const ShopMoveLine& l : planShopMove(db, QStringLiteral("PT0001")).lines) lines.push_back(l.lineId);
             moveToShopWindow(db, QStringLiteral("PT0001"), lines);
         },
         "SELECT '1 barang', kode, jumlah_akhir, jumlah_etalase FROM barang "
         "UNION ALL SELECT '2 mutasi', nomor || ' ' || tanggal || ' ' || no_ref || ' ' || ket, 0, 0 FROM hmutasi "
         "UNION ALL SELECT '3 baris', kode || ' ' || satuan, jumlah, 0 FROM dmutasi "
         "UNION ALL SELECT '4 beli', nomor || ' ' || Status, 0, 0 FROM hpembelian ORDER BY 1, 2",
         "1 barang|B01|6.000000|4.000000\n"
         "2 mutasi|GE0324XX0001 2024-03-14 PT0001 Dari Transaksi Pembelian|0.000000|0.000000\n"
         "3 baris|B01 PCS|4.000000|0.000000\n4 beli|PT0001 e|0.000000|0.000000",
         [](Database& db) {
             addItem(db, "B01", "Beras", 10, 0);
             db.exec(
                 QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                                "biaya_kirim, ppn, totals, uang_muka, tipe, no_po, cara_bayar, Status) VALUES "
                                "('PT0001', '2024-03-14', 'Belanja', 'S01', 'CV Sumber', 36000, 0, 0, 36000, 0, "
                                "'bl', '-', 'Kas', 'g')"));
             db.exec(
                 QStringLiteral("INSERT INTO dpembelian (nomor, kode, nama, jumlah, satuan, harga, total, "
                                "jml_kembali, sisa, satuan2, satuan3) VALUES "
                                "('PT0001', 'B01', 'Beras', 4, 'PCS', 9000, 36000, 0, 4, 'PCS', 'PCS')"));
         }},
        // "Cocokkan dengan Coretax": the number and date of the invoice found
        // by NPWP, date and DPP written onto purchase PT0009, which had none.
        {"storeInputTaxNumbers",
         [](Database& db) {
             CoretaxInputProposal p;
             p.purchase.nomor = QStringLiteral("PT0009");
             p.coretax.nomor = QStringLiteral("04002400000000101");
             p.coretax.tanggal = QDate(2024, 3, 14);
             writeInputTaxNumbers(db, {p});
         },
         "SELECT nomor, no_faktur_pajak, tgl_faktur_pajak FROM hpembelian", "PT0009|04002400000000101|2024-03-14",
         [](Database& db) {
             db.exec(
                 QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                                "biaya_kirim, ppn, totals, uang_muka, tipe, cara_bayar) VALUES "
                                "('PT0009', '2024-03-14', 'Belanja', 'S01', 'CV Sumber', 10000, 0, 1100, 11100, 0, "
                                "'bl', 'Kas')"));
         }},
        // 2 sacks of 50 kg of B01 at 500,000, 400,000 paid in cash: the goods
        // against cash and the supplier's payable of the rest; the stock and
        // the card's balance 10 + 100.
        {"savePurchase",
         [](Database& db) {
             PurchaseDocument d =
                 test::purchaseOf({test::purchaseLine("B01", "Gula Pasir", 2, "KARUNG", 500000)}, 0, 0, 400000);
             d.nomor = QStringLiteral("PT0324XX0001");
             savePurchase(db, d);
         },
         "SELECT d.perkiraan, d.debet, d.kredit, c.saldo1, (SELECT totals FROM hpembelian), (SELECT sisa FROM hutang), "
         "(SELECT jumlah_akhir FROM barang WHERE kode = 'B01'), (SELECT sisa FROM keluar_masuk2) FROM djurnal d JOIN "
         "coa c ON c.perkiraan = d.perkiraan "
         "ORDER BY d.perkiraan",
         "01.1101|0.000000|400000.000000|-400000.000000|1000000.000000|600000.000000|110.000000|110.000000\n"
         "01.1401|1000000.000000|0.000000|1000000.000000|1000000.000000|600000.000000|110.000000|110.000000\n"
         "02.1101|0.000000|600000.000000|600000.000000|1000000.000000|600000.000000|110.000000|110.000000",
         [](Database& db) { addPurchaseSide(db); }},
        // An order of 10 kg of B01 at 12,000 with 30,000 paid down in cash:
        // the advance to the supplier against cash.
        {"savePurchaseOrder",
         [](Database& db) {
             PurchaseOrderDocument d = test::orderOf({test::orderLine("B01", "Gula Pasir", 10, "KG", 12000)}, 0, 30000);
             d.nomor = QStringLiteral("PO0324XX0001");
             savePurchaseOrder(db, d);
         },
         "SELECT d.perkiraan, d.debet, d.kredit, c.saldo1, h.totals, h.uang_muka2, h.sisa2, "
         "(SELECT jumlah_order FROM dorbeli) FROM djurnal d JOIN coa c ON c.perkiraan = d.perkiraan, horbeli h ORDER "
         "BY d.perkiraan",
         "01.1101|0.000000|30000.000000|-30000.000000|120000.000000|30000.000000|90000.000000|10.000000\n"
         "01.1601|30000.000000|0.000000|30000.000000|120000.000000|30000.000000|90000.000000|10.000000",
         [](Database& db) {
             addPurchaseSide(db);
             test::addPurchaseOrderSetup(db);
         }},
        // 2 boxes of 12 K12 back to the supplier at their cost of 1,000 a
        // piece, refunded in cash: cash against inventory, the stock and the
        // card's balance 100 + 20 - 24.
        {"savePurchaseReturn",
         [](Database& db) {
             PurchaseReturnDocument d =
                 test::returnOf({test::returnLine("K12", "Kopi Sachet", 2, "DUS", 12000)}, 24000);
             d.nomor = QStringLiteral("PR0324XX0001");
             savePurchaseReturn(db, d);
         },
         "SELECT d.perkiraan, d.debet, d.kredit, c.saldo1, (SELECT totals FROM hrbeli), "
         "(SELECT jumlah_akhir FROM barang WHERE kode = 'K12'), (SELECT sisa FROM keluar_masuk2) FROM djurnal d JOIN "
         "coa c ON c.perkiraan = d.perkiraan "
         "ORDER BY d.perkiraan",
         "01.1101|24000.000000|0.000000|24000.000000|24000.000000|76.000000|96.000000\n"
         "01.1401|0.000000|24000.000000|-24000.000000|24000.000000|76.000000|96.000000",
         [](Database& db) {
             addPurchaseSide(db);
             test::addReturnItems(db);
         }},
    };
}

}  // namespace bx::rights_cases
