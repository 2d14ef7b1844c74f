-- Rows of the stock card written before it kept the average cost (0069) are
-- given the cost their documents left, where a document tells it. Each of
-- these moves no average cost, so the cost it left is the one it found:
--  * a stock taking, a re-stock or a correction valued its goods at the
--    average cost (its `harga`, per small unit; the re-stock to the sen);
--  * an issue to an expense or a job (costing) and an assembling's
--    materials were priced at the average cost (its `harga`, to the sen per
--    unit entered);
--  * a till line carries its cost (the average cost times its small units):
--    the sale's lines of the item over the small units of its rows;
--  * a back-office sale of one item holds its cost of sales: over the small
--    units of its rows.
-- Rows of purchases, production and openings moved the cost and stay
-- without one (the count of a past day steps back over rows that move no
-- cost to the nearest that tells it).
UPDATE keluar_masuk2 SET hpp = harga
 WHERE hpp IS NULL
   AND ((namaP = 'Stock Opname' AND no_ref IN ('StckOp', '-'))
        OR no_ref = '000000'
        OR namaP LIKE 'Re-Stock%'
        OR (keluar > 0 AND (EXISTS (SELECT 1 FROM hcosting c WHERE c.nomor = keluar_masuk2.no_ref)
                            OR EXISTS (SELECT 1 FROM hproduksi p WHERE p.nomor = keluar_masuk2.no_ref))));

UPDATE keluar_masuk2
   SET hpp = (SELECT sum(abs(d.hpp)) FROM TDL_DETAILTRANSAKSI d
               WHERE d.KD_TRANSAKSI = keluar_masuk2.no_ref AND lower(d.status) = 's'
                 AND lower(trim(d.kode)) = lower(keluar_masuk2.inv_code))
             / (SELECT sum(o.masuk + o.keluar) FROM keluar_masuk2 o
                 WHERE o.no_ref = keluar_masuk2.no_ref AND o.inv_code = keluar_masuk2.inv_code)
 WHERE hpp IS NULL AND masuk + keluar > 0
   AND (SELECT sum(abs(d.hpp)) FROM TDL_DETAILTRANSAKSI d
         WHERE d.KD_TRANSAKSI = keluar_masuk2.no_ref AND lower(d.status) = 's'
           AND lower(trim(d.kode)) = lower(keluar_masuk2.inv_code)) > 0;

UPDATE keluar_masuk2
   SET hpp = (SELECT sum(abs(d.hpp)) FROM TDL_DETAILTRANSAKSIHIS d
               WHERE d.KD_TRANSAKSI = keluar_masuk2.no_ref AND lower(d.status) = 's'
                 AND lower(trim(d.kode)) = lower(keluar_masuk2.inv_code))
             / (SELECT sum(o.masuk + o.keluar) FROM keluar_masuk2 o
                 WHERE o.no_ref = keluar_masuk2.no_ref AND o.inv_code = keluar_masuk2.inv_code)
 WHERE hpp IS NULL AND masuk + keluar > 0
   AND (SELECT sum(abs(d.hpp)) FROM TDL_DETAILTRANSAKSIHIS d
         WHERE d.KD_TRANSAKSI = keluar_masuk2.no_ref AND lower(d.status) = 's'
           AND lower(trim(d.kode)) = lower(keluar_masuk2.inv_code)) > 0;

UPDATE keluar_masuk2
   SET hpp = (SELECT h.hpp FROM hpenjualan h WHERE h.nomor = keluar_masuk2.no_ref)
             / (SELECT sum(o.keluar) FROM keluar_masuk2 o WHERE o.no_ref = keluar_masuk2.no_ref)
 WHERE hpp IS NULL AND keluar > 0
   AND EXISTS (SELECT 1 FROM hpenjualan h WHERE h.nomor = keluar_masuk2.no_ref AND h.hpp > 0)
   AND NOT EXISTS (SELECT 1 FROM keluar_masuk2 o
                    WHERE o.no_ref = keluar_masuk2.no_ref
                      AND (o.inv_code <> keluar_masuk2.inv_code OR o.masuk > 0));
