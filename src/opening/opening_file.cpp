#include "opening/opening_file.h"

#include "core/database.h"
#include "ledger/account_list.h"
#include "ledger/accounts.h"
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "masterdata/items.h"
#include "masterdata/parties.h"
#include "platform/format.h"
#include "platform/values.h"
#include "platform/xlsx_export.h"
#include "platform/xlsx_import.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace bx {

namespace {

SheetExport sheetOf(const QString& name, std::vector<SheetColumn> columns) {
    SheetExport s;
    s.sheetName = name;
    s.title = QStringLiteral("Saldo Awal - %1").arg(name);
    s.columns = std::move(columns);
    s.headingRow = 1;
    s.autoFormat = true;
    return s;
}

std::vector<SheetColumn> invoiceColumns(const QString& party) {
    return {{QStringLiteral("Kode ") + party, CellType::Text, 14}, {QStringLiteral("Nama"), CellType::Text, 30},
            {QStringLiteral("No. Faktur"), CellType::Text, 16},    {QStringLiteral("Tanggal"), CellType::Date, 12},
            {QStringLiteral("Jatuh Tempo"), CellType::Date, 12},   {QStringLiteral("Jumlah"), CellType::Standard, 18}};
}

// One line of a sheet, read cell by cell; the first fault is kept.
class Line {
public:
    Line(const WorkbookSheet& sheet, int row, QStringList& faults) : m_sheet(sheet), m_row(row), m_faults(faults) {}

    bool empty(std::initializer_list<int> columns) const {
        for (int c : columns)
            if (m_sheet.cell(m_row, c).isValid()) return false;
        return true;
    }
    QString text(int column) const {
        const QVariant v = m_sheet.cell(m_row, column);
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            if (d == std::floor(d) && std::abs(d) < 1e15) return QString::number(qint64(d));
        }
        return v.toString().trimmed();
    }
    QString required(int column, const QString& caption) {
        const QString t = text(column);
        if (t.isEmpty()) fault(QStringLiteral("%1 belum diisi").arg(caption));
        return t;
    }
    // A number as the spreadsheet keeps it, or a text in the program's format.
    double number(int column, const QString& caption, bool emptyIsZero) {
        const QVariant v = m_sheet.cell(m_row, column);
        if (!v.isValid()) {
            if (!emptyIsZero) fault(QStringLiteral("%1 belum diisi").arg(caption));
            return 0;
        }
        if (v.typeId() == QMetaType::Double) return v.toDouble();
        const QString text = v.toString().trimmed();
        if (readsTwoWays(text)) {
            const auto [one, other] = twoReadings(text);
            fault(QStringLiteral("%1 \"%2\" dapat dibaca dua cara (%3 atau %4)").arg(caption, text, one, other));
            return 0;
        }
        const std::optional<double> parsed = parseTyped(text);
        if (!parsed) fault(QStringLiteral("%1 \"%2\" bukan angka").arg(caption, text));
        return parsed.value_or(0);
    }
    // A date cell, or a text dd/mm/yyyy.
    QDate date(int column, const QString& caption) {
        const QVariant v = m_sheet.cell(m_row, column);
        if (!v.isValid()) {
            fault(QStringLiteral("%1 belum diisi").arg(caption));
            return {};
        }
        QDate d;
        if (v.typeId() == QMetaType::Double) {
            d = spreadsheetDate(v.toDouble());
        } else {
            static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
            const QRegularExpressionMatch m = pattern.match(v.toString().trimmed());
            if (m.hasMatch()) d = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        }
        if (!d.isValid()) fault(QStringLiteral("%1 \"%2\" bukan tanggal (dd/mm/yyyy)").arg(caption, v.toString()));
        return d;
    }
    void fault(const QString& why) {
        if (!m_failed) m_faults << QStringLiteral("Sheet %1 baris %2: %3").arg(m_sheet.name).arg(m_row).arg(why);
        m_failed = true;
    }
    bool failed() const { return m_failed; }

private:
    const WorkbookSheet& m_sheet;
    int m_row;
    QStringList& m_faults;
    bool m_failed = false;
};

