/*
 * Lets a maintainer pick and move one straight glazing bar of an accessory in the glazing-bar
 * view. The call order is Aktivieren, then Klick, then Verschieben. Aktivieren and
 * VerschiebepunkteMarkieren2D find the field, build one point per upright or level bar and draw
 * its rectangle. Klick selects a rectangle and sets up Schieberegler. AbstaendeBeimZiehen only
 * formats distances. Verschieben converts the millimetre value back into each end's unit, writes
 * every bar of the accessory, rebuilds the window and marks the points again. Points, rectangles
 * and staebe_ share the index k (staebe_ at k - 1).
 */
#include "offers/Sprossenbildbearbeitung.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "geometry/MathModule.h"
#include "model/ModellUmgebung.h"
#include "offers/Tabellenmeldung.h"
#include "platform/common/FlaggeSolange.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "windows/Bildflaeche.h"
#include "windows/CFeld.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <cmath>
#include <limits>

namespace T = TALVDeklarationen;
using platform::db::Value;

void SprossenbildOberflaeche::Nachricht(const std::string& text) { Meldung::Zeigen(text); }

namespace {

// Drawing colour for rectangles that are not selected; the selected one is drawn in
// Bildflaeche::Rot.
constexpr std::uint32_t Blau = 0xFF0000;
// The scroll bar reaches this share of the opening's larger side beyond the pane at both ends.
constexpr double Ueberstand = 0.045;

// A bar end as a percentage of the pane, whether stored so or in metres.
double prozent(double wert, std::int32_t istAbs, double ausdehnung)
{
    // A relative end is already a percentage. For a metre end, 0.3 m on a 1.2 m pane gives 25. A
    // pane without extent gives 0 rather than dividing by zero.
    if (!istAbs) return wert;
    return ausdehnung > 0 ? wert / ausdehnung * 100 : 0;
}
// ... and back into the bar's own unit.
double gespeichert(double p, std::int32_t istAbs, double ausdehnung) { return istAbs ? p / 100 * ausdehnung : p; }

// Whole millimetres, halves to even; none beyond what a scroll bar holds.
std::optional<std::int32_t> millimeter(double meter)
{
    // Values outside the 16-bit range, or not finite, give no value, which makes
    // schieberEinrichten refuse the point. For example, 40 m becomes 40000 mm, which is above
    // 32767.
    const double mm = std::nearbyint(meter * 1000);
    if (!std::isfinite(mm) || mm < -32768 || mm > 32767) return std::nullopt;
    return static_cast<std::int32_t>(mm);
}

// Rounds to the nearest whole number before the text is made, so 399.6 gives "400".
std::string ganz(double mm) { return std::to_string(static_cast<long long>(std::nearbyint(mm))); }

} // namespace

Sprossenbildbearbeitung::Sprossenbildbearbeitung()
    : Aufbauen([](std::int32_t id) { FeDiFunktionen::FensterAufbauen(id); }),
      oberflaeche_(std::make_shared<SprossenbildOberflaeche>())
{
}

void Sprossenbildbearbeitung::OberflaecheSetzen(std::shared_ptr<SprossenbildOberflaeche> o)
{
    // A null argument puts back the default, so oberflaeche_ is never null when messages are
    // shown.
    oberflaeche_ = o ? std::move(o) : std::make_shared<SprossenbildOberflaeche>();
}

std::shared_ptr<CFeld> Sprossenbildbearbeitung::feld() const
{
    const ColFeld& felder = AktuellesFenster().Felder;
    // FeldIndex counts from 1, and 0 means no field was found, which gives nullptr.
    return FeldIndex >= 1 && FeldIndex <= felder.Count() ? felder.Item(FeldIndex) : nullptr;
}

void Sprossenbildbearbeitung::Aktivieren(std::int32_t positionsId, std::int32_t zubehoerId, const std::string& feldOrt)
{
    // The IDs are kept for later calls: positionsId_ for the rebuild in Verschieben, zubehoerId_
    // for the bar filter and the table name.
    positionsId_ = positionsId;
    zubehoerId_ = zubehoerId;
    feldOrt_ = feldOrt;
    Schieberegler.reset();
    MarkierterPunkt = 0;
    VerschiebepunkteMarkieren2D();
}

