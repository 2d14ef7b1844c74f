/*
 * Lists open receivables for bulk settlement, keeps them per user as scratch working rows, records
 * which rows were ticked as a selection, prints that selection as a recap and posts it.
 * fillSettlementList writes the filtered items and reads them back. recapSettlement reads those
 * rows, sorts them back into fill order, marks the ticked ones and rewrites them.
 * settleReceivables re-reads every selected item under the save lock, then writes one receipt and
 * one allocation per item plus a single journal for the total. The selection from recapSettlement
 * carries everything the posting needs apart from the chosen account.
 */
#include "receivables/bulk_settlement.h"

#include "core/action_rights.h"
#include "core/company.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/report_scratch.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "ledger/posting.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"
#include "receivables/open_items.h"
#include "receivables/receipt.h"
#include "receivables/settlement.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace bx {

namespace {

// The remark on each receipt header; the two constants below are the reference and remark of the
// journal, shared by every run.
const QString kSettlementRemark = QStringLiteral("Auto Posting");
const QString kSettlementJournalRef = QStringLiteral("Auto");
const QString kSettlementJournalRemark = QStringLiteral("Posting Pelunasan Piutang");

// Distinct non-null values of one `piutang` column among items with Status 'b', sorted. `column`
// is placed into the SQL text itself, so callers pass only fixed column names.
QStringList settlementOpenValues(Database& db, const QString& column) {
    QStringList out;
    db.eachRow(
        QStringLiteral("SELECT DISTINCT %1 FROM piutang WHERE Status = 'b' AND %1 IS NOT NULL ORDER BY %1").arg(column),
        {}, [&out](const QSqlQuery& q) { out << q.value(0).toString(); });
    return out;
}

// Reads working row `i` back: t1 to t7 are the texts in field order, and n1 to n3 are debit,
// credit and rest. The row counts as selected only when c1 is exactly 1.
SettlementRow settlementRowOf(const report::RowSet& rows, int i) {
    auto text = [&](const char* c) { return rows.value(i, QString::fromLatin1(c)).toString(); };
    auto amount = [&](const char* c) { return rows.value(i, QString::fromLatin1(c)).toDouble(); };
    return {rows.value(i, QStringLiteral("id")).toInt(),
            text("t1"),
            text("t2"),
            text("t3"),
            text("t4"),
            text("t5"),
            text("t6"),
            text("t7"),
            amount("n1"),
            amount("n2"),
            amount("n3"),
            rows.value(i, QStringLiteral("c1")).toInt() == 1};
}

// The inverse of settlementRowOf. The id is not written, and t8 to t10, n4 to n5 and c2 to c5 get
// empty or zero values so every working row has the same columns.
QVariantMap settlementWorkingRow(const SettlementRow& r) {
    return {{QStringLiteral("t1"), r.tanggal},
            {QStringLiteral("t2"), r.nomor},
            {QStringLiteral("t3"), r.noRef},
            {QStringLiteral("t4"), r.kode},
            {QStringLiteral("t5"), r.nama},
            {QStringLiteral("t6"), r.keterangan},
            {QStringLiteral("t7"), r.jatuhTempo},
            {QStringLiteral("t8"), QString()},
            {QStringLiteral("t9"), QString()},
            {QStringLiteral("t10"), QString()},
            {QStringLiteral("n1"), r.debet},
            {QStringLiteral("n2"), r.kredit},
            {QStringLiteral("n3"), r.sisa},
            {QStringLiteral("n4"), 0.0},
            {QStringLiteral("n5"), 0.0},
            {QStringLiteral("c1"), r.selected ? 1 : 0},
            {QStringLiteral("c2"), 0},
            {QStringLiteral("c3"), 0},
            {QStringLiteral("c4"), 0},
            {QStringLiteral("c5"), 0}};
}

// Replaces this user's working rows with `rows`, converted one by one in their given order.
void replaceSettlementRows(Database& db, const QString& userId, const std::vector<SettlementRow>& rows) {
    std::vector<QVariantMap> values;
    values.reserve(rows.size());
    for (const SettlementRow& r : rows) values.push_back(settlementWorkingRow(r));
    reports::ScratchTable::tempReport(db, userId).replace(values);
}

// A customer's receivable account, checked once per customer.
struct SettlementCredit {
    // Validated once per account, then reused for the journal's credit line.
    LinkedAccount account;
    // Running sum of the rests of every selected item whose customer posts to this account.
    double amount = 0;
};

// `items`: each item's number and what became of it since the recap.
QString staleSettlementRefusal(const QStringList& items) {
    // Each stale item appears on its own line between the heading and the advice to show the data
    // and reprint the recap.
    return QStringLiteral(
               "Piutang berikut tidak bisa dilunasi seperti di rekap:\n%1\nTampilkan data lalu cetak "
               "rekap ulang !")
        .arg(items.join(QStringLiteral("\n")));
}

}  // namespace

