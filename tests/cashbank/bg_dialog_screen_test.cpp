// "Isi BG", the chooser "BG" and "Pilih BG" as the document frames use them:
// OK's checks, the keys of the amounts, the hand-backs and mirrors of one
// request reaching only the frame that asked, the passed-on mark, the own
// bank, and a rest account that never carries over to the next use.
#include "bg_fixture.h"
#include "cashbank/bg_step.h"
#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/save_lock.h"
#include "ledger/journal.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "support/checked.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <optional>

using namespace bx;
using namespace bx::test;

namespace {

// What one calling frame received from its request.
struct Caller {
    // Set only by the confirm hook, so it stays empty after a refusal, a cancel or the frame going
    // away; that is how the tests tell a hand-back happened.
    std::optional<BgDraft> draft;
    // Counts cancel-hook calls: Batal on the dialog or cmdbatal on the list each add one, and
    // deleting the frame adds none.
    int cancelled = 0;
    // Each mirror call appends, so last() is the latest value and rest, and clearing it lets a
    // test look only at later changes.
    QStringList mirrors;  // "nilai|sisa"
    // Passed to the dialogs as the requesting frame; declared last, so it is destroyed first,
    // while the fields the hooks write into still exist.
    QWidget frame;

    // The lambdas capture this, so a Caller must outlive any dialog that can still call back; the
    // hooks are confirm, mirror and cancel, in that order.
    BgDialogHooks hooks() {
        return {[this](const BgDraft& d) { draft = d; },
                [this](const QString& nilai, const QString& sisa) { mirrors << nilai + QLatin1Char('|') + sisa; },
                [this] { ++cancelled; }};
    }
};

// Delivers pending deferred-delete events so that widgets scheduled for deletion are really
// destroyed; a QPointer to a closed dialog reads null only after this.
void flushDeletes() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The open window named `name` (any one of them when there are several).
QWidget* window(const char* name) {
    // Keeps overwriting on each match, so with several open the last visible one in
    // topLevelWidgets order wins; nullptr when none is open.
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name)) found = w;
    return found;
}

// Counts only visible top-level windows, so a dialog that is closed but not yet deleted is not
// counted.
int openCount(const char* name) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name)) ++n;
    return n;
}

template <typename W = QLineEdit>
W* child(QWidget* parent, const char* name) {
    // A null parent gives a null widget rather than a call through null; the result is then passed
    // through bx::test::found with the name.
    W* w = parent ? parent->findChild<W*>(QLatin1String(name)) : nullptr;
    return bx::test::found(w, QLatin1String(name));
}

QString text(QWidget* dialog, const char* name) { return child(dialog, name)->text(); }

// The text is typed as key events into the focused box after selectAll, so it replaces the whole
// content; an empty value is sent as Backspace, which deletes the selection and leaves the box
// empty.
void type(QWidget* dialog, const char* name, const QString& value) {
    QLineEdit* e = child(dialog, name);
    e->setFocus();
    e->selectAll();
    if (value.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, value);
}

class BgDialog : public BgTest {
protected:
    // Closes every window the test left visible, then flushes deletions, so window() and openCount
    // in the next test never find a dialog from this one.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        flushDeletes();
        BgTest::TearDown();
    }
    // Rows get Status 'mb', a due date of 2024-04-10 and customer C01; rows like these are the
    // ones the BG list shows, and the due date comes back as 10/04/2024.
    void addReceived(const QString& nomor, const QString& noBg, const QString& bank, double jumlah) {
        db().exec(QStringLiteral("INSERT INTO bg (nomor, no_bg, bank, jumlah, tgl_terima, tgl_cair, kode_pelanggan, "
                                 "pelanggan, Status) VALUES (?, ?, ?, ?, '2024-03-01', '2024-04-10', 'C01', "
                                 "'Toko Maju', 'mb')"),
                  {nomor, noBg, bank, jumlah});
    }
    // Chooses `perkiraan` in the account picker the rest button opened.
    static void pickRestAccount(QWidget* dialog, const QString& perkiraan) {
        // Command3 is the dialog's rest button; clicking it opens the Dperkiraan_sok picker as a
        // top-level window.
        child<QPushButton>(dialog, "Command3")->click();
        auto* picker = qobject_cast<Dperkiraan_sok*>(window("Dperkiraan_sok"));
        // A failed ASSERT here returns only from this helper, not from the calling test, which
        // then goes on without an account set.
        ASSERT_NE(picker, nullptr);
        EXPECT_FALSE(bx::test::childOf<QPushButton>(picker, QStringLiteral("Command19"))->isHidden());
        QTreeWidget* list = picker->list();
        // Requires exactly one exact match in column 0, so a code that is missing or listed twice
        // stops the helper.
        const auto hits = list->findItems(perkiraan, Qt::MatchExactly, 0);
        ASSERT_EQ(hits.size(), 1) << perkiraan.toStdString();
        list->setCurrentItem(hits.first());
        // The chosen code and description then show in the dialog's txtkode and txtnama, and the
        // flush removes the closed picker.
        picker->choose();
        flushDeletes();
    }
    // Empty when nothing was shown, so a comparison with an expected refusal fails cleanly instead
    // of reading an empty list.
    QString lastMessage() const { return messages.messages().empty() ? QString() : lastOf(messages.messages()).text; }
};

