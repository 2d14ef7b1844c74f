#pragma once
// The small pieces the files of the purchase screen share: the purchase
// frames' adapters of the shared frame blocks (platform/ui/frame_blocks.h),
// the failure texts of the line entry's steps.
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/widgets.h"
#include "purchases/purchase_entry.h"
#include "purchases/ui/tpembelian.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace bx::tpb {

inline QString pesan() { return QStringLiteral("Pesan"); }

inline double amountOf(const QLineEdit* edit) { return parseStandardOr(edit->text(), 0); }

// A step of the line entry: a failure says which step failed, in the
// program's words and without a title, and leaves the line as far as it was
// written. An empty text passes the failure over in silence.
inline bool entryStep(const QString& failure, const std::function<void()>& step,
                      MessageIcon icon = MessageIcon::Information) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        if (!failure.isEmpty()) showMessage(failure, QString(), icon);
        return false;
    }
}

inline const QString kCodeFailure = QStringLiteral(" Ada kesalahan Proses, Silahkan di ulangi ");

// The failure texts of a frame's steps, by frame (purchase, order, return).
inline const QString& lineFailure(PurchaseFrame frame) {
    static const QString texts[3] = {QStringLiteral(" -2- Ada kesalahan proses, silahkan ulangi ..."),
                                     QStringLiteral(" -5- Ada kesalahan proses, silahkan ulangi ... "), QString()};
    return texts[static_cast<int>(frame)];
}
inline const QString& priceFailure(PurchaseFrame frame) {
    static const QString texts[3] = {QStringLiteral(" -1- Ada kesalahan Proses, silahkan ulangi..."),
                                     QStringLiteral(" -4- Ada kesalahan proses, silahkan ulangi..."),
                                     QStringLiteral(" -6- Ada kesalahan proses, silahkan ulangi ... ")};
    return texts[static_cast<int>(frame)];
}

// "Transaksi Baru" on a frame with lines not saved yet asks first; true when
// the frame may be cleared.
inline bool mayDropTypedLines(const PurchaseFrameState& f) {
    return !f.grid || mayDropLines(f.grid->hasUnsavedLines());
}

// The names of the controls every purchase frame opens with.
struct FrameHeadNames {
    const char* frame;
    QString title;
    const char* cover;
    const char* nomor;
    const char* date;
    const char* dateText;
    const char* kode;
    const char* nama;
    const char* supplierPick;
    const char* ket;
    QString ketText;
};

// A frame's group, its access cover and body, and the head rows (number,
// date, supplier, remark) laid into `top`; returns the body's layout.
inline QVBoxLayout* buildFrameHead(QWidget* owner, PurchaseFrameState& f, const FrameHeadNames& n,
                                   QHBoxLayout*& top) {
    f.frame = group(owner, n.frame, n.title);
    const CoveredBody covered = coverFrame(f.frame, n.cover);
    f.cover = covered.cover;
    f.body = covered.body;
    const HeadRows head = addHeadRows(f.body, {n.nomor, n.date, n.dateText, n.kode, n.supplierPick, n.nama, n.ket,
                                               QStringLiteral("Pemasok"), n.ketText});
    f.nomor = head.nomor;
    f.date = head.date;
    f.dateText = head.dateText;
    f.kode = head.kode;
    f.nama = head.nama;
    f.supplierPick = head.pick;
    f.ket = head.ket;
    top = new QHBoxLayout;
    top->addLayout(head.grid, 2);
    return covered.layout;
}

// The frame's own "Cara Bayar" options (kept hidden behind the panel's
// combo, they still hold the choice), laid into `top`.
inline void addPaymentOptions(PurchaseFrameState& f, QHBoxLayout* top, const PaymentOptionNames& names) {
    const PaymentOptions options = paymentOptions(f.body, names);
    f.optKas = options.kas;
    f.optBank = options.bank;
    f.optBg = options.bg;
    top->addWidget(options.group);
}

}  // namespace bx::tpb
