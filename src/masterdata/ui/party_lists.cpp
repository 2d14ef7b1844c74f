/*
 * Builds the screens that list active customers or suppliers, and the inactive ones, with the kind
 * chosen once by PartyKind at construction. PartyList loads rows from activeParties into m_rows
 * and the grid through bind, keeps the read-only address boxes in step with the current row, and
 * opens the entry screen for new records or corrections. It reloads itself whenever
 * MasterEvents::partiesChanged reports its own kind. InactiveList lists inactive rows and emits
 * that same signal after a reactivation, so an open PartyList picks the record back up. Every
 * database call runs inside guarded, and callers stop when it returns false.
 */
#include "masterdata/ui/party_lists.h"

#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "core/ui/screen_rights.h"
#include "masterdata/ui/master_events.h"
#include "masterdata/ui/party_entry.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace bx {
namespace {

// Rights of the menu entries "Daftar &Pelanggan" (under "&Penjualan") and
// "Daftar &Pemasok" (under "Pem&belian").

constexpr int kTwipsPerPixel = 15;
// Shown by both screens' searches when the query finds no row; the grid then keeps its previous
// contents.
const QString kNotFound = QStringLiteral("Data Tidak Ditemukan!");

// Creates a button owned by `parent`, gives it the object name `name`, appends it to `layout` and
// returns it so the caller can connect it.
QPushButton* makeButton(QWidget* parent, QLayout* layout, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(b);
    return b;
}

// Builds a read-only grid where a click or arrow key selects one whole row at a time. Each row is
// one font line plus 6 pixels high.
QTableWidget* makeGrid(QWidget* parent) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("FlexGrid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);  // Tab leaves the list, the arrows walk it
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setProperty("bxOwnEnter", true);
    return grid;
}

// Every second data row among the first `limit` gets the tooltip colour,
// column 0 left alone.
void shade(QTableWidget* grid, int limit) {
    // The shading colour comes from the application palette, so it follows the current style.
    const QBrush brush = QApplication::palette().color(QPalette::ToolTipBase);
    // `limit` caps the work on long lists. With 1500 rows and a limit of 1000, rows is 1000, so
    // rows 1, 3, … 999 are shaded and rows 1000 and later stay plain.
    const int rows = std::min(grid->rowCount(), limit);
    for (int r = 1; r < rows; r += 2)
        for (int c = 1; c < grid->columnCount(); ++c)
            if (QTableWidgetItem* item = grid->item(r, c)) item->setBackground(brush);
}

}  // namespace

