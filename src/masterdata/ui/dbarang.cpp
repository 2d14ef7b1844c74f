/*
 * Builds the item list screen and the paged table model behind it. Dbarang turns the filter
 * options, the search box and Refresh into an ItemListing. showListing counts that listing, reads
 * its first page and hands both to ItemListModel::setList, together with a reader bound to the
 * listing. The model reads further pages only when the view, printing or export asks for their
 * rows. Command buttons and the grid's letter keys open other item screens on the current row's
 * code, and deletion, the inactive-items screen and the cost screen refill the list afterwards. In
 * the first-run wizard the buttons that lead away are disabled, and closing runs the wizard's
 * callback.
 */
#include "masterdata/ui/dbarang.h"

#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "core/ui/screen_rights.h"
#include "masterdata/ui/dbta.h"
#include "masterdata/ui/kbarang2.h"
#include "masterdata/ui/ubahhargajual.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/column_fit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "platform/xlsx_export.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace bx {

// ------------------------------------------------------------------ model

ItemListModel::ItemListModel(bool shopWindow, QObject* parent)
    : QAbstractTableModel(parent), m_shopWindow(shopWindow) {}

// Resetting drops every cached page, so rows of an earlier listing never mix with the new one; a
// negative count becomes 0.
void ItemListModel::setList(int count, PageReader reader, std::vector<ItemListRow> firstPage) {
    beginResetModel();
    m_count = qMax(0, count);
    m_reader = std::move(reader);
    m_pages.clear();
    m_pages.emplace(0, std::move(firstPage));
    const auto shaded = shadedRows(m_count);
    // m_shadeBelow is one past the last row shadedRows returns for this count, and 0 when it
    // returns none, so data() then shades no row.
    m_shadeBelow = shaded.empty() ? 0 : shaded.back() + 1;
    endResetModel();
}

// Returns page n from the cache or reads and caches it. If the previous page is cached and full,
// page n is read by code after that page's last row; otherwise it is read by offset. Row 450 is on
// page 2, which reads the 200 rows after page 1's last code when page 1 holds 200 rows, else from
// offset 400. A failed read is cached as an empty page and is not read again until setList. The
// reference stays valid because unordered_map keeps element references across insertions.
const std::vector<ItemListRow>& ItemListModel::page(int n) const {
    auto it = m_pages.find(n);
    if (it != m_pages.end()) return it->second;
    std::vector<ItemListRow> rows;
    if (m_reader) {
        try {
            const auto before = m_pages.find(n - 1);
            if (before != m_pages.end() && int(before->second.size()) == kPage)
                rows = m_reader(before->second.back().kode, 0, kPage);
            else
                rows = m_reader(std::nullopt, n * kPage, kPage);
        } catch (...) {
            // A page that cannot be read shows empty rows; "Refresh" reads again.
        }
    }
    return m_pages.emplace(n, std::move(rows)).first->second;
}

// nullptr outside 0..count-1 and for a row past the end of its page, which happens when the
// database now holds fewer rows than were counted; the call may read the row's page.
const ItemListRow* ItemListModel::rowAt(int row) const {
    if (row < 0 || row >= m_count) return nullptr;
    const auto& part = page(row / kPage);
    const size_t i = size_t(row % kPage);
    return i < part.size() ? &part[i] : nullptr;
}

// Walks the pages in order from 0, so every page after a full one is read by code. The last page
// is cut to the count: with 450 rows, page 2 gives at most 50.
std::vector<ItemListRow> ItemListModel::rows() const {
    std::vector<ItemListRow> all;
    all.reserve(size_t(m_count));
    for (int n = 0; n * kPage < m_count; ++n) {
        const auto& part = page(n);
        const size_t take = size_t(qMin(int(part.size()), m_count - n * kPage));
        all.insert(all.end(), part.begin(), part.begin() + qsizetype(take));
    }
    return all;
}

