-- Two days of the cashier program's sales waiting for the import, as the till
-- writes them: a header per sale ("b"), a line per item ("b") with the item's
-- stock after the sale, the shop-window stock lowered by each line (in small
-- units). Prices carry no VAT inside (`statusppn` and `includeppn` "n"), and
-- cashiers must close their day before it is imported (`closing` "y").
-- 10 December: both cashiers closed; cash, debit card (with a line discount),
-- credit card with VAT, and "Hutang" of CV Berkah Abadi.
-- 11 December: KS01 closed: "Lain-lain" with a voucher part, a cash sale with
-- a shortfall of 6,000 owed by Warung Pak'De Slamet, and two cash sales, one
-- with change given; KS02 has not closed (one sale). Every sale adds up to its
-- lines, so each day imports whole (a sale without lines or one that does not
-- add up could never be imported: the tests ring such sales up themselves).
-- Each line carries its cost as the till sends it: the item's average cost
-- times the line's quantity in small units; each sale the sum of its lines.
-- The till days of the stock card's item (12 to 14 December) were closed too.
UPDATE tambahan SET Status = 'y' WHERE aplikasi = 'closing';
UPDATE TBL_TRANSAKSI SET closing = 's' WHERE closing IS NULL;


INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, KD_COUNTER, TGL_TRANSAKSI, KD_KASIR, KD_SALES, kd_pelanggan, pelanggan, total,
                           cara_bayar, pembayaran, Dibayar, KEMBALI, kembalidisc, nilaidiscglobal, voucher, ppn, hpp,
                           keterangan, waktu, harian, bulanan, status, status2, closing)
    VALUES ('K1-1210-01', 'C1', '2026-12-10', 'KS01', '-', '', 'Umum', 81900, 'Kas', 81900, 100000, 18100, 0,
            0, 0, 0, 0, '', '08:12:40', '10', '12', 'b', 'a', 's');
UPDATE barang SET jumlah_etalase = jumlah_etalase - 5 WHERE kode = 'MIE-002';
INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, discount, ppn, hpp, sisa,
                                 status, BARCODE, waktu, harian, bulanan)
    SELECT 'K1-1210-01', kode, nama, 5, 'PCS', 3200, 0, 0, hpp * 5, jumlah_akhir + jumlah_etalase, 'b', '8992082844161',
           '08:12:40', '10', '12' FROM barang WHERE kode = 'MIE-002';
UPDATE barang SET jumlah_etalase = jumlah_etalase - 12 WHERE kode = 'AMN-002';
INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, discount, ppn, hpp, sisa,
                                 status, BARCODE, waktu, harian, bulanan)
    SELECT 'K1-1210-01', kode, nama, 1, 'DUS', 65900, 0, 0, hpp * 12, jumlah_akhir + jumlah_etalase, 'b', '8999020111055',
           '08:12:40', '10', '12' FROM barang WHERE kode = 'AMN-002';

INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, KD_COUNTER, TGL_TRANSAKSI, KD_KASIR, KD_SALES, kd_pelanggan, pelanggan, total,
                           cara_bayar, pembayaran, Dibayar, KEMBALI, kembalidisc, nilaidiscglobal, voucher, ppn, hpp,
                           keterangan, waktu, harian, bulanan, status, status2, closing)
    VALUES ('K1-1210-02', 'C1', '2026-12-10', 'KS01', '-', 'P001', 'Toko Sumber Rejeki', 740000, 'Debit', 740000, 740000, 0, 0,
            4800, 0, 0, 0, '', '10:31:05', '10', '12', 'b', 'a', 's');
UPDATE barang SET jumlah_etalase = jumlah_etalase - 40 WHERE kode = 'GLA-001';
INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, discount, ppn, hpp, sisa,
                                 status, BARCODE, waktu, harian, bulanan)
    SELECT 'K1-1210-02', kode, nama, 2, 'DUS', 372400, 4800, 0, hpp * 40, jumlah_akhir + jumlah_etalase, 'b', '8999299259533',
           '10:31:05', '10', '12' FROM barang WHERE kode = 'GLA-001';

INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, KD_COUNTER, TGL_TRANSAKSI, KD_KASIR, KD_SALES, kd_pelanggan, pelanggan, total,
                           cara_bayar, pembayaran, Dibayar, KEMBALI, kembalidisc, nilaidiscglobal, voucher, ppn, hpp,
                           keterangan, waktu, harian, bulanan, status, status2, closing)
    VALUES ('K2-1210-03', 'C2', '2026-12-10', 'KS02', '-', '', 'Umum', 59052, 'Kredit', 59052, 59052, 0, 0,
            0, 0, 5852, 0, '', '14:02:18', '10', '12', 'b', 'a', 's');
UPDATE barang SET jumlah_etalase = jumlah_etalase - 6 WHERE kode = 'TEH-001';
INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, discount, ppn, hpp, sisa,
                                 status, BARCODE, waktu, harian, bulanan)
    SELECT 'K2-1210-03', kode, nama, 6, 'PCS', 4500, 0, 0, hpp * 6, jumlah_akhir + jumlah_etalase, 'b', '8999121419503',
           '14:02:18', '10', '12' FROM barang WHERE kode = 'TEH-001';
UPDATE barang SET jumlah_etalase = jumlah_etalase - 1 WHERE kode = 'KCP-001';
INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, discount, ppn, hpp, sisa,
                                 status, BARCODE, waktu, harian, bulanan)
    SELECT 'K2-1210-03', kode, nama, 1, 'PCS', 26200, 0, 0, hpp * 1, jumlah_akhir + jumlah_etalase, 'b', '8991585588816',
           '14:02:18', '10', '12' FROM barang WHERE kode = 'KCP-001';

INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, KD_COUNTER, TGL_TRANSAKSI, KD_KASIR, KD_SALES, kd_pelanggan, pelanggan, total,
                           cara_bayar, pembayaran, Dibayar, KEMBALI, kembalidisc, nilaidiscglobal, voucher, ppn, hpp,
                           keterangan, waktu, harian, bulanan, status, status2, closing)
    VALUES ('K2-1210-04', 'C2', '2026-12-10', 'KS02', '-', 'P002', 'CV Berkah Abadi', 236400, 'Hutang', 0, 0, -236400, 0,
            0, 0, 0, 0, '', '16:45:51', '10', '12', 'b', 'a', 's');
UPDATE barang SET jumlah_etalase = jumlah_etalase - 12 WHERE kode = 'MYK-002';
INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, discount, ppn, hpp, sisa,
                                 status, BARCODE, waktu, harian, bulanan)
    SELECT 'K2-1210-04', kode, nama, 1, 'DUS', 236400, 0, 0, hpp * 12, jumlah_akhir + jumlah_etalase, 'b', '8997183431802',
           '16:45:51', '10', '12' FROM barang WHERE kode = 'MYK-002';

INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, KD_COUNTER, TGL_TRANSAKSI, KD_KASIR, KD_SALES, kd_pelanggan, pelanggan, total,
                           cara_bayar, pembayaran, Dibayar, KEMBALI, kembalidisc, nilaidiscglobal, voucher, ppn, hpp,
                           keterangan, waktu, harian, bulanan, status, status2, closing)
    VALUES ('K1-1211-01', 'C1', '2026-12-11', 'KS01', '-', '', 'Umum', 22000, 'Lain-lain', 22000, 22000, 0, 0,
            0, 10000, 0, 0, '', '09:05:33', '11', '12', 'b', 'a', 's');
UPDATE barang SET jumlah_etalase = jumlah_etalase - 10 WHERE kode = 'MIE-002';
INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, discount, ppn, hpp, sisa,
                                 status, BARCODE, waktu, harian, bulanan)
    SELECT 'K1-1211-01', kode, nama, 10, 'PCS', 3200, 0, 0, hpp * 10, jumlah_akhir + jumlah_etalase, 'b', '8992082844161',
           '09:05:33', '11', '12' FROM barang WHERE kode = 'MIE-002';

INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, KD_COUNTER, TGL_TRANSAKSI, KD_KASIR, KD_SALES, kd_pelanggan, pelanggan, total,
                           cara_bayar, pembayaran, Dibayar, KEMBALI, kembalidisc, nilaidiscglobal, voucher, ppn, hpp,
                           keterangan, waktu, harian, bulanan, status, status2, closing)
    VALUES ('K1-1211-02', 'C1', '2026-12-11', 'KS01', '-', 'P004', 'Warung Pak''De Slamet', 67200, 'Kas', 61200, 61200, -6000, 0,
            0, 0, 0, 0, '', '11:20:07', '11', '12', 'b', 'a', 's');
