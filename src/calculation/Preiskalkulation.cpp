#include "calculation/Preiskalkulation.h"

#include "calculation/Dezimalzahl.h"
#include "calculation/Kalkulationsgrundlage.h"
#include "calculation/Mengenermittlung.h"
#include "calculation/Segmentcodes.h"
#include "core/Angebotstabellen.h"
#include "core/Datenbankzahl.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "profiles/Profilsysteme.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>

namespace Preiskalkulation {

namespace {

namespace S = Kalkulationsgrundlage::Sektion;
using Kalkulationsgrundlage::Stand;

const std::string Zeilenende = "\r\n";

std::size_t zeichen(const std::string& s)
{
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string leer(std::size_t n) { return std::string(n, ' '); }

std::string leerBis(std::size_t n, const std::string& s) { return leer(n > zeichen(s) ? n - zeichen(s) : 0); }

std::string T(const std::string& s) { return Funktionen::Uebersetze(s); }
// A moment between two steps of the run (a segment, a window position, a line of the parts list),
// where the long work it is part of (a print) lets its window answer: the run reads the model
// throughout, which nothing changes meanwhile, as the work takes no input. A clock reading when
// no window answers.
void takt() { ModellUmgebung::Aktuell().FortschrittAktualisieren(); }
// The general text of a number (0.06 m × 1000 gives "60").
std::string N(double x) { return Zahlen::ZahlAlsText(x); }
// A window's width or height in whole millimetres as its dimension lines state it (a half to the
// even neighbour), so the offer's text reads a window as its pictures and dialogs do.
std::string fenstermass(double mm) { return std::to_string(Zahlen::Masszahl(mm / 1000)); }
std::string quelle(const std::string& sektion, const std::string& schluessel) { return sektion + "/" + schluessel; }
// The widest line of the report's columns: the sums end there, and running text is broken to it
// so that the calculation window and the printed offer show it whole.
constexpr std::size_t Zeilenbreite = 67;
std::string umgebrochen(const std::string& text)
{
    std::string aus;
    for (const auto& zeile : Stringoperationen::Umbrechen(text, Zeilenbreite)) aus += zeile + Zeilenende;
    return aus;
}
// A file named to the reader: by its name, not by where it lies on this machine.
std::string dateiname(const std::string& pfad) { return std::filesystem::path(pfad).filename().string(); }

// A segment's floor as the calculation prices it: its outline measured in the segment's own
// frame (from its first corner, along its first side: the wall line of the models), each corner
// to the whole millimetres its sizes show (Zahlen::Millimeter), and the area exactly from them (a
// multiple of half a square millimetre, which a double holds exactly). Corners taken where the
// chain placed them would round the sizes by where the segment lies: of two segments of 1234,5 mm
// side by side the second would price 1234 mm, and a chain would price apart from its mirror image.
double grundflaeche(const CSegment& s)
{
    const std::int32_t n = std::min(s.AnzFussbodenPunkte, s.getPunktCount());
    if (n < 3) return 0;
    const double x0 = s.getPunktX(1), y0 = s.getPunktY(1);
    double rx = 0, ry = 0, l = 0; // the direction of the first side with a length
    for (std::int32_t i = 2; i <= n && !(l > 0); ++i) {
        rx = s.getPunktX(i) - x0, ry = s.getPunktY(i) - y0;
        l = std::hypot(rx, ry);
    }
    if (!(l > 0)) return 0;
    rx /= l, ry /= l;
    const auto u = [&](std::int32_t i) { return Zahlen::GanzeMillimeter((s.getPunktX(i) - x0) * rx + (s.getPunktY(i) - y0) * ry); };
    const auto v = [&](std::int32_t i) { return Zahlen::GanzeMillimeter((s.getPunktY(i) - y0) * rx - (s.getPunktX(i) - x0) * ry); };
    double doppelt = 0; // twice the area in mm²
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t j = i % n + 1;
        doppelt += u(i) * v(j) - u(j) * v(i);
    }
    return std::fabs(doppelt) / 2 / 1e6;
}

using Cent = std::int64_t;
using Wert = std::optional<Dezimalzahl>;

// A figure printed beside an amount, and the exact number its text stands for: the amount is
// reckoned from what the reader sees, never from the unrounded value behind it.
struct Figur {
    std::string Text;
    Wert wert;
    double Zahl = 0; // the value before it was printed
};
Figur figur(std::string text, double zahl)
{
    auto w = Dezimalzahl::AusText(text);
    return {std::move(text), w, zahl};
}
Figur stueckzahl(std::int32_t n) { return figur(std::to_string(n), n); }
// A quantity as its line shows and prices it (three decimals).
Figur menge(double x, Einheit e) { return {A(x, e), Menge(x, e), x}; }
// A figure that is exactly this decimal, printed with every decimal it has and at least two (a
// factor 1,125): what the line prints is what it is reckoned with.
Figur zahlfigur(const std::optional<Dezimalzahl>& d, double zahl)
{
    if (!d) return {Zahlen::FormatMuster(zahl, 2), std::nullopt, zahl};
    const Dezimalzahl g = d->Gekuerzt(2);
    return {g.Text(Zahlen::Dezimalzeichen()), g, zahl};
}
// A price from outside the settings (a position's, a profile's per metre): the decimal of its 15
// significant digits, as the program reads every double, with all of its decimals.
Figur satz(double x)
{
    return zahlfigur(std::isfinite(x) ? Dezimalzahl::AusText(Zahlen::FormatFest(x, 15, '.', 15)) : std::nullopt, x);
}
Wert mal(const Wert& a, const Wert& b) { return a && b ? a->mal(*b) : std::nullopt; }
Wert plus(const Wert& a, const Wert& b) { return a && b ? a->plus(*b) : std::nullopt; }
const Wert Prozent = Dezimalzahl::AusText("0.01");

// One run: the snapshot of the settings, the report and the running sums.
class Lauf {
public:
    Lauf(const CWintergarten& wg, const Quellen& q)
        : wg_(wg), q_(q), einst_(Stand::Lesen(q.Einstellungsdatei)), euro_(T("€"))
    {
    }

