// Receivables and payables, stock, the cashier import, production, parties
// and vouchers: a whole, valid call of each by the name the table of rights
// per action gives it, and what it wrote as a bookkeeper works it out: the
// journal's lines, the items and open items moved, the stock card and the
// running totals of the accounts it touched.
#include "rights_cases.h"

#include "cashbank/cashbank_fixture.h"
#include "imports/cashier_day.h"
#include "imports/cashier_import.h"
#include "inventory/cashier_card.h"
#include "inventory/restock.h"
#include "inventory/stocktake.h"
#include "inventory/stocktake_posting.h"
#include "inventory/transfer.h"
#include "ledger/account_list.h"
#include "masterdata/party_records.h"
#include "masterdata/salesmen.h"
#include "production/assembling.h"
#include "production/assembling_groups.h"
#include "production/assembling_templates.h"
#include "production/costing.h"
#include "production/job_completion.h"
#include "production/job_estimate.h"
#include "production/jobs.h"
#include "receivables/bulk_settlement.h"
#include "receivables/manual_item.h"
#include "receivables/open_item_lists.h"
#include "receivables/settlement.h"
#include "receivables/vouchers.h"

namespace bx::rights_cases {
namespace {

using test::kHutang;
using test::kKas;

const QString kPiutang = QStringLiteral("01.1201");

// The cash and banks of the voucher tests ("kas" linked to 01.1101), C01 on
// its own receivable account, an open receivable RN0001 of C01 owing 500 and
// an open payable PN0001 to S01 of 800, both from 10 January 2024.
void openItems(Database& db) {
    test::addCashBankSetup(db);
    test::addAccount(db, kPiutang, QStringLiteral("Piutang Dagang"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
    db.exec(QStringLiteral("UPDATE pelanggan SET perkiraan = ?, deskripsi = 'Piutang Dagang' WHERE kode = 'C01'"),
            {kPiutang});
    db.exec(
        QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, "
                       "debet, kredit, sisa, jatuh_tempo, Status) VALUES ('RN0001', '2024-01-10', 'C01', "
                       "'Toko A', 'SJ-1', 'Penjualan Januari', 500, 0, 500, '2024-01-31', 'b')"));
    db.exec(
        QStringLiteral("INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, "
                       "kredit, debet, sisa, jatuh_tempo, Status) VALUES ('PN0001', '2024-01-10', 'S01', "
                       "'CV Sumber', 'FB-1', 'Pembelian Januari', 800, 0, 800, '2024-01-31', 'b')"));
}

// The open items above with their lines, and beside them RN0002 of C01 and
// PN0002 to S01, settled, of two lines each.
void settledItems(Database& db) {
    openItems(db);
    db.exec(
        QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, "
                       "debet, kredit, sisa, jatuh_tempo, Status) VALUES ('RN0002', '2024-01-05', 'C01', 'Toko A', "
                       "'-', 'Pinjaman', 300, 300, 0, '2024-01-20', 'l')"));
    db.exec(
        QStringLiteral("INSERT INTO dtrpiutang (nomor, kode_pelanggan, keterangan, debet) VALUES "
                       "('RN0001', 'C01', 'SJ-1', 500), ('RN0002', 'C01', 'Baris 1', 100), "
                       "('RN0002', 'C01', 'Baris 2', 200)"));
    db.exec(
        QStringLiteral("INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, "
                       "kredit, debet, sisa, jatuh_tempo, Status) VALUES ('PN0002', '2024-01-05', 'S01', 'CV Sumber', "
                       "'-', 'Titipan', 300, 300, 0, '2024-01-20', 'l')"));
    db.exec(
        QStringLiteral("INSERT INTO dtrhutang (nomor, kode_pemasok, keterangan, kredit) VALUES "
                       "('PN0001', 'S01', 'FB-1', 800), ('PN0002', 'S01', 'Baris 1', 100), "
                       "('PN0002', 'S01', 'Baris 2', 200)"));
}

// A receipt from C01 or a payment to S01 in cash on 15 January 2024, paying
// `paid` of the open item prepared above.
SettlementDocument settlementOf(SettlementKind kind, double paid) {
    const bool receipt = kind == SettlementKind::Receipt;
    SettlementDocument d;
    d.tanggal = QDate(2024, 1, 15);
    d.kode = receipt ? QStringLiteral("C01") : QStringLiteral("S01");
    d.nama = receipt ? QStringLiteral("Toko A") : QStringLiteral("CV Sumber");
    d.keterangan = receipt ? QStringLiteral("Terima dari Toko A") : QStringLiteral("Bayar ke CV Sumber");
    d.means = SettlementMeans::Cash;
    d.lines = {{receipt ? QStringLiteral("SJ-1") : QStringLiteral("FB-1"),
                receipt ? QStringLiteral("Penjualan Januari") : QStringLiteral("Pembelian Januari"),
                receipt ? 500.0 : 800.0, paid, receipt ? QStringLiteral("RN0001") : QStringLiteral("PN0001")}};
    return d;
}

// A manual receivable lent to C01 or a manual payable owed to S01, two lines
// of 100 and 250, in cash on 15 January 2024, due 15 February.
ManualItemDocument manualOf(ManualKind kind) {
    const bool receivable = kind == ManualKind::Receivable;
    ManualItemDocument d;
    d.tanggal = QDate(2024, 1, 15);
    d.jatuhTempo = QDate(2024, 2, 15);
    d.kode = receivable ? QStringLiteral("C01") : QStringLiteral("S01");
    d.nama = receivable ? QStringLiteral("Toko A") : QStringLiteral("CV Sumber");
    d.noRef = QStringLiteral("-");
    d.keterangan = receivable ? QStringLiteral("Pinjaman Toko A") : QStringLiteral("Titipan CV Sumber");
    d.lines = {{QStringLiteral("Baris 1"), 100}, {QStringLiteral("Baris 2"), 250}};
    d.means = SettlementMeans::Cash;
    return d;
}

const QString kGain = QStringLiteral("04.2101");
const QString kLoss = QStringLiteral("06.1301");

// Item B01 "Baut" on the inventory account 01.1401: 10 in the warehouse
// (`counted` there, with its difference, when given), 4 in the shop window,
// average cost 1,000; it opened the period with 6, came in 10 (8 bought for
// 8,000) and went out 2. With the gain and loss accounts of stock taking.
void addItem(Database& db, double counted = 0) {
    test::addAccount(db, test::kPersediaan, QStringLiteral("Persediaan Barang"), QStringLiteral("AKTIVA"),
                     QStringLiteral("D"));
    test::addAccount(db, kGain, QStringLiteral("Pendapatan Selisih Stock"), QStringLiteral("PENDAPATAN"),
                     QStringLiteral("D"));
    test::addAccount(db, kLoss, QStringLiteral("Biaya Selisih Stock"), QStringLiteral("BIAYA"), QStringLiteral("D"));
    db.run(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, Status, perkiraan_barang, "
                          "deskripsi_barang, perkiraan_pendapatan, deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp, "
                          "jumlah_awal, jumlah_akhir, jumlah_etalase, masuk, keluar, jumlah_beli, total_beli, hpp, "
                          "manual, beda) VALUES ('B01', 'Baut', 'PCS', 'DUS', 12, 'Aktif', ?, 'Persediaan Barang', "
                          "?, 'Penjualan', ?, 'Harga Pokok Penjualan', 6, 10, 4, 10, 2, 8, 8000, 1000, ?, ?)"),
           {test::kPersediaan, test::kPenjualan, test::kHpp, counted, counted == 0 ? 0.0 : counted - 10});
}

// The recap of the warehouse counts of B01's group, as "Rekap" made it for
// the user before the posting (kept here for the call that posts it).
StockRecap& madeRecap() {
    static StockRecap recap;
    return recap;
}

// Item B02 "Mur" of another inventory group, `status` as given: 6 in the
// warehouse counted 5, 1 in the shop window, 3 in this period.
void addOtherItem(Database& db, const char* status) {
    db.run(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, Status, perkiraan_barang, "
                          "deskripsi_barang, jumlah_awal, jumlah_akhir, jumlah_etalase, masuk, keluar, jumlah_beli, "
                          "total_beli, hpp, manual, beda) VALUES ('B02', 'Mur', 'PCS', 'PCS', 1, ?, ?, "
                          "'Persediaan Lain', 4, 6, 1, 3, 0, 3, 1500, 500, 5, -1)"),
           {QString::fromLatin1(status), test::kPersediaan});
}

