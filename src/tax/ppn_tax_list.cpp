// The list of output tax invoices downloaded from Coretax, read step by step:
// its columns found by their headers; each row on its own; the list's seller
// against the company; then, inside the writing transaction, each row
// against its sale (the buyer, the VAT, a number cancelled before), the rows
// against each other and against the numbers other sales carry; the
// cancellations sorted out; and what is taken written in the same
// transaction. The rules are told in docs/ppn-export.md. Each row against
// its sale is judged in ppn_tax_list_sales.cpp; the list as read and the
// books read for it are ppn_tax_list_parts.h.
#include "core/action_rights.h"
#include "core/company.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/save_lock.h"
#include "core/tax_numbers.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "ledger/vat_periods.h"
#include "platform/clock.h"
#include "platform/csv_import.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/sheet_header.h"
#include "platform/sheet_rows.h"
#include "platform/values.h"
#include "sales/sale_export_mark.h"
#include "tax/ppn_faktur_state.h"
#include "tax/ppn_tax_list_parts.h"
#include "tax/ppn_tax_numbers.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace bx {

namespace {

// ---- Step 1: the columns, and each row on its own ---------------------------------

TaxListLayout findTaxListLayout(const std::vector<WorkbookSheet>& sheets) {
    const SheetHeader header =
        findSheetHeader(sheets, coretaxListColumns(), QStringLiteral("Daftar Faktur Pajak Keluaran"));
    return {header.sheet, header.row, header.columns};
}

TaxListCell taxListCell(const TaxListLayout& layout, const SheetRow& line, TaxListColumn c) {
    if (!layout.has(c)) return {};
    return {layout.sheet->cell(line.row(), layout.col(c)), line.text(layout.col(c))};
}

// A row's own checks: its reference, its status, its number. A row kept goes
// into `into`; a row with a fault is named in `notTaken`.
void readTaxListRow(const TaxListLayout& layout, int row, TaxListRows& into, TaxListNotes& notTaken) {
    const WorkbookSheet& sheet = *layout.sheet;
    QStringList faults;
    SheetRow line(sheet, row, faults);
    struct Noted {
        QStringList& faults;
        TaxListNotes& notTaken;
        int row;
        ~Noted() {
            for (const QString& f : faults) notTaken.emplace_back(row, f);
        }
    } noted{faults, notTaken, row};
    const int numberCol = layout.col(TaxListNumber), referenceCol = layout.col(TaxListReference);
    const QString numberCaption = TaxListLayout::caption(TaxListNumber);
    const QString reference = line.text(referenceCol);
    const QVariant cell = sheet.cell(row, numberCol);
    const QString typed = line.text(numberCol);
    if (reference.isEmpty() && typed.isEmpty()) return;  // a total or a note under the list
    into.sellers.emplace_back(row, taxListCell(layout, line, TaxListSeller));
    if (reference.isEmpty()) {
        line.fault(referenceCol, TaxListLayout::caption(TaxListReference),
                   QStringLiteral("kosong, penjualannya tidak diketahui"));
        return;
    }
    TaxListRow r;
    r.row = row;
    r.reference = reference;
    r.status = layout.has(TaxListStatus) ? line.text(layout.col(TaxListStatus)) : QString();
    r.buyer = taxListCell(layout, line, TaxListBuyer);
    r.vat = taxListCell(layout, line, TaxListVat);
    if (coretaxStatusVoid(r.status)) {
        // Named unless it cancels its sale's invoice (sorted out against the books).
        r.notStanding = QStringLiteral("%1: \"%2\": faktur %3 tidak berlaku, nomornya tidak diambil")
                            .arg(layout.cell(row, TaxListStatus), r.status, reference);
        const bool readable = cell.typeId() != QMetaType::Double && !typed.isEmpty() &&
                              taxInvoiceNumberProblem(typed, QString()).isEmpty();
        if (readable) {
            // Its number is void whatever else the list says of the sale.
            r.number = *taxInvoiceNumber(typed);
            r.cancels = coretaxStatus(r.status) == CoretaxStatus::Cancelled;
            r.replaced = !r.cancels;
            (r.cancels ? into.cancelling : into.replaced).push_back(std::move(r));
        } else {
            notTaken.emplace_back(row, r.notStanding);
        }
        return;
    }
    if (typed.isEmpty()) {
        line.fault(numberCol, numberCaption, QStringLiteral("kosong (faktur %1)").arg(reference));
        return;
    }
    if (cell.typeId() == QMetaType::Double) {
        line.fault(numberCol, numberCaption,
                   QStringLiteral("%1 tersimpan sebagai angka, angka terakhirnya hilang (faktur %2); simpan "
                                  "kolom ini sebagai teks")
                       .arg(typed, reference));
        return;
    }
    if (const QString problem = taxInvoiceNumberProblem(typed, QStringLiteral("nomor %1").arg(typed));
        !problem.isEmpty()) {
        line.fault(numberCol, numberCaption, QStringLiteral("%1 (faktur %2)").arg(problem, reference));
        return;
    }
    r.number = *taxInvoiceNumber(typed);
    into.standing.push_back(std::move(r));
}

TaxListRows readTaxListRows(const TaxListLayout& layout, TaxListNotes& notTaken) {
    TaxListRows rows;
    for (int row : sheetRows(*layout.sheet, layout.headerRow + 1)) readTaxListRow(layout, row, rows, notTaken);
    return rows;
}

// ---- Step 2: the list is this company's ----------------------------------------------

// A list carrying its seller's NPWP is taken only when every row's is the
// company's: a list of another company is refused whole, nothing written.
void requireCompanyList(Database& db, const TaxListLayout& layout, const TaxListRows& rows) {
    if (!layout.has(TaxListSeller)) return;  // a list retyped by hand: no seller to compare
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    const std::optional<QString> own = npwp16(company.npwp);
    QStringList found;
    QSet<QString> seen;
    for (const auto& [row, cell] : rows.sellers) {
        const std::optional<QString> seller = taxListTin(cell);
        if (own && seller && *seller == *own) continue;
        const QString shown = cell.text.isEmpty() ? QStringLiteral("(kosong)") : cell.text;
        if (seen.contains(shown)) continue;
        seen.insert(shown);
        found << QStringLiteral("%1 (Sheet %2 baris %3)").arg(shown, layout.sheet->name).arg(row);
    }
    if (found.isEmpty()) return;
    const QString list = QStringLiteral("Daftar Faktur Pajak Keluaran tidak diambil: ");
    if (!own)
        throw ValidationError(list + QStringLiteral("daftar ini dari NPWP Penjual %1, sedangkan NPWP perusahaan belum "
                                                    "diisi dengan benar (Data Perusahaan). Tidak ada yang disimpan.")
                                         .arg(found.join(QStringLiteral(", "))));
    throw ValidationError(list + QStringLiteral("NPWP Penjual %1 bukan NPWP perusahaan ini, %2 (Data Perusahaan). "
                                                "Daftar perusahaan lain tidak diambil; tidak ada yang disimpan.")
                                     .arg(found.join(QStringLiteral(", ")), *own));
}

// A list is read whole or not at all: one that names a number both standing
// and cancelled or replaced, or both cancelled and replaced (two downloads
// pasted together), is refused whole, each such number named with its rows.
QString taxListRowWord(const TaxListRow& r) {
    return r.cancels    ? QStringLiteral("dibatalkan")
           : r.replaced ? QStringLiteral("diganti")
                        : QStringLiteral("berlaku");
}

void requireSelfConsistentList(const TaxListLayout& layout, const TaxListRows& rows) {
    std::map<QString, std::vector<const TaxListRow*>> byNumber;
    for (const auto* part : {&rows.standing, &rows.cancelling, &rows.replaced})
        for (const TaxListRow& r : *part) byNumber[r.number].push_back(&r);
    QStringList found;
    for (auto& [number, named] : byNumber) {
        QSet<QString> words;
        for (const TaxListRow* r : named) words.insert(taxListRowWord(*r));
        if (words.size() < 2) continue;
        std::sort(named.begin(), named.end(), [](const TaxListRow* a, const TaxListRow* b) { return a->row < b->row; });
        QStringList where;
        for (const TaxListRow* r : named)
            where << QStringLiteral("%1 (Sheet %2 baris %3, \"%4\")")
                         .arg(taxListRowWord(*r), layout.sheet->name)
                         .arg(r->row)
                         .arg(r->status);
        found << QStringLiteral("- nomor %1: %2").arg(number, where.join(QStringLiteral(", ")));
    }
    if (found.isEmpty()) return;
    throw ValidationError(QStringLiteral("Daftar Faktur Pajak Keluaran tidak diambil: daftar ini bertentangan dengan "
                                         "dirinya sendiri (mungkin dua unduhan digabung):\n%1\nUnduh lagi daftarnya "
                                         "dari Coretax. Tidak ada yang disimpan.")
                              .arg(found.join(QLatin1Char('\n'))));
}

// ---- Step 3: the books, read under the rows' locks ------------------------------------

TaxListBooks readTaxListBooks(Database& db, const TaxListRows& rows) {
    TaxListBooks books;
    QStringList references, numbers;
    for (const auto* part : {&rows.standing, &rows.cancelling, &rows.replaced})
        for (const TaxListRow& r : *part) {
            references << r.reference;
            numbers << r.number;
        }
    QStringList customers;
    inListBatches(references, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT nomor, ppn, no_faktur_pajak, kode_pelanggan FROM hpenjualan WHERE nomor IN "
                                  "(%1)")
                           .arg(marks) +
                       db.lockRowsClause(),
                   params, [&](const QSqlQuery& q) {
                       const TaxListSale s{q.value(0).toString(), q.value(1).toDouble(), q.value(2).toString(),
                                           q.value(3).toString()};
                       books.sales.insert(textKey(s.nomor), s);
                       customers << s.kodePelanggan;
                   });
    });
    customers.removeDuplicates();
    inListBatches(customers, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(
            QStringLiteral("SELECT kode, npwp, nik FROM pelanggan WHERE kode IN (%1)").arg(marks), params,
            [&](const QSqlQuery& q) {
                books.customers.insert(textKey(q.value(0).toString()), {q.value(1).toString(), q.value(2).toString()});
            });
    });
    inListBatches(numbers, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(
            QStringLiteral("SELECT no_faktur_pajak, nomor FROM hpenjualan WHERE no_faktur_pajak IN (%1)").arg(marks),
            params, [&](const QSqlQuery& q) { books.ownerOf.insert(q.value(0).toString(), q.value(1).toString()); });
    });
    books.voided = voidTaxNumbers(db, numbers);
    QStringList sales;
    for (const TaxListSale& sale : books.sales) sales << sale.nomor;
    books.sent = faktursSent(db, sales);
    books.states = saleFakturStates(db, sales);
    return books;
}

