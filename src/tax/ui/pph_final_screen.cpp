/*
 * Builds and drives the PPh Final UMKM screen. The constructor lays out the year box, a
 * thirteen-row grid (twelve months and a total row), a red warning label and the settings group,
 * then reads the saved settings and shows the current year. show_year fills the grid from
 * pphFinalYear and keeps the result in m_shown. pay then takes its month from the grid's current
 * row and its year from m_shown.year, so it acts on the year last shown, not on a year typed
 * since. Both paying and saving settings end by calling show_year again. Printing and export go
 * through a handler registered from outside; with none registered the two buttons do nothing.
 */
#include "tax/ui/pph_final_screen.h"

#include "ledger/ui/account_box.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// Long captions on two lines, so that the year with its payments' references
// fits the screen's width; the tax code shows once, above the grid.
const char* const kColumns[] = {
    "Bulan",        "Omzet Bruto", "Omzet s.d.\nBulan Ini", "Bebas Pajak\nTerpakai", "Dasar Pajak",
    "PPh Final",    "Dibayar",     "Kurang Bayar",          "Lebih Bayar",           "Jatuh Tempo",
    "Kode Billing", "NTPN",        "Jurnal Bayar"};
// Index of the total row, which comes after month rows 0 to 11. The grid is built with 13 rows, so
// this is its last row. Month m lands in row m - 1; for example, March goes in row 2.
constexpr int kTotalRow = 12;

// Holds the report handler in a function-local static shared by every screen. It stays empty until
// setPphFinalReportHandler supplies one, and print_year returns at once while it is empty.
PphFinalReportHandler& reportHandler() {
    static PphFinalReportHandler handler;
    return handler;
}

// Every grid cell is selectable and enabled but never editable, because the flags leave out
// Qt::ItemIsEditable. Amounts are right-aligned. The grid owns the item once it is passed to
// setItem.
QTableWidgetItem* cell(const QString& text, bool amount) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (amount) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

// Moves the handler into the shared static, replacing any earlier one for screens already open as
// well as later ones.
void setPphFinalReportHandler(PphFinalReportHandler handler) { reportHandler() = std::move(handler); }

