/*
 * Wires the program together without its windows. The constructor registers the segment models,
 * hands an optional 3D view and mesh constructor to the scene, installs three environments that
 * forward to the positions work, and sets the accessory rows. The destructor takes back each
 * environment and scene entry only where it is still the installed one. ModellErzeugen and
 * StandardsLaden create the current conservatory and fill it with the settings file's defaults,
 * and Startumgebung packs these with the other window-free start-up steps for the window to run.
 * TabGewechselt turns a tab change of the main window into an element marking in the positions
 * work.
 */
#include "programm/Programmaufbau.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/Zubehoerbearbeitung.h"
#include "windows/ZubehoerZeilen.h"
#include "platform/player/O2CLIB.h"
#include "platform/player/O2cAreaConstructor.h"
#include "profiles/Katalogluecken.h"
#include "programm/Arbeitsangebotsende.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"
#include "segments/SegmentRegistrierung.h"
#include "templates/Standardwerte.h"
#include "templates/VorlagenAngebote.h"
#include "templates/Vorlagenloeschung.h"

// modell_ is declared after positionen_, so a plain ModellZuPositionen is built with the positions
// work already bound, as are the facade and window environments.
Programmaufbau::Programmaufbau(Teile teile)
    : positionen_(teile.Positionen), ansicht_(teile.Ansicht), konstruktor_(teile.Konstruktor),
      modell_(teile.Modell ? std::move(teile.Modell) : std::make_shared<ModellZuPositionen>(positionen_)),
      fassaden_(std::make_shared<FassadenZuPositionen>(positionen_)),
      fenster_(std::make_shared<FensterZuPositionen>(positionen_))
{
    SegmentfunktionenRegistrieren();
    if (ansicht_) Szene().Preview1 = ansicht_;
    if (konstruktor_) Szene().O2cConst = konstruktor_;
    // Where no constructor is passed, the view is attached to the one the scene already holds;
    // without a view nothing is attached.
    if (ansicht_ && Szene().O2cConst) Szene().O2cConst->SetPlayer(*ansicht_);
    ModellUmgebung::Setzen(modell_);
    FassadenUmgebung::Setzen(fassaden_);
    FensterUmgebung::Setzen(fenster_);
    // The window builder draws the accessories of the shown position from the accessory list.
    Zubehoerbearbeitung::GitterAlsZubehoerZeilenSetzen();
}

Programmaufbau::~Programmaufbau()
{
    // Each comparison leaves in place what a later Programmaufbau installed since, so objects of
    // this class may overlap in their lifetimes and follow one another.
    if (&ModellUmgebung::Aktuell() == modell_.get()) ModellUmgebung::Setzen(nullptr);
    if (&FassadenUmgebung::Aktuell() == fassaden_.get()) FassadenUmgebung::Setzen(nullptr);
    if (&FensterUmgebung::Aktuell() == fenster_.get()) FensterUmgebung::Setzen(nullptr);
    ZubehoerZeilen::Setzen(nullptr);
    if (ansicht_ && Szene().Preview1 == ansicht_) Szene().Preview1 = nullptr;
    if (konstruktor_ && Szene().O2cConst == konstruktor_) Szene().O2cConst = nullptr;
}

CWintergarten& Programmaufbau::ModellErzeugen(std::vector<std::string>& fehlerhaft)
{
    // NeuesModell makes wg the current model before the defaults are loaded; fehlerhaft is
    // replaced, not appended to.
    CWintergarten& wg = CWintergarten::NeuesModell();
    fehlerhaft = StandardsLaden(wg);
    return wg;
}

std::vector<std::string> Programmaufbau::StandardsLaden(CWintergarten& wg)
{
    std::vector<std::string> fehlerhaft = Standardwerte::Laden(wg, TALVDeklarationen::IniDatei);
    // Set after the defaults, so the building direction is 180 whatever the settings file gives.
    wg.BauPunktLw = 180;
    // The segments built before any whole rebuild draw with these names: without them the new
    // conservatory would show and print without its materials until it is rebuilt.
    wg.TexturDateinamenAktualisieren();
    return fehlerhaft;
}

StartUmgebung Programmaufbau::Startumgebung()
{
    SegmentfunktionenRegistrieren();
    // One offer store behind the templates and the end of the program.
    VorlagenAngebote::Setzen(std::make_shared<AngebotsVorlagen>());
    StartUmgebung umgebung;
    umgebung.KonstruktorAnlegen = SzenenDienste::KonstruktorAnlegen; // the scene builds with the program's one
    umgebung.KonstruktorFreigeben = SzenenDienste::KonstruktorFreigeben;
    umgebung.PlayerRegistryEinrichten = O2CLIB::InitO2CRegistry;
    umgebung.ModellErzeugen = [] {
        std::vector<std::string> fehlerhaft;
        CWintergarten& wg = ModellErzeugen(fehlerhaft);
        if (!fehlerhaft.empty()) {
            std::string liste;
            // Joins the keys with ", ": {"A", "B"} gives "A, B". The warning only shows when at
            // least one key was replaced.
            for (const auto& k : fehlerhaft) liste += (liste.empty() ? "" : ", ") + k;
            Meldung::Zeigen("Ungültige Werte im Abschnitt [Wintergarten] der Einstellungen (" + liste +
                                ") wurden durch Standardwerte ersetzt.",
                            "Einstellungen", Meldung::Art::Warnung);
        }
        // Names the settings file gives that the catalogue does not list are kept and named once.
        Katalogluecken::Melden(wg, Funktionen::Uebersetze("In den Einstellungen") + " \"" +
                                       Stringoperationen::DateinameAusPfad(TALVDeklarationen::IniDatei) + "\"");
    };
    umgebung.VorgangsdatenLoeschen = [](std::int32_t id) { FeDiFunktionen::VorgangsdatenLoeschen(id); };
    umgebung.ArbeitsangeboteEinrichten = Arbeitsangebotsende::Einrichten;
    umgebung.VorlagenloeschungenBeenden = Vorlagenloeschung::BeimStart;
    return umgebung;
}

void Programmaufbau::TabGewechselt(int tab)
{
    CWintergarten* wg = TALVDeklarationen::Wintergarten.get();
    if (!wg) return;
    if (tab == 1) {
        // Passing 0, 0 removes the element marking.
        positionen_.MarkiereFassadenelement(0, 0);
        return;
    }
    if (tab != 0) return;
    wg->LoescheMarkierung();
    // A conservatory without facades keeps only the cleared marking.
    if (!wg->HatFassaden()) return;
    // Segments count from 1. Where no segment is marked, or the marked one is no longer in the
    // list, the first is used. Where the third segment is marked, the call is
    // MarkiereFassadenelement(30, 3).
    std::int32_t segment = 1;
    const SegmentZeiger markiert = wg->MarkiertesSegment.lock();
    for (std::int32_t i = 1; i <= wg->Segmente.Count(); ++i)
        if (wg->Segmente.Item(i) == markiert) segment = i;
    positionen_.MarkiereFassadenelement(30, segment);
}
