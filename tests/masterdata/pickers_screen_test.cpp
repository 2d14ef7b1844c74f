// The item, customer and supplier pickers driven by their keys through test
// callers: searches, the row handed back, refusals, and that each request
// serves its own caller only.
#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "masterdata/ui/party_entry.h"
#include "masterdata_fixture.h"
#include "picker_callers.h"
#include "support/checked.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// Looks up a child of a picker or screen by its object name, typed as a line edit unless another
// widget type is given; findChild yields null when no child of that name and type exists.
template <typename W = QLineEdit>
W* pickersChild(QWidget* w, const char* name) {
    return w->findChild<W*>(QLatin1String(name));
}

// Reads column 1, which these tests treat as the code, from every row the model holds now; with a
// paging model that is only the rows fetched so far, not every row in the table.
QStringList listedCodes(MasterPicker* picker) {
    QStringList out;
    for (int r = 0; r < picker->model()->rowCount(); ++r) out << picker->model()->rowAt(r)[1];
    return out;
}

// The code of the highlighted row, or an empty string when currentRow gives null, as it can with
// nothing highlighted.
QString current(MasterPicker* picker) {
    const auto* row = picker->currentRow();
    return row ? (*row)[1] : QString();
}

// Four items, one of them inactive (BRS-009), so the tests can check that inactive items stay out
// of both the opening list and every search.
class PickerScreen : public DbTest {
protected:
    // Login state is reset first, so a cashier flag left on by an earlier test cannot change which
    // columns a picker shows.
    void SetUp() override {
        resetLoginState();
        // BRS-001 has a distinct price on each tier (jual 14,700, jual1 14,300, jual2 14,100, hpp
        // 12,800), so a test can tell from the price handed back which option was checked.
        addItem(db(), {.kode = QStringLiteral("BRS-001"),
                       .nama = QStringLiteral("Beras Pandan Wangi"),
                       .nunit = QStringLiteral("KG"),
                       .bunit = QStringLiteral("KARUNG"),
                       .konversi = 25,
                       .jumlah_akhir = 1000,
                       .hpp = 12800,
                       .harga_beli = 12900,
                       .harga_jual = 14700,
                       .harga_jual1 = 14300,
                       .harga_jual2 = 14100});
        // BRS-002 holds 750.5 in the warehouse and 12 in the shop window, giving the total of
        // 762.5 checked in the column test.
        addItem(db(), {.kode = QStringLiteral("BRS-002"),
                       .nama = QStringLiteral("Beras Rojolele"),
                       .nunit = QStringLiteral("KG"),
                       .bunit = QStringLiteral("KARUNG"),
                       .konversi = 25,
                       .jumlah_akhir = 750.5,
                       .jumlah_etalase = 12,
                       .hpp = 13500,
                       .harga_beli = 13600,
                       .harga_jual = 15500,
                       .harga_jual1 = 15100,
                       .harga_jual2 = 14900});
        // Only code, name and the inactive status are set; its name "Beras Lama" is searched for
        // below and must not be found.
        addItem(db(), {.kode = QStringLiteral("BRS-009"),
                       .nama = QStringLiteral("Beras Lama"),
                       .status = QStringLiteral("Tidak Aktif")});
        // No units are given here, so only the two rice items carry KG and KARUNG; named "Air
        // ...", it sorts ahead of both rice items by name.
        addItem(db(), {.kode = QStringLiteral("AMN-001"),
                       .nama = QStringLiteral("Air Mineral 600 ml"),
                       .konversi = 24,
                       .jumlah_akhir = 1920,
                       .hpp = 2600,
                       .harga_beli = 2600,
                       .harga_jual = 3000,
                       .harga_jual1 = 2900,
                       .harga_jual2 = 2900});
    }
    // Pickers are top-level windows, so any left open are closed here; without this a picker from
    // one test would still be open in the next.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<MasterPicker*>(w)) w->close();
        // No event loop runs in these tests, so deleteLater calls are carried out here explicitly
        // rather than left pending.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetLoginState();
        clock::clearFixed();
    }
    // A single Return press, which runs a search in a box or hands the highlighted row back in a
    // list.
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    // Selecting all first makes the typed text replace whatever the box held, so repeated searches
    // never add to the text of an earlier one.
    static void search(MasterPicker* picker, const char* box, const QString& text) {
        auto* edit = pickersChild(picker, box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        enter(edit);
    }
};

}  // namespace

