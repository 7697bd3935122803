/*
 * Opens an SQLite database file and runs the program's Jet-style SQL on it. Every statement goes
 * through jet::translate first: plain SQL runs as a Statement on the shared Session, while SELECT
 * INTO and ALTER COLUMN are rebuilt from several statements inside one savepoint. A statement that
 * changes the schema makes the Session forget its schema knowledge afterwards, and kept queries
 * are tagged with the schema generation. A scope opened by openScope puts off the case-free
 * indexes asked for meanwhile until closeScope commits. backupTo writes a serialized image through
 * replaceFile.
 */
#include "platform/db/Connection.h"

#include "platform/common/PathResolver.h"
#include "platform/common/ErrorText.h"
#include "platform/common/ReadRegularFile.h"
#include "platform/common/ReplaceFile.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "platform/db/JetSql.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

namespace fs = std::filesystem;

namespace platform::db {
namespace {

constexpr const char* kQuelle = "platform::db::Connection";
// The schema name under which SELECT INTO attaches a source database that is another file;
// selectInto detaches it again on success and on failure alike.
constexpr const char* kSourceSchema = "talv_quelle";
// Translated queries kept per connection; when full, the list starts again.
constexpr std::size_t kTranslatedQueries = 200;

// Every failure here is a TalvError with this file's source, so Fehlertext names
// platform::db::Connection.
[[noreturn]] void fail(std::int64_t number, const std::string& description)
{
    throw TalvError(number, description, kQuelle);
}

// A file or folder without any write permission counts as read-only even for the superuser, as a
// file with the read-only attribute does on Windows (and as the settings files do).
bool mayWrite(const std::string& path)
{
    std::error_code ec;
    const auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const fs::file_status st = fs::status(path, ec);
    // Both tests must pass: some write bit in the permissions, and access(W_OK) for this user. A
    // path that cannot be examined counts as not writable.
    return !ec && (st.permissions() & anyWrite) != fs::perms::none && ::access(path.c_str(), W_OK) == 0;
}

// The file and its folder, which takes the journal of every change.
bool writable(const std::string& file)
{
    // A bare name such as "a.db" has an empty parent, so the current folder is tested instead.
    const fs::path folder = fs::path(file).parent_path();
    return mayWrite(file) && mayWrite(folder.empty() ? "." : folder.string());
}

bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    // equivalent compares the files themselves, so two spellings of one file or a link to it
    // match. A missing file sets ec and yields false instead of throwing.
    return fs::equivalent(a, b, ec);
}

bool hasWord(const std::string& sql, const char* word)
{
    // Only whole word tokens are compared, by sameName, so a word such as JOINED is no JOIN.
    for (const auto& t : jet::tokenize(sql))
        if (t.kind == jet::Token::Kind::Word && sameName(t.text, word)) return true;
    return false;
}

// Runs `work` inside a savepoint: all of it takes effect, or none of it.
template <typename Work>
auto atomically(Session& session, const char* name, Work work)
{
    // Savepoints nest, so this works inside an open transaction or scope as well as on its own; on
    // its own, the outermost savepoint begins a transaction and its RELEASE commits it.
    session.exec(std::string("SAVEPOINT ") + name);
    try {
        auto result = work();
        session.exec(std::string("RELEASE ") + name);
        return result;
    } catch (...) {
        try {
            // ROLLBACK TO undoes the work but leaves the savepoint open; the RELEASE then closes
            // it, so a surrounding transaction goes on without the work.
            session.exec(std::string("ROLLBACK TO ") + name);
            session.exec(std::string("RELEASE ") + name);
        } catch (...) {
            // the first failure is the one to report
        }
        throw;
    }
}

// Forgets the session's schema knowledge when it ends, however the work in between ends: the
// schema may have changed even where a statement failed part way.
struct ForgetSchemaAfter {
    const Session& session;
    // False leaves the schema knowledge untouched, for statements that jet::translate reports as
    // not changing the schema.
    bool active;
    ~ForgetSchemaAfter()
    {
        if (active) session.forgetSchema();
    }
};

std::string caseFreeIndexName(const std::string& table, const std::string& column)
{
    // Table Artikel and column Nr give talv_nocase_Artikel_Nr. The name is built the same way
    // where the index is made and where it is dropped.
    return "talv_nocase_" + table + "_" + column;
}

} // namespace

