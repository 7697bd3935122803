// The window unit shown in its facade element. For now the unit is drawn into the front views
// only; its player objects start as an empty list.
#include "core/Funktionen.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "geometry/MathModule.h"
#include "model/CFassadenelement.h"
#include "platform/player/O2CPlayer.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <cmath>

namespace {

// A polygon of the window plane (Y up) as a front face: its height becomes the face's Z.
ColPunkt alsFlaeche(const ColPunkt& polygon)
{
    ColPunkt flaeche;
    for (const auto& p : polygon) flaeche.Add(p->X, 0, p->Y);
    return flaeche;
}

void zeichnen(const std::shared_ptr<ColPunkt>& polygon)
{
    if (polygon && polygon->Count() > 0) FeDiFunktionen::PolygonZeichnen2D(alsFlaeche(*polygon), false);
}

// The bar as a band of its width around the line between its ends.
void sprosseZeichnen(const CSprosse& s, double minX, double maxX, double minY, double maxY)
{
    using FeDiFunktionen::SprossenKoordinate;
    const double x1 = SprossenKoordinate(minX, maxX - minX, s.x1, s.X1istAbs != 0);
    const double x2 = SprossenKoordinate(minX, maxX - minX, s.x2, s.X2istAbs != 0);
    const double y1 = SprossenKoordinate(minY, maxY - minY, s.y1, s.Y1istAbs != 0);
    const double y2 = SprossenKoordinate(minY, maxY - minY, s.y2, s.Y2istAbs != 0);
    const double laenge = std::hypot(x2 - x1, y2 - y1);
    if (!(laenge > 0)) return;
    const double nx = -(y2 - y1) / laenge * s.Breite / 2, ny = (x2 - x1) / laenge * s.Breite / 2;
    ColPunkt band;
    band.Add(x1 + nx, 0, y1 + ny);
    band.Add(x2 + nx, 0, y2 + ny);
    band.Add(x2 - nx, 0, y2 - ny);
    band.Add(x1 - nx, 0, y1 - ny);
    FeDiFunktionen::PolygonZeichnen2D(band, false);
}

bool oeffnet(const CFeld& feld)
{
    const std::string richtung = Stringoperationen::GrossBuchstaben(feld.FluegelRahmenOeffnungsrichtung);
    return !richtung.empty() && richtung != "KEINE";
}

// Sets the player's camera back to the saved one however the drawing ends.
class KameraZurueck {
public:
    explicit KameraZurueck(O2CPlayer& player) : player_(player) { FeDiFunktionen::FensterBlickwinkelSpeichern(player); }
    ~KameraZurueck() { FeDiFunktionen::FensterBlickwinkelLaden(player_); }
    KameraZurueck(const KameraZurueck&) = delete;
    KameraZurueck& operator=(const KameraZurueck&) = delete;

private:
    O2CPlayer& player_;
};

} // namespace

void CFenster::Aktualisieren(O2CPlayer& preview, O2cAreaConstructor*, CFassadenelement& element)
{
    const KameraZurueck kamera(preview);
    element.O2Cids.clear();
    const bool leerposition = BezeichnungZ1 == Funktionen::Uebersetze("Leerposition");
    const bool beschriften = !leerposition && (TALVDeklarationen::Vorschau2DZeichnen || !TALVDeklarationen::TypbildZeichnen);

    if (!leerposition && Poly->Count() > 1) {
        zeichnen(Poly);
        zeichnen(std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(*Poly, Aussenprofil.Breite, false)));
    }
    for (const auto& feld : Felder) {
        if (feld->HatChilds) continue;
        if (oeffnet(*feld)) zeichnen(feld->AussenPoly);
        if (!leerposition) {
            // The opening stands for the faces of frame, mullions and transoms around it.
            zeichnen(feld->InnenPoly);
            if (feld->GlasPoly != feld->InnenPoly) zeichnen(feld->GlasPoly);
            double minX, maxX, minY, maxY;
            if (FeDiFunktionen::SprossenBox(*feld, minX, maxX, minY, maxY))
                for (const auto& s : feld->Sprossen) sprosseZeichnen(*s, minX, maxX, minY, maxY);
        }
        if (beschriften) FeDiFunktionen::FeldOrtBeschriften(*feld);
    }
}
