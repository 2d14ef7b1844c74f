#pragma once
// Registers what the inventory report codes print: b1, b3, b5, b7 and b14
// run at once; b6 (Flaporan6), b8, b15, b17 and b20 (flaporan_ket), b9 and
// b10 (Flaporan8), b13 and b18 (Flaporan2) from their report buttons.
#include "reportdefs/inventory_reports.h"

class QProgressBar;
class QWidget;

namespace bx {

class Database;

void registerInventoryActions(Database& db);

// What the stock reports' buttons read of their screens, shared with the
// item rankings' buttons.
namespace inventory_ui {

// The remark chosen on flaporan_ket: Combo1's caption and settings code and
// the text of the value list shown (Combo2, else Combo3, else Combo4).
reportdefs::InventoryRemark remarkOf(QWidget* screen);
// The date kept for a date box of a parameter screen.
QDate dateOf(QWidget* screen, const char* box);
// Whether the option button `name` of the screen is checked.
bool checked(QWidget* screen, const char* name);

// The screen's progress bar P1, shown for one tally and hidden after it.
class TallyProgressBar {
public:
    explicit TallyProgressBar(QWidget* screen);
    ~TallyProgressBar();
    TallyProgressBar(const TallyProgressBar&) = delete;
    TallyProgressBar& operator=(const TallyProgressBar&) = delete;
    reports::TallyProgress callback() const;

private:
    QProgressBar* m_bar;
};

}  // namespace inventory_ui

}  // namespace bx