void checkDatabaseFile(const std::string& file)
{
    std::error_code ec;
    // With ec, a path that cannot be examined also counts as not found.
    if (!fs::exists(file, ec)) fail(TalvErrorNr::DateiNichtGefunden, "Die Datenbank '" + file + "' wurde nicht gefunden.");
    if (fs::is_directory(file, ec))
        fail(TalvErrorNr::Datenbank, "'" + file + "' ist ein Ordner und keine Datenbank.");
    // A pipe would keep the open waiting for good, a device never end.
    const platform::ReadResult kopf = platform::readRegularFile(file, 32, platform::BeyondBound::Cut);
    // Only the first 32 bytes are read, cut beyond that; the reader's own reason is appended to
    // the message.
    if (!kopf) fail(TalvErrorNr::Datenbank, "Die Datenbank '" + file + "' kann nicht gelesen werden. " + kopf.reason);
    const char* header = kopf.bytes.data();
    const std::size_t got = kopf.bytes.size();
    // The constructor never reaches this for an empty file in Create mode: there the file counts
    // as fresh and skips this check.
    if (got == 0) fail(TalvErrorNr::Datenbank, "Die Datei '" + file + "' ist leer und keine SQLite-Datenbank.");
    // Access files carry their 15-byte format name from byte 4 on. Testing for it before the
    // SQLite header gives them a message of their own.
    if (got >= 19 && (std::memcmp(header + 4, "Standard Jet DB", 15) == 0 ||
                      std::memcmp(header + 4, "Standard ACE DB", 15) == 0))
        fail(TalvErrorNr::Datenbank, "Die Datei '" + file + "' ist eine Access-Datenbank. Das Programm liest nur "
                                     "SQLite-Datenbanken; die Datei kann nicht geöffnet werden.");
    // The SQLite header is these 16 bytes, its final zero included; a file shorter than that
    // cannot have it.
    if (got < 16 || std::memcmp(header, "SQLite format 3\0", 16) != 0)
        fail(TalvErrorNr::Datenbank, "Die Datei '" + file + "' ist keine SQLite-Datenbank und kann nicht geöffnet werden.");
}

Connection::Connection(const std::string& path, OpenMode mode) : path_(platform::resolvePath(path))
{
    std::error_code ec;
    // In Create mode, a missing or zero-length file is fresh: it is opened read-write with
    // SQLITE_OPEN_CREATE and skips the header check. If file_size fails, it returns the largest
    // value, so the file counts as not fresh.
    const bool fresh = mode == OpenMode::Create && (!fs::exists(path_, ec) || fs::file_size(path_, ec) == 0);
    bool readOnly = false;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (!fresh) {
        checkDatabaseFile(path_);
        // An existing file opens read-only when asked to, or when the file or its folder cannot be
        // written, so a protected file still opens.
        readOnly = mode == OpenMode::ReadOnly || !writable(path_);
        flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The handle may exist even on failure. Its message is the more precise one, and the
        // handle is closed either way; closing a null handle does nothing.
        const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        fail(TalvErrorNr::Datenbank, "Die Datenbank '" + path_ + "' kann nicht geöffnet werden: " + msg);
    }
    sqlite3_extended_result_codes(db, 1);
    // makeIndexWithoutCase sets the timeout to zero for a moment and then back to busyTimeoutMs_,
    // so setBusyTimeout keeps both in step.
    sqlite3_busy_timeout(db, busyTimeoutMs_);
    session_ = std::make_shared<Session>(db, path_, readOnly);
    // Foreign key constraints are not enforced on this connection, alterColumn's drop and rebuild
    // included.
    session_->exec("PRAGMA foreign_keys = OFF");
    // Reading the schema now refuses a damaged file at once, with its name.
    session_->exec("SELECT count(*) FROM sqlite_master");
}

Connection::~Connection() = default;

std::shared_ptr<Connection> Connection::open(const std::string& path, OpenMode mode)
{
    // Failures come as TalvError from the constructor; a returned pointer is never null.
    return std::make_shared<Connection>(path, mode);
}

