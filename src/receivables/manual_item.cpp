#include "receivables/manual_item.h"

#include "cashbank/voucher.h"
#include "core/action_rights.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/settings.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "ledger/posting.h"
#include "masterdata/posting_items.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

#include <optional>

namespace bx {

namespace {

// What differs between a manual receivable and a manual payable.
struct ManualRules {
    QString prefix;
    QString table;
    const char* insertItem;  // nomor, party code, reference, party name, owed, rest, due date, date, remark
    const char* insertLine;  // nomor, party code, party name, due date, reference, remark, amount, date
    const char* readParty;
    DocumentParty party;
    QString partyWord;    // "Pelanggan" / "Pemasok"
    QString accountWord;  // "piutang pelanggan " / "hutang pemasok "
    QString journalKind;
    VoucherKind cash, bank;
    BgDirection bg;
    bool partyDebited;  // the party's account takes the lines on the debit side
};

const ManualRules& manualRulesOf(ManualKind kind) {
    static const ManualRules receivable{
        QStringLiteral("RN"),
        QStringLiteral("piutang"),
        "INSERT INTO piutang (nomor, kode_pelanggan, no_ref, nama_pelanggan, debet, kredit, sisa, jatuh_tempo, "
        "tanggal, Status, keterangan) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, 'b', ?)",
        "INSERT INTO dtrpiutang (nomor, kode_pelanggan, nama_pelanggan, tgl_tagih, no_ref, keterangan, debet, "
        "tanggal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        "SELECT kode, nama, perkiraan FROM pelanggan WHERE kode = ?",
        DocumentParty::Customer,
        QStringLiteral("Pelanggan"),
        QStringLiteral("piutang pelanggan "),
        journal_kind::Receipt,
        VoucherKind::CashOut,
        VoucherKind::BankOut,
        BgDirection::Pay,
        true};
    static const ManualRules payable{
        QStringLiteral("PN"),
        QStringLiteral("hutang"),
        "INSERT INTO hutang (nomor, kode_pemasok, no_ref, nama_pemasok, kredit, debet, sisa, jatuh_tempo, tanggal, "
        "Status, keterangan) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, 'b', ?)",
        "INSERT INTO dtrhutang (nomor, kode_pemasok, nama_pemasok, tgl_tagih, no_ref, keterangan, kredit, tanggal) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        "SELECT kode, nama, perkiraan FROM pemasok WHERE kode = ?",
        DocumentParty::Supplier,
        QStringLiteral("Pemasok"),
        QStringLiteral("hutang pemasok "),
        journal_kind::Payment,
        VoucherKind::CashIn,
        VoucherKind::BankIn,
        BgDirection::Receive,
        false};
    return kind == ManualKind::Receivable ? receivable : payable;
}

// The save's failure text with the cause on the next line.
[[noreturn]] void refuseManual(const QString& cause) { refuse(manual_message::Failure + QLatin1Char('\n') + cause); }

// What the checks found, for the writes under the lock.
struct CheckedManualItem {
    QString userId;
    double total = 0;
    LinkedAccount party;
    MoneySide money;  // the means with its cash or bank account
    std::optional<VoucherEntry::JobCharge> job;
};

CheckedManualItem checkManualItem(Database& db, const ManualRules& r, const ManualItemDocument& doc) {
    // The checks are the save's first step: a connection failing here
    // failed a save.
    const Database::SaveStarting saving(db);
    CheckedManualItem c;
    c.userId = effectiveUser(doc.userId);
    const QString kode = doc.kode.trimmed();
    if (kode.isEmpty()) refuseManual(QStringLiteral("%1 belum dipilih !").arg(r.partyWord));
    checkDocumentDates(doc.tanggal, doc.jatuhTempo, true);
    if (doc.lines.empty()) refuseManual(QStringLiteral("Detail transaksi belum diisi !"));

    // Each line an amount the books hold; the total is their sum.
    int row = 0;
    for (const ManualLine& line : doc.lines) {
        ++row;
        checkAmount(line.jumlah, QStringLiteral("Jumlah pada ") + lineLabel(row), true);
        if (moneyIsZero(line.jumlah)) refuse(QStringLiteral("Jumlah pada %1 harus diisi !").arg(lineLabel(row)));
        c.total += line.jumlah;
    }
    c.total = cleanMoney(roundMoney(c.total));
    if (moneyIsZero(c.total)) refuseManual(QStringLiteral("Total transaksi tidak boleh 0 !"));
    // Money moves one way only: a total below 0 would book it the other way.
    checkAmount(c.total, QStringLiteral("Total"));

    const QVariantList party = db.firstRow(QString::fromLatin1(r.readParty), {kode});
    if (party.isEmpty()) refuseManual(QStringLiteral("%1 %2 tidak ditemukan !").arg(r.partyWord, kode));
    c.party = requirePartyAccount(db, party, r.accountWord);

    c.money = checkMoneySide(db, doc.means, doc.bank, doc.bg, r.bg, c.total);

    // The job charge, only while job costing is on now.
    if (doc.chargeJob && r.party == DocumentParty::Supplier && settingOn(db, QStringLiteral("jobcosting"))) {
        const QString job = doc.kodeJob.trimmed();
        if (job.isEmpty() || job == QLatin1String("-")) refuse(manual_message::NoJob, QString());
        c.job = findJobToCharge(db, job, doc.jobCostNomor);
        if (!c.job) refuse(QStringLiteral("Job %1 tidak ditemukan atau sudah selesai !").arg(job));
    }
    return c;
}

void writeManualItem(Database& db, const ManualRules& r, const ManualItemDocument& doc, const CheckedManualItem& c,
                     SavedManualItem& saved) {
    const DocumentNumber number = numberDocument(db, r.prefix, r.table, QStringLiteral("nomor"), doc.nomor, c.userId);
    saved.nomor = number.nomor;
    saved.renumbered = number.renumbered;
    saved.total = c.total;
    const QString kode = doc.kode.trimmed();
    markPartyUsed(db, r.party, kode);
    // The party's own name as its record holds it now, never the text a
    // screen showed beside the code.
    const QString nama = partyNameOf(db, r.party, kode);

    const QString day = isoDate(doc.tanggal);
    const QString due = isoDate(doc.jatuhTempo);
    db.run(QString::fromLatin1(r.insertItem),
           {saved.nomor, kode, doc.noRef, nama, c.total, c.total, due, day, doc.keterangan});
    for (const ManualLine& line : doc.lines)
        db.run(QString::fromLatin1(r.insertLine),
               {saved.nomor, kode, nama, due, doc.noRef, line.keterangan, line.jumlah, day});

    // The journal carries the typed reference, not the document's number.
    JournalWriter journal(db, documentJournal(doc.tanggal, doc.noRef, doc.keterangan, c.total, r.journalKind, c.userId),
                          LineMerge::Never);
    saved.journal = journal.nomor();
    // The party's side: one line per line of the document, never merged.
    auto partyLines = [&] {
        for (const ManualLine& line : doc.lines)
            addSigned(journal, c.party, r.partyDebited ? line.jumlah : -line.jumlah);
    };
    if (r.partyDebited) partyLines();
    // A BG paid out to a customer names the customer in both party pairs; a
    // BG received names the supplier in the supplier pair only.
    const MoneyEntry moneyEntry =
        documentMoneyEntry({r.cash, r.bank, r.bg, r.partyDebited, r.party == DocumentParty::Supplier}, c.total,
                           doc.tanggal, saved.nomor, doc.keterangan, -1, c.party, kode, nama, c.userId);
    const PostedMoney posted = postMoneySide(db, journal, c.money, doc.bg, moneyEntry);
    saved.voucher = posted.voucher;
    saved.bgNomor = posted.bgNomor;
    if (!r.partyDebited) partyLines();
    journal.finish();

    if (c.job)
        saved.jobCostNomor = chargeJobCost(db, *c.job, doc.tanggal, saved.nomor, doc.keterangan, c.total, c.userId);
}

}  // namespace

SavedManualItem saveManualItem(Database& db, ManualKind kind, const ManualItemDocument& doc) {
    requireRight(db, kind == ManualKind::Receivable ? Action::SaveManualReceivable : Action::SaveManualPayable);
    const ManualRules& rules = manualRulesOf(kind);
    const CheckedManualItem checked = checkManualItem(db, rules, doc);
    SavedManualItem saved;
    runLockedSave(db, refusalsPassFailure(QStringLiteral("Pesan"), manual_message::Failure),
                  [&](Database& work) { writeManualItem(work, rules, doc, checked, saved); });
    return saved;
}

}  // namespace bx
