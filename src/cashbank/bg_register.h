#pragma once
// The BG register `bg`: hand entry of a BG ("Isi Data BG"), the five lists of
// the BG list with their searches, and setting the own bank of an issued BG;
// with the numbering of register rows and the linking accounts that every BG
// save (the BG step, the clearings) posts to.
#include "ledger/linking.h"

#include <QDate>
#include <QString>
#include <vector>

namespace bx {

class Database;

// What "Isi Data BG" holds at "Simpan". Amount and dates as the boxes hold
// them; the number is the one the screen shows.
struct ManualBg {
    bool keluar = false;  // "BG Keluar"; otherwise "BG Masuk"
    QString nomor;
    QString noRef;
    QString noBg;
    QString bank;
    QString jumlah;     // "Nilai BG", "standard" text
    QString tglTerima;  // "DD/MM/YYYY" or "DD/MM/YY"
    QString tglCair;
    QString kode;  // the customer ("BG Masuk") or supplier ("BG Keluar")
    QString nama;
    QString userId;  // empty: the logged-in user
};

// The refusal of a hand-entered BG that cannot be stored.
QString manualBgFailureText();  // "Proses penyimpanan gagal!"

// Stores the BG in one transaction, with no journal and no save lock. The
// number is formed inside the save from the user's "GM" counter (the next
// free one when the shown number was taken meanwhile) and returned. No
// amount is refused naming "Nilai BG", an unreadable one with "Proses
// penyimpanan gagal!", an amount
// not above zero with bgValueRefusal (cashbank/bg_step.h), a date that does
// not exist naming its box ("Tgl. Terima" / "Tgl. Cair") and what was typed;
// nothing is written.
QString saveManualBg(Database& db, const ManualBg& bg);

// The five lists of the BG list, one per status.
enum class BgList { MasukBelumCair, MasukSudahCair, KeluarBelumCair, KeluarSudahCair, DariBgMasuk };

struct BgListRow {
    QString nomor;
    QString noBg;
    QString bank;      // received: the drawer's bank; issued: own bank code
    QString namaBank;  // issued: own bank's name
    QString party;     // the customer pair for received BGs, the supplier pair otherwise
    QString partyKode;
    QDate tglTerima;
    QDate tglCair;
    QDate tglDicairkan;
    double jumlah = 0;
    QString perkiraan;  // issued: own bank's account
    QString deskripsi;
};

// Every row of the list, in register order.
std::vector<BgListRow> bgList(Database& db, BgList list);

// The uncleared received ("MasukBelumCair", party = customer name) or issued
// ("KeluarBelumCair", party = supplier name) BGs whose cheque number or party
// name contains `text`; any character, "%", "_" and quotes included, is
// matched as typed.
std::vector<BgListRow> searchBgList(Database& db, BgList list, bool byName, const QString& text);

// The next register number of `prefix` ("GM" received, "GK" issued) from the
// user's counter, skipping a number the register already holds. Call it inside
// the save's transaction.
QString allocateBgNumber(Database& db, const QString& prefix, const QString& userId);

// LinkedAccount, linkedAccount, requireDetailAccount and requireLinkedDetail
// live with the linking roles (ledger/linking.h).

// Sets the own bank of the issued BG `nomor` (still "kb") from the bank
// master: code, name, account and account name; nothing else changes.
// Returns false when the BG is gone or no longer uncleared.
bool setIssuedBgBank(Database& db, const QString& nomor, const QString& kodeBank);

}  // namespace bx
