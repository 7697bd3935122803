/*
 * Exports a rebuilt model as one packed polyhedron in an XML document. Exportieren runs the
 * caller's rebuild while SzenenZustand records point coordinates and rings. Zusammenfuehren then
 * gives points that round to the same whole numbers one shared number, and turns each ring into a
 * face of signed edge numbers, so faces share their edges. XmlText writes the points, edges and
 * faces twice, around FrmControls::TextXML2, and Schreiben stores the text as UTF-16 with a byte
 * order mark. The order of steps is fixed: record, stop recording, merge, write.
 */
#include "templates/PolygonExport.h"

#include "platform/common/ReplaceFile.h"
#include "platform/common/ErrorText.h"
#include "scene/FunktionenExportErfassung.h"
#include "scene/SzenenZustand.h"

#include <array>
#include <cmath>
#include <ostream>
#include <unordered_map>
#include <vector>

namespace PolygonExport {
namespace {

using Ganz = std::int64_t;

// A point's identity once its three coordinates are rounded to whole numbers.
struct PunktSchluessel {
    std::array<Ganz, 3> mm;
    bool operator==(const PunktSchluessel&) const = default;
};
struct PunktHash {
    std::size_t operator()(const PunktSchluessel& k) const
    {
        // Mixes each coordinate's hash into h by xor and a multiplication. Equal keys always hash
        // alike, which unordered_map needs.
        std::size_t h = 1469598103934665603ull;
        for (Ganz v : k.mm) h = (h ^ std::hash<Ganz>{}(v)) * 1099511628211ull;
        return h;
    }
};

// Whole millimetres, halves to the even neighbour (the default rounding mode); a value that is
// not finite or does not fit a 64-bit number is refused.
std::optional<Ganz> millimeter(double v)
{
    if (!std::isfinite(v)) return std::nullopt;
    // Example: 2.5 gives 2, 3.5 gives 4.
    const double r = std::nearbyint(v);
    // The bound lies below the 64-bit limit, so the conversion that follows is defined.
    if (std::fabs(r) >= 9.0e18) return std::nullopt;
    return Ganz(r); // -0.0 becomes 0: no "-0" in the file
}

void zahlAnhaengen(std::string& text, Ganz zahl)
{
    // Every number is followed by a space, so each text ends with one.
    text += std::to_string(zahl);
    text += ' ';
}

// Point numbers (from 1) of every captured point, and the point text.
bool punkteZusammenfuehren(const SzenenZustand& s, Polyeder& p, std::vector<Ganz>& nummerVon, std::string& fehler)
{
    // Three recorded coordinates per point. ExportPunkte counts from 1, so point k reads 3k-2 to
    // 3k: point 2 reads 4, 5 and 6.
    const Ganz anzahl = s.ExportPunktIndex / 3;
    // Slot 0 stays unused so recorded points keep their numbering from 1.
    nummerVon.assign(std::size_t(anzahl) + 1, 0);
    std::unordered_map<PunktSchluessel, Ganz, PunktHash> erste;
    erste.reserve(std::size_t(anzahl));
    for (Ganz k = 1; k <= anzahl; ++k) {
        PunktSchluessel schluessel{};
        for (int i = 0; i < 3; ++i) {
            const auto mm = millimeter(s.ExportPunkte(3 * k - 2 + i));
            if (!mm) {
                fehler = "Ein Punkt des Modells hat keine gültige Koordinate (Punkt " + std::to_string(k) + ").";
                return false;
            }
            schluessel.mm[std::size_t(i)] = *mm;
        }
        // Only the first point with a key gets a new number, and its coordinates are written once.
        // Example: if recorded points 1 and 4 round alike, both map to number 1.
        const auto [it, neu] = erste.try_emplace(schluessel, p.punktAnzahl + 1);
        if (neu) {
            ++p.punktAnzahl;
            for (Ganz v : schluessel.mm) zahlAnhaengen(p.punkte, v);
        }
        nummerVon[std::size_t(k)] = it->second;
    }
    return true;
}

// The first edge joining two points: its number in the edge list and the point it starts at.
struct ErsteKante {
    Ganz nummer;
    Ganz start;
};
struct KantenHash {
    std::size_t operator()(const std::pair<Ganz, Ganz>& k) const
    {
        // Combines both ends so that (a, b) and (b, a) hash differently; kante stores every key
        // with the smaller end first.
        return std::hash<Ganz>{}(k.first) * 1000003u ^ std::hash<Ganz>{}(k.second);
    }
};

// The signed edge number of the edge from a to b; a new edge is added to the edge text.
Ganz kante(Ganz a, Ganz b, Polyeder& p, std::unordered_map<std::pair<Ganz, Ganz>, ErsteKante, KantenHash>& erste)
{
    // The key is the ordered pair, so a→b and b→a are the same edge, written once in the direction
    // it first appeared. Example: 3→7 first becomes edge 5 starting at 3; a later 7→3 returns -5
    // and 3→7 returns +5.
    const auto [it, neu] = erste.try_emplace({std::min(a, b), std::max(a, b)}, ErsteKante{p.kantenAnzahl + 1, a});
    if (neu) {
        ++p.kantenAnzahl;
        zahlAnhaengen(p.kanten, a);
        zahlAnhaengen(p.kanten, b);
    }
    // The same way round (or an edge from a point to itself) counts +, the other way -.
    return it->second.start == a ? it->second.nummer : -it->second.nummer;
}

} // namespace

std::optional<Polyeder> Zusammenfuehren(const SzenenZustand& s, std::string& fehler)
{
    Polyeder p;
    std::vector<Ganz> nummerVon;
    if (!punkteZusammenfuehren(s, p, nummerVon, fehler)) return std::nullopt;
    // The number of recorded points, since nummerVon holds one slot per point plus slot 0.
    const Ganz anzahl = Ganz(nummerVon.size()) - 1;
    std::unordered_map<std::pair<Ganz, Ganz>, ErsteKante, KantenHash> erste;
    erste.reserve(std::size_t(anzahl));
    Ganz erster = 1; // the ring's first captured point
    for (Ganz r = 1; r <= s.ExportRingAnzahl; ++r) {
        const Ganz n = s.ExportRingGroessen(r);
        // A ring must fit into the points not yet used: with 10 points and erster at 8, n may be
        // at most 3. A negative size is refused as well.
        if (n < 0 || n > anzahl - erster + 1) {
            fehler = "Die Aufzeichnung des Modells ist unvollständig (Fläche " + std::to_string(r) + ").";
            return std::nullopt;
        }
        // An empty ring adds no face and uses no points.
        if (n == 0) continue;
        ++p.flaechenAnzahl;
        // A face is written as its edge count followed by that many signed edge numbers.
        zahlAnhaengen(p.flaechen, n);
        for (Ganz i = 0; i < n; ++i) {
            const Ganz von = nummerVon[std::size_t(erster + i)];
            // The last point closes the ring back to its first: 4 points starting at 5 give edges
            // 5-6, 6-7, 7-8 and 8-5, as numbered in nummerVon.
            const Ganz bis = nummerVon[std::size_t(i + 1 < n ? erster + i + 1 : erster)];
            zahlAnhaengen(p.flaechen, kante(von, bis, p, erste));
        }
        // The sum of all face sizes, written as countOfEdges.
        p.kantenBezuege += n;
        erster += n;
    }
    return p;
}

namespace {

// Both UUID tags use this drawingId.
constexpr const char* Zeichnung = "c2060ea9-4d42-11db-b65b-0012f04df1bb";

struct Attribut {
    const char* name;
    std::string wert;
};

std::string tag(const char* name, std::initializer_list<Attribut> attribute, bool leer = false)
{
    std::string t = std::string("<") + name;
    for (const auto& a : attribute) t += std::string(" ") + a.name + "=\"" + a.wert + "\"";
    // With leer the tag closes itself. Otherwise it is "<name>" without attributes and "<name
    // a=\"1\" >" with them.
    if (leer) return t + " />";
    return t + (attribute.size() ? " >" : ">");
}

// Appends a line; with leerzeile an empty line follows.
void zeile(std::string& text, const std::string& z, bool leerzeile = false)
{
    text += z;
    text += "\r\n";
    if (leerzeile) text += "\r\n";
}

std::string polyederTag()
{
    return tag("noi:GEO_PACKED_POLYHEDRON3D", {{"orientation", "e_POSITIVE"}, {"dimension", "e_HAS_VOLUMES"}});
}

void geometrieBlock(std::string& text, const Polyeder& p)
{
    // The counts are numbers, not points or edges: three per point and two per edge.
    zeile(text, tag("noi:GEO_POINT_LIST_3D", {{"count", std::to_string(3 * p.punktAnzahl)}}), true);
    zeile(text, "<noi:POINTS>", true);
    zeile(text, p.punkte);
    zeile(text, "</noi:POINTS>");
    zeile(text, "</noi:GEO_POINT_LIST_3D>", true);
    zeile(text, tag("noi:GEO_EDGE_LIST", {{"count", std::to_string(2 * p.kantenAnzahl)}}), true);
    zeile(text, "<noi:EDGES>", true);
    zeile(text, p.kanten);
    zeile(text, "</noi:EDGES>", true);
    zeile(text, "</noi:GEO_EDGE_LIST>", true);
    // The face list is left open; what follows each block closes it.
    zeile(text, tag("noi:GEO_FACE_LIST", {{"count", std::to_string(p.flaechenAnzahl)},
                                           {"countOfEdges", std::to_string(p.kantenBezuege)}}),
          true);
    zeile(text, "<noi:FACES>", true);
    zeile(text, p.flaechen);
    zeile(text, "</noi:FACES>", true);
}

} // namespace

std::string XmlText(const Polyeder& p)
{
    std::string t;
    // Reserves about twice the geometry text, since each block is written twice, plus room for the
    // fixed tags.
    t.reserve(2 * (p.punkte.size() + p.kanten.size() + p.flaechen.size()) + 2048);
    zeile(t, "<?xml version=\"1.0\" encoding=\"UTF-16\"?>");
    zeile(t, tag("noi:DOCUMENT", {{"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
                                  {"xmlns:noi", "NOISchema.xsd"},
                                  {"xmlns", "NOISchema.xsd"},
                                  {"xsi:schemaLocation", "NOISchema.xsd NOISchema.xsd"}}));
    zeile(t, tag("noi:VERSION", {{"info_1", "2006"}, {"info_2", "2006.1"}, {"info_3", ""}}, true));
    zeile(t, "<noi:MODEL_SECTION>");
    zeile(t, "<noi:BASIS_POLYHEDRON3D>");
    zeile(t, tag("noi:UUID", {{"drawingId", Zeichnung}, {"elementId", "2"}}, true));
    zeile(t, tag("noi:SEGMENT_UUID", {{"drawingId", Zeichnung}, {"elementId", "7"}}, true));
    zeile(t, tag("noi:NAMED_UUID", {{"name", ""}}, true));
    zeile(t, "<noi:OWNED_3DREPRESENTATIONS>");
    zeile(t, "<noi:GEO_3DREPRESENTATION>");
    zeile(t, polyederTag());
    // The first block sits inside GEO_3DREPRESENTATION. TextXML2 closes it and opens GEOMETRY with
    // a second polyhedron, which the same data fills and the lines after it close.
    geometrieBlock(t, p);
    zeile(t, FrmControls::TextXML2()); // its own line ends, then the empty line
    geometrieBlock(t, p);
    zeile(t, "</noi:GEO_FACE_LIST>", true);
    zeile(t, "</noi:GEO_PACKED_POLYHEDRON3D>", true);
    zeile(t, "</noi:GEOMETRY>", true);
    zeile(t, tag("noi:COMMON_STYLE",
                 {{"alpha", "0"}, {"r", "0"}, {"g", "0"}, {"b", "255"}, {"layerId", "0"}, {"strokeId", "1"},
                  {"penId", "1"}, {"colorByLayer", "false"}, {"strokeByLayer", "false"}, {"penByLayer", "false"},
                  {"useConstructionLineMode", "false"}, {"drawOrder", "15"}, {"zoomWindowFlag", "0"}},
                 true));
    zeile(t, "</noi:BASIS_POLYHEDRON3D>", true);
    zeile(t, "</noi:MODEL_SECTION>", true);
    zeile(t, "</noi:DOCUMENT>", true);
    return t;
}

std::string Schreiben(const std::filesystem::path& datei, const Polyeder& p)
{
    // The text is ASCII throughout (numbers and fixed names), so each byte is one UTF-16 unit.
    const std::string text = XmlText(p);
    std::string utf16;
    utf16.reserve(2 * text.size() + 2);
    // The byte order mark FF FE, then each byte followed by a zero byte, which gives UTF-16
    // little-endian.
    utf16 += "\xFF\xFE";
    for (char c : text) {
        utf16 += c;
        utf16 += '\0';
    }
    const auto fehler = platform::replaceFile(datei, [&](std::ostream& out) {
        out.write(utf16.data(), std::streamsize(utf16.size()));
        // The writer's result comes from the stream's state after the write.
        return bool(out);
    });
    // Exportieren counts an empty text as success.
    return platform::errorText(fehler, platform::FileOperation::Write);
}

Ergebnis Exportieren(const std::function<void()>& neuAufbauen, const std::filesystem::path& datei)
{
    Ergebnis e;
    SzenenZustand& s = Szene();
    // This call comes before the guard, and the guard's destructor switches recording off on every
    // return, including both exception paths.
    Funktionen::ExportStarten();
    // The capture is on only during the rebuild: later rebuilds must not grow the store.
    struct AufzeichnungAus {
        SzenenZustand& s;
        ~AufzeichnungAus() { s.ExportAufzeichnen = false; }
    } aus{s};
    try {
        neuAufbauen();
    } catch (const std::exception& x) {
        e.fehler = platform::exceptionText(x);
        return e;
    } catch (...) {
        e.fehler = "Das Modell konnte nicht aufgebaut werden.";
        return e;
    }
    // Recording stops before the counts are read, so nothing is added after they are taken.
    s.ExportAufzeichnen = false;
    // The raw counts are reported even when merging or writing fails.
    e.koordinaten = s.ExportPunktIndex;
    e.ringe = s.ExportRingAnzahl;
    const auto polyeder = Zusammenfuehren(s, e.fehler);
    // On failure Zusammenfuehren has already put the reason into e.fehler.
    if (!polyeder) return e;
    e.fehler = Schreiben(datei, *polyeder);
    e.ok = e.fehler.empty();
    return e;
}

} // namespace PolygonExport

namespace FrmControls {

const std::string& TextXML2()
{
    // Starts by closing the first face list, and ends with its own line break.
    static const std::string text = "</noi:GEO_FACE_LIST>\r\n"
                                    "</noi:GEO_PACKED_POLYHEDRON3D>\r\n"
                                    "</noi:GEO_3DREPRESENTATION>\r\n"
                                    "</noi:OWNED_3DREPRESENTATIONS>\r\n"
                                    "<noi:GEOMETRY>\r\n"
                                    "<noi:GEO_PACKED_POLYHEDRON3D orientation=\"e_POSITIVE\" dimension=\"e_HAS_VOLUMES\" >\r\n";
    return text;
}

} // namespace FrmControls
