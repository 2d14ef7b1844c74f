-- The stock card of an item sold mostly at the till: counted in at the start
-- of October, sold by the cashier program through October and November
-- (each sale carded with the stock the till wrote), one more count in
-- November, and one till sale of 31 October carded only after the 3 November
-- sale (so it stands back-dated in entry order). Three December till sales
-- still wait for the card ("b"); the till has already lowered the stock by
-- them. The stock closing of 30 November took the card's 174 as the opening.
-- The item lives in the shop window, where the till sells it: the counts
-- were typed there and every row is the shop window's ('E').
INSERT INTO barang (kode, nama, BARCODE, Status, nunit, bunit, konversi, jumlah_awal, jumlah_akhir, jumlah_etalase,
                    stok_min, hpp, harga_beli, harga_jual, harga_jual1, harga_jual2, harga_jualBig, harga_jualBig2,
                    harga_jualBig3, tgl_beli, discount, ppn, KD_GROUP, kd_dept, keterangan1, keterangan2, keterangan3,
                    perkiraan_barang, deskripsi_barang, perkiraan_pendapatan, deskripsi_pendapatan, perkiraan_hpp,
                    deskripsi_hpp) VALUES
    ('SMP-001', 'Sampo Sachet Clear 10 ml', '8999999057121', 'Aktif', 'PCS', 'RTG', 12, 174, 0, 153, 24, 1500, 1500,
     1800, 1750, 1700, 20400, 19800, 19200, '2026-10-01', 0, 'y', 'G03', 'D11', 'S001', 'Rak 11', '-', '01.1301',
     'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan');

INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total,
                           tempat) VALUES
    ('SMP-001', '2026-10-01', '08:05:12', '000000', 'Sampo Sachet Clear 10 ml', 'Edit (Et) by: Admin', 'PCS', 240, 0, 1500, 240, 0, 'E'),
    ('SMP-001', '2026-10-12', '10:21:40', 'KSR-2610-0012', 'Sampo Sachet Clear 10 ml', 'Umum', 'RTG', 0, 24, 1700, 216, 0, 'E'),
    ('SMP-001', '2026-10-25', '16:02:09', 'KSR-2610-0087', 'Sampo Sachet Clear 10 ml', 'Bu Ratna', 'PCS', 0, 12, 1800, 204, 0, 'E'),
    ('SMP-001', '2026-11-03', '09:45:31', 'KSR-2611-0004', 'Sampo Sachet Clear 10 ml', 'Umum', 'RTG', 0, 36, 1700, 162, 0, 'E'),
    ('SMP-001', '2026-10-31', '19:12:55', 'KSR-2610-0131', 'Sampo Sachet Clear 10 ml', 'Umum', 'PCS', 0, 6, 1800, 198, 0, 'E'),
    ('SMP-001', '2026-11-10', '08:30:00', '000000', 'Sampo Sachet Clear 10 ml', 'Edit (Et) by: Admin', 'PCS', 48, 0, 1500, 210, 0, 'E'),
    ('SMP-001', '2026-11-20', '11:08:47', 'KSR-2611-0066', 'Sampo Sachet Clear 10 ml', 'Pak Darmo', 'PCS', 0, 12, 1800, 198, 0, 'E'),
    ('SMP-001', '2026-11-28', '17:40:03', 'KSR-2611-0102', 'Sampo Sachet Clear 10 ml', 'Umum', 'RTG', 0, 24, 1700, 174, 0, 'E');

-- Each row keeps the item's average cost, 1,500.00, as the card keeps it.
UPDATE keluar_masuk2 SET hpp = (SELECT b.hpp FROM barang b WHERE b.kode = keluar_masuk2.inv_code)
 WHERE hpp IS NULL AND inv_code = 'SMP-001';

