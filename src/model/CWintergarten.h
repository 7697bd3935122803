#pragma once
// The conservatory: the one model object of the program (TALVDeklarationen::Wintergarten).
// Holds the defaults a new conservatory starts from and its building points. What the scene reads
// (materials, gutter, size, dimension chains, the stored camera) is kept in Szenenwerte, the one
// record of those values; the scene state points at the current model's.
#include "model/ColBalkonplatte.h"
#include "model/ColSegment.h"
#include "model/SegmentHandle.h"
#include "scene/ColObjData.h"
#include "scene/WintergartenSzenenwerte.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CWintergarten {
public:
    // --- segment chain (the building points are further down) ----------------------------------
    // All segments in creation order; the first one anchors every full rebuild. The chain order
    // is given by the segments' neighbour links.
    ColSegment Segmente;
    SegmentRef LinksAussen, RechtsAussen; // the chain ends; none when the chain is empty
    SegmentRef MarkiertesSegment;
    std::int32_t ID_Markierung = 0;       // red outline of the marked segment; 0 = none

    // --- template version and view (camera set 1 and the dimension switches: Szenenwerte) -------
    std::string FileVersion;
    float Px2 = 0, Py2 = 0, Pz2 = 0, EyeX2 = 0, EyeY2 = 0, EyeZ2 = 0, tanw2 = 0; // camera set 2
    bool par2 = false;
    std::string Hintergrundbildname;
    std::int32_t Hintergrundfarbe = 0;
    bool Parallelperspektive = false;
    bool SymboleVersteckt = false;

    // --- offer header and customer ----------------------------------------------------------------
    std::int32_t ID_Angebot = 0;
    std::string Angebotsnummer, Angebotsdatum;
    std::string Kun_Firma, Kun_Name, Kun_Vorname, Kun_Strasse, Kun_Ort, Kun_Land, Kun_Anrede, Kun_Nr;

    // Plan and dimensions of a new conservatory
    std::int32_t Grundriss = 0;
    double breite_in = 0, laenge_in = 0, radius_in = 0, Radius = 0; // Breite, Laenge, Hoehe: Szenenwerte
    std::int32_t segmentzahl = 0, dachart = 0, dachart_l = 0, dachart_r = 0;
    double dach_hoehe = 0, dach_breite_abwalmung = 0;
    std::int32_t dach_segmentzahl = 0;
    std::int32_t ElementZahl1 = 0, ElementZahl2 = 0, ElementZahl3 = 0, ElementZahl4 = 0, ElementzahlDach = 0;

    // Cross-sections (metres) and the outer shares of the members
    double Wandanschluss_b = 0, Wandanschluss_h = 0, DachRiegel_b = 0, DachRiegel_h = 0;
    double Stuetzen_b = 0, Stuetzen_d = 0;
    double Fassaden_Pfosten_b = 0, Fassaden_Pfosten_h = 0, Fassaden_Riegel_b = 0, Fassaden_Riegel_h = 0;
    double Fassaden_Sprossen_b = 0, Fassaden_Sprossen_h = 0, Fassaden_Rahmen_b = 0, Fassaden_Rahmen_d = 0;
    double Fassaden_Fluegelrahmen_b = 0, Fassaden_Fluegelrahmen_d = 0;
    double Aussen_DachRiegel = 0, Aussen_Wandanschluss = 0, Aussen_Stuetzen = 0, Aussen_Sparren = 0;
    double Aussen_Randsparren = 0, Aussen_Gratsparren = 0, Aussen_Kehlsparren = 0, Aussen_Traufe = 0;
    double Traufe_b = 0, Traufe_h = 0, DachSparren_b = 0, DachSparren_h = 0, RandSparren_b = 0, RandSparren_h = 0;
    double GratSparren_b = 0, GratSparren_h = 0, KehlSparren_b = 0, KehlSparren_h = 0;
    double Schwellen_b = 0, Schwellen_h = 0;
    double Aussen_Riegel = 0, Aussen_Sprosse = 0, Aussen_Schwelle = 0; // kept for templates only
    double Ueberschlag = 0, Falztiefe = 0;
    // Net prices per running metre
    double Traufe_p = 0, Wandanschluss_p = 0, DachRiegel_p = 0, DachSparren_p = 0, RandSparren_p = 0;
    double GratSparren_p = 0, KehlSparren_p = 0, Fassaden_Riegel_p = 0, Fassaden_Pfosten_p = 0;
    double Fassaden_Sprossen_p = 0, Stuetzen_p = 0, Fassaden_Rahmen_p = 0, Fassaden_Fluegelrahmen_p = 0;

    // Wall, balcony and lower glass (the frame, roof, facade, floor and gutter materials and the
    // roof glass are in Szenenwerte)
    std::string Material_Wand, Material_Balkon;
    std::string GlasTexturUnten;
    double GlasTransparenzDach = 0, GlasTransparenzUnten = 0;
    double MauerTexturSkalierung = 0, BalkonTexturSkalierung = 0;
    // Texture files derived from the materials at every full rebuild
    std::string TexturDateinameDach, TexturDateinameDachAussen, TexturDateinameFassade;
    std::string TexturDateinameFassadeAussen, TexturDateinameRahmen, TexturDateinameRahmenAussen;
    std::string TexturDateinameGlasDach, TexturDateinameGlasUnten;

    // Profile system and the profile of each kind of member
    std::string Profilsystem, Profil_Traufe, Profil_Schwelle, Profil_Stuetze, Profil_Sprosse, Profil_Riegel, Profil_DachRiegel;
    std::string Profil_Wandanschluss, Profil_Sparren, Profil_Randsparren, Profil_Gratsparren;
    std::string Profil_Kehlsparren, Profil_Pfosten, Profil_Fensterrahmen, Profil_Fluegelrahmen;

    // Gutter and downpipes (cross-section, diameter and offset: Szenenwerte)
    double Rinnenbreite = 0, Rinnenhoehe = 0;
    bool MitFallrohrL = false, MitFallrohrR = false, MitRinne = false;
    std::int32_t ID_Rinne = 0; // player object of the gutter; 0 = none

    // Building points: where the chain continues on the left and on the right
    double BauPunktLx = 0, BauPunktLy = 0, BauPunktLw = 0;
    double BauPunktRx = 0, BauPunktRy = 0, BauPunktRw = 0;
    bool BauPunktLVorhanden = true, BauPunktRVorhanden = true;

    // The values the scene reads, stored camera set 1 among them.
    WintergartenSzenenwerte Szenenwerte;

    // --- scene contents and values kept for other parts of the program -----------------------------
    ColObjData ObjData;
    ColBalkonplatte Balkone;
    double Flaeche = 0; // floor area from the floor generator

    // Makes a new conservatory the program's one model (TALVDeklarationen::Wintergarten) and
    // points the scene state at its values; returns it.
    static CWintergarten& NeuesModell();
    // Makes the given conservatory the program's one model in the same way (a template read into
    // a model of its own takes the place of the one on screen only when it was read whole).
    static CWintergarten& ModellEinsetzen(std::shared_ptr<CWintergarten> modell);

    // A new conservatory (the New command and the main window's start): empties the scene and the
    // chain, resets what a new conservatory starts from and adds "1. Grundmodell" on "links",
    // which builds the gutter and marks it. FileVersion is reset too, so the new segments are
    // placed by today's rule and keep their extra angle.
    void NeuerWintergarten();

    // True when some segment has at least one facade (collection order; false when empty).
    bool HatFassaden() const;
    // Every facade element without its window unit (CFassadenelement::FensterEntfernen): for a
    // conservatory opened without the offer that holds its windows.
    void FensterEntfernen();

    // --- adding and removing segments (CWintergartenKette.cpp) ---------------------------------
    void SegmentHinzufuegen(const std::string& wo, const std::string& was, double Zusatzwinkel = 0,
                            double VersatzNachVorne = 0, const std::string& AbweichendeGlasTextur = {},
                            double AbweichendeGlasTransparenz = 0);
    // A free facade or free part (was) added at the right end like SegmentHinzufuegen, then handed
    // to ausstatten (its nodes, its layout or build). When the add is refused, or ausstatten
    // returns false or throws, the segment goes again with its parts and the chain, the marking
    // and the unchanged-model flag are as before; a throw goes on to the caller. True when the
    // segment stayed.
    bool FreiesSegmentHinzufuegen(const std::string& was, const std::string& AbweichendeGlasTextur,
                                  double AbweichendeGlasTransparenz, const std::function<bool(CSegment&)>& ausstatten);
    // wo: "links" (LinksAussen), "rechts" (RechtsAussen) or "aktuell" (MarkiertesSegment).
    void SegmentLoeschen(const std::string& wo);
    // A row of a new segment that meets its neighbour O (depth, heights and overhang at the joint,
    // the depth of the side that touches it): the panel row (SegmentParameter), the value it takes
    // (metres) and the rows of O that value follows from.
    struct Anschluss {
        int zeile;
        double wert;
        std::vector<int> quellen;
    };
    // The joint of a new segment of model was added beside O at wo ("links"/"rechts"): the one
    // table that WerteVomNachbarn copies by and that a refused addition names O's values from.
    static std::vector<Anschluss> Anschluesse(const CSegment& O, const std::string& wo, const std::string& was);
    // The values a further segment S takes from the outer segment O it is added beside (mirrored
    // where they belong to one side), the joint's by Anschluesse, with the bevel limits.
    static void WerteVomNachbarn(CSegment& S, const CSegment& O, const std::string& wo, const std::string& was);

    // --- placement (CSegmentPlatzierung.cpp) ------------------------------------------------------
    // True while the segments keep the directions an old template stored (FileVersion "3.00" to
    // "3.05"): placing them derives each extra angle from its direction.
    bool RichtungenGespeichert() const;
    void LetztenKlonPunktAnwendenAufSegment(CSegment& Segment);

    // --- rebuild cycle (CWintergartenAktualisieren.cpp) -------------------------------------------
    void FreieFassadenAktualisieren();
    void FreieBauteileAktualisieren();
    void BalkoneAktualisieren();
    void BalkonAbmessungenAktualisieren();

    // --- cameras (CWintergartenAktualisieren.cpp) --------------------------------------------------
    void BlickwinkelSpeichern();
    void BlickwinkelLaden();
    void BlickwinkelSpeichern2();
    void BlickwinkelLaden2();

    // --- marking and the segment panel (CWintergartenMarkierung.cpp) -------------------------------
    void MarkiereSegment(const SegmentZeiger& segment);
    void LoescheMarkierung();
    void MarkierungNachRechts();
    void MarkierungNachLinks();

    // --- gutter (Rinne.cpp) --------------------------------------------------------------------------
    void RinneEinbauen();

    // Rebuilds the whole conservatory into the main 3D view. Every rebuild starts a new run of the
    // scene's messages, so a failure is reported once per rebuild.
    void Aktualisieren();
    // The texture file names from the materials (the rebuild's first step; a new conservatory's
    // before it is first drawn), and the gutter cross-section from its file.
    void TexturDateinamenAktualisieren();
    void RinnenquerschnittLesen();
    // After the scene was emptied: every object id kept in the model and the main window is 0, so
    // no later deletion by id hits an object of the new scene.
    void SzenenIdsVergessen();
};

// What stands on the points of a segment: free facades, free parts and balcony plates.
namespace Funktionen {
bool SegmentIstFassadenKnoten(const CSegment& Segment);
bool SegmentIstKnotenTag(const CSegment& Segment);
bool SegmentIstBalkonPunkt(const CSegment& Segment);
// True when nothing but free facades lies beyond the segment on that side.
bool IstRechtsAussen(const CSegment& Segment);
bool IstLinksAussen(const CSegment& Segment);
// Remove what stands directly on the segment, without asking: the segments close the chain over
// each removed one (its end moving to the neighbour), the plates are hidden first.
void AbhaengigeFassadenSegmenteLoeschen(const CSegment& Segment);
void AbhaengigeKnotenSegmenteLoeschen(const CSegment& Segment);
void AbhaengigeBalkoneLoeschen(const CSegment& Segment);
// Removes everything that stands on the segment, and what stands on that in turn, after one
// question per kind found; a "no" to any question removes nothing. rechts picks the wording of
// the balcony question of the right end. True when the segment may now be deleted.
bool AbhaengigeNachRueckfrageLoeschen(const CSegment& Segment, bool rechts);
} // namespace Funktionen
