-- What the tax office's bulk import of output-VAT invoices asks for.
-- The company's tax number (15 or 16 digits as typed, punctuation kept) and
-- its NITKU (the 16-digit number and a 6-digit place of business, 22 digits).
ALTER TABLE perusahaan ADD COLUMN npwp TEXT;
ALTER TABLE perusahaan ADD COLUMN nitku TEXT;
-- A buyer without a tax number is named by the NIK on his identity card
-- (16 digits); a buyer with one by the NITKU of the place bought for.
-- Empty means none (a NITKU left empty is the head office: the tax number
-- and "000000").
ALTER TABLE pelanggan ADD COLUMN nik TEXT;
ALTER TABLE pelanggan ADD COLUMN nitku TEXT;
-- An item's kind for the tax office ("A" goods, "B" services) and its
-- six-digit goods or services code ("000000" where none fits).
ALTER TABLE barang ADD COLUMN jenis_coretax TEXT NOT NULL DEFAULT 'A';
ALTER TABLE barang ADD COLUMN kode_coretax TEXT NOT NULL DEFAULT '000000';
-- Each unit name the shop sells in and the tax office's unit code for it.
-- A unit not listed goes as UM.0021 (piece).
CREATE TABLE satuan_coretax (
    satuan {{CI}} NOT NULL PRIMARY KEY,
    kode   TEXT NOT NULL
);
INSERT INTO satuan_coretax (satuan, kode) VALUES
    ('PCS', 'UM.0021'),
    ('BH', 'UM.0021'),
    ('BIJI', 'UM.0021'),
    ('KG', 'UM.0003'),
    ('LTR', 'UM.0007'),
    ('LUSIN', 'UM.0017'),
    ('SET', 'UM.0019'),
    ('BOX', 'UM.0022'),
    ('DUS', 'UM.0022'),
    ('KARTON', 'UM.0022');