// A flat table: only the invisible root has rows and the fixed seven columns, of which column 0
// carries no data.
int ItemListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_count; }
int ItemListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 7; }

// Shading and alignment are answered before rowAt is called, so only the display role can read a
// page.
QVariant ItemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_count) return {};
    const int gridRow = index.row() + 1;  // rows counted from 1 under the heading
    if (role == Qt::BackgroundRole) {
        // Rows count from 1, so model rows 1, 3, 5 … (grid rows 2, 4, 6 …) get the tooltip-base
        // colour while below m_shadeBelow; column 0 is never shaded.
        if (index.column() > 0 && gridRow % 2 == 0 && gridRow < m_shadeBelow)
            return QApplication::palette().color(QPalette::ToolTipBase);
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        const int c = index.column();
        // Right-aligned numbers: column 3 in both layouts, columns 4 and 6 in the shop-window
        // layout, column 5 in the plain one.
        const bool number = c == 3 || (m_shopWindow ? (c == 4 || c == 6) : c == 5);
        return QVariant::fromValue(
            Qt::Alignment(number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter));
    }
    if (role != Qt::DisplayRole) return {};
    const ItemListRow* row = rowAt(index.row());
    // A row missing from a short page shows as empty cells.
    if (!row) return {};
    const ItemListRow& r = *row;
    // The shop-window layout inserts its quantity at column 4 and pushes unit and price to 5 and
    // 6; in the plain layout column 6 stays empty.
    switch (index.column()) {
        case 1: return r.kode;
        case 2: return r.nama;
        case 3: return formatQuantity(r.jumlah_akhir);
        case 4: return m_shopWindow ? formatQuantity(r.jumlah_etalase) : r.nunit;
        case 5: return m_shopWindow ? QVariant(r.nunit) : QVariant(formatStandard(r.harga_jual));
        case 6: return m_shopWindow ? QVariant(formatStandard(r.harga_jual)) : QVariant();
        default: return {};
    }
}

// Only horizontal display headings are set here; each array matches the data() layout of its mode
// column by column.
QVariant ItemListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* plain[] = {"", "Kode Barang", "Nama Barang", "Jumlah", "Satuan", "Harga Jual", ""};
    static const char* shop[] = {"", "Kode Barang", "Nama Barang", "Gudang", "Etalase", "Satuan", "Harga Jual"};
    if (section < 0 || section > 6) return {};
    return QString::fromLatin1(m_shopWindow ? shop[section] : plain[section]);
}

// ----------------------------------------------------------------- screen

