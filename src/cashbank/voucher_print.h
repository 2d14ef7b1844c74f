#pragma once
// The prints of a saved voucher: the validation slips DataReport10-13 (a strip
// of the voucher and its lines with the total) and the receipts SlipTransKas
// and SlipTransBank (headed with the company, signed, with the total in words).
// Both read the voucher as stored, never the screen's boxes, so a print always
// shows what was saved.
#include "cashbank/voucher.h"
#include "platform/report_data.h"
#include "platform/report_layout.h"

#include <optional>

namespace bx {

class Database;

struct StoredVoucher {
    struct Line {
        QString perkiraan;
        QString deskripsi;
        double amount = 0;
    };
    VoucherKind kind = VoucherKind::CashIn;
    QString nomor;
    QDate tanggal;
    QString noRef;
    QString keterangan;
    double total = 0;  // the header's amount
    QString kodeBank;
    QString namaBank;
    std::vector<Line> lines;  // in the order they were written
};

// The voucher with this number from the cash or the bank book, or none.
std::optional<StoredVoucher> loadVoucher(Database& db, const QString& nomor);

enum class VoucherPrintKind { Receipt, Validation };

// The six layouts, labels with their layout captions.
report::Layout DataReport10();  // validation, cash in
report::Layout DataReport11();  // validation, cash out
report::Layout DataReport12();  // validation, bank in
report::Layout DataReport13();  // validation, bank out
report::Layout SlipTransKas();
report::Layout SlipTransBank();

struct VoucherPrint {
    report::Layout layout;  // labels set for this voucher
    report::RowSet rows;    // one row per line: perkiraan, deskripsi and the amount column
    QString caption;        // the preview's title
};

// The print of the stored voucher `nomor`. `userName` signs as "Kasir" on the
// receipts. Throws report::ReportError when no such voucher is stored.
VoucherPrint voucherPrint(Database& db, const QString& nomor, VoucherPrintKind which, const QString& userName);

}  // namespace bx
