/*
 * Checks and stores the opening balance: stock by item and place, customer receivables, supplier
 * payables and other balance-sheet accounts, with the capital account taking what is left.
 * saveOpeningBalance first checks the user's right and that the books are still open. It then runs
 * checkOpening outside the lock, which reads and refuses but writes nothing, and collects
 * accounts, names, costs and due dates into a CheckedOpening. writeOpening runs under
 * runLockedSave, removes any opening already stored and writes the journal, stock moves, open
 * items and the saldo_awal/dsaldo_awal rows. storedOpening reads those rows back, and its loadedId
 * is what requireOpenOpening compares on the next save.
 */
#include "opening/opening_balance.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/save_runner.h"
#include "core/setup_steps.h"
#include "core/user_checks.h"
#include "ledger/accounts.h"
#include "ledger/control_accounts.h"
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "ledger/posting.h"
#include "masterdata/parties.h"
#include "masterdata/posting_items.h"
#include "masterdata/stock_card.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"
#include "purchases/purchase_steps.h"
#include "receivables/settlement.h"
#include "sales/sale_receivable.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <utility>
#include <vector>

namespace bx {

namespace {

// The part names that refusal messages use to point at a line.
const QString kStockPart = QStringLiteral("Persediaan");
const QString kReceivablePart = QStringLiteral("Piutang");
const QString kPayablePart = QStringLiteral("Hutang");
const QString kAccountPart = QStringLiteral("Kas, Bank dan lainnya");

// "Jumlah pada Persediaan baris 2": a box of a part's line, as refusals name it.
QString boxOf(const QString& box, const QString& part, int row) {
    return QStringLiteral("%1 pada %2 %3").arg(box, part, lineLabel(row));
}

// The letter stored in dsaldo_awal.tempat and used in the duplicate key. Reading back treats
// anything but "E" as the warehouse.
QString placeCode(OpeningPlace place) {
    return place == OpeningPlace::ShopWindow ? QStringLiteral("E") : QStringLiteral("G");
}
QString placeName(OpeningPlace place) {
    return place == OpeningPlace::ShopWindow ? QStringLiteral("Etalase") : QStringLiteral("Gudang");
}

// A detail account of a balance-sheet group (AKTIVA, HUTANG, MODAL), and not
// the current year's profit, which only the result accounts move.
LinkedAccount requireBalanceAccount(Database& db, const QString& perkiraan, const QString& what) {
    // The account must first pass as a detail account; only then is its coa.grup looked up. That
    // group must exist and carry kode "n".
    const LinkedAccount account = requireDetailAccount(db, perkiraan, what);
    const AccountGroup* group =
        findAccountGroup(db.scalar(QStringLiteral("SELECT grup FROM coa WHERE perkiraan = ?"), {account.perkiraan})
                             .toString()
                             .trimmed());
    if (!group || QLatin1String(group->kode) != QLatin1String("n"))
        refuse(QStringLiteral("Perkiraan %1 (%2) bukan perkiraan neraca (AKTIVA, HUTANG atau MODAL) !")
                   .arg(what, account.perkiraan));
    if (sameText(account.perkiraan, currentYearProfitAccount(db)))
        refuse(QStringLiteral("Perkiraan %1 (%2) adalah laba tahun berjalan, yang diisi oleh transaksi !")
                   .arg(what, account.perkiraan));
    return account;
}

// What the checks found, for the writes under the lock.
struct CheckedOpening {
    QString userId;
    OpeningTotals totals;
    LinkedAccount capital;
    // Signed like the journal: stock values and receivables positive, payables negative, other
    // accounts as debet minus kredit.
    AccountSums lines;                 // the journal's lines but the capital's, debit above 0
    QHash<QString, double> costs;      // item (lower case) -> its average cost after the opening
    QHash<QString, QString> names;     // party and item names by "P:"/"H:"/"B:" and the code in lower case
    QHash<QString, QString> salesmen;  // customer (lower case) -> salesman's name
    std::vector<QDate> receivableDue;  // each receivable's due date: typed, or by its customer's terms
    std::vector<QDate> payableDue;     // each payable's due date: typed, or by its supplier's terms
};

// Rows count from 1 within the part. Each party is read once per code and cached with its account,
// name, salesman and terms. A refusal throws, so the whole save stops at the first bad line.
void checkInvoices(Database& db, const std::vector<OpeningInvoice>& invoices, bool customers, const QDate& day,
                   CheckedOpening& c) {
    const QString part = customers ? kReceivablePart : kPayablePart;
    const QString word = customers ? QStringLiteral("Pelanggan") : QStringLiteral("Pemasok");
    const QString read =
        customers
            ? QStringLiteral("SELECT kode, nama, perkiraan, status2, nama_sales, termin FROM pelanggan WHERE kode = ?")
            : QStringLiteral("SELECT kode, nama, perkiraan, status2, '', termin FROM pemasok WHERE kode = ?");
    QHash<QString, LinkedAccount> accounts;
    QHash<QString, int> terms;
    // The due vector gets one entry per invoice, in input order, so writeOpening can index it with
    // the same i as the invoice list.
    std::vector<QDate>& due = customers ? c.receivableDue : c.payableDue;
    due.clear();
    QSet<QString> numbers;
    int row = 0;
    for (const OpeningInvoice& inv : invoices) {
        ++row;
        const QString kode = inv.kode.trimmed();
        if (kode.isEmpty()) refuse(QStringLiteral("%1 belum diisi !").arg(boxOf(word, part, row)));
        if (!accounts.contains(textKey(kode))) {
            const QVariantList party = db.firstRow(read, {kode});
            if (party.isEmpty())
                refuse(QStringLiteral("%1 %2 pada %3 %4 tidak ditemukan !").arg(word, kode, part, lineLabel(row)));
            // A party whose status2 reads "ta" is inactive and refused, even though it is on file.
            if (sameText(party[3].toString(), QStringLiteral("ta")))
                refuse(QStringLiteral("%1 %2 pada %3 %4 tidak aktif !").arg(word, kode, part, lineLabel(row)));
            accounts.insert(textKey(kode), requirePartyAccount(db, party,
                                                               customers ? QStringLiteral("piutang pelanggan ")
                                                                         : QStringLiteral("hutang pemasok ")));
            c.names.insert((customers ? QStringLiteral("P:") : QStringLiteral("H:")) + textKey(kode),
                           party[1].toString());
            if (customers) c.salesmen.insert(textKey(kode), party[4].toString());
            terms.insert(textKey(kode), party[5].toInt());
        }
        const QString faktur = inv.noFaktur.trimmed();
        if (faktur.isEmpty())
            refuse(QStringLiteral("%1 belum diisi !").arg(boxOf(QStringLiteral("No. Faktur"), part, row)));
        // The key joins the party and the invoice number. Customer A1 with F-1 twice is refused,
        // while A1 and B2 may both carry F-1.
        if (numbers.contains(textKey(kode) + QLatin1Char('\n') + textKey(faktur)))
            refuse(QStringLiteral("No. Faktur %1 pada %2 %3 sudah ada untuk %4 %5 !")
                       .arg(faktur, part, lineLabel(row), word.toLower(), kode));
        numbers.insert(textKey(kode) + QLatin1Char('\n') + textKey(faktur));
        if (!inv.tanggal.isValid())
            refuse(QStringLiteral("%1 belum diisi !").arg(boxOf(QStringLiteral("Tanggal"), part, row)));
        checkShopDate(boxOf(QStringLiteral("Tanggal"), part, row), inv.tanggal);
        // An invoice dated after the opening day cannot be part of the opening.
        if (inv.tanggal > day)
            refuse(QStringLiteral("%1 sesudah tanggal saldo awal !").arg(boxOf(QStringLiteral("Tanggal"), part, row)));
        // No due date typed: the invoice falls due by its party's terms.
        const QDate jatuhTempo = dueDateByTerms(inv.tanggal, terms.value(textKey(kode)), inv.jatuhTempo);
        checkShopDate(boxOf(QStringLiteral("Jatuh Tempo"), part, row), jatuhTempo);
        due.push_back(jatuhTempo);
        // This check comes after the push, but the refusal throws, so a short due list never
        // reaches writeOpening.
        if (jatuhTempo < inv.tanggal)
            refuse(QStringLiteral("%1 sebelum tanggal faktur !").arg(boxOf(QStringLiteral("Jatuh Tempo"), part, row)));
        const QString amount = boxOf(QStringLiteral("Jumlah"), part, row);
        checkAmount(inv.jumlah, amount);
        if (moneyIsZero(inv.jumlah)) refuse(QStringLiteral("%1 harus lebih dari 0 !").arg(amount));
        const LinkedAccount& account = accounts[textKey(kode)];
        // A receivable debits the customer's account; a payable goes in negative, crediting the
        // supplier's.
        c.lines.add(account.perkiraan, account.deskripsi, customers ? inv.jumlah : -inv.jumlah);
    }
}

// All reads and refusals happen here, before the lock. The result is only valid for the stored
// state it was checked against, which is why writeOpening checks again.
CheckedOpening checkOpening(Database& db, const OpeningBalance& o) {
    CheckedOpening c;
    c.userId = effectiveUser(o.userId);
    if (!o.tanggal.isValid()) refuse(QStringLiteral("Tanggal saldo awal belum diisi !"));
    checkDocumentDates(o.tanggal, QDate(), false);
    // An opening with no line in any of the four parts is refused.
    if (o.stock.empty() && o.receivables.empty() && o.payables.empty() && o.accounts.empty())
        refuse(opening_message::Empty);

    // The capital: a detail account of the capital group on the balance sheet.
    const QString modal = QStringLiteral("Perkiraan Modal");
    if (o.perkiraanModal.trimmed().isEmpty()) refuse(QStringLiteral("%1 belum diisi !").arg(modal));
    c.capital = requireBalanceAccount(db, o.perkiraanModal, modal);
    // Stricter than requireBalanceAccount: the capital must be in coa group MODAL itself, not just
    // any balance-sheet group.
    if (!sameText(db.scalar(QStringLiteral("SELECT grup FROM coa WHERE perkiraan = ?"), {c.capital.perkiraan})
                      .toString()
                      .trimmed(),
                  QStringLiteral("MODAL")))
        refuse(QStringLiteral("Perkiraan Modal (%1) bukan perkiraan kelompok MODAL !").arg(c.capital.perkiraan));

    // The stock: items on file and active, each place of an item once.
    QStringList codes;
    for (const OpeningStockLine& line : o.stock) codes << line.kode.trimmed();
    // All the lines' items are loaded in one go. requireItem then finds each one by code.
    const PostingItems items(db, codes, false);
    QSet<QString> seen;
    QHash<QString, LinkedAccount> inventory;            // by account: each read and checked once
    QHash<QString, std::pair<double, double>> perItem;  // quantity, value
    int row = 0;
    for (const OpeningStockLine& line : o.stock) {
        ++row;
        const QString kode = line.kode.trimmed();
        if (kode.isEmpty())
            refuse(QStringLiteral("%1 belum diisi !").arg(boxOf(QStringLiteral("Kode"), kStockPart, row)));
        const PostingItem& item = requireItem(
            items, kode, row, QStringLiteral("Barang %1 pada Persediaan baris %2 tidak ditemukan !"), false);
        if (!isActiveItem(item))
            refuse(QStringLiteral("Barang %1 pada %2 %3 tidak aktif !").arg(kode, kStockPart, lineLabel(row)));
        // The key is code plus place, so an item may appear once for Gudang and once for Etalase,
        // but not twice in the same place.
        const QString key = textKey(kode) + QLatin1Char('\n') + placeCode(line.place);
        if (seen.contains(key))
            refuse(QStringLiteral("Barang %1 (%2) pada %3 %4 sudah ada di baris lain !")
                       .arg(kode, placeName(line.place), kStockPart, lineLabel(row)));
        seen.insert(key);
        checkQuantity(line.jumlah, boxOf(QStringLiteral("Jumlah"), kStockPart, row));
        checkAmount(line.harga, boxOf(QStringLiteral("Harga"), kStockPart, row));
        // The line's value, such as 10 × 2,500 = 25,000, is size-checked and debited to the item's
        // inventory account.
        const double value = checkAmountSize(line.jumlah * line.harga, boxOf(QStringLiteral("Nilai"), kStockPart, row));
        // Inventory accounts are keyed by account number. Many items sharing one account are read
        // and checked once.
        const QString inventoryKey = textKey(item.inventory.perkiraan);
        if (!inventory.contains(inventoryKey))
            inventory.insert(inventoryKey, requireDetailAccount(db, item.inventory.perkiraan,
                                                                QStringLiteral("persediaan barang ") + item.kode));
        const LinkedAccount& account = inventory[inventoryKey];
        c.lines.add(account.perkiraan, account.deskripsi, value);
        // Quantity and value are summed across both places, giving one average cost per item.
        auto& sum = perItem[textKey(kode)];
        sum.first += line.jumlah;
        sum.second += value;
        c.names.insert(QStringLiteral("B:") + textKey(kode), item.kode);
    }
    // Average cost is total value over total quantity. For example, 10 at 2,000 in Gudang and 30
    // at 3,000 in Etalase give 110,000 / 40 = 2,750.
    for (auto it = perItem.cbegin(); it != perItem.cend(); ++it)
        c.costs.insert(it.key(), it.value().second / it.value().first);

    // Receivables are checked before payables. Each fills its own due list and its own "P:" or
    // "H:" names.
    checkInvoices(db, o.receivables, true, o.tanggal, c);
    checkInvoices(db, o.payables, false, o.tanggal, c);

    // The other accounts: one balance each, on one side, and none that
    // stands for a list: its balance comes in through that list's part.
    const ControlAccounts control(db);
    QSet<QString> named;
    row = 0;
    for (const OpeningAccountLine& line : o.accounts) {
        ++row;
        const QString what = boxOf(QStringLiteral("No. Perkiraan"), kAccountPart, row);
        if (line.perkiraan.trimmed().isEmpty()) refuse(QStringLiteral("%1 belum diisi !").arg(what));
        const LinkedAccount account =
            requireBalanceAccount(db, line.perkiraan, QStringLiteral("pada %1 %2").arg(kAccountPart, lineLabel(row)));
        if (sameText(account.perkiraan, c.capital.perkiraan))
            refuse(QStringLiteral("Perkiraan %1 pada %2 %3 adalah perkiraan modal, yang mengambil sisanya !")
                       .arg(account.perkiraan, kAccountPart, lineLabel(row)));
        // A control account, one that stands for a list, is refused here. The message names the
        // part whose lines make up its balance.
        if (const ControlAccount* listed = control.find(account.perkiraan))
            refuse(QStringLiteral("Perkiraan %1 (%2) pada %3 %4 adalah perkiraan %5: isi saldonya di bagian %6 !")
                       .arg(account.perkiraan, account.deskripsi, kAccountPart, lineLabel(row),
                            controlListName(listed->list).toLower(), controlListName(listed->list)));
        if (named.contains(textKey(account.perkiraan)))
            refuse(QStringLiteral("Perkiraan %1 pada %2 %3 sudah ada di baris lain !")
                       .arg(account.perkiraan, kAccountPart, lineLabel(row)));
        named.insert(textKey(account.perkiraan));
        checkAmount(line.debet, boxOf(QStringLiteral("Debet"), kAccountPart, row));
        checkAmount(line.kredit, boxOf(QStringLiteral("Kredit"), kAccountPart, row));
        // Exactly one side must be filled. Both zero, or both non-zero, is refused.
        if (moneyIsZero(line.debet) == moneyIsZero(line.kredit))
            refuse(QStringLiteral("Isi Debet atau Kredit pada %1 %2, salah satu saja !")
                       .arg(kAccountPart, lineLabel(row)));
        c.lines.add(account.perkiraan, account.deskripsi, line.debet - line.kredit);
    }

    // The totals are computed again from the typed lines with openingTotals, so the screen and the
    // saved capital come from the same formula.
    c.totals = openingTotals(o);
    checkAmountSize(c.totals.stock, QStringLiteral("Total Persediaan"));
    checkAmountSize(c.totals.receivables, QStringLiteral("Total Piutang"));
    checkAmountSize(c.totals.payables, QStringLiteral("Total Hutang"));
    checkAmountSize(c.totals.capital(), QStringLiteral("Modal"));
    return c;
}

// One dsaldo_awal row, holding only the columns the removal needs.
struct StoredLine {
    QString bagian, kode, tempat, nomor;
    double jumlah = 0;
};

// Takes the stored opening out of the books: its stock and card rows, its
// open items, its journal and running totals, and its own rows. Under the
// lock, while the books hold nothing else.
void removeStoredOpening(Database& db) {
    // With no opening stored there is nothing to remove.
    const QVariantList head = db.firstRow(QStringLiteral("SELECT nomor_jurnal FROM saldo_awal"));
    if (head.isEmpty()) return;
    const QString journal = head[0].toString();
    std::vector<StoredLine> lines;
    // Every row is read in full first, so the updates and deletes below run after this query is
    // done.
    db.eachRow(QStringLiteral("SELECT bagian, kode, tempat, nomor, jumlah FROM dsaldo_awal"), {},
               [&lines](const QSqlQuery& q) {
                   lines.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toString(), q.value(4).toDouble()});
               });
    for (const StoredLine& l : lines) {
        if (l.bagian == QLatin1String("B")) {
            // Takes back the quantity the opening added: jumlah_etalase for the shop window ("E"),
            // and jumlah_akhir otherwise.
            db.run(l.tempat == QLatin1String("E")
                       ? QStringLiteral("UPDATE barang SET jumlah_etalase = jumlah_etalase - ? WHERE kode = ?")
                       : QStringLiteral("UPDATE barang SET jumlah_akhir = jumlah_akhir - ? WHERE kode = ?"),
                   {l.jumlah, l.kode});
        } else if (l.bagian == QLatin1String("P")) {
            // A receivable's detail rows go first, then its head, both found by the nomor that
            // writeOpening stored.
            db.run(QStringLiteral("DELETE FROM dtrpiutang WHERE nomor = ?"), {l.nomor});
            db.run(QStringLiteral("DELETE FROM piutang WHERE nomor = ?"), {l.nomor});
        } else if (l.bagian == QLatin1String("H")) {
            db.run(QStringLiteral("DELETE FROM dtrhutang WHERE nomor = ?"), {l.nomor});
            db.run(QStringLiteral("DELETE FROM hutang WHERE nomor = ?"), {l.nomor});
        }
    }
    // The opening's stock card rows carry its journal number as no_ref, as writeOpening set it.
    db.run(QStringLiteral("DELETE FROM keluar_masuk2 WHERE no_ref = ?"), {journal});
    // The exact opposite moves of the posting rule, then the journal goes.
    std::vector<JournalLine> posted;
    // The journal's lines are read before they are deleted, because the reversal needs their
    // amounts.
    db.eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ?"), {journal},
               [&posted](const QSqlQuery& q) {
                   posted.push_back({q.value(0).toString(), QString(), q.value(1).toDouble(), q.value(2).toDouble()});
               });
    for (const JournalLine& l : posted) apply_running_balance(db, l.perkiraan, -l.debet, -l.kredit);
    db.run(QStringLiteral("DELETE FROM djurnal WHERE nomor = ?"), {journal});
    db.run(QStringLiteral("DELETE FROM hjurnal WHERE nomor = ?"), {journal});
    // Every row goes, since the tables hold one opening at most.
    db.run(QStringLiteral("DELETE FROM dsaldo_awal"));
    db.run(QStringLiteral("DELETE FROM saldo_awal"));
}

