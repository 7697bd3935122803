/*
 * Describes, reads, checks and saves the calculation settings, an ini file of sections and keys.
 * Speicherfelder, Zeilenfelder and Segmentfelder list the known fields with kind, bounds and
 * decimals, and FeldSuchen finds one by name. Stand holds a file's content, reads texts, switches
 * and numbers from it, and judges stored prices against their fields. For the dialog, Laden and
 * Anzeigen turn a stored value into what a box shows, and EingabePruefen turns a typed text into
 * what would be stored. Speichern checks all inputs, then the references of the variable extras,
 * before writing only the changed values.
 */
#include "calculation/Kalkulationsgrundlage.h"

#include "calculation/Preiskalkulation.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "platform/common/TalvError.h"
#include "profiles/Profilsysteme.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Kalkulationsgrundlage {

namespace T = TALVDeklarationen;

// The file name itself is passed through Funktionen::Uebersetze before it is placed under
// standards/.
std::string Datei() { return T::ProgrammPfad + "standards/" + Funktionen::Uebersetze("Kalkulationsgrundlage.ini"); }

namespace {

// The number a stored text stands for; none when it is no number.
std::optional<double> alsZahl(const std::string& text)
{
    // TextZuZahl reports an unreadable text by throwing TalvError, which becomes none here.
    try {
        return Stringoperationen::TextZuZahl(text);
    } catch (const TalvError&) {
        return std::nullopt;
    }
}

// A price field from 0 to max taking Nachkommastellen decimals; a section's switch is always its
// "verwenden" key.
Feld zahl(const std::string& s, const std::string& k, double max) { return {s, k, Wertart::Zahl, 0, max, Nachkommastellen}; }
Feld schalter(const std::string& s) { return {s, "verwenden", Wertart::Schalter, 0, 0}; }

std::string tr(const char* t) { return Funktionen::Uebersetze(t); }

} // namespace

Stand Stand::Lesen(const std::string& datei)
{
    Stand s;
    s.inhalt_ = platform::ini::readFile(datei);
    return s;
}

std::string Stand::Text(const std::string& sektion, const std::string& schluessel) const
{
    // A missing key and an empty value both read as "?", which Schalter, Zahl and the checks treat
    // as absent.
    const auto wert = inhalt_.value(sektion, schluessel);
    return (!wert || wert->empty()) ? std::string("?") : *wert;
}

bool Stand::Schalter(const std::string& sektion, const std::string& schluessel) const
{
    // Only exactly "1" is on; "?", "0" and any other text are off.
    return Text(sektion, schluessel) == "1";
}

double Stand::Zahl(const std::string& sektion, const std::string& schluessel) const
{
    return alsZahl(Text(sektion, schluessel)).value_or(0.0);
}

namespace {

// Checks in order: absent, no number, outside the field's bounds, not finite, too many decimals,
// and returns the first failing reason, translated. On success it gives the double and its exact
// decimal. Without a field the bounds are skipped and Nachkommastellen limits the decimals. For
// example, "12,345" for a field of two decimals is refused with "hat mehr als 2 Nachkommastellen".
Stand::Preiswert pruefen(const Feld* feld, const std::string& text)
{
    using Preiswert = Stand::Preiswert;
    const auto abgelehnt = [](std::string grund) { return Preiswert{std::nullopt, std::move(grund), std::nullopt}; };
    if (text.empty() || text == "?") return abgelehnt(tr("fehlt"));
    const auto z = alsZahl(text);
    if (!z) return abgelehnt(tr("ist keine Zahl"));
    // The negated test refuses what is no finite number as well.
    if (feld && !(*z >= feld->Min && *z <= feld->Max))
        return abgelehnt(tr("liegt nicht zwischen") + " " + Zahlen::ZahlAlsText(feld->Min) + " " + tr("und") + " " +
                                  Zahlen::ZahlAlsText(feld->Max));
    if (!std::isfinite(*z)) return abgelehnt(tr("ist keine Zahl"));
    // A price is reckoned and printed with every decimal it has: one with more than the dialog
    // takes is refused rather than printed rounded.
    const int stellen = feld ? feld->Stellen : Nachkommastellen;
    const auto wert = Dezimalzahl::AusZahltext(text, *z, stellen);
    if (!wert) return abgelehnt(tr("hat mehr als") + " " + std::to_string(stellen) + " " + tr("Nachkommastellen"));
    return {z, {}, wert};
}

} // namespace

