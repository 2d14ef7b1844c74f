// The supplier pick and the means of payment of the purchase screen: cash,
// bank with its picker, BG with its dialog.
#include "purchases/ui/tpembelian.h"

#include "cashbank/bg_step.h"
#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "masterdata/parties.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "purchases/ui/htpembelian.h"
#include "purchases/ui/purchase_print_flow.h"
#include "purchases/ui/tpembelian_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace bx {

// ---------------------------------------------------------------- suppliers and payment

void TPembelian::pickSupplier(PurchaseFrameState& f, const QString& button, QLineEdit* next) {
    // The frame is remembered by its position in m_f rather than by reference, and the screen
    // through a QPointer. If the screen closes before a supplier is picked, the callback does
    // nothing. f must be an element of m_f for this subtraction to hold.
    const int index = static_cast<int>(&f - m_f);
    QPointer<TPembelian> self(this);
    QPointer<QLineEdit> after(next);
    // The callback returns Pick::Done on every path, including when the screen is gone.
    showSupplierPicker(m_db, button, [self, index, after](const PickedParty& party) {
        if (!self) return Pick::Done;
        PurchaseFrameState& fr = self->m_f[index];
        fr.kode->setText(party.kode);
        fr.nama->setText(party.nama);
        self->supplierTermsTaken(fr, party.termin);
        if (after) {
            after->setFocus();
            after->selectAll();
        }
        return Pick::Done;
    });
}

bool TPembelian::takeTypedSupplier(PurchaseFrameState& f, QLineEdit* next) {
    std::optional<PickedParty> party;
    // If the read throws, guarded returns false. The method then returns false without touching
    // the code or name boxes.
    if (!guarded([&] { party = readOpenParty(m_db, PartyKind::Supplier, f.kode->text()); })) return false;
    // An unknown code leaves its name box empty and reselects the code, so the next keystrokes
    // replace what was typed.
    if (!party) {
        showMessage(QStringLiteral("Kode pemasok %1 tidak ditemukan !").arg(f.kode->text().trimmed()), tpb::pesan());
        f.nama->clear();
        f.kode->setFocus();
        f.kode->selectAll();
        return false;
    }
    // The code box is rewritten with the code as read back, not as typed.
    f.kode->setText(party->kode);
    f.nama->setText(party->nama);
    supplierTermsTaken(f, party->termin);
    if (next) {
        next->setFocus();
        next->selectAll();
    }
    return true;
}

void TPembelian::supplierTermsTaken(PurchaseFrameState& f, int termin) {
    // Only the purchase frame carries terms and a due date. A supplier taken on the order or
    // return frame changes neither.
    if (&f != &purchaseFrame()) return;
    m_terms = termin;
    showDueByTerms();
}

void TPembelian::showDueByTerms() {
    // Once the due date has been changed by hand, neither the terms nor the purchase date move it
    // again. m_settingDue brackets the setDate so that the dateChanged handler does not count this
    // change as typed.
    if (m_dueTyped) return;
    m_settingDue = true;
    m_due->setDate(dueDateByTerms(purchaseFrame().date->date(), m_terms));
    m_settingDue = false;
}

void TPembelian::choosePayment(const QString& text) {
    PurchaseFrameState& f = visible();
    // Only the frame that is shown is read, so a hidden frame's payment never changes from the
    // combo. Text other than the three options changes nothing.
    if (!f.allowed) {
        // A frame under "Pembatasan hak akses" takes no payment either.
        m_combo2->setCurrentText(QStringLiteral("Kas"));
        return;
    }
    if (text == QLatin1String("Kas")) {
        f.optKas->setChecked(true);
        paymentChosen(f, 0);
    } else if (text == QLatin1String("Bank")) {
        f.optBank->setChecked(true);
        paymentChosen(f, 1);
    } else if (text == QLatin1String("BG")) {
        f.optBg->setChecked(true);
        paymentChosen(f, 2);
    }
}

void TPembelian::paymentChosen(PurchaseFrameState& f, int option) {
    // The combo and the bank and BG panels are shared by all frames, so they follow only the frame
    // that is shown. A hidden frame keeps its choice in its own state. Option 0 is Kas, 1 is Bank
    // and 2 is BG, the index into texts.
    const bool shown = f.frame->isVisibleTo(this);
    const QString texts[3] = {QStringLiteral("Kas"), QStringLiteral("Bank"), QStringLiteral("BG")};
    if (shown && m_combo2->currentText() != texts[option]) m_combo2->setCurrentText(texts[option]);
    if (option == 0) {
        // Choosing Kas or Bank drops any BG draft the frame held.
        f.bg = {};
        if (shown) {
            m_bankPanel->setVisible(false);
            m_bgPanel->setVisible(false);
            m_optbaru->setChecked(false);
        }
        return;
    }
    if (option == 1) {
        f.bg = {};
        if (shown) m_optbaru->setChecked(false);
        // The bank panel appears only when the picker hands a bank back, through showBankPanel.
        pickBank(f);
        return;
    }
    payByBg(f);
}

