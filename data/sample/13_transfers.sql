-- Two transfers between the warehouse and the shop window, as the transfer
-- screen saves them: palm sugar, noodles and water to the shop window (the
-- sugar and the water in their big units), then part of the sugar back.
INSERT INTO hmutasi (nomor, tanggal, no_ref, ket) VALUES
    ('GE1226AD0001', '2026-12-14', '-', 'Isi etalase minggu ini'),
    ('EG1226AD0002', '2026-12-15', 'RAK-02', 'Gula kembali ke gudang');
INSERT INTO dmutasi (nomor, kode, nama, jumlah, satuan, BARCODE) VALUES
    ('GE1226AD0001', 'GLA-002', 'Gula Merah Aren 500 g', 2, 'DUS', '8998813432738'),
    ('GE1226AD0001', 'MIE-002', 'Indomie Soto 70 g', 24, 'PCS', '8992082844161'),
    ('GE1226AD0001', 'AMN-002', 'Air Mineral 1500 ml', 1, 'DUS', '8999020111055'),
    ('EG1226AD0002', 'GLA-002', 'Gula Merah Aren 500 g', 10, 'PCS', '8998813432738');
-- 2 DUS of 24 = 48 sugar, 24 noodles, 1 DUS of 12 = 12 water out; 10 sugar back.
UPDATE barang SET jumlah_akhir = jumlah_akhir - 48, jumlah_etalase = jumlah_etalase + 48 WHERE kode = 'GLA-002';
UPDATE barang SET jumlah_akhir = jumlah_akhir - 24, jumlah_etalase = jumlah_etalase + 24 WHERE kode = 'MIE-002';
UPDATE barang SET jumlah_akhir = jumlah_akhir - 12, jumlah_etalase = jumlah_etalase + 12 WHERE kode = 'AMN-002';
UPDATE barang SET jumlah_etalase = jumlah_etalase - 10, jumlah_akhir = jumlah_akhir + 10 WHERE kode = 'GLA-002';
UPDATE hitung SET CT = 2 WHERE user_id = 'AD';
