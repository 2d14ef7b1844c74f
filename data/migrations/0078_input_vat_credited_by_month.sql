-- The VAT months carry the surplus from the first month the program
-- computes, summing the input VAT credited month by month over every
-- purchase since: an index holding all that sum reads (the purchases with the
-- supplier's tax invoice number, by crediting month, with their VAT and
-- number), so that it never reads the purchases' rows, as the sales' VAT is
-- summed.
CREATE INDEX hpembelian_masa_kredit_ppn ON hpembelian (masa_kredit, ppn, no_faktur_pajak)
    WHERE no_faktur_pajak IS NOT NULL AND trim(no_faktur_pajak) <> '';
