-- Every Coretax export written: when, the file name chosen (the set's files
-- are that name, or name_1.xml, name_2.xml, ... above 1,000 invoices), how
-- many files and invoices, and who wrote it. Kept as a table of its own, not
-- as columns on the sale header: a sale exported again at the clerk's word
-- keeps both marks, and the sale's own saves never touch the marks.
CREATE TABLE IF NOT EXISTS ekspor_coretax (
    id            {{ID}},
    kode          TEXT NOT NULL UNIQUE,
    waktu         TEXT NOT NULL,
    file          TEXT NOT NULL,
    jumlah_file   INTEGER NOT NULL DEFAULT 1,
    jumlah_faktur INTEGER NOT NULL DEFAULT 0,
    user_id       TEXT
);
-- The sales an export wrote, one row per sale and export (`ekspor` is the
-- export's `kode`, given when it is written).
CREATE TABLE IF NOT EXISTS ekspor_coretax_penjualan (
    id     {{ID}},
    ekspor TEXT NOT NULL,
    nomor  {{CI}} NOT NULL
);
CREATE INDEX IF NOT EXISTS ekspor_coretax_penjualan_nomor ON ekspor_coretax_penjualan (nomor);
CREATE INDEX IF NOT EXISTS ekspor_coretax_penjualan_ekspor ON ekspor_coretax_penjualan (ekspor);
