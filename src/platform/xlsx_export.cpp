#include "platform/xlsx_export.h"

#include "platform/clock.h"
#include "platform/durable_files.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/launch.h"
#include "platform/lazy_library.h"
#include "platform/lazy_names.h"
#include "platform/messages.h"
#include "platform/report_data.h"

#include <xlsxwriter.h>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// A function of libxlsxwriter, loaded with the first call (platform/lazy_library.h).
#define BX_XLSX(function) BX_LAZY(BX_XLSXWRITER_SONAME, function)

namespace bx {

std::optional<bool> askSpreadsheetExport(int rowCount) {
    const QString title = QStringLiteral("Konfirmasi");
    if (!askYesNo(QStringLiteral("Anda yakin ingin mengekspor ") + QString::number(rowCount) +
                      QStringLiteral(" baris data ke excel? "),
                  title))
        return std::nullopt;
    return askYesNo(QStringLiteral("Apakah ingin menggunakan auto format cell? "), title);
}

namespace {

struct Formats {
    lxw_format* title = nullptr;
    lxw_format* heading = nullptr;
    lxw_format* text = nullptr;
    lxw_format* standard = nullptr;
    lxw_format* whole = nullptr;
    lxw_format* date = nullptr;
};

Formats makeFormats(lxw_workbook* wb, bool autoFormat) {
    Formats f;
    f.title = BX_XLSX(workbook_add_format)(wb);
    BX_XLSX(format_set_bold)(f.title);
    BX_XLSX(format_set_font_size)(f.title, 14);
    f.heading = BX_XLSX(workbook_add_format)(wb);
    BX_XLSX(format_set_bold)(f.heading);
    f.text = autoFormat ? BX_XLSX(workbook_add_format)(wb) : nullptr;
    f.standard = BX_XLSX(workbook_add_format)(wb);
    BX_XLSX(format_set_num_format)(f.standard, "#,##0.00");
    f.whole = BX_XLSX(workbook_add_format)(wb);
    BX_XLSX(format_set_num_format)(f.whole, "#,##0");
    f.date = BX_XLSX(workbook_add_format)(wb);
    BX_XLSX(format_set_num_format)(f.date, "dd/mm/yyyy");
    if (autoFormat) {
        BX_XLSX(format_set_bg_color)(f.heading, 0xD9E1F2);
        for (lxw_format* cell : {f.heading, f.text, f.standard, f.whole, f.date})
            BX_XLSX(format_set_border)(cell, LXW_BORDER_THIN);
    }
    return f;
}

std::optional<double> asNumber(const QVariant& v) {
    if (!report::isNumericValue(v)) return std::nullopt;
    return v.toDouble();
}

QDate asDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) return v.toDate();
    return fromIsoDate(v.toString().left(10));
}

// Writes one typed cell; returns the width its text needs.
int writeCell(lxw_worksheet* ws, int row, int col, const QVariant& value, CellType type, const Formats& f) {
    auto r = static_cast<lxw_row_t>(row);
    auto c = static_cast<lxw_col_t>(col);
    if (value.isNull() || !value.isValid()) {
        if (f.text) BX_XLSX(worksheet_write_blank)(ws, r, c, f.text);
        return 0;
    }
    if (type == CellType::Standard || type == CellType::Whole) {
        std::optional<double> n = asNumber(value);
        if (!n) n = parseStandard(value.toString());
        if (n) {
            BX_XLSX(worksheet_write_number)
            (ws, r, c, *n, type == CellType::Standard ? f.standard : f.whole);
            return static_cast<int>((type == CellType::Standard ? formatStandard(*n) : formatWhole(*n)).size());
        }
    } else if (type == CellType::Date) {
        QDate d = asDate(value);
        if (d.isValid()) {
            lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
            BX_XLSX(worksheet_write_datetime)(ws, r, c, &dt, f.date);
            return 10;
        }
    } else if (std::optional<double> n = asNumber(value)) {
        BX_XLSX(worksheet_write_number)(ws, r, c, *n, f.text);
        return static_cast<int>(value.toString().size());
    }
    const QByteArray text = value.toString().toUtf8();
    BX_XLSX(worksheet_write_string)(ws, r, c, text.constData(), f.text);
    return static_cast<int>(value.toString().size());
}

}  // namespace

