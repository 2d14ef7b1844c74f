/*
 * Keeps the BG register: hand entry of a BG, the five status lists and their searches, register
 * numbering and the own bank of an issued BG. saveManualBg checks the typed amount and both dates
 * before opening its UnitOfWork, then allocates a "GM" or "GK" number inside it and inserts one
 * row with no journal. readBgList is the single query behind bgList and searchBgList; it picks the
 * status and the party columns from the list and splices in any extra condition.
 */
#include "cashbank/bg_register.h"

#include "cashbank/banks.h"

#include "cashbank/bg_step.h"
#include "core/action_rights.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "ledger/account_list.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

namespace bx {

namespace {

// Four-digit formats are tried first. Qt reads "yy" as 1900 to 1999, so a two-digit match is moved
// a century on: "05/03/24" reads as 1924-03-05, then becomes 2024-03-05. Text matching no format
// gives an invalid QDate.
QDate readDate(const QString& text) {
    const QString t = text.trimmed();
    for (const char* format : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid()) return d;
    }
    for (const char* format : {"dd/MM/yy", "d/M/yy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid()) return d.addYears(100);  // two-digit years are this century
    }
    return {};
}

const char* statusOf(BgList list) {
    switch (list) {
        case BgList::MasukBelumCair: return "mb";
        case BgList::MasukSudahCair: return "ms";
        case BgList::KeluarBelumCair: return "kb";
        case BgList::KeluarSudahCair: return "ks";
        case BgList::DariBgMasuk: return "mp";
    }
    // Reached only for a value outside the enum.
    return "mb";
}

// Only the two received lists use customer columns; every other list, including DariBgMasuk, uses
// the supplier pair.
bool customerParty(BgList list) { return list == BgList::MasukBelumCair || list == BgList::MasukSudahCair; }

std::vector<BgListRow> readBgList(Database& db, BgList list, const QString& extra, const QVariantList& extraParams) {
    const QString party =
        customerParty(list) ? QStringLiteral("pelanggan, kode_pelanggan") : QStringLiteral("pemasok, kode_pemasok");
    // The status is always the first placeholder, so any `extra` condition must place its
    // placeholders after "Status = ?", with its values in extraParams in the same order.
    QVariantList params{QString::fromLatin1(statusOf(list))};
    params += extraParams;
    QSqlQuery q = db.exec(QStringLiteral("SELECT nomor, no_bg, bank, nama_bank, %1, tgl_terima, tgl_cair, "
                                         "tgl_dicairkan, jumlah, perkiraan, deskripsi FROM bg "
                                         "WHERE Status = ? %2 ORDER BY nomor")
                              .arg(party, extra),
                          params);
    std::vector<BgListRow> rows;
    while (q.next()) {
        BgListRow r;
        r.nomor = q.value(0).toString();
        r.noBg = q.value(1).toString();
        r.bank = q.value(2).toString();
        r.namaBank = q.value(3).toString();
        // Column 4 is the party's name and column 5 its code, as the party string lists them.
        r.party = q.value(4).toString();
        r.partyKode = q.value(5).toString();
        r.tglTerima = fromIsoDate(q.value(6).toString());
        r.tglCair = fromIsoDate(q.value(7).toString());
        r.tglDicairkan = fromIsoDate(q.value(8).toString());
        r.jumlah = q.value(9).toDouble();
        r.perkiraan = q.value(10).toString();
        r.deskripsi = q.value(11).toString();
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

QString manualBgFailureText() { return QStringLiteral("Proses penyimpanan gagal!"); }

QString saveManualBg(Database& db, const ManualBg& bg) {
    requireRight(db, Action::SaveManualBg);
    // "Nilai BG" opens empty: left so, it is named.
    const RefusedBox value{QStringLiteral("Nilai BG")};
    // Emptiness is checked before parsing, so an empty box is named as incomplete while unreadable
    // text gets the generic failure text.
    if (bg.jumlah.trimmed().isEmpty())
        throw ValidationError(incompleteDataText({value.caption}), QStringLiteral("Pesan"), value);
    const std::optional<double> amount = typedNumber(bg.jumlah);
    if (!amount) throw ValidationError(manualBgFailureText(), QStringLiteral("Pesan"), value);
    // A cheque of nothing, or of less, is no cheque: passed on it would pay
    // out more cash than the debt.
    if (!bgValueAboveZero(*amount)) throw ValidationError(bgValueRefusal(), QStringLiteral("Pesan"), value);
    // Both dates are read before either is refused; "Tgl. Terima" is refused first.
    const QDate terima = readDate(bg.tglTerima);
    const QDate cair = readDate(bg.tglCair);
    // A date that does not exist is named by its box and as typed.
    const auto badDate = [](const char* box, const QString& typed) {
        // An empty box says it is not filled; otherwise the message quotes what was typed.
        return typed.trimmed().isEmpty()
                   ? QStringLiteral("%1 belum diisi !").arg(QLatin1String(box))
                   : QStringLiteral("%1 \"%2\" bukan tanggal yang ada !").arg(QLatin1String(box), typed.trimmed());
    };
    if (!terima.isValid())
        throw ValidationError(badDate("Tgl. Terima", bg.tglTerima), QStringLiteral("Pesan"),
                              RefusedBox{QStringLiteral("Tgl. Terima")});
    if (!cair.isValid())
        throw ValidationError(badDate("Tgl. Cair", bg.tglCair), QStringLiteral("Pesan"),
                              RefusedBox{QStringLiteral("Tgl. Cair")});
    checkShopDate(QStringLiteral("Tgl. Terima"), terima);
    checkShopDate(QStringLiteral("Tgl. Cair"), cair);

    UnitOfWork work(db);
    // The number is allocated inside the transaction, never taken from bg.nomor, so a shown number
    // that was taken meanwhile is skipped.
    const QString nomor = allocateBgNumber(db, bg.keluar ? QStringLiteral("GK") : QStringLiteral("GM"), bg.userId);
    const QVariant kode = textOrNull(bg.kode.trimmed());
    const QVariant nama = textOrNull(bg.nama.trimmed());
    // keluar chooses the status ("kb"/"mb"), the tipe ("o"/"i") and whether the party fills the
    // supplier or the customer columns; the other pair is stored as NULL. No own bank account is
    // set here.
    db.run(QStringLiteral("INSERT INTO bg (nomor, no_ref, no_bg, bank, jumlah, tgl_cair, tgl_terima, Status, tipe, "
                          "kode_pelanggan, pelanggan, kode_pemasok, pemasok) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {nomor, bg.noRef, bg.noBg, bg.bank, *amount, isoDate(cair), isoDate(terima),
            bg.keluar ? QStringLiteral("kb") : QStringLiteral("mb"),
            bg.keluar ? QStringLiteral("o") : QStringLiteral("i"), bg.keluar ? QVariant() : kode,
            bg.keluar ? QVariant() : nama, bg.keluar ? kode : QVariant(), bg.keluar ? nama : QVariant()});
    work.commit();
    return nomor;
}

QString allocateBgNumber(Database& db, const QString& prefix, const QString& userId) {
    return allocateDocNumberIn(db, prefix, QStringLiteral("bg"), QStringLiteral("nomor"), userId);
}

std::vector<BgListRow> bgList(Database& db, BgList list) { return readBgList(db, list, QString(), {}); }

std::vector<BgListRow> searchBgList(Database& db, BgList list, bool byName, const QString& text) {
    // byName searches the list's party-name column, otherwise the cheque number; COALESCE lets a
    // NULL name match as empty text.
    const QString column = byName ? (customerParty(list) ? QStringLiteral("pelanggan") : QStringLiteral("pemasok"))
                                  : QStringLiteral("no_bg");
    // The incoming search trims the typed text, the outgoing one takes it as typed.
    const QString typed = list == BgList::MasukBelumCair ? text.trimmed() : text;
    return readBgList(db, list, QStringLiteral("AND lower(COALESCE(%1, '')) LIKE ? ESCAPE '\\'").arg(column),
                      {containsPattern(typed.toLower())});
}

bool setIssuedBgBank(Database& db, const QString& nomor, const QString& kodeBank) {
    requireRight(db, Action::SetIssuedBgBank);
    const std::optional<ChosenBank> bank = bankByCode(db, kodeBank);
    if (!bank) return false;
    // The update matches only a BG still "kb", and true is returned only when exactly one row
    // changed; an unknown bank code returns false with nothing written.
    return db.execAffected(QStringLiteral("UPDATE bg SET bank = ?, nama_bank = ?, perkiraan = ?, deskripsi = ? "
                                          "WHERE nomor = ? AND Status = 'kb'"),
                           {bank->kode, bank->nama, bank->perkiraan, bank->deskripsi, nomor}) == 1;
}

}  // namespace bx
