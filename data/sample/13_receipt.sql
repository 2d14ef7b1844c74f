-- Sample company: a customer receipt entered by Dewi (DW), as the receipt
-- save writes it; the running totals move by each account's group.
--
-- RY1226DW0002, 15 Dec, Toko Sumber Rejeki pays 250,000.00 in cash of its
-- open receivable RN0126AD0002 (750,000.00 -> 500,000.00, still open): the
-- cash voucher KM1226DW0002 and the journal GL1226DW0007 debit cash and
-- credit the customer's receivable account.

INSERT INTO bpiutang (nomor, tanggal, kode_pelanggan, pelanggan, jumlah, cara_bayar, kode_bank, no_bg, keterangan)
VALUES ('RY1226DW0002', '2026-12-15', 'P001', 'Toko Sumber Rejeki', 250000, 'Kas', NULL, NULL,
        'Terima dari Toko Sumber Rejeki');
INSERT INTO dbpiutang (nomor, no_ref, keterangan, jumlah, sebelumnya, sisa, tanggal_st, tanggal_ry) VALUES
    ('RY1226DW0002', 'OK-0126-01', 'Ongkos kirim Januari 2026', 250000, 750000, 500000, '2026-01-25', '2026-12-15');
UPDATE piutang SET kredit = kredit + 250000, sisa = sisa - 250000 WHERE nomor = 'RN0126AD0002';

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226DW0007', '2026-12-15', 'RY1226DW0002', 'Terima dari Toko Sumber Rejeki', 250000, 'pt');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226DW0007', '2026-12-15', '01.1101', 'Kas', 250000, 0, 'Belum'),
    ('GL1226DW0007', '2026-12-15', '01.1201', 'Piutang Dagang', 0, 250000, 'Belum');
-- Cash +250,000; receivables -250,000 (both assets).
UPDATE coa SET debet1 = debet1 + 250000, saldo1 = saldo1 + 250000 WHERE perkiraan = '01.1101';
UPDATE coa SET kredit1 = kredit1 + 250000, saldo1 = saldo1 - 250000 WHERE perkiraan = '01.1201';

INSERT INTO hkasbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi) VALUES
    ('KM1226DW0002', '2026-12-15', 'RY1226DW0002', 'Terima dari Toko Sumber Rejeki', 250000, 0, 'i', '01.1101',
     'Kas');
INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES
    ('KM1226DW0002', '2026-12-15', '01.1201', 'Piutang Dagang', 0, 250000);

UPDATE hitung SET GL = GL + 1, RY = RY + 1, KM = KM + 1 WHERE user_id = 'DW';
