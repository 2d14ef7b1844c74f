#pragma once
// The dates a shop can mean: 1 January 1900 to 31 December 2099. Nothing a
// shop keeps (a document, a due date, a cheque's maturity, a registration)
// lies outside them, while the slips that leave them are common: a date typed
// year first read day first ("2026-12-01" as 01/02/6120), a row of nines. A
// year outside them would drop a document out of every month a report asks
// for. One rule for the date box and every service that stores a date.
#include <QDate>
#include <QString>

namespace bx {

inline constexpr int kFirstShopYear = 1900;
inline constexpr int kLastShopYear = 2099;

// A real date within those years.
bool isShopDate(const QDate& date);

// Why a real `date` is no date a shop can mean, the date named by `what`
// ("Tanggal transaksi"); empty when it is one (or is no real date at all).
QString shopDateRefusal(const QString& what, const QDate& date);

// The refusal of a date outside those years, the date named by `named`
// ("Tanggal 01/02/6120").
QString outsideShopYears(const QString& named);

}  // namespace bx
