-- A customer's and a supplier's credit terms: the days from an invoice to
-- its due date. 0 (the default) falls due on the invoice's own day.
ALTER TABLE pelanggan ADD COLUMN termin INTEGER NOT NULL DEFAULT 0;
ALTER TABLE pemasok ADD COLUMN termin INTEGER NOT NULL DEFAULT 0;
