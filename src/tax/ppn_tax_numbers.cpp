#include "tax/ppn_tax_numbers.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/tax_numbers.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/clock.h"
#include "platform/csv_import.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/sheet_header.h"
#include "platform/sheet_rows.h"
#include "platform/values.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace bx {

namespace {

enum TaxListColumn { TaxListNumber, TaxListReference, TaxListStatus };

bool taxListHasVat(double ppn) { return !moneyIsZero(ppn); }

// One row of the list that passed its own checks.
struct TaxListRow {
    int row = 0;
    QString where;  // "Sheet Faktur baris 4"
    QString reference;
    QString number;
};

// A row whose status says Coretax cancelled its invoice.
struct TaxVoidRow {
    int row = 0;
    QString notTaken;  // what is said of it when it cancels nothing the sale carries
    QString reference;
    QString number;
    QString status;
};

// A sale as stored, found by its number without regard to case.
struct TaxListSale {
    QString nomor;
    double ppn = 0;
    QString number;  // carried now
};

// Runs `read` over `values` in parts a statement takes.
}  // namespace

CoretaxStatus coretaxStatus(const QString& status) {
    const QString key = sheetHeaderKey(status);
    auto holds = [&](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&](const char* w) { return key.contains(QLatin1String(w)); });
    };
    if (holds({"pengganti", "replacement", "substitut"})) return CoretaxStatus::Replacement;
    if (holds({"diganti", "amend", "replaced"})) return CoretaxStatus::Replaced;
    if (holds({"batal", "cancel", "tolak", "reject", "hapus", "delete"})) return CoretaxStatus::Cancelled;
    return CoretaxStatus::Stands;
}

bool coretaxStatusVoid(const QString& status) {
    const CoretaxStatus s = coretaxStatus(status);
    return s == CoretaxStatus::Replaced || s == CoretaxStatus::Cancelled;
}

QString coretaxCancellationText(const CoretaxCancellation& c) {
    return QStringLiteral("%1: %2 (%3)").arg(c.nomor, c.number, c.status);
}

const std::vector<CoretaxListColumn>& coretaxListColumns() {
    static const std::vector<CoretaxListColumn> columns{
        {QStringLiteral("Nomor Faktur Pajak"),
         {QStringLiteral("Nomor Faktur"), QStringLiteral("No. Faktur Pajak"), QStringLiteral("NSFP"),
          QStringLiteral("Tax Invoice Number")},
         true},
        {QStringLiteral("Referensi"),
         {QStringLiteral("Reference"), QStringLiteral("RefDesc"), QStringLiteral("Nomor Referensi")},
         true},
        {QStringLiteral("Status Faktur"),
         {QStringLiteral("Status Faktur Pajak"), QStringLiteral("Status"), QStringLiteral("Tax Invoice Status")},
         false},
    };
    return columns;
}

QString setSaleTaxNumber(Database& db, const QString& nomor, const QString& typed) {
    requireRight(db, Action::IssuePpnExport);
    const QString sale = nomor.trimmed();
    if (sale.isEmpty()) throw ValidationError(QStringLiteral("Pilih penjualan yang diberi Nomor Faktur Pajak."));
    if (const QString problem =
            taxInvoiceNumberProblem(typed, QStringLiteral("Nomor Faktur Pajak penjualan %1").arg(sale));
        !problem.isEmpty())
        throw ValidationError(problem);
    const std::optional<QString> number = isBlank(typed) ? std::nullopt : taxInvoiceNumber(typed);
    UnitOfWork work(db);
    const QVariantList h =
        db.firstRow(QStringLiteral("SELECT nomor, ppn FROM hpenjualan WHERE nomor = ?") + db.lockRowsClause(), {sale});
    if (h.isEmpty()) throw ValidationError(QStringLiteral("Penjualan %1 tidak ada.").arg(sale));
    const QString stored = h[0].toString();
    if (!taxListHasVat(h[1].toDouble()))
        throw ValidationError(
            QStringLiteral("Penjualan %1 tanpa PPN: tidak ada Faktur Pajak, nomornya tidak dapat diisi.").arg(stored));
    if (number) {
        const QVariant other = db.scalar(
            QStringLiteral("SELECT nomor FROM hpenjualan WHERE no_faktur_pajak = ? AND nomor <> ?"), {*number, stored});
        if (other.isValid())
            throw ValidationError(QStringLiteral("Nomor Faktur Pajak %1 sudah dipakai penjualan %2, tidak dapat "
                                                 "diberikan ke penjualan %3.")
                                      .arg(*number, other.toString(), stored));
    }
    db.run(QStringLiteral("UPDATE hpenjualan SET no_faktur_pajak = ? WHERE nomor = ?"),
           {textOrNull(number.value_or(QString())), stored});
    work.commit();
    return number.value_or(QString());
}

