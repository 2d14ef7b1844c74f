/*
 * Factory helpers that create named widgets for the screens and attach shared behaviour to them.
 * This covers placeholder selection on focus, amount boxes judged as numbers, a ticking clock
 * label, a dd/MM/yyyy date picker, and a row of hidden Pilih buttons ending in Keluar.
 * giveAccessKeys assigns Alt letters to a window's push buttons while avoiding the main menu bar's
 * letters and letters already taken, so it must run after the window's buttons and buddy labels
 * exist. The remaining helpers build object-name lists and find the widget that stands for a
 * screen.
 */
#include "platform/ui/widgets.h"

#include "platform/ui/number_box.h"

#include "platform/clock.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/line_grid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

namespace bx {

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
    return button(parent, QLatin1String(name), caption, tip);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QString& tip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QLineEdit* box(QWidget* parent, const char* name) { return box(parent, QLatin1String(name)); }

QLineEdit* box(QWidget* parent, const char* name, bool readOnly) {
    QLineEdit* edit = box(parent, name);
    edit->setReadOnly(readOnly);
    // A read-only box takes the keys only by a click, so Tab passes over it.
    if (readOnly) edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QLineEdit* box(QWidget* parent, const char* name, const QString& text) {
    return box(parent, QLatin1String(name), text);
}

namespace {

// Selects a box's placeholder when the box gets the focus, so that what is
// typed replaces it: the text the box was made with ("-", "0"), or a lone "-".
class PlaceholderSelect : public QObject {
public:
    using QObject::QObject;
    // The filter only selects text and never consumes the event, so the box still handles its
    // focus-in as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn) return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || edit->isReadOnly()) return false;
        const QString placeholder = edit->property("bxPlaceholder").toString();
        const QString text = edit->text().trimmed();
        // Example: a box created with "0" that still shows "0" is selected, so typing "12"
        // replaces it; once it shows "12", focusing it selects nothing.
        if (text == QLatin1String("-") || (!placeholder.isEmpty() && text == placeholder))
            QTimer::singleShot(0, edit, [edit = QPointer<QLineEdit>(edit)] {
                if (edit) edit->selectAll();
            });
        return false;
    }
};

}  // namespace

QLineEdit* box(QWidget* parent, const QString& name, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    // Only non-blank starting text becomes the placeholder; a box created empty can still select a
    // lone "-".
    if (!text.trimmed().isEmpty()) edit->setProperty("bxPlaceholder", text.trimmed());
    // A single filter is shared by every box, created on the first call and owned by the
    // application, so an application object must already exist.
    static auto* const selector = new PlaceholderSelect(QCoreApplication::instance());
    edit->installEventFilter(selector);
    return edit;
}

void giveAccessKeys(QWidget* window) {
    const auto keyOf = [](const QString& caption) {
        const int at = caption.indexOf(QLatin1Char('&'));
        // The key is the upper-cased letter after the first '&'. A caption with no '&', or with
        // '&' as its last character, gives a null QChar.
        return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toUpper() : QChar();
    };
    // The letters of the main window's menu bar ("&Menu"): Alt and one of
    // them opens that menu wherever the keys are, so no button of a child
    // window may have it, not even one captioned with it by hand.
    QString menuKeys;
    // When `window` is itself the main window, its own menu letters are not reserved.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(top); main && main != window && main->menuWidget())
            for (QAction* a : main->menuWidget()->actions()) menuKeys += keyOf(a->text());
    // A button whose key clashes with a menu letter loses every '&' and competes for a new key
    // below.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (const QChar key = keyOf(b->text()); !key.isNull() && menuKeys.contains(key))
            b->setText(QString(b->text()).remove(QLatin1Char('&')));
    // `used` starts with the menu letters and collects every key already taken by buttons and by
    // labels that have buddies.
    QString used = menuKeys;
    QHash<QString, QString> keyed;  // caption without "&" -> caption with its key
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        used += keyOf(b->text());
        if (b->text().contains(QLatin1Char('&'))) keyed.insert(QString(b->text()).remove(QLatin1Char('&')), b->text());
    }
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy()) used += keyOf(l->text());
    QList<QPushButton*> buttons;
    // Qt's internal qt_ buttons are skipped, and buttons that already carry a key keep it.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (!b->objectName().startsWith(QLatin1String("qt_")) && !b->text().contains(QLatin1Char('&'))) buttons << b;
    // "Keluar" first (it keeps its K), then the shown buttons, those with
    // fewer letters to choose from before the others.
    const auto choices = [](const QPushButton* b) {
        QString distinct;
        for (QChar c : b->text().toUpper())
            if (c.isLetter() && !distinct.contains(c)) distinct += c;
        return distinct.size();
    };
    // These three stable steps produce the order: first by fewer distinct letters, then visible
    // buttons before hidden ones, then Keluar before everything, each step keeping the previous
    // order within its groups.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [&](const QPushButton* a, const QPushButton* b) { return choices(a) < choices(b); });
    std::stable_partition(buttons.begin(), buttons.end(), [window](QPushButton* b) { return b->isVisibleTo(window); });
    std::stable_partition(buttons.begin(), buttons.end(),
                          [](QPushButton* b) { return b->text().trimmed().startsWith(QLatin1String("Keluar")); });
    for (QPushButton* b : buttons) {
        const QString caption = b->text();
        int letters = 0;
        for (QChar c : caption) letters += c.isLetter() ? 1 : 0;
        // A caption with fewer than two letters gets no key.
        if (letters < 2) continue;
        // A hidden button whose caption was already keyed reuses that keyed text without using up
        // another letter.
        if (!b->isVisibleTo(window) && keyed.contains(caption)) {
            b->setText(keyed.value(caption));
            continue;
        }
        // A word's first letter, else any letter; never one of the menu bar's;
        // M (the main menu's, for a window shown on its own) and K
        // ("Keluar"'s) only when nothing else is left.
        const auto freeAt = [&](bool wordStart, bool reserved) {
            // Keluar takes its leading K whenever K is still free, even though K is otherwise held
            // back.
            if (wordStart && caption.trimmed().startsWith(QLatin1String("Keluar")) && !used.contains(QLatin1Char('K')))
                return int(caption.indexOf(QLatin1Char('K')));
            for (int i = 0; i < caption.size(); ++i) {
                const QChar c = caption.at(i).toUpper();
                if (!caption.at(i).isLetter() || used.contains(c)) continue;
                if (!reserved && (c == QLatin1Char('M') || c == QLatin1Char('K'))) continue;
                // A letter counts as a word start when it is at position 0 or follows a
                // non-letter.
                if (!wordStart || i == 0 || !caption.at(i - 1).isLetter()) return i;
            }
            return -1;
        };
        // The search makes three passes, each tried only if the one before found nothing: word
        // starts without M or K, then any letter without M or K, then any letter at all. Example:
        // for "Simpan" with S taken, the first pass finds nothing (M is held back) and the second
        // takes I, giving "S&impan".
        int at = freeAt(true, false);
        if (at < 0) at = freeAt(false, false);
        if (at < 0) at = freeAt(false, true);
        if (at < 0) continue;
        used += caption.at(at).toUpper();
        b->setText(caption.left(at) + QLatin1Char('&') + caption.mid(at));
        keyed.insert(caption, b->text());
    }
}

