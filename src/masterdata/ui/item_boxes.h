#pragma once
// What the new-item and the item-correction screens share: shown-only boxes,
// amounts written back in the standard format when left, the three account
// rows with their pickers and the units with their conversion.
#include <QString>
#include <initializer_list>
#include <optional>

class QBoxLayout;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace bx {

class Database;

// A box named `name`. A shown-only box takes no focus: Tab and Enter pass it by.
QLineEdit* itemBox(QWidget* parent, const QString& name, bool readOnly = false);

// Each box, when left holding a number, shows it in the standard format.
void formatAmountsWhenLeft(std::initializer_list<QLineEdit*> boxes);

// Each box selects its whole text when it gets the focus, so typing replaces it.
void selectAllOnEntry(std::initializer_list<QLineEdit*> boxes);

// The rows "Persediaan", "Pendapatan" and "HPP": account boxes
// (ledger/ui/account_box.h) of the asset, revenue and cost groups, each with
// its number, its name (shown only) and a "q" button (Command2, Command3,
// Command4) that opens the account picker with the pick button
// `pickButtons[i]`. Once an account is taken the keys go on to the next
// account's number, and from the last one to `after`.
struct ItemAccountBoxes {
    QLineEdit* number[3]{};
    QLineEdit* name[3]{};

    // Into the six account fields of a new item or a correction.
    template <typename Item>
    void copyTo(Item& item) const;
};
ItemAccountBoxes addItemAccountRows(QWidget* screen, Database& db, QGridLayout* grid, int& row,
                                    const char* const (&pickButtons)[3], QWidget* after);

// "Normal Unit" and "Big Unit" in a frame titled `title`, and the conversion
// "1 <big> = <konversi> <normal>" beside it. The small unit is shown only
// when `smallUnitFixed`.
struct ItemUnitBoxes {
    QLineEdit* normal1 = nullptr;
    QLineEdit* big1 = nullptr;
    QLineEdit* konversi = nullptr;
    QLineEdit* normal2 = nullptr;
    QLineEdit* big2 = nullptr;

    // The units' checks on the boxes; a refusal is shown and the box to mend
    // gets the focus, its text selected.
    bool accepted(const std::optional<double>& conversion) const;
};
ItemUnitBoxes addItemUnitBoxes(QWidget* screen, QBoxLayout* layout, const QString& title, bool smallUnitFixed);

template <typename Item>
void ItemAccountBoxes::copyTo(Item& item) const {
    QString* numbers[] = {&item.perkiraan_barang, &item.perkiraan_pendapatan, &item.perkiraan_hpp};
    QString* names[] = {&item.deskripsi_barang, &item.deskripsi_pendapatan, &item.deskripsi_hpp};
    for (int i = 0; i < 3; ++i) {
        *numbers[i] = number[i]->text();
        *names[i] = name[i]->text();
    }
}

}  // namespace bx
