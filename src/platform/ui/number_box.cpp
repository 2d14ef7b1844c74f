#include "platform/ui/number_box.h"

#include "platform/format.h"
#include "platform/messages.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace bx {
namespace {

// The box whose refusal is being shown: until the focus is back in it, no
// box is judged again (the focus passes through others on its way back).
QPointer<QLineEdit> g_refusing;

bool tooLarge(double value) { return std::fabs(value) > kMaxAmount + 0.001; }

QString badForm(const QString& text, NumberKind kind) {
    return kind != NumberKind::Number
               ? QStringLiteral(
                     "Angka \"%1\" salah !\r\nTulis seperti 1,234,567.50 : koma pemisah ribuan, "
                     "titik desimal, paling banyak 2 angka desimal.")
                     .arg(text)
               : QStringLiteral("Angka \"%1\" salah !\r\nTulis seperti 1,234.5 : koma pemisah ribuan, titik desimal.")
                     .arg(text);
}

void refuseBox(QLineEdit* box, const QString& why) {
    g_refusing = box;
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

class NumberBoxFilter : public QObject {
public:
    NumberBoxFilter(QLineEdit* box, NumberKind kind) : QObject(box), m_box(box), m_kind(kind) {}

    // True: the text is taken (an amount box shows it formatted).
    bool judge() {
        const QString why = numberRefusal(m_box->text(), m_kind);
        if (!why.isEmpty()) {
            refuseBox(m_box, why);
            return false;
        }
        if (m_kind == NumberKind::Amount && !m_box->text().trimmed().isEmpty()) {
            const QString shown = formatStandard(*parseStandard(m_box->text()));
            if (shown != m_box->text()) m_box->setText(shown);
        }
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_box || g_refusing || m_box->isReadOnly() || !m_box->isEnabled()) return false;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return !judge();
        } else if (event->type() == QEvent::FocusOut) {
            // A message or picker taking the focus for a while does not leave
            // the box; nor does a screen that is closing or hiding it.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason || !m_box->isVisible()) return false;
            return !judge();
        }
        return false;
    }

private:
    QLineEdit* m_box;
    NumberKind m_kind;
};

}  // namespace

QString numberRefusal(const QString& text, NumberKind kind) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    std::optional<double> value = parseStandard(t);
    // An amount is in whole sen: decimals beyond two only as zeros ("5.000"
    // is 5.00 and shown so; "14.70050" is refused, never read as 14.70).
    if (value && kind != NumberKind::Number && !parseAmount(t)) {
        const QString beyond = t.section(QLatin1Char('.'), 1).mid(2);
        for (QChar c : beyond)
            if (c != QLatin1Char('0')) value.reset();
    }
    if (!value) return badForm(t, kind);
    if (tooLarge(*value))
        return QStringLiteral("Angka \"%1\" terlalu besar, paling banyak 999,999,999,999.99 !").arg(t);
    return {};
}

void makeNumberBox(QLineEdit* box, NumberKind kind) {
    box->setProperty("bxNumberKind", static_cast<int>(kind));
    box->installEventFilter(new NumberBoxFilter(box, kind));
}

void makeNumberBoxes(QWidget* screen, std::initializer_list<const char*> names, NumberKind kind) {
    for (const char* name : names)
        if (auto* box = screen->findChild<QLineEdit*>(QLatin1String(name))) makeNumberBox(box, kind);
}

bool numberBoxAccepts(QLineEdit* box) {
    const QVariant kind = box->property("bxNumberKind");
    if (!kind.isValid()) return true;
    const QString why = numberRefusal(box->text(), static_cast<NumberKind>(kind.toInt()));
    if (why.isEmpty()) return true;
    refuseBox(box, why);
    return false;
}

}  // namespace bx
