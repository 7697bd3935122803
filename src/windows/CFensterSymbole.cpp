// The opening symbol of a sash: the lines its sash kind defines in the substructure database
// (G_Fluegelarten), given in per cent of the glass box, drawn as black bands 10 mm wide lying
// 1 mm before and 1 mm behind the glass plane, so that the symbol shows from both sides.
#include "core/Datenbankzahl.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "model/CWintergarten.h"
#include "scene/SzenenDienste.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"
#include "windows/FensterteilNetz.h"

#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"

#include <cmath>
#include <map>
#include <vector>

namespace {

constexpr double Halbbreite = 0.005; // half the band's width
constexpr double Vorsatz = 0.001;    // distance of each band layer from the glass plane
constexpr double Masslos = 1e6;      // a line end farther off (metres) is out of all measure

// One symbol line as stored: ends in per cent of the glass box and whether each end keeps its
// place ("0") or runs out to the glass outline (any other text, also none).
struct Symbollinie {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool bleibt1 = false, bleibt2 = false;
};

// The sash kind's row of G_Fluegelarten, read once: a symbol has up to some dozen values, and a
// read of each on its own made the symbols the slowest part of a window.
class Fluegelart {
public:
    Fluegelart(const std::string& datenbank, std::int32_t id) : datenbank_(datenbank), id_(std::to_string(id)) {}

    void lesen()
    {
        auto con = FeDiFunktionen::Verbindung(datenbank_);
        const auto tabelle = con->tableName("G_Fluegelarten");
        if (!tabelle)
            throw TalvError(TalvErrorNr::Datenbank,
                            "Die Tabelle 'G_Fluegelarten' gibt es in der Datenbank '" + con->path() + "' nicht.", "Symbole");
        auto rs = con->query("SELECT * FROM " + platform::db::quoteName(*tabelle) + " WHERE ID = ?",
                             {platform::db::Value(std::int64_t(std::stoll(id_)))});
        for (int i = 0; i < rs.fieldCount(); ++i)
            zeile_.emplace(Stringoperationen::GrossBuchstaben(rs.fieldName(i)), rs.eof() ? platform::db::Value() : rs.value(i));
    }

    // The row's value; none when the kind has no row; a column the table lacks is an error.
    platform::db::Value wert(const std::string& spalte) const
    {
        const auto it = zeile_.find(Stringoperationen::GrossBuchstaben(spalte));
        if (it == zeile_.end())
            throw TalvError(TalvErrorNr::Datenbank, "Die Spalte '" + spalte + "' gibt es in der Tabelle 'G_Fluegelarten' nicht.",
                            "Symbole");
        const platform::db::Value& w = it->second;
        if (w.isNull() || (w.isText() && w.text() == "Null")) return {};
        return w;
    }

    // The row's number (a whole one within 32 bits when `ganz`); an empty value is 0, a text that
    // is no number or a value that is not finite an error naming it.
    double zahl(const std::string& spalte, bool ganz = false) const
    {
        const platform::db::Value w = wert(spalte);
        const auto b = ganz ? Datenbankzahl::GanzLesen(w) : Datenbankzahl::Lesen(w);
        if (b.art == Datenbankzahl::Art::Leer) return 0;
        if (!b.ok())
            throw TalvError(TalvErrorNr::Typunvertraeglich,
                            "Der Wert '" + w.toText() + "' in der Spalte '" + spalte + "' " + Datenbankzahl::Grund(b.art) + ".",
                            "Symbole");
        return b.zahl;
    }

    Symbollinie linie(int i) const
    {
        const std::string l = "L" + std::to_string(i);
        Symbollinie s;
        s.x1 = zahl(l + "X1");
        s.y1 = zahl(l + "Y1");
        s.x2 = zahl(l + "X2");
        s.y2 = zahl(l + "Y2");
        s.bleibt1 = wert(l + "v1").toText() == "0";
        s.bleibt2 = wert(l + "v2").toText() == "0";
        return s;
    }

