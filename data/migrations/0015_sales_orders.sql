-- Sales orders: the lines of every order version (`horjual` holds the
-- headers since the first migrations) and the customer advance ledger, one
-- row per order version that received a down payment. Amounts and
-- quantities are double precision with a default of 0; numbers and codes
-- compare without regard to case.

-- One row per line of one order version, printed in row order (`ID`).
-- `jumlah_order` is in `satuan1`, `jumlah_kirim` in `satuan2`, `sisa` (still
-- to deliver) and `harga` in `satuan3`; the three units are the same when the
-- line is saved.
CREATE TABLE dorjual (
    ID           {{ID}},
    no_so        {{CI}} NOT NULL,
    kode_barang  {{CI}},
    nama_barang  TEXT,
    jumlah_order DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan1      {{CI}},
    jumlah_kirim DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan2      {{CI}},
    sisa         DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan3      {{CI}},
    harga        DOUBLE PRECISION NOT NULL DEFAULT 0,
    total        DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX dorjual_no_so ON dorjual (no_so);
CREATE INDEX dorjual_kode_barang ON dorjual (kode_barang);

-- The down payment an order version received (`kredit`), what deliveries
-- used of it (`debet`) and `sisa` = `debet` - `kredit`, negative while the
-- advance is not used up. `no_ref` is the `no_so` of that version.
CREATE TABLE jpiutang (
    id             {{ID}},
    no_ref         {{CI}} NOT NULL,
    kode_pelanggan {{CI}},
    debet          DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit         DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa           DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX jpiutang_no_ref ON jpiutang (no_ref);
CREATE INDEX jpiutang_kode_pelanggan ON jpiutang (kode_pelanggan);
