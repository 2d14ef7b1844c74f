-- Sample company: three purchases entered by Sari (SR) in December 2026, as the
-- purchase save writes them: one partly paid in cash (the rest owed), one on
-- credit, one paid with an own BG drawn on BCA. Each has its journal "pb", its
-- document, a stock-card row per line and the items' new quantities, last
-- price and moving-average cost; the running totals move by each account's
-- group (the freight on a cost account also moves this year's profit).
--
-- PT1226SR0001, 10 Dec, PT Sumber Pangan Nusantara: 2 sacks of rice (50 KG at
-- 13,000) and 40 packs of sugar at 16,800; freight 25,000; VAT 145,420; total
-- 1,492,420; 500,000 paid in cash; 992,420 owed.
-- PT1226SR0002, 11 Dec, PT Indo Sukses Makmur: 5 boxes of cooking oil (30 PCS
-- at 33,000); VAT 108,900; total 1,098,900 owed.
-- PT1226SR0003, 12 Dec, PT Sumber Pangan Nusantara: 120 packs of flour at
-- 11,700; VAT 154,440; total 1,558,440 paid with BG CK-0093250 (GK1226SR0001).

INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, biaya_kirim, ppn, totals,
                        uang_muka, uang_muka2, hutang, tipe, no_ref, no_po, cara_bayar, Status) VALUES
    ('PT1226SR0001', '2026-12-10', 'Belanja beras dan gula', 'S003', 'PT Sumber Pangan Nusantara', 1322000, 25000,
     145420, 1492420, 500000, 0, 992420, 'bl', 'SPN/INV/1226/118', NULL, 'Kas', 'g'),
    ('PT1226SR0002', '2026-12-11', 'Minyak goreng', 'S001', 'PT Indo Sukses Makmur', 990000, 0, 108900, 1098900, 0,
     0, 1098900, 'bl', 'ISM/2612/0457', NULL, 'Kas', 'g'),
    ('PT1226SR0003', '2026-12-12', 'Tepung terigu', 'S003', 'PT Sumber Pangan Nusantara', 1404000, 0, 154440,
     1558440, 1558440, 0, 0, 'bl', 'SPN/INV/1226/131', NULL, 'BG', 'g');

INSERT INTO dpembelian (nomor, kode, nama, jumlah, satuan, harga, total, jml_kembali, sisa, satuan2, satuan3) VALUES
    ('PT1226SR0001', 'BRS-001', 'Beras Pandan Wangi', 2, 'KARUNG', 325000, 650000, 0, 2, 'KARUNG', 'KARUNG'),
    ('PT1226SR0001', 'GLA-001', 'Gula Pasir Gulaku 1 kg', 40, 'PCS', 16800, 672000, 0, 40, 'PCS', 'PCS'),
    ('PT1226SR0002', 'MYK-001', 'Minyak Goreng Bimoli 2 L', 5, 'DUS', 198000, 990000, 0, 5, 'DUS', 'DUS'),
    ('PT1226SR0003', 'TPG-001', 'Tepung Terigu Segitiga Biru 1 kg', 120, 'PCS', 11700, 1404000, 0, 120, 'PCS', 'PCS');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1226SR0001', '2026-12-10', 'PT1226SR0001', 'Belanja beras dan gula', 1492420, 'pb'),
    ('GL1226SR0002', '2026-12-11', 'PT1226SR0002', 'Minyak goreng', 1098900, 'pb'),
    ('GL1226SR0003', '2026-12-12', 'PT1226SR0003', 'Tepung terigu', 1558440, 'pb');

INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226SR0001', '2026-12-10', '01.1301', 'Persediaan Barang Dagang', 1322000, 0, 'Belum'),
    ('GL1226SR0001', '2026-12-10', '05.1102', 'Ongkos Angkut Pembelian', 25000, 0, 'Belum'),
    ('GL1226SR0001', '2026-12-10', '01.1402', 'PPN Masukan', 145420, 0, 'Belum'),
    ('GL1226SR0001', '2026-12-10', '01.1101', 'Kas', 0, 500000, 'Belum'),
    ('GL1226SR0001', '2026-12-10', '02.1101', 'Hutang Dagang', 0, 992420, 'Belum'),
    ('GL1226SR0002', '2026-12-11', '01.1301', 'Persediaan Barang Dagang', 990000, 0, 'Belum'),
    ('GL1226SR0002', '2026-12-11', '01.1402', 'PPN Masukan', 108900, 0, 'Belum'),
    ('GL1226SR0002', '2026-12-11', '02.1101', 'Hutang Dagang', 0, 1098900, 'Belum'),
    ('GL1226SR0003', '2026-12-12', '01.1301', 'Persediaan Barang Dagang', 1404000, 0, 'Belum'),
    ('GL1226SR0003', '2026-12-12', '01.1402', 'PPN Masukan', 154440, 0, 'Belum'),
    ('GL1226SR0003', '2026-12-12', '02.1102', 'Hutang BG (BG Diberikan)', 0, 1558440, 'Belum');

-- Running totals: assets debit-normal, payables credit-normal; the freight
-- (a cost account) lowers this year's profit.
UPDATE coa SET debet1 = debet1 + 3716000, saldo1 = saldo1 + 3716000 WHERE perkiraan = '01.1301';
UPDATE coa SET debet1 = debet1 + 408760, saldo1 = saldo1 + 408760 WHERE perkiraan = '01.1402';
UPDATE coa SET debet1 = debet1 + 25000, saldo1 = saldo1 + 25000 WHERE perkiraan = '05.1102';
UPDATE coa SET saldo1 = saldo1 - 25000, kredit1 = saldo1 - 25000 WHERE perkiraan = '03.1202';
UPDATE coa SET kredit1 = kredit1 + 500000, saldo1 = saldo1 - 500000 WHERE perkiraan = '01.1101';
UPDATE coa SET kredit1 = kredit1 + 2091320, saldo1 = saldo1 + 2091320 WHERE perkiraan = '02.1101';
UPDATE coa SET kredit1 = kredit1 + 1558440, saldo1 = saldo1 + 1558440 WHERE perkiraan = '02.1102';

INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, debet, sisa,
                    jatuh_tempo, Status) VALUES
    ('PN1226SR0001', '2026-12-10', 'S003', 'PT Sumber Pangan Nusantara', 'PT1226SR0001', 'Belanja beras dan gula',
     992420, 0, 992420, '2027-01-09', 'b'),
    ('PN1226SR0002', '2026-12-11', 'S001', 'PT Indo Sukses Makmur', 'PT1226SR0002', 'Minyak goreng', 1098900, 0,
     1098900, '2027-01-10', 'b');
INSERT INTO dtrhutang (nomor, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, tanggal) VALUES
    ('PN1226SR0001', 'S003', 'PT Sumber Pangan Nusantara', 'SPN/INV/1226/118', 'PT1226SR0001', 992420, '2026-12-10'),
    ('PN1226SR0002', 'S001', 'PT Indo Sukses Makmur', 'ISM/2612/0457', 'PT1226SR0002', 1098900, '2026-12-11');

INSERT INTO bg (nomor, no_bg, no_ref, bank, nama_bank, perkiraan, deskripsi, jumlah, tgl_terima, tgl_cair,
                kode_pelanggan, pelanggan, kode_pemasok, pemasok, Status) VALUES
    ('GK1226SR0001', 'CK-0093250', 'PT1226SR0003', 'BCA', 'Bank BCA', '01.1104', 'Bank BCA', 1558440, '2026-12-12',
     '2027-01-12', 'S003', 'PT Sumber Pangan Nusantara', 'S003', 'PT Sumber Pangan Nusantara', 'kb');

-- Stock card rows (total stock after the line), then the items. Every SET
-- reads the item as it was before this statement.
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
SELECT kode, '2026-12-10', '10:15:00', 'PT1226SR0001', nama, 'PT Sumber Pangan Nusantara', 'KARUNG', 50, 0, 13000,
       jumlah_akhir + jumlah_etalase + 50, 0 FROM barang WHERE kode = 'BRS-001';
