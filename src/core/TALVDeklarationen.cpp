#include "core/TALVDeklarationen.h"

#include "platform/db/Connection.h"

#include <filesystem>

namespace TALVDeklarationen {

Programmwerte Werte;

namespace {
// Made right after the record; its values back to those of a program that has set nothing.
[[maybe_unused]] const bool angemeldet = (Programmzustand::Anmelden([] { Werte = Programmwerte{}; }), true);
} // namespace

std::string ImProgrammordner(const std::string& pfad)
{
    namespace fs = std::filesystem;
    if (ProgrammPfad.empty()) return pfad;
    fs::path programm = fs::path(ProgrammPfad).lexically_normal();
    if (!programm.has_filename()) programm = programm.parent_path(); // the "/" it ends in
    const fs::path weg = fs::path(pfad).lexically_normal().lexically_relative(programm);
    if (weg.empty() || *weg.begin() == ".." || *weg.begin() == ".") return pfad;
    return weg.generic_string();
}

} // namespace TALVDeklarationen
