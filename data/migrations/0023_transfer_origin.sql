-- Every warehouse database numbers its sales the same way, so a sale number
-- alone does not tell two warehouses' transfers apart. Each transfer row now
-- carries `asal`, the identity of the database that sent it (its settings
-- row "iddb"), and a transfer is known by (asal, nomor): once in an inbox,
-- its lines and item records loaded by the same pair. Rows written before
-- this have no known sender (empty `asal`); those are not made unique, as
-- an inbox may already hold two of them with one number.
ALTER TABLE hpenjualan2 ADD COLUMN asal {{CI}} NOT NULL DEFAULT '';
ALTER TABLE dpenjualan2 ADD COLUMN asal {{CI}} NOT NULL DEFAULT '';
ALTER TABLE barangmulti ADD COLUMN asal {{CI}} NOT NULL DEFAULT '';
CREATE UNIQUE INDEX hpenjualan2_asal_nomor ON hpenjualan2 (asal, nomor) WHERE asal <> '';
CREATE INDEX dpenjualan2_asal_nomor ON dpenjualan2 (asal, nomor);
CREATE INDEX barangmulti_asal_nomor ON barangmulti (asal, nomor);
