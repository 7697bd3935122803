#pragma once
// The files of the browser's delete of a template with its offer, which is whole or nothing: the
// template is first put aside with its preview, moved under their own names into a fresh hidden
// folder beside them (".<name>.wird-geloescht", then "-1", "-2" …, the name shortened so that the
// folder's name fits the 255 bytes a file name may have); then its offer goes, and only then the
// files. Each step is one new folder or one rename, so wherever the program is ended on the way,
// the template lies under its own name, where it was or in such a folder, and its preview beside
// it or with it.
//
// The folder names the program that put the template aside: it holds a note of that program
// (platform::prozesskennung) which the program keeps locked while the delete runs. Another
// program started meanwhile on the same program folder (another user's, another computer's)
// leaves such a folder alone; the lock goes with its program however that ends, and where the
// file system cannot tell a lock, the note tells whether its program may still run: it has
// ended where it ran on this computer under an earlier system start, or under this one and is
// gone. A template whose program may still run so is named at every start, with its folder and
// the program, and how to have it back.
//
// The start finds the templates put aside below the program's templates folder ("Vorlagen", the
// folders the browser shows below it) by programs that have ended again: one whose offer the
// order database still holds, or cannot tell, is back under its name with its preview (where
// another file has taken that name meanwhile, under a free one beside it, which the browser
// lists, and its preview under the matching name); one whose offer is gone is deleted with its
// preview, as the delete would have finished. An earlier release put a template aside without
// the note, or as the hidden file ".<name>.wird-geloescht" itself: those are found too, as left
// by a program that has ended.
#include "platform/common/Prozesskennung.h"

#include <filesystem>
#include <optional>
#include <utility>
#include <string>
#include <system_error>
#include <vector>

namespace Vorlagenloeschung {

// The names tried for a put-aside folder beside one template: a folder full of them refuses the
// delete rather than searching on.
inline constexpr int Versuche = 100;

// The name of the hidden folder the versuch-th try (0, 1, …) puts the template file dateiname into.
std::string Beiseiteordner(const std::string& dateiname, int versuch);

// A template put aside by this program: where it lies now, and the lock on the note that names
// this program, held while the object lives. An object given up without Zuruecklegen or
// Entfernen leaves the files aside, as a program ended on the way does, for the next start.
class Beiseite {
public:
    Beiseite() = default;
    Beiseite(Beiseite&& andere) noexcept { *this = std::move(andere); }
    Beiseite& operator=(Beiseite&& andere) noexcept;
    Beiseite(const Beiseite&) = delete;
    Beiseite& operator=(const Beiseite&) = delete;
    ~Beiseite();

    std::filesystem::path Datei;   // the template in its hidden folder
    std::filesystem::path Vorschau; // its preview there; empty where it had none

    // Whether the template still lies where it was put, the same file: nobody has taken it away.
    bool NochDa() const;

private:
    friend std::optional<Beiseite> Beiseitelegen(const std::filesystem::path&, std::error_code&);
    friend bool Zuruecklegen(Beiseite&, const std::filesystem::path&);
    friend std::error_code Entfernen(Beiseite&);
    // The note goes, then the emptied folder, and the lock last: a start never finds the folder
    // unlocked while it is this program's.
    void ordnerAufgeben();
    int notiz_ = -1; // the locked note
    unsigned long long geraet_ = 0, knoten_ = 0; // the template file that was put aside
};

// Moves the template file at pfad and its preview into a fresh hidden folder beside them, where
// they keep their names, and returns where they lie now. Nothing, with the reason in fehler and
// nothing changed, where the folder allows no change or every name tried is taken.
std::optional<Beiseite> Beiseitelegen(const std::filesystem::path& pfad, std::error_code& fehler);

// Brings the template put aside back to pfad with its preview and removes its hidden folder;
// never over a file that has taken the name meanwhile. False when it stays aside (the next start
// finds it).
bool Zuruecklegen(Beiseite& beiseite, const std::filesystem::path& pfad);

// Deletes the template put aside, its preview and their hidden folder: the delete is done. An
// error where the template did not lie there any more (no_such_file_or_directory) or could not
// be deleted.
std::error_code Entfernen(Beiseite& beiseite);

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
    // Still aside where no lock tells whether the program the note names runs, and it may: the
    // put-aside folder (below "Vorlagen"), that program's computer (its name and which one it is)
    // and number (0: not told).
    struct Ungewisse {
        std::string Name, Ordner, Rechner;
        long Prozess = 0;
        platform::Rechnerort Ort = platform::Rechnerort::Anderer;
    };
    std::vector<Ungewisse> Ungewiss;
    bool Leer() const
    {
        return Zurueck.empty() && UnterNeuemNamen.empty() && Geloescht.empty() && NichtZurueck.empty() && Ungewiss.empty();
    }
};

// At the start, once the order database is open: brings back or deletes every template a delete
// left aside below "Vorlagen". Reads the folders only (a template's file only where one lies
// aside); never follows a link named like a put-aside folder or file.
Rueckholung Aufraeumen();

// What the user is told of r, in one message; empty where nothing was left aside.
std::string Meldungstext(const Rueckholung& r);

// Makes every lock of a put-aside folder's note fail as on a share without its lock service
// (ENOLCK), so that the notes alone tell: for tests; the program state's reset ends it.
void DateisperrenFehlen(bool fehlen);

// Aufraeumen and, where anything was left aside, its message (a warning where a template stays
// aside): the start's step.
void BeimStart();

} // namespace Vorlagenloeschung
