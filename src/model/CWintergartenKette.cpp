// Adding segments at the chain ends, removing them, and removing what stands on a segment.
#include "model/CWintergarten.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/Eingabefeld.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentParameter.h"
#include "model/SegmentModelle.h"
#include "platform/common/TryStep.h"
#include "platform/player/O2CPlayer.h"
#include "scene/SzenenZustand.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace {

bool beginntMit(const std::string& text, const std::string& anfang) { return text.compare(0, anfang.size(), anfang) == 0; }
bool istFreiesBauteil(const std::string& was) { return beginntMit(was, "FreiesBauteil"); }
bool istFreieFassade(const std::string& was) { return was == "FreieFassade"; }

void kopieren(ColZahl& ziel, const ColZahl& quelle)
{
    ziel.Leeren();
    for (std::int32_t i = 1; i <= quelle.Count(); ++i) ziel.Add(quelle.Item(i));
}

// A bevel not at least 0.01 shorter than its length becomes half the length.
void schraegeBegrenzen(double& schraege, double laenge)
{
    if (schraege + 0.01 > laenge) schraege = laenge / 2;
}

void standardwerteSetzen(CSegment& s)
{
    s.Breite = 2, s.Tiefe = 3, s.Wandhoehe = 3, s.Fronthoehe = 2;
    s.TeilungBreite = s.TeilungTiefe = 2;
    s.TeilungBreiteLinks = s.TeilungTiefeLinks = s.TeilungBreiteRechts = s.TeilungTiefeRechts = 2;
    s.TiefeDerSchraege = 1.5;
    s.BreiteDerSchraege = s.BreiteDerSchraegeLinks = s.BreiteDerSchraegeRechts = 1;
    s.BreiteMitte = 2.8, s.BreiteVorne = 2.3;
    s.BreiteHintenLinks = s.BreiteHintenRechts = 0.8;
    s.TiefeLinks = s.TiefeRechts = 3;
    s.TiefeVorne = 1, s.Tellerwinkel = 30;
    s.TeilungBreiteVorne = 2, s.Glasstoss = 0;
}

void schalterSetzen(CSegment& s)
{
    s.EndstuetzeL = s.EndstuetzeR = true;
    for (auto* schalter : {&s.MitRegenrinne, &s.MitWandanschluss, &s.MitRandsparrenLinks, &s.MitRandsparrenRechts,
                           &s.MitFussboden, &s.MitGratsparren, &s.MitZwischenStuetzen, &s.MitTraufe, &s.MitGlas})
        *schalter = 1;
}

// What an add changes outside the new segment, so that a failed add leaves no trace.
struct KettenStand {
    SegmentRef LinksAussen, RechtsAussen, MarkiertesSegment;
    double BauPunkte[6];
    bool LVorhanden, RVorhanden;
    std::string FileVersion;
    SegmentRef Nachbar;
    double NachbarVersatzVonLinks = 0;

    explicit KettenStand(const CWintergarten& w, const SegmentZeiger& nachbar)
        : LinksAussen(w.LinksAussen), RechtsAussen(w.RechtsAussen), MarkiertesSegment(w.MarkiertesSegment),
          BauPunkte{w.BauPunktLx, w.BauPunktLy, w.BauPunktLw, w.BauPunktRx, w.BauPunktRy, w.BauPunktRw},
          LVorhanden(w.BauPunktLVorhanden), RVorhanden(w.BauPunktRVorhanden), FileVersion(w.FileVersion),
          Nachbar(nachbar), NachbarVersatzVonLinks(nachbar ? nachbar->VersatzNachVorneVonLinksAus : 0)
    {
    }

    void wiederherstellen(CWintergarten& w, const std::string& wo) const
    {
        w.LinksAussen = LinksAussen, w.RechtsAussen = RechtsAussen, w.MarkiertesSegment = MarkiertesSegment;
        w.BauPunktLx = BauPunkte[0], w.BauPunktLy = BauPunkte[1], w.BauPunktLw = BauPunkte[2];
        w.BauPunktRx = BauPunkte[3], w.BauPunktRy = BauPunkte[4], w.BauPunktRw = BauPunkte[5];
        w.BauPunktLVorhanden = LVorhanden, w.BauPunktRVorhanden = RVorhanden;
        w.FileVersion = FileVersion;
        if (const auto o = Nachbar.lock()) {
            o->VersatzNachVorneVonLinksAus = NachbarVersatzVonLinks;
            (wo == SegmentModelle::Links ? o->Linksdaneben : o->Rechtsdaneben).reset();
        }
    }
};

