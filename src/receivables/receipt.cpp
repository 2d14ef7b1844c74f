#include "receivables/receipt.h"

#include "cashbank/voucher.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/save_runner.h"
#include "core/user_checks.h"
#include "ledger/account_list.h"
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "ledger/posting.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"
#include "receivables/open_items.h"

namespace bx {

namespace {

constexpr int kReceiptRemarkWidth = 50;

// What the checks found, for the writes under the lock.
struct CheckedReceipt {
    QString userId;
    double total = 0;
    LinkedAccount customer;  // the customer's receivable account
    LinkedAccount debit;     // cash or the bank (means Cash, Bank)
    QString kodeBank, namaBank;
};

QString staleItemRefusal(const QString& nomor) {
    return QStringLiteral(
               "Piutang %1 sudah dibayar atau berubah sejak dimuat.\nTekan \"Refresh\" lalu isi ulang "
               "jumlah bayar !")
        .arg(nomor);
}

CheckedReceipt checkReceipt(Database& db, const ReceiptDocument& doc) {
    if (isBlank(doc.kodePelanggan) || isBlank(doc.keterangan)) refuse(receipt_message::Incomplete);
    checkDocumentDates(doc.tanggal, QDate(), false);
    CheckedReceipt c;
    c.userId = effectiveUser(doc.userId);

    // Each amount as the books hold it, on a loaded item; the total is their sum.
    bool paid = false;
    int row = 0;
    for (const ReceiptLine& line : doc.lines) {
        ++row;
        checkAmount(line.bayar, QStringLiteral("Jumlah bayar pada ") + lineLabel(row), true);
        if (moneyIsZero(line.bayar)) continue;
        if (isBlank(line.nomor))
            refuse(QStringLiteral("Tidak ada piutang pada %1, jumlah bayar tidak bisa diisi !").arg(lineLabel(row)));
        paid = true;
        c.total += line.bayar;
    }
    c.total = cleanMoney(roundMoney(c.total));
    if (!paid) refuse(receipt_message::NothingPaid);
    // Rows may lower one item and raise another, but a receipt takes money
    // in: a total below 0 would book cash, bank or a BG going out.
    checkAmount(c.total, QStringLiteral("Jumlah Bayar"));

    const QVariantList customer = db.firstRow(
        QStringLiteral("SELECT kode, nama, perkiraan FROM pelanggan WHERE kode = ?"), {doc.kodePelanggan.trimmed()});
    if (customer.isEmpty()) refuse(QStringLiteral("Pelanggan %1 tidak ditemukan !").arg(doc.kodePelanggan.trimmed()));

    // Rows that cancel out are a set-off: no money moves, no journal.
    if (!moneyIsZero(c.total)) {
        const QString account = customer[2].toString().trimmed();
        if (account.isEmpty())
            refuse(QStringLiteral("Perkiraan piutang pelanggan %1 belum diisi !").arg(customer[0].toString()));
        c.customer = requireDetailAccount(db, account, QStringLiteral("piutang pelanggan ") + customer[0].toString());
        switch (doc.means) {
            case ReceiptMeans::None:
                refuse(receipt_message::NoMeans, QString());  // a message without a title of its own
            case ReceiptMeans::Cash:
                c.debit = requireLinkedDetail(db, QStringLiteral("kas"), QStringLiteral("Kas"));
                break;
            case ReceiptMeans::Bank: {
                if (doc.bank.empty()) refuse(receipt_message::NoBank);
                const QVariantList bank = db.firstRow(
                    QStringLiteral("SELECT kode, nama, perkiraan FROM bank WHERE kode = ?"), {doc.bank.kode.trimmed()});
                if (bank.isEmpty()) refuse(QStringLiteral("Bank %1 tidak ditemukan !").arg(doc.bank.kode.trimmed()));
                c.kodeBank = bank[0].toString();
                c.namaBank = bank[1].toString();
                c.debit = requireDetailAccount(db, bank[2].toString(), QStringLiteral("bank ") + c.kodeBank);
                break;
            }
            case ReceiptMeans::Bg: {
                const QString no = bgDraftRefusal(doc.bg, c.total);
                if (!no.isEmpty()) refuse(no);
                requireLinkedDetail(db, QStringLiteral("bg"), QStringLiteral("BG"));
                break;
            }
        }
    }
    return c;
}

// The rest of an item after `paid`: within half a sen of 0 it is 0.
double restAfter(double sisa, double paid) { return cleanMoney(roundMoney(sisa - paid)); }

void writeReceipt(Database& db, const ReceiptDocument& doc, const CheckedReceipt& c, SavedReceipt& saved) {
    const DocumentNumber number = numberDocument(db, QStringLiteral("RY"), QStringLiteral("bpiutang"),
                                                 QStringLiteral("nomor"), doc.nomor, c.userId);
    saved.nomor = number.nomor;
    saved.renumbered = number.renumbered;
    saved.total = c.total;
    const QString kode = doc.kodePelanggan.trimmed();
    const bool money = !moneyIsZero(c.total);

    QVariant kodeBank(QMetaType(QMetaType::QString)), noBg(QMetaType(QMetaType::QString));
    if (money && doc.means == ReceiptMeans::Bank) kodeBank = c.kodeBank;
    if (money && doc.means == ReceiptMeans::Bg) noBg = doc.bg.noBg;
    writeReceiptHeader(db, {saved.nomor, doc.tanggal, kode, doc.namaPelanggan, c.total,
                            money ? doc.means : ReceiptMeans::Cash, kodeBank, noBg, doc.keterangan});

    // Each item paid, read again now: still open, the customer's, and owing
    // what the screen loaded; then moved by what was paid.
    for (const ReceiptLine& line : doc.lines) {
        if (moneyIsZero(line.bayar)) continue;
        const std::optional<OpenItemNow> now = readOpenItem(db, OpenItemSide::Receivable, line.nomor);
        if (!now || !now->open || !sameText(now->partyCode, kode) || !moneyEquals(now->item.sisa, line.piutang))
            refuse(staleItemRefusal(line.nomor.trimmed()));
        writeReceiptAllocation(db, saved.nomor, doc.tanggal, *now, line.noRef, line.keterangan, line.bayar);
    }
    if (!money) return;

    const QString remark = doc.keterangan.left(kReceiptRemarkWidth);
    JournalWriter journal(db,
                          documentJournal(doc.tanggal, saved.nomor, remark, c.total, journal_kind::Receipt, c.userId),
                          LineMerge::Never);
    saved.journal = journal.nomor();
    if (doc.means == ReceiptMeans::Bg) {
        const BgStep step = documentBgStep(BgDirection::Receive, c.total, doc.tanggal, saved.nomor, kode,
                                           doc.namaPelanggan, false, c.userId);
        saved.bgNomor = postBgStep(db, journal, doc.bg, step).nomor;
    } else {
        const bool bank = doc.means == ReceiptMeans::Bank;
        VoucherEntry voucher;
        voucher.kind = bank ? VoucherKind::BankIn : VoucherKind::CashIn;
        voucher.tanggal = doc.tanggal;
        voucher.noRef = saved.nomor;
        voucher.keterangan = bank ? doc.keterangan : remark;  // the bank book keeps the whole remark
        voucher.perkiraan = c.debit.perkiraan;
        voucher.deskripsi = c.debit.deskripsi;
        voucher.kodeBank = c.kodeBank;
        voucher.namaBank = c.namaBank;
        voucher.lines.push_back({c.customer.perkiraan, c.customer.deskripsi, c.total});
        voucher.userId = c.userId;
        voucher.postJournal = false;  // the receipt's own journal carries it
        saved.voucher = writeVoucher(db, voucher).nomor;
        journal.add({c.debit.perkiraan, c.debit.deskripsi, c.total, 0});
    }
    journal.add({c.customer.perkiraan, c.customer.deskripsi, 0, c.total});
    journal.finish();
}

}  // namespace

QString receiptMeansText(ReceiptMeans means) {
    switch (means) {
        case ReceiptMeans::Cash: return QStringLiteral("Kas");
        case ReceiptMeans::Bank: return QStringLiteral("Bank");
        case ReceiptMeans::Bg: return QStringLiteral("BG");
        case ReceiptMeans::None: break;
    }
    return {};
}

void writeReceiptHeader(Database& db, const ReceiptHeaderRow& row) {
    db.run(QStringLiteral("INSERT INTO bpiutang (nomor, tanggal, kode_pelanggan, pelanggan, jumlah, cara_bayar, "
                          "kode_bank, no_bg, keterangan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {row.nomor, isoDate(row.tanggal), row.kodePelanggan, row.namaPelanggan, row.jumlah,
            receiptMeansText(row.means), row.kodeBank, row.noBg, row.keterangan.left(kReceiptRemarkWidth)});
}

double writeReceiptAllocation(Database& db, const QString& nomor, const QDate& tanggal, const OpenItemNow& item,
                              const QString& noRef, const QString& keterangan, double paid) {
    const double after = restAfter(item.item.sisa, paid);
    db.run(QStringLiteral("INSERT INTO dbpiutang (nomor, no_ref, keterangan, jumlah, sebelumnya, sisa, "
                          "tanggal_st, tanggal_ry) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {nomor, noRef, keterangan, paid, item.item.sisa, after, textOrNull(item.item.tanggal.left(10)),
            isoDate(tanggal)});
    db.run(QStringLiteral("UPDATE piutang SET kredit = kredit + ?, sisa = ?, Status = ? WHERE nomor = ?"),
           {paid, after, after == 0 ? QStringLiteral("l") : QStringLiteral("b"), item.item.nomor});
    return after;
}

SavedReceipt saveReceipt(Database& db, const ReceiptDocument& doc) {
    const CheckedReceipt checked = checkReceipt(db, doc);
    SavedReceipt saved;
    runLockedSave(db, refusalsPassFailure(QStringLiteral("Pesan"), receipt_message::Failure),
                  [&](Database& work) { writeReceipt(work, doc, checked, saved); });
    return saved;
}

std::vector<OpenItem> receivablesMatching(Database& db, const QString& kodePelanggan, const QString& text) {
    std::vector<OpenItem> rows;
    db.eachRow(
        QStringLiteral("SELECT tanggal, nomor, keterangan, sisa, no_ref FROM piutang WHERE kode_pelanggan = ? "
                       "AND Status = 'b' AND lower(keterangan) LIKE ? ESCAPE '\\' ORDER BY tanggal, nomor"),
        {kodePelanggan.trimmed(), containsPattern(text.toLower())}, [&rows](const QSqlQuery& q) {
            rows.push_back({QDate::fromString(q.value(0).toString().left(10), Qt::ISODate), q.value(1).toString(),
                            q.value(2).toString(), q.value(3).toDouble(), q.value(4).toString()});
        });
    return rows;
}

}  // namespace bx
