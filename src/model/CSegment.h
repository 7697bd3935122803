#pragma once
// One piece of the conservatory: a parametric model chosen by its name (Bezeichnung), built on
// the side on which it was added. Own frame of a model: the house wall along X, the right
// connection at the origin, the garden at negative Y, Z up. Lengths metres, angles degrees.
#include "geometry/ColPunkt.h"
#include "model/ColFassade.h"
#include "model/SchluesselListe.h"
#include "model/SegmentHandle.h"
#include "scene/ColEinzelteil.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CWintergarten;

// One entry of a point store.
struct SegmentPunkt {
    double X = 0, Y = 0, Z = 0;
};

class CSegment : public std::enable_shared_from_this<CSegment> {
public:
    // Stores hold points 1 … 400; index 0 is never used.
    static constexpr std::int32_t MaxPunkte = 400;
    using Punktspeicher = std::array<SegmentPunkt, MaxPunkte + 1>;

    // --- identity and chain ------------------------------------------------------------------
    std::string Bezeichnung;
    std::string wo;                    // "links" or "rechts": the side it was added on
    CWintergarten* TALV = nullptr;     // the owning conservatory (it outlives its segments)
    SegmentRef Linksdaneben, Rechtsdaneben;
    std::int32_t LinksdanebenIndex = 0, RechtsdanebenIndex = 0; // template reading only

    // --- placement ---------------------------------------------------------------------------
    double AnschlussLX = 0, AnschlussLY = 0, AnschlussLWz = 0;
    bool AnschlussLVorhanden = false;
    double AnschlussRX = 0, AnschlussRY = 0, AnschlussRWz = 0;
    bool AnschlussRVorhanden = false;
    double wz = 0, wz2 = 0;
    double Zusatzwinkel = 0, VersatzNachVorne = 0, VersatzNachVorneVonLinksAus = 0;
    double UrsprungsX = 0, UrsprungsY = 0, UrsprungsWZ = 0;

    // --- dimensions --------------------------------------------------------------------------
    double Breite = 0, Tiefe = 0, Wandhoehe = 0, Fronthoehe = 0;
    double TiefeDerSchraege = 0, BreiteDerSchraege = 0;
    double BreiteDerSchraegeLinks = 0, BreiteDerSchraegeRechts = 0;
    double BreiteMitte = 0, BreiteVorne = 0, TiefeVorne = 0;
    double BreiteHintenLinks = 0, BreiteHintenRechts = 0, TiefeLinks = 0, TiefeRechts = 0;
    double Tellerwinkel = 0;
    double TiefeKnickVorne = 0, TiefeKnickHinten = 0, HoeheKnickVorne = 0, HoeheKnickHinten = 0;
    double Dachueberstand = 0, DachueberstandLi = 0, DachueberstandRe = 0;
    float DN = 0;                      // roof pitch, computed at each construction
    float DNli = 0, DNre = 0;
    std::int32_t Glasstoss = 0;
    bool VKbuendig = false;

    // --- divisions (explicit field widths in millimetres; empty = equal fields) ---------------
    std::int32_t TeilungBreite = 0, TeilungTiefe = 0;
    ColZahl Breitenteilungen, Tiefenteilungen;
    std::int32_t TeilungBreiteLinks = 0, TeilungTiefeLinks = 0, TeilungBreiteRechts = 0, TeilungTiefeRechts = 0;
    ColZahl BreitenteilungenLinks, TiefenteilungenLinks, BreitenteilungenRechts, TiefenteilungenRechts;
    std::int32_t TeilungBreiteVorne = 0;
    double TeilungsbezugsmassBreite = 0, TeilungsbezugsmassTiefe = 0;
    double TeilungsbezugsmassBreiteLinks = 0, TeilungsbezugsmassTiefeLinks = 0;
    double TeilungsbezugsmassBreiteRechts = 0, TeilungsbezugsmassTiefeRechts = 0;

