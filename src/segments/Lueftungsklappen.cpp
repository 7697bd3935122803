// Roof ventilation flaps: what one roof field shows (its glass, a flap frame of bars, or a
// ready-made flap object), and how many fields carry a flap. The lean-to models call
// LueftungsklappeEinbauen once per roof field at the end of every build; the segment functions
// dialog calls it for one field without a rebuild, so a change must leave nothing of the field's
// earlier content behind.
#include "model/CSegment.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "geometry/MathModule.h"
#include "model/CWintergarten.h"
#include "model/SzenenObjekt.h"
#include "platform/common/TalvError.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"
#include "segments/LeantoRahmen.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr const char* Quelle = "CSegment.LueftungsklappeEinbauen";

// The flap kinds of a roof field, as the segment functions dialog offers them.
namespace Klappenart {
constexpr std::int32_t Rahmen = 1;       // flap frame of bars, with the opening symbol
constexpr std::int32_t Walzenluefter = 5; // roller ventilator under the field's glass
constexpr std::int32_t Hoechste = 6;     // kinds above this build nothing (but are stored)
} // namespace Klappenart

// A flap kind shown by an object file of the object folder.
struct Klappenobjekt {
    std::int32_t art;
    const char* datei;
    // Move along the object's own axes after placing (the objects are drawn so that this brings
    // their frame onto the roof plane); none for the closed flap and the plate.
    bool verschieben;
    float dx, dy, dz;
    bool holz;        // inner and outer wood take the roof's materials (slots 0 and 2)
    bool glas;        // the glass takes the roof's glass material (slot 1)
    bool anOberkante; // hangs below the field's upper edge, sized only along it (the ventilator)
};

constexpr std::array<Klappenobjekt, 5> Klappenobjekte{{
    {2, "Dachlüftungsklappe_geschlossen.aco", false, 0, 0, 0, true, true, false},
    {3, "Dachlüftungsklappe_halboffen.aco", true, 0, 0, 0.1f, true, true, false},
    {4, "Dachlüftungsklappe_offen.aco", true, 0, 0, 0.19f, true, true, false},
    {Klappenart::Walzenluefter, "talv-dachlüftung.aco", true, -0.18f, 0, -0.04f, false, false, true},
    {6, "Dachplatte.aco", false, 0, 0, 0, true, false, false},
}};

const Klappenobjekt* objektDerArt(std::int32_t art)
{
    for (const auto& o : Klappenobjekte)
        if (o.art == art) return &o;
    return nullptr;
}

CWintergarten& wintergarten(const CSegment& s)
{
    if (!s.TALV) throw TalvError(91, "Segment \"" + s.Bezeichnung + "\" gehört zu keinem Wintergarten", Quelle);
    return *s.TALV;
}

// The four corners of roof field nr: 1 upper left, 2 upper right, 3 lower right, 4 lower left,
// the upper edge towards the house wall.
struct Feld {
    CPunkt p[5]; // p[1] … p[4]
};

Feld feld(const CSegment& s, std::int32_t nr)
{
    const ColPunkt& umriss = s.DachFeldPolys.Item(nr);
    Feld f;
    for (int i = 1; i <= 4; ++i) f.p[i] = *umriss.Item(i);
    return f;
}

double abstand(const CPunkt& a, const CPunkt& b) { return MathModule::Abstand3D(a.X, a.Y, a.Z, b.X, b.Y, b.Z); }

// A material's texture file, or "" when the texture table does not know the material: then the
// object keeps the texture it brings.
void texturErsetzen(O2CPlayer& player, std::int32_t slot, const std::string& material)
{
    const std::string datei = SzenenDienste::TexturDatei(material, TALVDeklarationen::AnzahlTexturen);
    if (!datei.empty()) player.ReplaceTexture(slot, datei);
}

void feldLeeren(CSegment& s, std::int32_t nr)
{
    // Whole kind texts: field 12's parts merely begin with field 1's kind.
    const std::string klappe = Teilart::Lueftungsklappe(nr), glas = Teilart::GlasLueftungsklappe(nr);
    for (std::int32_t i = s.Einzelteile.Count(); i >= 1; --i) {
        const auto teil = s.Einzelteile.Item(i);
        if (teil->Art != klappe && teil->Art != glas) continue;
        SzenenObjekt::Loeschen(nullptr, teil->ID);
        s.Einzelteile.Remove(i);
    }
}

