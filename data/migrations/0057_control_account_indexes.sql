-- Whether an account is a control account is asked account by account of a
-- document (a journal's, a voucher's, an import's lines): each customer's and
-- supplier's account and each item's inventory account is found through an
-- index, so the question costs the same on a book of many items as on a small one.
CREATE INDEX pelanggan_perkiraan ON pelanggan (perkiraan);
CREATE INDEX pemasok_perkiraan ON pemasok (perkiraan);
CREATE INDEX barang_perkiraan_barang ON barang (perkiraan_barang);
