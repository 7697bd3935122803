#include "segments/SegmentRegistrierung.h"

#include "model/CSegment.h"
#include "model/SegmentModelle.h"
#include "segments/Fassadenlayout.h"
#include "segments/FreieFassadeLayout.h"
#include "segments/FreieEcke.h"
#include "segments/LeantoRahmen.h"
#include "segments/Modell2.h"

void SegmentfunktionenRegistrieren()
{
    SegmentModelle::FassadenlayoutRegistrieren(&Fassadenlayout::Anwenden);
    SegmentModelle::FreiesFassadenlayoutRegistrieren(&FreieFassadeLayout::Anwenden);
    // Each family of segment models registers its procedures and their aliases here.
    LeantoRahmen::Registrieren({"1. Grundmodell"}, SegmentModelle::Seite::Jede, &Konstruiere_Grundmodell1);
    for (const auto seite : {SegmentModelle::Seite::Links, SegmentModelle::Seite::Rechts})
        LeantoRahmen::Registrieren({"Modell 2"}, seite,
                                   [seite](CSegment& s, const std::string& wo) { Konstruiere_Modell2(s, wo, seite); });
    LeantoRahmen::Registrieren({"Modell 11a"}, SegmentModelle::Seite::Jede, &Konstruiere_Modell11a);
    LeantoRahmen::Registrieren({"FreieEcke", "Freie Ecke"}, SegmentModelle::Seite::Jede, &Konstruiere_FreieEcke);
    // "FreiesBauteil_Sparren" builds a free part of the kind "Sparren".
    SegmentModelle::PraefixRegistrieren("FreiesBauteil", [](CSegment& s, const std::string& wo, const std::string& art) {
        s.Konstruiere_FreiesBauteil(wo, art);
    });
}
