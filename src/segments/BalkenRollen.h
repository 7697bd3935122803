#pragma once
// The bars of roof and front with their cover strips, made by the role a bar plays. Every model
// names a role, an axis, the side of the segment the bar closes and its family; the section,
// codes, cuts and textures of the bar and of each of its covers come from this one table and from
// the conservatory's members, read anew for every part. Codes of the part builder: 0 and 2 put a
// part wholly on one side of its axis (across the height: Ausrichtung, across the width: ReLi), 1
// centres it.
#include <cstdint>
#include <string>
#include <vector>

class CWintergarten;
class ColEinzelteil;

namespace BalkenRollen {

enum class Rolle {
    Halbsparren,     // edge rafter of a lean-to: a rafter of half width with one cover
    Teilungssparren, // rafter between two bays, centred
    Randsparren,     // full edge rafter with top cover, side cover and corner strip
    Aussensparren,   // edge rafter of the common rafter section with the edge rafter's three strips
    Gratsparren,     // hip rafter with the common rafter section, centred
    Kehlsparren,     // valley rafter with the common rafter section, centred
    Kehle,           // valley rafter where two roof planes meet: the valley section, centred, one cover
    Dachriegel,      // roof transom, turned about its axis by minus the pitch
    Knickriegel,     // transom on a roof kink: the roof transom laid on side 0 of its axis
    Wandanschluss,   // wall connection, its upper face sloped by the pitch
    Traufe,          // eaves beam with its cover on the outer face
    Halbstuetze,     // end post of a lean-to: half the post width with one cover
    Endstuetze,      // end post with face cover, side cover and corner strip
    Stuetze,         // post of full width with a face cover, centred on the free parts' axis
    Eckstuetze,      // post where two fronts meet (hipped corner, re-entrant corner): full width,
                     // centred, its cover a little wider so that the bar's edges stay hidden
    Wandeckleiste,   // the wall connection's cover carried round an outer house corner: a flat
                     // strip on the prolongation of the other wall, placed by the request's extensions
};

// The side of the segment the bar closes: Rechts lays it on side 0 of its axis, Links on side 2
// (its covers mirrored with it), Mitte centres it. Roles that are always centred or always on one
// side ignore it.
enum class Seite { Mitte, Links, Rechts };

// Rahmen: the lean-to models. Bauteil: free parts and closures, whose transoms are cut at both
// ends where the lean-to's meet the rafters square. Walm: the hipped pieces, whose hip rafters take
// the hip section, whose transoms are cut plumb at both ends and whose wall connection follows the
// hipped edge with square faces. WalmSchraeg: the same with the transoms square at their start,
// where they meet the hip or the slanted eaves at an angle. WalmRund: the same with the corner
// posts' covers as wide as the posts, where the facets of a rounded piece meet at a flat angle.
// Endstueck: the end and corner pieces, whose transoms are cut at both ends and turned by the
// pitch as passed (the model signs it by side).
enum class Familie { Rahmen, Bauteil, Walm, WalmSchraeg, WalmRund, Endstueck };

struct Achse {
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
};

struct Auftrag {
    Rolle rolle = Rolle::Teilungssparren;
    Achse achse;
    Seite seite = Seite::Mitte;
    Familie familie = Familie::Rahmen;
    double WinkelZbeiSenkr = 0; // posts: the segment's angle about the vertical
    float DN = 0;               // roof pitch: turn of the transoms, slope of the wall connection
    // Own cut angles of bar and covers where pieces meet on a kink line; 0 keeps the cut codes.
    double EigenerAnschnittsWinkelAnfang = 0, EigenerAnschnittsWinkelEnde = 0;
    bool gespiegelt = false;    // mirrored member of a model: the sides fixed by a role exchange
    bool abdeckungZuerst = false; // the covers made before the bar
    bool abdeckungenRueckwaerts = false; // the covers from the outermost strip inwards
    // How far bar and covers reach beyond the start and the end of the axis (negative: short of it).
    float VerlaengerungAnfang = 0, VerlaengerungEnde = 0;
};

// One call of the part builder: the bar or one of its covers.
struct Teil {
    std::string Art;
    double Breite = 0, Hoehe = 0, WinkelZbeiSenkr = 0;
    std::int32_t Ausrichtung = 1, ReLi = 1, AnschnittAnfang = 0, AnschnittEnde = 0;
    std::string TexturDatei;
    float DrehungUmLaengsachse = 0, SchraegeOben = 0, SchraegeUnten = 0;
    double AnschnittswinkelAnfang = 0, AnschnittswinkelEnde = 0;
    float VerlaengerungAnfang = 0, VerlaengerungEnde = 0;
};

// The bar of the request followed by its covers, with the conservatory's sections and textures.
std::vector<Teil> Teile(const CWintergarten& wg, const Auftrag& auftrag);

// Makes bar and covers on teile in the main view with the program's mesh constructor. Nothing
// when schalter is off. Without a view or constructor it raises TalvError.
void Erzeugen(ColEinzelteil& teile, const CWintergarten& wg, const Auftrag& auftrag, bool schalter = true);
// A group of bars that meet (the eaves around a corner): every bar of the group first, then the
// covers of each in the same order. Nothing when schalter is off.
void ErzeugenBalkenZuerst(ColEinzelteil& teile, const CWintergarten& wg, const std::vector<Auftrag>& gruppe,
                          bool schalter = true);

} // namespace BalkenRollen
