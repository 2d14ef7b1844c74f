-- The day a count was taken, per place (warehouse, shop window), as
-- 'YYYY-MM-DD': the posting books the difference found then on that day.
-- Counts stored before keep none; their posting says so and books them on
-- the day they are posted.
ALTER TABLE barang ADD COLUMN tgl_hitung TEXT;
ALTER TABLE barang ADD COLUMN tgl_hitung_e TEXT;
