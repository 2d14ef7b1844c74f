#include "platform/ui/report_preview.h"

#include "platform/messages.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/printing.h"
#include "platform/ui/report_render.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPagedPaintDevice>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace bx::report {
namespace {

// Screen dots per millimetre at 100 %.
constexpr double kScreenDotsPerMm = 96.0 / 25.4;

QHash<QString, QPointer<ReportPreview>>& openPreviews() {
    static QHash<QString, QPointer<ReportPreview>> previews;
    return previews;
}

// Whether a test holds the background layout (ReportPreview::LayoutHold).
bool layoutHeld = false;

// ReportPreview::m_wanted for the last page.
constexpr int kLastPage = std::numeric_limits<int>::max();
// How long the rest of a report waits for its first page to be painted.
constexpr int kReadUnpaintedMs = 100;

// The focus back on the field that asked for a preview, once the preview has
// gone and its screen is the one in front again (a screen the user brought
// to the front meanwhile keeps its own focus).
void returnFocusTo(QWidget* opener) {
    if (!opener->isVisible() || !opener->isEnabled()) return;
    for (QWidget* w = opener->parentWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            if (sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub) return;
            break;
        }
    opener->setFocus(Qt::OtherFocusReason);
}

// Whether Qt's print dialog may be accepted: it never lets Qt touch an output
// file that is a database file open now. Qt checks the file it is to print to
// as the dialog is accepted by opening it (to see whether it may write
// there), and closing it drops every lock SQLite holds on the file. Before
// that the name is held to the save question's rule, refused with the reason
// and the dialog left open.
bool mayPrintToFile(QDialog& dialog) {
    // The output file box of Qt's dialog, enabled when printing to a file.
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!file || !file->isEnabled() || file->text().trimmed().isEmpty() ||
        maySaveTo(file->text().trimmed(), QStringLiteral("Cetak")))
        return true;
    // The name refused is where the keys are, to be typed over.
    file->setFocus(Qt::OtherFocusReason);
    file->selectAll();
    return false;
}

}  // namespace

