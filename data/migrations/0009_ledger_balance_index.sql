-- Balances of a past month and the opening balance of an account card are
-- sums of one account's lines up to a date. An index that holds the amounts
-- as well answers them from the index alone, without reading the lines
-- (years of books stay quick). It takes over from the index on
-- (perkiraan, tanggal), which it contains.
CREATE INDEX djurnal_saldo ON djurnal (perkiraan, tanggal, debet, kredit);
DROP INDEX djurnal_perkiraan;
