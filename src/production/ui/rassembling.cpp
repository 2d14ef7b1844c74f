/*
 * Shows the stored recurring assembling templates and lets the user load one into an assembling
 * screen or delete it. The upper list holds one row per template from assemblingTemplates.
 * Choosing a row by click, activation or a change of the current item calls showTemplate, which
 * reads that template's header and lines and fills the detail grid, the number box and the total
 * box. Ambil and Hapus both act on the number in m_nomor, so they refuse until a template has been
 * shown. Ambil also needs setTarget to have been called first, and loadList resets both the list
 * and the shown detail.
 */
#include "production/ui/rassembling.h"

#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/list_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"
#include "production/assembling_templates.h"
#include "production/ui/produksi.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// Captions and widths of the detail grid, in the order showTemplate fills each row: row number,
// template number, code, name, quantity, unit, price and total.
const std::vector<ListColumn> kTemplateLineColumns = {
    {"No.", 0},      {"Nomor", 0},      {"Kode", 1650},  {"Nama Barang ", 3500},
    {"Jumlah", 900}, {"Satuan ", 1200}, {"Harga", 1500}, {"Total", 1600}};
// The grid is reset to this many rows on every clear, however many lines the shown template has.
constexpr int kTemplateGridRows = 200;

const QString kChooseFirst = QStringLiteral(" Pilih Data terlebih dahulu ... ");

}  // namespace

RAssembling::RAssembling(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("RAssembling"));
    setWindowTitle(QStringLiteral("Daftar Assembling Berulang (Recurring)"));
    // The widget is freed when it closes, and ambil relies on this to end the list after filling
    // its target.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    QLabel* heading = label(this, "Label1", QStringLiteral("Daftar Assembling Berulang"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    heading->setFont(font);
    layout->addWidget(heading);

    QGroupBox* searchFrame = group(this, "Frame1", QStringLiteral("Pencarian Data"));
    auto* searchRow = new QHBoxLayout(searchFrame);
    m_search = box(searchFrame, "Text2");
    searchRow->addWidget(new QLabel(QStringLiteral("Keterangan"), searchFrame));
    searchRow->addWidget(m_search, 1);
    layout->addWidget(searchFrame);

    layout->addWidget(new QLabel(QStringLiteral("Header"), this));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Nomor"), QStringLiteral("Keterangan"), QStringLiteral("Kode"),
                             QStringLiteral("Hasil"), QStringLiteral("Jumlah"), QStringLiteral("Satuan")});
    layout->addWidget(m_list, 1);

    layout->addWidget(new QLabel(QStringLiteral("Detail"), this));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->setVisible(false);
    layout->addWidget(m_grid, 1);

    auto* totalRow = new QHBoxLayout;
    m_nomor = box(this, "Text1", true);
    m_total = shownAmountBox(this, "txttotal");
    totalRow->addWidget(m_nomor);
    totalRow->addStretch(1);
    totalRow->addWidget(new QLabel(QStringLiteral("Total "), this));
    totalRow->addWidget(m_total);
    layout->addLayout(totalRow);

    auto* buttons = new QHBoxLayout;
    m_ambil = button(this, "Command1", QStringLiteral("&Ambil"));
    m_hapus = button(this, "Command2", QStringLiteral("&Hapus "));
    auto* keluar = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    buttons->addStretch(1);
    for (QPushButton* b : {m_ambil, m_hapus, keluar}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(m_search, &QLineEdit::returnPressed, this, &RAssembling::search);
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { showTemplate(item); });
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { showTemplate(item); });
    // Chosen by the arrow keys as well: the template shown is the one chosen.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { showTemplate(item); });
    connect(m_ambil, &QPushButton::clicked, this, &RAssembling::ambil);
    connect(m_hapus, &QPushButton::clicked, this, &RAssembling::hapus);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    escapeClicks(this, keluar);
    // This call comes last because it enables the two buttons and clears the grid and boxes
    // created above, so none of them may be null when it runs.
    loadList();
    m_search->setFocus();
}

