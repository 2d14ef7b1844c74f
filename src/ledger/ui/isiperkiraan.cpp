/*
 * Builds the form that adds an account to the chart or corrects one. Six group options set the
 * number prefix, and three level options choose which parent combos are shown and filled. startNew
 * and startCorrection switch modes through m_correcting: a correction locks the groups, makes the
 * number read-only and shows Update instead of Simpan. typedEntry gathers the form for save or
 * saveCorrection, which then refresh the list given at start. Both starts ask mayStartAfresh
 * before dropping typed text, and markTypedClean follows each load or save, so the close guard
 * only asks about unsaved typing.
 */
#include "ledger/ui/isiperkiraan.h"

#include "core/database.h"
#include "ledger/account_entry.h"
#include "ledger/accounts.h"
#include "ledger/ui/perkiraan.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace bx {

IsiPerkiraan::IsiPerkiraan(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("IsiPerkiraan"));
    setWindowTitle(QStringLiteral("Isi No. Perkiraan"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    auto* groupFrame = new QGroupBox(QStringLiteral("Group No. Perkiraan"), this);
    auto* groupLayout = new QGridLayout(groupFrame);
    // Captions read from the database replace these names. An empty caption falls back to the
    // designed name at the same index, and so does every caption when the read fails and leaves
    // the array empty. For example, an empty fourth caption gives Option4 the text "Pendapatan".
    const char* designed[] = {"Aktiva", "Hutang", "Modal", "Pendapatan", "HPP", "Biaya"};
    std::array<QString, 6> captions;
    guarded([&] { captions = readGroupCaptions(m_db); });
    for (int i = 0; i < 6; ++i) {
        const QString caption =
            captions[static_cast<size_t>(i)].isEmpty() ? QLatin1String(designed[i]) : captions[static_cast<size_t>(i)];
        auto* option = new QRadioButton(caption, groupFrame);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // Enter on this option is handled in eventFilter below, which checks the option and moves
        // focus.
        option->setProperty("bxOwnEnter", true);
        option->installEventFilter(this);
        // The options form two columns of three: i = 4 goes to row 1, column 1.
        groupLayout->addWidget(option, i % 3, i / 3);
        m_groups[static_cast<size_t>(i)] = option;
        // Only the option that turns on calls onGroupChosen. The one turning off emits
        // toggled(false), which is ignored, so one click refills the combos once.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) onGroupChosen(i);
        });
    }
    auto* levelFrame = new QGroupBox(QStringLiteral("Tingkatan No. Perkiraan"), this);
    auto* levelLayout = new QVBoxLayout(levelFrame);
    const char* levels[] = {"Grup", "Sub Grup", "Detail"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QLatin1String(levels[i]), levelFrame);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 7));
        option->setProperty("bxOwnEnter", true);
        option->installEventFilter(this);
        levelLayout->addWidget(option);
        m_levels[static_cast<size_t>(i)] = option;
        // As with the groups, only the level turned on acts. It refills the combos and sets which
        // of them are visible.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) onLevelChosen(i);
        });
    }
    auto* options = new QHBoxLayout;
    options->addWidget(groupFrame, 2);
    options->addWidget(levelFrame, 1);
    layout->addLayout(options);

    auto* form = new QGridLayout;
    m_prefix = new QLineEdit(this);
    m_prefix->setObjectName(QStringLiteral("Text1"));
    m_prefix->setReadOnly(true);
    m_prefix->setFocusPolicy(Qt::NoFocus);
    // The prefix box is only wide enough for a text like "000." plus a margin.
    m_prefix->setMaximumWidth(m_prefix->fontMetrics().horizontalAdvance(QStringLiteral("000.")) + 16);
    m_nomor = new QLineEdit(this);
    m_nomor->setObjectName(QStringLiteral("txtnomor"));
    m_nomor->setMaxLength(8);
    m_nomor->installEventFilter(this);
    m_nama = new QLineEdit(this);
    m_nama->setObjectName(QStringLiteral("txtnama"));
    m_link = new QLineEdit(this);
    m_link->setObjectName(QStringLiteral("Text2"));
    m_link->setMaxLength(8);
    auto* number = new QHBoxLayout;
    number->addWidget(m_prefix);
    number->addWidget(m_nomor, 1);
    form->addWidget(new QLabel(QStringLiteral("No. Perkiraan"), this), 0, 0);
    form->addLayout(number, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Nama Perkiraan"), this), 1, 0);
    form->addWidget(m_nama, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("No Perk. Konsolidasi"), this), 2, 0);
    form->addWidget(m_link, 2, 1);
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        return c;
    };
    m_parent = combo("Combo1");
    m_upper = combo("Combo3");
    m_sub = combo("Combo2");
    m_parentLabel = new QLabel(QStringLiteral("Grup"), this);
    m_upperLabel = new QLabel(QStringLiteral("Grup"), this);
    m_subLabel = new QLabel(QStringLiteral("Sub Grup"), this);
    form->addWidget(m_parentLabel, 3, 0);
    form->addWidget(m_parent, 3, 1);
    form->addWidget(m_upperLabel, 4, 0);
    form->addWidget(m_upper, 4, 1);
    form->addWidget(m_subLabel, 5, 0);
    form->addWidget(m_sub, 5, 1);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("&Simpan"), this);
    m_save->setObjectName(QStringLiteral("cmdsimpan"));
    m_update = new QPushButton(QStringLiteral("&Update"), this);
    m_update->setObjectName(QStringLiteral("Command1"));
    auto* quit = new QPushButton(QStringLiteral("&Keluar"), this);
    quit->setObjectName(QStringLiteral("cmdkeluar"));
    buttons->addStretch(1);
    for (QPushButton* b : {m_save, m_update, quit}) buttons->addWidget(b);
    layout->addLayout(buttons);

    QWidget* order[] = {m_groups[0], m_groups[1], m_groups[2], m_groups[3], m_groups[4], m_groups[5],
                        m_levels[0], m_levels[1], m_levels[2], m_nomor,     m_nama,      m_link,
                        m_parent,    m_upper,     m_sub,       m_save,      m_update,    quit};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    connect(m_save, &QPushButton::clicked, this, &IsiPerkiraan::save);
    connect(m_update, &QPushButton::clicked, this, &IsiPerkiraan::saveCorrection);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);

    installEnterAsTab(this);
    // Opens in new-account mode with no list to refresh until a start call passes one.
    startNew(nullptr);
    resize(560, 420);
    // An account typed and not stored is asked about before the entry closes.
    guardTypedData(this);
}

