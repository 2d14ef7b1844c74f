// "Faktur Pajak..." of the purchase list ("Daftar Trans. Pembelian"), by keys
// and by mouse: F2 on a row and the button open the window with the stored
// invoice, "Masa Kredit" follows the invoice's date as it is left, a month
// beyond the third period is refused with the keys put in its box, a number
// of another supplier is refused by name, a number typed, corrected and
// cleared lands on the purchase and in the list's column.
#include "core/login_state.h"
#include "platform/format.h"
#include "platform/ui/close_guard.h"
#include "purchase_save_fixture.h"
#include "purchases/ui/htpembelian.h"
#include "support/checked.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

// How many times the window has shown.
int opened = 0;

class SupplierTaxInvoiceScreen : public PurchaseSaveTest {
protected:
    void SetUp() override {
        PurchaseSaveTest::SetUp();
        loginState().userId = "A1";
        db().exec(QStringLiteral("INSERT INTO pemasok (kode, nama) VALUES ('S02', 'CV Lain Jaya')"));
        const char* insert =
            "INSERT INTO hpembelian (nomor, tanggal, kode_pemasok, pemasok, keterangan, tipe, cara_bayar, total, ppn, "
            "totals, no_faktur_pajak, tgl_faktur_pajak, Status) VALUES (?, '2024-03-15', ?, ?, 'Belanja', 'bl', "
            "'Kas', 100000, 11000, 111000, ?, ?, 'g')";
        db().exec(QLatin1String(insert),
                  {"PT0324A10001", "S01", "PT Sumber Makmur", QVariant(QMetaType(QMetaType::QString)),
                   QVariant(QMetaType(QMetaType::QString))});
        db().exec(QLatin1String(insert), {"PT0324A10002", "S02", "CV Lain Jaya", "0100002400000009", "2024-03-15"});
    }
    void TearDown() override {
        if (Htpembelian* list = Htpembelian::loaded(db())) list->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetLoginState();
        PurchaseSaveTest::TearDown();
    }
    Htpembelian* list() { return Htpembelian::loaded(db()); }
    QTreeWidget* rows() { return list()->findChild<QTreeWidget*>(QStringLiteral("ListView1")); }
    // F2 on the list, the keys back on it afterwards.
    void pressF2() {
        QApplication::setActiveWindow(list()->window());
        rows()->setFocus(Qt::TabFocusReason);
        const int before = opened;
        QTest::keyClick(rows(), Qt::Key_F2);
        EXPECT_EQ(opened, before + 1) << "F2 opened no window";
    }

    int column() {
        for (int c = 0; c < rows()->columnCount(); ++c)
            if (rows()->headerItem()->text(c) == QLatin1String("No. Faktur Pajak")) return c;
        return -1;
    }
    QString stored() {
        return db()
            .scalar(QStringLiteral("SELECT coalesce(no_faktur_pajak, '') || '|' || coalesce(tgl_faktur_pajak, "
                                   "'') || '|' || coalesce(masa_kredit, '') FROM hpembelian WHERE nomor = "
                                   "'PT0324A10001'"))
            .toString();
    }
};

// Runs `answer` on the window once it shows; Escape when it is still open after.
void whenWindowShows(std::function<void(QDialog*)> answer, int tries = 200) {
    QTimer::singleShot(10, [answer, tries] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w);
                dialog && dialog->isVisible() && dialog->objectName() == "FakturPajakPemasok") {
                ++opened;
                QApplication::setActiveWindow(dialog);
                QApplication::processEvents();
                answer(dialog);
                if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
        if (tries > 0)
            whenWindowShows(answer, tries - 1);
        else
            ADD_FAILURE() << "the window is not shown";
    });
}

QLineEdit* boxOf(QDialog* d, const char* name) { return d->findChild<QLineEdit*>(QLatin1String(name)); }

