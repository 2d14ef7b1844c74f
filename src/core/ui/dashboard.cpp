/*
 * Builds the dashboard's nineteen picture tiles from kShortcuts and its two reminder buttons. Each
 * tile is a QLabel stacked over a hidden highlight frame in the same grid cell. m_labels and
 * m_images run parallel to kShortcuts and kPictures by index. The event filter on the picture and
 * on every label handles hover, clicks and keys. refreshAvailability greys tiles whose screens are
 * not registered, and applyRights hides tiles and sets the denied flags that later
 * refreshReminders calls honour.
 */
#include "core/ui/dashboard.h"

#include "core/orders.h"
#include "core/rights.h"
#include "core/ui/pictograms.h"
#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_style.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

namespace bx {
namespace {

// An entry's label number is the suffix of its QLabel's object name. Entry i sits at grid row i /
// 6, column i % 6; for example label 11 is index 6, so it goes to row 1, column 0. The order must
// match kPictures.
const DashboardShortcut kShortcuts[] = {
    {5, "Hjurnal", "Daftar Jurnal"},     {6, "Tpenjualan", "Penjualan"},   {7, "TPembelian", "Pembelian"},
    {8, "Tkas", "Kas & Bank"},           {9, "Dbarang", "Persediaan"},     {10, "JRetail", "Import Kasir"},
    {11, "Dpelanggan", "Pelanggan"},     {12, "DPemasok", "Pemasok"},      {13, "Bank", "Daftar Bank"},
    {14, "HCosting", "Costing"},         {15, "DSaldo", "Daftar Saldo"},   {16, "Dsales", "Salesman"},
    {17, "bhutang", "Hutang"},           {18, "BG", "Daftar BG"},          {19, "Mutasi", "Mutasi Barang"},
    {20, "Konsolidasi", "Konsolidasi"},  {21, "bpiutang", "Piutang"},      {22, "Produksi", "Assembling"},
    {23, "SaldoAwal", "Saldo Awal"},
};

// Index-parallel to kShortcuts: refreshAvailability draws kPictures[i] on tile i, so both arrays
// need the same count and order.
const Pictogram kPictures[] = {
    Pictogram::Journal,  Pictogram::Sales,    Pictogram::Purchase, Pictogram::CashBank,      Pictogram::Items,
    Pictogram::Import,   Pictogram::Customer, Pictogram::Supplier, Pictogram::Bank,          Pictogram::Costing,
    Pictogram::Balance,  Pictogram::Salesman, Pictogram::Payable,  Pictogram::Cheque,        Pictogram::Transfer,
    Pictogram::Consolidation, Pictogram::Receivable, Pictogram::Assembling, Pictogram::Balance,
};

// The tiles stand in rows of six.
constexpr int kTilesPerRow = 6;

// The order lists the two reminder buttons open.
const char* const kArrivalScreen = "Hopembelian";
const char* const kDeliveryScreen = "Hopenjualan";

// A function-local static, so the hook exists on first use. It defaults to quitting the Qt
// application; setProgramEnd replaces it for every dashboard at once.
std::function<void()>& programEnd() {
    static std::function<void()> end = [] { QApplication::quit(); };
    return end;
}

// Draws one 128×100 tile. The 60-pixel pictogram is centred at x = (128 − 60) / 2 = 34, y = 4, and
// the caption is bold 13-pixel text in the band from y 68 to 96. `dimmed` greys both the picture
// and the text.
QPixmap tilePicture(Pictogram kind, const QString& caption, bool dimmed) {
    QPixmap tile(128, 100);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap((128 - 60) / 2, 4, pictogram(kind, 60, dimmed));
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(dimmed ? QColor(150, 150, 150) : QColor(30, 50, 80));
    p.drawText(QRect(0, 68, 128, 28), Qt::AlignHCenter | Qt::AlignTop, caption);
    return tile;
}

}  // namespace

// The span covers the whole static table and stays valid for the program's life.
std::span<const DashboardShortcut> Dashboard::shortcuts() { return kShortcuts; }

void Dashboard::setProgramEnd(std::function<void()> end) { programEnd() = std::move(end); }

// Builds the heading, the reminder row and the tile grid before calling refreshReminders and
// refreshAvailability, because both touch m_arrival, m_delivery and m_labels.
Dashboard::Dashboard(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Menu"));
    setWindowTitle(QStringLiteral("Menu"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(232, 238, 246));
    setPalette(pal);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 16, 24, 16);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("Heading"));
    m_heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: #1f4e79;"));
    outer->addWidget(m_heading);
    auto* reminders = new QHBoxLayout;
    m_arrival = new QPushButton(QStringLiteral("Hari ini ada barang datang..."), this);
    m_arrival->setObjectName(QStringLiteral("Command3"));
    m_delivery = new QPushButton(QStringLiteral("Hari ini ada barang harus dikirim..."), this);
    m_delivery->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* b : {m_arrival, m_delivery}) {
        // A style sheet hides the program's focus frame: these ring their own.
        b->setStyleSheet(QStringLiteral("QPushButton { background: #fff3c4; border: 1px solid #c9a227; "
                                        "padding: 6px 14px; font-weight: bold; color: #7a4b00; }"
                                        "QPushButton:disabled { color: #b49a6a; }"
                                        "QPushButton:focus { border: 2px solid %1; }")
                             .arg(focusFrameColor().name()));
        // Hidden until refreshReminders finds orders due.
        b->hide();
        reminders->addWidget(b);
    }
    reminders->addStretch();
    outer->addLayout(reminders);

    m_picture = new QFrame(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setMouseTracking(true);
    m_picture->setStyleSheet(QStringLiteral("#Picture1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                            "stop:0 #ffffff, stop:1 #dbe6f3); border: 1px solid #a9bcd6; "
                                            "border-radius: 10px; }"));
    // With this filter, a mouse move over the picture's own background clears every highlight.
    m_picture->installEventFilter(this);
    auto* grid = new QGridLayout(m_picture);
    grid->setContentsMargins(18, 18, 18, 18);
    grid->setSpacing(10);
    for (int i = 0; i < int(std::size(kShortcuts)); ++i) {
        const DashboardShortcut& s = kShortcuts[i];
        auto* image = new QFrame(m_picture);
        // The highlight is named Image<label − 4>: Label5 gets Image1 and Label23 gets Image19.
        image->setObjectName(QStringLiteral("Image%1").arg(s.label - 4));
        image->setStyleSheet(QStringLiteral("QFrame { background: rgba(255, 214, 102, 150); "
                                            "border: 2px solid #e0a800; border-radius: 8px; }"));
        // Highlights start hidden; hover or keyboard focus shows one.
        image->hide();
        auto* label = new QLabel(m_picture);
        label->setObjectName(QStringLiteral("Label%1").arg(s.label));
        label->setAlignment(Qt::AlignCenter);
        label->setCursor(Qt::PointingHandCursor);
        label->setMinimumSize(128, 100);
        label->setMouseTracking(true);
        // By keyboard too: Tab and the arrows reach a tile, Enter or Space opens it.
        label->setFocusPolicy(Qt::StrongFocus);
        label->setStyleSheet(QStringLiteral("QLabel { border: 3px solid transparent; border-radius: 8px; }"
                                            "QLabel:focus { border: 3px solid %1; }")
                                 .arg(focusFrameColor().name()));
        label->installEventFilter(this);
        grid->addWidget(image, i / kTilesPerRow, i % kTilesPerRow);
        // The label, created after its highlight, sits above it in the same cell.
        grid->addWidget(label, i / kTilesPerRow, i % kTilesPerRow);
        // Appending in kShortcuts order keeps index i the same across m_labels, m_images,
        // kShortcuts and kPictures.
        m_images.append(image);
        m_labels.append(label);
    }
    outer->addWidget(m_picture);
    outer->addStretch();

    // A reminder goes away once its order list has opened; while that list is
    // not built yet the reminder stays (greyed, as the shortcuts are).
    connect(m_arrival, &QPushButton::clicked, this, [this] {
        // The button hides only when openScreen reports that the list opened; otherwise it stays.
        if (openScreen(QString::fromLatin1(kArrivalScreen))) m_arrival->hide();
    });
    connect(m_delivery, &QPushButton::clicked, this, [this] {
        if (openScreen(QString::fromLatin1(kDeliveryScreen))) m_delivery->hide();
    });

    refreshReminders();
    refreshAvailability();
}

