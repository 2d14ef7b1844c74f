/*
 * The shared picker window. The constructor builds a table over a PickerListModel, a search frame
 * with code and name options, "Isi Baru" and the hidden pick buttons. Subclasses supply reader,
 * handOver and showChosen, call fill once, and bind one pick button per showing. Every change of
 * the current row or model reset feeds showChosen. choose copies the current row, hands it over
 * and closes only when handOver returns true.
 */
#include "masterdata/ui/master_picker.h"

#include "core/ui/screen_registry.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace bx {

MasterPicker::MasterPicker(Database& db, Spec spec, QWidget* parent)
    : QWidget(parent), m_db(db), m_spec(std::move(spec)) {
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.title);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    m_model = new PickerListModel(m_spec.columns, m_spec.shadeLimit, this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("flexgrid"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of moving between cells. Enter, Space, Home and End are handled
    // by the event filter.
    m_list->setTabKeyNavigation(false);
    m_list->verticalHeader()->setVisible(false);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->horizontalHeader()->setStretchLastSection(false);
    m_list->setMinimumHeight(260);
    m_list->installEventFilter(this);
    layout->addWidget(m_list);

    auto* frame = new QGroupBox(m_spec.searchFrame, this);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* searchRow = new QHBoxLayout;
    m_search = new QLineEdit(frame);
    m_search->setObjectName(m_spec.searchBox);
    if (!m_spec.searchHint.isEmpty()) m_search->setToolTip(m_spec.searchHint);
    m_search->installEventFilter(this);
    searchRow->addWidget(m_search, 1);
    m_start = new QPushButton(QStringLiteral("Mulai cari"), frame);
    m_start->setObjectName(m_spec.startButton);
    // Disabled until the search box holds text, as the textChanged connection below keeps it.
    m_start->setEnabled(false);
    searchRow->addWidget(m_start);
    frameLayout->addLayout(searchRow);
    auto* methodRow = new QHBoxLayout;
    m_byCode = new QRadioButton(m_spec.codeOption, frame);
    m_byCode->setObjectName(QStringLiteral("Option1"));
    m_byName = new QRadioButton(m_spec.nameOption, frame);
    m_byName->setObjectName(QStringLiteral("Option2"));
    m_byName->setChecked(true);
    m_byCode->installEventFilter(this);
    m_byName->installEventFilter(this);
    methodRow->addWidget(m_byCode);
    methodRow->addWidget(m_byName);
    methodRow->addStretch();
    frameLayout->addLayout(methodRow);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    m_new = new QPushButton(m_spec.newCaption, this);
    m_new->setObjectName(m_spec.newButton);
    m_new->setVisible(m_spec.newShown);
    // Visibility comes from the spec. The button is enabled only if its entry screen is
    // registered.
    m_new->setEnabled(screenRegistered(m_spec.newScreen));
    buttons->addWidget(m_new);
    buttons->addStretch();
    // All pick buttons sit on one spot; at most one of them is ever shown.
    addPickButtons(this, buttons, m_spec.pickButtons, [this] { choose(); });
    layout->addLayout(buttons);

    // The entry screen may be open on a record being corrected: "Isi Baru"
    // asks it for a new record all the same.
    connect(m_new, &QPushButton::clicked, this, [this] {
        // The entry gets startNew only if it declares that method. Otherwise it just opens as it
        // is.
        openScreen(m_spec.newScreen, [](QWidget* entry) {
            if (entry->metaObject()->indexOfMethod("startNew()") >= 0) QMetaObject::invokeMethod(entry, "startNew");
        });
    });
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_start->setEnabled(!text.isEmpty()); });
    connect(m_start, &QPushButton::clicked, this, &MasterPicker::search);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &MasterPicker::onCurrentChanged);
    // A model reset also refreshes the boxes, since replacing the rows may not move the current
    // index.
    connect(m_model, &QAbstractItemModel::modelReset, this, &MasterPicker::onCurrentChanged);
    // A double click makes the clicked row current and then acts like Enter on the first shown
    // button.
    connect(m_list, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        m_list->setCurrentIndex(index);
        if (QPushButton* pick = enterButton()) pick->click();
    });
}

void MasterPicker::fill() {
    // selectFirst runs even when the read fails, so the boxes follow whatever rows the model still
    // holds.
    guarded([&] { m_model->show(reader(By::All, {})); });
    selectFirst();
}

void MasterPicker::search() { runSearch(m_byCode->isChecked() ? By::Code : By::Name); }
void MasterPicker::cari1() { runSearch(By::Code); }
void MasterPicker::cari2() { runSearch(By::Name); }

void MasterPicker::runSearch(By by) {
    const QString text = m_search->text().trimmed();
    // Text that trims to empty lists everything, for example "  " gives By::All whatever option is
    // chosen.
    const By effective = text.isEmpty() ? By::All : by;
    PickerListModel::PageReader pages;
    std::vector<PickerListModel::Row> first;
    // Both the reader and its first page are built inside guarded, so a failing read returns with
    // the old list unchanged.
    if (!guarded([&] {
            pages = reader(effective, text);
            first = PickerListModel::firstPage(pages);
        }))
        return;
    // An empty full listing is shown as an empty list without a message. An empty search keeps the
    // old list and reselects the search text.
    if (first.empty() && effective != By::All) {
        showMessage(QStringLiteral("Data Tidak Ditemukan!"));
        m_search->setFocus();
        m_search->selectAll();
        return;
    }
    m_model->show(std::move(pages), std::move(first));
    selectFirst();
    m_list->setFocus();
}