// Reports the Session's state, so it turns false after close().
bool Connection::isOpen() const { return session_ && session_->isOpen(); }
// Fixed at opening; a fresh file is never read-only.
bool Connection::isReadOnly() const { return session_->readOnly(); }

void Connection::close()
{
    // Recordsets made by query hold the same Session through its shared pointer.
    if (session_) session_->close();
}

std::int64_t Connection::totalChanges() const
{
    // Counts every row changed since opening; run takes the difference of two readings.
    return sqlite3_total_changes64(session_->db());
}

std::int64_t Connection::execute(const std::string& sql, const std::vector<Value>& params)
{
    // The Sql kind may still carry a table and column, which marks a column drop handled below.
    const jet::JetStatement s = jet::translate(sql);
    // Declared before the work, so its destructor forgets the schema however execute ends,
    // whenever the statement changes the schema.
    const ForgetSchemaAfter forget{*session_, s.changesSchema};
    switch (s.kind) {
    case jet::JetStatement::Kind::SelectInto: return selectInto(s, params);
    case jet::JetStatement::Kind::AlterColumn:
        // A parameter given with ALTER COLUMN is refused before anything runs.
        if (!params.empty()) fail(TalvErrorNr::Datenbank, "ALTER COLUMN nimmt keine Werte: " + sql);
        return alterColumn(s);
    case jet::JetStatement::Kind::Sql: break;
    }
    if (s.column.empty()) return run(s.sql, params);
    // SQLite refuses to drop an indexed column: the lookup index of the layer goes first.
    return atomically(*session_, "talv_spalte", [&] {
        // The index drop and the statement share one savepoint, so a failed column drop brings the
        // index back.
        dropIndexWithoutCase(s.table, s.column);
        return run(s.sql, params);
    });
}

std::int64_t Connection::run(const std::string& sql, const std::vector<Value>& params)
{
    // A difference of totals, not sqlite3_changes: a statement that changes no rows, such as
    // CREATE TABLE, gives 0 instead of the count left by an earlier INSERT, UPDATE or DELETE. Rows
    // changed by triggers count too.
    const std::int64_t before = totalChanges();
    Statement st(*session_, sql);
    st.bind(params);
    st.run();
    return totalChanges() - before;
}

Recordset Connection::query(const std::string& sql, const std::vector<Value>& params)
{
    // The Recordset gets the shared Session, so it keeps working on this handle; the text is
    // translated and cached by querySql.
    return Recordset::open(session_, querySql(sql), params);
}

Value Connection::queryValue(const std::string& sql, const std::vector<Value>& params)
{
    Statement st(*session_, querySql(sql));
    st.bind(params);
    // Only the first column of the first row is read; no row gives an empty Value.
    return st.step() ? st.column(0) : Value();
}

std::string Connection::querySql(const std::string& sql)
{
    // The translation depends on the text alone: the queries asked again are translated once.
    if (const auto it = translatedQueries_.find(sql); it != translatedQueries_.end()) return it->second;
    jet::JetStatement s = jet::translate(sql);
    // Only plain SQL can be a query: a SELECT INTO or ALTER COLUMN text is refused, not run.
    if (s.kind != jet::JetStatement::Kind::Sql)
        fail(TalvErrorNr::Datenbank, "Die Anweisung liefert keine Datensätze: " + sql);
    // No eviction order is kept: at 200 entries the whole cache is emptied and filled anew. Only
    // successful translations are stored.
    if (translatedQueries_.size() >= kTranslatedQueries) translatedQueries_.clear();
    translatedQueries_.emplace(sql, s.sql);
    return std::move(s.sql);
}

bool Connection::openScope(bool write)
{
    // Opens nothing when any transaction is already open (a scope, a savepoint, a plain BEGIN), or
    // when a write is asked of a read-only file; false then says this call opened nothing.
    if (inTransaction() || (write && isReadOnly())) return false;
    // BEGIN IMMEDIATE takes the write lock now, so a write scope waits for the busy timeout at its
    // start rather than part way. A read scope begins deferred.
    Statement(*session_, write ? "BEGIN IMMEDIATE" : "BEGIN").run();
    inScope_ = true;
    session_->holdSchema(true);
    return true;
}

