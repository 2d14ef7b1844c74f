/*
 * Builds the same fresh shop for every opening test. Shared account codes are used by the items,
 * by the parties and by the tests' own opening lines. makeShop creates the company, checks the
 * first user's login, starts a session and then saves the master data, in that order.
 * OpeningShopTest runs makeShop in SetUp, after resetting login state and fixing the clock, and
 * TearDown undoes both so no test leaks them to the next.
 */
#pragma once
// A new shop as the README's first day makes it, through the program's own
// services: the DAGANG-UMUM company with its first user signed in, three
// items with their purchase prices, a salesman, customer P001 and supplier
// S001. Nothing is in the books yet.
#include "core/company.h"
#include "core/login.h"
#include "core/login_state.h"
#include "core/new_database.h"
#include "masterdata/item_upkeep.h"
#include "masterdata/parties.h"
#include "masterdata/party_records.h"
#include "masterdata/salesmen.h"
#include "platform/clock.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace bx::test {

// Items and parties below point at these codes; the opening tests name kShopKas, kShopBca and
// kShopModal directly as cash, bank and capital lines.
inline const QString kShopKas = QStringLiteral("01.1101");
inline const QString kShopBca = QStringLiteral("01.1104");
inline const QString kShopPiutang = QStringLiteral("01.1201");
inline const QString kShopPersediaan = QStringLiteral("01.1301");
inline const QString kShopHutang = QStringLiteral("02.1101");
inline const QString kShopModal = QStringLiteral("03.1101");
inline const QString kShopLabaBerjalan = QStringLiteral("03.1202");
inline const QString kShopPenjualan = QStringLiteral("04.1101");
inline const QString kShopHpp = QStringLiteral("05.1101");

// beli becomes each item's purchase price, which the opening tests use as the stock cost (40 x
// 62,500 for BRS5); jual fills both sale prices.
struct ShopItem {
    const char* kode;
    const char* nama;
    double beli;
    double jual;
};
inline const ShopItem kShopItems[] = {{"BRS5", "Beras 5 kg", 62500, 70000},
                                      {"MYK1", "Minyak Goreng 1 L", 14250, 16000},
                                      {"GLA1", "Gula Pasir 1 kg", 13800, 15500}};

// Fills a party record with its code, name, registration day, account and description, and sets
// the credit limit text to 0.00.
inline PartyEntry shopParty(const char* kode, const char* nama, const QString& account, const char* deskripsi,
                            const QDate& day) {
    PartyEntry e;
    PartyRecord& r = e.record;
    r.kode = QString::fromLatin1(kode);
    r.nama = QString::fromLatin1(nama);
    r.tgl_registrasi = day;
    r.perkiraan = account;
    r.deskripsi = QString::fromLatin1(deskripsi);
    // Walks pointers to the eleven contact fields so each gets "-" rather than an empty string.
    for (QString* f : {&r.alamat, &r.kota, &r.propinsi, &r.kodepos, &r.kontak, &r.telepon, &r.fax, &r.email,
                       &r.keterangan, &r.barcode, &r.npwp})
        *f = QStringLiteral("-");
    e.batasKreditText = QStringLiteral("0.00");
    return e;
}

// The company, its first user signed in, the salesman, items and parties.
inline void makeShop(Database& db, const QDate& day) {
    NewUser first;
    first.name = QStringLiteral("Pemilik");
    first.id = QStringLiteral("PM");
    first.password = first.repeat = QStringLiteral("toko2026");
    // ASSERT_EQ inside a void helper returns from makeShop only, so a failed company or login
    // skips the rest of the shop; the test still reports the failure.
    ASSERT_EQ(makeCompanyHere(db, kDefaultBusinessType, first), NewUserOutcome::Ok);
    // The login uses the user's name, not the id PM, with the password set just above.
    const LoginAttempt attempt = checkLogin(db, QStringLiteral("Pemilik"), QStringLiteral("toko2026"));
    ASSERT_EQ(attempt.outcome, LoginOutcome::Ok);
    // The session starts only after a successful check, so every save below runs with the first
    // user signed in.
    startSession(db, attempt, QStringLiteral("Pemilik"));
    saveCompany(db, {QStringLiteral("TSB"), QStringLiteral("Toko Sumber Berkah"), QStringLiteral("Jl. Pasar 3"),
                     QStringLiteral("0274-555123"), QStringLiteral("-")});
    saveSalesman(db, {QStringLiteral("S01"), QStringLiteral("Budi"), QStringLiteral("-"), QStringLiteral("-"),
                      QStringLiteral("-")});
    for (const ShopItem& r : kShopItems) {
        NewItem item;
        item.kode = QString::fromLatin1(r.kode);
        item.nama = QString::fromLatin1(r.nama);
        item.harga_beli = r.beli;
        item.harga_jual = item.harga_jualBig = r.jual;
        item.perkiraan_barang = kShopPersediaan;
        item.deskripsi_barang = QStringLiteral("Persediaan Barang Dagang");
        item.perkiraan_pendapatan = kShopPenjualan;
        item.deskripsi_pendapatan = QStringLiteral("Penjualan");
        item.perkiraan_hpp = kShopHpp;
        item.deskripsi_hpp = QStringLiteral("Harga Pokok Penjualan");
        saveNewItem(db, item);
    }
    PartyEntry customer = shopParty("P001", "Warung Bu Ani", kShopPiutang, "Piutang Dagang", day);
    // Links the customer to the salesman S01, which is saved above.
    customer.record.kode_sales = QStringLiteral("S01");
    customer.record.nama_sales = QStringLiteral("Budi");
    saveNewParty(db, PartyKind::Customer, customer);
    saveNewParty(db, PartyKind::Supplier, shopParty("S001", "CV Pangan Jaya", kShopHutang, "Hutang Dagang", day));
}

// The day of the shop's opening in the tests, and the fixture that makes the
// shop on an empty database with the clock on the morning after.
inline const QDate kShopOpeningDay(2026, 3, 1);

class OpeningShopTest : public ::testing::Test {
protected:
    Database& db() { return m_empty.db(); }
    EmptyShopDatabase m_empty;
    MessageRecorder messages;

    // Login state is reset first, then the clock is fixed to 08:00 on the day after
    // kShopOpeningDay, and only then is the shop made, so its records carry that time.
    void SetUp() override {
        resetLoginState();
        clock::setFixed(QDateTime(kShopOpeningDay.addDays(1), QTime(8, 0)));
        makeShop(db(), kShopOpeningDay);
    }
    void TearDown() override {
        clock::clearFixed();
        resetLoginState();
    }
};

}  // namespace bx::test
