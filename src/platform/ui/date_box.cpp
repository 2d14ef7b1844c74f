#include "platform/ui/date_box.h"

#include "platform/format.h"
#include "platform/messages.h"
#include "platform/shop_dates.h"
#include "platform/ui/typing.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QWheelEvent>
#include <utility>

namespace bx {
namespace {

bool separator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.'); }

QString digitsOf(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c.isDigit()) digits += c;
    return digits;
}

// A date typed year first: a year of the years a shop can mean, then the
// month and the day, parted ("2026-12-01", "2026/1/5", "2026-12") or not
// ("20261201").
struct YearFirst {
    QString year, month, day;
};

const QRegularExpression& partedYearFirst() {
    static const QRegularExpression re(QStringLiteral("^((?:19|20)\\d\\d)[/.-](\\d{0,2})(?:[/.-](\\d{0,2}))?$"));
    return re;
}

std::optional<YearFirst> yearFirst(const QString& raw) {
    if (const QRegularExpressionMatch m = partedYearFirst().match(raw); m.hasMatch())
        return YearFirst{m.captured(1), m.captured(2), m.captured(3)};
    static const QRegularExpression whole(QStringLiteral("^((?:19|20)\\d\\d)(\\d\\d)(\\d\\d)$"));
    if (const QRegularExpressionMatch m = whole.match(raw); m.hasMatch())
        return YearFirst{m.captured(1), m.captured(2), m.captured(3)};
    return std::nullopt;
}

// Nothing more to type in a date typed year first: its day has two digits.
bool yearFirstWhole(const QString& raw) {
    const QRegularExpressionMatch m = partedYearFirst().match(raw);
    return m.hasMatch() && m.captured(3).size() == 2;
}

}  // namespace

void followDateUnseen(QDateEdit* box, QLineEdit* text) {
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::NoFocus);
    text->setVisible(false);
    text->setText(showDate(box->date()));
    QObject::connect(box, &QDateEdit::dateChanged, text, [text](QDate d) { text->setText(showDate(d)); });
}

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) { setUp(); }

DateBox::DateBox(QDate date, QWidget* parent) : QDateEdit(date, parent) { setUp(); }

void DateBox::selectDay() { setSelectedSection(sectionAt(0)); }

void DateBox::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    // Keys that come into the box by any way but a click start at the day:
    // Shift+Tab would land on the year, where Down changes it unseen, and
    // after a message box the cursor would stand after the year, where
    // digits do nothing.
    if (event->reason() != Qt::MouseFocusReason && !m_typing) selectDay();
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    // Left by a click or by the screen: the date typed is taken or refused
    // now (a message box or the calendar taking the keys is no leaving).
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !finishTyping(false))
        refusedAsLeft(reason);
    QDateEdit::focusOutEvent(event);
}

bool DateBox::focusNextPrevChild(bool next) {
    // Qt's date edit moves to its next part this way on "/": that stays.
    if (m_inQtKeys) return QDateEdit::focusNextPrevChild(next);
    // Tab and Shift+Tab leave the box from any part (Qt's date edit would
    // walk its parts first); a date typed that does not exist keeps the keys.
    if (!finishTyping()) return true;
    return QWidget::focusNextPrevChild(next);
}

void DateBox::qtKeys(QKeyEvent* event) {
    m_inKey = m_typing;
    m_inQtKeys = true;
    // The parts typed on the way to a date are the box's own: the screen
    // hears the date once it is taken.
    const QSignalBlocker quiet(m_typing ? this : nullptr);
    QDateEdit::keyPressEvent(event);
    m_inQtKeys = false;
    m_inKey = false;
}

void DateBox::setUp() {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    m_lastDate = date();
    // A click into the text puts the cursor in a part: the digits typed next
    // type that part, whatever was typed in another part before.
    lineEdit()->installEventFilter(this);
    // Whatever reads the box without leaving it finishes the typing first.
    finishesTyping(this, [this] { return finishTyping(); });
    connect(this, &QDateTimeEdit::dateChanged, this, [this](QDate d) {
        // A date set by the screen: typing starts afresh over it.
        if (m_inKey) return;
        m_typing = false;
        m_lastDate = d;
    });
}

void DateBox::setDateRule(std::function<QString(QDate)> refusal) { m_rule = std::move(refusal); }

void DateBox::tell() {
    const QDate d = date();
    m_lastDate = d;
    emit dateTimeChanged(dateTime());
    emit dateChanged(d);
}

void DateBox::takeShown() {
    const QDate shown = date();
    if (shown == m_lastDate) return;
    if (const QString refusal = m_rule ? m_rule(shown) : QString(); !refusal.isEmpty()) {
        {
            const QSignalBlocker quiet(this);
            setDate(m_lastDate);
        }
        refuse(refusal, !calendarShown());
        return;
    }
    tell();
}

