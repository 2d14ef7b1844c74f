-- Sample company: item groups and departments, twenty items in two units with
-- three price levels and their accounts, the opening stock of 2 January 2025
-- with its stock-card rows (the stock at cost is the 120,000,000.00 of
-- Persediaan Barang Dagang in the opening journal of 04_ledger_history.sql),
-- salesmen, customers with credit limits, suppliers, and open and settled
-- receivables and payables. The open payables of 2 January 2025 are the
-- 45,000,000.00 of Hutang Dagang in that opening journal; the open
-- receivables are the delivery charges billed in January 2026, posted by
-- journal GL0126AD0201 below. The settled items of December 2025 are billed,
-- bought, received and paid by the journals below, each with its receipt or
-- payment, so that the receivable and payable accounts stay equal to the
-- open items at every month end.

INSERT INTO TBL_GROUP (KD_GROUP, NM_GROUP, JUMLAH_DEPT, JUMLAH_BARANG) VALUES
    ('G01', 'Sembako', 7, 12),
    ('G02', 'Minuman', 3, 6),
    ('G03', 'Kebutuhan Rumah Tangga', 2, 2);

INSERT INTO TBL_DEPT (CODE_DEPT, CODE_GROUP, NAMA_DEPT, JUMLAH_BARANG) VALUES
    ('D01', 'G01', 'Beras', 3),
    ('D02', 'G01', 'Gula', 2),
    ('D03', 'G01', 'Minyak Goreng', 2),
    ('D04', 'G01', 'Tepung', 1),
    ('D05', 'G01', 'Telur', 1),
    ('D06', 'G01', 'Mie Instan', 2),
    ('D07', 'G01', 'Bumbu Dapur', 1),
    ('D08', 'G02', 'Air Mineral', 2),
    ('D09', 'G02', 'Teh', 2),
    ('D10', 'G02', 'Kopi dan Susu', 2),
    ('D11', 'G03', 'Sabun', 1),
    ('D12', 'G03', 'Deterjen', 1);

