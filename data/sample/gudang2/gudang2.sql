-- The second warehouse of the sample pair, gudang2.db: the sample company's
-- data under the name of its second warehouse and an identity of its own,
-- and a sale of this warehouse to the main warehouse waiting in its transfer
-- tables, to be fetched with "Ambil" and taken in as a purchase there.
UPDATE tambahan SET aplikasi = '5e1f0c2a9d8b4c7e8a3f6b1d2c4e7a02' WHERE Status = 'iddb';
UPDATE perusahaan SET nama = 'PT Sinar Maju Sentosa - Gudang Dua';

-- An item only this warehouse keeps: the receiving side creates it from the
-- item record that travels with the transfer.
INSERT INTO barang (kode, nama, BARCODE, Status, nunit, bunit, konversi, jumlah_awal, jumlah_akhir, jumlah_etalase,
                    stok_min, hpp, harga_beli, harga_jual, harga_jual1, harga_jual2, tgl_beli, KD_GROUP, kd_dept,
                    keterangan1, keterangan2, keterangan3, perkiraan_barang, deskripsi_barang, perkiraan_pendapatan,
                    deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp)
VALUES ('KPI-001', 'Kopi Kapal Api 165 g', '8991002101630', 'Aktif', 'PCS', 'DUS', 20, 0, 0, 0, 20, 0, 11200,
        12500, 12300, 12100, '2025-12-20', 'G01', 'D01', 'S003', 'Rak 09', '-', '01.1301',
        'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan');

-- 2 KARUNG x 330,000 = 660,000; 5 DUS x 120,000 = 600,000; 10 PCS x 12,500 = 125,000;
-- together 1,385,000, on credit.
INSERT INTO hpenjualan2 (asal, nomor, tanggal, keterangan, kode_pelanggan, pelanggan, biaya_kirim, ppn, total,
                         totals, uang_muka, tipe, no_ref, cara_bayar, piutang, cek)
VALUES ('5e1f0c2a9d8b4c7e8a3f6b1d2c4e7a02', 'ST1226AD0001', CAST(CURRENT_DATE AS TEXT),
        'Kirim ke Gudang Utama', 'GU', 'Gudang Utama', 0, 0, 1385000, 1385000, 0, 'jl', '-', 'Hutang', 1385000,
        'N');
INSERT INTO dpenjualan2 (asal, nomor, kode, nama, jumlah, satuan, satuan2, satuan3, harga, total, jml_kembali, sisa)
VALUES ('5e1f0c2a9d8b4c7e8a3f6b1d2c4e7a02', 'ST1226AD0001', 'BRS-001', 'Beras Pandan Wangi', 2, 'KARUNG',
        'KARUNG', 'KARUNG', 330000, 660000, 0, 2),
       ('5e1f0c2a9d8b4c7e8a3f6b1d2c4e7a02', 'ST1226AD0001', 'MIE-001', 'Indomie Goreng 85 g', 5, 'DUS', 'DUS', 'DUS',
        120000, 600000, 0, 5),
       ('5e1f0c2a9d8b4c7e8a3f6b1d2c4e7a02', 'ST1226AD0001', 'KPI-001', 'Kopi Kapal Api 165 g', 10, 'PCS', 'PCS',
        'PCS', 12500, 125000, 0, 10);
INSERT INTO barangmulti (asal, nomor, kode, nama, BARCODE, nunit, bunit, konversi, harga_beli, harga_jual,
                         harga_jual1, harga_jual2, hpp, stok_min, jumlah_awal, jumlah_akhir, jumlah_beli, total_beli,
                         tgl_beli, Status, KD_GROUP, kd_dept, perkiraan_barang, deskripsi_barang,
                         perkiraan_pendapatan, deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp, keterangan1,
                         keterangan2, keterangan3)
SELECT '5e1f0c2a9d8b4c7e8a3f6b1d2c4e7a02', 'ST1226AD0001', kode, nama, BARCODE, nunit, bunit, konversi, harga_beli,
       harga_jual, harga_jual1, harga_jual2, hpp, stok_min, jumlah_awal, jumlah_akhir, jumlah_beli, total_beli,
       tgl_beli, Status, KD_GROUP, kd_dept, perkiraan_barang, deskripsi_barang, perkiraan_pendapatan,
       deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp, keterangan1, keterangan2, keterangan3
FROM barang WHERE kode IN ('BRS-001', 'MIE-001', 'KPI-001');
