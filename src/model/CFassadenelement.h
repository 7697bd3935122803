#pragma once
// One element of a facade: the field a window unit or a wall fills. Left and right are as seen
// from outside, looking at the facade; lengths in metres, angles in degrees in the plan.
#include "geometry/ColPunkt.h"
#include "scene/ColEinzelteil.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFassade;
class O2CPlayer;

class CFassadenelement {
public:
    std::int32_t Typ = 0;          // carried from templates, acts on nothing
    double Breite = 0;             // breite_relativ × the facade's Breite, written by the layout
    double breite_relativ = 0;     // share of the facade width; a facade's shares add up to 1
    double X = 0, Y = 0;           // plan middle of the base, written by the layout
    double Z = 0, wx = 0, wx2 = 0; // kept for templates only
    double wz = 0;                 // direction of the base, bottom left towards bottom right
    double Hoehe = 0;              // a wall base is built only when not 0
    std::int32_t ID_aco = 0;       // player object shown in the element; 0 = none
    bool DachSeitenElement = false;
    float Glas_m2 = 0;             // written by the window builder
    float Holz_m3 = 0, Holz_lfdm = 0, Holz_n = 0;
    bool schraeg = false;          // top sloped; the layout sets it, never clears it
    bool doppelschraeg = false;
    double hoehe_links = 0, hoehe_rechts = 0;
    double Niveau = 0;             // where the window unit begins above the finished floor
    std::int32_t Bezugshoehenpunkt = 0;
    ColPunkt Polypunkte;           // bottom right, bottom left, top left … top right
    bool MitMauer = false;
    float MauerDicke = 0;
    float MauerHoeheLinks = 0, MauerHoeheRechts = 0;
    bool MauerRechtsinnen = false, MauerLinksinnen = false;
    ColEinzelteil Einzelteile;                    // the parts of the wall base
    std::shared_ptr<ColEinzelteil> KostenBauteile; // the window unit's parts for pricing; may be none
    std::int32_t indx = 0;                        // 1-based place in the facade; set by the creator
    CFassade* Fassade = nullptr;                  // the owning facade (not owned; it outlives us)
    std::vector<std::int32_t> O2Cids;             // player objects of the window unit
    std::int32_t ID_Position = 0;                 // window position in this element; 0 = none
    std::int32_t AnzFelder = 0;
    // The undivided fields (their addresses) of the window unit as last built in this element,
    // the only fields an accessory can sit on; none before its window was built.
    std::optional<std::vector<std::string>> FelderDesFensters;

    // Shows the red marking of the element; its player object id, 0 when none was made.
    std::int32_t MarkierungDarstellen();
    // Builds the wall base (metres).
    void MauerEinbauen(float Breite, float HoeheLinks, float HoeheRechts, bool linksinnen, bool rechtsinnen);
    // Takes the wall base out of the view and out of Einzelteile.
    void MauerAusbauen();
    // Deletes the window unit's objects (O2Cids) from the player (the main view when none).
    void FensterObjekteLoeschen(O2CPlayer* player);
    // Takes the window unit out of the element: its objects out of the player (the main view
    // when none), and no position, player id, type, field count, fields or parts for pricing
    // left. What deleting an element's window leaves, and what an element holds whose window's
    // offer was not loaded: an id kept would name a position of whatever offer is current.
    void FensterEntfernen(O2CPlayer* player);
    // Every kept id := 0 without a player call: ID_aco, O2Cids, the ids of the wall parts.
    void IdsVergessen();

    // The masonry texture of a wall material: the file of the last of the first
    // AnzahlMauerwerkTexturen rows of the masonry table named exactly so, with ".BMP"; "" when
    // none. The folder is MauerwerkTexturPfad().
    static std::string MauerwerkTexturDatei(const std::string& material);
    static std::string MauerwerkTexturPfad();
};