// Builds every widget and connects it. For customers it then sets the extra buttons from settings,
// the screen registry and cashier mode. Last it loads the list with isi_data, checks "by code" and
// puts the focus on the grid.
PartyList::PartyList(Database& db, PartyKind kind, QWidget* parent)
    : QWidget(parent), m_db(db), m_kind(kind), m_customer(kind == PartyKind::Customer) {
    setObjectName(m_customer ? QStringLiteral("Dpelanggan") : QStringLiteral("DPemasok"));
    const QString title = m_customer ? QStringLiteral("Daftar Pelanggan") : QStringLiteral("Daftar Pemasok");
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    m_heading = new QLabel(title, this);
    m_heading->setObjectName(QStringLiteral("Label1"));
    QFont f = m_heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    m_heading->setFont(f);
    // Watched so that a double click on the heading can reveal the duplicate-code check (see
    // eventFilter).
    m_heading->installEventFilter(this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_heading);
    top->addStretch();
    // Starts hidden. checkDoubles writes each repeated code into it while its messages are shown.
    m_progress = new QLabel(QStringLiteral("Label10"), this);
    m_progress->setObjectName(QStringLiteral("Label10"));
    m_progress->hide();
    top->addWidget(m_progress);
    layout->addLayout(top);

    // Only the supplier frame carries a caption; the customer box has a tooltip instead.
    auto* searchFrame = new QGroupBox(m_customer ? QString() : QStringLiteral("Pencarian Data"), this);
    auto* searchLayout = new QHBoxLayout(searchFrame);
    m_search = new QLineEdit(searchFrame);
    m_search->setObjectName(QStringLiteral("Text1"));
    if (m_customer) m_search->setToolTip(QStringLiteral("Tulis kode atau nama pelanggan untuk melakukan pencarian "));
    m_search->setProperty("bxOwnEnter", true);
    // Watched so that Enter here runs search instead of moving on to the next box.
    m_search->installEventFilter(this);
    searchLayout->addWidget(m_search, 1);
    m_byCode = new QRadioButton(QStringLiteral("Berdasarkan Kode"), searchFrame);
    m_byCode->setObjectName(QStringLiteral("Option1"));
    m_byName = new QRadioButton(QStringLiteral("Berdasarkan Nama"), searchFrame);
    m_byName->setObjectName(QStringLiteral("Option2"));
    searchLayout->addWidget(m_byCode);
    searchLayout->addWidget(m_byName);
    m_start = makeButton(searchFrame, searchLayout, "Command2", QStringLiteral("&Mulai cari"));
    // Greyed until the search box holds text; the textChanged connection below keeps it in step.
    m_start->setEnabled(false);
    m_refresh = makeButton(searchFrame, searchLayout, "Command3", QStringLiteral("&Refresh"));
    layout->addWidget(searchFrame);

    auto* middle = new QHBoxLayout;
    m_grid = makeGrid(this);
    m_grid->setMinimumHeight(320);
    m_grid->installEventFilter(this);
    middle->addWidget(m_grid, 1);
    auto* addressFrame = new QGroupBox(QStringLiteral("Data Alamat "), this);
    auto* addressForm = new QFormLayout(addressFrame);
    // These two arrays and the values list in showAddress are parallel: box i shows values[i].
    // Reordering one without the others puts the wrong field in a box.
    const char* const addressNames[] = {"txtalamat", "txtkota", "txttelepon", "txtfax", "txtemail", "txtkodepos"};
    const char* const addressLabels[] = {"Alamat", "Kota", "Telepon", "Fax", "Email", "Kode Pos"};
    for (int i = 0; i < 6; ++i) {
        auto* e = new QLineEdit(addressFrame);
        e->setObjectName(QString::fromLatin1(addressNames[i]));
        e->setReadOnly(true);
        // Display only: with no focus, Tab and Enter-as-Tab pass over these boxes.
        e->setFocusPolicy(Qt::NoFocus);
        addressForm->addRow(QString::fromLatin1(addressLabels[i]), e);
        m_address << e;
    }
    middle->addWidget(addressFrame);
    layout->addLayout(middle);

    auto* row1 = new QHBoxLayout;
    auto* newButton = makeButton(this, row1, "Command1", QStringLiteral("&Isi baru"));
    m_edit = makeButton(this, row1, "cmdkoreksi", QStringLiteral("&Edit"));
    m_delete = makeButton(this, row1, "cmdhapus", QStringLiteral("&Hapus"));
    auto* exportButton = makeButton(this, row1, "Command10", QStringLiteral("E&xport Ke Excel"));
    auto* importButton = makeButton(this, row1, "cmdimport", QStringLiteral("Imp&ort Data"));
    // Despite its object name, this button opens the inactive list rather than closing the screen.
    m_inactive =
        makeButton(this, row1, "cmdkeluar",
                   m_customer ? QStringLiteral(" Pelanggan Tidak &Aktif") : QStringLiteral(" Pemasok Tidak &Aktif"));
    auto* row2 = new QHBoxLayout;
    // Customers get six buttons in the second row, suppliers two. For suppliers m_chart,
    // m_password, m_voucherAll and m_voucherCard stay nullptr, so any code touching them must
    // first check m_customer.
    if (m_customer) {
        m_chart = makeButton(this, row2, "Command6", QStringLiteral("&Grafik Penjualan"));
        m_password = makeButton(this, row2, "Command8", QStringLiteral("&Password"));
        m_voucherAll = makeButton(this, row2, "Command9", QStringLiteral("&Voucher Kolektif"));
        m_voucherCard = makeButton(this, row2, "cmdkartuv", QStringLiteral("Kar&tu Voucher"));
        m_continue = makeButton(this, row2, "Command5", QStringLiteral("&Lanjutkan Proses Setup"));
        m_double = makeButton(this, row2, "Command7", QStringLiteral("&Cek Data Double"));
    } else {
        m_continue = makeButton(this, row2, "Command6", QStringLiteral("&Lanjut"));
        m_double = makeButton(this, row2, "Command5", QStringLiteral("&Cek Data Double"));
    }
    row2->addStretch();
    auto* close = makeButton(this, row2, "Command4", QStringLiteral("&Keluar"));
    layout->addLayout(row1);
    layout->addLayout(row2);
    // The continue button stays hidden until enterWizardMode. For customers it also starts
    // disabled and is enabled only after a new record is added (see the partiesChanged handler).
    // Suppliers may continue at once.
    m_continue->hide();
    m_continue->setEnabled(!m_customer);
    m_double->hide();

    // enterWizardMode removes this connection, so "Mulai cari" then stays greyed whatever is
    // typed.
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_start->setEnabled(!text.isEmpty()); });
    connect(m_start, &QPushButton::clicked, this, &PartyList::search);
    connect(m_refresh, &QPushButton::clicked, this, &PartyList::refresh);
    // An empty code tells openEntry to start a new record instead of a correction.
    connect(newButton, &QPushButton::clicked, this, [this] { openEntry({}); });
    connect(m_edit, &QPushButton::clicked, this, &PartyList::edit);
    connect(m_delete, &QPushButton::clicked, this, &PartyList::remove);
    connect(exportButton, &QPushButton::clicked, this, &PartyList::exportSheet);
    connect(importButton, &QPushButton::clicked, this, [] { openScreen(QStringLiteral("ImportMaster")); });
    connect(m_inactive, &QPushButton::clicked, this,
            [this] { openScreen(m_customer ? QStringLiteral("PLGTA") : QStringLiteral("PMSTA")); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Continuing is just closing; closeEvent then runs the stored continuation.
    connect(m_continue, &QPushButton::clicked, this, &QWidget::close);
    connect(m_double, &QPushButton::clicked, this, &PartyList::checkDoubles);
    connect(m_grid, &QTableWidget::currentCellChanged, this, &PartyList::showAddress);
    // edit returns early while m_edit is disabled, so a double click does nothing in wizard mode.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &PartyList::edit);
    // The reload keeps the current record by code, or failing that the same row index. `added` is
    // false when the change comes from InactiveList, so a reactivation never enables the customer
    // continue button.
    connect(&MasterEvents::instance(), &MasterEvents::partiesChanged, this, [this](PartyKind k, bool added) {
        if (k != m_kind) return;
        isi_data(currentCode(), m_grid->currentRow());
        if (added && m_customer && !m_continue->isHidden()) m_continue->setEnabled(true);
    });

    if (m_customer) {
        connect(m_chart, &QPushButton::clicked, this, &PartyList::openChart);
        connect(m_password, &QPushButton::clicked, this, &PartyList::openPassword);
        connect(m_voucherCard, &QPushButton::clicked, this, &PartyList::openVoucherCard);
        connect(m_voucherAll, &QPushButton::clicked, this, [] { openScreen(QStringLiteral("postingvoucher")); });
        bool passwords = false;
        // If the settings read fails, `passwords` stays false and the password button is hidden.
        guarded([&] {
            passwords = settingOn(m_db, QStringLiteral("retail")) && settingOn(m_db, QStringLiteral("pascas"));
        });
        m_password->setVisible(passwords);
        // Buttons of screens not in this program yet stay greyed.
        m_password->setEnabled(screenRegistered(QStringLiteral("PasKasir")));
        m_chart->setEnabled(screenRegistered(QStringLiteral("GrafikJual")));
        // Both voucher buttons need cashier mode as well as their registered screen.
        const bool cashier = loginState().cashierMode;
        m_voucherAll->setEnabled(cashier && screenRegistered(QStringLiteral("postingvoucher")));
        m_voucherCard->setEnabled(cashier && screenRegistered(QStringLiteral("KartuV")));
    }
    isi_data();
    m_byCode->setChecked(true);
    installEnterAsTab(this);
    m_grid->setFocus();
}

// Stores the continuation and shows the continue button. It disables searching, refreshing,
// deleting and editing, plus the inactive list for customers. Enter in the search box still
// searches through eventFilter.
void PartyList::enterWizardMode(std::function<void()> continued) {
    m_continued = std::move(continued);
    m_continue->show();
    for (QPushButton* b : {m_start, m_refresh, m_delete, m_edit}) b->setEnabled(false);
    if (m_customer) m_inactive->setEnabled(false);
    // "Mulai cari" follows the search box outside the wizard only.
    disconnect(m_search, &QLineEdit::textChanged, this, nullptr);
}

void PartyList::setWidths() {
    // This list's column widths in twips (1/1440 inch); 0 hides a column.
    const bool cashier = loginState().cashierMode;
    std::vector<int> twips;
    if (m_customer) {
        twips = cashier ? std::vector<int>{0, 1300, 2500, 900, 1100, 900, 1100, 1100}
                        : std::vector<int>{0, 1300, 2500, 1200, 1200, 1200, 1200, 0};
    } else {
        twips = {0, 1400, 5240, 1200, 1200};
    }
    int total = 0;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        const int t = c < int(twips.size()) ? twips[c] : 0;
        m_grid->setColumnHidden(c, t == 0);
        if (t == 0) continue;
        // The layout's width, widened where this font needs more room.
        m_grid->resizeColumnToContents(c);
        // The wider of the contents plus 8 pixels and the layout width. For example, 2500 twips /
        // 15 = 166 px; if the names need 200 px, the column becomes 208 px.
        m_grid->setColumnWidth(c, std::max(m_grid->columnWidth(c) + 8, t / kTwipsPerPixel));
        total += m_grid->columnWidth(c);
    }
    // Wide enough for every shown column: a credit limit in the billions shows whole.
    m_grid->setMinimumWidth(
        std::max(640, total + m_grid->verticalScrollBar()->sizeHint().width() + 2 * m_grid->frameWidth()));
}