// Both buttons are hidden first, so if the lambda does not run to its end, both stay hidden. The
// denied flags set by applyRights keep a button hidden even when orders are due.
void Dashboard::refreshReminders() {
    m_arrival->hide();
    m_delivery->hide();
    guarded([&] {
        const OrdersDueToday due = ordersDueToday(m_db, clock::today());
        m_arrival->setVisible(due.purchase && !m_arrivalDenied);
        m_delivery->setVisible(due.sales && !m_deliveryDenied);
    });
}

void Dashboard::setHeading(const QString& text) { m_heading->setText(text); }

// Linear search by label number. For example, shortcut(9) returns m_labels[4]; a number outside
// 5..23 gives nullptr.
QLabel* Dashboard::shortcut(int label) const {
    for (int i = 0; i < int(std::size(kShortcuts)); ++i)
        if (kShortcuts[i].label == label) return m_labels[i];
    return nullptr;
}

// A disabled tile gets no hover highlight, no click and no arrow-key stop, because eventFilter and
// tileKey check isEnabled. It still gets its greyed picture and tooltip.
void Dashboard::refreshAvailability() {
    for (int i = 0; i < int(std::size(kShortcuts)); ++i) {
        const bool available = screenRegistered(QString::fromLatin1(kShortcuts[i].screen));
        m_labels[i]->setEnabled(available);
        m_labels[i]->setPixmap(
            tilePicture(kPictures[i], QString::fromUtf8(kShortcuts[i].caption), !available));
        m_labels[i]->setToolTip(QString::fromUtf8(kShortcuts[i].caption));
    }
    m_arrival->setEnabled(screenRegistered(QString::fromLatin1(kArrivalScreen)));
    m_delivery->setEnabled(screenRegistered(QString::fromLatin1(kDeliveryScreen)));
}

