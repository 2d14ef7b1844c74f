// The supplier's tax numbers and the supplier's tax invoice on a purchase,
// typed by keys in the main window on the sample: a wrong number is refused
// with the keys put back in the box named, a right one stored as typed (the
// supplier's) or as its digits (the invoice's).
#include "platform/messages.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// Each test opens the main window at 1366x708, and TearDown closes every window, the recorded
// messages included, before the main window, so a box left open by a failed check does not carry
// into the next test.
class InputVatKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    // The box's text replaced by keys.
    static void retype(QLineEdit* box, const QString& text) {
        // Focus is given as by Tab, then Ctrl+A selects the whole text and Backspace deletes it;
        // an empty `text` leaves the box empty.
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        if (!text.isEmpty()) QTest::keyClicks(box, text);
    }
    // Typed where the keys are, then Enter.
    static void enter(QLineEdit* box, const QString& text) {
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void altS() {
        // The recorder is cleared first, so the wait and any later lastText() see only what this
        // Alt+S produced.
        messages.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        // EXPECT rather than ASSERT: a save that shows no message fails the check but the case
        // loop still runs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.messages().empty(); }));
    }
};

TEST_F(InputVatKeys, TheSupplierEntryRefusesAWrongTaxNumberAndPutsTheKeysInItsBox) {
    QWidget* entry = openNamed("IsiPemasok");
    ASSERT_NE(entry, nullptr);
    QTest::keyClicks(child(entry, "txtkode"), QStringLiteral("S900"));
    QTest::keyClicks(child(entry, "txtnama"), QStringLiteral("PT Uji Pajak"));
    // The payable account is read from the first stored supplier by code, so the test needs no
    // fixed account number from the sample.
    const QString payable =
        db().scalar(QStringLiteral("SELECT perkiraan FROM pemasok ORDER BY kode LIMIT 1")).toString();
    auto* account = child(entry, "txtperkiraan");
    account->setFocus(Qt::TabFocusReason);
    enter(account, payable);

    auto* npwp = child(entry, "txtNPWP");
    auto* nitku = child(entry, "txtNITKU");
    // Tab goes from the NPWP to the NITKU.
    npwp->setFocus(Qt::TabFocusReason);
    // Checked before the cases, since each case fills the two boxes in this order.
    QTest::keyClick(npwp, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), nitku);

    struct Case {
        const char* npwp;
        const char* nitku;
        QLineEdit* refusedIn;
        const char* said;
    };
    // Each row gives the NPWP and NITKU typed, the box that must hold the keys after the refusal,
    // and the start of the message; the first NPWP has 14 digits (2+3+3+1+3+2), the second a
    // letter O among its digits, and the fourth's 15 digits led by a zero give the 16 digits
    // 0018765432609000 that the NITKU must begin with.
    const Case cases[] = {
        {"01.876.543.2-609.00", "", npwp, "NPWP harus berisi 15 atau 16 angka; yang diisi berisi 14 angka."},
        {"01.876.543.2-6O9.000", "", npwp, "NPWP hanya boleh berisi angka"},
        {"01.876.543.2-609.000", "001876543260900000000", nitku,
         "NITKU harus berisi 22 angka; yang diisi berisi 21 angka."},
        {"01.876.543.2-609.000", "0099999999999999000000", nitku,
         "NITKU harus diawali 16 angka NPWP (0018765432609000)"},
        {"", "0018765432609000000001", nitku, "NITKU hanya diisi bila NPWP diisi dengan benar."},
    };
    for (const Case& c : cases) {
        retype(npwp, QString::fromLatin1(c.npwp));
        retype(nitku, QString::fromLatin1(c.nitku));
        altS();
        EXPECT_TRUE(messages.lastText().startsWith(QString::fromLatin1(c.said))) << messages.lastText().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), c.refusedIn) << c.said;
        // A refusal must leave no supplier S900 stored.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM pemasok WHERE kode = 'S900'")).toInt(), 0);
    }
    // An NPWP of 15 digits with a branch's NITKU: stored as typed.
    retype(npwp, QStringLiteral("01.876.543.2-609.000"));
    retype(nitku, QStringLiteral("0018765432609000000001"));
    altS();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah di simpan"));
    // The NPWP keeps its dots and dash, stored exactly as typed.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT npwp || '|' || nitku FROM pemasok WHERE kode = 'S900'")),
              std::vector<QString>{"01.876.543.2-609.000|0018765432609000000001"});
}

