/*
 * Provides the ArapTest fixture: a small book of suppliers, customers, payables, receivables,
 * payments, receipts and voucher movements for the listing and ageing tests. SetUp writes each
 * header table before its detail table, and the details point back to their headers by nomor. Each
 * header amount equals the sum of its lines, and each remaining balance equals the amount minus
 * what was paid. A fixed clock member gives the tests a fixed reference day.
 */
#pragma once
// A small book of payables and receivables for the listings and the ageing
// (March 2026; today is 31 March 2026):
//
//   suppliers  S01 CV Anugerah (active), S02 PT Bintang (active), S03 UD Cahaya (inactive)
//   customers  P01 Toko Abadi (active, salesman Budi, SL1), P02 CV Berkah (active, Rina, SL2),
//              P03 UD Citra (inactive, Budi), P04 Warung Dewi (active, Budi, nothing open)
//
//   payables     PN01 03/03 S01 open   2,000,000 = lines 1,500,000 + 500,000, due 02/04
//                PN02 12/03 S02 settled  900,000 (one line), due 11/04
//                PN03 20/02 S02 open     700,000 (one line), before the range, due 21/03
//   receivables  RN01 05/03 P01 open   1,500,000 = lines 1,000,000 + 500,000, due 04/04
//                RN02 10/03 P02 settled  800,000 (one line), due 09/04
//                RN03 20/02 P01 open     300,000 (one line), before the range, due 22/02
//                RN04 15/01 P03 open     450,000 (inactive customer), due 14/02
//   payments     PY01 15/03 S01 3,000,000 in three lines 1,250,000 + 1,000,000 + 750,000 (Kas)
//                PY02 08/03 S02   400,000 in one line (Bank)
//   receipts     RY01 20/03 P02   200,000 in one line (Kas)
//                RY02 04/03 P01   600,000 in one line (Kas)
//                RY03 25/03 P01   300,000 in two lines 200,000 + 100,000 (BG)
//   vouchers     P01 02/03 top-up 50,000 (balance 50,000), 06/03 posting -20,000 (30,000)
#include "core/database.h"
#include "platform/clock.h"
#include "support/test_db.h"

