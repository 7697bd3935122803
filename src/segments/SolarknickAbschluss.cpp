// "Solarknickabschluss links" and "rechts": the end wall beside a kinked roof. It is the end
// closure with the kinked profile: the edge rafter follows the three roof planes in three pieces
// that meet on the kink lines with the kink cut angles, and the facade's top follows the profile.
#include "geometry/O2cGenFuncsGeometrie.h"
#include "segments/Abschluss.h"
#include "segments/Knickprofil.h"
#include "segments/LeantoRahmen.h"

namespace {

// The front pitch runs from the eaves point 14 up to the front kink 15; 13 and 14 are the eaves
// points the overhang lowers, to the same height as they stand at one height.
LeantoRahmen::Punktrollen rollen(Abschluss::Seite seite)
{
    LeantoRahmen::Punktrollen r;
    r.TraufeLinks = 14, r.WandLinks = 15, r.TraufeRechts = 13;
    if (seite == Abschluss::Seite::Rechts) r.Fassade = {1, 6, 14, 15, 16, 9};
    else r.Fassade = {5, 2, 10, 11, 12, 13};
    return r;
}

} // namespace

void Konstruiere_SolarknickAbschluss(CSegment& s, const std::string& wo, Abschluss::Seite seite)
{
    const auto r = rollen(seite);
    Knickprofil::PunkteSchreiben(s, 0);
    LeantoRahmen::Ueberstaende(s, 16, r);
    Abschluss::Grundwerte(s);
    s.DrehVerschieb(wo);
    s.DN = LeantoRahmen::Dachneigung(s, r);
    const auto k = Knickprofil::Berechnen(s);
    // Rear, middle, front piece; the front piece starts at the lowered eaves point. With both kink
    // lines at one depth the middle piece stands vertical and faces along the rafter line, so the
    // mitres close.
    const auto& traufe = LeantoRahmen::Ueberstand(s, 14);
    const auto& wand = s.Punkt(9);
    const auto& vorne = s.Punkt(15);
    const auto& hinten = s.Punkt(16);
    const bool vorneLang = traufe.X != vorne.X || traufe.Y != vorne.Y;
    const double richtung = vorneLang ? O2cGenFuncs::WinkelXY(traufe.X, traufe.Y, vorne.X, vorne.Y)
                                      : O2cGenFuncs::WinkelXY(hinten.X, hinten.Y, wand.X, wand.Y);
    Abschluss::Randsparren(s, seite, s.Punkt(16), wand, k.knickHinten, 0, richtung);
    Abschluss::Randsparren(s, seite, s.Punkt(15), s.Punkt(16), k.knickVorne, k.knickHinten, richtung);
    Abschluss::Randsparren(s, seite, traufe, s.Punkt(15), 0, k.knickVorne, richtung);
    const auto& p9 = s.Punkt(9);
    const auto& p16 = s.Punkt(16);
    // Left: from the house wall towards the rear kink; right: the reverse, 180 … 540.
    double alpha = O2cGenFuncs::WinkelXY(p16.X, p16.Y, p9.X, p9.Y);
    if (seite == Abschluss::Seite::Rechts) alpha += 180;
    Abschluss::Pfosten(s, seite, s.Punkt(6), s.Punkt(14), s.Punkt(2), s.Punkt(10), alpha);
    LeantoRahmen::FassadeAnlegen(s, r.Fassade);
}
