/*
 * Fetches ledger entries from a remote service through `MvtClient`, lets the user pick one,
 * fetches its detail lines and receivables, shows them with totals, and posts them into the
 * database. Control runs fetchLedger → ledgerAnswered → entryClicked → fetchEntry → detailAnswered
 * and receivablesAnswered (in either order) → answerArrived → importEntry. The answer handlers
 * share the waiting flag and counter that `showBusy` turns into the wait pointer. They also share
 * the read flags that gate the import. The import uses the rows and keys stored when the answers
 * arrived, not what the grids or access boxes show at the time of the click.
 */
#include "imports/ui/simple_client_main.h"

#include "core/doc_number.h"
#include "core/settings.h"
#include "imports/mvt_client.h"
#include "imports/mvt_import.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace bx {
namespace {

// A grid column's heading and its width in twips; `mvtGrid` divides by 15, so 1200 twips become 80
// pixels.
struct MvtColumn {
    const char* heading;
    int twips;  // 0: the default width
};

// Column 0 of every grid is hidden; the headings and widths (in twips) of
// columns 1.. follow.
const std::vector<MvtColumn> kLedgerColumns{{"Id", 900},         {"Tanggal", 1200}, {"User ", 1500},
                                            {"Deskripsi", 2800}, {"status", 1000},  {"Status2", 1000},
                                            {"Tanggal-IA", 1200}};
// Debet and Kredit are the sixth and seventh entries, so they land in grid columns 6 and 7, the
// columns `fillDetail` right-aligns and widens.
const std::vector<MvtColumn> kDetailColumns{{"Id", 500},      {"Kode", 700},       {"Tanggal ", 1000},
                                            {"Nomor", 1000},  {"Deskripsi", 2500}, {"Debet", 1200},
                                            {"Kredit", 1200}, {"User", 900},       {"Status", 700}};
// Nilai lands in grid column 5; Status has width 0 and keeps Qt's default width.
const std::vector<MvtColumn> kReceivableColumns{{"Id", 900},         {"Tanggal", 1200}, {"Kode ", 1500},
                                                {"Deskripsi", 2600}, {"Nilai", 1500},   {"User", 900},
                                                {"Status", 0}};

// The headings start with an empty string for the hidden column 0, so heading k names grid column
// k. The grid cannot be edited and selects one whole row at a time.
QTableWidget* mvtGrid(QWidget* parent, const char* name, const std::vector<MvtColumn>& columns) {
    auto* grid = new QTableWidget(0, int(columns.size()) + 1, parent);
    grid->setObjectName(QLatin1String(name));
    QStringList headings{QString()};
    for (const MvtColumn& c : columns) headings << QString::fromLatin1(c.heading);
    grid->setHorizontalHeaderLabels(headings);
    grid->setColumnHidden(0, true);
    // Entry i sets grid column i + 1; the integer division makes 900 twips 60 pixels and 2500
    // twips 166.
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[size_t(i)].twips > 0) grid->setColumnWidth(i + 1, columns[size_t(i)].twips / 15);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row height follows the font, with 6 pixels of room, so rows fit their text at any font size.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->hide();
    return grid;
}

// An amount column made wide enough for the amounts it shows, never narrower
// than its own width.
void widenMvtColumn(QTableWidget* grid, int column) {
    // The width from the column table is remembered first, so resizing to fit the amounts can
    // widen the column but never shrink it.
    const int own = grid->columnWidth(column);
    grid->resizeColumnToContents(column);
    if (grid->columnWidth(column) < own) grid->setColumnWidth(column, own);
}

// One grid row: `cells` into columns 1.., amounts (`right`) aligned right.
void setMvtRow(QTableWidget* grid, int row, const QStringList& cells, const std::vector<int>& right = {}) {
    // `right` holds grid column numbers, hence the comparison with i + 1: `{5}` right-aligns
    // `cells[4]`, the receivable's Nilai.
    for (int i = 0; i < cells.size(); ++i) {
        auto* item = new QTableWidgetItem(cells[i]);
        if (std::find(right.begin(), right.end(), i + 1) != right.end())
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, i + 1, item);
    }
}

