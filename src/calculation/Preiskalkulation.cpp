#include "calculation/Preiskalkulation.h"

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
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "profiles/Profilsysteme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
// The general text of a number (0.06 m × 1000 gives "60").
std::string N(double x) { return Zahlen::ZahlAlsText(x); }
// A whole number rounded halves to even, as text.
std::string ganz(double x)
{
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.0f", std::nearbyint(x));
    return puffer;
}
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
        segmente();
        positionen();
        stueckliste();
        profile();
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
    double netto_ = 0; // the sum of the amounts printed so far
    std::int32_t felder_ = 0;
    std::int32_t dachbauteile_ = 0;
    double volumenDach_ = 0, volumenUnterbau_ = 0;

    bool an(const std::string& sektion) const { return einst_.Schalter(sektion, "verwenden"); }
    double zahl(const std::string& sektion, const std::string& schluessel) const { return einst_.Zahl(sektion, schluessel); }
    float faktor(const std::string& sektion) const { return float(zahl(sektion, "Faktor")); }
    void text(const std::string& s, bool fett = false) { b_.AddText(s, fett); }
    void ueberschrift(const std::string& s) { text(T(s) + Zeilenende, true); }
    std::string E(std::size_t n, double betrag) const { return R(n, Geld(betrag)) + " " + euro_; }
    // The amount rounded to the cent once: the line prints it, the net sums it, so the printed
    // figures add up.
    double preis(int block, const std::string& posten, double roh, std::vector<std::string> quellen)
    {
        const double p = Zahlen::AufCent(roh);
        netto_ += p;
        b_.Preise.push_back({block, posten, p, std::move(quellen)});
        return p;
    }
    // An amount that is not known: bold in the amount column E(n, …) would fill, never summed as
    // 0, and named again under the sums.
    void ohnePreisZeigen(std::size_t n) { text(R(n + 2, T("ohne Preis")) + Zeilenende, true); }
    void ohnePreis(std::size_t n, Preisluecke luecke)
    {
        b_.Luecken.push_back(std::move(luecke));
        ohnePreisZeigen(n);
    }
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
        const double f = zahl(S::Segmentpreise, "Faktor");
        for (const auto& s : wg_.Segmente) {
            if (Segmentcodes::Ausgeschlossen(s->Bezeichnung)) continue;
            const std::string wo = T(s->wo);
            text("  " + L(15, T(s->Bezeichnung)) + wo + ": " + leerBis(7, wo));
            const float flaeche = std::fabs(s->GetFussbodenFlaeche());
            text(R(6, A(flaeche)) + " m²");
            const auto* modell = Segmentcodes::Suchen(s->Bezeichnung);
            if (!modell) {
                ohnePreis(30, {Preisluecke::Art::Segment, T(s->Bezeichnung)});
                continue;
            }
            const auto fix = Segmentcodes::FixSchluessel(*modell), vari = Segmentcodes::VariSchluessel(*modell);
            const double p = preis(1, s->Bezeichnung, f * (zahl(S::Segmentpreise, fix) + flaeche * zahl(S::Segmentpreise, vari)),
                                   {quelle(S::Segmentpreise, "Faktor"), quelle(S::Segmentpreise, fix), quelle(S::Segmentpreise, vari)});
            text(E(30, p) + Zeilenende); // ends in the column of every other amount
        }
    }

    void positionen()
    {
        const bool mitZeilen = an(S::Unterbauten);
        if (mitZeilen) ueberschrift("Unterbauten:");
        const double f = zahl(S::Unterbauten, "Faktor");
        static const Positionszeile keine;
        for (const auto& s : wg_.Segmente)
            for (const auto& fassade : s->Fassaden)
                for (const auto& e : fassade->Fassadenelemente) {
                    if (e->ID_Position <= 0) continue;
                    // The fields count for the assembly time whether the positions are priced or not.
                    felder_ += e->AnzFelder;
                    if (!mitZeilen) continue;
                    const auto it = q_.positionen.find(e->ID_Position);
                    const Positionszeile& z = it == q_.positionen.end() ? keine : it->second;
                    // The name wraps within its column, its first line beside the sizes and the price.
                    const auto name = Stringoperationen::Umbrechen(z.BezeichnungPrint, 37);
                    text("  " + L(38, name.front()));
                    text(R(5, ganz(z.AussenmassRahmenBreite)) + " x" + R(5, ganz(z.AussenmassRahmenhoehe)) + " mm");
                    // A window its price table refused: the note under the sums names it whole, or
                    // by its number where the offer has no row for it.
                    if (!z.PreisVorhanden) {
                        ohnePreis(10, {Preisluecke::Art::Position, z.BezeichnungPrint.empty()
                                                                        ? T("Position") + " " + std::to_string(e->ID_Position)
                                                                        : z.BezeichnungPrint});
                    } else {
                        const double p = preis(2, z.BezeichnungPrint, f * z.GPinklZubehoer,
                                               {quelle(S::Unterbauten, "Faktor"),
                                                q_.Positionstabelle + " ID " + std::to_string(e->ID_Position) + " GPinklZubehoer"});
                        text(E(10, p) + Zeilenende);
                    }
                    for (std::size_t i = 1; i < name.size(); ++i) text("  " + name[i] + Zeilenende);
                }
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
            b_.Stueckliste.push_back({e->Art, e->GetLaenge(), e->Anzahl});
            const auto* art = Mengenermittlung::ArtSuchen(e->Art);
            // A kind outside the table has no cross-section of its own: its line shows none.
            querschnitt = art != nullptr;
            if (art) erster = wg_.*art->Erster, zweiter = wg_.*art->Zweiter;
            if (!zeilen || !Mengenermittlung::Listenzeile(e->Art)) continue;
            const std::string masse = querschnitt ? R(8, N(erster * 1000)) + " x" + R(5, N(zweiter * 1000)) + " mm"
                                                  : leer(8 + 2 + 5 + 3);
            text("  " + L(23, T(Teilart::Bezeichnung(e->Art))) + R(6, A(e->GetLaenge())) + " " + T("lfd.m") + masse +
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
        const float f = faktor(S::Profil);
        for (std::size_t g = 0; g < summen.Profile.size(); ++g) {
            const auto& s = summen.Profile[g];
            if (s.Summe <= 0) continue;
            text("  " + L(20, s.profil.Name) + R(9, A(s.Summe)) + " " + T("lfd.m") + R(8, N(s.profil.Breite * 1000)) +
                 " x" + R(5, N(s.profil.Hoehe * 1000)) + " mm");
            // A price never entered reads as 0 (the editor shows it as 0,00), one that is no
            // number or below 0 is none either.
            if (!(s.profil.PreisIstZahl && s.profil.PreisNettoLfdm > 0)) {
                ohnePreis(10, {Preisluecke::Art::Profilpreis, s.profil.Name});
                continue;
            }
            const double p = preis(4, s.profil.Name, double(s.Summe) * s.profil.PreisNettoLfdm * f,
                                   {quelle(S::Profil, "Faktor"), system_.Datei + " [" + std::to_string(g + 1) + "] PreisNettoLfdm"});
            text(E(10, p) + Zeilenende);
        }
        // A profile the file does not hold has neither cross-section nor price there.
        for (const auto& s : summen.NichtInDatei) {
            text("  " + L(20, s.profil.Name) + R(9, A(s.Summe)) + " " + T("lfd.m") + leer(8 + 2 + 5 + 3));
            ohnePreis(10, {Preisluecke::Art::Profilfehlt, s.profil.Name});
        }
    }

    void volumen()
    {
        if (!an(S::Holzvolumen)) return;
        ueberschrift("Volumen Konstruktionsmaterial:");
        const float f = faktor(S::Holzvolumen);
        auto zeile = [&](const char* schluessel, const char* name, std::size_t breite, double vol) {
            const double ep = zahl(S::Holzvolumen, schluessel);
            if (!(ep > 0)) return;
            text("  " + T(name) + R(breite, A(vol)) + " m³");
            // The volumes come from the profile system's file; the note under the sums names it.
            if (!systemDa()) {
                ohneSystemZeigen(31);
                return;
            }
            const double p = preis(5, name, ep * vol * f, {quelle(S::Holzvolumen, schluessel), quelle(S::Holzvolumen, "Faktor")});
            text(E(31, p) + Zeilenende);
        };
        zeile("EinheitspreisDach", "Dach:", 24, volumenDach_);
        zeile("EinheitspreisUnterbau", "Unterbau:", 20, volumenUnterbau_);
    }

    void glas(const std::string& sektion, const char* kopf, float flaeche)
    {
        if (!an(sektion)) return;
        ueberschrift(kopf);
        text("  " + T("Glasfläche:") + R(18, A(flaeche)) + " m²");
        const double p = preis(sektion == S::GlasDach ? 6 : 7, kopf, flaeche * zahl(sektion, "Einheitspreis") * faktor(sektion),
                               {quelle(sektion, "Einheitspreis"), quelle(sektion, "Faktor")});
        text(E(31, p) + Zeilenende);
    }

    void klappen()
    {
        if (!an(S::Lueftungsklappen)) return;
        const float f = faktor(S::Lueftungsklappen);
        std::int32_t anzahl = 0;
        for (const auto& s : wg_.Segmente) anzahl += s->AnzahlLueftungsklappen();
        if (anzahl == 0) return;
        ueberschrift("Extras:");
        const std::string name = T("Lüftungsklappen:");
        text("  " + name + leerBis(25, name));
        const double p = preis(8, name, double(f) * anzahl * zahl(S::Lueftungsklappen, "Einheitspreis"),
                               {quelle(S::Lueftungsklappen, "Einheitspreis"), quelle(S::Lueftungsklappen, "Faktor")});
        text(R(5, std::to_string(anzahl)));
        text(L(20, T("St.")));
        text("  " + E(11, p) + Zeilenende);
    }

    void montage()
    {
        if (!an(S::PreisProStunde)) return;
        const float f = faktor(S::PreisProStunde);
        const double ep = zahl(S::PreisProStunde, "Einheitspreis");
        const double proDach = zahl("StundenProDachknoten", "Anzahl");
        const double proFeld = zahl("StundenProUnterbauknoten", "Anzahl");
        if (proDach > 0 || proFeld > 0) ueberschrift("Montagezeit:");
        auto zeile = [&](const std::string& name, const std::string& einheit, std::int32_t anzahl, double stunden,
                         const std::string& sektion) {
            text("  " + name);
            text("  " + R(7, std::to_string(anzahl)) + einheit);
            const double p = preis(9, name, f * ep * stunden * anzahl,
                                   {quelle(S::PreisProStunde, "Einheitspreis"), quelle(S::PreisProStunde, "Faktor"), quelle(sektion, "Anzahl")});
            text("  " + E(23, p) + Zeilenende);
        };
        if (proDach > 0) zeile("Dachkonstruktion:", "    Bauteile", dachbauteile_, proDach, S::StundenProDachKnoten);
        if (proFeld > 0) zeile("Unterbauten:     ", "    Felder  ", felder_, proFeld, S::StundenProUnterbauKnoten);
    }

    std::string zeilenwert(const std::string& sektion, const char* name, int i) const
    {
        return einst_.Text(sektion, Stand::Zeilenschluessel(name, i));
    }

    void sonstigesFix()
    {
        if (!an(S::SonstigesFix)) return;
        const float f = faktor(S::SonstigesFix);
        ueberschrift("Sonstiges (fix):");
        for (int i = 1; i <= Kalkulationsgrundlage::Zeilen; ++i) {
            if (zeilenwert(S::SonstigesFix, "verwenden", i) != "1") continue;
            const std::string label = zeilenwert(S::SonstigesFix, "Bezeichnung", i);
            text("  " + L(50, label));
            const std::string k = Stand::Zeilenschluessel("Preis", i);
            const double p = preis(10, label, f * zahl(S::SonstigesFix, k), {quelle(S::SonstigesFix, "Faktor"), quelle(S::SonstigesFix, k)});
            text("  " + E(11, p) + Zeilenende);
        }
    }

    void sonstigesVariabel()
    {
        if (!an(S::SonstigesVariabel)) return;
        const float f = faktor(S::SonstigesVariabel);
        ueberschrift("Sonstiges (variabel):");
        for (int i = 1; i <= Kalkulationsgrundlage::Zeilen; ++i) {
            if (zeilenwert(S::SonstigesVariabel, "verwenden", i) != "1") continue;
            const std::string label = zeilenwert(S::SonstigesVariabel, "Bezeichnung", i);
            text("  " + L(50, label));
            double menge = 0;
            using B = Kalkulationsgrundlage::Bezug;
            switch (Kalkulationsgrundlage::BezugErkennen(zeilenwert(S::SonstigesVariabel, "Bezug", i))) {
            case B::Grundflaeche: menge = GetGesamtGrundflaeche(wg_); break;
            case B::Frontflaeche: menge = GetGesamtFrontflaeche(wg_); break;
            case B::Dachflaeche: menge = GetGesamtDachflaeche(wg_); break;
            case B::Keiner: break;
            }
            const std::string k = Stand::Zeilenschluessel("Einheitspreis", i);
            const double p = preis(11, label, f * zahl(S::SonstigesVariabel, k) * menge,
                                   {quelle(S::SonstigesVariabel, "Faktor"), quelle(S::SonstigesVariabel, k),
                                    quelle(S::SonstigesVariabel, Stand::Zeilenschluessel("Bezug", i))});
            text("  " + E(11, p) + Zeilenende);
        }
    }

    void aufschlaege()
    {
        if (!an(S::Aufschlaege)) return;
        ueberschrift("Aufschläge:");
        // Each percentage of the sum of the amounts printed above it.
        const double basis = Zahlen::AufCent(netto_);
        for (int i = 1; i <= Kalkulationsgrundlage::Zeilen; ++i) {
            // A row switch counts as a number ("1,0" is on); missing or no number is off.
            const std::string schalter = Stand::Zeilenschluessel("verwenden", i);
            if (zahl(S::Aufschlaege, schalter) != 1) continue;
            const std::string label = zeilenwert(S::Aufschlaege, "Bezeichnung", i);
            text("  " + L(50, label));
            const std::string k = Stand::Zeilenschluessel("Prozent", i);
            const double a = preis(12, label, zahl(S::Aufschlaege, k) * basis / 100, {quelle(S::Aufschlaege, k)});
            text("  " + E(11, a) + Zeilenende);
        }
    }

    // Sums that leave something out must not pass for the offer's price: under them, in bold, what
    // is missing and what to do.
    void lueckenNennen()
    {
        if (b_.Luecken.empty()) return;
        using Art = Preisluecke::Art;
        const auto namen = [&](Art art) {
            std::string liste;
            bool da = false;
            for (const auto& l : b_.Luecken)
                if (l.art == art) liste += (da ? ", " : "") + l.Name, da = true;
            return da ? std::optional<std::string>(liste) : std::nullopt;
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
        text(umgebrochen(t), true);
    }

    // The net is the sum of the printed amounts, the VAT that of the net, the gross their sum: so
    // the printed lines add up. A rate below 0 or no number counts as 0.
    void summen()
    {
        const std::string strich = leer(55) + "__________" + Zeilenende;
        text(strich);
        const double netto = Zahlen::AufCent(netto_);
        text(leer(34) + T("Summe (netto)    :") + R(13, Geld(netto)) + " " + euro_ + Zeilenende);
        const double roherSatz = zahl(S::MwSt, "Prozent");
        const double satz = roherSatz > 0 ? roherSatz : 0.0;
        const double mwst = Zahlen::AufCent(satz * netto / 100);
        text(leer(34) + T("zzgl.") + " " + A(satz) + T("% MwSt:") + R(13, Geld(mwst)) + " " + euro_ + Zeilenende);
        text(strich);
        const double brutto = Zahlen::AufCent(netto + mwst);
        text(leer(34) + T("Summe (brutto)   :") + R(13, Geld(brutto)) + " " + euro_ + Zeilenende, true);
        b_.Netto = netto, b_.MwStSatz = float(satz), b_.MwSt = mwst, b_.Brutto = brutto;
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

float GetGesamtGrundflaeche(const CWintergarten& wg)
{
    float summe = 0;
    for (const auto& s : wg.Segmente) summe += std::fabs(s->GetFussbodenFlaeche());
    return summe;
}

float GetGesamtFrontflaeche(const CWintergarten& wg)
{
    float summe = 0;
    for (const auto& s : wg.Segmente)
        for (const auto& fassade : s->Fassaden)
            for (const auto& e : fassade->Fassadenelemente)
                if (e->ID_Position > 0) summe += e->Glas_m2;
    return summe;
}

float GetGesamtDachflaeche(const CWintergarten& wg)
{
    float summe = 0;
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

std::string A(double x)
{
    float wert = float(x);
    return Stringoperationen::FormatZweiNachkomma(wert);
}

std::string Geld(double betrag) { return Zahlen::FormatMuster(Zahlen::AufCent(betrag), 2); }

} // namespace Preiskalkulation