TEST_F(SupplierTaxInvoiceScreen, F2TypesTheInvoiceAndItsMonthByKeys) {
    showPurchaseList(db());
    ASSERT_EQ(rows()->topLevelItemCount(), 2);
    QApplication::setActiveWindow(list()->window());
    rows()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rows(), Qt::Key_Home);
    ASSERT_EQ(rows()->currentItem()->text(0), QStringLiteral("PT0324A10001"));
    messages.clear();
    whenWindowShows([this](QDialog* d) {
        QLineEdit* number = boxOf(d, "txtnofaktur");
        QLineEdit* date = boxOf(d, "txttglfaktur");
        QLineEdit* month = boxOf(d, "txtmasakredit");
        ASSERT_TRUE(number && date && month);
        // The keys in the number, every box empty: none is stored yet.
        EXPECT_EQ(QApplication::focusWidget(), number);
        EXPECT_TRUE(number->text().isEmpty() && date->text().isEmpty() && month->text().isEmpty());
        QTest::keyClicks(number, QStringLiteral("010.000-24.00000001"));
        QTest::keyClick(number, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), date);
        QTest::keyClicks(date, QStringLiteral("16/03/2024"));
        QTest::keyClick(date, Qt::Key_Tab);
        // The invoice's month, proposed as the date is left.
        EXPECT_EQ(QApplication::focusWidget(), month);
        EXPECT_EQ(month->text(), QStringLiteral("03/2024"));
        // A fourth period is refused, the keys back in the month.
        QTest::keyClick(month, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(month, QStringLiteral("07/2024"));
        QTest::keyClick(month, Qt::Key_Return);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.lastText(), QStringLiteral("Masa Kredit 07/2024 terlambat: PPN Masukan Faktur Pajak tanggal "
                                                      "16/03/2024 dikreditkan paling lambat pada Masa 06/2024 !"));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), month);
        EXPECT_EQ(stored(), QStringLiteral("||"));
        QTest::keyClicks(month, QStringLiteral("06/2024"));
        QTest::keyClick(month, Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
    });
    pressF2();
    EXPECT_EQ(stored(), QStringLiteral("0100002400000001|2024-03-16|2024-06-01"));
    EXPECT_EQ(rows()->topLevelItem(0)->text(column()), QStringLiteral("0100002400000001"));

    // Opened again: what is stored; a date changed moves a month the program
    // proposed, not one chosen.
    whenWindowShows([](QDialog* d) {
        EXPECT_EQ(boxOf(d, "txtnofaktur")->text(), QStringLiteral("0100002400000001"));
        EXPECT_EQ(boxOf(d, "txttglfaktur")->text(), QStringLiteral("16/03/2024"));
        EXPECT_EQ(boxOf(d, "txtmasakredit")->text(), QStringLiteral("06/2024"));
        QTest::keyClick(boxOf(d, "txtnofaktur"), Qt::Key_Tab);
        QLineEdit* date = boxOf(d, "txttglfaktur");
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(date, QStringLiteral("02/04/2024"));
        QTest::keyClick(date, Qt::Key_Tab);
        EXPECT_EQ(boxOf(d, "txtmasakredit")->text(), QStringLiteral("06/2024"));
        QTest::keyClick(boxOf(d, "txtmasakredit"), Qt::Key_Return);
    });
    pressF2();
    EXPECT_EQ(stored(), QStringLiteral("0100002400000001|2024-04-02|2024-06-01"));
    // Escape with something typed asks first ("Tidak" keeps the window);
    // "Ya" leaves, writing nothing.
    messages.clear();
    whenWindowShows([this](QDialog* d) {
        QTest::keyClicks(boxOf(d, "txtnofaktur"), QStringLiteral("9"));
        QTest::keyClick(boxOf(d, "txtnofaktur"), Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        messages.answerNext(Answer::Yes);
        QTest::keyClick(boxOf(d, "txtnofaktur"), Qt::Key_Escape);
    });
    pressF2();
    ASSERT_EQ(messages.questions().size(), 2u);
    EXPECT_EQ(lastOf(messages.questions()).text, unsavedDataQuestion());
    EXPECT_EQ(stored(), QStringLiteral("0100002400000001|2024-04-02|2024-06-01"));
}

