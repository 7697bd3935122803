/*
 * Translates the program's Jet SQL into statements SQLite accepts. tokenize cuts the text into
 * tokens whose texts, joined, give back the input unchanged. translate first rewrites expressions
 * in place (& to ||, #date# literals to quoted ISO text, Jet LIKE patterns to SQLite's wildcards)
 * and then picks the statement's form by its first word. CREATE TABLE, CREATE INDEX and ALTER …
 * ADD get their types and index names mapped; SELECT … INTO and ALTER … ALTER COLUMN come back as
 * JetStatement records for the caller to carry out in steps; everything else is joined back as
 * written. renameCreateTable and retypeColumn rewrite a CREATE TABLE text for a copy of a table.
 */
#include "platform/db/JetSql.h"

#include "platform/common/TalvError.h"
#include "platform/db/Schema.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>

namespace platform::db::jet {
namespace {

using Kind = Token::Kind;
constexpr const char* kQuelle = "platform::db::jet";

// Every translation error is raised here as a database TalvError carrying kQuelle; callers never
// continue after it.
[[noreturn]] void fail(const std::string& description)
{
    throw TalvError(TalvErrorNr::Datenbank, description, kQuelle);
}

// ASCII only: bytes from 0x80 up (such as UTF-8 umlauts) stay as they are, so keyword tests do not
// depend on the locale.
std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

std::string trim(const std::string& s)
{
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    // All-whitespace input gives "", which the find_first_not_of check above catches before the
    // length is computed.
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Bytes from 0x80 up count as letters, so a UTF-8 name stays one word; '$' may occur inside a word
// but cannot start one.
bool isWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool isWordChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// End of a quoted run starting at i (quote character q, doubled inside): index after it.
std::size_t quotedEnd(const std::string& s, std::size_t i, char q)
{
    // A doubled quote stands for the quote itself and does not end the run. For 'a''b' starting at
    // 0 the scan skips the pair at 2–3 and returns 6. An unclosed run takes the rest of the text.
    std::size_t j = i + 1;
    while (j < s.size()) {
        if (s[j] == q) {
            if (j + 1 < s.size() && s[j + 1] == q) { j += 2; continue; }
            return j + 1;
        }
        ++j;
    }
    return s.size();
}

// Digits, separators and AM/PM, no run of more than four digits (no part of a date or time is
// longer, and a longer one would not fit the numbers it is read into).
bool looksLikeDate(const std::string& inner)
{
    if (inner.empty() || !isDigit(inner.front())) return false;
    std::size_t digits = 0;
    for (char c : inner) {
        // The c test keeps a NUL byte from matching strchr's terminator. "3/4/2024 5:06 PM"
        // passes; "12345" fails at its fifth digit.
        if (!(isDigit(c) || c == '/' || c == '-' || c == ':' || c == '.' || c == ' ' || (c && std::strchr("APMapm", c))))
            return false;
        digits = isDigit(c) ? digits + 1 : 0;
        if (digits > 4) return false;
    }
    return true;
}

// The word is compared upper-cased, so w must be given in upper case.
bool isWord(const Token& t, const char* w) { return t.kind == Kind::Word && upper(t.text) == w; }
bool isSymbol(const Token& t, char c) { return t.kind == Kind::Symbol && t.text.size() == 1 && t.text[0] == c; }
bool isName(const Token& t)
{
    // The three token forms a table or column name may take here; a bare keyword passes too.
    return t.kind == Kind::Word || t.kind == Kind::Bracketed || t.kind == Kind::DoubleQuoted;
}

// Index of the next token from i that is neither space nor comment (t.size() when none).
std::size_t next(const std::vector<Token>& t, std::size_t i)
{
    while (i < t.size() && (t[i].kind == Kind::Space || t[i].kind == Kind::Comment)) ++i;
    return i;
}

// Tokens keep their text as written, spaces included, so joining the half-open range [from, to)
// restores the statement with any in-place edits.
std::string join(const std::vector<Token>& t, std::size_t from = 0, std::size_t to = std::string::npos)
{
    std::string s;
    for (std::size_t i = from; i < t.size() && i < to; ++i) s += t[i].text;
    return s;
}

std::string unquoteName(const Token& t)
{
    // Both [..] and `..` are Bracketed; one character is cut from each end, with no escaping
    // inside.
    if (t.kind == Kind::Bracketed) return t.text.substr(1, t.text.size() - 2);
    if (t.kind == Kind::DoubleQuoted) {
        std::string inner = t.text.substr(1, t.text.size() >= 2 ? t.text.size() - 2 : 0), out;
        for (std::size_t i = 0; i < inner.size(); ++i) {
            out += inner[i];
            // A doubled double quote inside the name becomes one.
            if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
        }
        return out;
    }
    return t.text;
}

std::string unquoteString(const std::string& literal)
{
    std::string out;
    // Drops the first and last character and collapses a doubled quote of the opening kind, so
    // 'O''Brien' gives O'Brien; "…" literals are handled the same way.
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        out += literal[i];
        if (literal[i] == literal[0] && literal[i + 1] == literal[0]) ++i;
    }
    return out;
}

// ---- expressions ---------------------------------------------------------------------------

// A Jet LIKE pattern literal in SQLite's form, with an ESCAPE clause when it needs one.
std::string likePattern(const std::string& literal)
{
    // Jet's * and ? become % and _, and [*], [?], [#] and [[ stand for the character itself.
    // Worked through for '5%*': the pieces are 5, a literal %, and a wildcard %, which gives
    // '5\%%' ESCAPE '\'.
    const std::string p = unquoteString(literal);
    struct Piece { char c; bool wildcard; };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '[' && i + 2 < p.size() && p[i + 2] == ']' && std::strchr("*?#[", p[i + 1])) {
            pieces.push_back({p[i + 1], false}); // [*] [?] [#] [[ are the characters themselves
            i += 2;
        } else if (p[i] == '*') {
            pieces.push_back({'%', true});
        } else if (p[i] == '?') {
            pieces.push_back({'_', true});
        } else {
            pieces.push_back({p[i], false});
        }
    }
    // A literal % or _ would act as a wildcard in SQLite. Only then is an ESCAPE clause needed,
    // and with it a literal backslash must be escaped as well.
    bool needEscape = false;
    for (const Piece& pc : pieces)
        if (!pc.wildcard && (pc.c == '%' || pc.c == '_')) needEscape = true;
    std::string out;
    for (const Piece& pc : pieces) {
        if (needEscape && !pc.wildcard && (pc.c == '%' || pc.c == '_' || pc.c == '\\')) out += '\\';
        out += pc.c;
    }
    return quoteText(out) + (needEscape ? " ESCAPE '\\'" : "");
}

