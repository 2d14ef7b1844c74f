-- The overdue check of a sale sums the rest of the customer's open
-- receivables that are due by a date. With the due date and the rest in the
-- index it reads only the receivables that are due, from the index alone,
-- however many open ones the customer holds.
CREATE INDEX piutang_due ON piutang (kode_pelanggan, Status, jatuh_tempo, sisa);