// A list that calls a number cancelled which Coretax replaced as recorded, or
// replaced which it cancelled, contradicts what was read before (Coretax
// does neither to a faktur once void): refused whole, named.
void requireListAgreesWithRecords(const TaxListLayout& layout, const TaxListRows& rows, const TaxListBooks& books) {
    QStringList found;
    for (const auto* part : {&rows.cancelling, &rows.replaced})
        for (const TaxListRow& r : *part) {
            const auto v = books.voided.constFind(r.number);
            if (v == books.voided.constEnd() || v->replaced == r.replaced) continue;
            found << QStringLiteral("- Sheet %1 baris %2: nomor %3 \"%4\", sedangkan tercatat %5")
                         .arg(layout.sheet->name)
                         .arg(r.row)
                         .arg(r.number, r.status, voidTaxNumberHappened(*v));
        }
    if (found.isEmpty()) return;
    throw ValidationError(QStringLiteral("Daftar Faktur Pajak Keluaran tidak diambil: daftar ini bertentangan dengan "
                                         "yang sudah tercatat:\n%1\nTidak ada yang disimpan.")
                              .arg(found.join(QLatin1Char('\n'))));
}

// ---- Step 4: each row against its sale (taxListRowsOfSales, ppn_tax_list_sales.cpp) --------

