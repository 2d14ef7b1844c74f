// Every registered screen with a save, as the main window opens it, its save
// pressed with the boxes it opens with: a refusal of a value not given names
// the box by the caption the screen shows beside it, and the keys stand in
// that box once the message is read. None says only "Masih ada data yang
// belum diisi!" or "Penyimpanan gagal atau ...".
// Then the refusals that need something typed first (a transfer whose lines
// move nothing, a group caption emptied, a bank voucher without its bank or
// with a line of 0): each names its box or line cell, the keys go there.
#include "inventory/ui/mutasi.h"
#include "masterdata/ui/item_line_grid.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/ui/line_grid.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

QString bare(QString text) {
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':'))) text = text.chopped(1).trimmed();
    return text;
}

// The screen's shown save button: "Simpan", or "Simpan transaksi ..." where
// the screen words it so.
QPushButton* saveButton(QWidget* screen) {
    for (QPushButton* b : screen->findChildren<QPushButton*>()) {
        const QString t = bare(b->text());
        if (!b->isVisible() || !b->isEnabled()) continue;
        if (t.compare(QLatin1String("Simpan"), Qt::CaseInsensitive) == 0 ||
            t.startsWith(QLatin1String("Simpan transaksi"), Qt::CaseInsensitive))
            return b;
    }
    return nullptr;
}

QPushButton* shownButton(QWidget* screen, std::initializer_list<const char*> captions) {
    for (QPushButton* b : screen->findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled())
            for (const char* c : captions)
                if (bare(b->text()).compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

// Whether `box` stands beside (right of, on its row) or under a shown label
// of `screen` reading `caption`.
bool standsAtCaption(QWidget* screen, QWidget* box, const QString& caption) {
    for (QWidget* p = box->parentWidget(); p && p != screen; p = p->parentWidget())
        if (auto* frame = qobject_cast<QGroupBox*>(p); frame && bare(frame->title()) == caption) return true;
    const QRect at(box->mapTo(screen, QPoint(0, 0)), box->size());
    for (QLabel* l : screen->findChildren<QLabel*>()) {
        if (!l->isVisible() || bare(l->text()).compare(caption, Qt::CaseInsensitive) != 0) continue;
        if (l->buddy() == box) return true;
        const QRect label(l->mapTo(screen, QPoint(0, 0)), l->size());
        const int row = label.center().y();
        if (at.top() <= row && row <= at.bottom() && at.left() >= label.center().x()) return true;
        if (at.top() >= row && at.left() <= label.right() && at.right() >= label.left()) return true;
    }
    return false;
}

class RefusalsNameBox : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
    MessageRecorder messages;
};

TEST_F(RefusalsNameBox, EverySaveNamesTheEmptyBoxAndPutsTheKeysThere) {
    const QString unnamed = QStringLiteral("Masih ada data yang belum diisi!");
    const QString prefix = QStringLiteral("Masih ada data yang belum diisi: ");
    QStringList faults, named, swept;
    // A window a save opens and waits on is closed, and said.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            faults << QStringLiteral("a save opened \"%1\" and waited").arg(modal->windowTitle());
            modal->close();
        }
    });
    closer.start(50);
    eachScreenView(messages, [&](const QString& screenName, int view, QWidget* shown) {
        QPointer<QWidget> screen(shown);
        const QString name = view ? QStringLiteral("%1 (view %2)").arg(screenName).arg(view) : screenName;
        closeOtherWindows(screen, messages);
        QPushButton* save = saveButton(screen);
        if (!save)
            if (QPushButton* add = shownButton(screen, {"Tambah", "Baru", "Input"})) {
                QTest::mouseClick(add, Qt::LeftButton);
                QApplication::processEvents();
                if (screen) save = saveButton(screen);
            }
        if (!screen || !save) return;
        swept << name;
        messages.clear();
        QTest::mouseClick(save, Qt::LeftButton);
        QApplication::processEvents();
        if (!screen) {
            faults << name + QStringLiteral(": the screen closed");
            return;
        }
        for (const Message& m : messages.messages())
            if (m.text.contains(unnamed) || m.text.startsWith(QLatin1String("Penyimpanan gagal atau")))
                faults << name + QStringLiteral(": said \"%1\"").arg(m.text);
        const QString said = messages.lastText();
        if (!said.startsWith(prefix) || !said.endsWith(QLatin1String(" !"))) return;
        const QString caption = said.mid(prefix.size()).chopped(2);
        QWidget* focus = QApplication::focusWidget();
        // The line of a date or number box stands for it.
        while (focus && focus->parentWidget() && !standsAtCaption(screen, focus, caption) &&
               screen->isAncestorOf(focus->parentWidget()))
            focus = focus->parentWidget();
        if (!focus || !screen->isAncestorOf(focus) || !standsAtCaption(screen, focus, caption))
            faults << name + QStringLiteral(": named \"%1\" but the keys are in %2")
                                 .arg(caption, focus ? focus->objectName() : QStringLiteral("-"));
        else
            named << name + QStringLiteral(" (") + caption + QLatin1Char(')');
    });
    closer.stop();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // The sweep reached the document saves and each of them named its box.
    EXPECT_GE(named.size(), 10) << "named: " << named.join(QStringLiteral(", ")).toStdString()
                                << "\nswept: " << swept.join(QStringLiteral(", ")).toStdString();
}

