-- Two re-stocks by Sari (SR) on 14 December, as the re-stock posting writes
-- them; the running totals move by each account's group.
--
-- RS1226SR0001, journal GL1226SR0013: Kopi Kapal Api counted 2 short in the
-- warehouse, 2 x hpp to Selisih Persediaan (HPP, debit-normal; the
-- current-year profit falls by the same).
-- RS1226SR0002, journal GL1226SR0014: Sabun Lifebuoy found 3 over in the shop
-- window, 3 x hpp to Pendapatan Lain-lain (the profit rises by the same); its
-- card row is the shop window's ('E').

-- Kopi: the warehouse 2 down, its count the new quantity, its difference 0.
UPDATE barang SET jumlah_akhir = jumlah_akhir - 2, manual = jumlah_akhir - 2, beda = 0,
                  keluar = coalesce(keluar, 0) + 2 WHERE kode = 'KOP-001';
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode)
SELECT 'GL1226SR0013', '2026-12-14', 'Re-Stock', 'Re-Stock: KOP-001', 2 * hpp, 'um' FROM barang WHERE kode = 'KOP-001';
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid)
SELECT 'GL1226SR0013', '2026-12-14', '05.1103', 'Selisih Persediaan', 2 * hpp, 0, 'Belum'
FROM barang WHERE kode = 'KOP-001';
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid)
SELECT 'GL1226SR0013', '2026-12-14', perkiraan_barang, deskripsi_barang, 0, 2 * hpp, 'Belum'
FROM barang WHERE kode = 'KOP-001';
UPDATE coa SET debet1 = debet1 + (SELECT 2 * hpp FROM barang WHERE kode = 'KOP-001'),
               saldo1 = saldo1 + (SELECT 2 * hpp FROM barang WHERE kode = 'KOP-001')
WHERE perkiraan = '05.1103';
UPDATE coa SET kredit1 = kredit1 + (SELECT 2 * hpp FROM barang WHERE kode = 'KOP-001'),
               saldo1 = saldo1 - (SELECT 2 * hpp FROM barang WHERE kode = 'KOP-001')
WHERE perkiraan = (SELECT perkiraan_barang FROM barang WHERE kode = 'KOP-001');
UPDATE coa SET saldo1 = saldo1 - (SELECT 2 * hpp FROM barang WHERE kode = 'KOP-001'),
               kredit1 = saldo1 - (SELECT 2 * hpp FROM barang WHERE kode = 'KOP-001')
WHERE perkiraan = (SELECT perkiraan FROM penghubung WHERE kode = 'rl');
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
SELECT kode, '2026-12-14', '10:15:20', 'GL1226SR0013', nama, 'Re-Stock (-) by: Sari', nunit, 0, 2, hpp,
       jumlah_akhir + jumlah_etalase, 2 * hpp
FROM barang WHERE kode = 'KOP-001';
INSERT INTO hstock (nomor, tanggal, perkiraan_no, perkiraan_desc, keterangan, posisi, lokasi) VALUES
    ('RS1226SR0001', '2026-12-14', '05.1103', 'Selisih Persediaan', 'Re-Stock: KOP-001', 'Rugi', 'Gudang');
INSERT INTO dstock (nomor, kode, nama, jumlah, satuan, harga, total, laba, rugi)
SELECT 'RS1226SR0001', kode, nama, 2, nunit, hpp, 2 * hpp, 0, 2 * hpp FROM barang WHERE kode = 'KOP-001';

-- Sabun: the shop window 3 up.
UPDATE barang SET jumlah_etalase = jumlah_etalase + 3, manual_e = jumlah_etalase + 3, beda_e = 0,
                  masuk = coalesce(masuk, 0) + 3 WHERE kode = 'SBN-001';
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode)
SELECT 'GL1226SR0014', '2026-12-14', 'Re-Stock', 'Re-Stock: SBN-001', 3 * hpp, 'um' FROM barang WHERE kode = 'SBN-001';
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid)
SELECT 'GL1226SR0014', '2026-12-14', perkiraan_barang, deskripsi_barang, 3 * hpp, 0, 'Belum'
FROM barang WHERE kode = 'SBN-001';
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid)
SELECT 'GL1226SR0014', '2026-12-14', '04.1203', 'Pendapatan Lain-lain', 0, 3 * hpp, 'Belum'
FROM barang WHERE kode = 'SBN-001';
UPDATE coa SET debet1 = debet1 + (SELECT 3 * hpp FROM barang WHERE kode = 'SBN-001'),
               saldo1 = saldo1 + (SELECT 3 * hpp FROM barang WHERE kode = 'SBN-001')
WHERE perkiraan = (SELECT perkiraan_barang FROM barang WHERE kode = 'SBN-001');
UPDATE coa SET kredit1 = kredit1 + (SELECT 3 * hpp FROM barang WHERE kode = 'SBN-001'),
               saldo1 = saldo1 + (SELECT 3 * hpp FROM barang WHERE kode = 'SBN-001')
WHERE perkiraan = '04.1203';
UPDATE coa SET saldo1 = saldo1 + (SELECT 3 * hpp FROM barang WHERE kode = 'SBN-001'),
               kredit1 = saldo1 + (SELECT 3 * hpp FROM barang WHERE kode = 'SBN-001')
WHERE perkiraan = (SELECT perkiraan FROM penghubung WHERE kode = 'rl');
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total,
                           tempat)
SELECT kode, '2026-12-14', '10:21:05', 'GL1226SR0014', nama, 'Re-Stock (+) by: Sari', nunit, 3, 0, hpp,
       jumlah_akhir + jumlah_etalase, 3 * hpp, 'E'
FROM barang WHERE kode = 'SBN-001';
INSERT INTO hstock (nomor, tanggal, perkiraan_no, perkiraan_desc, keterangan, posisi, lokasi) VALUES
    ('RS1226SR0002', '2026-12-14', '04.1203', 'Pendapatan Lain-lain', 'Re-Stock: SBN-001', 'Laba', 'Etalase');
INSERT INTO dstock (nomor, kode, nama, jumlah, satuan, harga, total, laba, rugi)
SELECT 'RS1226SR0002', kode, nama, 3, nunit, hpp, 3 * hpp, 3 * hpp, 0 FROM barang WHERE kode = 'SBN-001';

UPDATE hitung SET GL = GL + 2, rs = rs + 2 WHERE user_id = 'SR';

-- Each card row above keeps the average cost the item had once the row was
-- written (a receipt at a cost of its own: the cost it left), as the saves keep it.
UPDATE keluar_masuk2 SET hpp = (SELECT b.hpp FROM barang b WHERE b.kode = keluar_masuk2.inv_code)
 WHERE hpp IS NULL AND no_ref IN ('GL1226SR0013', 'GL1226SR0014');
