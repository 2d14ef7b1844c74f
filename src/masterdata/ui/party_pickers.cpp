/*
 * Builds the customer and supplier pickers on top of MasterPicker. partySpec gives each kind its
 * own Spec: object names, captions, columns and the screen for a new entry. PartyPicker supplies
 * the page reader, the display of the chosen row and the hand-over. The list is read through
 * partyPage one page at a time, each page continuing after the code of the last row shown. A pick
 * reads the record again with readActiveParty and passes it to the HandBack set by bind. The free
 * functions open one fresh picker per request, or serve a document's code box by reading the open
 * party directly.
 */
#include "masterdata/ui/party_pickers.h"

#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_code.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"

#include <QLineEdit>
#include <QTableView>

namespace bx {
namespace {

// Customer and supplier specs differ only where `customer` is tested: titles, captions, the "Isi
// baru" button (Command9 or Command8), the new-entry screen and the extra fourth column.
MasterPicker::Spec partySpec(PartyKind kind) {
    const bool customer = kind == PartyKind::Customer;
    MasterPicker::Spec s;
    s.objectName = customer ? QStringLiteral("Dpelanggan2") : QStringLiteral("DPemasok2");
    s.title = customer ? QStringLiteral("Pilih Pelanggan") : QStringLiteral("Pilih Pemasok");
    s.searchBox = QStringLiteral("Text3");
    s.searchHint = customer ? QStringLiteral(
                                  "Tulis Nama pelanggan yang di cari ( atau tulis kode jika pencarian "
                                  "berdasarkan kode) kemudian tekan Enter atau klik tombol cari ")
                            : QStringLiteral(
                                  "Tulis Nama pemasok yang di cari ( atau tulis kode jika pencarian "
                                  "berdasarkan kode) kemudian tekan Enter atau klik tombol cari ");
    s.startButton = QStringLiteral("Command3");
    s.nameOption = customer ? QStringLiteral("Berdasar Nama ") : QStringLiteral("Berdasar Nama");
    s.newButton = customer ? QStringLiteral("Command9") : QStringLiteral("Command8");
    s.newCaption = QStringLiteral("Isi baru");
    s.newScreen = customer ? QStringLiteral("Isipelanggan") : QStringLiteral("IsiPemasok");
    s.newShown = true;
    s.pickButtons = customer ? Dpelanggan2::pickButtonNames() : DPemasok2::pickButtonNames();
    s.enterOrder = customer ? Dpelanggan2::enterOrder() : DPemasok2::enterOrder();
    // The column order must match the row built in reader: the credit limit (no heading, number so
    // right-aligned), then the code, then the name.
    s.columns = {{QString(), true},
                 {QStringLiteral("Kode")},
                 {customer ? QStringLiteral("Nama Pelanggan") : QStringLiteral("Nama Pemasok")}};
    // Customers get a fourth column for the salesman name, which reader appends and showChosen
    // reads back from index 3.
    if (customer) s.columns.push_back({QString()});
    // Only the first 1000 rows get the alternating shade; rows further down the list are left
    // plain.
    s.shadeLimit = 1000;
    return s;
}

}  // namespace

// These are the button names a caller may bind a customer picker under. The list is a
// function-local static, so it is built on the first call and the returned reference stays valid.
const QStringList& Dpelanggan2::pickButtonNames() {
    static const QStringList all = objectNames(
        {"cmdpilih", "cmdpilih2", "command2", "Command1", "Command4", "Command5", "Command6", "Command7", "Command8"});
    return all;
}

// Holds the same nine names as pickButtonNames, but with Command1 ahead of command2.
// completedChain is given both lists.
const QStringList& Dpelanggan2::enterOrder() {
    static const QStringList order =
        completedChain(objectNames({"cmdpilih", "cmdpilih2", "Command1", "command2", "Command4", "Command5", "Command6",
                                    "Command7", "Command8"}),
                       pickButtonNames());
    return order;
}

// The supplier's list has cmdCosting where the customer's has Command8, because Command8 is the
// supplier picker's own "Isi baru" button (see partySpec).
const QStringList& DPemasok2::pickButtonNames() {
    static const QStringList all = objectNames({"cmdpilih", "cmdpilih2", "command2", "Command1", "Command4", "Command5",
                                                "Command6", "Command7", "cmdCosting"});
    return all;
}

const QStringList& DPemasok2::enterOrder() {
    static const QStringList order =
        completedChain(objectNames({"cmdpilih", "cmdpilih2", "Command1", "command2", "Command4", "Command5", "Command6",
                                    "Command7", "cmdCosting"}),
                       pickButtonNames());
    return order;
}

// m_sales exists only for customers and stays null for suppliers; showChosen tests it before
// writing. The column widths are set before fill() loads the first page.
PartyPicker::PartyPicker(Database& db, PartyKind kind, Spec spec, QWidget* parent)
    : MasterPicker(db, std::move(spec), parent), m_kind(kind) {
    addChosenBoxes(QStringLiteral("Text2"), false);
    m_sales = nullptr;
    if (kind == PartyKind::Customer) {
        m_sales = new QLineEdit(this);
        m_sales->setObjectName(QStringLiteral("Text4"));
        m_sales->setVisible(false);
    }
    tampil2();
    fill();
}

// Widths are in twips. The credit-limit column, and for customers the salesman column, get a width
// of 0, so only the code and the name take up space.
void PartyPicker::tampil2() {
    if (m_kind == PartyKind::Customer)
        setWidthsTwips({0, 1200, 3180, 0});
    else
        setWidthsTwips({0, 1200, 3180});
}

// Maps the picker's search mode onto PartyQuery, where any mode other than Code or Name becomes
// All. The reader it returns keeps a pointer to m_db, so the database must outlive every reader
// handed out.
PickerListModel::PageReader PartyPicker::reader(By by, const QString& text) {
    PartyQuery query;
    query.by = by == By::Code ? PartyQuery::By::Code : by == By::Name ? PartyQuery::By::Name : PartyQuery::By::All;
    query.text = text;
    Database* db = &m_db;
    const PartyKind kind = m_kind;
    // kind and query are copied into the lambda, so each reader keeps its own search. A later
    // search builds a new reader and does not change this one.
    return [db, kind, query](const PickerListModel::Row* last, int limit) {
        std::optional<QString> after;
        // Column 1 holds the code. The last row's code is the point partyPage continues after; the
        // first page (last == nullptr) passes no code.
        if (last) after = (*last)[1];
        std::vector<PickerListModel::Row> rows;
        for (const PickedParty& p : partyPage(*db, kind, query, after, limit)) {
            // Each field is placed in the column slot given by partySpec: credit limit, code,
            // name, then the salesman name for customers.
            PickerListModel::Row row{formatStandard(p.batas_kredit), p.kode, p.nama};
            if (kind == PartyKind::Customer) row << p.nama_sales;
            rows.push_back(row);
        }
        return rows;
    };
}

// Returns false, leaving any earlier hand-back in place, when handBack is empty or bindButton
// refuses the name.
bool PartyPicker::bind(const QString& button, HandBack handBack) {
    if (!handBack || !bindButton(button)) return false;
    m_handBack = std::move(handBack);
    return true;
}

// row may be null, and a row with no fourth column clears the salesman box instead of reading past
// the end.
void PartyPicker::showChosen(const PickerListModel::Row* row) {
    showCodeAndName(row);
    if (m_sales) m_sales->setText(row && row->size() > 3 ? (*row)[3] : QString());
}

// Returns false when no caller is bound, when the read fails inside guarded, or when the party is
// no longer active. Only a hand-back that returns Pick::Done makes it true.
bool PartyPicker::handOver(const PickerListModel::Row& row) {
    if (!m_handBack) return false;
    std::optional<PickedParty> party;
    // The record is read again at the moment of the pick. A party deleted or made inactive since
    // the list was read therefore comes back empty here.
    if (!guarded([&] { party = readActiveParty(m_db, m_kind, row[1]); })) return false;
    if (!party) {
        showMessage(
            (m_kind == PartyKind::Customer
                 ? QStringLiteral("Pelanggan %1 sudah tidak ada atau tidak aktif lagi, silahkan pilih yang lain !")
                 : QStringLiteral("Pemasok %1 sudah tidak ada atau tidak aktif lagi, silahkan pilih yang lain !"))
                .arg(row[1].trimmed()),
            QStringLiteral("Pesan"), MessageIcon::Warning);
        return false;
    }
    party->kode = row[1];  // the code as the list shows it
    // The hand-back is called through a local copy, so the callable stays alive for the whole call
    // even if it rebinds this picker.
    const HandBack handBack = m_handBack;
    return handBack(*party) == Pick::Done;
}

Dpelanggan2::Dpelanggan2(Database& db, QWidget* parent)
    : PartyPicker(db, PartyKind::Customer, partySpec(PartyKind::Customer), parent) {}

DPemasok2::DPemasok2(Database& db, QWidget* parent)
    : PartyPicker(db, PartyKind::Supplier, partySpec(PartyKind::Supplier), parent) {}

namespace {

// Creates a picker with no parent, binds it, shows it as a child window and puts focus on its
// list. The result of bind is not checked.
template <typename Picker>
Picker* showParty(Database& db, const QString& button, PartyPicker::HandBack handBack) {
    auto* picker = new Picker(db);
    picker->bind(button, std::move(handBack));
    showChildWindow(picker);
    picker->list()->setFocus();
    return picker;
}

}  // namespace

Dpelanggan2* showCustomerPicker(Database& db, const QString& button, PartyPicker::HandBack handBack) {
    return showParty<Dpelanggan2>(db, button, std::move(handBack));
}

DPemasok2* showSupplierPicker(Database& db, const QString& button, PartyPicker::HandBack handBack) {
    return showParty<DPemasok2>(db, button, std::move(handBack));
}

// Looks codes up with readOpenParty, not with readActiveParty as handOver does. Key handling and
// the choice between take and pick are left to lookUpTypedCode.
bool lookUpTypedParty(Database& db, PartyKind kind, const QString& typed, bool viaEnter,
                      const std::function<void(const PickedParty&)>& take, const std::function<void()>& pick) {
    return lookUpTypedCode(
        typed, viaEnter, [&](const QString& code) { return readOpenParty(db, kind, code); }, take, pick);
}

void partyFillsWhenFinished(Database& db, PartyKind kind, QLineEdit* code, QLineEdit* name, const QString& caption,
                            std::function<bool(const PickedParty&)> take) {
    // The stored lambda holds db by reference and name as a raw pointer, so both must outlive the
    // code box. take is moved into it.
    fillsWhenFinished(code, caption, [&db, kind, name, take = std::move(take)](const QString& typed) {
        if (typed.isEmpty()) {
            name->clear();
            // An emptied code box is accepted and clears the name beside it.
            return true;
        }
        const std::optional<PickedParty> party = readOpenParty(db, kind, typed);
        // Accepted only when an open party is found and take agrees to it. An unknown code returns
        // false without calling take.
        return party && take(*party);
    });
}

}  // namespace bx
