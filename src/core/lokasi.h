#pragma once
// Where the company's database is: the first field of Lokasi.txt beside the
// program, or the sample database brantolex.db when that cannot be used.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace bx {

class Database;

// First field of the file's text: a field in double quotes is taken without
// them (commas inside are kept); an unquoted field ends at the first comma or line end.
QString firstField(const QByteArray& content);

struct ResolvedDatabase {
    QString location;           // file path or PostgreSQL URI of the database opened
    bool isSample = false;      // Lokasi.txt was unusable and the sample database is used
    bool noCompanyYet = false;  // the database holds no company yet: it is to be made there
};

QString lokasiPath(const QString& programDir);
// The program's folder, where Lokasi.txt is kept: the folder the program
// runs from, unless another was set (the tests set a throw-away folder, so
// that a screen's "Simpan" never writes beside the test programs).
QString programFolder();
void setProgramFolder(const QString& folder);
// The database `location` Lokasi.txt names: a relative file path is read
// beside Lokasi.txt, never from the folder the program was started in.
QString lokasiLocation(const QString& programDir, const QString& location);
QString samplePath(const QString& programDir);

// Opens the database of this run (and migrates it) and makes it the shared one.
// On an unusable Lokasi.txt it says "Database / file Lokasi.txt tidak di
// temukan, Anda memakai data contoh" with the reason below and takes the
// sample; the log notes the truth of it: a database it names that is there
// but cannot be used (a wrong password, a refusing server, a file that is no
// company database) as "Database pada Lokasi.txt tidak dapat dipakai, Anda
// memakai data contoh", never as not found; without a
// sample it says "Database contoh tidak ditemukan " and returns nullopt: the
// program must end. Only a company database of this program is opened, and a
// file that is not one is left exactly as it was. A company database whose
// migration fails is left as it was too, and the user is asked whether to work
// on the sample (nullopt when not). A database that holds no company yet
// (holdsNoCompanyYet) is named in a question: "Ya" gives it this program's
// tables and hands it back with `noCompanyYet`, for the new-company screen;
// "Tidak" leaves it untouched and takes the sample.
// The database Lokasi.txt names is opened, checked and brought up to date
// on a thread of its own while `meanwhile` runs on the caller's (the first
// window's fonts); every question and message comes after, on the caller's
// thread, which gets the connection.
// `ready` runs once the company database of this run is open and up to date,
// before the caller gets it: on the opening thread for the database Lokasi.txt
// names, on the caller's for the sample or a company made here. It must not
// throw.
std::optional<ResolvedDatabase> openStartupDatabase(const QString& programDir,
                                                    const std::function<void()>& meanwhile = {},
                                                    const std::function<void(Database&)>& ready = {});

// Writes Lokasi.txt with the location in double quotes.
bool writeLokasi(const QString& programDir, const QString& location);

}  // namespace bx
