-- The till sells from the shop window: it lowers the shop window's stock when
-- it rings a sale up, and "Update Kartu" now writes the sale's stock-card row
-- as the shop window's ('E'). The rows it wrote before, under the warehouse,
-- are marked so here: a carded line of a sale still waiting for the import,
-- or of one already imported (its lines kept in the history), of the same
-- item. A count of a past day then takes each place's rows back by where the
-- goods moved.
UPDATE keluar_masuk2 SET tempat = 'E'
 WHERE (tempat IS NULL OR tempat <> 'E')
   AND (EXISTS (SELECT 1 FROM TDL_DETAILTRANSAKSI d
                 WHERE d.KD_TRANSAKSI = keluar_masuk2.no_ref AND lower(d.status) = 's'
                   AND lower(trim(d.kode)) = lower(keluar_masuk2.inv_code))
        OR EXISTS (SELECT 1 FROM TDL_DETAILTRANSAKSIHIS d
                    WHERE d.KD_TRANSAKSI = keluar_masuk2.no_ref AND lower(d.status) = 's'
                      AND lower(trim(d.kode)) = lower(keluar_masuk2.inv_code)));
