// The window unit's front views in the dialogs and the camera kept around a window's rebuild.
#include "core/TALVDeklarationen.h"
#include "geometry/MathModule.h"
#include "platform/player/O2CPlayer.h"
#include "scene/SzenenZustand.h"
#include "windows/Bildflaeche.h"
#include "windows/CFeld.h"
#include "windows/FeDiFunktionenFenster.h"

#include <algorithm>

namespace FeDiFunktionen {

FensterVorschaubilder& Vorschaubilder() { return Programmzustand::Einzeln<FensterVorschaubilder>(); }

void VorschaubilderVorbereiten(double lochbreite, double lochhoehe, double y1)
{
    Bildflaeche* feldaufteilung = Vorschaubilder().Feldaufteilung;
    if (feldaufteilung) {
        if (TALVDeklarationen::Vorschau2DZeichnen) feldaufteilung->Groesse(7000, 7000);
        else if (TALVDeklarationen::TypbildZeichnen) feldaufteilung->Groesse(1500, 1500);
    }
    const float b = static_cast<float>(lochbreite), h = static_cast<float>(lochhoehe);
    const float m = std::max(b, h);
    const float dx = h > b ? (h - b) / 2 : 0.0f;
    const float dy = b > h ? (b - h) / 2 : 0.0f;
    for (Bildflaeche* bild : {feldaufteilung, Vorschaubilder().Sprossenbild}) {
        if (!bild) continue;
        bild->Cls();
        bild->Scale(-0.25f * m - dx, 1.5f * m, 1.25f * m - dy + static_cast<float>(y1), -1.5f * m);
    }
}

void PolygonZeichnen2D(const ColPunkt& polygon, bool ohneSprossenbild)
{
    const int n = polygon.Count();
    if (n == 0) return;
    Bildflaeche* feldaufteilung = Vorschaubilder().Feldaufteilung;
    Bildflaeche* sprossenbild = ohneSprossenbild ? nullptr : Vorschaubilder().Sprossenbild;
    // Each edge goes to both views before the next, the closing edge last; a single point
    // gives one line onto itself.
    for (int i = 1; i <= n; ++i) {
        const CPunkt& a = *polygon.Item(i);
        const CPunkt& b = *polygon.Item(i < n ? i + 1 : 1);
        const float x1 = static_cast<float>(a.X), y1 = static_cast<float>(a.Z);
        const float x2 = static_cast<float>(b.X), y2 = static_cast<float>(b.Z);
        if (feldaufteilung) feldaufteilung->Line(x1, y1, x2, y2);
        if (sprossenbild) sprossenbild->Line(x1, y1, x2, y2);
    }
}

void FeldOrtBeschriften(const CFeld& feld)
{
    Bildflaeche* bild = Vorschaubilder().Feldaufteilung;
    const ColPunkt* umriss = feld.InnenPoly ? feld.InnenPoly.get() : feld.Poly.get();
    if (!bild || !umriss || umriss->Count() == 0) return;
    double minX, maxX, minY, maxY;
    MathModule::GetMinMaxXY(*umriss, minX, maxX, minY, maxY);
    // Metres in the window plane: the label sits a little above the middle, drawn back by half
    // of its length at a fixed width per character.
    bild->CurrentX = static_cast<float>((minX + maxX) / 2 - 0.025 * static_cast<double>(feld.Ort.size()));
    bild->CurrentY = static_cast<float>((minY + maxY) / 2 + 0.075);
    bild->ForeColor = Bildflaeche::Rot;
    bild->FontTransparent = false;
    bild->FontSize = 14;
    bild->Print(" " + feld.Ort + " ");
    bild->FontTransparent = true;
    bild->ForeColor = Bildflaeche::Schwarz;
}

KameraWerte& FensterKamera() { return Programmzustand::Einzeln<KameraWerte>(); }

void FensterBlickwinkelSpeichern(const O2CPlayer& player)
{
    float px, py, pz, eyeX, eyeY, eyeZ, tanw;
    bool par;
    player.GetCamera(px, py, pz, eyeX, eyeY, eyeZ, tanw, par);
    FensterKamera() = KameraWerte{px, py, pz, eyeX, eyeY, eyeZ, tanw, par};
}

void FensterBlickwinkelLaden(O2CPlayer& player)
{
    const KameraWerte& k = FensterKamera();
    // The values came from the player's single-precision camera; the casts give them back.
    player.SetCamera(static_cast<float>(k.Px), static_cast<float>(k.Py), static_cast<float>(k.Pz),
                     static_cast<float>(k.EyeX), static_cast<float>(k.EyeY), static_cast<float>(k.EyeZ),
                     static_cast<float>(k.tanw), k.par);
}

bool SprossenBox(const CFeld& feld, double& minX, double& maxX, double& minY, double& maxY)
{
    for (const ColPunkt* umriss : {feld.GlasPoly.get(), feld.InnenPoly.get()}) {
        if (!umriss || umriss->Count() == 0) continue;
        MathModule::GetMinMaxXY(*umriss, minX, maxX, minY, maxY);
        return true;
    }
    return false;
}

} // namespace FeDiFunktionen