void Connection::closeScope()
{
    session_->holdSchema(false);
    // If COMMIT throws, inScope_ stays true and the wished indexes stay queued; abandonScope
    // clears both.
    Statement(*session_, "COMMIT").run();
    inScope_ = false;
    // The list is taken out before the loop, and no transaction is open any more, so
    // indexWithoutCase makes each index instead of queueing it again.
    const auto wished = std::exchange(wishedIndexes_, {});
    for (const auto& [table, column] : wished) indexWithoutCase(table, column);
}

void Connection::abandonScope() noexcept
{
    session_->holdSchema(false);
    inScope_ = false;
    wishedIndexes_.clear(); // a call that failed asks for nothing
    // The rollback runs through TryStep, so a failing ROLLBACK goes to the default reporter and
    // nothing escapes the noexcept.
    TryStep::run([&] {
        if (isOpen() && inTransaction()) rollback();
    });
}

void Connection::indexWithoutCase(const std::string& table, const std::string& column)
{
    // The key joins table and column with a newline, e.g. "Kunden\nName". A read-only file gets no
    // index, and a pair already made is skipped.
    if (isReadOnly() || caseFreeIndexes_.count(table + '\n' + column)) return;
    // Inside a transaction, no index is made: a scope of this connection queues the wish for
    // closeScope, and any other transaction drops it.
    if (inTransaction()) {
        if (inScope_) wishedIndexes_.emplace_back(table, column);
        return;
    }
    // Marked before the attempt, so a failed creation is not tried again on this connection.
    caseFreeIndexes_.insert(table + '\n' + column);
    makeIndexWithoutCase(table, column);
}

void Connection::makeIndexWithoutCase(const std::string& table, const std::string& column)
{
    // Made at most once per connection, and never waited for: a file another program is writing
    // to is read through without the index rather than held up for the busy timeout.
    sqlite3_busy_timeout(session_->db(), 0);
    // TryStep keeps any failure, a busy file included, from the caller; queries simply go on
    // without the index.
    TryStep::run([&] {
        const ForgetSchemaAfter forget{*session_, true};
        session_->exec("CREATE INDEX IF NOT EXISTS " + quoteName(caseFreeIndexName(table, column)) + " ON " +
                       quoteName(table) + " (" + quoteName(column) + " COLLATE NOCASE)");
    });
    // Restores the timeout the connection had, as setBusyTimeout left it.
    sqlite3_busy_timeout(session_->db(), busyTimeoutMs_);
}

void Connection::dropIndexWithoutCase(const std::string& table, const std::string& column)
{
    const auto storedTable = session_->findTable(table);
    // An unknown table or column drops nothing.
    const auto storedColumn = storedTable ? session_->column(*storedTable, column) : std::nullopt;
    if (storedColumn)
        session_->exec("DROP INDEX IF EXISTS " + quoteName(caseFreeIndexName(*storedTable, storedColumn->name)));
}

