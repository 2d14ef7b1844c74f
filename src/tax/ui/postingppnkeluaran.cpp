/*
 * Lists sales that carry VAT, lets the clerk tick which to send, and writes the ticked ones either
 * as Coretax XML or as the old e-Faktur CSV; it also lets the clerk enter the tax office's invoice
 * numbers. The constructor builds the screen section by section, wires the signals and then sets
 * the opening state. tampilkan fills m_list, and proses sends the ticks either through
 * prosesCoretax (a chain of steps, any of which can stop the export) or through prosesEfaktur
 * (serial checks, build, questions, issue). m_filling is set while code changes ticks, so that
 * itemChanged does not recount row by row, and m_steps drives the bar and "Batal" around each long
 * step. An export left interrupted is dealt with as the screen opens and again before every
 * proses.
 */
#include "tax/ui/postingppnkeluaran.h"

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/ticked_list.h"
#include "platform/ui/widgets.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"
#include "tax/ppn_tax_numbers.h"
#include "tax/ui/ppn_tax_number_entry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// Column order must match the header labels and the widths in buildList and the text list built in
// tampilkan; PpnColCount sizes the widths array.
enum PpnCol {
    PpnColNo,
    PpnColTanggal,
    PpnColNomor,
    PpnColFaktur,  // the tax office's number, beside the sale's own
    PpnColKode,
    PpnColNama,
    PpnColTotal,
    PpnColKredit,
    PpnColPpn,
    PpnColCara,
    PpnColKet,
    PpnColStatus,  // the faktur's state: "dibatalkan di Coretax", "diretur seluruhnya", "diganti", ...
    PpnColDiekspor,
    PpnColCount
};

// The value a column sorts by, where its text would sort wrongly: the row
// number, the date ("dd/MM/yyyy" would put the day first) and the amounts
// ("1,000.00" before "200.00").
constexpr int kSortKey = Qt::UserRole + 1;

// The column "Diekspor": "12/03/2026 10:15 faktur_pajak_2026-02.xml (AD)".
QString markShown(const QDateTime& when, const QString& file, const QString& user) {
    // Only the file's name is shown, without its folder.
    return QStringLiteral("%1 %2 (%3)")
        .arg(when.toString(QStringLiteral("dd/MM/yyyy HH:mm")), QFileInfo(file).fileName(), user);
}

// A row sorts by the kSortKey value of the sorted column when both rows have one. Columns that
// have none, such as Nomor or Nama, compare their text without regard to case.
class PpnSaleRowItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        // With no tree to ask, the row-number column is used.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(column, kSortKey);
        const QVariant b = other.data(column, kSortKey);
        if (a.isValid() && b.isValid()) {
            // A string key compares as text. Any other key compares as a number, so 200.00 sorts
            // before 1,000.00.
            if (a.typeId() == QMetaType::QString) return a.toString() < b.toString();
            return a.toDouble() < b.toDouble();
        }
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

// Shown by prosesEfaktur when the serial box or the count box does not parse.
const QString kSerialRefused = QStringLiteral("Nomor Seri Faktur Pajak harus bilangan bulat, paling banyak 13 angka.");
const QString kCountRefused = QStringLiteral("Jml NSFP harus bilangan bulat, paling banyak 13 angka.");

// The notes of an export as one message: the first ones, then how many more.
QString listed(const QStringList& notes) {
    // With 20 notes, 15 are listed, followed by "... dan 5 catatan lainnya.".
    constexpr int kShown = 15;
    QStringList shown = notes.mid(0, kShown);
    if (notes.size() > kShown)
        shown << QStringLiteral("... dan %1 catatan lainnya.").arg(QString::number(notes.size() - kShown));
    return shown.join(QLatin1Char('\n'));
}

}  // namespace

// The order matters. buildTaxNumberActions, run from openAsStarted, places its row just below
// m_list by the list's index in the layout, and it rethreads the tab chain that orderTabs has
// already set.
Postingppnkeluaran::Postingppnkeluaran(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("postingppnkeluaran"));
    setWindowTitle(QStringLiteral("Export Faktur Pajak Keluaran"));
    auto* layout = new QVBoxLayout(this);
    buildPeriod(layout);
    buildList(layout);
    buildTotals(layout);
    buildFileChoice(layout);
    buildSerialsAndActions(layout);
    orderTabs();
    connectActions();
    openAsStarted(layout);
}

