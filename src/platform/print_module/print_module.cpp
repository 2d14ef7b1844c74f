// The module bx_print: Qt's printer and print dialog behind printing::Module
// (platform/ui/printing.h), so that only a program that prints loads Qt's
// print support. It holds no rule of the program's own.
#include "platform/ui/printing.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Qt's print dialog, asking `mayAccept` before it is accepted: Qt checks the
// file it is to print to as the dialog is accepted (it opens the file to see
// whether it may write there), so the question comes before Qt's own check.
class PrintDialog : public QPrintDialog {
public:
    PrintDialog(QPrinter* printer, QWidget* parent, const std::function<bool(QDialog&)>& mayAccept)
        : QPrintDialog(printer, parent), m_mayAccept(mayAccept) {
        for (auto* buttons : findChildren<QDialogButtonBox*>())
            if (disconnect(buttons, SIGNAL(accepted()), this, SLOT(_q_checkFields())))
                connect(buttons, &QDialogButtonBox::accepted, this, [this] {
                    if (m_mayAccept(*this)) QMetaObject::invokeMethod(this, "_q_checkFields");
                });
    }
    void accept() override {
        if (m_mayAccept(*this)) QPrintDialog::accept();
    }

private:
    const std::function<bool(QDialog&)>& m_mayAccept;
};

QPrinter* printerOf(QPagedPaintDevice& device) { return dynamic_cast<QPrinter*>(&device); }
const QPrinter* printerOf(const QPagedPaintDevice& device) { return dynamic_cast<const QPrinter*>(&device); }

class QtPrinting final : public bx::printing::Module {
public:
    std::unique_ptr<QPagedPaintDevice> newPrinter(bool highResolution) override {
        return std::make_unique<QPrinter>(highResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    }
    void setDocName(QPagedPaintDevice& printer, const QString& name) override {
        if (QPrinter* p = printerOf(printer)) p->setDocName(name);
    }
    QString docName(const QPagedPaintDevice& printer) override {
        const QPrinter* p = printerOf(printer);
        return p ? p->docName() : QString();
    }
    void setFullPage(QPagedPaintDevice& printer) override {
        if (QPrinter* p = printerOf(printer)) p->setFullPage(true);
    }
    int resolution(const QPagedPaintDevice& printer) override {
        const QPrinter* p = printerOf(printer);
        return p ? p->resolution() : printer.logicalDpiX();
    }
    bool failed(const QPagedPaintDevice& printer) override {
        const QPrinter* p = printerOf(printer);
        return p && p->printerState() == QPrinter::Error;
    }
    QString shownName(const QPagedPaintDevice& printer) override {
        const QPrinter* p = printerOf(printer);
        if (!p) return {};
        if (p->outputFormat() == QPrinter::PdfFormat && !p->outputFileName().isEmpty()) return p->outputFileName();
        return p->printerName();
    }
    QString outputFileName(const QPagedPaintDevice& printer) override {
        const QPrinter* p = printerOf(printer);
        return p ? p->outputFileName() : QString();
    }
    bool ask(QPagedPaintDevice& printer, QWidget* parent, const std::function<bool(QDialog&)>& mayAccept) override {
        QPrinter* p = printerOf(printer);
        if (!p) return false;
        PrintDialog dialog(p, parent, mayAccept);
        return dialog.exec() == QDialog::Accepted;
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT bx::printing::Module* bx_print_module() {
    static QtPrinting printing;
    return &printing;
}
