// The yardstick of the start-up benchmark (startup_bench.cpp): an empty Qt
// window of the same build, started and ended as soon as it has painted
// itself, as the program ends at its login window under BX_QUIT_AT_LOGIN.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

struct QuitOnPaint : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Brantolex"));
    window.resize(400, 300);
    QuitOnPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return app.exec();
}
