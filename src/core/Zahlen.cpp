#include "core/Zahlen.h"
#include "platform/common/Runden.h"

#include "platform/common/Programmzustand.h"
#include "platform/common/TalvError.h"

#include <QLocale>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace Zahlen {
namespace {

constexpr const char* kQuelle = "Zahlen";

// -1: follow the locale; otherwise the fixed DezimalArt.
std::atomic<int> g_festeArt{-1};
[[maybe_unused]] const bool festeArtAngemeldet = (Programmzustand::Anmelden([] { g_festeArt = -1; }), true);

bool istLeer(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool istZiffer(char c) { return c >= '0' && c <= '9'; }

std::size_t leerUeberspringen(std::string_view t, std::size_t pos)
{
    while (pos < t.size() && istLeer(t[pos])) ++pos;
    return pos;
}

// The longest number starting at pos: sign, digits with at most one separator (at least one
// digit), then an exponent only when it is complete. `cForm` receives it with "." and "e".
std::size_t zahlLesen(std::string_view t, std::size_t pos, char trenner, std::string& cForm)
{
    std::size_t i = pos;
    cForm.clear();
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') cForm += '-';
        ++i;
    }
    bool ziffern = false;
    while (i < t.size() && istZiffer(t[i])) { cForm += t[i++]; ziffern = true; }
    if (i < t.size() && t[i] == trenner) {
        cForm += '.';
        ++i;
        while (i < t.size() && istZiffer(t[i])) { cForm += t[i++]; ziffern = true; }
    }
    if (!ziffern) { cForm.clear(); return pos; }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) exp += t[j++];
        std::size_t ziffernAnfang = j;
        while (j < t.size() && istZiffer(t[j])) exp += t[j++];
        if (j > ziffernAnfang) { cForm += exp; i = j; }
    }
    return i;
}

// The "C" locale, whatever LC_NUMERIC the Qt application has set (from LANG: a German one writes
// and reads a comma in the C library's functions).
locale_t cLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// While it lives, the C library formats numbers on this thread in the "C" locale.
struct CFormat {
    locale_t vorher = uselocale(cLocale());
    CFormat() = default;
    CFormat(const CFormat&) = delete;
    CFormat& operator=(const CFormat&) = delete;
    ~CFormat() { uselocale(vorher); }
};

// strtod in the "C" locale.
double cStrtod(const std::string& cForm)
{
    errno = 0;
    return strtod_l(cForm.c_str(), nullptr, cLocale());
}

double cUmwandeln(const std::string& cForm, std::string_view original)
{
    const double v = cStrtod(cForm);
    if (std::isinf(v))
        throw TalvError(TalvErrorNr::Ueberlauf, "Überlauf: '" + std::string(original) + "'", kQuelle);
    return v;
}

[[noreturn]] void keineZahl(std::string_view text)
{
    throw TalvError(TalvErrorNr::Typunvertraeglich,
                    "Typen unverträglich: '" + std::string(text) + "' ist keine Zahl", kQuelle);
}

template <typename T>
T ganzzahl(double wert)
{
    double r = std::isfinite(wert) ? platform::rundeHalbZuGerade(wert) : wert;
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max())))
        throw TalvError(TalvErrorNr::Ueberlauf, "Überlauf", kQuelle);
    return static_cast<T>(r);
}

