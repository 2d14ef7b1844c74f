-- The stock-taking recap: one row per item of the recapped group whose
-- counted quantity differs from the computer's. Each recap belongs to the
-- user (user_id) and the run of the program (sesi) that made it: a recap
-- replaces only its own rows and a posting posts only them. id keeps the
-- order the recap added them in. "group" is a reserved word: always quoted.
CREATE TABLE penyesuaian (
    id       {{ID}},
    kode     {{CI}},
    nama     TEXT,
    satuan   TEXT,
    komputer DOUBLE PRECISION NOT NULL DEFAULT 0,
    manual   DOUBLE PRECISION NOT NULL DEFAULT 0,
    selisih  DOUBLE PRECISION NOT NULL DEFAULT 0,
    hpp      DOUBLE PRECISION NOT NULL DEFAULT 0,
    "group"  TEXT,
    jumlah   DOUBLE PRECISION NOT NULL DEFAULT 0,
    debet    DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit   DOUBLE PRECISION NOT NULL DEFAULT 0,
    user_id  {{CI}},
    sesi     TEXT
);
CREATE INDEX penyesuaian_user_id ON penyesuaian (user_id, sesi);