// Amounts with no value, or with NaN or infinity, are skipped, so one bad amount cannot spoil a
// total: 100 plus NaN stays 100.
double mvtSum(double sum, const MvtAmount& amount) {
    return amount.value && std::isfinite(*amount.value) ? sum + *amount.value : sum;
}

// Holds a raw answer for the "JSON Result" panel: read-only and unwrapped, so the text keeps its
// own lines.
QPlainTextEdit* mvtPanelBox(QWidget* parent, const char* name) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    return box;
}

}  // namespace

// Builds the layout, fills the journal number and the access boxes, then wires the buttons, the
// grid and the client's three answer signals. Import and "Tampilkan" start disabled until an entry
// is chosen and its answers are read.
SimpleClientMain::SimpleClientMain(Database& db, QWidget* parent)
    : QWidget(parent), m_db(db), m_client(new MvtClient(this)) {
    setObjectName(QStringLiteral("SimpleClientMain"));
    setWindowTitle(QStringLiteral("Impot Jurnal Marivolta"));
    auto* page = new QVBoxLayout(this);

    // The journal number, the access and the ledger list.
    auto* top = new QHBoxLayout;
    m_nomor = box(this, "txtnomor", true);
    m_dbName = box(this, "Text19");
    m_key = box(this, "Text2");
    m_key->setEchoMode(QLineEdit::Password);  // a secret: never shown
    m_query = button(this, "cmdQuery", QStringLiteral("&Ambil Data Jurnal"));
    top->addWidget(m_nomor);
    top->addWidget(label(this, "Label1", QStringLiteral("DB Name")));
    top->addWidget(m_dbName);
    top->addWidget(label(this, "Label2", QStringLiteral("API Key")));
    top->addWidget(m_key);
    top->addWidget(m_query);
    top->addStretch(1);
    page->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* ledgerFrame = group(this, "Frame2", QStringLiteral("Pilih Jurnal"));
    auto* lf = new QVBoxLayout(ledgerFrame);
    m_ledger = mvtGrid(ledgerFrame, "FlexGrid", kLedgerColumns);
    lf->addWidget(m_ledger);
    middle->addWidget(ledgerFrame, 3);

    // The chosen entry and the journal's own boxes.
    auto* entry = group(this, "Frame3", QString());
    auto* ef = new QGridLayout(entry);
    m_id = box(entry, "Text1");
    m_tanggal = box(entry, "Text3");
    m_ket = box(entry, "txtket");
    m_ref = box(entry, "txtref", QStringLiteral("-"));
    m_dateText = box(entry, "Text7", true);
    m_date = datePicker(entry, "DTPicker1");
    m_dateText->setText(showDate(m_date->date()));
    m_import = button(entry, "Command2", QStringLiteral(" &Import Jurnal dan Piutang"));
    int r = 0;
    // One row per box: the caption in column 0, the box spanning columns 1–2; the date row then
    // splits its text and picker, and the import button spans all three columns.
    const std::pair<const char*, QLineEdit*> entryBoxes[] = {
        {"ID", m_id}, {"Transaksi", m_tanggal}, {"Keterangan", m_ket}, {"No Reff", m_ref}};
    for (auto [caption, edit] : entryBoxes) {
        ef->addWidget(new QLabel(QString::fromLatin1(caption), entry), r, 0);
        ef->addWidget(edit, r++, 1, 1, 2);
    }
    ef->addWidget(new QLabel(QStringLiteral("Tanggal"), entry), r, 0);
    ef->addWidget(m_dateText, r, 1);
    ef->addWidget(m_date, r++, 2);
    ef->addWidget(m_import, r++, 0, 1, 3);
    middle->addWidget(entry, 2);
    page->addLayout(middle, 3);

    // The detail lines and the receivables with their totals.
    auto* lower = new QHBoxLayout;
    auto* detailFrame = group(this, "Frame4", QStringLiteral("Detail Jurnal"));
    auto* df = new QVBoxLayout(detailFrame);
    m_detail = mvtGrid(detailFrame, "FlexGrid1", kDetailColumns);
    df->addWidget(m_detail);
    auto* detailTotals = new QHBoxLayout;
    m_debit = shownAmountBox(detailFrame, "Text4");
    m_credit = shownAmountBox(detailFrame, "Text5");
    detailTotals->addStretch(1);
    detailTotals->addWidget(m_debit);
    detailTotals->addWidget(m_credit);
    df->addLayout(detailTotals);
    lower->addWidget(detailFrame, 3);
    auto* receivableFrame = group(this, "Frame5", QStringLiteral("Piutang"));
    auto* rf = new QVBoxLayout(receivableFrame);
    m_piutang = mvtGrid(receivableFrame, "FlexGrid2", kReceivableColumns);
    rf->addWidget(m_piutang);
    auto* receivableTotal = new QHBoxLayout;
    m_piutangSum = shownAmountBox(receivableFrame, "Text6");
    receivableTotal->addStretch(1);
    receivableTotal->addWidget(m_piutangSum);
    rf->addLayout(receivableTotal);
    lower->addWidget(receivableFrame, 2);
    page->addLayout(lower, 3);

    // The answers as received, hidden until "JSON Result".
    m_json = group(this, "Frame1", QStringLiteral("JSON Result"));
    auto* jf = new QGridLayout(m_json);
    m_jsonLedger = mvtPanelBox(m_json, "txtJSON");
    m_jsonDetail = mvtPanelBox(m_json, "txtJSON1");
    m_jsonReceivables = mvtPanelBox(m_json, "txtJSON2");
    int c = 0;
    const std::pair<const char*, QPlainTextEdit*> panels[] = {
        {"Jurnal", m_jsonLedger}, {"Detail", m_jsonDetail}, {"Piutang", m_jsonReceivables}};
    for (auto [caption, panel] : panels) {
        jf->addWidget(new QLabel(QString::fromLatin1(caption), m_json), 0, c);
        jf->addWidget(panel, 1, c++);
    }
    // Hidden at start; the "JSON Result" button flips it on each click.
    m_json->hide();
    page->addWidget(m_json, 2);

    auto* buttons = new QHBoxLayout;
    m_show = button(this, "Command1", QStringLiteral("2. &Tampilkan Detail dan Piutang"));
    m_showJson = button(this, "Command3", QStringLiteral("&JSON Result"));
    m_nomorp = box(this, "txtnomorp", true);
    m_nomorp->hide();
    buttons->addWidget(m_show);
    buttons->addWidget(m_showJson);
    buttons->addStretch(1);
    page->addLayout(buttons);

    for (QLineEdit* total : {m_debit, m_credit, m_piutangSum}) total->setText(QStringLiteral("0.00"));
    m_import->setEnabled(false);
    m_show->setEnabled(false);

    // Setting c1 fills the database name and c2 the key; c3 is read later as the base address of
    // each request.
    m_nomor->setText(docNumber(m_db, QStringLiteral("GL")));
    m_dbName->setText(settingValue(m_db, QStringLiteral("c1")));
    m_key->setText(settingValue(m_db, QStringLiteral("c2")));

    connect(m_query, &QPushButton::clicked, this, [this] { fetchLedger(); });
    // A click and an activation (e.g. Enter on a row) both choose the entry, and each one fetches
    // it again.
    connect(m_ledger, &QTableWidget::cellClicked, this, [this](int row, int) { entryClicked(row); });
    connect(m_ledger, &QTableWidget::cellActivated, this, [this](int row, int) { entryClicked(row); });
    connect(m_show, &QPushButton::clicked, this, [this] { fetchEntry(); });
    connect(m_import, &QPushButton::clicked, this, [this] { importEntry(); });
    connect(m_showJson, &QPushButton::clicked, this, [this] { m_json->setVisible(m_json->isHidden()); });
    followDateUnseen(m_date, m_dateText);
    connect(m_client, &MvtClient::ledgerAnswered, this, [this](const MvtReply& reply) { ledgerAnswered(reply); });
    connect(m_client, &MvtClient::detailAnswered, this, [this](const MvtReply& reply) { detailAnswered(reply); });
    connect(m_client, &MvtClient::receivablesAnswered, this,
            [this](const MvtReply& reply) { receivablesAnswered(reply); });

    // Chains the access boxes, the query button, the ledger and the Id box; `installEnterAsTab`
    // then lets Enter move along the focus order.
    setTabOrder(m_dbName, m_key);
    setTabOrder(m_key, m_query);
    setTabOrder(m_query, m_ledger);
    setTabOrder(m_ledger, m_id);
    installEnterAsTab(this);
    resize(1100, 700);
}

