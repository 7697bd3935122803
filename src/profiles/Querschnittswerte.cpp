/*
 * Turns the dialog's plain values into checks and writes against a conservatory and the settings
 * file. Querschnittswerte keeps box texts and list positions in the order of the Boxen() and
 * Listen() tables. Laden fills it from the model: first SystemWaehlen puts in the catalogue's
 * sizes, then the model's own numbers overwrite them. Pruefen, Anwenden and AlsStandardSpeichern
 * all go through the private pruefen, which checks each box text and converts it into a number,
 * and the two writers use only those numbers. A millimetre box shows a thousand times the value
 * held in the model or the settings file.
 */
#include "profiles/Querschnittswerte.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/Zahlen.h"
#include "model/CWintergarten.h"
#include "model/Eingabefeld.h"
#include "platform/ini/IniFile.h"

#include <stdexcept>

// Every list starts at -1 (no row) with an empty kept name, and every box starts with its table's
// Startwert, so all three vectors line up with the tables by index.
Querschnittswerte::Querschnittswerte()
    : Listen(Querschnitte::Listen().size(), -1), Wahl(Profilrollen::KeinSystem()),
      MaterialienNichtImKatalog(Querschnitte::Listen().size())
{
    for (const auto& box : Querschnitte::Boxen()) Boxen.push_back(box.Startwert);
}

std::string& Querschnittswerte::Box(std::string_view name)
{
    const int i = Querschnitte::BoxIndex(name);
    if (i < 0) throw std::out_of_range("Keine Box " + std::string(name));
    return Boxen[std::size_t(i)];
}

const std::string& Querschnittswerte::Box(std::string_view name) const
{
    // Reuses the non-const lookup, so the const overload throws the same std::out_of_range for an
    // unknown name.
    return const_cast<Querschnittswerte*>(this)->Box(name);
}

int& Querschnittswerte::Liste(std::string_view name)
{
    const int i = Querschnitte::ListenIndex(name);
    if (i < 0) throw std::out_of_range("Keine Liste " + std::string(name));
    return Listen[std::size_t(i)];
}

std::array<std::string, Profilsysteme::AnzahlRollen> Querschnittswerte::Profilnamen() const
{
    return FremdesSystemGewaehlt() ? ProfileNichtImKatalog : Profilrollen::GewaehlteNamen(Wahl);
}

bool Querschnittswerte::FremdesSystemGewaehlt() const
{
    // All three conditions are needed: a kept name must exist, no catalogue system file may be
    // chosen (SystemWaehlen clears it for the position after the list), and the system text must
    // still be that kept name.
    return !SystemNichtImKatalog.empty() && Wahl.Systemdatei.empty() && Profilsystem == SystemNichtImKatalog;
}

std::optional<std::string> Querschnittswerte::Material(std::size_t i) const
{
    // i must be below Listen().size(); it is not checked here. Materialname gets the list's table
    // entry, the position and the kept name, and decides from them.
    return Querschnitte::Materialname(Querschnitte::Listen()[i], Listen[i], MaterialienNichtImKatalog[i]);
}