std::int64_t Connection::selectInto(const jet::JetStatement& s, const std::vector<Value>& params)
{
    std::string schema = "main";
    std::string sourceFile = path_;
    // The source is attached only when it is another file; a source naming this very database is
    // read from main.
    const bool attach = !s.sourceFile.empty() && !sameFile(platform::resolvePath(s.sourceFile), path_);
    if (attach) {
        sourceFile = platform::resolvePath(s.sourceFile);
        // An attached file gets the same header check as an opened one, so a file that is not
        // SQLite is refused with its name.
        checkDatabaseFile(sourceFile);
        // The file name is bound as a value; the schema name is part of the text.
        Statement a(*session_, std::string("ATTACH DATABASE ? AS ") + kSourceSchema);
        a.bind({Value(sourceFile)});
        a.run();
        schema = kSourceSchema;
    }
    auto detach = [&] {
        if (attach) session_->exec(std::string("DETACH DATABASE ") + kSourceSchema);
    };
    try {
        const auto source = session_->findTable(s.source, schema);
        if (!source) fail(TalvErrorNr::Datenbank, "Die Tabelle '" + s.source + "' gibt es in der Datenbank '" + sourceFile + "' nicht.");
        // The target must be new in main: an existing table is never overwritten.
        if (session_->findTable(s.target)) fail(TalvErrorNr::Datenbank, "Die Tabelle '" + s.target + "' gibt es schon in der Datenbank '" + path_ + "'.");
        const std::string from = quoteName(schema) + "." + quoteName(*source) + (s.rest.empty() ? "" : " " + s.rest);
        const std::string createSql = session_->tableSql(*source, schema);
        // "SELECT * INTO" of one table keeps its column types and its autonumber, as the
        // databases always did; any other selection takes the types SQLite derives.
        const bool copyDefinition = s.columns == "*" && !createSql.empty() && !hasWord(s.rest, "JOIN");
        // SELECT * INTO B FROM A creates B from A's own CREATE statement, then copies the rows.
        // SELECT Nr, Name INTO B FROM A, or any selection with a JOIN, makes B by CREATE TABLE AS.
        // The savepoint removes B again if the copy fails.
        atomically(*session_, "talv_into", [&] {
            std::unique_ptr<Statement> st;
            if (copyDefinition) {
                session_->exec(jet::renameCreateTable(createSql, s.target));
                st = std::make_unique<Statement>(*session_, "INSERT INTO main." + quoteName(s.target) + " SELECT * FROM " + from);
            } else {
                st = std::make_unique<Statement>(*session_, "CREATE TABLE main." + quoteName(s.target) + " AS SELECT " +
                                                                s.columns + " FROM " + from);
            }
            st->bind(params);
            st->run();
            return 0;
        });
        // Detached only once the savepoint has ended, and before counting.
        detach();
        Statement rows(*session_, "SELECT count(*) FROM main." + quoteName(s.target));
        rows.step();
        return rows.column(0).toInt(); // the table is new: all its rows were copied now
    } catch (...) {
        try {
            detach();
        } catch (...) {
            // the first failure is the one to report
        }
        throw;
    }
}

std::int64_t Connection::alterColumn(const jet::JetStatement& s)
{
    // SQLite cannot change a column's type in place: the table is rebuilt with the new type,
    // its rows, indexes and autonumber counter kept.
    const auto table = session_->findTable(s.table);
    if (!table) fail(TalvErrorNr::Datenbank, "Die Tabelle '" + s.table + "' gibt es in der Datenbank '" + path_ + "' nicht.");
    // The new table is built beside the old one, e.g. Kunden through talv_umbau_Kunden, then
    // renamed to the stored name.
    const std::string rebuilt = "talv_umbau_" + *table;
    const std::string createSql = jet::retypeColumn(session_->tableSql(*table), rebuilt, s.column, s.columnType);

    std::vector<std::string> indexes;
    {
        // Indexes and triggers are read before the drop, which takes them away with the table.
        // Automatic indexes have no sql and come back with the new CREATE.
        Statement st(*session_, "SELECT sql FROM sqlite_master WHERE type IN ('index','trigger') AND tbl_name = ? "
                                "COLLATE NOCASE AND sql IS NOT NULL");
        st.bind({Value(*table)});
        while (st.step()) indexes.push_back(st.column(0).toText());
    }
    std::optional<std::int64_t> counter;
    {
        // sqlite_sequence exists only once some table has AUTOINCREMENT, so it is looked for
        // before it is read.
        Statement has(*session_, "SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'");
        if (has.step()) {
            Statement st(*session_, "SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE");
            st.bind({Value(*table)});
            if (st.step()) counter = st.column(0).toInt();
        }
    }
    // All the steps share one savepoint: a failure anywhere leaves the old table as it was.
    return atomically(*session_, "talv_umbau", [&] {
        session_->exec(createSql);
        // SELECT * copies by position, so this relies on the rebuilt table keeping the columns in
        // the same order.
        session_->exec("INSERT INTO " + quoteName(rebuilt) + " SELECT * FROM " + quoteName(*table));
        session_->exec("DROP TABLE " + quoteName(*table));
        session_->exec("ALTER TABLE " + quoteName(rebuilt) + " RENAME TO " + quoteName(*table));
        // Recreated after the rename, so each statement finds the table under its old name again.
        for (const std::string& sql : indexes) session_->exec(sql);
        if (counter) {
            // max keeps the counter from going back. Example: the highest kept Id is 7 and the old
            // counter 10; the copy leaves 7, max gives 10, so the next new row gets 11.
            Statement st(*session_, "UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?");
            st.bind({Value(*counter), Value(*table)});
            st.run();
        }
        return std::int64_t(0);
    });
}

