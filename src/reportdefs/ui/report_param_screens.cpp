/*
 * Builds the report parameter screens on the shared base ReportScreen. Each constructor lays out
 * widgets under fixed object names, which the print actions later find by name. It adds one hidden
 * report button for each name the registry lists for the screen and ends with designDone. For a
 * chosen catalogue entry, resetToDesign hides every report button and every widget marked
 * optional, and applySettings then shows only what that entry needs. A pressed button goes through
 * runButton: button to code, the group's right, the visible date ranges and the inputs, then the
 * registered action. registerReportParamScreens registers a factory for each screen; Flaporan8 and
 * FLaporan10 fill their lists as they are built.
 */
#include "reportdefs/ui/report_param_screens.h"

#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "ledger/ui/account_box.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "masterdata/ui/salesmen_screens.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/widgets.h"
#include "reports/report_period.h"
#include "reports/ui/report_actions.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bx {

using reports::CatalogueEntry;
using reports::ChoiceList;

namespace {

// Sizes below are written in twips and divided by this, so 6600 / kTwip is 440 px.
constexpr int kTwip = 15;  // twips per pixel

// Named P1 so code can find the bar by name. The percentage text is turned off.
QProgressBar* progressBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("P1"));
    bar->setTextVisible(false);
    return bar;
}

// A narrow 24 px button placed beside a code box.
QPushButton* picker(QWidget* parent, const char* name) {
    auto* b = button(parent, name, QStringLiteral("q"));
    b->setFixedWidth(24);
    return b;
}

// The group whose right a report button needs: the code's, or an opener's.
QString rightGroupOf(const QString& code) {
    // An opener's name (a button reached from another screen) takes its opener entry's group. Any
    // other code takes its catalogue group's letter. Empty when neither matches.
    for (const reports::ReportOpener& o : reports::reportOpeners())
        if (o.name == code) return o.group;
    const reports::ReportGroup* g = reports::groupOfCode(code);
    return g ? g->letter : QString();
}

}  // namespace

// ---------------------------------------------------------------- the base

ReportScreen::ReportScreen(Database& db, const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), m_db(db) {
    // The object name is the key reports::reportButtonsOf and codeOfButton use to find this
    // screen's buttons and codes.
    setObjectName(name);
    setWindowTitle(caption);
    // Closing deletes the widget, which is why picker callbacks below hold QPointers.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Every constructor calls this last. The caption saved here is what resetToDesign restores after a
// setting changed the title, e.g. Flaporan4's DailyBalanceCaption.
void ReportScreen::designDone() {
    m_designCaption = windowTitle();
    // Enter moves from box to box (a typed "Dari" on to "Sampai") and clicks
    // the button it reaches, as on every entry screen.
    installEnterAsTab(this);
}

// Hides, never deletes: buttons and optional widgets stay built and are shown again by the next
// entry's settings. Dates and typed values are not reset here; subclasses reset their own state.
void ReportScreen::resetToDesign() {
    for (QPushButton* b : std::as_const(m_buttons)) b->hide();
    for (QWidget* w : std::as_const(m_optional)) w->hide();
    setWindowTitle(m_designCaption);
    // Activating the layout first drops the hidden widgets from the size hint, so adjustSize can
    // shrink the screen.
    if (layout()) layout()->activate();
    adjustSize();  // the design's size, without what an earlier choice showed
}

// The base handles only FocusButton, and only when the entry's button exists on this screen.
// Subclasses call this and then test their own bits.
void ReportScreen::applySettings(const CatalogueEntry& entry) {
    if (entry.settings & reports::FocusButton)
        if (QPushButton* b = reportButton(entry.button)) b->setFocus();
}

// An unknown name shows nothing and returns nullptr.
QPushButton* ReportScreen::showReportButton(const QString& name) {
    QPushButton* b = m_buttons.value(name);
    if (b) b->show();
    return b;
}

// Uses isHidden (the explicit hide flag), so the answer holds before the screen itself is shown.
// The names come back sorted.
QStringList ReportScreen::visibleReportButtons() const {
    QStringList out;
    for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it)
        if (!it.value()->isHidden()) out << it.key();
    out.sort();
    return out;
}

// A null QDate for a name with no date box. The key is the hidden text box's name, not the
// picker's.
QDate ReportScreen::dateOf(const QString& textBox) const {
    const QDateEdit* box = m_dateBoxes.value(textBox).picker;
    return box ? box->date() : QDate();
}

// The text is written from the picker's date after setDate, so a date the picker adjusts is what
// the hidden box shows. An unknown name does nothing.
void ReportScreen::setDateOf(const QString& textBox, const QDate& date) {
    const DateRow row = m_dateBoxes.value(textBox);
    if (!row.picker) return;
    row.picker->setDate(date);
    row.text->setText(showDate(row.picker->date()));
}

void ReportScreen::runButton(const QString& name) {
    // A button with no registered action is silently ignored.
    const QString code = reports::codeOfButton(objectName(), name);
    const reports::ReportAction* action = reports::reportAction(code);
    if (!action) return;
    // The group's right is tested here too: a button reached from another
    // screen has not passed the catalogue.
    const reports::ReportGroup* group = reports::groupOfCode(rightGroupOf(code));
    // A refused right shows a critical warning, and neither the checks nor the action run.
    if (group && !loginState().allowed(group->rightBox)) {
        showMessage(QStringLiteral("Anda tidak boleh meng-akses kelompok laporan ini !"), QStringLiteral("Peringatan"),
                    MessageIcon::Critical);
        return;
    }
    // The period check comes before the input check, and both come before the action, all within
    // one guarded call.
    guarded([&] {
        checkPeriods();
        checkInputs();
        (*action)(this);
    });
}

