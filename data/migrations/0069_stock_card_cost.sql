-- The stock card keeps the item's average cost as each row left it (the
-- cost after the document that wrote it), so that a count dated on a past
-- day finds the cost of that day after a purchase dated later moved it.
-- Rows written before keep none.
ALTER TABLE keluar_masuk2 ADD COLUMN hpp DOUBLE PRECISION;
