-- Costing: goods taken out of the warehouse and charged to an expense
-- account or to a job's work-in-progress account. Dates are ISO text; the
-- lines keep their entry order in ID.
CREATE TABLE hcosting (
    nomor         {{CI}} NOT NULL,
    tanggal       TEXT,
    KodePerkiraan {{CI}},
    perkiraan     TEXT,
    no_ref        TEXT,
    keterangan    TEXT,
    totals        DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX hcosting_nomor ON hcosting (nomor);
CREATE INDEX hcosting_tanggal ON hcosting (tanggal);

CREATE TABLE dcosting (
    ID      {{ID}},
    nomor   {{CI}} NOT NULL,
    kode    {{CI}},
    nama    TEXT,
    jumlah  DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan  TEXT,
    harga   DOUBLE PRECISION NOT NULL DEFAULT 0,
    total   DOUBLE PRECISION NOT NULL DEFAULT 0,
    BARCODE TEXT
);
CREATE INDEX dcosting_nomor ON dcosting (nomor);
