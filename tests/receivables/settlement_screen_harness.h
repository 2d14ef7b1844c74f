#pragma once
// What the receipt and payment screen tests share: two open items of one
// party (100,000.00 on day 4, 60,000.00 on day 12), the screen opened as the
// main window opens it, its controls by name, the party picked through "q"
// and an amount typed into the row editor `bayar`.
#include "platform/ui/close_guard.h"
#include "support/checked.h"
#include "support/open_windows.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace bx::test {

template <typename Base, typename Screen, typename Picker>
class SettlementScreenTest : public Base {
protected:
    // `grid`: the allocation grid's name; the remarks of the two open items.
    SettlementScreenTest(const char* grid, QString remarkA, QString remarkB)
        : m_grid(grid), m_remarkA(std::move(remarkA)), m_remarkB(std::move(remarkB)) {}

    void SetUp() override {
        Base::SetUp();
        a = this->owe(100000, m_remarkA, 4);
        b = this->owe(60000, m_remarkB, 12);
    }
    void TearDown() override {
        closeOpenWindows(this->messages);
        Base::TearDown();
    }
    Screen* open() {
        auto* s = new Screen(this->db());
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->show();
        return s;
    }
    template <typename T = QWidget>
    static T* child(QWidget* s, const char* name) {
        T* w = s->template findChild<T*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    static QString text(QWidget* s, const char* name) { return child<QLineEdit>(s, name)->text(); }
    QString cell(QWidget* s, int row, int column) const {
        const QTableWidgetItem* item = child<QTableWidget>(s, m_grid)->item(row - 1, column);
        return item ? item->text() : QString();
    }
    // "q" beside the party, then the picker's first row.
    void pickParty(Screen* s) {
        child<QPushButton>(s, "Command2")->click();
        auto pickers = openWindows<Picker>();
        ASSERT_EQ(pickers.size(), 1u);
        QTest::keyClick(pickers[0]->list(), Qt::Key_Return);
    }
    void type(Screen* s, const QString& amount, bool enter) {
        QLineEdit* editor = child<QLineEdit>(s, "bayar");
        editor->selectAll();
        QTest::keyClicks(editor, amount);
        if (enter) QTest::keyClick(editor, Qt::Key_Return);
    }
    // Payments typed against both open items, then another party chosen, by
    // its code and Enter and by "q": each asks once, Enter on "Tidak", and
    // "Tidak" keeps the party and the payments; "Ya" shows `other`'s items
    // with nothing paid.
    void anotherPartyAsksBeforeDroppingPayments(const QString& other) {
        Screen* s = open();
        pickParty(s);
        const QString party = text(s, "txtkode");
        type(s, QStringLiteral("40000"), true);
        type(s, QStringLiteral("20000"), true);
        ASSERT_EQ(text(s, "tbayar"), QStringLiteral("60,000.00"));
        auto* kode = child<QLineEdit>(s, "txtkode");
        const auto chooseByCode = [&] {
            kode->setFocus();
            kode->selectAll();
            QTest::keyClicks(kode, other);
            QTest::keyClick(kode, Qt::Key_Return);
        };
        const auto chooseByPicker = [&] {
            auto* q = child<QPushButton>(s, "Command2");
            q->setFocus();
            QTest::keyClick(q, Qt::Key_Space);
        };
        for (const auto& choose : {std::function<void()>(chooseByCode), std::function<void()>(chooseByPicker)}) {
            this->messages.clear();
            choose();
            ASSERT_EQ(this->messages.questions().size(), 1u);
            EXPECT_EQ(elementAt(this->messages.questions(), 0).text, newDocumentQuestion());
            EXPECT_EQ(elementAt(this->messages.questionButtons(), 0), AskButtons::YesNoDefaultNo);
            EXPECT_EQ(text(s, "txtkode"), party);
            EXPECT_EQ(text(s, "tbayar"), QStringLiteral("60,000.00"));
            EXPECT_EQ(cell(s, 1, 4), QStringLiteral("40,000.00"));
            EXPECT_EQ(cell(s, 2, 4), QStringLiteral("20,000.00"));
            EXPECT_EQ(openWindows<Picker>().size(), 0u);
        }
        this->messages.clear();
        this->messages.answerNext(Answer::Yes);
        chooseByCode();
        EXPECT_EQ(this->messages.questions().size(), 1u);
        EXPECT_EQ(text(s, "txtkode"), other);
        EXPECT_EQ(text(s, "tbayar"), QStringLiteral("0"));
        EXPECT_EQ(s->loadedCount(), 1);
    }

    QString a, b;

private:
    const char* m_grid;
    QString m_remarkA, m_remarkB;
};

}  // namespace bx::test
