#pragma once
// The date box of every screen: a date shown and typed as dd/MM/yyyy with a
// calendar that opens from the keyboard.
//
// Keys: the box is one stop for Tab: Tab and Shift+Tab leave it, whatever
// part the keys are in. Digits type the date part by part and a part moves on
// by itself when it is full (two digits of the day or the month) or on "/",
// "-" or "." ("01022025", "1/2/2025" and "01/02/2025" all give 1 February
// 2025; a separator typed right after a part that filled itself is passed
// over). The parts not typed keep what the box showed: "3" and Tab gives the
// 3rd of the month shown. A date typed year first, four digits and then the
// month and the day ("2026-12-01", "2026/1/5", "20261201"), is read so. A
// typed date that does not exist ("31/04/2026", "00/05/2026"), a year outside
// 1900-2099 (isShopDate, platform/shop_dates.h) and a year of fewer than four
// digits are refused when the date is whole or the box is left, the message
// quoting what was typed ("Tanggal 31/04/2026 tidak ada !"); a part that
// cannot be (a day "00", a month "13") is kept as typed and judged with the
// rest. The box keeps the date it had before; the keys stay in it with the
// day selected, so typing starts again at once. Whatever reads the box
// without leaving it (Alt+S, a shortcut, a click on a button taking no keys)
// has the typing finished first, or refused (platform/ui/typing.h).
// With the whole text selected, or the cursor after the year, the first digit
// starts again at the day; with the cursor inside a part (a click on it), the
// digits type that part and go on from it. F4 or Alt+Down opens the calendar; in it the
// arrows move the day, Enter takes it and Escape closes it without a change.
// Up and Down step the part the keys are in. Enter in the box moves on as Tab.
// The keys coming into the box by keyboard (Tab, Shift+Tab, a message box
// closed, a screen's own focus) select its day, so the arrows change the day.
// A click in the empty room after the year puts the keys in the year. Digits
// typed while the calendar is open close it and type the box's date.
//
// What the screen hears: dateChanged (and dateTimeChanged) is told of whole
// dates only, once each is taken: a date typed when it is finished, an arrow's
// step, the day the calendar closes on, a date the screen sets. The parts on
// the way ("31" over 02/01/2027 shows 31/01/2027 for a moment) are never told.
// A box whose dates have a range (not after today, within a window) names it
// with setDateRule: a date outside it is refused like a date that does not
// exist, when it would be taken, never at a part.
#include <QDate>
#include <QDateEdit>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace bx {

// A text that follows a date box unseen: `text` (what the saves, prints and
// reports of a screen read) holds the box's date as dd/MM/yyyy whenever it
// changes, and is neither shown nor a stop of the keys. The box is the one
// date box the clerk sees: a copy of the date beside it looked like the date
// box and took no key (a Tab landed in it, a click and the digits typed there
// changed nothing).
void followDateUnseen(QDateEdit* box, QLineEdit* text);

class DateBox : public QDateEdit {
public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(QDate date, QWidget* parent = nullptr);

    // Opens the calendar on the box's date, with the keys in the calendar.
    void openCalendar();
    bool calendarShown() const;

    // The range of the box's dates: `refusal` gives the message for a date
    // outside it, empty for a date it takes. Judged on the whole date as it
    // is taken (typed and finished, stepped by an arrow or the wheel, the day
    // the calendar closes on); refused, the box keeps its date and the keys,
    // the day selected, and the keys can leave it.
    void setDateRule(std::function<QString(QDate)> refusal);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void setUp();
    // After the calendar opened: remembers the date to go back to on Escape
    // (the arrows move the box's date along) and watches the calendar's keys.
    void calendarOpened(QDate before);
    void startDayInALongMonth(int first);
    void typeDigit(QKeyEvent* event);
    // The key handled by Qt's date edit, its walk from part to part included.
    void qtKeys(QKeyEvent* event);
    // The date typed since the box last held a whole date: the parts typed
    // over the date the box had. Taken when it exists (true), refused with
    // the box back on its last date when not (false); true when nothing is
    // being typed. `atOnce`: the message now, else once the focus has moved.
    bool finishTyping(bool atOnce = true);
    void selectDay();
    // The date the box shows now, changed out of the screen's hearing (an
    // arrow, the wheel, the calendar): taken and told when the rule takes it,
    // else the box goes back to its last date and says why.
    void takeShown();
    // Tells the screen of the box's date, taken.
    void tell();
    // The refusal of a whole date: the message (now or once the focus has
    // moved), the keys back in the box with the day selected.
    void refuse(const QString& text, bool atOnce);
    void calendarClosed();
    // The open calendar closed on the date the box held when it opened, the
    // keys back in the box (the arrows moved the date along meanwhile).
    void putCalendarAway();

    QDate m_beforeCalendar;
    bool m_watching = false;
    bool m_calendarQuiet = false;  // the calendar is open: its days are told when it closes
    std::function<QString(QDate)> m_rule;

    bool m_partFilled = false;  // the last digit filled a part and moved on

    // The date being typed: the parts as typed, on top of m_lastDate.
    bool m_typing = false;
    bool m_inKey = false;     // the box's own key handling changes the date
    bool m_inQtKeys = false;  // Qt's date edit handles a key
    QDate m_lastDate;         // the last whole date the box held
    std::optional<QString> m_day;
    std::optional<QString> m_month;
    std::optional<QString> m_year;
    // The keys typed since the typing began, digits and separators as
    // typed: what a refusal quotes, and a date typed year first.
    QString m_raw;
    bool m_fromDay = false;  // the typing began at the day
    bool m_clicked = false;  // a click put the cursor in a part: the next digit types that part
};

}  // namespace bx
