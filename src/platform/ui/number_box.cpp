#include "platform/ui/number_box.h"

#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typing.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <cmath>

namespace bx {
namespace {

// The box whose refusal is being shown: until the focus is back in it, no
// box is judged again (the focus passes through others on its way back).
QPointer<QLineEdit> g_refusing;

bool tooLarge(double value) { return std::fabs(value) > kMaxAmount + 0.001; }

QString badForm(const QString& text, NumberKind kind) {
    return kind == NumberKind::Amount || kind == NumberKind::LineAmount
               ? QStringLiteral(
                     "Angka \"%1\" salah !\r\nTulis seperti 1,234,567.50 : koma pemisah ribuan, "
                     "titik desimal, paling banyak 2 angka desimal.")
                     .arg(text)
               : QStringLiteral("Angka \"%1\" salah !\r\nTulis seperti 1,234.5 : koma pemisah ribuan, titik desimal.")
                     .arg(text);
}

// While a refusal is shown, a click that left the box does nothing more in
// the box's window (a button clicked does not save what was refused).
class ClickStop : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        return g_refusing && w && w->window() == g_refusing->window() && w != g_refusing;
    }
};

void refuseBox(QLineEdit* box, const QString& why) {
    g_refusing = box;
    static ClickStop* stop = [] {
        auto* s = new ClickStop;
        qApp->installEventFilter(s);
        return s;
    }();
    (void)stop;
    showMessage(why, QStringLiteral("Pesan"));
    // The focus comes back once the message is gone and the focus change
    // that left the box is over.
    QTimer::singleShot(0, box, [box = QPointer<QLineEdit>(box)] {
        g_refusing.clear();
        if (!box) return;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    });
}

// A letter with Alt: a shortcut's key, never typed.
bool shortcutLetter(const QKeyEvent* key) {
    if (!(key->modifiers() & Qt::AltModifier)) return false;
    for (QChar c : key->text())
        if (c.isPrint() && !numberKey(c)) return true;
    return false;
}

// A refusal of `box`'s text, led by the caption it was given
// (setNumberBoxCaption): the text it quotes is the one in the box the keys
// stand in.
QString boxRefusal(const QLineEdit* box, const QString& why) {
    const QString caption = box->property("bxNumberCaption").toString();
    return caption.isEmpty() ? why : QStringLiteral("%1: %2").arg(caption, why);
}

class NumberBoxFilter : public QObject {
public:
    NumberBoxFilter(QLineEdit* box, NumberKind kind) : QObject(box), m_box(box), m_kind(kind) {}

    // True: the text is taken (an amount box shows it formatted).
    bool judge() {
        const QString why = numberRefusal(m_box->text(), m_kind);
        if (!why.isEmpty()) {
            refuseBox(m_box, boxRefusal(m_box, why));
            return false;
        }
        if (m_kind == NumberKind::Amount && !m_box->text().trimmed().isEmpty()) {
            const QString shown = formatStandard(*parseTyped(m_box->text()));
            if (shown != m_box->text()) {
                // Shown in the program's form, still what the user typed.
                const bool typed = m_box->isModified();
                m_box->setText(shown);
                m_box->setModified(typed);
            }
        }
        return true;
    }

    // Judges the text and, when taken and changed since the box got the
    // focus, applies it. False: refused (the focus goes back to the box).
    bool leave() {
        if (!judge()) return false;
        if (m_apply && m_box->text() != m_entered) {
            m_entered = m_box->text();
            const QString refusal = m_apply();
            // What the box holds now is applied (a refused text put back by
            // the screen, an amount shown as the screen keeps it).
            m_entered = m_box->text();
            if (!refusal.isEmpty()) {
                refuseBox(m_box, refusal);
                return false;
            }
        }
        return true;
    }

