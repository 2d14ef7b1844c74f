#pragma once
// "Daftar Barang": the active items in code order, in the plain layout or,
// with the cashier program working on this database, the shop-window layout
// (warehouse and shop-window quantities side by side). Filters, searches and
// the doors to every other item screen.
#include "core/ui/wizard_step.h"
#include "masterdata/item_upkeep.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace bx {

class Database;

// The list's rows, read page by page as they are shown: a list of 100,000
// items opens as fast as one of ten. The row count is the listing's count,
// so the scroll bar and the count box agree from the start; a page is read
// on from the page before it (a range read in code order) or, after a jump,
// from its offset. Every second row below the last (up to row 498) is shaded.
class ItemListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Reads up to `limit` rows after the code `afterKode` (when given) or from
    // row `offset`.
    using PageReader =
        std::function<std::vector<ItemListRow>(const std::optional<QString>& afterKode, int offset, int limit)>;
    static constexpr int kPage = 200;

    explicit ItemListModel(bool shopWindow, QObject* parent = nullptr);
    // Shows a listing of `count` rows whose first page is `firstPage`.
    void setList(int count, PageReader reader, std::vector<ItemListRow> firstPage);
    // The row at `row` (0-based); nullptr beyond the rows the database still has.
    const ItemListRow* rowAt(int row) const;
    // Every row of the listing (the pages not read yet are read now): print and export.
    std::vector<ItemListRow> rows() const;
    bool shopWindow() const { return m_shopWindow; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<ItemListRow>& page(int n) const;

    bool m_shopWindow;
    int m_count = 0;
    PageReader m_reader;
    mutable std::unordered_map<int, std::vector<ItemListRow>> m_pages;
    int m_shadeBelow = 0;
};

class Dbarang : public QWidget, public WizardStep {
    Q_OBJECT
public:
    explicit Dbarang(Database& db, QWidget* parent = nullptr);

    // The first-run wizard's item step: "Lanjutkan" shown (enabled by the
    // first item saved), the buttons that lead away disabled.
    void enterWizardMode(std::function<void()> continued) override;
    // A new item was saved: "Lanjutkan" may end the step.
    void itemSaved();

    // Refills with every active item and shows "Semua" (the item screens' saves call it).
    void isi_data();
    void cari();
    void refresh();
    void hapus();
    void cetak();
    void exportExcel();
    void cekKodeDouble();
    QString currentCode() const;
    ItemListModel* model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows the rows of `listing` (count and first page read at once).
    void showListing(const ItemListing& listing);
    void showListing(const ItemListing& listing, int count);
    void applyFilter();
    void fillRemarkValues();
    void fillDepartments();
    void openOnCurrent(const QString& screen);
    QString filterText() const;
    void enableFrames();

    Database& m_db;
    bool m_shopWindow;
    QPushButton* m_continue = nullptr;
    std::vector<QPushButton*> m_awayInWizard;
    std::function<void()> m_continued;
    ItemListModel* m_model;
    QTableView* m_grid;
    QLineEdit* m_text;
    QLineEdit* m_count;
    QRadioButton* m_byCode;
    QRadioButton* m_byName;
    QPushButton* m_cari;
    QRadioButton* m_semua;
    QRadioButton* m_perkiraan;
    QRadioButton* m_remark;
    QRadioButton* m_group;
    QComboBox* m_accounts;
    QComboBox* m_remarkKind;
    QComboBox* m_remarkValue;
    QComboBox* m_groups;
    QComboBox* m_depts;
    QGroupBox* m_groupFrame;
    QLabel* m_title;
    QLabel* m_doubleLabel;
    QPushButton* m_doubleButton;
    QPushButton* m_kartu;
    QPushButton* m_isi;
    QPushButton* m_edit;
    QPushButton* m_etalase;
    QStringList m_remarkCaptions;
};

}  // namespace bx