QString settlementFilterText(const SettlementFilter& filter) {
    switch (filter.kind) {
        case SettlementFilter::Kind::All: return QStringLiteral("Semua");
        case SettlementFilter::Kind::Customer: return filter.customer;
        case SettlementFilter::Kind::Salesman: return filter.salesman;
        // Only the start date is shown, so a range of dates prints just its first day.
        case SettlementFilter::Kind::Dates: return showDate(filter.from);
    }
    // Reached only for a kind outside the four cases, and gives an empty text.
    return {};
}

QStringList customersWithOpenReceivables(Database& db) {
    return settlementOpenValues(db, QStringLiteral("kode_pelanggan"));
}

QStringList salesmenOfOpenReceivables(Database& db) { return settlementOpenValues(db, QStringLiteral("sales")); }

// Trims the code first, so " C01 " finds customer C01.
QString settlementCustomerName(Database& db, const QString& kode) {
    return db.scalar(QStringLiteral("SELECT nama FROM pelanggan WHERE kode = ?"), {kode.trimmed()}).toString();
}

void refreshReceivableSalesmen(Database& db, const std::function<void(int, int)>& progress) {
    requireRight(db, Action::RefreshReceivableSalesmen);
    // Only the items whose salesman differs from their customer's change;
    // when there are any, the clerk agrees first to that many.
    const QString differs = QStringLiteral("coalesce(sales, '') <> coalesce(?, '')");
    // Counts differing items and their distinct customers, but only among items that have a
    // customer record. coalesce makes NULL and '' equal, so an item with no salesman whose
    // customer has an empty salesman is left alone.
    const QVariantList changing =
        db.firstRow(QStringLiteral("SELECT count(*), count(DISTINCT p.kode_pelanggan) FROM piutang p "
                                   "JOIN pelanggan c ON c.kode = p.kode_pelanggan "
                                   "WHERE coalesce(p.sales, '') <> coalesce(c.nama_sales, '')"));
    const int items = changing.value(0).toInt();
    // When nothing differs, no question is asked and nothing is written.
    if (items == 0) return;
    // The count is part of the key, so agreeing to change 12 items does not cover a later run that
    // finds 13.
    const QString key = QStringLiteral("refreshReceivableSalesmen:%1").arg(items);
    if (!agreed(key))
        throw AgreementNeeded(key,
                              QStringLiteral("Salesman %1 data piutang dari %2 pelanggan akan diganti dengan "
                                             "salesman di data pelanggan.\r\nLanjutkan ?")
                                  .arg(items)
                                  .arg(changing.value(1).toInt()),
                              QStringLiteral("Salesman piutang tidak diubah."));
    // All customers are read before the unit of work starts. Each one gets an update even when
    // none of its items differ, so progress counts customers, not changed items. Items with no
    // customer record are never updated.
    std::vector<std::pair<QString, QVariant>> customers;
    db.eachRow(QStringLiteral("SELECT kode, nama_sales FROM pelanggan ORDER BY kode"), {},
               [&customers](const QSqlQuery& q) { customers.emplace_back(q.value(0).toString(), q.value(1)); });
    UnitOfWork work(db);
    int done = 0;
    for (const auto& [kode, sales] : customers) {
        // The third argument binds the `?` inside `differs`, so only items whose salesman is not
        // already the customer's are touched.
        db.run(QStringLiteral("UPDATE piutang SET sales = ? WHERE kode_pelanggan = ? AND %1").arg(differs),
               {sales, kode, sales});
        if (progress) progress(++done, static_cast<int>(customers.size()));
    }
    // The commit comes after every customer's update, so the progress callback has already
    // reported the full count before anything is committed.
    work.commit();
}

