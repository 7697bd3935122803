/*
 * Loads every row of a query into memory when it is opened or requeried, then moves a position
 * over those rows and reads their fields. Writing back is allowed only when all fields that come
 * from a table come from one table of the main database and the query can be rerun with SQLite's
 * row key in front. Edits stay pending: setValue changes the cached row and notes the changed
 * field, and storePending writes them with UPDATE … WHERE _rowid_ before any move, update or
 * requery. Deleted rows stay in rows_ marked as deleted, and moves and counts skip them.
 */
#include "platform/db/Recordset.h"

#include "platform/common/TalvError.h"
#include "platform/db/JetSql.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <unordered_map>

namespace platform::db {
namespace {

constexpr const char* kQuelle = "platform::db::Recordset";

[[noreturn]] void fail(std::int64_t number, const std::string& description)
{
    throw TalvError(number, description, kQuelle);
}

// The query with SQLite's row key as its first column, or "" when it cannot carry one.
std::string withRowKey(const std::string& sql)
{
    // Only a plain SELECT gets the key, because a key column would make every row of a DISTINCT
    // distinct. Example: "SELECT a FROM t" becomes "SELECT _rowid_ AS talv_rowid, a FROM t".
    auto t = jet::tokenize(sql);
    auto nextToken = [&](std::size_t i) {
        while (i < t.size() && (t[i].kind == jet::Token::Kind::Space || t[i].kind == jet::Token::Kind::Comment)) ++i;
        return i;
    };
    auto upperOf = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return s;
    };
    std::size_t select = nextToken(0);
    if (select >= t.size() || upperOf(t[select].text) != "SELECT") return {};
    std::size_t after = nextToken(select + 1);
    if (after < t.size() && upperOf(t[after].text) == "DISTINCT") return {};
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        out += t[i].text;
        // The key follows the SELECT keyword directly, so it becomes result column 0, which load
        // reads with an offset of one.
        if (i == select) out += " _rowid_ AS talv_rowid,";
    }
    return out;
}

} // namespace

Recordset::~Recordset()
{
    discardPending();
}

Recordset::Recordset(Recordset&& other) noexcept
{
    *this = std::move(other);
}

Recordset& Recordset::operator=(Recordset&& other) noexcept
{
    if (this == &other) return *this;
    // This object's own unsaved edit is undone before its state is overwritten.
    discardPending();
    session_ = std::move(other.session_);
    sql_ = std::move(other.sql_);
    params_ = std::move(other.params_);
    names_ = std::move(other.names_);
    origins_ = std::move(other.origins_);
    affinities_ = std::move(other.affinities_);
    table_ = std::move(other.table_);
    rows_ = std::move(other.rows_);
    pos_ = other.pos_;
    edit_ = std::exchange(other.edit_, Edit::None);
    changed_ = std::move(other.changed_);
    before_ = std::move(other.before_);
    posBeforeNew_ = other.posBeforeNew_;
    // The source is left without a session, so its destructor's discardPending does nothing.
    other.session_.reset();
    return *this;
}

Recordset Recordset::open(std::shared_ptr<Session> session, const std::string& sql, std::vector<Value> params)
{
    Recordset rs;
    rs.session_ = std::move(session);
    rs.sql_ = sql;
    rs.params_ = std::move(params);
    rs.load();
    return rs;
}

