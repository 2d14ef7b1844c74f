// No action changes many records unasked: every button of every registered
// screen, in each of its views as the main window opens it on the sample
// company, clicked with every question answered "Tidak" (a hurried Enter),
// changes or removes no more than one record that was there before; a
// question asked on the way that "Ya" does not answer by default ("Pilih
// Yes (Y) ...", an export's row count) is answered "Ya" by a second click,
// which must not change more than one record either. Actions that change
// many records are found so, by what they do to the sample's books; the
// table of actions that change many records at once (core/action_rights.h)
// holds their services to asking (tests/app/rights_test.cpp).
#include "core/lokasi.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "sample_main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>
#include <iostream>
#include <memory>

using namespace bx;
using namespace bx::test;

namespace {

QString buttonWords(QString text) {
    text.remove(QLatin1Char('&'));
    return text.simplified();
}

// A button that closes its screen rather than acts.
bool closesScreen(const QAbstractButton* b) {
    static const QStringList words = {"Keluar", "Batal", "Tutup", "Close", "Cancel", "Exit"};
    const QString t = buttonWords(b->text());
    for (const QString& w : words)
        if (t.startsWith(w, Qt::CaseInsensitive)) return true;
    return false;
}

class MassChanges : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    // What the database has taken so far: unchanged, nothing was written.
    qint64 written() { return m_writes->writes(); }
    // The tables that hold a run's work rows (a report's scratch, a recap:
    // the column "sesi"), not the books, and the engine's own counters.
    QSet<QString> workTables() {
        QSet<QString> work{QStringLiteral("sqlite_sequence")};
        for (const QString& row : databaseTables()) {
            QSqlQuery q = db().exec(QStringLiteral("SELECT * FROM \"%1\" WHERE 1 = 0").arg(row));
            if (q.record().indexOf(QStringLiteral("sesi")) >= 0) work << row;
        }
        return work;
    }
    QStringList databaseTables() {
        QStringList tables;
        for (const QString& t : queryLines(db(), db().engine() == Engine::Sqlite
                                                     ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                                                      "'table' AND name NOT LIKE 'bx_snapshot%'")
                                                     : QStringLiteral("SELECT table_name FROM information_schema."
                                                                      "tables WHERE table_schema = current_schema()")))
            tables << t;
        return tables;
    }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
    MessageRecorder messages;
    std::unique_ptr<WriteWatch> m_writes;
};

TEST_F(MassChanges, NoButtonChangesManyRecordsUnaskedOrOnAYaThatEnterGives) {
    // A window that waits on its own answer (a file dialog) is closed.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closer.start(50);
    const QSet<QString> work = workTables();
    m_writes = std::make_unique<WriteWatch>(db());
    auto snapshot = std::make_unique<ContentsSnapshot>(db());
    // "Membuat Data Baru" makes a new company and switches the program to it
    // (its one connection, the test's too: the snapshot's copies stay with
    // the session left). The sweep goes back to the sample's books on a new
    // session, as the program started on them, and takes its snapshot there
    // anew; the Lokasi.txt the screen wrote beside the program goes.
    const QString books = db().location();
    const QString lokasi = lokasiPath(programFolder());
    const bool hadLokasi = QFileInfo::exists(lokasi);
    QStringList switched;
    // The records a click changed or removed, as "table|cells", the work
    // tables left out; the snapshot then stands for the database as it is.
    const auto changedRecords = [&](qint64 before, const QString& screenName) {
        QStringList changed;
        if (db().location() != books) {
            switched << screenName;
            snapshot.reset();
            db().takeOver(Database::open(books));
            if (!hadLokasi) QFile::remove(lokasi);
            loginState().setupWizard = false;
            main->showCompany(false);
            snapshot = std::make_unique<ContentsSnapshot>(db());
            return changed;
        }
        if (written() == before) return changed;
        for (const QString& row : snapshot->removedRows())
            if (!work.contains(row.section(QLatin1Char('|'), 0, 0))) changed << row;
        snapshot->retake();
        return changed;
    };
    QStringList faults;
    int clicks = 0, askedFirst = 0, answeredYa = 0;
    eachScreenView(messages, [&](const QString& screenName, int view, QWidget* shown) {
        QPointer<QWidget> screen(shown);
        const QString at = view ? QStringLiteral("%1 (view %2)").arg(screenName).arg(view) : screenName;
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && !b->isCheckable() && !closesScreen(b)) buttons << b;
        // One click; the questions asked are answered "Ya" from the script
        // given, the rest "Tidak". What changed, and whether a question
        // "Ya" does not take by default was asked.
        const auto click = [&](QAbstractButton* b, int yes, const QString& how) {
            closeOtherWindows(screen, messages);
            messages.clear();
            for (int i = 0; i < yes; ++i) messages.answerNext(Answer::Yes);
            const qint64 before = written();
            const QString where = QStringLiteral("%1 \"%2\" (%3)").arg(at, buttonWords(b->text()), how);
            QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
            ++clicks;
            const QStringList changed = changedRecords(before, screenName);
            if (changed.size() > 1)
                faults << QStringLiteral("%1: %2 records changed or removed, asked: [%3]; %4")
                              .arg(where)
                              .arg(changed.size())
                              .arg(
                                  [&] {
                                      QStringList asked;
                                      for (const Message& m : messages.questions()) asked << m.text.left(80);
                                      return asked.join(QStringLiteral(" | "));
                                  }(),
                                  changed.mid(0, 3).join(QStringLiteral(" ; ")).left(400));
            bool yaByDefault = false;
            for (std::size_t i = 0; i < messages.questionButtons().size(); ++i) {
                if (messages.questionButtons()[i] == AskButtons::YesNoDefaultNo) {
                    if (i == 0) ++askedFirst;
                } else {
                    yaByDefault = true;
                }
            }
            messages.clear();
            return yaByDefault;
        };
        for (const QPointer<QAbstractButton>& b : buttons) {
            if (!screen) return;
            if (!b || !b->isVisible() || !b->isEnabled()) continue;
            if (!click(b, 0, QStringLiteral("Tidak"))) continue;
            if (!screen) return;
            if (!b || !b->isVisible() || !b->isEnabled()) continue;
            ++answeredYa;
            click(b, 10, QStringLiteral("Ya"));
        }
    });
    closer.stop();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // Only the new company's screen takes the program to other books.
    if (!switched.isEmpty())
        std::cout << "[ to other books and back ] " << switched.join(QStringLiteral("; ")).toStdString() << "\n";
    for (const QString& name : switched) EXPECT_EQ(name, QStringLiteral("databasebaru"));
    // The sweep reached the screens' actions, among them those that ask
    // first ("Hitung Ulang", "Update Hrg Jual", the purge, the till's card)
    // and questions "Ya" takes by default (the exports' row counts).
    EXPECT_GE(clicks, 300);
    EXPECT_GE(askedFirst, 10);
    EXPECT_GE(answeredYa, 5);
}

}  // namespace
