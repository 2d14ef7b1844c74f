#pragma once
// Customers (`pelanggan`) and suppliers (`pemasok`) as their lists and entry
// screens keep them: the full record, the new-record save, the correction,
// deletion, the inactive lists, the searches, the duplicate-code walk and the
// spreadsheet export with the open receivables or payables.
#include "masterdata/parties.h"
#include "platform/xlsx_export.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace bx {

class Database;

// Every field an entry screen shows. Suppliers leave the customer-only fields
// (salesman, card number, NIK, voucher) unused.
struct PartyRecord {
    QString kode;
    QString nama;
    QDate tgl_registrasi;
    QString perkiraan, deskripsi;
    QString alamat, kota, propinsi, kodepos;
    QString kontak, telepon, fax, email;
    QString keterangan;
    double batas_kredit = 0;
    int termin = 0;                  // credit terms: days from an invoice to its due date
    QString kode_sales, nama_sales;  // customers only
    QString barcode;                 // customers only
    QString npwp;                    // the tax office's numbers (core/tax_numbers.h)
    QString nik{};                   // customers only
    QString nitku{};
    double voucher = 0;  // customers only, kept by the voucher screens
    QString status;      // "b" unused, "p" used by a saved document
    bool active = true;  // status2 "a" / "ta"
    QString pass;        // customers only, the cashier password
};

// The entry screen's boxes as typed: texts, the credit limit as its box shows
// it ("1,500,000.00").
struct PartyEntry {
    PartyRecord record;
    QString batasKreditText;
};

// The longest credit terms a record takes, in days.
inline constexpr int kMaxCreditTerms = 999;

// The duplicate-code message, shown when the code box is left and by the save.
QString duplicateCodeMessage();

// Whether a record (active or not) has `code`, compared without regard to
// case and surrounding blanks.
bool partyCodeTaken(Database& db, PartyKind kind, const QString& code);

// The record of `code` (blanks around it removed), active or not.
std::optional<PartyRecord> loadParty(Database& db, PartyKind kind, const QString& code);

// "Simpan": refuses an empty box ("Data harus dilengkapi ! " naming the
// empty boxes) before a missing salesman ("Data Salesman harus diisi / di
// pilih ! ", customers only), a code taken meanwhile (the duplicate message)
// and an account that is not a detail account of the chart (requireDetailAccount's
// refusal, ledger/linking.h); a customer's NPWP, NIK and NITKU, when given,
// must have the digits the tax office takes (the box named), then writes in one unit of
// work the record (`Status` "b", `status2` "a", `voucher` 0, the code without
// surrounding blanks, the credit limit as a number), the last code ("pl" /
// "pm") and the wizard step. Returns the stored code.
QString saveNewParty(Database& db, PartyKind kind, const PartyEntry& entry);

// Every check of "Simpan" but the code's place in the books, nothing written:
// the record as it is stored (texts without blanks around them, the credit
// limit as a number, the account's name the chart's). Refused as "Simpan" refuses.
PartyRecord checkNewParty(Database& db, PartyKind kind, const PartyEntry& entry);
// Writes one record that passed checkNewParty inside the caller's unit of
// work (`Status` "b", `status2` "a", `voucher` 0): the record only, neither
// the last code nor the wizard's step.
void storeNewParty(Database& db, PartyKind kind, const PartyRecord& checked);
// What a new record's save marks in its unit of work: the last code ("pl" /
// "pm") and the wizard's step.
void markNewPartySaved(Database& db, PartyKind kind, const QString& code);
// The right a new record's save needs (its account and credit limit are
// what that side's transactions take).
void requireNewPartyRight(Database& db, PartyKind kind);

// "Update": refuses the inactivation of a record with open receivables
// (payables), an account that is not a detail account of the chart and a
// customer's tax numbers as the new-record save does;
// writes every field but `kode`, `Status`, `voucher` and `pass`
// of the record of the trimmed code, in one unit of work. Any other failure:
// "Proses update data tidak berhasil!".
void updateParty(Database& db, PartyKind kind, const PartyEntry& entry);

// "Hapus": " Tidak boleh dihapus" for a used record ("p"). Returns false when
// the table is empty afterwards (the list says "Tidak ada data ! ").
bool deleteParty(Database& db, PartyKind kind, const QString& code);

// One row of the customer or supplier list; the same columns for every fill.
struct PartyRow {
    QString kontak, kode, nama;
    QDate tgl_registrasi;
    double batas_kredit = 0;
    int termin = 0;                  // credit terms: days from an invoice to its due date
    QString kode_sales, nama_sales;  // customers only
    double voucher = 0;              // customers only
    QString alamat, kota, telepon, fax, email, kodepos;
    QString deskripsi;  // the account's name
    QString npwp;       // customers only
};

// The active records in code order, or (with a text) those whose code or name
// contains it (blanks around it removed, matched literally, without regard to
// case), in code order.
std::vector<PartyRow> activeParties(Database& db, PartyKind kind, PartyQuery query = {});

// The inactive records ("ta") by code, or those matching a search as above.
std::vector<PartyRow> inactiveParties(Database& db, PartyKind kind, PartyQuery query = {});

// "Aktifkan lagi": the record of `code` becomes active. RuleError
// "Tidak ada data !" when there is no such inactive record; its account must
// be a detail account of the chart, as when it is stored.
void reactivateParty(Database& db, PartyKind kind, const QString& code);

// "Cek Data Double": every code, active or not, in code order compared
// without regard to case with the one before it; one entry per repeated row.
QStringList repeatedCodes(Database& db, PartyKind kind);
QStringList repeatedCodes(const QStringList& codesInOrder);

// The sales chart's choices: every customer's name, active or not, by name;
// every user of this program by name.
QStringList allCustomerNames(Database& db);
QStringList userNames(Database& db);

// "Export Ke Excel": the sheet "DAFTAR PELANGGAN" (15 columns) or "DAFTAR
// PEMASOK" (12) of the listed records, with their open amounts.
SheetExport partySheet(Database& db, PartyKind kind, const std::vector<PartyRow>& rows, bool autoFormat);

}  // namespace bx
