-- Purchase settings of the sample company and two items newly listed, not yet
-- bought (no stock), with their barcodes.
--
-- A code of 13 characters or more typed on the purchase screen is a barcode;
-- purchase prices carry no VAT split; the header VAT is 11 % and there is no
-- automatic freight.
UPDATE tambahan SET Status = '13' WHERE aplikasi = 'barcode';
UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'includeppnbeli';
UPDATE tambahan SET Status = '11' WHERE aplikasi = 'ppnbeli';
INSERT INTO tambahan (aplikasi, Status) VALUES ('Biaya Kirim', 'p1');
INSERT INTO tambahan (aplikasi, Status) VALUES ('0', 'p2');
INSERT INTO tambahan (aplikasi, Status) VALUES ('PPN Masukan', 'p5');
INSERT INTO tambahan (aplikasi, Status) VALUES ('11', 'p6');

INSERT INTO barang (kode, nama, BARCODE, Status, nunit, bunit, konversi, jumlah_awal, jumlah_akhir, jumlah_etalase,
                    stok_min, hpp, harga_beli, harga_jual, harga_jual1, harga_jual2, harga_jualBig, harga_jualBig2,
                    harga_jualBig3, discount, ppn, KD_GROUP, kd_dept, keterangan1, keterangan2, keterangan3,
                    perkiraan_barang, deskripsi_barang, perkiraan_pendapatan, deskripsi_pendapatan, perkiraan_hpp,
                    deskripsi_hpp) VALUES
    ('MYK-003', 'Minyak Goreng Filma 2 L', '8992761134018', 'Aktif', 'PCS', 'DUS', 6, 0, 0, 0, 6, 36500, 36500, 41700, 40700, 40000, 245600, 239600, 235000, 0, 'y', 'G01', 'D03',
     'S003', 'Rak 03', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('SBN-002', 'Sabun Cuci Piring Sunlight 755 ml', '8999999039512', 'Aktif', 'PCS', 'DUS', 12, 0, 0, 0, 12, 14200, 14200, 16300, 15900, 15600, 191900, 187000, 183700, 0, 'y', 'G03', 'D11',
     'S001', 'Rak 11', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan');
UPDATE TBL_DEPT SET JUMLAH_BARANG = JUMLAH_BARANG + 1 WHERE CODE_DEPT IN ('D03', 'D11');
UPDATE TBL_GROUP SET JUMLAH_BARANG = JUMLAH_BARANG + 1 WHERE KD_GROUP IN ('G01', 'G03');
