#include "sales/sales_return.h"

#include "cashbank/bg_register.h"
#include "cashbank/bg_step.h"
#include "cashbank/voucher.h"
#include "core/action_rights.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "core/return_vat.h"
#include "core/save_runner.h"
#include "core/settings.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "ledger/posting.h"
#include "ledger/vat_periods.h"
#include "masterdata/item_units.h"
#include "masterdata/posting_items.h"
#include "masterdata/stock_card.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/line_refusal.h"
#include "platform/values.h"
#include "receivables/open_items.h"

#include <QHash>
#include <cmath>

namespace bx {

namespace {

// The sale line a row of a named-sale return goes back to.
struct SaleLineRow {
    qint64 id = 0;
    QString kode;
    QString satuan;
    QString satuan2;
    QString satuan3;
    SaleLineReturn state;
};

struct ReturnLine {
    const SalesReturnLine* source = nullptr;
    QString kode;  // as stored in `barang`
    bool big = false;
    double factor = 1;  // small units per unit of the line
    qint64 saleLineId = 0;
};

struct CheckedReturn {
    QString userId;
    std::vector<ReturnLine> lines;
    PostingItems items;
    QHash<qint64, SaleLineRow> saleLines;
    double total = 0;
    double totals = 0;
    double sisa = 0;
    QString caraBayar;
    LinkedAccount refundAccount;  // cash or bank (refund by cash or bank)
    QString kodeBank, namaBank;
    LinkedAccount customer;  // the customer's receivable account
    // The receivable cut by the rest, as stored now.
    QString piutangNomor, piutangNoRef;
    QString piutangTanggal;
    double piutangSisa = 0;
};

// The days whose VAT months a return of `doc` may move: the return's own
// (with VAT), and the day of the sale it names when that sale's faktur was
// cancelled in Coretax (a `batal_coretax` row of jenis "batal"): its
// returns, with VAT or without, change what the sale's month reads as still
// to be sent, down to nothing once every good came back. Read under the
// lock, so a cancellation another workstation stored meanwhile counts.
std::vector<QDate> salesReturnVatDays(Database& work, const SalesReturnDocument& doc) {
    std::vector<QDate> days;
    if (!moneyIsZero(doc.ppn)) days.push_back(doc.tanggal);
    if (!doc.namedSale) return days;
    const QVariant sold = work.scalar(QStringLiteral("SELECT h.tanggal FROM hpenjualan h WHERE h.nomor = ? AND EXISTS "
                                                     "(SELECT 1 FROM batal_coretax b WHERE b.nomor = h.nomor AND "
                                                     "b.jenis = 'batal')"),
                                      {doc.noTrans.trimmed()});
    if (sold.isValid() && !sold.isNull()) days.push_back(fromIsoDate(sold.toString().left(10)));
    return days;
}

SaleLineRow saleLineFrom(const QVariantList& r, const PostingItem& item) {
    SaleLineRow row;
    row.id = r[0].toLongLong();
    row.kode = r[1].toString();
    row.satuan = r[2].toString();
    row.satuan2 = r[3].toString();
    row.satuan3 = r[4].toString();
    const auto big = [&item](const QString& unit) { return isBigUnit(unit, item.nunit, item.bunit); };
    row.state.jumlah = r[5].toDouble();
    row.state.soldBig = big(row.satuan);
    row.state.jmlKembali = r[6].toDouble();
    row.state.kembaliBig = big(row.satuan2.isEmpty() ? row.satuan : row.satuan2);
    row.state.sisa = r[7].toDouble();
    row.state.sisaBig = big(row.satuan3.isEmpty() ? row.satuan : row.satuan3);
    row.state.harga = r[8].toDouble();
    return row;
}

const QString kSaleLineColumns =
    QStringLiteral("SELECT ID, kode, satuan, satuan2, satuan3, jumlah, jml_kembali, sisa, harga FROM dpenjualan ");

// The sale line a row typed on a return of a named sale takes back: the
// sale's one line of the item, or of several the one at the row's price in
// its unit. Where more than one could be meant the clerk picks the line from
// the sale (refused); none: empty.
QVariantList typedRowSaleLine(Database& db, const QString& noTrans, const PostingItem& item, bool big, double harga,
                              int row) {
    std::vector<QVariantList> lines;
    db.eachRow(kSaleLineColumns + QStringLiteral("WHERE nomor = ? AND kode = ? ORDER BY ID"), {noTrans, item.kode},
               [&](const QSqlQuery& q) {
                   QVariantList r;
                   for (int i = 0; i < 9; ++i) r << q.value(i);
                   lines.push_back(r);
               });
    if (lines.size() <= 1) return lines.empty() ? QVariantList() : lines.front();
    std::vector<QVariantList> atPrice;
    for (const QVariantList& r : lines)
        if (moneyEquals(roundMoney(salePriceIn(saleLineFrom(r, item).state, big, item.konversi)), harga))
            atPrice.push_back(r);
    if (atPrice.size() == 1) return atPrice.front();
    refuse(QStringLiteral("Barang %1 (%2) pada baris %3 ada pada beberapa baris transaksi penjualan %4: ambil "
                          "barisnya dari daftar barang penjualan itu !")
               .arg(item.nama, item.kode, QString::number(row), noTrans));
}

// `lockRows`: inside the save's transaction, where the items are held until it ends.
CheckedReturn checkedSalesReturn(Database& db, const SalesReturnDocument& doc, bool lockRows) {
    CheckedReturn c;
    c.userId = effectiveUser(doc.userId);
    for (const SalesReturnLine& line : doc.lines) c.total += line.total;
    c.totals = returnGrandTotal(doc);
    c.sisa = returnRest(doc);

    // 1. Completeness, and a real date.
    if (doc.kodePelanggan.trimmed().isEmpty() || doc.namaPelanggan.trimmed().isEmpty())
        refuseEmptyBox(QStringLiteral("Pelanggan"));
    if (doc.keterangan.isEmpty()) refuseEmptyBox(QStringLiteral("Keterangan"));
    if (doc.namedSale && doc.noTrans.trimmed().isEmpty())
        refuseEmptyBox(QStringLiteral("Pilih Transaksi penjualannya"));
    if (doc.lines.empty()) refuseNoLines();
    checkDocumentDates(doc.tanggal, QDate(), false);

    // 2. Every line as given: a quantity above 0 and a price and total
    //    the books hold exactly, the total being quantity x price.
    int at = 0;
    for (const SalesReturnLine& line : doc.lines) {
        ++at;
        checkGivenLine(line.jumlah, line.harga, line.total, at);
    }
    if (moneyIsZero(c.total)) {
        refuseVatWithoutGoods(c.total, doc.ppn);
        refuseZeroTotal(doc.lines, QStringLiteral("Harga Satuan"));
    }

    // 3. Freight, VAT, the totals and the refund: a refund is at most the
    //    total, so a total over the limit is told as the total's fault.
    checkAmount(doc.biayaKirim, QStringLiteral("Biaya kirim"));
    checkAmount(doc.ppn, QStringLiteral("PPN"));
    checkAmount(roundMoney(c.total), QStringLiteral("Total"));
    checkAmount(roundMoney(c.totals), QStringLiteral("Total seluruhnya"));
    checkAmount(doc.tjumlah, QStringLiteral("Jumlah pembayaran"));
    if (c.sisa < 0) refuse(return_message::NegativeRest);
    if (c.sisa != 0 && doc.rest == ReturnRest::Undecided) refuse(return_message::RestQuestion);

    const QVariantList customer = db.firstRow(QStringLiteral("SELECT kode, perkiraan FROM pelanggan WHERE kode = ?"),
                                              {doc.kodePelanggan.trimmed()});
    if (customer.isEmpty())
        refuse(QStringLiteral("Pelanggan dengan kode %1 tidak ditemukan !").arg(doc.kodePelanggan.trimmed()));

    // 4. The returned sale: freight and VAT never above what earlier
    //    returns of it left. Its VAT is held to the share of its goods:
    //    the sale's, or, naming none, the goods at the sales VAT rate.
    ReturnVatRule vatRule;
    if (doc.namedSale) {
        const QVariantList sale =
            db.firstRow(QStringLiteral("SELECT nomor, kode_pelanggan, total, ppn FROM hpenjualan WHERE nomor = ?"),
                        {doc.noTrans.trimmed()});
        if (sale.isEmpty())
            refuse(QStringLiteral("Transaksi penjualan %1 tidak ditemukan !").arg(doc.noTrans.trimmed()));
        // Goods come back from the customer they were sold to.
        if (!sameText(sale[1].toString(), customer[0].toString()))
            refuse(QStringLiteral("Transaksi penjualan %1 adalah penjualan pelanggan %2, bukan pelanggan %3 !")
                       .arg(sale[0].toString(), sale[1].toString().trimmed(), customer[0].toString()));
        const ReturnChargesLeft left = returnChargesLeft(db, sale[0].toString());
        const auto atMost = [&](double asked, double leftOver, const QString& what) {
            if (asked > leftOver && !moneyEquals(asked, leftOver))
                refuse(QStringLiteral("%1 retur (%2) melebihi %3 penjualan %4 yang belum diretur (%5) !")
                           .arg(what, formatStandard(asked), what, sale[0].toString(), formatStandard(leftOver)));
        };
        atMost(doc.biayaKirim, left.biayaKirim, QStringLiteral("Biaya kirim"));
        atMost(doc.ppn, left.ppn, QStringLiteral("PPN"));
        vatRule = documentReturnVatRule(QStringLiteral("penjualan ") + sale[0].toString(), sale[2].toDouble(),
                                        sale[3].toDouble(), left.ppn);
    } else {
        vatRule = ratedReturnVatRule(settingValue(db, QStringLiteral("p8")));
    }

    // 5. Every line: an item on file, one of its two units; for a named
    //    sale, a line of that sale of the same item with enough left to take
    //    back (two rows on one sale line count together), at no more than
    //    the price it was sold at, in the unit it comes back in.
    QHash<qint64, double> taken;  // small units per sale line
    double costTotal = 0;         // the goods-cost journal's total
    int row = 0;
    const auto unitName = [](const PostingItem& item, bool big) { return big ? item.bunit : item.nunit; };
    QStringList codes;
    for (const SalesReturnLine& line : doc.lines) codes << line.kode;
    c.items = PostingItems(db, codes, lockRows);
    for (const SalesReturnLine& line : doc.lines) {
        ++row;
        const QString rowText = QString::number(row);
        const PostingItem& item = requireItem(c.items, line.kode, row,
                                              QStringLiteral("Barang dengan kode %1 pada baris %2 tidak ditemukan !"));
        const LineUnit unit = requireLineUnit(item, line.satuan, row, salesUnitRefusal());
        ReturnLine checked{&line, item.kode, unit.big, unit.factor, 0};
        if (doc.namedSale) {
            QVariantList r;
            if (line.saleLineId > 0)
                r = db.firstRow(kSaleLineColumns + QStringLiteral("WHERE ID = ? AND nomor = ?"),
                                {line.saleLineId, doc.noTrans.trimmed()});
            else
                r = typedRowSaleLine(db, doc.noTrans.trimmed(), item, checked.big, line.harga, row);
            if (r.isEmpty() || !sameText(r[1].toString(), item.kode))
                refuse(QStringLiteral("Barang %1 (%2) pada baris %3 tidak ada pada transaksi penjualan %4 !")
                           .arg(item.nama, item.kode, rowText, doc.noTrans.trimmed()));
            const SaleLineRow saleLine = saleLineFrom(r, item);
            checked.saleLineId = saleLine.id;
            c.saleLines.insert(saleLine.id, saleLine);
            taken[saleLine.id] += line.jumlah * checked.factor;
            const double left = remainingSmall(saleLine.state, item.konversi);
            if (taken[saleLine.id] > left + 1e-9)
                refuse(QStringLiteral("Jumlah retur %1 pada baris %2 melebihi sisa yang bisa diretur (%3 %4) !")
                           .arg(item.nama, rowText, formatQuantity(std::max(0.0, left)), item.nunit));
            // To the sen: the pick offers the price so rounded.
            const double sold = roundMoney(salePriceIn(saleLine.state, checked.big, item.konversi));
            if (line.harga > sold && !moneyEquals(line.harga, sold))
                refuse(QStringLiteral("Harga pada baris %1 (%2) melebihi harga jual %3 pada transaksi %4 (%5 per %6) !")
                           .arg(rowText, formatStandard(line.harga), item.nama, doc.noTrans.trimmed(),
                                formatStandard(sold), unitName(item, checked.big)));
        }
        // The goods back at their average cost, as the goods-cost journal
        // will post them: an amount the books hold.
        costTotal += checkAmountSize(line.jumlah * checked.factor * item.hpp,
                                     QStringLiteral("Harga pokok barang %1 pada baris %2").arg(item.kode, rowText));
        c.lines.push_back(checked);
    }
    checkAmountSize(costTotal, QStringLiteral("Total harga pokok"));

    // 6. The refund of this document: its own bank, its own confirmed BG.
    const bool refunded = !moneyIsZero(doc.tjumlah);
    if (refunded && doc.refund == SalesReturnRefund::Bank) {
        if (doc.bank.empty()) refuse(QStringLiteral("Bank belum dipilih !"));
        const QVariantList bank = db.firstRow(QStringLiteral("SELECT kode, nama, perkiraan FROM bank WHERE kode = ?"),
                                              {doc.bank.kode.trimmed()});
        if (bank.isEmpty()) refuse(QStringLiteral("Bank %1 tidak ditemukan !").arg(doc.bank.kode.trimmed()));
        c.kodeBank = bank[0].toString();
        c.namaBank = bank[1].toString();
        c.refundAccount = requireDetailAccount(db, bank[2].toString(), QStringLiteral("bank ") + c.kodeBank);
    } else if (refunded && doc.refund == SalesReturnRefund::Bg) {
        if (!doc.bg.confirmed) refuse(QStringLiteral("Data BG belum diisi !"));
        if (!moneyEquals(doc.bg.jumlahBayar, doc.tjumlah))
            refuse(QStringLiteral("Jumlah Bayar pada data BG (%1) tidak sama dengan jumlah pembayaran (%2).\n"
                                  "Isi ulang data BG !")
                       .arg(formatStandard(doc.bg.jumlahBayar), formatStandard(doc.tjumlah)));
        if (doc.bg.fromList) {
            // A BG from the list is passed on only while it is still uncleared
            // in the register (asked again, atomically, by the BG step).
            const QVariant status =
                db.scalar(QStringLiteral("SELECT Status FROM bg WHERE nomor = ?"), {doc.bg.listedNomor.trimmed()});
            if (!status.isValid() || !sameText(status.toString(), QStringLiteral("mb")))
                refuse(QStringLiteral("BG %1 sudah tidak ada dalam daftar BG yang belum dicairkan !")
                           .arg(doc.bg.noBg.trimmed()));
        }
    } else if (refunded) {
        c.refundAccount = requireLinkedDetail(db, QStringLiteral("kas"), QStringLiteral("Kas"));
    }

    // 7. The customer's account takes the rest, and the voucher's contra line.
    if (c.sisa > 0 || (refunded && doc.refund != SalesReturnRefund::Bg)) {
        const QString account = customer[1].toString().trimmed();
        if (account.isEmpty())
            refuse(QStringLiteral("Perkiraan piutang pelanggan %1 belum diisi !").arg(customer[0].toString()));
        c.customer = requireDetailAccount(db, account, QStringLiteral("piutang pelanggan ") + customer[0].toString());
    }

    // 8. The receivable to cut: still open, the customer's own, and not
    //    smaller than the rest.
    if (c.sisa > 0 && doc.rest == ReturnRest::Cut) {
        const QVariantList p = db.firstRow(
            QStringLiteral("SELECT nomor, no_ref, tanggal, sisa, kode_pelanggan, Status FROM piutang WHERE nomor = ?"),
            {doc.piutangNomor.trimmed()});
        if (p.isEmpty() || !sameText(p[4].toString(), customer[0].toString()) ||
            !sameText(p[5].toString(), QStringLiteral("b")))
            refuse(QStringLiteral("Piutang %1 tidak ditemukan atau sudah lunas !").arg(doc.piutangNomor.trimmed()));
        c.piutangNomor = p[0].toString();
        c.piutangNoRef = p[1].toString();
        c.piutangTanggal = p[2].toString();
        c.piutangSisa = p[3].toDouble();
        const QString smaller = openItemRefusal(OpenItemSide::Receivable, c.piutangSisa, c.sisa);
        if (!smaller.isEmpty()) refuse(smaller);
    }

    if (!moneyIsZero(doc.biayaKirim)) requireLinkedDetail(db, QStringLiteral("bkj"), QStringLiteral("Biaya Kirim"));
    if (!moneyIsZero(doc.ppn)) requireLinkedDetail(db, QStringLiteral("pj"), QStringLiteral("PPN Keluaran"));
    SaveAccounts accounts(db);
    requireItemAccounts(c.items, accounts);

    // 9. The right to make sales returns, as stored now.
    requireRight(db, Action::SaveSalesReturn, c.userId);

    c.caraBayar = returnCaraBayar(doc.refund, doc.tjumlah);

    // 10. Last, after every refusal: a VAT off the goods' share is asked.
    checkReturnVat(vatRule, roundMoney(c.total), static_cast<int>(doc.lines.size()), doc.ppn,
                   QStringLiteral("jual|%1|%2")
                       .arg(doc.kodePelanggan.trimmed(), doc.namedSale ? doc.noTrans.trimmed() : QStringLiteral("-")));
    return c;
}

void writeSaleLine(Database& db, const SaleLineRow& row, const PostingItem& item) {
    const auto unit = [&item](bool big) { return big ? item.bunit : item.nunit; };
    // The line's unit, quantity and price stay as sold.
    db.run(QStringLiteral("UPDATE dpenjualan SET jml_kembali = ?, satuan2 = ?, sisa = ?, satuan3 = ? WHERE ID = ?"),
           {row.state.jmlKembali, row.state.kembaliBig == row.state.soldBig ? row.satuan : unit(row.state.kembaliBig),
            row.state.sisa, row.state.sisaBig == row.state.soldBig ? row.satuan : unit(row.state.sisaBig), row.id});
}

SavedSalesReturn writeSalesReturn(Database& db, const SalesReturnDocument& doc, CheckedReturn& c) {
    SavedSalesReturn saved;
    saved.total = c.total;
    saved.totals = c.totals;
    saved.sisa = c.sisa;
    saved.caraBayar = c.caraBayar;
    const QString kodePelanggan = doc.kodePelanggan.trimmed();
    const QString noTrans = doc.namedSale ? doc.noTrans.trimmed() : QStringLiteral("-");

    markPartyUsed(db, DocumentParty::Customer, kodePelanggan);

    const DocumentNumber number = numberDocument(db, QStringLiteral("SR"), QStringLiteral("hrjual"),
                                                 QStringLiteral("nomor"), doc.nomor, c.userId);
    saved.nomor = number.nomor;
    saved.renumbered = number.renumbered;

    db.run(QStringLiteral("INSERT INTO hrjual (nomor, tanggal, no_trans, keterangan, kode_pelanggan, pelanggan, "
                          "cara_bayar, total, biaya_kirim, ppn, totals) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {saved.nomor, isoDate(doc.tanggal), noTrans, doc.keterangan, kodePelanggan, doc.namaPelanggan, c.caraBayar,
            c.total, doc.biayaKirim, doc.ppn, c.totals});

    const JournalHeader header =
        documentJournal(doc.tanggal, saved.nomor, doc.keterangan, c.totals, journal_kind::Sales, c.userId);
    // Only the revenue lines merge (here, per account); freight, VAT, the
    // refund and the rest are lines of their own.
    JournalWriter sales(db, header, LineMerge::Never);
    saved.journalNomor = sales.nomor();

    AccountSums revenue;
    std::vector<DeliveredLine> delivered;
    for (const ReturnLine& line : c.lines) {
        const SalesReturnLine& l = *line.source;
        const PostingItem& item = *c.items.find(line.kode);
        // The sale line it takes back is kept with it (a free return names none).
        db.run(QStringLiteral("INSERT INTO drjual (nomor, kode, nama, jumlah, satuan, harga, total, id_dpenjualan) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {saved.nomor, item.kode, l.nama, l.jumlah, l.satuan, l.harga, l.total,
                line.saleLineId > 0 ? QVariant(line.saleLineId) : QVariant(QMetaType(QMetaType::LongLong))});
        if (line.saleLineId > 0) {
            // Two rows on one sale line both count: the line is carried forward.
            SaleLineRow& saleLine = c.saleLines[line.saleLineId];
            saleLine.state = applyReturn(saleLine.state, line.big, l.jumlah, item.konversi);
            writeSaleLine(db, saleLine, item);
        }
        const StockMovement movement = documentMovement(item.kode, doc.tanggal, saved.nomor, doc.namaPelanggan,
                                                        l.jumlah, line.big, l.harga, StockDirection::In);
        const double in = l.jumlah * line.factor;
        db.run(QStringLiteral("UPDATE barang SET jumlah_akhir = jumlah_akhir + ?, masuk = masuk + ? WHERE kode = ?"),
               {in, in, item.kode});
        delivered.push_back(deliveredLine(movement, item));  // the stock as read under the lock
        revenue.add(item.revenue.perkiraan, item.revenue.deskripsi, l.total);
    }
    writeStockCard(db, delivered);
    for (const AccountSums::Entry& e : revenue.entries())
        if (!moneyIsZero(e.amount)) sales.add({e.perkiraan, e.deskripsi, e.amount, 0});
    if (!moneyIsZero(doc.biayaKirim)) {
        const LinkedAccount freight = linkedAccount(db, QStringLiteral("bkj"), QStringLiteral("Biaya Kirim"));
        sales.add({freight.perkiraan, freight.deskripsi, doc.biayaKirim, 0});
    }
    if (!moneyIsZero(doc.ppn)) {
        const LinkedAccount vat = linkedAccount(db, QStringLiteral("pj"), QStringLiteral("PPN Keluaran"));
        sales.add({vat.perkiraan, vat.deskripsi, doc.ppn, 0});
    }

    // The refund: the BG step pays out, or cash or the bank is credited and
    // the book shows the amount actually paid out.
    if (!moneyIsZero(doc.tjumlah)) {
        if (doc.refund == SalesReturnRefund::Bg) {
            const BgStep step = documentBgStep(BgDirection::Pay, doc.tjumlah, doc.tanggal, saved.nomor, kodePelanggan,
                                               doc.namaPelanggan, true, c.userId);
            saved.bgNomor = postBgStep(db, sales, doc.bg, step).nomor;
        } else {
            VoucherEntry voucher;
            voucher.kind = doc.refund == SalesReturnRefund::Bank ? VoucherKind::BankOut : VoucherKind::CashOut;
            voucher.tanggal = doc.tanggal;
            voucher.noRef = saved.nomor;
            voucher.keterangan = doc.keterangan;
            voucher.perkiraan = c.refundAccount.perkiraan;
            voucher.deskripsi = c.refundAccount.deskripsi;
            voucher.kodeBank = c.kodeBank;
            voucher.namaBank = c.namaBank;
            voucher.lines.push_back({c.customer.perkiraan, c.customer.deskripsi, doc.tjumlah});
            voucher.userId = c.userId;
            voucher.postJournal = false;  // this return's own journal carries the refund
            saved.voucherNomor = writeVoucher(db, voucher).nomor;
            sales.add({c.refundAccount.perkiraan, c.refundAccount.deskripsi, 0, doc.tjumlah});
        }
    }

    // The rest, on the customer's account.
    if (c.sisa > 0) {
        sales.add({c.customer.perkiraan, c.customer.deskripsi, 0, c.sisa});
        const QString keterangan = QStringLiteral("retur- ") + saved.nomor;
        if (doc.rest == ReturnRest::Cut) {
            saved.receiptNomor = allocateDocNumberIn(db, QStringLiteral("RY"), QStringLiteral("bpiutang"),
                                                     QStringLiteral("nomor"), c.userId);
            QString caraBayar = QStringLiteral("Kas");
            QVariant kodeBank{QMetaType(QMetaType::QString)}, noBg{QMetaType(QMetaType::QString)};
            if (doc.refund == SalesReturnRefund::Bank) {
                caraBayar = QStringLiteral("Bank");
                if (!doc.bank.empty()) kodeBank = doc.bank.kode.trimmed();
            } else if (doc.refund == SalesReturnRefund::Bg) {
                caraBayar = QStringLiteral("BG");
                if (doc.bg.confirmed) noBg = doc.bg.noBg;
            }
            // The receipt records what was cut, so it agrees with the receivable.
            db.run(QStringLiteral("INSERT INTO bpiutang (nomor, tanggal, kode_pelanggan, pelanggan, jumlah, "
                                  "cara_bayar, kode_bank, no_bg, keterangan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {saved.receiptNomor, isoDate(doc.tanggal), kodePelanggan, doc.namaPelanggan, c.sisa, caraBayar,
                    kodeBank, noBg, keterangan});
            const double before =
                db.scalar(QStringLiteral("SELECT sisa FROM piutang WHERE nomor = ?"), {c.piutangNomor}).toDouble();
            double after = roundMoney(before - c.sisa);
            if (moneyIsZero(after)) after = 0;
            db.run(QStringLiteral("INSERT INTO dbpiutang (nomor, no_ref, keterangan, jumlah, sebelumnya, sisa, "
                                  "tanggal_st, tanggal_ry) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {saved.receiptNomor, c.piutangNoRef, keterangan, c.sisa, before, after, c.piutangTanggal,
                    isoDate(doc.tanggal)});
            db.run(QStringLiteral("UPDATE piutang SET kredit = kredit + ?, sisa = ?, Status = ? WHERE nomor = ?"),
                   {c.sisa, after, after == 0 ? QStringLiteral("l") : QStringLiteral("b"), c.piutangNomor});
        } else {
            saved.piutangNomor = allocateDocNumberIn(db, QStringLiteral("RN"), QStringLiteral("piutang"),
                                                     QStringLiteral("nomor"), c.userId);
            db.run(QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, "
                                  "keterangan, debet, kredit, sisa, jatuh_tempo, Status) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'b')"),
                   {saved.piutangNomor, isoDate(doc.tanggal), kodePelanggan, doc.namaPelanggan, saved.nomor,
                    doc.keterangan, -c.sisa, -c.sisa, isoDate(doc.tanggal)});
        }
    }
    sales.finish();

