// Building the parts of a ten-segment conservatory into a headless player: about 500 beams, 60
// glass panes, ten floors and a gutter with its downpipe. Each benchmark builds one kind of part
// into a fresh player; "pro_Teil" is the time per part, the whole set is the last benchmark.
// Goal: the whole set within one frame (16 ms) on one core.
#include "core/TALVDeklarationen.h"
#include "geometry/ColPunkt.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/ColEinzelteil.h"
#include "scene/SzenenZustand.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Segmente = 10;
// Eave height holds at y = 0 and ridge height at y = Tiefe, so the roof rises from the front up to
// the wall connection; every coordinate below is built from these four values.
constexpr double SegmentBreite = 1.2, Tiefe = 3.0, Traufhoehe = 2.2, Firsthoehe = 2.8;

struct Balken {
    // Start point (x, y, z) in entries 0 to 2 and end point in entries 3 to 5, as balkenBauen
    // hands them to Erzeugen.
    std::array<double, 6> achse;
    double breite, hoehe;
    // balkenBauen passes each of these three twice to Erzeugen, the same value both times.
    std::int32_t ausrichtung, reli, anschnitt;
    const char* art;
};

// Built once by satz() and shared by all benchmarks and iterations; per segment it gets 50 beams,
// six panes and one floor, so ten segments give 500, 60 and 10.
struct Satz {
    std::vector<Balken> balken;
    std::vector<ColPunkt> glas, boeden;
    ColPunkt rinnenpfad, rohrpfad;
    std::string texturPfad;
};

// Roof height grows linearly over the depth; dachhoehe(1.2) = 2.2 + 0.6 · 1.2 / 3 = 2.44.
double dachhoehe(double y) { return Traufhoehe + (Firsthoehe - Traufhoehe) * y / Tiefe; }

// One segment's beams: posts, eaves, wall connection, rafters, roof transoms, facade
// mullions and transoms, window frames and sashes, each beam of the roof with its cover strip.
void segmentBalken(std::vector<Balken>& b, double x0)
{
    const double x1 = x0 + SegmentBreite;
    // Pushes the beam and then a copy as its cover strip, with the strip thickness as height,
    // orientation 0 and kind "SparrenAbdeckung", so each beam passed here yields two entries.
    auto mitAbdeckung = [&](Balken teil, double dicke) {
        b.push_back(teil);
        Balken abdeckung = teil;
        abdeckung.hoehe = dicke;
        abdeckung.ausrichtung = 0;
        abdeckung.art = "SparrenAbdeckung";
        // Both z entries (2 and 5) rise by half the beam's height, e.g. by 0.08 for the eave beam
        // of height 0.16.
        for (int i : {2, 5}) abdeckung.achse[std::size_t(i)] += teil.hoehe / 2;
        b.push_back(abdeckung);
    };
    // Posts at both segment edges; the neighbouring segment puts its own post at the shared x.
    for (double x : {x0, x1}) mitAbdeckung({{x, 0, 0, x, 0, Traufhoehe}, 0.12, 0.12, 1, 1, 0, "Stuetze"}, 0.02);
    mitAbdeckung({{x0, 0, Traufhoehe, x1, 0, Traufhoehe}, 0.12, 0.16, 2, 1, 0, "Traufe"}, 0.02);
    mitAbdeckung({{x0, Tiefe, Firsthoehe, x1, Tiefe, Firsthoehe}, 0.08, 0.14, 2, 0, 0, "Wandanschluss"}, 0.02);
    for (int i = 0; i < 5; ++i) {
        // Five rafters at x0, x0 + 0.3, … up to x1, each from the eave at the front to the ridge
        // at the back.
        const double x = x0 + SegmentBreite * i / 4;
        mitAbdeckung({{x, 0, Traufhoehe, x, Tiefe, Firsthoehe}, 0.06, 0.14, 0, 1, 1, "Sparren"}, 0.02);
    }
    for (int i = 1; i <= 4; ++i) {
        const double y = Tiefe * i / 5;
        mitAbdeckung({{x0, y, dachhoehe(y), x1, y, dachhoehe(y)}, 0.05, 0.08, 1, 1, 0, "Dachriegel"}, 0.02);
    }
    // facade: three mullions, three transoms, two windows of frame and sash (four sides each)
    for (int i = 0; i < 3; ++i) {
        // Mullions at x0 + 0.3, 0.6 and 0.9; the transoms below sit at z = 0.55, 1.1 and 1.65.
        const double x = x0 + SegmentBreite * (i + 1) / 4;
        b.push_back({{x, 0, 0, x, 0, Traufhoehe}, 0.05, 0.08, 1, 1, 0, "Pfosten"});
        const double z = Traufhoehe * (i + 1) / 4;
        b.push_back({{x0, 0, z, x1, 0, z}, 0.05, 0.08, 1, 1, 0, "Riegel"});
    }
    for (int w = 0; w < 2; ++w) {
        // Window spans run from x0 + 0.1 to x0 + 0.55 and from x0 + 0.65 to x0 + 1.1, each 0.45
        // wide.
        const double a = x0 + 0.1 + w * 0.55, e = a + 0.45;
        // d = 0 gives the frame from z 0.6 to 1.9; d = 0.05 gives the sash, inset by 0.05 on all
        // four sides.
        for (double d : {0.0, 0.05}) {
            const char* art = d == 0 ? "Fensterrahmen" : "Fluegelrahmen";
            b.push_back({{a + d, 0, 0.6 + d, e - d, 0, 0.6 + d}, 0.06, 0.07, 0, 1, 0, art});
            b.push_back({{a + d, 0, 1.9 - d, e - d, 0, 1.9 - d}, 0.06, 0.07, 2, 1, 0, art});
            b.push_back({{a + d, 0, 0.6 + d, a + d, 0, 1.9 - d}, 0.06, 0.07, 1, 0, 0, art});
            b.push_back({{e - d, 0, 0.6 + d, e - d, 0, 1.9 - d}, 0.06, 0.07, 1, 2, 0, art});
        }
    }
    b.push_back({{x0, 0, 0, x1, 0, 0}, 0.24, 0.5, 0, 1, 0, "Mauer"});
    b.push_back({{x0, 0, 0.55, x1, 0, 0.55}, 0.3, 0.03, 0, 1, 0, "Sprosse"});
}