-- The books of that stock: the first 240 PCS bought for cash on 1 October
-- (360,000.00 + VAT 39,600.00), the 48 PCS the November count found
-- (72,000.00), and the cost of the till's sales of each month at 1,500.00 a
-- PCS (October 24 + 12 + 6 = 42 PCS, 63,000.00; November 36 + 12 + 24 = 72
-- PCS, 108,000.00), so that the stock account follows the card.
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES
    ('GL1026AD0206', '2026-10-01', 'BELI-SMP', 'Pembelian tunai Sampo Sachet Clear', 399600, 'um', 'e'),
    ('GL1026AD0207', '2026-10-31', 'KSR-1026', 'HPP penjualan kasir Sampo Sachet Oktober', 63000, 'um', 'e'),
    ('GL1126AD0208', '2026-11-10', 'Stock Opname', 'Stock Opname Sampo Sachet', 72000, 'py', NULL),
    ('GL1126AD0209', '2026-11-30', 'KSR-1126', 'HPP penjualan kasir Sampo Sachet November', 108000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0206', '2026-10-01', '01.1301', 'Persediaan Barang Dagang', 360000, 0, 'Belum'),
    ('GL1026AD0206', '2026-10-01', '01.1402', 'PPN Masukan', 39600, 0, 'Belum'),
    ('GL1026AD0206', '2026-10-01', '01.1101', 'Kas', 0, 399600, 'Belum'),
    ('GL1026AD0207', '2026-10-31', '05.1101', 'Harga Pokok Penjualan', 63000, 0, 'Belum'),
    ('GL1026AD0207', '2026-10-31', '01.1301', 'Persediaan Barang Dagang', 0, 63000, 'Belum'),
    ('GL1126AD0208', '2026-11-10', '01.1301', 'Persediaan Barang Dagang', 72000, 0, 'Belum'),
    ('GL1126AD0208', '2026-11-10', '05.1103', 'Selisih Persediaan', 0, 72000, 'Belum'),
    ('GL1126AD0209', '2026-11-30', '05.1101', 'Harga Pokok Penjualan', 108000, 0, 'Belum'),
    ('GL1126AD0209', '2026-11-30', '01.1301', 'Persediaan Barang Dagang', 0, 108000, 'Belum');
-- Stock +360,000 + 72,000 - 63,000 - 108,000 = +261,000; the result
-- +72,000 - 63,000 - 108,000 = -99,000.
UPDATE coa SET debet1 = debet1 + 432000, kredit1 = kredit1 + 171000, saldo1 = saldo1 + 261000 WHERE perkiraan = '01.1301';
UPDATE coa SET debet1 = debet1 + 39600, saldo1 = saldo1 + 39600 WHERE perkiraan = '01.1402';
UPDATE coa SET kredit1 = kredit1 + 399600, saldo1 = saldo1 - 399600 WHERE perkiraan = '01.1101';
UPDATE coa SET debet1 = debet1 + 171000, saldo1 = saldo1 + 171000 WHERE perkiraan = '05.1101';
UPDATE coa SET kredit1 = kredit1 + 72000, saldo1 = saldo1 - 72000 WHERE perkiraan = '05.1103';
UPDATE coa SET saldo1 = saldo1 - 99000, kredit1 = saldo1 - 99000 WHERE perkiraan = '03.1202';
UPDATE hitung SET GL = 209 WHERE user_id = 'AD';

-- Each line's cost as the till sends it: 1,500.00 a PCS times its PCS (a RTG
-- holds 12).
INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, KD_KASIR, pelanggan, total, cara_bayar, pembayaran, Dibayar,
                           KEMBALI, waktu, status, hpp) VALUES
    ('KSR-2612-0041', '2026-12-12', 'KS01', 'Umum', 10800, 'Kas', 10800, 20000, 9200, '10:14:22', 'b', 9000),
    ('KSR-2612-0058', '2026-12-13', 'KS01', 'Bu Ratna', 20400, 'Kas', 20400, 20400, 0, '15:51:07', 'b', 18000),
    ('KSR-2612-0063', '2026-12-14', 'KS01', 'Umum', 5400, 'Kas', 5400, 10000, 4600, '09:03:45', 'b', 4500);

INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, sisa, status, BARCODE,
                                 waktu, hpp) VALUES
    ('KSR-2612-0041', 'SMP-001', 'Sampo Sachet Clear 10 ml', 6, 'PCS', 1800, 168, 'b', '8999999057121', '10:14:22', 9000),
    ('KSR-2612-0058', 'SMP-001', 'Sampo Sachet Clear 10 ml', 1, 'RTG', 20400, 156, 'b', '8999999057121', '15:51:07', 18000),
    ('KSR-2612-0063', 'SMP-001', 'Sampo Sachet Clear 10 ml', 3, 'PCS', 1800, 153, 'b', '8999999057121', '09:03:45', 4500);