TEST_F(BgDialog, AReceivedBgOpensWithTheAmountAndAnEmptyCheque) {
    Caller caller;
    // A payment of 1,000,000: the value starts at that amount and the rest at 0.00.
    QWidget* dialog = showBgReceiveDialog(db(), &caller.frame, 1000000, caller.hooks());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("databg"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Isi BG"));
    EXPECT_EQ(text(dialog, "Text1"), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(text(dialog, "Text3"), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(text(dialog, "Text4"), QStringLiteral("0.00"));
    // The due date starts at 15/03/2024, the same date an unchanged dialog hands back as tglCair.
    EXPECT_EQ(text(dialog, "text2"), QStringLiteral("15/03/2024"));
    for (const char* name : {"txtnomor", "txtbank", "txtkode", "txtnama"})
        EXPECT_TRUE(text(dialog, name).isEmpty()) << name;
    // A received BG hides the own-bank fields and the passed-on mark; the bank fields and Label8
    // show for a new own BG, Label9 for a listed one.
    for (const char* name : {"txtnamabank", "Command4", "txtperkiraan", "txtdeskripsi", "Label8", "Label9"})
        EXPECT_TRUE(child<QWidget>(dialog, name)->isHidden()) << name;
    // With a rest of 0.00 there is nothing to assign to an account, so the rest button is
    // disabled.
    EXPECT_FALSE(child<QPushButton>(dialog, "Command3")->isEnabled());
    EXPECT_EQ(dialog->focusWidget(), child(dialog, "txtnomor"));
    // The frame's BG amounts follow from the start.
    EXPECT_EQ(caller.mirrors, QStringList{QStringLiteral("1,000,000.00|0.00")});
}

TEST_F(BgDialog, OkChecksTheChequeBeforeHandingItBack) {
    // One OK attempt per row: the cheque number and value typed, the refusal expected, whether the
    // rest button is enabled and the rest shown before OK.
    struct Case {
        const char* what;
        QString noBg;
        QString nilai;
        QString refusal;  // empty: handed back
        bool restButton;
        QString sisa;
    };
    // The rest is 1,000,000 minus the value: 999,999 leaves 1.00, 1,000,000.01 leaves -0.01, and
    // "1-2" leaves 999,999.00, as if 1 were taken off. An empty value shows 0.00 while 0 shows the
    // full 1,000,000.00. In every row the rest button is enabled exactly when the rest is above
    // zero. Refusal texts are compared with their spaces.
    const Case cases[] = {
        {"equal to the payment", "BG-1", "1000000", {}, false, "0.00"},
        {"one rupiah below, no account", "BG-1", "999999", " Perkiraan harus diisi", true, "1.00"},
        {"above the payment", "BG-1", "1000000.01", " Nilai BG Tidak boleh melebihi Jumlah Bayar ", false, "-0.01"},
        {"no cheque number", "", "1000000", " Data harus dilengkapi!\nNo. BG belum diisi.", false, "0.00"},
        {"no value", "BG-1", "", " Data harus dilengkapi!\nNilai BG belum diisi.", false, "0.00"},
        {"a value that is no number", "BG-1", "1-2", "Nilai BG tidak valid !", true, "999,999.00"},
        {"a value of nothing", "BG-1", "0", "Nilai BG harus lebih dari nol !", true, "1,000,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case so lastMessage reads only this case's refusal.
        messages.clear();
        Caller caller;
        // The QPointer turns null once the dialog is deleted, which is how an accepted OK is told
        // apart from a refusal.
        QPointer<QWidget> dialog = showBgReceiveDialog(db(), &caller.frame, 1000000, caller.hooks());
        // An empty noBg is sent as Backspace, leaving No. BG empty for the row without a cheque
        // number.
        type(dialog, "txtnomor", c.noBg);
        type(dialog, "txtbank", QStringLiteral("Bank Danamon"));
        type(dialog, "Text1", c.nilai);
        EXPECT_EQ(child<QPushButton>(dialog, "Command3")->isEnabled(), c.restButton);
        EXPECT_EQ(text(dialog, "Text4"), c.sisa);
        child<QPushButton>(dialog, "Command1")->click();
        // Without this flush an accepted dialog would still exist and dialog.isNull() would fail.
        flushDeletes();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(messages.messages().empty()) << lastMessage().toStdString();
            EXPECT_TRUE(dialog.isNull());
            // A typed cheque comes back with fromList false, the default due date, value and
            // payment both 1,000,000, and no rest account, because the rest is zero.
            ASSERT_TRUE(caller.draft.has_value());
            EXPECT_TRUE(caller.draft->confirmed);
            EXPECT_FALSE(caller.draft->fromList);
            EXPECT_EQ(caller.draft->noBg, QStringLiteral("BG-1"));
            EXPECT_EQ(caller.draft->bank, QStringLiteral("Bank Danamon"));
            EXPECT_EQ(caller.draft->tglCair, QDate(2024, 3, 15));
            EXPECT_DOUBLE_EQ(caller.draft->nilaiBg, 1000000);
            EXPECT_DOUBLE_EQ(caller.draft->jumlahBayar, 1000000);
            EXPECT_TRUE(caller.draft->restPerkiraan.isEmpty());
        } else {
            ASSERT_FALSE(messages.messages().empty());
            EXPECT_EQ(lastMessage(), c.refusal);
            // Every refusal is shown under the title "Pesan".
            EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
            // The dialog stays with its values; nothing reached the frame.
            ASSERT_FALSE(dialog.isNull());
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(text(dialog, "Text1"), c.nilai);
            // Neither confirm nor cancel fired, so a refusal leaves the request open.
            EXPECT_FALSE(caller.draft.has_value());
            EXPECT_EQ(caller.cancelled, 0);
            // Closed here so that each case ends with its own dialog gone; TearDown would only
            // close the last one.
            dialog->close();
        }
    }
}

TEST_F(BgDialog, ARestIsHandedBackWithTheAccountChosenForIt) {
    Caller caller;
    QPointer<QWidget> dialog = showBgReceiveDialog(db(), &caller.frame, 1000000, caller.hooks());
    type(dialog, "txtnomor", QStringLiteral("BG-9"));
    type(dialog, "txtbank", QStringLiteral("BRI"));
    type(dialog, "Text1", QStringLiteral("999999"));
    child<QPushButton>(dialog, "Command1")->click();
    // A rest of 1 with no account is refused, and the dialog stays open for the pick.
    EXPECT_EQ(lastMessage(), QStringLiteral(" Perkiraan harus diisi"));

    pickRestAccount(dialog, kPiutang);
    EXPECT_EQ(text(dialog, "txtkode"), kPiutang);
    EXPECT_EQ(text(dialog, "txtnama"), QStringLiteral("Piutang Dagang"));
    // With the account set, the same OK succeeds and hands back 999,999 against 1,000,000, along
    // with the account and description for the 1 rupiah rest.
    child<QPushButton>(dialog, "Command1")->click();
    flushDeletes();
    ASSERT_TRUE(caller.draft.has_value());
    EXPECT_DOUBLE_EQ(caller.draft->nilaiBg, 999999);
    EXPECT_DOUBLE_EQ(caller.draft->jumlahBayar, 1000000);
    EXPECT_EQ(caller.draft->restPerkiraan, kPiutang);
    EXPECT_EQ(caller.draft->restDeskripsi, QStringLiteral("Piutang Dagang"));
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(BgDialog, TheRestAccountOfAnEarlierUseIsNotKept) {
    Caller first;
    // 400,000 against a payment of 500,000 leaves a 100,000 rest, which needs an account.
    QWidget* dialog = showBgReceiveDialog(db(), &first.frame, 500000, first.hooks());
    type(dialog, "txtnomor", QStringLiteral("BG-1"));
    type(dialog, "txtbank", QStringLiteral("BRI"));
    type(dialog, "Text1", QStringLiteral("400000"));
    pickRestAccount(dialog, kPiutang);
    child<QPushButton>(dialog, "Command1")->click();
    flushDeletes();
    ASSERT_TRUE(first.draft.has_value());
    EXPECT_EQ(first.draft->restPerkiraan, kPiutang);

    // The next use, from the same frame and from the list alike, starts
    // without an account and asks for one again.
    addReceived(QStringLiteral("GM01"), QStringLiteral("BG-50"), QStringLiteral("BNI"), 300000);
    // Both ways into the dialog, a new received BG and a listed BG through the chooser, must start
    // with empty txtkode and txtnama.
    for (const bool fromList : {false, true}) {
        SCOPED_TRACE(fromList ? "a BG from the list" : "a new received BG");
        messages.clear();
        Caller next;
        QWidget* again = nullptr;
        if (fromList) {
            // For Purchase, Command1 on the chooser opens the list and Command1 on the list picks
            // the current row; the listed 300,000 against 500,000 leaves a 200,000 rest.
            showBgChooser(db(), &next.frame, BgPayer::Purchase, 500000, next.hooks());
            child<QPushButton>(window("pbg"), "Command1")->click();
            child<QPushButton>(window("Dbg"), "Command1")->click();
            again = window("databg");
        } else {
            again = showBgReceiveDialog(db(), &next.frame, 500000, next.hooks());
            // Same numbers as the first use: 400,000 against 500,000 again leaves 100,000 to
            // account for.
            type(again, "txtnomor", QStringLiteral("BG-2"));
            type(again, "txtbank", QStringLiteral("BRI"));
            type(again, "Text1", QStringLiteral("400000"));
        }
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(text(again, "txtkode").isEmpty());
        EXPECT_TRUE(text(again, "txtnama").isEmpty());
        child<QPushButton>(again, "Command1")->click();
        // This refusal shows that no account was carried over from the first use.
        EXPECT_EQ(lastMessage(), QStringLiteral(" Perkiraan harus diisi"));
        EXPECT_FALSE(next.draft.has_value());
        again->close();
        flushDeletes();
    }
}

TEST_F(BgDialog, EnterInNilaiBgStaysAndEnterInJumlahBayarMovesOn) {
    Caller caller;
    QWidget* dialog = showBgReceiveDialog(db(), &caller.frame, 1000000, caller.hooks());
    // Kept for the checks on Enter and on letters below.
    QLineEdit* nilai = child(dialog, "Text1");
    // Enter walks the cheque's boxes in order up to the value.
    QTest::keyClicks(child(dialog, "txtnomor"), QStringLiteral("BG-1"));
    // Enter moves focus from txtnomor to txtbank, to DTPicker2, to Text1; passing over the date
    // leaves it at 15/03/2024.
    QTest::keyClick(child(dialog, "txtnomor"), Qt::Key_Return);
    EXPECT_EQ(dialog->focusWidget(), child(dialog, "txtbank"));
    QTest::keyClick(child(dialog, "txtbank"), Qt::Key_Return);
    auto* cair = child<QDateEdit>(dialog, "DTPicker2");
    EXPECT_EQ(dialog->focusWidget(), cair);
    QTest::keyClick(cair, Qt::Key_Return);
    EXPECT_EQ(dialog->focusWidget(), nilai);
    EXPECT_EQ(cair->date(), QDate(2024, 3, 15));
    type(dialog, "Text1", QStringLiteral("250000.5"));
    // Enter in the value keeps the focus there but formats the text: 250000.5 becomes 250,000.50,
    // and the rest is 1,000,000 - 250,000.50 = 749,999.50, which enables the rest button.
    QTest::keyClick(nilai, Qt::Key_Return);
    EXPECT_EQ(dialog->focusWidget(), nilai);
    EXPECT_EQ(nilai->text(), QStringLiteral("250,000.50"));
    EXPECT_EQ(text(dialog, "Text4"), QStringLiteral("749,999.50"));
    EXPECT_TRUE(child<QPushButton>(dialog, "Command3")->isEnabled());
    // Letters never reach the value.
    QTest::keyClicks(nilai, QStringLiteral("ab"));
    EXPECT_EQ(nilai->text(), QStringLiteral("250,000.50"));

    QLineEdit* jumlah = child(dialog, "Text3");
    jumlah->setFocus();
    // Enter in the amount to pay moves focus to txtkode, the first box of the rest's account.
    QTest::keyClick(jumlah, Qt::Key_Return);
    EXPECT_NE(dialog->focusWidget(), jumlah);
    // On to the rest's account, typed by number or picked by its button.
    EXPECT_EQ(dialog->focusWidget(), child(dialog, "txtkode"));
    EXPECT_FALSE(child(dialog, "txtkode")->isReadOnly());
    // The amount to pay is the frame's: not typed over.
    EXPECT_TRUE(jumlah->isReadOnly());
    EXPECT_EQ(jumlah->text(), QStringLiteral("1,000,000.00"));
    // Every change of the value reached the frame.
    EXPECT_EQ(caller.mirrors.last(), QStringLiteral("250,000.50|749,999.50"));
}

TEST_F(BgDialog, BatalHandsNothingBackAndClearsTheFramesAmounts) {
    Caller caller;
    QPointer<QWidget> dialog = showBgReceiveDialog(db(), &caller.frame, 750000, caller.hooks());
    type(dialog, "txtnomor", QStringLiteral("BG-1"));
    type(dialog, "txtbank", QStringLiteral("BRI"));
    // Command2 is Batal: the cancel hook fires once, confirm never, and a last mirror of 0.00|0.00
    // clears the frame's BG amounts.
    child<QPushButton>(dialog, "Command2")->click();
    flushDeletes();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_FALSE(caller.draft.has_value());
    EXPECT_EQ(caller.cancelled, 1);
    EXPECT_EQ(caller.mirrors.last(), QStringLiteral("0.00|0.00"));
}

TEST_F(BgDialog, ClosingTheFrameClosesItsDialogWithoutAnyHandBack) {
    int calls = 0;
    // Heap-allocated so the test can delete it midway, which must close both the receive dialog
    // and the chooser opened for it.
    auto* frame = new QWidget;
    // Confirm and cancel both count into calls, so a zero shows that neither fired; mirrors are
    // ignored.
    BgDialogHooks hooks{[&](const BgDraft&) { ++calls; }, [&](const QString&, const QString&) {}, [&] { ++calls; }};
    QPointer<QWidget> dialog = showBgReceiveDialog(db(), frame, 100000, hooks);
    QPointer<QWidget> chooser = showBgChooser(db(), frame, BgPayer::Purchase, 100000, hooks);
    // After the flush both QPointers must be null: the windows went with their frame.
    delete frame;
    flushDeletes();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(chooser.isNull());
    EXPECT_EQ(calls, 0);
}

TEST_F(BgDialog, TheChooserShowsTheCallersPairAndTheListTheCallersMark) {
    // One row per payer: the chooser's "Buat BG Baru" and "Ambil Dari Daftar" buttons, the list's
    // pick button, and the mark the dialog then shows.
    struct Case {
        BgPayer payer;
        const char* buatBaru;
        const char* ambil;
        const char* pilih;
        QString mark;  // empty: no mark
    };
    // The payer decides which two of the chooser's ten buttons and which one of the list's five
    // pick buttons are shown; SupplierPayment gets no mark.
    const Case cases[] = {
        {BgPayer::Purchase, "Command7", "Command1", "Command1", QStringLiteral("Transfer BG - Pembelian")},
        {BgPayer::PurchaseOrder, "Command8", "Command3", "Command2", QStringLiteral("Transfer BG - Pembelian")},
        {BgPayer::SalesReturn, "Command2", "Command4", "Command3", QStringLiteral("Transfer BG - Penjualan")},
        {BgPayer::SupplierPayment, "Command9", "Command5", "Command4", {}},
        {BgPayer::ManualReceivable, "Command10", "Command6", "Command5", QStringLiteral("Transfer BG - Piutang")},
    };
    // One listed row, so Enter on the grid always has a current row to pick.
    addReceived(QStringLiteral("GM01"), QStringLiteral("BG-50"), QStringLiteral("BNI"), 300000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buatBaru);
        Caller caller;
        QWidget* chooser = showBgChooser(db(), &caller.frame, c.payer, 300000, caller.hooks());
        EXPECT_EQ(chooser->objectName(), QStringLiteral("pbg"));
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("BG"));
        // All ten buttons exist on every chooser; only the caller's two are shown.
        const QList<QPushButton*> buttons = chooser->findChildren<QPushButton*>();
        EXPECT_EQ(buttons.size(), 10);
        for (QPushButton* b : buttons) {
            const bool mine = b->objectName() == QLatin1String(c.buatBaru) || b->objectName() == QLatin1String(c.ambil);
            EXPECT_EQ(!b->isHidden(), mine) << b->objectName().toStdString();
        }
        // The '&' mnemonic markers are removed before the captions are compared.
        EXPECT_EQ(child<QPushButton>(chooser, c.buatBaru)->text().remove(QLatin1Char('&')),
                  QStringLiteral("Buat BG Baru"));
        EXPECT_EQ(child<QPushButton>(chooser, c.ambil)->text().remove(QLatin1Char('&')),
                  QStringLiteral("Ambil Dari Daftar"));

        // Taking from the list closes the chooser and opens the Dbg list.
        child<QPushButton>(chooser, c.ambil)->click();
        flushDeletes();
        EXPECT_EQ(openCount("pbg"), 0);
        QWidget* picker = window("Dbg");
        ASSERT_NE(picker, nullptr);
        for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5"})
            EXPECT_EQ(!child<QPushButton>(picker, name)->isHidden(), qstrcmp(name, c.pilih) == 0) << name;
        // Enter on the grid picks the current row, closing the list and opening the dialog.
        QTest::keyClick(child<QTreeWidget>(picker, "flexgrid"), Qt::Key_Return);
        flushDeletes();
        EXPECT_EQ(openCount("Dbg"), 0);
        QWidget* dialog = window("databg");
        ASSERT_NE(dialog, nullptr);
        auto* mark = child<QLabel>(dialog, "Label9");
        // Label9 is shown exactly when the payer has a mark.
        EXPECT_EQ(!mark->isHidden(), !c.mark.isEmpty());
        if (!c.mark.isEmpty()) {
            EXPECT_EQ(mark->text(), c.mark);
        }
        // Closed before the next payer so window("databg") cannot return this one.
        dialog->close();
        flushDeletes();
    }
}

TEST_F(BgDialog, AListedBgComesWithItsValueLockedAndIsHandedBackAsPassedOn) {
    // The long cheque number checks that its column widens; GM02 is the row picked later.
    addReceived(QStringLiteral("GM01"), QStringLiteral("BNI-0078812-2026-A"), QStringLiteral("BNI"), 300000);
    addReceived(QStringLiteral("GM02"), QStringLiteral("BG-51"), QStringLiteral("BRI"), 1234567.25);
    // These rows have Status 'ms' and 'kb' and must stay out of the list.
    db().exec(
        QStringLiteral("INSERT INTO bg (nomor, no_bg, bank, jumlah, Status) VALUES "
                       "('GM03', 'BG-52', 'BCA', 10, 'ms'), ('GK01', 'CK-1', 'BCA', 20, 'kb')"));
    Caller caller;
    showBgChooser(db(), &caller.frame, BgPayer::Purchase, 1500000, caller.hooks());
    child<QPushButton>(window("pbg"), "Command1")->click();
    flushDeletes();
    QWidget* picker = window("Dbg");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Pilih BG"));
    auto* grid = child<QTreeWidget>(picker, "flexgrid");
    // Only the received BGs not yet cleared, with the headings and widths.
    ASSERT_EQ(grid->topLevelItemCount(), 2);
    // Column 0 holds the register number, shown only through Text1 below.
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->header()->sectionViewportPosition(1), 0);  // no blank room for the hidden number
    const QStringList headings{QStringLiteral("No. BG"), QStringLiteral("Nama Bank"), QStringLiteral("Jumlah"),
                               QStringLiteral("Tgl. Cair")};
    // Each width is the twips over 15: 1200/15 = 80, 1500/15 = 100, 1400/15 = 93.3, taken as 93;
    // column 1 is not compared, as the long number widens it.
    const int widths[] = {80, 100, 93, 80};  // 1200, 1500, 1400, 1200 twips
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(grid->headerItem()->text(c), headings[c - 1]);
        if (c > 1) {
            EXPECT_EQ(grid->columnWidth(c), widths[c - 1]) << c;
        }
    }
    // A cheque number longer than its column widens it to show it whole.
    EXPECT_GE(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(QStringLiteral("BNI-0078812-2026-A")));
    // The second row is GM02: 1234567.25 shows as 1,234,567.25 and 2024-04-10 as 10/04/2024.
    EXPECT_EQ(grid->topLevelItem(1)->text(1), QStringLiteral("BG-51"));
    EXPECT_EQ(grid->topLevelItem(1)->text(2), QStringLiteral("BRI"));
    EXPECT_EQ(grid->topLevelItem(1)->text(3), QStringLiteral("1,234,567.25"));
    EXPECT_EQ(grid->topLevelItem(1)->text(4), QStringLiteral("10/04/2024"));
    // Text1 follows the current row: GM01 at first, GM02 after Down.
    EXPECT_EQ(text(picker, "Text1"), QStringLiteral("GM01"));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(text(picker, "Text1"), QStringLiteral("GM02"));
    ASSERT_EQ(grid->selectedItems().size(), 1);
    EXPECT_EQ(grid->selectedItems().first(), grid->currentItem());  // the highlight follows
    // Text2 shows the current row's amount.
    EXPECT_EQ(text(picker, "Text2"), QStringLiteral("1,234,567.25"));

    // A click and then a double-click on the second row picks GM02.
    const QPoint second = grid->visualItemRect(grid->topLevelItem(1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second);
    flushDeletes();
    QWidget* dialog = window("databg");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog, "txtnomor"), QStringLiteral("BG-51"));
    EXPECT_EQ(text(dialog, "txtbank"), QStringLiteral("BRI"));
    EXPECT_EQ(text(dialog, "text2"), QStringLiteral("10/04/2024"));  // the BG's own due date
    EXPECT_EQ(text(dialog, "Text1"), QStringLiteral("1,234,567.25"));
    EXPECT_EQ(text(dialog, "Text3"), QStringLiteral("1,500,000.00"));
    // The rest is 1,500,000 - 1,234,567.25 = 265,432.75, mirrored to the frame at once.
    EXPECT_EQ(text(dialog, "Text4"), QStringLiteral("265,432.75"));
    EXPECT_EQ(caller.mirrors.last(), QStringLiteral("1,234,567.25|265,432.75"));
    QLineEdit* nilai = child(dialog, "Text1");
    // A listed BG's value is read-only, so the typed 9 is ignored.
    EXPECT_TRUE(nilai->isReadOnly());
    nilai->setFocus();
    QTest::keyClicks(nilai, QStringLiteral("9"));
    EXPECT_EQ(nilai->text(), QStringLiteral("1,234,567.25"));
    // The rest needs its account, then OK hands the listed BG back.
    EXPECT_TRUE(child<QPushButton>(dialog, "Command3")->isEnabled());
    // The 265,432.75 rest still needs an account, here cash, before OK hands back.
    pickRestAccount(dialog, kKas);
    child<QPushButton>(dialog, "Command1")->click();
    flushDeletes();
    ASSERT_TRUE(caller.draft.has_value());
    EXPECT_TRUE(caller.draft->fromList);
    // listedNomor carries the register number GM02, while noBg carries the cheque number.
    EXPECT_EQ(caller.draft->listedNomor, QStringLiteral("GM02"));
    EXPECT_EQ(caller.draft->noBg, QStringLiteral("BG-51"));
    EXPECT_DOUBLE_EQ(caller.draft->nilaiBg, 1234567.25);
    EXPECT_DOUBLE_EQ(caller.draft->jumlahBayar, 1500000);
    EXPECT_EQ(caller.draft->restPerkiraan, kKas);
}

