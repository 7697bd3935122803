/*
 * Builds the dialog's box and list tables once, on first use, and answers lookups over them. Small
 * constructors fix each kind of box's unit, load behaviour and bounds, so each table row names
 * only what differs. Boxen and Listen are function-local statics. Standardreihenfolge sorts box
 * indices by Standardplatz, which keeps the order of the defaults apart from the order of "Weiter
 * >>". The material functions map list positions to rows of the texture tables in
 * TALVDeklarationen: with MitKein, position p is row p; without it, row p + 1. A stored name
 * outside the offered rows gets an entry of its own after them.
 */
#include "profiles/Querschnittstabellen.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/Modellgrenzen.h"
#include "platform/common/PathResolver.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

namespace Querschnitte {

namespace {

// Accessors of the conservatory's members; some live in its scene values.
#define MODELL(feld) [](CWintergarten& w) -> double& { return w.feld; }
// Captureless lambdas convert to the plain function pointer that Box::Feld holds; SZENE reaches
// one level deeper, into the scene values.
#define SZENE(feld) [](CWintergarten& w) -> double& { return w.Szenenwerte.feld; }
// The text variants return std::string& for Materialliste::Feld and serve only the material lists.
#define TEXT_MODELL(feld) [](CWintergarten& w) -> std::string& { return w.feld; }
#define TEXT_SZENE(feld) [](CWintergarten& w) -> std::string& { return w.Szenenwerte.feld; }

// Querschnitt is the default upper bound of every laenge and mass box; Aussen bounds the "davon
// außenliegend" boxes and the sash's defaults.
constexpr double Querschnitt = Modellgrenzen::QuerschnittMm;
constexpr double Aussen = Modellgrenzen::AussenanteilMm;

// A length box of a beam row: both purposes take 0 to `bis` mm.
Box laenge(const char* name, const char* bezeichnung, double& (*feld)(CWintergarten&), const char* schluessel,
           int platz, const char* start, double bis = Querschnitt)
{
    // Aggregate order: name, label, field, unit, load mode, start text, MinWeiter 0, MaxWeiter
    // bis, key, MinStandard 0, MaxStandard bis, place, not in the gutter frame; Querschnittsmass
    // keeps its default false. For example, Text29 gets 0 to Aussen for both purposes.
    return {name, bezeichnung, feld, Einheit::Millimeter, Ladeart::NurPositiv, start, 0, bis, schluessel, 0, bis, platz, false};
}

// The width or depth of a member's cross-section: more than 0 up to the largest cross-section.
Box mass(const char* name, const char* bezeichnung, double& (*feld)(CWintergarten&), const char* schluessel,
         int platz, const char* start)
{
    // mass always takes the default bound Querschnitt; no mass box passes its own.
    Box b = laenge(name, bezeichnung, feld, schluessel, platz, start);
    // The bounds stay 0 to Querschnitt, but the flag makes both checks refuse exactly 0.
    b.Querschnittsmass = true;
    return b;
}

// A number shown as the model holds it, always loaded.
Box wert(const char* name, const char* bezeichnung, double& (*feld)(CWintergarten&), const char* schluessel,
         int platz, double von, double bis)
{
    // No start text, since Ladeart::Immer writes the model value on every load. The same range
    // holds for both purposes, e.g. a transparency of 0.01 to 1.
    return {name, bezeichnung, feld, Einheit::WieGehalten, Ladeart::Immer, "", von, bis, schluessel, von, bis, platz, false};
}

// A box of the gutter frame.
Box rinne(const char* name, const char* bezeichnung, double& (*feld)(CWintergarten&), const char* schluessel,
          int platz, Ladeart laden, const char* start, double von, double bis)
{
    // Only gutter boxes set Rinnenrahmen. The caller picks the load mode, so the gutter offset
    // (Immer, -100 to 10000) can load a negative value, while the sizes (NurPositiv) keep their
    // start text "100".
    return {name, bezeichnung, feld, Einheit::Millimeter, laden, start, von, bis, schluessel, von, bis, platz, true};
}

} // namespace

const std::vector<Box>& Boxen()
{
    // The lambda runs once, on the first call; C++ makes that initialisation happen once even when
    // first calls overlap.
    static const std::vector<Box> boxen = [] {
        // The vector's order is the order of "Weiter >>"; the last int is the place among the
        // defaults. For example, the Pfosten boxes come 7th and 8th here but take places 18 and
        // 19.
        std::vector<Box> b = {
            mass("Text2", "Traufe: b", MODELL(Traufe_b), "Traufe_b", 0, "20"),
            mass("Text3", "Traufe: h", MODELL(Traufe_h), "Traufe_h", 1, "20"),
            mass("Text6", "Sprossen: b", MODELL(Fassaden_Sprossen_b), "Fassaden_Sprossen_b", 2, "10"),
            mass("Text5", "Sprossen: d", MODELL(Fassaden_Sprossen_h), "Fassaden_Sprossen_h", 3, "10"),
            mass("Text7", "Riegel: b", MODELL(Fassaden_Riegel_b), "Fassaden_Riegel_b", 4, "10"),
            mass("Text4", "Riegel: d", MODELL(Fassaden_Riegel_h), "Fassaden_Riegel_h", 5, "10"),
            mass("Text40", "Pfosten: b", MODELL(Fassaden_Pfosten_b), "Fassaden_Pfosten_b", 18, "10"),
            mass("Text39", "Pfosten: d", MODELL(Fassaden_Pfosten_h), "Fassaden_Pfosten_h", 19, "10"),
            mass("Text10", "Wandanschluß: b", MODELL(Wandanschluss_b), "Wandanschluss_b", 6, "20"),
            mass("Text8", "Wandanschluß: d", MODELL(Wandanschluss_h), "Wandanschluss_h", 7, "20"),
            mass("Text9", "Stützen: b", MODELL(Stuetzen_b), "Stuetzen_b", 8, "10"),
            mass("Text11", "Stützen: d", MODELL(Stuetzen_d), "Stuetzen_d", 9, "10"),
            mass("Text14", "Sparren: b", MODELL(DachSparren_b), "DachSparren_b", 10, "20"),
            mass("Text15", "Sparren: d", MODELL(DachSparren_h), "DachSparren_h", 11, "20"),
            mass("Text12", "Randsparren: b", MODELL(RandSparren_b), "RandSparren_b", 12, "20"),
            mass("Text13", "Randsparren: d", MODELL(RandSparren_h), "RandSparren_h", 13, "20"),
            mass("Text33", "Gratsparren: b", MODELL(GratSparren_b), "GratSparren_b", 14, "20"),
            mass("Text34", "Gratsparren: d", MODELL(GratSparren_h), "GratSparren_h", 15, "20"),
            mass("Text36", "Kehlsparren: b", MODELL(KehlSparren_b), "KehlSparren_b", 16, "20"),
            mass("Text37", "Kehlsparren: d", MODELL(KehlSparren_h), "KehlSparren_h", 17, "20"),
            // The roof transom's "d" box holds its depth, DachRiegel_b; its "b" box its width.
            mass("Text19", "Dachriegel: d", MODELL(DachRiegel_b), "DachRiegel_b", 24, "20"),
            mass("Text20", "Dachriegel: b", MODELL(DachRiegel_h), "DachRiegel_h", 25, "20"),
            laenge("Text48", "Flügelkonstruktion: a", MODELL(Ueberschlag), "Ueberschlag", 34, "200"),
            laenge("Text47", "Flügelkonstruktion: b", MODELL(Falztiefe), "Falztiefe", 35, "200"),
            mass("Text46", "Fensterrahmen: b", MODELL(Fassaden_Rahmen_b), "Fassaden_Rahmen_b", 20, "10"),
            mass("Text43", "Fensterrahmen: d", MODELL(Fassaden_Rahmen_d), "Fassaden_Rahmen_d", 21, "10"),
            mass("Text44", "Flügelrahmen: b", MODELL(Fassaden_Fluegelrahmen_b), "Fassaden_Fluegelrahmen_b", 22, "10"),
            mass("Text45", "Flügelrahmen: d", MODELL(Fassaden_Fluegelrahmen_d), "Fassaden_Fluegelrahmen_d", 23, "10"),
            laenge("Text29", "Dachriegel: davon außenliegend", MODELL(Aussen_DachRiegel), "Aussen_Dachriegel", 26, "200", Aussen),
            laenge("Text27", "Wandanschluß: davon außenliegend", MODELL(Aussen_Wandanschluss), "Aussen_Wandanschluss", 27, "200", Aussen),
            laenge("Text26", "Stützen: davon außenliegend", MODELL(Aussen_Stuetzen), "Aussen_Stuetzen", 28, "200", Aussen),
            laenge("Text28", "Sparren: davon außenliegend", MODELL(Aussen_Sparren), "Aussen_Sparren", 29, "200", Aussen),
            laenge("Text1", "Randsparren: davon außenliegend", MODELL(Aussen_Randsparren), "Aussen_Randsparren", 30, "200", Aussen),
            laenge("Text25", "Gratsparren: davon außenliegend", MODELL(Aussen_Gratsparren), "Aussen_Gratsparren", 31, "200", Aussen),
            laenge("Text35", "Kehlsparren: davon außenliegend", MODELL(Aussen_Kehlsparren), "Aussen_Kehlsparren", 32, "200", Aussen),
            laenge("Text24", "Traufe: davon außenliegend", MODELL(Aussen_Traufe), "Aussen_Traufe", 33, "200", Aussen),
            wert("Text16", "Glastönung Unterbauten: Transparenz", MODELL(GlasTransparenzUnten), "Glastransparenz_Unten", 36, 0.01, 1),
            wert("Text17", "Glastönung Dach: Transparenz", MODELL(GlasTransparenzDach), "Glastransparenz_Dach", 37, 0.01, 1),
            wert("Text18", "Mauersockel: Texturwiederholungen", MODELL(MauerTexturSkalierung), "MauerTexturSkalierung", 38, 0.01, 100),
            wert("Text30", "Balkonplatten: Texturwiederholungen", MODELL(BalkonTexturSkalierung), "BalkonTexturSkalierung", 39, 0.01, 100),
            // A gutter of no width, height or downpipe cannot be built; the defaults take the same.
            rinne("Text21", "Regenrinne: Breite", MODELL(Rinnenbreite), "Rinnenbreite", 40, Ladeart::NurPositiv, "100", 1, 1000),
            rinne("Text22", "Regenrinne: Höhe", MODELL(Rinnenhoehe), "Rinnenhoehe", 41, Ladeart::NurPositiv, "100", 1, 1000),
            rinne("Text23", "Regenrinne: Fallrohrdurchmesser", SZENE(FallrohrDurchmesser), "Fallrohrdurchmesser", 42,
                  Ladeart::NurPositiv, "100", 1, 1000),
            rinne("Text32", "Regenrinne: Rinne unterhalb Traufe", SZENE(RinnenVerschiebungNachUnten),
                  "RinnenVerschiebungNachUnten", 43, Ladeart::Immer, "32", -100, 10000),
        };
        // The sash's overlap and rebate depth: any length when applied, at most 1 m as defaults.
        for (auto& box : b)
            if (box.Name == "Text48" || box.Name == "Text47") box.MaxStandard = Aussen;
        // The returned vector, with the two raised MaxStandard values, is what the static holds;
        // MaxWeiter of Text48 and Text47 stays Querschnitt.
        return b;
    }();
    return boxen;
}

int BoxIndex(std::string_view name)
{
    const auto& b = Boxen();
    // The 44 control names are all different, so the first match is the only one.
    for (std::size_t i = 0; i < b.size(); ++i)
        if (b[i].Name == name) return int(i);
    return -1;
}

const std::vector<int>& Standardreihenfolge()
{
    static const std::vector<int> reihenfolge = [] {
        // Starts as 0..43, one index per box.
        std::vector<int> r(Boxen().size());
        std::iota(r.begin(), r.end(), 0);
        // The places 0..43 each occur once, so the sort's instability cannot reorder ties. r[k] is
        // the box whose place is k: r[18] is 6, the box Text40.
        std::sort(r.begin(), r.end(), [](int a, int b) { return Boxen()[a].Standardplatz < Boxen()[b].Standardplatz; });
        return r;
    }();
    return reihenfolge;
}

const std::vector<Materialliste>& Listen()
{
    using T = Texturtabelle;
    // Fields: control, preview, label, member, table, MitKein, Fussboden, Vorauswahl, key, place,
    // and a missing-texture mode defaulting to Ungemustert. The three outside lists have
    // Vorauswahl false, so they start with no selection. Places 0..11 each occur once.
    static const std::vector<Materialliste> listen = {
        {"Combo1", "Image1", "Rahmenkonstruktion innen", TEXT_SZENE(Material_Rahmen), T::Wintergarten, false, false, true, "Material_Rahmen", 0},
        {"Combo2", "Image2", "Unterbauten innen", TEXT_SZENE(Material_Fassade), T::Wintergarten, false, false, true, "Material_Fassade", 1},
        {"Combo3", "Image3", "Dachelemente innen", TEXT_SZENE(Material_DachHolz), T::Wintergarten, false, false, true, "Material_DachHolz", 2},
        {"Combo15", "Image7", "Rahmenkonstruktion außen", TEXT_SZENE(Material_RahmenAussen), T::Wintergarten, false, false, false, "Material_RahmenAussen", 3},
        {"Combo17", "Image9", "Unterbauten außen", TEXT_SZENE(Material_FassadeAussen), T::Wintergarten, false, false, false, "Material_FassadeAussen", 4},
        {"Combo16", "Image8", "Dachelemente außen", TEXT_SZENE(Material_DachHolzAussen), T::Wintergarten, false, false, false, "Material_DachHolzAussen", 5},
        {"Combo4", "Image4", "Fußboden", TEXT_SZENE(Material_Fussboden), T::Wintergarten, true, true, true, "Material_Fussboden", 8, Ohnetextur::NichtGezeichnet},
        {"Combo18", "Image10", "Mauersockel", TEXT_MODELL(Material_Wand), T::Mauerwerk, true, false, true, "Material_Wand", 9},
        {"Combo26", "Image13", "Balkonplatten", TEXT_MODELL(Material_Balkon), T::Mauerwerk, true, false, true, "Material_Balkon", 10, Ohnetextur::NichtGezeichnet},
        {"Combo5", "Image5", "Glastönung Dach", TEXT_SZENE(GlastexturDach), T::Wintergarten, true, false, true, "Material_Glas_Dach", 6},
        {"Combo6", "Image6", "Glastönung Unterbauten", TEXT_MODELL(GlasTexturUnten), T::Wintergarten, true, false, true, "Material_Glas_Unten", 7},
        {"Combo20", "Image11", "Regenrinne", TEXT_SZENE(Material_Rinne), T::Wintergarten, false, false, true, "Material_Rinne", 11},
    };
    return listen;
}

int ListenIndex(std::string_view name)
{
    const auto& l = Listen();
    // Linear scan; the control names are all different, so the first match is the only one.
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].Name == name) return int(i);
    return -1;
}

