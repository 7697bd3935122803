#include "templates/Konstruktionsexport.h"

#include "core/Angebotstabellen.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Windows1252.h"
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "model/SegmentParameter.h"
#include "platform/common/Dateiname.h"
#include "platform/common/ErrorText.h"
#include "platform/common/ReplaceFile.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "platform/ini/IniFile.h"
#include "profiles/Profilsysteme.h"
#include "scene/ColEinzelteil.h"
#include "scene/SzenenZustand.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenDatei.h"
#include "templates/Vorlagenwerte.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>

namespace Konstruktionsexport {

namespace {

using W = CWintergarten;
using platform::ini::Entry;

// One profile section: the conservatory's members it is written from. The roof transom's width
// lies in DachRiegel_h, the glazing bar's in Fassaden_Sprossen_h; eaves and facade transom have
// a height and a depth, no width.
struct Profilsektion {
    const char* sektion;
    std::string W::*name;
    const char* schluessel1;
    double W::*mass1;
    const char* schluessel2;
    double W::*mass2;
    double W::*preis;
    bool falz = false; // the sash frame adds its overlap and rebate depth
};

const Profilsektion Profilsektionen[] = {
    {"Profil_Sparren", &W::Profil_Sparren, "Breite", &W::DachSparren_b, "Hoehe", &W::DachSparren_h, &W::DachSparren_p},
    {"Profil_Randsparren", &W::Profil_Randsparren, "Breite", &W::RandSparren_b, "Hoehe", &W::RandSparren_h,
     &W::RandSparren_p},
    {"Profil_Gratsparren", &W::Profil_Gratsparren, "Breite", &W::GratSparren_b, "Hoehe", &W::GratSparren_h,
     &W::GratSparren_p},
    {"Profil_Kehlsparren", &W::Profil_Kehlsparren, "Breite", &W::KehlSparren_b, "Hoehe", &W::KehlSparren_h,
     &W::KehlSparren_p},
    {"Profil_Pfosten", &W::Profil_Pfosten, "Breite", &W::Fassaden_Pfosten_b, "Hoehe", &W::Fassaden_Pfosten_h,
     &W::Fassaden_Pfosten_p},
    {"Profil_Fensterrahmen", &W::Profil_Fensterrahmen, "Breite", &W::Fassaden_Rahmen_b, "Hoehe", &W::Fassaden_Rahmen_d,
     &W::Fassaden_Rahmen_p},
    {"Profil_Fluegelrahmen", &W::Profil_Fluegelrahmen, "Breite", &W::Fassaden_Fluegelrahmen_b, "Hoehe",
     &W::Fassaden_Fluegelrahmen_d, &W::Fassaden_Fluegelrahmen_p, true},
    {"Profil_Wandanschluss", &W::Profil_Wandanschluss, "Breite", &W::Wandanschluss_b, "Hoehe", &W::Wandanschluss_h,
     &W::Wandanschluss_p},
    {"Profil_Dachriegel", &W::Profil_DachRiegel, "Breite", &W::DachRiegel_h, "Hoehe", &W::DachRiegel_b, &W::DachRiegel_p},
    {"Profil_Traufe", &W::Profil_Traufe, "Hoehe", &W::Traufe_h, "Tiefe", &W::Traufe_b, &W::Traufe_p},
    {"Profil_Stuetzen", &W::Profil_Stuetze, "Breite", &W::Stuetzen_b, "Tiefe", &W::Stuetzen_d, &W::Stuetzen_p},
    {"Profil_Sprosse", &W::Profil_Sprosse, "Breite", &W::Fassaden_Sprossen_h, "Tiefe", &W::Fassaden_Sprossen_b,
     &W::Fassaden_Sprossen_p},
    {"Profil_Riegel", &W::Profil_Riegel, "Hoehe", &W::Fassaden_Riegel_h, "Tiefe", &W::Fassaden_Riegel_b,
     &W::Fassaden_Riegel_p},
};

const char* const Hinweistext =
    "Alle Maße in mm, bis auf Glasflaeche und Fussbodenflaeche in m²; Preise netto ohne Faktor";
const char* const NichtBenutzt = "nicht benutzt";

// --- value forms ---------------------------------------------------------------------------------

std::string zahl(double wert) { return Zahlen::ZahlAlsText(wert); }
std::string ganz(std::int64_t wert) { return std::to_string(wert); }
// A length the model holds in metres.
std::string millimeter(double meter) { return zahl(meter * 1000); }
std::string zweiNachkomma(float wert) { return Stringoperationen::FormatZweiNachkomma(wert); }
std::string zweiNachkommaEinfach(double wert) { return zweiNachkomma(static_cast<float>(wert)); }
// No number the file holds is larger (millimetres of a coordinate the model bounds, prices).
constexpr double Hoechstwert = SegmentParameter::Hoechstbetrag * 1000;
// The word of the user's kind of numbers: German with a decimal comma, English with a point.
std::string wahrheit(bool wert)
{
    if (Zahlen::AktuelleDezimalArt() == Zahlen::DezimalArt::Komma) return wert ? "Wahr" : "Falsch";
    return wert ? "True" : "False";
}
// A name from the model or the database on one line: each line break becomes a blank.
std::string einzeilig(const std::string& text)
{
    std::string aus;
    aus.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue; // CR LF is one break
        aus += (text[i] == '\r' || text[i] == '\n') ? ' ' : text[i];
    }
    return aus;
}

// --- sections ---------------------------------------------------------------------------------------

[[noreturn]] void fehler(const std::string& text)
{
    throw TalvError(TalvErrorNr::Allgemein, text, "KonstruktionsExport");
}

class Sektionen {
public:
    std::vector<Entry> eintraege;

