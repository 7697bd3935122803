#include "windows/FensterUmgebung.h"

#include "core/Meldung.h"
#include "model/CFassadenelement.h"
#include "model/ModellUmgebung.h"

namespace {
std::shared_ptr<FensterUmgebung>& installiert()
{
    static std::shared_ptr<FensterUmgebung> u = std::make_shared<FensterUmgebung>();
    return u;
}
} // namespace

FensterUmgebung& FensterUmgebung::Aktuell() { return *installiert(); }

void FensterUmgebung::Setzen(std::shared_ptr<FensterUmgebung> umgebung)
{
    installiert() = umgebung ? std::move(umgebung) : std::make_shared<FensterUmgebung>();
}

std::shared_ptr<CFassadenelement> FensterUmgebung::MarkiertesFassadenelement() const
{
    return ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock();
}

void FensterUmgebung::Nachricht(const std::string& text) { Meldung::Zeigen(text); }
