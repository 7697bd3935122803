#pragma once
// The segment generator for the online service: for every chosen model, side, roof pitch, front
// height and depth it rebuilds the program's conservatory as that one model, divides its
// facades into elements, saves the main 3D view's scene as "<code>.aco" in the target folder and
// reports one "case" line that maps the code to the model's size and its facade elements.
//
// It works on the program's one conservatory and the scene's main view (Szene().Preview1 with
// its mesh constructor), so a run replaces the user's conservatory: the caller asks first
// (Rueckmeldung::ModellVerwerfen). Nothing here shows a window; what a run has to say goes to
// a Rueckmeldung.
#include <cstdint>
#include <string>
#include <vector>

class CWintergarten;

namespace OnlineGenerator {

// --- the generator's tables ---------------------------------------------------------------------

// One box of a model list: its caption (untranslated), the segment model it builds and the
// two characters of the file code.
struct Modell {
    std::string Beschriftung;
    std::string Name;
    std::string Code;
};

// The models built on the side "links" (12) and on the side "rechts" (9), in the window's order.
const std::vector<Modell>& LinkeModelle();
const std::vector<Modell>& RechteModelle();
// The roof pitches (degrees), front heights and depths (millimetres) offered, as texts.
const std::vector<std::string>& Dachneigungen();
const std::vector<std::string>& Fronthoehen();
const std::vector<std::string>& Tiefen();

// The model of a caption on a side ("links" or "rechts"); nullptr when that list has none.
const Modell* ModellZu(const std::string& beschriftung, const std::string& seite);

// The file code: model code, first letter of the side, pitch, front height and depth, joined
// ("2_l1520003000").
std::string Dateicode(const Modell& modell, const std::string& seite, const std::string& neigung,
                      const std::string& hoehe, const std::string& tiefe);

// --- the values text ------------------------------------------------------------------------------

// A value as the line writes it: rounded to two decimals (halves to the even digit), in the
// current decimal kind, with no trailing zeros ("1,03", "1,7", "0").
std::string Zahl(double wert);

// One listed facade element.
struct Element {
    double X = 0, Y = 0, wz = 0, Breite = 0;
};
// "<first value>;<count, two digits at least>;" and "X;Y;wz;Breite;" for every element.
std::string Wertetext(double ersterWert, const std::vector<Element>& elemente);

// The line of one model, ending in CR LF:
//      case "<code>":  ergebnis="<values>"; break; \r\n
std::string Ausgabezeile(const std::string& code, const std::string& werte);

// --- building ---------------------------------------------------------------------------------------

// The facade elements of wg that the line lists: segments from the last to the first (from the
// first to the last on the side "rechts"), facades and their elements in order, every element
// wider than 0.1.
std::vector<Element> GelisteteElemente(const CWintergarten& wg, const std::string& seite);

// How many elements the division adds to a facade of that width: none up to 2 m, then one for
// every two metres (Nearest(width - 1) \ 2: one for 2.5 m and 3 m, two for 5 m).
std::int32_t ZusaetzlicheElemente(double fassadenbreite);

// What a run reports to whoever started it. Every method has a quiet default.
class Rueckmeldung {
public:
    virtual ~Rueckmeldung() = default;
    // Asked once, after the input was checked and before the first model replaces the user's
    // conservatory: false stops the run with nothing built.
    virtual bool ModellVerwerfen() { return true; }
    // One output line (with its CR LF) after its model was saved.
    virtual void Zeile(const std::string& zeile) { (void)zeile; }
    // After each model: the progress value and the maximum (the window repaints here).
    virtual void Fortschritt(std::int32_t wert, std::int32_t maximum) { (void)wert, (void)maximum; }
    // Asked after each model: true ends the run there (the window was closed).
    virtual bool Abgebrochen() { return false; }
    // A refused input or a failed save, in German.
    virtual void Meldung(const std::string& text) { (void)text; }
    // What the rebuild of a model said (a value out of its model's range, say): the model was
    // saved as far as it could be built and the run goes on; the window lists these at the end
    // instead of stopping at a message box for each.
    virtual void Warnung(const std::string& code, const std::string& text) { (void)code, (void)text; }
};

// The ticked boxes as texts, each list in window order, and the target folder as typed.
struct Auswahl {
    std::vector<std::string> Links, Rechts; // captions of the model lists
    std::vector<std::string> Neigungen, Hoehen, Tiefen;
    std::string Ordner;
};

// The progress maximum of a run: (left + right models) × pitches × heights × depths + 2.
std::int32_t Maximum(const Auswahl& auswahl);

// "" when the choice can be built: every text is one of the generator's tables, each list has a
// ticked box, the folder exists and takes files. Otherwise the German reason.
std::string Pruefen(const Auswahl& auswahl);

// Builds one model in the main view, divides its facades and returns its line (texts as in the
// window); "" with the German reason in *fehler when the model cannot be built.
std::string ModellBauen(const std::string& modell, const std::string& seite, const std::string& neigung,
                        const std::string& hoehe, const std::string& tiefe, std::string* fehler = nullptr);

// Builds, describes and saves one model (texts as in the window; the folder already checked).
// The line on success; on failure "" with the German reason in *fehler.
std::string ErzeugeOnlineSegment(const std::string& modell, const std::string& seite, const std::string& neigung,
                                 const std::string& hoehe, const std::string& tiefe, const std::string& ordner,
                                 std::string* fehler = nullptr);

// "Und LOS !!": checks the choice (a refusal is reported and builds nothing), asks
// ModellVerwerfen, then builds every left model, then every right model, each over pitches,
// heights and depths in that nesting. Stops at the first failed save (reported) and when
// Abgebrochen says so. The messages of the rebuilds go to Warnung while the run lasts. Returns
// the number of models saved.
std::int32_t Lauf(const Auswahl& auswahl, Rueckmeldung& rueckmeldung);

} // namespace OnlineGenerator