    void setze(const std::string& sektion, const std::string& schluessel, std::string wert)
    {
        eintraege.push_back({sektion, schluessel, std::move(wert)});
    }
    // Every number goes through here: one that is not finite or beyond any size stops the export
    // instead of standing in the file as "NAN" or "1E+303".
    void setzeZahl(const std::string& sektion, const std::string& schluessel, double wert,
                   std::string (*form)(double) = &zahl)
    {
        if (!std::isfinite(wert) || std::fabs(wert) > Hoechstwert)
            fehler("[" + sektion + "] " +
                   (std::isfinite(wert) ? SegmentParameter::Ausserhalb(schluessel, wert, "", -Hoechstwert, Hoechstwert)
                                        : SegmentParameter::NichtEndlich(schluessel, wert)));
        setze(sektion, schluessel, form(wert));
    }
};

void kopf(Sektionen& d, const W& wg)
{
    d.setze("Allgemein", "Inhalt", "Exportdatei WinterGarten-Konstruktions-Export");
    d.setze("Allgemein", "Version", TALVDeklarationen::ProgrammVersion);
    d.setze("Allgemein", "Hinweis", Hinweistext);
    d.setze("Allgemein", "AnzahlSegmente", ganz(wg.Segmente.Count()));
    d.setze("Profilsystem", "Bezeichnung", einzeilig(wg.Profilsystem));
}

void profile(Sektionen& d, const W& wg)
{
    for (const auto& p : Profilsektionen) {
        d.setze(p.sektion, "Bezeichnung", einzeilig(wg.*p.name));
        d.setzeZahl(p.sektion, p.schluessel1, wg.*p.mass1, &millimeter);
        d.setzeZahl(p.sektion, p.schluessel2, wg.*p.mass2, &millimeter);
        d.setzeZahl(p.sektion, "PreisProM", wg.*p.preis);
        if (p.falz) {
            d.setzeZahl(p.sektion, "Ueberschlag", wg.Ueberschlag, &millimeter);
            d.setzeZahl(p.sektion, "Falztiefe", wg.Falztiefe, &millimeter);
        }
    }
}

// A dimension of the segment panel: its value when the segment's model uses it, else
// "nicht benutzt". The model is taken by its main name: "FreieEcke" uses what "Freie Ecke" uses.
void panelwert(Sektionen& d, const std::string& sek, const CSegment& s, const SegmentParameter::PanelZustand& zustand,
               const std::string& schluessel)
{
    using SegmentParameter::Art;
    const auto* zeile = SegmentParameter::ZeileMitSchluessel(schluessel);
    if (!zeile) fehler("Kein Panelfeld " + schluessel);
    if (!zustand.Aktiv(zeile->nummer)) return d.setze(sek, schluessel, NichtBenutzt);
    if (zeile->anzahl) return d.setze(sek, schluessel, ganz(s.*(zeile->anzahl)));
    d.setzeZahl(sek, schluessel, s.*(zeile->laenge), zeile->art == Art::Laenge ? &millimeter : &zahl);
}

void schalter(Sektionen& d, const std::string& sek, const CSegment& s)
{
    d.setze(sek, "EndStuetzeLinks", wahrheit(s.EndstuetzeL));
    d.setze(sek, "EndStuetzeRechts", wahrheit(s.EndstuetzeR));
    d.setze(sek, "MitFussboden", ganz(s.MitFussboden));
    d.setze(sek, "MitGratsparren", ganz(s.MitGratsparren));
    d.setze(sek, "MitRandsparrenLinks", ganz(s.MitRandsparrenLinks));
    d.setze(sek, "MitRandsparrenRechts", ganz(s.MitRandsparrenRechts));
    d.setze(sek, "MitRegenrinne", ganz(s.MitRegenrinne));
    d.setze(sek, "MitTraufe", ganz(s.MitTraufe));
    d.setze(sek, "MitGlas", ganz(s.MitGlas));
    d.setze(sek, "MitWandanschluss", ganz(s.MitWandanschluss));
    d.setze(sek, "MitZwischenStuetzen", ganz(s.MitZwischenStuetzen));
}

// The turn against the left neighbour: a straight continuation gives 0; 360 or more comes down
// once, a negative turn stays as it is.
double zusatzdrehung(const CSegment& s, const CSegment& links)
{
    double z = s.AnschlussLWz - links.AnschlussRWz + 180;
    if (z >= 360) z -= 360;
    return z;
}

void segment(Sektionen& d, int j, const CSegment& s, const CSegment* links)
{
    const std::string sek = "Segment" + ganz(j);
    const auto zustand = SegmentParameter::ZustandFuerModell(SegmentModelle::Modellname(s.Bezeichnung));
    d.setze(sek, "Modell", einzeilig(s.Bezeichnung));
    for (const auto& schluessel : SegmentParameter::ExportSchluessel()) {
        panelwert(d, sek, s, zustand, schluessel);
        // The switches stand between the width rows and the division rows.
        if (schluessel == "Glasstoss") schalter(d, sek, s);
    }
    if (!links) d.setze(sek, "Zusatzdrehung", "0");
    d.setze(sek, "AnzahlLueftungsklappen", ganz(s.AnzahlLueftungsklappen()));
    if (links) d.setzeZahl(sek, "Zusatzdrehung", zusatzdrehung(s, *links));
    d.setzeZahl(sek, "VersatzNachVorne", s.VersatzNachVorneVonLinksAus, &millimeter);
}

// Four outline points with equal heights left and right are a plain rectangle.
bool sonderform(const CFassadenelement& e)
{
    return !(e.Polypunkte.Count() == 4 && e.hoehe_links == e.hoehe_rechts);
}

// The position row of an element: a position without its row or price stops the export, so
// that no substructure stands in the file with 0 in place of its size or price.
const Positionswerte::Zeile& positionszeile(const Positionswerte::Zeilen& positionen, std::int32_t id)
{
    const auto it = positionen.find(id);
    const std::string position = Funktionen::Uebersetze("Für die Fensterposition") + " " + ganz(id) + " ";
    const std::string tun = Funktionen::Uebersetze(
        "Bitte das Angebot öffnen und die Position neu berechnen oder das Fenster aus der Fassade entfernen.");
    if (it == positionen.end())
        fehler(position + Funktionen::Uebersetze("fehlt die Zeile in der Positionstabelle des Angebots.") + " " + tun);
    if (!it->second.PreisVorhanden)
        fehler(position + Funktionen::Uebersetze("fehlt der Preis (GPinklZubehoer) in der Positionstabelle des Angebots.") +
               " " + tun);
    if (!it->second.Massfehler.empty())
        fehler(Funktionen::Uebersetze("Fensterposition") + " " + ganz(id) + ": " + it->second.Massfehler + " " + tun);
    return it->second;
}

void unterbauten(Sektionen& d, const std::vector<const CSegment*>& kette, const Positionswerte::Zeilen& positionen)
{
    int i = 0;
    for (const CSegment* s : kette)
        for (const auto& fassade : s->Fassaden)
            for (const auto& e : fassade->Fassadenelemente) {
                if (e->ID_Position <= 0) continue;
                const std::string sek = "Unterbau" + ganz(++i);
                const auto& z = positionszeile(positionen, e->ID_Position);
                d.setze(sek, "Bezeichnung", einzeilig(z.BezeichnungPrint));
                d.setzeZahl(sek, "Breite", z.AussenmassRahmenBreite);
                d.setzeZahl(sek, "Hoehe", z.AussenmassRahmenhoehe);
                d.setze(sek, "Sonderform", sonderform(*e) ? "1" : "0");
                d.setzeZahl(sek, "Preis", z.GPinklZubehoer, &zweiNachkommaEinfach);
            }
    d.setze("Allgemein", "AnzahlUnterbauten", ganz(i));
}

// The parts list is made of copies: merging counts and renames parts, and the model's own parts
// must keep their counts and kinds.
ColEinzelteil zusammengefasst(const W& wg, double& fussboden)
{
    ColEinzelteil alle;
    const auto anbieten = [&](const ColEinzelteil& teile) {
        for (const auto& t : teile) alle.AddVielleicht(std::make_shared<CEinzelteil>(*t));
    };
    fussboden = 0;
    for (const auto& s : wg.Segmente) {
        fussboden += std::fabs(s->GetFussbodenFlaeche());
        anbieten(s->Einzelteile);
        for (const auto& fassade : s->Fassaden)
            for (const auto& e : fassade->Fassadenelemente)
                if (e->KostenBauteile) anbieten(*e->KostenBauteile);
    }
    ColEinzelteil liste;
    for (const auto& t : alle) {
        t->Anzahl = 1;
        liste.AddKumulativ(t, true);
    }
    liste.Sortiere();
    return liste;
}

// A part's length in whole millimetres: the single-precision product, rounded halves to even;
// a pane's area with two decimals.
void teillaenge(Sektionen& d, const std::string& sek, const CEinzelteil& t)
{
    if (t.Art == Teilart::Glas) return d.setzeZahl(sek, "Laenge", t.glasflaeche, &zweiNachkommaEinfach);
    const float mm = t.GetLaenge() * 1000.0f;
    d.setzeZahl(sek, "Laenge", mm, [](double wert) { return ganz(Zahlen::CLng(static_cast<float>(wert))); });
}

void einzelteile(Sektionen& d, const W& wg)
{
    double fussboden = 0;
    const ColEinzelteil liste = zusammengefasst(wg, fussboden);
    int i = 0;
    for (const auto& t : liste) {
        const std::string sek = "Einzelteil" + ganz(++i);
        d.setze(sek, "Anzahl", ganz(t->Anzahl));
        d.setze(sek, "Art", einzeilig(t->Art));
        teillaenge(d, sek, *t);
    }
    if (!(fussboden > 0)) {
        d.setze("Allgemein", "AnzahlEinzelteile", ganz(i));
        return;
    }
    d.setze("Allgemein", "AnzahlEinzelteile", ganz(i + 1));
    const std::string sek = "Einzelteil" + ganz(i + 1);
    d.setze(sek, "Anzahl", "1");
    d.setze(sek, "Art", Teilart::Fussboden);
    d.setzeZahl(sek, "Laenge", fussboden, &zweiNachkommaEinfach);
}

// Every line of the text ends in CR LF, whatever ends the existing file's lines.
std::string mitCrLf(const std::string& text)
{
    std::string aus;
    aus.reserve(text.size() + text.size() / 16);
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto ende = text.find('\n', pos);
        if (ende == std::string::npos) ende = text.size();
        auto zeile = std::string_view(text).substr(pos, ende - pos);
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        aus.append(zeile).append("\r\n");
        pos = ende + 1;
    }
    return aus;
}

