/*
 * Checks that the Indonesian Qt translation is built in and installed once, and that the stock Qt
 * question boxes, text-box menus, date-box calendar, save dialog and print dialog show Indonesian
 * captions. Amounts are checked to keep the program's own number format. Modal dialogs are
 * inspected through whenShown: it queues its check before the blocking call that opens the dialog,
 * so the check runs inside that dialog's own loop, then closes it with a button, a key or reject.
 * Captions are compared after plain() strips mnemonics and shortcut text, and sorted() makes the
 * layout order of buttons irrelevant.
 */
#include "platform/format.h"
#include "platform/ui/indonesian.h"
#include "platform/ui/message_box.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>

using namespace bx;

// The test program installs the translation at start, as the program does
// (tests/support/main_ui.cpp).

namespace {

// Keeps only the text before the first tab and then drops every '&', so "&Salin\tCtrl+C" compares
// as "Salin".
QString plain(QString text) {
    text = text.section(QLatin1Char('\t'), 0, 0);  // the shortcut shown after a tab
    return text.remove(QLatin1Char('&'));
}

// Takes the list by value and sorts the copy, so two captions lists match whatever order the
// widgets listed them in.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// Runs `inspect` on the first visible top-level widget of type T once a modal
// loop has started (the caller then runs the call that shows it).
template <typename T>
void whenShown(std::function<void(T*)> inspect) {
    // A zero-delay timer fires only once an event loop runs, which is the modal loop of the call
    // made after whenShown; the first visible T found is inspected and the search stops there.
    QTimer::singleShot(0, [inspect] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return inspect(t);
        // ADD_FAILURE records the failure without leaving the timer callback, which cannot use
        // ASSERT to stop the test.
        ADD_FAILURE() << "no " << T::staticMetaObject.className() << " is shown";
    });
}

// Separators and entries that open submenus are skipped, so only plain action captions remain, in
// menu order.
QStringList menuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && !a->menu()) texts << plain(a->text());
    return texts;
}

}  // namespace

// The file is loaded into a separate translator to prove that it holds the Indonesian text itself,
// apart from what the program installed.
TEST(IndonesianQt, TranslationIsBuiltInAndInstalledOnce) {
    EXPECT_TRUE(QFile::exists(QString::fromLatin1(kQtTranslation)));
    QTranslator own;
    ASSERT_TRUE(own.load(QString::fromLatin1(kQtTranslation)));
    EXPECT_EQ(own.translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ya"));

    // The test main already installed the translation, so this call must succeed without adding
    // another translator; the count of translator children below proves there is just one.
    EXPECT_TRUE(installIndonesianQt());  // a second call finds it in place
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Tidak"));
    EXPECT_EQ(QCoreApplication::instance()->findChildren<QTranslator*>().size(), 1);
    // With native dialogs turned off, Qt's own widget dialogs are used, and their captions go
    // through the installed translation.
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
}

TEST(IndonesianQt, QuestionButtonsSpeakIndonesian) {
    struct Case {
        AskButtons buttons;
        QStringList captions;
        QString press;
        Answer expected;
    };
    const Case cases[] = {
        {AskButtons::YesNo, {QStringLiteral("Ya"), QStringLiteral("Tidak")}, QStringLiteral("Tidak"), Answer::No},
        {AskButtons::YesNo, {QStringLiteral("Ya"), QStringLiteral("Tidak")}, QStringLiteral("Ya"), Answer::Yes},
        {AskButtons::YesNoCancel,
         {QStringLiteral("Ya"), QStringLiteral("Tidak"), QStringLiteral("Batal")},
         QStringLiteral("Batal"),
         Answer::Cancel},
        {AskButtons::OkCancel, {QStringLiteral("OK"), QStringLiteral("Batal")}, QStringLiteral("OK"), Answer::Ok},
    };
    // The real handler shows actual Qt message boxes, so the captions seen are the ones a user
    // would read.
    bx::QtMessageHandler real;
    for (const Case& c : cases) {
        QStringList shown;
        QString title;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            QAbstractButton* press = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                shown << plain(b->text());
                if (plain(b->text()) == c.press) press = b;
            }
            // When no caption matches the button to press, reject closes the box so the modal loop
            // still ends, and the answer check reports the case.
            if (press) press->click();
            else box->reject();
        });
        const Answer answer = real.ask({QStringLiteral("Konfirmasi"), QStringLiteral("Data ini akan dihapus?"),
                                        MessageIcon::Question},
                                       c.buttons);
        // Streaming the pressed caption labels which case failed.
        EXPECT_EQ(sorted(shown), sorted(c.captions)) << c.press.toStdString();
        EXPECT_EQ(answer, c.expected) << c.press.toStdString();
        EXPECT_EQ(title, QStringLiteral("Konfirmasi"));
    }
}

