// An item's three accounts chosen by keys on the sample company: a new item
// ("Isi Data Barang") and a correction ("Kbarang") with an account box left
// empty are refused by Alt and the button's letter and by a click, the
// message naming the box and the keys put in it; the accounts typed by
// their numbers and Enter are stored with the chart's names.
#include "platform/clock.h"
#include "platform/messages.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QPointer>

using namespace bx;
using namespace bx::test;

namespace {

struct AccountSlot {
    const char* box;      // the number's box
    const char* caption;  // the caption a refusal names
    const char* number;   // a detail account of the sample's chart for it
    const char* name;     // that account's name in the chart
};
// The sample's chart: stock, sales and cost of goods sold.
const AccountSlot kSlots[] = {
    {"pbarang", "Persediaan", "01.1301", "Persediaan Barang Dagang"},
    {"ppendapatan", "Pendapatan", "04.1101", "Penjualan"},
    {"phpp", "HPP", "05.1101", "Harga Pokok Penjualan"},
};

class ItemAccountKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }

    // A click into the box, `text` typed over what it holds, then `key`.
    void typeInto(QWidget* screen, const char* name, const QString& text, int key) {
        QLineEdit* box = child(screen, name);
        if (!box) return;
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box) << name;
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        if (key) QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QApplication::processEvents();
    }

    // The account typed by its number and Enter: the chart's name beside it.
    void chooseAccount(QWidget* screen, const AccountSlot& slot) {
        typeInto(screen, slot.box, QString::fromLatin1(slot.number), Qt::Key_Return);
    }

    static QPushButton* button(QWidget* screen, const char* caption) {
        for (QPushButton* b : screen->findChildren<QPushButton*>())
            if (b->isVisible() && b->text().remove(QLatin1Char('&')) == QLatin1String(caption)) return b;
        ADD_FAILURE() << caption;
        return nullptr;
    }

    void press(QWidget* screen, const char* caption, bool byClick) {
        QPushButton* b = button(screen, caption);
        if (!b) return;
        if (byClick) {
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            const QKeySequence key = QKeySequence::mnemonic(b->text());
            ASSERT_FALSE(key.isEmpty()) << caption << " has no access key";
            pressAccessKey(key[0].key());
        }
        QApplication::processEvents();
    }

    QVariantList storedAccounts(const QString& kode) {
        return rowOf(db(),
                     QStringLiteral("SELECT perkiraan_barang, deskripsi_barang, perkiraan_pendapatan, "
                                    "deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp FROM barang "
                                    "WHERE kode = ?"),
                     {kode});
    }

    static void expectStoredWithChartNames(const QVariantList& stored) {
        ASSERT_EQ(stored.size(), 6);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(stored[2 * i].toString().toStdString(), kSlots[i].number);
            EXPECT_EQ(stored[2 * i + 1].toString().trimmed().toStdString(), kSlots[i].name);
        }
    }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
    MessageRecorder messages;
};

// Each account left empty in turn, "Simpan" by Alt+S and by a click:
// refused naming it, the keys in its box, nothing stored; chosen by keys
// afterwards, the item is stored with the three accounts and their names.
TEST_F(ItemAccountKeys, ANewItemWithAnAccountLeftEmptyIsRefusedAtThatBox) {
    int round = 0;
    for (int empty = 0; empty < 3; ++empty)
        for (const bool byClick : {false, true}) {
            SCOPED_TRACE(std::string(kSlots[empty].caption) + (byClick ? ", click" : ", Alt+S"));
            const QString kode = QStringLiteral("AK-%1").arg(++round);
            QPointer<QWidget> screen = openNamed("Isibarang");
            ASSERT_TRUE(screen);
            ASSERT_EQ(QApplication::focusWidget(), child(screen, "txtkode"));
            QTest::keyClicks(QApplication::focusWidget(), kode);
            typeInto(screen, "txtnama", QStringLiteral("Barang akun %1").arg(round), Qt::Key_Tab);
            typeInto(screen, "big1", QStringLiteral("DUS"), Qt::Key_Tab);
            for (int i = 0; i < 3; ++i)
                if (i != empty) chooseAccount(screen, kSlots[i]);
            const std::vector<QString> before = databaseContents(db());

            messages.clear();
            press(screen, "Simpan", byClick);
            EXPECT_EQ(messages.lastText().toStdString(),
                      std::string("Data harus dilengkapi !\n") + kSlots[empty].caption + " belum diisi.");
            EXPECT_EQ(QApplication::focusWidget(), child(screen, kSlots[empty].box));
            EXPECT_EQ(databaseContents(db()), before);

            // The keys are in the box: its number typed there and Enter.
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(kSlots[empty].number));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            messages.clear();
            press(screen, "Simpan", byClick);
            expectStoredWithChartNames(storedAccounts(kode));
            closeEveryWindow(messages);
        }
}

// A correction with an account emptied: refused naming it, the keys in its
// box, the item as it was; chosen again by keys, "Update" stores it.
TEST_F(ItemAccountKeys, ACorrectionWithAnAccountEmptiedIsRefusedAtThatBox) {
    const QString kode = db().scalar(QStringLiteral("SELECT min(kode) FROM barang")).toString();
    ASSERT_FALSE(kode.isEmpty());
    expectStoredWithChartNames(storedAccounts(kode));
    for (int empty = 0; empty < 3; ++empty)
        for (const bool byClick : {false, true}) {
            SCOPED_TRACE(std::string(kSlots[empty].caption) + (byClick ? ", click" : ", access key"));
            keysInMainWindow();
            QPointer<QWidget> screen = openScreen(QStringLiteral("Kbarang"), [&](QWidget* opened) {
                QMetaObject::invokeMethod(opened, "loadItem", Q_ARG(QString, kode));
            });
            QApplication::processEvents();
            ASSERT_TRUE(screen);
            typeInto(screen, kSlots[empty].box, QString(), 0);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            const std::vector<QString> before = databaseContents(db());

            messages.clear();
            press(screen, "Update", byClick);
            EXPECT_EQ(messages.lastText().toStdString(),
                      std::string("Data harus dilengkapi !\n") + kSlots[empty].caption + " belum diisi.");
            EXPECT_EQ(QApplication::focusWidget(), child(screen, kSlots[empty].box));
            EXPECT_EQ(databaseContents(db()), before);

            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(kSlots[empty].number));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            messages.clear();
            press(screen, "Update", byClick);
            expectStoredWithChartNames(storedAccounts(kode));
            closeEveryWindow(messages);
        }
}

}  // namespace
