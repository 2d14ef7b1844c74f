-- Users, counters, the save lock, settings, company record and first-run steps.

CREATE TABLE user1 (
    user_id   {{CI}} NOT NULL,
    "User"    {{CI}} NOT NULL,
    Password  TEXT,
    Flag      TEXT,
    kelompok  {{CI}}
);
CREATE UNIQUE INDEX user1_user_id ON user1 (user_id);
CREATE UNIQUE INDEX user1_user ON user1 ("User");

CREATE TABLE hitung (
    user_id {{CI}} NOT NULL,
    GL INTEGER NOT NULL DEFAULT 0,
    KM INTEGER NOT NULL DEFAULT 0,
    BM INTEGER NOT NULL DEFAULT 0,
    GM INTEGER NOT NULL DEFAULT 0,
    ST INTEGER NOT NULL DEFAULT 0,
    SO INTEGER NOT NULL DEFAULT 0,
    SR INTEGER NOT NULL DEFAULT 0,
    PT INTEGER NOT NULL DEFAULT 0,
    PO INTEGER NOT NULL DEFAULT 0,
    PR INTEGER NOT NULL DEFAULT 0,
    RN INTEGER NOT NULL DEFAULT 0,
    RY INTEGER NOT NULL DEFAULT 0,
    PN INTEGER NOT NULL DEFAULT 0,
    PY INTEGER NOT NULL DEFAULT 0,
    CT INTEGER NOT NULL DEFAULT 0,
    JC INTEGER NOT NULL DEFAULT 0,
    rs INTEGER NOT NULL DEFAULT 0,
    pp INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX hitung_user_id ON hitung (user_id);

CREATE TABLE status (
    transaksi {{CI}} NOT NULL,
    Status    {{CI}}
);
CREATE UNIQUE INDEX status_transaksi ON status (transaksi);
INSERT INTO status (transaksi, Status) VALUES ('simpan', 'y');

CREATE TABLE reset_log (
    id      {{ID}},
    tanggal TEXT,
    oleh    TEXT,
    alasan  TEXT,
    modul   TEXT
);

-- Flag rows hold their key in aplikasi and the value in Status; text rows the
-- other way round. Readers take the first row of a key, in insertion order (id).
CREATE TABLE tambahan (
    id       {{ID}},
    aplikasi {{CI}},
    Status   {{CI}}
);
CREATE INDEX tambahan_aplikasi ON tambahan (aplikasi);
CREATE INDEX tambahan_status ON tambahan (Status);

CREATE TABLE perusahaan (
    kode    {{CI}} NOT NULL,
    nama    TEXT,
    alamat  TEXT,
    telepon TEXT,
    fax     TEXT
);
CREATE UNIQUE INDEX perusahaan_kode ON perusahaan (kode);

CREATE TABLE ceksetup (
    nama   {{CI}} NOT NULL,
    Status {{CI}}
);
CREATE UNIQUE INDEX ceksetup_nama ON ceksetup (nama);
INSERT INTO ceksetup (nama, Status) VALUES ('setup', 'b');
INSERT INTO ceksetup (nama, Status) VALUES ('perusahaan', 'b');
INSERT INTO ceksetup (nama, Status) VALUES ('barang', 'b');
INSERT INTO ceksetup (nama, Status) VALUES ('salesman', 'b');
INSERT INTO ceksetup (nama, Status) VALUES ('pelanggan', 'b');
INSERT INTO ceksetup (nama, Status) VALUES ('pemasok', 'b');