bool gleichOhneGross(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Adds 1 to a text of decimal digits.
void plusEins(std::string& ziffern)
{
    for (std::size_t i = ziffern.size(); i-- > 0;) {
        if (ziffern[i] != '9') { ++ziffern[i]; return; }
        ziffern[i] = '0';
    }
    ziffern.insert(ziffern.begin(), '1');
}

// |wert| * 10^nachkomma rounded half away from zero, as a text of digits, after taking the
// value to `stellen` significant digits.
std::string skalierteZiffern(double betrag, int nachkomma, int stellen)
{
    char puffer[64];
    {
        const CFormat c;
        std::snprintf(puffer, sizeof puffer, "%.*e", stellen - 1, betrag);
    }
    std::string mantisse;
    const char* p = puffer;
    for (; *p && *p != 'e'; ++p)
        if (istZiffer(*p)) mantisse += *p;
    int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;

    // The decimal point stands after exponent+1 digits of the mantissa.
    long behalten = static_cast<long>(exponent) + 1 + nachkomma;
    if (behalten < 0) return "0";
    std::string ergebnis;
    bool aufrunden = false;
    if (behalten >= static_cast<long>(mantisse.size())) {
        ergebnis = mantisse + std::string(behalten - mantisse.size(), '0');
    } else {
        ergebnis = mantisse.substr(0, behalten);
        aufrunden = mantisse[behalten] >= '5';
    }
    if (ergebnis.empty()) ergebnis = "0";
    if (aufrunden) plusEins(ergebnis);
    return ergebnis;
}

std::string tausenderGruppen(const std::string& ganz, char gruppe)
{
    std::string aus;
    for (std::size_t i = 0; i < ganz.size(); ++i) {
        if (i > 0 && (ganz.size() - i) % 3 == 0) aus += gruppe;
        aus += ganz[i];
    }
    return aus;
}

std::string kurzerText(double wert, int stellen)
{
    if (wert == 0.0) return "0";
    char puffer[40];
    {
        const CFormat c;
        std::snprintf(puffer, sizeof puffer, "%.*G", stellen, wert);
    }
    std::string text = puffer;
    std::replace(text.begin(), text.end(), '.', Dezimalzeichen());
    return text;
}

// gruppe: the thousands separator, '\0' for none.
std::string formatieren(double wert, int nachkomma, char trenner, int stellen, char gruppe)
{
    if (nachkomma < 0) nachkomma = 0;
    if (nachkomma > 30) nachkomma = 30;
    if (!std::isfinite(wert)) wert = 0.0;
    stellen = std::clamp(stellen, 1, 17);
    std::string ziffern = skalierteZiffern(std::fabs(wert), nachkomma, stellen);
    if (ziffern.size() < static_cast<std::size_t>(nachkomma) + 1)
        ziffern.insert(0, nachkomma + 1 - ziffern.size(), '0');
    bool null = ziffern.find_first_not_of('0') == std::string::npos;
    std::string ganz = ziffern.substr(0, ziffern.size() - nachkomma);
    std::string aus = (wert < 0 && !null) ? "-" : "";
    aus += gruppe ? tausenderGruppen(ganz, gruppe) : ganz;
    if (nachkomma > 0) {
        aus += trenner;
        aus += ziffern.substr(ziffern.size() - nachkomma);
    }
    return aus;
}

} // namespace

void SetzeDezimalArt(DezimalArt art) { g_festeArt = static_cast<int>(art); }

void DezimalArtVomSystem() { g_festeArt = -1; }

DezimalArt AktuelleDezimalArt()
{
    int fest = g_festeArt;
    if (fest >= 0) return static_cast<DezimalArt>(fest);
    return QLocale().decimalPoint() == QLatin1String(",") ? DezimalArt::Komma : DezimalArt::Punkt;
}

char Dezimalzeichen() { return AktuelleDezimalArt() == DezimalArt::Komma ? ',' : '.'; }

std::int32_t CLng(double wert) { return ganzzahl<std::int32_t>(wert); }

namespace {
// A number as whole hundredths: what lies below a hundredth is the noise of the arithmetic.
double hundertstel(double wert) { return std::nearbyint(wert * 100); }
} // namespace

// A whole number of hundredths is exact, so the halves (x.50) are met exactly and go away from
// zero. That is how amounts round, and a typed 1234,5 mm is stored and built as 1234,5 mm: no
// part of the model lies on an even millimetre, so there is nothing to favour even numbers for.
double GanzeEinheiten(double wert)
{
    const double h = hundertstel(wert);
    return std::copysign(std::floor((std::fabs(h) + 50) / 100), h);
}

double GanzeMillimeter(double meter) { return GanzeEinheiten(meter * 1000); }

std::int32_t Millimeter(double meter) { return CLng(GanzeMillimeter(meter)); }

// A whole number of hundredths divided by 100 is exact at the halves (x.50), so CLng meets them
// exactly and takes them to the even millimetre.
std::int32_t Masszahl(double meter) { return CLng(hundertstel(meter * 1000) / 100); }

double AufStellenGerundet(double wert, int nachkommastellen)
{
    if (!std::isfinite(wert)) return wert;
    const double skala = std::pow(10.0, nachkommastellen);
    // A whole number divided by a power of ten is the double nearest to the decimal; + 0.0 drops
    // the sign of a zero.
    return GanzeEinheiten(wert * skala) / skala + 0.0;
}

double Zehntelmillimeter(double mm) { return AufStellenGerundet(mm, 1); }

double Centbetrag(double betrag) { return AufStellenGerundet(betrag, 2); }

double Int(double wert) { return std::floor(wert); }

double Fix(double wert) { return std::trunc(wert); }

double Val(std::string_view text)
{
    std::string cForm;
    std::size_t anfang = leerUeberspringen(text, 0);
    if (zahlLesen(text, anfang, '.', cForm) == anfang) return 0.0;
    return cUmwandeln(cForm, text);
}

namespace {
// The whole text as one number in the locale's form, turned into the "C" form; false when it is
// none.
bool ganzAlsZahl(std::string_view text, std::string& cForm)
{
    const std::size_t anfang = leerUeberspringen(text, 0);
    const std::size_t ende = zahlLesen(text, anfang, Dezimalzeichen(), cForm);
    return ende != anfang && leerUeberspringen(text, ende) == text.size();
}
} // namespace

double CDbl(std::string_view text)
{
    std::string cForm;
    if (!ganzAlsZahl(text, cForm)) keineZahl(text);
    return cUmwandeln(cForm, text);
}

