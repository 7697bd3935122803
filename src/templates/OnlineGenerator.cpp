/*
 * Builds the online service's segment catalogue. Pruefen checks a choice against the fixed tables,
 * the open conservatory and the target folder. Lauf then walks every combination and calls
 * ErzeugeOnlineSegment for each: ModellBauen empties the one conservatory, adds and sizes the
 * model's segment, divides its facades and writes the elements as one "case" line, and the main
 * view's scene is then saved under the file code. Every step works on
 * TALVDeklarationen::Wintergarten and Szene(), so each model overwrites the one before it. While
 * the run lasts, a Meldungssammler diverts the rebuilds' messages, and every line, warning and
 * error goes to the caller's Rueckmeldung.
 */
#include "templates/OnlineGenerator.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/FassadenFunktionen.h"
#include "platform/common/ErrorText.h"
#include "platform/common/ReplaceFile.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenZustand.h"
#include "templates/Serialisierung.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace OnlineGenerator {

namespace {

namespace fs = std::filesystem;

// Every text shown to the user passes through Funktionen::Uebersetze, with the German literal as
// its key.
std::string tr(const char* text) { return Funktionen::Uebersetze(text); }

// The whole number nearest to x, halves to the even one (2.5 gives 2).
std::int32_t naechste(double x) { return Zahlen::CLng(x); }

// Compares the segment model name, not the caption, so all three "1. Grundmodell ..." captions
// match.
bool istGrundmodell(const Modell& m) { return m.Name == "1. Grundmodell"; }

// A linear search, which is enough for tables of at most a dozen entries.
bool enthaelt(const std::vector<std::string>& liste, const std::string& text)
{
    return std::find(liste.begin(), liste.end(), text) != liste.end();
}

// Wraps a value in double quotes for the German messages, which quote every path, code and caption
// this way.
std::string inAnfuehrung(const std::string& text) { return "\"" + text + "\""; }

// --- checking the choice ------------------------------------------------------------------------

// The first text of werte that is not in the table, with the name of its list; "" when all are.
std::string fremderWert(const std::vector<std::string>& werte, const std::vector<std::string>& tabelle,
                        const char* liste)
{
    // Checks in list order and returns at the first unknown text, so only one reason is given even
    // when several values are unknown; liste is translated and becomes the sentence's subject.
    for (const auto& w : werte)
        if (!enthaelt(tabelle, w)) return tr(liste) + " " + inAnfuehrung(w) + " " + tr("wird nicht angeboten.");
    return {};
}

// A caption counts only in its own side's table: "Abschluss links" is refused on the side
// "rechts", and any side other than "links" or "rechts" refuses every caption.
std::string fremdesModell(const std::vector<std::string>& modelle, const std::string& seite)
{
    for (const auto& m : modelle)
        if (!ModellZu(m, seite))
            return tr("Das Segment") + " " + inAnfuehrung(m) + " " + tr("gibt es auf der Seite") + " " +
                   inAnfuehrung(seite) + " " + tr("nicht.");
    return {};
}

// "" when the folder exists and a file can be made in it; otherwise the reason.
std::string ordnerPruefen(const std::string& eingabe)
{
    const std::string ordner = Stringoperationen::PfadBereinigen(eingabe);
    // An empty path, or one made only of spaces, asks for the path instead of testing it.
    if (ordner.find_first_not_of(' ') == std::string::npos) return tr("Bitte geben Sie den Zielpfad an.");
    const std::string genannt = tr("Der Zielpfad") + " " + inAnfuehrung(ordner);
    std::error_code ec;
    // An error kept in ec is not reported separately: a path that cannot be examined is reported
    // as not existing.
    if (!fs::exists(ordner, ec)) return genannt + " " + tr("existiert nicht.");
    if (!fs::is_directory(ordner, ec)) return genannt + " " + tr("ist kein Ordner.");
    // A probe file tells what the permission bits alone do not (a read-only mount, ACLs).
    const fs::path probe = platform::temporaryPath(fs::path(ordner) / "probe");
    // One zero byte goes to the path platform::temporaryPath gives for ordner/probe. The probe is
    // removed whatever the outcome, and only the write's own error decides the answer.
    const std::error_code fehler = platform::replaceFile(probe, std::string_view("\0", 1));
    fs::remove(probe, ec);
    if (!fehler) return {};
    return genannt + ": " + Serialisierung::SchreibGrund(fehler);
}

// --- building one model ---------------------------------------------------------------------------

// Removes every segment; false when one refuses to go.
bool leeren(CWintergarten& wg)
{
    // Deletes with the argument "links" until no segment is left.
    while (wg.Segmente.Count() > 0) {
        const auto vorher = wg.Segmente.Count();
        wg.SegmentLoeschen("links");
        // A deletion that does not lower the count returns false, so a segment that will not go
        // cannot keep the loop running.
        if (wg.Segmente.Count() >= vorher) return false;
    }
    return true;
}

// Both depths and divisions of "Modell 5" and "Modell 4" by side; the first value is the
// own side's depth read back.
double seitenwerte(CSegment& s, const Modell& m, bool links, double tiefe)
{
    const bool modell5 = m.Name == "Modell 5";
    double& eigeneTiefe = links ? s.TiefeLinks : s.TiefeRechts;
    double& andereTiefe = links ? s.TiefeRechts : s.TiefeLinks;
    std::int32_t& eigeneTeilung = links ? s.TeilungBreiteLinks : s.TeilungBreiteRechts;
    std::int32_t& andereTeilung = links ? s.TeilungBreiteRechts : s.TeilungBreiteLinks;
    // Example, "Modell 4" on "links" with depth 3.0: TiefeLinks 2, TiefeRechts 3,
    // TeilungBreiteLinks 3, TeilungBreiteRechts 2, returns 2. "Modell 5" on "rechts" with 3.5:
    // TiefeRechts 1.7, TiefeLinks 3.5, TeilungBreiteRechts naechste(2.8) = 3, TeilungBreiteLinks
    // 1, returns 1.7.
    eigeneTiefe = modell5 ? 1.7 : 2;
    andereTiefe = tiefe;
    eigeneTeilung = naechste(modell5 ? andereTiefe - 0.7 : andereTiefe);
    andereTeilung = modell5 ? 1 : naechste(eigeneTiefe);
    return eigeneTiefe;
}

// Sets the first segment's values for the model; returns the first value of the line.
double werteSetzen(CSegment& s, const Modell& m, const std::string& seite, double neigung, double hoeheMm,
                   double tiefeMm)
{
    // The lists are in millimetres and the segment takes metres. Example: height 2000 and depth
    // 3000 become 2.0 and 3.0; at a 10 degree pitch the wall height set below is 2.0 + 3000 ×
    // tan(10°) / 1000 ≈ 2.53.
    const double hoehe = hoeheMm / 1000, tiefe = tiefeMm / 1000;
    s.Fronthoehe = hoehe;
    s.Tiefe = tiefe;
    s.TiefeDerSchraege = 1;
    // A Grundmodell takes its width from the caption's last four characters ("1. Grundmodell 3000"
    // gives 3.0), "Modell 2a" is 1.03 wide and every other model 1. A std::stoi failure throws,
    // and ModellBauen catches it.
    s.Breite = istGrundmodell(m) ? std::stoi(m.Beschriftung.substr(m.Beschriftung.size() - 4)) / 1000.0
               : m.Name == "Modell 2a" ? 1.03
                                       : 1;
    // The line's first value is the width unless "Modell 8" or "Modell 4"/"Modell 5" replace it
    // below.
    double ersterWert = s.Breite;
    if (m.Name == "Modell 7") s.BreiteVorne = 0.05;
    if (m.Name == "Modell 8") {
        s.Tiefe = tiefe;
        // "Modell 8" divides all three ways by half its depth, rounded halves to even: depth 3.0
        // gives naechste(1.5) = 2, and 5.0 gives naechste(2.5) = 2.
        s.TeilungBreite = s.TeilungBreiteRechts = s.TeilungBreiteLinks = naechste(tiefe / 2);
        ersterWert = s.Tiefe;
    }
    if (m.Name == "Modell 5") {
        s.TeilungBreite = 1;
        s.BreiteDerSchraegeRechts = 0.7;
        s.BreiteDerSchraegeLinks = 0.7;
    }
    // For these two models the first value becomes the depth of the own side, as set by
    // seitenwerte.
    if (m.Name == "Modell 5" || m.Name == "Modell 4") ersterWert = seitenwerte(s, m, seite == "links", tiefe);
    s.Glasstoss = 1;
    // The other models divide by their width: 1.03 gives 1, a 3.0 m Grundmodell gives 3.
    if (m.Name != "Modell 5" && m.Name != "Modell 8") s.TeilungBreite = naechste(s.Breite);
    // The wall height that gives the pitch over the depth.
    s.Wandhoehe = hoehe + tiefeMm * std::tan(neigung / 180 * Zahlen::PI_PROGRAMM) / 1000;
    return ersterWert;
}

void fassadenTeilen(CSegment& s)
{
    for (const auto& fassade : s.Fassaden) {
        // The count is taken from the width before any element is added, so adding elements does
        // not change how many are added.
        const std::int32_t mehr = ZusaetzlicheElemente(fassade->Breite);
        for (std::int32_t i = 0; i < mehr; ++i) FassadenFunktionen::ElementHinzufuegen(*fassade);
    }
}

// A list text as its number (the lists hold whole numbers, so the decimal kind does not matter).
double zahl(const std::string& text) { return Zahlen::CDbl(text); }

// While a run lasts the rebuilds' messages are collected for the model being built, so that a
// batch of thousands of models does not stop at a message box for each.
class Meldungssammler {
public:
    // Installs a handler that stores "titel: text", or the text alone when there is no title, and
    // keeps the handler SetzeHandler returns in alt_.
    Meldungssammler()
        : alt_(Meldung::SetzeHandler([this](const std::string& text, const std::string& titel, Meldung::Art) {
              texte_.push_back(titel.empty() ? text : titel + ": " + text);
          }))
    {
    }
    // Puts the kept handler back when the collector leaves scope. Copying is deleted because the
    // installed handler holds this object's address, and the old handler must be restored by one
    // object only.
    ~Meldungssammler() { Meldung::SetzeHandler(std::move(alt_)); }
    Meldungssammler(const Meldungssammler&) = delete;
    Meldungssammler& operator=(const Meldungssammler&) = delete;
    // The messages since the last call, one text.
    std::string Abholen()
    {
        std::string alle;
        // Joins the stored messages with line breaks and clears them, so each call returns only
        // what came after the previous call.
        for (const auto& t : texte_) alle += (alle.empty() ? "" : "\n") + t;
        texte_.clear();
        return alle;
    }

private:
    Meldung::Handler alt_;
    std::vector<std::string> texte_;
};

} // namespace

