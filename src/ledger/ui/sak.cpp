/*
 * Builds a form of six boxes, one per account group caption, loaded from the database when it
 * opens. "Update" collects all six texts, saves them in one call, marks the form as having no
 * unsaved typing, reports and closes. Enter moves focus like Tab, down the boxes and then on to
 * the two buttons.
 */
#include "ledger/ui/sak.h"

#include "ledger/account_entry.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

Sak::Sak(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("sak"));
    setWindowTitle(QStringLiteral("Setup Grup Perkiraan"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        // Each box starts as "-", so if reading the captions fails the boxes show that placeholder
        // and not blanks.
        auto* box = new QLineEdit(QStringLiteral("-"), this);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        // Wide enough for a caption such as "HARGA POKOK PENJUALAN" to show whole.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("HARGA POKOK PENJUALAN  ")) + 16);
        grid->addWidget(new QLabel(groupCaptionBoxes()[static_cast<size_t>(i)], this), i, 0);
        grid->addWidget(box, i, 1);
        m_boxes[static_cast<size_t>(i)] = box;
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* update = new QPushButton(QStringLiteral("Update"), this);
    update->setObjectName(QStringLiteral("CmdUpdate"));
    auto* quit = new QPushButton(QStringLiteral("Keluar"), this);
    quit->setObjectName(QStringLiteral("cmdkeluar"));
    buttons->addStretch(1);
    buttons->addWidget(update);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    // Chains Text1 to Text6 in order, so focus runs down the boxes before it reaches Update and
    // Keluar.
    for (size_t i = 0; i + 1 < m_boxes.size(); ++i) setTabOrder(m_boxes[i], m_boxes[i + 1]);
    setTabOrder(m_boxes[5], update);
    setTabOrder(update, quit);

    connect(update, &QPushButton::clicked, this, &Sak::saveCaptions);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    guarded([this] {
        const std::array<QString, 6> captions = readGroupCaptions(m_db);
        for (size_t i = 0; i < captions.size(); ++i) m_boxes[i]->setText(captions[i]);
    });
    installEnterAsTab(this);
    resize(420, 280);
    m_boxes[0]->setFocus();
}

void Sak::saveCaptions() {
    std::array<QString, 6> captions;
    for (size_t i = 0; i < captions.size(); ++i) captions[i] = m_boxes[i]->text();
    // On a failed save the window stays open with the typed captions, nothing is marked clean and
    // no message appears.
    if (!guarded([&] { saveGroupCaptions(m_db, captions); })) return;
    markTypedClean(this);  // stored: closing drops nothing
    showMessage(QStringLiteral("Daftar Perkiraan sudah di Update!"), QStringLiteral("Pesan"));
    close();
}

}  // namespace bx
