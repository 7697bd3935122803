#include "platform/db/Session.h"

#include "platform/common/TalvError.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

namespace platform::db {
namespace {

namespace fs = std::filesystem;

// The source name carried by every TalvError raised here.
constexpr const char* kQuelle = "platform::db";
// Idle prepared statements kept; the least recently used beyond these is finalised.
constexpr std::size_t kIdleStatements = 100;

bool isAscii(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The key under which SQLite's NOCASE finds a name: ASCII letters folded, others as they are.
std::string asciiUpper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

std::vector<ColumnInfo> readColumns(const Session& session, const std::string& table, const std::string& schema)
{
    Statement st(session, "PRAGMA " + quoteName(schema) + ".table_info(" + quoteName(table) + ")");
    std::vector<ColumnInfo> cols;
    while (st.step()) {
        ColumnInfo c;
        c.name = st.column(1).toText();
        c.declaredType = st.column(2).toText();
        c.affinity = affinityOf(c.declaredType);
        c.notNull = st.column(3).toInt() != 0;
        c.primaryKey = st.column(5).toInt() != 0;
        cols.push_back(std::move(c));
    }
    return cols;
}

} // namespace

Session::Session(sqlite3* db, std::string path, bool readOnly)
    : db_(db), path_(std::move(path)), readOnly_(readOnly)
{
}

Session::~Session()
{
    close();
}

sqlite3* Session::db() const
{
    if (!db_) failWith("Die Verbindung zur Datenbank '" + path_ + "' ist geschlossen.");
    return db_;
}

// Idle statements are finalised before the handle is closed. Setting db_ to null makes db() raise
// and makes later returned statements be finalised rather than kept.
void Session::close()
{
    finalizeIdle();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Session::failWith(const std::string& description) const
{
    throw TalvError(TalvErrorNr::Datenbank, description, kQuelle);
}

void Session::fail(int rc, const std::string& sql) const
{
    const std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const std::string inSql = sql.empty() ? std::string() : " (SQL: " + sql + ")";
    // The user's situations (the file held, write-protected, damaged, its disk full or failing)
    // are no fault of the program: each text names the file by its name, says what to do, and
    // carries no SQL or English of SQLite's; its number tells callers which it is.
    const std::string datei = "'" + fs::path(path_).filename().string() + "'";
    // The low byte is the primary result code, so extended codes such as SQLITE_IOERR_READ land in
    // the SQLITE_IOERR case.
    switch (rc & 0xff) {
    case SQLITE_READONLY:
        throw TalvError(TalvErrorNr::DatenbankSchreibgeschuetzt,
                        "Die Datenbank " + datei + " ist schreibgeschützt: Talvenor kann nichts in sie schreiben. "
                        "Machen Sie die Datei beschreibbar und versuchen Sie es dann erneut.", kQuelle);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw TalvError(TalvErrorNr::DatenbankBelegt,
                        "Die Datenbank " + datei + " ist gesperrt: Ein anderes Programm benutzt sie gerade. Schließen "
                        "Sie das andere Programm oder warten Sie, bis es fertig ist, und versuchen Sie es dann erneut.", kQuelle);
    case SQLITE_FULL:
        throw TalvError(TalvErrorNr::DatenbankVoll,
                        "Auf dem Datenträger ist kein Platz mehr für die Datenbank " + datei + ": Talvenor konnte nichts in sie "
                        "schreiben. Schaffen Sie Platz auf dem Datenträger, etwa indem Sie nicht mehr benötigte Dateien "
                        "löschen, und versuchen Sie es dann erneut.", kQuelle);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw TalvError(TalvErrorNr::DatenbankBeschaedigt,
                        "Die Datenbank " + datei + " ist beschädigt: Talvenor kann sie nicht lesen. Beenden Sie Talvenor, "
                        "ersetzen Sie die Datei durch eine Sicherungskopie und starten Sie Talvenor dann erneut.", kQuelle);
    case SQLITE_IOERR:
        throw TalvError(TalvErrorNr::DatenbankDatentraeger,
                        "Die Datenbank " + datei + " konnte nicht gelesen oder geschrieben werden: Der Datenträger meldet einen "
                        "Fehler. Prüfen Sie den Datenträger (bei einem Netzlaufwerk die Verbindung) und versuchen Sie es dann "
                        "erneut.", kQuelle);
    // Only the cases not listed above carry SQLite's own message and the SQL.
    default:
        failWith("Datenbankfehler in '" + path_ + "': " + detail + inSql);
    }
}

void Session::exec(const std::string& sql) const
{
    char* msg = nullptr;
    int rc = sqlite3_exec(db(), sql.c_str(), nullptr, nullptr, &msg);
    // The message from sqlite3_exec is freed unread; fail takes its detail from sqlite3_errmsg
    // instead.
    sqlite3_free(msg);
    if (rc != SQLITE_OK) fail(rc, sql);
}

std::vector<std::string> Session::tableNames(const std::string& schema) const
{
    // For "main" the cached names are returned; attached schemas are asked on every call. The
    // escaped underscore in LIKE leaves out only names that begin with "sqlite_".
    if (schema == "main") return known().order;
    Statement st(*this, "SELECT name FROM " + quoteName(schema) +
                            ".sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                            "ORDER BY rowid");
    std::vector<std::string> names;
    while (st.step()) names.push_back(st.column(0).toText());
    return names;
}

std::optional<std::string> Session::findTable(const std::string& name, const std::string& schema) const
{
    if (schema == "main") {
        const Known& k = known();
        // SQLite's NOCASE folds ASCII letters; other letters (umlauts) take the full walk below.
        if (auto it = k.byName.find(asciiUpper(name)); it != k.byName.end()) return k.order[it->second];
        // A miss on an ASCII name is final, because the key already folds every letter it can
        // contain.
        if (isAscii(name)) return std::nullopt;
        for (const std::string& t : k.order)
            if (sameName(t, name)) return t;
        return std::nullopt;
    }
    {
        Statement st(*this, "SELECT name FROM " + quoteName(schema) +
                                ".sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE");
        st.bind({Value(name)});
        // NOCASE folds only ASCII letters, so a name with umlauts that differs in case can still
        // miss here and is left to the sameName walk below.
        if (st.step()) return st.column(0).toText();
    }
    if (isAscii(name)) return std::nullopt;
    for (const std::string& t : tableNames(schema))
        if (sameName(t, name)) return t;
    return std::nullopt;
}

std::vector<ColumnInfo> Session::columns(const std::string& table, const std::string& schema) const
{
    if (schema != "main") return readColumns(*this, table, schema);
    const Known& k = known();
    const auto it = k.byName.find(asciiUpper(table));
    if (it == k.byName.end()) return readColumns(*this, table, schema); // sqlite_ tables: asked each time
    // The cached columns are read lazily by knownTable and returned as a copy.
    return *knownTable(k.order[it->second]).columns;
}

std::optional<ColumnInfo> Session::column(const std::string& table, const std::string& name) const
{
    const Known& k = known();
    const auto it = k.byName.find(asciiUpper(table));
    if (it == k.byName.end()) return std::nullopt;
    const Table& t = knownTable(k.order[it->second]);
    // byFoldedName keeps the first column of each folded name, so of two columns that differ only
    // in case the earlier one is found.
    const auto c = t.byFoldedName.find(foldName(name));
    if (c == t.byFoldedName.end()) return std::nullopt;
    return (*t.columns)[c->second];
}

std::string Session::tableSql(const std::string& table, const std::string& schema) const
{
    Statement st(*this, "SELECT sql FROM " + quoteName(schema) +
                            ".sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    st.bind({Value(table)});
    return st.step() ? st.column(0).toText() : std::string();
}

// ---- what is kept between calls -------------------------------------------------------------

void Session::holdSchema(bool held) const
{
    // Clearing checkedWhileHeld_ makes the next known() check the schema version once, whether
    // holding starts or ends.
    held_ = held;
    checkedWhileHeld_ = false;
}

const Session::Known& Session::known() const
{
    if (known_ && checkedWhileHeld_) return *known_;
    // When not held this stays false, so every call checks the version again.
    checkedWhileHeld_ = held_;
    std::int64_t version = 0;
    {
        Statement st(*this, "PRAGMA schema_version");
        if (st.step()) version = st.column(0).toInt();
    }
    // Same version as when gathered, e.g. 7 and 7: the cache still holds. A change by another
    // program, 7 to 8, rebuilds it. forgetSchema also clears checkedWhileHeld_, so the call after
    // a rebuild checks once more.
    if (known_ && version == knownVersion_) return *known_;
    forgetSchema();
    Known k;
    Statement st(*this, "SELECT name FROM main.sqlite_master WHERE type IN ('table','view') AND name NOT LIKE "
                        "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
    while (st.step()) {
        std::string name = st.column(0).toText();
        // Indexes into order and tables are the same. emplace keeps the first of two names with
        // the same ASCII-uppercased key.
        k.byName.emplace(asciiUpper(name), k.order.size());
        k.tables.push_back({name, std::nullopt, {}});
        k.order.push_back(std::move(name));
    }
    known_ = std::move(k);
    knownVersion_ = version;
    return *known_;
}

Session::Table& Session::knownTable(const std::string& stored) const
{
    // at() requires a name present in the cache, which callers take from order. Columns are read
    // on first use only and kept until the schema is forgotten.
    Table& t = known_->tables[known_->byName.at(asciiUpper(stored))];
    if (!t.columns) {
        t.columns = readColumns(*this, t.name, "main");
        for (std::size_t i = 0; i < t.columns->size(); ++i) t.byFoldedName.emplace(foldName((*t.columns)[i].name), i);
    }
    return t;
}

void Session::forgetSchema() const
{
    // knownVersion_ of -1 matches no real version. Raising generation_ makes statements taken out
    // before this be finalised when they are returned.
    checkedWhileHeld_ = false;
    known_.reset();
    knownVersion_ = -1;
    ++generation_;
    finalizeIdle();
}

void Session::finalizeIdle() const
{
    for (auto& [sql, stmt] : idle_) sqlite3_finalize(stmt);
    idle_.clear();
    idleBySql_.clear();
}

sqlite3_stmt* Session::takeStatement(const std::string& sql, std::uint64_t& generation) const
{
    // The current generation is handed out even on a miss, so a freshly prepared statement is
    // judged against it on return.
    generation = generation_;
    const auto it = idleBySql_.find(sql);
    if (it == idleBySql_.end()) return nullptr;
    sqlite3_stmt* stmt = it->second->second;
    // Removing the statement from the idle list means one prepared statement is never handed to
    // two users at once.
    idle_.erase(it->second);
    idleBySql_.erase(it);
    return stmt;
}

void Session::returnStatement(const std::string& sql, sqlite3_stmt* stmt, std::uint64_t generation) const noexcept
{
    if (!stmt) return;
    // Reset and cleared bindings make the statement ready for its next user without old
    // parameters.
    sqlite3_reset(stmt); // its result is the statement's last failure, already reported
    sqlite3_clear_bindings(stmt);
    // A second statement of the same SQL, from two users at once, is finalised rather than kept,
    // since idleBySql_ holds one per SQL.
    if (!db_ || generation != generation_ || idleBySql_.count(sql)) {
        sqlite3_finalize(stmt);
        return;
    }
    try {
        idle_.emplace_front(sql, stmt);
    } catch (...) {
        sqlite3_finalize(stmt); // no room to keep it: it is prepared again when next needed
        return;
    }
    try {
        idleBySql_.emplace(sql, idle_.begin());
    } catch (...) {
        idle_.pop_front();
        sqlite3_finalize(stmt);
        return;
    }
    // The least recently returned statement at the back is dropped once the list exceeds
    // kIdleStatements.
    if (idle_.size() > kIdleStatements) {
        idleBySql_.erase(idle_.back().first);
        sqlite3_finalize(idle_.back().second);
        idle_.pop_back();
    }
}

} // namespace platform::db