UPDATE barang SET hpp = CASE WHEN jumlah_akhir + jumlah_etalase <= 0 THEN 650000.0 / 50
                             ELSE (hpp * (jumlah_akhir + jumlah_etalase) + 650000) / (jumlah_akhir + jumlah_etalase + 50) END,
                  masuk = masuk + 50, jumlah_akhir = jumlah_akhir + 50, jumlah_beli = jumlah_beli + 50,
                  total_beli = total_beli + 650000, harga_beli = 13000, tgl_beli = '2026-12-10'
 WHERE kode = 'BRS-001';
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
SELECT kode, '2026-12-10', '10:15:00', 'PT1226SR0001', nama, 'PT Sumber Pangan Nusantara', 'PCS', 40, 0, 16800,
       jumlah_akhir + jumlah_etalase + 40, 0 FROM barang WHERE kode = 'GLA-001';
UPDATE barang SET hpp = CASE WHEN jumlah_akhir + jumlah_etalase <= 0 THEN 672000.0 / 40
                             ELSE (hpp * (jumlah_akhir + jumlah_etalase) + 672000) / (jumlah_akhir + jumlah_etalase + 40) END,
                  masuk = masuk + 40, jumlah_akhir = jumlah_akhir + 40, jumlah_beli = jumlah_beli + 40,
                  total_beli = total_beli + 672000, harga_beli = 16800, tgl_beli = '2026-12-10'
 WHERE kode = 'GLA-001';
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
SELECT kode, '2026-12-11', '14:40:00', 'PT1226SR0002', nama, 'PT Indo Sukses Makmur', 'DUS', 30, 0, 33000,
       jumlah_akhir + jumlah_etalase + 30, 0 FROM barang WHERE kode = 'MYK-001';
UPDATE barang SET hpp = CASE WHEN jumlah_akhir + jumlah_etalase <= 0 THEN 990000.0 / 30
                             ELSE (hpp * (jumlah_akhir + jumlah_etalase) + 990000) / (jumlah_akhir + jumlah_etalase + 30) END,
                  masuk = masuk + 30, jumlah_akhir = jumlah_akhir + 30, jumlah_beli = jumlah_beli + 30,
                  total_beli = total_beli + 990000, harga_beli = 33000, tgl_beli = '2026-12-11'
 WHERE kode = 'MYK-001';
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total)
SELECT kode, '2026-12-12', '09:05:00', 'PT1226SR0003', nama, 'PT Sumber Pangan Nusantara', 'PCS', 120, 0, 11700,
       jumlah_akhir + jumlah_etalase + 120, 0 FROM barang WHERE kode = 'TPG-001';
UPDATE barang SET hpp = CASE WHEN jumlah_akhir + jumlah_etalase <= 0 THEN 1404000.0 / 120
                             ELSE (hpp * (jumlah_akhir + jumlah_etalase) + 1404000) / (jumlah_akhir + jumlah_etalase + 120) END,
                  masuk = masuk + 120, jumlah_akhir = jumlah_akhir + 120, jumlah_beli = jumlah_beli + 120,
                  total_beli = total_beli + 1404000, harga_beli = 11700, tgl_beli = '2026-12-12'
 WHERE kode = 'TPG-001';

UPDATE pemasok SET Status = 'p' WHERE kode IN ('S001', 'S003');
UPDATE hitung SET PT = 3, GL = 3, PN = 2, GM = 1 WHERE user_id = 'SR';
-- The suppliers' tax invoices of the three purchases, dated on their days
-- and credited in their own month.
UPDATE hpembelian SET no_faktur_pajak = '04002600000000901', tgl_faktur_pajak = '2026-12-10', masa_kredit = '2026-12-01' WHERE nomor = 'PT1226SR0001';
UPDATE hpembelian SET no_faktur_pajak = '04002600000000902', tgl_faktur_pajak = '2026-12-11', masa_kredit = '2026-12-01' WHERE nomor = 'PT1226SR0002';
UPDATE hpembelian SET no_faktur_pajak = '04002600000000903', tgl_faktur_pajak = '2026-12-12', masa_kredit = '2026-12-01' WHERE nomor = 'PT1226SR0003';

-- Each card row above keeps the average cost the item had once the row was
-- written (a receipt at a cost of its own: the cost it left), as the saves keep it.
UPDATE keluar_masuk2 SET hpp = (SELECT b.hpp FROM barang b WHERE b.kode = keluar_masuk2.inv_code)
 WHERE hpp IS NULL AND no_ref IN ('PT1226SR0001', 'PT1226SR0002', 'PT1226SR0003');
