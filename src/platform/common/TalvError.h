#pragma once
// The one error type of the program: a number, a description and the source that raised it,
// like the error object the program's messages are built from ("Error Nr. … from: …").
#include <cstdint>
#include <stdexcept>
#include <string>

class TalvError : public std::runtime_error {
public:
    TalvError(std::int64_t number, std::string description, std::string source = {})
        : std::runtime_error(description), number(number), description(std::move(description)),
          source(std::move(source)) {}

    std::int64_t number;
    std::string description;
    std::string source;
};

// The program's error message: "Error Nr. <n> : <description> from: <source> in: <prozedur>()".
// A database another program holds or that may not be written is no fault of the program but the
// user's situation: its message is the description alone, which says what to do.
std::string Fehlertext(const TalvError& fehler, const std::string& prozedur);

// True for an error that says a database is held by another program (the wait for it ran out).
bool DatenbankBelegt(const TalvError& fehler);
// True for any error the database layer raised: held, write-protected or any other of its own.
bool Datenbankfehler(const TalvError& fehler);

// Error numbers of the program's own errors that are not tied to one module.
namespace TalvErrorNr {
constexpr std::int64_t Allgemein = 5;        // invalid procedure call or argument
constexpr std::int64_t Ueberlauf = 6;        // overflow
constexpr std::int64_t Typunvertraeglich = 13; // type mismatch (a text that is no number)
constexpr std::int64_t DateiNichtGefunden = 53;
constexpr std::int64_t Datenbank = 3000;     // any failure reported by the database layer
constexpr std::int64_t DatenbankSchreibgeschuetzt = 3027; // the database file may not be written
constexpr std::int64_t DatenbankBelegt = 3218; // another program holds the database
constexpr std::int64_t Objektdatei = 4000;   // an object file that cannot be read
} // namespace TalvErrorNr
