-- The below-cost approval of the sales screen: the request slot `cekhpp`,
-- shared by every workstation (the approval window shows its first five
-- columns in this order), and the log `jualrugi` of the approved requests.
--
-- A request has its own `id` and the user id of the clerk who asked, so each
-- clerk reads back only his own request and the supervisor answers the row he
-- saw, and `penyetuju` the supervisor who answered it. `slot` holds the same value on every row and is unique: at most one
-- request waits at a time, also when two workstations ask at the same moment.

CREATE TABLE cekhpp (
    kode           {{CI}},
    nama           TEXT,
    satuan         TEXT,
    hpp            DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga_jual     DOUBLE PRECISION NOT NULL DEFAULT 0,
    jumlah         DOUBLE PRECISION NOT NULL DEFAULT 0,
    kode_pelanggan {{CI}},
    pelanggan      TEXT,
    jumlah_gudang  DOUBLE PRECISION NOT NULL DEFAULT 0,
    beli           DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan_gudang  TEXT,
    Status         TEXT,
    id             {{ID}},
    user_id        TEXT,
    penyetuju      TEXT,
    slot           INTEGER NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX cekhpp_slot ON cekhpp (slot);

CREATE TABLE jualrugi (
    id         {{ID}},
    tanggal    TEXT,
    kode       {{CI}},
    nama       TEXT,
    jumlah     DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga      DOUBLE PRECISION NOT NULL DEFAULT 0,
    stock      DOUBLE PRECISION NOT NULL DEFAULT 0,
    hpp        DOUBLE PRECISION NOT NULL DEFAULT 0,
    hargabeli  DOUBLE PRECISION NOT NULL DEFAULT 0,
    rugibarang DOUBLE PRECISION NOT NULL DEFAULT 0,
    rugisemua  DOUBLE PRECISION NOT NULL DEFAULT 0,
    kodep      {{CI}},
    namaP      TEXT,
    penyetuju  TEXT
);
CREATE INDEX jualrugi_tanggal ON jualrugi (tanggal);
