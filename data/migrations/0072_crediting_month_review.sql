-- Migration 0057 as the program first shipped it gave every numbered
-- purchase stored without a crediting month the purchase's own month, also
-- where the invoice's date was known and the program had read the purchase
-- in the invoice's month; its text was mended after books had run it. Such
-- a book is told by the version it is opened from: every program that
-- shipped that text went up to 0059 and every one with the mended text
-- carries 0060, and `schema_version` holds the version the book was opened
-- at until every script of the opening has run (core/migrations.cpp). From
-- 57 to 59 the book ran it; from 60 on it may have; below 57 it runs the
-- mended text now and nothing here applies.
--
-- The purchases it may have moved: a number and an invoice date, the
-- purchase's own month stored, the invoice's another. One is moved back to
-- the invoice's month where no VAT month from the earlier of the two on is
-- settled (a set-off, a payment or a correction of a VAT account by a
-- journal no document made in the month after it counts as settled, as
-- does a "Setor PPN"), and where it cannot be the clerk's choice (a month
-- before the invoice's) or the book surely ran that text (an adjustment
-- aside: its own month is what the program gives it). Every one is listed
-- in masa_kredit_periksa for the clerk to confirm on "PPN Masukan":
-- `masa_lama` the month found, `masa_faktur` the invoice's, `dipindah` 1
-- where it was moved back here. A later write of the purchase's crediting
-- month by the clerk takes it off the list.
CREATE TABLE masa_kredit_periksa (
    nomor       {{CI}} NOT NULL PRIMARY KEY,
    masa_lama   TEXT NOT NULL,
    masa_faktur TEXT NOT NULL,
    dipindah    INTEGER NOT NULL DEFAULT 0
);
INSERT INTO masa_kredit_periksa (nomor, masa_lama, masa_faktur, dipindah)
SELECT c.nomor, c.masa_lama, c.faktur || '-01',
       CASE WHEN (c.beli < c.faktur OR (c.dari <= 59 AND c.tipe <> 'p'))
            AND c.awal > coalesce((SELECT max(CAST(s.tahun AS TEXT) || '-' || CASE WHEN s.bulan < 10 THEN '0' ELSE ''
                                           END || CAST(s.bulan AS TEXT)) FROM ppn_setor s), '')
            AND c.awal >= coalesce((SELECT max(substr(j.tanggal, 1, 7)) FROM hjurnal j
                 WHERE NOT EXISTS (SELECT 1 FROM hpembelian p WHERE p.nomor = j.no_ref)
                 AND NOT EXISTS (SELECT 1 FROM hrbeli r WHERE r.nomor = j.no_ref)
                 AND NOT EXISTS (SELECT 1 FROM hpenjualan s WHERE s.nomor = j.no_ref)
                 AND NOT EXISTS (SELECT 1 FROM hrjual t WHERE t.nomor = j.no_ref)
                 AND NOT (coalesce(j.no_ref, '') = 'Import' AND coalesce(j.kode, '') = 'pj')
                 AND EXISTS (SELECT 1 FROM djurnal d WHERE d.nomor = j.nomor AND (
                     d.perkiraan IN (SELECT k.perkiraan FROM penghubung k WHERE k.kode IN ('pj', 'pb'))
                     OR d.perkiraan IN (SELECT u.perkiraan_utang FROM ppn_setor u)
                     OR d.perkiraan IN (SELECT a.aplikasi FROM tambahan a WHERE a.Status = 'ppnutang')))), '')
       THEN 1 ELSE 0 END
FROM (SELECT h.nomor, h.masa_kredit AS masa_lama, substr(h.tanggal, 1, 7) AS beli,
             substr(trim(h.tgl_faktur_pajak), 1, 7) AS faktur, coalesce(trim(h.tipe), '') AS tipe,
             CASE WHEN substr(trim(h.tgl_faktur_pajak), 1, 7) < substr(h.tanggal, 1, 7)
                  THEN substr(trim(h.tgl_faktur_pajak), 1, 7) ELSE substr(h.tanggal, 1, 7) END AS awal,
             (SELECT max(v.version) FROM schema_version v) AS dari
      FROM hpembelian h
      WHERE h.no_faktur_pajak IS NOT NULL AND trim(h.no_faktur_pajak) <> ''
      AND h.tgl_faktur_pajak IS NOT NULL AND length(trim(h.tgl_faktur_pajak)) >= 7
      AND h.masa_kredit = substr(h.tanggal, 1, 7) || '-01'
      AND substr(trim(h.tgl_faktur_pajak), 1, 7) <> substr(h.tanggal, 1, 7)) c
WHERE c.dari >= 57;
UPDATE hpembelian SET masa_kredit = (SELECT p.masa_faktur FROM masa_kredit_periksa p WHERE p.nomor = hpembelian.nomor)
    WHERE nomor IN (SELECT p.nomor FROM masa_kredit_periksa p WHERE p.dipindah = 1);
