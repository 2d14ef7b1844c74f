-- Customer vouchers: one row per change this program makes to a customer's
-- voucher balance (`pelanggan.voucher`). `nomor` is the number of the run's
-- journal; `sisa` the balance right after the movement. Dates are ISO text;
-- rows of one customer read in order of `tanggal`, `id`.
CREATE TABLE voucher (
    id             {{ID}},
    nomor          {{CI}},
    tanggal        TEXT,
    kode_pelanggan {{CI}},
    nama_pelanggan TEXT,
    ket            TEXT,
    mutasi         DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa           DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX voucher_pelanggan ON voucher (kode_pelanggan, tanggal, id);
CREATE INDEX voucher_nomor ON voucher (nomor);
CREATE INDEX voucher_tanggal ON voucher (tanggal);