// Keeps `rows` as m_rows so that grid row r is m_rows[r]. currentCode and showAddress rely on
// this, so the grid must not be sorted or reordered on its own. Customers get 8 data columns plus
// 6 address columns (14); suppliers 5 plus 6 (11). The headings and cells below must keep these
// counts in step.
void PartyList::bind(const std::vector<PartyRow>& rows, int shadeLimit) {
    m_rows = rows;
    QStringList headings{QString(), m_customer ? QStringLiteral("Kode Pelanggan") : QStringLiteral("Kode Pemasok"),
                         m_customer ? QStringLiteral("Nama Pelanggan") : QStringLiteral("Nama Pemasok"),
                         QStringLiteral("Tgl. Registrasi"), QStringLiteral("Batas Kredit")};
    if (m_customer)
        headings << QStringLiteral("Kode Sales") << QStringLiteral("Nama Sales")
                 << (loginState().cashierMode ? QStringLiteral("Voucher") : QString());
    for (int i = 0; i < 6; ++i) headings << QString();
    // Signals are blocked while rebuilding, so currentCellChanged does not call showAddress row by
    // row. Callers call showAddress themselves afterwards.
    m_grid->blockSignals(true);
    m_grid->clear();
    m_grid->setColumnCount(int(headings.size()));
    m_grid->setHorizontalHeaderLabels(headings);
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const PartyRow& p = rows[r];
        QStringList cells{p.kontak, p.kode, p.nama, showDate(p.tgl_registrasi), formatStandard(p.batas_kredit)};
        if (m_customer) cells << p.kode_sales << p.nama_sales << formatStandard(p.voucher);
        cells << p.alamat << p.kota << p.telepon << p.fax << p.email << p.kodepos;
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The numeric columns, credit limit (4) and the customer voucher (7), are
            // right-aligned.
            if (c == 4 || (m_customer && c == 7)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    }
    // The full list shades up to 1000 rows; a search result shades only 500.
    shade(m_grid, shadeLimit);
    setWidths();
    m_grid->blockSignals(false);
}