void MasterPicker::selectFirst() {
    if (m_model->rowCount() > 0) {
        // Starts at column 1 and skips hidden columns. With four columns and columns 1 to 3
        // hidden, the loop ends at 4 and qMin clamps it to 3.
        int column = 1;
        while (column < m_model->columnCount() && m_list->isColumnHidden(column)) ++column;
        m_list->setCurrentIndex(m_model->index(0, qMin(column, m_model->columnCount() - 1)));
    }
    // Runs even with no rows, so showChosen receives nullptr and the boxes empty.
    onCurrentChanged();
}

void MasterPicker::onCurrentChanged() { showChosen(currentRow()); }

const PickerListModel::Row* MasterPicker::currentRow() const {
    const QModelIndex current = m_list->currentIndex();
    // The row check guards against a stale index past the model's current rows.
    if (!current.isValid() || current.row() >= m_model->rowCount()) return nullptr;
    return &m_model->rowAt(current.row());
}

bool MasterPicker::bindButton(const QString& button) {
    // Only one caller per showing: a second bind, or a name not in the spec's pick buttons, is
    // refused.
    if (!m_bound.isEmpty() || !m_spec.pickButtons.contains(button)) return false;
    auto* pick = findChild<QPushButton*>(button);
    if (!pick) return false;
    m_bound = button;
    pick->setVisible(true);
    return true;
}

void MasterPicker::showNewButton() { m_new->setVisible(true); }

void MasterPicker::choose() {
    const PickerListModel::Row* row = currentRow();
    if (m_bound.isEmpty() || !row) return;
    // Copied because handOver may reload or clear the model, which would leave a pointer into it
    // dangling.
    const PickerListModel::Row chosen = *row;  // the hand-back may change the list
    // handOver may close and delete the picker, so `self` is checked before anything else touches
    // it.
    QPointer<MasterPicker> self(this);
    if (!handOver(chosen) || !self) return;
    // The caller's box the hand-back focused keeps the focus once the picker is gone.
    QPointer<QWidget> focus = QApplication::focusWidget();
    // Focus inside the picker is dropped, because those widgets vanish with close().
    if (focus && (focus == this || isAncestorOf(focus))) focus = nullptr;
    close();
    if (focus) {
        // The caller's box may sit in another window, which is activated first so setFocus takes
        // effect.
        focus->activateWindow();
        focus->setFocus();
    }
}

QPushButton* MasterPicker::enterButton() const {
    // The names are searched in spec order. The first button that is not hidden wins, and nullptr
    // means none is shown.
    for (const QString& name : m_spec.enterOrder) {
        auto* pick = findChild<QPushButton*>(name);
        if (pick && !pick->isHidden()) return pick;
    }
    return nullptr;
}

void MasterPicker::addChosenBoxes(const QString& nameBox, bool shown) {
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("Text1"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(nameBox);
    for (QLineEdit* chosen : {m_code, m_name}) {
        // Hidden boxes stay focusable but unseen. Shown boxes become read-only and leave the tab
        // chain.
        if (!shown) {
            chosen->setVisible(false);
            continue;
        }
        chosen->setReadOnly(true);
        chosen->setFocusPolicy(Qt::NoFocus);
    }
}

void MasterPicker::showCodeAndName(const PickerListModel::Row* row) {
    m_code->setText(row ? (*row)[1] : QString());
    m_name->setText(row ? (*row)[2] : QString());
}

void MasterPicker::setWidthsTwips(const std::vector<int>& twips) {
    // Falls back to 96 dpi when the device reports none.
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    int total = 0;
    for (int c = 0; c < int(twips.size()) && c < m_model->columnCount(); ++c) {
        // 1440 twips make an inch, so 1440 at 96 dpi gives 96 pixels. Integer division makes 10
        // twips 0 pixels, which hides the column like an explicit 0.
        const int width = twips[size_t(c)] * dpi / 1440;
        m_list->setColumnHidden(c, width == 0);
        if (width > 0) {
            m_list->setColumnWidth(c, width);
            total += width;
        }
    }
    // The minimum width fits the visible columns plus the vertical scroll bar and both frame
    // edges.
    m_list->setMinimumWidth(total + m_list->verticalScrollBar()->sizeHint().width() + 2 * m_list->frameWidth());
}

bool MasterPicker::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here. Everything else goes to QWidget.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == m_search && enter) {
        search();
        return true;
    }
    if (watched == m_list) {
        if (enter) {
            // Enter on the list clicks the shown pick button. With none shown, the key is still
            // swallowed.
            if (QPushButton* pick = enterButton()) pick->click();
            return true;
        }
        if (key->key() == Qt::Key_Space) {
            focusNextChild();
            return true;
        }
        // Home and End go to the first and the last row (End reads the rest of the list).
        if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && m_model->rowCount() > 0) {
            if (key->key() == Qt::Key_End)
                while (m_model->canFetchMore({})) m_model->fetchMore({});
            const int row = key->key() == Qt::Key_Home ? 0 : m_model->rowCount() - 1;
            // Keeps the current column, or falls back to column 1 when no cell is current.
            const int column = m_list->currentIndex().isValid() ? m_list->currentIndex().column() : 1;
            m_list->setCurrentIndex(m_model->index(row, column));
            m_list->scrollTo(m_list->currentIndex());
            return true;
        }
    }
    if ((watched == m_byCode || watched == m_byName) && (enter || key->key() == Qt::Key_Space)) {
        // Space also checks the focused option. Enter keeps the current choice. Both then move to
        // the search box.
        if (!enter) static_cast<QRadioButton*>(watched)->setChecked(true);
        m_search->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace bx