// ---- Step 5: the rows that stand, against each other and the numbers carried -------------

// A sale the list gives two numbers or more that stand is refused whole:
// none of its rows is taken, its cancellations neither (which faktur stands
// is not known), and one note names its numbers. Its rows leave `rows`.
void refuseSalesGivenSeveralNumbers(const TaxListLayout& layout, TaxListRows& rows, const TaxListBooks& books,
                                    TaxListNotes& notTaken) {
    std::map<QString, QStringList> numbersOf;  // sale key -> the numbers standing, in the list's order
    for (const TaxListRow& r : rows.standing)
        if (books.sales.contains(textKey(r.reference)) && !numbersOf[textKey(r.reference)].contains(r.number))
            numbersOf[textKey(r.reference)] << r.number;
    std::set<QString> several;
    for (const auto& [key, numbers] : numbersOf)
        if (numbers.size() > 1) several.insert(key);
    if (several.empty()) return;
    std::map<QString, std::vector<const TaxListRow*>> rowsOf;
    std::map<QString, QStringList> voidOf;
    for (const auto* part : {&rows.standing, &rows.cancelling, &rows.replaced})
        for (const TaxListRow& r : *part)
            if (several.count(textKey(r.reference))) {
                rowsOf[textKey(r.reference)].push_back(&r);
                if (part != &rows.standing) voidOf[textKey(r.reference)] << r.number;
            }
    for (const QString& key : several) {
        std::vector<const TaxListRow*>& named = rowsOf[key];
        std::sort(named.begin(), named.end(), [](const TaxListRow* a, const TaxListRow* b) { return a->row < b->row; });
        QStringList where;
        for (const TaxListRow* r : named) where << QString::number(r->row);
        QString note = QStringLiteral(
                           "Sheet %1 baris %2: penjualan %3 diberi %4 nomor yang berlaku di daftar (%5), "
                           "tidak ada yang diambil")
                           .arg(layout.sheet->name, where.join(QStringLiteral(", ")), books.sales.value(key).nomor)
                           .arg(numbersOf[key].size())
                           .arg(numbersOf[key].join(QStringLiteral(", ")));
        if (!voidOf[key].isEmpty())
            note += QStringLiteral(", juga pembatalan %1").arg(voidOf[key].join(QStringLiteral(", ")));
        notTaken.emplace_back(named.front()->row, note);
    }
    for (auto* part : {&rows.standing, &rows.cancelling, &rows.replaced})
        part->erase(std::remove_if(part->begin(), part->end(),
                                   [&](const TaxListRow& r) { return several.count(textKey(r.reference)) > 0; }),
                    part->end());
}

