#include "segments/SegmentRegistrierung.h"

#include "model/SegmentModelle.h"
#include "segments/Fassadenlayout.h"
#include "segments/FreieFassadeLayout.h"
#include "segments/LeantoRahmen.h"

void SegmentfunktionenRegistrieren()
{
    SegmentModelle::FassadenlayoutRegistrieren(&Fassadenlayout::Anwenden);
    SegmentModelle::FreiesFassadenlayoutRegistrieren(&FreieFassadeLayout::Anwenden);
    // Each family of segment models registers its procedures and their aliases here.
    LeantoRahmen::Registrieren({"1. Grundmodell"}, SegmentModelle::Seite::Jede, &Konstruiere_Grundmodell1);
}
