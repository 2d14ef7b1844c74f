#pragma once
// Nothing typed is dropped without a word, and Escape leaves. A screen tells
// the guard how to see whether it holds something not saved yet, and closing
// it then asks "Ya"/"Tidak" first (Enter answers "Tidak"), however it is
// closed: its "Keluar", the close button of its frame, Ctrl+F4, Escape (a key
// no box or list of the screen used), or the main window closing ("Keluar" of
// the menu). "Tidak" leaves the screen open as it was.
//
//   guardUnsavedLines(this, [this] { return m_grid->hasUnsavedLines(); });
//   guardTypedData(this, [this] { return paymentTyped(); });
//
// Typed, ticked or chosen (see guardTypedData): what the user changed since
// the screen was last clean, not what the screen filled in itself. A screen
// is clean as it opens: whatever it fills in before it is shown, and in the
// steps it posts for its showing, counts as its own, wherever the keys are.
//
// "Transaksi Baru" and every other action that drops what a screen holds ask
// by the same test as closing does (mayStartAfresh); a button that replaces
// what a screen holds by another choice (another party's items, a stored
// record taken in) is wired through replacesTyped, which asks first.
//
// Every child window (showChildWindow) closes by Escape that neither a box of
// it nor the screen itself used, asking first where it is guarded.
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;
class QWidget;

namespace bx {

// The question asked before a screen with unsaved lines closes.
QString unsavedLinesQuestion();
// The question asked before a screen closes that holds something typed (a
// header box, a date, an amount) but no unsaved line.
QString unsavedDataQuestion();
// The question asked before "Transaksi Baru" drops what is not saved.
QString newDocumentQuestion();

// Asks `question` ("Ya"/"Tidak", Enter on "Tidak") when `unsaved`; true when
// the lines may go.
bool mayDropLines(bool unsaved, const QString& question = newDocumentQuestion());

// Guards `screen` by what the user typed into it, as guardTypedData does;
// `unsaved` answers whether it holds unsaved lines now. Escape that reaches
// the screen itself closes it (asking as above). Every document frame's
// screen is guarded so: a header typed (a code, a reference, a date, an
// amount) asks before closing even with no line yet.
void guardUnsavedLines(QWidget* screen, std::function<bool()> unsaved);

// Guards `screen` by what the user typed, ticked and chose in it: closing
// asks when a box the user typed into (a date by its keys or its calendar
// too), a tick box the user ticked, a list the user chose from, or a box
// filled from a picker or dialog the user chose in, holds another value than
// when the screen was last clean (opened, or
// markTypedClean after a save, a fresh start or a stored record shown),
// when one of its line grids holds unsaved lines, or when `unsaved` (if
// given) says so. What the screen fills in itself (the next number, today's
// date, a name looked up) is no typed data. Returns the screen, for a
// registration's factory.
QWidget* guardTypedData(QWidget* screen, std::function<bool()> unsaved = {});
template <class Screen>
Screen* typedDataGuarded(Screen* screen) {
    guardTypedData(screen);
    return screen;
}
// What `screen`'s boxes hold now is saved (or deliberately started afresh):
// only what is typed from here on asks before closing. `screen` may be a
// frame inside the guarded screen. A line grid calls it as it is saved or
// shows a stored document (LineGrid::markSaved, markUnchanged).
void markTypedClean(QWidget* screen);

// `control` (and what it holds) only searches or picks what the screen
// shows (a search box, the kind of document, a period): changed, it loses
// nothing, and closing does not ask for it.
void notTypedData(QWidget* control);

// `box` keeps what it holds when "Transaksi Baru" starts the next document
// (a reference shared by a series of documents); every other box of a
// document starts empty, or as the screen opened.
void keptForNextDocument(QWidget* box);
bool isKeptForNextDocument(const QWidget* box);

// Escape that neither a box nor the screen itself used closes `screen`
// (asking first where it is guarded). Every child window gets it.
void escapeCloses(QWidget* screen);

// Whether what `part` (a guarded screen, or a frame of it that starts afresh
// on its own, or a line grid whose lines alone are replaced) holds may be
// dropped for a fresh start ("Transaksi Baru",
// another frame or kind of document): when closing the screen would ask
// about something in `part` (a box typed, ticked or chosen, unsaved lines,
// for the whole screen its own test too), asks `question` ("Ya"/"Tidak",
// Enter on "Tidak"); true when nothing is lost or the user answers "Ya".
// The caller then starts afresh and marks the screen clean (markTypedClean).
bool mayStartAfresh(QWidget* part, const QString& question = newDocumentQuestion());

// As mayStartAfresh, for an action that replaces part of what `part` holds:
// what the controls in `kept` hold does not count, being left as it is (a
// date) or filled by the choice itself (the code typed or picked to choose,
// the name and remark it brings). So picking another party asks when
// payments were typed against the one shown, not for its code alone.
bool mayReplaceTyped(QWidget* part, const QList<QWidget*>& kept, const QString& question = newDocumentQuestion());

// `trigger` replaces or empties what `part` holds (another party's open
// items, a stored document taken in, another document's lines): pressed, it
// asks by mayReplaceTyped first and runs `replace` only when nothing is lost
// or the user answers "Ya" (a tick asks as it is ticked, and "Tidak" unticks
// it). Every such button is wired here, so that the screens' sweep finds
// each one (replacingTriggers).
void replacesTyped(QAbstractButton* trigger, QWidget* part, std::function<void()> replace,
                   const QList<QWidget*>& kept = {});
struct ReplacingTrigger {
    QAbstractButton* trigger = nullptr;
    QWidget* part = nullptr;
    QList<QWidget*> kept;
};
// The buttons of `screen` wired by replacesTyped.
std::vector<ReplacingTrigger> replacingTriggers(QWidget* screen);

// Whether `screen` may be dropped now: true when it is not guarded, holds no
// unsaved lines, or the user answers "Ya" (it is then not asked again).
bool mayDropUnsaved(QWidget* screen);

}  // namespace bx
