// The segment collection: removal with the clean-up of what lives outside the segment.
#include "model/ColSegment.h"

#include "model/NochNichtUmgesetzt.h"

void ColSegment::Remove(std::int32_t index, O2CPlayer* preview)
{
    const auto segment = Item(index);
    Aufraeumen(*segment, preview);
    Entfernen(index);
}

void ColSegment::Aufraeumen(CSegment&, O2CPlayer*) { NochNichtUmgesetzt("ColSegment.Remove"); }