TEST_F(PickerScreen, SearchDownEnterHandsTheHighlightedItemToTheCallersLine) {
    SaleLineCaller caller(db());
    caller.show();
    // Option 2 is the H1 tier: for BRS-002 that is harga_jual1, 15,100, which is why the price
    // cells below read 15,100.00.
    caller.option[2]->setChecked(true);  // "H1"
    // Row 1 of the caller's grid is the line the picked item is written into.
    QPointer<Dbarang3> picker = caller.askItem(1);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Pilih Barang"));
    // Name order puts "Air Mineral" before "Beras Pandan" before "Beras Rojolele"; inactive
    // BRS-009 is missing.
    EXPECT_EQ(listedCodes(picker), (QStringList{"AMN-001", "BRS-001", "BRS-002"}));  // by name, active only
    // Text1 follows the highlighted row, and the first row is highlighted when the picker opens.
    EXPECT_EQ(pickersChild(picker, "Text1")->text(), QStringLiteral("AMN-001"));

    // The name box matches regardless of case: "beras" finds both names that start "Beras".
    search(picker, "Text2", QStringLiteral("beras"));
    EXPECT_EQ(listedCodes(picker), (QStringList{"BRS-001", "BRS-002"}));
    // A search that finds rows moves focus into the list, so Down and Enter work at once.
    EXPECT_EQ(picker->focusWidget(), picker->list());
    EXPECT_EQ(pickersChild(picker, "Text1")->text(), QStringLiteral("BRS-001"));
    // Down moves the highlight from BRS-001 to BRS-002, and the code and name boxes follow it.
    QTest::keyClick(picker->list(), Qt::Key_Down);
    EXPECT_EQ(pickersChild(picker, "Text1")->text(), QStringLiteral("BRS-002"));
    EXPECT_EQ(pickersChild(picker, "Text3")->text(), QStringLiteral("Beras Rojolele"));
    enter(picker->list());
    // The picker may delete itself once it has handed back, so deferred deletes are run before it
    // is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Either outcome counts: the picker is deleted, or it is still alive but hidden.
    EXPECT_TRUE(!picker || !picker->isVisible());
    EXPECT_EQ(caller.grid->cell(1, 1), QStringLiteral("BRS-002"));
    EXPECT_EQ(caller.grid->cell(1, 2), QStringLiteral("Beras Rojolele"));
    EXPECT_EQ(caller.grid->editor(4)->text(), QStringLiteral("KG"));
    ASSERT_EQ(caller.List1->count(), 2);
    // The caller's unit list offers both units of BRS-002, and the grid's unit editor starts on
    // the small one.
    EXPECT_EQ(caller.List1->item(0)->text(), QStringLiteral("KG"));  // the small unit first
    EXPECT_EQ(caller.List1->item(1)->text(), QStringLiteral("KARUNG"));
    EXPECT_EQ(caller.grid->cell(1, 5), QStringLiteral("15,100.00"));
    EXPECT_EQ(caller.grid->cell(1, 6), QStringLiteral("15,100.00"));
    EXPECT_EQ(caller.grid->cell(1, 8), QStringLiteral("15,100.00"));
    // The quantity starts at 1, and htotalRuns of 1 shows the caller's total was recomputed once
    // for this pick.
    EXPECT_EQ(caller.grid->editor(3)->text(), QStringLiteral("1"));
    EXPECT_EQ(caller.htotalRuns, 1);
}

namespace {

// A quantity column shows 999,999.99 whole (the text and the cell's margins
// of 3 px a side), and the list is wide enough for every column shown, so
// none is squeezed into a scroll.
void expectQuantitiesWhole(Dbarang3* picker, std::initializer_list<int> columns) {
    const QTableView* list = picker->list();
    // The 6 covers the 3 px margin on each side: text 60 px wide needs a column of at least 66.
    const int whole = list->fontMetrics().horizontalAdvance(QStringLiteral("999,999.99")) + 6;
    for (int c : columns) EXPECT_GE(list->horizontalHeader()->sectionSize(c), whole) << c;
    int shown = 0;
    // Only visible columns among the ten count toward the width the list must reserve.
    for (int c = 0; c < 10; ++c)
        if (!list->isColumnHidden(c)) shown += list->horizontalHeader()->sectionSize(c);
    EXPECT_GE(list->minimumWidth(), shown);
}

}  // namespace

