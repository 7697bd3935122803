/*
 * Fills a conservatory model with the defaults from the settings file's section "Wintergarten",
 * driven by one table that pairs each key with the member it sets. Feld lets a table row name
 * either a member of CWintergarten itself or one of its Szenenwerte. WintergartenStandardsLaden
 * reads the keys in table order and converts each one in anwenden according to the row's type.
 * When that throws, it sets the row's missing-key value through fehlwert and collects the names of
 * the present values it refused. After all keys are read, a balcony texture scale of zero is
 * replaced.
 */
#include "model/FunktionenWintergartenStandards.h"

#include "core/Inilesen.h"
#include "core/Stringoperationen.h"
#include "core/Zahlen.h"
#include "model/CWintergarten.h"
#include "platform/common/TalvError.h"

#include <cmath>

#include <variant>
#include <vector>

namespace {

// A member of the model or of the model's scene values.
template <typename T>
class Feld {
public:
    Feld() = default;
    // Not explicit, so a plain member pointer written in the table converts to a Feld and from
    // there into the row's variant.
    Feld(T CWintergarten::*modell) : modell_(modell) {}
    Feld(T WintergartenSzenenwerte::*szene) : szene_(szene) {}
    // True when either pointer is set. A default-built Feld, such as a row's empty zweites, tests
    // false.
    explicit operator bool() const { return modell_ || szene_; }
    // The model member wins when set. The Feld must be set, so callers test it first, as anwenden
    // and fehlwert do for zweites.
    T& in(CWintergarten& wg) const { return modell_ ? wg.*modell_ : wg.Szenenwerte.*szene_; }

private:
    // Each constructor sets at most one of the two. Both null means there is no member.
    T CWintergarten::*modell_ = nullptr;
    T WintergartenSzenenwerte::*szene_ = nullptr;
};

using Zahl = Feld<double>;
using Ganz = Feld<std::int32_t>;
using Text = Feld<std::string>;
using Wahr = Feld<bool>;

// One key of the section: the member(s) it sets and what a missing key gives.
struct Zeile {
    // The key as the section spells it. It is also what the bounds callback is asked with and what
    // is returned when the value is refused.
    const char* key;
    // The alternative held picks the conversion in anwenden and the fallback in fehlwert: 0 for
    // numbers and integers, the text or "?" for texts, false for truth values.
    std::variant<Zahl, Ganz, Text, Wahr> member;
    Zahl zweites = {};          // "_in" keys also set the plain member
    const char* ersatz = nullptr; // texts: what "?" becomes (nullptr keeps "?")
};

// Built once on the first call. This order is the order in which keys are read and in which
// refused names are returned.
const std::vector<Zeile>& zeilen()
{
    using W = CWintergarten;
    using S = WintergartenSzenenwerte;
    // A row with an ersatz must write its empty zweites as {}. For example, WinterGartenBreite set
    // to 3.5 writes 3.5 to both breite_in and the scene's Breite.
    static const std::vector<Zeile> z = {
        {"Grundriss", &W::Grundriss},
        {"WinterGartenBreite", &W::breite_in, &S::Breite},
        {"WinterGartenLaenge", &W::laenge_in, &S::Laenge},
        {"WinterGartenHoehe", &S::Hoehe},
        {"WinterGartenRadius", &W::radius_in, &W::Radius},
        {"WinterGartenSegmentzahl", &W::segmentzahl},
        {"Dachart", &W::dachart},
        {"Dachart_l", &W::dachart_l},
        {"Dachart_r", &W::dachart_r},
        {"Dachhoehe", &W::dach_hoehe},
        {"DachBreiteAbwalmung", &W::dach_breite_abwalmung},
        {"DachSegmentzahl", &W::dach_segmentzahl},
        {"Elementzahl1", &W::ElementZahl1},
        {"Elementzahl2", &W::ElementZahl2},
        {"Elementzahl3", &W::ElementZahl3},
        {"Elementzahl4", &W::ElementZahl4},
        {"ElementzahlDach", &W::ElementzahlDach},
        {"Wandanschluss_b", &W::Wandanschluss_b},
        {"Wandanschluss_h", &W::Wandanschluss_h},
        {"DachRiegel_b", &W::DachRiegel_b},
        {"DachRiegel_h", &W::DachRiegel_h},
        {"Stuetzen_b", &W::Stuetzen_b},
        {"Stuetzen_d", &W::Stuetzen_d},
        {"Fassaden_Pfosten_b", &W::Fassaden_Pfosten_b},
        {"Fassaden_Pfosten_h", &W::Fassaden_Pfosten_h},
        {"Fassaden_Riegel_b", &W::Fassaden_Riegel_b},
        {"Fassaden_Riegel_h", &W::Fassaden_Riegel_h},
        {"Fassaden_Sprossen_b", &W::Fassaden_Sprossen_b},
        {"Fassaden_Sprossen_h", &W::Fassaden_Sprossen_h},
        {"Fassaden_Rahmen_b", &W::Fassaden_Rahmen_b},
        {"Fassaden_Rahmen_d", &W::Fassaden_Rahmen_d},
        {"Fassaden_FluegelRahmen_b", &W::Fassaden_Fluegelrahmen_b},
        {"Fassaden_FluegelRahmen_d", &W::Fassaden_Fluegelrahmen_d},
        {"Aussen_Dachriegel", &W::Aussen_DachRiegel},
        {"Aussen_Wandanschluss", &W::Aussen_Wandanschluss},
        {"Aussen_Stuetzen", &W::Aussen_Stuetzen},
        {"Aussen_Sparren", &W::Aussen_Sparren},
        {"Aussen_Randsparren", &W::Aussen_Randsparren},
        {"Aussen_Gratsparren", &W::Aussen_Gratsparren},
        {"Aussen_Kehlsparren", &W::Aussen_Kehlsparren},
        {"Aussen_Traufe", &W::Aussen_Traufe},
        {"Material_DachHolz", &S::Material_DachHolz},
        {"Material_Fassade", &S::Material_Fassade},
        {"Material_Rahmen", &S::Material_Rahmen},
        {"Material_DachHolzAussen", &S::Material_DachHolzAussen},
        {"Material_FassadeAussen", &S::Material_FassadeAussen},
        {"Material_RahmenAussen", &S::Material_RahmenAussen},
        {"Material_Fussboden", &S::Material_Fussboden},
        {"Material_Wand", &W::Material_Wand},
        {"Material_Balkon", &W::Material_Balkon, {}, "Putz"},
        {"Material_Rinne", &S::Material_Rinne},
        {"Traufe_b", &W::Traufe_b},
        {"Traufe_h", &W::Traufe_h},
        {"DachSparren_b", &W::DachSparren_b},
        {"DachSparren_h", &W::DachSparren_h},
        {"RandSparren_b", &W::RandSparren_b},
        {"RandSparren_h", &W::RandSparren_h},
        {"GratSparren_b", &W::GratSparren_b},
        {"GratSparren_h", &W::GratSparren_h},
        {"KehlSparren_b", &W::KehlSparren_b},
        {"KehlSparren_h", &W::KehlSparren_h},
        {"Ueberschlag", &W::Ueberschlag},
        {"Falztiefe", &W::Falztiefe},
        {"Material_Glas_Dach", &S::GlastexturDach, {}, ""},
        {"Material_Glas_Unten", &W::GlasTexturUnten, {}, ""},
        {"GlasTransparenz_Dach", &W::GlasTransparenzDach},
        {"GlasTransparenz_Unten", &W::GlasTransparenzUnten},
        {"MauerTexturSkalierung", &W::MauerTexturSkalierung},
        {"BalkonTexturSkalierung", &W::BalkonTexturSkalierung},
        {"Profilsystem", &W::Profilsystem, {}, ""},
        {"Profil_Traufe", &W::Profil_Traufe, {}, ""},
        {"Profil_Stuetze", &W::Profil_Stuetze, {}, ""},
        {"Profil_Sprosse", &W::Profil_Sprosse, {}, ""},
        {"Profil_Riegel", &W::Profil_Riegel, {}, ""},
        {"Profil_DachRiegel", &W::Profil_DachRiegel, {}, ""},
        {"Profil_Wandanschluss", &W::Profil_Wandanschluss, {}, ""},
        {"Profil_Sparren", &W::Profil_Sparren, {}, ""},
        {"Profil_Randsparren", &W::Profil_Randsparren, {}, ""},
        {"Profil_Gratsparren", &W::Profil_Gratsparren, {}, ""},
        {"Profil_Kehlsparren", &W::Profil_Kehlsparren, {}, ""},
        {"Profil_Pfosten", &W::Profil_Pfosten, {}, ""},
        {"Profil_Fensterrahmen", &W::Profil_Fensterrahmen, {}, ""},
        {"Profil_Fluegelrahmen", &W::Profil_Fluegelrahmen, {}, ""},
        {"Rinnenbreite", &W::Rinnenbreite},
        {"Rinnenhoehe", &W::Rinnenhoehe},
        {"Fallrohrdurchmesser", &S::FallrohrDurchmesser},
        {"RinnenVerschiebungNachUnten", &S::RinnenVerschiebungNachUnten},
        {"MitFallrohrL", &W::MitFallrohrL},
        {"MitFallrohrR", &W::MitFallrohrR},
        {"MitRinne", &W::MitRinne},
    };
    return z;
}

// Applies one key; a value that does not convert, or a number outside the key's bounds, throws
// and the caller keeps the key's missing-key value instead.
void anwenden(CWintergarten& wg, const Zeile& z, const std::string& wert, const Funktionen::Standardgrenzen& grenzen)
{
    if (auto m = std::get_if<Zahl>(&z.member)) {
        const double v = Stringoperationen::TextZuZahl(wert);
        // Bounds are asked only for number rows and only when a callback was given. An empty
        // std::function tests false, so the two-argument overload checks finiteness alone.
        const Modellgrenzen::Grenze* g = grenzen ? grenzen(z.key) : nullptr;
        // A non-finite number is refused even without bounds. A number outside its key's Grenze
        // throws before anything is written.
        if (!std::isfinite(v) || (g && !Modellgrenzen::Innerhalb(*g, v)))
            throw TalvError(TalvErrorNr::Allgemein, z.key, "WintergartenStandardsLaden");
        // Both members are written only after the checks pass, so a refused value leaves nothing
        // half set before fehlwert runs.
        m->in(wg) = v;
        if (z.zweites) z.zweites.in(wg) = v;
    } else if (auto m = std::get_if<Ganz>(&z.member)) {
        // Integer rows are not held to bounds or finiteness here; the number goes through
        // Zahlen::CLng.
        m->in(wg) = Zahlen::CLng(Stringoperationen::TextZuZahl(wert));
    } else if (auto m = std::get_if<Text>(&z.member)) {
        // Only a literal "?" is replaced, and only in rows with an ersatz. For example,
        // Material_Balkon "?" becomes "Putz", and a Profil key "?" becomes an empty text.
        m->in(wg) = (wert == "?" && z.ersatz) ? std::string(z.ersatz) : wert;
    } else if (auto m = std::get_if<Wahr>(&z.member)) {
        m->in(wg) = Zahlen::CBool(wert);
    }
}

// What a key gives when it is missing or its value does not convert.
void fehlwert(CWintergarten& wg, const Zeile& z)
{
    // Mirrors anwenden's dispatch. For a text row with an ersatz, the fallback equals what a "?"
    // value gives there.
    if (auto m = std::get_if<Zahl>(&z.member)) {
        m->in(wg) = 0;
        if (z.zweites) z.zweites.in(wg) = 0;
    } else if (auto m = std::get_if<Ganz>(&z.member)) {
        m->in(wg) = 0;
    } else if (auto m = std::get_if<Text>(&z.member)) {
        m->in(wg) = z.ersatz ? z.ersatz : "?";
    } else if (auto m = std::get_if<Wahr>(&z.member)) {
        m->in(wg) = false;
    }
}

} // namespace