void DateBox::refuse(const QString& text, bool atOnce) {
    const auto refusal = [this, text] {
        showMessage(text, pesan());
        setFocus(Qt::OtherFocusReason);
        selectDay();
    };
    if (atOnce)
        refusal();
    else
        QTimer::singleShot(0, this, refusal);
}

bool DateBox::finishTyping(bool atOnce) {
    if (!m_typing) return true;
    m_typing = false;
    const auto typed = [](const std::optional<QString>& part) { return part && !part->isEmpty(); };
    QString dayText = typed(m_day) ? *m_day : QString::number(m_lastDate.day());
    QString monthText = typed(m_month) ? *m_month : QString::number(m_lastDate.month());
    QString year = typed(m_year) ? *m_year : QString::number(m_lastDate.year());
    // The parts as typed: what a refusal shows when they hold every key typed.
    QString asTyped = (typed(m_day) ? *m_day : QString()) + (typed(m_month) ? *m_month : QString()) +
                      (typed(m_year) ? *m_year : QString());
    if (const std::optional<YearFirst> first = m_fromDay ? yearFirst(m_raw) : std::nullopt) {
        // Eight digits are read day first when that gives a date a shop
        // means ("20122026"); no eight digits read both ways.
        const QDate dayFirst = year.size() == 4 ? QDate(year.toInt(), monthText.toInt(), dayText.toInt()) : QDate();
        const bool parted = m_raw.size() > 4 && separator(m_raw.at(4));
        if (parted || !isShopDate(dayFirst)) {
            year = first->year;
            if (!first->month.isEmpty()) monthText = first->month;
            if (!first->day.isEmpty()) dayText = first->day;
            asTyped = QString();  // shown turned round: the keys are quoted
        }
    }
    const int day = dayText.toInt();
    const int month = monthText.toInt();
    m_day.reset();
    m_month.reset();
    m_year.reset();
    const QString raw = m_raw;
    const bool fromDay = m_fromDay;
    m_raw.clear();
    // A year of fewer than four digits is no year yet.
    const QDate date = year.size() == 4 ? QDate(year.toInt(), month, day) : QDate();
    // A date that exists is taken when the box's range takes it.
    QString outOfRange;
    if (date.isValid() && isShopDate(date) && date >= minimumDate() && date <= maximumDate()) {
        outOfRange = m_rule ? m_rule(date) : QString();
        if (outOfRange.isEmpty()) {
            {
                const QSignalBlocker quiet(this);
                setDate(date);
            }
            if (date != m_lastDate) tell();
            return true;
        }
    }
    // The date as read, and the keys typed when it does not show them all
    // ("99999999" is read 09/09/9999, "2026-02-30" as 30/02/2026).
    const QString form = QStringLiteral("%1/%2/%3")
                             .arg(dayText.size() < 2 ? QStringLiteral("0") + dayText : dayText)
                             .arg(monthText.size() < 2 ? QStringLiteral("0") + monthText : monthText)
                             .arg(year);
    const auto figures = [](QString digits) { return digits.remove(QLatin1Char('0')); };
    const QString named =
        QStringLiteral("Tanggal ") +
        (!fromDay || figures(digitsOf(raw)) == figures(asTyped) ? form : QStringLiteral("\"%1\" (%2)").arg(raw, form));
    // A date outside the box's range is refused by the range's own words.
    QString text;
    if (!outOfRange.isEmpty())
        text = outOfRange;
    else if (year.size() != 4)
        text = named + QStringLiteral(" : tulis tahun dengan 4 angka, seperti %1/%2/%3 !")
                           .arg(day, 2, 10, QLatin1Char('0'))
                           .arg(month, 2, 10, QLatin1Char('0'))
                           .arg(m_lastDate.year());
    else if (date.isValid())
        text = outsideShopYears(named);
    else
        text = named + QStringLiteral(" tidak ada !");
    // The box goes back to its last date, shown as it was; the screen heard
    // nothing of what was typed.
    {
        const QSignalBlocker quiet(this);
        setDate(m_lastDate);
    }
    lineEdit()->setText(textFromDateTime(dateTime()));
    refuse(text, atOnce);
    return false;
}

void DateBox::openCalendar() {
    if (!calendarPopup() || isReadOnly() || !isEnabled()) return;
    // Qt opens the calendar only from a press on the box's arrow: the press
    // is made here, on the arrow as the style places it.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPointF at = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    mousePressEvent(&press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    mouseReleaseEvent(&release);
}

void DateBox::mousePressEvent(QMouseEvent* event) {
    // A click starts afresh: what was typed is taken or refused first.
    if (!finishTyping()) {
        event->accept();
        return;
    }
    const QDate before = date();
    QDateEdit::mousePressEvent(event);
    if (calendarShown()) calendarOpened(before);
}