TEST_F(BgDialog, APassedOnBgShowsTheMarkAndTheNextNewOwnBgDoesNot) {
    // A listed 300,000 against a payment of 300,000 leaves no rest, so OK succeeds without an
    // account.
    addReceived(QStringLiteral("GM01"), QStringLiteral("BG-50"), QStringLiteral("BNI"), 300000);
    Caller first;
    showBgChooser(db(), &first.frame, BgPayer::Purchase, 300000, first.hooks());
    child<QPushButton>(window("pbg"), "Command1")->click();
    child<QPushButton>(window("Dbg"), "Command1")->click();
    flushDeletes();
    QWidget* dialog = window("databg");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(child<QLabel>(dialog, "Label9")->isHidden());
    child<QPushButton>(dialog, "Command1")->click();
    flushDeletes();
    ASSERT_TRUE(first.draft.has_value());
    EXPECT_TRUE(first.draft->fromList);

    Caller second;
    showBgChooser(db(), &second.frame, BgPayer::Purchase, 450000, second.hooks());
    // Command7 is Purchase's "Buat BG Baru", which opens an own-BG dialog with no cheque or bank.
    child<QPushButton>(window("pbg"), "Command7")->click();
    flushDeletes();
    dialog = window("databg");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(child<QLabel>(dialog, "Label9")->isHidden());
    for (const char* name : {"txtnamabank", "Command4", "txtperkiraan", "txtdeskripsi", "Label8"})
        EXPECT_FALSE(child<QWidget>(dialog, name)->isHidden()) << name;
    for (const char* name : {"txtnomor", "txtbank", "txtnamabank", "txtperkiraan", "txtdeskripsi"})
        EXPECT_TRUE(text(dialog, name).isEmpty()) << name;
    // The value starts at the payment and can be edited, unlike a listed BG's.
    EXPECT_EQ(text(dialog, "Text1"), QStringLiteral("450,000.00"));
    EXPECT_FALSE(child(dialog, "Text1")->isReadOnly());

    // The own bank comes from the bank picker: its "Pilih" (Command6), or Enter on the list.
    child<QPushButton>(dialog, "Command4")->click();
    auto* banks = qobject_cast<Dbank*>(window("Dbank"));
    ASSERT_NE(banks, nullptr);
    EXPECT_FALSE(bx::test::childOf<QPushButton>(banks, QStringLiteral("Command6"))->isHidden());
    // value(0) is nullptr if MDR is not found, and then no row becomes current.
    banks->list()->setCurrentItem(banks->list()->findItems(QStringLiteral("MDR"), Qt::MatchExactly, 0).value(0));
    // Enter on the bank list takes the current bank, filling code, name, account and description.
    QTest::keyClick(banks->list(), Qt::Key_Return);
    flushDeletes();
    EXPECT_EQ(text(dialog, "txtbank"), QStringLiteral("MDR"));
    EXPECT_EQ(text(dialog, "txtnamabank"), QStringLiteral("Bank Mandiri"));
    EXPECT_EQ(text(dialog, "txtperkiraan"), kMandiri);
    EXPECT_EQ(text(dialog, "txtdeskripsi"), QStringLiteral("Bank Mandiri"));
    type(dialog, "txtnomor", QStringLiteral("CK-9"));
    child<QDateEdit>(dialog, "DTPicker2")->setDate(QDate(2024, 5, 2));
    // Setting the date picker rewrites text2 to 02/05/2024.
    EXPECT_EQ(text(dialog, "text2"), QStringLiteral("02/05/2024"));
    child<QPushButton>(dialog, "Command1")->click();
    flushDeletes();
    ASSERT_TRUE(second.draft.has_value());
    EXPECT_FALSE(second.draft->fromList);
    // A new own BG carries no register number.
    EXPECT_TRUE(second.draft->listedNomor.isEmpty());
    EXPECT_EQ(second.draft->noBg, QStringLiteral("CK-9"));
    EXPECT_EQ(second.draft->bank, QStringLiteral("MDR"));
    EXPECT_EQ(second.draft->namaBank, QStringLiteral("Bank Mandiri"));
    EXPECT_EQ(second.draft->perkiraan, kMandiri);
    EXPECT_EQ(second.draft->deskripsi, QStringLiteral("Bank Mandiri"));
    EXPECT_EQ(second.draft->tglCair, QDate(2024, 5, 2));
    EXPECT_DOUBLE_EQ(second.draft->nilaiBg, 450000);
}

