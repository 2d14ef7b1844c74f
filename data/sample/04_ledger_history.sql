-- The sample company's journals of 2025 and 2026 that are no document of
-- its trade: the opening balances of 2 January 2025 (the stock of
-- 04_masterdata.sql's opening card rows, the open payables of that day) and
-- each half year's depreciation of the office equipment. The trade itself
-- (sales, purchases, receipts, payments, cash banked, salaries, electricity
-- and the monthly VAT settlement) is written by the program's saves when the
-- sample is built (tools/samplegen.cpp, data/CMakeLists.txt).

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0125AD0004', '2025-01-02', 'SA-2025', 'Saldo awal tahun 2025', 300000000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0125AD0004', '2025-01-02', '01.1101', 'Kas', 15000000, 0, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '01.1104', 'Bank BCA', 90000000, 0, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '01.1105', 'Bank Mandiri', 40000000, 0, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '01.1301', 'Persediaan Barang Dagang', 120000000, 0, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '01.2101', 'Peralatan Kantor', 35000000, 0, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '02.1101', 'Hutang Dagang', 0, 45000000, 'Belum'),
    ('GL0125AD0004', '2025-01-02', '03.1101', 'Modal Disetor', 0, 255000000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0625AD0055', '2025-06-30', 'SST-0625', 'Penyusutan peralatan semester', 1750000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0625AD0055', '2025-06-30', '06.1106', 'Biaya Penyusutan', 1750000, 0, 'Belum'),
    ('GL0625AD0055', '2025-06-30', '01.2201', 'Akumulasi Penyusutan Peralatan', 0, 1750000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1225AD0106', '2025-12-31', 'SST-1225', 'Penyusutan peralatan semester', 1750000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1225AD0106', '2025-12-31', '06.1106', 'Biaya Penyusutan', 1750000, 0, 'Belum'),
    ('GL1225AD0106', '2025-12-31', '01.2201', 'Akumulasi Penyusutan Peralatan', 0, 1750000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL0626AD0149', '2026-06-30', 'SST-0626', 'Penyusutan peralatan semester', 1750000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL0626AD0149', '2026-06-30', '06.1106', 'Biaya Penyusutan', 1750000, 0, 'Belum'),
    ('GL0626AD0149', '2026-06-30', '01.2201', 'Akumulasi Penyusutan Peralatan', 0, 1750000, 'Belum');

INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES ('GL1226AD0200', '2026-12-12', 'SST-1226', 'Penyusutan peralatan semester', 1750000, 'um', 'e');
INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES
    ('GL1226AD0200', '2026-12-12', '06.1106', 'Biaya Penyusutan', 1750000, 0, 'Belum'),
    ('GL1226AD0200', '2026-12-12', '01.2201', 'Akumulasi Penyusutan Peralatan', 0, 1750000, 'Belum');

-- Running totals moved by the journals above, as posting moves them (each
-- account by its lines, the current-year profit account by the result lines).
UPDATE coa SET debet1 = debet1 + 15000000, saldo1 = saldo1 + 15000000 WHERE perkiraan = '01.1101';
UPDATE coa SET debet1 = debet1 + 90000000, saldo1 = saldo1 + 90000000 WHERE perkiraan = '01.1104';
UPDATE coa SET debet1 = debet1 + 40000000, saldo1 = saldo1 + 40000000 WHERE perkiraan = '01.1105';
UPDATE coa SET debet1 = debet1 + 120000000, saldo1 = saldo1 + 120000000 WHERE perkiraan = '01.1301';
UPDATE coa SET debet1 = debet1 + 35000000, saldo1 = saldo1 + 35000000 WHERE perkiraan = '01.2101';
UPDATE coa SET kredit1 = kredit1 + 7000000, saldo1 = saldo1 - 7000000 WHERE perkiraan = '01.2201';
UPDATE coa SET kredit1 = kredit1 + 45000000, saldo1 = saldo1 + 45000000 WHERE perkiraan = '02.1101';
UPDATE coa SET kredit1 = kredit1 + 255000000, saldo1 = saldo1 + 255000000 WHERE perkiraan = '03.1101';
UPDATE coa SET saldo1 = saldo1 - 7000000, kredit1 = saldo1 - 7000000 WHERE perkiraan = '03.1202';
UPDATE coa SET debet1 = debet1 + 7000000, saldo1 = saldo1 + 7000000 WHERE perkiraan = '06.1106';
-- The numbers of the journals of 04_masterdata.sql come after these.
UPDATE hitung SET GL = 200 WHERE user_id = 'AD';
