/*
 * Lists the active jobs page by page in a MasterPicker set up by jobPickerSpec, and hands the
 * highlighted job's code and name to one caller's callback. showJobPicker builds a picker, binds
 * it to a pick button and a callback, and shows it. bind must come before any pick, since handOver
 * refuses while no callback is held. Each page comes from the closure that reader returns, which
 * asks pickerJobs for the rows after the last row's code. showChosen copies the highlighted row
 * into the code and name boxes and enables the bound button only while a row is highlighted.
 */
#include "production/ui/djob.h"

#include "platform/messages.h"
#include "platform/ui/column_fit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_host.h"
#include "production/job_prints.h"
#include "production/jobs.h"
#include "production/ui/job_heading.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace bx {
namespace {

MasterPicker::Spec jobPickerSpec() {
    MasterPicker::Spec s;
    s.objectName = QStringLiteral("DJob");
    s.title = QStringLiteral("Daftar Job");
    s.searchBox = QStringLiteral("Text2");
    s.searchHint = QStringLiteral("Tulis yang dicari");
    s.startButton = QStringLiteral("Command2");
    s.nameOption = QStringLiteral("Berdasarkan Nama");
    s.codeOption = QStringLiteral("Berdasarkan Kode");
    s.searchFrame = QStringLiteral("Mencari Data");
    s.newButton = QStringLiteral("cmdisi");
    s.newShown = false;
    s.pickButtons = DJob::pickButtonNames();
    s.enterOrder = {QStringLiteral("CmdPilihCos"), QStringLiteral("CmdPilihKas"), QStringLiteral("CmdPilihBank")};
    s.columns = {{QString()},
                 {QStringLiteral("Kode")},
                 {QStringLiteral("Job / Project")},
                 {QStringLiteral("Pelanggan")},
                 {QStringLiteral("Pengg.Jawab")},
                 {QStringLiteral("Mulai")},
                 {QStringLiteral("Sampai")}};
    s.shadeLimit = 0;
    return s;
}

}  // namespace

// Built once, on the first call, and shared by every picker; the spec takes it as its list of pick
// buttons.
const QStringList& DJob::pickButtonNames() {
    static const QStringList all{QStringLiteral("CmdPilihCos"), QStringLiteral("CmdPilihKas"),
                                 QStringLiteral("CmdPilihBank"), QStringLiteral("cmdPilihHtg")};
    return all;
}

// The heading goes first and the row of chosen code and name boxes goes at position two of the
// base's column. With any other top layout neither is added, though addChosenBoxes still makes the
// boxes.
DJob::DJob(Database& db, QWidget* parent) : MasterPicker(db, jobPickerSpec(), parent) {
    auto* heading = jobHeading(this, QStringLiteral("Daftar Pekerjaan (Job)"));
    auto* chosen = new QHBoxLayout;
    addChosenBoxes(QStringLiteral("Text3"), true);
    chosen->addWidget(m_code, 1);
    chosen->addWidget(m_name, 3);
    if (auto* column = qobject_cast<QVBoxLayout*>(layout())) {
        column->insertWidget(0, heading);
        column->insertLayout(2, chosen);
    }
    // Room for a job's name, its customer and the person in charge as a shop
    // writes them ("Parsel Sembako Imlek 50 paket", "Koperasi Karyawan
    // Sejahtera"), within the main window.
    setWidthsTwips({0, 1100, 3600, 3000, 2400, 1000, 1000});
    // The job's code and its dates show whole, and so does every heading.
    fitColumns(list(), {{1, columns::documentNumber()}, {5, columns::date()}, {6, columns::date()}});
    fitHeadings(list());
    // The list is at least as wide as all its columns together, so no column is cut off at the
    // start.
    list()->setMinimumWidth(columnsWidth(list()));
    fill();
}

// A null callback, or a button the base will not bind, leaves the picker unbound and returns
// false. On success the current row is shown again, so the newly bound button gets its enabled
// state at once.
bool DJob::bind(const QString& button, HandBack handBack) {
    if (!handBack || !bindButton(button)) return false;
    m_handBack = std::move(handBack);
    showChosen(currentRow());
    return true;
}

// Listing all ignores the typed text and passes an empty search in its place; byCode picks the
// column that is searched.
PickerListModel::PageReader DJob::reader(By by, const QString& text) {
    Database* db = &m_db;
    const bool byCode = by == By::Code;
    const QString search = by == By::All ? QString() : text;
    return [db, byCode, search](const PickerListModel::Row* last, int limit) {
        std::optional<QString> after;
        // Paging is by code: the next page starts after the code in column one of the last row
        // shown, and the first page has no such code.
        if (last) after = (*last)[1];
        std::vector<PickerListModel::Row> rows;
        // Column zero carries the id, which its zero width hides; both dates are written by
        // jobDateText.
        for (const Job& j : pickerJobs(*db, byCode, search, after, limit))
            rows.push_back({QString::number(j.id), j.kode, j.nama, j.nmpelanggan, j.tjawab, jobDateText(j.tanggalmulai),
                            jobDateText(j.tanggalsampai)});
        return rows;
    };
}

// With no row the boxes keep what they last showed, and only the pick button changes: on for a
// row, off for none.
void DJob::showChosen(const PickerListModel::Row* row) {
    if (row) {
        m_code->setText((*row)[1]);
        m_name->setText((*row)[2]);
    }
    // Nothing to hand back from an empty list.
    if (!boundButton().isEmpty())
        if (auto* pick = findChild<QPushButton*>(boundButton())) pick->setEnabled(row != nullptr);
}

bool DJob::handOver(const PickerListModel::Row& row) {
    if (!m_handBack) return false;
    std::optional<Job> job;
    // The job is read again as active by the row's code. One finished since the list was filled
    // yields no job and a warning; a failing read returns false and hands nothing back.
    if (!guarded([&] { job = readJob(m_db, JobStatus::Active, row[1]); })) return false;
    if (!job) {
        showMessage(QStringLiteral("Job %1 sudah tidak aktif lagi, silahkan pilih yang lain !").arg(row[1].trimmed()),
                    QStringLiteral("Pesan"), MessageIcon::Warning);
        return false;
    }
    // A local copy is called, so the call still runs whole if the callback rebinds this picker and
    // replaces m_handBack.
    const HandBack handBack = m_handBack;
    handBack(job->kode, job->nama);
    return true;
}

DJob* showJobPicker(Database& db, const QString& button, DJob::HandBack handBack) {
    auto* picker = new DJob(db);
    picker->bind(button, std::move(handBack));
    showChildWindow(picker);
    picker->list()->setFocus();
    return picker;
}

}  // namespace bx