namespace {

// The rows of a texture table (row 0 is the empty text of no texture).
int tabellengroesse(Texturtabelle t)
{
    // The size counts row 0 as well, so at most size - 1 rows can be offered.
    return t == Texturtabelle::Mauerwerk ? int(TALVDeklarationen::MauerwerkTexturen.size())
                                         : int(TALVDeklarationen::WintergartenTexturen.size());
}

const std::array<std::string, 2>& zeileDerTabelle(Texturtabelle t, int zeile)
{
    // No range check here: callers pass rows from 0 to AngeboteneZeilen, which the clamp keeps
    // below the table's size.
    return t == Texturtabelle::Mauerwerk ? TALVDeklarationen::MauerwerkTexturen[std::size_t(zeile)]
                                         : TALVDeklarationen::WintergartenTexturen[std::size_t(zeile)];
}

} // namespace

int AngeboteneZeilen(const Materialliste& liste)
{
    using namespace TALVDeklarationen;
    // The Mauerwerk count comes first, then the floor's count for Fussboden lists, then the
    // general count.
    const int anzahl = liste.tabelle == Texturtabelle::Mauerwerk ? AnzahlMauerwerkTexturen
                       : liste.Fussboden                         ? AnzahlTexturenFB
                                                                 : AnzahlTexturen;
    // A configured count beyond the table is capped: with 31 rows including row 0, a count of 50
    // offers 30. A negative count offers none.
    return std::clamp(anzahl, 0, tabellengroesse(liste.tabelle) - 1);
}

