-- Sample company: the settings rows that come with a database, and a few sales
-- and purchase orders (open ones, one delivered, one received). The settings
-- screen adds its own rows the first time it is opened.

INSERT INTO tambahan (aplikasi, Status) VALUES ('cekharga', 'y');
INSERT INTO tambahan (aplikasi, Status) VALUES ('cetakharga', 'y');
INSERT INTO tambahan (aplikasi, Status) VALUES ('jobcosting', 'n');
INSERT INTO tambahan (aplikasi, Status) VALUES ('hidehpp', 'n');
INSERT INTO tambahan (aplikasi, Status) VALUES ('persenjual', 'n');
INSERT INTO tambahan (aplikasi, Status) VALUES ('nilaipersenjual', '0');
INSERT INTO tambahan (aplikasi, Status) VALUES ('barcode', '8');
INSERT INTO tambahan (aplikasi, Status) VALUES ('includeppnbeli', 'n');
INSERT INTO tambahan (aplikasi, Status) VALUES ('ppnbeli', '11');
INSERT INTO tambahan (aplikasi, Status) VALUES ('statusppn', 'n');
INSERT INTO tambahan (aplikasi, Status) VALUES ('includeppn', 'n');
INSERT INTO tambahan (aplikasi, Status) VALUES ('closing', 'n');
INSERT INTO tambahan (aplikasi, Status) VALUES ('nonsfp', '0');
INSERT INTO tambahan (aplikasi, Status) VALUES ('jmlnsfp', '0');

INSERT INTO horjual (no_so, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, total, biaya_kirim,
                     totals, tgl_kirim, masa, kadaluwarsa, uang_muka, uang_muka2, sisa2, sisa, kd_order, tgl_order,
                     Status)
VALUES ('SO0126AD0001', '2026-01-12', 'P001', 'Toko Sumber Rejeki', 'PO/SR/0112', 'Kirim ke gudang Rungkut',
        12500000, 250000, 12750000, '2026-01-20', 30, '2026-02-11', 0, 2000000, 10750000, 0, 'SO0126AD0001',
        '2026-01-12', 's');
INSERT INTO horjual (no_so, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, total, biaya_kirim,
                     totals, tgl_kirim, masa, kadaluwarsa, uang_muka, uang_muka2, sisa2, sisa, kd_order, tgl_order,
                     Status)
VALUES ('SO0226SR0001', '2026-02-03', 'P002', 'CV Berkah Abadi', '-', 'Pembayaran tempo 30 hari',
        8760000, 0, 8760000, '2027-02-10', 400, '2027-03-10', 1000000, 1000000, 7760000, 0, 'SO0226SR0001',
        '2026-02-03', 'b');
INSERT INTO horjual (no_so, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, total, biaya_kirim,
                     totals, tgl_kirim, masa, kadaluwarsa, uang_muka, uang_muka2, sisa2, sisa, kd_order, tgl_order,
                     Status)
VALUES ('SO0226AD0002', '2026-02-18', 'P003', 'UD Makmur Jaya', 'WA 18/02', '-',
        4325000, 150000, 4475000, '2027-01-05', 365, '2027-02-18', 0, 0, 4475000, 0, 'SO0226AD0002',
        '2026-02-18', 'b');

INSERT INTO horbeli (no_po, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, total, biaya_kirim, totals,
                     tgl_kirim, masa, kadaluwarsa, uang_muka, uang_muka2, sisa2, sisa, Status)
VALUES ('PO0126AD0001', '2026-01-08', 'S001', 'PT Indo Sukses Makmur', 'SP-0108', 'Stok awal tahun',
        18400000, 0, 18400000, '2026-01-15', 14, '2026-01-22', 0, 5000000, 13400000, 0, 's');
INSERT INTO horbeli (no_po, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, total, biaya_kirim, totals,
                     tgl_kirim, masa, kadaluwarsa, uang_muka, uang_muka2, sisa2, sisa, Status)
VALUES ('PO0226AD0002', '2026-02-10', 'S002', 'CV Sentosa Plastik', '-', 'Kemasan untuk kuartal II',
        6250000, 300000, 6550000, '2027-01-20', 400, '2027-03-17', 1500000, 1500000, 5050000, 0, 'b');
-- The counters above every order number used (Sari's orders of December
-- raise hers in 08_salesorder.sql).
UPDATE hitung SET SO = 2, PO = 2 WHERE user_id = 'AD';