ReportPreview::ReportPreview() {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* bar = new QHBoxLayout;
    auto* print = button(this, QStringLiteral("cmdCetak"), QStringLiteral("&Cetak"));
    auto* pdf = button(this, QStringLiteral("cmdPdf"), QStringLiteral("Simpan &PDF"));
    m_first = button(this, QStringLiteral("cmdAwal"), QStringLiteral("|<"));
    m_prev = button(this, QStringLiteral("cmdSebelum"), QStringLiteral("<"));
    m_next = button(this, QStringLiteral("cmdBerikut"), QStringLiteral(">"));
    m_last = button(this, QStringLiteral("cmdAkhir"), QStringLiteral(">|"));
    m_pageText = new QLabel(this);
    m_pageText->setObjectName(QStringLiteral("lblHalaman"));
    // Room for the longest count a book gives ("Halaman 12345 dari 12345"):
    // the label never cuts its count, nor does the bar jump as pages come in.
    m_pageText->setMinimumWidth(
        m_pageText->fontMetrics().horizontalAdvance(QStringLiteral("Halaman 88888 dari 88888")) + 8);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    for (int z : {50, 75, 100, 125, 150, 200}) m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    m_zoomBox->setCurrentIndex(2);
    auto* keluar = button(this, QStringLiteral("cmdKeluar"), QStringLiteral("&Keluar"));
    // None of the preview's buttons is a default button.
    for (QPushButton* b : {print, pdf, m_first, m_prev, m_next, m_last, keluar}) b->setAutoDefault(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{print, pdf, m_first, m_prev, m_pageText, m_next, m_last, m_zoomBox})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(keluar);

    m_sheet = new QLabel;
    m_sheet->setObjectName(QStringLiteral("lembar"));
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_sheet);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll);

    connect(print, &QPushButton::clicked, this, [this] { printReport(); });
    connect(pdf, &QPushButton::clicked, this, [this] { askSavePdf(); });
    connect(m_first, &QPushButton::clicked, this, [this] { goToPage(0); });
    connect(m_prev, &QPushButton::clicked, this, [this] { goToPage(aimedPage() - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { goToPage(aimedPage() + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { goToLastPage(); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this,
            [this](int) { setZoom(m_zoomBox->currentData().toDouble()); });
    connect(keluar, &QPushButton::clicked, this, [this] {
        if (parentWidget()) parentWidget()->close();
        close();
    });
    installEnterAsTab(this);

    // The keys of a preview: Escape closes it, Page Up and Page Down turn the
    // pages, Home and End (with Ctrl) go to the first and last; the arrows
    // scroll the sheet, which has the focus.
    const auto key = [this](QKeySequence sequence, auto action) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(QKeySequence(Qt::Key_Escape), [keluar] { keluar->click(); });
    key(QKeySequence(Qt::Key_PageDown), [this] { goToPage(aimedPage() + 1); });
    key(QKeySequence(Qt::Key_PageUp), [this] { goToPage(aimedPage() - 1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { goToPage(0); });
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { goToLastPage(); });
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_scroll);

    m_more = new QTimer(this);
    m_more->setSingleShot(true);
    m_more->setInterval(0);
    connect(m_more, &QTimer::timeout, this, [this] { layOutMore(); });
    // The rest of a report is read once its first page is on the screen
    // (the sheet painted), or after a moment when the window is not painted.
    m_read = new QTimer(this);
    m_read->setSingleShot(true);
    connect(m_read, &QTimer::timeout, this, [this] {
        if (!layoutHeld) readRest();
    });
    m_sheet->installEventFilter(this);
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_sheet && event->type() == QEvent::Paint && m_rest && !layoutHeld)
        m_read->start(0);  // after this paint reaches the screen
    return QWidget::eventFilter(watched, event);
}

QSize ReportPreview::sizeHint() const {
    const QSize sheet = m_sheet->size();
    const QMargins margins = layout()->contentsMargins();
    const int frame = 2 * m_scroll->frameWidth() + m_scroll->verticalScrollBar()->sizeHint().width();
    QSize want(sheet.width() + frame + margins.left() + margins.right(), sheet.height() + frame + margins.top() +
                                                                             margins.bottom() + layout()->spacing() +
                                                                             m_zoomBox->sizeHint().height());
    want = want.expandedTo(QWidget::sizeHint());
    // Inside a host window (the main window's work area holds the frame that
    // holds the preview) the room is that area, less the frame; on its own,
    // most of the screen.
    const QWidget* host = parentWidget();
    if (const QWidget* area = host ? host->parentWidget() : nullptr) {
        const QSize border = host->size() - size();
        want = want.boundedTo(area->size() - border.expandedTo(QSize(8, 32)));
    } else if (const QScreen* shown = screen()) {
        want = want.boundedTo(shown->availableSize() * 9 / 10);
    }
    return want;
}

void ReportPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_scroll->setFocus();
}

ReportPreview::~ReportPreview() {
    if (QWidget* opener = m_opener.data()) QTimer::singleShot(0, opener, [opener] { returnFocusTo(opener); });
}

ReportPreview* ReportPreview::find(const QString& layoutName) { return openPreviews().value(layoutName).data(); }

ReportPreview* ReportPreview::present(std::unique_ptr<PageStream> pages, const QString& caption) {
    const QString name = pages->model().layoutName;
    QWidget* opener = QApplication::focusWidget();
    ReportPreview* preview = find(name);
    if (preview) {
        preview->setPages(std::move(pages), caption);
        if (opener && !preview->isAncestorOf(opener)) preview->m_opener = opener;
        showChildWindow(preview);
        return preview;
    }
    preview = new ReportPreview;
    preview->setObjectName(name);
    preview->setPages(std::move(pages), caption);
    preview->m_opener = opener;
    openPreviews().insert(name, preview);
    showChildWindow(preview);
    return preview;
}

ReportPreview* ReportPreview::present(std::unique_ptr<PageStream> first, RestOfReport rest, const QString& caption,
                                      FirstOfReport firstOf, int firstGroups) {
    const QString name = first->model().layoutName;
    QWidget* opener = QApplication::focusWidget();
    ReportPreview* preview = find(name);
    if (preview) {
        preview->setPages(std::move(first), std::move(rest), caption, std::move(firstOf), firstGroups);
        if (opener && !preview->isAncestorOf(opener)) preview->m_opener = opener;
        showChildWindow(preview);
        return preview;
    }
    // Kept only once its pages are set: a report that cannot be read leaves no window behind.
    std::unique_ptr<ReportPreview> made(new ReportPreview);
    made->setObjectName(name);
    made->setPages(std::move(first), std::move(rest), caption, std::move(firstOf), firstGroups);
    preview = made.release();
    preview->m_opener = opener;
    openPreviews().insert(name, preview);
    showChildWindow(preview);
    return preview;
}

ReportPreview* ReportPreview::present(PageModel model, const QString& caption) {
    const QString name = model.layoutName;
    QWidget* opener = QApplication::focusWidget();
    ReportPreview* preview = find(name);
    if (preview) {
        preview->setModel(std::move(model), caption);
        if (opener && !preview->isAncestorOf(opener)) preview->m_opener = opener;
        showChildWindow(preview);  // the host brings an open child window to the front
        return preview;
    }
    preview = new ReportPreview;
    preview->setObjectName(name);
    preview->setModel(std::move(model), caption);
    preview->m_opener = opener;
    openPreviews().insert(name, preview);
    showChildWindow(preview);
    return preview;
}

const PageModel& ReportPreview::model() const {
    const_cast<ReportPreview*>(this)->readRest();
    const_cast<ReportPreview*>(this)->finishPages();
    // Every page's items, for whoever reads them (a print, a PDF).
    const_cast<ReportPreview*>(this)->m_model.unpackAll();
    return m_model;
}

const PageModel& ReportPreview::shown() const { return m_stream ? m_stream->model() : m_model; }

int ReportPreview::readyPages() const {
    if (m_rest) return firstRowsPages();
    return m_stream ? m_stream->completePages() : m_model.pageCount();
}

int ReportPreview::firstRowsPages() const {
    // Of the pages laid out from the first rows those are the report's own
    // whose every band, and the band that follows them, comes from those
    // rows: every page but the last two once they are all laid out (the
    // last holds the first rows' own totals, the one before it may end
    // otherwise when more rows follow), every complete one but the last
    // while they are not.
    if (!m_rest || !m_stream) return 0;
    const int pages = m_stream->done() ? m_stream->model().pageCount() - 2 : m_stream->completePages() - 1;
    return std::max(pages, 0);
}

void ReportPreview::finishPages(bool show) {
    if (!m_stream || m_rest) return;
    m_model = m_stream->take();
    m_stream.reset();
    m_more->stop();
    if (show) refresh();  // the page count is known now
}

ReportPreview::LayoutHold::LayoutHold() { layoutHeld = true; }

ReportPreview::LayoutHold::~LayoutHold() {
    layoutHeld = false;
    for (const QPointer<ReportPreview>& preview : std::as_const(openPreviews())) {
        if (preview && preview->m_rest)
            preview->m_read->start(0);
        else if (preview && preview->m_stream)
            preview->m_more->start();
    }
}

bool ReportPreview::layOutFor(int milliseconds) {
    if (layoutHeld) return false;
    QElapsedTimer turn;
    turn.start();
    while (!m_stream->done() && turn.elapsed() < milliseconds) m_stream->layOutTo(m_stream->completePages() + 20);
    return m_stream->done();
}

void ReportPreview::layOutMore() {
    // The hold's end starts the next turn; the first rows' pages wait for the rest.
    if (!m_stream || m_rest || layoutHeld) return;
    // A short turn at a time, so that the window keeps answering the keys
    // while a long report is laid out.
    if (layOutFor(30)) {
        finishPages();
        return;
    }
    refreshControls();
    m_more->start();
}

void ReportPreview::setPages(std::unique_ptr<PageStream> pages, const QString& caption) {
    m_rest = nullptr;
    m_firstOf = nullptr;
    m_read->stop();
    setWindowTitle(caption.isEmpty() ? pages->model().layoutName : caption);
    startPages(std::move(pages), 0);
}

void ReportPreview::setPages(std::unique_ptr<PageStream> first, RestOfReport rest, const QString& caption,
                             FirstOfReport firstOf, int firstGroups) {
    // The first page stands as the whole report prints it when the first
    // rows reach beyond the second page: every band on it, and the one that
    // follows it, is laid out from them.
    first->layOutTo(2);
    if (first->done() ? first->model().pageCount() < 3 : first->completePages() < 2) {
        // Read at once, before anything shown changes: what fails is the
        // caller's to tell, and the report shown before stays as it was.
        setPages(rest(), caption);
        return;
    }
    m_more->stop();
    m_read->stop();
    setWindowTitle(caption.isEmpty() ? first->model().layoutName : caption);
    m_stream = std::move(first);
    m_model = PageModel();
    m_rest = std::move(rest);
    m_firstOf = std::move(firstOf);
    m_firstGroups = firstGroups;
    m_page = 0;
    m_wanted = -1;
    refresh();
    if (!layoutHeld) m_read->start(kReadUnpaintedMs);
}

void ReportPreview::readRest() {
    if (!m_rest) return;
    m_read->stop();
    const RestOfReport rest = std::move(m_rest);
    m_rest = nullptr;
    m_firstOf = nullptr;
    const int wanted = m_wanted < 0 ? m_page : m_wanted;
    m_wanted = -1;
    std::unique_ptr<PageStream> whole;
    if (!guarded([&] { whole = rest(); }) || !whole) {
        closeUnread();
        return;
    }
    startPages(std::move(whole), wanted == kLastPage ? -1 : wanted);
}

void ReportPreview::closeUnread() {
    // What cannot be read whole is not shown in part.
    m_closedUnread = true;
    m_rest = nullptr;
    m_firstOf = nullptr;
    m_read->stop();
    m_stream.reset();
    m_model = PageModel();
    if (parentWidget()) parentWidget()->close();
    close();
}

bool ReportPreview::showWithinFirstRows(int index) {
    if (!m_stream->done() && index >= firstRowsPages()) m_stream->layOutTo(index + 2);
    // Beyond the first rows: the groups that reach the page, as many as the
    // first rows' pages suggest and some more (a second reading, twice as
    // many, when they fall short), before the whole is read.
    for (int reading = 0; index >= firstRowsPages() && m_firstOf && m_firstGroups > 0 && reading < 2; ++reading) {
        const int pages = std::max(m_stream->finished().pageCount(), 1);
        const double perPage = double(m_firstGroups) / pages;
        const int groups =
            std::max(2 * m_firstGroups, int(std::ceil(perPage * (index + 3) * (reading == 0 ? 1.15 : 2.0))));
        bool all = false;
        std::unique_ptr<PageStream> more;
        if (!guarded([&] { more = m_firstOf(groups, all); }) || !more) {
            closeUnread();
            return true;
        }
        if (all) {
            // They were every row: the whole report, nothing more to read.
            m_rest = nullptr;
            m_firstOf = nullptr;
            m_read->stop();
            m_wanted = -1;
            startPages(std::move(more), index);
            return true;
        }
        m_stream = std::move(more);
        m_firstGroups = groups;
        m_stream->layOutTo(index + 2);
    }
    if (index >= firstRowsPages()) return false;
    m_wanted = -1;
    m_page = index;
    refresh();
    return true;
}

void ReportPreview::startPages(std::unique_ptr<PageStream> pages, int page) {
    m_more->stop();
    m_stream = std::move(pages);
    m_model = PageModel();
    m_page = 0;
    // Most reports are laid out whole before they show (their page count
    // with them); a long one, more bands than a moment lays out, shows its
    // first page at once and the rest follow.
    constexpr std::size_t kBandsOfAMoment = 20000;
    m_packed = false;
    m_unpacked = -1;
    m_stream->layOutTo(1);
    if (m_stream->bandsLeft() > kBandsOfAMoment) {
        // A long report lays its pages out of view dry (their items made
        // when shown), or keeps them packed when it cannot.
        if (!m_stream->layOutDry()) m_stream->packCompletePages();
        m_packed = true;
    }
    // A page turned to at once is the one shown (below), not the first.
    if (m_stream->bandsLeft() <= kBandsOfAMoment && layOutFor(40)) {
        finishPages(page == 0);
    } else {
        if (page == 0) refresh();
        m_more->start();
    }
    if (page < 0)
        goToLastPage();
    else if (page > 0)
        goToPage(page);
}

void ReportPreview::setModel(PageModel model, const QString& caption) {
    m_packed = false;
    m_unpacked = -1;
    m_rest = nullptr;
    m_firstOf = nullptr;
    m_read->stop();
    m_stream.reset();
    m_more->stop();
    m_model = std::move(model);
    setWindowTitle(caption.isEmpty() ? m_model.layoutName : caption);
    m_page = 0;  // a new run starts at its first page
    refresh();
}

void ReportPreview::goToPage(int index) {
    // A page that lies wholly within the first rows shows at once (laid out
    // from them now if it is not yet), its count still "…".
    // A page beyond them is laid out from the first groups that reach it
    // when the report can read those.
    if (m_rest && index > 0 && showWithinFirstRows(index)) return;
    // Else it needs the rest of the rows: read now (under a test's hold,
    // shown once the hold goes).
    if (m_rest && index > 0 && !layoutHeld) readRest();
    if (m_rest) {
        if (index <= 0) {
            m_wanted = -1;
            m_page = 0;
            refresh();
        } else {
            m_wanted = index;
        }
        return;
    }
    // A page not made yet is laid out now; the last one needs them all.
    // Finished without showing: the page turned to shows below.
    if (m_stream && index >= m_stream->completePages() && m_stream->layOutTo(index + 1)) finishPages(false);
    if (shown().pageCount() == 0) return;
    m_page = std::clamp(index, 0, readyPages() - 1);
    refresh();
}

int ReportPreview::aimedPage() const { return m_wanted >= 0 && m_wanted != kLastPage ? m_wanted : m_page; }

void ReportPreview::goToLastPage() {
    if (m_rest && !layoutHeld) readRest();
    if (m_rest) {
        m_wanted = kLastPage;
        return;
    }
    finishPages(false);
    goToPage(m_model.pageCount() - 1);
}

void ReportPreview::setZoom(double zoom) {
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    refresh();
}

void ReportPreview::refresh() {
    QImage image;
    if (m_stream) {
        // The page count is not known yet: the page shows "…" for it.
        PageModel one;
        one.width = shown().width;
        one.height = shown().height;
        one.fonts = shown().fonts;
        one.charts = shown().charts;
        one.pages.push_back(m_stream->pageShowing(m_page, QStringLiteral("\u2026")));
        image = pageImage(one, 0, kScreenDotsPerMm * m_zoom);
    } else {
        // The page shown unpacked, the one shown before put away again.
        if (m_packed && m_unpacked != m_page && m_unpacked >= 0 && m_unpacked < m_model.pageCount())
            m_model.putAway(m_unpacked);
        m_model.unpack(m_page);
        m_unpacked = m_page;
        image = pageImage(m_model, m_page, kScreenDotsPerMm * m_zoom);
    }
    m_sheet->setPixmap(QPixmap::fromImage(image));
    m_sheet->resize(image.size());
    refreshControls();
}

void ReportPreview::refreshControls() {
    const int count = readyPages();
    m_pageText->setText(QStringLiteral("Halaman %1 dari %2")
                            .arg(QString::number(count ? m_page + 1 : 0),
                                 m_stream ? QStringLiteral("\u2026") : QString::number(count)));
    const bool more = m_page + 1 < count || m_stream;
    m_first->setEnabled(m_page > 0);
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(more);
    m_last->setEnabled(more);
}

QString ReportPreview::documentTitle() const {
    const PageModel& pages = shown();
    const QString title = windowTitle().trimmed().isEmpty() ? pages.layoutName : windowTitle().trimmed();
    return pages.document.isEmpty() ? title : title + QLatin1Char(' ') + pages.document;
}

QString ReportPreview::suggestedPdfName() const {
    // Characters no file system takes (and the folder separators), and control characters.
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString name = documentTitle();
    name.replace(forbidden, QStringLiteral("-"));
    return name + QStringLiteral(".pdf");
}

const PageModel& ReportPreview::allPages() const {
    const_cast<ReportPreview*>(this)->readRest();
    const_cast<ReportPreview*>(this)->finishPages();
    return m_model;
}

bool ReportPreview::readWhole() {
    readRest();
    return !m_closedUnread;
}

void ReportPreview::savePdf(const QString& path) const { writePdf(path, allPages(), documentTitle()); }

bool ReportPreview::askSavePdf() {
    if (!readWhole()) return false;
    const QString path = askSaveFile(QStringLiteral("Simpan PDF"), suggestedPdfName(), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return false;
    return guarded([&] { savePdf(path); });
}

bool ReportPreview::printOn(QPagedPaintDevice& printer) {
    if (!readWhole()) return false;
    return guarded([&] {
        printing::module().setDocName(printer, documentTitle());
        printPages(printer, allPages());
    });
}

void ReportPreview::printReport() {
    if (!readWhole()) return;
    std::unique_ptr<QPagedPaintDevice> printer;
    const bool asked = guarded([&] {
        printing::Module& printing = printing::module();
        printer = printing.newPrinter(true);
        // Named before the dialog, which offers "<name>.pdf" when printing to a file.
        printing.setDocName(*printer, documentTitle());
        for (;;) {
            if (!printing.ask(*printer, this, mayPrintToFile)) {
                printer.reset();
                return;
            }
            // Printed to a file the clerk named: never over the open books (the
            // rule of every save question), asked again instead.
            const QString file = printing.outputFileName(*printer);
            if (file.isEmpty() || maySaveTo(file, QStringLiteral("Cetak"))) break;
        }
    });
    if (asked && printer) printOn(*printer);
}

}  // namespace bx::report