// A reference with two numbers, a number for two references: neither taken.
std::vector<TaxListRow> taxListSingleNumbers(const TaxListLayout& layout, const std::vector<TaxListRow>& rows,
                                             TaxListNotes& notTaken) {
    QHash<QString, QSet<QString>> numbersOf, referencesOf;
    for (const TaxListRow& r : rows) {
        numbersOf[textKey(r.reference)].insert(r.number);
        referencesOf[r.number].insert(textKey(r.reference));
    }
    std::vector<TaxListRow> single;
    for (const TaxListRow& r : rows) {
        const QString where = QStringLiteral("Sheet %1 baris %2").arg(layout.sheet->name).arg(r.row);
        if (numbersOf[textKey(r.reference)].size() > 1)
            notTaken.emplace_back(
                r.row, QStringLiteral("%1: faktur %2 tercantum dengan beberapa nomor di daftar, tidak diambil")
                           .arg(where, r.reference));
        else if (referencesOf[r.number].size() > 1)
            notTaken.emplace_back(
                r.row, QStringLiteral("%1: nomor %2 tercantum untuk beberapa faktur di daftar, tidak diambil")
                           .arg(where, r.number));
        else
            single.push_back(r);
    }
    return single;
}

// The rows taken, by their sale's key. A number another sale carries stays
// with it, unless this list gives that sale a number of its own (and that
// one is taken).
std::map<QString, TaxListRow> taxListTaken(const TaxListLayout& layout, const std::vector<TaxListRow>& single,
                                           const TaxListBooks& books, TaxListNotes& notTaken) {
    std::map<QString, TaxListRow> taken;  // one row per sale (taxListSingleNumbers)
    for (const TaxListRow& r : single) taken.emplace(textKey(r.reference), r);
    std::set<QString> refused;
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [key, r] : taken) {
            if (refused.count(key)) continue;
            const QString owner = books.ownerOf.value(r.number);
            if (owner.isEmpty() || textKey(owner) == key) continue;
            if (taken.count(textKey(owner)) && !refused.count(textKey(owner))) continue;
            refused.insert(key);
            changed = true;
            notTaken.emplace_back(
                r.row, QStringLiteral("%1: nomor %2 sudah dipakai penjualan %3, tidak diberikan ke "
                                      "penjualan %4")
                           .arg(layout.cell(r.row, TaxListNumber), r.number, owner, books.sales.value(key).nomor));
        }
    }
    for (const QString& key : refused) taken.erase(key);
    return taken;
}

// ---- Step 6: the cancellations and replacements -------------------------------------------

// A number the list says is void, recorded without taking its sale back:
// the sale keeps or is given a number that stands, or Coretax replaced the
// faktur (it stays sent).
struct TaxListVoid {
    QString nomor, number, status, jenis, pengganti;
    bool clearsSale = false;  // the sale carries it: its number goes
    // It cancels the sale's faktur, the list giving the sale the number
    // that replaces it: the VAT months move as a cancellation's.
    bool cancelsFaktur = false;
    QString ekspor{};  // then the export whose faktur, its number not known, it was
};

// Whether the row cancels its sale's faktur: a cancelled number not recorded
// void before, the sale's or no sale's, while the sale carries no other
// number that stands (`cancelledOf`: the numbers the list cancels or
// replaces for each sale). Where the list gives the sale no number that
// stands it takes the sale back; else the number given replaces it.
bool cancelsSaleFaktur(const TaxListRow& r, const TaxListBooks& books,
                       const QHash<QString, QSet<QString>>& cancelledOf) {
    if (!r.cancels || books.voided.contains(r.number)) return false;
    const QString key = textKey(r.reference);
    const QString owner = books.ownerOf.value(r.number);
    if (!owner.isEmpty() && textKey(owner) != key) return false;
    const TaxListSale& sale = books.sales[key];
    return sale.number.isEmpty() || cancelledOf.value(key).contains(sale.number);
}

QHash<QString, QSet<QString>> taxListNumbersVoided(const std::vector<TaxListRow>& voiding) {
    QHash<QString, QSet<QString>> cancelledOf;
    for (const TaxListRow& r : voiding) cancelledOf[textKey(r.reference)].insert(r.number);
    return cancelledOf;
}

