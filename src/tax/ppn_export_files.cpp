#include "tax/ppn_export_files.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/clock.h"
#include "platform/durable_files.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/open_database_files.h"
#include "platform/run_identity.h"
#include "platform/values.h"
#include "sales/sale_export_mark.h"
#include "tax/ppn_faktur_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSysInfo>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <span>

namespace bx {
namespace {

constexpr QFile::Permissions kNewFilePermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;

std::function<bool(int)>& fileFault() {
    static std::function<bool(int)> fault;
    return fault;
}

struct NameParts {
    QDir dir;
    QString stem;
    QString suffix;
};

NameParts nameParts(const QString& path) {
    const QFileInfo info(path);
    const bool bare = info.suffix().isEmpty();
    return {info.dir(), bare ? info.fileName() : info.completeBaseName(), bare ? QStringLiteral("xml") : info.suffix()};
}

[[noreturn]] void cannotWrite(const QString& name, const QString& why) {
    throw RuleError(
        fileNotWrittenText(name, why) +
            QStringLiteral("\nTidak ada file yang diubah dan tidak ada faktur yang ditandai sudah diekspor."),
        QStringLiteral("Pesan"), MessageIcon::Critical);
}

}  // namespace

void setCoretaxFileFault(std::function<bool(int file)> mayWrite) { fileFault() = std::move(mayWrite); }

int coretaxFileCount(int invoices) {
    return std::max(1, (invoices + kCoretaxInvoicesPerFile - 1) / kCoretaxInvoicesPerFile);
}

QStringList coretaxFileNames(const QString& path, int files) {
    if (files <= 1) return {path};
    const NameParts n = nameParts(path);
    QStringList names;
    for (int i = 1; i <= files; ++i)
        names << n.dir.filePath(QStringLiteral("%1_%2.%3").arg(n.stem, QString::number(i), n.suffix));
    return names;
}

QString coretaxSuggestedName(const CoretaxExport& out) {
    QDate first, last;
    for (const CoretaxInvoice& inv : out.invoices) {
        if (!inv.date.isValid()) continue;
        if (!first.isValid() || inv.date < first) first = inv.date;
        if (!last.isValid() || inv.date > last) last = inv.date;
    }
    if (!first.isValid()) return QStringLiteral("faktur_pajak.xml");
    const QString from = first.toString(QStringLiteral("yyyy-MM"));
    const QString to = last.toString(QStringLiteral("yyyy-MM"));
    return from == to ? QStringLiteral("faktur_pajak_%1.xml").arg(from)
                      : QStringLiteral("faktur_pajak_%1_%2.xml").arg(from, to);
}

CoretaxFilePlan planCoretaxFiles(const QString& path, int invoices) {
    CoretaxFilePlan plan;
    plan.names = coretaxFileNames(path, coretaxFileCount(invoices));
    for (const QString& name : plan.names)
        if (QFileInfo::exists(name)) plan.replaced << name;
    // An earlier set under this name: the name itself (one file) and its
    // numbered files; whichever this set does not write again stays beside it.
    const NameParts n = nameParts(path);
    std::vector<std::pair<int, QString>> numbered;
    const QRegularExpression pattern(
        QStringLiteral("^%1_([0-9]+)\\.%2$")
            .arg(QRegularExpression::escape(n.stem), QRegularExpression::escape(n.suffix)));
    for (const QString& entry : n.dir.entryList(QDir::Files | QDir::Hidden)) {
        const auto m = pattern.match(entry);
        if (m.hasMatch()) numbered.emplace_back(m.captured(1).toInt(), n.dir.filePath(entry));
    }
    std::sort(numbered.begin(), numbered.end());
    for (const auto& [number, file] : numbered)
        if (!plan.names.contains(file)) plan.leftBeside << file;
    if (plan.names.size() > 1 && QFileInfo(path).isFile()) plan.leftBeside.prepend(path);
    return plan;
}

QHash<QString, CoretaxMark> coretaxMarks(Database& db, const QStringList& nomors, const WorkSteps& steps) {
    // Read by the sales' numbers (indexed), never the whole table: a shop
    // marks every sale it sells. A sale exported more than once keeps the
    // latest mark, by the export's time and then its row.
    struct Kept {
        CoretaxMark mark;
        QString waktu;  // as stored, "yyyy-MM-dd HH:mm:ss": it sorts as the time does
        qint64 id = 0;
    };
    QHash<QString, Kept> kept;
    const int total = int(nomors.size());
    int done = 0;
    bool stopped = false;
    inListBatches(nomors, [&](const QString& marks, const QVariantList& params) {
        if (stopped) return;
        db.eachRow(QStringLiteral("SELECT m.nomor, e.waktu, e.file, e.user_id, e.id FROM ekspor_coretax_penjualan m "
                                  "JOIN ekspor_coretax e ON e.kode = m.ekspor WHERE m.nomor IN (%1)")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       const QString nomor = q.value(0).toString();
                       const QString waktu = q.value(1).toString();
                       const qint64 id = q.value(4).toLongLong();
                       Kept& k = kept[nomor.toUpper()];
                       if (!k.mark.nomor.isEmpty() && (waktu < k.waktu || (waktu == k.waktu && id < k.id))) return;
                       k = {{nomor, {}, q.value(2).toString(), q.value(3).toString()}, waktu, id};
                   });
        done += int(params.size());
        if (steps && !steps(done, total)) stopped = true;
    });
    // The time of each export read once: an export marks up to thousands of sales.
    QHash<QString, QDateTime> times;
    QHash<QString, CoretaxMark> out;
    out.reserve(kept.size());
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        auto time = times.constFind(it->waktu);
        if (time == times.constEnd()) time = times.insert(it->waktu, fromIsoDateTime(it->waktu));
        it->mark.waktu = *time;
        out.insert(it.key(), std::move(it->mark));
    }
    return out;
}

