-- Every purchase with the supplier's tax invoice number keeps its crediting
-- month, so that a month's input VAT is chosen by it through its index. A
-- number stored without its month (books from before the month was kept)
-- takes the month the program has read for it: the invoice's month where
-- its date is known, else the purchase's own month. No month moves.
UPDATE hpembelian SET masa_kredit = CASE
        WHEN tgl_faktur_pajak IS NOT NULL AND length(trim(tgl_faktur_pajak)) >= 7
        THEN substr(trim(tgl_faktur_pajak), 1, 7) || '-01'
        ELSE substr(tanggal, 1, 7) || '-01' END
    WHERE masa_kredit IS NULL AND no_faktur_pajak IS NOT NULL AND trim(no_faktur_pajak) <> '';
