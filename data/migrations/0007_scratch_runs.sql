-- The runs of the program that may hold report scratch rows (temp_report and
-- penjualan, column sesi). A run registers at start and leaves at a clean end;
-- while it runs it renews `hidup` every few minutes. A later start removes the
-- scratch rows of runs that show no sign of life for a long time (they ended
-- without closing), never those of a run still alive on another workstation.
-- Times are UTC, ISO text yyyy-MM-ddTHH:mm:ss.

CREATE TABLE scratch_runs (
    sesi  TEXT NOT NULL PRIMARY KEY,
    mulai TEXT NOT NULL,
    hidup TEXT NOT NULL
);
