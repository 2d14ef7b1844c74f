-- ppn_masukan_lain: input VAT a hand journal, a Kas-Bank voucher or an
-- import put on PPN Masukan without a purchase behind it (the VAT of an
-- import paid at customs on its PIB, or another document the tax office
-- credits), kept at the journal's save with the document's number and the
-- month it is credited in ('yyyy-MM-01'). One row per journal; it goes with
-- its journal (a correction asks again, a deletion drops it).
CREATE TABLE ppn_masukan_lain (
    nomor_jurnal TEXT NOT NULL PRIMARY KEY,
    tanggal TEXT NOT NULL,
    no_dokumen TEXT NOT NULL,
    masa_kredit TEXT NOT NULL,
    ppn DOUBLE PRECISION NOT NULL
);
CREATE INDEX ppn_masukan_lain_masa_kredit ON ppn_masukan_lain (masa_kredit);
