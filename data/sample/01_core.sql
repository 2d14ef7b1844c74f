-- Sample company: the company record, one accounting user and the settings the
-- login reads. Passwords are written here in plain text; the sample builder
-- scrambles every user1 password after the scripts have run.

-- The company is registered for VAT: its NPWP as typed (15 digits, the
-- tax office's files carry it with a leading 0) and its NITKU, the head
-- office's. It is a PT paying the small business's final income tax since
-- 2024 (three years for a PT: 2024 to 2026).
INSERT INTO perusahaan (kode, nama, alamat, telepon, fax, npwp, nitku, jenis_wp, tahun_pph_final)
VALUES ('SMS', 'PT Sinar Maju Sentosa', 'Jl. Raya Darmo No. 118, Surabaya 60264',
        '(031) 5678 123', '(031) 5678 124', '01.745.892.3-614.000', '0017458923614000000000', 'pt', 2024);

INSERT INTO user1 (user_id, "User", Password, Flag, kelompok)
VALUES ('AD', 'Admin', 'admin123',
        '11111111111111111111111111111111111111111111111111111111111', 'a');
INSERT INTO hitung (user_id) VALUES ('AD');

INSERT INTO user1 (user_id, "User", Password, Flag, kelompok)
VALUES ('SR', 'Sari', 'sari2024',
        '11111111111111111111111111111111111111111111111111111111111', 'a');
INSERT INTO hitung (user_id) VALUES ('SR');

-- The companion cashier program is not used on the sample company.
INSERT INTO tambahan (aplikasi, Status) VALUES ('retail', 'n');

UPDATE ceksetup SET Status = 's';