// "Periode": which sales "Tampilkan" lists, with the bar and "Batal" of long work.
void Postingppnkeluaran::buildPeriod(QVBoxLayout* layout) {
    // The bar stays hidden until work runs, and m_steps drives both the bar and "Batal" for the
    // long Coretax steps.
    auto* range = new QGroupBox(QStringLiteral("Periode"), this);
    auto* rangeRow = new QHBoxLayout(range);
    m_belum = new QRadioButton(QStringLiteral("&Belum diekspor"), range);
    m_belum->setObjectName(QStringLiteral("optBelum"));
    m_semua = new QRadioButton(QStringLiteral("Se&mua "), range);
    m_semua->setObjectName(QStringLiteral("Option1"));
    m_dari = new QRadioButton(QStringLiteral("&Dari"), range);
    m_dari->setObjectName(QStringLiteral("Option4"));
    m_from = datePicker(range, "DTPicker2");
    m_to = datePicker(range, "DTPicker3");
    m_tampilkan = button(range, "Command6", QStringLiteral("Tampilkan"));
    m_progress = new QProgressBar(range);
    m_progress->setObjectName(QStringLiteral("P1"));
    m_progress->setVisible(false);
    m_cancel = button(range, "cmdbatal", QStringLiteral("Bata&l"));
    // The bar and the Batal button must already exist when the step driver is created, since it is
    // given both.
    m_steps = std::make_unique<StepProgress>(m_progress, m_cancel);
    rangeRow->addWidget(m_belum);
    rangeRow->addWidget(m_semua);
    rangeRow->addWidget(m_dari);
    rangeRow->addWidget(m_from);
    rangeRow->addWidget(new QLabel(QStringLiteral("Sampai"), range));
    rangeRow->addWidget(m_to);
    rangeRow->addWidget(m_tampilkan);
    rangeRow->addWidget(m_progress, 1);
    rangeRow->addWidget(m_cancel);
    rangeRow->addStretch(1);
    layout->addWidget(range);
}

// The sales listed, each with its tick.
void Postingppnkeluaran::buildList(QVBoxLayout* layout) {
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels(
        {QString(), QStringLiteral("Tanggal"), QStringLiteral("Nomor"), QStringLiteral("No. Faktur Pajak"),
         QStringLiteral("Kode Pelanggan"), QStringLiteral("Nama Pelanggan"), QStringLiteral("Total Penjualan"),
         QStringLiteral("Kredit"), QStringLiteral("PPN"), QStringLiteral("Cara Bayar"), QStringLiteral("Keterangan"),
         QStringLiteral("Status Faktur"), QStringLiteral("Diekspor")});
    // One width per column, 13 in all; tampilkan keeps these as the least width of each column.
    const int widths[PpnColCount] = {50, 85, 105, 130, 100, 165, 105, 95, 90, 75, 80, 110, 150};
    for (int c = 0; c < PpnColCount; ++c) m_list->setColumnWidth(c, widths[c]);
    for (int c : {PpnColTotal, PpnColKredit, PpnColPpn}) m_list->headerItem()->setTextAlignment(c, Qt::AlignRight);
    m_list->header()->setSectionsClickable(true);
    // Sorting is not enabled on the tree itself. Header clicks reach sortBy instead, and the
    // indicator is hidden until a sort is chosen.
    m_list->header()->setSortIndicatorShown(false);
    layout->addWidget(m_list, 1);
}

// Under the list: "Pilih Semua", "Cari Data :" and the ticked rows' total and count.
void Postingppnkeluaran::buildTotals(QVBoxLayout* layout) {
    auto* below = new QGridLayout;
    m_all = new QCheckBox(QStringLiteral("Pilih Semua"), this);
    m_all->setObjectName(QStringLiteral("Check1"));
    m_search = box(this, "Text5");
    m_search->setProperty("bxOwnEnter", true);
    m_total = box(this, "Text1", formatStandard(0));
    m_count = box(this, "Text3", QStringLiteral("0"));
    // These two boxes only show what recount writes: they cannot be typed into or reached by Tab.
    for (QLineEdit* e : {m_total, m_count}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
    }
    below->addWidget(m_all, 0, 0);
    below->addWidget(new QLabel(QStringLiteral("Cari Data :"), this), 0, 1);
    below->addWidget(m_search, 0, 2);
    below->addWidget(new QLabel(QStringLiteral("Total :"), this), 0, 4);
    below->addWidget(m_total, 0, 5);
    below->addWidget(new QLabel(QStringLiteral("Transaksi"), this), 0, 6);
    below->addWidget(m_count, 0, 7);
    below->setColumnStretch(3, 1);
    layout->addLayout(below);
}

// "Jenis File": the Coretax XML or the old e-Faktur file.
void Postingppnkeluaran::buildFileChoice(QVBoxLayout* layout) {
    auto* output = new QGroupBox(QStringLiteral("Jenis File"), this);
    auto* outputRow = new QHBoxLayout(output);
    m_coretax = new QRadioButton(QStringLiteral("Coretax (&XML)"), output);
    m_coretax->setObjectName(QStringLiteral("optCoretax"));
    m_efaktur = new QRadioButton(QStringLiteral("&e-Faktur lama (CSV)"), output);
    m_efaktur->setObjectName(QStringLiteral("optEfaktur"));
    outputRow->addWidget(m_coretax);
    outputRow->addWidget(m_efaktur);
    outputRow->addStretch(1);
    layout->addWidget(output);
}

