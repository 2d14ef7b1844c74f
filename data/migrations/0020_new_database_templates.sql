-- Starting a new company's database: the business types a new database can
-- be made for, and per type the template rows of the chart of accounts, the
-- linking accounts (of the posting documents and of cashier sales and
-- vouchers), the item groups and the departments. A new database takes the
-- rows of the chosen type (`kodecoa`); a type without rows in a template
-- leaves that table as the migrations made it. No screen writes these tables.
-- Also the history of imported cashier sales, which the purge of old periods
-- empties up to its cut-off.

CREATE TABLE jenisusaha (
    kode       {{CI}} NOT NULL,
    jenis      TEXT,
    file       TEXT,
    id         TEXT,
    keterangan TEXT
);
CREATE UNIQUE INDEX jenisusaha_kode ON jenisusaha (kode);

CREATE TABLE coa_template (
    kodecoa   {{CI}} NOT NULL,
    perkiraan {{CI}} NOT NULL,
    deskripsi TEXT,
    grup      {{CI}},
    kode      {{CI}},
    kode2     {{CI}},
    tingkat   {{CI}},
    grup2     TEXT,
    grup3     TEXT,
    sak       TEXT,
    Link      {{CI}},
    saldo     DOUBLE PRECISION NOT NULL DEFAULT 0,
    debet1    DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit1   DOUBLE PRECISION NOT NULL DEFAULT 0,
    saldo1    DOUBLE PRECISION NOT NULL DEFAULT 0,
    debet     DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit    DOUBLE PRECISION NOT NULL DEFAULT 0,
    debet2    DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit2   DOUBLE PRECISION NOT NULL DEFAULT 0,
    saldo2    DOUBLE PRECISION NOT NULL DEFAULT 0,
    saldo3    DOUBLE PRECISION NOT NULL DEFAULT 0,
    debet3    DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit3   DOUBLE PRECISION NOT NULL DEFAULT 0,
    b1        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b2        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b3        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b4        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b5        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b6        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b7        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b8        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b9        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b10       DOUBLE PRECISION NOT NULL DEFAULT 0,
    b11       DOUBLE PRECISION NOT NULL DEFAULT 0,
    b12       DOUBLE PRECISION NOT NULL DEFAULT 0,
    tahun     TEXT
);
CREATE UNIQUE INDEX coa_template_key ON coa_template (kodecoa, perkiraan);

CREATE TABLE penghubung_template (
    kodecoa   {{CI}} NOT NULL,
    kode      {{CI}} NOT NULL,
    perkiraan {{CI}},
    deskripsi TEXT
);
CREATE UNIQUE INDEX penghubung_template_key ON penghubung_template (kodecoa, kode);

CREATE TABLE penghubung1_template (
    kodecoa   {{CI}} NOT NULL,
    kode      {{CI}} NOT NULL,
    nomor     {{CI}},
    deskripsi TEXT
);
CREATE UNIQUE INDEX penghubung1_template_key ON penghubung1_template (kodecoa, kode);

