#include "segments/SegmentRegistrierung.h"

#include "model/CSegment.h"
#include "model/SegmentModelle.h"
#include "segments/Fassadenlayout.h"
#include "segments/FreieFassadeLayout.h"
#include "segments/LeantoRahmen.h"
#include "segments/Solarknick.h"

void SegmentfunktionenRegistrieren()
{
    SegmentModelle::FassadenlayoutRegistrieren(&Fassadenlayout::Anwenden);
    SegmentModelle::FreiesFassadenlayoutRegistrieren(&FreieFassadeLayout::Anwenden);
    // Each family of segment models registers its procedures and their aliases here.
    LeantoRahmen::Registrieren({"1. Grundmodell"}, SegmentModelle::Seite::Jede, &Konstruiere_Grundmodell1);
    LeantoRahmen::Registrieren({"Solarknick"}, SegmentModelle::Seite::Jede, &Konstruiere_Solarknick);
    // "FreiesBauteil_Sparren" builds a free part of the kind "Sparren".
    SegmentModelle::PraefixRegistrieren("FreiesBauteil", [](CSegment& s, const std::string& wo, const std::string& art) {
        s.Konstruiere_FreiesBauteil(wo, art);
    });
}
