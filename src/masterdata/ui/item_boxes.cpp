/*
 * Builds the widgets that the new-item and item-correction screens share and wires how they
 * behave. itemBox makes named line edits, and read-only ones are dropped from keyboard traversal.
 * formatAmountsWhenLeft and selectAllOnEntry attach handlers to each box: a signal connection, and
 * an event filter whose parent is the box, so it goes when the box goes. addItemAccountRows lays
 * three account rows into the caller's grid and chains their keyboard flow. addItemUnitBoxes adds
 * the unit frames, and the units typed there are mirrored into the conversion line.
 * ItemUnitBoxes::accepted turns a ValidationError from the unit checks into a shown message and a
 * focused box.
 */
#include "masterdata/ui/item_boxes.h"

#include "ledger/ui/account_box.h"
#include "masterdata/item_upkeep.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/ui/message_box.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace bx {

QLineEdit* itemBox(QWidget* parent, const QString& name, bool readOnly) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    // Read-only alone would still let Tab stop on the box; NoFocus makes Tab pass it by.
    if (readOnly) e->setFocusPolicy(Qt::NoFocus);
    return e;
}

void formatAmountsWhenLeft(std::initializer_list<QLineEdit*> boxes) {
    for (QLineEdit* amount : boxes)
        QObject::connect(amount, &QLineEdit::editingFinished, amount, [amount] {
            // Only text that parses is rewritten; text that is not a number is left as typed.
            if (const auto v = parseTyped(amount->text())) amount->setText(formatStandard(*v));
        });
}

namespace {

// Its parent is the box it watches, so the filter is deleted together with that box.
class SelectOnEntry : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                // After the focus change is done, or a mouse click would undo it.
                QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
        // Returning false lets the focus event reach the box as usual; the filter only adds the
        // selection.
        return false;
    }
};

}  // namespace

void selectAllOnEntry(std::initializer_list<QLineEdit*> boxes) {
    for (QLineEdit* box : boxes) box->installEventFilter(new SelectOnEntry(box));
}

ItemAccountBoxes addItemAccountRows(QWidget* screen, Database& db, QGridLayout* grid, int& row,
                                    const char* const (&pickButtons)[3], QWidget* after) {
    // The five tables run in parallel by index. For example, i = 1 gives the caption "Pendapatan",
    // the box "ppendapatan", the shown name "pp", the button "Command3" and the revenue filter.
    static const char* const captions[] = {"Persediaan", "Pendapatan", "HPP"};
    static const char* const numbers[] = {"pbarang", "ppendapatan", "phpp"};
    static const char* const names[] = {"pb", "pp", "ph"};
    static const char* const buttons[] = {"Command2", "Command3", "Command4"};
    static const AccountFilter filters[] = {AccountFilter::Aktiva, AccountFilter::Pendapatan, AccountFilter::Hpp};
    ItemAccountBoxes boxes;
    for (int i = 0; i < 3; ++i) {
        // Number, name and "q" in the order Tab takes them.
        boxes.number[i] = itemBox(screen, QString::fromLatin1(numbers[i]));
        boxes.name[i] = itemBox(screen, QString::fromLatin1(names[i]), true);
        auto* q = new QPushButton(QStringLiteral("q"), screen);
        q->setObjectName(QString::fromLatin1(buttons[i]));
        q->setMaximumWidth(28);
        // The keyboard goes on from the next account's number (the last one
        // hands on to `after`), not back to the button that asked.
        makeAccountBox(db, {boxes.number[i], boxes.name[i], q, filters[i], QString::fromLatin1(pickButtons[i]),
                            i < 2 ? nullptr : after});
        // The caption goes in column 0, then the number, name and button in columns 1 to 3; `row`
        // ends three past its start value, so the caller's next row lands below HPP.
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), screen), row, 0);
        grid->addWidget(boxes.number[i], row, 1);
        grid->addWidget(boxes.name[i], row, 2);
        grid->addWidget(q, row++, 3);
    }
    return boxes;
}

ItemUnitBoxes addItemUnitBoxes(QWidget* screen, QBoxLayout* layout, const QString& title, bool smallUnitFixed) {
    ItemUnitBoxes u;
    auto* units = new QGroupBox(title, screen);
    auto* ul = new QGridLayout(units);
    // With smallUnitFixed the normal unit can't be typed into and Tab skips it.
    u.normal1 = itemBox(units, QStringLiteral("normal1"), smallUnitFixed);
    u.big1 = itemBox(units, QStringLiteral("big1"));
    ul->addWidget(new QLabel(QStringLiteral("Normal Unit"), units), 0, 0);
    ul->addWidget(u.normal1, 0, 1);
    ul->addWidget(new QLabel(QStringLiteral("Big Unit"), units), 1, 0);
    ul->addWidget(u.big1, 1, 1);
    auto* conv = new QGroupBox(QStringLiteral("Konversi"), screen);
    auto* cl = new QHBoxLayout(conv);
    u.big2 = itemBox(conv, QStringLiteral("big2"), true);
    u.konversi = itemBox(conv, QStringLiteral("konversi"));
    u.normal2 = itemBox(conv, QStringLiteral("normal2"), true);
    cl->addWidget(new QLabel(QStringLiteral("1"), conv));
    cl->addWidget(u.big2);
    cl->addWidget(new QLabel(QStringLiteral("="), conv));
    cl->addWidget(u.konversi);
    cl->addWidget(u.normal2);
    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(units);
    unitRow->addWidget(conv);
    layout->addLayout(unitRow);
    // The read-only conversion boxes follow every change to the typed units, so "1 <big> = n
    // <normal>" names the current units.
    QObject::connect(u.normal1, &QLineEdit::textChanged, u.normal2, &QLineEdit::setText);
    QObject::connect(u.big1, &QLineEdit::textChanged, u.big2, &QLineEdit::setText);
    return u;
}

bool ItemUnitBoxes::accepted(const std::optional<double>& conversion) const {
    try {
        checkUnits(conversion, normal1->text(), big1->text());
        return true;
    } catch (const ValidationError& e) {
        showMessage(e.text(), e.title(), e.icon());
        // A conversion that is present and at least 1 (e.g. 12) sends the focus to the big unit. A
        // missing conversion, or one below 1 (e.g. 0.5), sends it to the konversi box.
        QLineEdit* focus = conversion && *conversion >= 1 ? big1 : konversi;
        focus->setFocus();
        focus->selectAll();
        return false;
    }
}

}  // namespace bx
