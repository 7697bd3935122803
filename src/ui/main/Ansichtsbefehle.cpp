/*
 * Implements the view commands as free functions over the player, the conservatory and
 * ModellUmgebung. The projection and background commands save the view angle before their change
 * and load it afterwards, then mark the model as changed. AktuellerZustand only reads, and each
 * value keeps its default when its source is missing.
 */
#include "ui/main/Ansichtsbefehle.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/Markierungsschalter.h"
#include "model/ModellUmgebung.h"
#include "platform/common/PathResolver.h"
#include "platform/player/O2CPlayer.h"
#include "scene/FunktionenKameraEinpassen.h"
#include "scene/SzenenZustand.h"

namespace Ansichtsbefehle {

namespace {

// The furnishing mode keeps its own selection in the view; marking and rebuilds stay out of it.
bool einrichtungsmodus() { return Szene().EinrichtungsModus; }

} // namespace

Zustand AktuellerZustand()
{
    Zustand z;
    // Without a conservatory the projection and symbol values stay at their defaults.
    if (const CWintergarten* wg = TALVDeklarationen::Wintergarten.get()) {
        z.parallel = wg->Parallelperspektive;
        z.symboleGezeigt = !wg->SymboleVersteckt;
    }
    // Without a main view the display mode stays Schattiert.
    if (const O2CPlayer* player = Szene().Preview1) z.darstellung = player->DisplayMode();
    z.markierungVersteckt = Markierungsschalter::Aus(ModellUmgebung::Aktuell());
    return z;
}

void Betrachterstandpunkt(O2CPlayer& player, const std::string& ansicht) { Funktionen::KameraEinpassen(player, ansicht); }

void Projektion(CWintergarten& wg, bool parallel)
{
    wg.Parallelperspektive = parallel;
    // The angle is saved before the scene's projection value changes and loaded after it, so the
    // camera carries over to the new projection.
    wg.BlickwinkelSpeichern();
    wg.Szenenwerte.par = parallel;
    wg.BlickwinkelLaden();
    ModellUmgebung::Aktuell().Geaendert();
}

void SymboleAnAus(CWintergarten& wg)
{
    // In furnishing mode the flag is not toggled either, so the menu state stays in step with the
    // view.
    if (einrichtungsmodus()) return;
    wg.SymboleVersteckt = !wg.SymboleVersteckt;
    wg.Aktualisieren();
}

void HintergrundfarbeSetzen(O2CPlayer& player, CWintergarten& wg, std::int32_t rgb)
{
    wg.BlickwinkelSpeichern();
    player.BackColor(rgb);
    // Read back from the player instead of taking rgb, so the conservatory keeps the colour the
    // player actually holds.
    wg.Hintergrundfarbe = player.BackColor();
    wg.BlickwinkelLaden();
    ModellUmgebung::Aktuell().Geaendert();
}

void HintergrundbildSetzen(O2CPlayer& player, CWintergarten& wg, const std::string& datei,
                           const std::function<void(const std::string&)>& ansichtAnpassen)
{
    wg.BlickwinkelSpeichern();
    // With redraw off, the picture, its mode and the window's fit show in one refresh.
    player.SetRedrawEnabled(false);
    // An empty path leaves the picture mode as it was.
    if (!datei.empty()) player.BackPicMode(1);
    // The picture the user chose is that file, whatever its neighbours are called.
    player.BackPictureURL(datei, platform::Namensherkunft::Gewaehlt);
    wg.Hintergrundbildname = datei;
    // An empty function skips the fit.
    if (ansichtAnpassen) ansichtAnpassen(datei);
    player.SetRedrawEnabled(true);
    player.Refresh();
    wg.BlickwinkelLaden();
    ModellUmgebung::Aktuell().Geaendert();
}

std::string HandbuchDatei()
{
    // The manual's relative path is translated first, then resolved below the program folder.
    return platform::resolvePath(TALVDeklarationen::ProgrammPfad + Funktionen::Uebersetze("Handbuch/index.html"));
}

} // namespace Ansichtsbefehle
