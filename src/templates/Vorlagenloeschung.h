#pragma once
// The files of the browser's delete of a template with its offer, which is whole or nothing: the
// template is first put aside, moved under its own name into a fresh hidden folder beside it
// (".<name>.wird-geloescht", then "-1", "-2" …, the name shortened so that the folder's name fits
// the 255 bytes a file name may have); then its offer goes, and only then the file. Each step is
// one new folder or one rename, so wherever the program is ended on the way, the template lies
// under its own name, where it was or in such a folder.
//
// The start finds the templates put aside below the program's templates folder ("Vorlagen", the
// folders the browser shows below it) again: one whose offer the order database still holds, or
// cannot tell, is back under its name (where another file has taken that name meanwhile, under a
// free one beside it, which the browser lists); one whose offer is gone is deleted with its
// preview, as the delete would have finished. An earlier release put a template aside as the
// hidden file ".<name>.wird-geloescht" itself: those are found too.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace Vorlagenloeschung {

// The names tried for a put-aside folder beside one template: a folder full of them refuses the
// delete rather than searching on.
inline constexpr int Versuche = 100;

// The name of the hidden folder the versuch-th try (0, 1, …) puts the template file dateiname into.
std::string Beiseiteordner(const std::string& dateiname, int versuch);

// Moves the template file at pfad into a fresh hidden folder beside it, where it keeps its name,
// and returns where it lies now. Nothing, with the reason in fehler and nothing changed, where the
// folder allows no change or every name tried is taken.
std::optional<std::filesystem::path> Beiseitelegen(const std::filesystem::path& pfad, std::error_code& fehler);

// Brings the template put aside at beiseite back to pfad and removes its hidden folder; never over
// a file that has taken the name meanwhile. False when it stays aside (the next start finds it).
bool Zuruecklegen(const std::filesystem::path& beiseite, const std::filesystem::path& pfad);

// Deletes the template put aside at beiseite and its hidden folder: the delete is done.
std::error_code Entfernen(const std::filesystem::path& beiseite);

// What the start did with the templates a delete left aside, each named by its path below
// "Vorlagen".
struct Rueckholung {
    struct Umbenannt {
        std::string Name, NeuerName;
    };
    struct Geblieben {
        std::string Name, Ort, Grund; // where it still lies, and why it could not come back
    };
    std::vector<std::string> Zurueck;      // back under their names, with their offers
    std::vector<Umbenannt> UnterNeuemNamen; // back beside a file that took their name meanwhile
    std::vector<std::string> Geloescht;    // their offers were gone: the delete is finished
    std::vector<Geblieben> NichtZurueck;   // still aside
    bool Leer() const { return Zurueck.empty() && UnterNeuemNamen.empty() && Geloescht.empty() && NichtZurueck.empty(); }
};

// At the start, once the order database is open: brings back or deletes every template a delete
// left aside below "Vorlagen". Reads the folders only (a template's file only where one lies
// aside); never follows a link named like a put-aside folder or file.
Rueckholung Aufraeumen();

// What the user is told of r, in one message; empty where nothing was left aside.
std::string Meldungstext(const Rueckholung& r);

// Aufraeumen and, where anything was left aside, its message (a warning where a template stays
// aside): the start's step.
void BeimStart();

} // namespace Vorlagenloeschung
