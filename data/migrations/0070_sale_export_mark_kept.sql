-- Whether an export to Coretax wrote a sale, recorded on the sale beside the
-- export marks that hold it (1: an export wrote it; 0: look at the marks).
-- The sales not recorded as exported that carry no number (few in a shop
-- that sends its fakturs) get an index of their own, so that the VAT months
-- sum the sales' VAT by whether they were sent without looking up every
-- sale's marks; the sum by day reads an index of the date and the VAT alone.
ALTER TABLE hpenjualan ADD COLUMN diekspor INTEGER NOT NULL DEFAULT 0;
UPDATE hpenjualan SET diekspor = 1
    WHERE EXISTS (SELECT 1 FROM ekspor_coretax_penjualan m WHERE m.nomor = hpenjualan.nomor);
CREATE INDEX hpenjualan_belum_dikirim ON hpenjualan (tanggal)
    WHERE diekspor = 0 AND (no_faktur_pajak IS NULL OR trim(no_faktur_pajak) = '');
DROP INDEX hpenjualan_tanggal_ppn;
CREATE INDEX hpenjualan_tanggal_ppn ON hpenjualan (tanggal, ppn);
-- The debit lines of an account by date: the VAT months look for hand
-- settlements among the debits of PPN Keluaran and the VAT payable, a few
-- beside every sale's credit.
CREATE INDEX djurnal_debet ON djurnal (perkiraan, tanggal) WHERE debet > 0;
