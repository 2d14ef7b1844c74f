-- Sample company: the company record, one accounting user and the settings the
-- login reads. Passwords are written here in plain text; the sample builder
-- scrambles every user1 password after the scripts have run.

INSERT INTO perusahaan (kode, nama, alamat, telepon, fax)
VALUES ('SMS', 'PT Sinar Maju Sentosa', 'Jl. Raya Darmo No. 118, Surabaya 60264',
        '(031) 5678 123', '(031) 5678 124');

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