namespace {

void writeSheet(lxw_workbook* wb, const SheetExport& sheet) {
    const QByteArray sheetName = sheet.sheetName.toUtf8();
    lxw_worksheet* ws = BX_XLSX(workbook_add_worksheet)(wb, sheetName.constData());
    const Formats f = makeFormats(wb, sheet.autoFormat);

    std::vector<int> widths(sheet.columns.size(), 0);
    auto note = [&](size_t col, int width) {
        if (col < widths.size()) widths[col] = std::max(widths[col], width);
    };

    int row = 0;
    if (!sheet.titleFont.isEmpty()) {
        const QByteArray font = sheet.titleFont.toUtf8();
        BX_XLSX(format_set_font_name)(f.title, font.constData());
    }
    if (!sheet.title.isEmpty()) {
        const QByteArray t = sheet.title.toUtf8();
        BX_XLSX(worksheet_write_string)
        (ws, 0, static_cast<lxw_col_t>(sheet.titleColumn), t.constData(), f.title);
    }
    ++row;
    for (const auto& [label, value] : sheet.notes) {
        const QByteArray l = label.toUtf8();
        BX_XLSX(worksheet_write_string)
        (ws, static_cast<lxw_row_t>(row), 0, l.constData(), nullptr);
        note(0, static_cast<int>(label.size()));
        bool numeric = asNumber(value).has_value();
        note(1, writeCell(ws, row, 1, value, numeric ? CellType::Standard : CellType::Text, f));
        ++row;
    }
    if (sheet.headingRow >= 0) row = sheet.headingRow;
    for (size_t c = 0; c < sheet.columns.size(); ++c) {
        if (sheet.columns[c].heading.isEmpty()) continue;
        const QByteArray h = sheet.columns[c].heading.toUtf8();
        BX_XLSX(worksheet_write_string)
        (ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(c), h.constData(), f.heading);
        note(c, static_cast<int>(sheet.columns[c].heading.size()));
    }
    ++row;
    const int firstDataRow = row;
    int runStart = row;
    Money runSum, grandSum;  // added exactly, each row to the sen
    auto columnName = [](int col) { return QString(QChar(u'A' + col)); };
    auto subtotalRow = [&](const QString& label, int from, int to, Money value, lxw_row_t at) {
        const SheetSubtotals& st = *sheet.subtotals;
        const QByteArray l = label.toUtf8();
        BX_XLSX(worksheet_write_string)
        (ws, at, static_cast<lxw_col_t>(st.groupColumn), l.constData(), f.heading);
        const QString col = columnName(st.sumColumn);
        const QByteArray formula = QStringLiteral("=SUBTOTAL(9,%1%2:%3%4)")
                                       .arg(col, QString::number(from + 1), col, QString::number(to + 1))
                                       .toUtf8();
        BX_XLSX(worksheet_write_formula_num)
        (ws, at, static_cast<lxw_col_t>(st.sumColumn), formula.constData(), f.standard, value.amount());
        lxw_row_col_options level{0, 1, 0};
        BX_XLSX(worksheet_set_row_opt)(ws, at, LXW_DEF_ROW_HEIGHT, nullptr, &level);
    };
    int dataRowsWritten = 0;
    for (size_t i = 0; i < sheet.rows.size(); ++i) {
        const QVariantList& values = sheet.rows[i];
        for (size_t c = 0; c < sheet.columns.size(); ++c)
            note(c, writeCell(ws, row, static_cast<int>(c), values.value(static_cast<qsizetype>(c)),
                              sheet.columns[c].type, f));
        if (sheet.subtotals) {
            lxw_row_col_options level{0, 2, 0};
            BX_XLSX(worksheet_set_row_opt)
            (ws, static_cast<lxw_row_t>(row), LXW_DEF_ROW_HEIGHT, nullptr, &level);
            const QVariant amount = values.value(sheet.subtotals->sumColumn);
            const double n = asNumber(amount).value_or(parseStandard(amount.toString()).value_or(0.0));
            runSum += n;
            grandSum += n;
            ++row;
            ++dataRowsWritten;
            const QString key = values.value(sheet.subtotals->groupColumn).toString();
            const bool last = i + 1 == sheet.rows.size();
            if (last || sheet.rows[i + 1].value(sheet.subtotals->groupColumn).toString() != key) {
                subtotalRow(key + QStringLiteral(" Total"), runStart, row - 1, runSum, static_cast<lxw_row_t>(row));
                ++row;
                runStart = row;
                runSum = Money();
            }
            continue;
        }
        ++row;
    }
    if (sheet.subtotals && dataRowsWritten > 0) {
        subtotalRow(QStringLiteral("Grand Total"), firstDataRow, row - 1, grandSum, static_cast<lxw_row_t>(row));
        ++row;
    }
    for (const SheetCell& cell : sheet.cells) {
        Formats own = f;
        if (cell.bold || !cell.font.isEmpty()) {
            lxw_format* shaped = BX_XLSX(workbook_add_format)(wb);
            if (cell.bold) BX_XLSX(format_set_bold)(shaped);
            if (!cell.font.isEmpty()) {
                const QByteArray font = cell.font.toUtf8();
                BX_XLSX(format_set_font_name)(shaped, font.constData());
            }
            if (cell.type == CellType::Standard) BX_XLSX(format_set_num_format)(shaped, "#,##0.00");
            if (cell.type == CellType::Whole) BX_XLSX(format_set_num_format)(shaped, "#,##0");
            if (cell.type == CellType::Date) BX_XLSX(format_set_num_format)(shaped, "dd/mm/yyyy");
            own.text = own.standard = own.whole = own.date = shaped;
        }
        note(static_cast<size_t>(cell.col), writeCell(ws, cell.row, cell.col, cell.value, cell.type, own));
    }
    for (size_t c = 0; c < sheet.columns.size(); ++c) {
        double width = sheet.columns[c].width;
        if (width <= 0 && sheet.autoFormat) width = std::min(60, widths[c] + 2);
        if (width > 0) BX_XLSX(worksheet_set_column)
        (ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
    }
}

}  // namespace

void writeXlsx(const QString& path, const SheetExport& sheet) { writeXlsx(path, std::vector<SheetExport>{sheet}); }

void writeXlsx(const QString& path, const std::vector<SheetExport>& sheets) {
    // The library zips the workbook into a file of its own in a scratch
    // folder of the user's alone, removed at once (its parts already wait in
    // the system's temporary files), read back and written to the chosen
    // place whole (writeFileWhole): the
    // chosen disk's failure is told by name, never as the library's zip
    // error, and leaves no empty or cut workbook there.
    const QTemporaryDir scratch;
    const QString scratchPath = scratch.filePath(QStringLiteral("buku.xlsx"));
    const auto scratchFailed = [&scratch, &scratchPath](int systemError) {
        return FileNotWritten(scratch.isValid() ? scratchPath : QDir::tempPath(),
                              fileWriteFailure(QFile(scratchPath), systemError));
    };
    if (!scratch.isValid()) throw scratchFailed(errno);
    const QByteArray file = QFile::encodeName(scratchPath);
    errno = 0;
    lxw_workbook* wb = BX_XLSX(workbook_new)(file.constData());
    if (!wb) throw scratchFailed(errno);
    for (const SheetExport& sheet : sheets) writeSheet(wb, sheet);
    errno = 0;
    const lxw_error err = BX_XLSX(workbook_close)(wb);
    if (err != LXW_NO_ERROR) throw scratchFailed(errno);
    QFile written(scratchPath);
    if (!written.open(QIODevice::ReadOnly)) throw scratchFailed(errno);
    writeFileWhole(path, written.readAll());
}

namespace {

// When this run started: a workbook written before it is an earlier run's.
const QDateTime& runStarted() {
    static const QDateTime started = QDateTime::currentDateTimeUtc();
    return started;
}
[[maybe_unused]] const QDateTime& kRunStartedAtLoad = runStarted();

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString exportFolderPath() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("brantolex/ekspor"));
}

