#pragma once
// Which offer of the order database a template opens with, and which of its windows it keeps:
// the one answer that opening a template, deleting one in the browser, replacing one through
// "Speichern..." and the start's clean-up of working offers all ask.
//
// A template stores only the id of its offer. It opens with that offer where the database holds
// it and the offer is the template's own (recorded for the file's Kennung, Vorlagenkennungen) or
// one an older release made (no record: those releases counted offers 1, 2, 3 … and kept no
// identities, so such an offer may as well be another installation's). Of the offer it keeps the
// windows that a facade element names, one element each; an element naming a position the offer
// lacks (or one an earlier element names) holds no window, and a position no element names is
// left out. All of that happens in the working copy of the offer; the offer in the database
// stays as it was.
//
// The templates that count are those of the file's own folder, every template this run opened or
// saved (Gesehene), the one open in the program among them (wherever they lie), and every template below the
// program's templates folder ("Vorlagen"), the folders the start's clean-up reads: below it as the
// browser shows the folders, a folder that is a link (to a shared archive, a network folder)
// included. What cannot be read there is not taken as empty: the mount point of a share that is
// not mounted, a link whose target is away, what the user may not read.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CWintergarten;

namespace Angebotszuordnung {

// The offer the template with the bytes daten opens with in this database, where it names idAngebot;
// 0 for none. Raises when the database cannot tell (another program holds it, say).
std::int32_t OeffnetMit(std::int32_t idAngebot, std::string_view daten);
// The same for the template file at pfad; 0 also for a file that cannot be read, nothing when the
// database cannot tell: that is no answer, never "no offer".
std::optional<std::int32_t> OeffnetMit(const std::string& pfad);

// What the facade elements of a conservatory and the positions of the offer it opened with make
// of each other.
struct Abgleich {
    // Elements that named a position the offer does not hold: they hold no window now.
    int OhneFenster = 0;
    // The positions they named: rows the offer may still hold of such a window (its accessory
    // rows, glazing bars, division) belong to no window.
    std::set<std::int32_t> Fehlend;
    // Elements that named a position an earlier element names: it stays with that one, and these
    // hold no window now.
    int Doppelt = 0;
    // Positions of the offer that no element names: left out of the working copy.
    std::set<std::int32_t> Uebrig;
    bool Passt() const { return OhneFenster == 0 && Doppelt == 0 && Uebrig.empty(); }
    // The windows whose rows go from the working copy: those left out and those it lacks.
    std::set<std::int32_t> Entfallen() const;
};
// Takes out of wg's facade elements every window the offer with the positions gehalten does not
// hold for them (CFassadenelement::FensterEntfernen), and names the positions that no element
// draws. The elements are visited as the calculation visits them, so the first one keeps a
// position two elements name.
Abgleich FensterAbgleichen(CWintergarten& wg, const std::set<std::int32_t>& gehalten);

// Before a template is written from a conservatory storing the offer idAngebot: the check its
// open makes (FensterAbgleichen), made on gelesen, the conservatory read back from the bytes about
// to be written, whose windows it takes out where they do not fit. Empty where the offer holds
// exactly the windows the elements name, or where its positions are not known (no order
// database); else why the template may not be written, in words for the user, which say what does
// not fit and what to do. Raises where the order database cannot tell.
std::string BeimSpeichern(CWintergarten& gelesen, std::int32_t idAngebot);

// After the template with the bytes daten at pfad was read into wg and put in place: its offer's
// working copy becomes the current offer (VorlagenAngebote), holding exactly the windows wg's
// elements draw; where the offer did not fit them the user is told so. Without an offer of its
// own wg opens without windows, as the offer store says. Where the order database cannot tell
// (another program holds it), the offer store's error is raised with no offer changed, and the
// caller puts back what the open replaced.
void Uebernehmen(CWintergarten& wg, std::string_view daten, const std::string& pfad);

// What deleting or replacing a template file does to the offer it opens with.
struct AngebotDerVorlage {
    // The template's own offer in this database (OeffnetMit); 0 for none.
    std::int32_t Eigenes = 0;
    // The other template files that open with that offer too: a file of the template's folder by
    // its name, one elsewhere below the templates folder by its path from there, the template
    // open in the program outside them by its whole path.
    std::vector<std::string> AuchIn;
    // What could not be read, each named as AuchIn names templates (the templates folder itself
    // by its name): a folder the user may not list, the mount point of a share the system names
    // (/etc/fstab, a mount or automount unit) that is not mounted now, a link whose target is away
    // or cannot be told, a template file the user may not open. A file there may open with the
    // offer.
    std::vector<std::string> NichtGelesen;
    // Of NichtGelesen, the mount points of shares that are not mounted now: the user connects them.
    std::vector<std::string> NichtVerbunden;
    bool OrdnerGelesen() const { return NichtGelesen.empty(); }
    // The tables of mount points that exist but could not be read (Einhaengepunkte::Tabelle::
    // Ungelesen): whether a folder is a share not mounted, holding a file that opens with the
    // offer, cannot be told.
    std::vector<std::string> TabellenUngelesen;
    // False when the offer's windows are not those the file's elements name: an offer an older
    // release made that is most likely another template's, which the file only opens with.
    bool Passt = true;
    // Why the order database could not tell which offer the file or another one opens with
    // (another program holds it, say), in words for the user; empty when it could. Nothing is
    // decided then, and the offer stays.
    std::string Datenbankfehler;
    // The offer that goes with the file: its own, where no other file opens with it.
    std::int32_t ZuLoeschen() const
    {
        return AuchIn.empty() && OrdnerGelesen() && TabellenUngelesen.empty() && Passt && Datenbankfehler.empty()
                   ? Eigenes
                   : 0;
    }
};
// The offer of the template at pfad, whether it holds exactly the windows the file's elements name,
// and the other templates (*.wiv) that open with it; a file that cannot be read names none. Another
// file that is a link is named by the template it points to, which keeps the offer.
AngebotDerVorlage BeimEntfernen(const std::string& pfad);

// The offer ids the templates below the program's templates folder name, whether or not they
// open with them: the working offers the start's clean-up leaves in place. Nothing when anything
// there could not be read, as for AngebotDerVorlage::NichtGelesen, "Vorlagen" itself included (a
// link to a share that is away): a template there may name any of them; nichtGelesen then gets
// what, by its path from "Vorlagen" ("" for "Vorlagen" itself). Only where there is no
// "Vorlagen" at all are there no templates. Nothing as well where a table of mount points cannot
// be read (any folder there may be a share not mounted); tabellenUngelesen then gets those tables.
// nichtVerbunden gets those of nichtGelesen that are the mount points of shares not mounted now.
std::optional<std::set<std::int32_t>> VonVorlagenGenannte(std::vector<std::string>* nichtGelesen = nullptr,
                                                          std::vector<std::string>* tabellenUngelesen = nullptr,
                                                          std::vector<std::string>* nichtVerbunden = nullptr);

// Whether a template names the offer idAngebot, which a save of the template at pfad put in
// question (AbgeloesteAngebote): true where the file at pfad, another of its folder, one below
// the templates folder or the template open in the program names it in its header, whether or not it opens with it; false only where
// every one of them was read and none names it; nothing where it cannot be told, for what cannot
// be read there (a file the user may not read or that is no template, a share not mounted, a link
// whose target is away) may name it.
std::optional<bool> Genannt(std::int32_t idAngebot, const std::string& pfad);

// Every template file this run opened or saved, each once by its whole path, in the order first
// seen: while one still names an offer, that offer stays with it as with a template of the
// templates folder, wherever it lies. Program state beside TALVDeklarationen::VorlagePfad, reset
// with it.
struct GeseheneVorlagen {
    std::vector<std::string> Pfade;
};
std::vector<std::string>& Gesehene();
// Notes the template file at pfad as opened or saved (Gesehene).
void Gesehen(const std::string& pfad);

// What reading a file this run saw found: Fehlt, nothing lies there; Ungelesen, something does
// that cannot be read as a file (a link whose target is away, a share that did not answer, what
// the user may not read); else its bytes.
enum class Leselage { Fehlt, Gelesen, Ungelesen };
struct Lesergebnis {
    Leselage Stand = Leselage::Ungelesen;
    std::string Daten;
};
// The file at datei as the file system answers, on the caller's thread.
Lesergebnis DateiLesen(const std::filesystem::path& datei);

// How a file this run saw is read where it lies on a mounted share (a network's or user-space file
// system): on a thread of its own, the caller (the window's thread) waiting at most Frist for it,
// so that a share that hangs leaves the file unread rather than the window waiting for good.
// Program state: tests give a reading of their own.
struct Freigabelesung {
    std::function<Lesergebnis(const std::filesystem::path&)> Lesen = DateiLesen;
    // Longer than a share that answers takes by far.
    std::chrono::milliseconds Frist{3000};
};
Freigabelesung& Freigabelesen();

// The program's templates folder ("Vorlagen" in the program folder, its name resolved as the
// program resolves names); nothing without a program folder.
std::optional<std::string> Vorlagenordner();

} // namespace Angebotszuordnung
