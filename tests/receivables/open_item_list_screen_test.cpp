// The open-item lists Htpiutang / Hthutang and the reminders Bpiutang2 /
// Bhutang2 as a bookkeeper works them, both twins driven by one table of
// their differences.
#include "core/ui/screen_registry.h"
#include "masterdata/ui/picker_model.h"
#include "open_item_lists_fixture.h"
#include "platform/report_pages.h"
#include "platform/ui/report_preview.h"
#include "receivables/ui/due_reminder.h"
#include "receivables/ui/open_item_list.h"
#include "receivables/ui/receivables_screens.h"
#include "support/checked.h"
#include "support/open_windows.h"

#include <QBrush>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>

namespace bx::test {
namespace {

// Fixture helpers for both tests below: widgets are found by object name, and models are read as
// header texts, display strings and row lookups by a cell's value. TearDown closes leftover
// windows through messages before the base fixture's own teardown.
class OpenItemListScreen : public OpenItemListTest {
protected:
    void TearDown() override {
        closeOpenWindows(messages);
        OpenItemListTest::TearDown();
    }
    template <typename T = QWidget>
    static T* child(QWidget* s, const char* name) {
        // findChild searches all descendants, not just direct children, and matches both the type
        // T and the exact object name; the result and the name are handed to bx::test::found.
        T* w = s->findChild<T*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    // Only works for QLineEdit children; a widget of another type with that name does not match
    // the findChild lookup.
    static QString text(QWidget* s, const char* name) { return child<QLineEdit>(s, name)->text(); }
    static QString caption(QWidget* s, const char* name) { return child<QLabel>(s, name)->text(); }
    // Collects the horizontal header text of every column in column order; a model with no columns
    // gives an empty list.
    static QStringList headings(const QAbstractItemModel* m) {
        QStringList out;
        for (int c = 0; c < m->columnCount(); ++c) out << m->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // Reads the display text at a top-level row and column; an out-of-range position yields an
    // invalid index and so an empty string.
    static QString cell(const QAbstractItemModel* m, int row, int column) {
        return m->data(m->index(row, column)).toString();
    }
    // Linear scan returning the first row whose cell in the given column equals nomor, or -1 when
    // no row matches.
    static int rowOf(const QAbstractItemModel* m, const QString& nomor, int column = 0) {
        for (int r = 0; r < m->rowCount(); ++r)
            if (cell(m, r, column) == nomor) return r;
        return -1;
    }
    // Makes the row current by its column-0 index; a row of -1 gives an invalid index.
    static void choose(QTreeView* list, int row) { list->setCurrentIndex(list->model()->index(row, 0)); }
};

// Every place where the twins differ, as the bookkeeper reads it.
struct TwinWording {
    // Which ledger the screens are opened on; number() and party() take it to build the expected
    // item numbers and party codes.
    OpenItemSide side;
    // list is the list screen's registry name and caption its window title; kode to rest are the
    // open list's party and amount column headings.
    const char *list, *caption, *title, *header, *totalLabel, *detailLabel, *kode, *nama, *owed, *rest;
    // reminder is the reminder's registry name; totalBox is the object name of its total field,
    // reschedule the button text without its mnemonic, update the editor button that saves and
    // hidden the one that must stay hidden.
    const char *reminder, *reminderTitle, *dateLabel, *party, *owed2, *rest2, *totalBox, *reschedule, *update, *hidden;
};

// Receivable first, then Payable; note that update and hidden swap between the two rows, so each
// side saves through the other's hidden button name.
const TwinWording kTwins[] = {
    {OpenItemSide::Receivable,
     "Htpiutang",
     "Piutang",
     "Daftar transaksi piutang",
     "Header Transaksi Piutang",
     "Total Piutang",
     "Detail Transaksi Piutang",
     "Kode Pelanggan",
     "Nama Pelanggan",
     "Jumlah Piutang",
     "Sisa Piutang",
     "Bpiutang2",
     "REMINDER PIUTANG",
     "Piutang yang harus ditagih tanggal",
     "Pelanggan",
     "Jumlah Piutang",
     "Sisa Piutang",
     "tpiutang",
     "Reschdle",
     "CPiutang",
     "CHutang"},
    {OpenItemSide::Payable,
     "Hthutang",
     "Hutang",
     "Daftar Transaksi Hutang",
     "Header Transaksi Hutang",
     "Total Hutang",
     "Detail Transaksi Hutang",
     "Kode Pemasok",
     "Nama Pemasok",
     "Jumlah Hutang",
     "Sisa Hutang",
     "Bhutang2",
     "REMINDER HUTANG",
     "Hutang yang harus dibayar tanggal",
     "Pemasok",
     "Jumlah Hutang",
     "Sisa Hutang",
     "thutang",
     "ReSchdle",
     "CHutang",
     "CPiutang"},
};

// Runs the same scenario once per entry of kTwins, so a difference between the twins that the
// table does not list fails for both.
TEST_F(OpenItemListScreen, BothTwinsListShowDeleteRemindAndReschedule) {
    registerReceivablesScreens(db());
    for (const TwinWording& w : kTwins) {
        SCOPED_TRACE(w.list);
        const OpenItemSide side = w.side;
        // The table holds Latin-1 literals; this turns each into a QString for the comparisons.
        const auto s = [](const char* t) { return QString::fromLatin1(t); };
        EXPECT_TRUE(screenRegistered(s(w.list)));
        EXPECT_TRUE(screenRegistered(s(w.reminder)));

        // ---- the list ----
        auto* list = qobject_cast<OpenItemList*>(openScreen(s(w.list)));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), s(w.caption));
        EXPECT_EQ(caption(list, "Label1"), s(w.title));
        EXPECT_EQ(caption(list, "Label3"), s(w.totalLabel));
        EXPECT_EQ(caption(list, "Label4"), s(w.detailLabel));
        EXPECT_EQ(list->findChildren<QLabel*>().count() > 0, true);
        // The open tab has nine columns; the settled tab drops owed, paid and rest for a single
        // "Jumlah", leaving seven.
        EXPECT_EQ(headings(list->rows(0)), QStringList({"No.Transaksi", "Tanggal", s(w.kode), s(w.nama), "Keterangan",
                                                        s(w.owed), "Jumlah Bayar", s(w.rest), "Jatuh Tempo"}));
        EXPECT_EQ(headings(list->rows(1)), QStringList({"No.Transaksi", "Tanggal", s(w.kode), s(w.nama), "Keterangan",
                                                        "Jumlah", "Jatuh Tempo"}));
        EXPECT_EQ(child<QTabWidget>(list, "SSTab1")->tabText(0), QStringLiteral("Belum Lunas"));
        EXPECT_EQ(child<QTabWidget>(list, "SSTab1")->tabText(1), QStringLiteral("Sudah Lunas"));
        auto* hapus = child<QPushButton>(list, "cmdhapus");
        // "Hapus" starts disabled because the list opens on the "Belum Lunas" tab.
        EXPECT_FALSE(hapus->isEnabled());
        // Opened on today to today: only x02, dated today.
        EXPECT_EQ(list->rows(0)->rowCount(), 1);
        EXPECT_EQ(text(list, "totals"), QStringLiteral("250,000.50"));
        // From the first of the month: both lists refilled.
        child<QDateEdit>(list, "DTPicker1")->setDate(QDate(2026, 12, 1));
        const OpenItemRowsModel* open = list->rows(0);
        ASSERT_EQ(open->rowCount(), 4);
        EXPECT_EQ(open->rowAt(0), QStringList({number(side, 1), "01/12/2026", party(side, 1), "Toko 1", "Transaksi 1",
                                               "100,000.00", "40,000.00", "60,000.00", "14/12/2026"}));
        EXPECT_EQ(open->rowAt(3).last(), QString());  // no due date: an empty cell
        EXPECT_TRUE(open->marked(0));                 // due today
        EXPECT_TRUE(open->marked(1));                 // due yesterday
        EXPECT_FALSE(open->marked(2));                // due tomorrow
        // Rows marked as due are drawn with a red foreground brush.
        EXPECT_EQ(open->data(open->index(0, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        // 60,000.00 + 250,000.50 + 21.00 - 50,000.00
        EXPECT_EQ(text(list, "totals"), QStringLiteral("260,021.50"));
        EXPECT_EQ(list->rows(1)->rowCount(), 2);

        // An item's lines: 10.50 + 10.50; a return's credit has none.
        choose(list->list(0), rowOf(open, number(side, 3)));
        EXPECT_EQ(list->lines()->rowCount(), 2);
        EXPECT_EQ(headings(list->lines()), QStringList({"No. Ref.", "Keterangan", "Jumlah"}));
        EXPECT_EQ(cell(list->lines(), 0, 2), QStringLiteral("10.50"));
        EXPECT_EQ(text(list, "txttotal"), QStringLiteral("21.00"));
        choose(list->list(0), rowOf(open, number(side, 7)));
        EXPECT_EQ(list->lines()->rowCount(), 0);
        EXPECT_EQ(text(list, "txttotal"), QStringLiteral("0.00"));

        // "Sudah Lunas": "Hapus" on, the lines emptied, the total of the amounts owed.
        child<QTabWidget>(list, "SSTab1")->setCurrentIndex(1);
        EXPECT_TRUE(hapus->isEnabled());
        EXPECT_EQ(list->lines()->rowCount(), 0);
        EXPECT_EQ(text(list, "txttotal"), QString());
        EXPECT_EQ(text(list, "totals"), QStringLiteral("87,500.00"));  // 75,000.00 + 12,500.00
        // No: nothing deleted, the grid shows every line (7).
        choose(list->list(1), rowOf(list->rows(1), number(side, 8)));
        // answerNext queues the reply for the next question shown, so it must be set before the
        // click that asks.
        messages.answerNext(Answer::No);
        hapus->click();
        EXPECT_EQ(lastOf(messages.questions()).text, QStringLiteral("Anda yakin ingin menghapus data ini?"));
        EXPECT_EQ(lastOf(messages.questions()).title, QStringLiteral("Konfirmasi"));
        // On "No" the item row stays in the table.
        EXPECT_EQ(count(openItemTables(side).items, number(side, 8)), 1);
        EXPECT_EQ(list->lines()->rowCount(), 7);
        // Yes: x08 and its two lines go; the settled list holds x06, the grid the 5 lines left.
        choose(list->list(1), rowOf(list->rows(1), number(side, 8)));
        messages.answerNext(Answer::Yes);
        hapus->click();
        EXPECT_EQ(count(openItemTables(side).items, number(side, 8)), 0);
        EXPECT_EQ(list->rows(1)->rowCount(), 1);
        EXPECT_EQ(list->lines()->rowCount(), 5);
        // The list is closed before the reminder opens, so each screen is checked on its own.
        list->close();

        // ---- the reminder ----
        auto* r = qobject_cast<DueReminder*>(openScreen(s(w.reminder)));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->windowTitle(), QStringLiteral("Reminder"));
        EXPECT_EQ(caption(r, "Label3"), s(w.reminderTitle));
        EXPECT_EQ(caption(r, "Label1"), s(w.dateLabel));
        // This caption is written month first, unlike the day-first dates in the grid and in
        // Text1.
        EXPECT_EQ(caption(r, "Label2"), QStringLiteral("12/14/2026"));
        auto* grid = r->grid();
        EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), s(w.party));
        EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), s(w.owed2));
        EXPECT_EQ(grid->horizontalHeaderItem(6)->text(), s(w.rest2));
        auto* reschedule = child<QPushButton>(r, "Command1");
        auto* cetak = child<QPushButton>(r, "Command3");
        // The '&' mnemonic marker is stripped before comparing with the table's wording.
        EXPECT_EQ(reschedule->text().remove(QLatin1Char('&')), s(w.reschedule));
        // Today: x01 and x04; the date column shows each item's date; nothing paid shown.
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("01/12/2026"));
        EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("30/11/2026"));
        EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("60,000.00"));
        // The grid's paid column shows "0" even for x01, whose paid amount appears only in the
        // print.
        EXPECT_EQ(grid->item(0, 5)->text(), QStringLiteral("0"));
        EXPECT_EQ(grid->item(0, 6)->text(), QStringLiteral("60,000.00"));
        // Column 3 is shaded with the palette's button colour rather than left plain.
        EXPECT_EQ(grid->item(1, 3)->background().color(), r->palette().color(QPalette::Button));
        EXPECT_EQ(text(r, w.totalBox), QStringLiteral("65,000.00"));  // 60,000.00 + 5,000.00
        EXPECT_TRUE(reschedule->isEnabled());
        EXPECT_TRUE(cetak->isEnabled());
        // The print shows what was paid of x01.
        cetak->click();
        // The preview is looked up by its report name once the print button has opened it.
        report::ReportPreview* preview = report::ReportPreview::find(QStringLiteral("ctkreminder"));
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(report::dumpText(preview->model()).contains(QStringLiteral("40,000.00")));
        preview->close();

        // No item chosen.
        grid->setCurrentCell(-1, -1);
        reschedule->click();
        EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih dulu transaksi yang akan di-edit !"));
        // This notice carries an empty title.
        EXPECT_EQ(lastOf(messages.messages()).title, QString());
        // x01 to next week.
        grid->setCurrentCell(0, 1);
        reschedule->click();
        DueDateEditor* editor = r->editor();
        ASSERT_NE(editor, nullptr);
        // Both twins use the same editor object name.
        EXPECT_EQ(editor->objectName(), QStringLiteral("BhutangJT"));
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Edit Jatuh Tempo"));
        EXPECT_EQ(text(editor, "txtnomor"), number(side, 1));
        EXPECT_EQ(text(editor, "Text2"), QStringLiteral("14/12/2026"));
        EXPECT_FALSE(child<QPushButton>(editor, w.hidden)->isVisible());
        auto* update = child<QPushButton>(editor, w.update);
        EXPECT_TRUE(update->isVisible());
        child<QDateEdit>(editor, "DTPicker1")->setDate(QDate(2026, 12, 21));
        update->click();
        // Flushes pending deleteLater calls so the editor closed by the update is really destroyed
        // before r->editor() is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(r->editor(), nullptr);
        // x01 now falls due on the 21st, so only x04 remains for today and the total drops to its
        // 5,000.00.
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, 1)->text(), number(side, 4));
        EXPECT_EQ(text(r, w.totalBox), QStringLiteral("5,000.00"));
        // A day with nothing due: empty, "0", both buttons off.
        child<QDateEdit>(r, "DTPicker1")->setDate(QDate(2026, 12, 16));
        EXPECT_EQ(text(r, "Text1"), QStringLiteral("16/12/2026"));
        EXPECT_EQ(grid->rowCount(), 1);  // refilled only by "Tampilkan"
        // "Tampilkan" refills the grid for the date picked above.
        child<QPushButton>(r, "Command2")->click();
        EXPECT_EQ(grid->rowCount(), 0);
        EXPECT_EQ(text(r, w.totalBox), QStringLiteral("0"));
        EXPECT_FALSE(reschedule->isEnabled());
        EXPECT_FALSE(cetak->isEnabled());
        r->close();
        // Flushes deferred deletions so the closed reminder is gone before the next twin runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Payable side only: a settled item deleted elsewhere after the list was filled, then deleting the
