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
#include <cmath>

namespace bx {
namespace {

const QString kRecapColumns = QStringLiteral(
    "kode, nama, satuan, komputer, manual, selisih, hpp, %1, jumlah, debet, "
    "kredit, user_id, sesi");

QString recapColumns() { return kRecapColumns.arg(quotedName(QStringLiteral("Group"))); }

// A count compared with the recap's: the stored values are the recap's own,
// so they come back equal unless someone counted again.
bool sameCount(double stored, double recapped) { return std::abs(stored - recapped) < 1e-9; }

// What a difference is worth in the books: its size at the item's average
// cost, to the sen (half away from zero). The gain or loss and the item's
// inventory take this same amount, so the journal balances line by line and
// no rounding difference is left to place.
double differenceValue(const RecapRow& r) { return roundMoney(std::abs(r.hpp * r.selisih)); }

}  // namespace

StockRecap recapStockTaking(Database& db, const CountGroup& group, CountPlace place, const QString& userId,
                            const QString& session) {
    const CountColumns c = countColumns(place);
    StockRecap recap{userId, session, place, {}};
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
                   r.hpp = q.value(6).toDouble();
                   r.group = q.value(7).toString();
                   r.jumlah = q.value(8).toDouble();
                   r.tanggal = fromIsoDate(q.value(9).toString());
                   if (r.gain())
                       r.debet = differenceValue(r);
                   else
                       r.kredit = differenceValue(r);
                   recap.rows.push_back(r);
               });
    std::vector<QVariantList> rows;
    rows.reserve(recap.rows.size());
    for (const RecapRow& r : recap.rows)
        rows.push_back({r.kode, r.nama, r.satuan, r.komputer, r.manual, r.selisih, r.hpp, r.group, r.jumlah, r.debet,
                        r.kredit, userId, session});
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
    const Col kode{0, 28}, nama{29, 50}, satuan{80, 16};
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
                                 QStringLiteral("mutasi")});
    // The rows as the work table holds them for this recap's owner.
    db.eachRow(QStringLiteral("SELECT kode, nama, satuan, komputer, manual, selisih, hpp, debet, kredit, "
                              "(debet - kredit) AS mutasi FROM penyesuaian WHERE user_id = ? AND sesi = ? "
                              "ORDER BY id"),
               {recap.userId, recap.session}, [&](const QSqlQuery& q) {
                   QVariantList row;
                   for (int i = 0; i < 10; ++i) row << q.value(i);
                   print.rows.addRow(row);
               });
    return print;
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

    const CountColumns c = countColumns(recap.place);
    const StockPlace place = recap.place == CountPlace::Etalase ? StockPlace::ShopWindow : StockPlace::Warehouse;
    PostedStockTaking posted;
    SaveFailure how;
    how.rulesPass = true;
    runLockedSave(db, how, [&](Database& d) {
        // Every recapped item as it stands now: its account, and its count
        // and difference, which must still be the recap's.
        struct Item {
            QString perkiraan, deskripsi;
            QDate tanggal;  // the day of the count
        };
        std::vector<Item> items;
        items.reserve(recap.rows.size());
        QStringList changed;
        const QString read = QStringLiteral(
                                 "SELECT %1, %2, perkiraan_barang, deskripsi_barang, %3 FROM barang "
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
            if (!sameCount(row[0].toDouble(), r.manual) || !sameCount(row[1].toDouble(), r.selisih)) changed << r.kode;
            // A count that keeps no day (stored before counts kept it) is
            // booked on the day it is posted.
            QDate day = fromIsoDate(row[4].toString());
            if (!day.isValid()) day = clock::today();
            items.push_back({row[2].toString(), row[3].toString(), day});
        }
        if (!changed.isEmpty())
            throw RuleError(QStringLiteral("Jumlah hitungan barang %1 sudah berubah sejak Rekap selisih.\r\n"
                                           "Silahkan lakukan Rekap selisih lagi !")
                                .arg(changed.join(QStringLiteral(", "))));

        // The journal keeps the day of the latest count it books.
        QDate latest;
        for (const Item& item : items)
            if (!latest.isValid() || item.tanggal > latest) latest = item.tanggal;
        JournalHeader header;
        header.tanggal = latest;
        header.noRef = QStringLiteral("-");
        header.keterangan = QStringLiteral("Stock Opname");
        header.kode = journal_kind::StockTaking;
        header.userId = recap.userId;
        // Gain and loss lines merge into any row of their account (one account
        // chosen for both sides collects both on one row); inventory lines only
        // into a row of their own side.
        JournalWriter journal(d, header, LineMerge::ByAccount);
        const QString gainSet =
            QStringLiteral("UPDATE barang SET %1 = 0, %2 = ?, masuk = coalesce(masuk, 0) + ? WHERE kode = ?")
                .arg(c.beda, c.manual);
        const QString lossSet =
            QStringLiteral("UPDATE barang SET %1 = 0, keluar = coalesce(keluar, 0) - ? WHERE kode = ?").arg(c.beda);
        for (size_t i = 0; i < recap.rows.size(); ++i) {
            const RecapRow& r = recap.rows[i];
            const Item& item = items[i];
            const double amount = differenceValue(r);
            StockMovement m;
            m.kode = r.kode;
            m.tanggal = item.tanggal;
            m.party = QStringLiteral("Stock Opname");
            m.quantity = std::abs(r.selisih);
            m.price = r.hpp;
            m.total = r.gain() ? amount : -amount;
            if (r.gain()) {
                journal.add({item.perkiraan, item.deskripsi, amount, 0}, LineMerge::ByAccountSide);
                d.run(gainSet, {r.manual, r.selisih, r.kode});
                journal.add({gainAccount.perkiraan, gainAccount.deskripsi, 0, amount});
                m.noRef = QStringLiteral("StckOp");
                m.direction = StockDirection::In;
            } else {
                journal.add({lossAccount.perkiraan, lossAccount.deskripsi, amount, 0});
                journal.add({item.perkiraan, item.deskripsi, 0, amount}, LineMerge::ByAccountSide);
                d.run(lossSet, {r.selisih, r.kode});
                m.noRef = QStringLiteral("-");
                m.direction = StockDirection::Out;
            }
            moveStock(d, m, place);
        }
        d.run(QStringLiteral("DELETE FROM penyesuaian WHERE user_id = ? AND sesi = ?"), {recap.userId, recap.session});
        const PostedJournal p = journal.finish();
        posted = {p.nomor, p.debit, int(recap.rows.size())};
    });
    return posted;
}

}  // namespace bx
