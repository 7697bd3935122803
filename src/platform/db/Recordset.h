#pragma once
// The rows of one query, loaded when it runs, with a current row that is moved through them
// (first, next, previous, last; BOF before the first, EOF after the last), fields read by name
// (without regard to case) or by position, and — when every field comes from one table —
// editing that writes straight back to that table:
//   - setValue changes a field of the current row; update() stores the changes of the row, and
//     moving to another row stores them too; cancelUpdate() drops them.
//   - addNew() appends a row at once with the table's defaults, so its autonumber ID can be read
//     before anything is set (columns declared NOT NULL therefore need a default); the row
//     becomes current, and update() stores what was set. A new row that was never stored
//     (cancelUpdate, close, or the recordset's end) is removed again.
//   - deleteCurrent() deletes the current row from the table; it stays current, marked deleted,
//     until the next move, and moves pass over it.
// Rows are written back by SQLite's row key (the rowid, which is the autonumber ID of the
// program's tables), so a table without an ID column can be edited as well. A query over several
// tables, of aggregates only, or with DISTINCT gives a read-only recordset, and so does a
// computed field (Menge * 2) within an editable one; editing them raises TalvError.
// A text given to a numeric column is stored as a number when it reads as one ("2,5" or "2.5"),
// "" as Null; any other text there raises TalvError 13, as the databases always refused it.
#include "platform/db/Schema.h"
#include "platform/db/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::db {

class Session;

class Recordset {
public:
    Recordset() = default; // closed
    ~Recordset();
    Recordset(Recordset&& other) noexcept;
    Recordset& operator=(Recordset&& other) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool isOpen() const { return session_ != nullptr; }
    // Drops unsaved changes (and an unsaved new row) and releases the rows.
    void close();

    bool eof() const;
    bool bof() const;
    // Rows not deleted.
    std::size_t recordCount() const;
    void moveFirst();
    void moveLast();
    // Raise TalvError when already at EOF (next) or BOF (previous).
    void moveNext();
    void movePrevious();
    // From the current row on (inclusive), the first row for which `matches` is true becomes
    // current; false and EOF when there is none.
    bool findNext(const std::function<bool(const Recordset&)>& matches);

    int fieldCount() const { return int(names_.size()); }
    const std::string& fieldName(int position) const;
    const std::vector<std::string>& fieldNames() const { return names_; }
    // Position of the field, -1 when there is none.
    int fieldIndex(const std::string& name) const;
    bool hasField(const std::string& name) const { return fieldIndex(name) >= 0; }

    // The current row's value; TalvError when there is no current row or no such field.
    Value value(int position) const;
    Value value(const std::string& name) const;

    bool updatable() const { return !table_.empty(); }
    // The table the rows are written back to ("" when read-only).
    const std::string& table() const { return table_; }
    bool editing() const { return edit_ != Edit::None; }

    void setValue(int position, const Value& v);
    void setValue(const std::string& name, const Value& v);
    void addNew();
    void update();
    void cancelUpdate();
    void deleteCurrent();
    // Runs the query again; the first row becomes current.
    void requery();

private:
    friend class Connection;
    static Recordset open(std::shared_ptr<Session> session, const std::string& sql, std::vector<Value> params);

    struct Row {
        std::vector<Value> values;
        std::int64_t rowid = 0;
        bool deleted = false;
    };
    enum class Edit { None, Changed, New };

    void load();
    const Row& current() const;
    Row& current();
    int position(const std::string& name) const;
    void checkField(int position) const;
    void requireUpdatable() const;
    void storePending();
    void discardPending() noexcept;
    Value forColumn(int position, const Value& v) const;
    void reloadRow(Row& row);
    void skipDeleted(int direction);

    std::shared_ptr<Session> session_;
    std::string sql_;
    std::vector<Value> params_;
    std::vector<std::string> names_;
    std::vector<std::string> origins_;     // origin column of each field ("" for an expression)
    std::vector<Affinity> affinities_;
    std::string table_;
    std::vector<Row> rows_;
    long pos_ = 0;                         // -1 BOF, rows_.size() EOF
    Edit edit_ = Edit::None;
    std::vector<int> changed_;             // positions set since the edit began
    std::vector<Value> before_;            // the row as it was when the edit began
    long posBeforeNew_ = 0;
};

} // namespace platform::db