// A new own BG's bank code typed is looked up as every code box does: a
// known code brings the bank's name and account on Enter or Tab, an unknown
// one opens the bank list, and a code left by a click is looked up by "OK".
TEST_F(BgDialog, AnOwnBanksTypedCodeIsLookedUp) {
    struct Case {
        const char* typed;
        Qt::Key key;
        const char* name;  // nullptr: the bank list opens
    };
    // A lowercase code finds the same bank and comes back as MDR; an unknown or empty code opens
    // the bank list and leaves the name empty.
    const Case cases[] = {
        {"MDR", Qt::Key_Return, "Bank Mandiri"}, {"mdr", Qt::Key_Tab, "Bank Mandiri"}, {"ZZZ", Qt::Key_Return, nullptr},
        {"ZZZ", Qt::Key_Tab, nullptr},           {"", Qt::Key_Return, nullptr},
    };
    for (const Case& c : cases) {
        Caller caller;
        showBgChooser(db(), &caller.frame, BgPayer::Purchase, 450000, caller.hooks());
        child<QPushButton>(window("pbg"), "Command7")->click();
        flushDeletes();
        QWidget* dialog = window("databg");
        ASSERT_NE(dialog, nullptr);
        auto* bank = child<QLineEdit>(dialog, "txtbank");
        // Each case types into a fresh dialog's empty bank box.
        QTest::keyClicks(bank, QLatin1String(c.typed));
        QTest::keyClick(bank, c.key);
        flushDeletes();
        if (c.name) {
            EXPECT_EQ(openCount("Dbank"), 0) << c.typed;
            EXPECT_EQ(text(dialog, "txtbank"), QStringLiteral("MDR")) << c.typed;
            EXPECT_EQ(text(dialog, "txtnamabank"), QLatin1String(c.name)) << c.typed;
            EXPECT_EQ(text(dialog, "txtperkiraan"), kMandiri) << c.typed;
            // A found code moves focus on to the date picker.
            EXPECT_EQ(dialog->focusWidget(), child<QDateEdit>(dialog, "DTPicker2")) << c.typed;
        } else {
            EXPECT_EQ(openCount("Dbank"), 1) << c.typed;
            EXPECT_TRUE(text(dialog, "txtnamabank").isEmpty()) << c.typed;
            if (QWidget* banks = window("Dbank")) banks->close();
        }
        // Batal closes this case's dialog and cancels its request before the next case.
        child<QPushButton>(dialog, "Command2")->click();
        flushDeletes();
    }

    // A code typed and left by a click: "OK" looks it up before anything is handed back.
    Caller caller;
    showBgChooser(db(), &caller.frame, BgPayer::Purchase, 450000, caller.hooks());
    child<QPushButton>(window("pbg"), "Command7")->click();
    flushDeletes();
    QWidget* dialog = window("databg");
    ASSERT_NE(dialog, nullptr);
    type(dialog, "txtnomor", QStringLiteral("CK-10"));
    // QQQ is typed but not left by Enter or Tab, so only OK can look it up.
    QTest::keyClicks(child(dialog, "txtbank"), QStringLiteral("QQQ"));
    // For the unknown code, OK opens the bank list and hands nothing back.
    child<QPushButton>(dialog, "Command1")->click();
    flushDeletes();
    EXPECT_FALSE(caller.draft.has_value());
    EXPECT_EQ(openCount("Dbank"), 1);
    if (QWidget* banks = window("Dbank")) banks->close();
    flushDeletes();
    // With the box emptied and MDR typed, OK looks the code up and the draft carries the bank, its
    // name and its account.
    child<QLineEdit>(dialog, "txtbank")->clear();
    QTest::keyClicks(child(dialog, "txtbank"), QStringLiteral("MDR"));
    child<QPushButton>(dialog, "Command1")->click();
    flushDeletes();
    ASSERT_TRUE(caller.draft.has_value());
    EXPECT_EQ(caller.draft->bank, QStringLiteral("MDR"));
    EXPECT_EQ(caller.draft->namaBank, QStringLiteral("Bank Mandiri"));
    EXPECT_EQ(caller.draft->perkiraan, kMandiri);
}

