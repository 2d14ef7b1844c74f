-- The tax office's number of a sale's tax invoice: 17 digits, given by
-- Coretax when the invoice is uploaded and signed, typed on the export
-- screen or read from the list of output tax invoices the clerk downloads.
-- NULL until it is known. No two sales carry one number.
ALTER TABLE hpenjualan ADD COLUMN no_faktur_pajak TEXT;
CREATE UNIQUE INDEX hpenjualan_no_faktur_pajak ON hpenjualan (no_faktur_pajak);