UPDATE barang SET jumlah_etalase = jumlah_etalase - 12 WHERE kode = 'AMN-002';
INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, discount, ppn, hpp, sisa,
                                 status, BARCODE, waktu, harian, bulanan)
    SELECT 'K1-1211-02', kode, nama, 12, 'PCS', 5600, 0, 0, hpp * 12, jumlah_akhir + jumlah_etalase, 'b', '8999020111055',
           '11:20:07', '11', '12' FROM barang WHERE kode = 'AMN-002';

INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, KD_COUNTER, TGL_TRANSAKSI, KD_KASIR, KD_SALES, kd_pelanggan, pelanggan, total,
                           cara_bayar, pembayaran, Dibayar, KEMBALI, kembalidisc, nilaidiscglobal, voucher, ppn, hpp,
                           keterangan, waktu, harian, bulanan, status, status2, closing)
    VALUES ('K1-1211-03', 'C1', '2026-12-11', 'KS01', '-', '', 'Umum', 15600, 'Kas', 15600, 20000, 4400, 0,
            0, 0, 0, 0, '', '12:48:19', '11', '12', 'b', 'a', 's');
UPDATE barang SET jumlah_etalase = jumlah_etalase - 4 WHERE kode = 'SBN-001';
INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, discount, ppn, hpp, sisa,
                                 status, BARCODE, waktu, harian, bulanan)
    SELECT 'K1-1211-03', kode, nama, 4, 'PCS', 3900, 0, 0, hpp * 4, jumlah_akhir + jumlah_etalase, 'b', '8999954739126',
           '12:48:19', '11', '12' FROM barang WHERE kode = 'SBN-001';

INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, KD_COUNTER, TGL_TRANSAKSI, KD_KASIR, KD_SALES, kd_pelanggan, pelanggan, total,
                           cara_bayar, pembayaran, Dibayar, KEMBALI, kembalidisc, nilaidiscglobal, voucher, ppn, hpp,
                           keterangan, waktu, harian, bulanan, status, status2, closing)
    VALUES ('K1-1211-04', 'C1', '2026-12-11', 'KS01', '-', '', 'Umum', 52400, 'Kas', 52400, 52400, 0, 0,
            0, 0, 0, 0, '', '15:10:42', '11', '12', 'b', 'a', 's');
UPDATE barang SET jumlah_etalase = jumlah_etalase - 2 WHERE kode = 'KCP-001';
INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, discount, ppn, hpp, sisa,
                                 status, BARCODE, waktu, harian, bulanan)
    SELECT 'K1-1211-04', kode, nama, 2, 'PCS', 26200, 0, 0, hpp * 2, jumlah_akhir + jumlah_etalase, 'b', '8991585588816',
           '15:10:42', '11', '12' FROM barang WHERE kode = 'KCP-001';

INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, KD_COUNTER, TGL_TRANSAKSI, KD_KASIR, KD_SALES, kd_pelanggan, pelanggan, total,
                           cara_bayar, pembayaran, Dibayar, KEMBALI, kembalidisc, nilaidiscglobal, voucher, ppn, hpp,
                           keterangan, waktu, harian, bulanan, status, status2, closing)
    VALUES ('K2-1211-05', 'C2', '2026-12-11', 'KS02', '-', '', 'Umum', 9000, 'Kas', 9000, 10000, 1000, 0,
            0, 0, 0, 0, '', '17:55:02', '11', '12', 'b', 'a', 'b');
UPDATE barang SET jumlah_etalase = jumlah_etalase - 2 WHERE kode = 'TEH-001';
INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, discount, ppn, hpp, sisa,
                                 status, BARCODE, waktu, harian, bulanan)
    SELECT 'K2-1211-05', kode, nama, 2, 'PCS', 4500, 0, 0, hpp * 2, jumlah_akhir + jumlah_etalase, 'b', '8999121419503',
           '17:55:02', '11', '12' FROM barang WHERE kode = 'TEH-001';

-- Each sale's cost, the sum of its lines' (the till writes it with the sale).
UPDATE TBL_TRANSAKSI SET hpp = (SELECT coalesce(sum(d.hpp), 0) FROM TDL_DETAILTRANSAKSI d
                                WHERE d.KD_TRANSAKSI = TBL_TRANSAKSI.KD_TRANSAKSI)
    WHERE TGL_TRANSAKSI IN ('2026-12-10', '2026-12-11');
