#include "inventory/stocktake_posting.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/report_scratch.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "masterdata/stock_card.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "reports/report_frame.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <memory>

namespace bx {
namespace {

const QString kRecapColumns = QStringLiteral(
    "kode, nama, satuan, komputer, manual, selisih, hpp, %1, jumlah, debet, "
    "kredit, user_id, sesi, tgl_hitung");

QString recapColumns() { return kRecapColumns.arg(quotedName(QStringLiteral("Group"))); }

// A count compared with the recap's: the stored values are the recap's own,
// so they come back equal unless someone counted again.
bool sameCount(double stored, double recapped) { return std::abs(stored - recapped) < 1e-9; }

// What a difference is worth in the books: its size at the item's average
// cost, to the sen (half away from zero). The gain or loss and the item's
// inventory take this same amount, so the journal balances line by line and
// no rounding difference is left to place.
double differenceValue(const RecapRow& r) { return roundMoney(std::abs(r.hpp * r.selisih)); }

// The average cost after a difference of `selisih` small units worth `value`
// (signed) joins a stock of `stock` at `hpp`: (stock x hpp + value) /
// (stock + selisih), kept when nothing would be left or the result would fall
// below 0.
double costAfterCount(double hpp, double stock, double selisih, double value) {
    const double after = stock + selisih;
    if (after <= 0) return hpp;
    const double result = (stock * hpp + value) / after;
    if (!std::isfinite(result) || result < 0) return hpp;
    return result;
}

}  // namespace

StockRecap recapStockTaking(Database& db, const CountGroup& group, CountPlace place, const QString& userId,
                            const QString& session) {
    const CountColumns c = countColumns(place);
    StockRecap recap{userId, session, place, {}};
    std::vector<size_t> pastDays;  // the rows whose count keeps its day
    UnitOfWork work(db);
    // This recap's rows go, and those the user's ended runs left behind.
    db.run(QStringLiteral("DELETE FROM penyesuaian WHERE user_id = ? AND (sesi = ? OR sesi IS NULL OR sesi NOT IN "
                          "(SELECT sesi FROM scratch_runs))"),
           {userId, session});
    db.eachRow(QStringLiteral("SELECT kode, nama, nunit, %1, %2, %3, hpp, deskripsi_barang, "
                              "coalesce(jumlah_akhir, 0) + coalesce(jumlah_etalase, 0), %4 FROM barang")
                       .arg(c.stock, c.manual, c.beda, c.date) +
                   activeGroupWhere(group) + QStringLiteral(" AND %1 <> 0 ORDER BY nama, kode").arg(c.beda),
               {group.value}, [&](const QSqlQuery& q) {
                   RecapRow r;
                   r.kode = q.value(0).toString();
                   r.nama = q.value(1).toString();
                   r.satuan = q.value(2).toString();
                   r.manual = q.value(4).toDouble();
                   r.selisih = q.value(5).toDouble();
                   // The quantity the count was taken against, so that the
                   // recap's count minus it is the difference it posts,
                   // also after the stock moved.
                   r.komputer = r.manual - r.selisih;
                   r.group = q.value(7).toString();
                   r.jumlah = q.value(8).toDouble();
                   r.tanggal = fromIsoDate(q.value(9).toString());
                   // Valued at the average cost of the count's day.
                   r.hpp = q.value(6).toDouble();
                   if (r.tanggal.isValid()) pastDays.push_back(recap.rows.size());
                   if (r.gain())
                       r.debet = differenceValue(r);
                   else
                       r.kredit = differenceValue(r);
                   recap.rows.push_back(r);
               });
    for (const size_t i : pastDays) {
        RecapRow& r = recap.rows[i];
        r.hpp = costAtDayEnd(db, r.kode, r.tanggal, r.hpp);
        r.debet = r.gain() ? differenceValue(r) : 0;
        r.kredit = r.gain() ? 0 : differenceValue(r);
    }
    std::vector<QVariantList> rows;
    rows.reserve(recap.rows.size());
    for (const RecapRow& r : recap.rows)
        rows.push_back({r.kode, r.nama, r.satuan, r.komputer, r.manual, r.selisih, r.hpp, r.group, r.jumlah, r.debet,
                        r.kredit, userId, session,
                        r.tanggal.isValid() ? QVariant(isoDate(r.tanggal)) : QVariant(QMetaType(QMetaType::QString))});
    // The run registers with its first rows, so that another run's recap or
    // start leaves them alone.
    if (!rows.empty()) reports::keepRunAlive(db, session);
    db.insertRows(QStringLiteral("penyesuaian"), recapColumns(), rows);
    work.commit();
    return recap;
}

report::Layout lStockOpname() {
    using report::Align;
    using report::Col;
    report::LayoutBuilder b(QStringLiteral("LStockOpname"));
    b.paper(report::Paper::a4()).landscape();
    const double w = b.layout().printWidth();
    // The cost per unit, the debit and the credit are amounts: their columns
    // hold 999,999,999,999.99.
    const Col kode{0, 24}, nama{25, 38}, tanggal{64, 19}, satuan{84, 12};
    const auto qty = [](double x) { return Col{x, 22, Align::Right}; };
    const Col komputer = qty(97), stock = qty(120), selisih = qty(143);
    const Col hpp = report::amountCol(166), debet = report::amountCol(202), kredit = report::amountCol(238);
    b.pageHeader()
        .row(7)
        .label(QStringLiteral("Label1"), QStringLiteral("LAPORAN STOCK OPNAME"), {0, w, Align::Center})
        .bold()
        .row()
        .text(QStringLiteral("Tanggal   :"), {0, 22})
        .label(QStringLiteral("Label3"), QString(), {23, 60})
        .row()
        .text(QStringLiteral("Group       :"), {0, 22})
        .label(QStringLiteral("Label5"), QString(), {23, 150})
        .label(reports::kPageLabel, QStringLiteral("Halaman : %p dari %P"), {w - 55, 55, Align::Right})
        .row()
        .line()
        .row()
        .text(QStringLiteral("Kode "), kode)
        .text(QStringLiteral("Nama Barang"), nama)
        .text(QStringLiteral("Tgl Hitung"), tanggal)
        .text(QStringLiteral("Satuan"), satuan)
        .text(QStringLiteral("Komputer"), komputer)
        .text(QStringLiteral(" Stock"), stock)
        .text(QStringLiteral("Selisih"), selisih)
        .text(QStringLiteral("HPP"), hpp)
        .text(QStringLiteral("Debet"), debet)
        .text(QStringLiteral("Kredit"), kredit)
        .row()
        .line();
    b.detail()
        .row()
        .field(QStringLiteral("kode"), kode)
        .field(QStringLiteral("nama"), nama)
        .field(QStringLiteral("tgl_hitung"), tanggal)
        .field(QStringLiteral("satuan"), satuan)
        .field(QStringLiteral("komputer"), komputer, report::Format::Standard)
        .field(QStringLiteral("manual"), stock, report::Format::Standard)
        .field(QStringLiteral("selisih"), selisih, report::Format::Standard)
        .money(QStringLiteral("hpp"), hpp)
        .money(QStringLiteral("debet"), debet)
        .money(QStringLiteral("kredit"), kredit);
    b.reportFooter()
        .row()
        .line()
        .row()
        .text(QStringLiteral("Total     :"), {hpp.x, hpp.w})
        .sum(QStringLiteral("debet"), debet)
        .sum(QStringLiteral("kredit"), kredit)
        .row()
        .text(QStringLiteral("Mutasi  :"), {hpp.x, hpp.w})
        .sum(QStringLiteral("mutasi"), debet)
        .gap(4);
    reports::signatures(b);
    return b.build();
}

report::DocumentPrint stockRecapPrint(Database& db, const StockRecap& recap, const QString& groupText,
                                      const QDate& today) {
    report::DocumentPrint print;
    print.layout = lStockOpname();
    print.caption = QStringLiteral("Stock Opname");
    print.layout.setCaption(QStringLiteral("Label3"), today.toString(QStringLiteral("dd-MMM-yyyy")));
    print.layout.setCaption(QStringLiteral("Label5"), groupText);
    print.rows = report::RowSet({QStringLiteral("kode"), QStringLiteral("nama"), QStringLiteral("satuan"),
                                 QStringLiteral("komputer"), QStringLiteral("manual"), QStringLiteral("selisih"),
                                 QStringLiteral("hpp"), QStringLiteral("debet"), QStringLiteral("kredit"),
                                 QStringLiteral("mutasi"), QStringLiteral("tgl_hitung")});
    // The rows as the work table holds them for this recap's owner; a count
    // that keeps no day shows "-" (it is booked on the day it is posted).
    db.eachRow(QStringLiteral("SELECT kode, nama, satuan, komputer, manual, selisih, hpp, debet, kredit, "
                              "(debet - kredit) AS mutasi, tgl_hitung FROM penyesuaian WHERE user_id = ? AND sesi = ? "
                              "ORDER BY id"),
               {recap.userId, recap.session}, [&](const QSqlQuery& q) {
                   QVariantList row;
                   for (int i = 0; i < 10; ++i) row << q.value(i);
                   const QDate day = fromIsoDate(q.value(10).toString());
                   row << (day.isValid() ? showDate(day) : QStringLiteral("-"));
                   print.rows.addRow(row);
               });
    return print;
}

std::vector<CountDay> countDays(const StockRecap& recap, const QDate& today) {
    std::vector<CountDay> days;
    for (const RecapRow& r : recap.rows) {
        const QDate day = r.tanggal.isValid() ? r.tanggal : today;
        auto at = std::find_if(days.begin(), days.end(), [&](const CountDay& d) { return d.tanggal == day; });
        if (at == days.end()) at = days.insert(days.end(), CountDay{day, {}, 0, 0, false});
        at->items << r.kode;
        (r.gain() ? at->gains : at->losses) += differenceValue(r);
        at->undated = at->undated || !r.tanggal.isValid();
    }
    std::stable_sort(days.begin(), days.end(),
                     [](const CountDay& a, const CountDay& b) { return a.tanggal < b.tanggal; });
    return days;
}

QString countDaysText(const std::vector<CountDay>& days) {
    constexpr qsizetype kNamed = 10;
    QStringList lines{QStringLiteral("Dibukukan per tanggal hitung:")};
    for (const CountDay& d : days) {
        QString items = d.items.mid(0, kNamed).join(QStringLiteral(", "));
        if (d.items.size() > kNamed) items += QStringLiteral(" dan %1 barang lain").arg(d.items.size() - kNamed);
        QStringList sides;
        if (d.gains > 0) sides << QStringLiteral("lebih ") + formatStandard(d.gains);
        if (d.losses > 0) sides << QStringLiteral("kurang ") + formatStandard(d.losses);
        lines << QStringLiteral("%1 : %2 (%3)").arg(showDate(d.tanggal), items, sides.join(QStringLiteral(", ")));
    }
    return lines.join(QStringLiteral("\r\n"));
}

MovedSinceCount movedSinceCount(Database& db, const StockRecap& recap) {
    const CountColumns c = countColumns(recap.place);
    MovedSinceCount moved;
    const QString item =
        QStringLiteral("SELECT %1, %2, %3, %4 FROM barang WHERE kode = ?").arg(c.stock, c.manual, c.beda, c.date);
    const QString later =
        QStringLiteral("SELECT DISTINCT no_ref FROM keluar_masuk2 WHERE inv_code = ? AND tanggal > ?");
    // One document moving several recapped items is one document.
    QSet<QString> documents;
    for (const RecapRow& r : recap.rows) {
        const QVariantList row = db.firstRow(item, {r.kode});
        if (row.isEmpty()) continue;  // an item gone: the posting refuses it by name
        // The quantity the count was taken against is the count minus its
        // difference; the place's quantity now differs when anything moved it.
        if (!sameCount(row[0].toDouble(), row[1].toDouble() - row[2].toDouble())) moved.changedItems << r.kode;
        const QDate day = fromIsoDate(row[3].toString());
        if (!day.isValid()) {
            moved.undatedItems << r.kode;
            continue;
        }
        db.eachRow(later, {r.kode, isoDate(day)}, [&](const QSqlQuery& q) {
            if (!q.value(0).isNull()) documents.insert(q.value(0).toString());
        });
    }
    moved.laterDocuments = int(documents.size());
    return moved;
}

QString movedSinceCountText(const MovedSinceCount& moved) {
    QStringList lines;
    if (!moved.changedItems.isEmpty())
        lines << QStringLiteral("Stock barang %1 sudah berubah sejak dihitung.")
                     .arg(moved.changedItems.join(QStringLiteral(", ")));
    if (moved.laterDocuments > 0)
        lines << QStringLiteral("Ada %1 dokumen bertanggal sesudah tanggal hitung.").arg(moved.laterDocuments);
    if (!moved.undatedItems.isEmpty())
        lines << QStringLiteral("Hitungan barang %1 tidak bertanggal, dibukukan dengan tanggal hari ini.")
                     .arg(moved.undatedItems.join(QStringLiteral(", ")));
    if (lines.isEmpty()) return {};
    lines << QStringLiteral("Selisih yang dibukukan tetap selisih saat dihitung.");
    return lines.join(QStringLiteral("\r\n"));
}

PostedStockTaking postStockTaking(Database& db, const StockRecap& recap, const PickAccount& chosenGain,
                                  const PickAccount& chosenLoss) {
    // What the save reads before its lock is part of the save: a connection
    // failing there failed a save.
    const Database::SaveStarting saving(db);
    requireRight(db, Action::PostStockTaking);
    if (recap.empty()) throw ValidationError(QString::fromLatin1(kNoDifferencePosting), QString());
    if (chosenGain.perkiraan.trimmed().isEmpty() || chosenLoss.perkiraan.trimmed().isEmpty())
        throw ValidationError(QString::fromLatin1(kAccountsMissing), QString());
    // Each side's account as the chart holds it, of a group that side may take.
    const PickAccount gainAccount = adjustmentAccount(db, chosenGain, true);
    const PickAccount lossAccount = adjustmentAccount(db, chosenLoss, false);
    // What the journal will hold, checked before the lock as a typed amount
    // is: each difference's value and the total of either side (the journal's
    // lines merge per account, so no line is above its side's total).
    double gains = 0;
    double losses = 0;
    for (size_t i = 0; i < recap.rows.size(); ++i) {
        const RecapRow& r = recap.rows[i];
        checkQuantity(std::abs(r.selisih), QStringLiteral("Selisih pada ") + lineLabel(int(i) + 1));
        // A count as a typed one: not below 0 (stored before counts were
        // checked, it would post a loss of more than the item's whole
        // stock), at most 999,999,999, four decimals.
        checkCount(r.manual, QStringLiteral("Jumlah hitung barang %1").arg(r.kode));
        const double value = checkAmountSize(r.hpp * r.selisih, QStringLiteral("Nilai selisih barang %1").arg(r.kode));
        (r.gain() ? gains : losses) += std::abs(value);
    }
    checkAmountSize(gains, QStringLiteral("Total selisih lebih"));
    checkAmountSize(losses, QStringLiteral("Total selisih kurang"));
    checkAmountSize(gains + losses, QStringLiteral("Total Stock Opname"));
    // Every day a journal is dated is a day a count may carry.
    const QDate today = clock::today();
    for (const RecapRow& r : recap.rows) {
        if (!r.tanggal.isValid()) continue;
        try {
            checkCountDay(r.tanggal);
        } catch (const ValidationError& e) {
            throw ValidationError(
                QStringLiteral("Hitungan barang %1: %2\r\nHitung ulang barangnya !").arg(r.kode, e.text()));
        }
    }

    const CountColumns c = countColumns(recap.place);
    const StockPlace place = recap.place == CountPlace::Etalase ? StockPlace::ShopWindow : StockPlace::Warehouse;
    PostedStockTaking posted;
    SaveFailure how;
    how.rulesPass = true;
    runLockedSave(db, how, [&](Database& d) {
        posted = PostedStockTaking{};
        // Every recapped item as it stands now: its account, and its count,
        // difference and day, which must still be the recap's.
        struct Item {
            QString perkiraan, deskripsi;
            double hpp = 0;  // the average cost now
        };
        std::vector<Item> items;
        items.reserve(recap.rows.size());
        QStringList changed;
        const QString read = QStringLiteral(
                                 "SELECT %1, %2, perkiraan_barang, deskripsi_barang, %3, hpp FROM barang "
                                 "WHERE kode = ?")
                                 .arg(c.manual, c.beda, c.date) +
                             d.lockRowsClause();
        for (const RecapRow& r : recap.rows) {
            const QVariantList row = d.firstRow(read, {r.kode});
            if (row.isEmpty()) {
                changed << r.kode;
                items.push_back({});
                continue;
            }
            // A count taken again, even to the same figure on another day,
            // is another count.
            if (!sameCount(row[0].toDouble(), r.manual) || !sameCount(row[1].toDouble(), r.selisih) ||
                fromIsoDate(row[4].toString()) != r.tanggal)
                changed << r.kode;
            items.push_back({row[2].toString(), row[3].toString(), row[5].toDouble()});
        }
        if (!changed.isEmpty())
            throw RuleError(QStringLiteral("Jumlah hitungan barang %1 sudah berubah sejak Rekap selisih.\r\n"
                                           "Silahkan lakukan Rekap selisih lagi !")
                                .arg(changed.join(QStringLiteral(", "))));
        // A difference of a past day is valued at that day's average cost,
        // which must still be the one the recap shows.
        QStringList costChanged;
        for (size_t i = 0; i < recap.rows.size(); ++i) {
            const RecapRow& r = recap.rows[i];
            const double now = items[i].hpp;
            const double cost = r.tanggal.isValid() ? costAtDayEnd(d, r.kode, r.tanggal, now) : now;
            if (std::abs(cost - r.hpp) > 1e-9 * std::max(1.0, std::abs(cost))) costChanged << r.kode;
        }
        if (!costChanged.isEmpty())
            throw RuleError(QStringLiteral("Harga pokok barang %1 sudah berubah sejak Rekap selisih.\r\n"
                                           "Silahkan lakukan Rekap selisih lagi !")
                                .arg(costChanged.join(QStringLiteral(", "))));

        const QString gainSet =
            QStringLiteral("UPDATE barang SET %1 = 0, %2 = ?, masuk = coalesce(masuk, 0) + ? WHERE kode = ?")
                .arg(c.beda, c.manual);
        const QString lossSet =
            QStringLiteral("UPDATE barang SET %1 = 0, keluar = coalesce(keluar, 0) - ? WHERE kode = ?").arg(c.beda);
        // One journal per count day, dated that day, holding the differences
        // counted on it: the inventory account then equals the cards' value
        // at the end of every day, and a count of the last day of a year
        // books its gain or loss in that year. A count that keeps no day
        // (stored before counts kept it) is booked on the day it is posted.
        std::unique_ptr<JournalWriter> previous;
        for (const CountDay& day : countDays(recap, today)) {
            JournalHeader header;
            header.tanggal = day.tanggal;
            header.noRef = QStringLiteral("-");
            header.keterangan = QStringLiteral("Stock Opname");
            header.kode = journal_kind::StockTaking;
            header.userId = recap.userId;
            // Gain and loss lines merge into any row of their account (one
            // account chosen for both sides collects both on one row);
            // inventory lines only into a row of their own side.
            auto journal = std::make_unique<JournalWriter>(d, header, LineMerge::ByAccount);
            if (previous) journal->takeAccountsFrom(*previous);
            for (size_t i = 0; i < recap.rows.size(); ++i) {
                const RecapRow& r = recap.rows[i];
                if ((r.tanggal.isValid() ? r.tanggal : today) != day.tanggal) continue;
                const Item& item = items[i];
                const double amount = differenceValue(r);
                StockMovement m;
                m.kode = r.kode;
                m.tanggal = day.tanggal;
                m.party = QStringLiteral("Stock Opname");
                m.quantity = std::abs(r.selisih);
                m.price = r.hpp;
                m.total = r.gain() ? amount : -amount;
                // Valued at its day's cost, which later receipts moved: the
                // stock's value now moves by the same amount, so the average
                // cost now is that value over the quantity now.
                const QVariantList now = d.firstRow(
                    QStringLiteral("SELECT hpp, coalesce(jumlah_akhir, 0) + coalesce(jumlah_etalase, 0) FROM barang "
                                   "WHERE kode = ?"),
                    {r.kode});
                if (!now.isEmpty() && std::abs(now[0].toDouble() - r.hpp) > 1e-9)
                    d.run(QStringLiteral("UPDATE barang SET hpp = ? WHERE kode = ?"),
                          {costAfterCount(now[0].toDouble(), now[1].toDouble(), r.selisih, m.total), r.kode});
                if (r.gain()) {
                    journal->add({item.perkiraan, item.deskripsi, amount, 0}, LineMerge::ByAccountSide);
                    d.run(gainSet, {r.manual, r.selisih, r.kode});
                    journal->add({gainAccount.perkiraan, gainAccount.deskripsi, 0, amount});
                    m.noRef = QStringLiteral("StckOp");
                    m.direction = StockDirection::In;
                } else {
                    journal->add({lossAccount.perkiraan, lossAccount.deskripsi, amount, 0});
                    journal->add({item.perkiraan, item.deskripsi, 0, amount}, LineMerge::ByAccountSide);
                    d.run(lossSet, {r.selisih, r.kode});
                    m.noRef = QStringLiteral("-");
                    m.direction = StockDirection::Out;
                }
                moveStock(d, m, place);
            }
            const PostedJournal p = journal->finish();
            posted.journals.push_back({day.tanggal, p.nomor, p.debit});
            posted.total += p.debit;
            previous = std::move(journal);
        }
        d.run(QStringLiteral("DELETE FROM penyesuaian WHERE user_id = ? AND sesi = ?"), {recap.userId, recap.session});
        posted.nomor = posted.journals.front().nomor;
        posted.items = int(recap.rows.size());
    });
    return posted;
}

}  // namespace bx
