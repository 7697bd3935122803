// The furnishing hot paths. Goals: showing and re-texturing 20 pieces of furniture after a
// rebuild under 2 ms with the files read before (cached) and under 40 ms reading them anew
// (cold); refilling the catalogue list of a category of 200 object files under 15 ms; one
// object command with its box under 0.5 ms; the player benchmark's scene plus ten pieces of
// furniture drawn at 1280 × 800 on the software renderer at 30 frames a second or more
// (drawing needs OpenGL: bench/run gives it a virtual X server).
#include "PlayerBenchSzene.h"
#include "core/TALVDeklarationen.h"
#include "platform/common/Programmzustand.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/ColObjData.h"
#include "scene/Objektbefehle.h"
#include "scene/SzenenZustand.h"
#include "ui/main/Einrichtungsrahmen.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QOpenGLFunctions>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace T = TALVDeklarationen;

// Creates the one QApplication that the Qt pictures and widgets below run under. A second call, or
// a program that already made one, leaves the existing instance alone.
void anwendung()
{
    if (QApplication::instance()) return;
    // QApplication keeps a reference to argc and uses argv for its whole life, so both are static
    // and outlive the application object.
    static int argc = 1;
    static char name[] = "furniture_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// A piece of furniture of about 2,000 triangles: a lathed body (rings × segments quads) with
// three pictures, one per third of its height, so it has three texture slots.
void moebelSchreiben(const std::string& datei, const std::string& bilder, int nr)
{
    // Builds the mesh in a throwaway player and constructor and saves it as a scene file. Thirty
    // rings of 32 segments give 960 quads, that is 1,920 triangles.
    O2CPlayer p;
    O2cAreaConstructor k;
    k.SetPlayer(p);
    auto area = k.NewMeshBuilder(0, 0);
    auto m = k.NewMaterial();
    m->SetFlags(17);
    const int ringe = 30, segmente = 32;
    // The height grows with the number, so the files differ: nr 0 gives 0.5, nr 19 gives 1.45. The
    // radius swings between 0.1 and 0.3 along the rings.
    const double hoehe = 0.5 + 0.05 * nr;
    auto radius = [&](int r) { return 0.2 + 0.1 * std::sin(r * 0.3 + nr); };
    for (int r = 0; r < ringe; ++r)
        for (int s = 0; s < segmente; ++s) {
            const double a0 = 2 * playerbench::Pi * s / segmente, a1 = 2 * playerbench::Pi * (s + 1) / segmente;
            // The z values are centred on zero, running from -hoehe/2 at ring 0 to +hoehe/2 at the
            // last ring.
            const double z0 = hoehe * r / ringe - hoehe / 2, z1 = hoehe * (r + 1) / ringe - hoehe / 2;
            const double r0 = radius(r), r1 = radius(r + 1);
            // The texture u runs around the body from s/32 to (s+1)/32. The v is 0 on the lower
            // ring of the quad and 1 on the upper one.
            area->SetVertex(0, float(r0 * std::cos(a0)), float(r0 * std::sin(a0)), float(z0), float(s) / segmente, 0);
            area->SetVertex(1, float(r0 * std::cos(a1)), float(r0 * std::sin(a1)), float(z0), float(s + 1) / segmente, 0);
            area->SetVertex(2, float(r1 * std::cos(a1)), float(r1 * std::sin(a1)), float(z1), float(s + 1) / segmente, 1);
            area->SetVertex(3, float(r1 * std::cos(a0)), float(r1 * std::sin(a0)), float(z1), float(s) / segmente, 1);
            // Integer division picks the picture per third of the rings: rings 0–9 use bild0.bmp,
            // rings 10–19 use bild1.bmp, and rings 20–29 use bild2.bmp.
            area->AddQuad(15, *m, bilder + std::to_string(r * 3 / ringe) + ".bmp");
        }
    std::int32_t id = 0;
    area->CreateObject("Moebel", 1, id);
    p.SaveScene(datei, "Moebel", "");
}

void bildSchreiben(const std::string& datei, int farbe)
{
    QImage bild(64, 64, QImage::Format_RGB32);
    // The lowest byte is red and the highest is blue. 0x304050 gives red 0x50, green 0x40 and blue
    // 0x30. Times 3 it is 0x90C0F0, so no byte overflows into the next.
    bild.fill(QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF));
    bild.save(QString::fromStdString(datei), "BMP");
}

// A program folder with a category of n pieces of furniture (20 distinct files, repeated) and
// their catalogue, the box object and a texture table of the conservatory's three materials.
struct Katalog {
    QTemporaryDir ordner;
    std::string objektPfad, kategorie;