// If several rows carry keepCode, the loop keeps the last one. After deleting row 5 of 6, keepRow
// 5 is clamped to 4, the new last row. When the list is empty, no cell is made current and
// showAddress blanks the boxes.
void PartyList::isi_data(const QString& keepCode, int keepRow) {
    std::vector<PartyRow> rows;
    guarded([&] { rows = activeParties(m_db, m_kind); });
    bind(rows, 1000);
    int row = -1;
    for (int r = 0; r < int(rows.size()) && !keepCode.isEmpty(); ++r)
        if (rows[r].kode == keepCode) row = r;
    if (row < 0 && !rows.empty()) row = std::clamp(keepRow, 0, int(rows.size()) - 1);
    if (row >= 0) m_grid->setCurrentCell(row, 1);
    showAddress();
}

QString PartyList::currentCode() const {
    const int r = m_grid->currentRow();
    return r >= 0 && r < int(m_rows.size()) ? m_rows[r].kode : QString();
}

void PartyList::showAddress() {
    const int r = m_grid->currentRow();
    const bool has = r >= 0 && r < int(m_rows.size());
    // A default PartyRow supplies blank values when no row is current.
    const PartyRow empty;
    const PartyRow& p = has ? m_rows[r] : empty;
    const QStringList values{p.alamat, p.kota, p.telepon, p.fax, p.email, p.kodepos};
    // Each box shows the start of what it holds, not the end of a long address.
    for (int i = 0; i < m_address.size(); ++i) {
        m_address[i]->setText(values[i]);
        m_address[i]->setCursorPosition(0);
    }
}

