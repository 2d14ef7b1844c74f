/*
 * Shows the accounts a caller may choose from and hands one back. The constructor builds the list,
 * a search frame and every pick button, then loads the default list. showAccountPicker refills it
 * for another filter, binds one caller's pick button and hand-back, shows the window and moves the
 * current row to what the caller typed. Searches go through search, which runs cari1 or cari2, and
 * every list shown passes through showAccounts, which makes the first row current and mirrors it
 * into two hidden boxes. Enter or a double click on the list clicks the first visible pick button
 * in its chain; that button runs choose, which closes the picker and hands the current row back.
 */
#include "ledger/ui/dperkiraan_sok.h"

#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace bx {
namespace {

// A chain followed by the pick buttons it leaves out, so every use of the
// picker can choose with Enter and a double click.
QStringList completed(const QStringList& chain) { return completedChain(chain, Dperkiraan_sok::pickButtonNames()); }

}  // namespace

// bind and firstVisible look buttons up by these object names, and a name missing here can never
// be bound.
const QStringList& Dperkiraan_sok::pickButtonNames() {
    static const QStringList all = objectNames(
        {"cmdpilih",  "Command1",  "Command2",  "Command3",  "Command6",  "Command7",  "Command8",  "Command9",
         "Command10", "Command11", "Command12", "Command13", "Command14", "Command15", "Command16", "Command17",
         "Command18", "Command19", "Command20", "Command21", "Command22", "Command23", "Command24", "Command25",
         "Command26", "Command27", "Command28", "Command30", "Command81", "Command91", "Command101"});
    return all;
}

const QStringList& Dperkiraan_sok::enterOrder() {
    static const QStringList order = completed(
        objectNames({"cmdpilih",  "Command1",  "Command2",  "Command3",  "Command6",  "Command7",  "Command8",
                     "Command9",  "Command10", "Command11", "Command12", "Command13", "Command14", "Command15",
                     "Command16", "Command17", "Command18", "Command19", "Command20", "Command21", "Command22",
                     "Command23", "Command24", "Command27", "Command30"}));
    return order;
}

// Built on the first call and shared by every picker, like the other two lists.
const QStringList& Dperkiraan_sok::doubleClickOrder() {
    static const QStringList order = completed(
        objectNames({"cmdpilih",  "Command1",  "Command2",  "Command3",  "Command6",  "Command7",  "Command8",
                     "Command9",  "Command10", "Command11", "Command12", "Command13", "Command14", "Command15",
                     "Command16", "Command17", "Command18", "Command19", "Command20", "Command21", "Command23",
                     "Command24", "Command27", "Command28", "Command30"}));
    return order;
}

Dperkiraan_sok::Dperkiraan_sok(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Dperkiraan_sok"));
    setWindowTitle(QStringLiteral("Pilih Perkiraan"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* listLabel = new QLabel(QStringLiteral("Daftar No. Perkiraan"), this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        {QStringLiteral("No. Perkiraan"), QStringLiteral("Nama Perkiraan"), QStringLiteral("Group")});
    // Number and group as wide as their longest text; the name takes the
    // rest and widens with the window.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Sixty pixels is the narrowest any column can get, the stretching name column included.
    m_list->header()->setMinimumSectionSize(60);
    m_list->setMinimumSize(480, 260);
    m_list->installEventFilter(this);
    layout->addWidget(listLabel);
    layout->addWidget(m_list);

    // Never shown. onCurrentChanged keeps these two holding the current row's number and name.
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("Text1"));
    m_number->setVisible(false);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text2"));
    m_name->setVisible(false);

    auto* frame = new QGroupBox(QStringLiteral("Mencari data"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Tulis yang dicari"), frame));
    m_search = new QLineEdit(frame);
    m_search->setObjectName(QStringLiteral("Text3"));
    m_search->installEventFilter(this);
    searchRow->addWidget(m_search);
    m_start = new QPushButton(QStringLiteral("Mulai cari"), frame);
    m_start->setObjectName(QStringLiteral("Command29"));
    // Enabled only while the search box holds text (the textChanged connection below), so the
    // button cannot start an empty search.
    m_start->setEnabled(false);
    searchRow->addWidget(m_start);
    frameLayout->addLayout(searchRow);
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(new QLabel(QStringLiteral("Metode pencarian (/) "), frame));
    m_byNumber = new QRadioButton(QStringLiteral("Berdasar Nomor"), frame);
    m_byNumber->setObjectName(QStringLiteral("Option1"));
    m_byName = new QRadioButton(QStringLiteral("Berdasar Nama "), frame);
    m_byName->setObjectName(QStringLiteral("Option2"));
    // Name search is the default. Typing "/" in the search box or calling positionAt switches it.
    m_byName->setChecked(true);
    methodRow->addWidget(m_byNumber);
    methodRow->addWidget(m_byName);
    methodRow->addStretch();
    frameLayout->addLayout(methodRow);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // All pick buttons sit on one spot; at most one of them is ever visible.
    addPickButtons(this, buttons, pickButtonNames(), [this] { choose(); });
    layout->addLayout(buttons);

    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_start->setEnabled(!text.isEmpty()); });
    connect(m_start, &QPushButton::clicked, this, &Dperkiraan_sok::search);
    for (QRadioButton* option : {m_byNumber, m_byName})
        connect(option, &QRadioButton::clicked, this, [this] { m_search->setFocus(); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, &Dperkiraan_sok::onCurrentChanged);
    // A double click goes through the visible pick button of its chain, the same way Enter does,
    // rather than calling choose directly.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (QPushButton* pick = doubleClickButton()) pick->click();
    });

    // Loads the all-but-profit list at once. showAccountPicker reads the database again only for
    // another filter.
    isi_data();
}

