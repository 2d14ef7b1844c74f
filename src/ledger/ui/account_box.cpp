#include "ledger/ui/account_box.h"

#include "ledger/ui/dperkiraan_sok.h"
#include "platform/ui/typed_code.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

namespace bx {
namespace {

class AccountBoxKeys : public QObject {
public:
    AccountBoxKeys(Database& db, const AccountBoxParts& parts, std::function<void(const PickAccount&)> taken)
        : QObject(parts.number), m_db(db), m_parts(parts), m_next(parts.next), m_taken(std::move(taken)) {}

    // Fills the boxes with `a` and moves the keys on from the number box.
    void take(const PickAccount& a) {
        m_parts.number->setText(a.perkiraan);
        m_parts.name->setText(a.deskripsi);
        m_parts.number->activateWindow();
        m_parts.number->setFocus();
        focusAfterNumber();
        // Last: the screen may send the keys elsewhere.
        if (m_taken) m_taken(a);
    }

    void pick() {
        QPointer<AccountBoxKeys> self(this);
        if (m_parts.picker) {
            m_parts.picker(m_parts.number->text().trimmed(), [self](const PickAccount& a) {
                if (self) self->take(a);
            });
            return;
        }
        showAccountPicker(
            m_db, m_parts.filter, m_parts.pickButton,
            [self](const PickAccount& a) {
                if (self) self->take(a);
            },
            m_parts.number->text().trimmed());
    }

    // The number is typed only while the button may pick (a right, a rest
    // to place): otherwise it is shown only and no Tab stop.
    void followButton() {
        const bool open = m_parts.button->isEnabled();
        m_parts.number->setReadOnly(!open);
        m_parts.number->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_parts.button) {
            if (event->type() == QEvent::EnabledChange) followButton();
            return false;
        }
        if (watched != m_parts.number || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool tab = key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier;
        if (!enter && !tab) return false;
        // A number already taken (its name shows) is left as it is.
        if (!m_parts.name->text().isEmpty() && !m_parts.number->text().trimmed().isEmpty()) {
            if (!enter) return false;
            focusAfterNumber();
            return true;
        }
        return lookUpTypedCode(
            m_parts.number->text(), enter,
            [this](const QString& number) { return accountOfFilter(m_db, m_parts.filter, number); },
            [this](const PickAccount& a) { take(a); }, [this] { pick(); });
    }

private:
    // The keys go to the box after the number, past its own button.
    void focusAfterNumber() {
        if (m_next) {
            m_next->setFocus(Qt::TabFocusReason);
            return;
        }
        QWidget* next = m_parts.number->nextInFocusChain();
        while (next && next != m_parts.number &&
               (next == m_parts.button || !next->isVisible() || !next->isEnabled() ||
                !(next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        if (next && next != m_parts.number) next->setFocus(Qt::TabFocusReason);
    }

    Database& m_db;
    AccountBoxParts m_parts;
    QPointer<QWidget> m_next;
    std::function<void(const PickAccount&)> m_taken;
};

}  // namespace

void makeAccountBox(Database& db, const AccountBoxParts& parts, std::function<void(const PickAccount&)> taken) {
    auto* keys = new AccountBoxKeys(db, parts, std::move(taken));
    keys->followButton();
    parts.button->installEventFilter(keys);
    // What a sweep of the screens finds an account box by: its group and its name box.
    parts.number->setProperty("bxAccountFilter", int(parts.filter));
    parts.number->setProperty("bxAccountName", QVariant::fromValue<QObject*>(parts.name));
    // The box handles its own Enter: a look-up, not a plain move on.
    parts.number->setProperty("bxOwnEnter", true);
    parts.number->installEventFilter(keys);
    parts.name->setReadOnly(true);
    parts.name->setFocusPolicy(Qt::NoFocus);
    QObject::connect(parts.number, &QLineEdit::textEdited, parts.name, &QLineEdit::clear);
    QObject::connect(parts.button, &QAbstractButton::clicked, keys, [keys] { keys->pick(); });
    fillsWhenFinished(parts.number, parts.caption, [&db, parts](const QString& number) {
        if (number.isEmpty()) {
            parts.name->clear();
            return true;
        }
        const std::optional<PickAccount> found = accountOfFilter(db, parts.filter, number);
        if (!found) return false;
        parts.number->setText(found->perkiraan);
        parts.name->setText(found->deskripsi);
        return true;
    });
}

}  // namespace bx
