-- Assembling: one finished good made of material lines, and the groups an
-- assembling is filed under. Dates are ISO text; an assembling names its
-- group by name ("group" is a reserved word: always quoted).
CREATE TABLE hproduksi (
    nomor   {{CI}} NOT NULL,
    tanggal TEXT,
    no_ref  TEXT,
    ket     TEXT,
    kode    {{CI}},
    nama    TEXT,
    jumlah  DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan  TEXT,
    hpp     DOUBLE PRECISION NOT NULL DEFAULT 0,
    "group" {{CI}}
);
CREATE UNIQUE INDEX hproduksi_nomor ON hproduksi (nomor);
CREATE INDEX hproduksi_tanggal ON hproduksi (tanggal);
CREATE INDEX hproduksi_group ON hproduksi ("group");

CREATE TABLE dproduksi (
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
CREATE INDEX dproduksi_nomor ON dproduksi (nomor);

CREATE TABLE gassembling (
    id     {{ID}},
    nama   {{CI}} NOT NULL,
    status TEXT NOT NULL DEFAULT 'a'
);
CREATE UNIQUE INDEX gassembling_nama ON gassembling (nama);
