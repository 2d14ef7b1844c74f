-- Sample company: every detail account names the account of the same number
-- in the group's consolidation database (a copy of this chart), so one month
-- can be sent there with "Konsoli&dasi Neraca".
UPDATE coa SET Link = perkiraan WHERE tingkat = 'D';
