/*
 * Drives receivable settlement in steps. The filter frame chooses all items, one customer, one
 * salesman or a date range. tampilkan loads the matching rows into a sortable, tickable tree with
 * every row ticked, and each tick change updates the total of the rests and the count. cetakRekap
 * turns the ticked item numbers into a kept selection, previews a recap, and locks the list and
 * the filter. posting then settles that kept selection against the chosen account. A
 * ValidationError while posting unlocks the list so a new recap can be built.
 */
#include "receivables/ui/postingpiutang.h"

#include "core/doc_number.h"
#include "core/login_state.h"
#include "ledger/ui/account_box.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/column_fit.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/ticked_list.h"
#include "platform/ui/widgets.h"
#include "platform/values.h"
#include "platform/xlsx_export.h"
#include "receivables/receipt.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {

namespace {

// Columns of the list.
enum PostingListColumn {
    // Column 0 holds both the tick box and the id. SettleColumns is the count, 11, which sizes the
    // widths array.
    SettleColId = 0,
    SettleColTanggal,
    SettleColRef,
    SettleColNama,
    SettleColKet,
    SettleColPiutang,
    SettleColDibayar,
    SettleColSisa,
    SettleColJtTempo,
    SettleColNomor,
    SettleColKode,
    SettleColumns
};

// One past Qt::UserRole, because UserRole itself holds the numeric id in column 0.
constexpr int kSettleAmount = Qt::UserRole + 1;  // the amount behind a "standard" cell

// Amount columns sort by their amounts, the others by their text.
class SettlementItemRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The id column compares numbers, so 10 sorts after 9 rather than before it as text would. The
    // amount columns compare the doubles stored under kSettleAmount, and every other column,
    // including the shown dates, compares text. Without a tree, column 0 is used.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == SettleColId) return data(column, Qt::UserRole).toInt() < other.data(column, Qt::UserRole).toInt();
        const QVariant a = data(column, kSettleAmount);
        if (a.isValid()) return a.toDouble() < other.data(column, kSettleAmount).toDouble();
        return text(column) < other.text(column);
    }
};

QString settlementDate(const QString& iso) {
    const QDate d = fromIsoDate(iso);
    // A date that parses shows in the program's format; any other text is shown unchanged.
    return d.isValid() ? showDate(d) : iso;
}

}  // namespace