CREATE TABLE TBL_DEPT_template (
    kodecoa       {{CI}} NOT NULL,
    CODE_DEPT     {{CI}} NOT NULL,
    CODE_GROUP    {{CI}},
    NAMA_DEPT     TEXT,
    JUMLAH_BARANG INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX tbl_dept_template_key ON TBL_DEPT_template (kodecoa, CODE_DEPT);

CREATE TABLE TBL_GROUP_template (
    kodecoa       {{CI}} NOT NULL,
    KD_GROUP      {{CI}} NOT NULL,
    NM_GROUP      TEXT,
    JUMLAH_DEPT   INTEGER NOT NULL DEFAULT 0,
    JUMLAH_BARANG INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX tbl_group_template_key ON TBL_GROUP_template (kodecoa, KD_GROUP);

-- Imported cashier sales and their lines, as the cashier import copies them.
CREATE TABLE TBL_TRANSAKSIHIS (
    KD_TRANSAKSI    {{CI}} NOT NULL,
    KD_COUNTER      TEXT,
    TGL_TRANSAKSI   TEXT,
    KD_KASIR        TEXT,
    KD_SALES        TEXT,
    kd_pelanggan    TEXT,
    pelanggan       TEXT,
    total           DOUBLE PRECISION NOT NULL DEFAULT 0,
    cara_bayar      TEXT,
    pembayaran      DOUBLE PRECISION NOT NULL DEFAULT 0,
    Dibayar         DOUBLE PRECISION NOT NULL DEFAULT 0,
    KEMBALI         DOUBLE PRECISION NOT NULL DEFAULT 0,
    kembalidisc     DOUBLE PRECISION NOT NULL DEFAULT 0,
    nilaidiscglobal DOUBLE PRECISION NOT NULL DEFAULT 0,
    voucher         DOUBLE PRECISION NOT NULL DEFAULT 0,
    ppn             DOUBLE PRECISION NOT NULL DEFAULT 0,
    hpp             DOUBLE PRECISION NOT NULL DEFAULT 0,
    keterangan      TEXT,
    keterangan2     TEXT,
    waktu           TEXT,
    harian          TEXT,
    bulanan         TEXT,
    status          {{CI}},
    status2         {{CI}},
    no_jurnal       {{CI}}
);
CREATE UNIQUE INDEX tbl_transaksihis_kd ON TBL_TRANSAKSIHIS (KD_TRANSAKSI);
CREATE INDEX tbl_transaksihis_tgl ON TBL_TRANSAKSIHIS (TGL_TRANSAKSI);

CREATE TABLE TDL_DETAILTRANSAKSIHIS (
    KD_TRANSAKSI  {{CI}},
    kode          {{CI}},
    nama          TEXT,
    harga_barang  DOUBLE PRECISION NOT NULL DEFAULT 0,
    discount      DOUBLE PRECISION NOT NULL DEFAULT 0,
    jumlah_barang DOUBLE PRECISION NOT NULL DEFAULT 0,
    BARCODE       TEXT,
    harian        TEXT,
    bulanan       TEXT,
    retur         TEXT,
    satuan        TEXT,
    status        {{CI}},
    hpp           DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX tdl_detailtransaksihis_kd ON TDL_DETAILTRANSAKSIHIS (KD_TRANSAKSI);

INSERT INTO jenisusaha (kode, jenis, file, id, keterangan) VALUES
    ('0000', 'DAGANG-UMUM', NULL, NULL, 'Perdagangan umum: toko, grosir dan distributor barang'),
    ('0001', 'JASA', NULL, NULL, 'Usaha jasa: konsultan, bengkel, salon, jasa pengiriman');

-- DAGANG-UMUM: a trading business.
INSERT INTO coa_template (kodecoa, perkiraan, deskripsi, grup, kode, kode2, tingkat, grup2, grup3, sak) VALUES
    ('0000', '01.1000', 'AKTIVA LANCAR', 'AKTIVA', 'n', '1', 'G', '', '', 'AKTIVA'),
    ('0000', '01.1100', 'KAS DAN BANK', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA LANCAR', '', 'AKTIVA'),
    ('0000', '01.1101', 'Kas', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'KAS DAN BANK', 'AKTIVA'),
    ('0000', '01.1102', 'Kas Kecil', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'KAS DAN BANK', 'AKTIVA'),
    ('0000', '01.1103', 'Kas Toko', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'KAS DAN BANK', 'AKTIVA'),
    ('0000', '01.1104', 'Bank BCA', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'KAS DAN BANK', 'AKTIVA'),
    ('0000', '01.1105', 'Bank Mandiri', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'KAS DAN BANK', 'AKTIVA'),
    ('0000', '01.1200', 'PIUTANG', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA LANCAR', '', 'AKTIVA'),
    ('0000', '01.1201', 'Piutang Dagang', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PIUTANG', 'AKTIVA'),
    ('0000', '01.1202', 'Piutang Giro (BG Diterima)', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PIUTANG', 'AKTIVA'),
    ('0000', '01.1203', 'Piutang Kartu Kredit', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PIUTANG', 'AKTIVA'),
    ('0000', '01.1204', 'Piutang Lain-lain', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PIUTANG', 'AKTIVA'),
    ('0000', '01.1300', 'PERSEDIAAN', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA LANCAR', '', 'AKTIVA'),
    ('0000', '01.1301', 'Persediaan Barang Dagang', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PERSEDIAAN', 'AKTIVA'),
    ('0000', '01.1302', 'Persediaan Dalam Proses', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PERSEDIAAN', 'AKTIVA'),
    ('0000', '01.1400', 'UANG MUKA DAN PAJAK DIBAYAR DIMUKA', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA LANCAR', '', 'AKTIVA'),
    ('0000', '01.1401', 'Uang Muka Pembelian', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'UANG MUKA DAN PAJAK DIBAYAR DIMUKA', 'AKTIVA'),
    ('0000', '01.1402', 'PPN Masukan', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'UANG MUKA DAN PAJAK DIBAYAR DIMUKA', 'AKTIVA'),
    ('0000', '01.1403', 'Sewa Dibayar Dimuka', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'UANG MUKA DAN PAJAK DIBAYAR DIMUKA', 'AKTIVA'),
    ('0000', '01.2000', 'AKTIVA TETAP', 'AKTIVA', 'n', '1', 'G', '', '', 'AKTIVA'),
    ('0000', '01.2100', 'ASET TETAP', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA TETAP', '', 'AKTIVA'),
    ('0000', '01.2101', 'Peralatan Kantor', 'AKTIVA', 'n', '1', 'D', 'AKTIVA TETAP', 'ASET TETAP', 'AKTIVA'),
    ('0000', '01.2102', 'Kendaraan', 'AKTIVA', 'n', '1', 'D', 'AKTIVA TETAP', 'ASET TETAP', 'AKTIVA'),
    ('0000', '01.2103', 'Bangunan Gudang', 'AKTIVA', 'n', '1', 'D', 'AKTIVA TETAP', 'ASET TETAP', 'AKTIVA'),
    ('0000', '01.2200', 'AKUMULASI PENYUSUTAN', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA TETAP', '', 'AKTIVA'),
    ('0000', '01.2201', 'Akumulasi Penyusutan Peralatan', 'AKTIVA', 'n', '1', 'D', 'AKTIVA TETAP', 'AKUMULASI PENYUSUTAN', 'AKTIVA'),
    ('0000', '01.2202', 'Akumulasi Penyusutan Kendaraan', 'AKTIVA', 'n', '1', 'D', 'AKTIVA TETAP', 'AKUMULASI PENYUSUTAN', 'AKTIVA'),
    ('0000', '01.2203', 'Akumulasi Penyusutan Bangunan', 'AKTIVA', 'n', '1', 'D', 'AKTIVA TETAP', 'AKUMULASI PENYUSUTAN', 'AKTIVA'),
    ('0000', '02.1000', 'HUTANG LANCAR', 'HUTANG', 'n', '1', 'G', '', '', 'HUTANG'),
    ('0000', '02.1100', 'HUTANG USAHA', 'HUTANG', 'n', '1', 'SG', 'HUTANG LANCAR', '', 'HUTANG'),
    ('0000', '02.1101', 'Hutang Dagang', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG USAHA', 'HUTANG'),
    ('0000', '02.1102', 'Hutang BG (BG Diberikan)', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG USAHA', 'HUTANG'),
    ('0000', '02.1103', 'Uang Muka Penjualan', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG USAHA', 'HUTANG'),
    ('0000', '02.1200', 'HUTANG PAJAK', 'HUTANG', 'n', '1', 'SG', 'HUTANG LANCAR', '', 'HUTANG'),
    ('0000', '02.1201', 'PPN Keluaran', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG PAJAK', 'HUTANG'),
    ('0000', '02.1202', 'Hutang PPh 21', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG PAJAK', 'HUTANG'),
    ('0000', '02.1300', 'HUTANG LAIN-LAIN', 'HUTANG', 'n', '1', 'SG', 'HUTANG LANCAR', '', 'HUTANG'),
    ('0000', '02.1301', 'Hutang Gaji', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG LAIN-LAIN', 'HUTANG'),
    ('0000', '02.1302', 'Hutang Voucher Pelanggan', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG LAIN-LAIN', 'HUTANG'),
    ('0000', '02.2000', 'HUTANG JANGKA PANJANG', 'HUTANG', 'n', '1', 'G', '', '', 'HUTANG'),
    ('0000', '02.2100', 'HUTANG BANK', 'HUTANG', 'n', '1', 'SG', 'HUTANG JANGKA PANJANG', '', 'HUTANG'),
    ('0000', '02.2101', 'Kredit Investasi Bank BCA', 'HUTANG', 'n', '1', 'D', 'HUTANG JANGKA PANJANG', 'HUTANG BANK', 'HUTANG'),
    ('0000', '03.1000', 'MODAL', 'MODAL', 'n', '1', 'G', '', '', 'MODAL'),
    ('0000', '03.1100', 'MODAL PEMILIK', 'MODAL', 'n', '1', 'SG', 'MODAL', '', 'MODAL'),
    ('0000', '03.1101', 'Modal Disetor', 'MODAL', 'n', '1', 'D', 'MODAL', 'MODAL PEMILIK', 'MODAL'),
    ('0000', '03.1102', 'Prive', 'MODAL', 'n', '1', 'D', 'MODAL', 'MODAL PEMILIK', 'MODAL'),
    ('0000', '03.1200', 'LABA', 'MODAL', 'n', '1', 'SG', 'MODAL', '', 'MODAL'),
    ('0000', '03.1201', 'Laba Ditahan', 'MODAL', 'n', '1', 'D', 'MODAL', 'LABA', 'MODAL'),
    ('0000', '03.1202', 'Laba Tahun Berjalan', 'MODAL', 'n', 'd', 'D', 'MODAL', 'LABA', 'MODAL'),
    ('0000', '04.1000', 'PENDAPATAN USAHA', 'PENDAPATAN', 'r', 'a', 'G', '', '', 'PENDAPATAN'),
    ('0000', '04.1100', 'PENJUALAN', 'PENDAPATAN', 'r', 'a', 'SG', 'PENDAPATAN USAHA', '', 'PENDAPATAN'),
    ('0000', '04.1101', 'Penjualan', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN USAHA', 'PENJUALAN', 'PENDAPATAN'),
    ('0000', '04.1102', 'Retur Penjualan', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN USAHA', 'PENJUALAN', 'PENDAPATAN'),
    ('0000', '04.1103', 'Potongan Penjualan', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN USAHA', 'PENJUALAN', 'PENDAPATAN'),
    ('0000', '04.1200', 'PENDAPATAN LAIN-LAIN', 'PENDAPATAN', 'r', 'a', 'SG', 'PENDAPATAN USAHA', '', 'PENDAPATAN'),
    ('0000', '04.1201', 'Pendapatan Ongkos Kirim', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN USAHA', 'PENDAPATAN LAIN-LAIN', 'PENDAPATAN'),
    ('0000', '04.1202', 'Pendapatan Bunga Bank', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN USAHA', 'PENDAPATAN LAIN-LAIN', 'PENDAPATAN'),
    ('0000', '04.1203', 'Pendapatan Lain-lain', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN USAHA', 'PENDAPATAN LAIN-LAIN', 'PENDAPATAN'),
    ('0000', '05.1000', 'HARGA POKOK PENJUALAN', 'HPP', 'r', 'b', 'G', '', '', 'HARGA POKOK PENJUALAN'),
    ('0000', '05.1100', 'HPP BARANG DAGANG', 'HPP', 'r', 'b', 'SG', 'HARGA POKOK PENJUALAN', '', 'HARGA POKOK PENJUALAN'),
    ('0000', '05.1101', 'Harga Pokok Penjualan', 'HPP', 'r', 'b', 'D', 'HARGA POKOK PENJUALAN', 'HPP BARANG DAGANG', 'HARGA POKOK PENJUALAN'),
    ('0000', '05.1102', 'Ongkos Angkut Pembelian', 'HPP', 'r', 'b', 'D', 'HARGA POKOK PENJUALAN', 'HPP BARANG DAGANG', 'HARGA POKOK PENJUALAN'),
    ('0000', '05.1103', 'Selisih Persediaan', 'HPP', 'r', 'b', 'D', 'HARGA POKOK PENJUALAN', 'HPP BARANG DAGANG', 'HARGA POKOK PENJUALAN'),
    ('0000', '05.1104', 'Potongan Pembelian', 'HPP', 'r', 'b', 'D', 'HARGA POKOK PENJUALAN', 'HPP BARANG DAGANG', 'HARGA POKOK PENJUALAN'),
    ('0000', '06.1000', 'BIAYA OPERASIONAL', 'BIAYA', 'r', 'c', 'G', '', '', 'BIAYA'),
    ('0000', '06.1100', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA', 'r', 'c', 'SG', 'BIAYA OPERASIONAL', '', 'BIAYA'),
    ('0000', '06.1101', 'Biaya Gaji Karyawan', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('0000', '06.1102', 'Biaya Listrik, Air dan Telepon', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('0000', '06.1103', 'Biaya Sewa Gedung', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('0000', '06.1104', 'Biaya Transportasi', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('0000', '06.1105', 'Biaya Perlengkapan Kantor', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('0000', '06.1106', 'Biaya Penyusutan', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('0000', '06.1107', 'Biaya Administrasi Bank', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('0000', '06.1108', 'Biaya Voucher Pelanggan', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('0000', '06.1200', 'BIAYA PENJUALAN', 'BIAYA', 'r', 'c', 'SG', 'BIAYA OPERASIONAL', '', 'BIAYA'),
    ('0000', '06.1201', 'Biaya Iklan dan Promosi', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA PENJUALAN', 'BIAYA'),
    ('0000', '06.1202', 'Biaya Pengiriman Barang', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA PENJUALAN', 'BIAYA'),
    ('0000', '06.1203', 'Biaya Komisi Salesman', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA PENJUALAN', 'BIAYA');

INSERT INTO penghubung_template (kodecoa, kode, perkiraan, deskripsi) VALUES
    ('0000', 'kas', '01.1101', 'Kas'),
    ('0000', 'rl', '03.1202', 'Laba Tahun Berjalan'),
    ('0000', 'umb', '01.1401', 'Uang Muka Pembelian'),
    ('0000', 'umj', '02.1103', 'Uang Muka Penjualan'),
    ('0000', 'bkb', '05.1102', 'Ongkos Angkut Pembelian'),
    ('0000', 'bkj', '04.1201', 'Pendapatan Ongkos Kirim'),
    ('0000', 'pb', '01.1402', 'PPN Masukan'),
    ('0000', 'pj', '02.1201', 'PPN Keluaran'),
    ('0000', 'bg', '01.1202', 'Piutang Giro (BG Diterima)'),
    ('0000', 'hg', '02.1102', 'Hutang BG (BG Diberikan)'),
    ('0000', 'ag', '06.1107', 'Biaya Administrasi Bank');

INSERT INTO penghubung1_template (kodecoa, kode, nomor, deskripsi) VALUES
    ('0000', 'kas', '01.1103', 'Kas Toko'),
    ('0000', 'dsk', '04.1103', 'Potongan Penjualan'),
    ('0000', 'dbt', '01.1104', 'Bank BCA'),
    ('0000', 'krd', '01.1203', 'Piutang Kartu Kredit'),
    ('0000', 'lln', '01.1204', 'Piutang Lain-lain'),
    ('0000', 'ppn', '02.1201', 'PPN Keluaran'),
    ('0000', 'vch', '02.1302', 'Hutang Voucher Pelanggan'),
    ('0000', 'bvc', '06.1108', 'Biaya Voucher Pelanggan');

INSERT INTO TBL_GROUP_template (kodecoa, KD_GROUP, NM_GROUP, JUMLAH_DEPT, JUMLAH_BARANG) VALUES
    ('0000', 'G01', 'Sembako', 7, 0),
    ('0000', 'G02', 'Minuman', 3, 0),
    ('0000', 'G03', 'Kebutuhan Rumah Tangga', 2, 0);

INSERT INTO TBL_DEPT_template (kodecoa, CODE_DEPT, CODE_GROUP, NAMA_DEPT, JUMLAH_BARANG) VALUES
    ('0000', 'D01', 'G01', 'Beras', 0),
    ('0000', 'D02', 'G01', 'Gula', 0),
    ('0000', 'D03', 'G01', 'Minyak Goreng', 0),
    ('0000', 'D04', 'G01', 'Tepung', 0),
    ('0000', 'D05', 'G01', 'Telur', 0),
    ('0000', 'D06', 'G01', 'Mie Instan', 0),
    ('0000', 'D07', 'G01', 'Bumbu Dapur', 0),
    ('0000', 'D08', 'G02', 'Air Mineral', 0),
    ('0000', 'D09', 'G02', 'Teh', 0),
    ('0000', 'D10', 'G02', 'Kopi dan Susu', 0),
    ('0000', 'D11', 'G03', 'Sabun', 0),
    ('0000', 'D12', 'G03', 'Deterjen', 0);

-- JASA: a service business. It keeps no item departments, so a new database
-- of this type keeps `TBL_DEPT` as the migrations left it.
INSERT INTO coa_template (kodecoa, perkiraan, deskripsi, grup, kode, kode2, tingkat, grup2, grup3, sak) VALUES
    ('0001', '01.1000', 'AKTIVA LANCAR', 'AKTIVA', 'n', '1', 'G', '', '', 'AKTIVA'),
    ('0001', '01.1100', 'KAS DAN BANK', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA LANCAR', '', 'AKTIVA'),
    ('0001', '01.1101', 'Kas', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'KAS DAN BANK', 'AKTIVA'),
    ('0001', '01.1102', 'Bank BRI', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'KAS DAN BANK', 'AKTIVA'),
    ('0001', '01.1200', 'PIUTANG', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA LANCAR', '', 'AKTIVA'),
    ('0001', '01.1201', 'Piutang Usaha', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PIUTANG', 'AKTIVA'),
    ('0001', '01.1202', 'Piutang Giro (BG Diterima)', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PIUTANG', 'AKTIVA'),
    ('0001', '01.1203', 'Piutang Kartu Kredit', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PIUTANG', 'AKTIVA'),
    ('0001', '01.1300', 'PERLENGKAPAN', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA LANCAR', '', 'AKTIVA'),
    ('0001', '01.1301', 'Perlengkapan Kerja', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PERLENGKAPAN', 'AKTIVA'),
    ('0001', '01.1400', 'PAJAK DIBAYAR DIMUKA', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA LANCAR', '', 'AKTIVA'),
    ('0001', '01.1401', 'Uang Muka Pembelian', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PAJAK DIBAYAR DIMUKA', 'AKTIVA'),
    ('0001', '01.1402', 'PPN Masukan', 'AKTIVA', 'n', '1', 'D', 'AKTIVA LANCAR', 'PAJAK DIBAYAR DIMUKA', 'AKTIVA'),
    ('0001', '01.2000', 'AKTIVA TETAP', 'AKTIVA', 'n', '1', 'G', '', '', 'AKTIVA'),
    ('0001', '01.2100', 'ASET TETAP', 'AKTIVA', 'n', '1', 'SG', 'AKTIVA TETAP', '', 'AKTIVA'),
    ('0001', '01.2101', 'Peralatan Usaha', 'AKTIVA', 'n', '1', 'D', 'AKTIVA TETAP', 'ASET TETAP', 'AKTIVA'),
    ('0001', '01.2102', 'Akumulasi Penyusutan Peralatan', 'AKTIVA', 'n', '1', 'D', 'AKTIVA TETAP', 'ASET TETAP', 'AKTIVA'),
    ('0001', '02.1000', 'HUTANG LANCAR', 'HUTANG', 'n', '1', 'G', '', '', 'HUTANG'),
    ('0001', '02.1100', 'HUTANG USAHA', 'HUTANG', 'n', '1', 'SG', 'HUTANG LANCAR', '', 'HUTANG'),
    ('0001', '02.1101', 'Hutang Usaha', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG USAHA', 'HUTANG'),
    ('0001', '02.1102', 'Hutang BG (BG Diberikan)', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG USAHA', 'HUTANG'),
    ('0001', '02.1103', 'Pendapatan Diterima Dimuka', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG USAHA', 'HUTANG'),
    ('0001', '02.1201', 'PPN Keluaran', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG USAHA', 'HUTANG'),
    ('0001', '02.1202', 'Hutang PPh 23', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG USAHA', 'HUTANG'),
    ('0001', '02.1203', 'Hutang Voucher Pelanggan', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG USAHA', 'HUTANG'),
    ('0001', '03.1000', 'MODAL', 'MODAL', 'n', '1', 'G', '', '', 'MODAL'),
    ('0001', '03.1100', 'MODAL PEMILIK', 'MODAL', 'n', '1', 'SG', 'MODAL', '', 'MODAL'),
    ('0001', '03.1101', 'Modal Disetor', 'MODAL', 'n', '1', 'D', 'MODAL', 'MODAL PEMILIK', 'MODAL'),
    ('0001', '03.1102', 'Prive', 'MODAL', 'n', '1', 'D', 'MODAL', 'MODAL PEMILIK', 'MODAL'),
    ('0001', '03.1201', 'Laba Ditahan', 'MODAL', 'n', '1', 'D', 'MODAL', 'MODAL PEMILIK', 'MODAL'),
    ('0001', '03.1202', 'Laba Tahun Berjalan', 'MODAL', 'n', 'd', 'D', 'MODAL', 'MODAL PEMILIK', 'MODAL'),
    ('0001', '04.1000', 'PENDAPATAN', 'PENDAPATAN', 'r', 'a', 'G', '', '', 'PENDAPATAN'),
    ('0001', '04.1100', 'PENDAPATAN JASA', 'PENDAPATAN', 'r', 'a', 'SG', 'PENDAPATAN', '', 'PENDAPATAN'),
    ('0001', '04.1101', 'Pendapatan Jasa', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN', 'PENDAPATAN JASA', 'PENDAPATAN'),
    ('0001', '04.1102', 'Potongan Jasa', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN', 'PENDAPATAN JASA', 'PENDAPATAN'),
    ('0001', '04.1103', 'Pendapatan Lain-lain', 'PENDAPATAN', 'r', 'a', 'D', 'PENDAPATAN', 'PENDAPATAN JASA', 'PENDAPATAN'),
    ('0001', '05.1000', 'BEBAN POKOK JASA', 'HPP', 'r', 'b', 'G', '', '', 'HARGA POKOK PENJUALAN'),
    ('0001', '05.1100', 'BEBAN LANGSUNG', 'HPP', 'r', 'b', 'SG', 'BEBAN POKOK JASA', '', 'HARGA POKOK PENJUALAN'),
    ('0001', '05.1101', 'Upah Tenaga Kerja Langsung', 'HPP', 'r', 'b', 'D', 'BEBAN POKOK JASA', 'BEBAN LANGSUNG', 'HARGA POKOK PENJUALAN'),
    ('0001', '05.1102', 'Pemakaian Perlengkapan', 'HPP', 'r', 'b', 'D', 'BEBAN POKOK JASA', 'BEBAN LANGSUNG', 'HARGA POKOK PENJUALAN'),
    ('0001', '06.1000', 'BIAYA OPERASIONAL', 'BIAYA', 'r', 'c', 'G', '', '', 'BIAYA'),
    ('0001', '06.1100', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA', 'r', 'c', 'SG', 'BIAYA OPERASIONAL', '', 'BIAYA'),
    ('0001', '06.1101', 'Biaya Gaji Karyawan', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('0001', '06.1102', 'Biaya Listrik, Air dan Telepon', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('0001', '06.1103', 'Biaya Sewa Kantor', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('0001', '06.1104', 'Biaya Transportasi', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('0001', '06.1105', 'Biaya Penyusutan', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('0001', '06.1106', 'Biaya Administrasi Bank', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA'),
    ('0001', '06.1107', 'Biaya Voucher Pelanggan', 'BIAYA', 'r', 'c', 'D', 'BIAYA OPERASIONAL', 'BIAYA UMUM DAN ADMINISTRASI', 'BIAYA');

INSERT INTO penghubung_template (kodecoa, kode, perkiraan, deskripsi) VALUES
    ('0001', 'kas', '01.1101', 'Kas'),
    ('0001', 'rl', '03.1202', 'Laba Tahun Berjalan'),
    ('0001', 'umb', '01.1401', 'Uang Muka Pembelian'),
    ('0001', 'umj', '02.1103', 'Pendapatan Diterima Dimuka'),
    ('0001', 'bkb', '05.1102', 'Pemakaian Perlengkapan'),
    ('0001', 'bkj', '04.1103', 'Pendapatan Lain-lain'),
    ('0001', 'pb', '01.1402', 'PPN Masukan'),
    ('0001', 'pj', '02.1201', 'PPN Keluaran'),
    ('0001', 'bg', '01.1202', 'Piutang Giro (BG Diterima)'),
    ('0001', 'hg', '02.1102', 'Hutang BG (BG Diberikan)'),
    ('0001', 'ag', '06.1106', 'Biaya Administrasi Bank');

INSERT INTO penghubung1_template (kodecoa, kode, nomor, deskripsi) VALUES
    ('0001', 'kas', '01.1101', 'Kas'),
    ('0001', 'dsk', '04.1102', 'Potongan Jasa'),
    ('0001', 'dbt', '01.1102', 'Bank BRI'),
    ('0001', 'krd', '01.1203', 'Piutang Kartu Kredit'),
    ('0001', 'lln', '01.1201', 'Piutang Usaha'),
    ('0001', 'ppn', '02.1201', 'PPN Keluaran'),
    ('0001', 'vch', '02.1203', 'Hutang Voucher Pelanggan'),
    ('0001', 'bvc', '06.1107', 'Biaya Voucher Pelanggan');

INSERT INTO TBL_GROUP_template (kodecoa, KD_GROUP, NM_GROUP, JUMLAH_DEPT, JUMLAH_BARANG) VALUES
    ('0001', 'G01', 'Perlengkapan Jasa', 0, 0);
