-- Sales and purchase order headers (the main window marks expired orders, the
-- dashboard counts the orders due today) and the one-row stock setting.
-- The sales and purchases subsystems extend these tables by later migrations.

CREATE TABLE horjual (
    no_so          {{CI}} NOT NULL,
    tanggal        TEXT,
    kode_pelanggan {{CI}},
    nama_pelanggan TEXT,
    no_ref         TEXT,
    keterangan     TEXT,
    total          DOUBLE PRECISION NOT NULL DEFAULT 0,
    biaya_kirim    DOUBLE PRECISION NOT NULL DEFAULT 0,
    totals         DOUBLE PRECISION NOT NULL DEFAULT 0,
    tgl_kirim      TEXT,
    masa           INTEGER NOT NULL DEFAULT 1,
    kadaluwarsa    TEXT,
    uang_muka      DOUBLE PRECISION NOT NULL DEFAULT 0,
    uang_muka2     DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa2          DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa           DOUBLE PRECISION NOT NULL DEFAULT 0,
    kd_order       {{CI}},
    tgl_order      TEXT,
    Status         {{CI}}
);
CREATE UNIQUE INDEX horjual_no_so ON horjual (no_so);
CREATE INDEX horjual_tanggal ON horjual (tanggal);
CREATE INDEX horjual_tgl_kirim ON horjual (tgl_kirim);
CREATE INDEX horjual_kadaluwarsa ON horjual (kadaluwarsa);
CREATE INDEX horjual_kd_order ON horjual (kd_order);
CREATE INDEX horjual_status ON horjual (Status);

CREATE TABLE horbeli (
    no_po        {{CI}} NOT NULL,
    tanggal      TEXT,
    kode_pemasok {{CI}},
    nama_pemasok TEXT,
    no_ref       TEXT,
    keterangan   TEXT,
    total        DOUBLE PRECISION NOT NULL DEFAULT 0,
    biaya_kirim  DOUBLE PRECISION NOT NULL DEFAULT 0,
    totals       DOUBLE PRECISION NOT NULL DEFAULT 0,
    tgl_kirim    TEXT,
    masa         INTEGER NOT NULL DEFAULT 1,
    kadaluwarsa  TEXT,
    uang_muka    DOUBLE PRECISION NOT NULL DEFAULT 0,
    uang_muka2   DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa2        DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa         DOUBLE PRECISION NOT NULL DEFAULT 0,
    Status       {{CI}}
);
CREATE UNIQUE INDEX horbeli_no_po ON horbeli (no_po);
CREATE INDEX horbeli_tanggal ON horbeli (tanggal);
CREATE INDEX horbeli_tgl_kirim ON horbeli (tgl_kirim);
CREATE INDEX horbeli_kadaluwarsa ON horbeli (kadaluwarsa);
CREATE INDEX horbeli_status ON horbeli (Status);

-- "n": a sale may not take more than the item's stock; any other value allows it.
-- A new database starts with "n" so that stock cannot go negative by accident
-- (a negative stock breaks the average cost and the stock card); the settings
-- screen's "Tidak Boleh Menjual jika jumlah barang = 0" turns it off.
CREATE TABLE jumlahakhir (
    Status {{CI}}
);
INSERT INTO jumlahakhir (Status) VALUES ('n');
