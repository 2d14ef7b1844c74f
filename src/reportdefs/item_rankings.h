#pragma once
// Item rankings and customer summaries:
//
//   d14 Flaporan2 JBest         best sellers by frequency              KMBarang4
//   d16 Flaporan2 Command8      the same, of one user's invoices        KMBarang4
//   d20 flaporan_ket Command3   the same, of one remark value           KMBarang4
//   b81 Flaporan2 jBanyak2      best sellers by value (every outflow)  KMBarang3
//   b19 Flaporan2 cmdSlow       slow movers                            pbarangr2
//   d15 Flaporan2 Command6      sales per customer                     jualperpel
//   d18 Flaporan2 Command11     a reward shared over the customers     JualPerPel1
//
// The item reports tally the stock card per item (reports/tally_item_movements:
// an outflow is a row whose quantity out is above 0, for the frequency and
// the value alike) and keep their rows as this user's and run's `penjualan`
// rows; the customer reports keep theirs as this user's `temp_report` rows.
// "Belum ada data !" (the program's title) refuses an empty range before
// anything is written.
#include "reportdefs/inventory_reports.h"

#include <QStringList>
#include <optional>

namespace bx::reportdefs {

using RankingPrint = report::DocumentPrint;

report::Layout KMBarang4();
report::Layout KMBarang3();
report::Layout jualperpel();
report::Layout JualPerPel1();

// The reminders shown (OK only) before d14 and b19, d20, and d16.
inline const QString kCardUpdateReminder =
    QStringLiteral(" Pastikan Anda sudah melakukan update kartu ,untuk hasil yang lebih valid...");
inline const QString kShopCardUpdateReminder =
    QStringLiteral(" Pastikan Anda sudah melakukan update kartu (etalase) untuk hasil yang lebih valid...");

// d14: sales invoices ("ST") and cashier sales (a ten-character reference)
// of items still on file, with each item's stock.
RankingPrint frequencyBestSellersPrint(Database& db, const QString& userId, const QDate& from, const QDate& to,
                                       const reports::TallyProgress& progress = {});
// d16: the sales invoices of the user whose login name is `userName`: the
// user is the text from position 7 to the last four characters of the
// invoice number; cashier sales carry no user and are left out. The stock
// columns stay empty.
RankingPrint userBestSellersPrint(Database& db, const QString& userId, const QString& userName, const QDate& from,
                                  const QDate& to, const reports::TallyProgress& progress = {});
// d20: as d14 for the items whose remark holds the value; `missing` names
// the tallied codes no longer on file (" gak ketemu : " + code each).
struct RemarkRankingPrint {
    RankingPrint print;
    QStringList missing;
};
RemarkRankingPrint remarkFrequencyBestSellersPrint(Database& db, const QString& userId, const InventoryRemark& remark,
                                                   const QDate& from, const QDate& to,
                                                   const reports::TallyProgress& progress = {});
// b81: every stock-card row of the range; the value of the outflows.
RankingPrint valueBestSellersPrint(Database& db, const QString& userId, const QDate& from, const QDate& to,
                                   const reports::TallyProgress& progress = {});
// b19: marks every item `slow` "Y", then "N" for every item with a sales,
// purchase or cashier row in the range, in one unit of work, and lists from
// that same unit the marked items with a total stock above 0.
RankingPrint slowMoversPrint(Database& db, const QString& userId, const QDate& from, const QDate& to,
                             const reports::TallyProgress& progress = {});
// d15: every sale of the range summed per customer code.
RankingPrint salesPerCustomerPrint(Database& db, const QString& userId, const QDate& from, const QDate& to);
// d18: the reward typed in the box: refused with " Anda belum memasukkan
// nilai Rewards... " when it is 0 or no number; shared over the customers in
// proportion to their sales (refused with "Belum ada data !" when the range's
// sales total 0).
std::optional<double> rewardAmount(const QString& typed);
inline const QString kRewardMissing = QStringLiteral(" Anda belum memasukkan nilai Rewards... ");
RankingPrint rewardDistributionPrint(Database& db, const QString& userId, const QDate& from, const QDate& to,
                                     const QString& rewardText);

}  // namespace bx::reportdefs
