#include "ledger/ui/isijurnal.h"

#include "core/database.h"
#include "core/doc_number.h"
#include "ledger/journal_entry.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace bx {
namespace {

QString pesan() { return QStringLiteral("Pesan"); }

QLineEdit* box(QWidget* parent, const char* name, bool readOnly = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

}  // namespace

Isijurnal::Isijurnal(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Isijurnal"));
    setWindowTitle(QStringLiteral("Transaksi Jurnal"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Isi Transaksi Jurnal"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* head = new QGridLayout(frame);
    m_nomor = box(frame, "txtnomor", true);
    m_dateText = box(frame, "Text2", true);
    m_date = new QDateEdit(frame);
    m_date->setObjectName(QStringLiteral("DTPicker1"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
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
    m_grid = new QTableWidget(kLines, 5, this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setMinimumSize(560, 260);
    layout->addWidget(m_grid, 1);

    m_account = box(m_grid, "tkode");
    m_account->setToolTip(QStringLiteral("Piliih Nomer perkiraan dengan menekan tombol Enter"));
    m_debit = box(m_grid, "debet");
    m_debit->setToolTip(QStringLiteral("Masukkan Nilai Debet"));
    m_debit->setAlignment(Qt::AlignRight);
    m_credit = box(m_grid, "kredit");
    m_credit->setToolTip(QStringLiteral("Masukkan Nilai Kredit"));
    m_credit->setAlignment(Qt::AlignRight);
    m_remove = button(m_grid, "tombol", QStringLiteral("X"));
    for (QWidget* w : {static_cast<QWidget*>(m_account), static_cast<QWidget*>(m_debit),
                       static_cast<QWidget*>(m_credit)})
        w->installEventFilter(this);

    auto* totals = new QHBoxLayout;
    m_totalDebit = box(this, "tdebet", true);
    m_totalCredit = box(this, "tkredit", true);
    m_difference = box(this, "selisih", true);
    m_difference->setToolTip(QStringLiteral("Sebelum disimpan , selisih harus = 0"));
    for (QLineEdit* t : {m_totalDebit, m_totalCredit, m_difference}) {
        t->setAlignment(Qt::AlignRight);
        t->setText(QStringLiteral("0"));
    }
    totals->addWidget(new QLabel(QStringLiteral("Total Debet"), this));
    totals->addWidget(m_totalDebit);
    totals->addWidget(new QLabel(QStringLiteral("Total Kredit"), this));
    totals->addWidget(m_totalCredit);
    totals->addWidget(new QLabel(QStringLiteral("Selisih"), this));
    totals->addWidget(m_difference);
    layout->addLayout(totals);

    // The correction modes' controls: hidden in the new-journal mode.
    auto* note = new QGroupBox(QStringLiteral("Catatan :"), this);
    note->setObjectName(QStringLiteral("Frame2"));
    note->setVisible(false);
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    m_save = button(this, "cmdsimpan", QStringLiteral("Simpan"), QStringLiteral("Simpan Transaksi Jurnal diatas"));
    auto* update = button(this, "Command3", QStringLiteral("Update"));
    update->setVisible(false);
    auto* save2 = button(this, "cmdsimpan2", QStringLiteral("Simpan"));
    save2->setVisible(false);
    auto* fresh =
        button(this, "Command2", QStringLiteral("Transaksi Baru"), QStringLiteral("Membuat transaksi jurnal manual baru"));
    auto* printButton = button(this, "Command1", QStringLiteral("Cetak"),
                               QStringLiteral("Mencetak transaksi jurnal yang sudah di simpan"));
    auto* quit = button(this, "cmdkeluar", QStringLiteral("Keluar"));
    for (QPushButton* b : {m_save, update, save2, fresh, printButton, quit}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate& d) { m_dateText->setText(showDate(d)); });
    connect(m_ref, &QLineEdit::returnPressed, m_ket, qOverload<>(&QWidget::setFocus));
    connect(m_ket, &QLineEdit::returnPressed, this, [this] {
        placeEditors();
        m_account->setFocus();
    });
    connect(m_account, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_loadingEditors) setCell(m_row, ColAccount, t);
    });
    connect(m_debit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_loadingEditors) setCell(m_row, ColDebit, t);
    });
    connect(m_credit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_loadingEditors) setCell(m_row, ColCredit, t);
    });
    connect(m_account, &QLineEdit::returnPressed, this, &Isijurnal::onAccountEnter);
    connect(m_debit, &QLineEdit::returnPressed, this, &Isijurnal::onDebitEnter);
    connect(m_credit, &QLineEdit::returnPressed, this, &Isijurnal::onCreditEnter);
    for (QLineEdit* t : {m_totalDebit, m_totalCredit})
        connect(t, &QLineEdit::textChanged, this, [this] {
            const double diff = parseStandardOr(m_totalDebit->text(), 0) - parseStandardOr(m_totalCredit->text(), 0);
            m_difference->setText(formatStandard(diff));
        });
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { onGridClicked(row); });
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { showEditors(false); });
    connect(m_remove, &QPushButton::clicked, this, &Isijurnal::removeLine);
    connect(fresh, &QPushButton::clicked, this, &Isijurnal::newJournal);
    connect(m_save, &QPushButton::clicked, this, &Isijurnal::save);
    connect(printButton, &QPushButton::clicked, this, &Isijurnal::print);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);

    m_date->setDate(clock::today());
    m_dateText->setText(showDate(m_date->date()));
    loadAccounts();
    setHeadings();
    formNumber();
    loadEditors();
    showEditors(true);
    resize(720, 560);
}