// The override pointer belongs to the whole application, so a screen closed while waiting must
// give back the one it set.
SimpleClientMain::~SimpleClientMain() {
    if (m_busyShown) QApplication::restoreOverrideCursor();
}

// The busy pointer while a request of this screen waits for its answer.
void SimpleClientMain::showBusy() {
    // `m_busyShown` records whether this screen has set one override pointer. It sets or restores
    // the pointer only when the waiting state changes, so each set is matched by exactly one
    // restore.
    const bool waiting = m_ledgerWaiting || m_entryWaiting > 0;
    if (waiting && !m_busyShown) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!waiting && m_busyShown) QApplication::restoreOverrideCursor();
    m_busyShown = waiting;
}

// A request over an unencrypted address of another machine goes only once
// the user agreed, once per opening of the screen and address.
bool SimpleClientMain::sendAllowed(const QString& baseAddress) {
    // Only one address is remembered: agreeing to a second one replaces the first, and the first
    // is asked about again.
    const QString address = baseAddress.trimmed();
    // (Weighing the address loads the network module, which may be missing.)
    bool inTheClear = false;
    // If weighing the address fails, `guarded` returns false and nothing is sent.
    if (!guarded([&] { inTheClear = mvtAddressInTheClear(address); })) return false;
    // An encrypted or local address, or the one already agreed to, passes without a question.
    if (!inTheClear || address == m_clearAddressAllowed) return true;
    if (ask(mvtInTheClearQuestion(address), QStringLiteral("Peringatan"), AskButtons::YesNoDefaultNo,
            MessageIcon::Warning) != Answer::Yes)
        return false;
    m_clearAddressAllowed = address;
    return true;
}

