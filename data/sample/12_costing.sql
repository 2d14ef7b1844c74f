-- Costings of the sample company on 14 December 2026, saved by DW as the
-- costing save writes them; the running totals move by each account's group.
--
-- CT1226DW0001: office supplies to "Biaya Perlengkapan Kantor": 1 DUS (40 PCS)
-- Indomie Goreng at 40 x 2,850 = 114,000, 5 Gula Merah Aren at 14,000 =
-- 70,000 and 3 Tepung Terigu at 11,550 = 34,650; total 218,650. Journal
-- GL1226DW0005: the expense debited, "Persediaan Barang Dagang" credited; an
-- expense also lowers this year's profit.
--
-- CT1226DW0002: the rest of purchase PT1226SR0001 ("Dari Pembelian") to job
-- JOB-003: 2 KARUNG Beras Pandan Wangi at 25 x 12,809.5238... = 320,238.10
-- (640,476.20) and 40 Gula Pasir at 16,518.75 (660,750); total 1,301,226.20.
-- Journal GL1226DW0006: "Persediaan Dalam Proses" debited, the stock
-- credited; job cost entry JC1226DW0001 and the job's realbahan.

INSERT INTO hcosting (nomor, tanggal, KodePerkiraan, perkiraan, no_ref, keterangan, totals) VALUES
    ('CT1226DW0001', '2026-12-14', '06.1105', 'Biaya Perlengkapan Kantor', 'BPB-014', 'Keperluan dapur kantor',
     218650),
    ('CT1226DW0002', '2026-12-14', '01.1302', 'Persediaan Dalam Proses', '-', ' Dari: PT1226SR0001', 1301226.2);
INSERT INTO dcosting (nomor, kode, nama, jumlah, satuan, harga, total, BARCODE) VALUES
    ('CT1226DW0001', 'MIE-001', 'Indomie Goreng 85 g', 1, 'DUS', 114000, 114000, '8997496007727'),
    ('CT1226DW0001', 'GLA-002', 'Gula Merah Aren 500 g', 5, 'PCS', 14000, 70000, '8998813432738'),
    ('CT1226DW0001', 'TPG-001', 'Tepung Terigu Segitiga Biru 1 kg', 3, 'PCS', 11550, 34650, '8991773863195'),
    ('CT1226DW0002', 'BRS-001', 'Beras Pandan Wangi', 2, 'KARUNG', 320238.1, 640476.2, ''),
    ('CT1226DW0002', 'GLA-001', 'Gula Pasir Gulaku 1 kg', 40, 'PCS', 16518.75, 660750, '');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES
    ('GL1226DW0005', '2026-12-14', 'CT1226DW0001', 'Keperluan dapur kantor', 218650, 'hpp', NULL),
    ('GL1226DW0006', '2026-12-14', 'CT1226DW0002', ' Dari: PT1226SR0001', 1301226.2, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid, saldo) VALUES
    ('GL1226DW0005', '2026-12-14', '06.1105', 'Biaya Perlengkapan Kantor', 218650, 0, 'Belum', 0),
    ('GL1226DW0005', '2026-12-14', '01.1301', 'Persediaan Barang Dagang', 0, 218650, 'Belum', 0),
    ('GL1226DW0006', '2026-12-14', '01.1302', 'Persediaan Dalam Proses', 1301226.2, 0, 'Belum', 0),
    ('GL1226DW0006', '2026-12-14', '01.1301', 'Persediaan Barang Dagang', 0, 1301226.2, 'Belum', 0);
UPDATE coa SET debet1 = debet1 + 218650, saldo1 = saldo1 + 218650 WHERE perkiraan = '06.1105';
UPDATE coa SET saldo1 = saldo1 - 218650, kredit1 = saldo1 - 218650 WHERE perkiraan = '03.1202';
UPDATE coa SET debet1 = debet1 + 1301226.2, saldo1 = saldo1 + 1301226.2 WHERE perkiraan = '01.1302';
UPDATE coa SET kredit1 = kredit1 + 1519876.2, saldo1 = saldo1 - 1519876.2 WHERE perkiraan = '01.1301';

INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total,
                           nomor) VALUES
    ('MIE-001', '2026-12-14', '09:10:00', 'CT1226DW0001', 'Indomie Goreng 85 g', 'Biaya Perlengkapan Kantor', 'DUS',
     0, 40, 2850, 2360, 0, NULL),
    ('GLA-002', '2026-12-14', '09:10:00', 'CT1226DW0001', 'Gula Merah Aren 500 g', 'Biaya Perlengkapan Kantor', 'PCS',
     0, 5, 14000, 235, 0, NULL),
    ('TPG-001', '2026-12-14', '09:10:00', 'CT1226DW0001', 'Tepung Terigu Segitiga Biru 1 kg',
     'Biaya Perlengkapan Kantor', 'PCS', 0, 3, 11550, 477, 0, NULL),
    ('BRS-001', '2026-12-14', '09:25:00', 'CT1226DW0002', 'Beras Pandan Wangi', 'Persediaan Dalam Proses', 'KARUNG',
     0, 50, 12809.524, 1000, 0, NULL),
    ('GLA-001', '2026-12-14', '09:25:00', 'CT1226DW0002', 'Gula Pasir Gulaku 1 kg', 'Persediaan Dalam Proses', 'PCS',
     0, 40, 16518.75, 588, 0, NULL);
UPDATE barang SET jumlah_akhir = jumlah_akhir - 40, keluar = keluar + 40 WHERE kode = 'MIE-001';
UPDATE barang SET jumlah_akhir = jumlah_akhir - 5, keluar = keluar + 5 WHERE kode = 'GLA-002';
UPDATE barang SET jumlah_akhir = jumlah_akhir - 3, keluar = keluar + 3 WHERE kode = 'TPG-001';
UPDATE barang SET jumlah_akhir = jumlah_akhir - 50, keluar = keluar + 50 WHERE kode = 'BRS-001';
UPDATE barang SET jumlah_akhir = jumlah_akhir - 40, keluar = keluar + 40 WHERE kode = 'GLA-001';

INSERT INTO jobcosting (tanggal, nomor, jenis, kode, grup, noreff, keterangan, total) VALUES
    ('2026-12-14', 'JC1226DW0001', 'CT', 'JOB-003', 'PARSEL', 'CT1226DW0002', ' Dari: PT1226SR0001', 1301226.2);
UPDATE job SET realbahan = realbahan + 1301226.2 WHERE kode = 'JOB-003';

UPDATE hitung SET GL = GL + 2, CT = CT + 2, JC = JC + 1 WHERE user_id = 'DW';

-- Each card row above keeps the average cost the item had once the row was
-- written (a receipt at a cost of its own: the cost it left), as the saves keep it.
UPDATE keluar_masuk2 SET hpp = (SELECT b.hpp FROM barang b WHERE b.kode = keluar_masuk2.inv_code)
 WHERE hpp IS NULL AND no_ref IN ('CT1226DW0001', 'CT1226DW0002');
