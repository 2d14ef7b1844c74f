#pragma once
// The parameter screens of the report catalogue. Each screen exists once,
// is shown as a child window (not modal) and carries one report button per
// report it serves, all hidden at one place; the catalogue (Laporan) shows
// the chosen report's button and the inputs that report needs. A report
// button runs what the report's family registered for its code
// (reports/ui/report_actions.h) with the screen, after the group's right.
//
//   Flaporan     month and year            FLaporan9   two periods
//   Flaporan2    a date range and options  Flaporan4   one closing date
//   Flaporan5    an account and a range    Flaporan6   an item and a range
//   Flaporan7    a customer or supplier    Flaporan8   an item group
//   FLaporan10   a salesman                flaporan_ket an item remark value
//   pilihurut    a sort order
//
// Dates: the program's date box (DTPicker1...), typed where it is seen,
// with an unseen text box (Text1...) holding the date as the reports print
// it; dateOf / setDateOf go by the text box's name. A "Dari" and "Sampai"
// pair is one period: a button refuses it reversed before its report runs.
#include "reports/report_catalogue.h"

#include <QDate>
#include <QHash>
#include <QWidget>
#include <map>
#include <utility>
#include <vector>

class QBoxLayout;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bx {

class Database;

class ReportScreen : public QWidget {
    Q_OBJECT
public:
    ReportScreen(Database& db, const QString& name, const QString& caption, QWidget* parent = nullptr);

    Database& db() { return m_db; }
    // Back to the design state before a new choice: every report button and
    // optional input hidden, the lists the catalogue fills emptied, the
    // design caption and size. Dates and typed inputs stay.
    virtual void resetToDesign();
    // Applies a catalogue choice's settings (after resetToDesign).
    virtual void applySettings(const reports::CatalogueEntry& entry);
    // Shows the report button `name`; nullptr when the screen has none.
    QPushButton* showReportButton(const QString& name);
    QPushButton* reportButton(const QString& name) const { return m_buttons.value(name); }
    QStringList visibleReportButtons() const;
    // The date kept for a date box (Text1, Text2...).
    QDate dateOf(const QString& textBox) const;
    void setDateOf(const QString& textBox, const QDate& date);
    // Runs the report button `name` as its click does.
    void runButton(const QString& name);

protected:
    // Checks the inputs before a report button runs (a ValidationError refuses).
    virtual void checkInputs() {}
    // The stacked report buttons of this screen, hidden, captioned `caption`.
    QBoxLayout* addReportButtons(const QString& caption);
    // "Keluar" (`name`) closing the screen.
    QPushButton* addCloseButton(QBoxLayout* row, const char* name);
    // A date row: a caption and the date box (with its unseen text box).
    void addDate(QGridLayout* grid, int row, const char* labelName, const QString& caption, const char* textName,
                 const char* pickerName);
    // A period: "Dari" on `row`, "Sampai" under it.
    struct DateNames {
        const char* label;
        const char* text;
        const char* picker;
    };
    void addPeriod(QGridLayout* grid, int row, const DateNames& from, const DateNames& to);
    // Month (" 1".." 12") and year lists, each in its frame; years from..to.
    QComboBox* addMonthList(QWidget* parent, const char* name);
    QComboBox* addYearList(QWidget* parent, const char* name, int from, int to);
    // Fills a list, the first entry chosen; an empty one says `emptyMessage`
    // (title "Pesan") and stays empty.
    bool fillChoices(QComboBox* list, const QStringList& entries, const QString& emptyMessage);
    // A control hidden again by resetToDesign.
    template <typename W>
    W* optional(W* w) {
        m_optional.push_back(w);
        w->hide();
        return w;
    }
    void designDone();  // the caption the screen returns to
    QString m_designCaption;

private:
    // Refuses a shown period whose end is before its start.
    void checkPeriods() const;

