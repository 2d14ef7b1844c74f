-- Sample company: the selling-price update of the purchase list is in use,
-- with a markup of 20 percent over the average cost.
UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'persenjual';
UPDATE tambahan SET Status = '20' WHERE aplikasi = 'nilaipersenjual';
