// Every registered screen with a save, as the main window opens it, its save
// pressed with the boxes it opens with: a refusal of a value not given names
// the box by the caption the screen shows beside it, and the keys stand in
// that box once the message is read. None says only "Masih ada data yang
// belum diisi!" or "Penyimpanan gagal atau ...".
#include "platform/clock.h"
#include "platform/messages.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

}  // namespace