namespace {

QComboBox* combo(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

// Converts twips to pixels at 15 twips a pixel, truncating: 1500 becomes 100 and 700 becomes 46.
int twips(int w) { return w / 15; }

}  // namespace

// m_shopWindow is read from the login state once and chooses the layout of both model and grid for
// the screen's whole life.
Dbarang::Dbarang(Database& db, QWidget* parent) : QWidget(parent), m_db(db), m_shopWindow(loginState().cashierMode) {
    setObjectName(QStringLiteral("Dbarang"));
    setWindowTitle(QStringLiteral("Daftar Barang"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    m_title = new QLabel(QStringLiteral("Daftar Barang"), this);
    m_title->setObjectName(QStringLiteral("Label1"));
    QFont big = m_title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    m_title->setFont(big);
    // The filter catches a double-click on the title, which can reveal the hidden duplicate-code
    // button.
    m_title->installEventFilter(this);
    m_doubleButton = button(this, QStringLiteral("cmdcekdouble"), QStringLiteral("Cek Kode &Double"));
    m_doubleButton->hide();
    m_doubleLabel = new QLabel(this);
    m_doubleLabel->setObjectName(QStringLiteral("Label4"));
    m_doubleLabel->hide();
    top->addWidget(m_title);
    top->addWidget(m_doubleButton);
    top->addWidget(m_doubleLabel);
    top->addStretch();
    layout->addLayout(top);

    // Search.
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Tulis yang dicari   :"), this));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    search->addWidget(m_text);
    auto* method = new QGroupBox(QStringLiteral("Metode Pencarian"), this);
    auto* methodLayout = new QHBoxLayout(method);
    m_byCode = option(method, QStringLiteral("Option1"), QStringLiteral("Berdasarkan Kode"));
    m_byName = option(method, QStringLiteral("Option2"), QStringLiteral("Berdasarkan Nama"));
    m_byName->setChecked(true);
    methodLayout->addWidget(m_byCode);
    methodLayout->addWidget(m_byName);
    search->addWidget(method);
    m_cari = button(this, QStringLiteral("Command1"), QStringLiteral("&Mulai Cari"));
    // Stays disabled until the search box holds text, through the textChanged connection below.
    m_cari->setEnabled(false);
    auto* refreshButton = button(this, QStringLiteral("Command3"), QStringLiteral("&Refresh"));
    search->addWidget(m_cari);
    search->addWidget(refreshButton);
    layout->addLayout(search);

    // Filters.
    auto* filters = new QGroupBox(QStringLiteral("Tampilkan"), this);
    auto* fl = new QGridLayout(filters);
    m_semua = option(filters, QStringLiteral("Option3"), QStringLiteral("Semua"));
    m_perkiraan = option(filters, QStringLiteral("Option4"), QStringLiteral("Perkiraan "));
    m_remark = option(filters, QStringLiteral("Option5"), QString());
    m_group = option(filters, QStringLiteral("OptionGroup"), QString());
    m_accounts = combo(filters, QStringLiteral("Combo1"));
    auto* remarkFrame = new QGroupBox(QStringLiteral("Option"), filters);
    auto* rl = new QHBoxLayout(remarkFrame);
    m_remarkKind = combo(remarkFrame, QStringLiteral("Combo2"));
    m_remarkValue = combo(remarkFrame, QStringLiteral("Combo3"));
    rl->addWidget(m_remarkKind);
    rl->addWidget(m_remarkValue);
    m_groupFrame = new QGroupBox(QStringLiteral("Group - Departmen"), filters);
    auto* gl = new QHBoxLayout(m_groupFrame);
    m_groups = combo(m_groupFrame, QStringLiteral("ComboGroup"));
    m_depts = combo(m_groupFrame, QStringLiteral("ComboDept"));
    gl->addWidget(m_groups);
    gl->addWidget(m_depts);
    fl->addWidget(m_semua, 0, 0);
    fl->addWidget(m_perkiraan, 1, 0);
    fl->addWidget(m_accounts, 1, 1);
    fl->addWidget(m_remark, 2, 0);
    fl->addWidget(remarkFrame, 2, 1);
    fl->addWidget(m_group, 3, 0);
    fl->addWidget(m_groupFrame, 3, 1);
    // The group and department filter exists in the shop-window layout only.
    m_group->setVisible(m_shopWindow);
    m_groupFrame->setVisible(m_shopWindow);
    // Semua is checked before the toggled connections exist, so this does not refill; the
    // constructor's own isi_data call does.
    m_semua->setChecked(true);
    layout->addWidget(filters);

    // The list.
    m_model = new ItemListModel(m_shopWindow, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list (the arrows walk it), so the commands are reached by keyboard.
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setColumnHidden(0, true);
    // Widths in twips per column; the 0 entries are column 0, hidden, and in the plain layout
    // column 6, hidden below.
    const int plainWidths[] = {0, 1500, 3600, 1500, 700, 1400, 0};
    const int shopWidths[] = {0, 1500, 3600, 750, 750, 700, 1400};
    for (int c = 1; c < 7; ++c) m_grid->setColumnWidth(c, twips(m_shopWindow ? shopWidths[c] : plainWidths[c]));
    if (!m_shopWindow) m_grid->setColumnHidden(6, true);
    // Stocks, prices and the headings show whole.
    fitColumn(m_grid, 3, columns::quantity());
    if (m_shopWindow) fitColumn(m_grid, 4, columns::quantity());
    fitColumn(m_grid, m_shopWindow ? 6 : 5, columns::amount());
    fitHeadings(m_grid);
    m_grid->setMinimumWidth(std::min(columnsWidth(m_grid), kWidestListWidth));
    // Key presses on the grid go through eventFilter, which turns letters into commands.
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Jumlah :"), this));
    m_count = new QLineEdit(this);
    m_count->setObjectName(QStringLiteral("Text2"));
    m_count->setReadOnly(true);
    m_count->setMaximumWidth(100);
    countRow->addWidget(m_count);
    countRow->addWidget(new QLabel(QStringLiteral("Item"), this));
    countRow->addStretch();
    layout->addLayout(countRow);

    // Commands.
    auto* commands = new QGridLayout;
    m_isi = button(this, QStringLiteral("cmdisi"), QStringLiteral("(&I)si Baru"));
    m_edit = button(this, QStringLiteral("cmdkoreksi"), QStringLiteral("(&E)dit"));
    auto* hapusButton = button(this, QStringLiteral("cmdhapus"), QStringLiteral("(&H)apus"));
    m_kartu = button(this, QStringLiteral("cmdkartu"), QStringLiteral("(&K)artu"));
    auto* cekHpp = button(this, QStringLiteral("Command2"), QStringLiteral("Cek H&PP"));
    m_etalase = button(this, QStringLiteral("Command4"), QStringLiteral("Edit E&talase"));
    auto* hargaJual = button(this, QStringLiteral("Cmd_cek"), QStringLiteral("Edit Hrg &Jual"));
    auto* tidakAktif = button(this, QStringLiteral("Command6"), QStringLiteral("Brg tdk &Aktif"));
    auto* cetakButton = button(this, QStringLiteral("Command8"), QStringLiteral("&Cetak"));
    auto* excel = button(this, QStringLiteral("Command9"), QStringLiteral("E&xport Ke Excel"));
    auto* coretax = button(this, QStringLiteral("cmdcoretax"), QStringLiteral("Coretax &Barang"));
    auto* import = button(this, QStringLiteral("cmdimport"), QStringLiteral("Imp&ort Data"));
    auto* keluar = button(this, QStringLiteral("cmdkeluar"), QStringLiteral("Ke&luar"));
    m_continue = button(this, QStringLiteral("Command5"), QStringLiteral("Lanjutka&n"));
    m_continue->hide();
    m_continue->setEnabled(false);
    // "Keluar" stays a way out of the wizard's step (closing it ends the
    // wizard as any step's closing does).
    m_awayInWizard = {m_cari, cekHpp, refreshButton, m_etalase, hapusButton, m_edit, m_kartu};
    // Fourteen buttons laid six to a row: index 13, Lanjutkan, lands in row 2, column 1.
    QPushButton* all[] = {m_isi,      m_edit,      hapusButton, m_kartu, cekHpp, m_etalase, hargaJual,
                          tidakAktif, cetakButton, excel,       coretax, import, keluar,    m_continue};
    int i = 0;
    for (QPushButton* b : all) {
        commands->addWidget(b, i / 6, i % 6);
        ++i;
    }
    layout->addLayout(commands);

    // Screens not built yet stay disabled until they are registered.
    m_isi->setEnabled(screenRegistered(QStringLiteral("Isibarang")));
    m_edit->setEnabled(screenRegistered(QStringLiteral("Kbarang")));
    m_kartu->setEnabled(screenRegistered(QStringLiteral("Kartubarang")));
    // The shop-window edit needs both the shop-window layout and its registered screen.
    m_etalase->setEnabled(m_shopWindow && screenRegistered(QStringLiteral("Isibarang2")));
    // One right gates both the cost check and the selling-price edit.
    const bool costs = loginState().allowed(QStringLiteral("CEditHpp"));
    cekHpp->setEnabled(costs);
    hargaJual->setEnabled(costs);

    // enterWizardMode removes this connection, so in the wizard nothing re-enables Mulai Cari.
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString& t) { m_cari->setEnabled(!t.isEmpty()); });
    // Enter in the search box searches even while the button is disabled.
    connect(m_text, &QLineEdit::returnPressed, this, &Dbarang::cari);
    connect(m_cari, &QPushButton::clicked, this, &Dbarang::cari);
    connect(refreshButton, &QPushButton::clicked, this, &Dbarang::refresh);
    for (QRadioButton* o : {m_byCode, m_byName}) o->installEventFilter(this);
    // toggled fires for the option turned off and for the one turned on; only the latter refills,
    // so one click reads the list once.
    for (QRadioButton* o : {m_semua, m_perkiraan, m_remark, m_group})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) applyFilter();
        });
    // activated fires only on a user's choice, so the programmatic fills in fillRemarkValues and
    // fillDepartments do not refilter.
    connect(m_accounts, &QComboBox::activated, this, [this] { applyFilter(); });
    // A new remark kind refills its values first, so the filter uses a value of the chosen kind.
    connect(m_remarkKind, &QComboBox::activated, this, [this] {
        fillRemarkValues();
        applyFilter();
    });
    connect(m_remarkValue, &QComboBox::activated, this, [this] { applyFilter(); });
    connect(m_groups, &QComboBox::activated, this, [this] {
        fillDepartments();
        applyFilter();
    });
    connect(m_depts, &QComboBox::activated, this, [this] { applyFilter(); });
    connect(m_isi, &QPushButton::clicked, this, [] { openScreen(QStringLiteral("Isibarang")); });
    connect(m_edit, &QPushButton::clicked, this, [this] { openOnCurrent(QStringLiteral("Kbarang")); });
    connect(hapusButton, &QPushButton::clicked, this, &Dbarang::hapus);
    connect(m_kartu, &QPushButton::clicked, this, [this] { openOnCurrent(QStringLiteral("Kartubarang")); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (m_kartu->isEnabled()) openOnCurrent(QStringLiteral("Kartubarang"));
    });
    connect(m_etalase, &QPushButton::clicked, this, [this] { openOnCurrent(QStringLiteral("Isibarang2")); });
    connect(cekHpp, &QPushButton::clicked, this, [this] { openOnCurrent(QStringLiteral("Kbarang2")); });
    connect(hargaJual, &QPushButton::clicked, this, [this] { openOnCurrent(QStringLiteral("ubahhargajual")); });
    // UniqueConnection stops repeated clicks from connecting isi_data more than once to the same
    // window.
    connect(tidakAktif, &QPushButton::clicked, this, [this] {
        if (auto* list = qobject_cast<DBTA*>(openScreen(QStringLiteral("DBTA"))))
            connect(list, &DBTA::reactivated, this, &Dbarang::isi_data, Qt::UniqueConnection);
    });
    connect(coretax, &QPushButton::clicked, this, [] { openScreen(QStringLiteral("coretaxbarang")); });
    connect(import, &QPushButton::clicked, this, [] { openScreen(QStringLiteral("ImportMaster")); });
    connect(cetakButton, &QPushButton::clicked, this, &Dbarang::cetak);
    connect(excel, &QPushButton::clicked, this, &Dbarang::exportExcel);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    connect(m_continue, &QPushButton::clicked, this, &QWidget::close);
    connect(m_doubleButton, &QPushButton::clicked, this, &Dbarang::cekKodeDouble);

    // The lists of the filters; the list itself always fills, whatever they hold.
    guarded([this] {
        m_accounts->addItems(itemAccountNames(m_db));
        m_remarkCaptions = {settingValue(m_db, QStringLiteral("k1")), settingValue(m_db, QStringLiteral("k2")),
                            settingValue(m_db, QStringLiteral("k3"))};
        m_remarkKind->addItems(m_remarkCaptions);
        fillRemarkValues();
        for (const ItemGroup& g : itemGroups(m_db)) m_groups->addItem(g.name, g.code);
        fillDepartments();
    });
    // With Semua checked, this disables all three filter frames until their option is chosen.
    enableFrames();
    isi_data();
    // The list's letter keys (I, E, H, K, T) work from the start; the search
    // box is one Shift+Tab away.
    m_grid->setFocus();
}

