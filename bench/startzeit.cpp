// The start-up benchmark: starts the program (TALVENOR_STARTZEIT set, so it ends after its first
// frame with the conservatory) and a bare Qt OpenGL window in turn, each as often as asked, and
// compares the time from starting the process to its first frame. Goals: the program within
// 1 s and within 3 times the bare window.
//   startzeit <talvenor> <glfenster_leer> [runs]   (under a display, e.g. scripts/eigener_xserver.sh)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds from start to the first line the program prints; -1 when it prints none.
double bisZumErstenBild(const QString& programm)
{
    QProcess p;
    auto umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert("TALVENOR_STARTZEIT", "1");
    p.setProcessEnvironment(umgebung);
    const QFileInfo datei(programm);
    p.setWorkingDirectory(datei.absolutePath());
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(datei.absoluteFilePath(), {});
    while (p.waitForReadyRead(30000))
        if (p.canReadLine()) {
            const double ms = double(t.nsecsElapsed()) / 1e6;
            p.waitForFinished(30000);
            return ms;
        }
    p.kill();
    p.waitForFinished();
    return -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: startzeit <talvenor> <glfenster_leer> [Durchläufe]\n");
        return 2;
    }
    const int laeufe = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    std::vector<double> programm, leer;
    for (int i = 0; i < laeufe; ++i) {
        leer.push_back(bisZumErstenBild(QString::fromLocal8Bit(argv[2])));
        programm.push_back(bisZumErstenBild(QString::fromLocal8Bit(argv[1])));
        if (programm.back() < 0 || leer.back() < 0) {
            std::fprintf(stderr, "Ein Programm zeigte kein erstes Bild.\n");
            return 1;
        }
    }
    const double p = median(programm), l = median(leer);
    std::printf("Durchläufe: %d\nLeeres OpenGL-Fenster: Median %.0f ms\nTalvenor mit Wintergarten: Median %.0f ms\n"
                "Verhältnis: %.2f (Ziel: höchstens 3, und unter 1000 ms)\n",
                laeufe, l, p, p / l);
    return p < 1000 && p <= 3 * l ? 0 : 1;
}
