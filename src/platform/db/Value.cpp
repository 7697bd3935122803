#include "platform/db/Value.h"
#include "platform/common/Runden.h"

#include "platform/common/TalvError.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace platform::db {
namespace {

constexpr const char* kQuelle = "platform::db::Value";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

[[noreturn]] void typeMismatch(const std::string& text)
{
    throw TalvError(TalvErrorNr::Typunvertraeglich,
                    "Typen unverträglich: '" + text + "' ist keine Zahl", kQuelle);
}

} // namespace

bool parseNumber(const std::string& text, double& out)
{
    // Blanks at both ends are skipped first, so " 2,5 " yields c = "2.5".
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::string c;
    std::size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-')) c += text[i++];
    bool digits = false;
    while (i < e && isDigit(text[i])) { c += text[i++]; digits = true; }
    // A comma is accepted as the separator and copied as "."; digits on either side count, so "5."
    // and ".5" pass.
    if (i < e && (text[i] == '.' || text[i] == ',')) {
        c += '.';
        ++i;
        while (i < e && isDigit(text[i])) { c += text[i++]; digits = true; }
    }
    // A lone sign or separator, such as "-" or ",", has no digits and is refused.
    if (!digits) return false;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) c += text[i++];
        std::size_t start = i;
        while (i < e && isDigit(text[i])) c += text[i++];
        // An exponent marker needs at least one digit: "1e" and "1e+" are refused.
        if (i == start) return false;
    }
    // Any leftover character, as in "12abc" or "1.2.3", refuses the whole text.
    if (i != e) return false;
    // strtod in the "C" locale, whatever LC_NUMERIC the application has set.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    double v = strtod_l(c.c_str(), nullptr, cLocale);
    // "1e999" parses to infinity and is refused, leaving out untouched.
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

Value Value::null()
{
    Value v;
    v.data_ = Null{};
    return v;
}

Value Value::blob(std::string bytes)
{
    Value v;
    v.data_ = Blob{std::move(bytes)};
    return v;
}

Value::Kind Value::kind() const
{
    // Kind's enumerators follow the variant's alternative order, so the index maps directly.
    return static_cast<Kind>(data_.index());
}

const std::string& Value::text() const
{
    if (auto* b = std::get_if<Blob>(&data_)) return b->bytes;
    return std::get<Text>(data_).s;
}

std::string Value::toText() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null: return {};
    case Kind::Integer: return std::to_string(integer());
    case Kind::Double: {
        char buf[64];
        // to_chars without a format gives the shortest round-trip form: 2.5 becomes "2.5".
        auto r = std::to_chars(buf, buf + sizeof buf, real());
        return std::string(buf, r.ptr);
    }
    case Kind::Text:
    case Kind::Blob: return text();
    }
    return {};
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null: return 0.0;
    case Kind::Integer: return double(integer());
    case Kind::Double: return real();
    case Kind::Text:
    case Kind::Blob: {
        double v = 0;
        if (!parseNumber(text(), v)) typeMismatch(text());
        return v;
    }
    }
    return 0.0;
}

std::int64_t Value::toInt() const
{
    if (kind() == Kind::Integer) return integer();
    double r = platform::rundeHalbZuGerade(toDouble());
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        throw TalvError(TalvErrorNr::Ueberlauf, "Überlauf: '" + toText() + "'", kQuelle);
    return static_cast<std::int64_t>(r);
}

bool Value::toBool() const
{
    if (kind() == Kind::Text) {
        std::string t = lower(text());
        if (t == "true" || t == "wahr") return true;
        if (t == "false" || t == "falsch" || t.empty()) return false;
    }
    return toDouble() != 0.0;
}

bool Value::operator==(const Value& other) const
{
    if (isNumber() && other.isNumber()) {
        // Two integers compare exactly, so values above 2^53 that differ are not equal, as they
        // could be after conversion to double.
        if (kind() == Kind::Integer && other.kind() == Kind::Integer) return integer() == other.integer();
        return toDouble() == other.toDouble();
    }
    // Text and Blob are different alternatives, so the same bytes as text and as blob are not
    // equal.
    return data_ == other.data_;
}

} // namespace platform::db