// Runs over every token before the statement's form is looked at, so it applies in all statements.
// Strings and quoted names are single tokens, so an & or a date-like text inside them is
// untouched.
void translateExpressions(std::vector<Token>& t)
{
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (isSymbol(t[i], '&')) {
            t[i].text = "||";
        } else if (t[i].kind == Kind::Date) {
            // The token becomes a String, so later steps treat the quoted ISO text as an ordinary
            // literal.
            t[i] = {Kind::String, dateLiteral(t[i].text)};
        } else if (isWord(t[i], "LIKE")) {
            std::size_t j = next(t, i + 1);
            // Only a literal pattern right after LIKE is rewritten; a parameter or a column passes
            // as written.
            if (j < t.size() && t[j].kind == Kind::String) t[j].text = likePattern(t[j].text);
        } else if (isWord(t[i], "ALIKE")) {
            t[i].text = "LIKE"; // ANSI wildcards already
        }
    }
}

// ---- column definitions --------------------------------------------------------------------

const std::set<std::string>& constraintWords()
{
    // Words that end a column's type: mapColumnDef stops collecting type words at the first of
    // them, and alterTable uses them to tell ADD CONSTRAINT and the like from ADD of a column.
    static const std::set<std::string> w = {"CONSTRAINT", "PRIMARY", "NOT",  "NULL",      "UNIQUE",    "CHECK",
                                            "DEFAULT",    "COLLATE", "REFERENCES", "GENERATED", "AS", "WITH"};
    return w;
}

// sqlite is the SQLite type; counter makes the column the autonumber key; keepArgs keeps a written
// "(n)" after it; yesNo adds DEFAULT 0 when no default is written.
struct TypeMapping {
    const char* sqlite; // nullptr: keep as written
    bool counter = false;
    bool keepArgs = false;
    bool yesNo = false;
};

