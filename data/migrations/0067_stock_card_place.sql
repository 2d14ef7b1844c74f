-- The stock card notes where a movement took place: 'E' for the shop window
-- (a count, re-stock, opening or correction there), empty for the warehouse,
-- where every document moves its goods. A count dated on a past day takes
-- back the place's movements after that day to find its quantity then.
ALTER TABLE keluar_masuk2 ADD COLUMN tempat TEXT;
