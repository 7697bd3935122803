#pragma once
// What the window builder reaches outside the model: the marked facade element, the row of a
// position in the positions grid and the progress window. The front views are the dialogs'
// picture boxes registered in FeDiFunktionen::Vorschaubilder. The builder includes no widget:
// the program's composition (src/programm) installs a class derived from this one that writes
// into the positions list; tests install a recording one. This base class is the default with no windows: the marked element is the
// model's (ModellUmgebung), grid and progress do nothing, and messages go to the program's
// message handler. The 3D view is Szene().Preview1.
#include "platform/common/Programmzustand.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::db { class Recordset; }

class CFassadenelement;
class CFenster;

class FensterUmgebung : public Installierbar<FensterUmgebung> {
public:
    virtual ~FensterUmgebung() = default;

    // The facade element whose window is built; none when nothing is marked.
    virtual std::shared_ptr<CFassadenelement> MarkiertesFassadenelement() const;

    // Writes the measured size (mm) into the positions list's row of that position; a position
    // without a row is left alone.
    virtual void PositionsmassSchreiben(std::int32_t positionsId, double breite, double hoehe)
    {
        (void)positionsId, (void)breite, (void)hoehe;
    }

    // The build has given the window of the position its fields and sashes: the position's
    // accessory rows (zubehoerZeilen, as the build read them) that take a measure over from the
    // window's frame or one of its fields take it again from this window, before the accessories
    // are applied to it, so that they follow every change of the window. True when a measure was
    // stored, so that the build reads the rows again. Without the offers wired in the rows stay
    // as they are stored.
    virtual bool ZubehoermasseNachfuehren(std::int32_t positionsId, const CFenster& fenster,
                                          platform::db::Recordset& zubehoerZeilen)
    {
        (void)positionsId, (void)fenster, (void)zubehoerZeilen;
        return false;
    }
    // The rendering measured an accessory row (its glazing bars' total length and cross-section,
    // millimetres). The offers' side stores them through the road every measure takes, which
    // prices the row with them at once; without the offers they are only written into the row.
    virtual void ZubehoermasseSchreiben(std::int32_t zubehoerId, double m1, double m2, double m3);

    // The progress window: visible, its bar's value and maximum, a new value (redrawn at once).
    virtual bool FortschrittSichtbar() const { return false; }
    virtual float FortschrittStand() const { return 0; }
    virtual float FortschrittMaximum() const { return 100; }
    virtual void FortschrittStandSetzen(float wert) { (void)wert; }

    // A short message with an OK button and no title of its own.
    virtual void Nachricht(const std::string& text);
};
