#pragma once
// The blocks a document frame (a purchase, a sale, an order, a return) is
// built of: the access cover over the frame's body, the head rows (number,
// date, party, remark), the "Cara Bayar" options, the totals block, and the
// key handling of the frame's boxes. Names and captions are the caller's:
// each frame keeps the objectNames and wordings it has.
//
//   auto* frame = group(this, "Frame1", QStringLiteral("Isi Data Transaksi Pembelian"));
//   CoveredBody covered = coverFrame(frame, "Frame16");
//   HeadRows head = addHeadRows(covered.body, {"txtnomor", "DTPicker1", "Text2", "txtkode", "Command4",
//                                              "txtnama", "txtket", QStringLiteral("Pemasok")});
//   TotalsBlock totals = totalsGroup(covered.body, "Frame3", QStringLiteral("Pembayaran"),
//                                    {{{QStringLiteral("Sub Total"), "txttotal", &m_subtotal}},
//                                     {{QStringLiteral("Sisa"), "txtsisa", &m_rest}}});
#include "platform/messages.h"

#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QAbstractItemView;
class QComboBox;
class QDateEdit;
class QEvent;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace bx {

// ---------------------------------------------------------------- key handling

// A handler for the events of one widget, owned by it: true swallows the
// event. A screen whose handlers reach into members it takes down before its
// widgets calls dropEventHooks first.
class EventHook : public QObject {
public:
    using Fn = std::function<bool(QEvent*)>;
    EventHook(QWidget* target, Fn fn);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Fn m_fn;
};

// Deletes every EventHook under `screen`, so that none runs while the screen
// is taken down (a focused box losing its focus would).
void dropEventHooks(QWidget* screen);

// Return or the keypad's Enter.
bool isEnterKey(const QKeyEvent* key);

// Moves on from `w` as Tab does.
void tabOn(QWidget* w);

// The box selects its whole text when it gets the focus.
void selectOnFocus(QLineEdit* edit);

// A grid whose rows are opened (an amount editor placed on it, a tick set)
// by a click: Up and Down move its current row, which shows, Enter on it
// opens it as the click does (`open` gets the row from 0), and Tab leaves
// the grid for the next control.
void openRowsByKeys(QAbstractItemView* grid, std::function<void(int row)> open);

// A window opened for a frame (a picker, a dialog hosted as a child window)
// comes in front once the event loop runs, and `focus` takes the keys.
void bringToFront(QWidget* window, QWidget* focus);

// Tab goes from each widget to the next in `order` (setTabOrder pairwise).
void chainTabs(std::initializer_list<QWidget*> order);

// A step of a frame's line entry: a failure says which step failed, in the
// frame's own words and without a title, and leaves the line as far as it
// was written. An empty text passes the failure over in silence.
bool entryStep(const QString& failure, const std::function<void()>& step, MessageIcon icon = MessageIcon::Information);

// ---------------------------------------------------------------- the frame

// The access cover ("Pembatasan hak akses", named `coverName`) above the
// frame's body, in a new layout of `frame`. The cover is the screen's to show
// and fill when the user may not make the document.
struct CoveredBody {
    QGroupBox* cover;
    QWidget* body;        // everything the cover stands for
    QVBoxLayout* layout;  // the body's layout, without margins
};
CoveredBody coverFrame(QWidget* frame, const char* coverName);

// The head rows of a document: number and date (one date box, typed or
// chosen on its calendar; the date's text follows it unseen), the party's
// code, picker button and name, and the remark.
//
//   Nomor      [nomor]          Tanggal [date]
//   Pemasok    [kode][pick][nama                      ]
//   Keterangan [ket                                   ]
//
// The name is read-only (as the number and the code
// are where asked: out of the Tab order, `kodeWidth` at most when not 0);
// the remark starts with `ketText`. The remark's caption stands in grid
// column `ketColumn` (0, or 2 leaving columns 0 and 1 of row 2 to the
// caller), and `ketColumns` grid columns after it hold the remark (3: the
// full row; 1 leaves columns 2 and 3 of row 2 to the caller). A document
// without a party names none (kode, pick and nama null) and may name a
// reference box `ref` instead: row 1 then holds `refCaption` and the box,
// starting with `refText`, leaving columns 2 and 3 of row 1 to the caller.
struct HeadRowNames {
    const char* nomor;
    const char* date;
    const char* dateText;
    const char* kode;
    const char* pick;
    const char* nama;
    const char* ket;
    QString partyCaption;
    QString ketText = {};
    QString nomorCaption = QStringLiteral("Nomor");
    QString pickCaption = QStringLiteral("...");
    int pickWidth = 32;
    int ketColumns = 3;
    int ketColumn = 0;
    bool nomorReadOnly = false;
    bool kodeReadOnly = false;
    int kodeWidth = 0;
    const char* ref = nullptr;
    QString refCaption = QStringLiteral("No. Ref.");
    QString refText = {};
};
struct HeadRows {
    QGridLayout* grid;  // the caller's to lay out (and to add rows to)
    QLineEdit* nomor;
    QDateEdit* date;
    QLineEdit* dateText;
    QLineEdit* kode;
    QPushButton* pick;
    QLineEdit* nama;
    QLineEdit* ket;
    QHBoxLayout* partyRow;  // code, picker and name; a salesman box may follow
    QLineEdit* ref;         // null unless named
};
HeadRows addHeadRows(QWidget* body, const HeadRowNames& names);

// The "Cara Bayar" options Kas, Bank and BG in a group box captioned
// `caption` (or, not `boxed`, in a plain widget without margins), one under
// the other (or side by side).
struct PaymentOptionNames {
    const char* group;
    QString caption;
    const char* kas;
    const char* bank;
    const char* bg;
    bool boxed = true;
};
struct PaymentOptions {
    QWidget* group;
    QRadioButton* kas;
    QRadioButton* bank;
    QRadioButton* bg;
};
// The options open nothing while the arrows move among them (opensByKey):
// Kas is chosen as the arrows reach it, Bank and BG are only marked, and
// their windows (the bank picker, the BG dialog) open on Enter, Space or a
// click, which emit the option's `clicked`.
PaymentOptions paymentOptions(QWidget* parent, const PaymentOptionNames& names,
                              Qt::Orientation orientation = Qt::Vertical);

// A choice among `options` where choosing some of them (`opening`) opens a
// window: the arrows move the choice without opening it (an option of
// `opening` reached is checked, any other is clicked as Qt does), and Enter
// on an option of `opening` clicks it (Space and the mouse click as ever).
// A screen that follows the choice as it moves connects `toggled`.
void opensByKey(const std::vector<QRadioButton*>& options, const std::vector<QRadioButton*>& opening);

// The same for a list of choices (a "Cara Bayar" box): the arrows, Home,
// End, the page keys and a typed first letter move its choice without
// `activated`; Enter emits `activated` (the chosen kind's window opens), as
// a choice taken from its opened list does. The wheel does not change it.
void activatesOnEnter(QComboBox* combo);

// "Cara Bayar" (`combo`) shows the kind the shown options hold, also one the
// arrows only marked: an option ticked while it is shown puts its caption
// ("Kas", "Bank", "BG") in the box, without `activated` (nothing opens).
void showChosenKind(QComboBox* combo, const std::vector<QRadioButton*>& options);

// ---------------------------------------------------------------- totals

// One row of a totals block: a caption and an amount box (amountBox: "0",
// wide enough for any amount; a read-only one is not in the Tab order), and
// for a rate-driven amount a read-only rate box with its "%".
struct TotalsRow {
    QString caption;
    const char* box;
    QLineEdit** amount = nullptr;  // where the screen keeps the box, if it does
    bool readOnly = true;
    const char* captionName = nullptr;  // the caption's objectName, if it has one
    QLabel** captionLabel = nullptr;    // where the screen keeps the caption, if it does
    const char* rateBox = nullptr;      // the rate's box and its "%", if there is a rate
    const char* percentName = nullptr;
    QLineEdit** rate = nullptr;
    QLabel** percent = nullptr;
};
// Where a column's rates stand: between the caption and the amount, or after
// the amount.
enum class RatePlace { BeforeAmount, AfterAmount };
struct TotalsBlock {
    QGroupBox* group = nullptr;  // null when laid into the caller's grid
    QGridLayout* grid = nullptr;
    std::vector<QLineEdit*> amounts;  // every row's amount, column by column
};
// Lays the columns side by side into `grid` (a new one when null), each
// column's rows one under the other from row 0: caption, amount, and for a
// column with rates the rate and "%" (before or after the amount, `place`).
TotalsBlock addTotalsBlock(QWidget* parent, QGridLayout* grid, const std::vector<std::vector<TotalsRow>>& columns,
                           RatePlace place = RatePlace::BeforeAmount, int rateWidth = 50);
// The same in a group box of its own (named `name`, captioned `caption`).
TotalsBlock totalsGroup(QWidget* parent, const char* name, const QString& caption,
                        const std::vector<std::vector<TotalsRow>>& columns, RatePlace place = RatePlace::BeforeAmount,
                        int rateWidth = 50);
// Shows `rate` in a rate box; a rate of "0" hides the box and its "%".
void showRate(QLineEdit* rate, QLabel* percent, const QString& text);

// The rate's figure beside an amount the clerk typed that stands off it (a
// sale's freight or VAT the goods moved away from its rate, a return's VAT
// off the share of its goods): "Tarif: 3,740.00" in red, hidden while there
// is none. The save asks before it keeps the typed amount.
QLabel* rateFigureLabel(QWidget* parent, const char* name);
void showRateFigure(QLabel* figure, std::optional<double> byRate);

}  // namespace bx