void Sprossenbildbearbeitung::VerschiebepunkteMarkieren2D()
{
    const ColFeld& felder = AktuellesFenster().Felder;
    FeldIndex = 0;
    // If several fields share the place, the last one wins.
    for (int i = 1; i <= felder.Count(); ++i)
        if (felder.Item(i)->Ort == feldOrt_) FeldIndex = i;
    Verschiebepunkte = ColPunkt();
    staebe_.clear();
    alleStaebe_.clear();
    const auto f = feld();
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // Both lists have been cleared already, so without a field or glass box there are no points
    // and nothing is drawn.
    if (!f || !FeDiFunktionen::SprossenBox(*f, minX, maxX, minY, maxY)) return;
    const double w = maxX - minX, h = maxY - minY;
    for (int i = 1; i <= f->Sprossen.Count(); ++i) {
        const auto s = f->Sprossen.Item(i);
        // Only bars that belong to this accessory are collected. alleStaebe_ also keeps slanted
        // bars, so that the table write covers them.
        if (s->GehoertZuZubID != zubehoerId_) continue;
        alleStaebe_.push_back(s);
        const double x1 = prozent(s->x1, s->X1istAbs, w), x2 = prozent(s->x2, s->X2istAbs, w);
        const double y1 = prozent(s->y1, s->Y1istAbs, h), y2 = prozent(s->y2, s->Y2istAbs, h);
        // Both ends are compared as percentages, so ends stored in different units still count as
        // in line.
        const bool senkrecht = std::fabs(x1 - x2) < 0.00001;
        if (!senkrecht && std::fabs(y1 - y2) >= 0.00001) continue; // slanted: not movable
        // An upright bar's point sits at its x and half its height; a level bar's point sits at
        // half its width and its y. Both are converted from percentages of the glass box into view
        // units.
        auto p = senkrecht ? Verschiebepunkte.Add(x1 / 100 * w + minX, (y1 + y2) / 2 / 100 * h + minY, 0)
                           : Verschiebepunkte.Add((x1 + x2) / 2 / 100 * w + minX, y1 / 100 * h + minY, 0);
        p->U = senkrecht ? s->Breite : std::fabs(x1 - x2) / 100 * w;
        p->V = senkrecht ? std::fabs(y1 - y2) / 100 * h : s->Breite;
        // Z is the direction: 1 for upright, 0 for level. schieberEinrichten reads it to choose
        // the scroll bar.
        p->Z = senkrecht ? 1 : 0;
        // This is pushed only for movable bars, which keeps staebe_[k - 1] paired with point k.
        staebe_.push_back(s);
    }
    // MarkierterPunkt survives a rebuild from Verschieben, so the moved bar is drawn red again.
    for (int k = 1; k <= Verschiebepunkte.Count(); ++k) rechteckZeichnen(k, k == MarkierterPunkt ? Bildflaeche::Rot : Blau);
}

Sprossenbildbearbeitung::Rechteck Sprossenbildbearbeitung::SprossenRechteck(int k) const
{
    Rechteck r;
    // An index out of range gives an all-zero rectangle.
    if (k < 1 || k > Verschiebepunkte.Count()) return r;
    const auto p = Verschiebepunkte.Item(k);
    const CSprosse& b = *staebe_[static_cast<std::size_t>(k - 1)];
    r = {p->X - p->U / 2, p->X + p->U / 2, p->Y - p->V / 2, p->Y + p->V / 2};
    const auto f = feld();
    // The rectangle is lengthened only when the bar runs on to the contour and a glass polygon
    // exists. Only a line crossing the contour exactly twice is used.
    if (b.Verlaengern && f && f->GlasPoly && f->GlasPoly->Count() > 0) {
        // A bar that runs on to the contour is marked up to it, but an end taken from another
        // row ends at the bar's own end.
        double c1x = 0, c1y = 0, c2x = 0, c2y = 0;
        if (p->Z == 1) {
            if (MathModule::GeradeAnKonturSchneiden(p->X, r.unten, p->X, r.oben, *f->GlasPoly, c1x, c1y, c2x, c2y).Schnitte == 2) {
                if (b.Y1UebernehmenVon <= 0) r.unten = c1y;
                if (b.Y2UebernehmenVon <= 0) r.oben = c2y;
            }
        } else if (MathModule::GeradeAnKonturSchneiden(r.links, p->Y, r.rechts, p->Y, *f->GlasPoly, c1x, c1y, c2x,
                                                       c2y).Schnitte == 2) {
            if (b.X1UebernehmenVon <= 0) r.links = c1x;
            if (b.X2UebernehmenVon <= 0) r.rechts = c2x;
        }
    }
    // The crossing points may come in either order, so the sides are put back so that links <=
    // rechts and oben >= unten (Y up).
    if (r.links > r.rechts) MathModule::Tausche(r.links, r.rechts);
    if (r.oben < r.unten) MathModule::Tausche(r.oben, r.unten);
    return r;
}