std::optional<double> AlsZahl(std::string_view text)
{
    std::string cForm;
    if (!ganzAlsZahl(text, cForm)) return std::nullopt;
    const double v = cStrtod(cForm);
    if (std::isinf(v)) return std::nullopt;
    return v;
}

namespace {
// True when ganz, digits with `gruppe` between them, groups thousands: a first group of one to
// three digits that does not begin with 0, then groups of exactly three.
bool tausenderGruppiert(std::string_view ganz, char gruppe)
{
    bool erste = true;
    for (std::size_t anfang = 0;;) {
        const std::size_t ende = std::min(ganz.find(gruppe, anfang), ganz.size());
        const std::string_view teil = ganz.substr(anfang, ende - anfang);
        if (!std::all_of(teil.begin(), teil.end(), istZiffer)) return false;
        if (erste ? (teil.empty() || teil.size() > 3 || teil[0] == '0') : teil.size() != 3) return false;
        if (ende == ganz.size()) return true;
        erste = false;
        anfang = ende + 1;
    }
}

// The digits and separators of a typed number in the normal form; none when they are ambiguous.
std::optional<std::string> mantisseNormal(std::string_view mantisse, char eigen, char fremd)
{
    const std::size_t komma = mantisse.find(eigen);
    if (komma != std::string_view::npos && mantisse.find(eigen, komma + 1) != std::string_view::npos) return std::nullopt;
    const std::string_view ganz = mantisse.substr(0, komma);
    const std::string_view bruch = komma == std::string_view::npos ? std::string_view() : mantisse.substr(komma);
    if (bruch.find(fremd) != std::string_view::npos) return std::nullopt;
    std::string aus(mantisse);
    const auto fremde = std::count(ganz.begin(), ganz.end(), fremd);
    if (fremde == 0) return aus;
    if (tausenderGruppiert(ganz, fremd)) {
        aus.erase(std::remove(aus.begin(), aus.end(), fremd), aus.end());
        return aus;
    }
    if (fremde > 1 || !bruch.empty()) return std::nullopt;
    std::replace(aus.begin(), aus.end(), fremd, eigen); // the other kind's decimal separator
    return aus;
}
} // namespace

std::optional<std::string> EingabeNormalform(std::string_view text)
{
    const char eigen = Dezimalzeichen();
    const char fremd = eigen == ',' ? '.' : ',';
    const std::size_t anfang = leerUeberspringen(text, 0);
    std::size_t ende = text.size();
    while (ende > anfang && istLeer(text[ende - 1])) --ende;
    const std::string_view t = text.substr(anfang, ende - anfang);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t m = i;
    while (m < t.size() && (istZiffer(t[m]) || t[m] == eigen || t[m] == fremd)) ++m;
    // An exponent goes only with the plain form: "1.000E2" is 1000E2 to a German reader who
    // groups thousands and 1E2 to one who reads a decimal point, so a number with an exponent
    // takes neither grouping nor the other kind's separator.
    const std::string_view ziffern = t.substr(i, m - i);
    if (m < t.size() && ziffern.find(fremd) != std::string_view::npos) return std::nullopt;
    const auto mantisse = mantisseNormal(ziffern, eigen, fremd);
    if (!mantisse) return std::nullopt;
    // Sign and exponent as typed; the conversion refuses whatever else follows.
    std::string aus = std::string(t.substr(0, i)) + *mantisse + std::string(t.substr(m));
    if (!AlsZahl(aus)) return std::nullopt;
    return aus;
}

bool CBool(std::string_view text)
{
    std::size_t a = leerUeberspringen(text, 0);
    std::size_t e = text.size();
    while (e > a && istLeer(text[e - 1])) --e;
    std::string_view wort = text.substr(a, e - a);
    if (gleichOhneGross(wort, "true") || gleichOhneGross(wort, "wahr")) return true;
    if (gleichOhneGross(wort, "false") || gleichOhneGross(wort, "falsch")) return false;
    return CDbl(text) != 0.0;
}

std::string FormatFest(double wert, int nachkommastellen, char trenner, int stellen)
{
    return formatieren(wert, nachkommastellen, trenner, stellen, '\0');
}

std::string FormatMuster(double wert, int nachkommastellen)
{
    return formatieren(wert, nachkommastellen, Dezimalzeichen(), 15, '\0');
}

std::string FormatMuster(float wert, int nachkommastellen)
{
    return formatieren(wert, nachkommastellen, Dezimalzeichen(), 7, '\0');
}

std::string ZahlAlsText(double wert) { return kurzerText(wert, 15); }

std::string ZahlAlsText(float wert) { return kurzerText(wert, 7); }

std::string FormatDeutsch(double wert, int nachkommastellen)
{
    return formatieren(wert, nachkommastellen, ',', 15, '.');
}

std::string FormatBetrag(double wert)
{
    const char komma = Dezimalzeichen();
    return formatieren(wert, 2, komma, 15, komma == ',' ? '.' : ',');
}

} // namespace Zahlen