std::vector<SettlementRow> fillSettlementList(Database& db, const QString& userId, const SettlementFilter& filter) {
    QString where = QStringLiteral("Status = 'b'");
    QVariantList args;
    switch (filter.kind) {
        case SettlementFilter::Kind::All: break;
        case SettlementFilter::Kind::Customer:
            where += QStringLiteral(" AND kode_pelanggan = ?");
            args << filter.customer;
            break;
        case SettlementFilter::Kind::Salesman:
            where += QStringLiteral(" AND sales = ?");
            args << filter.salesman;
            break;
        case SettlementFilter::Kind::Dates:
            // Both limit days whole, whatever time a date may carry.
            where += QStringLiteral(" AND tanggal >= ? AND tanggal < ?");
            // The from-date is inclusive and the day after the to-date is exclusive. For 1 to 31
            // March this gives tanggal >= 1 March and < 1 April, which keeps an item stamped on
            // the afternoon of 31 March.
            args << isoDate(filter.from) << isoDate(filter.to.addDays(1));
            break;
    }
    std::vector<SettlementRow> rows;
    db.eachRow(QStringLiteral("SELECT tanggal, nomor, no_ref, kode_pelanggan, nama_pelanggan, keterangan, "
                              "jatuh_tempo, debet, kredit, sisa FROM piutang WHERE %1 "
                              "ORDER BY kode_pelanggan, tanggal, nomor")
                   .arg(where),
               args, [&rows](const QSqlQuery& q) {
                   // The id is 0 for now. Dates keep only their first 10 characters, dropping any
                   // time part, and every row starts unticked.
                   rows.push_back({0, q.value(0).toString().left(10), q.value(1).toString(), q.value(2).toString(),
                                   q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                                   q.value(6).toString().left(10), q.value(7).toDouble(), q.value(8).toDouble(),
                                   q.value(9).toDouble(), false});
               });
    // Rows are written in customer, date, number order; reading them back below returns them with
    // their stored ids in the list's own order.
    replaceSettlementRows(db, userId, rows);
    return settlementRows(db, userId);
}

// Reads the rows sorted by t1 then t2 (date, then number); each row keeps its id, which
// recapSettlement sorts on.
std::vector<SettlementRow> settlementRows(Database& db, const QString& userId) {
    const report::RowSet rows =
        reports::ScratchTable::tempReport(db, userId).select({QStringLiteral("t1"), QStringLiteral("t2")});
    std::vector<SettlementRow> out;
    out.reserve(static_cast<size_t>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) out.push_back(settlementRowOf(rows, i));
    return out;
}

double SettlementSelection::total() const {
    double sum = 0;
    for (const SettlementItem& item : items) sum += item.sisa;
    // Rounds the sum once, not each rest.
    return cleanMoney(roundMoney(sum));
}

