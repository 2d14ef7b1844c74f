-- Finished jobs, their cost entries and the material estimates of jobs.
-- `job` and `jobcosting` came with the cash and bank books; a finished job
-- keeps the columns it had while active. Job dates are ISO text.
CREATE TABLE jobhis (
    id            {{ID}},
    kode          {{CI}} NOT NULL,
    nama          TEXT,
    grup          {{CI}},
    kdpelanggan   {{CI}},
    nmpelanggan   TEXT,
    tjawab        TEXT,
    kdjawab       {{CI}},
    tanggalmulai  TEXT,
    tanggalsampai TEXT,
    tgltrans      TEXT,
    estbahan      DOUBLE PRECISION NOT NULL DEFAULT 0,
    estbiaya      DOUBLE PRECISION NOT NULL DEFAULT 0,
    realbahan     DOUBLE PRECISION NOT NULL DEFAULT 0,
    realbiaya     DOUBLE PRECISION NOT NULL DEFAULT 0,
    kdperkiraan   {{CI}},
    nmperkiraan   TEXT,
    catatan       TEXT DEFAULT '-'
);
CREATE INDEX jobhis_kode ON jobhis (kode);
CREATE INDEX jobhis_grup ON jobhis (grup);
CREATE INDEX jobhis_kdpelanggan ON jobhis (kdpelanggan);
CREATE INDEX job_kdpelanggan ON job (kdpelanggan);

CREATE TABLE jobbahan (
    id     {{ID}},
    nomor  {{CI}} NOT NULL,
    kode   {{CI}},
    nama   TEXT,
    jumlah DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan TEXT,
    harga  DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX jobbahan_nomor ON jobbahan (nomor);

CREATE TABLE jobcostinghis (
    tanggal    TEXT,
    nomor      {{CI}} NOT NULL,
    jenis      {{CI}},
    kode       {{CI}},
    grup       {{CI}},
    noreff     {{CI}},
    keterangan TEXT,
    total      DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX jobcostinghis_nomor ON jobcostinghis (nomor);
CREATE INDEX jobcostinghis_kode ON jobcostinghis (kode);
