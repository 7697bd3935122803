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
// A database in one of the user's situations (LageDerDatenbank) is no fault of the program: its
// message is the description alone, which says in German what is wrong and what to do.
std::string Fehlertext(const TalvError& fehler, const std::string& prozedur);

// True for an error that says a database is held by another program (the wait for it ran out).
bool DatenbankBelegt(const TalvError& fehler);
// True for any error the database layer raised: held, write-protected or any other of its own.
bool Datenbankfehler(const TalvError& fehler);
// True for an error of the database layer that is the user's situation rather than a fault of the
// program: the database is held by another program, may not be written, its disk is full, the
// file is damaged, or the disk fails. Its description names the file and says what to do.
bool LageDerDatenbank(const TalvError& fehler);

// Error numbers of the program's own errors that are not tied to one module.
namespace TalvErrorNr {
constexpr std::int64_t Allgemein = 5;        // invalid procedure call or argument
constexpr std::int64_t Ueberlauf = 6;        // overflow
constexpr std::int64_t Typunvertraeglich = 13; // type mismatch (a text that is no number)
constexpr std::int64_t DateiNichtGefunden = 53;
constexpr std::int64_t Datenbank = 3000;     // any failure reported by the database layer
constexpr std::int64_t DatenbankVoll = 3026;  // no room left on the database's disk
constexpr std::int64_t DatenbankSchreibgeschuetzt = 3027; // the database file may not be written
constexpr std::int64_t DatenbankDatentraeger = 3043; // the disk failed to read or write the file
constexpr std::int64_t DatenbankBeschaedigt = 3049; // the database file is damaged
constexpr std::int64_t DatenbankBelegt = 3218; // another program holds the database
constexpr std::int64_t Objektdatei = 4000;   // an object file that cannot be read
} // namespace TalvErrorNr
