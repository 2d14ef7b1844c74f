#include "ledger/journal_entry.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/user_checks.h"
#include "ledger/vat_account.h"
#include "ledger/vat_hand_payment.h"
#include "ledger/vat_periods.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/line_refusal.h"
#include "platform/report_blocks.h"
#include "platform/values.h"

namespace bx {
namespace {

[[noreturn]] void refuseEntry(const QString& text) { throw ValidationError(text, QStringLiteral("Pesan")); }

}  // namespace

QString emptyManualJournalText() {
    return QStringLiteral("Baris jurnal belum diisi ! Isi perkiraan dan nilai debet / kredit sebelum disimpan.");
}

QString manualJournalFailureText() { return QStringLiteral("Penyimpanan gagal atau Masih ada data yang belum diisi!"); }

double manualJournalAmount(const QString& typed, EntrySide side, int row) {
    if (typed.trimmed().isEmpty()) return 0;
    const std::optional<double> value = typedNumber(typed);
    if (!value) refuseEntry(QStringLiteral("Nilai debet / kredit pada baris %1 bukan angka !").arg(row));
    // A minus sign stays allowed: a line may take back an earlier one.
    checkAmount(
        *value,
        (side == EntrySide::Debet ? QStringLiteral("Debet pada ") : QStringLiteral("Kredit pada ")) + lineLabel(row),
        true);
    return *value;
}

void checkManualJournalTotals(double debit, double credit) {
    // Sums of lines of whole sen: rounded to the sen before their size is checked.
    checkAmount(roundMoney(debit), QStringLiteral("Total Debet"), true);
    checkAmount(roundMoney(credit), QStringLiteral("Total Kredit"), true);
    if (!moneyEquals(debit, credit))
        throw RuleError(QStringLiteral("Jumlah debet dan kredit harus sama !"), QStringLiteral("Pesan"));
}

std::vector<JournalLine> checkManualJournal(Database& db, const ManualJournal& journal) {
    // The checks are the save's first step: a connection failing here
    // failed a save.
    const Database::SaveStarting saving(db);
    checkDocumentDates(journal.tanggal, QDate(), false);
    std::vector<JournalLine> out;
    double debit = 0;
    double credit = 0;
    int row = 0;
    for (const EntryLine& line : journal.lines) {
        ++row;
        const QString account = line.perkiraan.trimmed();
        if (account.isEmpty())
            throw LineCellRefusal(QStringLiteral("Nomor perkiraan pada baris %1 belum diisi !").arg(row),
                                  QStringLiteral("No. Perkiraan"), row);
        // One statement, prepared once and reused for every line.
        const QVariantList found =
            db.firstRow(QStringLiteral("SELECT perkiraan, tingkat, deskripsi FROM coa WHERE perkiraan = ?"), {account});
        if (found.isEmpty())
            refuseEntry(QStringLiteral("Nomor perkiraan %1 pada baris %2 tidak ditemukan !")
                            .arg(account, QString::number(row)));
        const QString stored = found[0].toString();
        if (found[1].toString().trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) != 0)
            refuseEntry(QStringLiteral("Perkiraan %1 pada baris %2 bukan perkiraan detail, tidak bisa dijurnal !")
                            .arg(stored, QString::number(row)));
        const double d = manualJournalAmount(line.debet, EntrySide::Debet, row);
        const double k = manualJournalAmount(line.kredit, EntrySide::Kredit, row);
        if (moneyIsZero(d) && moneyIsZero(k))
            refuseEntry(QStringLiteral("Debet dan kredit pada baris %1 tidak boleh sama-sama 0 !").arg(row));
        if (!moneyIsZero(d) && !moneyIsZero(k))
            refuseEntry(QStringLiteral("Baris %1 tidak boleh berisi debet dan kredit sekaligus !").arg(row));
        // The account's own name, never the text a screen showed beside it.
        out.push_back({stored, found[2].toString(), d, k});
        debit += d;
        credit += k;
    }
    checkManualJournalTotals(debit, credit);
    return out;
}

std::vector<ControlAccount> manualJournalControlAccounts(Database& db, const ManualJournal& journal) {
    QStringList accounts;
    for (const EntryLine& line : journal.lines) accounts << line.perkiraan;
    return controlAccountsAmong(db, accounts);
}

