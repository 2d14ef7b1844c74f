#pragma once
// Customers and suppliers as their pickers read them: the lists page by page
// in code order, the record handed back at a pick, the sale's credit view and
// the open items a receipt or payment starts from.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace bx {

class Database;

enum class PartyKind { Customer, Supplier };

// What a customer or supplier pick hands back: the record as stored at the
// moment of the pick. Suppliers have no salesman.
struct PickedParty {
    QString kode;
    QString nama;
    QString nama_sales;
    double batas_kredit = 0;
    int termin = 0;  // credit terms in days (dueDateByTerms)
};

// The due date of a credit document: the one typed when there is one,
// otherwise the document's date plus the party's credit terms (`termin`
// days; 0 falls due on the document's own day). Every save that opens a
// receivable or payable of a party, and every screen that shows one, takes
// its due date from here. Invalid when the date is.
QDate dueDateByTerms(const QDate& date, int termin, const QDate& typed = QDate());

// The credit terms of the customer or supplier `code` as stored; 0 when there
// is no such record.
int partyTerms(Database& db, PartyKind kind, const QString& code);

// The active customer or supplier of `code` (blanks around it removed);
// nullopt when there is none (deleted or made inactive meanwhile).
std::optional<PickedParty> readActiveParty(Database& db, PartyKind kind, const QString& code);
// The same for a code typed into a box: a code of a customer or supplier
// that is kept but closed (made inactive) is refused as closed
// (ValidationError naming it), not as a code that names nothing.
std::optional<PickedParty> readOpenParty(Database& db, PartyKind kind, const QString& code);

// The pickers' lists: every active record, or those whose code or name
// contains a text anywhere (blanks removed, matched literally, without regard
// to case), in code order, `limit` rows after the code `after`.
struct PartyQuery {
    enum class By { All, Code, Name };
    By by = By::All;
    QString text;
};
std::vector<PickedParty> partyPage(Database& db, PartyKind kind, const PartyQuery& query,
                                   const std::optional<QString>& after, int limit);

// The sale's view of a customer's credit: its limit, the rest of its open
// receivables, and of those the ones due on or before `today`. Double sums.
struct CreditView {
    double limit = 0;
    double open = 0;
    double overdue = 0;
};
CreditView creditView(Database& db, const QString& customerCode, const QDate& today);

// An open receivable or payable as the receipt or payment grid lists it.
struct OpenItem {
    QDate tanggal;
    QString nomor;
    QString keterangan;
    double sisa = 0;
    QString no_ref;
};
// Open receivables of a customer by date and number; open payables of a
// supplier by date, then in the order they were entered.
std::vector<OpenItem> openItems(Database& db, PartyKind kind, const QString& code);

// The seven-column allocation grid of a receipt or payment, filled from the
// open items: headings in row 0, one item per row with its rest in "Jumlah"
// and "Sisa" and "0" paid, the number of rows the grid gets (items + 11: the
// heading, the items and ten empty rows), and the total of the rests.
struct AllocationGrid {
    QStringList headings;
    std::vector<QStringList> rows;
    int rowCount = 11;
    double total = 0;
};
AllocationGrid allocationGrid(PartyKind kind, const std::vector<OpenItem>& items);

// The remark a receipt or payment starts with: "Terima dari " / "Bayar ke " + name.
QString allocationRemark(PartyKind kind, const QString& name);

}  // namespace bx