bool NichtImKatalog(const Materialliste& liste, const std::string& material)
{
    // The empty text and "?" never count as foreign, so Vorauswahl handles them through its start
    // position.
    if (material.empty() || material == "?") return false;
    const int n = AngeboteneZeilen(liste);
    // Only rows 1..n are compared; row 0, the empty name, is never matched.
    for (int i = 1; i <= n; ++i)
        if (zeileDerTabelle(liste.tabelle, i)[0] == material) return false;
    return true;
}

// With MitKein and 5 offered rows, position 0 is "<kein>", 1 to 5 are the rows and 6 is the
// foreign entry; without MitKein the rows are 0 to 4 and the foreign entry is 5.
int Fremdposition(const Materialliste& liste) { return AngeboteneZeilen(liste) + (liste.MitKein ? 1 : 0); }

std::string FremdEintrag(const std::string& name)
{
    return name + " (" + Funktionen::Uebersetze("nicht im Katalog") + ")";
}

std::vector<std::string> Eintraege(const Materialliste& liste, const std::string& fremd)
{
    std::vector<std::string> e;
    const int n = AngeboteneZeilen(liste);
    // Room for "<kein>" and the foreign entry besides the n rows.
    e.reserve(std::size_t(n) + 2);
    if (liste.MitKein) e.push_back(Funktionen::Uebersetze("<kein>"));
    for (int i = 1; i <= n; ++i) e.push_back(zeileDerTabelle(liste.tabelle, i)[0]);
    // Appended last, so its index is Fremdposition whenever fremd is not empty.
    if (!fremd.empty()) e.push_back(FremdEintrag(fremd));
    return e;
}