// Counts first, so the model knows its row count before any page beyond the first is read.
void Dbarang::showListing(const ItemListing& listing) { showListing(listing, countItems(m_db, listing)); }

// The reader keeps its own copy of the listing and a pointer to the database, so pages read later
// follow this listing even after the filter widgets change. The current row is set on column 1
// because column 0 is hidden.
void Dbarang::showListing(const ItemListing& listing, int count) {
    Database* db = &m_db;
    ItemListModel::PageReader reader = [db, listing](const std::optional<QString>& after, int offset, int limit) {
        return itemListPage(*db, listing, after, offset, limit);
    };
    std::vector<ItemListRow> first = reader(std::nullopt, 0, ItemListModel::kPage);
    m_model->setList(count, std::move(reader), std::move(first));
    m_count->setText(QString::number(m_model->rowCount()));
    if (m_model->rowCount() > 0) m_grid->setCurrentIndex(m_model->index(0, 1));
}

// Each combo is usable only while its option is checked; both remark combos sit in one frame,
// which is switched as a whole.
void Dbarang::enableFrames() {
    m_accounts->setEnabled(m_perkiraan->isChecked());
    m_remarkKind->parentWidget()->setEnabled(m_remark->isChecked());
    m_groupFrame->setEnabled(m_group->isChecked());
}