// Each listed name gets a hidden button with the same caption. The "&" makes Alt plus the
// caption's first letter press the one shown, e.g. Alt+O for "OK". Buttons come in the order the
// registry lists them.
QBoxLayout* ReportScreen::addReportButtons(const QString& caption) {
    auto* row = new QHBoxLayout;
    for (const QString& name : reports::reportButtonsOf(objectName())) {
        // The shown button is pressed with Alt and its caption's first letter.
        QPushButton* b = button(this, name, QLatin1Char('&') + caption);
        // 975 / 15 = 65 px wide. 855 / 15 = 57, and 57 * 2 / 3 = 38 px tall in integer arithmetic.
        b->setFixedSize(975 / kTwip, 855 / kTwip * 2 / 3);
        b->hide();
        m_buttons.insert(name, b);
        row->addWidget(b);
        // The name is captured by value so each button runs its own code.
        connect(b, &QPushButton::clicked, this, [this, name] { runButton(name); });
    }
    return row;
}

// The stretch pushes the close button to the far end of the report buttons' row.
QPushButton* ReportScreen::addCloseButton(QBoxLayout* row, const char* name) {
    QPushButton* b = button(this, name, QStringLiteral("&Keluar"));
    row->addStretch(1);
    row->addWidget(b);
    connect(b, &QPushButton::clicked, this, &QWidget::close);
    return b;
}

void ReportScreen::addDate(QGridLayout* grid, int row, const char* labelName, const QString& caption,
                           const char* textName, const char* pickerName) {
    // A grid built on a frame puts its widgets in that frame. A grid not yet owned by a widget
    // (Flaporan4's) falls back to the screen.
    QWidget* parent = grid->parentWidget() ? grid->parentWidget() : this;
    grid->addWidget(label(parent, labelName, caption), row, 0);
    // The date is typed into the box one sees (the program's one date box,
    // with its calendar on F4 / Alt+Down); the text box beside it is kept,
    // unseen, with the date as text for the reports that print it.
    QDateEdit* pick = datePicker(parent, pickerName);
    // Wide enough for the sample text plus 40 px for the picker's own controls.
    pick->setMinimumWidth(pick->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
    QLineEdit* text = box(parent, textName, true);
    text->hide();
    grid->addWidget(pick, row, 1);
    const QString key = QString::fromLatin1(textName);
    // Registered under the text box's name, which dateOf, setDateOf and the actions all use.
    m_dateBoxes.insert(key, {text, pick});
    // Seeds the hidden text with the picker's starting date, so a text box is never blank before
    // the first change.
    setDateOf(key, pick->date());
    followDateUnseen(pick, text);
}

// The two dates go on consecutive grid rows, and the pair is remembered for checkPeriods.
void ReportScreen::addPeriod(QGridLayout* grid, int row, const DateNames& from, const DateNames& to) {
    addDate(grid, row, from.label, QStringLiteral("Dari"), from.text, from.picker);
    addDate(grid, row + 1, to.label, QStringLiteral("Sampai"), to.text, to.picker);
    m_ranges.push_back({QString::fromLatin1(from.text), QString::fromLatin1(to.text)});
}

void ReportScreen::checkPeriods() const {
    for (const auto& [from, to] : m_ranges) {
        const QDateEdit* fromBox = m_dateBoxes.value(from).picker;
        if (!fromBox || !fromBox->isVisibleTo(this)) continue;  // a range the chosen report does not use
        // Both bounds of a shown range go to reports::checkPeriod together.
        reports::checkPeriod(dateOf(from), dateOf(to));
    }
}

// The list is cleared first, so an empty source leaves it empty: a "Pesan" message is shown and
// false returned. Otherwise the first entry is chosen.
bool ReportScreen::fillChoices(QComboBox* list, const QStringList& entries, const QString& emptyMessage) {
    list->clear();
    if (entries.isEmpty()) {
        showMessage(emptyMessage, QStringLiteral("Pesan"));
        return false;
    }
    list->addItems(entries);
    list->setCurrentIndex(0);
    return true;
}

// Items are " 1" to " 12" with a leading space, and the current text uses the same form, so
// today's month selects its item. The list stays editable.
QComboBox* ReportScreen::addMonthList(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    for (int m = 1; m <= 12; ++m) combo->addItem(QStringLiteral(" %1").arg(m));
    combo->setCurrentText(QStringLiteral(" %1").arg(clock::today().month()));
    return combo;
}

// One item per year from `from` to `to`, both inclusive, each with a leading space.
QComboBox* ReportScreen::addYearList(QWidget* parent, const char* name, int from, int to) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    for (int y = from; y <= to; ++y) combo->addItem(QStringLiteral(" %1").arg(y));
    combo->setCurrentText(QString::number(clock::today().year()));
    return combo;
}

// ---------------------------------------------------------------- Flaporan

Flaporan::Flaporan(Database& db, QWidget* parent) : ReportScreen(db, QStringLiteral("Flaporan"), "Laporan", parent) {
    auto* layout = new QVBoxLayout(this);
    QGroupBox* frame1 = group(this, "Frame1", QStringLiteral("Pilih Periode Fiskal"));
    auto* row = new QHBoxLayout(frame1);
    row->addWidget(label(frame1, "Label1", QStringLiteral("Periode Fiskal")));
    m_monthFrame = group(frame1, "Frame2", QStringLiteral("Bulan"));
    // The month list sits in Frame2 so YearOnly can hide it whole.
    m_month = addMonthList(m_monthFrame, "Combo1");
    (new QHBoxLayout(m_monthFrame))->addWidget(m_month);
    m_yearFrame = group(frame1, "Frame3", QStringLiteral("Tahun"));
    const int year = clock::today().year();
    // Five years: three back from the current year through one ahead.
    m_year = addYearList(m_yearFrame, "Combo2", year - 3, year + 1);
    (new QHBoxLayout(m_yearFrame))->addWidget(m_year);
    row->addWidget(m_monthFrame);
    row->addWidget(m_yearFrame);
    layout->addWidget(frame1);
    layout->addWidget(progressBar(this));
    QBoxLayout* buttons = addReportButtons(QStringLiteral("OK"));
    addCloseButton(buttons, "Command2");
    layout->addLayout(buttons);
    designDone();
}

