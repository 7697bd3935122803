/*
 * Default outside-world services for the window builder: the marked element comes from the model's
 * weak reference, messages go to Meldung, and accessory measures are written straight into the
 * order data's accessory table.
 */
#include "windows/FensterUmgebung.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassadenelement.h"
#include "model/ModellUmgebung.h"

std::shared_ptr<CFassadenelement> FensterUmgebung::MarkiertesFassadenelement() const
{
    // lock() yields an empty pointer when nothing is marked or the element no longer exists.
    return ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock();
}

void FensterUmgebung::Nachricht(const std::string& text) { Meldung::Zeigen(text); }

void FensterUmgebung::ZubehoermasseSchreiben(std::int32_t zubehoerId, double m1, double m2, double m3)
{
    using platform::db::Value;
    const std::string schluessel = std::to_string(zubehoerId);
    // M1, M2 and M3 are each written by their own SetDBWert call, which finds the row by its ID
    // column with the id as text.
    for (const auto& [spalte, wert] : {std::pair{"M1", m1}, std::pair{"M2", m2}, std::pair{"M3", m3}})
        FeDiFunktionen::SetDBWert(TALVDeklarationen::PfadAuftragsdaten, Angebotstabellen::Zubehoer(), "ID", schluessel,
                                  spalte, Value(wert));
}
