-- Whether an account is a control account is asked account by account of a
-- document (a journal's, a voucher's, an import's lines): the first customer,
-- supplier and item (by code) naming the account is found through an index,
-- so the question costs the same on a book of many items as on a small one.
-- The code beside the account keeps the first one a single step of the index
-- on either engine, however many items name the same account.
CREATE INDEX pelanggan_perkiraan ON pelanggan (perkiraan, kode);
CREATE INDEX pemasok_perkiraan ON pemasok (perkiraan, kode);
CREATE INDEX barang_perkiraan_barang ON barang (perkiraan_barang, kode);
