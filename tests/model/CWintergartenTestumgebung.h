#pragma once
// A conservatory on a headless player with a recording window interface and a chain test model,
// for the tests of adding, removing and rebuilding segments. "Kettentest" writes a box of its
// segment's Breite in its own frame without placing it, records every build with the values the
// model sees at that moment, and builds TeileJeSegment beams and GlaeserJeSegment panes when the
// scene has a player. "Kettentest Abbruch" fails after its first part.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenZustand.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Kettentest {

inline const std::string Name = "Kettentest";
inline const std::string Abbruch = "Kettentest Abbruch";

struct Bau {
    std::string was, wo, FileVersion;
    std::int32_t ID_Rinne = -1, ID_Markierung = -1, ID_Balkon = -1, ID_aco = -1, ID_Element = -1;
    std::size_t O2Cids = 99;
};

struct Einstellungen {
    std::vector<Bau> protokoll;
    std::int32_t TeileJeSegment = 1;
    std::int32_t GlaeserJeSegment = 0;
    std::function<void(CSegment&)> nachBau; // runs after the build (a stand-in layout, say)
};

inline Einstellungen& Stand()
{
    static Einstellungen e;
    return e;
}

inline std::vector<std::string> Reihenfolge()
{
    std::vector<std::string> r;
    for (const auto& b : Stand().protokoll) r.push_back(b.was + "/" + b.wo);
    return r;
}

struct AbbruchFehler {}; // not a TalvError: the construction reports it all the same

inline void teileBauen(CSegment& s)
{
    auto* player = Szene().Preview1;
    auto* konstruktor = Szene().O2cConst;
    if (!player || !konstruktor) return;
    const double b = s.Breite;
    for (std::int32_t i = 0; i < Stand().TeileJeSegment; ++i) {
        const double x = -b * (i + 0.5) / Stand().TeileJeSegment;
        s.Einzelteile.Erzeugen(x, 0, 0, x, -s.Tiefe, 0.5, 0.06, 0.12, 0, 1, 1, 1, 1, 0, 0, "", "", 1, *konstruktor,
                               *player, "Sparren", 0, 1, 0, 0, 0, 0, 0, 0);
        if (s.Bezeichnung == Abbruch) throw AbbruchFehler{};
    }
    for (std::int32_t i = 0; i < Stand().GlaeserJeSegment; ++i) {
        const double x0 = -b * i / Stand().GlaeserJeSegment, x1 = -b * (i + 1) / Stand().GlaeserJeSegment;
        ColPunkt scheibe;
        scheibe.Add(x0, -s.Tiefe, s.Fronthoehe);
        scheibe.Add(x1, -s.Tiefe, s.Fronthoehe);
        scheibe.Add(x1, 0, s.Wandhoehe);
        scheibe.Add(x0, 0, s.Wandhoehe);
        s.Einzelteile.ErzeugeGlas("", "", 0.4, *konstruktor, *player, "Glas", scheibe);
    }
}

inline void bauen(CSegment& s, const std::string& wo)
{
    Bau bau{s.Bezeichnung, wo, s.TALV ? s.TALV->FileVersion : std::string{}};
    if (s.TALV) {
        bau.ID_Rinne = s.TALV->ID_Rinne;
        bau.ID_Markierung = s.TALV->ID_Markierung;
        if (s.TALV->Balkone.Count() > 0) bau.ID_Balkon = s.TALV->Balkone.Item(1)->ID;
    }
    if (s.Fassaden.Count() > 0 && s.Fassaden.Item(1)->Fassadenelemente.Count() > 0) {
        const auto& e = *s.Fassaden.Item(1)->Fassadenelemente.Item(1);
        bau.ID_aco = e.ID_aco;
        bau.O2Cids = e.O2Cids.size();
    }
    bau.ID_Element = ModellUmgebung::Aktuell().ID_MarkiertesFassadenelement;
    Stand().protokoll.push_back(bau);
    s.AnschlussLX = -s.Breite, s.AnschlussLY = 0, s.AnschlussLWz = 180;
    s.AnschlussRX = 0, s.AnschlussRY = 0, s.AnschlussRWz = 0;
    s.AnschlussLVorhanden = s.AnschlussRVorhanden = true;
    teileBauen(s);
    if (Stand().nachBau) Stand().nachBau(s);
}