PPhFinalScreen::PPhFinalScreen(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("PPhFinal"));
    setWindowTitle(QStringLiteral("PPh Final UMKM"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    m_year = box(this, "txttahun");
    makeNumberBox(m_year, NumberKind::Whole);
    // Starts on today's year from the platform clock, so the show_year call at the end of the
    // constructor shows it.
    m_year->setText(QString::number(clock::today().year()));
    m_year->setMaximumWidth(80);
    auto* yearLabel = label(this, "Label1", QStringLiteral("&Tahun"));
    yearLabel->setBuddy(m_year);
    auto* showButton = button(this, "Command1", QStringLiteral("T&ampilkan"));
    auto* printButton = button(this, "Command5", QStringLiteral("&Cetak"));
    auto* sheetButton = button(this, "Command6", QStringLiteral("&Export Ke Excel"));
    m_billing = box(this, "txtbilling");
    m_billing->setMaxLength(20);
    m_billing->setMaximumWidth(150);
    auto* billingLabel = label(this, "Label2", QStringLiteral("Kode Bi&lling"));
    billingLabel->setBuddy(m_billing);
    m_ntpn = box(this, "txtntpn");
    m_ntpn->setMaxLength(20);
    m_ntpn->setMaximumWidth(160);
    auto* ntpnLabel = label(this, "Label3", QStringLiteral("&NTPN"));
    ntpnLabel->setBuddy(m_ntpn);
    auto* payButton = button(this, "Command2", QStringLiteral("&Bayar"));
    auto* closeButton = button(this, "Command4", QStringLiteral("&Keluar"));
    top->addWidget(yearLabel);
    top->addWidget(m_year);
    top->addWidget(showButton);
    top->addWidget(printButton);
    top->addWidget(sheetButton);
    m_taxCodeShown = label(this, "lblkap", QString());
    top->addSpacing(12);
    top->addWidget(m_taxCodeShown);
    top->addStretch();
    top->addWidget(billingLabel);
    top->addWidget(m_billing);
    top->addWidget(ntpnLabel);
    top->addWidget(m_ntpn);
    top->addWidget(payButton);
    top->addWidget(closeButton);
    layout->addLayout(top);

    // There are 13 rows: twelve months plus the total at kTotalRow. The column count follows
    // kColumns, so a caption added there adds a column.
    m_grid = new QTableWidget(13, int(std::size(kColumns)), this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    QStringList headers;
    for (const char* c : kColumns) headers << QString::fromLatin1(c);
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The whole year in sight: twelve compact rows under the headings.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // Leaves room for 14 rows of the default height (one more than the grid holds), plus the
    // header and a 24 px margin. For example, a 16 px font gives 22 px rows and 308 px for the
    // rows.
    m_grid->setMinimumHeight(14 * m_grid->verticalHeader()->defaultSectionSize() +
                             m_grid->horizontalHeader()->sizeHint().height() + 24);
    layout->addWidget(m_grid, 1);

    m_warnings = label(this, "lblperingatan", QString());
    m_warnings->setWordWrap(true);
    m_warnings->setStyleSheet(QStringLiteral("color: #b00000;"));
    layout->addWidget(m_warnings);

    auto* settings = group(this, "Frame1", QStringLiteral("Setting PPh Final UMKM"));
    auto* form = new QFormLayout(settings);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    form->addRow(columns);
    m_rate = box(settings, "txttarif");
    makeNumberBox(m_rate, NumberKind::Number);
    m_band = box(settings, "txtbebas");
    makeNumberBox(m_band);
    m_limit = box(settings, "txtbatas");
    makeNumberBox(m_limit);
    m_yearsPerson = box(settings, "txtthop");
    m_yearsEntity = box(settings, "txtthbadan");
    m_yearsPt = box(settings, "txtthpt");
    for (QLineEdit* years : {m_yearsPerson, m_yearsEntity, m_yearsPt}) makeNumberBox(years, NumberKind::Whole);
    m_taxCode = box(settings, "txtkap");
    // The two accounts: the number typed or picked, its name beside it.
    const auto accountRow = [&](QLineEdit*& number, const char* numberName, const char* nameName,
                                const char* buttonName, const QString& caption) {
        number = box(settings, numberName);
        number->setMaximumWidth(110);
        QLineEdit* name = box(settings, nameName);
        auto* pick = button(settings, buttonName, QString(QChar(0x25BC)));
        pick->setFixedWidth(32);
        // Ties the number box, name box and pick button together under the AllButProfit filter,
        // the same filter showSettings uses to look up the names.
        makeAccountBox(m_db,
                       {number, name, pick, AccountFilter::AllButProfit, QStringLiteral("cmdpilih"), nullptr, caption});
        auto* row = new QHBoxLayout;
        row->addWidget(number);
        row->addWidget(pick);
        row->addWidget(name, 1);
        return row;
    };
    QHBoxLayout* expenseRow =
        accountRow(m_expense, "txtbiaya", "txtnamabiaya", "cmdbiaya", QStringLiteral("Perkiraan Beban/Utang PPh"));
    QHBoxLayout* cashRow = accountRow(m_cash, "txtkas", "txtnamakas", "cmdkas", QStringLiteral("Perkiraan Kas/Bank"));
    left->addRow(QStringLiteral("Tarif (%)"), m_rate);
    left->addRow(QStringLiteral("Omzet Tidak Kena Pajak"), m_band);
    left->addRow(QStringLiteral("Batas Omzet"), m_limit);
    left->addRow(QStringLiteral("Kode Pajak"), m_taxCode);
    left->addRow(QStringLiteral("Perkiraan Beban/Utang PPh"), expenseRow);
    right->addRow(QStringLiteral("Tahun Orang Pribadi"), m_yearsPerson);
    right->addRow(QStringLiteral("Tahun CV/Firma/Koperasi/BUMDes/PT Perorangan"), m_yearsEntity);
    right->addRow(QStringLiteral("Tahun PT"), m_yearsPt);
    right->addRow(QStringLiteral("Perkiraan Kas/Bank"), cashRow);
    auto* saveSettings = button(settings, "Command3", QStringLiteral("Simpan &Setting"));
    form->addRow(saveSettings);
    layout->addWidget(settings);

    connect(showButton, &QPushButton::clicked, this, &PPhFinalScreen::show_year);
    connect(payButton, &QPushButton::clicked, this, &PPhFinalScreen::pay);
    connect(printButton, &QPushButton::clicked, this, [this] { print_year(false); });
    connect(sheetButton, &QPushButton::clicked, this, [this] { print_year(true); });
    connect(saveSettings, &QPushButton::clicked, this, &PPhFinalScreen::save_settings);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);

    // The settings are read before the year is shown. If the read fails the boxes stay as built,
    // and the constructor still goes on to fill the grid.
    guarded([&] { showSettings(readPphFinalSettings(m_db)); });
    show_year();
    m_year->setFocus();
}

void PPhFinalScreen::showSettings(const PphFinalSettings& s) {
    m_rate->setText(formatStandard(s.rate));
    m_band->setText(formatStandard(s.band));
    m_limit->setText(formatStandard(s.limit));
    m_yearsPerson->setText(QString::number(s.yearsPerson));
    m_yearsEntity->setText(QString::number(s.yearsEntity));
    m_yearsPt->setText(QString::number(s.yearsPt));
    m_taxCode->setText(s.taxCode);
    // Each account with its name (an account gone from the chart shows its
    // number alone, refused when the settings are saved).
    for (auto [number, account] : {std::pair{m_expense, s.expenseAccount}, std::pair{m_cash, s.cashAccount}}) {
        number->setText(account);
        // Finds the name box through the bxAccountName property of the number box. A number box
        // without that property gets its number only.
        auto* name = qobject_cast<QLineEdit*>(number->property("bxAccountName").value<QObject*>());
        if (!name) continue;
        // An empty account is never looked up. An account not found under the AllButProfit filter
        // leaves the name blank.
        const std::optional<PickAccount> found =
            account.isEmpty() ? std::nullopt : accountOfFilter(m_db, AccountFilter::AllButProfit, account);
        name->setText(found ? found->deskripsi : QString());
    }
}

void PPhFinalScreen::show_year() {
    // An unreadable year becomes 0 through toInt and is passed to pphFinalYear as 0.
    const int year = m_year->text().trimmed().toInt();
    // Remembers the row to select again after the refill. With no current row (-1) this becomes 0,
    // which is January.
    const int row = std::max(0, m_grid->currentRow());
    guarded([&] {
        m_shown = pphFinalYear(m_db, year);
        const QString outside = QStringLiteral("di luar PPh Final");
        for (const PphFinalMonth& m : m_shown.months) {
            // Rows are placed by month number, not by the month's position in m_shown.months.
            const int r = m.month - 1;
            m_grid->setItem(r, 0, cell(indonesianMonthName(m.month), false));
            m_grid->setItem(r, 1, cell(formatStandard(m.turnover), true));
            m_grid->setItem(r, 2, cell(formatStandard(m.yearToDate), true));
            // Only a year with m_shown.person shows the used untaxed band; any other year shows
            // "-".
            m_grid->setItem(r, 3, cell(m_shown.person ? formatStandard(m.bandUsed) : QStringLiteral("-"), true));
            m_grid->setItem(r, 4, cell(formatStandard(m.taxed), true));
            // For a year outside the regime, the tax and remaining columns show the text instead
            // of an amount, in the month rows and the total row alike.
            m_grid->setItem(r, 5, cell(m_shown.outside ? outside : formatStandard(m.tax), true));
            m_grid->setItem(r, 6, cell(formatStandard(m.paid), true));
            m_grid->setItem(r, 7, cell(m_shown.outside ? outside : formatStandard(m.remaining), true));
            m_grid->setItem(r, 8, cell(formatStandard(m.overpaid), true));
            m_grid->setItem(r, 9, cell(showDate(m.dueDate), false));
            m_grid->setItem(r, 10, cell(m.billingCodes.join(QStringLiteral(", ")), false));
            m_grid->setItem(r, 11, cell(m.ntpns.join(QStringLiteral(", ")), false));
            QString status = m.journals.join(QStringLiteral(", "));
            // A month with no payment journal shows "belum dibayar" once it has ended, otherwise
            // "bulan berjalan".
            if (status.isEmpty()) status = m.ended ? QStringLiteral("belum dibayar") : QStringLiteral("bulan berjalan");
            m_grid->setItem(r, 12, cell(status, false));
        }
        m_grid->setItem(kTotalRow, 0, cell(QStringLiteral("Jumlah"), false));
        m_grid->setItem(kTotalRow, 1, cell(formatStandard(m_shown.turnover), true));
        // Sets blank items in the columns that have no total, so every column of the total row has
        // an item. The bold loop below dereferences each one.
        for (int c : {2, 3, 4, 9, 10, 11, 12}) m_grid->setItem(kTotalRow, c, cell(QString(), false));
        m_grid->setItem(kTotalRow, 5, cell(m_shown.outside ? outside : formatStandard(m_shown.tax), true));
        m_grid->setItem(kTotalRow, 6, cell(formatStandard(m_shown.paid), true));
        m_grid->setItem(kTotalRow, 7, cell(m_shown.outside ? outside : formatStandard(m_shown.remaining), true));
        m_grid->setItem(kTotalRow, 8, cell(formatStandard(m_shown.overpaid), true));
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            QFont bold = m_grid->item(kTotalRow, c)->font();
            bold.setBold(true);
            m_grid->item(kTotalRow, c)->setFont(bold);
        }
        // Column widths follow the newly set texts, so they are resized only after every cell is
        // filled.
        m_grid->resizeColumnsToContents();
        m_taxCodeShown->setText(QStringLiteral("Kode Pajak: %1").arg(m_shown.taxCode));
        QStringList lines = m_shown.warnings;
        // The outside-the-regime notice goes first, above the warnings from pphFinalYear.
        if (m_shown.outside)
            lines.prepend(QStringLiteral("Tahun %1 di luar PPh Final UMKM: tidak ada yang dapat dibayar.").arg(year));
        m_warnings->setText(lines.join(QLatin1Char('\n')));
    });
    // Runs outside guarded, so it happens even when loading fails. The row is clamped to December
    // so the total row never becomes current; a remembered row 12 becomes 11.
    m_grid->setCurrentCell(std::min(row, kTotalRow - 1), 0);
}

