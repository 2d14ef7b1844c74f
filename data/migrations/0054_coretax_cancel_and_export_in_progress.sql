-- A tax invoice Coretax cancelled: read from the list the clerk downloads, a
-- row that cancels the number a sale carries clears that number and the
-- sale's export marks (the sale is again "Belum diekspor"). What was cleared
-- is kept here: the sale, the number, the list's status, when, by whom, and
-- the exports whose marks went (their `kode`s, one a line).
CREATE TABLE IF NOT EXISTS batal_coretax (
    id              {{ID}},
    nomor           {{CI}} NOT NULL,
    no_faktur_pajak TEXT NOT NULL,
    status          TEXT,
    waktu           TEXT NOT NULL,
    user_id         TEXT,
    ekspor          TEXT
);
CREATE INDEX IF NOT EXISTS batal_coretax_nomor ON batal_coretax (nomor);
-- A Coretax export while its set of files is put in place: written before
-- the first file, removed when the set is in place, marked and the files it
-- set aside are gone. A row left behind is an export a crash interrupted;
-- `tahap` says how far it came ("tulis": the new files are being written
-- under their temporary names; "pasang": all are written and synced, the set
-- is being put in place; "tandai": the sales are marked, the set-aside files
-- are being removed). The workstation (`komputer`, `proses`) that ran it is
-- the one that can mend it. `disisihkan` holds the files of the name there
-- before (set aside while the set is placed), `nomor` the sales written,
-- one a line; the temporary names follow from `kode` (docs/ppn-export.md).
CREATE TABLE IF NOT EXISTS ekspor_coretax_berjalan (
    id            {{ID}},
    kode          TEXT NOT NULL UNIQUE,
    waktu         TEXT NOT NULL,
    file          TEXT NOT NULL,
    jumlah_file   INTEGER NOT NULL,
    jumlah_faktur INTEGER NOT NULL,
    user_id       TEXT,
    komputer      TEXT NOT NULL,
    proses        TEXT NOT NULL,
    tahap         TEXT NOT NULL,
    disisihkan    TEXT,
    nomor         TEXT NOT NULL
);
