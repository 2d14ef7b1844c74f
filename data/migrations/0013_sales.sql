-- Sales invoices with their lines, the sale preview scratch of each user
-- (also where a merge of the sale grid keeps the lines it replaced), and the
-- lines of a receivable. Amounts are double precision with a default of 0;
-- numbers and codes compare without regard to case.

-- The invoice header. A fully paid sale has no due date: the due date of a
-- rest lives with its receivable (piutang.jatuh_tempo). `voucher` is written
-- only by the cashier import; the sale save leaves it 0.
CREATE TABLE hpenjualan (
    id             {{ID}},
    nomor          {{CI}} NOT NULL,
    tanggal        TEXT,
    keterangan     TEXT,
    kode_pelanggan {{CI}},
    pelanggan      TEXT,
    sales          TEXT,
    total          DOUBLE PRECISION NOT NULL DEFAULT 0,
    biaya_kirim    DOUBLE PRECISION NOT NULL DEFAULT 0,
    ppn            DOUBLE PRECISION NOT NULL DEFAULT 0,
    voucher        DOUBLE PRECISION NOT NULL DEFAULT 0,
    totals         DOUBLE PRECISION NOT NULL DEFAULT 0,
    uang_muka      DOUBLE PRECISION NOT NULL DEFAULT 0,
    uang_muka2     DOUBLE PRECISION NOT NULL DEFAULT 0,
    piutang        DOUBLE PRECISION NOT NULL DEFAULT 0,
    tipe           {{CI}},
    no_ref         {{CI}},
    no_so          {{CI}},
    cara_bayar     {{CI}},
    hpp            DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX hpenjualan_nomor ON hpenjualan (nomor);
CREATE INDEX hpenjualan_tanggal ON hpenjualan (tanggal);
CREATE INDEX hpenjualan_kode_pelanggan ON hpenjualan (kode_pelanggan);

-- The invoice lines, printed in row order. `jml_kembali` and `sisa` follow
-- returns; `ppn` is read by the output-VAT export.
CREATE TABLE dpenjualan (
    ID          {{ID}},
    nomor       {{CI}} NOT NULL,
    kode        {{CI}},
    nama        TEXT,
    jumlah      DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan      {{CI}},
    satuan2     {{CI}},
    satuan3     {{CI}},
    harga       DOUBLE PRECISION NOT NULL DEFAULT 0,
    hargaasli   DOUBLE PRECISION NOT NULL DEFAULT 0,
    Disc        TEXT,
    total       DOUBLE PRECISION NOT NULL DEFAULT 0,
    jml_kembali DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa        DOUBLE PRECISION NOT NULL DEFAULT 0,
    ppn         DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX dpenjualan_nomor ON dpenjualan (nomor);
CREATE INDEX dpenjualan_kode ON dpenjualan (kode);

-- The sale preview: one header and its lines per user, replaced by that
-- user's next preview. The lines also keep the lines a merge of the sale
-- grid replaced, so that the user can take them back.
CREATE TABLE hpenjualan1 (
    id             {{ID}},
    user_id        {{CI}} NOT NULL,
    nomor          {{CI}},
    tanggal        TEXT,
    keterangan     TEXT,
    kode_pelanggan {{CI}},
    pelanggan      TEXT,
    biaya_kirim    DOUBLE PRECISION NOT NULL DEFAULT 0,
    ppn            DOUBLE PRECISION NOT NULL DEFAULT 0,
    totals         DOUBLE PRECISION NOT NULL DEFAULT 0,
    total          DOUBLE PRECISION NOT NULL DEFAULT 0,
    uang_muka      DOUBLE PRECISION NOT NULL DEFAULT 0,
    uang_muka2     DOUBLE PRECISION NOT NULL DEFAULT 0,
    tipe           {{CI}},
    no_ref         {{CI}},
    no_so          {{CI}},
    cara_bayar     {{CI}},
    piutang        DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX hpenjualan1_user ON hpenjualan1 (user_id);

CREATE TABLE dpenjualan1 (
    ID          {{ID}},
    user_id     {{CI}} NOT NULL,
    nomor       {{CI}},
    kode        {{CI}},
    nama        TEXT,
    jumlah      DOUBLE PRECISION NOT NULL DEFAULT 0,
    satuan      {{CI}},
    satuan2     {{CI}},
    satuan3     {{CI}},
    harga       DOUBLE PRECISION NOT NULL DEFAULT 0,
    total       DOUBLE PRECISION NOT NULL DEFAULT 0,
    Disc        TEXT,
    hargaasli   DOUBLE PRECISION NOT NULL DEFAULT 0,
    jml_kembali DOUBLE PRECISION NOT NULL DEFAULT 0,
    sisa        DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX dpenjualan1_user ON dpenjualan1 (user_id);

-- The lines a receivable was opened with (a sale's rest, a manual item, an
-- import). Writers fill `debet`; `kredit` is kept for readers that sum it.
CREATE TABLE dtrpiutang (
    id             {{ID}},
    nomor          {{CI}} NOT NULL,
    kode_pelanggan {{CI}},
    nama_pelanggan TEXT,
    tgl_tagih      TEXT,
    no_ref         {{CI}},
    keterangan     TEXT,
    debet          DOUBLE PRECISION NOT NULL DEFAULT 0,
    kredit         DOUBLE PRECISION NOT NULL DEFAULT 0,
    tanggal        TEXT
);
CREATE INDEX dtrpiutang_nomor ON dtrpiutang (nomor);
CREATE INDEX dtrpiutang_kode_pelanggan ON dtrpiutang (kode_pelanggan);
