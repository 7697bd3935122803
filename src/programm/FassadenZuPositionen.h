#pragma once
// The facade functions' environment with the offers wired in: elements are marked and emptied
// through the positions work, so the list follows the marking and a removed window leaves the
// offer, and a changed element (its floor level) gets its window built and priced anew.
#include "model/FassadenFunktionen.h"

class Positionsbearbeitung;

class FassadenZuPositionen : public FassadenUmgebung {
public:
    explicit FassadenZuPositionen(Positionsbearbeitung& positionen) : positionen_(positionen) {}

    void MarkiereFassadenelement(std::int32_t welches, CFassade& fassade) override;
    void LoescheMarkiertesFassadenelement() override;
    void FensterAufbauen(std::int32_t ID_Position) override;

private:
    Positionsbearbeitung& positionen_;
};