void PPhFinalScreen::pay() {
    // With no current row, -1 gives month 0; the total row gives month 13. Both are refused just
    // below.
    const int month = m_grid->currentRow() + 1;
    const int year = m_shown.year;
    if (month < 1 || month > 12) {
        showMessage(QStringLiteral("Pilih bulan dulu !"), pesan());
        return;
    }
    const TaxPaymentRefs typed{m_billing->text(), m_ntpn->text()};
    double due = 0;
    TaxPaymentRefs refs;
    LinkedAccount cash;
    // Reads the amount due, checks the typed references and finds the paying account before asking
    // anything. If any step fails, nothing is asked and nothing is posted. The second argument
    // pairs the Kode Billing and NTPN captions with their boxes.
    if (!guarded(
            [&] {
                due = pphFinalDue(m_db, year, month);
                refs = checkedTaxPaymentRefs(typed);
                cash = pphFinalPaymentAccount(m_db);
            },
            keysToRefusedBox({{QStringLiteral("Kode Billing"), m_billing}, {QStringLiteral("NTPN"), m_ntpn}})))
        return;
    const QString period = indonesianMonthName(month) + QLatin1Char(' ') + QString::number(year);
    // The question defaults to No, so pressing Enter does not post the payment.
    if (ask(QStringLiteral("Bayar PPh Final UMKM %1 sebesar Rp %2\ndari %3 %4\ndengan kode billing %5 dan NTPN %6 ?")
                .arg(period, formatStandard(due), cash.perkiraan, cash.deskripsi, refs.billingCode, refs.ntpn),
            QStringLiteral("Konfirmasi"), AskButtons::YesNoDefaultNo) != Answer::Yes)
        return;
    PostedJournal posted;
    // Posting has its own guard. On failure it returns before the boxes are cleared, so the typed
    // references stay in place.
    if (!guarded([&] { posted = payPphFinal(m_db, year, month, refs); })) return;
    showMessage(QStringLiteral("PPh Final UMKM %1 dibayar dengan jurnal %2.").arg(period, posted.nomor), pesan());
    // The references are cleared only after a posted payment. The refresh then shows the new
    // journal in the month's Jurnal Bayar column.
    m_billing->clear();
    m_ntpn->clear();
    show_year();
}

