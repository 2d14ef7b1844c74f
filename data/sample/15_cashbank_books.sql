-- Sample company: a week of cash and bank vouchers entered by Lina (LN), as
-- the voucher save writes them (voucher, contra lines, journal, running
-- totals by each account's group; revenue and expense lines also move the
-- current-year profit 03.1202, its kredit1 following its saldo1), and a BG
-- received and cleared by hand in the same week. They fill the cash, bank and
-- BG books of December 2026.
--
--   KM1226LN0001 07 Dec cash in   3,750,000.00: Modal 2,000,000.00, Ongkos Kirim 1,250,000.00, Lain-lain 500,000.00
--   KK1226LN0002 08 Dec cash out  1,360,000.50: Listrik 860,000.50, Transportasi 350,000.00, Perlengkapan 150,000.00
--   BM1226LN0001 09 Dec BCA in    2,125,000.00: Bunga Bank 125,000.00, Modal 2,000,000.00
--   BK1226LN0002 10 Dec Mandiri out 4,015,000.00: Adm. Bank 15,000.00, Sewa Gedung 4,000,000.00
--   BK1226LN0003 11 Dec BCA out     750,000.00: Iklan 750,000.00
--   BM1226LN0004 11 Dec Mandiri in  300,000.00: Lain-lain 300,000.00

INSERT INTO user1 (user_id, "User", Password, Flag, kelompok)
VALUES ('LN', 'Lina', 'lina2026',
        '11111111111111111111111111111111111111111111111111111111111', 'a');
INSERT INTO hitung (user_id) VALUES ('LN');

-- KM1226LN0001 / GL1226LN0001
INSERT INTO hkasbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi) VALUES
    ('KM1226LN0001', '2026-12-07', '-', 'Setoran modal dan pendapatan lain', 3750000, 0, 'i', '01.1101', 'Kas');
INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES
    ('KM1226LN0001', '2026-12-07', '03.1101', 'Modal Disetor', 0, 2000000),
    ('KM1226LN0001', '2026-12-07', '04.1201', 'Pendapatan Ongkos Kirim', 0, 1250000),
    ('KM1226LN0001', '2026-12-07', '04.1203', 'Pendapatan Lain-lain', 0, 500000);
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226LN0001', '2026-12-07', 'KM1226LN0001', 'Setoran modal dan pendapatan lain', 3750000, 'kas');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226LN0001', '2026-12-07', '01.1101', 'Kas', 3750000, 0, 'Belum'),
    ('GL1226LN0001', '2026-12-07', '03.1101', 'Modal Disetor', 0, 2000000, 'Belum'),
    ('GL1226LN0001', '2026-12-07', '04.1201', 'Pendapatan Ongkos Kirim', 0, 1250000, 'Belum'),
    ('GL1226LN0001', '2026-12-07', '04.1203', 'Pendapatan Lain-lain', 0, 500000, 'Belum');
UPDATE coa SET debet1 = debet1 + 3750000, saldo1 = saldo1 + 3750000 WHERE perkiraan = '01.1101';
UPDATE coa SET kredit1 = kredit1 + 2000000, saldo1 = saldo1 + 2000000 WHERE perkiraan = '03.1101';
UPDATE coa SET kredit1 = kredit1 + 1250000, saldo1 = saldo1 + 1250000 WHERE perkiraan = '04.1201';
UPDATE coa SET kredit1 = kredit1 + 500000, saldo1 = saldo1 + 500000 WHERE perkiraan = '04.1203';
UPDATE coa SET saldo1 = saldo1 + 1750000, kredit1 = saldo1 + 1750000 WHERE perkiraan = '03.1202';

-- KK1226LN0002 / GL1226LN0002
INSERT INTO hkasbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi) VALUES
    ('KK1226LN0002', '2026-12-08', 'NOTA-1208', 'Biaya operasional minggu kedua', 0, 1360000.50, 'o', '01.1101', 'Kas');
INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES
    ('KK1226LN0002', '2026-12-08', '06.1102', 'Biaya Listrik, Air dan Telepon', 860000.50, 0),
    ('KK1226LN0002', '2026-12-08', '06.1104', 'Biaya Transportasi', 350000, 0),
    ('KK1226LN0002', '2026-12-08', '06.1105', 'Biaya Perlengkapan Kantor', 150000, 0);
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226LN0002', '2026-12-08', 'KK1226LN0002', 'Biaya operasional minggu kedua', 1360000.50, 'kas');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226LN0002', '2026-12-08', '06.1102', 'Biaya Listrik, Air dan Telepon', 860000.50, 0, 'Belum'),
    ('GL1226LN0002', '2026-12-08', '06.1104', 'Biaya Transportasi', 350000, 0, 'Belum'),
    ('GL1226LN0002', '2026-12-08', '06.1105', 'Biaya Perlengkapan Kantor', 150000, 0, 'Belum'),
    ('GL1226LN0002', '2026-12-08', '01.1101', 'Kas', 0, 1360000.50, 'Belum');
UPDATE coa SET debet1 = debet1 + 860000.50, saldo1 = saldo1 + 860000.50 WHERE perkiraan = '06.1102';
UPDATE coa SET debet1 = debet1 + 350000, saldo1 = saldo1 + 350000 WHERE perkiraan = '06.1104';
UPDATE coa SET debet1 = debet1 + 150000, saldo1 = saldo1 + 150000 WHERE perkiraan = '06.1105';
UPDATE coa SET kredit1 = kredit1 + 1360000.50, saldo1 = saldo1 - 1360000.50 WHERE perkiraan = '01.1101';
UPDATE coa SET saldo1 = saldo1 - 1360000.50, kredit1 = saldo1 - 1360000.50 WHERE perkiraan = '03.1202';

-- BM1226LN0001 / GL1226LN0003 (Bank BCA)
INSERT INTO hbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi, kode_bank, nama_bank)
VALUES ('BM1226LN0001', '2026-12-09', 'RK-BCA-12', 'Bunga bank dan setoran modal', 2125000, 0, 'i', '01.1104',
        'Bank BCA', 'BCA', 'Bank BCA');
INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES
    ('BM1226LN0001', '2026-12-09', '04.1202', 'Pendapatan Bunga Bank', 0, 125000),
    ('BM1226LN0001', '2026-12-09', '03.1101', 'Modal Disetor', 0, 2000000);
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226LN0003', '2026-12-09', 'BM1226LN0001', 'Bunga bank dan setoran modal', 2125000, 'kas');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226LN0003', '2026-12-09', '01.1104', 'Bank BCA', 2125000, 0, 'Belum'),
    ('GL1226LN0003', '2026-12-09', '04.1202', 'Pendapatan Bunga Bank', 0, 125000, 'Belum'),
    ('GL1226LN0003', '2026-12-09', '03.1101', 'Modal Disetor', 0, 2000000, 'Belum');
UPDATE coa SET debet1 = debet1 + 2125000, saldo1 = saldo1 + 2125000 WHERE perkiraan = '01.1104';
UPDATE coa SET kredit1 = kredit1 + 125000, saldo1 = saldo1 + 125000 WHERE perkiraan = '04.1202';
UPDATE coa SET kredit1 = kredit1 + 2000000, saldo1 = saldo1 + 2000000 WHERE perkiraan = '03.1101';
UPDATE coa SET saldo1 = saldo1 + 125000, kredit1 = saldo1 + 125000 WHERE perkiraan = '03.1202';

-- BK1226LN0002 / GL1226LN0004 (Bank Mandiri)
INSERT INTO hbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi, kode_bank, nama_bank)
VALUES ('BK1226LN0002', '2026-12-10', 'SEWA-2026', 'Sewa gudang dan biaya bank', 0, 4015000, 'o', '01.1105',
        'Bank Mandiri', 'MDR', 'Bank Mandiri');
INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES
    ('BK1226LN0002', '2026-12-10', '06.1107', 'Biaya Administrasi Bank', 15000, 0),
    ('BK1226LN0002', '2026-12-10', '06.1103', 'Biaya Sewa Gedung', 4000000, 0);
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226LN0004', '2026-12-10', 'BK1226LN0002', 'Sewa gudang dan biaya bank', 4015000, 'kas');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226LN0004', '2026-12-10', '06.1107', 'Biaya Administrasi Bank', 15000, 0, 'Belum'),
    ('GL1226LN0004', '2026-12-10', '06.1103', 'Biaya Sewa Gedung', 4000000, 0, 'Belum'),
    ('GL1226LN0004', '2026-12-10', '01.1105', 'Bank Mandiri', 0, 4015000, 'Belum');
