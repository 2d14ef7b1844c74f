-- Report scratch tables. Each writer keeps to its own rows: those of its user
-- (user_id) and of its run of the program (sesi), so two workstations printing
-- at once never overwrite each other's rows, even under one login.

CREATE TABLE temp_report (
    id      {{ID}},
    t1      TEXT,
    t2      TEXT,
    t3      TEXT,
    t4      TEXT,
    t5      TEXT,
    t6      TEXT,
    t7      TEXT,
    t8      TEXT,
    t9      TEXT,
    t10     TEXT,
    n1      DOUBLE PRECISION NOT NULL DEFAULT 0,
    n2      DOUBLE PRECISION NOT NULL DEFAULT 0,
    n3      DOUBLE PRECISION NOT NULL DEFAULT 0,
    n4      DOUBLE PRECISION NOT NULL DEFAULT 0,
    n5      DOUBLE PRECISION NOT NULL DEFAULT 0,
    c1      DOUBLE PRECISION NOT NULL DEFAULT 0,
    c2      DOUBLE PRECISION NOT NULL DEFAULT 0,
    c3      DOUBLE PRECISION NOT NULL DEFAULT 0,
    c4      DOUBLE PRECISION NOT NULL DEFAULT 0,
    c5      DOUBLE PRECISION NOT NULL DEFAULT 0,
    user_id {{CI}},
    sesi    TEXT
);
CREATE INDEX temp_report_user_id ON temp_report (user_id, sesi);

CREATE TABLE penjualan (
    id          {{ID}},
    kode        {{CI}},
    nama        TEXT,
    satuan      TEXT,
    beli        DOUBLE PRECISION NOT NULL DEFAULT 0,
    jual        DOUBLE PRECISION NOT NULL DEFAULT 0,
    total       DOUBLE PRECISION NOT NULL DEFAULT 0,
    Nilai       DOUBLE PRECISION NOT NULL DEFAULT 0,
    totals      DOUBLE PRECISION NOT NULL DEFAULT 0,
    etalase     DOUBLE PRECISION NOT NULL DEFAULT 0,
    BARCODE     DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa        DOUBLE PRECISION NOT NULL DEFAULT 0,
    keterangan1 TEXT,
    keterangan2 TEXT,
    keterangan3 TEXT,
    user_id     {{CI}},
    sesi        TEXT
);
CREATE INDEX penjualan_user_id ON penjualan (user_id, sesi);
