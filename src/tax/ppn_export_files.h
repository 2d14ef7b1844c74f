#pragma once
// The Coretax export's set of files and its memory. Above 1,000 invoices an
// export goes as name_1.xml, name_2.xml, ...; the whole set is written under
// temporary names first and put in place only when every file is written, so
// a failure leaves the clerk's earlier files as they were. Each export that
// is put in place marks the sales it wrote (when, which name, by whom) in
// one transaction; a failed or cancelled export marks nothing.
#include "platform/work_steps.h"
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
    QString state{};  // its faktur's state, where read (coretaxExportedBefore, for those the question names)
};
// The latest mark of each of the sales `nomors` that an export wrote, by the
// sale's number in capitals. Only the marks of those sales are read (by
// their numbers, a part at a time); `steps` hears of every part read, and a
// stop there returns what was read so far.
QHash<QString, CoretaxMark> coretaxMarks(Database& db, const QStringList& nomors, const WorkSteps& steps = {});
// The sales of `out` an earlier export wrote, in the export's order
// (`steps` as coretaxMarks hears them); the first kCoretaxSalesNamed, those
// the question names, with their faktur's state (fakturStateLine).
std::vector<CoretaxMark> coretaxExportedBefore(Database& db, const CoretaxExport& out, const WorkSteps& steps = {});
// The export without the sales `nomors`.
void leaveOutSales(CoretaxExport& out, const QStringList& nomors);
// "ST0326A0001 (12/03/2026 10:15, faktur_pajak_2026-02.xml, AD)".
QString coretaxMarkText(const CoretaxMark& mark);

// A message names at most this many sales, one a line (what fits the
// screen beside the message's other lines); the rest are counted.
inline constexpr int kCoretaxSalesNamed = 15;
// `count` sales as a message names them: the first kCoretaxSalesNamed of
// `lines` (one a sale, the first sales'), then "... dan 2,480 faktur lainnya.".
QString coretaxNamedSales(const QStringList& lines, qsizetype count);
// The question before the sales `before` (an earlier export wrote them) go
// again: "Ya" exports them again, "Tidak" leaves them out.
QString coretaxExportAgainQuestion(const std::vector<CoretaxMark>& before);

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
// left beside without replaceConfirmed, when a sale was exported before
// without exportAgainConfirmed, or while an export of this workstation lies
// interrupted (interruptedCoretaxExports) or one of another run still writes
// under these names. A file that cannot be written, or
// a set that cannot be put in place or marked, leaves every file as it was
// and marks nothing (RuleError naming the file). `steps` hears of every file
// written under its temporary name; a stop there removes them and returns an
// empty list, nothing replaced and nothing marked. Returns the files written.
//
// The order of its steps, each one recorded before the next begins, so that
// a crash at any point leaves what recoverCoretaxExport mends
// (docs/ppn-export.md, "A crash while the set is put in place"):
//  1. the export in progress (`ekspor_coretax_berjalan`, stage "tulis");
//  2. each file under its temporary name, synced;
//  3. stage "pasang";
//  4. each file of the name there now set aside under a temporary name;
//  5. each new file given its name; the folder synced;
//  6. the marks, with stage "tandai", in one transaction;
//  7. the set-aside files removed; 8. the record of the export in progress.
QStringList writeCoretaxExport(Database& db, const CoretaxExport& out, const QString& path,
                               const CoretaxWriteOptions& options = {}, const WorkSteps& steps = {});

// ---- An export a crash interrupted ----------------------------------------------------

enum class CoretaxExportStage {
    Writing,  // "tulis": the new files were being written; the earlier set is untouched
    Placing,  // "pasang": all new files were written; the set was being put in place
    Marked,   // "tandai": the sales are marked; the set-aside files were being removed
};

struct CoretaxInterrupted {
    QString kode;
    QDateTime waktu;
    QString file;  // the name chosen
    int files = 0;
    int invoices = 0;
    QString userId;
    CoretaxExportStage stage = CoretaxExportStage::Writing;
    QStringList setAside;          // the files of the name there before
    QStringList nomors;            // the sales written
    qint64 lastExportBefore = -1;  // the latest export's id when it began (-1: a record from before it was kept)
    // What lies in the folder now: whether every new file is there (under
    // its temporary name or its own), and whether every earlier file is
    // (under its own name or set aside).
    bool newSetWhole = false;
    bool earlierSetWhole = false;
    // A later export's set under the names it touches ("12/03/2026 10:15,
    // faktur.xml"; empty for none): never touched by the mend, which then
    // only removes the interrupted export's own hidden files.
    QString laterSet;
    // How many of its sales a later export marked: they are never marked twice.
    int markedLater = 0;
    // Only the stage "pasang" with the new set whole, and nothing written
    // over it since, leaves the clerk a choice.
    bool asks() const {
        return stage == CoretaxExportStage::Placing && newSetWhole && laterSet.isEmpty() && markedLater == 0;
    }
};

// The exports of this workstation a crash interrupted: a record of an export
// in progress whose run of the program has ended (or, in this run, one that
// is not going on). The run is known by its identity (platform/run_identity.h:
// the boot, the process with its start, a token of the run), never by its
// process number alone, so a process given that number later is not taken for
// it; a record from before identities were kept is known by its process
// number and time (legacyRunState). Another workstation's are not listed: its
// folder is its own.
std::vector<CoretaxInterrupted> interruptedCoretaxExports(Database& db);
// What an interrupted export left, as the clerk reads it; for one that
// asks(), the question's two answers.
QString coretaxInterruptedText(const CoretaxInterrupted& export_);

enum class CoretaxRecovery {
    PutBack,  // the earlier files back under their names, the new ones removed, nothing marked
    MarkNew,  // the new set put in place whole and its sales marked
};
// Mends what `export_` left: MarkNew where it asks() and the clerk said
// "Ya"; otherwise the only way there is (the stage "tulis" puts back, the
// stage "tandai" finishes, a later set under its names is left as it is and
// only the export's own hidden files go). What later exports did is read
// again first. Returns what was done, as the clerk reads it.
// RuleError when a file cannot be moved (the record stays, to be mended again).
QString recoverCoretaxExport(Database& db, const CoretaxInterrupted& export_, CoretaxRecovery choice);

// Test seam: the program stops dead (CoretaxExportKilled thrown, nothing
// undone) after step `step` of an export or a recovery, counted from 1 as
// each file operation or recorded stage is done. Empty: never.
struct CoretaxExportKilled {
    int step = 0;
};
void setCoretaxExportKill(std::function<bool(int step)> killAfter);

// Test seam: asked before each file of a set is written (1 for the first);
// false makes that file fail as a full disk would. Empty: every file written.
void setCoretaxFileFault(std::function<bool(int file)> mayWrite);

}  // namespace bx
