// The assembling groups' screens and the recurring templates' list driven as
// a bookkeeper would: a group added, edited, made inactive and active again;
// an assembling stored as a template, loaded again and a template deleted.
#include "assembling_fixture.h"
#include "core/ui/screen_registry.h"
#include "masterdata/ui/item_line_grid.h"
#include "platform/ui/line_grid.h"
#include "production/ui/dassembling.h"
#include "production/ui/production_screens.h"
#include "production/ui/produksi.h"
#include "production/ui/rassembling.h"
#include "support/checked.h"
#include "support/open_windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

// Registers the production screens so tests can open them by name. TearDown closes every window
// still open, reporting to the message recorder, before the base teardown runs.
class GroupScreens : public AssemblingTest {
protected:
    void SetUp() override {
        AssemblingTest::SetUp();
        registerProductionScreens(db());
    }
    void TearDown() override {
        closeOpenWindows(messages);
        AssemblingTest::TearDown();
    }
    static QPushButton* buttonOf(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }
    static QLineEdit* boxOf(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
    // A grid's rows as "No|Nama Group".
    static QStringList rowsOf(const QTableWidget* grid) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, 1)->text() + "|" + grid->item(r, 2)->text();
        return out;
    }
    void addTemplate(const QString& nomor, const QString& ket, double jumlah,
                     const std::vector<AssemblingLine>& lines) {
        // Writes a template straight into the tables without the screens. It adds a header for
        // product PRC with a total of 1, and one detail row per line, each with barcode 'LAMA'.
        db().exec(QStringLiteral("INSERT INTO hrassembling (nomor, keterangan, kode, nama, jumlah, satuan, total) "
                                 "VALUES (?, ?, 'PRC', 'Parcel', ?, 'PCS', 1)"),
                  {nomor, ket, jumlah});
        for (const AssemblingLine& l : lines)
            db().exec(QStringLiteral("INSERT INTO drassembling (nomor, kode, nama, jumlah, satuan, harga, total, "
                                     "barcode) VALUES (?, ?, ?, ?, ?, ?, ?, 'LAMA')"),
                      {nomor, l.kode, l.nama, l.jumlah, l.satuan, l.harga, l.total});
    }
    static QTreeWidgetItem* entry(RAssembling* r, const QString& nomor) {
        // Matches the number exactly in column 0 and gives null when it is not listed.
        const auto found = r->list()->findItems(nomor, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    static void click(RAssembling* r, const QString& nomor) {
        QTreeWidgetItem* item = entry(r, nomor);
        // A failed assertion here returns only from this helper, so the test carries on.
        ASSERT_NE(item, nullptr);
        r->list()->setCurrentItem(item);
        // Calls showTemplate directly with the item, as a click on it would, to fill the number
        // box and the line grid.
        r->showTemplate(item);
    }
    Produksi* produksi() { return qobject_cast<Produksi*>(openScreen(QStringLiteral("Produksi"))); }
    RAssembling* ambilRecurring(Produksi* p) {
        // Command2 is "Ambil Recurring". The recurring list is then found among the open
        // instances.
        EXPECT_TRUE(buttonOf(p, "Command2")->isEnabled());
        buttonOf(p, "Command2")->click();
        return qobject_cast<RAssembling*>(openInstance(QStringLiteral("RAssembling")));
    }
};

TEST_F(GroupScreens, AGroupIsAddedEditedDeactivatedAndActivatedAgain) {
    db().exec("INSERT INTO gassembling (nama) VALUES ('Zaitun'), ('Apel'), ('Mangga')");
    // Apel's status 't' keeps it off the active list, so the active rows are Zaitun and Mangga,
    // with ids 1 and 3.
    db().exec("UPDATE gassembling SET status = 't' WHERE nama = 'Apel'");
    auto* list = qobject_cast<Dassembling*>(openScreen(QStringLiteral("dassembling")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(bx::test::childOf<QLabel>(list, "Label1")->text(), QStringLiteral("DAFTAR GROUP ASSEMBLING"));
    // The running number follows the list, not the ids (1, 3).
    EXPECT_EQ(rowsOf(list->grid()), (QStringList{"1|Zaitun", "2|Mangga"}));
    EXPECT_EQ(list->grid()->item(1, 1)->textAlignment(), int(Qt::AlignCenter));

    buttonOf(list, "Command1")->click();
    Isigroupassembling* form = list->form();
    ASSERT_NE(form, nullptr);
    // A new-group form hides the update button and the inactive check box.
    EXPECT_FALSE(buttonOf(form, "Command3")->isVisible());
    EXPECT_FALSE(bx::test::childOf<QCheckBox>(form, "Check1")->isVisible());
    buttonOf(form, "Command1")->click();
    // A save with an empty name stops with this message.
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data masih kosong, silahkan dilengkapi terlebih dahulu !"));
    QTest::keyClicks(boxOf(form, "Text1"), QStringLiteral("Zaitun"));
    buttonOf(form, "Command1")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data berhasil disimpan!"));
    // After a save the name box is emptied for the next group.
    EXPECT_TRUE(boxOf(form, "Text1")->text().isEmpty());
    // The same name twice: two groups.
    EXPECT_EQ(rowsOf(list->grid()), (QStringList{"1|Zaitun", "2|Mangga", "3|Zaitun"}));
    form->close();

    // The edit: no new-group button; " Tidak Aktif" moves it to the other list.
    list->grid()->setCurrentCell(1, 1);
    // Command2 opens the edit form on the current row, row 1, which is Mangga.
    buttonOf(list, "Command2")->click();
    form = list->form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(bx::test::childOf<QLabel>(form, "Label1")->text(), QStringLiteral("EDIT DATA GROUP ASSEMBLING"));
    EXPECT_EQ(boxOf(form, "Text1")->text(), QStringLiteral("Mangga"));
    EXPECT_FALSE(buttonOf(form, "Command1")->isVisible());
    EXPECT_TRUE(buttonOf(form, "Command3")->isVisible());
    boxOf(form, "Text1")->setText(QStringLiteral("Mangga Harum"));
    bx::test::childOf<QCheckBox>(form, "Check1")->setChecked(true);
    buttonOf(form, "Command3")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Update data berhasil!"));
    // Flushes deferred deletes so that the form, which closed after the update, is gone and form()
    // gives null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(list->form(), nullptr);
    // Mangga Harum has left the active list, and the numbers close up to 1 and 2.
    EXPECT_EQ(rowsOf(list->grid()), (QStringList{"1|Zaitun", "2|Zaitun"}));

    buttonOf(list, "Command3")->click();
    GroupAssTA* inactive = list->inactive();
    ASSERT_NE(inactive, nullptr);
    // Command3 opened the inactive list, which runs in id order: Apel (id 2) before Mangga Harum
    // (id 3).
    EXPECT_EQ(rowsOf(inactive->grid()), (QStringList{"1|Apel", "2|Mangga Harum"}));
    inactive->grid()->setCurrentCell(1, 1);
    buttonOf(inactive, "Command1")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data berhasil diaktifkan !"));
    EXPECT_EQ(rowsOf(inactive->grid()), (QStringList{"1|Apel"}));
    // The reactivated group returns to the active list in its id place, between Zaitun (id 1) and
    // the second Zaitun (id 4).
    EXPECT_EQ(rowsOf(list->grid()), (QStringList{"1|Zaitun", "2|Mangga Harum", "3|Zaitun"}));
    // The second click activates the one group left, Apel.
    buttonOf(inactive, "Command1")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data berhasil diaktifkan !"));
    // The list now empty: nothing to activate.
    buttonOf(inactive, "Command1")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tidak ada data !"));
    // The no-data message carries no title.
    EXPECT_EQ(lastOf(messages.messages()).title, QString());
}

TEST_F(GroupScreens, TheTemplateListBeforeAClickAndAfterTheLastDelete) {
    addTemplate("PP0324A10002", "Parcel buah", 1, {material("M1", 1, "PCS", 2000)});
    // Inserted out of number order, so the list's sorting can be seen.
    addTemplate("PP0324A10001", "Paket sembako", 1, {material("M3", 1, "PCS", 1500)});
    Produksi* p = produksi();
    RAssembling* r = ambilRecurring(p);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Daftar Assembling Berulang (Recurring)"));
    // Before any search, the first row shows the unit in column 5.
    EXPECT_EQ(r->list()->topLevelItem(0)->text(5), QStringLiteral("PCS"));
    for (const char* name : {"Command1", "Command2"}) {
        buttonOf(r, name)->click();
        // Load (Command1) and delete (Command2) both stop with this message until a template is
        // shown.
        EXPECT_EQ(messages.lastText(), QStringLiteral(" Pilih Data terlebih dahulu ... ")) << name;
    }
    // A search with no match empties the list; an empty one lists all by number, without the unit.
    QLineEdit* search = boxOf(r, "Text2");
    QTest::keyClicks(search, QStringLiteral("keranjang"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(r->list()->topLevelItemCount(), 0);
    // The search box is emptied after each search, and the load button stays enabled over an empty
    // list.
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_TRUE(buttonOf(r, "Command1")->isEnabled());
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(r->list()->topLevelItemCount(), 2);
    // Sorted by number, 10001 comes first although it was inserted second.
    EXPECT_EQ(r->list()->topLevelItem(0)->text(0), QStringLiteral("PP0324A10001"));
    EXPECT_EQ(r->list()->topLevelItem(0)->text(5), QString());

    // The delete takes the template shown, header and lines.
    click(r, "PP0324A10001");
    EXPECT_EQ(boxOf(r, "Text1")->text(), QStringLiteral("PP0324A10001"));
    EXPECT_EQ(r->grid()->item(0, 2)->text(), QStringLiteral("M3"));
    // The shown template's line has code M3 and price 1,500.00, formatted with thousands
    // separators.
    EXPECT_EQ(r->grid()->item(0, 6)->text(), QStringLiteral("1,500.00"));
    messages.answerNext(Answer::No);
    buttonOf(r, "Command2")->click();
    // Answering No keeps both templates.
    EXPECT_EQ(rowCount(db(), "hrassembling"), 2);
    messages.answerNext(Answer::Yes);
    buttonOf(r, "Command2")->click();
    EXPECT_EQ(lastOf(messages.questions()).text, QStringLiteral("Anda Ingin Menghapus data Recurring ini ?"));
    // Answering Yes removes the header and its lines, so only 10002's lines remain.
    EXPECT_EQ(queryLines(db(), "SELECT nomor FROM drassembling"), (std::vector<QString>{"PP0324A10002"}));
    click(r, "PP0324A10002");
    messages.answerNext(Answer::Yes);
    buttonOf(r, "Command2")->click();
    EXPECT_EQ(r->list()->topLevelItemCount(), 0);
    // With the last template deleted, both load and delete are disabled.
    EXPECT_FALSE(buttonOf(r, "Command1")->isEnabled());
    EXPECT_FALSE(buttonOf(r, "Command2")->isEnabled());
    EXPECT_EQ(rowCount(db(), "drassembling"), 0);
}

// A parcel assembled and stored as a template; later the template is loaded
// over a longer document at today's costs and saved as a new assembling.
TEST_F(GroupScreens, AnAssemblingStoredLoadedAndSavedAgain) {
    // Gives M1 a barcode in barang so that a loaded line can be seen taking it instead of the
    // template's 'LAMA'.
    db().exec("UPDATE barang SET BARCODE = '8991111' WHERE kode = 'M1'");
    addTemplate("PP0324A10007", "Parcel besar", 3,
                {material("M1", 1, "PCS", 2000), material("M3", 1, "PCS", 1500), material("M4", 4, "PCS", 250)});
    // MX is not an item in barang, so loading this template must fail.
    addTemplate("PP0324A10008", "Parcel hilang", 1, {material("M1", 1, "PCS", 2000), material("MX", 1)});
    Produksi* p = produksi();
    LineGrid* grid = p->lines()->grid();
    RAssembling* r = ambilRecurring(p);
    ASSERT_NE(r, nullptr);
    click(r, "PP0324A10007");
    buttonOf(r, "Command1")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Load closes the recurring list, which is gone once deferred deletes are flushed, and puts
    // the three template lines into the document.
    EXPECT_EQ(openInstance(QStringLiteral("RAssembling")), nullptr);
    EXPECT_EQ(p->lines()->lines().size(), 3u);

    // A material gone: nothing loaded, the document readied and empty, the list open.
    r = ambilRecurring(p);
    click(r, "PP0324A10008");
    buttonOf(r, "Command1")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Barang dengan kode :MX TIDAK ADA, ulangi proses dari awal.."));
    EXPECT_TRUE(p->lines()->lines().empty());
    EXPECT_TRUE(boxOf(p, "Text3")->text().isEmpty());
    // After the failure the list stays open for another pick.
    EXPECT_NE(openInstance(QStringLiteral("RAssembling")), nullptr);

    // The long one again, then a short one over it: no row of the long one stays.
    click(r, "PP0324A10007");
    // Loads the three-line template again, so the later one-line load must clear the rows it
    // leaves behind.
    buttonOf(r, "Command1")->click();
    db().exec(
        "INSERT INTO hrassembling (nomor, keterangan, kode, nama, jumlah, satuan, total) "
        "VALUES ('PP0324A10009', 'Parcel kecil', 'PRC', 'Parcel', 2, 'PCS', 4000)");
    db().exec(
        "INSERT INTO drassembling (nomor, kode, nama, jumlah, satuan, harga, total, barcode) "
        "VALUES ('PP0324A10009', 'M1', 'Sirup', 2, 'PCS', 2000, 4000, 'LAMA')");
    // Raises M1's cost after the template was stored, so the loaded price follows the item's
    // current hpp and not the template's 2,000.
    db().exec("UPDATE barang SET hpp = 2100 WHERE kode = 'M1'");
    r = ambilRecurring(p);
    click(r, "PP0324A10009");
    buttonOf(r, "Command1")->click();
    const std::vector<ItemLineGrid::Line> lines = p->lines()->lines();
    ASSERT_EQ(lines.size(), 1u);
    // Grid rows count from 1 here, as the price read from row 1 shows. Row 2's code is empty, so
    // nothing of the three-line load is left.
    EXPECT_TRUE(grid->cell(2, ItemLineGrid::ColKode).isEmpty());
    EXPECT_EQ(lines[0].barcode, QStringLiteral("8991111"));
    // 2 x 2,100 = 4,200; per parcel 4,200 / 2 = 2,100.
    EXPECT_EQ(grid->cell(1, ItemLineGrid::ColHarga), QStringLiteral("2,100.00"));
    EXPECT_EQ(boxOf(p, "txttotal")->text(), QStringLiteral("4,200.00"));
    EXPECT_EQ(boxOf(p, "Text7")->text(), QStringLiteral("2,100.00"));
    EXPECT_EQ(boxOf(p, "txtket")->text(), QStringLiteral("Parcel kecil"));
    EXPECT_EQ(boxOf(p, "Text5")->text(), QStringLiteral("2"));
    // A loaded template sets the reference to "-".
    EXPECT_EQ(boxOf(p, "txtref")->text(), QStringLiteral("-"));

    // Saved with "Proses": "Simpan Recurring" enabled, "Ambil Recurring" not.
    EXPECT_FALSE(buttonOf(p, "Command3")->isEnabled());
    messages.answerNext(Answer::Yes);
    buttonOf(p, "cmdsimpan")->click();
    // The Yes answers the save's confirming question.
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    const QString nomor = boxOf(p, "txtnomor")->text();
    // The stored line keeps the barcode taken from barang.
    EXPECT_EQ(queryLines(db(), "SELECT barcode FROM dproduksi"), (std::vector<QString>{"8991111"}));
    EXPECT_TRUE(buttonOf(p, "Command3")->isEnabled());
    EXPECT_FALSE(buttonOf(p, "Command2")->isEnabled());
    // Cleared so that the next message can only come from Command3.
    messages.clear();
    buttonOf(p, "Command3")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    EXPECT_FALSE(buttonOf(p, "Command3")->isEnabled());
    // The new template is filed under the saved document's number, with its note and a total of
    // 4,200 (2 x 2,100).
    EXPECT_EQ(db().scalar("SELECT keterangan FROM hrassembling WHERE nomor = ?", {nomor}).toString(),
              QStringLiteral("Parcel kecil"));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT total FROM hrassembling WHERE nomor = ?", {nomor}).toDouble(), 4200);
    // A new document: "Ambil Recurring" back, "Simpan Recurring" off.
    buttonOf(p, "cmdbaru")->click();
    EXPECT_TRUE(buttonOf(p, "Command2")->isEnabled());
    EXPECT_FALSE(buttonOf(p, "Command3")->isEnabled());
}

}  // namespace