// An empty base address skips the agreement check and goes straight to the client.
void SimpleClientMain::fetchLedger() {
    const MvtAccess access{settingValue(m_db, QStringLiteral("c3")), m_key->text(), m_dbName->text()};
    if (!access.baseAddress.trimmed().isEmpty() && !sendAllowed(access.baseAddress)) return;
    if (!guarded([&] { m_client->fetchLedger(access); })) return;
    // Works once per opening of the screen.
    m_query->setEnabled(false);
    // The trimmed key sent is kept so `ledgerAnswered` reads the answer with the same key, even if
    // the box is edited meanwhile.
    m_ledgerKey = access.key.trimmed();
    m_ledgerWaiting = true;
    showBusy();
}

void SimpleClientMain::ledgerAnswered(const MvtReply& reply) {
    const MvtAnswer answer = readMvtAnswer(reply, m_ledgerKey);
    m_jsonLedger->setPlainText(answer.panel);
    // Another status leaves the list as it was; an answer that cannot be
    // read, or none at all, empties it.
    if (answer.ok || reply.status == 0 || reply.status == 200) {
        m_entries = mvtLedgerEntries(answer);
        fillLedger();
    }
    // Cleared whatever the status, so the wait pointer goes away after a failed answer too.
    m_ledgerWaiting = false;
    showBusy();
}

