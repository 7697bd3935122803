/*
 * Builds a SQLite database file from SQL scripts. build opens a temporary file beside the target,
 * fill wraps all scripts in one transaction, and runScript feeds each script to sqlite3_prepare_v2
 * one statement at a time, moving through the text by the tail pointer. Errors travel back as text
 * in the caller's error argument, and the first failure stops everything. The temporary replaces
 * the target only after a successful close; on any failure it is removed instead, so the target
 * changes only when a build succeeds.
 */
#include "SqlDb.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace sqldb {
namespace {

bool readText(const fs::path& file, std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    // An empty file still gives true with empty text; false comes only from a failed open or a
    // stream that went bad while reading.
    return !in.bad();
}

int lineAt(const std::string& text, const char* pos)
{
    // Counts the newlines before pos, so a statement on the first line gives 1, and one after two
    // newlines gives 3.
    return 1 + static_cast<int>(std::count(text.data(), pos, '\n'));
}

const char* skipSpace(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    return p;
}

// Executes every statement of one script; a statement that fails names its script and line.
bool runScript(sqlite3* db, const fs::path& file, std::string& error)
{
    std::string sql;
    if (!readText(file, sql)) {
        error = file.string() + ": Datei nicht lesbar";
        return false;
    }
    // A NUL byte would end the C string handed to SQLite and silently drop the rest of the script,
    // so such files are refused.
    if (sql.find('\0') != std::string::npos) {
        error = file.string() + ": keine Textdatei";
        return false;
    }
    const char* rest = sql.c_str();
    while (*skipSpace(rest)) {
        const char* start = skipSpace(rest);
        sqlite3_stmt* stmt = nullptr;
        // rest is moved past the prepared statement, so the loop walks the script statement by
        // statement; start is kept for the line number in messages.
        if (sqlite3_prepare_v2(db, start, -1, &stmt, &rest) != SQLITE_OK) {
            error = file.string() + ":" + std::to_string(lineAt(sql, start)) + ": " + sqlite3_errmsg(db);
            return false;
        }
        if (!stmt) break; // only comments left
        int rc;
        // Rows a statement returns are stepped through and thrown away; only the final result code
        // counts.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) {
            error = file.string() + ":" + std::to_string(lineAt(sql, start)) + ": " + sqlite3_errmsg(db);
            return false;
        }
    }
    return true;
}

bool exec(sqlite3* db, const char* sql, std::string& error)
{
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    error = msg ? msg : "SQLite-Fehler";
    sqlite3_free(msg);
    return false;
}

bool fill(sqlite3* db, const std::vector<fs::path>& scripts, std::string& error)
{
    // All scripts share one transaction; if one fails, COMMIT is never reached and the work is
    // lost with the temporary file.
    if (!exec(db, "PRAGMA journal_mode=MEMORY; BEGIN", error)) return false;
    for (const auto& s : scripts)
        if (!runScript(db, s, error)) return false;
    return exec(db, "COMMIT", error);
}

} // namespace

bool build(const fs::path& out, const std::vector<fs::path>& scripts, std::string& error)
{
    if (scripts.empty()) {
        error = out.string() + ": keine SQL-Skripte angegeben";
        return false;
    }
    std::error_code ec;
    const fs::path folder = out.has_parent_path() ? out.parent_path() : fs::path(".");
    fs::create_directories(folder, ec);
    // A dot-prefixed name in the target's folder, e.g. data/a.db gives data/.a.db.tmp, so the
    // rename stays in one folder.
    const fs::path tmp = folder / ("." + out.filename().string() + ".tmp");
    fs::remove(tmp, ec);

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(tmp.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool ok = rc == SQLITE_OK;
    if (!ok) error = tmp.string() + ": " + (db ? sqlite3_errmsg(db) : "kann nicht angelegt werden");
    if (ok) ok = fill(db, scripts, error);
    // Close runs even after a failed open, because SQLite can hand back a handle then. A close
    // error is reported only when nothing failed before, so the first message is kept.
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        error = tmp.string() + ": kann nicht geschlossen werden";
        ok = false;
    }
    if (ok) {
        fs::rename(tmp, out, ec);
        if (ec) {
            error = out.string() + ": kann nicht ersetzt werden (" + ec.message() + ")";
            ok = false;
        }
    }
    if (!ok) fs::remove(tmp, ec);
    return ok;
}

} // namespace sqldb