// The month frame is not optional, so the base reset does not bring it back after YearOnly hid it.
void Flaporan::resetToDesign() {
    ReportScreen::resetToDesign();
    m_monthFrame->show();
}

void Flaporan::applySettings(const CatalogueEntry& entry) {
    ReportScreen::applySettings(entry);
    if (entry.settings & reports::YearOnly) m_monthFrame->hide();  // the year frame moves left into its place
}

// With the month frame hidden, "1" goes in as the month and only the year list is read.
// checkMonthYear validates both texts.
reports::MonthYear Flaporan::period() const {
    return reports::checkMonthYear(m_monthFrame->isHidden() ? QStringLiteral("1") : m_month->currentText(),
                                   m_year->currentText());
}

// ---------------------------------------------------------------- FLaporan9

FLaporan9::FLaporan9(Database& db, QWidget* parent)
    : ReportScreen(db, QStringLiteral("FLaporan9"), "Pilih Periode Fiskal", parent) {
    auto* layout = new QVBoxLayout(this);
    const int year = clock::today().year();
    // Builds one month/year row. The chosen combos come back through the two reference parameters.
    auto period = [&](const char* monthFrame, const char* monthName, const char* yearFrame, const char* yearName,
                      QComboBox*& month, QComboBox*& yearBox) {
        auto* row = new QHBoxLayout;
        QGroupBox* mf = group(this, monthFrame, QStringLiteral("Bulan"));
        month = addMonthList(mf, monthName);
        (new QHBoxLayout(mf))->addWidget(month);
        QGroupBox* yf = group(this, yearFrame, QStringLiteral("Tahun"));
        // Years run from 2005 through the current year.
        yearBox = addYearList(yf, yearName, 2005, year);
        (new QHBoxLayout(yf))->addWidget(yearBox);
        row->addWidget(mf);
        row->addWidget(yf);
        layout->addLayout(row);
    };
    // The first and second periods use Combo1/Combo2 and Combo3/Combo4 respectively, read by
    // firstPeriod and secondPeriod.
    period("Frame2", "Combo1", "Frame3", "Combo2", m_month1, m_year1);
    period("Frame5", "Combo3", "Frame4", "Combo4", m_month2, m_year2);
    layout->addWidget(progressBar(this));
    QBoxLayout* buttons = addReportButtons(QStringLiteral("OK"));
    QPushButton* spare = button(this, "Command3", QStringLiteral("OK"));  // shown by no choice
    spare->hide();
    buttons->addWidget(spare);
    addCloseButton(buttons, "Command2");
    layout->addLayout(buttons);
    designDone();
}

reports::MonthYear FLaporan9::firstPeriod() const {
    return reports::checkMonthYear(m_month1->currentText(), m_year1->currentText());
}

reports::MonthYear FLaporan9::secondPeriod() const {
    return reports::checkMonthYear(m_month2->currentText(), m_year2->currentText());
}

// ---------------------------------------------------------------- Flaporan2