    Kalkulationsbericht ausfuehren()
    {
        system_ = Mengenermittlung::SystemdateiFinden(q_.Profilindex, wg_.Profilsystem);
        takt();
        segmente();
        positionen();
        stueckliste();
        profile();
        takt();
        volumen();
        glas(S::GlasDach, "Glasfläche des Dachs:", GetGesamtDachflaeche(wg_));
        glas(S::GlasUnten, "Glasfläche der Unterbauten:", GetGesamtFrontflaeche(wg_));
        klappen();
        montage();
        sonstigesFix();
        sonstigesVariabel();
        aufschlaege();
        summen();
        lueckenNennen();
        return std::move(b_);
    }

private:
    const CWintergarten& wg_;
    const Quellen& q_;
    Stand einst_;
    std::string euro_;
    Kalkulationsbericht b_;
    Mengenermittlung::Systemfund system_;
    // The sum of the amounts printed so far: each within what an amount can hold, so that some
    // thousands of them cannot overflow it.
    Cent netto_ = 0;
    static constexpr Cent NettoGrenze = Cent(1) << 60;
    std::size_t zeilenanfang_ = 0, betragszeile_ = 0; // the first piece of the current line, of the last amount's
    bool zeileZuEnde_ = true;
    int absatz_ = 0; // the last group of pieces kept together
    // The first piece of the last run of headings and the piece after it (none: past every piece).
    std::size_t kopf_ = SIZE_MAX, kopfEnde_ = SIZE_MAX;
    std::int32_t felder_ = 0;
    std::int32_t dachbauteile_ = 0;
    double volumenDach_ = 0, volumenUnterbau_ = 0;
    using Luecken = std::vector<Preisluecke>;

    bool an(const std::string& sektion) const { return einst_.Schalter(sektion, "verwenden"); }
    double zahl(const std::string& sektion, const std::string& schluessel) const { return einst_.Zahl(sektion, schluessel); }
    // A number of the settings a price is reckoned from, as its line prints it; one that is missing,
    // no number or outside the bounds the settings dialog allows is none, and joins fehlt.
    std::optional<Figur> wert(const std::string& sektion, const std::string& schluessel, Luecken& fehlt) const
    {
        const auto p = einst_.Pruefen(sektion, schluessel);
        if (p.Zahl) return zahlfigur(p.Wert, *p.Zahl);
        fehlt.push_back({Preisluecke::Art::Einstellung, Kalkulationsgrundlage::Feldname(sektion, schluessel) + " " + p.Grund});
        return std::nullopt;
    }
    std::optional<Figur> faktor(const std::string& sektion, Luecken& fehlt) const { return wert(sektion, "Faktor", fehlt); }
    // A line's unit price and its block's factor; where either (or anything already in fehlt) is
    // not valid, none, and the line ends in "ohne Preis" in the column E(n, …) would fill.
    struct PreisUndFaktor {
        Figur ep, f;
    };
    std::optional<PreisUndFaktor> preisUndFaktor(const std::string& sektion, const std::string& schluessel, std::size_t n,
                                                 Luecken fehlt = {})
    {
        const auto ep = wert(sektion, schluessel, fehlt);
        const auto f = faktor(sektion, fehlt);
        if (!fehlt.empty()) {
            ohnePreis(n, std::move(fehlt));
            return std::nullopt;
        }
        return PreisUndFaktor{*ep, *f};
    }
    void text(const std::string& s, bool fett = false)
    {
        if (zeileZuEnde_) zeilenanfang_ = b_.Stuecke.size();
        b_.AddText(s, fett);
        zeileZuEnde_ = s.ends_with(Zeilenende);
        // A heading never ends a page: it stays with the line after it.
        if (zeileZuEnde_ && zeilenanfang_ == kopfEnde_) zusammenhalten(kopf_);
    }
    // The pieces from the one at ab to the last stay on one page, as one paragraph; with the
    // headings just above them, which stay with their first line and whatever it is kept with.
    void zusammenhalten(std::size_t ab)
    {
        if (ab == kopfEnde_) ab = kopf_;
        ++absatz_;
        for (std::size_t i = ab; i < b_.Stuecke.size(); ++i) b_.Stuecke[i].Absatz = absatz_;
    }
    // A heading right below another joins its run: the run stays with the first line after it.
    void ueberschrift(const std::string& s)
    {
        if (kopfEnde_ != b_.Stuecke.size()) kopf_ = b_.Stuecke.size();
        text(T(s) + Zeilenende, true);
        kopfEnde_ = b_.Stuecke.size();
    }
    std::string E(std::size_t n, Cent betrag) const { return R(n, Geld(betrag)) + " " + euro_; }
    // The reckoning of the amount above it, from the figures as printed; it stays on the page of
    // its amount's line.
    void rechnung(const std::string& s)
    {
        text(leer(6) + s + Zeilenende);
        zusammenhalten(betragszeile_);
    }
    // The amount of a line, reckoned exactly from its printed figures and rounded to the cent once:
    // printed where E(n, …) puts it and summed into the net. Where a figure has no number or the
    // amount is past what an amount can hold, it is not to be reckoned: the line says "ohne Preis",
    // nothing is summed and the sums name it. Every block's amounts take this one path.
    std::optional<Cent> betrag(std::size_t n, int block, const std::string& posten, const Wert& roh,
                               std::vector<std::string> quellen)
    {
        const auto p = roh ? roh->InCent() : std::nullopt;
        if (!p) {
            unberechenbar(n, posten);
            return std::nullopt;
        }
        betragszeile_ = zeileZuEnde_ ? b_.Stuecke.size() : zeilenanfang_;
        netto_ = std::clamp<Cent>(netto_ + *p, -NettoGrenze, NettoGrenze);
        b_.Preise.push_back({block, posten, double(*p) / 100, std::move(quellen)});
        text(E(n, *p) + Zeilenende);
        return p;
    }
    // An amount that is not known: bold in the amount column E(n, …) would fill, never summed as
    // 0, and named again under the sums.
    void ohnePreisZeigen(std::size_t n) { text(R(n + 2, T("ohne Preis")) + Zeilenende, true); }
    void ohnePreis(std::size_t n, Preisluecke luecke) { ohnePreis(n, Luecken{std::move(luecke)}); }
    void ohnePreis(std::size_t n, Luecken luecken)
    {
        for (auto& l : luecken) b_.Luecken.push_back(std::move(l));
        ohnePreisZeigen(n);
    }
    // A line whose figures are valid but whose amount cannot be reckoned or held.
    void unberechenbar(std::size_t n, const std::string& posten) { ohnePreis(n, {Preisluecke::Art::Menge, posten}); }
    bool systemDa() const { return system_.stand == Mengenermittlung::Systemfund::Stand::Gefunden; }
    // Where the system's file is wanted but missing: "ohne Preis", and the system named once under
    // the sums however many lines lack it.
    void ohneSystemZeigen(std::size_t n)
    {
        const auto art = system_.stand == Mengenermittlung::Systemfund::Stand::DateiFehlt ? Preisluecke::Art::Profildatei
                                                                                          : Preisluecke::Art::Profilsystem;
        if (std::none_of(b_.Luecken.begin(), b_.Luecken.end(), [&](const Preisluecke& l) { return l.art == art; }))
            b_.Luecken.push_back({art, wg_.Profilsystem});
        ohnePreisZeigen(n);
    }