// very last item.
TEST_F(OpenItemListScreen, DeletingTheLastItemAndOneGoneMeanwhile) {
    // A second connection stands in for another workstation changing the same tables.
    std::unique_ptr<Database> other = m_db.openSecond();
    auto* list = new OpenItemList(db(), OpenItemSide::Payable);
    // The list is deleted when it is closed, including by the fixture's TearDown.
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
    child<QDateEdit>(list, "DTPicker1")->setDate(QDate(2026, 12, 1));
    child<QTabWidget>(list, "SSTab1")->setCurrentIndex(1);
    // Another workstation deletes x06 after the list was filled: said, nothing deleted.
    other->run(QStringLiteral("DELETE FROM hutang WHERE nomor = ?"), {number(OpenItemSide::Payable, 6)});
    choose(list->list(1), rowOf(list->rows(1), number(OpenItemSide::Payable, 6)));
    messages.answerNext(Answer::Yes);
    child<QPushButton>(list, "cmdhapus")->click();
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Transaksi %1 sudah tidak ada atau belum lunas, tidak ada yang dihapus !")
                  .arg(number(OpenItemSide::Payable, 6)));
    // x06's line in dtrhutang is left in place, since nothing was deleted.
    EXPECT_EQ(count("dtrhutang", number(OpenItemSide::Payable, 6)), 1);
    EXPECT_EQ(list->rows(1)->rowCount(), 1);  // refilled: x08
    // Only x08 left in the table: deleting it leaves the grid empty.
    db().run(QStringLiteral("DELETE FROM hutang WHERE nomor <> ?"), {number(OpenItemSide::Payable, 8)});
    choose(list->list(1), 0);
    messages.answerNext(Answer::Yes);
    child<QPushButton>(list, "cmdhapus")->click();
    // Deleting x08 empties hutang, and the refill leaves both the settled list and the lines grid
    // with no rows.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hutang")), 0);
    EXPECT_EQ(list->rows(1)->rowCount(), 0);
    EXPECT_EQ(list->lines()->rowCount(), 0);
}

