// The rebuild cycle of the whole conservatory and of one segment, and the stored cameras.
#include "model/CWintergarten.h"

#include "model/NochNichtUmgesetzt.h"
#include "scene/SzenenDienste.h"

namespace {
std::function<void(CWintergarten&)>& aktualisierenHook()
{
    static std::function<void(CWintergarten&)> hook;
    return hook;
}
} // namespace

void CWintergarten::Aktualisieren()
{
    SzenenDienste::NeuerDurchlauf();
    if (aktualisierenHook()) aktualisierenHook()(*this);
}

void CWintergarten::SetzeAktualisierenHook(std::function<void(CWintergarten&)> hook)
{
    aktualisierenHook() = std::move(hook);
}

void CWintergarten::FreieFassadenAktualisieren() { NochNichtUmgesetzt("CWintergarten.FreieFassadenAktualisieren"); }
void CWintergarten::FreieBauteileAktualisieren() { NochNichtUmgesetzt("CWintergarten.FreieBauteileAktualisieren"); }
void CWintergarten::BalkoneAktualisieren() { NochNichtUmgesetzt("CWintergarten.BalkoneAktualisieren"); }
void CWintergarten::BalkonAbmessungenAktualisieren() { NochNichtUmgesetzt("CWintergarten.BalkonAbmessungenAktualisieren"); }

void CSegment::Aktualisieren() { NochNichtUmgesetzt("CSegment.Aktualisieren"); }

void CWintergarten::BlickwinkelSpeichern() { NochNichtUmgesetzt("CWintergarten.BlickwinkelSpeichern"); }
void CWintergarten::BlickwinkelLaden() { NochNichtUmgesetzt("CWintergarten.BlickwinkelLaden"); }
void CWintergarten::BlickwinkelSpeichern2() { NochNichtUmgesetzt("CWintergarten.BlickwinkelSpeichern2"); }
void CWintergarten::BlickwinkelLaden2() { NochNichtUmgesetzt("CWintergarten.BlickwinkelLaden2"); }
