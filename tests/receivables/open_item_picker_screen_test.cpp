// `Dhutang` and `Dpiutang` as the return frames use them: the list, the first
// item chosen at once, the arrow keys and Enter, the refusal of an item
// smaller than the return's rest (checked against the rest of the row under
// the selection, as the caller has it at the pick), and "Keluar".
#include "platform/format.h"
#include "receivables/ui/open_item_picker.h"
#include "support/checked.h"
#include "support/test_db.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <optional>

using namespace bx;
using namespace bx::test;

namespace {

// Sends the posted DeferredDelete events right away, so a widget that closed itself through
// deleteLater is destroyed before a test checks its QPointer.
void flushDeletes() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class OpenItemPickerTest : public DbTest {
protected:
    void SetUp() override {
        // Each row is number, supplier, amount and reference. The amount fills both kredit and
        // sisa, and the day comes from the number's fourth character: PN01 gives 2026-03-01, PN02
        // gives 2026-03-02.
        const char* payables[][4] = {
            {"PN01", "S1", "1000000", "PT01"}, {"PN02", "S1", "200000", "PT02"}, {"PN03", "S1", "300000", "PT03"}};
        for (const auto& p : payables)
            db().run(QStringLiteral("INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, "
                                    "keterangan, kredit, sisa, Status) VALUES (?, '2026-03-0' || ?, ?, 'P', ?, "
                                    "'Pembelian', ?, ?, 'b')"),
                     {p[0], QString(QLatin1Char(p[0][3])), p[1], p[3], p[2], p[2]});
        // One open receivable for customer C1 with a rest of 50,000, checked against the return's
        // rest in the receivable test.
        db().run(
            QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, "
                           "keterangan, debet, sisa, Status) VALUES ('RN01', '2026-04-01', 'C1', 'Pel', "
                           "'ST01', '-', 50000, 50000, 'b')"));
    }
    // Closes a picker that is still open, then flushes deletes so no widget outlives the test and
    // reaches the next one.
    void TearDown() override {
        if (m_picker) m_picker->close();
        flushDeletes();
    }

    // The rest lambda reads the field on each call, so a test can change rest after opening and
    // the picker compares against the new value at the pick.
    OpenItemPicker* open(OpenItemSide side, const QString& party) {
        m_picker = showOpenItemPicker(
            db(), side, party, [this] { return rest; }, [this](const ChosenOpenItem& item) { chosen = item; });
        return m_picker;
    }
    QString box(const char* name) { return bx::test::childOf<QLineEdit>(m_picker, QLatin1String(name))->text(); }
    void click(const char* name) {
        QTest::mouseClick(m_picker->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }

    // The return's rest that the picker compares with the chosen row's rest.
    double rest = 0;
    std::optional<ChosenOpenItem> chosen;
    // A QPointer becomes null once the picker is destroyed, which is how the tests see that it
    // closed.
    QPointer<OpenItemPicker> m_picker;
};

// The rest of 150,000 is below PN01's 1,000,000, so picking the first row at once is accepted.
TEST_F(OpenItemPickerTest, ListsThePayablesAndChoosesTheFirstAtOnce) {
    rest = 150000;
    OpenItemPicker* p = open(OpenItemSide::Payable, "S1");
    EXPECT_EQ(p->objectName(), "Dhutang");
    EXPECT_EQ(p->windowTitle(), "Daftar Hutang");
    QTableWidget* g = p->grid();
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "Nomor");
    EXPECT_EQ(g->horizontalHeaderItem(2)->text(), "Jumlah");
    EXPECT_EQ(g->item(0, 1)->text(), "PN01");
    EXPECT_EQ(g->item(0, 2)->text(), "1,000,000.00");
    // Column 3 is hidden but still holds the item's date.
    EXPECT_EQ(g->item(1, 3)->text(), "2026-03-02");
    EXPECT_EQ(g->item(1, 4)->text(), "PT02");
    EXPECT_EQ(g->item(1, 5)->text(), "Pembelian");
    EXPECT_FALSE(g->isColumnHidden(5));  // the remark shows on the payable side
    EXPECT_TRUE(g->isColumnHidden(3));
    EXPECT_EQ(box("Text1"), "PN01");
    EXPECT_EQ(box("Text3"), "1,000,000.00");