PostedJournal saveManualJournal(Database& db, const ManualJournal& journal, const QStringList& controlAccepted) {
    // What the save reads before its lock is part of the save: a connection
    // failing there failed a save.
    const Database::SaveStarting saving(db);
    requireRight(db, Action::SaveManualJournal);
    const std::vector<JournalLine> lines = checkManualJournal(db, journal);
    // A journal moves the books by its lines: one without any is no journal.
    if (lines.empty()) refuseEntry(emptyManualJournalText());
    // A line to a receivable, payable or stock account bypasses its list:
    // saved only when the clerk agreed to every such account.
    if (const std::vector<ControlAccount> control = manualJournalControlAccounts(db, journal);
        !controlAccountsAccepted(control, controlAccepted))
        refuseEntry(controlAccountRefusal(control, ControlDocument::Journal));
    JournalHeader header;
    header.nomor = journal.nomor;
    header.tanggal = journal.tanggal;
    header.noRef = journal.noRef;
    header.keterangan = journal.keterangan;
    header.kode = journal_kind::General;
    header.status = QStringLiteral("e");
    try {
        LockedSave save(db);  // busy: its own warning, nothing written
        // A journal on a VAT account may move a settled VAT month (a hand
        // set-off or payment, a correction): asked, from the figures before
        // and after it, under the lock.
        // A journal taking VAT off PPN Keluaran or a payable after a month
        // ended says at its save whether it pays a month, and which.
        QStringList accounts;
        for (const JournalLine& l : lines) accounts << l.perkiraan;
        const VatLedgerAccounts vatAccounts = vatLedgerAccounts(save.db(), false);
        std::vector<QDate> vatDays = vatDaysOfJournal(vatAccounts, journal.tanggal, accounts);
        const std::optional<VatHandPaymentAnswer> paying =
            vatDays.empty() ? std::nullopt
                            : checkHandVatJournal(save.db(), vatAccounts, journal.nomor, journal.tanggal, lines);
        if (paying) vatDays.push_back(paying->month);
        SettledVatMonthsCheck vat(save.db(), vatDays, QStringLiteral("Jurnal %1").arg(journal.nomor.trimmed()));
        PostedJournal posted;
        try {
            posted = post_journal(save.db(), header, lines);
        } catch (const StorageError&) {
            throw;
        } catch (const ValidationError&) {
            throw;  // a refusal says what happened itself (the month's numbers used up)
        } catch (const AppError& e) {
            // The posting rule refused what the checks let through (the "rl"
            // link missing, an account deleted meanwhile): the entry's own
            // failure text, with the cause on the next line.
            throw RuleError(manualJournalFailureText() + QLatin1Char('\n') + e.text(), QStringLiteral("Pesan"));
        }
        if (paying) keepHandVatPayment(save.db(), posted.nomor, journal.tanggal, *paying);
        vat.requireAgreed();
        save.commit();
        return posted;
    } catch (const StorageError& e) {
        // A lost connection (a wait that ran out) stands alone: the entry's
        // own text would send the clerk to check her typing.
        if (e.ownCause()) throw;
        throw StorageError(manualJournalFailureText(), e.sqlError());
    }
}

report::RowSet journalSlipRows(Database& db, const QString& nomor) {
    QString company;
    QString address;
    // The first company record heads the slip; a database without one still prints.
    QSqlQuery c = db.exec(QStringLiteral("SELECT nama, alamat FROM perusahaan ORDER BY id"));
    if (c.next()) {
        company = c.value(0).toString();
        address = c.value(1).toString();
    }
    c.finish();
    QSqlQuery q = db.exec(QStringLiteral("SELECT h.nomor, h.tanggal, h.no_ref, h.keterangan, d.perkiraan, d.deskripsi, "
                                         "d.debet, d.kredit FROM hjurnal h JOIN djurnal d ON d.nomor = h.nomor "
                                         "WHERE h.nomor = ? ORDER BY d.id"),
                          {nomor.trimmed()});
    report::RowSet rows({QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"),
                         QStringLiteral("keterangan"), QStringLiteral("perkiraan"), QStringLiteral("deskripsi"),
                         QStringLiteral("debet"), QStringLiteral("kredit"), QStringLiteral("nama"),
                         QStringLiteral("alamat")});
    while (q.next()) {
        QVariantList values;
        for (int i = 0; i < 8; ++i) values << q.value(i);
        values << company << address;
        rows.addRow(std::move(values));
    }
    if (rows.empty()) throw report::ReportError(QStringLiteral("Jurnal %1 belum disimpan").arg(nomor.trimmed()));
    return rows;
}

report::Layout isijurnalr() {
    using report::Col;
    const Col caption{0, 30}, colon{30, 3}, value{33, 90};
    // The totals under Debet and Kredit are bold, so both columns hold the widest amount in bold.
    const Col kredit = report::amountColEndingAt(190, true), debet = report::amountColEndingAt(kredit.x - 1, true);
    report::LayoutBuilder b(QStringLiteral("isijurnalr"));
    b.documentField(QStringLiteral("nomor")).paper(report::Paper::a4()).pageHeader();
    // The company's name and address come with the rows.
    report::companyHeader(b, {.nameLabel = QStringLiteral("nama"),
                              .addressLabel = QStringLiteral("alamat"),
                              .titleAt = report::TitleAt::None,
                              .fromRows = true});
    b.row(4);
    const auto fieldRow = [&](const QString& text, const QString& column, report::Format format) {
        b.row().text(text, caption).text(QStringLiteral(":"), colon).field(column, value, format);
    };
    fieldRow(QStringLiteral("Nomor Trans."), QStringLiteral("nomor"), report::Format::Text);
    fieldRow(QStringLiteral("Tanggal"), QStringLiteral("tanggal"), report::Format::Date);
    fieldRow(QStringLiteral("Referensi"), QStringLiteral("no_ref"), report::Format::Text);
    report::cellRows(b, {{{QStringLiteral("Jenis Transaksi"), caption},
                          {QStringLiteral(":"), colon},
                          {QStringLiteral("Jurnal Memorial"), value, QStringLiteral("JenisTransaksi")}}});
    b.row()
        .text(QStringLiteral("Keterangan"), caption)
        .text(QStringLiteral(":"), colon)
        .field(QStringLiteral("keterangan"), {33, 0})
        .row(3)
        .line();
    report::lineTable(b, {{QStringLiteral("No. Perkiraan"), QStringLiteral("perkiraan"), {0, 30}},
                          {QStringLiteral("Nama Perkiraan"), QStringLiteral("deskripsi"), {32, debet.x - 34}},
                          {QStringLiteral("Debet"), QStringLiteral("debet"), debet, report::Format::Standard},
                          {QStringLiteral("Kredit"), QStringLiteral("kredit"), kredit, report::Format::Standard}});
    b.row()
        .text(QStringLiteral("Total"), {debet.x - 24, 22})
        .sum(QStringLiteral("debet"), debet)
        .bold()
        .sum(QStringLiteral("kredit"), kredit)
        .bold();
    report::threeSignatures(b, QStringLiteral("Disiapkan,"), QStringLiteral("Disetujui,"),
                            QStringLiteral("Diperiksa,"));
    return b.build();
}

}  // namespace bx
