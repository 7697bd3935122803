#pragma once
// The window builder's environment with the offers wired in: the measured size goes into the
// position's row of the positions list.
#include "windows/FensterUmgebung.h"

class Positionsbearbeitung;

class FensterZuPositionen : public FensterUmgebung {
public:
    explicit FensterZuPositionen(Positionsbearbeitung& positionen) : positionen_(positionen) {}

    void PositionsmassSchreiben(std::int32_t positionsId, double breite, double hoehe) override;

private:
    Positionsbearbeitung& positionen_;
};
