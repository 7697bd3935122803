#pragma once
// The XML polygon export: the whole conservatory as one polyhedron in "Export1.xml" of the
// program folder. A rebuild with the scene's face capture on (scene/FunktionenExportErfassung.h)
// records every face ring; equal points and edges are merged here and the file is written with
// points, edges and faces twice (the element's owned 3D representation and its geometry).
//
// Merging: two captured points are one when their coordinates, rounded to whole millimetres
// (halves to the even neighbour), are equal; the first point of a kind in capture order stands
// for the others. An edge runs from a ring's point to the next (the last back to the first); two
// edges are one when they join the same two points, and a face runs through the edge listed first
// with + when it goes the same way, with - when it goes against it. A ring without points makes
// no face.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct SzenenZustand;

namespace PolygonExport {

// The merged polyhedron as the three text lines of the file, and its counts.
struct Polyeder {
    std::string punkte;   // "x y z " per point, whole millimetres
    std::string kanten;   // "start end " per edge, point numbers from 1
    std::string flaechen; // per face its edge count, then its signed edge numbers, each + " "
    std::int64_t punktAnzahl = 0;
    std::int64_t kantenAnzahl = 0;
    std::int64_t flaechenAnzahl = 0;
    std::int64_t kantenBezuege = 0; // edge numbers in the face text: one per captured point
};

// Merges what the capture of the scene state holds. Empty (with a German reason in fehler) when a
// captured coordinate is not a finite number of whole millimetres that fits the file.
std::optional<Polyeder> Zusammenfuehren(const SzenenZustand& erfassung, std::string& fehler);

// The file's text (UTF-8 here; each line ended by carriage return and line feed).
std::string XmlText(const Polyeder& p);

// Writes the text as UTF-16, little-endian with byte-order mark, replacing the file only when the
// whole text is written. Empty on success, else the reason.
std::string Schreiben(const std::filesystem::path& datei, const Polyeder& p);

// What the command reports: the captured coordinates and rings, or the failure.
struct Ergebnis {
    bool ok = false;
    std::int64_t koordinaten = 0; // three per captured point
    std::int64_t ringe = 0;
    std::string fehler;
};

// The whole command: capture on, neuAufbauen rebuilds the scene, merge, write datei, capture off
// on every way out (also when the rebuild throws).
Ergebnis Exportieren(const std::function<void()>& neuAufbauen, const std::filesystem::path& datei);

// The file's name in the program folder.
inline constexpr const char* Dateiname = "Export1.xml";

} // namespace PolygonExport

namespace FrmControls {
// The six lines written between the two geometry blocks: they close the owned representation and
// open the geometry.
const std::string& TextXML2();
} // namespace FrmControls