// --- tables -------------------------------------------------------------------------------------------

const std::vector<Modell>& LinkeModelle()
{
    // Built once, on first use. The pointers ModellZu hands out point into these static tables and
    // stay valid. Both "Abschluss" entries share the code "Ab"; the side letter in Dateicode keeps
    // their files apart.
    static const std::vector<Modell> modelle = {
        {"1. Grundmodell 1000", "1. Grundmodell", "1b"}, {"1. Grundmodell 2000", "1. Grundmodell", "1_"},
        {"1. Grundmodell 3000", "1. Grundmodell", "1a"}, {"Modell 2", "Modell 2", "2_"},
        {"Modell 2a", "Modell 2a", "2a"},                 {"Modell 3", "Modell 3", "3_"},
        {"Abschluss links", "Abschluss links", "Ab"},     {"Modell 7", "Modell 7", "7_"},
        {"Modell 3a", "Modell 3a", "3a"},                 {"Modell 4", "Modell 4", "4_"},
        {"Modell 8", "Modell 8", "8_"},                   {"Modell 5", "Modell 5", "5_"}};
    return modelle;
}

const std::vector<Modell>& RechteModelle()
{
    static const std::vector<Modell> modelle = {
        {"Modell 2", "Modell 2", "2_"},   {"Modell 2a", "Modell 2a", "2a"}, {"Modell 3", "Modell 3", "3_"},
        {"Abschluss rechts", "Abschluss rechts", "Ab"}, {"Modell 7", "Modell 7", "7_"},
        {"Modell 3a", "Modell 3a", "3a"}, {"Modell 4", "Modell 4", "4_"},   {"Modell 8", "Modell 8", "8_"},
        {"Modell 5", "Modell 5", "5_"}};
    return modelle;
}

