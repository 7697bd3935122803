#pragma once
// A connection to one database file: the program's databases keep their names
// ("Auftragsdaten.mdb", …) and are SQLite 3 files inside. Opening checks the file first: a
// missing file is refused unless the caller asks for it to be created, and a file that is not
// SQLite (an Access file of an older installation, say) is refused with a message naming it.
// A file that cannot be written is opened read-only, and every write then fails with a clear
// error. Statements are the program's Jet SQL: execute and query translate what SQLite does not
// understand (see JetSql.h) and bind every "?" to a value; values are never joined into the text.
// Foreign keys are not enforced (the databases never declared any); a locked file is waited for
// up to the busy timeout (5 s unless set).
// The lists of tables and columns, the prepared statements and the translated queries are kept
// between calls; a change of the schema made through the connection (CREATE, ALTER, DROP,
// SELECT … INTO, a rollback) drops the lists and the statements, and so does one made elsewhere,
// which every schema question checks for.
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform::db {

class Session;
namespace jet { struct JetStatement; }

enum class OpenMode {
    Existing, // the file must exist; opened for writing where the file allows it
    ReadOnly, // the file must exist; never written
    Create,   // a missing (or empty) file becomes a new, empty database
};

class Connection {
public:
    // The path goes through platform::resolvePath (case-insensitive, "\" → "/").
    // Raises TalvError: 53 when the file is missing, 3000 when it is no SQLite database or
    // cannot be opened; the description names the file.
    explicit Connection(const std::string& path, OpenMode mode = OpenMode::Existing);
    // The same, held by a shared pointer as the program keeps its connections.
    static std::shared_ptr<Connection> open(const std::string& path, OpenMode mode = OpenMode::Existing);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The resolved path of the file.
    const std::string& path() const { return path_; }
    bool isOpen() const;
    bool isReadOnly() const;
    // Closes the file; recordsets still open on it fail from then on.
    void close();

    // Runs one statement; returns the number of rows it inserted, changed or deleted.
    std::int64_t execute(const std::string& sql, const std::vector<Value>& params = {});
    // Runs one query and loads its rows.
    Recordset query(const std::string& sql, const std::vector<Value>& params = {});
    // The first field of the query's first row; Empty when there is no row.
    Value queryValue(const std::string& sql, const std::vector<Value>& params = {});
    std::int64_t lastInsertId() const;
    // Rows changed by the most recent statement.
    std::int64_t changes() const;

    // Tables and views, as stored.
    std::vector<std::string> tableNames() const;
    // True when a table or view of that name exists, whatever the letter case.
    bool hasTable(const std::string& name) const;
    // The stored spelling of the table, if there is one.
    std::optional<std::string> tableName(const std::string& name) const;
    // Columns with their declared types, in table order (empty for an unknown table).
    std::vector<ColumnInfo> columns(const std::string& table) const;
    std::vector<std::string> columnNames(const std::string& table) const;
    // The column of that name, whatever the letter case.
    std::optional<ColumnInfo> column(const std::string& table, const std::string& name) const;

    // Runs `work` as one transaction of the file when none is open, so that the file is locked
    // and checked once for all its statements instead of once for each: reading() for work that
    // only reads, writing() for work that changes the file, which takes the write lock at once
    // (waiting for it up to the busy timeout) and keeps all or none of the changes. Within an
    // open transaction, and for writing() on a read-only file, `work` simply runs.
    template <typename Work>
    auto reading(Work&& work) -> decltype(work())
    {
        return inOneTransaction(false, work);
    }
    template <typename Work>
    auto writing(Work&& work) -> decltype(work())
    {
        return inOneTransaction(true, work);
    }

    // Lets SQLite answer `column = ? COLLATE NOCASE` on `table` (both as stored) from an index
    // instead of reading every row: the connection makes one (talv_nocase_<table>_<column>) the
    // first time it is asked, where the file can be written and no transaction of the caller is
    // open (asked for within reading() or writing(), it is made when that ends well); where it
    // cannot, nothing changes and the lookup reads the table through. The index goes again
    // before its column is dropped.
    void indexWithoutCase(const std::string& table, const std::string& column);

    // A query a caller worked out from the schema (names checked, the key's comparison chosen),
    // kept under the caller's key for as long as the schema is the one it was worked out under:
    // a change of the schema through this connection, or one found made elsewhere, drops it.
    // A change made elsewhere and not yet found shows as a failing statement, after which the
    // caller works the query out anew, checking the names.
    struct KeptQuery {
        std::string sql;
        bool numberKey = false; // the key is bound as a number
    };
    const KeptQuery* keptQuery(const std::string& key) const;
    void keepQuery(const std::string& key, KeptQuery query);
    // Finds a change of the schema made elsewhere now instead of at the next schema question.
    void checkSchema() const;

    void setBusyTimeout(int milliseconds);

    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // A consistent copy of the whole database in `file`, made while the connection stays open
    // (written through platform::replaceFile; an existing file is replaced, a write-protected
    // one is refused).
    void backupTo(const std::string& file) const;

private:
    template <typename Work>
    auto inOneTransaction(bool write, Work& work) -> decltype(work())
    {
        if (!openScope(write)) return work();
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                closeScope();
            } else {
                auto result = work();
                closeScope();
                return result;
            }
        } catch (...) {
            abandonScope();
            throw;
        }
    }
    bool openScope(bool write);
    void closeScope();
    void abandonScope() noexcept;

    void makeIndexWithoutCase(const std::string& table, const std::string& column);
    std::int64_t run(const std::string& sql, const std::vector<Value>& params);
    std::string querySql(const std::string& sql);
    std::int64_t selectInto(const jet::JetStatement& s, const std::vector<Value>& params);
    std::int64_t alterColumn(const jet::JetStatement& s);
    void dropIndexWithoutCase(const std::string& table, const std::string& column);
    std::int64_t totalChanges() const;

    std::string path_;
    std::shared_ptr<Session> session_;
    int busyTimeoutMs_ = 5000;
    std::unordered_set<std::string> caseFreeIndexes_; // "table\ncolumn" already asked for
    bool inScope_ = false; // within reading() or writing()
    std::unordered_map<std::string, std::string> translatedQueries_; // Jet SQL → SQLite's
    std::vector<std::pair<std::string, std::string>> wishedIndexes_; // asked for within one
    struct Kept {
        KeptQuery query;
        std::uint64_t generation; // the session's schema generation it was worked out under
    };
    std::unordered_map<std::string, Kept> keptQueries_;
};

// Checks that `file` (already resolved) is a SQLite database; raises TalvError naming it when it
// is missing (53), empty, an Access file or anything else (3000).
void checkDatabaseFile(const std::string& file);

} // namespace platform::db