    // Only the first `verschiedene` files are built. Later ones copy file i % verschiedene, so
    // with n = 200, moebel1020 is a copy of moebel1000. Each file gets a catalogue section of its
    // own.
    explicit Katalog(int n, int verschiedene = 20)
    {
        anwendung();
        objektPfad = ordner.path().toStdString() + "/Objekte/";
        kategorie = objektPfad + "Einrichtung/Moebel";
        std::filesystem::create_directories(kategorie);
        std::filesystem::create_directories(ordner.path().toStdString() + "/Texturen");
        const std::string bilder = ordner.path().toStdString() + "/bild";
        for (int i = 0; i < 3; ++i) bildSchreiben(bilder + std::to_string(i) + ".bmp", 0x304050 * (i + 1));
        for (const char* t : {"eiche", "kiefer", "glas"})
            bildSchreiben(ordner.path().toStdString() + "/Texturen/" + t + ".BMP", 0x806040);
        std::ofstream ini(kategorie + "/objektdaten.ini");
        for (int i = 0; i < n; ++i) {
            const std::string name = "moebel" + std::to_string(1000 + i) + ".aco";
            if (i < verschiedene) moebelSchreiben(kategorie + "/" + name, bilder, i);
            else std::filesystem::copy_file(kategorie + "/moebel" + std::to_string(1000 + i % verschiedene) + ".aco",
                                            kategorie + "/" + name);
            ini << "[" << name << "]\nName=Möbel " << i << "\nAufErdeFallen=1\nPreis=" << i
                << "\nTexturAutoTausch=DachInnen+Glas+Aussen\n";
        }
        // The box object is written with the shape of piece 0.
        moebelSchreiben(objektPfad + "BoundingBox.aco", bilder, 0);
        einsetzen();
    }
    // The paths and the texture table in the program's state (after a reset).
    void einsetzen() const
    {
        T::ObjektPfad = objektPfad;
        T::TexturPfad = ordner.path().toStdString() + "/Texturen/";
        T::WintergartenTexturen[1] = {"Eiche", "eiche"};
        T::WintergartenTexturen[2] = {"Kiefer", "kiefer"};
        T::WintergartenTexturen[3] = {"Glas", "glas"};
        T::AnzahlTexturen = 3;
    }
};

WintergartenSzenenwerte materialien()
{
    WintergartenSzenenwerte w;
    w.Material_DachHolz = "Eiche";
    w.Material_DachHolzAussen = "Kiefer";
    w.GlastexturDach = "Glas";
    return w;
}

// The pieces stand in a 5 × 4 grid, 1.2 apart. X runs from -2.4 to 2.4 and Y from -1.8 to 1.8.
// Piece 7 sits at (0, -0.6), and each piece is turned 15° further than the last, up to 285°.
ColObjData zwanzigMoebel()
{
    ColObjData objekte;
    for (int i = 0; i < 20; ++i) {
        auto& o = objekte.Add("moebel" + std::to_string(1000 + i) + ".aco", 0);
        o.Kategorie = "Moebel";
        o.X = (i % 5) * 1.2 - 2.4, o.Y = (i / 5) * 1.2 - 1.8, o.Z = 0.4;
        o.dx = o.dy = 0.6, o.dz = 0.8;
        o.wz = 15.0 * i;
        o.TexturAutoTausch = "DachInnen+Glas+Aussen";
    }
    return objekte;
}

