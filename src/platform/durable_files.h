#pragma once
// Files handed to another program, made to outlast a crash or a power cut:
// a file's bytes reach the disk before it takes its name (syncFile), and a
// folder's names after a rename or a removal (syncFolder). Without them a
// file renamed into place may come back empty after a power cut, or a rename
// undone. Tests watch the order through setDiskWatch.
#include "platform/errors.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QFileDevice;

namespace bx {

// Flushes `file` and has the system write it to the disk. False when either fails.
bool syncFile(QFileDevice& file);
// Has the system write the names of `folder` (after a rename or a removal) to the disk.
bool syncFolder(const QString& folder);
// Renames `from` to `to`, replacing a file of that name in one step (the
// system's rename: never a moment without either). False when it fails.
bool renameReplacing(const QString& from, const QString& to);

// Why a file could not be written, in the clerk's words: from the system's
// error of the call that failed (errno, read at once), else from the file's
// own ("disk penuh", never "Unknown error").
QString fileWriteFailure(const QFileDevice& file, int systemError);

// A file the clerk asked for (a PDF, a workbook, the tax office's files, a
// backup) that was not written whole. Every writer of such a file refuses
// through it, so a full disk reads the same everywhere: the file, why
// (fileWriteFailure) and the disk it was meant for, by its folder and the
// drive that holds it. Nothing of the file is left under its name.
class FileNotWritten : public RuleError {
public:
    FileNotWritten(const QString& path, const QString& why);
};

// The text of that refusal: 'File "<path>" tidak dapat ditulis: <why>'
// and, where the folder exists, the folder and its drive.
QString fileNotWrittenText(const QString& path, const QString& why);

// Writes `bytes` as the file at `path`, whole or not at all: under a
// hidden temporary name beside it, synced, then renamed into place (a file
// of that name keeps its permissions; on a failure it stays as it was and
// the temporary file goes). Throws FileNotWritten.
void writeFileWhole(const QString& path, const QByteArray& bytes);

// Test seam: hears "sync <path>", "syncdir <folder>" and "rename <from> > <to>"
// as they are done. Empty: nothing heard.
void setDiskWatch(std::function<void(const QString& event)> watch);

}  // namespace bx
