/*
 * Finds a list's header row and the column of each wanted header. findSheetHeader walks the sheets
 * in order and each sheet's rows up to kSheetHeaderRows, asks sheetHeaderColumnsAt for each row's
 * matches, and takes the first row that holds any needed header. Both compare through
 * sheetHeaderKey. Every needed header that row lacks goes into one ValidationError, so a result
 * comes back only when all needed headers share that row.
 */
#include "platform/sheet_header.h"

#include "platform/errors.h"

namespace bx {
namespace {

// Column 0 stands for not found, since sheet columns start at 1. The main header's key is tried
// before the alternatives, so the main header wins even where an alternative comes earlier in the
// row.
std::vector<int> sheetHeaderColumnsAt(const WorkbookSheet& sheet, int row,
                                      const std::vector<SheetHeaderColumn>& wanted) {
    std::vector<int> found(wanted.size(), 0);
    const auto cells = sheet.cells.find(row);
    if (cells == sheet.cells.end()) return found;
    for (size_t w = 0; w < wanted.size(); ++w) {
        QStringList keys{sheetHeaderKey(wanted[w].header)};
        for (const QString& a : wanted[w].alternatives) keys << sheetHeaderKey(a);
        for (const QString& key : keys) {
            for (const auto& [column, value] : cells->second)
                if (value.typeId() == QMetaType::QString && sheetHeaderKey(value.toString()) == key) {
                    found[w] = column;
                    break;
                }
            if (found[w]) break;
        }
    }
    return found;
}

}  // namespace

QString sheetHeaderKey(const QString& header) {
    QString key;
    for (QChar c : header.toLower())
        if (c.isLetterOrNumber()) key += c;
    return key;
}

SheetHeader findSheetHeader(const std::vector<WorkbookSheet>& sheets, const std::vector<SheetHeaderColumn>& wanted,
                            const QString& list) {
    SheetHeader best;
    for (const WorkbookSheet& sheet : sheets) {
        for (const auto& [row, cells] : sheet.cells) {
            // Rows come in ascending order, so the first row past the limit ends this sheet.
            if (row > kSheetHeaderRows) break;
            std::vector<int> found = sheetHeaderColumnsAt(sheet, row, wanted);
            bool any = false;
            // One needed header is enough to take the row; the others are checked below. If
            // `wanted` has no needed header, no row is ever taken and the result has no sheet.
            for (size_t w = 0; w < wanted.size(); ++w) any = any || (wanted[w].needed && found[w] > 0);
            if (any) {
                best = {&sheet, row, std::move(found)};
                break;
            }
        }
        if (best.sheet) break;
    }
    QStringList missing;
    for (size_t w = 0; w < wanted.size(); ++w)
        if (wanted[w].needed && (!best.sheet || best.columns[w] == 0))
            missing << QStringLiteral("- \"%1\" (atau: %2)")
                           .arg(wanted[w].header, wanted[w].alternatives.join(QStringLiteral(", ")));
    if (!missing.isEmpty())
        throw ValidationError(QStringLiteral("%1 tidak diambil: kolom berikut tidak ada di baris judul file (%2 baris "
                                             "pertama):\n%3\nTidak ada yang disimpan.")
                                  .arg(list)
                                  .arg(kSheetHeaderRows)
                                  .arg(missing.join(QLatin1Char('\n'))));
    return best;
}

}  // namespace bx
