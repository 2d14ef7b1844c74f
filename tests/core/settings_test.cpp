#include "core/settings.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "platform/errors.h"
#include "support/test_db.h"

using namespace bx;

namespace {

class Settings : public test::DbTest {
protected:
    QString flagRow(const QString& key) { return settingFlag(db(), key).value_or(QStringLiteral("<none>")); }
    QString textRow(const QString& code) { return settingText(db(), code).value_or(QStringLiteral("<none>")); }
    int rowsOfFlag(const QString& key) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM tambahan WHERE aplikasi = ?"), {key}).toInt();
    }
    int rowsOfText(const QString& code) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM tambahan WHERE Status = ?"), {code}).toInt();
    }
};

}  // namespace

TEST_F(Settings, FirstOpeningCreatesTheMissingRowsAndShowsTheValuesTheyWereCreatedWith) {
    db().exec(QStringLiteral("DELETE FROM jumlahakhir"));
    const RetailSettings s = openRetailSettings(db());
    // Flag rows the screen creates, with their defaults, and the boxes show them.
    struct Case { const char* key; const char* stored; bool shown; };
    const Case flags[] = {{"ubahharga", "y", s.ubahharga}, {"gudang", "y", s.gudang},
                          {"notakecil", "n", s.notakecil}, {"jatuhtempo", "y", s.jatuhtempo},
                          {"pascas", "n", s.pascas},       {"mvt", "n", s.mvt}};
    for (const Case& c : flags) {
        EXPECT_EQ(flagRow(QString::fromLatin1(c.key)), QString::fromLatin1(c.stored)) << c.key;
        EXPECT_EQ(c.shown, QLatin1String(c.stored) == QLatin1String("y")) << c.key;
    }
    // Text rows: code in Status, value in aplikasi.
    EXPECT_EQ(textRow(QStringLiteral("h1")), QStringLiteral("Cover"));
    EXPECT_EQ(textRow(QStringLiteral("h3")), QStringLiteral("Harga Jual 2"));
    EXPECT_EQ(textRow(QStringLiteral("k3")), QStringLiteral("Expired "));
    EXPECT_EQ(textRow(QStringLiteral("c1")), QStringLiteral("brantolex"));
    EXPECT_EQ(s.c1, QStringLiteral("brantolex"));
    EXPECT_EQ(s.c2, QStringLiteral("tangerine4817"));
    EXPECT_EQ(s.k2, QStringLiteral("Kode Letak Rak"));
    // A missing stock row comes back as "n" (ticked box).
    EXPECT_EQ(jumlahAkhir(db()).value_or(QString()), QStringLiteral("n"));
    EXPECT_TRUE(s.stockLimit);

    // Saving at once stores what was shown, not the opposite.
    saveRetailSettings(db(), s);
    EXPECT_EQ(flagRow(QStringLiteral("ubahharga")), QStringLiteral("y"));
    EXPECT_EQ(textRow(QStringLiteral("c1")), QStringLiteral("brantolex"));
}

// A clerk without the settings right may read the settings (the sales and
// item screens do), but his opening writes no setting row: he sees the values
// the rows would be created with, and the next opening by a user with the
// right creates them.
TEST_F(Settings, OpeningWithoutTheSettingsRightWritesNothing) {
    db().exec(QStringLiteral("DELETE FROM jumlahakhir"));
    db().exec(QStringLiteral("DELETE FROM tambahan WHERE aplikasi IN ('ubahharga', 'notakecil') OR Status = 'h1'"));
    QString clerk(kAccountingRights, QLatin1Char('1'));
    clerk[RightNewDataAndSettings - 1] = QLatin1Char('0');
    loginState().flag = clerk;
    const std::vector<QString> before = test::queryLines(db(), QStringLiteral("SELECT * FROM tambahan ORDER BY id"));
    const RetailSettings seen = openRetailSettings(db());
    EXPECT_EQ(test::queryLines(db(), QStringLiteral("SELECT * FROM tambahan ORDER BY id")), before);
    EXPECT_FALSE(jumlahAkhir(db()).has_value());
    EXPECT_TRUE(seen.ubahharga);  // the defaults: "y", "n", "Cover", the stock box ticked
    EXPECT_FALSE(seen.notakecil);
    EXPECT_EQ(seen.h1, QStringLiteral("Cover"));
    EXPECT_TRUE(seen.stockLimit);

    loginState().flag = QString(kAccountingRights, QLatin1Char('1'));
    openRetailSettings(db());
    EXPECT_EQ(flagRow(QStringLiteral("ubahharga")), QStringLiteral("y"));
    EXPECT_EQ(textRow(QStringLiteral("h1")), QStringLiteral("Cover"));
    EXPECT_EQ(jumlahAkhir(db()).value_or(QString()), QStringLiteral("n"));
    resetLoginState();
}