std::int32_t positionVon(const ColSegment& segmente, const CSegment* segment)
{
    for (std::int32_t i = segmente.Count(); i >= 1; --i)
        if (segmente.Item(i).get() == segment) return i;
    return 0;
}

} // namespace

std::vector<CWintergarten::Anschluss> CWintergarten::Anschluesse(const CSegment& O, const std::string& wo,
                                                                const std::string& was)
{
    const bool links = wo == SegmentModelle::Links;
    const bool gleicheSeite = O.wo == wo;
    const auto ist = [](const std::string& name, std::initializer_list<const char*> namen) {
        return std::any_of(namen.begin(), namen.end(), [&](const char* n) { return name == n; });
    };
    // A corner turns the chain: the new segment continues the corner's wing on its own side.
    const std::initializer_list<const char*> ecken = {"Modell 5 halb", "Modell 4 halb", "Innenecke", "Modell 11"};
    const bool ecke = ist(O.Bezeichnung, ecken);
    const int aussenUeberstand = links ? 42 : 41;
    const double aussen = links ? O.DachueberstandLi : O.DachueberstandRe;

    // The neighbour's model: the new segment continues the part of it that faces the new end, the
    // lower part behind a bevel of "Modell 2" and "Modell 2a", the width of "Modell 3" and "3a".
    Anschluss tiefe{9, O.Tiefe, {9}};
    if (gleicheSeite && ist(O.Bezeichnung, {"Modell 2", "Modell 2a"})) tiefe = {9, O.Tiefe - O.TiefeDerSchraege, {9, 15}};
    if (gleicheSeite && ist(O.Bezeichnung, {"Modell 3", "Modell 3a"})) tiefe = {9, O.Breite, {8}};
    if (ecke) tiefe = {9, links ? O.TiefeLinks : O.TiefeRechts, {links ? 25 : 22}};
    // The height the roof falls over the bevel.
    const auto abfall = [&] { return O.TiefeDerSchraege / O.Tiefe * (O.Wandhoehe - O.Fronthoehe); };
    Anschluss front{10, O.Fronthoehe, {10}}, wand{11, O.Wandhoehe, {11}};
    if (gleicheSeite && O.Bezeichnung == "Modell 2a") front = {10, abfall() + O.Fronthoehe, {10, 11, 9, 15}};
    if (gleicheSeite && O.Bezeichnung == "Modell 2") wand = {11, O.Wandhoehe - abfall(), {11, 10, 9, 15}};
    // The side of the new segment that touches the neighbour: a corner model stands on the depth
    // of the joint, any other takes the mirrored side of its neighbour.
    const int innen = links ? 22 : 25;
    const Anschluss innenTiefe = ist(was, ecken) ? Anschluss{innen, tiefe.wert, tiefe.quellen}
                                                 : Anschluss{innen, links ? O.TiefeLinks : O.TiefeRechts,
                                                             {links ? 25 : 22}};
    const Anschluss ueberstand = ecke ? Anschluss{40, aussen, {aussenUeberstand}} : Anschluss{40, O.Dachueberstand, {40}};
    const Anschluss seitenUeberstand = aussen == 0 ? Anschluss{links ? 41 : 42, O.Dachueberstand, {40}}
                                                   : Anschluss{links ? 41 : 42, aussen, {aussenUeberstand}};
    return {tiefe, innenTiefe, front, wand, ueberstand, seitenUeberstand};
}