// A linear search that expects the word in upper case. Types not listed, such as TEXT, give
// nullopt and are kept as written by the caller.
std::optional<TypeMapping> jetType(const std::string& word)
{
    static const std::pair<const char*, TypeMapping> table[] = {
        {"COUNTER", {"INTEGER PRIMARY KEY AUTOINCREMENT", true}},
        {"AUTOINCREMENT", {"INTEGER PRIMARY KEY AUTOINCREMENT", true}},
        {"IDENTITY", {"INTEGER PRIMARY KEY AUTOINCREMENT", true}},
        {"LONG", {"INTEGER"}},        {"SHORT", {"INTEGER"}},       {"BYTE", {"INTEGER"}},
        {"INTEGER1", {"INTEGER"}},    {"INTEGER2", {"INTEGER"}},    {"INTEGER4", {"INTEGER"}},
        {"YESNO", {"INTEGER", false, false, true}},   {"BIT", {"INTEGER", false, false, true}},
        {"LOGICAL", {"INTEGER", false, false, true}}, {"LOGICAL1", {"INTEGER", false, false, true}},
        {"BOOLEAN", {"INTEGER", false, false, true}},
        {"DOUBLE", {"REAL"}},         {"SINGLE", {"REAL"}},         {"FLOAT4", {"REAL"}},
        {"FLOAT8", {"REAL"}},         {"IEEESINGLE", {"REAL"}},     {"IEEEDOUBLE", {"REAL"}},
        {"NUMBER", {"REAL"}},         {"CURRENCY", {"REAL"}},       {"MONEY", {"REAL"}},
        {"MEMO", {"TEXT"}},           {"LONGTEXT", {"TEXT"}},       {"LONGCHAR", {"TEXT"}},
        {"NOTE", {"TEXT"}},           {"NTEXT", {"TEXT"}},
        {"STRING", {"TEXT", false, true}}, {"ALPHANUMERIC", {"TEXT", false, true}},
        {"GUID", {"TEXT"}},           {"UNIQUEIDENTIFIER", {"TEXT"}},
        {"LONGBINARY", {"BLOB"}},     {"OLEOBJECT", {"BLOB"}},      {"GENERAL", {"BLOB"}},
        {"BINARY", {"BLOB"}},         {"VARBINARY", {"BLOB"}},      {"IMAGE", {"BLOB"}},
    };
    for (const auto& [jet, m] : table)
        if (word == jet) return m;
    return std::nullopt;
}

// One column definition ("name TYPE (n) constraints") in SQLite's words. `counter` tells
// whether it became the autonumber column.
std::string mapColumnDef(const std::vector<Token>& def, bool& counter)
{
    counter = false;
    // i is the column's name; the type words follow it up to the first constraint word or non-word
    // token.
    std::size_t i = next(def, 0);
    // A definition of nothing but spaces comes back trimmed.
    if (i >= def.size()) return trim(join(def));
    std::size_t j = next(def, i + 1);
    std::vector<std::string> words; // the type's words as written
    std::size_t end = j;
    while (j < def.size() && def[j].kind == Kind::Word && !constraintWords().count(upper(def[j].text))) {
        words.push_back(def[j].text);
        end = j + 1;
        j = next(def, j + 1);
    }
    // With no type word, for example a bare name or a name followed directly by a constraint, the
    // definition is kept as written.
    if (words.empty()) return trim(join(def));
    std::string args;
    // The arguments run to the first ')' with spaces dropped, so "(10, 2)" becomes "(10,2)".
    if (j < def.size() && isSymbol(def[j], '(')) {
        std::size_t k = j;
        while (k < def.size() && !isSymbol(def[k], ')')) ++k;
        for (std::size_t a = j; a <= k && a < def.size(); ++a)
            if (def[a].kind != Kind::Space) args += def[a].text;
        end = k + 1;
    }
    const std::string name = join(def, i, i + 1);
    const std::string constraints = trim(join(def, end));
    auto mapping = jetType(upper(words.front()));
    std::string type;
    // An unknown type is rebuilt from its words joined by single spaces, with the arguments
    // attached: "DECIMAL (10, 2)" gives "DECIMAL(10,2)".
    if (!mapping || !mapping->sqlite) {
        for (const std::string& w : words) type += (type.empty() ? "" : " ") + w;
        type += args;
    } else {
        // A mapped type drops its arguments unless keepArgs is set: "LONG (4)" gives INTEGER,
        // while "Name STRING (50) NOT NULL" gives "Name TEXT(50) NOT NULL".
        type = mapping->sqlite;
        if (mapping->keepArgs) type += args;
    }
    // "ID COUNTER NOT NULL" becomes "ID INTEGER PRIMARY KEY AUTOINCREMENT"; the written
    // constraints are dropped.
    if (mapping && mapping->counter) {
        counter = true;
        return name + " " + type; // the autonumber needs no further constraint
    }
    std::string out = name + " " + type;
    if (!constraints.empty()) out += " " + constraints;
    // The search for DEFAULT covers the whole constraint text, upper-cased, so "Aktiv YESNO" gets
    // DEFAULT 0 and "Aktiv BIT DEFAULT 1" keeps its own default.
    if (mapping && mapping->yesNo && upper(constraints).find("DEFAULT") == std::string::npos) out += " DEFAULT 0";
    return out;
}

// A type with its constraints as written after a column's name ("TEXT (50) NOT NULL") in
// SQLite's words; "" when nothing is written.
std::string typeOf(const std::vector<Token>& type)
{
    // A dummy name "x" lets a bare type go through mapColumnDef. With no type given, the result is
    // "x", which becomes "" once the name is cut off.
    std::vector<Token> def{{Kind::Word, "x"}, {Kind::Space, " "}};
    def.insert(def.end(), type.begin(), type.end());
    bool counter = false;
    return trim(mapColumnDef(def, counter).substr(1)); // every definition starts with its name, "x"
}

