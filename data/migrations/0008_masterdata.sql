-- Master data: items and their stock card, customers, suppliers, salesmen,
-- item groups and departments; and the open receivables and payables that the
-- customer and supplier pickers read (the receivables subsystem writes them).
-- Amounts and quantities are double precision with a default of 0; codes are
-- unique without regard to case.

CREATE TABLE barang (
    id                   {{ID}},
    kode                 {{CI}} NOT NULL,
    nama                 {{CI}} NOT NULL DEFAULT '',
    BARCODE              {{CI}},
    Status               {{CI}},
    nunit                TEXT DEFAULT 'PCS',
    bunit                TEXT DEFAULT 'PCS',
    konversi             DOUBLE PRECISION NOT NULL DEFAULT 1,
    jumlah_awal          DOUBLE PRECISION NOT NULL DEFAULT 0,
    jumlah_akhir         DOUBLE PRECISION NOT NULL DEFAULT 0,
    jumlah_etalase       DOUBLE PRECISION NOT NULL DEFAULT 0,
    jumlah_beli          DOUBLE PRECISION NOT NULL DEFAULT 0,
    total_beli           DOUBLE PRECISION NOT NULL DEFAULT 0,
    masuk                DOUBLE PRECISION NOT NULL DEFAULT 0,
    keluar               DOUBLE PRECISION NOT NULL DEFAULT 0,
    stok_min             DOUBLE PRECISION NOT NULL DEFAULT 1,
    hpp                  DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga_beli           DOUBLE PRECISION NOT NULL DEFAULT 0,
    tgl_beli             TEXT,
    harga_jual           DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga_jual1          DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga_jual2          DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga_jualBig        DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga_jualBig2       DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga_jualBig3       DOUBLE PRECISION NOT NULL DEFAULT 0,
    discount             DOUBLE PRECISION NOT NULL DEFAULT 0,
    ppn                  {{CI}},
    KD_GROUP             {{CI}},
    kd_dept              {{CI}},
    keterangan1          TEXT,
    keterangan2          TEXT,
    keterangan3          TEXT,
    perkiraan_barang     {{CI}},
    deskripsi_barang     TEXT,
    perkiraan_pendapatan {{CI}},
    deskripsi_pendapatan TEXT,
    perkiraan_hpp        {{CI}},
    deskripsi_hpp        TEXT,
    manual               DOUBLE PRECISION NOT NULL DEFAULT 0,
    beda                 DOUBLE PRECISION NOT NULL DEFAULT 0,
    manual_e             DOUBLE PRECISION NOT NULL DEFAULT 0,
    beda_e               DOUBLE PRECISION NOT NULL DEFAULT 0,
    stock_mobile         DOUBLE PRECISION NOT NULL DEFAULT 0,
    stock_mobile_e       DOUBLE PRECISION NOT NULL DEFAULT 0,
    slow                 {{CI}}
);
CREATE UNIQUE INDEX barang_kode ON barang (kode);
-- The item picker lists by name (code among equal names) and reads on from
-- the last row it shows.
CREATE INDEX barang_nama ON barang (nama, kode);
CREATE INDEX barang_barcode ON barang (BARCODE);

-- The stock card: one row per movement of one item, never updated.
CREATE TABLE keluar_masuk2 (
    id       {{ID}},
    inv_code {{CI}} NOT NULL,
    tanggal  TEXT,
    waktu    TEXT,
    no_ref   {{CI}},
    nama     TEXT,
    namaP    TEXT,
    satuan   TEXT,
    masuk    DOUBLE PRECISION NOT NULL DEFAULT 0,
    keluar   DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga    DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa     DOUBLE PRECISION NOT NULL DEFAULT 0,
    total    DOUBLE PRECISION NOT NULL DEFAULT 0,
    nomor    {{CI}}
);
CREATE INDEX keluar_masuk2_card ON keluar_masuk2 (inv_code, tanggal);
CREATE INDEX keluar_masuk2_no_ref ON keluar_masuk2 (no_ref);

