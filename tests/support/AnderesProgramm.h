#pragma once
// Another program holding a database file, as sqlite3 does with an open transaction: a connection
// of its own that took the file's lock, let go when the object ends or when freigeben() is called.
// "EXCLUSIVE": no one else reads or writes; "IMMEDIATE": others read but no one else writes.
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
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

// Tells when a connection of this process begins to wait for a database file another holds: SQLite
// waits by sleeping through the file-system layer its connections were opened with (the default
// one), whose sleep this object replaces while it lives, also for connections already open.
class WartenBemerken {
public:
    WartenBemerken() : vfs_(sqlite3_vfs_find(nullptr)), schlafen_(vfs_->xSleep)
    {
        aktuell() = this;
        vfs_->xSleep = &geschlafen;
    }
    ~WartenBemerken()
    {
        vfs_->xSleep = schlafen_;
        aktuell() = nullptr;
    }
    WartenBemerken(const WartenBemerken&) = delete;
    WartenBemerken& operator=(const WartenBemerken&) = delete;

    // Returns once a connection waits; false when none did within grenze (a guard against a hang).
    bool abwarten(std::chrono::seconds grenze = std::chrono::seconds(120))
    {
        std::unique_lock<std::mutex> sperre(m_);
        return cv_.wait_for(sperre, grenze, [&] { return wartet_; });
    }

private:
    static WartenBemerken*& aktuell()
    {
        static WartenBemerken* w = nullptr;
        return w;
    }
    static int geschlafen(sqlite3_vfs* vfs, int mikrosekunden)
    {
        WartenBemerken* w = aktuell();
        {
            std::lock_guard<std::mutex> sperre(w->m_);
            w->wartet_ = true;
        }
        w->cv_.notify_all();
        return w->schlafen_(vfs, mikrosekunden);
    }

    sqlite3_vfs* vfs_;
    int (*schlafen_)(sqlite3_vfs*, int);
    std::mutex m_;
    std::condition_variable cv_;
    bool wartet_ = false;
};

} // namespace testsupport
