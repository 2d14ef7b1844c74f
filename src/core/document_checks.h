#pragma once
// The checks every document save runs on what it is given, before the save
// lock, as if no screen had checked anything: amounts and quantities the books
// hold exactly, line totals that are quantity x price, real dates. Each check
// throws ValidationError with a message naming the line or the box; nothing
// has been written then.
//
//   checkQuantity(line.jumlah, lineLabel(3));          // "Jumlah pada baris 3 ..."
//   checkAmount(doc.biayaKirim, QStringLiteral("Biaya kirim"));
//   checkAmountSize(quantity * hpp, QStringLiteral("Nilai barang A"));  // computed, any sign
//   checkCount(counted, QStringLiteral("Jumlah hitung"));   // a stock count, 0 allowed
//   checkLineTotal(line.jumlah, line.harga, line.total, 3);
//   checkDocumentDates(doc.tanggal, doc.jatuhTempo, rest > 0);
//   checkOrderTerms(doc.tanggal, doc.tglKirim, masa);   // sales and purchase orders
#include "platform/format.h"

#include <QDate>
#include <QString>

namespace bx {

// The largest quantity (the largest amount, kMaxAmount, is in platform/format.h).
inline constexpr double kMaxQuantity = 999999999.0;
inline constexpr int kAmountDecimals = 2;
inline constexpr int kQuantityDecimals = 4;

// True when `value` has at most `decimals` decimals (a float's last bits aside).
bool hasAtMostDecimals(double value, int decimals);

// "baris 3": how a message names a line.
QString lineLabel(int line);

// An amount (price, total, freight, VAT, payment): finite, not negative unless
// `mayBeNegative`, at most 999,999,999,999.99, at most two decimals.
// `what` names it at the start of the message ("Harga pada baris 2", "PPN").
void checkAmount(double value, const QString& what, bool mayBeNegative = false);

// The size alone of an amount a save computes (quantity x cost, a sum of
// lines), either sign: finite and, to the sen, at most 999,999,999,999.99.
// The same refusal as checkAmount's. Returns the amount to the sen.
double checkAmountSize(double value, const QString& what);

// A line's quantity: above 0, at most 999,999,999, at most four decimals.
void checkQuantity(double value, const QString& what);

// A counted quantity (what a shelf holds): as a line's quantity, but 0 counts
// (an empty shelf); below 0 is refused as "<what> tidak boleh negatif !".
void checkCount(double value, const QString& what);

// A line total against quantity x unit price (after discounts), to the sen.
void checkLineTotal(double quantity, double price, double total, int line);

// A header total against the sum the save computed from the lines, to the sen.
void checkSum(double shown, double computed, const QString& what);

// The document date must be a real date a shop can mean (isShopDate,
// platform/shop_dates.h: 1900 to 2099); a due date is required (and real) when
// `dueNeeded`, within the same years and never before the document date when
// given.
void checkDocumentDates(const QDate& date, const QDate& due, bool dueNeeded);

// A date given (an invalid one is the caller's to judge) that lies outside
// the years a shop can mean is refused, naming it by `what` ("Tgl. Cair").
void checkShopDate(const QString& what, const QDate& date);

// The longest validity ("Masa Berlaku") of a sales or purchase order, in
// days: the three digits the order box and the printed order hold.
inline constexpr int kLongestOrderValidity = 999;

// An order's terms: its delivery date (a real one, within the years a shop
// can mean) not before the order date,
// its validity from 0 to kLongestOrderValidity days.
void checkOrderTerms(const QDate& date, const QDate& delivery, int validityDays);

}  // namespace bx
