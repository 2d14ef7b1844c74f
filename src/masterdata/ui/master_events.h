#pragma once
// What the entry screens tell the open lists: a salesman, customer or
// supplier was saved, corrected or reactivated, so the lists read again and a
// wizard step's continue button becomes usable.
#include "masterdata/parties.h"

#include <QObject>

namespace bx {

class MasterEvents : public QObject {
    Q_OBJECT
public:
    static MasterEvents& instance();

signals:
    void salesmanSaved();
    // A new record was saved (`added`) or the records changed otherwise.
    void partiesChanged(bx::PartyKind kind, bool added);
};

}  // namespace bx
