#pragma once
// Salesmen (`salesman`): a short list of people customers and sales are
// attributed to. Customers keep their own copy of the code and name.
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

struct Salesman {
    QString kodes, namas, alamats, telepons, faxs;
};

// Every salesman in code order.
std::vector<Salesman> listSalesmen(Database& db);

// Whether a salesman has `code` (without regard to case and surrounding blanks).
bool salesmanCodeTaken(Database& db, const QString& code);

// The salesman of `code` (surrounding blanks ignored), as the list holds it.
std::optional<Salesman> findSalesman(Database& db, const QString& code);

// The caption of the customer entry's salesman frame, named by the refusals
// of a customer's salesman (the keys go to its code box).
inline const QString kSalesmanBox = QStringLiteral("Data Salesman");

// A customer's salesman: a code of the list with that salesman's own name.
// ValidationError ("Pesan", kSalesmanBox) naming the code that is not in the
// list, or the name that is not that code's.
void requireSalesman(Database& db, const QString& code, const QString& name);

// "Simpan" of the salesman entry: an empty code or name is refused naming
// its box ("Masih ada data yang belum diisi: Kode !"), a code taken (also meanwhile) with the
// duplicate message; the row and the wizard step "salesman" are written in
// one unit of work. The code is stored without surrounding blanks.
void saveSalesman(Database& db, const Salesman& typed);

// "Hapus": the salesman of `code` is deleted; customers keep their copies.
void deleteSalesman(Database& db, const QString& code);

}  // namespace bx