    void segmente()
    {
        if (!an(S::Segmentpreise)) return;
        ueberschrift("Segmente:");
        for (const auto& s : wg_.Segmente) {
            takt();
            if (Segmentcodes::Ausgeschlossen(s->Bezeichnung)) continue;
            const std::string wo = T(s->wo);
            text("  " + L(15, T(s->Bezeichnung)) + wo + ": " + leerBis(7, wo));
            const Figur flaeche = menge(grundflaeche(*s), Einheit::Quadratmeter);
            text(R(6, flaeche.Text) + " m²");
            const auto* modell = Segmentcodes::Suchen(s->Bezeichnung);
            if (!modell) {
                ohnePreis(30, {Preisluecke::Art::Segment, T(s->Bezeichnung)});
                continue;
            }
            const auto fixS = Segmentcodes::FixSchluessel(*modell), variS = Segmentcodes::VariSchluessel(*modell);
            Luecken fehlt;
            const auto fix = wert(S::Segmentpreise, fixS, fehlt), vari = wert(S::Segmentpreise, variS, fehlt);
            const auto f = faktor(S::Segmentpreise, fehlt);
            if (!fehlt.empty()) {
                ohnePreis(30, std::move(fehlt));
                continue;
            }
            // The amount ends in the column of every other amount.
            if (!betrag(30, 1, T(s->Bezeichnung), mal(plus(fix->wert, mal(flaeche.wert, vari->wert)), f->wert),
                        {quelle(S::Segmentpreise, "Faktor"), quelle(S::Segmentpreise, fixS), quelle(S::Segmentpreise, variS)}))
                continue;
            rechnung("(" + fix->Text + " " + euro_ + " + " + flaeche.Text + " m² × " + vari->Text + " " + euro_ + "/m²) × " + f->Text);
        }
    }

    void positionen()
    {
        const bool mitZeilen = an(S::Unterbauten);
        if (mitZeilen) ueberschrift("Unterbauten:");
        Luecken faktorFehlt;
        const auto f = mitZeilen ? faktor(S::Unterbauten, faktorFehlt) : std::nullopt;
        static const Positionszeile keine;
        for (const auto& s : wg_.Segmente)
            for (const auto& fassade : s->Fassaden)
                for (const auto& e : fassade->Fassadenelemente) {
                    takt();
                    if (e->ID_Position <= 0) continue;
                    // The fields count for the assembly time whether the positions are priced or not.
                    felder_ += e->AnzFelder;
                    if (!mitZeilen) continue;
                    const auto it = q_.positionen.find(e->ID_Position);
                    const Positionszeile& z = it == q_.positionen.end() ? keine : it->second;
                    // The name wraps within its column, its first line beside the sizes and the
                    // amount, the rest beneath them and above the line's reckoning.
                    const auto name = Stringoperationen::Umbrechen(z.BezeichnungPrint, 37);
                    text("  " + L(38, name.front()));
                    text(R(5, fenstermass(z.AussenmassRahmenBreite)) + " x" + R(5, fenstermass(z.AussenmassRahmenhoehe)) + " mm");
                    const std::string gerechnet = positionsbetrag(z, e->ID_Position, f, faktorFehlt);
                    for (std::size_t i = 1; i < name.size(); ++i) text("  " + name[i] + Zeilenende);
                    if (!gerechnet.empty()) rechnung(gerechnet);
                }
    }

