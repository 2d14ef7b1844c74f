-- Assembling groups may share a name (two groups are told apart by their
-- id), and the recurring assembling templates: a header per template, keyed
-- by the number of the assembling it was stored from, and its material lines
-- (`id` keeps the order they were entered in).
DROP INDEX gassembling_nama;
CREATE INDEX gassembling_nama ON gassembling (nama);

CREATE TABLE hrassembling (
    nomor      {{CI}} NOT NULL,
    keterangan TEXT,
    kode       {{CI}},
    nama       TEXT,
    jumlah     DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan     TEXT,
    total      DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX hrassembling_nomor ON hrassembling (nomor);

CREATE TABLE drassembling (
    id      {{ID}},
    nomor   {{CI}} NOT NULL,
    kode    {{CI}},
    nama    TEXT,
    jumlah  DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan  TEXT,
    harga   DOUBLE PRECISION NOT NULL DEFAULT 0,
    total   DOUBLE PRECISION NOT NULL DEFAULT 0,
    barcode TEXT
);
CREATE INDEX drassembling_nomor ON drassembling (nomor);