// The old file's serial boxes with "Simpan", then "Proses" and "Keluar".
void Postingppnkeluaran::buildSerialsAndActions(QVBoxLayout* layout) {
    auto* serials = new QGroupBox(QStringLiteral("Khusus file e-Faktur lama (CSV)"), this);
    auto* serialRow = new QHBoxLayout(serials);
    m_serial = box(serials, "txtNoSeri");
    m_left = box(serials, "txt_jml");
    m_serial->setMaxLength(kSerialDigits);
    m_left->setMaxLength(kSerialDigits);
    m_serial->setMinimumWidth(140);
    m_simpan = button(serials, "cmd_simpan", QStringLiteral("Simpan"));
    serialRow->addWidget(new QLabel(QStringLiteral("Nomor Seri Faktur Pajak"), serials));
    serialRow->addWidget(m_serial);
    serialRow->addWidget(new QLabel(QStringLiteral("Jml NSFP"), serials));
    serialRow->addWidget(m_left);
    serialRow->addWidget(m_simpan);
    serialRow->addStretch(1);
    auto* actions = new QHBoxLayout;
    m_proses = button(this, "Command9", QStringLiteral("Proses"));
    m_keluar = button(this, "Command1", QStringLiteral("Keluar"));
    actions->addWidget(serials, 1);
    actions->addWidget(m_proses);
    actions->addWidget(m_keluar);
    layout->addLayout(actions);
}

// Each widget is chained to the next one, so these 16 widgets give 15 setTabOrder calls.
void Postingppnkeluaran::orderTabs() {
    const QList<QWidget*> order = {m_belum,  m_semua,   m_dari,    m_from,   m_to,   m_tampilkan, m_list,   m_all,
                                   m_search, m_coretax, m_efaktur, m_serial, m_left, m_simpan,    m_proses, m_keluar};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

void Postingppnkeluaran::connectActions() {
    // The date pickers are usable only under "Dari". openAsStarted disables them itself, because
    // ticking "Belum" there never toggles "Dari".
    connect(m_dari, &QRadioButton::toggled, this, [this](bool on) {
        m_from->setEnabled(on);
        m_to->setEnabled(on);
    });
    connect(m_tampilkan, &QPushButton::clicked, this, &Postingppnkeluaran::tampilkan);
    connect(m_all, &QCheckBox::clicked, this, &Postingppnkeluaran::pilihSemua);
    // Only a change in the tick column recounts, and only when code is not changing the ticks
    // itself.
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (!m_filling && column == PpnColNo) recount();
    });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &Postingppnkeluaran::sortBy);
    connect(m_search, &QLineEdit::returnPressed, this, &Postingppnkeluaran::cari);
    connect(m_simpan, &QPushButton::clicked, this, &Postingppnkeluaran::simpan);
    connect(m_proses, &QPushButton::clicked, this, &Postingppnkeluaran::proses);
    connect(m_keluar, &QPushButton::clicked, this, &QWidget::close);
}

// The screen as it opens: the Coretax file, the sales not yet exported, the
// serials where the last export left them.
void Postingppnkeluaran::openAsStarted(QVBoxLayout* layout) {
    // The radios are set after connectActions, so their toggled signals are already connected.
    m_coretax->setChecked(true);
    // The sales no export has written yet: what the next file is made of.
    m_belum->setChecked(true);
    m_from->setEnabled(false);
    m_to->setEnabled(false);
    // The serials go on from where the last export left them.
    guarded([&] {
        const PpnSerials s = readPpnSerials(m_db);
        m_serial->setText(s.next);
        m_left->setText(s.left);
    });
    buildTaxNumberActions(layout);
    installEnterAsTab(this);
    // How many serial numbers are left is a number; the serial itself is a
    // code of digits (its leading zeros are part of it), not a number.
    makeNumberBox(m_left, NumberKind::Whole);
    m_serial->setProperty("bxDigitCode", true);
    // The period and the search only pick what the list shows: the serials
    // and the ticks are what closing would drop.
    for (QWidget* w : {static_cast<QWidget*>(m_from), static_cast<QWidget*>(m_to), static_cast<QWidget*>(m_search)})
        notTypedData(w);
    m_tampilkan->setFocus();
    // What an export a crash interrupted left is told, and mended, as the
    // screen opens (once it is on the screen).
    QTimer::singleShot(0, this, [this] { selesaikanEksporTerhenti(); });
}

