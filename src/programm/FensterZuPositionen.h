#pragma once
// The window builder's environment with the offers wired in: the measured size goes into the
// position's row of the positions list, and the accessories' measures are stored, and their
// prices follow them, through the offers' one road for measures.
#include "windows/FensterUmgebung.h"

class Positionsbearbeitung;

class FensterZuPositionen : public FensterUmgebung {
public:
    explicit FensterZuPositionen(Positionsbearbeitung& positionen) : positionen_(positionen) {}

    void PositionsmassSchreiben(std::int32_t positionsId, double breite, double hoehe) override;
    bool ZubehoermasseNachfuehren(std::int32_t positionsId, const CFenster& fenster,
                                  platform::db::Recordset& zubehoerZeilen) override;
    void ZubehoermasseSchreiben(std::int32_t zubehoerId, double m1, double m2, double m3) override;

private:
    Positionsbearbeitung& positionen_;
};
