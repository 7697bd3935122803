#pragma once
// The program's one scene state: what the scene builders read of the main window and of the
// current conservatory, the dimension objects drawn, the export capture and the services' memory
// (messages shown in this rebuild, the installed object maker). Program-wide values that are not
// the scene's stay in core/TALVDeklarationen.h. The program fills the state at start (the main
// view, its mesh constructor, the current model's values); tests fill their own and start from
// SzenenZustandZuruecksetzen().
#include "geometry/CPunkt.h"
#include "platform/common/Programmzustand.h"
#include "scene/FunktionenExportErfassung.h"
#include "scene/SzenenDienste.h"
#include "scene/WintergartenSzenenwerte.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class O2CPlayer;
class O2cAreaConstructor;
class ColEinzelteil;

// One segment as the camera fitting and the dimension lines see it.
struct SegmentSicht {
    ColEinzelteil* Einzelteile = nullptr; // the segment's part list (not owned)
    std::string Bezeichnung;              // the segment's model name, e.g. "Solarknick"
    std::vector<CPunkt> FussbodenPunkte;  // the floor corners: the first points of its store

    std::int32_t AnzFussbodenPunkte() const { return static_cast<std::int32_t>(FussbodenPunkte.size()); }
    // 1-based, as the segment's own point store; 0 for an index outside the floor corners.
    double getPunktX(std::int32_t i) const { return gueltig(i) ? FussbodenPunkte[i - 1].X : 0.0; }
    double getPunktY(std::int32_t i) const { return gueltig(i) ? FussbodenPunkte[i - 1].Y : 0.0; }
    double getPunktZ(std::int32_t i) const { return gueltig(i) ? FussbodenPunkte[i - 1].Z : 0.0; }

private:
    bool gueltig(std::int32_t i) const { return i >= 1 && i <= AnzFussbodenPunkte(); }
};

// The eight camera values: reference point, eye point, tangent of the view angle, parallel.
struct KameraWerte {
    double Px = 0, Py = 0, Pz = 0;
    double EyeX = 0, EyeY = 0, EyeZ = 0;
    double tanw = 0;
    bool par = false;
};

struct SzenenZustand {
    // --- main window -----------------------------------------------------------------------
    O2CPlayer* Preview1 = nullptr;           // the main 3D view
    O2cAreaConstructor* O2cConst = nullptr;  // the program's one mesh constructor (not owned)
    bool EinrichtungsModus = false;          // furniture panel visible (furnishing mode on)

    // --- the current conservatory -----------------------------------------------------------
    // The values of the current model (not owned); set when the model is created.
    WintergartenSzenenwerte* Wintergarten = nullptr;
    // The current model's values; before a model exists an empty conservatory's.
    const WintergartenSzenenwerte& WintergartenWerte() const
    {
        static const WintergartenSzenenwerte keiner;
        return Wintergarten ? *Wintergarten : keiner;
    }
    // Called after the camera fitting wrote Auswertbreite and Auswertlaenge (may be empty).
    std::function<void(double breite, double laenge)> AuswertmasseGesetzt;
    // The segments, in collection order (empty function: no segments).
    std::function<std::vector<SegmentSicht>()> Segmente;
    std::vector<SegmentSicht> SegmentListe() const { return Segmente ? Segmente() : std::vector<SegmentSicht>{}; }
    // Only the segments' part lists, in the same order, read without copying anything else (the
    // camera fitting at every window built asks for them); empty function: those of SegmentListe.
    std::function<std::vector<const ColEinzelteil*>()> Teilelisten;
    std::vector<const ColEinzelteil*> TeilelistenDerSegmente() const
    {
        if (Teilelisten) return Teilelisten();
        std::vector<const ColEinzelteil*> listen;
        for (const SegmentSicht& segment : SegmentListe()) listen.push_back(segment.Einzelteile);
        return listen;
    }

    // --- dimension objects (FunktionenBemassung.h) -----------------------------------------------------
    // The ids of every dimension object drawn since the last removal, in creation order: four a
    // line (bar, tick at the first point, tick at the second point, number plate). The next id
    // goes to index AnzahlBemassungsObjekte; the list grows as needed. Starting a new
    // conservatory may set the count to 0 without hiding anything, as the scene is emptied anyway.
    std::vector<std::int32_t> BemassungsObjekte;
    std::int32_t AnzahlBemassungsObjekte = 0;
    // The objects the last removal hid, and the view they are in: the next removal deletes
    // them, so hidden dimension objects never pile up over many edits.
    std::vector<std::int32_t> VerborgeneBemassungsObjekte;
    O2CPlayer* BemassungsObjekteIn = nullptr;

    // --- export capture (FunktionenExportErfassung.h has the index rules) ------------------------------
    bool ExportAufzeichnen = false;                     // the capture is on
    Funktionen::ExportFeld<double> ExportPunkte;        // x, y, z in millimetres, 3 slots a point
    std::int64_t ExportPunktIndex = 0;                  // last written slot of ExportPunkte
    Funktionen::ExportFeld<std::int64_t> ExportRingGroessen; // points of ring r at slot r
    std::int64_t ExportRingAnzahl = 0;                  // rings captured

    // --- services (SzenenDienste.h) --------------------------------------------------------------
    std::set<std::string> GezeigteMeldungen; // shown since the last NeuerDurchlauf
    SzenenDienste::Erzeuger Erzeuger;         // stand-in object maker (empty: the library itself)
};

// The program's one scene state.
inline SzenenZustand& Szene() { return Programmzustand::Einzeln<SzenenZustand>(); }

// Back to the state of a program that has set nothing: no view, no constructor, no model
// (ProgrammzustandZuruecksetzen does this with every other place of program state).
inline void SzenenZustandZuruecksetzen() { Szene() = SzenenZustand{}; }
