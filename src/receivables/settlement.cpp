#include "receivables/settlement.h"

#include <algorithm>
#include <cmath>

#include "cashbank/voucher.h"
#include "core/action_rights.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "ledger/posting.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"
#include "receivables/open_items.h"
#include "receivables/payment.h"
#include "receivables/receipt.h"

namespace bx {

namespace {

// What differs between a receipt and a payment; everything else is one save.
struct SettlementRules {
    OpenItemSide side;
    QString prefix;  // the document's number family
    const char* insertHeader;
    const char* insertLine;
    const char* moveItem;  // the item's paid column up, its rest and state set
    const char* readParty;
    QString partyWord;    // "Pelanggan" / "Pemasok" in refusals
    QString accountWord;  // "piutang pelanggan " / "hutang pemasok "
    QString nothingPaid;  // no row with an amount
    QString overRest;     // an amount above the item's rest; empty: allowed
    QString itemWord;     // "Piutang" / "Hutang" in refusals
    QString reload;       // what to do about an item that changed since the screen loaded it
    int remarkWidth;      // the header's, the journal's and the cash voucher's remark; -1 whole
    QString journalKind;
    VoucherKind cash, bank;
    BgDirection bg;
    bool partyDebited;  // the party's account is debited (a payment), else credited
};

const SettlementRules& rulesOf(SettlementKind kind) {
    static const SettlementRules receipt{
        OpenItemSide::Receivable,
        QStringLiteral("RY"),
        "INSERT INTO bpiutang (nomor, tanggal, kode_pelanggan, pelanggan, jumlah, cara_bayar, kode_bank, no_bg, "
        "keterangan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        "INSERT INTO dbpiutang (nomor, no_ref, keterangan, jumlah, sebelumnya, sisa, tanggal_st, tanggal_ry) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        "UPDATE piutang SET kredit = kredit + ?, sisa = ?, Status = ? WHERE nomor = ?",
        "SELECT kode, nama, perkiraan FROM pelanggan WHERE kode = ?",
        QStringLiteral("Pelanggan"),
        QStringLiteral("piutang pelanggan "),
        receipt_message::NothingPaid,
        QString(),
        QStringLiteral("Piutang"),
        QStringLiteral("Tekan \"Refresh\" lalu isi ulang jumlah bayar !"),
        50,
        journal_kind::Receipt,
        VoucherKind::CashIn,
        VoucherKind::BankIn,
        BgDirection::Receive,
        false};
    static const SettlementRules payment{
        OpenItemSide::Payable,
        QStringLiteral("PY"),
        "INSERT INTO bhutang (nomor, tanggal, kode_pemasok, pemasok, jumlah, cara_bayar, kode_bank, no_bg, "
        "keterangan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        "INSERT INTO dbhutang (nomor, no_ref, keterangan, jumlah, sebelumnya, sisa, tanggal_pt, tanggal_py) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        "UPDATE hutang SET debet = debet + ?, sisa = ?, Status = ? WHERE nomor = ?",
        "SELECT kode, nama, perkiraan FROM pemasok WHERE kode = ?",
        QStringLiteral("Pemasok"),
        QStringLiteral("hutang pemasok "),
        payment_message::NothingPaid,
        payment_message::OverRest,
        QStringLiteral("Hutang"),
        QStringLiteral("Pilih pemasok lagi lalu isi ulang jumlah bayar !"),
        -1,
        journal_kind::Payment,
        VoucherKind::CashOut,
        VoucherKind::BankOut,
        BgDirection::Pay,
        true};
    return kind == SettlementKind::Receipt ? receipt : payment;
}

// What the checks found, for the writes under the lock.
struct CheckedSettlement {
    QString userId;
    double total = 0;
    LinkedAccount party;  // the party's receivable or payable account
    MoneySide money;      // the means with its cash or bank account
};

CheckedSettlement checkSettlement(Database& db, const SettlementRules& r, const SettlementDocument& doc) {
    // The checks are the save's first step: a connection failing here
    // failed a save.
    const Database::SaveStarting saving(db);
    if (isBlank(doc.kode)) refuseEmptyBox(r.partyWord);
    if (isBlank(doc.keterangan)) refuseEmptyBox(QStringLiteral("Keterangan"));
    checkDocumentDates(doc.tanggal, QDate(), false);
    CheckedSettlement c;
    c.userId = effectiveUser(doc.userId);

    // Each amount as the books hold it, on a loaded item; the total is their sum.
    bool paid = false;
    int row = 0;
    for (const SettlementLine& line : doc.lines) {
        ++row;
        checkAmount(line.bayar, QStringLiteral("Jumlah bayar pada ") + lineLabel(row), true);
        if (moneyIsZero(line.bayar)) continue;
        if (isBlank(line.nomor))
            refuse(QStringLiteral("Tidak ada %1 pada %2, jumlah bayar tidak bisa diisi !")
                       .arg(r.side == OpenItemSide::Receivable ? QStringLiteral("piutang") : QStringLiteral("hutang"),
                            lineLabel(row)));
        if (!r.overRest.isEmpty() && line.bayar > line.sebelumnya && !moneyEquals(line.bayar, line.sebelumnya))
            refuse(QStringLiteral("%1 (%2)").arg(r.overRest, lineLabel(row)));
        paid = true;
        c.total += line.bayar;
    }
    c.total = cleanMoney(roundMoney(c.total));
    if (!paid) refuse(r.nothingPaid);
    // More than is open is paid only when the user agreed to that excess.
    const SettlementKind kind = r.side == OpenItemSide::Receivable ? SettlementKind::Receipt : SettlementKind::Payment;
    if (const double excess = settlementExcess(doc); excess > 0 && !moneyEquals(excess, doc.excessAccepted))
        refuse(overPaymentRefusal(kind, excess));
    // Rows may lower one item and raise another, but money moves one way
    // only: a total below 0 would book cash, bank or a BG the other way.
    checkAmount(c.total, QStringLiteral("Jumlah Bayar"));

    const QString kode = doc.kode.trimmed();
    const QVariantList party = db.firstRow(QString::fromLatin1(r.readParty), {kode});
    if (party.isEmpty()) refuse(QStringLiteral("%1 %2 tidak ditemukan !").arg(r.partyWord, kode));

    // Rows that cancel out are a set-off: no money moves, no journal.
    if (moneyIsZero(c.total)) return c;
    c.party = requirePartyAccount(db, party, r.accountWord);
    c.money = checkMoneySide(db, doc.means, doc.bank, doc.bg, r.bg, c.total);
    return c;
}

// The rest of an item after `paid`: within half a sen of 0 it is 0.
// Why an item paid can no longer be paid as the screen loaded it, naming
// the cause (gone, settled meanwhile, another party's, its rest changed) and
// what to do. Empty when it can.
QString staleItemRefusal(const SettlementRules& r, const std::optional<OpenItemNow>& now, const SettlementLine& line,
                         const QString& kode) {
    const QString why = openItemChange(r.side, now, kode, line.sebelumnya);
    if (why.isEmpty()) return why;
    return QStringLiteral("%1 %2 %3 !\n%4").arg(r.itemWord, line.nomor.trimmed(), why, r.reload);
}

double restAfter(double sisa, double paid) { return cleanMoney(roundMoney(sisa - paid)); }

void writeHeaderRow(Database& db, const SettlementRules& r, const SettlementHeaderRow& row) {
    db.run(QString::fromLatin1(r.insertHeader),
           {row.nomor, isoDate(row.tanggal), row.kode, row.nama, row.jumlah, settlementMeansText(row.means),
            row.kodeBank, row.noBg, row.keterangan.left(r.remarkWidth)});
}

double writeAllocation(Database& db, const SettlementRules& r, const QString& nomor, const QDate& tanggal,
                       const OpenItemNow& item, const QString& noRef, const QString& keterangan, double paid) {
    const double after = restAfter(item.item.sisa, paid);
    db.run(QString::fromLatin1(r.insertLine), {nomor, noRef, keterangan, paid, item.item.sisa, after,
                                               textOrNull(item.item.tanggal.left(10)), isoDate(tanggal)});
    db.run(QString::fromLatin1(r.moveItem),
           {paid, after, after == 0 ? QStringLiteral("l") : QStringLiteral("b"), item.item.nomor});
    return after;
}

void writeSettlement(Database& db, const SettlementRules& r, const SettlementDocument& doc, const CheckedSettlement& c,
                     SavedSettlement& saved) {
    const bool receipt = r.side == OpenItemSide::Receivable;
    const DocumentNumber number =
        numberDocument(db, r.prefix, receipt ? QStringLiteral("bpiutang") : QStringLiteral("bhutang"),
                       QStringLiteral("nomor"), doc.nomor, c.userId);
    saved.nomor = number.nomor;
    saved.renumbered = number.renumbered;
    saved.total = c.total;
    // The party as its record stands now: its own name is stored, never
    // the text a screen showed beside the code.
    const QVariantList party = db.firstRow(QString::fromLatin1(r.readParty), {doc.kode.trimmed()});
    if (party.isEmpty()) refuse(QStringLiteral("%1 %2 tidak ditemukan !").arg(r.partyWord, doc.kode.trimmed()));
    const QString kode = party[0].toString();
    const QString nama = party[1].toString();
    const bool money = !moneyIsZero(c.total);
    const QString remark = doc.keterangan.left(r.remarkWidth);

    QVariant kodeBank{QMetaType(QMetaType::QString)}, noBg{QMetaType(QMetaType::QString)};
    if (money && doc.means == SettlementMeans::Bank) kodeBank = c.money.kodeBank;
    if (money && doc.means == SettlementMeans::Bg) noBg = doc.bg.noBg;
    writeHeaderRow(db, r,
                   {saved.nomor, doc.tanggal, kode, nama, c.total, money ? doc.means : SettlementMeans::Cash, kodeBank,
                    noBg, doc.keterangan});

    // Each item paid, read again now: still open, the party's, and owing
    // what the screen loaded; then moved by what was paid.
    for (const SettlementLine& line : doc.lines) {
        if (moneyIsZero(line.bayar)) continue;
        const std::optional<OpenItemNow> now = readOpenItem(db, r.side, line.nomor);
        if (const QString why = staleItemRefusal(r, now, line, kode); !why.isEmpty()) refuse(why);
        writeAllocation(db, r, saved.nomor, doc.tanggal, *now, line.noRef, line.keterangan, line.bayar);
    }
    if (!money) return;

    JournalWriter journal(db, documentJournal(doc.tanggal, saved.nomor, remark, c.total, r.journalKind, c.userId),
                          LineMerge::Never);
    saved.journal = journal.nomor();
    // The debit line first: the money received, or the party paid.
    const JournalLine partyLine{c.party.perkiraan, c.party.deskripsi, r.partyDebited ? c.total : 0,
                                r.partyDebited ? 0 : c.total};
    if (r.partyDebited) journal.add(partyLine);
    const MoneyEntry moneyEntry =
        documentMoneyEntry({r.cash, r.bank, r.bg, r.partyDebited, r.side == OpenItemSide::Payable}, c.total,
                           doc.tanggal, saved.nomor, doc.keterangan, r.remarkWidth, c.party, kode, nama, c.userId);
    const PostedMoney posted = postMoneySide(db, journal, c.money, doc.bg, moneyEntry);
    saved.voucher = posted.voucher;
    saved.bgNomor = posted.bgNomor;
    if (!r.partyDebited) journal.add(partyLine);
    journal.finish();
}

}  // namespace

QString settlementMeansText(SettlementMeans means) {
    switch (means) {
        case SettlementMeans::Cash: return QStringLiteral("Kas");
        case SettlementMeans::Bank: return QStringLiteral("Bank");
        case SettlementMeans::Bg: return QStringLiteral("BG");
        case SettlementMeans::None: break;
    }
    return {};
}

double settlementExcess(const SettlementDocument& doc) {
    double excess = 0;
    for (const SettlementLine& line : doc.lines) {
        if (isBlank(line.nomor) || !std::isfinite(line.bayar) || !std::isfinite(line.sebelumnya)) continue;
        const double over = line.bayar - std::max(line.sebelumnya, 0.0);
        if (line.bayar > 0 && over > 0 && !moneyIsZero(over)) excess += over;
    }
    return cleanMoney(roundMoney(excess));
}

namespace {
QString openWord(SettlementKind kind) {
    return kind == SettlementKind::Receipt ? QStringLiteral("piutang") : QStringLiteral("hutang");
}
}  // namespace

QString overPaymentQuestion(SettlementKind kind, double excess) {
    return QStringLiteral("Pembayaran melebihi sisa %1 sebesar %2.\r\nTetap simpan ?")
        .arg(openWord(kind), formatStandard(excess));
}

QString overPaymentRefusal(SettlementKind kind, double excess) {
    return QStringLiteral("Pembayaran melebihi sisa %1 sebesar %2 !").arg(openWord(kind), formatStandard(excess));
}

LinkedAccount requirePartyAccount(Database& db, const QVariantList& party, const QString& accountWord) {
    const QString account = party[2].toString().trimmed();
    if (account.isEmpty()) refuse(QStringLiteral("Perkiraan %1%2 belum diisi !").arg(accountWord, party[0].toString()));
    return requireDetailAccount(db, account, accountWord + party[0].toString());
}

MoneySide checkMoneySide(Database& db, SettlementMeans means, const ChosenBank& bank, const BgDraft& bg,
                         BgDirection direction, double amount) {
    MoneySide side;
    side.means = means;
    switch (means) {
        case SettlementMeans::None:
            refuse(settlement_message::NoMeans, QString());  // a message without a title of its own
        case SettlementMeans::Cash:
            side.money = requireLinkedDetail(db, QStringLiteral("kas"), QStringLiteral("Kas"));
            break;
        case SettlementMeans::Bank: {
            if (bank.empty()) refuse(settlement_message::NoBank);
            const QVariantList row = db.firstRow(
                QStringLiteral("SELECT kode, nama, perkiraan FROM bank WHERE kode = ?"), {bank.kode.trimmed()});
            if (row.isEmpty()) refuse(QStringLiteral("Bank %1 tidak ditemukan !").arg(bank.kode.trimmed()));
            side.kodeBank = row[0].toString();
            side.namaBank = row[1].toString();
            side.money = requireDetailAccount(db, row[2].toString(), QStringLiteral("bank ") + side.kodeBank);
            break;
        }
        case SettlementMeans::Bg: {
            const QString no = bgDraftRefusal(bg, amount);
            if (!no.isEmpty()) refuse(no);
            // A BG received or passed on sits on "bg"; an own BG issued on "hg".
            const bool issued = direction == BgDirection::Pay && !bg.fromList;
            requireLinkedDetail(db, issued ? QStringLiteral("hg") : QStringLiteral("bg"), QStringLiteral("BG"));
            break;
        }
    }
    return side;
}

MoneyEntry documentMoneyEntry(const MoneyKinds& kinds, double amount, const QDate& tanggal, const QString& nomor,
                              const QString& keterangan, int cashRemarkWidth, const LinkedAccount& party,
                              const QString& kode, const QString& nama, const QString& userId) {
    MoneyEntry entry;
    entry.cash = kinds.cash;
    entry.bank = kinds.bank;
    entry.amount = amount;
    entry.tanggal = tanggal;
    entry.nomor = nomor;
    entry.cashRemark = keterangan.left(cashRemarkWidth);
    entry.bankRemark = keterangan;
    entry.contra = party;
    entry.moneyDebited = !kinds.partyDebited;
    const bool paidOut = kinds.bg == BgDirection::Pay;
    entry.bgStep = documentBgStep(kinds.bg, amount, tanggal, nomor, kode, nama, paidOut || kinds.supplier, userId);
    if (kinds.supplier && !paidOut) {
        entry.bgStep.kodePelanggan.clear();
        entry.bgStep.pelanggan.clear();
    }
    entry.userId = userId;
    return entry;
}

PostedMoney postMoneySide(Database& db, JournalWriter& journal, const MoneySide& side, const BgDraft& draft,
                          const MoneyEntry& entry) {
    PostedMoney posted;
    if (side.means == SettlementMeans::Bg) {
        posted.bgNomor = postBgStep(db, journal, draft, entry.bgStep).nomor;
        return posted;
    }
    const bool bank = side.means == SettlementMeans::Bank;
    VoucherEntry voucher;
    voucher.kind = bank ? entry.bank : entry.cash;
    voucher.tanggal = entry.tanggal;
    voucher.noRef = entry.nomor;
    voucher.keterangan = bank ? entry.bankRemark : entry.cashRemark;
    voucher.perkiraan = side.money.perkiraan;
    voucher.deskripsi = side.money.deskripsi;
    voucher.kodeBank = side.kodeBank;
    voucher.namaBank = side.namaBank;
    voucher.lines.push_back({entry.contra.perkiraan, entry.contra.deskripsi, entry.amount});
    voucher.userId = entry.userId;
    voucher.postJournal = false;  // the document's own journal carries it
    posted.voucher = writeVoucher(db, voucher).nomor;
    journal.add({side.money.perkiraan, side.money.deskripsi, entry.moneyDebited ? entry.amount : 0,
                 entry.moneyDebited ? 0 : entry.amount});
    return posted;
}

SavedSettlement saveSettlement(Database& db, SettlementKind kind, const SettlementDocument& doc) {
    requireRight(db, kind == SettlementKind::Receipt ? Action::SaveReceipt : Action::SavePayment);
    const SettlementRules& rules = rulesOf(kind);
    const CheckedSettlement checked = checkSettlement(db, rules, doc);
    SavedSettlement saved;
    runLockedSave(db, refusalsPassFailure(QStringLiteral("Pesan"), settlement_message::Failure),
                  [&](Database& work) { writeSettlement(work, rules, doc, checked, saved); });
    return saved;
}

void writeSettlementHeader(Database& db, SettlementKind kind, const SettlementHeaderRow& row) {
    writeHeaderRow(db, rulesOf(kind), row);
}

double writeSettlementAllocation(Database& db, SettlementKind kind, const QString& nomor, const QDate& tanggal,
                                 const OpenItemNow& item, const QString& noRef, const QString& keterangan,
                                 double paid) {
    return writeAllocation(db, rulesOf(kind), nomor, tanggal, item, noRef, keterangan, paid);
}

}  // namespace bx
