#include "programm/Angebotsbilder.h"

#include "calculation/Angebotsausgabe.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/OffscreenRenderer.h"
#include "programm/Ansichtsschutz.h"
#include "scene/FunktionenBemassung.h"
#include "scene/FunktionenKameraEinpassen.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Angebotsbilder {

namespace {

// The view name the camera fitting knows, by the record's switch.
const char* ansichtVon(const std::string& schalter)
{
    if (schalter == "BildVorne") return "vorne";
    if (schalter == "BildOben") return "oben";
    if (schalter == "BildLinks") return "links";
    if (schalter == "BildRechts") return "rechts";
    if (schalter == "BildVorneLinks") return "vornelinks";
    if (schalter == "BildVorneRechts") return "vornerechts";
    return "";
}

const Angebotsausgabe::Bild& bild(const std::string& schalter)
{
    for (const auto& b : Angebotsausgabe::Bilder)
        if (schalter == b.schalter) return b;
    return Angebotsausgabe::Bilder.back();
}

// Renders the current view into the picture's file, on the drawing thread while warten lets the
// window answer; the player writes it through platform::replaceFile, so a link planted at the
// name is replaced, never written through.
bool speichern(O2CPlayer& player, const Angebotsausgabe::Bild& b, bool schatten, int w, int h, const o2c::Warten& warten,
               std::string& fehler)
{
    const std::string ziel = Angebotsausgabe::Bildpfad(b);
    if (player.SaveImage(2, schatten, w, h, ziel, warten)) return true;
    // The player's reason names the file and why (a full disk, say); without one the file alone.
    const std::string grund = player.LetzterFehler().empty() ? ziel : player.LetzterFehler();
    fehler = std::string("Das Bild \"") + b.bezeichnung + "\" konnte nicht erstellt werden: " + grund;
    return false;
}

} // namespace

int Bildhoehe(int breite, int ansichtBreite, int ansichtHoehe)
{
    if (ansichtBreite <= 0 || ansichtHoehe <= 0) return breite;
    return static_cast<int>(std::nearbyint(double(ansichtHoehe) * breite / ansichtBreite));
}

bool Rendern(CWintergarten& wg, O2CPlayer& player, ModellUmgebung& umgebung,
             const Angebotseinstellungen::Werte& werte, std::string& fehler)
{
    return Rendern(wg, player, umgebung, werte, {player.ViewWidth(), player.ViewHeight()}, fehler);
}

bool Rendern(CWintergarten& wg, O2CPlayer& player, ModellUmgebung& umgebung,
             const Angebotseinstellungen::Werte& werte, Ansichtsgroesse ansicht, std::string& fehler)
{
    std::error_code ec;
    for (const auto& b : Angebotsausgabe::Bilder) fs::remove(Angebotsausgabe::Bildpfad(b), ec);

    // Long work on a large conservatory: the window answers between the steps of each view (its
    // dimension lines) and while its picture is drawn on the drawing thread, and the set-up every
    // picture needs is a step before the first, so that no step holds the window long.
    const ModellUmgebung::Fortschrittsabschnitt fortschritt;
    // Ended, the view comes back as the user set it up, and nothing is printed.
    const ModellUmgebung::AbbrechbarerAbschnitt endbar;
    std::int32_t ansichten = 0, fertig = 0;
    for (const auto& b : Angebotsausgabe::Bilder) ansichten += werte.Schalter(b.schalter);
    // True while the work goes on.
    const auto takt = [&umgebung] {
        umgebung.FortschrittAktualisieren();
        return !umgebung.FortschrittAbgebrochen();
    };
    const o2c::Warten warten = [&umgebung] { umgebung.FortschrittAktualisieren(); };
    if (ansichten > 0) {
        o2c::offscreenKontextAnlegen(warten);
        if (!takt()) return false;
    }

    // The marking is shown after the print, also where the user had switched it off.
    Ansichtsschutz schutz(wg, player, umgebung, Ansichtsschutz::MarkierungDanach::Gezeigt);
    const int w = werte.Aufloesung();
    const int h = Bildhoehe(w, ansicht.breite, ansicht.hoehe);
    const bool schatten = werte.Schalter("Bildschatten");
    // A view's picture as the scene stands now: the picture is drawn from a copy of the scene
    // taken at once, so what the window does while it is drawn (its camera put back when it is
    // activated, say) reaches neither this picture nor the next. Then its share of the progress.
    // False when it failed or was ended.
    const auto bildSpeichern = [&](const char* schalter, bool mitSchatten) {
        if (!speichern(player, bild(schalter), mitSchatten, w, h, warten, fehler)) return false;
        umgebung.FortschrittWert(++fertig * 100 / ansichten);
        return takt();
    };
    // The camera of a fitted view, at the proportions the pictures take; no event comes between it
    // and the picture taken from it.
    const float aspekt = Funktionen::Seitenverhaeltnis(ansicht.breite, ansicht.hoehe);
    const auto einpassen = [&](const char* ansicht) { Funktionen::KameraEinpassen(player, ansicht, aspekt); };

    player.BackColor(0xFFFFFF);
    wg.Szenenwerte.par = true;
    player.BackPictureURL("");
    player.Refresh();
    for (const char* s : {"BildVorne", "BildOben", "BildLinks", "BildRechts"}) {
        if (!werte.Schalter(s)) continue;
        const std::string a = s;
        Funktionen::BemassungAktualisieren(false, false, false, false, false, warten);
        Funktionen::BemassungAktualisieren(true, a == "BildVorne", a == "BildOben", a == "BildLinks", a == "BildRechts", warten);
        if (!takt()) return false;
        einpassen(ansichtVon(a));
        if (!bildSpeichern(s, false)) return false;
    }
    wg.Szenenwerte.par = false;
    for (const char* s : {"BildVorneLinks", "BildVorneRechts"}) {
        if (!werte.Schalter(s)) continue;
        Funktionen::BemassungAktualisieren(false, false, false, false, false, warten);
        if (!takt()) return false;
        einpassen(ansichtVon(s));
        if (!bildSpeichern(s, schatten)) return false;
    }
    if (werte.Schalter("BildSzene")) {
        schutz.AnsichtWiederherstellen();
        if (!bildSpeichern("BildSzene", schatten)) return false;
    }
    return true;
}

} // namespace Angebotsbilder
