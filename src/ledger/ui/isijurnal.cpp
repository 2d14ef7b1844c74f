#include "ledger/ui/isijurnal.h"

#include "core/database.h"
#include "core/doc_number.h"
#include "ledger/journal_correction.h"
#include "ledger/journal_entry.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {
namespace {

QString isijurnalPesan() { return QStringLiteral("Pesan"); }

}  // namespace

JournalEntryNotifier& journalEntryNotifier() {
    static JournalEntryNotifier notifier;
    return notifier;
}

Isijurnal::Isijurnal(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Isijurnal"));
    setWindowTitle(QStringLiteral("Transaksi Jurnal"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Isi Transaksi Jurnal"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* head = new QGridLayout(frame);
    m_nomor = box(frame, "txtnomor");
    m_nomor->setReadOnly(true);
    m_dateText = box(frame, "Text2");
    m_dateText->setReadOnly(true);
    m_date = new DateBox(frame);
    m_date->setObjectName(QStringLiteral("DTPicker1"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_date->installEventFilter(this);
    m_ref = box(frame, "txtref");
    m_ref->setToolTip(QStringLiteral("Isi No referensi atau No JV disini"));
    m_ket = box(frame, "txtket");
    m_ket->setToolTip(QStringLiteral("Isikan keterangan mengenai jurnal yang akan dibuat"));
    head->addWidget(new QLabel(QStringLiteral("Nomor"), frame), 0, 0);
    head->addWidget(m_nomor, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Tanggal"), frame), 0, 2);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateText);
    dateRow->addWidget(m_date);
    head->addLayout(dateRow, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("No Reff"), frame), 1, 0);
    head->addWidget(m_ref, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("Keterangan"), frame), 2, 0);
    head->addWidget(m_ket, 2, 1, 1, 3);
    layout->addWidget(frame);

    layout->addWidget(new QLabel(QStringLiteral("Detail Transaksi Jurnal"), this));
    // Widths of the design (twips / 15); the name and the amounts widen with
    // the window, and the amounts are never narrower than the widest amount.
    using Col = LineGrid::Column;
    m_grid = new LineGrid(QStringLiteral("flexgrid"),
                          {Col::shown(QStringLiteral("No."), 500 / 15),
                           Col::picker(QStringLiteral("No. Perkiraan"), QStringLiteral("tkode"), 1300 / 15,
                                       QStringLiteral("Piliih Nomer perkiraan dengan menekan tombol Enter"),
                                       QStringLiteral("01.00000000")),
                           Col::shown(QStringLiteral("Nama Perkiraan"), 3270 / 15, 2),
                           Col::amount(QStringLiteral("Debet"), QStringLiteral("debet"), 1500 / 15, 1,
                                       QStringLiteral("Masukkan Nilai Debet")),
                           Col::amount(QStringLiteral("Kredit"), QStringLiteral("kredit"), 1500 / 15, 1,
                                       QStringLiteral("Masukkan Nilai Kredit"))},
                          this);
    layout->addWidget(m_grid, 1);
    m_account = m_grid->editor(ColAccount);
    m_debit = m_grid->editor(ColDebit);
    m_credit = m_grid->editor(ColCredit);
    m_remove = m_grid->addRemoveButton(QStringLiteral("tombol"), QStringLiteral("X"), ColNo);

    auto* totals = new QHBoxLayout;
    m_totalDebit = box(this, "tdebet");
    m_totalDebit->setReadOnly(true);
    m_totalCredit = box(this, "tkredit");
    m_totalCredit->setReadOnly(true);
    m_difference = box(this, "selisih");
    m_difference->setReadOnly(true);
    m_difference->setToolTip(QStringLiteral("Sebelum disimpan , selisih harus = 0"));
    for (QLineEdit* t : {m_totalDebit, m_totalCredit, m_difference}) {
        fitAmountBox(t);
        t->setText(QStringLiteral("0"));
    }
    totals->addWidget(new QLabel(QStringLiteral("Total Debet"), this));
    totals->addWidget(m_totalDebit, 1);
    totals->addWidget(new QLabel(QStringLiteral("Total Kredit"), this));
    totals->addWidget(m_totalCredit, 1);
    totals->addWidget(new QLabel(QStringLiteral("Selisih"), this));
    totals->addWidget(m_difference, 1);
    layout->addLayout(totals);

    // The correction modes' controls: hidden in the new-journal mode.
    auto* note = new QGroupBox(QStringLiteral("Catatan :"), this);
    note->setObjectName(QStringLiteral("Frame2"));
    auto* noteLayout = new QVBoxLayout(note);
    noteLayout->addWidget(
        new QLabel(QStringLiteral("Saat Edit jurnal tidak boleh menambah atau mengganti nomor perkiraan"), note));
    note->setVisible(false);
    m_note = note;
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    m_save = button(this, "cmdsimpan", QStringLiteral("&Simpan"), QStringLiteral("Simpan Transaksi Jurnal diatas"));
    auto* update =
        button(this, "Command3", QStringLiteral("&Update"), QStringLiteral("Update Transaksi jurnal diatas"));
    update->setVisible(false);
    auto* save2 = button(this, "cmdsimpan2", QStringLiteral("&Simpan"), QStringLiteral("Simpan transaksi diatas"));
    save2->setVisible(false);
    m_update = update;
    m_save2 = save2;
    m_new = button(this, "Command2", QStringLiteral("Transaksi &Baru"),
                   QStringLiteral("Membuat transaksi jurnal manual baru"));
    QPushButton* fresh = m_new;
    auto* printButton = button(this, "Command1", QStringLiteral("&Cetak"),
                               QStringLiteral("Mencetak transaksi jurnal yang sudah di simpan"));
    auto* quit = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    m_print = printButton;
    m_quit = quit;
    for (QPushButton* b : {m_save, update, save2, fresh, printButton, quit}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // The keyboard's way through the screen: the date, the reference, the
    // remark, the line editors ("X" while it is enabled), then the buttons.
    // The read-only boxes take the focus only by a click.
    for (QLineEdit* readOnly : {m_nomor, m_dateText, m_totalDebit, m_totalCredit, m_difference})
        readOnly->setFocusPolicy(Qt::ClickFocus);
    setTabOrder(m_date, m_ref);
    setTabOrder(m_ref, m_ket);
    m_grid->chainTabOrder(m_ket, m_save);
    QWidget* previous = m_save;
    for (QWidget* b : {static_cast<QWidget*>(update), static_cast<QWidget*>(save2), static_cast<QWidget*>(fresh),
                       static_cast<QWidget*>(printButton), static_cast<QWidget*>(quit)}) {
        setTabOrder(previous, b);
        previous = b;
    }

    followDateUnseen(m_date, m_dateText);
    connect(m_ref, &QLineEdit::returnPressed, m_ket, qOverload<>(&QWidget::setFocus));
    connect(m_ket, &QLineEdit::returnPressed, this, [this] {
        m_grid->showEditors();
        m_grid->focusEditor(ColAccount);
    });
    m_grid->setEnterHandler([this](int column) { return onEnter(column); });
    m_grid->setPickHandler([this](int line) { pickAccountFor(line); });
    m_grid->setTotalsFollow([this] { recomputeTotals(); });
    m_grid->setCellCommit([this](int, int column) { return commitCell(column); });
    for (QLineEdit* t : {m_totalDebit, m_totalCredit})
        connect(t, &QLineEdit::textChanged, this, [this] {
            const double diff = parseTypedOr(m_totalDebit->text(), 0) - parseTypedOr(m_totalCredit->text(), 0);
            m_difference->setText(formatStandard(diff));
        });
    connect(fresh, &QPushButton::clicked, this, [this] {
        if (!mayStartAfresh(this)) return;
        newJournal();
        markTypedClean(this);  // a new journal: only what is typed from here on asks
    });
    connect(m_save, &QPushButton::clicked, this, &Isijurnal::save);
    connect(update, &QPushButton::clicked, this, &Isijurnal::saveCorrection);
    connect(save2, &QPushButton::clicked, this, &Isijurnal::saveReentry);
    // In correction mode a click on a line puts the focus on its amount, as
    // the account may not change.
    connect(m_grid, &QTableWidget::cellClicked, this, [this] {
        if (m_mode == Mode::Correction && m_grid->count() > 0) m_grid->focusEditor(ColDebit);
    });
    connect(printButton, &QPushButton::clicked, this, &Isijurnal::print);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    // Lines typed are not dropped without a word (a re-entry asks its own question).
    guardUnsavedLines(this, [this] { return !m_reentryOpen && m_grid->hasUnsavedLines(); });

    m_date->setDate(clock::today());
    m_dateText->setText(showDate(m_date->date()));
    loadAccounts();
    formNumber();
    resize(sizeHint().expandedTo(QSize(760, 600)));
    // The first box the user types in: the date (the number is read-only).
    m_date->setFocus();
}

int Isijurnal::gridRow() const { return m_grid->row(); }
int Isijurnal::gridRowCount() const { return m_grid->count(); }
QString Isijurnal::cell(int line, int column) const { return m_grid->cell(line, column); }

void Isijurnal::loadAccounts() {
    m_accounts.clear();
    guarded([this] {
        QSqlQuery q = m_db.exec(QStringLiteral("SELECT perkiraan, deskripsi FROM coa"));
        while (q.next()) {
            const QString number = q.value(0).toString();
            m_accounts.insert(number.trimmed().toUpper(), {number, q.value(1).toString()});
        }
    });
}

void Isijurnal::formNumber() {
    QString number;
    guarded([&] { number = docNumber(m_db, QStringLiteral("GL")); });
    m_nomor->setText(number);
}

bool Isijurnal::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the date moves on to the reference, as in the other boxes.
    if (watched == m_date && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_ref->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

LineGrid::Next Isijurnal::onEnter(int column) {
    if (m_mode == Mode::Correction) {
        // The account stays; an amount committed moves to the next line's
        // debit, and the last line keeps the editors.
        if (column == ColAccount || m_grid->count() == 0) return LineGrid::Next::Stay;
        const LineGrid::Next next = column == ColDebit ? onDebitEnter() : onCreditEnter();
        if (next != LineGrid::Next::NextLine) return next;
        m_grid->commitLine();
        m_grid->focusEditor(ColDebit);
        return LineGrid::Next::Stay;
    }
    switch (column) {
        case ColAccount: return onAccountEnter();
        case ColDebit: return onDebitEnter();
        case ColCredit: return onCreditEnter();
        default: return LineGrid::Next::NextEditor;
    }
}

LineGrid::Next Isijurnal::onAccountEnter() {
    // An empty box opened the picker already (the grid's pick hand-back).
    const QString typed = m_account->text().trimmed();
    const auto it = m_accounts.constFind(typed.toUpper());
    if (it == m_accounts.constEnd()) {
        showMessage(QStringLiteral("Data tidak ditemukan"), QString());
        m_account->setFocus();
        return LineGrid::Next::Stay;
    }
    const int line = m_grid->row();
    m_grid->setCell(line, ColName, it->second);
    m_debit->setText(QStringLiteral("0"));
    m_credit->setText(QStringLiteral("0"));
    return LineGrid::Next::NextEditor;
}

void Isijurnal::pickAccountFor(int line) {
    // The hand-back is bound to this screen and this line: it writes there
    // even when the user moved to another line meanwhile.
    QPointer<Isijurnal> self(this);
    const quint64 key = m_grid->lineKey(line);
    showAccountPicker(m_db, AccountFilter::AllButProfit, QStringLiteral("Command12"),
                      [self, key](const PickAccount& account) {
                          if (self) self->takePick(key, account);
                      });
}

void Isijurnal::takePick(quint64 lineKey, const PickAccount& account) {
    const int line = m_grid->lineOf(lineKey);
    if (line == 0) return;  // the line was removed, or a new journal begun
    const bool current = line == m_grid->row();
    if (current)
        m_account->setText(account.perkiraan);  // the box writes its line
    else
        m_grid->setCell(line, ColAccount, account.perkiraan);
    m_grid->setCell(line, ColName, account.deskripsi);
    if (current) {
        // A line still without amounts gets "0" in both, as a typed account
        // does; amounts typed meanwhile stay.
        if (m_debit->text().trimmed().isEmpty() && m_credit->text().trimmed().isEmpty()) {
            m_debit->setText(QStringLiteral("0"));
            m_credit->setText(QStringLiteral("0"));
        }
        m_grid->focusEditor(ColDebit);
    } else {
        // The line was typed meanwhile: its amounts stand, the totals follow.
        recomputeTotals();
    }
}

LineGrid::Next Isijurnal::onDebitEnter() {
    const QString text = m_debit->text().trimmed();
    const std::optional<double> value = parseTyped(text);
    if (text.isEmpty() || (value && moneyIsZero(*value))) return LineGrid::Next::NextEditor;
    if (!value) {
        showMessage(QStringLiteral("Nilai debet harus berupa angka !"), isijurnalPesan());
        m_debit->setFocus();
        return LineGrid::Next::Stay;
    }
    m_credit->setText(QStringLiteral("0"));
    return LineGrid::Next::NextLine;
}

LineGrid::Next Isijurnal::onCreditEnter() {
    const QString text = m_credit->text().trimmed();
    const std::optional<double> credit = text.isEmpty() ? std::optional<double>(0) : parseTyped(text);
    if (!credit) {
        showMessage(QStringLiteral("Nilai kredit harus berupa angka !"), isijurnalPesan());
        m_credit->setFocus();
        return LineGrid::Next::Stay;
    }
    const double debit = parseTyped(m_debit->text()).value_or(0);
    if (moneyIsZero(*credit) && moneyIsZero(debit)) {
        showMessage(QStringLiteral("Debet dan kredit tidak boleh sama-sama 0 !"), isijurnalPesan());
        m_credit->setFocus();
        return LineGrid::Next::Stay;
    }
    // An empty or zero credit beside a debit keeps the line a debit line;
    // a credit makes it a credit line.
    if (moneyIsZero(*credit))
        m_credit->setText(QStringLiteral("0"));
    else
        m_debit->setText(QStringLiteral("0"));
    return LineGrid::Next::NextLine;
}

bool Isijurnal::commitCell(int column) {
    const int line = m_grid->row();
    bool usable = true;
    switch (column) {
        case ColAccount: {
            const auto it = m_accounts.constFind(m_account->text().trimmed().toUpper());
            usable = it != m_accounts.constEnd();
            m_grid->setCell(line, ColName, usable ? it->second : QString());
            break;
        }
        case ColDebit:
        case ColCredit: {
            // As Enter does: an amount typed on one side makes the other 0;
            // a text that is not a number stays for its box to refuse.
            QLineEdit* typed = column == ColDebit ? m_debit : m_credit;
            QLineEdit* other = column == ColDebit ? m_credit : m_debit;
            const QString text = typed->text().trimmed();
            const std::optional<double> value = text.isEmpty() ? std::optional<double>(0) : parseTyped(text);
            usable = value.has_value();
            if (usable && !moneyIsZero(*value)) other->setText(QStringLiteral("0"));
            break;
        }
        default: break;
    }
    recomputeTotals();
    return usable;
}

void Isijurnal::recomputeTotals() {
    double debit = 0;
    double credit = 0;
    // The line being typed after the last one counts as soon as a cell of
    // it is left: what the totals show is what a save stores.
    for (int line = 1; line <= m_grid->lastLine(); ++line) {
        debit += parseTyped(cell(line, ColDebit)).value_or(0);
        credit += parseTyped(cell(line, ColCredit)).value_or(0);
    }
    m_totalDebit->setText(formatStandard(debit));
    m_totalCredit->setText(formatStandard(credit));
}

void Isijurnal::newJournal() {
    if (m_mode != Mode::NewJournal) setMode(Mode::NewJournal);
    m_grid->clearLines();
    formNumber();
    m_ref->clear();
    m_ket->clear();
    m_totalDebit->setText(QStringLiteral("0"));
    m_totalCredit->setText(QStringLiteral("0"));
    m_ref->setFocus();
    m_save->setEnabled(true);
}

std::optional<ManualJournal> Isijurnal::balancedJournal() {
    // A cell left by a shortcut (Alt+S) counts as a cell left by Tab.
    if (!m_grid->commitPending()) return std::nullopt;
    // The difference is judged as shown, to the sen.
    if (!moneyIsZero(parseTypedOr(m_difference->text(), 1))) {
        showMessage(QStringLiteral("Jumlah debet dan kredit harus sama !"), isijurnalPesan());
        return std::nullopt;
    }
    ManualJournal journal;
    journal.nomor = m_nomor->text();
    journal.tanggal = m_date->date();
    journal.noRef = m_ref->text();
    journal.keterangan = m_ket->text();
    for (int line = 1; line <= m_grid->count(); ++line)
        journal.lines.push_back(
            {cell(line, ColAccount), cell(line, ColName), cell(line, ColDebit), cell(line, ColCredit)});
    return journal;
}

bool Isijurnal::controlAgreed(const std::function<std::vector<ControlAccount>()>& find, QStringList& accepted) {
    // A move of a receivable, payable or stock account is asked about once,
    // whichever way the journal is saved; the save refuses it unagreed.
    std::vector<ControlAccount> control;
    if (!guarded([&] { control = find(); })) return false;
    return agreeToControlAccounts(control, ControlDocument::Journal, accepted);
}

void Isijurnal::save() {
    const std::optional<ManualJournal> journal = balancedJournal();
    if (!journal) return;
    QStringList accepted;
    if (!controlAgreed([&] { return manualJournalControlAccounts(m_db, *journal); }, accepted)) return;
    PostedJournal posted;
    if (!guarded([&] { posted = saveManualJournal(m_db, *journal, accepted); })) return;
    m_nomor->setText(posted.nomor);
    emit journalEntryNotifier().journalSaved(posted.nomor);
    m_grid->markSaved();
    // A disabled button keeps no focus: the keyboard goes on at "Transaksi
    // Baru". Done before the message, so the focus comes back there after it.
    if (focusWidget() == m_save) m_new->setFocus();
    m_save->setEnabled(false);
    showMessage(QStringLiteral("Data sudah disimpan !"), isijurnalPesan());
}

void Isijurnal::setMode(Mode mode) {
    m_mode = mode;
    const bool correction = mode == Mode::Correction;
    const bool reentry = mode == Mode::Reentry;
    m_grid->setFixedLines(correction);
    m_account->setReadOnly(correction);
    m_note->setVisible(correction);
    m_update->setVisible(correction);
    m_save->setVisible(!correction && !reentry);
    m_save2->setVisible(reentry);
    m_save2->setEnabled(reentry);
    m_new->setVisible(!correction);
    m_new->setEnabled(!reentry);
    m_print->setVisible(!correction);
    m_quit->setVisible(!correction);
    m_reentryOpen = reentry;
    if (!correction) m_lineIds.clear();
}

void Isijurnal::setHeader(const JournalToCorrect& journal) {
    m_nomor->setText(journal.nomor);
    if (journal.tanggal.isValid()) m_date->setDate(journal.tanggal);
    m_ref->setText(journal.noRef);
    m_ket->setText(journal.keterangan);
}

bool Isijurnal::mayLeaveReentry() {
    if (!m_reentryOpen) return true;
    return askDestructive(QStringLiteral("Baris jurnal %1 belum disimpan. Jurnal tetap seperti semula."
                                         "\r\nTetap keluar dari isi ulang jurnal ini ?")
                              .arg(m_nomor->text()),
                          QStringLiteral("PESAN"));
}

bool Isijurnal::startCorrection(const JournalToCorrect& journal) {
    // The journal being typed goes for the stored one (a re-entry asks its own question).
    if (m_reentryOpen ? !mayLeaveReentry() : !mayStartAfresh(this)) return false;
    setMode(Mode::NewJournal);
    m_grid->clearLines();
    setHeader(journal);
    m_lineIds.clear();
    // The lines go in as typed ones would, then they are fixed.
    int line = 0;
    for (const JournalToCorrect::Line& l : journal.lines) {
        ++line;
        m_grid->setRow(line);
        m_account->setText(l.perkiraan);
        m_grid->setCell(line, ColName, l.deskripsi);
        m_debit->setText(formatStandard(l.debet));
        m_credit->setText(formatStandard(l.kredit));
        m_grid->commitLine();
        m_lineIds.push_back(l.id);
    }
    recomputeTotals();
    m_grid->setRow(1);
    // The journal as stored: only a change of it is unsaved.
    m_grid->markUnchanged();
    setMode(Mode::Correction);
    if (m_grid->count() > 0)
        m_grid->focusEditor(ColDebit);
    else
        m_update->setFocus();
    return true;
}

bool Isijurnal::startReentry(const JournalToCorrect& journal) {
    // As for a correction: a journal being typed is dropped only when the
    // user agrees (a re-entry open asks its own question).
    if (m_reentryOpen ? !mayLeaveReentry() : !mayStartAfresh(this)) return false;
    setMode(Mode::NewJournal);
    m_grid->clearLines();
    setHeader(journal);
    recomputeTotals();
    setMode(Mode::Reentry);
    m_grid->showEditors();
    m_grid->focusEditor(ColAccount);
    return true;
}

void Isijurnal::saveCorrection() {
    JournalCorrection correction;
    correction.nomor = m_nomor->text();
    correction.tanggal = m_date->date();
    correction.noRef = m_ref->text();
    correction.keterangan = m_ket->text();
    for (int line = 1; line <= m_grid->count() && line <= static_cast<int>(m_lineIds.size()); ++line)
        correction.lines.push_back(
            {m_lineIds[static_cast<size_t>(line - 1)], cell(line, ColDebit), cell(line, ColCredit)});
    recomputeTotals();
    QStringList accepted;
    if (!controlAgreed([&] { return journalCorrectionControlAccounts(m_db, correction); }, accepted)) return;
    if (!guarded([&] { saveJournalCorrection(m_db, correction, accepted); })) return;
    emit journalEntryNotifier().journalSaved(correction.nomor);
    m_grid->markSaved();
    close();
}

void Isijurnal::saveReentry() {
    recomputeTotals();
    const std::optional<ManualJournal> journal = balancedJournal();
    if (!journal) return;
    QStringList accepted;
    if (!controlAgreed([&] { return journalReentryControlAccounts(m_db, *journal); }, accepted)) return;
    if (!guarded([&] { saveJournalReentry(m_db, *journal, accepted); })) return;
    emit journalEntryNotifier().journalSaved(journal->nomor);
    m_reentryOpen = false;
    m_grid->markSaved();
    if (focusWidget() == m_save2) m_new->setFocus();
    m_save2->setEnabled(false);
    m_save->setEnabled(false);
    m_new->setEnabled(true);
    showMessage(QStringLiteral("Data sudah disimpan !"), isijurnalPesan());
}

void Isijurnal::closeEvent(QCloseEvent* event) {
    if (!mayLeaveReentry()) {
        event->ignore();
        return;
    }
    m_reentryOpen = false;
    QWidget::closeEvent(event);
}

void Isijurnal::print() {
    try {
        report::RowSet rows = journalSlipRows(m_db, m_nomor->text());
        report::ReportPreview::show(report::paginate(isijurnalr(), std::move(rows)),
                                    QStringLiteral("Slip Jurnal Manual"));
    } catch (const std::exception&) {
        showMessage(QStringLiteral("Tidak bisa di cetak"), QString());
    }
}

}  // namespace bx