// Reads the templates matching text (an empty text at opening) and rebuilds the list. When
// withUnit is false, the sixth column is left blank. If the read fails inside guarded, templates
// stays empty and the list is left cleared.
void RAssembling::fillList(bool withUnit, const QString& text) {
    std::vector<AssemblingTemplate> templates;
    guarded([&] { templates = assemblingTemplates(m_db, text); });
    m_list->clear();
    for (const AssemblingTemplate& t : templates)
        m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{
            t.nomor, t.keterangan, t.kode, t.nama, formatQuantity(t.jumlah), withUnit ? t.satuan : QString()}));
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
}

// Besides emptying the grid, this restores the fixed row count and the column layout. Because
// m_nomor ends up empty, Ambil and Hapus refuse until another template is shown.
void RAssembling::clearShown() {
    m_grid->clearContents();
    m_grid->setRowCount(kTemplateGridRows);
    setGridColumns(m_grid, kTemplateLineColumns);
    m_nomor->clear();
    m_total->clear();
}

void RAssembling::loadList() {
    fillList(true, {});
    // Both buttons are enabled only when at least one template exists. A search does not change
    // them, so they can stay enabled over an empty result.
    const bool any = m_list->topLevelItemCount() > 0;
    m_ambil->setEnabled(any);
    m_hapus->setEnabled(any);
    clearShown();
}

void RAssembling::search() {
    // The unit column stays empty in a search's results; the buttons keep
    // their state.
    fillList(false, m_search->text());
    // Emptying the box means that pressing Enter again lists with an empty text, as loadList does.
    m_search->clear();
}

void RAssembling::showTemplate(QTreeWidgetItem* item) {
    // A null item arrives through currentItemChanged when no row is current.
    if (!item) return;
    std::optional<AssemblingTemplate> header;
    std::vector<AssemblingLine> lines;
    // Header and lines are read in one guarded call. When it reports failure, the grid keeps
    // whatever template was shown before.
    if (!guarded([&] {
            header = assemblingTemplate(m_db, item->text(0));
            lines = assemblingTemplateLines(m_db, item->text(0));
        }))
        return;
    clearShown();
    // A number no longer stored leaves the grid and boxes empty after the clear above.
    if (!header) return;
    m_total->setText(formatStandard(header->total));
    m_nomor->setText(header->nomor);
    for (int i = 0; i < int(lines.size()); ++i) {
        const AssemblingLine& l = lines[size_t(i)];
        // Row i holds line i, numbered from 1. The last argument passes the quantity, price and
        // total columns (4, 6 and 7) to setGridRow.
        setGridRow(m_grid, i,
                   {QString::number(i + 1), header->nomor, l.kode, l.nama, formatQuantity(l.jumlah), l.satuan,
                    formatStandard(l.harga), formatStandard(l.total)},
                   {4, 6, 7});
    }
}

void RAssembling::ambil() {
    // Only showTemplate fills the number box, so an empty box means no template has been shown
    // since the last reset.
    if (m_nomor->text().trimmed().isEmpty()) {
        showMessage(kChooseFirst, {});
        return;
    }
    LoadedTemplate loaded;
    try {
        // Without a target, the runtime_error falls to the catch-all below and shows the general
        // failure message.
        if (!m_target) throw std::runtime_error("no assembling screen");
        loaded = loadAssemblingTemplate(m_db, m_nomor->text());
    } catch (const ValidationError& e) {
        // A material gone: the assembling screen stays readied and empty.
        m_target->baru();
        showMessage(e.text(), e.title(), e.icon());
        return;
    } catch (...) {
        showMessage(QStringLiteral(" Ada Kesalahan Proses Silahkan di ulangi"), {}, MessageIcon::Critical);
        return;
    }
    // This is reached only after a successful load. The target takes the loaded template, and
    // closing then deletes this list.
    m_target->fillFromTemplate(loaded);
    close();
}

void RAssembling::hapus() {
    if (m_nomor->text().trimmed().isEmpty()) {
        showMessage(kChooseFirst, {});
        return;
    }
    if (!askDestructive(QStringLiteral("Anda Ingin Menghapus data Recurring ini ?"), QStringLiteral("Konfirmasi")))
        return;
    // The template shown is the one deleted, header and lines alike.
    guarded([&] { deleteAssemblingTemplate(m_db, m_nomor->text()); });
    // The list is reloaded even when the delete failed inside guarded, so the shown template is
    // cleared either way.
    loadList();
}

}  // namespace bx