// Returns the first checked group, or 0 when none is checked, so the index into accountGroups is
// always valid.
int IsiPerkiraan::groupIndex() const {
    for (int i = 0; i < 6; ++i)
        if (m_groups[static_cast<size_t>(i)]->isChecked()) return i;
    return 0;
}

int IsiPerkiraan::levelIndex() const {
    for (int i = 0; i < 3; ++i)
        if (m_levels[static_cast<size_t>(i)]->isChecked()) return i;
    return 0;
}

// The headings offered in the combos depend on the group, so the current level is refilled for the
// new group.
void IsiPerkiraan::onGroupChosen(int group) {
    m_prefix->setText(QLatin1String(accountGroups()[static_cast<size_t>(group)].prefix));
    onLevelChosen(levelIndex());
}

// Clears all three combos, then fills them by level. Sub Grup (1) lists the group's "G" headings
// in m_parent. Detail (2) lists "G" headings in m_upper and "SG" headings in m_sub. Grup (0) fills
// none. Visibility is set even when the lookup fails and the combos stay empty.
void IsiPerkiraan::onLevelChosen(int level) {
    const AccountGroup& group = accountGroups()[static_cast<size_t>(groupIndex())];
    m_parent->clear();
    m_upper->clear();
    m_sub->clear();
    guarded([&] {
        if (level == 1) m_parent->addItems(headingNames(m_db, group, QStringLiteral("G")));
        if (level == 2) {
            m_upper->addItems(headingNames(m_db, group, QStringLiteral("G")));
            m_sub->addItems(headingNames(m_db, group, QStringLiteral("SG")));
        }
    });
    m_parent->setVisible(level == 1);
    m_parentLabel->setVisible(level == 1);
    for (QWidget* w : {static_cast<QWidget*>(m_upper), static_cast<QWidget*>(m_sub),
                       static_cast<QWidget*>(m_upperLabel), static_cast<QWidget*>(m_subLabel)})
        w->setVisible(level == 2);
}