std::int64_t Connection::lastInsertId() const { return sqlite3_last_insert_rowid(session_->db()); }
// Both read the handle's state, so they reflect the last statement on this connection, whoever ran
// it.
std::int64_t Connection::changes() const { return sqlite3_changes64(session_->db()); }

std::vector<std::string> Connection::tableNames() const { return session_->tableNames(); }
bool Connection::hasTable(const std::string& name) const { return session_->findTable(name).has_value(); }
std::optional<std::string> Connection::tableName(const std::string& name) const { return session_->findTable(name); }

std::vector<ColumnInfo> Connection::columns(const std::string& table) const
{
    const auto stored = session_->findTable(table);
    // An unknown table gives no columns instead of an error.
    return stored ? session_->columns(*stored) : std::vector<ColumnInfo>{};
}

std::vector<std::string> Connection::columnNames(const std::string& table) const
{
    std::vector<std::string> names;
    for (const ColumnInfo& c : columns(table)) names.push_back(c.name);
    return names;
}

std::optional<ColumnInfo> Connection::column(const std::string& table, const std::string& name) const
{
    const auto stored = session_->findTable(table);
    return stored ? session_->column(*stored, name) : std::nullopt;
}

const Connection::KeptQuery* Connection::keptQuery(const std::string& key) const
{
    const auto it = keptQueries_.find(key);
    // An entry counts only while the schema generation is the one it was kept under; after a
    // schema change it reads as absent but stays stored.
    if (it == keptQueries_.end() || it->second.generation != session_->schemaGeneration()) return nullptr;
    return &it->second.query;
}

void Connection::keepQuery(const std::string& key, KeptQuery query)
{
    // Bound at 200 entries like the translated queries, and emptied whole the same way.
    if (keptQueries_.size() >= kTranslatedQueries) keptQueries_.clear();
    keptQueries_.insert_or_assign(key, Kept{std::move(query), session_->schemaGeneration()});
}

void Connection::checkSchema() const { session_->findTable(""); }

void Connection::setBusyTimeout(int milliseconds)
{
    // Set on the handle and remembered, so makeIndexWithoutCase can restore it after its zero
    // wait.
    sqlite3_busy_timeout(session_->db(), milliseconds);
    busyTimeoutMs_ = milliseconds;
}

// A plain BEGIN is no scope: indexWithoutCase inside it drops its wish rather than queueing it.
void Connection::beginTransaction() { session_->exec("BEGIN"); }
void Connection::commit() { session_->exec("COMMIT"); }

void Connection::rollback()
{
    // What the transaction did to the schema is undone with it.
    const ForgetSchemaAfter forget{*session_, true};
    session_->exec("ROLLBACK");
}

// Autocommit is off while any transaction is open: a plain BEGIN, a scope, or an outermost
// savepoint.
bool Connection::inTransaction() const { return sqlite3_get_autocommit(session_->db()) == 0; }

void Connection::backupTo(const std::string& file) const
{
    const std::string target = platform::resolvePath(file);
    auto failed = [&](const std::string& why) {
        fail(TalvErrorNr::Datenbank, "Die Sicherungskopie '" + target + "' der Datenbank '" + path_ +
                                         "' kann nicht angelegt werden: " + why);
    };
    // SQLite hands over a consistent image of the database, which goes to the disk like every
    // other file the program writes.
    sqlite3_int64 size = 0;
    // With flags 0, serialize returns a copy in memory that sqlite3_free must release; the
    // unique_ptr does so on every path, the throwing ones included.
    const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> image(
        sqlite3_serialize(session_->db(), "main", &size, 0), &sqlite3_free);
    if (!image) failed(sqlite3_errmsg(session_->db()));
    // Written through a temporary file renamed over target, so an existing backup is only replaced
    // by a whole one; a write-protected target is refused.
    const auto ec = platform::replaceFile(
        target, std::string_view(reinterpret_cast<const char*>(image.get()), std::size_t(size)));
    if (ec) failed(platform::errorText(ec, platform::FileOperation::Write));
}

} // namespace platform::db