// Returns false only when reading or recovering fails; it returns true when nothing was
// interrupted. Each export is either asked about (asks()) or just told, and its recovery defaults
// to PutBack; only "Ya" chooses MarkNew. The loop stops at the first failure, leaving the
// remaining exports for the next call.
bool Postingppnkeluaran::selesaikanEksporTerhenti() {
    std::vector<CoretaxInterrupted> interrupted;
    if (!guarded([&] { interrupted = interruptedCoretaxExports(m_db); })) return false;
    for (const CoretaxInterrupted& e : interrupted) {
        CoretaxRecovery choice = CoretaxRecovery::PutBack;
        const QString text = coretaxInterruptedText(e);
        if (e.asks()) {
            // "Tidak", the default, puts back what the folder held before.
            if (askDestructive(text, QStringLiteral("Peringatan"), MessageIcon::Warning))
                choice = CoretaxRecovery::MarkNew;
        } else {
            showMessage(text, QStringLiteral("Peringatan"), MessageIcon::Warning);
        }
        QString done;
        if (!guarded([&] { done = recoverCoretaxExport(m_db, e, choice); })) return false;
        showMessage(done);
    }
    // Recovery can change the export marks and numbers, so rows already listed are brought up to
    // date in place.
    if (!interrupted.empty() && m_list->topLevelItemCount() > 0) refreshMarksShown();
    return true;
}

// Starting a new listing drops the search and the chosen sort. If reading the sales fails, the
// list keeps what it showed.
void Postingppnkeluaran::tampilkan() {
    m_searchState.reset();
    m_search->clear();
    std::vector<PpnListRow> rows;
    const bool ranged = m_dari->isChecked();
    const bool notExported = m_belum->isChecked();
    if (!guarded([&] {
            // "Dari" reads by the two dates without the not-exported filter. Otherwise there is no
            // date range, and the "Belum" radio decides whether only sales not yet exported are
            // read.
            rows = ranged ? listPpnSales(m_db, m_from->date(), m_to->date())
                          : listPpnSales(m_db, std::nullopt, std::nullopt, notExported);
        }))
        return;
    m_filling = true;
    m_list->clear();
    m_sort.reset();
    m_list->header()->setSortIndicatorShown(false);
    m_progress->setRange(0, int(rows.size()));
    m_progress->setValue(0);
    m_progress->setVisible(true);
    // The rows are gathered first and added to the tree in one call.
    QList<QTreeWidgetItem*> items;
    int number = 0;
    bool anyTicked = false;
    for (const PpnListRow& r : rows) {
        ++number;
        auto* item = new PpnSaleRowItem(QStringList{
            QString::number(number), showDate(r.tanggal), r.nomor, r.noFakturPajak, r.kodePelanggan, r.pelanggan,
            formatStandard(r.totals), formatStandard(r.piutang), formatStandard(r.ppn), r.caraBayar, r.keterangan,
            r.fakturState, r.diekspor.isValid() ? markShown(r.diekspor, r.eksporFile, r.eksporUser) : QString()});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Ticked when still to be sent: as the list first shows and as it
        // shows again after an export, a sale just sent is not offered again.
        item->setCheckState(PpnColNo, r.offered ? Qt::Checked : Qt::Unchecked);
        anyTicked = anyTicked || r.offered;
        // The sort keys are the row number, the date's key and the raw amounts, so sorting does
        // not depend on the formatted text.
        item->setData(PpnColNo, kSortKey, number);
        item->setData(PpnColTanggal, kSortKey, isoDate(r.tanggal));
        item->setData(PpnColTotal, kSortKey, r.totals);
        item->setData(PpnColKredit, kSortKey, r.piutang);
        item->setData(PpnColPpn, kSortKey, r.ppn);
        for (int c : {PpnColTotal, PpnColKredit, PpnColPpn})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
        m_progress->setValue(number);
    }
    m_list->addTopLevelItems(items);
    // A column narrower than its longest name or amount widens to show it whole.
    for (int c = PpnColTanggal; c < PpnColCount; ++c) {
        const int designed = m_list->columnWidth(c);
        m_list->resizeColumnToContents(c);
        if (m_list->columnWidth(c) < designed) m_list->setColumnWidth(c, designed);
    }
    m_progress->setVisible(false);
    m_filling = false;
    // A current row is needed so that F2 and "No. Faktur Pajak..." have a sale to act on.
    if (!items.isEmpty()) m_list->setCurrentItem(items.first(), PpnColNo);
    // "Pilih Semua" clears the ticks given, or ticks every row where none is.
    m_all->setChecked(anyTicked);
    recount();
}

// Runs only on the clerk's click. Every row is ticked or unticked while m_filling holds off the
// per-row recount, and one recount follows.
void Postingppnkeluaran::pilihSemua(bool on) {
    m_filling = true;
    tickAllRows(m_list, PpnColNo, on);
    m_filling = false;
    recount();
}

// The total adds up the Total column's kSortKey amounts of the ticked rows, not their text. For
// example, ticked rows of 1,000.00 and 200.00 give 1,200.00 and 2.
void Postingppnkeluaran::recount() {
    const TickedSum sum = tickedSum(m_list, PpnColNo, PpnColTotal, kSortKey);
    m_total->setText(formatStandard(sum.total));
    m_count->setText(QString::number(sum.count));
}

// Clicks outside the columns are ignored. After a sort, the search forgets its last row, since the
// rows have moved.
void Postingppnkeluaran::sortBy(int column) {
    if (column < 0 || column >= PpnColCount) return;
    m_sort.sortBy(m_list, column);
    m_searchState.forgetRow();
}

