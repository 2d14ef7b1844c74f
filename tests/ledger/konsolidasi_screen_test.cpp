// The consolidation screen as a bookkeeper uses it: date and remark, the
// target file, the month, the link check, then the send; "Konsolidasi" opens
// only after a check that passed.
#include "core/save_lock.h"
#include "core/ui/screen_registry.h"
#include "ledger/journal.h"
#include "ledger/ui/maintenance_screens.h"
#include "ledger_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// Finds a button by object name; it is null if the screen has no such button.
QPushButton* buttonOf(QWidget* screen, const char* name) {
    return screen->findChild<QPushButton*>(QLatin1String(name));
}

template <typename T>
T* child(QWidget* screen, const char* name) {
    return screen->findChild<T*>(QLatin1String(name));
}

class KonsolidasiScreen : public LedgerTest {
protected:
    // The target gets the small chart, each of kas, penjualan and listrik links to the same code
    // in the target, and two February journals give kas 300,000 in and 75,000 out.
    void SetUp() override {
        LedgerTest::SetUp();
        registerMaintenanceScreens(db());
        addSmallChart(target.db());
        for (const QString& a : {kKas, kPenjualan, kListrik})
            db().exec(QStringLiteral("UPDATE coa SET Link = ? WHERE perkiraan = ?"), {a, a});
        JournalHeader h;
        h.tanggal = QDate(2024, 2, 10);
        post_journal(db(), h, {{kKas, {}, 300000, 0}, {kPenjualan, {}, 0, 300000}});
        h.tanggal = QDate(2024, 2, 20);
        post_journal(db(), h, {{kListrik, {}, 75000, 0}, {kKas, {}, 0, 75000}});
    }
    // Deletes any open Konsolidasi window before the screens are unregistered and the fixture
    // closes the database, so no widget outlives them.
    void TearDown() override {
        if (QWidget* w = openInstance(QStringLiteral("Konsolidasi"))) delete w;
        for (const char* name : {"HapusJurnal", "Optimasi3", "Pembetulan", "Konsolidasi"})
            unregisterScreen(QLatin1String(name));
        LedgerTest::TearDown();
    }
    // Opens Frame3 with Command3, picks month 2 of 2024 and runs the balance count with Command5,
    // which hides the frame again; the link check refuses to run until this step is done.
    void chooseFebruary(QWidget* screen) {
        buttonOf(screen, "Command3")->click();
        auto* frame = child<QGroupBox>(screen, "Frame3");
        EXPECT_FALSE(frame->isHidden());
        child<QComboBox>(screen, "Combo1")->setCurrentText(QStringLiteral("2"));
        child<QComboBox>(screen, "Combo2")->setCurrentText(QStringLiteral("2024"));
        buttonOf(screen, "Command5")->click();
        EXPECT_EQ(messages.lastText(), QStringLiteral("Proses Hitung Saldo selesai !"));
        EXPECT_TRUE(frame->isHidden());
    }
    // The second database that receives the consolidation journal.
    TestDb target;
};

}  // namespace