Postingpiutang::Postingpiutang(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("postingpiutang"));
    setWindowTitle(QStringLiteral("Posting Pembayaran Piutang"));
    m_userId = loginState().userId;
    // The posting date is fixed when the screen opens. It is the default for both filter dates and
    // the date passed to the recap.
    m_postingDate = clock::today();
    auto* layout = new QVBoxLayout(this);
    auto* heading = label(this, "Label1", QStringLiteral("Posting Pelunasan Piutang"));
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);
    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("Tanggal Hari Ini"), this));
    top->addWidget(label(this, "Label8", m_postingDate.toString(QStringLiteral("dd-MMM-yyyy"))));
    top->addWidget(new QLabel(QStringLiteral("Nomor:"), this));
    m_nomor = box(this, "txtnomor", true);
    top->addWidget(m_nomor);
    layout->addLayout(top);

    m_frame2 = group(this, "Frame2", QString());
    auto* filter = new QGridLayout(m_frame2);
    m_option1 = option(m_frame2, "Option1", QStringLiteral("Semua "));
    m_option2 = option(m_frame2, "Option2", QStringLiteral("Pelanggan"));
    m_option3 = option(m_frame2, "Option3", QStringLiteral("Salesman"));
    m_option4 = option(m_frame2, "Option4", QStringLiteral("Dari"));
    m_combo1 = new QComboBox(m_frame2);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo2 = new QComboBox(m_frame2);
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_label2 = label(m_frame2, "Label2", QString());
    m_from = datePicker(m_frame2, "DTPicker2");
    m_to = datePicker(m_frame2, "DTPicker3");
    m_from->setDate(m_postingDate);
    m_to->setDate(m_postingDate);
    auto* tampilkan = button(m_frame2, "Command6", QStringLiteral("&Tampilkan"));
    filter->addWidget(m_option1, 0, 0);
    filter->addWidget(m_option2, 1, 0);
    filter->addWidget(m_combo1, 1, 1);
    filter->addWidget(m_label2, 1, 2, 1, 3);
    filter->addWidget(m_option3, 2, 0);
    filter->addWidget(m_combo2, 2, 1);
    filter->addWidget(m_option4, 3, 0);
    filter->addWidget(m_from, 3, 1);
    filter->addWidget(new QLabel(QStringLiteral("Sampai"), m_frame2), 3, 2);
    filter->addWidget(m_to, 3, 3);
    filter->addWidget(tampilkan, 3, 4);
    filter->setColumnStretch(5, 1);
    layout->addWidget(m_frame2);

    auto* progressRow = new QHBoxLayout;
    m_label10 = label(this, "Label10", QStringLiteral("Update terbaru data piutang per sales ..."));
    m_label10->setVisible(false);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("P1"));
    m_progress->setVisible(false);
    progressRow->addWidget(m_label10);
    progressRow->addWidget(m_progress, 1);
    layout->addLayout(progressRow);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({QString(), QStringLiteral("Tanggal"), QStringLiteral("No Reff"), QStringLiteral("Nama"),
                             QStringLiteral("Keterangan"), QStringLiteral("Piutang"), QStringLiteral("Sudah di Bayar"),
                             QStringLiteral("Sisa Piutang"), QStringLiteral("Jt Tempo"), QStringLiteral("Nomor Trans"),
                             QStringLiteral("Kode")});
    // Starting widths in pixels, one per column, before fitColumns below.
    const int widths[SettleColumns] = {45, 80, 100, 150, 170, 100, 100, 100, 80, 105, 70};
    for (int c = 0; c < SettleColumns; ++c) m_list->setColumnWidth(c, widths[c]);
    fitColumns(m_list, {{SettleColTanggal, columns::date()},
                        {SettleColRef, columns::documentNumber()},
                        {SettleColPiutang, columns::amount()},
                        {SettleColDibayar, columns::amount()},
                        {SettleColSisa, columns::amount()},
                        {SettleColJtTempo, columns::date()},
                        {SettleColNomor, columns::documentNumber()}});
    fitHeadings(m_list);
    // The window shows every column where the screen allows (1366 pixels).
    m_list->setMinimumWidth(std::min(columnsWidth(m_list), kWidestListWidth));
    for (int c : {SettleColPiutang, SettleColDibayar, SettleColSisa})
        m_list->headerItem()->setTextAlignment(c, Qt::AlignRight);
    m_list->header()->setSectionsClickable(true);
    // Enter ticks or unticks the current row, as a click on its box does.
    openRowsByKeys(m_list, [this](int row) {
        if (QTreeWidgetItem* item = m_list->topLevelItem(row))
            item->setCheckState(SettleColId,
                                item->checkState(SettleColId) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    layout->addWidget(m_list, 1);

    auto* below = new QGridLayout;
    m_check1 = new QCheckBox(QStringLiteral("Pilih Semua"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_search = box(this, "Text5");
    m_search->setProperty("bxOwnEnter", true);
    m_total = box(this, "Text1", formatStandard(0));
    m_count = box(this, "Text3", QStringLiteral("0"));
    for (QLineEdit* e : {m_total, m_count}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
    }
    // The sum of the ticked items: a digit group more than one item holds.
    m_total->setMinimumWidth(cellWidth(m_total->fontMetrics(), QStringLiteral("9,") + columns::amount()));
    below->addWidget(m_check1, 0, 0);
    below->addWidget(new QLabel(QStringLiteral("Cari Data :"), this), 0, 1);
    below->addWidget(m_search, 0, 2);
    below->addWidget(new QLabel(QStringLiteral("Total :"), this), 0, 4);
    below->addWidget(m_total, 0, 5);
    below->addWidget(m_count, 0, 6);
    below->setColumnStretch(3, 1);
    layout->addLayout(below);

    auto* frame3 = group(this, "Frame3", QStringLiteral("Pilih Perkiraan bentuk pembayaran ( mis : Kas )"));
    auto* accountRow = new QGridLayout(frame3);
    auto* note = new QLabel(QStringLiteral("Pilih perkiraan untuk penerimaan pembayaran piutang ini , misal dalam "
                                           "bentuk KAS, BANK atau perkiraan lainnya."),
                            frame3);
    note->setWordWrap(true);
    m_kode = box(frame3, "txtkode", true);
    m_nama = box(frame3, "txtnama", true);
    auto* pick = button(frame3, "Command4", QStringLiteral("q"));
    accountRow->addWidget(note, 0, 0, 1, 4);
    accountRow->addWidget(new QLabel(QStringLiteral("Perkiraan"), frame3), 1, 0);
    accountRow->addWidget(m_kode, 1, 1);
    accountRow->addWidget(pick, 1, 2);
    accountRow->addWidget(m_nama, 1, 3);
    layout->addWidget(frame3);

    auto* part = label(this, "Label11", settlement_message::PartPayments);
    part->setWordWrap(true);
    layout->addWidget(part);

    auto* buttons = new QHBoxLayout;
    m_rekap = button(this, "Command2", QStringLiteral("&Cetak Rekap"));
    m_posting = button(this, "Command3", QStringLiteral("&Posting"));
    auto* excel = button(this, "Command9", QStringLiteral("&Export Ke Excel"));
    auto* keluar = button(this, "Command1", QStringLiteral("&Keluar"));
    buttons->addStretch(1);
    for (QPushButton* b : {m_rekap, m_posting, excel, keluar}) buttons->addWidget(b);
    layout->addLayout(buttons);
    // Posting stays off until a recap has built m_selection.
    m_posting->setEnabled(false);

    for (QRadioButton* o : {m_option1, m_option2, m_option3, m_option4})
        connect(o, &QRadioButton::clicked, this, &Postingpiutang::applyOption);
    // Only with the customer option: shows the customer's name and reloads the list at once.
    connect(m_combo1, &QComboBox::activated, this, [this] {
        if (!m_option2->isChecked()) return;
        m_label2->setText(settlementCustomerName(m_db, m_combo1->currentText()));
        this->tampilkan();
    });
    connect(m_combo2, &QComboBox::activated, this, [this] {
        if (m_option3->isChecked()) applyOption();
    });
    connect(tampilkan, &QPushButton::clicked, this, &Postingpiutang::tampilkan);
    connect(m_check1, &QCheckBox::clicked, this, &Postingpiutang::pilihSemua);
    // Changes made while m_filling is set are ignored. Outside of a fill, only a tick change in
    // column 0 recounts.
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (!m_filling && column == SettleColId) recount();
    });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &Postingpiutang::sortBy);
    connect(m_search, &QLineEdit::returnPressed, this, &Postingpiutang::cari);
    makeAccountBox(m_db, {m_kode, m_nama, pick, AccountFilter::AllButProfit, QStringLiteral("Command27")});
    connect(m_rekap, &QPushButton::clicked, this, &Postingpiutang::cetakRekap);
    connect(m_posting, &QPushButton::clicked, this, &Postingpiutang::posting);
    connect(excel, &QPushButton::clicked, this, &Postingpiutang::exportList);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);

    // If either query fails, the combo boxes are left as the query left them and the screen still
    // opens.
    guarded([&] {
        m_combo1->addItems(customersWithOpenReceivables(m_db));
        m_combo2->addItems(salesmenOfOpenReceivables(m_db));
    });
    // setChecked does not emit clicked, so applyOption is called directly to set which controls
    // are enabled.
    m_option1->setChecked(true);
    applyOption();
    showNextNumber();
    installEnterAsTab(this);
    tampilkan->setFocus();
}