// Every row is fetched here, so later moves never touch the database. Changes made by others show
// only after requery.
void Recordset::load()
{
    names_.clear();
    origins_.clear();
    affinities_.clear();
    table_.clear();
    rows_.clear();
    edit_ = Edit::None;

    // Which table the fields come from decides whether the rows can be written back.
    std::string table;
    bool oneTable = true;
    {
        // The probe is only prepared to read column metadata: result names, source column and
        // source table. It is never stepped.
        Statement probe(*session_, sql_);
        for (int i = 0; i < probe.columnCount(); ++i) {
            names_.push_back(probe.columnName(i));
            origins_.push_back(probe.originColumn(i));
            const std::string t = probe.originTable(i);
            if (t.empty()) continue; // an expression: read-only itself, the other fields not
            // A field from an attached database, or from a second table, makes the whole set
            // read-only.
            if (probe.originSchema(i) != "main") oneTable = false;
            else if (table.empty()) table = t;
            else if (!sameName(table, t)) oneTable = false;
        }
        // A query made only of expressions has no table to write to.
        oneTable = oneTable && !table.empty();
    }
    std::string keyed = oneTable ? withRowKey(sql_) : std::string();
    std::unique_ptr<Statement> st;
    if (!keyed.empty()) {
        // A keyed query that fails to prepare does not fail the open. table_ is set only on
        // success, and the plain query runs instead.
        try {
            st = std::make_unique<Statement>(*session_, keyed);
            table_ = table;
        } catch (const TalvError&) {
            st.reset(); // a view, a join with one table's fields, a table without rowid: read-only
        }
    }
    if (!st) st = std::make_unique<Statement>(*session_, sql_);
    st->bind(params_);

    // When the set is updatable, result column 0 is the row key, so field i is read from column i
    // + 1.
    const int offset = updatable() ? 1 : 0;
    // Fields with no matching table column keep Blob, and forColumn then passes their values
    // through unchanged.
    affinities_.assign(names_.size(), Affinity::Blob);
    if (updatable()) {
        // By folded name: a row of a wide table (a window position has some eighty columns) would
        // otherwise compare every field with every column.
        std::unordered_map<std::string, Affinity> nachName;
        for (const ColumnInfo& c : session_->columns(table_)) nachName.emplace(foldName(c.name), c.affinity);
        for (std::size_t i = 0; i < origins_.size(); ++i)
            if (const auto it = nachName.find(foldName(origins_[i])); it != nachName.end()) affinities_[i] = it->second;
    }
    while (st->step()) {
        Row r;
        if (offset) r.rowid = st->column(0).toInt();
        for (int i = 0; i < fieldCount(); ++i) r.values.push_back(st->column(i + offset));
        rows_.push_back(std::move(r));
    }
    pos_ = 0;
}

void Recordset::close()
{
    discardPending();
    session_.reset();
    names_.clear();
    origins_.clear();
    affinities_.clear();
    table_.clear();
    rows_.clear();
    pos_ = 0;
}

bool Recordset::eof() const
{
    return pos_ >= long(rows_.size()) || recordCount() == 0;
}

bool Recordset::bof() const
{
    return pos_ < 0 || recordCount() == 0;
}

std::size_t Recordset::recordCount() const
{
    return std::size_t(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return !r.deleted; }));
}

void Recordset::skipDeleted(int direction)
{
    while (pos_ >= 0 && pos_ < long(rows_.size()) && rows_[std::size_t(pos_)].deleted) pos_ += direction;
}

void Recordset::moveFirst()
{
    storePending();
    pos_ = 0;
    skipDeleted(+1);
}

void Recordset::moveLast()
{
    storePending();
    pos_ = long(rows_.size()) - 1;
    skipDeleted(-1);
    if (pos_ < 0) pos_ = long(rows_.size()); // nothing left: BOF and EOF
}

void Recordset::moveNext()
{
    if (eof()) fail(TalvErrorNr::Datenbank, "Der Datensatzzeiger steht schon hinter dem letzten Datensatz (EOF).");
    // The pending edit must be written while pos_ still points at its row, because storePending
    // finds that row through current(). A failed EOF check above leaves the edit pending.
    storePending();
    ++pos_;
    skipDeleted(+1);
}

void Recordset::movePrevious()
{
    if (bof()) fail(TalvErrorNr::Datenbank, "Der Datensatzzeiger steht schon vor dem ersten Datensatz (BOF).");
    storePending();
    --pos_;
    skipDeleted(-1);
}

bool Recordset::findNext(const std::function<bool(const Recordset&)>& matches)
{
    storePending();
    if (pos_ < 0) pos_ = 0;
    for (skipDeleted(+1); pos_ < long(rows_.size()); ++pos_, skipDeleted(+1))
        if (matches(*this)) return true;
    return false;
}