// A sale of the till on 5 January 2024 in cash: 2 of B01 at 2,500 with a
// cost of 3,000, for `total`; the sale's import state, its line's card state
// and its balance mark as given.
void tillSale(Database& db, const char* kode, double total, const char* status, const char* lineStatus,
              const char* balance = "a") {
    db.run(
        QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, KD_KASIR, kd_pelanggan, pelanggan, "
                       "total, cara_bayar, pembayaran, Dibayar, KEMBALI, kembalidisc, nilaidiscglobal, voucher, ppn, "
                       "hpp, status, status2, closing) VALUES (?, '2024-01-05', 'K1', 'C01', 'Toko A', ?, 'Kas', ?, "
                       "?, 0, 0, 0, 0, 0, 3000, ?, ?, 's')"),
        {QString::fromLatin1(kode), total, total, total, QString::fromLatin1(status), QString::fromLatin1(balance)});
    db.run(
        QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, "
                       "harga_barang, discount, ppn, hpp, sisa, status) VALUES (?, 'B01', 'Baut', 2, 'PCS', 2500, 0, "
                       "0, 3000, 12, ?)"),
        {QString::fromLatin1(kode), QString::fromLatin1(lineStatus)});
}

// The material B01 (addItem), the finished good F01 "Rak" (none in stock)
// on the finished goods' account 01.1402, the work-in-progress account
// 01.1501 and, unless `withJob` is false, the job JB01 "Rak Toko A" for C01
// on it with 3,000 of material collected.
void production(Database& db, bool withJob = true) {
    addItem(db);
    test::addAccount(db, QStringLiteral("01.1402"), QStringLiteral("Persediaan Barang Jadi"), QStringLiteral("AKTIVA"),
                     QStringLiteral("D"));
    test::addAccount(db, QStringLiteral("01.1501"), QStringLiteral("Barang Dalam Proses"), QStringLiteral("AKTIVA"),
                     QStringLiteral("D"));
    db.run(
        QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, Status, perkiraan_barang, "
                       "deskripsi_barang, jumlah_awal, jumlah_akhir, jumlah_etalase, masuk, keluar, hpp) VALUES "
                       "('F01', 'Rak', 'PCS', 'PCS', 1, 'Aktif', '01.1402', 'Persediaan Barang Jadi', 0, 0, 0, 0, "
                       "0, 0)"));
    if (withJob)
        db.run(
            QStringLiteral("INSERT INTO job (kode, nama, grup, kdpelanggan, nmpelanggan, tjawab, tanggalmulai, "
                           "tanggalsampai, tgltrans, estbahan, estbiaya, realbahan, realbiaya, kdperkiraan, "
                           "nmperkiraan, catatan) VALUES ('JB01', 'Rak Toko A', 'RAK', 'C01', 'Toko A', 'Budi', "
                           "'2024-01-10', '2024-01-31', '2024-01-10', 5000, 2000, 3000, 0, '01.1501', "
                           "'Barang Dalam Proses', '-')"));
}

// The job `kode` as its entry screen holds it.
Job jobOf(const char* kode, const char* nama) {
    Job j;
    j.kode = QString::fromLatin1(kode);
    j.nama = QString::fromLatin1(nama);
    j.grup = QStringLiteral("RAK");
    j.kdpelanggan = QStringLiteral("C01");
    j.nmpelanggan = QStringLiteral("Toko A");
    j.tjawab = QStringLiteral("Budi");
    j.tanggalmulai = QDate(2024, 1, 10);
    j.tanggalsampai = QDate(2024, 1, 31);
    j.tgltrans = QDate(2024, 1, 10);
    j.estbahan = 5000;
    j.estbiaya = 2000;
    j.kdperkiraan = QStringLiteral("01.1501");
    j.nmperkiraan = QStringLiteral("Barang Dalam Proses");
    return j;
}

constexpr const char* kJobEffect =
    "SELECT kode, nama, grup, kdpelanggan, estbahan, estbiaya, realbahan, realbiaya, kdperkiraan FROM job "
    "ORDER BY kode";

int groupId(Database& db) {
    return db.scalar(QStringLiteral("SELECT ID FROM gassembling WHERE nama = 'Roti'")).toInt();
}

// The voucher expense (06.1108, linked "bvc") and the account vouchers wait
// on until spent (02.1302, "vch"); C01 holds 2,000 in vouchers.
void voucherAccounts(Database& db) {
    test::addAccount(db, QStringLiteral("06.1108"), QStringLiteral("Biaya Voucher Pelanggan"), QStringLiteral("BIAYA"),
                     QStringLiteral("D"));
    test::addAccount(db, QStringLiteral("02.1302"), QStringLiteral("Hutang Voucher Pelanggan"),
                     QStringLiteral("HUTANG"), QStringLiteral("D"));
    db.exec(
        QStringLiteral("INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES "
                       "('bvc', '06.1108', 'Biaya Voucher'), ('vch', '02.1302', 'Simpanan Voucher')"));
    db.exec(QStringLiteral("UPDATE pelanggan SET voucher = 2000 WHERE kode = 'C01'"));
}