namespace bx::test {

// The reference day for the fixture; due dates before it are overdue.
inline const QDate kArapToday(2026, 3, 31);

// Extends DbTest with the book described above. Each test gets the rows inserted by SetUp on the
// database from db().
class ArapTest : public DbTest {
protected:
    // Inserts the rows in dependency order: company, parties, document headers, then their lines.
    void SetUp() override {
        Database& d = db();
        d.exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat) VALUES ('SMS', 'PT Sinar Maju Sentosa', "
                           "'Jl. Rungkut Industri 5, Surabaya')"));
        // status2 'a' marks the active parties and 'n' the inactive one.
        const char* suppliers =
            "INSERT INTO pemasok (kode, nama, alamat, telepon, status2) VALUES "
            "('S01', 'CV Anugerah', 'Jl. Kenjeran 10', '031-111', 'a'), "
            "('S02', 'PT Bintang', 'Jl. Darmo 22', '031-222', 'a'), "
            "('S03', 'UD Cahaya', 'Jl. Gubeng 3', '031-333', 'n')";
        d.exec(QString::fromLatin1(suppliers));
        const char* customers =
            "INSERT INTO pelanggan (kode, nama, alamat, telepon, kota, kode_sales, nama_sales, status2) VALUES "
            "('P01', 'Toko Abadi', 'Jl. Pasar 1', '031-501', 'Surabaya', 'SL1', 'Budi', 'a'), "
            "('P02', 'CV Berkah', 'Jl. Waru 2', '031-502', 'Sidoarjo', 'SL2', 'Rina', 'a'), "
            "('P03', 'UD Citra', 'Jl. Tegal 3', '031-503', 'Surabaya', 'SL1', 'Budi', 'n'), "
            "('P04', 'Warung Dewi', 'Jl. Ngagel 4', '031-504', 'Surabaya', 'SL1', 'Budi', 'a')";
        d.exec(QString::fromLatin1(customers));
        // For payables, kredit is the amount, debet the part paid and sisa their difference. PN02
        // gives 900,000 - 900,000 = 0 with Status 'l', while the open rows have debet 0 and Status
        // 'b'.
        const char* payables =
            "INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, debet, sisa, "
            "jatuh_tempo, Status) VALUES "
            "('PN01', '2026-03-03', 'S01', 'CV Anugerah', 'PT01', 'Beras dan gula', 2000000, 0, 2000000, "
            "'2026-04-02', 'b'), "
            "('PN02', '2026-03-12', 'S02', 'PT Bintang', 'PT02', 'Minyak goreng', 900000, 900000, 0, "
            "'2026-04-11', 'l'), "
            "('PN03', '2026-02-20', 'S02', 'PT Bintang', 'PT03', 'Kemasan', 700000, 0, 700000, '2026-03-21', 'b')";
        d.exec(QString::fromLatin1(payables));
        // The lines sum to their headers: PN01 is 1,500,000 + 500,000 = 2,000,000.
        const char* payableLines =
            "INSERT INTO dtrhutang (nomor, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, tanggal) VALUES "
            "('PN01', 'S01', 'CV Anugerah', 'INV-A1', 'Beras 50 karung', 1500000, '2026-03-03'), "
            "('PN01', 'S01', 'CV Anugerah', 'INV-A1', 'Gula 10 karung', 500000, '2026-03-03'), "
            "('PN02', 'S02', 'PT Bintang', 'INV-B1', 'Minyak 30 dus', 900000, '2026-03-12'), "
            "('PN03', 'S02', 'PT Bintang', 'INV-B2', 'Kemasan plastik', 700000, '2026-02-20')";
        d.exec(QString::fromLatin1(payableLines));
        // Receivables reverse the sides: debet is the amount and sisa is debet - kredit. RN02
        // gives 800,000 - 800,000 = 0.
        const char* receivables =
            "INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, debet, kredit, "
            "sisa, jatuh_tempo, Status, sales) VALUES "
            "('RN01', '2026-03-05', 'P01', 'Toko Abadi', 'ST01', 'Penjualan beras', 1500000, 0, 1500000, "
            "'2026-04-04', 'b', 'Budi'), "
            "('RN02', '2026-03-10', 'P02', 'CV Berkah', 'ST02', 'Penjualan gula', 800000, 800000, 0, "
            "'2026-04-09', 'l', 'Rina'), "
            "('RN03', '2026-02-20', 'P01', 'Toko Abadi', 'ST03', 'Penjualan minyak', 300000, 0, 300000, "
            "'2026-02-22', 'b', 'Budi'), "
            "('RN04', '2026-01-15', 'P03', 'UD Citra', 'ST04', 'Penjualan kopi', 450000, 0, 450000, "
            "'2026-02-14', 'b', 'Budi')";
        d.exec(QString::fromLatin1(receivables));
        // RN01's lines are 1,000,000 + 500,000 = 1,500,000, which matches its header.
        const char* receivableLines =
            "INSERT INTO dtrpiutang (nomor, kode_pelanggan, nama_pelanggan, no_ref, keterangan, debet, tanggal) "
            "VALUES "
            "('RN01', 'P01', 'Toko Abadi', 'SO01', 'Beras 20 karung', 1000000, '2026-03-05'), "
            "('RN01', 'P01', 'Toko Abadi', 'SO01', 'Ongkos kirim', 500000, '2026-03-05'), "
            "('RN02', 'P02', 'CV Berkah', 'SO02', 'Gula 16 karung', 800000, '2026-03-10'), "
            "('RN03', 'P01', 'Toko Abadi', 'SO03', 'Minyak 10 dus', 300000, '2026-02-20'), "
            "('RN04', 'P03', 'UD Citra', 'SO04', 'Kopi 9 dus', 450000, '2026-01-15')";
        d.exec(QString::fromLatin1(receivableLines));
        // Each payment's jumlah equals the sum of its lines: PY01 is 1,250,000 + 1,000,000 +
        // 750,000 = 3,000,000.
        const char* payments =
            "INSERT INTO bhutang (nomor, tanggal, kode_pemasok, pemasok, jumlah, cara_bayar, keterangan) VALUES "
            "('PY01', '2026-03-15', 'S01', 'CV Anugerah', 3000000, 'Kas', 'Bayar ke CV Anugerah'), "
            "('PY02', '2026-03-08', 'S02', 'PT Bintang', 400000, 'Bank', 'Bayar ke PT Bintang')";
        d.exec(QString::fromLatin1(payments));
        // In each line, sisa is sebelumnya - jumlah. For example, INV-A9 gives 900,000 - 750,000 =
        // 150,000. The no_ref values name invoices that are not among the hutang rows.
        const char* paymentLines =
            "INSERT INTO dbhutang (nomor, no_ref, keterangan, jumlah, sebelumnya, sisa, tanggal_pt, tanggal_py) "
            "VALUES "
            "('PY01', 'INV-A7', 'Beras Januari', 1250000, 1250000, 0, '2026-01-10', '2026-03-15'), "
            "('PY01', 'INV-A8', 'Gula Januari', 1000000, 1000000, 0, '2026-01-12', '2026-03-15'), "
            "('PY01', 'INV-A9', 'Tepung Januari', 750000, 900000, 150000, '2026-01-20', '2026-03-15'), "
            "('PY02', 'INV-B0', 'Minyak Februari', 400000, 600000, 200000, '2026-02-02', '2026-03-08')";
        d.exec(QString::fromLatin1(paymentLines));
        // RY03's 300,000 is split over two lines, 200,000 + 100,000.
        const char* receipts =
            "INSERT INTO bpiutang (nomor, tanggal, kode_pelanggan, pelanggan, jumlah, cara_bayar, keterangan) VALUES "
            "('RY01', '2026-03-20', 'P02', 'CV Berkah', 200000, 'Kas', 'Terima dari CV Berkah'), "
            "('RY02', '2026-03-04', 'P01', 'Toko Abadi', 600000, 'Kas', 'Terima dari Toko Abadi'), "
            "('RY03', '2026-03-25', 'P01', 'Toko Abadi', 300000, 'BG', 'Terima BG dari Toko Abadi')";
        d.exec(QString::fromLatin1(receipts));
        // As with payments, sisa is sebelumnya - jumlah: ST08 gives 250,000 - 100,000 = 150,000.
        const char* receiptLines =
            "INSERT INTO dbpiutang (nomor, no_ref, keterangan, jumlah, sebelumnya, sisa, tanggal_st, tanggal_ry) "
            "VALUES "
            "('RY01', 'ST05', 'Penjualan teh', 200000, 500000, 300000, '2026-02-01', '2026-03-20'), "
            "('RY02', 'ST06', 'Penjualan beras', 600000, 600000, 0, '2026-02-05', '2026-03-04'), "
            "('RY03', 'ST07', 'Penjualan gula', 200000, 200000, 0, '2026-02-10', '2026-03-25'), "
            "('RY03', 'ST08', 'Penjualan kopi', 100000, 250000, 150000, '2026-02-11', '2026-03-25')";
        d.exec(QString::fromLatin1(receiptLines));
        // sisa is the running balance: 50,000, then 50,000 - 20,000 = 30,000.
        const char* vouchers =
            "INSERT INTO voucher (nomor, tanggal, kode_pelanggan, nama_pelanggan, ket, mutasi, sisa) VALUES "
            "('GL01', '2026-03-02', 'P01', 'Toko Abadi', 'Topup Voucher', 50000, 50000), "
            "('GL02', '2026-03-06', 'P01', 'Toko Abadi', 'Posting Voucher', -20000, 30000)";
        d.exec(QString::fromLatin1(vouchers));
    }

    // Built from kArapToday for each test and held for the fixture's lifetime.
    clock::FixedClock m_today{kArapToday};
};

}  // namespace bx::test