    // The amount column of a position's line: its price, or "ohne Preis" where a figure is missing.
    // Gives the line's reckoning from its printed figures, empty where nothing was priced.
    std::string positionsbetrag(const Positionszeile& z, std::int32_t id, const std::optional<Figur>& f,
                                const Luecken& faktorFehlt)
    {
        // A window its price table refused: the note under the sums names it whole, or by its
        // number where the offer has no row for it.
        if (!z.PreisVorhanden) {
            ohnePreis(10, {Preisluecke::Art::Position,
                           z.BezeichnungPrint.empty() ? T("Position") + " " + std::to_string(id) : z.BezeichnungPrint});
            return {};
        }
        if (!f) {
            ohnePreis(10, faktorFehlt);
            return {};
        }
        // A position's price is an amount: to the cent, also where an older offer stored it with
        // the noise of its products.
        const Figur gp = satz(Zahlen::Centbetrag(z.GPinklZubehoer));
        if (!betrag(10, 2, z.BezeichnungPrint, mal(gp.wert, f->wert),
                    {quelle(S::Unterbauten, "Faktor"), q_.Positionstabelle + " ID " + std::to_string(id) + " GPinklZubehoer"}))
            return {};
        return gp.Text + " " + euro_ + " × " + f->Text;
    }

    void stueckliste()
    {
        const auto liste = Mengenermittlung::StuecklisteBilden(wg_);
        dachbauteile_ = liste.Dachbauteile;
        const bool zeilen = an(S::Profil);
        if (zeilen) ueberschrift("Stückliste Bauteile:");
        double erster = 0, zweiter = 0;
        bool querschnitt = false;
        for (const auto& e : liste.Eintraege) {
            takt();
            b_.Stueckliste.push_back({e->Art, e->GenaueLaenge(), e->Anzahl});
            const auto* art = Mengenermittlung::ArtSuchen(e->Art);
            // A kind outside the table has no cross-section of its own: its line shows none.
            querschnitt = art != nullptr;
            if (art) erster = wg_.*art->Erster, zweiter = wg_.*art->Zweiter;
            if (!zeilen || !Mengenermittlung::Listenzeile(e->Art)) continue;
            const std::string masse = querschnitt ? R(8, N(erster * 1000)) + " x" + R(5, N(zweiter * 1000)) + " mm"
                                                  : leer(8 + 2 + 5 + 3);
            text("  " + L(23, T(Teilart::Bezeichnung(e->Art))) + R(6, A(e->GenaueLaenge(), Einheit::Meter)) + " " + T("lfd.m") + masse +
                 R(6, std::to_string(e->Anzahl)) + " " + T("Stück") + Zeilenende);
        }
    }

    // The running metres of the system's profiles, priced; the volumes for the next block. Without
    // the system's file neither is known: the block says so instead of summing nothing.
    void profile()
    {
        const bool mitPreis = an(S::Profil);
        if (mitPreis) ueberschrift("Profile (aufaddiert):");
        if (!systemDa()) {
            if (!mitPreis) return;
            const bool dateiFehlt = system_.stand == Mengenermittlung::Systemfund::Stand::DateiFehlt;
            const std::string name = "\"" + wg_.Profilsystem + "\"";
            text("  " + L(53, dateiFehlt ? T("Datei des Profilsystems") + " " + name + " " + T("fehlt")
                                         : T("Profilsystem") + " " + name + " " + T("nicht in der Liste")),
                 true);
            ohneSystemZeigen(10);
            return;
        }
        const auto summen = Mengenermittlung::ProfileAufaddieren(wg_, system_.Inhalt, Mengenermittlung::Laengen(wg_));
        volumenDach_ = summen.VolumenDach, volumenUnterbau_ = summen.VolumenUnterbau;
        if (!mitPreis) return;
        Luecken faktorFehlt;
        const auto f = faktor(S::Profil, faktorFehlt);
        for (std::size_t g = 0; g < summen.Profile.size(); ++g) {
            const auto& s = summen.Profile[g];
            if (s.Summe <= 0) continue;
            const Figur laenge = menge(s.Summe, Einheit::Meter);
            text("  " + L(20, s.profil.Name) + R(9, laenge.Text) + " " + T("lfd.m") + R(8, N(s.profil.Breite * 1000)) +
                 " x" + R(5, N(s.profil.Hoehe * 1000)) + " mm");
            // A price never entered reads as 0 (the editor shows it as 0,00), one that is no
            // number, below 0 or not finite is none either.
            if (!(s.profil.PreisIstZahl && s.profil.PreisNettoLfdm > 0 && std::isfinite(s.profil.PreisNettoLfdm))) {
                ohnePreis(10, {Preisluecke::Art::Profilpreis, s.profil.Name});
                continue;
            }
            if (!f) {
                ohnePreis(10, faktorFehlt);
                continue;
            }
            const Figur ep = satz(s.profil.PreisNettoLfdm);
            if (!betrag(10, 4, s.profil.Name, mal(mal(laenge.wert, ep.wert), f->wert),
                        {quelle(S::Profil, "Faktor"), system_.Datei + " [" + std::to_string(g + 1) + "] PreisNettoLfdm"}))
                continue;
            rechnung(laenge.Text + " " + T("lfd.m") + " × " + ep.Text + " " + euro_ + "/" + T("lfd.m") + " × " + f->Text);
        }
        // A profile the file does not hold has neither cross-section nor price there; a kind whose
        // member names no profile has none at all.
        const auto ohne = [&](const Mengenermittlung::Profilsumme& s, Preisluecke luecke) {
            text("  " + L(20, luecke.Name) + R(9, A(s.Summe, Einheit::Meter)) + " " + T("lfd.m") + leer(8 + 2 + 5 + 3));
            ohnePreis(10, std::move(luecke));
        };
        for (const auto& s : summen.NichtInDatei) ohne(s, {Preisluecke::Art::Profilfehlt, s.profil.Name});
        // A kind is named as the parts list names it.
        for (const auto& s : summen.OhneName) ohne(s, {Preisluecke::Art::Profilname, T(Teilart::Bezeichnung(s.profil.Name))});
    }

