/*
 * Static table behind the main menu. Each row gives an object name, a caption with its & mnemonic,
 * a parent (kTopMenu for top level), the screen it opens or nullptr, a submenu flag and a
 * separator-after flag. Every parent row comes ahead of its children. mainMenuItems hands out the
 * whole table, and iconScreen maps icon numbers 1 to 7 to screen names.
 */
#include "core/ui/main_menu.h"

namespace bx {
namespace {

// kSub and kSep are both true; only their position in a row tells the fifth field (submenu) from
// the sixth (separator). kNo clears either one.
constexpr bool kSub = true;  // submenu
constexpr bool kSep = true;  // separator after the item
constexpr bool kNo = false;

// Several rows share a screen, such as "ganti" under both mpass and mpr, and "multiuser" as m87
// and mrst. Rows with neither a screen nor a submenu carry only their name.
const MenuItemDef kItems[] = {
    {"mfile", "&File Data", kTopMenu, nullptr, kSub, kNo},
    {"m", "Membuat &Data Baru", "mfile", "Form1", kNo, kNo},
    {"m101", "Ubah &Lokasi Database", "mfile", "database", kNo, kNo},
    {"MnBD", "B&ackUp Database", "mfile", "Optimasi2", kNo, kNo},
    {"m99", "&Compress Database", "mfile", "Optimasi", kNo, kNo},

    {"oper", "&Operasional", kTopMenu, nullptr, kSub, kNo},
    {"mjurnal", "&Jurnal", "oper", nullptr, kSub, kNo},
    {"m11", "Daftar J&urnal", "mjurnal", "Hjurnal", kNo, kNo},
    {"m12", "I&si Jurnal Baru", "mjurnal", "Isijurnal", kNo, kNo},
    {"m16", "Saldo &Awal", "mjurnal", "SaldoAwal", kNo, kNo},
    {"m15", "I&mport Jurnal dari kasir", "mjurnal", "JRetail", kNo, kNo},
    {"m83", "Daftar Sa&ldo", "mjurnal", "DSaldo", kNo, kNo},
    {"m82", "Re&konsiliasi Perkiraan", "mjurnal", "valid", kNo, kNo},
    {"mrpb", "Ringkasan PPN &Bulanan", "mjurnal", "Laporan:rppnbulan", kNo, kNo},
    {"mpph", "PPh &Final UMKM", "mjurnal", "PPhFinal", kNo, kNo},
    {"mks", "Konsolidasi &Neraca", "mjurnal", "Konsolidasi", kNo, kSep},
    {"m13", "&Daftar Perkiraan", "mjurnal", "perkiraan", kNo, kNo},
    {"mGr", "&Group Perkiraan", "mjurnal", "sak", kNo, kNo},
    {"m14", "&Perkiraan Penghubung", "mjurnal", "Hubung", kNo, kNo},

    {"m2", "&Penjualan", "oper", nullptr, kSub, kNo},
    {"m21", "&Transaksi Penjualan", "m2", "Tpenjualan", kNo, kNo},
    {"m22", "&Daftar Order Penjualan", "m2", "Hopenjualan", kNo, kNo},
    {"m25", "D&aftar Trans. Penjualan", "m2", "Htpenjualan", kNo, kNo},
    {"mppn", "&Export PPN Keluaran", "m2", "postingppnkeluaran", kNo, kNo},
    {"mrppn", "&Retur PPN Keluaran", "m2", "Laporan:returppnkeluaran", kNo, kNo},
    {"mkppn", "Re&konsiliasi PPN Keluaran", "m2", "Laporan:rppnrekon", kNo, kSep},
    {"m23", "Daftar &Pelanggan", "m2", "Dpelanggan", kNo, kNo},
    {"m24", "Daftar &Salesman", "m2", "Dsales", kNo, kNo},

    {"m3", "Pi&utang", "oper", nullptr, kSub, kNo},
    {"m31", "&Transaksi Piutang", "m3", "bpiutang", kNo, kNo},
    {"m32", "&Daftar Piutang", "m3", "Htpiutang", kNo, kNo},
    {"m33", "Pe&lunasan Piutang", "m3", "postingpiutang", kNo, kNo},

    {"m4", "Pem&belian", "oper", nullptr, kSub, kNo},
    {"m41", "&Transaksi Pembelian", "m4", "TPembelian", kNo, kNo},
    {"m42", "&Daftar Order Pembelian", "m4", "Hopembelian", kNo, kNo},
    {"m44", "D&aftar Trans. Pembelian", "m4", "Htpembelian", kNo, kSep},
    {"mppnm", "PPN &Masukan", "m4", "Laporan:rppnmasukan", kNo, kNo},
    {"mcctx", "&Cocokkan dengan Coretax", "m4", "cocokppnmasukan", kNo, kSep},
    {"m43", "Daftar &Pemasok", "m4", "DPemasok", kNo, kNo},

    {"m5", "&Hutang", "oper", nullptr, kSub, kNo},
    {"m51", "&Transaksi Hutang", "m5", "bhutang", kNo, kNo},
    {"m52", "&Daftar Hutang", "m5", "Hthutang", kNo, kNo},

    {"m6", "&Kas-Bank-BG", "oper", nullptr, kSub, kNo},
    {"m61", "&Transaksi Kas-Bank", "m6", "Tkas", kNo, kNo},
    {"m64", "&Isi Data BG", "m6", "Isibg", kNo, kSep},
    {"m62", "&Daftar Bank", "m6", "Bank", kNo, kNo},
    {"m63", "Daftar &BG", "m6", "BG", kNo, kNo},

    {"m7", "Per&sediaan", "oper", nullptr, kSub, kNo},
    {"m71", "Persediaan &Barang", "m7", "Dbarang", kNo, kNo},
    {"mdm", "&Daftar Mutasi Barang", "m7", "DMutasi", kNo, kNo},
    {"mdk", "Daftar Pe&kerjaan (Job)", "m7", "job", kNo, kSep},
    {"m73", "&Costing", "m7", "Costing", kNo, kNo},
    {"m75", "&Mutasi", "m7", "Mutasi", kNo, kNo},
    {"mGroupA", "&Group Assembling", "m7", "dassembling", kNo, kNo},
    {"m991", "&Assembling", "m7", "Produksi", kNo, kSep},
    {"m72", "Stock O&pname", "m7", "Penyesuaian", kNo, kNo},
    {"MnP", "Pe&nyesuaian Per Barang", "m7", "Penyesuaian2", kNo, kNo},

    {"m8", "&Lain-Lain", kTopMenu, nullptr, kSub, kNo},
    {"m86", "Konfirmasi &Harga", "m8", "cekhpp", kNo, kNo},
    {"m81", "&Reminder", "m8", "Reminder", kNo, kSep},
    {"m89", "Setting &Aplikasi", "m8", "Retail", kNo, kNo},
    {"m84", "Data &Perusahaan", "m8", "perusahaan", kNo, kNo},
    {"mnRs", "&Cek Regional Setting", "m8", nullptr, kNo, kSep},
    {"m810", "&Jurnal Tidak Balance", "m8", "JurnalSalah", kNo, kNo},
    {"m87", "Re&set (unlock saving)", "m8", "multiuser", kNo, kNo},
    {"rol", "Remote Online", "m8", nullptr, kNo, kNo},
    {"m87a", "Info &Versi", "m8", "frmSplash", kNo, kNo},

    {"mpass", "User / Pass&word", kTopMenu, nullptr, kSub, kSep},
    {"m9", "&Tambah User", "mpass", "frmtambah", kNo, kNo},
    {"m91", "&Edit Password", "mpass", "ganti", kNo, kNo},
    {"m92", "Edit &Hak Akses", "mpass", "Userlist", kNo, kSep},
    {"mpr", "Password &Kasir", "mpass", nullptr, kSub, kNo},
    {"mpr1", "&Tambah User", "mpr", "frmtambah2", kNo, kNo},
    {"mpr2", "&Edit Password ", "mpr", "ganti", kNo, kNo},
    {"mpr3", "Edit &Hak Akses", "mpr", "UserList2", kNo, kNo},

    {"m85", "&Daftar Laporan", kTopMenu, "Laporan", kNo, kNo},
    {"mcal", "&Calculator", kTopMenu, nullptr, kNo, kNo},
    {"mrst", "&Reset", kTopMenu, "multiuser", kNo, kSep},
    {"mkel", "&Keluar", kTopMenu, nullptr, kNo, kNo},
};

// Icon n maps to kIconScreens[n − 1]; for example, icon 6 is "bhutang".
const char* const kIconScreens[7] = {"Hjurnal", "Tpenjualan", "TPembelian", "Tkas", "Dbarang", "bhutang", "bpiutang"};

}  // namespace

// The span covers the whole static table.
std::span<const MenuItemDef> mainMenuItems() { return kItems; }

// Numbers outside 1..7, such as 0 or 8, give nullptr instead of reading past the array.
const char* iconScreen(int icon) { return icon >= 1 && icon <= 7 ? kIconScreens[icon - 1] : nullptr; }

}  // namespace bx