const std::vector<std::string>& Dachneigungen()
{
    static const std::vector<std::string> werte = {"10", "15", "20", "30"};
    return werte;
}

const std::vector<std::string>& Fronthoehen()
{
    static const std::vector<std::string> werte = {"1850", "2000", "2100", "2250", "2300", "2400", "2500"};
    return werte;
}

const std::vector<std::string>& Tiefen()
{
    static const std::vector<std::string> werte = {"1000", "1500", "2000", "2500", "3000", "3500",
                                                   "4000", "4500", "5000", "5500", "6000"};
    return werte;
}

const Modell* ModellZu(const std::string& beschriftung, const std::string& seite)
{
    // Any side other than these two has no table and gives nullptr.
    if (seite != "links" && seite != "rechts") return nullptr;
    const auto& liste = seite == "links" ? LinkeModelle() : RechteModelle();
    const auto it = std::find_if(liste.begin(), liste.end(), [&](const Modell& m) { return m.Beschriftung == beschriftung; });
    return it == liste.end() ? nullptr : &*it;
}

std::string Dateicode(const Modell& modell, const std::string& seite, const std::string& neigung,
                      const std::string& hoehe, const std::string& tiefe)
{
    // Example: "1. Grundmodell 1000" on "links" with "10", "1850", "1000" gives "1bl1018501000".
    return modell.Code + seite.substr(0, 1) + neigung + hoehe + tiefe;
}