void CWintergarten::WerteVomNachbarn(CSegment& S, const CSegment& O, const std::string& wo, const std::string& was)
{
    const bool links = wo == SegmentModelle::Links;
    S.Breite = O.Breite, S.Tiefe = O.Tiefe, S.Wandhoehe = O.Wandhoehe, S.Fronthoehe = O.Fronthoehe;
    S.TeilungBreite = O.TeilungBreite, S.TeilungTiefe = O.TeilungTiefe;
    kopieren(S.Breitenteilungen, O.Breitenteilungen);
    kopieren(S.Tiefenteilungen, O.Tiefenteilungen);
    kopieren(S.TiefenteilungenLinks, O.TiefenteilungenRechts);
    kopieren(S.TiefenteilungenRechts, O.TiefenteilungenLinks);
    kopieren(S.BreitenteilungenLinks, O.BreitenteilungenRechts);
    kopieren(S.BreitenteilungenRechts, O.BreitenteilungenLinks);
    S.BreiteDerSchraege = O.BreiteDerSchraege;
    schraegeBegrenzen(S.BreiteDerSchraege, S.Breite);
    S.BreiteDerSchraegeLinks = O.BreiteDerSchraegeRechts, S.BreiteDerSchraegeRechts = O.BreiteDerSchraegeLinks;
    S.BreiteHintenLinks = O.BreiteHintenRechts, S.BreiteHintenRechts = O.BreiteHintenLinks;
    S.TeilungBreiteLinks = O.TeilungBreiteRechts, S.TeilungTiefeLinks = O.TeilungTiefeRechts;
    S.TeilungBreiteRechts = O.TeilungBreiteLinks, S.TeilungTiefeRechts = O.TeilungTiefeLinks;
    S.TiefeLinks = O.TiefeRechts, S.TiefeRechts = O.TiefeLinks;
    S.BreiteMitte = O.BreiteMitte, S.BreiteVorne = O.BreiteVorne, S.TiefeVorne = O.TiefeVorne;
    S.TiefeDerSchraege = O.TiefeDerSchraege;
    S.Tellerwinkel = O.Tellerwinkel < 1 ? 30 : O.Tellerwinkel;
    S.TeilungBreiteVorne = O.TeilungBreiteVorne, S.Glasstoss = O.Glasstoss;
    schalterSetzen(S);
    S.Dachueberstand = O.Dachueberstand;

    // The rows at the joint, by the table the refusal names them with.
    for (const Anschluss& a : Anschluesse(O, wo, was)) S.*(SegmentParameter::ZeileVon(a.zeile)->laenge) = a.wert;

    // Bevel limits of the new model; the inner side touches the neighbour.
    schraegeBegrenzen(S.TiefeDerSchraege, S.Tiefe);
    double& innenTiefe = links ? S.TiefeRechts : S.TiefeLinks;
    double& aussenTiefe = links ? S.TiefeLinks : S.TiefeRechts;
    schraegeBegrenzen(links ? S.BreiteDerSchraegeLinks : S.BreiteDerSchraegeRechts, innenTiefe);
    if (was == "Innenecke") {
        aussenTiefe = innenTiefe;
        S.BreiteHintenRechts = S.TiefeLinks + 0.8;
        S.BreiteHintenLinks = S.TiefeRechts + 0.8;
    }
    if (beginntMit(was, "Solarknick")) {
        S.TiefeKnickVorne = O.TiefeKnickVorne == 0 ? S.Tiefe / 3 : O.TiefeKnickVorne;
        S.TiefeKnickHinten = O.TiefeKnickHinten == 0 ? S.Tiefe / 3 * 2 : O.TiefeKnickHinten;
        S.HoeheKnickVorne = O.HoeheKnickVorne == 0 ? (S.Wandhoehe - S.Fronthoehe) / 2 + S.Fronthoehe : O.HoeheKnickVorne;
        S.HoeheKnickHinten =
            O.HoeheKnickHinten == 0 ? (S.Wandhoehe - S.Fronthoehe) / 6 * 5 + S.Fronthoehe : O.HoeheKnickHinten;
    }
}