std::vector<CoretaxMark> coretaxExportedBefore(Database& db, const CoretaxExport& out, const WorkSteps& steps) {
    QStringList nomors;
    nomors.reserve(qsizetype(out.invoices.size()));
    for (const CoretaxInvoice& inv : out.invoices) nomors << inv.refDesc;
    const QHash<QString, CoretaxMark> marks = coretaxMarks(db, nomors, steps);
    std::vector<CoretaxMark> before;
    QStringList named;  // the question names the first ones only: their state is read
    for (const CoretaxInvoice& inv : out.invoices) {
        auto it = marks.constFind(inv.refDesc.toUpper());
        if (it == marks.constEnd()) continue;
        before.push_back(*it);
        if (named.size() < kCoretaxSalesNamed) named << it->nomor;
    }
    const QHash<QString, SaleFaktur> states = saleFakturStates(db, named);
    for (size_t i = 0; i < before.size() && i < size_t(kCoretaxSalesNamed); ++i)
        before[i].state = fakturStateLine(states.value(before[i].nomor.toUpper()));
    return before;
}

namespace {

// Sale numbers as a set to look numbers up in: a number matches whatever its case.
QSet<QString> upperSet(const QStringList& nomors) {
    QSet<QString> set;
    set.reserve(nomors.size());
    for (const QString& n : nomors) set.insert(n.toUpper());
    return set;
}

}  // namespace

void leaveOutSales(CoretaxExport& out, const QStringList& nomors) {
    const QSet<QString> left = upperSet(nomors);
    std::erase_if(out.invoices, [&](const CoretaxInvoice& inv) { return left.contains(inv.refDesc.toUpper()); });
}

QString coretaxMarkText(const CoretaxMark& mark) {
    return QStringLiteral("%1 (%2, %3, %4)")
        .arg(mark.nomor, mark.waktu.toString(QStringLiteral("dd/MM/yyyy HH:mm")), QFileInfo(mark.file).fileName(),
             mark.userId);
}

QString coretaxNamedSales(const QStringList& lines, qsizetype count) {
    QStringList shown = lines.mid(0, kCoretaxSalesNamed);
    if (count > shown.size())
        shown << QStringLiteral("... dan %1 faktur lainnya.").arg(formatWhole(double(count - shown.size())));
    return shown.join(QLatin1Char('\n'));
}

QString coretaxExportAgainQuestion(const std::vector<CoretaxMark>& before) {
    // Only the sales named are put in words.
    QStringList named;
    for (size_t i = 0; i < before.size() && i < size_t(kCoretaxSalesNamed); ++i)
        named << QStringLiteral("- ") + coretaxMarkText(before[i]) +
                     (before[i].state.isEmpty() ? QString() : QStringLiteral(": ") + before[i].state);
    return QStringLiteral(
               "Faktur berikut sudah pernah diekspor ke Coretax:\n\n%1\n\n"
               "Ya: diekspor lagi (Coretax akan membuat draft kedua).\n"
               "Tidak: faktur tersebut tidak diikutkan.")
        .arg(coretaxNamedSales(named, qsizetype(before.size())));
}