void TPembelian::showBankPanel(const PurchaseFrameState& f) {
    // A bank chosen for a hidden frame is kept in that frame's state; only the panel's display is
    // skipped.
    if (!f.frame->isVisibleTo(this)) return;
    m_bankName->setText(f.bank.nama);
    m_bankPanel->setVisible(true);
    m_bgPanel->setVisible(false);
}

void TPembelian::pickBank(PurchaseFrameState& f) {
    const int index = static_cast<int>(&f - m_f);
    QPointer<TPembelian> self(this);
    Dbank* picker = showBankPicker(
        m_db, QStringLiteral("Command3"),
        [self, index](const BankRecord& bank) {
            if (!self) return;
            PurchaseFrameState& fr = self->m_f[index];
            fr.bank = chosenBankOf(bank);
            self->showBankPanel(fr);
        },
        this);
    // When no picker comes back, bringToFront is given a null focus widget as well.
    bringToFront(picker, picker ? picker->list() : nullptr);
}

void TPembelian::payByBg(PurchaseFrameState& f) {
    const int index = static_cast<int>(&f - m_f);
    // The amount checked is the subtotal on a return and the amount paid otherwise. An empty
    // refusal means BG is allowed.
    const double check = f.which == PurchaseFrame::Return ? tpb::amountOf(f.subtotal) : tpb::amountOf(f.paid);
    const QString refusal = bgRefusal(f.which, check);
    // Refused through the screens' one road, naming the box to fill first:
    // the amount paid, or on a return the lines.
    const QString box = f.which == PurchaseFrame::Return  ? QStringLiteral("Kode")
                        : f.which == PurchaseFrame::Order ? QStringLiteral("Bayar di Muka")
                                                          : QStringLiteral("Jumlah");
    // Throwing inside guarded sends the refusal down the same path as other validation errors. On
    // refusal the frame falls back to Kas, both in the radio button and in its state.
    if (!guarded([&] {
            if (!refusal.isEmpty()) throw ValidationError(refusal, tpb::pesan(), RefusedBox{box});
        })) {
        f.optKas->setChecked(true);
        paymentChosen(f, 0);
        return;
    }
    if (f.frame->isVisibleTo(this)) {
        m_bankPanel->setVisible(false);
        m_bgPanel->setVisible(true);
        // The value and rest show zero until the dialog mirrors its own figures.
        m_bgValue->setText(QStringLiteral("0"));
        m_bgRest->setText(QStringLiteral("0"));
    }
    QPointer<TPembelian> self(this);
    BgDialogHooks hooks;
    // A confirmed draft replaces the frame's BG. The grid's editors are then shown with focus on
    // the code column, so line entry continues.
    hooks.confirmed = [self, index](const BgDraft& draft) {
        if (!self) return;
        PurchaseFrameState& fr = self->m_f[index];
        fr.bg = draft;
        if (fr.frame->isVisibleTo(self)) {
            self->m_optbaru->setChecked(draft.fromList);
            self->m_bgKey->setText(draft.fromList ? draft.listedNomor : QString());
        }
        fr.grid->showEditors();
        fr.grid->focusEditor(ColKode);
    };
    // The running value and rest are copied into the frame even when it is hidden, so they are
    // there when it is shown again.
    hooks.mirror = [self, index](const QString& nilai, const QString& sisa) {
        if (!self) return;
        PurchaseFrameState& fr = self->m_f[index];
        fr.bgNilai = nilai;
        fr.bgSisa = sisa;
        if (fr.frame->isVisibleTo(self)) {
            self->m_bgValue->setText(nilai);
            self->m_bgRest->setText(sisa);
        }
    };
    if (f.which == PurchaseFrame::Return) {
        if (f.frame->isVisibleTo(this)) m_optbaru->setChecked(false);
        // A return receives a BG against its grand total. A purchase or an order chooses one
        // against the amount paid, with the payer kind telling the two apart.
        QWidget* dialog = showBgReceiveDialog(m_db, f.frame, tpb::amountOf(f.totals), hooks);
        bringToFront(dialog, dialog ? dialog->focusWidget() : nullptr);
        return;
    }
    QWidget* chooser =
        showBgChooser(m_db, f.frame, f.which == PurchaseFrame::Order ? BgPayer::PurchaseOrder : BgPayer::Purchase,
                      tpb::amountOf(f.paid), hooks);
    bringToFront(chooser, chooser ? chooser->focusWidget() : nullptr);
}

}  // namespace bx