// A failed query or an empty result leaves the grid as it was. On an empty result, the search text
// is selected so it can be retyped at once.
void PartyList::search() {
    const PartyQuery query{m_byCode->isChecked() ? PartyQuery::By::Code : PartyQuery::By::Name, m_search->text()};
    std::vector<PartyRow> rows;
    if (!guarded([&] { rows = activeParties(m_db, m_kind, query); })) return;
    if (rows.empty()) {
        showMessage(kNotFound);
        m_search->setFocus();
        m_search->selectAll();
        return;
    }
    bind(rows, 500);
    m_grid->setCurrentCell(0, 1);
    showAddress();
    m_grid->setFocus();
}

// Reloads with no code to keep, so the first row becomes current, then empties the search box and
// greys its button.
void PartyList::refresh() {
    isi_data();
    m_search->clear();
    m_start->setEnabled(false);
}

// The callback receives the opened screen. If that screen is not a PartyEntryScreen, nothing is
// started.
void PartyList::openEntry(const QString& correctionCode) {
    openScreen(m_customer ? QStringLiteral("Isipelanggan") : QStringLiteral("IsiPemasok"),
               [correctionCode](QWidget* screen) {
                   auto* entry = qobject_cast<PartyEntryScreen*>(screen);
                   if (!entry) return;
                   if (correctionCode.isEmpty())
                       entry->startNew();
                   else
                       entry->startCorrection(correctionCode);
               });
}

