-- Cash, bank and BG: the business's own banks, the cash book and the bank book
-- with their common line table, the BG register; and the active jobs with
-- their cost entries, which the payment vouchers charge. Amounts are double
-- precision with a default of 0; codes and numbers are unique without regard
-- to case.

CREATE TABLE bank (
    id        {{ID}},
    kode      {{CI}} NOT NULL,
    nama      {{CI}},
    perkiraan {{CI}},
    deskripsi TEXT,
    penabung  TEXT,
    no_rek    TEXT,
    alamat    TEXT,
    telepon   TEXT,
    fax       TEXT
);
CREATE UNIQUE INDEX bank_kode ON bank (kode);

-- The cash book: one row per cash voucher ("KM" in, "KK" out).
CREATE TABLE hkasbank (
    nomor      {{CI}} NOT NULL,
    tanggal    TEXT,
    no_ref     {{CI}},
    keterangan TEXT,
    debet      DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit     DOUBLE PRECISION NOT NULL DEFAULT 0,
    tipe       {{CI}},
    perkiraan  {{CI}},
    deskripsi  TEXT
);
CREATE UNIQUE INDEX hkasbank_nomor ON hkasbank (nomor);
CREATE INDEX hkasbank_tanggal ON hkasbank (tanggal);

-- The bank book: one row per bank voucher ("BM" in, "BK" out).
CREATE TABLE hbank (
    nomor      {{CI}} NOT NULL,
    tanggal    TEXT,
    no_ref     {{CI}},
    keterangan TEXT,
    debet      DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit     DOUBLE PRECISION NOT NULL DEFAULT 0,
    tipe       {{CI}},
    perkiraan  {{CI}},
    deskripsi  TEXT,
    kode_bank  {{CI}},
    nama_bank  {{CI}}
);
CREATE UNIQUE INDEX hbank_nomor ON hbank (nomor);
CREATE INDEX hbank_tanggal ON hbank (tanggal);
CREATE INDEX hbank_no_ref ON hbank (no_ref);
CREATE INDEX hbank_kode_bank ON hbank (kode_bank);

-- The contra lines of both books, found by their header's number. No foreign
-- key on perkiraan: the cashier import writes the literal "retail" there.
CREATE TABLE dkasbank (
    id         {{ID}},
    nomor      {{CI}} NOT NULL,
    tanggal    TEXT,
    perkiraan  {{CI}},
    deskripsi  TEXT,
    debet      DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit     DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX dkasbank_nomor ON dkasbank (nomor);
CREATE INDEX dkasbank_tanggal ON dkasbank (tanggal);

-- The BG register: received ("GM") and issued ("GK") post-dated cheques.
CREATE TABLE bg (
    nomor          {{CI}} NOT NULL,
    no_bg          {{CI}},
    no_ref         {{CI}},
    bank           {{CI}},
    nama_bank      TEXT,
    perkiraan      {{CI}},
    deskripsi      TEXT,
    jumlah         DOUBLE PRECISION NOT NULL DEFAULT 0,
    tgl_terima     TEXT,
    tgl_cair       TEXT,
    tgl_dicairkan  TEXT,
    kode_pelanggan {{CI}},
    pelanggan      TEXT,
    kode_pemasok   {{CI}},
    pemasok        TEXT,
    tipe           {{CI}},
    Status         {{CI}}
);
CREATE UNIQUE INDEX bg_nomor ON bg (nomor);
CREATE INDEX bg_no_bg ON bg (no_bg);
CREATE INDEX bg_status ON bg (Status);
CREATE INDEX bg_bank ON bg (bank);

-- Active jobs and the costs charged to them.
CREATE TABLE job (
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
CREATE UNIQUE INDEX job_kode ON job (kode);
CREATE INDEX job_grup ON job (grup);

CREATE TABLE jobcosting (
    tanggal    TEXT,
    nomor      {{CI}} NOT NULL,
    jenis      {{CI}},
    kode       {{CI}},
    grup       {{CI}},
    noreff     {{CI}},
    keterangan TEXT,
    total      DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX jobcosting_nomor ON jobcosting (nomor);
CREATE INDEX jobcosting_kode ON jobcosting (kode);
CREATE INDEX jobcosting_tanggal ON jobcosting (tanggal);
