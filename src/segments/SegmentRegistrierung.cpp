#include "segments/SegmentRegistrierung.h"

#include "model/CSegment.h"
#include "model/SegmentModelle.h"
#include "segments/Fassadenlayout.h"
#include "segments/FreieFassadeLayout.h"
#include "segments/Abschluss.h"
#include "segments/FreieEcke.h"
#include "segments/Innenecke.h"
#include "segments/Konstruktionsrahmen.h"
#include "segments/LeantoRahmen.h"
#include "segments/Modell2.h"
#include "segments/Modell3.h"
#include "segments/Modell11.h"
#include "segments/Solarknick.h"
#include "segments/Walmecke.h"

void SegmentfunktionenRegistrieren()
{
    SegmentModelle::FassadenlayoutRegistrieren(&Fassadenlayout::Anwenden);
    SegmentModelle::FreiesFassadenlayoutRegistrieren(&FreieFassadeLayout::Anwenden);
    // Each family of segment models registers its procedures and their aliases here.
    LeantoRahmen::Registrieren({"1. Grundmodell"}, SegmentModelle::Seite::Jede, &Konstruiere_Grundmodell1);
    // The closures are chosen by their name alone; the side they are built on is handed through.
    for (const auto seite : {Abschluss::Seite::Links, Abschluss::Seite::Rechts}) {
        const std::string wort = seite == Abschluss::Seite::Links ? "links" : "rechts";
        LeantoRahmen::Registrieren({"Abschluss " + wort}, SegmentModelle::Seite::Jede,
                                   [seite](CSegment& s, const std::string& wo) { Konstruiere_Abschluss(s, wo, seite); });
        LeantoRahmen::Registrieren({"Solarknickabschluss " + wort}, SegmentModelle::Seite::Jede,
                                   [seite](CSegment& s, const std::string& wo) {
                                       Konstruiere_SolarknickAbschluss(s, wo, seite);
                                   });
    }
    LeantoRahmen::Registrieren({"Solarknick"}, SegmentModelle::Seite::Jede, &Konstruiere_Solarknick);
    for (const auto seite : {SegmentModelle::Seite::Links, SegmentModelle::Seite::Rechts})
        LeantoRahmen::Registrieren({"Modell 2"}, seite,
                                   [seite](CSegment& s, const std::string& wo) { Konstruiere_Modell2(s, wo, seite); });
    // The hipped ends: one procedure a side, each the mirror of the other.
    WalmKonstruktion::Registrieren({"Modell 3"}, SegmentModelle::Seite::Links, &Konstruiere_Modell3_links);
    WalmKonstruktion::Registrieren({"Modell 3"}, SegmentModelle::Seite::Rechts, &Konstruiere_Modell3_rechts);
    WalmKonstruktion::Registrieren({"Modell 3a"}, SegmentModelle::Seite::Links, &Konstruiere_Modell3a_links);
    WalmKonstruktion::Registrieren({"Modell 3a"}, SegmentModelle::Seite::Rechts, &Konstruiere_Modell3a_rechts);
    // The end pieces are one procedure each, with the end of the chain they close as its side.
    for (const auto seite : {SegmentModelle::Seite::Links, SegmentModelle::Seite::Rechts}) {
        LeantoRahmen::Registrieren({"Modell 7"}, seite,
                                   [seite](CSegment& s, const std::string& wo) { Konstruiere_Modell7(s, wo, seite); });
        LeantoRahmen::Registrieren({"Modell 2a"}, seite,
                                   [seite](CSegment& s, const std::string& wo) { Konstruiere_Modell2a(s, wo, seite); });
        LeantoRahmen::Registrieren({"Modell 2a vari."}, seite, [seite](CSegment& s, const std::string& wo) {
            Konstruiere_Modell2avariabel(s, wo, seite);
        });
    }
    // The outer house corner: one procedure for both sides, the side only places it and links its facades.
    WalmKonstruktion::Registrieren({"Modell 11"}, SegmentModelle::Seite::Jede, &Konstruiere_Modell11);
    // The hipped corners: one procedure for both sides, each also under its name with " halb".
    WalmKonstruktion::Registrieren({"Modell 4", "Modell 4 halb"}, SegmentModelle::Seite::Jede, &Konstruiere_Modell4halb);
    WalmKonstruktion::Registrieren({"Modell 5", "Modell 5 halb"}, SegmentModelle::Seite::Jede, &Konstruiere_Modell5halb);
    WalmKonstruktion::Registrieren({"Modell 8", "Modell 8 halb"}, SegmentModelle::Seite::Jede, &Konstruiere_Modell8halb);
    LeantoRahmen::Registrieren({"Modell 11a"}, SegmentModelle::Seite::Jede, &Konstruiere_Modell11a);
    LeantoRahmen::Registrieren({"FreieEcke", "Freie Ecke"}, SegmentModelle::Seite::Jede, &Konstruiere_FreieEcke);
    LeantoRahmen::Registrieren({"Innenecke"}, SegmentModelle::Seite::Jede, &Konstruiere_Innenecke);
    // "FreiesBauteil_Sparren" builds a free part of the kind "Sparren".
    SegmentModelle::PraefixRegistrieren("FreiesBauteil", [](CSegment& s, const std::string& wo, const std::string& art) {
        s.Konstruiere_FreiesBauteil(wo, art);
    });
}