QString Isijurnal::cell(int line, int column) const {
    const QTableWidgetItem* item = m_grid->item(line - 1, column);
    return item ? item->text() : QString();
}

void Isijurnal::setCell(int line, int column, const QString& text) {
    if (line < 1 || line > kLines) return;
    QTableWidgetItem* item = m_grid->item(line - 1, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        if (column == ColDebit || column == ColCredit) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(line - 1, column, item);
    }
    item->setText(text);
}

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

void Isijurnal::setHeadings() {
    m_grid->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("No. Perkiraan"),
                                       QStringLiteral("Nama Perkiraan"), QStringLiteral("Debet"),
                                       QStringLiteral("Kredit")});
    // Widths of the design, in twips / 15.
    const int widths[] = {500, 1300, 3270, 1500, 1500};
    for (int c = 0; c < 5; ++c) m_grid->setColumnWidth(c, widths[c] / 15);
}

void Isijurnal::formNumber() {
    QString number;
    guarded([&] { number = docNumber(m_db, QStringLiteral("GL")); });
    m_nomor->setText(number);
}

void Isijurnal::loadEditors() {
    m_loadingEditors = true;
    m_account->setText(cell(m_row, ColAccount));
    m_debit->setText(cell(m_row, ColDebit));
    m_credit->setText(cell(m_row, ColCredit));
    m_loadingEditors = false;
    // "X" removes a filled line only, never the row after the last one.
    m_remove->setEnabled(m_row <= m_count);
}

void Isijurnal::showEditors(bool visible) {
    for (QWidget* w : {static_cast<QWidget*>(m_account), static_cast<QWidget*>(m_debit),
                       static_cast<QWidget*>(m_credit), static_cast<QWidget*>(m_remove)})
        w->setVisible(visible);
    if (visible) placeEditors();
}

void Isijurnal::placeEditors() {
    const QModelIndex first = m_grid->model()->index(m_row - 1, ColNo);
    // Bringing the row into view scrolls (which hides the editors): show them after it.
    m_grid->scrollTo(first);
    const QPoint origin = m_grid->viewport()->pos();
    auto place = [&](QWidget* w, int column) {
        const QRect r = m_grid->visualRect(m_grid->model()->index(m_row - 1, column));
        w->setGeometry(r.translated(origin));
        w->setVisible(true);
        w->raise();
    };
    place(m_remove, ColNo);
    place(m_account, ColAccount);
    place(m_debit, ColDebit);
    place(m_credit, ColCredit);
}

void Isijurnal::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_account->isHidden()) placeEditors();
}

bool Isijurnal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == m_debit || watched == m_credit))
        return !numericKeyAllowed(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    return QWidget::eventFilter(watched, event);
}

void Isijurnal::onAccountEnter() {
    if (m_remove->isHidden()) return;
    const QString typed = m_account->text().trimmed();
    if (typed.isEmpty()) {
        pickAccountFor(m_row);
        return;
    }
    const auto it = m_accounts.constFind(typed.toUpper());
    if (it == m_accounts.constEnd()) {
        showMessage(QStringLiteral("Data tidak ditemukan"), QString());
        m_account->setFocus();
        return;
    }
    setCell(m_row, ColName, it->second);
    setCell(m_row, ColDebit, QStringLiteral("0"));
    setCell(m_row, ColCredit, QStringLiteral("0"));
    m_debit->setText(QStringLiteral("0"));
    m_credit->setText(QStringLiteral("0"));
    m_debit->setFocus();
}

void Isijurnal::pickAccountFor(int line) {
    // The hand-back is bound to this screen and this line: it writes there
    // even when the user moved to another line meanwhile.
    QPointer<Isijurnal> self(this);
    showAccountPicker(m_db, AccountFilter::AllButProfit, QStringLiteral("Command12"),
                      [self, line](const PickAccount& account) {
                          if (!self) return;
                          self->setCell(line, ColName, account.deskripsi);
                          if (self->m_row == line) {
                              self->m_account->setText(account.perkiraan);
                              self->m_debit->setText(QStringLiteral("0"));
                              self->m_credit->setText(QStringLiteral("0"));
                              self->m_debit->setFocus();
                          } else {
                              self->setCell(line, ColAccount, account.perkiraan);
                              self->setCell(line, ColDebit, QStringLiteral("0"));
                              self->setCell(line, ColCredit, QStringLiteral("0"));
                          }
                      });
}