// A voucher run's journal lines, movements, balances and running totals.
constexpr const char* kVoucherEffect =
    "SELECT '0 jurnal', kode, jumlah, 0 FROM hjurnal "
    "UNION ALL SELECT '1 jurnal', perkiraan, debet, kredit FROM djurnal "
    "UNION ALL SELECT '2 voucher', ket, mutasi, sisa FROM voucher "
    "UNION ALL SELECT '3 pelanggan', kode, voucher, 0 FROM pelanggan "
    "UNION ALL SELECT '4 saldo', perkiraan, saldo1, 0 FROM coa WHERE perkiraan IN ('02.1302', '03.3101', '06.1108') "
    "ORDER BY 1, 2, 3, 4";

}  // namespace

std::vector<ServiceCase> receivablesStockProductionCases() {
    return {
        // Receivables and payables. A receipt of 200 on RN0001 (500 owed):
        // cash debited and the receivable credited 200, the item paid 200
        // with 300 left, the cash-in voucher, cash up and the receivable
        // account down by 200.
        {"saveSettlement (receipt)",
         [](Database& db) { saveSettlement(db, SettlementKind::Receipt, settlementOf(SettlementKind::Receipt, 200)); },
         "SELECT '0 jurnal', kode, jumlah, 0 FROM hjurnal "
         "UNION ALL SELECT '1 jurnal', perkiraan, debet, kredit FROM djurnal "
         "UNION ALL SELECT '2 piutang', Status, kredit, sisa FROM piutang "
         "UNION ALL SELECT '3 terima', cara_bayar, jumlah, 0 FROM bpiutang "
         "UNION ALL SELECT '4 kas', perkiraan, debet, kredit FROM hkasbank "
         "UNION ALL SELECT '5 saldo', perkiraan, saldo1, 0 FROM coa WHERE perkiraan IN ('01.1101', '01.1201') "
         "ORDER BY 1, 2, 3, 4",
         "0 jurnal|pt|200.000000|0.000000\n"
         "1 jurnal|01.1101|200.000000|0.000000\n"
         "1 jurnal|01.1201|0.000000|200.000000\n"
         "2 piutang|b|200.000000|300.000000\n"
         "3 terima|Kas|200.000000|0.000000\n"
         "4 kas|01.1101|200.000000|0.000000\n"
         "5 saldo|01.1101|200.000000|0.000000\n"
         "5 saldo|01.1201|-200.000000|0.000000",
         openItems},
        // A payment of 300 on PN0001 (800 owed): the payable debited and
        // cash credited 300, 500 left, cash and the payable both 300 lower.
        {"saveSettlement (payment)",
         [](Database& db) { saveSettlement(db, SettlementKind::Payment, settlementOf(SettlementKind::Payment, 300)); },
         "SELECT '0 jurnal', kode, jumlah, 0 FROM hjurnal "
         "UNION ALL SELECT '1 jurnal', perkiraan, debet, kredit FROM djurnal "
         "UNION ALL SELECT '2 hutang', Status, debet, sisa FROM hutang "
         "UNION ALL SELECT '3 bayar', cara_bayar, jumlah, 0 FROM bhutang "
         "UNION ALL SELECT '4 kas', perkiraan, debet, kredit FROM hkasbank "
         "UNION ALL SELECT '5 saldo', perkiraan, saldo1, 0 FROM coa WHERE perkiraan IN ('01.1101', '02.1101') "
         "ORDER BY 1, 2, 3, 4",
         "0 jurnal|ht|300.000000|0.000000\n"
         "1 jurnal|01.1101|0.000000|300.000000\n"
         "1 jurnal|02.1101|300.000000|0.000000\n"
         "2 hutang|b|300.000000|500.000000\n"
         "3 bayar|Kas|300.000000|0.000000\n"
         "4 kas|01.1101|0.000000|300.000000\n"
         "5 saldo|01.1101|-300.000000|0.000000\n"
         "5 saldo|02.1101|-300.000000|0.000000",
         openItems},
        // Lent to C01 in cash, 100 + 250: a new open item owing 350 with its
        // two lines, one debit per line on the receivable, cash out 350.
        {"saveManualItem (receivable)",
         [](Database& db) { saveManualItem(db, ManualKind::Receivable, manualOf(ManualKind::Receivable)); },
         "SELECT '0 jurnal', kode, jumlah, 0 FROM hjurnal "
         "UNION ALL SELECT '1 jurnal', perkiraan, debet, kredit FROM djurnal "
         "UNION ALL SELECT '2 piutang', Status, debet, sisa FROM piutang WHERE nomor <> 'RN0001' "
         "UNION ALL SELECT '3 baris', keterangan, debet, 0 FROM dtrpiutang "
         "UNION ALL SELECT '4 kas', perkiraan, debet, kredit FROM hkasbank "
         "UNION ALL SELECT '5 saldo', perkiraan, saldo1, 0 FROM coa WHERE perkiraan IN ('01.1101', '01.1201') "
         "ORDER BY 1, 2, 3, 4",
         "0 jurnal|pt|350.000000|0.000000\n"
         "1 jurnal|01.1101|0.000000|350.000000\n"
         "1 jurnal|01.1201|100.000000|0.000000\n"
         "1 jurnal|01.1201|250.000000|0.000000\n"
         "2 piutang|b|350.000000|350.000000\n"
         "3 baris|Baris 1|100.000000|0.000000\n"
         "3 baris|Baris 2|250.000000|0.000000\n"
         "4 kas|01.1101|0.000000|350.000000\n"
         "5 saldo|01.1101|-350.000000|0.000000\n"
         "5 saldo|01.1201|350.000000|0.000000",
         openItems},
        // Held for S01 in cash, 100 + 250: a new payable of 350, cash in
        // 350, one credit per line on the payable account.
        {"saveManualItem (payable)",
         [](Database& db) { saveManualItem(db, ManualKind::Payable, manualOf(ManualKind::Payable)); },
         "SELECT '0 jurnal', kode, jumlah, 0 FROM hjurnal "
         "UNION ALL SELECT '1 jurnal', perkiraan, debet, kredit FROM djurnal "
         "UNION ALL SELECT '2 hutang', Status, kredit, sisa FROM hutang WHERE nomor <> 'PN0001' "
         "UNION ALL SELECT '3 baris', keterangan, kredit, 0 FROM dtrhutang "
         "UNION ALL SELECT '4 kas', perkiraan, debet, kredit FROM hkasbank "
         "UNION ALL SELECT '5 saldo', perkiraan, saldo1, 0 FROM coa WHERE perkiraan IN ('01.1101', '02.1101') "
         "ORDER BY 1, 2, 3, 4",
         "0 jurnal|ht|350.000000|0.000000\n"
         "1 jurnal|01.1101|350.000000|0.000000\n"
         "1 jurnal|02.1101|0.000000|100.000000\n"
         "1 jurnal|02.1101|0.000000|250.000000\n"
         "2 hutang|b|350.000000|350.000000\n"
         "3 baris|Baris 1|100.000000|0.000000\n"
         "3 baris|Baris 2|250.000000|0.000000\n"
         "4 kas|01.1101|350.000000|0.000000\n"
         "5 saldo|01.1101|350.000000|0.000000\n"
         "5 saldo|02.1101|350.000000|0.000000",
         openItems},
        // RN0001 settled in full into cash: one automatic receipt of 500,
        // the item settled, cash debited and the receivable credited 500.
        {"settleReceivables",
         [](Database& db) {
             SettlementSelection s;
             s.tanggal = QDate(2024, 1, 20);
             s.filterText = QStringLiteral("Semua");
             s.items = {{"RN0001", "C01", "Toko A", "2024-01-10", "SJ-1", "Penjualan Januari", 500}};
             settleReceivables(db, s, PickAccount{kKas, QStringLiteral("Kas"), QStringLiteral("AKTIVA")});
         },
         "SELECT '0 jurnal', kode, jumlah, 0 FROM hjurnal "
         "UNION ALL SELECT '1 jurnal', perkiraan, debet, kredit FROM djurnal "
         "UNION ALL SELECT '2 piutang', Status, kredit, sisa FROM piutang "
         "UNION ALL SELECT '3 terima', keterangan, jumlah, 0 FROM bpiutang "
         "UNION ALL SELECT '4 saldo', perkiraan, saldo1, 0 FROM coa WHERE perkiraan IN ('01.1101', '01.1201') "
         "ORDER BY 1, 2, 3, 4",
         "0 jurnal|pt|500.000000|0.000000\n"
         "1 jurnal|01.1101|500.000000|0.000000\n"
         "1 jurnal|01.1201|0.000000|500.000000\n"
         "2 piutang|l|500.000000|0.000000\n"
         "3 terima|Auto Posting|500.000000|0.000000\n"
         "4 saldo|01.1101|500.000000|0.000000\n"
         "4 saldo|01.1201|-500.000000|0.000000",
         openItems},
        // Each customer's salesman copied onto all its items, settled or
        // open: Budi onto C01's two, Sari onto C02's.
        {"refreshReceivableSalesmen", [](Database& db) { refreshReceivableSalesmen(db); },
         "SELECT nomor, sales FROM piutang ORDER BY nomor", "RN0001|Budi\nRN0002|Budi\nRN0003|Sari",
         [](Database& db) {
             settledItems(db);
             db.exec(QStringLiteral("UPDATE pelanggan SET kode_sales = 'SL1', nama_sales = 'Budi' WHERE kode = 'C01'"));
             db.exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, kode_sales, nama_sales, status2) "
                                    "VALUES ('C02', 'Toko B', ?, 'SL2', 'Sari', 'a')"),
                     {kPiutang});
             db.exec(QStringLiteral(
                 "INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, debet, "
                 "kredit, sisa, jatuh_tempo, Status, sales) VALUES ('RN0003', '2024-01-12', 'C02', 'Toko B', "
                 "'SJ-2', 'Penjualan Januari', 700, 0, 700, '2024-02-12', 'b', 'Budi')"));
         }},
        // The settled item and its lines go; the open one keeps its own.
        {"deleteSettledItem (receivable)",
         [](Database& db) { deleteSettledItem(db, OpenItemSide::Receivable, "RN0002"); },
         "SELECT '1 piutang', nomor FROM piutang UNION ALL SELECT '2 baris', nomor FROM dtrpiutang ORDER BY 1, 2",
         "1 piutang|RN0001\n2 baris|RN0001", settledItems},
        {"deleteSettledItem (payable)", [](Database& db) { deleteSettledItem(db, OpenItemSide::Payable, "PN0002"); },
         "SELECT '1 hutang', nomor FROM hutang UNION ALL SELECT '2 baris', nomor FROM dtrhutang ORDER BY 1, 2",
         "1 hutang|PN0001\n2 baris|PN0001", settledItems},
        // The due date of the one item moves; nothing else does.
        {"rescheduleItem (receivable)",
         [](Database& db) { rescheduleItem(db, OpenItemSide::Receivable, "RN0001", QDate(2024, 2, 15)); },
         "SELECT nomor, jatuh_tempo, sisa, Status FROM piutang ORDER BY nomor",
         "RN0001|2024-02-15|500.000000|b\nRN0002|2024-01-20|0.000000|l", settledItems},
        {"rescheduleItem (payable)",
         [](Database& db) { rescheduleItem(db, OpenItemSide::Payable, "PN0001", QDate(2024, 2, 15)); },
         "SELECT nomor, jatuh_tempo, sisa, Status FROM hutang ORDER BY nomor",
         "PN0001|2024-02-15|800.000000|b\nPN0002|2024-01-20|0.000000|l", settledItems},
        // Stock ("Stock Opname", "Penyesuaian Per Barang", "Mutasi", the
        // cashier import). B01 holds 10 in the warehouse and 4 in the shop
        // window at an average cost of 1,000.
        {"storeCount", [](Database& db) { storeCount(db, "B01", CountPlace::Gudang, "7"); },
         "SELECT kode, jumlah_akhir, manual, beda FROM barang ORDER BY kode", "B01|10.000000|7.000000|-3.000000",
         [](Database& db) { addItem(db); }},
        // "= 0" over B01's group: counted 0, the difference minus the stock;
        // B02 of another group keeps its count.
        {"resetCounts",
         [](Database& db) {
             resetCounts(db, CountGroup{0, QStringLiteral("Persediaan Barang")}, CountPlace::Gudang, CountReset::Zero);
         },
         "SELECT kode, jumlah_akhir, manual, beda FROM barang ORDER BY kode",
         "B01|10.000000|0.000000|-10.000000\nB02|6.000000|5.000000|-1.000000",
         [](Database& db) {
             addItem(db, 7);
             addOtherItem(db, "Aktif");
         }},
        // The period closed for every item, active or not: 10 + 4 and 6 + 1
        // open the next, the period counters start again at 0 and the
        // closing date is kept.
        {"closeStock", [](Database& db) { closeStock(db, QDate(2024, 1, 31)); },
         "SELECT b.kode, b.jumlah_awal, b.masuk, b.keluar, b.jumlah_beli, b.total_beli, t.aplikasi "
         "FROM barang b, tambahan t WHERE t.Status = 'op' ORDER BY b.kode",
         "B01|14.000000|0.000000|0.000000|0.000000|0.000000|31/01/24\n"
         "B02|7.000000|0.000000|0.000000|0.000000|0.000000|31/01/24",
         [](Database& db) {
             addItem(db);
             addOtherItem(db, "Tidak Aktif");
         }},
        // Counted 12 in the warehouse, recapped and posted: a gain of 2 at
        // 1,000 into inventory against the gain account, the stock card 2 in
        // with 16 in all, the recap's rows gone.
        {"postStockTaking",
         [](Database& db) {
             postStockTaking(db, madeRecap(), PickAccount{kGain, QStringLiteral("Pendapatan Selisih Stock"), {}},
                             PickAccount{kLoss, QStringLiteral("Biaya Selisih Stock"), {}});
         },
         "SELECT '0 jurnal', kode, jumlah, 0 FROM hjurnal "
         "UNION ALL SELECT '1 jurnal', perkiraan, debet, kredit FROM djurnal "
         "UNION ALL SELECT '2 barang', kode, jumlah_akhir, beda FROM barang "
         "UNION ALL SELECT '3 kartu', no_ref, masuk, sisa FROM keluar_masuk2 "
         "UNION ALL SELECT '4 saldo', perkiraan, saldo1, 0 FROM coa WHERE perkiraan IN ('01.1401', '04.2101') "
         "UNION ALL SELECT '5 rekap', kode, selisih, 0 FROM penyesuaian "
         "ORDER BY 1, 2, 3, 4",
         "0 jurnal|py|2000.000000|0.000000\n"
         "1 jurnal|01.1401|2000.000000|0.000000\n"
         "1 jurnal|04.2101|0.000000|2000.000000\n"
         "2 barang|B01|12.000000|0.000000\n"
         "3 kartu|StckOp|2.000000|16.000000\n"
         "4 saldo|01.1401|2000.000000|0.000000\n"
         "4 saldo|04.2101|2000.000000|0.000000",
         [](Database& db) {
             addItem(db, 12);
             madeRecap() = recapStockTaking(db, CountGroup{0, QStringLiteral("Persediaan Barang")}, CountPlace::Gudang,
                                            kUser, QStringLiteral("S1"));
         }},
        // 7 found on the shelf: a loss of 3 at 1,000 from inventory to the
        // loss account, the card 3 out leaving 11, the re-stock note "Rugi".
        {"postRestock",
         [](Database& db) {
             RestockDocument d;
             d.tanggal = QDate(2024, 1, 15);
             d.keterangan = QStringLiteral("Re-Stock: B01");
             d.account = PickAccount{kLoss, QStringLiteral("Biaya Selisih Stock"), {}};
             d.side = RestockSide::Loss;
             d.kode = QStringLiteral("B01");
             d.nama = QStringLiteral("Baut");
             d.satuan = QStringLiteral("PCS");
             d.jumlah = 3;
             d.harga = 1000;
             d.total = 3000;
             d.semua = 14;
             d.counted = 7;
             postRestock(db, d);
         },
         "SELECT '0 jurnal', kode, jumlah, 0 FROM hjurnal "
         "UNION ALL SELECT '1 jurnal', perkiraan, debet, kredit FROM djurnal "
         "UNION ALL SELECT '2 barang', kode, jumlah_akhir, beda FROM barang "
         "UNION ALL SELECT '3 kartu', namaP, keluar, sisa FROM keluar_masuk2 "
         "UNION ALL SELECT '4 restock', h.posisi, d.jumlah, d.rugi FROM hstock h JOIN dstock d ON d.nomor = h.nomor "
         "UNION ALL SELECT '5 saldo', perkiraan, saldo1, 0 FROM coa WHERE perkiraan IN ('01.1401', '06.1301') "
         "ORDER BY 1, 2, 3, 4",
         "0 jurnal|um|3000.000000|0.000000\n"
         "1 jurnal|01.1401|0.000000|3000.000000\n"
         "1 jurnal|06.1301|3000.000000|0.000000\n"
         "2 barang|B01|7.000000|0.000000\n"
         "3 kartu|Re-Stock (-) by: Dewi|3.000000|11.000000\n"
         "4 restock|Rugi|3.000000|3000.000000\n"
         "5 saldo|01.1401|-3000.000000|0.000000\n"
         "5 saldo|06.1301|3000.000000|0.000000",
         [](Database& db) { addItem(db, 7); }},
        // 5 moved to the shop window: 5 and 9, the stock as a whole 14.
        {"saveTransfer",
         [](Database& db) {
             ShopTransfer t;
             t.tanggal = QDate(2024, 1, 15);
             t.ket = QStringLiteral("Isi etalase");
             t.lines = {{"B01", "Baut", 5, "PCS"}};
             saveTransfer(db, t);
         },
         "SELECT '1 barang', kode, jumlah_akhir, jumlah_etalase FROM barang "
         "UNION ALL SELECT '2 mutasi', ket, 0, 0 FROM hmutasi "
         "UNION ALL SELECT '3 baris', kode || ' ' || satuan, jumlah, 0 FROM dmutasi ORDER BY 1, 2",
         "1 barang|B01|5.000000|9.000000\n2 mutasi|Isi etalase|0.000000|0.000000\n3 baris|B01 PCS|5.000000|0.000000",
         [](Database& db) { addItem(db); }},
        // The till sold 2 of B01: its card row 2 out at the till's stock of
        // 12, the item's period out 2 + 2, the line carded.
        {"cardCashierLines", [](Database& db) { cardCashierLines(db); },
         "SELECT '1 kartu', no_ref, keluar, sisa FROM keluar_masuk2 "
         "UNION ALL SELECT '2 barang', kode, keluar, jumlah_akhir FROM barang "
         "UNION ALL SELECT '3 baris', status, jumlah_barang, 0 FROM TDL_DETAILTRANSAKSI ORDER BY 1, 2",
         "1 kartu|KS00000001|2.000000|12.000000\n2 barang|B01|4.000000|10.000000\n3 baris|s|2.000000|0.000000",
         [](Database& db) {
             addItem(db);
             tillSale(db, "KS00000001", 5000, "b", "b");
         }},
        // 2 x 2,500 against a total of 5,000 balances; 6,000 does not: each
        // sale marked the other way than it came.
        {"checkCashierBalance", [](Database& db) { checkCashierBalance(db, QDate(2024, 1, 5)); },
         "SELECT KD_TRANSAKSI, status2 FROM TBL_TRANSAKSI ORDER BY KD_TRANSAKSI", "KS00000001|a\nKS00000002|t",
         [](Database& db) {
             addItem(db);
             tillSale(db, "KS00000001", 5000, "b", "s", "t");
             tillSale(db, "KS00000002", 6000, "b", "s", "a");
         }},
        // The imported sale goes to history with the cost journal's number;
        // the one not imported stays.
        {"moveToHistory", [](Database& db) { moveToHistory(db, QDate(2024, 1, 5), "GL0124XX0001"); },
         "SELECT '1 his', KD_TRANSAKSI, no_jurnal FROM TBL_TRANSAKSIHIS "
         "UNION ALL SELECT '2 baris', KD_TRANSAKSI, kode FROM TDL_DETAILTRANSAKSIHIS "
         "UNION ALL SELECT '3 kasir', KD_TRANSAKSI, status FROM TBL_TRANSAKSI "
         "UNION ALL SELECT '4 baris', KD_TRANSAKSI, kode FROM TDL_DETAILTRANSAKSI ORDER BY 1, 2",
         "1 his|KS00000001|GL0124XX0001\n2 baris|KS00000001|B01\n3 kasir|KS00000002|b\n4 baris|KS00000002|B01",
         [](Database& db) {
             addItem(db);
             tillSale(db, "KS00000001", 5000, "s", "s");
             tillSale(db, "KS00000002", 5000, "b", "s");
         }},
        // The till's day of one cash sale of 5,000 (cost 3,000): cash in
        // against revenue, the cost of sales out of inventory, the day's cash
        // voucher, the sale kept among the sales and its till row moved to
        // history, the day the last one imported.
        {"importCashierDay",
         [](Database& db) {
             importCashierDay(db, CashierImportRequest{QDate(2024, 1, 5),
                                                       QDate(2024, 1, 5),
                                                       QStringLiteral("Penjualan kasir 5 Januari 2024"),
                                                       false,
                                                       {}});
         },
         "SELECT '0 jurnal', kode, jumlah, 0 FROM hjurnal "
         "UNION ALL SELECT '1 jurnal', perkiraan, debet, kredit FROM djurnal "
         "UNION ALL SELECT '2 kas', perkiraan, debet, kredit FROM hkasbank "
         "UNION ALL SELECT '3 jual', nomor, 0, 0 FROM hpenjualan "
         "UNION ALL SELECT '4 kasir', KD_TRANSAKSI, 0, 0 FROM TBL_TRANSAKSIHIS "
         "UNION ALL SELECT '5 belum', KD_TRANSAKSI, 0, 0 FROM TBL_TRANSAKSI "
         "UNION ALL SELECT '6 saldo', perkiraan, saldo1, 0 FROM coa "
         "WHERE perkiraan IN ('01.1101', '01.1401', '03.3101', '04.1101', '05.1101') "
         "UNION ALL SELECT '7 impor', aplikasi, 0, 0 FROM tambahan WHERE Status = 'im' "
         "ORDER BY 1, 2, 3, 4",
         "0 jurnal|hpp|3000.000000|0.000000\n"
         "0 jurnal|pj|5000.000000|0.000000\n"
         "1 jurnal|01.1101|5000.000000|0.000000\n"
         "1 jurnal|01.1401|0.000000|3000.000000\n"
         "1 jurnal|04.1101|0.000000|5000.000000\n"
         "1 jurnal|05.1101|3000.000000|0.000000\n"
         "2 kas|01.1101|5000.000000|0.000000\n"
         "3 jual|KS00000001|0.000000|0.000000\n"
         "4 kasir|KS00000001|0.000000|0.000000\n"
         "6 saldo|01.1101|5000.000000|0.000000\n"
         "6 saldo|01.1401|-3000.000000|0.000000\n"
         "6 saldo|03.3101|2000.000000|0.000000\n"
         "6 saldo|04.1101|5000.000000|0.000000\n"
         "6 saldo|05.1101|3000.000000|0.000000\n"
         "7 impor|05/01/24|0.000000|0.000000",
         [](Database& db) {
             addItem(db);
             db.exec(QStringLiteral("INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES ('kas', ?, 'Kas')"),
                     {kKas});
             tillSale(db, "KS00000001", 5000, "b", "s");
         }},
        // Production ("Daftar Pekerjaan (Job)", "Group Assembling", "Assembling",
        // "Costing"): the job JB01 for C01 on the work-in-progress account,
        // the material B01 and the finished good F01.
        {"saveJob", [](Database& db) { saveJob(db, jobOf("JB02", "Rak Toko B")); }, kJobEffect,
         "JB02|Rak Toko B|RAK|C01|5000.000000|2000.000000|0.000000|0.000000|01.1501",
         [](Database& db) { production(db, false); }},
        // Renamed and its other costs estimated anew; the 3,000 of material
        // collected meanwhile stays.
        {"updateJob",
         [](Database& db) {
             Job j = jobOf("JB01", "Rak Toko A besar");
             j.estbiaya = 2500;
             updateJob(db, j);
         },
         kJobEffect, "JB01|Rak Toko A besar|RAK|C01|5000.000000|2500.000000|3000.000000|0.000000|01.1501",
         [](Database& db) { production(db); }},
        // 4 PCS at 1,000 and 1 DUS at 12,000: 16,000 estimated.
        {"saveEstimate",
         [](Database& db) {
             saveEstimate(db, "JB01", {{"B01", "Baut", 4, "PCS", 1000}, {"B01", "Baut", 1, "DUS", 12000}});
         },
         "SELECT nomor, kode, jumlah, satuan, harga FROM jobbahan ORDER BY satuan DESC",
         "JB01|B01|4.000000|PCS|1000.000000\nJB01|B01|1.000000|DUS|12000.000000", [](Database& db) { production(db); }},
        // JB01 collected 3,000 of material and makes 3 of F01: work in
        // progress to finished goods 3,000, F01 received 3 at 1,000 each, the
        // job kept among the finished ones.
        {"completeJob",
         [](Database& db) {
             completeJob(db, JobCompletion{"JB01", "F01", "3", "PCS", QDate(2024, 1, 20), "Selesai", {}});
         },
         "SELECT '0 jurnal', kode, jumlah, 0 FROM hjurnal "
         "UNION ALL SELECT '1 jurnal', perkiraan, debet, kredit FROM djurnal "
         "UNION ALL SELECT '2 barang', kode, jumlah_akhir, hpp FROM barang WHERE kode = 'F01' "
         "UNION ALL SELECT '3 kartu', no_ref, masuk, sisa FROM keluar_masuk2 "
         "UNION ALL SELECT '4 selesai', kode, realbahan, 0 FROM jobhis "
         "UNION ALL SELECT '5 aktif', kode, realbahan, 0 FROM job "
         "UNION ALL SELECT '6 saldo', perkiraan, saldo1, 0 FROM coa WHERE perkiraan IN ('01.1402', '01.1501') "
         "ORDER BY 1, 2, 3, 4",
         "0 jurnal|hpp|3000.000000|0.000000\n"
         "1 jurnal|01.1402|3000.000000|0.000000\n"
         "1 jurnal|01.1501|0.000000|3000.000000\n"
         "2 barang|F01|3.000000|1000.000000\n"
         "3 kartu|Job|3.000000|3.000000\n"
         "4 selesai|JB01|3000.000000|0.000000\n"
         "6 saldo|01.1402|3000.000000|0.000000\n"
         "6 saldo|01.1501|-3000.000000|0.000000",
         [](Database& db) { production(db); }},
        {"addAssemblingGroup", [](Database& db) { addAssemblingGroup(db, "Kue"); },
         "SELECT nama, Status FROM gassembling ORDER BY nama", "Kue|a"},
        {"updateAssemblingGroup", [](Database& db) { updateAssemblingGroup(db, groupId(db), "Roti Manis", true); },
         "SELECT nama, Status FROM gassembling ORDER BY nama", "Roti Manis|t",
         [](Database& db) { db.exec(QStringLiteral("INSERT INTO gassembling (nama, Status) VALUES ('Roti', 'a')")); }},
        {"activateAssemblingGroup", [](Database& db) { activateAssemblingGroup(db, groupId(db)); },
         "SELECT nama, Status FROM gassembling ORDER BY nama", "Roti|a",
         [](Database& db) { db.exec(QStringLiteral("INSERT INTO gassembling (nama, Status) VALUES ('Roti', 't')")); }},
        // 3 of B01 at its cost of 1,000 make 1 of F01 at 3,000: the value
        // moves from the materials' to the finished goods' inventory, B01
        // 3 out leaving 7 + 4, F01 1 in.
        {"saveAssembling",
         [](Database& db) {
             Assembling a;
             a.tanggal = QDate(2024, 1, 15);
             a.group = QStringLiteral("-");
             a.kode = QStringLiteral("F01");
             a.nama = QStringLiteral("Rak");
             a.jumlah = 1;
             a.satuan = QStringLiteral("PCS");
             a.lines = {{"B01", "Baut", 3, "PCS", 1000, 3000, "-"}};
             saveAssembling(db, a);
         },
         "SELECT '0 jurnal', kode, jumlah, 0 FROM hjurnal "
         "UNION ALL SELECT '1 jurnal', perkiraan, debet, kredit FROM djurnal "
         "UNION ALL SELECT '2 barang', kode, jumlah_akhir, hpp FROM barang "
         "UNION ALL SELECT '3 kartu', inv_code, masuk - keluar, sisa FROM keluar_masuk2 "
         "UNION ALL SELECT '4 rakit', kode, jumlah, hpp FROM hproduksi "
         "UNION ALL SELECT '5 bahan', kode, jumlah, total FROM dproduksi "
         "UNION ALL SELECT '6 saldo', perkiraan, saldo1, 0 FROM coa WHERE perkiraan IN ('01.1401', '01.1402') "
         "ORDER BY 1, 2, 3, 4",
         "0 jurnal|hpp|3000.000000|0.000000\n"
         "1 jurnal|01.1401|0.000000|3000.000000\n"
         "1 jurnal|01.1402|3000.000000|0.000000\n"
         "2 barang|B01|7.000000|1000.000000\n"
         "2 barang|F01|1.000000|3000.000000\n"
         "3 kartu|B01|-3.000000|11.000000\n"
         "3 kartu|F01|1.000000|1.000000\n"
         "4 rakit|F01|1.000000|3000.000000\n"
         "5 bahan|B01|3.000000|3000.000000\n"
         "6 saldo|01.1401|-3000.000000|0.000000\n"
         "6 saldo|01.1402|3000.000000|0.000000",
         [](Database& db) { production(db, false); }},
        // The stored assembling AS0001 kept whole as a template.
        {"storeAssemblingTemplate", [](Database& db) { storeAssemblingTemplate(db, "AS0001"); },
         "SELECT '1 kepala', nomor, kode, jumlah, total FROM hrassembling "
         "UNION ALL SELECT '2 baris', nomor, kode, jumlah, total FROM drassembling ORDER BY 1, 2, 3",
         "1 kepala|AS0001|F01|1.000000|3000.000000\n2 baris|AS0001|B01|3.000000|3000.000000",
         [](Database& db) {
             db.exec(
                 QStringLiteral("INSERT INTO hproduksi (nomor, tanggal, no_ref, ket, kode, nama, jumlah, satuan, "
                                "hpp, \"group\") VALUES ('AS0001', '2024-01-15', '-', 'Rak mingguan', 'F01', "
                                "'Rak', 1, 'PCS', 3000, '-')"));
             db.exec(
                 QStringLiteral("INSERT INTO dproduksi (nomor, kode, nama, jumlah, satuan, harga, total, BARCODE) "
                                "VALUES ('AS0001', 'B01', 'Baut', 3, 'PCS', 1000, 3000, '-')"));
         }},
        // Of two templates the one deleted goes with its lines.
        {"deleteAssemblingTemplate", [](Database& db) { deleteAssemblingTemplate(db, "AS0001"); },
         "SELECT '1 kepala', nomor, kode FROM hrassembling "
         "UNION ALL SELECT '2 baris', nomor, kode FROM drassembling ORDER BY 1, 2, 3",
         "1 kepala|AS0002|F01\n2 baris|AS0002|B01",
         [](Database& db) {
             db.exec(
                 QStringLiteral("INSERT INTO hrassembling (nomor, keterangan, kode, nama, jumlah, satuan, total) "
                                "VALUES ('AS0001', 'Rak', 'F01', 'Rak', 1, 'PCS', 3000), "
                                "('AS0002', 'Rak', 'F01', 'Rak', 2, 'PCS', 6000)"));
             db.exec(
                 QStringLiteral("INSERT INTO drassembling (nomor, kode, nama, jumlah, satuan, harga, total) "
                                "VALUES ('AS0001', 'B01', 'Baut', 3, 'PCS', 1000, 3000), "
                                "('AS0002', 'B01', 'Baut', 6, 'PCS', 1000, 6000)"));
         }},
        // 2 of B01 used up at 1,000: the expense debited and inventory
        // credited 2,000, B01 2 out leaving 8 + 4.
        {"saveCosting",
         [](Database& db) {
             Costing c;
             c.tanggal = QDate(2024, 1, 15);
             c.keterangan = QStringLiteral("Pemakaian sendiri");
             c.kodePerkiraan = kLoss;
             c.perkiraan = QStringLiteral("Biaya Selisih Stock");
             c.lines = {{"B01", "Baut", 2, "PCS", 1000, 2000, "-"}};
             c.total = 2000;
             saveCosting(db, c);
         },
         "SELECT '0 jurnal', kode, jumlah, 0 FROM hjurnal "
         "UNION ALL SELECT '1 jurnal', perkiraan, debet, kredit FROM djurnal "
         "UNION ALL SELECT '2 barang', kode, jumlah_akhir, keluar FROM barang "
         "UNION ALL SELECT '3 kartu', inv_code, keluar, sisa FROM keluar_masuk2 "
         "UNION ALL SELECT '4 costing', KodePerkiraan, totals, 0 FROM hcosting "
         "UNION ALL SELECT '5 saldo', perkiraan, saldo1, 0 FROM coa WHERE perkiraan IN ('01.1401', '06.1301') "
         "ORDER BY 1, 2, 3, 4",
         "0 jurnal|hpp|2000.000000|0.000000\n"
         "1 jurnal|01.1401|0.000000|2000.000000\n"
         "1 jurnal|06.1301|2000.000000|0.000000\n"
         "2 barang|B01|8.000000|4.000000\n"
         "3 kartu|B01|2.000000|12.000000\n"
         "4 costing|06.1301|2000.000000|0.000000\n"
         "5 saldo|01.1401|-2000.000000|0.000000\n"
         "5 saldo|06.1301|2000.000000|0.000000",
         [](Database& db) { addItem(db); }},
        // Customers, suppliers, salesmen: C01 moved from cash to its
        // receivable account with a credit limit, a supplier made inactive,
        // a new salesman.
        {"changePartyAccount (customer)",
         [](Database& db) {
             PartyEntry e = partyWith(db, PartyKind::Customer, "C01", kPiutang, true);
             e.record.deskripsi = QStringLiteral("Piutang Dagang");
             e.batasKreditText = QStringLiteral("1,500,000.00");
             updateParty(db, PartyKind::Customer, e);
         },
         "SELECT kode, nama, perkiraan, deskripsi, batas_kredit, status2 FROM pelanggan ORDER BY kode",
         "C01|Toko A|01.1201|Piutang Dagang|1500000.000000|a",
         [](Database& db) {
             test::addAccount(db, kPiutang, QStringLiteral("Piutang Dagang"), QStringLiteral("AKTIVA"),
                              QStringLiteral("D"));
         }},
        {"changePartyAccount (supplier)",
         [](Database& db) {
             updateParty(db, PartyKind::Supplier, partyWith(db, PartyKind::Supplier, "S01", kHutang, false));
         },
         "SELECT kode, nama, perkiraan, batas_kredit, status2 FROM pemasok ORDER BY kode",
         "S01|CV Sumber|02.1101|0.000000|ta"},
        {"saveSalesman",
         [](Database& db) {
             saveSalesman(db, Salesman{"SL9", "Sales Baru", "Jl. Melati 3", "024-555", ""});
         },
         "SELECT kodes, namas, alamats, telepons FROM salesman ORDER BY kodes", "SL9|Sales Baru|Jl. Melati 3|024-555"},
        // Vouchers, C01 holding 2,000: a top-up of 5,000 raises it to 7,000,
        // the voucher expense debited and the holding account credited 5,000
        // (the year's result 5,000 lower); a reset takes the 2,000 back the
        // other way.
        {"topUpVoucher",
         [](Database& db) {
             topUpVoucher(db, VoucherCustomer{"C01", "Toko A"}, 5000, QDate(2024, 1, 2), {});
         },
         kVoucherEffect,
         "0 jurnal|um|5000.000000|0.000000\n"
         "1 jurnal|02.1302|0.000000|5000.000000\n"
         "1 jurnal|06.1108|5000.000000|0.000000\n"
         "2 voucher|Topup Voucher|5000.000000|7000.000000\n"
         "3 pelanggan|C01|7000.000000|0.000000\n"
         "4 saldo|02.1302|5000.000000|0.000000\n"
         "4 saldo|03.3101|-5000.000000|0.000000\n"
         "4 saldo|06.1108|5000.000000|0.000000",
         voucherAccounts},
        // The collective posting of 5,000 each to C01 (2,000 held) and C02
        // (none): 7,000 and 5,000, the journal 10,000.
        {"postVouchers",
         [](Database& db) {
             postVouchers(db, {VoucherCustomer{"C01", "Toko A"}, VoucherCustomer{"C02", "Toko B"}}, 5000,
                          QDate(2024, 1, 2), {});
         },
         kVoucherEffect,
         "0 jurnal|um|10000.000000|0.000000\n"
         "1 jurnal|02.1302|0.000000|10000.000000\n"
         "1 jurnal|06.1108|10000.000000|0.000000\n"
         "2 voucher|Posting Voucher|5000.000000|5000.000000\n"
         "2 voucher|Posting Voucher|5000.000000|7000.000000\n"
         "3 pelanggan|C01|7000.000000|0.000000\n"
         "3 pelanggan|C02|5000.000000|0.000000\n"
         "4 saldo|02.1302|10000.000000|0.000000\n"
         "4 saldo|03.3101|-10000.000000|0.000000\n"
         "4 saldo|06.1108|10000.000000|0.000000",
         [](Database& db) {
             voucherAccounts(db);
             db.exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, voucher, status2) VALUES "
                                    "('C02', 'Toko B', ?, 0, 'a')"),
                     {kKas});
         }},
        {"resetVouchers",
         [](Database& db) {
             resetVouchers(db, {VoucherCustomer{"C01", "Toko A"}}, QDate(2024, 1, 2), {});
         },
         kVoucherEffect,
         "0 jurnal|um|2000.000000|0.000000\n"
         "1 jurnal|02.1302|2000.000000|0.000000\n"
         "1 jurnal|06.1108|0.000000|2000.000000\n"
         "2 voucher|Reset Voucher|-2000.000000|0.000000\n"
         "3 pelanggan|C01|0.000000|0.000000\n"
         "4 saldo|02.1302|-2000.000000|0.000000\n"
         "4 saldo|03.3101|2000.000000|0.000000\n"
         "4 saldo|06.1108|-2000.000000|0.000000",
         voucherAccounts},
    };
}

}  // namespace bx::rights_cases