QHash<QString, QString> saleTaxNumbers(Database& db, const QStringList& nomors) {
    QHash<QString, QString> out;
    inListBatches(nomors, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT nomor, no_faktur_pajak FROM hpenjualan WHERE no_faktur_pajak IS NOT NULL "
                                  "AND nomor IN (%1)")
                       .arg(marks),
                   params,
                   [&](const QSqlQuery& q) { out.insert(q.value(0).toString().toUpper(), q.value(1).toString()); });
    });
    return out;
}

namespace {

// The list read against the sales; `cancelAgreed` null: a dry run that
// finds the cancellations and writes nothing.
TaxNumbersRead readTaxList(Database& db, const std::vector<WorkbookSheet>& sheets, const QStringList* cancelAgreed) {
    requireRight(db, Action::IssuePpnExport);
    const SheetHeader header =
        findSheetHeader(sheets, coretaxListColumns(), QStringLiteral("Daftar Faktur Pajak Keluaran"));
    const WorkbookSheet& sheet = *header.sheet;
    const int numberCol = header.columns[TaxListNumber];
    const int referenceCol = header.columns[TaxListReference];
    const int statusCol = header.columns[TaxListStatus];
    const QString numberCaption = coretaxListColumns()[TaxListNumber].header;
    const QString referenceCaption = coretaxListColumns()[TaxListReference].header;
    const QString statusCaption = coretaxListColumns()[TaxListStatus].header;

    TaxNumbersRead out;
    std::vector<std::pair<int, QString>> notTaken;  // by row
    // 1. Each row on its own.
    std::vector<TaxListRow> rows;
    std::vector<TaxVoidRow> voidRows;  // cancelled, with a number of 17 digits
    for (int row : sheetRows(sheet, header.row + 1)) {
        QStringList faults;
        SheetRow line(sheet, row, faults);
        struct Noted {
            QStringList& faults;
            std::vector<std::pair<int, QString>>& notTaken;
            int row;
            ~Noted() {
                for (const QString& f : faults) notTaken.emplace_back(row, f);
            }
        } noted{faults, notTaken, row};
        const QString reference = line.text(referenceCol);
        const QVariant cell = sheet.cell(row, numberCol);
        const QString typed = line.text(numberCol);
        if (reference.isEmpty() && typed.isEmpty()) continue;  // a total or a note under the list
        if (reference.isEmpty()) {
            line.fault(referenceCol, referenceCaption, QStringLiteral("kosong, penjualannya tidak diketahui"));
            continue;
        }
        const QString status = statusCol > 0 ? line.text(statusCol) : QString();
        if (coretaxStatusVoid(status)) {
            // Named unless it cancels the number its sale carries (below).
            QStringList held;
            SheetRow(sheet, row, held)
                .fault(
                    statusCol, statusCaption,
                    QStringLiteral("\"%1\": faktur %2 tidak berlaku, nomornya tidak diambil").arg(status, reference));
            const std::optional<QString> number = cell.typeId() == QMetaType::Double ||
                                                          !taxInvoiceNumberProblem(typed, QString()).isEmpty() ||
                                                          typed.isEmpty()
                                                      ? std::nullopt
                                                      : taxInvoiceNumber(typed);
            if (coretaxStatus(status) == CoretaxStatus::Cancelled && number)
                voidRows.push_back({row, held.first(), reference, *number, status});
            else
                notTaken.emplace_back(row, held.first());
            continue;
        }
        if (typed.isEmpty()) {
            line.fault(numberCol, numberCaption, QStringLiteral("kosong (faktur %1)").arg(reference));
            continue;
        }
        if (cell.typeId() == QMetaType::Double) {
            line.fault(numberCol, numberCaption,
                       QStringLiteral("%1 tersimpan sebagai angka, angka terakhirnya hilang (faktur %2); simpan "
                                      "kolom ini sebagai teks")
                           .arg(typed, reference));
            continue;
        }
        if (const QString problem = taxInvoiceNumberProblem(typed, QStringLiteral("nomor %1").arg(typed));
            !problem.isEmpty()) {
            line.fault(numberCol, numberCaption, QStringLiteral("%1 (faktur %2)").arg(problem, reference));
            continue;
        }
        rows.push_back(
            {row, QStringLiteral("Sheet %1 baris %2").arg(sheet.name).arg(row), reference, *taxInvoiceNumber(typed)});
    }

    // 2. Within the list: a reference with two numbers, a number for two references.
    QHash<QString, QSet<QString>> numbersOf, referencesOf;
    for (const TaxListRow& r : rows) {
        numbersOf[textKey(r.reference)].insert(r.number);
        referencesOf[r.number].insert(textKey(r.reference));
    }
    std::vector<TaxListRow> single;
    for (const TaxListRow& r : rows) {
        if (numbersOf[textKey(r.reference)].size() > 1)
            notTaken.emplace_back(
                r.row, QStringLiteral("%1: faktur %2 tercantum dengan beberapa nomor di daftar, tidak diambil")
                           .arg(r.where, r.reference));
        else if (referencesOf[r.number].size() > 1)
            notTaken.emplace_back(
                r.row, QStringLiteral("%1: nomor %2 tercantum untuk beberapa faktur di daftar, tidak diambil")
                           .arg(r.where, r.number));
        else
            single.push_back(r);
    }

    // 3. Against the sales, read and written in one transaction.
    UnitOfWork work(db);
    QStringList references, numbers;
    for (const TaxListRow& r : single) {
        references << r.reference;
        numbers << r.number;
    }
    for (const TaxVoidRow& r : voidRows) references << r.reference;
    QHash<QString, TaxListSale> sales;  // by textKey(nomor)
    inListBatches(references, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT nomor, ppn, no_faktur_pajak FROM hpenjualan WHERE nomor IN (%1)").arg(marks) +
                       db.lockRowsClause(),
                   params, [&](const QSqlQuery& q) {
                       sales.insert(textKey(q.value(0).toString()),
                                    {q.value(0).toString(), q.value(1).toDouble(), q.value(2).toString()});
                   });
    });
    QHash<QString, QString> ownerOf;  // number -> the sale carrying it now
    inListBatches(numbers, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(
            QStringLiteral("SELECT no_faktur_pajak, nomor FROM hpenjualan WHERE no_faktur_pajak IN (%1)").arg(marks),
            params, [&](const QSqlQuery& q) { ownerOf.insert(q.value(0).toString(), q.value(1).toString()); });
    });
    std::map<QString, TaxListRow> taken;  // by the sale's key; one row per sale (step 2)
    for (const TaxListRow& r : single) {
        const auto sale = sales.constFind(textKey(r.reference));
        if (sale == sales.constEnd()) {
            notTaken.emplace_back(r.row, QStringLiteral("%1 kolom %2 (%3): penjualan %4 tidak ada")
                                             .arg(r.where, columnLetters(referenceCol), referenceCaption, r.reference));
            continue;
        }
        if (!taxListHasVat(sale->ppn)) {
            notTaken.emplace_back(r.row,
                                  QStringLiteral("%1 kolom %2 (%3): penjualan %4 tanpa PPN, tidak ada Faktur Pajaknya")
                                      .arg(r.where, columnLetters(referenceCol), referenceCaption, sale->nomor));
            continue;
        }
        taken.emplace(textKey(sale->nomor), r);
    }
    // A number another sale carries stays with it, unless this list gives
    // that sale a number of its own (and that one is taken).
    std::set<QString> refused;
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [key, r] : taken) {
            if (refused.count(key)) continue;
            const QString owner = ownerOf.value(r.number);
            if (owner.isEmpty() || textKey(owner) == key) continue;
            if (taken.count(textKey(owner)) && !refused.count(textKey(owner))) continue;
            refused.insert(key);
            changed = true;
            notTaken.emplace_back(
                r.row, QStringLiteral("%1 kolom %2 (%3): nomor %4 sudah dipakai penjualan %5, tidak "
                                      "diberikan ke penjualan %6")
                           .arg(r.where, columnLetters(numberCol), numberCaption, r.number, owner, sales[key].nomor));
        }
    }
    std::vector<std::pair<TaxListSale, QString>> writes;
    for (const auto& [key, r] : taken) {
        if (refused.count(key)) continue;
        const TaxListSale& sale = sales[key];
        if (sale.number == r.number) {
            ++out.unchanged;
            continue;
        }
        if (!sale.number.isEmpty())
            out.replaced << QStringLiteral("%1: %2 diganti %3").arg(sale.nomor, sale.number, r.number);
        writes.emplace_back(sale, r.number);
    }
    // A cancelled number the sale carries, the list giving it none that
    // stands: the number and the export marks go, at the clerk's word.
    QSet<QString> standing;  // references with a row that stands
    for (const TaxListRow& r : rows) standing.insert(textKey(r.reference));
    QStringList notAgreed;
    std::vector<CoretaxCancellation> cancels;
    // Sales looked up in sets: a list may cancel thousands of invoices.
    QSet<QString> cancelled, agreed;
    if (cancelAgreed)
        for (const QString& n : *cancelAgreed) agreed.insert(textKey(n));
    for (const TaxVoidRow& r : voidRows) {
        const auto sale = sales.constFind(textKey(r.reference));
        if (sale == sales.constEnd() || sale->number != r.number || standing.contains(textKey(r.reference)) ||
            cancelled.contains(textKey(sale->nomor))) {
            notTaken.emplace_back(r.row, r.notTaken);
            continue;
        }
        const CoretaxCancellation c{sale->nomor, r.number, r.status};
        if (cancelAgreed && !agreed.contains(textKey(sale->nomor)))
            notAgreed << QStringLiteral("- ") + coretaxCancellationText(c);
        cancelled.insert(textKey(sale->nomor));
        cancels.push_back(c);
    }
    if (!cancelAgreed) {
        out.cancelled = cancels;
        return out;  // a dry run: the transaction is rolled back
    }
    if (!notAgreed.isEmpty())
        throw ValidationError(QStringLiteral("Faktur Pajak berikut dibatalkan di Coretax, nomor dan tanda ekspornya "
                                             "belum disetujui untuk dihapus:\n%1\nTidak ada yang disimpan. Baca lagi "
                                             "daftarnya.")
                                  .arg(notAgreed.join(QLatin1Char('\n'))));
    const QString now = clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const CoretaxCancellation& c : cancels) {
        QStringList exports;
        db.eachRow(QStringLiteral("SELECT ekspor FROM ekspor_coretax_penjualan WHERE nomor = ? ORDER BY id"), {c.nomor},
                   [&](const QSqlQuery& q) { exports << q.value(0).toString(); });
        db.run(QStringLiteral("UPDATE hpenjualan SET no_faktur_pajak = NULL WHERE nomor = ?"), {c.nomor});
        db.run(QStringLiteral("DELETE FROM ekspor_coretax_penjualan WHERE nomor = ?"), {c.nomor});
        db.run(QStringLiteral("INSERT INTO batal_coretax (nomor, no_faktur_pajak, status, waktu, user_id, ekspor) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {c.nomor, c.number, c.status, now, textOrNull(loginState().userId),
                textOrNull(exports.join(QLatin1Char('\n')))});
    }
    out.cancelled = cancels;
    // The numbers given up first, so that no two sales hold one for a moment.
    for (const auto& [sale, number] : writes)
        if (!sale.number.isEmpty())
            db.run(QStringLiteral("UPDATE hpenjualan SET no_faktur_pajak = NULL WHERE nomor = ?"), {sale.nomor});
    for (const auto& [sale, number] : writes)
        db.run(QStringLiteral("UPDATE hpenjualan SET no_faktur_pajak = ? WHERE nomor = ?"), {number, sale.nomor});
    work.commit();
    out.stored = int(writes.size());
    std::stable_sort(notTaken.begin(), notTaken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [row, why] : notTaken) out.notTaken << why;
    return out;
}

}  // namespace

