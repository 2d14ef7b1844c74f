#pragma once
// Finding the columns of a list read from a spreadsheet by their headers, as
// the lists the tax office's system gives are read: the header row is looked
// for among a sheet's first rows (a title or a filter line may stand above
// it), each column by the header the program looks for first and the others
// it takes for it. Headers compare without regard to case, blanks and
// punctuation ("NOMOR_FAKTUR_PAJAK", "No. Faktur Pajak").
#include "platform/xlsx_import.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

struct SheetHeaderColumn {
    QString header;
    QStringList alternatives;
    bool needed = true;
};

// Where the header row is looked for.
inline constexpr int kSheetHeaderRows = 20;

// A header as compared: lower case, letters and digits only.
QString sheetHeaderKey(const QString& header);

// The header row found: its sheet, its row and the column of each wanted
// header (0: not found), in the order wanted.
struct SheetHeader {
    const WorkbookSheet* sheet = nullptr;
    int row = 0;
    std::vector<int> columns;
};

// The first row, in the first sheet holding one, among the first
// kSheetHeaderRows that carries a needed header. Refused (ValidationError)
// naming every needed header it lacks, with the headers taken for it:
// "<list> tidak diambil: kolom berikut tidak ada di baris judul file ...".
SheetHeader findSheetHeader(const std::vector<WorkbookSheet>& sheets, const std::vector<SheetHeaderColumn>& wanted,
                            const QString& list);

}  // namespace bx
