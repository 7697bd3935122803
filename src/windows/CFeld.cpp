/*
 * Finds a field's parent by dropping the last address digit and searching the unit's fields for
 * that address.
 */
#include "windows/CFeld.h"

#include "windows/CFenster.h"

std::shared_ptr<CFeld> CFeld::GetParentFeld() const { return GetParentFeld(AktuellesFenster()); }

std::shared_ptr<CFeld> CFeld::GetParentFeld(const CFenster& fenster) const
{
    if (Ort.size() < 2) return nullptr;
    // For example, "213" looks for "21".
    const std::string elternOrt = Ort.substr(0, Ort.size() - 1);
    for (const auto& feld : fenster.Felder)
        if (feld->Ort == elternOrt) return feld;
    return nullptr;
}