inline void Registrieren()
{
    Stand() = Einstellungen{};
    SegmentModelle::Registrieren({Name, Abbruch, "1. Grundmodell"}, SegmentModelle::Seite::Jede, &bauen);
}

} // namespace Kettentest

// Records messages, answers questions from a list (no when it runs out) and holds a positions
// grid of a given number of rows.
class AufzeichnendeUmgebung : public ModellUmgebung {
public:
    std::vector<std::string> Nachrichten, Fehlermeldungen, Fragen;
    std::deque<bool> Antworten;
    std::int32_t Zeilen = 1, Zeile = 0;
    bool SegmenteTab = true;

    void Nachricht(const std::string& text) override { Nachrichten.push_back(text); }
    void Fehlermeldung(const std::string& text) override { Fehlermeldungen.push_back(text); }
    bool Frage(const std::string& text) override
    {
        Fragen.push_back(text);
        if (Antworten.empty()) return false;
        const bool a = Antworten.front();
        Antworten.pop_front();
        return a;
    }
    std::int32_t PositionenZeilen() const override { return Zeilen; }
    std::int32_t PositionenZeile() const override { return Zeile; }
    void PositionenZeileSetzen(std::int32_t z) override { Zeile = z; }
    bool SegmenteTabAktiv() const override { return SegmenteTab; }
};

class WintergartenKette : public ::testing::Test {
protected:
    void SetUp() override
    {
        SzenenZustandZuruecksetzen();
        Szene().Preview1 = &player;
        Szene().O2cConst = &konstruktor;
        TALVDeklarationen::DynHolzCounter = 100;
        umgebung = std::make_shared<AufzeichnendeUmgebung>();
        ModellUmgebung::Setzen(umgebung);
        alterHandler = Meldung::SetzeHandler([this](const std::string& text, const std::string&, Meldung::Art) {
            meldungen.push_back(text);
        });
        Kettentest::Registrieren();
        wg = &CWintergarten::NeuesModell();
        wg->BauPunktLw = 180;
        // No dimension lines: their number plates are large pictures, and no test here reads them.
        wg->Szenenwerte.MasseVonVorne = wg->Szenenwerte.MasseVonOben = wg->Szenenwerte.MasseVonRechts = 0;
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alterHandler);
        ModellUmgebung::Setzen(nullptr);
        SegmentModelle::Zuruecksetzen();
        TALVDeklarationen::Wintergarten.reset();
        SzenenZustandZuruecksetzen();
    }

    // A segment appended by hand (no operation of the chain involved), linked to the given
    // neighbours; the ends follow.
    SegmentZeiger segment(const std::string& was, const std::string& wo, const SegmentZeiger& links = nullptr,
                          const SegmentZeiger& rechts = nullptr)
    {
        const auto s = wg->Segmente.Add();
        s->Bezeichnung = was, s->wo = wo, s->TALV = wg;
        s->Breite = 2, s->Tiefe = 3, s->Wandhoehe = 3, s->Fronthoehe = 2;
        // The divisions a new segment gets: a rebuild refuses counts the panel would not accept.
        s->TeilungBreite = s->TeilungTiefe = 2;
        s->TeilungBreiteLinks = s->TeilungTiefeLinks = s->TeilungBreiteRechts = s->TeilungTiefeRechts = 2;
        if (links) s->Linksdaneben = links, links->Rechtsdaneben = s;
        if (rechts) s->Rechtsdaneben = rechts, rechts->Linksdaneben = s;
        if (!links) wg->LinksAussen = s;
        if (!rechts) wg->RechtsAussen = s;
        return s;
    }

    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    std::shared_ptr<AufzeichnendeUmgebung> umgebung;
    CWintergarten* wg = nullptr;
    std::vector<std::string> meldungen;
    Meldung::Handler alterHandler;
};
