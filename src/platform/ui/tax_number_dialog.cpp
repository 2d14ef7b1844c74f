/*
 * Builds a dialog with a prompt, one line edit per TaxNumberBox, and Simpan and Batal buttons,
 * then hands the typed texts to the store callback. The constructor fills m_boxes, m_captions and
 * m_shown together, so index i refers to the same box in all three. simpan runs the store through
 * guarded. When the store refuses, the caption the refusal names decides which box gets the keys
 * back, and the first box gets them otherwise. reject compares every box with its starting text
 * before it lets the window close.
 */
#include "platform/ui/tax_number_dialog.h"

#include "platform/ui/close_guard.h"
#include "platform/ui/message_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

TaxNumberDialog::TaxNumberDialog(const char* objectName, const QString& title, const QString& prompt,
                                 const std::vector<TaxNumberBox>& boxes, std::function<void(const QStringList&)> store,
                                 QWidget* parent)
    : QDialog(parent), m_store(std::move(store)) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(prompt, this));
    for (const TaxNumberBox& b : boxes) {
        // Captions appear only when there are several boxes; a single box is labelled by the
        // prompt alone.
        if (boxes.size() > 1) layout->addWidget(new QLabel(b.caption, this));
        auto* e = new QLineEdit(b.text, this);
        e->setObjectName(QString::fromLatin1(b.objectName));
        e->setMaxLength(b.maxLength);
        e->setPlaceholderText(b.placeholder);
        // The minimum width is the pixel width of `widest` in the box's font plus 12 pixels.
        if (!b.widest.isEmpty()) e->setMinimumWidth(e->fontMetrics().horizontalAdvance(b.widest) + 12);
        layout->addWidget(e);
        m_boxes.push_back(e);
        m_captions << b.caption;
        m_shown << b.text;
    }
    auto* buttons = new QHBoxLayout;
    auto* simpan = new QPushButton(QStringLiteral("&Simpan"), this);
    simpan->setObjectName(QStringLiteral("cmdSimpan"));
    simpan->setDefault(true);
    auto* batal = new QPushButton(QStringLiteral("&Batal"), this);
    batal->setObjectName(QStringLiteral("cmdBatal"));
    // Batal is not auto-default, so Enter in a box reaches Simpan, the default button.
    batal->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(simpan);
    buttons->addWidget(batal);
    layout->addLayout(buttons);
    connect(simpan, &QPushButton::clicked, this, &TaxNumberDialog::simpan);
    connect(batal, &QPushButton::clicked, this, &QDialog::reject);
    // `boxes` must not be empty, because the first box is read here and in simpan and reject.
    m_boxes.front()->selectAll();
    m_boxes.front()->setFocus();
}

void TaxNumberDialog::reject() {
    bool typed = false;
    // The three lists are the same length, so value(i) always finds the starting text; one changed
    // box is enough to ask.
    for (size_t i = 0; i < m_boxes.size(); ++i) typed = typed || m_boxes[i]->text() != m_shown.value(qsizetype(i));
    // If the user declines to drop what was typed, the dialog stays open with its boxes untouched.
    if (!mayDropLines(typed, unsavedDataQuestion())) return;
    QDialog::reject();
}

void TaxNumberDialog::simpan() {
    QStringList typed;
    for (QLineEdit* e : m_boxes) typed << e->text();
    bool named = false;
    // This is called with the caption a refusal names, and every box with that caption is focused
    // in turn. With duplicate captions the last one ends up with the keys; with no match, `named`
    // stays false.
    const auto keysBack = [&](const QString& box) {
        for (int i = 0; i < m_captions.size(); ++i)
            if (m_captions[i] == box) {
                m_boxes[size_t(i)]->setFocus();
                m_boxes[size_t(i)]->selectAll();
                named = true;
            }
    };
    // guarded returns true only when the store returned normally, and only then does the dialog
    // close as accepted.
    if (guarded([&] { m_store(typed); }, keysBack)) {
        accept();
        return;
    }
    // Refused: the keys stay in the box it names (or the number), its text
    // selected to be typed anew.
    if (!named) {
        m_boxes.front()->setFocus();
        m_boxes.front()->selectAll();
    }
}

}  // namespace bx
