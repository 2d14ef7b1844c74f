// The small window asking for a tax office's number: what the clerk typed is
// never dropped without a word. Escape, "Batal" or the close button ask first
// once a box holds something other than it opened with ("Tidak" keeps the
// window as it was); a window left as it opened closes at once.
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/tax_number_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace bx;

namespace {

struct Window {
    int stored = 0;
    TaxNumberDialog dialog{"lebihbayarawal",
                           QStringLiteral("Lebih Bayar Awal"),
                           QStringLiteral("Lebih bayar dan masanya."),
                           {{"txtlebihbayar",
                             QStringLiteral("Lebih Bayar Awal"),
                             QStringLiteral("150,000.00"),
                             QStringLiteral("0.00"),
                             20,
                             {}},
                            {"txtmasa",
                             QStringLiteral("Masa Lebih Bayar Awal"),
                             QStringLiteral("10/2026"),
                             QStringLiteral("mm/yyyy"),
                             7,
                             {}}},
                           [this](const QStringList&) { ++stored; }};
    Window() {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

}  // namespace

TEST(TaxNumberDialogKeys, WhatWasTypedIsAskedAboutBeforeTheWindowCloses) {
    enum class Leave { Escape, Batal, CloseButton };
    for (const Leave leave : {Leave::Escape, Leave::Batal, Leave::CloseButton}) {
        SCOPED_TRACE(int(leave));
        const auto leaveIt = [&](Window& w) {
            if (leave == Leave::Escape)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else if (leave == Leave::Batal)
                QTest::mouseClick(w.dialog.findChild<QPushButton*>(QStringLiteral("cmdBatal")), Qt::LeftButton);
            else
                w.dialog.close();
        };
        {
            // Nothing typed: closes, nothing asked.
            MessageRecorder messages;
            Window w;
            leaveIt(w);
            EXPECT_TRUE(messages.questions().empty());
            EXPECT_FALSE(w.dialog.isVisible());
        }
        {
            // Typed: asked; "Tidak" keeps the window and what was typed, "Ya" closes it.
            MessageRecorder messages;
            Window w;
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2345678901.55"));
            messages.answerNext(Answer::No);
            leaveIt(w);
            ASSERT_EQ(messages.questions().size(), 1u);
            EXPECT_EQ(messages.questions()[0].text, unsavedDataQuestion());
            EXPECT_TRUE(w.dialog.isVisible());
            EXPECT_EQ(w.dialog.box(0)->text(), QStringLiteral("2345678901.55"));
            messages.answerNext(Answer::Yes);
            leaveIt(w);
            EXPECT_EQ(messages.questions().size(), 2u);
            EXPECT_FALSE(w.dialog.isVisible());
            EXPECT_EQ(w.stored, 0);
        }
    }
}
