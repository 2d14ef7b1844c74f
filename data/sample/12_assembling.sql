-- The assembling groups of the sample company: parcels made for the holidays
-- and staple packages.
INSERT INTO gassembling (nama, status) VALUES ('Parcel Lebaran', 'a');
INSERT INTO gassembling (nama, status) VALUES ('Paket Sembako', 'a');
