// The second mode of the receipt and payment screens as a bookkeeper works
// it: "Transaksi Piutang" / "Transaksi Hutang" in `Combo1`, the party by its
// picker, lines typed in the two-column grid, the total, the means, the job
// box of the payable and the save.
#include "cashbank/ui/tkas.h"
#include "manual_item_fixture.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/ui/line_grid.h"
#include "receivables/ui/bpiutang.h"
#include "settlement_screen_harness.h"
#include "support/open_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// Two open items of the screen's own kind already stored (100,000.00 and
// 60,000.00), so the numbers shown follow them.
template <ManualKind Kind>
class ManualBase : public ManualItemTest {
public:
    QString owe(double amount, const QString& remark, int day) {
        ManualItemDocument d =
            Kind == ManualKind::Receivable ? receivable({{remark, amount}}) : payable({{remark, amount}});
        d.tanggal = QDate(2024, 3, day);
        return saveManualItem(db(), Kind, d).nomor;
    }
};

template <ManualKind Kind, typename Screen, typename Picker>
class ManualScreen : public SettlementScreenTest<ManualBase<Kind>, Screen, Picker> {
protected:
    ManualScreen()
        : SettlementScreenTest<ManualBase<Kind>, Screen, Picker>(
              Kind == ManualKind::Receivable ? "flexgridp" : "flexgridh", QStringLiteral("Pinjaman awal"),
              QStringLiteral("Pinjaman kedua")) {}
    static const char* own(const char* stem) {
        static std::string name;
        name = std::string(stem) + (Kind == ManualKind::Receivable ? "p" : "h");
        return name.c_str();
    }
    // The screen in its manual mode.
    Screen* openManual() {
        Screen* s = this->open();
        auto* mode = this->template child<QComboBox>(s, "Combo1");
        mode->setCurrentIndex(0);
        emit mode->activated(0);
        return s;
    }
    LineGrid* grid(Screen* s) { return this->template child<LineGrid>(s, own("flexgrid")); }
    void pick(Screen* s) {
        this->template child<QPushButton>(s, own("Command1"))->click();
        auto pickers = openWindows<Picker>();
        ASSERT_EQ(pickers.size(), 1u);
        QTest::keyClick(pickers[0]->list(), Qt::Key_Return);
    }
    // A line typed as the keys go: the remark, Enter, the amount, Enter.
    void typeLine(Screen* s, const QString& remark, const QString& amount) {
        QLineEdit* ket = this->template child<QLineEdit>(s, own("txtket"));
        ket->setFocus();
        QTest::keyClicks(ket, remark);
        QTest::keyClick(ket, Qt::Key_Return);
        QLineEdit* jumlah = this->template child<QLineEdit>(s, own("txtjumlah"));
        QTest::keyClicks(jumlah, amount);
        QTest::keyClick(jumlah, Qt::Key_Return);
    }
};

class ReceivableScreen : public ManualScreen<ManualKind::Receivable, Bpiutang, Dpelanggan2> {};
class PayableScreen : public ManualScreen<ManualKind::Payable, Bhutang, DPemasok2> {};

// The party's code typed: Enter takes a known one (its name, the focus on
// the remark); Tab leaving an unknown one is refused naming the box, the
// keys back in it; Enter on an unknown one opens the picker.
TEST_F(PayableScreen, ASupplierCodeTypedIsLookedUp) {
    Bhutang* s = openManual();
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    QLineEdit* kode = child<QLineEdit>(s, "txtkodeh");
    kode->setFocus();
    QTest::keyClicks(kode, QStringLiteral("S01"));
    QTest::keyClick(kode, Qt::Key_Return);
    EXPECT_EQ(text(s, "txtnamah"), QStringLiteral("PT Sumber Makmur"));
    EXPECT_EQ(s->focusWidget(), child(s, "tketh"));
    kode->setFocus();
    kode->selectAll();
    QTest::keyClicks(kode, QStringLiteral("S99"));
    QTest::keyClick(kode, Qt::Key_Tab);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pemasok S99 tidak ditemukan !"));
    EXPECT_EQ(s->focusWidget(), kode);
    EXPECT_EQ(text(s, "txtnamah"), QStringLiteral("PT Sumber Makmur"));
    EXPECT_EQ(openWindows<DPemasok2>().size(), 0u);
    kode->setFocus();
    kode->selectAll();
    QTest::keyClicks(kode, QStringLiteral("S99"));
    QTest::keyClick(kode, Qt::Key_Return);
    EXPECT_EQ(openWindows<DPemasok2>().size(), 1u);
}

