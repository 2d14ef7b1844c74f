-- A user of the companion cashier program with every one of its 23 rights, and
-- a customer who pays at the cash register with a cashier password.

INSERT INTO user1 (user_id, "User", Password, Flag, kelompok)
VALUES ('K1', 'Kasir Depan', 'kasir1', '11111111111111111111111', 'r');
INSERT INTO hitung (user_id) VALUES ('K1');

UPDATE pelanggan SET pass = 'rejeki' WHERE kode = 'P001';