TEST_F(PickerScreen, ColumnsFollowTheCashierFlag) {
    {
        // Built with the cashier flag off, as SetUp left it: only code, name and one quantity
        // column, headed "Jumlah", are shown.
        auto picker = std::make_unique<Dbarang3>(db());
        const QHeaderView* header = picker->list()->horizontalHeader();
        EXPECT_EQ(picker->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Jumlah"));
        for (int c : {0, 4, 5, 6, 7, 8, 9}) EXPECT_TRUE(picker->list()->isColumnHidden(c)) << c;
        // The name column is kept about 6250/1200 ≈ 5.2 times as wide as the code column; with the
        // cashier flag on the ratio is 4850/1200 ≈ 4.0.
        EXPECT_NEAR(double(header->sectionSize(2)) / header->sectionSize(1), 6250.0 / 1200, 0.05);
        expectQuantitiesWhole(picker.get(), {3});
        // Quantities to two decimals, no separators, no trailing zeros.
        const int row = listedCodes(picker.get()).indexOf(QStringLiteral("BRS-002"));
        // 750.5 is shown without a trailing zero, 12 without decimals, and the total column holds
        // their sum, 762.5.
        EXPECT_EQ(picker->model()->rowAt(row)[3], QStringLiteral("750.5"));
        EXPECT_EQ(picker->model()->rowAt(row)[4], QStringLiteral("12"));
        EXPECT_EQ(picker->model()->rowAt(row)[5], QStringLiteral("762.5"));
    }
    // The flag is turned on before the second picker is built; the first picker was destroyed at
    // the end of the scope above.
    loginState().cashierMode = true;
    auto picker = std::make_unique<Dbarang3>(db());
    const QHeaderView* header = picker->list()->horizontalHeader();
    // Column 0 and the last two columns carry no heading.
    const QStringList headings{"",      "Kode",    "Nama Barang", "Gudang", "Etalase",
                               "Total", "Stk Min", "Harga Beli",  "",       ""};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(picker->model()->headerData(c, Qt::Horizontal).toString(), headings[c]) << c;
    // With the flag on, the warehouse, shop window and total quantities are all visible, and each
    // must show 999,999.99 whole.
    for (int c : {1, 2, 3, 4, 5}) EXPECT_FALSE(picker->list()->isColumnHidden(c)) << c;
    for (int c : {0, 6, 7, 8, 9}) EXPECT_TRUE(picker->list()->isColumnHidden(c)) << c;
    EXPECT_NEAR(double(header->sectionSize(2)) / header->sectionSize(1), 4850.0 / 1200, 0.05);
    expectQuantitiesWhole(picker.get(), {3, 4, 5});
}

TEST_F(PickerScreen, PickButtonsStartHiddenAndOnlyTheBoundOneIsShown) {
    int jobs = 0;
    // Binding to cmdJobDone makes that button the only pick button shown; jobs counts hand-backs.
    QPointer<Dbarang3> picker = showItemPicker(db(), QStringLiteral("cmdJobDone"), [&jobs](const PickedItem&) {
        ++jobs;
        return Pick::Done;
    });
    for (const QString& name : Dbarang3::pickButtonNames()) {
        auto* pick = picker->findChild<QPushButton*>(name);
        ASSERT_NE(pick, nullptr) << name.toStdString();
        // The '&' marks a keyboard accelerator and is removed before the label is compared.
        EXPECT_EQ(pick->text().remove(QLatin1Char('&')), QStringLiteral("Pilih"));
        EXPECT_EQ(pick->isHidden(), name != QLatin1String("cmdJobDone")) << name.toStdString();
    }
    EXPECT_EQ(Dbarang3::pickButtonNames().size(), 13);
    // "Isi Baru" hidden unless the caller asks; disabled while Isibarang is not registered.
    auto* isiBaru = pickersChild<QPushButton>(picker, "Command1");
    EXPECT_TRUE(isiBaru->isHidden());
    EXPECT_FALSE(isiBaru->isEnabled());
    // The job's finished item takes Enter and a double click too.
    enter(picker->list());
    EXPECT_EQ(jobs, 1);
    std::vector<QString> doubleClicked;
    QPointer<Dbarang3> other = showItemPicker(db(), QStringLiteral("cmdCosting"), [&](const PickedItem& item) {
        doubleClicked.push_back(item.kode);
        return Pick::Done;
    });
    // Resizing lays out the rows so row 2 has a real rectangle to click.
    other->resize(900, 500);
    // Row 2 in name order is BRS-002, and column 2 is its name.
    const QRect cell = other->list()->visualRect(other->model()->index(2, 2));
    // A single click selects the row; the double click then hands that row back, and nothing is
    // handed back before it.
    QTest::mouseClick(other->list()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(other->list()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(doubleClicked, std::vector<QString>{QStringLiteral("BRS-002")});

    int opened = 0;
    // The registered factory counts how often a screen is built and returns a plain widget.
    registerScreen(QStringLiteral("Isibarang"), [&opened] {
        ++opened;
        return new QWidget;
    });
    // The final true asks the picker to show Isi Baru, which is enabled now that Isibarang is
    // registered.
    QPointer<Dbarang3> purchase = showItemPicker(
        db(), QStringLiteral("tbeli"), [](const PickedItem&) { return Pick::Done; }, true);
    auto* isiBaru2 = pickersChild<QPushButton>(purchase, "Command1");
    EXPECT_FALSE(isiBaru2->isHidden());
    ASSERT_TRUE(isiBaru2->isEnabled());
    isiBaru2->click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(purchase->isVisible());  // the picker stays open
    // The opened screen is closed and the registration removed, so later tests again see Isibarang
    // unregistered.
    if (QWidget* screen = openInstance(QStringLiteral("Isibarang"))) screen->close();
    unregisterScreen(QStringLiteral("Isibarang"));
}

// "Isi baru" of a picker asks for a new record even when the entry screen is
// open on a record being corrected.
TEST_F(PickerScreen, IsiBaruOpensTheEntryScreenForANewRecord) {
    addCustomer(db(), QStringLiteral("P-01"), QStringLiteral("Toko Sinar"));
    // Each open of Isipelanggan builds a customer entry screen on the test database.
    registerScreen(QStringLiteral("Isipelanggan"), [this] { return new PartyEntryScreen(db(), PartyKind::Customer); });
    // The setup callback puts the new screen into correction of P-01 before the picker is opened.
    auto* entry = qobject_cast<PartyEntryScreen*>(openScreen(QStringLiteral("Isipelanggan"), [](QWidget* w) {
        static_cast<PartyEntryScreen*>(w)->startCorrection(QStringLiteral("P-01"));
    }));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->correcting());
    QPointer<Dpelanggan2> picker =
        showCustomerPicker(db(), QStringLiteral("cmdpilih"), [](const PickedParty&) { return Pick::Done; });
    auto* isiBaru = pickersChild<QPushButton>(picker, "Command9");
    ASSERT_TRUE(isiBaru->isEnabled());
    isiBaru->click();
    // Isi baru reuses the open entry screen rather than building a second one, and switches it out
    // of correction.
    EXPECT_EQ(openInstance(QStringLiteral("Isipelanggan")), entry);
    EXPECT_FALSE(entry->correcting());
    EXPECT_FALSE(pickersChild<QPushButton>(entry, "cmdsimpan")->isHidden());
    // The picker may already be gone, so it is closed only if the QPointer still holds it.
    if (picker) picker->close();
    entry->close();
    unregisterScreen(QStringLiteral("Isipelanggan"));
}

TEST_F(PickerScreen, ASearchWithoutMatchKeepsTheListAndTheChoice) {
    std::vector<PickedItem> received;
    QPointer<Dbarang3> picker = showItemPicker(db(), QStringLiteral("tjual"), [&received](const PickedItem& i) {
        received.push_back(i);
        return Pick::Done;
    });
    // One Down moves the highlight from AMN-001 to BRS-001, the choice that must survive the
    // failed searches.
    QTest::keyClick(picker->list(), Qt::Key_Down);
    ASSERT_EQ(current(picker), QStringLiteral("BRS-001"));
    // None of the three matches an active name: the first two occur in no name, and "Lama" names
    // only the inactive BRS-009.
    for (const char* text : {"Pak'De", "50%", "Lama"}) {  // "Lama" is inactive
        search(picker, "Text2", QString::fromUtf8(text));
        // The not-found message is shown with no title.
        EXPECT_EQ(messages.lastText(), QStringLiteral("Data Tidak Ditemukan!")) << text;
        EXPECT_EQ(lastOf(messages.messages()).title, QString());
        EXPECT_EQ(listedCodes(picker), (QStringList{"AMN-001", "BRS-001", "BRS-002"})) << text;
        EXPECT_EQ(pickersChild(picker, "Text1")->text(), QStringLiteral("BRS-001"));
        // Focus returns to the search box with the text selected, so typing again replaces it.
        EXPECT_EQ(picker->focusWidget(), pickersChild(picker, "Text2"));
        EXPECT_EQ(pickersChild(picker, "Text2")->selectedText(), QString::fromUtf8(text));
    }
    // By code; then an empty box lists everything again.
    pickersChild<QRadioButton>(picker, "Option1")->setChecked(true);
    // With Option1 checked the box searches codes: "-00" occurs in all three active codes.
    search(picker, "Text2", QStringLiteral("-00"));
    EXPECT_EQ(listedCodes(picker), (QStringList{"AMN-001", "BRS-001", "BRS-002"}));
    // Code search ignores case as well: "brs" finds both BRS codes.
    search(picker, "Text2", QStringLiteral("brs"));
    EXPECT_EQ(listedCodes(picker), (QStringList{"BRS-001", "BRS-002"}));
    pickersChild(picker, "Text2")->clear();
    // Command2 is disabled while the box is empty.
    EXPECT_FALSE(pickersChild<QPushButton>(picker, "Command2")->isEnabled());
    // Enter in the empty box lists every active item again.
    enter(pickersChild(picker, "Text2"));
    EXPECT_EQ(listedCodes(picker), (QStringList{"AMN-001", "BRS-001", "BRS-002"}));
    // No search, failed or not, hands anything back to the caller.
    EXPECT_TRUE(received.empty());
}

TEST_F(PickerScreen, TwoCallersEachGetOnlyTheirOwnPick) {
    SaleLineCaller first(db());
    SaleLineCaller second(db());
    first.show();
    second.show();
    // The second caller prices from hpp; the first keeps its default option, which gives
    // harga_jual (14,700 for BRS-001).
    second.option[0]->setChecked(true);  // "HPP"
    QPointer<Dbarang3> a = first.askItem(1);
    QPointer<Dbarang3> b = second.askItem(1);
    // Each caller gets a picker of its own rather than a shared one.
    ASSERT_NE(a.data(), b.data());
    // The open picker cannot be taken over by a second caller.
    EXPECT_FALSE(a->bind(QStringLiteral("tbeli"), [](const PickedItem&) { return Pick::Done; }));
    // Two Downs in b reach BRS-002, priced at its hpp of 13,500; one Down in a reaches BRS-001 at
    // 14,700.
    QTest::keyClick(b->list(), Qt::Key_Down);
    QTest::keyClick(b->list(), Qt::Key_Down);
    enter(b->list());
    QTest::keyClick(a->list(), Qt::Key_Down);
    enter(a->list());
    EXPECT_EQ(first.grid->cell(1, 1), QStringLiteral("BRS-001"));
    EXPECT_EQ(first.grid->cell(1, 5), QStringLiteral("14,700.00"));
    EXPECT_EQ(second.grid->cell(1, 1), QStringLiteral("BRS-002"));
    EXPECT_EQ(second.grid->cell(1, 5), QStringLiteral("13,500.00"));
    // Each caller's total is recomputed once, for its own pick only.
    EXPECT_EQ(first.htotalRuns, 1);
    EXPECT_EQ(second.htotalRuns, 1);
}

TEST_F(PickerScreen, AHandBackMayRefuseAndTheUserChoosesAgain) {
    const QString finished = QStringLiteral("BRS-001");  // the assembling's finished item
    std::vector<QString> materials;
    QPointer<Dbarang3> picker = showItemPicker(db(), QStringLiteral("cmdproduksi"), [&](const PickedItem& item) {
        // The code is trimmed before comparing, so a padded code is still recognised as the
        // finished item.
        if (item.kode.trimmed() == finished) {
            showMessage(
                QStringLiteral(" Maaf ,Barang yang Anda pilih sama dengan barang yang di hasilkan, "
                               "silahkan pilih yang lain ..."));
            // KeepOpen leaves the picker open with nothing recorded, so the user can choose
            // another row.
            return Pick::KeepOpen;
        }
        materials.push_back(item.kode);
        return Pick::Done;
    });
    // The first Down reaches BRS-001, which is refused; the second reaches BRS-002, which is
    // accepted.
    QTest::keyClick(picker->list(), Qt::Key_Down);
    enter(picker->list());
    EXPECT_TRUE(materials.empty());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral(" Maaf ,Barang yang Anda pilih")));
    QTest::keyClick(picker->list(), Qt::Key_Down);
    enter(picker->list());
    EXPECT_EQ(materials, std::vector<QString>{QStringLiteral("BRS-002")});
}