const std::string& Recordset::fieldName(int position) const
{
    checkField(position);
    return names_[std::size_t(position)];
}

int Recordset::fieldIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (sameName(names_[i], name)) return int(i);
    return -1;
}

int Recordset::position(const std::string& name) const
{
    int i = fieldIndex(name);
    if (i < 0) fail(TalvErrorNr::Datenbank, "Das Feld '" + name + "' gibt es in der Datensatzgruppe nicht.");
    return i;
}

void Recordset::checkField(int position) const
{
    if (position < 0 || position >= fieldCount())
        fail(TalvErrorNr::Datenbank, "Die Datensatzgruppe hat kein Feld an Position " + std::to_string(position) + ".");
}

const Recordset::Row& Recordset::current() const
{
    if (!isOpen()) fail(TalvErrorNr::Datenbank, "Die Datensatzgruppe ist geschlossen.");
    if (pos_ < 0 || pos_ >= long(rows_.size()) || rows_[std::size_t(pos_)].deleted)
        fail(TalvErrorNr::Datenbank,
             "Kein aktueller Datensatz: BOF oder EOF ist erreicht oder der Datensatz wurde gelöscht.");
    return rows_[std::size_t(pos_)];
}

Recordset::Row& Recordset::current()
{
    return const_cast<Row&>(static_cast<const Recordset*>(this)->current());
}

Value Recordset::value(int position) const
{
    checkField(position);
    return current().values[std::size_t(position)];
}

Value Recordset::value(const std::string& name) const
{
    return value(position(name));
}

void Recordset::requireUpdatable() const
{
    if (!isOpen()) fail(TalvErrorNr::Datenbank, "Die Datensatzgruppe ist geschlossen.");
    if (!updatable())
        fail(TalvErrorNr::Datenbank, "Die Datensatzgruppe kann nicht geändert werden (sie stammt nicht aus genau "
                                     "einer Tabelle): " + sql_);
}

// Only numeric columns convert text. Blank text becomes null, and text that is not a number raises
// Typunvertraeglich. Example: "42" for an Integer column gives the integer 42, "4.5" gives the
// double 4.5. The 9e15 bound keeps the integer path to whole numbers that a double holds exactly.
Value Recordset::forColumn(int position, const Value& v) const
{
    const Affinity a = affinities_[std::size_t(position)];
    if (v.isEmpty()) return Value::null();
    if (!isNumeric(a) || !v.isText()) return v;
    if (v.text().find_first_not_of(" \t") == std::string::npos) return Value::null();
    double d = 0;
    if (!parseNumber(v.text(), d))
        fail(TalvErrorNr::Typunvertraeglich, "Typen unverträglich: '" + v.text() + "' ist keine Zahl für das Feld '" +
                                                 names_[std::size_t(position)] + "'.");
    if (a == Affinity::Integer && d == std::floor(d) && std::fabs(d) < 9.0e15) return Value(std::int64_t(d));
    return Value(d);
}

void Recordset::setValue(int position, const Value& v)
{
    checkField(position);
    requireUpdatable();
    // A field without a source column is an expression, and there is no column to write it to.
    if (origins_[std::size_t(position)].empty())
        fail(TalvErrorNr::Datenbank, "Das Feld '" + names_[std::size_t(position)] + "' ist berechnet und kann nicht "
                                                                                     "geändert werden.");
    Row& row = current();
    const Value converted = forColumn(position, v);
    // before_ is saved only at the first change, so cancelUpdate returns to the values from before
    // the whole edit.
    if (edit_ == Edit::None) {
        before_ = row.values;
        edit_ = Edit::Changed;
    }
    row.values[std::size_t(position)] = converted;
    if (std::find(changed_.begin(), changed_.end(), position) == changed_.end()) changed_.push_back(position);
}

void Recordset::setValue(const std::string& name, const Value& v)
{
    setValue(position(name), v);
}