// Enter on a question answers its default: "Ya" for a plain one, "Tidak"
// for one whose "Ya" deletes, drops or replaces something.
TEST(IndonesianQt, EnterOnAQuestionAnswersItsDefault) {
    // A question built with YesNoDefaultNo must answer No on Enter, while a plain YesNo answers
    // Yes.
    const std::pair<AskButtons, Answer> cases[] = {{AskButtons::YesNo, Answer::Yes},
                                                   {AskButtons::YesNoDefaultNo, Answer::No}};
    bx::QtMessageHandler real;
    for (const auto& [buttons, expected] : cases) {
        // Return on the box triggers its default button, so the answer shows which button is the
        // default.
        whenShown<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
        EXPECT_EQ(
            real.ask({QStringLiteral("Konfirmasi"), QStringLiteral("Data ini akan dihapus?"), MessageIcon::Question},
                     buttons),
            expected);
    }
}

TEST(IndonesianQt, TextBoxMenusSpeakIndonesian) {
    const QStringList expected{QStringLiteral("Batalkan"), QStringLiteral("Ulangi"), QStringLiteral("Potong"),
                               QStringLiteral("Salin"),    QStringLiteral("Tempel"), QStringLiteral("Hapus"),
                               QStringLiteral("Pilih Semua")};
    QLineEdit box;
    box.setText(QStringLiteral("Toko Pak Ma'ruf"));
    // createStandardContextMenu hands ownership of the menu to the caller, hence the unique_ptr.
    std::unique_ptr<QMenu> boxMenu(box.createStandardContextMenu());
    EXPECT_EQ(menuTexts(boxMenu.get()), expected);

    QPlainTextEdit note;
    note.setPlainText(QStringLiteral("catatan"));
    std::unique_ptr<QMenu> noteMenu(note.createStandardContextMenu());
    EXPECT_EQ(menuTexts(noteMenu.get()), expected);
}

TEST(IndonesianQt, ADateBoxCalendarShowsIndonesianNames) {
    QWidget screen;
    auto* date = new QDateEdit(&screen);
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    date->setCalendarPopup(true);
    date->setDate(QDate(2026, 12, 13));
    date->resize(140, 24);
    screen.resize(200, 60);
    screen.show();
    // The window must be active before the click on the date box's arrow can open its popup.
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));

    // Opened as a user opens it: a click on its arrow.
    QTest::mouseClick(date, Qt::LeftButton, Qt::NoModifier, QPoint(date->width() - 6, date->height() / 2));
    // The popup is visible only if the unnumbered click just above hit the arrow, 6 pixels in from
    // the right edge at half height.
    QCalendarWidget* calendar = date->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->locale(), calendarLocale());
    // qt_calendar_monthbutton and qt_calendar_calendarview are the object names Qt gives the
    // calendar's internal children.
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QStringLiteral("Desember"));
    ASSERT_NE(month->menu(), nullptr);
    const QStringList months = menuTexts(month->menu());
    for (const char* name : {"Januari", "Februari", "Maret", "Mei", "Agustus", "Oktober"})
        EXPECT_TRUE(months.contains(QString::fromLatin1(name))) << name << " in " << months.join(' ').toStdString();

    // The row of day names heads the month.
    auto* days = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QStringList heads;
    // Row 0 of the calendar view's model holds the heads of the day columns.
    for (int column = 0; column < days->model()->columnCount(); ++column)
        heads << days->model()->data(days->model()->index(0, column)).toString();
    // Empty head cells are dropped, so only day names are compared.
    heads.removeAll(QString());
    // Sorted, because which day starts the week follows the locale.
    EXPECT_EQ(sorted(heads), sorted({QStringLiteral("Min"), QStringLiteral("Sen"), QStringLiteral("Sel"),
                                     QStringLiteral("Rab"), QStringLiteral("Kam"), QStringLiteral("Jum"),
                                     QStringLiteral("Sab")}));
    // The highlight is on the box's day, whatever day starts the week.
    EXPECT_EQ(days->currentIndex().data().toString(), QStringLiteral("13"));
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 13));
    // The box itself still shows the date as the program writes it.
    EXPECT_EQ(date->text(), QStringLiteral("13/12/2026"));
}

