#include "model/CWintergarten.h"

#include "core/TALVDeklarationen.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"

namespace {
std::function<void(CWintergarten&)>& aktualisierenHook()
{
    static std::function<void(CWintergarten&)> hook;
    return hook;
}
} // namespace

CWintergarten& CWintergarten::NeuesModell()
{
    TALVDeklarationen::Wintergarten = std::make_shared<CWintergarten>();
    Szene().Wintergarten = &TALVDeklarationen::Wintergarten->Szenenwerte;
    return *TALVDeklarationen::Wintergarten;
}

void CWintergarten::Aktualisieren()
{
    SzenenDienste::NeuerDurchlauf();
    if (aktualisierenHook()) aktualisierenHook()(*this);
}

void CWintergarten::SetzeAktualisierenHook(std::function<void(CWintergarten&)> hook)
{
    aktualisierenHook() = std::move(hook);
}
