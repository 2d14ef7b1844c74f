#pragma once
// "Transaksi Pembelian": the list of saved purchases between two dates, the
// detail of the one clicked, and what can be done with it (move its goods to
// the shop window, update and check its selling prices, edit an item's
// prices, print shelf labels, print the note again, type the supplier's tax
// invoice with F2 or "Faktur Pajak..."). It also serves as the picker of one
// past purchase for three callers.
//
// The list stays loaded between openings, with its dates, rows and selection;
// a pick only hides it, "Keluar" closes it. Each opening for a pick shows the
// pick button of that request alone, and the pick hands the chosen purchase
// number to that caller alone:
//
//   QPointer<TPembelian> self(this);
//   Database& db = m_db;
//   showPurchasePicker(db, PurchasePickButton::Return, [self, &db](const QString& nomor) {
//       if (!self) return;                      // the caller was closed meanwhile
//       auto pick = returnPick(db, nomor);      // purchases/purchase_list.h
//       ... fill the return frame from *pick ...
//   });
//
// A pick while the list is empty (or no row is selected) hands nothing.
#include "platform/ui/document_list.h"

#include <QString>
#include <functional>

class QProgressBar;
class QPushButton;

namespace bx {

class Database;

// The three pick buttons, all captioned "Pilih".
enum class PurchasePickButton {
    Return,      // `cmdpilih`: the return frame, the purchase returned from
    Adjustment,  // `cmdpilih2`: the purchase frame, "Penyesuaian"
    Costing,     // `Cmd_Costing`: the costing screen, "Dari Pembelian"
};

using PurchasePickHandBack = std::function<void(const QString& nomor)>;

class Htpembelian : public DocumentListBase {
    Q_OBJECT
public:
    explicit Htpembelian(Database& db, QWidget* parent = nullptr);
    ~Htpembelian() override;

    // The list still loaded (perhaps hidden after a pick), or a new one.
    static Htpembelian* loaded(Database& db);

    // Refills the list from the two dates (both included).
    void isi_data();
    // Shows the detail of the list row `row` (0-based); false for no row.
    bool showDetail(int row);
    // The number of the purchase shown in the detail (`Label7`), empty when none.
    QString shownPurchase() const;

    // Binds this opening to one caller: only `button` is shown among the
    // pick buttons, and its pick calls `handBack` once with the number of
    // the selected purchase. A costing opening also disables "Cetak Gondola"
    // until the list is loaded anew.
    void bindPick(PurchasePickButton button, PurchasePickHandBack handBack);
    // An opening as a browser (menu, "Daftar Transaksi"): no pick button;
    // "Cek Hrg Jual" follows the right CEditHpp, "Transf ke  Etalase" is
    // offered (disabled until a purchase is clicked) in the cashier mode to
    // users with the right CEtalase.
    // The main menu calls it by name.
    Q_INVOKABLE void openAsBrowser();

    // The buttons' handlers (the tests drive them too).
    void onPick(PurchasePickButton button);
    void onEtalase();
    void onUpdatePrices();
    void onCheckPrices();
    void onEditPrice(int line);  // 1-based detail line
    void onShelfLabels();
    void onReprint();
    // "Faktur Pajak..." (and F2 on a row): the supplier's tax invoice of the
    // purchase selected, typed, corrected or cleared; the list follows.
    void onTaxInvoice();

protected:
    void closeEvent(QCloseEvent* event) override;
    void rowChosen(QTreeWidgetItem* item) override;

private:
    void buildUi();
    void hideList();
    // Runs `work` with the progress bar shown over the lines of the purchase.
    bool withProgress(const std::function<void()>& work);

    Database& m_db;
    QPushButton* m_pickReturn;      // cmdpilih
    QPushButton* m_pickAdjustment;  // cmdpilih2
    QPushButton* m_pickCosting;     // Cmd_Costing
    QPushButton* m_etalase;         // cmdEtalase
    QPushButton* m_updatePrices;    // cmd_persenharga
    QPushButton* m_checkPrices;     // cmd_cek
    QPushButton* m_labels;          // Cetak_Gon
    QPushButton* m_reprint;         // cmd_cetak
    QPushButton* m_taxInvoice;      // cmdFakturPajak
    QPushButton* m_quit;            // cmdkeluar
    QProgressBar* m_progress;       // P1
    int m_lineCount = 0;            // lines of the purchase shown
    PurchasePickButton m_pickButton = PurchasePickButton::Return;
    PurchasePickHandBack m_handBack;
};

// Opens the list (or brings the loaded one forward) as a browser.
Htpembelian* showPurchaseList(Database& db);
// Opens the list (or brings the loaded one forward) for one pick request.
Htpembelian* showPurchasePicker(Database& db, PurchasePickButton button, PurchasePickHandBack handBack);

}  // namespace bx
