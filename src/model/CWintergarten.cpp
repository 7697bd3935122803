#include "model/CWintergarten.h"

#include "core/TALVDeklarationen.h"
#include "scene/SzenenZustand.h"

CWintergarten& CWintergarten::NeuesModell()
{
    TALVDeklarationen::Wintergarten = std::make_shared<CWintergarten>();
    Szene().Wintergarten = &TALVDeklarationen::Wintergarten->Szenenwerte;
    return *TALVDeklarationen::Wintergarten;
}

bool CWintergarten::HatFassaden() const
{
    for (const auto& segment : Segmente)
        if (segment->Fassaden.Count() > 0) return true;
    return false;
}