// Table name of a CREATE TABLE: index just after it (t.size() when the form is not found).
std::size_t afterTableName(const std::vector<Token>& t)
{
    // Skips to TABLE, then over IF NOT EXISTS by three hops, to the name, which may be written
    // schema.name.
    std::size_t i = next(t, 0);
    while (i < t.size() && !isWord(t[i], "TABLE")) i = next(t, i + 1);
    i = next(t, i + 1);
    if (i < t.size() && isWord(t[i], "IF")) i = next(t, next(t, next(t, i + 1) + 1) + 1); // IF NOT EXISTS
    if (i >= t.size() || !isName(t[i])) return t.size();
    std::size_t after = i + 1;
    std::size_t dot = next(t, after);
    if (dot < t.size() && isSymbol(t[dot], '.')) after = next(t, dot + 1) + 1; // schema.name
    return after;
}

// open and close index the list's parentheses in the token vector; each entry of defs is the token
// run between two top-level commas, spaces included.
struct Definitions {
    std::size_t open = 0, close = 0;
    std::vector<std::vector<Token>> defs;
};

// The parenthesised column list of a CREATE TABLE, split at its top-level commas.
std::optional<Definitions> definitions(const std::vector<Token>& t)
{
    // Returns nullopt when no '(' follows the name, as in CREATE TABLE … AS SELECT, or when the
    // list is never closed.
    std::size_t from = afterTableName(t);
    std::size_t open = next(t, from);
    if (open >= t.size() || !isSymbol(t[open], '(')) return std::nullopt;
    Definitions d;
    d.open = open;
    d.defs.emplace_back();
    int depth = 0;
    for (std::size_t i = open + 1; i < t.size(); ++i) {
        // depth keeps the comma in "(10, 2)" from splitting a definition; only the ')' at depth 0
        // closes the list.
        if (isSymbol(t[i], '(')) ++depth;
        if (isSymbol(t[i], ')')) {
            if (depth == 0) {
                d.close = i;
                return d;
            }
            --depth;
        }
        if (depth == 0 && isSymbol(t[i], ',')) d.defs.emplace_back();
        else d.defs.back().push_back(t[i]);
    }
    return std::nullopt;
}

bool isTableConstraint(const std::vector<Token>& def)
{
    std::size_t i = next(def, 0);
    if (i >= def.size()) return false;
    // A definition that starts with one of these words is taken as a table-level constraint, not a
    // column.
    const std::string w = upper(def[i].text);
    return def[i].kind == Kind::Word &&
           (w == "CONSTRAINT" || w == "PRIMARY" || w == "UNIQUE" || w == "CHECK" || w == "FOREIGN");
}

// A table constraint "[CONSTRAINT x] PRIMARY KEY (col)" naming only `column`.
bool isPrimaryKeyOn(const std::vector<Token>& def, const std::string& column)
{
    // Collects the names inside the parentheses after PRIMARY; the constraint counts only when
    // exactly one name is there and it matches `column` by sameName.
    std::vector<std::string> names;
    bool primary = false, inList = false;
    for (const Token& tok : def) {
        if (isWord(tok, "PRIMARY")) primary = true;
        else if (primary && isSymbol(tok, '(')) inList = true;
        else if (inList && isName(tok)) names.push_back(unquoteName(tok));
    }
    return primary && names.size() == 1 && sameName(names[0], column);
}

std::string createTable(const std::vector<Token>& t, const Definitions& d, const std::vector<std::string>& defs)
{
    std::string body;
    for (const std::string& def : defs) body += (body.empty() ? "" : ", ") + def;
    // The text before '(' and after the closing ')' is kept as written; only the body between them
    // is replaced.
    return join(t, 0, d.open) + "(" + body + ")" + join(t, d.close + 1);
}

std::string translateCreateTable(const std::vector<Token>& t)
{
    auto d = definitions(t);
    // No column list: the statement goes through as written.
    if (!d) return join(t); // CREATE TABLE … AS SELECT
    std::vector<std::string> mapped;
    std::string counterColumn;
    for (const auto& def : d->defs) {
        bool counter = false;
        mapped.push_back(isTableConstraint(def) ? trim(join(def)) : mapColumnDef(def, counter));
        // counter is set only when the definition had a name token, so the index is valid.
        if (counter) counterColumn = unquoteName(def[next(def, 0)]);
    }
    std::vector<std::string> kept;
    // Example: "CREATE TABLE T (ID COUNTER, Name TEXT(50), CONSTRAINT PK PRIMARY KEY (ID))"
    // becomes "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT(50))".
    for (std::size_t i = 0; i < d->defs.size(); ++i) {
        // The autonumber is the primary key already; a second one would be refused.
        if (!counterColumn.empty() && isTableConstraint(d->defs[i]) && isPrimaryKeyOn(d->defs[i], counterColumn))
            continue;
        kept.push_back(mapped[i]);
    }
    return createTable(t, *d, kept);
}

