#pragma once
// "Cocokkan dengan Coretax" (`cocokppnmasukan`): a month's purchases with VAT
// against the list of input tax invoices downloaded from Coretax
// (tax/coretax_input_match), shown as three lists with their counts and
// totals, and what the list held that was not taken. The only write is the
// numbers of purchases matched by NPWP, date and DPP, after one question.
#include "tax/coretax_input_match.h"

#include <QWidget>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTreeWidget;

namespace bx {

class Database;

class Cocokppnmasukan : public QWidget {
    Q_OBJECT
public:
    explicit Cocokppnmasukan(Database& db, QWidget* parent = nullptr);

    // "Pilih File Coretax": the file chosen, read and matched.
    void bacaFile();

    QTreeWidget* matched() const { return m_matched; }
    QTreeWidget* coretaxOnly() const { return m_coretaxOnly; }
    QTreeWidget* booksOnly() const { return m_booksOnly; }
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(QSize(1100, 620)); }

private:
    // Matches the sheets read last and shows the outcome.
    void match();
    void show(const CoretaxInputMatching& m);

    Database& m_db;
    QSpinBox* m_month;
    QSpinBox* m_year;
    QLabel* m_file;
    QTreeWidget* m_matched;
    QTreeWidget* m_coretaxOnly;
    QTreeWidget* m_booksOnly;
    QLabel* m_matchedTotal;
    QLabel* m_coretaxTotal;
    QLabel* m_booksTotal;
    QPlainTextEdit* m_notes;
    std::vector<WorkbookSheet> m_sheets;
};

}  // namespace bx
