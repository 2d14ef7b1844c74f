-- Who holds the save lock: the workstation, the run of the program and its
-- connection. A save frees only the lock it took itself, so a reset followed
-- by another workstation's save is never undone by the end of the save that
-- was running before the reset.
ALTER TABLE status ADD COLUMN holder {{CI}};