    // The goods back at each item's average cost as it stands now.
    QHash<QString, double> costOf;
    std::vector<double> lineCost;
    double costTotal = 0;
    for (const ReturnLine& line : c.lines) {
        const QString key = textKey(line.kode);
        if (!costOf.contains(key))
            costOf.insert(key,
                          db.scalar(QStringLiteral("SELECT hpp FROM barang WHERE kode = ?"), {line.kode}).toDouble());
        const double cost = roundMoney(line.source->jumlah * line.factor * costOf[key]);  // as the journal posts it
        lineCost.push_back(cost);
        costTotal += cost;
    }
    // Line by line in the journal, each side summed per account.
    std::vector<GoodsCost> goods;
    for (size_t i = 0; i < c.lines.size(); ++i) {
        const PostingItem& item = *c.items.find(c.lines[i].kode);
        goods.push_back({item.cost, item.inventory, lineCost[i]});
    }
    saved.costJournalNomor = postGoodsCost(db, header, goods, {GoodsSide::Back, LineMerge::Never, false, nullptr});
    saved.hpp = costTotal;
    return saved;
}

}  // namespace

double returnGrandTotal(const SalesReturnDocument& doc) {
    double total = 0;
    for (const SalesReturnLine& line : doc.lines) total += line.total;
    return total + doc.biayaKirim + doc.ppn;
}

