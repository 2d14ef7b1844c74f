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
    // The kind of taxpayer (a code of kTaxpayerKinds; empty: not chosen) and
    // the first tax year under the small business's final income tax (0: none).
    QString jenisWp{};
    int tahunPphFinal = 0;
};

// The kinds of taxpayer, as stored in `perusahaan.jenis_wp` and as the company
// screen names them; `years` names the setting of the regime's years.
struct TaxpayerKind {
    const char* code;
    const char* caption;
    const char* yearsSetting;
};
inline constexpr TaxpayerKind kTaxpayerKinds[] = {
    {"op", "Orang Pribadi", "pphthop"},     {"cv", "CV", "pphthbadan"},         {"firma", "Firma", "pphthbadan"},
    {"koperasi", "Koperasi", "pphthbadan"}, {"bumdes", "BUMDes", "pphthbadan"}, {"pt", "PT", "pphthpt"},
    {"ptp", "PT Perorangan", "pphthbadan"},
};
// The kind of `code`; nullptr for an unknown code.
const TaxpayerKind* taxpayerKind(const QString& code);
// The earliest first tax year under the regime (PP 23/2018 began it in 2018);
// the latest is next year (a shop registering for it ahead).
inline constexpr int kFirstPphFinalYear = 2018;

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
// The kind of taxpayer may stay unchosen; chosen, it must be one of
// kTaxpayerKinds ("Jenis Wajib Pajak tidak dikenal !"). The first year under
// the final income tax may stay 0; given, it lies within kFirstPphFinalYear and
// kLastPphFinalYear and needs a kind ("Tahun awal PPh Final harus antara ...").
// Returns the record as stored.
CompanyRecord saveCompany(Database& db, const CompanyRecord& record);

}  // namespace bx