// Receivable side: the item being rescheduled is deleted before its new date is saved.
TEST_F(OpenItemListScreen, UpdateOfAnItemGoneMeanwhileSaysDataSalahAndStays) {
    auto* r = new DueReminder(db(), OpenItemSide::Receivable);
    r->setAttribute(Qt::WA_DeleteOnClose);
    r->show();
    // The reminder fills itself on opening for today's date, before any button is pressed.
    ASSERT_EQ(r->grid()->rowCount(), 2);  // x01 and x04, due today
    // Row 1 is x04; column 1 holds its number.
    r->grid()->setCurrentCell(1, 1);
    child<QPushButton>(r, "Command1")->click();
    DueDateEditor* editor = r->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(text(editor, "txtnomor"), number(OpenItemSide::Receivable, 4));
    // Removed after the editor has copied the item, so the editor still shows x04.
    db().run(QStringLiteral("DELETE FROM piutang WHERE nomor = ?"), {number(OpenItemSide::Receivable, 4)});
    // CPiutang is the Receivable twin's save button according to kTwins.
    child<QPushButton>(editor, "CPiutang")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data Salah"));
    EXPECT_EQ(lastOf(messages.messages()).title, QString());
    // Deferred deletions are flushed so that an editor scheduled for deletion would already be
    // gone; it must still exist and be visible.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(r->editor(), nullptr);
    EXPECT_TRUE(r->editor()->isVisible());
    // The grid is not refilled after the failed update.
    EXPECT_EQ(r->grid()->rowCount(), 2);  // the list as it was
}

}  // namespace
}  // namespace bx::test
