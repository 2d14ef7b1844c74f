-- The stock-card update reads every cashier line still waiting ("b") of any
-- date; the lines' status was indexed only behind the item code.
CREATE INDEX tdl_detailtransaksi_status ON TDL_DETAILTRANSAKSI (status);
