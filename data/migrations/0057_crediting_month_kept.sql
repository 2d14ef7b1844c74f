-- Every purchase with the supplier's tax invoice number keeps its crediting
-- month, so that a month's input VAT is chosen by it through its index. A
-- number stored without its month (books from before the month was kept
-- whose invoice had no date) takes the purchase's own month, as the program
-- has read it.
UPDATE hpembelian SET masa_kredit = substr(tanggal, 1, 7) || '-01'
    WHERE masa_kredit IS NULL AND no_faktur_pajak IS NOT NULL AND trim(no_faktur_pajak) <> '';