    // "Pilih" at once hands the first item back, with date, rest and reference.
    click("cmdpilih");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->nomor, "PN01");
    EXPECT_EQ(chosen->tanggal, "2026-03-01");
    EXPECT_DOUBLE_EQ(chosen->sisa, 1000000);
    EXPECT_EQ(chosen->noRef, "PT01");
    flushDeletes();
    // A successful pick closes the picker, so it is gone once deletes are flushed.
    EXPECT_TRUE(m_picker.isNull());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(OpenItemPickerTest, ArrowKeysMoveTheChoiceAndEnterComparesThatRowsRest) {
    rest = 250000;
    OpenItemPicker* p = open(OpenItemSide::Payable, "S1");
    p->grid()->setFocus();
    QTest::keyClick(p->grid(), Qt::Key_Down);
    // One Down from the first row moves the choice to PN02, and chosenRow reads 2.
    EXPECT_EQ(p->chosenRow(), 2);
    EXPECT_EQ(box("Text1"), "PN02");
    EXPECT_EQ(box("Text3"), "200,000.00");

    // 200,000 is below the rest of 250,000: refused in three lines, no title,
    // the picker stays open and hands nothing back.
    QTest::keyClick(p->grid(), Qt::Key_Return);
    EXPECT_FALSE(chosen);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(elementAt(messages.messages(), 0).title, "");
    EXPECT_EQ(elementAt(messages.messages(), 0).text.count(QLatin1Char('\n')), 2);
    EXPECT_TRUE(
        elementAt(messages.messages(), 0).text.startsWith("  Jumlah hutang yang dipilih tidak boleh lebih kecil."));
    EXPECT_FALSE(m_picker.isNull());

    // The refusal left the choice where it was, so one Down reaches PN03.
    QTest::keyClick(p->grid(), Qt::Key_Down);
    EXPECT_EQ(box("Text1"), "PN03");
    QTest::keyClick(p->grid(), Qt::Key_Up);
    QTest::keyClick(p->grid(), Qt::Key_Up);
    EXPECT_EQ(box("Text1"), "PN01");
    QTest::keyClick(p->grid(), Qt::Key_Down);
    QTest::keyClick(p->grid(), Qt::Key_Down);
    // The caller's rest as it stands at the pick: lowered to exactly the
    // item's rest, which is accepted.
    rest = 300000;
    QTest::keyClick(p->grid(), Qt::Key_Enter);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->nomor, "PN03");
    EXPECT_DOUBLE_EQ(chosen->sisa, 300000);
}

TEST_F(OpenItemPickerTest, KeluarHandsNothingBack) {
    rest = 1;
    open(OpenItemSide::Payable, "S1");
    click("cmdkeluar");
    flushDeletes();
    EXPECT_TRUE(m_picker.isNull());
    EXPECT_FALSE(chosen);
}

// Rest 60,000 exceeds RN01's 50,000 and is refused. At 50,000 the two are equal and the pick is
// accepted.
TEST_F(OpenItemPickerTest, TheReceivableTwinListsTheCustomersItems) {
    rest = 60000;
    OpenItemPicker* p = open(OpenItemSide::Receivable, "C1");
    EXPECT_EQ(p->objectName(), "Dpiutang");
    EXPECT_EQ(p->windowTitle(), "Daftar Piutang");
    ASSERT_EQ(p->grid()->rowCount(), 1);
    EXPECT_EQ(p->grid()->columnCount(), 5);
    click("cmdpilih");
    EXPECT_FALSE(chosen);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(elementAt(messages.messages(), 0).text.contains("piutang akan disimpan"));
    rest = 50000;
    click("cmdpilih");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->nomor, "RN01");
    EXPECT_EQ(chosen->noRef, "ST01");
}

// Supplier S9 has no payables, so the grid is empty. Pressing Pilih hands nothing back and leaves
// the picker open.
TEST_F(OpenItemPickerTest, AnEmptyListHandsNothing) {
    OpenItemPicker* p = open(OpenItemSide::Payable, "S9");
    EXPECT_EQ(p->itemCount(), 0);
    click("cmdpilih");
    EXPECT_FALSE(chosen);
    EXPECT_FALSE(m_picker.isNull());
}

}  // namespace
