-- The stock-taking recap keeps each row's count day ('YYYY-MM-DD'; empty for
-- a count stored before counts kept their day), so that its print shows the
-- day each difference is booked on.
ALTER TABLE penyesuaian ADD COLUMN tgl_hitung TEXT;