namespace {

// The values of O behind the given rows of the new segment as the panel shows them, joined by
// "oder": "Gesamttiefe = 3000 mm oder Tiefe Schräge = 1500 mm".
std::string nachbarwerte(const CSegment& O, const std::vector<CWintergarten::Anschluss>& anschluss,
                         const std::function<bool(int)>& betroffen)
{
    std::vector<int> quellen;
    for (const auto& a : anschluss)
        if (betroffen(a.zeile))
            for (const int q : a.quellen)
                if (std::find(quellen.begin(), quellen.end(), q) == quellen.end()) quellen.push_back(q);
    std::string werte;
    for (const int q : quellen) {
        const Eingabefeld feld = SegmentParameter::Feld(q, O);
        werte += (werte.empty() ? "" : " " + Funktionen::Uebersetze("oder") + " ") + feld.name + " = " +
                 SegmentParameter::WertAlsText(SegmentParameter::GespeicherterWert(q, O)) + feld.einheit;
    }
    return werte;
}

std::string nachbarName(const CSegment& O, std::int32_t nachbarNr)
{
    return Funktionen::Uebersetze("Segment") + " " + std::to_string(nachbarNr) + " (\"" + O.Bezeichnung + "\")";
}

std::string zuerstAendern(std::int32_t nachbarNr, const std::string& werte)
{
    return Funktionen::Uebersetze("Bitte zuerst bei") + " " + Funktionen::Uebersetze("Segment") + " " +
           std::to_string(nachbarNr) + " " + werte + " " + Funktionen::Uebersetze("ändern.");
}

// The line a failed build of a segment added beside O ends with: the new segment continues O at
// the joint, so O's values there are the ones to change.
std::string anschlussHinweis(const CSegment& S, const CSegment& O, const std::string& wo, std::int32_t nachbarNr)
{
    const auto genutzt = SegmentParameter::GenutzteZeilen(S);
    const std::string werte =
        nachbarwerte(O, CWintergarten::Anschluesse(O, wo, S.Bezeichnung),
                     [&](int nummer) { return genutzt.count(nummer) != 0; });
    if (werte.empty()) return {};
    return Funktionen::Uebersetze("Das Segment") + " \"" + S.Bezeichnung + "\" " +
           Funktionen::Uebersetze("übernimmt seine Maße am Anschluss von") + " " + nachbarName(O, nachbarNr) + ". " +
           zuerstAendern(nachbarNr, werte);
}

// Brings what the new segment S took from its neighbour O into the ranges of S's model. The rows
// that meet the neighbour keep their values, since another value there would leave a gap at the
// joint: one that S's model does not take refuses the addition with the German reason, naming the
// neighbour's values to change. "" when S holds.
std::string nachbarwerteEinpassen(CSegment& S, const CSegment& O, const std::string& wo, std::int32_t nachbarNr)
{
    const auto anschluss = CWintergarten::Anschluesse(O, wo, S.Bezeichnung);
    std::set<int> fest;
    for (const auto& a : anschluss) fest.insert(a.zeile);
    SegmentParameter::InBereicheBringen(S, fest);
    const std::string fehler = SegmentParameter::Panelfehler(S);
    if (fehler.empty()) return {};
    // A row of the joint outside its range is the reason and names its own sources; a range left
    // empty elsewhere follows from the joint's values as a whole.
    const std::string anschlussfehler = SegmentParameter::Panelfehler(S, fest);
    const auto genutzt = SegmentParameter::GenutzteZeilen(S);
    const std::string werte = nachbarwerte(O, anschluss, [&](int nummer) {
        return anschlussfehler.empty() ? genutzt.count(nummer) != 0 : !SegmentParameter::Panelfehler(S, {nummer}).empty();
    });
    return Funktionen::Uebersetze("Das Segment") + " \"" + S.Bezeichnung + "\" " +
           Funktionen::Uebersetze("kann nicht neben") + " " + nachbarName(O, nachbarNr) + " " +
           Funktionen::Uebersetze("angefügt werden:") + " " + (anschlussfehler.empty() ? fehler : anschlussfehler) + " " +
           zuerstAendern(nachbarNr, werte);
}

// All or nothing: a half-built segment never stays in the chain.
void zuruecknehmen(CWintergarten& wg, const KettenStand& vorher, const SegmentZeiger& S, const std::string& wo,
                   std::int32_t anzahlVorher)
{
    vorher.wiederherstellen(wg, wo);
    if (auto* player = Szene().Preview1) S->Einzelteile.AlleLoeschen(*player);
    if (wg.Segmente.Count() > anzahlVorher) wg.Segmente.Entfernen(positionVon(wg.Segmente, S.get()));
}
} // namespace