// --- values text -----------------------------------------------------------------------------------

std::string Zahl(double wert)
{
    // nearbyint rounds in the default mode, halves to even.
    return Zahlen::ZahlAlsText(std::nearbyint(wert * 100) / 100);
}

std::string Wertetext(double ersterWert, const std::vector<Element>& elemente)
{
    const std::string anzahl = std::to_string(elemente.size());
    // Example: a first value of 1.03 and 3 elements start the text with Zahl(1.03), then ";03;".
    // Twelve elements give "12", with no padding.
    std::string text = Zahl(ersterWert) + ";" + (anzahl.size() < 2 ? "0" : "") + anzahl + ";";
    for (const auto& e : elemente)
        for (const double w : {e.X, e.Y, e.wz, e.Breite}) text += Zahl(w) + ";";
    return text;
}

std::string Ausgabezeile(const std::string& code, const std::string& werte)
{
    return "     case \"" + code + "\":  ergebnis=\"" + werte + "\"; break; \r\n";
}

std::int32_t ZusaetzlicheElemente(double fassadenbreite)
{
    // The quotient is a whole-number division: 4 m gives naechste(3) / 2 = 1, and 6 m gives
    // naechste(5) / 2 = 2.
    return fassadenbreite > 2 ? naechste(fassadenbreite - 1) / 2 : 0;
}

std::vector<Element> GelisteteElemente(const CWintergarten& wg, const std::string& seite)
{
    std::vector<Element> elemente;
    const std::int32_t n = wg.Segmente.Count();
    // Item is numbered from 1: "rechts" reads Item(1) to Item(n), any other side reads Item(n)
    // down to Item(1).
    const bool vorwaerts = seite == "rechts";
    for (std::int32_t k = 0; k < n; ++k) {
        const auto& segment = wg.Segmente.Item(vorwaerts ? k + 1 : n - k);
        for (const auto& fassade : segment->Fassaden)
            for (const auto& e : fassade->Fassadenelemente)
                if (e->Breite > 0.1) elemente.push_back({e->X, e->Y, e->wz, e->Breite});
    }
    return elemente;
}

// --- building ---------------------------------------------------------------------------------------

