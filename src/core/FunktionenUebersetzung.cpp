#include "core/FunktionenUebersetzung.h"

#include "core/Inilesen.h"
#include "core/TALVDeklarationen.h"
#include "platform/common/PathResolver.h"
#include "platform/common/Programmzustand.h"

#include <filesystem>
#include <mutex>
#include <unordered_map>

namespace fs = std::filesystem;

namespace Funktionen {

namespace {

// The translations read so far, valid for one language file in one state: the file's name is
// looked up without regard to case (a walk through the folders), and a list fill asks for dozens
// of headers, so both are remembered until the folder, the language or the file changes (a file
// that appears, goes, or is written anew).
struct Sprachtabelle {
    std::mutex sperre;
    std::string ordner, sprache, datei;
    fs::file_time_type zeit{};
    std::uintmax_t groesse = 0;
    bool vorhanden = false;
    std::unordered_map<std::string, std::string> texte;
};

Sprachtabelle& sprachtabelle() { return Programmzustand::Einzeln<Sprachtabelle>(); }

// The text of "Leerposition" and the folder and language it was read for.
struct Leertext {
    std::string ordner, sprache, text;
    bool gelesen = false;
};

// Empties the table when the folder, the language or the file differ from what it was read for.
void sprachtabellePruefen(Sprachtabelle& t)
{
    namespace T = TALVDeklarationen;
    if (t.ordner != T::ProgrammPfad) {
        t.datei = platform::resolvePath(T::ProgrammPfad + "standards/language.ini");
        t.ordner = T::ProgrammPfad;
    }
    std::error_code ec, ec2;
    const auto zeit = fs::last_write_time(t.datei, ec);
    const auto groesse = fs::file_size(t.datei, ec2);
    const bool vorhanden = !ec && !ec2;
    if (t.sprache != T::Sprache || vorhanden != t.vorhanden || (vorhanden && (zeit != t.zeit || groesse != t.groesse))) {
        t.texte.clear();
        t.sprache = T::Sprache, t.vorhanden = vorhanden, t.zeit = zeit, t.groesse = groesse;
    }
}

} // namespace

std::string Uebersetze(const std::string& text)
{
    Sprachtabelle& t = sprachtabelle();
    const std::lock_guard<std::mutex> halten(t.sperre);
    sprachtabellePruefen(t);
    if (const auto it = t.texte.find(text); it != t.texte.end()) return it->second;
    const std::string gelesen = Inilesen::IniLesen(t.datei, text, TALVDeklarationen::Sprache);
    const std::string ergebnis = gelesen != "?" ? gelesen : text;
    t.texte.emplace(text, ergebnis);
    return ergebnis;
}

const std::string& Leerposition()
{
    namespace T = TALVDeklarationen;
    auto& l = Programmzustand::Einzeln<Leertext>();
    if (!l.gelesen || l.ordner != T::ProgrammPfad || l.sprache != T::Sprache) {
        l.text = Uebersetze("Leerposition");
        l.ordner = T::ProgrammPfad, l.sprache = T::Sprache, l.gelesen = true;
    }
    return l.text;
}

void Platzhalter() {}

} // namespace Funktionen
