/*
 * Turns a sheet's cells into checked values row by row. sheetRows lists the rows that hold cells,
 * and one SheetRow per row reads text, numbers, whole numbers and dates from it. Every refusal
 * goes through fault, which writes one located message per row into the caller's list. The sheet
 * and that list are held by reference, so both must outlive the SheetRow.
 */
#include "platform/sheet_rows.h"

#include "platform/format.h"

#include <QRegularExpression>
#include <cmath>

namespace bx {

// Bijective base 26: subtracting 1 before each step makes 26 give Z rather than A followed by a
// zero digit. For 28: rest 1 gives B, then column 1 gives A, so "AB". Zero or below gives an empty
// text.
QString columnLetters(int column) {
    QString out;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        out.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return out;
}

std::vector<int> sheetRows(const WorkbookSheet& sheet, int firstRow) {
    std::vector<int> rows;
    for (auto it = sheet.cells.lower_bound(firstRow); it != sheet.cells.end(); ++it)
        if (!it->second.empty()) rows.push_back(it->first);
    return rows;
}

namespace {

// The decimals a number carries as the spreadsheet wrote it, to 15
// significant digits (0.1 + 0.2 has one, 1e-12 has twelve).
int decimalsOf(double value) {
    // The 15 mantissa digits, with trailing zeros dropped, less one for the digit before the point
    // and less the exponent, give the decimals. For 1500.5: mantissa 15005, exponent 3, so 5 - 1 -
    // 3 = 1. A whole 1500 gives -2, which is floored to 0.
    const QString text = QString::number(std::abs(value), 'e', 14);  // d.dddddddddddddde±XX
    const int e = text.indexOf(QLatin1Char('e'));
    QString mantissa = text.left(e).remove(QLatin1Char('.'));
    const int exponent = text.mid(e + 1).toInt();
    while (mantissa.size() > 1 && mantissa.endsWith(QLatin1Char('0'))) mantissa.chop(1);
    return std::max(0, int(mantissa.size()) - 1 - exponent);
}

QString shown(double value) { return QString::number(value, 'g', 15); }

// A cell's text as a fault quotes it: a long one cut after
// kMaxQuotedCellText characters, so that a file's faults stay readable.
QString quotedCellText(const QString& text) {
    return text.size() <= kMaxQuotedCellText ? text : text.left(kMaxQuotedCellText) + QStringLiteral("...");
}

}  // namespace

SheetRow::SheetRow(const WorkbookSheet& sheet, int row, QStringList& faults)
    : m_sheet(sheet), m_row(row), m_faults(faults) {}

bool SheetRow::empty(std::initializer_list<int> columns) const {
    for (int c : columns)
        if (!text(c).isEmpty()) return false;
    return true;
}

QString SheetRow::text(int column) const {
    const QVariant v = m_sheet.cell(m_row, column);
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Below 1e15 a whole double is held exactly and fits a qint64, so it prints without a
        // decimal part; anything else prints with 15 significant digits.
        if (d == std::floor(d) && std::abs(d) < 1e15) return QString::number(qint64(d));
        return shown(d);
    }
    if (v.typeId() == QMetaType::QDate) return showDate(v.toDate());
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return v.toString().trimmed();
}

QString SheetRow::required(int column, const QString& caption) {
    const QString t = text(column);
    if (t.isEmpty()) fault(column, caption, QStringLiteral("belum diisi"));
    return t;
}