// The keys stand in the box of `caption`, or in the cell of line `line` of
// the grid column headed `caption`; what is wrong is said otherwise.
QString keysAt(QWidget* screen, const QString& caption, int line) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !screen->isAncestorOf(focus)) return QStringLiteral("the keys are not on the screen");
    if (line > 0) {
        for (LineGrid* grid : screen->findChildren<LineGrid*>())
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->editor(c) == focus) {
                    const QString heading = grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : "";
                    if (bare(heading) != caption || grid->row() != line)
                        return QStringLiteral("the keys are in \"%1\" of line %2").arg(heading).arg(grid->row());
                    return {};
                }
        return QStringLiteral("the keys are in %1, no line's cell").arg(focus->objectName());
    }
    for (QWidget* w = focus; w && w != screen; w = w->parentWidget())
        if (standsAtCaption(screen, w, caption)) return {};
    return QStringLiteral("the keys are in %1").arg(focus->objectName());
}

// Keys typed into `box` (its text first selected by the keys), then Enter.
void typeInto(QLineEdit* box, const QString& text, bool enter = true) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
    if (enter) QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
}

TEST_F(RefusalsNameBox, WhatIsTypedButStillMissingIsNamedAndTheKeysGoThere) {
    const QString item =
        db().scalar(QStringLiteral("SELECT kode FROM barang WHERE Status = 'Aktif' ORDER BY kode")).toString();
    const QString expense = db().scalar(QStringLiteral("SELECT perkiraan FROM coa WHERE tingkat = 'D' AND grup = "
                                                       "'BIAYA' ORDER BY perkiraan"))
                                .toString();
    const QString bank = db().scalar(QStringLiteral("SELECT kode FROM bank ORDER BY kode")).toString();
    ASSERT_FALSE(item.isEmpty());
    ASSERT_FALSE(expense.isEmpty());
    ASSERT_FALSE(bank.isEmpty());
    struct Case {
        const char* name;
        const char* screen;
        std::function<void(QWidget*)> type;  // the keys, then the save clicked
        QString said;                        // the message, or its last line
        QString caption;
        int line;
        const char* table;  // stays as it was
    };
    const auto click = [](QWidget* screen, const char* name) {
        QTest::mouseClick(screen->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
        QApplication::processEvents();
    };
    // A bank voucher's line: account, Enter, amount, Enter.
    const auto voucherLine = [&](QWidget* s, const QString& amount) {
        auto* views = s->findChild<QComboBox*>(QStringLiteral("Combo1"));
        views->setFocus();
        QTest::keyClick(views, Qt::Key_Down);
        QApplication::processEvents();
        typeInto(s->findChild<QLineEdit*>(QStringLiteral("txtketb")), QStringLiteral("Bayar listrik"), false);
        typeInto(s->findChild<QLineEdit*>(QStringLiteral("tkodeb")), expense);
        typeInto(s->findChild<QLineEdit*>(QStringLiteral("txtjumlahb")), amount);
    };
    // The save started by Enter on its button, the keys first in it.
    const auto press = [](QWidget* screen, const char* name) {
        auto* save = screen->findChild<QPushButton*>(QLatin1String(name));
        save->setFocus(Qt::TabFocusReason);
        QTest::keyClick(save, Qt::Key_Return);
        QApplication::processEvents();
    };
    // A box left empty while the keys stand in another box: the company's
    // address with the keys in its phone number, a BG without its value with
    // the keys in its reference, a new user without a password with the keys
    // in his id; each saved by a click and by the keys.
    using Save = std::function<void(QWidget*, const char*)>;
    const auto company = [](Save save) {
        return [save](QWidget* s) {
            typeInto(s->findChild<QLineEdit*>(QStringLiteral("txtalamat")), QString());
            typeInto(s->findChild<QLineEdit*>(QStringLiteral("txttelepon")), QStringLiteral("024-555"), false);
            save(s, "Command1");
        };
    };
    const auto bgWithoutValue = [](Save save) {
        return [save](QWidget* s) {
            typeInto(s->findChild<QLineEdit*>(QStringLiteral("txtnomor")), QStringLiteral("BG-77"));
            typeInto(s->findChild<QLineEdit*>(QStringLiteral("txtref")), QStringLiteral("REF-77"), false);
            save(s, "Command1");
        };
    };
    const auto userWithoutPassword = [](Save save) {
        return [save](QWidget* s) {
            typeInto(s->findChild<QLineEdit*>(QStringLiteral("txtuser")), QStringLiteral("Budi"));
            typeInto(s->findChild<QLineEdit*>(QStringLiteral("txtid")), QStringLiteral("BD1"), false);
            save(s, "Command1");
        };
    };
    const std::vector<Case> cases = {
        {"the company's address, by a click", "perusahaan", company(click), QStringLiteral("Alamat belum diisi."),
         QStringLiteral("Alamat"), 0, "perusahaan"},
        {"the company's address, by the keys", "perusahaan", company(press), QStringLiteral("Alamat belum diisi."),
         QStringLiteral("Alamat"), 0, "perusahaan"},
        {"a BG without its value, by a click", "Isibg", bgWithoutValue(click), QStringLiteral("Nilai BG belum diisi."),
         QStringLiteral("Nilai BG"), 0, "bg"},
        {"a BG without its value, by the keys", "Isibg", bgWithoutValue(press), QStringLiteral("Nilai BG belum diisi."),
         QStringLiteral("Nilai BG"), 0, "bg"},
        {"a new user without a password, by a click", "frmtambah", userWithoutPassword(click),
         QStringLiteral("Password, Ulangi Password belum diisi."), QStringLiteral("Password"), 0, "user1"},
        {"a new user without a password, by the keys", "frmtambah", userWithoutPassword(press),
         QStringLiteral("Password, Ulangi Password belum diisi."), QStringLiteral("Password"), 0, "user1"},
        {"a transfer whose one line moves nothing", "Mutasi",
         [&](QWidget* s) {
             typeInto(s->findChild<QLineEdit*>(QStringLiteral("txtket")), QStringLiteral("Ke etalase"));
             auto* grid = static_cast<Mutasi*>(s)->lines()->grid();
             grid->focusEditor(ItemLineGrid::ColKode);
             QTest::keyClicks(grid->editor(ItemLineGrid::ColKode), item);
             QTest::keyClick(grid->editor(ItemLineGrid::ColKode), Qt::Key_Return);
             QLineEdit* qty = grid->editor(ItemLineGrid::ColJumlah);
             QTest::keyClick(qty, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(qty, QStringLiteral("0"));
             QTest::keyClick(qty, Qt::Key_Return);
             QTest::keyClick(grid->editor(ItemLineGrid::ColSatuan), Qt::Key_Return);
             QTest::keyClick(grid->editor(ItemLineGrid::ColHarga), Qt::Key_Return);
             QApplication::processEvents();
             click(s, "cmdsimpan");
         },
         QStringLiteral("Masih ada data yang belum diisi: Jumlah !"), QStringLiteral("Jumlah"), 1, "hmutasi"},
        {"a group caption emptied", "sak",
         [&](QWidget* s) {
             typeInto(s->findChild<QLineEdit*>(QStringLiteral("Text3")), QString(), false);
             click(s, "CmdUpdate");
         },
         QStringLiteral("Masih ada data yang belum diisi: Modal !"), QStringLiteral("Modal"), 0, "psak"},
        {"a bank voucher without its bank", "Tkas",
         [&](QWidget* s) {
             voucherLine(s, QStringLiteral("100"));
             click(s, "cmdsimpanb");
         },
         QStringLiteral("Bank belum dipilih !"), QStringLiteral("Nama Bank"), 0, "hbank"},
        {"a bank voucher's line of 0", "Tkas",
         [&](QWidget* s) {
             typeInto(s->findChild<QLineEdit*>(QStringLiteral("txtkodeb")), bank);
             voucherLine(s, QStringLiteral("0.0"));
             click(s, "cmdsimpanb");
         },
         QStringLiteral("Jumlah pada baris 1 tidak boleh 0 !"), QStringLiteral("Jumlah"), 1, "hbank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeEveryWindow(messages);
        const int before = db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.table))).toInt();
        QPointer<QWidget> screen(openNamed(c.screen));
        ASSERT_TRUE(screen);
        c.type(screen);
        ASSERT_TRUE(screen);
        ASSERT_FALSE(messages.messages().empty());
        const QString said = messages.lastText();
        EXPECT_TRUE(said == c.said || said.endsWith(QLatin1Char('\n') + c.said)) << said.toStdString();
        EXPECT_FALSE(said == QStringLiteral("Masih ada data yang belum diisi!"));
        const QString wrong = keysAt(screen, c.caption, c.line);
        EXPECT_TRUE(wrong.isEmpty()) << c.caption.toStdString() << ": " << wrong.toStdString();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.table))).toInt(), before);
    }
}

}  // namespace

