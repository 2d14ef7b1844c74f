-- The opening's open items found by their number: the check that the books
-- hold nothing but the opening looks each open item up here.
CREATE INDEX dsaldo_awal_nomor ON dsaldo_awal (nomor);
