/*
 * Checks the printed assembling note. A company row is written, and a two-parcel assembling of
 * three materials is saved. assemblingNotePrint then rebuilds the note from the stored assembling
 * by its number, and the test checks the layout name, one row per material, the unit-cost and
 * total captions, and the paginated text against a golden file. A number that was never stored
 * makes the print throw report::ReportError.
 */
#include "production/assembling_print.h"
#include "assembling_fixture.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"

using namespace bx;
using namespace bx::test;

namespace {

class AssemblingNote : public AssemblingTest {};

// Two parcels of 2 Sirup (4,000), 1 DUS Biskuit (6,000) and 3 Pita (751.50):
// total 10,751.50, unit cost 5,375.75.
TEST_F(AssemblingNote, TheNotePrintsTheStoredAssembling) {
    // The company row is written before the print, so the golden text is taken with this company
    // present.
    db().exec(
        QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) VALUES "
                       "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang', '024-3560001', '-')"));
    Assembling doc = parcel(2, {material("M1", 2), material("M2", 1, "DUS"), material("M4", 3)});
    doc.noRef = QStringLiteral("SPK-7");
    const SavedAssembling saved = saveAssembling(db(), doc);
    // The note is read back by the saved number, not from doc, so every figure on it comes from
    // the stored rows.
    const report::DocumentPrint p = assemblingNotePrint(db(), saved.nomor);
    EXPECT_EQ(p.layout.name, QStringLiteral("CtkProduksi"));
    EXPECT_EQ(p.rows.size(), 3);
    // Label26 carries the unit cost, 10,751.50 / 2 parcels = 5,375.75, and Label17 carries the
    // total.
    EXPECT_EQ(p.layout.item(QStringLiteral("Label26")).caption, QStringLiteral("5,375.75"));
    EXPECT_EQ(p.layout.item(QStringLiteral("Label17")).caption, QStringLiteral("10,751.50"));
    expectGoldenText(QStringLiteral("tests/production/golden/CtkProduksi.txt"),
                     report::dumpText(report::paginate(p.layout, p.rows.copy())));
}

TEST_F(AssemblingNote, ANumberNotStoredIsRefused) {
    EXPECT_THROW(assemblingNotePrint(db(), QStringLiteral("PP0324A19999")), report::ReportError);
}

}  // namespace
