-- The sample company's journals of 2025 and 2026 (after the opening of
-- 02_ledger.sql): hand-made, cash, sales, cost of sales, purchases,
-- receipts, payments and a stock taking, spread over the months. They are
-- summaries of each month's trade: their references name the month
-- ("JUAL-0125"), not documents of this sample. The running totals at the
-- end move as posting moves them for every line. The summaries move the stock
-- account without moving any item, so the stock taking of 12 December 2026
-- books the account down to what the items hold at the end of the sample
-- (Sampo Sachet's stock included) plus the cost of the till's sales not yet
-- imported (the till lowers the stock at once, the import books its cost).

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0004', '2025-01-02', 'SA-2025', 'Saldo awal tahun 2025', 165000000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0004', '2025-01-02', '01.1101', 'Kas', 15000000, 0, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '01.1104', 'Bank BCA', 90000000, 0, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '01.1301', 'Persediaan Barang Dagang', 60000000, 0, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '02.1101', 'Hutang Dagang', 0, 25000000, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '03.1101', 'Modal Disetor', 0, 140000000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0005', '2025-01-03', 'JUAL-0125', 'Penjualan Toko Berkah', 15988440, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0005', '2025-01-03', '01.1201', 'Piutang Dagang', 15988440, 0, 'Belum'),
    ('GL0125AD0005', '2025-01-03', '04.1101', 'Penjualan', 0, 14404000, 'Belum'),
    ('GL0125AD0005', '2025-01-03', '02.1201', 'PPN Keluaran', 0, 1584440, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0006', '2025-01-03', 'JUAL-0125', 'HPP penjualan Toko Berkah', 9794720, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0006', '2025-01-03', '05.1101', 'Harga Pokok Penjualan', 9794720, 0, 'Belum'),
    ('GL0125AD0006', '2025-01-03', '01.1301', 'Persediaan Barang Dagang', 0, 9794720, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0007', '2025-01-06', 'BELI-0125', 'Pembelian dari CV Maju Bersama', 3605280, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0007', '2025-01-06', '01.1301', 'Persediaan Barang Dagang', 3248000, 0, 'Belum'),
    ('GL0125AD0007', '2025-01-06', '01.1402', 'PPN Masukan', 357280, 0, 'Belum'),
    ('GL0125AD0007', '2025-01-06', '02.1101', 'Hutang Dagang', 0, 3605280, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0008', '2025-01-09', 'KAS-0125', 'Penjualan tunai toko', 6701000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0008', '2025-01-09', '01.1101', 'Kas', 6701000, 0, 'Belum'),
    ('GL0125AD0008', '2025-01-09', '04.1101', 'Penjualan', 0, 6701000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0009', '2025-01-14', 'PIUT-0125', 'Pelunasan piutang Toko Berkah', 9593064, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0009', '2025-01-14', '01.1104', 'Bank BCA', 9593064, 0, 'Belum'),
    ('GL0125AD0009', '2025-01-14', '01.1201', 'Piutang Dagang', 0, 9593064, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0010', '2025-01-18', 'HUT-0125', 'Pembayaran hutang CV Maju Bersama', 1802640, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0010', '2025-01-18', '02.1101', 'Hutang Dagang', 1802640, 0, 'Belum'),
    ('GL0125AD0010', '2025-01-18', '01.1104', 'Bank BCA', 0, 1802640, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0011', '2025-01-25', 'GAJI-0125', 'Gaji karyawan bulan 01/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0011', '2025-01-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0125AD0011', '2025-01-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0012', '2025-01-31', 'PLN-0125', 'Bayar listrik gudang', 1271000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0012', '2025-01-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1271000.50, 0, 'Belum'),
    ('GL0125AD0012', '2025-01-31', '01.1101', 'Kas', 0, 1271000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0013', '2025-02-03', 'JUAL-0225', 'Penjualan PT Sinar Terang', 14356740, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0013', '2025-02-03', '01.1201', 'Piutang Dagang', 14356740, 0, 'Belum'),
    ('GL0225AD0013', '2025-02-03', '04.1101', 'Penjualan', 0, 12934000, 'Belum'),
    ('GL0225AD0013', '2025-02-03', '02.1201', 'PPN Keluaran', 0, 1422740, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0014', '2025-02-03', 'JUAL-0225', 'HPP penjualan PT Sinar Terang', 8795120, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0014', '2025-02-03', '05.1101', 'Harga Pokok Penjualan', 8795120, 0, 'Belum'),
    ('GL0225AD0014', '2025-02-03', '01.1301', 'Persediaan Barang Dagang', 0, 8795120, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0015', '2025-02-06', 'BELI-0225', 'Pembelian dari PT Indo Grosir', 12588510, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0015', '2025-02-06', '01.1301', 'Persediaan Barang Dagang', 11341000, 0, 'Belum'),
    ('GL0225AD0015', '2025-02-06', '01.1402', 'PPN Masukan', 1247510, 0, 'Belum'),
    ('GL0225AD0015', '2025-02-06', '02.1101', 'Hutang Dagang', 0, 12588510, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0016', '2025-02-09', 'KAS-0225', 'Penjualan tunai toko', 2847000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0016', '2025-02-09', '01.1101', 'Kas', 2847000, 0, 'Belum'),
    ('GL0225AD0016', '2025-02-09', '04.1101', 'Penjualan', 0, 2847000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0017', '2025-02-14', 'PIUT-0225', 'Pelunasan piutang PT Sinar Terang', 8614044, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0017', '2025-02-14', '01.1104', 'Bank BCA', 8614044, 0, 'Belum'),
    ('GL0225AD0017', '2025-02-14', '01.1201', 'Piutang Dagang', 0, 8614044, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0018', '2025-02-18', 'HUT-0225', 'Pembayaran hutang PT Indo Grosir', 6294255, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0018', '2025-02-18', '02.1101', 'Hutang Dagang', 6294255, 0, 'Belum'),
    ('GL0225AD0018', '2025-02-18', '01.1104', 'Bank BCA', 0, 6294255, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0019', '2025-02-25', 'GAJI-0225', 'Gaji karyawan bulan 02/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0019', '2025-02-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0225AD0019', '2025-02-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0020', '2025-02-28', 'PLN-0225', 'Bayar listrik gudang', 1208000.00, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0020', '2025-02-28', '06.1102', 'Biaya Listrik, Air dan Telepon', 1208000.00, 0, 'Belum'),
    ('GL0225AD0020', '2025-02-28', '01.1101', 'Kas', 0, 1208000.00, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0021', '2025-03-03', 'JUAL-0325', 'Penjualan Toko Berkah', 13191240, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0021', '2025-03-03', '01.1201', 'Piutang Dagang', 13191240, 0, 'Belum'),
    ('GL0325AD0021', '2025-03-03', '04.1101', 'Penjualan', 0, 11884000, 'Belum'),
    ('GL0325AD0021', '2025-03-03', '02.1201', 'PPN Keluaran', 0, 1307240, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0022', '2025-03-03', 'JUAL-0325', 'HPP penjualan Toko Berkah', 8081120, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0022', '2025-03-03', '05.1101', 'Harga Pokok Penjualan', 8081120, 0, 'Belum'),
    ('GL0325AD0022', '2025-03-03', '01.1301', 'Persediaan Barang Dagang', 0, 8081120, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0023', '2025-03-06', 'BELI-0325', 'Pembelian dari PT Indo Grosir', 4773000, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0023', '2025-03-06', '01.1301', 'Persediaan Barang Dagang', 4300000, 0, 'Belum'),
    ('GL0325AD0023', '2025-03-06', '01.1402', 'PPN Masukan', 473000, 0, 'Belum'),
    ('GL0325AD0023', '2025-03-06', '02.1101', 'Hutang Dagang', 0, 4773000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0024', '2025-03-09', 'KAS-0325', 'Penjualan tunai toko', 5372000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0024', '2025-03-09', '01.1101', 'Kas', 5372000, 0, 'Belum'),
    ('GL0325AD0024', '2025-03-09', '04.1101', 'Penjualan', 0, 5372000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0025', '2025-03-14', 'PIUT-0325', 'Pelunasan piutang Toko Berkah', 7914744, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0025', '2025-03-14', '01.1104', 'Bank BCA', 7914744, 0, 'Belum'),
    ('GL0325AD0025', '2025-03-14', '01.1201', 'Piutang Dagang', 0, 7914744, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0026', '2025-03-18', 'HUT-0325', 'Pembayaran hutang PT Indo Grosir', 2386500, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0026', '2025-03-18', '02.1101', 'Hutang Dagang', 2386500, 0, 'Belum'),
    ('GL0325AD0026', '2025-03-18', '01.1104', 'Bank BCA', 0, 2386500, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0027', '2025-03-25', 'GAJI-0325', 'Gaji karyawan bulan 03/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0027', '2025-03-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0325AD0027', '2025-03-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0028', '2025-03-31', 'PLN-0325', 'Bayar listrik gudang', 1241000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0028', '2025-03-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1241000.50, 0, 'Belum'),
    ('GL0325AD0028', '2025-03-31', '01.1101', 'Kas', 0, 1241000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0029', '2025-03-31', 'Stock Opname', 'Stock Opname', 224000, 'py', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0029', '2025-03-31', '05.1103', 'Selisih Persediaan', 224000, 0, 'Belum'),
    ('GL0325AD0029', '2025-03-31', '01.1301', 'Persediaan Barang Dagang', 0, 224000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0030', '2025-04-03', 'JUAL-0425', 'Penjualan PT Sinar Terang', 17516910, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0030', '2025-04-03', '01.1201', 'Piutang Dagang', 17516910, 0, 'Belum'),
    ('GL0425AD0030', '2025-04-03', '04.1101', 'Penjualan', 0, 15781000, 'Belum'),
    ('GL0425AD0030', '2025-04-03', '02.1201', 'PPN Keluaran', 0, 1735910, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0031', '2025-04-03', 'JUAL-0425', 'HPP penjualan PT Sinar Terang', 10731080, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0031', '2025-04-03', '05.1101', 'Harga Pokok Penjualan', 10731080, 0, 'Belum'),
    ('GL0425AD0031', '2025-04-03', '01.1301', 'Persediaan Barang Dagang', 0, 10731080, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0032', '2025-04-06', 'BELI-0425', 'Pembelian dari PT Indo Grosir', 12123420, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0032', '2025-04-06', '01.1301', 'Persediaan Barang Dagang', 10922000, 0, 'Belum'),
    ('GL0425AD0032', '2025-04-06', '01.1402', 'PPN Masukan', 1201420, 0, 'Belum'),
    ('GL0425AD0032', '2025-04-06', '02.1101', 'Hutang Dagang', 0, 12123420, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0033', '2025-04-09', 'KAS-0425', 'Penjualan tunai toko', 5540000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0033', '2025-04-09', '01.1101', 'Kas', 5540000, 0, 'Belum'),
    ('GL0425AD0033', '2025-04-09', '04.1101', 'Penjualan', 0, 5540000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0034', '2025-04-14', 'PIUT-0425', 'Pelunasan piutang PT Sinar Terang', 10510146, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0034', '2025-04-14', '01.1104', 'Bank BCA', 10510146, 0, 'Belum'),
    ('GL0425AD0034', '2025-04-14', '01.1201', 'Piutang Dagang', 0, 10510146, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0035', '2025-04-18', 'HUT-0425', 'Pembayaran hutang PT Indo Grosir', 6061710, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0035', '2025-04-18', '02.1101', 'Hutang Dagang', 6061710, 0, 'Belum'),
    ('GL0425AD0035', '2025-04-18', '01.1104', 'Bank BCA', 0, 6061710, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0036', '2025-04-25', 'GAJI-0425', 'Gaji karyawan bulan 04/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0036', '2025-04-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0425AD0036', '2025-04-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0037', '2025-04-30', 'PLN-0425', 'Bayar listrik gudang', 1463000.00, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0037', '2025-04-30', '06.1102', 'Biaya Listrik, Air dan Telepon', 1463000.00, 0, 'Belum'),
    ('GL0425AD0037', '2025-04-30', '01.1101', 'Kas', 0, 1463000.00, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0038', '2025-05-03', 'JUAL-0525', 'Penjualan Toko Makmur Jaya', 9315120, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0038', '2025-05-03', '01.1201', 'Piutang Dagang', 9315120, 0, 'Belum'),
    ('GL0525AD0038', '2025-05-03', '04.1101', 'Penjualan', 0, 8392000, 'Belum'),
    ('GL0525AD0038', '2025-05-03', '02.1201', 'PPN Keluaran', 0, 923120, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0039', '2025-05-03', 'JUAL-0525', 'HPP penjualan Toko Makmur Jaya', 5706560, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0039', '2025-05-03', '05.1101', 'Harga Pokok Penjualan', 5706560, 0, 'Belum'),
    ('GL0525AD0039', '2025-05-03', '01.1301', 'Persediaan Barang Dagang', 0, 5706560, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0040', '2025-05-06', 'BELI-0525', 'Pembelian dari CV Maju Bersama', 7612380, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0040', '2025-05-06', '01.1301', 'Persediaan Barang Dagang', 6858000, 0, 'Belum'),
    ('GL0525AD0040', '2025-05-06', '01.1402', 'PPN Masukan', 754380, 0, 'Belum'),
    ('GL0525AD0040', '2025-05-06', '02.1101', 'Hutang Dagang', 0, 7612380, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0041', '2025-05-09', 'KAS-0525', 'Penjualan tunai toko', 6413000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0041', '2025-05-09', '01.1101', 'Kas', 6413000, 0, 'Belum'),
    ('GL0525AD0041', '2025-05-09', '04.1101', 'Penjualan', 0, 6413000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0042', '2025-05-14', 'PIUT-0525', 'Pelunasan piutang Toko Makmur Jaya', 5589072, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0042', '2025-05-14', '01.1104', 'Bank BCA', 5589072, 0, 'Belum'),
    ('GL0525AD0042', '2025-05-14', '01.1201', 'Piutang Dagang', 0, 5589072, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0043', '2025-05-18', 'HUT-0525', 'Pembayaran hutang CV Maju Bersama', 3806190, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0043', '2025-05-18', '02.1101', 'Hutang Dagang', 3806190, 0, 'Belum'),
    ('GL0525AD0043', '2025-05-18', '01.1104', 'Bank BCA', 0, 3806190, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0044', '2025-05-25', 'GAJI-0525', 'Gaji karyawan bulan 05/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0044', '2025-05-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0525AD0044', '2025-05-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0045', '2025-05-31', 'PLN-0525', 'Bayar listrik gudang', 1231000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0045', '2025-05-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1231000.50, 0, 'Belum'),
    ('GL0525AD0045', '2025-05-31', '01.1101', 'Kas', 0, 1231000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0046', '2025-06-03', 'JUAL-0625', 'Penjualan PT Sinar Terang', 18978780, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0046', '2025-06-03', '01.1201', 'Piutang Dagang', 18978780, 0, 'Belum'),
    ('GL0625AD0046', '2025-06-03', '04.1101', 'Penjualan', 0, 17098000, 'Belum'),
    ('GL0625AD0046', '2025-06-03', '02.1201', 'PPN Keluaran', 0, 1880780, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0047', '2025-06-03', 'JUAL-0625', 'HPP penjualan PT Sinar Terang', 11626640, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0047', '2025-06-03', '05.1101', 'Harga Pokok Penjualan', 11626640, 0, 'Belum'),
    ('GL0625AD0047', '2025-06-03', '01.1301', 'Persediaan Barang Dagang', 0, 11626640, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0048', '2025-06-06', 'BELI-0625', 'Pembelian dari CV Maju Bersama', 3734040, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0048', '2025-06-06', '01.1301', 'Persediaan Barang Dagang', 3364000, 0, 'Belum'),
    ('GL0625AD0048', '2025-06-06', '01.1402', 'PPN Masukan', 370040, 0, 'Belum'),
    ('GL0625AD0048', '2025-06-06', '02.1101', 'Hutang Dagang', 0, 3734040, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0049', '2025-06-09', 'KAS-0625', 'Penjualan tunai toko', 8479000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0049', '2025-06-09', '01.1101', 'Kas', 8479000, 0, 'Belum'),
    ('GL0625AD0049', '2025-06-09', '04.1101', 'Penjualan', 0, 8479000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0050', '2025-06-14', 'PIUT-0625', 'Pelunasan piutang PT Sinar Terang', 11387268, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0050', '2025-06-14', '01.1104', 'Bank BCA', 11387268, 0, 'Belum'),
    ('GL0625AD0050', '2025-06-14', '01.1201', 'Piutang Dagang', 0, 11387268, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0051', '2025-06-18', 'HUT-0625', 'Pembayaran hutang CV Maju Bersama', 1867020, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0051', '2025-06-18', '02.1101', 'Hutang Dagang', 1867020, 0, 'Belum'),
    ('GL0625AD0051', '2025-06-18', '01.1104', 'Bank BCA', 0, 1867020, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0052', '2025-06-25', 'GAJI-0625', 'Gaji karyawan bulan 06/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0052', '2025-06-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0625AD0052', '2025-06-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0053', '2025-06-30', 'PLN-0625', 'Bayar listrik gudang', 996000.00, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0053', '2025-06-30', '06.1102', 'Biaya Listrik, Air dan Telepon', 996000.00, 0, 'Belum'),
    ('GL0625AD0053', '2025-06-30', '01.1101', 'Kas', 0, 996000.00, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0054', '2025-06-30', 'Stock Opname', 'Stock Opname', 265000, 'py', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0054', '2025-06-30', '05.1103', 'Selisih Persediaan', 265000, 0, 'Belum'),
    ('GL0625AD0054', '2025-06-30', '01.1301', 'Persediaan Barang Dagang', 0, 265000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0055', '2025-06-30', 'SST-0625', 'Penyusutan peralatan semester', 1750000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0055', '2025-06-30', '06.1106', 'Biaya Penyusutan', 1750000, 0, 'Belum'),
    ('GL0625AD0055', '2025-06-30', '01.2201', 'Akumulasi Penyusutan Peralatan', 0, 1750000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0056', '2025-07-03', 'JUAL-0725', 'Penjualan Toko Makmur Jaya', 12743910, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0056', '2025-07-03', '01.1201', 'Piutang Dagang', 12743910, 0, 'Belum'),
    ('GL0725AD0056', '2025-07-03', '04.1101', 'Penjualan', 0, 11481000, 'Belum'),
    ('GL0725AD0056', '2025-07-03', '02.1201', 'PPN Keluaran', 0, 1262910, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0057', '2025-07-03', 'JUAL-0725', 'HPP penjualan Toko Makmur Jaya', 7807080, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0057', '2025-07-03', '05.1101', 'Harga Pokok Penjualan', 7807080, 0, 'Belum'),
    ('GL0725AD0057', '2025-07-03', '01.1301', 'Persediaan Barang Dagang', 0, 7807080, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0058', '2025-07-06', 'BELI-0725', 'Pembelian dari PT Indo Grosir', 4255740, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0058', '2025-07-06', '01.1301', 'Persediaan Barang Dagang', 3834000, 0, 'Belum'),
    ('GL0725AD0058', '2025-07-06', '01.1402', 'PPN Masukan', 421740, 0, 'Belum'),
    ('GL0725AD0058', '2025-07-06', '02.1101', 'Hutang Dagang', 0, 4255740, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0059', '2025-07-09', 'KAS-0725', 'Penjualan tunai toko', 8531000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0059', '2025-07-09', '01.1101', 'Kas', 8531000, 0, 'Belum'),
    ('GL0725AD0059', '2025-07-09', '04.1101', 'Penjualan', 0, 8531000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0060', '2025-07-14', 'PIUT-0725', 'Pelunasan piutang Toko Makmur Jaya', 7646346, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0060', '2025-07-14', '01.1104', 'Bank BCA', 7646346, 0, 'Belum'),
    ('GL0725AD0060', '2025-07-14', '01.1201', 'Piutang Dagang', 0, 7646346, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0061', '2025-07-18', 'HUT-0725', 'Pembayaran hutang PT Indo Grosir', 2127870, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0061', '2025-07-18', '02.1101', 'Hutang Dagang', 2127870, 0, 'Belum'),
    ('GL0725AD0061', '2025-07-18', '01.1104', 'Bank BCA', 0, 2127870, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0062', '2025-07-25', 'GAJI-0725', 'Gaji karyawan bulan 07/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0062', '2025-07-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0725AD0062', '2025-07-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0063', '2025-07-31', 'PLN-0725', 'Bayar listrik gudang', 970000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0063', '2025-07-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 970000.50, 0, 'Belum'),
    ('GL0725AD0063', '2025-07-31', '01.1101', 'Kas', 0, 970000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0064', '2025-08-03', 'JUAL-0825', 'Penjualan Toko Berkah', 12812730, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0064', '2025-08-03', '01.1201', 'Piutang Dagang', 12812730, 0, 'Belum'),
    ('GL0825AD0064', '2025-08-03', '04.1101', 'Penjualan', 0, 11543000, 'Belum'),
    ('GL0825AD0064', '2025-08-03', '02.1201', 'PPN Keluaran', 0, 1269730, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0065', '2025-08-03', 'JUAL-0825', 'HPP penjualan Toko Berkah', 7849240, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0065', '2025-08-03', '05.1101', 'Harga Pokok Penjualan', 7849240, 0, 'Belum'),
    ('GL0825AD0065', '2025-08-03', '01.1301', 'Persediaan Barang Dagang', 0, 7849240, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0066', '2025-08-06', 'BELI-0825', 'Pembelian dari PT Indo Grosir', 9914520, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0066', '2025-08-06', '01.1301', 'Persediaan Barang Dagang', 8932000, 0, 'Belum'),
    ('GL0825AD0066', '2025-08-06', '01.1402', 'PPN Masukan', 982520, 0, 'Belum'),
    ('GL0825AD0066', '2025-08-06', '02.1101', 'Hutang Dagang', 0, 9914520, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0067', '2025-08-09', 'KAS-0825', 'Penjualan tunai toko', 2236000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0067', '2025-08-09', '01.1101', 'Kas', 2236000, 0, 'Belum'),
    ('GL0825AD0067', '2025-08-09', '04.1101', 'Penjualan', 0, 2236000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0068', '2025-08-14', 'PIUT-0825', 'Pelunasan piutang Toko Berkah', 7687638, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0068', '2025-08-14', '01.1104', 'Bank BCA', 7687638, 0, 'Belum'),
    ('GL0825AD0068', '2025-08-14', '01.1201', 'Piutang Dagang', 0, 7687638, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0069', '2025-08-18', 'HUT-0825', 'Pembayaran hutang PT Indo Grosir', 4957260, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0069', '2025-08-18', '02.1101', 'Hutang Dagang', 4957260, 0, 'Belum'),
    ('GL0825AD0069', '2025-08-18', '01.1104', 'Bank BCA', 0, 4957260, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0070', '2025-08-25', 'GAJI-0825', 'Gaji karyawan bulan 08/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0070', '2025-08-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0825AD0070', '2025-08-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0071', '2025-08-31', 'PLN-0825', 'Bayar listrik gudang', 1424000.00, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0071', '2025-08-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1424000.00, 0, 'Belum'),
    ('GL0825AD0071', '2025-08-31', '01.1101', 'Kas', 0, 1424000.00, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0072', '2025-09-03', 'JUAL-0925', 'Penjualan UD Sumber Rejeki', 5151510, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0072', '2025-09-03', '01.1201', 'Piutang Dagang', 5151510, 0, 'Belum'),
    ('GL0925AD0072', '2025-09-03', '04.1101', 'Penjualan', 0, 4641000, 'Belum'),
    ('GL0925AD0072', '2025-09-03', '02.1201', 'PPN Keluaran', 0, 510510, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0073', '2025-09-03', 'JUAL-0925', 'HPP penjualan UD Sumber Rejeki', 3155880, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0073', '2025-09-03', '05.1101', 'Harga Pokok Penjualan', 3155880, 0, 'Belum'),
    ('GL0925AD0073', '2025-09-03', '01.1301', 'Persediaan Barang Dagang', 0, 3155880, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0074', '2025-09-06', 'BELI-0925', 'Pembelian dari PT Indo Grosir', 10532790, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0074', '2025-09-06', '01.1301', 'Persediaan Barang Dagang', 9489000, 0, 'Belum'),
    ('GL0925AD0074', '2025-09-06', '01.1402', 'PPN Masukan', 1043790, 0, 'Belum'),
    ('GL0925AD0074', '2025-09-06', '02.1101', 'Hutang Dagang', 0, 10532790, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0075', '2025-09-09', 'KAS-0925', 'Penjualan tunai toko', 4527000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0075', '2025-09-09', '01.1101', 'Kas', 4527000, 0, 'Belum'),
    ('GL0925AD0075', '2025-09-09', '04.1101', 'Penjualan', 0, 4527000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0076', '2025-09-14', 'PIUT-0925', 'Pelunasan piutang UD Sumber Rejeki', 3090906, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0076', '2025-09-14', '01.1104', 'Bank BCA', 3090906, 0, 'Belum'),
    ('GL0925AD0076', '2025-09-14', '01.1201', 'Piutang Dagang', 0, 3090906, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0077', '2025-09-18', 'HUT-0925', 'Pembayaran hutang PT Indo Grosir', 5266395, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0077', '2025-09-18', '02.1101', 'Hutang Dagang', 5266395, 0, 'Belum'),
    ('GL0925AD0077', '2025-09-18', '01.1104', 'Bank BCA', 0, 5266395, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0078', '2025-09-25', 'GAJI-0925', 'Gaji karyawan bulan 09/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0078', '2025-09-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0925AD0078', '2025-09-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0079', '2025-09-30', 'PLN-0925', 'Bayar listrik gudang', 1510000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0079', '2025-09-30', '06.1102', 'Biaya Listrik, Air dan Telepon', 1510000.50, 0, 'Belum'),
    ('GL0925AD0079', '2025-09-30', '01.1101', 'Kas', 0, 1510000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0080', '2025-09-30', 'Stock Opname', 'Stock Opname', 166000, 'py', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0080', '2025-09-30', '05.1103', 'Selisih Persediaan', 166000, 0, 'Belum'),
    ('GL0925AD0080', '2025-09-30', '01.1301', 'Persediaan Barang Dagang', 0, 166000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0081', '2025-10-03', 'JUAL-1025', 'Penjualan PT Sinar Terang', 6187140, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0081', '2025-10-03', '01.1201', 'Piutang Dagang', 6187140, 0, 'Belum'),
    ('GL1025AD0081', '2025-10-03', '04.1101', 'Penjualan', 0, 5574000, 'Belum'),
    ('GL1025AD0081', '2025-10-03', '02.1201', 'PPN Keluaran', 0, 613140, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0082', '2025-10-03', 'JUAL-1025', 'HPP penjualan PT Sinar Terang', 3790320, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0082', '2025-10-03', '05.1101', 'Harga Pokok Penjualan', 3790320, 0, 'Belum'),
    ('GL1025AD0082', '2025-10-03', '01.1301', 'Persediaan Barang Dagang', 0, 3790320, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0083', '2025-10-06', 'BELI-1025', 'Pembelian dari UD Tani Subur', 11958030, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0083', '2025-10-06', '01.1301', 'Persediaan Barang Dagang', 10773000, 0, 'Belum'),
    ('GL1025AD0083', '2025-10-06', '01.1402', 'PPN Masukan', 1185030, 0, 'Belum'),
    ('GL1025AD0083', '2025-10-06', '02.1101', 'Hutang Dagang', 0, 11958030, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0084', '2025-10-09', 'KAS-1025', 'Penjualan tunai toko', 3441000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0084', '2025-10-09', '01.1101', 'Kas', 3441000, 0, 'Belum'),
    ('GL1025AD0084', '2025-10-09', '04.1101', 'Penjualan', 0, 3441000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0085', '2025-10-14', 'PIUT-1025', 'Pelunasan piutang PT Sinar Terang', 3712284, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0085', '2025-10-14', '01.1104', 'Bank BCA', 3712284, 0, 'Belum'),
    ('GL1025AD0085', '2025-10-14', '01.1201', 'Piutang Dagang', 0, 3712284, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0086', '2025-10-18', 'HUT-1025', 'Pembayaran hutang UD Tani Subur', 5979015, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0086', '2025-10-18', '02.1101', 'Hutang Dagang', 5979015, 0, 'Belum'),
    ('GL1025AD0086', '2025-10-18', '01.1104', 'Bank BCA', 0, 5979015, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0087', '2025-10-25', 'GAJI-1025', 'Gaji karyawan bulan 10/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0087', '2025-10-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL1025AD0087', '2025-10-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0088', '2025-10-31', 'PLN-1025', 'Bayar listrik gudang', 1455000.00, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0088', '2025-10-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1455000.00, 0, 'Belum'),
    ('GL1025AD0088', '2025-10-31', '01.1101', 'Kas', 0, 1455000.00, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0089', '2025-11-03', 'JUAL-1125', 'Penjualan Toko Berkah', 19218540, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0089', '2025-11-03', '01.1201', 'Piutang Dagang', 19218540, 0, 'Belum'),
    ('GL1125AD0089', '2025-11-03', '04.1101', 'Penjualan', 0, 17314000, 'Belum'),
    ('GL1125AD0089', '2025-11-03', '02.1201', 'PPN Keluaran', 0, 1904540, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0090', '2025-11-03', 'JUAL-1125', 'HPP penjualan Toko Berkah', 11773520, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0090', '2025-11-03', '05.1101', 'Harga Pokok Penjualan', 11773520, 0, 'Belum'),
    ('GL1125AD0090', '2025-11-03', '01.1301', 'Persediaan Barang Dagang', 0, 11773520, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0091', '2025-11-06', 'BELI-1125', 'Pembelian dari UD Tani Subur', 10394040, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0091', '2025-11-06', '01.1301', 'Persediaan Barang Dagang', 9364000, 0, 'Belum'),
    ('GL1125AD0091', '2025-11-06', '01.1402', 'PPN Masukan', 1030040, 0, 'Belum'),
    ('GL1125AD0091', '2025-11-06', '02.1101', 'Hutang Dagang', 0, 10394040, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0092', '2025-11-09', 'KAS-1125', 'Penjualan tunai toko', 3864000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0092', '2025-11-09', '01.1101', 'Kas', 3864000, 0, 'Belum'),
    ('GL1125AD0092', '2025-11-09', '04.1101', 'Penjualan', 0, 3864000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0093', '2025-11-14', 'PIUT-1125', 'Pelunasan piutang Toko Berkah', 11531124, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0093', '2025-11-14', '01.1104', 'Bank BCA', 11531124, 0, 'Belum'),
    ('GL1125AD0093', '2025-11-14', '01.1201', 'Piutang Dagang', 0, 11531124, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0094', '2025-11-18', 'HUT-1125', 'Pembayaran hutang UD Tani Subur', 5197020, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0094', '2025-11-18', '02.1101', 'Hutang Dagang', 5197020, 0, 'Belum'),
    ('GL1125AD0094', '2025-11-18', '01.1104', 'Bank BCA', 0, 5197020, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0095', '2025-11-25', 'GAJI-1125', 'Gaji karyawan bulan 11/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0095', '2025-11-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL1125AD0095', '2025-11-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0096', '2025-11-30', 'PLN-1125', 'Bayar listrik gudang', 990000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0096', '2025-11-30', '06.1102', 'Biaya Listrik, Air dan Telepon', 990000.50, 0, 'Belum'),
    ('GL1125AD0096', '2025-11-30', '01.1101', 'Kas', 0, 990000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0097', '2025-12-03', 'JUAL-1225', 'Penjualan CV Ma''ruf Abadi', 8682420, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0097', '2025-12-03', '01.1201', 'Piutang Dagang', 8682420, 0, 'Belum'),
    ('GL1225AD0097', '2025-12-03', '04.1101', 'Penjualan', 0, 7822000, 'Belum'),
    ('GL1225AD0097', '2025-12-03', '02.1201', 'PPN Keluaran', 0, 860420, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0098', '2025-12-03', 'JUAL-1225', 'HPP penjualan CV Ma''ruf Abadi', 5318960, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0098', '2025-12-03', '05.1101', 'Harga Pokok Penjualan', 5318960, 0, 'Belum'),
    ('GL1225AD0098', '2025-12-03', '01.1301', 'Persediaan Barang Dagang', 0, 5318960, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0099', '2025-12-06', 'BELI-1225', 'Pembelian dari PT Indo Grosir', 7939830, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0099', '2025-12-06', '01.1301', 'Persediaan Barang Dagang', 7153000, 0, 'Belum'),
    ('GL1225AD0099', '2025-12-06', '01.1402', 'PPN Masukan', 786830, 0, 'Belum'),
    ('GL1225AD0099', '2025-12-06', '02.1101', 'Hutang Dagang', 0, 7939830, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0100', '2025-12-09', 'KAS-1225', 'Penjualan tunai toko', 8144000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0100', '2025-12-09', '01.1101', 'Kas', 8144000, 0, 'Belum'),
    ('GL1225AD0100', '2025-12-09', '04.1101', 'Penjualan', 0, 8144000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0101', '2025-12-14', 'PIUT-1225', 'Pelunasan piutang CV Ma''ruf Abadi', 5209452, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0101', '2025-12-14', '01.1104', 'Bank BCA', 5209452, 0, 'Belum'),
    ('GL1225AD0101', '2025-12-14', '01.1201', 'Piutang Dagang', 0, 5209452, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0102', '2025-12-18', 'HUT-1225', 'Pembayaran hutang PT Indo Grosir', 3969915, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0102', '2025-12-18', '02.1101', 'Hutang Dagang', 3969915, 0, 'Belum'),
    ('GL1225AD0102', '2025-12-18', '01.1104', 'Bank BCA', 0, 3969915, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0103', '2025-12-25', 'GAJI-1225', 'Gaji karyawan bulan 12/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0103', '2025-12-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL1225AD0103', '2025-12-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0104', '2025-12-31', 'PLN-1225', 'Bayar listrik gudang', 993000.00, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0104', '2025-12-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 993000.00, 0, 'Belum'),
    ('GL1225AD0104', '2025-12-31', '01.1101', 'Kas', 0, 993000.00, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0105', '2025-12-31', 'Stock Opname', 'Stock Opname', 299000, 'py', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0105', '2025-12-31', '05.1103', 'Selisih Persediaan', 299000, 0, 'Belum'),
    ('GL1225AD0105', '2025-12-31', '01.1301', 'Persediaan Barang Dagang', 0, 299000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0106', '2025-12-31', 'SST-1225', 'Penyusutan peralatan semester', 1750000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0106', '2025-12-31', '06.1106', 'Biaya Penyusutan', 1750000, 0, 'Belum'),
    ('GL1225AD0106', '2025-12-31', '01.2201', 'Akumulasi Penyusutan Peralatan', 0, 1750000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0107', '2026-02-03', 'JUAL-0226', 'Penjualan CV Ma''ruf Abadi', 11229870, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0107', '2026-02-03', '01.1201', 'Piutang Dagang', 11229870, 0, 'Belum'),
    ('GL0226AD0107', '2026-02-03', '04.1101', 'Penjualan', 0, 10117000, 'Belum'),
    ('GL0226AD0107', '2026-02-03', '02.1201', 'PPN Keluaran', 0, 1112870, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0108', '2026-02-03', 'JUAL-0226', 'HPP penjualan CV Ma''ruf Abadi', 6879560, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0108', '2026-02-03', '05.1101', 'Harga Pokok Penjualan', 6879560, 0, 'Belum'),
    ('GL0226AD0108', '2026-02-03', '01.1301', 'Persediaan Barang Dagang', 0, 6879560, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0109', '2026-02-06', 'BELI-0226', 'Pembelian dari CV Maju Bersama', 5364630, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0109', '2026-02-06', '01.1301', 'Persediaan Barang Dagang', 4833000, 0, 'Belum'),
    ('GL0226AD0109', '2026-02-06', '01.1402', 'PPN Masukan', 531630, 0, 'Belum'),
    ('GL0226AD0109', '2026-02-06', '02.1101', 'Hutang Dagang', 0, 5364630, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0110', '2026-02-09', 'KAS-0226', 'Penjualan tunai toko', 6930000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0110', '2026-02-09', '01.1101', 'Kas', 6930000, 0, 'Belum'),
    ('GL0226AD0110', '2026-02-09', '04.1101', 'Penjualan', 0, 6930000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0111', '2026-02-14', 'PIUT-0226', 'Pelunasan piutang CV Ma''ruf Abadi', 6737922, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0111', '2026-02-14', '01.1104', 'Bank BCA', 6737922, 0, 'Belum'),
    ('GL0226AD0111', '2026-02-14', '01.1201', 'Piutang Dagang', 0, 6737922, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0112', '2026-02-18', 'HUT-0226', 'Pembayaran hutang CV Maju Bersama', 2682315, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0112', '2026-02-18', '02.1101', 'Hutang Dagang', 2682315, 0, 'Belum'),
    ('GL0226AD0112', '2026-02-18', '01.1104', 'Bank BCA', 0, 2682315, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0113', '2026-02-25', 'GAJI-0226', 'Gaji karyawan bulan 02/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0113', '2026-02-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0226AD0113', '2026-02-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0114', '2026-02-28', 'PLN-0226', 'Bayar listrik gudang', 1390000.00, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0114', '2026-02-28', '06.1102', 'Biaya Listrik, Air dan Telepon', 1390000.00, 0, 'Belum'),
    ('GL0226AD0114', '2026-02-28', '01.1101', 'Kas', 0, 1390000.00, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0115', '2026-03-03', 'JUAL-0326', 'Penjualan Toko Berkah', 14819610, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0115', '2026-03-03', '01.1201', 'Piutang Dagang', 14819610, 0, 'Belum'),
    ('GL0326AD0115', '2026-03-03', '04.1101', 'Penjualan', 0, 13351000, 'Belum'),
    ('GL0326AD0115', '2026-03-03', '02.1201', 'PPN Keluaran', 0, 1468610, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0116', '2026-03-03', 'JUAL-0326', 'HPP penjualan Toko Berkah', 9078680, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0116', '2026-03-03', '05.1101', 'Harga Pokok Penjualan', 9078680, 0, 'Belum'),
    ('GL0326AD0116', '2026-03-03', '01.1301', 'Persediaan Barang Dagang', 0, 9078680, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0117', '2026-03-06', 'BELI-0326', 'Pembelian dari PT Indo Grosir', 8624700, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0117', '2026-03-06', '01.1301', 'Persediaan Barang Dagang', 7770000, 0, 'Belum'),
    ('GL0326AD0117', '2026-03-06', '01.1402', 'PPN Masukan', 854700, 0, 'Belum'),
    ('GL0326AD0117', '2026-03-06', '02.1101', 'Hutang Dagang', 0, 8624700, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0118', '2026-03-09', 'KAS-0326', 'Penjualan tunai toko', 4229000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0118', '2026-03-09', '01.1101', 'Kas', 4229000, 0, 'Belum'),
    ('GL0326AD0118', '2026-03-09', '04.1101', 'Penjualan', 0, 4229000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0119', '2026-03-14', 'PIUT-0326', 'Pelunasan piutang Toko Berkah', 8891766, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0119', '2026-03-14', '01.1104', 'Bank BCA', 8891766, 0, 'Belum'),
    ('GL0326AD0119', '2026-03-14', '01.1201', 'Piutang Dagang', 0, 8891766, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0120', '2026-03-18', 'HUT-0326', 'Pembayaran hutang PT Indo Grosir', 4312350, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0120', '2026-03-18', '02.1101', 'Hutang Dagang', 4312350, 0, 'Belum'),
    ('GL0326AD0120', '2026-03-18', '01.1104', 'Bank BCA', 0, 4312350, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0121', '2026-03-25', 'GAJI-0326', 'Gaji karyawan bulan 03/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0121', '2026-03-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0326AD0121', '2026-03-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0122', '2026-03-31', 'PLN-0326', 'Bayar listrik gudang', 1360000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0122', '2026-03-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1360000.50, 0, 'Belum'),
    ('GL0326AD0122', '2026-03-31', '01.1101', 'Kas', 0, 1360000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0123', '2026-03-31', 'Stock Opname', 'Stock Opname', 214000, 'py', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0123', '2026-03-31', '05.1103', 'Selisih Persediaan', 214000, 0, 'Belum'),
    ('GL0326AD0123', '2026-03-31', '01.1301', 'Persediaan Barang Dagang', 0, 214000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0124', '2026-04-03', 'JUAL-0426', 'Penjualan Toko Berkah', 7559100, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0124', '2026-04-03', '01.1201', 'Piutang Dagang', 7559100, 0, 'Belum'),
    ('GL0426AD0124', '2026-04-03', '04.1101', 'Penjualan', 0, 6810000, 'Belum'),
    ('GL0426AD0124', '2026-04-03', '02.1201', 'PPN Keluaran', 0, 749100, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0125', '2026-04-03', 'JUAL-0426', 'HPP penjualan Toko Berkah', 4630800, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0125', '2026-04-03', '05.1101', 'Harga Pokok Penjualan', 4630800, 0, 'Belum'),
    ('GL0426AD0125', '2026-04-03', '01.1301', 'Persediaan Barang Dagang', 0, 4630800, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0126', '2026-04-06', 'BELI-0426', 'Pembelian dari PT Indo Grosir', 6884220, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0126', '2026-04-06', '01.1301', 'Persediaan Barang Dagang', 6202000, 0, 'Belum'),
    ('GL0426AD0126', '2026-04-06', '01.1402', 'PPN Masukan', 682220, 0, 'Belum'),
    ('GL0426AD0126', '2026-04-06', '02.1101', 'Hutang Dagang', 0, 6884220, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0127', '2026-04-09', 'KAS-0426', 'Penjualan tunai toko', 3014000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0127', '2026-04-09', '01.1101', 'Kas', 3014000, 0, 'Belum'),
    ('GL0426AD0127', '2026-04-09', '04.1101', 'Penjualan', 0, 3014000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0128', '2026-04-14', 'PIUT-0426', 'Pelunasan piutang Toko Berkah', 4535460, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0128', '2026-04-14', '01.1104', 'Bank BCA', 4535460, 0, 'Belum'),
    ('GL0426AD0128', '2026-04-14', '01.1201', 'Piutang Dagang', 0, 4535460, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0129', '2026-04-18', 'HUT-0426', 'Pembayaran hutang PT Indo Grosir', 3442110, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0129', '2026-04-18', '02.1101', 'Hutang Dagang', 3442110, 0, 'Belum'),
    ('GL0426AD0129', '2026-04-18', '01.1104', 'Bank BCA', 0, 3442110, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0130', '2026-04-25', 'GAJI-0426', 'Gaji karyawan bulan 04/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0130', '2026-04-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0426AD0130', '2026-04-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0131', '2026-04-30', 'PLN-0426', 'Bayar listrik gudang', 1013000.00, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0131', '2026-04-30', '06.1102', 'Biaya Listrik, Air dan Telepon', 1013000.00, 0, 'Belum'),
    ('GL0426AD0131', '2026-04-30', '01.1101', 'Kas', 0, 1013000.00, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0132', '2026-05-03', 'JUAL-0526', 'Penjualan Toko Berkah', 6604500, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0132', '2026-05-03', '01.1201', 'Piutang Dagang', 6604500, 0, 'Belum'),
    ('GL0526AD0132', '2026-05-03', '04.1101', 'Penjualan', 0, 5950000, 'Belum'),
    ('GL0526AD0132', '2026-05-03', '02.1201', 'PPN Keluaran', 0, 654500, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0133', '2026-05-03', 'JUAL-0526', 'HPP penjualan Toko Berkah', 4046000, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0133', '2026-05-03', '05.1101', 'Harga Pokok Penjualan', 4046000, 0, 'Belum'),
    ('GL0526AD0133', '2026-05-03', '01.1301', 'Persediaan Barang Dagang', 0, 4046000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0134', '2026-05-06', 'BELI-0526', 'Pembelian dari PT Indo Grosir', 9670320, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0134', '2026-05-06', '01.1301', 'Persediaan Barang Dagang', 8712000, 0, 'Belum'),
    ('GL0526AD0134', '2026-05-06', '01.1402', 'PPN Masukan', 958320, 0, 'Belum'),
    ('GL0526AD0134', '2026-05-06', '02.1101', 'Hutang Dagang', 0, 9670320, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0135', '2026-05-09', 'KAS-0526', 'Penjualan tunai toko', 5389000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0135', '2026-05-09', '01.1101', 'Kas', 5389000, 0, 'Belum'),
    ('GL0526AD0135', '2026-05-09', '04.1101', 'Penjualan', 0, 5389000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0136', '2026-05-14', 'PIUT-0526', 'Pelunasan piutang Toko Berkah', 3962700, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0136', '2026-05-14', '01.1104', 'Bank BCA', 3962700, 0, 'Belum'),
    ('GL0526AD0136', '2026-05-14', '01.1201', 'Piutang Dagang', 0, 3962700, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0137', '2026-05-18', 'HUT-0526', 'Pembayaran hutang PT Indo Grosir', 4835160, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0137', '2026-05-18', '02.1101', 'Hutang Dagang', 4835160, 0, 'Belum'),
    ('GL0526AD0137', '2026-05-18', '01.1104', 'Bank BCA', 0, 4835160, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0138', '2026-05-25', 'GAJI-0526', 'Gaji karyawan bulan 05/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0138', '2026-05-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0526AD0138', '2026-05-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0139', '2026-05-31', 'PLN-0526', 'Bayar listrik gudang', 1011000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0139', '2026-05-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1011000.50, 0, 'Belum'),
    ('GL0526AD0139', '2026-05-31', '01.1101', 'Kas', 0, 1011000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0140', '2026-06-03', 'JUAL-0626', 'Penjualan UD Sumber Rejeki', 10711500, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0140', '2026-06-03', '01.1201', 'Piutang Dagang', 10711500, 0, 'Belum'),
    ('GL0626AD0140', '2026-06-03', '04.1101', 'Penjualan', 0, 9650000, 'Belum'),
    ('GL0626AD0140', '2026-06-03', '02.1201', 'PPN Keluaran', 0, 1061500, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0141', '2026-06-03', 'JUAL-0626', 'HPP penjualan UD Sumber Rejeki', 6562000, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0141', '2026-06-03', '05.1101', 'Harga Pokok Penjualan', 6562000, 0, 'Belum'),
    ('GL0626AD0141', '2026-06-03', '01.1301', 'Persediaan Barang Dagang', 0, 6562000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0142', '2026-06-06', 'BELI-0626', 'Pembelian dari PT Indo Grosir', 8837820, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0142', '2026-06-06', '01.1301', 'Persediaan Barang Dagang', 7962000, 0, 'Belum'),
    ('GL0626AD0142', '2026-06-06', '01.1402', 'PPN Masukan', 875820, 0, 'Belum'),
    ('GL0626AD0142', '2026-06-06', '02.1101', 'Hutang Dagang', 0, 8837820, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0143', '2026-06-09', 'KAS-0626', 'Penjualan tunai toko', 2887000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0143', '2026-06-09', '01.1101', 'Kas', 2887000, 0, 'Belum'),
    ('GL0626AD0143', '2026-06-09', '04.1101', 'Penjualan', 0, 2887000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0144', '2026-06-14', 'PIUT-0626', 'Pelunasan piutang UD Sumber Rejeki', 6426900, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0144', '2026-06-14', '01.1104', 'Bank BCA', 6426900, 0, 'Belum'),
    ('GL0626AD0144', '2026-06-14', '01.1201', 'Piutang Dagang', 0, 6426900, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0145', '2026-06-18', 'HUT-0626', 'Pembayaran hutang PT Indo Grosir', 4418910, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0145', '2026-06-18', '02.1101', 'Hutang Dagang', 4418910, 0, 'Belum'),
    ('GL0626AD0145', '2026-06-18', '01.1104', 'Bank BCA', 0, 4418910, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0146', '2026-06-25', 'GAJI-0626', 'Gaji karyawan bulan 06/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0146', '2026-06-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0626AD0146', '2026-06-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0147', '2026-06-30', 'PLN-0626', 'Bayar listrik gudang', 1025000.00, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0147', '2026-06-30', '06.1102', 'Biaya Listrik, Air dan Telepon', 1025000.00, 0, 'Belum'),
    ('GL0626AD0147', '2026-06-30', '01.1101', 'Kas', 0, 1025000.00, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0148', '2026-06-30', 'Stock Opname', 'Stock Opname', 299000, 'py', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0148', '2026-06-30', '05.1103', 'Selisih Persediaan', 299000, 0, 'Belum'),
    ('GL0626AD0148', '2026-06-30', '01.1301', 'Persediaan Barang Dagang', 0, 299000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0149', '2026-06-30', 'SST-0626', 'Penyusutan peralatan semester', 1750000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0149', '2026-06-30', '06.1106', 'Biaya Penyusutan', 1750000, 0, 'Belum'),
    ('GL0626AD0149', '2026-06-30', '01.2201', 'Akumulasi Penyusutan Peralatan', 0, 1750000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0150', '2026-07-03', 'JUAL-0726', 'Penjualan Toko Makmur Jaya', 16545660, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0150', '2026-07-03', '01.1201', 'Piutang Dagang', 16545660, 0, 'Belum'),
    ('GL0726AD0150', '2026-07-03', '04.1101', 'Penjualan', 0, 14906000, 'Belum'),
    ('GL0726AD0150', '2026-07-03', '02.1201', 'PPN Keluaran', 0, 1639660, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0151', '2026-07-03', 'JUAL-0726', 'HPP penjualan Toko Makmur Jaya', 10136080, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0151', '2026-07-03', '05.1101', 'Harga Pokok Penjualan', 10136080, 0, 'Belum'),
    ('GL0726AD0151', '2026-07-03', '01.1301', 'Persediaan Barang Dagang', 0, 10136080, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0152', '2026-07-06', 'BELI-0726', 'Pembelian dari CV Maju Bersama', 3665220, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0152', '2026-07-06', '01.1301', 'Persediaan Barang Dagang', 3302000, 0, 'Belum'),
    ('GL0726AD0152', '2026-07-06', '01.1402', 'PPN Masukan', 363220, 0, 'Belum'),
    ('GL0726AD0152', '2026-07-06', '02.1101', 'Hutang Dagang', 0, 3665220, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0153', '2026-07-09', 'KAS-0726', 'Penjualan tunai toko', 4281000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0153', '2026-07-09', '01.1101', 'Kas', 4281000, 0, 'Belum'),
    ('GL0726AD0153', '2026-07-09', '04.1101', 'Penjualan', 0, 4281000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0154', '2026-07-14', 'PIUT-0726', 'Pelunasan piutang Toko Makmur Jaya', 9927396, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0154', '2026-07-14', '01.1104', 'Bank BCA', 9927396, 0, 'Belum'),
    ('GL0726AD0154', '2026-07-14', '01.1201', 'Piutang Dagang', 0, 9927396, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0155', '2026-07-18', 'HUT-0726', 'Pembayaran hutang CV Maju Bersama', 1832610, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0155', '2026-07-18', '02.1101', 'Hutang Dagang', 1832610, 0, 'Belum'),
    ('GL0726AD0155', '2026-07-18', '01.1104', 'Bank BCA', 0, 1832610, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0156', '2026-07-25', 'GAJI-0726', 'Gaji karyawan bulan 07/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0156', '2026-07-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0726AD0156', '2026-07-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0157', '2026-07-31', 'PLN-0726', 'Bayar listrik gudang', 1503000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0157', '2026-07-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1503000.50, 0, 'Belum'),
    ('GL0726AD0157', '2026-07-31', '01.1101', 'Kas', 0, 1503000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0158', '2026-08-03', 'JUAL-0826', 'Penjualan UD Sumber Rejeki', 4556550, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0158', '2026-08-03', '01.1201', 'Piutang Dagang', 4556550, 0, 'Belum'),
    ('GL0826AD0158', '2026-08-03', '04.1101', 'Penjualan', 0, 4105000, 'Belum'),
    ('GL0826AD0158', '2026-08-03', '02.1201', 'PPN Keluaran', 0, 451550, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0159', '2026-08-03', 'JUAL-0826', 'HPP penjualan UD Sumber Rejeki', 2791400, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0159', '2026-08-03', '05.1101', 'Harga Pokok Penjualan', 2791400, 0, 'Belum'),
    ('GL0826AD0159', '2026-08-03', '01.1301', 'Persediaan Barang Dagang', 0, 2791400, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0160', '2026-08-06', 'BELI-0826', 'Pembelian dari UD Tani Subur', 9982230, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0160', '2026-08-06', '01.1301', 'Persediaan Barang Dagang', 8993000, 0, 'Belum'),
    ('GL0826AD0160', '2026-08-06', '01.1402', 'PPN Masukan', 989230, 0, 'Belum'),
    ('GL0826AD0160', '2026-08-06', '02.1101', 'Hutang Dagang', 0, 9982230, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0161', '2026-08-09', 'KAS-0826', 'Penjualan tunai toko', 3107000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0161', '2026-08-09', '01.1101', 'Kas', 3107000, 0, 'Belum'),
    ('GL0826AD0161', '2026-08-09', '04.1101', 'Penjualan', 0, 3107000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0162', '2026-08-14', 'PIUT-0826', 'Pelunasan piutang UD Sumber Rejeki', 2733930, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0162', '2026-08-14', '01.1104', 'Bank BCA', 2733930, 0, 'Belum'),
    ('GL0826AD0162', '2026-08-14', '01.1201', 'Piutang Dagang', 0, 2733930, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0163', '2026-08-18', 'HUT-0826', 'Pembayaran hutang UD Tani Subur', 4991115, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0163', '2026-08-18', '02.1101', 'Hutang Dagang', 4991115, 0, 'Belum'),
    ('GL0826AD0163', '2026-08-18', '01.1104', 'Bank BCA', 0, 4991115, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0164', '2026-08-25', 'GAJI-0826', 'Gaji karyawan bulan 08/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0164', '2026-08-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0826AD0164', '2026-08-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0165', '2026-08-31', 'PLN-0826', 'Bayar listrik gudang', 1056000.00, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0165', '2026-08-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1056000.00, 0, 'Belum'),
    ('GL0826AD0165', '2026-08-31', '01.1101', 'Kas', 0, 1056000.00, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0166', '2026-09-03', 'JUAL-0926', 'Penjualan CV Ma''ruf Abadi', 5506710, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0166', '2026-09-03', '01.1201', 'Piutang Dagang', 5506710, 0, 'Belum'),
    ('GL0926AD0166', '2026-09-03', '04.1101', 'Penjualan', 0, 4961000, 'Belum'),
    ('GL0926AD0166', '2026-09-03', '02.1201', 'PPN Keluaran', 0, 545710, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0167', '2026-09-03', 'JUAL-0926', 'HPP penjualan CV Ma''ruf Abadi', 3373480, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0167', '2026-09-03', '05.1101', 'Harga Pokok Penjualan', 3373480, 0, 'Belum'),
    ('GL0926AD0167', '2026-09-03', '01.1301', 'Persediaan Barang Dagang', 0, 3373480, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0168', '2026-09-06', 'BELI-0926', 'Pembelian dari UD Tani Subur', 5205900, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0168', '2026-09-06', '01.1301', 'Persediaan Barang Dagang', 4690000, 0, 'Belum'),
    ('GL0926AD0168', '2026-09-06', '01.1402', 'PPN Masukan', 515900, 0, 'Belum'),
    ('GL0926AD0168', '2026-09-06', '02.1101', 'Hutang Dagang', 0, 5205900, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0169', '2026-09-09', 'KAS-0926', 'Penjualan tunai toko', 2188000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0169', '2026-09-09', '01.1101', 'Kas', 2188000, 0, 'Belum'),
    ('GL0926AD0169', '2026-09-09', '04.1101', 'Penjualan', 0, 2188000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0170', '2026-09-14', 'PIUT-0926', 'Pelunasan piutang CV Ma''ruf Abadi', 3304026, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0170', '2026-09-14', '01.1104', 'Bank BCA', 3304026, 0, 'Belum'),
    ('GL0926AD0170', '2026-09-14', '01.1201', 'Piutang Dagang', 0, 3304026, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0171', '2026-09-18', 'HUT-0926', 'Pembayaran hutang UD Tani Subur', 2602950, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0171', '2026-09-18', '02.1101', 'Hutang Dagang', 2602950, 0, 'Belum'),
    ('GL0926AD0171', '2026-09-18', '01.1104', 'Bank BCA', 0, 2602950, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0172', '2026-09-25', 'GAJI-0926', 'Gaji karyawan bulan 09/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0172', '2026-09-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0926AD0172', '2026-09-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0173', '2026-09-30', 'PLN-0926', 'Bayar listrik gudang', 1330000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0173', '2026-09-30', '06.1102', 'Biaya Listrik, Air dan Telepon', 1330000.50, 0, 'Belum'),
    ('GL0926AD0173', '2026-09-30', '01.1101', 'Kas', 0, 1330000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0174', '2026-09-30', 'Stock Opname', 'Stock Opname', 292000, 'py', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0174', '2026-09-30', '05.1103', 'Selisih Persediaan', 292000, 0, 'Belum'),
    ('GL0926AD0174', '2026-09-30', '01.1301', 'Persediaan Barang Dagang', 0, 292000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0175', '2026-10-03', 'JUAL-1026', 'Penjualan PT Sinar Terang', 10071030, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0175', '2026-10-03', '01.1201', 'Piutang Dagang', 10071030, 0, 'Belum'),
    ('GL1026AD0175', '2026-10-03', '04.1101', 'Penjualan', 0, 9073000, 'Belum'),
    ('GL1026AD0175', '2026-10-03', '02.1201', 'PPN Keluaran', 0, 998030, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0176', '2026-10-03', 'JUAL-1026', 'HPP penjualan PT Sinar Terang', 6169640, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0176', '2026-10-03', '05.1101', 'Harga Pokok Penjualan', 6169640, 0, 'Belum'),
    ('GL1026AD0176', '2026-10-03', '01.1301', 'Persediaan Barang Dagang', 0, 6169640, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0177', '2026-10-06', 'BELI-1026', 'Pembelian dari UD Tani Subur', 10445100, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0177', '2026-10-06', '01.1301', 'Persediaan Barang Dagang', 9410000, 0, 'Belum'),
    ('GL1026AD0177', '2026-10-06', '01.1402', 'PPN Masukan', 1035100, 0, 'Belum'),
    ('GL1026AD0177', '2026-10-06', '02.1101', 'Hutang Dagang', 0, 10445100, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0178', '2026-10-09', 'KAS-1026', 'Penjualan tunai toko', 3859000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0178', '2026-10-09', '01.1101', 'Kas', 3859000, 0, 'Belum'),
    ('GL1026AD0178', '2026-10-09', '04.1101', 'Penjualan', 0, 3859000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0179', '2026-10-14', 'PIUT-1026', 'Pelunasan piutang PT Sinar Terang', 6042618, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0179', '2026-10-14', '01.1104', 'Bank BCA', 6042618, 0, 'Belum'),
    ('GL1026AD0179', '2026-10-14', '01.1201', 'Piutang Dagang', 0, 6042618, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0180', '2026-10-18', 'HUT-1026', 'Pembayaran hutang UD Tani Subur', 5222550, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0180', '2026-10-18', '02.1101', 'Hutang Dagang', 5222550, 0, 'Belum'),
    ('GL1026AD0180', '2026-10-18', '01.1104', 'Bank BCA', 0, 5222550, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0181', '2026-10-25', 'GAJI-1026', 'Gaji karyawan bulan 10/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0181', '2026-10-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL1026AD0181', '2026-10-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0182', '2026-10-31', 'PLN-1026', 'Bayar listrik gudang', 1477000.00, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0182', '2026-10-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1477000.00, 0, 'Belum'),
    ('GL1026AD0182', '2026-10-31', '01.1101', 'Kas', 0, 1477000.00, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0183', '2026-11-03', 'JUAL-1126', 'Penjualan Toko Berkah', 4626480, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0183', '2026-11-03', '01.1201', 'Piutang Dagang', 4626480, 0, 'Belum'),
    ('GL1126AD0183', '2026-11-03', '04.1101', 'Penjualan', 0, 4168000, 'Belum'),
    ('GL1126AD0183', '2026-11-03', '02.1201', 'PPN Keluaran', 0, 458480, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0184', '2026-11-03', 'JUAL-1126', 'HPP penjualan Toko Berkah', 2834240, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0184', '2026-11-03', '05.1101', 'Harga Pokok Penjualan', 2834240, 0, 'Belum'),
    ('GL1126AD0184', '2026-11-03', '01.1301', 'Persediaan Barang Dagang', 0, 2834240, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0185', '2026-11-06', 'BELI-1126', 'Pembelian dari PT Indo Grosir', 3343320, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0185', '2026-11-06', '01.1301', 'Persediaan Barang Dagang', 3012000, 0, 'Belum'),
    ('GL1126AD0185', '2026-11-06', '01.1402', 'PPN Masukan', 331320, 0, 'Belum'),
    ('GL1126AD0185', '2026-11-06', '02.1101', 'Hutang Dagang', 0, 3343320, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0186', '2026-11-09', 'KAS-1126', 'Penjualan tunai toko', 4041000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0186', '2026-11-09', '01.1101', 'Kas', 4041000, 0, 'Belum'),
    ('GL1126AD0186', '2026-11-09', '04.1101', 'Penjualan', 0, 4041000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0187', '2026-11-14', 'PIUT-1126', 'Pelunasan piutang Toko Berkah', 2775888, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0187', '2026-11-14', '01.1104', 'Bank BCA', 2775888, 0, 'Belum'),
    ('GL1126AD0187', '2026-11-14', '01.1201', 'Piutang Dagang', 0, 2775888, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0188', '2026-11-18', 'HUT-1126', 'Pembayaran hutang PT Indo Grosir', 1671660, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0188', '2026-11-18', '02.1101', 'Hutang Dagang', 1671660, 0, 'Belum'),
    ('GL1126AD0188', '2026-11-18', '01.1104', 'Bank BCA', 0, 1671660, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0189', '2026-11-25', 'GAJI-1126', 'Gaji karyawan bulan 11/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0189', '2026-11-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL1126AD0189', '2026-11-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0190', '2026-11-30', 'PLN-1126', 'Bayar listrik gudang', 936000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0190', '2026-11-30', '06.1102', 'Biaya Listrik, Air dan Telepon', 936000.50, 0, 'Belum'),
    ('GL1126AD0190', '2026-11-30', '01.1101', 'Kas', 0, 936000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0191', '2026-12-03', 'JUAL-1226', 'Penjualan Toko Makmur Jaya', 19675860, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0191', '2026-12-03', '01.1201', 'Piutang Dagang', 19675860, 0, 'Belum'),
    ('GL1226AD0191', '2026-12-03', '04.1101', 'Penjualan', 0, 17726000, 'Belum'),
    ('GL1226AD0191', '2026-12-03', '02.1201', 'PPN Keluaran', 0, 1949860, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0192', '2026-12-03', 'JUAL-1226', 'HPP penjualan Toko Makmur Jaya', 12053680, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0192', '2026-12-03', '05.1101', 'Harga Pokok Penjualan', 12053680, 0, 'Belum'),
    ('GL1226AD0192', '2026-12-03', '01.1301', 'Persediaan Barang Dagang', 0, 12053680, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0193', '2026-12-06', 'BELI-1226', 'Pembelian dari CV Maju Bersama', 9876780, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0193', '2026-12-06', '01.1301', 'Persediaan Barang Dagang', 8898000, 0, 'Belum'),
    ('GL1226AD0193', '2026-12-06', '01.1402', 'PPN Masukan', 978780, 0, 'Belum'),
    ('GL1226AD0193', '2026-12-06', '02.1101', 'Hutang Dagang', 0, 9876780, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0194', '2026-12-09', 'KAS-1226', 'Penjualan tunai toko', 2080000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0194', '2026-12-09', '01.1101', 'Kas', 2080000, 0, 'Belum'),
    ('GL1226AD0194', '2026-12-09', '04.1101', 'Penjualan', 0, 2080000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0195', '2026-12-12', 'PIUT-1226', 'Pelunasan piutang Toko Makmur Jaya', 11805516, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0195', '2026-12-12', '01.1104', 'Bank BCA', 11805516, 0, 'Belum'),
    ('GL1226AD0195', '2026-12-12', '01.1201', 'Piutang Dagang', 0, 11805516, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0196', '2026-12-12', 'HUT-1226', 'Pembayaran hutang CV Maju Bersama', 4938390, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0196', '2026-12-12', '02.1101', 'Hutang Dagang', 4938390, 0, 'Belum'),
    ('GL1226AD0196', '2026-12-12', '01.1104', 'Bank BCA', 0, 4938390, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0197', '2026-12-12', 'GAJI-1226', 'Gaji karyawan bulan 12/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0197', '2026-12-12', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL1226AD0197', '2026-12-12', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0198', '2026-12-12', 'PLN-1226', 'Bayar listrik gudang', 1310000.00, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0198', '2026-12-12', '06.1102', 'Biaya Listrik, Air dan Telepon', 1310000.00, 0, 'Belum'),
    ('GL1226AD0198', '2026-12-12', '01.1101', 'Kas', 0, 1310000.00, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0199', '2026-12-12', 'Stock Opname', 'Stock Opname', 58356200, 'py', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0199', '2026-12-12', '05.1103', 'Selisih Persediaan', 58356200, 0, 'Belum'),
    ('GL1226AD0199', '2026-12-12', '01.1301', 'Persediaan Barang Dagang', 0, 58356200, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0200', '2026-12-12', 'SST-1226', 'Penyusutan peralatan semester', 1750000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0200', '2026-12-12', '06.1106', 'Biaya Penyusutan', 1750000, 0, 'Belum'),
    ('GL1226AD0200', '2026-12-12', '01.2201', 'Akumulasi Penyusutan Peralatan', 0, 1750000, 'Belum');

-- Running totals moved by the journals above, as posting moves them (each
-- account by its lines, the current-year profit account by the result lines).
UPDATE coa SET debet1 = debet1 + 123100000, kredit1 = kredit1 + 28163005.5, saldo1 = saldo1 + 94936994.5 WHERE perkiraan = '01.1101';
UPDATE coa SET debet1 = debet1 + 249630210, kredit1 = kredit1 + 240165910, saldo1 = saldo1 + 9464300 WHERE perkiraan = '01.1104';
UPDATE coa SET debet1 = debet1 + 266050350, kredit1 = kredit1 + 159630210, saldo1 = saldo1 + 106420140 WHERE perkiraan = '01.1201';
UPDATE coa SET debet1 = debet1 + 223362000, kredit1 = kredit1 + 223101000, saldo1 = saldo1 + 261000 WHERE perkiraan = '01.1301';
UPDATE coa SET debet1 = debet1 + 17969820, saldo1 = saldo1 + 17969820 WHERE perkiraan = '01.1402';
UPDATE coa SET kredit1 = kredit1 + 7000000, saldo1 = saldo1 - 7000000 WHERE perkiraan = '01.2201';
UPDATE coa SET debet1 = debet1 + 90665910, kredit1 = kredit1 + 206331820, saldo1 = saldo1 + 115665910 WHERE perkiraan = '02.1101';
UPDATE coa SET kredit1 = kredit1 + 26365350, saldo1 = saldo1 + 26365350 WHERE perkiraan = '02.1201';
UPDATE coa SET kredit1 = kredit1 + 140000000, saldo1 = saldo1 + 140000000 WHERE perkiraan = '03.1101';
UPDATE coa SET saldo1 = saldo1 - 59979005.5, kredit1 = saldo1 - 59979005.5 WHERE perkiraan = '03.1202';
UPDATE coa SET kredit1 = kredit1 + 347785000, saldo1 = saldo1 + 347785000 WHERE perkiraan = '04.1101';
UPDATE coa SET debet1 = debet1 + 162985800, saldo1 = saldo1 + 162985800 WHERE perkiraan = '05.1101';
UPDATE coa SET debet1 = debet1 + 60115200, saldo1 = saldo1 + 60115200 WHERE perkiraan = '05.1103';
UPDATE coa SET debet1 = debet1 + 149500000, saldo1 = saldo1 + 149500000 WHERE perkiraan = '06.1101';
UPDATE coa SET debet1 = debet1 + 28163005.5, saldo1 = saldo1 + 28163005.5 WHERE perkiraan = '06.1102';
UPDATE coa SET debet1 = debet1 + 7000000, saldo1 = saldo1 + 7000000 WHERE perkiraan = '06.1106';
UPDATE hitung SET GL = 200 WHERE user_id = 'AD';
