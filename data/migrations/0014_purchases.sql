-- Purchases: the purchase document (header and lines), its preview copy kept
-- per user, and the payable side the purchase save and the supplier payments
-- write next to `hutang` (the payable's lines, the payment header and its
-- allocation lines). Amounts and quantities are double precision with a
-- default of 0; numbers and codes compare without regard to case.

CREATE TABLE hpembelian (
    id           {{ID}},
    nomor        {{CI}} NOT NULL,
    tanggal      TEXT,
    keterangan   TEXT,
    kode_pemasok {{CI}},
    pemasok      TEXT,
    total        DOUBLE PRECISION NOT NULL DEFAULT 0,
    biaya_kirim  DOUBLE PRECISION NOT NULL DEFAULT 0,
    ppn          DOUBLE PRECISION NOT NULL DEFAULT 0,
    totals       DOUBLE PRECISION NOT NULL DEFAULT 0,
    uang_muka    DOUBLE PRECISION NOT NULL DEFAULT 0,
    uang_muka2   DOUBLE PRECISION NOT NULL DEFAULT 0,
    hutang       DOUBLE PRECISION NOT NULL DEFAULT 0,
    tipe         {{CI}},
    no_ref       {{CI}},
    no_po        {{CI}},
    cara_bayar   TEXT,
    Status       {{CI}}
);
CREATE UNIQUE INDEX hpembelian_nomor ON hpembelian (nomor);
CREATE INDEX hpembelian_tanggal ON hpembelian (tanggal);
CREATE INDEX hpembelian_kode_pemasok ON hpembelian (kode_pemasok);

-- One row per line, in entry order (`id`).
CREATE TABLE dpembelian (
    id          {{ID}},
    nomor       {{CI}} NOT NULL,
    kode        {{CI}},
    nama        TEXT,
    jumlah      DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan      TEXT,
    harga       DOUBLE PRECISION NOT NULL DEFAULT 0,
    total       DOUBLE PRECISION NOT NULL DEFAULT 0,
    jml_kembali DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa        DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan2     TEXT,
    satuan3     TEXT
);
CREATE INDEX dpembelian_nomor ON dpembelian (nomor);
CREATE INDEX dpembelian_kode ON dpembelian (kode);

-- The last previewed purchase of each user (header and lines), which the
-- purchase screen can take back; every user keeps his own rows.
CREATE TABLE hpembelian1 (
    id           {{ID}},
    user_id      {{CI}} NOT NULL,
    nomor        {{CI}},
    tanggal      TEXT,
    keterangan   TEXT,
    kode_pemasok {{CI}},
    pemasok      TEXT,
    biaya_kirim  DOUBLE PRECISION NOT NULL DEFAULT 0,
    ppn          DOUBLE PRECISION NOT NULL DEFAULT 0,
    totals       DOUBLE PRECISION NOT NULL DEFAULT 0,
    total        DOUBLE PRECISION NOT NULL DEFAULT 0,
    uang_muka    DOUBLE PRECISION NOT NULL DEFAULT 0,
    uang_muka2   DOUBLE PRECISION NOT NULL DEFAULT 0,
    tipe         {{CI}},
    no_ref       {{CI}},
    no_po        {{CI}},
    cara_bayar   TEXT,
    hutang       DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX hpembelian1_user ON hpembelian1 (user_id);

CREATE TABLE dpembelian1 (
    ID          {{ID}},
    user_id     {{CI}} NOT NULL,
    nomor       {{CI}},
    kode        {{CI}},
    nama        TEXT,
    jumlah      DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan      TEXT,
    satuan2     TEXT,
    satuan3     TEXT,
    harga       DOUBLE PRECISION NOT NULL DEFAULT 0,
    total       DOUBLE PRECISION NOT NULL DEFAULT 0,
    jml_kembali DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa        DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX dpembelian1_user ON dpembelian1 (user_id);

-- The lines of a payable: the purchase (or manual entry) it came from.
CREATE TABLE dtrhutang (
    id           {{ID}},
    nomor        {{CI}} NOT NULL,
    kode_pemasok {{CI}},
    nama_pemasok TEXT,
    tgl_tagih    TEXT,
    no_ref       {{CI}},
    keterangan   TEXT,
    kredit       DOUBLE PRECISION NOT NULL DEFAULT 0,
    debet        DOUBLE PRECISION NOT NULL DEFAULT 0,
    tanggal      TEXT
);
CREATE INDEX dtrhutang_nomor ON dtrhutang (nomor);

-- Supplier payments ("PY") and their allocation lines.
CREATE TABLE bhutang (
    id           {{ID}},
    nomor        {{CI}} NOT NULL,
    tanggal      TEXT,
    kode_pemasok {{CI}},
    pemasok      TEXT,
    jumlah       DOUBLE PRECISION NOT NULL DEFAULT 0,
    cara_bayar   TEXT,
    kode_bank    {{CI}},
    no_bg        TEXT,
    keterangan   TEXT,
    status       {{CI}}
);
CREATE UNIQUE INDEX bhutang_nomor ON bhutang (nomor);
CREATE INDEX bhutang_tanggal ON bhutang (tanggal);

CREATE TABLE dbhutang (
    id         {{ID}},
    nomor      {{CI}} NOT NULL,
    no_ref     {{CI}},
    keterangan TEXT,
    jumlah     DOUBLE PRECISION NOT NULL DEFAULT 0,
    sebelumnya DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa       DOUBLE PRECISION NOT NULL DEFAULT 0,
    tanggal_pt TEXT,
    tanggal_py TEXT
);
CREATE INDEX dbhutang_nomor ON dbhutang (nomor);
