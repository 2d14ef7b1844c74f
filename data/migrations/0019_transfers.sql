-- Transfers between the warehouse and the shop window: a header per transfer
-- ("GE" warehouse to shop window, "EG" back, both on the user's counter CT)
-- and its lines. The purchase list writes one "GE" transfer per move of a
-- purchase's goods, with the purchase's number as the reference, so what a
-- purchase has already moved can be read back from here. Quantities are in
-- the line's unit (the item's small or big unit), double precision.

CREATE TABLE IF NOT EXISTS hmutasi (
    id      {{ID}},
    nomor   {{CI}} NOT NULL,
    tanggal TEXT,
    no_ref  {{CI}},
    ket     TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS hmutasi_nomor ON hmutasi (nomor);
CREATE INDEX IF NOT EXISTS hmutasi_tanggal ON hmutasi (tanggal);
CREATE INDEX IF NOT EXISTS hmutasi_no_ref ON hmutasi (no_ref);

-- One row per line, in entry order (`ID`). BARCODE is "-" for an item
-- without one when the transfer screen writes it; the purchase list leaves
-- it empty.
CREATE TABLE IF NOT EXISTS dmutasi (
    ID      {{ID}},
    nomor   {{CI}} NOT NULL,
    kode    {{CI}},
    nama    TEXT,
    jumlah  DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan  TEXT,
    BARCODE TEXT
);
CREATE INDEX IF NOT EXISTS dmutasi_nomor ON dmutasi (nomor);
CREATE INDEX IF NOT EXISTS dmutasi_kode ON dmutasi (kode);
