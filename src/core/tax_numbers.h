#pragma once
// The tax office's numbers as the company record and the customer entry keep
// them: an NPWP (15 digits, or 16 since a person's NIK serves as his NPWP and
// a company's 15 are written with a leading 0), an NIK (16 digits) and a
// NITKU (the 16-digit NPWP and a 6-digit place of business, 22 digits).
// A box keeps its text as typed, punctuation included; its digits are what
// is checked and what the tax office's files carry.
#include <QDate>
#include <QString>
#include <optional>

namespace bx {

inline constexpr int kNikDigits = 16;
inline constexpr int kNitkuDigits = 22;
// The number Coretax gives a tax invoice when it is uploaded and signed: two
// digits of the transaction code, two of its status and a serial of thirteen.
inline constexpr int kTaxInvoiceDigits = 17;
// The place of business of a head office, the NITKU's last six digits.
inline const QString kHeadOfficePlace = QStringLiteral("000000");

// Empty, blank or "-": no number given.
bool noTaxNumber(const QString& typed);

// No NPWP: none given, or one of only zeros ("00.000.000.0-000.000",
// "0000000000000000"), which the old tax files wrote for a buyer without
// one. Everything that reads an NPWP takes such a number as none: the
// buyer is known by his NIK, or goes without identity.
bool noNpwp(const QString& typed);

// No NITKU: none given, or one of only zeros, as the old habit kept it
// beside an NPWP of zeros. Taken as none everywhere: the head office's is
// meant where there is an NPWP, and none is needed where there is not.
bool noNitku(const QString& typed);

// The digits of a number as typed, with its dots, dashes, slashes and blanks
// dropped; nullopt when it holds any other character.
std::optional<QString> taxDigits(const QString& typed);

// An NPWP as the tax office's files carry it: 16 digits, a number of 15 with
// a leading 0; nullopt when there is none (noNpwp) or its digits are not 15
// or 16.
std::optional<QString> npwp16(const QString& typed);

// A party's tax number as the VAT reports show it in its own column: the
// NPWP as 16 digits (as typed when it is not 15 or 16 digits), else the NIK's
// digits (as typed when it holds other characters), else empty.
QString partyTaxNumber(const QString& typedNpwp, const QString& typedNik = {});

// The NITKU stored, or the head office's (the 16-digit NPWP and "000000")
// when none is stored; nullopt without a valid NPWP or with a stored NITKU
// that is not 22 digits.
std::optional<QString> nitkuOf(const QString& typedNpwp, const QString& typedNitku);

// The refusal of a number as typed in the box named `box`, or an empty text
// when it is right (or empty). An NPWP has 15 or 16 digits, an NIK 16; a
// NITKU has 22 digits beginning with the NPWP's 16, and is only given with
// an NPWP.
QString npwpProblem(const QString& typed, const QString& box = QStringLiteral("NPWP"));
QString nikProblem(const QString& typed, const QString& box = QStringLiteral("NIK"));
QString nitkuProblem(const QString& typed, const QString& typedNpwp, const QString& box = QStringLiteral("NITKU"));

// A tax invoice's number as typed or read from the tax office's list: its 17
// digits, the punctuation dropped; nullopt when it holds another character
// or another count of digits. taxInvoiceNumberProblem says why, naming the
// number `what` ("Nomor Faktur Pajak penjualan ST1126SR0001"); an empty text
// when it is right (or empty: no number).
std::optional<QString> taxInvoiceNumber(const QString& typed);
QString taxInvoiceNumberProblem(const QString& typed, const QString& what = QStringLiteral("Nomor Faktur Pajak"));

// A supplier's tax invoice as a purchase or a purchase return carries it:
// Coretax's 17 digits for an invoice dated from 1 January 2025, the old
// form's 16 (three of the code and status, two of the year, eleven of the
// serial) for one dated before; the punctuation dropped. nullopt for
// another character or another count of digits, or without a date.
inline constexpr int kOldTaxInvoiceDigits = 16;
QDate coretaxStart();  // 1 January 2025, the first day of Coretax's numbers
std::optional<QString> supplierTaxInvoiceNumber(const QString& typed, const QDate& dated);
// Why the number is refused, naming the box; an empty text when it is right
// (or empty: no number). A date not given is judged as one from 2025.
QString supplierTaxInvoiceNumberProblem(const QString& typed, const QDate& dated,
                                        const QString& box = QStringLiteral("No. Faktur Pajak"));

// The same, thrown as a ValidationError naming the box, so that the screen
// puts the keys back in it.
void requireNpwp(const QString& typed, const QString& box = QStringLiteral("NPWP"));
void requireNik(const QString& typed, const QString& box = QStringLiteral("NIK"));
void requireNitku(const QString& typed, const QString& typedNpwp, const QString& box = QStringLiteral("NITKU"));

}  // namespace bx