    void volumen()
    {
        if (!an(S::Holzvolumen)) return;
        ueberschrift("Volumen Konstruktionsmaterial:");
        auto zeile = [&](const char* schluessel, const char* name, std::size_t breite, double vol) {
            Luecken fehlt;
            const auto ep = wert(S::Holzvolumen, schluessel, fehlt);
            // A unit price of 0 leaves the line out; one that is not valid is said to be missing.
            if (ep && !(ep->Zahl > 0)) return;
            const auto f = faktor(S::Holzvolumen, fehlt);
            const Figur v = menge(vol, Einheit::Kubikmeter);
            text("  " + T(name) + R(breite, v.Text) + " m³");
            // The volumes come from the profile system's file; the note under the sums names it.
            if (!systemDa()) {
                ohneSystemZeigen(31);
                return;
            }
            if (!fehlt.empty()) {
                ohnePreis(31, std::move(fehlt));
                return;
            }
            if (!betrag(31, 5, T(name), mal(mal(v.wert, ep->wert), f->wert),
                        {quelle(S::Holzvolumen, schluessel), quelle(S::Holzvolumen, "Faktor")}))
                return;
            rechnung(v.Text + " m³ × " + ep->Text + " " + euro_ + "/m³ × " + f->Text);
        };
        zeile("EinheitspreisDach", "Dach:", 24, volumenDach_);
        zeile("EinheitspreisUnterbau", "Unterbau:", 20, volumenUnterbau_);
    }

    void glas(const std::string& sektion, const char* kopf, double flaeche)
    {
        if (!an(sektion)) return;
        ueberschrift(kopf);
        const Figur q = menge(flaeche, Einheit::Quadratmeter);
        text("  " + T("Glasfläche:") + R(18, q.Text) + " m²");
        const auto pf = preisUndFaktor(sektion, "Einheitspreis", 31);
        if (!pf) return;
        if (!betrag(31, sektion == S::GlasDach ? 6 : 7, T(kopf), mal(mal(q.wert, pf->ep.wert), pf->f.wert),
                    {quelle(sektion, "Einheitspreis"), quelle(sektion, "Faktor")}))
            return;
        rechnung(q.Text + " m² × " + pf->ep.Text + " " + euro_ + "/m² × " + pf->f.Text);
    }

    void klappen()
    {
        if (!an(S::Lueftungsklappen)) return;
        std::int32_t anzahl = 0;
        for (const auto& s : wg_.Segmente) anzahl += s->AnzahlLueftungsklappen();
        if (anzahl == 0) return;
        ueberschrift("Extras:");
        const std::string name = T("Lüftungsklappen:");
        text("  " + name + leerBis(25, name));
        text(R(5, std::to_string(anzahl)));
        text(" " + L(19, T("St."))); // "58 St.", as its reckoning reads
        const auto pf = preisUndFaktor(S::Lueftungsklappen, "Einheitspreis", 13);
        if (!pf) return;
        const Figur n = stueckzahl(anzahl);
        if (!betrag(13, 8, name, mal(mal(n.wert, pf->ep.wert), pf->f.wert),
                    {quelle(S::Lueftungsklappen, "Einheitspreis"), quelle(S::Lueftungsklappen, "Faktor")}))
            return;
        rechnung(n.Text + " " + T("St.") + " × " + pf->ep.Text + " " + euro_ + "/" + T("St.") + " × " + pf->f.Text);
    }