std::string keineKette() { return Funktionen::Uebersetze("Die Segmente bilden keine durchgehende Kette."); }

std::string keineSegmente()
{
    return Funktionen::Uebersetze("Der Wintergarten hat keine Segmente; es gibt nichts zu exportieren.");
}

} // namespace

std::string Hinweise::Text() const
{
    if (!ZeichenErsetzt) return {};
    return Funktionen::Uebersetze(
        "Einige Zeichen lassen sich in der Exportdatei nicht speichern und wurden durch \"?\" ersetzt.");
}

Quellen Programmquellen(const CWintergarten& wg)
{
    namespace T = TALVDeklarationen;
    Quellen q;
    q.Profilindex = Profilsysteme::IndexDatei();
    if (T::ConAuftragsdaten)
        q.Positionen = Positionswerte::PositionenLesen(*T::ConAuftragsdaten, Angebotstabellen::Positionen(),
                                                       Positionswerte::PositionsIds(wg));
    return q;
}

std::optional<std::vector<const CSegment*>> Kette(const CWintergarten& wg)
{
    std::vector<const CSegment*> kette;
    std::set<const CSegment*> gesehen;
    for (auto s = wg.LinksAussen.lock(); s; s = s->Rechtsdaneben.lock()) {
        if (!gesehen.insert(s.get()).second) return std::nullopt; // a ring
        kette.push_back(s.get());
    }
    if (kette.size() != std::size_t(wg.Segmente.Count())) return std::nullopt;
    for (const auto& s : wg.Segmente)
        if (!gesehen.count(s.get())) return std::nullopt;
    return kette;
}

