-- Each faktur an export sent, as the file wrote it, so that what Coretax
-- holds is compared with the faktur sent and never with the sale as first
-- booked (a faktur issued after a cancellation carries only what the buyer
-- kept). One row per faktur: the sale (`nomor`) in the export (`ekspor`, its
-- `kode`), its base, other base and VAT in sen as Coretax reads them, and the
-- VAT the books give it (`ppn_buku`: the sale's, or after a cancellation
-- that of the goods kept); and its goods line by line (`baris` from 1): the
-- item, its name and unit, the quantity, the price before discounts and the
-- discount, the base, other base and VAT, each in sen.
--
-- Written with the record of the export in progress, before any file is on
-- disk, and taken off with it when the export is taken back; a faktur stands
-- while its mark does (ekspor_coretax_penjualan). A cancelled faktur's rows
-- stay as the record of what was sent. Amounts are whole sen (BIGINT).
-- The goods are written with every export and read only with their faktur
-- (taken back by the export, purged with the sale): they carry no index of
-- their own, which would cost every export more than those rare deletes.
CREATE TABLE faktur_coretax (
    id       {{ID}},
    ekspor   TEXT NOT NULL,
    nomor    {{CI}} NOT NULL,
    dpp      BIGINT NOT NULL,
    dpp_lain BIGINT NOT NULL,
    ppn      BIGINT NOT NULL,
    ppn_buku BIGINT NOT NULL
);
CREATE UNIQUE INDEX faktur_coretax_nomor_ekspor ON faktur_coretax (nomor, ekspor);
CREATE INDEX faktur_coretax_ekspor ON faktur_coretax (ekspor);
CREATE TABLE faktur_coretax_barang (
    id       {{ID}},
    ekspor   TEXT NOT NULL,
    nomor    {{CI}} NOT NULL,
    baris    INTEGER NOT NULL,
    kode     TEXT NOT NULL,
    nama     TEXT NOT NULL,
    satuan   TEXT,
    jumlah   DOUBLE PRECISION NOT NULL,
    harga    BIGINT NOT NULL,
    potongan BIGINT NOT NULL,
    dpp      BIGINT NOT NULL,
    dpp_lain BIGINT NOT NULL,
    ppn      BIGINT NOT NULL
);
