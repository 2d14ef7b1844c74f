-- Sample company: the BG register. Three BGs received from customers and not
-- yet cleared (one falls due this month) and one own BG drawn on BCA for a
-- supplier, entered by hand as opening BGs (hand entry posts no journal).

INSERT INTO bg (nomor, no_bg, no_ref, bank, nama_bank, perkiraan, deskripsi, jumlah, tgl_terima, tgl_cair,
                kode_pelanggan, pelanggan, kode_pemasok, pemasok, tipe, Status) VALUES
    ('GM1226AD0001', 'BRI-5521034', '-', 'Bank BRI', NULL, NULL, NULL, 12500000, '2026-12-01', '2026-12-28',
     'P001', 'Toko Sumber Rejeki', NULL, NULL, 'i', 'mb'),
    ('GM1226AD0002', 'BNI-0078812', '-', 'Bank BNI', NULL, NULL, NULL, 7750000, '2026-12-03', '2027-01-15',
     'P002', 'CV Berkah Abadi', NULL, NULL, 'i', 'mb'),
    ('GM1226AD0003', 'BCA-3301456', '-', 'Bank BCA', NULL, NULL, NULL, 4200000.50, '2026-12-05', '2027-02-10',
     'P003', 'UD Makmur Jaya', NULL, NULL, 'i', 'mb'),
    ('GK1226AD0004', 'CK-0093117', '-', 'BCA', 'Bank BCA', '01.1104', 'Bank BCA', 15000000, '2026-12-02',
     '2027-01-05', NULL, NULL, 'S001', 'PT Indo Sukses Makmur', 'o', 'kb');

UPDATE hitung SET GM = 4 WHERE user_id = 'AD';
