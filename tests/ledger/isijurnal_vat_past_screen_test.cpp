// The journal entry screen on the shop's own VAT past: a journal dated
// before the first month the program settles that closes a month by hand
// is asked at its save, in the real chooser, which month it closes; the
// answer by keys or by mouse is kept, Escape and "Batal" keep nothing.
#include "ledger/ui/isijurnal.h"
#include "ledger_fixture.h"
#include "platform/format.h"
#include "support/real_questions.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// A book the program settles VAT in from March 2024 (today is 15/03/2024):
// PPN Keluaran 02.1201, PPN Masukan 01.1402, petty cash 01.1102 kept in
// "Daftar Bank" (money).
class IsijurnalVatPast : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        addAccount(db(), QStringLiteral("02.1201"), QStringLiteral("PPN Keluaran"), QStringLiteral("HUTANG"),
                   QStringLiteral("D"));
        addAccount(db(), QStringLiteral("01.1402"), QStringLiteral("PPN Masukan"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        addAccount(db(), QStringLiteral("01.1102"), QStringLiteral("Kas Kecil"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        db().exec(
            QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('pj', '02.1201', "
                           "'PPN Keluaran'), ('pb', '01.1402', 'PPN Masukan')"));
        db().exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('2024-03-01', 'ppnlbmasa')"));
        db().exec(
            QStringLiteral("INSERT INTO bank (kode, nama, perkiraan, deskripsi) VALUES ('KK', 'Kas Kecil', "
                           "'01.1102', 'Kas Kecil')"));
        screen = new Isijurnal(db());
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
        QApplication::setActiveWindow(screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    }
    void TearDown() override {
        delete screen;
        LedgerTest::TearDown();
    }
    template <typename W = QLineEdit>
    W* child(const char* name) {
        return screen->findChild<W*>(QLatin1String(name));
    }
    void type(const char* box, const QString& text) {
        QLineEdit* edit = child(box);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The date typed in its box (the box the screen opens on), then two
    // lines: `debit` debited and `credit` credited with `amount`.
    void typeJournal(const char* day, const QString& debit, const QString& credit, const char* amount) {
        auto* date = child<QDateEdit>("DTPicker1");
        date->setFocus();
        QTest::keyClicks(date, QLatin1String(day));
        QTest::keyClick(date, Qt::Key_Return);
        type("txtref", QStringLiteral("PPN"));
        type("tkode", debit);
        type("debet", QString::fromLatin1(amount));
        type("tkode", credit);
        type("debet", QStringLiteral("0"));
        type("kredit", QString::fromLatin1(amount));
    }
    void save() { QTest::mouseClick(child<QPushButton>("cmdsimpan"), Qt::LeftButton); }
    // The hand closings kept, "month|journal", the journal's own number.
    QString keptClosings() {
        QStringList out;
        db().eachRow(QStringLiteral("SELECT t.masa, h.nomor FROM ppn_tutup_manual t JOIN hjurnal h ON h.nomor = "
                                    "t.nomor_jurnal ORDER BY t.masa"),
                     {}, [&](const QSqlQuery& q) {
                         out << QStringLiteral("%1|%2").arg(q.value(0).toString().left(10), q.value(1).toString());
                     });
        return out.join(QStringLiteral(", "));
    }
    // The VAT payments kept: "year-month|amount|account|billing code|NTPN".
    QString keptPayments() {
        QStringList out;
        db().eachRow(QStringLiteral("SELECT tahun, bulan, jumlah, perkiraan, kode_billing, ntpn FROM ppn_bayar"), {},
                     [&](const QSqlQuery& q) {
                         out << QStringLiteral("%1-%2|%3|%4|%5|%6")
                                    .arg(q.value(0).toString(), q.value(1).toString(),
                                         formatStandard(q.value(2).toDouble()), q.value(3).toString(),
                                         q.value(4).toString(), q.value(5).toString());
                     });
        return out.join(QStringLiteral(", "));
    }
    QString journalNumber() { return db().scalar(QStringLiteral("SELECT nomor FROM hjurnal")).toString(); }
    Isijurnal* screen = nullptr;
};

QStringList labelsOf(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

}  // namespace

// A set-off dated 10/02/2024, before March 2024 (the program's first month):
// D 02.1201 100,000 / K 01.1402 100,000. The chooser lists the year before
// the journal's month up to February (02/2023 .. 02/2024: 13 months),
// January, the month before the journal's, first; the keys are on the list
// and nothing is current, so Enter goes nowhere; Escape refuses: no journal,
// no record. Again: Down moves to January, Enter picks it: the journal kept
// as closing January 2024, nothing paid (no money line).
TEST_F(IsijurnalVatPast, AHandClosingOfThePastIsAskedItsMonthByKeys) {
    typeJournal("10/02/2024", QStringLiteral("02.1201"), QStringLiteral("01.1402"), "100000");
    QStringList labels;
    QString question;
    bool listHadKeys = false, enterWentNowhere = false, noneCurrent = false;
    withRealChooser([&] { save(); },
                    [&](QDialog* dialog) {
                        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstPilihan"));
                        labels = labelsOf(list);
                        question = dialog->findChild<QLabel*>()->text();
                        // The dialog's keys go to the list (whichever window the
                        // test platform has made active).
                        listHadKeys = dialog->focusWidget() == list;
                        noneCurrent = list->currentItem() == nullptr;
                        QTest::keyClick(list, Qt::Key_Return);
                        enterWentNowhere = dialog->isVisible();
                        QTest::keyClick(list, Qt::Key_Escape);
                    });
    EXPECT_TRUE(listHadKeys);
    EXPECT_TRUE(noneCurrent);
    EXPECT_TRUE(enterWentNowhere);
    ASSERT_EQ(labels.size(), 13);
    EXPECT_EQ(labels.front(), QStringLiteral("Masa 01/2024"));
    EXPECT_EQ(labels[1], QStringLiteral("Masa 02/2023"));
    EXPECT_EQ(labels.back(), QStringLiteral("Masa 02/2024"));
    EXPECT_TRUE(question.contains(QStringLiteral("menutup PPN Keluaran sebesar 100,000.00 secara manual")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("sebelum masa 03/2024")));
    EXPECT_FALSE(question.contains(QStringLiteral("Kode Billing")));  // no money: nothing paid
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("ppn_tutup_manual")), 0);
    EXPECT_TRUE(child<QPushButton>("cmdsimpan")->isEnabled());

    QString picked;
    const QStringList shown =
        withRealChooser([&] { save(); },
                        [&](QDialog* dialog) {
                            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstPilihan"));
                            QTest::keyClick(list, Qt::Key_Down);
                            picked = list->currentItem() ? list->currentItem()->text() : QString();
                            QTest::keyClick(list, Qt::Key_Return);
                        });
    EXPECT_EQ(picked, QStringLiteral("Masa 01/2024"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Data sudah disimpan !")});
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    EXPECT_EQ(keptClosings(), QStringLiteral("2024-01-01|") + journalNumber());
    EXPECT_EQ(keptPayments(), QString());
}

// PPN Keluaran paid straight from petty cash on 10/02/2024: D 02.1201
// 50,000 / K 01.1102 50,000 closes a month of the past and pays it. The
// question names the money and the boxes asked. By mouse: "Batal" keeps
// nothing; a click on "Masa 12/2023", a click into "Kode Billing" and its
// number typed, a click on "Pilih": closing December 2023, paid 50,000.00
// from 01.1102 with that billing code.
TEST_F(IsijurnalVatPast, AHandPaymentOfThePastIsAskedItsMonthByMouse) {
    typeJournal("10/02/2024", QStringLiteral("02.1201"), QStringLiteral("01.1102"), "50000");
    QString question;
    withRealChooser([&] { save(); },
                    [&](QDialog* dialog) {
                        question = dialog->findChild<QLabel*>()->text();
                        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdBatal")), Qt::LeftButton);
                    });
    EXPECT_TRUE(question.contains(QStringLiteral("50,000.00 yang dibayar dari perkiraan 01.1102 Kas Kecil")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("isi Kode Billing dan NTPN bila ada")));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("ppn_tutup_manual")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("ppn_bayar")), 0);

    const QStringList shown = withRealChooser(
        [&] { save(); },
        [&](QDialog* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstPilihan"));
            const QList<QListWidgetItem*> december = list->findItems(QStringLiteral("Masa 12/2023"), Qt::MatchExactly);
            if (december.size() != 1) {
                ADD_FAILURE() << "no Masa 12/2023";
                QTest::keyClick(list, Qt::Key_Escape);
                return;
            }
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(december.front()).center());
            auto* billing = dialog->findChild<QLineEdit*>(QStringLiteral("txtkode_billing"));
            QTest::mouseClick(billing, Qt::LeftButton);
            QTest::keyClicks(billing, QStringLiteral("123456789012345"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdPilih")), Qt::LeftButton);
        });
    EXPECT_EQ(shown, QStringList{QStringLiteral("Data sudah disimpan !")});
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    EXPECT_EQ(keptClosings(), QStringLiteral("2023-12-01|") + journalNumber());
    EXPECT_EQ(keptPayments(), QStringLiteral("2023-12|50,000.00|01.1102|123456789012345|"));
}
