// The window unit shown in its facade element: with a mesh constructor its frame, mullions and
// transoms become placed player objects whose lengths are booked as cost parts, and the glazing
// bars' totals go to the accessory rows; the front views get the parts' outlines and the leaves'
// addresses. Without a constructor (type pictures) the outlines alone are drawn.
#include "core/FunktionenUebersetzung.h"
#include "core/Zahlen.h"
#include "model/CWintergarten.h"
#include "scene/ColEinzelteil.h"
#include "scene/SzenenDienste.h"
#include "windows/FensterUmgebung.h"
#include "windows/FensterteilNetz.h"
#include "windows/ZubehoerZeilen.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "geometry/MathModule.h"
#include "model/CFassadenelement.h"
#include "platform/player/O2CPlayer.h"
#include "windows/Blendrahmenseite.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <cmath>
#include <functional>
#include <optional>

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

// An empty opening direction counts as a sash as well.
bool oeffnet(const CFeld& feld)
{
    return Stringoperationen::GrossBuchstaben(feld.FluegelRahmenOeffnungsrichtung) != "KEINE";
}

// A part whose build fails is reported once and left out; the pass goes on with the next.
void teilBauen(const char* prozedur, const std::function<void()>& bauen)
{
    try {
        bauen();
    } catch (const TalvError& fehler) {
        SzenenDienste::FehlerMelden(fehler, prozedur);
    }
}

void kostenteil(CFassadenelement& element, const char* art, double laenge)
{
    if (!element.KostenBauteile) element.KostenBauteile = std::make_shared<ColEinzelteil>();
    auto teil = element.KostenBauteile->Add();
    teil->Art = art;
    teil->z2 = laenge;
}

std::int32_t zeilenId(const std::string& text, bool& ok)
{
    const auto a = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    const std::string t = a == std::string::npos ? std::string{} : text.substr(a, e - a + 1);
    ok = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos && t.size() < 10;
    return ok ? std::stoi(t) : 0;
}