void Dperkiraan_sok::fill(AccountFilter filter) {
    // m_filter is set before the read, so later searches keep to this filter even when the read
    // fails and the list stays as it was.
    m_filter = filter;
    std::vector<PickAccount> accounts;
    if (guarded([&] { accounts = filterAccounts(m_db, filter); })) showAccounts(accounts);
}

void Dperkiraan_sok::cari1() {
    std::vector<PickAccount> accounts;
    if (guarded([&] { accounts = searchAccounts(m_db, m_search->text(), AccountSearch::ByName, m_filter); }))
        showAccounts(accounts);
    // The keys go to the list after every search, successful or not, so arrows and Enter choose
    // straight away.
    m_list->setFocus();
}

void Dperkiraan_sok::cari2() {
    std::vector<PickAccount> accounts;
    if (guarded([&] { accounts = searchAccounts(m_db, m_search->text(), AccountSearch::ByNumber, m_filter); }))
        showAccounts(accounts);
    m_list->setFocus();
}

void Dperkiraan_sok::search() {
    // A typed account number (digits, points and dashes) is looked up as a
    // number whichever method is chosen: no account is named so.
    const QString typed = m_search->text().trimmed();
    // For example, "1-101.2" counts as a number and "Kas" does not. An empty or all-blank text is
    // not a number, so with name search chosen it searches by name.
    const bool number = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) {
        return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-');
    });
    if (m_byName->isChecked() && !number)
        cari1();
    else
        cari2();
}

void Dperkiraan_sok::showAccounts(const std::vector<PickAccount>& accounts) {
    m_list->clear();
    // Each row holds number, name and group in columns 0 to 2, the order in which current reads
    // them back.
    for (const PickAccount& a : accounts) new QTreeWidgetItem(m_list, {a.perkiraan, a.deskripsi, a.grup});
    // The first row becomes current so Enter can choose at once. With no rows nothing is current,
    // and choose hands nothing back.
    if (m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
    // Called directly, so the hidden boxes follow the new list whatever the list signalled while
    // it was cleared and refilled.
    onCurrentChanged();
}

void Dperkiraan_sok::onCurrentChanged() {
    const PickAccount a = current();
    m_number->setText(a.perkiraan);
    m_name->setText(a.deskripsi);
}

PickAccount Dperkiraan_sok::current() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    // With no current row (an empty list) the result is a default PickAccount.
    if (!item) return {};
    return {item->text(0), item->text(1), item->text(2)};
}

