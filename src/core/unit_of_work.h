#pragma once
// Every save runs inside one UnitOfWork: it begins a transaction, and unless
// commit() is reached the destructor rolls back everything the save wrote.
//
//   UnitOfWork work(db);
//   ... writes ...
//   work.commit();
//
// Units nest: an inner unit joins the outer transaction; an inner unit that
// ends without commit() makes the outer commit fail as well.
#include "core/database.h"

namespace bx {

class UnitOfWork {
public:
    explicit UnitOfWork(Database& db) : m_db(db) { m_db.begin(); }
    ~UnitOfWork() {
        if (!m_done) m_db.rollback();
    }
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    void commit() {
        m_done = true;
        m_db.commit();
    }
    Database& db() { return m_db; }

private:
    Database& m_db;
    bool m_done = false;
};

}  // namespace bx
