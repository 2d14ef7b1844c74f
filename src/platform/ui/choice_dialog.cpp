// The chooser a question with choices is asked in (platform/messages.h,
// ChoiceQuestion): which month a payment pays, with its billing code.
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

std::optional<ChosenAnswer> QtMessageHandler::choose(const ChoiceQuestion& question) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("frmPilihan"));
    dialog.setWindowTitle(question.message.title.isEmpty() ? QStringLiteral("Brantolex Accounting")
                                                           : question.message.title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(question.message.text, &dialog);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);

    // The choices, the proposed one first; none current, so that Enter
    // goes ahead only with a choice the clerk moved to herself.
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lstPilihan"));
    std::vector<Choice> choices;
    for (const Choice& c : question.choices)
        if (c.key == question.proposed)
            choices.insert(choices.begin(), c);
        else
            choices.push_back(c);
    for (const Choice& c : choices) {
        auto* item = new QListWidgetItem(c.label, list);
        item->setData(Qt::UserRole, c.key);
    }
    // (Through the view, so that the keys arriving do not make the first
    // row current either: the first Down moves to it.)
    list->setCurrentIndex(QModelIndex());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumWidth(list->sizeHintForColumn(0) + 40);
    list->setFixedHeight(std::min(12, list->count() + 1) * std::max(18, list->sizeHintForRow(0)) + 8);
    layout->addWidget(list);

    // The boxes typed in beside the choices (the billing code, the NTPN).
    std::vector<std::pair<QString, QLineEdit*>> boxes;
    for (const Choice& f : question.fields) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(f.label, &dialog);
        auto* box = new QLineEdit(&dialog);
        box->setObjectName(QStringLiteral("txt") + f.key);
        box->setMaxLength(60);
        label->setBuddy(box);
        label->setMinimumWidth(90);
        row->addWidget(label);
        row->addWidget(box, 1);
        layout->addLayout(row);
        boxes.emplace_back(f.key, box);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* pick = new QPushButton(QStringLiteral("&Pilih"), &dialog);
    pick->setObjectName(QStringLiteral("cmdPilih"));
    auto* cancel = new QPushButton(QStringLiteral("&Batal"), &dialog);
    cancel->setObjectName(QStringLiteral("cmdBatal"));
    // No button takes Enter: Enter picks the current choice, or nothing.
    for (QPushButton* b : {pick, cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    std::optional<ChosenAnswer> answer;
    const auto take = [&] {
        const QListWidgetItem* item = list->currentItem();
        if (!item || !item->isSelected()) {
            list->setFocus();
            return;
        }
        ChosenAnswer a;
        a.choice = item->data(Qt::UserRole).toString();
        for (const auto& [key, box] : boxes) a.fields.insert(key, box->text().trimmed());
        answer = a;
        dialog.accept();
    };
    QObject::connect(list, &QListWidget::activated, &dialog, take);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, take);
    for (const auto& [key, box] : boxes) QObject::connect(box, &QLineEdit::returnPressed, &dialog, take);
    QObject::connect(pick, &QPushButton::clicked, &dialog, take);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    list->setFocus();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return answer;
}

}  // namespace bx