void Sprossenbildbearbeitung::rechteckZeichnen(int k, std::uint32_t farbe) const
{
    Bildflaeche* b = FeDiFunktionen::Vorschaubilder().Sprossenbild;
    // Without a glazing-bar picture nothing is drawn.
    if (!b) return;
    const Rechteck r = SprossenRechteck(k);
    const float l = static_cast<float>(r.links), re = static_cast<float>(r.rechts);
    const float u = static_cast<float>(r.unten), o = static_cast<float>(r.oben);
    b->ForeColor = farbe;
    b->Line(l, u, re, u);
    b->Line(re, u, re, o);
    b->Line(re, o, l, o);
    b->Line(l, o, l, u);
    // The pen is reset to black so later drawing is not tinted.
    b->ForeColor = Bildflaeche::Schwarz;
}

bool Sprossenbildbearbeitung::Klick(float x, float y)
{
    if (Verschiebepunkte.Count() == 0) return false;
    const auto f = feld();
    // The glass box and the window's box are refreshed into the public fields here.
    // schieberEinrichten and AbstaendeBeimZiehen read them later.
    if (!f || !FeDiFunktionen::SprossenBox(*f, GlasMinX, GlasMaxX, GlasMinY, GlasMaxY)) return false;
    MathModule::GetMinMaxXY(*AktuellesFenster().Poly, FensterMinX, FensterMaxX, FensterMinY, FensterMaxY);
    // Any earlier selection is dropped before testing, so a click that misses leaves nothing
    // selected.
    Schieberegler.reset();
    MarkierterPunkt = 0;
    for (int k = 1; k <= Verschiebepunkte.Count(); ++k) {
        const Rechteck r = SprossenRechteck(k);
        const bool trifft = static_cast<float>(r.links) < x && x < static_cast<float>(r.rechts) &&
                            static_cast<float>(r.unten) < y && y < static_cast<float>(r.oben);
        // The first hit whose scroll bar can be set up is selected. A hit that fails this leaves
        // the test open for later rectangles. All the others are redrawn blue.
        if (trifft && MarkierterPunkt == 0 && schieberEinrichten(*Verschiebepunkte.Item(k))) {
            MarkierterPunkt = k;
            rechteckZeichnen(k, Bildflaeche::Rot);
        } else {
            rechteckZeichnen(k, Blau);
        }
    }
    return MarkierterPunkt > 0;
}

bool Sprossenbildbearbeitung::schieberEinrichten(const CPunkt& p)
{
    const CFenster& fenster = AktuellesFenster();
    const double m = std::max(fenster.Lochbreite, fenster.Lochhoehe);
    Schieber s;
    // An upright bar (Z = 1) moves sideways, so it gets the horizontal scroll bar.
    s.waagrecht = p.Z == 1;
    // A pane without extent or beyond a scroll bar's range cannot be set on one.
    std::optional<std::int32_t> min, max, wert;
    if (s.waagrecht) {
        min = millimeter(GlasMinX), max = millimeter(GlasMaxX), wert = millimeter(p.X);
        // The bar reaches past the glass by Ueberstand times the larger opening side at each end.
        // For a 1.5 m side that is 0.0675 m. It sits a tenth of the opening height above the
        // opening.
        s.links = GlasMinX - Ueberstand * m;
        s.laenge = (GlasMaxX - GlasMinX) + 2 * Ueberstand * m;
        s.oben = fenster.Lochhoehe / 10 + fenster.Lochhoehe;
    } else {
        // Minimum is the upper glass edge and maximum the lower one, so the vertical bar's top end
        // is its minimum.
        min = millimeter(GlasMaxY), max = millimeter(GlasMinY), wert = millimeter(p.Y);
        s.laenge = (GlasMaxY - GlasMinY) + 2 * Ueberstand * m;
        s.oben = GlasMaxY + Ueberstand * m;
        s.rechts = fenster.Lochbreite / 10 + fenster.Lochbreite;
    }
    // A range of zero length (equal ends) or an unrepresentable value leaves Schieberegler unset.
    if (!min || !max || !wert || *min == *max) return false;
    s.minimum = *min, s.maximum = *max, s.wert = *wert;
    Schieberegler = s;
    return true;
}

