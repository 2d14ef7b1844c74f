-- The sample company's journals of 2025 and 2026: the opening balances of
-- 2 January 2025 (the stock of 04_masterdata.sql's opening card rows, the
-- open payables of that day), then each month's trade as summaries whose
-- references name the month ("JUAL-0125"), not documents of this sample:
-- credit sales and their cost, cash sales, purchases, receipts, payments,
-- salaries, electricity, the quarter's stock-taking losses and depreciation.
--
-- The summaries keep the books equal to the sample's own lists at every
-- month end: each month's receipt settles that month's credit sales, each
-- month's payment that month's purchases, and each month's purchases bring
-- in what its sales cost and what its stock taking found missing, so that
-- the receivable and payable accounts move only by the open items of the
-- documents and the stock account only by the items' stock at cost
-- (13_stockcard.sql books its own item's stock and till costs). The running
-- totals at the end move as posting moves them for every line.

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0004', '2025-01-02', 'SA-2025', 'Saldo awal tahun 2025', 300000000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0004', '2025-01-02', '01.1101', 'Kas', 15000000, 0, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '01.1104', 'Bank BCA', 90000000, 0, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '01.1105', 'Bank Mandiri', 40000000, 0, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '01.1301', 'Persediaan Barang Dagang', 120000000, 0, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '01.2101', 'Peralatan Kantor', 35000000, 0, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '02.1101', 'Hutang Dagang', 0, 45000000, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '03.1101', 'Modal Disetor', 0, 255000000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0005', '2025-01-03', 'JUAL-0125', 'Penjualan Toko Berkah', 22383816, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0005', '2025-01-03', '01.1201', 'Piutang Dagang', 22383816, 0, 'Belum'),
    ('GL0125AD0005', '2025-01-03', '04.1101', 'Penjualan', 0, 20165600, 'Belum'),
    ('GL0125AD0005', '2025-01-03', '02.1201', 'PPN Keluaran', 0, 2218216, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0006', '2025-01-03', 'JUAL-0125', 'HPP penjualan Toko Berkah', 13712608, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0006', '2025-01-03', '05.1101', 'Harga Pokok Penjualan', 13712608, 0, 'Belum'),
    ('GL0125AD0006', '2025-01-03', '01.1301', 'Persediaan Barang Dagang', 0, 13712608, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0007', '2025-01-06', 'BELI-0125', 'Pembelian dari CV Maju Bersama', 15220995, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0007', '2025-01-06', '01.1301', 'Persediaan Barang Dagang', 13712608, 0, 'Belum'),
    ('GL0125AD0007', '2025-01-06', '01.1402', 'PPN Masukan', 1508387, 0, 'Belum'),
    ('GL0125AD0007', '2025-01-06', '02.1101', 'Hutang Dagang', 0, 15220995, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0008', '2025-01-09', 'KAS-0125', 'Penjualan tunai toko', 9381400, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0008', '2025-01-09', '01.1101', 'Kas', 9381400, 0, 'Belum'),
    ('GL0125AD0008', '2025-01-09', '04.1101', 'Penjualan', 0, 9381400, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0009', '2025-01-14', 'PIUT-0125', 'Pelunasan piutang Toko Berkah', 22383816, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0009', '2025-01-14', '01.1104', 'Bank BCA', 22383816, 0, 'Belum'),
    ('GL0125AD0009', '2025-01-14', '01.1201', 'Piutang Dagang', 0, 22383816, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0010', '2025-01-18', 'HUT-0125', 'Pembayaran hutang CV Maju Bersama', 15220995, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0010', '2025-01-18', '02.1101', 'Hutang Dagang', 15220995, 0, 'Belum'),
    ('GL0125AD0010', '2025-01-18', '01.1104', 'Bank BCA', 0, 15220995, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0011', '2025-01-25', 'GAJI-0125', 'Gaji karyawan bulan 01/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0011', '2025-01-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0125AD0011', '2025-01-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0012', '2025-01-31', 'PLN-0125', 'Bayar listrik gudang', 1271000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0012', '2025-01-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1271000.50, 0, 'Belum'),
    ('GL0125AD0012', '2025-01-31', '01.1101', 'Kas', 0, 1271000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0013', '2025-02-03', 'JUAL-0225', 'Penjualan PT Sinar Terang', 20099436, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0013', '2025-02-03', '01.1201', 'Piutang Dagang', 20099436, 0, 'Belum'),
    ('GL0225AD0013', '2025-02-03', '04.1101', 'Penjualan', 0, 18107600, 'Belum'),
    ('GL0225AD0013', '2025-02-03', '02.1201', 'PPN Keluaran', 0, 1991836, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0014', '2025-02-03', 'JUAL-0225', 'HPP penjualan PT Sinar Terang', 12313168, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0014', '2025-02-03', '05.1101', 'Harga Pokok Penjualan', 12313168, 0, 'Belum'),
    ('GL0225AD0014', '2025-02-03', '01.1301', 'Persediaan Barang Dagang', 0, 12313168, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0015', '2025-02-06', 'BELI-0225', 'Pembelian dari PT Indo Grosir', 13667616, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0015', '2025-02-06', '01.1301', 'Persediaan Barang Dagang', 12313168, 0, 'Belum'),
    ('GL0225AD0015', '2025-02-06', '01.1402', 'PPN Masukan', 1354448, 0, 'Belum'),
    ('GL0225AD0015', '2025-02-06', '02.1101', 'Hutang Dagang', 0, 13667616, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0016', '2025-02-09', 'KAS-0225', 'Penjualan tunai toko', 3985800, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0016', '2025-02-09', '01.1101', 'Kas', 3985800, 0, 'Belum'),
    ('GL0225AD0016', '2025-02-09', '04.1101', 'Penjualan', 0, 3985800, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0017', '2025-02-14', 'PIUT-0225', 'Pelunasan piutang PT Sinar Terang', 20099436, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0017', '2025-02-14', '01.1104', 'Bank BCA', 20099436, 0, 'Belum'),
    ('GL0225AD0017', '2025-02-14', '01.1201', 'Piutang Dagang', 0, 20099436, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0018', '2025-02-18', 'HUT-0225', 'Pembayaran hutang PT Indo Grosir', 13667616, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0018', '2025-02-18', '02.1101', 'Hutang Dagang', 13667616, 0, 'Belum'),
    ('GL0225AD0018', '2025-02-18', '01.1104', 'Bank BCA', 0, 13667616, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0019', '2025-02-25', 'GAJI-0225', 'Gaji karyawan bulan 02/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0019', '2025-02-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0225AD0019', '2025-02-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0225AD0020', '2025-02-28', 'PLN-0225', 'Bayar listrik gudang', 1208000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0225AD0020', '2025-02-28', '06.1102', 'Biaya Listrik, Air dan Telepon', 1208000, 0, 'Belum'),
    ('GL0225AD0020', '2025-02-28', '01.1101', 'Kas', 0, 1208000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0021', '2025-03-03', 'JUAL-0325', 'Penjualan Toko Berkah', 18467736, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0021', '2025-03-03', '01.1201', 'Piutang Dagang', 18467736, 0, 'Belum'),
    ('GL0325AD0021', '2025-03-03', '04.1101', 'Penjualan', 0, 16637600, 'Belum'),
    ('GL0325AD0021', '2025-03-03', '02.1201', 'PPN Keluaran', 0, 1830136, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0022', '2025-03-03', 'JUAL-0325', 'HPP penjualan Toko Berkah', 11313568, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0022', '2025-03-03', '05.1101', 'Harga Pokok Penjualan', 11313568, 0, 'Belum'),
    ('GL0325AD0022', '2025-03-03', '01.1301', 'Persediaan Barang Dagang', 0, 11313568, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0023', '2025-03-06', 'BELI-0325', 'Pembelian dari PT Indo Grosir', 12806700, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0023', '2025-03-06', '01.1301', 'Persediaan Barang Dagang', 11537568, 0, 'Belum'),
    ('GL0325AD0023', '2025-03-06', '01.1402', 'PPN Masukan', 1269132, 0, 'Belum'),
    ('GL0325AD0023', '2025-03-06', '02.1101', 'Hutang Dagang', 0, 12806700, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0024', '2025-03-09', 'KAS-0325', 'Penjualan tunai toko', 7520800, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0024', '2025-03-09', '01.1101', 'Kas', 7520800, 0, 'Belum'),
    ('GL0325AD0024', '2025-03-09', '04.1101', 'Penjualan', 0, 7520800, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0025', '2025-03-14', 'PIUT-0325', 'Pelunasan piutang Toko Berkah', 18467736, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0025', '2025-03-14', '01.1104', 'Bank BCA', 18467736, 0, 'Belum'),
    ('GL0325AD0025', '2025-03-14', '01.1201', 'Piutang Dagang', 0, 18467736, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0325AD0026', '2025-03-18', 'HUT-0325', 'Pembayaran hutang PT Indo Grosir', 12806700, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0325AD0026', '2025-03-18', '02.1101', 'Hutang Dagang', 12806700, 0, 'Belum'),
    ('GL0325AD0026', '2025-03-18', '01.1104', 'Bank BCA', 0, 12806700, 'Belum');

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

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0030', '2025-04-03', 'JUAL-0425', 'Penjualan PT Sinar Terang', 24523674, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0030', '2025-04-03', '01.1201', 'Piutang Dagang', 24523674, 0, 'Belum'),
    ('GL0425AD0030', '2025-04-03', '04.1101', 'Penjualan', 0, 22093400, 'Belum'),
    ('GL0425AD0030', '2025-04-03', '02.1201', 'PPN Keluaran', 0, 2430274, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0031', '2025-04-03', 'JUAL-0425', 'HPP penjualan PT Sinar Terang', 15023512, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0031', '2025-04-03', '05.1101', 'Harga Pokok Penjualan', 15023512, 0, 'Belum'),
    ('GL0425AD0031', '2025-04-03', '01.1301', 'Persediaan Barang Dagang', 0, 15023512, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0032', '2025-04-06', 'BELI-0425', 'Pembelian dari PT Indo Grosir', 16676098, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0032', '2025-04-06', '01.1301', 'Persediaan Barang Dagang', 15023512, 0, 'Belum'),
    ('GL0425AD0032', '2025-04-06', '01.1402', 'PPN Masukan', 1652586, 0, 'Belum'),
    ('GL0425AD0032', '2025-04-06', '02.1101', 'Hutang Dagang', 0, 16676098, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0033', '2025-04-09', 'KAS-0425', 'Penjualan tunai toko', 7756000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0033', '2025-04-09', '01.1101', 'Kas', 7756000, 0, 'Belum'),
    ('GL0425AD0033', '2025-04-09', '04.1101', 'Penjualan', 0, 7756000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0034', '2025-04-14', 'PIUT-0425', 'Pelunasan piutang PT Sinar Terang', 24523674, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0034', '2025-04-14', '01.1104', 'Bank BCA', 24523674, 0, 'Belum'),
    ('GL0425AD0034', '2025-04-14', '01.1201', 'Piutang Dagang', 0, 24523674, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0035', '2025-04-18', 'HUT-0425', 'Pembayaran hutang PT Indo Grosir', 16676098, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0035', '2025-04-18', '02.1101', 'Hutang Dagang', 16676098, 0, 'Belum'),
    ('GL0425AD0035', '2025-04-18', '01.1104', 'Bank BCA', 0, 16676098, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0036', '2025-04-25', 'GAJI-0425', 'Gaji karyawan bulan 04/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0036', '2025-04-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0425AD0036', '2025-04-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0425AD0037', '2025-04-30', 'PLN-0425', 'Bayar listrik gudang', 1463000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0425AD0037', '2025-04-30', '06.1102', 'Biaya Listrik, Air dan Telepon', 1463000, 0, 'Belum'),
    ('GL0425AD0037', '2025-04-30', '01.1101', 'Kas', 0, 1463000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0038', '2025-05-03', 'JUAL-0525', 'Penjualan Toko Makmur Jaya', 13041168, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0038', '2025-05-03', '01.1201', 'Piutang Dagang', 13041168, 0, 'Belum'),
    ('GL0525AD0038', '2025-05-03', '04.1101', 'Penjualan', 0, 11748800, 'Belum'),
    ('GL0525AD0038', '2025-05-03', '02.1201', 'PPN Keluaran', 0, 1292368, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0039', '2025-05-03', 'JUAL-0525', 'HPP penjualan Toko Makmur Jaya', 7989184, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0039', '2025-05-03', '05.1101', 'Harga Pokok Penjualan', 7989184, 0, 'Belum'),
    ('GL0525AD0039', '2025-05-03', '01.1301', 'Persediaan Barang Dagang', 0, 7989184, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0040', '2025-05-06', 'BELI-0525', 'Pembelian dari CV Maju Bersama', 8867994, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0040', '2025-05-06', '01.1301', 'Persediaan Barang Dagang', 7989184, 0, 'Belum'),
    ('GL0525AD0040', '2025-05-06', '01.1402', 'PPN Masukan', 878810, 0, 'Belum'),
    ('GL0525AD0040', '2025-05-06', '02.1101', 'Hutang Dagang', 0, 8867994, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0041', '2025-05-09', 'KAS-0525', 'Penjualan tunai toko', 8978200, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0041', '2025-05-09', '01.1101', 'Kas', 8978200, 0, 'Belum'),
    ('GL0525AD0041', '2025-05-09', '04.1101', 'Penjualan', 0, 8978200, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0042', '2025-05-14', 'PIUT-0525', 'Pelunasan piutang Toko Makmur Jaya', 13041168, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0042', '2025-05-14', '01.1104', 'Bank BCA', 13041168, 0, 'Belum'),
    ('GL0525AD0042', '2025-05-14', '01.1201', 'Piutang Dagang', 0, 13041168, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0043', '2025-05-18', 'HUT-0525', 'Pembayaran hutang CV Maju Bersama', 8867994, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0043', '2025-05-18', '02.1101', 'Hutang Dagang', 8867994, 0, 'Belum'),
    ('GL0525AD0043', '2025-05-18', '01.1104', 'Bank BCA', 0, 8867994, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0044', '2025-05-25', 'GAJI-0525', 'Gaji karyawan bulan 05/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0044', '2025-05-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0525AD0044', '2025-05-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0525AD0045', '2025-05-31', 'PLN-0525', 'Bayar listrik gudang', 1231000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0525AD0045', '2025-05-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1231000.50, 0, 'Belum'),
    ('GL0525AD0045', '2025-05-31', '01.1101', 'Kas', 0, 1231000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0046', '2025-06-03', 'JUAL-0625', 'Penjualan PT Sinar Terang', 26570292, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0046', '2025-06-03', '01.1201', 'Piutang Dagang', 26570292, 0, 'Belum'),
    ('GL0625AD0046', '2025-06-03', '04.1101', 'Penjualan', 0, 23937200, 'Belum'),
    ('GL0625AD0046', '2025-06-03', '02.1201', 'PPN Keluaran', 0, 2633092, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0047', '2025-06-03', 'JUAL-0625', 'HPP penjualan PT Sinar Terang', 16277296, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0047', '2025-06-03', '05.1101', 'Harga Pokok Penjualan', 16277296, 0, 'Belum'),
    ('GL0625AD0047', '2025-06-03', '01.1301', 'Persediaan Barang Dagang', 0, 16277296, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0048', '2025-06-06', 'BELI-0625', 'Pembelian dari CV Maju Bersama', 18361949, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0048', '2025-06-06', '01.1301', 'Persediaan Barang Dagang', 16542296, 0, 'Belum'),
    ('GL0625AD0048', '2025-06-06', '01.1402', 'PPN Masukan', 1819653, 0, 'Belum'),
    ('GL0625AD0048', '2025-06-06', '02.1101', 'Hutang Dagang', 0, 18361949, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0049', '2025-06-09', 'KAS-0625', 'Penjualan tunai toko', 11870600, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0049', '2025-06-09', '01.1101', 'Kas', 11870600, 0, 'Belum'),
    ('GL0625AD0049', '2025-06-09', '04.1101', 'Penjualan', 0, 11870600, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0050', '2025-06-14', 'PIUT-0625', 'Pelunasan piutang PT Sinar Terang', 26570292, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0050', '2025-06-14', '01.1104', 'Bank BCA', 26570292, 0, 'Belum'),
    ('GL0625AD0050', '2025-06-14', '01.1201', 'Piutang Dagang', 0, 26570292, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0051', '2025-06-18', 'HUT-0625', 'Pembayaran hutang CV Maju Bersama', 18361949, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0051', '2025-06-18', '02.1101', 'Hutang Dagang', 18361949, 0, 'Belum'),
    ('GL0625AD0051', '2025-06-18', '01.1104', 'Bank BCA', 0, 18361949, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0052', '2025-06-25', 'GAJI-0625', 'Gaji karyawan bulan 06/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0052', '2025-06-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0625AD0052', '2025-06-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0053', '2025-06-30', 'PLN-0625', 'Bayar listrik gudang', 996000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0053', '2025-06-30', '06.1102', 'Biaya Listrik, Air dan Telepon', 996000, 0, 'Belum'),
    ('GL0625AD0053', '2025-06-30', '01.1101', 'Kas', 0, 996000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0054', '2025-06-30', 'Stock Opname', 'Stock Opname', 265000, 'py', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0054', '2025-06-30', '05.1103', 'Selisih Persediaan', 265000, 0, 'Belum'),
    ('GL0625AD0054', '2025-06-30', '01.1301', 'Persediaan Barang Dagang', 0, 265000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0055', '2025-06-30', 'SST-0625', 'Penyusutan peralatan semester', 1750000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0055', '2025-06-30', '06.1106', 'Biaya Penyusutan', 1750000, 0, 'Belum'),
    ('GL0625AD0055', '2025-06-30', '01.2201', 'Akumulasi Penyusutan Peralatan', 0, 1750000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0056', '2025-07-03', 'JUAL-0725', 'Penjualan Toko Makmur Jaya', 17841474, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0056', '2025-07-03', '01.1201', 'Piutang Dagang', 17841474, 0, 'Belum'),
    ('GL0725AD0056', '2025-07-03', '04.1101', 'Penjualan', 0, 16073400, 'Belum'),
    ('GL0725AD0056', '2025-07-03', '02.1201', 'PPN Keluaran', 0, 1768074, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0057', '2025-07-03', 'JUAL-0725', 'HPP penjualan Toko Makmur Jaya', 10929912, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0057', '2025-07-03', '05.1101', 'Harga Pokok Penjualan', 10929912, 0, 'Belum'),
    ('GL0725AD0057', '2025-07-03', '01.1301', 'Persediaan Barang Dagang', 0, 10929912, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0058', '2025-07-06', 'BELI-0725', 'Pembelian dari PT Indo Grosir', 12132202, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0058', '2025-07-06', '01.1301', 'Persediaan Barang Dagang', 10929912, 0, 'Belum'),
    ('GL0725AD0058', '2025-07-06', '01.1402', 'PPN Masukan', 1202290, 0, 'Belum'),
    ('GL0725AD0058', '2025-07-06', '02.1101', 'Hutang Dagang', 0, 12132202, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0059', '2025-07-09', 'KAS-0725', 'Penjualan tunai toko', 11943400, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0059', '2025-07-09', '01.1101', 'Kas', 11943400, 0, 'Belum'),
    ('GL0725AD0059', '2025-07-09', '04.1101', 'Penjualan', 0, 11943400, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0060', '2025-07-14', 'PIUT-0725', 'Pelunasan piutang Toko Makmur Jaya', 17841474, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0060', '2025-07-14', '01.1104', 'Bank BCA', 17841474, 0, 'Belum'),
    ('GL0725AD0060', '2025-07-14', '01.1201', 'Piutang Dagang', 0, 17841474, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0061', '2025-07-18', 'HUT-0725', 'Pembayaran hutang PT Indo Grosir', 12132202, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0061', '2025-07-18', '02.1101', 'Hutang Dagang', 12132202, 0, 'Belum'),
    ('GL0725AD0061', '2025-07-18', '01.1104', 'Bank BCA', 0, 12132202, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0062', '2025-07-25', 'GAJI-0725', 'Gaji karyawan bulan 07/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0062', '2025-07-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0725AD0062', '2025-07-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0725AD0063', '2025-07-31', 'PLN-0725', 'Bayar listrik gudang', 970000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0725AD0063', '2025-07-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 970000.50, 0, 'Belum'),
    ('GL0725AD0063', '2025-07-31', '01.1101', 'Kas', 0, 970000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0064', '2025-08-03', 'JUAL-0825', 'Penjualan Toko Berkah', 17937822, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0064', '2025-08-03', '01.1201', 'Piutang Dagang', 17937822, 0, 'Belum'),
    ('GL0825AD0064', '2025-08-03', '04.1101', 'Penjualan', 0, 16160200, 'Belum'),
    ('GL0825AD0064', '2025-08-03', '02.1201', 'PPN Keluaran', 0, 1777622, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0065', '2025-08-03', 'JUAL-0825', 'HPP penjualan Toko Berkah', 10988936, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0065', '2025-08-03', '05.1101', 'Harga Pokok Penjualan', 10988936, 0, 'Belum'),
    ('GL0825AD0065', '2025-08-03', '01.1301', 'Persediaan Barang Dagang', 0, 10988936, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0066', '2025-08-06', 'BELI-0825', 'Pembelian dari PT Indo Grosir', 12197719, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0066', '2025-08-06', '01.1301', 'Persediaan Barang Dagang', 10988936, 0, 'Belum'),
    ('GL0825AD0066', '2025-08-06', '01.1402', 'PPN Masukan', 1208783, 0, 'Belum'),
    ('GL0825AD0066', '2025-08-06', '02.1101', 'Hutang Dagang', 0, 12197719, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0067', '2025-08-09', 'KAS-0825', 'Penjualan tunai toko', 3130400, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0067', '2025-08-09', '01.1101', 'Kas', 3130400, 0, 'Belum'),
    ('GL0825AD0067', '2025-08-09', '04.1101', 'Penjualan', 0, 3130400, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0068', '2025-08-14', 'PIUT-0825', 'Pelunasan piutang Toko Berkah', 17937822, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0068', '2025-08-14', '01.1104', 'Bank BCA', 17937822, 0, 'Belum'),
    ('GL0825AD0068', '2025-08-14', '01.1201', 'Piutang Dagang', 0, 17937822, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0069', '2025-08-18', 'HUT-0825', 'Pembayaran hutang PT Indo Grosir', 12197719, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0069', '2025-08-18', '02.1101', 'Hutang Dagang', 12197719, 0, 'Belum'),
    ('GL0825AD0069', '2025-08-18', '01.1104', 'Bank BCA', 0, 12197719, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0070', '2025-08-25', 'GAJI-0825', 'Gaji karyawan bulan 08/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0070', '2025-08-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0825AD0070', '2025-08-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0825AD0071', '2025-08-31', 'PLN-0825', 'Bayar listrik gudang', 1424000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0825AD0071', '2025-08-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1424000, 0, 'Belum'),
    ('GL0825AD0071', '2025-08-31', '01.1101', 'Kas', 0, 1424000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0072', '2025-09-03', 'JUAL-0925', 'Penjualan UD Sumber Rejeki', 7212114, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0072', '2025-09-03', '01.1201', 'Piutang Dagang', 7212114, 0, 'Belum'),
    ('GL0925AD0072', '2025-09-03', '04.1101', 'Penjualan', 0, 6497400, 'Belum'),
    ('GL0925AD0072', '2025-09-03', '02.1201', 'PPN Keluaran', 0, 714714, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0073', '2025-09-03', 'JUAL-0925', 'HPP penjualan UD Sumber Rejeki', 4418232, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0073', '2025-09-03', '05.1101', 'Harga Pokok Penjualan', 4418232, 0, 'Belum'),
    ('GL0925AD0073', '2025-09-03', '01.1301', 'Persediaan Barang Dagang', 0, 4418232, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0074', '2025-09-06', 'BELI-0925', 'Pembelian dari PT Indo Grosir', 5088498, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0074', '2025-09-06', '01.1301', 'Persediaan Barang Dagang', 4584232, 0, 'Belum'),
    ('GL0925AD0074', '2025-09-06', '01.1402', 'PPN Masukan', 504266, 0, 'Belum'),
    ('GL0925AD0074', '2025-09-06', '02.1101', 'Hutang Dagang', 0, 5088498, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0075', '2025-09-09', 'KAS-0925', 'Penjualan tunai toko', 6337800, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0075', '2025-09-09', '01.1101', 'Kas', 6337800, 0, 'Belum'),
    ('GL0925AD0075', '2025-09-09', '04.1101', 'Penjualan', 0, 6337800, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0076', '2025-09-14', 'PIUT-0925', 'Pelunasan piutang UD Sumber Rejeki', 7212114, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0076', '2025-09-14', '01.1104', 'Bank BCA', 7212114, 0, 'Belum'),
    ('GL0925AD0076', '2025-09-14', '01.1201', 'Piutang Dagang', 0, 7212114, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0925AD0077', '2025-09-18', 'HUT-0925', 'Pembayaran hutang PT Indo Grosir', 5088498, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0925AD0077', '2025-09-18', '02.1101', 'Hutang Dagang', 5088498, 0, 'Belum'),
    ('GL0925AD0077', '2025-09-18', '01.1104', 'Bank BCA', 0, 5088498, 'Belum');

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

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0081', '2025-10-03', 'JUAL-1025', 'Penjualan PT Sinar Terang', 8661996, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0081', '2025-10-03', '01.1201', 'Piutang Dagang', 8661996, 0, 'Belum'),
    ('GL1025AD0081', '2025-10-03', '04.1101', 'Penjualan', 0, 7803600, 'Belum'),
    ('GL1025AD0081', '2025-10-03', '02.1201', 'PPN Keluaran', 0, 858396, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0082', '2025-10-03', 'JUAL-1025', 'HPP penjualan PT Sinar Terang', 5306448, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0082', '2025-10-03', '05.1101', 'Harga Pokok Penjualan', 5306448, 0, 'Belum'),
    ('GL1025AD0082', '2025-10-03', '01.1301', 'Persediaan Barang Dagang', 0, 5306448, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0083', '2025-10-06', 'BELI-1025', 'Pembelian dari UD Tani Subur', 5890157, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0083', '2025-10-06', '01.1301', 'Persediaan Barang Dagang', 5306448, 0, 'Belum'),
    ('GL1025AD0083', '2025-10-06', '01.1402', 'PPN Masukan', 583709, 0, 'Belum'),
    ('GL1025AD0083', '2025-10-06', '02.1101', 'Hutang Dagang', 0, 5890157, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0084', '2025-10-09', 'KAS-1025', 'Penjualan tunai toko', 4817400, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0084', '2025-10-09', '01.1101', 'Kas', 4817400, 0, 'Belum'),
    ('GL1025AD0084', '2025-10-09', '04.1101', 'Penjualan', 0, 4817400, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0085', '2025-10-14', 'PIUT-1025', 'Pelunasan piutang PT Sinar Terang', 8661996, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0085', '2025-10-14', '01.1104', 'Bank BCA', 8661996, 0, 'Belum'),
    ('GL1025AD0085', '2025-10-14', '01.1201', 'Piutang Dagang', 0, 8661996, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0086', '2025-10-18', 'HUT-1025', 'Pembayaran hutang UD Tani Subur', 5890157, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0086', '2025-10-18', '02.1101', 'Hutang Dagang', 5890157, 0, 'Belum'),
    ('GL1025AD0086', '2025-10-18', '01.1104', 'Bank BCA', 0, 5890157, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0087', '2025-10-25', 'GAJI-1025', 'Gaji karyawan bulan 10/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0087', '2025-10-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL1025AD0087', '2025-10-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1025AD0088', '2025-10-31', 'PLN-1025', 'Bayar listrik gudang', 1455000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1025AD0088', '2025-10-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1455000, 0, 'Belum'),
    ('GL1025AD0088', '2025-10-31', '01.1101', 'Kas', 0, 1455000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0089', '2025-11-03', 'JUAL-1125', 'Penjualan Toko Berkah', 26905956, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0089', '2025-11-03', '01.1201', 'Piutang Dagang', 26905956, 0, 'Belum'),
    ('GL1125AD0089', '2025-11-03', '04.1101', 'Penjualan', 0, 24239600, 'Belum'),
    ('GL1125AD0089', '2025-11-03', '02.1201', 'PPN Keluaran', 0, 2666356, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0090', '2025-11-03', 'JUAL-1125', 'HPP penjualan Toko Berkah', 16482928, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0090', '2025-11-03', '05.1101', 'Harga Pokok Penjualan', 16482928, 0, 'Belum'),
    ('GL1125AD0090', '2025-11-03', '01.1301', 'Persediaan Barang Dagang', 0, 16482928, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0091', '2025-11-06', 'BELI-1125', 'Pembelian dari UD Tani Subur', 18296050, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0091', '2025-11-06', '01.1301', 'Persediaan Barang Dagang', 16482928, 0, 'Belum'),
    ('GL1125AD0091', '2025-11-06', '01.1402', 'PPN Masukan', 1813122, 0, 'Belum'),
    ('GL1125AD0091', '2025-11-06', '02.1101', 'Hutang Dagang', 0, 18296050, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0092', '2025-11-09', 'KAS-1125', 'Penjualan tunai toko', 5409600, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0092', '2025-11-09', '01.1101', 'Kas', 5409600, 0, 'Belum'),
    ('GL1125AD0092', '2025-11-09', '04.1101', 'Penjualan', 0, 5409600, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0093', '2025-11-14', 'PIUT-1125', 'Pelunasan piutang Toko Berkah', 26905956, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0093', '2025-11-14', '01.1104', 'Bank BCA', 26905956, 0, 'Belum'),
    ('GL1125AD0093', '2025-11-14', '01.1201', 'Piutang Dagang', 0, 26905956, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0094', '2025-11-18', 'HUT-1125', 'Pembayaran hutang UD Tani Subur', 18296050, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0094', '2025-11-18', '02.1101', 'Hutang Dagang', 18296050, 0, 'Belum'),
    ('GL1125AD0094', '2025-11-18', '01.1104', 'Bank BCA', 0, 18296050, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0095', '2025-11-25', 'GAJI-1125', 'Gaji karyawan bulan 11/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0095', '2025-11-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL1125AD0095', '2025-11-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1125AD0096', '2025-11-30', 'PLN-1125', 'Bayar listrik gudang', 990000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1125AD0096', '2025-11-30', '06.1102', 'Biaya Listrik, Air dan Telepon', 990000.50, 0, 'Belum'),
    ('GL1125AD0096', '2025-11-30', '01.1101', 'Kas', 0, 990000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0097', '2025-12-03', 'JUAL-1225', 'Penjualan CV Ma''ruf Abadi', 12155388, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0097', '2025-12-03', '01.1201', 'Piutang Dagang', 12155388, 0, 'Belum'),
    ('GL1225AD0097', '2025-12-03', '04.1101', 'Penjualan', 0, 10950800, 'Belum'),
    ('GL1225AD0097', '2025-12-03', '02.1201', 'PPN Keluaran', 0, 1204588, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0098', '2025-12-03', 'JUAL-1225', 'HPP penjualan CV Ma''ruf Abadi', 7446544, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0098', '2025-12-03', '05.1101', 'Harga Pokok Penjualan', 7446544, 0, 'Belum'),
    ('GL1225AD0098', '2025-12-03', '01.1301', 'Persediaan Barang Dagang', 0, 7446544, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0099', '2025-12-06', 'BELI-1225', 'Pembelian dari PT Indo Grosir', 8597554, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0099', '2025-12-06', '01.1301', 'Persediaan Barang Dagang', 7745544, 0, 'Belum'),
    ('GL1225AD0099', '2025-12-06', '01.1402', 'PPN Masukan', 852010, 0, 'Belum'),
    ('GL1225AD0099', '2025-12-06', '02.1101', 'Hutang Dagang', 0, 8597554, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0100', '2025-12-09', 'KAS-1225', 'Penjualan tunai toko', 11401600, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0100', '2025-12-09', '01.1101', 'Kas', 11401600, 0, 'Belum'),
    ('GL1225AD0100', '2025-12-09', '04.1101', 'Penjualan', 0, 11401600, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0101', '2025-12-14', 'PIUT-1225', 'Pelunasan piutang CV Ma''ruf Abadi', 12155388, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0101', '2025-12-14', '01.1104', 'Bank BCA', 12155388, 0, 'Belum'),
    ('GL1225AD0101', '2025-12-14', '01.1201', 'Piutang Dagang', 0, 12155388, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0102', '2025-12-18', 'HUT-1225', 'Pembayaran hutang PT Indo Grosir', 8597554, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0102', '2025-12-18', '02.1101', 'Hutang Dagang', 8597554, 0, 'Belum'),
    ('GL1225AD0102', '2025-12-18', '01.1104', 'Bank BCA', 0, 8597554, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0103', '2025-12-25', 'GAJI-1225', 'Gaji karyawan bulan 12/2025', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0103', '2025-12-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL1225AD0103', '2025-12-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0104', '2025-12-31', 'PLN-1225', 'Bayar listrik gudang', 993000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0104', '2025-12-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 993000, 0, 'Belum'),
    ('GL1225AD0104', '2025-12-31', '01.1101', 'Kas', 0, 993000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0105', '2025-12-31', 'Stock Opname', 'Stock Opname', 299000, 'py', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0105', '2025-12-31', '05.1103', 'Selisih Persediaan', 299000, 0, 'Belum'),
    ('GL1225AD0105', '2025-12-31', '01.1301', 'Persediaan Barang Dagang', 0, 299000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0106', '2025-12-31', 'SST-1225', 'Penyusutan peralatan semester', 1750000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0106', '2025-12-31', '06.1106', 'Biaya Penyusutan', 1750000, 0, 'Belum'),
    ('GL1225AD0106', '2025-12-31', '01.2201', 'Akumulasi Penyusutan Peralatan', 0, 1750000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0107', '2026-02-03', 'JUAL-0226', 'Penjualan CV Ma''ruf Abadi', 15721818, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0107', '2026-02-03', '01.1201', 'Piutang Dagang', 15721818, 0, 'Belum'),
    ('GL0226AD0107', '2026-02-03', '04.1101', 'Penjualan', 0, 14163800, 'Belum'),
    ('GL0226AD0107', '2026-02-03', '02.1201', 'PPN Keluaran', 0, 1558018, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0108', '2026-02-03', 'JUAL-0226', 'HPP penjualan CV Ma''ruf Abadi', 9631384, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0108', '2026-02-03', '05.1101', 'Harga Pokok Penjualan', 9631384, 0, 'Belum'),
    ('GL0226AD0108', '2026-02-03', '01.1301', 'Persediaan Barang Dagang', 0, 9631384, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0109', '2026-02-06', 'BELI-0226', 'Pembelian dari CV Maju Bersama', 10690836, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0109', '2026-02-06', '01.1301', 'Persediaan Barang Dagang', 9631384, 0, 'Belum'),
    ('GL0226AD0109', '2026-02-06', '01.1402', 'PPN Masukan', 1059452, 0, 'Belum'),
    ('GL0226AD0109', '2026-02-06', '02.1101', 'Hutang Dagang', 0, 10690836, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0110', '2026-02-09', 'KAS-0226', 'Penjualan tunai toko', 9702000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0110', '2026-02-09', '01.1101', 'Kas', 9702000, 0, 'Belum'),
    ('GL0226AD0110', '2026-02-09', '04.1101', 'Penjualan', 0, 9702000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0111', '2026-02-14', 'PIUT-0226', 'Pelunasan piutang CV Ma''ruf Abadi', 15721818, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0111', '2026-02-14', '01.1104', 'Bank BCA', 15721818, 0, 'Belum'),
    ('GL0226AD0111', '2026-02-14', '01.1201', 'Piutang Dagang', 0, 15721818, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0112', '2026-02-18', 'HUT-0226', 'Pembayaran hutang CV Maju Bersama', 10690836, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0112', '2026-02-18', '02.1101', 'Hutang Dagang', 10690836, 0, 'Belum'),
    ('GL0226AD0112', '2026-02-18', '01.1104', 'Bank BCA', 0, 10690836, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0113', '2026-02-25', 'GAJI-0226', 'Gaji karyawan bulan 02/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0113', '2026-02-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0226AD0113', '2026-02-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0226AD0114', '2026-02-28', 'PLN-0226', 'Bayar listrik gudang', 1390000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0226AD0114', '2026-02-28', '06.1102', 'Biaya Listrik, Air dan Telepon', 1390000, 0, 'Belum'),
    ('GL0226AD0114', '2026-02-28', '01.1101', 'Kas', 0, 1390000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0115', '2026-03-03', 'JUAL-0326', 'Penjualan Toko Berkah', 20747454, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0115', '2026-03-03', '01.1201', 'Piutang Dagang', 20747454, 0, 'Belum'),
    ('GL0326AD0115', '2026-03-03', '04.1101', 'Penjualan', 0, 18691400, 'Belum'),
    ('GL0326AD0115', '2026-03-03', '02.1201', 'PPN Keluaran', 0, 2056054, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0116', '2026-03-03', 'JUAL-0326', 'HPP penjualan Toko Berkah', 12710152, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0116', '2026-03-03', '05.1101', 'Harga Pokok Penjualan', 12710152, 0, 'Belum'),
    ('GL0326AD0116', '2026-03-03', '01.1301', 'Persediaan Barang Dagang', 0, 12710152, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0117', '2026-03-06', 'BELI-0326', 'Pembelian dari PT Indo Grosir', 14345809, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0117', '2026-03-06', '01.1301', 'Persediaan Barang Dagang', 12924152, 0, 'Belum'),
    ('GL0326AD0117', '2026-03-06', '01.1402', 'PPN Masukan', 1421657, 0, 'Belum'),
    ('GL0326AD0117', '2026-03-06', '02.1101', 'Hutang Dagang', 0, 14345809, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0118', '2026-03-09', 'KAS-0326', 'Penjualan tunai toko', 5920600, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0118', '2026-03-09', '01.1101', 'Kas', 5920600, 0, 'Belum'),
    ('GL0326AD0118', '2026-03-09', '04.1101', 'Penjualan', 0, 5920600, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0119', '2026-03-14', 'PIUT-0326', 'Pelunasan piutang Toko Berkah', 20747454, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0119', '2026-03-14', '01.1104', 'Bank BCA', 20747454, 0, 'Belum'),
    ('GL0326AD0119', '2026-03-14', '01.1201', 'Piutang Dagang', 0, 20747454, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0326AD0120', '2026-03-18', 'HUT-0326', 'Pembayaran hutang PT Indo Grosir', 14345809, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0326AD0120', '2026-03-18', '02.1101', 'Hutang Dagang', 14345809, 0, 'Belum'),
    ('GL0326AD0120', '2026-03-18', '01.1104', 'Bank BCA', 0, 14345809, 'Belum');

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

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0124', '2026-04-03', 'JUAL-0426', 'Penjualan Toko Berkah', 10582740, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0124', '2026-04-03', '01.1201', 'Piutang Dagang', 10582740, 0, 'Belum'),
    ('GL0426AD0124', '2026-04-03', '04.1101', 'Penjualan', 0, 9534000, 'Belum'),
    ('GL0426AD0124', '2026-04-03', '02.1201', 'PPN Keluaran', 0, 1048740, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0125', '2026-04-03', 'JUAL-0426', 'HPP penjualan Toko Berkah', 6483120, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0125', '2026-04-03', '05.1101', 'Harga Pokok Penjualan', 6483120, 0, 'Belum'),
    ('GL0426AD0125', '2026-04-03', '01.1301', 'Persediaan Barang Dagang', 0, 6483120, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0126', '2026-04-06', 'BELI-0426', 'Pembelian dari PT Indo Grosir', 7196263, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0126', '2026-04-06', '01.1301', 'Persediaan Barang Dagang', 6483120, 0, 'Belum'),
    ('GL0426AD0126', '2026-04-06', '01.1402', 'PPN Masukan', 713143, 0, 'Belum'),
    ('GL0426AD0126', '2026-04-06', '02.1101', 'Hutang Dagang', 0, 7196263, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0127', '2026-04-09', 'KAS-0426', 'Penjualan tunai toko', 4219600, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0127', '2026-04-09', '01.1101', 'Kas', 4219600, 0, 'Belum'),
    ('GL0426AD0127', '2026-04-09', '04.1101', 'Penjualan', 0, 4219600, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0128', '2026-04-14', 'PIUT-0426', 'Pelunasan piutang Toko Berkah', 10582740, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0128', '2026-04-14', '01.1104', 'Bank BCA', 10582740, 0, 'Belum'),
    ('GL0426AD0128', '2026-04-14', '01.1201', 'Piutang Dagang', 0, 10582740, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0129', '2026-04-18', 'HUT-0426', 'Pembayaran hutang PT Indo Grosir', 7196263, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0129', '2026-04-18', '02.1101', 'Hutang Dagang', 7196263, 0, 'Belum'),
    ('GL0426AD0129', '2026-04-18', '01.1104', 'Bank BCA', 0, 7196263, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0130', '2026-04-25', 'GAJI-0426', 'Gaji karyawan bulan 04/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0130', '2026-04-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0426AD0130', '2026-04-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0426AD0131', '2026-04-30', 'PLN-0426', 'Bayar listrik gudang', 1013000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0426AD0131', '2026-04-30', '06.1102', 'Biaya Listrik, Air dan Telepon', 1013000, 0, 'Belum'),
    ('GL0426AD0131', '2026-04-30', '01.1101', 'Kas', 0, 1013000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0132', '2026-05-03', 'JUAL-0526', 'Penjualan Toko Berkah', 9246300, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0132', '2026-05-03', '01.1201', 'Piutang Dagang', 9246300, 0, 'Belum'),
    ('GL0526AD0132', '2026-05-03', '04.1101', 'Penjualan', 0, 8330000, 'Belum'),
    ('GL0526AD0132', '2026-05-03', '02.1201', 'PPN Keluaran', 0, 916300, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0133', '2026-05-03', 'JUAL-0526', 'HPP penjualan Toko Berkah', 5664400, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0133', '2026-05-03', '05.1101', 'Harga Pokok Penjualan', 5664400, 0, 'Belum'),
    ('GL0526AD0133', '2026-05-03', '01.1301', 'Persediaan Barang Dagang', 0, 5664400, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0134', '2026-05-06', 'BELI-0526', 'Pembelian dari PT Indo Grosir', 6287484, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0134', '2026-05-06', '01.1301', 'Persediaan Barang Dagang', 5664400, 0, 'Belum'),
    ('GL0526AD0134', '2026-05-06', '01.1402', 'PPN Masukan', 623084, 0, 'Belum'),
    ('GL0526AD0134', '2026-05-06', '02.1101', 'Hutang Dagang', 0, 6287484, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0135', '2026-05-09', 'KAS-0526', 'Penjualan tunai toko', 7544600, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0135', '2026-05-09', '01.1101', 'Kas', 7544600, 0, 'Belum'),
    ('GL0526AD0135', '2026-05-09', '04.1101', 'Penjualan', 0, 7544600, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0136', '2026-05-14', 'PIUT-0526', 'Pelunasan piutang Toko Berkah', 9246300, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0136', '2026-05-14', '01.1104', 'Bank BCA', 9246300, 0, 'Belum'),
    ('GL0526AD0136', '2026-05-14', '01.1201', 'Piutang Dagang', 0, 9246300, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0137', '2026-05-18', 'HUT-0526', 'Pembayaran hutang PT Indo Grosir', 6287484, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0137', '2026-05-18', '02.1101', 'Hutang Dagang', 6287484, 0, 'Belum'),
    ('GL0526AD0137', '2026-05-18', '01.1104', 'Bank BCA', 0, 6287484, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0138', '2026-05-25', 'GAJI-0526', 'Gaji karyawan bulan 05/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0138', '2026-05-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0526AD0138', '2026-05-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0526AD0139', '2026-05-31', 'PLN-0526', 'Bayar listrik gudang', 1011000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0526AD0139', '2026-05-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1011000.50, 0, 'Belum'),
    ('GL0526AD0139', '2026-05-31', '01.1101', 'Kas', 0, 1011000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0140', '2026-06-03', 'JUAL-0626', 'Penjualan UD Sumber Rejeki', 14996100, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0140', '2026-06-03', '01.1201', 'Piutang Dagang', 14996100, 0, 'Belum'),
    ('GL0626AD0140', '2026-06-03', '04.1101', 'Penjualan', 0, 13510000, 'Belum'),
    ('GL0626AD0140', '2026-06-03', '02.1201', 'PPN Keluaran', 0, 1486100, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0141', '2026-06-03', 'JUAL-0626', 'HPP penjualan UD Sumber Rejeki', 9186800, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0141', '2026-06-03', '05.1101', 'Harga Pokok Penjualan', 9186800, 0, 'Belum'),
    ('GL0626AD0141', '2026-06-03', '01.1301', 'Persediaan Barang Dagang', 0, 9186800, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0142', '2026-06-06', 'BELI-0626', 'Pembelian dari PT Indo Grosir', 10529238, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0142', '2026-06-06', '01.1301', 'Persediaan Barang Dagang', 9485800, 0, 'Belum'),
    ('GL0626AD0142', '2026-06-06', '01.1402', 'PPN Masukan', 1043438, 0, 'Belum'),
    ('GL0626AD0142', '2026-06-06', '02.1101', 'Hutang Dagang', 0, 10529238, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0143', '2026-06-09', 'KAS-0626', 'Penjualan tunai toko', 4041800, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0143', '2026-06-09', '01.1101', 'Kas', 4041800, 0, 'Belum'),
    ('GL0626AD0143', '2026-06-09', '04.1101', 'Penjualan', 0, 4041800, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0144', '2026-06-14', 'PIUT-0626', 'Pelunasan piutang UD Sumber Rejeki', 14996100, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0144', '2026-06-14', '01.1104', 'Bank BCA', 14996100, 0, 'Belum'),
    ('GL0626AD0144', '2026-06-14', '01.1201', 'Piutang Dagang', 0, 14996100, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0145', '2026-06-18', 'HUT-0626', 'Pembayaran hutang PT Indo Grosir', 10529238, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0145', '2026-06-18', '02.1101', 'Hutang Dagang', 10529238, 0, 'Belum'),
    ('GL0626AD0145', '2026-06-18', '01.1104', 'Bank BCA', 0, 10529238, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0146', '2026-06-25', 'GAJI-0626', 'Gaji karyawan bulan 06/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0146', '2026-06-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0626AD0146', '2026-06-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0147', '2026-06-30', 'PLN-0626', 'Bayar listrik gudang', 1025000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0147', '2026-06-30', '06.1102', 'Biaya Listrik, Air dan Telepon', 1025000, 0, 'Belum'),
    ('GL0626AD0147', '2026-06-30', '01.1101', 'Kas', 0, 1025000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0148', '2026-06-30', 'Stock Opname', 'Stock Opname', 299000, 'py', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0148', '2026-06-30', '05.1103', 'Selisih Persediaan', 299000, 0, 'Belum'),
    ('GL0626AD0148', '2026-06-30', '01.1301', 'Persediaan Barang Dagang', 0, 299000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0149', '2026-06-30', 'SST-0626', 'Penyusutan peralatan semester', 1750000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0149', '2026-06-30', '06.1106', 'Biaya Penyusutan', 1750000, 0, 'Belum'),
    ('GL0626AD0149', '2026-06-30', '01.2201', 'Akumulasi Penyusutan Peralatan', 0, 1750000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0150', '2026-07-03', 'JUAL-0726', 'Penjualan Toko Makmur Jaya', 23163924, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0150', '2026-07-03', '01.1201', 'Piutang Dagang', 23163924, 0, 'Belum'),
    ('GL0726AD0150', '2026-07-03', '04.1101', 'Penjualan', 0, 20868400, 'Belum'),
    ('GL0726AD0150', '2026-07-03', '02.1201', 'PPN Keluaran', 0, 2295524, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0151', '2026-07-03', 'JUAL-0726', 'HPP penjualan Toko Makmur Jaya', 14190512, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0151', '2026-07-03', '05.1101', 'Harga Pokok Penjualan', 14190512, 0, 'Belum'),
    ('GL0726AD0151', '2026-07-03', '01.1301', 'Persediaan Barang Dagang', 0, 14190512, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0152', '2026-07-06', 'BELI-0726', 'Pembelian dari CV Maju Bersama', 15751468, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0152', '2026-07-06', '01.1301', 'Persediaan Barang Dagang', 14190512, 0, 'Belum'),
    ('GL0726AD0152', '2026-07-06', '01.1402', 'PPN Masukan', 1560956, 0, 'Belum'),
    ('GL0726AD0152', '2026-07-06', '02.1101', 'Hutang Dagang', 0, 15751468, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0153', '2026-07-09', 'KAS-0726', 'Penjualan tunai toko', 5993400, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0153', '2026-07-09', '01.1101', 'Kas', 5993400, 0, 'Belum'),
    ('GL0726AD0153', '2026-07-09', '04.1101', 'Penjualan', 0, 5993400, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0154', '2026-07-14', 'PIUT-0726', 'Pelunasan piutang Toko Makmur Jaya', 23163924, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0154', '2026-07-14', '01.1104', 'Bank BCA', 23163924, 0, 'Belum'),
    ('GL0726AD0154', '2026-07-14', '01.1201', 'Piutang Dagang', 0, 23163924, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0155', '2026-07-18', 'HUT-0726', 'Pembayaran hutang CV Maju Bersama', 15751468, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0155', '2026-07-18', '02.1101', 'Hutang Dagang', 15751468, 0, 'Belum'),
    ('GL0726AD0155', '2026-07-18', '01.1104', 'Bank BCA', 0, 15751468, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0156', '2026-07-25', 'GAJI-0726', 'Gaji karyawan bulan 07/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0156', '2026-07-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0726AD0156', '2026-07-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0726AD0157', '2026-07-31', 'PLN-0726', 'Bayar listrik gudang', 1503000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0726AD0157', '2026-07-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1503000.50, 0, 'Belum'),
    ('GL0726AD0157', '2026-07-31', '01.1101', 'Kas', 0, 1503000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0158', '2026-08-03', 'JUAL-0826', 'Penjualan UD Sumber Rejeki', 6379170, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0158', '2026-08-03', '01.1201', 'Piutang Dagang', 6379170, 0, 'Belum'),
    ('GL0826AD0158', '2026-08-03', '04.1101', 'Penjualan', 0, 5747000, 'Belum'),
    ('GL0826AD0158', '2026-08-03', '02.1201', 'PPN Keluaran', 0, 632170, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0159', '2026-08-03', 'JUAL-0826', 'HPP penjualan UD Sumber Rejeki', 3907960, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0159', '2026-08-03', '05.1101', 'Harga Pokok Penjualan', 3907960, 0, 'Belum'),
    ('GL0826AD0159', '2026-08-03', '01.1301', 'Persediaan Barang Dagang', 0, 3907960, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0160', '2026-08-06', 'BELI-0826', 'Pembelian dari UD Tani Subur', 4337836, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0160', '2026-08-06', '01.1301', 'Persediaan Barang Dagang', 3907960, 0, 'Belum'),
    ('GL0826AD0160', '2026-08-06', '01.1402', 'PPN Masukan', 429876, 0, 'Belum'),
    ('GL0826AD0160', '2026-08-06', '02.1101', 'Hutang Dagang', 0, 4337836, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0161', '2026-08-09', 'KAS-0826', 'Penjualan tunai toko', 4349800, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0161', '2026-08-09', '01.1101', 'Kas', 4349800, 0, 'Belum'),
    ('GL0826AD0161', '2026-08-09', '04.1101', 'Penjualan', 0, 4349800, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0162', '2026-08-14', 'PIUT-0826', 'Pelunasan piutang UD Sumber Rejeki', 6379170, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0162', '2026-08-14', '01.1104', 'Bank BCA', 6379170, 0, 'Belum'),
    ('GL0826AD0162', '2026-08-14', '01.1201', 'Piutang Dagang', 0, 6379170, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0163', '2026-08-18', 'HUT-0826', 'Pembayaran hutang UD Tani Subur', 4337836, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0163', '2026-08-18', '02.1101', 'Hutang Dagang', 4337836, 0, 'Belum'),
    ('GL0826AD0163', '2026-08-18', '01.1104', 'Bank BCA', 0, 4337836, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0164', '2026-08-25', 'GAJI-0826', 'Gaji karyawan bulan 08/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0164', '2026-08-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL0826AD0164', '2026-08-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0826AD0165', '2026-08-31', 'PLN-0826', 'Bayar listrik gudang', 1056000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0826AD0165', '2026-08-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1056000, 0, 'Belum'),
    ('GL0826AD0165', '2026-08-31', '01.1101', 'Kas', 0, 1056000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0166', '2026-09-03', 'JUAL-0926', 'Penjualan CV Ma''ruf Abadi', 7709394, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0166', '2026-09-03', '01.1201', 'Piutang Dagang', 7709394, 0, 'Belum'),
    ('GL0926AD0166', '2026-09-03', '04.1101', 'Penjualan', 0, 6945400, 'Belum'),
    ('GL0926AD0166', '2026-09-03', '02.1201', 'PPN Keluaran', 0, 763994, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0167', '2026-09-03', 'JUAL-0926', 'HPP penjualan CV Ma''ruf Abadi', 4722872, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0167', '2026-09-03', '05.1101', 'Harga Pokok Penjualan', 4722872, 0, 'Belum'),
    ('GL0926AD0167', '2026-09-03', '01.1301', 'Persediaan Barang Dagang', 0, 4722872, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0168', '2026-09-06', 'BELI-0926', 'Pembelian dari UD Tani Subur', 5566508, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0168', '2026-09-06', '01.1301', 'Persediaan Barang Dagang', 5014872, 0, 'Belum'),
    ('GL0926AD0168', '2026-09-06', '01.1402', 'PPN Masukan', 551636, 0, 'Belum'),
    ('GL0926AD0168', '2026-09-06', '02.1101', 'Hutang Dagang', 0, 5566508, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0169', '2026-09-09', 'KAS-0926', 'Penjualan tunai toko', 3063200, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0169', '2026-09-09', '01.1101', 'Kas', 3063200, 0, 'Belum'),
    ('GL0926AD0169', '2026-09-09', '04.1101', 'Penjualan', 0, 3063200, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0170', '2026-09-14', 'PIUT-0926', 'Pelunasan piutang CV Ma''ruf Abadi', 7709394, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0170', '2026-09-14', '01.1104', 'Bank BCA', 7709394, 0, 'Belum'),
    ('GL0926AD0170', '2026-09-14', '01.1201', 'Piutang Dagang', 0, 7709394, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0926AD0171', '2026-09-18', 'HUT-0926', 'Pembayaran hutang UD Tani Subur', 5566508, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0926AD0171', '2026-09-18', '02.1101', 'Hutang Dagang', 5566508, 0, 'Belum'),
    ('GL0926AD0171', '2026-09-18', '01.1104', 'Bank BCA', 0, 5566508, 'Belum');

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

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0175', '2026-10-03', 'JUAL-1026', 'Penjualan PT Sinar Terang', 14099442, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0175', '2026-10-03', '01.1201', 'Piutang Dagang', 14099442, 0, 'Belum'),
    ('GL1026AD0175', '2026-10-03', '04.1101', 'Penjualan', 0, 12702200, 'Belum'),
    ('GL1026AD0175', '2026-10-03', '02.1201', 'PPN Keluaran', 0, 1397242, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0176', '2026-10-03', 'JUAL-1026', 'HPP penjualan PT Sinar Terang', 8637496, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0176', '2026-10-03', '05.1101', 'Harga Pokok Penjualan', 8637496, 0, 'Belum'),
    ('GL1026AD0176', '2026-10-03', '01.1301', 'Persediaan Barang Dagang', 0, 8637496, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0177', '2026-10-06', 'BELI-1026', 'Pembelian dari UD Tani Subur', 9587621, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0177', '2026-10-06', '01.1301', 'Persediaan Barang Dagang', 8637496, 0, 'Belum'),
    ('GL1026AD0177', '2026-10-06', '01.1402', 'PPN Masukan', 950125, 0, 'Belum'),
    ('GL1026AD0177', '2026-10-06', '02.1101', 'Hutang Dagang', 0, 9587621, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0178', '2026-10-09', 'KAS-1026', 'Penjualan tunai toko', 5402600, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0178', '2026-10-09', '01.1101', 'Kas', 5402600, 0, 'Belum'),
    ('GL1026AD0178', '2026-10-09', '04.1101', 'Penjualan', 0, 5402600, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0179', '2026-10-14', 'PIUT-1026', 'Pelunasan piutang PT Sinar Terang', 14099442, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0179', '2026-10-14', '01.1104', 'Bank BCA', 14099442, 0, 'Belum'),
    ('GL1026AD0179', '2026-10-14', '01.1201', 'Piutang Dagang', 0, 14099442, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0180', '2026-10-18', 'HUT-1026', 'Pembayaran hutang UD Tani Subur', 9587621, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0180', '2026-10-18', '02.1101', 'Hutang Dagang', 9587621, 0, 'Belum'),
    ('GL1026AD0180', '2026-10-18', '01.1104', 'Bank BCA', 0, 9587621, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0181', '2026-10-25', 'GAJI-1026', 'Gaji karyawan bulan 10/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0181', '2026-10-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL1026AD0181', '2026-10-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1026AD0182', '2026-10-31', 'PLN-1026', 'Bayar listrik gudang', 1477000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1026AD0182', '2026-10-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1477000, 0, 'Belum'),
    ('GL1026AD0182', '2026-10-31', '01.1101', 'Kas', 0, 1477000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0183', '2026-11-03', 'JUAL-1126', 'Penjualan Toko Berkah', 6477072, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0183', '2026-11-03', '01.1201', 'Piutang Dagang', 6477072, 0, 'Belum'),
    ('GL1126AD0183', '2026-11-03', '04.1101', 'Penjualan', 0, 5835200, 'Belum'),
    ('GL1126AD0183', '2026-11-03', '02.1201', 'PPN Keluaran', 0, 641872, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0184', '2026-11-03', 'JUAL-1126', 'HPP penjualan Toko Berkah', 3967936, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0184', '2026-11-03', '05.1101', 'Harga Pokok Penjualan', 3967936, 0, 'Belum'),
    ('GL1126AD0184', '2026-11-03', '01.1301', 'Persediaan Barang Dagang', 0, 3967936, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0185', '2026-11-06', 'BELI-1126', 'Pembelian dari PT Indo Grosir', 4404409, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0185', '2026-11-06', '01.1301', 'Persediaan Barang Dagang', 3967936, 0, 'Belum'),
    ('GL1126AD0185', '2026-11-06', '01.1402', 'PPN Masukan', 436473, 0, 'Belum'),
    ('GL1126AD0185', '2026-11-06', '02.1101', 'Hutang Dagang', 0, 4404409, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0186', '2026-11-09', 'KAS-1126', 'Penjualan tunai toko', 5657400, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0186', '2026-11-09', '01.1101', 'Kas', 5657400, 0, 'Belum'),
    ('GL1126AD0186', '2026-11-09', '04.1101', 'Penjualan', 0, 5657400, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0187', '2026-11-14', 'PIUT-1126', 'Pelunasan piutang Toko Berkah', 6477072, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0187', '2026-11-14', '01.1104', 'Bank BCA', 6477072, 0, 'Belum'),
    ('GL1126AD0187', '2026-11-14', '01.1201', 'Piutang Dagang', 0, 6477072, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0188', '2026-11-18', 'HUT-1126', 'Pembayaran hutang PT Indo Grosir', 4404409, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0188', '2026-11-18', '02.1101', 'Hutang Dagang', 4404409, 0, 'Belum'),
    ('GL1126AD0188', '2026-11-18', '01.1104', 'Bank BCA', 0, 4404409, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0189', '2026-11-25', 'GAJI-1126', 'Gaji karyawan bulan 11/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0189', '2026-11-25', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL1126AD0189', '2026-11-25', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1126AD0190', '2026-11-30', 'PLN-1126', 'Bayar listrik gudang', 936000.50, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1126AD0190', '2026-11-30', '06.1102', 'Biaya Listrik, Air dan Telepon', 936000.50, 0, 'Belum'),
    ('GL1126AD0190', '2026-11-30', '01.1101', 'Kas', 0, 936000.50, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0191', '2026-12-03', 'JUAL-1226', 'Penjualan Toko Makmur Jaya', 27546204, 'pj', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0191', '2026-12-03', '01.1201', 'Piutang Dagang', 27546204, 0, 'Belum'),
    ('GL1226AD0191', '2026-12-03', '04.1101', 'Penjualan', 0, 24816400, 'Belum'),
    ('GL1226AD0191', '2026-12-03', '02.1201', 'PPN Keluaran', 0, 2729804, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0192', '2026-12-03', 'JUAL-1226', 'HPP penjualan Toko Makmur Jaya', 16875152, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0192', '2026-12-03', '05.1101', 'Harga Pokok Penjualan', 16875152, 0, 'Belum'),
    ('GL1226AD0192', '2026-12-03', '01.1301', 'Persediaan Barang Dagang', 0, 16875152, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0193', '2026-12-06', 'BELI-1226', 'Pembelian dari CV Maju Bersama', 18987829, 'pb', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0193', '2026-12-06', '01.1301', 'Persediaan Barang Dagang', 17106152, 0, 'Belum'),
    ('GL1226AD0193', '2026-12-06', '01.1402', 'PPN Masukan', 1881677, 0, 'Belum'),
    ('GL1226AD0193', '2026-12-06', '02.1101', 'Hutang Dagang', 0, 18987829, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0194', '2026-12-09', 'KAS-1226', 'Penjualan tunai toko', 2912000, 'kas', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0194', '2026-12-09', '01.1101', 'Kas', 2912000, 0, 'Belum'),
    ('GL1226AD0194', '2026-12-09', '04.1101', 'Penjualan', 0, 2912000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0195', '2026-12-12', 'PIUT-1226', 'Pelunasan piutang Toko Makmur Jaya', 27546204, 'pt', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0195', '2026-12-12', '01.1104', 'Bank BCA', 27546204, 0, 'Belum'),
    ('GL1226AD0195', '2026-12-12', '01.1201', 'Piutang Dagang', 0, 27546204, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0196', '2026-12-12', 'HUT-1226', 'Pembayaran hutang CV Maju Bersama', 18987829, 'ht', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0196', '2026-12-12', '02.1101', 'Hutang Dagang', 18987829, 0, 'Belum'),
    ('GL1226AD0196', '2026-12-12', '01.1104', 'Bank BCA', 0, 18987829, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0197', '2026-12-12', 'GAJI-1226', 'Gaji karyawan bulan 12/2026', 6500000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0197', '2026-12-12', '06.1101', 'Biaya Gaji Karyawan', 6500000, 0, 'Belum'),
    ('GL1226AD0197', '2026-12-12', '01.1104', 'Bank BCA', 0, 6500000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0198', '2026-12-12', 'PLN-1226', 'Bayar listrik gudang', 1310000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0198', '2026-12-12', '06.1102', 'Biaya Listrik, Air dan Telepon', 1310000, 0, 'Belum'),
    ('GL1226AD0198', '2026-12-12', '01.1101', 'Kas', 0, 1310000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0199', '2026-12-12', 'Stock Opname', 'Stock Opname', 231000, 'py', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0199', '2026-12-12', '05.1103', 'Selisih Persediaan', 231000, 0, 'Belum'),
    ('GL1226AD0199', '2026-12-12', '01.1301', 'Persediaan Barang Dagang', 0, 231000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0200', '2026-12-12', 'SST-1226', 'Penyusutan peralatan semester', 1750000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0200', '2026-12-12', '06.1106', 'Biaya Penyusutan', 1750000, 0, 'Belum'),
    ('GL1226AD0200', '2026-12-12', '01.2201', 'Akumulasi Penyusutan Peralatan', 0, 1750000, 'Belum');

-- Running totals moved by the journals above, as posting moves them (each
-- account by its lines, the current-year profit account by the result lines).
UPDATE coa SET debet1 = debet1 + 166340000, kredit1 = kredit1 + 28163005.50, saldo1 = saldo1 + 138176994.50 WHERE perkiraan = '01.1101';
UPDATE coa SET debet1 = debet1 + 462470490, kredit1 = kredit1 + 404988833, saldo1 = saldo1 + 57481657 WHERE perkiraan = '01.1104';
UPDATE coa SET debet1 = debet1 + 40000000, saldo1 = saldo1 + 40000000 WHERE perkiraan = '01.1105';
UPDATE coa SET debet1 = debet1 + 372470490, kredit1 = kredit1 + 372470490, saldo1 = saldo1 + 0 WHERE perkiraan = '01.1201';
UPDATE coa SET debet1 = debet1 + 350170120, kredit1 = kredit1 + 230170120, saldo1 = saldo1 + 120000000 WHERE perkiraan = '01.1301';
UPDATE coa SET debet1 = debet1 + 25318713, saldo1 = saldo1 + 25318713 WHERE perkiraan = '01.1402';
UPDATE coa SET debet1 = debet1 + 35000000, saldo1 = saldo1 + 35000000 WHERE perkiraan = '01.2101';
UPDATE coa SET kredit1 = kredit1 + 7000000, saldo1 = saldo1 - 7000000 WHERE perkiraan = '01.2201';
UPDATE coa SET debet1 = debet1 + 255488833, kredit1 = kredit1 + 300488833, saldo1 = saldo1 + 45000000 WHERE perkiraan = '02.1101';
UPDATE coa SET kredit1 = kredit1 + 36911490, saldo1 = saldo1 + 36911490 WHERE perkiraan = '02.1201';
UPDATE coa SET kredit1 = kredit1 + 255000000, saldo1 = saldo1 + 255000000 WHERE perkiraan = '03.1101';
UPDATE coa SET saldo1 = saldo1 + 72065874.50, kredit1 = saldo1 + 72065874.50 WHERE perkiraan = '03.1202';
UPDATE coa SET kredit1 = kredit1 + 486899000, saldo1 = saldo1 + 486899000 WHERE perkiraan = '04.1101';
UPDATE coa SET debet1 = debet1 + 228180120, saldo1 = saldo1 + 228180120 WHERE perkiraan = '05.1101';
UPDATE coa SET debet1 = debet1 + 1990000, saldo1 = saldo1 + 1990000 WHERE perkiraan = '05.1103';
UPDATE coa SET debet1 = debet1 + 149500000, saldo1 = saldo1 + 149500000 WHERE perkiraan = '06.1101';
UPDATE coa SET debet1 = debet1 + 28163005.50, saldo1 = saldo1 + 28163005.50 WHERE perkiraan = '06.1102';
UPDATE coa SET debet1 = debet1 + 7000000, saldo1 = saldo1 + 7000000 WHERE perkiraan = '06.1106';
UPDATE hitung SET GL = 200 WHERE user_id = 'AD';