// Access names an index per table, SQLite per database: the index takes its table's name in front,
// so two tables may each have an index "PK_ID".
void indexNameOfTable(std::vector<Token>& t)
{
    std::size_t ix = 0;
    while (ix < t.size() && !isWord(t[ix], "INDEX")) ix = next(t, ix + 1);
    const std::size_t name = next(t, ix + 1);
    const std::size_t on = next(t, name + 1);
    const std::size_t table = next(t, on + 1);
    // Nothing changes unless the form "INDEX name ON table" is found.
    if (table >= t.size() || !isWord(t[on], "ON") || !isName(t[name]) || !isName(t[table])) return;
    // An index PK_ID on table Kunden becomes "Kunden_PK_ID", double-quoted so that the name stays
    // one token.
    t[name].text = "\"" + unquoteName(t[table]) + "_" + unquoteName(t[name]) + "\"";
    t[name].kind = Kind::DoubleQuoted;
}

std::string translateCreateIndex(std::vector<Token> t)
{
    indexNameOfTable(t);
    std::size_t with = t.size();
    int depth = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (isSymbol(t[i], '(')) ++depth;
        if (isSymbol(t[i], ')')) --depth;
        // A WITH inside parentheses is not the Jet option clause.
        if (depth == 0 && isWord(t[i], "WITH")) { with = i; break; }
    }
    if (with == t.size()) return join(t);
    bool primary = false;
    for (std::size_t i = with; i < t.size(); ++i)
        if (isWord(t[i], "PRIMARY")) primary = true;
    // The options are cut off. With PRIMARY among them the index is made unique unless it already
    // is: "CREATE INDEX PK ON T (ID) WITH PRIMARY" gives CREATE UNIQUE INDEX "T_PK" ON T (ID).
    t.resize(with);
    std::size_t create = next(t, 0);
    std::size_t kind = next(t, create + 1);
    if (primary && kind < t.size() && !isWord(t[kind], "UNIQUE")) t[create].text += " UNIQUE";
    return trim(join(t));
}

// ---- statements of more than one step ------------------------------------------------------

bool looksLikeFile(const std::string& s)
{
    const std::string u = upper(s);
    // A bracketed name counts as a file when it holds a path separator or is longer than four
    // characters and ends in .mdb, .db or .sqlite, in any letter case.
    return s.find('/') != std::string::npos || s.find('\\') != std::string::npos ||
           (u.size() > 4 && (u.ends_with(".MDB") || u.ends_with(".DB") || u.ends_with(".SQLITE")));
}

std::string withoutSemicolon(std::string s)
{
    s = trim(s);
    while (!s.empty() && s.back() == ';') s = trim(s.substr(0, s.size() - 1));
    return s;
}

JetStatement selectInto(const std::vector<Token>& t, std::size_t select, std::size_t into)
{
    JetStatement r;
    r.kind = JetStatement::Kind::SelectInto;
    // columns is the text between SELECT and INTO. For "SELECT * INTO Neu FROM [C:\a.mdb].Alt
    // WHERE X=1" the record holds columns "*", target Neu, sourceFile C:\a.mdb, source Alt and
    // rest "WHERE X=1".
    r.columns = trim(join(t, select + 1, into));
    std::size_t i = next(t, into + 1);
    if (i >= t.size() || !isName(t[i])) fail("SELECT … INTO ohne Zieltabelle: " + join(t));
    r.target = unquoteName(t[i]);
    i = next(t, i + 1);
    // An IN right after the target would name another database for it, which is refused.
    if (i < t.size() && isWord(t[i], "IN"))
        fail("SELECT … INTO in eine Tabelle einer anderen Datenbank wird nicht unterstützt: " + join(t));
    if (i >= t.size() || !isWord(t[i], "FROM")) fail("SELECT … INTO ohne FROM: " + join(t));
    i = next(t, i + 1);
    if (i >= t.size() || !isName(t[i])) fail("SELECT … INTO ohne Quelltabelle: " + join(t));
    // [file].table
    std::size_t dot = next(t, i + 1);
    // Only a bracketed name that looks like a file and is followed by a dot is read as
    // [file].table; otherwise it is the source table itself.
    if (t[i].kind == Kind::Bracketed && looksLikeFile(unquoteName(t[i])) && dot < t.size() && isSymbol(t[dot], '.')) {
        r.sourceFile = unquoteName(t[i]);
        i = next(t, dot + 1);
        if (i >= t.size() || !isName(t[i])) fail("SELECT … INTO ohne Quelltabelle: " + join(t));
    }
    r.source = unquoteName(t[i]);
    std::size_t rest = i + 1;
    // table IN "file" / IN 'file'
    std::size_t in = next(t, rest);
    if (in < t.size() && isWord(t[in], "IN")) {
        std::size_t file = next(t, in + 1);
        if (file < t.size() && (t[file].kind == Kind::String || t[file].kind == Kind::DoubleQuoted)) {
            // The file's quotes are removed the same way for '…' and "…".
            r.sourceFile = unquoteString(t[file].text);
            rest = file + 1;
        }
    }
    // rest holds everything after the source (joins, WHERE, ORDER BY) without trailing semicolons.
    r.rest = withoutSemicolon(join(t, rest));
    return r;
}