Sprossenbildbearbeitung::Abstaende Sprossenbildbearbeitung::AbstaendeBeimZiehen(std::int32_t wert) const
{
    Abstaende a;
    if (!Schieberegler) return a;
    const double min = Schieberegler->minimum, max = Schieberegler->maximum;
    if (Schieberegler->waagrecht) {
        // Each text is the distance between the thumb and one glass edge plus the gap from that
        // glass edge to the frame. For example, min 100, wert 400 and glass 0.1 m from the frame
        // give "400".
        a.text1 = ganz((wert - min) + std::fabs(GlasMinX - FensterMinX) * 1000);
        a.text2 = ganz((max - wert) + std::fabs(GlasMaxX - FensterMaxX) * 1000);
    } else {
        // The vertical minimum is the top edge, so both differences are taken the other way round
        // to stay positive.
        a.text1 = ganz((min - wert) + std::fabs(GlasMaxY - FensterMaxY) * 1000);
        a.text2 = ganz((wert - max) + std::fabs(GlasMinY - FensterMinY) * 1000);
    }
    // The midpoints lie between the thumb and each end, in metres.
    a.mitte1 = (wert + min) / 2 / 1000;
    a.mitte2 = (wert + max) / 2 / 1000;
    return a;
}

bool Sprossenbildbearbeitung::Verschieben(std::int32_t wert)
{
    // A selected point with its scroll bar is required, which means Klick must have succeeded
    // first.
    if (!Schieberegler || MarkierterPunkt < 1 || MarkierterPunkt > static_cast<int>(staebe_.size())) return false;
    const auto f = feld();
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!f || !FeDiFunktionen::SprossenBox(*f, minX, maxX, minY, maxY) || maxX <= minX || maxY <= minY) return false;
    const double w = maxX - minX, h = maxY - minY;
    CSprosse& s = *staebe_[static_cast<std::size_t>(MarkierterPunkt - 1)];
    // The bar is copied so it can be restored if the table cannot be written. That keeps the view
    // equal to the stored table.
    const CSprosse vorher = s;
    if (Schieberegler->waagrecht) {
        // Converts the millimetre value into a percentage of the glass box. With minX 0.1 m, w 1.0
        // m and wert 600 this gives 50. Both ends get the same value, each in its own unit, so the
        // bar stays straight.
        const double p = (wert - minX * 1000) / (w * 1000) * 100;
        s.x1 = gespeichert(p, s.X1istAbs, w);
        s.x2 = gespeichert(p, s.X2istAbs, w);
    } else {
        const double p = (wert - minY * 1000) / (h * 1000) * 100;
        s.y1 = gespeichert(p, s.Y1istAbs, h);
        s.y2 = gespeichert(p, s.Y2istAbs, h);
    }
    if (!SprossenbildTabelleSchreiben()) {
        s = vorher;
        return false;
    }
    {
        // The braces hold the flag guard only around the rebuild.
        const platform::FlaggeSolange vorschau(T::Vorschau2DZeichnen);
        try {
            Aufbauen(positionsId_);
        } catch (const TalvError& e) {
            // A rebuild error is only shown. The table has already been written, so the call still
            // returns true.
            oberflaeche_->Nachricht(e.description);
        }
    }
    // The rebuild may have replaced the field's bars, so the points and bar lists are built again.
    VerschiebepunkteMarkieren2D();
    return true;
}

bool Sprossenbildbearbeitung::SprossenbildTabelleSchreiben()
{
    const std::string t = Angebotstabellen::Sprossenbild(zubehoerId_);
    auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    const auto name = con->tableName(t);
    // tableName gives the table's stored name, or nothing when the table is missing.
    if (!name) {
        Tabellenmeldung::TabelleFehlt(t, T::PfadAuftragsdaten);
        return false;
    }
    try {
        // Each bar to the row it was read from: rows that make no bar are left as they are.
        con->writing([&] {
            for (const auto& s : alleStaebe_) {
                // Bars without a row ID are skipped.
                if (s->ID <= 0) continue;
                con->execute("UPDATE " + *name + " SET x1 = ?, x2 = ?, y1 = ?, y2 = ? WHERE ID = ?",
                             {Value(s->x1), Value(s->x2), Value(s->y1), Value(s->y2), Value(s->ID)});
            }
        });
    } catch (const TalvError& e) {
        oberflaeche_->Nachricht(e.description);
        return false;
    }
    // Marks the model as changed only after every update has run without error.
    ModellUmgebung::Aktuell().Geaendert();
    return true;
}
