#pragma once
// The Coretax export's set of files and its memory. Above 1,000 invoices an
// export goes as name_1.xml, name_2.xml, ...; the whole set is written under
// temporary names first and put in place only when every file is written, so
// a failure leaves the clerk's earlier files as they were. Each export that
// is put in place marks the sales it wrote (when, which name, by whom) in
// one transaction; a failed or cancelled export marks nothing.
#include "tax/ppn_export_coretax.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace bx {

class Database;

// How many files `invoices` invoices make: 1,000 make one, 1,001 two.
int coretaxFileCount(int invoices);
// The names of `files` files for the path chosen: the path itself for one,
// otherwise "name_1.xml", "name_2.xml", ... in order.
QStringList coretaxFileNames(const QString& path, int files);
// The name offered for an export: "faktur_pajak_2026-03.xml" for a month's
// invoices, "faktur_pajak_2026-01_2026-03.xml" when they span months.
QString coretaxSuggestedName(const CoretaxExport& out);

// What an export to `path` would do to the files there now.
struct CoretaxFilePlan {
    QStringList names;       // the set, in order
    QStringList replaced;    // files of the set that exist now
    QStringList leftBeside;  // an earlier set's files under that name outside this set
};
CoretaxFilePlan planCoretaxFiles(const QString& path, int invoices);

// The latest export of a sale.
struct CoretaxMark {
    QString nomor;
    QDateTime waktu;
    QString file;  // the name chosen
    QString userId;
};
// The latest mark of every sale exported (of `nomors` only when given).
QHash<QString, CoretaxMark> coretaxMarks(Database& db, const QStringList& nomors = {});
// The sales of `out` an earlier export wrote, in the export's order.
std::vector<CoretaxMark> coretaxExportedBefore(Database& db, const CoretaxExport& out);
// The export without the sales `nomors`.
void leaveOutSales(CoretaxExport& out, const QStringList& nomors);
// "ST0326A0001 (12/03/2026 10:15, faktur_pajak_2026-02.xml, AD)".
QString coretaxMarkText(const CoretaxMark& mark);

struct CoretaxWriteOptions {
    // The clerk said "Ya" to replacing `replaced` and removing `leftBeside`.
    bool replaceConfirmed = false;
    // The clerk said "Ya" to exporting again the sales an earlier export
    // wrote: every such sale (exportAgainConfirmed), or those named in
    // `exportAgain` only; a sale marked and not agreed to is refused, also
    // one another workstation marked after the question.
    bool exportAgainConfirmed = false;
    QStringList exportAgain;
};

// Writes the set and marks its sales. Refused (ValidationError, nothing
// written) without the right of the output-VAT export, without invoices,
// when a file name is a database open now, when files would be replaced or
// left beside without replaceConfirmed, or when a sale was exported before
// without exportAgainConfirmed. A file that cannot be written, or a set that
// cannot be put in place or marked, leaves every file as it was and marks
// nothing (RuleError naming the file). `steps` hears of every file written
// under its temporary name; a stop there removes them and returns an empty
// list, nothing replaced and nothing marked. Returns the files written.
QStringList writeCoretaxExport(Database& db, const CoretaxExport& out, const QString& path,
                               const CoretaxWriteOptions& options = {}, const WorkSteps& steps = {});

// Test seam: asked before each file of a set is written (1 for the first);
// false makes that file fail as a full disk would. Empty: every file written.
void setCoretaxFileFault(std::function<bool(int file)> mayWrite);

}  // namespace bx