namespace {

std::function<bool(int)>& exportKill() {
    static std::function<bool(int)> kill;
    return kill;
}

// The exports going on in this run of the program (by kode): their records
// are no crash's leftovers.
QSet<QString>& runningExports() {
    static QSet<QString> running;
    return running;
}

struct CoretaxRunning {
    QString kode;
    explicit CoretaxRunning(QString k) : kode(std::move(k)) { runningExports().insert(kode); }
    ~CoretaxRunning() { runningExports().remove(kode); }
};

// Counts the steps of one export or recovery for the kill seam.
struct KillableSteps {
    bool counted = true;  // a take-back after a failure is no step
    int done = 0;
    void operator()() {
        ++done;
        if (counted && exportKill() && exportKill()(done)) throw CoretaxExportKilled{done};
    }
};

QString stageWord(CoretaxExportStage stage) {
    switch (stage) {
        case CoretaxExportStage::Writing: return QStringLiteral("tulis");
        case CoretaxExportStage::Placing: return QStringLiteral("pasang");
        case CoretaxExportStage::Marked: return QStringLiteral("tandai");
    }
    return {};
}

CoretaxExportStage stageOf(const QString& word) {
    if (word == QLatin1String("pasang")) return CoretaxExportStage::Placing;
    if (word == QLatin1String("tandai")) return CoretaxExportStage::Marked;
    return CoretaxExportStage::Writing;
}

// The names of an export's own files in the folder of the set: each new
// file under its temporary name, each earlier file set aside. Hidden, and
// known from the export's kode, so that what a crash left is found again.
QString shortKode(const QString& kode) { return QString(kode).remove(QLatin1Char('-')).left(12); }
QString newTemporary(const QDir& dir, const QString& kode, int file) {
    return dir.filePath(QStringLiteral(".faktur_pajak_%1_%2.tmp").arg(shortKode(kode)).arg(file));
}
QString setAsideName(const QDir& dir, const QString& kode, int file) {
    return dir.filePath(QStringLiteral(".faktur_pajak_%1_lama_%2.tmp").arg(shortKode(kode)).arg(file));
}

// An export's record and files, as one place for the steps and the mends.
struct CoretaxSetFiles {
    QString kode;
    QDir dir;
    QStringList names;     // the new set
    QStringList setAside;  // the files of the name there before
    QString temporary(int i) const { return newTemporary(dir, kode, i + 1); }
    QString aside(int j) const { return setAsideName(dir, kode, j + 1); }
    // Whether the new file `i` lies under its own name: its temporary is
    // gone and, where it replaces an earlier file, that one is set aside.
    bool placed(int i) const {
        if (QFileInfo::exists(temporary(i)) || !QFileInfo::exists(names[i])) return false;
        const qsizetype j = setAside.indexOf(names[i]);
        return j < 0 || QFileInfo::exists(aside(int(j)));
    }
    bool newWhole() const {
        for (int i = 0; i < names.size(); ++i)
            if (!QFileInfo::exists(temporary(i)) && !placed(i)) return false;
        return true;
    }
    bool earlierWhole() const {
        for (int j = 0; j < setAside.size(); ++j) {
            if (QFileInfo::exists(aside(j))) continue;
            const qsizetype i = names.indexOf(setAside[j]);
            if (!QFileInfo::exists(setAside[j]) || (i >= 0 && placed(int(i)))) return false;
        }
        return true;
    }
};

QString listedPaths(const QStringList& files) {
    QStringList shown;
    for (const QString& f : files) shown << QStringLiteral("- ") + QDir::toNativeSeparators(f);
    return shown.join(QLatin1Char('\n'));
}

void setStage(Database& db, const QString& kode, CoretaxExportStage stage) {
    UnitOfWork work(db);
    db.run(QStringLiteral("UPDATE ekspor_coretax_berjalan SET tahap = ? WHERE kode = ?"), {stageWord(stage), kode});
    work.commit();
}

// The record of an export in progress goes; `taken back` (nothing marked),
// what it recorded of its fakturs goes with it.
void dropRecord(Database& db, const QString& kode, bool takenBack = false) {
    UnitOfWork work(db);
    if (takenBack) dropExportFakturs(db, kode);
    db.run(QStringLiteral("DELETE FROM ekspor_coretax_berjalan WHERE kode = ?"), {kode});
    work.commit();
}

// The earlier set back under its names, every new file gone; then the record.
// Each step looks at the disk first, so it may be run again after a crash
// in its own middle. Before the stage "pasang" no new file has its name, so
// a file under a name of the set is none of this export's. False (and the
// record kept) when a file will not move.
bool putBack(Database& db, const CoretaxSetFiles& f, CoretaxExportStage stage, KillableSteps& step, QString& why) {
    bool moved = true;
    for (int i = 0; i < f.names.size(); ++i) {
        if (QFileInfo::exists(f.temporary(i))) {
            moved = QFile::remove(f.temporary(i)) && moved;
            step();
        } else if (stage != CoretaxExportStage::Writing && f.placed(i)) {
            moved = QFile::remove(f.names[i]) && moved;
            step();
        }
    }
    for (int j = 0; j < f.setAside.size(); ++j) {
        if (!QFileInfo::exists(f.aside(j))) continue;
        if (!renameReplacing(f.aside(j), f.setAside[j])) {
            moved = false;
            why = QStringLiteral("File %1 tidak dapat dikembalikan dari %2")
                      .arg(QDir::toNativeSeparators(f.setAside[j]), QDir::toNativeSeparators(f.aside(j)));
        }
        step();
    }
    syncFolder(f.dir.path());
    if (!moved && why.isEmpty()) why = QStringLiteral("file baru tidak dapat dihapus");
    if (!moved) return false;
    dropRecord(db, f.kode, true);
    step();
    return true;
}

// The marks of the set are written: the set-aside files go, then the record.
void finishMarked(Database& db, const CoretaxSetFiles& f, KillableSteps& step) {
    for (int j = 0; j < f.setAside.size(); ++j) {
        if (!QFileInfo::exists(f.aside(j))) continue;
        QFile::remove(f.aside(j));
        step();
    }
    syncFolder(f.dir.path());
    dropRecord(db, f.kode);
    step();
}

// The marks of an export whose set is in place, and its stage "tandai", in one transaction.
void writeMarks(Database& db, const QString& kode, const QDateTime& when, const QString& path, int files,
                const QString& userId, const QStringList& nomors) {
    db.run(QStringLiteral("INSERT INTO ekspor_coretax (kode, waktu, file, jumlah_file, jumlah_faktur, user_id) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
           {kode, when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), path, files, int(nomors.size()),
            textOrNull(userId)});
    std::vector<QVariantList> rows;
    for (const QString& n : nomors) rows.push_back({kode, n});
    db.insertRows(QStringLiteral("ekspor_coretax_penjualan"), QStringLiteral("ekspor, nomor"), rows);
    keepSalesExported(db, nomors);
    recordReturnsTaken(db, kode, nomors);
    db.run(QStringLiteral("UPDATE ekspor_coretax_berjalan SET tahap = ? WHERE kode = ?"),
           {stageWord(CoretaxExportStage::Marked), kode});
}

CoretaxSetFiles filesOf(const CoretaxInterrupted& e) {
    return {e.kode, QFileInfo(e.file).dir(), coretaxFileNames(e.file, e.files), e.setAside};
}

QString interruptedRefusal(const CoretaxInterrupted& e) {
    return QStringLiteral(
               "Ekspor Coretax ke %1 (%2) terhenti sebelum selesai. Buka lagi layar \"Export Faktur "
               "Pajak Keluaran\" untuk menyelesaikannya lebih dulu.")
        .arg(QDir::toNativeSeparators(e.file), e.waktu.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

QString storedTime(const QDateTime& when) { return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The names a set touches: its own files, the name chosen and the files of
// that name it sets aside, each as one text however it was written.
QSet<QString> namesTouched(const QString& file, int files, const QStringList& setAside = {}) {
    QSet<QString> names;
    for (const QString& n : coretaxFileNames(file, files) + setAside + QStringList{file})
        names.insert(QDir::cleanPath(n));
    return names;
}

// Whether the run that wrote a record of an export in progress has ended, so
// that the record is what a crash left. An export going on in this run is
// not; a record with the run's identity is told by it (runState); one from
// before identities were kept by its process number and the time it was
// written (legacyRunState: a process of that number started later is
// another). A run this machine cannot tell about counts as going on.
bool runEnded(const QString& kode, const QString& jalan, const QString& proses, const QDateTime& waktu) {
    if (runningExports().contains(kode)) return false;
    if (const std::optional<RunIdentity> run = parseRunIdentity(jalan)) {
        const RunState state = runState(*run);
        return state == RunState::ThisRun || state == RunState::Ended;
    }
    return legacyRunState(proses.trimmed().toLongLong(), waktu) == RunState::Ended;
}

// The records of exports in progress of this workstation, each with whether
// its run has ended.
std::vector<std::pair<CoretaxInterrupted, bool>> standingExports(Database& db) {
    std::vector<std::pair<CoretaxInterrupted, bool>> out;
    db.eachRow(QStringLiteral("SELECT kode, waktu, file, jumlah_file, jumlah_faktur, user_id, proses, tahap, "
                              "disisihkan, nomor, jalan, ekspor_terakhir FROM ekspor_coretax_berjalan "
                              "WHERE komputer = ? "
                              "ORDER BY waktu, id"),
               {QSysInfo::machineHostName()}, [&](const QSqlQuery& q) {
                   CoretaxInterrupted e;
                   e.kode = q.value(0).toString();
                   e.waktu = QDateTime::fromString(q.value(1).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                   e.file = q.value(2).toString();
                   e.files = q.value(3).toInt();
                   e.invoices = q.value(4).toInt();
                   e.userId = q.value(5).toString();
                   e.stage = stageOf(q.value(7).toString());
                   e.setAside = q.value(8).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                   e.nomors = q.value(9).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                   e.lastExportBefore = q.value(11).isNull() ? -1 : q.value(11).toLongLong();
                   const bool ended = runEnded(e.kode, q.value(10).toString(), q.value(6).toString(), e.waktu);
                   out.emplace_back(std::move(e), ended);
               });
    return out;
}

// The exports recorded after `e` began, as a condition on `ekspor_coretax`
// (aliased `x`) and its values: by their ids; for a record from before the
// latest id was kept, by their time.
std::pair<QString, QVariantList> laterExports(const CoretaxInterrupted& e) {
    if (e.lastExportBefore >= 0) return {QStringLiteral("x.kode <> ? AND x.id > ?"), {e.kode, e.lastExportBefore}};
    return {QStringLiteral("x.kode <> ? AND x.waktu > ?"), {e.kode, storedTime(e.waktu)}};
}

// A later export that wrote a set under the names `e` touches ("12/03/2026
// 10:15, faktur.xml"); empty for none. Such a set is never touched by the mend.
QString laterSetOver(Database& db, const CoretaxInterrupted& e) {
    const QSet<QString> ours = namesTouched(e.file, e.files, e.setAside);
    const auto [later, values] = laterExports(e);
    QString found;
    db.eachRow(QStringLiteral("SELECT x.waktu, x.file, x.jumlah_file FROM ekspor_coretax x WHERE ") + later +
                   QStringLiteral(" ORDER BY x.waktu, x.id"),
               values, [&](const QSqlQuery& q) {
                   if (!found.isEmpty() || !namesTouched(q.value(1).toString(), q.value(2).toInt()).intersects(ours))
                       return;
                   found = QStringLiteral("%1, %2").arg(
                       fromIsoDateTime(q.value(0).toString()).toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                       QDir::toNativeSeparators(q.value(1).toString()));
               });
    return found;
}

// How many of the sales of `e` a later export marked: they are never marked twice.
int markedLaterCount(Database& db, const CoretaxInterrupted& e) {
    const std::pair<QString, QVariantList> later = laterExports(e);
    int count = 0;
    inListBatches(e.nomors, [&](const QString& marks, const QVariantList& params) {
        count += db.scalar(QStringLiteral("SELECT count(DISTINCT m.nomor) FROM ekspor_coretax_penjualan m "
                                          "JOIN ekspor_coretax x ON x.kode = m.ekspor WHERE ") +
                               later.first + QStringLiteral(" AND m.nomor IN (%1)").arg(marks),
                           later.second + params)
                     .toInt();
    });
    return count;
}

// What a later export did over `e`, and what is on disk, read into `e`.
void readWhatIsLeft(Database& db, CoretaxInterrupted& e) {
    const CoretaxSetFiles f = filesOf(e);
    e.newSetWhole = e.stage != CoretaxExportStage::Writing && f.newWhole();
    e.earlierSetWhole = e.stage != CoretaxExportStage::Marked && f.earlierWhole();
    e.laterSet = e.stage == CoretaxExportStage::Marked ? QString() : laterSetOver(db, e);
    e.markedLater = e.stage == CoretaxExportStage::Marked ? 0 : markedLaterCount(db, e);
}

// The mend of an export a later set under its names followed: that set is
// left as it is; the interrupted export's own hidden files go (its new files
// were never handed out, the earlier ones it set aside that set replaced),
// nothing is marked. Each step looks at the disk first.
void dropUnderLaterSet(Database& db, const CoretaxSetFiles& f, KillableSteps& step) {
    for (int i = 0; i < f.names.size(); ++i) {
        if (!QFileInfo::exists(f.temporary(i))) continue;
        QFile::remove(f.temporary(i));
        step();
    }
    for (int j = 0; j < f.setAside.size(); ++j) {
        if (!QFileInfo::exists(f.aside(j))) continue;
        QFile::remove(f.aside(j));
        step();
    }
    syncFolder(f.dir.path());
    dropRecord(db, f.kode, true);
    step();
}

// ---- The steps of an export -------------------------------------------------------

// The marks of the sales the clerk did not agree to export again: how many,
// and the first ones as a message names them.
struct NotAgreed {
    QStringList named;
    qsizetype count = 0;
    QString text() const { return coretaxNamedSales(named, count); }
};

NotAgreed marksNotAgreed(Database& db, const CoretaxExport& out, const CoretaxWriteOptions& options) {
    NotAgreed found;
    if (options.exportAgainConfirmed) return found;
    // Only the marks of the sales not agreed to are read.
    const QSet<QString> agreed = upperSet(options.exportAgain);
    QStringList others;
    for (const CoretaxInvoice& inv : out.invoices)
        if (!agreed.contains(inv.refDesc.toUpper())) others << inv.refDesc;
    const QHash<QString, CoretaxMark> marks = coretaxMarks(db, others);
    for (const QString& n : others) {
        const auto m = marks.constFind(n.toUpper());
        if (m == marks.constEnd()) continue;
        if (++found.count <= kCoretaxSalesNamed) found.named << coretaxMarkText(*m);
    }
    return found;
}

// Everything that refuses an export, before anything is written; the plan
// of its files.
CoretaxFilePlan refusedBeforeWriting(Database& db, const CoretaxExport& out, const QString& path,
                                     const CoretaxWriteOptions& options) {
    requireRight(db, Action::IssuePpnExport);
    if (out.invoices.empty()) throw ValidationError(QStringLiteral("Tidak ada faktur yang dapat ditulis."));
    const CoretaxFilePlan plan = planCoretaxFiles(path, int(out.invoices.size()));
    const QSet<QString> touched = namesTouched(path, int(plan.names.size()), plan.leftBeside);
    for (const auto& [e, ended] : standingExports(db)) {
        if (ended) throw ValidationError(interruptedRefusal(e));
        // Another run's export under these names would be followed by this one's.
        if (namesTouched(e.file, e.files, e.setAside).intersects(touched))
            throw ValidationError(
                QStringLiteral("Ekspor Coretax ke %1 (%2) masih berjalan di jendela atau "
                               "program lain di komputer ini. Tunggu sampai selesai, atau pilih "
                               "nama file lain.")
                    .arg(QDir::toNativeSeparators(e.file), e.waktu.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    }
    for (const QString& name : plan.names + plan.leftBeside)
        if (isOpenDatabaseFile(name))
            throw ValidationError(
                QStringLiteral("File \"%1\" adalah file database yang sedang dibuka. Pilih nama file lain.").arg(name));
    if (!options.replaceConfirmed && !(plan.replaced.isEmpty() && plan.leftBeside.isEmpty()))
        throw ValidationError(QStringLiteral("File berikut sudah ada dan akan diganti atau dihapus:\n%1\n"
                                             "Pilih nama file lain.")
                                  .arg(listedPaths(plan.replaced + plan.leftBeside)));
    if (const NotAgreed before = marksNotAgreed(db, out, options); before.count > 0)
        throw ValidationError(
            QStringLiteral("Faktur berikut sudah pernah diekspor ke Coretax:\n%1").arg(before.text()));
    return plan;
}

// The text of file `f` (from 0) of the set, read back as written: every
// line must add up, or Coretax refuses the invoice.
QByteArray checkedFileText(const CoretaxExport& out, int f, int files) {
    const auto first = out.invoices.begin() + qsizetype(f) * kCoretaxInvoicesPerFile;
    const auto last = f + 1 < files ? first + kCoretaxInvoicesPerFile : out.invoices.end();
    QByteArray text = coretaxXml(out.tin, std::span<const CoretaxInvoice>(first, last));
    if (const QStringList wrong = coretaxLinesNotAdding(text); !wrong.isEmpty())
        throw RuleError(QStringLiteral("File Faktur Pajak Coretax tidak dibuat, baris berikut tidak cocok:\n%1")
                            .arg(wrong.join(QLatin1Char('\n'))),
                        QStringLiteral("Pesan"), MessageIcon::Critical);
    return text;
}

// One export on its way: what it writes and how far it came, so that any
// failure takes back what it did.
struct ExportRun {
    Database& db;
    const CoretaxExport& out;
    const CoretaxSetFiles set;
    const int files;
    const QDateTime when = clock::now();
    QStringList nomors;
    CoretaxExportStage stage = CoretaxExportStage::Writing;
    KillableSteps step{};

    ExportRun(Database& d, const CoretaxExport& o, const QString& path, const CoretaxFilePlan& plan)
        : db(d),
          out(o),
          set{QUuid::createUuid().toString(QUuid::WithoutBraces), QFileInfo(path).dir(), plan.names,
              plan.replaced + plan.leftBeside},
          files(int(plan.names.size())) {
        nomors.reserve(qsizetype(out.invoices.size()));
        for (const CoretaxInvoice& inv : out.invoices) nomors << inv.refDesc;
    }

    void takeBack() {
        KillableSteps quiet{false};
        QString why;
        putBack(db, set, stage, quiet, why);
    }
    [[noreturn]] void fail(const QString& name, const QString& why) {
        takeBack();
        cannotWrite(name, why);
    }

    // 1. The export in progress, with the run writing it, and what each of
    // its fakturs carries, before anything is on disk.
    void record(const QString& path) {
        UnitOfWork work(db);
        recordFakturs(db, set.kode, out.invoices);
        db.run(QStringLiteral("INSERT INTO ekspor_coretax_berjalan (kode, waktu, file, jumlah_file, jumlah_faktur, "
                              "user_id, komputer, proses, jalan, tahap, disisihkan, nomor, ekspor_terakhir) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                              "(SELECT COALESCE(max(id), 0) FROM ekspor_coretax))"),
               {set.kode, storedTime(when), path, files, int(nomors.size()), textOrNull(loginState().userId),
                QSysInfo::machineHostName(), QString::number(thisRun().pid), runIdentityText(thisRun()),
                stageWord(CoretaxExportStage::Writing), textOrNull(set.setAside.join(QLatin1Char('\n'))),
                nomors.join(QLatin1Char('\n'))});
        work.commit();
        step();
    }

    // 2. Every file of the set under its temporary name, on the disk; false
    // when `steps` stopped it (everything taken back).
    bool writeTemporaries(const WorkSteps& steps) {
        std::vector<QFile::Permissions> modes;
        for (const QString& name : set.names)
            modes.push_back(QFileInfo::exists(name) ? QFile::permissions(name) : kNewFilePermissions);
        for (int f = 0; f < files; ++f) {
            QByteArray text;
            try {
                text = checkedFileText(out, f, files);
            } catch (...) {
                takeBack();
                throw;
            }
            writeTemporary(f, text, modes[size_t(f)]);
            step();
            if (steps && !steps(f + 1, files)) {
                takeBack();
                return false;
            }
        }
        syncFolder(set.dir.path());
        setStage(db, set.kode, CoretaxExportStage::Placing);
        stage = CoretaxExportStage::Placing;
        step();
        return true;
    }

    // The file it becomes reads as the one it replaces did; a new one is the
    // owner's to write, everyone's to read.
    void writeTemporary(int f, const QByteArray& text, QFile::Permissions mode) {
        QFile file(set.temporary(f));
        errno = 0;
        const bool opened = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        const bool allowed = !fileFault() || fileFault()(f + 1);
        if (!opened || !allowed || file.write(text) != text.size() || !file.setPermissions(mode) || !syncFile(file)) {
            const QString why = !opened || allowed ? fileWriteFailure(file, errno) : QStringLiteral("disk penuh");
            file.close();
            fail(set.names[f], why);
        }
        file.close();
    }

    // 3. The set in place: the files it replaces or removes are set aside
    // until every new file has its name, and come back if one does not.
    void place() {
        for (int j = 0; j < set.setAside.size(); ++j) {
            if (!renameReplacing(set.setAside[j], set.aside(j)))
                fail(set.setAside[j], QStringLiteral("file lama tidak dapat dipindahkan"));
            step();
        }
        for (int f = 0; f < files; ++f) {
            if (!renameReplacing(set.temporary(f), set.names[f]))
                fail(set.names[f], QStringLiteral("nama file tidak dapat diberikan"));
            step();
        }
        syncFolder(set.dir.path());
    }

    // 4. The marks, all in one transaction; without them the set is taken back.
    void mark(const QString& path, const CoretaxWriteOptions& options) {
        try {
            UnitOfWork work(db);
            // Another workstation may have exported some of these sales since
            // the question: their rows are held while the marks are written,
            // and the marks read again.
            if (!options.exportAgainConfirmed) {
                inListBatches(nomors, [&](const QString& marks, const QVariantList& params) {
                    db.exec(QStringLiteral("SELECT nomor FROM hpenjualan WHERE nomor IN (%1)").arg(marks) +
                                db.lockRowsClause(),
                            params);
                });
                if (const NotAgreed now = marksNotAgreed(db, out, options); now.count > 0)
                    throw ValidationError(
                        QStringLiteral("Faktur berikut baru saja diekspor ke Coretax di komputer lain:\n%1\n"
                                       "Tidak ada file yang diubah. Tampilkan lagi daftarnya.")
                            .arg(now.text()));
            }
            writeMarks(db, set.kode, when, path, files, loginState().userId, nomors);
            work.commit();
        } catch (const CoretaxExportKilled&) {
            throw;
        } catch (...) {
            takeBack();
            throw;
        }
        step();
    }
};

}  // namespace

void setCoretaxExportKill(std::function<bool(int step)> killAfter) { exportKill() = std::move(killAfter); }

QStringList writeCoretaxExport(Database& db, const CoretaxExport& out, const QString& path,
                               const CoretaxWriteOptions& options, const WorkSteps& steps) {
    const CoretaxFilePlan plan = refusedBeforeWriting(db, out, path, options);
    ExportRun run(db, out, path, plan);
    const CoretaxRunning running(run.set.kode);
    run.record(path);
    if (!run.writeTemporaries(steps)) return {};
    run.place();
    run.mark(path, options);
    // 5. The files set aside go, then the record of the export in progress.
    finishMarked(db, run.set, run.step);
    return plan.names;
}

std::vector<CoretaxInterrupted> interruptedCoretaxExports(Database& db) {
    std::vector<CoretaxInterrupted> out;
    for (auto& [e, ended] : standingExports(db)) {
        if (!ended) continue;
        readWhatIsLeft(db, e);
        out.push_back(std::move(e));
    }
    return out;
}

namespace {

QString earlierFilesText(const CoretaxSetFiles& f) {
    return f.setAside.isEmpty() ? QStringLiteral("Sebelumnya tidak ada file dengan nama itu.")
                                : QStringLiteral("File lama dengan nama itu:\n%1").arg(listedPaths(f.setAside));
}

// What the mend of an export killed while its set was put in place does.
QString placingText(const CoretaxInterrupted& e, const CoretaxSetFiles& f) {
    if (!e.laterSet.isEmpty())
        return QStringLiteral(
                   "\n\nSesudahnya ekspor Coretax lain (%1) sudah menulis file dengan nama itu: file tersebut "
                   "tidak diubah. File ekspor yang terhenti dihapus dan tidak ada faktur yang ditandai sudah "
                   "diekspor.")
            .arg(e.laterSet);
    if (e.markedLater > 0)
        return QStringLiteral(
                   "\n\n%1 fakturnya sudah ditandai diekspor oleh ekspor Coretax sesudahnya: file lama "
                   "dikembalikan, file baru dihapus dan tidak ada faktur yang ditandai lagi.\n\n%2")
            .arg(QString::number(e.markedLater), earlierFilesText(f));
    if (!e.newSetWhole)
        return QStringLiteral(
                   "\n\nFile baru tidak lengkap: file lama dikembalikan, file baru dihapus dan "
                   "tidak ada faktur yang ditandai sudah diekspor.\n\n") +
               earlierFilesText(f);
    return QStringLiteral(
               "\n\nPenggantian file lama dengan file baru terhenti di tengah jalan.\nFile baru:\n%1\n\n%2\n\n"
               "Ya: pasang semua file baru dan tandai %3 fakturnya sudah diekspor (file lama "
               "dihapus).\nTidak: kembalikan file lama, hapus file baru; faktur tidak ditandai.")
        .arg(listedPaths(f.names), earlierFilesText(f), QString::number(e.invoices));
}

}  // namespace

QString coretaxInterruptedText(const CoretaxInterrupted& e) {
    const CoretaxSetFiles f = filesOf(e);
    const QString head =
        QStringLiteral("Ekspor Coretax ke %1 pada %2 oleh %3 (%4 faktur, %5 file) terhenti sebelum selesai.")
            .arg(QDir::toNativeSeparators(e.file), e.waktu.toString(QStringLiteral("dd/MM/yyyy HH:mm")), e.userId,
                 QString::number(e.invoices), QString::number(e.files));
    switch (e.stage) {
        case CoretaxExportStage::Writing:
            return head +
                   QStringLiteral(
                       "\n\nFile baru belum selesai ditulis: file sementaranya dihapus, file lama tetap "
                       "seperti sebelumnya dan tidak ada faktur yang ditandai sudah diekspor.\n\n") +
                   earlierFilesText(f);
        case CoretaxExportStage::Marked:
            return head + QStringLiteral(
                              "\n\nFile baru sudah terpasang dan fakturnya sudah ditandai sudah diekspor: "
                              "file lama yang disisihkan dihapus.\n\nFile baru:\n%1")
                              .arg(listedPaths(f.names));
        case CoretaxExportStage::Placing: break;
    }
    return head + placingText(e, f);
}

namespace {

// The rest of the placing of `f`: earlier files still under their names set
// aside, then each new file not yet in place given its name; then its sales
// marked and the set-aside files removed.
void finishPlacing(Database& db, const CoretaxInterrupted& e, const CoretaxSetFiles& f, KillableSteps& step) {
    for (int j = 0; j < f.setAside.size(); ++j) {
        const qsizetype i = f.names.indexOf(f.setAside[j]);
        const bool stillEarlier = i < 0 || QFileInfo::exists(f.temporary(int(i)));
        if (QFileInfo::exists(f.aside(j)) || !QFileInfo::exists(f.setAside[j]) || !stillEarlier) continue;
        if (!renameReplacing(f.setAside[j], f.aside(j)))
            throw RuleError(QStringLiteral("File %1 tidak dapat dipindahkan.").arg(f.setAside[j]),
                            QStringLiteral("Pesan"), MessageIcon::Critical);
        step();
    }
    for (int i = 0; i < f.names.size(); ++i) {
        if (!QFileInfo::exists(f.temporary(i))) continue;
        if (!renameReplacing(f.temporary(i), f.names[i]))
            throw RuleError(QStringLiteral("File %1 tidak dapat diberi nama.").arg(f.names[i]), QStringLiteral("Pesan"),
                            MessageIcon::Critical);
        step();
    }
    syncFolder(f.dir.path());
    {
        UnitOfWork work(db);
        // Every sale in the files is marked: they are in the set the clerk now hands out.
        writeMarks(db, e.kode, e.waktu, e.file, e.files, e.userId, e.nomors);
        work.commit();
    }
    step();
    finishMarked(db, f, step);
}

}  // namespace

QString recoverCoretaxExport(Database& db, const CoretaxInterrupted& interrupted, CoretaxRecovery choice) {
    requireRight(db, Action::IssuePpnExport);
    const CoretaxSetFiles f = filesOf(interrupted);
    KillableSteps step;
    // Read again: another window of this run may have mended it meanwhile.
    const QVariant stage =
        db.scalar(QStringLiteral("SELECT tahap FROM ekspor_coretax_berjalan WHERE kode = ?"), {interrupted.kode});
    if (!stage.isValid()) return QStringLiteral("Ekspor Coretax ke %1 sudah diselesaikan.").arg(interrupted.file);
    CoretaxInterrupted e = interrupted;
    e.stage = stageOf(stage.toString());
    const QString file = QDir::toNativeSeparators(e.file);
    if (e.stage == CoretaxExportStage::Marked) {
        finishMarked(db, f, step);
        return QStringLiteral("Ekspor Coretax ke %1 sudah lengkap: file lama yang disisihkan dihapus.").arg(file);
    }
    // What later exports did is read again too: their files and marks are never touched.
    readWhatIsLeft(db, e);
    if (e.stage == CoretaxExportStage::Placing && !e.laterSet.isEmpty()) {
        dropUnderLaterSet(db, f, step);
        return QStringLiteral(
                   "File ekspor %1 yang terhenti dihapus; file ekspor Coretax sesudahnya (%2) tidak diubah. "
                   "Tidak ada faktur yang ditandai sudah diekspor.")
            .arg(file, e.laterSet);
    }
    if (choice != CoretaxRecovery::MarkNew || !e.asks()) {
        QString why;
        if (!putBack(db, f, e.stage, step, why))
            throw RuleError(QStringLiteral("Ekspor Coretax ke %1 belum dapat dikembalikan: %2").arg(file, why),
                            QStringLiteral("Pesan"), MessageIcon::Critical);
        return QStringLiteral(
                   "File lama dikembalikan; file baru ekspor %1 dihapus. Tidak ada faktur yang ditandai "
                   "sudah diekspor.")
            .arg(file);
    }
    finishPlacing(db, e, f, step);
    return QStringLiteral("File baru ekspor %1 terpasang lengkap dan %2 faktur ditandai sudah diekspor:\n%3")
        .arg(file, QString::number(e.invoices), listedPaths(f.names));
}

}  // namespace bx
