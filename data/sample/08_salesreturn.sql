-- Sample company: a sale and its partial return, entered by Dewi (DW), a sales
-- clerk with her own counters, as the sale save and the return save write
-- them; the running totals move by each account's group (revenue and cost of
-- sales also move this year's profit).
--
-- ST1226DW0001, 14 Dec, CV Berkah Abadi: 3 sacks of Beras Rojolele (75 KG) at
-- 379,800.00 = 1,139,400.00, paid in full in cash; cost 75 x 13,500.00 =
-- 1,012,500.00.
-- SR1226DW0001, 15 Dec: 1 sack comes back (25 KG, 379,800.00); 79,800.00 is
-- paid back in cash (KK1226DW0001) and the rest 300,000.00 is cut from the
-- customer's open receivable RN0126AD0003 (650,000.00 -> 350,000.00) as the
-- receipt RY1226DW0001; the goods come back at 25 x 13,500.00 = 337,500.00.

INSERT INTO user1 (user_id, "User", Password, Flag, kelompok)
VALUES ('DW', 'Dewi', 'dewi2024',
        '11111111111111111111111111111111111111111111111111111111111', 'a');
INSERT INTO hitung (user_id, GL, ST, SR, RY, KM) VALUES ('DW', 4, 1, 1, 1, 1);

INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, sales, total, biaya_kirim, ppn,
                        totals, uang_muka, uang_muka2, piutang, tipe, no_ref, cara_bayar, hpp) VALUES
    ('ST1226DW0001', '2026-12-11', 'Beras untuk toko', 'P002', 'CV Berkah Abadi', NULL, 1139400, 0, 0, 1139400,
     1139400, 0, 0, 'jl', '-', 'Kas', 1012500);
-- After the return: 1 of the 3 sacks given back, 2 left to return.
INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, satuan2, satuan3, harga, hargaasli, Disc, total,
                        jml_kembali, sisa) VALUES
    ('ST1226DW0001', 'BRS-002', 'Beras Rojolele', 3, 'KARUNG', 'KARUNG', 'KARUNG', 379800, 379800, NULL, 1139400, 1,
     2);

INSERT INTO hrjual (nomor, tanggal, no_trans, keterangan, kode_pelanggan, pelanggan, cara_bayar, total, biaya_kirim,
                    ppn, totals) VALUES
    ('SR1226DW0001', '2026-12-12', 'ST1226DW0001', 'Pengembalian barang', 'P002', 'CV Berkah Abadi', 'Kas', 379800,
     0, 0, 379800);
INSERT INTO drjual (nomor, kode, nama, jumlah, satuan, harga, total) VALUES
    ('SR1226DW0001', 'BRS-002', 'Beras Rojolele', 1, 'KARUNG', 379800, 379800);

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226DW0001', '2026-12-11', 'ST1226DW0001', 'Beras untuk toko', 1139400, 'pj'),
    ('GL1226DW0002', '2026-12-11', 'ST1226DW0001', 'Beras untuk toko', 1012500, 'hpp'),
    ('GL1226DW0003', '2026-12-12', 'SR1226DW0001', 'Pengembalian barang', 379800, 'pj'),
    ('GL1226DW0004', '2026-12-12', 'SR1226DW0001', 'Pengembalian barang', 337500, 'hpp');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226DW0001', '2026-12-11', '01.1101', 'Kas', 1139400, 0, 'Belum'),
    ('GL1226DW0001', '2026-12-11', '04.1101', 'Penjualan', 0, 1139400, 'Belum'),
    ('GL1226DW0002', '2026-12-11', '05.1101', 'Harga Pokok Penjualan', 1012500, 0, 'Belum'),
    ('GL1226DW0002', '2026-12-11', '01.1301', 'Persediaan Barang Dagang', 0, 1012500, 'Belum'),
    ('GL1226DW0003', '2026-12-12', '04.1101', 'Penjualan', 379800, 0, 'Belum'),
    ('GL1226DW0003', '2026-12-12', '01.1101', 'Kas', 0, 79800, 'Belum'),
    ('GL1226DW0003', '2026-12-12', '01.1201', 'Piutang Dagang', 0, 300000, 'Belum'),
    ('GL1226DW0004', '2026-12-12', '01.1301', 'Persediaan Barang Dagang', 337500, 0, 'Belum'),
    ('GL1226DW0004', '2026-12-12', '05.1101', 'Harga Pokok Penjualan', 0, 337500, 'Belum');