// Lanjutkan appears but stays disabled until itemSaved enables it.
void Dbarang::enterWizardMode(std::function<void()> continued) {
    m_continued = std::move(continued);
    m_continue->show();
    // "Mulai Cari" follows the search box outside the wizard only.
    disconnect(m_text, &QLineEdit::textChanged, this, nullptr);
    for (QPushButton* b : m_awayInWizard) b->setEnabled(false);
}

void Dbarang::itemSaved() {
    // Outside the wizard Lanjutkan stays hidden and this does nothing.
    if (!m_continue->isHidden()) m_continue->setEnabled(true);
}

// Any close, by Keluar, Lanjutkan or the window itself, reports the step closed and, in wizard
// mode, then runs the callback.
void Dbarang::closeEvent(QCloseEvent* event) {
    wizardStepClosed(m_db, false);
    if (!m_continue->isHidden() && m_continued) m_continued();
    QWidget::closeEvent(event);
}

void Dbarang::isi_data() {
    // The default listing carries no filter and no search text.
    guarded([this] { showListing({}); });
}

void Dbarang::fillRemarkValues() {
    m_remarkValue->clear();
    // The remark kind's index plus one selects among the three kinds whose captions come from
    // settings k1 to k3.
    guarded([this] { m_remarkValue->addItems(itemRemarkValues(m_db, m_remarkKind->currentIndex() + 1)); });
}