TEST_F(BgDialog, AnEmptyListPicksNothingAndItsBatalCancelsTheRequest) {
    Caller caller;
    // SalesReturn with no BG registered, so the list is empty.
    showBgChooser(db(), &caller.frame, BgPayer::SalesReturn, 200000, caller.hooks());
    child<QPushButton>(window("pbg"), "Command4")->click();
    flushDeletes();
    QWidget* picker = window("Dbg");
    ASSERT_NE(picker, nullptr);
    auto* grid = child<QTreeWidget>(picker, "flexgrid");
    EXPECT_EQ(grid->topLevelItemCount(), 0);
    // Enter on the empty grid and the pick button (Command3 for SalesReturn) both do nothing: the
    // list stays, no dialog opens and nothing is cancelled.
    QTest::keyClick(grid, Qt::Key_Return);
    child<QPushButton>(picker, "Command3")->click();
    flushDeletes();
    EXPECT_EQ(window("Dbg"), picker);
    EXPECT_EQ(openCount("databg"), 0);
    EXPECT_EQ(caller.cancelled, 0);
    // Only the list's cmdbatal ends the request, with one cancel.
    child<QPushButton>(picker, "cmdbatal")->click();
    flushDeletes();
    EXPECT_EQ(openCount("Dbg"), 0);
    EXPECT_EQ(caller.cancelled, 1);
    EXPECT_FALSE(caller.draft.has_value());
}