Flaporan2::Flaporan2(Database& db, QWidget* parent) : ReportScreen(db, QStringLiteral("Flaporan2"), "Laporan", parent) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    m_frame1 = group(this, "Frame1", QStringLiteral("Kisaran Tanggal"));
    auto* dates = new QGridLayout(m_frame1);
    // Text1 and Text2 are the boxes periodOf and purchaseRangeOf read.
    addPeriod(dates, 0, {"label1", "Text1", "DTPicker1"}, {"Label2", "Text2", "DTPicker2"});
    m_label3 = optional(label(m_frame1, "Label3", QStringLiteral("Nama Sales")));
    // Watched so a double click on the label can reveal the refresh button (see eventFilter).
    m_label3->installEventFilter(this);
    auto* salesmen = optional(new QComboBox(m_frame1));
    salesmen->setObjectName(QStringLiteral("Combo1"));
    auto* users = optional(new QComboBox(m_frame1));
    users->setObjectName(QStringLiteral("Combo3"));
    QLabel* bankLabel = optional(label(m_frame1, "Label4", QStringLiteral("Nama Bank")));
    auto* banks = optional(new QComboBox(m_frame1));
    banks->setObjectName(QStringLiteral("Combo2"));
    QPushButton* refresh = optional(button(m_frame1, "Command12", QStringLiteral("...")));
    // The salesman re-stamp, registered by the sales listings under the button's name.
    connect(refresh, &QPushButton::clicked, this, [this] {
        // With nothing registered under Command12, the click does nothing.
        if (const reports::ReportAction* restamp = reports::reportAction(QStringLiteral("Command12")))
            guarded([&] { (*restamp)(this); });
    });
    dates->addWidget(m_label3, 2, 0);
    dates->addWidget(salesmen, 2, 1);
    // Salesmen and users share one grid cell. Both are optional, and SalesmanFrame or UserFrame
    // decides which is shown.
    dates->addWidget(users, 2, 1);
    dates->addWidget(refresh, 2, 2);
    dates->addWidget(bankLabel, 3, 0);
    dates->addWidget(banks, 3, 1);
    left->addWidget(m_frame1);

    // Defaults to "Ya". The cost frame only appears under CostChoice.
    QGroupBox* cost = optional(group(this, "Frame2", QStringLiteral("Dengan HPP")));
    auto* costRow = new QHBoxLayout(cost);
    costRow->addWidget(option(cost, "Option1", QStringLiteral("Ya")));
    costRow->addWidget(option(cost, "Option2", QStringLiteral("Tidak")));
    cost->findChild<QRadioButton*>(QStringLiteral("Option1"))->setChecked(true);
    left->addWidget(cost);
    // Defaults to "Semua". The frame only appears under TransferLocation.
    QGroupBox* location = optional(group(this, "Frame3", QString()));
    auto* locationRow = new QHBoxLayout(location);
    locationRow->addWidget(option(location, "Option3", QStringLiteral("Semua")));
    locationRow->addWidget(option(location, "Option4", QStringLiteral("Dari Gudang")));
    locationRow->addWidget(option(location, "Option5", QStringLiteral("Dari Etalase")));
    location->findChild<QRadioButton*>(QStringLiteral("Option3"))->setChecked(true);
    left->addWidget(location);
    QGroupBox* assembling = optional(group(this, "FrameGroup", QStringLiteral("Pilih Group Assembling")));
    // Combo4 is not optional itself; it is hidden and shown with its frame.
    auto* groups = new QComboBox(assembling);
    groups->setObjectName(QStringLiteral("Combo4"));
    (new QHBoxLayout(assembling))->addWidget(groups);
    left->addWidget(assembling);
    // fillList finds a combo here by its ChoiceList, and resetToDesign clears every combo listed.
    m_lists = {{ChoiceList::Salesmen, salesmen},
               {ChoiceList::Users, users},
               {ChoiceList::Banks, banks},
               {ChoiceList::AssemblingGroups, groups}};

    // Settings captions the listings print in place of their own.
    const std::pair<const char*, const char*> captions[] = {
        {"Text3", "p3"}, {"Text4", "p7"}, {"Text5", "p1"}, {"Text6", "p5"}};
    // The captions are read once, when the screen is built. The purchase listings pass Text5 and
    // Text6 to their builder.
    for (const auto& [name, status] : captions) {
        QLineEdit* hidden = box(this, name);
        hidden->hide();
        const QString setting = QString::fromLatin1(status);
        // Each read runs in its own guarded call, so one caption's read does not stop the others.
        guarded([&] { hidden->setText(reports::settingCaption(db, setting)); });
    }
    left->addWidget(progressBar(this));
    QBoxLayout* buttons = addReportButtons(QStringLiteral("OK"));
    addCloseButton(buttons, "Command2");
    left->addLayout(buttons);
    layout->addLayout(left);

    // The party box on the right, seen only when the screen is widened.
    auto* party = new QGridLayout;
    m_label5 = optional(label(this, "Label5", QStringLiteral("Pelanggan")));
    // Read-only in its party role. RewardBox turns it into an editable amount box.
    m_kode = optional(box(this, "txtkode", true));
    m_kode->setProperty("bxOwnEnter", true);  // the reward amount is formatted on Enter
    m_nama = optional(box(this, "txtnama", true));
    party->addWidget(m_label5, 0, 0);
    party->addWidget(m_kode, 1, 0);
    int col = 1;
    // Customer, supplier and salesman pickers at columns 1 to 3. Each is optional, shown by its
    // own Party bit.
    for (const char* name : {"Command4", "Command9", "Command13"})
        party->addWidget(optional(picker(this, name)), 1, col++);
    // The name spans the code's column and all three picker columns.
    party->addWidget(m_nama, 2, 0, 1, 4);
    party->setRowStretch(3, 1);
    layout->addLayout(party);
    // Watched for select-all on focus and for Enter in reward mode.
    m_kode->installEventFilter(this);

    // The screen deletes itself on close, so a picker answering after Keluar finds self null and
    // drops the pick.
    QPointer<Flaporan2> self(this);
    // The picker is told Done whether or not the screen still exists.
    auto handParty = [self](const PickedParty& p) {
        if (self) self->setParty(p.kode, p.nama);
        return Pick::Done;
    };
    connect(findChild<QPushButton*>(QStringLiteral("Command4")), &QPushButton::clicked, this,
            [this, handParty] { showCustomerPicker(this->db(), QStringLiteral("Command7"), handParty); });
    connect(findChild<QPushButton*>(QStringLiteral("Command9")), &QPushButton::clicked, this,
            [this, handParty] { showSupplierPicker(this->db(), QStringLiteral("Command7"), handParty); });
    connect(findChild<QPushButton*>(QStringLiteral("Command13")), &QPushButton::clicked, this, [this, self] {
        showSalesmanPicker(this->db(), QStringLiteral("Command6"), [self](const Salesman& s) {
            if (self) self->setParty(s.kodes, s.namas);
        });
    });
    designDone();
}

// Called by the pickers and by whoever opened the screen through openReportFor.
void Flaporan2::setParty(const QString& code, const QString& name) {
    m_kode->setText(code);
    m_nama->setText(name);
}

// Puts back everything applySettings can change here: empties the lists, restores the titles,
// returns the code box to a read-only, left-aligned, empty party box and clears both flags.
void Flaporan2::resetToDesign() {
    ReportScreen::resetToDesign();
    for (auto& entry : m_lists) entry.second->clear();
    m_frame1->setTitle(QStringLiteral("Kisaran Tanggal"));
    m_label3->setText(QStringLiteral("Nama Sales"));
    m_label5->setText(QStringLiteral("Pelanggan"));
    m_kode->setReadOnly(true);
    m_kode->setAlignment(Qt::AlignLeft);
    m_kode->clear();
    m_nama->clear();
    m_partyShown = false;
    m_reward = false;
}

