-- Sample company: a supplier payment and a purchase return's credit entered
-- by Sari (SR), as the payment and return saves write them; the
-- running totals move by each account's group.
--
-- PY1226SR0002, 15 Dec, CV Sentosa Plastik is paid 2,500,000.00 in cash of
-- its opening payable PN0125AD0004 (7,500,000.00 -> 5,000,000.00, due on
-- 17 January 2027, still open): the cash voucher KK1226SR0002 and the journal GL1226SR0011 debit
-- the payable account and credit cash.
--
-- PR1226SR0002, 15 Dec, PT Indo Sukses Makmur takes back a second leaking box
-- of cooking oil of PT1226SR0002 (198,000.00 + its VAT share 21,780.00, the
-- purchase's 11 % = 219,780.00), nothing refunded and no payable cut: the
-- credit PN1226SR0003 of -219,780.00 stays open beside the supplier's open
-- payables, for a payment to set off (journal GL1226SR0012).

INSERT INTO bhutang (nomor, tanggal, kode_pemasok, pemasok, jumlah, cara_bayar, kode_bank, no_bg, keterangan) VALUES
    ('PY1226SR0002', '2026-12-15', 'S002', 'CV Sentosa Plastik', 2500000, 'Kas', NULL, NULL,
     'Bayar ke CV Sentosa Plastik');
INSERT INTO dbhutang (nomor, no_ref, keterangan, jumlah, sebelumnya, sisa, tanggal_pt, tanggal_py) VALUES
    ('PY1226SR0002', 'SA-2025', 'Saldo awal hutang', 2500000, 7500000, 5000000, '2025-01-02', '2026-12-15');
UPDATE hutang SET debet = debet + 2500000, sisa = sisa - 2500000 WHERE nomor = 'PN0125AD0004';

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226SR0011', '2026-12-15', 'PY1226SR0002', 'Bayar ke CV Sentosa Plastik', 2500000, 'ht');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226SR0011', '2026-12-15', '02.1101', 'Hutang Dagang', 2500000, 0, 'Belum'),
    ('GL1226SR0011', '2026-12-15', '01.1101', 'Kas', 0, 2500000, 'Belum');
-- The payable (a liability) falls with its debit, cash (an asset) with its credit.
UPDATE coa SET debet1 = debet1 + 2500000, saldo1 = saldo1 - 2500000 WHERE perkiraan = '02.1101';
UPDATE coa SET kredit1 = kredit1 + 2500000, saldo1 = saldo1 - 2500000 WHERE perkiraan = '01.1101';

INSERT INTO hkasbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi) VALUES
    ('KK1226SR0002', '2026-12-15', 'PY1226SR0002', 'Bayar ke CV Sentosa Plastik', 0, 2500000, 'o', '01.1101', 'Kas');
INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES
    ('KK1226SR0002', '2026-12-15', '02.1101', 'Hutang Dagang', 2500000, 0);

-- The return and its credit.
INSERT INTO hrbeli (nomor, tanggal, no_trans, keterangan, kode_pemasok, pemasok, cara_bayar, total, biaya_kirim, ppn,
                    totals) VALUES
    ('PR1226SR0002', '2026-12-15', 'PT1226SR0002', 'Pengembalian barang bocor', 'S001', 'PT Indo Sukses Makmur',
     'Kas', 198000, 0, 21780, 219780);
INSERT INTO drbeli (nomor, kode, nama, jumlah, satuan, harga, total) VALUES
    ('PR1226SR0002', 'MYK-001', 'Minyak Goreng Bimoli 2 L', 1, 'DUS', 198000, 198000);
UPDATE dpembelian SET jml_kembali = jml_kembali + 1, sisa = sisa - 1 WHERE nomor = 'PT1226SR0002' AND kode = 'MYK-001';

INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, debet, sisa,
                    jatuh_tempo, Status) VALUES
    ('PN1226SR0003', '2026-12-15', 'S001', 'PT Indo Sukses Makmur', 'PR1226SR0002', 'Pengembalian barang bocor',
     -219780, 0, -219780, NULL, 'b');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226SR0012', '2026-12-15', 'PR1226SR0002', 'Pengembalian barang bocor', 219780, 'pb');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226SR0012', '2026-12-15', '02.1101', 'Hutang Dagang', 219780, 0, 'Belum'),
    ('GL1226SR0012', '2026-12-15', '01.1301', 'Persediaan Barang Dagang', 0, 198000, 'Belum'),
    ('GL1226SR0012', '2026-12-15', '01.1402', 'PPN Masukan', 0, 21780, 'Belum');
UPDATE coa SET debet1 = debet1 + 219780, saldo1 = saldo1 - 219780 WHERE perkiraan = '02.1101';
UPDATE coa SET kredit1 = kredit1 + 198000, saldo1 = saldo1 - 198000 WHERE perkiraan = '01.1301';
UPDATE coa SET kredit1 = kredit1 + 21780, saldo1 = saldo1 - 21780 WHERE perkiraan = '01.1402';

-- 6 PCS out on the stock card; the cost worked out again from the return's value.
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
SELECT kode, '2026-12-15', '10:05:00', 'PR1226SR0002', 'Minyak Goreng Bimoli 2 L', 'PT Indo Sukses Makmur', 'DUS',
       0, 6, 33000, jumlah_akhir + jumlah_etalase - 6, 0 FROM barang WHERE kode = 'MYK-001';
UPDATE barang SET hpp = CASE WHEN jumlah_akhir + jumlah_etalase - 6 <= 0 THEN hpp
                             WHEN (jumlah_akhir + jumlah_etalase) * hpp - 198000 < 0 THEN hpp
                             ELSE ((jumlah_akhir + jumlah_etalase) * hpp - 198000) / (jumlah_akhir + jumlah_etalase - 6)
                        END,
                  keluar = keluar + 6, jumlah_akhir = jumlah_akhir - 6, jumlah_beli = jumlah_beli - 6,
                  total_beli = total_beli - 198000
 WHERE kode = 'MYK-001';

UPDATE hitung SET GL = GL + 2, KM = KM + 1, PY = PY + 1, PR = PR + 1, PN = PN + 1 WHERE user_id = 'SR';

-- Each card row above keeps the average cost the item had once the row was
-- written (a receipt at a cost of its own: the cost it left), as the saves keep it.
UPDATE keluar_masuk2 SET hpp = (SELECT b.hpp FROM barang b WHERE b.kode = keluar_masuk2.inv_code)
 WHERE hpp IS NULL AND no_ref = 'PR1226SR0002';
