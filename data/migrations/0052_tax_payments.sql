-- The final tax's payments. A month may be paid more than once: what a sale
-- booked after the payment adds to the month's tax is paid as a further
-- payment, numbered within the month ("ke" 1, 2, ...), which the key makes one
-- per number on every workstation. Each payment keeps the tax office's
-- billing code and the NTPN it was paid under.
-- Amounts are DOUBLE PRECISION: REAL is single precision on PostgreSQL
-- (whole rupiah above about 16,000,000 were lost). What was paid is read back
-- from the payment's journal, which always held it in double precision.
CREATE TABLE pph_final_bayar_baru (
    tahun INTEGER NOT NULL,
    bulan INTEGER NOT NULL,
    ke INTEGER NOT NULL,
    nomor_jurnal TEXT NOT NULL,
    tanggal TEXT NOT NULL DEFAULT '',
    omzet DOUBLE PRECISION NOT NULL,
    pajak DOUBLE PRECISION NOT NULL,
    dibayar DOUBLE PRECISION NOT NULL,
    kode_billing TEXT NOT NULL DEFAULT '',
    ntpn TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (tahun, bulan, ke)
);
INSERT INTO pph_final_bayar_baru (tahun, bulan, ke, nomor_jurnal, tanggal, omzet, pajak, dibayar)
    SELECT b.tahun, b.bulan, 1, b.nomor_jurnal,
           coalesce((SELECT h.tanggal FROM hjurnal h WHERE h.nomor = b.nomor_jurnal), ''),
           b.omzet,
           coalesce((SELECT sum(d.kredit) FROM djurnal d WHERE d.nomor = b.nomor_jurnal), b.pajak),
           coalesce((SELECT sum(d.kredit) FROM djurnal d WHERE d.nomor = b.nomor_jurnal), b.pajak)
    FROM pph_final_bayar b;
DROP TABLE pph_final_bayar;
ALTER TABLE pph_final_bayar_baru RENAME TO pph_final_bayar;