namespace Querschnitte {

namespace {

const std::string Sektion = "WinterGarten";

// Never gives Grau, so a switch loaded from the model is always ticked or cleared.
Haken haken(bool an) { return an ? Haken::An : Haken::Aus; }

void setzen(bool& feld, Haken h)
{
    if (h != Haken::Grau) feld = h == Haken::An; // a greyed box leaves the member as it was
}

// The keys of the conservatory's profile names in the order the defaults write them.
constexpr int ProfilReihenfolge[] = {0, 1, 10, 9, 2, 3, 4, 5, 6, 8, 11, 12, 7};

// Checks in the purpose's order and hands back each accepted box value in the box's unit.
Ergebnis pruefen(const Querschnittswerte& werte, Zweck zweck, std::vector<double>& zahlen)
{
    const auto& boxen = Boxen();
    // Every number starts at 0; a box that is not checked (outside the defaults' order) keeps 0.
    zahlen.assign(boxen.size(), 0);
    Ergebnis e;
    // A box with the range of the purpose, named as the user sees it.
    const auto feld = [&](int i) {
        const Box& box = boxen[std::size_t(i)];
        // Standard uses the defaults' bounds, Weiter the wider conservatory bounds; the unit text
        // is only added for millimetre boxes.
        const bool standard = zweck == Zweck::Standard;
        return Eingabefeld{box.Bezeichnung, standard ? box.MinStandard : box.MinWeiter,
                           standard ? box.MaxStandard : box.MaxWeiter, box.einheit == Einheit::Millimeter ? " mm" : "",
                           box.Querschnittsmass};
    };
    const auto pruefeBox = [&](int i) {
        const auto v = feld(i).Lesen(werte.Boxen[std::size_t(i)]);
        if (v) zahlen[std::size_t(i)] = *v;
        return v.has_value();
    };
    std::vector<int> reihenfolge;
    // The defaults check only the boxes named in Standardreihenfolge, in that order; Weiter checks
    // every box by index.
    if (zweck == Zweck::Standard) {
        reihenfolge = Standardreihenfolge();
    } else {
        for (int i = 0; i < int(boxen.size()); ++i) reihenfolge.push_back(i);
    }
    for (const int i : reihenfolge) {
        // The first refused box ends the check, so Ergebnis::Box points at the first one in order,
        // and the lists are looked at only when every box passed.
        if (pruefeBox(i)) continue;
        e.Box = i;
        // The message names the box (one of the gutter frame may be disabled, out of the user's
        // reach) and the range it takes.
        e.Meldung = feld(i).Meldung();
        return e;
    }
    const auto& listen = Listen();
    for (std::size_t i = 0; i < listen.size(); ++i)
        if (!werte.Material(i)) {
            e.Liste = int(i);
            e.Meldung = Funktionen::Uebersetze("Ungültiger Wert !");
            return e;
        }
    e.Angenommen = true;
    return e;
}

} // namespace

std::string Zahltext(double wert) { return Zahlen::ZahlAlsText(wert); }

void ProfilWaehlen(Querschnittswerte& werte, int rolle, int position)
{
    // A role outside 0..AnzahlRollen-1 is ignored, and so is a position with no catalogue sizes;
    // in both cases nothing changes.
    if (rolle < 0 || rolle >= int(Profilsysteme::AnzahlRollen)) return;
    const auto masse = Profilrollen::ProfilMasse(werte.Wahl, position);
    if (!masse) return;
    // The position is recorded only once the sizes exist, so Wahl and the two boxes always change
    // together.
    werte.Wahl.Position[std::size_t(rolle)] = position;
    const auto& r = Profilrollen::Tabelle()[std::size_t(rolle)];
    werte.Box(r.BreiteBox) = masse->Breite;
    werte.Box(r.HoeheBox) = masse->Hoehe;
}

std::string Systemname(const Querschnittswerte& werte, const std::vector<Profilsysteme::Eintrag>& systeme, int position)
{
    // With three systems, positions 0 to 2 give their names, 3 gives the kept name (which may be
    // empty), and -1 or 4 gives "". A cast of -1 never equals the size.
    if (position >= 0 && std::size_t(position) < systeme.size()) return systeme[std::size_t(position)].Name;
    return std::size_t(position) == systeme.size() ? werte.SystemNichtImKatalog : std::string();
}

void SystemWaehlen(Querschnittswerte& werte, const std::vector<Profilsysteme::Eintrag>& systeme, int position,
                   const CWintergarten& wg, const std::string& indexDatei)
{
    // This covers both "none" and the kept system after the list. Clearing Wahl empties
    // Systemdatei, and that is what lets FremdesSystemGewaehlt become true.
    if (position < 0 || std::size_t(position) >= systeme.size()) {
        werte.Profilsystem = Systemname(werte, systeme, position);
        werte.Wahl = Profilrollen::KeinSystem();
        return;
    }
    const auto& eintrag = systeme[std::size_t(position)];
    werte.Profilsystem = eintrag.Name;
    werte.Wahl = Profilrollen::SystemdateiWaehlen(Profilsysteme::Systemdateipfad(indexDatei, eintrag), wg);
    // Lists left without a choice keep what their boxes showed.
    for (std::size_t r = 0; r < Profilsysteme::AnzahlRollen; ++r)
        if (werte.Wahl.Position[r] >= 0) ProfilWaehlen(werte, int(r), werte.Wahl.Position[r]);
}

Ladung Laden(const CWintergarten& wg, const std::string& indexDatei)
{
    Ladung l;
    l.Systeme = Profilsysteme::SystemeLesen(indexDatei);
    l.Systemposition = Profilsysteme::SystemPosition(l.Systeme, wg.Profilsystem);
    auto& w = l.Werte;
    // The model's system is missing from the index: its name and its thirteen profile names are
    // kept, and the position after the listed systems selects them.
    if (l.Systemposition < 0 && !wg.Profilsystem.empty()) {
        w.SystemNichtImKatalog = wg.Profilsystem;
        for (std::size_t r = 0; r < Profilsysteme::AnzahlRollen; ++r)
            w.ProfileNichtImKatalog[r] = wg.*Profilrollen::Tabelle()[r].Profil;
        l.Systemposition = int(l.Systeme.size());
    }
    // SystemWaehlen runs before the model's values are copied in, so the model's lengths overwrite
    // the catalogue's sizes.
    SystemWaehlen(w, l.Systeme, l.Systemposition, wg, indexDatei);

    // The model's own values take precedence over the catalogue's, except negative lengths,
    // which stand for "no value of the model".
    auto& modell = const_cast<CWintergarten&>(wg); // the accessors hand out references; nothing is changed
    const auto& boxen = Boxen();
    for (std::size_t i = 0; i < boxen.size(); ++i) {
        const Box& box = boxen[i];
        const double v = box.Feld(modell);
        // A NurPositiv box with a negative model value keeps the catalogue size or its Startwert.
        if (box.laden == Ladeart::NurPositiv && v < 0) continue;
        // A model value of 0.05 in a millimetre box shows as 50.
        w.Boxen[i] = Zahltext(box.einheit == Einheit::Millimeter ? v * 1000 : v);
    }
    w.Rinne = haken(wg.MitRinne);
    w.FallrohrL = haken(wg.MitFallrohrL);
    w.FallrohrR = haken(wg.MitFallrohrR);
    const auto& listen = Listen();
    for (std::size_t i = 0; i < listen.size(); ++i) {
        const std::string& material = listen[i].Feld(modell);
        // An unlisted texture is kept by name so that Material still accepts the position
        // Vorauswahl gives for it.
        if (NichtImKatalog(listen[i], material)) w.MaterialienNichtImKatalog[i] = material;
        w.Listen[i] = Vorauswahl(listen[i], material);
    }
    return l;
}

Ergebnis Pruefen(const Querschnittswerte& werte, Zweck zweck)
{
    std::vector<double> zahlen;
    return pruefen(werte, zweck, zahlen);
}

Ergebnis Anwenden(const Querschnittswerte& werte, CWintergarten& wg)
{
    std::vector<double> zahlen;
    // Uses the conservatory bounds. A refusal returns before anything is written to the system
    // file or the model.
    Ergebnis e = pruefen(werte, Zweck::Weiter, zahlen);
    if (!e.Angenommen) return e;

    const auto namen = werte.Profilnamen();
    const auto geschrieben = Profilsysteme::StandardsSchreiben(werte.Wahl.Systemdatei, namen);
    // A failed defaults write only sets Meldung; Angenommen stays true and the model is still
    // updated.
    if (geschrieben.ausgang == Profilsysteme::Ausgang::NichtGeschrieben) e.Meldung = geschrieben.Meldung;

    const auto& boxen = Boxen();
    for (std::size_t i = 0; i < boxen.size(); ++i)
        boxen[i].Feld(wg) = boxen[i].einheit == Einheit::Millimeter ? zahlen[i] / 1000 : zahlen[i];
    // A greyed switch leaves the model's flag unchanged.
    setzen(wg.MitRinne, werte.Rinne);
    setzen(wg.MitFallrohrL, werte.FallrohrL);
    setzen(wg.MitFallrohrR, werte.FallrohrR);
    const auto& listen = Listen();
    // pruefen accepted only when every list had a Material, so each optional here holds a value.
    for (std::size_t i = 0; i < listen.size(); ++i) listen[i].Feld(wg) = *werte.Material(i);
    Profilrollen::InsModell(wg, werte.Profilsystem, namen);
    return e;
}

Ergebnis AlsStandardSpeichern(const Querschnittswerte& werte, const std::string& iniDatei)
{
    std::vector<double> zahlen;
    Ergebnis e = pruefen(werte, Zweck::Standard, zahlen);
    // The defaults bounds apply; on refusal no key is written.
    if (!e.Angenommen) return e;

    std::vector<platform::ini::Entry> schreiben;
    const auto& boxen = Boxen();
    // Only the boxes checked for the defaults are written, converted back to the model's unit just
    // as Anwenden does.
    for (const int i : Standardreihenfolge()) {
        const Box& box = boxen[std::size_t(i)];
        const double v = zahlen[std::size_t(i)];
        schreiben.push_back({Sektion, box.Schluessel, Zahltext(box.einheit == Einheit::Millimeter ? v / 1000 : v)});
    }
    const std::pair<const char*, Haken> haken[] = {
        {"MitRinne", werte.Rinne}, {"MitFallrohrL", werte.FallrohrL}, {"MitFallrohrR", werte.FallrohrR}};
    // A greyed switch writes no key, so the file keeps its earlier value.
    for (const auto& [schluessel, h] : haken)
        if (h != Haken::Grau) schreiben.push_back({Sektion, schluessel, h == Haken::An ? "1" : "0"});
    schreiben.push_back({Sektion, "Profilsystem", werte.Profilsystem});
    const auto namen = werte.Profilnamen();
    const auto& rollen = Profilrollen::Tabelle();
    for (const int r : ProfilReihenfolge)
        schreiben.push_back({Sektion, rollen[std::size_t(r)].Profilschluessel, namen[std::size_t(r)]});
    const auto& listen = Listen();
    std::vector<std::size_t> listenfolge(listen.size());
    // Inverts Standardplatz: lists with places 1 and 0 give listenfolge {1, 0}, so keys go out in
    // place order. The places must be 0..n-1, each used once.
    for (std::size_t i = 0; i < listen.size(); ++i) listenfolge[std::size_t(listen[i].Standardplatz)] = i;
    for (const std::size_t i : listenfolge)
        schreiben.push_back({Sektion, listen[i].Schluessel, *werte.Material(i)});

    // All keys go out in one write; if it fails, Angenommen turns false and Meldung names the
    // file.
    if (!platform::ini::writeValues(iniDatei, schreiben)) {
        e.Angenommen = false;
        e.Meldung = Profilsysteme::Schreibfehler(iniDatei);
    }
    return e;
}

} // namespace Querschnitte
