#include "platform/ui/date_box.h"

#include "platform/messages.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace bx {

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) { setUp(); }

DateBox::DateBox(QDate date, QWidget* parent) : QDateEdit(date, parent) { setUp(); }

void DateBox::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    // Shift+Tab would land on the year, where Down changes it unseen.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        setSelectedSection(sectionAt(0));
}

void DateBox::setUp() {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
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
    const QDate before = date();
    QDateEdit::mousePressEvent(event);
    if (calendarShown()) calendarOpened(before);
}

void DateBox::calendarOpened(QDate before) {
    m_beforeCalendar = before;
    if (m_watching) return;
    QCalendarWidget* calendar = calendarWidget();
    if (!calendar) return;
    calendar->installEventFilter(this);
    for (QWidget* part : calendar->findChildren<QWidget*>()) part->installEventFilter(this);
    m_watching = true;
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!keyEvent || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || !calendarShown())
        return QDateEdit::eventFilter(watched, event);
    // Escape is the calendar's own: no window's Escape shortcut takes it.
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        // The arrows moved the box's date along: Escape leaves it as it was.
        calendarWidget()->window()->hide();
        setDate(m_beforeCalendar);
        setFocus(Qt::PopupFocusReason);
    }
    return true;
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
    setDate(QDate(month.year(), month.month(), now.day()));
    setSelectedSection(DaySection);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (key == Qt::Key_F4 || (alt && key == Qt::Key_Down)) {
        m_partFilled = false;
        openCalendar();
        event->accept();
        return;
    }
    const QString text = event->text();
    const QChar typed = text.size() == 1 ? text.at(0) : QChar();
    if (typed == QLatin1Char('/') || typed == QLatin1Char('-') || typed == QLatin1Char('.')) {
        // "01/02/2025": the day "01" already moved on to the month.
        if (m_partFilled) {
            m_partFilled = false;
            event->accept();
            return;
        }
        // "-" and "." part the date as "/" does.
        QKeyEvent slash(QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, QStringLiteral("/"));
        QDateEdit::keyPressEvent(&slash);
        event->setAccepted(slash.isAccepted());
        return;
    }
    if (typed.isDigit()) {
        QLineEdit* edit = lineEdit();
        // The whole text selected (a click, a select-all): the typing starts at the day.
        if (edit->hasSelectedText() && edit->selectedText() == edit->text()) setSelectedSection(sectionAt(0));
        startDayInALongMonth(typed.digitValue());
        const int before = currentSectionIndex();
        QDateEdit::keyPressEvent(event);
        m_partFilled = currentSectionIndex() != before;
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
    QDateEdit::keyPressEvent(event);
}

}  // namespace bx
