#include "windows/FensterUmgebung.h"

#include "core/Meldung.h"
#include "model/CFassadenelement.h"
#include "model/ModellUmgebung.h"

std::shared_ptr<CFassadenelement> FensterUmgebung::MarkiertesFassadenelement() const
{
    return ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock();
}

void FensterUmgebung::Nachricht(const std::string& text) { Meldung::Zeigen(text); }