// Checks the button because a double click on the grid also lands here, even while m_edit is
// disabled.
void PartyList::edit() {
    if (!m_edit->isEnabled()) return;
    const QString code = currentCode();
    if (!code.isEmpty()) openEntry(code);
}

void PartyList::remove() {
    const QString code = currentCode();
    if (code.isEmpty()) {
        showMessage(QStringLiteral("Tidak ada data ! "), QStringLiteral("Pesan"));
        return;
    }
    if (!askDestructive(QStringLiteral("Anda yakin ingin menghapus data ini?"), QStringLiteral("Konfirmasi"))) return;
    // The row is taken before deleting, so the reload lands on the record that moved into that
    // place, or on the last row.
    const int row = m_grid->currentRow();
    bool more = true;
    if (!guarded([&] { more = deleteParty(m_db, m_kind, code); })) return;
    isi_data({}, row);
    // Shown after the reload whenever deleteParty returned false.
    if (!more) showMessage(QStringLiteral("Tidak ada data ! "), QStringLiteral("Pesan"));
}

// An empty optional means the export was cancelled. m_rows is exported, so a search result exports
// only the rows found.
void PartyList::exportSheet() {
    const auto autoFormat = askSpreadsheetExport(int(m_rows.size()));
    if (!autoFormat) return;
    guarded([&] {
        exportToSpreadsheet(partySheet(m_db, m_kind, m_rows, *autoFormat),
                            m_customer ? QStringLiteral("DAFTAR PELANGGAN") : QStringLiteral("DAFTAR PEMASOK"));
    });
}

// Shown only when screenAllowed grants the list's ":CekDouble" entry for the login's flag.
void PartyList::revealDoubleCheck() {
    if (!screenAllowed(m_customer ? QStringLiteral("Dpelanggan:CekDouble") : QStringLiteral("DPemasok:CekDouble"),
                       loginState().flag))
        return;
    m_double->show();
    m_progress->show();
}

// Shows one message per repeated code, one after another. The button and label hide again even
// when the query fails.
void PartyList::checkDoubles() {
    QStringList repeated;
    if (guarded([&] { repeated = repeatedCodes(m_db, m_kind); })) {
        for (const QString& code : repeated) {
            m_progress->setText(code);
            showMessage(QStringLiteral("Cek Kode = ") + code);
        }
    }
    m_double->hide();
    m_progress->hide();
}

// Loads the full record because PartyRow has no password. Without a password, the old-password box
// and its label are hidden and "Simpan" is enabled. With one, the Text2 box is disabled.
void PartyList::openPassword() {
    const QString code = currentCode();
    if (code.isEmpty()) return;
    std::optional<PartyRecord> record;
    if (!guarded([&] { record = loadParty(m_db, m_kind, code); }) || !record) return;
    openScreen(QStringLiteral("PasKasir"), [&record](QWidget* screen) {
        if (auto* e = screen->findChild<QLineEdit*>(QStringLiteral("Text3"))) e->setText(record->kode);
        if (auto* e = screen->findChild<QLineEdit*>(QStringLiteral("Text4"))) e->setText(record->nama);
        const bool noPassword = record->pass.isEmpty();
        if (noPassword) {
            if (auto* e = screen->findChild<QLineEdit*>(QStringLiteral("Text1"))) e->hide();
            for (QLabel* l : screen->findChildren<QLabel*>())
                if (l->text() == QLatin1String("Password Lama :")) l->hide();
            for (QPushButton* b : screen->findChildren<QPushButton*>())
                if (b->text().remove(QLatin1Char('&')) == QLatin1String("Simpan")) b->setEnabled(true);
        } else if (auto* e = screen->findChild<QLineEdit*>(QStringLiteral("Text2"))) {
            e->setEnabled(false);
        }
    });
}