// Marks the party as shown so applySettings keeps the width. The screen is made at least 6600 / 15
// = 440 px wide. An empty caption leaves the label as it is, "Pelanggan" after a reset.
void Flaporan2::showParty(QPushButton* pick, const QString& caption) {
    m_partyShown = true;
    m_label5->show();
    m_kode->show();
    m_nama->show();
    if (pick) pick->show();
    layout()->activate();
    adjustSize();
    resize(std::max(width(), 6600 / kTwip), height());
    if (!caption.isEmpty()) m_label5->setText(caption);
}

void Flaporan2::applySettings(const CatalogueEntry& entry) {
    ReportScreen::applySettings(entry);
    const unsigned s = entry.settings;
    auto shown = [this](const char* name) { findChild<QWidget*>(QLatin1String(name))->show(); };
    // Each Party bit reveals its own picker. If more than one is set, the last non-empty caption
    // stays on the label.
    if (s & reports::PartyCustomer) showParty(findChild<QPushButton*>(QStringLiteral("Command4")), entry.partyCaption);
    if (s & reports::PartySupplier) showParty(findChild<QPushButton*>(QStringLiteral("Command9")), entry.partyCaption);
    if (s & reports::PartySalesman) showParty(findChild<QPushButton*>(QStringLiteral("Command13")), entry.partyCaption);
    if (s & reports::CostChoice) shown("Frame2");
    if (s & reports::TransferLocation) shown("Frame3");
    // Later frame bits overwrite the title: SalesmanFrame with BankFrame ends with the bank title.
    if (s & reports::SalesmanFrame) {
        shown("Combo1");
        shown("Label3");
        m_frame1->setTitle(QStringLiteral("Pilih Sales dan Kisaran Tanggal"));
    }
    if (s & reports::UserFrame) {
        shown("Combo3");
        shown("Label3");
        m_frame1->setTitle(QStringLiteral("Pilih User dan Kisaran Tanggal"));
    }
    if (s & reports::BankFrame) {
        shown("Combo2");
        shown("Label4");
        m_frame1->setTitle(QStringLiteral("Pilih Bank dan Kisaran Tanggal"));
    }
    if (s & reports::AssemblingGroup) shown("FrameGroup");
    // The party code box becomes the reward amount, starting at "0.00", editable and focused.
    if (s & reports::RewardBox) {
        m_reward = true;
        m_label5->setText(QStringLiteral("Reward Rp."));
        m_label5->show();
        m_kode->show();
        m_kode->setReadOnly(false);
        m_kode->setFocusPolicy(Qt::StrongFocus);
        m_kode->setAlignment(Qt::AlignRight);
        m_kode->setText(QStringLiteral("0.00"));
        // The reward is an amount, read as every amount box reads it (the
        // box is read-only in its other uses: a party's code).
        makeNumberBox(m_kode);
        m_kode->setFocus();
    }
    // Only the start date moves, to the first day of the current month. Text2 keeps its date.
    if (s & reports::MonthStart) {
        const QDate today = clock::today();
        setDateOf(QStringLiteral("Text1"), QDate(today.year(), today.month(), 1));
    }
    // What the choice showed takes its room, and a reused screen gives back
    // what an earlier choice took (its frame in the main window included).
    layout()->activate();
    // Inside an MDI subwindow the subwindow is resized, otherwise the screen itself.
    QWidget* frame = parentWidget() && parentWidget()->inherits("QMdiSubWindow") ? parentWidget() : this;
    frame->adjustSize();
    // adjustSize may shrink below the party width, so it is widened again to at least 440 px.
    if (m_partyShown) frame->resize(std::max(frame->width(), 6600 / kTwip), frame->height());
}

// False, after the list's own empty message, when there is nothing to list.
bool Flaporan2::fillList(ChoiceList list) {
    return fillChoices(m_lists.at(list), reports::choiceList(db(), list), reports::emptyChoiceMessage(list));
}

// Text that does not parse becomes 0 before formatting. Focus then moves to Command11 if this
// screen has that report button.
void Flaporan2::rewardEnter() {
    const std::optional<double> amount = parseTyped(m_kode->text());
    m_kode->setText(formatStandard(amount.value_or(0)));
    if (QPushButton* b = reportButton(QStringLiteral("Command11"))) b->setFocus();
}

bool Flaporan2::eventFilter(QObject* watched, QEvent* event) {
    // The double click is consumed, and the hidden refresh button Command12 appears.
    if (watched == m_label3 && event->type() == QEvent::MouseButtonDblClick) {
        findChild<QPushButton*>(QStringLiteral("Command12"))->show();
        return true;
    }
    if (watched == m_kode && event->type() == QEvent::FocusIn) {
        // Queued, so selectAll runs after the focus-in is handled and the selection is not lost to
        // the cursor placement.
        QMetaObject::invokeMethod(m_kode, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (watched == m_kode && event->type() == QEvent::KeyPress && !m_kode->isReadOnly()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(key)) {
            rewardEnter();
            return true;
        }
    }
    return ReportScreen::eventFilter(watched, event);
}

// ---------------------------------------------------------------- Flaporan4

Flaporan4::Flaporan4(Database& db, QWidget* parent) : ReportScreen(db, QStringLiteral("Flaporan4"), "Laporan", parent) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The single date is the cut-off the due-band actions read as Text1.
    addDate(grid, 0, "label1", QStringLiteral("Sampai Tanggal"), "Text1", "DTPicker1");
    layout->addLayout(grid);
    layout->addWidget(progressBar(this));
    QBoxLayout* buttons = addReportButtons(QStringLiteral("OK"));
    QPushButton* spare = button(this, "thutang", QStringLiteral("OK"));  // shown by no choice
    spare->hide();
    buttons->addWidget(spare);
    addCloseButton(buttons, "Command2");
    layout->addLayout(buttons);
    designDone();
}