// Corners in the order (xa, ya, za), (xb, ya, za), (xb, yb, zb), (xa, yb, zb); with ya = yb the
// quad stands upright, with za = zb it lies level, otherwise it slopes like the roof panes.
ColPunkt rechteck(double xa, double ya, double za, double xb, double yb, double zb)
{
    ColPunkt p;
    p.Add(xa, ya, za);
    p.Add(xb, ya, za);
    p.Add(xb, yb, zb);
    p.Add(xa, yb, zb);
    return p;
}

// Writes a 64 × 64 BMP of one colour; the three files carry the names the beams and texture tables
// refer to.
void texturSchreiben(const QString& datei)
{
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(QColor(160, 100, 60));
    img.save(datei, "BMP");
}

Satz& satz()
{
    // Static, so the folder and its textures last until the process ends; texturPfad below ends in
    // "/" so file names can follow it directly.
    static QTemporaryDir ordner;
    // The first call comes from kontextSetzen while timing is paused, so this one-time build is
    // never part of a timed iteration.
    static Satz s = [] {
        Satz s;
        s.texturPfad = ordner.path().toStdString() + "/";
        texturSchreiben(ordner.filePath("holz.bmp"));
        texturSchreiben(ordner.filePath("fliese.BMP"));
        texturSchreiben(ordner.filePath("zink.BMP"));
        for (int i = 0; i < Segmente; ++i) {
            const double x0 = i * SegmentBreite, x1 = x0 + SegmentBreite;
            segmentBalken(s.balken, x0);
            // two roof panes and four facade panes
            for (int k = 0; k < 2; ++k) {
                // Two half-width columns per segment, each with a roof pane, a window pane from
                // 0.6 to 1.9 and a pane from 1.9 up to the eave.
                const double a = x0 + k * SegmentBreite / 2, e = a + SegmentBreite / 2;
                s.glas.push_back(rechteck(a, 0, Traufhoehe, e, Tiefe, Firsthoehe));
                s.glas.push_back(rechteck(a, 0, 0.6, e, 0, 1.9));
                s.glas.push_back(rechteck(a, 0, 1.9, e, 0, Traufhoehe));
            }
            s.boeden.push_back(rechteck(x0, 0, 0, x1, Tiefe, 0));
        }
        // The gutter runs along the whole front at y = -0.1 from x = 0 to 12 at eave height; the
        // downpipe drops from its end at x = 12 to z = 0.
        s.rinnenpfad.Add(0, -0.1, Traufhoehe);
        s.rinnenpfad.Add(Segmente * SegmentBreite, -0.1, Traufhoehe);
        s.rohrpfad.Add(Segmente * SegmentBreite, -0.1, Traufhoehe);
        s.rohrpfad.Add(Segmente * SegmentBreite, -0.1, 0);
        return s;
    }();
    return s;
}

// The conservatory values the builders read: floor and gutter materials, gutter section, downpipe.
WintergartenSzenenwerte& wintergarten()
{
    static WintergartenSzenenwerte w = [] {
        WintergartenSzenenwerte n;
        n.Material_Fussboden = "Fliese";
        n.Material_Rinne = "Zink";
        for (int k = 0; k <= 8; ++k) {
            // Nine points: k = 0 gives (-0.07, 0.07, 0), k = 4 about (0, 0, 0), k = 8 about (0.07,
            // 0.07, 0), a half circle of radius 0.07 open at the top.
            const double a = 3.14159275180032 * k / 8;
            n.Rinnenquerschnitt.Add(-0.07 * std::cos(a), 0.07 - 0.07 * std::sin(a), 0);
        }
        n.FallrohrDurchmesser = 0.08;
        n.RinnenVerschiebungNachUnten = 0.05;
        return n;
    }();
    return w;
}