std::string PreiseAuffrischen(CWintergarten& wg, const std::string& profilindex)
{
    using platform::ini::FileState;
    const auto system = "\"" + wg.Profilsystem + "\"";
    if (platform::ini::fileState(profilindex) != FileState::Text)
        return Funktionen::Uebersetze("Die Liste der Profilsysteme") + " " + Vorlagenformat::DateiInAnfuehrung(profilindex) +
               " " + Funktionen::Uebersetze("lässt sich nicht lesen.");
    const auto datei = Profilsysteme::SystemdateiFinden(profilindex, wg.Profilsystem);
    if (datei.empty())
        return Funktionen::Uebersetze("Das Profilsystem") + " " + system + " " +
               Funktionen::Uebersetze("steht nicht in der Liste der Profilsysteme. Bitte unter \"Querschnitte und "
                                      "Texturen\" ein vorhandenes Profilsystem wählen.");
    if (platform::ini::fileState(datei) != FileState::Text)
        return Funktionen::Uebersetze("Die Datei") + " " + Vorlagenformat::DateiInAnfuehrung(datei) + " " +
               Funktionen::Uebersetze("des Profilsystems") + " " + system + " " +
               Funktionen::Uebersetze("lässt sich nicht lesen.");
    const auto systemdatei = Profilsysteme::SystemdateiLesen(datei);
    // Without its count the file's profiles are not known, and every price would read 0.
    if (!systemdatei.AnzahlGanz)
        return Funktionen::Uebersetze("Die Datei") + " " + Vorlagenformat::DateiInAnfuehrung(datei) + " " +
               Funktionen::Uebersetze("des Profilsystems") + " " + system + " " +
               Funktionen::Uebersetze("nennt die Anzahl ihrer Profile (AnzahlProfile) nicht als ganze Zahl. Bitte die "
                                      "Anzahl in der Datei eintragen.");
    std::vector<std::pair<double W::*, double>> preise;
    for (const auto& p : Profilsektionen) {
        const std::string& name = wg.*p.name;
        // Of several profiles of one name the last one counts.
        for (auto it = systemdatei.Profile.rbegin(); it != systemdatei.Profile.rend(); ++it) {
            if (it->Name != name) continue;
            if (!it->PreisIstZahl)
                return Funktionen::Uebersetze("Der Preis pro Meter des Profils") + " \"" + name + "\" " +
                       Funktionen::Uebersetze("im Profilsystem") + " " + system + " " +
                       Funktionen::Uebersetze("ist keine Zahl. Bitte den Preis im Profilsystem eintragen.");
            preise.emplace_back(p.preis, it->PreisNettoLfdm);
            break;
        }
    }
    for (const auto& [glied, preis] : preise) wg.*glied = preis;
    return {};
}

