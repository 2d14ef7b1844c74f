-- Each sales return line names the sale line it takes back (`drjual.id_dpenjualan`,
-- the `dpenjualan.ID`): the return screen knows it, the save keeps it, and a
-- faktur issued after a cancellation carries each sale line less its own
-- returns. A line of a return stored before is linked here where its sale has
-- one line of the item; the others are linked when the program reads them
-- (one line of the item carries returns, or one is at the return's price) or
-- by the clerk's answer, kept here (NULL: not known yet).
ALTER TABLE drjual ADD COLUMN id_dpenjualan BIGINT;
UPDATE drjual SET id_dpenjualan =
    (SELECT min(d.ID) FROM dpenjualan d, hrjual h
      WHERE h.nomor = drjual.nomor AND d.nomor = h.no_trans AND d.kode = drjual.kode)
    WHERE (SELECT count(*) FROM dpenjualan d, hrjual h
            WHERE h.nomor = drjual.nomor AND d.nomor = h.no_trans AND d.kode = drjual.kode) = 1;
-- A number given to a sale whose faktur was cancelled (typed, or read from a
-- list) when no faktur sent from here carries it: a faktur made in Coretax's
-- own form. What it carries in the books' terms (base and VAT in sen) as it
-- was given, and the returns it leaves out (`faktur_nomor_retur`): those are
-- not taken off output VAT again. The first record of a number stands.
CREATE TABLE faktur_nomor (
    id              {{ID}},
    nomor           {{CI}} NOT NULL,
    no_faktur_pajak TEXT NOT NULL,
    dpp             BIGINT NOT NULL,
    ppn             BIGINT NOT NULL
);
CREATE UNIQUE INDEX faktur_nomor_nomor ON faktur_nomor (nomor, no_faktur_pajak);
CREATE TABLE faktur_nomor_retur (
    id              {{ID}},
    nomor           {{CI}} NOT NULL,
    no_faktur_pajak TEXT NOT NULL,
    retur           {{CI}} NOT NULL
);
CREATE INDEX faktur_nomor_retur_nomor ON faktur_nomor_retur (nomor);
CREATE INDEX faktur_nomor_retur_retur ON faktur_nomor_retur (retur);
