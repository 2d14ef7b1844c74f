-- The tax-invoice serial (NSFP) each sale was given in an output-VAT file.
-- A serial belongs to one sale for good: writing it again for the same sale
-- (the same file made twice) is allowed, giving it to another sale is not.
-- `nomor_faktur` is the serial as the file carries it (thirteen digits),
-- `nomor` the sale's number, `tanggal` the day the file was written.
CREATE TABLE IF NOT EXISTS faktur_pajak (
    id           {{ID}},
    nomor_faktur {{CI}} NOT NULL,
    nomor        {{CI}} NOT NULL,
    tanggal      TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS faktur_pajak_nomor_faktur ON faktur_pajak (nomor_faktur);
CREATE INDEX IF NOT EXISTS faktur_pajak_nomor ON faktur_pajak (nomor);
