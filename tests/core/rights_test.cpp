/*
 * These tests check the accounting rights table and how `rightDenied` reads a user's flag string.
 * Position p normally reads character p-1, and only an exact "0" there denies it. Positions 57 and
 * 58 instead need an exact "1", and position 59 reads the string's last character. The tests also
 * check that `applyRightBoxes` turns zeroed positions into disallowed controls on a `LoginState`.
 * Hand-written tables pin every caption and tab of the accounting and cashier rights editors.
 */
#include "core/login_state.h"
#include "core/rights.h"

#include <gtest/gtest.h>

using namespace bx;

namespace {
// Builds a flag string of `length` "1"s with each 1-based position in `denied` set to "0"; for
// example {2, 5} gives "101101…", so every other position stays allowed.
QString allowedExcept(std::initializer_list<int> denied, int length = kAccountingRights) {
    QString flag(length, QLatin1Char('1'));
    // Positions are 1-based while QString indexes from 0, hence p - 1.
    for (int p : denied) flag[p - 1] = QLatin1Char('0');
    return flag;
}
}  // namespace

// The table must be indexed by position, so entry p carries pos p for every p from 1 to
// kAccountingRights; position 2's icon and dashboard label are spot-checked.
TEST(Rights, TableCoversEveryPositionInOrder) {
    ASSERT_EQ(accountingRights().size(), std::size_t(kAccountingRights));
    for (int p = 1; p <= kAccountingRights; ++p) EXPECT_EQ(accountingRight(p).pos, p);
    EXPECT_EQ(cashierRights().size(), std::size_t(kCashierRights));
    EXPECT_EQ(accountingRight(2).icon, 1);
    EXPECT_STREQ(accountingRight(2).dashboardLabel, "Label5");
}

TEST(Rights, AllOnesDenyNothing) {
    const QString flag(kAccountingRights, QLatin1Char('1'));
    for (int p = 1; p <= kAccountingRights; ++p) EXPECT_FALSE(rightDenied(flag, p)) << p;
}

// With positions 2, 5 and 39 zeroed, the loop expects exactly those three to be denied and every
// other position allowed.
TEST(Rights, DeniedOnlyByAnExactZero) {
    const QString flag = allowedExcept({2, 5, 39});
    for (int p = 1; p <= kAccountingRights; ++p) EXPECT_EQ(rightDenied(flag, p), p == 2 || p == 5 || p == 39) << p;
    QString odd = flag;
    odd[3] = QLatin1Char('x');  // anything but "0" leaves the item as it is
    EXPECT_FALSE(rightDenied(odd, 4));
}

// "1011110" has length 7: position 2 reads index 1, which is "0" and so denied; positions 8 and 40
// lie past the end and deny nothing.
TEST(Rights, ShortStringDeniesNothingBeyondItsLengthButItsLastCharDecides59) {
    const QString shortFlag = QStringLiteral("1011110");
    EXPECT_TRUE(rightDenied(shortFlag, 2));
    EXPECT_FALSE(rightDenied(shortFlag, 8));
    EXPECT_FALSE(rightDenied(shortFlag, 40));
    EXPECT_TRUE(rightDenied(shortFlag, 59));  // the last character is "0"
    EXPECT_TRUE(rightDenied(shortFlag, 57));  // reminders need an exact "1"
    EXPECT_TRUE(rightDenied(shortFlag, 58));
    // An empty string has no last character, so position 59 is not denied.
    EXPECT_FALSE(rightDenied(QString(), 59));
    // A longer string: position 59 is still its last character.
    QString longFlag = QString(kAccountingRights, QLatin1Char('1')) + QLatin1Char('0');
    // Index 58 of this string is "1", but the appended "0" is the last character, so position 59
    // still comes out denied.
    EXPECT_TRUE(rightDenied(longFlag, 59));
}

// Position 57 zeroed denies 57 and leaves 58, which still reads "1"; then a "y" at index 57
// (position 58) denies 58 because it is not an exact "1".
TEST(Rights, RemindersShownOnlyOnAnExactOne) {
    EXPECT_TRUE(rightDenied(allowedExcept({57}), 57));
    EXPECT_FALSE(rightDenied(allowedExcept({57}), 58));
    QString flag = allowedExcept({});
    flag[57] = QLatin1Char('y');
    EXPECT_TRUE(rightDenied(flag, 58));
}

// Zeroing positions 12, 39, 44 and 59 must disallow the four named boxes while the other named
// boxes stay allowed.
TEST(Rights, RightBoxesFollowTheirPositions) {
    LoginState s;
    applyRightBoxes(s, allowedExcept({12, 39, 44, 59}));
    for (const char* denied : {"CEditHpp", "CEtalase", "CCommand1", "EditJual"})
        EXPECT_FALSE(s.allowed(QString::fromLatin1(denied))) << denied;
    for (const char* kept : {"CTrJual", "CDsaldo", "CBbantu", "CCommand7"})
        EXPECT_TRUE(s.allowed(QString::fromLatin1(kept))) << kept;
}

