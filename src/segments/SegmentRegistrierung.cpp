#include "segments/SegmentRegistrierung.h"

#include "model/SegmentModelle.h"
#include "segments/Fassadenlayout.h"
#include "segments/FreieFassadeLayout.h"

void SegmentfunktionenRegistrieren()
{
    SegmentModelle::FassadenlayoutRegistrieren(&Fassadenlayout::Anwenden);
    SegmentModelle::FreiesFassadenlayoutRegistrieren(&FreieFassadeLayout::Anwenden);
    // Each family of segment models registers its procedures and their aliases here.
}