// The bars of one leaf summed per accessory row: each bar booked as a cost part, the total and
// the bar's cross-section (millimetres) written into the row and, through the builder's
// environment, the offer's accessory table.
void sprossensummen(CFenster& f, CFeld& feld, ZubehoerZeilen& zeilen, CFassadenelement& element)
{
    const int n = zeilen.Rows();
    for (int r = 1; r < n; ++r) {
        bool ok = false;
        const std::int32_t id = zeilenId(zeilen.Id(r), ok);
        if (!ok) continue;
        double t = 0;
        for (const auto& s : feld.Sprossen) {
            if (s->GehoertZuZubID != id) continue;
            t += s->SprossenlaengeEinzeln;
            kostenteil(element, "Sprosse", s->SprossenlaengeEinzeln);
        }
        if (!(t > 0)) continue;
        const std::int32_t m1 = Zahlen::Millimeter(t);
        const CWintergarten* wg = TALVDeklarationen::Wintergarten.get();
        const double m2 = wg ? wg->Fassaden_Sprossen_b * 1000 : 0, m3 = wg ? wg->Fassaden_Sprossen_h * 1000 : 0;
        zeilen.MasseSchreiben(r, std::to_string(m1), Zahlen::ZahlAlsText(m2), Zahlen::ZahlAlsText(m3));
        teilBauen("CFenster.Aktualisieren", [&] { FensterUmgebung::Aktuell().ZubehoermasseSchreiben(id, m1, m2, m3); });
        f.Sprossengesamtlaenge += t;
    }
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

void CFenster::Aktualisieren(O2CPlayer& preview, O2cAreaConstructor* o2cKonstruktor, CFassadenelement& element)
{
    const KameraZurueck kamera(preview);
    element.O2Cids.clear();
    const bool leerposition = BezeichnungZ1 == Funktionen::Leerposition();
    const bool beschriften = !leerposition && (TALVDeklarationen::Vorschau2DZeichnen || !TALVDeklarationen::TypbildZeichnen);
    std::optional<FensterteilNetz::Ziel> ziel;
    if (o2cKonstruktor) ziel.emplace(FensterteilNetz::Ziel{*o2cKonstruktor, preview, element});

    if (!leerposition) {
        if (ziel) {
            if (Poly->Count() > 1) teilBauen("RahmenAussen_Darstellen", [&] { RahmenAussen_Darstellen(*Poly, *ziel); });
            const int pfosten = Pfosten.Count();
            for (int i = 1; i <= pfosten; ++i) {
                CPfosten& p = *Pfosten.Item(i);
                teilBauen("Pfosten_Darstellen", [&] { Pfosten_Darstellen(p, *ziel); });
                kostenteil(element, "Pfosten", p.GetLaenge());
            }
            const int fuehrungen = Rollladenfuehrungen.Count();
            for (int i = 1; i <= fuehrungen; ++i) {
                const CRolladenFuehrung& g = *Rollladenfuehrungen.Item(i);
                teilBauen("RollladenFuehrung_Darstellen", [&] { RollladenFuehrung_Darstellen(g, *ziel); });
            }
            const int riegel = Riegel.Count();
            for (int i = 1; i <= riegel; ++i) {
                CRiegel& r = *Riegel.Item(i);
                teilBauen("Riegel_Darstellen", [&] { Riegel_Darstellen(r, *ziel); });
                kostenteil(element, "Riegel", r.GetLaenge());
            }
        } else if (Poly->Count() > 1) {
            zeichnen(Poly);
            zeichnen(std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(*Poly, Aussenprofil.Breite, false)));
        }
    }
    const std::shared_ptr<ZubehoerZeilen> zeilen = ziel && !leerposition ? ZubehoerZeilen::Fuer(element.ID_Position) : nullptr;
    const int felder = Felder.Count();
    for (int i = 1; i <= felder; ++i) {
        CFeld& feld = *Felder.Item(i);
        if (feld.HatChilds) continue;
        if (oeffnet(feld)) {
            // The sash sets the leaf's glass plane, which the parts after it read.
            if (ziel) teilBauen("Fluegel_Darstellen", [&] { Fluegel_Darstellen(feld, Falztiefe, *ziel); });
            else zeichnen(feld.AussenPoly);
            if (ziel && !leerposition) {
                teilBauen("Symbole_Darstellen", [&] { Symbole_Darstellen(feld, *ziel); });
                teilBauen("Scharniere_Darstellen", [&] { Scharniere_Darstellen(feld, *ziel); });
                teilBauen("Griff_Darstellen", [&] { Griff_Darstellen(feld, *ziel); });
            }
        }
        if (!leerposition) {
            if (ziel) {
                teilBauen("Glas_Darstellen", [&] { Glas_Darstellen(feld, *ziel); });
                // The bars write the lengths the totals below sum.
                if (feld.Sprossen.Count() > 0) teilBauen("Sprossen_Darstellen", [&] { Sprossen_Darstellen(feld, *ziel); });
            } else {
                zeichnen(feld.InnenPoly);
                if (feld.GlasPoly != feld.InnenPoly) zeichnen(feld.GlasPoly);
                double minX, maxX, minY, maxY;
                if (FeDiFunktionen::SprossenBox(feld, minX, maxX, minY, maxY))
                    for (const auto& s : feld.Sprossen) sprosseZeichnen(*s, minX, maxX, minY, maxY);
            }
            if (zeilen) sprossensummen(*this, feld, *zeilen, element);
        }
        if (beschriften) FeDiFunktionen::FeldOrtBeschriften(feld);
    }
    // The add-on objects, also those of an empty position; then, but in an empty position, the
    // roller shutter box, the frame widenings "l", "r", "o", "u" and the sill.
    if (ziel) {
        const int zusatz = Zusatzobjekte.Count();
        for (std::int32_t i = 1; i <= zusatz; ++i)
            teilBauen("Zusatzobjekt_Darstellen", [&] { Zusatzobjekt_Darstellen(i, *ziel); });
    }
    if (ziel && !leerposition) {
        if (Rollladenbreite > 0) teilBauen("Rollladen_Darstellen", [&] { Rollladen_Darstellen(*ziel); });
        for (const char* wo : {"l", "r", "o", "u"})
            if (this->*BlendrahmenseiteVon(wo)->m1 > 0)
                teilBauen("Blendrahmenverbreiterung_Darstellen", [&] { Blendrahmenverbreiterung_Darstellen(*ziel, wo); });
        if (Fensterbankbreite > 0) teilBauen("Aussenbank_Darstellen", [&] { Aussenbank_Darstellen(*ziel); });
    }
}
