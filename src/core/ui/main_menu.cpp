#include "core/ui/main_menu.h"

namespace bx {
namespace {

constexpr bool S = true;   // submenu
constexpr bool L = true;   // separator after the item
constexpr bool n = false;

const MenuItemDef kItems[] = {
    {"mfile", "&File Data", kTopMenu, nullptr, S, n},
    {"m", "Membuat &Data Baru", "mfile", "Form1", n, n},
    {"m101", "Ubah &Lokasi Database", "mfile", "database", n, n},
    {"MnBD", "B&ackUp Database", "mfile", "Optimasi2", n, n},
    {"m99", "&Compress Database", "mfile", "Optimasi", n, n},

    {"oper", "&Operasional", kTopMenu, nullptr, S, n},
    {"mjurnal", "&Jurnal", "oper", nullptr, S, n},
    {"m11", "Daftar J&urnal", "mjurnal", "Hjurnal", n, n},
    {"m12", "I&si Jurnal Baru", "mjurnal", "Isijurnal", n, n},
    {"m16", "Saldo &Awal", "mjurnal", "SaldoAwal", n, n},
    {"m15", "I&mport Jurnal dari kasir", "mjurnal", "JRetail", n, n},
    {"m83", "Daftar Sa&ldo", "mjurnal", "DSaldo", n, n},
    {"m82", "Re&konsiliasi Perkiraan", "mjurnal", "valid", n, n},
    {"mks", "Konsolidasi &Neraca", "mjurnal", "Konsolidasi", n, L},
    {"m13", "&Daftar Perkiraan", "mjurnal", "perkiraan", n, n},
    {"mGr", "&Group Perkiraan", "mjurnal", "sak", n, n},
    {"m14", "&Perkiraan Penghubung", "mjurnal", "Hubung", n, n},

    {"m2", "&Penjualan", "oper", nullptr, S, n},
    {"m21", "&Transaksi Penjualan", "m2", "Tpenjualan", n, n},
    {"m22", "&Daftar Order Penjualan", "m2", "Hopenjualan", n, n},
    {"m25", "D&aftar Trans. Penjualan", "m2", "Htpenjualan", n, n},
    {"mppn", "Export PPN Keluaran", "m2", "postingppnkeluaran", n, L},
    {"m23", "Daftar &Pelanggan", "m2", "Dpelanggan", n, n},
    {"m24", "Daftar &Salesman", "m2", "Dsales", n, n},

    {"m3", "Pi&utang", "oper", nullptr, S, n},
    {"m31", "&Transaksi Piutang", "m3", "bpiutang", n, n},
    {"m32", "&Daftar Piutang", "m3", "Htpiutang", n, n},
    {"m33", "Pe&lunasan Piutang", "m3", "postingpiutang", n, n},

    {"m4", "Pem&belian", "oper", nullptr, S, n},
    {"m41", "&Transaksi Pembelian", "m4", "TPembelian", n, n},
    {"m42", "&Daftar Order Pembelian", "m4", "Hopembelian", n, n},
    {"m44", "D&aftar Trans. Pembelian", "m4", "Htpembelian", n, L},
    {"m43", "Daftar &Pemasok", "m4", "DPemasok", n, n},

    {"m5", "&Hutang", "oper", nullptr, S, n},
    {"m51", "&Transaksi Hutang", "m5", "bhutang", n, n},
    {"m52", "&Daftar Hutang", "m5", "Hthutang", n, n},

    {"m6", "&Kas-Bank-BG", "oper", nullptr, S, n},
    {"m61", "&Transaksi Kas-Bank", "m6", "Tkas", n, n},
    {"m64", "&Isi Data BG", "m6", "Isibg", n, L},
    {"m62", "&Daftar Bank", "m6", "Bank", n, n},
    {"m63", "Daftar &BG", "m6", "BG", n, n},

    {"m7", "Per&sediaan", "oper", nullptr, S, n},
    {"m71", "Persediaan &Barang", "m7", "Dbarang", n, n},
    {"mdm", "&Daftar Mutasi Barang", "m7", "DMutasi", n, n},
    {"mdk", "Daftar Pe&kerjaan (Job)", "m7", "job", n, L},
    {"m73", "&Costing", "m7", "Costing", n, n},
    {"m75", "&Mutasi", "m7", "Mutasi", n, n},
    {"mGroupA", "&Group Assembling", "m7", "dassembling", n, n},
    {"m991", "&Assembling", "m7", "Produksi", n, L},
    {"m72", "Stock O&pname", "m7", "Penyesuaian", n, n},
    {"MnP", "Pe&nyesuaian Per Barang", "m7", "Penyesuaian2", n, n},

    {"m8", "&Lain-Lain", kTopMenu, nullptr, S, n},
    {"m86", "Konfirmasi &Harga", "m8", "cekhpp", n, n},
    {"m81", "&Reminder", "m8", "Reminder", n, L},
    {"m89", "Setting &Aplikasi", "m8", "Retail", n, n},
    {"m84", "Data &Perusahaan", "m8", "perusahaan", n, n},
    {"mnRs", "&Cek Regional Setting", "m8", nullptr, n, L},
    {"m810", "&Jurnal Tidak Balance", "m8", "JurnalSalah", n, n},
    {"m87", "Re&set (unlock saving)", "m8", "multiuser", n, n},
    {"rol", "Remote Online", "m8", nullptr, n, n},
    {"m87a", "Info &Versi", "m8", "frmSplash", n, n},

    {"mpass", "User / Pass&word", kTopMenu, nullptr, S, L},
    {"m9", "&Tambah User", "mpass", "frmtambah", n, n},
    {"m91", "&Edit Password", "mpass", "ganti", n, n},
    {"m92", "Edit &Hak Akses", "mpass", "Userlist", n, L},
    {"mpr", "Password &Kasir", "mpass", nullptr, S, n},
    {"mpr1", "&Tambah User", "mpr", "frmtambah2", n, n},
    {"mpr2", "&Edit Password ", "mpr", "ganti", n, n},
    {"mpr3", "Edit &Hak Akses", "mpr", "UserList2", n, n},

    {"m85", "&Daftar Laporan", kTopMenu, "Laporan", n, n},
    {"mcal", "&Calculator", kTopMenu, nullptr, n, n},
    {"mrst", "&Reset", kTopMenu, "multiuser", n, L},
    {"mkel", "&Keluar", kTopMenu, nullptr, n, n},
};

const char* const kIconScreens[7] = {"Hjurnal", "Tpenjualan", "TPembelian", "Tkas", "Dbarang", "bhutang", "bpiutang"};

}  // namespace

std::span<const MenuItemDef> mainMenuItems() { return kItems; }

const char* iconScreen(int icon) { return icon >= 1 && icon <= 7 ? kIconScreens[icon - 1] : nullptr; }

}  // namespace bx