void Postingppnkeluaran::cari() {
    const int rows = m_list->topLevelItemCount();
    if (rows == 0) return;
    // Searches the customer-name column from where the last search stopped, ignoring case.
    const int found = m_searchState.next(m_list, PpnColNama, m_search->text(), Qt::CaseInsensitive);
    if (found >= 0) {
        QTreeWidgetItem* item = m_list->topLevelItem(found);
        m_list->setCurrentItem(item, PpnColNo);
        m_list->scrollToItem(item);
        m_list->setFocus();
        return;
    }
    // When the search began at the first row and found nothing, the last row is selected before
    // the message.
    if (m_searchState.startedAtFirst()) {
        QTreeWidgetItem* last = m_list->topLevelItem(rows - 1);
        m_list->setCurrentItem(last, PpnColNo);
        m_list->scrollToItem(last);
    }
    showMessage(QStringLiteral("Data tidak ditemukan"));
}

// A ValidationError shows its own text, title and icon, while any other AppError shows one general
// failure message. Nothing on screen changes when the save fails.
void Postingppnkeluaran::simpan() {
    try {
        savePpnSerials(m_db, m_serial->text(), m_left->text());
    } catch (const ValidationError& e) {
        showMessage(e.text(), e.title(), e.icon());
        return;
    } catch (const AppError&) {
        showMessage(QStringLiteral("Update data tidak berhasil!"), QStringLiteral("Pesan"), MessageIcon::Warning);
        return;
    }
    m_serial->setText(m_serial->text().trimmed());
    // Once saved, the count is shown as the number it parsed to, so "050" shows as "50"; the
    // serial keeps its digits and only loses spaces.
    m_left->setText(QString::number(*parseSerialNumber(m_left->text())));
    markTypedClean(this);  // stored: closing drops nothing
    showMessage(QStringLiteral(" Berhasil di simpan ... "));
}

// Covers every listed row in its current order, giving its Nomor and whether it is ticked.
std::vector<PpnListEntry> Postingppnkeluaran::entries() const {
    std::vector<PpnListEntry> out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        out.push_back({item->text(PpnColNomor), item->checkState(PpnColNo) == Qt::Checked, std::nullopt});
    }
    return out;
}

void Postingppnkeluaran::proses() {
    // What an interrupted Coretax export left is mended before any file is written.
    if (!selesaikanEksporTerhenti()) return;
    // Nothing is exported when nothing is listed, whichever file type is chosen.
    if (m_list->topLevelItemCount() == 0) {
        showMessage(QStringLiteral(" Tidak ada data...."));
        return;
    }
    if (m_efaktur->isChecked())
        prosesEfaktur();
    else
        prosesCoretax();
}

// Each step below can stop the export before any file is written. leftOut gathers, for the final
// message, every ticked sale that the file will not carry.
void Postingppnkeluaran::prosesCoretax() {
    std::vector<PpnListEntry> list = entries();
    if (std::none_of(list.begin(), list.end(), [](const PpnListEntry& e) { return e.ticked; })) {
        showMessage(QStringLiteral("Belum ada faktur yang dicentang."));
        return;
    }
    if (!askReturnedSaleLines(list)) return;
    CoretaxExport out;
    // The list is moved into the build and is not read again afterwards.
    if (!readCoretaxSales(std::move(list), out)) return;
    // What does not go into the file, named once it is written.
    QStringList leftOut;
    for (const CoretaxWithoutIdentity& w : out.withoutIdentity)
        leftOut << QStringLiteral("- %1 %2 (tanpa NPWP/NIK, DPP %3, PPN %4)")
                       .arg(w.nomor, w.pelanggan, formatStandard(w.total), formatStandard(w.ppn));
    for (const QString& n : out.notNeeded) leftOut << QStringLiteral("- %1 (%2)").arg(n, kNotNeededText);
    // When nothing is left to write, the message names what was left out and no file is asked for.
    if (out.invoices.empty()) {
        showMessage(QStringLiteral("Tidak ada faktur yang dapat ditulis. File tidak dibuat.\n\n"
                                   "Faktur berikut tidak dibuat di Coretax:\n%1")
                        .arg(listed(leftOut)),
                    QStringLiteral("Pesan"), MessageIcon::Warning);
        return;
    }
    CoretaxWriteOptions options;
    // The questions run in order, and the second runs only if the first lets the export go on; it
    // may also fill options with the sales to write again.
    if (!askAboutMismatches(out, leftOut) || !askAboutExportedBefore(out, options, leftOut)) return;
    const QString path = chooseCoretaxFile(out, options);
    // An empty path means the clerk stopped at the file dialog or at the replace question.
    if (!path.isEmpty()) writeCoretax(out, path, options, leftOut);
}