// Copies the current row and fills the voucher card's code, name and dates with today.
void PartyList::openVoucherCard() {
    const int r = m_grid->currentRow();
    if (r < 0 || r >= int(m_rows.size())) return;
    const PartyRow row = m_rows[r];
    openScreen(QStringLiteral("KartuV"), [&row](QWidget* screen) {
        for (QDateEdit* d : screen->findChildren<QDateEdit*>()) d->setDate(clock::today());
        if (auto* e = screen->findChild<QLineEdit*>(QStringLiteral("Text1"))) e->setText(row.kode);
        if (auto* e = screen->findChild<QLineEdit*>(QStringLiteral("Text2"))) e->setText(row.nama);
    });
}

// Needs at least one customer name and one user name, each checked with its own message. Each
// combo is filled and set to its first entry, then the focus goes to the chart's refresh button.
void PartyList::openChart() {
    QStringList customers, users;
    if (!guarded([&] { customers = allCustomerNames(m_db); })) return;
    if (customers.isEmpty()) {
        showMessage(QStringLiteral(" Belum ada data pelanggan !"), QStringLiteral("Pesan"));
        return;
    }
    if (!guarded([&] { users = userNames(m_db); })) return;
    if (users.isEmpty()) {
        showMessage(QStringLiteral(" Belum ada data user !"), QStringLiteral("Pesan"));
        return;
    }
    QWidget* chart = openScreen(QStringLiteral("GrafikJual"), [&](QWidget* screen) {
        if (auto* c = screen->findChild<QComboBox*>(QStringLiteral("Combo3"))) {
            c->clear();
            c->addItems(customers);
            c->setCurrentIndex(0);
        }
        if (auto* c = screen->findChild<QComboBox*>(QStringLiteral("Combo4"))) {
            c->clear();
            c->addItems(users);
            c->setCurrentIndex(0);
        }
    });
    if (chart)
        if (auto* b = chart->findChild<QPushButton*>(QStringLiteral("CmdRefresh"))) b->setFocus();
}

// The heading's double click is acted on but not consumed. Space in the grid moves the focus to
// the next widget rather than reaching the grid.
bool PartyList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_heading && event->type() == QEvent::MouseButtonDblClick) revealDoubleCheck();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == m_search && enter) {
            // Enter searches also while "Mulai cari" is greyed.
            search();
            return true;
        }
        if (watched == m_grid && key == Qt::Key_Space) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// wizardStepClosed runs on every close, with true for suppliers and false for customers. The
// continuation runs only when the continue button is visible, whether the window was closed by
// "Keluar" or "Lanjut".
void PartyList::closeEvent(QCloseEvent* event) {
    wizardStepClosed(m_db, !m_customer);
    if (!m_continue->isHidden() && m_continued) m_continued();
    QWidget::closeEvent(event);
}