TEST_F(BgDialog, TwoDialogsOpenAtOnceHandBackToTheirOwnFrames) {
    Caller sale;
    Caller purchase;
    // A receive for 500,000 and an own BG for 300,000 are open together, each with its own frame
    // and hooks.
    QWidget* received = showBgReceiveDialog(db(), &sale.frame, 500000, sale.hooks());
    showBgChooser(db(), &purchase.frame, BgPayer::Purchase, 300000, purchase.hooks());
    child<QPushButton>(window("pbg"), "Command7")->click();
    flushDeletes();
    EXPECT_EQ(openCount("databg"), 2);
    QWidget* issued = nullptr;
    // The own-BG dialog is the visible databg that is not the receive dialog.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("databg") && w != received) issued = w;
    ASSERT_NE(issued, nullptr);
    // Cleared so that only the mirrors from the typing below are checked.
    sale.mirrors.clear();
    purchase.mirrors.clear();

    type(received, "txtnomor", QStringLiteral("BG-IN"));
    type(received, "txtbank", QStringLiteral("BRI"));
    type(received, "Text1", QStringLiteral("450000"));
    type(issued, "txtnomor", QStringLiteral("CK-OUT"));
    type(issued, "txtbank", QStringLiteral("BCA"));
    type(issued, "Text1", QStringLiteral("300000"));
    // Each frame gets its own rest: 500,000 - 450,000 = 50,000 and 300,000 - 300,000 = 0, and
    // neither list holds a value from the other dialog.
    EXPECT_EQ(sale.mirrors.last(), QStringLiteral("450,000.00|50,000.00"));
    EXPECT_EQ(purchase.mirrors.last(), QStringLiteral("300,000.00|0.00"));
    for (const QString& m : sale.mirrors) EXPECT_FALSE(m.startsWith(QLatin1String("300,000.00"))) << m.toStdString();
    for (const QString& m : purchase.mirrors)
        EXPECT_FALSE(m.startsWith(QLatin1String("450,000.00"))) << m.toStdString();

    // The received BG's 50,000 rest gets its account before either dialog confirms.
    pickRestAccount(received, kPiutang);
    // The issued one confirms first; the received one is still open and untouched.
    child<QPushButton>(issued, "Command1")->click();
    flushDeletes();
    ASSERT_TRUE(purchase.draft.has_value());
    EXPECT_FALSE(sale.draft.has_value());
    // Still the unformatted 450000, since no Enter was pressed there, and confirming the other
    // dialog did not touch it.
    EXPECT_EQ(text(received, "Text1"), QStringLiteral("450000"));
    child<QPushButton>(received, "Command1")->click();
    flushDeletes();
    ASSERT_TRUE(sale.draft.has_value());

    EXPECT_EQ(sale.draft->noBg, QStringLiteral("BG-IN"));
    EXPECT_DOUBLE_EQ(sale.draft->nilaiBg, 450000);
    EXPECT_DOUBLE_EQ(sale.draft->jumlahBayar, 500000);
    EXPECT_EQ(sale.draft->restPerkiraan, kPiutang);
    EXPECT_EQ(purchase.draft->noBg, QStringLiteral("CK-OUT"));
    EXPECT_DOUBLE_EQ(purchase.draft->nilaiBg, 300000);
    EXPECT_DOUBLE_EQ(purchase.draft->jumlahBayar, 300000);
    EXPECT_TRUE(purchase.draft->restPerkiraan.isEmpty());
    // Neither request was cancelled on the way.
    EXPECT_EQ(sale.cancelled + purchase.cancelled, 0);
}

