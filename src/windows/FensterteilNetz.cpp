// The one recipe by which frame, mullions, transoms and the later glass-plane parts of a window
// unit become placed player objects.
#include "windows/FensterteilNetz.h"

#include "geometry/MathModule.h"
#include "model/CFassadenelement.h"
#include "platform/common/PathResolver.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/FunktionenExportErfassung.h"
#include "scene/SzenenDienste.h"
#include "windows/FeDiFunktionenFenster.h"

#include <algorithm>
#include <filesystem>

namespace FensterteilNetz {

namespace {

// All corners are written as vertices 0, 1, 2… before the face is added over them.
void flaecheAusgeben(O2cArea& netz, const O2cMaterial& material, const std::string& textur, const Bauart& bauart,
                     const ColPunkt& flaeche)
{
    SzenenDienste::PruefePunkte(flaeche, "Fensterteil");
    std::int16_t j = 0;
    for (const auto& p : flaeche)
        netz.SetVertex(j++, static_cast<float>(p->X), static_cast<float>(p->Y), static_cast<float>(p->Z),
                       static_cast<float>(p->U), static_cast<float>(p->V));
    const int n = flaeche.Count();
    switch (bauart.art) {
    case Flaechenart::ImmerViereck: netz.AddQuad(bauart.viereckFlags, material, textur); break;
    case Flaechenart::ImmerPolygon: netz.AddPolygon(-1, 0, material, textur); break;
    // Three points make a triangle and four a quad, more a polygon; fewer than three add no face,
    // though their vertices were already set.
    case Flaechenart::NachAnzahl:
        if (n == 3) netz.AddTriangle(15, material, textur);
        else if (n == 4) netz.AddQuad(15, material, textur);
        else if (n > 4) netz.AddPolygon(-1, 0, material, textur);
        break;
    }
}

void materialUeberPlayer(O2CPlayer& player)
{
    std::int32_t farbe = 0, zweite = 0, flags = 0;
    float f1 = 0, f2 = 0, f3 = 0, transparenz = 0;
    // Reads the player's most recent material and writes it back unchanged apart from the extra
    // 1.01 argument.
    player.GetMaterial(player.GetMaterialCount() - 1, farbe, zweite, f1, f2, f3, transparenz, flags);
    player.SetMaterial(player.GetMaterialCount() - 1, farbe, zweite, f1, f2, f3, transparenz, flags, 1.01f);
}

} // namespace

Einbauort Ort(const CFassadenelement& element, double lochbreite)
{
    Einbauort ort;
    // Example: an element with wz 90 gives drehung 270; PolarPunkt2D places px, py half the hole
    // width from the element's point in that direction.
    ort.drehung = element.wz + 180;
    MathModule::PolarPunkt2D(element.X, element.Y, ort.drehung, lochbreite / 2, ort.px, ort.py);
    return ort;
}

std::int32_t Erzeugen(const Ziel& ziel, const Einbauort& ort, const Bauart& bauart, const std::vector<Gruppe>& gruppen)
{
    bool gebunden = false;
    ziel.konstruktor.SetPlayer(ziel.player, gebunden);
    const auto netz = ziel.konstruktor.NewArea(bauart.neueFlaecheWert, 0);
    const auto material = ziel.konstruktor.NewMaterial();
    material->SetFactor1(0.5f);
    material->SetFactor2(0.5f);
    material->SetFactor3(0.5f);
    material->SetTransparent(bauart.transparenz != 0);
    // A transparency of 0 leaves the material opaque with a transparency value of 1.
    material->SetTransparency(bauart.transparenz != 0 ? static_cast<float>(bauart.transparenz) : 1.0f);
    material->SetColor(bauart.farbe);
    for (const Gruppe& gruppe : gruppen) {
        // A group's own flags win; otherwise a textured group gets 17 and an untextured one
        // bauart.flagsOhneTextur (also 17 by default).
        material->SetFlags(gruppe.flags.value_or(gruppe.textur.empty() ? bauart.flagsOhneTextur : 17));
        if (gruppe.exportieren)
            Funktionen::PolygonFuerExportSammeln(gruppe.flaechen, ort.drehung, ort.px * 1000, ort.py * 1000, 0);
        for (const ColPunkt& flaeche : gruppe.flaechen) {
            flaecheAusgeben(*netz, *material, gruppe.textur, bauart, flaeche);
            if (gruppe.zeichnen != Zeichnen2D::Nicht)
                FeDiFunktionen::PolygonZeichnen2D(flaeche, gruppe.zeichnen == Zeichnen2D::NurFeldaufteilung);
        }
    }
    // The counter is raised before the object is created, so each call takes a new name even when
    // creation fails.
    const std::int32_t zaehler = SzenenDienste::ZaehlerErhoehen();
    return SzenenDienste::ObjektErzeugen(*netz, SzenenDienste::Name(zaehler), 1);
}

void Einsetzen(const Ziel& ziel, const Einbauort& ort, const Bauart& bauart, std::int32_t id)
{
    // Only 0 and -1 count as "nothing created" here.
    if (id == 0 || id == -1) return;
    O2CPlayer& player = ziel.player;
    player.CurrentObject(id);
    // In frame order the object is shown and its material rewritten before it is recorded and
    // placed, and the return after placement skips the glass-plane shift and the later material
    // step.
    if (bauart.rahmenReihenfolge) {
        player.ObjectShow(true);
        materialUeberPlayer(player);
    }
    ziel.element.O2Cids.push_back(id);
    player.ObjectRotate(0, 0, 1, static_cast<float>(ort.drehung));
    player.ObjectTranslate2(static_cast<float>(ort.px), static_cast<float>(ort.py), 0);
    if (bauart.rahmenReihenfolge) return;
    player.ObjectShow(true);
    // This shift comes after the turn and move, so the glass plane is offset in the placed object.
    if (bauart.glasebene) player.ObjectTranslate(0, static_cast<float>(*bauart.glasebene), 0);
    if (bauart.materialUeberPlayer) materialUeberPlayer(player);
}

std::int32_t Bauen(const Ziel& ziel, double lochbreite, const Bauart& bauart, const std::vector<Gruppe>& gruppen)
{
    // A part whose every face shrank away (sizes of 0) is no object.
    if (std::all_of(gruppen.begin(), gruppen.end(), [](const Gruppe& g) { return g.flaechen.empty(); })) return 0;
    const Einbauort ort = Ort(ziel.element, lochbreite);
    const std::int32_t id = Erzeugen(ziel, ort, bauart, gruppen);
    Einsetzen(ziel, ort, bauart, id);
    return id;
}

bool NenntKeineDatei(const std::string& pfad)
{
    // An empty path or one ending in a separator is settled without asking the file system.
    if (pfad.empty() || pfad.back() == '\\' || pfad.back() == '/') return true;
    std::error_code fehler;
    // With the error_code overload a path that cannot be checked reads as not a folder instead of
    // throwing.
    return std::filesystem::is_directory(platform::resolvePath(pfad), fehler);
}

std::string VorhandeneTextur(const std::string& datei)
{
    if (NenntKeineDatei(datei)) return {};
    std::error_code fehler;
    // The path is returned as given, not in its resolved form.
    return std::filesystem::is_regular_file(platform::resolvePath(datei), fehler) ? datei : std::string{};
}

std::int32_t ObjektEinsetzen(const Ziel& ziel, const Einbauort& ort, const std::string& datei)
{
    O2CPlayer& player = ziel.player;
    const std::int32_t id = player.AddObject(datei);
    // The object is then neither selected, recorded nor moved.
    if (id <= 0) {
        SzenenDienste::HinweisMelden("Das Objekt " + datei + " konnte nicht geladen werden. " + player.LetzterFehler(), "");
        return 0;
    }
    player.CurrentObject(id);
    ziel.element.O2Cids.push_back(id);
    player.ObjectRotate(0, 0, 1, static_cast<float>(ort.drehung));
    player.ObjectTranslate2(static_cast<float>(ort.px), static_cast<float>(ort.py), 0);
    // Unlike Einsetzen, the loaded object is shown only after it is placed.
    player.ObjectShow(true);
    return id;
}

void Ecke(ColPunkt& flaeche, double x, double y, double h, double u, double v)
{
    // Appending at index Count() keeps the corners in the order given.
    flaeche.setpoint(flaeche.Count(), x, y, h, u, v, false);
}

void FlaecheAnfuegen(Gruppe& gruppe, std::initializer_list<std::array<double, 5>> ecken, bool uvGetauscht)
{
    ColPunkt f;
    for (const auto& [x, y, z, u, v] : ecken) {
        if (uvGetauscht) Ecke(f, x, y, z, v, u);
        else Ecke(f, x, y, z, u, v);
    }
    // A face that came to fewer than three points is dropped, so a group can end up empty and
    // Bauen then builds nothing.
    if (f.Count() >= 3) gruppe.flaechen.push_back(std::move(f));
}

} // namespace FensterteilNetz
