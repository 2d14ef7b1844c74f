#pragma once
// Lines typed are never dropped without a word: a document screen tells the
// guard how to see whether it holds lines not saved yet, and closing it then
// asks "Ya"/"Tidak" first, however it is closed: its "Keluar", the close
// button of its frame, Ctrl+F4, Escape (a key no box or list of the screen
// used), or the main window closing ("Keluar" of the menu). "Tidak" leaves
// the screen open as it was.
//
//   guardUnsavedLines(this, [this] { return m_grid->hasUnsavedLines(); });
#include <QString>
#include <functional>

class QWidget;

namespace bx {

// The question asked before a screen with unsaved lines closes.
QString unsavedLinesQuestion();
// The question asked before "Transaksi Baru" drops unsaved lines.
QString newDocumentQuestion();

// Asks `question` ("Ya"/"Tidak") when `unsaved`; true when the lines may go.
bool mayDropLines(bool unsaved, const QString& question = newDocumentQuestion());

// Guards `screen`; `unsaved` answers whether it holds unsaved lines now.
// Escape that reaches the screen itself closes it (asking as above).
void guardUnsavedLines(QWidget* screen, std::function<bool()> unsaved);

// Whether `screen` may be dropped now: true when it is not guarded, holds no
// unsaved lines, or the user answers "Ya" (it is then not asked again).
bool mayDropUnsaved(QWidget* screen);

}  // namespace bx