SettlementSelection recapSettlement(Database& db, const QString& userId, const QSet<QString>& ticked,
                                    const QDate& tanggal, const QString& filterText) {
    std::vector<SettlementRow> rows = settlementRows(db, userId);
    // Only an empty list is refused. An empty tick set still returns an empty selection and clears
    // every mark.
    if (rows.empty()) refuse(settlement_message::NoData, QString());
    // The working rows keep the order they were filled in (customer, date).
    std::sort(rows.begin(), rows.end(), [](const SettlementRow& a, const SettlementRow& b) { return a.id < b.id; });
    SettlementSelection s;
    s.tanggal = tanggal;
    s.filterText = filterText;
    s.userId = userId;
    for (SettlementRow& r : rows) {
        // Matching is by exact item number. A ticked number no longer listed is ignored, and two
        // rows sharing a number are both taken.
        r.selected = ticked.contains(r.nomor);
        if (r.selected) s.items.push_back({r.nomor, r.kode, r.nama, r.tanggal, r.noRef, r.keterangan, r.sisa});
    }
    // The rows are rewritten in id order so the marks persist in the working rows.
    replaceSettlementRows(db, userId, rows);
    return s;
}

report::Layout postingLunas() {
    using report::Col;
    report::LayoutBuilder b(QStringLiteral("PostingLunas"));
    b.paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {.nameLabel = QStringLiteral("Label2"),
                              .addressLabel = QStringLiteral("Label3"),
                              .title = QStringLiteral("Pelunasan Piutang")});
    // The label columns start at 0 and 21 with widths 20 and 100; the other two head columns stay
    // empty.
    const report::HeadColumns head{{0, 20}, {21, 100}, {}, {}};
    report::cellRows(b, {report::headRow(head, QStringLiteral("Tanggal   :"), QStringLiteral("Label9")),
                         report::headRow(head, QStringLiteral("Pelanggan :"), QStringLiteral("Label14"))});
    b.row(3).line();
    // The payment column ends at 190. Keterangan starts at 102 with width bayar.x - 103, so it
    // ends at bayar.x - 1, just before it. The total's label below spans bayar.x - 25 to bayar.x -
    // 1 for the same reason.
    const Col bayar = report::amountColEndingAt(190);
    report::lineTable(b, {{QStringLiteral("Kode"), QStringLiteral("kode_pelanggan"), {0, 16}},
                          {QStringLiteral("Nama"), QStringLiteral("nama_pelanggan"), {17, 36}},
                          {QStringLiteral("Tanggal"), QStringLiteral("tanggal"), {54, 20}, report::Format::Date},
                          {QStringLiteral("No Reff"), QStringLiteral("no_ref"), {75, 26}},
                          {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), {102, bayar.x - 103}},
                          {QStringLiteral("Pembayaran"), QStringLiteral("sisa"), bayar, report::Format::Standard}});
    // Sums the printed sisa column, so the printed total comes from the layout and not from
    // SettlementSelection::total.
    b.row().text(QStringLiteral("Total :"), {bayar.x - 25, 24}).bold().sum(QStringLiteral("sisa"), bayar).bold();
    report::signatureRow(
        b, {.signatures = {
                {QStringLiteral("Disiapkan,")}, {QStringLiteral("Diperiksa,")}, {QStringLiteral("Disetujui,")}}});
    return b.build();
}

report::DocumentPrint settlementRecap(Database& db, const SettlementSelection& selection, const QDate& today) {
    report::DocumentPrint out{
        postingLunas(),
        report::RowSet({QStringLiteral("kode_pelanggan"), QStringLiteral("nama_pelanggan"), QStringLiteral("tanggal"),
                        QStringLiteral("no_ref"), QStringLiteral("keterangan"), QStringLiteral("sisa")}),
        QStringLiteral("Pelunasan Piutang")};
    for (const SettlementItem& item : selection.items)
        out.rows.addRow({item.kode, item.nama, item.tanggal, item.noRef, item.keterangan, item.sisa});
    // A missing company record prints a blank name and address instead of failing.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    out.layout.setCaption(QStringLiteral("Label2"), company.nama);
    out.layout.setCaption(QStringLiteral("Label3"), company.alamat);
    // The print date is `today`, not the selection's posting date.
    out.layout.setCaption(QStringLiteral("Label9"), today.toString(QStringLiteral("dd-MMM-yyyy")));
    out.layout.setCaption(QStringLiteral("Label14"), selection.filterText);
    return out;
}