double returnRest(const SalesReturnDocument& doc) {
    const double rest = returnGrandTotal(doc) - doc.tjumlah;
    return moneyIsZero(rest) ? 0.0 : rest;
}

bool returnNeedsRestQuestion(const SalesReturnDocument& doc) {
    return returnRest(doc) != 0 && doc.rest == ReturnRest::Undecided;
}

QString returnCaraBayar(SalesReturnRefund refund, double tjumlah) {
    switch (refund) {
        case SalesReturnRefund::Bank: return QStringLiteral("Bank");
        case SalesReturnRefund::Bg: return QStringLiteral("BG");
        case SalesReturnRefund::Cash: break;
    }
    return moneyIsZero(tjumlah) ? QStringLiteral("Potong Piutang") : QStringLiteral("Kas");
}

SaleLineReturn applyReturn(const SaleLineReturn& line, bool big, double q, double konversi) {
    const double k = bigUnitFactor(konversi);
    SaleLineReturn out = line;
    if (!line.soldBig) {
        // Sold in the small unit: everything stays counted in small units.
        out.jmlKembali += big ? q * k : q;
        out.sisa = out.jumlah - out.jmlKembali;
        return out;
    }
    if (!big && line.kembaliBig) {
        // The first return in the small unit moves the counts to small
        // units; what was returned in big units so far is converted. The
        // price stays per big unit, as sold.
        out.jmlKembali = line.jmlKembali * k + q;
        out.kembaliBig = false;
        out.sisa = out.jumlah * k - out.jmlKembali;
        out.sisaBig = false;
        return out;
    }
    if (!line.kembaliBig) {
        // Already counted in small units.
        out.jmlKembali += big ? q * k : q;
        out.sisa = out.jumlah * k - out.jmlKembali;
        return out;
    }
    out.jmlKembali += q;  // big returned into a line still counted in big units
    out.sisa = out.jumlah - out.jmlKembali;
    return out;
}