    struct DateRow {
        QLineEdit* text = nullptr;
        QDateEdit* picker = nullptr;
    };
    Database& m_db;
    QHash<QString, QPushButton*> m_buttons;
    QHash<QString, DateRow> m_dateBoxes;
    std::vector<std::pair<QString, QString>> m_ranges;  // from, to
    QList<QWidget*> m_optional;
};

// Month and year.
class Flaporan : public ReportScreen {
    Q_OBJECT
public:
    explicit Flaporan(Database& db, QWidget* parent = nullptr);
    void resetToDesign() override;
    void applySettings(const reports::CatalogueEntry& entry) override;
    reports::MonthYear period() const;

protected:
    void checkInputs() override { period(); }

private:
    QGroupBox* m_monthFrame;
    QGroupBox* m_yearFrame;
    QComboBox* m_month;
    QComboBox* m_year;
};

// Two periods.
class FLaporan9 : public ReportScreen {
    Q_OBJECT
public:
    explicit FLaporan9(Database& db, QWidget* parent = nullptr);
    reports::MonthYear firstPeriod() const;
    reports::MonthYear secondPeriod() const;

protected:
    void checkInputs() override {
        firstPeriod();
        secondPeriod();
    }

private:
    QComboBox* m_month1;
    QComboBox* m_year1;
    QComboBox* m_month2;
    QComboBox* m_year2;
};

// A date range and the options of about fifty reports.
class Flaporan2 : public ReportScreen {
    Q_OBJECT
public:
    explicit Flaporan2(Database& db, QWidget* parent = nullptr);
    void resetToDesign() override;
    void applySettings(const reports::CatalogueEntry& entry) override;
    // The party an opener hands over (code and name), kept hidden.
    Q_INVOKABLE void setParty(const QString& code, const QString& name);
    // Fills a list the catalogue fills; false (and a message) when it is empty.
    bool fillList(reports::ChoiceList list);
    bool partyBoxShown() const { return m_partyShown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showParty(QPushButton* picker, const QString& caption);
    void rewardEnter();

    QGroupBox* m_frame1;
    QLabel* m_label3;
    QLabel* m_label5;
    QLineEdit* m_kode;
    QLineEdit* m_nama;
    std::map<reports::ChoiceList, QComboBox*> m_lists;
    bool m_partyShown = false;
    bool m_reward = false;
};

// One closing date.
class Flaporan4 : public ReportScreen {
    Q_OBJECT
public:
    explicit Flaporan4(Database& db, QWidget* parent = nullptr);
    void applySettings(const reports::CatalogueEntry& entry) override;
};

// An account (picked only) and a date range.
class Flaporan5 : public ReportScreen {
    Q_OBJECT
public:
    explicit Flaporan5(Database& db, QWidget* parent = nullptr);
};

// An item (picked only) and a date range; its one report button is always shown.
class Flaporan6 : public ReportScreen {
    Q_OBJECT
public:
    explicit Flaporan6(Database& db, QWidget* parent = nullptr);
    void resetToDesign() override;
};

// A customer or a supplier.
class Flaporan7 : public ReportScreen {
    Q_OBJECT
public:
    explicit Flaporan7(Database& db, QWidget* parent = nullptr);
    void applySettings(const reports::CatalogueEntry& entry) override;

private:
    QLabel* m_label3;
};

// An item group.
class Flaporan8 : public ReportScreen {
    Q_OBJECT
public:
    explicit Flaporan8(Database& db, QWidget* parent = nullptr);
    void resetToDesign() override;
    void applySettings(const reports::CatalogueEntry& entry) override;
    void fill();

private:
    QComboBox* m_groups;
    QGroupBox* m_sort;
};

// A salesman of open receivables.
class FLaporan10 : public ReportScreen {
    Q_OBJECT
public:
    explicit FLaporan10(Database& db, QWidget* parent = nullptr);
    void fill();

private:
    QComboBox* m_sales;
};

// An item remark value, a period or a stock location.
class flaporan_ket : public ReportScreen {
    Q_OBJECT
public:
    explicit flaporan_ket(Database& db, QWidget* parent = nullptr);
    void applySettings(const reports::CatalogueEntry& entry) override;
    void fill();
    // A click on Combo1: the remark of the caption shown chooses its list.
    void remarkChosen();

private:
    void fillRemarks();

    QComboBox* m_remark;
    QComboBox* m_values[3];
    QLineEdit* m_code;
    QLineEdit* m_field;
    QLineEdit* m_value;
};

// A sort order, by code or by name (closed by its close box).
class pilihurut : public ReportScreen {
    Q_OBJECT
public:
    explicit pilihurut(Database& db, QWidget* parent = nullptr);
};

// Registers the eleven screens under their names.
void registerReportParamScreens(Database& db);

}  // namespace bx