// ALTER TABLE table ALTER [COLUMN] def: the column's name and its new type, both required.
JetStatement alterColumn(const std::vector<Token>& t, std::size_t table, std::size_t def)
{
    if (!isName(t[table]) || def >= t.size() || !isName(t[def]))
        fail("ALTER COLUMN ohne Tabelle oder Spalte: " + join(t));
    JetStatement r;
    r.kind = JetStatement::Kind::AlterColumn;
    r.table = unquoteName(t[table]);
    r.column = unquoteName(t[def]);
    // Everything after the column's name is the new type, mapped like a column's type: "ALTER
    // TABLE T ALTER COLUMN Name STRING(80);" gives columnType TEXT(80); the semicolon ends up in
    // the constraint text and is removed.
    std::vector<Token> type(t.begin() + std::ptrdiff_t(def) + 1, t.end());
    r.columnType = withoutSemicolon(typeOf(type));
    if (r.columnType.empty()) fail("ALTER COLUMN ohne neuen Spaltentyp: " + join(t));
    return r;
}

JetStatement alterTable(std::vector<Token> t, std::size_t alter)
{
    JetStatement r;
    // The second word after ALTER is taken as the table and the next one as the action (ADD,
    // ALTER, DROP).
    std::size_t table = next(t, next(t, alter + 1) + 1);
    std::size_t action = next(t, table + 1);
    // A statement too short for that form goes through as written.
    if (table >= t.size() || action >= t.size()) {
        r.sql = join(t);
        return r;
    }
    std::size_t def = next(t, action + 1);
    if (def < t.size() && isWord(t[def], "COLUMN")) def = next(t, def + 1);
    // ADD of a column gets its definition mapped with the text before it kept; ADD CONSTRAINT, ADD
    // PRIMARY KEY or ADD FOREIGN KEY pass as written.
    if (isWord(t[action], "ADD") && def < t.size() && !constraintWords().count(upper(t[def].text)) &&
        !isWord(t[def], "FOREIGN")) {
        bool counter = false;
        std::vector<Token> column(t.begin() + std::ptrdiff_t(def), t.end());
        r.sql = join(t, 0, def) + mapColumnDef(column, counter);
        return r;
    }
    if (isWord(t[action], "ALTER")) return alterColumn(t, table, def);
    r.sql = join(t);
    // A DROP goes through as written, with table and column filled in for the caller.
    if (isWord(t[action], "DROP") && def < t.size() && isName(t[table]) && isName(t[def])) {
        r.table = unquoteName(t[table]);
        r.column = unquoteName(t[def]);
    }
    return r;
}

} // namespace

std::vector<Token> tokenize(const std::string& s)
{
    std::vector<Token> t;
    std::size_t i = 0;
    // Each branch sets j to the index after its token; a character no branch takes becomes a
    // one-character Symbol, so "<>" is two tokens.
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t j = i + 1;
        Kind kind = Kind::Symbol;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            while (j < s.size() && std::strchr(" \t\r\n", s[j]) && s[j] != '\0') ++j;
            kind = Kind::Space;
        } else if (c == '-' && j < s.size() && s[j] == '-') {
            j = s.find('\n', i);
            j = j == std::string::npos ? s.size() : j;
            kind = Kind::Comment;
        } else if (c == '/' && j < s.size() && s[j] == '*') {
            j = s.find("*/", i + 2);
            j = j == std::string::npos ? s.size() : j + 2;
            kind = Kind::Comment;
        } else if (c == '\'') {
            j = quotedEnd(s, i, '\'');
            kind = Kind::String;
        } else if (c == '"') {
            j = quotedEnd(s, i, '"');
            kind = Kind::DoubleQuoted;
        } else if (c == '[' || c == '`') {
            // Brackets and backquotes have no escaping; the name ends at the first closing
            // character or at the end of the text.
            j = s.find(c == '[' ? ']' : '`', i + 1);
            j = j == std::string::npos ? s.size() : j + 1;
            kind = Kind::Bracketed;
        } else if (c == '#') {
            // '#' starts a date only when the text up to the next '#' looks like one; otherwise it
            // stays a one-character Symbol.
            std::size_t close = s.find('#', i + 1);
            if (close != std::string::npos && looksLikeDate(s.substr(i + 1, close - i - 1))) {
                j = close + 1;
                kind = Kind::Date;
            }
        } else if (isWordStart(c)) {
            while (j < s.size() && isWordChar(static_cast<unsigned char>(s[j]))) ++j;
            kind = Kind::Word;
        } else if (isDigit(char(c)) || (c == '.' && j < s.size() && isDigit(s[j]))) {
            while (j < s.size() && (isDigit(s[j]) || s[j] == '.')) ++j;
            // The exponent is taken only when digits follow it: "1e5" is one number, while "1e"
            // gives the number 1 and then the word e.
            if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
                std::size_t k = j + 1;
                if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
                if (k < s.size() && isDigit(s[k])) {
                    j = k;
                    while (j < s.size() && isDigit(s[j])) ++j;
                }
            }
            kind = Kind::Number;
        }
        t.push_back({kind, s.substr(i, j - i)});
        i = j;
    }
    return t;
}

