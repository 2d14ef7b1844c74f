#pragma once
// The print preview of a report: one window per layout, non-modal, opened as
// a child of the main window. Running the same report again refreshes the
// open window with the new pages. From it the user pages through, zooms,
// prints and saves the report as PDF.
#include "platform/report_pages.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QComboBox;
class QPagedPaintDevice;
class QTimer;

namespace bx::report {

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    // Shows `model` in its layout's preview window, reusing the open one.
    static ReportPreview* present(PageModel model, const QString& caption);
    // The same for pages still being made: the first page shows as soon as it
    // is laid out, the rest follow in the background (a page asked for
    // sooner is laid out at once), and the page count shows once known.
    static ReportPreview* present(std::unique_ptr<PageStream> pages, const QString& caption);
    // Reads every row of a report and gives its pages (throws as the
    // report's own reading does).
    using RestOfReport = std::function<std::unique_ptr<PageStream>()>;
    // A long report shown before its rows are all read: `first` is laid out
    // from the rows of the report's first groups (whole groups, the report's
    // first ones), `rest` reads every row in the window's next turn. The
    // first page shows from `first` (when the first rows reach beyond its
    // second page; else every row is read at once), the count as "…"; a
    // page turned to that lies wholly within the first rows (every page of
    // theirs but the last two) shows from them at once, the count still
    // "…"; the whole report then takes over, a page beyond them asked for
    // meanwhile shows once it is read, and the rest is laid out as
    // present() does it.
    // `firstOf`, when given, reads the rows of the report's first `groups`
    // groups (as `first` holds `firstGroups` of them) and gives their pages,
    // `all` set when those were every group: a page beyond the first rows
    // asked for before the rest is read is then laid out from as many
    // groups as reach it (a few more than the first rows' pages suggest)
    // and shown at once, and the rest is read afterwards as before.
    using FirstOfReport = std::function<std::unique_ptr<PageStream>(int groups, bool& all)>;
    static ReportPreview* present(std::unique_ptr<PageStream> first, RestOfReport rest, const QString& caption,
                                  FirstOfReport firstOf = {}, int firstGroups = 0);
    static ReportPreview* show(PageModel model, const QString& caption) { return present(std::move(model), caption); }
    // The open preview of a layout, nullptr when none is open.
    static ReportPreview* find(const QString& layoutName);

    // Every page (the rest laid out first when they are still being made),
    // every page's items unpacked.
    const PageModel& model() const;
    // The pages are all made.
    bool complete() const { return !m_stream; }
    // The pages made so far (every page once complete()).
    int pageCount() const { return readyPages(); }
    // Every row of the report is read (its first rows only, until the rest
    // is read in the window's next turn).
    bool allRead() const { return !m_rest; }
    int currentPage() const { return m_page; }  // 0-based
    double zoom() const { return m_zoom; }

    void setModel(PageModel model, const QString& caption);
    void setPages(std::unique_ptr<PageStream> pages, const QString& caption);
    void setPages(std::unique_ptr<PageStream> first, RestOfReport rest, const QString& caption,
                  FirstOfReport firstOf = {}, int firstGroups = 0);
    void goToPage(int index);
    void goToLastPage();
    void setZoom(double zoom);
    // The report's title and its document: the window title, followed by the
    // document's number when the layout names one ("Slip Jurnal Manual
    // GL1226AD0004"). It is the saved PDF's title.
    QString documentTitle() const;
    // The file name "Simpan PDF" offers: the document title and ".pdf", with
    // the characters a file name cannot hold replaced by "-".
    QString suggestedPdfName() const;
    // Writes the shown report as PDF (StorageError on failure).
    void savePdf(const QString& path) const;
    // "Simpan PDF": asks for the file (platform seam) and writes it; a failure
    // is shown. False when cancelled or failed.
    bool askSavePdf();
    // Prints every page on `printer` (a QPrinter, platform/ui/printing.h); a
    // printer that does not start, or a file printed to that cannot be
    // written whole, is shown as a message. False when nothing was printed.
    bool printOn(QPagedPaintDevice& printer);

    // Wide enough for a whole page at the current zoom (as far as the screen
    // allows), so a host that sizes its windows by their hint shows the sheet.
    QSize sizeHint() const override;

    // For tests: while a LayoutHold lives, a preview lays out only the pages
    // asked for (the first, a page turned to, the last) and the rest wait,
    // however fast the machine, as does the reading of a report's rest
    // (present() with a RestOfReport); when it goes, the rest follow as usual.
    class LayoutHold {
    public:
        LayoutHold();
        ~LayoutHold();
        LayoutHold(const LayoutHold&) = delete;
        LayoutHold& operator=(const LayoutHold&) = delete;
    };

    ~ReportPreview() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReportPreview();
    void refresh();
    void refreshControls();
    void printReport();
    // The pages made so far.
    const PageModel& shown() const;
    int readyPages() const;
    // Lays out the rest of the pages now and shows the page count (unless
    // `show` is false: the caller shows the page it turns to).
    void finishPages(bool show = true);
    // Lays out pages for at most `milliseconds`; true when all are made.
    bool layOutFor(int milliseconds);
    // A few more pages in the background, then the next turn.
    void layOutMore();
    // Reads the rest of a report shown from its first rows and shows the
    // whole report from it (the page asked for meanwhile, if any).
    void readRest();
    // While the rest is to be read: how many of the first rows' pages are
    // sure to be the whole report's (0 otherwise).
    int firstRowsPages() const;
    // Shows page `index` from the first rows, laid out further and read
    // further (m_firstOf) until it lies within them; false when it does not
    // (the rest is to be read). A reading that fails closes the window, one
    // that proves to be every row takes over as the whole report.
    bool showWithinFirstRows(int index);
    // The window closed on a reading that failed: nothing is shown in part.
    void closeUnread();
    // Reads what is still unread; false when it could not be read (the
    // window then closes): nothing is printed or written from part of it.
    bool readWhole();
    // The page turned to: the one asked for before the rest was read, else the one shown.
    int aimedPage() const;
    // Every page made, the rest read and laid out first; a long report's
    // pages out of view packed (what a print and a PDF paint, page by page).
    const PageModel& allPages() const;
    // The stream given takes over at the page `page` (-1: the last).
    void startPages(std::unique_ptr<PageStream> pages, int page);

    PageModel m_model;
    // The pages still being made; empty once m_model holds them all.
    std::unique_ptr<PageStream> m_stream;
    QTimer* m_more = nullptr;
    // The reading of the report's rest, while m_stream holds its first rows' pages.
    RestOfReport m_rest;
    // Reads the first groups while the rest is to be read; how many groups m_stream's rows hold.
    FirstOfReport m_firstOf;
    int m_firstGroups = 0;
    QTimer* m_read = nullptr;
    // The page asked for before the rest was read (-1 none; kLastPage the last).
    int m_wanted = -1;
    // A long report: its pages out of view are laid out dry (Page::dry) or
    // kept packed (Page::pack), all but m_unpacked, the one shown last.
    bool m_packed = false;
    bool m_closedUnread = false;
    int m_unpacked = -1;
    int m_page = 0;
    double m_zoom = 1.0;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_sheet = nullptr;
    QLabel* m_pageText = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
    // The field that had the focus when the preview was asked for (the
    // screen's "Cetak" or "Preview"): it gets the focus back on closing.
    QPointer<QWidget> m_opener;
};

}  // namespace bx::report