void Dbarang::fillDepartments() {
    m_depts->clear();
    const QString group = m_groups->currentData().toString();
    // Groups keep their code as item data; an empty code, when no group exists, leaves the
    // departments empty without a message.
    if (group.isEmpty()) return;
    guarded([&] {
        const auto depts = groupDepartments(m_db, group);
        // A group without departments leaves the department combo empty, and the department filter
        // then gets an empty code.
        if (depts.empty()) {
            showMessage(QStringLiteral(" Belum ada data grup barang !"), QStringLiteral("Pesan"));
            return;
        }
        for (const ItemGroup& d : depts) m_depts->addItem(d.name, d.code);
    });
}

// Builds the filter from the checked option; the options exclude each other. The listing carries
// no search, so a filter always replaces an earlier search result. Semua also clears the search
// text.
void Dbarang::applyFilter() {
    enableFrames();
    ItemFilter f;
    if (m_perkiraan->isChecked()) {
        f.kind = ItemFilter::Kind::Account;
        f.value = m_accounts->currentText();
    } else if (m_remark->isChecked()) {
        f.kind = ItemFilter::Kind::Remark;
        f.remark = m_remarkKind->currentIndex() + 1;
        f.value = m_remarkValue->currentText();
    } else if (m_group->isChecked()) {
        f.kind = ItemFilter::Kind::Department;
        f.deptCode = m_depts->currentData().toString();
    } else {
        m_text->clear();
    }
    guarded([&] { showListing({f, std::nullopt, {}}); });
}