void Dperkiraan_sok::positionAt(const QString& typed) {
    const QString number = typed.trimmed();
    const int rows = m_list->topLevelItemCount();
    if (number.isEmpty() || rows == 0) return;
    QTreeWidgetItem* at = nullptr;
    // Numbers are compared as text. With rows 1-100, 1-200 and 2-100, typing 1-2 lands on 1-200 by
    // prefix, 1-3 on 2-100 as the first greater text, and 9 on the last row, 2-100.
    for (int i = 0; i < rows && !at; ++i)
        if (m_list->topLevelItem(i)->text(0).startsWith(number)) at = m_list->topLevelItem(i);
    // The list is in number order: the first past the typed number.
    for (int i = 0; i < rows && !at; ++i)
        if (m_list->topLevelItem(i)->text(0) > number) at = m_list->topLevelItem(i);
    if (!at) at = m_list->topLevelItem(rows - 1);
    m_list->setCurrentItem(at);
    m_list->scrollToItem(at, QAbstractItemView::PositionAtCenter);
    // Number search is selected and the trimmed text is left in the search box, which also enables
    // Mulai cari, so Enter there continues the lookup by number.
    m_byNumber->setChecked(true);
    m_search->setText(number);
}

bool Dperkiraan_sok::bind(const QString& button, HandBack handBack) {
    // A picker serves one caller. A second bind, an empty hand-back or a name not among the pick
    // buttons is refused before anything changes.
    if (m_handBack || !handBack || !pickButtonNames().contains(button)) return false;
    auto* pick = findChild<QPushButton*>(button);
    if (!pick) return false;
    m_handBack = std::move(handBack);
    // Showing the bound button is what lets Enter and a double click find it, because firstVisible
    // skips hidden buttons.
    pick->setVisible(true);
    return true;
}

void Dperkiraan_sok::choose() {
    if (!m_handBack || !m_list->currentItem()) return;
    const PickAccount chosen = current();
    // The hand-back may open screens or close this one: run it on a copy.
    const HandBack handBack = m_handBack;
    // With WA_DeleteOnClose, close schedules deletion instead of deleting at once. The hand-back
    // therefore still runs while this object exists, with the window already closed.
    close();
    handBack(chosen);
}

QPushButton* Dperkiraan_sok::firstVisible(const QStringList& order) const {
    for (const QString& name : order) {
        auto* pick = findChild<QPushButton*>(name);
        // Uses isHidden, not isVisible, so a button shown by bind counts even while the picker
        // window itself is not on screen.
        if (pick && !pick->isHidden()) return pick;
    }
    return nullptr;
}

QPushButton* Dperkiraan_sok::enterButton() const { return firstVisible(enterOrder()); }
QPushButton* Dperkiraan_sok::doubleClickButton() const { return firstVisible(doubleClickOrder()); }

bool Dperkiraan_sok::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == m_search) {
        // Compares the key's text rather than its key code, so "/" is caught however the keyboard
        // produces it.
        if (key->text() == QLatin1String("/")) {
            // "/" switches the search method and is not kept in the box.
            if (m_byName->isChecked())
                m_byNumber->setChecked(true);
            else
                m_byName->setChecked(true);
            return true;
        }
        if (enter) {
            search();
            return true;
        }
    }
    // Enter in the list is swallowed even when no pick button is visible, so neither the list nor
    // the window handles it.
    if (watched == m_list && enter) {
        if (QPushButton* pick = enterButton()) pick->click();
        return true;
    }
    const bool backspace = key->key() == Qt::Key_Backspace;
    // Ctrl and Alt combinations are left alone so shortcuts still work. Keys with no printable
    // text, such as the arrows, stay with the list.
    if (watched == m_list && (backspace || (!key->text().isEmpty() && key->text().at(0).isPrint())) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Typing in the list (Backspace too) goes on with the search: the key
        // goes to the search box, at the end of what it holds.
        m_search->setFocus();
        // Deselecting and moving to the end makes the key add to the text instead of replacing it.
        // With 1-2 waiting there from positionAt, typing 0 in the list gives 1-20.
        m_search->deselect();
        m_search->end(false);
        // The key is sent to the search box as a new event, and returning true keeps the list from
        // handling the original as well.
        QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(m_search, &copy);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

Dperkiraan_sok* showAccountPicker(Database& db, AccountFilter filter, const QString& button,
                                  Dperkiraan_sok::HandBack handBack, const QString& typed) {
    // Created without a parent; WA_DeleteOnClose frees it once it is closed.
    auto* picker = new Dperkiraan_sok(db);
    if (filter != AccountFilter::AllButProfit) picker->fill(filter);
    picker->bind(button, std::move(handBack));
    showChildWindow(picker);
    // Positioned after showing, so the centring scroll uses the list's size as laid out in the
    // window.
    picker->positionAt(typed);
    picker->list()->setFocus();
    return picker;
}

}  // namespace bx