// The sales whose faktur the list cancels, by the sale's number in upper
// case, with the numbers cancelled. A number no faktur sent from here is
// known to carry was the first one sent whose number is not known, unless
// the VAT of the row giving the sale its replacement (`standing`) is that
// faktur's: then that faktur is the replacement, and the sale stays sent.
QHash<QString, ListCancelling> taxListSalesCancelled(const std::vector<TaxListRow>& voiding,
                                                     const std::vector<TaxListRow>& standing,
                                                     const TaxListBooks& books) {
    const QHash<QString, QSet<QString>> cancelledOf = taxListNumbersVoided(voiding);
    QHash<QString, std::vector<qint64>> replacementVat;  // sale key -> the readings of the row giving it a number
    for (const TaxListRow& r : standing) replacementVat.insert(textKey(r.reference), taxListVatReadings(r.vat));
    QHash<QString, ListCancelling> out;
    for (const TaxListRow& r : voiding) {
        if (!cancelsSaleFaktur(r, books, cancelledOf)) continue;
        const QString key = textKey(r.reference);
        const QString nomor = books.sales[key].nomor.toUpper();
        ListCancelling& c = out[nomor];
        if (c.numbers.contains(r.number)) continue;
        c.numbers << r.number;
        const std::vector<FakturSent> sent = books.sent.value(nomor);
        if (std::any_of(sent.begin(), sent.end(), [&](const FakturSent& f) { return f.number == r.number; })) continue;
        const std::vector<qint64> vats = replacementVat.value(key);
        for (const FakturSent& f : sent) {
            if (!f.number.isEmpty() || c.exportOf.values().contains(f.ekspor)) continue;
            const bool isReplacement =
                vats.empty() || std::any_of(vats.begin(), vats.end(), [&](qint64 v) {
                    return std::abs(v - f.ppnSen) < kTaxListVatGap || std::abs(v - f.bookedPpnSen) < kTaxListVatGap;
                });
            if (!isReplacement) c.exportOf.insert(r.number, f.ekspor);
            break;
        }
    }
    return out;
}

// The cancelling rows that take their sale back: the number is the one the
// sale carries, or the sale carries none (Coretax cancelled it before it was
// read), and the list gives the sale no number that stands. Every other row
// that cancels or replaces a number of its sale records it void
// (`voids`), whatever else the list says of the sale. A row of a number
// another sale carries, or recorded void before, changes nothing and is
// named.
std::vector<CoretaxCancellation> taxListCancellations(const TaxListLayout& layout,
                                                      const std::vector<TaxListRow>& voiding,
                                                      const std::vector<TaxListRow>& standing,
                                                      const TaxListBooks& books, TaxListNotes& notTaken,
                                                      std::vector<TaxListVoid>& voids) {
    QHash<QString, QString> givenBy;  // sale key -> a number the list gives it that stands
    for (const TaxListRow& r : standing) givenBy.insert(textKey(r.reference), r.number);
    // sale key -> the numbers the list cancels or replaces for it
    const QHash<QString, QSet<QString>> cancelledOf = taxListNumbersVoided(voiding);
    std::vector<CoretaxCancellation> out;
    QSet<QString> numbersSeen;
    for (const TaxListRow& r : voiding) {
        const QString key = textKey(r.reference);
        const TaxListSale& sale = books.sales[key];
        const QString owner = books.ownerOf.value(r.number);
        QString said;
        if (const auto v = books.voided.constFind(r.number); v != books.voided.constEnd()) {
            said = QStringLiteral(
                       "%1: \"%2\": nomor %3 sudah tercatat %4 sejak %5, tidak ada yang berubah "
                       "(faktur %6)")
                       .arg(layout.cell(r.row, TaxListStatus), r.status, r.number,
                            v->replaced ? QStringLiteral("diganti") : QStringLiteral("batal"), voidTaxNumberWhen(*v),
                            sale.nomor);
        } else if (!owner.isEmpty() && textKey(owner) != key) {
            said = QStringLiteral("%1: \"%2\": nomor %3 dipakai penjualan %4, bukan %5; tidak dibatalkan")
                       .arg(layout.cell(r.row, TaxListStatus), r.status, r.number, owner, sale.nomor);
        } else if (numbersSeen.contains(r.number)) {
            said = r.notStanding;  // the same row again
        }
        if (!said.isEmpty()) {
            notTaken.emplace_back(r.row, said);
            continue;
        }
        numbersSeen.insert(r.number);
        const QString given = givenBy.value(key);
        const bool cancelsFaktur = cancelsSaleFaktur(r, books, cancelledOf);
        if (!cancelsFaktur || !given.isEmpty()) {
            voids.push_back({sale.nomor, r.number, r.status, r.replaced ? kVoidReplaced : kVoidCancelled,
                             given == r.number ? QString() : given, sale.number == r.number && given.isEmpty(),
                             cancelsFaktur,
                             cancelsFaktur ? books.cancelledByList.value(sale.nomor.toUpper()).exportOf.value(r.number)
                                           : QString()});
            continue;
        }
        out.push_back({sale.nomor, r.number, r.status});
    }
    return out;
}

// What a void recorded says: "ST0323A0001: 04002600000000101 (Dibatalkan)
// dicatat tidak berlaku; penjualan ST0323A0001 memakai nomor ... yang berlaku".
QString taxListVoidText(const TaxListVoid& v, const TaxListBooks& books) {
    const QString head = QStringLiteral("%1: %2 (%3) dicatat tidak berlaku").arg(v.nomor, v.number, v.status);
    if (!v.pengganti.isEmpty())
        return head + QStringLiteral("; penjualan %1 memakai nomor %2 yang berlaku").arg(v.nomor, v.pengganti);
    const QString carried = books.sales.value(textKey(v.nomor)).number;
    if (!carried.isEmpty() && carried != v.number)
        return head + QStringLiteral("; penjualan %1 memakai nomor %2 yang berlaku").arg(v.nomor, carried);
    return head + QStringLiteral("; penjualannya tetap diekspor, menunggu nomor penggantinya");
}

