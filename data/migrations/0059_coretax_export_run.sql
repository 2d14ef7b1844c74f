-- The run of the program that writes a Coretax export in progress, known
-- again after a restart (`jalan`): the machine's and the boot's ids, the
-- process number with the moment that process started, and a token made at
-- random for the run ("machine/boot/pid/started/token"); and the latest
-- export recorded when it began (`ekspor_terakhir`, the highest
-- `ekspor_coretax.id`), so that an export that followed it is told apart. A
-- record without them (from before they were kept) is known by `proses` and
-- `waktu` alone.
ALTER TABLE ekspor_coretax_berjalan ADD COLUMN jalan TEXT;
ALTER TABLE ekspor_coretax_berjalan ADD COLUMN ekspor_terakhir INTEGER;
