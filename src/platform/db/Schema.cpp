/*
 * Holds the layer's rules for types and names. A declared column type is mapped to an affinity by
 * substring tests. Names are compared and folded without regard to case, with a byte-wise ASCII
 * path first and Qt's Unicode case handling only when a name has other characters. Identifiers and
 * literals are quoted by doubling the quote character inside them.
 */
#include "platform/db/Schema.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace platform::db {
namespace {

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Doubles each occurrence of the quote character and wraps the result, e.g. Kunde"X with '"' gives
// "Kunde""X".
std::string quoted(const std::string& s, char quote)
{
    std::string q(1, quote);
    for (char c : s) {
        if (c == quote) q += quote;
        q += c;
    }
    return q + quote;
}

} // namespace

Affinity affinityOf(const std::string& declaredType)
{
    // Same order as SQLite decides it; the date test comes before NUMERIC's fallback.
    const std::string t = upper(declaredType);
    // The tests run in this order, so the first substring found decides: "VARCHAR(20)" gives Text,
    // "" gives Blob, "DOUBLE PRECISION" gives Real, "TIMESTAMP" gives Date, "DECIMAL" falls
    // through to Numeric.
    if (contains(t, "INT")) return Affinity::Integer;
    if (contains(t, "CHAR") || contains(t, "CLOB") || contains(t, "TEXT")) return Affinity::Text;
    if (contains(t, "BLOB") || t.empty()) return Affinity::Blob;
    if (contains(t, "REAL") || contains(t, "FLOA") || contains(t, "DOUB")) return Affinity::Real;
    if (contains(t, "DATE") || contains(t, "TIME")) return Affinity::Date;
    return Affinity::Numeric;
}

bool isNumeric(Affinity a)
{
    return a == Affinity::Integer || a == Affinity::Real || a == Affinity::Numeric;
}

bool sameName(const std::string& a, const std::string& b)
{
    auto gross = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    // The ASCII comparison comes first, so "Menge" and "MENGE" are equal without building
    // QStrings.
    if (a.size() == b.size() &&
        std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return gross(x) == gross(y); }))
        return true;
    // Names of ASCII characters alone are told apart already; only others need Unicode folding.
    auto ascii = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    // Two pure ASCII names that failed the byte test can never be equal, so Qt is not asked.
    if (ascii(a) && ascii(b)) return false;
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

std::string foldName(const std::string& name)
{
    std::string folded = name;
    bool ascii = true;
    for (char& c : folded) {
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
        else if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    // ASCII names are lowercased byte by byte; only names with other bytes go through Unicode case
    // folding below.
    if (ascii) return folded;
    // Character by character, as the comparison of sameName folds them.
    QString out;
    for (char32_t c : QString::fromUtf8(name.data(), qsizetype(name.size())).toUcs4()) {
        const char32_t f = QChar::toCaseFolded(c);
        out += QString::fromUcs4(&f, 1);
    }
    return out.toStdString();
}

std::string quoteName(const std::string& name)
{
    return quoted(name, '"');
}

std::string quoteText(const std::string& text)
{
    return quoted(text, '\'');
}

} // namespace platform::db
