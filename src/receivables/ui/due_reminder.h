#pragma once
// The due-date reminders, one screen for both sides: `Bpiutang2` "Reminder"
// (receivables to collect) and `Bhutang2` "Reminder" (payables to pay). The
// open items due on one day with the total of their rests, the print
// `ctkreminder`, and the move of one item's due date in `BhutangJT` "Edit
// Jatuh Tempo". What differs between the sides is `DueReminderWording`.
#include "platform/ui/list_blocks.h"
#include "receivables/open_items.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bx {

class Database;

struct DueReminderWording {
    const char* objectName;  // Bpiutang2 / Bhutang2
    const char* title;       // "REMINDER PIUTANG"
    const char* dateLabel;   // "Piutang yang harus ditagih tanggal"
    const char* instruction;
    const char* partyHeading;  // column 2
    const char* owedHeading;   // column 4
    const char* restHeading;   // column 6
    const char* totalBox;      // tpiutang / thutang
    const char* reschedule;    // "Reschdle" / "ReSchdle"
    const char* updateButton;  // CPiutang / CHutang: the one shown on BhutangJT
};
const DueReminderWording& dueReminderWording(OpenItemSide side);

// `BhutangJT` "Edit Jatuh Tempo": the item's number, its old due date and
// the new one (today when it opens); "Update" moves the due date, closes and
// refills the caller's list; a failure says "Data Salah" and it stays.
class DueDateEditor : public QWidget {
    Q_OBJECT
public:
    DueDateEditor(Database& db, OpenItemSide side, const QString& nomor, const QString& oldDue,
                  std::function<void()> refill, QWidget* parent = nullptr);

private:
    void update();

    Database& m_db;
    OpenItemSide m_side;
    std::function<void()> m_refill;
    QLineEdit* m_nomor;  // txtnomor
    QDateEdit* m_new;    // DTPicker1
};

class DueReminder : public QWidget {
    Q_OBJECT
public:
    DueReminder(Database& db, OpenItemSide side, QWidget* parent = nullptr);

    // Fills the list for the day of the picker.
    void isi_data();
    QTableWidget* grid() const { return m_grid; }
    // The open `BhutangJT` of this list, nullptr when none is open.
    DueDateEditor* editor() const { return m_editor; }
    QSize sizeHint() const override;

private:
    void reschedule();
    void print();

    Database& m_db;
    OpenItemSide m_side;
    const DueReminderWording& m_w;
    QDateEdit* m_day;      // DTPicker1
    QLineEdit* m_text1;    // Text1
    QTableWidget* m_grid;  // FlexGrid
    std::vector<ListColumn> m_columns;
    QLineEdit* m_total;
    QPushButton* m_reschedule;  // Command1
    QPushButton* m_cetak;       // Command3
    QPointer<DueDateEditor> m_editor;
};

}  // namespace bx