TEST(IndonesianQt, AmountsKeepTheStandardFormat) {
    // Installing the translation leaves the default locale alone...
    EXPECT_EQ(QLocale().name(), QLocale::system().name());
    // ...and amounts would not follow it even if it were Indonesian
    // ("1.234.567,89" there): the standard format is the program's own.
    const QLocale before;
    // The default locale is switched to the calendar locale to show the formatter ignores it; the
    // old default is put back at the end, since EXPECT does not abort the test.
    QLocale::setDefault(calendarLocale());
    // Rounded to two decimals with comma thousands: 1234567.891 gives "1,234,567.89".
    EXPECT_EQ(formatStandard(1234567.891), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(formatStandard(-999999999999.99), QStringLiteral("-999,999,999,999.99"));
    // formatWhole rounds .5 upward here, so 1250000000.5 shows as 1,250,000,001.
    EXPECT_EQ(formatWhole(1250000000.5), QStringLiteral("1,250,000,001"));
    EXPECT_DOUBLE_EQ(parseStandardOr(QStringLiteral("1,234,567.89"), 0), 1234567.89);
    // The Indonesian grouping with dots and a decimal comma is rejected: no value comes back.
    EXPECT_FALSE(parseStandard(QStringLiteral("1.234.567,89")).has_value());
    QLocale::setDefault(before);
}

TEST(IndonesianQt, SaveDialogIsQtsOwnAndSpeaksIndonesian) {
    QTemporaryDir dir;
    bx::QtMessageHandler real;
    QString firstFolder;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        // The option is read on the dialog itself, proving the program's save question uses Qt's
        // widget dialog.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Simpan PDF"));
        const std::pair<const char*, const char*> labels[] = {
            {"lookInLabel", "Lihat di:"}, {"fileNameLabel", "&Nama file:"}, {"fileTypeLabel", "Jenis file:"}};
        for (const auto& [name, text] : labels) {
            auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->text(), QString::fromUtf8(text));
        }
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        QStringList captions;
        QAbstractButton* save = nullptr;
        for (QAbstractButton* b : buttons->buttons()) {
            captions << plain(b->text());
            if (plain(b->text()) == QStringLiteral("Simpan")) save = b;
        }
        EXPECT_EQ(sorted(captions), sorted({QStringLiteral("Simpan"), QStringLiteral("Batal")}));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // The suggested name passed in the request is already filled into the name box.
        EXPECT_EQ(name->text(), QStringLiteral("Slip Jurnal Manual GL1226AD0004.pdf"));
        firstFolder = dialog->directory().absolutePath();
        // A name typed without its extension gets ".pdf".
        name->setText(dir.filePath(QStringLiteral("jurnal desember")));
        ASSERT_NE(save, nullptr);
        save->click();
    });
    // Blocks in the dialog's modal loop, where the check queued above runs and clicks Save.
    const QString chosen = real.askSaveFile(
        {QStringLiteral("Simpan PDF"), QStringLiteral("Slip Jurnal Manual GL1226AD0004.pdf"), QStringLiteral("PDF (*.pdf)"), {}});
    EXPECT_FALSE(firstFolder.isEmpty());
    EXPECT_EQ(chosen, dir.filePath(QStringLiteral("jurnal desember.pdf")));

    // The next question opens where the last file went; cancelling answers nothing.
    QString secondFolder;
    // The second dialog only records its starting folder and cancels.
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        secondFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_TRUE(real.askSaveFile({QStringLiteral("Simpan PDF"), QStringLiteral("a.pdf"), QStringLiteral("PDF (*.pdf)"), {}})
                    .isEmpty());
    // Both sides go through absolutePath, so the comparison is not upset by differently written
    // forms of the same folder.
    EXPECT_EQ(secondFolder, QDir(dir.path()).absolutePath());
}

TEST(IndonesianQt, PrintDialogSpeaksIndonesian) {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    // show() builds the dialog's widgets without a blocking exec; reject at the end closes it.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cetak"));
    QStringList buttons;
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) buttons << plain(b->text());
    EXPECT_TRUE(buttons.contains(QStringLiteral("Cetak"))) << buttons.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Batal"))) << buttons.join(QLatin1Char('|')).toStdString();
    // The English captions must be gone as well, so the buttons were translated and not merely
    // joined by Indonesian ones.
    EXPECT_FALSE(buttons.contains(QStringLiteral("Print")));
    EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel")));
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    // findText gives -1 when the entry is missing, so any index of 0 or more means the
    // print-to-PDF choice is translated.
    EXPECT_GE(printers->findText(QStringLiteral("Cetak ke File (PDF)")), 0);
    QStringList tabs;
    // Tabs from every tab widget in the dialog are gathered, since no particular one is assumed to
    // hold the copies tab.
    for (QTabWidget* t : dialog.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) tabs << t->tabText(i);
    EXPECT_TRUE(tabs.contains(QStringLiteral("Salinan"))) << tabs.join(QLatin1Char('|')).toStdString();
    dialog.reject();
}
