/*
 * Gives the template tests their shared fixture and member lists. Each list macro takes a
 * one-argument macro F and applies it to every member name, so a test can define F to build one
 * case per member, as the NaN checks do with WG_ZAHLEN or SEG_ZAHLEN. VorlagenTest sends every
 * message into its own list and starts each test on a new model. Its TearDown undoes the global
 * state that templates and offers leave behind, so each test starts without that state from the
 * previous test.
 */
#pragma once
// A conservatory holding something in every member a template stores, the lists of those members
// (written from the file layout, not from the writer), and a fixture that records the messages.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CBalkonplatte.h"
#include "model/CFassade.h"
#include "model/CWintergarten.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "programm/KopflosesProgramm.h"
#include "scene/SzenenZustand.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// --- the members a template stores ----------------------------------------------------------------

#define WG_TEXTE(F)                                                                                                   \
    F(Kun_Firma) F(Kun_Name) F(Kun_Vorname) F(Kun_Strasse) F(Kun_Ort) F(Kun_Land) F(Kun_Anrede) F(Kun_Nr)           \
    F(Angebotsnummer) F(Angebotsdatum) F(Profilsystem) F(Profil_DachRiegel) F(Profil_Fensterrahmen)                 \
    F(Profil_Fluegelrahmen) F(Profil_Gratsparren) F(Profil_Kehlsparren) F(Profil_Pfosten) F(Profil_Randsparren)     \
    F(Profil_Riegel) F(Profil_Schwelle) F(Profil_Sparren) F(Profil_Sprosse) F(Profil_Stuetze) F(Profil_Traufe)      \
    F(Profil_Wandanschluss) F(Material_Wand) F(Material_Balkon) F(GlasTexturUnten) F(Hintergrundbildname)
#define WG_SZENE_TEXTE(F)                                                                                             \
    F(Material_DachHolz) F(Material_Fassade) F(Material_Rahmen) F(Material_DachHolzAussen)                          \
    F(Material_FassadeAussen) F(Material_RahmenAussen) F(Material_Fussboden) F(Material_Rinne) F(GlastexturDach)
// ID_Angebot is listed even though the writer stores the id it is passed, so comparisons of this
// member must take that into account.
#define WG_GANZ(F) F(ID_Angebot) F(Hintergrundfarbe)
// These four are members of Szenenwerte, not of the conservatory itself.
#define WG_SZENE_GANZ(F) F(MasseVonLinks) F(MasseVonOben) F(MasseVonRechts) F(MasseVonVorne)
#define WG_WAHR(F)                                                                                                    \
    F(Parallelperspektive) F(MitFallrohrL) F(MitFallrohrR) F(SymboleVersteckt) F(MitRinne) F(BauPunktLVorhanden)    \
    F(BauPunktRVorhanden)
// Each of these must accept a plain double assignment, because the NaN test writes w.m = nan
// directly.
#define WG_ZAHLEN(F)                                                                                                  \
    F(Wandanschluss_b) F(Wandanschluss_h) F(DachRiegel_b) F(DachRiegel_h) F(Stuetzen_b) F(Stuetzen_d)               \
    F(Fassaden_Rahmen_b) F(Fassaden_Rahmen_d) F(Fassaden_Fluegelrahmen_b) F(Fassaden_Fluegelrahmen_d)               \
    F(Fassaden_Pfosten_b) F(Fassaden_Pfosten_h) F(Fassaden_Riegel_b) F(Fassaden_Riegel_h) F(Fassaden_Sprossen_b)    \
    F(Fassaden_Sprossen_h) F(Aussen_DachRiegel) F(Aussen_Wandanschluss) F(Aussen_Stuetzen) F(Aussen_Riegel)         \
    F(Aussen_Schwelle) F(Aussen_Sparren) F(Aussen_Randsparren) F(Aussen_Gratsparren) F(Aussen_Kehlsparren)          \
    F(Aussen_Sprosse) F(Aussen_Traufe) F(Rinnenbreite) F(Rinnenhoehe) F(Traufe_b) F(Traufe_h) F(Schwellen_b)        \
    F(Schwellen_h) F(DachSparren_b) F(DachSparren_h) F(RandSparren_b) F(RandSparren_h) F(GratSparren_b)             \
    F(GratSparren_h) F(KehlSparren_b) F(KehlSparren_h) F(GlasTransparenzDach) F(GlasTransparenzUnten)               \
    F(MauerTexturSkalierung) F(BalkonTexturSkalierung) F(BauPunktLw) F(BauPunktLx) F(BauPunktLy) F(BauPunktRw)      \
    F(BauPunktRx) F(BauPunktRy)