double remainingSmall(const SaleLineReturn& line, double konversi) {
    return line.sisaBig ? line.sisa * bigUnitFactor(konversi) : line.sisa;
}

double salePriceIn(const SaleLineReturn& line, bool big, double konversi) {
    const double k = bigUnitFactor(konversi);
    if (line.soldBig == big) return line.harga;
    return line.soldBig ? line.harga / k : line.harga * k;
}

ReturnChargesLeft returnChargesLeft(Database& db, const QString& noTrans) {
    ReturnChargesLeft left;
    const QVariantList h =
        db.firstRow(QStringLiteral("SELECT biaya_kirim, ppn FROM hpenjualan WHERE nomor = ?"), {noTrans.trimmed()});
    if (h.isEmpty()) return left;
    // Summed one return at a time so both engines give the same figure.
    double freightBack = 0, vatBack = 0;
    db.eachRow(QStringLiteral("SELECT biaya_kirim, ppn FROM hrjual WHERE no_trans = ?"), {noTrans.trimmed()},
               [&](const QSqlQuery& q) {
                   freightBack += q.value(0).toDouble();
                   vatBack += q.value(1).toDouble();
               });
    left.biayaKirim = std::max(0.0, roundMoney(h[0].toDouble() - freightBack));
    left.ppn = std::max(0.0, roundMoney(h[1].toDouble() - vatBack));
    return left;
}

