#pragma once
// The common frame of the report layouts: in the page header the company
// name, the report's title, the period and "Halaman : n dari m"; in the report
// footer the three signature captions. Every report layout starts from
// reportLayout() and ends with .apply(signatures).
//
//   Layout rjurnal() {
//       return reportLayout("rjurnal", {"Laporan Jurnal Harian"})
//           .row().text("No. Perkiraan", {0, 30}).text("Debet", {120, 30, Align::Right}).line()
//           .detail().row().field("perkiraan", {0, 30}).money("debet", {120, 30})
//           .reportFooter().row().text("Total", {90, 25}).sum("debet", {120, 30})
//           .apply(signatures)
//           .build();
//   }
#include "platform/report_layout.h"

namespace bx {
class Database;
}

namespace bx::reports {

using report::Align;
using report::Col;
using report::Format;
using report::Layout;
using report::LayoutBuilder;

struct FrameOptions {
    QString title;       // printed after "Nama Laporan       :"
    bool period = true;  // the "Periode" row with its two dates
    QString companyCaption = QStringLiteral("Nama Perusahaan :");
    report::Paper paper = report::Paper::a4();
    bool landscape = false;
};

// Names of the frame's labels that a run sets.
inline const QString kCompanyLabel = QStringLiteral("Label2");
inline const QString kTitleLabel = QStringLiteral("Label4");
inline const QString kFromLabel = QStringLiteral("Label6");
inline const QString kToLabel = QStringLiteral("Label8");
inline const QString kPageLabel = QStringLiteral("Halaman");

// A builder with the paper set and the frame's page-header rows added; the
// page header stays selected, so the column headings follow directly.
LayoutBuilder reportLayout(const QString& name, const FrameOptions& options);

// The report footer's three signature captions, each over its bracketed blank.
void signatures(LayoutBuilder& builder);

// A group level of items by inventory account (`perkiraan_barang`,
// `deskripsi_barang`) whose header prints "GRUP :" and the account's name
// in bold; the group header stays selected.
void itemGroupHeader(LayoutBuilder& builder);

// Sets the run-time captions of the frame: the company name (from the
// company record) and, when the layout has a period, the two date texts.
void setFrameCaptions(Layout& layout, Database& db, const QString& fromText = {}, const QString& toText = {});

}  // namespace bx::reports
