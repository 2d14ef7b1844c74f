// The below-cost approval of a sale line: the request, the waiting and
// busy windows' answers, and the approval each line keeps for the save.
#include "sales/ui/tpenjualan.h"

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
#include "platform/ui/line_grid_units.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/window_host.h"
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

// --- Below-cost approval ------------------------------------------------------

void Tpenjualan::lockEditors(bool locked) {
    // Locks or unlocks the line editors, the unit list, the grid's viewport and the merge button
    // together while an approval is pending.
    for (QWidget* w : {static_cast<QWidget*>(m_tkode), static_cast<QWidget*>(m_tnama), static_cast<QWidget*>(m_jumlah),
                       static_cast<QWidget*>(m_unit), static_cast<QWidget*>(m_jual), static_cast<QWidget*>(m_diskon),
                       static_cast<QWidget*>(m_units->list())})
        w->setEnabled(!locked);
    // Found by its object name "tombol", given where the button is made. Even unlocked, it is
    // enabled only when the current row is at or before the last line.
    if (auto* remove = m_grid->findChild<QPushButton*>(QStringLiteral("tombol")))
        remove->setEnabled(!locked && m_grid->row() <= m_grid->lastLine());
    m_grid->viewport()->setEnabled(!locked);
    m_merge->setEnabled(!locked);
}

// Builds the request from the item plus the unit, price and quantity as typed; a price or quantity
// that does not parse goes in as 0. The customer's code and name come from the header.
void Tpenjualan::askApproval(const SaleItem& item) {
    m_asked = belowCostRequestFor(item, m_unit->text(), parseTypedOr(m_jual->text(), 0),
                                  parseTypedOr(m_jumlah->text(), 0), m_kode->text(), m_nama->text());
    // The line is kept by its key, not its row number, so approvalAnswered and approvalOf can find
    // it again through lineOf even if the rows shift.
    m_requestLine = m_grid->lineKey(m_grid->row());
    // The editors stay locked until finishApproval, so the line asked about cannot change while
    // the request is pending.
    lockEditors(true);
    retryApproval();
}

// Each call tries to submit the request again. While no id comes back, one busy window is opened
// on the first failure and reused on later calls. Once an id arrives, the busy window is finished
// and a waiting window opens, told whether a retry came before it.
void Tpenjualan::retryApproval() {
    std::optional<qint64> id;
    if (!guarded([&] { id = submitBelowCostRequest(m_db, m_asked, loginState().userId); })) return;
    if (!id) {
        if (!m_busy) {
            m_busy = new Konfirmasi2(m_db, this);
            showOwnWindow(m_busy);
        }
        return;
    }
    // Read before the busy window is finished: a busy window that exists means at least one
    // submission failed.
    const bool retried = m_busy != nullptr;
    if (m_busy) m_busy->finish();
    m_request = *id;
    m_wait = new Konfirmasi(this, retried);
    showOwnWindow(m_wait);
}

// Runs when the waiting window reports an answer. Status "k" leaves everything pending; any other
// outcome, including a request that has vanished, withdraws the request and unlocks the editors.
void Tpenjualan::approvalAnswered() {
    std::optional<BelowCostRequest> answer;
    if (!guarded([&] { answer = readBelowCostRequest(m_db, m_request); })) return;
    if (answer && answer->status == QLatin1String("k")) return;  // still waiting
    // Copied before finishApproval zeroes m_request, because the id is still needed for the
    // withdrawal and for the stored approval.
    const qint64 id = m_request;
    guarded([&] { withdrawBelowCostRequest(m_db, id); });
    finishApproval();
    // The line is looked up after unlocking. If the cursor is no longer on the line that asked,
    // the approval is dropped and the price goes back to the level's price.
    const int line = m_grid->lineOf(m_requestLine);
    if (!answer || line != m_grid->row()) {
        if (!answer)
            showMessage(QStringLiteral("Permintaan konfirmasi ini sudah tidak ada lagi (sudah dihapus). "
                                       "Harga dikembalikan."),
                        pesan());
        resetPriceToLevel();
        return;
    }
    // Any settled status other than "y" counts as a refusal.
    if (answer->status != QLatin1String("y")) {
        resetPriceToLevel();
        return;
    }
    // Exactly what was allowed: the price, quantity and unit of the request.
    m_jual->setText(formatStandard(answer->hargaJual));
    m_jumlah->setText(formatQuantity(answer->jumlah));
    m_unit->setText(answer->satuan);
    // Stored under the line's key for the save: request id, code, unit, price, approver and
    // quantity.
    m_approvals.insert(m_requestLine, LineApproval{id, answer->kode, answer->satuan, answer->hargaJual,
                                                   answer->penyetuju, answer->jumlah});
    // The editors are committed to the line before the grid moves on, so the approved values are
    // what the line keeps.
    commitCurrentLine();
    m_grid->commitLine();
}

void Tpenjualan::approvalAbandoned() {
    // A zero m_request means no request was ever accepted (only the busy window was up), so there
    // is nothing to withdraw.
    if (m_request != 0) {
        const qint64 id = m_request;
        guarded([&] { withdrawBelowCostRequest(m_db, id); });
    }
    finishApproval();
    resetPriceToLevel();
}

// Shared by the answered and abandoned paths: clears the pending id, closes whichever windows are
// open, forgets them and unlocks the editors.
void Tpenjualan::finishApproval() {
    m_request = 0;
    if (m_wait) m_wait->finish();
    if (m_busy) m_busy->finish();
    m_wait = nullptr;
    m_busy = nullptr;
    lockEditors(false);
}

// Scans every stored approval and maps its key to the current row. A line with no approval gets a
// default-constructed LineApproval.
LineApproval Tpenjualan::approvalOf(int line) const {
    for (auto it = m_approvals.constBegin(); it != m_approvals.constEnd(); ++it)
        if (m_grid->lineOf(it.key()) == line) return it.value();
    return {};
}

}  // namespace bx
