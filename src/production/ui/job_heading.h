#pragma once
// The bold heading `Label1` over the job screens.
#include <QLabel>

namespace bx {

inline QLabel* jobHeading(QWidget* parent, const QString& text) {
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    return heading;
}

}  // namespace bx