// "Pencairan BG" of a received BG, opened by Enter on the list: a charge as
// large as the BG, left by a click on "Cairkan", is refused by the save
// naming "Biaya Administrasi", and the keys stand in that box; nothing is
// cleared.
TEST_F(RefusalsNameBox, ABgClearingsChargeRefusedPutsTheKeysInItsBox) {
    QWidget* list = openNamed("BG");
    ASSERT_NE(list, nullptr);
    auto* grid = list->findChild<QTreeWidget*>(QStringLiteral("flexgrid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->topLevelItemCount(), 0);
    QApplication::setActiveWindow(list->window());
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentItem(grid->topLevelItem(0));
    const QString nomor = grid->topLevelItem(0)->text(0);
    const double value = grid->topLevelItem(0)->data(0, Qt::UserRole).toDouble();
    QTest::keyClick(grid, Qt::Key_Return);
    QApplication::processEvents();
    QWidget* clearing = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("bgcair") && w->isVisible()) clearing = w;
    ASSERT_NE(clearing, nullptr);
    auto* charge = clearing->findChild<QLineEdit*>(QStringLiteral("Text5"));
    ASSERT_EQ(QApplication::focusWidget(), charge);
    QTest::keyClick(charge, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(charge, QString::number(value, 'f', 0));
    messages.clear();
    QTest::mouseClick(clearing->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Biaya Administrasi tidak boleh sama dengan atau melebihi nilai BG !"));
    EXPECT_EQ(QApplication::focusWidget(), charge);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT status FROM bg WHERE nomor = ?"), {nomor}).toString(),
              QStringLiteral("mb"));
}