// Only fields with a source column are re-read by row key. Stored values then show the column's
// own conversions and any defaults. If the row is gone, the cached values stay as they are.
void Recordset::reloadRow(Row& row)
{
    std::string columns;
    std::vector<int> fields;
    for (int i = 0; i < fieldCount(); ++i) {
        if (origins_[std::size_t(i)].empty()) continue;
        columns += (columns.empty() ? "" : ", ") + quoteName(origins_[std::size_t(i)]);
        fields.push_back(i);
    }
    if (fields.empty()) return;
    Statement st(*session_, "SELECT " + columns + " FROM " + quoteName(table_) + " WHERE _rowid_ = ?");
    st.bind({Value(row.rowid)});
    if (!st.step()) return;
    for (std::size_t k = 0; k < fields.size(); ++k) row.values[std::size_t(fields[k])] = st.column(int(k));
}

void Recordset::storePending()
{
    // An UPDATE that throws below leaves edit_ and changed_ set, so the edit is still pending.
    if (edit_ == Edit::None) return;
    Row& row = current();
    if (!changed_.empty()) {
        std::string sets;
        std::vector<Value> params;
        for (int i : changed_) {
            sets += (sets.empty() ? "" : ", ") + quoteName(origins_[std::size_t(i)]) + " = ?";
            params.push_back(row.values[std::size_t(i)]);
        }
        params.push_back(Value(row.rowid));
        Statement st(*session_, "UPDATE " + quoteName(table_) + " SET " + sets + " WHERE _rowid_ = ?");
        st.bind(params);
        st.run();
    }
    edit_ = Edit::None;
    changed_.clear();
    before_.clear();
    // Also runs for a new row with no changed fields, and fills in what the database put into it.
    reloadRow(row);
}

void Recordset::update()
{
    storePending();
}

// The row is inserted at once with the table's defaults, so it already has a row key for the
// UPDATE in storePending. It is appended at the end, and the former position is kept for
// cancelUpdate.
void Recordset::addNew()
{
    requireUpdatable();
    storePending();
    Statement insert(*session_, "INSERT INTO " + quoteName(table_) + " DEFAULT VALUES");
    insert.run();
    Row row;
    row.rowid = sqlite3_last_insert_rowid(session_->db());
    row.values.assign(names_.size(), Value::null());
    reloadRow(row);
    posBeforeNew_ = pos_;
    rows_.push_back(std::move(row));
    pos_ = long(rows_.size()) - 1;
    edit_ = Edit::New;
    before_ = rows_.back().values;
}

void Recordset::cancelUpdate()
{
    if (edit_ == Edit::Changed) {
        current().values = before_;
    } else if (edit_ == Edit::New) {
        Statement del(*session_, "DELETE FROM " + quoteName(table_) + " WHERE _rowid_ = ?");
        // The row appended by addNew is the last one in rows_ while edit_ is New.
        del.bind({Value(rows_.back().rowid)});
        del.run();
        rows_.pop_back();
        pos_ = std::min(posBeforeNew_, long(rows_.size()));
    }
    edit_ = Edit::None;
    changed_.clear();
    before_.clear();
}

void Recordset::discardPending() noexcept
{
    // Without a session there is no connection to undo against.
    if (edit_ == Edit::None || !session_) return;
    try {
        cancelUpdate();
    } catch (...) {
        // The connection is gone or refuses the write; nothing of the edit was stored anyway.
        edit_ = Edit::None;
    }
}

// A pending change is dropped rather than written before the deletion. The row is only marked, so
// the other rows keep their positions. current() then fails until the next move.
void Recordset::deleteCurrent()
{
    requireUpdatable();
    if (edit_ == Edit::New) {
        cancelUpdate(); // the row was never stored: removing it is the deletion
        return;
    }
    if (edit_ == Edit::Changed) cancelUpdate();
    Row& row = current();
    Statement del(*session_, "DELETE FROM " + quoteName(table_) + " WHERE _rowid_ = ?");
    del.bind({Value(row.rowid)});
    del.run();
    row.deleted = true;
}

// Unlike close, which discards an unsaved edit, requery stores it first. load then resets the
// position to the first row.
void Recordset::requery()
{
    if (!isOpen()) fail(TalvErrorNr::Datenbank, "Die Datensatzgruppe ist geschlossen.");
    storePending();
    load();
}

} // namespace platform::db