void Postingpiutang::showNextNumber() {
    // Shows the next document number for this user. It is called again after a successful posting.
    guarded([&] { m_nomor->setText(docNumber(m_db, QStringLiteral("RY"), m_userId)); });
}

void Postingpiutang::applyOption() {
    m_combo1->setEnabled(m_option2->isChecked());
    m_combo2->setEnabled(m_option3->isChecked());
    m_from->setEnabled(m_option4->isChecked());
    m_to->setEnabled(m_option4->isChecked());
    m_label2->setVisible(m_option2->isChecked());
    if (m_option2->isChecked()) m_label2->setText(settlementCustomerName(m_db, m_combo1->currentText()));
}

SettlementFilter Postingpiutang::filter() const {
    SettlementFilter f;
    // Customer is the fallback when none of the other three options is checked. Every field is
    // filled whatever the kind, and the kind decides which fields are used.
    f.kind = m_option1->isChecked()   ? SettlementFilter::Kind::All
             : m_option3->isChecked() ? SettlementFilter::Kind::Salesman
             : m_option4->isChecked() ? SettlementFilter::Kind::Dates
                                      : SettlementFilter::Kind::Customer;
    f.customer = m_combo1->currentText();
    f.salesman = m_combo2->currentText();
    f.from = m_from->date();
    f.to = m_to->date();
    return f;
}