TEST_F(ReceivableScreen, ThreeLinesPaidOutInCash) {
    Bpiutang* s = openManual();
    EXPECT_TRUE(child(s, "Frame1p")->isVisible());
    EXPECT_FALSE(child(s, "Frame1")->isVisible());
    EXPECT_EQ(text(s, "txtnomorp"), QStringLiteral("RN0324A10003"));  // two stored before
    EXPECT_EQ(text(s, "txtrefp"), QStringLiteral("-"));
    EXPECT_EQ(text(s, "txttotalp"), QStringLiteral("0"));
    EXPECT_EQ(s->focusWidget(), child(s, "txtkodep"));
    pick(s);
    EXPECT_EQ(text(s, "txtkodep"), QStringLiteral("C001"));
    EXPECT_EQ(text(s, "txtnamap"), QStringLiteral("Toko Makmur"));
    EXPECT_EQ(s->focusWidget(), child(s, "tketp"));
    QTest::keyClicks(child(s, "tketp"), QStringLiteral("Pinjaman karyawan"));

    // An empty amount, then "0": refused where typed, the focus stays.
    QLineEdit* ket = child<QLineEdit>(s, "txtketp");
    ket->setFocus();
    QTest::keyClicks(ket, QStringLiteral("Uang muka"));
    QTest::keyClick(ket, Qt::Key_Return);
    EXPECT_EQ(s->focusWidget(), child(s, "txtjumlahp"));
    QTest::keyClick(child(s, "txtjumlahp"), Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), manual_message::AmountNeeded);
    QTest::keyClicks(child(s, "txtjumlahp"), QStringLiteral("0"));
    QTest::keyClick(child(s, "txtjumlahp"), Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), manual_message::AmountNeeded);
    EXPECT_EQ(grid(s)->count(), 0);
    child<QLineEdit>(s, "txtjumlahp")->clear();
    QTest::keyClicks(child(s, "txtjumlahp"), QStringLiteral("100"));
    QTest::keyClick(child(s, "txtjumlahp"), Qt::Key_Return);
    typeLine(s, QStringLiteral("Ongkos"), QStringLiteral("200"));
    typeLine(s, QStringLiteral("Sewa"), QStringLiteral("300"));
    EXPECT_EQ(grid(s)->count(), 3);
    EXPECT_EQ(cell(s, 2, 1), QStringLiteral("200.00"));
    EXPECT_EQ(text(s, "txttotalp"), QStringLiteral("600.00"));  // 100 + 200 + 300

    child<QPushButton>(s, "cmdsimpanp")->click();
    EXPECT_EQ(messages.lastText(), manual_message::Saved);
    EXPECT_FALSE(child(s, "cmdsimpanp")->isEnabled());
    EXPECT_TRUE(child(s, "Command3")->isEnabled());
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT debet FROM piutang WHERE nomor = 'RN0324A10003'")).toDouble(),
                     600);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM dtrpiutang WHERE nomor = 'RN0324A10003'")).toInt(), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hkasbank WHERE no_ref = 'RN0324A10003'")).toInt(), 1);

    // "Transaksi Baru" readies the next one; the dates stay.
    child<QPushButton>(s, "Command4")->click();
    EXPECT_EQ(text(s, "txtnomorp"), QStringLiteral("RN0324A10004"));
    EXPECT_EQ(grid(s)->count(), 0);
    EXPECT_TRUE(child(s, "cmdsimpanp")->isEnabled());
}

