#pragma once
// The journals a VAT month's own records name: what was settled and paid is
// a record of its own (`ppn_setor`, `ppn_bayar`), and a road that deletes or
// replaces journals never leaves a record naming a journal that is gone:
//
// - "Hapus semua jurnal" (deleteAllJournals) is refused while any record
//   names a journal, naming the months: a month settled or paid is filed
//   with the tax office, and its record does not vanish with the journal;
// - the summary of journals up to a day (compactJournal) leaves the journals
//   the records name whole, outside the "Saldo Awal" journal;
// - "Edit Jurnal" and "Hapus Jurnal" refuse a journal of "Setor PPN", of
//   "Bayar PPN" or of a hand settlement an earlier version stored, naming
//   its month; a payment kept from a hand journal, a voucher or an import,
//   a closing entry of the shop's own past kept at the journal's own save,
//   and input VAT of another document (`ppn_masukan_lain`, by its crediting
//   month), go with its lines and are asked again
//   (ledger/vat_hand_payment.h).
#include <QDate>
#include <QString>
#include <vector>

namespace bx {

class Database;

enum class VatRecordKind {
    Settlement,      // "Setor PPN"'s journal (`ppn_setor.nomor_jurnal`)
    HandSettlement,  // a hand settlement an earlier version stored (`ppn_setor.jurnal_manual`)
    Payment,         // "Bayar PPN"'s journal, with its billing code and NTPN
    HandPayment,     // a hand journal, voucher or import kept as a month's payment
    HandClosing,     // a closing entry of a month filed outside, kept at its journal's own save
    HandInputVat,    // input VAT of another document (an import's PIB), kept at its journal's save
};

// The condition on `ppn_setor`'s columns of a closing entry kept at its
// journal's own save (keepHandVatPayment): the row names the journal both
// as its journal and as its hand settlement. Such a row goes with its
// journal; a hand settlement an earlier version stored at "Setor PPN" names
// its journals in `jurnal_manual` alone and stays.
QString vatKeptClosingCondition();

struct VatRecordJournal {
    QString nomor;
    QDate month;  // the month's first day
    VatRecordKind kind = VatRecordKind::Settlement;
    QDate tanggal;  // the journal's date; invalid where no journal has the number
};

// Every journal a VAT month's record names, by month, kind and number; with
// `upTo` valid, those dated on or before it.
std::vector<VatRecordJournal> vatRecordJournals(Database& db, const QDate& upTo = {});

// The records naming journal `nomor`.
std::vector<VatRecordJournal> vatRecordsOfJournal(Database& db, const QString& nomor);

// The months and their journals as a refusal names them:
// "04/2026 (Setor PPN GL0526A0001, Bayar PPN GL0526A0002), 05/2026
// (pembayaran manual GL0626A0001)".
QString vatRecordJournalsText(const std::vector<VatRecordJournal>& records);

// Why "Edit Jurnal" or "Hapus Jurnal" may not change journal `nomor`: a
// journal of "Setor PPN", "Bayar PPN" or a hand settlement an earlier
// version stored, naming its month. Empty: it may (a payment or a closing
// entry kept at a hand journal's save goes with its lines and is asked
// again: dropHandVatPayment).
QString vatRecordJournalCorrectionRefusal(Database& db, const QString& nomor);

}  // namespace bx
