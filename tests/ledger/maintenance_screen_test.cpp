// The ledger's maintenance screens as a bookkeeper uses them: "Hapus Jurnal"
// opens only after the typed text and a checked backup copy; the compression
// screen recomputes and compacts; the bank repair says "sudah".
#include "core/backup.h"
#include "core/save_lock.h"
#include "core/ui/backup_screens.h"
#include "core/ui/screen_registry.h"
#include "ledger/journal.h"
#include "ledger/ui/hubung.h"
#include "ledger/ui/jurnalsalah.h"
#include "ledger/ui/maintenance_screens.h"
#include "ledger_fixture.h"
#include "support/checked.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// Looks up a push button by object name anywhere below the screen; the result is null when no such
// button exists.
QPushButton* maintenanceButtonOf(QWidget* screen, const char* name) {
    return screen->findChild<QPushButton*>(QLatin1String(name));
}

// A screen closed with WA_DeleteOnClose is gone once its deferred delete ran.
bool gone(const QPointer<QWidget>& screen) {
    // Runs the pending DeferredDelete events of all objects, so the QPointer is cleared if the
    // screen has been destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return screen.isNull();
}

// Screens that TearDown closes and unregisters, so no instance or registration leaks into the next
// test.
const char* const kMaintenanceScreens[] = {"HapusJurnal", "Optimasi2", "Optimasi3", "Pembetulan", "JurnalSalah"};

class MaintenanceScreens : public LedgerTest {
protected:
    // Grants every right, registers the screens under test and posts two journals: Kas 1000
    // against Modal on 5 January, then Listrik 40 against Kas on 5 February, which leaves Kas at
    // 960 in 2 headers and 4 lines.
    void SetUp() override {
        LedgerTest::SetUp();
        // 59 '1' characters grant every right; the last test shows that a '0' at position n-1
        // denies right n.
        loginState().flag = QString(59, QLatin1Char('1'));
        registerBackupScreens(db());
        registerMaintenanceScreens(db());
        // JurnalSalah is registered here so that the compression screen's Command17 has a screen
        // to open.
        registerScreen(QStringLiteral("JurnalSalah"), [this] { return new JurnalSalah(db()); });
        JournalHeader h;
        h.tanggal = QDate(2024, 1, 5);
        post_journal(db(), h, {{kKas, {}, 1000, 0}, {kModal, {}, 0, 1000}});
        h.tanggal = QDate(2024, 2, 5);
        post_journal(db(), h, {{kListrik, {}, 40, 0}, {kKas, {}, 0, 40}});
    }
    void TearDown() override {
        for (const char* name : kMaintenanceScreens)
            if (QWidget* w = openInstance(QLatin1String(name))) delete w;
        for (const char* name : kMaintenanceScreens) unregisterScreen(QLatin1String(name));
        LedgerTest::TearDown();
    }
    // Sets Text1 and presses Return, which is what submits the text on these screens.
    void typeText(QWidget* screen, const QString& text) {
        auto* box = screen->findChild<QLineEdit*>(QStringLiteral("Text1"));
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Gives null once the copy screen has closed.
    Optimasi2* copyScreen() { return qobject_cast<Optimasi2*>(openInstance(QStringLiteral("Optimasi2"))); }
    // Target folder for the backup copies; it is removed together with the fixture.
    QTemporaryDir out;
};

}  // namespace

