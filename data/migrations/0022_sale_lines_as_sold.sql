-- A sale line keeps the price it was sold at. Returns of a line sold in the
-- big unit used to restate its price per small unit once the first small
-- unit came back (its remainder `sisa` counted in the small unit `satuan3`),
-- so a reprint showed "3 KARUNG @ 15,192.00 = 1,139,400.00". Such lines are
-- exactly those whose `satuan3` is the item's small unit while `satuan` is
-- its big unit; their price goes back to the big unit. Returns now count the
-- remainder in the small unit and leave the price as sold.
UPDATE dpenjualan
SET harga = harga * (SELECT b.konversi FROM barang b WHERE b.kode = dpenjualan.kode)
WHERE satuan3 <> satuan
  AND EXISTS (SELECT 1 FROM barang b
              WHERE b.kode = dpenjualan.kode AND b.bunit = dpenjualan.satuan AND b.nunit = dpenjualan.satuan3
                AND b.bunit <> b.nunit AND b.konversi > 0);