std::string dateLiteral(const std::string& jetDate)
{
    std::string inner = jetDate;
    // The # marks are optional, so dateLiteral also takes the bare text.
    if (inner.size() >= 2 && inner.front() == '#' && inner.back() == '#') inner = inner.substr(1, inner.size() - 2);
    inner = trim(inner);
    if (!looksLikeDate(inner)) fail("Kein gültiges Datum: " + jetDate);
    const std::size_t space = inner.find(' ');
    const std::string datePart = inner.substr(0, space);
    const std::string timePart = space == std::string::npos ? std::string() : trim(inner.substr(space));
    int y = 0, m = 0, d = 0, used = 0;
    if (datePart.find('-') != std::string::npos) {
        // %n records how many characters were read, so trailing text fails the check below:
        // "2024-1-2-3" stops after 8 of its 10 characters.
        if (std::sscanf(datePart.c_str(), "%d-%d-%d%n", &y, &m, &d, &used) != 3) used = -1;
    } else if (std::sscanf(datePart.c_str(), "%d/%d/%d%n", &m, &d, &y, &used) == 3) {
        // two-digit years as Jet reads them: 00-29 are the 2000s, 30-99 the 1900s
        if (datePart.size() - datePart.find_last_of('/') - 1 <= 2) y += y < 30 ? 2000 : 1900;
    } else {
        used = -1;
    }
    // February allows 29 here, and the leap test then refuses 2/29/2023; 1900 is not a leap year,
    // while 2000 is.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // Years below 100 or above 9999 are refused, which also keeps the printed year at four digits
    // inside buf.
    if (used != int(datePart.size()) || m < 1 || m > 12 || d < 1 || d > days[m - 1] || (m == 2 && d == 29 && !leap) ||
        y < 100 || y > 9999)
        fail("Kein gültiges Datum: " + jetDate);
    char buf[40];
    if (timePart.empty()) {
        std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d'", y, m, d);
        return buf;
    }
    int h = 0, mi = 0, sec = 0;
    // Hours and minutes are required; seconds default to 0.
    if (std::sscanf(timePart.c_str(), "%d:%d:%d", &h, &mi, &sec) < 2) fail("Keine gültige Uhrzeit: " + jetDate);
    const std::string u = upper(timePart);
    // 12 PM stays 12 and 12 AM becomes 0; the range check comes after this adjustment.
    if (u.find("PM") != std::string::npos && h < 12) h += 12;
    if (u.find("AM") != std::string::npos && h == 12) h = 0;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59) fail("Keine gültige Uhrzeit: " + jetDate);
    std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d %02d:%02d:%02d'", y, m, d, h, mi, sec);
    return buf;
}

std::string translateType(const std::string& type)
{
    // Uses the same mapping as column definitions, so "YESNO" gives "INTEGER DEFAULT 0"; an empty
    // or all-space type is refused.
    const std::string sqlite = typeOf(tokenize(type));
    if (sqlite.empty()) fail("Kein Spaltentyp angegeben: '" + type + "'.");
    return sqlite;
}

