-- An export mark whose sale carried a blank number took that blank as its
-- faktur's number; a mark without a number holds none (NULL), as the readers
-- of the marks look for it.
UPDATE ekspor_coretax_penjualan SET no_faktur_pajak = NULL WHERE trim(no_faktur_pajak) = '';