TEST_F(MaintenanceScreens, HapusJurnalNeedsTheExactTextThenACheckedCopy) {
    QPointer<QWidget> screen = openScreen(QStringLiteral("HapusJurnal"));
    ASSERT_TRUE(screen);
    QPushButton* backup = maintenanceButtonOf(screen, "Command1");
    QPushButton* remove = maintenanceButtonOf(screen, "Command2");
    // At opening, both the backup step and the deletion are locked.
    EXPECT_FALSE(backup->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    // A capital letter, a trailing space and another word are all refused, so the text must match
    // exactly, with no trimming or case folding.
    for (const char* wrong : {"Vela monte", "vela monte ", "rahasia"}) {
        typeText(screen, QString::fromLatin1(wrong));
        EXPECT_EQ(messages.lastText(), QStringLiteral("Password Salah !")) << wrong;
        EXPECT_FALSE(backup->isEnabled()) << wrong;
    }
    typeText(screen, QStringLiteral("vela monte"));
    // The right text unlocks only the backup; deleting still waits for a copy.
    ASSERT_TRUE(backup->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    // The backup screen comes with its own "Simpan" and no advice button.
    backup->click();
    Optimasi2* copy = copyScreen();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(maintenanceButtonOf(copy, "CmdSimpan2")->isVisible());
    EXPECT_FALSE(maintenanceButtonOf(copy, "CmdSimpan3")->isVisible());
    EXPECT_FALSE(maintenanceButtonOf(copy, "Command1")->isVisible());

    // A failed copy unlocks nothing.
    bx::test::childOf<QLineEdit>(copy, QStringLiteral("Dir1"))
        ->setText(QDir(out.path()).filePath(QStringLiteral("x/y")));
    maintenanceButtonOf(copy, "CmdSimpan2")->click();
    // Only the start of the message is checked, since a detail may follow it.
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Database tidak berhasil dicopy !")));
    EXPECT_FALSE(remove->isEnabled());

    bx::test::childOf<QLineEdit>(copy, QStringLiteral("Dir1"))->setText(out.path());
    bx::test::childOf<QLineEdit>(copy, QStringLiteral("Text1"))->setText(QStringLiteral("sebelum_hapus"));
    maintenanceButtonOf(copy, "CmdSimpan2")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Database sudah dicopy !"));
    // The copy as the engine makes it: the file itself, or pg_dump's archive.
    EXPECT_TRUE(
        QFileInfo::exists(QDir(out.path()).filePath(backupFileName(QStringLiteral("sebelum_hapus"), db().engine()))));
    // A successful copy closes the copy screen.
    EXPECT_EQ(copyScreen(), nullptr);
    ASSERT_TRUE(remove->isEnabled());

    // No at the question deletes nothing; Yes deletes every journal and zeroes the totals.
    messages.answerNext(Answer::No);
    remove->click();
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 4);
    // The screen stays open after a No.
    ASSERT_TRUE(screen);
    messages.answerNext(Answer::Yes);
    remove->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Proses hapus jurnal sudah selesai !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 0);
    // Once the journals are gone, the running totals of Kas and Laba are zeroed as well.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 0);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).saldo1, 0);
    // The screen closes itself after the deletion.
    EXPECT_TRUE(gone(screen));
    // The save lock is released when the deletion ends.
    EXPECT_TRUE(saveLockFree(db()));
}