namespace {

// Statements after which what is known of the schema no longer holds: those that change it, and
// those that may undo a change (a rollback) or bring in or take away another file's tables.
bool changesSchema(const std::string& verb)
{
    // The verb must already be upper case.
    for (const char* v : {"CREATE", "ALTER", "DROP", "ROLLBACK", "ATTACH", "DETACH"})
        if (verb == v) return true;
    return false;
}

JetStatement translateStatement(std::vector<Token>& t, std::size_t first)
{
    JetStatement r;
    if (first < t.size()) {
        const std::string verb = upper(t[first].text);
        if (verb == "SELECT") {
            int depth = 0;
            // Only an INTO at parenthesis depth 0 makes a SELECT … INTO, so an INTO inside a
            // subquery does not count.
            for (std::size_t i = first + 1; i < t.size(); ++i) {
                if (isSymbol(t[i], '(')) ++depth;
                if (isSymbol(t[i], ')')) --depth;
                if (depth == 0 && isWord(t[i], "INTO")) return selectInto(t, first, i);
            }
        } else if (verb == "CREATE") {
            std::size_t kind = next(t, first + 1);
            if (kind < t.size() && (isWord(t[kind], "TEMP") || isWord(t[kind], "TEMPORARY"))) kind = next(t, kind + 1);
            if (kind < t.size() && isWord(t[kind], "TABLE")) r.sql = translateCreateTable(t);
            else if (kind < t.size() && (isWord(t[kind], "INDEX") || isWord(t[kind], "UNIQUE")))
                r.sql = translateCreateIndex(t);
            // CREATE of anything other than a table or an index falls through and is joined as
            // written.
            if (!r.sql.empty()) return r;
        } else if (verb == "ALTER") {
            return alterTable(t, first);
        } else if (verb == "DELETE") {
            std::size_t star = next(t, first + 1);
            // Jet's "DELETE * FROM T" becomes "DELETE FROM T": the tokens after DELETE through the
            // '*' are removed.
            if (star < t.size() && isSymbol(t[star], '*')) t.erase(t.begin() + std::ptrdiff_t(first + 1),
                                                                   t.begin() + std::ptrdiff_t(star + 1));
        }
    }
    r.sql = join(t);
    return r;
}

} // namespace

JetStatement translate(const std::string& sql)
{
    std::vector<Token> t = tokenize(sql);
    // Expressions are rewritten before the form is chosen, so the records and the joined SQL both
    // carry SQLite literals and patterns.
    translateExpressions(t);
    const std::size_t first = next(t, 0);
    JetStatement r = translateStatement(t, first);
    // Any record kind other than Sql, such as SelectInto or AlterColumn, counts as changing the
    // schema; so does an Sql statement whose first word is one of the schema verbs.
    r.changesSchema = r.kind != JetStatement::Kind::Sql || (first < t.size() && changesSchema(upper(t[first].text)));
    return r;
}

std::string renameCreateTable(const std::string& createSql, const std::string& newName)
{
    const std::vector<Token> t = tokenize(createSql);
    auto d = definitions(t);
    if (!d) fail("Die Tabellendefinition ist nicht lesbar: " + createSql);
    // Everything from the column list's '(' onward is kept; only the name is replaced, quoted
    // through quoteName.
    return "CREATE TABLE " + quoteName(newName) + " " + join(t, d->open);
}

std::string retypeColumn(const std::string& createSql, const std::string& newName, const std::string& column,
                         const std::string& sqliteType)
{
    const std::vector<Token> t = tokenize(createSql);
    auto d = definitions(t);
    if (!d) fail("Die Tabellendefinition ist nicht lesbar: " + createSql);
    std::vector<std::string> defs;
    bool found = false;
    for (const auto& def : d->defs) {
        std::size_t n = next(def, 0);
        // Table constraints and the other columns are kept as written, trimmed.
        if (isTableConstraint(def) || n >= def.size() || !sameName(unquoteName(def[n]), column)) {
            defs.push_back(trim(join(def)));
            continue;
        }
        found = true;
        // Keep the column's constraints but its type and its collation.
        std::size_t i = next(def, n + 1);
        // Skips the old type, with its words and any "(n)", up to the first constraint word.
        while (i < def.size() && (def[i].kind != Kind::Word || !constraintWords().count(upper(def[i].text))))
            i = next(def, i + 1);
        std::string kept;
        while (i < def.size()) {
            // COLLATE and its collation name are dropped: "Name TEXT COLLATE NOCASE NOT NULL"
            // retyped to INTEGER keeps only NOT NULL after the new type.
            if (isWord(def[i], "COLLATE")) {
                i = next(def, next(def, i + 1) + 1);
                continue;
            }
            kept += def[i].text;
            ++i;
        }
        defs.push_back(quoteName(unquoteName(def[n])) + " " + sqliteType + (trim(kept).empty() ? "" : " " + trim(kept)));
    }
    // A column name that matches no definition is refused rather than copied unchanged.
    if (!found) fail("Die Spalte '" + column + "' gibt es in der Tabelle nicht.");
    std::string body;
    for (const std::string& def : defs) body += (body.empty() ? "" : ", ") + def;
    return "CREATE TABLE " + quoteName(newName) + " (" + body + ")" + join(t, d->close + 1);
}

} // namespace platform::db::jet