INSERT INTO barang (kode, nama, BARCODE, Status, nunit, bunit, konversi, jumlah_awal, jumlah_akhir, jumlah_etalase,
                    stok_min, hpp, harga_beli, harga_jual, harga_jual1, harga_jual2, harga_jualBig, harga_jualBig2,
                    harga_jualBig3, tgl_beli, discount, ppn, KD_GROUP, kd_dept, keterangan1, keterangan2, keterangan3,
                    perkiraan_barang, deskripsi_barang, perkiraan_pendapatan, deskripsi_pendapatan, perkiraan_hpp,
                    deskripsi_hpp) VALUES
    ('BRS-001', 'Beras Pandan Wangi', '8997017076077', 'Aktif', 'KG', 'KARUNG', 25, 1000, 1000, 0, 25, 12800, 12900, 14700, 14300, 14100, 360200, 350400, 345400, '2025-12-20', 0, 'y', 'G01', 'D01',
     'S003', 'Rak 01', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('BRS-002', 'Beras Rojolele', '8999886913280', 'Aktif', 'KG', 'KARUNG', 25, 750, 750, 0, 25, 13500, 13600, 15500, 15100, 14900, 379800, 370000, 365000, '2025-12-20', 0, 'y', 'G01', 'D01',
     'S003', 'Rak 01', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('BRS-003', 'Beras Setra Ramos', '8995914856905', 'Aktif', 'KG', 'KARUNG', 25, 1000, 1000, 0, 25, 12200, 12300, 14000, 13700, 13400, 343000, 335600, 328300, '2025-12-20', 0, 'y', 'G01', 'D01',
     'S003', 'Rak 01', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('GLA-001', 'Gula Pasir Gulaku 1 kg', '8999299259533', 'Aktif', 'PCS', 'DUS', 20, 600, 600, 0, 20, 16500, 16700, 19000, 18500, 18200, 372400, 362600, 356700, '2025-12-20', 0, 'y', 'G01', 'D02',
     'S003', 'Rak 02', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('GLA-002', 'Gula Merah Aren 500 g', '8998813432738', 'Aktif', 'PCS', 'DUS', 24, 240, 240, 0, 24, 14000, 14100, 16100, 15700, 15400, 378700, 369300, 362200, '2025-12-20', 0, 'y', 'G01', 'D02',
     'S003', 'Rak 02', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('MYK-001', 'Minyak Goreng Bimoli 2 L', '8990134641735', 'Aktif', 'PCS', 'DUS', 6, 240, 240, 0, 6, 34000, 34300, 39100, 38100, 37400, 229900, 224000, 219900, '2025-12-20', 0, 'y', 'G01', 'D03',
     'S003', 'Rak 03', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('MYK-002', 'Minyak Goreng Sania 1 L', '8997183431802', 'Aktif', 'PCS', 'DUS', 12, 480, 480, 0, 12, 17500, 17700, 20100, 19600, 19200, 236400, 230500, 225800, '2025-12-20', 0, 'y', 'G01', 'D03',
     'S003', 'Rak 03', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('TPG-001', 'Tepung Terigu Segitiga Biru 1 kg', '8991773863195', 'Aktif', 'PCS', 'DUS', 12, 360, 360, 0, 12, 11500, 11600, 13200, 12900, 12700, 155200, 151700, 149400, '2025-12-20', 0, 'y', 'G01', 'D04',
     'S003', 'Rak 04', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('TLR-001', 'Telur Ayam Ras', '8997742544884', 'Aktif', 'KG', 'PETI', 15, 150, 150, 0, 15, 26000, 26300, 29900, 29100, 28600, 439500, 427800, 420400, '2025-12-20', 0, 'y', 'G01', 'D05',
     'S003', 'Rak 05', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('MIE-001', 'Indomie Goreng 85 g', '8997496007727', 'Aktif', 'PCS', 'DUS', 40, 2400, 2400, 0, 40, 2850, 2900, 3300, 3200, 3100, 129400, 125400, 121500, '2025-12-20', 0, 'y', 'G01', 'D06',
     'S003', 'Rak 06', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('MIE-002', 'Indomie Soto 70 g', '8992082844161', 'Aktif', 'PCS', 'DUS', 40, 1600, 1600, 0, 40, 2750, 2800, 3200, 3100, 3000, 125400, 121500, 117600, '2025-12-20', 0, 'y', 'G01', 'D06',
     'S003', 'Rak 06', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('KCP-001', 'Kecap Manis Bango 520 ml', '8991585588816', 'Aktif', 'PCS', 'DUS', 12, 144, 144, 0, 12, 22800, 23000, 26200, 25500, 25100, 308100, 299900, 295200, '2025-12-20', 0, 'y', 'G01', 'D07',
     'S003', 'Rak 07', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('AMN-001', 'Air Mineral 600 ml', '8998518233806', 'Aktif', 'PCS', 'DUS', 24, 1920, 1920, 0, 24, 2600, 2600, 3000, 2900, 2900, 70600, 68200, 68200, '2025-12-20', 0, 'y', 'G02', 'D08',
     'S001', 'Rak 08', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('AMN-002', 'Air Mineral 1500 ml', '8999020111055', 'Aktif', 'PCS', 'DUS', 12, 960, 960, 0, 12, 4900, 4900, 5600, 5500, 5400, 65900, 64700, 63500, '2025-12-20', 0, 'y', 'G02', 'D08',
     'S001', 'Rak 08', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('TEH-001', 'Teh Botol Sosro 350 ml', '8999121419503', 'Aktif', 'PCS', 'DUS', 24, 720, 720, 0, 24, 3900, 3900, 4500, 4400, 4300, 105800, 103500, 101100, '2025-12-20', 0, 'y', 'G02', 'D09',
     'S001', 'Rak 09', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('TEH-002', 'Teh Celup Sariwangi isi 25', '8990167510952', 'Aktif', 'PCS', 'DUS', 36, 432, 432, 0, 36, 5600, 5700, 6400, 6300, 6200, 225800, 222300, 218700, '2025-12-20', 0, 'y', 'G02', 'D09',
     'S001', 'Rak 09', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('KOP-001', 'Kopi Kapal Api 165 g', '8992063114697', 'Aktif', 'PCS', 'DUS', 24, 480, 480, 0, 24, 12300, 12400, 14100, 13800, 13500, 331600, 324600, 317500, '2025-12-20', 0, 'y', 'G02', 'D10',
     'S001', 'Rak 10', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('SUS-001', 'Susu Kental Manis Frisian Flag 370 g', '8994599932249', 'Aktif', 'PCS', 'DUS', 48, 576, 576, 0, 48, 11200, 11300, 12900, 12500, 12300, 606800, 588000, 578600, '2025-12-20', 0, 'y', 'G02', 'D10',
     'S001', 'Rak 10', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('SBN-001', 'Sabun Mandi Lifebuoy 75 g', '8999954739126', 'Aktif', 'PCS', 'DUS', 72, 1440, 1440, 0, 72, 3400, 3400, 3900, 3800, 3700, 275200, 268100, 261100, '2025-12-20', 0, 'y', 'G03', 'D11',
     'S001', 'Rak 11', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan'),
    ('DTG-001', 'Deterjen Rinso Anti Noda 1 kg', '8990498094859', 'Aktif', 'PCS', 'DUS', 12, 12, 12, 0, 12, 26450, 26700, 30400, 29600, 29100, 357500, 348100, 342200, '2025-12-20', 0, 'y', 'G03', 'D12',
     'S001', 'Rak 12', '-', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan');

-- An item no longer sold: never listed by the item picker.
INSERT INTO barang (kode, nama, Status, nunit, bunit, konversi, hpp, harga_beli, harga_jual, harga_jual1, harga_jual2,
                    KD_GROUP, kd_dept, perkiraan_barang, deskripsi_barang, perkiraan_pendapatan, deskripsi_pendapatan,
                    perkiraan_hpp, deskripsi_hpp) VALUES
    ('SRP-001', 'Sirup Cocopandan 460 ml (lama)', 'Tidak Aktif', 'PCS', 'DUS', 12, 9800, 9800, 11300, 11000, 10800,
     'G02', 'D09', '01.1301', 'Persediaan Barang Dagang', '04.1101', 'Penjualan', '05.1101', 'Harga Pokok Penjualan');

-- The opening stock on the stock card: one row per item, the stock it leaves.
INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total) VALUES
    ('BRS-001', '2025-01-02', '08:00:00', 'SA-2025', 'Beras Pandan Wangi', 'Saldo awal 2025', 'KG', 1000, 0, 12800, 1000, 12800000),
    ('BRS-002', '2025-01-02', '08:01:00', 'SA-2025', 'Beras Rojolele', 'Saldo awal 2025', 'KG', 750, 0, 13500, 750, 10125000),
    ('BRS-003', '2025-01-02', '08:02:00', 'SA-2025', 'Beras Setra Ramos', 'Saldo awal 2025', 'KG', 1000, 0, 12200, 1000, 12200000),
    ('GLA-001', '2025-01-02', '08:03:00', 'SA-2025', 'Gula Pasir Gulaku 1 kg', 'Saldo awal 2025', 'PCS', 600, 0, 16500, 600, 9900000),
    ('GLA-002', '2025-01-02', '08:04:00', 'SA-2025', 'Gula Merah Aren 500 g', 'Saldo awal 2025', 'PCS', 240, 0, 14000, 240, 3360000),
    ('MYK-001', '2025-01-02', '08:05:00', 'SA-2025', 'Minyak Goreng Bimoli 2 L', 'Saldo awal 2025', 'PCS', 240, 0, 34000, 240, 8160000),
    ('MYK-002', '2025-01-02', '08:06:00', 'SA-2025', 'Minyak Goreng Sania 1 L', 'Saldo awal 2025', 'PCS', 480, 0, 17500, 480, 8400000),
    ('TPG-001', '2025-01-02', '08:07:00', 'SA-2025', 'Tepung Terigu Segitiga Biru 1 kg', 'Saldo awal 2025', 'PCS', 360, 0, 11500, 360, 4140000),
    ('TLR-001', '2025-01-02', '08:08:00', 'SA-2025', 'Telur Ayam Ras', 'Saldo awal 2025', 'KG', 150, 0, 26000, 150, 3900000),
    ('MIE-001', '2025-01-02', '08:09:00', 'SA-2025', 'Indomie Goreng 85 g', 'Saldo awal 2025', 'PCS', 2400, 0, 2850, 2400, 6840000),
    ('MIE-002', '2025-01-02', '08:10:00', 'SA-2025', 'Indomie Soto 70 g', 'Saldo awal 2025', 'PCS', 1600, 0, 2750, 1600, 4400000),
    ('KCP-001', '2025-01-02', '08:11:00', 'SA-2025', 'Kecap Manis Bango 520 ml', 'Saldo awal 2025', 'PCS', 144, 0, 22800, 144, 3283200),
    ('AMN-001', '2025-01-02', '08:12:00', 'SA-2025', 'Air Mineral 600 ml', 'Saldo awal 2025', 'PCS', 1920, 0, 2600, 1920, 4992000),
    ('AMN-002', '2025-01-02', '08:13:00', 'SA-2025', 'Air Mineral 1500 ml', 'Saldo awal 2025', 'PCS', 960, 0, 4900, 960, 4704000),
    ('TEH-001', '2025-01-02', '08:14:00', 'SA-2025', 'Teh Botol Sosro 350 ml', 'Saldo awal 2025', 'PCS', 720, 0, 3900, 720, 2808000),
    ('TEH-002', '2025-01-02', '08:15:00', 'SA-2025', 'Teh Celup Sariwangi isi 25', 'Saldo awal 2025', 'PCS', 432, 0, 5600, 432, 2419200),
    ('KOP-001', '2025-01-02', '08:16:00', 'SA-2025', 'Kopi Kapal Api 165 g', 'Saldo awal 2025', 'PCS', 480, 0, 12300, 480, 5904000),
    ('SUS-001', '2025-01-02', '08:17:00', 'SA-2025', 'Susu Kental Manis Frisian Flag 370 g', 'Saldo awal 2025', 'PCS', 576, 0, 11200, 576, 6451200),
    ('SBN-001', '2025-01-02', '08:18:00', 'SA-2025', 'Sabun Mandi Lifebuoy 75 g', 'Saldo awal 2025', 'PCS', 1440, 0, 3400, 1440, 4896000),
    ('DTG-001', '2025-01-02', '08:19:00', 'SA-2025', 'Deterjen Rinso Anti Noda 1 kg', 'Saldo awal 2025', 'PCS', 12, 0, 26450, 12, 317400);

INSERT INTO salesman (kodes, namas, alamats, telepons, faxs) VALUES
    ('SL01', 'Budi Santoso', 'Jl. Kenjeran No. 45, Surabaya', '0812 3456 7801', '-'),
    ('SL02', 'Rina Wulandari', 'Jl. Ngagel Jaya Selatan 12, Surabaya', '0813 3344 5502', '-'),
    ('SL03', 'Agus Prasetyo', 'Perum Griya Kebraon Blok F-7, Surabaya', '0857 3100 2203', '-');

-- The tax office's numbers: P001 and P005 an NPWP of 15 digits, P002 one of
-- 16, P003 and P004 (persons) an NIK only; a NITKU left empty is the head
-- office's.
INSERT INTO pelanggan (kode, nama, tgl_registrasi, alamat, kota, propinsi, kodepos, kontak, telepon, fax, email,
                       keterangan, perkiraan, deskripsi, kode_sales, nama_sales, batas_kredit, npwp, BARCODE, voucher,
                       Status, status2, nik, nitku) VALUES
    ('P001', 'Toko Sumber Rejeki', '2025-03-10', 'Jl. Pasar Kembang No. 21', 'Surabaya', 'Jawa Timur', '60174',
     'Hendra Wijaya', '(031) 531 2277', '-', 'sumberrejeki@gmail.com', 'Langganan grosir beras', '01.1201',
     'Piutang Dagang', 'SL01', 'Budi Santoso', 25000000, '01.234.567.8-614.000', '-', 0, 'p', 'a', '', ''),
    ('P002', 'CV Berkah Abadi', '2025-05-02', 'Jl. Raya Waru No. 88', 'Sidoarjo', 'Jawa Timur', '61256',
     'Siti Aminah', '(031) 853 6610', '(031) 853 6611', 'berkahabadi@yahoo.co.id', 'Tempo 30 hari', '01.1201',
     'Piutang Dagang', 'SL02', 'Rina Wulandari', 50000000, '0023456789617000', '-', 0, 'p', 'a', '', ''),
    ('P003', 'UD Makmur Jaya', '2025-08-17', 'Jl. Wonokromo No. 5', 'Surabaya', 'Jawa Timur', '60243',
     'Joko Susilo', '0811 305 4411', '-', '-', '-', '01.1201', 'Piutang Dagang', 'SL01', 'Budi Santoso',
     15000000, '-', '-', 0, 'p', 'a', '3578051708800003', ''),
    ('P004', 'Warung Pak''De Slamet', '2025-10-01', 'Jl. Bendul Merisi Gg. III No. 9', 'Surabaya', 'Jawa Timur',
     '60239', 'Slamet Riyadi', '0856 4501 3321', '-', '-', 'Bayar tunai', '01.1201', 'Piutang Dagang', 'SL03',
     'Agus Prasetyo', 2500000, '-', '-', 0, 'b', 'a', '3578100101700001', ''),
    ('P005', 'Koperasi Karyawan Sejahtera & Mandiri', '2025-11-20', 'Jl. Rungkut Industri I No. 10', 'Surabaya',
     'Jawa Timur', '60293', 'Dewi Lestari', '(031) 843 9090', '-', 'kopkar.sejahtera@gmail.com', '-', '01.1201',
     'Piutang Dagang', 'SL02', 'Rina Wulandari', 30000000, '03.456.789.0-619.000', '-', 0, 'b', 'a', '', ''),
    ('P006', 'Toko Lancar (tutup)', '2024-02-14', 'Jl. Dupak No. 60', 'Surabaya', 'Jawa Timur', '60171', '-', '-',
     '-', '-', 'Sudah tidak beroperasi', '01.1201', 'Piutang Dagang', 'SL03', 'Agus Prasetyo', 0, '-', '-', 0, 'p',
     'ta', '', '');

INSERT INTO pemasok (kode, nama, tgl_registrasi, alamat, kota, propinsi, kodepos, kontak, telepon, fax, email,
                     keterangan, perkiraan, deskripsi, batas_kredit, Status, status2) VALUES
    ('S001', 'PT Indo Sukses Makmur', '2024-06-01', 'Jl. Margomulyo Indah Blok A-12', 'Surabaya', 'Jawa Timur',
     '60183', 'Andi Gunawan', '(031) 749 1234', '(031) 749 1235', 'sales@indosukses.co.id', 'Distributor minuman',
     '02.1101', 'Hutang Dagang', 100000000, 'p', 'a'),
    ('S002', 'CV Sentosa Plastik', '2024-09-15', 'Jl. Berbek Industri II No. 7', 'Sidoarjo', 'Jawa Timur', '61256',
     'Lina Hartono', '(031) 843 2200', '-', 'sentosaplastik@gmail.com', 'Kemasan dan kantong plastik', '02.1101',
     'Hutang Dagang', 20000000, 'p', 'a'),
    ('S003', 'PT Sumber Pangan Nusantara', '2025-01-08', 'Jl. Tambak Langon No. 3', 'Surabaya', 'Jawa Timur',
     '60197', 'Rudi Hermawan', '(031) 748 5566', '-', 'order@sumberpangan.co.id', 'Beras, gula dan minyak',
     '02.1101', 'Hutang Dagang', 150000000, 'p', 'a'),
    ('S004', 'UD Tirta Segar', '2025-12-01', 'Jl. Raya Gempol No. 17', 'Pasuruan', 'Jawa Timur', '67155',
     'Bambang', '0343 851 200', '-', '-', '-', '02.1101', 'Hutang Dagang', 10000000, 'b', 'a');
-- The suppliers' tax numbers: an NPWP of 15 digits (head office), one of 16
-- with a branch's NITKU, one of 15 with the head office's NITKU written out,
-- and a person's NIK serving as the NPWP of a sole trader.
UPDATE pemasok SET npwp = '01.876.543.2-609.000' WHERE kode = 'S001';
UPDATE pemasok SET npwp = '0027318465603000', nitku = '0027318465603000000001' WHERE kode = 'S002';
UPDATE pemasok SET npwp = '03.215.908.7-614.000', nitku = '0032159087614000000000' WHERE kode = 'S003';
UPDATE pemasok SET npwp = '3514081207780002' WHERE kode = 'S004';

-- Receivables: one of 2025, settled; the delivery charges of January, open.
INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, debet, kredit, sisa,
                     jatuh_tempo, Status, sales) VALUES
    ('RN1225AD0001', '2025-12-05', 'P001', 'Toko Sumber Rejeki', '-', 'Ongkos kirim Desember 2025', 2220000,
     2220000, 0, '2026-01-04', 'l', 'Budi Santoso'),
    ('RN0126AD0002', '2026-01-25', 'P001', 'Toko Sumber Rejeki', 'OK-0126-01', 'Ongkos kirim Januari 2026',
     750000, 0, 750000, '2026-02-24', 'b', 'Budi Santoso'),
    ('RN0126AD0003', '2026-01-25', 'P002', 'CV Berkah Abadi', 'OK-0126-02', 'Ongkos kirim Januari 2026', 650000,
     0, 650000, '2026-02-24', 'b', 'Rina Wulandari'),
    ('RN0126AD0004', '2026-01-25', 'P003', 'UD Makmur Jaya', 'OK-0126-03', 'Ongkos kirim Januari 2026', 450000, 0,
     450000, '2027-01-25', 'b', 'Budi Santoso');

-- Payables: one of December 2025, settled; the opening balances of 2 January
-- 2025, open: two due on 1 February 2026 (the history pays them the day
-- before), and CV Sentosa Plastik's on two years' terms, paid by instalments.
INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, debet, sisa,
                    jatuh_tempo, Status) VALUES
    ('PN1225AD0001', '2025-12-10', 'S002', 'CV Sentosa Plastik', 'INV/SP/1225/031', 'Kantong plastik', 6000000,
     6000000, 0, '2025-12-24', 'l'),
    ('PN0125AD0002', '2025-01-02', 'S003', 'PT Sumber Pangan Nusantara', 'SA-2025', 'Saldo awal hutang',
     25000000, 0, 25000000, '2026-02-01', 'b'),
    ('PN0125AD0003', '2025-01-02', 'S001', 'PT Indo Sukses Makmur', 'SA-2025', 'Saldo awal hutang', 12500000, 0,
     12500000, '2026-02-01', 'b'),
    ('PN0125AD0004', '2025-01-02', 'S002', 'CV Sentosa Plastik', 'SA-2025', 'Saldo awal hutang', 7500000, 0,
     7500000, '2027-01-17', 'b');
UPDATE hitung SET RN = 4, PN = 4 WHERE user_id = 'AD';

-- The delivery charges billed in January, and the running totals they move
-- (added to what the journals before them moved).
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0126AD0201', '2026-01-25', 'OK-0126', 'Tagihan ongkos kirim Januari 2026', 1850000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0126AD0201', '2026-01-25', '01.1201', 'Piutang Dagang', 1850000, 0, 'Belum'),
    ('GL0126AD0201', '2026-01-25', '04.1201', 'Pendapatan Ongkos Kirim', 0, 1850000, 'Belum');
UPDATE coa SET debet1 = debet1 + 1850000, saldo1 = saldo1 + 1850000 WHERE perkiraan = '01.1201';
UPDATE coa SET kredit1 = kredit1 + 1850000, saldo1 = saldo1 + 1850000 WHERE perkiraan = '04.1201';
UPDATE coa SET saldo1 = saldo1 + 1850000, kredit1 = saldo1 + 1850000 WHERE perkiraan = '03.1202';

-- The settled items of December 2025 as their saves write them: the delivery
-- charge billed to Toko Sumber Rejeki (RN1225AD0001) and received in cash on
-- 29 December (RY1225AD0001, KM1225AD0002); the plastic bags bought on credit
-- from CV Sentosa Plastik (PN1225AD0001) and paid in cash on 24 December
-- (PY1225AD0001, KK1225AD0001).
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0202', '2025-12-05', 'OK-1225', 'Tagihan ongkos kirim Desember 2025', 2220000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0202', '2025-12-05', '01.1201', 'Piutang Dagang', 2220000, 0, 'Belum'),
    ('GL1225AD0202', '2025-12-05', '04.1201', 'Pendapatan Ongkos Kirim', 0, 2220000, 'Belum');
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0203', '2025-12-10', 'INV/SP/1225/031', 'Kantong plastik', 6000000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0203', '2025-12-10', '06.1105', 'Biaya Perlengkapan Kantor', 6000000, 0, 'Belum'),
    ('GL1225AD0203', '2025-12-10', '02.1101', 'Hutang Dagang', 0, 6000000, 'Belum');

INSERT INTO bhutang (nomor, tanggal, kode_pemasok, pemasok, jumlah, cara_bayar, kode_bank, no_bg, keterangan) VALUES
    ('PY1225AD0001', '2025-12-24', 'S002', 'CV Sentosa Plastik', 6000000, 'Kas', NULL, NULL, 'Bayar ke CV Sentosa Plastik');
INSERT INTO dbhutang (nomor, no_ref, keterangan, jumlah, sebelumnya, sisa, tanggal_pt, tanggal_py) VALUES
    ('PY1225AD0001', 'INV/SP/1225/031', 'Kantong plastik', 6000000, 6000000, 0, '2025-12-10', '2025-12-24');
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1225AD0204', '2025-12-24', 'PY1225AD0001', 'Bayar ke CV Sentosa Plastik', 6000000, 'ht');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0204', '2025-12-24', '02.1101', 'Hutang Dagang', 6000000, 0, 'Belum'),
    ('GL1225AD0204', '2025-12-24', '01.1101', 'Kas', 0, 6000000, 'Belum');
INSERT INTO hkasbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi) VALUES
    ('KK1225AD0001', '2025-12-24', 'PY1225AD0001', 'Bayar ke CV Sentosa Plastik', 0, 6000000, 'o', '01.1101', 'Kas');
INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES
    ('KK1225AD0001', '2025-12-24', '02.1101', 'Hutang Dagang', 6000000, 0);

INSERT INTO bpiutang (nomor, tanggal, kode_pelanggan, pelanggan, jumlah, cara_bayar, kode_bank, no_bg, keterangan)
VALUES ('RY1225AD0001', '2025-12-29', 'P001', 'Toko Sumber Rejeki', 2220000, 'Kas', NULL, NULL,
        'Terima dari Toko Sumber Rejeki');
INSERT INTO dbpiutang (nomor, no_ref, keterangan, jumlah, sebelumnya, sisa, tanggal_st, tanggal_ry) VALUES
    ('RY1225AD0001', '-', 'Ongkos kirim Desember 2025', 2220000, 2220000, 0, '2025-12-05', '2025-12-29');
INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES
    ('GL1225AD0205', '2025-12-29', 'RY1225AD0001', 'Terima dari Toko Sumber Rejeki', 2220000, 'pt');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0205', '2025-12-29', '01.1101', 'Kas', 2220000, 0, 'Belum'),
    ('GL1225AD0205', '2025-12-29', '01.1201', 'Piutang Dagang', 0, 2220000, 'Belum');
INSERT INTO hkasbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi) VALUES
    ('KM1225AD0002', '2025-12-29', 'RY1225AD0001', 'Terima dari Toko Sumber Rejeki', 2220000, 0, 'i', '01.1101',
     'Kas');
INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES
    ('KM1225AD0002', '2025-12-29', '01.1201', 'Piutang Dagang', 0, 2220000);

-- What those four journals move: cash -6,000,000 + 2,220,000; the
-- receivable and the payable each in and out again; the result +2,220,000
-- of revenue and -6,000,000 of expense.
UPDATE coa SET debet1 = debet1 + 2220000, kredit1 = kredit1 + 6000000, saldo1 = saldo1 - 3780000 WHERE perkiraan = '01.1101';
UPDATE coa SET debet1 = debet1 + 2220000, kredit1 = kredit1 + 2220000 WHERE perkiraan = '01.1201';
UPDATE coa SET debet1 = debet1 + 6000000, kredit1 = kredit1 + 6000000 WHERE perkiraan = '02.1101';
UPDATE coa SET kredit1 = kredit1 + 2220000, saldo1 = saldo1 + 2220000 WHERE perkiraan = '04.1201';
UPDATE coa SET debet1 = debet1 + 6000000, saldo1 = saldo1 + 6000000 WHERE perkiraan = '06.1105';
UPDATE coa SET saldo1 = saldo1 - 3780000, kredit1 = saldo1 - 3780000 WHERE perkiraan = '03.1202';
-- The journals' numbers come after the ledger history's GL...AD0200.
UPDATE hitung SET GL = 205, RY = 1, PY = 1, KM = 2 WHERE user_id = 'AD';

-- Each card row above keeps the average cost the item had once the row was
-- written (a receipt at a cost of its own: the cost it left), as the saves keep it.
UPDATE keluar_masuk2 SET hpp = (SELECT b.hpp FROM barang b WHERE b.kode = keluar_masuk2.inv_code)
 WHERE hpp IS NULL AND no_ref = 'SA-2025';
