#include "cashbank/terbilang.h"

#include <cmath>

namespace bx {
namespace {

const char* const kDigitWords[] = {"",      "SATU ", "DUA ",   "TIGA ",    "EMPAT ",
                                   "LIMA ", "ENAM ", "TUJUH ", "DELAPAN ", "SEMBILAN "};

QString digitWord(int digit) { return QString::fromLatin1(kDigitWords[digit]); }

}  // namespace

QString terbilang_ratusan(const QString& digits, int position) {
    if (digits.size() != 3) return {};
    for (const QChar c : digits)
        if (!c.isDigit()) return {};
    const int d1 = digits[0].digitValue();
    const int d2 = digits[1].digitValue();
    const int d3 = digits[2].digitValue();
    QString out;
    if (d1 == 1)
        out += QStringLiteral("SERATUS ");
    else if (d1 > 1)
        out += digitWord(d1) + QStringLiteral("RATUS ");
    if (d2 == 1) {
        if (d3 == 0)
            out += QStringLiteral("SEPULUH ");
        else if (d3 == 1)
            out += QStringLiteral("SEBELAS ");
        else
            out += digitWord(d3) + QStringLiteral("BELAS ");
        return out;  // the units digit is spoken with the teens
    }
    if (d2 > 1) out += digitWord(d2) + QStringLiteral("PULUH ");
    if (d3 == 1)
        out += (d1 == 0 && d2 == 0 && position == 3) ? QStringLiteral("SE") : QStringLiteral("SATU ");
    else if (d3 > 1)
        out += digitWord(d3);
    return out;
}

QString terbilang(double amount) {
    if (!std::isfinite(amount)) return QStringLiteral("Melebihi batas maksimum !RUPIAH");
    // The limit is tested on the amount itself, not on the length of its
    // text, so an amount with cents below a thousand billion is still spelled.
    if (std::fabs(amount) >= 1e12) return QStringLiteral("Melebihi batas maksimum !RUPIAH");
    const double whole = std::round(std::fabs(amount));
    // 999,999,999,999.50 up to the largest amount the books hold round to one
    // thousand billion.
    if (whole >= 1e12)
        return (amount < 0 ? QStringLiteral("MINUS ") : QString()) + QStringLiteral("SATU TRILIUN RUPIAH");
    const QString twelve = QString::number(static_cast<qint64>(whole)).rightJustified(12, QLatin1Char('0'));
    static const char* const kGroupWords[] = {"MILYAR ", "JUTA ", "RIBU ", ""};
    QString out = amount < 0 && whole > 0 ? QStringLiteral("MINUS ") : QString();
    for (int group = 0; group < 4; ++group) {
        const QString digits = twelve.mid(group * 3, 3);
        if (digits.toInt() == 0) continue;
        out += terbilang_ratusan(digits, group + 1) + QString::fromLatin1(kGroupWords[group]);
    }
    return out + QStringLiteral("RUPIAH");
}

}  // namespace bx