TEST_F(KonsolidasiScreen, OpensOnTodayAndTheCurrentMonth) {
    QPointer<QWidget> screen = openScreen(QStringLiteral("Konsolidasi"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Konsolidasi"));
    // The fixture's today is 15 March 2024, and Text1 shows the picker's date as dd/MM/yyyy, which
    // the change to 29 February confirms.
    EXPECT_EQ(child<QLineEdit>(screen, "Text1")->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(child<QComboBox>(screen, "Combo1")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(child<QComboBox>(screen, "Combo2")->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(child<QComboBox>(screen, "Combo1")->count(), 12);
    EXPECT_EQ(child<QComboBox>(screen, "Combo2")->itemText(0), QStringLiteral("2005"));
    // "Konsolidasi" (Command1) stays disabled until a link check passes.
    EXPECT_FALSE(buttonOf(screen, "Command1")->isEnabled());
    child<QDateEdit>(screen, "DTPicker1")->setDate(QDate(2024, 2, 29));
    EXPECT_EQ(child<QLineEdit>(screen, "Text1")->text(), QStringLiteral("29/02/2024"));
}

TEST_F(KonsolidasiScreen, CheckThenSendWritesTheTargetJournal) {
    // The target is named by a file path, which only the SQLite engine takes.
    if (db().engine() != Engine::Sqlite) GTEST_SKIP() << "the target is chosen as a file";
    QPointer<QWidget> screen = openScreen(QStringLiteral("Konsolidasi"));
    ASSERT_TRUE(screen);
    QPushButton* check = buttonOf(screen, "Command2");
    QPushButton* send = buttonOf(screen, "Command1");

    check->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih dulu database tujuan !"));
    // A path with the ".hilang" suffix points at no file, so once the month is prepared the check
    // stops at "not found".
    child<QLineEdit>(screen, "Text3")->setText(target.db().location() + QStringLiteral(".hilang"));
    chooseFebruary(screen);
    check->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Database tujuan tidak ditemukan !"));
    EXPECT_FALSE(send->isEnabled());

    // A moved account whose target account is missing keeps "Konsolidasi" off.
    target.db().exec(QStringLiteral("DELETE FROM coa WHERE perkiraan = ?"), {kListrik});
    child<QLineEdit>(screen, "Text3")->setText(target.db().location());
    check->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Perkiraan tujuan untuk perkiraan BIAYA LISTRIK tidak ditemukan !"));
    EXPECT_FALSE(send->isEnabled());

    addAccount(target.db(), kListrik, QStringLiteral("Biaya Listrik"), QStringLiteral("BIAYA"), QStringLiteral("D"));
    check->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Proses selesai. Anda bisa melanjutkan proses konsolidasi ! "));
    ASSERT_TRUE(send->isEnabled());

    // Date and remark are both needed.
    child<QDateEdit>(screen, "DTPicker1")->setDate(QDate(2024, 2, 29));
    send->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Keterangan dan tanggal harus diisi!"));
    EXPECT_EQ(rowCount(target.db(), QStringLiteral("djurnal")), 0);

    child<QLineEdit>(screen, "txtket")->setText(QStringLiteral("Cabang Bandung Februari 2024"));
    send->click();
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Proses selesai !")))
        << messages.lastText().toStdString();
    // The screen closes through a deferred delete; flushing the posted deletes is what lets the
    // QPointer become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull()) << "the screen closes after the send";

    const QVariantList header =
        target.db().firstRow(QStringLiteral("SELECT nomor, tanggal, keterangan, status, no_ref FROM hjurnal"));
    ASSERT_EQ(header.size(), 5);
    EXPECT_TRUE(messages.lastText().contains(header[0].toString()));
    EXPECT_EQ(header[1].toString(), QStringLiteral("2024-02-29"));
    EXPECT_EQ(header[2].toString(), QStringLiteral("Cabang Bandung Februari 2024"));
    EXPECT_EQ(header[3].toString(), QStringLiteral("ko"));
    EXPECT_EQ(header[4].toString(), QStringLiteral("Konsolidasi"));
    // Kas 300,000 in and 75,000 out; Penjualan 300,000; Listrik 75,000.
    EXPECT_EQ(amountsOf(target.db(), header[0].toString()),
              (std::vector<std::pair<double, double>>{{300000, 0}, {0, 75000}, {0, 300000}, {75000, 0}}));
    // The running totals in the target must agree with the lines just written there, and the
    // source's save lock must be free after the send.
    expectRunningTotalsMatchLines(target.db(), kLaba);
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(KonsolidasiScreen, TheLinkCheckWantsAPreparedMonth) {
    QPointer<QWidget> screen = openScreen(QStringLiteral("Konsolidasi"));
    ASSERT_TRUE(screen);
    // The path need not exist: the month check comes first and refuses the check before the path
    // is looked at.
    child<QLineEdit>(screen, "Text3")->setText(QStringLiteral("/tmp/tujuan.db"));
    buttonOf(screen, "Command2")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Hitung dulu mutasi perkiraan (Langkah 3) !"));
    EXPECT_FALSE(buttonOf(screen, "Command1")->isEnabled());
}
