-- Sample company: half of UD Makmur Jaya's order of sugar (SO1226SR0003, no
-- down payment) delivered by Sari (SR) on 13 December 2026, as the sale save
-- writes a "Dari Order" sale: 12 of the 24 PCS at 19,000 = 228,000, VAT 11 %
-- 25,080, total 253,080, nothing paid, due on 12 January 2027. The order
-- keeps no salesman: the sale and its receivable carry the customer's, Budi
-- Santoso (SL01).
--
-- ST1226SR0001 (`tipe` "do"): its sales journal GL1226SR0008 draws the total
-- on "Uang Muka Penjualan"; with no advance on the order the whole total is
-- owed: receivable RN1226SR0001 with its journal GL1226SR0009 (customer
-- debit, "Uang Muka Penjualan" credit, reference the order), so the advance
-- account is back where it stood; the cost-of-sales journal GL1226SR0010 at
-- the average cost 16,518.75 a piece. The order keeps 12 PCS to deliver and
-- stays open; its advance row records the 253,080 delivered. The running
-- totals move by each account's group (revenue and cost also move this
-- year's profit).

INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, sales, total, biaya_kirim, ppn,
                        voucher, totals, uang_muka, uang_muka2, piutang, tipe, no_ref, no_so, cara_bayar, hpp) VALUES
    ('ST1226SR0001', '2026-12-13', 'Gula untuk hajatan', 'P003', 'UD Makmur Jaya', 'Budi Santoso', 228000, 0, 25080, 0, 253080,
     0, 0, 253080, 'do', NULL, 'SO1226SR0003', 'Hutang', 198225);
INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, satuan2, satuan3, harga, hargaasli, Disc, total,
                        jml_kembali, sisa, ppn) VALUES
    ('ST1226SR0001', 'GLA-001', 'Gula Pasir Gulaku 1 kg', 12, 'PCS', 'PCS', 'PCS', 19000, 19000, NULL, 228000, 0, 12,
     0);
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total,
                           nomor) VALUES
    ('GLA-001', '2026-12-13', '10:15:00', 'ST1226SR0001', 'Gula Pasir Gulaku 1 kg', 'UD Makmur Jaya', 'PCS', 0, 12,
     19000, 628, 0, NULL);
UPDATE barang SET jumlah_akhir = jumlah_akhir - 12, keluar = keluar + 12 WHERE kode = 'GLA-001';

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES
    ('GL1226SR0008', '2026-12-13', 'ST1226SR0001', 'Gula untuk hajatan', 253080, 'pj', NULL),
    ('GL1226SR0009', '2026-12-13', 'SO1226SR0003', 'Gula untuk hajatan', 253080, NULL, NULL),
    ('GL1226SR0010', '2026-12-13', 'ST1226SR0001', 'Gula untuk hajatan', 198225, 'hpp', NULL);
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid, saldo) VALUES
    ('GL1226SR0008', '2026-12-13', '02.1103', 'Uang Muka Penjualan', 253080, 0, 'Belum', 0),
    ('GL1226SR0008', '2026-12-13', '02.1201', 'PPN Keluaran', 0, 25080, 'Belum', 0),
    ('GL1226SR0008', '2026-12-13', '04.1101', 'Penjualan', 0, 228000, 'Belum', 0),
    ('GL1226SR0009', '2026-12-13', '01.1201', 'Piutang Dagang', 253080, 0, 'Belum', 0),
    ('GL1226SR0009', '2026-12-13', '02.1103', 'Uang Muka Penjualan', 0, 253080, 'Belum', 0),
    ('GL1226SR0010', '2026-12-13', '05.1101', 'Harga Pokok Penjualan', 198225, 0, 'Belum', 0),
    ('GL1226SR0010', '2026-12-13', '01.1301', 'Persediaan Barang Dagang', 0, 198225, 'Belum', 0);
UPDATE coa SET debet1 = debet1 + 253080, saldo1 = saldo1 + 253080 WHERE perkiraan = '01.1201';
UPDATE coa SET kredit1 = kredit1 + 198225, saldo1 = saldo1 - 198225 WHERE perkiraan = '01.1301';
UPDATE coa SET debet1 = debet1 + 253080, kredit1 = kredit1 + 253080 WHERE perkiraan = '02.1103';
UPDATE coa SET kredit1 = kredit1 + 25080, saldo1 = saldo1 + 25080 WHERE perkiraan = '02.1201';
UPDATE coa SET kredit1 = kredit1 + 29775, saldo1 = saldo1 + 29775 WHERE perkiraan = '03.1202';
UPDATE coa SET kredit1 = kredit1 + 228000, saldo1 = saldo1 + 228000 WHERE perkiraan = '04.1101';
UPDATE coa SET debet1 = debet1 + 198225, saldo1 = saldo1 + 198225 WHERE perkiraan = '05.1101';

INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, debet, kredit, sisa,
                     jatuh_tempo, Status, status2, sales) VALUES
    ('RN1226SR0001', '2026-12-13', 'P003', 'UD Makmur Jaya', 'ST1226SR0001', 'Gula untuk hajatan', 253080, 0, 253080,
     '2027-01-12', 'b', NULL, 'Budi Santoso');
INSERT INTO dtrpiutang (nomor, kode_pelanggan, nama_pelanggan, tgl_tagih, no_ref, keterangan, debet, kredit,
                        tanggal) VALUES
    ('RN1226SR0001', 'P003', 'UD Makmur Jaya', NULL, 'SO1226SR0003', 'ST1226SR0001', 253080, 0, '2026-12-13');

UPDATE dorjual SET jumlah_kirim = 12, sisa = 12 WHERE no_so = 'SO1226SR0003' AND kode_barang = 'GLA-001';
UPDATE horjual SET sisa = 12 WHERE no_so = 'SO1226SR0003';
INSERT INTO jpiutang (no_ref, kode_pelanggan, debet, kredit, sisa) VALUES
    ('SO1226SR0003', 'P003', 253080, 0, 253080);

UPDATE hitung SET GL = GL + 3, ST = ST + 1, RN = RN + 1 WHERE user_id = 'SR';

-- Each card row above keeps the average cost the item had once the row was
-- written (a receipt at a cost of its own: the cost it left), as the saves keep it.
UPDATE keluar_masuk2 SET hpp = (SELECT b.hpp FROM barang b WHERE b.kode = keluar_masuk2.inv_code)
 WHERE hpp IS NULL AND no_ref = 'ST1226SR0001';