#define WG_SZENE_ZAHLEN(F) F(FallrohrDurchmesser) F(RinnenVerschiebungNachUnten)
// Some of these are float (EyeX takes 0.1f), which is why the NaN macro for Szenenwerte casts to
// the member's own type.
#define WG_KAMERA(F) F(EyeX) F(EyeY) F(EyeZ) F(Px) F(Py) F(Pz) F(tanw)

#define SEG_TEXTE(F) F(AbweichendeGlasTextur) F(Bezeichnung) F(wo)
#define SEG_WAHR(F) F(AnschlussLVorhanden) F(AnschlussRVorhanden) F(VKbuendig) F(EndstuetzeL) F(EndstuetzeR)
#define SEG_GANZ(F)                                                                                                   \
    F(TeilungBreite) F(TeilungBreiteVorne) F(Glasstoss) F(TeilungTiefe) F(TeilungTiefeRechts) F(TeilungBreiteRechts)\
    F(TeilungTiefeLinks) F(TeilungBreiteLinks) F(MitTraufe) F(MitGlas) F(MitRegenrinne) F(MitWandanschluss)         \
    F(MitRandsparrenLinks) F(MitRandsparrenRechts) F(MitFussboden) F(MitGratsparren) F(MitZwischenStuetzen)
// The NaN test applies these to segment 1 only.
#define SEG_ZAHLEN(F)                                                                                                 \
    F(AbweichendeGlasTransparenz) F(AnschlussLWz) F(AnschlussLX) F(AnschlussLY) F(AnschlussRWz) F(AnschlussRX)      \
    F(AnschlussRY) F(Breite) F(BreiteDerSchraege) F(BreiteDerSchraegeRechts) F(BreiteDerSchraegeLinks)             \
    F(BreiteMitte) F(Tellerwinkel) F(Zusatzwinkel) F(BreiteVorne) F(BreiteHintenLinks) F(BreiteHintenRechts)        \
    F(Fronthoehe) F(VersatzNachVorne) F(VersatzNachVorneVonLinksAus) F(TiefeKnickVorne) F(TiefeKnickHinten)        \
    F(HoeheKnickVorne) F(HoeheKnickHinten) F(UrsprungsX) F(UrsprungsY) F(UrsprungsWZ) F(Tiefe) F(TiefeDerSchraege) \
    F(TiefeRechts) F(TiefeLinks) F(Dachueberstand) F(DachueberstandLi) F(DachueberstandRe) F(TiefeVorne)           \
    F(Wandhoehe) F(wz)
// These are lists that take values through Add, not single numbers, so the number macros do not
// expand them.
#define SEG_LISTEN(F)                                                                                                 \
    F(Breitenteilungen) F(Tiefenteilungen) F(TiefenteilungenRechts) F(BreitenteilungenRechts)                       \
    F(TiefenteilungenLinks) F(BreitenteilungenLinks) F(Lueftungsklappen)

#define EL_GANZ(F) F(Typ) F(Bezugshoehenpunkt) F(ID_Position)
#define EL_ZAHLEN(F)                                                                                                  \
    F(Breite) F(breite_relativ) F(Hoehe) F(wx) F(wx2) F(wz) F(X) F(Y) F(Z) F(hoehe_links) F(hoehe_rechts) F(Niveau)