namespace Funktionen {

std::vector<std::string> WintergartenStandardsLaden(CWintergarten& wg, const std::string& iniDatei)
{
    // An empty Standardgrenzen means no callback, so numbers only need to be finite.
    return WintergartenStandardsLaden(wg, iniDatei, {});
}

std::vector<std::string> WintergartenStandardsLaden(CWintergarten& wg, const std::string& iniDatei,
                                                    const Standardgrenzen& grenzen)
{
    // Names of keys whose present value was refused, in table order.
    std::vector<std::string> fehlerhaft;
    for (const Zeile& z : zeilen()) {
        const std::string wert = Inilesen::IniLesen(iniDatei, "Wintergarten", z.key);
        try {
            anwenden(wg, z, wert, grenzen);
        } catch (const std::exception&) {
            // One bad value must not leave every later default unset: this key alone falls back.
            // A key that is missing ("?", a truth value of an older file) is no bad value.
            fehlwert(wg, z);
            // A "?" that throws still gets its fallback but is not named. A refused text such as
            // "abc" for Dachhoehe is named, and Dachhoehe becomes 0.
            if (wert != "?") fehlerhaft.emplace_back(z.key);
        }
    }
    // A balcony texture scale of 0 (or none) would make the texture vanish.
    if (wg.BalkonTexturSkalierung == 0) wg.BalkonTexturSkalierung = 4;
    return fehlerhaft;
}

} // namespace Funktionen