    void montage()
    {
        if (!an(S::PreisProStunde)) return;
        Luecken dach, feld;
        const auto proDach = wert(S::StundenProDachKnoten, "Anzahl", dach);
        const auto proFeld = wert(S::StundenProUnterbauKnoten, "Anzahl", feld);
        // Hours of 0 leave their line out; hours that are not valid are said to be missing.
        const auto mitZeile = [](const std::optional<Figur>& h) {
            return !h || h->Zahl > 0;
        };
        if (mitZeile(proDach) || mitZeile(proFeld)) ueberschrift("Montagezeit:");
        auto zeile = [&](const std::string& name, const std::string& einheit, std::int32_t anzahl,
                         const std::optional<Figur>& stunden, Luecken fehlt, const std::string& sektion) {
            text("  " + name);
            text("  " + R(7, std::to_string(anzahl)) + einheit);
            const auto pf = preisUndFaktor(S::PreisProStunde, "Einheitspreis", 25, std::move(fehlt));
            if (!pf) return;
            const Figur n = stueckzahl(anzahl);
            if (!betrag(25, 9, name, mal(mal(mal(n.wert, stunden->wert), pf->ep.wert), pf->f.wert),
                        {quelle(S::PreisProStunde, "Einheitspreis"), quelle(S::PreisProStunde, "Faktor"), quelle(sektion, "Anzahl")}))
                return;
            rechnung(n.Text + " × " + stunden->Text + " h × " + pf->ep.Text + " " + euro_ + "/h × " + pf->f.Text);
        };
        if (mitZeile(proDach))
            zeile("Dachkonstruktion:", "    Bauteile", dachbauteile_, proDach, std::move(dach), S::StundenProDachKnoten);
        if (mitZeile(proFeld))
            zeile("Unterbauten:     ", "    Felder  ", felder_, proFeld, std::move(feld), S::StundenProUnterbauKnoten);
    }

    std::string zeilenwert(const std::string& sektion, const char* name, int i) const
    {
        return einst_.Text(sektion, Stand::Zeilenschluessel(name, i));
    }

    void sonstigesFix()
    {
        if (!an(S::SonstigesFix)) return;
        ueberschrift("Sonstiges (fix):");
        for (int i = 1; i <= Kalkulationsgrundlage::Zeilen; ++i) {
            if (zeilenwert(S::SonstigesFix, "verwenden", i) != "1") continue;
            const std::string label = zeilenwert(S::SonstigesFix, "Bezeichnung", i);
            text("  " + L(50, label));
            const std::string k = Stand::Zeilenschluessel("Preis", i);
            const auto pf = preisUndFaktor(S::SonstigesFix, k, 13);
            if (!pf) continue;
            if (!betrag(13, 10, label, mal(pf->ep.wert, pf->f.wert), {quelle(S::SonstigesFix, "Faktor"), quelle(S::SonstigesFix, k)}))
                continue;
            rechnung(pf->ep.Text + " " + euro_ + " × " + pf->f.Text);
        }
    }

    double flaeche(Kalkulationsgrundlage::Bezug bezug) const
    {
        using B = Kalkulationsgrundlage::Bezug;
        switch (bezug) {
        case B::Grundflaeche: return GetGesamtGrundflaeche(wg_);
        case B::Frontflaeche: return GetGesamtFrontflaeche(wg_);
        case B::Dachflaeche: return GetGesamtDachflaeche(wg_);
        case B::Keiner: break;
        }
        return std::nan("");
    }

    void sonstigesVariabel()
    {
        if (!an(S::SonstigesVariabel)) return;
        ueberschrift("Sonstiges (variabel):");
        for (int i = 1; i <= Kalkulationsgrundlage::Zeilen; ++i) {
            if (zeilenwert(S::SonstigesVariabel, "verwenden", i) != "1") continue;
            const std::string label = zeilenwert(S::SonstigesVariabel, "Bezeichnung", i);
            text("  " + L(50, label));
            const std::string bezugK = Stand::Zeilenschluessel("Bezug", i);
            const std::string bezug = zeilenwert(S::SonstigesVariabel, "Bezug", i);
            // A reference that is empty or names no known area is no area of 0: the row has no price.
            const auto erkannt = Kalkulationsgrundlage::BezugPruefen(bezug);
            Luecken fehlt;
            if (!erkannt.bezug)
                fehlt.push_back({Preisluecke::Art::Einstellung,
                                 Kalkulationsgrundlage::Feldname(S::SonstigesVariabel, bezugK) + " " + erkannt.Grund});
            const std::string k = Stand::Zeilenschluessel("Einheitspreis", i);
            const auto pf = preisUndFaktor(S::SonstigesVariabel, k, 13, std::move(fehlt));
            if (!pf) continue;
            const Figur q = menge(flaeche(*erkannt.bezug), Einheit::Quadratmeter);
            if (!betrag(13, 11, label, mal(mal(q.wert, pf->ep.wert), pf->f.wert),
                        {quelle(S::SonstigesVariabel, "Faktor"), quelle(S::SonstigesVariabel, k), quelle(S::SonstigesVariabel, bezugK)}))
                continue;
            rechnung(q.Text + " " + bezug + " × " + pf->ep.Text + " " + euro_ + "/m² × " + pf->f.Text);
        }
    }

    void aufschlaege()
    {
        if (!an(S::Aufschlaege)) return;
        ueberschrift("Aufschläge:");
        // Each percentage of the sum of the amounts printed above it.
        const Cent basis = netto_;
        for (int i = 1; i <= Kalkulationsgrundlage::Zeilen; ++i) {
            // A row switch counts as a number ("1,0" is on); missing or no number is off.
            const std::string schalter = Stand::Zeilenschluessel("verwenden", i);
            if (zahl(S::Aufschlaege, schalter) != 1) continue;
            const std::string label = zeilenwert(S::Aufschlaege, "Bezeichnung", i);
            text("  " + L(50, label));
            const std::string k = Stand::Zeilenschluessel("Prozent", i);
            Luecken fehlt;
            const auto pz = wert(S::Aufschlaege, k, fehlt);
            if (!pz) {
                ohnePreis(13, std::move(fehlt));
                continue;
            }
            if (!betrag(13, 12, label, mal(mal(pz->wert, Dezimalzahl::Cent(basis)), Prozent), {quelle(S::Aufschlaege, k)}))
                continue;
            rechnung(pz->Text + " % × " + Geld(basis) + " " + euro_);
        }
    }