// For each right the flag denies, hides the tile whose object name equals dashboardLabel, together
// with its highlight. For the reminder rights it also sets the denied flag. Nothing here shows a
// tile again or clears a flag, so a later call with a looser flag restores nothing.
void Dashboard::applyRights(const QString& flag) {
    for (const RightPosition& r : accountingRights()) {
        if (!rightDenied(flag, r.pos)) continue;
        if (r.dashboardLabel) {
            const QString name = QString::fromLatin1(r.dashboardLabel);
            for (int i = 0; i < m_labels.size(); ++i)
                if (m_labels[i]->objectName() == name) {
                    m_labels[i]->hide();
                    m_images[i]->hide();
                }
        }
        if (r.reminder == Reminder::PurchaseOrders) {
            m_arrivalDenied = true;
            m_arrival->hide();
        }
        if (r.reminder == Reminder::SalesOrders) {
            m_deliveryDenied = true;
            m_delivery->hide();
        }
    }
}

void Dashboard::open(const DashboardShortcut& s) {
    const QString screen = QString::fromLatin1(s.screen);
    // Label 16 is the "Dsales" entry.
    if (s.label == 16) {
        // The salesman list offers "Isi baru" when opened from here.
        openScreen(screen, [](QWidget* w) {
            // When the opened screen has no Command3 child, nothing is changed.
            if (auto* b = w->findChild<QWidget*>(QStringLiteral("Command3"))) b->setVisible(true);
        });
        return;
    }
    openScreen(screen);
}

void Dashboard::hideHighlights() {
    for (QWidget* image : m_images) image->hide();
}

// Hovering shows only that tile's highlight. A release opens the tile only for the left button
// inside the label, so dragging off it cancels. Handled releases and tile keys return without
// passing to the base filter.
bool Dashboard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picture && event->type() == QEvent::MouseMove) {
        hideHighlights();
    } else if (auto* label = qobject_cast<QLabel*>(watched)) {
        const int i = m_labels.indexOf(label);
        if (i >= 0 && event->type() == QEvent::Enter && label->isEnabled()) {
            hideHighlights();
            m_images[i]->show();
        } else if (i >= 0 && event->type() == QEvent::MouseButtonRelease && label->isEnabled()) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
                open(kShortcuts[i]);
                return true;
            }
        } else if (i >= 0 && event->type() == QEvent::FocusIn) {
            hideHighlights();
            m_images[i]->show();
        } else if (i >= 0 && event->type() == QEvent::FocusOut) {
            m_images[i]->hide();
        } else if (i >= 0 && event->type() == QEvent::KeyPress) {
            return tileKey(i, static_cast<QKeyEvent*>(event));
        }
    }
    // Every other event takes the base handling.
    return QWidget::eventFilter(watched, event);
}

bool Dashboard::tileKey(int i, QKeyEvent* key) {
    // Any modifier other than the keypad's passes the key on unhandled, so keypad Enter still
    // opens a tile while Ctrl combinations do not.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: open(kShortcuts[i]); return true;
        default: break;
    }
    // The arrows move over the rows of tiles, past any the user may not open.
    int step = 0;
    switch (key->key()) {
        case Qt::Key_Left: step = -1; break;
        case Qt::Key_Right: step = 1; break;
        case Qt::Key_Up: step = -kTilesPerRow; break;
        case Qt::Key_Down: step = kTilesPerRow; break;
        default: return false;
    }
    // Steps until it reaches a visible, enabled tile. From index 7, Up (−6) reaches 1. From index
    // 15, Down reaches 21, which is past the last index (18), so focus stays. From index 6, Left
    // reaches 5 on row 0 and stops.
    for (int at = i + step; at >= 0 && at < m_labels.size(); at += step) {
        // Left and right stay on the row.
        if (std::abs(step) == 1 && at / kTilesPerRow != i / kTilesPerRow) break;
        QLabel* next = m_labels[at];
        if (next->isVisible() && next->isEnabled()) {
            next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    // Any arrow counts as handled, even when no tile took focus, so it is never passed on.
    return true;
}

// Fires on moves without a button held because the constructor turned on mouse tracking.
void Dashboard::mouseMoveEvent(QMouseEvent* event) {
    emit pointerOutsidePicture();
    QWidget::mouseMoveEvent(event);
}

void Dashboard::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The hook runs only after an accepted close, and only when it is non-empty; calling an empty
    // std::function would throw.
    if (event->isAccepted() && programEnd()) programEnd()();
}

}  // namespace bx
