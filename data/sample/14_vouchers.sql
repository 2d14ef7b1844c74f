-- Sample company: customer vouchers given by the front cashier Kasir Depan
-- (K1), as the voucher runs write them; the running totals move by each
-- account's group.
--
-- GL1226K10001, 10 Dec: the collective posting gives 10,000 to each of
-- Budi Santoso's customers P001 and P003 and to Rina Wulandari's P002
-- (balances 0 -> 10,000); the journal of 30,000 debits the voucher expense
-- "bvc" and credits the voucher holding account "vch".
-- GL1226K10002, 12 Dec: Toko Sumber Rejeki (P001) is topped up by 15,000
-- (10,000 -> 25,000).

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226K10001', '2026-12-10', 'VC', 'Posting Voucher', 30000, 'um'),
    ('GL1226K10002', '2026-12-12', 'VC', 'Tambah Voucher: P001', 15000, 'um');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226K10001', '2026-12-10', '06.1108', 'Biaya Voucher Pelanggan', 30000, 0, 'Belum'),
    ('GL1226K10001', '2026-12-10', '02.1302', 'Hutang Voucher Pelanggan', 0, 30000, 'Belum'),
    ('GL1226K10002', '2026-12-12', '06.1108', 'Biaya Voucher Pelanggan', 15000, 0, 'Belum'),
    ('GL1226K10002', '2026-12-12', '02.1302', 'Hutang Voucher Pelanggan', 0, 15000, 'Belum');
-- Expense +45,000 (30,000 + 15,000); holding account +45,000 (a liability);
-- the current-year profit falls by 45,000.
UPDATE coa SET debet1 = debet1 + 45000, saldo1 = saldo1 + 45000 WHERE perkiraan = '06.1108';
UPDATE coa SET kredit1 = kredit1 + 45000, saldo1 = saldo1 + 45000 WHERE perkiraan = '02.1302';
UPDATE coa SET saldo1 = saldo1 - 45000, kredit1 = saldo1 - 45000 WHERE perkiraan = '03.1202';

INSERT INTO voucher (nomor, tanggal, kode_pelanggan, nama_pelanggan, ket, mutasi, sisa) VALUES
    ('GL1226K10001', '2026-12-10', 'P001', 'Toko Sumber Rejeki', 'Posting Voucher', 10000, 10000),
    ('GL1226K10001', '2026-12-10', 'P002', 'CV Berkah Abadi', 'Posting Voucher', 10000, 10000),
    ('GL1226K10001', '2026-12-10', 'P003', 'UD Makmur Jaya', 'Posting Voucher', 10000, 10000),
    ('GL1226K10002', '2026-12-12', 'P001', 'Toko Sumber Rejeki', 'Topup Voucher', 15000, 25000);
UPDATE pelanggan SET voucher = 25000 WHERE kode = 'P001';
UPDATE pelanggan SET voucher = 10000 WHERE kode IN ('P002', 'P003');

UPDATE hitung SET GL = GL + 2 WHERE user_id = 'K1';