void Postingpiutang::refreshSalesmen() {
    // Runs at most once per screen. m_salesmenDone is set only after a successful refresh, so a
    // failed refresh is tried again on the next load with the customer option.
    if (m_salesmenDone) return;
    m_label10->setVisible(true);
    m_progress->setVisible(true);
    m_progress->setValue(0);
    const bool ok = guarded([&] {
        // The bar's maximum follows the total that the refresh reports with each step.
        refreshReceivableSalesmen(m_db, [this](int done, int total) {
            m_progress->setMaximum(total);
            m_progress->setValue(done);
        });
    });
    m_label10->setVisible(false);
    m_progress->setVisible(false);
    if (!ok) return;
    m_salesmenDone = true;
    m_combo2->clear();
    guarded([&] { m_combo2->addItems(salesmenOfOpenReceivables(m_db)); });
}

void Postingpiutang::tampilkan() {
    // A new load restarts the remark search from the top.
    m_searchState.reset();
    m_search->clear();
    if (m_option2->isChecked()) refreshSalesmen();
    const SettlementFilter f = filter();
    std::vector<SettlementRow> rows;
    m_progress->setVisible(true);
    // On failure, the list keeps its rows and m_filterText keeps the text of the previous load.
    const bool ok = guarded([&] { rows = fillSettlementList(m_db, m_userId, f); });
    m_progress->setVisible(false);
    if (!ok) return;
    // Kept for cetakRekap, which passes it to recapSettlement with the selection.
    m_filterText = settlementFilterText(f);
    showRows(rows);
}

void Postingpiutang::showRows(const std::vector<SettlementRow>& rows) {
    m_filling = true;
    m_list->clear();
    // Sorting is off while items go in, so they keep the order the query gave. m_sort.reset below
    // forgets the previous sort column.
    m_list->setSortingEnabled(false);
    // At least 1, because a 0-to-0 range makes QProgressBar show a busy bar when there are no
    // rows.
    m_progress->setMaximum(std::max<int>(1, static_cast<int>(rows.size())));
    QList<QTreeWidgetItem*> items;
    for (const SettlementRow& r : rows) {
        auto* item = new SettlementItemRow;
        item->setText(SettleColId, QString::number(r.id));
        item->setData(SettleColId, Qt::UserRole, r.id);
        item->setText(SettleColTanggal, settlementDate(r.tanggal));
        item->setText(SettleColRef, r.noRef);
        item->setText(SettleColNama, r.nama);
        item->setText(SettleColKet, r.keterangan);
        // debet, kredit and sisa fill the Piutang, Dibayar and Sisa columns in that order. Each
        // cell keeps its double for sorting and for summing.
        const double amounts[] = {r.debet, r.kredit, r.sisa};
        int c = SettleColPiutang;
        for (double a : amounts) {
            item->setText(c, formatStandard(a));
            item->setData(c, kSettleAmount, a);
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            ++c;
        }
        item->setText(SettleColJtTempo, settlementDate(r.jatuhTempo));
        item->setText(SettleColNomor, r.nomor);
        item->setText(SettleColKode, r.kode);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Every loaded row starts ticked.
        item->setCheckState(SettleColId, Qt::Checked);
        items << item;
        m_progress->setValue(static_cast<int>(items.size()));
    }
    // All rows are added in one call. itemChanged is still ignored here because m_filling is still
    // set.
    m_list->addTopLevelItems(items);
    m_filling = false;
    m_sort.reset();
    recount();
}

void Postingpiutang::pilihSemua(bool on) {
    m_filling = true;
    // m_filling blocks one recount per row; the single recount after it covers them all.
    tickAllRows(m_list, SettleColId, on);
    m_filling = false;
    recount();
}

void Postingpiutang::recount() {
    // Sums the amount role of the Sisa column over the ticked rows and counts those rows.
    const TickedSum sum = tickedSum(m_list, SettleColId, SettleColSisa, kSettleAmount);
    m_total->setText(formatStandard(sum.total));
    m_count->setText(QString::number(sum.count));
}

void Postingpiutang::sortBy(int column) {
    if (column < 0 || column >= SettleColumns) return;
    m_sort.sortBy(m_list, column);
    // A sort moves rows, so the search forgets the row it last found.
    m_searchState.forgetRow();
}

// The remark search: a case-sensitive part of "Keterangan"; Enter with the
// same text goes on after the row last found.
void Postingpiutang::cari() {
    if (m_list->topLevelItemCount() == 0) return;
    // A negative result means no row matched.
    const int found = m_searchState.next(m_list, SettleColKet, m_search->text(), Qt::CaseSensitive);
    if (found < 0) {
        showMessage(settlement_message::NotFound);
        return;
    }
    QTreeWidgetItem* item = m_list->topLevelItem(found);
    m_list->setCurrentItem(item, SettleColId);
    m_list->scrollToItem(item);
    m_list->setFocus();
}