void CWintergarten::SegmentHinzufuegen(const std::string& wo, const std::string& was, double Zusatzwinkel,
                                       double VersatzNachVorne, const std::string& AbweichendeGlasTextur,
                                       double AbweichendeGlasTransparenz)
{
    const bool erstes = Segmente.Count() == 0;
    const bool links = wo == SegmentModelle::Links;
    if (!erstes && !istFreiesBauteil(was) && !istFreieFassade(was)) {
        if (links && !BauPunktLVorhanden) {
            ModellUmgebung::Aktuell().Nachricht(Funktionen::Uebersetze("Links nicht mehr möglich"));
            return;
        }
        if (wo == SegmentModelle::Rechts && !BauPunktRVorhanden) {
            ModellUmgebung::Aktuell().Nachricht(Funktionen::Uebersetze("Rechts nicht mehr möglich"));
            return;
        }
    }
    const SegmentZeiger O = erstes ? nullptr : (links ? LinksAussen : RechtsAussen).lock();
    const KettenStand vorher(*this, O);
    const std::int32_t anzahlVorher = Segmente.Count();
    const auto S = Segmente.Add();
    try {
        S->Zusatzwinkel = Zusatzwinkel;
        S->Bezeichnung = was;
        S->wo = wo;
        S->TALV = this;
        S->VersatzNachVorne = VersatzNachVorne;
        if (erstes || !O) {
            standardwerteSetzen(*S);
            schalterSetzen(*S);
            if (beginntMit(was, "Solarknick"))
                S->TiefeKnickVorne = 1, S->TiefeKnickHinten = 2, S->HoeheKnickVorne = 2.6, S->HoeheKnickHinten = 2.9;
            if (was == "Innenecke") S->BreiteHintenRechts = S->TiefeLinks + 0.8, S->BreiteHintenLinks = S->TiefeRechts + 0.8;
            LinksAussen = RechtsAussen = S;
        } else {
            S->AbweichendeGlasTextur = AbweichendeGlasTextur;
            S->AbweichendeGlasTransparenz = AbweichendeGlasTransparenz;
            WerteVomNachbarn(*S, *O, wo, was);
            if (const auto fehler = nachbarwerteEinpassen(*S, *O, wo, positionVon(Segmente, O.get())); !fehler.empty()) {
                ModellUmgebung::Aktuell().Nachricht(fehler);
                zuruecknehmen(*this, vorher, S, wo, anzahlVorher);
                return;
            }
            S->VersatzNachVorneVonLinksAus = links ? 0 : VersatzNachVorne;
            if (links) O->VersatzNachVorneVonLinksAus = -VersatzNachVorne;
            (links ? S->Rechtsdaneben : S->Linksdaneben) = O;
            (links ? O->Linksdaneben : O->Rechtsdaneben) = S;
            (links ? LinksAussen : RechtsAussen) = S;
        }
        if (erstes || !istFreiesBauteil(was)) {
            if (!S->Konstruieren(wo, O ? anschlussHinweis(*S, *O, wo, positionVon(Segmente, O.get())) : "")) {
                // The construction showed its message; a segment that is not whole is not added.
                zuruecknehmen(*this, vorher, S, wo, anzahlVorher);
                return;
            }
            RinneEinbauen();
            MarkiereSegment(S);
        }
        if (!erstes) ModellUmgebung::Aktuell().SpeichernNichtNachfragen = false;
    } catch (...) {
        zuruecknehmen(*this, vorher, S, wo, anzahlVorher);
        throw;
    }
}

bool CWintergarten::FreiesSegmentHinzufuegen(const std::string& was, const std::string& AbweichendeGlasTextur,
                                             double AbweichendeGlasTransparenz,
                                             const std::function<bool(CSegment&)>& ausstatten)
{
    auto& umgebung = ModellUmgebung::Aktuell();
    const bool unveraendert = umgebung.SpeichernNichtNachfragen;
    const std::string wo = SegmentModelle::Rechts;
    const KettenStand vorher(*this, RechtsAussen.lock());
    const std::int32_t anzahlVorher = Segmente.Count();
    SegmentHinzufuegen(wo, was, 0, 0, AbweichendeGlasTextur, AbweichendeGlasTransparenz);
    if (Segmente.Count() == anzahlVorher) return false;
    const SegmentZeiger S = Segmente.Item(Segmente.Count());
    const auto entfernen = [&] {
        vorher.wiederherstellen(*this, wo);
        if (const auto position = positionVon(Segmente, S.get())) Segmente.Remove(position, Szene().Preview1);
        umgebung.SpeichernNichtNachfragen = unveraendert;
        // The red outline of the removed segment goes; the segment marked before is marked again.
        TryStep::run([&] {
            if (const auto markiert = MarkiertesSegment.lock()) MarkiereSegment(markiert);
            else LoescheMarkierung();
        });
    };
    bool ok = false;
    try {
        ok = ausstatten(*S);
    } catch (...) {
        entfernen();
        throw;
    }
    if (!ok) entfernen();
    return ok;
}

