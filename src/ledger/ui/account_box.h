#pragma once
// An account box: the account's number, its name shown beside it and the
// button that opens the account picker. Every entry screen that asks for one
// account of a group (an item's inventory, revenue and cost accounts, a
// customer's receivable and a supplier's payable account) builds it here:
//
//   makeAccountBox(db, {number, name, button, AccountFilter::Aktiva, "Command20"},
//                  [](const PickAccount&) { ... the screen's own follow-up, if any ... });
//
// A number typed and Enter (or Tab) takes the account when the group's list
// holds it: its name shows and the keys go on to the next box. Any other
// number, or Enter on an empty box, opens the picker positioned at what was
// typed; the button opens it too. What the picker hands back fills the box
// and the keys go on from the box, never back to the top of the screen. A
// number typed over a taken one clears the name until it is taken in turn,
// which it is however the box is left, before any action reads the screen
// (an access key, a click elsewhere: fillsWhenFinished); a number the group
// does not hold is then refused naming the box's caption.
// While the button is disabled (no right to change the account, nothing to
// place) the number is shown only and no Tab stop.
#include "ledger/account_list.h"

#include <QString>
#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace bx {

class Database;

struct AccountBoxParts {
    QLineEdit* number = nullptr;
    QLineEdit* name = nullptr;  // shown only
    QAbstractButton* button = nullptr;
    AccountFilter filter = AccountFilter::AllButProfit;
    QString pickButton;       // the picker's pick button this box binds
    QWidget* next = nullptr;  // where the keys go once an account is taken (null: the box after it)
    QString caption = QStringLiteral("Perkiraan");  // the box's caption, named when a number is refused
    // A screen whose group has a chooser of its own opens it here instead of
    // the account picker (the button, Enter on an empty box or a number not
    // of the group): given what was typed and where the chosen account goes.
    std::function<void(const QString& typed, std::function<void(const PickAccount&)> take)> picker = nullptr;
};

// Wires the parts; `taken` (may be empty) runs after an account was taken,
// typed or picked, once the boxes show it and the keys went on (it may send
// them elsewhere).
void makeAccountBox(Database& db, const AccountBoxParts& parts, std::function<void(const PickAccount&)> taken = {});

}  // namespace bx
