-- The shop's opening balance ("Saldo Awal"): one header per saved opening and
-- its lines as typed, so the opening can be shown again, and replaced while
-- the books hold no other document. `nomor_jurnal` is the opening journal's
-- number; every stock-card row of the opening carries it as `no_ref`.
--
-- `bagian` of a line: "B" stock (item `kode`, `tempat` "G" warehouse or "E"
-- shop window, `jumlah` quantity in small units, `harga` unit cost), "P" a
-- customer's invoice and "H" a supplier's (party `kode`, `no_faktur`,
-- `tanggal`, `jatuh_tempo`, `jumlah` the amount owed, `nomor` the open item
-- written), "L" another account (`kode` the account, `debet` or `kredit`).
CREATE TABLE saldo_awal (
    id              {{ID}},
    tanggal         TEXT NOT NULL,
    perkiraan_modal {{CI}} NOT NULL,
    nomor_jurnal    {{CI}} NOT NULL,
    user_id         TEXT
);
CREATE TABLE dsaldo_awal (
    id          {{ID}},
    bagian      TEXT NOT NULL,
    kode        {{CI}} NOT NULL,
    tempat      TEXT,
    no_faktur   TEXT,
    tanggal     TEXT,
    jatuh_tempo TEXT,
    jumlah      DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga       DOUBLE PRECISION NOT NULL DEFAULT 0,
    debet       DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit      DOUBLE PRECISION NOT NULL DEFAULT 0,
    nomor       {{CI}}
);
CREATE INDEX dsaldo_awal_bagian ON dsaldo_awal (bagian, id);
