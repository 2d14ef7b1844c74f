-- The online ledger import: which Marivolta ledger entries were brought in,
-- so that a second import of the same entry is asked about first. One row per
-- import (an entry imported again after the question gets a second row).
CREATE TABLE mvt_import (
    id       {{ID}},
    entry_id {{CI}} NOT NULL,
    dbname   {{CI}} NOT NULL,
    nomor    {{CI}} NOT NULL,
    tanggal  TEXT,
    user_id  {{CI}}
);
CREATE INDEX mvt_import_entry ON mvt_import (dbname, entry_id);