    // --- switches (1 = build it, 0 = leave it out) ----------------------------------------------
    bool EndstuetzeL = false, EndstuetzeR = false;
    std::int32_t MitTraufe = 0, MitGlas = 0, MitRegenrinne = 0, MitWandanschluss = 0;
    std::int32_t MitRandsparrenLinks = 0, MitRandsparrenRechts = 0, MitFussboden = 0;
    std::int32_t MitZwischenStuetzen = 0, MitGratsparren = 0;

    // --- roof fields, parts, facades, picked points -------------------------------------------
    SchluesselListe<ColPunkt> DachFeldPolys; // one outline a roof field; new at each construction
    ColZahl Lueftungsklappen;                // flap kind a roof field (0 = none)
    ColZahl TempLueftungsklappen;
    std::int32_t ID_Rinne = 0;
    ColEinzelteil Einzelteile;
    ColFassade Fassaden;
    std::int32_t AnzFussbodenPunkte = 0;     // the first so many main points outline the floor
    ColPunkt KlonPunkte;                     // offset in X, Y, Z; U the main point it copies
    ColPunkt Knoten;                         // free part: Tag the segment (SegmentRef), V the point index
    std::string AbweichendeGlasTextur;
    double AbweichendeGlasTransparenz = 0;

    // --- point stores ---------------------------------------------------------------------------
    // The models write the stores and their counts directly; the readers go through the checked
    // accessors below. Not saved with a template: every construction computes them again.
    Punktspeicher SegmentPunkte{};
    std::int32_t anzSegmentPunkte = 0;
    Punktspeicher UeberstandPunkte{};  // main points with the eaves moved out by the overhang
    std::int32_t anzUeberstandPunkte = 0;
    Punktspeicher RinnenPunkte{};      // the eaves line the gutter runs along
    std::int32_t anzRpunkte = 0;

    // --- point store (CSegment.cpp) -------------------------------------------------------------
    std::int32_t getPunktCount() const { return anzSegmentPunkte; }
    // Appends a main point; beyond 400 points raises TalvError. Returns 0.
    std::int32_t AddPunkt(double x, double y, double z);
    // Main point `index` (rounded half to even). An index outside 1 … anzSegmentPunkte is a
    // broken reference and raises TalvError, never a stale point.
    double getPunktX(double index) const;
    double getPunktY(double index) const;
    double getPunktZ(double index) const;
    // The same for the gutter points 1 … anzRpunkte.
    double getRPunktX(double index) const;
    double getRPunktY(double index) const;
    double getRPunktZ(double index) const;
    const SegmentPunkt& Punkt(double index) const;
    const SegmentPunkt& RPunkt(double index) const;
    // 1-based position of this very segment in TALV->Segmente; 0 when it is not there.
    std::int32_t GetIndex() const;
    // Appends one main point per clone point.
    void KlonPunkteAnwenden();
    // Appends the main point of clone point i (1-based).
    void KlonPunktAnwenden(std::int32_t i);
    // Builds the segment through the model table (SegmentModelle.h); failures are reported (with
    // zusatz as a last line when given), and false tells the caller that the segment is not whole.
    bool Konstruieren(const std::string& wo, const std::string& zusatz = {});

    // --- placement (CSegmentPlatzierung.cpp) ---------------------------------------------------
    // Turns and shifts the three stores and the connections onto the chain; moves the
    // conservatory's building point of side wo. Called by the models once, after their points.
    // A failed placement raises TalvError with the source QuelleDrehVerschieb; the construction
    // reports it and stops the segment's build.
    void DrehVerschieb(const std::string& wo);
    static constexpr const char* QuelleDrehVerschieb = "DrehVerschieb";

    // What a build or a placement writes into the segment and the chain besides its parts: the
    // three stores and their counts, the pitches, connections, direction, extra angle and origin,
    // the division reference measures and side overhangs, and the conservatory's building points
    // and version. Taken before; a failed build or placement puts them back.
    class Baustand {
    public:
        explicit Baustand(const CSegment& s);
        void Zurueck(CSegment& s) const;