// With no match the grid keeps its previous rows while the count box shows 0, and the text is
// selected for retyping. Otherwise the count is passed on, so it is not read twice.
void Dbarang::cari() {
    guarded([this] {
        const ItemListing search{{}, m_byCode->isChecked() ? ItemSearchBy::Code : ItemSearchBy::Name, m_text->text()};
        const int found = countItems(m_db, search);
        if (found == 0) {
            m_count->setText(QStringLiteral("0"));
            showMessage(QStringLiteral("Data Tidak Ditemukan!"));
            m_text->setFocus();
            m_text->selectAll();
            return;
        }
        showListing(search, found);
        m_grid->setFocus();
    });
}

// Checking an option that is already checked emits no toggled, so when Semua is already on the
// list is refilled directly.
void Dbarang::refresh() {
    m_text->clear();
    m_cari->setEnabled(false);
    if (m_semua->isChecked())
        isi_data();
    else
        m_semua->setChecked(true);  // refills through the filter
}

// Empty when there is no current row or its row is no longer in the listing.
QString Dbarang::currentCode() const {
    const QModelIndex i = m_grid->currentIndex();
    const ItemListRow* row = i.isValid() ? m_model->rowAt(i.row()) : nullptr;
    return row ? row->kode : QString();
}

// Needs a current code and a registered screen; an unregistered screen is skipped without a
// message. The callback loads the opened screen: the cost and selling-price screens report whether
// the item loaded. Other screens get the code as property bxItemCode and through a loadItem call
// by name. A failed load closes the window again.
void Dbarang::openOnCurrent(const QString& screen) {
    const QString kode = currentCode();
    if (kode.isEmpty()) {
        showMessage(QStringLiteral("Tidak ada data !"));
        return;
    }
    if (!screenRegistered(screen)) return;
    bool loaded = true;
    QWidget* w = openScreen(screen, [&](QWidget* opened) {
        if (auto* cost = qobject_cast<Kbarang2*>(opened)) {
            loaded = cost->load(kode);
            // A saved cost refills this list; UniqueConnection keeps one connection per cost
            // window.
            connect(cost, &Kbarang2::saved, this, &Dbarang::isi_data, Qt::UniqueConnection);
        } else if (auto* prices = qobject_cast<UbahHargaJual*>(opened)) {
            loaded = prices->load(kode);
        } else {
            opened->setProperty("bxItemCode", kode);
            QMetaObject::invokeMethod(opened, "loadItem", Q_ARG(QString, kode));
        }
    });
    if (w && !loaded) w->close();
}

// The confirmation comes before the empty-code check, so with no rows the user confirms first and
// then gets the message.
void Dbarang::hapus() {
    const QString kode = currentCode();
    if (!askDestructive(QStringLiteral("Anda yakin ingin menghapus data ini?"), QStringLiteral("Konfirmasi"))) return;
    if (kode.isEmpty()) {
        showMessage(QStringLiteral("Tidak ada data ! "), QStringLiteral("Pesan"));
        return;
    }
    int left = -1;
    // A failed delete returns without refreshing; the message shows when deleteItem returns 0, and
    // the list is refreshed either way.
    if (!guarded([&] { left = deleteItem(m_db, kode); })) return;
    if (left == 0) showMessage(QStringLiteral("Tidak ada data ! "), QStringLiteral("Pesan"));
    refresh();  // also after the last item: the list shows it is empty
}

