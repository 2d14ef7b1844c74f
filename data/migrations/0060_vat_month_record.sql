-- A VAT month's record keeps what was paid and what it made of it.
-- ppn_setor: `dibayar` what had been paid on the month when the settlement
-- was booked; `kelebihan` what was paid above the month's payable, moved to
-- PPN Masukan as the month's surplus ("lebih bayar" of an amended return);
-- `jurnal_manual` the hand journals of a month the shop settled by hand,
-- its result stored once the program recognised it (its row then has no
-- journal of its own).
ALTER TABLE ppn_setor ADD COLUMN dibayar DOUBLE PRECISION NOT NULL DEFAULT 0;
ALTER TABLE ppn_setor ADD COLUMN kelebihan DOUBLE PRECISION NOT NULL DEFAULT 0;
ALTER TABLE ppn_setor ADD COLUMN jurnal_manual TEXT NOT NULL DEFAULT '';
-- ppn_bayar: the account each payment was made from; a payment the shop
-- journalled by hand is kept too, without billing code or NTPN.
ALTER TABLE ppn_bayar ADD COLUMN perkiraan TEXT NOT NULL DEFAULT '';
UPDATE ppn_bayar SET perkiraan = coalesce((SELECT min(d.perkiraan) FROM djurnal d
    WHERE d.nomor = ppn_bayar.nomor_jurnal AND d.kredit > 0), '');
-- What a settlement counted as paid: the month's payments dated before it.
UPDATE ppn_setor SET dibayar = coalesce((SELECT sum(b.jumlah) FROM ppn_bayar b
    WHERE b.tahun = ppn_setor.tahun AND b.bulan = ppn_setor.bulan AND b.tanggal < ppn_setor.tanggal), 0);
