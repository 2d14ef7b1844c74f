-- Purchase orders: the order lines (the header `horbeli` came with the main
-- window's expiry of orders) and the supplier advance ledger, one row per
-- order that has a down payment or was bought from. `jhutang.sisa` is
-- `kredit` - `debet`: purchases taken against the order not covered by its
-- down payment (negative while the down payment is not used up).

-- One row per order line, in entry order (`ID`; the order print sorts by it).
-- `jumlah_terima` is in `satuan2`, `sisa` in `satuan3`; all three units equal
-- `satuan1` when the order is saved.
CREATE TABLE dorbeli (
    ID            {{ID}},
    no_po         {{CI}} NOT NULL,
    kode_barang   {{CI}},
    nama_barang   TEXT,
    jumlah_order  DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan1       TEXT,
    jumlah_terima DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan2       TEXT,
    sisa          DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan3       TEXT,
    harga         DOUBLE PRECISION NOT NULL DEFAULT 0,
    total         DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX dorbeli_no_po ON dorbeli (no_po);
CREATE INDEX dorbeli_kode_barang ON dorbeli (kode_barang);

CREATE TABLE jhutang (
    no_ref       {{CI}} NOT NULL,
    kode_pemasok {{CI}},
    debet        DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit       DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa         DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX jhutang_no_ref ON jhutang (no_ref);
CREATE INDEX jhutang_kode_pemasok ON jhutang (kode_pemasok);
