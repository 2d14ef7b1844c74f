/*
 * Writes the opening-balance template workbook and reads a filled one back into the four parts of
 * an OpeningBalance. readOpeningFile finds each sheet by name and hands it to readStock,
 * readInvoices (once for customers, once for suppliers) or readAccounts. Each of these walks the
 * lines from opening_sheet::FirstLine through SheetRow and adds every refusal to one shared fault
 * list, while a FirstRows catches repeats within its sheet. Any fault at all empties the whole
 * opening, so the caller gets either every part or only the faults, never a partial mix.
 */
#include "opening/opening_file.h"

#include "core/database.h"
#include "core/document_checks.h"
#include "ledger/account_list.h"
#include "ledger/accounts.h"
#include "ledger/control_accounts.h"
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "masterdata/items.h"
#include "masterdata/parties.h"
#include "masterdata/posting_items.h"
#include "platform/format.h"
#include "platform/sheet_rows.h"
#include "platform/values.h"
#include "platform/xlsx_export.h"
#include "platform/xlsx_import.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <cmath>

namespace bx {

namespace {

// Gives the four template sheets one shape, so only their name and columns differ.
SheetExport sheetOf(const QString& name, std::vector<SheetColumn> columns) {
    SheetExport s;
    s.sheetName = name;
    s.title = QStringLiteral("Saldo Awal - %1").arg(name);
    s.columns = std::move(columns);
    s.headingRow = 1;
    s.autoFormat = true;
    return s;
}

// Both invoice sheets share these six columns, with only the first heading naming the party;
// readInvoices reads columns 1, 3, 4, 5 and 6 and ignores the name in column 2.
std::vector<SheetColumn> invoiceColumns(const QString& party) {
    return {{QStringLiteral("Kode ") + party, CellType::Text, 14}, {QStringLiteral("Nama"), CellType::Text, 30},
            {QStringLiteral("No. Faktur"), CellType::Text, 16},    {QStringLiteral("Tanggal"), CellType::Date, 12},
            {QStringLiteral("Jatuh Tempo"), CellType::Date, 12},   {QStringLiteral("Jumlah"), CellType::Standard, 18}};
}

// How the figures of a line are taken: as the opening's boxes and its save
// take them (quantities to four decimals up to 999,999,999, amounts to the sen
// up to 999,999,999,999.99, neither below 0).
NumberRule quantityRule() {
    NumberRule rule;
    rule.decimals = kQuantityDecimals;
    rule.max = kMaxQuantity;
    return rule;
}

// readAccounts passes true, so an account's unused side may stay empty; the stock cost and the
// invoice amount pass false.
NumberRule amountRule(bool emptyIsZero) {
    NumberRule rule;
    rule.decimals = kAmountDecimals;
    rule.emptyIsZero = emptyIsZero;
    rule.max = kMaxAmount;
    return rule;
}

// Remembers the row each key was first seen in; the row a key was seen in
// before, or 0 when it is new.
class FirstRows {
public:
    // Example: seen("A", 5) stores 5 and returns 0; a later seen("A", 9) returns 5 and keeps 5, so
    // a third copy is also reported against row 5. Sheet rows start at 3, so 0 can only mean the
    // key is new.
    int seen(const QString& key, int row) {
        const auto it = m_rows.constFind(key);
        if (it != m_rows.cend()) return it.value();
        m_rows.insert(key, row);
        return 0;
    }

private:
    QHash<QString, int> m_rows;
};

// Reads code (column 1), place (3), quantity (4) and cost (5); the item name in column 2 is not
// read.
void readStock(Database& db, const WorkbookSheet& sheet, std::vector<OpeningStockLine>& out, QStringList& faults) {
    const QString kode = QStringLiteral("Kode");
    FirstRows places;
    const std::vector<int> rows = sheetRows(sheet, opening_sheet::FirstLine);
    // The items of the sheet read in one go, active as the save takes them.
    QStringList codes;
    // A first pass only gathers the codes, so that one PostingItems lookup serves every row.
    for (int row : rows) codes << SheetRow(sheet, row, faults).text(1);
    const PostingItems items(db, codes, false);
    for (int row : rows) {
        SheetRow line(sheet, row, faults);
        // The template lists every active item with a place and a cost but no quantity, so the
        // rows the shop leaves untouched are skipped here.
        if (line.empty({4})) continue;  // a listed item left without a quantity
        OpeningStockLine s;
        s.kode = line.required(1, kode);
        // Once the code itself has failed, the item lookup is skipped, so an empty code gets one
        // fault rather than two.
        const PostingItem* item = line.failed() ? nullptr : items.find(s.kode);
        if (!line.failed() && (!item || !isActiveItem(*item)))
            line.fault(1, kode, QStringLiteral("barang %1 tidak ditemukan atau tidak aktif").arg(s.kode));
        const QString place = line.text(3);
        // An empty place counts as the warehouse, as the template fills in "Gudang".
        if (place.isEmpty() || sameText(place, QStringLiteral("Gudang")))
            s.place = OpeningPlace::Warehouse;
        else if (sameText(place, QStringLiteral("Etalase")))
            s.place = OpeningPlace::ShopWindow;
        else
            line.fault(3, QStringLiteral("Tempat"), QStringLiteral("\"%1\" bukan Gudang atau Etalase").arg(place));
        s.jumlah = line.number(4, QStringLiteral("Jumlah"), quantityRule());
        s.harga = line.number(5, QStringLiteral("Harga Pokok"), amountRule(false));
        // A line with any fault is dropped here, as is a quantity typed as 0, which is dropped
        // without a fault.
        if (line.failed() || s.jumlah == 0) continue;
        // The line's value must also fit an amount: 1,000,000 units at 2,000,000 each come to
        // 2,000,000,000,000, which is above the 999,999,999,999.99 limit and is refused on the
        // cost column.
        if (std::abs(s.jumlah * s.harga) > kMaxAmount) {
            line.fault(5, QStringLiteral("Harga Pokok"),
                       QStringLiteral("nilai %1 x %2 melebihi %3")
                           .arg(formatQuantity(s.jumlah), formatStandard(s.harga), formatStandard(kMaxAmount)));
            continue;
        }
        const bool window = s.place == OpeningPlace::ShopWindow;
        // The key joins the normalized code with the place, so an item may appear once in the
        // warehouse and once in the shop window. Only rows that passed every other check are
        // recorded, so a repeat of a faulty row is not reported as a repeat.
        if (const int first =
                places.seen(textKey(s.kode) + (window ? QStringLiteral("\nE") : QStringLiteral("\nG")), row)) {
            line.fault(1, kode,
                       QStringLiteral("barang %1 di %2 sudah ada di baris %3")
                           .arg(s.kode, window ? QStringLiteral("Etalase") : QStringLiteral("Gudang"))
                           .arg(first));
            continue;
        }
        out.push_back(s);
    }
}

// The same reader serves both sheets; `customers` chooses the party kind and the wording of the
// column label and the messages.
void readInvoices(Database& db, const WorkbookSheet& sheet, bool customers, std::vector<OpeningInvoice>& out,
                  QStringList& faults) {
    const QString kode = customers ? QStringLiteral("Kode Pelanggan") : QStringLiteral("Kode Pemasok");
    const QString faktur = QStringLiteral("No. Faktur");
    const QString word = customers ? QStringLiteral("pelanggan") : QStringLiteral("pemasok");
    FirstRows numbers;
    for (int row : sheetRows(sheet, opening_sheet::FirstLine)) {
        SheetRow line(sheet, row, faults);
        // A row is skipped only when all five read columns are empty; a row holding only a name in
        // column 2 is ignored.
        if (line.empty({1, 3, 4, 5, 6})) continue;
        OpeningInvoice inv;
        inv.kode = line.required(1, kode);
        if (!line.failed() && !readActiveParty(db, customers ? PartyKind::Customer : PartyKind::Supplier, inv.kode))
            line.fault(1, kode, QStringLiteral("%1 %2 tidak ditemukan atau tidak aktif").arg(word, inv.kode));
        inv.noFaktur = line.required(3, faktur);
        inv.tanggal = line.date(4, QStringLiteral("Tanggal"));
        // Left empty, the invoice falls due by the party's terms.
        inv.jatuhTempo = line.date(5, QStringLiteral("Jatuh Tempo"), false);
        // The due date is compared only when it was read; an empty one stays invalid and is not
        // checked.
        if (!line.failed() && inv.jatuhTempo.isValid() && inv.jatuhTempo < inv.tanggal)
            line.fault(
                5, QStringLiteral("Jatuh Tempo"),
                QStringLiteral("%1 sebelum tanggal faktur %2").arg(showDate(inv.jatuhTempo), showDate(inv.tanggal)));
        inv.jumlah = line.number(6, QStringLiteral("Jumlah"), amountRule(false));
        // An amount of 0 is refused here rather than skipped, because the row already holds other
        // data.
        if (!line.failed() && moneyIsZero(inv.jumlah))
            line.fault(6, QStringLiteral("Jumlah"), QStringLiteral("harus lebih dari 0"));
        if (line.failed()) continue;
        // The key is the party plus the invoice number, so two parties may use the same number.
        if (const int first = numbers.seen(textKey(inv.kode) + QLatin1Char('\n') + textKey(inv.noFaktur), row)) {
            line.fault(
                3, faktur,
                QStringLiteral("%1 untuk %2 %3 sudah ada di baris %4").arg(inv.noFaktur, word, inv.kode).arg(first));
            continue;
        }
        out.push_back(inv);
    }
}

// Reads account (column 1), debit (3) and credit (4); the name in column 2 is not read.
void readAccounts(Database& db, const WorkbookSheet& sheet, std::vector<OpeningAccountLine>& out, QStringList& faults) {
    const QString number = QStringLiteral("No. Perkiraan");
    FirstRows accounts;
    // The accounts this part takes (its picker's list): an account that
    // stands for a list, the year's profit or a result account is named here
    // by its sheet and row, not later by the save's line.
    QSet<QString> takes;
    // The same list the template writes, so an account the template offered is accepted here.
    for (const PickAccount& p : filterAccounts(db, AccountFilter::OtherBalances)) takes.insert(textKey(p.perkiraan));
    const ControlAccounts control(db);
    for (int row : sheetRows(sheet, opening_sheet::FirstLine)) {
        SheetRow line(sheet, row, faults);
        if (line.empty({3, 4})) continue;  // a listed account without a balance
        OpeningAccountLine a;
        a.perkiraan = line.required(1, number);
        if (!line.failed() && !detailAccountOf(db, a.perkiraan))
            line.fault(1, number,
                       QStringLiteral("perkiraan %1 tidak ditemukan atau bukan perkiraan detail").arg(a.perkiraan));
        // Only an account outside that list reaches here. A control account is sent to the sheet
        // of its own list; any other account gets the general balance-sheet message.
        if (!line.failed() && !takes.contains(textKey(a.perkiraan))) {
            if (const ControlAccount* listed = control.find(a.perkiraan))
                line.fault(
                    1, number,
                    QStringLiteral("perkiraan %1 adalah perkiraan %2: isi saldonya di sheet %3")
                        .arg(a.perkiraan, controlListName(listed->list).toLower(), controlListName(listed->list)));
            else
                line.fault(1, number,
                           QStringLiteral("perkiraan %1 bukan perkiraan neraca (AKTIVA, HUTANG atau MODAL) yang diisi "
                                          "di sheet ini; laba tahun berjalan diisi oleh transaksi")
                               .arg(a.perkiraan));
        }
        a.debet = line.number(3, QStringLiteral("Debet"), amountRule(true));
        a.kredit = line.number(4, QStringLiteral("Kredit"), amountRule(true));
        // A line with both sides zero is passed over without a fault; a line with both sides
        // filled is refused on the Kredit column.
        if (line.failed() || (moneyIsZero(a.debet) && moneyIsZero(a.kredit))) continue;
        if (!moneyIsZero(a.debet) && !moneyIsZero(a.kredit)) {
            line.fault(4, QStringLiteral("Kredit"), QStringLiteral("isi Debet atau Kredit, salah satu saja"));
            continue;
        }
        if (const int first = accounts.seen(textKey(a.perkiraan), row)) {
            line.fault(1, number, QStringLiteral("perkiraan %1 sudah ada di baris %2").arg(a.perkiraan).arg(first));
            continue;
        }
        out.push_back(a);
    }
}

}  // namespace

// The stock sheet is pre-filled with each item whose status is empty or not 'Tidak Aktif': its
// code, its name, "Gudang", an empty quantity and its purchase price as the cost.
void writeOpeningTemplate(Database& db, const QString& path) {
    SheetExport stock = sheetOf(opening_sheet::Stock, {{QStringLiteral("Kode"), CellType::Text, 14},
                                                       {QStringLiteral("Nama Barang"), CellType::Text, 34},
                                                       {QStringLiteral("Tempat"), CellType::Text, 10},
                                                       {QStringLiteral("Jumlah"), CellType::Standard, 14},
                                                       {QStringLiteral("Harga Pokok"), CellType::Standard, 18}});
    db.eachRow(QStringLiteral("SELECT kode, nama, harga_beli FROM barang WHERE Status IS NULL OR Status <> "
                              "'Tidak Aktif' ORDER BY kode"),
               {}, [&stock](const QSqlQuery& q) {
                   stock.rows.push_back({q.value(0), q.value(1), QStringLiteral("Gudang"), QVariant(), q.value(2)});
               });
    SheetExport accounts = sheetOf(opening_sheet::Accounts, {{QStringLiteral("No. Perkiraan"), CellType::Text, 14},
                                                             {QStringLiteral("Nama Perkiraan"), CellType::Text, 34},
                                                             {QStringLiteral("Debet"), CellType::Standard, 18},
                                                             {QStringLiteral("Kredit"), CellType::Standard, 18}});
    // The accounts its part takes (the picker's list), but the capital's.
    const QString capital = defaultCapitalAccount(db);
    // The capital account takes the rest of the balance, so it is left off the sheet the shop
    // fills.
    for (const PickAccount& a : filterAccounts(db, AccountFilter::OtherBalances))
        if (!sameText(a.perkiraan, capital))
            accounts.rows.push_back({a.perkiraan, a.deskripsi, QVariant(), QVariant()});
    // The two invoice sheets are written with headings only and no rows.
    writeXlsx(path, std::vector<SheetExport>{
                        stock, sheetOf(opening_sheet::Receivables, invoiceColumns(QStringLiteral("Pelanggan"))),
                        sheetOf(opening_sheet::Payables, invoiceColumns(QStringLiteral("Pemasok"))), accounts});
}

OpeningFromFile readOpeningFile(Database& db, const QString& path, const WorkSteps& steps) {
    OpeningFromFile out;
    const std::vector<WorkbookSheet> sheets = readXlsx(path, steps);
    // A missing sheet adds a fault and returns null, so that part is skipped while the other
    // sheets are still read and their faults still gathered.
    const auto sheetNamed = [&](const QString& name) -> const WorkbookSheet* {
        for (const WorkbookSheet& s : sheets)
            if (sameText(s.name, name)) return &s;
        out.faults << QStringLiteral("Sheet %1 tidak ada di file").arg(name);
        return nullptr;
    };
    if (const WorkbookSheet* sheet = sheetNamed(opening_sheet::Stock))
        readStock(db, *sheet, out.opening.stock, out.faults);
    if (const WorkbookSheet* sheet = sheetNamed(opening_sheet::Receivables))
        readInvoices(db, *sheet, true, out.opening.receivables, out.faults);
    if (const WorkbookSheet* sheet = sheetNamed(opening_sheet::Payables))
        readInvoices(db, *sheet, false, out.opening.payables, out.faults);
    if (const WorkbookSheet* sheet = sheetNamed(opening_sheet::Accounts))
        readAccounts(db, *sheet, out.opening.accounts, out.faults);
    // Even one fault drops every part read, so nothing from a faulty file reaches the screen.
    if (!out.faults.isEmpty()) out.opening = OpeningBalance{};
    return out;
}

}  // namespace bx