// The printed report's heading, naming the filter in use.
QString Dbarang::filterText() const {
    if (m_perkiraan->isChecked()) return m_accounts->currentText();
    if (m_group->isChecked())
        return QStringLiteral("Group - %1 & Dept - %2").arg(m_groups->currentText(), m_depts->currentText());
    if (m_remark->isChecked())
        return QStringLiteral("%1 %2").arg(m_remarkKind->currentText(), m_remarkValue->currentText());
    return QStringLiteral("Semua");
}

// rows() reads every page not yet read, so printing a large list reads the whole listing; only
// std::exception is caught.
void Dbarang::cetak() {
    try {
        report::Layout layout = itemListLayout(m_shopWindow, companyName(m_db), filterText());
        report::ReportPreview::present(report::paginate(layout, itemListReportRows(m_model->rows())),
                                       QStringLiteral("Laporan Daftar Barang"));
    } catch (const std::exception&) {
        showMessage(QStringLiteral(" Preview gagal, Kode : Temporary Report "));
    }
}

// Nothing is exported when the question returns no answer; the costs right is handed on to the
// sheet builder.
void Dbarang::exportExcel() {
    const auto autoFormat = askSpreadsheetExport(m_model->rowCount());
    if (!autoFormat) return;
    guarded([&] {
        SheetExport sheet =
            itemListSheet(m_model->rows(), m_shopWindow, loginState().allowed(QStringLiteral("CEditHpp")));
        sheet.autoFormat = *autoFormat;
        exportToSpreadsheet(sheet, QStringLiteral("daftar_barang"));
    });
}

void Dbarang::cekKodeDouble() {
    guarded([this] {
        // One message per repeated code; the button and label are then hidden, so another check
        // needs another double-click on the title.
        for (const QString& kode : repeatedItemCodes(m_db)) showMessage(QStringLiteral("Cek Kode = ") + kode);
    });
    m_doubleButton->hide();
    m_doubleLabel->hide();
}

bool Dbarang::eventFilter(QObject* watched, QEvent* event) {
    // The double-click is consumed even when the right is missing.
    if (watched == m_title && event->type() == QEvent::MouseButtonDblClick) {
        // A hidden tool, shown only to users who may open the item list from the menu.
        if (screenAllowed(QStringLiteral("Dbarang:cmdcekdouble"), loginState().flag)) {
            m_doubleButton->show();
            m_doubleLabel->show();
        }
        return true;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Space on a search option checks it and moves focus to the search box.
    if ((watched == m_byCode || watched == m_byName) && key->key() == Qt::Key_Space) {
        static_cast<QRadioButton*>(watched)->setChecked(true);
        m_text->setFocus();
        return true;
    }
    if (watched != m_grid) return QWidget::eventFilter(watched, event);
    // A letter is consumed even when its button is disabled, so it never reaches the grid's own
    // key handling.
    auto clickIf = [](QPushButton* b) {
        if (b->isEnabled()) b->click();
        return true;
    };
    switch (key->key()) {
        case Qt::Key_I: return clickIf(m_isi);
        case Qt::Key_E: return clickIf(m_edit);
        // These two buttons have no member, so they are found by object name.
        case Qt::Key_H: return clickIf(findChild<QPushButton*>(QStringLiteral("cmdhapus")));
        case Qt::Key_K: return clickIf(m_kartu);
        case Qt::Key_T: return clickIf(findChild<QPushButton*>(QStringLiteral("Command6")));
        // Space leaves the grid for the next widget in focus order.
        case Qt::Key_Space: focusNextChild(); return true;
        // Other keys, arrows included, reach the grid as usual.
        default: return QWidget::eventFilter(watched, event);
    }
}

}  // namespace bx