void readInvoices(Database& db, const WorkbookSheet& sheet, bool customers, std::vector<OpeningInvoice>& out,
                  QStringList& faults) {
    for (int row = opening_sheet::FirstLine; row <= sheet.lastRow(); ++row) {
        Line line(sheet, row, faults);
        if (line.empty({1, 3, 4, 5, 6})) continue;
        OpeningInvoice inv;
        inv.kode = line.required(1, customers ? QStringLiteral("Kode Pelanggan") : QStringLiteral("Kode Pemasok"));
        if (!line.failed() && !readActiveParty(db, customers ? PartyKind::Customer : PartyKind::Supplier, inv.kode))
            line.fault(QStringLiteral("%1 %2 tidak ditemukan atau tidak aktif")
                           .arg(customers ? QStringLiteral("pelanggan") : QStringLiteral("pemasok"), inv.kode));
        inv.noFaktur = line.required(3, QStringLiteral("No. Faktur"));
        inv.tanggal = line.date(4, QStringLiteral("Tanggal"));
        inv.jatuhTempo = line.date(5, QStringLiteral("Jatuh Tempo"));
        inv.jumlah = line.number(6, QStringLiteral("Jumlah"), false);
        if (!line.failed()) out.push_back(inv);
    }
}

}  // namespace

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
    for (const PickAccount& a : filterAccounts(db, AccountFilter::OtherBalances))
        if (!sameText(a.perkiraan, capital))
            accounts.rows.push_back({a.perkiraan, a.deskripsi, QVariant(), QVariant()});
    writeXlsx(path, std::vector<SheetExport>{
                        stock, sheetOf(opening_sheet::Receivables, invoiceColumns(QStringLiteral("Pelanggan"))),
                        sheetOf(opening_sheet::Payables, invoiceColumns(QStringLiteral("Pemasok"))), accounts});
}

OpeningFromFile readOpeningFile(Database& db, const QString& path) {
    OpeningFromFile out;
    const std::vector<WorkbookSheet> sheets = readXlsx(path);
    const auto sheetNamed = [&](const QString& name) -> const WorkbookSheet* {
        for (const WorkbookSheet& s : sheets)
            if (sameText(s.name, name)) return &s;
        out.faults << QStringLiteral("Sheet %1 tidak ada di file").arg(name);
        return nullptr;
    };
    if (const WorkbookSheet* sheet = sheetNamed(opening_sheet::Stock)) {
        for (int row = opening_sheet::FirstLine; row <= sheet->lastRow(); ++row) {
            Line line(*sheet, row, out.faults);
            if (line.empty({4})) continue;  // a listed item left without a quantity
            OpeningStockLine s;
            s.kode = line.required(1, QStringLiteral("Kode"));
            if (!line.failed() && !readActiveItem(db, s.kode))
                line.fault(QStringLiteral("barang %1 tidak ditemukan atau tidak aktif").arg(s.kode));
            const QString place = line.text(3);
            if (place.isEmpty() || sameText(place, QStringLiteral("Gudang")))
                s.place = OpeningPlace::Warehouse;
            else if (sameText(place, QStringLiteral("Etalase")))
                s.place = OpeningPlace::ShopWindow;
            else
                line.fault(QStringLiteral("Tempat \"%1\" bukan Gudang atau Etalase").arg(place));
            s.jumlah = line.number(4, QStringLiteral("Jumlah"), false);
            s.harga = line.number(5, QStringLiteral("Harga Pokok"), false);
            if (!line.failed() && s.jumlah != 0) out.opening.stock.push_back(s);
        }
    }
    if (const WorkbookSheet* sheet = sheetNamed(opening_sheet::Receivables))
        readInvoices(db, *sheet, true, out.opening.receivables, out.faults);
    if (const WorkbookSheet* sheet = sheetNamed(opening_sheet::Payables))
        readInvoices(db, *sheet, false, out.opening.payables, out.faults);
    if (const WorkbookSheet* sheet = sheetNamed(opening_sheet::Accounts)) {
        for (int row = opening_sheet::FirstLine; row <= sheet->lastRow(); ++row) {
            Line line(*sheet, row, out.faults);
            if (line.empty({3, 4})) continue;  // a listed account without a balance
            OpeningAccountLine a;
            a.perkiraan = line.required(1, QStringLiteral("No. Perkiraan"));
            if (!line.failed() && !detailAccountOf(db, a.perkiraan))
                line.fault(QStringLiteral("perkiraan %1 tidak ditemukan atau bukan perkiraan detail").arg(a.perkiraan));
            a.debet = line.number(3, QStringLiteral("Debet"), true);
            a.kredit = line.number(4, QStringLiteral("Kredit"), true);
            if (!line.failed()) out.opening.accounts.push_back(a);
        }
    }
    if (!out.faults.isEmpty()) out.opening = OpeningBalance{};
    return out;
}

}  // namespace bx
