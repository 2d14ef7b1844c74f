// Every line grid the program fills itself, on every registered screen and
// each of its views: the sweep presses each button of the screen that may
// fetch lines (a picker of orders, sales or templates, a list of stored
// documents) and answers what it opens with its first row; a grid that then
// holds lines was filled by the screen. Every list and cost price of the
// items is raised first, so a line priced again by a rule shows it. Line 1's
// quantity is then changed by keys and left by Enter or by a click on
// another box, the document saved by its access key: the line keeps the
// price it was loaded with, on the screen and in what the save stores.
#include "line_sweep.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <iostream>
#include <iterator>

using namespace bx;
using namespace bx::test;

namespace {

using LineLoad = LineSweep;

int headedColumn(LineGrid* grid, const QString& head, bool prefix) {
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (!grid->editor(c) || grid->isColumnHidden(c)) continue;
        const QString text = grid->horizontalHeaderItem(c)->text().trimmed();
        if (prefix ? text.startsWith(head) : text == head) return c;
    }
    return -1;
}

// Buttons that may fetch lines: not the save, the close, a print, a fresh
// document, the removal of a line or what works on the lines already there.
bool mayFetchLines(QPushButton* b, QWidget* screen) {
    if (!b->isVisibleTo(screen) || !b->isEnabled() || b->isCheckable()) return false;
    QString text = b->text();
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (text.isEmpty() || text == QLatin1String("X")) return false;
    for (const char* word : {"Simpan", "Keluar", "Cetak", "Preview", "Hapus", "Batal", "Baru", "Reset", "Update",
                             "Proses", "Hasil", "History", "Potong", "Cek", "Tutup"})
        if (text.contains(QLatin1String(word), Qt::CaseInsensitive)) return false;
    return true;
}

TEST_F(LineLoad, ALineFilledByTheScreenKeepsItsPriceWhenItsQuantityChangesAndIsSaved) {
    // Every rule's price one rupiah and seven sen off what the stored documents hold.
    db().exec(
        QStringLiteral("UPDATE barang SET harga_jual = harga_jual + 1.07, harga_jual1 = harga_jual1 + 1.07, "
                       "harga_jual2 = harga_jual2 + 1.07, harga_jualBig = harga_jualBig + 1.07, "
                       "harga_jualBig2 = harga_jualBig2 + 1.07, harga_jualBig3 = harga_jualBig3 + 1.07, "
                       "harga_beli = harga_beli + 1.07, hpp = hpp + 1.07"));
    QStringList faults, loaded, stored, notFound;
    for (const bool byClick : {false, true}) {
        eachScreenView(messages, [&](const QString& name, int view, QWidget* screen) {
            settle();
            LineGrid* grid = typedGrid(screen);
            if (!grid) return;
            const int price = headedColumn(grid, QStringLiteral("Harga"), true);
            const int quantity = headedColumn(grid, QStringLiteral("Jumlah"), false);
            if (price < 0 || quantity < 0) return;
            const QString where = QStringLiteral("%1 view %2 (quantity left by %3)")
                                      .arg(name)
                                      .arg(view)
                                      .arg(byClick ? QStringLiteral("a click") : QStringLiteral("Enter"));
            const QPointer<QWidget> open(screen);
            QString action;
            for (QPushButton* b : screen->findChildren<QPushButton*>()) {
                if (!open || grid->count() >= 1) break;
                if (!mayFetchLines(b, screen)) continue;
                action = b->text().remove(QLatin1Char('&')).trimmed();
                for (int i = 0; i < 4; ++i) messages.answerNext(Answer::Yes);
                click(b);
                pickFirst(screen);
                if (open) closeOtherWindows(screen, messages);
            }
            if (!open || grid->count() < 1) {
                if (!byClick) notFound << QStringLiteral("%1 view %2").arg(name).arg(view);
                return;
            }
            const QString how = where + QStringLiteral(" by \"%1\"").arg(action);
            loaded << how;
            const double before = parseTypedOr(grid->cell(1, price), -1);

            // Line 1's quantity typed over by keys, then left.
            upTo(grid, 1);
            for (int pressed = 0; pressed < 8 && QApplication::focusWidget() != grid->editor(quantity); ++pressed)
                press(Qt::Key_Tab);
            if (QApplication::focusWidget() != grid->editor(quantity) || grid->row() != 1) {
                faults << how + QStringLiteral(": Tab along line 1 never reached the quantity");
                return;
            }
            grid->editor(quantity)->selectAll();
            QTest::keyClicks(grid->editor(quantity), QStringLiteral("3"));
            if (byClick) {
                click(otherBox(screen));
            } else {
                enter();
            }
            closeOtherWindows(screen, messages);
            if (parseTypedOr(grid->cell(1, price), -1) != before)
                faults << how + QStringLiteral(": the quantity changed the loaded price %1 to %2")
                                    .arg(formatStandard(before), grid->cell(1, price));

            const std::vector<QString> was = databaseContents(db());
            for (int i = 0; i < 4; ++i) messages.answerNext(Answer::Yes);
            alt('s');
            settle();
            if (!open) return;
            closeOtherWindows(screen, messages);
            const std::vector<QString> now = databaseContents(db());
            std::vector<QString> added;
            std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(added));
            if (added.empty()) return;
            const QString rule = QString::number(before + 1.07, 'f', 2);
            if (std::any_of(added.begin(), added.end(), [&](const QString& row) { return row.contains(rule); }))
                faults << how + QStringLiteral(": the save stored the rule's price %1").arg(rule);
            else
                stored << how;
            messages.clear();
        });
    }
    // Costing from a purchase, by Enter and by a click, at least.
    EXPECT_GE(loaded.size(), 2);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    std::cout << "[ lines filled by the screen ] " << loaded.join(QStringLiteral("; ")).toStdString() << "\n"
              << "[ saved ] " << stored.join(QStringLiteral("; ")).toStdString() << "\n"
              << "[ no button filled the grid ] " << notFound.join(QStringLiteral("; ")).toStdString() << std::endl;
}

}  // namespace
