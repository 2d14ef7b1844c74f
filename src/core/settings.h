#pragma once
// Reading the settings rows of `tambahan` and the company record.
#include <QString>
#include <optional>

namespace bx {

class Database;

// Flag row: the `Status` of the first row whose key `aplikasi` is `key`.
std::optional<QString> settingFlag(Database& db, const QString& key);
// Text row: the `aplikasi` of the first row whose code `Status` is `code`.
std::optional<QString> settingText(Database& db, const QString& code);

// Name of the company (first row of `perusahaan`), empty when there is none.
QString companyName(Database& db);

}  // namespace bx