// Rows are filled in the order of `m_entries`, so a grid row number is also the index
// `entryClicked` looks up.
void SimpleClientMain::fillLedger() {
    m_ledger->clearContents();
    m_ledger->setRowCount(int(m_entries.size()));
    int row = 0;
    for (const MvtLedgerEntry& e : m_entries)
        setMvtRow(m_ledger, row++, {e.id, e.tanggal, e.user, e.deskripsi, e.status, e.status2, e.tanggalia});
}

void SimpleClientMain::entryClicked(int row) {
    // Ignores rows outside the stored entries, such as a click on a grid that no longer matches
    // them.
    if (row < 0 || row >= int(m_entries.size())) return;
    const MvtLedgerEntry& e = m_entries[size_t(row)];
    m_id->setText(e.id);
    m_tanggal->setText(e.tanggal);
    // The remark is the description, " MVT " and the entry's date: "Kas" and "X" give "Kas MVT X".
    m_ket->setText(e.deskripsi + QStringLiteral(" MVT ") + e.tanggal);
    m_show->setEnabled(true);
    fetchEntry();
}

// Everything of the previous entry is cleared and the import disabled before sending, so a failed
// or late request cannot leave old rows to be imported.
void SimpleClientMain::fetchEntry() {
    const MvtAccess access{settingValue(m_db, QStringLiteral("c3")), m_key->text(), m_dbName->text()};
    if (!access.baseAddress.trimmed().isEmpty() && !sendAllowed(access.baseAddress)) return;
    m_detail->clearContents();
    m_detail->setRowCount(0);
    m_piutang->clearContents();
    m_piutang->setRowCount(0);
    for (QLineEdit* total : {m_debit, m_credit, m_piutangSum}) total->setText(QStringLiteral("0.00"));
    m_jsonDetail->clear();
    m_jsonReceivables->clear();
    m_lines.clear();
    m_receivables.clear();
    m_detailRead = false;
    m_receivablesRead = false;
    m_import->setEnabled(false);
    // Answers of an entry chosen before are dropped by the client: only the
    // two of this entry are waited for.
    m_entryWaiting = 0;
    // Called after zeroing the count so that, if the client call below fails, the pointer is
    // restored unless the ledger is still awaited.
    showBusy();
    if (!guarded([&] { m_client->fetchEntry(access, m_id->text(), m_tanggal->text()); })) return;
    // Captured at send time: later edits to the key, database or Id boxes do not change which
    // entry the import records.
    m_entryKey = access.key.trimmed();
    m_entryDbName = access.dbName.trimmed();
    m_entryId = m_id->text().trimmed();
    // One detail answer and one receivables answer; each `answerArrived` counts one off.
    m_entryWaiting = 2;
    showBusy();
}

// The lines are shown even when the answer was not read whole, but `m_detailRead` stays false then
// and the import stays disabled.
void SimpleClientMain::detailAnswered(const MvtReply& reply) {
    const MvtAnswer answer = readMvtAnswer(reply, m_entryKey);
    m_jsonDetail->setPlainText(answer.panel);
    m_lines = mvtDetailLines(answer);
    m_detailRead = answer.ok;
    fillDetail();
    answerArrived();
}

// Debit and credit are summed from the stored lines: debets of 100 and 50.5 give a debit total of
// 150.5.
void SimpleClientMain::fillDetail() {
    m_detail->clearContents();
    m_detail->setRowCount(int(m_lines.size()));
    double debit = 0;
    double credit = 0;
    int row = 0;
    for (const MvtDetailLine& l : m_lines) {
        setMvtRow(m_detail, row++,
                  {l.id, l.kode, l.tanggal, l.nomor, l.deskripsi, mvtAmountText(l.debet), mvtAmountText(l.kredit),
                   l.user, l.status},
                  {6, 7});
        debit = mvtSum(debit, l.debet);
        credit = mvtSum(credit, l.kredit);
    }
    // Widened after every row is set, so the width fits the longest amount.
    widenMvtColumn(m_detail, 6);
    widenMvtColumn(m_detail, 7);
    m_debit->setText(formatStandard(debit));
    m_credit->setText(formatStandard(credit));
}