// What the dialog hands back is what a save posts: the receive with a rest
// and the pass-on of the listed BG each give one balanced journal, and the
// register agrees with the ledger.
TEST_F(BgDialog, TheHandedBackDraftsPostBalancedJournals) {
    // The listed amount equals the payment below, so passing it on leaves no rest.
    addReceived(QStringLiteral("GM01"), QStringLiteral("BG-50"), QStringLiteral("BNI"), 123456789.25);
    Caller receipt;
    QWidget* dialog = showBgReceiveDialog(db(), &receipt.frame, 200000, receipt.hooks());
    type(dialog, "txtnomor", QStringLiteral("BG-1"));
    type(dialog, "txtbank", QStringLiteral("BRI"));
    type(dialog, "Text1", QStringLiteral("150000"));
    // 150,000 against 200,000 leaves 50,000, which goes to the cash account.
    pickRestAccount(dialog, kKas);
    child<QPushButton>(dialog, "Command1")->click();
    flushDeletes();
    Caller payment;
    showBgChooser(db(), &payment.frame, BgPayer::SupplierPayment, 123456789.25, payment.hooks());
    // SupplierPayment's chooser opens the list with Command5, and the list picks with Command4.
    child<QPushButton>(window("pbg"), "Command5")->click();
    child<QPushButton>(window("Dbg"), "Command4")->click();
    flushDeletes();
    child<QPushButton>(window("databg"), "Command1")->click();
    flushDeletes();
    ASSERT_TRUE(receipt.draft && payment.draft);

    // Posts one draft as a save would: under LockedSave, a journal header, one line putting the
    // whole amount on the other account (on one side for a receive, the other for a pay), then
    // postBgStep for the BG's side, then finish and commit.
    auto save = [&](BgDirection direction, const BgDraft& draft, double amount, const QString& other) {
        LockedSave lock(db());
        JournalHeader header;
        header.tanggal = QDate(2024, 3, 15);
        header.noRef = QStringLiteral("DOC-1");
        header.keterangan = QStringLiteral("Pembayaran dengan BG");
        JournalWriter journal(lock.db(), header);
        if (direction == BgDirection::Receive)
            journal.add({other, {}, 0, amount});
        else
            journal.add({other, {}, amount, 0});
        BgStep step;
        step.direction = direction;
        step.amount = amount;
        step.tanggal = QDate(2024, 3, 15);
        step.noRef = QStringLiteral("DOC-1");
        // postBgStep adds the BG lines, the receipt's 50,000 rest on cash, and the register
        // changes checked below.
        postBgStep(lock.db(), journal, draft, step);
        journal.finish();
        lock.commit();
    };
    // The receipt sets 200,000 on the receivable account against 150,000 on kBg and 50,000 on
    // kKas.
    save(BgDirection::Receive, *receipt.draft, 200000, kPiutang);
    save(BgDirection::Pay, *payment.draft, 123456789.25, kHutang);

    // After the pass-on, the listed BG's status is 'mp', no longer 'mb'.
    EXPECT_EQ(status(QStringLiteral("GM01")), QStringLiteral("mp"));
    // The received BG is registered at its value of 150,000, not at the 200,000 paid.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM bg WHERE no_bg = 'BG-1'")).toDouble(), 150000);
    // "bg": 150,000 in, 123,456,789.25 out; the rest of 50,000 in cash.
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT sum(debet) - sum(kredit) FROM djurnal WHERE perkiraan = ?"), {kBg})
            .toDouble(),
        150000 - 123456789.25);
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT sum(debet) FROM djurnal WHERE perkiraan = ?"), {kKas}).toDouble(), 50000);
    expectRunningTotalsMatchLines(db(), kLaba);
}

}  // namespace