Stand::Preiswert Stand::Pruefen(const std::string& sektion, const std::string& schluessel) const
{
    const auto feld = FeldSuchen(sektion, schluessel);
    return pruefen(feld ? &*feld : nullptr, Text(sektion, schluessel));
}

Stand::Preiswert Stand::Pruefen(const Feld& feld, const std::string& gespeichert) { return pruefen(&feld, gespeichert); }

// ("Preis", 3) gives "Preis3", the key of row 3's price.
std::string Stand::Zeilenschluessel(const std::string& name, int zeile) { return name + std::to_string(zeile); }

// Every row starts with its switch and label. Variable extras add a reference and a unit price up
// to 90000, fixed extras a price up to 90000, and surcharges a percentage up to 900. Any other
// section has no row fields.
std::vector<Feld> Zeilenfelder(const std::string& sektion, int zeile)
{
    auto k = [zeile](const char* name) { return Stand::Zeilenschluessel(name, zeile); };
    const Feld verwenden{sektion, k("verwenden"), Wertart::Schalter};
    const Feld bezeichnung{sektion, k("Bezeichnung"), Wertart::Bezeichnung};
    if (sektion == Sektion::SonstigesVariabel)
        return {verwenden, bezeichnung, {sektion, k("Bezug"), Wertart::Bezug}, zahl(sektion, k("Einheitspreis"), 90000)};
    if (sektion == Sektion::SonstigesFix) return {verwenden, bezeichnung, zahl(sektion, k("Preis"), 90000)};
    if (sektion == Sektion::Aufschlaege) return {verwenden, bezeichnung, zahl(sektion, k("Prozent"), 900)};
    return {};
}

const std::vector<Feld>& Speicherfelder()
{
    // Built on the first call and kept. It holds the fixed fields, then rows 1 to Zeilen of the
    // variable extras, the fixed extras and the surcharges, in that order.
    static const std::vector<Feld> felder = [] {
        using namespace Sektion;
        std::vector<Feld> f = {
            zahl(Segmentpreise, "Faktor", 10), zahl(Unterbauten, "Faktor", 10), zahl(Profil, "Faktor", 10),
            zahl(GlasDach, "Faktor", 10), zahl(GlasUnten, "Faktor", 10), zahl(Lueftungsklappen, "Faktor", 10),
            zahl(SonstigesFix, "Faktor", 10), zahl(SonstigesVariabel, "Faktor", 10), zahl(MwSt, "Prozent", 100),
            zahl(GlasDach, "Einheitspreis", 10000), zahl(PreisProStunde, "Einheitspreis", 10000),
            zahl(PreisProStunde, "Faktor", 10), zahl(StundenProDachKnoten, "Anzahl", 10),
            zahl(StundenProUnterbauKnoten, "Anzahl", 10), zahl(GlasUnten, "Einheitspreis", 10000),
            zahl(Lueftungsklappen, "Einheitspreis", 10000), zahl(Holzvolumen, "EinheitspreisDach", 10000),
            zahl(Holzvolumen, "EinheitspreisUnterbau", 10000), zahl(Holzvolumen, "Faktor", 10000),
            schalter(Holzvolumen), schalter(Segmentpreise), schalter(Unterbauten), schalter(Profil),
            schalter(GlasDach), schalter(PreisProStunde), schalter(GlasUnten), schalter(Lueftungsklappen),
            schalter(SonstigesFix), schalter(SonstigesVariabel), schalter(Aufschlaege),
        };
        for (const auto* sektion : {&SonstigesVariabel, &SonstigesFix, &Aufschlaege})
            for (int n = 1; n <= Zeilen; ++n)
                for (auto& z : Zeilenfelder(*sektion, n)) f.push_back(std::move(z));
        return f;
    }();
    return felder;
}

