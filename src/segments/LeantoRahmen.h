#pragma once
// The frame every lean-to model follows: its points in the segment's own frame, the overhang and
// gutter points, the shared members, the placement on the chain, then rafters, transoms, wall
// connection, eaves and end posts (each with its cover, through BalkenRollen), floor, facade and
// facade layout. A model writes its points and calls the steps in order; the step functions name
// the points of its roles through Punktrollen. Lengths metres, angles degrees.
#include "model/CSegment.h"
#include "model/SegmentModelle.h"
#include "segments/BalkenRollen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace LeantoRahmen {

// The main points a model gives each role of the frame (the basic lean-to's by default).
struct Punktrollen {
    std::int32_t TraufeLinks = 7, TraufeRechts = 8; // eaves line, left (−X) and right end
    std::int32_t WandLinks = 6, WandRechts = 5;     // wall-top line
    std::int32_t BodenLinks = 3, BodenRechts = 4;   // floor corners below the eaves ends
    std::array<std::int32_t, 6> Fassade{4, 3, 7, 8, 0, 0}; // point tuple of the facade layout
};

// Registers a lean-to model. Every build runs into a fresh part list: only a whole build is kept;
// a failed one leaves no part of its own in the list or in the view, and the error goes on to the
// construction, which reports it.
void Registrieren(std::initializer_list<std::string> namen, SegmentModelle::Seite seite,
                  SegmentModelle::Modellfunktion modell);
// The guard of Registrieren around one build.
void Absichern(CSegment& s, const std::function<void()>& bauen);

// Refuses divisions below 1 with a German TalvError before anything of the segment is changed.
void TeilungenPruefen(const CSegment& s);

// Where listed bay sizes are counted from: the start of the divided length (fraction 0) or its end
// (fraction 1). An even division always runs from the start.
enum class Zaehlrichtung { VomAnfang, VomEnde };

// The running fractions of the inner division lines 2 … anzahl, measured from the start of the
// divided length. Without bay sizes an even division; bay sizes (millimetres) of the bays from the
// start add up, the bays the list does not reach share what is left of the length evenly; a
// fraction beyond 1 stops at 1. Counted from the end, the bays are laid off from fraction 1 and a
// fraction below 0 stops at 0. Bay sizes with a reference measure of 0 raise TalvError.
std::vector<double> Teilungsanteile(const ColZahl& feldmasse, std::int32_t anzahl, double bezugsmass,
                                    Zaehlrichtung richtung = Zaehlrichtung::VomAnfang);

// Steps 1 and 2, after the model wrote its n main points: counts and the overhang store as a copy
// of the main points.
void UeberstandKopieren(CSegment& s, std::int32_t n);
// Steps 1 to 4, after the model wrote its n main points: counts, overhang store, pitch, overhang
// of the eaves points.
void Ueberstaende(CSegment& s, std::int32_t n, const Punktrollen& r);
// Steps 1 to 5, after the model wrote its n main points: counts, overhang store, pitch, overhang
// of the eaves points, gutter points.
void Vorbereiten(CSegment& s, std::int32_t n, const Punktrollen& r);
// The pitch from the left eaves point up to the left wall-top point (0 … 360, single precision).
float Dachneigung(const CSegment& s, const Punktrollen& r);
// Step 6 with the lean-to's values: floor points, connections, division reference measures.
void Grundwerte(CSegment& s, std::int32_t anzFussbodenPunkte);

// A point of the overhang store (1 … its count).
const SegmentPunkt& Ueberstand(const CSegment& s, std::int32_t i);
// a + (b − a) × f.
SegmentPunkt Zwischen(const SegmentPunkt& a, const SegmentPunkt& b, double f);

// Step 8: right, then left edge rafter on the overhang store, each when its switch is on.
void Randsparren(CSegment& s, const Punktrollen& r);
// Step 10: the inner rafters; nach(k, wandende, traufende) after rafter k (1 from the left).
using SparrenFolge = std::function<void(std::int32_t k, const SegmentPunkt& wand, const SegmentPunkt& traufe)>;
void Sparren(CSegment& s, const Punktrollen& r, const SparrenFolge& nach = {});
// Step 11: the roof transoms; nach(i, rechts, links) after transom i (2 … TeilungTiefe).
using RiegelFolge = std::function<void(std::int32_t i, const SegmentPunkt& rechts, const SegmentPunkt& links)>;
void Dachriegel(CSegment& s, const Punktrollen& r, const RiegelFolge& nach = {});
// Steps 14 to 19: wall connection, eaves, end posts, floor, facade when none, facade layout;
// nachStuetzen runs after the end posts (a model's own glass).
void Abschliessen(CSegment& s, const Punktrollen& r, const std::function<void()>& nachStuetzen = {});
// Steps 18 and 19: the facade with its one element when there is none, then its layout on the
// point tuple p.
void FassadeAnlegen(CSegment& s, const std::array<std::int32_t, 6>& p);
// The same for a model of several facades, facade k laid out on tupel[k − 1]: the facades the
// segment lacks are appended with one element over their whole width (also when some exist
// already, say from an older template), and neu runs on each new one before any layout.
using Fassadentupel = std::array<std::int32_t, 6>;
void FassadenAnlegen(CSegment& s, const std::vector<Fassadentupel>& tupel,
                     const std::function<void(CFassade& neu)>& neu = {});
// Step 17: the floor outline of the first AnzFussbodenPunkte main points, built when MitFussboden is on.
void Fussboden(CSegment& s);
// Steps 17 to 19 alone, for models whose bars of wall, eaves and posts depart from the frame.
void FussbodenUndFassade(CSegment& s, const Punktrollen& r);

// A request for one bar between two points, with the segment's angle and current pitch.
BalkenRollen::Auftrag Auftrag(const CSegment& s, BalkenRollen::Rolle rolle, const SegmentPunkt& a,
                              const SegmentPunkt& b, BalkenRollen::Seite seite = BalkenRollen::Seite::Mitte);
// Makes the bar and its covers on the segment's parts; nothing when schalter is off.
void Balken(CSegment& s, const BalkenRollen::Auftrag& auftrag, bool schalter = true);
// One roof pane "Glas" on the given overhang points, in that order, when MitGlas is on: for the
// models that glaze their roof in one piece instead of by fields.
void Dachglas(CSegment& s, std::initializer_list<std::int32_t> ueberstandPunkte);

// The flap kinds brought to the number of roof fields: new fields get 0, kinds beyond the count
// are dropped from the end; TempLueftungsklappen holds one 0 a field.
void KlappenlisteAnpassen(CSegment& s, std::int32_t felder);
// Every roof field with its stored kind: what the fields held before goes in one pass over the
// parts, then each field is built (Lueftungsklappen.cpp, beside the one-field call).
void KlappenEinbauen(CSegment& s);

} // namespace LeantoRahmen

// The basic lean-to "1. Grundmodell" (Grundmodell1.cpp).
void Konstruiere_Grundmodell1(CSegment& s, const std::string& wo);