// A receivable brought in keeps its own due date, typed by keyboard: Enter
// goes from the remark to the reference, the due date and the lines.
TEST_F(ReceivableScreen, EnterReachesTheDueDateAfterTheReference) {
    Bpiutang* s = openManual();
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    pick(s);
    QTest::keyClicks(child(s, "tketp"), QStringLiteral("Saldo awal piutang"));
    QTest::keyClick(child(s, "tketp"), Qt::Key_Return);
    EXPECT_EQ(s->focusWidget(), child(s, "txtrefp"));
    QTest::keyClick(child(s, "txtrefp"), Qt::Key_Return);
    auto* due = child(s, "Frame1p")->findChild<QDateEdit*>(QStringLiteral("DTPicker2"));
    ASSERT_NE(due, nullptr);
    QWidget* focus = s->focusWidget();
    EXPECT_TRUE(focus == due || due->isAncestorOf(focus));
    QTest::keyClicks(focus, QStringLiteral("15052024"));
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_EQ(due->date(), QDate(2024, 5, 15));
    EXPECT_EQ(s->focusWidget(), child(s, "txtketp"));
    typeLine(s, QStringLiteral("Nota 118"), QStringLiteral("850000"));
    child<QPushButton>(s, "cmdsimpanp")->click();
    EXPECT_EQ(messages.lastText(), manual_message::Saved);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT jatuh_tempo FROM piutang WHERE nomor = 'RN0324A10003'")).toDate(),
              QDate(2024, 5, 15));
}

TEST_F(ReceivableScreen, TheGridsLinesAndTheirX) {
    Bpiutang* s = openManual();
    QPushButton* x = child<QPushButton>(s, "tombolp");
    // A text that is no number ("-" alone) is refused where it is typed.
    typeLine(s, QStringLiteral("Satu"), QStringLiteral("-"));
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Angka \"-\" salah !")))
        << messages.lastText().toStdString();
    EXPECT_EQ(grid(s)->count(), 0);
    child<QLineEdit>(s, "txtjumlahp")->clear();
    QTest::keyClicks(child(s, "txtjumlahp"), QStringLiteral("250"));
    QTest::keyClick(child(s, "txtjumlahp"), Qt::Key_Return);
    EXPECT_EQ(text(s, "txttotalp"), QStringLiteral("250.00"));
    // On the empty line below the last one "X" is disabled and deletes nothing.
    EXPECT_EQ(grid(s)->row(), 2);
    EXPECT_FALSE(x->isEnabled());
    x->click();
    EXPECT_EQ(grid(s)->count(), 1);
    // The only line deleted: total "0" and "X" disabled.
    grid(s)->setRow(1);
    EXPECT_TRUE(x->isEnabled());
    x->click();
    EXPECT_EQ(grid(s)->count(), 0);
    EXPECT_EQ(text(s, "txttotalp"), QStringLiteral("0"));
    EXPECT_FALSE(x->isEnabled());
    // BG with nothing to pay: the message, back to "Kas".
    child<QRadioButton>(s, "optbgp")->click();
    EXPECT_EQ(messages.lastText(), manual_message::ZeroForBg);
    EXPECT_TRUE(child<QRadioButton>(s, "optkasp")->isChecked());
    EXPECT_EQ(child<QComboBox>(s, "Combo2")->currentIndex(), 0);

    // 250 lines of 1,000.25: 250 x 1,000.25 = 250,062.50; no limit.
    for (int i = 1; i <= 250; ++i) typeLine(s, QStringLiteral("Baris %1").arg(i), QStringLiteral("1000.25"));
    EXPECT_EQ(grid(s)->count(), 250);
    EXPECT_EQ(grid(s)->row(), 251);
    EXPECT_EQ(cell(s, 250, 0), QStringLiteral("Baris 250"));
    EXPECT_EQ(text(s, "txttotalp"), QStringLiteral("250,062.50"));
    // The grid followed: the line being typed is in view.
    EXPECT_GE(grid(s)->row(), grid(s)->topLine());
    EXPECT_LE(grid(s)->row(), grid(s)->topLine() + LineGrid::kFollowRows);
}

