-- Sample company: a purchase return entered by Sari (SR), as the return save
-- writes it. PR1226SR0001, 13 Dec, PT Indo Sukses Makmur: 1 of the 5 boxes of
-- cooking oil bought with PT1226SR0002 (6 PCS at 33,000) goes back leaking;
-- VAT its share of the purchase's 108,900 for 198,000 of 990,000 (11 %:
-- 198,000 x 11 % = 21,780); total 219,780. The supplier refunds 19,780 in
-- cash (voucher KM1226SR0001) and the rest of 200,000 is cut from the
-- purchase's payable PN1226SR0002 (payment PY1226SR0001), which keeps
-- 898,900 open.

INSERT INTO hrbeli (nomor, tanggal, no_trans, keterangan, kode_pemasok, pemasok, cara_bayar, total, biaya_kirim, ppn,
                    totals) VALUES
    ('PR1226SR0001', '2026-12-13', 'PT1226SR0002', 'Pengembalian barang', 'S001', 'PT Indo Sukses Makmur', 'Kas',
     198000, 0, 21780, 219780);
INSERT INTO drbeli (nomor, kode, nama, jumlah, satuan, harga, total) VALUES
    ('PR1226SR0001', 'MYK-001', 'Minyak Goreng Bimoli 2 L', 1, 'DUS', 198000, 198000);

-- The purchase line records the box returned.
UPDATE dpembelian SET jml_kembali = 1, sisa = 4 WHERE nomor = 'PT1226SR0002' AND kode = 'MYK-001';

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226SR0006', '2026-12-13', 'PR1226SR0001', 'Pengembalian barang', 219780, 'pb');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226SR0006', '2026-12-13', '01.1101', 'Kas', 19780, 0, 'Belum'),
    ('GL1226SR0006', '2026-12-13', '02.1101', 'Hutang Dagang', 200000, 0, 'Belum'),
    ('GL1226SR0006', '2026-12-13', '01.1301', 'Persediaan Barang Dagang', 0, 198000, 'Belum'),
    ('GL1226SR0006', '2026-12-13', '01.1402', 'PPN Masukan', 0, 21780, 'Belum');

-- Running totals by each account's group: the payable falls with its debit,
-- the inventory and the input VAT (assets) with their credits.
UPDATE coa SET debet1 = debet1 + 19780, saldo1 = saldo1 + 19780 WHERE perkiraan = '01.1101';
UPDATE coa SET debet1 = debet1 + 200000, saldo1 = saldo1 - 200000 WHERE perkiraan = '02.1101';
UPDATE coa SET kredit1 = kredit1 + 198000, saldo1 = saldo1 - 198000 WHERE perkiraan = '01.1301';
UPDATE coa SET kredit1 = kredit1 + 21780, saldo1 = saldo1 - 21780 WHERE perkiraan = '01.1402';

-- The cash refund in the cash book (its journal is the return's).
INSERT INTO hkasbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi) VALUES
    ('KM1226SR0001', '2026-12-13', 'PR1226SR0001', 'Pengembalian barang', 19780, 0, 'i', '01.1101', 'Kas');
INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES
    ('KM1226SR0001', '2026-12-13', '02.1101', 'Hutang Dagang', 0, 19780);

-- The rest cut from the payable of the purchase.
INSERT INTO bhutang (nomor, tanggal, kode_pemasok, pemasok, jumlah, cara_bayar, kode_bank, no_bg, keterangan) VALUES
    ('PY1226SR0001', '2026-12-13', 'S001', 'PT Indo Sukses Makmur', 200000, 'Kas', NULL, NULL,
     'retur- PR1226SR0001');
INSERT INTO dbhutang (nomor, no_ref, keterangan, jumlah, sebelumnya, sisa, tanggal_pt, tanggal_py) VALUES
    ('PY1226SR0001', 'PT1226SR0002', 'retur- PR1226SR0001', 200000, 1098900, 898900, '2026-12-11', '2026-12-13');
UPDATE hutang SET debet = debet + 200000, sisa = sisa - 200000 WHERE nomor = 'PN1226SR0002';

-- The stock card row (total stock after the line) and the item: 6 PCS out,
-- the cost worked out again from the return's value.
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
SELECT kode, '2026-12-13', '11:20:00', 'PR1226SR0001', 'Minyak Goreng Bimoli 2 L', 'PT Indo Sukses Makmur', 'DUS',
       0, 6, 33000, jumlah_akhir + jumlah_etalase - 6, 0 FROM barang WHERE kode = 'MYK-001';
UPDATE barang SET hpp = CASE WHEN jumlah_akhir + jumlah_etalase - 6 <= 0 THEN hpp
                             WHEN (jumlah_akhir + jumlah_etalase) * hpp - 198000 < 0 THEN hpp
                             ELSE ((jumlah_akhir + jumlah_etalase) * hpp - 198000) / (jumlah_akhir + jumlah_etalase - 6)
                        END,
                  keluar = keluar + 6, jumlah_akhir = jumlah_akhir - 6, jumlah_beli = jumlah_beli - 6,
                  total_beli = total_beli - 198000
 WHERE kode = 'MYK-001';

UPDATE hitung SET PR = 1, GL = 6, KM = 1, PY = 1 WHERE user_id = 'SR';
-- The return corrects the VAT of PT1226SR0002's tax invoice.
UPDATE hrbeli SET no_faktur_pajak = '04002600000000902', tgl_faktur_pajak = '2026-12-11' WHERE nomor = 'PR1226SR0001';

-- Each card row above keeps the average cost the item had once the row was
-- written (a receipt at a cost of its own: the cost it left), as the saves keep it.
UPDATE keluar_masuk2 SET hpp = (SELECT b.hpp FROM barang b WHERE b.kode = keluar_masuk2.inv_code)
 WHERE hpp IS NULL AND no_ref = 'PR1226SR0001';
