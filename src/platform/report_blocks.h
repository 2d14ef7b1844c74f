#pragma once
// The blocks every printed document is made of: the company header, rows of
// captions and values (the document and its party), the line table, the
// totals footer and the signature row. A print declares its own captions and
// label names as data and hands them to the blocks, so the shape of a
// document is written once:
//
//   report::LayoutBuilder b(QStringLiteral("rjualreport"));
//   b.documentField(QStringLiteral("nomor")).paper(report::Paper::a4()).pageHeader();
//   report::companyHeader(b, {QStringLiteral("Label26"), QStringLiteral("Label27"), QStringLiteral("Retur Penjualan"),
//                             QStringLiteral("Label1")});
//   report::cellRows(b, {{{QStringLiteral("Nomor Trans."), kCaption}, {{}, kValue, QStringLiteral("Label2")}}});
//   report::lineTable(b, report::goodsColumns({190, 22, 18}));
//   report::totalsFooter(b, kFootCaption, kFootValue, {{QStringLiteral("Total"), QStringLiteral("Label17")}});
//   report::signatureRow(b, {{{QStringLiteral("Disiapkan,")}, {QStringLiteral("Disetujui,")}}});
#include "platform/report_data.h"
#include "platform/report_layout.h"

#include <QVariant>
#include <functional>
#include <vector>

namespace bx::report {

// A document's print as the preview takes it: the layout with the document's
// captions set, its rows, and the title of the preview window.
struct DocumentPrint {
    Layout layout;
    RowSet rows;
    QString caption;
};

// A text of a block: a fixed caption, or (with `label`) a label a run fills
// or renames through Layout::setCaption.
struct Cell {
    QString caption;
    Col col;
    QString label = {};
    bool bold = false;
    bool hidden = false;
};

// Where the document's title stands in the company header.
enum class TitleAt {
    Right,     // at the right of the company's name, "Halaman : n dari m" under it, a rule below
    Centered,  // centred on a row of its own under the address
    None,      // no title: the company's name over its address
};

// The company's name (bold) over its address. `nameLabel` and `addressLabel`
// name the labels a run fills, or with `fromRows` the row columns that hold
// them. `phoneLabel`, when given, adds a row for the company's telephone.
struct CompanyHeader {
    QString nameLabel;
    QString addressLabel;
    QString title = {};
    QString titleLabel = {};  // empty: the title is a fixed text
    TitleAt titleAt = TitleAt::Right;
    QString phoneLabel = {};
    bool fromRows = false;
};
LayoutBuilder& companyHeader(LayoutBuilder& b, const CompanyHeader& header);

// Where a document's head rows print: a caption and its value at the left,
// a second pair at the right.
struct HeadColumns {
    Col caption;
    Col value;
    Col caption2;
    Col value2;
};

// A head row: `caption` and the label `label` (no value when empty) at the
// left and, when `caption2` is given, it and the label `label2` at the right.
std::vector<Cell> headRow(const HeadColumns& cols, const QString& caption, const QString& label,
                          const QString& caption2 = {}, const QString& label2 = {});

// One row of 5 mm per entry, its cells in the given order.
LayoutBuilder& cellRows(LayoutBuilder& b, const std::vector<std::vector<Cell>>& rows);

// The head of a stored document's note: the company header (labels Label20,
// Label21, Label56) titled `title`, then "Nomor Trans." (Label2) beside
// "Tanggal " (Label4) and `refCaption` (Label36) beside "Keterangan" (Label48)
// in `columns`; noteHeadCaptions fills them from the company and the stored
// header (a date as "dd/MM/yyyy").
LayoutBuilder& noteHead(LayoutBuilder& b, const HeadColumns& columns, const QString& title, const QString& refCaption);
struct NoteHeadValues {
    QString nama, alamat, telepon;  // the company's
    QVariant nomor, tanggal, noRef, ket;
};
void noteHeadCaptions(Layout& layout, const NoteHeadValues& values);

// A column of the line table. `column` is the row column a line prints
// (empty: `fixed` is printed on every line); `heading` stands over it (none
// when empty), as a label named `headingLabel` where a run hides it.
struct LineColumn {
    QString heading;
    QString column;
    Col col;
    Format format = Format::Text;  // Standard prints as money, right-aligned
    QString name = {};             // the line item's name (a run hides it with its heading)
    QString headingLabel = {};
    QString fixed = {};
};

// Headings (in the current band) between two rules, one detail row of the
// columns, and the rule that opens the report footer, which stays selected.
LayoutBuilder& lineTable(LayoutBuilder& b, const std::vector<LineColumn>& columns);

// The goods table of the trading documents: Kode Barang, Nama Barang (the
// rest of the width), Jumlah, Satuan, the unit price and the line total, the
// items named Text1 to Text6; amounts hold 999,999,999,999.99 whole.
struct GoodsTable {
    double width;  // from the left margin to the end of the total column
    double kodeWidth;
    double satuanWidth;
    QString kodeHeading = QStringLiteral("Kode Barang");
    QString priceHeading = QStringLiteral("Hrg Satuan");
    QString priceLabel = {};  // the labels of the price and total headings, where a run hides prices
    QString totalLabel = {};
    QString priceColumn = QStringLiteral("harga");
    double discountWidth = 0;  // a discount column ("disc", Text7) before the total, without heading
};
std::vector<LineColumn> goodsColumns(const GoodsTable& table);

// Rows of the totals footer: the caption (a label when `captionLabel` is
// given) and the value label `value`, each in its own column; `before` are
// further cells on the row, at its left.
struct TotalRow {
    QString caption;
    QString value;
    QString captionLabel = {};
    bool bold = false;
    std::vector<Cell> before = {};
};
LayoutBuilder& totalsFooter(LayoutBuilder& b, Col caption, Col value, const std::vector<TotalRow>& rows);

// One signature: its caption over a bracketed blank. `captionLabel` names a
// caption a run changes; `blankLabel` puts a label a run fills (the user's
// name) in place of the brackets; `under`, when set, places the items under
// the caption itself.
struct Signature {
    QString caption;
    QString captionLabel = {};
    QString blankLabel = {};
    std::function<void(LayoutBuilder&, Col)> under = {};
};

// The signatures side by side in equal parts of `width` (the print width when
// 0), in the report footer: `gapBefore` mm of room, the captions, `gapBetween`
// mm for the signing, the blanks. With `numbered` the captions are labels
// Ttd1, Ttd2, ... and the blanks Kurung1, Kurung2, ...
struct SignatureRow {
    std::vector<Signature> signatures;
    double gapBefore = 4;
    double gapBetween = 12;
    double width = 0;
    QString blank = QStringLiteral("(                              )");
    bool numbered = false;
};
LayoutBuilder& signatureRow(LayoutBuilder& b, const SignatureRow& row);

// The three signatures of the reports and the journal slip across the print
// width: 8 mm of room, the captions (labels Ttd1..Ttd3), 15 mm for signing,
// the wide bracketed blanks (labels Kurung1..Kurung3).
LayoutBuilder& threeSignatures(LayoutBuilder& b, const QString& first, const QString& second, const QString& third);

// Captions from stored values: NULL prints as an empty text, an amount as
// 0.00; an ISO date shows as "dd/MM/yyyy", any other text as stored.
QString captionOf(const QVariant& value);
QString amountCaption(const QVariant& value);
QString dateCaption(const QVariant& value);

}  // namespace bx::report
