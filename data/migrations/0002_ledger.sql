-- General ledger: chart of accounts, group captions, linking accounts and journals.

CREATE TABLE coa (
    perkiraan {{CI}} NOT NULL,
    deskripsi TEXT,
    grup      {{CI}},
    kode      {{CI}},
    kode2     {{CI}},
    tingkat   {{CI}},
    grup2     TEXT,
    grup3     TEXT,
    sak       TEXT,
    Link      {{CI}},
    debet1    DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit1   DOUBLE PRECISION NOT NULL DEFAULT 0,
    saldo1    DOUBLE PRECISION NOT NULL DEFAULT 0,
    saldo     DOUBLE PRECISION NOT NULL DEFAULT 0,
    debet     DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit    DOUBLE PRECISION NOT NULL DEFAULT 0,
    debet2    DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit2   DOUBLE PRECISION NOT NULL DEFAULT 0,
    saldo2    DOUBLE PRECISION NOT NULL DEFAULT 0,
    saldo3    DOUBLE PRECISION NOT NULL DEFAULT 0,
    debet3    DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit3   DOUBLE PRECISION NOT NULL DEFAULT 0,
    b1        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b2        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b3        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b4        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b5        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b6        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b7        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b8        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b9        DOUBLE PRECISION NOT NULL DEFAULT 0,
    b10       DOUBLE PRECISION NOT NULL DEFAULT 0,
    b11       DOUBLE PRECISION NOT NULL DEFAULT 0,
    b12       DOUBLE PRECISION NOT NULL DEFAULT 0,
    tahun     TEXT
);
CREATE UNIQUE INDEX coa_perkiraan ON coa (perkiraan);
CREATE INDEX coa_deskripsi ON coa (deskripsi);
CREATE INDEX coa_grup ON coa (grup);

CREATE TABLE psak (
    grup {{CI}} NOT NULL,
    sak  TEXT
);
CREATE UNIQUE INDEX psak_grup ON psak (grup);

CREATE TABLE coakelompok (
    kelompok {{CI}} NOT NULL,
    kode     {{CI}},
    sak      TEXT
);
CREATE UNIQUE INDEX coakelompok_kelompok ON coakelompok (kelompok);

-- The six groups come with every database; only their captions are edited.
INSERT INTO psak (grup, sak) VALUES ('AKTIVA', 'AKTIVA');
INSERT INTO psak (grup, sak) VALUES ('HUTANG', 'HUTANG');
INSERT INTO psak (grup, sak) VALUES ('MODAL', 'MODAL');
INSERT INTO psak (grup, sak) VALUES ('PENDAPATAN', 'PENDAPATAN');
INSERT INTO psak (grup, sak) VALUES ('HPP', 'HARGA POKOK PENJUALAN');
INSERT INTO psak (grup, sak) VALUES ('BIAYA', 'BIAYA');
INSERT INTO coakelompok (kelompok, kode, sak) VALUES ('AKTIVA', 'n', 'AKTIVA');
INSERT INTO coakelompok (kelompok, kode, sak) VALUES ('HUTANG', 'n', 'HUTANG');
INSERT INTO coakelompok (kelompok, kode, sak) VALUES ('MODAL', 'n', 'MODAL');
INSERT INTO coakelompok (kelompok, kode, sak) VALUES ('PENDAPATAN', 'r', 'PENDAPATAN');
INSERT INTO coakelompok (kelompok, kode, sak) VALUES ('HPP', 'r', 'HARGA POKOK PENJUALAN');
INSERT INTO coakelompok (kelompok, kode, sak) VALUES ('BIAYA', 'r', 'BIAYA');

CREATE TABLE penghubung (
    kode      {{CI}} NOT NULL,
    perkiraan {{CI}},
    deskripsi TEXT
);
CREATE UNIQUE INDEX penghubung_kode ON penghubung (kode);

CREATE TABLE penghubung1 (
    kode      {{CI}} NOT NULL,
    nomor     {{CI}},
    deskripsi TEXT
);
CREATE UNIQUE INDEX penghubung1_kode ON penghubung1 (kode);

CREATE TABLE hjurnal (
    nomor      {{CI}} NOT NULL,
    tanggal    TEXT,
    no_ref     {{CI}},
    keterangan TEXT,
    jumlah     DOUBLE PRECISION NOT NULL DEFAULT 0,
    kode       {{CI}},
    status     {{CI}}
);
CREATE UNIQUE INDEX hjurnal_nomor ON hjurnal (nomor);
CREATE INDEX hjurnal_tanggal ON hjurnal (tanggal);
CREATE INDEX hjurnal_no_ref ON hjurnal (no_ref);

CREATE TABLE djurnal (
    id         {{ID}},
    nomor      {{CI}} NOT NULL,
    tanggal    TEXT,
    perkiraan  {{CI}},
    deskripsi  TEXT,
    debet      DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit     DOUBLE PRECISION NOT NULL DEFAULT 0,
    valid      {{CI}} DEFAULT 'Belum',
    saldo      DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX djurnal_nomor ON djurnal (nomor);
CREATE INDEX djurnal_perkiraan ON djurnal (perkiraan, tanggal);
CREATE INDEX djurnal_tanggal ON djurnal (tanggal);
