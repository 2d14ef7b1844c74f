-- An assembling of the sample company on 14 December 2026 in the group
-- "Paket Sembako", saved by DW as the assembling save writes it (the recurring
-- template of rice blended into the shop's own sack):
--
-- PP1226DW0001: 1 KARUNG Beras Rojolele (25 KG at 13,500 = 337,500) and
-- 1 KARUNG Beras Setra Ramos (25 KG at 12,200 = 305,000) make 50 KG of Beras
-- Pandan Wangi at 642,500 / 50 = 12,850 a KG. Journal GL1226DW0008 ("hpp"):
-- every rice is on "Persediaan Barang Dagang", so its one row is debited and
-- credited 642,500 and the balance stays. The rice's average cost takes the
-- 50 KG in: (1,000 x its cost + 642,500) / 1,050.
INSERT INTO hproduksi (nomor, tanggal, no_ref, ket, kode, nama, jumlah, satuan, hpp, "group") VALUES
    ('PP1226DW0001', '2026-12-14', '-', 'Beras oplosan Pandan Wangi', 'BRS-001', 'Beras Pandan Wangi', 50, 'KG', 12850,
     'Paket Sembako');
INSERT INTO dproduksi (nomor, kode, nama, jumlah, satuan, harga, total, barcode) VALUES
    ('PP1226DW0001', 'BRS-002', 'Beras Rojolele', 1, 'KARUNG', 337500, 337500, '8999886913280'),
    ('PP1226DW0001', 'BRS-003', 'Beras Setra Ramos', 1, 'KARUNG', 305000, 305000, '8995914856905');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES
    ('GL1226DW0008', '2026-12-14', 'PP1226DW0001', 'Beras oplosan Pandan Wangi', 642500, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid, saldo) VALUES
    ('GL1226DW0008', '2026-12-14', '01.1301', 'Persediaan Barang Dagang', 642500, 642500, 'Belum', 0);
UPDATE coa SET debet1 = debet1 + 642500, kredit1 = kredit1 + 642500 WHERE perkiraan = '01.1301';

-- The card rows (total stock after each), then the items.
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
SELECT kode, '2026-12-14', '10:05:00', 'PP1226DW0001', nama, 'Beras oplosan Pandan Wangi', 'KG', 50, 0, 12850,
       jumlah_akhir + jumlah_etalase + 50, 0 FROM barang WHERE kode = 'BRS-001';
UPDATE barang SET hpp = (hpp * (jumlah_akhir + jumlah_etalase) + 642500) / (jumlah_akhir + jumlah_etalase + 50),
                  masuk = masuk + 50, jumlah_akhir = jumlah_akhir + 50
 WHERE kode = 'BRS-001';
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
SELECT kode, '2026-12-14', '10:05:00', 'PP1226DW0001', nama, 'BRS-001(Produksi)', 'KARUNG', 0, 25, 13500,
       jumlah_akhir + jumlah_etalase - 25, 0 FROM barang WHERE kode = 'BRS-002';
UPDATE barang SET keluar = keluar + 25, jumlah_akhir = jumlah_akhir - 25 WHERE kode = 'BRS-002';
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
SELECT kode, '2026-12-14', '10:05:00', 'PP1226DW0001', nama, 'BRS-001(Produksi)', 'KARUNG', 0, 25, 12200,
       jumlah_akhir + jumlah_etalase - 25, 0 FROM barang WHERE kode = 'BRS-003';
UPDATE barang SET keluar = keluar + 25, jumlah_akhir = jumlah_akhir - 25 WHERE kode = 'BRS-003';

UPDATE hitung SET GL = GL + 1, PP = PP + 1 WHERE user_id = 'DW';