void DateBox::wheelEvent(QWheelEvent* event) {
    // The wheel steps a whole date, as the arrows do.
    if (!finishTyping()) {
        event->accept();
        return;
    }
    {
        const QSignalBlocker quiet(this);
        QDateEdit::wheelEvent(event);
    }
    takeShown();
}

void DateBox::calendarOpened(QDate before) {
    m_beforeCalendar = before;
    // The days the arrows move to in the calendar are shown in the box; the
    // screen hears the day it closes on.
    blockSignals(true);
    m_calendarQuiet = true;
    if (m_watching) return;
    QCalendarWidget* calendar = calendarWidget();
    if (!calendar) return;
    // Digits are the box's (below), not the calendar's own hidden editor.
    calendar->setDateEditEnabled(false);
    calendar->installEventFilter(this);
    calendar->window()->installEventFilter(this);
    for (QWidget* part : calendar->findChildren<QWidget*>()) part->installEventFilter(this);
    m_watching = true;
}

void DateBox::calendarClosed() {
    if (!m_calendarQuiet) return;
    m_calendarQuiet = false;
    blockSignals(false);
    takeShown();
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit()) {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) m_clicked = true;
        return QDateEdit::eventFilter(watched, event);
    }
    const QCalendarWidget* calendar = calendarWidget();
    if (calendar && watched == calendar->window() && event->type() == QEvent::Hide) {
        calendarClosed();
        return QDateEdit::eventFilter(watched, event);
    }
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!keyEvent || !calendarShown()) return QDateEdit::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool digit = text.size() == 1 && text.at(0).isDigit() && !(key->modifiers() & Qt::AltModifier);
    if (digit) {
        // Digits typed in the open calendar type the box's date: the
        // calendar closes on the day it opened with and the keys go to the
        // box, its day first.
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            putCalendarAway();
            selectDay();
            QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), text);
            keyPressEvent(&typed);
        }
        return true;
    }
    if (key->key() != Qt::Key_Escape) return QDateEdit::eventFilter(watched, event);
    // Escape is the calendar's own: no window's Escape shortcut takes it.
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        // The arrows moved the box's date along: Escape leaves it as it was.
        putCalendarAway();
    }
    return true;
}

void DateBox::putCalendarAway() {
    {
        const QSignalBlocker quiet(this);
        setDate(m_beforeCalendar);
    }
    calendarWidget()->window()->hide();
    setFocus(Qt::PopupFocusReason);
}

bool DateBox::calendarShown() const {
    const QCalendarWidget* calendar = calendarWidget();
    return calendar && calendar->window() != window() && calendar->window()->isVisible();
}

void DateBox::startDayInALongMonth(int first) {
    // A day typed afresh that may run past the month shown (3 of 31 in
    // February, 2 of 29 in February 2025): Qt would refuse its second digit
    // or take the first alone. The box moves to the next month of 31 days
    // first; the month is typed next anyway.
    const QDate now = date();
    if (currentSection() != DaySection || now.daysInMonth() == 31 || first < 2 || first > 3) return;
    if (first * 10 + 9 <= now.daysInMonth()) return;
    if (lineEdit()->selectedText() != sectionText(DaySection)) return;  // not the first digit of the day
    QDate month(now.year(), now.month(), 1);
    do month = month.addMonths(1);
    while (month.daysInMonth() < 31);
    const QSignalBlocker quiet(this);
    setDate(QDate(month.year(), month.month(), now.day()));
    setSelectedSection(DaySection);
}

