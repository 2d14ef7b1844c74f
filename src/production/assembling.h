#pragma once
// Assembling: materials taken out of the warehouse make one finished good.
// The save writes the assembling (`hproduksi` and its lines `dproduksi`), one
// stock-card row per item moved, the finished good's moving-average cost, and
// one "hpp" journal moving the material value from the materials' inventory
// accounts to the finished good's.
//
// Everything the save writes is computed under the save lock from the items
// as stored then: the lines are priced at the materials' current average cost
// (per big unit: cost x konversi), the finished good's unit cost is the total
// divided by the quantity, and a material whose warehouse stock cannot cover
// its lines is refused. The average includes the shop window (one average per
// item) while the goods made go to the warehouse.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

class Database;

struct AssemblingLine {
    QString kode, nama;
    double jumlah = 0;  // in the line's unit
    QString satuan;     // the item's small or big unit
    double harga = 0;   // as the screen showed it; the save prices again
    double total = 0;
    QString barcode;
};

struct Assembling {
    QString nomor;  // as the screen showed it; the save forms the number
    QDate tanggal;
    QString noRef = QStringLiteral("-");
    QString ket = QStringLiteral("Assembling");
    QString group;       // the group's name, "-" for none
    QString kode, nama;  // the finished good
    double jumlah = 0;   // made, in its small unit
    QString satuan;      // its small unit
    std::vector<AssemblingLine> lines;
    QString userId;  // empty: the logged-in user
};

struct SavedAssembling {
    QString nomor;
    bool renumbered = false;
    QString journal;  // the "GL" number
    double total = 0;
    double unitCost = 0;                // of the finished good
    std::vector<AssemblingLine> lines;  // as stored (priced by the save)
};

// The boxes the document needs, each refused by its caption when empty
// ("Masih ada data yang belum diisi: <caption> !"): "No. Ref.", "Keterangan",
// the finished good's "Kode" and "Satuan", and "Detail Bahan Baku".
void checkAssemblingBoxes(const Assembling& doc);

// "Proses". Refused before anything is written (ValidationError): a missing
// box or no line (named as checkAssemblingBoxes names them), a
// quantity of 0 or below, the finished good among the lines, a unit that is
// not the item's, an item not on file, a finished good whose stock would be 0
// (" Assembling menghasilkan barang jadi dengan jumlah akhir = 0, silahkan
// ulangi... "), a material short in the warehouse. Any failure under the lock
// rolls everything back and frees the lock.
SavedAssembling saveAssembling(Database& db, const Assembling& doc);

// The next "PP" number of the user (empty: the logged-in user), for the screen.
QString nextAssemblingNumber(Database& db, const QString& userId = {});

// The names of the active assembling groups, in the order stored.
QStringList activeAssemblingGroups(Database& db);

// The material lines of the stored assembling `nomor`, in entry order.
std::vector<AssemblingLine> assemblingLines(Database& db, const QString& nomor);
// The same from another table of such lines (`table` is the program's own
// name: dproduksi, drassembling).
std::vector<AssemblingLine> assemblingLinesIn(Database& db, const QString& table, const QString& nomor);

}  // namespace bx