std::array<Feld, 2> Segmentfelder(const Segmentcodes::Eintrag& modell)
{
    return {zahl(Sektion::Segmentpreise, Segmentcodes::FixSchluessel(modell), 90000),
            zahl(Sektion::Segmentpreise, Segmentcodes::VariSchluessel(modell), 90000)};
}

// Searches the fixed list first, then the two price fields of each segment model. Names compare as
// platform::ini::sameName compares them. It returns a copy of the first match, or none for an
// unknown key.
std::optional<Feld> FeldSuchen(const std::string& sektion, const std::string& schluessel)
{
    auto passt = [&](const Feld& f) {
        return platform::ini::sameName(f.Sektion, sektion) && platform::ini::sameName(f.Schluessel, schluessel);
    };
    for (const auto& f : Speicherfelder())
        if (passt(f)) return f;
    for (const auto& m : Segmentcodes::Tabelle())
        for (const auto& f : Segmentfelder(m))
            if (passt(f)) return f;
    return std::nullopt;
}

namespace {

// The title of a block's frame in the settings dialog.
std::string rahmentitel(const std::string& sektion)
{
    using namespace Sektion;
    // The three sections of the assembly time share one frame and so one title. An unknown section
    // gets an empty title, which makes Feldname fall back to the bare key.
    static const std::pair<const std::string*, const char*> titel[] = {
        {&Segmentpreise, "Segmente berücksichtigen"},
        {&Unterbauten, "Unterbauten berücksichtigen"},
        {&Profil, "lfd.m. Profil berücksichtigen"},
        {&PreisProStunde, "Montagezeit berücksichtigen"},
        {&StundenProDachKnoten, "Montagezeit berücksichtigen"},
        {&StundenProUnterbauKnoten, "Montagezeit berücksichtigen"},
        {&GlasDach, "Glasfläche Dach berücksichtigen"},
        {&GlasUnten, "Glasfläche Unterbauten berücksichtigen"},
        {&Lueftungsklappen, "Lüftungsklappen berücksichtigen"},
        {&Holzvolumen, "Volumen Konstruktionsmaterial berücksichtigen"},
        {&SonstigesFix, "Sonstiges (fix)"},
        {&SonstigesVariabel, "Sonstiges (variabel)"},
        {&Aufschlaege, "Aufschläge auf den Gesamtpreis"},
        {&MwSt, "MwSt.-Satz"},
    };
    for (const auto& [s, t] : titel)
        if (platform::ini::sameName(*s, sektion)) return tr(t);
    return {};
}

// The label beside a box of a block; "" for the one box of its frame (the VAT rate).
std::optional<std::string> boxname(const std::string& sektion, const std::string& schluessel)
{
    using namespace Sektion;
    using platform::ini::sameName;
    // A factor box has the same label in every section, so it is matched before the section is
    // looked at.
    if (sameName(schluessel, "Faktor")) return tr("Faktor");
    static const std::array<std::array<const char*, 3>, 9> boxen = {{
        {"Glas_Dach", "Einheitspreis", "€/qm Dachfläche"},
        {"Glas_Unten", "Einheitspreis", "€/qm Frontfläche"},
        {"PreisProStunde", "Einheitspreis", "€/ Stunde"},
        {"StundenProDachKnoten", "Anzahl", "Stunden/Dachbauteil"},
        {"StundenProUnterbauKnoten", "Anzahl", "Stunden/Unterbaufeld"},
        {"Lueftungsklappen", "Einheitspreis", "€/ Lüftungsklappe"},
        {"Holzvolumen", "EinheitspreisDach", "€/m3 Dachbauteile"},
        {"Holzvolumen", "EinheitspreisUnterbau", "€/m3 Unterbauten"},
        {"MwSt", "Prozent", ""},
    }};
    for (const auto& [s, k, name] : boxen)
        if (sameName(s, sektion) && sameName(k, schluessel)) return std::string(*name ? tr(name) : "");
    for (const auto& m : Segmentcodes::Tabelle()) {
        if (!sameName(sektion, Segmentpreise)) break;
        if (sameName(schluessel, Segmentcodes::FixSchluessel(m))) return tr(m.Modellname.c_str()) + " > " + tr("Fixpreis");
        if (sameName(schluessel, Segmentcodes::VariSchluessel(m))) return tr(m.Modellname.c_str()) + " > " + tr("Variabler Preis");
    }
    // A row's box: the column it stands in.
    static const std::array<std::array<const char*, 2>, 4> spalten = {{
        {"Preis", "Preis (€)"}, {"Einheitspreis", "Einheitspreis (€)"}, {"Bezug", "pro"}, {"Prozent", "%"}}};
    // A row key splits at its first digit: "Einheitspreis3" is column "Einheitspreis", row 3,
    // labelled "Zeile 3 > Einheitspreis (€)". The result is none for a key with no digit or
    // starting with one, for a row outside 1 to Zeilen, or for a key that is no field of that row.
    // A row's switch and label also get none, having no column here.
    const std::size_t ziffern = schluessel.find_first_of("0123456789");
    if (ziffern == std::string::npos || ziffern == 0) return std::nullopt;
    const std::string name = schluessel.substr(0, ziffern), zeile = schluessel.substr(ziffern);
    const int nr = std::atoi(zeile.c_str());
    if (nr < 1 || nr > Zeilen) return std::nullopt;
    for (const auto& f : Zeilenfelder(sektion, nr))
        if (sameName(f.Schluessel, schluessel))
            for (const auto& [spalte, text] : spalten)
                if (sameName(spalte, name)) return tr("Zeile") + " " + zeile + " > " + tr(text);
    return std::nullopt;
}

} // namespace