    // Sums that leave something out must not pass for the offer's price: under them, in bold, what
    // is missing and what to do.
    void lueckenNennen()
    {
        if (b_.Luecken.empty()) return;
        using Art = Preisluecke::Art;
        const auto namen = [&](Art art) {
            std::vector<std::string> genannt;
            for (const auto& l : b_.Luecken)
                if (l.art == art && std::find(genannt.begin(), genannt.end(), l.Name) == genannt.end()) genannt.push_back(l.Name);
            std::string liste;
            for (const auto& n : genannt) liste += (liste.empty() ? "" : ", ") + n;
            return genannt.empty() ? std::nullopt : std::optional<std::string>(liste);
        };
        const std::string system = "\"" + wg_.Profilsystem + "\"";
        const std::string wahl = T("Bitte wählen Sie unter \"Einstellungen\" > \"Querschnitte und Texturen\"");
        std::string t = Zeilenende + T("Achtung: Die Summen sind unvollständig.") + Zeilenende;
        if (const auto s = namen(Art::Segment))
            t += T("Ohne Segmentpreis und nicht enthalten:") + " " + *s + Zeilenende +
                 T("Für diese Modelle gibt es unter \"Kalkulation\" > \"Einstellungen\" keine Segmentpreise.") + " " +
                 T("Bitte prüfen Sie das Modell dieser Segmente und berechnen Sie neu.") + Zeilenende;
        if (const auto p = namen(Art::Position))
            t += T("Ohne Preis und nicht enthalten:") + " " + *p + Zeilenende +
                 T("Bitte prüfen Sie die Preistabelle dieser Positionen und berechnen Sie das Angebot neu.") + Zeilenende;
        if (const auto e = namen(Art::Einstellung))
            t += T("Ohne gültigen Wert in den Kalkulationseinstellungen und nicht enthalten:") + " " + *e + Zeilenende +
                 T("Bitte tragen Sie unter \"Kalkulation\" > \"Einstellungen\" gültige Werte ein, speichern Sie und berechnen Sie neu.") +
                 Zeilenende;
        if (namen(Art::Profilsystem))
            t += T("Das Profilsystem") + " " + system + " " +
                 T("steht nicht in der Liste der Profilsysteme: Profile und Volumen sind nicht enthalten.") + Zeilenende +
                 wahl + " " + T("ein vorhandenes Profilsystem und berechnen Sie neu.") + Zeilenende;
        if (namen(Art::Profildatei))
            t += T("Die Datei des Profilsystems") + " " + system + " " + T("fehlt oder lässt sich nicht lesen:") + " " +
                 dateiname(system_.Datei) + Zeilenende + T("Profile und Volumen sind nicht enthalten.") + " " + wahl + " " +
                 T("ein vorhandenes Profilsystem oder legen Sie die Datei wieder an und berechnen Sie neu.") + Zeilenende;
        if (const auto p = namen(Art::Profilpreis))
            t += T("Ohne Preis pro laufendem Meter und nicht enthalten:") + " " + *p + Zeilenende + wahl + " " +
                 T("das Profilsystem") + " " + system + ", " +
                 T("tragen Sie unter \"Bearbeiten...\" die Preise ein und berechnen Sie neu.") + Zeilenende;
        if (const auto p = namen(Art::Profilfehlt))
            t += T("Nicht im Profilsystem") + " " + system + " " + T("und nicht enthalten:") + " " + *p + Zeilenende + wahl +
                 " " + T("das Profilsystem") + " " + system + ", " +
                 T("legen Sie unter \"Bearbeiten...\" die Profile an oder wählen Sie vorhandene und berechnen Sie neu.") +
                 Zeilenende;
        if (const auto p = namen(Art::Profilname))
            t += T("Ohne Profil und nicht enthalten:") + " " + *p + Zeilenende + wahl + " " + T("für diese Bauteile ein Profil des Systems") +
                 " " + system + " " + T("und berechnen Sie neu.") + Zeilenende;
        if (const auto m = namen(Art::Menge))
            t += T("Nicht zu berechnen und nicht enthalten:") + " " + *m + Zeilenende +
                 T("Bitte prüfen Sie die Maße des Wintergartens und berechnen Sie neu.") + Zeilenende;
        text(umgebrochen(t), true);
    }