// March 2024's VAT settled by "Setor PPN": an invoice of March typed late is
// proposed for April, the first month of its window not settled; March
// typed over it asks first naming the month ("Tidak" by default: nothing
// stored, the window stays), and "Ya" stores it.
TEST_F(SupplierTaxInvoiceScreen, ALateInvoiceIsProposedForTheFirstMonthNotSettled) {
    db().exec(
        QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, dikreditkan, "
                       "kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, perkiraan_utang) VALUES "
                       "(2024, 3, 1, 'GL0424A10001', '2024-04-10', 0, 0, 0, 0, 0, 0, '02.1201')"));
    showPurchaseList(db());
    QApplication::setActiveWindow(list()->window());
    rows()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rows(), Qt::Key_Home);
    messages.clear();
    whenWindowShows([this](QDialog* d) {
        QLineEdit* month = boxOf(d, "txtmasakredit");
        QTest::keyClicks(boxOf(d, "txtnofaktur"), QStringLiteral("010.000-24.00000001"));
        QTest::keyClick(boxOf(d, "txtnofaktur"), Qt::Key_Tab);
        QTest::keyClicks(boxOf(d, "txttglfaktur"), QStringLiteral("16/03/2024"));
        QTest::keyClick(boxOf(d, "txttglfaktur"), Qt::Key_Tab);
        EXPECT_EQ(month->text(), QStringLiteral("04/2024"));
        QTest::keyClick(month, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(month, QStringLiteral("03/2024"));
        QTest::keyClick(month, Qt::Key_Return);  // asked; the recorder answers "Tidak"
        ASSERT_EQ(messages.questions().size(), 1u);
        EXPECT_TRUE(lastOf(messages.questions())
                        .text.contains(QStringLiteral("- masa 03/2024: disetor dengan jurnal GL0424A10001")));
        EXPECT_EQ(lastOf(messages.questionButtons()), AskButtons::YesNoDefaultNo);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(stored(), QStringLiteral("||"));
        messages.answerNext(Answer::Yes);
        QTest::keyClick(month, Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
    });
    pressF2();
    EXPECT_EQ(stored(), QStringLiteral("0100002400000001|2024-03-16|2024-03-01"));
}

TEST_F(SupplierTaxInvoiceScreen, TheButtonCorrectsAndClearsTheInvoiceByMouse) {
    showPurchaseList(db());
    QApplication::setActiveWindow(list()->window());
    QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, rows()->visualItemRect(rows()->topLevelItem(0)).center());
    ASSERT_EQ(rows()->currentItem(), rows()->topLevelItem(0));
    QPushButton* button = list()->findChild<QPushButton*>(QStringLiteral("cmdFakturPajak"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible() && button->isEnabled());
    messages.clear();
    whenWindowShows([this](QDialog* d) {
        auto retype = [](QLineEdit* box, const QString& text) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, text);
        };
        QPushButton* simpan = d->findChild<QPushButton*>(QStringLiteral("cmdSimpan"));
        // The number of CV Lain Jaya's purchase: refused by name.
        retype(boxOf(d, "txtnofaktur"), QStringLiteral("0100002400000009"));
        retype(boxOf(d, "txttglfaktur"), QStringLiteral("15/03/2024"));
        QTest::mouseClick(boxOf(d, "txtmasakredit"), Qt::LeftButton);
        EXPECT_EQ(boxOf(d, "txtmasakredit")->text(), QStringLiteral("03/2024"));
        QTest::mouseClick(simpan, Qt::LeftButton);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_TRUE(messages.lastText().startsWith(
            QStringLiteral("Nomor Faktur Pajak 0100002400000009 sudah dipakai pembelian PT0324A10002 dari pemasok CV "
                           "Lain Jaya (S02).")))
            << messages.lastText().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), boxOf(d, "txtnofaktur"));
        EXPECT_EQ(stored(), QStringLiteral("||"));
        retype(boxOf(d, "txtnofaktur"), QStringLiteral("0100002400000003"));
        QTest::mouseClick(simpan, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(stored(), QStringLiteral("0100002400000003|2024-03-15|2024-03-01"));
    EXPECT_EQ(rows()->topLevelItem(0)->text(column()), QStringLiteral("0100002400000003"));

    // Cleared: every box emptied, "Simpan".
    whenWindowShows([](QDialog* d) {
        for (const char* name : {"txtnofaktur", "txttglfaktur", "txtmasakredit"}) {
            QTest::mouseClick(boxOf(d, name), Qt::LeftButton);
            QTest::keyClick(boxOf(d, name), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(boxOf(d, name), Qt::Key_Backspace);
        }
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdSimpan")), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(stored(), QStringLiteral("||"));
    EXPECT_TRUE(rows()->topLevelItem(0)->text(column()).isEmpty());
}

}  // namespace
