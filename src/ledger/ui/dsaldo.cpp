/*
 * Builds the balance list window: period and group boxes, a four-column list of accounts with
 * their balances, a hidden progress row and the command buttons. The constructor and a choice of
 * the current month read currentBalances. Another month is computed by balancesAtMonthEnd into
 * m_month, so that a later group choice only filters it again. showRows fills the list and m_shown
 * together, and m_shown is what the export writes. recompute disables the commands and runs
 * replay_journal or recompute_totals with a progress callback that repaints and returns false once
 * m_cancelled is set. On success it closes the window and opens a new one.
 */
#include "ledger/ui/dsaldo.h"

#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "ledger/balance_replay.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_application.h"
#include "platform/xlsx_export.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// Pairs of shown caption and the group key compared with BalanceRow::grup. The group box is filled
// in this order, so its index is the row here; chosenGroup never reads the key of row 0 ("Semua"),
// which means no filter.
const char* const kGroups[7][2] = {{"Semua", ""},      {"Aktiva", "AKTIVA"},         {"Hutang", "HUTANG"},
                                   {"Modal", "MODAL"}, {"Pendapatan", "PENDAPATAN"}, {"HPP", "HPP"},
                                   {"Biaya", "BIAYA"}};

}  // namespace

DSaldo::DSaldo(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("DSaldo"));
    setWindowTitle(QStringLiteral("Daftar Saldo"));
    // Needed by recompute, which closes this window and opens the screen again rather than
    // refilling it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Daftar Saldo"), this);
    title->setObjectName(QStringLiteral("Label2"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);
    auto* subtitle = new QLabel(QStringLiteral("Daftar Saldo perkiraan (akun)"), this);
    subtitle->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(title);
    layout->addWidget(subtitle);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Periode Fiskal   Bulan"), this));
    m_monthBox = new QComboBox(this);
    m_monthBox->setObjectName(QStringLiteral("Combo2"));
    m_yearBox = new QComboBox(this);
    m_yearBox->setObjectName(QStringLiteral("Combo3"));
    const QDate today = clock::today();
    // Items carry a leading space; every reader trims before toInt, so " 7" gives 7.
    for (int m = 1; m <= 12; ++m) m_monthBox->addItem(QLatin1Char(' ') + QString::number(m));
    // Years run from 2005 to the current year; the std::max keeps at least the 2005 item if the
    // clock reads an earlier year. In 2024 the box holds " 2005" to " 2024", and the last one is
    // selected below.
    for (int y = 2005; y <= std::max(2005, today.year()); ++y)
        m_yearBox->addItem(QLatin1Char(' ') + QString::number(y));
    // Preselects today's month and the latest year, so currentPeriod() is true when the window
    // opens.
    m_monthBox->setCurrentIndex(today.month() - 1);
    m_yearBox->setCurrentIndex(m_yearBox->count() - 1);
    filters->addWidget(m_monthBox);
    filters->addWidget(new QLabel(QStringLiteral("Tahun"), this));
    filters->addWidget(m_yearBox);
    filters->addSpacing(20);
    filters->addWidget(new QLabel(QStringLiteral("Pilih Group No. Perkiraan"), this));
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("Combo1"));
    for (const auto& g : kGroups) m_group->addItem(QString::fromLatin1(g[0]));
    filters->addWidget(m_group);
    filters->addStretch(1);
    layout->addLayout(filters);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("No. Perkiraan"), QStringLiteral("Nama Perkiraan"), QStringLiteral("Tkt"),
                             QStringLiteral("Saldo")});
    m_list->setColumnWidth(0, 110);
    m_list->setColumnWidth(1, 320);
    m_list->setColumnWidth(2, 40);
    m_list->headerItem()->setTextAlignment(3, Qt::AlignRight);
    layout->addWidget(m_list, 1);

    auto* progressRow = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("P1"));
    m_label5 = new QLabel(this);
    m_label5->setObjectName(QStringLiteral("Label5"));
    m_label6 = new QLabel(this);
    m_label6->setObjectName(QStringLiteral("Label6"));
    m_label7 = new QLabel(this);
    m_label7->setObjectName(QStringLiteral("Label7"));
    m_cancel = new QPushButton(QStringLiteral("Batal"), this);
    m_cancel->setObjectName(QStringLiteral("cmdbatal"));
    // The recompute's own way out: the only input the program takes while it runs.
    takeInputDuringWork(m_cancel);
    progressRow->addWidget(m_progress, 1);
    // The three labels and the cancel button stay hidden until recompute shows them for its run.
    for (QWidget* w : std::initializer_list<QWidget*>{m_label5, m_label6, m_label7, m_cancel}) {
        progressRow->addWidget(w);
        w->hide();
    }
    m_progress->hide();
    layout->addLayout(progressRow);

    auto* buttons = new QHBoxLayout;
    m_recompute = new QPushButton(QStringLiteral("&Hitung Ulang"), this);
    m_recompute->setObjectName(QStringLiteral("Command3"));
    m_budget = new QPushButton(QStringLiteral("Anggaran"), this);
    m_budget->setObjectName(QStringLiteral("Command4"));
    m_card = new QPushButton(QStringLiteral("&Buku Bantu"), this);
    m_card->setObjectName(QStringLiteral("Command5"));
    m_export = new QPushButton(QStringLiteral("&Export Ke Excel"), this);
    m_export->setObjectName(QStringLiteral("Command9"));
    m_quit = new QPushButton(QStringLiteral("&Keluar"), this);
    m_quit->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* b : {m_recompute, m_budget, m_card, m_export}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);
    // The account card needs right 34 ("Melihat Buku Bantu").
    m_card->setEnabled(loginState().allowed(QStringLiteral("CBbantu")));
    // Enabled only when a screen named "Anggaran" is registered; recompute applies the same rule
    // again when it re-enables the buttons.
    m_budget->setEnabled(screenRegistered(QStringLiteral("Anggaran")));

    // QComboBox::activated fires only on a user's choice, so the setCurrentIndex calls in
    // periodChosen do not call groupChosen.
    connect(m_monthBox, &QComboBox::activated, this, [this] { periodChosen(); });
    connect(m_yearBox, &QComboBox::activated, this, [this] { periodChosen(); });
    connect(m_group, &QComboBox::activated, this, [this] { groupChosen(); });
    connect(m_recompute, &QPushButton::clicked, this, [this] { recompute(); });
    connect(m_budget, &QPushButton::clicked, this, [] { openScreen(QStringLiteral("Anggaran")); });
    connect(m_card, &QPushButton::clicked, this, [this] { openCard(); });
    // openCard checks the same flag again, so a double-click without the right does nothing.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_card->isEnabled()) openCard();
    });
    connect(m_export, &QPushButton::clicked, this, [this] { exportList(); });
    // The click only raises the flag; the progress callback in recompute reads it and stops the
    // run.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    connect(m_quit, &QPushButton::clicked, this, &QWidget::close);

    // The month's figures are computed when a month is chosen from the list
    // (the boxes take nothing else).
    guarded([this] { showRows(currentBalances(m_db), QString()); });
}

