#pragma once
// The one number box of every screen: a box whose text the screen reads as a
// number. When the box is left (Tab, Shift+Tab, a click elsewhere, Enter, or
// a shortcut such as Alt+S pressed in it) its text must
// be one whole number in the program's format ("1,234,567.50": "," groups
// thousands, "." marks the decimals); anything else ("14.700,50",
// "1.500.000", "12a", an amount above 999,999,999,999.99) is refused there
// and then, with a message showing the form expected, and the box keeps the
// focus with its text selected, so a wrong text is never read as another
// number. A text that reads two ways ("1.500": 1,500 or 1.5) is refused with
// both readings shown, never guessed (parseTyped, platform/format.h). An
// amount is in whole sen: "14.70050" is refused, "0.500" is 0.50.
// An amount box then shows the amount it will use in the "standard" format at
// once ("0.500" shows 0.50); an empty box stays empty. A text taken is then
// applied: the screen's `whenApplied` hand-back runs before anything else
// happens (the next box, the click, the shortcut's button), so that a save
// reads only applied values.
//
// The box owns its key rule, and no screen filters a number's keys itself:
// digits, the point, the comma and the minus are typed into every kind (so
// that what is judged is what was typed: "1500.50" in a whole-number box and
// "-5" in a count box are refused quoting them, never read as 150050 or 5);
// any other character typed or pasted is not taken: what was typed with it
// is refused whole (the box takes back the text it held before those keys,
// selected, so "1e9" leaves no "1"), and the box says "Harus angka!" led by
// its caption, "Jumlah: Harus angka!" (a key the screen gives a meaning of
// its own still reaches the screen). The kind then judges the text. A
// window taking the focus for a while (a message, a picker) does not leave
// the box.
//
//   makeNumberBox(m_biaya);                        // an amount
//   makeNumberBox(m_diskon, NumberKind::Number);   // a rate or a quantity
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

class QLineEdit;
class QWidget;

namespace bx {

enum class NumberKind {
    Amount,  // money: at most two decimals, shown formatted when left
    Number,  // a quantity or a rate: any decimals, left as typed
    // An amount in a line grid's editor: judged as Amount, left as typed
    // (the grid formats it when the line is committed).
    LineAmount,
    // A quantity counted: as Number, but not below zero.
    Count,
    // A whole number not below zero (days, a number of copies): no decimals.
    Whole,
};

// Whether a typed character is a key of a number box: digits, ".", ",", "-".
bool numberKey(QChar c);

// Why the text of a box of `kind` is refused, or an empty text when the box
// takes it (an empty text is the screen's to judge).
QString numberRefusal(const QString& text, NumberKind kind);

// What a box of `kind` takes from `text`: nullopt for an empty text and for
// one it refuses. A sum the screen shows while a box is typed in counts
// only this, never a text whose refusal is showing.
std::optional<double> numberTaken(const QString& text, NumberKind kind = NumberKind::Amount);

// Makes `box` a number box. Install it after the screen's own filters on the
// box, so that a refused text never reaches the screen's Enter.
void makeNumberBox(QLineEdit* box, NumberKind kind = NumberKind::Amount);

// Makes `box` the discount box of a line's price: a rate (NumberKind::Number)
// of a chain of discounts, typed one percentage at a time, each taken by
// Enter (10, Enter, 5, Enter: the chain 10:5). A key refused there ("10+5",
// "10%") is answered with "Harus angka!" and how a chain is typed.
void makeDiscountBox(QLineEdit* box);

// The boxes of `screen` named in `names` (objectName) become number boxes of
// `kind`. Called once the screen has installed its own filters.
void makeNumberBoxes(QWidget* screen, std::initializer_list<const char*> names, NumberKind kind = NumberKind::Amount);

// What applying the taken text of `box` does (the screen's recomputation of
// what follows from it): run whenever the box is left with a text taken that
// differs from the one it held when it got the focus.
void whenApplied(QLineEdit* box, std::function<void()> apply);
// The same for a text the screen may refuse (a payment above what is owed):
// `apply` returns why it does not take the text, after putting back what the
// box held, or an empty text when it took it. A refusal is the box's own: the
// message shown, the keys back in the box with its text selected, and the
// Tab, click or action that left the box does not go on.
void whenAppliedOrRefused(QLineEdit* box, std::function<QString()> apply);

// The caption a refusal of `box` names first, as a refusal of the service
// names it ("Stock Gd: Angka ... terlalu besar ..."): for a box with no
// label of its own beside it (the editor over a grid's cell). Set again as
// the box comes to stand for another column. A refusal of a text quotes the
// text, and names the box by this caption only; a key refused quotes
// nothing, and names a box given none by the caption it stands under on its
// screen (captionOfBox, platform/ui/message_box.h: its label, its grid
// column, its frame), so a box under none is given one.
void setNumberBoxCaption(QLineEdit* box, const QString& caption);
// What `box` refuses `text` with, its caption leading: empty when it takes it.
QString numberBoxRefusal(const QLineEdit* box, const QString& text);
// What `box` says of a key that is no part of a number, its caption leading
// ("Jumlah: Harus angka!").
QString numberKeyRefusal(const QLineEdit* box);

// Whether `box` holds a text it takes; a refused one shows the message and
// takes the focus back. For a save that reads boxes the user may not have
// left (a click on "Simpan" with the mouse).
bool numberBoxAccepts(QLineEdit* box);

}  // namespace bx
