#include "platform/ui/report_preview.h"

#include "platform/messages.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_render.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace bx::report {
namespace {

// Screen dots per millimetre at 100 %.
constexpr double kScreenDotsPerMm = 96.0 / 25.4;

QHash<QString, QPointer<ReportPreview>>& openPreviews() {
    static QHash<QString, QPointer<ReportPreview>> previews;
    return previews;
}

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

}  // namespace

ReportPreview::ReportPreview() {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* bar = new QHBoxLayout;
    auto* print = button(this, QStringLiteral("cmdCetak"), QStringLiteral("Cetak"));
    auto* pdf = button(this, QStringLiteral("cmdPdf"), QStringLiteral("Simpan PDF"));
    m_first = button(this, QStringLiteral("cmdAwal"), QStringLiteral("|<"));
    m_prev = button(this, QStringLiteral("cmdSebelum"), QStringLiteral("<"));
    m_next = button(this, QStringLiteral("cmdBerikut"), QStringLiteral(">"));
    m_last = button(this, QStringLiteral("cmdAkhir"), QStringLiteral(">|"));
    m_pageText = new QLabel(this);
    m_pageText->setObjectName(QStringLiteral("lblHalaman"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    for (int z : {50, 75, 100, 125, 150, 200}) m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    m_zoomBox->setCurrentIndex(2);
    auto* keluar = button(this, QStringLiteral("cmdKeluar"), QStringLiteral("Keluar"));
    // None of the preview's buttons is a default button.
    for (QPushButton* b : {print, pdf, m_first, m_prev, m_next, m_last, keluar}) b->setAutoDefault(false);
    for (QWidget* w : std::initializer_list<QWidget*>{print, pdf, m_first, m_prev, m_pageText, m_next, m_last, m_zoomBox})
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
    connect(m_prev, &QPushButton::clicked, this, [this] { goToPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { goToPage(m_page + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { goToPage(m_model.pageCount() - 1); });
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
    key(QKeySequence(Qt::Key_PageDown), [this] { goToPage(m_page + 1); });
    key(QKeySequence(Qt::Key_PageUp), [this] { goToPage(m_page - 1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { goToPage(0); });
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { goToPage(m_model.pageCount() - 1); });
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_scroll);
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
    if (QWidget* opener = m_opener.data())
        QTimer::singleShot(0, opener, [opener] { returnFocusTo(opener); });
}

ReportPreview* ReportPreview::find(const QString& layoutName) { return openPreviews().value(layoutName).data(); }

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

void ReportPreview::setModel(PageModel model, const QString& caption) {
    m_model = std::move(model);
    setWindowTitle(caption.isEmpty() ? m_model.layoutName : caption);
    m_page = 0;  // a new run starts at its first page
    refresh();
}

void ReportPreview::goToPage(int index) {
    if (m_model.pageCount() == 0) return;
    m_page = std::clamp(index, 0, m_model.pageCount() - 1);
    refresh();
}

void ReportPreview::setZoom(double zoom) {
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    refresh();
}

void ReportPreview::refresh() {
    const QImage image = pageImage(m_model, m_page, kScreenDotsPerMm * m_zoom);
    m_sheet->setPixmap(QPixmap::fromImage(image));
    m_sheet->resize(image.size());
    const int count = m_model.pageCount();
    m_pageText->setText(
        QStringLiteral("Halaman %1 dari %2").arg(QString::number(count ? m_page + 1 : 0), QString::number(count)));
    m_first->setEnabled(m_page > 0);
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    m_last->setEnabled(m_page + 1 < count);
}

QString ReportPreview::documentTitle() const {
    const QString title = windowTitle().trimmed().isEmpty() ? m_model.layoutName : windowTitle().trimmed();
    return m_model.document.isEmpty() ? title : title + QLatin1Char(' ') + m_model.document;
}

QString ReportPreview::suggestedPdfName() const {
    // Characters no file system takes (and the folder separators), and control characters.
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString name = documentTitle();
    name.replace(forbidden, QStringLiteral("-"));
    return name + QStringLiteral(".pdf");
}

void ReportPreview::savePdf(const QString& path) const { writePdf(path, m_model, documentTitle()); }

bool ReportPreview::askSavePdf() {
    const QString path = askSaveFile(QStringLiteral("Simpan PDF"), suggestedPdfName(), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return false;
    return guarded([&] { savePdf(path); });
}

bool ReportPreview::printOn(QPrinter& printer) {
    printer.setDocName(documentTitle());
    return guarded([&] { printPages(printer, m_model); });
}

void ReportPreview::printReport() {
    QPrinter printer(QPrinter::HighResolution);
    // Named before the dialog, which offers "<name>.pdf" when printing to a file.
    printer.setDocName(documentTitle());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    printOn(printer);
}

}  // namespace bx::report
