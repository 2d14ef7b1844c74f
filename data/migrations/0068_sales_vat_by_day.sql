-- The VAT months read the sales' VAT summed by day over every month since
-- the first one the program computes: an index holding all that sum reads,
-- so that it never reads the sales' rows.
CREATE INDEX hpenjualan_tanggal_ppn ON hpenjualan (tanggal, ppn, no_faktur_pajak, nomor);