TaxNumbersRead storeCoretaxTaxNumbers(Database& db, const std::vector<WorkbookSheet>& sheets,
                                      const QStringList& cancelAgreed) {
    return readTaxList(db, sheets, &cancelAgreed);
}

std::vector<CoretaxCancellation> coretaxListCancellations(Database& db, const std::vector<WorkbookSheet>& sheets) {
    return readTaxList(db, sheets, nullptr).cancelled;
}

TaxNumbersRead readCoretaxTaxNumbers(Database& db, const QString& path, const QStringList& cancelAgreed) {
    requireRight(db, Action::IssuePpnExport);
    return storeCoretaxTaxNumbers(db, readSheetFile(path), cancelAgreed);
}

QString taxNumbersReadText(const TaxNumbersRead& read) {
    QStringList parts;
    parts << QStringLiteral("%1 Nomor Faktur Pajak disimpan pada penjualannya.").arg(read.stored);
    if (read.unchanged > 0)
        parts << QStringLiteral("%1 nomor sudah tercatat sebelumnya, tidak berubah.").arg(read.unchanged);
    if (!read.replaced.isEmpty())
        parts << QStringLiteral("\nNomor yang diganti:\n") + read.replaced.join(QLatin1Char('\n'));
    if (!read.cancelled.empty()) {
        QStringList named;
        for (const CoretaxCancellation& c : read.cancelled) named << QStringLiteral("- ") + coretaxCancellationText(c);
        parts << QStringLiteral(
                     "\nFaktur Pajak yang dibatalkan di Coretax (nomor dan tanda ekspornya dihapus, "
                     "penjualannya kembali \"Belum diekspor\"):\n") +
                     named.join(QLatin1Char('\n'));
    }
    if (!read.notTaken.isEmpty())
        parts << QStringLiteral("\n%1 baris tidak diambil:\n").arg(read.notTaken.size()) +
                     read.notTaken.join(QLatin1Char('\n'));
    return parts.join(QLatin1Char('\n'));
}

}  // namespace bx
