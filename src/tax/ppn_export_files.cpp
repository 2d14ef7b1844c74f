#include "tax/ppn_export_files.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/open_database_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUuid>
#include <QVariant>
#include <algorithm>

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

// A free name in `dir` for a file of this export's own: a temporary copy of
// a new file, or a file it replaces kept until the set is in place.
QString freeName(const QDir& dir) {
    QTemporaryFile probe(dir.filePath(QStringLiteral(".faktur_pajak_XXXXXX.tmp")));
    if (!probe.open()) return {};
    const QString name = probe.fileName();
    probe.close();
    probe.remove();
    return name;
}

QString listedFiles(const QStringList& files) {
    QStringList shown;
    for (const QString& f : files) shown << QStringLiteral("- ") + QDir::toNativeSeparators(f);
    return shown.join(QLatin1Char('\n'));
}

[[noreturn]] void cannotWrite(const QString& name, const QString& why) {
    throw RuleError(QStringLiteral("File \"%1\" tidak dapat ditulis: %2\n"
                                   "Tidak ada file yang diubah dan tidak ada faktur yang ditandai sudah diekspor.")
                        .arg(QDir::toNativeSeparators(name), why),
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

QHash<QString, CoretaxMark> coretaxMarks(Database& db, const QStringList& nomors) {
    QHash<QString, CoretaxMark> out;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT m.nomor, e.waktu, e.file, e.user_id FROM ekspor_coretax_penjualan m "
                               "JOIN ekspor_coretax e ON e.kode = m.ekspor ORDER BY e.waktu, e.id"));
    QSet<QString> wanted;
    for (const QString& n : nomors) wanted.insert(n.toUpper());
    while (q.next()) {
        const QString nomor = q.value(0).toString();
        if (!wanted.isEmpty() && !wanted.contains(nomor.toUpper())) continue;
        CoretaxMark mark{nomor, QDateTime::fromString(q.value(1).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                         q.value(2).toString(), q.value(3).toString()};
        out.insert(nomor.toUpper(), mark);  // later rows override: the latest export
    }
    return out;
}

std::vector<CoretaxMark> coretaxExportedBefore(Database& db, const CoretaxExport& out) {
    QStringList nomors;
    for (const CoretaxInvoice& inv : out.invoices) nomors << inv.refDesc;
    const QHash<QString, CoretaxMark> marks = coretaxMarks(db, nomors);
    std::vector<CoretaxMark> before;
    for (const CoretaxInvoice& inv : out.invoices) {
        auto it = marks.constFind(inv.refDesc.toUpper());
        if (it != marks.constEnd()) before.push_back(*it);
    }
    return before;
}

void leaveOutSales(CoretaxExport& out, const QStringList& nomors) {
    std::erase_if(out.invoices,
                  [&](const CoretaxInvoice& inv) { return nomors.contains(inv.refDesc, Qt::CaseInsensitive); });
}

QString coretaxMarkText(const CoretaxMark& mark) {
    return QStringLiteral("%1 (%2, %3, %4)")
        .arg(mark.nomor, mark.waktu.toString(QStringLiteral("dd/MM/yyyy HH:mm")), QFileInfo(mark.file).fileName(),
             mark.userId);
}

QStringList writeCoretaxExport(Database& db, const CoretaxExport& out, const QString& path,
                               const CoretaxWriteOptions& options, const WorkSteps& steps) {
    requireRight(db, Action::IssuePpnExport);
    if (out.invoices.empty()) throw ValidationError(QStringLiteral("Tidak ada faktur yang dapat ditulis."));
    const int files = coretaxFileCount(int(out.invoices.size()));
    const CoretaxFilePlan plan = planCoretaxFiles(path, int(out.invoices.size()));
    for (const QString& name : plan.names + plan.leftBeside)
        if (isOpenDatabaseFile(name))
            throw ValidationError(
                QStringLiteral("File \"%1\" adalah file database yang sedang dibuka. Pilih nama file lain.").arg(name));
    if (!options.replaceConfirmed && !(plan.replaced.isEmpty() && plan.leftBeside.isEmpty()))
        throw ValidationError(QStringLiteral("File berikut sudah ada dan akan diganti atau dihapus:\n%1\n"
                                             "Pilih nama file lain.")
                                  .arg(listedFiles(plan.replaced + plan.leftBeside)));
    // The marks of the sales the clerk did not agree to export again.
    auto notAgreed = [&] {
        QStringList named;
        if (options.exportAgainConfirmed) return named;
        for (const CoretaxMark& m : coretaxExportedBefore(db, out))
            if (!options.exportAgain.contains(m.nomor, Qt::CaseInsensitive)) named << coretaxMarkText(m);
        return named;
    };
    if (const QStringList before = notAgreed(); !before.isEmpty())
        throw ValidationError(
            QStringLiteral("Faktur berikut sudah pernah diekspor ke Coretax:\n%1").arg(before.join(QLatin1Char('\n'))));

    // 1. Every file of the set under a temporary name of its own.
    QStringList temporary;
    auto dropTemporary = [&] {
        for (const QString& t : temporary)
            if (!t.isEmpty()) QFile::remove(t);  // put in place already: no longer ours to remove
    };
    for (int f = 0; f < files; ++f) {
        const auto first = out.invoices.begin() + qsizetype(f) * kCoretaxInvoicesPerFile;
        const auto last = f + 1 < files ? first + kCoretaxInvoicesPerFile : out.invoices.end();
        const QByteArray bytes = coretaxXml(out.tin, std::vector<CoretaxInvoice>(first, last));
        // The file as it will be written is read back: every line must add
        // up, or Coretax refuses the invoice.
        if (const QStringList wrong = coretaxLinesNotAdding(bytes); !wrong.isEmpty()) {
            dropTemporary();
            throw RuleError(QStringLiteral("File Faktur Pajak Coretax tidak dibuat, baris berikut tidak cocok:\n%1")
                                .arg(wrong.join(QLatin1Char('\n'))),
                            QStringLiteral("Pesan"), MessageIcon::Critical);
        }
        QTemporaryFile file(QFileInfo(plan.names[f]).dir().filePath(QStringLiteral(".faktur_pajak_XXXXXX.tmp")));
        file.setAutoRemove(false);
        const bool opened = file.open();
        if (opened) temporary << file.fileName();
        const bool allowed = !fileFault() || fileFault()(f + 1);
        if (!opened || !allowed || file.write(bytes) != bytes.size() || !file.flush()) {
            const QString why = !opened || allowed ? file.errorString() : QStringLiteral("disk penuh");
            file.close();
            dropTemporary();
            cannotWrite(plan.names[f], why);
        }
        file.close();
        if (steps && !steps(f + 1, files)) {
            dropTemporary();
            return {};
        }
    }

    // 2. The set in place: the files it replaces or removes are kept aside
    // until every new file has its name, and come back if one does not.
    std::vector<std::pair<QString, QString>> keptAside;  // original, kept as
    QStringList placed;
    auto undo = [&] {
        for (const QString& p : placed) QFile::remove(p);
        for (const auto& [original, kept] : keptAside) QFile::rename(kept, original);
        dropTemporary();
    };
    auto keepAside = [&](const QString& original) {
        const QString kept = freeName(QFileInfo(original).dir());
        if (kept.isEmpty() || !QFile::rename(original, kept)) {
            undo();
            cannotWrite(original, QStringLiteral("file lama tidak dapat dipindahkan"));
        }
        keptAside.emplace_back(original, kept);
    };
    std::vector<QFile::Permissions> modes;
    for (const QString& name : plan.names)
        modes.push_back(QFileInfo::exists(name) ? QFile::permissions(name) : kNewFilePermissions);
    for (const QString& name : plan.replaced + plan.leftBeside) keepAside(name);
    for (int f = 0; f < files; ++f) {
        // A temporary file is the owner's alone; the file it becomes reads as
        // the one it replaces did; a new one is the owner's to write, everyone's to read.
        QFile::setPermissions(temporary[f], modes[size_t(f)]);
        if (!QFile::rename(temporary[f], plan.names[f])) {
            undo();
            cannotWrite(plan.names[f], QStringLiteral("nama file tidak dapat diberikan"));
        }
        placed << plan.names[f];
        temporary[f].clear();
    }

    // 3. The marks, all in one transaction; without them the set is taken back.
    try {
        UnitOfWork work(db);
        // Another workstation may have exported some of these sales since
        // the question: their rows are held while the marks are written, and
        // the marks read again.
        if (!options.exportAgainConfirmed) {
            QStringList nomors;
            for (const CoretaxInvoice& inv : out.invoices) nomors << inv.refDesc;
            inListBatches(nomors, [&](const QString& marks, const QVariantList& params) {
                db.exec(
                    QStringLiteral("SELECT nomor FROM hpenjualan WHERE nomor IN (%1)").arg(marks) + db.lockRowsClause(),
                    params);
            });
            if (const QStringList now = notAgreed(); !now.isEmpty())
                throw ValidationError(
                    QStringLiteral("Faktur berikut baru saja diekspor ke Coretax di komputer lain:\n%1\n"
                                   "Tidak ada file yang diubah. Tampilkan lagi daftarnya.")
                        .arg(now.join(QLatin1Char('\n'))));
        }
        const QString kode = QUuid::createUuid().toString(QUuid::WithoutBraces);
        db.run(QStringLiteral("INSERT INTO ekspor_coretax (kode, waktu, file, jumlah_file, jumlah_faktur, user_id) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {kode, clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), path, files,
                int(out.invoices.size()), loginState().userId});
        std::vector<QVariantList> rows;
        for (const CoretaxInvoice& inv : out.invoices) rows.push_back({kode, inv.refDesc});
        db.insertRows(QStringLiteral("ekspor_coretax_penjualan"), QStringLiteral("ekspor, nomor"), rows);
        work.commit();
    } catch (...) {
        undo();
        throw;
    }
    for (const auto& [original, kept] : keptAside) QFile::remove(kept);
    return plan.names;
}

}  // namespace bx