void SimpleClientMain::receivablesAnswered(const MvtReply& reply) {
    const MvtAnswer answer = readMvtAnswer(reply, m_entryKey);
    m_jsonReceivables->setPlainText(answer.panel);
    m_receivables = mvtReceivables(answer);
    m_receivablesRead = answer.ok;
    fillReceivables();
    answerArrived();
}

void SimpleClientMain::fillReceivables() {
    m_piutang->clearContents();
    m_piutang->setRowCount(int(m_receivables.size()));
    double sum = 0;
    int row = 0;
    for (const MvtReceivable& r : m_receivables) {
        setMvtRow(m_piutang, row++,
                  {r.id, r.tanggal, r.kode, mvtReceivableRemark(r), mvtAmountText(r.nilai), r.user, r.status}, {5});
        sum = mvtSum(sum, r.nilai);
    }
    widenMvtColumn(m_piutang, 5);
    m_piutangSum->setText(formatStandard(sum));
}

void SimpleClientMain::answerArrived() {
    m_show->setEnabled(true);
    // The import waits for both answers of this entry, each read whole.
    m_import->setEnabled(m_detailRead && m_receivablesRead);
    m_id->setFocus();
    m_id->selectAll();
    // Clamped at zero, so an answer beyond the two awaited cannot push the count below zero; 2 → 1
    // → 0 turns the pointer off at the second answer.
    m_entryWaiting = std::max(0, m_entryWaiting - 1);
    showBusy();
}

void SimpleClientMain::importEntry() {
    // Checked again here because the button's state is not the only rule: the import needs both
    // answers read.
    if (!m_detailRead || !m_receivablesRead) return;
    m_show->setEnabled(false);
    MvtImport doc;
    // The entry Id, database name, lines and receivables come from what was sent and read; the
    // number, date, reference and remark are taken from the boxes as they stand now.
    doc.entryId = m_entryId;
    doc.dbName = m_entryDbName;
    doc.shownNomor = m_nomor->text();
    doc.tanggal = m_date->date();
    doc.noRef = m_ref->text();
    doc.keterangan = m_ket->text();
    doc.lines = m_lines;
    doc.receivables = m_receivables;
    // An entry already imported from the same database asks for confirmation first, with No as the
    // default answer.
    if (!guarded([&] { doc.again = mvtEntryImported(m_db, doc.dbName, doc.entryId); })) return;
    if (doc.again && ask(QStringLiteral("Jurnal Marivolta dengan ID %1 sudah pernah diimport.\r\nImport sekali lagi ?")
                             .arg(doc.entryId),
                         QStringLiteral("Konfirmasi"), AskButtons::YesNoDefaultNo) != Answer::Yes)
        return;
    // A control account moved apart from its list is asked about once.
    std::vector<ControlAccount> control;
    if (!guarded([&] { control = mvtImportControlAccounts(m_db, doc); })) return;
    // The user's agreement is recorded in `doc.controlAccepted`; declining stops before anything
    // is saved.
    if (!agreeToControlAccounts(control, ControlDocument::Import, doc.controlAccepted)) return;
    SavedMvtImport saved;
    if (!guarded([&] { saved = saveMvtImport(m_db, doc); })) return;
    // The last receivable number saved goes into the hidden box.
    if (!saved.receivables.isEmpty()) m_nomorp->setText(saved.receivables.last());
    m_import->setEnabled(false);
    markTypedClean(this);  // stored: closing drops nothing
    // The screen closes before the success message is shown.
    close();
    showMessage(QStringLiteral("Import Success !"), pesan(), MessageIcon::Information);
}

}  // namespace bx