// Searching by name is checked first here, unlike PartyList. Enter in the search box runs search
// through returnPressed.
InactiveList::InactiveList(Database& db, PartyKind kind, QWidget* parent) : QWidget(parent), m_db(db), m_kind(kind) {
    const bool customer = kind == PartyKind::Customer;
    setObjectName(customer ? QStringLiteral("PLGTA") : QStringLiteral("PMSTA"));
    setWindowTitle(customer ? QStringLiteral("Pelanggan Tidak Aktif") : QStringLiteral("Pemasok Tidak Aktif"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(
        customer ? QStringLiteral("Daftar Pelanggan Tidak Aktif") : QStringLiteral("Daftar Pemasok Tidak Aktif"), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    heading->setFont(f);
    layout->addWidget(heading);
    auto* frame = new QGroupBox(customer ? QStringLiteral("Mencari Data") : QStringLiteral("Mencari data"), this);
    auto* searchLayout = new QHBoxLayout(frame);
    m_search = new QLineEdit(frame);
    m_search->setObjectName(QStringLiteral("Text3"));
    m_search->setProperty("bxOwnEnter", true);
    searchLayout->addWidget(m_search, 1);
    m_byCode = new QRadioButton(QStringLiteral("Berdasar Kode"), frame);
    m_byCode->setObjectName(QStringLiteral("Option1"));
    auto* byName = new QRadioButton(QStringLiteral("Berdasar Nama"), frame);
    byName->setObjectName(QStringLiteral("Option2"));
    byName->setChecked(true);
    searchLayout->addWidget(m_byCode);
    searchLayout->addWidget(byName);
    m_start = makeButton(frame, searchLayout, "Command3", QStringLiteral("&Mulai cari"));
    m_start->setEnabled(false);
    layout->addWidget(frame);
    m_grid = makeGrid(this);
    m_grid->setMinimumSize(320, 300);
    layout->addWidget(m_grid);
    auto* buttons = new QHBoxLayout;
    auto* again = makeButton(this, buttons, "Command1", QStringLiteral("&Aktifkan lagi"));
    buttons->addStretch();
    auto* close = makeButton(this, buttons, "cmdkeluar", QStringLiteral("&Keluar"));
    layout->addLayout(buttons);

    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_start->setEnabled(!text.isEmpty()); });
    connect(m_search, &QLineEdit::returnPressed, this, &InactiveList::search);
    connect(m_start, &QPushButton::clicked, this, &InactiveList::search);
    connect(again, &QPushButton::clicked, this, &InactiveList::reactivate);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
    fill();
}

// Hidden column 0 holds the credit limit. Widths: 1200 / 15 = 80 px for the code and 3180 / 15 =
// 212 px for the name. There is no m_rows here, so reactivate reads the code from column 1 of the
// grid.
void InactiveList::bind(const std::vector<PartyRow>& rows) {
    m_grid->clear();
    m_grid->setColumnCount(3);
    m_grid->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Kode"),
         m_kind == PartyKind::Customer ? QStringLiteral("Nama Pelanggan") : QStringLiteral("Nama pemasok")});
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        m_grid->setItem(r, 0, new QTableWidgetItem(formatStandard(rows[r].batas_kredit)));
        m_grid->setItem(r, 1, new QTableWidgetItem(rows[r].kode));
        m_grid->setItem(r, 2, new QTableWidgetItem(rows[r].nama));
    }
    m_grid->setColumnHidden(0, true);
    m_grid->setColumnWidth(1, 1200 / kTwipsPerPixel);
    m_grid->setColumnWidth(2, 3180 / kTwipsPerPixel);
    if (!rows.empty()) m_grid->setCurrentCell(0, 1);
}

void InactiveList::fill() {
    std::vector<PartyRow> rows;
    guarded([&] { rows = inactiveParties(m_db, m_kind); });
    bind(rows);
}

// Like PartyList::search: a failed query or an empty result leaves the grid unchanged and selects
// the search text.
void InactiveList::search() {
    const PartyQuery query{m_byCode->isChecked() ? PartyQuery::By::Code : PartyQuery::By::Name, m_search->text()};
    std::vector<PartyRow> rows;
    if (!guarded([&] { rows = inactiveParties(m_db, m_kind, query); })) return;
    if (rows.empty()) {
        showMessage(kNotFound);
        m_search->setFocus();
        m_search->selectAll();
        return;
    }
    bind(rows);
    m_grid->setFocus();
}

// With no current row, the code passed on is empty. After reactivating, the list reloads and
// partiesChanged is emitted with added = false, so an open PartyList reloads without enabling its
// customer continue button.
void InactiveList::reactivate() {
    const int r = m_grid->currentRow();
    const QString code = r >= 0 && m_grid->item(r, 1) ? m_grid->item(r, 1)->text() : QString();
    if (!guarded([&] { reactivateParty(m_db, m_kind, code); })) return;
    fill();
    emit MasterEvents::instance().partiesChanged(m_kind, false);
}

}  // namespace bx
