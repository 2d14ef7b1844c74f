-- Sample company: the lines of the three orders that came with the database,
-- and three sales orders entered by Sari (SR) in December 2026, as the order
-- save writes them.
--
-- SO1226SR0001, 1 Dec, CV Berkah Abadi: 5 boxes of soy sauce (DUS at
-- 308,100): 1,540,500; valid 3 days, delivery on 3 Dec; nothing paid. It
-- expires (the main window marks it) the first time the program starts after
-- 4 Dec.
-- SO1226SR0002, 12 Dec, Toko Sumber Rejeki: 2 sacks of rice (KARUNG at
-- 360,200) and 10 boxes of noodles (DUS at 129,400): 2,014,400; freight
-- 50,000; total 2,064,400; valid 14 days, delivery on 13 Dec; a down payment
-- of 500,000 in cash (journal GL1226SR0007 without a kind: cash to "Uang Muka
-- Penjualan", and its advance row); 1,564,400 still open.
-- SO1226SR0003, 13 Dec, UD Makmur Jaya: 24 PCS of sugar at 19,000: 456,000;
-- valid 7 days, delivery on 18 Dec; nothing paid.

-- The orders of the first sample rows: each order's lines add up to its total.
INSERT INTO dorjual (no_so, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_kirim, satuan2, sisa, satuan3,
                     harga, total) VALUES
    ('SO0126AD0001', 'BRS-001', 'Beras Pandan Wangi', 20, 'KARUNG', 20, 'KARUNG', 0, 'KARUNG', 350000, 7000000),
    ('SO0126AD0001', 'MIE-001', 'Indomie Goreng 85 g', 50, 'DUS', 50, 'DUS', 0, 'DUS', 110000, 5500000),
    ('SO0226SR0001', 'GLA-001', 'Gula Pasir Gulaku 1 kg', 12, 'DUS', 0, 'DUS', 12, 'DUS', 370000, 4440000),
    ('SO0226SR0001', 'MYK-001', 'Minyak Goreng Bimoli 2 L', 20, 'DUS', 0, 'DUS', 20, 'DUS', 216000, 4320000),
    ('SO0226AD0002', 'KCP-001', 'Kecap Manis Bango 520 ml', 10, 'DUS', 0, 'DUS', 10, 'DUS', 300000, 3000000),
    ('SO0226AD0002', 'AMN-001', 'Air Mineral 600 ml', 5, 'DUS', 0, 'DUS', 5, 'DUS', 65000, 325000),
    ('SO0226AD0002', 'TPG-001', 'Tepung Terigu Segitiga Biru 1 kg', 10, 'DUS', 0, 'DUS', 10, 'DUS', 100000, 1000000);

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES
    ('GL1226SR0007', '2026-12-12', 'SO1226SR0002', 'Pesanan akhir tahun', 500000, '', '');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226SR0007', '2026-12-12', '01.1101', 'Kas', 500000, 0, 'Belum'),
    ('GL1226SR0007', '2026-12-12', '02.1103', 'Uang Muka Penjualan', 0, 500000, 'Belum');
UPDATE coa SET debet1 = debet1 + 500000, saldo1 = saldo1 + 500000 WHERE perkiraan = '01.1101';
UPDATE coa SET kredit1 = kredit1 + 500000, saldo1 = saldo1 + 500000 WHERE perkiraan = '02.1103';
INSERT INTO jpiutang (no_ref, kode_pelanggan, debet, kredit, sisa) VALUES
    ('SO1226SR0002', 'P001', 0, 500000, -500000);

INSERT INTO horjual (no_so, tanggal, nama_pelanggan, kode_pelanggan, no_ref, keterangan, total, tgl_kirim, Status,
                     biaya_kirim, masa, kadaluwarsa, totals, uang_muka, uang_muka2, sisa2, kd_order, tgl_order) VALUES
    ('SO1226SR0001', '2026-12-01', 'CV Berkah Abadi', 'P002', '-', 'Kecap untuk toko cabang', 1540500, '2026-12-03',
     'b', 0, 3, '2026-12-04', 1540500, 0, 0, 1540500, 'SO1226SR0001', '2026-12-01'),
    ('SO1226SR0002', '2026-12-12', 'Toko Sumber Rejeki', 'P001', 'PO/SR/1212', 'Pesanan akhir tahun', 2014400,
     '2026-12-13', 'b', 50000, 14, '2026-12-26', 2064400, 500000, 500000, 1564400, 'SO1226SR0002', '2026-12-12'),
    ('SO1226SR0003', '2026-12-13', 'UD Makmur Jaya', 'P003', '-', 'Gula untuk hajatan', 456000, '2026-12-18', 'b', 0,
     7, '2026-12-20', 456000, 0, 0, 456000, 'SO1226SR0003', '2026-12-13');
INSERT INTO dorjual (no_so, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_kirim, satuan2, sisa, satuan3,
                     harga, total) VALUES
    ('SO1226SR0001', 'KCP-001', 'Kecap Manis Bango 520 ml', 5, 'DUS', 0, 'DUS', 5, 'DUS', 308100, 1540500),
    ('SO1226SR0002', 'BRS-001', 'Beras Pandan Wangi', 2, 'KARUNG', 0, 'KARUNG', 2, 'KARUNG', 360200, 720400),
    ('SO1226SR0002', 'MIE-001', 'Indomie Goreng 85 g', 10, 'DUS', 0, 'DUS', 10, 'DUS', 129400, 1294000),
    ('SO1226SR0003', 'GLA-001', 'Gula Pasir Gulaku 1 kg', 24, 'PCS', 0, 'PCS', 24, 'PCS', 19000, 456000);

UPDATE pelanggan SET Status = 'p' WHERE kode IN ('P001', 'P002', 'P003');
UPDATE hitung SET SO = 3, GL = 7 WHERE user_id = 'SR';
