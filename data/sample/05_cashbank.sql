-- Sample company: its two bank accounts at BCA and Mandiri on the ledger's
-- bank accounts, and two active jobs whose costs the payment vouchers may
-- charge (job costing stays off until the settings switch it on).

INSERT INTO bank (kode, nama, perkiraan, deskripsi, penabung, no_rek, alamat, telepon, fax) VALUES
    ('BCA', 'Bank BCA', '01.1104', 'Bank BCA', 'PT Sinar Maju Sentosa', '0093-456-789',
     'Jl. Pemuda No. 90, Semarang', '024-3541000', '024-3541001'),
    ('MDR', 'Bank Mandiri', '01.1105', 'Bank Mandiri', 'PT Sinar Maju Sentosa', '135-00-1234567-8',
     'Jl. Pahlawan No. 3, Semarang', '024-8311234', '024-8311235');

INSERT INTO job (kode, nama, grup, tjawab, tanggalmulai, tanggalsampai, tgltrans, estbahan, estbiaya,
                 realbahan, realbiaya, kdperkiraan, nmperkiraan, catatan) VALUES
    ('JOB-001', 'Renovasi Gudang Kaligawe', 'RENOVASI', 'Budi Santoso', '2026-02-01', '2026-04-30', '2026-01-25',
     15000000, 5000000, 0, 0, '01.1302', 'Persediaan Dalam Proses', '-'),
    ('JOB-002', 'Pameran Produk Maret', 'PROMOSI', 'Sari Dewi', '2026-03-01', '2026-03-15', '2026-02-20',
     2500000, 7500000, 0, 0, '01.1302', 'Persediaan Dalam Proses', '-');
