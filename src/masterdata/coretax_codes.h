#pragma once
// What the tax office's output-VAT file names an item by: its kind ("A"
// goods, "B" services) and six-digit goods or services code, kept on the
// item (`barang.jenis_coretax`, `barang.kode_coretax`) and set for many
// items at once; and the unit code (UM.0021 piece, UM.0003 kilogram, ...)
// of each unit name the shop sells in, kept in `satuan_coretax`, a table
// the shop can change.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

class Database;

inline const QString kCoretaxGoods = QStringLiteral("A");
inline const QString kCoretaxServices = QStringLiteral("B");
inline const QString kNoCoretaxCode = QStringLiteral("000000");
// The unit code of a unit the table does not list: a piece.
inline const QString kDefaultUnitCode = QStringLiteral("UM.0021");

struct CoretaxItem {
    QString kode, nama;
    QString jenis;  // "A" or "B"
    QString kodeCoretax;
};

// The items whose code or name contains `text` (every item for an empty
// one), in code order.
std::vector<CoretaxItem> coretaxItems(Database& db, const QString& text = {});

// The kind and code of every item in `codes`, in one transaction. Refused
// (nothing written): a kind other than "A" or "B", a code other than six
// digits, no item chosen, an item that no longer exists. Returns how many
// items were set.
int setCoretaxKind(Database& db, const QStringList& codes, const QString& jenis, const QString& kodeCoretax);

// The kind and code of the items that differ from goods under "000000",
// by item code without regard to case.
struct CoretaxKind {
    QString jenis, kode;
};
QHash<QString, CoretaxKind> coretaxKinds(Database& db);
// A kind and code as setCoretaxKind takes them (upper-cased, blanks around
// them removed); refused with its messages, the box "Jenis" or "Kode Coretax" named.
CoretaxKind checkCoretaxKind(const QString& jenis, const QString& kodeCoretax);

struct CoretaxUnit {
    QString satuan, kode;
};

// The table, by unit name.
std::vector<CoretaxUnit> coretaxUnits(Database& db);
// Adds or changes a unit's code: the unit name without surrounding blanks,
// compared without regard to case; the code "UM." and four digits.
void saveCoretaxUnit(Database& db, const QString& satuan, const QString& kode);
// Removes a unit from the table (it then goes as UM.0021).
void removeCoretaxUnit(Database& db, const QString& satuan);
// The table as a look-up: the unit name upper-cased and trimmed to its code.
QHash<QString, QString> coretaxUnitCodes(Database& db);
// The code of `satuan` in `table`, UM.0021 when it is not listed.
QString coretaxUnitCode(const QHash<QString, QString>& table, const QString& satuan);

}  // namespace bx
