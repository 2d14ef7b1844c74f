/*
 * Checks the BG dialog and posts the BG part of a payment or receipt into a journal the caller
 * supplies, with no transaction of its own. bgDialogIncomplete and bgDialogRefusal return refusal
 * texts; checkBgDialogFilled and checkBgDialog throw them with the box to name. At the save,
 * postBgStep first runs bgDraftRefusal on the confirmed draft. It then records a received BG
 * ("GM", status "mb"), passes on a listed received BG (status "mp"), or issues a new one from an
 * own bank ("GK", "kb"), adding the BG line and any rest line to the journal.
 */
#include "cashbank/bg_step.h"

#include "cashbank/banks.h"

#include "cashbank/bg_register.h"
#include "core/database.h"
#include "ledger/journal.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

#include <QStringList>
#include <cmath>

namespace bx {

namespace {

// The refusal of a listed BG that was cleared or passed on meanwhile.
QString noLongerUnclearedText(const QString& noBg) {
    return QStringLiteral(
               "BG No : %1 sudah tidak ada di daftar BG yang belum cair "
               "(sudah dicairkan atau sudah dipakai di tempat lain) !")
        .arg(noBg);
}

}  // namespace

QString bgDialogIncomplete(const BgDialogInput& input) {
    // Every empty box is listed in dialog order, and all-filled gives an empty string. The test is
    // isEmpty without trimming, so a box holding only spaces counts as filled.
    QStringList empty;
    const std::pair<const QString*, const char*> boxes[] = {{&input.noBg, "No. BG"},
                                                            {&input.bank, "Bank"},
                                                            {&input.tglCair, "Tgl. Cair"},
                                                            {&input.nilaiBg, "Nilai BG"},
                                                            {&input.jumlahBayar, "Jumlah Bayar"}};
    for (const auto& [box, caption] : boxes)
        if (box->isEmpty()) empty << QLatin1String(caption);
    return empty.isEmpty() ? QString() : namingEmptyBoxes(QStringLiteral(" Data harus dilengkapi!"), empty);
}

QString bgValueRefusal() { return QStringLiteral("Nilai BG harus lebih dari nol !"); }

// Rounding comes first, so a value that rounds to zero is refused like zero itself.
bool bgValueAboveZero(double nilai) { return std::isfinite(nilai) && roundMoney(nilai) > 0; }

QString bgDialogRefusal(const BgDialogInput& input) {
    if (const QString missing = bgDialogIncomplete(input); !missing.isEmpty()) return missing;
    // Unreadable numbers count as 0 here, so an unreadable "Nilai BG" gets the zero-value text.
    if (!bgValueAboveZero(typedNumber(input.nilaiBg).value_or(0.0))) return bgValueRefusal();
    const double nilai = roundMoney(typedNumber(input.nilaiBg).value_or(0.0));
    const double jumlah = roundMoney(typedNumber(input.jumlahBayar).value_or(0.0));
    // Example: Nilai BG 800,000 against Jumlah Bayar 1,000,000 needs a rest account; 1,200,000
    // against 1,000,000 is refused as exceeding; equal values pass.
    const bool below = nilai < jumlah && !moneyEquals(nilai, jumlah);
    if (below && input.restPerkiraan.trimmed().isEmpty()) return QStringLiteral(" Perkiraan harus diisi");
    if (nilai > jumlah && !moneyEquals(nilai, jumlah))
        return QStringLiteral(" Nilai BG Tidak boleh melebihi Jumlah Bayar ");
    return {};
}

namespace {

// The captions the BG dialog shows beside its boxes, in the order of its
// checks.
constexpr const char* kBgDialogBoxes[] = {"No. BG", "Bank", "Tgl. Cair", "Nilai BG", "Jumlah Bayar"};

}  // namespace

void checkBgDialogFilled(const BgDialogInput& input) {
    const QString* boxes[] = {&input.noBg, &input.bank, &input.tglCair, &input.nilaiBg, &input.jumlahBayar};
    // Only the first empty box is named, while the message lists every empty one; the pointer
    // array must keep the order of kBgDialogBoxes.
    for (std::size_t i = 0; i < std::size(boxes); ++i)
        if (boxes[i]->isEmpty())
            throw ValidationError(bgDialogIncomplete(input), QStringLiteral("Pesan"),
                                  RefusedBox{QLatin1String(kBgDialogBoxes[i])});
}

void checkBgDialog(const BgDialogInput& input) {
    checkBgDialogFilled(input);
    const QString title = QStringLiteral("Pesan");
    const RefusedBox value{QStringLiteral("Nilai BG")};
    // Unreadable text is refused here first; otherwise bgDialogRefusal would read it as 0 and give
    // the zero-value text instead.
    if (!typedNumber(input.nilaiBg)) throw ValidationError(QStringLiteral("Nilai BG tidak valid !"), title, value);
    const QString refusal = bgDialogRefusal(input);
    if (refusal.isEmpty()) return;
    // The rest's account is chosen in its frame; every other refusal is of the value.
    const bool rest = refusal == QLatin1String(" Perkiraan harus diisi");
    throw ValidationError(refusal, title, rest ? RefusedBox{QString::fromLatin1(kBgDialogRestFrame)} : value);
}

void requireBgAmount(double amount, const QString& caption, const QString& title) {
    // Only a zero amount is refused; a negative amount passes this check.
    if (moneyIsZero(amount))
        throw ValidationError(QStringLiteral("Isi dulu jumlah bayar !"), title, RefusedBox{caption});
}

QString bgDueDateRefusal() { return QStringLiteral("Tanggal jatuh tempo BG kosong atau bukan tanggal yang ada !"); }

QString bgDraftRefusal(const BgDraft& draft, double amount) {
    // A listed BG skips the date and value checks, since both come from the register; the dialog's
    // Jumlah Bayar must still equal the document's amount once both are rounded.
    if (!draft.confirmed) return QStringLiteral("Data BG belum diisi !");
    if (!draft.fromList && !draft.tglCair.isValid()) return bgDueDateRefusal();
    // A listed BG's value is the register's, read under the lock.
    if (!draft.fromList && !bgValueAboveZero(draft.nilaiBg)) return bgValueRefusal();
    if (!moneyEquals(roundMoney(draft.jumlahBayar), roundMoney(amount)))
        return QStringLiteral(
                   "Jumlah Bayar pada data BG (%1) tidak sama dengan jumlah pembayaran (%2).\n"
                   "Isi ulang data BG !")
            .arg(formatStandard(draft.jumlahBayar), formatStandard(roundMoney(amount)));
    return {};
}

PostedBgStep postBgStep(Database& db, JournalWriter& journal, const BgDraft& draft, const BgStep& step) {
    if (const QString no = bgDraftRefusal(draft, step.amount); !no.isEmpty()) throw ValidationError(no);
    // A BG entering the register needs the day it falls due: a date that
    // does not exist ("31/02") or none would be stored as no date at all.
    const bool entersRegister = step.direction == BgDirection::Receive || !draft.fromList;
    if (entersRegister && !draft.tglCair.isValid()) throw ValidationError(bgDueDateRefusal());
    const double amount = roundMoney(step.amount);

    PostedBgStep posted;
    double nilai = roundMoney(draft.nilaiBg);
    if (step.direction == BgDirection::Pay && draft.fromList) {
        // The listed BG as stored now: its amount is the one passed on.
        const QVariantList row =
            db.firstRow(QStringLiteral("SELECT no_bg, jumlah, Status FROM bg WHERE nomor = ?"), {draft.listedNomor});
        // A row that is gone is named by the draft's cheque number, one no longer "mb" by the
        // stored number.
        if (row.isEmpty() || row[2].toString().trimmed().compare(QLatin1String("mb"), Qt::CaseInsensitive) != 0)
            throw ValidationError(noLongerUnclearedText(row.isEmpty() ? draft.noBg : row[0].toString()));
        // The stored amount replaces the draft's value, so a changed register row is passed on for
        // what it holds now.
        nilai = roundMoney(row[1].toDouble());
    }
    // A cheque of nothing or less (a register row stored before values were
    // checked) would pay out more cash than the document's amount.
    if (!bgValueAboveZero(nilai)) throw ValidationError(bgValueRefusal());
    if (nilai > amount && !moneyEquals(nilai, amount))
        throw ValidationError(QStringLiteral("Nilai BG melebihi jumlah pembayaran !"));
    // Example: an amount of 1,000,000 paid with a BG of 750,000 leaves a rest of 250,000, posted
    // to the rest account on the same side as the BG.
    const double rest = moneyEquals(nilai, amount) ? 0.0 : roundMoney(amount - nilai);
    if (rest != 0 && draft.restPerkiraan.trimmed().isEmpty())
        throw ValidationError(QStringLiteral("Perkiraan untuk sisa pembayaran belum dipilih !"));

    const bool receive = step.direction == BgDirection::Receive;
    if (receive) {
        const LinkedAccount bg = linkedAccount(db, QStringLiteral("bg"), QStringLiteral("BG"));
        posted.nomor = allocateBgNumber(db, QStringLiteral("GM"), step.userId);
        db.run(QStringLiteral("INSERT INTO bg (nomor, no_bg, no_ref, bank, jumlah, tgl_terima, tgl_cair, "
                              "kode_pelanggan, pelanggan, kode_pemasok, pemasok, Status) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'mb')"),
               {posted.nomor, draft.noBg, step.noRef, draft.bank, nilai, dateOrNull(step.tanggal),
                dateOrNull(draft.tglCair), textOrNull(step.kodePelanggan), textOrNull(step.pelanggan),
                textOrNull(step.kodePemasok), textOrNull(step.pemasok)});
        // Received: debit "bg" with the BG value and, when there is a rest, debit the rest account
        // with it.
        journal.add({bg.perkiraan, bg.deskripsi, nilai, 0});
        if (rest != 0) journal.add({draft.restPerkiraan, draft.restDeskripsi, rest, 0});
    } else if (draft.fromList) {
        const LinkedAccount bg = linkedAccount(db, QStringLiteral("bg"), QStringLiteral("BG"));
        // Atomic against another workstation passing on or clearing it now.
        if (db.execAffected(QStringLiteral("UPDATE bg SET Status = 'mp' WHERE nomor = ? AND Status = 'mb'"),
                            {draft.listedNomor}) != 1)
            throw ValidationError(noLongerUnclearedText(draft.noBg));
        posted.nomor = draft.listedNomor;
        // Passed on: credit "bg" and any rest account.
        journal.add({bg.perkiraan, bg.deskripsi, 0, nilai});
        if (rest != 0) journal.add({draft.restPerkiraan, draft.restDeskripsi, 0, rest});
    } else {
        const LinkedAccount hg = linkedAccount(db, QStringLiteral("hg"), QStringLiteral("Hutang Giro"));
        // The own bank as its row holds it now, never the names the dialog showed.
        const std::optional<ChosenBank> own = bankByCode(db, draft.bank);
        // An unknown own bank code is refused before a number is allocated.
        if (!own) throw ValidationError(QStringLiteral("Bank %1 tidak ditemukan !").arg(draft.bank.trimmed()));
        posted.nomor = allocateBgNumber(db, QStringLiteral("GK"), step.userId);
        db.run(QStringLiteral("INSERT INTO bg (nomor, no_bg, no_ref, bank, nama_bank, perkiraan, deskripsi, jumlah, "
                              "tgl_terima, tgl_cair, kode_pelanggan, pelanggan, kode_pemasok, pemasok, Status) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'kb')"),
               {posted.nomor, draft.noBg, step.noRef, own->kode, textOrNull(own->nama), textOrNull(own->perkiraan),
                textOrNull(own->deskripsi), nilai, dateOrNull(step.tanggal), dateOrNull(draft.tglCair),
                textOrNull(step.kodePelanggan), textOrNull(step.pelanggan), textOrNull(step.kodePemasok),
                textOrNull(step.pemasok)});
        // Issued: credit "Hutang Giro" with the BG value and any rest account with the rest.
        journal.add({hg.perkiraan, hg.deskripsi, 0, nilai});
        if (rest != 0) journal.add({draft.restPerkiraan, draft.restDeskripsi, 0, rest});
    }
    posted.nilaiBg = nilai;
    posted.rest = rest;
    return posted;
}

}  // namespace bx