void feldGlas(CSegment& s, std::int32_t nr)
{
    // Also the pane under the roller ventilator carries the field's glass kind: a later change
    // of the field finds it, and the calculation still counts it as roof glass.
    const CWintergarten& wg = wintergarten(s);
    s.Einzelteile.ErzeugeGlas(wg.TexturDateinameGlasDach, TALVDeklarationen::TexturPfad, wg.GlasTransparenzDach,
                            SzenenDienste::Konstruktor(), SzenenObjekt::Hauptansicht(Quelle),
                            Teilart::GlasLueftungsklappe(nr), s.DachFeldPolys.Item(nr));
}

void klappenrahmen(CSegment& s, std::int32_t nr)
{
    const CWintergarten& wg = wintergarten(s);
    const Feld f = feld(s, nr);
    O2CPlayer& player = SzenenObjekt::Hauptansicht(Quelle);
    O2cAreaConstructor& konstruktor = SzenenDienste::Konstruktor();
    const std::string art = Teilart::Lueftungsklappe(nr);
    const auto stab = [&](const CPunkt& a, const CPunkt& b, double breite, double hoehe, const std::string& textur,
                          std::int32_t ausrichtung, std::int32_t reli, float drehung) {
        s.Einzelteile.Erzeugen(a.X, a.Y, a.Z, b.X, b.Y, b.Z, breite, hoehe, 0, ausrichtung, ausrichtung, reli, reli, 0, 0,
                             textur, TALVDeklarationen::TexturPfad, 1.0, konstruktor, player, art, drehung, 0, 0, 0, 0,
                             0, 0, 0);
    };
    // The frame: inner bars below the field's plane, outer ones above it. The bars along the upper
    // and the lower edge run in opposite directions, so they are turned by plus and minus the pitch
    // to lie flat on the roof.
    struct Kante {
        int von, bis;
        std::int32_t reli;
        float drehung;
    };
    const Kante kanten[4] = {{1, 2, 2, s.DN}, {3, 2, 0, 0}, {3, 4, 2, -s.DN}, {4, 1, 2, 0}};
    for (const bool aussen : {false, true})
        for (const auto& k : kanten)
            stab(f.p[k.von], f.p[k.bis], 0.1, 0.03, aussen ? wg.TexturDateinameDachAussen : wg.TexturDateinameDach,
                 aussen ? 0 : 2, k.reli, k.drehung);
    if (wg.SymboleVersteckt) return;
    // The opening symbol: two thin lines from the middle of the lower edge to the upper corners.
    CPunkt m;
    m.X = (f.p[3].X + f.p[4].X) / 2;
    m.Y = (f.p[3].Y + f.p[4].Y) / 2;
    m.Z = (f.p[3].Z + f.p[4].Z) / 2;
    stab(m, f.p[1], 0.01, 0.01, "schwarz.bmp", 0, 2, 0);
    stab(m, f.p[2], 0.01, 0.01, "schwarz.bmp", 0, 0, 0);
}

constexpr const char* FehltText = " der Dachlüftung fehlt oder ist nicht lesbar.";

// One message a run for all flap files: they lie in one folder and go missing together, and a
// roof with several kinds would otherwise show a box for each.
bool klappenobjektGemeldet()
{
    const auto& gezeigt = Szene().GezeigteMeldungen;
    return std::any_of(gezeigt.begin(), gezeigt.end(),
                       [](const std::string& m) { return m.find(FehltText) != std::string::npos; });
}

