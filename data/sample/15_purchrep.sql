-- A purchase from an order received in part and a purchase adjustment of the
-- sample company on 14 December 2026, saved by PB as the purchase save writes
-- them.
--
-- PT1226PB0001 ("do"), from order PO1226SR0003 of PT Indo Sukses Makmur: 4 of
-- the 10 boxes of cooking oil ordered (24 PCS at 33,000 = 792,000); the
-- order's freight for the part received 50,000 x 792,000 / 2,832,000 =
-- 13,983.05; total 805,983.05, paid from the order's down payment of
-- 1,000,000 (the rest 194,016.95 stays on the order). Journal GL1226PB0002:
-- the goods and the freight debited, "Uang Muka Pembelian" credited; the
-- freight (a cost) lowers this year's profit. The order keeps 6 boxes of oil
-- and 5 of soap to come (96 PCS).
--
-- PA1226PB0002 ("p", on the "PT" counter), adjusting PT1226SR0003 of PT Sumber
-- Pangan Nusantara: 10 more packs of flour at 11,700 = 117,000, owed
-- (payable PN1226PB0001). Journal GL1226PB0003: the goods debited, "Hutang
-- Dagang" credited.
INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, biaya_kirim, ppn, totals,
                        uang_muka, uang_muka2, hutang, tipe, no_ref, no_po, cara_bayar, Status) VALUES
    ('PT1226PB0001', '2026-12-14', 'Stok minyak dan sabun', 'S001', 'PT Indo Sukses Makmur', 792000, 13983.05, 0,
     805983.05, 0, 1000000, -194016.95, 'do', NULL, 'PO1226SR0003', 'Kas', 'g'),
    ('PA1226PB0002', '2026-12-14', 'Kurang kirim tepung', 'S003', 'PT Sumber Pangan Nusantara', 117000, 0, 0, 117000,
     0, 0, 117000, 'p', 'PT1226SR0003', NULL, 'Kas', 'g');
INSERT INTO dpembelian (nomor, kode, nama, jumlah, satuan, harga, total, jml_kembali, sisa, satuan2, satuan3) VALUES
    ('PT1226PB0001', 'MYK-001', 'Minyak Goreng Bimoli 2 L', 4, 'DUS', 198000, 792000, 0, 4, 'DUS', 'DUS'),
    ('PA1226PB0002', 'TPG-001', 'Tepung Terigu Segitiga Biru 1 kg', 10, 'PCS', 11700, 117000, 0, 10, 'PCS', 'PCS');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226PB0002', '2026-12-14', 'PT1226PB0001', 'Stok minyak dan sabun', 805983.05, 'pb'),
    ('GL1226PB0003', '2026-12-14', 'PA1226PB0002', 'Kurang kirim tepung', 117000, 'pb');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226PB0002', '2026-12-14', '01.1301', 'Persediaan Barang Dagang', 792000, 0, 'Belum'),
    ('GL1226PB0002', '2026-12-14', '05.1102', 'Ongkos Angkut Pembelian', 13983.05, 0, 'Belum'),
    ('GL1226PB0002', '2026-12-14', '01.1401', 'Uang Muka Pembelian', 0, 805983.05, 'Belum'),
    ('GL1226PB0003', '2026-12-14', '01.1301', 'Persediaan Barang Dagang', 117000, 0, 'Belum'),
    ('GL1226PB0003', '2026-12-14', '02.1101', 'Hutang Dagang', 0, 117000, 'Belum');
UPDATE coa SET debet1 = debet1 + 909000, saldo1 = saldo1 + 909000 WHERE perkiraan = '01.1301';
UPDATE coa SET debet1 = debet1 + 13983.05, saldo1 = saldo1 + 13983.05 WHERE perkiraan = '05.1102';
UPDATE coa SET saldo1 = saldo1 - 13983.05, kredit1 = saldo1 - 13983.05 WHERE perkiraan = '03.1202';
UPDATE coa SET kredit1 = kredit1 + 805983.05, saldo1 = saldo1 - 805983.05 WHERE perkiraan = '01.1401';
UPDATE coa SET kredit1 = kredit1 + 117000, saldo1 = saldo1 + 117000 WHERE perkiraan = '02.1101';

-- The order: 4 boxes of oil received, 96 PCS still to come, the down payment
-- left; its advance row takes the purchase.
UPDATE dorbeli SET jumlah_terima = jumlah_terima + 4, sisa = sisa - 4
 WHERE no_po = 'PO1226SR0003' AND kode_barang = 'MYK-001';
UPDATE horbeli SET uang_muka = uang_muka - 805983.05, sisa = 96 WHERE no_po = 'PO1226SR0003';
UPDATE jhutang SET kredit = kredit + 805983.05, sisa = sisa + 805983.05 WHERE no_ref = 'PO1226SR0003';

INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, debet, sisa,
                    jatuh_tempo, Status) VALUES
    ('PN1226PB0001', '2026-12-14', 'S003', 'PT Sumber Pangan Nusantara', 'PA1226PB0002', 'Kurang kirim tepung', 117000,
     0, 117000, '2027-01-13', 'b');
INSERT INTO dtrhutang (nomor, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, tanggal) VALUES
    ('PN1226PB0001', 'S003', 'PT Sumber Pangan Nusantara', 'PT1226SR0003', 'PA1226PB0002', 117000, '2026-12-14');

-- Stock card rows (total stock after the line), then the items.
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
SELECT kode, '2026-12-14', '11:20:00', 'PT1226PB0001', nama, 'PT Indo Sukses Makmur', 'DUS', 24, 0, 33000,
       jumlah_akhir + jumlah_etalase + 24, 0 FROM barang WHERE kode = 'MYK-001';
UPDATE barang SET hpp = CASE WHEN jumlah_akhir + jumlah_etalase <= 0 THEN 792000.0 / 24
                             ELSE (hpp * (jumlah_akhir + jumlah_etalase) + 792000) / (jumlah_akhir + jumlah_etalase + 24) END,
                  masuk = masuk + 24, jumlah_akhir = jumlah_akhir + 24, jumlah_beli = jumlah_beli + 24,
                  total_beli = total_beli + 792000, harga_beli = 33000, tgl_beli = '2026-12-14'
 WHERE kode = 'MYK-001';
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
SELECT kode, '2026-12-14', '11:20:00', 'PA1226PB0002', nama, 'PT Sumber Pangan Nusantara', 'PCS', 10, 0, 11700,
       jumlah_akhir + jumlah_etalase + 10, 0 FROM barang WHERE kode = 'TPG-001';
UPDATE barang SET hpp = CASE WHEN jumlah_akhir + jumlah_etalase <= 0 THEN 117000.0 / 10
                             ELSE (hpp * (jumlah_akhir + jumlah_etalase) + 117000) / (jumlah_akhir + jumlah_etalase + 10) END,
                  masuk = masuk + 10, jumlah_akhir = jumlah_akhir + 10, jumlah_beli = jumlah_beli + 10,
                  total_beli = total_beli + 117000, harga_beli = 11700, tgl_beli = '2026-12-14'
 WHERE kode = 'TPG-001';
UPDATE hitung SET PT = PT + 2, GL = GL + 2, PN = PN + 1 WHERE user_id = 'PB';

-- Each card row above keeps the average cost the item had once the row was
-- written (a receipt at a cost of its own: the cost it left), as the saves keep it.
UPDATE keluar_masuk2 SET hpp = (SELECT b.hpp FROM barang b WHERE b.kode = keluar_masuk2.inv_code)
 WHERE hpp IS NULL AND no_ref IN ('PA1226PB0002', 'PT1226PB0001');
