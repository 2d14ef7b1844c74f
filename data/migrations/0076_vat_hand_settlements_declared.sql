-- Books whose earlier versions stored the VAT months the shop settled by
-- hand (`ppn_setor.jurnal_manual`) and that never declared their VAT past
-- get it declared from what they stored: the first month the program
-- settles ("ppnlbmasa") is the month after the last month stored as
-- settled by hand, and the surplus carried into it ("ppnlbawal") is the
-- surplus that month's last record carried on. Those months are then
-- filed outside the program, as every month before the declared first one
-- is. A book where "Setor PPN" recorded a month up to that last one, or
-- that declared its past already, is left as it is.
DELETE FROM tambahan WHERE Status IN ('ppnlbmasa', 'ppnlbawal')
    AND NOT EXISTS (SELECT 1 FROM tambahan d WHERE d.Status = 'ppnlbmasa' AND trim(coalesce(d.aplikasi, '')) <> '')
    AND EXISTS (SELECT 1 FROM ppn_setor h WHERE trim(h.jurnal_manual) <> '')
    AND NOT EXISTS (SELECT 1 FROM ppn_setor r WHERE trim(r.jurnal_manual) = ''
        AND r.tahun * 12 + r.bulan <= (SELECT max(m.tahun * 12 + m.bulan) FROM ppn_setor m
                                       WHERE trim(m.jurnal_manual) <> ''));
-- The surplus first, while the book reads as not declared; then the month.
INSERT INTO tambahan (aplikasi, Status)
SELECT CAST(round(CAST(s.lebih_bayar AS NUMERIC), 2) AS TEXT), 'ppnlbawal'
FROM ppn_setor s
WHERE trim(s.jurnal_manual) <> ''
    AND s.tahun * 12 + s.bulan = (SELECT max(m.tahun * 12 + m.bulan) FROM ppn_setor m WHERE trim(m.jurnal_manual) <> '')
    AND s.ke = (SELECT max(k.ke) FROM ppn_setor k WHERE k.tahun = s.tahun AND k.bulan = s.bulan)
    AND NOT EXISTS (SELECT 1 FROM tambahan d WHERE d.Status = 'ppnlbmasa' AND trim(coalesce(d.aplikasi, '')) <> '')
    AND NOT EXISTS (SELECT 1 FROM ppn_setor r WHERE trim(r.jurnal_manual) = '' AND r.tahun * 12 + r.bulan <= s.tahun * 12 + s.bulan);
INSERT INTO tambahan (aplikasi, Status)
SELECT CAST(x.i / 12 AS TEXT) || '-' || CASE WHEN x.i % 12 + 1 < 10 THEN '0' ELSE '' END
       || CAST(x.i % 12 + 1 AS TEXT) || '-01', 'ppnlbmasa'
FROM (SELECT max(h.tahun * 12 + h.bulan - 1) + 1 AS i FROM ppn_setor h WHERE trim(h.jurnal_manual) <> '') x
WHERE x.i IS NOT NULL
    AND NOT EXISTS (SELECT 1 FROM tambahan d WHERE d.Status = 'ppnlbmasa' AND trim(coalesce(d.aplikasi, '')) <> '')
    AND NOT EXISTS (SELECT 1 FROM ppn_setor r WHERE trim(r.jurnal_manual) = '' AND r.tahun * 12 + r.bulan - 1 < x.i);