    std::function<QString()> m_apply;
    // What the box held before the keys typed into it now.
    QString m_beforeTyping;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_box && event->type() == QEvent::KeyPress && shortcutLetter(static_cast<QKeyEvent*>(event)))
            return true;  // a shortcut (Alt+S) that reached the box is no key typed into it
        if (watched != m_box || g_refusing || m_box->isReadOnly() || !m_box->isEnabled()) return false;
        if (event->type() == QEvent::FocusIn) {
            m_entered = m_box->text();
            m_beforeTyping = m_box->text();
        } else if (event->type() == QEvent::KeyPress) {
            // The text the keys start from: what the box got the focus with
            // or the screen put in it since (a text set is not one typed).
            if (!m_box->isModified()) m_beforeTyping = m_box->text();
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return !judge();
        } else if (event->type() == QEvent::FocusOut) {
            // A message or picker taking the focus for a while does not leave
            // the box; nor does a screen that is closing or hiding it.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason || !m_box->isVisible()) return false;
            if (leave()) return false;
            refusedAsLeft(why);
            return true;
        }
        return false;
    }

private:
    QLineEdit* m_box;
    QString m_entered;

public:
    NumberKind m_kind;
};

// The key rule: a character that is no part of a number is not typed, and
// the box says so ("Harus angka!"), so that "1e5" is never silently read as
// 15. A validator rather than a key filter, so that a key the screen gives a
// meaning of its own ("D" cancelling a discount) still reaches the screen.
class NumberKeys : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (QChar c : input)
            if (!numberKey(c) && c != QLatin1Char(' ')) return Invalid;
        return Acceptable;
    }
};

NumberBoxFilter* filterOf(QLineEdit* box) {
    for (QObject* child : box->children())
        if (auto* f = dynamic_cast<NumberBoxFilter*>(child)) return f;
    return nullptr;
}

// A key that is no part of a number: what was typed with it is refused
// whole. The box takes back the text it held before these keys ("1e9" typed
// leaves no "1" to be read), selected, and says so naming itself; the keys
// typed while the message stands go to the message.
void refuseKey(QLineEdit* box) {
    if (NumberBoxFilter* f = filterOf(box); f && box->isModified()) {
        box->setText(f->m_beforeTyping);
        box->selectAll();
    }
    showMessage(numberKeyRefusal(box), QStringLiteral("pesan"));
}

}  // namespace

QString numberRefusal(const QString& text, NumberKind kind) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (readsTwoWays(t)) return twoReadingsRefusal(text);
    std::optional<double> value = parseTyped(t);
    // An amount is in whole sen: decimals beyond two only as zeros ("5.0000"
    // is 5.00 and shown so; "14.70050" is refused, never read as 14.70).
    if (value && (kind == NumberKind::Amount || kind == NumberKind::LineAmount) && !parseAmount(t)) {
        const QString beyond = t.section(QLatin1Char('.'), 1).mid(2);
        for (QChar c : beyond)
            if (c != QLatin1Char('0')) value.reset();
    }
    if (!value) return badForm(text, kind);
    if (tooLarge(*value))
        return QStringLiteral("Angka \"%1\" terlalu besar, paling banyak 999,999,999,999.99 !").arg(text);
    if (kind == NumberKind::Count && *value < 0)
        return QStringLiteral("Angka \"%1\" salah !\r\nJumlah hitungan tidak boleh kurang dari 0.").arg(text);
    if (kind == NumberKind::Whole && (*value < 0 || *value != std::floor(*value)))
        return QStringLiteral("Angka \"%1\" salah !\r\nTulis bilangan bulat tidak kurang dari 0, seperti 1,234.")
            .arg(text);
    return {};
}

std::optional<double> numberTaken(const QString& text, NumberKind kind) {
    if (!numberRefusal(text, kind).isEmpty()) return std::nullopt;
    return parseTyped(text);
}

bool numberKey(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char(',') ||
           c == QLatin1Char('-');
}