// ---- Step 7: the writes -----------------------------------------------------------------------

// The export marks a cancellation of `number` takes off the sale `nomor`:
// those of the faktur that carried it; where none is known to, the first
// faktur sent whose number was not known yet. By id, with their exports.
std::vector<std::pair<qint64, QString>> marksCancelled(Database& db, const QString& nomor, const QString& number) {
    std::vector<std::pair<qint64, QString>> out;
    const auto read = [&](const QString& sql, const QVariantList& params) {
        db.eachRow(sql, params,
                   [&](const QSqlQuery& q) { out.emplace_back(q.value(0).toLongLong(), q.value(1).toString()); });
    };
    read(QStringLiteral("SELECT id, ekspor FROM ekspor_coretax_penjualan WHERE nomor = ? AND no_faktur_pajak = ? ORDER "
                        "BY id"),
         {nomor, number});
    if (out.empty())
        read(QStringLiteral("SELECT id, ekspor FROM ekspor_coretax_penjualan WHERE nomor = ? AND no_faktur_pajak IS "
                            "NULL ORDER BY id LIMIT 1"),
             {nomor});
    return out;
}

int marksOfSale(Database& db, const QString& nomor) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan WHERE nomor = ?"), {nomor}).toInt();
}

// What follows for the sale once the cancellation is written.
QString cancellationFollows(Database& db, const CoretaxCancellation& c) {
    if (marksOfSale(db, c.nomor) > int(marksCancelled(db, c.nomor, c.number).size()))
        return QStringLiteral("faktur yang diekspor lagi tetap berlaku");
    if (saleReturnedWhole(db, c.nomor)) return QStringLiteral("barangnya sudah diretur seluruhnya, tidak perlu faktur");
    return QStringLiteral("kembali \"Belum diekspor\"");
}

// The VAT months the cancellations may move: the month of a sale taken out
// of its output VAT ("BELUM FINAL" until it is sent again, or changed where
// its goods all came back) and the months of its returns, which no longer
// take its VAT off (there is no faktur to return against). What each will
// read is said by the settled months' check from their figures.
std::vector<QDate> cancellationVatMonths(Database& db, const std::vector<CoretaxCancellation>& cancels) {
    std::vector<QDate> months;
    for (const CoretaxCancellation& c : cancels) {
        const SaleFaktur before = saleFakturStates(db, {c.nomor}).value(c.nomor.toUpper());
        if (!before.live() || marksOfSale(db, c.nomor) > int(marksCancelled(db, c.nomor, c.number).size())) continue;
        const QDate sold = fromIsoDate(
            db.scalar(QStringLiteral("SELECT tanggal FROM hpenjualan WHERE nomor = ?"), {c.nomor}).toString().left(10));
        months.push_back(sold);
        db.eachRow(QStringLiteral("SELECT nomor, tanggal FROM hrjual WHERE no_trans = ? AND round(ppn * 100) <> 0"),
                   {c.nomor}, [&](const QSqlQuery& q) {
                       if (before.netted.contains(q.value(0).toString().toUpper())) return;
                       months.push_back(fromIsoDate(q.value(1).toString().left(10)));
                   });
    }
    return months;
}

// The marks `ids` of the sale `nomor` taken off, with the returns their
// fakturs took off the sale.
void dropMarks(Database& db, const QString& nomor, const std::vector<std::pair<qint64, QString>>& marks) {
    for (const auto& [id, ekspor] : marks) {
        db.run(QStringLiteral("DELETE FROM ekspor_coretax_penjualan WHERE id = ?"), {id});
        db.run(QStringLiteral("DELETE FROM ekspor_coretax_retur WHERE ekspor = ? AND nomor = ?"), {ekspor, nomor});
    }
    keepSalesExported(db, {nomor});
}

void recordVoid(Database& db, const TaxListVoid& v, const QStringList& exports) {
    db.run(QStringLiteral("INSERT INTO batal_coretax (nomor, no_faktur_pajak, status, waktu, user_id, ekspor, jenis, "
                          "pengganti) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {v.nomor, v.number, v.status, clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            textOrNull(loginState().userId), textOrNull(exports.join(QLatin1Char('\n'))), v.jenis,
            textOrNull(v.pengganti)});
}

// Every cancellation is written here, in the list's transaction: the
// sale's export marks of the number cancelled go, the number too where the
// sale carries it, and the cancellation is recorded (`batal_coretax`: the
// sale, the number, the status, when, by whom and the exports whose marks
// went). Any further check before a cancellation is written belongs here.
void writeTaxListCancellations(Database& db, const std::vector<CoretaxCancellation>& cancels) {
    for (const CoretaxCancellation& c : cancels) {
        const auto marks = marksCancelled(db, c.nomor, c.number);
        QStringList exports;
        for (const auto& [id, ekspor] : marks) exports << ekspor;
        db.run(QStringLiteral("UPDATE hpenjualan SET no_faktur_pajak = NULL WHERE nomor = ? AND no_faktur_pajak = ?"),
               {c.nomor, c.number});
        dropMarks(db, c.nomor, marks);
        recordVoid(db, {c.nomor, c.number, c.status, kVoidCancelled, {}, false}, exports);
    }
}