-- Cash +1,139,400 - 79,800; revenue +1,139,400 - 379,800; cost of sales
-- +1,012,500 - 337,500; stock -1,012,500 + 337,500; receivables -300,000;
-- this year's profit +1,139,400 - 1,012,500 - 379,800 + 337,500 = +84,600.
UPDATE coa SET debet1 = debet1 + 1139400, kredit1 = kredit1 + 79800, saldo1 = saldo1 + 1059600
WHERE perkiraan = '01.1101';
UPDATE coa SET debet1 = debet1 + 379800, kredit1 = kredit1 + 1139400, saldo1 = saldo1 + 759600
WHERE perkiraan = '04.1101';
UPDATE coa SET debet1 = debet1 + 1012500, kredit1 = kredit1 + 337500, saldo1 = saldo1 + 675000
WHERE perkiraan = '05.1101';
UPDATE coa SET debet1 = debet1 + 337500, kredit1 = kredit1 + 1012500, saldo1 = saldo1 - 675000
WHERE perkiraan = '01.1301';
UPDATE coa SET kredit1 = kredit1 + 300000, saldo1 = saldo1 - 300000 WHERE perkiraan = '01.1201';
UPDATE coa SET saldo1 = saldo1 + 84600, kredit1 = saldo1 + 84600 WHERE perkiraan = '03.1202';

-- The stock card: 75 KG out at 15,192.00 a KG, 25 KG back.
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
VALUES ('BRS-002', '2026-12-11', '10:12:40', 'ST1226DW0001', 'Beras Rojolele', 'CV Berkah Abadi', 'KARUNG', 0, 75,
        15192, (SELECT jumlah_akhir + jumlah_etalase - 75 FROM barang WHERE kode = 'BRS-002'), 0);
UPDATE barang SET jumlah_akhir = jumlah_akhir - 75, keluar = keluar + 75 WHERE kode = 'BRS-002';
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
VALUES ('BRS-002', '2026-12-12', '09:05:10', 'SR1226DW0001', 'Beras Rojolele', 'CV Berkah Abadi', 'KARUNG', 25, 0,
        15192, (SELECT jumlah_akhir + jumlah_etalase + 25 FROM barang WHERE kode = 'BRS-002'), 0);
UPDATE barang SET jumlah_akhir = jumlah_akhir + 25, masuk = masuk + 25 WHERE kode = 'BRS-002';

-- The refund paid out in cash, its contra line on the customer's account.
INSERT INTO hkasbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi) VALUES
    ('KK1226DW0001', '2026-12-12', 'SR1226DW0001', 'Pengembalian barang', 0, 79800, 'o', '01.1101', 'Kas');
INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES
    ('KK1226DW0001', '2026-12-12', '01.1201', 'Piutang Dagang', 79800, 0);

-- The rest cut from the open receivable, recorded as a receipt of the cut.
INSERT INTO bpiutang (nomor, tanggal, kode_pelanggan, pelanggan, jumlah, cara_bayar, keterangan) VALUES
    ('RY1226DW0001', '2026-12-12', 'P002', 'CV Berkah Abadi', 300000, 'Kas', 'retur- SR1226DW0001');
INSERT INTO dbpiutang (nomor, no_ref, keterangan, jumlah, sebelumnya, sisa, tanggal_st, tanggal_ry) VALUES
    ('RY1226DW0001', 'OK-0126-02', 'retur- SR1226DW0001', 300000, 650000, 350000, '2026-01-25', '2026-12-12');
UPDATE piutang SET kredit = kredit + 300000, sisa = sisa - 300000 WHERE nomor = 'RN0126AD0003';
UPDATE pelanggan SET Status = 'p' WHERE kode = 'P002';

-- Each card row above keeps the average cost the item had once the row was
-- written (a receipt at a cost of its own: the cost it left), as the saves keep it.
UPDATE keluar_masuk2 SET hpp = (SELECT b.hpp FROM barang b WHERE b.kode = keluar_masuk2.inv_code)
 WHERE hpp IS NULL AND no_ref IN ('SR1226DW0001', 'ST1226DW0001');
