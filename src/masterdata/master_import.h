#pragma once
// Items, customers and suppliers from a workbook, for a shop that brings its
// lists from a spreadsheet or another program: "Buat Template" writes one
// workbook of the sheets "Barang", "Pelanggan" and "Pemasok" (row 1 the
// sheet's title, row 2 the entry screens' own captions, row 3 an example),
// and the filled workbook is read back, every row checked as the entry
// screens check one record (checkNewItem, checkNewParty), a code already in
// the books or twice in the file refused by name. Every fault is named by
// sheet, row and column before anything is written; then every row is
// written in one transaction, or none. No quantity comes in: the stock comes
// through the opening balance ("Saldo Awal").
//
//   MasterImport read = checkMasterWorkbook(db, readMasterWorkbook(path, steps), steps);
//   if (read.faults.isEmpty()) saveMasterImport(db, read, steps);
#include "masterdata/item_upkeep.h"
#include "masterdata/party_records.h"
#include "platform/work_steps.h"
#include "platform/xlsx_export.h"
#include "platform/xlsx_import.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace bx {

class Database;

namespace master_sheet {
inline const QString Items = QStringLiteral("Barang");
inline const QString Customers = QStringLiteral("Pelanggan");
inline const QString Suppliers = QStringLiteral("Pemasok");
inline constexpr int HeadingRow = 2;
inline constexpr int FirstLine = 3;
}  // namespace master_sheet

// The headings of each sheet, in column order (column A first).
QStringList masterItemColumns();
QStringList masterPartyColumns(PartyKind kind);

// The template: the three sheets with their headings and an example row
// each (the example's accounts are the first detail accounts of the chart
// that each box takes, so the example reads back as it stands).
std::vector<SheetExport> masterTemplate(Database& db);
// Writes it to `path` (StorageError when it cannot be written).
void writeMasterTemplate(Database& db, const QString& path);

// Rows done of all rows (platform/work_steps.h).
using ImportSteps = WorkSteps;

struct MasterImport {
    std::vector<NewItem> items;  // as checked, ready to store
    std::vector<PartyRecord> customers, suppliers;
    QStringList faults;    // "Sheet Barang baris 5 kolom A (Kode Barang): ..." one per row at fault
    bool stopped = false;  // the steps asked to stop: nothing was checked to the end
    int rows() const { return int(items.size() + customers.size() + suppliers.size()); }
};

// The faults of sheet names that are none of the three (one per name).
QStringList unknownMasterSheets(const std::vector<QString>& names);

// The workbook at `path` read for checkMasterWorkbook: a sheet of another
// name is refused by that name (ValidationError) before any sheet is read,
// so that a renamed sheet's rows are never passed over unnoticed; the
// reading reports its steps and stops when asked (readXlsx).
std::vector<WorkbookSheet> readMasterWorkbook(const QString& path, const WorkSteps& steps = {});

// Reads and checks the rows of a workbook's three sheets (a sheet left out
// of the workbook brings nothing; a sheet of another name is a fault and no
// row is read). Writes nothing.
MasterImport checkMasterWorkbook(Database& db, const std::vector<WorkbookSheet>& sheets, const ImportSteps& steps = {});

// Writes every checked row in one unit of work, with the rights the single
// saves need; the codes are looked at again inside it (another workstation
// may have saved one meanwhile: refused by name, nothing written). The last
// codes ("br", "pl", "pm") and the wizard's steps are marked as the single
// saves mark them. A code another workstation's save put in meanwhile (the
// key refusing the insert on the server) is refused by name as well. Returns false, having written nothing, when the
// steps asked to stop.
bool saveMasterImport(Database& db, const MasterImport& checked, const ImportSteps& steps = {});

}  // namespace bx