// Every refusal returns 0. A value is checked for sign, then size, then decimals, and only the
// first rule it breaks is named.
double SheetRow::number(int column, const QString& caption, NumberRule rule) {
    const QVariant v = m_sheet.cell(m_row, column);
    double value = 0;
    if (v.typeId() == QMetaType::Double) {
        value = v.toDouble();
    } else if (v.typeId() == QMetaType::QDate) {
        fault(column, caption, QStringLiteral("\"%1\" adalah tanggal, bukan angka").arg(showDate(v.toDate())));
        return 0;
    } else {
        const QString t = text(column);
        if (t.isEmpty()) {
            if (!rule.emptyIsZero) fault(column, caption, QStringLiteral("belum diisi"));
            return 0;
        }
        if (readsTwoWays(t)) {
            const auto [one, other] = twoReadings(t);
            fault(column, caption,
                  QStringLiteral("\"%1\" dapat dibaca dua cara (%2 atau %3)").arg(quotedCellText(t), one, other));
            return 0;
        }
        const std::optional<double> parsed = parseStandard(t);
        if (!parsed) {
            fault(column, caption, QStringLiteral("\"%1\" bukan angka").arg(quotedCellText(t)));
            return 0;
        }
        value = *parsed;
    }
    if (!std::isfinite(value)) {
        fault(column, caption, QStringLiteral("bukan angka"));
        return 0;
    }
    if (value < 0 && !rule.negative) {
        fault(column, caption, QStringLiteral("%1 kurang dari 0").arg(shown(value)));
        return 0;
    }
    // The limit applies on both sides of 0: with negatives allowed, -1e12 is refused too.
    if (std::abs(value) > rule.max) {
        fault(column, caption, QStringLiteral("%1 melebihi %2").arg(shown(value), formatStandard(rule.max)));
        return 0;
    }
    // With decimals 2, 12.345 has three and is refused, while 12.3 is taken.
    if (value != 0 && decimalsOf(value) > rule.decimals) {
        fault(column, caption,
              rule.decimals == 0
                  ? QStringLiteral("%1 harus bilangan bulat").arg(shown(value))
                  : QStringLiteral("%1 lebih dari %2 angka desimal").arg(shown(value)).arg(rule.decimals));
        return 0;
    }
    return value;
}

int SheetRow::whole(int column, const QString& caption, int min, int max, bool emptyIsZero) {
    NumberRule rule;
    rule.decimals = 0;
    rule.emptyIsZero = emptyIsZero;
    rule.negative = min < 0;
    // For min 1 and max 31, the rule allows no negatives, no decimals and nothing above 31. A 0,
    // including an empty cell taken as 0, passes number and is then refused here as outside 1 to
    // 31.
    rule.max = std::max(std::abs(double(min)), std::abs(double(max)));
    const double value = number(column, caption, rule);
    // Once the row has a fault, the range test is skipped and the value is returned as read. That
    // value is within rule.max, so the conversion to int stays in range.
    if (!m_failed && (value < min || value > max)) {
        fault(column, caption, QStringLiteral("%1 di luar %2 sampai %3").arg(shown(value)).arg(min).arg(max));
        return 0;
    }
    return int(value);
}

QDate SheetRow::date(int column, const QString& caption, bool needed) {
    const QVariant v = m_sheet.cell(m_row, column);
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    const QString t = text(column);
    if (t.isEmpty()) {
        if (needed) fault(column, caption, QStringLiteral("belum diisi"));
        return {};
    }
    QDate d;
    if (v.typeId() == QMetaType::Double) {
        d = spreadsheetDate(v.toDouble());
    } else {
        static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
        const QRegularExpressionMatch m = pattern.match(t);
        // The day comes first: 5/3/2026 is 5 March 2026. 31/02/2026 builds an invalid QDate and is
        // refused below.
        if (m.hasMatch()) d = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    }
    if (!d.isValid())
        fault(column, caption, QStringLiteral("\"%1\" bukan tanggal (dd/mm/yyyy)").arg(quotedCellText(t)));
    return d;
}

void SheetRow::fault(int column, const QString& caption, const QString& why) {
    // Only a row's first fault is recorded; later calls on the same row add nothing.
    if (m_failed) return;
    m_failed = true;
    QString where = QStringLiteral("Sheet %1 baris %2").arg(m_sheet.name).arg(m_row);
    // With column 0 only the row is named: "Sheet Barang baris 6: ...".
    if (column > 0) {
        where += QStringLiteral(" kolom %1").arg(columnLetters(column));
        if (!caption.isEmpty()) where += QStringLiteral(" (%1)").arg(caption);
    }
    m_faults << where + QStringLiteral(": ") + why;
}

QString sheetFaultsMessage(const QStringList& faults) {
    return QStringLiteral("File tidak diambil: %1 kesalahan.\n").arg(faults.size()) + faults.join(QLatin1Char('\n'));
}

}  // namespace bx
