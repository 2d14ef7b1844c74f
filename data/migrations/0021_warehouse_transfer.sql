-- Moving goods between two warehouses that each keep their own database: a
-- sale of the sending warehouse travels through these four tables, which
-- every database file holds, and the receiving warehouse takes it in as a
-- purchase. The layouts are those the other warehouses' files hold, so the
-- names and columns stay as they are.
--
-- `hpenjualan2`: one row per transferred sale. `nomor` is the sender's sale
-- number; two sending warehouses may use the same number, so it is not
-- unique here. `cek` "N": waiting, "Y": taken in as a purchase; a row written
-- without it must never read as taken in. `totals` and `no_so` are shown by
-- the receiving list but never written by the transfer.
CREATE TABLE hpenjualan2 (
    nomor          {{CI}} NOT NULL,
    tanggal        TEXT,
    keterangan     TEXT,
    kode_pelanggan {{CI}},
    pelanggan      TEXT,
    biaya_kirim    DOUBLE PRECISION NOT NULL DEFAULT 0,
    ppn            DOUBLE PRECISION NOT NULL DEFAULT 0,
    total          DOUBLE PRECISION NOT NULL DEFAULT 0,
    uang_muka      DOUBLE PRECISION NOT NULL DEFAULT 0,
    piutang        DOUBLE PRECISION NOT NULL DEFAULT 0,
    totals         DOUBLE PRECISION,
    tipe           {{CI}},
    no_ref         {{CI}},
    no_so          {{CI}},
    cara_bayar     {{CI}},
    cek            {{CI}} NOT NULL DEFAULT 'N'
);
CREATE INDEX hpenjualan2_nomor ON hpenjualan2 (nomor);

-- One row per line of a transferred sale, quantity in the line's unit.
CREATE TABLE dpenjualan2 (
    nomor       {{CI}} NOT NULL,
    kode        {{CI}},
    nama        TEXT,
    jumlah      DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan      {{CI}},
    satuan2     {{CI}},
    satuan3     {{CI}},
    harga       DOUBLE PRECISION NOT NULL DEFAULT 0,
    total       DOUBLE PRECISION NOT NULL DEFAULT 0,
    jml_kembali DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa        DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX dpenjualan2_nomor ON dpenjualan2 (nomor);

-- The sender's item record of every transferred line (an item on two lines
-- gives two rows), so the receiving warehouse can create items it lacks.
CREATE TABLE barangmulti (
    nomor                {{CI}} NOT NULL,
    kode                 {{CI}},
    nama                 TEXT,
    BARCODE              {{CI}},
    nunit                TEXT,
    bunit                TEXT,
    konversi             DOUBLE PRECISION NOT NULL DEFAULT 1,
    harga_beli           DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga_jual           DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga_jual1          DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga_jual2          DOUBLE PRECISION NOT NULL DEFAULT 0,
    hpp                  DOUBLE PRECISION NOT NULL DEFAULT 0,
    stok_min             DOUBLE PRECISION NOT NULL DEFAULT 0,
    jumlah_awal          DOUBLE PRECISION NOT NULL DEFAULT 0,
    jumlah_akhir         DOUBLE PRECISION NOT NULL DEFAULT 0,
    jumlah_beli          DOUBLE PRECISION NOT NULL DEFAULT 0,
    total_beli           DOUBLE PRECISION NOT NULL DEFAULT 0,
    tgl_beli             TEXT,
    Status               {{CI}},
    KD_GROUP             {{CI}},
    kd_dept              {{CI}},
    perkiraan_barang     {{CI}},
    deskripsi_barang     TEXT,
    perkiraan_pendapatan {{CI}},
    deskripsi_pendapatan TEXT,
    perkiraan_hpp        {{CI}},
    deskripsi_hpp        TEXT,
    keterangan1          TEXT,
    keterangan2          TEXT,
    keterangan3          TEXT
);
CREATE INDEX barangmulti_nomor ON barangmulti (nomor);

-- The selling prices of the active items of the warehouse that last
-- transferred into this file, replaced whole by each transfer.
CREATE TABLE barangsync (
    kode        {{CI}} NOT NULL,
    nama        TEXT,
    BARCODE     {{CI}},
    harga_jual  DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga_jual1 DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga_jual2 DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX barangsync_kode ON barangsync (kode);