CREATE TABLE pelanggan (
    id             {{ID}},
    kode           {{CI}} NOT NULL,
    nama           TEXT,
    tgl_registrasi TEXT,
    alamat         TEXT DEFAULT '-',
    kota           TEXT DEFAULT '-',
    propinsi       TEXT DEFAULT '-',
    kodepos        TEXT DEFAULT '-',
    kontak         TEXT DEFAULT '-',
    telepon        TEXT DEFAULT '-',
    fax            TEXT DEFAULT '-',
    email          TEXT DEFAULT '-',
    keterangan     TEXT DEFAULT '-',
    perkiraan      {{CI}},
    deskripsi      TEXT,
    kode_sales     {{CI}},
    nama_sales     TEXT,
    batas_kredit   DOUBLE PRECISION NOT NULL DEFAULT 0,
    npwp           TEXT DEFAULT '-',
    BARCODE        TEXT DEFAULT '-',
    voucher        DOUBLE PRECISION NOT NULL DEFAULT 0,
    pass           TEXT,
    Status         {{CI}},
    status2        {{CI}}
);
CREATE UNIQUE INDEX pelanggan_kode ON pelanggan (kode);
CREATE INDEX pelanggan_nama ON pelanggan (nama);

CREATE TABLE pemasok (
    id             {{ID}},
    kode           {{CI}} NOT NULL,
    nama           TEXT,
    tgl_registrasi TEXT,
    alamat         TEXT DEFAULT '-',
    kota           TEXT DEFAULT '-',
    propinsi       TEXT DEFAULT '-',
    kodepos        TEXT DEFAULT '-',
    kontak         TEXT DEFAULT '-',
    telepon        TEXT DEFAULT '-',
    fax            TEXT DEFAULT '-',
    email          TEXT DEFAULT '-',
    keterangan     TEXT DEFAULT '-',
    perkiraan      {{CI}},
    deskripsi      TEXT,
    batas_kredit   DOUBLE PRECISION NOT NULL DEFAULT 0,
    Status         {{CI}},
    status2        {{CI}}
);
CREATE UNIQUE INDEX pemasok_kode ON pemasok (kode);

CREATE TABLE salesman (
    kodes    {{CI}} NOT NULL,
    namas    TEXT,
    alamats  TEXT DEFAULT '-',
    telepons TEXT DEFAULT '-',
    faxs     TEXT DEFAULT '-'
);
CREATE UNIQUE INDEX salesman_kodes ON salesman (kodes);

CREATE TABLE TBL_GROUP (
    KD_GROUP      {{CI}} NOT NULL,
    NM_GROUP      TEXT,
    JUMLAH_DEPT   INTEGER NOT NULL DEFAULT 0,
    JUMLAH_BARANG INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX tbl_group_kd_group ON TBL_GROUP (KD_GROUP);

CREATE TABLE TBL_DEPT (
    CODE_DEPT     {{CI}} NOT NULL,
    CODE_GROUP    {{CI}},
    NAMA_DEPT     TEXT,
    JUMLAH_BARANG INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX tbl_dept_code_dept ON TBL_DEPT (CODE_DEPT);
CREATE INDEX tbl_dept_code_group ON TBL_DEPT (CODE_GROUP);

-- Open receivables and payables: "b" open, "l" settled. The row number keeps
-- the order in which the items were entered.
CREATE TABLE piutang (
    id             {{ID}},
    nomor          {{CI}} NOT NULL,
    tanggal        TEXT,
    kode_pelanggan {{CI}},
    nama_pelanggan TEXT,
    no_ref         {{CI}},
    keterangan     TEXT,
    debet          DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit         DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa           DOUBLE PRECISION NOT NULL DEFAULT 0,
    jatuh_tempo    TEXT,
    Status         {{CI}},
    status2        {{CI}},
    sales          TEXT
);
CREATE UNIQUE INDEX piutang_nomor ON piutang (nomor);
CREATE INDEX piutang_open ON piutang (kode_pelanggan, Status, tanggal);
CREATE INDEX piutang_tanggal ON piutang (tanggal);
CREATE INDEX piutang_jatuh_tempo ON piutang (jatuh_tempo);

CREATE TABLE hutang (
    id           {{ID}},
    nomor        {{CI}} NOT NULL,
    tanggal      TEXT,
    kode_pemasok {{CI}},
    nama_pemasok TEXT,
    no_ref       {{CI}},
    keterangan   TEXT,
    kredit       DOUBLE PRECISION NOT NULL DEFAULT 0,
    debet        DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa         DOUBLE PRECISION NOT NULL DEFAULT 0,
    jatuh_tempo  TEXT,
    Status       {{CI}}
);
CREATE UNIQUE INDEX hutang_nomor ON hutang (nomor);
CREATE INDEX hutang_open ON hutang (kode_pemasok, Status, tanggal);
CREATE INDEX hutang_tanggal ON hutang (tanggal);
CREATE INDEX hutang_jatuh_tempo ON hutang (jatuh_tempo);
