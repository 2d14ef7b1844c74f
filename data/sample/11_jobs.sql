-- Jobs: the two active jobs of the cash and bank books get their customers,
-- a third active job (gift parcels) comes with its material estimate lines,
-- and one job finished in November 2025 keeps the cost entries it had
-- collected. All of them on the work-in-progress account "Persediaan Dalam
-- Proses". Job costing is switched on, so cash and bank payments can be
-- charged to a job.
UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'jobcosting';

UPDATE job SET kdpelanggan = 'P002', nmpelanggan = 'CV Berkah Abadi' WHERE kode = 'JOB-001';
UPDATE job SET kdpelanggan = 'P003', nmpelanggan = 'UD Makmur Jaya' WHERE kode = 'JOB-002';

-- Estimate: 50 x 12,800 + 1 x 204,000 + 50 x 16,500 + 50 x 12,300 = 2,284,000.
INSERT INTO job (kode, nama, grup, kdpelanggan, nmpelanggan, tjawab, kdjawab, tanggalmulai, tanggalsampai, tgltrans,
                 estbahan, estbiaya, realbahan, realbiaya, kdperkiraan, nmperkiraan, catatan) VALUES
    ('JOB-003', 'Parsel Sembako Imlek 50 paket', 'PARSEL', 'P001', 'Toko Sumber Rejeki', 'PT Indo Sukses Makmur',
     'S001', '2026-01-05', '2026-02-10', '2026-01-03', 2284000, 750000, 0, 0, '01.1302', 'Persediaan Dalam Proses',
     'Dikemas dalam keranjang rotan');

INSERT INTO jobbahan (nomor, kode, nama, jumlah, satuan, harga) VALUES
    ('JOB-003', 'BRS-001', 'Beras Pandan Wangi', 50, 'KG', 12800),
    ('JOB-003', 'MYK-001', 'Minyak Goreng Bimoli 2 L', 1, 'DUS', 204000),
    ('JOB-003', 'GLA-001', 'Gula Pasir Gulaku 1 kg', 50, 'PCS', 16500),
    ('JOB-003', 'KOP-001', 'Kopi Kapal Api 165 g', 50, 'PCS', 12300);

INSERT INTO jobhis (kode, nama, grup, kdpelanggan, nmpelanggan, tjawab, kdjawab, tanggalmulai, tanggalsampai, tgltrans,
                    estbahan, estbiaya, realbahan, realbiaya, kdperkiraan, nmperkiraan, catatan) VALUES
    ('JOB-000', 'Parsel Natal 20 paket', 'PARSEL', 'P001', 'Toko Sumber Rejeki', 'Hendra Wijaya', '',
     '2025-11-03', '2025-11-29', '2025-11-01', 1200000, 600000, 1150000, 575000, '01.1302', 'Persediaan Dalam Proses',
     'Dikirim 29 November');

INSERT INTO jobcostinghis (tanggal, nomor, jenis, kode, grup, noreff, keterangan, total) VALUES
    ('2025-11-05', 'JC1125AD0001', 'CT', 'JOB-000', 'PARSEL', 'CT1125AD0001', 'Isi parsel', 1150000),
    ('2025-11-20', 'JC1125AD0002', 'BL', 'JOB-000', 'PARSEL', 'KK1125AD0004', 'Keranjang dan plastik', 575000);
-- The finished job's entries took AD's job-cost numbers 1 and 2, and its
-- basket purchase was AD's fourth cash voucher (KK1125AD0004, since purged):
-- AD's counters move past them.
UPDATE hitung SET JC = JC + 2, KM = KM + 4 WHERE user_id = 'AD';
