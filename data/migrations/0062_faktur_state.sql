-- A sale's faktur state kept as its own records.
--
-- Each export mark belongs to the faktur it sent: `no_faktur_pajak` is the
-- number Coretax gave that faktur, once a list or the clerk told it (NULL
-- until then). A cancellation takes off only the marks of the number
-- cancelled, so a faktur sent again keeps its own.
ALTER TABLE ekspor_coretax_penjualan ADD COLUMN no_faktur_pajak TEXT;
-- A number is void when Coretax cancelled it ("batal") or replaced it
-- ("ganti", with the number that replaced it in `pengganti`, when known).
ALTER TABLE batal_coretax ADD COLUMN jenis TEXT NOT NULL DEFAULT 'batal';
ALTER TABLE batal_coretax ADD COLUMN pengganti TEXT;
CREATE INDEX IF NOT EXISTS batal_coretax_no_faktur_pajak ON batal_coretax (no_faktur_pajak);
-- The sales returns a faktur issued after a cancellation took off its sale
-- (it covers what was kept): such a return is not taken off output VAT again.
CREATE TABLE IF NOT EXISTS ekspor_coretax_retur (
    id     {{ID}},
    ekspor TEXT NOT NULL,
    nomor  {{CI}} NOT NULL,
    retur  {{CI}} NOT NULL
);
CREATE INDEX IF NOT EXISTS ekspor_coretax_retur_nomor ON ekspor_coretax_retur (nomor);
-- The number a sale carries now belongs to its first export's faktur.
UPDATE ekspor_coretax_penjualan SET no_faktur_pajak =
    (SELECT h.no_faktur_pajak FROM hpenjualan h WHERE h.nomor = ekspor_coretax_penjualan.nomor)
    WHERE id IN (SELECT min(m.id) FROM ekspor_coretax_penjualan m GROUP BY m.nomor);
