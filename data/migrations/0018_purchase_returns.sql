-- Purchase returns: the return header and its lines. A return of a whole
-- earlier purchase keeps that purchase's number in `no_trans` ("-" when the
-- goods are returned without one). Amounts and quantities are double
-- precision with a default of 0; numbers and codes compare without regard
-- to case.

CREATE TABLE hrbeli (
    id           {{ID}},
    nomor        {{CI}} NOT NULL,
    tanggal      TEXT,
    no_trans     {{CI}},
    keterangan   TEXT,
    kode_pemasok {{CI}},
    pemasok      TEXT,
    cara_bayar   TEXT,
    total        DOUBLE PRECISION NOT NULL DEFAULT 0,
    biaya_kirim  DOUBLE PRECISION NOT NULL DEFAULT 0,
    ppn          DOUBLE PRECISION NOT NULL DEFAULT 0,
    totals       DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX hrbeli_nomor ON hrbeli (nomor);
CREATE INDEX hrbeli_tanggal ON hrbeli (tanggal);
CREATE INDEX hrbeli_kode_pemasok ON hrbeli (kode_pemasok);

-- One row per returned line with a quantity other than 0, in entry order
-- (`ID`, which the return print orders by).
CREATE TABLE drbeli (
    ID     {{ID}},
    nomor  {{CI}} NOT NULL,
    kode   {{CI}},
    nama   TEXT,
    jumlah DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan TEXT,
    harga  DOUBLE PRECISION NOT NULL DEFAULT 0,
    total  DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX drbeli_nomor ON drbeli (nomor);
CREATE INDEX drbeli_kode ON drbeli (kode);