QLineEdit* shownAmountBox(QWidget* parent, const char* name) {
    QLineEdit* edit = box(parent, name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    // NoFocus keeps both Tab and clicks from giving this display-only box the keys.
    edit->setFocusPolicy(Qt::NoFocus);
    fitAmountBox(edit);
    return edit;
}

QLineEdit* amountBox(QWidget* parent, const char* name, bool readOnly) {
    QLineEdit* edit = box(parent, name, readOnly);
    edit->setText(QStringLiteral("0"));
    fitAmountBox(edit);
    makeNumberBox(edit);  // judged only while it can be typed in
    return edit;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

QGroupBox* group(QWidget* parent, const char* name, const QString& caption) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    // A null name leaves the object name unset.
    if (name) l->setObjectName(QLatin1String(name));
    return l;
}

QLabel* clockLabel(QWidget* parent, const char* name) {
    QLabel* l = label(parent, name, QString());
    // The timer is parented to the label, so it stops when the label is deleted.
    const auto tick = [l] { l->setText(clock::now().time().toString(QStringLiteral("HH:mm:ss"))); };
    auto* timer = new QTimer(l);
    timer->setInterval(1000);
    QObject::connect(timer, &QTimer::timeout, l, tick);
    timer->start();
    // The first tick runs at once, so the label is not blank for its first second.
    tick();
    return l;
}

QDateEdit* datePicker(QWidget* parent, const char* name) {
    auto* d = new DateBox(clock::today(), parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QPushButton* addPickButtons(QWidget* window, QBoxLayout* row, const QStringList& names,
                            const std::function<void()>& choose) {
    for (const QString& name : names) {
        auto* pick = new QPushButton(QStringLiteral("Pilih"), window);
        pick->setObjectName(name);
        // The Pilih buttons start hidden, and each one runs the same `choose` when clicked.
        pick->setVisible(false);
        row->addWidget(pick);
        QObject::connect(pick, &QPushButton::clicked, window, choose);
    }
    auto* quit = new QPushButton(QStringLiteral("Keluar"), window);
    quit->setObjectName(QStringLiteral("cmdkeluar"));
    row->addWidget(quit);
    QObject::connect(quit, &QPushButton::clicked, window, &QWidget::close);
    escapeClicks(window, quit);
    return quit;
}

QStringList objectNames(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names) out << QString::fromLatin1(n);
    return out;
}

QStringList completedChain(QStringList chain, const QStringList& all) {
    // Names from `all` that are missing are appended in order after the chain's own order.
    // Example: chain [b] with all [a, b, c] gives [b, a, c].
    for (const QString& name : all)
        if (!chain.contains(name)) chain << name;
    return chain;
}

QWidget* screenOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(p->parentWidget()) || p->isWindow()) return p;
    return nullptr;
}

}  // namespace bx
