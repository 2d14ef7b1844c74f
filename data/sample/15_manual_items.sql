-- Sample company: a manual receivable and a manual payable entered by Kasir
-- Depan (K1), as the manual saves write them; the running totals move by
-- each account's group.
--
-- RN1226K10001, 15 Dec, due 15 Jan: a loan to Toko Sumber Rejeki paid out in
-- cash, two lines (1,500,000.00 + 250,000.00 = 1,750,000.00): the outgoing
-- cash voucher KK1226K10001 and the journal GL1226K10003 (kind "pt", the
-- typed reference "PJ-01") debit the customer's receivable account once per
-- line and credit cash.
--
-- PN1226K10001, 15 Dec, due 15 Feb: CV Sentosa Plastik advances
-- 2,000,000.00 + 500,000.00 = 2,500,000.00 by bank (BCA) for the warehouse
-- renovation: the incoming bank voucher BM1226K10001 and the journal
-- GL1226K10004 (kind "ht", reference "-") debit the bank and credit the
-- supplier's payable account once per line; the payable is charged to
-- JOB-001 as the "BL" entry JC1226K10001, which raises its realbiaya.

UPDATE pelanggan SET Status = 'p' WHERE kode = 'P001';
INSERT INTO piutang (nomor, kode_pelanggan, no_ref, nama_pelanggan, debet, kredit, sisa, jatuh_tempo, tanggal, Status,
                     keterangan)
VALUES ('RN1226K10001', 'P001', 'PJ-01', 'Toko Sumber Rejeki', 1750000, 0, 1750000, '2027-01-15', '2026-12-15', 'b',
        'Pinjaman modal Toko Sumber Rejeki');
INSERT INTO dtrpiutang (nomor, kode_pelanggan, nama_pelanggan, tgl_tagih, no_ref, keterangan, debet, tanggal) VALUES
    ('RN1226K10001', 'P001', 'Toko Sumber Rejeki', '2027-01-15', 'PJ-01', 'Pinjaman modal usaha', 1500000,
     '2026-12-15'),
    ('RN1226K10001', 'P001', 'Toko Sumber Rejeki', '2027-01-15', 'PJ-01', 'Titipan ongkos kirim', 250000,
     '2026-12-15');
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226K10003', '2026-12-15', 'PJ-01', 'Pinjaman modal Toko Sumber Rejeki', 1750000, 'pt');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226K10003', '2026-12-15', '01.1201', 'Piutang Dagang', 1500000, 0, 'Belum'),
    ('GL1226K10003', '2026-12-15', '01.1201', 'Piutang Dagang', 250000, 0, 'Belum'),
    ('GL1226K10003', '2026-12-15', '01.1101', 'Kas', 0, 1750000, 'Belum');
-- Receivables +1,750,000; cash -1,750,000 (both assets).
UPDATE coa SET debet1 = debet1 + 1750000, saldo1 = saldo1 + 1750000 WHERE perkiraan = '01.1201';
UPDATE coa SET kredit1 = kredit1 + 1750000, saldo1 = saldo1 - 1750000 WHERE perkiraan = '01.1101';
INSERT INTO hkasbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi) VALUES
    ('KK1226K10001', '2026-12-15', 'RN1226K10001', 'Pinjaman modal Toko Sumber Rejeki', 0, 1750000, 'o', '01.1101',
     'Kas');
INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES
    ('KK1226K10001', '2026-12-15', '01.1201', 'Piutang Dagang', 1750000, 0);

UPDATE pemasok SET Status = 'p' WHERE kode = 'S002';
INSERT INTO hutang (nomor, kode_pemasok, no_ref, nama_pemasok, kredit, debet, sisa, jatuh_tempo, tanggal, Status,
                    keterangan)
VALUES ('PN1226K10001', 'S002', '-', 'CV Sentosa Plastik', 2500000, 0, 2500000, '2027-02-15', '2026-12-15', 'b',
        'Talangan renovasi gudang');
INSERT INTO dtrhutang (nomor, kode_pemasok, nama_pemasok, tgl_tagih, no_ref, keterangan, kredit, tanggal) VALUES
    ('PN1226K10001', 'S002', 'CV Sentosa Plastik', '2027-02-15', '-', 'Talangan tukang', 2000000, '2026-12-15'),
    ('PN1226K10001', 'S002', 'CV Sentosa Plastik', '2027-02-15', '-', 'Talangan cat dan semen', 500000, '2026-12-15');
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226K10004', '2026-12-15', '-', 'Talangan renovasi gudang', 2500000, 'ht');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226K10004', '2026-12-15', '01.1104', 'Bank BCA', 2500000, 0, 'Belum'),
    ('GL1226K10004', '2026-12-15', '02.1101', 'Hutang Dagang', 0, 2000000, 'Belum'),
    ('GL1226K10004', '2026-12-15', '02.1101', 'Hutang Dagang', 0, 500000, 'Belum');
-- Bank +2,500,000 (an asset); payables +2,500,000 (a liability, up by a credit).
UPDATE coa SET debet1 = debet1 + 2500000, saldo1 = saldo1 + 2500000 WHERE perkiraan = '01.1104';
UPDATE coa SET kredit1 = kredit1 + 2500000, saldo1 = saldo1 + 2500000 WHERE perkiraan = '02.1101';
INSERT INTO hbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi, kode_bank, nama_bank)
VALUES ('BM1226K10001', '2026-12-15', 'PN1226K10001', 'Talangan renovasi gudang', 2500000, 0, 'i', '01.1104',
        'Bank BCA', 'BCA', 'Bank BCA');
INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES
    ('BM1226K10001', '2026-12-15', '02.1101', 'Hutang Dagang', 0, 2500000);
INSERT INTO jobcosting (tanggal, nomor, jenis, kode, grup, noreff, keterangan, total) VALUES
    ('2026-12-15', 'JC1226K10001', 'BL', 'JOB-001', 'RENOVASI', 'PN1226K10001', 'Talangan renovasi gudang', 2500000);
UPDATE job SET realbiaya = realbiaya + 2500000 WHERE kode = 'JOB-001';

UPDATE hitung SET GL = GL + 2, RN = RN + 1, PN = PN + 1, KM = KM + 1, BM = BM + 1, JC = JC + 1 WHERE user_id = 'K1';
