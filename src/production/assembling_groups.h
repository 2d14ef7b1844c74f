#pragma once
// The assembling groups (`gassembling`): an assembling is filed under a
// group's name, so renaming a group leaves the assemblings saved under the old
// name as they are. Groups are never deleted, only made inactive ("t") and
// active ("a") again. Two groups may share a name; the id tells them apart.
// Each write is one unit of work without the save lock (the last writer wins).
#include <QString>
#include <vector>

namespace bx {

class Database;

struct AssemblingGroup {
    int id = 0;
    QString nama;
};

// The active (or inactive) groups, by id.
std::vector<AssemblingGroup> assemblingGroups(Database& db, bool active);

// A new, active group. An empty name is refused ("Data masih kosong, silahkan
// dilengkapi terlebih dahulu !"); a failing write: "Proses penyimpanan gagal!"
// with its cause, nothing written. Returns the new id.
int addAssemblingGroup(Database& db, const QString& nama);

// The edit: the group's name and whether it is inactive. A group no longer on
// file or a failing write: "Proses update data tidak berhasil!", nothing
// written.
void updateAssemblingGroup(Database& db, int id, const QString& nama, bool inactive);

// Makes the group `id` active again; no such group or a failing write:
// "Tidak ada data !".
void activateAssemblingGroup(Database& db, int id);

}  // namespace bx
