#pragma once
// The head rows of the assembling and costing screens: "No. Transaksi"
// (read-only), "Tanggal" (its text `Text2` kept hidden), "No. Ref." starting
// with `refText`, and "Keterangan" across the row. Columns 2 and 3 of the
// reference row are the caller's.
#include "platform/ui/frame_blocks.h"

#include <QGridLayout>
#include <QLineEdit>

namespace bx {

inline HeadRows addProductionHeadRows(QWidget* screen, const QString& refText = {}) {
    HeadRowNames names{"txtnomor", "DTPicker1", "Text2", nullptr, nullptr, nullptr, "txtket", QString()};
    names.nomorCaption = QStringLiteral("No. Transaksi");
    names.nomorReadOnly = true;
    names.ref = "txtref";
    names.refText = refText;
    const HeadRows head = addHeadRows(screen, names);
    head.dateText->setVisible(false);
    head.grid->setColumnStretch(1, 1);
    head.grid->setColumnStretch(3, 1);
    return head;
}

}  // namespace bx
