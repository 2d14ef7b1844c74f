-- "Setor PPN": a month's VAT settled from "Ringkasan PPN Bulanan".
-- ppn_setor: each settlement journal of a month, numbered within it ("ke" 1
-- the settlement, 2, ... a difference booked after the month's figures
-- changed), with the figures it brought the books to (not the difference):
-- output VAT, input VAT credited, the surplus carried in, what was set off
-- against PPN Masukan, the payable and the surplus carried on. The key books
-- a number once on every workstation.
CREATE TABLE ppn_setor (
    tahun INTEGER NOT NULL,
    bulan INTEGER NOT NULL,
    ke INTEGER NOT NULL,
    nomor_jurnal TEXT NOT NULL,
    tanggal TEXT NOT NULL,
    keluaran DOUBLE PRECISION NOT NULL,
    dikreditkan DOUBLE PRECISION NOT NULL,
    kompensasi DOUBLE PRECISION NOT NULL,
    dikompensasikan DOUBLE PRECISION NOT NULL,
    kurang_bayar DOUBLE PRECISION NOT NULL,
    lebih_bayar DOUBLE PRECISION NOT NULL,
    perkiraan_utang TEXT NOT NULL,
    PRIMARY KEY (tahun, bulan, ke)
);
-- ppn_bayar: each payment of a month's payable from Kas or Bank, with the
-- tax office's billing code and NTPN.
CREATE TABLE ppn_bayar (
    tahun INTEGER NOT NULL,
    bulan INTEGER NOT NULL,
    ke INTEGER NOT NULL,
    nomor_jurnal TEXT NOT NULL,
    tanggal TEXT NOT NULL,
    jumlah DOUBLE PRECISION NOT NULL,
    kode_billing TEXT NOT NULL,
    ntpn TEXT NOT NULL,
    PRIMARY KEY (tahun, bulan, ke)
);
