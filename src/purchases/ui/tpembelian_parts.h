#pragma once
// The small pieces the files of the purchase screen share: widget makers, the
// event hook of a box, the failure texts of the line entry's steps.
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "purchases/purchase_entry.h"
#include "purchases/ui/tpembelian.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace bx::tpb {

inline QString pesan() { return QStringLiteral("Pesan"); }

// A handler for the events of one widget, owned by it.
class Hook : public QObject {
public:
    using Fn = std::function<bool(QEvent*)>;
    Hook(QWidget* target, Fn fn) : QObject(target), m_fn(std::move(fn)) {
        setObjectName(QStringLiteral("bxPurchaseHook"));
        target->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override { return m_fn(event); }

private:
    Fn m_fn;
};

inline bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

inline QLineEdit* box(QWidget* parent, const char* name, const QString& text = {}) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

inline QLineEdit* amountBox(QWidget* parent, const char* name, bool readOnly) {
    QLineEdit* edit = box(parent, name, QStringLiteral("0"));
    fitAmountBox(edit);
    edit->setReadOnly(readOnly);
    if (readOnly) edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

inline QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

inline QRadioButton* option(QWidget* parent, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

inline QDateEdit* datePicker(QWidget* parent, const char* name) {
    auto* d = new DateBox(clock::today(), parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

inline QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    if (name) l->setObjectName(QLatin1String(name));
    return l;
}

inline QGroupBox* group(QWidget* parent, const char* name, const QString& caption) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

inline double amountOf(const QLineEdit* edit) { return parseStandardOr(edit->text(), 0); }

// A step of the line entry: a failure says which step failed, in the
// program's words and without a title, and leaves the line as far as it was
// written. An empty text passes the failure over in silence.
inline bool entryStep(const QString& failure, const std::function<void()>& step,
                      MessageIcon icon = MessageIcon::Information) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        if (!failure.isEmpty()) showMessage(failure, QString(), icon);
        return false;
    }
}

inline const QString kCodeFailure = QStringLiteral(" Ada kesalahan Proses, Silahkan di ulangi ");

// The failure texts of a frame's steps, by frame (purchase, order, return).
inline const QString& lineFailure(PurchaseFrame frame) {
    static const QString texts[3] = {QStringLiteral(" -2- Ada kesalahan proses, silahkan ulangi ..."),
                                     QStringLiteral(" -5- Ada kesalahan proses, silahkan ulangi ... "), QString()};
    return texts[static_cast<int>(frame)];
}
inline const QString& priceFailure(PurchaseFrame frame) {
    static const QString texts[3] = {QStringLiteral(" -1- Ada kesalahan Proses, silahkan ulangi..."),
                                     QStringLiteral(" -4- Ada kesalahan proses, silahkan ulangi..."),
                                     QStringLiteral(" -6- Ada kesalahan proses, silahkan ulangi ... ")};
    return texts[static_cast<int>(frame)];
}

// Keys of the amount boxes: digits, Backspace, "-" and, where allowed, ".".
inline bool amountKey(const QKeyEvent* key, bool point) {
    if (!numericKeyAllowed(key)) return false;
    return point || key->text() != QLatin1String(".");
}

// Moves on from `w` as Tab does.
inline void tabOn(QWidget* w) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &tab);
}

// A window opened for a frame of this screen comes in front of it and takes
// the keys (a picker opened from a payment option would stay behind).
inline void bringToFront(QWidget* window, QWidget* focus) {
    if (!window) return;
    QTimer::singleShot(0, window, [w = QPointer<QWidget>(window), f = QPointer<QWidget>(focus)] {
        if (!w) return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
            sub->raise();
        } else {
            w->raise();
            w->activateWindow();
        }
        if (f) f->setFocus();
    });
}

