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
#include "model/SegmentModelle.h"
#include "model/SegmentParameter.h"
#include "platform/common/ReplaceFile.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "platform/ini/IniFile.h"
#include "profiles/Profilsysteme.h"
#include "scene/ColEinzelteil.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenDatei.h"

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

class Sektionen {
public:
    std::vector<Entry> eintraege;

    void setze(const std::string& sektion, const std::string& schluessel, std::string wert)
    {
        eintraege.push_back({sektion, schluessel, std::move(wert)});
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
        d.setze(p.sektion, p.schluessel1, millimeter(wg.*p.mass1));
        d.setze(p.sektion, p.schluessel2, millimeter(wg.*p.mass2));
        d.setze(p.sektion, "PreisProM", zahl(wg.*p.preis));
        if (p.falz) {
            d.setze(p.sektion, "Ueberschlag", millimeter(wg.Ueberschlag));
            d.setze(p.sektion, "Falztiefe", millimeter(wg.Falztiefe));
        }
    }
}

// A dimension of the segment panel: its value when the segment's model uses it, else
// "nicht benutzt". The model is taken by its main name: "FreieEcke" uses what "Freie Ecke" uses.
std::string panelwert(const CSegment& s, const SegmentParameter::PanelZustand& zustand, const std::string& schluessel)
{
    using SegmentParameter::Art;
    const auto* zeile = SegmentParameter::ZeileMitSchluessel(schluessel);
    if (!zeile) throw TalvError(TalvErrorNr::Allgemein, "Kein Panelfeld " + schluessel, "KonstruktionsExport");
    if (!zustand.Aktiv(zeile->nummer)) return NichtBenutzt;
    if (zeile->anzahl) return ganz(s.*(zeile->anzahl));
    return zeile->art == Art::Laenge ? millimeter(s.*(zeile->laenge)) : zahl(s.*(zeile->laenge));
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
        d.setze(sek, schluessel, panelwert(s, zustand, schluessel));
        // The switches stand between the width rows and the division rows.
        if (schluessel == "Glasstoss") schalter(d, sek, s);
    }
    if (!links) d.setze(sek, "Zusatzdrehung", "0");
    d.setze(sek, "AnzahlLueftungsklappen", ganz(s.AnzahlLueftungsklappen()));
    if (links) d.setze(sek, "Zusatzdrehung", zahl(zusatzdrehung(s, *links)));
    d.setze(sek, "VersatzNachVorne", millimeter(s.VersatzNachVorneVonLinksAus));
}

// Four outline points with equal heights left and right are a plain rectangle.
bool sonderform(const CFassadenelement& e)
{
    return !(e.Polypunkte.Count() == 4 && e.hoehe_links == e.hoehe_rechts);
}

