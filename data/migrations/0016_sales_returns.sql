-- Sales returns (header and the lines with a quantity), and the customer
-- receipts with their allocation lines: a return that cuts a customer's
-- open receivable records the cut as a receipt, as the receipt screen does.
-- Amounts and quantities are double precision with a default of 0; numbers
-- and codes compare without regard to case.

-- The return header. `no_trans` is the returned sale, "-" for a free return;
-- `cara_bayar` "Kas", "Bank", "BG" or "Potong Piutang".
CREATE TABLE hrjual (
    id             {{ID}},
    nomor          {{CI}} NOT NULL,
    tanggal        TEXT,
    no_trans       {{CI}},
    keterangan     TEXT,
    kode_pelanggan {{CI}},
    pelanggan      TEXT,
    cara_bayar     TEXT,
    total          DOUBLE PRECISION NOT NULL DEFAULT 0,
    biaya_kirim    DOUBLE PRECISION NOT NULL DEFAULT 0,
    ppn            DOUBLE PRECISION NOT NULL DEFAULT 0,
    totals         DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX hrjual_nomor ON hrjual (nomor);
CREATE INDEX hrjual_tanggal ON hrjual (tanggal);
CREATE INDEX hrjual_no_trans ON hrjual (no_trans);

-- The returned lines in entry order (`ID`); only lines with a quantity.
CREATE TABLE drjual (
    ID     {{ID}},
    nomor  {{CI}} NOT NULL,
    kode   {{CI}},
    nama   TEXT,
    jumlah DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan {{CI}},
    harga  DOUBLE PRECISION NOT NULL DEFAULT 0,
    total  DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX drjual_nomor ON drjual (nomor);

-- Customer receipts "RY". `status` is listed by the daily receipt report and
-- written by nobody.
CREATE TABLE bpiutang (
    id             {{ID}},
    nomor          {{CI}} NOT NULL,
    tanggal        TEXT,
    kode_pelanggan {{CI}},
    pelanggan      TEXT,
    jumlah         DOUBLE PRECISION NOT NULL DEFAULT 0,
    cara_bayar     TEXT,
    kode_bank      {{CI}},
    no_bg          {{CI}},
    keterangan     TEXT,
    status         {{CI}}
);
CREATE UNIQUE INDEX bpiutang_nomor ON bpiutang (nomor);
CREATE INDEX bpiutang_tanggal ON bpiutang (tanggal);

-- What a receipt paid, item by item. `no_ref` is the reference the receipt
-- showed for the item (a display reference, not a key of piutang).
CREATE TABLE dbpiutang (
    id         {{ID}},
    nomor      {{CI}} NOT NULL,
    no_ref     {{CI}},
    keterangan TEXT,
    jumlah     DOUBLE PRECISION NOT NULL DEFAULT 0,
    sebelumnya DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa       DOUBLE PRECISION NOT NULL DEFAULT 0,
    tanggal_st TEXT,
    tanggal_ry TEXT
);
CREATE INDEX dbpiutang_nomor ON dbpiutang (nomor);
