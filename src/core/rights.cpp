/*
 * Holds the fixed table of accounting rights and the captions of the cashier rights, and reads a
 * user's right flag. Each accounting right sits at a 1-based position equal to its number in
 * kRights, so accountingRight indexes the array at pos - 1. The flag string holds one character
 * per position. rightDenied applies three rules to it: the two reminder positions must be switched
 * on explicitly, the last position reads the string's final character, and every other position is
 * denied only by an explicit '0'. Both tables are read-only arrays handed out as spans.
 */
#include "core/rights.h"


namespace bx {
namespace {

using L = QStringList;
// Entry n sits at index n - 1, and accountingRight relies on that. Each entry gives its number, a
// caption, an optional second wording (nullptr when none), a group name, the menu captions it
// governs (with & mnemonics, empty when none), a number, an optional label name and an optional
// control name. One right can govern several menu items, for example 3 covers both I&si Jurnal
// Baru and Saldo &Awal. Only entries 57 and 58 carry a Reminder other than None.
const RightPosition kRights[kAccountingRights] = {
    {1, "Jurnal", nullptr, "Jurnal", L{"&Jurnal"}, 0, nullptr, nullptr, Reminder::None},
    {2, "Melihat Jurnal", nullptr, "Jurnal", L{"Daftar J&urnal"}, 1, "Label5", nullptr, Reminder::None},
    {3, "Membuat Jurnal baru", nullptr, "Jurnal", L{"I&si Jurnal Baru", "Saldo &Awal"}, 0, "Label23", nullptr, Reminder::None},
    {4, "Penjualan", nullptr, "Penjualan", L{"&Penjualan"}, 0, nullptr, nullptr, Reminder::None},
    {5, "Membuat Transaksi Baru", nullptr, "Penjualan", L{"&Transaksi Penjualan"}, 2, "Label6", nullptr, Reminder::None},
    {6, "Melihat Daftar Order", nullptr, "Penjualan", L{"&Daftar Order Penjualan"}, 0, nullptr, nullptr, Reminder::None},
    {7, "Melihat Daftar Transaksi", "Melihat Daftar transaksi", "Penjualan", L{"D&aftar Trans. Penjualan"}, 0, nullptr, nullptr, Reminder::None},
    {8, "Pembelian", nullptr, "Pembelian", L{"Pem&belian"}, 0, nullptr, nullptr, Reminder::None},
    {9, "Membuat Transaksi Baru", nullptr, "Pembelian", L{"&Transaksi Pembelian"}, 3, "Label7", nullptr, Reminder::None},
    {10, "Melihat Daftar Order", nullptr, "Pembelian", L{"&Daftar Order Pembelian"}, 0, nullptr, nullptr, Reminder::None},
    {11, "Melihat Daftar Transaksi", nullptr, "Pembelian", L{"D&aftar Trans. Pembelian"}, 0, nullptr, nullptr, Reminder::None},
    {12, "Melihat/Edit Harga Beli/HPP", "Melihat/Edit Harga Beli / HPP", "Pembelian", L{}, 0, nullptr, "CEditHpp", Reminder::None},
    {13, "Hutang", nullptr, "Hutang", L{"&Hutang"}, 0, nullptr, nullptr, Reminder::None},
    {14, "Membuat Transaksi Baru", nullptr, "Hutang", L{"&Transaksi Hutang"}, 6, "Label17", nullptr, Reminder::None},
    {15, "Melihat Daftar Hutang", nullptr, "Hutang", L{"&Daftar Hutang"}, 0, nullptr, nullptr, Reminder::None},
    {16, "Piutang", nullptr, "Piutang", L{"Pi&utang"}, 0, nullptr, nullptr, Reminder::None},
    {17, "Membuat Transaksi Baru", nullptr, "Piutang", L{"&Transaksi Piutang"}, 7, "Label21", nullptr, Reminder::None},
    {18, "Melihat Daftar Piutang", nullptr, "Piutang", L{"&Daftar Piutang"}, 0, nullptr, nullptr, Reminder::None},
    {19, "Kas - Bank - BG", nullptr, "Kas Bank BG", L{"&Kas-Bank-BG"}, 0, nullptr, nullptr, Reminder::None},
    {20, "Membuat Trans. Baru", nullptr, "Kas Bank BG", L{"&Transaksi Kas-Bank"}, 4, "Label8", nullptr, Reminder::None},
    {21, "Isi Data BG", "Mengisi Data BG", "Kas Bank BG", L{"&Isi Data BG"}, 0, nullptr, nullptr, Reminder::None},
    {22, "Melihat Daftar Bank", "Merubah Daftar Bank", "Kas Bank BG", L{"&Daftar Bank"}, 0, "Label13", nullptr, Reminder::None},
    {23, "Melihat Daftar BG", nullptr, "Kas Bank BG", L{"Daftar &BG"}, 0, "Label18", nullptr, Reminder::None},
    {24, "Persediaan", nullptr, "Persediaan", L{"Per&sediaan"}, 0, nullptr, nullptr, Reminder::None},
    {25, "Melihat Daftar  Barang", "Melihat Daftar Brng", "Persediaan", L{"Persediaan &Barang"}, 5, "Label9", nullptr, Reminder::None},
    {26, "Melakukan Stock Opname atau penyesuaian  jumlah barang", "Stock Opname", "Persediaan", L{"Stock O&pname", "Pe&nyesuaian Per Barang"}, 0, nullptr, nullptr, Reminder::None},
    {27, "Lain - Lain", nullptr, "Lain-lain", L{"&Lain-Lain"}, 0, nullptr, nullptr, Reminder::None},
    {28, "Melakukan Rekonsiliasi / Konsolidasi", "Rekonsiliasi / Konsolidasi", "Lain-lain", L{"Re&konsiliasi Perkiraan", "Konsolidasi &Neraca"}, 0, "Label20", nullptr, Reminder::None},
    {29, "Melihat Saldo Perkiraan", nullptr, "Lain-lain", L{"Daftar Sa&ldo"}, 0, "Label15", "CDsaldo", Reminder::None},
    {30, "Membuka Laporan", nullptr, "File", L{"&Daftar Laporan"}, 0, nullptr, nullptr, Reminder::None},
    {31, "Mengkonfirmasi Harga Jual saat di jual di bawah HPP", "Mengkonfirmasi Hrg Jual", "Lain-lain", L{"Konfirmasi &Harga"}, 0, nullptr, nullptr, Reminder::None},
    {32, "Bisa melakukan Pengaturan Password dan membuat user baru", "Pengaturan Password", "Lain-lain", L{"User / Pass&word"}, 0, nullptr, nullptr, Reminder::None},
    {33, "Mengubah Lokasi Database", nullptr, "File", L{"Ubah &Lokasi Database"}, 0, nullptr, nullptr, Reminder::None},
    {34, "Melihat Buku Bantu", nullptr, "Lain-lain", L{}, 0, nullptr, "CBbantu", Reminder::None},
    {35, "File", nullptr, "File", L{"&File Data"}, 0, nullptr, nullptr, Reminder::None},
    {36, "Membuat data baru dan Setting aplikasi ", "Membuat Data Baru", "File", L{"Membuat &Data Baru", "Setting &Aplikasi"}, 0, nullptr, nullptr, Reminder::None},
    {37, "Import Jurnal dari kasir", nullptr, "Jurnal", L{"I&mport Jurnal dari kasir"}, 0, "Label10", nullptr, Reminder::None},
    {38, "Melakukan Costing", nullptr, "Persediaan", L{"&Costing"}, 0, "Label14", nullptr, Reminder::None},
    {39, "Melakukan Mutasi Brng", "Melakukan Mutasi Brg", "Persediaan", L{"&Mutasi"}, 0, "Label19", "CEtalase", Reminder::None},
    // "&Reset" on the top menu opens the same unlock screen, so it follows the same right.
    {40, "Bisa melakukan Reset (Unlock Saving)", "Setting Aplikasi / Reset", "Lain-lain", L{"Re&set (unlock saving)", "&Reset"}, 0, nullptr, nullptr, Reminder::None},
    {41, "Melakukan BackUp/Compact", "Melakukan BackUp/Compres", "File", L{"&Compress Database"}, 0, nullptr, nullptr, Reminder::None},
    {42, "Melakukan Assembling (Merakit / Mencampur) Barang", "Merakit / campur Barang", "Persediaan", L{"&Assembling"}, 0, "Label22", nullptr, Reminder::None},
    {43, "Bisa Melakukan Pengaturan Password Kasir (Brantolex Cashier)", "Password Kasir", "Lain-lain", L{"Password &Kasir"}, 0, nullptr, nullptr, Reminder::None},
    {44, "Buku Besar", nullptr, "File", L{}, 0, nullptr, "CCommand1", Reminder::None},
    {45, "Kas-Bank-BG", nullptr, "File", L{}, 0, nullptr, "CCommand2", Reminder::None},
    {46, "Pembelian", nullptr, "File", L{}, 0, nullptr, "CCommand3", Reminder::None},
    {47, "Penjualan", nullptr, "File", L{}, 0, nullptr, "CCommand4", Reminder::None},
    {48, "Hutang", nullptr, "File", L{}, 0, nullptr, "CCommand5", Reminder::None},
    {49, "Piutang", nullptr, "File", L{}, 0, nullptr, "CCommand6", Reminder::None},
    {50, "Barang", nullptr, "File", L{}, 0, nullptr, "CCommand7", Reminder::None},
    {51, "Membuat Transaksi Penjualan", nullptr, "Penjualan", L{}, 0, nullptr, "CTrJual", Reminder::None},
    {52, "Membuat Order Penjualan", nullptr, "Penjualan", L{}, 0, nullptr, "COrJual", Reminder::None},
    {53, "Membuat Retur Penjualan", nullptr, "Penjualan", L{}, 0, nullptr, "CRtJual", Reminder::None},
    {54, "Membuat Transaksi Pembelian", nullptr, "Pembelian", L{}, 0, nullptr, "CTrBeli", Reminder::None},
    {55, "Membuat Order Pembelian", nullptr, "Pembelian", L{}, 0, nullptr, "COrBeli", Reminder::None},
    {56, "Membuat Retur Pembelian", nullptr, "Pembelian", L{}, 0, nullptr, "CRtBeli", Reminder::None},
    {57, "Aktifkan Fasilitas Pengingat Order Pembelian", nullptr, "Pembelian", L{}, 0, nullptr, nullptr, Reminder::PurchaseOrders},
    {58, "Aktifkan Fasilitas Pengingat Order Penjualan", nullptr, "Penjualan", L{}, 0, nullptr, nullptr, Reminder::SalesOrders},
    {59, "Boleh Merubah Harga Jual", nullptr, "Penjualan", L{}, 0, nullptr, "EditJual", Reminder::None},
};

// Entries are numbered in order from 1. The two captions of an entry can differ in wording, case
// or a trailing space, so text matched against one need not match the other.
const CashierRightCaption kCashier[kCashierRights] = {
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

}  // namespace

// A span over the whole array, which has static storage and so stays valid for the whole run.
std::span<const RightPosition> accountingRights() { return kRights; }

// pos is 1-based and must lie within 1 to kAccountingRights; accountingRight(39) returns the entry
// numbered 39, at index 38.
const RightPosition& accountingRight(int pos) { return kRights[pos - 1]; }

// Works like accountingRights, over the cashier captions.
std::span<const CashierRightCaption> cashierRights() { return kCashier; }

// Reads the flag as one character per position, with pos at index pos - 1. The answer depends only
// on the flag text and on pos, and three rules apply in order.
bool rightDenied(const QString& flag, int pos) {
    // Reminders are opt-in: a reminder position is denied unless the flag reaches pos and holds
    // '1' there. A flag of 56 characters therefore denies both 57 and 58, and any character other
    // than '1' at that place also denies.
    if (pos == 57 || pos == 58) return !(flag.size() >= pos && flag[pos - 1] == QLatin1Char('1'));
    // The last position reads the flag's final character wherever that falls: "10" denies it, "01"
    // allows it, and an empty flag allows it.
    if (pos == kAccountingRights) return !flag.isEmpty() && flag.back() == QLatin1Char('0');
    // Every other right is denied only by an explicit '0'. With the flag "10", position 2 is
    // denied, position 1 is allowed, and position 3 is allowed because the flag is too short to
    // reach it.
    return flag.size() >= pos && flag[pos - 1] == QLatin1Char('0');
}

}  // namespace bx