TEST_F(Settings, OpeningKeepsStoredValuesAndAddsNoSecondRow) {
    writeSetting(db(), QStringLiteral("ubahharga"), QStringLiteral("n"));
    writeSetting(db(), QStringLiteral("k1"), QStringLiteral("Merek"));
    openRetailSettings(db());
    const RetailSettings s = openRetailSettings(db());
    EXPECT_FALSE(s.ubahharga);
    EXPECT_EQ(s.k1, QStringLiteral("Merek"));
    for (const SettingDef& d : settingDefs()) {
        const QString key = QString::fromLatin1(d.key);
        EXPECT_LE(d.kind == SettingKind::Flag ? rowsOfFlag(key) : rowsOfText(key), 1) << d.key;
    }
}

TEST_F(Settings, SavedValuesReadBackAndTheStockBoxIsInverted) {
    RetailSettings s = openRetailSettings(db());
    s.retail = true;
    s.cekharga = true;
    s.stockLimit = false;
    s.ubahharga = false;
    s.mvt = true;
    s.persenjual = true;
    s.nilaipersenjual = QStringLiteral(" 12.5 ");
    s.h1 = QStringLiteral("Grosir");
    s.k1 = QStringLiteral("Merek");
    s.c2 = QStringLiteral("kunci-baru");
    saveRetailSettings(db(), s);

    EXPECT_EQ(jumlahAkhir(db()).value_or(QString()), QStringLiteral("y"));
    const RetailSettings back = openRetailSettings(db());
    EXPECT_TRUE(back.retail);
    EXPECT_TRUE(back.cekharga);
    EXPECT_FALSE(back.stockLimit);
    EXPECT_FALSE(back.ubahharga);
    EXPECT_TRUE(back.mvt);
    EXPECT_TRUE(back.persenjual);
    EXPECT_EQ(back.nilaipersenjual, QStringLiteral("12.5"));
    EXPECT_EQ(back.h1, QStringLiteral("Grosir"));
    EXPECT_EQ(back.k1, QStringLiteral("Merek"));
    EXPECT_EQ(back.c2, QStringLiteral("kunci-baru"));
    EXPECT_TRUE(settingOn(db(), QStringLiteral("retail")));

    // With the cashier box unticked the captions are not written.
    RetailSettings off = back;
    off.retail = false;
    off.h1 = QStringLiteral("Eceran");
    off.k1 = QStringLiteral("Warna");
    saveRetailSettings(db(), off);
    EXPECT_EQ(textRow(QStringLiteral("h1")), QStringLiteral("Grosir"));
    EXPECT_EQ(textRow(QStringLiteral("k1")), QStringLiteral("Merek"));
    EXPECT_EQ(flagRow(QStringLiteral("retail")), QStringLiteral("n"));
}

TEST_F(Settings, PercentageMustBeANumberAndEmptyMeansZero) {
    RetailSettings s = openRetailSettings(db());
    s.cekharga = true;
    for (const char* bad : {"sepuluh", "10%", "1-0"}) {
        s.nilaipersenjual = QString::fromLatin1(bad);
        try {
            saveRetailSettings(db(), s);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Nilai persen harga jual harus berupa angka !"));
        }
        // Nothing of the refused save was written.
        EXPECT_EQ(flagRow(QStringLiteral("cekharga")), QStringLiteral("n")) << bad;
    }
    s.nilaipersenjual = QStringLiteral("   ");
    saveRetailSettings(db(), s);
    EXPECT_EQ(flagRow(QStringLiteral("nilaipersenjual")), QStringLiteral("0"));
}

TEST_F(Settings, FlagAndTextRowsAreFoundByTheirOwnColumn) {
    // A flag row whose value equals a text code is not mistaken for that text row.
    writeSetting(db(), QStringLiteral("barcode"), QStringLiteral("8"));
    writeSetting(db(), QStringLiteral("p6"), QStringLiteral("11"));
    writeSetting(db(), QStringLiteral("p6"), QStringLiteral("12"));
    EXPECT_EQ(textRow(QStringLiteral("p6")), QStringLiteral("12"));
    EXPECT_EQ(rowsOfText(QStringLiteral("p6")), 1);
    EXPECT_EQ(settingValue(db(), QStringLiteral("barcode")), QStringLiteral("8"));
    // Missing rows read as their defaults.
    EXPECT_EQ(settingValue(db(), QStringLiteral("br")), QStringLiteral("-"));
    EXPECT_FALSE(settingOn(db(), QStringLiteral("retail")));
    // Readers take the first row of a key.
    db().exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('retail', 'y')"));
    db().exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('retail', 'n')"));
    EXPECT_TRUE(settingOn(db(), QStringLiteral("retail")));
    writeSetting(db(), QStringLiteral("retail"), QStringLiteral("n"));
    EXPECT_FALSE(settingOn(db(), QStringLiteral("retail")));
}