// A VAT month's settlement and payment recorded against the two journals:
// "Hapus Jurnal", typed and copied as ever, says why nothing goes, naming
// the months and their journals; every journal and total stays.
TEST_F(MaintenanceScreens, HapusJurnalKeepsEveryJournalWhileAVatMonthsRecordNamesOne) {
    QStringList journals;
    // Ordered by date, so journals[0] is the January journal and journals[1] the February one.
    db().eachRow(QStringLiteral("SELECT nomor FROM hjurnal ORDER BY tanggal"), {},
                 [&](const QSqlQuery& q) { journals << q.value(0).toString(); });
    ASSERT_EQ(journals.size(), 2);
    // A VAT settlement for period 12/2023 and, below it, a payment for 01/2024 are recorded
    // against the two journals; either record alone would name its month.
    db().exec(QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, dikreditkan, "
                             "kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, perkiraan_utang) VALUES (2023, "
                             "12, 1, ?, '2024-01-05', 1000, 0, 0, 0, 1000, 0, ?)"),
              {journals[0], kHutang});
    db().exec(QStringLiteral("INSERT INTO ppn_bayar (tahun, bulan, ke, nomor_jurnal, tanggal, jumlah, kode_billing, "
                             "ntpn) VALUES (2024, 1, 1, ?, '2024-02-05', 40, '', '')"),
              {journals[1]});
    QPointer<QWidget> screen = openScreen(QStringLiteral("HapusJurnal"));
    ASSERT_TRUE(screen);
    // Real key and mouse events here, where the previous test set text and clicked buttons
    // directly.
    auto* text = bx::test::childOf<QLineEdit>(screen, QStringLiteral("Text1"));
    QTest::keyClicks(text, QStringLiteral("vela monte"));
    QTest::keyClick(text, Qt::Key_Return);
    QTest::mouseClick(maintenanceButtonOf(screen, "Command1"), Qt::LeftButton);
    Optimasi2* copy = copyScreen();
    ASSERT_TRUE(copy);
    auto* folder = bx::test::childOf<QLineEdit>(copy, QStringLiteral("Dir1"));
    // Selecting first makes the typed path replace whatever the field already held.
    folder->selectAll();
    QTest::keyClicks(folder, out.path());
    auto* name = bx::test::childOf<QLineEdit>(copy, QStringLiteral("Text1"));
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("sebelum_hapus"));
    QTest::mouseClick(maintenanceButtonOf(copy, "CmdSimpan2"), Qt::LeftButton);
    QPushButton* remove = maintenanceButtonOf(screen, "Command2");
    ASSERT_TRUE(remove->isEnabled());
    messages.answerNext(Answer::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    // The refusal names each month with its journal, settlement or manual payment, and advises a
    // new database.
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Jurnal tidak dihapus: jurnal masa PPN 12/2023 (Setor PPN %1), 01/2024 (pembayaran manual "
                             "%2) tercatat sebagai penyetoran atau pembayaran masa itu, dan catatan masa yang sudah "
                             "disetor atau dibayar tidak boleh hilang bersama jurnalnya. Untuk memulai pembukuan baru, "
                             "buat database baru (\"Database Baru\").")
                  .arg(journals[0], journals[1]));
    // Both headers, all 4 lines and the Kas balance of 960 stay unchanged.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 2);
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 4);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 960);
    // The save lock is released even though nothing was deleted.
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(MaintenanceScreens, TheCompressionScreenRecomputesAndCompactsUpToTheCutOff) {
    // Corrupts Kas totals to 99, against the 960 that the journals give.
    db().exec(QStringLiteral("UPDATE coa SET debet1 = 5, kredit1 = 5, saldo1 = 99 WHERE perkiraan = ?"), {kKas});
    QPointer<QWidget> screen = openScreen(QStringLiteral("Optimasi3"));
    ASSERT_TRUE(screen);

    // A No at the question leaves the wrong total as it is.
    messages.answerNext(Answer::No);
    maintenanceButtonOf(screen, "Command18")->click();
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 99);
    EXPECT_EQ(lastOf(messages.questions()).text, QStringLiteral("Apakah Anda yakin ingin menghitung ulang saldo ?"));
    messages.answerNext(Answer::Yes);
    maintenanceButtonOf(screen, "Command18")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Hitung ulang selesai !"));
    // The recomputation rebuilds Kas from the journals: 1000 less 40 makes 960.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 960);

    maintenanceButtonOf(screen, "Command17")->click();  // "Cari Jurnal tidak balance "
    // The unbalanced-journal search opens JurnalSalah as a screen of its own.
    EXPECT_NE(openInstance(QStringLiteral("JurnalSalah")), nullptr);

    // Cut-off set to 31 January, which falls between the two journals.
    bx::test::childOf<QDateEdit>(screen, QStringLiteral("DTPicker1"))->setDate(QDate(2024, 1, 31));
    // Text2 mirrors the picked date as dd/MM/yyyy.
    EXPECT_EQ(bx::test::childOf<QLineEdit>(screen, QStringLiteral("Text2"))->text(), QStringLiteral("31/01/2024"));
    messages.answerNext(Answer::No);
    maintenanceButtonOf(screen, "Command1")->click();
    EXPECT_EQ(lastOf(messages.questions()).title, QStringLiteral("PESAN"));
    // After a No at the PESAN question, both headers are still there.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 2);
    messages.answerNext(Answer::Yes);
    maintenanceButtonOf(screen, "Command1")->click();
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Proses rekap jurnal sudah selesai !")));
    // After compacting, the options group and Command1 are disabled, so the screen cannot run a
    // second time.
    EXPECT_FALSE(bx::test::childOf<QGroupBox>(screen, QString())->isEnabled());
    EXPECT_FALSE(maintenanceButtonOf(screen, "Command1")->isEnabled());
    // One "Saldo Awal" header dated on the cut-off now stands for the journal compacted before it.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM hjurnal WHERE keterangan = 'Saldo Awal' AND tanggal = "
                                         "'2024-01-31'"))
                  .toInt(),
              1);
    // The compaction leaves the running totals as the recomputation set them.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 960);
}