// Position 40 must list both of the top menu's Reset entries, so that right 40 governs them.
TEST(Rights, TopMenuResetFollowsRight40) {
    EXPECT_TRUE(accountingRight(40).menus.contains(QStringLiteral("&Reset")));
    EXPECT_TRUE(accountingRight(40).menus.contains(QStringLiteral("Re&set (unlock saving)")));
}

// The rights editors' captions and tabs as the users know them, written out by
// hand: the editor's caption, the new-user screen's caption where it differs,
// and the tab holding the box.
TEST(Rights, CaptionsAndTabsOfEveryPosition) {
    // A null `newUserCaption` means the new-user screen shows the same text as the editor's
    // `caption`.
    const struct {
        int pos;
        const char* caption;
        const char* newUserCaption;
        const char* tab;
    } expected[] = {
        {1, "Jurnal", nullptr, "Jurnal"},
        {2, "Melihat Jurnal", nullptr, "Jurnal"},
        {3, "Membuat Jurnal baru", nullptr, "Jurnal"},
        {4, "Penjualan", nullptr, "Penjualan"},
        {5, "Membuat Transaksi Baru", nullptr, "Penjualan"},
        {6, "Melihat Daftar Order", nullptr, "Penjualan"},
        {7, "Melihat Daftar Transaksi", "Melihat Daftar transaksi", "Penjualan"},
        {8, "Pembelian", nullptr, "Pembelian"},
        {9, "Membuat Transaksi Baru", nullptr, "Pembelian"},
        {10, "Melihat Daftar Order", nullptr, "Pembelian"},
        {11, "Melihat Daftar Transaksi", nullptr, "Pembelian"},
        {12, "Melihat/Edit Harga Beli/HPP", "Melihat/Edit Harga Beli / HPP", "Pembelian"},
        {13, "Hutang", nullptr, "Hutang"},
        {14, "Membuat Transaksi Baru", nullptr, "Hutang"},
        {15, "Melihat Daftar Hutang", nullptr, "Hutang"},
        {16, "Piutang", nullptr, "Piutang"},
        {17, "Membuat Transaksi Baru", nullptr, "Piutang"},
        {18, "Melihat Daftar Piutang", nullptr, "Piutang"},
        {19, "Kas - Bank - BG", nullptr, "Kas Bank BG"},
        {20, "Membuat Trans. Baru", nullptr, "Kas Bank BG"},
        {21, "Isi Data BG", "Mengisi Data BG", "Kas Bank BG"},
        {22, "Melihat Daftar Bank", "Merubah Daftar Bank", "Kas Bank BG"},
        {23, "Melihat Daftar BG", nullptr, "Kas Bank BG"},
        {24, "Persediaan", nullptr, "Persediaan"},
        {25, "Melihat Daftar  Barang", "Melihat Daftar Brng", "Persediaan"},
        {26, "Melakukan Stock Opname atau penyesuaian  jumlah barang", "Stock Opname", "Persediaan"},
        {27, "Lain - Lain", nullptr, "Lain-lain"},
        {28, "Melakukan Rekonsiliasi / Konsolidasi", "Rekonsiliasi / Konsolidasi", "Lain-lain"},
        {29, "Melihat Saldo Perkiraan", nullptr, "Lain-lain"},
        {30, "Membuka Laporan", nullptr, "File"},
        {31, "Mengkonfirmasi Harga Jual saat di jual di bawah HPP", "Mengkonfirmasi Hrg Jual", "Lain-lain"},
        {32, "Bisa melakukan Pengaturan Password dan membuat user baru", "Pengaturan Password", "Lain-lain"},
        {33, "Mengubah Lokasi Database", nullptr, "File"},
        {34, "Melihat Buku Bantu", nullptr, "Lain-lain"},
        {35, "File", nullptr, "File"},
        {36, "Membuat data baru dan Setting aplikasi ", "Membuat Data Baru", "File"},
        {37, "Import Jurnal dari kasir", nullptr, "Jurnal"},
        {38, "Melakukan Costing", nullptr, "Persediaan"},
        {39, "Melakukan Mutasi Brng", "Melakukan Mutasi Brg", "Persediaan"},
        {40, "Bisa melakukan Reset (Unlock Saving)", "Setting Aplikasi / Reset", "Lain-lain"},
        {41, "Melakukan BackUp/Compact", "Melakukan BackUp/Compres", "File"},
        {42, "Melakukan Assembling (Merakit / Mencampur) Barang", "Merakit / campur Barang", "Persediaan"},
        {43, "Bisa Melakukan Pengaturan Password Kasir (Brantolex Cashier)", "Password Kasir", "Lain-lain"},
        {44, "Buku Besar", nullptr, "File"},
        {45, "Kas-Bank-BG", nullptr, "File"},
        {46, "Pembelian", nullptr, "File"},
        {47, "Penjualan", nullptr, "File"},
        {48, "Hutang", nullptr, "File"},
        {49, "Piutang", nullptr, "File"},
        {50, "Barang", nullptr, "File"},
        {51, "Membuat Transaksi Penjualan", nullptr, "Penjualan"},
        {52, "Membuat Order Penjualan", nullptr, "Penjualan"},
        {53, "Membuat Retur Penjualan", nullptr, "Penjualan"},
        {54, "Membuat Transaksi Pembelian", nullptr, "Pembelian"},
        {55, "Membuat Order Pembelian", nullptr, "Pembelian"},
        {56, "Membuat Retur Pembelian", nullptr, "Pembelian"},
        {57, "Aktifkan Fasilitas Pengingat Order Pembelian", nullptr, "Pembelian"},
        {58, "Aktifkan Fasilitas Pengingat Order Penjualan", nullptr, "Penjualan"},
        {59, "Boleh Merubah Harga Jual", nullptr, "Penjualan"},
    };
    // The size check, together with one entry per position 1 to 59, makes the loop cover the whole
    // table.
    ASSERT_EQ(std::size(expected), accountingRights().size());
    for (const auto& e : expected) {
        const RightPosition& r = accountingRight(e.pos);
        EXPECT_STREQ(r.caption, e.caption) << e.pos;
        // Both sides fall back to `caption` when the new-user caption is null, so the table may
        // store either null or a repeat of the caption for a position whose two captions match.
        EXPECT_STREQ(r.newUserCaption ? r.newUserCaption : r.caption, e.newUserCaption ? e.newUserCaption : e.caption)
            << e.pos;
        // Tabs need not follow the caption's group: position 30, "Membuka Laporan", sits on the
        // File tab.
        EXPECT_STREQ(r.tab, e.tab) << e.pos;
    }

    // Cashier users: the new-user screen's caption, then the editor's.
    const struct {
        // The cashier rows give the new-user caption before the editor caption, the reverse of the
        // accounting rows' order.
        int pos;
        const char* newUserCaption;
        const char* editorCaption;
    } cashier[] = {
        {1, "Menu File", "Menu File"},
        {2, "Menghitung Ulang Persediaan ", "Menghitung ulang persediaan"},
        {3, "Merubah Lokasi Database", "Merubah Lokasi Database"},
        {4, "Melakukan BackUp Database", "Melakukan BackUp"},
        {5, "Melihat Daftar Barang ", "Melihat Daftar Barang"},
        {6, "Membuat Grup Barang", "Membuat Grup Barang"},
        {7, "Membuat Departemen Barang ", "Membuat Departemen Barang"},
        {8, "Setup Nota Penjualan ", "Setup Nota Penjualan"},
        {9, "Melihat Daftar Pelanggan ", "Melihat Daftar Pelanggan"},
        {10, "Membuka Laporan ", "Membuka Laporan"},
        {11, "Transaksi ", "Menu Transaksi"},
        {12, "Transaksi Penjualan ", "Transaksi Penjualan"},
        {13, "Mencetak Ulang Nota", "Mencetak ulang Struk "},
        {14, "Setup Properties", "Setup Properties"},
        {15, "Setup ", "Menu Setup "},
        {16, "Lain-lain ", "Menu Lain-lain"},
        {17, "Edit Password ", "Edit Password "},
        {18, "Melihat Barang yang dihapus ", "Melihat Barang yang di hapus"},
        {19, "Reset ", "Reset "},
        {20, "Tidak boleh Merubah Harga Jual", "Tidak boleh merubah Harga Jual"},
        {21, "Tidak boleh Merubah Diskon", "Tidak boleh Merubah Diskon"},
        {22, "Tidak boleh Merubah Harga (Page Up)", "Tidak boleh Merubah Harga (Page Up)"},
        {23, "Tidak boleh Menonaktifkan Fastkey", "Tidak boleh Menonaktif Fast Key"},
    };
    // The cashier table is compared by index rather than looked up by position, so `cashierRights`
    // must list positions 1 to 23 in this exact order.
    ASSERT_EQ(std::size(cashier), cashierRights().size());
    for (std::size_t i = 0; i < std::size(cashier); ++i) {
        const CashierRightCaption& c = cashierRights()[i];
        EXPECT_EQ(c.pos, cashier[i].pos);
        // `EXPECT_STREQ` compares whole strings, so trailing spaces such as in "Transaksi " must
        // match exactly.
        EXPECT_STREQ(c.newUserCaption, cashier[i].newUserCaption) << c.pos;
        EXPECT_STREQ(c.editorCaption, cashier[i].editorCaption) << c.pos;
    }
}
