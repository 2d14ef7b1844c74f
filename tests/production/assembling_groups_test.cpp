// The assembling groups: new, renamed, made inactive and active again, and
// the assemblings filed under a group's name keeping it through a rename.
#include "production/assembling_groups.h"
#include "assembling_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

class AssemblingGroups : public AssemblingTest {
protected:
    // Gives the names of the active groups when active is true and of the inactive ones otherwise,
    // in the order assemblingGroups returns them.
    QStringList names(bool active) {
        QStringList out;
        for (const AssemblingGroup& g : assemblingGroups(db(), active)) out << g.nama;
        return out;
    }
    // The message a call stops with; empty when it went through.
    static QString groupStop(const std::function<void()>& f) {
        try {
            f();
        } catch (const AppError& e) {
            return e.text();
        }
        return {};
    }
};

TEST_F(AssemblingGroups, TheCasesOfTheListsAndTheForm) {
    struct Case {
        const char* what;
        std::function<QString(Database&)> act;  // the message it stops with, if any
        QStringList active, inactive;
    };
    // Each case runs on an emptied group table and is checked against both lists. Its expected
    // stop message sits at the same index in stops below.
    const std::vector<Case> cases = {
        {"an empty name is refused",
         [](Database& d) { return groupStop([&] { addAssemblingGroup(d, QStringLiteral("   ")); }); },
         {},
         {}},
        {"a new group is active",
         [](Database& d) { return groupStop([&] { addAssemblingGroup(d, QStringLiteral("Parcel Lebaran")); }); },
         {"Parcel Lebaran"},
         {}},
        {"a name twice gives two groups",
         [](Database& d) {
             return groupStop([&] {
                 addAssemblingGroup(d, QStringLiteral("Parcel Lebaran"));
                 addAssemblingGroup(d, QStringLiteral("Parcel Lebaran"));
             });
         },
         {"Parcel Lebaran", "Parcel Lebaran"},
         {}},
        {"\" Tidak Aktif\" moves a renamed group to the inactive list",
         [](Database& d) {
             const int id = addAssemblingGroup(d, QStringLiteral("Parcel Lebaran"));
             addAssemblingGroup(d, QStringLiteral("Paket Sembako"));
             // The true flag marks the renamed group inactive, while the other group stays active.
             return groupStop([&] { updateAssemblingGroup(d, id, QStringLiteral("Parcel Natal"), true); });
         },
         {"Paket Sembako"},
         {"Parcel Natal"}},
        {"activation moves it back",
         [](Database& d) {
             const int id = addAssemblingGroup(d, QStringLiteral("Parcel Lebaran"));
             // Made inactive first so there is something to activate.
             updateAssemblingGroup(d, id, QStringLiteral("Parcel Lebaran"), true);
             return groupStop([&] { activateAssemblingGroup(d, id); });
         },
         {"Parcel Lebaran"},
         {}},
        {"activating a group that is not inactive says there is none",
         [](Database& d) {
             const int id = addAssemblingGroup(d, QStringLiteral("Parcel Lebaran"));
             // The group is still active, so activation finds no inactive group with this id.
             return groupStop([&] { activateAssemblingGroup(d, id); });
         },
         {"Parcel Lebaran"},
         {}},
        {"an edit of a group no longer on file",
         [](Database& d) { return groupStop([&] { updateAssemblingGroup(d, 999, QStringLiteral("X"), false); }); },
         {},
         {}},
    };
    // Holds one message per case, in the cases' order, where an empty string means the call went
    // through. A new case needs an entry here too.
    const std::vector<QString> stops = {QStringLiteral("Data masih kosong, silahkan dilengkapi terlebih dahulu !"),
                                        {},
                                        {},
                                        {},
                                        {},
                                        QStringLiteral("Tidak ada data !"),
                                        QStringLiteral("Proses update data tidak berhasil!")};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Clears the groups so that no case sees another's.
        db().exec(QStringLiteral("DELETE FROM gassembling"));
        EXPECT_EQ(cases[i].act(db()), stops[i]);
        EXPECT_EQ(names(true), cases[i].active);
        EXPECT_EQ(names(false), cases[i].inactive);
    }
}

// The lists run by id, whatever the names.
TEST_F(AssemblingGroups, TheListsFollowTheIds) {
    const int a = addAssemblingGroup(db(), QStringLiteral("Zaitun"));
    const int b = addAssemblingGroup(db(), QStringLiteral("Apel"));
    const int c = addAssemblingGroup(db(), QStringLiteral("Mangga"));
    // Making Apel (b) inactive leaves a and c active, listed by id as Zaitun then Mangga, not
    // alphabetically.
    updateAssemblingGroup(db(), b, QStringLiteral("Apel"), true);
    const std::vector<AssemblingGroup> active = assemblingGroups(db(), true);
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0].id, a);
    EXPECT_EQ(active[1].id, c);
    EXPECT_EQ(names(true), (QStringList{"Zaitun", "Mangga"}));
    // activeAssemblingGroups gives the same active names in the same order.
    EXPECT_EQ(activeAssemblingGroups(db()), (QStringList{"Zaitun", "Mangga"}));
}

// An assembling names its group by name: a rename leaves it as saved.
TEST_F(AssemblingGroups, ARenameLeavesTheSavedAssemblings) {
    const int id = addAssemblingGroup(db(), QStringLiteral("Parcel Lebaran"));
    // The fixture's parcel carries the group "Parcel Lebaran", the group's name at the time of the
    // save.
    const SavedAssembling saved = saveAssembling(db(), parcel(2, {material("M1", 2)}));
    // The rename keeps the group active (false), so it shows as the only active name.
    updateAssemblingGroup(db(), id, QStringLiteral("Parcel Idul Fitri"), false);
    // group is quoted in the query because it is an SQL keyword.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT \"group\" FROM hproduksi WHERE nomor = ?"), {saved.nomor}).toString(),
              QStringLiteral("Parcel Lebaran"));
    EXPECT_EQ(names(true), (QStringList{"Parcel Idul Fitri"}));
}

// A name with a quote is data.
TEST_F(AssemblingGroups, AQuoteInANameIsKept) {
    addAssemblingGroup(db(), QStringLiteral("Parcel 'Istimewa'"));
    // The quotes come back unchanged in the stored name.
    EXPECT_EQ(names(true), (QStringList{"Parcel 'Istimewa'"}));
}

}  // namespace