TEST_F(MaintenanceScreens, TheBankRepairSaysSudahAndNamesTheRowsItLeft) {
    // A bank row whose tanggal holds a time, with a journal sharing its no_ref R1 that supplies
    // the date 2024-03-01.
    db().exec(QStringLiteral("INSERT INTO hbank (nomor, tanggal, no_ref) VALUES ('BM-1', '10:15:00', 'R1')"));
    db().exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref) VALUES ('GL-9', '2024-03-01', 'R1')"));
    // A cash-bank line with a time for a date and no matching journal.
    db().exec(QStringLiteral("INSERT INTO dkasbank (nomor, tanggal) VALUES ('R8', '08:00:00')"));
    QPointer<QWidget> screen = openScreen(QStringLiteral("Pembetulan"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Membetulkan Tabel Bank"));
    // Every such row at once: asked first, "Tidak" by default leaves them.
    const auto dated = [&] {
        return db().scalar(QStringLiteral("SELECT tanggal FROM hbank WHERE nomor = 'BM-1'")).toString();
    };
    // Cleared so that the question count below covers this click only.
    messages.clear();
    maintenanceButtonOf(screen, "Command1")->click();
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_TRUE(messages.questions()[0].text.startsWith(
        QStringLiteral("1 transaksi bank yang tanggalnya berisi jam akan diisi dengan tanggal jurnalnya.")))
        << messages.questions()[0].text.toStdString();
    // The question defaults to No, so no answer queued means nothing changes.
    EXPECT_EQ(messages.questionButtons()[0], AskButtons::YesNoDefaultNo);
    EXPECT_EQ(dated(), QStringLiteral("10:15:00"));
    messages.answerNext(Answer::Yes);
    maintenanceButtonOf(screen, "Command1")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("sudah"));
    // After Yes, the time is replaced by the journal's date.
    EXPECT_EQ(dated(), QStringLiteral("2024-03-01"));
    messages.answerNext(Answer::Yes);
    maintenanceButtonOf(screen, "Command2")->click();
    // The second repair reports "sudah" and then, on a new line, a count of 1 row.
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("sudah\r\n1 baris")))
        << messages.lastText().toStdString();
}

TEST_F(MaintenanceScreens, TheBankRepairOpensByPOnTheLinkingScreenOnlyWithTheMaintenanceRights) {
    // The linking screen, from which the P key opens the bank repair.
    auto* hubung = new Hubung(db());
    hubung->show();
    const struct {
        // Numbered from 1, so right n is checked at flag position n-1.
        int deniedRight;  // 0: none denied
        bool opens;
    } cases[] = {{35, false}, {41, false}, {0, true}};
    for (const auto& c : cases) {
        QString flag(59, QLatin1Char('1'));
        if (c.deniedRight) flag[c.deniedRight - 1] = QLatin1Char('0');
        loginState().flag = flag;
        // The key goes to the linking screen itself, not to a child field.
        QTest::keyClick(hubung, Qt::Key_P);
        EXPECT_EQ(openInstance(QStringLiteral("Pembetulan")) != nullptr, c.opens) << c.deniedRight;
    }
    // Pembetulan, if it was opened, is left for TearDown to delete.
    delete hubung;
}