void PPhFinalScreen::print_year(bool sheet) {
    if (!reportHandler()) return;
    // Reads the year from the box as typed, unlike pay, which uses the year last shown.
    const int year = m_year->text().trimmed().toInt();
    guarded([&] { reportHandler()(year, sheet); });
}

void PPhFinalScreen::save_settings() {
    PphFinalSettings s;
    // A text that cannot be read as a number is passed on as -1 rather than 0. The year boxes,
    // read with toInt, give 0 instead.
    s.rate = parseStandard(m_rate->text()).value_or(-1);
    s.band = parseStandard(m_band->text()).value_or(-1);
    s.limit = parseStandard(m_limit->text()).value_or(-1);
    s.yearsPerson = m_yearsPerson->text().trimmed().toInt();
    s.yearsEntity = m_yearsEntity->text().trimmed().toInt();
    s.yearsPt = m_yearsPt->text().trimmed().toInt();
    s.taxCode = m_taxCode->text();
    s.expenseAccount = m_expense->text();
    s.cashAccount = m_cash->text();
    // Pairs each of the nine setting captions with its box for the save's checks.
    if (!guarded([&] { savePphFinalSettings(m_db, s); },
                 keysToRefusedBox({{QStringLiteral("Tarif (%)"), m_rate},
                                   {QStringLiteral("Omzet Tidak Kena Pajak"), m_band},
                                   {QStringLiteral("Batas Omzet"), m_limit},
                                   {QStringLiteral("Tahun Orang Pribadi"), m_yearsPerson},
                                   {QStringLiteral("Tahun CV/Firma/Koperasi/BUMDes/PT Perorangan"), m_yearsEntity},
                                   {QStringLiteral("Tahun PT"), m_yearsPt},
                                   {QStringLiteral("Kode Pajak"), m_taxCode},
                                   {QStringLiteral("Perkiraan Beban/Utang PPh"), m_expense},
                                   {QStringLiteral("Perkiraan Kas/Bank"), m_cash}})))
        return;
    showMessage(QStringLiteral("Setting PPh Final UMKM disimpan."), pesan());
    // Shows the year again so the grid is read anew after the save.
    show_year();
}

}  // namespace bx