// The stored opening's id, 0 when none is stored.
qint64 storedOpeningId(Database& db) {
    // The first saldo_awal row is taken as the opening.
    const QVariantList head = db.firstRow(QStringLiteral("SELECT id FROM saldo_awal"));
    return head.isEmpty() ? 0 : head[0].toLongLong();
}

// Refuses a save once the books hold another document, or when the opening
// stored is not the one the screen loaded.
void requireOpenOpening(Database& db, const OpeningBalance& o) {
    if (booksHoldOtherDocuments(db)) throw RuleError(opening_message::Closed, QStringLiteral("Pesan"));
    // The screen carries the id it loaded, and storedOpeningId gives 0 when none is stored. A
    // screen that loaded nothing, while an opening is now stored, is refused.
    if (storedOpeningId(db) != o.loadedId) throw RuleError(opening_message::Changed, QStringLiteral("Pesan"));
}

void writeOpening(Database& db, const OpeningBalance& o, const CheckedOpening& c, SavedOpening& saved) {
    requireOpenOpening(db, o);  // again under the lock: another workstation may have saved meanwhile
    removeStoredOpening(db);

    const QString marker = opening_message::Marker;
    // The header's debit total is every positive line, plus the capital when it is negative,
    // because a negative capital is posted as a debit. For example, stock 100,000 and payables
    // 150,000 give capital −50,000, so the debit total is 100,000 + 50,000 = 150,000.
    double debit = 0;
    for (const AccountSums::Entry& e : c.lines.entries())
        if (e.amount > 0) debit += e.amount;
    // The capital is rounded once. The same value goes to the header total, the capital line and
    // saved.capital.
    const double capital = cleanMoney(roundMoney(c.totals.capital()));
    if (capital < 0) debit -= capital;
    JournalWriter journal(
        db, documentJournal(o.tanggal, marker, marker, roundMoney(debit), journal_kind::Opening, c.userId),
        LineMerge::Never);
    // The journal number becomes the stock moves' noRef and saldo_awal.nomor_jurnal. That is how
    // removeStoredOpening and booksHoldOtherDocuments recognise the opening's rows.
    saved.journal = journal.nomor();
    for (const AccountSums::Entry& e : c.lines.entries()) addSigned(journal, {e.perkiraan, e.deskripsi}, e.amount);
    // The capital is posted with the opposite sign: positive capital is a credit, negative capital
    // a debit. This balances the other lines.
    addSigned(journal, c.capital, -capital);
    const PostedJournal posted = journal.finish();
    saved.capital = capital;
    saved.debit = posted.debit;

    db.run(
        QStringLiteral("INSERT INTO saldo_awal (tanggal, perkiraan_modal, nomor_jurnal, user_id) VALUES (?, ?, ?, ?)"),
        {isoDate(o.tanggal), c.capital.perkiraan, saved.journal, c.userId});
    // The new id is read back with the same query. After the removal above this is the only
    // saldo_awal row.
    saved.id = storedOpeningId(db);
    // Which columns a row fills depends on bagian. B fills kode, tempat, jumlah and harga; P and H
    // fill no_faktur, the dates, jumlah and nomor; L fills debet and kredit.
    const QString insertLine = QStringLiteral(
        "INSERT INTO dsaldo_awal (bagian, kode, tempat, no_faktur, tanggal, jatuh_tempo, jumlah, harga, debet, "
        "kredit, nomor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

    // The stock, each item and place with its card row, at the cost typed.
    std::vector<std::pair<QString, qint64>> openingRows;
    for (const OpeningStockLine& line : o.stock) {
        // The code as barang writes it, taken from the names gathered by checkOpening.
        const QString kode = c.names.value(QStringLiteral("B:") + textKey(line.kode));
        StockMovement m;
        m.kode = kode;
        m.tanggal = o.tanggal;
        m.noRef = saved.journal;
        m.party = marker;
        m.quantity = line.jumlah;
        m.price = line.harga;
        m.direction = StockDirection::In;
        // Each line's value is rounded, the same way openingTotals rounds it.
        m.total = roundMoney(line.jumlah * line.harga);
        openingRows.emplace_back(
            kode,
            moveStock(db, m, line.place == OpeningPlace::ShopWindow ? StockPlace::ShopWindow : StockPlace::Warehouse)
                .id);
        db.run(insertLine, {QStringLiteral("B"), kode, placeCode(line.place), QVariant(), QVariant(), QVariant(),
                            line.jumlah, line.harga, 0.0, 0.0, QVariant()});
    }
    // Each item's hpp becomes the average cost worked out in checkOpening, once all its moves are
    // in.
    for (auto it = c.costs.cbegin(); it != c.costs.cend(); ++it)
        db.run(QStringLiteral("UPDATE barang SET hpp = ? WHERE kode = ?"),
               {it.value(), c.names.value(QStringLiteral("B:") + it.key())});
    // The goods' card rows keep the cost the opening leaves.
    for (const auto& [kode, rowId] : openingRows)
        keepStockCardCost(db, rowId,
                          db.scalar(QStringLiteral("SELECT hpp FROM barang WHERE kode = ?"), {kode}).toDouble());

    // The open items, as a credit sale and a credit purchase open them.
    for (size_t i = 0; i < o.receivables.size(); ++i) {
        const OpeningInvoice& inv = o.receivables[i];
        const QString kode = inv.kode.trimmed();
        SaleReceivable r;
        r.kodePelanggan = kode;
        r.namaPelanggan = c.names.value(QStringLiteral("P:") + textKey(kode));
        // The invoice number serves both as the sale reference and as the line reference.
        r.noRefSale = r.noRefLine = inv.noFaktur.trimmed();
        r.sales = c.salesmen.value(textKey(kode));
        r.tanggal = inv.tanggal;
        r.jatuhTempo = c.receivableDue[i];
        r.keterangan = marker;
        r.amount = inv.jumlah;
        r.userId = c.userId;
        // The nomor returned is stored in dsaldo_awal.nomor. removeStoredOpening and
        // booksHoldOtherDocuments find this receivable by it.
        const QString nomor = simpanpiutang(db, r);
        markPartyUsed(db, DocumentParty::Customer, kode);
        db.run(insertLine, {QStringLiteral("P"), kode, QVariant(), r.noRefSale, isoDate(inv.tanggal),
                            isoDate(r.jatuhTempo), inv.jumlah, 0.0, 0.0, 0.0, nomor});
    }
    for (size_t i = 0; i < o.payables.size(); ++i) {
        const OpeningInvoice& inv = o.payables[i];
        const QString kode = inv.kode.trimmed();
        SupplierPayable p;
        p.kodePemasok = kode;
        p.namaPemasok = c.names.value(QStringLiteral("H:") + textKey(kode));
        p.noRef = inv.noFaktur.trimmed();
        p.keterangan = marker;
        p.tanggal = inv.tanggal;
        p.jatuhTempo = c.payableDue[i];
        p.amount = inv.jumlah;
        p.userId = c.userId;
        const QString nomor = writeSupplierPayable(db, p);
        // The payable's head and its line are written as two separate steps. The invoice number is
        // used as both references.
        writeSupplierPayableLine(db, nomor, p, p.noRef, p.noRef);
        markPartyUsed(db, DocumentParty::Supplier, kode);
        db.run(insertLine, {QStringLiteral("H"), kode, QVariant(), p.noRef, isoDate(inv.tanggal), isoDate(p.jatuhTempo),
                            inv.jumlah, 0.0, 0.0, 0.0, nomor});
    }
    // Account lines only record what was typed. Their balances are already in the journal.
    for (const OpeningAccountLine& line : o.accounts)
        db.run(insertLine, {QStringLiteral("L"), line.perkiraan.trimmed(), QVariant(), QVariant(), QVariant(),
                            QVariant(), 0.0, 0.0, line.debet, line.kredit, QVariant()});
    // The first-run checklist's row "mengisi saldo awal" is done.
    markSetupStep(db, QStringLiteral("saldoawal"));
}

}  // namespace