void DateBox::typeDigit(QKeyEvent* event) {
    QLineEdit* edit = lineEdit();
    // The whole text selected (a click, a select-all) or the cursor after
    // the year (a date just typed): the typing starts again at the day.
    const bool all = edit->hasSelectedText() && edit->selectedText() == edit->text();
    const bool atEnd = !edit->hasSelectedText() && edit->cursorPosition() >= edit->text().size();
    const bool clicked = std::exchange(m_clicked, false);
    if (clicked && atEnd && !all) {
        // A click in the empty room after the year: the digits type the year.
        setSelectedSection(YearSection);
        if (m_typing) m_fromDay = false;
    } else if (all || (!m_typing && atEnd)) {
        selectDay();
    } else if (clicked || (!m_typing && !edit->hasSelectedText())) {
        // The cursor stands inside a part, put there by a click: the digits
        // type that part anew (Qt's date edit takes no digit into a full
        // part, and the date typed went nowhere). The parts typed before the
        // click stay typed: day, click, month, click, year make one date.
        setSelectedSection(currentSection());
        if (m_typing) m_fromDay = false;  // the keys no longer read as one text
    }
    if (!m_typing || all) {
        m_day.reset();
        m_month.reset();
        m_year.reset();
        m_raw.clear();
        m_fromDay = currentSection() == DaySection;
    }
    m_typing = true;
    m_raw += event->text();
    m_inKey = true;
    startDayInALongMonth(event->text().at(0).digitValue());
    m_inKey = false;
    const Section section = currentSection();
    const int before = currentSectionIndex();
    const QString textBefore = edit->text();
    const QString partBefore = sectionText(section);
    qtKeys(event);
    m_partFilled = currentSectionIndex() != before;
    // The part as typed: Qt moves a day that the month typed next does not
    // have to the month's last day ("31", then "04", shows 30); the date
    // taken is the one typed.
    QString now = sectionText(section);
    // A digit Qt does not take (a day "00" or "35", a month "13") makes a
    // part that does not exist: refused as typed, not passed to the next part.
    const bool refused =
        edit->text() == textBefore && !m_partFilled && partBefore.size() < (section == YearSection ? 4 : 2);
    if (refused) now = partBefore + event->text();
    if (section == DaySection) m_day = now;
    if (section == MonthSection) m_month = now;
    if (section == YearSection) m_year = now;
    if (refused && section != YearSection && now.size() >= 2) {
        // A day or month that cannot be ("00", "35", "13") is kept as typed
        // and the typing goes on to the next part: the date is judged whole,
        // and a refusal quotes all of it.
        m_inKey = true;
        setSelectedSection(sectionAt(currentSectionIndex() + 1));
        m_inKey = false;
        m_partFilled = true;
    }
    // A date typed year first is judged once its day is whole (or the box left).
    if (m_fromDay && partedYearFirst().match(m_raw).hasMatch()) {
        if (yearFirstWhole(m_raw)) finishTyping();
        return;
    }
    const bool yearWhole = section == YearSection && (now.size() >= 4 || refused);
    if (!yearWhole) return;
    // Digits alone that give no year a shop means yet may still be a date
    // typed year first ("2026120" on its way to "20261201") or a row of
    // keys: they are judged at eight digits or when the box is left.
    const int digits = digitsOf(m_raw).size();
    const int year = m_year ? m_year->toInt() : 0;
    const bool waiting =
        m_fromDay && digits == m_raw.size() && digits < 8 && (year < kFirstShopYear || year > kLastShopYear);
    if (!waiting) finishTyping();
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (key == Qt::Key_F4 || (alt && key == Qt::Key_Down)) {
        m_partFilled = false;
        if (finishTyping()) openCalendar();
        event->accept();
        return;
    }
    // The arrows step a whole date: what was typed is taken first, then the
    // step is judged by the box's range.
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        m_partFilled = false;
        m_clicked = false;
        if (!finishTyping()) {
            event->accept();
            return;
        }
        {
            const QSignalBlocker quiet(this);
            qtKeys(event);
        }
        takeShown();
        return;
    }
    const QString text = event->text();
    const QChar typed = text.size() == 1 ? text.at(0) : QChar();
    if (typed == QLatin1Char('/') || typed == QLatin1Char('-') || typed == QLatin1Char('.')) {
        if (m_typing) m_raw += typed;
        // "01/02/2025": the day "01" already moved on to the month.
        if (m_partFilled) {
            m_partFilled = false;
            event->accept();
            return;
        }
        // "-" and "." part the date as "/" does.
        QKeyEvent slash(QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, QStringLiteral("/"));
        qtKeys(&slash);
        event->setAccepted(slash.isAccepted());
        return;
    }
    if (typed.isDigit() && !isReadOnly()) {
        typeDigit(event);
        return;
    }
    // Only digits and the separators make a date: a letter would be read as
    // nothing and the keys after it would change the date unseen ("GLA-001"
    // typed into the wrong box set its month to 1). It is refused where it is
    // typed and the date stays as it was.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && !typed.isNull() && typed.isPrint() && !isReadOnly()) {
        m_partFilled = false;
        event->accept();
        showMessage(QStringLiteral("Tanggal tidak boleh berisi \"%1\" !\r\nTulis tanggal dengan angka seperti "
                                   "31/12/2025 : hari/bulan/tahun.")
                        .arg(typed),
                    QStringLiteral("Pesan"));
        return;
    }
    m_partFilled = false;
    m_clicked = false;
    // After Backspace, Delete or the cursor keys the keys typed are no text
    // read as one any more (a year first, a refusal quoting them).
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right ||
        key == Qt::Key_Home || key == Qt::Key_End)
        m_fromDay = false;
    // Backspace, Delete, the cursor keys: a part typed over keeps what it
    // shows after them.
    const Section section = currentSection();
    qtKeys(event);
    if (m_typing && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        if (section == DaySection) m_day = sectionText(section);
        if (section == MonthSection) m_month = sectionText(section);
        if (section == YearSection) m_year = sectionText(section);
    }
}

}  // namespace bx
