#include "ledger/linking.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "ledger/vat_account.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

#include <algorithm>

namespace bx {
namespace {

// Role keys in the order the completeness check walks them, with their messages.
struct RoleMessage {
    const char* kode;
    const char* text;
};
const RoleMessage kRoleMessages[] = {
    {"bkb", "Ada masalah pada setup ONGKOS KIRIM PEMBELIAN !"},
    {"bkj", "Ada masalah pada setup ONGKOS KIRIM PENJUALAN !"},
    {"umb", "Ada masalah pada setup UANG MUKA PEMBELIAN !"},
    {"umj", "Ada masalah pada setup UANG MUKA PENJUALAN !"},
    {"kas", "Ada masalah pada setup KAS !"},
    {"rl", "Ada masalah pada setup RUGI LABA !"},
    {"bg", "Ada masalah pada setup BG !"},
    {"ag", "Ada masalah pada setup BIAYA ADMINISTRASI BG!"},
    {"pb", "Ada masalah pada setup PPN PEMBELIAN !"},
    {"pj", "Ada masalah pada setup PPN PENJUALAN !"},
    // The outgoing-cheque role has no text of its own elsewhere; it gets one in the same style.
    {"hg", "Ada masalah pada setup HUTANG BG !"},
};

int roleSequence(const QString& kode) {
    int i = 0;
    for (const RoleMessage& m : kRoleMessages) {
        if (kode.compare(QLatin1String(m.kode), Qt::CaseInsensitive) == 0) return i;
        ++i;
    }
    return i;
}

QString messageFor(const QString& kode) {
    for (const RoleMessage& m : kRoleMessages)
        if (kode.compare(QLatin1String(m.kode), Qt::CaseInsensitive) == 0) return QString::fromUtf8(m.text);
    return QStringLiteral("Ada masalah pada setup %1 !").arg(kode.toUpper());
}

}  // namespace

LinkedAccount linkedAccount(Database& db, const QString& kode, const QString& name) {
    const QVariantList row = db.firstRow(QStringLiteral("SELECT c.perkiraan, c.deskripsi FROM penghubung p "
                                                        "JOIN coa c ON c.perkiraan = p.perkiraan WHERE p.kode = ?"),
                                         {kode});
    if (row.isEmpty()) throw RuleError(QStringLiteral("Perkiraan penghubung %1 (%2) belum diisi !").arg(name, kode));
    return {row[0].toString(), row[1].toString()};
}

LinkedAccount requireDetailAccount(Database& db, const QString& perkiraan, const QString& what) {
    const QVariantList r = db.firstRow(
        QStringLiteral("SELECT perkiraan, deskripsi, tingkat FROM coa WHERE perkiraan = ?"), {perkiraan.trimmed()});
    if (perkiraan.trimmed().isEmpty() || r.isEmpty())
        throw ValidationError(QStringLiteral("Perkiraan %1 (%2) tidak ditemukan !").arg(what, perkiraan.trimmed()),
                              QStringLiteral("Pesan"));
    if (r[2].toString().trimmed().compare(QStringLiteral("D"), Qt::CaseInsensitive) != 0)
        throw ValidationError(QStringLiteral("Perkiraan %1 (%2) bukan perkiraan detail !").arg(what, r[0].toString()),
                              QStringLiteral("Pesan"));
    return {r[0].toString(), r[1].toString()};
}

LinkedAccount requireLinkedDetail(Database& db, const QString& kode, const QString& name) {
    const LinkedAccount linked = linkedAccount(db, kode, name);  // RuleError when the role is missing
    return requireDetailAccount(db, linked.perkiraan, name);
}

std::optional<LinkedAccount> detailAccountOf(Database& db, const QString& perkiraan) {
    if (perkiraan.trimmed().isEmpty()) return std::nullopt;
    const QVariantList row = db.firstRow(
        QStringLiteral("SELECT perkiraan, deskripsi, tingkat FROM coa WHERE perkiraan = ?"), {perkiraan.trimmed()});
    if (row.isEmpty() || row[2].toString().trimmed().compare(QLatin1String("d"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return LinkedAccount{row[0].toString(), row[1].toString()};
}

QSet<QString> cashAndBankAccounts(Database& db) {
    QSet<QString> out;
    // The accounts the shop named as cash or bank, and no other: a chart's
    // sub-group may hold stock or receivables beside them.
    db.eachRow(QStringLiteral("SELECT c.perkiraan FROM coa c WHERE c.tingkat = 'D' AND ("
                              "c.perkiraan IN (SELECT perkiraan FROM penghubung WHERE kode = 'kas') "
                              "OR c.perkiraan IN (SELECT perkiraan FROM bank))"),
               {}, [&](const QSqlQuery& q) { out.insert(q.value(0).toString().trimmed().toUpper()); });
    return out;
}

QString documentAccountUse(Database& db, const QString& perkiraan) {
    const QString account = perkiraan.trimmed();
    if (account.isEmpty()) return {};
    // Compared as the chart writes it, without regard to case.
    const QString role = db.scalar(QStringLiteral("SELECT kode FROM penghubung WHERE upper(trim(perkiraan)) = upper(?) "
                                                  "ORDER BY kode LIMIT 1"),
                                   {account})
                             .toString();
    if (!role.isEmpty()) return QStringLiteral("perkiraan penghubung %1 (%2)").arg(linkRoleCaption(role), role);
    const QString cashier = db.scalar(QStringLiteral("SELECT kode FROM penghubung1 WHERE upper(trim(nomor)) = upper(?) "
                                                     "ORDER BY kode LIMIT 1"),
                                      {account})
                                .toString();
    if (!cashier.isEmpty()) return QStringLiteral("perkiraan penghubung kasir (%1)").arg(cashier);
    if (const QVariantList bank = db.firstRow(
            QStringLiteral("SELECT nama FROM bank WHERE upper(trim(perkiraan)) = upper(?) ORDER BY kode LIMIT 1"),
            {account});
        !bank.isEmpty())
        return QStringLiteral("perkiraan bank %1 di \"Daftar Bank\"").arg(bank[0].toString().trimmed());
    const std::pair<const char*, const char*> lists[] = {
        {"SELECT 1 FROM pelanggan WHERE upper(trim(perkiraan)) = upper(?) LIMIT 1", "perkiraan piutang pelanggan"},
        {"SELECT 1 FROM pemasok WHERE upper(trim(perkiraan)) = upper(?) LIMIT 1", "perkiraan hutang pemasok"},
        {"SELECT 1 FROM barang WHERE upper(trim(perkiraan_barang)) = upper(?) LIMIT 1", "perkiraan persediaan barang"},
        {"SELECT 1 FROM barang WHERE upper(trim(perkiraan_pendapatan)) = upper(?) LIMIT 1",
         "perkiraan pendapatan barang"},
        {"SELECT 1 FROM barang WHERE upper(trim(perkiraan_hpp)) = upper(?) LIMIT 1", "perkiraan HPP barang"},
    };
    for (const auto& [sql, what] : lists)
        if (db.scalar(QString::fromLatin1(sql), {account}).isValid()) return QString::fromLatin1(what);
    return {};
}

LinkedAccount requireCashOrBankAccount(Database& db, const QString& perkiraan, const QString& what) {
    const LinkedAccount account = requireDetailAccount(db, perkiraan, what);
    if (!cashAndBankAccounts(db).contains(account.perkiraan.trimmed().toUpper()))
        throw ValidationError(QStringLiteral("Perkiraan %1 (%2 %3) bukan perkiraan kas atau bank !")
                                  .arg(what, account.perkiraan, account.deskripsi),
                              QStringLiteral("Pesan"));
    return account;
}

LinkedAccount linkedDetailOrRefuse(Database& db, const QString& kode, const QString& name) {
    const QVariant perkiraan = db.scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = ?"), {kode});
    const std::optional<LinkedAccount> account = detailAccountOf(db, perkiraan.toString());
    if (!account)
        throw ValidationError(QStringLiteral("Perkiraan penghubung %1 (%2) belum diisi !").arg(name, kode),
                              QStringLiteral("Pesan"));
    return *account;
}

QString linkRoleCaption(const QString& kode) {
    static const std::pair<const char*, const char*> captions[] = {
        {"bkb", "Transaksi Pembelian"},
        {"bkj", "Transaksi Penjualan"},
        {"pb", "Transaksi Pembelian"},
        {"pj", "Transaksi Penjualan"},
        {"kas", "Kas"},
        {"umb", "Piutang Uang Muka"},
        {"umj", "Hutang Uang Muka"},
        {"rl", "Laba Tahun Berjalan"},
        {"bg", "Penerimaan Pembayaran menggunakan BG"},
        {"ag", "Administrasi Pencairan BG"},
        {"hg", "BG keluar yang belum di cairkan"},
    };
    for (const auto& [key, caption] : captions)
        if (kode == QLatin1String(key)) return QString::fromUtf8(caption);
    return kode;
}

std::vector<QString> linkKeys(LinkTab tab) {
    switch (tab) {
        case LinkTab::BiayaKirim: return {QStringLiteral("bkb"), QStringLiteral("bkj")};
        case LinkTab::Kas: return {QStringLiteral("kas")};
        case LinkTab::UangMuka: return {QStringLiteral("umb"), QStringLiteral("umj")};
        case LinkTab::RugiLaba: return {QStringLiteral("rl")};
        case LinkTab::Pajak: return {QStringLiteral("pb"), QStringLiteral("pj")};
        case LinkTab::BG: return {QStringLiteral("bg"), QStringLiteral("ag"), QStringLiteral("hg")};
    }
    return {};
}

std::vector<QString> linkSettingKeys(LinkTab tab) {
    if (tab == LinkTab::BiayaKirim)
        return {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3"), QStringLiteral("p4")};
    if (tab == LinkTab::Pajak)
        return {QStringLiteral("p5"), QStringLiteral("p6"), QStringLiteral("p7"), QStringLiteral("p8")};
    return {};
}

bool isRateSetting(const QString& key) {
    return key == QLatin1String("p2") || key == QLatin1String("p4") || key == QLatin1String("p6") ||
           key == QLatin1String("p8");
}

LinkTabValues readLinkTab(Database& db, LinkTab tab) {
    LinkTabValues out;
    for (const QString& kode : linkKeys(tab)) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT perkiraan, deskripsi FROM penghubung WHERE kode = ?"), {kode});
        LinkRow row{kode, {}, {}};
        if (q.next()) {
            row.perkiraan = q.value(0).toString();
            row.deskripsi = q.value(1).toString();
        }
        out.links.push_back(row);
    }
    for (const QString& key : linkSettingKeys(tab)) out.settings.emplace_back(key, settingValue(db, key));
    return out;
}

std::optional<LinkRow> linkAccount(Database& db, const QString& typed, QString* tingkat) {
    const QString number = typed.trimmed();
    if (number.isEmpty()) return std::nullopt;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT perkiraan, deskripsi, tingkat FROM coa WHERE perkiraan = ?"), {number});
    if (!q.next()) return std::nullopt;
    if (tingkat) *tingkat = q.value(2).toString();
    return LinkRow{{}, q.value(0).toString(), q.value(1).toString()};
}

void saveLinkTab(Database& db, LinkTab tab, const LinkTabValues& values) {
    requireRight(db, Action::SaveLinkTab);
    for (const LinkRow& row : values.links)
        if (row.perkiraan.trimmed().isEmpty()) refuseEmptyBox(linkRoleCaption(row.kode), pesan());

    std::vector<std::pair<QString, QString>> settings;
    for (const auto& [key, value] : values.settings) {
        QString stored = value;
        if (isRateSetting(key)) {
            const QString text = value.trimmed();
            const std::optional<double> rate = text.isEmpty() ? std::optional<double>(0) : typedNumber(text);
            if (!rate) throw ValidationError(QStringLiteral("Nilai persen harus berupa angka !"), pesan());
            stored = QString::number(*rate, 'g', 15);
        }
        settings.emplace_back(key, stored);
    }

    try {
        UnitOfWork work(db);
        // Every role names a detail account of the chart, checked inside the
        // save: each document posting through the role relies on it.
        std::vector<QString> accounts;
        for (const LinkRow& row : values.links) {
            const QString typed = row.perkiraan.trimmed();
            QString tingkat;
            const std::optional<LinkRow> account = linkAccount(db, typed, &tingkat);
            if (!account)
                throw ValidationError(QStringLiteral("Nomor perkiraan %1 tidak ada di daftar perkiraan !").arg(typed),
                                      pesan());
            if (tingkat.compare(QLatin1String("D"), Qt::CaseInsensitive) != 0)
                throw ValidationError(QStringLiteral("Perkiraan %1 bukan perkiraan detail, tidak bisa menjadi "
                                                     "perkiraan penghubung !")
                                          .arg(account->perkiraan),
                                      pesan());
            if (row.kode == QLatin1String("rl") &&
                !db.scalar(QStringLiteral("SELECT perkiraan FROM coa WHERE perkiraan = ? AND grup = 'MODAL'"),
                           {account->perkiraan})
                     .isValid())
                throw ValidationError(QStringLiteral("Perkiraan %1 bukan perkiraan detail MODAL, tidak bisa menjadi "
                                                     "perkiraan Laba Tahun Berjalan !")
                                          .arg(account->perkiraan),
                                      pesan());
            // A role moved onto a VAT payable: its documents' payments would
            // read as VAT paid (one kept there before stays until moved).
            if (db.scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = ?"), {row.kode})
                    .toString()
                    .trimmed()
                    .compare(account->perkiraan.trimmed(), Qt::CaseInsensitive) != 0)
                if (const QString refusal = declaredVatPayableRefusal(db, account->perkiraan, account->deskripsi);
                    !refusal.isEmpty())
                    throw ValidationError(refusal, pesan());
            accounts.push_back(account->perkiraan);
        }
        for (const LinkRow& row : values.links)
            if (row.deskripsi.trimmed().isEmpty()) refuseEmptyBox(linkRoleCaption(row.kode), pesan());

        for (size_t i = 0; i < values.links.size(); ++i) {
            const LinkRow& row = values.links[i];
            const int changed =
                db.execAffected(QStringLiteral("UPDATE penghubung SET perkiraan = ?, deskripsi = ? WHERE kode = ?"),
                                {accounts[i], row.deskripsi.trimmed(), row.kode});
            if (changed != 1) throw RuleError(QStringLiteral("Proses penyimpanan gagal!"), pesan());
        }
        for (const auto& [key, value] : settings) writeSetting(db, key, value);
        if (tab == LinkTab::RugiLaba) {
            db.exec(QStringLiteral("UPDATE coa SET kode2 = '1' WHERE grup = 'MODAL' AND tingkat = 'D'"));
            db.exec(QStringLiteral("UPDATE coa SET kode2 = 'd' WHERE perkiraan = ?"), {accounts.front()});
        }
        work.commit();
    } catch (const StorageError& e) {
        throw StorageError(QStringLiteral("Proses penyimpanan gagal!"), e.sqlError());
    }
}

LinkCheck checkLinks(Database& db) {
    struct Row {
        QString kode;
        QVariant perkiraan;
    };
    std::vector<Row> rows;
    QSqlQuery q = db.exec(QStringLiteral("SELECT kode, perkiraan FROM penghubung ORDER BY kode"));
    while (q.next()) rows.push_back({q.value(0).toString(), q.value(1)});
    q.finish();
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return roleSequence(a.kode) < roleSequence(b.kode); });
    for (const Row& row : rows) {
        if (row.perkiraan.isNull()) return {false, QStringLiteral("Masih ada yang kosong !")};
        const QVariant found =
            db.scalar(QStringLiteral("SELECT perkiraan FROM coa WHERE perkiraan = ?"), {row.perkiraan.toString()});
        if (!found.isValid()) return {false, messageFor(row.kode)};
    }
    return {true, QStringLiteral("Tidak ada masalah pada setup perkiraan penghubung !")};
}

int repairJournalLineDates(Database& db) {
    requireRight(db, Action::RepairJournalLineDates);
    const QString undated = QStringLiteral(
        "WHERE (tanggal IS NULL OR tanggal = '') AND EXISTS (SELECT 1 FROM hjurnal h WHERE h.nomor = djurnal.nomor)");
    // Every undated line at once: the clerk agrees first to that many.
    const int count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM djurnal ") + undated).toInt();
    const QString key = QStringLiteral("repair:djurnal:%1").arg(count);
    if (count > 0 && !agreed(key))
        throw AgreementNeeded(key,
                              QStringLiteral("%1 baris jurnal tanpa tanggal akan diisi dengan tanggal jurnalnya.\r\n"
                                             "Lanjutkan pembetulan ?")
                                  .arg(count),
                              QStringLiteral("Jurnal tidak diubah."));
    UnitOfWork work(db);
    const int changed = db.execAffected(
        QStringLiteral(
            "UPDATE djurnal SET tanggal = (SELECT h.tanggal FROM hjurnal h WHERE h.nomor = djurnal.nomor) ") +
        undated);
    work.commit();
    return changed;
}

}  // namespace bx
