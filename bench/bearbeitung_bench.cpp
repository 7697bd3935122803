// An edit as the user sees it: the program started on a copy of the program folder with the
// demo offer (Vorlagen/Musterangebot.wiv), a width typed into the segment panel with Enter, timed
// until the 3D view has drawn the changed conservatory; against it, in the same rounds, a plain
// new frame of the same view with nothing changed. Without and with shadows (light and shadow
// switched on before each; the edit's frame is then one without, as any change ends them).
// Counters: the medians of the edit and of the plain frame in ms, their ratio (goal ≤ 2) and the
// frames the view drew for one edit (goal 1); and the time of the view's frame alone in each.
// Runs under a virtual X server (bench/run starts one).
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/frmmain.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "platform/player/O2CPlayer.h"
#include "platform/playerview/O2CPlayerView.h"
#include "segments/SegmentRegistrierung.h"
#include "ui/main/ProgrammStart.h"
#include "ui/main/frmAssiVorschau.h"
#include "ui/segment/SegmentPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

struct Programm {
    QTemporaryDir ordner;
    std::unique_ptr<frmAssiVorschau> fenster;
    std::vector<std::string> meldungen;
    bool laeuft = false;

    Programm()
    {
        const fs::path quelle = TALV_PROGRAMMORDNER;
        const fs::path programm = fs::path(ordner.path().toStdString()) / "Talvenor";
        fs::copy(quelle, programm, fs::copy_options::recursive);
        fs::create_directories(programm.parent_path() / "config");
        setenv("XDG_CONFIG_HOME", (programm.parent_path() / "config").c_str(), 1);
        frmmain::Instanz().SetzeSperrDatei((programm.parent_path() / "talvenor.lock").string());
        Meldung::SetzeHandler([this](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
        SegmentfunktionenRegistrieren();
        const QString vorlage = QString::fromStdString((programm / "Vorlagen/Musterangebot.wiv").string());
        auto umgebung = ProgrammUmgebung(fenster, frmAssiVorschau::Kommandozeile({"talvenor", vorlage}));
        laeuft = frmmain::Instanz().Form_Load(programm.string() + "/", std::move(umgebung)) == frmmain::Ergebnis::Laeuft &&
                 fenster && T::Wintergarten && T::Wintergarten->Segmente.Count() > 0;
        if (laeuft) bisGezeichnet(0);
    }

    O2CPlayerView& ansicht() { return *fenster->Preview1; }

    // Runs the event loop until the view has drawn more than `frames` frames (20 s at most) and
    // then until nothing is pending; returns the milliseconds until the frame was drawn.
    double bisGezeichnet(std::uint64_t frames)
    {
        QElapsedTimer uhr;
        uhr.start();
        while (ansicht().frameCount() <= frames && uhr.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double ms = double(uhr.nsecsElapsed()) / 1e6;
        QApplication::processEvents();
        return ms;
    }

    // The segment's width typed into the panel's box and Enter, as the user does.
    void breiteTippen(double breiteMm)
    {
        QLineEdit* box = fenster->Segmentpanel->Text(8);
        const QString text = QString::number(std::lround(breiteMm));
        box->setFocus();
        box->setText(text);
        emit box->textEdited(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
    }
};

Programm& programm()
{
    static Programm p;
    return p;
}

double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

void BM_BreiteBisZumBild(benchmark::State& state)
{
    const bool schatten = state.range(0) != 0;
    Programm& p = programm();
    if (!p.laeuft) return state.SkipWithError("das Programm startet nicht mit dem Musterangebot");
    O2CPlayer& player = p.fenster->Player();
    const double breite = p.fenster->Segmentpanel->Text(8)->text().toDouble();
    std::vector<double> bearbeitung, neuzeichnen, bildBearbeitung, bildNeu; // the latter two: the frame alone
    std::uint64_t frames = 0;
    int runde = 0;
    // Light and shadow on, and drawn, before the timed step.
    const auto schattenAn = [&] {
        if (!schatten) return;
        const auto vorher = p.ansicht().frameCount();
        player.StartRaytrace();
        p.bisGezeichnet(vorher);
    };
    for (auto _ : state) {
        state.PauseTiming();
        schattenAn();
        state.ResumeTiming();
        std::uint64_t vorher = p.ansicht().frameCount();
        p.breiteTippen(breite + (++runde % 2 ? 10 : 0));
        bearbeitung.push_back(p.bisGezeichnet(vorher));
        bildBearbeitung.push_back(p.ansicht().lastFrameMs());
        frames += p.ansicht().frameCount() - vorher;
        state.PauseTiming();
        schattenAn();
        vorher = p.ansicht().frameCount();
        // The plain frame: the same view asked to draw its scene again, with the shadows as set.
        if (schatten) player.StartRaytrace();
        else player.Refresh();
        neuzeichnen.push_back(p.bisGezeichnet(vorher));
        bildNeu.push_back(p.ansicht().lastFrameMs());
        state.ResumeTiming();
    }
    const double b = median(bearbeitung), n = median(neuzeichnen);
    state.counters["Bearbeitung_ms"] = b;
    state.counters["Neuzeichnen_ms"] = n;
    state.counters["Verhaeltnis"] = b / n;
    state.counters["Bild_der_Bearbeitung_ms"] = median(bildBearbeitung);
    state.counters["Bild_neu_ms"] = median(bildNeu);
    state.counters["Bilder_je_Bearbeitung"] = double(frames) / double(bearbeitung.size());
    state.counters["Dreiecke"] = double(p.ansicht().lastTriangles());
    if (!p.meldungen.empty()) state.SetLabel(p.meldungen.front());
}
BENCHMARK(BM_BreiteBisZumBild)->Arg(0)->Arg(1)->ArgName("schatten")->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window goes before the application; the program's end sequence is not run.
    programm().fenster.reset();
    return 0;
}
