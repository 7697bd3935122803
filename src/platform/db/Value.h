#pragma once
// A database value, the variant the record helpers read and write: Empty (nothing there, like an
// unset variant), Null (the column holds no value), a whole number, a floating-point number, a
// text or a blob. Truth values are whole numbers: true is stored as 1 and every non-zero number
// reads as true. Conversions are locale-free ("." is the decimal point); German number formats
// belong to the program's number helpers, not to this layer.
#include <cstdint>
#include <string>
#include <variant>

namespace platform::db {

class Value {
public:
    enum class Kind { Empty, Null, Integer, Double, Text, Blob };

    Value() = default;
    Value(int v) : data_(std::int64_t(v)) {}
    Value(std::int64_t v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(bool v) : data_(std::int64_t(v ? 1 : 0)) {}
    Value(std::string v) : data_(Text{std::move(v)}) {}
    Value(const char* v) : data_(Text{v ? std::string(v) : std::string()}) {}

    static Value null();
    static Value blob(std::string bytes);

    Kind kind() const;
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Double; }
    bool isText() const { return kind() == Kind::Text; }

    // Empty and Null give "", numbers their shortest exact decimal form ("2.5", "7"), a blob
    // its bytes.
    std::string toText() const;
    // Empty and Null give 0; a text must be a number with "." or "," as its decimal separator
    // (blanks around it allowed), else TalvError 13 (type mismatch).
    double toDouble() const;
    // toDouble rounded halves to even; outside the 64-bit range TalvError 6 (overflow).
    std::int64_t toInt() const;
    // Non-zero numbers are true; texts "True"/"Wahr"/"False"/"Falsch" (any case) or numbers;
    // Empty, Null and "" are false; any other text raises TalvError 13.
    bool toBool() const;

    // The raw parts, valid only for the matching kind.
    std::int64_t integer() const { return std::get<std::int64_t>(data_); }
    double real() const { return std::get<double>(data_); }
    const std::string& text() const;

    // Same kind and same content (1 and 1.0 are equal numbers; a number never equals a text).
    bool operator==(const Value& other) const;

private:
    struct Null {
        bool operator==(const Null&) const = default;
    };
    struct Text {
        std::string s;
        bool operator==(const Text&) const = default;
    };
    struct Blob {
        std::string bytes;
        bool operator==(const Blob&) const = default;
    };
    std::variant<std::monostate, Null, std::int64_t, double, Text, Blob> data_;
};

// Reads a text as a number the way the database layer does (see Value::toDouble); false when it
// is none. Used where a text column's value or a typed text meets a numeric column.
bool parseNumber(const std::string& text, double& out);

} // namespace platform::db