// For example, stock 100, receivables 50, other debits 20, payables 30 and other credits 10 give
// capital 130. A negative result is posted as a debit.
double OpeningTotals::capital() const { return stock + receivables + debit - payables - credit; }

OpeningTotals openingTotals(const OpeningBalance& o) {
    OpeningTotals t;
    for (const OpeningStockLine& l : o.stock) t.stock += roundMoney(l.jumlah * l.harga);
    for (const OpeningInvoice& i : o.receivables) t.receivables += i.jumlah;
    for (const OpeningInvoice& i : o.payables) t.payables += i.jumlah;
    for (const OpeningAccountLine& l : o.accounts) {
        t.debit += l.debet;
        t.credit += l.kredit;
    }
    return t;
}

// Returns the first MODAL detail account, with "Modal Disetor" ahead of the others and then by
// number. The current year's profit account is skipped. The result is empty when none is left.
QString defaultCapitalAccount(Database& db) {
    // The year's profit is passed over here, not in the query: without the
    // "rl" link its number is empty, bound as NULL, and "<> NULL" would pass
    // over every account.
    const QString profit = currentYearProfitAccount(db);
    QString found;
    db.eachRow(QStringLiteral("SELECT perkiraan FROM coa WHERE grup = 'MODAL' AND tingkat = 'D' "
                              "ORDER BY CASE WHEN deskripsi = 'Modal Disetor' THEN 0 ELSE 1 END, perkiraan"),
               {}, [&](const QSqlQuery& q) {
                   if (found.isEmpty() && !sameText(q.value(0).toString(), profit)) found = q.value(0).toString();
               });
    return found;
}