SettledReceivables settleReceivables(Database& db, const SettlementSelection& selection, const PickAccount& account) {
    requireRight(db, Action::SettleReceivables);
    // Both the account code and its description must be filled; either one blank is reported as an
    // empty "Perkiraan" box.
    if (isBlank(account.perkiraan) || isBlank(account.deskripsi)) refuseEmptyBox(QStringLiteral("Perkiraan"));
    if (selection.items.empty()) refuse(settlement_message::NoData, QString());
    checkDocumentDates(selection.tanggal, QDate(), false);
    // Resolved once and used for every receipt number and the journal below.
    const QString userId = effectiveUser(selection.userId);
    const LinkedAccount debit =
        requireDetailAccount(db, account.perkiraan.trimmed(), QStringLiteral("bentuk pembayaran"));

    // Every rest a sum the books hold; the customers' receivable accounts in
    // the order they first occur, each with the rests of its customers.
    QHash<QString, QString> accountOfCustomer;  // by customer key
    std::vector<SettlementCredit> credits;
    QHash<QString, size_t> creditOf;  // by account key
    for (const SettlementItem& item : selection.items) {
        checkAmount(item.sisa, QStringLiteral("Sisa piutang %1").arg(item.nomor), true);
        // Customers are matched by textKey, so codes giving the same key share one lookup and one
        // account.
        const QString customerKey = textKey(item.kode);
        // For a customer's first item, its record and receivable account are checked here, before
        // the lock. The run is refused if the record is missing, the account is blank or it is not
        // a detail account.
        if (!accountOfCustomer.contains(customerKey)) {
            const QVariantList c = db.firstRow(QStringLiteral("SELECT kode, perkiraan FROM pelanggan WHERE kode = ?"),
                                               {item.kode.trimmed()});
            if (c.isEmpty()) refuse(QStringLiteral("Pelanggan %1 tidak ditemukan !").arg(item.kode.trimmed()));
            if (isBlank(c[1].toString()))
                refuse(QStringLiteral("Perkiraan piutang pelanggan %1 belum diisi !").arg(c[0].toString()));
            const LinkedAccount a = requireDetailAccount(db, c[1].toString().trimmed(),
                                                         QStringLiteral("piutang pelanggan ") + c[0].toString());
            accountOfCustomer.insert(customerKey, textKey(a.perkiraan));
            // Customers sharing a receivable account add to one credit. For example, A and B on
            // account X and C on account Y give the credits [X: rests of A and B, Y: rest of C],
            // in first-seen order.
            if (!creditOf.contains(textKey(a.perkiraan))) {
                creditOf.insert(textKey(a.perkiraan), credits.size());
                credits.push_back({a, 0});
            }
        }
        credits[creditOf.value(accountOfCustomer.value(customerKey))].amount += item.sisa;
    }
    // The total is the rounded sum of all rests, while each credit is rounded separately when
    // posted.
    const double total = selection.total();
    // A settlement takes money in, as every receipt does.
    checkAmount(total, QStringLiteral("Total pelunasan"));

    SettledReceivables settled;
    settled.total = total;
    // The checks and writes below run inside one locked save on `work`.
    runLockedSave(db, refusalsPassFailure(QStringLiteral("Pesan"), receipt_message::Failure), [&](Database& work) {
        // Every item as it stands now: still open, the same customer's, and
        // owing the rest the recap printed; else nothing is posted.
        std::vector<OpenItemNow> now;
        QStringList stale;
        for (const SettlementItem& item : selection.items) {
            const std::optional<OpenItemNow> n = readOpenItem(work, OpenItemSide::Receivable, item.nomor);
            // Every stale item is gathered before refusing, so the message names all of them at
            // once, not only the first.
            if (const QString why = openItemChange(OpenItemSide::Receivable, n, item.kode, item.sisa); !why.isEmpty())
                stale << item.nomor.trimmed() + QLatin1Char(' ') + why;
            else
                now.push_back(*n);
        }
        if (!stale.isEmpty()) refuse(staleSettlementRefusal(stale));

        // With no stale items, `now` holds one entry per selection item in the same order, so
        // index i pairs each item with its fresh state.
        for (size_t i = 0; i < now.size(); ++i) {
            const SettlementItem& item = selection.items[i];
            // Each item gets its own "RY" number from `bpiutang`.
            const QString nomor = numberDocument(work, QStringLiteral("RY"), QStringLiteral("bpiutang"),
                                                 QStringLiteral("nomor"), QString(), userId)
                                      .nomor;
            writeSettlementHeader(work, SettlementKind::Receipt,
                                  {.nomor = nomor,
                                   .tanggal = selection.tanggal,
                                   .kode = item.kode.trimmed(),
                                   .nama = item.nama,
                                   .jumlah = item.sisa,
                                   .means = SettlementMeans::Cash,
                                   .keterangan = kSettlementRemark});
            // One allocation per receipt, for the rest from the recap, which was just found equal
            // to the item's current rest.
            writeSettlementAllocation(work, SettlementKind::Receipt, nomor, selection.tanggal, now[i],
                                      now[i].item.noRef, now[i].item.keterangan, item.sisa);
            settled.receipts << nomor;
        }
        // The receipts are already written at this point; the result keeps an empty journal
        // number.
        if (moneyIsZero(total)) return;  // rests that cancel out move no money

        // Lines merge by account and side; the credits were already grouped per account above.
        JournalWriter journal(work,
                              documentJournal(selection.tanggal, kSettlementJournalRef, kSettlementJournalRemark, total,
                                              journal_kind::Receipt, userId),
                              LineMerge::ByAccountSide);
        settled.journal = journal.nomor();
        // Debits the chosen account by the full total; the credits below are negative signed
        // amounts, one per receivable account.
        journal.add({debit.perkiraan, debit.deskripsi, total, 0});
        for (const SettlementCredit& c : credits) addSigned(journal, c.account, -cleanMoney(roundMoney(c.amount)));
        journal.finish();
    });
    return settled;
}