void Flaporan4::applySettings(const CatalogueEntry& entry) {
    ReportScreen::applySettings(entry);
    // resetToDesign restores the design caption on the next dispatch.
    if (entry.settings & reports::DailyBalanceCaption) setWindowTitle(QStringLiteral("Laporan Neraca Harian"));
}

// ---------------------------------------------------------------- Flaporan5

Flaporan5::Flaporan5(Database& db, QWidget* parent) : ReportScreen(db, QStringLiteral("Flaporan5"), "Laporan", parent) {
    auto* layout = new QVBoxLayout(this);
    auto* account = new QGridLayout;
    account->addWidget(label(this, "Label3", QStringLiteral("Nomor Perkiraan")), 0, 0);
    QLineEdit* kode = box(this, "txtkode");
    QLineEdit* nama = box(this, "txtnama", true);
    QPushButton* pick = picker(this, "Command1");
    account->addWidget(kode, 0, 1);
    account->addWidget(pick, 0, 2);
    account->addWidget(nama, 1, 0, 1, 3);
    layout->addLayout(account);
    QGroupBox* range = group(this, "Frame2", QStringLiteral("Kisaran Tanggal"));
    auto* dates = new QGridLayout(range);
    addPeriod(dates, 0, {"label1", "Text1", "DTPicker1"}, {"Label2", "Text2", "DTPicker2"});
    layout->addWidget(range);
    layout->addWidget(progressBar(this));
    QBoxLayout* buttons = addReportButtons(QStringLiteral("OK"));
    addCloseButton(buttons, "Command2");
    layout->addLayout(buttons);
    // The account typed or picked, as every account box takes it.
    makeAccountBox(this->db(), {kode, nama, pick, AccountFilter::AllButProfit, QStringLiteral("Command22")});
    kode->setFocus();
    designDone();
}

// ---------------------------------------------------------------- Flaporan6

Flaporan6::Flaporan6(Database& db, QWidget* parent)
    : ReportScreen(db, QStringLiteral("Flaporan6"), "Laporan Keluar Masuk Barang", parent) {
    auto* layout = new QVBoxLayout(this);
    auto* item = new QGridLayout;
    item->addWidget(label(this, "Label3", QStringLiteral(" Nama Barang")), 0, 0);
    QLineEdit* nama = box(this, "txtnama", true);
    QLineEdit* kode = box(this, "txtkode", true);
    QPushButton* pick = picker(this, "Command1");
    item->addWidget(nama, 0, 1);
    item->addWidget(pick, 0, 2);
    item->addWidget(kode, 1, 1);
    layout->addLayout(item);
    QGroupBox* range = group(this, "Frame2", QStringLiteral("Kisaran Tanggal"));
    auto* dates = new QGridLayout(range);
    addPeriod(dates, 0, {"label1", "Text1", "DTPicker1"}, {"Label2", "Text2", "DTPicker2"});
    layout->addWidget(range);
    QBoxLayout* buttons = addReportButtons(QStringLiteral("OK"));
    addCloseButton(buttons, "Command2");
    layout->addLayout(buttons);
    // Its one button is shown from the start, not by a catalogue choice.
    showReportButton(QStringLiteral("barang"));
    // Guarded pointers, so a pick arriving after the screen closed writes nothing.
    QPointer<QLineEdit> code(kode), name(nama);
    connect(pick, &QPushButton::clicked, this, [this, code, name] {
        showItemPicker(this->db(), QStringLiteral("cmdlaporan"), [code, name](const PickedItem& i) {
            if (code && name) {
                code->setText(i.kode);
                name->setText(i.nama);
            }
            return Pick::Done;
        });
    });
    designDone();
}

void Flaporan6::resetToDesign() {
    ReportScreen::resetToDesign();
    showReportButton(QStringLiteral("barang"));  // its one button is always shown
}

// ---------------------------------------------------------------- Flaporan7

Flaporan7::Flaporan7(Database& db, QWidget* parent) : ReportScreen(db, QStringLiteral("Flaporan7"), "Laporan", parent) {
    auto* layout = new QVBoxLayout(this);
    auto* party = new QGridLayout;
    m_label3 = label(this, "Label3", QStringLiteral("Pelanggan"));
    QLineEdit* kode = box(this, "txtkode");
    QLineEdit* nama = box(this, "txtnama");
    // Here Command2 picks customers and Command1 suppliers, while Command3 closes.
    QPushButton* customers = optional(picker(this, "Command2"));
    QPushButton* suppliers = optional(picker(this, "Command1"));
    party->addWidget(m_label3, 0, 0);
    party->addWidget(kode, 0, 1);
    party->addWidget(customers, 0, 2);
    party->addWidget(suppliers, 0, 3);
    party->addWidget(nama, 1, 1, 1, 3);
    layout->addLayout(party);
    QBoxLayout* buttons = addReportButtons(QStringLiteral("OK"));
    addCloseButton(buttons, "Command3");
    layout->addLayout(buttons);
    QPointer<QLineEdit> code(kode), name(nama);
    auto handBack = [code, name](const PickedParty& p) {
        if (code && name) {
            code->setText(p.kode);
            name->setText(p.nama);
        }
        return Pick::Done;
    };
    connect(customers, &QPushButton::clicked, this,
            [this, handBack] { showCustomerPicker(this->db(), QStringLiteral("Command6"), handBack); });
    connect(suppliers, &QPushButton::clicked, this,
            [this, handBack] { showSupplierPicker(this->db(), QStringLiteral("Command6"), handBack); });
    designDone();
}