// Only the ticked sales' numbers are passed on for the question about returned lines.
bool Postingppnkeluaran::askReturnedSaleLines(const std::vector<PpnListEntry>& list) {
    QStringList ticked;
    for (const PpnListEntry& e : list)
        if (e.ticked) ticked << e.nomor;
    return askReturnedSaleLinesOf(m_db, ticked);
}

// The bar is ended whether or not the build succeeds. "Batal" shows up as out.stopped, and then no
// file is made.
bool Postingppnkeluaran::readCoretaxSales(std::vector<PpnListEntry> list, CoretaxExport& out) {
    m_steps->start();
    const bool built = guarded([&] { out = buildCoretaxExport(m_db, std::move(list), stepHeard()); });
    m_steps->end();
    if (!built) return false;
    if (out.stopped) {
        showMessage(QStringLiteral("Ekspor dibatalkan. Tidak ada file yang dibuat."));
        return false;
    }
    return true;
}

// Each progress report from the work goes to m_steps, and its answer is handed back to the work.
WorkSteps Postingppnkeluaran::stepHeard() {
    return [this](int done, int total) { return m_steps->step(done, total); };
}

// The amounts are held in hundredths, so 1234567 is shown as 12,345.67.
bool Postingppnkeluaran::askAboutMismatches(CoretaxExport& out, QStringList& leftOut) {
    if (out.mismatches.empty()) return true;
    QStringList named;
    for (const CoretaxMismatch& m : out.mismatches)
        named << QStringLiteral("- %1: PPN dicatat %2, PPN Coretax %3")
                     .arg(m.nomor, formatStandard(double(m.booked) / 100), formatStandard(double(m.computed) / 100));
    const QString text = QStringLiteral(
                             "PPN faktur berikut berbeda lebih dari Rp 1 dari PPN Coretax "
                             "(12% x 11/12 DPP):\n\n%1\n\n")
                             .arg(listed(named));
    // When every invoice differs, there is nothing to choose, so the export only stops.
    if (out.mismatches.size() == out.invoices.size()) {
        showMessage(text + QStringLiteral("Tidak ada faktur lain untuk ditulis. File tidak dibuat."),
                    QStringLiteral("Peringatan"), MessageIcon::Warning);
        return false;
    }
    if (ask(text + QStringLiteral("Ya: faktur tersebut tidak diikutkan, faktur lain ditulis.\n"
                                  "Tidak: berhenti, tidak ada file dibuat."),
            QStringLiteral("Peringatan"), AskButtons::YesNoDefaultNo, MessageIcon::Warning) != Answer::Yes)
        return false;
    // On "Ya", the differing sales are named in leftOut and then taken out of the export.
    for (const CoretaxMismatch& m : out.mismatches)
        leftOut << QStringLiteral("- %1 (PPN dicatat berbeda dari PPN Coretax)").arg(m.nomor);
    leaveOutMismatches(out);
    return true;
}

// A sale an earlier export wrote goes again only at the clerk's word. The
// marks of the sales to be written are read with the bar moving.
bool Postingppnkeluaran::askAboutExportedBefore(CoretaxExport& out, CoretaxWriteOptions& options,
                                                QStringList& leftOut) {
    std::vector<CoretaxMark> before;
    m_steps->start();
    const bool read = guarded([&] { before = coretaxExportedBefore(m_db, out, stepHeard()); });
    m_steps->end();
    if (!read) return false;
    // The marks come back without a stop flag, so "Batal" is read from m_steps itself.
    if (m_steps->cancelled()) {
        showMessage(QStringLiteral("Ekspor dibatalkan. Tidak ada file yang dibuat."));
        return false;
    }
    if (before.empty()) return true;
    QStringList nomors;
    nomors.reserve(qsizetype(before.size()));
    for (const CoretaxMark& m : before) nomors << m.nomor;
    // "Ya" keeps these sales and records them in options.exportAgain; "Tidak" takes them out and
    // names each of them in leftOut.
    if (askDestructive(coretaxExportAgainQuestion(before), QStringLiteral("Peringatan"), MessageIcon::Warning)) {
        options.exportAgain = nomors;
    } else {
        leaveOutSales(out, nomors);
        for (const QString& n : nomors) leftOut << QStringLiteral("- %1 (sudah pernah diekspor)").arg(n);
    }
    // When every remaining sale had been exported before and was taken out, no file is made.
    if (out.invoices.empty()) {
        showMessage(QStringLiteral("Tidak ada faktur lain untuk ditulis. File tidak dibuat."));
        return false;
    }
    return true;
}