TEST_F(PickerScreen, AnItemGoneMeanwhileIsNotHandedBack) {
    std::vector<PickedItem> received;
    QPointer<Dbarang3> picker = showItemPicker(db(), QStringLiteral("tjual"), [&received](const PickedItem& i) {
        received.push_back(i);
        return Pick::Done;
    });
    QTest::keyClick(picker->list(), Qt::Key_Down);  // BRS-001
    // The highlighted item is deactivated between highlight and Enter, so the pick re-reads the
    // item rather than trusting the list row.
    db().exec(QStringLiteral("UPDATE barang SET Status = 'Tidak Aktif' WHERE kode = 'BRS-001'"));
    enter(picker->list());
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(picker && picker->isVisible());
    // The refusal comes under the title "Pesan" and names the code; the picker stays open for
    // another choice.
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("BRS-001")));
    // Prices changed meanwhile reach the caller as stored at the pick.
    db().exec(QStringLiteral("UPDATE barang SET harga_jual = 15750 WHERE kode = 'BRS-002'"));
    // BRS-002's price was 15,500 when the list was read; the caller receives 15,750, as stored at
    // the moment of the pick.
    QTest::keyClick(picker->list(), Qt::Key_Down);
    enter(picker->list());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_DOUBLE_EQ(received[0].harga_jual, 15750);
}