std::string Text(const CWintergarten& wg, const Positionswerte::Zeilen& positionen, const std::string& bisherig)
{
    const auto kette = Kette(wg);
    if (!kette) fehler(keineKette());
    Sektionen d;
    d.eintraege.reserve(64 + 48 * kette->size() + 6 * positionen.size());
    kopf(d, wg);
    profile(d, wg);
    for (std::size_t j = 0; j < kette->size(); ++j)
        segment(d, int(j + 1), *(*kette)[j], j ? (*kette)[j - 1] : nullptr);
    unterbauten(d, *kette, positionen);
    einzelteile(d, wg);
    std::string text = bisherig;
    if (!platform::ini::setValues(text, d.eintraege))
        fehler(Funktionen::Uebersetze("Die Exportdatei lässt sich nicht als Einstellungsdatei schreiben."));
    return mitCrLf(text);
}

namespace {

// The thirteen prices per metre as they were, put back unless the export is written.
class Preisstand {
public:
    explicit Preisstand(CWintergarten& wg) : wg_(wg)
    {
        for (const auto& p : Profilsektionen) alt_.push_back(wg.*p.preis);
    }
    ~Preisstand()
    {
        if (behalten) return;
        std::size_t i = 0;
        for (const auto& p : Profilsektionen) wg_.*p.preis = alt_[i++];
    }
    bool behalten = false;

private:
    CWintergarten& wg_;
    std::vector<double> alt_;
};

// What makes the export of wg impossible before anything is read or written, "" for nothing.
std::string vorabFehler(const CWintergarten& wg)
{
    if (wg.Segmente.Count() == 0) return keineSegmente();
    if (!Kette(wg)) return keineKette();
    return Vorlagenwerte::Wertefehler(wg);
}

} // namespace