// A spreadsheet program has the workbook open: LibreOffice's ".~lock.<name>#"
// or Excel's "~$<name>" lies beside it.
bool heldOpen(const QDir& folder, const QString& name) {
    return folder.exists(QStringLiteral(".~lock.") + name + QLatin1Char('#')) ||
           folder.exists(QStringLiteral("~$") + name);
}

// Each run of the program writes its workbooks into a folder of its own,
// ekspor/run-<pid>-<random>, held for the run's whole life by a lock
// (flock) on the file ekspor/run-<pid>-<random>.lock beside it. A lock the
// system frees when the run ends, however it ends: a clean-up of another
// run removes only the folders whose lock it can take.
struct RunFolder {
    std::mutex mutex;
    QString path;
    int lockFd = -1;  // held open for the run's life
};
RunFolder& runFolder() {
    static auto* folder = new RunFolder;  // the lock stays held to the very end of the run
    return *folder;
}

QString lockFileOf(const QString& folder) { return folder + QStringLiteral(".lock"); }

// Takes the lock of a run folder's lock file without waiting: -1 when its
// run still goes on (or the file cannot be opened), else the open file.
int takeRunLock(const QString& lockPath) {
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Makes this run's folder under `parent`, its lock file first.
QString claimRunFolder(const QString& parent, const std::function<StorageError(const QString&)>& failed) {
    const QDir dir(parent);
    for (int attempt = 0; attempt < 50; ++attempt) {
        const QString name = QStringLiteral("run-%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString folder = dir.filePath(name);
        const QByteArray lockPath = QFile::encodeName(lockFileOf(folder));
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throw failed(QString::fromLocal8Bit(std::strerror(errno)));
        }
        // A clean-up that opened the new file first takes it for an ended
        // run's and removes it: the lock then holds a file no longer there.
        struct stat held {};
        struct stat there {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 ||
            ::stat(lockPath.constData(), &there) != 0 || held.st_ino != there.st_ino || held.st_dev != there.st_dev) {
            ::close(fd);
            continue;
        }
        if (!dir.mkdir(name)) {
            ::unlink(lockPath.constData());
            ::close(fd);
            throw failed({});
        }
        runFolder().lockFd = fd;
        return folder;
    }
    throw failed(QStringLiteral("nama folder tidak bisa dibuat"));
}

// Removes the workbooks of an ended run's folder that no spreadsheet program
// holds open, then the folder once it is empty.
int clearEndedRun(const QString& path) {
    const QDir folder(path);
    int removed = 0;
    for (const QFileInfo& file :
         folder.entryInfoList({QStringLiteral("*.xlsx")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (file.fileName().startsWith(QStringLiteral("~$")) || heldOpen(folder, file.fileName())) continue;
        if (QFile::remove(file.filePath())) ++removed;
    }
    QDir().rmdir(path);
    return removed;
}

}  // namespace

QString spreadsheetFolder() {
    const QString parent = exportFolderPath();
    const auto failed = [&parent](const QString& why) {
        return StorageError(QStringLiteral("Folder ekspor excel tidak bisa dibuat : ") + parent, why);
    };
    if (parent.isEmpty()) throw failed(QStringLiteral("tidak ada folder cache pengguna"));
    if (QFileInfo(parent).isSymLink()) throw failed(QStringLiteral("berupa link"));
    if (!QDir().mkpath(parent)) throw failed({});
    if (!QFile::setPermissions(parent, kOwnerOnly | QFileDevice::ExeOwner)) throw failed({});
    RunFolder& run = runFolder();
    const std::lock_guard lock(run.mutex);
    if (run.path.isEmpty() || QFileInfo(run.path).absolutePath() != QFileInfo(parent).absoluteFilePath()) {
        if (run.lockFd >= 0) ::close(run.lockFd);
        run.lockFd = -1;
        run.path = claimRunFolder(parent, failed);
    }
    if (!QFileInfo(run.path).isDir() && !QDir().mkpath(run.path)) throw failed({});
    if (!QFile::setPermissions(run.path, kOwnerOnly | QFileDevice::ExeOwner)) throw failed({});
    return run.path;
}

int removeOldSpreadsheets() {
    const QString path = exportFolderPath();
    if (path.isEmpty()) return 0;
    const QDir folder(path);
    int removed = 0;
    // Workbooks written straight into the export folder, as earlier versions
    // of the program did.
    for (const QFileInfo& file :
         folder.entryInfoList({QStringLiteral("*.xlsx")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (file.fileName().startsWith(QStringLiteral("~$"))) continue;
        if (file.lastModified().toUTC() >= runStarted() || heldOpen(folder, file.fileName())) continue;
        if (QFile::remove(file.filePath())) ++removed;
    }
    // The folders of runs that have ended: their lock is free (or its file
    // already gone). A run that goes on, this one among them, holds its own.
    for (const QFileInfo& run :
         folder.entryInfoList({QStringLiteral("run-*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString lockPath = lockFileOf(run.filePath());
        const bool hasLock = QFileInfo::exists(lockPath);
        const int fd = hasLock ? takeRunLock(lockPath) : -1;
        if (hasLock && fd < 0) continue;
        removed += clearEndedRun(run.filePath());
        if (fd >= 0) {
            if (!QFileInfo::exists(run.filePath())) ::unlink(QFile::encodeName(lockPath).constData());
            ::close(fd);
        }
    }
    return removed;
}

QString exportToSpreadsheet(const SheetExport& sheet, const QString& baseName) {
    removeOldSpreadsheets();
    // The name is claimed by creating the file (the user's alone), so two
    // exports started in the same second (two windows, two programs) never
    // write into one workbook.
    const QString stamp = clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir folder(spreadsheetFolder());
    QString path;
    for (int n = 1;; ++n) {
        path = folder.filePath(baseName + QLatin1Char('-') + stamp +
                               (n == 1 ? QString() : QLatin1Char('-') + QString::number(n)) + QStringLiteral(".xlsx"));
        QFile claim(path);
        errno = 0;
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) break;
        const int systemError = errno;
        if (!claim.exists()) throw FileNotWritten(path, fileWriteFailure(claim, systemError));
    }
    try {
        writeXlsx(path, sheet);
    } catch (const FileNotWritten&) {
        QFile::remove(path);  // the name claimed above, still empty
        throw;
    }
    QFile::setPermissions(path, kOwnerOnly);
    if (!openWithDesktop(path))
        throw RuleError(QStringLiteral("File excel sudah dibuat tetapi tidak bisa dibuka : ") + path);
    return path;
}

}  // namespace bx

#undef BX_XLSX
