#pragma once
// The model's environment with the offers wired in: the marking of facade elements, the positions
// list and the accessory list are the positions work's, and a removed element's window position
// leaves the offer through it. Headless code uses it as it stands; a window derives from it and
// adds only what needs a window (tabs, the segment panel, the progress window, questions).
// When a progress window shows and how often the window answers during long work is decided here.
#include "model/ModellUmgebung.h"
#include "programm/Fortschrittstakt.h"

class Positionsbearbeitung;

class ModellZuPositionen : public ModellUmgebung {
public:
    explicit ModellZuPositionen(Positionsbearbeitung& positionen) : positionen_(positionen) {}

    Positionsbearbeitung& Positionen() const { return positionen_; }

    void MarkiereFassadenelement(std::int32_t welches, std::int32_t ErstesInSegment) override;
    std::int32_t PositionenZeilen() const override;
    std::string PositionenId(std::int32_t zeile) const override;
    void PositionenZeileSetzen(std::int32_t zeile) override;
    std::int32_t PositionenZeile() const override;
    void GridPositionenSelchange() override;
    void LoescheAusFensterliste(const std::string& id) override;
    void PositionEntfernen(std::int32_t ID_Position) override;
    void PositionenEntfernen(const std::set<std::int32_t>& ids) override;
    void ListeFuellenZubehoer(std::int32_t IDfenster, bool NurNeuenAnfuegen) override;

    // The progress of long work, paced for a window: the window plugs its progress window and its
    // event processing into Takt.fenster.
    Fortschrittstakt Takt;
    void FortschrittZeigen() override { Takt.Beginnen(); }
    void FortschrittWert(std::int32_t wert) override { Takt.Wert(wert); }
    void FortschrittAktualisieren() override { Takt.Takt(); }
    void FortschrittSchliessen() override { Takt.Ende(); }
    bool FortschrittAbgebrochen() const override { return Takt.Abgebrochen(); }
    bool FortschrittAbbrechbar(bool abbrechbar) override { return Takt.AbbrechbarSetzen(abbrechbar); }
    bool FortschrittAntwortend(bool antwortend) override { return Takt.AntwortendSetzen(antwortend); }

private:
    Positionsbearbeitung& positionen_;
};
