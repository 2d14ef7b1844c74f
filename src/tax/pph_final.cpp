/*
 * Works out the small business final income tax for a year, month by month. Turnover is each
 * month's sales totals less its sales-return totals, grouped by their own dates. pphFinalOf
 * applies the person's untaxed band, the rate and the turnover limit as a pure rule. pphFinalYear
 * adds the company's kind and first year, the earlier years' turnovers and the recorded payments,
 * and from them decides whether the year is outside the regime and what is still owed or overpaid.
 * payPphFinal repeats the checks under the save lock, posts a tax payment journal and records it
 * in pph_final_bayar with a sequence number per month; pphFinalDue runs the same checks without
 * booking anything.
 */
#include "tax/pph_final.h"

#include "core/action_rights.h"
#include "core/company.h"
#include "core/database.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "ledger/linking.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <QSqlQuery>
#include <cmath>

namespace bx {
namespace {

// Half a sen: what the books count as nothing.
constexpr double kHalfSen = 0.005;

// Reads a numeric setting through parseStandard. When the parse gives no value, the caller's
// fallback is used.
double number(Database& db, const char* key, double fallback) {
    return parseStandard(settingValue(db, QString::fromLatin1(key))).value_or(fallback);
}

// The trimmed text must be a whole number for toInt. Text such as "7 th" fails and gives the
// fallback.
int years(Database& db, const char* key, int fallback) {
    bool ok = false;
    const int value = settingValue(db, QString::fromLatin1(key)).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// Always throws. The ValidationError carries the caption of the offending box in RefusedBox, with
// "Pesan" as its title.
[[noreturn]] void refuseBox(const QString& text, const char* box) {
    throw ValidationError(text, QStringLiteral("Pesan"), RefusedBox{QString::fromUtf8(box)});
}

// The tax office takes the tax in whole rupiah, the sen dropped.
double wholeRupiahDown(double amount) { return std::floor(amount + 1e-6); }

// The two company fields the regime needs: the taxpayer kind code and the first year of the final
// tax.
struct Company {
    QString kind;
    int firstYear = 0;
};

// Without a company record, this gives an empty kind and year 0, which pphFinalYear treats as not
// filled in.
Company companyOf(Database& db) {
    auto record = loadCompany(db);
    if (!record) return {};
    return {record->jenisWp, record->tahunPphFinal};
}

// Chooses the years setting by the kind's yearsSetting key. An unknown kind gives 0, and any key
// other than "pphthop" or "pphthpt" falls to yearsEntity.
int yearsOfKind(const PphFinalSettings& s, const QString& kind) {
    const TaxpayerKind* k = taxpayerKind(kind);
    if (!k) return 0;
    const QLatin1String key(k->yearsSetting);
    if (key == QLatin1String("pphthop")) return s.yearsPerson;
    if (key == QLatin1String("pphthpt")) return s.yearsPt;
    return s.yearsEntity;
}

// Sums each month's sale totals and subtracts its return totals, so a month's turnover can be
// negative. Example: a March sale of 10,000,000 and a March return of 1,000,000 give months[2] =
// 9,000,000.
std::array<double, 12> turnoverOf(Database& db, int year) {
    std::array<double, 12> months{};
    const QDate from(year, 1, 1);
    const QDate to(year, 12, 31);
    // Sales add, returns take away, each by its own date.
    const std::pair<const char*, double> sources[] = {
        {"SELECT tanggal, total FROM hpenjualan WHERE tanggal >= ? AND tanggal <= ?", 1.0},
        {"SELECT tanggal, total FROM hrjual WHERE tanggal >= ? AND tanggal <= ?", -1.0}};
    for (const auto& [sql, sign] : sources) {
        QSqlQuery q = db.exec(QString::fromLatin1(sql), {isoDate(from), isoDate(to)});
        while (q.next()) {
            // Only the first ten characters are parsed as the ISO date, so a stored date-time
            // still yields its day. Rows whose date is invalid or in another year are skipped.
            const QDate date = fromIsoDate(q.value(0).toString().left(10));
            if (!date.isValid() || date.year() != year) continue;
            months[size_t(date.month() - 1)] += sign * q.value(1).toDouble();
        }
    }
    return months;
}

}  // namespace

// Gives an empty string for any month outside 1..12.
QString indonesianMonthName(int month) {
    static const char* const names[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                                        "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    if (month < 1 || month > 12) return {};
    return QString::fromLatin1(names[month - 1]);
}

// Each numeric field falls back to the default-constructed struct's value. The tax code and both
// accounts take the setting's trimmed text as it is, so the struct's default tax code is never
// used here.
PphFinalSettings readPphFinalSettings(Database& db) {
    PphFinalSettings s;
    const PphFinalSettings defaults;
    s.rate = number(db, "pphtarif", defaults.rate);
    s.band = number(db, "pphbebas", defaults.band);
    s.limit = number(db, "pphbatas", defaults.limit);
    s.yearsPerson = years(db, "pphthop", defaults.yearsPerson);
    s.yearsEntity = years(db, "pphthbadan", defaults.yearsEntity);
    s.yearsPt = years(db, "pphthpt", defaults.yearsPt);
    s.taxCode = settingValue(db, QStringLiteral("pphkap")).trimmed();
    s.expenseAccount = settingValue(db, QStringLiteral("pphbiaya")).trimmed();
    s.cashAccount = settingValue(db, QStringLiteral("pphkas")).trimmed();
    return s;
}

// Checks the right first, then the boxes in the order of the screen. The first refusal throws
// before anything is written.
void savePphFinalSettings(Database& db, const PphFinalSettings& s) {
    requireRight(db, Action::SavePphFinalSettings);
    // The comparison is written as a negation so that a NaN rate, which fails both comparisons, is
    // refused as well.
    if (!(s.rate > 0 && s.rate <= 100))
        refuseBox(QStringLiteral("Tarif harus lebih dari 0 dan paling banyak 100 !"), "Tarif (%)");
    if (s.band < 0)
        refuseBox(QStringLiteral("Omzet tidak kena pajak tidak boleh kurang dari 0 !"), "Omzet Tidak Kena Pajak");
    if (s.limit < 0) refuseBox(QStringLiteral("Batas omzet tidak boleh kurang dari 0 !"), "Batas Omzet");
    const std::pair<int, const char*> yearBoxes[] = {{s.yearsPerson, "Tahun Orang Pribadi"},
                                                     {s.yearsEntity, "Tahun CV/Firma/Koperasi/BUMDes/PT Perorangan"},
                                                     {s.yearsPt, "Tahun PT"}};
    for (const auto& [value, box] : yearBoxes)
        if (value < 1 || value > 99) refuseBox(QStringLiteral("Jumlah tahun harus antara 1 dan 99 !"), box);
    if (s.taxCode.trimmed().isEmpty()) refuseBox(QStringLiteral("Kode pajak belum diisi !"), "Kode Pajak");
    const std::pair<const QString*, const char*> accounts[] = {{&s.expenseAccount, "Perkiraan Beban/Utang PPh"},
                                                               {&s.cashAccount, "Perkiraan Kas/Bank"}};
    // An empty account passes this check. A non-empty one must be found as a detail account.
    for (const auto& [account, box] : accounts)
        if (!account->trimmed().isEmpty() && !detailAccountOf(db, *account))
            refuseBox(
                QStringLiteral("Perkiraan %1 tidak ditemukan atau bukan perkiraan detail !").arg(account->trimmed()),
                box);
    // The tax is paid out of money (ledger/linking.h, isMoneyAccount).
    if (!s.cashAccount.trimmed().isEmpty())
        if (const QString refusal = moneyAccountRefusal(db, s.cashAccount); !refusal.isEmpty())
            refuseBox(refusal + QStringLiteral(" !"), "Perkiraan Kas/Bank");
    // All nine settings are written inside one unit of work and committed only after the last
    // write. The rate keeps up to 15 significant digits, while the band and the limit keep two
    // decimals.
    UnitOfWork work(db);
    writeSetting(db, QStringLiteral("pphtarif"), QString::number(s.rate, 'g', 15));
    writeSetting(db, QStringLiteral("pphbebas"), QString::number(s.band, 'f', 2));
    writeSetting(db, QStringLiteral("pphbatas"), QString::number(s.limit, 'f', 2));
    writeSetting(db, QStringLiteral("pphthop"), QString::number(s.yearsPerson));
    writeSetting(db, QStringLiteral("pphthbadan"), QString::number(s.yearsEntity));
    writeSetting(db, QStringLiteral("pphthpt"), QString::number(s.yearsPt));
    writeSetting(db, QStringLiteral("pphkap"), s.taxCode.trimmed());
    writeSetting(db, QStringLiteral("pphbiaya"), s.expenseAccount.trimmed());
    writeSetting(db, QStringLiteral("pphkas"), s.cashAccount.trimmed());
    work.commit();
}

// A pure rule over twelve month turnovers. A person's band is used up in month order, and each
// month's tax is the rate applied to what is left. Example with a band of 500,000,000 and a rate
// of 0.5: months of 300,000,000 each give January tax 0, February taxed 100,000,000 with tax
// 500,000, and March taxed 300,000,000 with tax 1,500,000.
PphFinalYear pphFinalOf(int year, const std::array<double, 12>& turnover, bool person, const PphFinalSettings& s) {
    PphFinalYear y;
    y.year = year;
    y.person = person;
    y.taxCode = s.taxCode;
    // The running total includes negative months, so a month of heavy returns lowers the
    // year-to-date figure.
    double toDate = 0;
    double bandUsed = 0;
    for (int m = 1; m <= 12; ++m) {
        PphFinalMonth& month = y.months[size_t(m - 1)];
        month.month = m;
        month.turnover = turnover[size_t(m - 1)];
        toDate += month.turnover;
        month.yearToDate = toDate;
        // A person's band is used by the year's turnover in the order it came;
        // what the month brings above it is taxed. A month whose returns
        // exceed its sales owes nothing and gives no band back.
        double taxed = std::max(0.0, month.turnover);
        if (person) {
            const double free = std::min(taxed, std::max(0.0, s.band - bandUsed));
            bandUsed += free;
            taxed -= free;
        }
        // For a person this is the band used cumulatively through this month; for anyone else it
        // is always 0.
        month.bandUsed = person ? bandUsed : 0;
        month.taxed = taxed;
        // wholeRupiahDown adds 1e-6 before the floor, so a product that lands a hair below a whole
        // rupiah through floating point still counts as that rupiah. Example: 100,000,300 × 0.5 /
        // 100 = 500,001.5, which gives 500,001.
        month.tax = wholeRupiahDown(taxed * s.rate / 100.0);
        // Due on the 15th of the next month. December rolls over to 15 January of the next year.
        month.dueDate = QDate(m == 12 ? year + 1 : year, m == 12 ? 1 : m + 1, 15);
        y.turnover += month.turnover;
        y.tax += month.tax;
        // Only the first month whose running total goes past the limit by more than half a sen is
        // kept. Example: with a limit of 4,800,000,000, ten months of 400,000,000 and then a
        // November of 900,000,000 give 11. A later drop from returns does not clear it.
        if (y.limitPassedIn == 0 && toDate > s.limit + kHalfSen) y.limitPassedIn = m;
    }
    if (y.limitPassedIn != 0)
        y.warnings << QStringLiteral(
                          "Omzet tahun %1 melewati batas Rp %2 sejak bulan %3: mulai tahun %4 PPh Final UMKM "
                          "tidak berlaku lagi.")
                          .arg(year)
                          .arg(formatStandard(s.limit), indonesianMonthName(y.limitPassedIn))
                          .arg(year + 1);
    return y;
}

namespace {

// The turnover of each year from `from` to `to`, both included.
std::vector<std::pair<int, double>> yearTurnovers(Database& db, int from, int to) {
    // One (year, total) pair per year from `from` to `to`. When `from` is greater than `to`, for
    // example when the year is the first year itself, the result is empty.
    std::vector<std::pair<int, double>> out;
    for (int y = from; y <= to; ++y) {
        double sum = 0;
        for (double m : turnoverOf(db, y)) sum += m;
        out.push_back({y, sum});
    }
    return out;
}

}  // namespace

// At most one reason puts the year outside, checked in this order: kind or first year missing,
// past the last year, before the first year, an earlier year over the limit. The year's own pass
// of the limit only warns through pphFinalOf and does not put this year outside.
PphFinalYear pphFinalYear(Database& db, int year) {
    const PphFinalSettings s = readPphFinalSettings(db);
    const Company company = companyOf(db);
    // The person's band applies only to the kind code "op".
    PphFinalYear y = pphFinalOf(year, turnoverOf(db, year), company.kind == QLatin1String("op"), s);
    if (company.kind.isEmpty() || company.firstYear == 0) {
        y.warnings << QStringLiteral("Jenis Wajib Pajak dan Tahun Awal PPh Final belum diisi di Data Perusahaan.");
        y.outsideReason = y.warnings.last();
    } else {
        // Example: a first year of 2024 with 3 years for a PT gives 2026 as the last year, so 2027
        // is outside.
        y.lastYear = company.firstYear + yearsOfKind(s, company.kind) - 1;
        if (year > y.lastYear) {
            y.warnings << QStringLiteral("Masa PPh Final UMKM %1 (%2 tahun sejak %3) berakhir tahun %4.")
                              .arg(QString::fromUtf8(taxpayerKind(company.kind)->caption))
                              .arg(yearsOfKind(s, company.kind))
                              .arg(company.firstYear)
                              .arg(y.lastYear);
            y.outsideReason = y.warnings.last();
        } else if (year < company.firstYear) {
            y.warnings
                << QStringLiteral("Tahun %1 sebelum Tahun Awal PPh Final (%2).").arg(year).arg(company.firstYear);
            y.outsideReason = y.warnings.last();
        } else {
            // PP 55/2022: a year whose turnover passes the limit ends the
            // regime from the next year on.
            for (const auto& [earlier, turnover] : yearTurnovers(db, company.firstYear, year - 1))
                if (turnover > s.limit + kHalfSen) {
                    y.warnings << QStringLiteral(
                                      "Omzet tahun %1 (Rp %2) melewati batas Rp %3: sejak tahun %4 PPh Final UMKM "
                                      "tidak berlaku lagi.")
                                      .arg(earlier)
                                      .arg(formatStandard(turnover), formatStandard(s.limit))
                                      .arg(earlier + 1);
                    y.outsideReason = y.warnings.last();
                    break;
                }
        }
    }
    // Derived only from whether a reason was set above, which keeps outside and outsideReason in
    // step.
    y.outside = !y.outsideReason.isEmpty();
    const QDate today = clock::today();
    // A month has ended once the first of the next month is today or earlier. Example: November
    // 2026 counts as ended from 1 December 2026.
    for (PphFinalMonth& m : y.months) m.ended = QDate(year, m.month, 1).addMonths(1) <= today;
    // The rows are ordered by month and then ke, so each month's lists are in payment order and
    // `journal` ends up holding the last one. A row with a month outside 1..12 is ignored.
    db.eachRow(QStringLiteral("SELECT bulan, nomor_jurnal, dibayar, kode_billing, ntpn FROM pph_final_bayar "
                              "WHERE tahun = ? ORDER BY bulan, ke"),
               {year}, [&](const QSqlQuery& q) {
                   const int m = q.value(0).toInt();
                   if (m < 1 || m > 12) return;
                   PphFinalMonth& month = y.months[size_t(m - 1)];
                   month.journals << q.value(1).toString();
                   month.journal = q.value(1).toString();
                   month.paid += q.value(2).toDouble();
                   // A payment kept before the references were asked has none.
                   if (const QString code = q.value(3).toString().trimmed(); !code.isEmpty())
                       month.billingCodes << code;
                   if (const QString ntpn = q.value(4).toString().trimmed(); !ntpn.isEmpty()) month.ntpns << ntpn;
               });
    // Amounts below half a sen are set to 0. Outside the regime nothing is owed and everything
    // paid counts as overpaid. Example inside the regime: a tax of 500,000 and payments of 600,000
    // give an overpayment of 100,000 and nothing remaining.
    for (PphFinalMonth& m : y.months) {
        m.remaining = y.outside ? 0 : std::max(0.0, m.tax - m.paid);
        if (m.remaining < kHalfSen) m.remaining = 0;
        m.overpaid = y.outside ? m.paid : std::max(0.0, m.paid - m.tax);
        if (m.overpaid < kHalfSen) m.overpaid = 0;
        y.paid += m.paid;
        y.remaining += m.remaining;
        y.overpaid += m.overpaid;
        // The tax office holds what was paid above the tax: the bookkeeper
        // sets it off or asks it back there; no journal of the program does.
        if (m.overpaid > 0 && !y.outside)
            y.warnings << QStringLiteral(
                              "PPh Final bulan %1 %2 lebih bayar Rp %3 (dibayar %4, pajak %5): program tidak "
                              "membukukan pengembalian; ajukan pemindahbukuan atau pengembalian ke kantor pajak.")
                              .arg(indonesianMonthName(m.month))
                              .arg(year)
                              .arg(formatStandard(m.overpaid), formatStandard(m.paid), formatStandard(m.tax));
    }
    // Outside the regime the per-month warnings above are skipped, and this one year-level warning
    // is given instead.
    if (y.outside && y.overpaid > 0)
        y.warnings << QStringLiteral(
                          "Pembayaran PPh Final UMKM tahun %1 Rp %2 tidak terutang di luar PPh Final: program tidak "
                          "membukukan pengembalian; ajukan pemindahbukuan atau pengembalian ke kantor pajak.")
                          .arg(year)
                          .arg(formatStandard(y.overpaid));
    return y;
}

namespace {

// Example: 2026 and 11 give "November 2026".
QString pphPeriodOf(int year, int month) {
    return indonesianMonthName(month) + QLatin1Char(' ') + QString::number(year);
}

// The checks of "Bayar" on figures read: what it pays, or its refusal.
double pphDueOf(const PphFinalYear& y, int month) {
    const QString period = pphPeriodOf(y.year, month);
    const PphFinalMonth& figures = y.months[size_t(month - 1)];
    if (!figures.ended)
        throw ValidationError(QStringLiteral("Bulan %1 belum berakhir: PPh Final-nya baru dapat dibayar mulai %2 !")
                                  .arg(period, showDate(QDate(y.year, month, 1).addMonths(1))));
    if (y.outside)
        throw RuleError(
            QStringLiteral("PPh Final UMKM tahun %1 tidak dapat dibayar: %2").arg(y.year).arg(y.outsideReason),
            QStringLiteral("Pesan"));
    if (figures.remaining < 1) {
        if (!figures.journals.isEmpty())
            throw RuleError(QStringLiteral("PPh Final bulan %1 sudah dibayar dengan jurnal %2 !")
                                .arg(period, figures.journals.join(QStringLiteral(", "))),
                            QStringLiteral("Pesan"));
        throw ValidationError(QStringLiteral("Tidak ada PPh Final yang harus dibayar bulan %1.").arg(period));
    }
    return figures.remaining;
}

// Checks that the month is 1..12 before any caller uses it to index the twelve months.
void checkPphMonth(int year, int month) {
    if (month < 1 || month > 12) throw ValidationError(QStringLiteral("Pilih bulan dulu !"));
    if (year < 1900 || year > 9999) throw ValidationError(QStringLiteral("Tahun tidak benar !"));
}

}  // namespace

// Reads only the cash setting. It refuses when that is empty and otherwise leaves the check to
// requireCashOrBankAccount.
LinkedAccount pphFinalPaymentAccount(Database& db) {
    const PphFinalSettings s = readPphFinalSettings(db);
    if (s.cashAccount.isEmpty())
        throw ValidationError(QStringLiteral("Pilih perkiraan Beban/Utang PPh dan perkiraan Kas/Bank dulu !"));
    return requireCashOrBankAccount(db, s.cashAccount, QStringLiteral("Kas/Bank"));
}

// Validates the month and year before pphDueOf indexes into the months.
double pphFinalDue(Database& db, int year, int month) {
    checkPphMonth(year, month);
    return pphDueOf(pphFinalYear(db, year), month);
}

// Fast checks run before the save lock is taken; the amount itself is decided only after the lock,
// from a fresh read.
PostedJournal payPphFinal(Database& db, int year, int month, const TaxPaymentRefs& typed) {
    const Database::SaveStarting saving(db);
    requireRight(db, Action::PayPphFinal);
    checkPphMonth(year, month);
    const QString period = pphPeriodOf(year, month);
    // For a month that has not ended, pphDueOf always throws its "not yet ended" refusal. This
    // gives that refusal before the typed references and the accounts are checked.
    if (clock::today() < QDate(year, month, 1).addMonths(1)) pphDueOf(pphFinalYear(db, year), month);
    const TaxPaymentRefs refs = checkedTaxPaymentRefs(typed);
    const PphFinalSettings s = readPphFinalSettings(db);
    if (s.expenseAccount.isEmpty() || s.cashAccount.isEmpty())
        throw ValidationError(QStringLiteral("Pilih perkiraan Beban/Utang PPh dan perkiraan Kas/Bank dulu !"));
    const LinkedAccount expense = requireDetailAccount(db, s.expenseAccount, QStringLiteral("Beban/Utang PPh"));
    const LinkedAccount cash = requireCashOrBankAccount(db, s.cashAccount, QStringLiteral("Kas/Bank"));

    LockedSave save(db);
    // Read under the lock: another workstation's payment is seen here.
    const PphFinalYear y = pphFinalYear(save.db(), year);
    // The amount is recomputed here. When another workstation has paid the month meanwhile, less
    // than a rupiah remains and the refusal names that journal.
    const double due = pphDueOf(y, month);
    const PphFinalMonth& figures = y.months[size_t(month - 1)];
    TaxPaymentJournal payment;
    payment.kind = journal_kind::FinalIncomeTax;
    payment.noRef = s.taxCode;
    // The remark adds "kurang bayar" only when the month already has at least one payment journal.
    payment.remark = figures.journals.isEmpty() ? QStringLiteral("PPh Final UMKM %1").arg(period)
                                                : QStringLiteral("PPh Final UMKM %1 (kurang bayar)").arg(period);
    payment.debit = expense;
    payment.cash = cash;
    payment.amount = due;
    PostedJournal posted = postTaxPayment(save.db(), payment);
    // The key (year, month, number) books a payment once even where the lock
    // was reset under a running payment.
    const int ke = save.db()
                       .scalar(QStringLiteral("SELECT coalesce(max(ke), 0) + 1 FROM pph_final_bayar WHERE tahun = ? "
                                              "AND bulan = ?"),
                               {year, month})
                       .toInt();
    // Stores the turnover and tax as computed now, and the amount due as the amount paid, dated
    // today.
    save.db().exec(QStringLiteral("INSERT INTO pph_final_bayar (tahun, bulan, ke, nomor_jurnal, tanggal, omzet, pajak, "
                                  "dibayar, kode_billing, ntpn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {year, month, ke, posted.nomor, isoDate(clock::today()), figures.turnover, figures.tax, due,
                    refs.billingCode, refs.ntpn});
    save.commit();
    return posted;
}

}  // namespace bx