// The days of the sales the list gives a number: a sale not sent before is
// sent once it carries one, and its month's output VAT moves.
std::vector<QDate> numberedSaleDays(Database& db, const std::map<QString, TaxListRow>& taken,
                                    const TaxListBooks& books) {
    QStringList nomors;
    for (const auto& [key, row] : taken)
        if (const auto it = books.sales.constFind(key); it != books.sales.constEnd()) nomors << it->nomor;
    std::vector<QDate> days;
    inListBatches(nomors, [&](const QString& marks, const QVariantList& values) {
        db.eachRow(QStringLiteral("SELECT DISTINCT tanggal FROM hpenjualan WHERE nomor IN (%1)").arg(marks), values,
                   [&](const QSqlQuery& q) { days.push_back(fromIsoDate(q.value(0).toString().left(10))); });
    });
    return days;
}

// The numbers a list cancels or replaces while its sale keeps one that
// stands (or a replaced faktur stays sent, or the list gives it the number
// of its replacement): recorded void, a cancelled number's marks taken off.
void writeTaxListVoids(Database& db, const std::vector<TaxListVoid>& voids) {
    for (const TaxListVoid& v : voids) {
        std::vector<std::pair<qint64, QString>> marks;
        const auto read = [&](const QString& sql, const QVariantList& params) {
            db.eachRow(sql, params,
                       [&](const QSqlQuery& q) { marks.emplace_back(q.value(0).toLongLong(), q.value(1).toString()); });
        };
        if (v.jenis == kVoidCancelled)
            read(QStringLiteral("SELECT id, ekspor FROM ekspor_coretax_penjualan WHERE nomor = ? AND no_faktur_pajak = "
                                "?"),
                 {v.nomor, v.number});
        if (!v.ekspor.isEmpty())
            read(QStringLiteral("SELECT id, ekspor FROM ekspor_coretax_penjualan WHERE nomor = ? AND ekspor = ? AND "
                                "no_faktur_pajak IS NULL ORDER BY id LIMIT 1"),
                 {v.nomor, v.ekspor});
        QStringList exports;
        for (const auto& [id, ekspor] : marks) exports << ekspor;
        dropMarks(db, v.nomor, marks);
        if (v.clearsSale)
            db.run(QStringLiteral("UPDATE hpenjualan SET no_faktur_pajak = NULL WHERE nomor = ? AND no_faktur_pajak = "
                                  "?"),
                   {v.nomor, v.number});
        recordVoid(db, v, exports);
    }
}

// The numbers taken onto their sales; returns how many were written. A
// number a sale gives up for the list's is void (replaced in Coretax),
// unless the list gives it to another sale.
int writeTaxListNumbers(Database& db, const std::map<QString, TaxListRow>& taken, const TaxListBooks& books,
                        TaxNumbersRead& out) {
    std::vector<std::tuple<TaxListSale, QString, std::vector<qint64>>> writes;
    QSet<QString> givenNow;
    for (const auto& [key, r] : taken) givenNow.insert(r.number);
    for (const auto& [key, r] : taken) {
        const TaxListSale& sale = books.sales[key];
        if (sale.number == r.number) {
            ++out.unchanged;
            continue;
        }
        // A number the list cancels is said among the numbers void, not as replaced.
        if (!sale.number.isEmpty() && !books.cancelledByList.value(sale.nomor.toUpper()).numbers.contains(sale.number))
            out.replaced << QStringLiteral("%1: %2 diganti %3").arg(sale.nomor, sale.number, r.number);
        writes.emplace_back(sale, r.number, taxListVatReadings(r.vat));
    }
    // The numbers given up first, so that no two sales hold one for a moment.
    for (const auto& [sale, number, vats] : writes)
        if (!sale.number.isEmpty())
            db.run(QStringLiteral("UPDATE hpenjualan SET no_faktur_pajak = NULL WHERE nomor = ?"), {sale.nomor});
    for (const auto& [sale, number, vats] : writes) {
        // A number of a faktur an export sent (its mark carries it) is dead
        // once replaced; one only typed (never sent from here) may be a slip.
        const bool sent = !sale.number.isEmpty() &&
                          db.scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan WHERE nomor = ? AND "
                                                   "no_faktur_pajak = ?"),
                                    {sale.nomor, sale.number})
                                  .toInt() > 0;
        db.run(QStringLiteral("UPDATE hpenjualan SET no_faktur_pajak = ? WHERE nomor = ?"), {number, sale.nomor});
        moveTaxNumberMarks(db, sale.nomor, sale.number, number);
        recordNumberGiven(db, sale.nomor, number, vats);
        if (!sent || givenNow.contains(sale.number) || !voidTaxNumbers(db, {sale.number}).isEmpty()) continue;
        recordVoid(db, {sale.nomor, sale.number, QStringLiteral("Diganti"), kVoidReplaced, number, false}, {});
    }
    return int(writes.size());
}

