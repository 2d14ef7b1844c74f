#pragma once
// The company record `perusahaan` (one row: code, name, address, telephone,
// fax, and for a VAT-registered shop its NPWP and NITKU); its save marks the first-run step "perusahaan"
// (core/setup_steps.h).
#include <QString>
#include <optional>

namespace bx {

class Database;

struct CompanyRecord {
    QString kode, nama, alamat, telepon, fax;
    QString npwp{}, nitku{};  // as typed; empty for a shop without a tax number
};

// Widths of the columns: a longer value is refused with "isian terlalu panjang!".
inline constexpr int kCompanyCodeMax = 10;
inline constexpr int kCompanyNameMax = 60;
inline constexpr int kCompanyAddressMax = 120;
inline constexpr int kCompanyPhoneMax = 30;

// The first row stored (further rows are never shown nor changed), whatever
// codes later rows carry; nullopt when empty.
std::optional<CompanyRecord> loadCompany(Database& db);

// "Simpan" of the company screen, one transaction: refuses an empty (or blank)
// box with "Data harus dilengkapi !" and a value wider than its column with
// "isian terlalu panjang!"; updates the first row stored (its code stays) or
// adds the row when the table is empty; marks the setup step "perusahaan"
// done. Values are stored as typed, the code without surrounding blanks.
// The NPWP and NITKU may stay empty; given, they are checked (core/tax_numbers.h)
// with the box named, and a NITKU left empty is stored as the head office's
// (the NPWP's 16 digits and "000000").
// Returns the record as stored.
CompanyRecord saveCompany(Database& db, const CompanyRecord& record);

}  // namespace bx