std::int32_t Maximum(const Auswahl& a)
{
    // Example: 2 left and 1 right model, 2 pitches, 3 heights and 1 depth give 3 × 2 × 3 × 1 + 2 =
    // 20.
    return static_cast<std::int32_t>((a.Links.size() + a.Rechts.size()) * a.Neigungen.size() * a.Hoehen.size() *
                                     a.Tiefen.size()) + 2;
}

std::string Pruefen(const Auswahl& a)
{
    // Empty lists come first. Then come unknown texts, checked left, right, pitch, height and
    // depth, then the open conservatory and views. The folder comes last, since checking it writes
    // a probe file.
    if (a.Links.empty() && a.Rechts.empty()) return tr("Bitte wählen Sie mindestens ein Segment.");
    if (a.Neigungen.empty()) return tr("Bitte wählen Sie mindestens eine Dachneigung.");
    if (a.Hoehen.empty()) return tr("Bitte wählen Sie mindestens eine Fronthöhe.");
    if (a.Tiefen.empty()) return tr("Bitte wählen Sie mindestens eine Tiefe.");
    for (const auto& fehler :
         {fremdesModell(a.Links, "links"), fremdesModell(a.Rechts, "rechts"),
          fremderWert(a.Neigungen, Dachneigungen(), "Die Dachneigung"), fremderWert(a.Hoehen, Fronthoehen(), "Die Fronthöhe"),
          fremderWert(a.Tiefen, Tiefen(), "Die Tiefe")})
        if (!fehler.empty()) return fehler;
    // Lauf needs all three: the conservatory to rebuild, the main view to save and the mesh
    // constructor it attaches to that view.
    if (!TALVDeklarationen::Wintergarten || !Szene().Preview1 || !Szene().O2cConst)
        return tr("Es ist kein Wintergarten in einer 3D-Ansicht geöffnet.");
    return ordnerPruefen(a.Ordner);
}

std::string ModellBauen(const std::string& modell, const std::string& seite, const std::string& neigung,
                        const std::string& hoehe, const std::string& tiefe, std::string* fehler)
{
    // Puts the reason into *fehler only when a pointer was given, and returns the empty line that
    // callers take as failure.
    auto scheitern = [&](const std::string& grund) {
        if (fehler) *fehler = grund;
        return std::string();
    };
    const Modell* m = ModellZu(modell, seite);
    CWintergarten* wg = TALVDeklarationen::Wintergarten.get();
    // The caption is checked before the scene, so an unknown caption gives the same text Pruefen
    // would give.
    if (!m) return scheitern(fremdesModell({modell}, seite));
    if (!wg || !Szene().Preview1) return scheitern(tr("Es ist kein Wintergarten in einer 3D-Ansicht geöffnet."));
    // The code is formed before the try, so the catch can name the model that failed.
    const std::string code = Dateicode(*m, seite, neigung, hoehe, tiefe);
    try {
        // The conversion sits inside the try, so an exception from it, like one from the rebuild,
        // becomes a reason that names the code.
        const double h = zahl(hoehe), t = zahl(tiefe), n = zahl(neigung);
        if (!leeren(*wg)) return scheitern(tr("Die Segmente des Wintergartens lassen sich nicht entfernen."));
        wg->SegmentHinzufuegen(seite, m->Name, 0, 0, "", 0);
        // After the conservatory was emptied, exactly one segment must exist; any other count
        // stops the model.
        if (wg->Segmente.Count() != 1)
            return scheitern(tr("Das Segment") + " " + inAnfuehrung(m->Name) + " " + tr("ließ sich nicht hinzufügen."));
        const double ersterWert = werteSetzen(*wg->Segmente.Item(1), *m, seite, n, h, t);
        // The rebuild comes between setting the values and dividing, so fassadenTeilen reads the
        // facade widths as rebuilt.
        wg->Aktualisieren();
        fassadenTeilen(*wg->Segmente.Item(1));
        // "Modell 2" and "Modell 2a" get an end segment on the same side, whose facades are
        // divided only if it was added. The first value still comes from the first segment.
        if (m->Name == "Modell 2" || m->Name == "Modell 2a") {
            wg->SegmentHinzufuegen(seite, seite == "links" ? "Abschluss links" : "Abschluss rechts", 0, 0, "", 0);
            if (wg->Segmente.Count() >= 2) fassadenTeilen(*wg->Segmente.Item(2));
        }
        // Clears the marking before the elements are listed and the line is returned.
        wg->LoescheMarkierung();
        return Ausgabezeile(code, Wertetext(ersterWert, GelisteteElemente(*wg, seite)));
    } catch (const std::exception& e) {
        return scheitern(tr("Das Modell") + " " + inAnfuehrung(code) + " " + tr("ließ sich nicht erzeugen:") + " " +
                         platform::exceptionText(e));
    }
}