std::optional<OpeningBalance> storedOpening(Database& db) {
    const QVariantList head =
        db.firstRow(QStringLiteral("SELECT tanggal, perkiraan_modal, user_id, id FROM saldo_awal"));
    if (head.isEmpty()) return std::nullopt;
    OpeningBalance o;
    // Dates are stored as ISO text. A row that fails to parse gives an invalid QDate.
    o.tanggal = QDate::fromString(head[0].toString(), Qt::ISODate);
    o.perkiraanModal = head[1].toString();
    o.userId = head[2].toString();
    o.loadedId = head[3].toLongLong();
    db.eachRow(QStringLiteral("SELECT bagian, kode, tempat, no_faktur, tanggal, jatuh_tempo, jumlah, harga, debet, "
                              "kredit, nomor FROM dsaldo_awal ORDER BY id"),
               {}, [&o](const QSqlQuery& q) {
                   const QString bagian = q.value(0).toString();
                   if (bagian == QLatin1String("B")) {
                       o.stock.push_back({q.value(1).toString(),
                                          q.value(2).toString() == QLatin1String("E") ? OpeningPlace::ShopWindow
                                                                                      : OpeningPlace::Warehouse,
                                          q.value(6).toDouble(), q.value(7).toDouble()});
                   } else if (bagian == QLatin1String("L")) {
                       o.accounts.push_back({q.value(1).toString(), q.value(8).toDouble(), q.value(9).toDouble()});
                   } else {
                       // Rows marked P become receivables, and any other bagian besides B and L is
                       // read as a payable. Rows keep the order of dsaldo_awal.id.
                       OpeningInvoice inv{q.value(1).toString(),
                                          q.value(3).toString(),
                                          QDate::fromString(q.value(4).toString(), Qt::ISODate),
                                          QDate::fromString(q.value(5).toString(), Qt::ISODate),
                                          q.value(6).toDouble(),
                                          q.value(10).toString()};
                       (bagian == QLatin1String("P") ? o.receivables : o.payables).push_back(inv);
                   }
               });
    return o;
}