void klappenobjekt(CSegment& s, std::int32_t nr, std::int32_t einbauen)
{
    const Klappenobjekt& o = *objektDerArt(einbauen);
    const CWintergarten& wg = wintergarten(s);
    const Feld f = feld(s, nr);
    O2CPlayer& player = SzenenObjekt::Hauptansicht(Quelle);
    const auto& p = f.p;
    // The object's X runs up the slope, its Y along the eaves: turned to the segment and then
    // tilted by the pitch.
    double x = (p[1].X + p[3].X) / 2, y = (p[1].Y + p[3].Y) / 2, z = (p[1].Z + p[3].Z) / 2;
    double groesseX = abstand(p[2], p[3]), groesseY = abstand(p[1], p[2]), groesseZ = 0;
    if (o.anOberkante) {
        x = (p[1].X + p[2].X) / 2, y = (p[1].Y + p[2].Y) / 2, z = p[1].Z;
        groesseX = 0;
    }
    double wx = 0, wy = 0, wzObjekt = s.wz + 90, wx2 = 0, wy2 = -double(s.DN), wz2 = 0;
    s.Einzelteile.ErzeugeDurchObjekt(o.datei, Teilart::Lueftungsklappe(nr), x, y, z, wx, wy, wzObjekt, wx2, wy2, wz2,
                                   groesseX, groesseY, groesseZ);

    // A flap object that does not load leaves a part without object; moving or retexturing would
    // reach whatever the view holds as current object.
    const std::int32_t id = s.Einzelteile.Item(s.Einzelteile.Count())->ID;
    if (id <= 0) {
        if (klappenobjektGemeldet()) return;
        std::string text = "Die Objektdatei \"" + std::string(o.datei) + "\"" + FehltText;
        if (!player.LetzterFehler().empty()) text += " " + player.LetzterFehler();
        SzenenDienste::HinweisMelden(text, Funktionen::Uebersetze("Fehler"));
        return;
    }
    player.CurrentObject(id);
    if (o.verschieben) player.ObjectTranslate(o.dx, o.dy, o.dz);
    const WintergartenSzenenwerte& werte = wg.Szenenwerte;
    if (o.holz) texturErsetzen(player, 0, werte.Material_DachHolz);
    if (o.glas && !werte.GlastexturDach.empty()) texturErsetzen(player, 1, werte.GlastexturDach);
    if (o.holz) texturErsetzen(player, 2, werte.Material_DachHolzAussen);
}

// What field nr shows for its kind, on a field that holds nothing of an earlier kind.
void feldBauen(CSegment& s, std::int32_t nr, std::int32_t einbauen)
{
    if (einbauen < 1) {
        if (s.MitGlas != 0) feldGlas(s, nr);
    } else if (einbauen == Klappenart::Rahmen) {
        klappenrahmen(s, nr);
    } else if (einbauen <= Klappenart::Hoechste) {
        klappenobjekt(s, nr, einbauen);
        if (einbauen == Klappenart::Walzenluefter && s.MitGlas != 0) feldGlas(s, nr);
    }
    if (nr >= 1 && nr <= s.Lueftungsklappen.Count()) s.Lueftungsklappen.Item(nr) = einbauen < 1 ? 0 : einbauen;
}

bool beginntMit(const std::string& text, const std::string& anfang) { return text.compare(0, anfang.size(), anfang) == 0; }

// The parts of every field's glass and flap, found in one pass over the part list, removed
// from the list and the view.
void alleFelderLeeren(CSegment& s)
{
    std::vector<std::int32_t> positionen;
    for (std::int32_t i = 1; i <= s.Einzelteile.Count(); ++i) {
        const std::string& art = s.Einzelteile.Item(i)->Art;
        if (beginntMit(art, Teilart::LueftungsklappePraefix) || beginntMit(art, Teilart::GlasLueftungsklappePraefix))
            positionen.push_back(i);
    }
    for (auto i = positionen.rbegin(); i != positionen.rend(); ++i) {
        SzenenObjekt::Loeschen(nullptr, s.Einzelteile.Item(*i)->ID);
        s.Einzelteile.Remove(*i);
    }
}

} // namespace

void CSegment::LueftungsklappeEinbauen(std::int32_t nr, std::int32_t einbauen)
{
    if (nr == 0) return;
    feldLeeren(*this, nr);
    feldBauen(*this, nr, einbauen);
}

void LeantoRahmen::KlappenEinbauen(CSegment& s)
{
    // The earlier content of all fields goes in one pass; each field is then built without
    // looking through the parts again, so a field costs the same however many parts there are.
    alleFelderLeeren(s);
    const std::int32_t n = s.Lueftungsklappen.Count();
    for (std::int32_t i = 1; i <= n; ++i) feldBauen(s, i, Zahlen::CLng(s.Lueftungsklappen.Item(i)));
}

