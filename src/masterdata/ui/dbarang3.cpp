/*
 * Sets up the item picker on the shared MasterPicker. spec() names its widgets and columns, tampil
 * lays out headings and widths, and reader supplies rows page by page from an item query. When a
 * row is picked, handOver rereads the item and passes it to the hand-back function that bind
 * stored for the caller's button. showItemPicker builds, binds and shows a picker in one call.
 */
#include "masterdata/ui/dbarang3.h"

#include "core/login_state.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"

#include <QLineEdit>
#include <QTableView>

namespace bx {
namespace {

constexpr int kItemPickerColumns = 10;

// Columns 3 to 6, the four quantity columns, get true in their column description; the new-item
// button starts hidden and showItemPicker can show it.
MasterPicker::Spec spec() {
    MasterPicker::Spec s;
    s.objectName = QStringLiteral("Dbarang3");
    s.title = QStringLiteral("Pilih Barang");
    s.searchBox = QStringLiteral("Text2");
    s.startButton = QStringLiteral("Command2");
    s.nameOption = QStringLiteral("Berdasar Nama");
    s.newButton = QStringLiteral("Command1");
    s.newCaption = QStringLiteral("Isi Baru");
    s.newScreen = QStringLiteral("Isibarang");
    s.newShown = false;
    s.pickButtons = Dbarang3::pickButtonNames();
    s.enterOrder = Dbarang3::enterOrder();
    for (int c = 0; c < kItemPickerColumns; ++c) s.columns.push_back({QString(), c >= 3 && c <= 6});
    s.shadeLimit = 500;
    return s;
}

}  // namespace

// Thirteen button names, built once and shared by every picker.
const QStringList& Dbarang3::pickButtonNames() {
    static const QStringList all =
        objectNames({"tjual", "tbeli", "obeli", "ojual", "rbeli", "rjual", "cmdCosting", "cmdproduksi", "cmdMutasi",
                     "cmd_estimasi", "cmdlaporan", "cmdProduksi2", "cmdJobDone"});
    return all;
}

const QStringList& Dbarang3::enterOrder() {
    // The job's finished item gets the shortcuts too.
    static const QStringList order =
        completedChain(objectNames({"tjual", "tbeli", "obeli", "ojual", "rbeli", "rjual", "cmdCosting", "cmdproduksi",
                                    "cmdMutasi", "cmd_estimasi", "cmdlaporan", "cmdProduksi2"}),
                       pickButtonNames());
    return order;
}

// Headings and widths are set before fill reads the first rows.
Dbarang3::Dbarang3(Database& db, QWidget* parent) : MasterPicker(db, spec(), parent) {
    addChosenBoxes(QStringLiteral("Text3"), false);
    tampil();
    fill();
}

void Dbarang3::tampil() {
    const bool shopWindow = loginState().cashierMode;
    model()->setHeadings({QString(), QStringLiteral("Kode"), QStringLiteral("Nama Barang"),
                          shopWindow ? QStringLiteral("Gudang") : QStringLiteral("Jumlah"), QStringLiteral("Etalase"),
                          QStringLiteral("Total"), QStringLiteral("Stk Min"), QStringLiteral("Harga Beli"), QString(),
                          QString()});
    // In the plain layout Etalase and Total get width 0, and the name column takes their space.
    setWidthsTwips({0, 1200, shopWindow ? 4850 : 6250, 700, shopWindow ? 700 : 0, shopWindow ? 700 : 0, 0, 0, 0, 0});
    // The quantities show whole up to 999,999.99; the window widens by what they need beyond their widths.
    const int quantity = LineGrid::widthFor(list()->fontMetrics(), QStringLiteral("999,999.99"));
    // A shown quantity column narrower than the sample text is widened to fit it, and the list's
    // minimum width grows by the sum: a 45-pixel column needing 70 adds 25.
    int added = 0;
    for (int c = 3; c <= 5; ++c)
        if (!list()->isColumnHidden(c) && list()->columnWidth(c) < quantity) {
            added += quantity - list()->columnWidth(c);
            list()->setColumnWidth(c, quantity);
        }
    list()->setMinimumWidth(list()->minimumWidth() + added);
}

// The reader copies the query and the database pointer, so later pages follow the same search.
// Each page starts after the name and code of the last row already shown (columns 2 and 1), or
// from the start when there is none. Harga Beli and the last two columns stay empty.
PickerListModel::PageReader Dbarang3::reader(By by, const QString& text) {
    ItemQuery query;
    query.by = by == By::Code ? ItemQuery::By::Code : by == By::Name ? ItemQuery::By::Name : ItemQuery::By::All;
    query.text = text;
    Database* db = &m_db;
    return [db, query](const PickerListModel::Row* last, int limit) {
        std::optional<ItemKey> after;
        if (last) after = ItemKey{(*last)[2], (*last)[1]};
        std::vector<PickerListModel::Row> rows;
        for (const ItemRow& item : itemPage(*db, query, after, limit))
            rows.push_back({QString(), item.kode, item.nama, formatQuantity(item.jumlah_akhir),
                            formatQuantity(item.jumlah_etalase), formatQuantity(item.total()),
                            formatQuantity(item.stok_min), QString(), QString(), QString()});
        return rows;
    };
}

// Fails with no hand-back or a button that cannot be bound; the hand-back is stored only on
// success.
bool Dbarang3::bind(const QString& button, HandBack handBack) {
    if (!handBack || !bindButton(button)) return false;
    m_handBack = std::move(handBack);
    return true;
}

void Dbarang3::showChosen(const PickerListModel::Row* row) { showCodeAndName(row); }

// Rereads the item, because it may have been deleted or deactivated since the list was read; then
// a warning shows and false is returned. The code is trimmed only for the message. The hand-back
// runs on a local copy, and the pick counts only when it answers Done.
bool Dbarang3::handOver(const PickerListModel::Row& row) {
    if (!m_handBack) return false;
    std::optional<PickedItem> item;
    if (!guarded([&] { item = readActiveItem(m_db, row[1]); })) return false;
    if (!item) {
        showMessage(QStringLiteral("Barang %1 sudah tidak ada atau tidak aktif lagi, silahkan pilih yang lain !")
                        .arg(row[1].trimmed()),
                    QStringLiteral("Pesan"), MessageIcon::Warning);
        return false;
    }
    item->kode = row[1];  // the code as the list shows it
    const HandBack handBack = m_handBack;
    return handBack(*item) == Pick::Done;
}

// The picker has no parent and is shown as a child window; focus goes to the list so its keys work
// at once.
Dbarang3* showItemPicker(Database& db, const QString& button, Dbarang3::HandBack handBack, bool showNew) {
    auto* picker = new Dbarang3(db);
    picker->bind(button, std::move(handBack));
    if (showNew) picker->showNewButton();
    showChildWindow(picker);
    picker->list()->setFocus();
    return picker;
}

}  // namespace bx
