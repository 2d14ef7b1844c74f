-- The assembling groups of the sample company: parcels made for the holidays
-- and staple packages.
INSERT INTO gassembling (nama, status) VALUES ('Parcel Lebaran', 'a');
INSERT INTO gassembling (nama, status) VALUES ('Paket Sembako', 'a');
-- A group no longer in use, kept for the assemblings filed under it.
INSERT INTO gassembling (nama, status) VALUES ('Parcel Natal', 't');

-- Two recurring templates, stored from assemblings the administrator (AD)
-- made in January: rice blended into the shop's own sack, and the big bottle
-- of cooking oil repacked into small ones. Their numbers are taken from AD's
-- counter.
INSERT INTO hrassembling (nomor, keterangan, kode, nama, jumlah, satuan, total) VALUES
    ('PP0126AD0001', 'Beras oplosan Pandan Wangi', 'BRS-001', 'Beras Pandan Wangi', 50, 'KG', 642500),
    ('PP0126AD0002', 'Repack minyak goreng', 'MYK-002', 'Minyak Goreng Sania 1 L', 2, 'PCS', 34000);
INSERT INTO drassembling (nomor, kode, nama, jumlah, satuan, harga, total, barcode) VALUES
    ('PP0126AD0001', 'BRS-002', 'Beras Rojolele', 1, 'KARUNG', 337500, 337500, '8999886913280'),
    ('PP0126AD0001', 'BRS-003', 'Beras Setra Ramos', 1, 'KARUNG', 305000, 305000, '8995914856905'),
    ('PP0126AD0002', 'MYK-001', 'Minyak Goreng Bimoli 2 L', 1, 'PCS', 34000, 34000, '8990134641735');
UPDATE hitung SET PP = PP + 2 WHERE user_id = 'AD';
