#pragma once
// The program's file dialogs: Qt's own (the desktop's would not speak
// Indonesian), and never reading a file they list; nor does any other
// file-system model of the run.
//
// Qt's file-system model asks its icon provider for each listed file's icon
// and type, and Qt's default provider finds them by opening the file and
// reading its first bytes (the type from the content when the name does not
// tell it). Closing a file drops every POSIX lock this process holds on it,
// also those SQLite holds through its own descriptor: a dialog or a completer
// that lists the company file's folder (its -wal and -shm included) would
// leave the open database without its locks, and the next program that opens
// and closes the file would take itself for the last user and delete the
// -wal the program goes on writing into (confirmed saves lost). The icons
// here are by kind (folder, file, the name's suffix) only, read from the file
// system's entries, never from a file's content.
#include <QString>
#include <memory>

class QFileDialog;
class QWidget;

namespace bx {

// Gives `dialog` the icons that never open a listed file. Every dialog
// below has them; installFileDialogGuard() gives them to Qt's own dialogs too.
void keepListedFilesClosed(QFileDialog& dialog);

// Call once after the QApplication is made: every file-system model of the
// run, also one Qt makes inside its own dialogs (the print dialog's output
// file box and its "print to file" chooser), gets the icons that never open a
// listed file before it lists anything; a model nothing owns and no
// completer uses is not seen (the program makes none).
void installFileDialogGuard();

// A file dialog of the program over `folder`, showing the files `filter` names.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                                            const QString& filter = {});

// The path of an existing file the user chose, empty when the dialog was cancelled.
QString chooseExistingFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);

// The folder the user chose, empty when the dialog was cancelled.
QString chooseFolder(QWidget* parent, const QString& caption, const QString& folder);

}  // namespace bx
