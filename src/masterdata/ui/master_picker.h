#pragma once
// What the item, customer and supplier pickers share: a list read page by
// page, a search by code or by name, a row of hidden pick buttons captioned
// "Pilih" of which the one bound to the caller is shown, "Isi Baru" and
// "Keluar".
//
// Every showing serves one request of one caller (a second caller gets a
// picker of its own). The record handed back is always the list's current
// row, read again from the database at the moment of the pick; an empty list
// hands nothing. The caller's hand-back answers Pick::Done (the picker
// closes) or Pick::KeepOpen (it refused the record; the user chooses again).
#include "masterdata/ui/picker_model.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace bx {

class Database;

enum class Pick { Done, KeepOpen };

class MasterPicker : public QWidget {
    Q_OBJECT
public:
    enum class By { All, Code, Name };

    struct Spec {
        QString objectName;
        QString title;
        QString searchBox;    // objectName of the search box
        QString searchHint;   // its tool tip
        QString startButton;  // "Mulai cari"
        QString nameOption;   // caption of Option2
        QString newButton;    // "Isi Baru" / "Isi baru"
        QString newCaption;
        QString newScreen;     // the entry screen it opens
        bool newShown = true;  // shown unless a caller asks for it
        QStringList pickButtons;
        QStringList enterOrder;  // the order Enter and a double click look for the shown button
        std::vector<PickerListModel::Column> columns;
        int shadeLimit = 500;
        // The captions of Option1 and of the search frame.
        QString codeOption = QStringLiteral("Berdasar Kode");
        QString searchFrame = QStringLiteral("Mencari data");
    };

    // The rows of the search or listing `by` for `text`.
    virtual PickerListModel::PageReader reader(By by, const QString& text) = 0;

    // "Mulai cari" and Enter in the search box: by code or by name as the
    // options say; an empty box lists everything again. No match: "Data
    // Tidak Ditemukan!", the list and the choice stay.
    void search();
    void cari1();  // by code
    void cari2();  // by name

    // The pick: the current row handed to the caller.
    void choose();
    // "Isi Baru": shown on the caller's request, enabled once its screen is registered.
    void showNewButton();

    QTableView* list() const { return m_list; }
    PickerListModel* model() const { return m_model; }
    // The shown pick button (empty when the picker serves nobody).
    const QString& boundButton() const { return m_bound; }
    // The current row's cells; nullptr when the list is empty.
    const PickerListModel::Row* currentRow() const;
    // The first shown pick button in the Enter and double-click order.
    QPushButton* enterButton() const;

protected:
    MasterPicker(Database& db, Spec spec, QWidget* parent);

    // Fills the list (the loading of the picker). Subclasses call it once.
    void fill();
    // Shows `button` as the pick button of this showing; false when the
    // picker already serves a caller or the name is no pick button.
    bool bindButton(const QString& button);
    // Hands `row` to the caller: true when the picker is to close.
    virtual bool handOver(const PickerListModel::Row& row) = 0;
    // The current row changed: the hidden boxes follow it (nullptr: no row).
    virtual void showChosen(const PickerListModel::Row* row) = 0;
    // Sets column widths from twips (0: hidden).
    void setWidthsTwips(const std::vector<int>& twips);
    // The boxes that follow the current row: its code in Text1, its name in
    // `nameBox`; hidden, or shown read-only and out of the tab chain.
    void addChosenBoxes(const QString& nameBox, bool shown);
    // The current row's code and name in those boxes (no row: both empty).
    void showCodeAndName(const PickerListModel::Row* row);

    bool eventFilter(QObject* watched, QEvent* event) override;

    Database& m_db;
    Spec m_spec;
    QLineEdit* m_code = nullptr;  // Text1
    QLineEdit* m_name = nullptr;

private:
    void runSearch(By by);
    void selectFirst();
    void onCurrentChanged();

    PickerListModel* m_model;
    QTableView* m_list;
    QLineEdit* m_search;
    QRadioButton* m_byCode;
    QRadioButton* m_byName;
    QPushButton* m_start;
    QPushButton* m_new;
    QString m_bound;
};

}  // namespace bx