void unterbauten(Sektionen& d, const std::vector<const CSegment*>& kette, const Positionswerte::Zeilen& positionen,
                 Hinweise& hinweise)
{
    int i = 0;
    for (const CSegment* s : kette)
        for (const auto& fassade : s->Fassaden)
            for (const auto& e : fassade->Fassadenelemente) {
                if (e->ID_Position <= 0) continue;
                const std::string sek = "Unterbau" + ganz(++i);
                const auto it = positionen.find(e->ID_Position);
                const Positionswerte::Zeile leer;
                const auto& z = it == positionen.end() ? leer : it->second;
                if (!z.PreisVorhanden) hinweise.PositionOhnePreis = true;
                d.setze(sek, "Bezeichnung", einzeilig(z.BezeichnungPrint));
                d.setze(sek, "Breite", zahl(z.AussenmassRahmenBreite));
                d.setze(sek, "Hoehe", zahl(z.AussenmassRahmenhoehe));
                d.setze(sek, "Sonderform", sonderform(*e) ? "1" : "0");
                d.setze(sek, "Preis", zweiNachkomma(static_cast<float>(z.GPinklZubehoer)));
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

// A part's length in whole millimetres: the single-precision product, rounded halves to even.
std::string teillaenge(const CEinzelteil& t)
{
    if (t.Art == Teilart::Glas) return zweiNachkomma(t.glasflaeche);
    const float mm = t.GetLaenge() * 1000.0f;
    return ganz(Zahlen::CLng(mm));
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
        d.setze(sek, "Laenge", teillaenge(*t));
    }
    if (!(fussboden > 0)) {
        d.setze("Allgemein", "AnzahlEinzelteile", ganz(i));
        return;
    }
    d.setze("Allgemein", "AnzahlEinzelteile", ganz(i + 1));
    const std::string sek = "Einzelteil" + ganz(i + 1);
    d.setze(sek, "Anzahl", "1");
    d.setze(sek, "Art", Teilart::Fussboden);
    d.setze(sek, "Laenge", zweiNachkomma(static_cast<float>(fussboden)));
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

[[noreturn]] void fehler(const std::string& text)
{
    throw TalvError(TalvErrorNr::Allgemein, text, "KonstruktionsExport");
}

std::string keineKette() { return Funktionen::Uebersetze("Die Segmente bilden keine durchgehende Kette."); }

std::string keineSegmente()
{
    return Funktionen::Uebersetze("Der Wintergarten hat keine Segmente; es gibt nichts zu exportieren.");
}

} // namespace

std::string Hinweise::Text() const
{
    std::string t;
    const auto dazu = [&](const char* satz) {
        if (!t.empty()) t += "\n";
        t += Funktionen::Uebersetze(satz);
    };
    if (ProfildateiUnlesbar)
        dazu("Die Datei des Profilsystems ließ sich nicht lesen; die Preise pro Meter sind die des Wintergartens.");
    if (PositionOhnePreis)
        dazu("Für eine Fensterposition fehlt die Zeile oder der Preis in der Positionstabelle; ihr Preis wurde als 0,00 "
             "exportiert.");
    if (ZeichenErsetzt)
        dazu("Einige Zeichen lassen sich in der Exportdatei nicht speichern und wurden durch \"?\" ersetzt.");
    return t;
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

bool PreiseAuffrischen(CWintergarten& wg, const std::string& profilindex)
{
    using platform::ini::FileState;
    if (platform::ini::fileState(profilindex) != FileState::Text) return false;
    const auto datei = Profilsysteme::SystemdateiFinden(profilindex, wg.Profilsystem);
    if (datei.empty() || platform::ini::fileState(datei) != FileState::Text) return false;
    const auto system = Profilsysteme::SystemdateiLesen(datei);
    for (const auto& p : Profilsektionen) {
        const std::string& name = wg.*p.name;
        // Of several profiles of one name the last one counts.
        for (auto it = system.Profile.rbegin(); it != system.Profile.rend(); ++it)
            if (it->Name == name) {
                wg.*p.preis = it->PreisNettoLfdm;
                break;
            }
    }
    return true;
}

std::string Text(const CWintergarten& wg, const Positionswerte::Zeilen& positionen, const std::string& bisherig,
                 Hinweise& hinweise)
{
    const auto kette = Kette(wg);
    if (!kette) fehler(keineKette());
    Sektionen d;
    d.eintraege.reserve(64 + 48 * kette->size() + 6 * positionen.size());
    kopf(d, wg);
    profile(d, wg);
    for (std::size_t j = 0; j < kette->size(); ++j)
        segment(d, int(j + 1), *(*kette)[j], j ? (*kette)[j - 1] : nullptr);
    unterbauten(d, *kette, positionen, hinweise);
    einzelteile(d, wg);
    std::string text = bisherig;
    if (!platform::ini::setValues(text, d.eintraege))
        fehler(Funktionen::Uebersetze("Die Exportdatei lässt sich nicht als Einstellungsdatei schreiben."));
    return mitCrLf(text);
}

Ergebnis Schreiben(const std::string& pfad, CWintergarten& wg, const Quellen& quellen, bool ersetzen)
{
    Ergebnis e;
    if (wg.Segmente.Count() == 0) {
        e.Fehler = keineSegmente();
        return e;
    }
    if (!Kette(wg)) {
        e.Fehler = keineKette();
        return e;
    }
    const auto bisherig = ersetzen ? std::optional<std::string>(std::string()) : platform::ini::fileText(pfad);
    if (!bisherig) {
        e.Fehler = Funktionen::Uebersetze("Die vorhandene Datei ist keine lesbare Einstellungsdatei.");
        return e;
    }
    if (!PreiseAuffrischen(wg, quellen.Profilindex)) e.hinweise.ProfildateiUnlesbar = true;
    std::string bytes;
    try {
        bytes = Windows1252::AusUtf8(Text(wg, quellen.Positionen, *bisherig, e.hinweise), &e.hinweise.ZeichenErsetzt);
    } catch (const TalvError& f) {
        e.Fehler = f.description;
        return e;
    }
    const auto fehlerCode = platform::replaceFile(std::filesystem::path(pfad), [&](std::ostream& out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    });
    if (fehlerCode) e.Fehler = Serialisierung::SchreibGrund(fehlerCode);
    return e;
}

} // namespace Konstruktionsexport

namespace Serialisierung {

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
            e.Fehler = f.what();
        }
    }
    if (!e.Fehler.empty()) {
        Meldung::Zeigen(Funktionen::Uebersetze("Die Exportdatei") + " " + Vorlagenformat::DateiInAnfuehrung(pfad) +
                            " " + Funktionen::Uebersetze("wurde nicht geschrieben:") + " " + e.Fehler + "\n" +
                            Funktionen::Uebersetze("Eine bisherige Datei dieses Namens bleibt unverändert."),
                        Funktionen::Uebersetze("Fehler"), Meldung::Art::Fehler);
        return false;
    }
    if (const auto warnung = e.hinweise.Text(); !warnung.empty()) Meldung::Zeigen(warnung, "", Meldung::Art::Warnung);
    return true;
}

} // namespace Serialisierung
