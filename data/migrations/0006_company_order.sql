-- The company record keeps the order its rows were stored in: the program
-- works on the first row stored, whatever codes a later row may carry.

CREATE TABLE perusahaan_urut (
    id      {{ID}},
    kode    {{CI}} NOT NULL,
    nama    TEXT,
    alamat  TEXT,
    telepon TEXT,
    fax     TEXT
);
INSERT INTO perusahaan_urut (kode, nama, alamat, telepon, fax)
SELECT kode, nama, alamat, telepon, fax FROM perusahaan;
DROP TABLE perusahaan;
ALTER TABLE perusahaan_urut RENAME TO perusahaan;
CREATE UNIQUE INDEX perusahaan_kode ON perusahaan (kode);
