#pragma once
// The voucher top-up "Tambah Voucher" (`tambahvoucher`), opened by the "+"
// beside a customer's voucher balance on the customer entry screen, which
// fills `Text1`-`Text3`. "Tambah" adds the amount of `Text4` to the stored
// balance (receivables/vouchers.h), hands the new balance back to the entry
// screen's `txtvoucher` and closes.
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;

namespace bx {

class Database;

// The key rule of the voucher amount boxes: the digits, the minus sign and
// Backspace (no decimal point); other control keys (Tab, Enter) pass. The
// box also becomes a number box, shown "standard" when left.
void makeVoucherAmountBox(QLineEdit* box);

// The bold heading `Label1` over a voucher screen.
QLabel* voucherHeading(QWidget* screen, const QString& text);

class Tambahvoucher : public QWidget {
public:
    explicit Tambahvoucher(Database& db, QWidget* parent = nullptr);

private:
    void topUp();

    Database& m_db;
    QLineEdit* m_kode;
    QLineEdit* m_nama;
    QLineEdit* m_saldo;
    QLineEdit* m_amount;
    QLineEdit* m_postingDate;
    QDateEdit* m_date;
};

}  // namespace bx