// A box that selects its whole text when it gets the focus.
inline void selectOnFocus(QLineEdit* edit) {
    new Hook(edit, [edit](QEvent* e) {
        if (e->type() == QEvent::FocusIn) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        return false;
    });
}

// "Transaksi Baru" on a frame with lines not saved yet asks first; true when
// the frame may be cleared.
inline bool mayDropTypedLines(const PurchaseFrameState& f) {
    return !f.grid || mayDropLines(f.grid->hasUnsavedLines());
}

// The names of the controls every purchase frame opens with.
struct FrameHeadNames {
    const char* frame;
    QString title;
    const char* cover;
    const char* nomor;
    const char* date;
    const char* dateText;
    const char* kode;
    const char* nama;
    const char* supplierPick;
    const char* ket;
    QString ketText;
};

// A frame's group, its access cover and body, and the head rows (number,
// date, supplier, remark) laid into `top`; returns the body's layout.
inline QVBoxLayout* buildFrameHead(QWidget* owner, PurchaseFrameState& f, const FrameHeadNames& n,
                                   QHBoxLayout*& top) {
    f.frame = group(owner, n.frame, n.title);
    auto* outer = new QVBoxLayout(f.frame);
    f.cover = group(f.frame, n.cover, QStringLiteral("Pembatasan hak akses"));
    outer->addWidget(f.cover);
    f.body = new QWidget(f.frame);
    outer->addWidget(f.body, 1);
    auto* layout = new QVBoxLayout(f.body);
    layout->setContentsMargins(0, 0, 0, 0);

    top = new QHBoxLayout;
    auto* head = new QGridLayout;
    f.nomor = box(f.body, n.nomor);
    f.date = datePicker(f.body, n.date);
    f.dateText = box(f.body, n.dateText);
    f.dateText->setReadOnly(true);
    f.kode = box(f.body, n.kode);
    f.nama = box(f.body, n.nama);
    f.nama->setReadOnly(true);
    f.nama->setFocusPolicy(Qt::ClickFocus);
    f.supplierPick = button(f.body, n.supplierPick, QStringLiteral("..."));
    f.supplierPick->setMaximumWidth(32);
    f.ket = box(f.body, n.ket, n.ketText);
    head->addWidget(label(f.body, nullptr, QStringLiteral("Nomor")), 0, 0);
    head->addWidget(f.nomor, 0, 1);
    head->addWidget(label(f.body, nullptr, QStringLiteral("Tanggal")), 0, 2);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(f.dateText);
    dateRow->addWidget(f.date);
    head->addLayout(dateRow, 0, 3);
    head->addWidget(label(f.body, nullptr, QStringLiteral("Pemasok")), 1, 0);
    auto* supplierRow = new QHBoxLayout;
    supplierRow->addWidget(f.kode);
    supplierRow->addWidget(f.supplierPick);
    supplierRow->addWidget(f.nama, 1);
    head->addLayout(supplierRow, 1, 1, 1, 3);
    head->addWidget(label(f.body, nullptr, QStringLiteral("Keterangan")), 2, 0);
    head->addWidget(f.ket, 2, 1, 1, 3);
    top->addLayout(head, 2);
    return layout;
}

// The frame's own "Cara Bayar" options (kept hidden behind the panel's
// combo, they still hold the choice), laid into `top`.
inline void addPaymentOptions(PurchaseFrameState& f, QHBoxLayout* top, const char* frame, const QString& caption,
                              const char* kas, const char* bank, const char* bg) {
    auto* pay = group(f.body, frame, caption);
    auto* payLayout = new QVBoxLayout(pay);
    f.optKas = option(pay, kas, QStringLiteral("Kas"));
    f.optBank = option(pay, bank, QStringLiteral("Bank"));
    f.optBg = option(pay, bg, QStringLiteral("BG"));
    for (QRadioButton* r : {f.optKas, f.optBank, f.optBg}) payLayout->addWidget(r);
    top->addWidget(pay);
}

}  // namespace bx::tpb
