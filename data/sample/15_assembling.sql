-- Putri (PB) keeps the purchase books of the sample company from December
-- 2026; her documents below and in 15_purchrep.sql show the production and
-- purchase listings on the sample.
INSERT INTO user1 (user_id, "User", Password, Flag, kelompok)
VALUES ('PB', 'Putri', 'putri2026',
        '11111111111111111111111111111111111111111111111111111111111', 'a');
INSERT INTO hitung (user_id) VALUES ('PB');

-- An assembling on 14 December 2026 in the group "Paket Sembako", saved by
-- PB as the assembling save writes it:
--
-- PP1226PB0001: 1 KARUNG Beras Setra Ramos (25 KG at 12,200 = 305,000)
-- repacked as 25 KG of Beras Rojolele at 305,000 / 25 = 12,200 a KG. Journal
-- GL1226PB0001 ("hpp"): both rices are on "Persediaan Barang Dagang", so its
-- one row is debited and credited 305,000 and the balance stays. The
-- Rojolele's average cost takes the 25 KG in: (700 x 13,500 + 305,000) / 725.
INSERT INTO hproduksi (nomor, tanggal, no_ref, ket, kode, nama, jumlah, satuan, hpp, "group") VALUES
    ('PP1226PB0001', '2026-12-14', '-', 'Beras oplosan Rojolele', 'BRS-002', 'Beras Rojolele', 25, 'KG', 12200,
     'Paket Sembako');
INSERT INTO dproduksi (nomor, kode, nama, jumlah, satuan, harga, total, barcode) VALUES
    ('PP1226PB0001', 'BRS-003', 'Beras Setra Ramos', 1, 'KARUNG', 305000, 305000, '8995914856905');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES
    ('GL1226PB0001', '2026-12-14', 'PP1226PB0001', 'Beras oplosan Rojolele', 305000, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid, saldo) VALUES
    ('GL1226PB0001', '2026-12-14', '01.1301', 'Persediaan Barang Dagang', 305000, 305000, 'Belum', 0);
UPDATE coa SET debet1 = debet1 + 305000, kredit1 = kredit1 + 305000 WHERE perkiraan = '01.1301';

-- The card rows (total stock after each), then the items.
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
SELECT kode, '2026-12-14', '10:05:00', 'PP1226PB0001', nama, 'Beras oplosan Rojolele', 'KG', 25, 0, 12200,
       jumlah_akhir + jumlah_etalase + 25, 0 FROM barang WHERE kode = 'BRS-002';
UPDATE barang SET hpp = (hpp * (jumlah_akhir + jumlah_etalase) + 305000) / (jumlah_akhir + jumlah_etalase + 25),
                  masuk = masuk + 25, jumlah_akhir = jumlah_akhir + 25
 WHERE kode = 'BRS-002';
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
SELECT kode, '2026-12-14', '10:05:00', 'PP1226PB0001', nama, 'BRS-002(Produksi)', 'KARUNG', 0, 25, 12200,
       jumlah_akhir + jumlah_etalase - 25, 0 FROM barang WHERE kode = 'BRS-003';
UPDATE barang SET keluar = keluar + 25, jumlah_akhir = jumlah_akhir - 25 WHERE kode = 'BRS-003';

UPDATE hitung SET GL = GL + 1, PP = PP + 1 WHERE user_id = 'PB';

-- Each card row above keeps the average cost the item had once the row was
-- written (a receipt at a cost of its own: the cost it left), as the saves keep it.
UPDATE keluar_masuk2 SET hpp = (SELECT b.hpp FROM barang b WHERE b.kode = keluar_masuk2.inv_code)
 WHERE hpp IS NULL AND no_ref = 'PP1226PB0001';