TEST_F(InputVatKeys, APurchaseTakesTheSuppliersTaxInvoiceTypedWithItsDate) {
    QWidget* screen = openNamed("TPembelian");
    ASSERT_NE(screen, nullptr);
    auto* kode = child(screen, "txtkode");
    kode->setFocus(Qt::TabFocusReason);
    // Enter on the supplier's code fills its name, checked below.
    enter(kode, QStringLiteral("S001"));
    ASSERT_EQ(child(screen, "txtnama")->text(), QStringLiteral("PT Indo Sukses Makmur"));
    // The first active item by code, so no fixed item code from the sample is needed.
    const QString item =
        db().scalar(QStringLiteral("SELECT kode FROM barang WHERE Status = 'Aktif' ORDER BY kode LIMIT 1")).toString();
    // The item line is filled field by field, each box left with Enter as a clerk would.
    enter(child(screen, "tkode"), item);
    QTest::keyClick(child(screen, "tnama"), Qt::Key_Return);
    enter(child(screen, "txtjumlah"), QStringLiteral("2"));
    QTest::keyClick(child(screen, "Text1"), Qt::Key_Return);
    QTest::keyClick(child(screen, "beli"), Qt::Key_Return);
    auto* vat = child(screen, "txtppn");
    retype(vat, QStringLiteral("1000"));
    QTest::keyClick(vat, Qt::Key_Return);
    // Stops the test if the line did not go in, since the cases below expect a purchase with a
    // total.
    ASSERT_NE(child(screen, "txttotal")->text(), QStringLiteral("0.00"));

    auto* number = child(screen, "txtnofaktur");
    auto* date = child(screen, "txttglfaktur");
    // Number alone, date alone, or a number of 16 digits (6+6+4) each refused at the box named.
    const struct {
        const char* number;
        const char* date;
        QLineEdit* refusedIn;
        const char* said;
    } cases[] = {
        {"040026.000000.0123", "05/11/2026", number,
         "No. Faktur Pajak harus berisi 17 angka (bentuk Coretax, sejak 1 Januari 2025); yang diisi berisi 16 angka."},
        {"04002600000000123", "", date, "Tgl. Faktur Pajak harus diisi bersama No. Faktur Pajak !"},
        {"", "05/11/2026", number, "No. Faktur Pajak harus diisi bersama Tgl. Faktur Pajak !"},
    };
    // The count of purchase headers must stay the same after each refusal.
    const int before = db().scalar(QStringLiteral("SELECT count(*) FROM hpembelian")).toInt();
    for (const auto& c : cases) {
        retype(number, QString::fromLatin1(c.number));
        retype(date, QString::fromLatin1(c.date));
        altS();
        EXPECT_EQ(messages.lastText(), QString::fromLatin1(c.said));
        EXPECT_EQ(QApplication::focusWidget(), c.refusedIn) << c.said;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hpembelian")).toInt(), before);
    }
    // 17 digits (3+3+7+4) with dots, which are dropped when stored.
    retype(number, QStringLiteral("040.026.0000000.0123"));
    retype(date, QStringLiteral("05/11/2026"));
    altS();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    // The number is stored as its digits and the date 05/11/2026 read day first as 2026-11-05.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_faktur_pajak || '|' || tgl_faktur_pajak FROM hpembelian "
                                         "WHERE nomor = ?"),
                          {child(screen, "txtnomor")->text()})
                  .toString(),
              QStringLiteral("04002600000000123|2026-11-05"));
}

}  // namespace