void checkSalesReturn(Database& db, const SalesReturnDocument& doc) {
    // The checks are the save's first step: a connection failing here
    // failed a save.
    const Database::SaveStarting saving(db);
    checkedSalesReturn(db, doc, false);
}

SavedSalesReturn saveSalesReturn(Database& db, const SalesReturnDocument& doc) {
    // What the save reads before its lock is part of the save: a connection
    // failing there failed a save.
    const Database::SaveStarting saving(db);
    checkedSalesReturn(db, doc, false);  // every refusal before the lock: nothing written
    SavedSalesReturn saved;
    runLockedSave(db, refusalsPassFailure(QStringLiteral("Pesan"), return_message::Failure), [&](Database& work) {
        // A return with VAT takes it off the VAT month it is made in: one
        // already settled changes what was filed. A return of a sale whose
        // faktur Coretax cancelled also moves the sale's own month (what its
        // faktur issued again must cover; every good back, none is needed).
        std::vector<QDate> vatDays = salesReturnVatDays(work, doc);
        SettledVatMonthsCheck vat(work, vatDays, QStringLiteral("Retur penjualan %1").arg(doc.nomor));
        // Checked again inside the transaction: another workstation may have
        // returned from the same sale or cut the same receivable meanwhile.
        CheckedReturn checked = checkedSalesReturn(work, doc, true);
        // The customer's name as its record holds it now, not the screen's.
        SalesReturnDocument stored = doc;
        stored.namaPelanggan = partyNameOf(work, DocumentParty::Customer, stored.kodePelanggan);
        saved = writeSalesReturn(work, stored, checked);
        vat.requireAgreed();
    });
    return saved;
}

}  // namespace bx