// True when both boxes name today's month and year, for example " 3" and " 2024" in March 2024. In
// that case balances come from the running totals and not from the lines.
bool DSaldo::currentPeriod() const {
    const QDate today = clock::today();
    return m_monthBox->currentText().trimmed().toInt() == today.month() &&
           m_yearBox->currentText().trimmed().toInt() == today.year();
}

QString DSaldo::chosenGroup() const {
    const int i = m_group->currentIndex();
    // Index 0 or -1 (no selection) gives an empty group, which showRows takes as no filter.
    return i <= 0 ? QString() : QString::fromLatin1(kGroups[i][1]);
}

// Rebuilds m_shown and the list in step, so row i of the list is m_shown[i]; shown() and
// exportList read m_shown.
void DSaldo::showRows(const std::vector<BalanceRow>& rows, const QString& grup) {
    m_shown.clear();
    m_list->clear();
    for (const BalanceRow& r : rows) {
        // The group match ignores case, so a row with "aktiva" passes the filter "AKTIVA".
        if (!grup.isEmpty() && r.grup.compare(grup, Qt::CaseInsensitive) != 0) continue;
        m_shown.push_back(r);
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, r.perkiraan);
        item->setText(1, r.deskripsi);
        item->setText(2, r.tingkat);
        item->setText(3, formatStandard(r.saldo));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void DSaldo::periodChosen() {
    guarded([this] {
        // After a change of period every group is listed again.
        m_group->setCurrentIndex(0);
        // For the current month the running totals are read and m_month is left as it was.
        if (currentPeriod()) {
            showRows(currentBalances(m_db), QString());
            return;
        }
        // Any other month is computed from the lines and kept in m_month, so a group choice
        // refilters it without computing it again.
        m_month = balancesAtMonthEnd(m_db, m_monthBox->currentText().trimmed().toInt(),
                                     m_yearBox->currentText().trimmed().toInt());
        showRows(m_month, QString());
    });
}

void DSaldo::groupChosen() {
    // For the current period the totals are read again on each group choice; otherwise the kept
    // m_month is filtered.
    guarded([this] { showRows(currentPeriod() ? currentBalances(m_db) : m_month, chosenGroup()); });
}

void DSaldo::openCard() {
    QTreeWidgetItem* item = m_list->currentItem();
    // Without a selected row, or without the card right, nothing opens.
    if (!item || !m_card->isEnabled()) return;
    const QString perkiraan = item->text(0), deskripsi = item->text(1);
    // The card is registered by the reports above the ledger; it takes the
    // account by its invokable setAccount.
    if (QWidget* card = openScreen(QStringLiteral("Bbantu")))
        QMetaObject::invokeMethod(card, "setAccount", Q_ARG(QString, perkiraan), Q_ARG(QString, deskripsi));
}

void DSaldo::exportList() {
    // The shown row count goes to the question; an empty answer ends the export, otherwise the
    // bool chooses the automatic formatting.
    const std::optional<bool> autoFormat = askSpreadsheetExport(static_cast<int>(m_shown.size()));
    if (!autoFormat) return;
    guarded([this, &autoFormat] {
        exportToSpreadsheet(balanceListSheet(m_shown, *autoFormat), QStringLiteral("daftar_saldo"));
    });
}

// While m_running is set, the close is ignored and turned into a cancel request.
void DSaldo::closeEvent(QCloseEvent* event) {
    if (m_running) {
        m_cancelled = true;
        // The window stays open; the callback returns false on its next call and the run ends,
        // after which the window can close.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void DSaldo::recompute() {
    // A second request during a run returns at once.
    if (m_running) return;
    if (!askDestructive(QStringLiteral("Apakah Anda yakin ingin menghitung ulang saldo ?"),
                        QStringLiteral("Konfirmasi")))
        return;
    // Yes replays every journal line (replay_journal); No recomputes only each account's closing
    // totals (recompute_totals).
    const bool perLine = ask(QStringLiteral("Pilih Yes (Y) untuk menghitung ulang saldo per akun per transaksi \n"
                                            "Pilih No  (N) untuk menghitung ulang total saldo akhir per akun saja "),
                             QStringLiteral("Konfirmasi")) == Answer::Yes;
    // Set before the first processEvents in the callback, so a close arriving during the run is
    // turned into a cancel.
    m_running = true;
    m_cancelled = false;
    // Every command is disabled, including Keluar; the cancel button and closing the window are
    // the only ways to stop the run.
    for (QPushButton* b : {m_recompute, m_budget, m_card, m_export, m_quit}) b->setEnabled(false);
    m_progress->setValue(0);
    m_progress->show();
    m_cancel->show();
    for (QLabel* l : {m_label5, m_label6, m_label7}) {
        l->clear();
        l->show();
    }
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    // The callback is called once per replay step; its return value tells the replay whether to
    // continue.
    const ReplayProgress progress = [&](const ReplayStep& step) {
        // The window stays responsive and the labels move, without repainting
        // for every one of a million lines.
        if (step.value == step.maximum || sinceRepaint.elapsed() >= 50) {
            // A maximum of at least 1 keeps the bar's range non-empty when the step reports 0.
            m_progress->setMaximum(std::max(1, step.maximum));
            m_progress->setValue(step.value);
            m_label5->setText(step.text1);
            m_label6->setText(step.text2);
            // The third text is shown as a date when it parses as an ISO date, otherwise as it
            // came.
            const QDate date = fromIsoDate(step.text3);
            m_label7->setText(date.isValid() ? showDate(date) : step.text3);
            // Lets the cancel click and close events run; without it m_cancelled could not change
            // during the replay.
            QApplication::processEvents();
            sinceRepaint.restart();
        }
        // False once cancel was clicked or the window was asked to close.
        return !m_cancelled;
    };
    // Holds Cancelled unless the replay returns; when the guarded call fails, ran is false and the
    // outcome is not read.
    ReplayOutcome outcome = ReplayOutcome::Cancelled;
    const bool ran =
        guarded([&] { outcome = perLine ? replay_journal(m_db, progress) : recompute_totals(m_db, progress); });
    // The window's state is restored whatever the outcome, before any message is shown.
    m_running = false;
    m_progress->hide();
    m_cancel->hide();
    for (QLabel* l : {m_label5, m_label6, m_label7}) l->hide();
    // Card and budget are re-enabled only through their own checks, the same as in the
    // constructor.
    m_recompute->setEnabled(true);
    m_export->setEnabled(true);
    m_quit->setEnabled(true);
    m_card->setEnabled(loginState().allowed(QStringLiteral("CBbantu")));
    m_budget->setEnabled(screenRegistered(QStringLiteral("Anggaran")));
    // A failed run or one with no lines ends here without a message.
    if (!ran || outcome == ReplayOutcome::NoLines) return;
    if (outcome == ReplayOutcome::Cancelled) {
        showMessage(QStringLiteral("Hitung ulang dibatalkan, tidak ada saldo yang diubah."), QStringLiteral("Pesan"));
        return;
    }
    showMessage(QStringLiteral("Hitung ulang selesai !"), QString(), MessageIcon::None);
    // The list opens afresh on the current month's running totals.
    close();
    // WA_DeleteOnClose removes this window; the new one lists the totals just recomputed.
    openScreen(QStringLiteral("DSaldo"));
}

// At least 720 by 560, larger if the layout asks for more.
QSize DSaldo::sizeHint() const { return QWidget::sizeHint().expandedTo(QSize(720, 560)); }

}  // namespace bx