// Names a field for messages as "frame title > box label (section/key)", leaving the box label out
// when it is empty. It falls back to plain "section/key" when the section has no title or the key
// no label.
std::string Feldname(const std::string& sektion, const std::string& schluessel)
{
    const std::string schluesselname = sektion + "/" + schluessel;
    const std::string titel = rahmentitel(sektion);
    const auto box = boxname(sektion, schluessel);
    if (titel.empty() || !box) return schluesselname;
    return titel + (box->empty() ? "" : " > " + *box) + " (" + schluesselname + ")";
}

Boxwert Anzeigen(const Feld& feld, const std::string& gespeichert)
{
    // Both text members start as the stored text, so an invalid number is shown as stored, with
    // its reason beside it.
    Boxwert b{gespeichert, gespeichert, {}};
    switch (feld.Art) {
    case Wertart::Schalter: b.Anzeige = std::string(gespeichert == "1" ? "1" : "0"); break;
    case Wertart::Bezeichnung:
        if (gespeichert.empty()) b.Anzeige = "?";
        break;
    case Wertart::Bezug: break;
    case Wertart::Zahl:
        // A valid price shows its exact decimals, with trailing zeros trimmed no further than two,
        // and the display's decimal separator: "12.5" shows as 12,50 under a comma, and "1.125"
        // keeps three.
        if (const auto p = Stand::Pruefen(feld, gespeichert); p.Wert) b.Anzeige = p.Wert->Gekuerzt(2).Text(Zahlen::Dezimalzeichen());
        else b.Grund = p.Grund;
        break;
    }
    return b;
}

Boxwert Laden(const Stand& stand, const Feld& feld)
{
    const std::string text = stand.Text(feld.Sektion, feld.Schluessel);
    // Stand::Text's "?" for an absent key becomes an empty text, so an absent price shows the
    // reason "fehlt" and an absent label shows "?".
    return Anzeigen(feld, text == "?" ? std::string() : text);
}

