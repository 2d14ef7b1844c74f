-- Sample company: three purchase orders entered by Sari (SR) in December 2026,
-- as the order save writes them, each in its own state on the order list.
--
-- PO1226SR0001, 1 Dec, PT Sumber Pangan Nusantara: 4 sacks of rice at 325,000
-- (1,300,000), 300,000 down in cash (GL1226SR0004), to be delivered on 5 Dec
-- and valid for 3 days: expired ("k") without delivery. Its down payment stays
-- in the books.
-- PO1226SR0002, 2 Dec, PT Sumber Pangan Nusantara: 40 packs of sugar at 16,800
-- (672,000) without a down payment, received in full ("s").
-- PO1226SR0003, 11 Dec, PT Indo Sukses Makmur: 10 boxes of cooking oil at
-- 198,000 and 5 boxes of dish soap at 170,400 (2,832,000), freight 50,000,
-- 1,000,000 down from Bank BCA (GL1226SR0005); open ("b") and due for delivery
-- on the day the sample database is built, so the dashboard reminds of it.

INSERT INTO horbeli (no_po, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, total, biaya_kirim, totals,
                     tgl_kirim, masa, kadaluwarsa, uang_muka, uang_muka2, sisa2, sisa, Status) VALUES
    ('PO1226SR0001', '2026-12-01', 'S003', 'PT Sumber Pangan Nusantara', 'SPN/PO/1201',
     'Beras untuk promo akhir tahun', 1300000, 0, 1300000, '2026-12-05', 3, '2026-12-04', 300000, 300000,
     1000000, 0, 'k'),
    ('PO1226SR0002', '2026-12-02', 'S003', 'PT Sumber Pangan Nusantara', '-', 'Gula pasir', 672000, 0, 672000,
     '2026-12-09', 30, '2027-01-01', 0, 0, 672000, 0, 's');
INSERT INTO horbeli (no_po, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, total, biaya_kirim, totals,
                     tgl_kirim, masa, kadaluwarsa, uang_muka, uang_muka2, sisa2, sisa, Status)
VALUES ('PO1226SR0003', '2026-12-11', 'S001', 'PT Indo Sukses Makmur', 'ISM/PO/1211', 'Stok minyak dan sabun',
        2832000, 50000, 2882000, CAST(CURRENT_DATE AS TEXT), 400, '2028-01-15', 1000000, 1000000, 1882000, 0, 'b');

INSERT INTO dorbeli (no_po, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_terima, satuan2, sisa, satuan3,
                     harga, total) VALUES
    ('PO1226SR0001', 'BRS-001', 'Beras Pandan Wangi', 4, 'KARUNG', 0, 'KARUNG', 4, 'KARUNG', 325000, 1300000),
    ('PO1226SR0002', 'GLA-001', 'Gula Pasir Gulaku 1 kg', 40, 'PCS', 40, 'PCS', 0, 'PCS', 16800, 672000),
    ('PO1226SR0003', 'MYK-001', 'Minyak Goreng Bimoli 2 L', 10, 'DUS', 0, 'DUS', 10, 'DUS', 198000, 1980000),
    ('PO1226SR0003', 'SBN-002', 'Sabun Cuci Piring Sunlight 755 ml', 5, 'DUS', 0, 'DUS', 5, 'DUS', 170400, 852000);

-- The down payments: debit "umb", credit cash or the bank; the journal's
-- amount is the down payment. The advance rows keep sisa = kredit - debet.
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah) VALUES
    ('GL1226SR0004', '2026-12-01', 'PO1226SR0001', 'Beras untuk promo akhir tahun', 300000),
    ('GL1226SR0005', '2026-12-11', 'PO1226SR0003', 'Stok minyak dan sabun', 1000000);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226SR0004', '2026-12-01', '01.1401', 'Uang Muka Pembelian', 300000, 0, 'Belum'),
    ('GL1226SR0004', '2026-12-01', '01.1101', 'Kas', 0, 300000, 'Belum'),
    ('GL1226SR0005', '2026-12-11', '01.1401', 'Uang Muka Pembelian', 1000000, 0, 'Belum'),
    ('GL1226SR0005', '2026-12-11', '01.1104', 'Bank BCA', 0, 1000000, 'Belum');
UPDATE coa SET debet1 = debet1 + 1300000, saldo1 = saldo1 + 1300000 WHERE perkiraan = '01.1401';
UPDATE coa SET kredit1 = kredit1 + 300000, saldo1 = saldo1 - 300000 WHERE perkiraan = '01.1101';
UPDATE coa SET kredit1 = kredit1 + 1000000, saldo1 = saldo1 - 1000000 WHERE perkiraan = '01.1104';

INSERT INTO jhutang (no_ref, kode_pemasok, debet, kredit, sisa) VALUES
    ('PO1226SR0001', 'S003', 300000, 0, -300000),
    ('PO1226SR0003', 'S001', 1000000, 0, -1000000);

UPDATE hitung SET PO = 3, GL = 5 WHERE user_id = 'SR';
