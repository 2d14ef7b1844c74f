-- Input VAT: the supplier's tax numbers, and on each purchase and purchase
-- return the supplier's tax invoice that carries its VAT (the number: 17
-- digits, or 16 in the old form for an invoice dated before 2025; and its
-- date). NULL until known. One invoice may stand on a purchase and on the
-- returns that correct it, so the number is looked up, not kept unique.
ALTER TABLE pemasok ADD COLUMN npwp TEXT;
ALTER TABLE pemasok ADD COLUMN nitku TEXT;
ALTER TABLE hpembelian ADD COLUMN no_faktur_pajak TEXT;
ALTER TABLE hpembelian ADD COLUMN tgl_faktur_pajak TEXT;
ALTER TABLE hrbeli ADD COLUMN no_faktur_pajak TEXT;
ALTER TABLE hrbeli ADD COLUMN tgl_faktur_pajak TEXT;
CREATE INDEX hpembelian_no_faktur_pajak ON hpembelian (no_faktur_pajak);
