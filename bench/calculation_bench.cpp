// The price calculation on a synthetic conservatory, with no window: the full run with every
// block and every extra row on (positions given, profile system of 50 profiles), over 1, 10 and
// 20 segments with two windows each; reading the settings snapshot; the take-off alone.
// Goals: the run with 10 segments and 20 windows under 10 ms and growing linearly with the
// segments; the settings snapshot under 0.3 ms; the take-off under 2 ms. The report with 250 to
// 1000 kept paragraphs printed at 300 dpi, and its page breaking alone with every paragraph moved:
// growing linearly, 1000 well under a second.
#include "calculation/Berichtsdokument.h"
#include "calculation/Kalkulationsgrundlage.h"
#include "platform/rtf/Seitenumbruch.h"
#include "calculation/Mengenermittlung.h"
#include "calculation/Preiskalkulation.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

std::string einstellungenText()
{
    std::string t = "[Segmentpreise]\nverwenden=1\nFaktor=1,2\n";
    for (const auto& m : Segmentcodes::Tabelle()) t += Segmentcodes::FixSchluessel(m) + "=1000\n" + Segmentcodes::VariSchluessel(m) + "=120\n";
    for (const char* s : {"Unterbauten", "Profil", "Glas_Dach", "Glas_Unten", "Lueftungsklappen", "PreisProStunde"})
        t += std::string("[") + s + "]\nverwenden=1\nFaktor=1\nEinheitspreis=45\n";
    t += "[Holzvolumen]\nverwenden=1\nEinheitspreisDach=800\nEinheitspreisUnterbau=600\nFaktor=1\n";
    t += "[StundenProDachKnoten]\nAnzahl=0,5\n[StundenProUnterbauKnoten]\nAnzahl=0,25\n";
    const char* zeilen[][2] = {{"Sonstiges_fix", "Preis"}, {"Sonstiges_variabel", "Einheitspreis"}, {"Aufschlaege", "Prozent"}};
    for (const auto& z : zeilen) {
        t += std::string("[") + z[0] + "]\nverwenden=1\nFaktor=1\n";
        for (int n = 1; n <= 10; ++n) {
            const auto i = std::to_string(n);
            t += "verwenden" + i + "=1\nBezeichnung" + i + "=Zeile " + i + "\n" + z[1] + i + "=" + i + "\nBezug" + i + "=m² Grundfl.\n";
        }
    }
    return t + "[MwSt]\nProzent=19\n";
}

struct Umgebung {
    QTemporaryDir tmp;
    Preiskalkulation::Quellen quellen;

    Umgebung()
    {
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        TALVDeklarationen::ProgrammPfad = tmp.path().toStdString() + "/";
        const auto p = TALVDeklarationen::ProgrammPfad;
        std::filesystem::create_directories(p + "standards");
        std::filesystem::create_directories(p + "Profile");
        quellen.Einstellungsdatei = p + "standards/Kalkulationsgrundlage.ini";
        quellen.Profilindex = p + "Profile/profilsysteme.ini";
        quellen.Positionstabelle = "AN1Positionen";
        std::ofstream(quellen.Einstellungsdatei) << einstellungenText();
        std::ofstream(quellen.Profilindex) << "[Profilsysteme]\nAnzahl=2\n[1]\nName=A\nDatei=A.ini\n[2]\nName=Holz\nDatei=Holz.ini\n";
        std::ofstream system(p + "Profile/Holz.ini");
        system << "[Allgemein]\nAnzahlProfile=50\n";
        for (int i = 1; i <= 50; ++i)
            system << "[" << i << "]\nName=P" << i << "\nBreite=0,06\nHoehe=0,1" << i % 10 << "\nPreisNettoLfdm=" << 10 + i << "\n";
    }
};

std::shared_ptr<CEinzelteil> stab(const std::string& art, double x, double y, double laenge)
{
    auto t = std::make_shared<CEinzelteil>();
    t->Art = art;
    t->x1 = x, t->y1 = y, t->z1 = 2, t->x2 = x, t->y2 = y + laenge, t->z2 = 2.5;
    return t;
}

