#pragma once
// The sales screen on the sale fixture, as the screen tests drive it: the
// user "Andi", B01 at 2,000.00 a PCS (24,000.00 a DUS), no freight and no
// VAT; the screen opened on a frame, its boxes found by name and typed into
// with Enter. Previews left open are closed with the screen.
#include "core/login_state.h"
#include "platform/ui/report_preview.h"
#include "sale_save_fixture.h"
#include "sales/ui/tpenjualan.h"
#include "support/checked.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace bx::test {

class SalesScreenTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        loginState().userName = QStringLiteral("Andi");
        db().exec(QStringLiteral("UPDATE barang SET harga_jual = 2000, harga_jualBig = 24000 WHERE kode = 'B01'"));
        writeSetting(db(), QStringLiteral("p8"), QStringLiteral("0"));
        writeSetting(db(), QStringLiteral("p4"), QStringLiteral("0"));
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<report::ReportPreview*>(w)) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_screen;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SaleTest::TearDown();
    }
    // A new sales screen (the one before goes), on `frame` when one is named.
    Tpenjualan* open(const QString& frame = {}) {
        delete m_screen;
        m_screen = new Tpenjualan(db());
        m_screen->setAttribute(Qt::WA_DeleteOnClose, false);
        m_screen->show();
        if (!frame.isEmpty()) m_screen->switchFrame(frame);
        return m_screen;
    }
    template <typename W = QLineEdit>
    W* child(const char* name) {
        W* w = m_screen->findChild<W*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    void type(const char* box, const QString& text) {
        QLineEdit* edit = child(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    Tpenjualan* m_screen = nullptr;
};

}  // namespace bx::test