// A cancellation the clerk did not agree to (also one that arose since the
// question) refuses the list.
void requireAgreed(const std::vector<CoretaxCancellation>& cancels, const QStringList& cancelAgreed) {
    QSet<QString> agreed;  // a list may cancel thousands of invoices
    for (const QString& n : cancelAgreed) agreed.insert(textKey(n));
    QStringList notAgreed;
    for (const CoretaxCancellation& c : cancels)
        if (!agreed.contains(textKey(c.nomor))) notAgreed << QStringLiteral("- ") + coretaxCancellationText(c);
    if (!notAgreed.isEmpty())
        throw ValidationError(QStringLiteral("Faktur Pajak berikut dibatalkan di Coretax, nomor dan tanda ekspornya "
                                             "belum disetujui untuk dihapus:\n%1\nTidak ada yang disimpan. Baca lagi "
                                             "daftarnya.")
                                  .arg(notAgreed.join(QLatin1Char('\n'))));
}

// The list read against the sales; `cancelAgreed` null: a dry run that
// finds the cancellations and writes nothing.
TaxNumbersRead readTaxList(Database& db, const std::vector<WorkbookSheet>& sheets, const QStringList* cancelAgreed) {
    requireRight(db, Action::IssuePpnExport);
    const TaxListLayout layout = findTaxListLayout(sheets);
    TaxListNotes notTaken;
    const TaxListRows rows = readTaxListRows(layout, notTaken);
    requireCompanyList(db, layout, rows);
    requireSelfConsistentList(layout, rows);

    // The list's writes run under the save lock (the settled months they
    // may move are read under it); a dry run only reads.
    std::optional<LockedSave> save;
    std::optional<UnitOfWork> dryRun;
    if (cancelAgreed)
        save.emplace(db);
    else
        dryRun.emplace(db);
    TaxListBooks books = readTaxListBooks(db, rows);
    requireListAgreesWithRecords(layout, rows, books);
    TaxListRows judged = rows;
    refuseSalesGivenSeveralNumbers(layout, judged, books, notTaken);
    std::vector<TaxListRow> voiding = taxListRowsOfSales(layout, judged.cancelling, books, notTaken);
    for (TaxListRow& r : taxListRowsOfSales(layout, judged.replaced, books, notTaken)) voiding.push_back(std::move(r));
    std::stable_sort(voiding.begin(), voiding.end(),
                     [](const TaxListRow& a, const TaxListRow& b) { return a.row < b.row; });
    // The rows that stand, judged against what the list leaves of their sales.
    books.cancelledByList = taxListSalesCancelled(voiding, judged.standing, books);
    books.afterList = saleFakturStatesCancelling(db, books.cancelledByList);
    // A sale left with a faktur standing (its replacement, or one sent
    // again) is judged as it stands.
    for (auto it = books.afterList.begin(); it != books.afterList.end();)
        it = it->live() ? books.afterList.erase(it) : std::next(it);
    const std::vector<TaxListRow> standing = taxListRowsOfSales(layout, judged.standing, books, notTaken);
    const std::map<QString, TaxListRow> taken =
        taxListTaken(layout, taxListSingleNumbers(layout, standing, notTaken), books, notTaken);
    TaxNumbersRead out;
    std::vector<TaxListVoid> voids;
    out.cancelled = taxListCancellations(layout, voiding, standing, books, notTaken, voids);
    for (CoretaxCancellation& c : out.cancelled) c.follows = cancellationFollows(db, c);
    for (const TaxListVoid& v : voids) out.voided << taxListVoidText(v, books);
    if (!cancelAgreed) return out;  // a dry run: the transaction is rolled back
    requireAgreed(out.cancelled, *cancelAgreed);
    requireOtherGoodsAgreed(books.askedVat);
    // A sale cancelled goes out of its month's output VAT, one given a
    // number while not sent comes into it: where a settled month's filed
    // figures move, asked (under the list's save lock, from the figures
    // before and after every write of the list).
    // A faktur cancelled and replaced in the same list moves the same
    // months as a cancellation (its returns' too: the replacement may leave
    // their goods out).
    std::vector<CoretaxCancellation> moving = out.cancelled;
    for (const TaxListVoid& v : voids)
        if (v.cancelsFaktur) moving.push_back({v.nomor, v.number, v.status});
    std::vector<QDate> days = cancellationVatMonths(db, moving);
    for (const QDate& d : numberedSaleDays(db, taken, books)) days.push_back(d);
    SettledVatMonthsCheck vat(db, days,
                              out.cancelled.empty() ? QStringLiteral("Nomor Faktur Pajak dari Coretax")
                                                    : QStringLiteral("Pembatalan Faktur Pajak dari Coretax"));
    writeTaxListCancellations(db, out.cancelled);
    writeTaxListVoids(db, voids);
    out.stored = writeTaxListNumbers(db, taken, books, out);
    vat.requireAgreed();
    save->commit();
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

}  // namespace bx