// Segments side by side, each a 4 × 3 m lean-to with rafters, edge rafters shared with the
// neighbour, transoms, eaves, posts, glass, cover strips, flaps, and two windows with their parts.
void modell(CWintergarten& wg, int segmente, Preiskalkulation::Quellen& q)
{
    const char* profile[] = {"P3", "P7", "P11", "P19", "P23", "P31", "P37", "P41", "P43", "P47", "P2", "P5", "P13"};
    std::string CWintergarten::*mitglieder[] = {&CWintergarten::Profil_Sparren, &CWintergarten::Profil_Randsparren,
                                                &CWintergarten::Profil_Gratsparren, &CWintergarten::Profil_Kehlsparren,
                                                &CWintergarten::Profil_DachRiegel, &CWintergarten::Profil_Wandanschluss,
                                                &CWintergarten::Profil_Traufe, &CWintergarten::Profil_Stuetze,
                                                &CWintergarten::Profil_Pfosten, &CWintergarten::Profil_Riegel,
                                                &CWintergarten::Profil_Sprosse, &CWintergarten::Profil_Fensterrahmen,
                                                &CWintergarten::Profil_Fluegelrahmen};
    for (std::size_t i = 0; i < std::size(mitglieder); ++i) wg.*mitglieder[i] = profile[i];
    wg.Profilsystem = "Holz";
    q.positionen.clear();
    for (int s = 0; s < segmente; ++s) {
        auto seg = wg.Segmente.Add();
        seg->Bezeichnung = s % 3 ? "Modell 2" : "1. Grundmodell";
        seg->wo = "rechts";
        const double x = s * 4.0;
        seg->AddPunkt(x, 0, 0), seg->AddPunkt(x + 4, 0, 0), seg->AddPunkt(x + 4, 3, 0), seg->AddPunkt(x, 3, 0);
        seg->AnzFussbodenPunkte = 4;
        seg->Einzelteile.AddTeil(stab("Randsparren", x, 0, 3));
        seg->Einzelteile.AddTeil(stab("Randsparren", x + 4, 0, 3));
        for (int r = 1; r < 5; ++r) seg->Einzelteile.AddTeil(stab("Sparren", x + r * 0.8, 0, 3 + r * 0.001));
        for (int r = 0; r < 5; ++r) {
            seg->Einzelteile.AddTeil(stab("Dachriegel", x + r * 0.8, 1.5, 0.8));
            seg->Einzelteile.AddTeil(stab("SparrenAbdeckung", x + r * 0.8, 0, 3));
            auto glas = stab("GlasDach", x + r * 0.8, 0, 3);
            glas->glasflaeche = 2.4f;
            seg->Einzelteile.AddTeil(glas);
        }
        for (const char* art : {"Traufe", "Wandanschluss", "Stuetze", "Stuetze", "Fussboden", "Regenrinne"})
            seg->Einzelteile.AddTeil(stab(art, x, 3, 4));
        seg->Lueftungsklappen.Add(1), seg->Lueftungsklappen.Add(0);
        auto fassade = seg->Fassaden.Add();
        for (int f = 0; f < 2; ++f) {
            auto e = fassade->Fassadenelemente.Add();
            e->ID_Position = s * 2 + f + 1, e->Glas_m2 = 1.8f, e->AnzFelder = 2;
            e->KostenBauteile = std::make_shared<ColEinzelteil>();
            for (const char* art : {"Fensterrahmen", "Fensterrahmen", "Fluegelrahmen", "Fluegelrahmen", "Pfosten", "Riegel", "Sprosse"})
                e->KostenBauteile->AddTeil(stab(art, x + f * 2, 3, 1.2));
            q.positionen[e->ID_Position] = {"Fenster " + std::to_string(e->ID_Position) + " zweiflügelig, Dreh-Kipp", 1800, 1200, 950.5};
        }
    }
}

void BM_Kalkulation(benchmark::State& state)
{
    Umgebung u;
    CWintergarten wg;
    modell(wg, int(state.range(0)), u.quellen);
    for (auto _ : state) benchmark::DoNotOptimize(Preiskalkulation::Berechnen(wg, u.quellen));
    state.counters["Segmente"] = double(state.range(0));
}
BENCHMARK(BM_Kalkulation)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_Einstellungsstand(benchmark::State& state)
{
    Umgebung u;
    for (auto _ : state) benchmark::DoNotOptimize(Kalkulationsgrundlage::Stand::Lesen(u.quellen.Einstellungsdatei));
}
BENCHMARK(BM_Einstellungsstand)->Unit(benchmark::kMicrosecond);

void BM_Mengenermittlung(benchmark::State& state)
{
    Umgebung u;
    CWintergarten wg;
    modell(wg, 10, u.quellen);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Mengenermittlung::StuecklisteBilden(wg));
        benchmark::DoNotOptimize(Mengenermittlung::Laengen(wg));
    }
}
BENCHMARK(BM_Mengenermittlung)->Unit(benchmark::kMillisecond);

// A report of n amounts, each with two lines of reckoning kept with it, below a free line each.
QTextDocument* bericht(int n)
{
    std::vector<Berichtsstueck> stuecke;
    for (int i = 1; i <= n; ++i) {
        const std::string z = std::to_string(i);
        stuecke.push_back({"frei " + z + "\r\n"});
        for (const char* zeile : {"Betrag ", "Mitte ", "Rechnung "}) stuecke.push_back({zeile + z + "\r\n", false, i});
    }
    auto* doc = new QTextDocument;
    Berichtsdokument::Anhaengen(*doc, stuecke);
    return doc;
}

// The report printed on A4 at 300 dpi into a PDF in memory (the PDF writer takes about 1.6 ms a page).
void BM_BerichtDrucken(benchmark::State& state)
{
    const std::unique_ptr<QTextDocument> doc(bericht(int(state.range(0))));
    for (auto _ : state) {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&puffer);
        pdf.setResolution(300);
        QString grund;
        if (!Berichtsdokument::Drucken(*doc, pdf, grund)) state.SkipWithError(grund.toStdString().c_str()); // copied there
    }
    state.counters["Absaetze"] = double(state.range(0));
}
BENCHMARK(BM_BerichtDrucken)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// The page breaking alone of the laid-out report on pages that hold two lines: every amount moves
// to the next page.
void BM_Seitenteilung(benchmark::State& state)
{
    const std::unique_ptr<QTextDocument> doc(bericht(int(state.range(0))));
    doc->setTextWidth(400);
    const qreal zeile = doc->documentLayout()->blockBoundingRect(doc->begin()).height();
    for (auto _ : state) benchmark::DoNotOptimize(platform::rtf::Seitenteilung(*doc, 3.5 * zeile));
    state.counters["Absaetze"] = double(state.range(0));
}
BENCHMARK(BM_Seitenteilung)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // fonts for the printed report
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