void Postingpiutang::cetakRekap() {
    if (m_list->topLevelItemCount() == 0) {
        showMessage(settlement_message::NoData);
        return;
    }
    // A set of the ticked item numbers, so the same number ticked twice counts once.
    QSet<QString> ticked;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (item->checkState(SettleColId) == Qt::Checked) ticked.insert(item->text(SettleColNomor));
    }
    // A second recap reprints the selection it already keeps.
    if (!m_posting->isEnabled()) {
        // The posting button doubles as the state flag: off means no selection has been built
        // since the list was last unlocked.
        if (!guarded([&] { m_selection = recapSettlement(m_db, m_userId, ticked, m_postingDate, m_filterText); }))
            return;
    }
    guarded([&] {
        report::DocumentPrint p = settlementRecap(m_db, m_selection, clock::today());
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    });
    // The list, the filter and select-all are locked so the ticks cannot drift from m_selection
    // before posting.
    m_posting->setEnabled(true);
    m_list->setEnabled(false);
    m_frame2->setEnabled(false);
    m_check1->setEnabled(false);
}

void Postingpiutang::posting() {
    // No account chosen: named, the keys to its picker (the boxes only show
    // what is picked).
    auto* pickAccount = findChild<QPushButton*>(QStringLiteral("Command4"));
    if (!guarded(
            [&] {
                if (m_kode->text().trimmed().isEmpty() || m_nama->text().trimmed().isEmpty())
                    refuseEmptyBox(QStringLiteral("Perkiraan"));
            },
            keysToRefusedBox({{QStringLiteral("Perkiraan"), pickAccount}})))
        return;
    // Nothing is saved unless the user confirms.
    if (!askDestructive(settlement_message::Confirm, QStringLiteral("PESAN"))) return;
    m_progress->setVisible(true);
    m_progress->setMaximum(0);  // busy while the one save runs
    SettledReceivables done;
    // Records that the failure was a ValidationError. The exception is rethrown so that guarded
    // still reports the failure.
    bool stale = false;
    const bool ok = guarded([&] {
        try {
            done = settleReceivables(m_db, m_selection, {m_kode->text().trimmed(), m_nama->text(), QString()});
        } catch (const ValidationError&) {
            stale = true;
            throw;
        }
    });
    // Setting the maximum back to 1 ends the busy display before the bar is hidden.
    m_progress->setMaximum(1);
    m_progress->setValue(1);
    m_progress->setVisible(false);
    if (!ok) {
        // Items changed since the recap: the list is open again for a new one.
        if (stale) {
            m_posting->setEnabled(false);
            m_list->setEnabled(true);
            m_frame2->setEnabled(true);
            m_check1->setEnabled(true);
        }
        return;
    }
    // After a successful posting, recap and posting stay off and the list and filter stay locked,
    // which leaves only export and close.
    m_rekap->setEnabled(false);
    m_posting->setEnabled(false);
    markTypedClean(this);  // what was typed is posted
    showNextNumber();
    findChild<QPushButton*>(QStringLiteral("Command1"))->setFocus();
    showMessage(settlement_message::Done, pesan());
}

void Postingpiutang::exportList() {
    const int rows = m_list->topLevelItemCount();
    const std::optional<bool> autoFormat = askSpreadsheetExport(rows);
    // No answer cancels the export. Otherwise the value picks the sheet's formatting.
    if (!autoFormat) return;
    std::vector<SettlementRow> all;
    guarded([&] { all = settlementRows(m_db, m_userId); });
    QHash<QString, SettlementRow> byNomor;
    for (const SettlementRow& r : all) byNomor.insert(r.nomor, r);
    std::vector<SettlementRow> inOrder;
    // Rows go out in on-screen order, including after a sort, matched by item number against the
    // rows read again for this user. A number not found gives a default SettlementRow, as
    // QHash::value does.
    for (int i = 0; i < rows; ++i) inOrder.push_back(byNomor.value(m_list->topLevelItem(i)->text(SettleColNomor)));
    guarded([&] { exportToSpreadsheet(settlementSheet(inOrder, *autoFormat), QStringLiteral("DaftarPiutang")); });
}

}  // namespace bx