namespace {

// The segment that SegmentLoeschen(wo) takes out; none where it would take none out (an outer
// segment without a neighbour, a marked one without two).
std::shared_ptr<CSegment> zuLoeschendesSegment(CWintergarten& wg, const std::string& wo)
{
    if (wg.Segmente.Count() == 1) return wg.Segmente.Item(1);
    if (wo == SegmentModelle::Links || wo == SegmentModelle::Rechts) {
        const bool links = wo == SegmentModelle::Links;
        const auto E = (links ? wg.LinksAussen : wg.RechtsAussen).lock();
        return E && (links ? E->Rechtsdaneben : E->Linksdaneben).lock() ? E : nullptr;
    }
    if (wo == "aktuell") {
        const auto M = wg.MarkiertesSegment.lock();
        return M && M->Linksdaneben.lock() && M->Rechtsdaneben.lock() ? M : nullptr;
    }
    return nullptr;
}

// The window positions of the segment leave the offer before anything of the chain changes, all
// in one transaction: an order database that refuses one of them (another program took it, a
// damaged table) keeps every one, and the conservatory stays whole.
void positionenVorabEntfernen(CSegment& segment)
{
    std::set<std::int32_t> ids;
    for (const auto& fassade : segment.Fassaden)
        for (const auto& element : fassade->Fassadenelemente)
            if (element->ID_Position != 0) ids.insert(element->ID_Position);
    if (ids.empty()) return;
    ModellUmgebung::Aktuell().PositionenEntfernen(ids);
    for (const auto& fassade : segment.Fassaden)
        for (const auto& element : fassade->Fassadenelemente) element->ID_Position = 0;
}

} // namespace

void CWintergarten::SegmentLoeschen(const std::string& wo)
{
    try {
        if (Segmente.Count() == 0) return;
        if (const auto weg = zuLoeschendesSegment(*this, wo)) positionenVorabEntfernen(*weg);
        auto& umgebung = ModellUmgebung::Aktuell();
        auto* player = Szene().Preview1;
        umgebung.MarkiertesFassadenelement.reset();
        umgebung.ID_MarkiertesFassadenelement = 0;
        // A deleted segment is a change that closing, New and Open ask to save.
        if (wo == SegmentModelle::Links || wo == SegmentModelle::Rechts || wo == "aktuell")
            umgebung.SpeichernNichtNachfragen = false;
        if (Segmente.Count() == 1) {
            // The last segment still goes through Remove, so its window positions leave the offer.
            Segmente.Remove(1, player);
            ObjData.Leeren();
            LoescheMarkierung();
            MarkiertesSegment.reset();
            ID_Rinne = 0;
            if (player && !player->LoadScene(TALVDeklarationen::ObjektPfad + "dummy.aco")) player->ClearScene();
            else if (player) player->ObjectShow(false);
            SzenenIdsVergessen(); // the balcony plates stay, their objects are gone
            BauPunktLx = BauPunktLy = 0, BauPunktLw = 180;
            BauPunktRx = BauPunktRy = BauPunktRw = 0;
            BauPunktLVorhanden = BauPunktRVorhanden = true;
            LinksAussen.reset();
            RechtsAussen.reset();
            umgebung.SegmentControlsAktivieren("");
            return;
        }
        if (wo == "aktuell") {
            const auto M = MarkiertesSegment.lock();
            const auto L = M ? M->Linksdaneben.lock() : nullptr;
            const auto R = M ? M->Rechtsdaneben.lock() : nullptr;
            if (!L || !R) throw TalvError(TalvErrorNr::Allgemein, "Segment ohne zwei Nachbarn", "SegmentLoeschen");
        }
        if (wo == SegmentModelle::Links || wo == SegmentModelle::Rechts) {
            const bool links = wo == SegmentModelle::Links;
            const auto E = (links ? LinksAussen : RechtsAussen).lock();
            if (!E) return;
            const auto N = (links ? E->Rechtsdaneben : E->Linksdaneben).lock();
            if (!N) return;
            (links ? N->Linksdaneben : N->Rechtsdaneben).reset();
            if (HatFassaden()) {
                if (const auto f = links ? N->GetErsteFassade(true) : N->GetLetzteFassade(false))
                    (links ? f->Linksdaneben : f->Rechtsdaneben).reset();
            }
            const auto position = positionVon(Segmente, E.get());
            if (position == 0) return;
            Segmente.Remove(position, player);
            if (links) {
                LinksAussen = N;
                BauPunktLx = N->AnschlussLX, BauPunktLy = N->AnschlussLY, BauPunktLw = N->AnschlussLWz;
                BauPunktLVorhanden = true;
            } else {
                RechtsAussen = N;
                BauPunktRx = N->AnschlussRX, BauPunktRy = N->AnschlussRY, BauPunktRw = N->AnschlussRWz;
                BauPunktRVorhanden = true;
            }
            RinneEinbauen();
            MarkiereSegment(N);
            return;
        }
        if (wo == "aktuell") {
            const auto M = MarkiertesSegment.lock();
            const auto L = M->Linksdaneben.lock();
            const auto R = M->Rechtsdaneben.lock();
            R->Linksdaneben = L;
            L->Rechtsdaneben = R;
            if (const auto position = positionVon(Segmente, M.get())) {
                Segmente.Remove(position, player);
                RinneEinbauen();
                MarkiereSegment(RechtsAussen.lock());
            }
        }
    } catch (const TalvError& e) {
        // The order database refused the positions (another program holds it, it may not be
        // written, or any error of its own): nothing was deleted, and the user reads why.
        ModellUmgebung::Aktuell().Fehlermeldung(
            Datenbankfehler(e) ? Funktionen::Uebersetze("Das Segment wurde nicht gelöscht:") + " " + Fehlertext(e, "SegmentLoeschen")
                               : Funktionen::Uebersetze("Fehler in Segmentlöschen"));
    } catch (const std::exception&) {
        ModellUmgebung::Aktuell().Fehlermeldung(Funktionen::Uebersetze("Fehler in Segmentlöschen"));
    }
}

