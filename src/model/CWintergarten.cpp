#include "model/CWintergarten.h"

namespace {
std::function<void(CWintergarten&)>& aktualisierenHook()
{
    static std::function<void(CWintergarten&)> hook;
    return hook;
}
} // namespace

void CWintergarten::Aktualisieren()
{
    if (aktualisierenHook()) aktualisierenHook()(*this);
}

void CWintergarten::SetzeAktualisierenHook(std::function<void(CWintergarten&)> hook)
{
    aktualisierenHook() = std::move(hook);
}
