-- The identity of the sample company's database, fixed so that the sample
-- warehouse pair (gudang2.db beside it) behaves the same on every build.
INSERT INTO tambahan (aplikasi, Status) VALUES ('5e1f0c2a9d8b4c7e8a3f6b1d2c4e7a01', 'iddb');