// --- what stands on a segment ------------------------------------------------------------------

namespace {

CWintergarten& modell() { return *TALVDeklarationen::Wintergarten; }

// Whether S stands on the segment: a free facade by a node record of its first facade, a free
// part by the tag of a picked point, a balcony plate by a point of its outline.
bool fassadeStehtAuf(const CSegment& S, const CSegment& segment)
{
    if (S.Fassaden.Count() == 0) return false;
    const auto& knoten = S.Fassaden.Item(1)->Knoten;
    for (std::size_t k = 3; k < knoten.size(); k += CFassade::KnotenEintraege)
        if (const auto* ref = std::get_if<SegmentRef>(&knoten[k]); ref && SegmentHandle::Ist(*ref, &segment)) return true;
    return false;
}

bool bauteilStehtAuf(const CSegment& S, const CSegment& segment)
{
    for (std::int32_t i = 1; i <= S.Knoten.Count(); ++i)
        if (SegmentHandle::AusTag(S.Knoten.Item(i)->Tag).get() == &segment) return true;
    return false;
}

bool balkonStehtAuf(const CBalkonplatte& platte, const CSegment& segment)
{
    for (std::int32_t i = 1; i <= platte.Poly.Count(); ++i)
        if (SegmentHandle::AusTag(platte.Poly.Item(i)->Tag).get() == &segment) return true;
    return false;
}

// Takes S out of the chain; the ends move to its neighbour.
void ausKetteNehmen(CWintergarten& w, CSegment& S)
{
    const auto L = S.Linksdaneben.lock();
    const auto R = S.Rechtsdaneben.lock();
    if (L && R) {
        R->Linksdaneben = L;
        L->Rechtsdaneben = R;
    } else if (L) {
        L->Rechtsdaneben.reset();
        if (w.HatFassaden())
            if (const auto f = L->GetLetzteFassade(false)) f->Rechtsdaneben.reset();
        w.RechtsAussen = L;
    } else if (R) {
        R->Linksdaneben.reset();
        if (w.HatFassaden())
            if (const auto f = R->GetErsteFassade(true)) f->Linksdaneben.reset();
        w.LinksAussen = R;
    }
}

// Removes every segment that stands on the segment by the test, from the highest position down
// so that the positions still to be visited stay valid; the chain closes over each.
template <class StehtAuf>
void segmenteLoeschen(const CSegment& segment, StehtAuf stehtAuf)
{
    auto& w = modell();
    for (std::int32_t i = w.Segmente.Count(); i >= 1; --i) {
        const auto S = w.Segmente.Item(i);
        if (!stehtAuf(*S, segment)) continue;
        ausKetteNehmen(w, *S);
        w.Segmente.Remove(i, Szene().Preview1);
    }
}

// Every free facade and free part that goes with the segment: what stands on it, and what stands
// on that in turn, each once. Held here, so that each stays alive while its own are removed.
std::vector<SegmentZeiger> abhaengigeSegmente(const CSegment& segment)
{
    std::vector<SegmentZeiger> gefunden;
    const auto bekannt = [&](const CSegment* s) {
        return s == &segment || std::any_of(gefunden.begin(), gefunden.end(), [&](const auto& g) { return g.get() == s; });
    };
    for (std::size_t t = 0; t <= gefunden.size(); ++t) {
        const CSegment& traeger = t == 0 ? segment : *gefunden[t - 1];
        for (const auto& S : modell().Segmente)
            if (!bekannt(S.get()) && (fassadeStehtAuf(*S, traeger) || bauteilStehtAuf(*S, traeger))) gefunden.push_back(S);
    }
    return gefunden;
}

} // namespace

