-- ppn_tutup_manual: a journal that closed by hand a VAT month the program
-- does not settle (the shop's own past: PPN Keluaran set off against PPN
-- Masukan, moved to a VAT payable or paid straight from cash or bank), with
-- the month it closed ('yyyy-MM-01'), as the clerk answered at its save. One
-- row per journal; it goes with its journal (a correction asks again, a
-- deletion drops it). A payment of such a month is a row of ppn_bayar.
--
-- Earlier versions kept neither: they read a month closed by hand, and a
-- payment journalled by hand, from the shape of the journals of the month
-- after it. Reading them takes the program's own rules (what is money,
-- which accounts are VAT), so the program writes their rows in a step of its
-- own after this script (tax/vat_hand_past.h).
CREATE TABLE ppn_tutup_manual (
    nomor_jurnal TEXT NOT NULL PRIMARY KEY,
    masa TEXT NOT NULL
);
CREATE INDEX ppn_tutup_manual_masa ON ppn_tutup_manual (masa);
