-- Sample company: the chart of accounts of a trading business, the linking
-- accounts and two journals of January 2026 (cash paid into the bank, the
-- electricity bill; the cash sale of 15 January is a sale document of the
-- history, tools/samplegen.cpp). The running totals below are exactly what
-- posting those journals gives; the ledger tests check that they agree.

-- AKTIVA
INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, tingkat, grup2, grup3, sak) VALUES
    ('01.1000', 'AKTIVA LANCAR', 'AKTIVA', 'n', '1', 'G', '', '', 'AKTIVA'),
    ('01.1100', 'KAS DAN BANK', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA LANCAR', '', 'AKTIVA'),
    ('01.1101', 'Kas', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'KAS DAN BANK', 'AKTIVA'),
    ('01.1102', 'Kas Kecil', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'KAS DAN BANK', 'AKTIVA'),
    ('01.1103', 'Kas Toko', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'KAS DAN BANK', 'AKTIVA'),
    ('01.1104', 'Bank BCA', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'KAS DAN BANK', 'AKTIVA'),
    ('01.1105', 'Bank Mandiri', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'KAS DAN BANK', 'AKTIVA'),
    ('01.1200', 'PIUTANG', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA LANCAR', '', 'AKTIVA'),
    ('01.1201', 'Piutang Dagang', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PIUTANG', 'AKTIVA'),
    ('01.1202', 'Piutang Giro (BG Diterima)', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PIUTANG', 'AKTIVA'),
    ('01.1203', 'Piutang Kartu Kredit', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PIUTANG', 'AKTIVA'),
    ('01.1204', 'Piutang Lain-lain', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PIUTANG', 'AKTIVA'),
    ('01.1300', 'PERSEDIAAN', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA LANCAR', '', 'AKTIVA'),
    ('01.1301', 'Persediaan Barang Dagang', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PERSEDIAAN', 'AKTIVA'),
    ('01.1302', 'Persediaan Dalam Proses', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PERSEDIAAN', 'AKTIVA'),
    ('01.1400', 'UANG MUKA DAN PAJAK DIBAYAR DIMUKA', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA LANCAR', '', 'AKTIVA'),
    ('01.1401', 'Uang Muka Pembelian', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'UANG MUKA DAN PAJAK DIBAYAR DIMUKA', 'AKTIVA'),
    ('01.1402', 'PPN Masukan', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'UANG MUKA DAN PAJAK DIBAYAR DIMUKA', 'AKTIVA'),
    ('01.1403', 'Sewa Dibayar Dimuka', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'UANG MUKA DAN PAJAK DIBAYAR DIMUKA', 'AKTIVA'),
    ('01.2000', 'AKTIVA TETAP', 'AKTIVA', 'n', '1', 'G', '', '', 'AKTIVA'),
    ('01.2100', 'ASET TETAP', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA TETAP', '', 'AKTIVA'),
    ('01.2101', 'Peralatan Kantor', 'AKTIVA', 'n', '1', 'D', 'AKTIVA TETAP', 'ASET TETAP', 'AKTIVA'),
    ('01.2102', 'Kendaraan', 'AKTIVA', 'n', '1', 'D', 'AKTIVA TETAP', 'ASET TETAP', 'AKTIVA'),
    ('01.2103', 'Bangunan Gudang', 'AKTIVA', 'n', '1', 'D', 'AKTIVA TETAP', 'ASET TETAP', 'AKTIVA'),
    ('01.2200', 'AKUMULASI PENYUSUTAN', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA TETAP', '', 'AKTIVA'),
    ('01.2201', 'Akumulasi Penyusutan Peralatan', 'AKTIVA', 'n', '1', 'D', 'AKTIVA TETAP', 'AKUMULASI PENYUSUTAN', 'AKTIVA'),
    ('01.2202', 'Akumulasi Penyusutan Kendaraan', 'AKTIVA', 'n', '1', 'D', 'AKTIVA TETAP', 'AKUMULASI PENYUSUTAN', 'AKTIVA'),
    ('01.2203', 'Akumulasi Penyusutan Bangunan', 'AKTIVA', 'n', '1', 'D', 'AKTIVA TETAP', 'AKUMULASI PENYUSUTAN', 'AKTIVA');

-- HUTANG
INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, tingkat, grup2, grup3, sak) VALUES
    ('02.1000', 'HUTANG LANCAR', 'HUTANG', 'n', '1', 'G', '', '', 'HUTANG'),
    ('02.1100', 'HUTANG USAHA', 'HUTANG', 'n', '1', 'SG', 'HUTANG LANCAR', '', 'HUTANG'),
    ('02.1101', 'Hutang Dagang', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG USAHA', 'HUTANG'),
    ('02.1102', 'Hutang BG (BG Diberikan)', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG USAHA', 'HUTANG'),
    ('02.1103', 'Uang Muka Penjualan', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG USAHA', 'HUTANG'),
    ('02.1200', 'HUTANG PAJAK', 'HUTANG', 'n', '1', 'SG', 'HUTANG LANCAR', '', 'HUTANG'),
    ('02.1201', 'PPN Keluaran', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG PAJAK', 'HUTANG'),
    ('02.1202', 'Hutang PPh 21', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG PAJAK', 'HUTANG'),
    ('02.1300', 'HUTANG LAIN-LAIN', 'HUTANG', 'n', '1', 'SG', 'HUTANG LANCAR', '', 'HUTANG'),
    ('02.1301', 'Hutang Gaji', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG LAIN-LAIN', 'HUTANG'),
    ('02.1302', 'Hutang Voucher Pelanggan', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG LAIN-LAIN', 'HUTANG'),
    ('02.2000', 'HUTANG JANGKA PANJANG', 'HUTANG', 'n', '1', 'G', '', '', 'HUTANG'),
    ('02.2100', 'HUTANG BANK', 'HUTANG', 'n', '1', 'SG', 'HUTANG JANGKA PANJANG', '', 'HUTANG'),
    ('02.2101', 'Kredit Investasi Bank BCA', 'HUTANG', 'n', '1', 'D', 'HUTANG JANGKA PANJANG', 'HUTANG BANK', 'HUTANG');

-- MODAL
INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, tingkat, grup2, grup3, sak) VALUES
    ('03.1000', 'MODAL', 'MODAL', 'n', '1', 'G', '', '', 'MODAL'),
    ('03.1100', 'MODAL PEMILIK', 'MODAL', 'n', '1', 'SG', 'MODAL', '', 'MODAL'),
    ('03.1101', 'Modal Disetor', 'MODAL', 'n', '1', 'D', 'MODAL', 'MODAL PEMILIK', 'MODAL'),
    ('03.1102', 'Prive', 'MODAL', 'n', '1', 'D', 'MODAL', 'MODAL PEMILIK', 'MODAL'),
    ('03.1200', 'LABA', 'MODAL', 'n', '1', 'SG', 'MODAL', '', 'MODAL'),
    ('03.1201', 'Laba Ditahan', 'MODAL', 'n', '1', 'D', 'MODAL', 'LABA', 'MODAL'),
    ('03.1202', 'Laba Tahun Berjalan', 'MODAL', 'n', 'd', 'D', 'MODAL', 'LABA', 'MODAL');

-- PENDAPATAN
INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, tingkat, grup2, grup3, sak) VALUES
    ('04.1000', 'PENDAPATAN USAHA', 'PENDAPATAN', 'r', 'a', 'G', '', '', 'PENDAPATAN'),
    ('04.1100', 'PENJUALAN', 'PENDAPATAN', 'r', 'a', 'SG', 'PENDAPATAN USAHA', '', 'PENDAPATAN'),
    ('04.1101', 'Penjualan', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN USAHA', 'PENJUALAN', 'PENDAPATAN'),
    ('04.1102', 'Retur Penjualan', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN USAHA', 'PENJUALAN', 'PENDAPATAN'),
    ('04.1103', 'Potongan Penjualan', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN USAHA', 'PENJUALAN', 'PENDAPATAN'),
    ('04.1200', 'PENDAPATAN LAIN-LAIN', 'PENDAPATAN', 'r', 'a', 'SG', 'PENDAPATAN USAHA', '', 'PENDAPATAN'),
    ('04.1201', 'Pendapatan Ongkos Kirim', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN USAHA', 'PENDAPATAN LAIN-LAIN', 'PENDAPATAN'),
    ('04.1202', 'Pendapatan Bunga Bank', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN USAHA', 'PENDAPATAN LAIN-LAIN', 'PENDAPATAN'),
    ('04.1203', 'Pendapatan Lain-lain', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN USAHA', 'PENDAPATAN LAIN-LAIN', 'PENDAPATAN');

-- HPP
INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, tingkat, grup2, grup3, sak) VALUES
    ('05.1000', 'HARGA POKOK PENJUALAN', 'HPP', 'r', 'b', 'G', '', '', 'HARGA POKOK PENJUALAN'),
    ('05.1100', 'HPP BARANG DAGANG', 'HPP', 'r', 'b', 'SG', 'HARGA POKOK PENJUALAN', '', 'HARGA POKOK PENJUALAN'),
    ('05.1101', 'Harga Pokok Penjualan', 'HPP', 'r', 'b', 'D', 'HARGA POKOK PENJUALAN', 'HPP BARANG DAGANG', 'HARGA POKOK PENJUALAN'),
    ('05.1102', 'Ongkos Angkut Pembelian', 'HPP', 'r', 'b', 'D', 'HARGA POKOK PENJUALAN', 'HPP BARANG DAGANG', 'HARGA POKOK PENJUALAN'),
    ('05.1103', 'Selisih Persediaan', 'HPP', 'r', 'b', 'D', 'HARGA POKOK PENJUALAN', 'HPP BARANG DAGANG', 'HARGA POKOK PENJUALAN'),
    ('05.1104', 'Potongan Pembelian', 'HPP', 'r', 'b', 'D', 'HARGA POKOK PENJUALAN', 'HPP BARANG DAGANG', 'HARGA POKOK PENJUALAN');

-- BIAYA
INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, tingkat, grup2, grup3, sak) VALUES
    ('06.1000', 'BIAYA OPERASIONAL', 'BIAYA', 'r', 'c', 'G', '', '', 'BIAYA'),
    ('06.1100', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA', 'r', 'c', 'SG', 'BIAYA OPERASIONAL', '', 'BIAYA'),
    ('06.1101', 'Biaya Gaji Karyawan', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('06.1102', 'Biaya Listrik, Air dan Telepon', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('06.1103', 'Biaya Sewa Gedung', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('06.1104', 'Biaya Transportasi', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('06.1105', 'Biaya Perlengkapan Kantor', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('06.1106', 'Biaya Penyusutan', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('06.1107', 'Biaya Administrasi Bank', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('06.1108', 'Biaya Voucher Pelanggan', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('06.1109', 'Biaya PPh Final', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('06.1200', 'BIAYA PENJUALAN', 'BIAYA', 'r', 'c', 'SG', 'BIAYA OPERASIONAL', '', 'BIAYA'),
    ('06.1201', 'Biaya Iklan dan Promosi', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA PENJUALAN', 'BIAYA'),
    ('06.1202', 'Biaya Pengiriman Barang', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA PENJUALAN', 'BIAYA'),
    ('06.1203', 'Biaya Komisi Salesman', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA PENJUALAN', 'BIAYA');

-- Linking accounts of the posting documents.
INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES
    ('kas', '01.1101', 'Kas'),
    ('rl', '03.1202', 'Laba Tahun Berjalan'),
    ('umb', '01.1401', 'Uang Muka Pembelian'),
    ('umj', '02.1103', 'Uang Muka Penjualan'),
    ('bkb', '05.1102', 'Ongkos Angkut Pembelian'),
    ('bkj', '04.1201', 'Pendapatan Ongkos Kirim'),
    ('pb', '01.1402', 'PPN Masukan'),
    ('pj', '02.1201', 'PPN Keluaran'),
    ('bg', '01.1202', 'Piutang Giro (BG Diterima)'),
    ('hg', '02.1102', 'Hutang BG (BG Diberikan)'),
    ('ag', '06.1107', 'Biaya Administrasi Bank');

-- Linking accounts of cashier sales and customer vouchers.
INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES
    ('kas', '01.1103', 'Kas Toko'),
    ('dsk', '04.1103', 'Potongan Penjualan'),
    ('dbt', '01.1104', 'Bank BCA'),
    ('krd', '01.1203', 'Piutang Kartu Kredit'),
    ('lln', '01.1204', 'Piutang Lain-lain'),
    ('ppn', '02.1201', 'PPN Keluaran'),
    ('vch', '02.1302', 'Hutang Voucher Pelanggan'),
    ('bvc', '06.1108', 'Biaya Voucher Pelanggan');

-- The books run from 2 January 2025 (04_ledger_history.sql): 2026 carries on
-- from the balances 2025 closed with. The program keeps no closing journal:
-- the current-year profit account carries the result of every year.
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0126AD0001', '2026-01-02', 'STR-0126', 'Setor kas ke Bank Mandiri', 25000000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0126AD0001', '2026-01-02', '01.1105', 'Bank Mandiri', 25000000, 0, 'Belum'),
    ('GL0126AD0001', '2026-01-02', '01.1101', 'Kas', 0, 25000000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0126AD0003', '2026-01-31', 'PLN-0126', 'Bayar listrik gudang Januari 2026', 1250000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0126AD0003', '2026-01-31', '06.1102', 'Biaya Listrik, Air dan Telepon', 1250000, 0, 'Belum'),
    ('GL0126AD0003', '2026-01-31', '01.1104', 'Bank BCA', 0, 1250000, 'Belum');

-- Running totals of the journals above, moved as posting moves them: each
-- account by its lines, the current-year profit account by the result lines.
UPDATE coa SET kredit1 = kredit1 + 25000000, saldo1 = saldo1 - 25000000 WHERE perkiraan = '01.1101';
UPDATE coa SET kredit1 = kredit1 + 1250000, saldo1 = saldo1 - 1250000 WHERE perkiraan = '01.1104';
UPDATE coa SET debet1 = debet1 + 25000000, saldo1 = saldo1 + 25000000 WHERE perkiraan = '01.1105';
UPDATE coa SET debet1 = debet1 + 1250000, saldo1 = saldo1 + 1250000 WHERE perkiraan = '06.1102';
UPDATE coa SET saldo1 = saldo1 - 1250000, kredit1 = saldo1 - 1250000 WHERE perkiraan = '03.1202';
UPDATE hitung SET GL = 3 WHERE user_id = 'AD';