    private:
        struct Segmentwerte {
            Punktspeicher punkte, ueberstand, rinne;
            std::int32_t anzPunkte, anzUeberstand, anzRinne, anzFussboden;
            float DN, DNli, DNre;
            double LX, LY, LWz, RX, RY, RWz;
            bool LVorhanden, RVorhanden;
            double wz, wz2, Zusatzwinkel, UrsprungsX, UrsprungsY, UrsprungsWZ;
            double bezug[6];
            double DachueberstandLi, DachueberstandRe;
        };
        struct Bauwerte {
            double Lx, Ly, Lw, Rx, Ry, Rw;
            bool LVorhanden, RVorhanden;
            std::string FileVersion;
        };
        Segmentwerte segment_;
        Bauwerte wg_{};
        bool mitWintergarten_ = false;
    };

    // --- rebuild of one segment (CWintergartenAktualisieren.cpp) --------------------------------
    // False when its values were refused or its construction failed (each reported already).
    bool Aktualisieren();

    // --- facades (SegmentModelle.cpp forwards into the layouts of src/segments) -----------------
    void FassadenAbmessungenAktualisieren(CFassade& Fassade, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                                          std::int32_t p4, std::int32_t p5, std::int32_t p6);
    void FreieFassadeAbmessungenAktualisieren(CFassade& Fassade);

    // --- free facade segment (CSegmentFreieFassade.cpp) ------------------------------------------
    void Konstruiere_FreieFassade(const std::string& wo);

    // --- roof ventilation flaps (segments/Lueftungsklappen.cpp) --------------------------------
    // Gives roof field nr (DachFeldPolys, Lueftungsklappen) the content of flap kind einbauen:
    // below 1 the field glass (with MitGlas), 1 a flap frame of bars, 2 to 6 a flap object
    // (5 with the field glass), above 6 nothing; the field's earlier parts are removed with their
    // objects first, and the kind (0 for below 1) is stored. Field number 0 does nothing.
    void LueftungsklappeEinbauen(std::int32_t nr, std::int32_t einbauen);
    // The number of roof fields whose flap kind is above 0.
    std::int32_t AnzahlLueftungsklappen() const;

    // --- free part (src/segments/FreiesBauteil.cpp) ----------------------------------------------
    // One part of the kind BauteilBezeichnung on the current points of the nodes, which become the
    // segment's main points; both connections lie on the right building point. Too few nodes, or a
    // node on a removed segment or on a point its segment lacks, raise TalvError before anything
    // changes. An unknown kind builds no part. wo has no effect.
    void Konstruiere_FreiesBauteil(const std::string& wo, const std::string& BauteilBezeichnung);

    // --- queries (CSegmentAbfragen.cpp) ----------------------------------------------------------
    float GetFussbodenFlaeche() const;
    // The lowest top corner (outline points 3 and 4) of the facades of this segment, or of an end
    // closure's neighbour; 10000 where no facade has an outline.
    float GetHauptTraufhoehe() const;
    bool IstFreieFassade() const;
    // ZurNotNachRechts is read, never changed. A segment without facades answers with the next
    // facade along the chain in that direction; nullptr when no segment has one.
    std::shared_ptr<CFassade> GetErsteFassade(bool ZurNotNachRechts) const;
    std::shared_ptr<CFassade> GetLetzteFassade(bool ZurNotNachRechts) const;

private:
    // The walk of GetErsteFassade and GetLetzteFassade beyond this segment.
    std::shared_ptr<CFassade> naechsteFassade(bool nachRechts) const;
    // Runs the model procedure of Bezeichnung on side wo; an unknown name builds nothing.
    void modellAusfuehren(const std::string& wo);
    // The steps of DrehVerschieb (CSegmentPlatzierung.cpp).
    void platzieren(const std::string& wo);
    void richtungLinks(CWintergarten& a);
    void richtungRechts(CWintergarten& a);
    void drehen();
    void verschieben(double dx, double dy);
    void bauPunktLinks(CWintergarten& a);
    void bauPunktRechts(CWintergarten& a);
    const SegmentPunkt& punkt(const Punktspeicher& speicher, std::int32_t anzahl, double index, const char* quelle) const;
};
