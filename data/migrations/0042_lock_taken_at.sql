-- When the save lock was taken, in seconds since 1970 by the database's own
-- clock (the server's on PostgreSQL; on SQLite the clock of the machine that
-- took it). A save that finds the lock taken tells a take of a moment ago
-- (another workstation saving now: wait and save again) from one left long
-- ago. `holder` names the take itself: host, process, connection, server
-- session and a token made for that take.
ALTER TABLE status ADD COLUMN taken_at DOUBLE PRECISION;