    // The lines of the kind. A count or a line that cannot be read (a text where a number
    // belongs, more lines than the table has columns) is reported once; the lines read before it
    // are kept.
    std::vector<Symbollinie> linien()
    {
        std::vector<Symbollinie> ergebnis;
        try {
            lesen();
            const auto n = static_cast<std::int64_t>(zahl("AnzLinien", true));
            for (std::int64_t i = 1; i <= n; ++i) ergebnis.push_back(linie(static_cast<int>(i)));
        } catch (const TalvError& fehler) {
            SzenenDienste::HinweisMelden("Die Symbollinien der Flügelart " + id_ + " in " + datenbank_ +
                                             " können nicht vollständig gelesen werden: " + fehler.description,
                                         "");
        }
        return ergebnis;
    }

private:
    std::map<std::string, platform::db::Value> zeile_;
    std::string datenbank_;
    std::string id_;
};

struct Punkt {
    double x = 0, h = 0;
};

struct Glasbox {
    double minX = 0, maxX = 0, minH = 0, maxH = 0;
    Punkt bei(double px, double ph) const
    {
        return {minX + px / 100 * (maxX - minX), minH + ph / 100 * (maxH - minH)};
    }
};

Punkt polar(const Punkt& p, double winkel, double r)
{
    Punkt q;
    MathModule::PolarPunkt2D(p.x, p.h, winkel, r, q.x, q.h);
    return q;
}

// The band around the line from a to b: its corners 5 mm to the left of the line (seen from a
// towards b), then 5 mm to its right, at depth y.
ColPunkt band(const Punkt& a, const Punkt& b, double y)
{
    const double r = O2cGenFuncs::WinkelXY(a.x, a.h, b.x, b.h);
    const Punkt a1 = polar(a, r + 90, Halbbreite), b1 = polar(b, r + 90, Halbbreite);
    const Punkt b2 = polar(b1, r - 90, 2 * Halbbreite), a2 = polar(a1, r - 90, 2 * Halbbreite);
    ColPunkt f;
    for (const Punkt& p : {a1, b1, b2, a2}) FensterteilNetz::Ecke(f, p.x, y, p.h, 0, 0);
    return f;
}

// The ends of a line on the glass: where the line through them crosses the glass outline,
// except an end that keeps its place.
void enden(const Symbollinie& s, const Glasbox& box, const ColPunkt& glas, Punkt& a, Punkt& b)
{
    const Punkt p1 = box.bei(s.x1, s.y1), p2 = box.bei(s.x2, s.y2);
    for (double wert : {p1.x, p1.h, p2.x, p2.h})
        if (!(std::abs(wert) < Masslos)) throw TalvError(TalvErrorNr::Ueberlauf, "Symbollinie ausserhalb", "Symbole_Darstellen");
    a = p1, b = p2;
    MathModule::GeradeAnKonturSchneiden(p1.x, p1.h, p2.x, p2.h, glas, a.x, a.h, b.x, b.h);
    if (s.bleibt1) a = p1;
    if (s.bleibt2) b = p2;
}

} // namespace

void CFenster::Symbole_Darstellen(CFeld& feld, const FensterteilNetz::Ziel& ziel)
{
    const auto ort = FensterteilNetz::Ort(ziel.element, Lochbreite);
    const CWintergarten* wg = TALVDeklarationen::Wintergarten.get();
    if (wg && wg->SymboleVersteckt) return;
    // A unit that comes from no substructure database knows no sash kinds.
    if (Stammdatenbankname.empty()) return;
    ColPunkt ohneGlas;
    ColPunkt& glas = feld.GlasPoly ? *feld.GlasPoly : ohneGlas;
    FeDiFunktionen::PolygonNormieren(glas, "Norm");
    Glasbox box;
    MathModule::GetMinMaxXY(glas, box.minX, box.maxX, box.minH, box.maxH);
    const std::vector<Symbollinie> linien = Fluegelart(Stammdatenbankname, feld.Fluegelart).linien();
    if (!linien.empty() && glas.Count() == 0) return;

    FensterteilNetz::Gruppe vorn, hinten;
    for (const Symbollinie& s : linien) {
        Punkt a, b;
        ColPunkt v, h;
        // Ends far beyond the glass (percentages out of all measure) leave that line out.
        try {
            enden(s, box, glas, a, b);
            v = band(a, b, -Vorsatz), h = band(a, b, Vorsatz);
            SzenenDienste::PruefePunkte(v, "Symbole_Darstellen");
        } catch (const TalvError&) {
            SzenenDienste::HinweisMelden("Eine Symbollinie der Flügelart " + std::to_string(feld.Fluegelart) +
                                             " liegt außerhalb des Zahlenbereichs und wird nicht gezeichnet.",
                                         "");
            continue;
        }
        ColPunkt strich;
        strich.Add(a.x, 0, a.h);
        strich.Add(b.x, 0, b.h);
        FeDiFunktionen::PolygonZeichnen2D(strich, true);
        vorn.flaechen.push_back(std::move(v));
        hinten.flaechen.push_back(std::move(h));
    }
    FensterteilNetz::Bauart bauart;
    bauart.art = FensterteilNetz::Flaechenart::ImmerViereck;
    bauart.farbe = 0; // black
    bauart.glasebene = feld.YGlasebene;
    feld.ID = FensterteilNetz::Erzeugen(ziel, ort, bauart, {std::move(vorn), std::move(hinten)});
    FensterteilNetz::Einsetzen(ziel, ort, bauart, feld.ID);
}