// Returns without change when mayStartAfresh declines. This reset leaves the consolidation box
// untouched.
void IsiPerkiraan::startNew(Perkiraan* list) {
    // What is typed is dropped for a new account: asked first.
    if (!mayStartAfresh(this)) return;
    m_list = list;
    m_correcting = false;
    m_prefix->setVisible(true);
    m_nomor->setReadOnly(false);
    m_nomor->setMaxLength(8);
    m_nomor->clear();
    m_nama->clear();
    for (QRadioButton* g : m_groups) g->setEnabled(true);
    m_save->setVisible(true);
    m_update->setVisible(false);
    // setChecked emits no toggled when option 1 is already checked, so onGroupChosen is called
    // directly to set the prefix and refill anyway.
    m_groups[0]->setChecked(true);
    m_levels[0]->setChecked(true);
    onGroupChosen(0);
    m_groups[0]->setFocus();
    markTypedClean(this);
}

void IsiPerkiraan::startCorrection(Perkiraan* list, const QString& perkiraan) {
    // A stored record shown over what is typed: asked first, "Tidak" keeps it.
    if (!mayStartAfresh(this)) return;
    QVariantList row;
    // A failed query or an unknown number returns before m_list or the mode change. Row columns
    // are 0 number, 1 name, 2 link, 3 group, 4 level, 5 grup2, 6 grup3.
    if (!guarded([&] {
            row =
                m_db.firstRow(QStringLiteral("SELECT perkiraan, deskripsi, Link, grup, tingkat, grup2, grup3 FROM coa "
                                             "WHERE perkiraan = ?"),
                              {perkiraan.trimmed()});
        }) ||
        row.isEmpty())
        return;
    m_list = list;
    m_correcting = true;
    const AccountGroup* group = findAccountGroup(row[3].toString());
    // The group index is the position of the matching entry in accountGroups. An unknown group
    // code falls back to 0.
    const int g = group ? static_cast<int>(group - accountGroups().data()) : 0;
    m_groups[static_cast<size_t>(g)]->setChecked(true);
    const QString tingkat = row[4].toString().trimmed().toUpper();
    // The level code is trimmed and upper-cased: "G" gives 0, "SG" gives 1, and anything else
    // gives Detail (2). For example, " sg " maps to Sub Grup.
    const int level = tingkat == QLatin1String("G") ? 0 : tingkat == QLatin1String("SG") ? 1 : 2;
    m_levels[static_cast<size_t>(level)]->setChecked(true);
    // The refill clears the combos, so it must come before the stored parent names are put back.
    onGroupChosen(g);
    // grup2 is the parent group for a sub-group or for a detail. grup3 is a detail's sub-group.
    if (level == 1) m_parent->setCurrentText(row[5].toString());
    if (level == 2) {
        m_upper->setCurrentText(row[5].toString());
        m_sub->setCurrentText(row[6].toString());
    }
    // The stored number is shown whole, without the separate prefix, so up to 11 characters are
    // allowed instead of 8.
    m_prefix->setVisible(false);
    m_nomor->setMaxLength(11);
    m_nomor->setText(row[0].toString());
    m_nomor->setReadOnly(true);
    m_nama->setText(row[1].toString());
    m_link->setText(row[2].toString());
    // Only the groups are locked. The level options stay enabled during a correction.
    for (QRadioButton* b : m_groups) b->setEnabled(false);
    m_save->setVisible(false);
    m_update->setVisible(true);
    m_nama->setFocus();
    markTypedClean(this);
}

