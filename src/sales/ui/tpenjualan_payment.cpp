// The sale frame's totals and payment: freight, VAT, the amount paid, the
// payment way with its bank and BG.
#include "sales/ui/tpenjualan.h"

#include "cashbank/bg_step.h"
#include "platform/errors.h"
#include "sales/ui/pilihdata.h"

#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "masterdata/parties.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "masterdata/ui/salesmen_screens.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "sales/sale_invoice.h"
#include "sales/sale_preview.h"
#include "sales/ui/below_cost_windows.h"
#include "sales/ui/htpenjualan.h"
#include "sales/ui/sales_order_frame.h"
#include "sales/ui/sales_return_frame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace bx {

// --- Totals and payment ---------------------------------------------------------

double Tpenjualan::cellNumber(int line, int column) const { return parseTypedOr(m_grid->cell(line, column), 0); }

// Filled lines: the committed ones, and the line being typed once an item
// is in it.
int Tpenjualan::filledLines() const {
    const int row = m_grid->row();
    if (row > m_grid->count() && !m_grid->cell(row, ColKode).trimmed().isEmpty()) return row;
    return m_grid->count();
}

void Tpenjualan::htotal() {
    for (int line = 1; line <= m_grid->rowCount(); ++line)
        if (m_grid->cell(line, ColNo).isEmpty()) m_grid->setCell(line, ColNo, QString::number(line));
    std::vector<double> totals;
    for (int line = 1; line <= filledLines(); ++line) totals.push_back(cellNumber(line, ColTotal));
    const double goods = goodsTotal(totals);
    // Freight and VAT follow their percentages only when the goods total
    // changes: an amount typed by hand stays until then.
    if (chargesProposedAnew(goods, m_totals.total))
        setGoodsTotal(m_totals, goods, m_vatPercent, m_freightPercent);
    else
        recompute(m_totals);
    showTotals();
}

void Tpenjualan::showTotals() {
    m_total->setText(formatStandard(m_totals.total));
    m_biaya->setText(formatStandard(m_totals.biaya));
    m_ppn->setText(formatStandard(m_totals.ppn));
    m_grandTotal->setText(formatStandard(m_totals.totals));
    m_uangMuka->setText(formatStandard(m_totals.uangMuka));
    m_bayar->setText(formatStandard(m_totals.bayar));
    m_sisa->setText(formatStandard(m_totals.sisa));
    // A charge typed by hand that no longer matches its rate shows the rate's
    // figure beside it (the save asks before it keeps the typed one).
    const auto showByRate = [this](QLabel* l, double charge, std::optional<double> typedOn,
                                   std::optional<double> percent) {
        showRateFigure(l, chargeOffRate(charge, typedOn, m_totals.total, percent));
    };
    showByRate(m_biayaByRate, m_totals.biaya, m_totals.biayaTypedOn, m_freightPercent);
    showByRate(m_ppnByRate, m_totals.ppn, m_totals.ppnTypedOn, m_vatPercent);
}

// The freight or VAT box left: an amount typed is the clerk's and stands
// while the lines change; an emptied box gives the charge back to its rate.
void Tpenjualan::freightEntered() {
    if (m_biaya->text().trimmed().isEmpty())
        proposeFreight(m_totals, m_freightPercent);
    else if (const auto v = parseTyped(m_biaya->text()))
        setFreight(m_totals, *v);
    showTotals();
}

void Tpenjualan::vatEntered() {
    if (m_ppn->text().trimmed().isEmpty())
        proposeVat(m_totals, m_vatPercent);
    else if (const auto v = parseTyped(m_ppn->text()))
        setVat(m_totals, *v);
    showTotals();
}

// The payment box left: the amount is taken, or refused with the payment
// before put back (the number box shows the refusal and keeps the keys).
QString Tpenjualan::paymentEntered() {
    if (m_bayar->text().trimmed().isEmpty()) m_bayar->setText(QStringLiteral("0"));
    const auto paid = parseTyped(m_bayar->text());
    if (!paid) {
        showTotals();
        return {};
    }
    const QString refusal = paymentRefusal(m_totals, *paid);
    showTotals();  // refused: the payment before stays
    if (!refusal.isEmpty()) return refusal;
    m_totals.bayar = roundMoney(*paid);
    recompute(m_totals);
    showTotals();
    return {};
}

SalePayment Tpenjualan::payWay() const {
    if (m_optBank->isChecked()) return SalePayment::Bank;
    if (m_optBg->isChecked()) return SalePayment::Bg;
    if (m_optKas->isChecked()) return SalePayment::Cash;
    return SalePayment::None;
}

void Tpenjualan::choosePayment(SalePayment way) {
    if (m_settingPayment) return;
    m_settingPayment = true;
    const QString text = way == SalePayment::Bank ? QStringLiteral("Bank")
                         : way == SalePayment::Bg ? QStringLiteral("BG")
                                                  : QStringLiteral("Kas");
    if (m_combo2->currentText() != text) m_combo2->setCurrentText(text);
    m_settingPayment = false;
    switch (way) {
        case SalePayment::None:
        case SalePayment::Cash:
            m_optKas->setChecked(true);
            m_frame12->setVisible(false);
            m_frame20->setVisible(false);
            break;
        case SalePayment::Bank:
            m_optBank->setChecked(true);
            pickBank();
            break;
        case SalePayment::Bg:
            // Refused through the screens' one road: the keys go to "Jumlah".
            if (!guarded([&] { requireBgAmount(m_totals.bayar, QStringLiteral("Jumlah"), pesan()); })) {
                choosePayment(SalePayment::Cash);
                return;
            }
            m_optBg->setChecked(true);
            m_frame12->setVisible(false);
            m_frame20->setVisible(true);
            openBgDialog();
            break;
    }
}

void Tpenjualan::pickBank() {
    QPointer<Tpenjualan> self(this);
    Dbank* picker = showBankPicker(
        m_db, QStringLiteral("Command4"),
        [self](const BankRecord& bank) {
            if (!self) return;
            self->m_bank = chosenBankOf(bank);
            self->m_bankName->setText(bank.nama);
            self->m_frame12->setVisible(true);
            self->m_frame20->setVisible(false);
        },
        this);
    // Chosen from the payment options, the picker must come to the front
    // and take the keys, not stay behind this window.
    bringToFront(picker, picker ? picker->list() : nullptr);
}

void Tpenjualan::openBgDialog() {
    // Every use starts from empty BG data: nothing of an earlier cheque stays.
    m_bg = {};
    m_bgRest->setText(QStringLiteral("0.00"));
    if (m_bgDialog) m_bgDialog->close();
    QPointer<Tpenjualan> self(this);
    BgDialogHooks hooks;
    hooks.confirmed = [self](const BgDraft& draft) {
        if (!self) return;
        self->m_bg = draft;
        self->m_grid->showEditors();
        self->m_grid->focusEditor(ColKode);
    };
    hooks.mirror = [self](const QString&, const QString& sisaBayar) {
        if (self) self->m_bgRest->setText(sisaBayar);
    };
    m_bgDialog = showBgReceiveDialog(m_db, this, m_totals.bayar, std::move(hooks));
    bringToFront(m_bgDialog, m_bgDialog ? m_bgDialog->focusWidget() : nullptr);
}

}  // namespace bx
