#pragma once
// Another program holding a database file, as sqlite3 does with an open transaction: a connection
// of its own that took the file's lock, let go when the object ends or when freigeben() is called.
// "EXCLUSIVE": no one else reads or writes; "IMMEDIATE": others read but no one else writes.
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"

#include <string>

namespace testsupport {

class AnderesProgrammHaelt {
public:
    explicit AnderesProgrammHaelt(const std::string& pfad, const std::string& art = "EXCLUSIVE") : con_(pfad)
    {
        con_.setBusyTimeout(0);
        con_.execute("BEGIN " + art);
        // A deferred lock is taken by the first read.
        con_.queryValue("SELECT count(*) FROM sqlite_master");
    }
    ~AnderesProgrammHaelt() { freigeben(); }
    AnderesProgrammHaelt(const AnderesProgrammHaelt&) = delete;
    AnderesProgrammHaelt& operator=(const AnderesProgrammHaelt&) = delete;

    void freigeben()
    {
        if (con_.isOpen()) TryStep::run([&] { con_.execute("ROLLBACK"); });
        con_.close();
    }

private:
    platform::db::Connection con_;
};

} // namespace testsupport