// The program-wide values the builders read: scene state and texture tables.
void kontextSetzen(O2CPlayer& player, O2cAreaConstructor& konstruktor)
{
    Satz& s = satz();
    // The scene state points at this iteration's player and constructor, so this has to run again
    // for each fresh pair before any builder does.
    Szene().Preview1 = &player;
    Szene().O2cConst = &konstruktor;
    Szene().Wintergarten = &wintergarten();
    TALVDeklarationen::TexturPfad = s.texturPfad;
    // Two table entries, at indices 1 and 2, matching the floor and gutter materials set in
    // wintergarten().
    TALVDeklarationen::AnzahlTexturen = TALVDeklarationen::AnzahlTexturenFB = 2;
    TALVDeklarationen::WintergartenTexturen[1] = {"Fliese", "fliese"};
    TALVDeklarationen::WintergartenTexturen[2] = {"Zink", "zink"};
}

void balkenBauen(ColEinzelteil& l, O2cAreaConstructor& k, O2CPlayer& p)
{
    for (const Balken& b : satz().balken)
        l.Erzeugen(b.achse[0], b.achse[1], b.achse[2], b.achse[3], b.achse[4], b.achse[5], b.breite, b.hoehe, 0,
                   b.ausrichtung, b.ausrichtung, b.reli, b.reli, b.anschnitt, b.anschnitt, "holz.bmp",
                   satz().texturPfad, 1.0, k, p, b.art, 0, 1, 0, 0, 0, 0, 0, 0);
}

void glasBauen(ColEinzelteil& l, O2cAreaConstructor& k, O2CPlayer& p)
{
    for (const ColPunkt& g : satz().glas) l.ErzeugeGlas("", "", 0.6, k, p, "Glas", g);
}

void boedenBauen(ColEinzelteil& l, O2cAreaConstructor&, O2CPlayer& p)
{
    for (const ColPunkt& b : satz().boeden) l.ErzeugeFussboden(p, b);
}

void rinneBauen(ColEinzelteil& l, O2cAreaConstructor& k, O2CPlayer& p)
{
    k.SetPlayer(p);
    // Copies, so whatever the builders do with their paths leaves the shared set unchanged for
    // later iterations.
    ColPunkt rinne = satz().rinnenpfad, rohr = satz().rohrpfad;
    l.ErzeugeRegenrinneFrei(p, rinne);
    l.ErzeugeFallrohrFrei(p, rohr);
}

using Bau = void (*)(ColEinzelteil&, O2cAreaConstructor&, O2CPlayer&);

// Builds with the given builders into a fresh player per iteration (made outside the timing).
void messen(benchmark::State& state, std::initializer_list<Bau> baue)
{
    // Hold the counts of the last iteration only.
    std::size_t teile = 0, objekte = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto player = std::make_unique<O2CPlayer>();
        auto konstruktor = std::make_unique<O2cAreaConstructor>();
        kontextSetzen(*player, *konstruktor);
        ColEinzelteil liste;
        state.ResumeTiming();
        for (Bau b : baue) b(liste, *konstruktor, *player);
        state.PauseTiming();
        // Read while paused so counting does not add to the build time.
        teile = std::size_t(liste.Count());
        objekte = player->ObjectIds().size();
        player.reset(); // dropping the scene is not part of the build
        state.ResumeTiming();
    }
    state.counters["Teile"] = double(teile);
    state.counters["Objekte"] = double(objekte); // every part got its object
    // Parts per second over all iterations, inverted into time per part: 500 parts in 5 ms per
    // iteration report 10 µs.
    state.counters["pro_Teil"] = benchmark::Counter(double(teile), benchmark::Counter::kIsIterationInvariantRate |
                                                                       benchmark::Counter::kInvert);
}

void BM_Balken(benchmark::State& s) { messen(s, {balkenBauen}); }
void BM_Glas(benchmark::State& s) { messen(s, {glasBauen}); }
void BM_Boeden(benchmark::State& s) { messen(s, {boedenBauen}); }
void BM_RinneUndFallrohr(benchmark::State& s) { messen(s, {rinneBauen}); }
// All four builders in the order beams, glass, floors, gutter, into one player and one list per
// iteration.
void BM_ZehnSegmenteGesamt(benchmark::State& s) { messen(s, {balkenBauen, glasBauen, boedenBauen, rinneBauen}); }

BENCHMARK(BM_Balken)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Glas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Boeden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RinneUndFallrohr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZehnSegmenteGesamt)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
