-- The item list reads its rows page by page in code order and counts them:
-- all active items, and each of its filters, come from an index that holds
-- the filter's column, the status and the code, so neither the first page
-- nor the count reads every item. The same indexes give the distinct values
-- the list's account and remark boxes offer, one look-up per value.
CREATE INDEX barang_status_kode ON barang (Status, kode);
CREATE INDEX barang_akun_status ON barang (deskripsi_barang, Status, kode);
CREATE INDEX barang_ket1_status ON barang (keterangan1, Status, kode);
CREATE INDEX barang_ket2_status ON barang (keterangan2, Status, kode);
CREATE INDEX barang_ket3_status ON barang (keterangan3, Status, kode);
CREATE INDEX barang_dept_status ON barang (kd_dept, Status, kode);