Ergebnis Schreiben(const std::string& pfad, CWintergarten& wg, const Quellen& quellen, bool ersetzen)
{
    Ergebnis e;
    if (e.Fehler = vorabFehler(wg); !e.Fehler.empty()) return e;
    // A folder no file can be made in is named as such: the old file's read would fail there too
    // and call the file unreadable, where there may be none.
    if (const std::error_code ort = platform::schreibortFehler(pfad)) {
        e.Fehler = Serialisierung::SchreibGrund(ort);
        return e;
    }
    const auto bisherig = ersetzen ? std::optional<std::string>(std::string()) : platform::ini::fileText(pfad);
    if (!bisherig) {
        e.Fehler = Funktionen::Uebersetze("Die vorhandene Datei ist keine lesbare Einstellungsdatei.");
        return e;
    }
    Preisstand preise(wg);
    if (e.Fehler = PreiseAuffrischen(wg, quellen.Profilindex); !e.Fehler.empty()) return e;
    std::string bytes;
    try {
        bytes = Windows1252::AusUtf8(Text(wg, quellen.Positionen, *bisherig), &e.hinweise.ZeichenErsetzt);
    } catch (const TalvError& f) {
        e.Fehler = f.description;
        return e;
    }
    const auto fehlerCode = platform::replaceFile(std::filesystem::path(pfad), [&](std::ostream& out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    });
    if (fehlerCode) e.Fehler = Serialisierung::SchreibGrund(fehlerCode);
    preise.behalten = e.Fehler.empty();
    return e;
}

} // namespace Konstruktionsexport

namespace Serialisierung {

namespace {

// After a written export the last segment of the chain is marked and fills the segment panel;
// the furnishing mode and the facade elements' tab keep their own marking.
void letztesSegmentMarkieren(CWintergarten& wg)
{
    if (Szene().EinrichtungsModus || !ModellUmgebung::Aktuell().SegmenteTabAktiv()) return;
    const auto kette = Konstruktionsexport::Kette(wg);
    if (!kette || kette->empty()) return;
    for (const auto& s : wg.Segmente)
        if (s.get() == kette->back()) return wg.MarkiereSegment(s);
}

} // namespace

bool KonstruktionsExportSpeichern(const std::string& pfad, bool ersetzen)
{
    const auto& wg = TALVDeklarationen::Wintergarten;
    Konstruktionsexport::Ergebnis e;
    if (!wg) {
        e.Fehler = Konstruktionsexport::keineSegmente();
    } else {
        try {
            e = Konstruktionsexport::Schreiben(pfad, *wg, Konstruktionsexport::Programmquellen(*wg), ersetzen);
        } catch (const std::exception& f) {
            e.Fehler = platform::exceptionText(f, platform::FileOperation::Write);
        }
    }
    if (!e.Fehler.empty()) {
        Meldung::Zeigen(Funktionen::Uebersetze("Fehler beim Speichern.") + "\n" +
                            Funktionen::Uebersetze("Die Exportdatei") + " " + Vorlagenformat::DateiInAnfuehrung(pfad) +
                            " " + Funktionen::Uebersetze("wurde nicht geschrieben:") + " " + e.Fehler + "\n" +
                            Funktionen::Uebersetze("Eine bisherige Datei dieses Namens bleibt unverändert."),
                        Funktionen::Uebersetze("Fehler"), Meldung::Art::Fehler);
        return false;
    }
    letztesSegmentMarkieren(*wg);
    if (const auto warnung = e.hinweise.Text(); !warnung.empty()) Meldung::Zeigen(warnung, "", Meldung::Art::Warnung);
    return true;
}

} // namespace Serialisierung