void Isijurnal::onDebitEnter() {
    const QString text = m_debit->text().trimmed();
    const std::optional<double> value = parseStandard(text);
    if (text.isEmpty() || (value && moneyIsZero(*value))) {
        m_credit->setFocus();
        return;
    }
    if (!value) {
        showMessage(QStringLiteral("Nilai debet harus berupa angka !"), pesan());
        m_debit->setFocus();
        return;
    }
    commitLine(*value, 0);
}

void Isijurnal::onCreditEnter() {
    const QString text = m_credit->text().trimmed();
    const std::optional<double> credit = text.isEmpty() ? std::optional<double>(0) : parseStandard(text);
    if (!credit) {
        showMessage(QStringLiteral("Nilai kredit harus berupa angka !"), pesan());
        m_credit->setFocus();
        return;
    }
    const double debit = parseStandard(m_debit->text()).value_or(0);
    if (moneyIsZero(*credit) && moneyIsZero(debit)) {
        showMessage(QStringLiteral("Debet dan kredit tidak boleh sama-sama 0 !"), pesan());
        m_credit->setFocus();
        return;
    }
    // An empty or zero credit beside a debit keeps the line a debit line.
    if (moneyIsZero(*credit)) commitLine(debit, 0);
    else commitLine(0, *credit);
}

void Isijurnal::commitLine(double debit, double credit) {
    const int line = m_row;
    m_loadingEditors = true;
    setCell(line, ColAccount, m_account->text());
    setCell(line, ColDebit, moneyIsZero(debit) ? QStringLiteral("0") : formatStandard(debit));
    setCell(line, ColCredit, moneyIsZero(credit) ? QStringLiteral("0") : formatStandard(credit));
    m_loadingEditors = false;
    if (m_count < line) ++m_count;
    // The last line row keeps the editors: there is no row below it.
    if (m_row < kLines) ++m_row;
    loadEditors();
    recomputeTotals();
    showEditors(true);
    m_account->setFocus();
}

void Isijurnal::recomputeTotals() {
    double debit = 0;
    double credit = 0;
    for (int line = 1; line <= m_count; ++line) {
        debit += parseStandard(cell(line, ColDebit)).value_or(0);
        credit += parseStandard(cell(line, ColCredit)).value_or(0);
    }
    m_totalDebit->setText(formatStandard(debit));
    m_totalCredit->setText(formatStandard(credit));
}

void Isijurnal::onGridClicked(int tableRow) {
    int line = tableRow + 1;
    if (line > m_count + 1) line = m_count + 1;
    m_row = line;
    loadEditors();
    showEditors(true);
    m_account->setFocus();
}

void Isijurnal::removeLine() {
    const int r = m_row;
    if (r < 1 || r > m_count) return;
    m_loadingEditors = true;
    for (int line = r; line < m_count; ++line)
        for (int c = ColAccount; c <= ColCredit; ++c) setCell(line, c, cell(line + 1, c));
    for (int c = ColNo; c <= ColCredit; ++c) setCell(m_count, c, QString());
    m_loadingEditors = false;
    --m_count;
    loadEditors();
    recomputeTotals();
    showEditors(true);
}

void Isijurnal::newJournal() {
    m_grid->clearContents();
    m_row = 1;
    m_count = 0;
    m_grid->scrollToTop();
    formNumber();
    setHeadings();
    m_ref->clear();
    m_ket->clear();
    m_totalDebit->setText(QStringLiteral("0"));
    m_totalCredit->setText(QStringLiteral("0"));
    loadEditors();
    showEditors(true);
    m_ref->setFocus();
    m_save->setEnabled(true);
}

void Isijurnal::save() {
    // The difference is judged as shown, to the sen.
    if (!moneyIsZero(parseStandardOr(m_difference->text(), 1))) {
        showMessage(QStringLiteral("Jumlah debet dan kredit harus sama !"), pesan());
        return;
    }
    ManualJournal journal;
    journal.nomor = m_nomor->text();
    journal.tanggal = m_date->date();
    journal.noRef = m_ref->text();
    journal.keterangan = m_ket->text();
    for (int line = 1; line <= m_count; ++line)
        journal.lines.push_back(
            {cell(line, ColAccount), cell(line, ColName), cell(line, ColDebit), cell(line, ColCredit)});
    PostedJournal posted;
    if (!guarded([&] { posted = saveManualJournal(m_db, journal); })) return;
    m_nomor->setText(posted.nomor);
    showMessage(QStringLiteral("Data sudah disimpan !"), pesan());
    m_save->setEnabled(false);
}

void Isijurnal::print() {
    try {
        report::RowSet rows = journalSlipRows(m_db, m_nomor->text());
        report::ReportPreview::show(report::paginate(isijurnalr(), std::move(rows)), QStringLiteral("Slip Jurnal Manual"));
    } catch (const std::exception&) {
        showMessage(QStringLiteral("Tidak bisa di cetak"), QString());
    }
}

}  // namespace bx