TEST_F(PayableScreen, TheJobBoxChargesTheChosenJob) {
    QString asked;
    setJobPickerHook([&asked](Database&, const QString& button, JobHandBack handBack) {
        asked = button;
        handBack(QStringLiteral("J01"), QStringLiteral("Renovasi Toko"));
    });
    Bhutang* s = openManual();
    EXPECT_TRUE(child(s, "Frame1h")->isVisible());
    EXPECT_EQ(text(s, "txttotalh"), QStringLiteral("0.00"));
    EXPECT_TRUE(child(s, "FraJobCosting")->isVisible());
    EXPECT_TRUE(text(s, "txtnomor1").startsWith(QStringLiteral("JC0324A1")));
    EXPECT_FALSE(child(s, "cmdpilih")->isEnabled());
    pick(s);
    EXPECT_EQ(text(s, "txtkodeh"), QStringLiteral("S01"));
    typeLine(s, QStringLiteral("Titipan"), QStringLiteral("300"));
    typeLine(s, QStringLiteral("Titipan lagi"), QStringLiteral("700"));
    EXPECT_EQ(text(s, "txttotalh"), QStringLiteral("1,000.00"));

    // Ticked without a job: the message without a title, the focus on "Pilih".
    child<QCheckBox>(s, "chkPilihAlokasi1")->setChecked(true);
    EXPECT_TRUE(child(s, "cmdpilih")->isEnabled());
    child<QPushButton>(s, "cmdsimpanh")->click();
    EXPECT_EQ(messages.lastText(), manual_message::NoJob);
    EXPECT_EQ(s->focusWidget(), child(s, "cmdpilih"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("dtrhutang")), 2);  // the two stored before only

    child<QPushButton>(s, "cmdpilih")->click();
    EXPECT_EQ(asked, QStringLiteral("cmdPilihHtg"));
    EXPECT_EQ(text(s, "txtKdJob"), QStringLiteral("J01"));
    EXPECT_EQ(text(s, "txtNamaJob"), QStringLiteral("Renovasi Toko"));
    child<QPushButton>(s, "cmdsimpanh")->click();
    EXPECT_EQ(messages.lastText(), manual_message::Saved);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT realbiaya FROM job WHERE kode = 'J01'")).toDouble(), 1000);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT noreff FROM jobcosting")).toString(), QStringLiteral("PN0324A10003"));

    // "Transaksi Baru" clears the job box and forms the next job-cost number.
    child<QPushButton>(s, "Command4")->click();
    EXPECT_FALSE(child<QCheckBox>(s, "chkPilihAlokasi1")->isChecked());
    EXPECT_FALSE(child(s, "cmdpilih")->isEnabled());
    EXPECT_TRUE(text(s, "txtKdJob").isEmpty());
    EXPECT_EQ(text(s, "txtnomor1"), QStringLiteral("JC0324A10002"));
    setJobPickerHook({});
}

TEST_F(PayableScreen, TheJobBoxStaysHiddenWhileJobCostingIsOff) {
    writeSetting(db(), QStringLiteral("jobcosting"), QStringLiteral("n"));
    Bhutang* s = openManual();
    EXPECT_FALSE(child(s, "FraJobCosting")->isVisible());
    // Back to the payment mode: its frame again.
    auto* mode = child<QComboBox>(s, "Combo1");
    mode->setCurrentIndex(1);
    emit mode->activated(1);
    EXPECT_TRUE(child(s, "Frame1")->isVisible());
    EXPECT_FALSE(child(s, "Frame1h")->isVisible());
}

}  // namespace