void makeNumberBox(QLineEdit* box, NumberKind kind) {
    box->setProperty("bxNumberKind", static_cast<int>(kind));
    // Nothing typed is cut off: the whole text is judged (a number too large
    // is refused quoting it, never read as its first digits).
    box->setMaxLength(32767);
    if (!dynamic_cast<const NumberKeys*>(box->validator())) {
        box->setValidator(new NumberKeys(box));
        QObject::connect(box, &QLineEdit::inputRejected, box, [box] { refuseKey(box); });
    }
    if (NumberBoxFilter* f = filterOf(box)) {
        // Made a number box again (an amount box a screen names): one
        // judge, of the kind named last, and after the screen's filters.
        box->removeEventFilter(f);
        f->m_kind = kind;
        box->installEventFilter(f);
        return;
    }
    auto* filter = new NumberBoxFilter(box, kind);
    box->installEventFilter(filter);
    // A shortcut pressed in the box (Alt+S on "Simpan"), a click on a button
    // taking no keys, Enter come up to a dialog: the text is judged and
    // applied first (platform/ui/typing.h); a refused text keeps the action
    // from running.
    finishesTyping(box, [filter, box] {
        if (g_refusing) return false;
        return box->isReadOnly() || !box->isEnabled() || filter->leave();
    });
}

void makeDiscountBox(QLineEdit* box) {
    makeNumberBox(box, NumberKind::Number);
    box->setProperty("bxNumberKeyHint",
                     QStringLiteral("Diskon bertingkat diketik satu per satu: ketik 10 lalu Enter, lalu 5 lalu "
                                    "Enter (tercatat 10:5)."));
}

void makeNumberBoxes(QWidget* screen, std::initializer_list<const char*> names, NumberKind kind) {
    for (const char* name : names)
        if (auto* box = screen->findChild<QLineEdit*>(QLatin1String(name))) makeNumberBox(box, kind);
}

void whenApplied(QLineEdit* box, std::function<void()> apply) {
    whenAppliedOrRefused(box, [apply = std::move(apply)] {
        apply();
        return QString();
    });
}

void whenAppliedOrRefused(QLineEdit* box, std::function<QString()> apply) {
    // A box not made a number box yet becomes one now (an amount, until the
    // screen names its kind), so the hand-back holds whatever the order.
    if (!filterOf(box)) {
        const QVariant kind = box->property("bxNumberKind");
        makeNumberBox(box, kind.isValid() ? static_cast<NumberKind>(kind.toInt()) : NumberKind::Number);
    }
    filterOf(box)->m_apply = std::move(apply);
}

bool numberBoxAccepts(QLineEdit* box) {
    const QVariant kind = box->property("bxNumberKind");
    if (!kind.isValid()) return true;
    if (NumberBoxFilter* f = filterOf(box)) return f->leave();
    const QString why = numberRefusal(box->text(), static_cast<NumberKind>(kind.toInt()));
    if (why.isEmpty()) return true;
    refuseBox(box, boxRefusal(box, why));
    return false;
}

void setNumberBoxCaption(QLineEdit* box, const QString& caption) { box->setProperty("bxNumberCaption", caption); }

QString numberKeyRefusal(const QLineEdit* box) {
    // A key refused quotes nothing: the box is named by the caption it was
    // given, else the one it stands under on its screen.
    QString caption = box->property("bxNumberCaption").toString();
    if (caption.isEmpty()) caption = captionOfBox(const_cast<QLineEdit*>(box));
    const QString why = QStringLiteral("Harus angka!");
    const QString refusal = caption.isEmpty() ? why : QStringLiteral("%1: %2").arg(caption, why);
    // How a box's own form is typed, where it has one (makeDiscountBox).
    const QString hint = box->property("bxNumberKeyHint").toString();
    return hint.isEmpty() ? refusal : refusal + QLatin1Char('\n') + hint;
}

QString numberBoxRefusal(const QLineEdit* box, const QString& text) {
    const QVariant kind = box->property("bxNumberKind");
    const QString why =
        numberRefusal(text, kind.isValid() ? static_cast<NumberKind>(kind.toInt()) : NumberKind::Number);
    return why.isEmpty() ? why : boxRefusal(box, why);
}

}  // namespace bx
