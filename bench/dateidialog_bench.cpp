// A kept file dialog shown again, as "Speichern unter" shows the dialog the windows share: lent to
// a window, set up as a save dialog, a small folder shown, until that folder is listed; then
// handed back. The wall time of one such showing, in a dialog in which 100,000 entries were browsed
// before (ten folders of 10,000 files each, each shown once and listed to its end), the first
// showing after the dialog was left in such a folder, and as the yardstick in a dialog in which
// nothing was browsed. The folders are made once below the system's temporary
// folder and kept for the next run.
//   build/bench/dateidialog_bench        (under a display: bench/run gives it an X server of its own)
#include "platform/reportview/Dateidialog.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileSystemModel>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int Ordnerzahl = 10, DateienJeOrdner = 10'000;

fs::path wurzel() { return fs::temp_directory_path() / "talv_dateidialog_bench"; }
QString ordner(const std::string& name) { return QString::fromStdString((wurzel() / name).string()); }
std::string gross(int i) { return "Gross" + std::to_string(i); }

// The folders: Gross0 … Gross9 with 10,000 templates each (the save dialog lists them), Klein
// with three.
void ordnerMachen()
{
    for (int i = 0; i < Ordnerzahl; ++i) {
        const fs::path o = wurzel() / gross(i);
        if (fs::exists(o / ("Angebot" + std::to_string(DateienJeOrdner - 1) + ".wiv"))) continue;
        fs::create_directories(o);
        for (int d = 0; d < DateienJeOrdner; ++d) std::ofstream(o / ("Angebot" + std::to_string(d) + ".wiv"));
    }
    fs::create_directories(wurzel() / "Klein");
    for (const char* name : {"Angebot Meyer.wiv", "Angebot Schulz.wiv", "Wintergarten.wiv"}) std::ofstream(wurzel() / "Klein" / name);
}

// The kept dialog name lent to fenster and shown in the folder o until the folder is listed to its
// end, then handed back; false where that took over a minute.
bool zeigenBisGelistet(const QString& name, QWidget& fenster, const QString& o)
{
    const platform::reportview::Dateidialog d(name, &fenster);
    bool gelistet = false;
    const auto verbindung = QObject::connect(d->findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded,
                                             [&](const QString& g) { gelistet |= QDir::cleanPath(g) == o; });
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setOption(QFileDialog::DontConfirmOverwrite, true);
    d->setNameFilter(QStringLiteral("Wintergarten-Vorlage (*.wiv)"));
    d.ordnerZeigen(o);
    d->show();
    const QDeadlineTimer frist(60'000);
    while (!(gelistet && d->isVisible()) && !frist.hasExpired()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QObject::disconnect(verbindung);
    d->hide();
    return gelistet;
}

void zeigen(benchmark::State& state, const QString& dialog)
{
    QWidget fenster;
    fenster.show();
    for (auto _ : state)
        if (!zeigenBisGelistet(dialog, fenster, ordner("Klein"))) state.SkipWithError("the folder was not listed within a minute");
}

// 100,000 entries browsed in the dialog before.
void BM_ZeigenNachHunderttausendEintraegen(benchmark::State& state) { zeigen(state, QStringLiteral("Durchblaettert")); }
BENCHMARK(BM_ZeigenNachHunderttausendEintraegen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The first showing after the dialog was left in a folder of 10,000 files (shown and listed
// before each showing, not timed), with 100,000 entries browsed before.
void BM_ErstesZeigenNachGrossemOrdner(benchmark::State& state)
{
    QWidget fenster;
    fenster.show();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool vorher = zeigenBisGelistet(QStringLiteral("Durchblaettert"), fenster, ordner(gross(i++ % Ordnerzahl)));
        state.ResumeTiming();
        if (!vorher || !zeigenBisGelistet(QStringLiteral("Durchblaettert"), fenster, ordner("Klein")))
            state.SkipWithError("a folder was not listed within a minute");
    }
}
BENCHMARK(BM_ErstesZeigenNachGrossemOrdner)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Nothing browsed before: the yardstick.
void BM_ZeigenOhneVorher(benchmark::State& state) { zeigen(state, QStringLiteral("Unberuehrt")); }
BENCHMARK(BM_ZeigenOhneVorher)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    QApplication anwendung(argc, argv);
    ordnerMachen();
    {
        QWidget fenster;
        fenster.show();
        // The yardstick made first (a new dialog lists the folder shown last in the process).
        if (!zeigenBisGelistet(QStringLiteral("Unberuehrt"), fenster, ordner("Klein"))) return 1;
        for (int i = 0; i < Ordnerzahl; ++i)
            if (!zeigenBisGelistet(QStringLiteral("Durchblaettert"), fenster, ordner(gross(i)))) return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