UPDATE coa SET debet1 = debet1 + 15000, saldo1 = saldo1 + 15000 WHERE perkiraan = '06.1107';
UPDATE coa SET debet1 = debet1 + 4000000, saldo1 = saldo1 + 4000000 WHERE perkiraan = '06.1103';
UPDATE coa SET kredit1 = kredit1 + 4015000, saldo1 = saldo1 - 4015000 WHERE perkiraan = '01.1105';
UPDATE coa SET saldo1 = saldo1 - 4015000, kredit1 = saldo1 - 4015000 WHERE perkiraan = '03.1202';

-- BK1226LN0003 / GL1226LN0005 (Bank BCA)
INSERT INTO hbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi, kode_bank, nama_bank)
VALUES ('BK1226LN0003', '2026-12-11', 'INV-IKL-77', 'Iklan surat kabar', 0, 750000, 'o', '01.1104', 'Bank BCA',
        'BCA', 'Bank BCA');
INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES
    ('BK1226LN0003', '2026-12-11', '06.1201', 'Biaya Iklan dan Promosi', 750000, 0);
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226LN0005', '2026-12-11', 'BK1226LN0003', 'Iklan surat kabar', 750000, 'kas');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226LN0005', '2026-12-11', '06.1201', 'Biaya Iklan dan Promosi', 750000, 0, 'Belum'),
    ('GL1226LN0005', '2026-12-11', '01.1104', 'Bank BCA', 0, 750000, 'Belum');
UPDATE coa SET debet1 = debet1 + 750000, saldo1 = saldo1 + 750000 WHERE perkiraan = '06.1201';
UPDATE coa SET kredit1 = kredit1 + 750000, saldo1 = saldo1 - 750000 WHERE perkiraan = '01.1104';
UPDATE coa SET saldo1 = saldo1 - 750000, kredit1 = saldo1 - 750000 WHERE perkiraan = '03.1202';

-- BM1226LN0004 / GL1226LN0006 (Bank Mandiri)
INSERT INTO hbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi, kode_bank, nama_bank)
VALUES ('BM1226LN0004', '2026-12-11', '-', 'Penjualan kardus bekas', 300000, 0, 'i', '01.1105', 'Bank Mandiri',
        'MDR', 'Bank Mandiri');
INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES
    ('BM1226LN0004', '2026-12-11', '04.1203', 'Pendapatan Lain-lain', 0, 300000);
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226LN0006', '2026-12-11', 'BM1226LN0004', 'Penjualan kardus bekas', 300000, 'kas');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226LN0006', '2026-12-11', '01.1105', 'Bank Mandiri', 300000, 0, 'Belum'),
    ('GL1226LN0006', '2026-12-11', '04.1203', 'Pendapatan Lain-lain', 0, 300000, 'Belum');
UPDATE coa SET debet1 = debet1 + 300000, saldo1 = saldo1 + 300000 WHERE perkiraan = '01.1105';
UPDATE coa SET kredit1 = kredit1 + 300000, saldo1 = saldo1 + 300000 WHERE perkiraan = '04.1203';
UPDATE coa SET saldo1 = saldo1 + 300000, kredit1 = saldo1 + 300000 WHERE perkiraan = '03.1202';

-- A BG received on 2 December and cleared by hand on its date (entered as an
-- opening BG, no journal), so the register also holds a cleared BG.
INSERT INTO bg (nomor, no_bg, no_ref, bank, nama_bank, perkiraan, deskripsi, jumlah, tgl_terima, tgl_cair,
                tgl_dicairkan, kode_pelanggan, pelanggan, kode_pemasok, pemasok, tipe, Status) VALUES
    ('GM1226LN0001', 'BRI-5530017', '-', 'Bank BRI', NULL, NULL, NULL, 3300000, '2026-12-02', '2026-12-09',
     '2026-12-09', 'P003', 'UD Makmur Jaya', NULL, NULL, 'i', 'ms');

UPDATE hitung SET GL = 6, KM = 2, BM = 4, GM = 1 WHERE user_id = 'LN';
