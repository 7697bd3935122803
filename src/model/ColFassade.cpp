#include "model/ColFassade.h"

#include "model/NochNichtUmgesetzt.h"

ColFassade::Zeiger ColFassade::Add(const std::string& sKey)
{
    auto fassade = ObjektSammlung<CFassade>::Add(sKey);
    fassade->Index = Count();
    return fassade;
}

void ColFassade::AlleLoeschen() { NochNichtUmgesetzt("ColFassade.AlleLoeschen"); }
