/*
 * Builds the voucher top-up screen and two helpers that other voucher screens share: an amount box
 * that selects its whole text on entering, and a bold, enlarged heading. The code, name and
 * balance boxes are read-only and skipped by the keyboard, so typing starts in the amount. The
 * date picker copies its day into a hidden ISO text box. "Tambah" checks the number, asks for
 * confirmation and posts the top-up. It then pushes the new balance to an open customer entry
 * screen and to the customer lists, and closes.
 */
#include "receivables/ui/tambahvoucher.h"

#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "masterdata/ui/master_events.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/widgets.h"
#include "receivables/vouchers.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bx {

namespace {

class VoucherAmountKeys : public QObject {
public:
    using QObject::QObject;

protected:
    // The selection is queued so it runs after the focus change has been handled. Returning false
    // lets the box still receive the event, so the filter only adds the selection.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
};

}  // namespace

void makeVoucherAmountBox(QLineEdit* box) {
    box->installEventFilter(new VoucherAmountKeys(box));
    makeNumberBox(box);
}

QLabel* voucherHeading(QWidget* screen, const QString& text) {
    QLabel* heading = label(screen, "Label1", text);
    QFont big = heading->font();
    big.setBold(true);
    // The heading is four points larger than the font the label got, e.g. 8 pt becomes 12 pt.
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);
    return heading;
}

Tambahvoucher::Tambahvoucher(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("tambahvoucher"));
    setWindowTitle(QStringLiteral("Tambah Voucher"));
    auto* grid = new QGridLayout(this);
    m_kode = box(this, "Text1", true);
    m_nama = box(this, "Text2", true);
    m_saldo = box(this, "Text3", true);
    m_amount = box(this, "Text4");
    m_amount->setAlignment(Qt::AlignRight);
    m_date = datePicker(this, "DTPicker1");
    m_date->setDate(clock::today());
    m_postingDate = box(this, "Text5", true);
    m_postingDate->setText(isoDate(clock::today()));
    m_postingDate->hide();
    grid->addWidget(label(this, "Label1", QStringLiteral("Kode")), 0, 0);
    grid->addWidget(m_kode, 0, 1, 1, 2);
    grid->addWidget(label(this, "Label2", QStringLiteral("Nama")), 1, 0);
    grid->addWidget(m_nama, 1, 1, 1, 2);
    grid->addWidget(label(this, "Label3", QStringLiteral("Voucher")), 2, 0);
    grid->addWidget(m_saldo, 2, 1, 1, 2);
    grid->addWidget(label(this, "Label4", QStringLiteral("Rp.")), 3, 0);
    grid->addWidget(m_amount, 3, 1, 1, 2);
    grid->addWidget(label(this, "Label5", QStringLiteral("Tanggal")), 4, 0);
    grid->addWidget(m_date, 4, 1);
    auto* add = button(this, "Command1", QStringLiteral("&Tambah"));
    auto* quit = button(this, "Command2", QStringLiteral("&Keluar"));
    grid->addWidget(add, 5, 1);
    grid->addWidget(quit, 5, 2);
    makeVoucherAmountBox(m_amount);
    // Keeps the hidden Text5 in step with the picker as an ISO date; it was seeded with today
    // above.
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate& d) { m_postingDate->setText(isoDate(d)); });
    // The read-only boxes are passed over: the keyboard starts at the amount.
    for (QLineEdit* shown : {m_kode, m_nama, m_saldo}) shown->setFocusPolicy(Qt::NoFocus);
    // Focusing the screen itself lands in the amount box.
    setFocusProxy(m_amount);
    connect(add, &QPushButton::clicked, this, &Tambahvoucher::topUp);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
}

void Tambahvoucher::topUp() {
    // A box whose text fails its number rule stops here, before the confirmation is asked.
    if (!numberBoxAccepts(m_amount)) return;
    if (!askDestructive(QStringLiteral("Apakah Anda akan menambahkan nilai ini kedalam Voucher pelanggan ini?"),
                        QStringLiteral("Konfirmasi")))
        return;
    const std::optional<double> amount = parseAmount(m_amount->text().trimmed());
    // Text the box accepted but that still does not parse is refused with the voucher failure
    // message, and nothing is posted.
    if (!amount) {
        showMessage(kVoucherFailure, QString(), MessageIcon::Warning);
        return;
    }
    VoucherRun run;
    // When guarded reports a failed posting, the screen stays open with the amount still typed.
    if (!guarded([&] {
            run = topUpVoucher(m_db, {m_kode->text().trimmed(), m_nama->text()}, *amount, m_date->date(),
                               loginState().userId);
        }))
        return;
    // The entry screen shows the balance as stored now.
    if (QWidget* entry = openInstance(QStringLiteral("Isipelanggan")))
        if (auto* shown = entry->findChild<QLineEdit*>(QStringLiteral("txtvoucher")))
            shown->setText(formatStandard(run.balances.front()));
    // The lists of customers show the balance as stored now.
    emit MasterEvents::instance().partiesChanged(PartyKind::Customer, false);
    // The amount is posted: nothing of it stays to be added again.
    m_amount->clear();
    // Only one customer was posted, so front() is that customer's balance as read back after the
    // update.
    m_saldo->setText(formatStandard(run.balances.front()));
    showMessage(QStringLiteral(" Voucher berhasil di tambahkan"));
    markTypedClean(this);  // stored: closing drops nothing
    close();
}

}  // namespace bx
