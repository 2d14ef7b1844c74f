-- Stock taking under way: a few items counted
-- in the warehouse and the shop window, each difference taken against the
-- quantity as it stands (count minus stock), as counting stores it; one
-- mobile count waiting for "= Mobile". Each count keeps its day, the
-- sample's last day of trade, and nothing moves these items' counted places
-- after it. The last stock closing was at the end of last month.
UPDATE barang SET manual = jumlah_akhir - 3, beda = -3, tgl_hitung = '2026-12-15' WHERE kode = 'BRS-001';
UPDATE barang SET manual = jumlah_akhir + 2, beda = 2, tgl_hitung = '2026-12-15' WHERE kode = 'GLA-001';
UPDATE barang SET manual_e = 5, beda_e = 5 - jumlah_etalase, tgl_hitung_e = '2026-12-15' WHERE kode = 'MIE-001';
UPDATE barang SET manual_e = jumlah_etalase + 1, beda_e = 1, tgl_hitung_e = '2026-12-15' WHERE kode = 'AMN-001';
UPDATE barang SET stock_mobile = 30 WHERE kode = 'TEH-001';
INSERT INTO tambahan (Status, aplikasi) VALUES ('op', '30/11/26');
