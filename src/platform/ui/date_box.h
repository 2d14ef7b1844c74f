#pragma once
// The date box of every screen: a date shown and typed as dd/MM/yyyy with a
// calendar that opens from the keyboard.
//
// Keys: digits type the date part by part ("01022025", "1/2/2025" and
// "01/02/2025" all give 1 February 2025; a separator typed right after a
// part that filled itself is passed over). With the whole text selected the
// first digit starts again at the day. F4 or Alt+Down opens the calendar; in
// it the arrows move the day, Enter takes it and Escape closes it without a
// change. Enter in the box itself moves on as in every field. Entered by Tab
// or Shift+Tab the box selects its day, so the arrows change the day.
#include <QDate>
#include <QDateEdit>

namespace bx {

class DateBox : public QDateEdit {
public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(QDate date, QWidget* parent = nullptr);

    // Opens the calendar on the box's date, with the keys in the calendar.
    void openCalendar();
    bool calendarShown() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUp();
    // After the calendar opened: remembers the date to go back to on Escape
    // (the arrows move the box's date along) and watches the calendar's keys.
    void calendarOpened(QDate before);
    void startDayInALongMonth(int first);

    QDate m_beforeCalendar;
    bool m_watching = false;

    bool m_partFilled = false;  // the last digit filled a part and moved on
};

}  // namespace bx