    // The net is the sum of the printed amounts, the VAT that of the net at the printed rate, the
    // gross their sum: so the printed lines add up. A rate the settings do not hold validly, or a
    // net past what an amount can hold, leaves what follows from it unknown, never 0. The block
    // stays whole on one page.
    void summen()
    {
        const std::size_t anfang = b_.Stuecke.size();
        const std::string strich = leer(55) + "__________" + Zeilenende;
        const std::string nettoKopf = leer(34) + T("Summe (netto)    :");
        text(strich);
        const auto netto = Dezimalzahl::Cent(netto_).InCent();
        Luecken fehlt;
        if (netto) {
            text(nettoKopf + R(13, Geld(*netto)) + " " + euro_ + Zeilenende);
            b_.Netto = double(*netto) / 100;
        } else {
            sumOhnePreis(nettoKopf, {{Preisluecke::Art::Menge, T("Summe (netto)")}});
            b_.Netto = std::nan("");
        }
        const auto satzFigur = wert(S::MwSt, "Prozent", fehlt);
        const auto mwst = satzFigur && netto ? mal(mal(satzFigur->wert, Dezimalzahl::Cent(*netto)), Prozent) : std::nullopt;
        // A plain number beside its flag: GCC takes an optional's value here for unset.
        std::int64_t mwstCent = 0;
        const auto mwstInCent = mwst ? mwst->InCent() : std::nullopt;
        const bool mwstBekannt = mwstInCent.has_value();
        if (mwstBekannt) mwstCent = mwstInCent.value_or(0);
        const std::string bruttoKopf = leer(34) + T("Summe (brutto)   :");
        b_.MwStSatz = b_.MwSt = b_.Brutto = std::nan("");
        if (!mwstBekannt) {
            // Without a net the VAT is not named again: the net's gap says it.
            if (fehlt.empty() && netto) fehlt.push_back({Preisluecke::Art::Menge, T("MwSt")});
            sumOhnePreis(leer(34) + L(18, T("zzgl.") + " " + T("MwSt:")), std::move(fehlt));
            text(strich);
            text(bruttoKopf + R(15, T("ohne Preis")) + Zeilenende, true);
        } else {
            text(leer(34) + T("zzgl.") + " " + satzFigur->Text + T("% MwSt:") + R(13, Geld(mwstCent)) + " " + euro_ + Zeilenende);
            text(strich);
            b_.MwStSatz = satzFigur->Zahl, b_.MwSt = double(mwstCent) / 100;
            if (const auto brutto = Dezimalzahl::Cent(*netto + mwstCent).InCent()) {
                text(bruttoKopf + R(13, Geld(*brutto)) + " " + euro_ + Zeilenende, true);
                b_.Brutto = double(*brutto) / 100;
            } else {
                sumOhnePreis(bruttoKopf, {{Preisluecke::Art::Menge, T("Summe (brutto)")}});
            }
        }
        zusammenhalten(anfang);
    }
    // A line of the sums without an amount: its head, then "ohne Preis" where the amount would stand.
    void sumOhnePreis(const std::string& kopf, Luecken luecken)
    {
        ohnePreis(13, std::move(luecken));
        b_.Stuecke.back().Text = kopf + b_.Stuecke.back().Text;
    }
};

} // namespace

Quellen Programmquellen(const CWintergarten& wg)
{
    namespace T = TALVDeklarationen;
    Quellen q;
    q.Einstellungsdatei = Kalkulationsgrundlage::Datei();
    q.Profilindex = Profilsysteme::IndexDatei();
    q.Positionstabelle = Angebotstabellen::Positionen();
    if (T::ConAuftragsdaten) q.positionen = PositionenLesen(*T::ConAuftragsdaten, q.Positionstabelle, PositionsIds(wg));
    return q;
}

Kalkulationsbericht Berechnen(const CWintergarten& wg, const Quellen& quellen) { return Lauf(wg, quellen).ausfuehren(); }

double GetGesamtGrundflaeche(const CWintergarten& wg)
{
    double summe = 0;
    for (const auto& s : wg.Segmente) summe += grundflaeche(*s);
    return summe;
}

double GetGesamtFrontflaeche(const CWintergarten& wg)
{
    double summe = 0;
    for (const auto& s : wg.Segmente)
        for (const auto& fassade : s->Fassaden)
            for (const auto& e : fassade->Fassadenelemente)
                if (e->ID_Position > 0) summe += e->Glas_m2;
    return summe;
}

double GetGesamtDachflaeche(const CWintergarten& wg)
{
    double summe = 0;
    for (const auto& s : wg.Segmente)
        for (const auto& teil : s->Einzelteile)
            if (teil->Art.rfind(Teilart::Glas, 0) == 0) summe += teil->glasflaeche;
    return summe;
}

std::string L(std::size_t n, const std::string& s) { return s + leerBis(n, s); }
std::string R(std::size_t n, const std::string& s) { return leerBis(n, s) + s; }

std::string Links(const std::string& s, std::size_t n)
{
    std::size_t gezaehlt = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && gezaehlt++ == n) return s.substr(0, i);
    return s;
}

std::optional<Dezimalzahl> Menge(double x, Einheit einheit)
{
    if (!std::isfinite(x)) return std::nullopt;
    // Whole millimetres to the power of the unit, by the rule every shown millimetre follows: a
    // length of 999,5 mm held in single precision (999,49997 mm) is the 1000 mm the panel shows,
    // never 999; the binary number's last bits never decide a half.
    const int stellen = 3 * int(einheit);
    const double ganze = Zahlen::GanzeEinheiten(std::max(x, 0.0) * std::pow(10.0, stellen));
    if (!(ganze < 9e18)) return std::nullopt;
    return Dezimalzahl::Teile(std::int64_t(ganze), stellen).Gerundet(3);
}

std::string A(double x, Einheit einheit)
{
    const auto m = Menge(x, einheit);
    return m ? m->Text(Zahlen::Dezimalzeichen()) : "?";
}

std::string Geld(std::int64_t cent)
{
    const std::uint64_t betrag = cent < 0 ? 0 - std::uint64_t(cent) : std::uint64_t(cent);
    char puffer[40];
    std::snprintf(puffer, sizeof puffer, "%s%llu%c%02llu", cent < 0 ? "-" : "", static_cast<unsigned long long>(betrag / 100),
                  Zahlen::Dezimalzeichen(), static_cast<unsigned long long>(betrag % 100));
    return puffer;
}

} // namespace Preiskalkulation
