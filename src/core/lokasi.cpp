#include "core/lokasi.h"

#include "core/database.h"
#include "core/migrations.h"
#include "platform/errors.h"
#include "platform/messages.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace bx {

QString firstField(const QByteArray& content) {
    QString text = QString::fromUtf8(content);
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    if (i < text.size() && text[i] == QLatin1Char('"')) {
        qsizetype end = text.indexOf(QLatin1Char('"'), i + 1);
        // An unclosed quote runs to the end of the line.
        if (end < 0) {
            end = text.indexOf(QLatin1Char('\n'), i + 1);
            if (end < 0) end = text.size();
        }
        return text.mid(i + 1, end - i - 1).remove(QLatin1Char('\r'));
    }
    qsizetype end = i;
    while (end < text.size() && text[end] != QLatin1Char(',') && text[end] != QLatin1Char('\n') &&
           text[end] != QLatin1Char('\r'))
        ++end;
    return text.mid(i, end - i).trimmed();
}

QString lokasiPath(const QString& programDir) { return QDir(programDir).filePath(QStringLiteral("Lokasi.txt")); }

QString samplePath(const QString& programDir) { return QDir(programDir).filePath(QStringLiteral("brantolex.db")); }

namespace {

std::unique_ptr<Database> tryOpen(const QString& location) {
    if (location.isEmpty()) return nullptr;
    try {
        auto db = Database::open(location);
        migrate(*db);
        return db;
    } catch (const AppError&) {
        return nullptr;
    }
}

}  // namespace

std::optional<ResolvedDatabase> openStartupDatabase(const QString& programDir) {
    QFile file(lokasiPath(programDir));
    QString location;
    if (file.open(QIODevice::ReadOnly)) location = firstField(file.readAll());
    file.close();

    if (auto db = tryOpen(location)) {
        setSharedDatabase(std::move(db));
        return ResolvedDatabase{location, false};
    }
    showMessage(QStringLiteral("Database / file Lokasi.txt tidak di temukan, Anda memakai data contoh"),
                {}, MessageIcon::Information);
    const QString sample = samplePath(programDir);
    if (auto db = tryOpen(sample)) {
        setSharedDatabase(std::move(db));
        return ResolvedDatabase{sample, true};
    }
    showMessage(QStringLiteral("Database contoh tidak ditemukan "), {}, MessageIcon::Critical);
    return std::nullopt;
}

bool writeLokasi(const QString& programDir, const QString& location) {
    QSaveFile file(lokasiPath(programDir));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("\"" + location.toUtf8() + "\"\r\n");
    return file.commit();
}

}  // namespace bx
