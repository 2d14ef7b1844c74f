-- The per-item re-stock: one header and one line per posting. Dates are ISO
-- text. The daily re-stock report subtracts rugi from laba, so both always
-- hold a number (0 on the side that does not apply).
CREATE TABLE hstock (
    nomor          {{CI}} NOT NULL,
    tanggal        TEXT,
    perkiraan_no   {{CI}},
    perkiraan_desc TEXT,
    keterangan     TEXT,
    posisi         TEXT,
    lokasi         TEXT
);
CREATE UNIQUE INDEX hstock_nomor ON hstock (nomor);
CREATE INDEX hstock_tanggal ON hstock (tanggal);

CREATE TABLE dstock (
    id      {{ID}},
    nomor   {{CI}} NOT NULL,
    kode    {{CI}},
    nama    TEXT,
    jumlah  DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan  TEXT,
    harga   DOUBLE PRECISION NOT NULL DEFAULT 0,
    total   DOUBLE PRECISION NOT NULL DEFAULT 0,
    laba    DOUBLE PRECISION NOT NULL DEFAULT 0,
    rugi    DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX dstock_nomor ON dstock (nomor);
