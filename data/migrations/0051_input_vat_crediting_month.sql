-- The month a purchase's input VAT is credited in ("Masa Kredit"), as
-- 'yyyy-MM-01': the month of the supplier's tax invoice, or one of the three
-- after it by the clerk's choice. NULL while the purchase carries no
-- invoice. A purchase return carries none: its VAT is taken off the month
-- it is made in. Books kept before take the invoice's own month.
ALTER TABLE hpembelian ADD COLUMN masa_kredit TEXT;
UPDATE hpembelian SET masa_kredit = substr(tgl_faktur_pajak, 1, 7) || '-01'
    WHERE no_faktur_pajak IS NOT NULL AND tgl_faktur_pajak IS NOT NULL AND length(tgl_faktur_pajak) >= 7;
CREATE INDEX hpembelian_masa_kredit ON hpembelian (masa_kredit);
