-- The bank book of Bank BCA reconciled against the bank's statements up to
-- the end of June 2025; its later lines are still open for reconciliation.
-- This year's monthly budget of a few expense accounts.

UPDATE djurnal SET valid = 'Sudah' WHERE perkiraan = '01.1104' AND tanggal <= '2025-06-30';

UPDATE coa SET tahun = '2026',
    b1 = 12000000, b2 = 12000000, b3 = 12000000, b4 = 12000000, b5 = 12000000, b6 = 12500000,
    b7 = 12500000, b8 = 12500000, b9 = 12500000, b10 = 12500000, b11 = 12500000, b12 = 14000000
    WHERE perkiraan = '06.1101';
UPDATE coa SET tahun = '2026',
    b1 = 1750000, b2 = 1750000, b3 = 1800000, b4 = 1900000, b5 = 2000000, b6 = 2000000,
    b7 = 1950000, b8 = 1900000, b9 = 1850000, b10 = 1800000, b11 = 1800000, b12 = 1850000
    WHERE perkiraan = '06.1102';
UPDATE coa SET tahun = '2026',
    b1 = 5000000, b2 = 5000000, b3 = 5000000, b4 = 5000000, b5 = 5000000, b6 = 5000000,
    b7 = 5000000, b8 = 5000000, b9 = 5000000, b10 = 5000000, b11 = 5000000, b12 = 5000000
    WHERE perkiraan = '06.1103';
UPDATE coa SET tahun = '2026',
    b1 = 750000, b2 = 750000, b3 = 750000, b4 = 750000, b5 = 750000, b6 = 750000,
    b7 = 750000, b8 = 750000, b9 = 750000, b10 = 750000, b11 = 750000, b12 = 1000000
    WHERE perkiraan = '06.1104';