void Flaporan7::applySettings(const CatalogueEntry& entry) {
    ReportScreen::applySettings(entry);
    // No resetToDesign override exists, so the label is reset here. PickSupplier then sets
    // "Pemasok", overriding PickCustomer's label.
    m_label3->setText(QStringLiteral("Pelanggan"));
    if (entry.settings & reports::PickCustomer) findChild<QWidget*>(QStringLiteral("Command2"))->show();
    if (entry.settings & reports::PickSupplier) {
        findChild<QWidget*>(QStringLiteral("Command1"))->show();
        m_label3->setText(QStringLiteral("Pemasok"));
    }
}

// ---------------------------------------------------------------- Flaporan8

Flaporan8::Flaporan8(Database& db, QWidget* parent) : ReportScreen(db, QStringLiteral("Flaporan8"), "Laporan", parent) {
    auto* layout = new QVBoxLayout(this);
    QGroupBox* frame1 = group(this, "Frame1", QStringLiteral("Pilih Grup Barang"));
    auto* row = new QHBoxLayout(frame1);
    row->addWidget(label(frame1, "Label3", QStringLiteral(" Grup Barang")));
    m_groups = new QComboBox(frame1);
    m_groups->setObjectName(QStringLiteral("Combo1"));
    row->addWidget(m_groups, 1);
    layout->addWidget(frame1);
    m_sort = optional(group(this, "Frame2", QStringLiteral("Urut")));
    auto* sortRow = new QHBoxLayout(m_sort);
    sortRow->addWidget(option(m_sort, "Option1", QStringLiteral("Kode")));
    sortRow->addWidget(option(m_sort, "Option2", QStringLiteral("Nama")));
    layout->addWidget(m_sort);
    QBoxLayout* buttons = addReportButtons(QStringLiteral("OK"));
    addCloseButton(buttons, "Command3");
    layout->addLayout(buttons);
    // Called before designDone: it hides the sort frame and sets the default option texts and
    // check.
    resetToDesign();
    designDone();
}

void Flaporan8::resetToDesign() {
    ReportScreen::resetToDesign();
    m_sort->findChild<QRadioButton*>(QStringLiteral("Option1"))->setText(QStringLiteral("Kode"));
    m_sort->findChild<QRadioButton*>(QStringLiteral("Option2"))->setText(QStringLiteral("Nama"));
    m_sort->findChild<QRadioButton*>(QStringLiteral("Option1"))->setChecked(true);
}

// On an empty group list a message shows and the list stays empty.
void Flaporan8::fill() {
    guarded(
        [this] { fillChoices(m_groups, reports::itemGroups(db()), QStringLiteral(" Belum ada data grup barang !")); });
}

void Flaporan8::applySettings(const CatalogueEntry& entry) {
    // Under SortByMargin, Option1 reads "Nama" and Option2 reads "Margin", the option the a11
    // action reads as byMargin. The base runs after the frame is shown.
    if (entry.settings & reports::SortByMargin) {
        m_sort->show();
        m_sort->findChild<QRadioButton*>(QStringLiteral("Option1"))->setText(QStringLiteral("Nama"));
        m_sort->findChild<QRadioButton*>(QStringLiteral("Option2"))->setText(QStringLiteral("Margin"));
    }
    ReportScreen::applySettings(entry);
}

// ---------------------------------------------------------------- FLaporan10

FLaporan10::FLaporan10(Database& db, QWidget* parent)
    : ReportScreen(db, QStringLiteral("FLaporan10"), "Pilih", parent) {
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(label(this, "Label1", QStringLiteral("Pilih Sales :")));
    m_sales = new QComboBox(this);
    m_sales->setObjectName(QStringLiteral("Combo1"));
    row->addWidget(m_sales, 1);
    layout->addLayout(row);
    QBoxLayout* buttons = addReportButtons(QStringLiteral("OK"));
    addCloseButton(buttons, "Command2");
    layout->addLayout(buttons);
    designDone();
}

void FLaporan10::fill() {
    // Lists the salesmen whose names the f11 action reads from Combo1.
    guarded([this] { fillChoices(m_sales, reports::receivableSalesmen(db()), QStringLiteral(" Belum ada data !")); });
}

// ---------------------------------------------------------------- flaporan_ket