int Vorauswahl(const Materialliste& liste, const std::string& material)
{
    if (NichtImKatalog(liste, material)) return Fremdposition(liste);
    const int n = AngeboteneZeilen(liste);
    // Position 0 exists only when there is "<kein>" or at least one row. A "?" that no row bears
    // leaves this start position unchanged.
    int position = liste.Vorauswahl && (liste.MitKein || n > 0) ? 0 : -1;
    if (material.empty()) return position; // no loaded row stands for "none"
    for (int i = 1; i <= n; ++i) // the later of two equal names wins
        if (zeileDerTabelle(liste.tabelle, i)[0] == material) position = liste.MitKein ? i : i - 1;
    return position;
}

std::optional<int> Zeile(const Materialliste& liste, int position)
{
    // Position -1 is allowed only without "<kein>", where it becomes row 0.
    if (position < -1 || (liste.MitKein && position < 0)) return std::nullopt;
    const int zeile = liste.MitKein ? position : position + 1;
    // Fremdposition always lies past the offered rows and so yields none here; Materialname tests
    // for it first.
    if (zeile > AngeboteneZeilen(liste)) return std::nullopt;
    return zeile;
}

std::optional<std::string> Materialname(const Materialliste& liste, int position, const std::string& fremd)
{
    // This check comes before Zeile because the foreign entry's position is past every offered
    // row.
    if (!fremd.empty() && position == Fremdposition(liste)) return fremd;
    const auto zeile = Zeile(liste, position);
    if (!zeile) return std::nullopt;
    // Column 0 holds the texture name; row 0 gives the empty text.
    return zeileDerTabelle(liste.tabelle, *zeile)[0];
}

std::string Vorschaudatei(const Materialliste& liste, int position)
{
    const auto zeile = Zeile(liste, position);
    // Row 0, reached by position 0 with "<kein>" or by -1 without it, has no preview.
    if (!zeile || *zeile <= 0) return {};
    const std::string& datei = zeileDerTabelle(liste.tabelle, *zeile)[1];
    if (datei.empty()) return {};
    // Masonry textures lie in a subfolder of the texture path; ".BMP" is appended to the stored
    // file name.
    const std::string ordner = liste.tabelle == Texturtabelle::Mauerwerk ? "Mauerwerk/" : "";
    const std::string pfad = platform::resolvePath(TALVDeklarationen::TexturPfad + ordner + datei + ".BMP");
    std::error_code fehler;
    // With the error_code overload, a failing check returns the empty text instead of throwing.
    return std::filesystem::is_regular_file(pfad, fehler) ? pfad : std::string();
}

} // namespace Querschnitte