Eingabepruefung EingabePruefen(const Feld& f, const std::string& text)
{
    switch (f.Art) {
    case Wertart::Schalter: return {std::string(text == "1" ? "1" : "0"), {}};
    // A label is cut to BezeichnungLaenge. A reference is taken as typed and is judged with its
    // row when saving (bezugFehlt).
    case Wertart::Bezeichnung: return {Preiskalkulation::Links(text, BezeichnungLaenge), {}};
    case Wertart::Bezug: return {text, {}};
    case Wertart::Zahl: break;
    }
    // The normal form of every typed number; the bounds are the field's, checked below with
    // the reason named.
    constexpr double alles = std::numeric_limits<double>::max();
    // Stringoperationen::EingabePruefen gives the number's normal form, or "x" when it cannot read
    // it. The widest bounds leave the field's bounds to Stand::Pruefen, whose refusal names them.
    const std::string normal = Stringoperationen::EingabePruefen(text, -alles, alles);
    if (normal == "x") return {std::nullopt, tr("ist keine Zahl")};
    if (const auto p = Stand::Pruefen(f, normal); !p.Zahl) return {std::nullopt, p.Grund};
    return {normal, {}};
}

std::string Ablehnung(const Feld& feld, const std::string& text, const std::string& grund)
{
    return Feldname(feld.Sektion, feld.Schluessel) + ": „" + text + "“ " + grund + ".";
}

std::optional<std::string> Speichertext(const Eingabe& e)
{
    // An untouched value is saved as loaded, without a new check; a changed one only if
    // EingabePruefen accepts it.
    if (e.Unveraendert()) return e.Geladen->Gespeichert;
    return EingabePruefen(e.feld, e.Text).Text;
}

namespace {

// "„m² Grundfl.“, „m² Frontfl.“ oder „m² Dachfl.“" in the language shown.
std::string bezugsauswahl()
{
    // With three texts this gives "„a“, „b“ oder „c“", each text translated and the translated
    // "oder" before the last.
    const auto& texte = Bezugstexte();
    std::string s;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (i > 0) s += i + 1 == texte.size() ? " " + Funktionen::Uebersetze("oder") + " " : std::string(", ");
        s += "„" + Funktionen::Uebersetze(texte[i]) + "“";
    }
    return s;
}

// The first row of the extras by area that would be priced without an area it knows: the index
// of its reference among the values to save, and the message. Only rows whose block and row
// switch are among the values count, and only where the save changes one of them or the
// reference: a row the user did not touch stays as the file holds it.
std::optional<Ergebnis> bezugFehlt(const std::vector<platform::ini::Entry>& werte, const std::vector<bool>& geaendert)
{
    // Gives -1 when the save holds no such key. werte is built one entry per input, so the index
    // also points at the input and ends up in the result.
    const auto index = [&](const std::string& schluessel) -> int {
        for (std::size_t i = 0; i < werte.size(); ++i)
            if (platform::ini::sameName(werte[i].section, Sektion::SonstigesVariabel) &&
                platform::ini::sameName(werte[i].key, schluessel))
                return int(i);
        return -1;
    };
    const auto an = [&](const std::string& schluessel) {
        const int i = index(schluessel);
        return i >= 0 && werte[std::size_t(i)].value == "1";
    };
    const auto neu = [&](int i) { return i >= 0 && geaendert[std::size_t(i)]; };
    if (!an("verwenden")) return std::nullopt;
    for (int n = 1; n <= Zeilen; ++n) {
        const int bezug = index(Stand::Zeilenschluessel("Bezug", n));
        if (bezug < 0 || !an(Stand::Zeilenschluessel("verwenden", n))) continue;
        // A row is judged only when the save changes its reference, the block switch or its own
        // switch. A bad reference the file already held and nobody touched does not stop the save.
        if (!neu(bezug) && !neu(index("verwenden")) && !neu(index(Stand::Zeilenschluessel("verwenden", n)))) continue;
        const std::string& text = werte[std::size_t(bezug)].value;
        if (BezugErkennen(text) != Bezug::Keiner) continue;
        const int b = index(Stand::Zeilenschluessel("Bezeichnung", n));
        const std::string name = b < 0 || werte[std::size_t(b)].value.empty() ? "?" : werte[std::size_t(b)].value;
        const auto tr = [](const char* t) { return Funktionen::Uebersetze(t); };
        const std::string was =
            text.empty() ? tr("hat keinen Bezug.") : tr("hat den unbekannten Bezug") + " „" + text + "“.";
        const std::string wasTun = tr("Bitte wählen Sie unter „pro“") + " " + bezugsauswahl() + ".";
        return Ergebnis{Ausgang::Ungueltig, "„" + name + "“ " + was + " " + wasTun, bezug};
    }
    return std::nullopt;
}

} // namespace