flaporan_ket::flaporan_ket(Database& db, QWidget* parent)
    : ReportScreen(db, QStringLiteral("flaporan_ket"), "Laporan", parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(this, "Label1", QStringLiteral("Laporan per Option")));
    auto* grid = new QGridLayout;
    grid->addWidget(label(this, "Label2", QStringLiteral("Option")), 0, 0);
    m_remark = new QComboBox(this);
    m_remark->setObjectName(QStringLiteral("Combo1"));
    grid->addWidget(m_remark, 0, 1);
    grid->addWidget(label(this, "Label3", QStringLiteral("Pilihan")), 1, 0);
    // Combo2 to Combo4 share one cell. remarkChosen shows one of them.
    const char* listNames[] = {"Combo2", "Combo3", "Combo4"};
    for (int i = 0; i < 3; ++i) {
        m_values[i] = new QComboBox(this);
        m_values[i]->setObjectName(QString::fromLatin1(listNames[i]));
        grid->addWidget(m_values[i], 1, 1);
        // Choosing a value copies it into the hidden Text3.
        connect(m_values[i], &QComboBox::activated, this, [this, i] { m_value->setText(m_values[i]->currentText()); });
    }
    layout->addLayout(grid);
    m_code = box(this, "Text1");
    m_field = box(this, "Text2");
    m_value = box(this, "Text3");
    // Text1, Text2 and Text3 hold the chosen remark code, its field and its value, unseen.
    for (QLineEdit* hidden : {m_code, m_field, m_value}) hidden->hide();
    QGroupBox* range = optional(group(this, "Frame3", QString()));
    auto* dates = new QGridLayout(range);
    addPeriod(dates, 0, {"Label4", "Text4", "DTPicker1"}, {"Label5", "Text5", "DTPicker2"});
    layout->addWidget(range);
    QGroupBox* location = optional(group(this, "Frame2", QString()));
    auto* locationRow = new QHBoxLayout(location);
    locationRow->addWidget(option(location, "Option1", QStringLiteral("Semua")));
    locationRow->addWidget(option(location, "Option2", QStringLiteral("Gudang")));
    locationRow->addWidget(option(location, "Option3", QStringLiteral("Etalase")));
    location->findChild<QRadioButton*>(QStringLiteral("Option1"))->setChecked(true);
    layout->addWidget(location);
    layout->addWidget(progressBar(this));
    QBoxLayout* buttons = addReportButtons(QStringLiteral("Tampilkan"));
    addCloseButton(buttons, "cmd_keluar");
    layout->addLayout(buttons);
    connect(m_remark, &QComboBox::activated, this, [this] { remarkChosen(); });
    // The lists are filled while the screen is built, before designDone.
    fill();
    designDone();
}

void flaporan_ket::fill() {
    guarded([this] { fillRemarks(); });
    // Runs outside the guard, so the lists are synced even when filling failed.
    remarkChosen();
}

void flaporan_ket::fillRemarks() {
    m_remark->clear();
    // Each item carries its code as data. remarkChosen reads the code, not the caption.
    for (const reports::RemarkCaption& r : reports::remarkCaptions(db())) m_remark->addItem(r.caption, r.code);
    for (int i = 0; i < 3; ++i) {
        m_values[i]->clear();
        m_values[i]->addItems(reports::remarkValues(db(), QStringLiteral("keterangan%1").arg(i + 1)));
        // With no values the index is -1, leaving no current text.
        m_values[i]->setCurrentIndex(m_values[i]->count() ? 0 : -1);
    }
    m_remark->setCurrentIndex(m_remark->count() ? 0 : -1);
}

void flaporan_ket::remarkChosen() {
    const QString code = m_remark->currentData().toString();
    m_code->setText(code);
    m_field->setText(reports::remarkField(code));
    // "k1" shows Combo2, "k2" shows Combo3, and any other code, empty included, shows Combo4.
    const int shown = code == QLatin1String("k1") ? 0 : code == QLatin1String("k2") ? 1 : 2;
    for (int i = 0; i < 3; ++i) m_values[i]->setVisible(i == shown);
    // Text3 starts with the shown list's current value, empty if that list is empty.
    m_value->setText(m_values[shown]->currentText());
}

void flaporan_ket::applySettings(const CatalogueEntry& entry) {
    ReportScreen::applySettings(entry);
    // Frame3 holds the optional date range. checkPeriods skips it while it is hidden.
    if (entry.settings & reports::RemarkDates) findChild<QWidget*>(QStringLiteral("Frame3"))->show();
    if (entry.settings & reports::RemarkLocation) findChild<QWidget*>(QStringLiteral("Frame2"))->show();
}

// ---------------------------------------------------------------- pilihurut

pilihurut::pilihurut(Database& db, QWidget* parent)
    : ReportScreen(db, QStringLiteral("pilihurut"), "Pilih urutan", parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(this, "Label1", QStringLiteral("Tampilan di urutkan berdasarkan")));
    auto* row = new QHBoxLayout;
    QRadioButton* byCode = option(this, "Option1", QStringLiteral("Kode "));
    row->addWidget(byCode);
    row->addWidget(option(this, "Option2", QStringLiteral("Nama")));
    // "Kode " is the default, the choice the totals actions read as ordering by code.
    byCode->setChecked(true);
    layout->addLayout(row);
    // Only report buttons, with no close button.
    layout->addLayout(addReportButtons(QStringLiteral("Tampilkan")));
    designDone();
}

// ---------------------------------------------------------------- registry

void registerReportParamScreens(Database& db) {
    // Each factory captures db by reference and makes a new screen whenever the registry calls it.
    registerScreen(QStringLiteral("Flaporan"), [&db] { return new Flaporan(db); });
    registerScreen(QStringLiteral("FLaporan9"), [&db] { return new FLaporan9(db); });
    registerScreen(QStringLiteral("Flaporan2"), [&db] { return new Flaporan2(db); });
    registerScreen(QStringLiteral("Flaporan4"), [&db] { return new Flaporan4(db); });
    registerScreen(QStringLiteral("Flaporan5"), [&db] { return new Flaporan5(db); });
    registerScreen(QStringLiteral("Flaporan6"), [&db] { return new Flaporan6(db); });
    registerScreen(QStringLiteral("Flaporan7"), [&db] { return new Flaporan7(db); });
    // This screen and FLaporan10 fill their lists as soon as they are built.
    registerScreen(QStringLiteral("Flaporan8"), [&db] {
        auto* s = new Flaporan8(db);
        s->fill();
        return s;
    });
    registerScreen(QStringLiteral("FLaporan10"), [&db] {
        auto* s = new FLaporan10(db);
        s->fill();
        return s;
    });
    registerScreen(QStringLiteral("flaporan_ket"), [&db] { return new flaporan_ket(db); });
    registerScreen(QStringLiteral("pilihurut"), [&db] { return new pilihurut(db); });
}

}  // namespace bx
