#pragma once
// Enter or Tab in a box where a code is typed (a customer's, a supplier's, a
// bank's): the code is looked up. What it names is taken; any other code,
// or Enter on an empty box, opens the list to choose from.
#include "platform/ui/message_box.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace bx {

// A box whose code fills other boxes (a name, an account, a bank and its
// number, a salesman): a code typed into it (QLineEdit::isModified) is looked
// up whenever its typing finishes, whatever the screen does on Enter: when
// the keys leave it by Tab or Shift+Tab, and before any action started
// without leaving it (an access key, a menu key, a click elsewhere: typing.h).
// `fill(code)` gets the trimmed code and fills the boxes beside it, and only
// them (an empty code clears them): true when it did. A code that names
// nothing is refused with the box's caption ("No. Perk. 01.9999 tidak
// ditemukan !"), the keys back in the box, and the action does not run. The
// screen's own look-up setting the code (setText) leaves nothing to do. The
// box carries the property "bxLooksUpCode" (true).
void fillsWhenFinished(QLineEdit* code, const QString& caption, std::function<bool(const QString& code)> fill);

// `find(code)` gives the record of a trimmed, non-empty code (std::optional),
// `take(record)` fills the screen, `pick()` opens the picker. False only for
// Tab on an empty box, which the caller passes on; a look-up that failed has
// said why and keeps the key.
template <class Find, class Take, class Pick>
bool lookUpTypedCode(const QString& typed, bool viaEnter, const Find& find, const Take& take, const Pick& pick) {
    const QString code = typed.trimmed();
    decltype(find(code)) found;
    if (!code.isEmpty() && !guarded([&] { found = find(code); })) return true;
    if (found)
        take(*found);
    else if (!code.isEmpty() || viaEnter)
        pick();
    else
        return false;
    return true;
}

}  // namespace bx