void BM_AnzeigenUndTexturen(benchmark::State& state)
{
    // Argument 0 measures with the files already read by the first Anzeigen. Argument 1 resets the
    // program state before each pass, so every file and picture is read again.
    const bool kalt = state.range(0) != 0;
    Katalog katalog(20);
    auto werte = materialien();
    auto objekte = zwanzigMoebel();
    O2CPlayer player;
    // The scene keeps a pointer to the local werte. The reset inside the loop clears the scene's
    // settings, so they are set again right after it.
    Szene().Wintergarten = &werte;
    Szene().EinrichtungsModus = true;
    objekte.Anzeigen(&player); // the files read once
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing the scene is not timed. Each timed pass then shows all twenty pieces anew and
        // re-textures them.
        player.ClearScene();
        if (kalt) {
            // Forgets the files and pictures read: every object is read from its file again.
            ProgrammzustandZuruecksetzen();
            katalog.einsetzen();
            Szene().Wintergarten = &werte;
            Szene().EinrichtungsModus = true;
        }
        state.ResumeTiming();
        objekte.Anzeigen(&player);
        objekte.TexturenAktualisieren(&player);
    }
    if (objekte.Item(20)->ID < 1) state.SkipWithError("Möbel nicht geladen");
    // The reset leaves the shared program state empty for the benchmark that runs next.
    ProgrammzustandZuruecksetzen();
}
BENCHMARK(BM_AnzeigenUndTexturen)->ArgName("kalt")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TabStrip1Click(benchmark::State& state)
{
    // Two hundred catalogue entries share 20 distinct files. The ini file names Moebel as its
    // single object category.
    Katalog katalog(200);
    Einrichtungsrahmen rahmen;
    const auto ini = katalog.ordner.path().toStdString() + "/talvenor.ini";
    std::ofstream(ini) << "[Objekt-Kategorien]\nAnzahl=1\nVerzeichnis1=Moebel\n";
    rahmen.fas_lesen(ini, katalog.objektPfad);
    for (auto _ : state) rahmen.TabStrip1Click();
    // Zeilen counts the rows of the list after the last click, as a check that the category was
    // listed.
    state.counters["Zeilen"] = double(rahmen.List1->count());
    ProgrammzustandZuruecksetzen();
}
BENCHMARK(BM_TabStrip1Click)->Unit(benchmark::kMillisecond);

void BM_ObjektbefehlMitBox(benchmark::State& state)
{
    Katalog katalog(20);
    auto werte = materialien();
    auto objekte = zwanzigMoebel();
    auto player = playerbench::makeScene(20000);
    Szene().Wintergarten = &werte;
    objekte.Anzeigen(player.get());
    // The object commands act only on objects that are marked as selectable, rotatable and
    // scalable.
    for (auto& o : objekte) o.Selektierbar = o.Drehbar = o.Skalierbar = true;
    std::int32_t box = 0;
    // The box variable is passed by reference and holds the box object's ID once a click shows it.
    // If it stays below 1, the run is reported as failed.
    Objektbefehle befehle(*player, objekte, box, katalog.objektPfad + "BoundingBox.aco");
    befehle.Angeklickt(objekte.Item(7)->ID);
    bool gross = false;
    for (auto _ : state) {
        // Growing and shrinking take turns, so the width of piece 7 swings back and forth and does
        // not drift over the run.
        gross = !gross;
        if (gross) befehle.Groesser(Objektbefehle::Richtung::Breite);
        else befehle.Kleiner(Objektbefehle::Richtung::Breite);
    }
    if (box < 1) state.SkipWithError("keine Box");
    ProgrammzustandZuruecksetzen();
}
BENCHMARK(BM_ObjektbefehlMitBox)->Unit(benchmark::kMicrosecond);

void BM_SzeneMitZehnMoebeln(benchmark::State& state)
{
    Katalog katalog(10);
    auto werte = materialien();
    auto player = playerbench::makeScene(20000);
    ColObjData objekte;
    for (int i = 0; i < 10; ++i) {
        auto& o = objekte.Add("moebel" + std::to_string(1000 + i) + ".aco", 0);
        o.Kategorie = "Moebel";
        o.X = i * 0.8 - 4, o.Y = 0.5, o.Z = 0.4;
        o.dx = o.dy = 0.6, o.dz = 0.8;
        o.TexturAutoTausch = "DachInnen+Glas+Aussen";
    }
    Szene().Wintergarten = &werte;
    objekte.Anzeigen(player.get());
    objekte.TexturenAktualisieren(player.get());
    playerbench::GlTarget target(1280, 800);
    if (!target.ok) {
        state.SkipWithError("kein OpenGL (mit bench/run starten)");
        return;
    }
    o2c::RenderOptions options;
    options.antialiasing = o2c::Antialiasing::PostPass;
    auto* gl = target.context.functions();
    for (auto _ : state) {
        // glFinish waits until the GPU has drawn the frame, so it counts within the iteration. The
        // camera then turns a little, so the frames are not all the same view.
        target.renderer.render(*player, 1280, 800, target.fbo->handle(), options);
        gl->glFinish();
        player->OrbitCamera(0.5, 0);
    }
    // As a rate, the iteration count is divided by the measured time. With UseRealTime that time
    // is wall time, which gives frames per second.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["Dreiecke"] = double(target.renderer.lastTriangles());
    state.counters["Objekte"] = double(player->ObjectIds().size());
    ProgrammzustandZuruecksetzen();
}
// Drawing runs for at least 3 seconds of wall time, so the frame rate rests on many frames.
BENCHMARK(BM_SzeneMitZehnMoebeln)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
