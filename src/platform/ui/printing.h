#pragma once
// Printing on paper. Qt's printer and print dialog are in the module
// bx_print (platform/print_module, beside the program with Qt's print support
// under it), loaded the first time something is printed: a shop that never
// prints never loads it. A printer is a QPrinter seen as the paged paint
// device the pages are painted on; a caller's own QPrinter is one as well.
#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QPagedPaintDevice;
class QWidget;

namespace bx::printing {

// What the module offers. Every call but newPrinter and ask takes any paged
// device: for one that is not a printer (a PDF writer) it does nothing or
// answers as for a printer without a fault.
class Module {
public:
    virtual ~Module() = default;
    // A printer on the system's default printer, at its high resolution when asked.
    virtual std::unique_ptr<QPagedPaintDevice> newPrinter(bool highResolution) = 0;
    virtual void setDocName(QPagedPaintDevice& printer, const QString& name) = 0;
    // The document's name set by setDocName (the title of a PDF printed to a file).
    virtual QString docName(const QPagedPaintDevice& printer) = 0;
    // Positions count from the paper's edge, not from the printable area's.
    virtual void setFullPage(QPagedPaintDevice& printer) = 0;
    // Dots per inch of the pages painted.
    virtual int resolution(const QPagedPaintDevice& printer) = 0;
    // The printer ended in its error state (the job failed).
    virtual bool failed(const QPagedPaintDevice& printer) = 0;
    // The printer's name, or the file's when it prints to a PDF file.
    virtual QString shownName(const QPagedPaintDevice& printer) = 0;
    // The file printed to (empty: paper). A print to a file is written by
    // the program itself (report::printPages), never by the printer.
    virtual QString outputFileName(const QPagedPaintDevice& printer) = 0;
    // Qt's print dialog on `printer`; `mayAccept` is asked before the dialog
    // is accepted (and before Qt touches an output file it names); false
    // keeps the dialog open. True when the clerk chose to print.
    virtual bool ask(QPagedPaintDevice& printer, QWidget* parent, const std::function<bool(QDialog&)>& mayAccept) = 0;
};

// The module, loaded on the first call; an AppError when it is missing.
Module& module();

}  // namespace bx::printing