SheetExport settlementSheet(const std::vector<SettlementRow>& rows, bool autoFormat) {
    SheetExport sheet;
    sheet.title = QStringLiteral("DAFTAR PIUTANG");
    sheet.titleFont = QStringLiteral("Verdana");
    sheet.autoFormat = autoFormat;
    sheet.columns = {{QStringLiteral("KODE")},
                     {QStringLiteral("TANGGAL"), CellType::Date},
                     {QStringLiteral("NO REFF")},
                     {QStringLiteral("NAMA")},
                     {QStringLiteral("KETERANGAN")},
                     {QStringLiteral("PIUTANG"), CellType::Standard},
                     {QStringLiteral("DIBAYAR"), CellType::Standard},
                     {QStringLiteral("SISA"), CellType::Standard},
                     {QStringLiteral("JATUH TEMPO"), CellType::Date},
                     {QStringLiteral("NOMOR")}};
    // Dates are turned back from their ISO text. Debit, credit and rest fill the PIUTANG, DIBAYAR
    // and SISA columns.
    for (const SettlementRow& r : rows)
        sheet.rows.push_back({r.kode, fromIsoDate(r.tanggal), r.noRef, r.nama, r.keterangan, r.debet, r.kredit, r.sisa,
                              fromIsoDate(r.jatuhTempo), r.nomor});
    return sheet;
}

}  // namespace bx
