-- The small business's final income tax: the kind of taxpayer the company is
-- ("op" person, "cv", "firma", "koperasi", "bumdes", "ptp" one-person company,
-- "pt") and the first tax year it paid under the regime; NULL until typed.
-- Each month's payment is booked once: its journal is kept by year and month,
-- which the key makes one per month on every workstation.
ALTER TABLE perusahaan ADD COLUMN jenis_wp TEXT;
ALTER TABLE perusahaan ADD COLUMN tahun_pph_final INTEGER;
CREATE TABLE pph_final_bayar (
    tahun INTEGER NOT NULL,
    bulan INTEGER NOT NULL,
    nomor_jurnal TEXT NOT NULL,
    omzet REAL NOT NULL,
    pajak REAL NOT NULL,
    PRIMARY KEY (tahun, bulan)
);
