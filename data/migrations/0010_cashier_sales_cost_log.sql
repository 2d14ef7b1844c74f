-- The companion cashier program's sales as this program reads them before
-- they are imported (the item screens refuse to delete or deactivate an item
-- a waiting sale still names), and the log of hand overrides of an item's
-- last purchase price and average cost.

CREATE TABLE TBL_TRANSAKSI (
    KD_TRANSAKSI    {{CI}} NOT NULL,
    KD_COUNTER      TEXT,
    TGL_TRANSAKSI   TEXT,
    KD_KASIR        TEXT,
    KD_SALES        TEXT,
    kd_pelanggan    TEXT,
    pelanggan       TEXT,
    total           DOUBLE PRECISION NOT NULL DEFAULT 0,
    cara_bayar      TEXT,
    pembayaran      DOUBLE PRECISION NOT NULL DEFAULT 0,
    Dibayar         DOUBLE PRECISION NOT NULL DEFAULT 0,
    KEMBALI         DOUBLE PRECISION NOT NULL DEFAULT 0,
    kembalidisc     DOUBLE PRECISION NOT NULL DEFAULT 0,
    nilaidiscglobal DOUBLE PRECISION NOT NULL DEFAULT 0,
    voucher         DOUBLE PRECISION NOT NULL DEFAULT 0,
    ppn             DOUBLE PRECISION NOT NULL DEFAULT 0,
    hpp             DOUBLE PRECISION NOT NULL DEFAULT 0,
    keterangan      TEXT,
    keterangan2     TEXT,
    waktu           TEXT,
    harian          TEXT,
    bulanan         TEXT,
    status          {{CI}},
    status2         {{CI}},
    closing         {{CI}}
);
CREATE UNIQUE INDEX tbl_transaksi_kd ON TBL_TRANSAKSI (KD_TRANSAKSI);
CREATE INDEX tbl_transaksi_tgl ON TBL_TRANSAKSI (TGL_TRANSAKSI);
CREATE INDEX tbl_transaksi_status ON TBL_TRANSAKSI (status);

CREATE TABLE TDL_DETAILTRANSAKSI (
    ID            {{ID}},
    KD_TRANSAKSI  {{CI}},
    kode          {{CI}},
    nama          TEXT,
    jumlah_barang DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan        TEXT,
    harga_barang  DOUBLE PRECISION NOT NULL DEFAULT 0,
    discount      DOUBLE PRECISION NOT NULL DEFAULT 0,
    ppn           DOUBLE PRECISION NOT NULL DEFAULT 0,
    hpp           DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa          DOUBLE PRECISION NOT NULL DEFAULT 0,
    status        {{CI}},
    BARCODE       TEXT,
    retur         TEXT,
    waktu         TEXT,
    harian        TEXT,
    bulanan       TEXT
);
CREATE INDEX tdl_detailtransaksi_kd ON TDL_DETAILTRANSAKSI (KD_TRANSAKSI);
CREATE INDEX tdl_detailtransaksi_kode ON TDL_DETAILTRANSAKSI (kode, status);

-- One row per hand override of `harga_beli` and `hpp`: when, by whom, and the
-- values before and after.
CREATE TABLE hpp_override_log (
    id              {{ID}},
    waktu           TEXT NOT NULL,
    user_name       TEXT,
    kode            {{CI}} NOT NULL,
    harga_beli_lama DOUBLE PRECISION NOT NULL DEFAULT 0,
    harga_beli_baru DOUBLE PRECISION NOT NULL DEFAULT 0,
    hpp_lama        DOUBLE PRECISION NOT NULL DEFAULT 0,
    hpp_baru        DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX hpp_override_log_kode ON hpp_override_log (kode);