std::string ErzeugeOnlineSegment(const std::string& modell, const std::string& seite, const std::string& neigung,
                                 const std::string& hoehe, const std::string& tiefe, const std::string& ordner,
                                 std::string* fehler)
{
    // On failure ModellBauen has already put the reason into fehler.
    const std::string zeile = ModellBauen(modell, seite, neigung, hoehe, tiefe, fehler);
    if (zeile.empty()) return {};
    // This is never null: a non-empty line means ModellBauen found the model for this caption and
    // side.
    const Modell& m = *ModellZu(modell, seite);
    const std::string datei =
        Stringoperationen::PfadBereinigen(ordner + "/" + Dateicode(m, seite, neigung, hoehe, tiefe) + ".aco");
    // When saving fails the line is dropped, so the output never names a model whose file is
    // missing.
    if (const auto grund = Serialisierung::VorschauSpeichern(datei, *Szene().Preview1); !grund.empty()) {
        if (fehler)
            *fehler = tr("Die Datei") + " " + inAnfuehrung(datei) + " " + tr("konnte nicht gespeichert werden:") + " " + grund;
        return {};
    }
    return zeile;
}

std::int32_t Lauf(const Auswahl& a, Rueckmeldung& r)
{
    if (const auto fehler = Pruefen(a); !fehler.empty()) {
        r.Meldung(fehler);
        return 0;
    }
    // Declining returns 0 before anything is changed, including the view setting below.
    if (!r.ModellVerwerfen()) return 0;
    // Every part the rebuilds make goes into the main view.
    Szene().O2cConst->SetPlayer(*Szene().Preview1);
    // The +2 keeps the maximum above wert, which grows by one per saved model only.
    const std::int32_t maximum = Maximum(a);
    std::int32_t wert = 0;
    std::string fehler;
    r.Fortschritt(wert, maximum);
    {
        // The collector's scope ends before the closing report, so the handler it replaced is back
        // in place when fehler is reported.
        Meldungssammler meldungen;
        // One model; false ends the run.
        auto eines = [&](const std::string& modell, const std::string& seite, const std::string& neigung,
                         const std::string& hoehe, const std::string& tiefe) {
            const auto zeile = ErzeugeOnlineSegment(modell, seite, neigung, hoehe, tiefe, a.Ordner, &fehler);
            // Messages are fetched even when the model failed, so they are discarded with it and
            // never added to the next model's warning.
            const auto gesagt = meldungen.Abholen();
            if (zeile.empty()) return false;
            // The dereference holds because a non-empty line means the caption was found on that
            // side.
            if (!gesagt.empty()) r.Warnung(Dateicode(*ModellZu(modell, seite), seite, neigung, hoehe, tiefe), gesagt);
            r.Zeile(zeile);
            r.Fortschritt(++wert, maximum);
            return !r.Abgebrochen();
        };
        auto alle = [&] {
            // The return inside ends all five loops at once; left models run before right ones,
            // with pitch, height and depth nested inside.
            for (const auto& [seite, modelle] : {std::pair{"links", &a.Links}, std::pair{"rechts", &a.Rechts}})
                for (const auto& modell : *modelle)
                    for (const auto& neigung : a.Neigungen)
                        for (const auto& hoehe : a.Hoehen)
                            for (const auto& tiefe : a.Tiefen)
                                if (!eines(modell, seite, neigung, hoehe, tiefe)) return;
        };
        alle();
    }
    // Reported once the rebuilds' messages go to the user again.
    if (!fehler.empty()) r.Meldung(fehler);
    // The count of saved models, which is also the last progress value.
    return wert;
}

} // namespace OnlineGenerator