// The file asked for; files of this name there now, replaced or (an earlier,
// longer set) removed, are named in one question before anything is
// written. Empty when the clerk stops.
QString Postingppnkeluaran::chooseCoretaxFile(const CoretaxExport& out, CoretaxWriteOptions& options) {
    const QString path = askSaveFile(QStringLiteral("Simpan File Faktur Pajak Coretax"), coretaxSuggestedName(out),
                                     QStringLiteral("XML Files (*.xml);;All Files (*)"), QDir::homePath(), false);
    if (path.isEmpty()) return {};
    // The invoice count is passed because an export can span several files.
    const CoretaxFilePlan plan = planCoretaxFiles(path, int(out.invoices.size()));
    if (plan.replaced.isEmpty() && plan.leftBeside.isEmpty()) return path;
    QStringList named;
    for (const QString& f : plan.replaced) named << QStringLiteral("- %1 (diganti)").arg(QDir::toNativeSeparators(f));
    for (const QString& f : plan.leftBeside)
        named << QStringLiteral("- %1 (dihapus: sisa file ekspor sebelumnya)").arg(QDir::toNativeSeparators(f));
    if (!askDestructive(
            QStringLiteral("File berikut sudah ada:\n\n%1\n\nGanti dan hapus file tersebut?").arg(listed(named)),
            QStringLiteral("Peringatan"), MessageIcon::Warning))
        return {};
    // Set only after the clerk agrees; when no file is in the way, this flag is left as it was.
    options.replaceConfirmed = true;
    return path;
}

// An empty list of files written means the work was cancelled, and then nothing is marked and no
// file is changed.
void Postingppnkeluaran::writeCoretax(const CoretaxExport& out, const QString& path, const CoretaxWriteOptions& options,
                                      const QStringList& leftOut) {
    QStringList written;
    m_steps->start();
    const bool ran = guarded([&] { written = writeCoretaxExport(m_db, out, path, options, stepHeard()); });
    m_steps->end();
    if (!ran) return;
    if (written.isEmpty()) {
        showMessage(
            QStringLiteral("Ekspor dibatalkan. Tidak ada file yang diubah dan tidak ada faktur yang "
                           "ditandai sudah diekspor."));
        return;
    }
    // With one file, its path is named. With several, the message gives the count and the cap of
    // invoices per file and lists every path.
    QString said = written.size() == 1
                       ? QStringLiteral("%1 faktur ditulis ke file:\n%2")
                             .arg(QString::number(out.invoices.size()), written.first())
                       : QStringLiteral("%1 faktur ditulis ke %2 file (paling banyak %3 faktur per file):\n%4")
                             .arg(QString::number(out.invoices.size()), QString::number(written.size()),
                                  QString::number(kCoretaxInvoicesPerFile), written.join(QLatin1Char('\n')));
    if (!leftOut.isEmpty())
        said += QStringLiteral("\n\n%1 faktur yang dicentang tidak diikutkan:\n%2")
                    .arg(QString::number(leftOut.size()), listed(leftOut));
    showMessage(said);
    // Listed again: the sales just written carry their mark, or (the list of
    // sales not yet exported) are gone from it.
    tampilkan();
}

// The serial and the count are checked first, and a box that does not parse gets the focus with
// its text selected.
void Postingppnkeluaran::prosesEfaktur() {
    const auto start = parseSerialNumber(m_serial->text());
    if (!start) {
        showMessage(kSerialRefused, QStringLiteral("Pesan"), MessageIcon::Warning);
        m_serial->setFocus();
        m_serial->selectAll();
        return;
    }
    const auto left = parseSerialNumber(m_left->text());
    if (!left) {
        showMessage(kCountRefused, QStringLiteral("Pesan"), MessageIcon::Warning);
        m_left->setFocus();
        m_left->selectAll();
        return;
    }
    PpnExport rowsOut;
    // The rows are read twice, once for the returned-lines question and once for the build, and
    // the build numbers them from the parsed serial.
    if (!askReturnedSaleLines(entries())) return;
    if (!guarded([&] { rowsOut = buildPpnExport(m_db, *start, entries()); })) return;

    // When the build needs more serials than the count left, the file is made only on "Ya", and
    // likewise when the build has notes.
    if (rowsOut.serialsUsed > *left &&
        ask(QStringLiteral("Nomor seri yang dibutuhkan (%1) melebihi sisa Jml NSFP (%2).\n"
                           "File tetap dibuat?")
                .arg(QString::number(rowsOut.serialsUsed), QString::number(*left)),
            QStringLiteral("Peringatan"), AskButtons::YesNoDefaultNo, MessageIcon::Warning) != Answer::Yes)
        return;
    if (!rowsOut.notes.isEmpty() &&
        ask(QStringLiteral("Perhatikan data berikut sebelum file dibuat:\n\n%1\n\nFile tetap dibuat?")
                .arg(listed(rowsOut.notes)),
            QStringLiteral("Peringatan"), AskButtons::YesNoDefaultNo, MessageIcon::Warning) != Answer::Yes)
        return;

    const QString path = askSaveFile(QStringLiteral("Simpan File PPN Keluaran"), QString(),
                                     QStringLiteral("CSV Files (*.csv);;All Files (*)"), QDir::homePath());
    if (path.isEmpty()) return;
    // The file, the serials it gives and the next start are one step: a file
    // is never left without its serials recorded, nor serials moved on without it.
    PpnSerials now;
    // The trimmed serial text and the parsed count are passed on. If this step fails, the boxes
    // keep their old values.
    if (!guarded([&] { now = issuePpnExport(m_db, rowsOut, m_serial->text().trimmed(), *left, path); })) return;
    // The boxes show where the next export starts and how many serials remain.
    m_serial->setText(now.next);
    m_left->setText(now.left);
    markTypedClean(this);  // exported: the serials moved on are stored
}