#define EL_WAHR(F) F(schraeg) F(doppelschraeg) F(MitMauer) F(MauerLinksinnen) F(MauerRechtsinnen)
// These are single-precision members of a facade element. They are kept apart from EL_ZAHLEN even
// though the NaN test expands both through the same casting macro.
#define EL_EINFACH(F) F(MauerDicke) F(MauerHoeheLinks) F(MauerHoeheRechts)

// The NaN test applies these to furniture item 1.
#define OBJ_ZAHLEN(F) F(X) F(Y) F(Z) F(dx) F(dy) F(dz) F(wx) F(wy) F(wz)

// The segment models built so far, each once in the rich conservatory.
inline const std::vector<std::string>& AlleSegmentarten()
{
    // The vector is built on the first call and the same one is returned afterwards.
    static const std::vector<std::string> namen = {
        "1. Grundmodell", "Solarknick", "Modell 2", "Abschluss links", "Solarknickabschluss rechts",
        "FreieEcke", "Modell 11a", "FreiesBauteil_Sparren", "FreieFassade"};
    return namen;
}

// Distinct values, exact in single precision, for every member.
struct Wertequelle {
    // One counter is shared by all five generators, so every call advances it whatever kind of
    // value is asked for. Distinctness therefore only holds within one kind.
    int n = 0;
    // Multiples of 1/16 are exact binary fractions; for example, the third call gives 0.1875.
    double zahl() { return ++n * 0.0625; } // small enough for every range of the segment panel
    float einfach() { return static_cast<float>(++n) * 0.25f; }
    // The sequence is -4, -1, 2 and so on, so negative, zero-adjacent and positive integers all
    // occur.
    std::int32_t ganz() { return ++n * 3 - 7; }
    // The value alternates: a call on an odd count gives false and the next gives true.
    bool wahr() { return (++n % 2) == 0; }
    // Every one of these characters, including €, exists in Windows-1252, so the writer should not
    // need to replace any of them with "?".
    std::string text() { return "Wert " + std::to_string(++n) + " äöüß€"; }
};

// A conservatory of every segment kind in a chain, with divisions, flaps, facades with elements,
// free-facade nodes in a first and a second facade, clone points, free-part nodes, balcony plates
// and furniture, and every stored member of the conservatory given a value of its own.
std::shared_ptr<CWintergarten> ReicherWintergarten();

// Expects b to hold what a holds in every member a template stores.
void ErwarteGleichGespeichert(const CWintergarten& a, const CWintergarten& b);

class VorlagenTest : public ::testing::Test {
protected:
    struct Nachricht {
        std::string text, titel;
        Meldung::Art art;
    };
    // Tests clear this list before the step they check, because loading a template can already
    // leave a message here.
    std::vector<Nachricht> meldungen;
    // The lambda set in SetUp captures this. Restoring the previous handler in TearDown keeps
    // later messages from being pushed into a fixture that no longer exists.
    Meldung::Handler alterHandler;

    void SetUp() override
    {
        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& t, const std::string& ti, Meldung::Art a) { meldungen.push_back({t, ti, a}); });
        // This gives TALVDeklarationen::Wintergarten a new model, which tests such as the
        // Speichern ones use straight away.
        CWintergarten::NeuesModell();
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alterHandler);
        // The Speichern fixture installs its own offers; clearing them here keeps the next test
        // from using offers that belong to an object it did not create.
        VorlagenAngebote::Setzen(nullptr);
        // These globals outlive a test. The refused-load test expects VorlageDateiname to be
        // empty, and that expectation only holds because it is cleared here.
        TALVDeklarationen::Wintergarten.reset();
        TALVDeklarationen::VorlageDateiname.clear();
        TALVDeklarationen::VorlagePfad.clear();
    }
};

