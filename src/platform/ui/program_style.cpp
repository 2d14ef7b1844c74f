#include "platform/ui/program_style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <future>
#include <memory>

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>

namespace bx {
namespace {

constexpr int kFrameWidth = 2;

void drawFocusFrame(QPainter* painter, QRect around) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(focusFrameColor(), kFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The pen is centred on the path: keep all of it inside `around`.
    painter->drawRect(
        QRectF(around).adjusted(kFrameWidth / 2.0, kFrameWidth / 2.0, -kFrameWidth / 2.0, -kFrameWidth / 2.0));
    painter->restore();
}

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // Check boxes and options ask for this around their caption; the base
    // style's own frame is a faint dotted line.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) {
            drawFocusFrame(painter, option->rect);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // A push button draws its focus as a tint of its outline: ring it.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && (option->state & State_HasFocus)) drawFocusFrame(painter, option->rect);
    }

    // A toolbar button draws no focus at all.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ToolButton && (option->state & State_HasFocus)) drawFocusFrame(painter, option->rect);
    }
};

}  // namespace

QColor focusFrameColor() { return QColor(0, 84, 204); }

void installProgramStyle() {
    // The proxy wraps the style the desktop chose and owns it from here on.
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
}

namespace {

// Made at first use: startReadingFonts may run before this file's own set-up.
std::future<void>& fontsRead() {
    static std::future<void> reading;
    return reading;
}

struct FontReading {
    int (*init)();
    std::promise<void> done;
    cpu_set_t processors;  // the program's own
};

void* readFonts(void* job) {
    std::unique_ptr<FontReading> reading(static_cast<FontReading*>(job));
    pthread_setaffinity_np(pthread_self(), sizeof reading->processors, &reading->processors);
    (void)reading->init();
    reading->done.set_value();
    return nullptr;
}

}  // namespace

void startReadingFonts() {
    // fontconfig comes with Qt's GUI library, which the program links, and
    // is safe to call from any thread; Qt's own FcInit() later finds its
    // configuration made. A Qt without it has nothing to read here.
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (!init || fontsRead().valid()) return;
    auto reading = std::make_unique<FontReading>();
    reading->init = init;
    std::future<void> read = reading->done.get_future();
    // The thread starts on another processor than this one's, then may run
    // on any of the program's: started beside the thread that starts it, it
    // would wait there for its turn while Qt sets itself up, and both would
    // take longer (on a machine otherwise idle, 4 ms of Qt's 3.5).
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (sched_getaffinity(0, sizeof reading->processors, &reading->processors) == 0) {
        cpu_set_t others = reading->processors;
        const int here = sched_getcpu();
        if (here >= 0) CPU_CLR(here, &others);
        if (CPU_COUNT(&others) > 0) pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
    } else {
        CPU_ZERO(&reading->processors);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) CPU_SET(cpu, &reading->processors);
    }
    pthread_t thread;
    if (pthread_create(&thread, &attributes, readFonts, reading.get()) == 0) {
        (void)reading.release();  // the thread's now
        pthread_detach(thread);
        fontsRead() = std::move(read);
    }
    pthread_attr_destroy(&attributes);
}

void prepareFonts() {
    if (fontsRead().valid()) fontsRead().get();
    const QFontMetrics metrics(QApplication::font());
    (void)metrics.horizontalAdvance(QStringLiteral("Brantolex"));
}

}  // namespace bx