namespace Funktionen {

namespace {
bool istAussen(const CSegment& segment, SegmentRef CSegment::*richtung)
{
    auto aktuell = (segment.*richtung).lock();
    for (std::int32_t schritte = 0; aktuell && schritte <= modell().Segmente.Count(); ++schritte) {
        if (!aktuell->IstFreieFassade()) return false;
        aktuell = ((*aktuell).*richtung).lock();
    }
    return true;
}
} // namespace

bool IstRechtsAussen(const CSegment& Segment) { return istAussen(Segment, &CSegment::Rechtsdaneben); }
bool IstLinksAussen(const CSegment& Segment) { return istAussen(Segment, &CSegment::Linksdaneben); }

bool SegmentIstFassadenKnoten(const CSegment& Segment)
{
    const auto& s = modell().Segmente;
    return std::any_of(s.begin(), s.end(), [&](const auto& S) { return fassadeStehtAuf(*S, Segment); });
}

bool SegmentIstKnotenTag(const CSegment& Segment)
{
    const auto& s = modell().Segmente;
    return std::any_of(s.begin(), s.end(), [&](const auto& S) { return bauteilStehtAuf(*S, Segment); });
}

bool SegmentIstBalkonPunkt(const CSegment& Segment)
{
    const auto& b = modell().Balkone;
    return std::any_of(b.begin(), b.end(), [&](const auto& platte) { return balkonStehtAuf(*platte, Segment); });
}

void AbhaengigeFassadenSegmenteLoeschen(const CSegment& Segment) { segmenteLoeschen(Segment, fassadeStehtAuf); }
void AbhaengigeKnotenSegmenteLoeschen(const CSegment& Segment) { segmenteLoeschen(Segment, bauteilStehtAuf); }

void AbhaengigeBalkoneLoeschen(const CSegment& Segment)
{
    auto& balkone = modell().Balkone;
    for (std::int32_t i = balkone.Count(); i >= 1; --i) {
        if (!balkonStehtAuf(*balkone.Item(i), Segment)) continue;
        balkone.Item(i)->Hide();
        balkone.Remove(i);
    }
}

bool AbhaengigeNachRueckfrageLoeschen(const CSegment& Segment, bool rechts)
{
    // The segment and every free facade and free part that goes with it carry what is removed.
    const auto abhaengige = abhaengigeSegmente(Segment);
    std::vector<const CSegment*> traeger{&Segment};
    for (const auto& S : abhaengige) traeger.push_back(S.get());
    const auto traegt = [&](bool (*abfrage)(const CSegment&)) {
        return std::any_of(traeger.begin(), traeger.end(), [&](const CSegment* t) { return abfrage(*t); });
    };

    // Every question before any removal: a "no" leaves everything as it was.
    auto& umgebung = ModellUmgebung::Aktuell();
    const auto frage = [&](bool noetig, const char* text) { return !noetig || umgebung.Frage(Uebersetze(text)); };
    if (!frage(traegt(SegmentIstFassadenKnoten), "Wenn Sie dieses Segment löschen, werden freie Fassaden mitgelöscht. Fortfahren?") ||
        !frage(traegt(SegmentIstKnotenTag), "Wenn Sie dieses Segment löschen, werden freie Bauteile mitgelöscht. Fortfahren?") ||
        !frage(traegt(SegmentIstBalkonPunkt), rechts ? "Wenn Sie dieses Segment löschen, werden Balkone mitgelöscht. Fortfahren?"
                                                     : "Wenn Sie dieses Segment löschen, wird der Balkon mitgelöscht. Fortfahren?"))
        return false;

    for (const CSegment* t : traeger) {
        AbhaengigeFassadenSegmenteLoeschen(*t);
        AbhaengigeKnotenSegmenteLoeschen(*t);
        AbhaengigeBalkoneLoeschen(*t);
    }
    return true;
}

} // namespace Funktionen