// Writes nothing unless every value passes. Each changed input is checked, and the first refused
// one returns Ungueltig with its message and index. Next the references are judged on the values
// as the file would hold them afterwards, and only then are the changed values written. With
// nothing changed it returns an empty result without writing; a failed write gives
// NichtGeschrieben with index -1.
Ergebnis Speichern(const std::string& datei, const std::vector<Eingabe>& eingaben)
{
    // Every value as the file holds it afterwards, and whether the save writes it.
    std::vector<platform::ini::Entry> werte;
    std::vector<bool> geaendert;
    werte.reserve(eingaben.size());
    for (std::size_t i = 0; i < eingaben.size(); ++i) {
        const Eingabe& e = eingaben[i];
        const bool neu = !e.Unveraendert();
        const Eingabepruefung p = neu ? EingabePruefen(e.feld, e.Text) : Eingabepruefung{e.Geladen->Gespeichert, {}};
        if (!p.Text) return {Ausgang::Ungueltig, Ablehnung(e.feld, e.Text, p.Grund), int(i)};
        werte.push_back({e.feld.Sektion, e.feld.Schluessel, *p.Text});
        geaendert.push_back(neu);
    }
    if (auto fehlt = bezugFehlt(werte, geaendert)) return *fehlt;
    std::vector<platform::ini::Entry> schreiben;
    for (std::size_t i = 0; i < werte.size(); ++i)
        if (geaendert[i]) schreiben.push_back(std::move(werte[i]));
    if (schreiben.empty()) return {};
    if (!platform::ini::writeValues(datei, schreiben))
        return {Ausgang::NichtGeschrieben, Profilsysteme::Schreibfehler(datei), -1};
    return {};
}

const std::array<std::string, 3>& Bezugstexte()
{
    // Their order matches the Bezug values in BezugErkennen: Grundflaeche, Frontflaeche,
    // Dachflaeche.
    static const std::array<std::string, 3> texte = {"m² Grundfl.", "m² Frontfl.", "m² Dachfl."};
    return texte;
}

// The German text is tried first. Otherwise language.ini is read anew on each call, and a
// non-empty translation of one of the three texts, in any language, matches. Empty or unknown text
// gives Keiner.
Bezug BezugErkennen(const std::string& text)
{
    static const Bezug art[] = {Bezug::Grundflaeche, Bezug::Frontflaeche, Bezug::Dachflaeche};
    const auto& deutsch = Bezugstexte();
    for (std::size_t i = 0; i < deutsch.size(); ++i)
        if (text == deutsch[i]) return art[i];
    // The translations: section = the German text, one key per language.
    const auto sprachen = platform::ini::readFile(T::ProgrammPfad + "standards/language.ini").sections();
    for (const auto& s : sprachen)
        for (std::size_t i = 0; i < deutsch.size(); ++i)
            if (platform::ini::sameName(s.name, deutsch[i]))
                for (const auto& [sprache, uebersetzung] : s.entries)
                    if (!uebersetzung.empty() && text == uebersetzung) return art[i];
    return Bezug::Keiner;
}

Bezugspruefung BezugPruefen(const std::string& gespeichert)
{
    // An absent value, empty or Stand's "?", is reported as missing rather than as an unknown
    // area.
    if (gespeichert.empty() || gespeichert == "?") return {std::nullopt, tr("fehlt")};
    const Bezug b = BezugErkennen(gespeichert);
    if (b == Bezug::Keiner) return {std::nullopt, "\"" + gespeichert + "\" " + tr("ist keine bekannte Fläche")};
    return {b, {}};
}

} // namespace Kalkulationsgrundlage