TEST_F(PickerScreen, AnEmptyListHandsNothing) {
    // With no items at all the list opens empty and Text1 stays blank.
    db().exec(QStringLiteral("DELETE FROM barang"));
    int picks = 0;
    QPointer<Dbarang3> picker = showItemPicker(db(), QStringLiteral("tjual"), [&picks](const PickedItem&) {
        ++picks;
        return Pick::Done;
    });
    EXPECT_EQ(picker->model()->rowCount(), 0);
    EXPECT_EQ(pickersChild(picker, "Text1")->text(), QString());
    // Neither Enter on the empty list nor the bound "tjual" button calls back, and the picker
    // stays open.
    enter(picker->list());
    pickersChild<QPushButton>(picker, "tjual")->click();
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(picker && picker->isVisible());
}

TEST_F(PickerScreen, TheSalePickFillsTheCustomerAndItsCreditView) {
    // Pins clock::today() to 2026-03-14 for the due-date split below.
    clock::FixedClock day(QDate(2026, 3, 14));
    addCustomer(db(), QStringLiteral("P001"), QStringLiteral("Toko Sumber Rejeki"), QStringLiteral("Budi Santoso"),
                25000000);
    addCustomer(db(), QStringLiteral("P002"), QStringLiteral("CV Berkah Abadi"), QStringLiteral("Rina Wulandari"),
                50000000);
    // P003 is added with a further argument and does not appear in the list checked below.
    addCustomer(db(), QStringLiteral("P003"), QStringLiteral("Toko Tutup"), QStringLiteral("Rina Wulandari"), 0,
                QStringLiteral("ta"));
    // The 16,777,217 receivable falls due today and the 500 one tomorrow: open is 16,777,217 + 500
    // = 16,777,717, overdue only 16,777,217.
    addReceivable(db(), QStringLiteral("RN0326AD0001"), QStringLiteral("P002"), QStringLiteral("2026-02-01"),
                  16777217.00, QStringLiteral("2026-03-14"));
    addReceivable(db(), QStringLiteral("RN0326AD0002"), QStringLiteral("P002"), QStringLiteral("2026-03-01"), 500,
                  QStringLiteral("2026-03-15"));
    PartyBoxes sale;
    QPointer<Dpelanggan2> picker = showCustomerPicker(db(), QStringLiteral("cmdpilih"), [&](const PickedParty& p) {
        const CreditView credit = creditView(db(), p.kode, clock::today());
        // Each hand-back overwrites every box and adds one to picks, so a second call would show
        // as picks of 2.
        sale = {p.kode,
                p.nama,
                p.nama_sales,
                formatStandard(p.batas_kredit),
                formatStandard(credit.open),
                formatStandard(credit.overdue),
                sale.picks + 1};
        return Pick::Done;
    });
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Pilih Pelanggan"));
    // P003 is absent from the list.
    EXPECT_EQ(listedCodes(picker), (QStringList{"P001", "P002"}));
    EXPECT_EQ(pickersChild(picker, "Text3")->toolTip(),
              QStringLiteral("Tulis Nama pelanggan yang di cari ( atau tulis kode jika pencarian berdasarkan kode) "
                             "kemudian tekan Enter atau klik tombol cari "));
    EXPECT_EQ(pickersChild<QRadioButton>(picker, "Option2")->text(), QStringLiteral("Berdasar Nama "));
    EXPECT_EQ(picker->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nama Pelanggan"));
    EXPECT_TRUE(picker->list()->isColumnHidden(0));
    EXPECT_TRUE(picker->list()->isColumnHidden(3));
    // Down moves to P002; Text4 shows its salesperson.
    QTest::keyClick(picker->list(), Qt::Key_Down);
    EXPECT_EQ(pickersChild(picker, "Text4")->text(), QStringLiteral("Rina Wulandari"));
    enter(picker->list());
    EXPECT_EQ(sale.picks, 1);
    EXPECT_EQ(sale.kode, QStringLiteral("P002"));
    EXPECT_EQ(sale.nama, QStringLiteral("CV Berkah Abadi"));
    EXPECT_EQ(sale.sales, QStringLiteral("Rina Wulandari"));
    EXPECT_EQ(sale.limit, QStringLiteral("50,000,000.00"));
    EXPECT_EQ(sale.open, QStringLiteral("16,777,717.00"));
    EXPECT_EQ(sale.overdue, QStringLiteral("16,777,217.00"));  // due today counts, tomorrow does not
}

TEST_F(PickerScreen, TheReceiptPickFillsTheAllocationGrid) {
    addCustomer(db(), QStringLiteral("P001"), QStringLiteral("Toko Sumber Rejeki"));
    addCustomer(db(), QStringLiteral("P002"), QStringLiteral("CV Berkah Abadi"));
    // Two receivables of P001 with amounts; a third, of 0 and a different kind, is added below and
    // does not reach the grid.
    addReceivable(db(), QStringLiteral("RN0326AD0001"), QStringLiteral("P001"), QStringLiteral("2026-03-01"),
                  123456789.25, QStringLiteral("2026-03-31"), QStringLiteral("b"), QStringLiteral("JL0326AD0001"));
    addReceivable(db(), QStringLiteral("RN0326AD0002"), QStringLiteral("P001"), QStringLiteral("2026-03-02"), 750000,
                  QStringLiteral("2026-03-31"), QStringLiteral("b"), QStringLiteral("JL0326AD0002"));
    addReceivable(db(), QStringLiteral("RN0226AD0003"), QStringLiteral("P001"), QStringLiteral("2026-02-02"), 0,
                  QStringLiteral("2026-03-01"), QStringLiteral("l"));
    AllocationCaller receipt(db(), PartyKind::Customer);
    receipt.show();
    QPointer<PartyPicker> picker = receipt.ask();
    // The first row is P001.
    enter(picker->list());  // P001
    EXPECT_TRUE(!picker || !picker->isVisible());
    EXPECT_EQ(receipt.txtkode->text(), QStringLiteral("P001"));
    EXPECT_EQ(receipt.txtket->text(), QStringLiteral("Terima dari Toko Sumber Rejeki"));
    // Adding 1 counts the heading: two receivables plus ten empty rows make twelve grid rows,
    // thirteen with the heading.
    EXPECT_EQ(receipt.FlexGrid->rowCount() + 1, 13);  // heading, two items, ten empty rows
    EXPECT_EQ(receipt.FlexGrid->horizontalHeaderItem(3)->text(), QStringLiteral("Jumlah Piutang"));
    EXPECT_EQ(receipt.FlexGrid->item(0, 1)->text(), QStringLiteral("JL0326AD0001"));
    // Column 3 holds the amount owed, column 4 the amount paid so far, column 5 what remains, so 5
    // equals 3 when nothing is paid.
    EXPECT_EQ(receipt.FlexGrid->item(0, 3)->text(), QStringLiteral("123,456,789.25"));
    EXPECT_EQ(receipt.FlexGrid->item(0, 4)->text(), QStringLiteral("0"));
    EXPECT_EQ(receipt.FlexGrid->item(0, 5)->text(), QStringLiteral("123,456,789.25"));
    // Column 6 holds the receivable's number, column 1 the reference of its sale.
    EXPECT_EQ(receipt.FlexGrid->item(1, 6)->text(), QStringLiteral("RN0326AD0002"));
    EXPECT_EQ(receipt.FlexGrid->item(2, 0), nullptr);
    // 123,456,789.25 + 750,000 = 124,206,789.25.
    EXPECT_EQ(receipt.total->text(), QStringLiteral("124,206,789.25"));
    EXPECT_EQ(receipt.rest->text(), QStringLiteral("124,206,789.25"));
    EXPECT_EQ(receipt.tbayar->text(), QStringLiteral("0"));
    EXPECT_EQ(receipt.bayar->text(), QStringLiteral("0"));
    // Both lines count as filled, and the caller's current line is set to 1.
    EXPECT_EQ(receipt.filledLines, 2);
    EXPECT_EQ(receipt.currentLine, 1);
    EXPECT_TRUE(receipt.cmdsimpan->isEnabled());

    // A customer without open receivables: said, handed with an empty grid, picker closed.
    picker = receipt.ask();
    QTest::keyClick(picker->list(), Qt::Key_Down);
    enter(picker->list());
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tidak ada piutang pada pelanggan tersebut!"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("PESAN"));
    EXPECT_TRUE(!picker || !picker->isVisible());
    EXPECT_EQ(receipt.txtkode->text(), QStringLiteral("P002"));
    // No lines, only the ten empty rows plus the heading.
    EXPECT_EQ(receipt.FlexGrid->rowCount() + 1, 11);
    EXPECT_EQ(receipt.FlexGrid->item(0, 0), nullptr);
    // An empty grid totals "0.00", while the paid boxes above read "0": the two are formatted
    // differently.
    EXPECT_EQ(receipt.total->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(receipt.cmdsimpan->isEnabled());
    EXPECT_TRUE(receipt.bayar->isHidden());
}

TEST_F(PickerScreen, APaymentPickWithoutOpenPayablesKeepsThePickerOpen) {
    addSupplier(db(), QStringLiteral("S001"), QStringLiteral("PT Indo Sukses Makmur"));
    addSupplier(db(), QStringLiteral("S002"), QStringLiteral("CV Sentosa Plastik"));
    addPayable(db(), QStringLiteral("PN0326AD0001"), QStringLiteral("S002"), QStringLiteral("2026-03-01"), 7500000);
    AllocationCaller payment(db(), PartyKind::Supplier);
    payment.show();
    // A code is typed beforehand to show that a refused pick leaves the caller's boxes as they
    // were.
    payment.txtkode->setText(QStringLiteral("lama"));
    QPointer<PartyPicker> picker = payment.ask();
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Pilih Pemasok"));
    // Unlike the receipt case, a supplier with nothing open leaves the picker open and is not
    // handed back.
    enter(picker->list());  // S001: nothing open
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tidak ada hutang pada pemasok tersebut!"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("PESAN"));
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(payment.picks, 0);
    EXPECT_EQ(payment.txtkode->text(), QStringLiteral("lama"));
    // Down reaches S002, whose open payable of 7,500,000 fills the total.
    QTest::keyClick(picker->list(), Qt::Key_Down);
    enter(picker->list());
    EXPECT_EQ(payment.picks, 1);
    EXPECT_EQ(payment.txtket->text(), QStringLiteral("Bayar ke CV Sentosa Plastik"));
    EXPECT_EQ(payment.FlexGrid->horizontalHeaderItem(5)->text(), QStringLiteral("Sisa Hutang"));
    EXPECT_EQ(payment.total->text(), QStringLiteral("7,500,000.00"));
}

TEST(PickerListModel, ReadsPagesAsTheListScrollsAndShadesEveryOtherRowOfTheFirst500) {
    int reads = 0;
    // The second column is flagged true and is right-aligned, as checked at the end; row 499 is
    // shaded and row 501 is not, matching the 500 given here.
    PickerListModel model({{QStringLiteral("Kode")}, {QStringLiteral("Jumlah"), true}}, 500);
    // The reader gets the last row read (null on the first call) and a limit; it resumes at that
    // row's number plus one, so after a first page ending at kPage-1 the next page starts at
    // kPage.
    model.show([&reads](const PickerListModel::Row* last, int limit) {
        ++reads;
        const int start = last ? (*last)[0].toInt() + 1 : 0;
        std::vector<PickerListModel::Row> rows;
        // The source stops at 650 rows, so the last page is short.
        for (int i = start; i < qMin(start + limit, 650); ++i)
            rows.push_back({QString::number(i), QStringLiteral("1")});
        return rows;
    });
    // show reads one page at once, not the whole source.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(model.rowCount(), PickerListModel::kPage);
    while (model.canFetchMore({})) model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 650);
    for (int r = 0; r < 650; ++r) ASSERT_EQ(model.rowAt(r)[0], QString::number(r));
    // Rows 2, 4, ... as the user counts them, up to row 500.
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.data(model.index(2, 0), Qt::BackgroundRole).isValid());
    EXPECT_TRUE(model.data(model.index(499, 0), Qt::BackgroundRole).isValid());
    // Index 501 is odd but past the first 500 rows, so it is left unshaded.
    EXPECT_FALSE(model.data(model.index(501, 0), Qt::BackgroundRole).isValid());
    // The flagged column is right-aligned and vertically centred.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
}
