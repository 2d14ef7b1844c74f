#pragma once
// The BG step of the saves that take or give a BG as payment (sales, orders,
// returns, purchases, receipts and payments). The caller's frame holds a
// BgDraft of its own, filled by the BG data dialog; at "Simpan" the caller
// takes the save lock, opens its journal and hands both to postBgStep, which
// adds the BG lines to that journal and writes the BG register row inside the
// caller's transaction.
//
// Receiving a BG adds an uncleared received BG ("mb", number "GM"), debits
// "bg" with the BG value and, when the BG is less than the amount paid,
// debits the rest account with the rest. Paying with a BG either issues an
// own BG ("kb", number "GK") crediting "hg", or passes on a received BG taken
// from the list, which must still be uncleared ("mb") at this moment and
// becomes "mp", crediting "bg"; a rest is credited to the rest account.
#include <QDate>
#include <QString>

namespace bx {

class Database;
class JournalWriter;

// What the BG data dialog hands back to the frame that opened it.
struct BgDraft {
    bool confirmed = false;  // OK was pressed; "Batal" leaves it false
    bool fromList = false;   // "Ambil Dari Daftar": a received BG passed on
    QString listedNomor;     // fromList: the register number of that BG
    QString noBg;            // cheque number
    QString bank;            // received: drawer's bank as typed; issued: own bank code
    // Issued: the own bank's name, account and account name as the dialog
    // shows them; the save stores them as the bank row of `bank` holds them.
    QString namaBank;
    QString perkiraan;
    QString deskripsi;
    QDate tglCair;           // due date
    double nilaiBg = 0;      // "Nilai BG"
    double jumlahBayar = 0;  // "Jumlah Bayar" the dialog was opened with
    QString restPerkiraan;   // the rest account, when the BG is below the amount
    QString restDeskripsi;
};

// The boxes of the BG data dialog at "OK", as typed.
struct BgDialogInput {
    QString noBg;
    QString bank;
    QString tglCair;
    QString nilaiBg;
    QString jumlahBayar;
    QString restPerkiraan;
};

// OK's checks in order: every box filled (" Data harus dilengkapi!" naming
// the empty boxes: bgDialogIncomplete), a value above zero (bgValueRefusal),
// a rest account while the BG is below the amount (" Perkiraan harus
// diisi"), the BG not above the amount (" Nilai BG Tidak boleh melebihi
// Jumlah Bayar "). Empty when OK hands the draft back confirmed; the title is
// "Pesan".
QString bgDialogRefusal(const BgDialogInput& input);
QString bgDialogIncomplete(const BgDialogInput& input);
// The same checks as refusals naming their box (ValidationError with
// RefusedBox, the caption the dialog shows), so the dialog's "OK" refuses
// through guarded() and the keys go to that box: checkBgDialogFilled the
// empty boxes only (the first one named), checkBgDialog every check, a value
// that is no number first ("Nilai BG tidak valid !").
void checkBgDialogFilled(const BgDialogInput& input);
void checkBgDialog(const BgDialogInput& input);
// A payment by BG chosen before its amount: "Isi dulu jumlah bayar !"
// naming the amount's box by the caption its frame shows (`caption`), so the
// keys go there (guarded()). Nothing when `amount` is not 0.
void requireBgAmount(double amount, const QString& caption, const QString& title = QStringLiteral("Pesan"));
// The title of the dialog's frame of the rest's account.
inline constexpr const char* kBgDialogRestFrame = "Pilih Perkiraan (akun) Jika ada sisa Pembayaran";

// Every BG entering the books is worth more than nothing: "Nilai BG harus
// lebih dari nol !" for a value of 0, below it, or none at all.
QString bgValueRefusal();
bool bgValueAboveZero(double nilai);

// The refusal of a BG's due date that does not exist ("31/02") or is missing.
QString bgDueDateRefusal();

// The refusal of a document's BG before its save: no confirmed draft ("Data
// BG belum diisi !"), a new BG without a real due date (bgDueDateRefusal),
// a new BG not above zero (bgValueRefusal), or a draft confirmed for another amount than `amount` (the document's
// amount paid by BG as it stands now). Empty when it fits.
QString bgDraftRefusal(const BgDraft& draft, double amount);

enum class BgDirection { Receive, Pay };

// The calling document.
struct BgStep {
    BgDirection direction = BgDirection::Receive;
    double amount = 0;  // the document's amount paid by BG, as it stands now
    QDate tanggal;      // document date: `tgl_terima`
    QString noRef;      // document number
    // The party pairs the caller fills (an empty code leaves its pair empty).
    QString kodePelanggan;
    QString pelanggan;
    QString kodePemasok;
    QString pemasok;
    QString userId;  // empty: the logged-in user
};

// The step of a document paid by BG, naming the document's party (code,
// name) in the customer pair, and with `bothPairs` in the supplier pair too
// (a supplier's document, or a customer paid back by BG).
inline BgStep documentBgStep(BgDirection direction, double amount, const QDate& tanggal, const QString& noRef,
                             const QString& kode, const QString& nama, bool bothPairs, const QString& userId) {
    BgStep step;
    step.direction = direction;
    step.amount = amount;
    step.tanggal = tanggal;
    step.noRef = noRef;
    step.kodePelanggan = kode;
    step.pelanggan = nama;
    if (bothPairs) {
        step.kodePemasok = kode;
        step.pemasok = nama;
    }
    step.userId = userId;
    return step;
}

struct PostedBgStep {
    QString nomor;  // the register row added ("GM"/"GK") or the one passed on
    double nilaiBg = 0;
    double rest = 0;
};

// Refusals (ValidationError, nothing written by the step; the caller's unit
// of work must then be abandoned): no confirmed BG data, a BG received or
// issued without a real due date, "Jumlah Bayar" no longer the document's
// amount, a BG above the amount, a BG (a listed one as the register holds
// it) not above zero, a rest without a rest account, a listed BG no longer
// uncleared.
PostedBgStep postBgStep(Database& db, JournalWriter& journal, const BgDraft& draft, const BgStep& step);

}  // namespace bx