bool IsiPerkiraan::eventFilter(QObject* watched, QEvent* event) {
    // The duplicate check runs only in new-account mode, whenever focus leaves the number box.
    if (watched == m_nomor && event->type() == QEvent::FocusOut && !m_correcting) checkNumber();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter on a group checks it and jumps to the number. Enter on a level checks it and
            // jumps to the name when correcting, or to Simpan otherwise. Returning true keeps the
            // Enter from reaching the option itself.
            for (QRadioButton* g : m_groups)
                if (watched == g) {
                    g->setChecked(true);
                    m_nomor->setFocus();
                    return true;
                }
            for (QRadioButton* l : m_levels)
                if (watched == l) {
                    l->setChecked(true);
                    if (m_correcting)
                        m_nama->setFocus();
                    else
                        m_save->setFocus();
                    return true;
                }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// An empty number is not checked. The full number is prefix plus trimmed text: prefix P and typed
// " 12 " checks "P12". A failed lookup counts as not taken. A taken number gives the message and
// returns focus to the box.
void IsiPerkiraan::checkNumber() {
    if (m_nomor->text().trimmed().isEmpty()) return;
    bool taken = false;
    guarded([&] { taken = accountNumberTaken(m_db, m_prefix->text() + m_nomor->text().trimmed()); });
    if (!taken) return;
    showMessage(accountNumberTakenText(), QStringLiteral("PESAN"));
    m_nomor->setFocus();
}

// m_list is a QPointer, so a list closed since the start becomes null and is skipped. Otherwise
// the list goes to its first tab and refills.
void IsiPerkiraan::refreshList() {
    if (!m_list) return;
    m_list->tabs()->setCurrentIndex(0);
    m_list->isi_data();
}

AccountEntry IsiPerkiraan::typedEntry() const {
    AccountEntry e;
    const int g = groupIndex();
    e.group = &accountGroups()[static_cast<size_t>(g)];
    // The level index is cast straight to AccountLevel, so the option order Grup, Sub Grup, Detail
    // matches the enum values.
    e.level = static_cast<AccountLevel>(levelIndex());
    e.number = m_nomor->text();
    e.deskripsi = m_nama->text();
    e.link = m_link->text();
    // A sub-group's parent comes from m_parent. Every other level reads m_upper, which is cleared
    // and left empty at Grup level.
    e.parent = e.level == AccountLevel::SubGroup ? m_parent->currentText() : m_upper->currentText();
    e.subParent = m_sub->currentText();
    // The group name saved is the caption on the chosen option, which may be a caption read from
    // the database.
    e.sak = m_groups[static_cast<size_t>(g)]->text();
    return e;
}

void IsiPerkiraan::save() {
    const AccountEntry e = typedEntry();
    // On failure the form keeps what was typed so it can be corrected. On success it is cleared
    // for the next account, then the list is refilled.
    if (!guarded([&] { saveNewAccount(m_db, e); })) return;
    readyForNext();
    refreshList();
}

void IsiPerkiraan::readyForNext() {
    // The consolidation box keeps its text for the next account.
    m_nomor->clear();
    m_nama->clear();
    m_groups[0]->setChecked(true);
    m_levels[0]->setChecked(true);
    onGroupChosen(0);
    m_groups[0]->setFocus();
    // Marked clean after the reset, so the close guard has nothing to ask about.
    markTypedClean(this);
}

void IsiPerkiraan::saveCorrection() {
    const AccountEntry e = typedEntry();
    if (!guarded([&] { updateAccount(m_db, e); })) return;
    // Marked clean before close, so the close guard does not ask about the record just stored.
    // With WA_DeleteOnClose, close only schedules deletion, so refreshList can still run.
    markTypedClean(this);
    close();
    refreshList();
}

}  // namespace bx
