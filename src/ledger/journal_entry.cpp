#include "ledger/journal_entry.h"

#include "core/database.h"
#include "core/save_lock.h"
#include "platform/errors.h"
#include "platform/format.h"

namespace bx {
namespace {

[[noreturn]] void refuse(const QString& text) { throw ValidationError(text, QStringLiteral("Pesan")); }

// An empty amount box counts as 0; anything else must read as a number.
double amountOf(const QString& text, int row) {
    if (text.trimmed().isEmpty()) return 0;
    const std::optional<double> value = parseStandard(text);
    if (!value) refuse(QStringLiteral("Nilai debet / kredit pada baris %1 bukan angka !").arg(row));
    return *value;
}

}  // namespace

QString manualJournalFailureText() { return QStringLiteral("Penyimpanan gagal atau Masih ada data yang belum diisi!"); }

std::vector<JournalLine> checkManualJournal(Database& db, const ManualJournal& journal) {
    std::vector<JournalLine> out;
    double debit = 0;
    double credit = 0;
    int row = 0;
    for (const EntryLine& line : journal.lines) {
        ++row;
        const QString account = line.perkiraan.trimmed();
        if (account.isEmpty()) refuse(QStringLiteral("Nomor perkiraan pada baris %1 belum diisi !").arg(row));
        // One statement, prepared once and reused for every line.
        const QVariantList found =
            db.firstRow(QStringLiteral("SELECT perkiraan, tingkat FROM coa WHERE perkiraan = ?"), {account});
        if (found.isEmpty())
            refuse(QStringLiteral("Nomor perkiraan %1 pada baris %2 tidak ditemukan !")
                       .arg(account, QString::number(row)));
        const QString stored = found[0].toString();
        if (found[1].toString().trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) != 0)
            refuse(QStringLiteral("Perkiraan %1 pada baris %2 bukan perkiraan detail, tidak bisa dijurnal !")
                       .arg(stored, QString::number(row)));
        const double d = amountOf(line.debet, row);
        const double k = amountOf(line.kredit, row);
        if (moneyIsZero(d) && moneyIsZero(k))
            refuse(QStringLiteral("Debet dan kredit pada baris %1 tidak boleh sama-sama 0 !").arg(row));
        if (!moneyIsZero(d) && !moneyIsZero(k))
            refuse(QStringLiteral("Baris %1 tidak boleh berisi debet dan kredit sekaligus !").arg(row));
        out.push_back({stored, line.deskripsi.trimmed(), d, k});
        debit += d;
        credit += k;
    }
    if (!moneyEquals(debit, credit))
        throw RuleError(QStringLiteral("Jumlah debet dan kredit harus sama !"), QStringLiteral("Pesan"));
    return out;
}

PostedJournal saveManualJournal(Database& db, const ManualJournal& journal) {
    const std::vector<JournalLine> lines = checkManualJournal(db, journal);
    JournalHeader header;
    header.nomor = journal.nomor;
    header.tanggal = journal.tanggal;
    header.noRef = journal.noRef;
    header.keterangan = journal.keterangan;
    header.kode = journal_kind::General;
    header.status = QStringLiteral("e");
    try {
        LockedSave save(db);  // busy: its own warning, nothing written
        PostedJournal posted;
        try {
            posted = post_journal(save.db(), header, lines);
        } catch (const StorageError&) {
            throw;
        } catch (const AppError& e) {
            // The posting rule refused what the checks let through (the "rl"
            // link missing, an account deleted meanwhile): the entry's own
            // failure text, with the cause on the next line.
            throw RuleError(manualJournalFailureText() + QLatin1Char('\n') + e.text(), QStringLiteral("Pesan"));
        }
        save.commit();
        return posted;
    } catch (const StorageError& e) {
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
    using report::Align;
    using report::Col;
    const Col caption{0, 30}, colon{30, 3}, value{33, 90};
    // The totals under Debet and Kredit are bold, so both columns hold the widest amount in bold.
    const Col kredit = report::amountColEndingAt(190, true), debet = report::amountColEndingAt(kredit.x - 1, true);
    const Col akun{0, 30}, nama{32, debet.x - 34};
    const double third = 190.0 / 3;
    report::LayoutBuilder b(QStringLiteral("isijurnalr"));
    b.documentField(QStringLiteral("nomor"))
        .paper(report::Paper::a4())
        .pageHeader()
        .row(6)
        .field(QStringLiteral("nama"), {0, 0})
        .bold()
        .row()
        .field(QStringLiteral("alamat"), {0, 0})
        .row(4)
        .row()
        .text(QStringLiteral("Nomor Trans."), caption)
        .text(QStringLiteral(":"), colon)
        .field(QStringLiteral("nomor"), value)
        .row()
        .text(QStringLiteral("Tanggal"), caption)
        .text(QStringLiteral(":"), colon)
        .date(QStringLiteral("tanggal"), value)
        .row()
        .text(QStringLiteral("Referensi"), caption)
        .text(QStringLiteral(":"), colon)
        .field(QStringLiteral("no_ref"), value)
        .row()
        .text(QStringLiteral("Jenis Transaksi"), caption)
        .text(QStringLiteral(":"), colon)
        .label(QStringLiteral("JenisTransaksi"), QStringLiteral("Jurnal Memorial"), value)
        .row()
        .text(QStringLiteral("Keterangan"), caption)
        .text(QStringLiteral(":"), colon)
        .field(QStringLiteral("keterangan"), {33, 0})
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("No. Perkiraan"), akun)
        .text(QStringLiteral("Nama Perkiraan"), nama)
        .text(QStringLiteral("Debet"), debet)
        .text(QStringLiteral("Kredit"), kredit)
        .row(3)
        .line()
        .detail()
        .row()
        .field(QStringLiteral("perkiraan"), akun)
        .field(QStringLiteral("deskripsi"), nama)
        .money(QStringLiteral("debet"), debet)
        .money(QStringLiteral("kredit"), kredit)
        .reportFooter()
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Total"), {debet.x - 24, 22})
        .sum(QStringLiteral("debet"), debet)
        .bold()
        .sum(QStringLiteral("kredit"), kredit)
        .bold()
        .gap(8)
        .row();
    const QString signs[] = {QStringLiteral("Disiapkan,"), QStringLiteral("Disetujui,"), QStringLiteral("Diperiksa,")};
    for (int i = 0; i < 3; ++i)
        b.label(QStringLiteral("Ttd%1").arg(i + 1), signs[i], {third * i, third, Align::Center});
    b.gap(15).row();
    for (int i = 0; i < 3; ++i)
        b.label(QStringLiteral("Kurung%1").arg(i + 1), QStringLiteral("(                                      )"),
                {third * i, third, Align::Center});
    return b.build();
}

}  // namespace bx
