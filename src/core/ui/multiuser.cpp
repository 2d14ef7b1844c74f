/*
 * Builds the reset screen: two wrapped explanations, the Reset button, and a note button that
 * swaps itself for a panel holding the reason field and its OK. Reset passes the logged-in user's
 * id and the reason text to resetSaveLock, and closes the screen only when guarded returns true.
 * When saveLockFree finds the lock free at opening, both buttons are disabled. fitWindow runs on
 * every show and on each panel toggle, keeping the window tall enough for its wrapped text.
 */
#include "core/ui/multiuser.h"

#include "core/login_state.h"
#include "core/save_lock.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

Multiuser::Multiuser(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("multiuser"));
    setWindowTitle(QStringLiteral("Reset"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Wide enough for the explanations to read as a few whole lines.
    setMinimumWidth(460);

    auto* layout = new QVBoxLayout(this);
    auto* first = new QLabel(QStringLiteral(
        "Silahkan pilih tombol ini untuk melakukan RESET, sebaiknya pastikan tidak ada user (lainnya) "
        "yang sedang melakukan proses penyimpanan"), this);
    first->setWordWrap(true);
    layout->addWidget(first);
    m_reset = new QPushButton(QStringLiteral("Reset"), this);
    m_reset->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(m_reset);
    auto* second = new QLabel(QStringLiteral(
        "Jika Anda harus melakukan proses RESET ini, maka ada kemungkinan terjadi kesalahan pada "
        "transaksi yang terjadi sebelumnya, sebaiknya nanti Anda periksa lagi hasil dari transaksi "
        "yang terjadi sebelumnya"), this);
    second->setWordWrap(true);
    layout->addWidget(second);
    m_note = new QPushButton(QStringLiteral("Catatan Reset"), this);
    m_note->setObjectName(QStringLiteral("Command3"));
    layout->addWidget(m_note);

    m_noteFrame = new QGroupBox(QStringLiteral("Catatan Kesalahan"), this);
    m_noteFrame->setObjectName(QStringLiteral("Frame2"));
    auto* noteLayout = new QHBoxLayout(m_noteFrame);
    // The reason defaults to "-", which is what the reset records when the note panel is never
    // opened.
    m_reason = new QLineEdit(QStringLiteral("-"), m_noteFrame);
    m_reason->setObjectName(QStringLiteral("Text1"));
    noteLayout->addWidget(m_reason);
    auto* ok = new QPushButton(QStringLiteral("OK"), m_noteFrame);
    ok->setObjectName(QStringLiteral("Command2"));
    noteLayout->addWidget(ok);
    layout->addWidget(m_noteFrame);
    m_noteFrame->hide();

    connect(m_note, &QPushButton::clicked, this, [this] {
        // Opening the panel hides its own button and selects the reason, so typing replaces it.
        m_noteFrame->show();
        m_note->hide();
        fitWindow();
        m_reason->setFocus();
        m_reason->selectAll();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        // OK only hides the panel; the text stays for the reset.
        m_noteFrame->hide();
        m_note->show();
        fitWindow();
    });
    connect(m_reset, &QPushButton::clicked, this, &Multiuser::onReset);
    installEnterAsTab(this);

    // Checked once, at construction: a lock freed or taken later does not change the buttons.
    guarded([this] {
        if (saveLockFree(m_db)) {
            m_reset->setEnabled(false);
            m_note->setEnabled(false);
        }
    });
}

void Multiuser::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitWindow();
}

void Multiuser::fitWindow() {
    // The explanations wrap, so the height they need depends on the width: the
    // window (or its frame in the main window) grows to that height, also when
    // the note panel comes, and can never be made lower than it.
    QLayout* l = layout();
    l->activate();
    // Uses height-for-width when the wrapped labels need it, else the plain size hint. With needed
    // 300 at height 260, missing is 40.
    const int needed = l->hasHeightForWidth() ? l->totalHeightForWidth(width()) : l->totalSizeHint().height();
    const int missing = needed - height();
    // The minimum always follows needed, so the window cannot be dragged lower than its text;
    // setMinimumHeight also enlarges a shorter top-level window.
    setMinimumHeight(needed);
    if (missing <= 0) return;
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    // Inside the main window, the frame grows by missing (40 in the example), so the screen in it
    // reaches the needed height.
    if (frame != this) frame->resize(frame->width(), frame->height() + missing);
}

void Multiuser::onReset() {
    if (guarded([this] { resetSaveLock(m_db, loginState().userId, m_reason->text()); })) close();
}

}  // namespace bx
