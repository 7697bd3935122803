#pragma once
// What the layer knows of a table's columns, and the one rule by which table and column names
// are compared: without regard to letter case, as the databases of the program always did.
#include <string>
#include <vector>

namespace platform::db {

// How a column stores what it is given, from its declared type (SQLite's affinity rules, plus
// the date kind: a DATE or TIME column keeps dates as ISO texts, "2011-03-16 14:05:00").
enum class Affinity { Integer, Real, Numeric, Text, Blob, Date };

struct ColumnInfo {
    std::string name;
    std::string declaredType; // as written in the table's definition, "" when none
    Affinity affinity = Affinity::Blob;
    bool notNull = false;
    bool primaryKey = false;
};

Affinity affinityOf(const std::string& declaredType);

// Integer, Real and Numeric: a number-like text given to such a column is stored as a number.
bool isNumeric(Affinity a);

// Equal without regard to letter case (ASCII letters and umlauts).
bool sameName(const std::string& a, const std::string& b);
// The name with its letter case folded: two names are sameName exactly when their folded forms
// are equal, so the folded form can key a lookup.
std::string foldName(const std::string& name);

// The name between double quotes, inner double quotes doubled: safe in any statement.
std::string quoteName(const std::string& name);
// The text as an SQL string literal, between single quotes, inner single quotes doubled.
std::string quoteText(const std::string& text);

} // namespace platform::db