// Answers true as soon as one kind of foreign row exists: a journal with a non-zero line other
// than the opening's own journal; a stock card row with no no_ref or a foreign one; a receivable
// or payable not listed in dsaldo_awal; or a pending count difference.
bool booksHoldOtherDocuments(Database& db) {
    // The opening's own rows are told apart by what it stored (its journal,
    // its open items), never by a number bound from it: with no opening
    // stored that number would be NULL, and "<> NULL" holds for no row.
    const auto any = [&db](const QString& sql) { return !db.firstRow(sql).isEmpty(); };
    // A journal counts only when it moves the books: one without lines, or
    // with lines of 0 only, leaves every balance as the opening set it.
    return any(QStringLiteral("SELECT 1 FROM hjurnal h WHERE NOT EXISTS "
                              "(SELECT 1 FROM saldo_awal s WHERE s.nomor_jurnal = h.nomor) AND EXISTS "
                              "(SELECT 1 FROM djurnal d WHERE d.nomor = h.nomor AND "
                              "(COALESCE(d.debet, 0) <> 0 OR COALESCE(d.kredit, 0) <> 0)) LIMIT 1")) ||
           any(QStringLiteral("SELECT 1 FROM keluar_masuk2 k WHERE k.no_ref IS NULL OR NOT EXISTS "
                              "(SELECT 1 FROM saldo_awal s WHERE s.nomor_jurnal = k.no_ref) LIMIT 1")) ||
           any(QStringLiteral("SELECT 1 FROM piutang p WHERE NOT EXISTS (SELECT 1 FROM dsaldo_awal d "
                              "WHERE d.bagian = 'P' AND d.nomor = p.nomor) LIMIT 1")) ||
           any(QStringLiteral("SELECT 1 FROM hutang h WHERE NOT EXISTS (SELECT 1 FROM dsaldo_awal d "
                              "WHERE d.bagian = 'H' AND d.nomor = h.nomor) LIMIT 1")) ||
           // A count stored and waiting to be posted: its difference was
           // taken against the stock before the opening, and posted after
           // it would count the opening's stock twice.
           any(QStringLiteral("SELECT 1 FROM barang WHERE COALESCE(beda, 0) <> 0 OR COALESCE(beda_e, 0) <> 0 "
                              "LIMIT 1"));
}

// The right check and the open check come before checkOpening, so a closed or changed opening is
// refused before any line is examined.
SavedOpening saveOpeningBalance(Database& db, const OpeningBalance& opening) {
    requireRight(db, Action::SaveOpeningBalance, effectiveUser(opening.userId));
    requireOpenOpening(db, opening);
    const CheckedOpening checked = checkOpening(db, opening);
    SavedOpening saved;
    // The checked result is made before the lock and is only read inside it. All writes happen
    // through `work` inside runLockedSave.
    runLockedSave(db, {QStringLiteral("Pesan"), opening_message::Failure, true, false, true},
                  [&](Database& work) { writeOpening(work, opening, checked, saved); });
    return saved;
}

}  // namespace bx
