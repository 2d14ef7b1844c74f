// Every registered screen as the main window opens it, held to the rules of
// numbers typed: a number box reads one text one way or refuses it where it
// is typed, quoting what was typed; a box that takes a number is a number
// box.
#include "typed_data_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

// The number boxes' table, over every number box and every editable grid
// cell that takes a number, on every screen: each text typed with real keys
// is read as the value expected of the box's kind (no refusal quotes it, and
// the box shows that value once left) or refused where it is typed with a
// message quoting it as typed; a character that is no part of a number is
// not typed, nor is what was typed with it kept, and the box says "Harus
// angka!" naming itself ("Jumlah: Harus angka!"). No box is passed over: a key
// rule that changes what was typed is a fault of its own.
TEST_F(TypedData, EveryNumberBoxReadsATextOneWayOrRefusesItAsTyped) {
    struct Case {
        const char* typed;
        std::optional<double> value;  // what an amount or a quantity reads; nullopt: refused
        bool refusedByCount;          // a count (no minus)
        bool refusedByWhole;          // a whole number (no minus, no decimals)
        bool pasted = false;          // put in by the clipboard
    };
    const std::nullopt_t no = std::nullopt;
    const Case cases[] = {
        {"1500.50", 1500.5, false, true},
        {"7.5", 7.5, false, true},
        {"1.500", no, true, true},
        {"2.850", no, true, true},
        {"0,500", no, true, true},
        {"00,750", no, true, true},
        {"1,500", 1500, false, false},
        {"14.700,50", no, true, true},
        {"65,602.11", 65602.11, false, true},
        {"1.5", 1.5, false, true},
        {"1,500.000", 1500, false, false},
        {"-5", -5, true, true},
        {"1,000,000,000,000", no, true, true},
        {"abc", no, true, true},
        {"7x", no, true, true},
        {"12a", no, true, true, true},
    };
    const auto letters = [](const QString& t) {
        return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); });
    };
    QStringList faults;
    int boxes = 0;
    eachChildScreen([&](const QString& name, QWidget* screen) {
        showGridEditors(screen);
        for (QLineEdit* box : typableBoxes(screen)) {
            if (!isNumberBox(box)) continue;
            const auto kind = static_cast<NumberKind>(box->property("bxNumberKind").toInt());
            ++boxes;
            for (const Case& c : cases) {
                QPointer<QLineEdit> alive(box);
                if (!alive || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) break;
                closeOthers(screen);
                messages.clear();
                const QString typed = QString::fromLatin1(c.typed);
                if (c.pasted) {
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClick(box, Qt::Key_Backspace);
                    QApplication::clipboard()->setText(typed);
                    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                } else {
                    typeInto(box, typed);
                }
                if (!alive) continue;
                if (QApplication::focusWidget() != box) continue;  // the screen moved on by itself
                if (letters(typed)) {
                    // Letters are no keys of a number: not typed, nor what was
                    // typed with them kept, and said so naming the box.
                    const qsizetype letter =
                        std::find_if(typed.begin(), typed.end(), [](QChar ch) { return ch.isLetter(); }) -
                        typed.begin();
                    const QString halfTyped = typed.left(letter);
                    if (letters(box->text()) || (!halfTyped.isEmpty() && box->text() == halfTyped))
                        faults << QStringLiteral("%1: \"%2\" kept as \"%3\"").arg(where(name, box), typed, box->text());
                    // Its first line names the box (a discount box then says how a chain is typed).
                    if (!numberKeyRefusal(box)
                             .section(QLatin1Char('\n'), 0, 0)
                             .endsWith(QStringLiteral(": Harus angka!")))
                        faults << QStringLiteral("%1: \"%2\" said without naming the box").arg(where(name, box), typed);
                    else if (!refused(numberKeyRefusal(box), false))
                        faults << QStringLiteral("%1: \"%2\" not said").arg(where(name, box), typed);
                    box->selectAll();
                    QTest::keyClick(box, Qt::Key_Backspace);
                    continue;
                }
                // The key rule keeps every key of a number as it was typed.
                if (box->text() != typed)
                    faults << QStringLiteral("%1: \"%2\" typed, \"%3\" kept").arg(where(name, box), typed, box->text());
                bool expectRefused = !c.value.has_value();
                if (kind == NumberKind::Count) expectRefused = c.refusedByCount;
                if (kind == NumberKind::Whole) expectRefused = c.refusedByWhole;
                QTest::keyClick(box, Qt::Key_Tab);
                QApplication::processEvents();
                bool byEnter = false;
                // A box over a grid whose Tab moves the grid's cell is left by Enter.
                if (alive && QApplication::focusWidget() == box && !refused(typed)) {
                    QTest::keyClick(box, Qt::Key_Return);
                    QApplication::processEvents();
                    byEnter = true;
                }
                if (expectRefused != refused(typed))
                    faults << QStringLiteral("%1: \"%2\" %3")
                                  .arg(where(name, box), typed,
                                       expectRefused ? QStringLiteral("not refused") : QStringLiteral("refused"));
                if (expectRefused && alive && QApplication::focusWidget() != box)
                    faults << QStringLiteral("%1: \"%2\" refused but the focus left").arg(where(name, box), typed);
                // Taken and left by Tab: the box shows the value it read.
                if (!expectRefused && !byEnter && alive && !box->text().trimmed().isEmpty()) {
                    const std::optional<double> shown = parseStandard(box->text());
                    if (!shown || std::fabs(*shown - *c.value) > 0.0001)
                        faults
                            << QStringLiteral("%1: \"%2\" shown as \"%3\"").arg(where(name, box), typed, box->text());
                }
                if (alive) {
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClick(box, Qt::Key_Backspace);
                }
            }
        }
    });
    EXPECT_GE(boxes, 20);  // the table ran over the screens' number boxes
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A box that takes a number is a number box, so that what is typed there is
// judged as everywhere else: a box whose keys take numbers only, a box shown
// right-aligned as amounts are, or a box that opens holding a number.
TEST_F(TypedData, EveryBoxThatTakesANumberIsANumberBox) {
    QStringList faults;
    eachChildScreen([&](const QString& name, QWidget* screen) {
        showGridEditors(screen);
        for (QLineEdit* box : typableBoxes(screen)) {
            if (isNumberBox(box)) continue;
            QPointer<QLineEdit> alive(box);
            // A code of digits ("0100000123", a tax invoice serial) says so.
            if (box->property("bxDigitCode").toBool()) continue;
            if ((box->alignment() & Qt::AlignRight) || holdsANumber(box->text()))
                faults << where(name, box) + QStringLiteral(" (holds \"%1\")").arg(box->text());
            closeOthers(screen);
            const QString before = box->text();
            typeInto(box, QStringLiteral("x7"));
            if (alive && box->text() == QLatin1String("7")) faults << where(name, box);
            if (alive) {
                box->setText(before);
                messages.clear();
            }
        }
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