// ---- The tax office's numbers -------------------------------------------------

void Postingppnkeluaran::buildTaxNumberActions(QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    auto* type = button(this, "cmdNoFaktur", QStringLiteral("No. &Faktur Pajak..."),
                        QStringLiteral("Nomor Faktur Pajak dari Coretax untuk penjualan yang disorot (F2)"));
    auto* read = button(this, "cmdBacaCoretax", QStringLiteral("Baca Daftar &Coretax..."),
                        QStringLiteral("Nomor Faktur Pajak dari daftar Faktur Pajak Keluaran yang diunduh dari "
                                       "Coretax (.xlsx atau .csv)"));
    row->addWidget(type);
    row->addWidget(read);
    row->addStretch(1);
    // The row goes just below the list, and the tab chain becomes list, the two buttons, then
    // "Pilih Semua".
    layout->insertLayout(layout->indexOf(m_list) + 1, row);
    setTabOrder(m_list, type);
    setTabOrder(type, read);
    setTabOrder(read, m_all);
    connect(type, &QPushButton::clicked, this, &Postingppnkeluaran::ketikNoFaktur);
    connect(read, &QPushButton::clicked, this, &Postingppnkeluaran::bacaDaftarCoretax);
    // F2 on a row asks for its number, as the button does.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f2, &QShortcut::activated, this, &Postingppnkeluaran::ketikNoFaktur);
}

void Postingppnkeluaran::ketikNoFaktur() {
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item) {
        showMessage(QStringLiteral("Tampilkan daftarnya dan sorot penjualan yang diberi Nomor Faktur Pajak."));
        return;
    }
    // The dialog gets the highlighted sale's Nomor and its current number. The list is refreshed
    // only when the dialog reports a change.
    if (askSaleTaxNumber(this, m_db, item->text(PpnColNomor), item->text(PpnColFaktur))) refreshTaxNumbers();
    m_list->setFocus();
}

void Postingppnkeluaran::bacaDaftarCoretax() {
    if (readCoretaxTaxNumberList(this, m_db)) refreshTaxNumbers();
}

// Ticks are remembered by upper-cased Nomor, so "pj-01" and "PJ-01" match. The sort is copied
// before tampilkan resets it and is then applied again. A row that has no saved tick keeps the
// tick tampilkan gave it, and the current row is found again by its exact Nomor.
void Postingppnkeluaran::refreshTaxNumbers() {
    // Listed again under the same choice, so that a sale a list took back (or
    // numbered) comes in or goes; the ticks, the order and the row kept.
    QHash<QString, Qt::CheckState> ticks;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        ticks.insert(m_list->topLevelItem(i)->text(PpnColNomor).toUpper(),
                     m_list->topLevelItem(i)->checkState(PpnColNo));
    const QString current = m_list->currentItem() ? m_list->currentItem()->text(PpnColNomor) : QString();
    const ListSort sort = m_sort;
    tampilkan();
    m_sort = sort;
    m_sort.again(m_list);
    m_filling = true;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (const auto tick = ticks.constFind(item->text(PpnColNomor).toUpper()); tick != ticks.constEnd())
            item->setCheckState(PpnColNo, *tick);
        if (!current.isEmpty() && item->text(PpnColNomor) == current) m_list->setCurrentItem(item, PpnColNo);
    }
    m_filling = false;
    recount();
}

// Only the tax-number and "Diekspor" cells are rewritten, looked up by upper-cased Nomor. The
// ticks, the order and the rows themselves stay as they are, and if the reading fails the rows are
// left unchanged.
void Postingppnkeluaran::refreshMarksShown() {
    QStringList nomors;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) nomors << m_list->topLevelItem(i)->text(PpnColNomor);
    QHash<QString, QString> numbers;
    QHash<QString, CoretaxMark> marks;
    if (!guarded([&] {
            numbers = saleTaxNumbers(m_db, nomors);
            marks = coretaxMarks(m_db, nomors);
        }))
        return;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        const QString key = item->text(PpnColNomor).toUpper();
        item->setText(PpnColFaktur, numbers.value(key));
        // A cancelled invoice takes its mark off the sale.
        const auto mark = marks.constFind(key);
        item->setText(PpnColDiekspor,
                      mark == marks.constEnd() ? QString() : markShown(mark->waktu, mark->file, mark->userId));
    }
    // Only the tax-number column is widened to fit; no other column is resized.
    if (m_list->topLevelItemCount() > 0) m_list->resizeColumnToContents(PpnColFaktur);
}

}  // namespace bx
